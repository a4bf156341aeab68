#include "dialogs/edit_properties.h"

namespace {
EditPropertiesHook g_hook = nullptr;
}

int EditEntityProperties(CQuorvelView* view, Entity* entity)
{
    if (g_hook == nullptr || entity == nullptr)
        return 0;
    return g_hook(view, entity);
}

EditPropertiesHook SetEditPropertiesHook(EditPropertiesHook hook)
{
    EditPropertiesHook previous = g_hook;
    g_hook = hook;
    return previous;
}
