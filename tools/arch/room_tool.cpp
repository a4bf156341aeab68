/*
 * Turns clicks into a room entity, from two opposite corners or from an outline clicked corner by
 * corner. Button releases drive it: ToolStep counts the corners held in pointX and pointY, and
 * both modes end in AddRoom with a closed, clockwise outline, its area and its label. Mouse moves
 * change no corner and only draw inverted feedback. Whatever is on screen has to be erased while
 * the corners it was drawn from still stand, which fixes the order of many steps here.
 */
#include "tools/arch/room_tool.h"

#include <cmath>
#include <cstdio>
#include <span>
#include <utility>

#include "model/entity.h"
#include "model/entity_list.h"
#include "model/entity_replacement.h"
#include "model/geometry.h"
#include "model/label_geometry.h"
#include "model/quorvel2_doc.h"
#include "model/room_info.h"
#include "model/room_label.h"
#include "model/settings_globals.h"
#include "model/text_utils.h"
#include "model/tool_settings.h"
#include "platform/cp932_literal.h"
#include "tools/arch/plan_input.h"
#include "tools/tool_feedback.h"
#include "view/guide_message.h"
#include "view/quorvel_view.h"
#include "view/view_prompts.h"

namespace {

constexpr auto& kRoomEndPrompt = "部屋の終了位置をクリックしてください。"_cp932;
constexpr auto& kSecondCornerPrompt = "次の構成位置をクリック／キャンセル:右クリック"_cp932;
constexpr auto& kNextCornerPrompt = "次の構成位置か開始位置をクリック／キャンセル:右クリック"_cp932;
constexpr auto& kJoMark = "帖"_cp932;

// The smallest room area kept, mm².
constexpr double kMinRoomArea = 0.005;
// A measurement shorter than this is not shown, mm.
constexpr float kMinMeasuredLength = 0.05f;
// The label: placed for characters of this height, drawn at twice it.
constexpr float kLabelPlacementHeight = 170.0f;
constexpr float kLabelHeight = 340.0f;
// Pixels a measurement text moves left per character.
constexpr int kCharShift = 8;

// Registered at start-up like every tool object.
[[maybe_unused]] CRoomTool& g_roomTool = CRoomTool::Instance();

// Null while no type is chosen (a negative index); both callers then beep and drop the finished
// outline.
const RoomInfo* ChosenRoomType()
{
    if (ToolSettings::roomTypeIndex < 0)
        return nullptr;
    return TheRoomInfoList.At(static_cast<std::size_t>(ToolSettings::roomTypeIndex));
}

// Rounded to one decimal before the zeros are trimmed: 1234.56 gives 1234.6.
std::string LengthText(double length)
{
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "%0.1f", length);
    std::string text = buffer;
    TrimTrailingZeros(&text);
    return text;
}

// A measurement text at a model point, moved left by 8 pixels per
// character (the point not counted) and by `dx`, `dy` more.
void DrawMeasurement(CQuorvelView* view, const std::string& text, float x, float y, int dx, int dy)
{
    qv::Point p;
    view->WorldToScreen(x, y, &p.x, &p.y);
    // The size is in bytes, so the two-byte 帖 counts twice: 12.5帖 has 6 bytes, less the point 5,
    // and moves 40 pixels left.
    const int k = static_cast<int>(text.size()) - HasDecimalPoint(text);
    p.x -= kCharShift * k + dx;
    p.y -= dy;
    view->ToDevicePoint(&p);
    DrawXorTextLabel(view, text, p.x, p.y);
}

}  // namespace

CRoomTool::CRoomTool() : CDrawTool(kToolKindRoom) {}

CRoomTool& CRoomTool::Instance()
{
    static CRoomTool tool;
    return tool;
}

void CRoomTool::EndTool(CQuorvelView* view)
{
    EraseLiveMeasurements(view);
    CDrawTool::EndTool(view);
}

// The press takes no corner; that waits for the release in OnLButtonUp.
void CRoomTool::OnLButtonDown(CQuorvelView* view, unsigned flags, qv::Point point)
{
    SaveRop2OnLButtonDown(view, flags, point);
}

