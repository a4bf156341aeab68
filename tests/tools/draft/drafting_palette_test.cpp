// The drafting tools as a user reaches them: chosen in the general palette,
// with values typed into the operation box shown and into the numeric input
// dialog of the right button's menu.
#include <gtest/gtest.h>

#include "dialogs/input_num_dlg.h"
#include "platform/dialog.h"
#include "tests/tools/draft/draft_fixture.h"
#include "tools/draft/pop_entity_dlg.h"

namespace {

class DraftingPaletteTest : public DraftToolTest {
protected:
    void SetUp() override
    {
        ASSERT_NO_FATAL_FAILURE(DraftToolTest::SetUp());
        // The program's own numeric input dialog, answered below.
        doc->SetServices(&app->DocumentServiceProvider());
        AnswerModalDialogs();
        answerDialog = [this](qv::Dialog& dialog) {
            auto* input = dynamic_cast<CInputNumDlg*>(&dialog);
            if (input == nullptr)
                return qv::kIdCancel;
            input->SetItemText(CInputNumDlg::kValueEdit, typed);
            return qv::kIdOk;
        };
        Frame().SendCommand(res::kToolGeneral);
        ASSERT_NE(Palette(), nullptr);
    }

    CPopEntityDlg* Palette() { return dynamic_cast<CPopEntityDlg*>(Frame().Popup(kPopupGeneral)); }
    // The button of the tool of `kind`.
    void ClickTool(int kind)
    {
        Palette()->SimulateNotify(CPopEntityDlg::ToolButtonId(GeneralToolIndexOfKind(kind)), qv::Notify::clicked);
    }
    void ClickRow(int row) { qv::test::ClickListEntry(*Palette(), CPopEntityDlg::kRowList, row); }
    // Typed into a field of the operation box shown, which then loses the
    // focus.
    void TypeIntoBox(int id, const char* text)
    {
        COperationBox* box = Frame().OperationBox();
        ASSERT_NE(box, nullptr);
        box->SetItemText(id, text);
        qv::test::TakeFocusFromControl(*box, id);
    }

    std::string typed;
};

TEST_F(DraftingPaletteTest, ParallelAtTheDistanceTypedInTheBox)
{
    AddDocLine(*doc, cx - 2000, cy, cx + 2000, cy);
    view->PaintWindow();
    ClickTool(kToolKindLine);
    ClickRow(kLineRowParallel);
    ASSERT_EQ(ToolKind, kToolKindLine);
    ASSERT_EQ(ToolSubMode, kLineRowParallel);
    ASSERT_EQ(Frame().operationBoxKind, 2);
    TypeIntoBox(1128, "455");
    EXPECT_EQ(ToolSettings::offsetDistance, 455.0f);
    Click(Device(cx + 500, cy));
    Click(Device(cx, cy - 1500));
    const std::vector<Entity*> lines = All(kEntityLine);
    ASSERT_EQ(lines.size(), 2u);
    ExpectValues(lines[1], {cx - 2000, cy - 455, cx + 2000, cy - 455});
    ExpectIdle();
}

TEST_F(DraftingPaletteTest, RadiusTypedInTheNumericInputDialog)
{
    ClickTool(kToolKindCircle);
    ASSERT_EQ(ToolKind, kToolKindCircle);
    const qv::Point centre = Device(cx, cy);
    const ModelPoint m = Model(centre);
    Click(centre);
    Move(Device(cx + 700, cy + 300));
    typed = "-250";
    RightClick(Device(cx + 700, cy + 300), res::kNumericInput);
    const std::vector<Entity*> circles = All(kEntityCircle);
    ASSERT_EQ(circles.size(), 1u);
    ExpectValues(circles[0], {m.x, m.y, 250.0f});
    ExpectIdle();
}

TEST_F(DraftingPaletteTest, AnotherRowOrToolHalfWayLeavesNothingOnTheView)
{
    ClickTool(kToolKindLine);
    ClickRow(kLineRowWidth);
    ASSERT_EQ(Frame().operationBoxKind, 4);
    const qv::Point a = Device(cx - 2000, cy), b = Device(cx, cy + 1000), c = Device(cx + 1500, cy - 500);
    Click(a);
    ClickFrom(a, b);
    Move(c);
    ASSERT_EQ(ToolStep, 1);
    ClickRow(kLineRowPolyline);
    EXPECT_EQ(ToolSubMode, kLineRowPolyline);
    ExpectIdle();

    ClickTool(kToolKindBox);
    ClickRow(kBoxRowPolygon);
    Click(a);
    Move(c);
    ASSERT_EQ(ToolStep, 1);
    ClickTool(kToolKindCurve);
    EXPECT_EQ(ToolKind, kToolKindCurve);
    ExpectIdle();
}

// Snapping turned off while the marker shows: the marker goes at once, and
// the next click takes its own point, not the marker's.
TEST_F(DraftingPaletteTest, SnapTurnedOffWhileTheMarkerShowsErasesAndDisarmsIt)
{
    AddDocLine(*doc, cx - 2000, cy, cx + 2000, cy);
    view->PaintWindow();
    ClickTool(kToolKindLine);
    ASSERT_EQ(ToolSettings::snapEnabled, 1);
    const qv::Point nearEnd{Device(cx + 2000, cy).x + 3, Device(cx + 2000, cy).y - 2};
    Move(nearEnd);
    ASSERT_NE(ToolStepState::snapMarkKind, 0);
    Palette()->SimulateNotify(CPopEntityDlg::kSnapCheck, qv::Notify::clicked);
    ASSERT_EQ(ToolSettings::snapEnabled, 0);
    EXPECT_EQ(ToolStepState::snapMarkKind, 0);
    ExpectPictureMatchesDrawing();

    // Pressed and released where the pointer rests, far from the line's end:
    // the line starts there.
    const qv::Point far = Device(cx - 1000, cy + 1500), end = Device(cx + 500, cy + 2500);
    Press(far);
    Release(far);
    ASSERT_EQ(ToolStep, 1);
    Click(end);
    const std::vector<Entity*> lines = All(kEntityLine);
    ASSERT_EQ(lines.size(), 2u);
    const ModelPoint a = Model(far), b = Model(end);
    ExpectValues(lines[1], {a.x, a.y, b.x, b.y});
    ExpectIdle();
    Palette()->SimulateNotify(CPopEntityDlg::kSnapCheck, qv::Notify::clicked);
    EXPECT_EQ(ToolSettings::snapEnabled, 1);
}

}  // namespace
