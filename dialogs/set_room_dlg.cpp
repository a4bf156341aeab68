/*
 * Edits the room-type catalogue through `record_`, a copy of the entry at `selected_`.
 * ShowSelected loads that copy and sets the controls from it; the mouse and control handlers
 * change one field of it, and StoreRecord writes it back and redraws the preview. The pictures are
 * drawn by lambdas that read the members at paint time, so a change shows as soon as its picture
 * is redrawn. HasRecord has to hold before anything is stored, because `selected_` may be -1 or
 * the catalogue empty. OnInitDialog keeps the whole catalogue so that OnCancel can put it back.
 */
#include "dialogs/set_room_dlg.h"

#include <memory>
#include <string>
#include <utility>

#include "model/tool_settings.h"
#include "platform/color_dialog.h"
#include "platform/cp932.h"
#include "platform/cp932_literal.h"
#include "platform/data_exchange.h"
#include "platform/dc.h"
#include "platform/message_box.h"
#include "platform/view_window.h"

namespace {

// PALETTEINDEX(19) and PALETTEINDEX(0): white and black.
constexpr qv::ColorRef kWhite = 0xFFFFFF;
constexpr qv::ColorRef kBlack = 0x000000;

// One unit less than the 15-unit pitch of the swatch grid, so neighbours in a row stay apart.
constexpr int kSwatchWidth = 14;
constexpr int kSwatchHeight = 12;

// Tied by position to kKindClasses {2, 3, 1, 0}: entry 0 stands for class 2 and entry 3 for class
// 0. Reordering one list without the other would store the wrong class.
const char* const kKindNames[4] = {" 通常部屋", " 畳部屋", " バルコニー タイプ", " ポーチ タイプ"};

void Line(qv::Dc& dc, int x1, int y1, int x2, int y2)
{
    dc.MoveTo(x1, y1);
    dc.LineTo(x2, y2);
}

}  // namespace

int CSetRoomDlg::KindOfClass(int roomClass)
{
    // The reverse of kKindClasses: class 3 is found at entry 1, class 0 at entry 3.
    for (int i = 0; i < 4; ++i)
        if (kKindClasses[i] == roomClass)
            return i;
    return -1;
}

