// The room dialog, opened by a double click inside a room in the running
// program: the room replaced with the type, pattern, colour and label
// options chosen, its outline kept, its area worked out again and its label
// written anew where the old one stood; the area table follows.
#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "dialogs/chenge_room_dlg.h"
#include "model/room_label.h"
#include "model/text_utils.h"
#include "model/settings_globals.h"
#include "model/tool_settings.h"
#include "platform/color_dialog.h"
#include "platform/cp932_literal.h"
#include "tests/dialogs/plan_property_fixture.h"
#include "tests/tools/arch/test_room_types.h"
#include "tests/view/dialog_mouse.h"

namespace {

using D = CChengeRoomDlg;

// Builds rooms in a live drawing, double clicks inside them and checks what the room dialog leaves
// behind. Most tests hand RunPlanCase a room maker, a click point, a look at the opened dialog, an
// edit and a check of the resulting entity; the others take snapshots and answer the dialog
// themselves. SetUp fixes the room types, the palette and the wall colour, so the expected numbers
// follow from TestRoomTypes. An edit puts a new entity in place of the old one, so the checks read
// the entity handed to them, not the pointer the maker returned.
class RoomPropertiesTest : public PlanPropertyTest {
protected:
    void SetUp() override
    {
        ASSERT_NO_FATAL_FAILURE(PlanPropertyTest::SetUp());
        TheRoomInfoList.records = TestRoomTypes();
        // Gives each palette entry a colour of its own, so that comparing with roomColors[n]
        // proves which entry was used: entry 3 is (200, 227, 203), entry 31 is (200, 199, 231).
        for (std::size_t i = 0; i < doc->m_settings.roomColors.size(); ++i)
            doc->m_settings.roomColors[i] = qv::Rgb(200, 230 - static_cast<int>(i), 200 + static_cast<int>(i));
        ToolSettings::wallColor = 0x202020;
        // The custom colours are a global that one test below overwrites; TearDown puts this copy
        // back so that later tests do not see the change.
        savedCustom = CustomColorTable;
    }
    void TearDown() override
    {
        CustomColorTable = savedCustom;
        PlanPropertyTest::TearDown();
    }

    // A room through the points (x, y pairs, the last repeating the first)
    // of `type` as the room tool adds it, its label at (lx, ly); `word2`,
    // `subtype` and `word3` given where a test wants them apart from the
    // type's, the stored area apart from the outline's.
    Entity* Room(std::vector<float> v, const RoomInfo& type, float lx, float ly, int word2 = -1, int subtype = -1,
                 int word3 = -1, float storedArea = -1.0f)
    {
        // Ten values are four corners plus the repeated first one, which makes a rectangle room;
        // any other length makes a room of lines. A negative argument means "take it from the
        // type", so that 0 can still be passed as a real subtype or class.
        EntityAttr attr = Attr(v.size() == 10 ? kEntityRoomRect : kEntityRoomLines,
                               subtype >= 0 ? subtype : type.index, word3 >= 0 ? word3 : type.roomClass);
        // The word packs pattern, name and size as decimal digits: pattern * 100 + name * 10 +
        // size. 和室 has 212, pattern 2 with the name shown and size choice 2; 312 differs from it
        // only in the pattern.
        attr.word2 = static_cast<std::int16_t>(word2 >= 0 ? word2 : RoomOptionsWord(type));
        // Counts the single coordinates, not the points: a rectangle has 10.
        attr.valueCount = static_cast<std::int16_t>(v.size());
        std::vector<std::int16_t> tags;
        std::vector<float> xs, ys;
        for (std::size_t i = 0; i < v.size(); ++i) {
            tags.push_back(i % 2 == 0 ? kTagX : kTagY);
            (i % 2 == 0 ? xs : ys).push_back(v[i]);
        }
        float cx, cy;
        double area;
        // The label is written from the area of the outline, while `storedArea` goes only into the
        // entity. A test can so make a room whose stored area disagrees with its shape.
        CalcPolygonCentroid(static_cast<int>(xs.size()), xs, ys, &cx, &cy, &area);
        const std::string label = RoomLabelText(type, area);
        // The outline is in millimetres and the stored area in square metres, hence the division:
        // 3000 x 2000 gives 6,000,000 and is stored as 6.0.
        Entity* room = doc->AddRoomEntity(attr, label.c_str(), ToolSettings::wallColor, kGreen, 150, 2400,
                                          storedArea >= 0 ? storedArea : static_cast<float>(area / 1e6), lx, ly,
                                          340, tags.data(), v.data());
        view->PaintWindow();
        return room;
    }
    // A 3000 x 2000 rectangle from (bx - 1500, by - 1000), its label in the
    // lower left part.
    std::vector<float> Rectangle() const
    {
        // Symmetric about (bx, by), so its centroid is exactly that point, which the case without
        // a label relies on. The first corner is repeated at the end to close the outline.
        return {bx - 1500, by - 1000, bx - 1500, by + 1000, bx + 1500, by + 1000,
                bx + 1500, by - 1000, bx - 1500, by - 1000};
    }
    Entity* Washitsu(int word2 = -1) { return Room(Rectangle(), TestRoomTypes()[0], bx - 1000, by - 700, word2); }
    // The point lies in the upper right part, away from the label that Washitsu puts at the lower
    // left and from the outline. The entity is not needed, since these rooms share one place.
    qv::Point Inside(const Entity&) const { return Device(bx + 900, by + 600); }

