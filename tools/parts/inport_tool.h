// The part placement tool (kind 6, "部品データ作図"): every click places one
// copy of the part chosen in the parts palette (PartsPreviewList), its
// reference point (ToolSettings::partOriginX/Y) on the click, scaled by
// ToolSettings::partScale and turned by partRotation about it. While the
// grid is shown the click goes to the nearest grid node, which a small
// marker shows as the mouse moves.
//
// A copy is headed by a part header (type 61: the click point, the scale
// and the angle, tagged 10, 20, 10, 20) on the view's floor and layer.
// Points, lines, circles, arcs and texts become its members (owner class 3,
// the header as parent), right after it; leader texts, splines, polygons,
// paints and hatches are copied as free entities after the members. Guide
// lines, free-hand curves, dimensions with their children, images, part
// headers, rooms and objects of the part are not placed. One Undo takes the
// whole copy away. A protected drawing refuses the click with its message;
// with no part chosen a click places nothing.
#pragma once

#include <vector>

#include "tools/draw_tool.h"
#include "tools/entity_transform.h"

class CQuorvel2Doc;

// One entity of the part as a placement adds it: a member of the part's
// group, or a free copy.
struct PartCopy {
    EntityRebuild rebuild;
    bool member = false;
};

class CInportTool : public CDrawTool {
public:
    CInportTool();
    static CInportTool& Instance();

    void OnLButtonDown(CQuorvelView* view, unsigned flags, qv::Point point) override;
    void OnLButtonUp(CQuorvelView* view, unsigned flags, qv::Point point) override;
    void OnMouseMove(CQuorvelView* view, unsigned flags, qv::Point point) override;
    void OnRButtonDown(CQuorvelView* view, unsigned flags, qv::Point point) override;
    void OnEditUndo(CQuorvelView* view) override;

    // One placement at the click (logical pixels).
    void PlacePartAtClick(CQuorvelView* view, qv::Point point);
    // The header at pointX[0], pointY[0] and the copies made for it; the
    // header, or null when nothing was placed.
    Entity* PlacePart(CQuorvelView* view, CQuorvel2Doc* doc, const std::vector<PartCopy>& copies);
};
