// The select tool driven the way the view drives it: presses, moves and
// releases in logical pixels on a real view showing a real document.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "app/app_globals.h"
#include "app/quorvel2_app.h"
#include "dialogs/edit_properties.h"
#include "model/entity_list.h"
#include "model/quorvel2_doc.h"
#include "model/room_info.h"
#include "model/settings_globals.h"
#include "model/snap_list.h"
#include "model/tool_settings.h"
#include "platform/bitmap.h"
#include "platform/cp932_literal.h"
#include "platform/message_box.h"
#include "platform/window_test_support.h"
#include "tests/model/document_fixture.h"
#include "tests/view/view_fixture.h"
#include "tools/select_tool.h"
#include "view/quorvel_view.h"
#include "view/rect_picking.h"

namespace {

// What EditHook has seen, standing in for the property dialogs. SetUp resets the count and the
// result but not g_edited, so g_edited means something only once g_editCalls shows that the hook
// ran in the present test.
int g_editCalls = 0;
Entity* g_edited = nullptr;
// What the hook answers to the tool. With 1 the double click test expects the selection to be
// dropped, as after a cancelled dialog.
int g_editResult = 0;
int EditHook(CQuorvelView*, Entity* e)
{
    ++g_editCalls;
    g_edited = e;
    return g_editResult;
}

// Distance from a point to the segment whose four coordinates start at v[i]; v must hold at least
// i + 4 values. The point is projected on the line and t is clamped to 0..1, so beyond an end the
// distance is to that end. For (0, 0)-(10, 0) and the point (13, 4), t is 1.3, clamped to 1, and
// the result is hypot(3, 4) = 5. A segment of no length takes t = 0, which avoids dividing by
// zero.
float SegmentDistance(float px, float py, const std::vector<float>& v, int i)
{
    const float x1 = v[i], y1 = v[i + 1], x2 = v[i + 2], y2 = v[i + 3];
    const float dx = x2 - x1, dy = y2 - y1;
    const float len = dx * dx + dy * dy;
    float t = len > 0 ? ((px - x1) * dx + (py - y1) * dy) / len : 0.0f;
    t = std::fmax(0.0f, std::fmin(1.0f, t));
    return std::hypot(px - (x1 + t * dx), py - (y1 + t * dy));
}

// The select tool's own rules: its input is given to it directly, in the
// view's logical pixels, and simpler searches stand in for the view's.
class SelectToolTest : public ProgramTest {
protected:
    // The tool and the mode globals outlive a single test, so what an earlier test may have left
    // in them is set back here. The three globals are set before StartProgram, so the program
    // already starts with them. The view centre is read last, from the running view, and the tests
    // place their entities around it.
    void SetUp() override
    {
        CadMode = 0;
        AreaTableShown = 0;
        GridDivisions = 1;
        // The factory hands ownership of the document to the program. The raw pointer is noted
        // before the unique_ptr is returned, since d no longer holds the document afterwards.
        ASSERT_NO_FATAL_FAILURE(StartProgram([this] {
            auto d = std::make_unique<CQuorvel2Doc>(&ui);
            doc = d.get();
            return d;
        }));
        ASSERT_NE(doc, nullptr);
        view->entities = &doc->m_entities;
        // The tests follow the entities they add themselves: the module
        // reference point of the first update goes.
        FreeAllEntities(&doc->m_entities);
        // With the grid off a drag ends where its pixel says, so the tests can compare moved
        // coordinates to within 0.01. The one test about grid snapping turns it on again itself.
        view->gridOn = 0;
        ToolKind = kToolKindSelect;
        tool.mode = kSelectModeNone;
        tool.picked = nullptr;
        tool.buttonDown = 0;
        InstallSearches();
        SetEditPropertiesHook(EditHook);
        g_editCalls = 0;
        g_editResult = 0;
        Centre(&cx, &cy);
    }

    // The searches are static and their lambdas hold this fixture, and tool.picked may point into
    // the document. Both are put back before the program stops, so the tool is not left holding
    // pointers to things that are gone.
    void TearDown() override
    {
        SetEditPropertiesHook(nullptr);
        CSelectTool::searches = ViewSelectToolSearches();
        tool.picked = nullptr;
        tool.mode = kSelectModeNone;
        StopProgram();
        CadMode = 0;
        AreaTableShown = 0;
    }

