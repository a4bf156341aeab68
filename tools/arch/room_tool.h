// The room tool (kToolKindRoom): rooms on the current floor and layer, of the room
// type chosen in the room palette (ToolSettings::roomTypeIndex, a position in
// the room-type list). ToolSettings::roomMode 0 takes two opposite corners of
// a rectangle (110), 1 an outline corner by corner closed by clicking the
// first corner again (111). The room's area goes into its third float in m²
// and, in jo, into its label; the document adds the outline and the label.
//
// While the user draws, the rubber band, the grid marker and the live
// measurements (the area, width and height of the rectangle; the length of
// the next edge) are drawn inverted, each erased by drawing it again.
#pragma once

#include <string>

#include "tools/draw_tool.h"

struct PlanClick;
struct RoomInfo;

class CRoomTool : public CDrawTool {
public:
    CRoomTool();
    static CRoomTool& Instance();

    // The live measurements go with the grid marker, which the base erases
    // (a zoom ends the tool so and keeps its step).
    void EndTool(CQuorvelView* view) override;
    void OnLButtonDown(CQuorvelView* view, unsigned flags, qv::Point point) override;
    void OnLButtonUp(CQuorvelView* view, unsigned flags, qv::Point point) override;
    void OnMouseMove(CQuorvelView* view, unsigned flags, qv::Point point) override;
    // Mode 0 drops the first corner; mode 1 takes the last corner back. With
    // ToolStepState::cancelAll set (a tool switch) everything goes.
    void OnRButtonDown(CQuorvelView* view, unsigned flags, qv::Point point) override;
    // Edit/Undo drops the room being drawn first.
    void OnEditUndo(CQuorvelView* view) override;
    // The rubber band, the grid marker, the edges fixed so far and the live
    // measurements drawn again after a repaint, where they now lie.
    void RedrawFeedback(CQuorvelView* view) override;
    // No live measurements taken as shown.
    void ForgetHeldEntities() override { labelShown = 0; }

    void ClickRectangle(CQuorvelView* view, qv::Point point);
    // Drops the room being drawn: everything it shows erased, step 0.
    void CancelRun(CQuorvelView* view);
    void ClickByLines(CQuorvelView* view, qv::Point point);

    // Whether the edge from the last corner to (x, y) crosses an earlier
    // edge. The edge that closes the outline may touch the first edge at the
    // first corner, and only there.
    bool CrossesEarlierEdge(float x, float y) const;
    // Reverses the n points (the last repeating the first) unless they run
    // clockwise (y up); a degenerate outline keeps its order.
    static void MakeClockwise(int n, float* xs, float* ys);
    // The area in mm² of the outline of n points (the last repeating the
    // first), with its centroid.
    static double CalcArea(int n, const float* xs, const float* ys, float* cx, float* cy);

    // The jo value, width and height of the rectangle from the first corner
    // to the node, inverted; the same call again erases them.
    void DrawAreaPreview(CQuorvelView* view, ToolModelPoint node);

    int labelShown = 0;  // live measurements on screen at labelPoint

private:
    // The first click: point 0, the rubber band's start, step 1.
    void StartRoom(const PlanClick& p, const char* prompt);
    void EraseLiveMeasurements(CQuorvelView* view);
    void CloseOutline(CQuorvelView* view);
    // Adds the room of n points to the drawing and draws it (the whole view
    // in CAD drawing mode); then brings the area table up to date.
    void AddRoom(CQuorvelView* view, int type, int n, const float* xs, const float* ys, const RoomInfo& info,
                 double area, const std::string& label, float labelX, float labelY);
};
