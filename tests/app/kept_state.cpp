// The state the whole program keeps for the process, put back after every
// test of the user interface: the platform's and the model's, the frame's
// globals, the tool registry and the hooks of the tools and dialogs.
#include <vector>

#include "app/app_globals.h"
#include "app/splash_wnd.h"
#include "dialogs/edit_properties.h"
#include "exchange/parts/parts_preview_list.h"
#include "tests/model/model_state.h"
#include "tests/platform/platform_state.h"
#include "tools/draw_tool.h"
#include "tools/edit_support.h"
#include "tools/select_tool.h"

namespace {

std::vector<state_guard::Keep> ProgramState()
{
    using namespace state_guard;
    std::vector<Keep> kept = {
        Variable(GridDivisions),
        Variable(CurrentPopupKind),
        Variable(SplashEnabled),
        Variable(CDrawTool::Registry()),
        Variable(CSelectTool::searches),
        Setter(SetEditToolHost),
        Setter(SetEditPropertiesHook),
        Setter(SetPropertyEditViewAccess),
        Reset(FreePartsPreview),
    };
    for (const std::vector<Keep>& layer : {PlatformState(), ModelState()})
        kept.insert(kept.end(), layer.begin(), layer.end());
    return kept;
}

const bool kept = state_guard::Install(ProgramState());

}  // namespace
