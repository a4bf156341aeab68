// The operation boxes of the drafting and editing tools (kinds 1..14) are
// made for the main frame by dialogs/operation_boxes.h.
#include "app/main_frame.h"
#include "dialogs/operation_boxes.h"

namespace {

const bool registered = [] {
    for (int kind = kFirstOperationBoxKind; kind <= kLastOperationBoxKind; ++kind)
        CMainFrame::RegisterOperationBox(kind, [kind] { return MakeOperationBox(kind); });
    return true;
}();

}  // namespace