void CRoomTool::OnLButtonUp(CQuorvelView* view, unsigned, qv::Point point)
{
    // Comes before the click is handled, because the click may set a corner or move ToolStep on,
    // and the inverted text only goes if it is drawn again from the same corners.
    EraseLiveMeasurements(view);
    switch (ToolSettings::roomMode) {
    case kRoomModeRect: ClickRectangle(view, point); break;
    case kRoomModeLines:
        ClickByLines(view, point);
        // A refused click leaves the rubber line drawn: it goes too, and the
        // next move draws it again.
        EraseRubberLine(this, view);
        break;
    default: break;
    }
    labelShown = 0;
    ToolStepState::rubberShown = 0;
}

void CRoomTool::EraseLiveMeasurements(CQuorvelView* view)
{
    // With nothing on screen the inverted drawing would put the text there instead of taking it
    // off, so a repeated call must do nothing.
    if (!labelShown)
        return;
    if (ToolSettings::roomMode == kRoomModeRect)
        DrawAreaPreview(view, labelPoint);
    else
        DrawSegmentLengthLabel(this, view, labelPoint.x, labelPoint.y);
    labelShown = 0;
}

void CRoomTool::StartRoom(const PlanClick& p, const char* prompt)
{
    pointX[0] = p.x;
    pointY[0] = p.y;
    StartRubber(p.view, ToolModelPoint{p.x, p.y});
    ToolStep = 1;
    SetGuideMessage(prompt);
}

// ---- rectangles

void CRoomTool::ClickRectangle(CQuorvelView* view, qv::Point point)
{
    const PlanClick p = PlanClickPoint(view, point);
    if (ToolStep == 0) {
        StartRoom(p, kRoomEndPrompt);
        return;
    }
    // The step is cleared ahead of the checks below, so a refused or too small rectangle also ends
    // the run and the next click starts a new one. Point 0 keeps the first corner for the
    // calculation.
    ToolStep = 0;
    SetGuideMessage(kRoomRectPrompt);
    EraseRubberRect(this, view);
    EraseToolSnapMarker(this, view);
    // The first corner's pixel where it shows now, whatever zoom came
    // between the clicks.
    if (p.view == EnteredPointView(this, view, 0))
        return;
    const RoomInfo* info = ChosenRoomType();
    if (!info) {
        BeepRefusal();
        return;
    }
    const float xmin = std::fmin(pointX[0], p.x), xmax = std::fmax(pointX[0], p.x);
    const float ymin = std::fmin(pointY[0], p.y), ymax = std::fmax(pointY[0], p.y);
    // The closed form CalcArea and MakeClockwise expect, the first point repeated at the end.
    // Sorting makes the order independent of the corners clicked: (3000, 0) and (0, 2000) give (0,
    // 0), (0, 2000), (3000, 2000), (3000, 0), (0, 0), which is already clockwise.
    float xs[5] = {xmin, xmin, xmax, xmax, xmin};
    float ys[5] = {ymin, ymax, ymax, ymin, ymin};
    float cx, cy;
    const double area = CalcArea(5, xs, ys, &cx, &cy);
    // A rectangle without width or height ends here, with no beep.
    if (area < kMinRoomArea)
        return;
    const std::string label = RoomLabelText(*info, area);
    const float rect[4] = {xmin, ymin, xmax, ymax};
    float lx, ly;
    CenterTextInRect(rect, kLabelPlacementHeight, label, &lx, &ly);
    MakeClockwise(5, xs, ys);
    AddRoom(view, kEntityRoomRect, 5, xs, ys, *info, area, label, lx, ly);
}

// ---- outlines by lines

