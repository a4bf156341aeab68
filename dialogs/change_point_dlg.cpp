/*
 * Edits a point's coordinates, marker size and colour. InitControls shows x, y and markerIndex;
 * OnControl then tracks the marker choice, and OnOK takes care of the two coordinates. The two
 * static functions translate between a marker code and a list index, for use around the dialog.
 */
#include "dialogs/change_point_dlg.h"

CChangePointDlg::CChangePointDlg() : CPropertyDialog(202, 128, "点作図属性変更")
{
    AddGroup(-1, {7, 4, 72, 66}, "作図イメージ");
    AddPreview(kPreview, {14, 16, 58, 47}, [](qv::Dc& dc, const qv::Rect& area) {
        // The preview is a fixed small mark around the centre of the area and does not follow the
        // marker chosen.
        const int cx = (area.left + area.right) / 2;
        const int cy = (area.top + area.bottom) / 2;
        dc.Rectangle(cx - 2, cy - 2, cx + 2, cy + 2);
    });
    AddGroup(-2, {86, 4, 110, 46}, "作図座標");
    AddLabel(-3, {94, 18, 28, 8}, "Ｘ座標");
    AddEdit(kXEdit, {124, 16, 52, 12}, 14);
    AddLabel(-4, {179, 18, 14, 8}, "㎜");
    AddLabel(-5, {94, 33, 28, 8}, "Ｙ座標");
    AddEdit(kYEdit, {124, 31, 52, 12}, 14);
    AddLabel(-6, {179, 33, 14, 8}, "㎜");
    AddGroup(-7, {86, 54, 110, 46}, "サイズ・色属性 ");
    AddLabel(-8, {94, 68, 34, 8}, "点サイズ");
    AddComboBox(kMarkerList, {130, 66, 60, 80});
    AddLabel(-9, {94, 84, 34, 8}, "作図色");
    AddColourButton(kColourButton, {130, 82, 40, 13});
    AddDialogButtons(90, 108);
}

int CChangePointDlg::MarkerIndexOfCode(int code)
{
    // Code 6 gives index 2, and CodeOfMarkerIndex turns 2 back into 6. Codes 1 to 4 do not survive
    // the round trip: 3 gives index 0, which comes back as 0.
    return code <= 4 ? 0 : code - 4;
}

int CChangePointDlg::CodeOfMarkerIndex(int index)
{
    return index > 0 ? index + 4 : 0;
}

void CChangePointDlg::InitControls()
{
    ShowNumber(kXEdit, x);
    ShowNumber(kYEdit, y);
    // The list is attached and filled before the selection is set, since an index can be selected
    // only once its entry exists.
    markers_.Attach(*this, kMarkerList);
    markers_.AddPointMarkers();
    SetCurSel(kMarkerList, markerIndex);
}

void CChangePointDlg::OnControl(int id, qv::Notify what)
{
    // A negative index means that nothing is selected; markerIndex then keeps its last value.
    if (id == kMarkerList && what == qv::Notify::selectionChanged && GetCurSel(kMarkerList) >= 0)
        markerIndex = GetCurSel(kMarkerList);
}

void CChangePointDlg::OnOK()
{
    const OkField fields[] = {
        MakeOkField(kXEdit, "Ｘ座標値", &x, "Ｘ座標値に誤りがあります！"),
        MakeOkField(kYEdit, "Ｙ座標値", &y, "Ｙ座標値に誤りがあります！"),
    };
    RunOkSequence(*this, fields);
}
