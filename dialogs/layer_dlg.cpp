/*
 * Turns view modes into pairs of check box flags and back. OnInitDialog splits each mode into a
 * shown flag and a colour flag, the exchange moves the flags to and from the checks, and OnOK
 * joins them into modes again. The public modes stay unchanged until then, so Cancel leaves them
 * as they were.
 */
#include "dialogs/layer_dlg.h"

#include <string>

#include "platform/cp932.h"
#include "platform/cp932_literal.h"
#include "platform/data_exchange.h"
#include "platform/message_box.h"

namespace {

// "Ｌａｙｅｒ ① " … "Ｌａｙｅｒ ⑩ ".
const char* const kLayerLabels[10] = {"Ｌａｙｅｒ ① ", "Ｌａｙｅｒ ② ", "Ｌａｙｅｒ ③", "Ｌａｙｅｒ ④", "Ｌａｙｅｒ ⑤ ",
                                      "Ｌａｙｅｒ ⑥ ", "Ｌａｙｅｒ ⑦ ", "Ｌａｙｅｒ ⑧ ", "Ｌａｙｅｒ ⑨ ", "Ｌａｙｅｒ ⑩ "};

// Ten rows of 13 units from y = 18: layer 10 starts at 18 + 9 * 13 = 135 and ends at 145, inside
// the group box that ends at 151.
constexpr int kRowHeight = 13;
constexpr int kFirstRow = 18;

}  // namespace

CLayerDlg::CLayerDlg() : qv::Dialog(168, 232, "レイヤ設定"_cp932)
{
    AddGroupBox(-1, qv::DialogRect{7, 5, 154, 146}, " 作図レイヤ"_cp932);
    for (int n = 1; n <= 10; ++n) {
        const int y = kFirstRow + (n - 1) * kRowHeight;
        AddStatic(-1 - n, qv::DialogRect{16, y + 2, 50, 8}, qv::Utf8ToCp932(kLayerLabels[n - 1]));
        AddCheckBox(ShowCheck(n), qv::DialogRect{70, y, 36, 10}, " 表示"_cp932);
        AddCheckBox(ColourCheck(n), qv::DialogRect{108, y, 48, 10}, " 通常色"_cp932);
    }
    AddGroupBox(-20, qv::DialogRect{7, 156, 154, 32}, "階レイヤ"_cp932);
    AddStatic(-21, qv::DialogRect{16, 172, 50, 8}, "下階"_cp932);
    AddCheckBox(kLowerShowCheck, qv::DialogRect{70, 170, 36, 10}, "表示"_cp932);
    AddCheckBox(kLowerColourCheck, qv::DialogRect{108, 170, 48, 10}, "通常色"_cp932);
    AddButton(qv::kIdOk, qv::DialogRect{40, 204, 56, 16}, "設　定"_cp932, true);
    AddButton(qv::kIdCancel, qv::DialogRect{104, 204, 56, 16}, "キャンセル"_cp932);
}

void CLayerDlg::DoDataExchange(qv::DataExchange& dx)
{
    for (int n = 1; n <= 10; ++n) {
        dx.Check(ShowCheck(n), shown_[static_cast<std::size_t>(n - 1)]);
        dx.Check(ColourCheck(n), colours_[static_cast<std::size_t>(n - 1)]);
    }
    dx.Check(kLowerShowCheck, lowerShown_);
    dx.Check(kLowerColourCheck, lowerColours_);
}

bool CLayerDlg::OnInitDialog()
{
    for (std::size_t i = 0; i < layerModes.size(); ++i) {
        // Mode 2 gives flags 1 and 1, mode 1 gives 1 and 0, mode 0 gives 0 and 0, and mode -1
        // gives 0 and 1. Other values are not kept: 3 counts as shown without its own colours and
        // goes back as 1.
        shown_[i] = IsShown(layerModes[i]) ? 1 : 0;
        colours_[i] = HasOwnColours(layerModes[i]) ? 1 : 0;
    }
    lowerShown_ = IsShown(lowerFloorMode) ? 1 : 0;
    lowerColours_ = HasOwnColours(lowerFloorMode) ? 1 : 0;
    UpdateData(false);
    EnableColourChecks();
    return true;
}

void CLayerDlg::EnableColourChecks()
{
    // Works from the flags, not from the controls, so they have to be current before this is
    // called.
    for (int n = 1; n <= 10; ++n)
        EnableItem(ColourCheck(n), shown_[static_cast<std::size_t>(n - 1)] != 0);
    EnableItem(kLowerColourCheck, lowerShown_ != 0);
}

void CLayerDlg::OnNotify(int id, qv::Notify what)
{
    // The show checks have ids 1192 to 1201 and the colour checks follow from 1202, so the range
    // leaves out the colour checks, whose clicks enable nothing.
    const bool showCheck = (id >= ShowCheck(1) && id <= ShowCheck(10)) || id == kLowerShowCheck;
    if (what != qv::Notify::clicked || !showCheck)
        return;
    // A disabled " 通常色" keeps its tick, to come back with the layer.
    if (UpdateData(true))
        EnableColourChecks();
}

void CLayerDlg::OnOK()
{
    if (!UpdateData(true))
        return;
    // ModeOf gives -1 to 2, so the narrowing loses nothing.
    for (std::size_t i = 0; i < layerModes.size(); ++i)
        layerModes[i] = static_cast<signed char>(ModeOf(shown_[i] != 0, colours_[i] != 0));
    lowerFloorMode = static_cast<std::int16_t>(ModeOf(lowerShown_ != 0, lowerColours_ != 0));
    EndDialog(qv::kIdOk);
}