void CRoomTool::ClickByLines(CQuorvelView* view, qv::Point point)
{
    const PlanClick p = PlanClickPoint(view, point);
    if (ToolStep == 0) {
        StartRoom(p, kSecondCornerPrompt);
        return;
    }
    // The closing click needs a slot as well, so an outline has at most kToolPointCount - 1
    // points, the repeated first one included. That keeps it within the arrays of CloseOutline and
    // AddRoom.
    if (ToolStep >= kToolPointCount - 1) {
        ShowCornerOverflow();
        return;
    }
    // A corner already held (other than the first), a first corner that
    // would close nothing, or an edge across the outline is refused.
    if (ToolStep == 1 && SameWholeMillimetres(p.x, p.y, pointX[0], pointY[0])) {
        BeepRefusal();
        return;
    }
    for (int i = 1; i < ToolStep; ++i)
        if (SameWholeMillimetres(p.x, p.y, pointX[i], pointY[i])) {
            BeepRefusal();
            return;
        }
    // With fewer than three corners the only edge held ends at the last corner, where the new edge
    // starts, so there is none to cross.
    if (ToolStep >= 3 && CrossesEarlierEdge(p.x, p.y)) {
        BeepRefusal();
        return;
    }
    pointX[ToolStep] = p.x;
    pointY[ToolStep] = p.y;
    EraseRubberLine(this, view);
    // Both ends are worked out afresh from the held corners, so the new one must already be stored
    // at index ToolStep.
    DrawFixedSegment(this, view, EnteredPointView(this, view, ToolStep - 1), EnteredPointView(this, view, ToolStep));
    // Counted before the closing test, because CloseOutline takes ToolStep as its number of
    // points: a triangle closes with 4, the first corner held twice.
    ++ToolStep;
    if (SameWholeMillimetres(p.x, p.y, pointX[0], pointY[0])) {
        CloseOutline(view);
        return;
    }
    StartRubber(p.view, ToolModelPoint{p.x, p.y});
    SetGuideMessage(kNextCornerPrompt);
}

void CRoomTool::CloseOutline(CQuorvelView* view)
{
    SetGuideMessage(kRoomLinesPrompt);
    EraseToolSnapMarker(this, view);
    // The edges drawn while the outline grew go before the room is drawn.
    DrawPointsPolyline(view, this);
    // The count is saved and the step cleared only after the polyline has been drawn from the held
    // corners. From here on each way out leaves the tool ready for a new first corner, whether a
    // room is added or not.
    const int n = ToolStep;
    ToolStep = 0;
    const RoomInfo* info = ChosenRoomType();
    if (!info) {
        BeepRefusal();
        return;
    }
    // MakeClockwise reverses in place, so it works on copies and the tool's own corners keep the
    // order of the clicks.
    float xs[kToolPointCount], ys[kToolPointCount];
    for (int i = 0; i < n; ++i) {
        xs[i] = pointX[i];
        ys[i] = pointY[i];
    }
    MakeClockwise(n, xs, ys);
    float cx, cy;
    const double area = CalcArea(n, xs, ys, &cx, &cy);
    // Going back to the first corner after only two gives three points and no area; such an
    // outline is accepted as closed but dropped here.
    if (area < kMinRoomArea)
        return;
    const std::string label = RoomLabelText(*info, area);
    float lx, ly;
    CalcLabelPosition(n, xs, ys, kLabelPlacementHeight, label, &lx, &ly);
    AddRoom(view, kEntityRoomLines, n, xs, ys, *info, area, label, lx, ly);
}

bool CRoomTool::CrossesEarlierEdge(float x, float y) const
{
    const int last = ToolStep - 1;
    if (last < 0)
        return false;
    double a2, b2, c2;
    // A nonzero result means no usable line; the new edge then counts as crossing nothing.
    if (CalcLineCoefficients(pointX[last], pointY[last], x, y, &a2, &b2, &c2) != 0)
        return false;
    const bool closing = SameWholeMillimetres(x, y, pointX[0], pointY[0]);
    // The edge before the new one is left out because they share the last corner: with 4 corners
    // held, edges 0-1 and 1-2 are tested and 2-3 is not. A closing edge also meets edge 0-1 at the
    // first corner, so that one is skipped too. Closing a triangle therefore tests nothing.
    for (int i = closing ? 1 : 0; i <= ToolStep - 3; ++i) {
        double a1, b1, c1, ix, iy;
        if (CalcLineCoefficients(pointX[i], pointY[i], pointX[i + 1], pointY[i + 1], &a1, &b1, &c1) != 0)
            continue;
        if (IntersectLines(a1, b1, c1, a2, b2, c2, &ix, &iy) != 0)
            continue;
        // The intersection is that of the endless lines, so it counts only if it lies on both
        // edges; 0 means on the segment.
        if (TestPointOnSegment(ix, iy, pointX[i], pointY[i], pointX[i + 1], pointY[i + 1]) == 0 &&
            TestPointOnSegment(ix, iy, pointX[last], pointY[last], x, y) == 0)
            return true;
    }
    return false;
}

