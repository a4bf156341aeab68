// The device context: everything the painters draw goes through this
// interface, whatever the target (the view's image, a memory bitmap, the
// printer, a metafile recorder). Coordinates are logical pixels: device
// pixels moved by the viewport origin (no other mapping mode is offered).
//
// Pixel rules (as the painters expect them):
// - LineTo and Polyline paint every pixel of each segment but its last one.
// - Rectangle and Ellipse cover left..right-1 and top..bottom-1; with a null
//   pen the filled area loses one more pixel on the right and bottom.
// - Cosmetic dashed styles use fixed pixel patterns that run on from one
//   segment to the next; MoveTo restarts them.
// - Hatch brushes are anchored to the device origin.
// - Arc end points are radial: the arc starts and ends where the rays from
//   the centre through the given points cross the ellipse.
// - Raster operations of SetROP2 apply to lines, outlines and fills; text,
//   SetPixel, FillRect and FillRgn ignore them.
#pragma once

#include <memory>
#include <string>

#include "platform/bitmap.h"
#include "platform/gdi_objects.h"
#include "platform/image.h"
#include "platform/region.h"

namespace qv {

// One line of a grid (Dc::GridLines): a row or a column across the grid's
// box, at a logical y or x.
struct GridLine {
    bool column = false;
    int at = 0;
    ColorRef colour = 0;
};

class Dc {
public:
    virtual ~Dc() = default;

    // ---- device
    virtual bool IsPrinting() const = 0;
    virtual int LogPixelsX() const = 0;
    virtual int LogPixelsY() const = 0;
    // The device's drawable size in device pixels.
    virtual Size DeviceSize() const = 0;

    // ---- objects: each call returns what was selected before.
    virtual Pen SelectPen(const Pen& pen) = 0;
    virtual Brush SelectBrush(const Brush& brush) = 0;
    virtual Font SelectFont(const Font& font) = 0;
    virtual const Pen& CurrentPen() const = 0;
    virtual const Brush& CurrentBrush() const = 0;
    virtual const Font& CurrentFont() const = 0;

    // ---- attributes: each Set call returns the previous value.
    virtual int SetROP2(int rop2) = 0;
    virtual int GetROP2() const = 0;
    virtual int SetBkMode(int mode) = 0;
    virtual int GetBkMode() const = 0;
    virtual ColorRef SetBkColor(ColorRef c) = 0;
    virtual ColorRef GetBkColor() const = 0;
    virtual ColorRef SetTextColor(ColorRef c) = 0;
    virtual ColorRef GetTextColor() const = 0;
    virtual int SetTextAlign(int align) = 0;
    virtual int GetTextAlign() const = 0;
    virtual int SetPolyFillMode(int mode) = 0;
    virtual int GetPolyFillMode() const = 0;
    virtual int SetArcDirection(int direction) = 0;
    virtual int GetArcDirection() const = 0;
    // Logical (0, 0) lands on device pixel `org`.
    virtual Point SetViewportOrg(Point org) = 0;
    virtual Point GetViewportOrg() const = 0;

    // ---- lines
    virtual Point MoveTo(int x, int y) = 0;
    virtual Point GetCurrentPosition() const = 0;
    virtual void LineTo(int x, int y) = 0;
    virtual void Polyline(const Point* points, int count) = 0;
    // Lines from the current position through the points; the last point
    // becomes the current position.
    virtual void PolylineTo(const Point* points, int count) = 0;
    // Cubic Bezier pieces from the current position, three points each.
    virtual void PolyBezierTo(const Point* points, int count) = 0;
    // Lines across the whole of `box` (logical, right and bottom exclusive;
    // none in an empty box), a later one over an earlier one where they
    // cross: what MoveTo and
    // LineTo from edge to edge with a solid one-pixel pen of each line's
    // colour draw. The selected pen and the current position are kept.
    virtual void GridLines(const Rect& box, const GridLine* lines, int count);
    // The ellipse of the bounding box from the ray through (x1, y1) to the
    // ray through (x2, y2), in the arc direction; equal points give the
    // whole ellipse.
    virtual void Arc(int left, int top, int right, int bottom, int x1, int y1, int x2, int y2) = 0;

    // ---- filled shapes (current pen and brush)
    virtual void Rectangle(int left, int top, int right, int bottom) = 0;
    virtual void Ellipse(int left, int top, int right, int bottom) = 0;
    virtual void Polygon(const Point* points, int count) = 0;
    virtual void PolyPolygon(const Point* points, const int* counts, int polygonCount) = 0;
    virtual void FillRect(const Rect& rect, const Brush& brush) = 0;
    virtual void FillRgn(const Region& region, const Brush& brush) = 0;

    // ---- pixels
    virtual ColorRef SetPixel(int x, int y, ColorRef c) = 0;
    virtual ColorRef GetPixel(int x, int y) const = 0;

    // ---- text (code page 932 bytes)
    virtual void TextOut(int x, int y, const std::string& text) = 0;
    virtual Size GetTextExtent(const std::string& text) = 0;
    virtual TextMetrics GetTextMetrics() = 0;

    // ---- clipping (regions in device pixels)
    // Replaces the clip region; nullptr removes it. An empty region clips
    // everything away.
    virtual void SelectClipRgn(const Region* region) = 0;
    // Combines the region with the current clip (no clip counts as the whole
    // device) by RGN_AND, RGN_OR, RGN_XOR, RGN_DIFF or RGN_COPY.
    virtual void ExtSelectClipRgn(const Region& region, int mode) = 0;
    // The bounding box of what can be drawn, in logical pixels.
    virtual Rect GetClipBox() const = 0;

    // ---- paths: between BeginPath and EndPath the line calls (MoveTo,
    // LineTo, Polyline, PolylineTo, PolyBezierTo, Polygon, Rectangle,
    // Ellipse) build the path instead of drawing.
    virtual void BeginPath() = 0;
    virtual void EndPath() = 0;
    virtual void AbortPath() = 0;
    virtual void CloseFigure() = 0;
    virtual void StrokePath() = 0;
    virtual void FillPath() = 0;
    virtual void StrokeAndFillPath() = 0;

    // ---- images
    // The image stretched into the destination (fractional logical pixels),
    // optionally through a colour matrix; alpha is honoured.
    virtual void DrawImage(const Image& image, double x, double y, double width, double height,
                           const ColorMatrix* matrix = nullptr) = 0;

    // ---- block transfers between contexts (the source must be a context
    // over pixels: a bitmap context)
    virtual bool BitBlt(int x, int y, int width, int height, const Dc& source, int sx, int sy,
                        std::uint32_t rop) = 0;
    virtual bool StretchBlt(int x, int y, int width, int height, const Dc& source, int sx, int sy,
                            int sw, int sh, std::uint32_t rop) = 0;
    // The bitmap this context draws into, or nullptr for other devices.
    virtual const Bitmap* TargetBitmap() const = 0;
};

// The device context over a bitmap. Several contexts may be open on one
// bitmap at once (a client context and the paint code): they share the
// bitmap's one painter, each keeping its own objects and attributes. The
// bitmap must outlive its contexts.
std::unique_ptr<Dc> CreateBitmapDc(Bitmap& bitmap);

}  // namespace qv
