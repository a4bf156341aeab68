// Plan objects rebuilt after they were placed, in the running program: a
// kitchen placed against a wall, a sliding window and stairs on a wall
// centre line keep the figure they were built with when the wall settings
// change afterwards, through the property dialog's OK, the select tool's
// drag and the move tool's move, copy, turn and mirror; a room moved keeps
// the label the user gave it.
#include <cmath>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "dialogs/change_setubi_dlg.h"
#include "dialogs/change_stairs_dlg.h"
#include "dialogs/change_text_dlg.h"
#include "platform/cp932_literal.h"
#include "platform/dialog.h"
#include "tests/tools/arch/plan_fixture.h"

namespace {

// What an object shows: each child's type and values, in list order.
using Figure = std::vector<std::pair<int, std::vector<float>>>;

class PlanRebuildTest : public PlanToolTest {
protected:
    void SetUp() override
    {
        ASSERT_NO_FATAL_FAILURE(PlanToolTest::SetUp());
        AnswerModalDialogs();
        PlacingSettings();
    }
    void TearDown() override
    {
        PlanToolTest::TearDown();
        ResetToolSettings();
    }

    // The wall settings the objects are placed with, and the ones the user
    // changes them to afterwards.
    static void PlacingSettings()
    {
        ToolSettings::wallThickness = 120.0f;
        ToolSettings::considerWallThickness = 1;
    }
    static void LaterSettings()
    {
        ToolSettings::wallThickness = 200.0f;
        ToolSettings::considerWallThickness = 0;
    }

    struct Kind {
        const char* name;
        int type;
        std::function<void(PlanRebuildTest&)> place;
    };
    static std::vector<Kind> Kinds()
    {
        return {
            {"a kitchen against the wall", kEntityEquipment,
             [](PlanRebuildTest& t) {
                 ToolSettings::setubiCategory = 0;
                 ToolSettings::setubiItem = 0;
                 ToolSettings::setubiAnchor = 0;
                 t.Command(res::kToolEquipment);
                 t.ClickNode(0, 0);
                 t.ClickNode(2, 0);
             }},
            {"a sliding window on the wall", 121,
             [](PlanRebuildTest& t) {
                 ToolSettings::tateguId = 4;
                 t.Command(res::kToolFitting);
                 t.ClickNode(0, 0);
                 t.ClickNode(2, 0);
             }},
            {"stairs on the wall centre line", kEntityStairs,
             [](PlanRebuildTest& t) {
                 ToolSettings::stairsShapeLow = 0;
                 ToolSettings::stairsShapeHigh = 0;
                 ToolSettings::setubiItem = 0;
                 ToolSettings::stairsWidth = 910.0f;
                 t.Command(res::kToolStairs);
                 t.ClickNode(0, 0);
                 t.ClickNode(0, 3);
                 t.ClickNode(0, 3);
             }},
        };
    }

    // An empty drawing with the object of `kind` placed with the placing
    // settings, the select tool current.
    Entity* Place(const Kind& kind)
    {
        doc->SetModifiedFlag(false);
        Command(qv::cmd::kFileNew);
        qv::test::ProcessEvents();
        PlacingSettings();
        kind.place(*this);
        Command(res::kToolSelect);
        view->PaintWindow();
        return Newest(kind.type);
    }
    Entity* Newest(int type) const
    {
        const std::vector<Entity*> found = OfType({type});
        return found.empty() ? nullptr : found.back();
    }
    Figure FigureOf(const Entity* owner) const
    {
        Figure f;
        for (const Entity* c : ChildrenOf(owner))
            f.emplace_back(c->type, c->values);
        return f;
    }
    // The middle of the object's first line: a point that picks it.
    qv::Point OnObject(const Entity* owner) const
    {
        for (const Entity* c : ChildrenOf(owner))
            if (c->type == kEntityLine && c->values.size() >= 4)
                return Device((c->values[0] + c->values[2]) / 2, (c->values[1] + c->values[3]) / 2);
        ADD_FAILURE() << "no line among the children";
        return {};
    }

    // ---- the edits, as the user makes them