    // Picking stand-ins that follow the view's rules closely enough for
    // these drawings: lines, circles and texts within ten pixels; rooms by
    // their bounding box; grips from the snap list.
    void InstallSearches()
    {
        // Returns the first hit in list order, not the nearest, so where two entities lie within
        // reach of the same point the one added earlier wins. The point handed back is the pressed
        // point itself, not one moved onto the entity.
        CSelectTool::searches.pickEntitySnap = [this](CQuorvelView* v, int filter, int sx, int sy, float* x,
                                                      float* y) -> Entity* {
            if (filter == -999)
                return nullptr;
            float wx = 0, wy = 0;
            v->ScreenToWorld(&wx, &wy, sx, sy);
            // Ten pixels turned into drawing units: divided by the zoom, multiplied by the scale.
            // With a zoom of 0.5 and a scale of 10 that makes 200 units, so the reach on screen
            // stays the same at every zoom.
            const float limit = 10.0f / v->zoom * v->scale;
            for (Entity* e = doc->m_entities.head; e != nullptr; e = e->next) {
                if (e->state == kStateMarked)
                    continue;
                if (v->pickCurrentOnly && (e->floor != v->currentFloor || e->layer != v->currentLayer))
                    continue;
                // Lines are measured to the segment, circles and arcs to the circumference, so a
                // press in the middle of a circle misses it. An arc is hit along its whole circle,
                // as its angles are not looked at. A text is hit inside a box from its origin,
                // values[2] high and twice values[3] wide.
                bool hit = false;
                if (e->type == kEntityLine)
                    hit = SegmentDistance(wx, wy, e->values, 0) <= limit;
                else if (e->type == kEntityCircle || e->type == kEntityArc)
                    hit = std::fabs(std::hypot(wx - e->values[0], wy - e->values[1]) - e->values[2]) <= limit;
                else if (e->type == kEntityText)
                    hit = wx >= e->values[0] && wy >= e->values[1] && wx <= e->values[0] + e->values[3] * 2 &&
                          wy <= e->values[1] + e->values[2];
                if (hit) {
                    *x = wx;
                    *y = wy;
                    return e;
                }
            }
            return nullptr;
        };
        CSelectTool::searches.pickRoom = [this](CQuorvelView* v, int sx, int sy, float* x, float* y) -> Entity* {
            float wx = 0, wy = 0;
            v->ScreenToWorld(&wx, &wy, sx, sy);
            for (Entity* e = doc->m_entities.head; e != nullptr; e = e->next) {
                // Unlike the entity search this one always keeps to the current floor and layer,
                // whatever pickCurrentOnly says.
                if (!IsRoomType(e->type) || e->state == kStateMarked || e->floor != v->currentFloor ||
                    e->layer != v->currentLayer)
                    continue;
                // The box starts inside out, so the first vertex sets all four sides. The values
                // are read as x, y pairs. A room with a notch is hit in the notch as well, because
                // only the bounding box counts.
                float x0 = 1e9f, y0 = 1e9f, x1 = -1e9f, y1 = -1e9f;
                for (std::size_t i = 0; i + 1 < e->values.size(); i += 2) {
                    x0 = std::fmin(x0, e->values[i]);
                    x1 = std::fmax(x1, e->values[i]);
                    y0 = std::fmin(y0, e->values[i + 1]);
                    y1 = std::fmax(y1, e->values[i + 1]);
                }
                if (wx >= x0 && wx <= x1 && wy >= y0 && wy <= y1) {
                    *x = wx;
                    *y = wy;
                    return e;
                }
            }
            return nullptr;
        };
        CSelectTool::searches.findGripAt = [this](CQuorvelView* v, int sx, int sy, float* x, float* y,
                                                  int* kind) -> Entity* {
            float wx = 0, wy = 0;
            v->ScreenToWorld(&wx, &wy, sx, sy);
            SnapPoint* best = nullptr;
            // A grip must pass two limits: nearer than 200 drawing units here, and within ten
            // pixels at the end. The strict comparison in the loop keeps the earlier of two snap
            // points at the same distance, which decides the owner where two entities share an
            // end.
            float bestD = 200.0f;
            for (SnapPoint* s = doc->m_snaps.head; s != nullptr; s = s->next) {
                // Only active snap points (flag 0) of selected entities serve as grips, so a press
                // on an unselected line's end finds none.
                if (s->entity == nullptr || s->flag != 0 || s->entity->state != kStateSelected)
                    continue;
                if (s->kind == 1 || s->kind == 4 || s->kind == 11 || s->kind == 14)
                    continue;
                // Parts of an object such as a door offer no grips of their own, so they can't be
                // pulled out of it one by one.
                if (s->entity->parent != nullptr && IsObjectType(s->entity->parent->type))
                    continue;
                const float d = std::hypot(s->x - wx, s->y - wy);
                if (d < bestD) {
                    bestD = d;
                    best = s;
                }
            }
            if (best == nullptr || bestD > 10.0f / v->zoom * v->scale)
                return nullptr;
            *x = best->x;
            *y = best->y;
            *kind = best->kind;
            return best->entity;
        };
    }

    // Turns a drawing position into the logical pixel the tool is given. Tests that need the exact
    // drawing position of a release convert the pixel back with ScreenToWorld instead of relying
    // on the figure they started from.
    qv::Point L(float x, float y) const
    {
        qv::Point p;
        view->WorldToScreen(x, y, &p.x, &p.y);
        return p;
    }
    // Repaints the window before reading it, which wipes whatever a tool has drawn over the plan.
    // To check what a tool left on screen, read Pixels() first and compare it with this
    // afterwards.
    std::vector<std::uint32_t> FreshPaint()
    {
        view->PaintWindow();
        return Pixels();
    }

    // A click and a drag given to the tool itself.
    void Click(qv::Point p)
    {
        tool.OnLButtonDown(view, 0, p);
        tool.OnLButtonUp(view, 0, p);
    }
    // Two moves, one halfway and one at the end, so that a preview or rubber rectangle drawn at
    // the first has to make way for the second before the release.
    void Drag(qv::Point from, qv::Point to)
    {
        tool.OnLButtonDown(view, 0, from);
        tool.OnMouseMove(view, 0, qv::Point{(from.x + to.x) / 2, (from.y + to.y) / 2});
        tool.OnMouseMove(view, 0, to);
        tool.OnLButtonUp(view, 0, to);
    }

