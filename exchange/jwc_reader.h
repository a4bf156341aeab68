// Reading JWC drawings, the older fixed-layout format of the JWW programs:
// their lines, circles, arcs and texts.
//
// Layout (little-endian; 32-bit floats, double words, words, bytes):
//   0     header block 0 (200 bytes of text): the newer layout when it holds "a.f.m"
//   200   header block 1: comma-separated numbers; 0, 1, 2 the counts of lines,
//         arcs and texts, 9 the drawing scale, 11 the paper code, 30 the divisor
//         of the coordinate factor
//   400   header block 2: comma-separated numbers (not used)
//   600   header block 3 (not used)
//   800   tables of temporary points, text settings and layers (only the
//         eleven text heights, in tenths, at 1753 are used)
//   2421 - d  22-byte line records, then 32-byte arc records, then 24-byte
//         text records, then the texts' strings, each of at most 4096 bytes
//         ending with a NUL byte
// where d is 0 for the newer layout and 32 for the older one (whose 16 layer
// group scales are words, not double words).
//
// Every coordinate and length is multiplied by the factor
// scale x (paper width / divisor). Layers above 9 are taken as layer 9.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "exchange/jww_context.h"
#include "model/entity.h"
#include "platform/cp932_literal.h"

// The file cannot be opened or read.
inline constexpr const char kJwcOpenErrorMessage[] = "JWC FileOpen ERROR!";
// A header number that is too long for its field, a divisor of 0, a scale or
// count no drawing has.
inline constexpr auto& kJwcHeaderErrorMessage = "JWCファイルのヘッダーが正しくありません。"_cp932;

// Reads the first `count` numbers of a header block into `out`: its text
// (at most 200 characters, up to a NUL) split at commas, each number read in
// the C locale; a number not followed by a comma, and any number after the
// text ends, is 0. False when a number has more than 11 characters (the
// numbers before it are kept).
bool ParseCommaNumbers(float* out, std::string_view block, int count);

// Reads a whole file image into `list`, which must be empty, and (unless told
// not to) centres the drawing at the user origin by its lines, circles and
// arcs (by its texts when it holds nothing else). 0 when read; 1 when the file is short or
// damaged: `message` says where (the table or section in which the data
// ended; the lines' section too for a line so far out once read that a
// drawing file would drop it; "メモリが不足しています。" when memory ran out)
// and the list is emptied again. Texts keep at most 126 bytes, cut at a
// character boundary; a text of width 1.1 or less (an empty one's 1) is as
// wide as it is high.
int DecodeJwcFile(JwwReadContext* context, const std::vector<std::uint8_t>& bytes, EntityList* list,
                  std::string* message, bool centre = true);

// The most bytes a drawing can need, from its first 400 bytes (block 1's
// counts): the header and tables, the records counted and their strings of
// at most 4096 bytes each; the header and tables alone when block 1 counts
// nothing it can.
std::uint64_t JwcBytesNeeded(const std::vector<std::uint8_t>& head);

// The same on the file at `path`, of which only as much is read as its header
// says the drawing can need (JwcBytesNeeded); kJwcOpenErrorMessage when it
// cannot be read, "メモリが不足しています。" when that is too large for memory.
int ReadJwcFile(JwwReadContext* context, const std::string& path, EntityList* list, std::string* message,
                bool centre = true);
