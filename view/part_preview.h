// The preview of a part in the parts palette: where the part lies in the
// preview picture, its reference point and its size text, and the drawing
// of its entities.
//
// The part is measured by the extents rule of the exchange formats
// (ExtentsFormat::partsPreview, no margin). Its larger side, measured
// against the matching side of the picture, fills 80 % of it, and it is
// centred in both directions. A model point (x, y) maps to the picture's
// pixel x = (x - minimum x) / f + margin x, y = height - ((y - minimum y) / f
// + margin y), f in millimetres per pixel.
//
// The entities are drawn by the view's own painters (the same splines,
// arcs, paint outlines and hatch lines as the drawing shows), in their
// colours: points, lines, splines, circles, arcs, texts, leader texts,
// paints, hatches and polygons. A dimension shows through its child lines,
// arcs and texts; other types (guide lines, free-hand curves, images, part
// headers, rooms and objects) are not drawn.
#pragma once

#include <string>

#include "exchange/exchange_extents.h"
#include "model/entity.h"
#include "platform/dc.h"

struct PartPreviewLayout {
    bool shown = false;       // the part has extents (something that counts)
    ExchangeExtents extents;  // all 0 while none
    double factor = 1.0;      // millimetres per pixel
    double marginX = 0.0;     // pixels
    double marginY = 0.0;
    int width = 0;            // the picture's size in pixels
    int height = 0;
};

// The layout of the part from `first` on in a picture of width x height
// pixels. A part whose extents have no width or no height (a single line)
// is laid out by its other side; one smaller than 0.05 mm in both
// directions (a single point) is drawn at one millimetre per pixel.
PartPreviewLayout LayOutPartPreview(const Entity* first, int width, int height);

// The part's reference point in its own coordinates for the choice of the
// palette: 0 the centre of the extents, 1 the top left corner, 2 the bottom
// left corner (any other choice: the centre).
void GetPartReferencePoint(const ExchangeExtents& extents, int choice, float* x, float* y);

// "作図サイズ： 横幅 %0.0f 　縦幅 %0.0f" (CP932) with the part's width and
// height times `scale`; empty while no part is shown.
std::string PartSizeText(const PartPreviewLayout& layout, float scale);

// Draws the entities from `first` on, laid out by `layout`, with the
// picture's top-left pixel at (left, top) of the device context.
void DrawPartPreview(qv::Dc& dc, int left, int top, const PartPreviewLayout& layout, const Entity* first);