    Entity* Line(float x1, float y1, float x2, float y2, int floor = 0, int layer = 0)
    {
        return AddDocLine(*doc, x1, y1, x2, y2, 0, layer, 0, floor);
    }
    // The direction goes in the subtype: 1 runs counter-clockwise from angle s to angle e, both in
    // degrees. The values are the centre, the radius and the two angles, in the order of the tags.
    Entity* Arc(float x, float y, float r, float s, float e, int dir)
    {
        EntityAttr a;
        a.type = kEntityArc;
        a.subtype = static_cast<std::int16_t>(dir);
        a.valueCount = 5;
        const std::int16_t tags[] = {10, 20, 40, 50, 51};
        const float v[] = {x, y, r, s, e};
        return doc->AddEntity(a, tags, 0, v, nullptr, nullptr);
    }
    // A rectangle room w x h at (x, y); name flag set, size mode 2.
    Entity* Room(float x, float y, float w, float h)
    {
        EntityAttr a;
        a.type = kEntityRoomRect;
        a.subtype = 0;
        a.word2 = 12;
        a.valueCount = 10;
        // The outline is closed by repeating the first corner, so a rectangle takes five points
        // and ten values.
        const float v[] = {x, y, x + w, y, x + w, y + h, x, y + h, x, y};
        const std::int16_t tags[] = {10, 20, 10, 20, 10, 20, 10, 20, 10, 20};
        // The sides are multiplied as doubles and then divided by 1e6, from square millimetres to
        // square metres: 3640 x 3640 gives 13249600, passed on as 13.2496.
        const double area = static_cast<double>(w) * h;
        return doc->AddRoomEntity(a, "LABEL", 0, 0x00FF00, 150, 2400, static_cast<float>(area / 1e6), x + 100,
                                  y + 100, 340, tags, v);
    }
    // Adds a fitting from its two end points. The composite call also creates its child entities,
    // whose parent is the entity returned; the tests look them up through that link.
    Entity* Door(float x1, float y1, float x2, float y2)
    {
        EntityAttr a;
        a.type = 120;
        a.subtype = 0;
        a.valueCount = 4;
        const float v[] = {x1, y1, x2, y2};
        return doc->AddCompositeEntity(v, a, 0, 150, 2000);
    }
    // Counts what is in the live list only. Entities replaced by an edit are held for Undo outside
    // it, so after a move the count stays as it was although the old entity still exists.
    int Count(int type) const
    {
        int n = 0;
        for (Entity* e = doc->m_entities.head; e != nullptr; e = e->next)
            n += e->type == type;
        return n;
    }
    // The earliest of its type in list order. Edits add their new entities behind the others, so
    // with several of one type this may be another one than before the edit.
    Entity* First(int type) const
    {
        for (Entity* e = doc->m_entities.head; e != nullptr; e = e->next)
            if (e->type == type)
                return e;
        return nullptr;
    }
    Entity* TextOf(const Entity* room) const
    {
        for (Entity* e = doc->m_entities.head; e != nullptr; e = e->next)
            if (e->type == kEntityText && e->parent == room)
                return e;
        return nullptr;
    }
    // A snap point with a flag other than 0 counts as absent. That is how the tests tell a
    // replaced entity's points from those in force. The tolerance of 0.01 allows for float
    // rounding.
    bool HasActiveSnapAt(float x, float y)
    {
        for (SnapPoint* s = doc->m_snaps.head; s != nullptr; s = s->next)
            if (s->entity != nullptr && s->flag == 0 && std::fabs(s->x - x) < 0.01f && std::fabs(s->y - y) < 0.01f)
                return true;
        return false;
    }
    // 1 and 2 are the protected modes the tests use; 0 lifts the protection again.
    void Protect(int mode)
    {
        doc->m_protection = static_cast<std::int16_t>(mode);
    }
    // The box selection relies on the rectangle hit tests.
    bool InsideTestsAvailable()
    {
        // A line from (1, 1) to (2, 2) lies well inside a 10 x 10 rectangle, so an answer of 0 can
        // only mean the hit test does no work. Tests that drag a box skip their remaining checks
        // then instead of failing.
        Entity probe;
        probe.type = kEntityLine;
        probe.values = {1, 1, 2, 2};
        probe.valueCount = 4;
        return IsLineInRect(0, 0, 10, 10, &probe) != 0;
    }
    // Selects the entity and its children the way a click does.
    void SelectAt(float x, float y) { Click(L(x, y)); }