CSetRoomDlg::CSetRoomDlg(const std::array<COLORREF, 32>& palette, const std::array<COLORREF, 16>& custom,
                         std::function<bool()> save)
    : qv::Dialog(332, 236, "部屋属性設定"_cp932), roomColours(palette), customColours(custom),
      save_(std::move(save))
{
    AddGroupBox(-1, qv::DialogRect{7, 5, 90, 170}, " 部屋リスト "_cp932);
    AddListBox(kTypeList, qv::DialogRect{13, 17, 78, 152});

    AddGroupBox(-2, qv::DialogRect{103, 5, 222, 70}, " 色・ハッチング パレット "_cp932);
    // Two rows of 14 swatches. Swatch 17 falls in column 3 of row 1, at x = 110 + 3 * 15 = 155 and
    // y = 18 + 15 = 33.
    for (int i = 0; i < kColourSwatches; ++i)
        AddPicture(kFirstColourSwatch + i,
                   qv::DialogRect{110 + (i % 14) * 15, 18 + (i / 14) * 15, kSwatchWidth, kSwatchHeight},
                   [this, i](qv::Dc& dc, const qv::Rect& r) {
                       // Read from the dialog's palette on every paint, not captured, so a colour
                       // changed later shows on the next redraw.
                       const COLORREF colour = roomColours[static_cast<std::size_t>(i)];
                       dc.SelectPen(qv::Pen::Create(qv::PS_SOLID, 1, colour));
                       dc.SelectBrush(qv::Brush::Solid(colour));
                       dc.Rectangle(r.left, r.top, r.right, r.bottom);
                   });
    for (int code = 0; code < kHatchSwatches; ++code)
        AddPicture(kFirstHatchSwatch + code, qv::DialogRect{110 + code * 15, 54, kSwatchWidth, kSwatchHeight},
                   [code](qv::Dc& dc, const qv::Rect& r) {
                       // With an opaque background the gaps of a hatch brush are filled with the
                       // background colour, here white.
                       dc.SetBkMode(qv::OPAQUE);
                       dc.SetBkColor(kWhite);
                       dc.SelectPen(qv::Pen::Create(qv::PS_SOLID, 1, kWhite));
                       // Code 0 gets a plain white swatch here instead of going through
                       // RoomFillBrush.
                       dc.SelectBrush(code == 0 ? qv::Brush::Solid(kWhite) : RoomFillBrush(code, kBlack));
                       dc.Rectangle(r.left, r.top, r.right, r.bottom);
                   });

    AddGroupBox(-3, qv::DialogRect{103, 80, 112, 95}, " 作図イメージ "_cp932);
    // Only the swatches while no type is chosen.
    AddPicture(kPreview, qv::DialogRect{110, 93, 98, 76}, [this](qv::Dc& dc, const qv::Rect& r) {
        // `record_` holds catalogue data only while a valid entry is chosen, hence the test before
        // drawing it.
        if (HasRecord())
            DrawPreview(dc, r, record_, roomColours);
        else
            dc.FillRect(r, qv::Brush::Solid(kWhite));
    });

    AddGroupBox(-4, qv::DialogRect{221, 80, 104, 95}, " 部屋名作図 "_cp932);
    AddCheckBox(kDrawNameCheck, qv::DialogRect{228, 95, 92, 10}, "部屋名を作図する"_cp932);
    AddRadioButton(kSizeNone, qv::DialogRect{228, 115, 92, 10}, "サイズを作図しない"_cp932, true);
    AddRadioButton(kSizeOnly, qv::DialogRect{228, 129, 92, 10}, "サイズのみ作図する"_cp932);
    AddRadioButton(kSizeAndJo, qv::DialogRect{228, 143, 92, 10}, "サイズ+帖を作図"_cp932);

    AddGroupBox(-5, qv::DialogRect{7, 179, 120, 30}, "部屋タイプ"_cp932);
    AddComboBox(kKindList, qv::DialogRect{13, 191, 108, 80});
    AddGroupBox(-6, qv::DialogRect{133, 179, 192, 30}, " 部屋名フォント "_cp932);
    AddComboBox(kFontList, qv::DialogRect{139, 191, 180, 120});

    AddButton(qv::kIdOk, qv::DialogRect{205, 215, 56, 15}, "設　定"_cp932, true);
    AddButton(qv::kIdCancel, qv::DialogRect{269, 215, 56, 15}, "キャンセル"_cp932);
}

void CSetRoomDlg::DoDataExchange(qv::DataExchange& dx)
{
    // The size radios and the font list are not exchanged: ShowSelected sets the radios itself,
    // and OnNotify takes the mode from the radio's id and the face from the list's selection.
    dx.ListIndex(kTypeList, selected_);
    dx.Check(kDrawNameCheck, drawName_);
    dx.ComboIndex(kKindList, kindIndex_);
}

bool CSetRoomDlg::HasRecord() const
{
    // The sign is tested first, since -1 cast to size_t would become a huge index. With an empty
    // catalogue position 0 fails as well.
    return selected_ >= 0 && static_cast<std::size_t>(selected_) < TheRoomInfoList.records.size();
}

bool CSetRoomDlg::OnInitDialog()
{
    // Taken before any control can store a change; OnCancel relies on it being the untouched
    // catalogue.
    opened_ = TheRoomInfoList.records;
    ListResetContent(kTypeList);
    for (const RoomInfo& info : TheRoomInfoList.records)
        ListAddString(kTypeList, info.name);
    selected_ = 0;
    ResetContent(kKindList);
    for (const char* name : kKindNames)
        AddString(kKindList, qv::Utf8ToCp932(name));
    fonts_.Fill();
    fonts_.FillCombo(*this, kFontList, ToolSettings::textFontName);
    PaintSwatches();
    // Comes after the lists are filled, because it selects entries in them by index.
    ShowSelected();
    return true;
}

