/*
 * Works out the lines between the tatami mats of a room and adds them to a drawing.
 * ConvertTatamiToLines runs the whole chain: the room must have right-angled corners, its bounding
 * box gives an area in tenths of a mat, and that number selects a fixed line layout. TatamiLines
 * places the layout at the box's minimum corner, pulls marked ends in from the walls and swaps the
 * axes for some portrait rooms. A room that fails a step simply yields no lines. Pen and line type
 * are read from the tool settings only when the lines are added.
 */
#include "model/tatami_layout.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "model/tool_settings.h"
#include "model/wall_lines.h"

namespace {

// The layouts below are written in multiples of the module, which keeps their proportions
// readable.
constexpr double M = kTatamiModule;
constexpr double kPi = 3.141592653589793;

// The layouts, for a landscape room; marks on the ends that lie on the
// room's boundary.
const std::vector<TatamiLayoutLine> kLayout20 = {
    {0, M, 2 * M, M, +1, 0, -1, 0},
};
// A mark of +1 moves an end up from the low side of the room by the inset, -1 moves it down from
// the high side. With an inset of 60 the first line runs from y = 60 to y = 2 * M - 60.
const std::vector<TatamiLayoutLine> kLayout30 = {
    {M, 0, M, 2 * M, 0, +1, 0, -1},
    {M, M, 3 * M, M, 0, 0, -1, 0},
};
// The middle line has no marks because both its ends meet the other two lines, not a wall.
const std::vector<TatamiLayoutLine> kLayout40 = {
    {M, 0, M, 2 * M, 0, +1, 0, -1},
    {M, M, 3 * M, M, 0, 0, 0, 0},
    {3 * M, 0, 3 * M, 2 * M, 0, +1, 0, -1},
};
// Four full mats turn around a half mat, the square from (M, M) to (2 * M, 2 * M). Each line
// touches a wall only at its first end, so only that end is marked.
const std::vector<TatamiLayoutLine> kLayout45 = {
    {0, M, 2 * M, M, +1, 0, 0, 0},
    {2 * M, 0, 2 * M, 2 * M, 0, +1, 0, 0},
    {3 * M, 2 * M, M, 2 * M, -1, 0, 0, 0},
    {M, 3 * M, M, M, 0, -1, 0, 0},
};
const std::vector<TatamiLayoutLine> kLayout60 = {
    {0, M, 4 * M, M, +1, 0, -1, 0},
    {2 * M, 0, 2 * M, M, 0, +1, 0, 0},
    {3 * M, M, 3 * M, 3 * M, 0, 0, 0, -1},
    {3 * M, 2 * M, M, 2 * M, 0, 0, 0, 0},
    {M, 3 * M, M, M, 0, -1, 0, 0},
};
const std::vector<TatamiLayoutLine> kLayout80 = {
    {M, 0, M, 4 * M, 0, +1, 0, -1},
    {M, M, 3 * M, M, 0, 0, 0, 0},
    {3 * M, 0, 3 * M, 4 * M, 0, +1, 0, -1},
    {3 * M, 3 * M, M, 3 * M, 0, 0, 0, 0},
    {2 * M, M, 2 * M, 3 * M, 0, 0, 0, 0},
    {0, 2 * M, M, 2 * M, +1, 0, 0, 0},
    {3 * M, 2 * M, 4 * M, 2 * M, 0, 0, -1, 0},
};
const std::vector<TatamiLayoutLine> kLayout100 = {
    {0, M, 4 * M, M, +1, 0, 0, 0},
    {M, M, M, 3 * M, 0, 0, 0, 0},
    {0, 3 * M, 4 * M, 3 * M, +1, 0, 0, 0},
    {3 * M, 3 * M, 3 * M, M, 0, 0, 0, 0},
    {M, 2 * M, 3 * M, 2 * M, 0, 0, 0, 0},
    {2 * M, 0, 2 * M, M, 0, +1, 0, 0},
    {2 * M, 3 * M, 2 * M, 4 * M, 0, 0, 0, -1},
    {4 * M, 0, 4 * M, 4 * M, 0, +1, 0, -1},
    {4 * M, 2 * M, 5 * M, 2 * M, 0, 0, -1, 0},
};
const std::vector<TatamiLayoutLine> kLayout120 = {
    {M, 0, M, 4 * M, 0, +1, 0, -1},
    {M, M, 5 * M, M, 0, 0, 0, 0},
    {5 * M, 0, 5 * M, 4 * M, 0, +1, 0, -1},
    {5 * M, 3 * M, M, 3 * M, 0, 0, 0, 0},
    {0, 2 * M, M, 2 * M, +1, 0, 0, 0},
    {2 * M, 2 * M, 4 * M, 2 * M, 0, 0, 0, 0},
    {5 * M, 2 * M, 6 * M, 2 * M, 0, 0, -1, 0},
    {2 * M, M, 2 * M, 3 * M, 0, 0, 0, 0},
    {4 * M, M, 4 * M, 3 * M, 0, 0, 0, 0},
    {3 * M, 0, 3 * M, M, 0, +1, 0, 0},
    {3 * M, 3 * M, 3 * M, 4 * M, 0, 0, 0, -1},
};
// TatamiLayout returns a reference, so the empty answer has to be an object that outlives the
// call.
const std::vector<TatamiLayoutLine> kNoLayout;

// Whether a portrait room uses the layout transposed.
bool TransposedWhenPortrait(int code)
{
    // The layouts left out, 20, 45 and 80, fill squares of 2, 3 and 4 modules, so they need no
    // turning.
    return code == 30 || code == 40 || code == 60 || code == 100 || code == 120;
}

// The number of corners of a room: the points before the closing point.
int CornerCount(const Entity* room)
{
    // A closed rectangle stores 10 values, which make 5 points and 4 corners. An empty array gives
    // -1, so callers must test for less than 1.
    return static_cast<int>(room->values.size() / 2) - 1;
}

}  // namespace

