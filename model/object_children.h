// Child geometry of composite plan objects: the dispatcher that the
// composite add service calls, and the generators of pillars and the area
// table. The stairs generator is in model/stairs_geometry.h, the fitting
// generators in model/fitting_geometry.h.
//
// A composite object (fitting, stairs, pillar, area table) is one parent
// entity holding only its defining values; what is drawn for it are child
// entities generated from those values and appended to the list's tail
// right behind it: owner class 2, the parent and its serial, its three
// floats, floor and layer. Children are never edited by themselves: an
// object is re-added from its own values and gets new children. What an
// object's figure depends on is kept with the object (its values, words and
// floats: a fitting's wall thickness in aux2, the wall thickness stairs on a
// wall take in aux3), so that re-adding it, moved or edited, builds the
// figure it had; only the member pens and the module value are read as they
// are now.
#pragma once

#include "model/drawing_file_loss.h"
#include "model/entity.h"

// Generates the children of the object `parent` (just appended to `list`)
// from `values` (attr.valueCount floats, as given to the add service), by
// attr's type and subtype. `width` is the parent's aux2 (the wall thickness
// of a fitting, the width of stairs); `buildingArea` the document's building
// area in square metres (read by the area table only). Before a fitting is
// built, a fitting whose word3 is 1 has its ends pulled in by half its own
// wall thickness (`width`) on a copy of the values; a fitting left without
// length by the pull-in gets no children. Equipment (140), walls (160) and every other type get none;
// so do subtypes outside a type's kinds. The area table sums the rooms of
// `rooms` (those of `list` when null).
void BuildObjectGeometry(const float* values, EntityList* list, Entity* parent,
                         const EntityAttr& attr, float width, float buildingArea,
                         const EntityList* rooms = nullptr);

// What the drawing file would not keep of the children BuildObjectGeometry
// builds for an object of `attr` with these values and width (the first
// child's FindDrawingFileLoss): asked before an object is added, so that
// none is shown now and lost at the next save and reopen.
DrawingFileLoss FindObjectChildrenLoss(const float* values, const EntityAttr& attr, float width);

// A pillar (150): values x, y, size; by its kind (subtype 0..4) a square,
// diagonals and a circle, in the pillar's own pen (word3). A size that is not
// positive gives no children.
void BuildPillarGeometry(const float* values, EntityList* list, Entity* parent,
                         const EntityAttr& attr);

// Whether a model point lies on a pillar's body, the area its knock-out
// whitens: the circle of its size for a round pillar (kind 2), the square of
// its size for the other kinds, edges included. A pillar without a usable
// centre and size, or of another kind, has none.
bool PillarBodyHolds(const Entity& pillar, double x, double y);

// The area table (200): values x0, y0 (lower left), x1, y1 (upper right), row
// height h. Lines and texts of the building area (when above 0), the total
// floor area, the room area of each floor that has rooms, and the header, in
// the table's pen and colour; the room areas are summed from `rooms` now
// (the list when null). A row height that is not positive gives no children.
void BuildAreaTable(const float* values, EntityList* list, Entity* parent, const EntityAttr& attr,
                    float buildingArea, const EntityList* rooms = nullptr);
