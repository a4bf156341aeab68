// The corner tool (kToolKindCorner): joins two picked lines at the crossing of their
// lines with a plain corner (both end at the crossing), a chamfer (a short
// line cuts the corner) or a rounding (an arc tangent to both). The settings
// come from the corner box: ToolSettings::cornerKind, cornerDistance,
// cornerTrim1 and cornerTrim2. One Edit/Undo undoes a corner.
#pragma once

#include <optional>
#include <vector>

#include "model/held_entity.h"
#include "tools/draw_tool.h"
#include "tools/edit_support.h"

// The result of a corner on two lines: the new segments of the first and the
// second line (absent when that line is left as it is) and the chamfer line
// or rounding arc.
struct CornerResult {
    std::optional<EditSegment> line1;
    std::optional<EditSegment> line2;
    std::optional<EditSegment> chamfer;
    std::optional<EditArc> round;
};

// Why a corner cannot be made.
enum class CornerFailure { none, parallel, collinear, degenerate };

// The corner of the lines `l1` and `l2`, picked at `pick1` and `pick2`:
// `kind` 0 plain, 1 chamfer, 2 round, `distance` the chamfer distance or the
// rounding radius, `trim1`/`trim2` whether each line is cut back or extended.
// The kept part of each line is the part it was picked on. Never gives a line
// shorter than half a millimetre: such a corner fails as degenerate.
std::optional<CornerResult> ComputeCorner(const EditSegment& l1, const EditPoint& pick1, const EditSegment& l2,
                                          const EditPoint& pick2, int kind, double distance, bool trim1,
                                          bool trim2, CornerFailure* why = nullptr);

class CCornerTool : public CDrawTool {
public:
    CCornerTool();

    void EndTool(CQuorvelView* view) override;
    void OnLButtonUp(CQuorvelView* view, unsigned flags, qv::Point point) override;
    void OnMouseMove(CQuorvelView* view, unsigned flags, qv::Point point) override;
    void OnRButtonDown(CQuorvelView* view, unsigned flags, qv::Point point) override;
    // Ends a pending pick first, so that no line is held across the undo.
    void OnEditUndo(CQuorvelView* view) override;

    // Back to the first step: the first line returns to normal, the start
    // prompt is shown.
    void Cancel(CQuorvelView* view);

    // The first line from its pick to the second; the second within that
    // one click.
    HeldEntity picked[2];

    bool LostHeldEntity() const override;
    void ForgetHeldEntities() override;

    static CCornerTool& Instance();

private:
    void PickCornerLine(CQuorvelView* view, qv::Point point);
    void MakeCorner(CQuorvelView* view);
};
