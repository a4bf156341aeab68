// The tools in the running program: the application with its drawing
// document, frame and view, the tools chosen by their commands, and the
// mouse and keys delivered to the view's window the way a user's arrive.
// Nothing here stands in for the view's picking or the document.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "app/app_globals.h"
#include "app/main_frame.h"
#include "app/quorvel2_app.h"
#include "app/single_doc_template.h"
#include "model/entity.h"
#include "model/entity_list.h"
#include "model/quorvel2_doc.h"
#include "model/settings_globals.h"
#include "model/snap_list.h"
#include "model/tool_settings.h"
#include "platform/bitmap.h"
#include "platform/command.h"
#include "platform/gdi_objects.h"
#include "platform/keys.h"
#include "platform/message_box.h"
#include "platform/window_test_support.h"
#include "res/resource_ids.h"
#include "tests/model/doc_builders.h"
#include "tests/platform/temp_folder.h"
#include "tests/view/view_fixture.h"
#include "tools/corner_tool.h"
#include "tools/draw_tool.h"
#include "tools/select_tool.h"
#include "view/quorvel_view.h"

namespace {

class ToolsInViewTest : public ProgramTest {
protected:
    void SetUp() override
    {
        CadMode = 0;
        GridDivisions = 1;
        ASSERT_NO_FATAL_FAILURE(StartProgram({}, [this](const qv::MessageBoxRequest&) {
            ++boxes;
            return qv::kIdOk;
        }));
        doc = view->GetDrawingDocument();
        ASSERT_NE(doc, nullptr);
        // The program hands the view the document's lists.
        ASSERT_EQ(view->entities, &doc->m_entities);
        ASSERT_EQ(view->snaps, &doc->m_snaps);
        // No grid dots: every pixel left on the picture belongs to a figure.
        view->gridOn = 0;
        Centre(&cx, &cy);
        // A whole number of millimetres keeps the expected values exact.
        cx = std::round(cx);
        cy = std::round(cy);
        Frame().SendCommand(res::kToolSelect);
        ASSERT_EQ(ToolKind, kToolKindSelect);
    }

    void TearDown() override { StopProgram(); }

    Entity* AddLine(float x1, float y1, float x2, float y2)
    {
        return AddDocLine(*doc, x1, y1, x2, y2);
    }

    // The lines in the list that are not marked for removal.
    std::vector<Entity*> Lines() const
    {
        std::vector<Entity*> lines;
        for (Entity* e = doc->m_entities.head; e != nullptr; e = e->next)
            if (e->type == kEntityLine && e->state != kStateMarked)
                lines.push_back(e);
        return lines;
    }

    // Edit/Undo from the menu.
    void EditUndo() { Frame().SendCommand(qv::cmd::kEditUndo); }

    // The picture as it stands equals the picture painted afresh from the
    // drawing: no feedback, no stale figure left behind.
    void ExpectPictureMatchesDrawing()
    {
        std::vector<std::uint32_t> shown = Pixels();
        view->PaintWindow();
        EXPECT_TRUE(shown == Pixels()) << "feedback or stale pixels left on the view";
    }
    // Pixels of the colour within `radius` pixels of a client point.
    int ColourNear(qv::Point p, qv::ColorRef colour, int radius = 2)
    {
        return CountColour(Image(), colour, p.x - radius, p.y - radius, p.x + radius + 1, p.y + radius + 1);
    }
    int Ink(qv::Point p, int radius = 2) { return InkIn(p.x - radius, p.y - radius, p.x + radius + 1, p.y + radius + 1); }
    int InkIn(int x0, int y0, int x1, int y1) { return CountInk(Image(), x0, y0, x1, y1); }
    int SelectedPixels()
    {
        const qv::ColorRef selected = qv::ResolveColor(kSelectedColour);
        int n = 0;
        for (int y = 0; y < Image().Height(); ++y)
            for (int x = 0; x < Image().Width(); ++x)
                n += Image().GetPixel(x, y) == selected || Image().GetPixel(x, y) == view->selectColor;
        return n;
    }

