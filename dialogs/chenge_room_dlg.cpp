/*
 * Lets the user pick a room type and then adjust its pattern, colour and label options, with a
 * live preview. The pattern is kept in record_.hatchCode and copied to the public hatch by
 * PaintPreview, so each path that changes it writes the record first and repaints afterwards. The
 * colour, drawName and sizeMode live directly in the public members, which the preview's paint
 * callback reads together with the record's name. Picture clicks are worked out from mouse presses
 * and releases in OnMouseButton, the other controls arrive through OnControl.
 */
#include "dialogs/chenge_room_dlg.h"

#include <algorithm>

#include "model/room_label.h"
#include "platform/color_dialog.h"
#include "platform/cp932_literal.h"
#include "platform/data_exchange.h"
#include "platform/message_box.h"
#include "platform/view_window.h"

namespace {

constexpr qv::ColorRef kWhite = qv::PaletteIndex(19);
constexpr qv::ColorRef kBlack = qv::PaletteIndex(0);
constexpr int kPatternCount = 7;

// The sample area and the jo mark after it.
constexpr char kSampleSize[] = "8";
constexpr auto& kJoMark = "帖"_cp932;

}  // namespace

CChengeRoomDlg::CChengeRoomDlg() : CPropertyDialog(232, 182, "部屋作図属性変更")
{
    AddGroup(-1, {7, 4, 82, 154}, " 部屋リスト");
    AddListBox(kTypeList, {13, 16, 70, 136});
    AddGroup(-2, {96, 4, 129, 34}, " 塗りパターン");
    for (int i = 0; i < kPatternCount; ++i)
        AddPicture(kFirstPatternSwatch + i, {102 + 17 * i, 16, 16, 16}, [i](qv::Dc& dc, const qv::Rect& r) {
            // Pattern 0 is drawn as plain white. The others get their fill brush in black,
            // whatever the room's colour, so that the swatches compare patterns only.
            dc.SetBkMode(qv::OPAQUE);
            dc.SetBkColor(kWhite);
            dc.SelectPen(qv::Pen::Create(qv::PS_SOLID, 1, kWhite));
            dc.SelectBrush(i == 0 ? qv::Brush::Solid(kWhite) : RoomFillBrush(i, kBlack));
            dc.Rectangle(r.left, r.top, r.right, r.bottom);
        });
    AddGroup(-3, {96, 42, 129, 48}, "部屋色（クリック）");
    AddPicture(kColourPreview, {102, 54, 117, 30}, [this](qv::Dc& dc, const qv::Rect& r) {
        DrawPreview(dc, r, colour, hatch, drawName, sizeMode, record_.name);
    });
    AddGroup(-4, {96, 94, 129, 64}, " 部屋名作図");
    AddCheckBox(kDrawNameCheck, {102, 106, 110, 10}, "部屋名を作図する"_cp932);
    AddRadioButton(kFirstSizeRadio, {102, 120, 110, 10}, "サイズを作図しない"_cp932, true);
    AddRadioButton(kFirstSizeRadio + 1, {102, 132, 110, 10}, "サイズのみ作図する"_cp932);
    AddRadioButton(kFirstSizeRadio + 2, {102, 144, 110, 10}, "サイズ+帖を作図"_cp932);
    AddDialogButtons(119, 163);
}

void CChengeRoomDlg::DoDataExchange(qv::DataExchange& dx)
{
    dx.Check(kDrawNameCheck, drawName);
}

void CChengeRoomDlg::InitControls()
{
    // Out-of-range options fall back to 0, since hatch selects a brush and sizeMode is added to a
    // radio button id.
    hatch = hatch >= 0 && hatch < kPatternCount ? hatch : 0;
    drawName = drawName != 0 ? 1 : 0;
    sizeMode = sizeMode >= 0 && sizeMode <= 2 ? sizeMode : 0;
    ListResetContent(kTypeList);
    position_ = -1;
    for (std::size_t i = 0; i < TheRoomInfoList.records.size(); ++i) {
        const RoomInfo& type = TheRoomInfoList.records[i];
        ListAddString(kTypeList, type.name);
        // The first record with the room's index wins if several share it; the loop still runs on
        // to fill the list.
        if (position_ < 0 && type.index == typeIndex)
            position_ = static_cast<int>(i);
    }
    // The room's own type, with the room's pattern; a type the list does not
    // have leaves the list without a choice and the room its name.
    if (position_ >= 0)
        record_ = TheRoomInfoList.records[static_cast<std::size_t>(position_)];
    else
        record_.name = roomName;
    // PaintPreview copies the record's pattern into hatch, so without this line opening the dialog
    // would replace the room's pattern with that of its type.
    record_.hatchCode = static_cast<std::int16_t>(hatch);
    ListSetCurSel(kTypeList, position_);
    ShowSizeMode();
    // Sends drawName to the check box, so it must follow the normalising above.
    UpdateData(false);
    PaintPreview();
}

void CChengeRoomDlg::ShowSizeMode()
{
    CheckRadioButton(kFirstSizeRadio, kLastSizeRadio, kFirstSizeRadio + sizeMode);
}

