/*
 * Sends tool commands to the test frame and checks what a switch leaves behind: the tool kind and
 * row, the room mode, the start prompt, the command's check mark and the open palette. The state
 * sits in globals such as ToolKind, ToolSubMode, ToolStep and ToolStepState, so a test first puts
 * stale values there and then looks for the switch to replace or keep them. Counting dialogs stand
 * in for the room and general palettes, and a recording tool logs the end and cancel calls it
 * receives.
 */
#include "app/app_globals.h"
#include "app/msg_operate_dlg.h"
#include "platform/cp932_literal.h"
#include "platform/dialog.h"
#include "res/resource_ids.h"
#include "tests/view/view_fixture.h"
#include "tools/draft/general_tool_table.h"
#include "view/guide_message.h"
#include "view/tool_selection.h"

namespace {

// Adds one to the caller's counter while it exists and takes it off in the destructor, so a
// palette counts as closed once it is destroyed, not when it is merely hidden.
class CountedPalette : public qv::Dialog {
public:
    explicit CountedPalette(int& alive) : qv::Dialog(80, 60), alive_(alive) { ++alive_; }
    ~CountedPalette() override { --alive_; }

private:
    // Held by reference: the counter has to outlive the dialog, whose destructor still writes to
    // it.
    int& alive_;
};

class ToolSelectionTest : public ViewTest {
protected:
    void SetUp() override
    {
        // Both factories go in before the base set-up, so a palette opened at any time after that
        // is a counted one. They capture this, so they must not stay registered beyond the test.
        previousRoom = CMainFrame::RegisterPalette(
            kPopupRoom, [this] { return std::make_unique<CountedPalette>(roomPalettes); });
        previousGeneral = CMainFrame::RegisterPalette(
            kPopupGeneral, [this] { return std::make_unique<CountedPalette>(generalPalettes); });
        ViewTest::SetUp();
    }
    void TearDown() override
    {
        // The reverse of SetUp: the program stops while the counters still exist, and only then do
        // the earlier factories come back.
        ViewTest::TearDown();
        CMainFrame::RegisterPalette(kPopupRoom, previousRoom);
        CMainFrame::RegisterPalette(kPopupGeneral, previousGeneral);
    }

    CMainFrame::PaletteFactory previousRoom, previousGeneral;

    std::string Prompt() { return Frame().msgDialog->text; }
    // True only if the view handles the command and reports it both enabled and checked. A false
    // result therefore does not tell an unchecked command from a disabled or unhandled one.
    bool Checked(int command)
    {
        qv::CommandState state;
        return view->OnUpdateCommand(command, state) && state.enabled && state.checked;
    }

