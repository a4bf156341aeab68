// Reading a DXF text file: the points, lines, circles, arcs and texts of its
// ENTITIES section, and the header's $EXTMIN, $EXTMAX, $LIMMIN, $LIMMAX and
// $LTSCALE. Every other entity and section is passed over.
//
// The file is read as code and value lines of any length (LF or CR LF line
// ends). Each entity's values are taken by their group codes; what an entity
// leaves out has the DXF default. A file that is not such a text (a group
// code or a needed number that is no number, a file cut short before its
// EOF, no ENTITIES section, a line so far out once read that a drawing file
// would drop it) is refused whole: nothing of it is added.
#pragma once

#include <string>

#include "exchange/dxf_state.h"
#include "exchange/exchange_formats.h"
#include "model/entity.h"

// Appends what the file at `path` (the file system's bytes) holds to `list`
// and returns 0; with `openAsDrawing` 1 the entities read are first centred
// at the user origin. 1 when the file cannot be opened or read, holds no
// ENTITIES section, is damaged, or memory runs out: then nothing was added,
// `state->ltScale` is 0 and `message` (when given) says why, naming the
// file (CP932).
int ReadDxfFile(DxfFileState* state, const std::string& path, int openAsDrawing, EntityList* list,
                std::string* message = nullptr);

// The reader of the exchange commands (exchange/exchange_formats.h).
ExchangeResult ReadDxfDrawing(const std::string& path, bool centre, EntityList* list);
