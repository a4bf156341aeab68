// The drafting tools in the running program: the application with a drawing
// document whose messages, beeps and numeric input the test answers, the
// tools chosen through the general tool command, and the mouse delivered to
// the view's window as a user's arrives.
#pragma once

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <optional>
#include <source_location>
#include <string>
#include <vector>

#include "app/app_globals.h"
#include "app/main_frame.h"
#include "model/document_services.h"
#include "model/document_ui.h"
#include "model/entity.h"
#include "model/entity_list.h"
#include "model/quorvel2_doc.h"
#include "model/settings_globals.h"
#include "model/tool_settings.h"
#include "platform/command.h"
#include "platform/view_window.h"
#include "platform/window_test_support.h"
#include "res/resource_ids.h"
#include "tests/model/doc_builders.h"
#include "tests/model/document_fixture.h"
#include "tests/view/view_fixture.h"
#include "view/tool_selection.h"

class DraftUi : public DocumentUi {
public:
    int MessageBox(const std::string& text, unsigned) override
    {
        messages.push_back(text);
        return qv::kIdOk;
    }
    void Beep() override { ++beeps; }
    bool RunPlanInfoDialog(PlanInfoForm&) override { return false; }
    void RunSaveAs() override {}
    std::vector<std::string> messages;
    int beeps = 0;
};

class DraftToolTest : public ProgramTest {
protected:
    void SetUp() override
    {
        CadMode = 0;
        GridDivisions = 1;
        ASSERT_NO_FATAL_FAILURE(StartDrawingProgram(ui, services, doc));
        // No grid: no grid dots on the picture, and picks find no grid node.
        view->gridOn = 0;
        Centre(&cx, &cy);
        // Whole millimetres keep the expected values exact.
        cx = std::round(cx);
        cy = std::round(cy);
        view->PaintWindow();
    }

    void TearDown() override
    {
        StopProgram();
        qv::SetPopupMenuHook({});
        GridDivisions = 1;
        CadMode = 0;
    }

    // The prompt in the message bar.
    std::string Prompt() { return Frame().msgDialog->text; }

    // The general palette's tool of `kind` with its row, chosen by the
    // general tool command; then other rows as the palette chooses them.
    void Choose(int kind, int row)
    {
        ToolSettings::generalToolIndex = static_cast<std::int16_t>(GeneralToolIndexOfKind(kind));
        ToolSettings::generalToolSubMode = static_cast<std::int16_t>(row);
        Frame().SendCommand(res::kToolGeneral);
        ASSERT_EQ(ToolKind, kind);
        ASSERT_EQ(ToolSubMode, row);
    }
    // As the palette chooses a row: the tool in use switched (ended and
    // cancelled), then selected.
    void Row(int row)
    {
        const int index = GeneralToolIndexOfKind(ToolKind);
        SwitchTool(view, ToolKind, row);
        SelectGeneralTool(index, row);
    }

    // A number typed through the right button's "数値入力...".
    void TypeNumber(qv::Point p, float value)
    {
        services.number = value;
        RightClick(p, res::kNumericInput);
        services.number.reset();
    }

    // The entities of the type in the drawing, in list order.
    std::vector<Entity*> All(int type) const
    {
        std::vector<Entity*> found;
        for (Entity* e = doc->m_entities.head; e != nullptr; e = e->next)
            if (e->type == type && e->state != kStateMarked)
                found.push_back(e);
        return found;
    }
    int Count() const
    {
        int n = 0;
        for (Entity* e = doc->m_entities.head; e != nullptr; e = e->next)
            n += e->type != kEntityModuleRef;
        return n;
    }

    // The picture as it stands equals the drawing painted afresh: no
    // feedback and no stale figure on the view.
    void ExpectPictureMatchesDrawing(std::source_location where = std::source_location::current())
    {
        SCOPED_TRACE(testing::Message() << "checked at line " << where.line());
        ExpectFreshPaint("feedback or stale pixels left on the view");
    }
    // Back at the first step with nothing of the tool left on the view.
    void ExpectIdle(std::source_location where = std::source_location::current())
    {
        EXPECT_EQ(ToolStep, 0) << "at line " << where.line();
        ExpectPictureMatchesDrawing(where);
    }
    // Pixels other than white within `radius` of a client point.
    int Ink(qv::Point p, int radius = 2)
    {
        return CountInk(Image(), p.x - radius, p.y - radius, p.x + radius + 1, p.y + radius + 1);
    }

    static void ExpectValues(const Entity* e, std::vector<float> expected, float tolerance = 0.01f)
    {
        ASSERT_NE(e, nullptr);
        ASSERT_EQ(e->values.size(), expected.size());
        for (std::size_t i = 0; i < expected.size(); ++i)
            EXPECT_NEAR(e->values[i], expected[i], tolerance) << "value " << i;
    }

    DraftUi ui;
    RecordingServices services;  // numeric input answered with services.number
    CQuorvel2Doc* doc = nullptr;
    float cx = 0.0f, cy = 0.0f;
};
