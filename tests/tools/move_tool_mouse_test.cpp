// The move tool driven with the mouse through the real view and frame: the
// box, the base and destination clicks with their snap markers, the mirror
// axis, cancelling, and what is left on the screen afterwards.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

#include "../model/document_fixture.h"
#include "platform/cp932_literal.h"
#include "tests/model/doc_builders.h"
#include "tests/view/view_fixture.h"
#include "app/main_frame.h"
#include "app/msg_operate_dlg.h"
#include "app/quorvel2_app.h"
#include "model/entity_list.h"
#include "model/quorvel2_doc.h"
#include "model/snap_list.h"
#include "model/tool_settings.h"
#include "platform/bitmap.h"
#include "platform/cp932.h"
#include "platform/message_box.h"
#include "platform/window_test_support.h"
#include "tools/move_tool.h"
#include "tools/select_tool.h"
#include "view/quorvel_view.h"

namespace {

class MoveToolMouseTest : public ProgramTest {
protected:
    void SetUp() override
    {
        ASSERT_NO_FATAL_FAILURE(StartProgram([this] {
            auto d = std::make_unique<CQuorvel2Doc>(&ui, nullptr);
            doc = d.get();
            return d;
        }));
        ASSERT_NE(doc, nullptr);
        view->SetDocument(doc);
        view->entities = &doc->m_entities;
        view->snaps = &doc->m_snaps;
        // The tests follow the entities they add themselves: the module
        // reference point of the first update goes.
        FreeAllEntities(&doc->m_entities);
        view->gridOn = 0;

        // A round model point near the middle of the client area.
        float cx = 0, cy = 0;
        view->ScreenToWorld(&cx, &cy, view->scrollX + view->Window().ClientWidth() / 2,
                            view->scrollY + view->Window().ClientHeight() / 2);
        x0 = std::round(cx / 1000.0f) * 1000.0f - 2000.0f;
        y0 = std::round(cy / 1000.0f) * 1000.0f - 1000.0f;
    }

    void TearDown() override
    {
        StopProgram();
        ResetToolSettings();
    }

    void UseRow(int row)
    {
        ToolKind = kToolKindMove;
        ToolSubMode = row;
        ToolStep = 0;
    }

    Entity* AddLine(float x1, float y1, float x2, float y2)
    {
        return AddDocLine(*doc, x1, y1, x2, y2);
    }
    Entity* AddCircle(float cx, float cy, float r)
    {
        return AddDocCircle(*doc, cx, cy, r);
    }
    Entity* AddPoint(float x, float y)
    {
        EntityAttr a;
        a.type = kEntityPoint;
        a.valueCount = 2;
        const std::int16_t tags[2] = {kTagX, kTagY};
        const float v[2] = {x, y};
        return doc->AddEntity(a, tags, 0, v, nullptr, nullptr);
    }
    Entity* AddText(float x, float y, float height, float angle, const char* text)
    {
        EntityAttr a;
        a.type = kEntityText;
        a.valueCount = 5;
        const std::int16_t tags[5] = {kTagX, kTagY, kTagHeight, kTagWidth, kTagAngle};
        const float v[5] = {x, y, height, height, angle};
        return doc->AddEntity(a, tags, 0, v, text, "");
    }

    // The fixture drawing: a line, a circle and a text inside the box that
    // Drag() encloses, and a point P outside it that the destination and the
    // mirror axis snap to. The drawing is then shown anew, unmodified and with
    // no undo pending.
    void MakeDrawing(bool withText = true)
    {
        line = AddLine(x0, y0, x0 + 1000, y0);
        circle = AddCircle(x0 + 500, y0 + 500, 200);
        if (withText)
            text = AddText(x0 + 600, y0 - 400, 100, 350, "AB");
        target = AddPoint(Px(), Py());
        DiscardUndo(&doc->m_entities);
        doc->SetModifiedFlag(false);
        view->PaintWindow();
    }
    float Px() const { return x0 + 3000; }
    float Py() const { return y0 + 2000; }

