// The device context over any paint device of the toolkit (the printer, a
// PDF writer, an image), for the backends inside platform/qt. The device is
// passed as its QPaintDevice pointer so that this header stays free of
// toolkit types. Contexts on the same device share one painter.
#pragma once

#include <memory>

#include "platform/dc.h"

namespace qv {

struct DeviceCaps {
    bool printing = false;
    int logPixelsX = 96;
    int logPixelsY = 96;
};

// `qPaintDevice` must be the QPaintDevice pointer itself: convert a QPrinter
// or QPdfWriter with static_cast<QPaintDevice*> before it becomes void*,
// since those classes do not start with their paint device base.
std::unique_ptr<Dc> CreatePainterDcOnDevice(void* qPaintDevice, const DeviceCaps& caps);

}  // namespace qv