    // Palettes alive at this moment, not the number opened so far: open, close and open again
    // gives 1.
    int roomPalettes = 0;
    int generalPalettes = 0;
};

TEST_F(ToolSelectionTest, ToolCommandsSetKindModeAndPrompt)
{
    struct Case {
        int command;
        int kind;
        int roomMode;  // -1 kept
        const char* prompt;
    } cases[] = {
        {res::kToolRoomLines, kToolKindRoom, kRoomModeLines, "直線で部屋を作図します。開始位置をクリックしてください。"_cp932},
        {res::kToolFitting, kToolKindFitting, -1, "建具を作図します。開始位置をクリックしてください。"_cp932},
        {res::kToolRoomRect, kToolKindRoom, kRoomModeRect, "矩形の部屋を作図します。開始位置をクリックしてください。"_cp932},
        {res::kToolPillar, kToolKindPillar, kRoomModeRect, "柱を作図します。任意位置をクリックしてください。"_cp932},
        {res::kToolWall, kToolKindWall, kRoomModeRect, "壁を作図します。任意位置をクリックしてください。"_cp932},
        {res::kToolStairs, kToolKindStairs, -1, "階段を作図します。開始位置をクリックしてください。"_cp932},
        {res::kToolEquipment, kToolKindEquipment, -1, "設備を作図します。配置位置をクリックしてください。"_cp932},
        {res::kToolParts, kToolKindParts, kRoomModeRect, "部品データを作図します。データを選択してください。"_cp932},
        {res::kToolDelete, kToolKindDelete, kRoomModeRect, "削除対象の図形を選択してください。"_cp932},
        {res::kToolSelect, kToolKindSelect, kRoomModeRect, "図形を選んで移動・変形を行います。(Ｗクリックで属性変更)"_cp932},
    };
    // From a tool other than select, whose cancel lets its selection go.
    Frame().SendCommand(res::kToolDelete);
    // The cases share one frame, so each command switches away from the tool of the case before
    // it.
    for (const Case& c : cases) {
        // Stale values, so that a change or the lack of one shows: the wall command has to turn
        // lines into rect, while the fitting command, marked -1, has to leave lines alone.
        ToolSettings::roomMode = kRoomModeLines;
        ToolSubMode = kLineRowParallel;  // a row other than the first
        ToolStepState::editPending = 1;
        Frame().SendCommand(c.command);
        EXPECT_EQ(ToolKind, c.kind) << c.command;
        EXPECT_EQ(ToolSubMode, kFirstToolRow) << c.command;
        EXPECT_EQ(ToolSettings::roomMode, c.roomMode < 0 ? kRoomModeLines : c.roomMode) << c.command;
        EXPECT_EQ(Prompt(), c.prompt) << c.command;
        EXPECT_TRUE(Checked(c.command)) << c.command;
        // Only the select command clears a pending edit; the other commands leave the 1 set above.
        EXPECT_EQ(ToolStepState::editPending, c.command == res::kToolSelect ? 0 : 1);
    }
    // The room commands' marks tell the two room modes apart.
    Frame().SendCommand(res::kToolRoomRect);
    EXPECT_TRUE(Checked(res::kToolRoomRect));
    EXPECT_FALSE(Checked(res::kToolRoomLines));
    EXPECT_FALSE(Checked(res::kToolSelect));

    // The general palette's tool by its tool index, its row as the variant.
    ToolSettings::generalToolIndex = GeneralToolIndexOfKind(kToolKindCircle);
    ToolSettings::generalToolSubMode = kCircleRowThreePoints;
    Frame().SendCommand(res::kToolGeneral);
    EXPECT_EQ(ToolKind, kToolKindCircle);
    EXPECT_EQ(ToolSubMode, kCircleRowThreePoints);
    // The command shows one prompt for the general tools as a group, not the prompt of the chosen
    // circle row.
    EXPECT_EQ(Prompt(), std::string("汎用ツールによる作図処理を行います。"_cp932));
    EXPECT_TRUE(Checked(res::kToolGeneral));
    EXPECT_EQ(generalPalettes, 1);
    EXPECT_EQ(CurrentPopupKind, kPopupGeneral);
}

TEST_F(ToolSelectionTest, SwitchingEndsAndCancelsTheOldToolFirst)
{
    RecordingTool& tool = Recorder();
    // Set directly rather than by a command, so making the recorder current logs no events of its
    // own.
    ToolKind = kRecorderKind;
    // The old tool is in the middle of its input with a snap marker shown.
    ToolStep = 2;
    ToolStepState::snapMarkKind = 3;
    tool.snapMarkPoint = qv::Point{40, 50};
    Frame().SendCommand(res::kToolWall);
    // An assertion that stops the test, because the lines below index both events.
    ASSERT_EQ(tool.events.size(), 2u);
    EXPECT_EQ(tool.events[0].what, "end");
    EXPECT_EQ(tool.events[1].what, "right");
    // The flag is up only during the cancelling right click: the tool sees 1 inside the call, and
    // it is 0 again afterwards.
    EXPECT_EQ(tool.events[1].cancelAll, 1);
    EXPECT_EQ(tool.events[1].point, (qv::Point{0, 0}));
    EXPECT_EQ(tool.events[1].flags, 0u);
    EXPECT_EQ(ToolStepState::cancelAll, 0);
    EXPECT_EQ(ToolKind, kToolKindWall);
    // The new tool starts at its first step, with no marker on record.
    EXPECT_EQ(ToolStep, 0);
    EXPECT_EQ(ToolStepState::snapMarkKind, 0);
    EXPECT_EQ(tool.snapMarkPoint, (qv::Point{0, 0}));

    // Choosing the tool that is current ends and cancels it as well, and
    // shows its start prompt again.
    tool.events.clear();
    // The wall tool is current by now, so the recorder has to be put back to receive the cancel.
    // CancelCurrentTool alone sends just the right click; the end call seen above belongs to the
    // tool command.
    ToolKind = kRecorderKind;
    SetGuideMessage("x");
    CancelCurrentTool(view);
    EXPECT_EQ(tool.Names(), std::vector<std::string>{"right"});
    EXPECT_EQ(ToolStepState::cancelAll, 0);
}

TEST_F(ToolSelectionTest, PalettesFollowTheToolGroups)
{
    Frame().SendCommand(res::kToolRoomRect);
    EXPECT_EQ(roomPalettes, 1);
    EXPECT_EQ(CurrentPopupKind, kPopupRoom);

    // The other room command, and the same one again, keep the palette.
    Frame().SendCommand(res::kToolRoomLines);
    Frame().SendCommand(res::kToolRoomLines);
    EXPECT_EQ(roomPalettes, 1);
    EXPECT_NE(Frame().Popup(kPopupRoom), nullptr);

    // The wall tool has no palette: the room palette closes...
    Frame().SendCommand(res::kToolWall);
    EXPECT_EQ(roomPalettes, 0);
    EXPECT_EQ(Frame().Popup(kPopupRoom), nullptr);
    // ...and opens again with the room tool.
    Frame().SendCommand(res::kToolRoomRect);
    EXPECT_EQ(roomPalettes, 1);

    // The select tool closes it and opens nothing.
    Frame().SendCommand(res::kToolSelect);
    EXPECT_EQ(roomPalettes, 0);
    EXPECT_EQ(CurrentPopupKind, kPopupNone);
}

TEST_F(ToolSelectionTest, GeneralToolAndItsStartPrompts)
{
    ToolSettings::roomMode = kRoomModeLines;
    ToolStep = 4;
    ToolStepState::cancelAll = 1;
    SelectGeneralTool(GeneralToolIndexOfKind(kToolKindMove), kMoveRowFlipHorizontalCopy);
    EXPECT_EQ(ToolKind, kToolKindMove);
    EXPECT_EQ(ToolSubMode, kMoveRowFlipHorizontalCopy);
    EXPECT_EQ(ToolStep, 0);
    EXPECT_EQ(ToolSettings::roomMode, kRoomModeRect);
    EXPECT_EQ(ToolStepState::cancelAll, 0);
    // The count is the first index past the last tool, so the move tool stays current.
    SelectGeneralTool(kGeneralToolCount, kFirstToolRow);  // no such tool: nothing changes
    EXPECT_EQ(ToolKind, kToolKindMove);

    struct Case {
        // Here index is the row and group is the tool index. ShowToolGuide takes the row first,
        // whereas SelectGeneralTool takes the tool index first.
        int index, group;
        const char* prompt;
    } cases[] = {
        {kPointRowFree, GeneralToolIndexOfKind(kToolKindPoint), "任意点の作図を行います。"_cp932},
        {kLineRowWidth, GeneralToolIndexOfKind(kToolKindLine), "幅付き線を作図します。"_cp932},
        {kCurveRowFreehand, GeneralToolIndexOfKind(kToolKindCurve), "マウスドラッグで、自由曲線を作図します。"_cp932},
        {kCircleRowArcThreePoints, GeneralToolIndexOfKind(kToolKindCircle), "３点指定円弧を作図します。円弧始端を指示して下さい。"_cp932},
        {kBoxRowParallelogram, GeneralToolIndexOfKind(kToolKindBox), "平行四辺形を作図します。基準線 始端を指示して下さい。"_cp932},
        {kTextRowLeader, GeneralToolIndexOfKind(kToolKindText), "指示線付き文字列を作図します。作図位置を指示して下さい。"_cp932},
        {kDimensionRowArea, GeneralToolIndexOfKind(kToolKindDimension), "面積を求める閉領域を指示して下さい。"_cp932},
        {kExpansionRowCutBetweenLines, GeneralToolIndexOfKind(kToolKindExpansion), "２線間の直線をカットします。第１直線を指示して下さい。"_cp932},
        {kCornerRowCorner, GeneralToolIndexOfKind(kToolKindCorner), "コーナー処理を行う直線を指示して下さい。"_cp932},
        {kMoveRowFlipVerticalCopy, GeneralToolIndexOfKind(kToolKindMove), "垂直反転 複写する図形要素をボックスで囲んでください。"_cp932},
        {kHatchRowFill, GeneralToolIndexOfKind(kToolKindHatch), "塗つぶしを行う閉領域を指示して下さい。"_cp932},
        {kImageRowWorkImage, GeneralToolIndexOfKind(kToolKindImage), "ワーク画像を作図します。開始位置を指示して下さい。"_cp932},
        {kFirstToolRow, kGeneralToolCount, ""_cp932},
        {kFirstToolRow, -1, ""_cp932},
        {kLineRowTangent, GeneralToolIndexOfKind(kToolKindLine), "接線を作図します。円または点を指示して下さい。"_cp932},
    };
    for (const Case& c : cases) {
        // A marker text, so that the two tool indexes out of range, the count and -1, pass only if
        // the call really empties the prompt.
        SetGuideMessage("x");
        ShowToolGuide(c.index, c.group);
        EXPECT_EQ(Prompt(), c.prompt) << c.group << "/" << c.index;
    }
}

TEST(PopupKindTest, GroupsOfToolKinds)
{
    // For these kinds the popup kind is the same number, so renumbering either set of constants
    // alone breaks the mapping.
    for (int kind = kToolKindSelect; kind <= kToolKindDelete; ++kind)
        EXPECT_EQ(PopupKindOfTool(kind), kind);
    // The whole general range shares one popup kind, whichever tool is chosen.
    for (int kind = kToolKindGeneralGroup; kind <= kToolKindImage; ++kind)
        EXPECT_EQ(PopupKindOfTool(kind), kPopupGeneral);
    EXPECT_EQ(PopupKindOfTool(kToolKindWall), kPopupWall);
    // A kind that belongs to no group gives -1.
    EXPECT_EQ(PopupKindOfTool(kToolKindImage + 1), -1);  // between the image and the wall tools
    EXPECT_EQ(PopupKindOfTool(-1), -1);
}

}  // namespace
