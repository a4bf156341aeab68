// Reading a DXF text file: the points, lines, circles, arcs and texts of its
// ENTITIES section, and the header's $ACADVER, $INSUNITS, $EXTMIN, $EXTMAX,
// $LIMMIN, $LIMMAX and $LTSCALE. Every other entity and section is passed
// over; the entities passed over are counted by kind, those of paper space
// (group 67 = 1: the sheet's frames and title blocks, not the plan) together
// whatever their kind, and viewports, which hold no figure, not at all.
//
// The file is read as a stream of code and value lines (LF or CR LF line
// ends, a UTF-8 byte order mark before the first skipped), a chunk at a time,
// so a file of any size costs only a chunk of memory. Each entity's values
// are taken by their group codes; what an entity leaves out has the DXF
// default. Coordinates, radii, heights and widths are scaled from the
// drawing's unit ($INSUNITS; none given: millimetres) to millimetres. A
// circle, arc or text of extrusion (0, 0, -1) is placed by the arbitrary axis
// rule (x negated, angles mirrored); of any other extrusion but (0, 0, 1) it
// is not flat in the plan and is passed over. A text aligned by its alignment
// point (centred, right, middle; bottom, middle, top) whose group 10 is that
// point (no group 11, or the same) is placed so that the program's text box
// has that point where the alignment puts it; a text whose group 10 differs
// from its group 11, and aligned and fitted texts, start at group 10. Texts
// of files of version AC1021 and later are UTF-8, converted to code page 932
// ("？" for a character it cannot hold); earlier files' are taken as code
// page 932. A binary DXF file is refused with a message of its own. A file
// that is not such a text (a group code, or a number that something read
// depends on, that is no number or once scaled no float; a line longer than
// 64 KiB; a file cut short before its EOF; no ENTITIES section; a line so far
// out once read that a drawing file would drop it) is refused whole: nothing
// of it is added. Header values that nothing read depends on
// ($EXTMIN, $EXTMAX, $LIMMIN, $LIMMAX, $LTSCALE) are taken as 0 when they are
// no number.
#pragma once

#include <string>

#include "exchange/dxf_state.h"
#include "exchange/exchange_formats.h"
#include "exchange/passed_over.h"
#include "model/entity.h"

// Appends what the file at `path` (the file system's bytes) holds to `list`
// and returns 0; with `openAsDrawing` 1 the entities read are first centred
// at the user origin. 1 when the file cannot be opened or read, holds no
// ENTITIES section, is damaged, or memory runs out: then nothing was added,
// `state->ltScale` is 0 and `message` (when given) says why, naming the
// file (CP932). `passedOver` (when given) receives the entities passed over.
int ReadDxfFile(DxfFileState* state, const std::string& path, int openAsDrawing, EntityList* list,
                std::string* message = nullptr, PassedOver* passedOver = nullptr);

// The reader of the exchange commands (exchange/exchange_formats.h).
ExchangeResult ReadDxfDrawing(const std::string& path, bool centre, EntityList* list);