    void PressDialogOk(const Entity* object)
    {
        answer = [](qv::Dialog&) { return qv::kIdOk; };
        DoubleClick(OnObject(object));
        answer = nullptr;
    }
    // A double click on the object, its dialog changed by `change`, then OK.
    void EditInDialog(const Entity* object, const std::function<void(qv::Dialog&)>& change)
    {
        answer = [&change](qv::Dialog& d) {
            change(d);
            d.SimulateNotify(qv::kIdOk, qv::Notify::clicked);
            return qv::kIdOk;
        };
        DoubleClick(OnObject(object));
        answer = nullptr;
    }
    void DragWithSelectTool(const Entity* object)
    {
        const qv::Point from = OnObject(object);
        Click(from);
        const qv::Point to{from.x + 2 * (Node(1, 0).x - Node(0, 0).x), from.y - (Node(0, 1).y - Node(0, 0).y)};
        Press(from);
        MoveAlong(from, to, qv::kMkLButton);
        Release(to);
    }
    // The move tool's move row on everything around node (0, 0), from `base` to
    // `destination`.
    void UseMoveToolBetween(qv::Point base, qv::Point destination, float scale = 1.0f)
    {
        ToolSettings::moveScale = scale;
        SelectForMoveTool(kMoveRowMove);
        Click(base);
        Click(destination);
        ToolSettings::moveScale = 1.0f;
        Command(res::kToolSelect);
    }
    void SelectForMoveTool(int row)
    {
        ToolKind = kToolKindMove;
        ToolSubMode = row;
        ToolStep = 0;
        Drag(Node(-3, 5), Node(6, -3));
    }
    // The move tool's row on everything around the object: the box, then
    // the base and the destination (or the mirror axis).
    void UseMoveTool(int row, float scale = 1.0f, float angle = 0.0f)
    {
        ToolSettings::moveScale = scale;
        ToolSettings::moveAngle = angle;
        SelectForMoveTool(row);
        Click(Node(-1, -1));
        if (row < kMoveRowFlipHorizontalMove)
            Click(Node(3, 1));
        ToolSettings::moveScale = 1.0f;
        ToolSettings::moveAngle = 0.0f;
        Command(res::kToolSelect);
    }

    struct Edit {
        const char* name;
        std::function<void(PlanRebuildTest&, const Entity*)> make;
    };
    static std::vector<Edit> Edits()
    {
        return {
            {"OK on the unchanged property dialog", [](PlanRebuildTest& t, const Entity* e) { t.PressDialogOk(e); }},
            {"a drag of the select tool", [](PlanRebuildTest& t, const Entity* e) { t.DragWithSelectTool(e); }},
            {"a move", [](PlanRebuildTest& t, const Entity*) { t.UseMoveTool(kMoveRowMove); }},
            {"a copy", [](PlanRebuildTest& t, const Entity*) { t.UseMoveTool(kMoveRowCopy); }},
            {"a move turned and scaled",
             [](PlanRebuildTest& t, const Entity*) { t.UseMoveTool(kMoveRowMove, 1.5f, 90.0f); }},
            {"a mirror", [](PlanRebuildTest& t, const Entity*) { t.UseMoveTool(kMoveRowFlipHorizontalMove); }},
        };
    }