void CSetRoomDlg::ShowSelected()
{
    // Nothing to show: the list loses its selection and the preview turns white, while `record_`
    // and the other controls keep what they had.
    if (!HasRecord()) {
        ListSetCurSel(kTypeList, -1);
        PaintPreview();
        return;
    }
    record_ = TheRoomInfoList.records[static_cast<std::size_t>(selected_)];
    // The mode is added to kSizeNone below and must reach one of the three radios, so a value
    // outside 0..2 counts as 0. Only the copy is corrected; the catalogue takes it over with the
    // next StoreRecord.
    if (record_.sizeMode < 0 || record_.sizeMode > 2)
        record_.sizeMode = 0;
    drawName_ = record_.showName != 0 ? 1 : 0;
    const int kind = KindOfClass(record_.roomClass);
    if (kind >= 0)
        kindIndex_ = kind;
    // Relies on the three radio ids being consecutive: mode 2 checks 1045 + 2 = 1047, kSizeAndJo.
    CheckRadioButton(kSizeNone, kSizeAndJo, kSizeNone + record_.sizeMode);
    UpdateData(false);
    PaintPreview();
}

void CSetRoomDlg::StoreRecord()
{
    // The cast needs a `selected_` that is not negative; each caller has tested HasRecord before.
    UpdateRoomInfo(static_cast<std::size_t>(selected_), record_);
    PaintPreview();
}

void CSetRoomDlg::PaintSwatches()
{
    // The hatch swatches are left out, as they are drawn in black and white whatever the palette
    // holds.
    for (int i = 0; i < kColourSwatches; ++i)
        RedrawItem(kFirstColourSwatch + i);
}

void CSetRoomDlg::PaintPreview()
{
    RedrawItem(kPreview);
}

