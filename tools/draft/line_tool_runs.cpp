// The runs of the line tool: polylines (row 5), horizontal-vertical
// polylines (row 6) and lines with width (row 7, either kind of run with
// offset lines on its left and right).
#include <cmath>
#include <cstdlib>
#include <vector>

#include "model/geometry.h"
#include "model/quorvel2_doc.h"
#include "model/tool_settings.h"
#include "tools/draft/draft_prompts.h"
#include "tools/draft/line_tool.h"
#include "view/guide_message.h"
#include "view/quorvel_view.h"

namespace {

// Offsets below this make no line on their side.
constexpr double kLeastOffset = 0.05;

const std::vector<std::int16_t> kLineTags = {kTagX, kTagY, kTagX2, kTagY2};

std::vector<float> LineValues(const EditPoint& s, const EditPoint& e)
{
    return {static_cast<float>(s.x), static_cast<float>(s.y), static_cast<float>(e.x), static_cast<float>(e.y)};
}

}  // namespace

void CLineTool::ClickPolyline(CQuorvelView* view, qv::Point point, bool withWidth)
{
    if (ToolStep > 1 || ToolStep < 0)
        ToolStep = 0;
    if (ToolStep == 0)
        previousOffset[0] = previousOffset[1] = nullptr;
    const DraftPoint p = TakeClickPoint(view, point);
    if (ToolStep == 0) {
        BeginFigure(view, p, cross_, kPromptRunEnd);
        return;
    }
    pointX[ToolStep] = p.x;
    pointY[ToolStep] = p.y;
    rubber_.Hide(view);
    // A click on the last vertex adds nothing; the run stays open with its
    // cross.
    if (p.pixel == rubberStart)
        return;
    cross_.Hide(view);
    MakeRunSegment(view, EditPoint{pointX[1], pointY[1]}, withWidth);
    pointX[0] = pointX[1];
    pointY[0] = pointY[1];
    rubberStart = rubberEnd = p.pixel;
    cross_.ShowCross(view, rubberColor, rubberStart);
}

void CLineTool::ClickOrthogonal(CQuorvelView* view, qv::Point point, bool withWidth)
{
    if (ToolStep > 1 || ToolStep < 0)
        ToolStep = 0;
    if (ToolStep == 0) {
        axisLock_ = 0;
        horizontalAxis_ = false;
        previousOffset[0] = previousOffset[1] = nullptr;
    }
    const DraftPoint p = TakeClickPoint(view, point);
    if (ToolStep == 0) {
        BeginFigure(view, p, cross_, kPromptRunEnd);
        return;
    }
    pointX[ToolStep] = p.x;
    pointY[ToolStep] = p.y;
    rubber_.Hide(view);
    // The click projected onto the axis of the segment; one that lands on
    // the last vertex adds nothing.
    const EditPoint end = horizontalAxis_ ? EditPoint{pointX[1], pointY[0]} : EditPoint{pointX[0], pointY[1]};
    const qv::Point endPixel = ToPixel(view, end.x, end.y);
    if (p.pixel == rubberStart || endPixel == rubberStart)
        return;
    cross_.Hide(view);
    axisLock_ = horizontalAxis_ ? 2 : 1;
    MakeRunSegment(view, end, withWidth);
    pointX[0] = static_cast<float>(end.x);
    pointY[0] = static_cast<float>(end.y);
    rubberStart = rubberEnd = endPixel;
    cross_.ShowCross(view, rubberColor, rubberStart);
}

void CLineTool::DrawOrthogonalRubber(CQuorvelView* view, qv::Point cursor)
{
    qv::Point end = cursor;
    if (axisLock_ == 1) {
        horizontalAxis_ = true;
    } else if (axisLock_ == 2) {
        horizontalAxis_ = false;
    } else {
        horizontalAxis_ = !(std::abs(cursor.x - rubberStart.x) < std::abs(cursor.y - rubberStart.y));
    }
    if (horizontalAxis_)
        end.y = rubberStart.y;
    else
        end.x = rubberStart.x;
    rubberEnd = cursor;
    rubber_.ShowLine(view, rubberColor, rubberStart, end);
}

