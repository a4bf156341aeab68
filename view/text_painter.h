// The painters of texts (type 40) and leader texts (type 41): fonts of
// character set 128 with the entity's face, sized from the text's height and
// width at the current zoom and turned by its angle; a leader text adds its
// leader line of two or three points with a terminator at its first point.
#pragma once

#include <cstdint>

#include "platform/dc.h"
#include "view/quorvel_view.h"

struct Entity;

void DrawTextEntity(const CQuorvelView& view, qv::Dc& dc, const Entity& entity, int mode, int toDevice);
void DrawLeaderTextEntity(const CQuorvelView& view, qv::Dc& dc, std::uint8_t* style, const Entity& entity,
                          int mode, int toDevice);

// The logical font of a text entity at the view's zoom (the font of a
// leader text when `leader` is set).
qv::Font TextEntityFont(const CQuorvelView& view, const Entity& entity, bool leader);