    void DragAroundDrawing() { Drag(x0 - 500, y0 + 900, x0 + 1500, y0 - 700); }
    // The cursor comes to the point from 40 pixels away, then clicks on it.
    void ClickAt(qv::Point p) { ClickFrom(qv::Point{p.x - 40, p.y + 30}, p); }
    // A few pixels off the model point, so that only the snap makes it exact.
    qv::Point Near(float x, float y) const
    {
        qv::Point p = Device(x, y);
        return qv::Point{p.x + 3, p.y - 2};
    }
    // Pixels that differ from white around a device point.
    int InkAround(qv::Point p, int r)
    {
        int n = 0;
        for (int y = p.y - r; y <= p.y + r; ++y)
            for (int x = p.x - r; x <= p.x + r; ++x) {
                const qv::ColorRef c = Window().Image().GetPixel(x, y);
                n += c != 0xFFFFFF && c != qv::kInvalidColor;
            }
        return n;
    }
    // What a fresh paint of the drawing as it now is shows.
    std::vector<std::uint32_t> FreshPaint()
    {
        view->PaintWindow();
        return Pixels();
    }

    std::vector<Entity*> Entities() { return ::Entities(doc->m_entities); }
    std::vector<Entity*> OfType(int type) { return ::OfType(doc->m_entities, type); }
    std::string Prompt() { return app->Frame()->msgDialog ? app->Frame()->msgDialog->text : std::string(); }

