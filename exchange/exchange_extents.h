// The one rule by which every exchange format measures the extents of an
// entity list, and the centring of an opened drawing at the user origin.
//
// Each format takes part with its own table of the entity types that count:
//  - DXF, PKO and the parts preview: points, lines, splines, polygons,
//    circles, arcs, texts and leader texts;
//  - JWW: the same without polygons;
//  - JWC: points, lines, splines, circles and arcs.
// Every entity of the list counts, whatever its state, floor, layer or owner.
// The formats add a margin of a tenth of the larger side on every side; the
// parts preview takes the extents as they are.
#pragma once

#include <functional>

#include "model/drawing_file_loss.h"
#include "model/entity.h"
#include "model/user_origin.h"

enum class ExtentsFormat { dxf, jww, jwc, pko, partsPreview };

struct ExchangeExtents {
    float minX = 0.0f;
    float minY = 0.0f;
    float maxX = 0.0f;
    float maxY = 0.0f;

    // Nothing counted.
    bool IsEmpty() const { return minX > maxX || minY > maxY; }
};

// The extents of `first` and every entity after it by the format's table.
// A list in which nothing counts ends with its minima above its maxima
// (the margin is added to the starting values too).
ExchangeExtents GetExchangeExtents(const Entity* first, ExtentsFormat format);

// The offset that moves the centre of the extents onto the user origin.
void GetCentringOffset(const ExchangeExtents& extents, float* dx, float* dy);

// Centres an opened drawing at the user origin: the extents of the whole
// list by the format's table, then every coordinate of every entity moved by
// the centring offset (OffsetEntityList). Nothing happens to a list in which
// no entity counts (its extents would put the drawing far off the desktop).
void CentreAtUserOrigin(EntityList* list, ExtentsFormat format);

// The readers refuse what a drawing file would not keep with
// FirstEntityBeyondDrawingFile (model/drawing_file_loss.h).

// Whether the format's writer writes something of the entity that the
// format's reader reads back: never a hatch or paint without a boundary
// (HasFillBoundary), which the readers pass over; for DXF the entities its
// writer writes (a hatch by its pattern lines, when it has any), for JWW
// those its writer writes with the values they need, for PKO those its
// reader makes entities of (IsPkoEntityType).
bool IsReadBack(const Entity& entity, ExtentsFormat format);

enum class WritableDrawing {
    writable,
    notKept,          // a value a drawing file would not keep, or extents that are no finite numbers
    nothingReadBack,  // none of the entities written is read back (IsReadBack): the file would open empty
};

// The extents a writer of the format works from, in `extents`, and whether
// the drawing may be written at all: notKept when the drawing holds an
// entity a drawing file would not keep, when the extents, their sides or the
// centring offset are no finite numbers, or when a value would be none once
// moved to the extents' lower left corner (where the writers put the origin)
// or centred at the user origin (as a reader opening the file puts it);
// nothingReadBack when of the entities the writer writes (`written`, its
// filter; none given: every entity) its reader would read none back, so
// that the program would refuse to open the file. The writer then refuses
// with its failure message and WritableDrawingReasonUtf8, so that it never
// writes a file its reader would refuse.
WritableDrawing GetWritableExtents(const Entity* first, ExtentsFormat format, ExchangeExtents* extents,
                                   const std::function<bool(const Entity&)>& written = {});

// Why a writer refuses a drawing (UTF-8): kBeyondDrawingFileReasonUtf8, or
// that there is nothing to save.
const char* WritableDrawingReasonUtf8(WritableDrawing result);
