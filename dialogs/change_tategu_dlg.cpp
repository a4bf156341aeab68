/*
 * Edits a fitting's kind, opening side and wall option. InitControls turns type and subtype into a
 * single kindId, the clicks work on kindId and side, and OnOK decodes kindId back into the pair.
 * UpdateDirections runs after each change of kind, since the number of sides depends on it, and
 * the sketch is drawn from kindId and side.
 */
#include "dialogs/change_tategu_dlg.h"

#include "dialogs/fitting_sketch.h"
#include "model/fitting_kinds.h"
#include "platform/bitmap.h"
#include "platform/cp932.h"
#include "platform/cp932_literal.h"
#include "platform/data_exchange.h"
#include "platform/message_box.h"
#include "res/plan_icons.h"

CChangeTateguDlg::CChangeTateguDlg() : CPropertyDialog(198, 124, "建具作図属性変更")
{
    constexpr int kColumns[4] = {6, 21, 36, 51};
    // Four kinds to a row: kind 9 is in column 1 of row 2, at x 21 and y 7 + 32 = 39.
    for (int id = 0; id < kFittingKindCount; ++id)
        AddPictureRadioButton(kFirstKindButton + id, {kColumns[id % 4], 7 + 16 * (id / 4), 14, 16}, id == 0);
    AddPreview(kSketch, {72, 8, 74, 76}, [this](qv::Dc& dc, const qv::Rect& area) {
        // The sketch's box in the middle of the picture.
        const qv::Point origin{(area.left + area.right - kFittingSketchWidth) / 2,
                               (area.top + area.bottom - kFittingSketchHeight) / 2};
        DrawFittingSketch(dc, origin, kindId, side);
    });
    const char* names[4] = {"①方向", "②方向", "③方向", "④方向"};
    for (int i = 0; i < 4; ++i)
        AddRadioButton(kFirstDirection + i, {152, 10 + 14 * i, 40, 10}, qv::Utf8ToCp932(names[i]), i == 0);
    AddCheckBox(kWallCheck, {152, 70, 40, 10}, "壁考慮"_cp932);
    AddDialogButtons(86, 104);
}

void CChangeTateguDlg::DoDataExchange(qv::DataExchange& dx)
{
    dx.Check(kWallCheck, wallCheck);
}

void CChangeTateguDlg::InitControls()
{
    // This moves just the wall option; the kind and the direction are set by hand below.
    UpdateData(false);
    kindId = FittingKindId(type, subtype);
    for (int id = 0; id < kFittingKindCount; ++id) {
        qv::Bitmap icon;
        DrawFittingKindIcon(icon, id);
        SetButtonImage(kFirstKindButton + id, icon, kIconTransparentColour);
        SetButtonCheck(kFirstKindButton + id, id == kindId);
    }
    UpdateDirections();
}

void CChangeTateguDlg::UpdateDirections()
{
    // A new kind starts again from the fitting's own side, so a direction clicked for the previous
    // kind is dropped.
    side = entrySide;
    directionCount = FittingSideCount(kindId);
    for (int i = 0; i < 4; ++i)
        EnableItem(kFirstDirection + i, i < directionCount);
    // A side the kind lacks becomes 0: entry side 3 with a kind of two sides selects the first
    // direction. A kind without sides also gets 0, with all four buttons disabled.
    if (side < 0 || side >= directionCount)
        side = 0;
    CheckRadioButton(kFirstDirection, kLastDirection, kFirstDirection + side);
}

void CChangeTateguDlg::OnControl(int id, qv::Notify what)
{
    if (what != qv::Notify::clicked)
        return;
    if (id >= kFirstKindButton && id <= kLastKindButton) {
        kindId = id - kFirstKindButton;
        // The directions are settled before the redraw, because the sketch reads side as well as
        // kindId.
        UpdateDirections();
        RedrawItem(kSketch);
    } else if (id >= kFirstDirection && id <= kLastDirection) {
        side = id - kFirstDirection;
        RedrawItem(kSketch);
    }
}

void CChangeTateguDlg::OnOK()
{
    type = 0;
    subtype = 0;
    // A negative kindId stands for no kind and leaves type and subtype at 0.
    if (kindId >= 0)
        DecodeTateguId(kindId, &type, &subtype);
    if (UpdateData(true))
        EndDialog(qv::kIdOk);
}