    // The dialogs' answer and count kept by ProgramTest, by this fixture's names.
    std::function<int(qv::Dialog&)>& answer = answerDialog;
    int& dialogs = dialogsShown;
};

TEST_F(PlanRebuildTest, AnObjectRebuiltKeepsTheFigureItWasBuiltWith)
{
    for (const Kind& kind : Kinds()) {
        for (const Edit& edit : Edits()) {
            SCOPED_TRACE(std::string(kind.name) + ", " + edit.name);
            // The edit made after the wall settings changed gives what it
            // gives with the settings the object was placed with.
            Entity* placed = Place(kind);
            ASSERT_NE(placed, nullptr);
            ASSERT_FALSE(ChildrenOf(placed).empty());
            const Figure original = FigureOf(placed);
            const std::vector<float> values = placed->values;
            const std::vector<std::uint32_t> picture = Pixels();
            LaterSettings();
            edit.make(*this, placed);
            Entity* edited = Newest(kind.type);
            ASSERT_NE(edited, nullptr);
            // OK on a dialog that builds the object over again as it was is
            // no edit: the object stays; every other edit rebuilds it.
            if (std::string(edit.name).find("dialog") == std::string::npos) {
                ASSERT_NE(edited, placed) << "the object was rebuilt";
            }
            const Figure later = FigureOf(edited);
            if (edited->values == values) {
                EXPECT_EQ(later, original) << "nothing changed: the same figure";
                EXPECT_TRUE(Pixels() == picture) << "nothing changed: the same picture";
            }

            Place(kind);
            edit.make(*this, Newest(kind.type));
            ASSERT_NE(Newest(kind.type), nullptr);
            EXPECT_EQ(later, FigureOf(Newest(kind.type)));
            EXPECT_EQ(dialogs > 0, std::string(edit.name).find("dialog") != std::string::npos);
            dialogs = 0;
        }
    }
}

TEST_F(PlanRebuildTest, AFieldChangedInTheDialogChangesOnlyWhatItGoverns)
{
    // Wider stairs: the band still starts on the face of the 120 mm wall,
    // and only the width grows, 1000 - 120.
    Entity* stairs = Place(Kinds()[2]);
    ASSERT_NE(stairs, nullptr);
    EXPECT_FLOAT_EQ(stairs->aux3, 120.0f) << "the wall thickness they were built with";
    LaterSettings();
    EditInDialog(stairs, [](qv::Dialog& d) { d.SetItemText(CChangeStairsDlg::kWidthEdit, "1000"); });
    Entity* wider = Newest(kEntityStairs);
    ASSERT_NE(wider, stairs);
    EXPECT_FLOAT_EQ(wider->aux2, 1000.0f);
    EXPECT_FLOAT_EQ(wider->aux3, 120.0f);
    const Entity* tread = ChildrenOf(wider).front();
    ASSERT_EQ(tread->type, kEntityLine);
    EXPECT_NEAR(std::fmin(tread->values[0], tread->values[2]), NodeX(0) + 60.0f, 0.01) << "on the face of the wall";
    EXPECT_NEAR(std::fabs(tread->values[2] - tread->values[0]), 880.0f, 0.01);

    // Put on a wall only now, stairs take the wall thickness of today.
    Command(res::kToolStairs);
    ToolSettings::considerWallThickness = 0;
    ClickNode(3, 0);
    ClickNode(3, 3);
    ClickNode(3, 3);
    Command(res::kToolSelect);
    Entity* free = Newest(kEntityStairs);
    ASSERT_NE(free, wider);
    EXPECT_EQ(free->aux3, 0.0f);
    EditInDialog(free, [](qv::Dialog& d) { d.SimulateNotify(CChangeStairsDlg::kWallCheck, qv::Notify::clicked); });
    Entity* onWall = Newest(kEntityStairs);
    EXPECT_EQ(onWall->subtype, 10);
    EXPECT_FLOAT_EQ(onWall->aux3, 200.0f);

    // A kitchen turned in the dialog turns about its point and stays moved
    // in by half the wall it was placed against.
    Entity* kitchen = Place(Kinds()[0]);
    const Figure placed = FigureOf(kitchen);
    LaterSettings();
    EditInDialog(kitchen, [](qv::Dialog& d) { d.SetItemText(CChangeSetubiDlg::kAngleEdit, "90"); });
    Entity* turned = Newest(kEntityEquipment);
    ASSERT_NE(turned, kitchen);
    const Figure now = FigureOf(turned);
    ASSERT_EQ(now.size(), placed.size());
    const float x0 = turned->values[0], y0 = turned->values[1];
    for (std::size_t i = 0; i < now.size(); ++i) {
        if (now[i].first != kEntityLine)
            continue;
        // (x, y) about the insertion point turned by 90 degrees is (-y, x).
        EXPECT_NEAR(now[i].second[0], x0 - (placed[i].second[1] - y0), 0.05) << i;
        EXPECT_NEAR(now[i].second[1], y0 + (placed[i].second[0] - x0), 0.05) << i;
    }
}

TEST_F(PlanRebuildTest, AMovedRoomKeepsTheLabelTheUserGaveIt)
{
    ToolSettings::roomMode = kRoomModeRect;
    ToolSettings::roomTypeIndex = 1;  // 洋室 and its size in jo
    ToolSettings::wallColor = qv::Rgb(0, 0, 160);
    Command(res::kToolRoomRect);
    ClickNode(0, 0);
    Move(Node(2, 1));
    ClickNode(4, 3);
    Command(res::kToolSelect);
    ASSERT_EQ(OfType({kEntityRoomRect}).size(), 1u);
    const auto labelOf = [this](const Entity* room) -> const Entity* {
        for (const Entity* c : ChildrenOf(room))
            if (c->type == kEntityText)
                return c;
        return nullptr;
    };
    const Entity* generated = labelOf(OfType({kEntityRoomRect})[0]);
    ASSERT_NE(generated, nullptr);
    EXPECT_EQ(generated->text, std::string("洋室6"_cp932));

    // The label written anew in the text dialog, smaller and in red.
    answer = [](qv::Dialog& d) {
        d.SetItemText(CChangeTextDlg::kStringEdit, "居間"_cp932);
        d.SetItemText(CChangeTextDlg::kHeightEdit, "250");
        d.SetItemText(CChangeTextDlg::kWidthEdit, "200");
        d.SimulateNotify(qv::kIdOk, qv::Notify::clicked);
        return qv::kIdOk;
    };
    DoubleClick(Device(generated->values[0] + 170.0f, generated->values[1] + 170.0f));
    answer = nullptr;
    Entity* room = OfType({kEntityRoomRect})[0];
    const Entity* edited = labelOf(room);
    ASSERT_NE(edited, nullptr);
    ASSERT_EQ(edited->text, std::string("居間"_cp932));
    const std::vector<float> before = edited->values;
    const std::string font = edited->font;
    ToolSettings::wallColor = qv::Rgb(200, 0, 0);
    ToolSettings::textFontName = "ＭＳ明朝"_cp932;

    // Dragged one node to the right with the select tool.
    Click(Node(1, 1));
    Press(Node(1, 1));
    MoveAlong(Node(1, 1), Node(2, 1), qv::kMkLButton);
    Release(Node(2, 1));
    ASSERT_EQ(OfType({kEntityRoomRect}).size(), 1u);
    Entity* moved = OfType({kEntityRoomRect})[0];
    ASSERT_NE(moved, room);
    ASSERT_FLOAT_EQ(moved->values[0], room->values[0] + pitch);
    const Entity* kept = labelOf(moved);
    ASSERT_NE(kept, nullptr);
    EXPECT_EQ(kept->text, std::string("居間"_cp932));
    EXPECT_EQ(kept->font, font);
    EXPECT_EQ(kept->values, (std::vector<float>{before[0] + pitch, before[1], before[2], before[3], before[4]}));
    for (const Entity* c : ChildrenOf(moved)) {
        if (c->type == kEntityRoomOutline) {
            EXPECT_EQ(c->colour, qv::Rgb(0, 0, 160)) << "the outline keeps its colour";
        }
    }

    // The move tool carries it as well, one node up.
    UseMoveToolBetween(Node(-1, -1), Node(-1, 0));
    Entity* carried = OfType({kEntityRoomRect})[0];
    ASSERT_NE(carried, moved);
    const Entity* still = labelOf(carried);
    ASSERT_NE(still, nullptr);
    EXPECT_EQ(still->text, std::string("居間"_cp932));
    EXPECT_EQ(still->font, font);
    EXPECT_NEAR(still->values[0], before[0] + pitch, 0.01);
    EXPECT_NEAR(still->values[1], before[1] + pitch, 0.01);
    EXPECT_EQ(still->values[2], 250.0f);
    EXPECT_EQ(still->values[3], 200.0f);
    ExpectNoFeedbackLeft();

    // Scaled, the room's size changes: the label the room type wrote shows
    // the new area, the user's stays as written.
    UseMoveToolBetween(Node(-1, -1), Node(-1, -1), 2.0f);
    EXPECT_EQ(labelOf(OfType({kEntityRoomRect})[0])->text, std::string("居間"_cp932));
    doc->SetModifiedFlag(false);
    Command(qv::cmd::kFileNew);
    Command(res::kToolRoomRect);
    ClickNode(0, 0);
    Move(Node(2, 1));
    ClickNode(4, 3);
    UseMoveToolBetween(Node(-1, -1), Node(-1, -1), 2.0f);
    ASSERT_EQ(OfType({kEntityRoomRect}).size(), 1u);
    EXPECT_EQ(labelOf(OfType({kEntityRoomRect})[0])->text, std::string("洋室24"_cp932));
}

}  // namespace
