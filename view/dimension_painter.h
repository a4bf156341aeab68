// The painter of dimensions (type 50): only the terminators (dots and
// arrowheads) at the dimension's points. The dimension's lines, arcs and
// value texts are its child entities, drawn like any primitive.
#pragma once

#include "model/colour.h"
#include "platform/dc.h"
#include "view/quorvel_view.h"

struct Entity;

// Terminator kinds.
enum TerminatorKind : int {
    kTerminatorNone = 0,
    kTerminatorDot = 1,
    kTerminatorHalfArrow = 2,  // one barb
    kTerminatorArrow = 3,      // two barbs
    kTerminatorReversed = 4,   // two barbs opening away from the line
};

// Dot radius and arrow barb length of the size indexes 0..4, in screen
// pixels (thirds of a millimetre on paper). Larger indexes take entry 4.
int TerminatorDotRadius(int index);
int TerminatorArrowLength(int index);

// Dimension points i = 0..40 carry tags 40 + 10 i and 41 + 10 i.
inline constexpr int kMaxDimensionPoints = 41;

// What the painter reads of a dimension, by tag (a missing tag reads 0):
// the terminator code, the arc of an angle dimension and the points of the
// dimension line, of which the first `count` carry terminators.
struct DimensionTerminals {
    float code = 0.0f;
    float cx = 0.0f, cy = 0.0f, radius = 0.0f, startAngle = 0.0f, endAngle = 0.0f;
    float px[kMaxDimensionPoints] = {};
    float py[kMaxDimensionPoints] = {};
    int count = 0;
};
// False when a tag of 450 or more ends the dimension: nothing is drawn.
bool ReadDimensionTerminals(const Entity& entity, DimensionTerminals* terminals);

void DrawDimensionEntity(const CQuorvelView& view, qv::Dc& dc, int mode, int toDevice, const Entity& entity);

// One terminator at (x1, y1), oriented by (x2, y2) (model mm): a dot, or
// barbs pointing away from the orienting point. `mode` is already resolved;
// `pen` is the pen number whose printed width is used on a printer.
void DrawTerminator(int mode, int kind, const CQuorvelView& view, qv::Dc& dc, int dotIndex, int arrowIndex,
                    float x1, float y1, float x2, float y2, int toDevice, COLORREF colour, int pen);
