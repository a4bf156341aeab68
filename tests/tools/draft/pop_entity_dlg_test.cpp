// The general palette in the real frame: tool buttons and rows choose the
// tool, its row, its operation box and its prompt; the pen, line-type and
// snap controls; a rubber band half drawn when another tool or row is
// chosen; closing and reopening.
#include "tools/draft/pop_entity_dlg.h"

#include "app/main_frame.h"
#include "model/settings_globals.h"
#include "platform/cp932.h"
#include "platform/keys.h"
#include "res/resource_ids.h"
#include "tests/view/view_fixture.h"
#include "tools/draft/general_tool_table.h"
#include "view/tool_selection.h"

namespace {

class GeneralPaletteTest : public ViewTest {
protected:
    void SetUp() override
    {
        ViewTest::SetUp();
        Frame().SendCommand(res::kToolGeneral);
        ASSERT_NE(Palette(), nullptr);
    }

    CPopEntityDlg* Palette() { return dynamic_cast<CPopEntityDlg*>(Frame().Popup(kPopupGeneral)); }
    std::string Prompt() { return Frame().msgDialog->text; }
    // The button of the tool of `kind`.
    void ClickTool(int kind)
    {
        Palette()->SimulateNotify(CPopEntityDlg::ToolButtonId(GeneralToolIndexOfKind(kind)), qv::Notify::clicked);
    }
    void ClickRow(int row) { qv::test::ClickListEntry(*Palette(), CPopEntityDlg::kRowList, row); }

