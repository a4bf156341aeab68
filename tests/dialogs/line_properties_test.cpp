// The property dialogs of lines and guide lines, points and polygons,
// opened by a double click in the running program.
#include <cmath>
#include <string>

#include "dialogs/change_line_dlg.h"
#include "dialogs/change_point_dlg.h"
#include "dialogs/change_poly_dlg.h"
#include "tests/dialogs/property_edit_fixture.h"

namespace {

// Far end given to a guide line along its own direction, minus at one end and plus at the other.
// It is a whole number below 2^24, so a float holds it exactly: stored ends can be compared with
// ==, and the dialog shows it as 9999999 without rounding.
constexpr float kFar = 9999999.0f;

// Pairs the functions that add an entity with functions giving the device point that lies on it,
// where a case opens the dialog. The two have to agree: an entity moved in FreeLine or
// HorizontalGuide needs its point in OnFreeLine or OnGuide moved with it, or the click misses.
class LinePropertiesTest : public PropertyEditTest {
protected:
    void SetUp() override
    {
        // The macro returns from here if the base set-up fails fatally; a plain call would carry
        // on with a half-made fixture.
        ASSERT_NO_FATAL_FAILURE(PropertyEditTest::SetUp());
        // The fields show coordinates measured from the user origin, while entities store them
        // without that shift. A stored bx is therefore shown as ux, and typing ux + 100 stores bx
        // + 100.
        ux = bx - kUserOriginX;
        uy = by - kUserOriginY;
    }
    // 23 packs line type 2 in the tens and pen 3 in the units, which is why the dialog opens on
    // list position 2.
    Entity* FreeLine() { return AddLine(bx - 1000, by, bx + 1000, by + 500, 23, kGreen); }
    Entity* HorizontalGuide()
    {
        // Both y values carry the height, as the line is level; the x values are the far ends, not
        // places in the drawing.
        return Add(Attr(kEntityHGuide, 0, 1), {kTagX, kTagY, kTagX2, kTagY2}, {-kFar, by, kFar, by}, kGreen);
    }
    // The middle of the free line: x halfway between its ends, y half of its rise of 500.
    qv::Point OnFreeLine(const Entity&) const { return Device(bx, by + 250); }
    qv::Point OnGuide(const Entity&) const { return Device(bx, by); }

