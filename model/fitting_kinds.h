// The 24 kinds of fittings (doors, windows, bay windows, openings, shutters)
// by their id 0..23: the fitting type 120..125 and subtype each id stands
// for, how the fitting tool places it, and how many sides its figure can
// open to. The fitting tool, its palette and the fitting property dialog
// number the kinds by this table.
#pragma once

#include <cstdint>

inline constexpr int kFittingKindCount = 24;

// ToolSettings::tateguId with this bit set chooses no kind.
inline constexpr std::int16_t kNoFittingKind = static_cast<std::int16_t>(0x8000);

struct FittingKind {
    std::int16_t type;
    std::int16_t subtype;
};

// Ids 0..23 in order: 120/0..3, 121/0..3, 122/0..4, 123/0, 124/0..1,
// 125/0..7.
extern const FittingKind FittingTypeTable[kFittingKindCount];

// For an id of 0..23 the type, with *type and *subtype set from the table;
// for any other id *type and *subtype are left as they were and the result
// is *type.
int DecodeTateguId(int id, int* type, int* subtype);

// The id of a fitting's type and subtype: the table's row, 13 for a run
// along walls of any subtype, 0 for any type or subtype the table does not
// have.
int FittingKindId(int type, int subtype);

// How a kind is placed with the mouse.
enum class FittingPlacement {
    none,          // no kind: nothing is placed
    startEndSide,  // start, end, then the side (120, 122, 124, 125/2, 125/3)
    startEnd,      // start and end (121, 125/0, 125/1, 125/4..7)
    run,           // corners along walls, then the side (123)
};

// The placement of a fitting type and subtype; none for anything else.
FittingPlacement PlacementOf(int type, int subtype);
// The placement of ToolSettings::tateguId's kind (none for no kind).
FittingPlacement PlacementOfId(int id);

// The sides a kind's figure can open to: 4 (0 start left, 1 start right,
// 2 end right, 3 end left), 2 (0 left, 1 right; for the run 0 right, 1 left)
// or 0 (placed by start and end, or no kind).
int FittingSideCount(int id);
