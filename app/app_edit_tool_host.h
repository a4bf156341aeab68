// How the editing tools reach the drawing in the running program: the view's
// drawing document and the view's own picking.
#pragma once

#include "tools/edit_support.h"

class CAppEditToolHost : public EditToolHost {
public:
    CQuorvel2Doc* Document(CQuorvelView* view) override;
    Entity* PickEntitySnap(CQuorvelView* view, int filter, int sx, int sy, float* x, float* y) override;
    Entity* PickRoom(CQuorvelView* view, int sx, int sy, float* x, float* y) override;
};