    RecordingUi ui;
    CQuorvel2Doc* doc = nullptr;
    float x0 = 0, y0 = 0;
    Entity* line = nullptr;
    Entity* circle = nullptr;
    Entity* text = nullptr;
    Entity* target = nullptr;
};

void ExpectLine(const Entity* e, float x1, float y1, float x2, float y2)
{
    ASSERT_NE(e, nullptr);
    ASSERT_GE(e->values.size(), 4u);
    EXPECT_NEAR(e->values[0], x1, 0.05);
    EXPECT_NEAR(e->values[1], y1, 0.05);
    EXPECT_NEAR(e->values[2], x2, 0.05);
    EXPECT_NEAR(e->values[3], y2, 0.05);
}

TEST_F(MoveToolMouseTest, DraggedBoxSnappedBaseAndDestinationMoveTheDrawing)
{
    MakeDrawing();
    UseRow(kMoveRowMove);
    DragAroundDrawing();
    EXPECT_EQ(ToolStep, 2);
    EXPECT_EQ(Prompt(), CMoveTool::BasePrompt(0));
    EXPECT_EQ(line->state, kStatePicked);
    EXPECT_EQ(circle->state, kStatePicked);
    EXPECT_EQ(text->state, kStatePicked);
    EXPECT_EQ(target->state, kStateNormal);

    // The base point: the cursor near the line's start shows the square
    // marker, and the click takes the end point itself.
    ClickAt(Near(x0, y0));
    EXPECT_EQ(ToolStep, 3);
    EXPECT_NEAR(TheMoveTool.pointX[2], x0, 1e-3);
    EXPECT_NEAR(TheMoveTool.pointY[2], y0, 1e-3);
    EXPECT_EQ(ToolStepState::snapMarkKind, 0);
    // The destination: P, found by its snap point.
    const qv::Point p = Near(Px(), Py());
    MoveAlong(qv::Point{p.x - 40, p.y + 30}, p);
    EXPECT_NE(ToolStepState::snapMarkKind, 0);
    const qv::Point marker = Device(Px(), Py());
    // The 9 x 9 square's corner is inked, its centre (P itself) is not
    // covered by it.
    EXPECT_NE(Window().Image().GetPixel(marker.x - 4, marker.y - 4), 0xFFFFFFu);
    Press(p);
    Release(p);

    EXPECT_EQ(ToolStep, 0);
    EXPECT_EQ(Prompt(), CMoveTool::BoxPrompt(0));
    EXPECT_EQ(ToolStepState::snapMarkKind, 0);
    const float dx = Px() - x0, dy = Py() - y0;
    std::vector<Entity*> lines = OfType(kEntityLine);
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_NE(lines[0], line);
    ExpectLine(lines[0], x0 + dx, y0 + dy, x0 + 1000 + dx, y0 + dy);
    std::vector<Entity*> circles = OfType(kEntityCircle);
    ASSERT_EQ(circles.size(), 1u);
    EXPECT_NEAR(circles[0]->values[0], x0 + 500 + dx, 0.05);
    EXPECT_NEAR(circles[0]->values[1], y0 + 500 + dy, 0.05);
    EXPECT_NEAR(circles[0]->values[2], 200, 1e-3);
    std::vector<Entity*> texts = OfType(kEntityText);
    ASSERT_EQ(texts.size(), 1u);
    EXPECT_NEAR(texts[0]->values[0], x0 + 600 + dx, 0.05);
    EXPECT_NEAR(texts[0]->values[4], 350, 1e-3);
    EXPECT_TRUE(doc->IsModified());
    // No feedback is left on the screen.
    const std::vector<std::uint32_t> after = Pixels();
    EXPECT_TRUE(after == FreshPaint());

    // Undo puts the old entities back, at their places.
    TheMoveTool.OnEditUndo(view);
    EXPECT_EQ(OfType(kEntityLine), std::vector<Entity*>{line});
    ExpectLine(line, x0, y0, x0 + 1000, y0);
}

TEST_F(MoveToolMouseTest, CopyScalesAndTurnsAboutTheBasePoint)
{
    MakeDrawing();
    ToolSettings::moveScale = 2.0f;
    ToolSettings::moveAngle = 90.0f;
    UseRow(kMoveRowCopy);
    DragAroundDrawing();
    ASSERT_EQ(ToolStep, 2);
    EXPECT_EQ(Prompt(), CMoveTool::BasePrompt(1));
    ClickAt(Near(x0, y0));
    ClickAt(Near(Px(), Py()));
    ASSERT_EQ(ToolStep, 0);

    // p' = P + 2 R(90) (p - base), R(90)(x, y) = (-y, x).
    std::vector<Entity*> lines = OfType(kEntityLine);
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0], line);
    EXPECT_EQ(line->state, kStateNormal);
    ExpectLine(line, x0, y0, x0 + 1000, y0);
    ExpectLine(lines[1], Px(), Py(), Px(), Py() + 2000);
    std::vector<Entity*> circles = OfType(kEntityCircle);
    ASSERT_EQ(circles.size(), 2u);
    EXPECT_NEAR(circles[1]->values[0], Px() - 1000, 0.05);
    EXPECT_NEAR(circles[1]->values[1], Py() + 1000, 0.05);
    EXPECT_NEAR(circles[1]->values[2], 400, 1e-3);
    std::vector<Entity*> texts = OfType(kEntityText);
    ASSERT_EQ(texts.size(), 2u);
    // (600, -400) turned: (400, 600), doubled.
    EXPECT_NEAR(texts[1]->values[0], Px() + 800, 0.05);
    EXPECT_NEAR(texts[1]->values[1], Py() + 1200, 0.05);
    EXPECT_NEAR(texts[1]->values[2], 200, 1e-3);
    EXPECT_NEAR(texts[1]->values[3], 200, 1e-3);
    EXPECT_NEAR(texts[1]->values[4], 80, 1e-3);  // 350 + 90 - 360
    EXPECT_TRUE(Pixels() == FreshPaint());

    // One undo takes every copy away.
    TheMoveTool.OnEditUndo(view);
    EXPECT_EQ(OfType(kEntityLine), std::vector<Entity*>{line});
    EXPECT_EQ(OfType(kEntityCircle), std::vector<Entity*>{circle});
    EXPECT_EQ(OfType(kEntityText), std::vector<Entity*>{text});
}