    static void ExpectLine(const Entity* e, float x1, float y1, float x2, float y2)
    {
        ASSERT_NE(e, nullptr);
        ASSERT_EQ(e->values.size(), 4u);
        // Either direction.
        const bool forward = std::fabs(e->values[0] - x1) < 0.01f && std::fabs(e->values[1] - y1) < 0.01f;
        const float ax = forward ? x1 : x2, ay = forward ? y1 : y2, bx = forward ? x2 : x1, by = forward ? y2 : y1;
        EXPECT_NEAR(e->values[0], ax, 0.01f);
        EXPECT_NEAR(e->values[1], ay, 0.01f);
        EXPECT_NEAR(e->values[2], bx, 0.01f);
        EXPECT_NEAR(e->values[3], by, 0.01f);
    }

    CQuorvel2Doc* doc = nullptr;
    float cx = 0.0f, cy = 0.0f;
    int boxes = 0;
};

TEST_F(ToolsInViewTest, SelectToolClicksDragsDeletesAndUndoes)
{
    Entity* line = AddLine(cx - 2000, cy, cx + 2000, cy);
    ASSERT_NE(line, nullptr);
    view->PaintWindow();
    const qv::Point onLine = Device(cx + 1000, cy);
    ASSERT_GT(ColourNear(onLine, 0x000000u), 0);

    // A click on the line selects it and draws it in the selected colour.
    Click(Device(cx - 1000, cy));
    EXPECT_EQ(line->state, kStateSelected);
    EXPECT_EQ(TheSelectTool.picked, line);
    EXPECT_GT(ColourNear(onLine, qv::ResolveColor(kSelectedColour)), 0);
    EXPECT_EQ(ColourNear(onLine, 0x000000u), 0);
    ExpectPictureMatchesDrawing();

    // A drag of the selected line moves it by the distance dragged.
    const qv::Point from = Device(cx - 1000, cy);
    const qv::Point to{from.x + 30, from.y - 20};
    const ModelPoint f = Model(from), t = Model(to);
    const float dx = t.x - f.x, dy = t.y - f.y;
    ASSERT_GT(dx, 500.0f);
    ASSERT_GT(dy, 300.0f);
    Drag(from, to);
    std::vector<Entity*> lines = Lines();
    ASSERT_EQ(lines.size(), 1u);
    ExpectLine(lines[0], cx - 2000 + dx, cy + dy, cx + 2000 + dx, cy + dy);
    EXPECT_TRUE(doc->IsModified());
    // The old place is clear and the line shows at the new one.
    EXPECT_EQ(Ink(onLine), 0);
    EXPECT_GT(Ink(Device(cx + 1000 + dx, cy + dy)), 0);
    ExpectPictureMatchesDrawing();

    // Delete removes the line the user selects.
    const qv::Point moved = Device(cx + 1000 + dx, cy + dy);
    if (lines[0]->state != kStateSelected)
        Click(moved);
    ASSERT_EQ(lines[0]->state, kStateSelected);
    Key(qv::vk::kDelete);
    qv::test::ProcessEvents();
    EXPECT_TRUE(Lines().empty());
    EXPECT_EQ(Ink(moved), 0);
    ExpectPictureMatchesDrawing();

    // Edit/Undo (Ctrl+Z) brings it back where it was moved to.
    Key('Z', qv::kModControl);
    qv::test::ProcessEvents();
    lines = Lines();
    ASSERT_EQ(lines.size(), 1u);
    ExpectLine(lines[0], cx - 2000 + dx, cy + dy, cx + 2000 + dx, cy + dy);
    EXPECT_GT(Ink(moved), 0);
    ExpectPictureMatchesDrawing();
    EXPECT_EQ(boxes, 0);
}

TEST_F(ToolsInViewTest, DeleteToolFromItsCommandDeletesTheClickedLine)
{
    Entity* keep = AddLine(cx - 2000, cy + 1500, cx + 2000, cy + 1500);
    Entity* gone = AddLine(cx - 2000, cy, cx + 2000, cy);
    view->PaintWindow();

    Frame().SendCommand(res::kToolDelete);
    EXPECT_EQ(ToolKind, kToolKindDelete);
    Click(Device(cx + 500, cy));
    std::vector<Entity*> lines = Lines();
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0], keep);
    EXPECT_EQ(Ink(Device(cx + 1000, cy)), 0);
    EXPECT_GT(Ink(Device(cx + 1000, cy + 1500)), 0);
    ExpectPictureMatchesDrawing();

    EditUndo();
    lines = Lines();
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_NE(std::find(lines.begin(), lines.end(), gone), lines.end());
    EXPECT_GT(Ink(Device(cx + 1000, cy)), 0);
    ExpectPictureMatchesDrawing();
    EXPECT_EQ(boxes, 0);
}

