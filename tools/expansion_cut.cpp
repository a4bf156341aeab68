// The extend/cut/join tool: the rows cut between two positions and cut
// between two lines.
#include <cmath>
#include <initializer_list>

#include "model/geometry.h"
#include "model/quorvel2_doc.h"
#include "model/tool_settings.h"
#include "platform/message_box.h"
#include "tools/edit_prompts.h"
#include "tools/expansion_tool.h"
#include "view/guide_message.h"
#include "view/quorvel_view.h"

namespace {

// Entity filters for EditPickEntity: row 3 picks its two lines with the first, row 2 picks the
// element to cut with the second, and the clicks for row 2's cut positions use the third.
constexpr int kPickLines = -20;
constexpr int kPickStretchable = -22;
constexpr int kPickAny = 0;
// Two cut positions of a line count as equal within this, in x and in y.
constexpr double kSamePosition = 0.005;
// A crossing this close to a line's end does not cut it.
constexpr double kEndTolerance = 0.05;
// Half the length of the tick shown at a line's cut position, mm.
constexpr double kTickHalf = 1000.0;
// A point inside the circle is moved out to this beyond the radius first.
constexpr double kInsideOffset = 100.0;

// Degrees turned from one direction to another: counter-clockwise for a positive direction,
// clockwise otherwise. From 350 to 10 this gives 20 with direction 1 and 340 with direction -1.
double Sweep(double fromDeg, double toDeg, int direction)
{
    // fmod keeps the sign of its first argument, so a negative remainder needs a full turn added:
    // 10 - 350 = -340 becomes 20.
    double a = std::fmod((toDeg - fromDeg) * (direction > 0 ? 1.0 : -1.0), 360.0);
    return a < 0.0 ? a + 360.0 : a;
}

}  // namespace

// ---- geometry

EditPoint LineCutPosition(const EditSegment& line, const EditPoint& p)
{
    double a, b, c;
    EditPoint foot = p;
    // A line with no usable coefficients or no foot has no direction to project on, so its start
    // point stands for the cut position.
    if (!LineCoefficients(line, &a, &b, &c) || CalcFootOfPerpendicular(p.x, p.y, a, b, c, &foot.x, &foot.y) != 0)
        return line.s;
    if (OnSegment(foot, line))
        return foot;
    // A foot beyond the line is pulled back to the nearer end, the start on a tie, so a cut
    // position never leaves the line.
    return Distance(foot, line.s) <= Distance(foot, line.e) ? line.s : line.e;
}

// Returns what remains of the line outside the two cut positions, which may come in either order.
// On a line from 0 to 100, cuts at 70 and 30 leave 0-30 and 70-100. An empty result means that the
// whole line goes.
std::vector<EditSegment> CutLine(const EditSegment& line, const EditPoint& c1, const EditPoint& c2)
{
    const EditPoint& s = line.s;
    const EditPoint& e = line.e;
    auto same = [](const EditPoint& p, const EditPoint& q) { return SamePoint(p, q, kSamePosition); };
    std::vector<EditSegment> pieces;
    auto add = [&](const EditPoint& p, const EditPoint& q) {
        if (!same(p, q))
            pieces.push_back({p, q});
    };
    if ((same(c1, s) && same(c2, e)) || (same(c1, e) && same(c2, s)))
        return pieces;
    // A cut at an end leaves one piece, from the other cut to the opposite end. If both cuts lie
    // at the same end, that piece is the whole line, which CutClick recognises as no cut.
    if (same(c1, s))
        add(c2, e);
    else if (same(c1, e))
        add(c2, s);
    else if (same(c2, s))
        add(c1, e);
    else if (same(c2, e))
        add(c1, s);
    else {
        // Both cuts lie on the line, so their distance from the start gives their order. Two equal
        // cuts inside the line give two pieces that meet there.
        bool firstNearer = Distance(s, c1) <= Distance(s, c2);
        add(s, firstNearer ? c1 : c2);
        add(firstNearer ? c2 : c1, e);
    }
    return pieces;
}