void CRoomTool::MakeClockwise(int n, float* xs, float* ys)
{
    // Twice the signed area, positive for counter-clockwise with y up. For (0, 0), (1000, 0),
    // (1000, 1000), (0, 0) the sum is 1000000, so the points are reversed. Products are taken in
    // double to keep small differences between large coordinates.
    double twiceArea = 0.0;
    for (int i = 0; i + 1 < n; ++i)
        twiceArea += static_cast<double>(xs[i]) * ys[i + 1] - static_cast<double>(xs[i + 1]) * ys[i];
    if (twiceArea <= 0.0)
        return;
    // Swapping from both ends keeps the outline closed, as the first and last points are the same
    // corner.
    for (int i = 0, j = n - 1; i < j; ++i, --j) {
        std::swap(xs[i], xs[j]);
        std::swap(ys[i], ys[j]);
    }
}

double CRoomTool::CalcArea(int n, const float* xs, const float* ys, float* cx, float* cy)
{
    // A negative count would turn into a huge span length, so it becomes 0.
    const std::size_t count = n > 0 ? static_cast<std::size_t>(n) : 0;
    double area = 0.0;
    ::CalcPolygonCentroid(n, std::span<const float>(xs, count), std::span<const float>(ys, count), cx, cy, &area);
    return area;
}

// ---- adding the room

void CRoomTool::AddRoom(CQuorvelView* view, int type, int n, const float* xs, const float* ys, const RoomInfo& info,
                        double area, const std::string& label, float labelX, float labelY)
{
    CQuorvel2Doc* doc = BeginPlanAdd(view);
    if (!doc)
        return;
    const EntityAttr attr = PlanAttr(view, type, info.index, RoomOptionsWord(info), info.roomClass, 2 * n);
    // Two values per corner, x then y, matching the 2 * n given to PlanAttr: a rectangle stores
    // 10.
    std::int16_t tags[2 * kToolPointCount];
    float values[2 * kToolPointCount];
    for (int i = 0; i < n; ++i) {
        tags[2 * i] = kTagX;
        tags[2 * i + 1] = kTagY;
        values[2 * i] = xs[i];
        values[2 * i + 1] = ys[i];
    }
    // The area changes from mm² to m² here, so 3000 by 2000 gives 6. The label goes one drawn
    // height below the position the callers worked out.
    Entity* room = doc->AddRoomEntity(attr, label.c_str(), ToolSettings::wallColor, RoomColour(doc->m_settings, info),
                                      ToolSettings::wallThickness, ToolSettings::objectHeight,
                                      static_cast<float>(area / 1000000.0), labelX, labelY - kLabelHeight,
                                      kLabelHeight, tags, values);
    if (!room)
        return;
    if (CadMode)
        view->PaintWindow();
    else
        view->QueueRepaint(room);
    // The table shown is replaced within the room's edit: Edit/Undo takes
    // the room back and brings the old table back with it.
    if (AreaTableShown) {
        // If no table is found or its replacement fails, the room stays added and nothing more is
        // painted.
        if (Entity* table = FindAreaTable(&doc->m_entities); table && ReplaceAreaTable(*doc, table)) {
            FinishReplacement(*doc, room);
            view->PaintWindow();
        }
    }
}

// ---- mouse moves and the right button

