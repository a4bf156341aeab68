// Enhanced metafiles: a device context that records the drawing calls as
// enhanced-metafile records instead of drawing them, for the metafile file
// and the clipboard. Coordinates are recorded as the painters give them
// (logical pixels, the viewport origin as its own record), so the metafile
// replays the same calls at the scale of its reference device.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/dc.h"
#include "platform/file.h"

namespace qv {

// The device the metafile is made for: the screen (its size in pixels and
// its resolution). The header's device and millimetre sizes, and the
// frame computed from the drawn bounds, come from it.
struct EmfReference {
    Size deviceSize{1920, 1080};
    int dpiX = 96;
    int dpiY = 96;
};

class EmfRecorderDc : public Dc {
public:
    // Ends the recording: selects the stock objects back, deletes every
    // object still alive, writes the end record and fills in the header.
    // Returns the whole metafile; later drawing calls record nothing.
    virtual std::vector<std::uint8_t> Finish() = 0;
    // The device pixels touched by what has been drawn so far (right and
    // bottom exclusive); empty when nothing was drawn.
    virtual Rect DrawnBounds() const = 0;
};

// `measure`, when given, answers text extents and metrics (and so the
// character advances recorded with each text): pass a context on the
// reference device, e.g. a bitmap context. Without it the recorder
// estimates them from the font's size. It must outlive the recorder.
std::unique_ptr<EmfRecorderDc> CreateEmfRecorderDc(const EmfReference& reference = {},
                                                   Dc* measure = nullptr);

// Writes a finished metafile to a file, replacing an existing one only once
// it is completely written (WriteFileAtomically; `keptCopy` as there).
bool WriteEmfFile(const std::string& path, const std::vector<std::uint8_t>& emf,
                  FileError* cause = nullptr, std::string* keptCopy = nullptr);

// Record types and stock objects of the format that readers of the files
// (and the tests) name.
namespace emr {
enum : std::uint32_t {
    HEADER = 1,
    POLYBEZIER = 2,
    POLYGON = 3,
    POLYLINE = 4,
    POLYBEZIERTO = 5,
    POLYLINETO = 6,
    POLYPOLYGON = 8,
    SETVIEWPORTORGEX = 12,
    EOF_ = 14,
    SETPIXELV = 15,
    SETBKMODE = 18,
    SETPOLYFILLMODE = 19,
    SETROP2 = 20,
    SETTEXTALIGN = 22,
    SETTEXTCOLOR = 24,
    SETBKCOLOR = 25,
    MOVETOEX = 27,
    SELECTOBJECT = 37,
    CREATEPEN = 38,
    CREATEBRUSHINDIRECT = 39,
    DELETEOBJECT = 40,
    ELLIPSE = 42,
    RECTANGLE = 43,
    ARC = 45,
    LINETO = 54,
    SETARCDIRECTION = 57,
    SETMITERLIMIT = 58,
    BEGINPATH = 59,
    ENDPATH = 60,
    CLOSEFIGURE = 61,
    FILLPATH = 62,
    STROKEANDFILLPATH = 63,
    STROKEPATH = 64,
    ABORTPATH = 68,
    FILLRGN = 71,
    EXTSELECTCLIPRGN = 75,
    STRETCHDIBITS = 81,
    EXTCREATEFONTINDIRECTW = 82,
    EXTTEXTOUTW = 84,
    POLYBEZIER16 = 85,
    POLYGON16 = 86,
    POLYLINE16 = 87,
    POLYBEZIERTO16 = 88,
    POLYLINETO16 = 89,
    POLYPOLYGON16 = 91,
    EXTCREATEPEN = 95,
};
constexpr std::uint32_t kStockObject = 0x80000000u;
enum : std::uint32_t {
    WHITE_BRUSH = kStockObject | 0,
    NULL_BRUSH = kStockObject | 5,
    BLACK_PEN = kStockObject | 7,
    NULL_PEN = kStockObject | 8,
    SYSTEM_FONT = kStockObject | 13,
};
constexpr std::uint32_t kSignature = 0x464D4520u;  // " EMF"
}  // namespace emr

}  // namespace qv
