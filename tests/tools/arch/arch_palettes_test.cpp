// The room, pillar, stairs, fitting and equipment palettes opened by their
// tools: what they show of the settings, what their controls change, and
// that the tools draw with it at once.
#include <memory>
#include <string>
#include <vector>

#include "platform/bitmap.h"
#include "platform/cp932_literal.h"
#include "platform/dialog.h"
#include "tests/tools/arch/plan_fixture.h"
#include "dialogs/setubi_preview.h"
#include "model/fitting_kinds.h"
#include "model/setubi_catalogue.h"
#include "platform/keys.h"
#include "tools/arch/pop_hashira_dlg.h"
#include "tools/arch/pop_room_dlg.h"
#include "tools/arch/pop_setubi_dlg.h"
#include "tools/arch/pop_tategu_dlg.h"
#include "tools/arch/strairs_dlg.h"

namespace {

// Opens each tool's palette by its command, reads its controls, works them through simulated
// notifications and key presses, and checks the shared settings they write. Several tests then
// click nodes of the plan to see that the drawn entity carries those settings. The settings, the
// room types and the pillar names are globals that a palette takes up when it opens, so a test
// sets them before the command, or reopens the palette after changing them.
class ArchPaletteTest : public PlanToolTest {
protected:
    // Null both when no palette of this kind is open and when the open one is of another class, so
    // one check for null covers both.
    template <typename T> T* Palette(int kind) { return dynamic_cast<T*>(Frame().Popup(kind)); }
    // The palette of the group closed, so that its tool opens it anew.
    void Reopen(int command, int kind)
    {
        // The tests fetch the palette again after this, since a pointer got earlier belongs to the
        // closed one.
        Frame().ClosePopup(kind);
        Command(command);
    }
    // The radio buttons of ids first..last that are checked.
    static std::vector<int> Checked(const qv::Dialog& d, std::initializer_list<int> ids)
    {
        // Returns every checked id in the order given, so comparing with a list of one also proves
        // that no second button is checked, and an empty list that none is.
        std::vector<int> on;
        for (int id : ids)
            if (d.IsButtonChecked(id))
                on.push_back(id);
        return on;
    }
};

TEST_F(ArchPaletteTest, RoomPaletteShowsAndChangesTheChosenType)
{
    ToolSettings::roomTypeIndex = 1;
    Command(res::kToolRoomRect);
    CPopRoomDlg* p = Palette<CPopRoomDlg>(kPopupRoom);
    ASSERT_NE(p, nullptr);
    ASSERT_EQ(p->ListGetCount(CPopRoomDlg::kTypeList), 5);
    EXPECT_EQ(p->ListGetText(CPopRoomDlg::kTypeList, 0), std::string("和室"_cp932));
    EXPECT_EQ(p->ListGetText(CPopRoomDlg::kTypeList, 4), std::string("玄関"_cp932));
    EXPECT_EQ(p->ListGetCurSel(CPopRoomDlg::kTypeList), 1);
    EXPECT_TRUE(p->GetCheck(CPopRoomDlg::kDrawNameCheck));
    const auto radios = {CPopRoomDlg::kSizeNone, CPopRoomDlg::kSizeOnly, CPopRoomDlg::kSizeAndJo};
    EXPECT_EQ(Checked(*p, radios), std::vector<int>{CPopRoomDlg::kSizeOnly});

    // A type with the size mode 7: shown as サイズ作図なし, and so in the list.
    p->SimulateNotify(CPopRoomDlg::kTypeList, qv::Notify::selectionChanged, 4);
    EXPECT_EQ(ToolSettings::roomTypeIndex, 4);
    EXPECT_EQ(Checked(*p, radios), std::vector<int>{CPopRoomDlg::kSizeNone});
    EXPECT_EQ(TheRoomInfoList.records[4].sizeMode, 0);

    // The options change the type in the list, and the next room at once.
    p->SimulateNotify(CPopRoomDlg::kDrawNameCheck, qv::Notify::clicked);
    // The box was checked for this type, so one click clears it; the room drawn below therefore
    // gets no name.
    EXPECT_EQ(TheRoomInfoList.records[4].showName, 0);
    p->SimulateNotify(CPopRoomDlg::kSizeAndJo, qv::Notify::clicked);
    EXPECT_EQ(TheRoomInfoList.records[4].sizeMode, 2);
    EXPECT_EQ(Checked(*p, radios), std::vector<int>{CPopRoomDlg::kSizeAndJo});
    ClickNode(0, 0);
    ClickNode(4, 3);
    // With the name off and size mode 2 a single text is left. The room spans 4 by 3 grid steps,
    // which is 12 squares, and two squares to a mat make 6帖.
    const std::vector<Entity*> texts = OfType({kEntityText});
    ASSERT_EQ(texts.size(), 1u);
    EXPECT_EQ(texts[0]->text, std::string("6帖"_cp932));
    EXPECT_EQ(OfType({kEntityRoomRect})[0]->subtype, 9);

    // Enter leaves it open and changes nothing.
    const std::vector<RoomInfo> types = TheRoomInfoList.records;
    qv::test::PressKeyInDialog(*p, qv::vk::kReturn);
    // The same pointer as before: Enter has neither closed the palette nor put another in its
    // place.
    EXPECT_EQ(Palette<CPopRoomDlg>(kPopupRoom), p);
    EXPECT_EQ(TheRoomInfoList.records, types);
}

TEST_F(ArchPaletteTest, RoomPaletteWithoutATypeSelectsAndStoresNothing)
{
    const std::vector<RoomInfo> types = TheRoomInfoList.records;
    // The list has five types, indices 0 to 4, so 9 lies past its end and -2 before its start.
    for (int index : {9, -2}) {
        SCOPED_TRACE(index);
        ToolSettings::roomTypeIndex = index;
        // The second pass finds the palette of the first still open; only a reopened one takes up
        // the new index.
        Reopen(res::kToolRoomRect, kPopupRoom);
        CPopRoomDlg* p = Palette<CPopRoomDlg>(kPopupRoom);
        ASSERT_NE(p, nullptr);
        EXPECT_EQ(p->ListGetCount(CPopRoomDlg::kTypeList), 5);
        EXPECT_EQ(p->ListGetCurSel(CPopRoomDlg::kTypeList), -1);
        EXPECT_FALSE(p->GetCheck(CPopRoomDlg::kDrawNameCheck));
        const auto radios = {CPopRoomDlg::kSizeNone, CPopRoomDlg::kSizeOnly, CPopRoomDlg::kSizeAndJo};
        EXPECT_TRUE(Checked(*p, radios).empty());
        // With no type chosen there is no record to change, so the clicks must leave the controls
        // unchecked and the list as it was.
        p->SimulateNotify(CPopRoomDlg::kDrawNameCheck, qv::Notify::clicked);
        p->SimulateNotify(CPopRoomDlg::kSizeOnly, qv::Notify::clicked);
        EXPECT_FALSE(p->GetCheck(CPopRoomDlg::kDrawNameCheck));
        EXPECT_TRUE(Checked(*p, radios).empty());
        EXPECT_EQ(TheRoomInfoList.records, types);
        // The index out of range is kept as stored; opening the palette does not pull it into
        // range.
        EXPECT_EQ(ToolSettings::roomTypeIndex, index);
    }
    TheRoomInfoList.records.clear();
    // Index 0 is valid for any list but an empty one, so this reaches the case where even the
    // first type is missing.
    ToolSettings::roomTypeIndex = 0;
    Reopen(res::kToolRoomRect, kPopupRoom);
    CPopRoomDlg* p = Palette<CPopRoomDlg>(kPopupRoom);
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(p->ListGetCount(CPopRoomDlg::kTypeList), 0);
    EXPECT_EQ(p->ListGetCurSel(CPopRoomDlg::kTypeList), -1);
    // A click that stored its mode without checking the index would write to a record that does
    // not exist.
    p->SimulateNotify(CPopRoomDlg::kSizeAndJo, qv::Notify::clicked);
    EXPECT_TRUE(TheRoomInfoList.records.empty());
}

TEST_F(ArchPaletteTest, PillarPaletteShowsTheKindAndItsNames)
{
    ToolSettings::pillarKind = 2;
    Command(res::kToolPillar);
    PopHashiraDlg* p = Palette<PopHashiraDlg>(kPopupPillar);
    ASSERT_NE(p, nullptr);
    // Kind k has the button 1221 + k: kind 2 is 1223, and a click on 1225 stores 4. The braces
    // make an initializer_list, the type Checked takes.
    const auto buttons = {1221, 1222, 1223, 1224, 1225};
    EXPECT_EQ(Checked(*p, buttons), std::vector<int>{1223});
    p->SimulateNotify(1225, qv::Notify::clicked);
    EXPECT_EQ(ToolSettings::pillarKind, 4);
    EXPECT_EQ(Checked(*p, buttons), std::vector<int>{1225});

    // Each button shows its symbol (the square's corner, not the circle's)
    // and the kind's name beside it.
    std::unique_ptr<qv::Bitmap> square = qv::test::GrabControl(*p, 1221);
    std::unique_ptr<qv::Bitmap> circle = qv::test::GrabControl(*p, 1223);
    ASSERT_NE(square, nullptr);
    ASSERT_NE(circle, nullptr);
    EXPECT_EQ(square->GetPixel(7, 5), 0x000000u);
    EXPECT_NE(circle->GetPixel(7, 5), 0x000000u);
    // Counts the black pixels from column 28 on, right of the symbol, and leaves out 3 pixels at
    // the other edges so that the button's border is not taken for text.
    auto nameInk = [](const qv::Bitmap& b) {
        return CountColour(b, 0x000000, 28, 3, b.Width() - 3, b.Height() - 3);
    };
    EXPECT_GT(nameInk(*square), 10);
    // A name changed in the settings shows the next time the palette opens.
    const int before = nameInk(*square);
    // The name becomes longer, so its button must show more ink than before; the test needs no
    // exact picture of the text.
    PillarNames[0] = "四角柱四角柱"_cp932;
    Reopen(res::kToolPillar, kPopupPillar);
    p = Palette<PopHashiraDlg>(kPopupPillar);
    ASSERT_NE(p, nullptr);
    EXPECT_GT(nameInk(*qv::test::GrabControl(*p, 1221)), before);
    // The kind chosen before the palette was closed is still checked, as it is held in the
    // settings and not in the palette.
    EXPECT_EQ(Checked(*p, buttons), std::vector<int>{1225});
}

TEST_F(ArchPaletteTest, StairsPaletteKeepsItsSettingsInRangeAndTheToolUsesThem)
{
    // Stored values other than 0 and 1 become 0.
    ToolSettings::stairsShapeLow = 1;
    // Here 2, 5 and -1 are each out of range and must become 0, while the 1 above must survive.
    // The setting for the side also holds the item of the equipment palette, which is how it can
    // come to be 5.
    ToolSettings::stairsShapeHigh = 2;
    ToolSettings::setubiItem = 5;
    ToolSettings::considerWallThickness = -1;
    ToolSettings::stairsWidth = 910.0f;
    Command(res::kToolStairs);
    CStrairsDlg* p = Palette<CStrairsDlg>(kPopupStairs);
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(ToolSettings::stairsShapeLow, 1);
    EXPECT_EQ(ToolSettings::stairsShapeHigh, 0);
    EXPECT_EQ(ToolSettings::setubiItem, 0);
    EXPECT_EQ(ToolSettings::considerWallThickness, 0);
    // The place in this list is 2 * high + low in the cases tried: low 1 with high 0 checks 1092,
    // and 1447 stores high 1 with low 0.
    const auto shapes = {1091, 1092, 1447, 1448};
    const auto sides = {CStrairsDlg::kRightSide, CStrairsDlg::kLeftSide};
    EXPECT_EQ(Checked(*p, shapes), std::vector<int>{1092});
    EXPECT_EQ(Checked(*p, sides), std::vector<int>{CStrairsDlg::kRightSide});
    EXPECT_FALSE(p->GetCheck(CStrairsDlg::kWallCheck));
    EXPECT_EQ(p->GetItemText(CStrairsDlg::kWidthEdit), "910");

    // Shape 1447, 左側配置, 壁厚考慮 and a width of 750.
    p->SimulateNotify(1447, qv::Notify::clicked);
    EXPECT_EQ(ToolSettings::stairsShapeHigh, 1);
    EXPECT_EQ(ToolSettings::stairsShapeLow, 0);
    p->SimulateNotify(CStrairsDlg::kLeftSide, qv::Notify::clicked);
    EXPECT_EQ(ToolSettings::setubiItem, 1);
    p->SimulateNotify(CStrairsDlg::kWallCheck, qv::Notify::clicked);
    EXPECT_EQ(ToolSettings::considerWallThickness, 1);
    p->SetItemText(CStrairsDlg::kWidthEdit, "750");
    // The width is taken when the field loses the focus, so the test reports that itself after
    // filling in the text.
    p->SimulateNotify(CStrairsDlg::kWidthEdit, qv::Notify::killFocus);
    EXPECT_FLOAT_EQ(ToolSettings::stairsWidth, 750.0f);
    // Out of range, or not a number: a message, and the width stays.
    for (const char* text : {"10000", "-1", "7x", ""}) {
        // Emptied for each text, so that the count below is the messages of this one entry.
        boxes.clear();
        p->SetItemText(CStrairsDlg::kWidthEdit, text);
        p->SimulateNotify(CStrairsDlg::kWidthEdit, qv::Notify::killFocus);
        EXPECT_EQ(boxes.size(), 1u) << text;
        EXPECT_FLOAT_EQ(ToolSettings::stairsWidth, 750.0f) << text;
    }
    // A width that leaves the stairs no figure: none, or on a wall no more
    // than the wall thickness.
    ToolSettings::wallThickness = 150.0f;
    // The wall check was turned on above, so the wall thickness of 150 is the limit, and a width
    // equal to it is refused as well. 0 is refused whatever the thickness.
    for (const char* text : {"0", "150"}) {
        boxes.clear();
        p->SetItemText(CStrairsDlg::kWidthEdit, text);
        p->SimulateNotify(CStrairsDlg::kWidthEdit, qv::Notify::killFocus);
        // Stops the test here if there is no message, because the next line reads the first one.
        ASSERT_EQ(boxes.size(), 1u) << text;
        EXPECT_EQ(boxes[0], std::string("階段幅の入力に誤りがあります！"_cp932)) << text;
        EXPECT_FLOAT_EQ(ToolSettings::stairsWidth, 750.0f) << text;
    }
    // The field still holds the refused "150"; a valid width goes back in before the plan is
    // clicked, matching the 750 still stored.
    p->SetItemText(CStrairsDlg::kWidthEdit, "750");

    ClickNode(0, 0);
    ClickNode(0, 4);
    // The last node clicked a second time ends the run, which leaves one entity; the wall below is
    // ended in the same way.
    ClickNode(0, 4);
    const std::vector<Entity*> stairs = OfType({kEntityStairs, kEntityStairs2});
    ASSERT_EQ(stairs.size(), 1u);
    EXPECT_EQ(stairs[0]->type, kEntityStairs2);
    // The entity keeps the settings: subtype 10 goes with shape high 1 and low 0, word2 holds the
    // side (1 for left) and aux2 the width.
    EXPECT_EQ(stairs[0]->subtype, 10);
    EXPECT_EQ(stairs[0]->word2, 1);
    EXPECT_FLOAT_EQ(stairs[0]->aux2, 750.0f);

    // Opened again, the palette shows what the tool used.
    Reopen(res::kToolStairs, kPopupStairs);
    p = Palette<CStrairsDlg>(kPopupStairs);
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(Checked(*p, shapes), std::vector<int>{1447});
    EXPECT_EQ(Checked(*p, sides), std::vector<int>{CStrairsDlg::kLeftSide});
    EXPECT_TRUE(p->GetCheck(CStrairsDlg::kWallCheck));
    EXPECT_EQ(p->GetItemText(CStrairsDlg::kWidthEdit), "750");
    // The wall tool takes the side and the shape too (stored with the wall).
    Command(res::kToolWall);
    // Choosing another tool closes the stairs palette, but its settings stay and go into the wall.
    EXPECT_EQ(Frame().Popup(kPopupStairs), nullptr);
    ClickNode(2, 0);
    ClickNode(4, 0);
    ClickNode(4, 0);
    ASSERT_EQ(OfType({kEntityWall}).size(), 1u);
    EXPECT_EQ(OfType({kEntityWall})[0]->subtype, 10);
    EXPECT_EQ(OfType({kEntityWall})[0]->word2, 1);
}

TEST_F(ArchPaletteTest, FittingPaletteShowsTheKindChosenOrNone)
{
    // The ids are asked for kind by kind because they have gaps: kind 0 is 1054 but kind 2 is
    // 1057. The place in this vector is the kind, so kind 9 is 1064 and the last, 23, is 1078.
    std::vector<int> buttons;
    for (int id = 0; id < kFittingKindCount; ++id)
        buttons.push_back(CPopTateguDlg::KindButtonId(id));
    EXPECT_EQ(buttons.front(), 1054);
    EXPECT_EQ(buttons[2], 1057);
    EXPECT_EQ(buttons.back(), 1078);
    // Does the work of Checked for a vector: that method takes an initializer_list, which cannot
    // be made from ids collected at run time.
    auto checked = [&](const qv::Dialog& d) {
        std::vector<int> on;
        for (int id : buttons)
            if (d.IsButtonChecked(id))
                on.push_back(id);
        return on;
    };

    ToolSettings::tateguId = 9;
    ToolSettings::considerWallThickness = 0;
    Command(res::kToolFitting);
    CPopTateguDlg* p = Palette<CPopTateguDlg>(kPopupFitting);
    ASSERT_NE(p, nullptr);
    EXPECT_TRUE(qv::test::HasCloseBox(*p));
    EXPECT_EQ(checked(*p), std::vector<int>{1064});
    EXPECT_FALSE(p->GetCheck(CPopTateguDlg::kWallCheck));
    // Each button shows its own picture.
    std::unique_ptr<qv::Bitmap> door = qv::test::GrabControl(*p, 1054);
    std::unique_ptr<qv::Bitmap> bay = qv::test::GrabControl(*p, 1064);
    ASSERT_NE(door, nullptr);
    ASSERT_NE(bay, nullptr);
    // Counts what differs from the button's face colour, 2 pixels in from the edges, so that the
    // border alone cannot pass for a picture.
    EXPECT_GT(CountInk(*door, 2, 2, door->Width() - 2, door->Height() - 2, qv::ButtonFaceColor()), 20);
    // Reads as many pixels from the second bitmap as the first one has, so the two buttons must be
    // of the same size.
    EXPECT_FALSE(std::equal(door->Bits(), door->Bits() + door->Width() * door->Height(), bay->Bits()));

    p->SimulateNotify(1078, qv::Notify::clicked);
    EXPECT_EQ(ToolSettings::tateguId, 23);
    EXPECT_EQ(checked(*p), std::vector<int>{1078});
    p->SimulateNotify(CPopTateguDlg::kWallCheck, qv::Notify::clicked);
    EXPECT_EQ(ToolSettings::considerWallThickness, 1);
    // Enter changes nothing; the place and the settings outlive the palette.
    qv::test::PressKeyInDialog(*p, qv::vk::kReturn);
    EXPECT_EQ(Palette<CPopTateguDlg>(kPopupFitting), p);
    // The new palette can know the kind and the wall check only from the settings, so this shows
    // that both were stored there.
    Reopen(res::kToolFitting, kPopupFitting);
    p = Palette<CPopTateguDlg>(kPopupFitting);
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(checked(*p), std::vector<int>{1078});
    EXPECT_TRUE(p->GetCheck(CPopTateguDlg::kWallCheck));

    // No kind: none checked.
    ToolSettings::tateguId = kNoFittingKind;
    Reopen(res::kToolFitting, kPopupFitting);
    p = Palette<CPopTateguDlg>(kPopupFitting);
    ASSERT_NE(p, nullptr);
    EXPECT_TRUE(checked(*p).empty());
    // Escape and the close box close it for good.
    qv::test::PressKeyInDialog(*p, qv::vk::kEscape);
    EXPECT_EQ(Frame().Popup(kPopupFitting), nullptr);
    // The command alone is enough here, as Escape has already closed the palette.
    Command(res::kToolFitting);
    p = Palette<CPopTateguDlg>(kPopupFitting);
    ASSERT_NE(p, nullptr);
    qv::test::PressCloseBox(*p);
    // Lets the close take effect before the palette is looked up.
    qv::test::ProcessEvents();
    EXPECT_EQ(Frame().Popup(kPopupFitting), nullptr);
    // Neither way of closing chooses a kind: the setting is still the one for none.
    EXPECT_EQ(ToolSettings::tateguId, kNoFittingKind);
}

TEST_F(ArchPaletteTest, EquipmentPaletteShowsTheItemTheToolPlaces)
{
    // One button for each category, in the order of the categories and not of the ids: category 1
    // is 1080 and category 8 is 1010.
    const auto buttons = {1079, 1080, 1081, 1083, 1084, 1085, 1086, 1087, 1010, 1012, 1013, 1014};
    // An item the category has is kept and shown; one it has not (the
    // stairs side may have left any) becomes the first.
    for (auto [item, shown] : {std::pair{2, 2}, {5, 0}}) {
        SCOPED_TRACE(item);
        ToolSettings::setubiCategory = 1;
        ToolSettings::setubiItem = static_cast<std::int16_t>(item);
        ToolSettings::setubiAnchor = 2;
        ToolSettings::considerWallThickness = 1;
        Reopen(res::kToolEquipment, kPopupEquipment);
        CPopSetubiDlg* p = Palette<CPopSetubiDlg>(kPopupEquipment);
        ASSERT_NE(p, nullptr);
        EXPECT_FALSE(qv::test::HasCloseBox(*p));
        EXPECT_EQ(Checked(*p, buttons), std::vector<int>{1080});
        // Three items have the indices 0 to 2, so the stored 2 is just in range and 5 is not.
        ASSERT_EQ(p->ListGetCount(CPopSetubiDlg::kItemList), 3);
        EXPECT_EQ(p->ListGetText(CPopSetubiDlg::kItemList, 0), std::string("洗面１"_cp932));
        EXPECT_EQ(p->ListGetCurSel(CPopSetubiDlg::kItemList), shown);
        // The corrected item is written back to the settings too; otherwise the tool would go on
        // with an item the list does not show.
        EXPECT_EQ(ToolSettings::setubiItem, shown);
        EXPECT_EQ(p->GetCurSel(CPopSetubiDlg::kAnchorCombo), 2);
        EXPECT_EQ(p->GetLBText(CPopSetubiDlg::kAnchorCombo, 4), std::string(" 中心基準点"_cp932));
        EXPECT_TRUE(p->GetCheck(CPopSetubiDlg::kWallCheck));
    }
    // The palette opened by the last pass is still open, with category 1 and item 0; its picture
    // is the one the tree's is compared with.
    CPopSetubiDlg* p = Palette<CPopSetubiDlg>(kPopupEquipment);
    // The tree button: its first item, nine names, and its preview.
    const std::unique_ptr<qv::Bitmap> basin = qv::test::GrabControl(*p, CPopSetubiDlg::kPreview);
    p->SimulateNotify(1010, qv::Notify::clicked);
    EXPECT_EQ(ToolSettings::setubiCategory, 8);
    EXPECT_EQ(ToolSettings::setubiItem, 0);
    EXPECT_EQ(p->ListGetCount(CPopSetubiDlg::kItemList), 9);
    EXPECT_EQ(p->ListGetCurSel(CPopSetubiDlg::kItemList), 0);
    const std::unique_ptr<qv::Bitmap> tree = qv::test::GrabControl(*p, CPopSetubiDlg::kPreview);
    ASSERT_NE(basin, nullptr);
    ASSERT_NE(tree, nullptr);
    EXPECT_FALSE(std::equal(basin->Bits(), basin->Bits() + basin->Width() * basin->Height(), tree->Bits()));
    // A click on the list itself, unlike the simulated notifications around it, so the list's own
    // selection and its report are tried as well.
    qv::test::ClickListEntry(*p, CPopSetubiDlg::kItemList, 5);
    EXPECT_EQ(ToolSettings::setubiItem, 5);
    // The last argument is the entry chosen, and the anchor is stored as that index.
    p->SimulateNotify(CPopSetubiDlg::kAnchorCombo, qv::Notify::selectionChanged, 3);
    EXPECT_EQ(ToolSettings::setubiAnchor, 3);
    p->SimulateNotify(CPopSetubiDlg::kWallCheck, qv::Notify::clicked);
    EXPECT_EQ(ToolSettings::considerWallThickness, 0);

    // The tool places what the palette shows.
    ClickNode(0, 0);
    ClickNode(2, 0);
    const std::vector<Entity*> symbols = OfType({kEntityEquipment});
    ASSERT_EQ(symbols.size(), 1u);
    // Category 8 and item 5 make 8 * 100 + 5 = 805; word2 holds the anchor, 3.
    EXPECT_EQ(symbols[0]->subtype, 805);
    EXPECT_EQ(symbols[0]->word2, 3);

    qv::test::PressKeyInDialog(*p, qv::vk::kReturn);
    EXPECT_EQ(Palette<CPopSetubiDlg>(kPopupEquipment), p);
    // Escape closes this palette although it has no close box.
    qv::test::PressKeyInDialog(*p, qv::vk::kEscape);
    EXPECT_EQ(Frame().Popup(kPopupEquipment), nullptr);
}

TEST_F(ArchPaletteTest, EveryEquipmentItemHasAPreviewThatStaysInItsFrame)
{
    // Each of the 57 previews drawn on a picture with a margin of another
    // colour round its frame: ink inside the frame, the margin untouched.
    constexpr qv::ColorRef kMargin = 0x123456;
    // Right and bottom are exclusive, so the frame covers columns 10 to 123 and rows 10 to 108 of
    // the 140 by 125 picture, with margin left on all four sides.
    const qv::Rect frame{10, 10, 124, 109};
    for (int category = 0; category < 12; ++category) {
        for (int item = 0; item < SetubiItemCount(category); ++item) {
            SCOPED_TRACE(std::to_string(category) + "/" + std::to_string(item));
            qv::Bitmap picture(140, 125, kMargin);
            {
                // The inner block destroys the drawing context before the pixels are read.
                std::unique_ptr<qv::Dc> dc = qv::CreateBitmapDc(picture);
                DrawSetubiPreview(*dc, frame, category, item, SetubiPalettePlacement(category, item));
            }
            int ink = 0, outside = 0;
            for (int y = 0; y < picture.Height(); ++y)
                for (int x = 0; x < picture.Width(); ++x) {
                    // The inside leaves out the frame's outermost pixels and is columns 11 to 122
                    // and rows 11 to 107. The edge itself therefore counts as outside, and the
                    // preview must not paint it either.
                    const bool in = x > frame.left && x < frame.right - 1 && y > frame.top && y < frame.bottom - 1;
                    const qv::ColorRef c = picture.GetPixel(x, y);
                    if (in && c != 0xFFFFFF)
                        ++ink;
                    if (!in && c != kMargin)
                        ++outside;
                }
            EXPECT_GT(ink, 20);
            EXPECT_EQ(outside, 0);
        }
    }
    // In the palette: the frame shows the preview, the rest of the palette
    // stays as it was.
    ToolSettings::setubiCategory = 11;
    ToolSettings::setubiItem = 0;
    Command(res::kToolEquipment);
    CPopSetubiDlg* p = Palette<CPopSetubiDlg>(kPopupEquipment);
    ASSERT_NE(p, nullptr);
    // The place of the preview is given in dialog units and turned into pixels here, to be
    // compared with positions in the grabbed pictures.
    const qv::DialogRect at = p->MapDialogRect(qv::DialogRect{20, 79, 76, 66});
    std::unique_ptr<qv::Bitmap> before = qv::test::GrabDialog(*p);
    ToolSettings::setubiItem = 5;  // as if chosen elsewhere: only the preview follows
    // Only the preview is redrawn; the list is not told of the new item, so a difference elsewhere
    // would mean that the preview painted past its frame.
    p->RedrawItem(CPopSetubiDlg::kPreview);
    std::unique_ptr<qv::Bitmap> after = qv::test::GrabDialog(*p);
    ASSERT_NE(before, nullptr);
    ASSERT_NE(after, nullptr);
    int changedInside = 0, changedOutside = 0;
    for (int y = 0; y < after->Height(); ++y)
        for (int x = 0; x < after->Width(); ++x) {
            if (before->GetPixel(x, y) == after->GetPixel(x, y))
                continue;
            const bool in = x >= at.x && x < at.x + at.width && y >= at.y && y < at.y + at.height;
            // The conditional picks one of the two counters and the increment applies to it, so
            // each differing pixel is counted once, on its own side.
            ++(in ? changedInside : changedOutside);
        }
    // Shows that the redraw did happen; without it, no change outside would prove nothing.
    EXPECT_GT(changedInside, 0);
    EXPECT_EQ(changedOutside, 0);
}

}  // namespace
