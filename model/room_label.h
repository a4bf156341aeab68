// What a room takes from its room type: the packed options word, the colour,
// and the label text with its area in jo. The room tool and the room
// property dialog build rooms the same way.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "model/colour.h"

struct DocSettings;
struct Entity;
struct RoomInfo;

// Square millimetres in one jo.
inline constexpr double kMm2PerJo = 1656200.0;
// The longest label, in bytes.
inline constexpr std::size_t kRoomLabelMaxBytes = 35;

// Word2 of a room: hatch code x 100 + draw-name flag x 10 + size mode. Each
// part is brought into its range first (a hatch code outside 0..6 as 0, a
// draw-name flag other than 0 as 1, a size mode outside 0..2 as 0), so that
// no digit runs into the next.
std::int16_t RoomOptionsWord(const RoomInfo& type);
// The size mode of the type as the label uses it (0 outside 0..2).
int RoomSizeMode(const RoomInfo& type);
// The room colour of the settings at the type's colour index, the index
// kept within the 32 colours.
COLORREF RoomColour(const DocSettings& settings, const RoomInfo& type);

// The area in jo, "%0.1f" without trailing zeros (12.5, 6).
std::string JoText(double areaMm2);
// The label of a room of the type: with the draw-name flag the type's name,
// then for size mode 1 the jo value and for size mode 2 the jo value and
// "帖"; without it only the size part (empty for size mode 0). At most 35
// bytes, cut on a character boundary.
std::string RoomLabelText(const RoomInfo& type, double areaMm2);

// The type's name in a room's label made by RoomLabelText with the draw-name
// flag and the size mode given: the label without the size it ends with for
// an area of `areaMm2` (or of `storedAreaMm2`, the area the room keeps, or
// any other area: a jo value as JoText writes it, with "帖" for size mode
// 2); the whole label when it ends with no size; empty without the flag.
std::string RoomNameOfLabel(const std::string& label, int drawName, int sizeMode, double areaMm2,
                            double storedAreaMm2);

// The label of a room whose type index (its subtype) is `roomType` and whose
// options word (its word2) is `word2`: RoomLabelText of that type of the
// room-type list with the room's own draw-name flag and size mode (a type
// the list does not hold gives no name).
std::string RoomTypeLabel(int roomType, std::int16_t word2, double areaMm2);

// The area in square millimetres of the outline through the x, y pairs of
// `values` (the last repeating the first), as a room keeps it.
double OutlineAreaMm2(const std::vector<float>& values);

// The label text of a room rebuilt with the area `newAreaMm2` (moved, turned,
// scaled or reshaped) whose label reads `label` now: what its type writes
// for the new area while `label` is what its type writes for the area the
// room has (as its outline gives it, or as it keeps it in aux3); otherwise
// `label` as it is, a label the user wrote himself. `newTypeLabel`, when
// given, is what the type writes for the new area (RoomTypeLabel), already
// at hand.
std::string RebuiltRoomLabel(const Entity& room, const std::string& label, double newAreaMm2,
                             const std::string* newTypeLabel = nullptr);

// The label of a room: the first text among the children that follow it;
// null when it has none.
const Entity* FindRoomLabel(const Entity& room);
// The colour of a room's outline child, or `fallback` when it has none (in
// CAD drawing mode, or beyond the points an outline keeps).
COLORREF RoomOutlineColour(const Entity& room, COLORREF fallback);