    float ux = 0, uy = 0;
};

// A case checks the fields as opened, edits them, then checks the entity after OK; nullptr leaves
// out a stage. OK without an edit can still change the entity: a point with marker code 3 comes
// back with 0, so 32 becomes 2.
TEST_F(LinePropertiesTest, LinesPointsAndPolygonsAreReplacedWithTheDialogsValues)
{
    using D = CChangeLineDlg;
    auto line = [this] { return FreeLine(); };
    auto guide = [this] { return HorizontalGuide(); };
    auto onLine = [this](const Entity& e) { return OnFreeLine(e); };
    auto onGuide = [this](const Entity& e) { return OnGuide(e); };
    const std::vector<EditCase> cases = {
        {"free line: an end, the line type and the colour",
         line, onLine,
         [&](qv::Dialog& d) {
             EXPECT_EQ(d.GetItemText(D::kStartXEdit), Int(ux - 1000));
             EXPECT_EQ(d.GetItemText(D::kStartYEdit), Int(uy));
             EXPECT_EQ(d.GetItemText(D::kEndXEdit), Int(ux + 1000));
             EXPECT_EQ(d.GetItemText(D::kEndYEdit), Int(uy + 500));
             EXPECT_TRUE(d.IsButtonChecked(D::kFreeRadio));
             EXPECT_EQ(d.GetCurSel(D::kLineTypeList), 2);
             for (int id : {D::kStartXEdit, D::kStartYEdit, D::kEndXEdit, D::kEndYEdit})
                 EXPECT_TRUE(d.IsItemEnabled(id)) << id;
         },
         [&](qv::Dialog& d) {
             // The fraction is added to the text because Int writes a whole number; uy + 800 with
             // .5 has to arrive in the entity as by + 800.5.
             d.SetItemText(D::kEndYEdit, Int(uy + 800) + ".5");
             d.SimulateNotify(D::kLineTypeList, qv::Notify::selectionChanged, 5);
             // Set before the click, because the click is what asks for a colour.
             ChooseColourWith(kOrange);
             d.SimulateNotify(D::kColourButton, qv::Notify::clicked);
         },
         [&](const Entity& e) {
             EXPECT_EQ(e.type, kEntityLine);
             EXPECT_EQ(e.values, (std::vector<float>{bx - 1000, by, bx + 1000, by + 800.5f}));
             EXPECT_EQ(e.tags, (std::vector<std::int16_t>{kTagX, kTagY, kTagX2, kTagY2}));
             EXPECT_EQ(e.word3, 53);  // line type 5, the pen kept
             EXPECT_EQ(e.colour, kOrange);
         },
         kGreen, kOrange},
        {"horizontal guide line: its far ends shown as stored, only the height",
         guide, onGuide,
         [&](qv::Dialog& d) {
             EXPECT_TRUE(d.IsButtonChecked(D::kHorizontalRadio));
             // The far ends appear without the user origin taken off, unlike the height below,
             // which is shown as uy.
             EXPECT_EQ(d.GetItemText(D::kStartXEdit), "-9999999");
             EXPECT_EQ(d.GetItemText(D::kEndXEdit), "9999999");
             EXPECT_EQ(d.GetItemText(D::kStartYEdit), Int(uy));
             EXPECT_FALSE(d.IsItemEnabled(D::kStartXEdit));
             EXPECT_TRUE(d.IsItemEnabled(D::kStartYEdit));
             EXPECT_FALSE(d.IsItemEnabled(D::kEndXEdit));
             EXPECT_FALSE(d.IsItemEnabled(D::kEndYEdit));
         },
         [&](qv::Dialog& d) {
             d.SetItemText(D::kStartYEdit, Int(uy + 300));
             d.SetItemText(D::kEndYEdit, "123");  // ignored
         },
         [&](const Entity& e) {
             EXPECT_EQ(e.type, kEntityHGuide);
             // The start height goes into both ends, so the line stays level and the 123 typed
             // into the disabled end field has no effect.
             EXPECT_EQ(e.values, (std::vector<float>{-kFar, by + 300, kFar, by + 300}));
             EXPECT_EQ(e.word3, 1);
         }},
        {"free line made a horizontal guide line through its start",
         line, onLine, nullptr,
         [&](qv::Dialog& d) {
             d.SimulateNotify(D::kHorizontalRadio, qv::Notify::clicked);
             // A level line has one height, taken from the start field, so the end height is
             // closed to input.
             EXPECT_FALSE(d.IsItemEnabled(D::kEndYEdit));
         },
         [&](const Entity& e) {
             EXPECT_EQ(e.type, kEntityHGuide);
             // The free line climbed from by to by + 500. The guide takes the start's by for both
             // ends, and the far values replace the old x ends.
             EXPECT_EQ(e.values, (std::vector<float>{-kFar, by, kFar, by}));
         }},
        {"horizontal guide line made a free line: the stored ends read as typed coordinates",
         guide, onGuide, nullptr,
         [&](qv::Dialog& d) { d.SimulateNotify(D::kFreeRadio, qv::Notify::clicked); },
         [&](const Entity& e) {
             EXPECT_EQ(e.type, kEntityLine);
             // The far ends were shown without the origin taken off, but a free line's fields have
             // the origin added on reading. Both x ends so move by kUserOriginX, while the height,
             // shown as uy, comes back as by.
             EXPECT_EQ(e.values, (std::vector<float>{-kFar + kUserOriginX, by, kFar + kUserOriginX, by}));
         }},
        {"vertical guide line from a free line through its start x",
         line, onLine, nullptr,
         [&](qv::Dialog& d) {
             d.SimulateNotify(D::kVerticalRadio, qv::Notify::clicked);
             // Typed after the radio is clicked, so the value belongs to the guide: ux + 40 gives
             // x = bx + 40 at both ends, and the y ends become the far values.
             d.SetItemText(D::kStartXEdit, Int(ux + 40));
         },
         [&](const Entity& e) {
             EXPECT_EQ(e.type, kEntityVGuide);
             EXPECT_EQ(e.values, (std::vector<float>{bx + 40, -kFar, bx + 40, kFar}));
         }},
        {"point: its position, marker 6 kept as the third marker",
         [this] { return Add(Attr(kEntityPoint, 0, 62), {kTagX, kTagY}, {bx, by}, kGreen); },
         [this](const Entity&) { return Device(bx, by); },
         [&](qv::Dialog& d) {
             EXPECT_EQ(d.GetItemText(CChangePointDlg::kXEdit), Int(ux));
             EXPECT_EQ(d.GetItemText(CChangePointDlg::kYEdit), Int(uy));
             // The list has no places for codes 1 to 4: position 0 is code 0, and positions 1 to 3
             // are codes 5 to 7. Code 6 is therefore position 2, and choosing position 3 on a
             // point with 2 in the units writes 72.
             EXPECT_EQ(d.GetCurSel(CChangePointDlg::kMarkerList), 2);
         },
         [&](qv::Dialog& d) { d.SetItemText(CChangePointDlg::kXEdit, Int(ux + 100)); },
         [&](const Entity& e) {
             EXPECT_EQ(e.type, kEntityPoint);
             EXPECT_EQ(e.values, (std::vector<float>{bx + 100, by}));
             EXPECT_EQ(e.word3, 62);
         }},
        {"point: a marker code of 1 to 4 becomes 0, a chosen marker 5 to 7",
         [this] { return Add(Attr(kEntityPoint, 0, 32), {kTagX, kTagY}, {bx, by}); },
         [this](const Entity&) { return Device(bx, by); },
         [&](qv::Dialog& d) { EXPECT_EQ(d.GetCurSel(CChangePointDlg::kMarkerList), 0); },
         nullptr,
         [&](const Entity& e) { EXPECT_EQ(e.word3, 2); }},
        {"point: the last marker chosen",
         [this] { return Add(Attr(kEntityPoint, 0, 2), {kTagX, kTagY}, {bx, by}); },
         [this](const Entity&) { return Device(bx, by); }, nullptr,
         [&](qv::Dialog& d) { d.SimulateNotify(CChangePointDlg::kMarkerList, qv::Notify::selectionChanged, 3); },
         [&](const Entity& e) { EXPECT_EQ(e.word3, 72); }},
        {"polygon: every vertex kept, the line type and colour changed",
         [this] {
             // The outline is closed by repeating its first vertex, so five corners take six
             // points and twelve values.
             return Add(Attr(kEntityPolygon, 0, 14), {},
                        {bx - 800, by - 400, bx + 800, by - 400, bx + 1000, by + 300, bx, by + 900, bx - 1000, by + 300,
                         bx - 800, by - 400},
                        kGreen);
         },
         [this](const Entity&) { return Device(bx, by - 400); },
         [&](qv::Dialog& d) { EXPECT_EQ(d.GetCurSel(CChangePolyDlg::kLineTypeList), 1); },
         [&](qv::Dialog& d) {
             d.SimulateNotify(CChangePolyDlg::kLineTypeList, qv::Notify::selectionChanged, 3);
             ChooseColourWith(kOrange);
             d.SimulateNotify(CChangePolyDlg::kColourButton, qv::Notify::clicked);
         },
         [&](const Entity& e) {
             EXPECT_EQ(e.type, kEntityPolygon);
             EXPECT_EQ(e.values.size(), 12u);
             // Values 6 and 7 are the fourth point, the tip at (bx, by + 900), well away from the
             // edge that was clicked.
             EXPECT_EQ(e.values[6], bx);
             EXPECT_EQ(e.values[7], by + 900);
             // Line type 1 became 3 in the tens; the 4 in the units is kept, so 14 turns into 34.
             EXPECT_EQ(e.word3, 34);
             EXPECT_EQ(e.colour, kOrange);
         },
         kGreen, kOrange},
    };
    for (const EditCase& c : cases)
        RunEditCase(c);
}

// A case may prepare the dialog first, then puts one text into one field and expects the given
// message. Emptiness is looked at before form: with 1.2.3 in start x and nothing in end y, the
// message is about end y, though start x comes first.
TEST_F(LinePropertiesTest, AnEmptyOrBadFieldKeepsTheDialogOpenOnIt)
{
    using D = CChangeLineDlg;
    auto line = [this] { return FreeLine(); };
    auto onLine = [this](const Entity& e) { return OnFreeLine(e); };
    auto point = [this] { return Add(Attr(kEntityPoint), {kTagX, kTagY}, {bx, by}); };
    auto onPoint = [this](const Entity&) { return Device(bx, by); };
    const std::vector<RefusalCase> cases = {
        {"empty start x", line, onLine, nullptr, D::kStartXEdit, "", "始端側Ｘ座標値が入力されていません！"},
        {"bad end y", line, onLine, nullptr, D::kEndYEdit, "12-3", "終端側Ｙ座標の入力に誤りがあります！"},
        {"an empty end y comes before a bad start x", line, onLine,
         [](qv::Dialog& d) { d.SetItemText(D::kStartXEdit, "1.2.3"); }, D::kEndYEdit, "",
         "終端側Ｙ座標値が入力されていません！"},
        {"a disabled field is checked too", line, onLine,
         [](qv::Dialog& d) { d.SimulateNotify(D::kHorizontalRadio, qv::Notify::clicked); }, D::kEndXEdit, "x",
         "終端側Ｘ座標の入力に誤りがあります！"},
        {"a lone minus sign", line, onLine, nullptr, D::kStartYEdit, "-", "始端側Ｙ座標の入力に誤りがあります！"},
        // A line the drawing file would skip on reading: gone after a save
        // and reopen.
        {"a start x the drawing file cannot keep", line, onLine, nullptr, D::kStartXEdit, "-20000000",
         "始端側Ｘ座標の値が、図面に保存できる範囲を超えています。"},
        {"an end y the drawing file cannot keep", line, onLine, nullptr, D::kEndYEdit, "99990000",
         "終端側Ｙ座標の値が、図面に保存できる範囲を超えています。"},
        {"point: empty y", point, onPoint, nullptr, CChangePointDlg::kYEdit, "", "Ｙ座標値が入力されていません！"},
        {"point: bad x", point, onPoint, nullptr, CChangePointDlg::kXEdit, "10,5", "Ｘ座標値に誤りがあります！"},
    };
    for (const RefusalCase& c : cases)
        RunRefusalCase(c);
}

}  // namespace
