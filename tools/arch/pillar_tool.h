// The pillar tool (kToolKindPillar): one pillar (150) per click, of the kind chosen in
// the pillar palette and of ToolSettings::pillarSize. With snapping on, the
// click goes to the nearest characteristic point of an entity within 10
// pixels, else onto the nearest entity there; with it off, to the clicked
// point. No rubber band, no marker.
#pragma once

#include "tools/draw_tool.h"

class CHashiraTool : public CDrawTool {
public:
    CHashiraTool();
    static CHashiraTool& Instance();

    void OnLButtonDown(CQuorvelView* view, unsigned flags, qv::Point point) override;
    void OnLButtonUp(CQuorvelView* view, unsigned flags, qv::Point point) override;
    void OnMouseMove(CQuorvelView* view, unsigned flags, qv::Point point) override;

    // The pillar at the click (logical pixels).
    void PlacePillar(CQuorvelView* view, qv::Point point);
    // Where a click at the logical point places the pillar's centre.
    static void PillarPoint(const CQuorvelView* view, qv::Point point, float* x, float* y);
};
