// Writing a drawing as a DXF text file: HEADER, TABLES (line types, the
// eight pen layers, the text style) and ENTITIES, with CR LF line ends.
//
// Every coordinate is shifted so that the lower left corner of the drawing's
// extents (exchange/exchange_extents.h) lies at the file's origin. Points,
// lines, circles, arcs, texts, polygons and splines become their DXF
// entities; a leader text its TEXT, leader LINEs and terminator; a dimension
// adds its terminators (its lines, arcs and texts are entities of their
// own); a hatch becomes the LINEs of its pattern. Every other type is left
// out: the wall lines of CAD drawing mode stand in for rooms and walls.
// An entity takes the layer "PEN1" .. "PEN8" of its pen and the line type of
// its PenAttr.
#pragma once

#include <string>

#include "exchange/dxf_state.h"
#include "exchange/exchange_formats.h"
#include "model/entity.h"

// Writes the list (read only) to `path` (the file system's bytes) through a
// temporary file: 0, or 1 with `message` (CP932) when it could not be
// written; any earlier file at the path is then left as it was. The caller
// sets `state->selectedOnly` and `state->ltScale` (the drawing scale); the
// writer fills the extents and the origin.
int WriteDxfFile(DxfFileState* state, const std::string& path, const EntityList* list,
                 std::string* message = nullptr);

// The whole DXF text of the list, as WriteDxfFile writes it.
std::string FormatDxf(DxfFileState* state, const EntityList* list);

// The writer of the exchange commands (exchange/exchange_formats.h).
ExchangeResult WriteDxfDrawing(const ExchangeWriteRequest& request);
