// The toolkit icon of a vector icon (platform/vector_icon.h).
#pragma once

#include <QIcon>

#include "platform/vector_icon.h"

namespace qv {

// Draws the figures at the size asked for; a null icon for no figures.
QIcon IconOf(const VectorIcon& icon);

}  // namespace qv
