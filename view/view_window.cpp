#include <memory>

#include "model/entity.h"
#include "model/entity_list.h"
#include "model/quorvel2_doc.h"
#include "model/settings_globals.h"
#include "model/snap_list.h"
#include "model/tool_settings.h"
#include "platform/dc.h"
#include "tools/draw_tool.h"
#include "view/guide_message.h"
#include "view/quorvel_view.h"
#include "view/view_frame.h"
#include "view/view_prompts.h"

void CQuorvelView::OnInitialUpdate()
{
    scale = kDefaultScale;
    zoom = kReferenceZoom;
    extentX = kExtentX;
    extentY = kExtentY;
    panX = 0;
    panY = 0;
    bandState = 0;
    bandPurpose = 0;
    tableOutlineShown = false;
    currentFloor = 0;
    totalWidth = kScrollWidth;
    totalHeight = kScrollHeight;

    qv::ViewWindow& window = Window();
    window.SetScrollSizes(kScrollWidth, kScrollHeight, 100, 100, 10, 10);
    // The centre of the scroll area.
    window.ScrollTo(kScrollHeight, kScrollHeight / 2);
    scrollX = window.ScrollX();
    scrollY = window.ScrollY();

    ReadDocument();
    // The entities of the old drawing are gone: no tool keeps a step open
    // on them.
    SwitchTool(this, ToolKind, ToolSubMode);

    SetGuideMessage(kSelectToolPrompt);

    // An empty drawing gets its module reference point, outside the add
    // services: it is no edit of the user's.
    if (entities && !entities->head)
        AppendModuleReference(entities, ModuleValue);

    if (ViewFrame* frame = CurrentViewFrame())
        frame->RefillGridBar();

    PaintWindow();
}

CQuorvel2Doc* CQuorvelView::GetDrawingDocument() const
{
    return dynamic_cast<CQuorvel2Doc*>(GetDocument());
}

void CQuorvelView::ReadDocument()
{
    CQuorvel2Doc* doc = GetDrawingDocument();
    if (!doc)
        return;
    entities = &doc->m_entities;
    snaps = &doc->m_snaps;
    currentLayer = doc->m_currentLayer >= 0 && doc->m_currentLayer <= 9 ? doc->m_currentLayer : 0;
    for (int i = 0; i < 10; ++i)
        layerModes[i] = static_cast<signed char>(doc->m_layerModes[static_cast<std::size_t>(i)]);
    lowerFloorMode = doc->m_lowerFloorMode;

    // The list, not the view, is captured: copies of the view share it.
    SnapList* list = snaps;
    gripPointsOf = [list](const Entity* entity, std::vector<std::pair<float, float>>* points) {
        points->clear();
        const std::vector<SnapPoint*>* nodes = SnapPointsOf(list, entity);
        if (!nodes)
            return;
        for (const SnapPoint* p : *nodes)
            if (p->entity == entity && p->flag == kSnapActive && p->kind != kSnapArcQuadrant &&
                p->kind != kSnapIntersection)
                points->emplace_back(p->x, p->y);
    };
}

void CQuorvelView::OnUpdate()
{
    PaintWindow();
}

void CQuorvelView::OnSize(int, int)
{
    // The scroll position may have moved with the size.
    qv::ViewWindow& window = Window();
    scrollX = window.ScrollX();
    scrollY = window.ScrollY();
    PaintWindow();
}

void CQuorvelView::OnScroll(int x, int y)
{
    scrollX = x;
    scrollY = y;
    PaintWindow();
}

void CQuorvelView::OnPrepareDC(qv::Dc& dc) const
{
    dc.SetViewportOrg(qv::Point{-scrollX, -scrollY});
}

std::unique_ptr<qv::Dc> CQuorvelView::GetClientDc()
{
    qv::ViewWindow& window = Window();
    // What is drawn now is shown when the event loop repaints.
    window.Invalidate();
    std::unique_ptr<qv::Dc> dc = qv::CreateBitmapDc(window.Image());
    if (feedbackClip != nullptr)
        dc->SelectClipRgn(feedbackClip);
    return dc;
}

void CQuorvelView::PaintWindow()
{
    qv::ViewWindow& window = Window();
    qv::Bitmap& image = window.Image();
    if (image.Width() <= 0 || image.Height() <= 0)
        return;
    ++screenPaints;
    // The whole picture is painted: what was queued for a part of it is too.
    boxesToRepaint.clear();
    {
        std::unique_ptr<qv::Dc> dc = qv::CreateBitmapDc(image);
        dc->FillRect(qv::Rect{0, 0, image.Width(), image.Height()}, qv::Brush::Solid(backColor));
        OnPrepareDC(*dc);
        OnDraw(*dc);
    }
    window.Invalidate();
    RedrawFeedbackAfterPaint(nullptr);
}

void CQuorvelView::RedrawNow()
{
    ++screenPaints;
    std::unique_ptr<qv::Dc> dc = GetClientDc();
    toDevice = 1;
    eraseFirst = 1;
    OnDraw(*dc);
    toDevice = 0;
    eraseFirst = 0;
    dc.reset();
    RedrawFeedbackAfterPaint(nullptr);
}

void CQuorvelView::RedrawFeedbackAfterPaint(const qv::Region* clip)
{
    feedbackClip = clip;
    if (CDrawTool* tool = CDrawTool::FindTool())
        tool->RedrawFeedback(this);
    if (tableOutlineShown)
        DrawTableOutline();
    // The band the pointer drags (zoom window, image region).
    if (bandState == 2) {
        std::unique_ptr<qv::Dc> dc = GetClientDc();
        OnPrepareDC(*dc);
        DrawBandRect(*dc);
    }
    feedbackClip = nullptr;
}

void CQuorvelView::EraseBackground()
{
    std::unique_ptr<qv::Dc> dc = GetClientDc();
    dc->FillRect(dc->GetClipBox(), qv::Brush::Solid(backColor));
}
