// One drawing that holds an entity of every type with a property dialog,
// each edited through its dialog in the running program with values at the
// edges of what its fields take: every edit is taken without a word, and the
// drawing saved and opened again is the drawing as edited, field for field.
#include <cmath>
#include <string>
#include <vector>

#include "dialogs/change_arc_dlg.h"
#include "dialogs/change_dim_dlg.h"
#include "dialogs/change_hashira_dlg.h"
#include "dialogs/change_hat_dlg.h"
#include "dialogs/change_image_dlg.h"
#include "dialogs/change_line_dlg.h"
#include "dialogs/change_line_text_dlg.h"
#include "dialogs/change_paint_dlg.h"
#include "dialogs/change_point_dlg.h"
#include "dialogs/change_poly_dlg.h"
#include "dialogs/change_setubi_dlg.h"
#include "dialogs/change_spline_dlg.h"
#include "dialogs/change_stairs_dlg.h"
#include "dialogs/change_tategu_dlg.h"
#include "dialogs/change_text_dlg.h"
#include "dialogs/chenge_room_dlg.h"
#include "model/room_label.h"
#include "platform/bitmap.h"
#include "platform/cp932.h"
#include "platform/cp932_literal.h"
#include "tests/dialogs/plan_property_fixture.h"
#include "tests/model/drawing_fields.h"
#include "tests/tools/arch/test_room_types.h"
#include "tests/view/dialog_mouse.h"

namespace {

// Draws one plan with every kind of entity the table of edits covers, drives each one's property
// dialog by a double click, and then checks that saving and reopening leaves the stored fields
// unchanged. The fixture lays the figures out on a grid of six columns and three rows, so a double
// click can be aimed at one figure without touching its neighbours. The table pairs a place to
// click with a function that fills in the dialog, and a loop runs its entries in order on the same
// drawing. The field lists taken before the save and after the reopening are then compared entity
// by entity.
class PropertyRoundTripTest : public PlanPropertyTest {
protected:
    // A fatal failure in the base SetUp only returns from that function, so the macro is what
    // stops this one as well. The room records are replaced here because the test reads both the
    // first and the last of them.
    void SetUp() override
    {
        ASSERT_NO_FATAL_FAILURE(PlanPropertyTest::SetUp());
        TheRoomInfoList.records = TestRoomTypes();
    }

    // The cell of column c (0..5) and row r (0..2): its middle.
    float CellX(int c) const { return bx + (static_cast<float>(c) - 2.5f) * cell; }
    // Row 0 has the largest y: with cells of 2500 the rows lie at by + 2500, by and by - 2500.
    float CellY(int r) const { return by + (1.0f - static_cast<float>(r)) * cell; }

    // The drawing as its file keeps it.
    std::vector<EntityFieldsInList> Stored() const { return DrawingFields(doc->m_entities, {.asStored = true}); }

    // The newest entity of the type that has no owner.
    Entity* Newest(int type) const
    {
        // Walks the whole list and keeps the last match, so it relies on new entities being added
        // at the end. Entities owned by another are passed over, and the result is null when
        // nothing matches.
        Entity* found = nullptr;
        for (Entity* e : Entities())
            if (e->type == type && e->parent == nullptr)
                found = e;
        return found;
    }