int GetRoomBoundingBox(const Entity* room, RoomBox* box)
{
    if (room == nullptr || box == nullptr)
        return 1;
    const int corners = CornerCount(room);
    if (corners < 1)
        return 1;
    float minX = 9999999.0f, minY = 9999999.0f;
    float maxX = -999999.0f, maxY = -999999.0f;
    for (int i = 0; i < corners; ++i) {
        const float x = room->values[2 * i];
        const float y = room->values[2 * i + 1];
        // Returns before box is written, so on failure the caller's box keeps its old contents.
        if (!std::isfinite(x) || !std::isfinite(y))
            return 1;
        minX = std::min(minX, x);
        maxX = std::max(maxX, x);
        minY = std::min(minY, y);
        maxY = std::max(maxY, y);
    }
    if (minX > maxX)
        std::swap(minX, maxX);
    if (minY > maxY)
        std::swap(minY, maxY);
    box->minX = minX;
    box->maxX = maxX;
    box->minY = minY;
    box->maxY = maxY;
    return 0;
}

int CountTatamiMats(float minX, float minY, float maxX, float maxY, int* orientation)
{
    const float w = std::fabs(maxX - minX);
    const float h = std::fabs(maxY - minY);
    // Set before the size checks, so it is filled in even when the result is 0. A square counts as
    // landscape.
    if (orientation != nullptr)
        *orientation = w < h ? 1 : 0;
    if (!std::isfinite(w) || !std::isfinite(h))
        return 0;
    if (h <= kTatamiModule || w <= kTatamiModule)
        return 0;
    // The code is the area in tenths of a mat, cut down to a whole number: 6.05 mats give 60, and
    // 6.15 give 61, for which there is no layout.
    const double tenths = static_cast<double>(w) * static_cast<double>(h) / kTatamiJoArea * 10.0;
    // Far beyond every layout: no mats (and no overflow of the code).
    if (tenths >= 1.0e6)
        return 0;
    int code = static_cast<int>(std::trunc(tenths));
    // Area alone cannot tell a 2 by 6 module room from a 3 by 4 one, and these layouts would run
    // outside the narrow room. A side from 2 to just under 3 modules therefore cancels the code.
    if (code == 60 || code == 80 || code == 100) {
        if (static_cast<int>(w / kTatamiModule) == 2 || static_cast<int>(h / kTatamiModule) == 2)
            code = 0;
    }
    return code;
}