// Projects the point on the full circle of the shape. The result may lie outside an arc's extent,
// so callers test it with OnArc.
EditPoint ArcCutPosition(const EditArc& shape, const EditPoint& p)
{
    double dx = p.x - shape.cx, dy = p.y - shape.cy;
    double d = std::hypot(dx, dy);
    // The centre has no ray and would divide by zero; the point at angle 0 is taken instead.
    if (d < 1e-9)
        return {shape.cx + shape.r, shape.cy};
    // A point inside moves out along its ray first; the crossing on the ray
    // is the point at the radius in the ray's direction.
    (void)kInsideOffset;
    // With centre (0, 0), radius 50 and p = (3, 4), d is 5 and the result is (30, 40).
    return {shape.cx + shape.r * dx / d, shape.cy + shape.r * dy / d};
}

// Works out which way the cursor has gone round from the cut start. An angle alone can't tell 350
// degrees forwards from 10 backwards, so the last quadrant is kept between calls: passing from
// quadrant 3 to 0 makes the direction 1, from 0 to 3 makes it -1, and the middle quadrants leave
// it as it was.
void TrackSweep(const EditArc& shape, const EditPoint& cutStart, const EditPoint& position, int* sweepDir,
                int* quadrant)
{
    const EditPoint c{shape.cx, shape.cy};
    double h = DirectionDeg(c, position) - DirectionDeg(c, cutStart);
    if (h < 0.0)
        h += 360.0;
    if (h <= 90.0) {
        if (*sweepDir == 0 || *quadrant == 3)
            *sweepDir = 1;
        *quadrant = 0;
    } else if (h <= 180.0) {
        *quadrant = 1;
    } else if (h <= 270.0) {
        *quadrant = 2;
    } else {
        // The order of these two tests matters on the first call, when direction and quadrant are
        // both 0: the second overrides the first, so a first position at 350 degrees from the cut
        // start sweeps clockwise.
        if (*sweepDir == 0)
            *sweepDir = 1;
        if (*quadrant == 0)
            *sweepDir = -1;
        *quadrant = 3;
    }
}

// Updates the sweep and returns the point where the previewed cut ends. On an open arc a position
// off the arc is replaced by one of the arc's end points; leftArc remembers this until the cursor
// is back on the arc.
EditPoint TrackCutSweep(const EditArc& shape, const EditPoint& cutStart, bool cutStartAtArcStart,
                        const EditPoint& position, int* sweepDir, int* quadrant, int* leftArc)
{
    TrackSweep(shape, cutStart, position, sweepDir, quadrant);
    if (shape.full)
        return position;
    const int d = shape.direction;
    if (!OnArc(position, shape)) {
        // With the cut starting at the arc's start, the sweep can run just one way, along the arc
        // to its end point.
        if (cutStartAtArcStart) {
            *sweepDir = d;
            return shape.EndPoint();
        }
        *leftArc = 1;
        return *sweepDir == d ? shape.EndPoint() : shape.StartPoint();
    }
    // The cursor may come back through the other end. On a counter-clockwise arc from 0 to 180 cut
    // at 90, leaving past 180 and returning at 20 lands outside the swept part 90-180, so the
    // direction turns to -1.
    if (*leftArc != 0) {
        *leftArc = 0;
        const EditArc swept = *sweepDir == d ? SubArc(shape, cutStart, shape.EndPoint(), d)
                                             : SubArc(shape, shape.StartPoint(), cutStart, d);
        if (!OnArc(position, swept))
            *sweepDir = -*sweepDir;
    }
    return position;
}

std::optional<EditArc> CutCircle(const EditArc& circle, const EditPoint& c1, const EditPoint& c2, int sweepDir)
{
    if (SamePoint(c1, c2, 0.5))
        return std::nullopt;
    // The part swept by the mouse goes; the rest turns the other way.
    int keep = sweepDir < 0 ? 1 : -1;
    // A sweep from 0 to 90 degrees with direction 1 keeps the 270 degrees that run clockwise from
    // 0 to 90. A direction still at 0 counts as 1, as in the preview.
    return SubArc(circle, c1, c2, keep);
}

