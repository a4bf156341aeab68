// Fit all in the running program gives one view of a drawing in one window,
// whenever it is chosen: right after the drawing opens, while the frame's
// bars are still settling, and a moment later.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/main_frame.h"
#include "model/quorvel2_doc.h"
#include "model/tool_settings.h"
#include "platform/command.h"
#include "platform/file_dialog.h"
#include "platform/window_test_support.h"
#include "res/resource_ids.h"
#include "tests/model/doc_builders.h"
#include "tests/platform/answer_in_turn.h"
#include "tests/view/view_fixture.h"

namespace {

class FitAllTest : public ProgramTest {
protected:
    void SetUp() override
    {
        ASSERT_NO_FATAL_FAILURE(StartProgram());
        previousFileDialog = qv::SetFileDialogHook(ChooseFile(path));
    }
    void TearDown() override
    {
        StopProgram();
        qv::SetFileDialogHook(previousFileDialog);
        ResetToolSettings();
    }

    bool OperationBarShown()
    {
        for (const qv::test::ShownToolBar& bar : qv::test::ShownToolBars(Frame().Window()))
            if (bar.bar == res::kOperationBar)
                return true;
        return false;
    }

    // A drawing taller than it is wide, so that the client area's height
    // decides the zoom: two lines and a circle.
    void WriteDrawing()
    {
        CQuorvel2Doc written;
        ASSERT_TRUE(written.OnNewDocument());
        AddDocLine(written, 100000, 50000, 108000, 50000);
        AddDocLine(written, 100000, 50000, 100000, 75000);
        AddDocCircle(written, 105000, 70000, 2000);
        written.m_infoEntered = 1;
        ASSERT_TRUE(written.OnSaveDocument(path));
    }

    const std::string path = home / "plan.qvl";

private:
    qv::FileDialogHook previousFileDialog;
};

TEST_F(FitAllTest, RightAfterAnOpenItGivesTheViewItGivesAMomentLater)
{
    ASSERT_NO_FATAL_FAILURE(WriteDrawing());
    // What comes before the open: the flow of commands of a user session,
    // the frame's bars changing on the way.
    struct Before {
        const char* what;
        std::vector<int> commands;
    };
    const Before befores[] = {
        {"nothing", {}},
        {"the general palette with a row that has a box, then the select tool", {res::kToolGeneral, res::kToolSelect}},
        {"the select tool, then the general palette with a row that has a box", {res::kToolSelect, res::kToolGeneral}},
    };
    for (const Before& b : befores) {
        SCOPED_TRACE(b.what);
        // The row "平行線" of the line tool has the distance box.
        ToolSettings::generalToolIndex = GeneralToolIndexOfKind(kToolKindLine);
        ToolSettings::generalToolSubMode = kLineRowParallel;
        Frame().SendCommand(res::kToolGeneral);
        qv::test::ProcessEvents();
        ASSERT_TRUE(OperationBarShown());
        for (int command : b.commands)
            Frame().SendCommand(command);
        Frame().SendCommand(qv::cmd::kFileOpen);
        ASSERT_EQ(app->Document()->PathName(), path);
        Frame().SendCommand(res::kFitAll);
        const float zoom = view->zoom;
        const std::vector<std::uint32_t> fitted = Pixels();

        // The frame settles: the picture stays as it is.
        qv::test::ProcessEvents();
        EXPECT_EQ(view->zoom, zoom);
        ExpectSamePicture(Pixels(), fitted, "once the frame has settled");
        // Fit all again, and a repaint: the same picture.
        Frame().SendCommand(res::kFitAll);
        EXPECT_EQ(view->zoom, zoom);
        ExpectSamePicture(Pixels(), fitted, "fit all again");
        view->PaintWindow();
        ExpectSamePicture(Pixels(), fitted, "painted again");
        Frame().SendCommand(res::kToolSelect);
        qv::test::ProcessEvents();
    }
}

}  // namespace