TEST_F(MoveToolMouseTest, MirrorInEachAxisThroughTheSnappedPoint)
{
    struct Case {
        int row;
        bool copy;
        // The reflected line: the axis is x = Px (rows 2, 3) or y = Py (4, 5).
        float x1, y1, x2, y2;  // relative to (x0, y0)
    } cases[] = {
        {kMoveRowFlipHorizontalMove, false, 6000, 0, 5000, 0},
        {kMoveRowFlipHorizontalCopy, true, 6000, 0, 5000, 0},
        {kMoveRowFlipVerticalMove, false, 0, 4000, 1000, 4000},
        {kMoveRowFlipVerticalCopy, true, 0, 4000, 1000, 4000},
    };
    MakeDrawing(false);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.row);
        // Every case starts from the fixture drawing as it was.
        const std::vector<Entity*> before = Entities();
        UseRow(c.row);
        DragAroundDrawing();
        ASSERT_EQ(ToolStep, 2);
        EXPECT_EQ(Prompt(), CMoveTool::BasePrompt(c.row));
        // The axis preview follows the cursor across the whole view.
        const qv::Point p = Near(Px(), Py());
        MoveAlong(qv::Point{p.x - 40, p.y + 30}, p);
        EXPECT_EQ(TheMoveTool.toolFlags[0], 1);
        const bool horizontal = c.row >= kMoveRowFlipVerticalMove;
        const qv::Point far = horizontal ? qv::Point{5, p.y} : qv::Point{p.x, 5};
        EXPECT_NE(Window().Image().GetPixel(far.x, far.y), 0xFFFFFFu);
        Press(p);
        Release(p);
        ASSERT_EQ(ToolStep, 0);
        EXPECT_EQ(Prompt(), CMoveTool::BoxPrompt(c.row));
        EXPECT_DOUBLE_EQ(horizontal ? TheMoveTool.pointY[2] : TheMoveTool.pointX[2], horizontal ? Py() : Px());

        std::vector<Entity*> lines = OfType(kEntityLine);
        ASSERT_EQ(lines.size(), c.copy ? 2u : 1u);
        ExpectLine(lines.back(), x0 + c.x1, y0 + c.y1, x0 + c.x2, y0 + c.y2);
        std::vector<Entity*> circles = OfType(kEntityCircle);
        ASSERT_FALSE(circles.empty());
        EXPECT_NEAR(circles.back()->values[0], horizontal ? x0 + 500 : 2 * Px() - (x0 + 500), 0.05);
        EXPECT_NEAR(circles.back()->values[1], horizontal ? 2 * Py() - (y0 + 500) : y0 + 500, 0.05);
        EXPECT_EQ(line->state, kStateNormal);
        EXPECT_TRUE(Pixels() == FreshPaint());

        TheMoveTool.OnEditUndo(view);
        std::vector<Entity*> now = Entities();
        std::sort(now.begin(), now.end());
        std::vector<Entity*> was = before;
        std::sort(was.begin(), was.end());
        EXPECT_EQ(now, was);
        DiscardUndo(&doc->m_entities);
        view->PaintWindow();
    }
}

TEST_F(MoveToolMouseTest, SmallPressIsAClickThatStartsAClickClickBox)
{
    MakeDrawing(false);
    UseRow(kMoveRowMove);
    // Press and release 5 pixels apart: the box starts at the release.
    const qv::Point a = Device(x0 - 500, y0 + 900);
    Press(a);
    Move({a.x + 3, a.y + 2}, qv::kMkLButton);
    Move({a.x + 5, a.y + 5}, qv::kMkLButton);
    Release({a.x + 5, a.y + 5});
    EXPECT_EQ(ToolStep, 1);
    EXPECT_EQ(TheMoveTool.rubberStart.x, a.x + 5 + view->scrollX);
    // The second corner by a click.
    const qv::Point b = Device(x0 + 1500, y0 - 700);
    MoveAlong(qv::Point{a.x + 5, a.y + 5}, b);
    Press(b);
    Release(b);
    EXPECT_EQ(ToolStep, 2);
    EXPECT_EQ(line->state, kStatePicked);
    EXPECT_EQ(circle->state, kStatePicked);
    RightClick(b);
    // A box around nothing beeps and starts again. Taken by two clicks, the
    // move row keeps the second corner's prompt; a mirror row asks for the
    // box again.
    const qv::Point c = Device(x0 + 5000, y0 - 3000), d = Device(x0 + 6000, y0 - 2000);
    const int beeps = ui.beeps;
    for (int row : {kMoveRowMove, kMoveRowFlipVerticalMove}) {
        SCOPED_TRACE(row);
        UseRow(row);
        ClickAt(c);
        ClickAt(d);
        EXPECT_EQ(ToolStep, 0);
        EXPECT_EQ(ui.beeps, beeps + (row == kMoveRowMove ? 1 : 2));
        EXPECT_EQ(Prompt(), row == kMoveRowMove ? std::string("囲む終了位置を指示して下さい。"_cp932)
                                                : CMoveTool::BoxPrompt(kMoveRowFlipVerticalMove));
    }
}