TEST_F(ToolsInViewTest, CornerToolJoinsTwoLinesAtTheirCrossing)
{
    // A horizontal line ending short of the vertical one, and a vertical
    // line starting above the horizontal one: the corner is at (cx + 1000, cy).
    AddLine(cx - 2000, cy, cx + 500, cy);
    AddLine(cx + 1000, cy + 500, cx + 1000, cy + 2000);
    view->PaintWindow();
    const qv::Point corner = Device(cx + 1000, cy);
    EXPECT_EQ(Ink(corner), 0);

    // The corner tool is the general palette's ninth tool.
    ToolSettings::generalToolIndex = GeneralToolIndexOfKind(kToolKindCorner);
    ToolSettings::generalToolSubMode = kCornerRowCorner;
    Frame().SendCommand(res::kToolGeneral);
    ASSERT_EQ(ToolKind, kToolKindCorner);
    ASSERT_EQ(ToolStep, 0);
    // Its operation bar moved the view; the drawing stayed where it was on
    // the screen.
    qv::test::ProcessEvents();
    const qv::Point cornerNow = Device(cx + 1000, cy);

    Click(Device(cx - 1000, cy));
    EXPECT_EQ(ToolStep, 1);
    // The first line shows picked.
    EXPECT_GT(ColourNear(Device(cx - 1500, cy), view->selectColor), 0);
    Click(Device(cx + 1000, cy + 1500));
    EXPECT_EQ(ToolStep, 0);

    std::vector<Entity*> lines = Lines();
    ASSERT_EQ(lines.size(), 2u);
    Entity* horizontal = std::fabs(lines[0]->values[1] - lines[0]->values[3]) < 0.01f ? lines[0] : lines[1];
    Entity* vertical = horizontal == lines[0] ? lines[1] : lines[0];
    ExpectLine(horizontal, cx - 2000, cy, cx + 1000, cy);
    ExpectLine(vertical, cx + 1000, cy + 2000, cx + 1000, cy);
    EXPECT_GT(Ink(cornerNow, 1), 0);
    EXPECT_EQ(SelectedPixels(), 0);
    ExpectPictureMatchesDrawing();

    // One Edit/Undo puts both lines back as they were.
    EditUndo();
    lines = Lines();
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(Ink(cornerNow), 0);
    ExpectPictureMatchesDrawing();
    EXPECT_EQ(boxes, 0);
}

TEST_F(ToolsInViewTest, ChoosingAnotherToolEndsAPendingPick)
{
    Entity* line = AddLine(cx - 2000, cy, cx + 2000, cy);
    view->PaintWindow();
    const std::vector<std::uint32_t> plain = Pixels();

    ToolSettings::generalToolIndex = GeneralToolIndexOfKind(kToolKindCorner);
    Frame().SendCommand(res::kToolGeneral);
    ASSERT_EQ(ToolKind, kToolKindCorner);
    Click(Device(cx, cy));
    ASSERT_EQ(ToolStep, 1);
    ASSERT_EQ(line->state, kStatePicked);

    // The delete tool starts at its first step; the picked line is normal
    // again and shows so.
    Frame().SendCommand(res::kToolDelete);
    EXPECT_EQ(ToolKind, kToolKindDelete);
    EXPECT_EQ(ToolStep, 0);
    EXPECT_EQ(line->state, kStateNormal);
    EXPECT_EQ(CCornerTool::Instance().picked[0], nullptr);
    // The corner tool's operation box has gone with the general palette: the
    // view takes its size back.
    qv::test::ProcessEvents();
    EXPECT_TRUE(Pixels() == plain);
    ExpectPictureMatchesDrawing();

    // Back to the corner tool: the first click is a first pick again.
    Frame().SendCommand(res::kToolGeneral);
    ASSERT_EQ(ToolKind, kToolKindCorner);
    EXPECT_EQ(ToolStep, 0);
    Click(Device(cx, cy));
    EXPECT_EQ(ToolStep, 1);
    EXPECT_EQ(Lines().size(), 1u);
}


