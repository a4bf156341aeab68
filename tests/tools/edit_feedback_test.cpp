// The cut previews of the extend/cut/join tool on the real view: moving,
// cancelling and finishing leave no inverted pixels behind.
#include "tests/view/view_fixture.h"

#include "model/quorvel2_doc.h"
#include "tools/edit_support.h"
#include "tools/expansion_tool.h"

namespace {

// Drives the cut row of the tool on a real view and compares snapshots of its pixels. The fixture
// installs a host that hands out one entity wherever the click is, so the test steers the tool
// purely by the points it sends. SetUp lends the document to the host and the view, and TearDown
// takes both loans back before the document is destroyed. The test then compares the picture after
// a cancelled cut with the one before it, and the picture after a finished cut with a full
// repaint.
class NullDocUi : public DocumentUi {
public:
    int MessageBox(const std::string&, unsigned) override { return 1; }
    void Beep() override {}
    bool RunPlanInfoDialog(PlanInfoForm&) override { return false; }
    void RunSaveAs() override {}
};

// Picks the one entity of the test wherever the click is.
class OneEntityHost : public EditToolHost {
public:
    CQuorvel2Doc* Document(CQuorvelView*) override { return doc; }
    Entity* PickEntitySnap(CQuorvelView* view, int, int sx, int sy, float* x, float* y) override
    {
        view->ScreenToWorld(x, y, sx, sy);
        return entity;
    }
    Entity* PickRoom(CQuorvelView*, int, int, float*, float*) override { return nullptr; }
    CQuorvel2Doc* doc = nullptr;
    Entity* entity = nullptr;
};

class EditFeedbackTest : public ViewTest {
protected:
    void SetUp() override
    {
        ViewTest::SetUp();
        doc = std::make_unique<CQuorvel2Doc>(&ui, nullptr);
        host.doc = doc.get();
        previous = SetEditToolHost(&host);
        view->entities = &doc->m_entities;
    }
    void TearDown() override
    {
        // The host and the view hold plain pointers into the document, so both are detached before
        // doc.reset().
        SetEditToolHost(previous);
        view->entities = nullptr;
        doc.reset();
        ViewTest::TearDown();
    }
    qv::Point Logical(float x, float y)
    {
        qv::Point p;
        view->WorldToScreen(x, y, &p.x, &p.y);
        return p;
    }

    NullDocUi ui;
    std::unique_ptr<CQuorvel2Doc> doc;
    OneEntityHost host;
    EditToolHost* previous = nullptr;
};

TEST_F(EditFeedbackTest, CutPreviewsLeaveNoPixels)
{
    float cx, cy;
    Centre(&cx, &cy);
    EntityAttr a;
    a.type = kEntityLine;
    a.valueCount = 4;
    const std::int16_t tags[4] = {kTagX, kTagY, kTagX2, kTagY2};
    const float v[4] = {cx - 3000, cy, cx + 3000, cy};
    host.entity = doc->AddEntity(a, tags, 0, v, nullptr, nullptr);
    ASSERT_NE(host.entity, nullptr);

    CExpansionTool& tool = CExpansionTool::Instance();
    ToolKind = kToolKindExpansion;
    ToolSubMode = kExpansionRowCut;
    ToolStep = 0;
    tool.rubberColor = 0xFF0000;
    view->PaintWindow();
    std::vector<std::uint32_t> before = Pixels();

    // Picked, previewed and cancelled: the line is drawn normally again.
    tool.OnLButtonDown(view, 0, Logical(cx, cy));
    // The first release picks the line and the second, 1000 left of the centre, sets the start of
    // the cut; the moves after it draw the preview.
    tool.OnLButtonUp(view, 0, Logical(cx, cy));
    tool.OnMouseMove(view, 0, Logical(cx - 1000, cy + 200));
    tool.OnLButtonUp(view, 0, Logical(cx - 1000, cy));
    tool.OnMouseMove(view, 0, Logical(cx + 500, cy - 300));
    tool.OnMouseMove(view, 0, Logical(cx + 800, cy - 300));
    // Without a visible preview the comparison after the cancel would pass for nothing.
    EXPECT_NE(Pixels(), before);
    tool.OnRButtonDown(view, 0, {});
    EXPECT_EQ(host.entity->state, kStateNormal);
    {
        std::vector<std::uint32_t> now = Pixels();
        int diff = 0;
        for (std::size_t i = 0; i < now.size(); ++i)
            if (now[i] != before[i]) {
                // Reports the first five differing pixels and still counts them all.
                if (diff < 5)
                    ADD_FAILURE() << "pixel " << i % Image().Stride() << "," << i / Image().Stride() << " " << std::hex
                                  << now[i] << " was " << before[i];
                ++diff;
            }
        EXPECT_EQ(diff, 0);
    }

    // A finished cut leaves exactly what a full repaint shows.
    tool.OnLButtonUp(view, 0, Logical(cx, cy));
    tool.OnMouseMove(view, 0, Logical(cx - 1000, cy + 200));
    tool.OnLButtonUp(view, 0, Logical(cx - 1000, cy));
    tool.OnMouseMove(view, 0, Logical(cx + 1000, cy - 300));
    tool.OnLButtonUp(view, 0, Logical(cx + 1000, cy));
    // The line runs 3000 to each side of the centre and loses the middle 2000, so two pieces must
    // remain.
    EXPECT_EQ(doc->m_entities.head->next != nullptr, true);
    std::vector<std::uint32_t> after = Pixels();
    // The snapshot was taken before this repaint, so it still holds whatever the tool drew or
    // failed to erase by itself.
    view->PaintWindow();
    EXPECT_EQ(Pixels(), after);
}

}  // namespace
