// The hatch and fill tool (kToolKindHatch), two rows in the general palette:
// 0 ハッチング (a hatch, type 71, of ToolSettings::hatchPattern, hatchPitchV,
// hatchPitchH and hatchAngle) and 1 塗りつぶし (a solid paint, type 70), each
// of a closed region picked element by element (tools/draft/boundary_pick.h).
//
// Both keep the region as boundary records, one per element in pick order:
// a line's start vertex (10, 20); a circle's centre and radius (50, 51, 52);
// an arc's centre x (tagged 0 when the outline runs counter-clockwise along
// it, 1 when clockwise), centre y (2), radius (3) and start vertex (4, 5); a
// polygon's every point (10, 20). A hatch puts before them its pitches, its
// angle and the region's bounding box (tags: the element count, 0, 0, 60, 61,
// 62, 63); a paint's subtype is the element count, and an outline closed on
// its first element ends with vertex 0 again. Both keep the pen alone in
// word3. The tool draws no rubber band and no snap marker.
#pragma once

#include <vector>

#include "tools/draft/boundary_pick.h"
#include "tools/draft/drafting_frame.h"

// A fill's outline of this many counted vertices is refused.
inline constexpr int kFillMaxVertices = 300;

// The boundary records of a region, with the element count (a polygon's
// point count) and the bounding box (min x, min y, max x, max y).
struct BoundaryRecords {
    std::vector<std::int16_t> tags;
    std::vector<float> values;
    int count = 0;
    float box[4] = {9999999.0f, 9999999.0f, -999999.0f, -999999.0f};
};
BoundaryRecords MakeBoundaryRecords(const BoundaryPick& region);

// The vertices a fill's outline counts: one per line, an arc's points in
// 6-degree steps while the total stays below kFillMaxVertices. False when a
// line comes with kFillMaxVertices - 1 counted already: the fill is refused.
// `beeps` counts the arcs too long to divide (they add nothing).
bool CountFillVertices(const BoundaryPick& region, int* count, int* beeps);

class CHatchiTool : public CDraftTool {
public:
    CHatchiTool();
    static CHatchiTool& Instance();

protected:
    void Click(CQuorvelView* view, unsigned flags, qv::Point point) override;
    void RightButton(CQuorvelView* view) override;
    void CancelStep(CQuorvelView* view) override;
    bool LostHeldEntity() const override;
    void ForgetHeldEntities() override { region_.Forget(); }
    bool ShowsSnapMarker() const override { return false; }
    bool HasOperationBox(int row) const override { return row == 0; }

private:
    void MakeHatch(CQuorvelView* view);
    void MakeFill(CQuorvelView* view);

    BoundaryPick region_;
};