// No value means that the arc stays as it is; an empty list means that nothing of it remains.
// CutClick depends on the difference, since it returns on the first and applies the second.
std::optional<std::vector<EditArc>> CutArc(const EditArc& arc, const EditPoint& c1, const EditPoint& c2,
                                           bool c1AtStart, bool c2AtStart, int sweepDir)
{
    const EditPoint s = arc.StartPoint();
    const EditPoint e = arc.EndPoint();
    const int d = arc.direction;
    std::vector<EditArc> pieces;
    auto add = [&](const EditPoint& p, const EditPoint& q) {
        if (!SamePoint(p, q, 0.5))
            pieces.push_back(SubArc(arc, p, q, d));
    };
    if (c1AtStart && c2AtStart)
        return std::nullopt;
    if (c1AtStart) {
        add(c2, e);
        return pieces;
    }
    // The flag says that the second position was off the arc, so c2 is not read here; the sweep
    // direction alone picks the side.
    if (c2AtStart) {
        // The cursor left the arc: the part swept from the cut start to the
        // end it passed goes.
        if (sweepDir == 0 || sweepDir == d)
            add(s, c1);
        else
            add(c1, e);
        return pieces;
    }
    if (SamePoint(c1, c2, 0.5))
        return std::nullopt;
    // Order is taken by length along the arc, because straight distance fails beyond a half turn:
    // on an arc from 0 to 300 degrees, the point at 270 is nearer to the start than the one at
    // 180. The part between the cuts goes whatever the sweep direction.
    bool firstNearer = LengthFromStart(arc, c1) <= LengthFromStart(arc, c2);
    add(s, firstNearer ? c1 : c2);
    add(firstNearer ? c2 : c1, e);
    return pieces;
}

// Takes out the part of the line between its crossings with the two boundaries. No value leaves
// the line alone; an empty list means that both crossings are at its ends and all of it goes.
std::optional<std::vector<EditSegment>> CutLineBetween(const EditSegment& line, const EditPoint& i1,
                                                       const EditPoint& i2)
{
    bool on1 = OnSegment(i1, line);
    bool on2 = OnSegment(i2, line);
    // A line with neither crossing on it is left whole, even if it lies entirely between the
    // boundaries.
    if (!on1 && !on2)
        return std::nullopt;
    std::vector<EditSegment> pieces;
    if (on1 && on2) {
        bool firstNearer = Distance(line.s, i1) <= Distance(line.s, i2);
        const EditPoint& nearer = firstNearer ? i1 : i2;
        const EditPoint& farther = firstNearer ? i2 : i1;
        if (!SamePoint(line.s, nearer, kEndTolerance))
            pieces.push_back({line.s, nearer});
        if (!SamePoint(farther, line.e, kEndTolerance))
            pieces.push_back({farther, line.e});
        // Two pieces with no gap between them mean that the line passes through the point where
        // the boundaries meet, so there is nothing to take out.
        if (pieces.size() == 2 && SamePoint(nearer, farther, kEndTolerance))
            return std::nullopt;
        return pieces;
    }
    const EditPoint& k = on1 ? i1 : i2;
    if (SamePoint(k, line.s, kEndTolerance) || SamePoint(k, line.e, kEndTolerance))
        return std::nullopt;
    if (OnSegment(line.s, {i1, i2}))
        pieces.push_back({k, line.e});
    else
        pieces.push_back({line.s, k});
    return pieces;
}

// ---- the tool: feedback

void CExpansionTool::DrawFigure(CQuorvelView* view, const Figure& f)
{
    // Drawing is by XOR, so the same call shows a figure and, made again with the same values,
    // removes it.
    if (f.kind == 1)
        XorModelLine(view, rubberColor, f.a.x, f.a.y, f.b.x, f.b.y);
    else if (f.kind == 2)
        XorModelArc(view, rubberColor, f.arc.cx, f.arc.cy, f.arc.r, f.arc.start, f.arc.end, f.arc.direction);
}

void CExpansionTool::ShowFigure(CQuorvelView* view, Figure& slot, const Figure& f)
{
    // The old figure must go before the slot is overwritten, because erasing it needs its old
    // coordinates.
    HideFigure(view, slot);
    slot = f;
    slot.shown = true;
    DrawFigure(view, slot);
}

void CExpansionTool::HideFigure(CQuorvelView* view, Figure& slot)
{
    if (slot.shown)
        DrawFigure(view, slot);
    slot.shown = false;
}

