// Reading JWW drawings (versions 230 to 700) into an entity list: their
// lines, circles and arcs, points and texts, the lines and texts of their
// dimensions. Solids, block insertions and the block definitions are read
// past and dropped; the solids and block insertions of the drawing list are
// counted (JwwReadContext::passedOver).
//
// A JWW file is an archive (exchange/archive.h): the eight bytes "JwwData.",
// a double word version, a header of settings of which the reader keeps the
// scale of the first layer group, the paper size and the ten screen colours,
// then the list of drawing objects, each a class tag and the object's record.
// Every record begins with a common part: double word group, byte line style,
// word colour, from version 351 on a word pen width, word layer, word layer
// group, word flags.
//
// Entities get floor 0 and the JWW layer, layers 10..15 (and any higher
// number) taken as layer 9; the colour is the file's screen colour of the
// object's colour number (its printer colour when the file's screen
// background is dark, and never the view's white background, which becomes
// black), numbers above 9 taking colour 0. Coordinates are the file's paper
// millimetres times the scale, moved by half the sheet.
#pragma once

#include <cstdint>
#include <string>

#include "exchange/archive.h"
#include "exchange/jww_context.h"
#include "model/entity.h"
#include "platform/cp932_literal.h"

inline constexpr std::uint32_t kJwwOldestVersion = 230;
inline constexpr std::uint32_t kJwwNewestVersion = 700;

// The messages of a refused or damaged file.
// The file cannot be opened or read.
inline constexpr const char kJwwOpenErrorMessage[] = "JWW FileOpen ERROR!";
// No "JwwData." at the start, or version 0.
inline constexpr auto& kJwwNotJwwMessage = "JWWファイルではありません。"_cp932;
// Versions 1 to 229.
inline constexpr auto& kJwwOldVersionMessage = "未対応の JwwCad Data Version2.3 以下のファイルです。"_cp932;
// Versions above 700.
inline constexpr auto& kJwwNewVersionMessage = "未対応の新しい JwwCad Data Version のファイルです。"_cp932;

// "JWW Read ERROR! #000n" for a damaged file:
//  1 a class the reader does not know, or a tag that names no class met before;
//  2 a tag of 0 where an object must stand;
//  3 the file ends inside its header or before its counted objects;
//  4 a number no drawing holds (a coordinate that is not finite, a line so
//    far out once read that a drawing file would drop it, objects nested
//    deeper than block definitions go).
// Memory running out while the objects are read gives "メモリが不足しています。".
std::string JwwReadErrorMessage(int number);

// Reads the header up to the list of objects: the version, the scale, the
// sheet and its half as the offset, the colours of JWW colours 0..9. 0 when the file is a
// JWW file of a version from 230 to 700; otherwise 1 with `message` set.
int ReadJwwHeader(JwwReadContext* context, ArchiveReader& archive, std::string* message);

// Reads the list of objects that follows the header into `list`, which must
// be empty, as the file places them. 0 when read; 1 when the file is damaged:
// `message` says how and the list is emptied again. Texts keep at most 126
// bytes, font names 44, cut at a character boundary; a text without a font
// name takes the default face, one of width 1.1 or less is as wide as high.
int ReadJwwEntities(ArchiveReader& archive, JwwReadContext* context, EntityList* list, std::string* message);

// Reads a whole drawing into `list`, which must be empty, and (unless told
// not to) centres it at the user origin. 0 when read; 1 when the file is
// refused or damaged: `message` says why and the list is empty (nothing of a
// damaged file is kept).
int ReadJwwFile(EntityList* list, JwwReadContext* context, ArchiveReader& archive, std::string* message,
                bool centre = true);

// The same on the file at `path`; kJwwOpenErrorMessage when it cannot be read.
// A file that does not begin with "JwwData." is refused from its first bytes
// (kJwwNotJwwMessage), never read whole; one too large for memory gives
// "メモリが不足しています。".
int ReadJwwFile(EntityList* list, JwwReadContext* context, const std::string& path, std::string* message,
                bool centre = true);

// JWW line style to the model's line type.
int MapJwwLineStyle(int style);

// JWW layer (0..15) to the model's layer 0..9.
std::int16_t MapJwwLayer(std::uint16_t layer);