TEST_F(MoveToolMouseTest, CancelAtEveryStepLeavesNoFeedbackBehind)
{
    MakeDrawing(false);
    const std::vector<std::uint32_t> before = Pixels();
    ASSERT_GT(InkAround(Device(x0 + 500, y0), 3), 0);

    struct Case {
        int row;
        int step;  // where the right button cancels
    } cases[] = {{kMoveRowMove, 1}, {kMoveRowMove, 2}, {kMoveRowMove, 3},
                 {kMoveRowCopy, 3}, {kMoveRowFlipHorizontalMove, 2}, {kMoveRowFlipVerticalCopy, 2}};
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "row " << c.row << " step " << c.step);
        UseRow(c.row);
        const qv::Point a = Device(x0 - 500, y0 + 900), b = Device(x0 + 1500, y0 - 700);
        qv::Point last = b;
        if (c.step == 1) {
            // A click, then the box follows the cursor.
            Press(a);
            Release(a);
            MoveAlong(a, b);
            ASSERT_GT(InkAround(b, 1), 0);  // the dotted box's corner
        } else {
            DragAroundDrawing();
            // The cursor ends on the line's start: a snap marker, and for the
            // mirror rows the axis preview, are shown.
            last = Near(x0, y0);
            MoveAlong(qv::Point{last.x - 40, last.y + 30}, last);
            ASSERT_NE(ToolStepState::snapMarkKind, 0);
            if (c.step == 3) {
                Press(last);
                Release(last);
                last = Near(Px(), Py());
                MoveAlong(qv::Point{last.x - 40, last.y + 30}, last);
                ASSERT_NE(ToolStepState::snapMarkKind, 0);
            }
        }
        ASSERT_EQ(ToolStep, c.step);
        RightClick(last);
        EXPECT_EQ(ToolStep, 0);
        EXPECT_EQ(Prompt(), CMoveTool::BoxPrompt(c.row));
        EXPECT_EQ(ToolStepState::snapMarkKind, 0);
        EXPECT_EQ(line->state, kStateNormal);
        EXPECT_EQ(circle->state, kStateNormal);
        EXPECT_TRUE(Pixels() == before);
        EXPECT_EQ(Entities().size(), 3u);
        EXPECT_FALSE(doc->IsModified());
    }
}

// A move, copy or mirror that the drawing refuses is refused once, as a
// whole, before anything changes: on a protected drawing, and where a scale
// carries a copy beyond what the drawing file keeps (it would show now and
// be gone after a save and reopen), naming the scale's field.
TEST_F(MoveToolMouseTest, ARefusedMoveIsRefusedOnceAndChangesNothing)
{
    const struct {
        const char* name;
        int row;
        std::int16_t protection;
        float scale;
        const char* message;
    } cases[] = {
        {"protected: move", 0, kProtectionWrite, 1.0f, "この図面は、書きこみ禁止状態になっています。"},
        {"protected: mirror and copy", kMoveRowFlipHorizontalCopy, kProtectionWrite, 1.0f, "この図面は、書きこみ禁止状態になっています。"},
        // The 1000 mm line becomes 200 km.
        {"beyond the drawing file: move", kMoveRowMove, 0, 200000.0f, "倍率・縮尺率の値が、図面に保存できる範囲を超えています。"},
        {"beyond the drawing file: copy", kMoveRowCopy, 0, 200000.0f, "倍率・縮尺率の値が、図面に保存できる範囲を超えています。"},
    };
    MakeDrawing(false);
    const std::vector<Entity*> before = Entities();
    const std::vector<std::uint32_t> pixels = Pixels();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        doc->m_protection = c.protection;
        ToolSettings::moveScale = c.scale;
        ui.boxes.clear();
        UseRow(c.row);
        DragAroundDrawing();
        ASSERT_EQ(ToolStep, 2);
        ClickAt(Near(x0, y0));
        if (c.row < kMoveRowFlipHorizontalMove)
            ClickAt(Near(Px(), Py()));
        EXPECT_EQ(ToolStep, 0);
        ASSERT_EQ(ui.boxes.size(), 1u);
        EXPECT_EQ(qv::Cp932ToUtf8(ui.boxes[0].text), c.message);
        EXPECT_EQ(Entities(), before);
        ExpectLine(line, x0, y0, x0 + 1000, y0);
        EXPECT_EQ(line->state, kStateNormal);
        EXPECT_EQ(circle->state, kStateNormal);
        EXPECT_FALSE(doc->IsModified());
        EXPECT_EQ(doc->m_entities.undoHead, nullptr);
        EXPECT_TRUE(Pixels() == pixels);
    }
}