void CExpansionTool::RedrawFeedback(CQuorvelView* view)
{
    CDrawTool::RedrawFeedback(view);
    if (!view->HasWindow())
        return;
    // Draws the figures again without touching their shown flags. This suits a window whose
    // contents were just repainted; over figures still visible it would erase them.
    for (const Figure* f : {&tick_, &cutLine_, &radial_, &sweepArc_})
        if (f->shown)
            DrawFigure(view, *f);
    if (crossShown_)
        XorModelCross(view, rubberColor, cross_.x, cross_.y);
}

// The sweep direction, the cut start and toolFlags[2] are left alone, since CutClick still needs
// the first two after this call.
void CExpansionTool::ErasePreviews(CQuorvelView* view)
{
    HideFigure(view, tick_);
    HideFigure(view, cutLine_);
    HideFigure(view, sweepArc_);
    HideFigure(view, radial_);
    if (crossShown_)
        XorModelCross(view, rubberColor, cross_.x, cross_.y);
    crossShown_ = false;
    toolFlags[0] = 0;
    toolFlags[3] = 0;
}

// Returns the picked entity because the member is cleared here; callers must use the returned
// pointer from then on.
Entity* CExpansionTool::FinishCutStep(CQuorvelView* view, const char* startPrompt)
{
    Entity* e = element;
    element = nullptr;
    activeMode_ = -1;
    ToolStep = 0;
    SetGuideMessage(startPrompt);
    SetStateAndDraw(view, e, kStateNormal);
    return e;
}

// ---- row 2: cut between two positions

void CExpansionTool::PickCutElement(CQuorvelView* view, qv::Point point)
{
    toolFlags[0] = toolFlags[2] = toolFlags[3] = 0;
    float x, y;
    Entity* e = EditPickEntity(view, kPickStretchable, point, &x, &y);
    if (e == nullptr || view == nullptr || !IsEditableEntity(e, *view)) {
        qv::MessageBeep();
        return;
    }
    element = e;
    activeMode_ = kExpansionRowCut;
    ToolStep = 1;
    // geom holds the coefficients a, b, c for a line, but centre and radius for a circle or arc;
    // pointX[0] and pointY[0] hold the picked point or the centre accordingly.
    if (IsLineType(e->type)) {
        pointX[0] = x;
        pointY[0] = y;
        LineCoefficients(LineOf(*e), &geom[0], &geom[1], &geom[2]);
    } else {
        const EditArc a = ArcOf(*e);
        geom[0] = a.cx;
        geom[1] = a.cy;
        geom[2] = a.r;
        pointX[0] = static_cast<float>(a.cx);
        pointY[0] = static_cast<float>(a.cy);
    }
    sweepDir = 0;
    sweepQuadrant = 0;
    SetStateAndDraw(view, e, kStateCutting);
    SetGuideMessage(kCutFromPrompt);
}