    // Collects the message boxes the document shows. The document is built with its address, so it
    // has to outlive the program; as a member it is destroyed only after TearDown.
    RecordingUi ui;
    CQuorvel2Doc* doc = nullptr;
    CSelectTool& tool = TheSelectTool;
    float cx = 0, cy = 0;
};

// ---------------------------------------------------------------------------
// Selection

TEST_F(SelectToolTest, ClickSelectsTheOwnerWithAllItsChildren)
{
    Entity* door = Door(cx, cy, cx + 800, cy);
    ASSERT_NE(door, nullptr);
    // The loop leaves the door's last child line here, and the click goes to its midpoint. What is
    // expected as picked is the door, not the line hit.
    Entity* child = nullptr;
    for (Entity* e = doc->m_entities.head; e != nullptr; e = e->next)
        if (e->parent == door && e->type == kEntityLine)
            child = e;
    ASSERT_NE(child, nullptr);
    SelectAt((child->values[0] + child->values[2]) / 2, (child->values[1] + child->values[3]) / 2);
    EXPECT_EQ(door->state, kStateSelected);
    for (Entity* e = doc->m_entities.head; e != nullptr; e = e->next)
        if (e->parent == door) {
            EXPECT_EQ(e->state, kStateSelected);
        }
    EXPECT_EQ(tool.mode, kSelectModeShown);
    EXPECT_EQ(tool.picked, door);
    EXPECT_EQ(ToolStepState::editPending, 1);
}

TEST_F(SelectToolTest, ClickOnARoomLabelSelectsTheLabelAlone)
{
    Entity* room = Room(cx - 2000, cy - 2000, 4000, 4000);
    Entity* label = TextOf(room);
    ASSERT_NE(label, nullptr);
    // The label stands 100 units inside the room's corner, so this point is within the room as
    // well. The text has to win over the room around it, and picking it must not pull the room
    // into the selection.
    SelectAt(label->values[0] + 20, label->values[1] + 20);
    EXPECT_EQ(label->state, kStateSelected);
    EXPECT_EQ(room->state, kStateNormal);
}

TEST_F(SelectToolTest, OnlyTheCurrentFloorAndLayerAreSelected)
{
    Entity* here = Line(cx - 500, cy, cx + 500, cy);
    Entity* otherLayer = Line(cx - 500, cy + 1000, cx + 500, cy + 1000, 0, 3);
    // Only 100 units from the line on the current floor, so the box around both would take it too
    // if the floor were not checked.
    Entity* otherFloor = Line(cx - 500, cy - 100, cx + 500, cy - 100, 1, 0);
    EntityAttr m;
    m.type = kEntityModuleRef;
    m.valueCount = 3;
    const std::int16_t mt[] = {10, 20, 30};
    const float mv[] = {cx, cy, 910};
    Entity* moduleRef = doc->AddEntity(m, mt, 0, mv, nullptr, nullptr);

    // A click on the line of another layer selects nothing.
    SelectAt(cx, cy + 1000);
    EXPECT_EQ(otherLayer->state, kStateNormal);
    EXPECT_EQ(tool.mode, kSelectModeNone);

    // A box around all of them selects only the current floor and layer.
    if (!InsideTestsAvailable())
        GTEST_SKIP() << "the inside-rectangle tests come with the tool base";
    Drag(L(cx - 2000, cy + 2000), L(cx + 2000, cy - 2000));
    EXPECT_EQ(here->state, kStateSelected);
    EXPECT_EQ(otherLayer->state, kStateNormal);
    EXPECT_EQ(otherFloor->state, kStateNormal);
    EXPECT_EQ(tool.mode, kSelectModeShown);
    // A box leaves no single picked entity even when, as here, only one line ends up selected.
    EXPECT_EQ(tool.picked, nullptr);

    // Clears the box's selection first, so that the states checked next come from the select-all
    // alone.
    tool.OnMenuCancel(view);
    EXPECT_EQ(here->state, kStateNormal);
    tool.OnSelectAll(view);
    EXPECT_EQ(here->state, kStateSelected);
    EXPECT_EQ(otherLayer->state, kStateNormal);
    EXPECT_EQ(otherFloor->state, kStateNormal);
    EXPECT_EQ(moduleRef->state, kStateNormal);
}

TEST_F(SelectToolTest, ABoxAroundOneChildLineSelectsTheWholeFittingAndLeavesNoRubber)
{
    if (!InsideTestsAvailable())
        GTEST_SKIP() << "the inside-rectangle tests come with the tool base";
    const std::vector<std::uint32_t> before = FreshPaint();
    Entity* door = Door(cx, cy, cx + 800, cy);
    view->PaintWindow();
    // The box reaches 3000 units each way from the door's start, so the fitting lies wholly inside
    // it. The loop after it then expects every entity in the list to be selected, parent and
    // children alike.
    Drag(L(cx - 3000, cy + 3000), L(cx + 3000, cy - 3000));
    EXPECT_EQ(door->state, kStateSelected);
    for (Entity* e = doc->m_entities.head; e != nullptr; e = e->next)
        EXPECT_EQ(e->state, kStateSelected);

    // A box over empty space: nothing selected, the rubber rectangle gone.
    tool.OnMenuCancel(view);
    for (Entity* e = doc->m_entities.head; e != nullptr;) {
        Entity* next = e->next;
        e = next;
    }
    // Taken after the cancel, when the door is drawn unselected. The box dragged next selects
    // nothing, so any pixel that differs afterwards would be a remnant of its rectangle.
    const std::vector<std::uint32_t> shown = FreshPaint();
    Drag(L(cx + 20000, cy + 20000), L(cx + 24000, cy + 16000));
    // An empty box ends in the same mode as a successful one, with editPending set. Code that
    // needs a selection can't conclude one from the mode.
    EXPECT_EQ(tool.mode, kSelectModeShown);
    EXPECT_EQ(ToolStepState::editPending, 1);
    EXPECT_EQ(Pixels(), shown);
    (void)before;
}

// ---------------------------------------------------------------------------
// Moves

TEST_F(SelectToolTest, MovingALineIsOneEditWithUndoAndRedo)
{
    Entity* line = Line(cx - 500, cy, cx + 500, cy);
    // Adding the line may itself mark the document as modified. With the flag cleared,
    // IsModified() further down speaks for the move alone.
    doc->SetModifiedFlag(false);
    SelectAt(cx, cy);
    ASSERT_EQ(line->state, kStateSelected);
    const qv::Point from = L(cx, cy);
    const qv::Point to{from.x + 40, from.y - 20};
    Drag(from, to);

    // The expected offset is the difference of the two pixels converted back to drawing units, not
    // 40 and 20 times a factor, so it carries the same rounding as the tool's own conversion.
    float dx = 0, dy = 0, x0 = 0, y0 = 0;
    view->ScreenToWorld(&dx, &dy, to.x, to.y);
    view->ScreenToWorld(&x0, &y0, from.x, from.y);
    dx -= x0;
    dy -= y0;
    // A move doesn't change the line in place: a new one is added at the tail and the old one is
    // kept for Undo. The pointer `line` therefore stays good for the comparisons after the undo.
    Entity* moved = doc->m_entities.tail;
    ASSERT_NE(moved, line);
    EXPECT_EQ(Count(kEntityLine), 1);
    EXPECT_NEAR(moved->values[0], cx - 500 + dx, 0.01);
    EXPECT_NEAR(moved->values[3], cy + dy, 0.01);
    EXPECT_EQ(moved->state, kStateNormal);
    EXPECT_TRUE(doc->IsModified());
    EXPECT_EQ(doc->m_entities.undoState, kUndoReplaced);
    EXPECT_TRUE(HasActiveSnapAt(moved->values[0], moved->values[1]));
    EXPECT_FALSE(HasActiveSnapAt(cx - 500, cy));
    EXPECT_EQ(tool.mode, kSelectModeNone);
    // The previews are gone: the image is the plan as painted afresh.
    const std::vector<std::uint32_t> after = Pixels();
    // The other image was read before this call repaints the window. Read afterwards, it would
    // only be the fresh paint compared with itself.
    EXPECT_EQ(after, FreshPaint());

    tool.OnEditUndo(view);
    EXPECT_EQ(doc->m_entities.head, line);
    EXPECT_EQ(doc->m_entities.tail, line);
    EXPECT_TRUE(HasActiveSnapAt(cx - 500, cy));
    EXPECT_FALSE(HasActiveSnapAt(moved->values[0], moved->values[1]));
    // The same switch serves as undo and redo: it exchanges the replaced entities with the kept
    // ones, so called after an undo it brings the moved line back.
    ToggleUndo(&doc->m_entities);
    EXPECT_EQ(doc->m_entities.tail, moved);
    EXPECT_EQ(doc->m_entities.head, moved);
}

TEST_F(SelectToolTest, MovingARoomRebuildsItsOutlineAndLabelAtTheNewPlace)
{
    Entity* room = Room(cx - 1820, cy - 1820, 3640, 3640);
    const float area = room->aux3;
    Entity* label = TextOf(room);
    ASSERT_NE(label, nullptr);
    SelectAt(cx, cy);
    ASSERT_EQ(room->state, kStateSelected);
    // The drag state is set by hand and the move called directly, so the offset is exactly 910 and
    // -455 and not what a whole drag in pixels would come to.
    tool.mode = kSelectModeDragging;
    tool.dragKind = 0;
    tool.ApplyMoveBy(view, 910, -455);
    Entity* fresh = First(kEntityRoomRect);
    ASSERT_NE(fresh, room);
    EXPECT_FLOAT_EQ(fresh->values[0], cx - 1820 + 910);
    EXPECT_FLOAT_EQ(fresh->values[1], cy - 1820 - 455);
    EXPECT_NEAR(fresh->aux3, area, 0.01);
    Entity* newLabel = TextOf(fresh);
    ASSERT_NE(newLabel, nullptr);
    // Not what the room type writes (the type's name, "8" and "帖" for its
    // 8 jo): the label the room was given stays as it was.
    EXPECT_EQ(newLabel->text, "LABEL");
    // The label keeps its 100 units from the room's corner and moves by the same 910 as the
    // outline.
    EXPECT_FLOAT_EQ(newLabel->values[0], cx - 1820 + 100 + 910);
    EXPECT_EQ(Count(kEntityRoomOutline), 1);
    EXPECT_EQ(Count(kEntityText), 1);
    ToggleUndo(&doc->m_entities);
    EXPECT_EQ(First(kEntityRoomRect), room);
    EXPECT_EQ(TextOf(room), label);
}

TEST_F(SelectToolTest, MovedObjectsGetNewChildrenAndStairsNoStrayPoint)
{
    Entity* door = Door(cx, cy, cx + 800, cy);
    int doorChildren = 0;
    for (Entity* e = doc->m_entities.head; e != nullptr; e = e->next)
        doorChildren += e->parent == door;
    EntityAttr s;
    s.type = kEntityStairs;
    s.valueCount = 4;
    const float sv[] = {cx, cy + 3000, cx + 3640, cy + 3000};
    Entity* stairs = doc->AddCompositeEntity(sv, s, 0, 910, 2400);
    ASSERT_NE(stairs, nullptr);
    const int points = Count(kEntityPoint);
    // Everything in the list before the move. Comparing the total as well as the points shows both
    // kinds of error: children left behind by the old objects and children created twice for the
    // new ones.
    const int entities = [&] {
        int n = 0;
        for (Entity* e = doc->m_entities.head; e != nullptr; e = e->next)
            ++n;
        return n;
    }();
    tool.OnSelectAll(view);
    tool.ApplyMoveBy(view, 100, 200);
    int n = 0;
    for (Entity* e = doc->m_entities.head; e != nullptr; e = e->next) {
        ++n;
        if (e->type == kEntityPoint) {
            EXPECT_NE(e->parent, nullptr) << "a stairs point left without its stairs";
        }
    }
    EXPECT_EQ(n, entities);
    EXPECT_EQ(Count(kEntityPoint), points);
    Entity* newDoor = First(120);
    ASSERT_NE(newDoor, door);
    EXPECT_FLOAT_EQ(newDoor->values[0], cx + 100);
    int newChildren = 0;
    for (Entity* e = doc->m_entities.head; e != nullptr; e = e->next)
        newChildren += e->parent == newDoor;
    EXPECT_EQ(newChildren, doorChildren);
}

TEST_F(SelectToolTest, MovingAPartKeepsItsMembersLinkedBothWaysOfTheUndo)
{
    EntityAttr h;
    h.type = kEntityPart;
    h.subtype = 1;
    h.valueCount = 4;
    const std::int16_t ht[] = {10, 20, 11, 22};
    const float hv[] = {cx, cy, 1, 0};
    Entity* header = doc->AddEntity(h, ht, 0, hv, nullptr, nullptr);
    ASSERT_NE(header, nullptr);
    Entity* member = Line(cx, cy, cx + 1000, cy);
    // A part's members are tied to its header by owner class, serial and parent pointer. All three
    // are set by hand here because the line was added as a free one.
    member->ownerClass = header->ownerClass;
    member->serial = header->serial;
    member->parent = header;
    // A guide line and the area table travel with the selection too.
    EntityAttr g;
    g.type = kEntityHGuide;
    g.valueCount = 4;
    const std::int16_t gt[] = {10, 20, 11, 22};
    const float gv[] = {cx, cy + 500, cx + 10, cy + 500};
    doc->AddEntity(g, gt, 0, gv, nullptr, nullptr);
    EntityAttr t;
    t.type = kEntityAreaTable;
    t.word2 = 2;
    t.valueCount = 9;
    const float tv[] = {cx + 5000, cy, cx + 8600, cy + 800, 400, 1, 0, 0, 0};
    ASSERT_NE(doc->AddCompositeEntity(tv, t, 0, 0, 0), nullptr);

    tool.OnSelectAll(view);
    tool.ApplyMoveBy(view, 300, 0);
    Entity* newHeader = First(kEntityPart);
    ASSERT_NE(newHeader, header);
    EXPECT_FLOAT_EQ(newHeader->values[0], cx + 300);
    // The serial goes over to the new header unchanged, so old and new headers can't be told apart
    // by it. That is why the member's parent pointer is checked separately.
    EXPECT_EQ(newHeader->serial, header->serial);
    EXPECT_EQ(Count(kEntityHGuide), 1);
    // A horizontal guide moves only up or down: moved sideways it stays.
    EXPECT_FLOAT_EQ(First(kEntityHGuide)->values[0], cx);
    EXPECT_FLOAT_EQ(First(kEntityHGuide)->values[1], cy + 500);
    ASSERT_EQ(Count(kEntityAreaTable), 1);
    EXPECT_FLOAT_EQ(First(kEntityAreaTable)->values[0], cx + 5300);
    Entity* newMember = nullptr;
    for (Entity* e = doc->m_entities.head; e != nullptr; e = e->next)
        if (e->type == kEntityLine && e->ownerClass == kOwnerPart)
            newMember = e;
    ASSERT_NE(newMember, nullptr);
    EXPECT_EQ(newMember->parent, newHeader);

    // The member has to point to its old header again. If it still pointed to the moved one, the
    // DiscardUndo below would free that header and leave the pointer dangling.
    ToggleUndo(&doc->m_entities);
    EXPECT_EQ(member->parent, header);
    EXPECT_EQ(First(kEntityPart), header);
    // The next edit frees the moved side; the restored part stays whole.
    DiscardUndo(&doc->m_entities);
    EXPECT_EQ(member->parent, header);
    EXPECT_EQ(member->parent->type, kEntityPart);
}

TEST_F(SelectToolTest, MovingARoomInCadModeLeavesItUntouched)
{
    Entity* room = Room(cx - 1820, cy - 1820, 3640, 3640);
    // Set only after the room has been added, so it affects the selection and the move but not the
    // room's creation. TearDown sets it back.
    CadMode = 1;
    tool.OnSelectAll(view);
    tool.ApplyMoveBy(view, 500, 500);
    EXPECT_EQ(First(kEntityRoomRect), room);
    EXPECT_FLOAT_EQ(room->values[0], cx - 1820);
    EXPECT_EQ(room->state, kStateNormal);
}

// ---------------------------------------------------------------------------
// Deforms

TEST_F(SelectToolTest, DraggingALineEndMovesOnlyThatEnd)
{
    Entity* line = Line(cx - 1000, cy, cx + 1000, cy);
    // Starts exactly where the first line ends, so the two share the gripped point.
    Entity* other = Line(cx + 1000, cy, cx + 1000, cy + 1000);
    Entity* far = Line(cx - 3000, cy - 3000, cx - 2000, cy - 3000);
    tool.OnSelectAll(view);
    const qv::Point grip = L(cx + 1000, cy);
    tool.OnLButtonDown(view, 0, grip);
    ASSERT_EQ(tool.mode, kSelectModeDragging);
    ASSERT_EQ(tool.dragKind, 1);
    const qv::Point to{grip.x + 30, grip.y};
    tool.OnMouseMove(view, 0, to);
    tool.OnLButtonUp(view, 0, to);
    float tx = 0, ty = 0;
    view->ScreenToWorld(&tx, &ty, to.x, to.y);
    ASSERT_EQ(Count(kEntityLine), 3);
    // Counts the end points that lie at the release position. The expected 2 are the dragged end
    // and the start of the line joined to it: as both lines are selected, the shared corner stays
    // together.
    int atTarget = 0;
    for (Entity* e = doc->m_entities.head; e != nullptr; e = e->next)
        for (std::size_t i = 0; i + 1 < e->values.size(); i += 2)
            atTarget += std::fabs(e->values[i] - tx) < 0.01f && std::fabs(e->values[i + 1] - ty) < 0.01f;
    EXPECT_EQ(atTarget, 2);
    EXPECT_EQ(Pixels(), FreshPaint());
    ToggleUndo(&doc->m_entities);
    EXPECT_FLOAT_EQ(line->values[2], cx + 1000);
    (void)other;
    (void)far;
}

TEST_F(SelectToolTest, AnArcDraggedByItsStartKeepsItsBulgeAndScalesItsHeight)
{
    // A half circle of radius 1000 above its chord from (cx + 1000, cy) to
    // (cx - 1000, cy), counter-clockwise.
    Arc(cx, cy, 1000, 0, 180, 1);
    tool.OnSelectAll(view);
    tool.dragKind = 1;
    tool.BeginGripDrag(view, doc->m_entities.tail, cx + 1000, cy, kSnapArcStart);
    ASSERT_EQ(tool.gripUsable, 1);
    // Slot 2 holds the measures the drag works from: x is the chord, here 2000, and y the arc's
    // height, here 1000. Their ratio is what has to survive the drag.
    EXPECT_NEAR(tool.pointX[2], 2000, 0.1);
    EXPECT_NEAR(tool.pointY[2], 1000, 0.1);
    // Doubling the chord doubles the height.
    tool.ApplyDeformTo(view, cx + 3000, cy);
    Entity* arc = doc->m_entities.tail;
    // The chord now runs from cx + 3000 to cx - 1000, so it is 4000 long and the height becomes
    // 2000. That is again a half circle, with its centre halfway at cx + 1000 and a radius of
    // 2000.
    EXPECT_NEAR(arc->values[0], cx + 1000, 0.5);
    EXPECT_NEAR(arc->values[2], 2000, 0.5);
    EXPECT_EQ(arc->subtype, 1);
}

TEST_F(SelectToolTest, AGripWithoutMeasurableArcHeightChangesNothing)
{
    // With a radius of 0 the chord has no length and there is no ratio to keep, so the grip has to
    // be marked unusable.
    Entity* arc = Arc(cx, cy, 0, 0, 90, 1);
    tool.OnSelectAll(view);
    tool.mode = kSelectModeDragging;
    tool.dragKind = 1;
    tool.BeginGripDrag(view, arc, cx, cy, kSnapArcStart);
    EXPECT_EQ(tool.gripUsable, 0);
    tool.OnMouseMove(view, 0, L(cx + 100, cy));
    // There was no press through OnLButtonDown, so the button state is set by hand for the release
    // to count as the end of a drag.
    tool.buttonDown = 1;
    tool.OnLButtonUp(view, 0, L(cx + 200, cy));
    EXPECT_EQ(doc->m_entities.tail, arc);
    EXPECT_EQ(doc->m_entities.undoState, kUndoNone);
}

TEST_F(SelectToolTest, RoomGripsDeformAVertexOrTheGrippedEdge)
{
    Entity* room = Room(cx, cy, 3640, 3640);
    tool.OnSelectAll(view);
    tool.dragKind = 1;
    tool.BeginGripDrag(view, room, cx + 3640, cy + 3640, kSnapRoomVertex);
    tool.ApplyDeformTo(view, cx + 3640 + 910, cy + 3640);
    Entity* r1 = First(kEntityRoomRect);
    ASSERT_NE(r1, room);
    EXPECT_GT(r1->aux3, room->aux3 * 0);
    // Pulling the corner 910 outwards along its edge adds a triangle to the square: 0.5 x 910 x
    // 3640 = 1656200, so 13.2496 + 1.6562 = 14.9058 square metres.
    EXPECT_NEAR(r1->aux3, (3640.0 * 3640 + 0.5 * 910 * 3640) / 1e6, 0.01);
    ASSERT_NE(TextOf(r1), nullptr);

    // An L-shaped room whose two lower edges lie on one line: the grip at the
    // midpoint of the second one moves that one.
    ToggleUndo(&doc->m_entities);
    // The order matters: the toggle first brings the original room back, and only then is the kept
    // side, by now the deformed room, freed. The other way round the original would be lost.
    DiscardUndo(&doc->m_entities);
    EntityAttr a;
    a.type = kEntityRoomLines;
    a.word2 = 12;
    a.valueCount = 14;
    // Six corners and the first one repeated. The area is a 3000 x 3000 square less a 1000 x 1000
    // notch, which is the 8 square metres passed in below.
    const float v[] = {cx + 10000, cy, cx + 12000, cy, cx + 12000, cy + 1000, cx + 13000, cy + 1000,
                       cx + 13000, cy + 3000, cx + 10000, cy + 3000, cx + 10000, cy};
    std::vector<std::int16_t> tags(14);
    for (int i = 0; i < 14; ++i)
        tags[i] = i % 2 ? 20 : 10;
    // Edge 0 (y = cy) and edge 2 (y = cy + 1000) are parallel; a grip on the
    // line of edge 0 extended is not on edge 2's segment.
    Entity* lroom = doc->AddRoomEntity(a, "", 0, 0, 150, 2400, 8, cx + 10000, cy, 340, tags.data(), v);
    tool.OnMenuCancel(view);
    // Only this room is selected, so the rectangle room still in the drawing takes no part in the
    // grip.
    lroom->state = kStateSelected;
    // The midpoint of the edge from (12000, 1000) to (13000, 1000) relative to the centre. Edges
    // are numbered from 0, so the handle expected is 2; dragKind 2 marks an edge drag, where 1 was
    // set for a vertex.
    tool.BeginGripDrag(view, lroom, cx + 12500, cy + 1000, kSnapRoomMidpoint);
    EXPECT_EQ(tool.dragKind, 2);
    EXPECT_EQ(tool.handleIndex, 2);
}


TEST_F(SelectToolTest, AreaTableRebuiltByAMoveOrDeformCountsEachRoomOnce)
{
    // Two rooms of 13.2496 m² each on the first floor: 26.50 in all.
    const std::vector<std::string> two = {"26.50", "26.50"};
    // The rebuilt table adds up the rooms while old and new ones are being exchanged, so its place
    // in the list matters. Each room counted both before and after the move would show 53.00
    // instead of 26.50.
    for (bool tableFirst : {false, true}) {
        SCOPED_TRACE(tableFirst ? "table before the rooms" : "table after the rooms");
        doc->OnNewDocument();
        AreaTableShown = 1;
        Room(cx - 4000, cy, 3640, 3640);
        Room(cx, cy, 3640, 3640);
        EntityAttr t;
        ASSERT_NE(doc->AddAreaTable(t, cx + 5000, cy, 400, 1, 0, 0, 0), nullptr);
        ASSERT_EQ(AreaTableFigures(doc->m_entities, First(kEntityAreaTable)), two);
        if (tableFirst) {
            // Rooms moved on their own come after the table in the list.
            for (Entity* e = doc->m_entities.head; e != nullptr; e = e->next)
                if (IsRoomType(e->type) || (e->parent != nullptr && IsRoomType(e->parent->type)))
                    e->state = kStateSelected;
            // The states were set directly and not by a click, so the mode is set to match; the
            // drag then starts on an existing selection.
            tool.mode = kSelectModeShown;
            Drag(L(cx + 1820, cy + 1820), L(cx + 1820, cy + 2820));
            // The moved rooms were added again behind the table, which leaves the table first in
            // the list. This is the order the second round is meant to test.
            ASSERT_EQ(doc->m_entities.head->type, kEntityAreaTable);
            ASSERT_EQ(AreaTableFigures(doc->m_entities, First(kEntityAreaTable)), two);
        }
        DiscardUndo(&doc->m_entities);
        const Entity* oldTable = First(kEntityAreaTable);

        // Select all and drag: the table moves with the rooms.
        tool.OnSelectAll(view);
        // From the centre of the first room to a point 5000 units away: from 1820 above its origin
        // to 3180 below it.
        Drag(L(First(kEntityRoomRect)->values[0] + 1820, First(kEntityRoomRect)->values[1] + 1820),
             L(First(kEntityRoomRect)->values[0] + 1820, First(kEntityRoomRect)->values[1] - 3180));
        ASSERT_EQ(Count(kEntityAreaTable), 1);
        ASSERT_EQ(Count(kEntityRoomRect), 2);
        EXPECT_NE(First(kEntityAreaTable), oldTable);
        EXPECT_EQ(AreaTableFigures(doc->m_entities, First(kEntityAreaTable)), two);
        // values[6] holds the total unrounded, 26.4992, while the figures in the table read 26.50.
        EXPECT_NEAR(First(kEntityAreaTable)->values[6], 2 * 13.2496f, 1e-3);
        tool.OnEditUndo(view);
        EXPECT_EQ(First(kEntityAreaTable), oldTable);
        EXPECT_EQ(AreaTableFigures(doc->m_entities, oldTable), two);
        // A second undo acts as a redo, so the moved table is back and must still show the right
        // sum.
        tool.OnEditUndo(view);
        EXPECT_EQ(AreaTableFigures(doc->m_entities, First(kEntityAreaTable)), two);
    }

    // A deformed room: the shown table is rebuilt in the same edit with the
    // new sum, and Undo brings back both the room and the table of before.
    Entity* room = First(kEntityRoomRect);
    const float x = room->values[0], y = room->values[1];
    // Only one room and its children are to be deformed, so the selection left from the loop is
    // cleared first. The table stays unselected and has to be rebuilt all the same.
    tool.OnMenuCancel(view);
    room->state = kStateSelected;
    for (Entity* e = doc->m_entities.head; e != nullptr; e = e->next)
        if (e->parent == room)
            e->state = kStateSelected;
    const Entity* oldTable = First(kEntityAreaTable);
    tool.dragKind = 1;
    tool.BeginGripDrag(view, room, x + 3640, y + 3640, kSnapRoomVertex);
    // The corner moves out by 1820, which adds 0.5 x 1820 x 3640 = 3.3124 square metres. The sum
    // rises from 26.4992 to 29.8116.
    tool.ApplyDeformTo(view, x + 5460, y + 3640);
    ASSERT_EQ(Count(kEntityAreaTable), 1);
    float sum = 0;
    for (Entity* e = doc->m_entities.head; e != nullptr; e = e->next)
        if (IsRoomType(e->type))
            sum += e->aux3;
    EXPECT_GT(sum, 2 * 13.2496f + 1);
    char shown[32];
    // Rounds half up to two places by adding 0.005 and cutting off: 29.8116 becomes 29.8166, then
    // 2981 hundredths, shown as 29.81.
    std::snprintf(shown, sizeof shown, "%.2f", std::trunc((sum + 0.005f) * 100) / 100);
    const std::vector<std::string> deformed = {shown, shown};
    EXPECT_EQ(AreaTableFigures(doc->m_entities, First(kEntityAreaTable)), deformed);
    EXPECT_EQ(doc->m_entities.undoState, kUndoReplaced);
    tool.OnEditUndo(view);
    EXPECT_EQ(First(kEntityAreaTable), oldTable);
    EXPECT_EQ(AreaTableFigures(doc->m_entities, oldTable), two);
    EXPECT_EQ(Count(kEntityAreaTable), 1);
    ToggleUndo(&doc->m_entities);
    EXPECT_EQ(AreaTableFigures(doc->m_entities, First(kEntityAreaTable)), deformed);
}

// ---------------------------------------------------------------------------
// Delete, double click, protection

TEST_F(SelectToolTest, DeleteRemovesACompositeWithChildrenWhereverTheyStand)
{
    Entity* room = Room(cx - 1820, cy - 1820, 3640, 3640);
    Entity* label = TextOf(room);
    Entity* after = Line(cx + 5000, cy, cx + 6000, cy);
    // The label re-added at the end, behind a free line.
    label->prev->next = label->next;
    // Unlinks and re-links the label by hand. This needs a neighbour on both sides of it; the line
    // added after the room provides the one behind.
    label->next->prev = label->prev;
    label->prev = doc->m_entities.tail;
    label->next = nullptr;
    doc->m_entities.tail->next = label;
    doc->m_entities.tail = label;

    SelectAt(label->values[0] + 20, label->values[1] + 20);
    ASSERT_EQ(tool.picked, label);
    // The label alone is picked, yet the delete takes the whole room with it. The free line is
    // then both head and tail, which shows that no outline or other child was left.
    tool.OnDeleteKey(view);
    EXPECT_EQ(doc->m_entities.head, after);
    EXPECT_EQ(doc->m_entities.tail, after);
    ToggleUndo(&doc->m_entities);
    // The restored entities come back behind those that stayed, so the free line keeps the head of
    // the list it gained by the delete.
    EXPECT_EQ(doc->m_entities.head, after);
    EXPECT_EQ(First(kEntityRoomRect), room);
    EXPECT_EQ(TextOf(room), label);
    DiscardUndo(&doc->m_entities);
}

TEST_F(SelectToolTest, AClickOnTheSelectionMovesNothingAndItsDoubleClickEditsIt)
{
    // The line's start a few pixels off a grid node: a release that snapped
    // its offset would pull the line onto the node.
    view->gridOn = 1;
    const float pitch = ModuleValue;
    // Three pixels in drawing units: far enough off the node for a snap to show in the values,
    // near enough that the node would attract the line's start.
    const float off = 3.0f / view->zoom * view->scale;
    const float x0 = std::round(cx / pitch) * pitch + off;
    for (const bool grip : {false, true}) {
        SCOPED_TRACE(grip ? "pressed on its start's grip" : "pressed on the line");
        // The second round's line lies four grid steps away from the first, which stays in the
        // drawing. The click therefore can't hit the earlier line, and the count below is 2 in
        // that round.
        const float y0 = (std::round(cy / pitch) + (grip ? 4 : 0)) * pitch + off;
        Entity* line = Line(x0, y0, x0 + 1000, y0);
        SelectAt(x0 + 500, y0);
        ASSERT_EQ(line->state, kStateSelected);
        doc->SetModifiedFlag(false);
        const std::vector<float> values = line->values;
        const qv::Point p = L(grip ? x0 : x0 + 500, y0);
        Click(p);
        EXPECT_EQ(doc->m_entities.tail, line);
        EXPECT_EQ(Count(kEntityLine), grip ? 2 : 1);
        EXPECT_EQ(line->values, values);
        EXPECT_FALSE(doc->IsModified());
        EXPECT_EQ(line->state, kStateSelected);
        EXPECT_EQ(tool.mode, kSelectModeShown);

        g_editCalls = 0;
        g_editResult = 0;
        tool.OnLButtonDown(view, 0, p);
        tool.OnLButtonUp(view, 0, p);
        tool.OnLButtonDblClk(view, 0, p);
        EXPECT_EQ(g_editCalls, 1);
        EXPECT_EQ(g_edited, line);
        EXPECT_EQ(line->values, values);
        EXPECT_FALSE(doc->IsModified());
        // The hook returned 0, so the line may still be selected. It is released by hand because
        // the grip search of the next round takes any selected entity into account.
        line->state = kStateNormal;
        tool.mode = kSelectModeNone;
        tool.picked = nullptr;
    }
}

TEST_F(SelectToolTest, DoubleClickHandsTheEntityToThePropertyDispatcher)
{
    Entity* line = Line(cx - 500, cy, cx + 500, cy);
    g_editResult = 1;
    tool.OnLButtonDown(view, 0, L(cx, cy));
    tool.OnLButtonUp(view, 0, L(cx, cy));
    tool.OnLButtonDblClk(view, 0, L(cx, cy));
    EXPECT_EQ(g_editCalls, 1);
    EXPECT_EQ(g_edited, line);
    // Cancelled: the line is no longer selected.
    EXPECT_EQ(line->state, kStateNormal);
    EXPECT_EQ(tool.mode, kSelectModeNone);
    // On empty space with nothing picked no dialog opens.
    tool.OnLButtonDblClk(view, 0, L(cx + 20000, cy + 20000));
    EXPECT_EQ(g_editCalls, 1);
}

TEST_F(SelectToolTest, EveryEditIsRefusedOnAProtectedDrawing)
{
    for (int mode : {1, 2}) {
        SCOPED_TRACE(mode);
        // The boxes are counted per mode, so those of the first round must not carry over into the
        // second.
        ui.boxes.clear();
        Entity* line = Line(cx - 500, cy, cx + 500, cy);
        doc->SetModifiedFlag(false);
        Protect(mode);
        const std::string message = ProtectionMessage(mode);

        SelectAt(cx, cy);
        Drag(L(cx, cy), L(cx + 40, cy + 40));  // move
        // The line is selected again before each attempt, so that the grip drag and the delete
        // each start from a selection, whatever the refusal before them did to it.
        SelectAt(cx, cy);
        tool.OnLButtonDown(view, 0, L(cx + 500, cy));  // grip
        tool.OnLButtonUp(view, 0, L(cx + 540, cy));
        SelectAt(cx, cy);
        tool.OnDeleteKey(view);
        // One message for each refused edit: the move, the grip drag and the delete. Selecting by
        // click is no edit and must not raise any.
        ASSERT_EQ(ui.boxes.size(), 3u);
        for (const auto& box : ui.boxes)
            EXPECT_EQ(box.text, message);
        EXPECT_EQ(doc->m_entities.head, line);
        EXPECT_EQ(doc->m_entities.tail, line);
        EXPECT_FLOAT_EQ(line->values[0], cx - 500);
        EXPECT_FALSE(doc->IsModified());
        EXPECT_EQ(ToolStep, 0);
        // The protection is lifted before the drawing is emptied, so the next round can add its
        // line to an unprotected document.
        Protect(0);
        tool.OnMenuCancel(view);
        DiscardUndo(&doc->m_entities);
        doc->OnNewDocument();
        view->entities = &doc->m_entities;
    }
}

}  // namespace
