/*
 * Lets the editing tools query the drawing through a view that may be null. Without a view the
 * results are null, and the picked coordinates are 0, 0, being preset before each pick.
 */
#include "app/app_edit_tool_host.h"

#include "view/quorvel_view.h"

CQuorvel2Doc* CAppEditToolHost::Document(CQuorvelView* view)
{
    return view ? view->GetDrawingDocument() : nullptr;
}

Entity* CAppEditToolHost::PickEntitySnap(CQuorvelView* view, int filter, int sx, int sy, float* x, float* y)
{
    *x = 0.0f;
    *y = 0.0f;
    return view ? view->PickEntitySnap(filter, sx, sy, x, y) : nullptr;
}

Entity* CAppEditToolHost::PickRoom(CQuorvelView* view, int sx, int sy, float* x, float* y)
{
    *x = 0.0f;
    *y = 0.0f;
    return view ? view->PickRoom(sx, sy, x, y) : nullptr;
}