    // What the palette shows and what is current must be the tool of `kind`
    // and its row.
    void ExpectChosen(int kind, int row)
    {
        CPopEntityDlg& p = *Palette();
        const int tool = GeneralToolIndexOfKind(kind);
        EXPECT_EQ(ToolKind, kind);
        EXPECT_EQ(ToolSubMode, row);
        EXPECT_EQ(ToolStep, 0);
        EXPECT_EQ(ToolStepState::snapMarkKind, 0);
        EXPECT_EQ(ToolSettings::generalToolIndex, tool);
        EXPECT_EQ(ToolSettings::generalToolSubMode, row);
        EXPECT_EQ(p.ToolShown(), tool);
        for (int t = 0; t < kGeneralToolCount; ++t)
            EXPECT_EQ(p.IsButtonChecked(CPopEntityDlg::ToolButtonId(t)), t == tool) << t;
        ASSERT_EQ(p.ListGetCount(CPopEntityDlg::kRowList), GeneralToolRowCount(tool));
        for (int r = 0; r < GeneralToolRowCount(tool); ++r)
            EXPECT_EQ(p.ListGetText(CPopEntityDlg::kRowList, r), GeneralToolModeName(tool, r));
        EXPECT_EQ(p.ListGetCurSel(CPopEntityDlg::kRowList), row);
        const int box = GeneralToolBox(tool, row);
        EXPECT_EQ(Frame().operationBoxKind, box);
        EXPECT_EQ(Frame().operationBar->IsVisible(), box != 0);
        EXPECT_EQ(Prompt(), ToolGuideText(row, tool));
        EXPECT_FALSE(Prompt().empty());
    }
};

TEST_F(GeneralPaletteTest, ToolButtonsAndRowsChooseToolBoxAndPrompt)
{
    // Opened on the remembered tool and row.
    EXPECT_EQ(ToolKind, kToolKindPoint);
    EXPECT_EQ(Frame().operationBoxKind, 0);
    for (int tool = 0; tool < kGeneralToolCount; ++tool) {
        SCOPED_TRACE(tool);
        ClickTool(GeneralToolKind(tool));
        ExpectChosen(GeneralToolKind(tool), kFirstToolRow);
    }

    // The rows of the line tool, clicked as a user would: 平行線 brings up
    // the distance box, 直線 removes it again.
    ClickTool(kToolKindLine);
    ClickRow(kLineRowParallel);
    ExpectChosen(kToolKindLine, kLineRowParallel);
    EXPECT_EQ(Frame().operationBoxKind, 2);
    ClickRow(kLineRowTangent);
    ExpectChosen(kToolKindLine, kLineRowTangent);  // 接線 has a prompt of its own
    ClickRow(kLineRowLine);
    ExpectChosen(kToolKindLine, kLineRowLine);
    // The dimension box stays for every dimension row.
    ClickTool(kToolKindDimension);
    COperationBox* box = Frame().OperationBox();
    ClickRow(kDimensionRowDiameter);
    ExpectChosen(kToolKindDimension, kDimensionRowDiameter);
    EXPECT_EQ(Frame().OperationBox(), box);

    // The button of the tool shown starts it again at row 0.
    ClickRow(kDimensionRowVertical);
    ToolStep = 2;
    ClickTool(kToolKindDimension);
    ExpectChosen(kToolKindDimension, kDimensionRowDistance);
}

TEST_F(GeneralPaletteTest, PenLineTypeAndSnapAreForTheNextEntity)
{
    CPopEntityDlg& p = *Palette();
    EXPECT_EQ(p.GetCount(CPopEntityDlg::kPenCombo), 8);
    EXPECT_EQ(p.GetCount(CPopEntityDlg::kLineCombo), 8);
    EXPECT_TRUE(p.IsButtonChecked(CPopEntityDlg::kSnapCheck));
    for (int pen = 0; pen < 8; ++pen)
        EXPECT_EQ(p.GetItemData(CPopEntityDlg::kPenCombo, pen), PenColorTable[static_cast<std::size_t>(pen)]);

    ToolStep = 1;  // half-way: none of these touches the step
    p.SimulateNotify(CPopEntityDlg::kPenCombo, qv::Notify::selectionChanged, 3);
    EXPECT_EQ(ToolSettings::currentPen, 3);
    EXPECT_EQ(ToolSettings::currentColor, PenColorTable[3]);
    p.SimulateNotify(CPopEntityDlg::kLineCombo, qv::Notify::selectionChanged, 2);
    EXPECT_EQ(ToolSettings::currentLineType, 2);
    p.SimulateNotify(CPopEntityDlg::kSnapCheck, qv::Notify::clicked);
    EXPECT_EQ(ToolSettings::snapEnabled, 0);
    p.SimulateNotify(CPopEntityDlg::kSnapCheck, qv::Notify::clicked);
    EXPECT_EQ(ToolSettings::snapEnabled, 1);
    EXPECT_EQ(ToolStep, 1);

    // Opened again, it shows them.
    Frame().ClosePopup(kPopupGeneral);
    Frame().SendCommand(res::kToolGeneral);
    CPopEntityDlg& again = *Palette();
    EXPECT_EQ(again.GetCurSel(CPopEntityDlg::kPenCombo), 3);
    EXPECT_EQ(again.GetCurSel(CPopEntityDlg::kLineCombo), 2);
}

TEST_F(GeneralPaletteTest, ChoosingAnotherToolOrRowLeavesNoBandOnScreen)
{
    view->gridOn = 0;
    // Half-way through the move tool's box, then another tool, then another
    // row of the same tool. Both keep an operation box, so that the view
    // keeps its size and nothing repaints it whole.
    for (const char* next : {"tool", "row"}) {
        SCOPED_TRACE(next);
        ClickTool(kToolKindMove);
        ASSERT_EQ(ToolKind, kToolKindMove);
        qv::test::ProcessEvents();
        view->PaintWindow();
        const std::vector<std::uint32_t> clean = Pixels();
        Press({200, 200});
        Move({320, 290}, qv::kMkLButton);
        Move({340, 300}, qv::kMkLButton);
        ASSERT_NE(ToolStep, 0);
        ASSERT_NE(Pixels(), clean);
        if (std::string(next) == "tool") {
            ClickTool(kToolKindCorner);
            ExpectChosen(kToolKindCorner, kCornerRowCorner);
        } else {
            ClickRow(kMoveRowCopy);
            ExpectChosen(kToolKindMove, kMoveRowCopy);
        }
        qv::test::ProcessEvents();
        Release({340, 300});
        EXPECT_EQ(Pixels(), clean);
        EXPECT_EQ(ToolStepState::rubberShown, 0);
    }
}

TEST_F(GeneralPaletteTest, AClickAndTheRightButtonInAnEmptyPlaceAddNothing)
{
    const Entity* before = view->entities->tail;
    for (int kind : {kToolKindText, kToolKindDimension, kToolKindHatch, kToolKindImage}) {
        SCOPED_TRACE(kind);
        ClickTool(kind);
        EXPECT_NE(CDrawTool::FindTool(), nullptr);
        Move({150, 150});
        Press({150, 150});
        Release({150, 150});
        Press({150, 150}, qv::MouseButton::right);
        Release({150, 150}, qv::MouseButton::right);
        EXPECT_EQ(ToolStep, 0);
        ClickRow(GeneralToolRowCount(GeneralToolIndexOfKind(kind)) - 1);
    }
    EXPECT_EQ(view->entities->tail, before);
}

TEST_F(GeneralPaletteTest, OnlyTheMoveToolsRowsClearTheMarks)
{
    Entity* line = AddLine(100000, 100000, 101000, 101000);
    ClickTool(kToolKindText);
    // A boundary mark: no tool's end clears it, only the clear-marks.
    line->state = kStateFirstBoundary;
    ClickRow(kTextRowLeader);
    EXPECT_EQ(line->state, kStateFirstBoundary);
    ClickTool(kToolKindMove);
    EXPECT_EQ(line->state, 0);  // a tool button always clears them
    line->state = kStateFirstBoundary;
    ClickRow(kMoveRowCopy);
    EXPECT_EQ(line->state, 0);
}

TEST_F(GeneralPaletteTest, ClosedByEscapeOrItsCloseBoxItTakesItsBoxAndComesBack)
{
    for (const char* how : {"escape", "close box"}) {
        SCOPED_TRACE(how);
        ClickTool(kToolKindCircle);
        ClickRow(kCircleRowArcRadius);
        ASSERT_EQ(Frame().operationBoxKind, 6);
        if (std::string(how) == "escape")
            qv::test::PressKeyInDialog(*Palette(), qv::vk::kEscape);
        else
            qv::test::PressCloseBox(*Palette());
        qv::test::ProcessEvents();
        EXPECT_EQ(Palette(), nullptr);
        EXPECT_EQ(Frame().operationBoxKind, 0);
        EXPECT_FALSE(Frame().operationBar->IsVisible());

        // Enter does nothing to it.
        Frame().SendCommand(res::kToolGeneral);
        ASSERT_NE(Palette(), nullptr);
        qv::test::PressKeyInDialog(*Palette(), qv::vk::kReturn);
        ASSERT_NE(Palette(), nullptr);
        EXPECT_EQ(ToolKind, kToolKindCircle);
        EXPECT_EQ(ToolSubMode, kCircleRowArcRadius);
        EXPECT_EQ(Palette()->ListGetCurSel(CPopEntityDlg::kRowList), kCircleRowArcRadius);
        EXPECT_EQ(Frame().operationBoxKind, 6);
    }

    // Another tool group closes it, with its box; the tool bar's 汎用 opens
    // it again.
    Frame().SendCommand(res::kToolSelect);
    EXPECT_EQ(Palette(), nullptr);
    EXPECT_EQ(Frame().operationBoxKind, 0);
    EXPECT_TRUE(qv::test::ClickToolButton(Frame().Window(), res::kToolGeneral));
    ASSERT_NE(Palette(), nullptr);
    EXPECT_EQ(ToolKind, kToolKindCircle);
    EXPECT_EQ(Frame().operationBoxKind, 6);
}

}  // namespace
