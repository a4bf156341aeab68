// The property editor of rooms.
#include "dialogs/edit_properties.h"
#include "dialogs/property_editors.h"

int EditRoomProperties(CQuorvelView*, Entity*)
{
    return kPropertiesUnchanged;
}
