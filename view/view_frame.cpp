/*
 * Keeps a pointer to the installed frame, which it neither owns nor deletes, and a table of
 * palette factories by popup kind. Registering swaps a factory in and hands back the old one,
 * empty for a new kind; a missing or empty entry makes no palette.
 */
#include "view/view_frame.h"

#include <map>
#include <utility>

#include "platform/dialog.h"

namespace {

ViewFrame* g_viewFrame = nullptr;

std::map<int, ViewFrame::PaletteFactory>& PaletteFactories()
{
    static std::map<int, ViewFrame::PaletteFactory> factories;
    return factories;
}

}  // namespace

ViewFrame::PaletteFactory ViewFrame::RegisterPalette(int popupKind, PaletteFactory factory)
{
    std::swap(PaletteFactories()[popupKind], factory);
    return factory;
}

std::unique_ptr<qv::Dialog> ViewFrame::MakePalette(int popupKind)
{
    auto it = PaletteFactories().find(popupKind);
    if (it == PaletteFactories().end() || !it->second)
        return nullptr;
    return it->second();
}

ViewFrame* CurrentViewFrame()
{
    return g_viewFrame;
}

void SetViewFrame(ViewFrame* frame)
{
    g_viewFrame = frame;
}
