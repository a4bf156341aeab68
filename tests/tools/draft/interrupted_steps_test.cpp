// The inverted figures a tool keeps on the view while a step is open, and
// whatever interrupts or ends that step: a view command, Select All, a
// choice in the general palette, the area table's placement, a dialog.
// After each the view is a fresh paint with the feedback the tool still
// shows; and the same model points give the same pixels whichever path
// draws a figure (its first drawing, its erase, its drawing after a
// repaint), at any zoom a fit-all leaves.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "platform/keys.h"
#include "tests/tools/draft/draft_fixture.h"
#include "tools/draft/pop_entity_dlg.h"

namespace {

constexpr int kLineTool = 1;
constexpr int kCircleTool = 3;
constexpr int kBoxTool = 4;
constexpr int kMoveTool = 9;

class InterruptedStepTest : public DraftToolTest {
protected:
    void SetUp() override
    {
        DraftToolTest::SetUp();
        // Something for a fit-all to fit and for Select All to take.
        AddDocLine(*doc, cx - 4000, cy - 2500, cx + 3000, cy + 1800);
        AddDocLine(*doc, cx - 3000, cy + 2000, cx + 4500, cy - 1500);
        view->PaintWindow();
    }
    CPopEntityDlg* Palette() { return dynamic_cast<CPopEntityDlg*>(Frame().Popup(kPopupGeneral)); }
    // The pointer moved to a model point and come to rest there.
    void MoveTo(float x, float y)
    {
        Move(Device(x, y));
        Move(Device(x, y));
    }
};

struct StartedStep {
    const char* name;
    int tool;
    int row;
    std::function<void(float, float)> start;
};

struct Interruption {
    const char* name;
    std::function<void(float, float)> run;
};

// Every tool with a step open, every interruption: the view is a fresh
// paint with the feedback the tool still shows, and the step can be
// cancelled to a clean view afterwards.
TEST_F(InterruptedStepTest, EveryInterruptionLeavesAFreshPaintWithTheToolsFeedback)
{
    const std::vector<StartedStep> steps = {
        {"line, its rubber line", kLineTool, 0,
         [this](float x, float y) {
             ClickAt(x - 1200, y - 700);
             MoveTo(x + 900, y + 400);
         }},
        {"circle by diameter", kCircleTool, 1,
         [this](float x, float y) {
             ClickAt(x - 1300, y - 500);
             MoveTo(x + 700, y + 600);
         }},
        {"arc by diameter", kCircleTool, 4,
         [this](float x, float y) {
             ClickAt(x - 1300, y - 500);
             MoveTo(x + 700, y + 600);
         }},
        {"circle through three points", kCircleTool, 2,
         [this](float x, float y) {
             ClickAt(x - 1500, y);
             ClickAt(x, y + 900);
             MoveTo(x + 1300, y - 200);
         }},
        {"box, its rubber box", kBoxTool, 0,
         [this](float x, float y) {
             ClickAt(x - 1100, y - 900);
             MoveTo(x + 1300, y + 800);
         }},
        {"move's copy row, its box", kMoveTool, 1,
         [this](float x, float y) {
             ClickAt(x - 5000, y + 3000);
             MoveTo(x + 500, y - 300);
         }},
    };
    const std::vector<Interruption> interruptions = {
        {"Select All", [this](float, float) { Key('A', qv::kModControl); }},
        {"zoom in", [this](float, float) { Frame().SendCommand(res::kZoomIn); }},
        {"fit all", [this](float, float) { Frame().SendCommand(res::kFitAll); }},
        {"redraw", [this](float, float) { Frame().SendCommand(res::kRedraw); }},
        {"grid on", [this](float, float) { Frame().SendCommand(res::kGridOnOff); }},
        {"the pen chosen in the palette",
         [this](float, float) {
             Palette()->SimulateNotify(CPopEntityDlg::kPenCombo, qv::Notify::selectionChanged, 3);
         }},
        {"another row chosen in the palette",
         [this](float, float) {
             const int row = ToolSubMode == 0 ? 1 : 0;
             Palette()->SimulateNotify(CPopEntityDlg::kRowList, qv::Notify::selectionChanged, row);
         }},
        {"the area table placed",
         [this](float x, float y) {
             Frame().SendCommand(res::kAreaTable);
             MoveTo(x - 6000, y - 4000);
             ClickAt(x - 6000, y - 4000);
         }},
        {"the numeric input cancelled",
         [this](float x, float y) { RightClick(Device(x, y), res::kNumericInput); }},
        {"the layer dialog", [this](float, float) { Frame().SendCommand(res::kLayerDialog); }},
    };
    for (const StartedStep& step : steps) {
        for (const Interruption& interruption : interruptions) {
            SCOPED_TRACE(std::string(step.name) + ", " + interruption.name);
            ASSERT_NO_FATAL_FAILURE(Choose(step.tool, step.row));
            Frame().SendCommand(res::kReferenceView);
            step.start(cx, cy);
            ASSERT_GT(ToolStep, 0);
            ExpectFreshPaintWithFeedback("with the step open");
            interruption.run(cx, cy);
            ExpectFreshPaintWithFeedback("after the interruption");
            // The figure goes on with the pointer, and nothing is left
            // where it was.
            MoveTo(cx + 300, cy + 900);
            ExpectFreshPaintWithFeedback("after the next move");
            RightClick(Device(cx + 300, cy + 900));
            RightClick(Device(cx + 300, cy + 900));
            Frame().SendCommand(res::kToolSelect);
            ExpectIdle();
            Frame().SendCommand(res::kReferenceView);
            // The grid as it was, the table out of the way.
            view->gridOn = 0;
            if (AreaTableShown != 0)
                Frame().SendCommand(res::kAreaTable);
            view->PaintWindow();
        }
    }
}

// The rubber figures drawn after a fit-all between the first point and the
// next moves, and repainted between the moves: the circle and arc by
// diameter, the circle and arc through three points (the last nearly in a
// line with the first two), each the same pixels whichever path drew i
TEST_F(InterruptedStepTest, RubberFiguresAfterAFitAllAreThePixelsARepaintDraws)
{
    struct Case {
        const char* name;
        int row;
        std::vector<ModelPoint> clicks;  // relative to the centre
        std::vector<ModelPoint> moves;
    };
    const std::vector<Case> cases = {
        {"circle by diameter", 1, {{-1300, -500}}, {{700, 600}, {733, 611}, {1201, -377}, {-417, 903}}},
        {"arc by diameter", 4, {{-1300, -500}}, {{700, 600}, {733, 611}, {1201, -377}, {-417, 903}}},
        {"circle through three points", 2, {{-1500, 0}, {0, 900}}, {{1300, -200}, {1317, -211}, {-900, -1100}}},
        {"arc through three points nearly in a line", 5, {{-2000, 0}, {2000, 3}},
         {{4000, 9}, {3000, 11}, {-3000, -5}, {6001, 13}}},
    };
    for (Case c : cases) {
        SCOPED_TRACE(c.name);
        // And a sweep of sizes and directions from the last point.
        for (int i = 0; i < 16; ++i) {
            const double a = i * 23.0 * 3.141592653589793 / 180.0, d = 500.0 + i * 131.0;
            c.moves.push_back({c.clicks.back().x + static_cast<float>(d * std::cos(a)),
                               c.clicks.back().y + static_cast<float>(d * std::sin(a))});
        }
        ASSERT_NO_FATAL_FAILURE(Choose(kCircleTool, c.row));
        for (const ModelPoint& p : c.clicks)
            ClickAt(cx + p.x, cy + p.y);
        Frame().SendCommand(res::kFitAll);
        ExpectFreshPaintWithFeedback("after the fit-all");
        for (const ModelPoint& p : c.moves) {
            MoveTo(cx + p.x, cy + p.y);
            ExpectFreshPaintWithFeedback("after a move");
            // Painted again and again, the figure stays where it is, and the
            // next move's erase takes it away.
            view->PaintWindow();
            view->PaintWindow();
            ExpectFreshPaintWithFeedback("after repaints");
        }
        RightClick(Device(cx, cy));
        RightClick(Device(cx, cy));
        ExpectIdle();
        Frame().SendCommand(res::kReferenceView);
    }
}

// The view's own bands while they follow the pointer: a repaint draws them
// again, so that the next move's erase takes away what is shown.
TEST_F(InterruptedStepTest, TheViewsBandsAreDrawnAgainByARepaint)
{
    for (int command : {res::kZoomWindow, res::kSaveImage}) {
        SCOPED_TRACE(command == res::kZoomWindow ? "zoom window" : "image band");
        Frame().SendCommand(command);
        ClickAt(cx - 1500, cy - 900);
        ASSERT_EQ(view->bandState, 2);
        MoveTo(cx + 1100, cy + 700);
        ExpectFreshPaint("with the band shown");
        view->PaintWindow();
        MoveTo(cx + 1300, cy + 500);
        ExpectFreshPaint("after a repaint and a move");
        if (command == res::kZoomWindow)
            Frame().SendCommand(res::kZoomWindow);
        else
            Press(Device(cx + 1300, cy + 500), qv::MouseButton::right);
        ASSERT_EQ(view->bandState, 0);
        ExpectPictureMatchesDrawing();
    }
}

}  // namespace
