// Child geometry of fittings (types 120 to 125): the frame the size of the
// wall opening and the leaves, swings, panels, bays or hidden lines of each
// kind, as lines and arcs.
//
// Every generator takes the fitting's values (x1, y1, x2, y2, for type 123
// the polyline's points), the list, the fitting, its template and T, the
// wall thickness the fitting stores (never the current setting), and appends
// the children. Solid lines and arcs take the fitting pen of ToolSettings,
// hidden lines are dotted in pen 1; colour 0. The side is the template's
// word2. A fitting whose ends coincide gets no children.
#pragma once

#include "model/entity.h"

// 120/0: one leaf swinging through a quarter circle; sides 0..3.
void BuildSwingDoorGeometry(const float* values, EntityList* list, Entity* parent,
                            const EntityAttr& attr, float wallThickness);
// 120/1: two equal leaves; sides 0, 1.
void BuildDoubleSwingDoorGeometry(const float* values, EntityList* list, Entity* parent,
                                  const EntityAttr& attr, float wallThickness);
// 120/2: leaves of two thirds and one third; sides 0..3.
void BuildUnequalDoubleDoorGeometry(const float* values, EntityList* list, Entity* parent,
                                    const EntityAttr& attr, float wallThickness);
// 120/3: one leaf drawn 40 degrees open; sides 0..3.
void BuildAjarDoorGeometry(const float* values, EntityList* list, Entity* parent,
                           const EntityAttr& attr, float wallThickness);
// 121/0..3: sliding panels with 0 to 3 panel ticks (subtypes above 3 as 0).
void BuildSlidingPanelGeometry(const float* values, EntityList* list, Entity* parent,
                               const EntityAttr& attr, float wallThickness);
// 122/0, 122/1: triangular and rectangular bays; sides 0, 1.
void BuildProjectingBayGeometry(const float* values, EntityList* list, Entity* parent,
                                const EntityAttr& attr, float wallThickness);
// 122/2, 122/3: splayed bays, 122/3 with two side leaves; sides 0, 1.
void BuildSplayedBayGeometry(const float* values, EntityList* list, Entity* parent,
                             const EntityAttr& attr, float wallThickness);
// 122/4: arc bay; sides 0, 1.
void BuildArcBayGeometry(const float* values, EntityList* list, Entity* parent,
                         const EntityAttr& attr, float wallThickness);
// 123: a band along a polyline of up to 39 points; sides 0 (band on the
// right of travel), 1 (left).
void BuildPolylineFittingGeometry(const float* values, EntityList* list, Entity* parent,
                                  const EntityAttr& attr, float wallThickness);
// 124/0 (sides 0..3), 124/1 (sides 0, 1): folding doors; other subtypes get
// no children.
void BuildFoldingDoorGeometry(const float* values, EntityList* list, Entity* parent,
                              const EntityAttr& attr, float wallThickness);
// 125/0..5: openings and pocket doors.
void BuildOpeningGeometry(const float* values, EntityList* list, Entity* parent,
                          const EntityAttr& attr, float wallThickness);
// 125/6 (without frame), 125/7 (with frame): accordion doors.
void BuildAccordionGeometry(const float* values, EntityList* list, Entity* parent,
                            const EntityAttr& attr, float wallThickness);