    const Entity* Label(const Entity& room) const
    {
        for (Entity* e : ChildrenOf(&room))
            if (e->type == kEntityText)
                return e;
        return nullptr;
    }
    std::string LabelText(const Entity& room) const
    {
        // A missing label gives a text that no expected label equals, so the comparison fails with
        // a readable message instead of reading through a null pointer.
        const Entity* label = Label(room);
        return label ? label->text : std::string("(none)");
    }
    const Entity* Outline(const Entity& room) const
    {
        for (Entity* e : ChildrenOf(&room))
            if (e->type == kEntityRoomOutline)
                return e;
        return nullptr;
    }
    // `position` counts rows of the list from 0 and is not the type's index: row 1 is 洋室, whose
    // index is 5.
    static void ChooseType(qv::Dialog& d, int position) { qv::test::ClickListEntry(d, D::kTypeList, position); }

    std::array<COLORREF, 16> savedCustom{};
};

TEST_F(RoomPropertiesTest, RoomsTakeTheTypePatternColourAndLabelChosen)
{
    auto inside = [this](const Entity& e) { return Inside(e); };
    const float area = 3000.0f * 2000.0f;
    // A failed ASSERT in here leaves only this lambda, before the null outline is read; the check
    // that called it goes on.
    auto expectOutline = [&](const Entity& e) {
        const Entity* outline = Outline(e);
        ASSERT_NE(outline, nullptr);
        EXPECT_EQ(outline->values, Rectangle());
        EXPECT_EQ(outline->colour, 0x202020u);
    };
    const std::vector<PlanCase> cases = {
        {"和室 shown as it is, then 洋室 chosen: its colour, pattern, options, index and class",
         [this] { return Washitsu(312); }, inside,
         [&](qv::Dialog& d) {
             EXPECT_EQ(d.ListGetCount(D::kTypeList), 5);
             EXPECT_EQ(d.ListGetCurSel(D::kTypeList), 0);
             EXPECT_TRUE(d.GetCheck(D::kDrawNameCheck));
             EXPECT_TRUE(d.IsButtonChecked(D::kFirstSizeRadio + 2));
             // The room's pattern, not its type's.
             EXPECT_EQ(dynamic_cast<D&>(d).hatch, 3);
         },
         [&](qv::Dialog& d) {
             // Choosing a type must also reset the check and the radios to that type's options:
             // the size choice moves from 2, as the room had it, to 1.
             ChooseType(d, 1);
             EXPECT_TRUE(d.GetCheck(D::kDrawNameCheck));
             EXPECT_TRUE(d.IsButtonChecked(D::kFirstSizeRadio + 1));
         },
         [&](const Entity& e) {
             EXPECT_EQ(e.type, kEntityRoomRect);
             EXPECT_EQ(e.subtype, 5);
             // Pattern 0, name shown, size 1: 0 * 100 + 1 * 10 + 1. The room's own pattern 3 from
             // 312 is gone, because the type brings its own.
             EXPECT_EQ(e.word2, 11);
             EXPECT_EQ(e.word3, 2);
             // The colour index beyond the palette is held to its last entry.
             EXPECT_EQ(e.colour, doc->m_settings.roomColors[31]);
             EXPECT_EQ(e.values, Rectangle());
             // Room passes 150 and then 2400, and they are found in aux2 and aux1. The dialog
             // offers neither, so the new room must carry them over.
             EXPECT_EQ(e.aux1, 2400.0f);
             EXPECT_EQ(e.aux2, 150.0f);
             EXPECT_FLOAT_EQ(e.aux3, 6.0f);
             expectOutline(e);
             // Size choice 1 writes the bare number; choice 2 adds 帖 after it, as the cases with
             // 212 expect.
             EXPECT_EQ(LabelText(e), std::string("洋室"_cp932) + JoText(area));
             const Entity* label = Label(e);
             ASSERT_NE(label, nullptr);
             // The new label stands at the old label's position, not at the centroid, which would
             // be (bx, by).
             EXPECT_EQ(label->values, (std::vector<float>{bx - 1000, by - 700, 340, 340, 0}));
         }},
        {"a pattern and a colour chosen by hand, the name taken off, the size alone",
         [this] { return Washitsu(); }, inside, nullptr,
         [&](qv::Dialog& d) {
             ClickControl(d, D::kFirstPatternSwatch + 5);
             ChooseColourWith(kOrange);
             ClickControl(d, D::kColourPreview);
             d.SimulateNotify(D::kDrawNameCheck, qv::Notify::clicked);
             EXPECT_FALSE(d.GetCheck(D::kDrawNameCheck));
             d.SimulateNotify(D::kFirstSizeRadio + 1, qv::Notify::clicked);
         },
         [&](const Entity& e) {
             EXPECT_EQ(e.subtype, 0);
             // Swatch 5, name off, size 1: 5 * 100 + 0 * 10 + 1. Subtype and class stay those of
             // 和室, as no other type was chosen.
             EXPECT_EQ(e.word2, 501);
             EXPECT_EQ(e.word3, 3);
             EXPECT_EQ(e.colour, kOrange);
             EXPECT_EQ(LabelText(e), JoText(area));
         }},
        {"choosing a type again resets what was chosen by hand",
         [this] { return Washitsu(); }, inside, nullptr,
         [&](qv::Dialog& d) {
             ClickControl(d, D::kFirstPatternSwatch + 6);
             ChooseColourWith(kOrange);
             ClickControl(d, D::kColourPreview);
             // Goes to another type and back to the room's own, so the result must be 和室's
             // defaults, 212 and palette entry 3, and not pattern 6 or orange from the clicks
             // before.
             ChooseType(d, 2);
             ChooseType(d, 0);
         },
         [&](const Entity& e) {
             EXPECT_EQ(e.word2, 212);
             EXPECT_EQ(e.colour, doc->m_settings.roomColors[3]);
             EXPECT_EQ(LabelText(e), std::string("和室"_cp932) + JoText(area) + std::string("帖"_cp932));
         }},
        {"a type the list does not have: none chosen, the room's type, class and name kept",
         [this] { return Room(Rectangle(), TestRoomTypes()[0], bx - 1000, by - 700, 312, 77, 1); }, inside,
         [&](qv::Dialog& d) { EXPECT_EQ(d.ListGetCurSel(D::kTypeList), -1); },
         [&](qv::Dialog& d) { d.SimulateNotify(D::kFirstSizeRadio + 1, qv::Notify::clicked); },
         [&](const Entity& e) {
             // With no row selected there is no type to take values from, so 77 and class 1
             // survive, although 和室 itself has index 0 and class 3. Only the size digit changes,
             // 312 to 311, and the colour stays the green that Room gave it.
             EXPECT_EQ(e.subtype, 77);
             EXPECT_EQ(e.word3, 1);
             EXPECT_EQ(e.word2, 311);
             EXPECT_EQ(e.colour, kGreen);
             EXPECT_EQ(LabelText(e), std::string("和室"_cp932) + JoText(area));
         }},
        {"a room without a label gets its new label at its centroid",
         [this] { return Room(Rectangle(), TestRoomTypes()[2], 0, 0); }, inside, nullptr,
         [&](qv::Dialog& d) { ChooseType(d, 0); },
         [&](const Entity& e) {
             const Entity* label = Label(e);
             ASSERT_NE(label, nullptr);
             EXPECT_EQ(label->text, std::string("和室"_cp932) + JoText(area) + std::string("帖"_cp932));
             // The label position (0, 0) given to Room leaves the room without a label, so there
             // is no old place to keep and the centroid (bx, by) is used.
             EXPECT_FLOAT_EQ(label->values[0], bx);
             EXPECT_FLOAT_EQ(label->values[1], by);
         }},
    };
    for (const PlanCase& c : cases)
        RunPlanCase(c);
}

// A press and release on different swatches is no click: OK then finds the
// dialog as it opened, and the room, its children and the undo of the edit
// before stay as they are.
TEST_F(RoomPropertiesTest, OkOnAnUnchangedRoomChangesNothing)
{
    NewDrawing();
    Entity* room = Washitsu();
    ASSERT_NE(room, nullptr);
    view->PaintWindow();
    // The group, the entity list and the saved bytes are all taken before the dialog opens. The
    // list holds pointers, so even an identical copy put in the room's place would show up.
    const PlanGroup before = GroupOf(room);
    const std::vector<Entity*> listBefore = Entities();
    const std::vector<char> bytes = SavedBytes();
    const int undoState = doc->m_entities.undoState;
    const bool modified = doc->IsModified();
    int opened = 0;
    DoubleClickAnswering(
        Inside(*room),
        [&](qv::Dialog& d) {
            // The hook counts openings and would accept the colour dialog, so a wrongly taken
            // click on the preview is noticed by the count.
            qv::SetColorDialogHook([&](qv::ColorDialogControl&) {
                ++opened;
                return qv::kIdOk;
            });
            // Covers pattern to pattern, pattern to colour and colour to pattern; the button goes
            // up on a different control from where it went down each time.
            PressAndRelease(d, D::kFirstPatternSwatch + 5, D::kFirstPatternSwatch + 6);
            PressAndRelease(d, D::kFirstPatternSwatch + 1, D::kColourPreview);
            PressAndRelease(d, D::kColourPreview, D::kFirstPatternSwatch + 4);
        },
        qv::kIdOk);
    EXPECT_EQ(opened, 0);
    EXPECT_EQ(dialogsShown, 1);
    ASSERT_TRUE(InList(room));
    EXPECT_EQ(GroupOf(room), before);
    EXPECT_EQ(Entities(), listBefore);
    EXPECT_EQ(SavedBytes(), bytes);
    EXPECT_EQ(doc->m_entities.undoState, undoState);
    EXPECT_EQ(doc->IsModified(), modified);
    ExpectPictureAsPainted("after OK on the unchanged room");
}

TEST_F(RoomPropertiesTest, AnEmptyRoomTypeListChoosesNothingAndKeepsTheRoomsType)
{
    const std::vector<PlanCase> cases = {
        {"no room types",
         [this] {
             // The room is made first and the list emptied afterwards, so the dialog meets a valid
             // 和室 room with no types to match it. SetUp fills the list again for the next test.
             Entity* room = Washitsu();
             TheRoomInfoList.records.clear();
             return room;
         },
         [this](const Entity& e) { return Inside(e); },
         [&](qv::Dialog& d) {
             EXPECT_EQ(d.ListGetCount(D::kTypeList), 0);
             EXPECT_EQ(d.ListGetCurSel(D::kTypeList), -1);
         },
         [&](qv::Dialog& d) { ClickControl(d, D::kFirstPatternSwatch + 1); },
         [&](const Entity& e) {
             EXPECT_EQ(e.subtype, 0);
             EXPECT_EQ(e.word3, 3);
             // Swatch 1 replaces the pattern digit of 212 and the other two digits stay, so the
             // label keeps its name and 帖 even though the type's record is gone.
             EXPECT_EQ(e.word2, 112);
             EXPECT_EQ(LabelText(e), std::string("和室"_cp932) + JoText(6e6) + std::string("帖"_cp932));
         }},
    };
    for (const PlanCase& c : cases)
        RunPlanCase(c);
}

TEST_F(RoomPropertiesTest, AThirtyCornerRoomsAreaIsItsShoelaceArea)
{
    // A comb of 29 corners: teeth 200 wide, 600 and 1000 deep in turn.
    std::vector<float> v;
    double twice = 0.0;
    std::vector<std::pair<double, double>> p;
    p.push_back({bx - 1500.0, by - 1500.0});
    // Each tooth adds four points above a base band 1000 high. Four teeth are 600 deep and three
    // are 1000, so the area is 2,800,000 + 4 * 120,000 + 3 * 200,000 = 3,880,000 square
    // millimetres, or 3.88 m².
    for (int i = 0; i < 7; ++i) {
        const double x = bx - 1500.0 + 400.0 * i;
        const double depth = i % 2 == 0 ? 600.0 : 1000.0;
        p.push_back({x, by - 1500.0 + depth + 1000.0});
        p.push_back({x + 200.0, by - 1500.0 + depth + 1000.0});
        p.push_back({x + 200.0, by - 1500.0 + 1000.0});
        p.push_back({x + 400.0, by - 1500.0 + 1000.0});
    }
    p.push_back({bx - 1500.0 + 2800.0, by - 1500.0});
    // One starting point, seven teeth of four points and one end point make 30. Repeating the
    // first brings the outline to 31 pairs, the 62 values checked below.
    ASSERT_EQ(p.size(), 30u);
    p.push_back(p.front());
    for (std::size_t i = 0; i + 1 < p.size(); ++i)
        twice += p[i].first * p[i + 1].second - p[i + 1].first * p[i].second;
    // The sign of the sum depends on the direction of the outline, so the absolute value is taken
    // before halving.
    const double shoelace = std::fabs(twice) / 2.0;
    for (const auto& [x, y] : p) {
        v.push_back(static_cast<float>(x));
        v.push_back(static_cast<float>(y));
    }
    const std::vector<PlanCase> cases = {
        {"30 corners, its stored area wrong",
         [&] { return Room(v, TestRoomTypes()[0], bx - 1000, by - 1200, -1, -1, -1, 1.0f); },
         [this](const Entity&) { return Device(bx + 1000, by - 1300); }, nullptr, nullptr,
         [&](const Entity& e) {
             EXPECT_EQ(e.type, kEntityRoomLines);
             EXPECT_EQ(e.valueCount, 62);
             // The dialog is accepted without any edit, yet the stored 1.0 has to become the
             // outline's area: a stale area is enough for OK to replace the room.
             EXPECT_NEAR(e.aux3, shoelace / 1e6, 1e-6);
             EXPECT_EQ(LabelText(e), std::string("和室"_cp932) + JoText(shoelace) + std::string("帖"_cp932));
             ASSERT_NE(Outline(e), nullptr);
             EXPECT_EQ(Outline(e)->values, v);
         },
         false},
    };
    for (const PlanCase& c : cases)
        RunPlanCase(c);
}

TEST_F(RoomPropertiesTest, TheAreaTableFollowsTheRoomAndComesBackWithIt)
{
    // A room whose stored area is short of its outline's 6 m².
    Entity* room = Room(Rectangle(), TestRoomTypes()[0], bx - 1000, by - 700, -1, -1, -1, 5.0f);
    EntityAttr tableAttr = Attr(kEntityAreaTable);
    Entity* table = doc->AddAreaTable(tableAttr, bx - 1500, by - 4000, 400, 1, 0, 0, 0);
    ASSERT_NE(table, nullptr);
    AreaTableShown = 1;
    view->PaintWindow();
    auto texts = [this](const Entity* t) {
        std::vector<std::string> found;
        for (Entity* e : ChildrenOf(t))
            if (e->type == kEntityText)
                found.push_back(e->text);
        return found;
    };
    const std::vector<std::string> before = texts(table);
    const PlanGroup roomBefore = GroupOf(room), tableBefore = GroupOf(table);
    // The pixels are taken with the table already painted, so that the comparison after Undo
    // covers both the room and the table.
    const std::vector<std::uint32_t> picture = Pixels();

    answer = [](qv::Dialog&) { return qv::kIdOk; };
    DoubleClick(Inside(*room));
    // OK alone replaces the room, since its stored 5.0 differs from the outline's 6.0, and the
    // table is replaced along with it.
    ASSERT_FALSE(InList(room));
    EXPECT_FALSE(InList(table));
    const std::vector<Entity*> tables = OfType(kEntityAreaTable);
    ASSERT_EQ(tables.size(), 1u);
    const std::vector<std::string> after = texts(tables[0]);
    EXPECT_NE(after, before);
    // The table shows two decimals, so the change reads as "5.00" before and "6.00" after. Without
    // the check on the old texts, a table that never used the stored area could pass.
    EXPECT_NE(std::find(after.begin(), after.end(), "6.00"), after.end());
    EXPECT_NE(std::find(before.begin(), before.end(), "5.00"), before.end());
    EXPECT_EQ(tables[0]->values[0], bx - 1500);
    EXPECT_EQ(tables[0]->values[1], by - 4000);
    ExpectPictureAsPainted("after the edit");

    // One Undo: the old room and the old table.
    Undo();
    // Undo brings back the very same entities, so the pointers from before the edit are in the
    // list again and can be compared with their snapshots.
    EXPECT_TRUE(InList(room));
    EXPECT_TRUE(InList(table));
    EXPECT_EQ(GroupOf(room), roomBefore);
    EXPECT_EQ(GroupOf(table), tableBefore);
    EXPECT_EQ(OfType(kEntityAreaTable).size(), 1u);
    view->PaintWindow();
    EXPECT_TRUE(Pixels() == picture);
}

TEST_F(RoomPropertiesTest, TheColourDialogKeepsItsCustomColoursForThisDialogOnly)
{
    Entity* room = Washitsu();
    std::vector<qv::ColorRef> seen;
    answer = [&](qv::Dialog& d) {
        // The user defines a custom colour, then cancels; the second opening
        // still offers it.
        qv::SetColorDialogHook([&](qv::ColorDialogControl& c) {
            // Each opening records the first custom colour and the current colour before changing
            // anything, giving four entries for two openings.
            seen.push_back(c.Custom(0));
            seen.push_back(c.Current());
            c.SetCustom(0, 0x123456);
            return qv::kIdCancel;
        });
        ClickControl(d, D::kColourPreview);
        ClickControl(d, D::kColourPreview);
        return qv::kIdOk;
    };
    CustomColorTable[0] = 0x654321;
    DoubleClick(Inside(*room));
    // Opened on the room's colour each time.
    EXPECT_EQ(seen, (std::vector<qv::ColorRef>{0x654321, kGreen, 0x123456, kGreen}));
    // The colour defined in the dialog reached the second opening but not the global table, which
    // still holds what the test wrote there.
    EXPECT_EQ(CustomColorTable[0], 0x654321u);
    // Both colour dialogs cancelled: the room keeps its colour, unchanged.
    ASSERT_TRUE(InList(room));
    EXPECT_EQ(room->colour, kGreen);
}

TEST_F(RoomPropertiesTest, ThePreviewShowsThePatternColourAndSampleLabel)
{
    auto preview = [](COLORREF colour, int hatch, int name, int size) {
        // The white ground is neither orange nor black, so the counts below measure only the drawn
        // fill and label.
        auto b = std::make_unique<qv::Bitmap>(160, 60, 0xFFFFFF);
        std::unique_ptr<qv::Dc> dc = qv::CreateBitmapDc(*b);
        D::DrawPreview(*dc, qv::Rect{0, 0, 160, 60}, colour, hatch, name, size, "和室"_cp932);
        return b;
    };
    auto count = [](const qv::Bitmap& b, qv::ColorRef c) { return CountColour(b, c, 0, 0, b.Width(), b.Height()); };
    const auto solid = preview(kOrange, 0, 0, 0);
    const auto hatched = preview(kOrange, 3, 0, 0);
    // The bitmap has 160 * 60 = 9600 pixels; more than 7500 must be orange, which leaves room for
    // a border. The hatch must draw something, yet cover less than half of what the solid fill
    // does.
    EXPECT_GT(count(*solid, kOrange), 150 * 50);
    EXPECT_GT(count(*hatched, kOrange), 100);
    EXPECT_LT(count(*hatched, kOrange), count(*solid, kOrange) / 2);
    // The sample label: nothing, 8, 8帖, the name and 8帖.
    std::vector<int> ink;
    // Each pair adds to the text of the one before, so the black pixels must grow step by step,
    // starting from none when name and size are both off.
    for (const auto& [name, size] : {std::pair{0, 0}, {0, 1}, {0, 2}, {1, 2}})
        ink.push_back(count(*preview(kOrange, 0, name, size), 0x000000));
    EXPECT_EQ(ink[0], 0);
    EXPECT_GT(ink[1], 0);
    EXPECT_GT(ink[2], ink[1]);
    EXPECT_GT(ink[3], ink[2]);
}

}  // namespace