void CChengeRoomDlg::DrawPreview(qv::Dc& dc, const qv::Rect& client, COLORREF colour, int hatch, int drawName,
                                 int sizeMode, const std::string& name)
{
    const qv::Rect r{client.left + 1, client.top + 1, client.right - 1, client.bottom - 1};
    dc.SetBkMode(qv::OPAQUE);
    dc.SetBkColor(kWhite);
    dc.SelectPen(qv::Pen::Create(qv::PS_SOLID, 1, kWhite));
    dc.SelectBrush(RoomFillBrush(hatch, colour));
    dc.Rectangle(r.left, r.top, r.right, r.bottom);

    // Name and size are independent: with drawName 0 and sizeMode 2 the label is just "8帖", with
    // drawName 1 and sizeMode 0 just the name.
    std::string text = drawName != 0 ? name : std::string();
    if (sizeMode == 1)
        text += kSampleSize;
    else if (sizeMode == 2)
        text += std::string(kSampleSize) + kJoMark;
    qv::Font font;
    font.height = 14;
    font.width = 7;
    font.charSet = qv::SHIFTJIS_CHARSET;
    font.pitchAndFamily = qv::FIXED_PITCH;
    font.faceName = "ＭＳゴシック"_cp932;
    const qv::Font oldFont = dc.SelectFont(font);
    dc.SetBkMode(qv::TRANSPARENT);
    dc.SetTextColor(kBlack);
    // Centres by byte count, taking 3 pixels off per byte as roughly half the font width of 7.
    // With r.right 116 and an 8-byte label the text starts at 58 - 24 = 34. The 7 taken off
    // vertically is half the font height.
    dc.TextOut(r.right / 2 - 3 * static_cast<int>(text.size()), r.bottom / 2 + r.top - 7, text);
    dc.SelectFont(oldFont);
}

void CChengeRoomDlg::PaintPreview()
{
    // Overwrites hatch, so a new pattern has to be in record_ before this is called.
    hatch = record_.hatchCode;
    RedrawItem(kColourPreview);
}

void CChengeRoomDlg::OnTypeListChange()
{
    const int selection = ListGetCurSel(kTypeList);
    if (selection < 0 || static_cast<std::size_t>(selection) >= TheRoomInfoList.records.size())
        return;
    position_ = selection;
    // Copies the whole record, so a pattern picked earlier by swatch gives way to the new type's
    // own.
    record_ = TheRoomInfoList.records[static_cast<std::size_t>(selection)];
    if (record_.hatchCode < 0 || record_.hatchCode >= kPatternCount)
        record_.hatchCode = 0;
    const int last = static_cast<int>(roomColours.size()) - 1;
    // The index is clamped into the palette of 32: -1 takes entry 0 and 40 takes entry 31.
    colour = roomColours[static_cast<std::size_t>(std::clamp<int>(record_.colourIndex, 0, last))];
    sizeMode = RoomSizeMode(record_);
    drawName = record_.showName != 0 ? 1 : 0;
    ShowSizeMode();
    // Shows the new drawName in the check box; the radio buttons are not part of the data exchange
    // and were set by ShowSizeMode.
    UpdateData(false);
    PaintPreview();
}

void CChengeRoomDlg::ChooseRoomColour()
{
    qv::ColorRef chosen = colour;
    // The room's colour changes only when the dialog is accepted; a cancel leaves it as it was.
    if (qv::ChooseColor(colour, chosen, &customColours))
        colour = chosen;
    PaintPreview();
}

void CChengeRoomDlg::OnControl(int id, qv::Notify what)
{
    if (id == kTypeList) {
        if (what == qv::Notify::selectionChanged)
            OnTypeListChange();
        return;
    }
    if (what != qv::Notify::clicked)
        return;
    if (id == kDrawNameCheck) {
        // The new check state must be read into drawName before the preview is redrawn from it.
        if (UpdateData(true))
            PaintPreview();
    } else if (id >= kFirstSizeRadio && id <= kLastSizeRadio) {
        sizeMode = id - kFirstSizeRadio;
        PaintPreview();
    }
}

int CChengeRoomDlg::SwatchAt(int x, int y) const
{
    auto inside = [x, y](const qv::DialogRect& r) {
        // The border itself does not count: with r.x 10 and width 16, x from 11 to 24 is inside.
        return x > r.x && x < r.x + r.width - 1 && y > r.y && y < r.y + r.height - 1;
    };
    if (inside(ItemWindowRect(kColourPreview)))
        return kColourPreview;
    for (int id = kFirstPatternSwatch; id <= kLastPatternSwatch; ++id)
        if (inside(ItemWindowRect(id)))
            return id;
    return 0;
}

void CChengeRoomDlg::OnMouseButton(qv::MouseButton button, MouseAction what, int x, int y)
{
    if (button != qv::MouseButton::left)
        return;
    if (what == MouseAction::down) {
        pressed_ = SwatchAt(x, y);
        return;
    }
    if (what != MouseAction::up)
        return;
    // A swatch takes a click only when the button goes down and up on it.
    const int released = SwatchAt(x, y);
    const int pressed = pressed_;
    // Cleared on each release, so one press can serve at most one click.
    pressed_ = 0;
    // The test for 0 is needed because a press and a release that both miss the swatches would
    // otherwise compare equal.
    if (released == 0 || released != pressed)
        return;
    if (released == kColourPreview) {
        ChooseRoomColour();
        return;
    }
    // The ids run in pattern order: a release on 1439 gives 1439 - 1436 = pattern 3.
    record_.hatchCode = static_cast<std::int16_t>(released - kFirstPatternSwatch);
    PaintPreview();
}

void CChengeRoomDlg::OnOK()
{
    // A failed exchange keeps the dialog open. Only drawName is read here, as the other results
    // are already in the members.
    if (UpdateData(true))
        EndDialog(qv::kIdOk);
}
