// The File menu's commands that open drawings of the other formats (DXF,
// JWC, JWW, PKO) and save the drawing as DXF, JWW or PKO, through the
// readers and writers of exchange/exchange_formats.h.
#pragma once

#include "exchange/exchange_formats.h"
#include "model/document_services.h"

class CQuorvel2Doc;
class CSingleDocTemplate;

// The format and direction of an exchange service; false for the others.
bool GetExchangeService(DocumentService service, ExchangeFormat* format, bool* save);

// Whether the format has the reader (or, with `save`, the writer) the
// command needs.
bool IsExchangeProvided(ExchangeFormat format, bool save);

// Open: the file dialog; the new drawing built apart from the one shown, as
// an own drawing is opened (its module reference point, the file read and
// centred at the user origin, their snap points); only when all of that
// succeeded the framework's New (which asks whether to save a modified
// drawing); then the new drawing takes the place of the one shown, untitled,
// the views redraw, the drawing counts as unmodified and the user is told
// what of the file was passed over. A file that cannot be read shows its
// message, memory running out "メモリが不足しています。", a file of which
// nothing could be read what it holds; a cancelled or failed save at New's
// question ends the open. In all these cases the drawing shown before stays
// as it was, its modified flag too.
void RunExchangeOpen(CQuorvel2Doc& doc, CSingleDocTemplate& docTemplate, ExchangeFormat format);

// Save: the file dialog, then the writer on the floor the view shows (each
// floor is exchanged as a sheet of its own) with the drawing's scale, name
// and author. A failed write shows the writer's
// message and changes nothing; after a write the drawing counts as modified
// (it is not saved in the program's own format).
void RunExchangeSave(CQuorvel2Doc& doc, ExchangeFormat format);
