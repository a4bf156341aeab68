// The pillar and stairs dialogs, opened by a double click on a pillar or on
// stairs in the running program: each replaced with the figure the document
// builds for its new kind, size or shape.
#include <algorithm>
#include <cmath>
#include <set>
#include <string>

#include "dialogs/change_hashira_dlg.h"
#include "dialogs/change_stairs_dlg.h"
#include "model/settings_globals.h"
#include "tests/dialogs/plan_property_fixture.h"

namespace {

// Runs tables of cases through the shared fixture. Each row supplies a builder, a point to
// double-click and callbacks that read, change and check, while RunPlanCase and RunRefusalCase do
// the clicking and the comparison before and after. The helpers here look only at an object's
// children, because the figure on the drawing is made of those and the owner holds just the
// parameters. One test stands outside the tables: it answers the pillar dialog itself and compares
// the preview for each kind.
class PillarStairsPropertiesTest : public PlanPropertyTest {
protected:
    // The types of the children, in order.
    std::vector<int> ChildTypes(const Entity& owner) const
    {
        std::vector<int> types;
        for (Entity* e : ChildrenOf(&owner))
            types.push_back(e->type);
        return types;
    }
    // How far the children reach from the line y = by, up and down.
    std::pair<float, float> ReachAroundY(const Entity& owner, float y) const
    {
        // Both start at 0, so a side with no child coordinate beyond the line reports exactly 0
        // and not a negative distance. The tests rely on that when they expect 0.
        float up = 0.0f, down = 0.0f;
        for (Entity* e : ChildrenOf(&owner))
            for (std::size_t i = 1; i < e->values.size(); i += 2) {
                // Odd indexes are the y values of x, y pairs. A circle's radius sits at index 2
                // and is skipped, so a circle would count only by its centre.
                up = std::max(up, e->values[i] - y);
                down = std::max(down, y - e->values[i]);
            }
        return {up, down};
    }
    qv::Point OnPillarEdge(const Entity& pillar) const
    {
        // The middle of the left side of the pillar's square: the centre moved left by half the
        // size, so a size of 200 gives x - 100. The centre itself would miss the outline of a
        // plain square.
        return Device(pillar.values[0] - pillar.values[2] / 2, pillar.values[1]);
    }
};

TEST_F(PillarStairsPropertiesTest, PillarsTakeTheirNewKindCentreAndSize)
{
    using D = CChangeHashiraDlg;
    auto onEdge = [this](const Entity& e) { return OnPillarEdge(e); };
    // In each row the callbacks after the click point run in this order: the first reads the
    // dialog that is then cancelled, the second changes the one confirmed with OK, and the last
    // checks the new object. That last one runs again after the redo, so it must not depend on
    // being called once.
    const std::vector<PlanCase> cases = {
        {"square to circle, moved and larger",
         [this] { return Pillar(0, bx, by, 150.5f); }, onEdge,
         [&](qv::Dialog& d) {
             // The dialog shows positions relative to the user origin, while the entity stores
             // them without that offset. The edit below therefore subtracts the origin again, and
             // the check expects plain bx + 500 and by - 250.
             EXPECT_EQ(d.GetItemText(D::kXEdit), Int(bx - kUserOriginX));
             EXPECT_EQ(d.GetItemText(D::kYEdit), Int(by - kUserOriginY));
             // The half must survive: the size is not rounded to a whole number as Int does for
             // the positions.
             EXPECT_EQ(d.GetItemText(D::kSizeEdit), "150.5");
             EXPECT_TRUE(d.IsButtonChecked(D::kFirstKindRadio));
             for (int i = 0; i < 5; ++i)
                 EXPECT_EQ(d.GetItemText(D::kFirstKindRadio + i), PillarNames[static_cast<std::size_t>(i)]);
         },
         [&](qv::Dialog& d) {
             // The kind radios have consecutive ids in subtype order, so the first id + 2 must
             // give subtype 2.
             d.SimulateNotify(D::kFirstKindRadio + 2, qv::Notify::clicked);
             d.SetItemText(D::kXEdit, Int(bx + 500 - kUserOriginX));
             d.SetItemText(D::kYEdit, Int(by - 250 - kUserOriginY));
             d.SetItemText(D::kSizeEdit, "300");
         },
         [&](const Entity& e) {
             EXPECT_EQ(e.type, kEntityPillar);
             EXPECT_EQ(e.subtype, 2);
             EXPECT_EQ(e.word3, 3) << "the pen word passes through";
             EXPECT_EQ(e.values, (std::vector<float>{bx + 500, by - 250, 300, 0}));
             // The dialog edits neither of these; they are the values Pillar() built with and must
             // be carried over to the replacement.
             EXPECT_EQ(e.aux1, 2400.0f);
             EXPECT_EQ(e.aux2, 910.0f);
             EXPECT_EQ(ChildTypes(e), std::vector<int>{kEntityCircle});
             // Rebuilds the figure from the new object's own fields, which catches children left
             // from the old kind or size. It cannot catch a wrong builder, so the next check gives
             // the circle outright: size 300 makes radius 150.
             EXPECT_EQ(ChildValues(e), BuiltChildValues(e));
             EXPECT_EQ(ChildrenOf(&e)[0]->values, (std::vector<float>{bx + 500, by - 250, 150}));
         }},
        {"circle around the square to the through pillar",
         [this] { return Pillar(3, bx, by, 200); }, onEdge,
         [&](qv::Dialog& d) { EXPECT_TRUE(d.IsButtonChecked(D::kFirstKindRadio + 3)); },
         [&](qv::Dialog& d) { d.SimulateNotify(D::kFirstKindRadio + 4, qv::Notify::clicked); },
         [&](const Entity& e) {
             EXPECT_EQ(e.subtype, 4);
             // The order counts as well as the number: six lines first, then the circle.
             EXPECT_EQ(ChildTypes(e), (std::vector<int>{kEntityLine, kEntityLine, kEntityLine, kEntityLine,
                                                        kEntityLine, kEntityLine, kEntityCircle}));
         }},
    };
    for (const PlanCase& c : cases)
        RunPlanCase(c);
}

TEST_F(PillarStairsPropertiesTest, APillarsPictureFollowsTheKindChosen)
{
    Entity* pillar = Pillar(1, bx, by, 200);
    std::vector<int> ink;
    // The preview can be grabbed only while the dialog is open, so the whole loop runs inside the
    // answer.
    answer = [&](qv::Dialog& d) {
        for (int kind = 0; kind < 5; ++kind) {
            d.SimulateNotify(CChangeHashiraDlg::kFirstKindRadio + kind, qv::Notify::clicked);
            const auto picture = qv::test::GrabControl(d, CChangeHashiraDlg::kPreview);
            ink.push_back(CountColour(*picture, 0x000000, 0, 0, picture->Width(), picture->Height()));
        }
        // Cancelled, so trying the kinds leaves the pillar as it was.
        return qv::kIdCancel;
    };
    DoubleClick(OnPillarEdge(*pillar));
    // Also fails if the double click missed the pillar, since then no dialog opened and nothing
    // was counted.
    ASSERT_EQ(ink.size(), 5u);
    // The square, the square with its diagonals, the circle, the circle
    // around the square, the larger circle around all of them.
    EXPECT_GT(ink[0], 100);
    EXPECT_GT(ink[1], ink[0]);
    EXPECT_GT(ink[3], ink[2]);
    EXPECT_GT(ink[4], ink[1]);
    // Five different counts mean no two kinds share a picture, which the pairwise comparisons
    // alone would not prove.
    EXPECT_EQ(std::set<int>(ink.begin(), ink.end()).size(), 5u);
}

TEST_F(PillarStairsPropertiesTest, ABadPillarFieldKeepsTheDialogOpenOnIt)
{
    using D = CChangeHashiraDlg;
    auto pillar = [this] { return Pillar(0, bx, by, 150); };
    auto onEdge = [this](const Entity& e) { return OnPillarEdge(e); };
    // The third row fixes the order of the checks: with x unreadable and y empty, the message is
    // about y, so the test for an empty y comes before x is parsed.
    const std::vector<RefusalCase> cases = {
        {"empty x", pillar, onEdge, nullptr, D::kXEdit, "", "配置Ｘ座標値が入力されていません！"},
        {"bad x", pillar, onEdge, nullptr, D::kXEdit, "1,5", "配置Ｘ座標の入力に誤りがあります！"},
        {"empty y before a bad x", pillar, onEdge, [](qv::Dialog& d) { d.SetItemText(D::kXEdit, "x"); }, D::kYEdit,
         "", "配置Ｙ座標値が入力されていません！"},
        {"bad y", pillar, onEdge, nullptr, D::kYEdit, "-", "配置Ｙ座標の入力に誤りがあります！"},
        {"empty size", pillar, onEdge, nullptr, D::kSizeEdit, "", "柱サイズが入力されていません！"},
        {"bad size", pillar, onEdge, nullptr, D::kSizeEdit, "1,5", "柱サイズの入力に誤りがあります！"},
        {"size 0", pillar, onEdge, nullptr, D::kSizeEdit, "0", "柱サイズの入力に誤りがあります！"},
        {"negative size", pillar, onEdge, nullptr, D::kSizeEdit, "-150", "柱サイズの入力に誤りがあります！"},
        // The pillar's square would reach beyond what the drawing file keeps
        // of its lines: gone after a save and reopen.
        {"a figure the drawing file cannot keep", pillar, onEdge, nullptr, D::kXEdit, "-10160100",
         "配置Ｘ座標の値が、図面に保存できる範囲を超えています。"},
        {"high up", pillar, onEdge, nullptr, D::kYEdit, "99931700", "配置Ｙ座標の値が、図面に保存できる範囲を超えています。"},
    };
    for (const RefusalCase& c : cases)
        RunRefusalCase(c);
}

TEST_F(PillarStairsPropertiesTest, StairsTakeTheirNewShapeSideWallOptionAndWidth)
{
    using D = CChangeStairsDlg;
    // A level run 3000 long going towards larger x, so its left side is larger y. ReachAroundY can
    // then tell the sides apart as up and down.
    const std::vector<float> run = {bx - 1500, by, bx + 1500, by};
    auto onRun = [this](const Entity& e) { return OnFirstLine(e); };
    const std::vector<PlanCase> cases = {
        {"cut stairs with the walking line, by the wall, to plain stairs on the left, wider",
         [&] { return Stairs(kEntityStairs2, 11, 0, run, 800); }, onRun,
         [&](qv::Dialog& d) {
             // The entity type and the last digit of the subtype together pick the shape button:
             // kEntityStairs2 with 1 is the fourth, kEntityStairs with 0 the first. The tens digit
             // is the wall option, so 11 opens with the wall checked.
             EXPECT_TRUE(d.IsButtonChecked(D::kShapeButtons[3]));
             for (int i = 0; i < 3; ++i)
                 EXPECT_FALSE(d.IsButtonChecked(D::kShapeButtons[i])) << i;
             EXPECT_TRUE(d.GetCheck(D::kWallCheck));
             EXPECT_TRUE(d.IsButtonChecked(D::kRightSideRadio));
             EXPECT_EQ(d.GetItemText(D::kWidthEdit), "800");
         },
         [&](qv::Dialog& d) {
             d.SimulateNotify(D::kShapeButtons[0], qv::Notify::clicked);
             d.SimulateNotify(D::kLeftSideRadio, qv::Notify::clicked);
             d.SetItemText(D::kWidthEdit, "1200");
         },
         [&](const Entity& e) {
             EXPECT_EQ(e.type, kEntityStairs);
             // The shape digit went to 0 and the untouched wall option kept its 10.
             EXPECT_EQ(e.subtype, 10);
             // Side 1 is left and 0 is right.
             EXPECT_EQ(e.word2, 1);
             EXPECT_EQ(e.word3, 0);
             EXPECT_EQ(e.values, run);
             EXPECT_EQ(e.aux2, 1200.0f);
             EXPECT_EQ(e.aux1, 2400.0f);
             EXPECT_EQ(ChildValues(e), BuiltChildValues(e));
             // The treads lie on the left of the run.
             const auto [up, down] = ReachAroundY(e, by);
             // A bound 200 below the width of 1200, so the test does not fix how much of the width
             // the treads fill.
             EXPECT_GT(up, 1000.0f);
             EXPECT_EQ(down, 0.0f);
         }},
        {"plain stairs on the left to cut stairs with the walking line on the right, by the wall",
         [&] { return Stairs(kEntityStairs, 0, 1, run, 900); }, onRun,
         [&](qv::Dialog& d) {
             EXPECT_TRUE(d.IsButtonChecked(D::kShapeButtons[0]));
             EXPECT_FALSE(d.GetCheck(D::kWallCheck));
             EXPECT_TRUE(d.IsButtonChecked(D::kLeftSideRadio));
         },
         [&](qv::Dialog& d) {
             d.SimulateNotify(D::kShapeButtons[3], qv::Notify::clicked);
             d.SetCheck(D::kWallCheck, true);
             d.SimulateNotify(D::kRightSideRadio, qv::Notify::clicked);
         },
         [&](const Entity& e) {
             EXPECT_EQ(e.type, kEntityStairs2);
             EXPECT_EQ(e.subtype, 11);
             EXPECT_EQ(e.word2, 0);
             EXPECT_EQ(e.aux2, 900.0f);
             EXPECT_EQ(ChildValues(e), BuiltChildValues(e));
             const auto [up, down] = ReachAroundY(e, by);
             EXPECT_GT(down, 700.0f);
             EXPECT_EQ(up, 0.0f);
         }},
        {"a shape bit and a side out of range open as 0",
         [&] { return Stairs(kEntityStairs, 7, 5, run, 900); }, onRun,
         [&](qv::Dialog& d) {
             EXPECT_TRUE(d.IsButtonChecked(D::kShapeButtons[0]));
             EXPECT_TRUE(d.IsButtonChecked(D::kRightSideRadio));
         },
         nullptr,
         [&](const Entity& e) {
             // OK without any edit still replaces the object, and the replacement stores what the
             // dialog showed: subtype 7 becomes 0 and side 5 becomes 0. The picture need not
             // change, hence the false that ends this row.
             EXPECT_EQ(e.type, kEntityStairs);
             EXPECT_EQ(e.subtype, 0);
             EXPECT_EQ(e.word2, 0);
         },
         false},
    };
    for (const PlanCase& c : cases)
        RunPlanCase(c);
}

TEST_F(PillarStairsPropertiesTest, AStairsWidthBeyondItsRangeOrWithoutAFigureKeepsTheDialogOpen)
{
    using D = CChangeStairsDlg;
    auto stairs = [this] { return Stairs(kEntityStairs, 0, 0, {bx - 1500, by, bx + 1500, by}, 900); };
    // On a wall 150 mm thick (the setting when they were built).
    ToolSettings::wallThickness = 150.0f;
    // Subtype 10 puts these on the wall, where a width equal to the thickness, 150 against 150, is
    // already refused.
    auto onWall = [this] { return Stairs(kEntityStairs, 10, 0, {bx - 1500, by, bx + 1500, by}, 900); };
    auto onRun = [this](const Entity& e) { return OnFirstLine(e); };
    // Runs before the width is typed, so the wall option chosen in the dialog counts, not the one
    // the stairs were built with.
    auto putOnWall = [](qv::Dialog& d) { d.SimulateNotify(D::kWallCheck, qv::Notify::clicked); };
    // Two checks with different messages: 10000 and -1 fall outside the field's range, while 0
    // lies inside it and is refused only by the later check on the stairs' width.
    const std::vector<RefusalCase> cases = {
        {"10000", stairs, onRun, nullptr, D::kWidthEdit, "10000", "0 から 9999 までの数値を入力してください。"},
        {"negative", stairs, onRun, nullptr, D::kWidthEdit, "-1", "0 から 9999 までの数値を入力してください。"},
        {"not a number", stairs, onRun, nullptr, D::kWidthEdit, "abc", "数値を入力してください。"},
        {"no width", stairs, onRun, nullptr, D::kWidthEdit, "0", kBadStairsWidth},
        {"no wider than their wall", onWall, onRun, nullptr, D::kWidthEdit, "150", kBadStairsWidth},
        {"put on a wall as wide as they are", stairs, onRun, putOnWall, D::kWidthEdit, "150", kBadStairsWidth},
    };
    for (const RefusalCase& c : cases)
        RunRefusalCase(c);
}

}  // namespace