TEST_F(MoveToolMouseTest, SelectAllThenBaseAndDestination)
{
    MakeDrawing(false);
    UseRow(kMoveRowMove);
    TheMoveTool.OnSelectAll(view);
    EXPECT_EQ(ToolStep, 2);
    EXPECT_EQ(target->state, kStatePicked);
    ClickAt(Near(Px(), Py()));
    ClickAt(Near(x0, y0));
    ASSERT_EQ(ToolStep, 0);
    // Everything moved by base -> destination = (x0, y0) - P.
    std::vector<Entity*> points = OfType(kEntityPoint);
    ASSERT_EQ(points.size(), 1u);
    EXPECT_NEAR(points[0]->values[0], x0, 0.05);
    EXPECT_NEAR(points[0]->values[1], y0, 0.05);
    ExpectLine(OfType(kEntityLine).at(0), x0 - 3000, y0 - 2000, x0 - 2000, y0 - 2000);
}

// The select tool's drag move rebuilds a room with the same label rule as
// the move tool: the size in jo followed by the jo mark.
using SelectDragRoomTest = MoveToolMouseTest;

TEST_F(SelectDragRoomTest, MovedRoomKeepsItsJoLabel)
{
    EntityAttr a;
    a.type = kEntityRoomRect;
    a.word2 = 2;  // no name, the size with the jo mark
    a.valueCount = 10;
    const float v[10] = {x0, y0, x0 + 3640, y0, x0 + 3640, y0 + 2730, x0, y0 + 2730, x0, y0};
    const std::int16_t tags[10] = {10, 20, 10, 20, 10, 20, 10, 20, 10, 20};
    Entity* room = doc->AddRoomEntity(a, "6帖"_cp932, 0, 0, 150, 2400, 9.9372f, x0 + 100, y0 + 100, 340, tags, v);
    ASSERT_NE(room, nullptr);
    DiscardUndo(&doc->m_entities);
    room->state = kStateSelected;
    TheSelectTool.ApplyMoveBy(view, 1000, 0);

    std::vector<Entity*> rooms = OfType(kEntityRoomRect);
    ASSERT_EQ(rooms.size(), 1u);
    EXPECT_NE(rooms[0], room);
    EXPECT_NEAR(rooms[0]->values[0], x0 + 1000, 0.05);
    const Entity* label = nullptr;
    for (Entity* e : Entities())
        if (e->parent == rooms[0] && e->type == kEntityText)
            label = e;
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->text, "6帖"_cp932);
    EXPECT_NEAR(label->values[0], x0 + 1100, 0.05);
}

// A leader text moved, copied or mirrored with the move tool, or moved with
// the select tool, keeps the tags of the places of its values (60, 61 the
// leader's start, 70, 71 its end, 80, 81 the tail's end): the view finds the
// leader's points by them and draws the leader along its own points, not
// from the model's origin; the PKO writer shifts them and writes the width
// alone as 1.
using LeaderTextEditTest = MoveToolMouseTest;

