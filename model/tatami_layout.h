// Tatami layout: the lines between the mats of a Japanese room, chosen by
// the number of mats the room's bounding box holds, and their conversion into
// line entities for CAD drawing mode.
//
// Mats always use a fixed module of 910 mm (a mat is 910 x 1820, 1 jo is
// 1656200 mm^2), whatever ModuleValue is. A layout is written for a landscape
// room (width >= height) relative to the box's corner (min x, min y); the
// painter draws the same lines.
#pragma once

#include <vector>

#include "model/entity.h"

struct GeneratedLineSink;

// The mat module and the area of one jo.
inline constexpr double kTatamiModule = 910.0;
inline constexpr double kTatamiJoArea = 1656200.0;

// Bounding box of a room's corners.
struct RoomBox {
    float minX = 0.0f;
    float maxX = 0.0f;
    float minY = 0.0f;
    float maxY = 0.0f;
};

// One line of a layout, in millimetres relative to the box corner; the marks
// are +1, -1 or 0 and say which way an end lying on the room's boundary moves
// inward by half the wall thickness.
struct TatamiLayoutLine {
    double x1, y1, x2, y2;
    int markX1, markY1, markX2, markY2;
};

// A line in model millimetres.
struct TatamiSegment {
    double x1 = 0.0;
    double y1 = 0.0;
    double x2 = 0.0;
    double y2 = 0.0;
};

// The box of the room's corners: the valueCount / 2 - 1 points before the
// repeated closing point. A box whose minimum exceeds its maximum is swapped.
// 0, or 1 (box untouched) when the room has no corner or a corner that is not
// a finite number.
int GetRoomBoundingBox(const Entity* room, RoomBox* box);

// The mat count code of a box (the number of mats in tenths: 20, 30, 40, 45,
// 60, 80, 100 and 120 have a layout; anything else, 0 included, means no
// mats), with the orientation: 1 portrait (width < height), 0 landscape.
// Codes 60, 80 and 100 need both sides at least three mats wide.
int CountTatamiMats(float minX, float minY, float maxX, float maxY, int* orientation);

// 1 when a corner of the stored outline at points 1 .. valueCount / 2 - 2 is
// not a right angle (the angle between the directions to its neighbours,
// truncated to whole degrees, is neither 90 nor 270), else 0. An outline of
// fewer than three points gives 0.
int IsRoomNotOrthogonal(const Entity* room);

// The layout lines of a code, as written for a landscape room; empty for a
// code without a layout.
const std::vector<TatamiLayoutLine>& TatamiLayout(int code);

// The mat lines of a box for a code and orientation, each boundary end moved
// inward by `inset`. A portrait box uses the codes 30, 40, 60, 100 and 120
// with x and y exchanged; 20, 45 and 80 as they stand. Empty for a code
// without a layout.
std::vector<TatamiSegment> TatamiLines(const RoomBox& box, int code, int orientation, double inset);

// The mat lines of a rectangle room in CAD drawing mode, stopping at the
// inner face of its walls (inset = half its wall thickness, aux2): nothing
// when a corner is not a right angle, the box has no layout, or the wall
// thickness is not a finite number of at least 0.
std::vector<TatamiSegment> TatamiLinesForRoom(const Entity* room);

// Appends the given lines as generated tatami lines of `room` (pen
// ToolSettings::tatamiPen + 10 x ToolSettings::currentLineType, colour 0, the
// room's floor and layer, parent the room, its state). Returns the number of
// lines added.
int AddTatamiLines(const std::vector<TatamiSegment>& lines, GeneratedLineSink* sink, Entity* room);

// Adds the tatami lines of one room: TatamiLinesForRoom, then AddTatamiLines.
// Returns the number of lines added.
int ConvertTatamiToLines(Entity* room, GeneratedLineSink* sink);