int IsRoomNotOrthogonal(const Entity* room)
{
    if (room == nullptr)
        return 0;
    const int points = static_cast<int>(room->values.size() / 2);
    if (points < 3)
        return 0;
    const auto& v = room->values;
    // The start point is not tested; in a four-cornered room three right angles settle the fourth.
    for (int i = 1; i <= points - 2; ++i) {
        const double x = v[2 * i], y = v[2 * i + 1];
        const double toPrev = std::atan2(v[2 * (i - 1) + 1] - y, v[2 * (i - 1)] - x) * 180.0 / kPi;
        const double toNext = std::atan2(v[2 * (i + 1) + 1] - y, v[2 * (i + 1)] - x) * 180.0 / kPi;
        // Both directions lie between -180 and 180, so a right angle can show up as 270:
        // directions 180 and -90 differ by that much.
        const double angle = std::fabs(toPrev - toNext);
        if (!std::isfinite(angle))
            return 1;
        const int whole = static_cast<int>(angle);
        if (whole != 90 && whole != 270)
            return 1;
    }
    return 0;
}

const std::vector<TatamiLayoutLine>& TatamiLayout(int code)
{
    // The code must match exactly; any other value gets the empty layout, which produces no lines.
    switch (code) {
    case 20: return kLayout20;
    case 30: return kLayout30;
    case 40: return kLayout40;
    case 45: return kLayout45;
    case 60: return kLayout60;
    case 80: return kLayout80;
    case 100: return kLayout100;
    case 120: return kLayout120;
    default: return kNoLayout;
    }
}

std::vector<TatamiSegment> TatamiLines(const RoomBox& box, int code, int orientation, double inset)
{
    std::vector<TatamiSegment> lines;
    const bool transpose = orientation == 1 && TransposedWhenPortrait(code);
    for (const TatamiLayoutLine& l : TatamiLayout(code)) {
        // The inset is applied before the axes are swapped, so each mark still belongs to its own
        // coordinate. With an inset of 60, an end at (M, 0) marked +1 in y becomes (M, 60) and,
        // transposed, (60, M).
        double x1 = l.x1 + inset * l.markX1, y1 = l.y1 + inset * l.markY1;
        double x2 = l.x2 + inset * l.markX2, y2 = l.y2 + inset * l.markY2;
        if (transpose) {
            std::swap(x1, y1);
            std::swap(x2, y2);
        }
        lines.push_back({box.minX + x1, box.minY + y1, box.minX + x2, box.minY + y2});
    }
    return lines;
}

std::vector<TatamiSegment> TatamiLinesForRoom(const Entity* room)
{
    // The null test has to come first, because IsRoomNotOrthogonal answers 0 for a null room.
    if (room == nullptr || IsRoomNotOrthogonal(room) == 1)
        return {};
    // A negative inset would push the marked ends out through the walls.
    const double inset = room->aux2 / 2.0;
    if (!std::isfinite(inset) || inset < 0.0)
        return {};
    RoomBox box;
    if (GetRoomBoundingBox(room, &box) != 0)
        return {};
    int orientation = 0;
    const int code = CountTatamiMats(box.minX, box.minY, box.maxX, box.maxY, &orientation);
    return TatamiLines(box, code, orientation, inset);
}

int AddTatamiLines(const std::vector<TatamiSegment>& lines, GeneratedLineSink* sink, Entity* room)
{
    // The line type goes above the units digit: pen 3 with line type 2 gives 23. The two stay
    // separable only while the pen is below 10.
    const int pen = ToolSettings::tatamiPen + 10 * ToolSettings::currentLineType;
    int added = 0;
    for (const TatamiSegment& s : lines) {
        // A line that could not be added is left out of the count, and the loop goes on with the
        // next.
        if (AddGeneratedLine(sink, room, pen, s.x1, s.y1, s.x2, s.y2) != nullptr)
            ++added;
    }
    return added;
}

int ConvertTatamiToLines(Entity* room, GeneratedLineSink* sink)
{
    // A null or unsuitable room gives an empty list, so the sink is not used and the result is 0.
    return AddTatamiLines(TatamiLinesForRoom(room), sink, room);
}
