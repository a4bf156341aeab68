// A figure started by the plan tools and what ends it: another kind or item
// chosen in the fitting, equipment, room and stairs palettes ends it as a
// tool change does, so that the next click starts afresh; the area table placed while a
// tool is current takes its own press and release, shows its outline at the
// pointer and its prompt, and leaves the tool as it was.
#include <functional>
#include <string>
#include <vector>

#include "model/fitting_kinds.h"
#include "platform/cp932_literal.h"
#include "platform/dialog.h"
#include "tests/tools/arch/plan_fixture.h"
#include "tools/arch/pop_room_dlg.h"
#include "tools/arch/pop_setubi_dlg.h"
#include "tools/arch/pop_tategu_dlg.h"
#include "tools/arch/strairs_dlg.h"
#include "view/view_prompts.h"

namespace {

class StartedFigureTest : public PlanToolTest {
protected:
    void SetUp() override
    {
        PlanToolTest::SetUp();
        AnswerModalDialogs();
        ToolSettings::objectHeight = 2300.0f;
        ToolSettings::wallThickness = 120.0f;
        ToolSettings::considerWallThickness = 1;
    }
    std::string Prompt() { return Frame().msgDialog->text; }

    // The fitting kinds, as a fitting entity's type.
    std::vector<Entity*> Fittings() const
    {
        std::vector<Entity*> found;
        for (Entity* e = doc->m_entities.head; e; e = e->next)
            if (e->state != kStateMarked && e->type >= kEntityFittingFirst && e->type <= kEntityFittingLast)
                found.push_back(e);
        return found;
    }
    // The pixels that differ between two pictures within a pixel of `p`.
    int Differing(const std::vector<std::uint32_t>& a, const std::vector<std::uint32_t>& b, qv::Point p)
    {
        const auto stride = static_cast<std::size_t>(Image().Stride());
        int n = 0;
        for (int y = p.y - 1; y <= p.y + 1; ++y)
            for (int x = p.x - 1; x <= p.x + 1; ++x) {
                const std::size_t i = static_cast<std::size_t>(y) * stride + static_cast<std::size_t>(x);
                n += i < a.size() && i < b.size() && a[i] != b[i];
            }
        return n;
    }
};

// A two-click kind placed, a habitual third click starts the next one; the
// kind changed in the palette then ends that start, the prompt asks for the
// first point, nothing of the start stays on the view, and the next click
// starts the new kind instead of completing a fitting across the rooms.
TEST_F(StartedFigureTest, AnotherKindInTheFittingPaletteEndsTheStartedFitting)
{
    struct Case {
        const char* name;
        int from;
        std::vector<std::pair<int, int>> clicks;  // after the placed one
        int to;
    };
    const std::vector<Case> cases = {
        {"sliding door, one click, to an opening", 4, {{0, 2}}, 16},
        {"opening, one click, to a door", 16, {{0, 2}}, 0},
        {"door, two clicks, to a sliding door", 0, {{0, 2}, {3, 2}}, 4},
        {"sliding door, one click, to an accordion door", 4, {{0, 2}}, 14},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ToolSettings::tateguId = static_cast<std::int16_t>(c.from);
        Command(res::kToolFitting);
        auto* palette = dynamic_cast<CPopTateguDlg*>(Frame().Popup(kPopupFitting));
        ASSERT_NE(palette, nullptr);
        const std::string startPrompt = Prompt();
        for (auto [i, j] : c.clicks)
            ClickNode(i, j);
        Move(Node(2, 4));
        Move(Node(2, 4));
        ASSERT_GT(ToolStep, 0);
        const std::size_t before = Fittings().size();

        palette->SimulateNotify(CPopTateguDlg::KindButtonId(c.to), qv::Notify::clicked);
        EXPECT_EQ(ToolSettings::tateguId, c.to);
        EXPECT_EQ(ToolStep, 0) << "the start is given up";
        EXPECT_EQ(Prompt(), startPrompt) << "the tool waits for its first point";
        ExpectNoFeedbackLeft("after the kind changed");
        ClickNode(6, 2);
        EXPECT_EQ(Fittings().size(), before) << "the click starts the new kind";
        EXPECT_EQ(ToolStep, 1);
        ExpectNoFeedbackLeft("after the next click");
        Command(res::kToolSelect);
        ExpectNoFeedbackLeft("after the tool switch");
    }
}

// The equipment palette: an item or a category chosen after the first click
// ends the symbol started, so that no second click turns it across a wall.
TEST_F(StartedFigureTest, AnotherItemInTheEquipmentPaletteEndsTheStartedSymbol)
{
    enum class Choice { item, category };
    for (Choice choice : {Choice::item, Choice::category}) {
        SCOPED_TRACE(choice == Choice::item ? "item" : "category");
        ToolSettings::setubiCategory = 0;
        ToolSettings::setubiItem = 0;
        Command(res::kToolEquipment);
        auto* palette = dynamic_cast<CPopSetubiDlg*>(Frame().Popup(kPopupEquipment));
        ASSERT_NE(palette, nullptr);
        const std::string startPrompt = Prompt();
        ClickNode(0, 0);
        Move(Node(2, 1));
        Move(Node(2, 1));
        ASSERT_EQ(ToolStep, 1);
        if (choice == Choice::item)
            palette->SimulateNotify(CPopSetubiDlg::kItemList, qv::Notify::selectionChanged, 1);
        else
            palette->SimulateNotify(CPopSetubiDlg::kCategoryButtons[3], qv::Notify::clicked);
        EXPECT_EQ(ToolStep, 0) << "the symbol started is given up";
        EXPECT_EQ(Prompt(), startPrompt);
        ExpectNoFeedbackLeft("after the choice");
        ClickNode(3, 0);
        EXPECT_TRUE(OfType({kEntityEquipment}).empty()) << "the click starts the new symbol";
        EXPECT_EQ(ToolStep, 1);
        Command(res::kToolSelect);
        ExpectNoFeedbackLeft("after the tool switch");
    }
}

// The room and stairs palettes alike: another room type, stairs shape or
// side chosen after the first corners ends the room or run started, with
// the start prompt back and nothing of it left on the view; the next click
// is a first corner again.
TEST_F(StartedFigureTest, AnotherChoiceInTheRoomAndStairsPalettesEndsTheStartedFigure)
{
    struct Case {
        const char* name;
        int command;
        int popupKind;
        int corners;  // clicked before the choice
        std::function<void(qv::Dialog&)> choose;
    };
    const std::vector<Case> cases = {
        {"rectangular room, another type", res::kToolRoomRect, kPopupRoom, 1,
         [](qv::Dialog& p) { p.SimulateNotify(CPopRoomDlg::kTypeList, qv::Notify::selectionChanged, 1); }},
        {"room of lines, another type", res::kToolRoomLines, kPopupRoom, 2,
         [](qv::Dialog& p) { p.SimulateNotify(CPopRoomDlg::kTypeList, qv::Notify::selectionChanged, 2); }},
        {"stairs, another shape", res::kToolStairs, kPopupStairs, 2,
         [](qv::Dialog& p) { p.SimulateNotify(CStrairsDlg::kShapeButtons[3], qv::Notify::clicked); }},
        {"stairs, the other side", res::kToolStairs, kPopupStairs, 2,
         [](qv::Dialog& p) { p.SimulateNotify(CStrairsDlg::kLeftSide, qv::Notify::clicked); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ToolSettings::roomTypeIndex = 0;
        ToolSettings::stairsShapeLow = 0;
        ToolSettings::stairsShapeHigh = 0;
        ToolSettings::setubiItem = 0;
        Command(c.command);
        qv::Dialog* palette = Frame().Popup(c.popupKind);
        ASSERT_NE(palette, nullptr);
        const std::string startPrompt = Prompt();
        for (int i = 0; i < c.corners; ++i)
            ClickNode(3 * i, 0);
        Move(Node(4, 3));
        Move(Node(4, 3));
        ASSERT_EQ(ToolStep, c.corners);
        EXPECT_NE(Prompt(), startPrompt);

        c.choose(*palette);
        EXPECT_EQ(ToolStep, 0) << "the start is given up";
        EXPECT_EQ(Prompt(), startPrompt) << "the tool waits for its first point";
        ExpectNoFeedbackLeft("after the choice");
        ClickNode(6, 3);
        EXPECT_TRUE(OfType({kEntityRoomRect, kEntityRoomLines, kEntityStairs, kEntityStairs2}).empty())
            << "the click starts afresh";
        EXPECT_EQ(ToolStep, 1);
        ExpectNoFeedbackLeft("after the next click");
        Command(res::kToolSelect);
        ExpectNoFeedbackLeft("after the tool switch");
    }
}

// The area table placed with the delete, fitting, room and select tools
// current: its prompt and outline until the click, whose press reaches no
// tool but the select tool (which has the release too); the tool's next
// click is the tool's own, and the view stays a fresh paint.
TEST_F(StartedFigureTest, TheAreaTablePlacementTakesItsClickAndShowsItsOutline)
{
    const std::vector<std::pair<const char*, int>> tools = {
        {"delete", res::kToolDelete}, {"fitting", res::kToolFitting}, {"room", res::kToolRoomRect},
        {"select", res::kToolSelect}};
    for (auto [name, command] : tools) {
        SCOPED_TRACE(name);
        ToolSettings::tateguId = 4;
        Command(command);
        const std::string toolPrompt = Prompt();
        AreaTableShown = 0;
        Command(res::kAreaTable);
        ASSERT_EQ(view->bandPurpose, 3);
        EXPECT_EQ(Prompt(), std::string(kAreaTablePrompt)) << "where the table goes";

        // The outline follows the pointer: its lower-left corner there, one
        // table (3600 wide, two rows of 400) up and to the right.
        const std::vector<std::uint32_t> bare = Pixels();
        Move(Node(-3, -2));
        Move(Node(-3, -1));
        ExpectNoFeedbackLeft("with the outline shown");
        const qv::Point far = Device(NodeX(-3) + 3600.0f, NodeY(-1) + 800.0f);
        EXPECT_GT(Differing(bare, Pixels(), far), 0) << "the outline's far corner";
        Move(Node(-3, -2));
        EXPECT_EQ(Differing(bare, Pixels(), far), 0) << "the outline left where the pointer was";
        ExpectNoFeedbackLeft("with the outline moved");

        Press(Node(-3, -2));
        EXPECT_EQ(ToolStep, 0) << "the press is the placement's";
        Release(Node(-3, -2));
        ASSERT_EQ(OfType({kEntityAreaTable}).size(), 1u);
        EXPECT_EQ(Prompt(), toolPrompt);
        EXPECT_EQ(ToolStep, 0);
        ExpectNoFeedbackLeft("after the placement");

        // The tool's next click is a click of its own, from its first step:
        // the delete tool's leaves no window on the view.
        Move(Node(5, 3));
        Click(Node(5, 3));
        ExpectNoFeedbackLeft("after the tool's next click");
        RightClick(Node(5, 3));
        Command(res::kToolSelect);
        ExpectNoFeedbackLeft("after the tool switch");
        // The table out of the way of the next tool's.
        Command(res::kAreaTable);
        ASSERT_TRUE(OfType({kEntityAreaTable}).empty());
    }
}

}  // namespace