void CLineTool::MakeRunSegment(CQuorvelView* view, const EditPoint& end, bool withWidth)
{
    const EditPoint s{pointX[0], pointY[0]};
    if (!withWidth) {
        CreateLine(view, kEntityLine, s.x, s.y, end.x, end.y);
        return;
    }
    CQuorvel2Doc* doc = Document(view);
    if (doc == nullptr)
        return;
    // A refused segment leaves no offset line to join the next one to.
    if (doc->RefuseIfProtected()) {
        previousOffset[0] = previousOffset[1] = nullptr;
        return;
    }
    double a, b, c;
    if (CalcLineCoefficients(s.x, s.y, end.x, end.y, &a, &b, &c) != 0)
        return;
    const double n = std::sqrt(a * a + b * b);

    // The new lines of the segment, and the previous offset lines that are
    // replaced by their joined copies.
    std::vector<NewEntity> news;
    std::vector<Entity*> olds;
    int newOffset[2] = {-1, -1};
    if (ToolSettings::widthLineCentre != 0)
        news.push_back(MakeDraftEntity(view, kEntityLine, 0, kLineTags, LineValues(s, end)));
    for (int side = 0; side < 2; ++side) {
        const double width = side == 0 ? ToolSettings::widthLineLeft : ToolSettings::widthLineRight;
        Entity* previous = previousOffset[side];
        if (!InDrawing(view, previous))
            previous = nullptr;
        if (width < kLeastOffset)
            continue;
        // Left of the direction travelled for the left side.
        const double oc = side == 0 ? c + n * width : c - n * width;
        EditPoint start, stop;
        CalcFootOfPerpendicular(s.x, s.y, a, b, oc, &start.x, &start.y);
        CalcFootOfPerpendicular(end.x, end.y, a, b, oc, &stop.x, &stop.y);
        if (previous != nullptr && previous->values.size() >= 4) {
            const EditPoint p0{previous->values[0], previous->values[1]};
            const EditPoint p1{previous->values[2], previous->values[3]};
            double pa, pb, pc;
            EditPoint corner = start;
            if (CalcLineCoefficients(p0.x, p0.y, p1.x, p1.y, &pa, &pb, &pc) == 0) {
                EditPoint crossing;
                if (IntersectLines(a, b, oc, pa, pb, pc, &crossing.x, &crossing.y) == 0)
                    corner = crossing;
            }
            start = corner;
            // The end of the previous line nearer the corner moves to it.
            const bool moveFirst = Distance(p0, corner) < Distance(p1, corner);
            const EditPoint js = moveFirst ? corner : p0;
            const EditPoint je = moveFirst ? p1 : corner;
            NewEntity joined = MakeDraftEntity(view, kEntityLine, previous->subtype, kLineTags, LineValues(js, je));
            joined.attr.word3 = previous->word3;
            joined.attr.floor = previous->floor;
            joined.attr.layer = previous->layer;
            joined.colour = previous->colour;
            news.push_back(joined);
            olds.push_back(previous);
        }
        newOffset[side] = static_cast<int>(news.size());
        news.push_back(MakeDraftEntity(view, kEntityLine, 0, kLineTags, LineValues(start, stop)));
        pointX[2 + 2 * side] = static_cast<float>(start.x);
        pointY[2 + 2 * side] = static_cast<float>(start.y);
        pointX[3 + 2 * side] = static_cast<float>(stop.x);
        pointY[3 + 2 * side] = static_cast<float>(stop.y);
    }
    previousOffset[0] = previousOffset[1] = nullptr;
    if (news.empty())
        return;
    // One Undo takes the segment out and gives the previous offset lines
    // their unjoined ends back.
    Entity* first =
        olds.empty() ? CreateDraftGroup(view, news) : ReplaceEntities(*doc, view, olds, news, TypedField());
    Entity* e = first;
    for (int i = 0; e != nullptr && i < static_cast<int>(news.size()); ++i, e = e->next) {
        if (i == newOffset[0])
            previousOffset[0] = e;
        if (i == newOffset[1])
            previousOffset[1] = e;
    }
}
