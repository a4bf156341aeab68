// The paint box of an entity: a rectangle in model millimetres, with a
// margin in pixels, that holds everything the entity's painters can draw on
// the screen: walls with their thickness and mitred faces, room fills with
// their inset and mats, texts with their glyphs at any zoom, hatches with
// their boundary, terminators, grips and the widths of thick pens. The paint
// passes compare it with the clip box in pixels (view/paint_index.h) and
// leave out the entities it keeps outside.
//
// Some reach depends on what the entity does not hold: a text's glyphs on
// the zoom (sizes are whole pixels, and a size below half a pixel draws at
// the font's default size). That is kept as parameters and worked out for
// each paint.
#pragma once

#include <cstdint>

struct Entity;
class CQuorvelView;

enum class PaintBoxKind : std::uint8_t {
    none,     // draws nothing in any paint pass
    box,      // the box grown by `margin` pixels
    always,   // drawn whatever the clip (guide lines, values beyond reason)
    text,     // the box (its anchor) grown by the glyphs' reach at the zoom
};

struct PaintBox {
    float x0 = 0.0f, y0 = 0.0f, x1 = 0.0f, y1 = 0.0f;  // model mm
    PaintBoxKind kind = PaintBoxKind::none;
    std::uint8_t margin = 0;  // screen pixels on every side
    // Texts: the glyphs' turn (non-zero: they may reach any way from the
    // anchor), the font code (0 the height font, else the width font) and
    // the text's bytes.
    bool turned = false;
    bool widthFont = false;
    std::uint16_t bytes = 0;
    float height = 0.0f, width = 0.0f;
};

// The paint box of an entity as it is now.
PaintBox ComputePaintBox(const Entity& entity);

// Pixels that the glyphs of a text can reach from its anchor at the view's
// zoom: to the right and down (`ahead`) and to the left and up (`behind`),
// both ways when the text is turned.
void TextReach(const PaintBox& box, const CQuorvelView& view, int* ahead, int* behind);

// The margin around every box when printing, in printer pixels: pens of
// the printed widths with their mitres, terminators and points scaled to
// the page.
int PrintedPaintMargin(const CQuorvelView& view);