void CSetRoomDlg::DrawPreview(qv::Dc& dc, const qv::Rect& client, const RoomInfo& type,
                              const std::array<COLORREF, 32>& palette)
{
    const int left = client.left + 1;
    const int top = client.top + 1;
    const int right = client.right - 1;
    const int bottom = client.bottom - 1;
    // The palette has 32 entries, but a type can use only the 28 that have swatches; an index
    // outside 0..27 is drawn with entry 0.
    const int index = type.colourIndex >= 0 && type.colourIndex <= 27 ? type.colourIndex : 0;
    const COLORREF colour = palette[static_cast<std::size_t>(index)];

    dc.SetBkMode(qv::OPAQUE);
    dc.SetBkColor(kWhite);
    dc.SelectPen(qv::Pen::Create(qv::PS_SOLID, 1, kWhite));
    dc.SelectBrush(RoomFillBrush(type.hatchCode, colour));
    dc.Rectangle(left, top, right, bottom);

    // Without a brush the outlines below leave the fill just drawn visible inside them.
    dc.SelectBrush(qv::Brush::Null());
    switch (type.roomClass) {
    case 1:
        dc.SelectPen(qv::Pen::Create(qv::PS_SOLID, 1, kBlack));
        dc.Rectangle(left + 8, top + 8, right - 8, bottom - 8);
        break;
    case 2:
    case 3: {
        // The outline as a wall: an 8-pixel pen, square ends, mitred joins.
        dc.SelectPen(qv::Pen::Geometric(qv::PS_SOLID, 8, kBlack, qv::PS_ENDCAP_SQUARE, qv::PS_JOIN_MITER));
        // Drawn as one path so that the corners are mitred. CloseFigure adds the left side and
        // joins it to the starting corner, which a fourth LineTo would leave as two square ends.
        dc.BeginPath();
        dc.MoveTo(left + 4, top + 4);
        dc.LineTo(right - 4, top + 4);
        dc.LineTo(right - 4, bottom - 4);
        dc.LineTo(left + 4, bottom - 4);
        dc.CloseFigure();
        dc.EndPath();
        dc.StrokePath();
        if (type.roomClass == 3) {
            // A sketch of the tatami.
            dc.SelectPen(qv::Pen::Create(qv::PS_SOLID, 1, kBlack));
            Line(dc, left + 34, top, left + 34, bottom);
            Line(dc, right - 34, top, right - 34, bottom);
            // left + right / 2 gives the middle for a client rectangle that starts at 0: with a
            // width of 100, left is 1, right is 99 and the line stands at 1 + 49 = 50.
            Line(dc, left + right / 2, top + 34, left + right / 2, bottom - 34);
            Line(dc, left + 34, top + 34, right - 34, top + 34);
            Line(dc, left + 34, bottom - 34, right - 34, bottom - 34);
            Line(dc, left, top + bottom / 2, left + 34, top + bottom / 2);
            Line(dc, right, top + bottom / 2, right - 34, top + bottom / 2);
        }
        break;
    }
    default: break;
    }

    // The sample room has size 8: a type with its name shown and mode 2 reads as the name followed
    // by "8帖", one with the name hidden and mode 1 as just "8".
    std::string label = type.showName != 0 ? type.name : std::string();
    if (type.sizeMode == 1)
        label += "8";
    else if (type.sizeMode == 2)
        label += "8帖"_cp932;
    if (label.empty())
        return;
    qv::Font font;
    font.height = 14;
    font.width = 7;
    font.charSet = qv::SHIFTJIS_CHARSET;
    font.pitchAndFamily = qv::FIXED_PITCH;
    font.faceName = ToolSettings::textFontName;
    dc.SelectFont(font);
    dc.SetBkMode(qv::TRANSPARENT);
    // Centres the text by its CP932 byte count, one byte being a 7-pixel half width and a kanji
    // two. For 4 bytes and right = 99, x is 49 - 12 - 2 = 35, and the 28 pixels of text end at 63.
    const int x = right / 2 - 3 * static_cast<int>(label.size()) - 2;
    const int y = top + bottom / 2 - 6;
    // A white copy one pixel down and right goes first, then the black text over it, which keeps
    // the label readable on a dark fill or hatching.
    dc.SetTextColor(kWhite);
    dc.TextOut(x + 1, y + 1, label);
    dc.SetTextColor(kBlack);
    dc.TextOut(x, y, label);
}

bool CSetRoomDlg::SwatchAt(int x, int y, int* index, int* kind) const
{
    // Leaves out the outermost pixel on every side: a rectangle at x = 10 that is 20 wide accepts
    // 11 to 28.
    auto inside = [x, y](const qv::DialogRect& r) {
        return x > r.x && x < r.x + r.width - 1 && y > r.y && y < r.y + r.height - 1;
    };
    for (int i = 0; i < kColourSwatches; ++i) {
        if (inside(ItemWindowRect(kFirstColourSwatch + i))) {
            *index = i;
            *kind = 0;
            return true;
        }
    }
    for (int i = 0; i < kHatchSwatches; ++i) {
        if (inside(ItemWindowRect(kFirstHatchSwatch + i))) {
            *index = i;
            *kind = 1;
            return true;
        }
    }
    return false;
}

