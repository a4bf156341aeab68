// The tools still reach the view's prompt services by this name.
#pragma once

#include "view/guide_message.h"
