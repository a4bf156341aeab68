#include <memory>

#include "app/grig_bar_dlg.h"
#include "app/guide_message.h"
#include "app/main_frame.h"
#include "model/entity.h"
#include "model/entity_list.h"
#include "model/settings_globals.h"
#include "platform/dc.h"
#include "view/quorvel_view.h"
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
    currentFloor = 0;
    totalWidth = kScrollWidth;
    totalHeight = kScrollHeight;

    qv::ViewWindow& window = Window();
    window.SetScrollSizes(kScrollWidth, kScrollHeight, 100, 100, 10, 10);
    // The centre of the scroll area.
    window.ScrollTo(kScrollHeight, kScrollHeight / 2);
    scrollX = window.ScrollX();
    scrollY = window.ScrollY();

    // The drawing starts anew: while no document hands the view its list,
    // the view's own list is emptied for every new or opened drawing.
    if (!entities || entities == ownEntities_.get()) {
        if (!ownEntities_)
            ownEntities_ = std::make_shared<EntityList>();
        FreeAllEntities(ownEntities_.get());
        entities = ownEntities_.get();
    }

    SetGuideMessage(kSelectToolPrompt);

    // An empty drawing gets its module reference point, outside the add
    // services: it is no edit of the user's.
    if (entities && !entities->head) {
        EntityAttr attr;
        attr.type = kEntityModuleRef;
        attr.valueCount = 3;
        const std::int16_t tags[3] = {kTagX, kTagY, kTagHeight};
        const float values[3] = {0.0f, 0.0f, ModuleValue};
        CreateEntity(attr, nullptr, entities, tags, 0, values, nullptr);
    }

    if (CMainFrame* frame = CMainFrame::Get())
        if (frame->gridDialog)
            frame->gridDialog->FillDivisionCombo();

    PaintWindow();
}

void CQuorvelView::OnUpdate()
{
    PaintWindow();
}

void CQuorvelView::OnSize(int, int)
{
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
    return qv::CreateBitmapDc(window.Image());
}

void CQuorvelView::PaintWindow()
{
    qv::ViewWindow& window = Window();
    qv::Bitmap& image = window.Image();
    if (image.Width() <= 0 || image.Height() <= 0)
        return;
    {
        std::unique_ptr<qv::Dc> dc = qv::CreateBitmapDc(image);
        dc->FillRect(qv::Rect{0, 0, image.Width(), image.Height()}, qv::Brush::Solid(backColor));
        OnPrepareDC(*dc);
        OnDraw(*dc);
    }
    window.Invalidate();
}

void CQuorvelView::RedrawNow()
{
    std::unique_ptr<qv::Dc> dc = GetClientDc();
    toDevice = 1;
    eraseFirst = 1;
    OnDraw(*dc);
    toDevice = 0;
    eraseFirst = 0;
}

void CQuorvelView::EraseBackground()
{
    std::unique_ptr<qv::Dc> dc = GetClientDc();
    dc->FillRect(dc->GetClipBox(), qv::Brush::Solid(backColor));
}

// The commands that arm the band give these their work.
void CQuorvelView::ZoomToRect(const qv::Rect&) {}
void CQuorvelView::PlaceAreaTable(qv::Point) {}
