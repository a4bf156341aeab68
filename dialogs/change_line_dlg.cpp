/*
 * Edits a line's kind and its two ends. The constructor lays out the controls, InitControls shows
 * the public fields in them, and OnOK passes the four coordinates to RunOkSequence, so a caller
 * fills the fields before the dialog opens. The member kind ties the rest together: a click on a
 * radio button changes it, and EnableByKind and DrawPreview both follow it.
 */
#include "dialogs/change_line_dlg.h"

#include "platform/cp932_literal.h"
#include "platform/message_box.h"

namespace {

constexpr int kStartXLabel = 1316;
constexpr int kStartYLabel = 1317;
constexpr int kEndXLabel = 1318;
constexpr int kEndYLabel = 1319;

}  // namespace

CChangeLineDlg::CChangeLineDlg() : CPropertyDialog(232, 170, "直線作図属性変更")
{
    AddGroup(-1, {7, 4, 86, 74}, " 作図イメージ ");
    AddPreview(kPreview, {14, 16, 72, 55}, [this](qv::Dc& dc, const qv::Rect& area) { DrawPreview(dc, area); });
    AddGroup(-2, {7, 82, 86, 56}, " 作図種別 ");
    AddRadioButton(kFreeRadio, {16, 95, 60, 10}, "自由線"_cp932, true);
    AddRadioButton(kHorizontalRadio, {16, 108, 60, 10}, "水平線"_cp932);
    AddRadioButton(kVerticalRadio, {16, 121, 60, 10}, "垂直線"_cp932);

    // A row with a group text also opens a group box 12 units above itself; a row without one
    // falls inside the box before it. The first row at y 16 puts its box at 4 to 44, which still
    // encloses the second row at 30 to 42.
    const struct {
        int group, label, edit, unit, y, limit;
        const char* groupText;
        const char* labelText;
    } rows[] = {
        {-3, kStartXLabel, kStartXEdit, -4, 16, 14, " 始端側 ", "Ｘ座標"},
        {0, kStartYLabel, kStartYEdit, -5, 30, 14, nullptr, "Ｙ座標"},
        {-6, kEndXLabel, kEndXEdit, -7, 60, 0, " 終端側 ", "Ｘ座標"},
        {0, kEndYLabel, kEndYEdit, -8, 74, 14, nullptr, "Ｙ座標"},
    };
    for (const auto& r : rows) {
        if (r.groupText)
            AddGroup(r.group, {100, r.y - 12, 125, 40}, r.groupText);
        AddLabel(r.label, {108, r.y + 2, 30, 8}, r.labelText);
        AddEdit(r.edit, {140, r.y, 60, 12}, r.limit);
        AddLabel(r.unit, {203, r.y + 2, 14, 8}, "㎜");
    }
    AddGroup(-9, {100, 92, 125, 46}, " 線種・色属性 ");
    AddLabel(-10, {108, 106, 30, 8}, "線   種");
    AddLineTypeList(kLineTypeList, {140, 104, 78, 100});
    AddLabel(-11, {108, 122, 30, 8}, "作図色");
    AddColourButton(kColourButton, {140, 120, 40, 13});
    AddDialogButtons(119, 148);
}

void CChangeLineDlg::InitControls()
{
    ShowNumber(kStartXEdit, startX);
    ShowNumber(kStartYEdit, startY);
    ShowNumber(kEndXEdit, endX);
    ShowNumber(kEndYEdit, endY);
    // The radio button is found by adding kind to the first id, so a value outside 0 to 2 becomes
    // a free line first.
    if (kind < 0 || kind > 2)
        kind = 0;
    CheckRadioButton(kFreeRadio, kVerticalRadio, kFreeRadio + kind);
    EnableByKind();
}

void CChangeLineDlg::EnableByKind()
{
    // A horizontal line is fixed by its Y alone and a vertical one by its X alone, both taken from
    // the start fields; the end fields matter to a free line only.
    EnableItems({kStartXEdit, kStartXLabel}, kind != 1);
    EnableItems({kStartYEdit, kStartYLabel}, kind != 2);
    EnableItems({kEndXEdit, kEndXLabel, kEndYEdit, kEndYLabel}, kind == 0);
}

void CChangeLineDlg::OnControl(int id, qv::Notify what)
{
    // The three radio ids are consecutive, so the distance from the first one is the kind: 1322 -
    // 1320 gives 2, the vertical line.
    if (what != qv::Notify::clicked || id < kFreeRadio || id > kVerticalRadio)
        return;
    kind = id - kFreeRadio;
    EnableByKind();
    RedrawItem(kPreview);
}

void CChangeLineDlg::DrawPreview(qv::Dc& dc, const qv::Rect& area) const
{
    switch (kind) {
    case 1:
        dc.MoveTo(area.left, (area.top + area.bottom) / 2);
        dc.LineTo(area.right, (area.top + area.bottom) / 2);
        break;
    case 2:
        dc.MoveTo((area.left + area.right) / 2, area.top);
        dc.LineTo((area.left + area.right) / 2, area.bottom);
        break;
    default:
        dc.MoveTo(area.left + 10, area.bottom - 10);
        dc.LineTo(area.right - 10, area.top + 5);
        break;
    }
}

void CChangeLineDlg::OnOK()
{
    // Every field is checked, the disabled ones too.
    const OkField fields[] = {
        MakeOkField(kStartXEdit, "始端側Ｘ座標値", &startX, "始端側Ｘ座標の入力に誤りがあります！"),
        MakeOkField(kStartYEdit, "始端側Ｙ座標値", &startY, "始端側Ｙ座標の入力に誤りがあります！"),
        MakeOkField(kEndXEdit, "終端側Ｘ座標値", &endX, "終端側Ｘ座標の入力に誤りがあります！"),
        MakeOkField(kEndYEdit, "終端側Ｙ座標値", &endY, "終端側Ｙ座標の入力に誤りがあります！"),
    };
    // The kind needs no transfer here, since OnControl has kept it up to date with each click.
    RunOkSequence(*this, fields);
}