void CSetRoomDlg::OnMouseButton(qv::MouseButton button, MouseAction what, int x, int y)
{
    int index = 0;
    int kind = 0;
    const bool onSwatch = SwatchAt(x, y, &index, &kind);
    // A press outside the swatches stores kind -1, which no swatch has, so dragging onto a swatch
    // and releasing there chooses nothing.
    if (button == qv::MouseButton::left && what == MouseAction::down) {
        pressedIndex_ = onSwatch ? index : 0;
        pressedKind_ = onSwatch ? kind : -1;
        return;
    }
    if (button == qv::MouseButton::left && what == MouseAction::up) {
        const bool same = onSwatch && index == pressedIndex_ && kind == pressedKind_;
        // Forgets the press, so another release without a new press cannot match.
        pressedKind_ = -1;
        if (!same || !HasRecord())
            return;
        if (kind == 0)
            record_.colourIndex = static_cast<std::int16_t>(index);
        else
            record_.hatchCode = static_cast<std::int16_t>(index);
        StoreRecord();
        return;
    }
    if (button == qv::MouseButton::middle && what == MouseAction::doubleClick && onSwatch && kind == 0) {
        // The colour dialog on this palette colour, with the dialog's own
        // custom colours.
        qv::ColorRef chosen = roomColours[static_cast<std::size_t>(index)];
        if (qv::ChooseColor(chosen, chosen, &customColours))
            roomColours[static_cast<std::size_t>(index)] = chosen;
        // Other swatches may not have changed, but the preview can use this colour. The palette is
        // not part of the catalogue, so there is nothing to store.
        PaintSwatches();
        PaintPreview();
    }
}

void CSetRoomDlg::OnNotify(int id, qv::Notify what)
{
    switch (id) {
    case kTypeList:
        if (what != qv::Notify::selectionChanged)
            return;
        selected_ = ListGetCurSel(kTypeList);
        // When the list has lost its selection the controls stay as they are, and HasRecord then
        // keeps the other handlers from storing.
        if (HasRecord())
            ShowSelected();
        return;
    case kDrawNameCheck:
        if (what != qv::Notify::clicked || !UpdateData(true) || !HasRecord())
            return;
        // Compared as yes or no, so a stored value other than 0 and 1 is not rewritten while the
        // check agrees with it.
        if ((drawName_ != 0) != (record_.showName != 0)) {
            record_.showName = drawName_ != 0 ? 1 : 0;
            StoreRecord();
        }
        return;
    case kSizeNone:
    case kSizeOnly:
    case kSizeAndJo:
        // The id gives the mode directly: kSizeOnly is 1046 - 1045 = 1.
        if (what == qv::Notify::clicked && HasRecord() && record_.sizeMode != id - kSizeNone) {
            record_.sizeMode = static_cast<std::int16_t>(id - kSizeNone);
            StoreRecord();
        }
        return;
    case kKindList:
        // UpdateData has to run before the range test, as it is what brings the list's choice into
        // `kindIndex_`; the range keeps the index within kKindClasses.
        if (what != qv::Notify::selectionChanged || !UpdateData(true) || !HasRecord() || kindIndex_ < 0 ||
            kindIndex_ > 3)
            return;
        if (record_.roomClass != kKindClasses[kindIndex_]) {
            record_.roomClass = kKindClasses[kindIndex_];
            StoreRecord();
        }
        return;
    case kFontList:
        if (what != qv::Notify::selectionChanged || !UpdateData(true))
            return;
        // No HasRecord here: the face belongs to no single type, and the preview can be redrawn
        // without one.
        if (GetCurSel(kFontList) >= 0) {
            ToolSettings::textFontName = fonts_.FaceAt(GetCurSel(kFontList));
            PaintPreview();
        }
        return;
    default: return;
    }
}

// A dialog made without a save function closes at once, as if the save had succeeded.
void CSetRoomDlg::OnOK()
{
    // The catalogue is written before the dialog closes; a failed write
    // keeps it open (the save says why).
    if (save_ && !save_())
        return;
    EndDialog(qv::kIdOk);
}

void CSetRoomDlg::OnCancel()
{
    // Every change of a type made in the dialog is dropped, whatever the
    // file holds.
    TheRoomInfoList.records = opened_;
    qv::Dialog::OnCancel();
}