void CExpansionTool::PreviewCut(CQuorvelView* view, qv::Point point)
{
    float x, y;
    view->ScreenToWorld(&x, &y, point.x, point.y);
    rubberEnd = point;
    const EditPoint cursor{x, y};
    if (IsLineType(element->type)) {
        const EditSegment line = LineOf(*element);
        const EditPoint f = LineCutPosition(line, cursor);
        double len = Distance(line.s, line.e);
        double ux = (line.e.x - line.s.x) / len, uy = (line.e.y - line.s.y) / len;
        Figure tick;
        tick.kind = 1;
        // The tick is the line's unit vector turned by 90 degrees, to both sides of the cut
        // position. On a line along x cut at (500, 0) it runs from (500, 1000) to (500, -1000).
        tick.a = {f.x - uy * kTickHalf, f.y + ux * kTickHalf};
        tick.b = {f.x + uy * kTickHalf, f.y - ux * kTickHalf};
        ShowFigure(view, tick_, tick);
        if (ToolStep == 2) {
            Figure run;
            run.kind = 1;
            run.a = cutStart_;
            run.b = f;
            ShowFigure(view, cutLine_, run);
        }
        toolFlags[3] = 1;
        return;
    }
    const EditArc shape = ArcOf(*element);
    const EditPoint p = ArcCutPosition(shape, cursor);
    double d = std::hypot(cursor.x - shape.cx, cursor.y - shape.cy);
    Figure radial;
    radial.kind = 1;
    radial.a = {shape.cx, shape.cy};
    // Inside the circle the radial line is drawn out to the circumference, so that it still
    // reaches the cut position.
    radial.b = d < shape.r ? p : cursor;
    ShowFigure(view, radial_, radial);
    if (ToolStep == 2) {
        const EditPoint end =
            TrackCutSweep(shape, cutStart_, cutStartAtArcStart_, p, &sweepDir, &sweepQuadrant, &toolFlags[2]);
        int dir = sweepDir == 0 ? 1 : sweepDir;
        const EditPoint c{shape.cx, shape.cy};
        double sweep = Sweep(DirectionDeg(c, cutStart_), DirectionDeg(c, end), dir);
        // Sweeps below 2 degrees or from 359 up are not drawn; a sweep of 1.9 counts as 1. The
        // previous arc is hidden before the test, so none stays behind in that case.
        int whole = static_cast<int>(sweep);
        HideFigure(view, sweepArc_);
        if (whole != 0 && whole != 1 && whole != 359 && whole != 360) {
            Figure arc;
            arc.kind = 2;
            arc.arc = SubArc(shape, cutStart_, end, dir);
            ShowFigure(view, sweepArc_, arc);
        }
    }
    toolFlags[0] = 1;
}

void CExpansionTool::CutClick(CQuorvelView* view, qv::Point point)
{
    float x, y;
    // Over an entity the pick supplies the coordinates; elsewhere the plain cursor position is
    // used.
    if (EditPickEntity(view, kPickAny, point, &x, &y) == nullptr)
        view->ScreenToWorld(&x, &y, point.x, point.y);
    const EditPoint click{x, y};
    const bool isLine = IsLineType(element->type);
    const EditSegment line = isLine ? LineOf(*element) : EditSegment{};
    const EditArc shape = isLine ? EditArc{} : ArcOf(*element);

    if (ToolStep == 1) {
        EditPoint start;
        cutStartAtArcStart_ = false;
        if (isLine) {
            start = LineCutPosition(line, click);
        } else {
            start = ArcCutPosition(shape, click);
            // A first position off an open arc becomes the arc's start point, and the flag tells
            // TrackCutSweep and CutArc to cut from there.
            if (!shape.full && !OnArc(start, shape)) {
                start = shape.StartPoint();
                cutStartAtArcStart_ = true;
                toolFlags[3] = 1;
            }
        }
        ErasePreviews(view);
        cutStart_ = start;
        pointX[1] = static_cast<float>(start.x);
        pointY[1] = static_cast<float>(start.y);
        view->WorldToScreen(pointX[1], pointY[1], &rubberStart.x, &rubberStart.y);
        cross_ = start;
        crossShown_ = true;
        XorModelCross(view, rubberColor, cross_.x, cross_.y);
        // Tracking starts afresh, because quadrants are measured from the cut start just set.
        sweepQuadrant = 0;
        sweepDir = 0;
        toolFlags[2] = 0;
        ToolStep = 2;
        SetGuideMessage(kCutToPrompt);
        return;
    }

    // The second position: the cut itself.
    EditPoint end;
    bool endAtArcStart = false;
    if (isLine) {
        end = LineCutPosition(line, click);
    } else {
        end = ArcCutPosition(shape, click);
        // The tracking runs once more with the click's own position; one off
        // the arc then stands for the arc's start point.
        TrackCutSweep(shape, cutStart_, cutStartAtArcStart_, end, &sweepDir, &sweepQuadrant, &toolFlags[2]);
        endAtArcStart = !shape.full && !OnArc(end, shape);
    }
    pointX[2] = static_cast<float>(end.x);
    pointY[2] = static_cast<float>(end.y);
    ErasePreviews(view);
    // The tool is back at its first step before the pieces are worked out, so the early returns
    // below leave it ready for the next pick.
    Entity* e = FinishCutStep(view, kCutStartPrompt);

    std::vector<NewEntity> news;
    // Pieces of a line keep its subtype and colour, while pieces of circles and arcs take the
    // current colour.
    if (isLine) {
        for (const EditSegment& s : CutLine(line, cutStart_, end))
            news.push_back(MakeLine(s.s, s.e, e->subtype, e->word3, e->colour, e->floor, e->layer));
    } else if (shape.full) {
        std::optional<EditArc> a = CutCircle(shape, cutStart_, end, sweepDir);
        if (!a)
            return;
        news.push_back(MakeArc(a->cx, a->cy, a->r, a->start, a->end, a->direction, e->word3,
                               ToolSettings::currentColor, e->floor, e->layer));
    } else {
        std::optional<std::vector<EditArc>> pieces =
            CutArc(shape, cutStart_, end, cutStartAtArcStart_, endAtArcStart, sweepDir);
        if (!pieces)
            return;
        for (const EditArc& a : *pieces)
            news.push_back(MakeArc(a.cx, a.cy, a.r, a.start, a.end, a.direction, e->word3,
                                   ToolSettings::currentColor, e->floor, e->layer));
    }
    // A single piece equal to the line arises when both cuts fall on the same end. An empty list
    // does not match and goes on to Apply, as the whole line was cut.
    if (isLine && news.size() == 1 && Distance({news[0].values[0], news[0].values[1]}, line.s) < kSamePosition &&
        Distance({news[0].values[2], news[0].values[3]}, line.e) < kSamePosition)
        return;  // nothing was cut
    Apply(view, {e}, news);
}

