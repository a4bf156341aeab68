// The drawing half of the platform layer in one include.
#pragma once

#include "platform/bitmap.h"
#include "platform/dc.h"
#include "platform/gdi_objects.h"
#include "platform/image.h"
#include "platform/region.h"