// ---- a drawing saved and opened again: its undo and the recent files

class OpenedDrawingTest : public ToolsInViewTest {
protected:
    bool UndoEnabled() { return Frame().OnUpdateCommand(qv::cmd::kEditUndo).enabled; }
    // Saves the drawing as it stands under `name` and opens it again.
    void SaveAndOpen(const char* name, int protection = kProtectionNone)
    {
        const std::string path = home.Path() + "/" + name;
        doc->m_infoEntered = 1;
        doc->m_planInfo.protection = static_cast<std::uint8_t>(protection);
        ASSERT_TRUE(doc->OnSaveDocument(path));
        ASSERT_TRUE(app->Template()->OpenDocumentFile(path));
        ASSERT_EQ(doc->m_protection, protection);
    }
};

TEST_F(OpenedDrawingTest, NothingToUndoRightAfterOpenOrNew)
{
    AddLine(cx - 2000, cy, cx + 2000, cy);
    AddLine(cx - 2000, cy + 500, cx + 2000, cy + 500);
    for (int protection : {kProtectionNone, kProtectionWrite}) {
        SCOPED_TRACE(protection);
        ASSERT_NO_FATAL_FAILURE(SaveAndOpen("plan.qvl", protection));
        ASSERT_EQ(Lines().size(), 2u);
        EXPECT_FALSE(UndoEnabled());
        EditUndo();
        EXPECT_EQ(Lines().size(), 2u);
        EXPECT_FALSE(doc->IsModified());
        EXPECT_EQ(boxes, 0);
        doc->m_protection = kProtectionNone;
    }
    Frame().SendCommand(qv::cmd::kFileNew);
    ASSERT_TRUE(Lines().empty());
    EXPECT_FALSE(UndoEnabled());

    // Right after an add, Undo takes away what was added and nothing else.
    ASSERT_NO_FATAL_FAILURE(SaveAndOpen("plan.qvl"));
    Entity* added = AddLine(cx - 2000, cy - 500, cx + 2000, cy - 500);
    EXPECT_TRUE(UndoEnabled());
    EditUndo();
    EXPECT_TRUE(Lines().empty());
    EditUndo();
    EXPECT_EQ(Lines(), std::vector<Entity*>{added});
}

TEST_F(OpenedDrawingTest, UndoAndRedoMarkTheDrawingModifiedAndAreRefusedWhenProtected)
{
    Entity* line = AddLine(cx - 2000, cy, cx + 2000, cy);
    doc->SetModifiedFlag(false);  // as if just saved
    view->PaintWindow();
    const std::vector<std::uint32_t> shown = Pixels();

    doc->m_protection = kProtectionWrite;
    EditUndo();
    EditUndo();
    EXPECT_EQ(boxes, 2);  // one message for each Undo
    EXPECT_EQ(Lines(), std::vector<Entity*>{line});
    EXPECT_FALSE(doc->IsModified());
    EXPECT_TRUE(Pixels() == shown);

    doc->m_protection = kProtectionNone;
    EditUndo();
    EXPECT_TRUE(Lines().empty());
    EXPECT_TRUE(doc->IsModified());
    doc->SetModifiedFlag(false);
    EditUndo();  // redo
    EXPECT_EQ(Lines(), std::vector<Entity*>{line});
    EXPECT_TRUE(doc->IsModified());
    EXPECT_EQ(boxes, 2);
}

TEST_F(OpenedDrawingTest, RecentFileThatCannotBeOpenedLeavesTheListAndTheMenu)
{
    AddLine(cx - 2000, cy, cx + 2000, cy);
    for (const char* damage : {"gone", "damaged"}) {
        SCOPED_TRACE(damage);
        ASSERT_NO_FATAL_FAILURE(SaveAndOpen("a.qvl"));
        ASSERT_NO_FATAL_FAILURE(SaveAndOpen("b.qvl"));
        ASSERT_EQ(app->Template()->RecentFiles().Count(), 2u);
        const std::string a = home.Path() + "/a.qvl";
        if (std::string(damage) == "gone")
            std::filesystem::remove(a);
        else
            std::ofstream(a) << "QVM and nothing of a drawing";
        const int before = boxes;
        Frame().SendCommand(qv::cmd::kFileMruFirst + 1);  // a.qvl
        EXPECT_EQ(boxes, before + 1);  // why it could not be opened
        ASSERT_EQ(app->Template()->RecentFiles().Count(), 1u);
        EXPECT_EQ(app->Template()->RecentFiles().File(0), home.Path() + "/b.qvl");
        int listed = 0;
        for (const qv::MenuItem& item : Frame().Window().MenuItems(0))
            listed += item.command >= qv::cmd::kFileMruFirst && item.command <= qv::cmd::kFileMruLast;
        EXPECT_EQ(listed, 1);
        EXPECT_EQ(doc->PathName(), home.Path() + "/b.qvl");
    }
}