// ---- row 3: cut between two lines

void CExpansionTool::OnCutBetweenClick(CQuorvelView* view, qv::Point point)
{
    // A leftover element would make the first pick of that same line look like a repeated one and
    // be ignored below.
    if (ToolStep == 0)
        element = nullptr;
    float x, y;
    Entity* e = EditPickEntity(view, kPickLines, point, &x, &y);
    if (e == nullptr) {
        qv::MessageBeep();
        return;
    }
    if (e == element)
        return;
    if (ToolStep == 0) {
        element = e;
        activeMode_ = kExpansionRowCutBetweenLines;
        SetStateAndDraw(view, e, kStatePicked);
        ToolStep = 1;
        SetGuideMessage(kCutBetweenNextPrompt);
        return;
    }
    Entity* first = FinishCutStep(view, kCutBetweenStartPrompt);

    CQuorvel2Doc* doc = EditDocument(view);
    if (doc == nullptr)
        return;
    // The boundaries are used through their coefficients, as endless lines, so they also cut lines
    // that pass beyond their ends.
    const EditSegment b1 = LineOf(*first);
    const EditSegment b2 = LineOf(*e);
    double a1, bb1, c1, a2, bb2, c2;
    if (!LineCoefficients(b1, &a1, &bb1, &c1) || !LineCoefficients(b2, &a2, &bb2, &c2))
        return;
    std::vector<Entity*> olds;
    std::vector<NewEntity> news;
    for (Entity* line = doc->m_entities.head; line != nullptr; line = line->next) {
        // The two boundary lines are never cut themselves.
        if (line == first || line == e || !IsLineType(line->type) || !IsEditableEntity(line, *view))
            continue;
        const EditSegment seg = LineOf(*line);
        double a, b, c;
        if (!LineCoefficients(seg, &a, &b, &c))
            continue;
        EditPoint i1, i2;
        // A line has to cross both boundaries; one without a crossing, such as a parallel line, is
        // skipped.
        if (IntersectLines(a, b, c, a1, bb1, c1, &i1.x, &i1.y) != 0 ||
            IntersectLines(a, b, c, a2, bb2, c2, &i2.x, &i2.y) != 0)
            continue;
        std::optional<std::vector<EditSegment>> pieces = CutLineBetween(seg, i1, i2);
        if (!pieces)
            continue;
        // The walk just collects; Apply runs once after it, so the entity list is not changed
        // while it is being followed.
        olds.push_back(line);
        for (const EditSegment& s : *pieces)
            news.push_back(MakeLine(s.s, s.e, 0, line->word3, ToolSettings::currentColor, line->floor, line->layer));
    }
    if (!olds.empty())
        Apply(view, olds, news);
}
