/*
 * Maps between a kind's id and its fitting type and subtype, and derives from them how it is
 * placed and how many sides it offers. The ids are row numbers of the table, so reordering its
 * rows would also break the literal ids in FittingKindId and FittingSideCount.
 */
#include "model/fitting_kinds.h"

const FittingKind FittingTypeTable[kFittingKindCount] = {
    {120, 0}, {120, 1}, {120, 2}, {120, 3},                                  // doors
    {121, 0}, {121, 1}, {121, 2}, {121, 3},                                  // sliding panels
    {122, 0}, {122, 1}, {122, 2}, {122, 3}, {122, 4},                        // bays
    {123, 0},                                                                // run along walls
    {124, 0}, {124, 1},                                                      // folding doors
    {125, 0}, {125, 1}, {125, 2}, {125, 3}, {125, 4}, {125, 5}, {125, 6}, {125, 7},  // openings
};

int DecodeTateguId(int id, int* type, int* subtype)
{
    if (id >= 0 && id < kFittingKindCount) {
        *type = FittingTypeTable[id].type;
        *subtype = FittingTypeTable[id].subtype;
    }
    return *type;
}

int FittingKindId(int type, int subtype)
{
    // Row 13 is the run along walls. It is tested before the loop so that its subtype is ignored.
    if (type == FittingTypeTable[13].type)
        return 13;
    for (int id = 0; id < kFittingKindCount; ++id)
        if (FittingTypeTable[id].type == type && FittingTypeTable[id].subtype == subtype)
            return id;
    return 0;
}

FittingPlacement PlacementOf(int type, int subtype)
{
    switch (type) {
    case 120:
    case 122:
    case 124: return FittingPlacement::startEndSide;
    case 121: return FittingPlacement::startEnd;
    case 123: return FittingPlacement::run;
    case 125: return subtype == 2 || subtype == 3 ? FittingPlacement::startEndSide : FittingPlacement::startEnd;
    default: return FittingPlacement::none;
    }
}

FittingPlacement PlacementOfId(int id)
{
    // The zeros matter: an id outside the table leaves them as they are, and type 0 has no
    // placement. kNoFittingKind is negative and ends up here too.
    int type = 0, subtype = 0;
    DecodeTateguId(id, &type, &subtype);
    return PlacementOf(type, subtype);
}

int FittingSideCount(int id)
{
    switch (id) {
    case 0:
    case 2:
    case 3:
    case 14:
    case 18: return 4;
    case 1:
    case 8:
    case 9:
    case 10:
    case 11:
    case 12:
    case 13:
    case 15:
    case 19: return 2;
    default: return 0;
    }
}