// ---- drag previews

class DragPreviewTest : public ToolsInViewTest {
protected:
    int PreviewNear(qv::Point p, int radius) { return ColourNear(p, qv::ResolveColor(kSelectedColour), radius); }
};

TEST_F(DragPreviewTest, MovedSplineShowsItsCurveNotItsControlPolygon)
{
    // Three control points: the curve peaks at (P0 + 4 P1 + P2) / 6, two
    // thirds of the way up to the middle control point.
    EntityAttr a;
    a.type = kEntitySpline;
    a.valueCount = 6;
    const std::int16_t tags[6] = {kTagX, kTagY, kTagX, kTagY, kTagX, kTagY};
    const float v[6] = {cx - 2000, cy - 600, cx, cy + 1400, cx + 2000, cy - 600};
    Entity* spline = doc->AddEntity(a, tags, 0, v, nullptr, nullptr);
    ASSERT_NE(spline, nullptr);
    const float peakY = cy - 600 + 2000.0f * 4 / 6;
    view->PaintWindow();
    Click(Device(cx, peakY));
    ASSERT_EQ(spline->state, kStateSelected);

    const float shift = 2600;
    HoldDrag(Device(cx, peakY), Device(cx + shift, peakY));
    EXPECT_GT(PreviewNear(Device(cx + shift, peakY), 2), 0);
    EXPECT_EQ(PreviewNear(Device(cx + shift, cy + 1400), 4), 0) << "the control polygon is drawn";
}

TEST_F(DragPreviewTest, MovedEquipmentShowsItsCirclesWithoutCentreCrosses)
{
    // An equipment symbol with one circle child, and a free circle beside it.
    EntityAttr ea;
    ea.type = kEntityEquipment;
    ea.valueCount = 3;
    const float ev[3] = {cx - 1500, cy, 0};
    Entity* equipment = nullptr;
    ASSERT_EQ(CreateEntity(ea, nullptr, &doc->m_entities, nullptr, 0, ev, nullptr, &equipment), 0);
    EntityAttr ca;
    ca.type = kEntityCircle;
    ca.valueCount = 3;
    const std::int16_t ct[3] = {kTagX, kTagY, kTagRadius};
    const float cv[3] = {cx - 1500, cy, 600};
    ASSERT_EQ(CreateChildEntity(nullptr, ca, &doc->m_entities, kOwnerObject, ct, 0, cv, nullptr, equipment), 0);
    Entity* free = AddDocCircle(*doc, cx + 1500, cy, 600);
    ASSERT_NE(free, nullptr);
    view->PaintWindow();
    Frame().SendCommand(res::kSelectAllMenu);
    ASSERT_EQ(free->state, kStateSelected);
    ASSERT_EQ(equipment->state, kStateSelected);

    // Pressed on the free circle away from its grips.
    const float drop = 2000, px = cx + 1500 + 424.26f, py = cy + 424.26f;
    HoldDrag(Device(px, py), Device(px, py - drop));
    // Both circles show at the new place; only the free one has a cross.
    EXPECT_GT(PreviewNear(Device(cx - 1500 + 600, cy - drop), 4), 0);
    EXPECT_GT(PreviewNear(Device(cx + 1500 + 600, cy - drop), 4), 0);
    EXPECT_GT(PreviewNear(Device(cx + 1500, cy - drop), 2), 0);
    EXPECT_EQ(PreviewNear(Device(cx - 1500, cy - drop), 4), 0) << "a centre cross on the equipment's circle";
}

}  // namespace
