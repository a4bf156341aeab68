// The painters of the area types: paints (type 70, a solid fill of a
// boundary or a circle), hatches (type 71, families of parallel pattern lines
// clipped to a boundary of straight edges, arcs or a circle) and images
// (type 80, a raster file stretched into a rectangle).
#pragma once

#include "platform/dc.h"
#include "view/quorvel_view.h"

struct Entity;

void DrawPaintEntity(const CQuorvelView& view, qv::Dc& dc, const Entity& entity, int mode, int toDevice);
void DrawHatchEntity(const CQuorvelView& view, qv::Dc& dc, const Entity& entity, int mode, int toDevice);
void DrawImageEntity(const CQuorvelView& view, qv::Dc& dc, const Entity& entity, int mode, int toDevice);