TEST_F(LeaderTextEditTest, EveryEditKeepsTheTagsOfItsPoints)
{
    constexpr COLORREF kLeaderColour = 0x0000FF;
    const std::vector<std::int16_t> tags = {10, 20, 30, 40, 50, 60, 61, 70, 71, 80, 81};
    struct Case {
        const char* name;
        int row;  // of the move tool; -1 the select tool's drag
        // Where the leader's start and elbow go.
        float sx, sy, ex, ey;
    };
    MakeDrawing(false);
    const Case cases[] = {
        {"moved", kMoveRowMove, Px(), Py(), Px() + 500, Py() + 500},
        {"copied", kMoveRowCopy, Px(), Py(), Px() + 500, Py() + 500},
        {"mirrored", kMoveRowFlipHorizontalMove, 2 * Px() - x0, y0, 2 * Px() - x0 - 500, y0 + 500},
        {"moved by the select tool", -1, x0 + 1000, y0, x0 + 1500, y0 + 500},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Style 1 from (x0, y0) bending at (x0 + 500, y0 + 500), its tail
        // 100 long, the text "AB" 100 high after it; as the text tool tags it.
        EntityAttr a;
        a.type = kEntityLeaderText;
        a.subtype = 13;
        a.valueCount = 11;
        const float v[11] = {x0 + 650, y0 + 450, 100, 100, 0, x0, y0, x0 + 500, y0 + 500, x0 + 600, y0 + 500};
        Entity* leader = doc->AddEntity(a, tags.data(), kLeaderColour, v, "AB", nullptr);
        ASSERT_NE(leader, nullptr);
        DiscardUndo(&doc->m_entities);
        view->PaintWindow();

        if (c.row < 0) {
            leader->state = kStateSelected;
            TheSelectTool.ApplyMoveBy(view, 1000, 0);
        } else {
            UseRow(c.row);
            DragAroundDrawing();
            ASSERT_EQ(ToolStep, 2);
            if (c.row < kMoveRowFlipHorizontalMove)
                ClickAt(Near(x0, y0));
            ClickAt(Near(Px(), Py()));
            ASSERT_EQ(ToolStep, 0);
        }
        const std::vector<Entity*> leaders = OfType(kEntityLeaderText);
        ASSERT_EQ(leaders.size(), c.row == kMoveRowCopy ? 2u : 1u);
        const Entity& edited = *leaders.back();
        ASSERT_NE(&edited, leader);
        EXPECT_EQ(edited.tags, tags);
        EXPECT_NEAR(TaggedValue(edited, kTagLeader1X), c.sx, 0.05);
        EXPECT_NEAR(TaggedValue(edited, kTagLeader1Y), c.sy, 0.05);
        EXPECT_NEAR(TaggedValue(edited, kTagLeader2X), c.ex, 0.05);
        EXPECT_NEAR(TaggedValue(edited, kTagLeader2Y), c.ey, 0.05);
        EXPECT_EQ(TaggedValue(edited, kTagWidth), 100.0f);
        // Drawn along its own leader: ink half way from the start to the
        // elbow, as a fresh paint has it.
        const std::vector<std::uint32_t> shown = Pixels();
        EXPECT_TRUE(shown == FreshPaint());
        const qv::Point mid = Device((c.sx + c.ex) / 2, (c.sy + c.ey) / 2);
        int ink = 0;
        for (int y = mid.y - 3; y <= mid.y + 3; ++y)
            for (int x = mid.x - 3; x <= mid.x + 3; ++x)
                ink += Window().Image().GetPixel(x, y) == kLeaderColour;
        EXPECT_GT(ink, 0);

        // The next case starts from the fixture drawing again.
        if (c.row < 0)
            TheSelectTool.OnEditUndo(view);
        else
            TheMoveTool.OnEditUndo(view);
        ASSERT_EQ(OfType(kEntityLeaderText), std::vector<Entity*>{leader});
        leader->state = kStateMarked;
        DetachMarkedEntities(&doc->m_entities);
        DiscardUndo(&doc->m_entities);
    }
}

}  // namespace
