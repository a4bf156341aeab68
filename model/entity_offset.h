// Moving entities by a fixed offset, in place: every coordinate an entity of
// any type holds, and nothing else (radii, sizes, angles and the words stay).
// The readers of other drawing formats centre what they read with it.
#pragma once

#include "model/entity.h"

// Adds (dx, dy) to every point of the entity:
//  - points, lines, images, parts, pillars, equipment: their points;
//  - splines, free-hand curves, polygons, room outlines, rooms, walls, stairs
//    and polyline fittings: every x, y pair; the other fittings their two ends,
//    the area table its two corners;
//  - guide lines: the coordinate that places them (their far ends stay far);
//  - circles and arcs: the centre found by its tags (10, 20);
//  - texts: the insertion point; leader texts also every leader point;
//  - dimensions: every value whose tag names a point (the measured points, the
//    reference point, the angle's centre and the value text's position);
//  - paints and hatches: every boundary record (vertices, arc centres and
//    vertices, circle centres) and the hatch's box.
// The module reference point marks the grid, not a place in the drawing, and
// stays. Values missing from a short record are skipped, never read past.
void OffsetEntity(Entity* entity, float dx, float dy);

// OffsetEntity on `first` and every entity after it.
void OffsetEntityList(Entity* first, float dx, float dy);