    // A starting value only: the test replaces it with one that fits the window, and CellX and
    // CellY follow it, so they must not be read before that.
    float cell = 2500.0f;
};

// One step of the test: which entity to open, where to double-click it, and what to do in its
// dialog.
struct Edge {
    // Given to SCOPED_TRACE, so a failure says which edit it belongs to.
    const char* name;
    int type;  // the entity edited: the newest of this type
    // Gives the device point to double-click. When it is null, the loop clicks on the entity's
    // first line instead.
    std::function<qv::Point(const Entity&)> at;
    // Runs while the dialog is up; the loop then has the dialog answered with OK.
    std::function<void(qv::Dialog&)> edit;
};

TEST_F(PropertyRoundTripTest, EveryDialogAtTheEdgesOfItsFieldsSavesAndReopensUnchanged)
{
    NewDrawing();
    // Cells of 2500 mm where the view shows six of them across and three
    // down.
    const qv::Point left = Device(bx - 1000, by), right = Device(bx + 1000, by);
    // Measured from two points 2000 mm apart, so it follows whatever scale the new drawing is
    // shown at.
    const float pixelsPerMm = static_cast<float>(right.x - left.x) / 2000.0f;
    // Dividing by 6.5 and 3.5 leaves half a cell to spare in each direction, and the tighter
    // direction decides. The size is rounded down to whole hundreds so that the grid still fits:
    // 200 pixels at 0.078 pixels per mm are about 2564 mm, which gives cells of 2500.
    cell = std::floor(std::min(view->Window().ClientWidth() / 6.5f, view->Window().ClientHeight() / 3.5f) /
                      pixelsPerMm / 100.0f) * 100.0f;
    // Smaller cells would put the figures too close together to click one by one. At 1500 the
    // scale s is 0.6 and a figure reaches 480 mm from its middle.
    ASSERT_GE(cell, 1500.0f);
    const float s = cell / 2500.0f;  // the figures below are drawn for cells of 2500
    // Holds both pictures and later the saved drawing, so it has to last until the drawing has
    // been opened again.
    TempFolder pictures;
    const std::string folder = pictures.Path() + "/";
    // The longest path the drawing file keeps, to a real picture.
    const std::string longest = folder + std::string(kMaxStoredImagePath - folder.size() - 4, 'p') + ".png";
    qv::Bitmap(40, 30, 0x3060C0).Save(longest);
    const std::string picture = folder + "plan.png";
    // The same picture under a short name: the image starts with this path, and its edit changes
    // it to the longest one.
    qv::Bitmap(40, 30, 0x3060C0).Save(picture);

    // ---- the drawing: one entity of every type with a dialog, each in its
    // cell, and the two guide lines between the cells
    const float x0 = CellX(0), x1 = CellX(1), x2 = CellX(2), x3 = CellX(3), x4 = CellX(4), x5 = CellX(5);
    const float y0 = CellY(0), y1 = CellY(1), y2 = CellY(2);
    // Half the width of most figures. At full scale a figure spans 1600 of its cell's 2500 mm,
    // which leaves 900 mm between neighbours.
    const float d = 800 * s;
    Add(Attr(kEntityPoint), {kTagX, kTagY}, {x0, y0});
    AddLine(x1 - d, y0, x1 + d, y0);
    Add(Attr(kEntitySpline), {10, 20, 10, 20, 10, 20, 10, 20},
        {x2 - d, y0, x2 - d / 3, y0 + d / 2, x2 + d / 3, y0 - d / 2, x2 + d, y0});
    Add(Attr(kEntityFreehand), {}, {x3 - d, y0, x3, y0 + d / 2, x3 + d, y0});
    AddCircle(x4, y0, d);
    Add(Attr(kEntityArc, 1), {kTagX, kTagY, kTagRadius, kTagStartAngle, kTagEndAngle}, {x5, y0, d, 0, 180});
    AddText(x0 - d, y1 - 150 * s, 300 * s, "平面図"_cp932);
    // The last six values are the three points of the leader, and the text starts 300 * s to the
    // right of the middle. The edit clicks 100 * s further right, on the text and clear of the
    // leader, which ends at x1 + 200 * s.
    Add(Attr(kEntityLeaderText, 13, 12), {10, 20, 30, 40, 50, 60, 61, 70, 71, 80, 81},
        {x1 + 300 * s, y1 + d - 100 * s, 200 * s, 200 * s, 0, x1 - d, y1 - d, x1, y1 + d, x1 + 200 * s, y1 + d},
        kGreen, "ABC");
    // Tags and values pair up by position, 15 of each. Tag 15 starts as 300 * s, which is how the
    // check after the edits can tell that the dialog changed it.
    Add(Attr(kEntityDimension, 0, 2), {10, 11, 12, 13, 14, 15, 16, 18, 19, 21, 22, 40, 41, 50, 51},
        {2 * d, 200 * s, 0, 1120, 33300, 300 * s, 300 * s, 100 * s, 100 * s, x2 - d, y1, x2 - d, y1 + d / 2, x2 + d,
         y1 + d / 2},
        kGreen);
    Add(Attr(kEntityPaint, 4), {10, 20, 10, 20, 10, 20, 10, 20},
        {x3 - d, y1 - d, x3 + d, y1 - d, x3 + d, y1 + d, x3 - d, y1 + d}, kGreen);
    Add(Attr(kEntityHatch, 0), {4, 0, 0, 0, 0, 0, 0, 10, 20, 10, 20, 10, 20, 10, 20},
        {200, 200, 0, x4 - d, y1 - d, x4 + d, y1 + d, x4 - d, y1 - d, x4 + d, y1 - d, x4 + d, y1 + d, x4 - d, y1 + d},
        kGreen);
    Add(Attr(kEntityImage, 1), {kTagX, kTagY, kTagX2, kTagY2}, {x5 - d, y1 - d, x5 + d, y1 + d}, 0, picture.c_str());
    // The fourth point repeats the first, which closes the triangle. The edit clicks the middle of
    // the side at y2 - d.
    Add(Attr(kEntityPolygon), {}, {x0 - d, y2 - d, x0 + d, y2 - d, x0, y2 + d, x0 - d, y2 - d});
    {
        const RoomInfo& type = TheRoomInfoList.records[0];
        EntityAttr attr = Attr(kEntityRoomRect, type.index, type.roomClass);
        attr.word2 = RoomOptionsWord(type);
        // Five points of two values, the last repeating the first. The tags and values are passed
        // as bare pointers, so this count has to agree with the length of both vectors.
        attr.valueCount = 10;
        const std::vector<float> v = {x1 - d, y2 - d, x1 - d, y2 + d, x1 + d, y2 + d, x1 + d, y2 - d, x1 - d, y2 - d};
        const std::vector<std::int16_t> tags = {10, 20, 10, 20, 10, 20, 10, 20, 10, 20};
        // In square millimetres; the call below takes it divided by 1e6. With d at 800 that is
        // 2,560,000, or 2.56 square metres.
        const double area = 4.0 * d * d;
        const std::string label = RoomLabelText(type, area);
        ASSERT_NE(doc->AddRoomEntity(attr, label.c_str(), ToolSettings::wallColor, kGreen, 150, 2400,
                                     static_cast<float>(area / 1e6), x1 - d + 100, y2 - d + 100, 340, tags.data(),
                                     v.data()),
                  nullptr);
    }
    Fitting(120, 0, 0, 0, {x2 - d, y2, x2 + d, y2});
    Stairs(kEntityStairs, 0, 0, {x3 - d, y2, x3 + d, y2}, 800 * s);
    Setubi(0, 0, 0, x4, y2, 0);
    Pillar(0, x5, y2, 300 * s);
    // Between the rows and between the last two columns, clear of the cells.
    const float guideY = (y1 + y2) / 2, guideX = (x4 + x5) / 2;
    Add(Attr(kEntityHGuide), {kTagX, kTagY, kTagX2, kTagY2}, {-9999999, guideY, 9999999, guideY});
    Add(Attr(kEntityVGuide), {kTagX, kTagY, kTagX2, kTagY2}, {guideX, -9999999, guideX, 9999999});
    view->PaintWindow();

    // ---- the edits, each at the edges of its dialog's fields: the largest
    // and smallest numbers the drawing file keeps where it keeps a range,
    // the longest numbers a field takes where it keeps any, the last entry
    // of every list and the longest texts
    auto at = [this](float x, float y) { return [this, x, y](const Entity&) { return Device(x, y); }; };
    // The literals here are UTF-8 while the dialog's text is CP932, so Japanese text has to be
    // converted on the way in.
    auto text = [](qv::Dialog& dlg, int id, const std::string& utf8) { dlg.SetItemText(id, qv::Utf8ToCp932(utf8)); };
    auto choose = [](qv::Dialog& dlg, int id, int index) {
        dlg.SimulateNotify(id, qv::Notify::selectionChanged, index);
    };
    auto click = [](qv::Dialog& dlg, int id) { dlg.SimulateNotify(id, qv::Notify::clicked); };
    // The answer to the colour choice has to be set up before the click that asks for it.
    auto colour = [click](qv::Dialog& dlg, int id) {
        ChooseColourWith(kOrange);
        click(dlg, id);
    };
    // The user origin's offsets: a model coordinate of the file's range
    // typed as a dialog shows it.
    const std::string lowestX = std::to_string(-9999999 - static_cast<int>(kUserOriginX));
    const std::string highestY = std::to_string(100000000 - static_cast<int>(kUserOriginY));
    // The order matters for the two lines. The vertical guide becomes a kEntityLine, and if it
    // were edited first, Newest would pick it in place of the line in the top row. The functions
    // capture the helpers and strings above by reference, so the table must not outlive them.
    const std::vector<Edge> edges = {
        {"point: numbers of 14 characters, the last marker", kEntityPoint, at(x0, y0),
         [&](qv::Dialog& dlg) {
             text(dlg, CChangePointDlg::kXEdit, "-999999999.999");
             text(dlg, CChangePointDlg::kYEdit, "99999999999999");
             choose(dlg, CChangePointDlg::kMarkerList, 3);
             colour(dlg, CChangePointDlg::kColourButton);
         }},
        {"line: the ends at the file's lowest and highest, the last line type", kEntityLine, at(x1, y0),
         [&](qv::Dialog& dlg) {
             text(dlg, CChangeLineDlg::kStartXEdit, lowestX);
             text(dlg, CChangeLineDlg::kStartYEdit, std::to_string(-9999999 - static_cast<int>(kUserOriginY)));
             text(dlg, CChangeLineDlg::kEndXEdit, std::to_string(100000000 - static_cast<int>(kUserOriginX)));
             text(dlg, CChangeLineDlg::kEndYEdit, highestY);
             choose(dlg, CChangeLineDlg::kLineTypeList, 7);
             colour(dlg, CChangeLineDlg::kColourButton);
         }},
        {"horizontal guide line: any height", kEntityHGuide, at(x0, guideY),
         [&](qv::Dialog& dlg) { text(dlg, CChangeLineDlg::kStartYEdit, "-9999999999999"); }},
        {"vertical guide line made a free line at the file's edge", kEntityVGuide, at(guideX, y0 - d),
         [&](qv::Dialog& dlg) {
             // Far from the cells, so that it crosses none of them.
             click(dlg, CChangeLineDlg::kFreeRadio);
             // Both ends share this x, so the freed guide stays vertical, at the lowest x the file
             // keeps.
             text(dlg, CChangeLineDlg::kStartXEdit, lowestX);
             text(dlg, CChangeLineDlg::kStartYEdit, "0");
             text(dlg, CChangeLineDlg::kEndXEdit, lowestX);
             text(dlg, CChangeLineDlg::kEndYEdit, highestY);
         }},
        {"spline: the last line type", kEntitySpline, at(x2 - d, y0),
         [&](qv::Dialog& dlg) {
             choose(dlg, CChangeSplineDlg::kLineTypeList, 7);
             colour(dlg, CChangeSplineDlg::kColourButton);
         }},
        {"free-hand curve: the last line type", kEntityFreehand, at(x3 - d, y0),
         [&](qv::Dialog& dlg) { choose(dlg, CChangeSplineDlg::kLineTypeList, 7); }},
        {"circle: the smallest radius", kEntityCircle, at(x4 + d, y0),
         [&](qv::Dialog& dlg) {
             text(dlg, CChangeArcDlg::kCentreXEdit, "-999999999.999");
             text(dlg, CChangeArcDlg::kRadiusEdit, "0.001");
         }},
        {"arc: angles beyond a turn, a radius of 14 characters, counter-clockwise", kEntityArc, at(x5, y0 + d),
         [&](qv::Dialog& dlg) {
             text(dlg, CChangeArcDlg::kRadiusEdit, "99999999999999");
             text(dlg, CChangeArcDlg::kStartAngleEdit, "-99999999.9999");
             text(dlg, CChangeArcDlg::kEndAngleEdit, "720");
             click(dlg, CChangeArcDlg::kCounterClockwiseRadio);
         }},
        {"text: the longest string, the smallest size, as wide as high", kEntityText, at(x0 - d + 200 * s, y1),
         [&](qv::Dialog& dlg) {
             // 130 characters are typed, more than are kept: the check after the loop expects 120.
             text(dlg, CChangeTextDlg::kStringEdit, std::string(65, 'M') + std::string(65, 'w'));
             text(dlg, CChangeTextDlg::kHeightEdit, "0.01");
             text(dlg, CChangeTextDlg::kWidthEdit, "0.01");
             text(dlg, CChangeTextDlg::kAngleEdit, "-359.999");
             text(dlg, CChangeTextDlg::kYEdit, "99999999999999");
         }},
        {"leader text: the longest string, underlined, the last terminator", kEntityLeaderText,
         at(x1 + 400 * s, y1 + d),
         [&](qv::Dialog& dlg) {
             // The 12 Japanese characters take two bytes each in CP932, so the string is 45 + 24 =
             // 69 bytes long in the dialog.
             text(dlg, CChangeLineTextDlg::kStringEdit, std::string(45, 'A') + "文字列の最後まで入ります");
             click(dlg, CChangeLineTextDlg::kUnderlineRadio);
             choose(dlg, CChangeLineTextDlg::kTerminatorList, 3);
             text(dlg, CChangeLineTextDlg::kHeightEdit, "0.01");
             text(dlg, CChangeLineTextDlg::kWidthEdit, "99999999999999999999");
         }},
        {"dimension: the most decimals, sizes and lengths at the file's range", kEntityDimension,
         at(x2, y1 + d / 2),
         [&](qv::Dialog& dlg) {
             click(dlg, CChangeDimDlg::kArrowRadio);
             text(dlg, CChangeDimDlg::kDecimalsEdit, "4");
             text(dlg, CChangeDimDlg::kTextSizeEdit, "100000000");
             text(dlg, CChangeDimDlg::kUpperLengthEdit, "100000000");
             text(dlg, CChangeDimDlg::kLowerLengthEdit, "-9999999");
         }},
        {"paint: another colour", kEntityPaint, at(x3, y1),
         [&](qv::Dialog& dlg) { colour(dlg, CChangePaintDlg::kColourButton); }},
        {"hatch: bricks at the smallest and largest spacings", kEntityHatch, at(x4 + d / 2, y1),
         [&](qv::Dialog& dlg) {
             click(dlg, CChangeHatDlg::kBrickRadio);
             text(dlg, CChangeHatDlg::kVerticalSpacingEdit, "50");
             text(dlg, CChangeHatDlg::kHorizontalSpacingEdit, "10000");
             text(dlg, CChangeHatDlg::kAngleEdit, "-99999999.9999");
         }},
        {"image: the longest path, its size below 0", kEntityImage, at(x5, y1),
         [&](qv::Dialog& dlg) {
             // Set without the conversion that text() makes, so the path reaches the dialog byte
             // for byte and can be compared with longest afterwards.
             dlg.SetItemText(CChangeImageDlg::kPathEdit, longest);
             click(dlg, CChangeImageDlg::kSizeRadio);
             // With the size option chosen, the two second-corner fields hold a width and a
             // height, so a negative entry asks for a corner on the other side of the first.
             text(dlg, CChangeImageDlg::kX2Edit, "-99999.9");
             text(dlg, CChangeImageDlg::kY2Edit, "-0.01");
         }},
        {"polygon: the last line type", kEntityPolygon, at(x0, y2 - d),
         [&](qv::Dialog& dlg) {
             choose(dlg, CChangePolyDlg::kLineTypeList, 7);
             colour(dlg, CChangePolyDlg::kColourButton);
         }},
        {"room: the last type, pattern and size mode, no name", kEntityRoomRect, at(x1 + d / 2, y2 + d / 2),
         [&](qv::Dialog& dlg) {
             // Takes the list to be in the order of the records, so the last entry is the last
             // room type.
             qv::test::ClickListEntry(dlg, CChengeRoomDlg::kTypeList,
                                      static_cast<int>(TheRoomInfoList.records.size()) - 1);
             // The swatches take a press and a release of the mouse.
             ClickControl(dlg, CChengeRoomDlg::kLastPatternSwatch);
             click(dlg, CChengeRoomDlg::kDrawNameCheck);
             click(dlg, CChengeRoomDlg::kLastSizeRadio);
         }},
        {"fitting: the last kind and direction, by the wall", kEntityFittingFirst, nullptr,
         [&](qv::Dialog& dlg) {
             click(dlg, CChangeTateguDlg::kLastKindButton);
             click(dlg, CChangeTateguDlg::kLastDirection);
             click(dlg, CChangeTateguDlg::kWallCheck);
         }},
        {"stairs: the last shape, the widest, on the left by the wall", kEntityStairs, nullptr,
         [&](qv::Dialog& dlg) {
             click(dlg, CChangeStairsDlg::kShapeButtons[3]);
             click(dlg, CChangeStairsDlg::kLeftSideRadio);
             click(dlg, CChangeStairsDlg::kWallCheck);
             text(dlg, CChangeStairsDlg::kWidthEdit, "9999");
         }},
        {"equipment: the last category and item, a whole turn, the last reference point", kEntityEquipment,
         nullptr,
         [&](qv::Dialog& dlg) {
             // The category comes first because the item list depends on it: the last item is
             // found by counting the list as it stands after this click.
             click(dlg, CChangeSetubiDlg::kCategoryButtons[11]);
             qv::test::ClickListEntry(dlg, CChangeSetubiDlg::kItemList,
                                      dlg.ListGetCount(CChangeSetubiDlg::kItemList) - 1);
             text(dlg, CChangeSetubiDlg::kAngleEdit, "360");
             choose(dlg, CChangeSetubiDlg::kAnchorCombo, dlg.GetCount(CChangeSetubiDlg::kAnchorCombo) - 1);
         }},
        {"pillar: the last kind, its figure at the file's lowest", kEntityPillar,
         [this](const Entity& e) { return Device(e.values[0] - e.values[2] / 2, e.values[1]); },
         [&](qv::Dialog& dlg) {
             click(dlg, CChangeHashiraDlg::kLastKindRadio);
             // Half of the size 999 is 499.5, so a centre 500 above the lowest coordinate puts the
             // left side at -9999998.5, just inside the range.
             text(dlg, CChangeHashiraDlg::kXEdit, std::to_string(-9999999 + 500 - static_cast<int>(kUserOriginX)));
             text(dlg, CChangeHashiraDlg::kSizeEdit, "999");
         }},
    };
    for (const Edge& edge : edges) {
        SCOPED_TRACE(edge.name);
        // Looked up afresh for each edit, because an earlier edit may have replaced entities.
        Entity* old = Newest(edge.type);
        ASSERT_NE(old, nullptr);
        // Cleared for each edit, together with the count of dialogs, so that the two expectations
        // below speak of this edit alone.
        messages.clear();
        dialogsShown = 0;
        DoubleClickAnswering(edge.at ? edge.at(*old) : OnFirstLine(*old), edge.edit, qv::kIdOk);
        EXPECT_EQ(dialogsShown, 1);
        EXPECT_TRUE(messages.empty()) << (messages.empty() ? "" : messages[0]);
        // Taken: the entity was replaced, or a curve changed in place.
        const bool inPlace = edge.type == kEntitySpline || edge.type == kEntityFreehand;
        EXPECT_EQ(InList(old), inPlace);
        if (inPlace) {
            EXPECT_EQ(PenLineType(old->word3), 7);
        }
    }

    // The edits took the values at their edges as typed.
    std::vector<Entity*> lines;
    // Lines owned by another entity are left out, which leaves two: the line from the top row and
    // the vertical guide made free.
    for (Entity* e : OfType(kEntityLine))
        if (e->parent == nullptr)
            lines.push_back(e);
    // Fatal on purpose: with fewer than two lines the index below would wrap round.
    ASSERT_EQ(lines.size(), 2u);
    // The edited line comes before the freed guide because it was edited first. Comparing floats
    // exactly works here, since both -9999999 and 100000000 can be held by a float without
    // rounding.
    EXPECT_EQ(lines[lines.size() - 2]->values, (std::vector<float>{-9999999, -9999999, 100000000, 100000000}));
    ASSERT_NE(Newest(kEntityText), nullptr);
    EXPECT_EQ(Newest(kEntityText)->text.size(), 120u);
    ASSERT_NE(Newest(kEntityImage), nullptr);
    EXPECT_EQ(Newest(kEntityImage)->text, longest);
    // The size typed was negative, yet the stored corners must run from the smaller x to the
    // larger.
    EXPECT_LT(Newest(kEntityImage)->values[0], Newest(kEntityImage)->values[2]);
    EXPECT_EQ(TaggedValue(*Newest(kEntityDimension), 15), 100000000.0f);

    // ---- saved and opened again
    const std::vector<EntityFieldsInList> edited = Stored();
    // Taken after all the edits and before the save, as the next NewDrawing puts this drawing
    // away.
    const std::string path = folder + "edges.qvl";
    ASSERT_TRUE(doc->OnSaveDocument(path));
    // Starting from a new drawing means that what is compared below has come from the file.
    NewDrawing();
    ASSERT_TRUE(doc->OnOpenDocument(path));
    const std::vector<EntityFieldsInList> reopened = Stored();
    // Fatal, because the loop uses one index for both lists. The comparison goes by position, so
    // the order of the entities has to survive as well.
    ASSERT_EQ(reopened.size(), edited.size());
    for (std::size_t i = 0; i < edited.size(); ++i)
        EXPECT_EQ(reopened[i], edited[i]) << "entity " << i;
    // The list was last cleared before the final edit, so this also catches a message shown while
    // saving or opening.
    EXPECT_TRUE(messages.empty()) << (messages.empty() ? "" : messages[0]);
}

}  // namespace
