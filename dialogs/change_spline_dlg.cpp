/*
 * Lays out the line type list and colour button for a curve, beside a fixed sample curve that does
 * not change with the choices.
 */
#include "dialogs/change_spline_dlg.h"

namespace {

// A curve through a 79 x 79 square whose top left corner is at (x, y).
void DrawCurvePicture(qv::Dc& dc, int x, int y)
{
    // PolyBezierTo takes its points in threes, two control points and an end point. These six make
    // two joined pieces, meeting at (x + 45, y + 40).
    const qv::Point bends[] = {{x + 25, y + 2},  {x + 30, y + 76}, {x + 45, y + 40},
                               {x + 58, y + 6},  {x + 70, y + 30}, {x + 76, y + 14}};
    dc.MoveTo(x + 3, y + 66);
    dc.PolyBezierTo(bends, 6);
}

}  // namespace

CChangeSplineDlg::CChangeSplineDlg() : CPropertyDialog(204, 104, "曲線作図属性変更")
{
    AddGroup(-1, {7, 4, 70, 74}, " 作図イメージ ");
    AddPreview(kPreview, {12, 15, 60, 58}, [](qv::Dc& dc, const qv::Rect& area) {
        // Half the width left over beside the 79 wide square, used as the margin both across and
        // down; a width of 99 gives 10.
        const int d = (area.right - area.left - 79) / 2;
        DrawCurvePicture(dc, area.left + d, area.top + d);
    });
    AddGroup(-2, {84, 4, 113, 48}, " 線種・色属性");
    AddLabel(-3, {92, 18, 28, 8}, "線   種");
    AddLineTypeList(kLineTypeList, {122, 16, 68, 100});
    AddLabel(-4, {92, 35, 28, 8}, "作図色");
    AddColourButton(kColourButton, {122, 33, 40, 13});
    AddDialogButtons(91, 84);
}
