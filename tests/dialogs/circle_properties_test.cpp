// The property dialogs of circles and arcs (replaced) and of curves
// (changed in place), opened by a double click in the running program.
#include <cmath>
#include <string>

#include "dialogs/change_arc_dlg.h"
#include "dialogs/change_spline_dlg.h"
#include "tests/dialogs/property_edit_fixture.h"

namespace {

// Opens the property dialog of each shape by a double click, lets a callback read and edit its
// fields, then checks the entity that results. Circles and arcs go through tables of cases whose
// callbacks make the shape, pick the point to click, inspect the dialog and change it; the
// inherited runners carry them out. The curves are stepped by hand, because their test also needs
// neighbours in the list and an earlier edit to undo. The shapes are placed around (bx, by), so
// the click points below fit only these sizes.
class CirclePropertiesTest : public PropertyEditTest {
protected:
    // The 12 packs two digits: the tests expect line-type entry 1 from the tens and see the units
    // digit 2 kept when the line type changes.
    Entity* Circle() { return AddCircle(bx, by, 1000, 12, kGreen); }
    // A clockwise quarter from 90 to 0 degrees.
    Entity* Arc()
    {
        // Tags and values pair up by position, so both lists must keep the same order and length.
        // The subtype -1 is what makes the arc run clockwise.
        return Add(Attr(kEntityArc, -1, 12), {kTagX, kTagY, kTagRadius, kTagStartAngle, kTagEndAngle},
                   {bx, by, 1000, 90, 0}, kGreen);
    }
    // 0.7071 is the sine and cosine of 45 degrees, which puts the point on a radius of 1000 and
    // halfway along the quarter arc. One click point therefore hits both shapes; the entity passed
    // in is not consulted.
    qv::Point OnCircle(const Entity&) const { return Device(bx + 1000 * 0.7071f, by + 1000 * 0.7071f); }
    Entity* Spline()
    {
        return Add(Attr(kEntitySpline, 0, 3), {kTagX, kTagY, kTagX, kTagY, kTagX, kTagY, kTagX, kTagY},
                   {bx - 1000, by, bx - 300, by + 600, bx + 300, by - 600, bx + 1000, by}, kGreen);
    }
    Entity* Freehand()
    {
        // Unlike the spline, the free-hand curve carries no tags, only three x, y pairs.
        return Add(Attr(kEntityFreehand, 0, 3), {}, {bx - 1000, by, bx, by + 200, bx + 1000, by}, kGreen);
    }
};

TEST_F(CirclePropertiesTest, CirclesAndArcsAreReplacedWithTheDialogsValues)
{
    using D = CChangeArcDlg;
    auto circle = [this] { return Circle(); };
    auto arc = [this] { return Arc(); };
    auto on = [this](const Entity& e) { return OnCircle(e); };
    const std::vector<EditCase> cases = {
        {"circle: centre, radius, line type and colour; it stays a circle",
         circle, on,
         [&](qv::Dialog& d) {
             EXPECT_TRUE(d.IsButtonChecked(D::kCircleRadio));
             // The fields count from the user origin while the entity keeps absolute coordinates:
             // the field shows bx - kUserOriginX, and the stored value stays bx.
             EXPECT_EQ(d.GetItemText(D::kCentreXEdit), Int(bx - kUserOriginX));
             EXPECT_EQ(d.GetItemText(D::kCentreYEdit), Int(by - kUserOriginY));
             EXPECT_EQ(d.GetItemText(D::kRadiusEdit), "1000");
             // A circle has no angles or direction, so the fields are disabled and neither
             // direction button is checked.
             EXPECT_EQ(d.GetItemText(D::kStartAngleEdit), "0");
             EXPECT_FALSE(d.IsItemEnabled(D::kStartAngleEdit));
             EXPECT_FALSE(d.IsItemEnabled(D::kClockwiseRadio));
             EXPECT_FALSE(d.IsButtonChecked(D::kClockwiseRadio));
             EXPECT_FALSE(d.IsButtonChecked(D::kCounterClockwiseRadio));
             EXPECT_EQ(d.GetCurSel(D::kLineTypeList), 1);
         },
         [&](qv::Dialog& d) {
             // 1200.25 is exact in a float, so the stored value can be compared for equality.
             d.SetItemText(D::kRadiusEdit, "1200.25");
             d.SimulateNotify(D::kLineTypeList, qv::Notify::selectionChanged, 0);
             ChooseColourWith(kOrange);
             d.SimulateNotify(D::kColourButton, qv::Notify::clicked);
         },
         [&](const Entity& e) {
             EXPECT_EQ(e.type, kEntityCircle);
             EXPECT_EQ(e.subtype, 0);
             EXPECT_EQ(e.values, (std::vector<float>{bx, by, 1200.25f}));
             EXPECT_EQ(e.tags, (std::vector<std::int16_t>{kTagX, kTagY, kTagRadius}));
             // Entry 0 replaces the tens digit of 12 and the units digit stays: 0 * 10 + 2 = 2.
             EXPECT_EQ(e.word3, 2);
             EXPECT_EQ(e.colour, kOrange);
         },
         kGreen, kOrange},
        {"circle made an arc: clockwise, angles 0",
         circle, on, nullptr,
         [&](qv::Dialog& d) {
             d.SimulateNotify(D::kArcRadio, qv::Notify::clicked);
             EXPECT_TRUE(d.IsButtonChecked(D::kClockwiseRadio));
             EXPECT_TRUE(d.IsItemEnabled(D::kEndAngleEdit));
         },
         [&](const Entity& e) {
             EXPECT_EQ(e.type, kEntityArc);
             EXPECT_EQ(e.subtype, -1);
             // No angle was typed, so both keep the 0 the circle showed; the direction is the
             // clockwise default.
             EXPECT_EQ(e.values, (std::vector<float>{bx, by, 1000, 0, 0}));
             EXPECT_EQ(e.tags, (std::vector<std::int16_t>{kTagX, kTagY, kTagRadius, kTagStartAngle, kTagEndAngle}));
         }},
        {"arc: its angles and the direction turned",
         arc, on,
         [&](qv::Dialog& d) {
             EXPECT_TRUE(d.IsButtonChecked(D::kArcRadio));
             EXPECT_TRUE(d.IsButtonChecked(D::kClockwiseRadio));
             EXPECT_EQ(d.GetItemText(D::kStartAngleEdit), "90");
         },
         [&](qv::Dialog& d) {
             d.SetItemText(D::kStartAngleEdit, "0");
             d.SetItemText(D::kEndAngleEdit, "270");
             d.SimulateNotify(D::kCounterClockwiseRadio, qv::Notify::clicked);
         },
         [&](const Entity& e) {
             EXPECT_EQ(e.type, kEntityArc);
             EXPECT_EQ(e.subtype, 1);
             // The angles are stored as typed; turning the direction does not swap start and end.
             EXPECT_EQ(e.values, (std::vector<float>{bx, by, 1000, 0, 270}));
         }},
        {"arc made a circle: angles and direction dropped, the empty angle not checked",
         arc, on, nullptr,
         [&](qv::Dialog& d) {
             // While the shape is still an arc this same empty field is refused, as the next test
             // shows.
             d.SetItemText(D::kStartAngleEdit, "");
             d.SimulateNotify(D::kCircleRadio, qv::Notify::clicked);
         },
         [&](const Entity& e) {
             EXPECT_EQ(e.type, kEntityCircle);
             EXPECT_EQ(e.subtype, 0);
             EXPECT_EQ(e.values, (std::vector<float>{bx, by, 1000}));
         }},
    };
    for (const EditCase& c : cases)
        RunEditCase(c);
}

TEST_F(CirclePropertiesTest, AnEmptyBadOrNonPositiveRadiusKeepsTheDialogOpenOnIt)
{
    using D = CChangeArcDlg;
    auto circle = [this] { return Circle(); };
    auto arc = [this] { return Arc(); };
    auto on = [this](const Entity& e) { return OnCircle(e); };
    // The angle fields are disabled for a circle, so the switch has to come before an angle is
    // typed.
    auto toArc = [](qv::Dialog& d) { d.SimulateNotify(D::kArcRadio, qv::Notify::clicked); };
    // "1e3" is refused because exponents are not read, and "9O" ends in the letter O. "0" and "-5"
    // are well-formed numbers, so only the rule that a radius is positive stops them.
    const std::vector<RefusalCase> cases = {
        {"empty centre x", circle, on, nullptr, D::kCentreXEdit, "", "中心Ｘ座標値が入力されていません！"},
        {"bad centre y", circle, on, nullptr, D::kCentreYEdit, "1e3", "中心Ｙ座標の入力に誤りがあります！"},
        {"an empty radius comes before a bad centre x", circle, on,
         [](qv::Dialog& d) { d.SetItemText(D::kCentreXEdit, "a"); }, D::kRadiusEdit, "", "半径値が入力されていません！"},
        {"bad radius", circle, on, nullptr, D::kRadiusEdit, "1.2.3", "半径の入力に誤りがあります！"},
        {"zero radius", circle, on, nullptr, D::kRadiusEdit, "0", "半径の入力に誤りがあります！"},
        {"negative radius", arc, on, nullptr, D::kRadiusEdit, "-5", "半径の入力に誤りがあります！"},
        {"arc: empty start angle", arc, on, nullptr, D::kStartAngleEdit, "", "開始角度値が入力されていません！"},
        {"circle made an arc: bad end angle", circle, on, toArc, D::kEndAngleEdit, "9O",
         "終了角度の入力に誤りがあります！"},
    };
    for (const RefusalCase& c : cases)
        RunRefusalCase(c);
}

TEST_F(CirclePropertiesTest, CurvesChangeInPlaceWithoutUndoButModified)
{
    for (bool spline : {true, false}) {
        SCOPED_TRACE(spline ? "spline" : "free-hand curve");
        // Each pass starts on an empty drawing, so the first curve cannot lie under the clicks
        // meant for the second.
        NewDrawing();
        Entity* before = AddLine(bx - 1000, by - 2000, bx + 1000, by - 2000);
        Entity* curve = spline ? Spline() : Freehand();
        Entity* after = AddLine(bx - 1000, by + 2000, bx + 1000, by + 2000);
        // An edit before the curve's change: deleting the last line.
        Frame().SendCommand(res::kToolDelete);
        ClickAt(bx, by + 2000);
        // Leaves the delete tool before the double click, since the curve has to survive it.
        Frame().SendCommand(res::kToolSelect);
        ASSERT_FALSE(InList(after));
        // A copy, because the curve is changed in place and a reference would change with it.
        const std::vector<float> points = curve->values;
        // The deletion has already modified the document; clearing the flag leaves the curve's
        // change as the only thing that can set it again.
        doc->SetModifiedFlag(false);

        answer = [&](qv::Dialog& d) {
            EXPECT_EQ(d.GetCurSel(CChangeSplineDlg::kLineTypeList), 0);
            d.SimulateNotify(CChangeSplineDlg::kLineTypeList, qv::Notify::selectionChanged, 2);
            ChooseColourWith(kOrange);
            d.SimulateNotify(CChangeSplineDlg::kColourButton, qv::Notify::clicked);
            return qv::kIdOk;
        };
        // The spline is hit on its first point, the free-hand curve midway along its first
        // segment, from (-1000, 0) to (0, 200) around the centre: (-500, 100).
        if (spline)
            DoubleClickAt(bx - 1000, by);
        else
            DoubleClickAt(bx - 500, by + 100);
        EXPECT_EQ(dialogsShown, 1);
        dialogsShown = 0;
        ASSERT_TRUE(InList(curve));
        // Entry 2 becomes the tens digit and the units digit 3 is kept: 2 * 10 + 3 = 23.
        EXPECT_EQ(curve->word3, 23);
        EXPECT_EQ(curve->colour, kOrange);
        EXPECT_EQ(curve->values, points);
        EXPECT_EQ(curve->state, kStateNormal);
        EXPECT_EQ(before->next, curve);  // in its place
        EXPECT_TRUE(doc->IsModified());
        EXPECT_GT(Shown(kOrange), 0);
        EXPECT_EQ(Shown(kGreen), 0);
        // Undo still takes back the edit before: the deleted line returns.
        Undo();
        EXPECT_TRUE(InList(after));
        // The undo step belonged to the deletion, so the curve's new colour stays.
        EXPECT_EQ(curve->colour, kOrange);
    }
}

}  // namespace
