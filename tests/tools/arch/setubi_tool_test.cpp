// The equipment tool in the running program: the direction in steps of 10
// degrees, the outline on the grid node and its wall-thickness offset, the
// second click, every category placed on every reference point, the right
// button and a tool switch.
#include <algorithm>
#include <string>
#include <vector>

#include "dialogs/change_setubi_dlg.h"
#include "model/symbol_outline.h"
#include "platform/dialog.h"
#include "platform/file_dialog.h"
#include "tests/model/doc_builders.h"
#include "tests/platform/answer_in_turn.h"
#include "tests/tools/arch/plan_fixture.h"
#include "tools/arch/setubi_tool.h"

namespace {

TEST(SetubiDirection, TenDegreeStepsAndHalfATurnMoreForTheRightHandReferencePoints)
{
    struct Case {
        float x, y;
        int anchor;
        float angle;
    } cases[] = {
        {1000, 0, 0, 0},   {0, 1000, 0, 90},   {-1000, 87.5f, 0, 170},  // 175 degrees
        {-1000, -87.5f, 0, 180},                                       // 185, cut down to 180
        {0, -1000, 2, 270}, {0, 1000, 4, 90},  {1000, 0, 1, 180},      {1000, 0, 3, 180},
        {1000, -87.5f, 1, 530},                                        // 355 and 180: 535
        {0, 0, 0, 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(CSetubiTool::DirectionAngle(100, 200, 100 + c.x, 200 + c.y, c.anchor), c.angle)
            << c.x << ", " << c.y << " anchor " << c.anchor;
}

class SetubiToolTest : public PlanToolTest {
protected:
    void SetUp() override
    {
        PlanToolTest::SetUp();
        ToolSettings::considerWallThickness = 0;
        ToolSettings::setubiCategory = 3;
        ToolSettings::setubiItem = 0;
        ToolSettings::setubiAnchor = 0;
    }
    CSetubiTool& Tool() { return CSetubiTool::Instance(); }

    // The box of the symbol's lines and circles (its arcs lie inside it).
    struct Box {
        float minX = 1e30f, minY = 1e30f, maxX = -1e30f, maxY = -1e30f;
    };
    Box ChildBox(const Entity* symbol) const
    {
        Box b;
        auto take = [&b](float x, float y, float r) {
            b.minX = std::min(b.minX, x - r);
            b.maxX = std::max(b.maxX, x + r);
            b.minY = std::min(b.minY, y - r);
            b.maxY = std::max(b.maxY, y + r);
        };
        for (const Entity* e : ChildrenOf(symbol)) {
            if (e->type == kEntityLine && e->values.size() >= 4) {
                take(e->values[0], e->values[1], 0);
                take(e->values[2], e->values[3], 0);
            } else if (e->type == kEntityCircle && e->values.size() >= 3) {
                take(e->values[0], e->values[1], e->values[2]);
            }
        }
        return b;
    }
};

TEST_F(SetubiToolTest, TheOutlineFollowsTheGridNodeShiftedByHalfTheWallWhenAsked)
{
    Command(res::kToolEquipment);
    ASSERT_EQ(ToolKind, kToolKindEquipment);
    Move(Node(1, 1));
    Move(Node(1, 1));
    EXPECT_EQ(ToolStepState::symbolImageShown, 1);
    EXPECT_EQ(ToolStepState::snapMarkKind, 1);
    const SymbolOutline plain = Tool().outline;
    ASSERT_GT(plain.count, 0);
    ExpectNoFeedbackLeft("with the outline shown");
    // A node changes in two moves: the first erases, the next draws.
    Move(Node(2, 1));
    EXPECT_EQ(ToolStepState::symbolImageShown, 0);
    Move(Node(2, 1));
    EXPECT_EQ(ToolStepState::symbolImageShown, 1);

    ToolSettings::wallThickness = 150.0f;
    ToolSettings::considerWallThickness = 1;
    Move(Node(2, 1));
    Move(Node(2, 1));
    const SymbolOutline shifted = Tool().outline;
    ASSERT_EQ(shifted.count, plain.count);
    for (int i = 0; i < plain.count; ++i) {
        if (plain.opCodes[i] == kSymbolCircleRadius || plain.opCodes[i] == kSymbolArcRadius)
            continue;
        EXPECT_FLOAT_EQ(shifted.xs[i], plain.xs[i] + 75.0f) << i;
        EXPECT_FLOAT_EQ(shifted.ys[i], plain.ys[i] - 75.0f) << i;
    }
    ExpectNoFeedbackLeft("after the change");

    // With the grid hidden no outline follows the cursor, and the click
    // takes the point as clicked.
    view->gridOn = 0;
    view->PaintWindow();
    ToolStepState::snapMarkKind = 0;
    ToolStepState::symbolImageShown = 0;
    const qv::Point off = Device(NodeX(3) + 123.0f, NodeY(1) + 45.0f);
    Move(off);
    Move(off);
    EXPECT_EQ(ToolStepState::symbolImageShown, 0);
    Click(off);
    EXPECT_EQ(ToolStep, 1);
    float x, y;
    view->ScreenToWorld(&x, &y, off.x + view->scrollX, off.y + view->scrollY);
    EXPECT_FLOAT_EQ(Tool().pointX[0], x);
    EXPECT_FLOAT_EQ(Tool().pointY[0], y);
}

// A repaint that takes the grid marker away (Redraw, Edit/Undo) takes the
// outline that goes with it before the first click: the next moves and the
// click leave nothing of it behind.
TEST_F(SetubiToolTest, ARepaintThatDropsTheMarkerDropsTheOutlineWithIt)
{
    for (const int command : {res::kRedraw, static_cast<int>(qv::cmd::kEditUndo)}) {
        SCOPED_TRACE(command == res::kRedraw ? "redraw" : "Edit/Undo");
        Command(res::kToolEquipment);
        Move(Node(1, 1));
        Move(Node(1, 1));
        ASSERT_EQ(ToolStepState::symbolImageShown, 1);
        if (command != res::kRedraw) {
            // Something to undo, added behind the tool's back.
            AddDocLine(*doc, NodeX(-3), NodeY(-2), NodeX(-1), NodeY(-2));
            view->PaintWindow();
            Move(Node(1, 1));
        }
        Command(command);
        ExpectNoFeedbackLeft("after the repaint");
        MoveAlong(Node(1, 1), Node(3, -1));
        Click(Node(3, -1));
        EXPECT_EQ(ToolStep, 1);
        ExpectNoFeedbackLeft("after the first click");
        Command(res::kToolSelect);
        ExpectNoFeedbackLeft("after the tool switch");
    }
}

TEST_F(SetubiToolTest, TheSecondClickFixesTheDirectionOnceItLeavesTheInsertionPoint)
{
    ToolSettings::setubiPen = 4;
    ToolSettings::setubiSize2 = 640.0f;
    ToolSettings::stairsWidth = 820.0f;
    Command(res::kToolEquipment);
    ClickNode(0, 0);
    EXPECT_EQ(ToolStep, 1);
    ClickNode(0, 0);  // on the insertion point: no direction
    EXPECT_EQ(ToolStep, 1);
    EXPECT_TRUE(OfType({kEntityEquipment}).empty());
    // The outline turns with the cursor; the right button goes back.
    Move(Node(0, 2));
    EXPECT_EQ(Tool().rotation, 90.0f);
    RightClick(Node(0, 2));
    EXPECT_EQ(ToolStep, 0);
    Move(Node(4, 4));
    Move(Node(4, 4));
    ExpectNoFeedbackLeft("after the right button");

    ClickNode(0, 0);
    ClickNode(-2, 0);
    const std::vector<Entity*> symbols = OfType({kEntityEquipment});
    ASSERT_EQ(symbols.size(), 1u);
    const Entity& s = *symbols[0];
    EXPECT_EQ(s.subtype, 300);
    EXPECT_EQ(s.word2, 0);
    EXPECT_EQ(s.word3, 4);
    EXPECT_EQ(s.values, (std::vector<float>{NodeX(0), NodeY(0), 180.0f, 0.0f, 0.0f}));
    EXPECT_FLOAT_EQ(s.aux1, 640.0f);
    EXPECT_FLOAT_EQ(s.aux2, 820.0f);
    EXPECT_EQ(s.colour, 0u);
    EXPECT_EQ(ToolStep, 0);
    EXPECT_EQ(ToolStepState::symbolImageShown, 0);
    ExpectNoFeedbackLeft("after the placement");

    // A tool switch while the outline turns takes it away.
    ClickNode(3, 3);
    Move(Node(5, 4));
    Command(res::kToolSelect);
    EXPECT_EQ(ToolStep, 0);
    EXPECT_EQ(ToolStepState::symbolImageShown, 0);
    ExpectNoFeedbackLeft("after the tool switch");
}

TEST_F(SetubiToolTest, EveryCategoryIsPlacedOnEachReferencePoint)
{
    Command(res::kToolEquipment);
    std::size_t placed = 0;
    for (int category = 0; category < 12; ++category) {
        for (int anchor = 0; anchor < 5; ++anchor) {
            SCOPED_TRACE("category " + std::to_string(category) + ", reference point " + std::to_string(anchor));
            ToolSettings::setubiCategory = static_cast<std::int16_t>(category);
            ToolSettings::setubiAnchor = static_cast<std::int16_t>(anchor);
            ClickNode(0, 0);
            ClickNode(3, 0);  // due east
            const std::vector<Entity*> symbols = OfType({kEntityEquipment});
            ASSERT_EQ(symbols.size(), ++placed);
            const Entity* s = symbols.back();
            EXPECT_EQ(s->subtype, 100 * category);
            EXPECT_EQ(s->word2, anchor);
            const bool rightHand = anchor == 1 || anchor == 3;
            EXPECT_EQ(s->values[2], rightHand ? 180.0f : 0.0f);
            // Where the symbol lies from its insertion point: the reference
            // point's corner, turned half round for the right-hand ones.
            const Box b = ChildBox(s);
            ASSERT_LT(b.minX, b.maxX);
            const float x0 = NodeX(0), y0 = NodeY(0), e = 1.0f;
            switch (anchor) {
            case 0:
            case 3:  // right and below
                EXPECT_GE(b.minX, x0 - e);
                EXPECT_LE(b.maxY, y0 + e);
                break;
            case 1:
            case 2:  // right and above
                EXPECT_GE(b.minX, x0 - e);
                EXPECT_GE(b.minY, y0 - e);
                break;
            default:  // round it
                EXPECT_LT(b.minX, x0);
                EXPECT_GT(b.maxX, x0);
                EXPECT_LT(b.minY, y0);
                EXPECT_GT(b.maxY, y0);
                break;
            }
            ExpectNoFeedbackLeft();
            Command(qv::cmd::kEditUndo);
            DiscardUndo(&doc->m_entities);
            --placed;
        }
    }
    EXPECT_TRUE(boxes.empty());
}

TEST_F(SetubiToolTest, TheOutlineShowsTheSymbolsArcsToo)
{
    // The second direction mark has arcs; drawn with them the outline
    // changes more of the picture than without, and drawn twice nothing.
    ToolSettings::setubiCategory = 10;
    ToolSettings::setubiItem = 1;
    view->zoom *= 8.0f;  // the rings of arcs some 100 pixels across
    SetPitch(1);
    Command(res::kToolEquipment);
    Move(Node(0, 0));
    Move(Node(0, 0));
    ASSERT_EQ(ToolStepState::symbolImageShown, 1);
    CSetubiTool& tool = Tool();
    const int arcs = static_cast<int>(std::count(tool.outline.opCodes.begin(), tool.outline.opCodes.end(),
                                                 static_cast<std::int16_t>(kSymbolArc)));
    ASSERT_GT(arcs, 0);
    view->PaintWindow();
    const std::vector<std::uint32_t> plain = Pixels();
    auto changed = [&] {
        const std::vector<std::uint32_t> now = Pixels();
        int n = 0;
        for (std::size_t i = 0; i < now.size(); ++i)
            n += now[i] != plain[i];
        return n;
    };
    const qv::Point at = Node(0, 0);
    const qv::Point logical{at.x + view->scrollX, at.y + view->scrollY};
    tool.DrawOutlineAt(view, logical);
    const int withArcs = changed();
    tool.DrawOutlineAt(view, logical);
    EXPECT_EQ(changed(), 0);
    const SymbolOutline kept = tool.outline;
    for (std::int16_t& op : tool.outline.opCodes)
        if (op == kSymbolArc)
            op = kSymbolNoDraw;
    tool.DrawOutlineAt(view, logical);
    const int withoutArcs = changed();
    tool.DrawOutlineAt(view, logical);
    tool.outline = kept;
    EXPECT_GT(withArcs, withoutArcs + 10 * arcs);
    ToolStepState::symbolImageShown = 0;
    ToolStepState::snapMarkKind = 0;
}

// A kitchen of a drawing written before the symbols kept the wall thickness
// they were moved in by (0 for every one, its children moved in by half the
// 150 mm of the setting then), opened and edited with the default settings:
// an unchanged dialog, a drag and a move leave its figure where it stood
// against its wall, moved by what the drag and the move give. The symbols of
// a drawing written now read as they were written.
TEST_F(SetubiToolTest, ASymbolOfAnOlderDrawingStaysAgainstItsWallWhenEdited)
{
    ToolSettings::considerWallThickness = 1;
    ToolSettings::wallThickness = 150.0f;
    struct Case {
        const char* drawing;
        float builtWith;  // the wall thickness its children were built with
        float written;    // the one written for it
    };
    const Case cases[] = {
        {"an older drawing", 150.0f, 0.0f},
        {"a drawing of now, moved in", 150.0f, 150.0f},
        {"a drawing of now, not moved in", 0.0f, 0.0f},
    };
    const std::string path = home / "kitchen.qvl";
    const qv::FileDialogHook previousFile = qv::SetFileDialogHook(ChooseFile(path));
    int setubiDialogs = 0;
    const qv::ModalDialogHook previousDialog = qv::SetModalDialogHook([&setubiDialogs](qv::Dialog& d) {
        setubiDialogs += dynamic_cast<CChangeSetubiDlg*>(&d) != nullptr;
        return qv::kIdOk;
    });
    const auto symbol = [this]() -> Entity* {
        const std::vector<Entity*> found = OfType({kEntityEquipment});
        return found.size() == 1 ? found[0] : nullptr;
    };
    const auto lineMiddle = [this](const Entity* owner) {
        for (const Entity* c : ChildrenOf(owner))
            if (c->type == kEntityLine)
                return Device((c->values[0] + c->values[2]) / 2, (c->values[1] + c->values[3]) / 2);
        return qv::Point{};
    };
    enum class Edit { unchangedDialog, drag, move };
    const struct {
        Edit edit;
        const char* name;
    } edits[] = {{Edit::unchangedDialog, "its dialog answered OK unchanged"},
                 {Edit::drag, "a drag with the select tool"},
                 {Edit::move, "the move tool"}};

    for (const Case& c : cases) {
        {
            CQuorvel2Doc written;
            ASSERT_TRUE(written.OnNewDocument());
            EntityAttr a;
            a.type = kEntityEquipment;
            a.subtype = 0;  // the first kitchen
            a.word2 = 0;    // by its top left corner
            a.word3 = static_cast<std::int16_t>(ToolSettings::setubiPen);
            a.valueCount = 5;
            const float values[5] = {NodeX(0), NodeY(0), 0.0f, 0.0f, 0.0f};
            Entity* kitchen = written.AddSetubiEntity(values, a, 0, 0.0f, 0.0f, c.builtWith);
            ASSERT_NE(kitchen, nullptr);
            kitchen->aux3 = c.written;
            written.m_infoEntered = 1;
            ASSERT_TRUE(written.OnSaveDocument(path));
        }
        for (const auto& e : edits) {
            SCOPED_TRACE(std::string(c.drawing) + ", " + e.name);
            Command(res::kToolSelect);
            doc->SetModifiedFlag(false);
            Command(qv::cmd::kFileOpen);
            qv::test::ProcessEvents();
            ASSERT_EQ(doc->PathName(), path);
            view->PaintWindow();
            Entity* kitchen = symbol();
            ASSERT_NE(kitchen, nullptr);
            ASSERT_FALSE(ChildrenOf(kitchen).empty());
            const float x = kitchen->values[0], y = kitchen->values[1];
            const Box opened = ChildBox(kitchen);
            if (e.edit == Edit::unchangedDialog) {
                setubiDialogs = 0;
                DoubleClick(lineMiddle(kitchen));
                ASSERT_EQ(setubiDialogs, 1);
            } else if (e.edit == Edit::drag) {
                Click(lineMiddle(kitchen));
                ASSERT_EQ(kitchen->state, kStateSelected);
                const qv::Point from = lineMiddle(kitchen);
                Drag(from, qv::Point{from.x + 60, from.y - 40});
            } else {
                // A box round it, a base and a destination two modules
                // apart.
                ToolKind = kToolKindMove;
                ToolSubMode = kMoveRowMove;
                ToolStep = 0;
                Drag(Device(opened.minX - 300, opened.maxY + 300), Device(opened.maxX + 300, opened.minY - 300));
                ASSERT_EQ(ToolStep, 2);
                ClickNode(6, 6);
                ClickNode(8, 5);
            }
            kitchen = symbol();
            ASSERT_NE(kitchen, nullptr);
            // The figure stands where it stood, moved by what its reference
            // point moved.
            const float dx = kitchen->values[0] - x, dy = kitchen->values[1] - y;
            if (e.edit != Edit::unchangedDialog) {
                ASSERT_TRUE(dx != 0.0f || dy != 0.0f) << "nothing moved";
            }
            const Box b = ChildBox(kitchen);
            EXPECT_NEAR(b.minX, opened.minX + dx, 0.01f);
            EXPECT_NEAR(b.maxX, opened.maxX + dx, 0.01f);
            EXPECT_NEAR(b.minY, opened.minY + dy, 0.01f);
            EXPECT_NEAR(b.maxY, opened.maxY + dy, 0.01f);
        }
    }
    qv::SetModalDialogHook(previousDialog);
    qv::SetFileDialogHook(previousFile);
}

}  // namespace