void CRoomTool::DrawAreaPreview(CQuorvelView* view, ToolModelPoint node)
{
    const float x0 = pointX[0], y0 = pointY[0];
    const float width = std::fabs(node.x - x0), height = std::fabs(node.y - y0);
    const float midX = (x0 + node.x) * 0.5f, midY = (y0 + node.y) * 0.5f;
    DrawMeasurement(view, JoText(static_cast<double>(width) * height) + kJoMark, midX, midY, 0, 0);
    // The width stands 15 pixels above the upper edge, the height left of the left edge. Which
    // texts appear depends only on the first corner and the node, so the erasing call repeats
    // exactly the same ones.
    if (width > kMinMeasuredLength)
        DrawMeasurement(view, LengthText(width), midX, std::fmax(y0, node.y), 0, 15);
    if (height > kMinMeasuredLength)
        DrawMeasurement(view, LengthText(height), std::fmin(x0, node.x), midY, kCharShift, 0);
}

void CRoomTool::OnMouseMove(CQuorvelView* view, unsigned, qv::Point point)
{
    const int mode = ToolSettings::roomMode;
    if (mode == kRoomModeRect && ToolStep > 0)
        DrawRubberRect(view, point, 1);
    else if (mode == kRoomModeLines && ToolStep > 0)
        DrawRubberLine(view, point);
    ToolModelPoint node;
    // The rubber band follows the cursor, the measurements follow the grid marker. The shown case
    // draws without erasing, so it relies on the erased case having removed the old text.
    switch (FollowGridMarker(this, view, point, &node)) {
    case MarkerChange::erased: EraseLiveMeasurements(view); break;
    case MarkerChange::shown:
        if (mode == kRoomModeRect && ToolStep == 1) {
            labelPoint = node;
            DrawAreaPreview(view, node);
            labelShown = 1;
        } else if (mode == kRoomModeLines && ToolStep > 0) {
            DrawSegmentLengthLabel(this, view, node.x, node.y);
            labelShown = 1;
        }
        break;
    case MarkerChange::none: break;
    }
}

void CRoomTool::RedrawFeedback(CQuorvelView* view)
{
    const int mode = ToolSettings::roomMode;
    RedrawPlanFeedback(this, view, mode == kRoomModeLines && ToolStep >= 2);
    // A repaint has already wiped the measurements, so drawing them once puts them back and
    // labelShown stays set.
    if (!labelShown || ToolStep < 1 || !view->HasWindow())
        return;
    if (mode == kRoomModeRect)
        DrawAreaPreview(view, labelPoint);
    else
        DrawSegmentLengthLabel(this, view, labelPoint.x, labelPoint.y);
}

void CRoomTool::OnRButtonDown(CQuorvelView* view, unsigned, qv::Point)
{
    if (ToolStep == 0)
        return;
    if (ToolStepState::cancelAll == 1) {
        CancelRun(view);
        return;
    }
    // Has to precede RemoveLastPoint, since the length shown is measured from the corner about to
    // go.
    EraseLiveMeasurements(view);
    if (ToolSettings::roomMode == kRoomModeRect) {
        EraseRubberRect(this, view);
        ToolStep = 0;
        SetGuideMessage(kRoomRectPrompt);
    } else if (ToolSettings::roomMode == kRoomModeLines) {
        RemoveLastPoint(this, view);
        // Chosen after the removal, from the step it leaves.
        SetGuideMessage(ToolStep == 0 ? kRoomLinesPrompt : kNextCornerPrompt);
    }
    labelShown = 0;
}

void CRoomTool::CancelRun(CQuorvelView* view)
{
    if (ToolStep == 0)
        return;
    EraseLiveMeasurements(view);
    if (ToolSettings::roomMode == kRoomModeRect) {
        EraseRubberRect(this, view);
        SetGuideMessage(kRoomRectPrompt);
    } else {
        EraseRubberLine(this, view);
        // Takes the fixed edges off again, so the step is cleared only at the end.
        DrawPointsPolyline(view, this);
        SetGuideMessage(kRoomLinesPrompt);
    }
    labelShown = 0;
    ToolStep = 0;
}

void CRoomTool::OnEditUndo(CQuorvelView* view)
{
    // The undo paints the view afresh: the room being drawn goes first, so
    // that nothing of it is left to be erased over the new picture.
    CancelRun(view);
    CDrawTool::OnEditUndo(view);
}
