/*
 * Builds a grid of twelve category boxes, each with an icon and one or two colour buttons, and
 * edits the global table SetubiFillColors directly. Choices and the factory reset go into that
 * table as they happen, so there is no working copy and OK has only the save callback to run. The
 * buttons keep a colour of their own, so a change has to reach both the button and the table.
 */
#include "dialogs/init_setubi_dlg.h"

#include <string>
#include <utility>

#include "model/settings_globals.h"
#include "platform/bitmap.h"
#include "platform/cp932_literal.h"
#include "platform/dc.h"
#include "platform/cp932.h"
#include "platform/message_box.h"
#include "res/plan_icons.h"

namespace {

const char* const kGroupTitles[12] = {
    "１．キッチン　ペイント色", "２．洗面　ペイント色",   "３．浴槽　ペイント色",     "４．トイレ　ペイント色",
    "５．ベッド　ペイント色",   "６．テーブル　ペイント色", "７．応接セット　ペイント色", "８．汎用　パインと色",
    "９．木　ペイント",         "10．車　ペイント色",     "11．方向　ペイント色",     "12．電気設備　ペイント色",
};

// The factory colours; the electrical fittings' second colour has none (it
// keeps its value).
constexpr std::array<COLORREF, 12> kFactory1 = {0xCCCCCC, 0xFFFFFF, 0xFFFFFF, 0xFFFFFF, 0xFFFFFF, 0x527CA6,
                                                0x39628C, 0xFFFFFF, 0x00E100, 0x0000FF, 0xFFFFFF, 0xFFFFFF};
// One entry shorter than kFactory1, so the reset tests the index against size() before reading it.
// Categories 3, 7 and 10 have no second button but do have an entry here, which the reset still
// writes to the table.
constexpr std::array<COLORREF, 11> kFactory2 = {0x666666, 0xFFFF80, 0xFFFF80, 0xFFFFFF, 0xE6E6E6, 0x244C75,
                                                0x244C75, 0xFFFFFF, 0x009980, 0xFFFF00, 0xFFFFFF};

constexpr int kGroupWidth = 122;
constexpr int kGroupHeight = 44;

// The category's icon centred in the picture, its transparent pixels left
// as the picture's face.
void DrawCategoryPicture(qv::Dc& dc, const qv::Rect& client, int category)
{
    qv::Bitmap icon(kPlanIconSize, kPlanIconSize, kIconTransparentColour);
    DrawSetubiCategoryIcon(icon, category);
    // Half the spare space goes on each side; an icon larger than the picture gives a negative
    // margin and starts outside it.
    const int left = client.left + (client.right - client.left - icon.Width()) / 2;
    const int top = client.top + (client.bottom - client.top - icon.Height()) / 2;
    for (int y = 0; y < icon.Height(); ++y)
        for (int x = 0; x < icon.Width(); ++x)
            if (icon.GetPixel(x, y) != kIconTransparentColour)
                dc.SetPixel(left + x, top + y, icon.GetPixel(x, y));
}

}  // namespace

CInitSetubiDlg::CInitSetubiDlg(std::function<bool()> save)
    : qv::Dialog(7 + 4 * (kGroupWidth + 4), 3 * (kGroupHeight + 4) + 32, "設備ペイント色初期設定"_cp932),
      save_(std::move(save))
{
    for (int c = 0; c < 12; ++c) {
        // Four boxes to a row: category 6 is in column 2 of row 1, so x is 7 + 2 * 126 = 259 and y
        // is 5 + 48 = 53.
        const int x = 7 + (c % 4) * (kGroupWidth + 4);
        const int y = 5 + (c / 4) * (kGroupHeight + 4);
        AddGroupBox(-1 - c, qv::DialogRect{x, y, kGroupWidth, kGroupHeight}, qv::Utf8ToCp932(kGroupTitles[c]));
        // The category is captured by value, since the picture may be painted after this loop has
        // ended.
        AddPicture(kFirstPicture + c, qv::DialogRect{x + 6, y + 13, 26, 26},
                   [c](qv::Dc& dc, const qv::Rect& client) { DrawCategoryPicture(dc, client, c); });
        if (HasSecondColour(c)) {
            AddButton(ColourButton(c, 0), qv::DialogRect{x + 36, y + 17, 40, 18}, std::string());
            AddButton(ColourButton(c, 1), qv::DialogRect{x + 78, y + 17, 40, 18}, std::string());
        } else {
            AddButton(ColourButton(c, 0), qv::DialogRect{x + 36, y + 17, 82, 18}, std::string());
        }
    }
    const int y = 5 + 3 * (kGroupHeight + 4) + 4;
    AddButton(kFactoryButton, qv::DialogRect{7, y, 64, 16}, "出荷時設定"_cp932);
    AddButton(qv::kIdOk, qv::DialogRect{7 + 4 * (kGroupWidth + 4) - 130, y, 60, 16}, "設　定"_cp932, true);
    AddButton(qv::kIdCancel, qv::DialogRect{7 + 4 * (kGroupWidth + 4) - 66, y, 60, 16},
              "キャンセル"_cp932);
}

bool CInitSetubiDlg::OnInitDialog()
{
    // A category with one colour leaves its second button object unattached, so the reset has to
    // repeat this same test before it sets a colour.
    for (int c = 0; c < 12; ++c)
        for (int which = 0; which < (HasSecondColour(c) ? 2 : 1); ++which)
            buttons_[c][which].Attach(*this, ColourButton(c, which), SetubiFillColors[which][c]);
    return true;
}

void CInitSetubiDlg::OnNotify(int id, qv::Notify what)
{
    if (what != qv::Notify::clicked)
        return;
    if (id == kFactoryButton) {
        for (std::size_t c = 0; c < 12; ++c) {
            SetubiFillColors[0][c] = kFactory1[c];
            if (c < kFactory2.size())
                SetubiFillColors[1][c] = kFactory2[c];
            // Set from the table just written, so button and table agree.
            for (int which = 0; which < (HasSecondColour(static_cast<int>(c)) ? 2 : 1); ++which)
                buttons_[c][which].SetColour(SetubiFillColors[which][c]);
        }
        return;
    }
    // The id is matched against the ColourButton formula: 1034 is 1021 + 2 * 6 + 1, the second
    // colour of category 6.
    for (int c = 0; c < 12; ++c) {
        for (int which = 0; which < 2; ++which) {
            if (id != ColourButton(c, which))
                continue;
            // Taken at once, for the symbols placed from now on.
            if (buttons_[c][which].Choose())
                SetubiFillColors[which][c] = buttons_[c][which].Colour();
            return;
        }
    }
}

void CInitSetubiDlg::OnOK()
{
    // Tested for being empty first, because calling an empty std::function throws.
    if (save_ && !save_())
        return;
    EndDialog(qv::kIdOk);
}
