// The tool-bar icons: the program's own vector art on a 16 x 16 grid (y
// down), in one style: dark outlines of about one unit, pale fills, one blue
// and one warm accent.
#include <cmath>
#include <initializer_list>
#include <string>

#include "platform/command.h"
#include "res/resources.h"

namespace res {

namespace {

using qv::IconFigure;
using qv::VectorIcon;
using Kind = IconFigure::Kind;

// The palette (COLORREF, 0x00BBGGRR).
constexpr qv::ColorRef kInk = 0x403830;       // outlines
constexpr qv::ColorRef kPaper = 0xFFFFFF;
constexpr qv::ColorRef kPale = 0xF6E8DA;      // pale blue: rooms, sheets
// In this byte order blue comes first: 0xC07830 is red 0x30, green 0x78, blue 0xC0. Copied
// straight from a web-style RGB value, a colour would have its red and blue exchanged.
constexpr qv::ColorRef kBlue = 0xC07830;      // the accent
constexpr qv::ColorRef kWarm = 0x3C9CE8;      // orange: the second accent
constexpr qv::ColorRef kYellow = 0x70D8F4;
constexpr qv::ColorRef kGrey = 0xB8B8B8;
constexpr qv::ColorRef kRed = 0x3030D0;
// Used in both roles: as a fill for open shapes and as a stroke for dots and handles without an
// outline.
constexpr qv::ColorRef kNone = qv::kNoIconColour;
constexpr float kPi = 3.14159265f;

// The points are x, y pairs in one flat list, so the count must be even. Four numbers make one
// segment, six a path with one bend. The values in braces follow the member order of IconFigure:
// kind, points, stroke, fill, width, text.
IconFigure Line(std::initializer_list<float> points, qv::ColorRef stroke = kInk, float width = 1.0f)
{
    return IconFigure{Kind::line, points, stroke, kNone, width, {}};
}

// Each corner is listed once; the first isn't repeated at the end to close the shape.
IconFigure Polygon(std::initializer_list<float> points, qv::ColorRef fill, qv::ColorRef stroke = kInk,
                   float width = 1.0f)
{
    return IconFigure{Kind::polygon, points, stroke, fill, width, {}};
}

// Spells the rectangle out as four corners, so it is an ordinary polygon: Box(2, 2, 14, 14) gives
// (2, 2), (14, 2), (14, 14), (2, 14).
IconFigure Box(float x0, float y0, float x1, float y1, qv::ColorRef fill, qv::ColorRef stroke = kInk,
               float width = 1.0f)
{
    return Polygon({x0, y0, x1, y0, x1, y1, x0, y1}, fill, stroke, width);
}

// The four numbers are two corners of the enclosing box, not points on the curve: 5, 5, 7, 7 is a
// circle of radius 1 about (6, 6).
IconFigure Ellipse(float x0, float y0, float x1, float y1, qv::ColorRef fill, qv::ColorRef stroke = kInk,
                   float width = 1.0f)
{
    return IconFigure{Kind::ellipse, {x0, y0, x1, y1}, stroke, fill, width, {}};
}

// As with an ellipse the points are a box, here the one for the text, and the colour of the
// letters travels in the stroke member.
IconFigure Text(float x0, float y0, float x1, float y1, const char* text, qv::ColorRef colour = kInk)
{
    return IconFigure{Kind::text, {x0, y0, x1, y1}, colour, kNone, 1.0f, text};
}

// An arc of the circle about (cx, cy) from `from` to `to` degrees,
// counter-clockwise on the screen (y down), as a line.
IconFigure Arc(float cx, float cy, float r, float from, float to, qv::ColorRef stroke = kInk, float width = 1.0f)
{
    IconFigure f{Kind::line, {}, stroke, kNone, width, {}};
    const int steps = 24;
    // Both ends are included, so 24 steps give 25 points and the last one lies exactly at `to`.
    for (int i = 0; i <= steps; ++i) {
        // The float difference is multiplied by i before the division. Written as (i / steps), the
        // integer division would give 0 for every point but the last.
        const float a = (from + (to - from) * i / steps) * kPi / 180.0f;
        f.points.push_back(cx + r * std::cos(a));
        // The sine is subtracted because y grows downwards; that makes rising angles run
        // counter-clockwise.
        f.points.push_back(cy - r * std::sin(a));
    }
    return f;
}

// A magnifying glass over its lens at (6.5, 6.5).
VectorIcon Magnifier(VectorIcon inLens)
{
    // The order of the figures is the order of painting: the handle, then the lens with its opaque
    // fill, then the sign. Placed earlier, inLens would vanish under the lens.
    VectorIcon icon{Line({10.5f, 10.5f, 14.5f, 14.5f}, kInk, 2.4f), Ellipse(2, 2, 11, 11, kPaper, kInk, 1.3f)};
    icon.insert(icon.end(), inLens.begin(), inLens.end());
    return icon;
}

// A sheet with a folded corner.
VectorIcon Sheet()
{
    // The fold runs from (10, 1) by (10, 4) to (13, 4), the two ends of the outline's slanted
    // corner, and so completes the flap.
    return {Polygon({3, 1, 10, 1, 13, 4, 13, 15, 3, 15}, kPaper), Line({10, 1, 10, 4, 13, 4})};
}

VectorIcon Digit(const std::string& text)
{
    // The frame and the text box are both centred on (8, 8); the narrow text box is laid out for a
    // single character.
    return {Box(2, 2, 14, 14, kPale, kInk, 0.8f), Text(4.5f, 4, 11.5f, 12, text.c_str())};
}

}  // namespace

// The numbered layers and floors are computed from their ids first, the other commands are picked
// by the switch. A command without a picture gets an empty list, which BuildBar stores as it is.
qv::VectorIcon ToolBarIcon(int command)
{
    if (command >= kLayer0 && command < kLayer0 + 10)
        return Digit(std::to_string(command - kLayer0));
    if (command >= kFloor1 && command < kFloor1 + 3) {
        // Floors count from one while the offset starts at zero, so kFloor1 + 2 reads "3F".
        const std::string floor = std::to_string(command - kFloor1 + 1) + "F";
        return {Polygon({1, 7, 8, 1.5f, 15, 7}, kWarm, kInk, 0.8f), Box(2.5f, 7, 13.5f, 15, kPaper, kInk, 0.8f),
                Text(4, 8.5f, 12, 13.8f, floor.c_str())};
    }
    switch (command) {
    case qv::cmd::kFileNew: {
        VectorIcon icon = Sheet();
        // This bar and the next cross at (12, 9) and form a plus sign over the right edge of the
        // sheet.
        icon.push_back(Line({9, 9, 15, 9}, kWarm, 1.6f));
        icon.push_back(Line({12, 6, 12, 12}, kWarm, 1.6f));
        return icon;
    }
    case qv::cmd::kFileOpen:
        return {Polygon({1, 3, 6, 3, 7.5f, 5, 14, 5, 14, 14, 1, 14}, kYellow),
                Polygon({1, 14, 3.5f, 8, 15.5f, 8, 14, 14}, kPaper)};
    case qv::cmd::kFileSave:
        return {Polygon({2, 2, 12.5f, 2, 14, 3.5f, 14, 14, 2, 14}, kBlue), Box(4.5f, 2, 11.5f, 6.5f, kPaper),
                Box(4.5f, 9.5f, 11.5f, 14, kPale)};
    case qv::cmd::kFilePrint:
        return {Box(4, 1.5f, 12, 7, kPaper), Box(1.5f, 6.5f, 14.5f, 12, kGrey), Box(4, 10, 12, 15, kPaper),
                Line({5.5f, 12.5f, 10.5f, 12.5f}, kInk, 0.8f), Ellipse(12, 8, 13.5f, 9.5f, kWarm, kNone)};
    case kToolSelect:
        return {Polygon({3, 1, 3, 13.5f, 6, 10.5f, 8.3f, 15, 10.5f, 14, 8.3f, 9.7f, 12.5f, 9.5f}, kPaper, kInk,
                        1.1f)};
    case kToolRoomRect:
        return {Box(1.5f, 3, 14.5f, 13, kPale, kInk, 1.8f), Box(5.5f, 6, 10.5f, 10, kNone, kBlue, 0.8f)};
    case kToolRoomLines:
        return {Polygon({1.5f, 2, 9, 2, 9, 7, 14.5f, 7, 14.5f, 14, 1.5f, 14}, kPale, kInk, 1.8f),
                Box(0.5f, 1, 2.5f, 3, kWarm, kNone), Box(8, 1, 10, 3, kWarm, kNone), Box(13.5f, 6, 15.5f, 8, kWarm, kNone),
                Box(13.5f, 13, 15.5f, 15, kWarm, kNone), Box(0.5f, 13, 2.5f, 15, kWarm, kNone)};
    case kToolPillar:
        return {Box(4, 4, 12, 12, kPaper, kInk, 1.3f), Line({4, 4, 12, 12}), Line({12, 4, 4, 12}),
                Line({0.5f, 8, 4, 8}, kGrey, 2.5f), Line({12, 8, 15.5f, 8}, kGrey, 2.5f)};
    case kToolWall:
        return {Polygon({1, 4, 15, 4, 15, 8, 9, 8, 9, 15, 5, 15, 5, 8, 1, 8}, kGrey, kInk, 1.1f)};
    case kToolFitting:
        // The leaf goes up from the hinge (4, 13) to (4, 5), a length of 8. The arc has the same
        // centre and radius 8, so it starts at the other wall end (12, 13) and finishes at the tip
        // of the leaf. Move one of them and the others must follow.
        return {Line({0.5f, 13, 4, 13}, kInk, 2.2f), Line({12, 13, 15.5f, 13}, kInk, 2.2f),
                Line({4, 13, 4, 5}, kBlue, 1.4f), Arc(4, 13, 8, 0, 90, kBlue, 0.8f)};
    case kToolStairs:
        return {Polygon({1.5f, 14.5f, 1.5f, 11.5f, 4.5f, 11.5f, 4.5f, 8.5f, 7.5f, 8.5f, 7.5f, 5.5f, 10.5f, 5.5f, 10.5f,
                         2.5f, 14.5f, 2.5f, 14.5f, 14.5f},
                        kPale, kInk, 1.1f)};
    case kToolEquipment:
        return {Box(3, 1.5f, 13, 5.5f, kPaper, kInk, 1.1f), Ellipse(4, 5, 12, 15, kPaper, kInk, 1.1f),
                Ellipse(6, 7.5f, 10, 12.5f, kPale, kBlue, 0.8f)};
    case kToolParts:
        // Front, top and side of a cube; the three faces meet at (10, 6), so a change to that
        // corner has to be made in all of them.
        return {Polygon({2, 6, 10, 6, 10, 14, 2, 14}, kPale), Polygon({2, 6, 6, 2, 14, 2, 10, 6}, kPaper),
                Polygon({10, 6, 14, 2, 14, 10, 10, 14}, kBlue)};
    case kToolGeneral:
        return {Polygon({1.5f, 14.5f, 2.5f, 11, 11, 2.5f, 13.5f, 5, 5, 13.5f}, kYellow, kInk, 1.0f),
                Line({9.5f, 4, 12, 6.5f}), Polygon({1.5f, 14.5f, 2.5f, 11, 5, 13.5f}, kWarm, kInk, 0.8f)};
    case kToolDelete:
        return {Line({3, 3, 13, 13}, kRed, 2.6f), Line({13, 3, 3, 13}, kRed, 2.6f)};
    case kAreaTable:
        return {Box(1.5f, 2.5f, 14.5f, 13.5f, kPaper, kInk, 1.1f), Box(1.5f, 2.5f, 14.5f, 5.5f, kBlue, kInk, 1.1f),
                Line({1.5f, 8.5f, 14.5f, 8.5f}, kInk, 0.8f), Line({1.5f, 11, 14.5f, 11}, kInk, 0.8f),
                Line({7, 5.5f, 7, 13.5f}, kInk, 0.8f)};
    case kRedraw:
        // The arc may pass 360 degrees: 120 to 400 sweeps 280 and leaves a gap from 40 to 120 at
        // the top. It starts near (5.3, 3.7), which the arrowhead covers.
        return {Arc(8, 8.5f, 5.5f, 120, 400, kBlue, 1.8f), Polygon({1.5f, 2.5f, 6.5f, 3.5f, 3, 7.5f}, kBlue, kBlue, 0.8f)};
    case kReferenceView:
        return {Polygon({1, 8, 8, 1.5f, 15, 8}, kWarm), Box(3.5f, 8, 12.5f, 14.5f, kPaper),
                Box(6.5f, 10, 9.5f, 14.5f, kPale)};
    case kFitAll:
        return {Line({1.5f, 5, 1.5f, 1.5f, 5, 1.5f}, kInk, 1.4f), Line({11, 1.5f, 14.5f, 1.5f, 14.5f, 5}, kInk, 1.4f),
                Line({14.5f, 11, 14.5f, 14.5f, 11, 14.5f}, kInk, 1.4f), Line({5, 14.5f, 1.5f, 14.5f, 1.5f, 11}, kInk, 1.4f),
                Box(4.5f, 4.5f, 11.5f, 11.5f, kPale, kBlue, 1.0f)};
    case kZoomIn:
        return Magnifier({Line({4, 6.5f, 9, 6.5f}, kBlue, 1.5f), Line({6.5f, 4, 6.5f, 9}, kBlue, 1.5f)});
    case kZoomOut:
        return Magnifier({Line({4, 6.5f, 9, 6.5f}, kBlue, 1.5f)});
    case kZoomWindow:
        // The lens comes last, since its fill has to hide the corner of the frame at (12, 9) and
        // the start of the handle.
        return {Box(1, 1, 12, 9, kNone, kBlue, 0.9f), Line({10.5f, 10.5f, 15, 15}, kInk, 2.2f),
                Ellipse(6, 6, 12.5f, 12.5f, kPaper, kInk, 1.2f)};
    case kCadMode:
        return {Box(1.5f, 1.5f, 14.5f, 14.5f, kNone, kInk, 1.0f), Box(4, 4, 12, 12, kNone, kInk, 1.0f),
                Line({1.5f, 8, 4, 8}, kBlue, 1.0f), Line({12, 8, 14.5f, 8}, kBlue, 1.0f)};
    case kGridOnOff:
        return {Box(1.5f, 1.5f, 14.5f, 14.5f, kPaper, kGrey, 0.8f), Line({6, 1.5f, 6, 14.5f}, kGrey, 0.8f),
                Line({10, 1.5f, 10, 14.5f}, kGrey, 0.8f), Line({1.5f, 6, 14.5f, 6}, kGrey, 0.8f),
                Line({1.5f, 10, 14.5f, 10}, kGrey, 0.8f), Ellipse(5, 5, 7, 7, kBlue, kNone), Ellipse(9, 9, 11, 11, kBlue, kNone)};
    case kMsgBarButton:
        return {Line({2, 8, 12, 8}, kBlue, 1.8f), Polygon({9, 4, 14.5f, 8, 9, 12}, kBlue, kBlue, 0.8f)};
    case kPlanInfo: {
        VectorIcon icon = Sheet();
        // All values need the f suffix or a decimal point of the same type; a list mixing int and
        // float would not compile.
        for (float y : {6.0f, 8.5f, 11.0f})
            icon.push_back(Line({5, y, 11, y}, kBlue, 0.9f));
        return icon;
    }
    case kLayerDialog:
        // The lowest sheet is painted first, so each higher one overlaps the one below.
        return {Polygon({8, 8, 15, 11, 8, 14.5f, 1, 11}, kGrey, kInk, 0.9f),
                Polygon({8, 4.5f, 15, 7.5f, 8, 11, 1, 7.5f}, kPale, kInk, 0.9f),
                Polygon({8, 1, 15, 4, 8, 7.5f, 1, 4}, kBlue, kInk, 0.9f)};
    default:
        return {};
    }
}

}  // namespace res
