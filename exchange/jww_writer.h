// Writing the drafting entities of a drawing as a JWW drawing of version 230
// (exchange/jww_reader.h describes the format): a header of fixed settings in
// which only the scale and the screen colours vary, the list of objects (one
// line object per line, per polygon edge, per piece of a spline and per
// leader line; one circle or arc object per circle and arc; one point object
// per point; one text object per text and leader text) and an empty list of
// block definitions.
//
// Coordinates are written in paper millimetres from the user origin:
// (x - 160160) / scale, (y - 68250) / scale.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "exchange/archive.h"
#include "exchange/jww_context.h"
#include "model/entity.h"
#include "platform/file.h"

inline constexpr std::uint32_t kJwwWrittenVersion = 230;
inline constexpr std::size_t kJwwHeaderSize = 4137;

// "JWW File WriteOpen ERROR!": the file could not be written.
inline constexpr const char kJwwWriteErrorMessage[] = "JWW File WriteOpen ERROR!";

// The length of a text's base line as the JWW programs lay it out, in the
// units of `width` (the width of a double-byte character) and `spacing` (the
// gap after a double-byte character): a single-byte character is half as
// wide and followed by half the gap; no gap follows the last character.
double JwwTextLength(std::string_view cp932, double width, double spacing);

// The file's colours into context->penColors: colour 0, the screen's
// background, white as the view's; then the colours of the points, lines,
// circles, arcs and texts of the list (any state), the most used first, of
// which the first nine become the file's colours 1..9 (0x00C0C000 where the
// drawing has fewer). An entity takes the file's colour of its own colour,
// or the nearest of the nine.
void BuildJwwColorTable(JwwReadContext* context, const Entity* first);

// The header (4137 bytes). A scale below 1 is written, and kept in the
// context, as 100.
void WriteJwwHeader(ArchiveWriter& archive, JwwReadContext* context);

// How many objects WriteJwwEntities writes for the entities from `first`:
// those not marked for deletion, with selectedOnly those selected only.
// Polygons and splines of fewer than two points give none; a spline of n
// points gives the (n - 1) x (n + 2) chords of its drawn curve.
std::uint32_t CountJwwEntities(const Entity* first, const JwwReadContext& context);

// The object list: the count, the objects, and the empty block list.
void WriteJwwEntities(ArchiveWriter& archive, const JwwReadContext& context, std::uint32_t count,
                      const Entity* first);

// The whole file in memory: colour table, header, objects.
void EncodeJwwFile(ArchiveWriter& archive, JwwReadContext* context, const Entity* first);

enum class JwwWriteResult { ok, writeFailed, notWritable, emptyDrawing };

// Encodes and writes the file through a temporary file renamed over `path`,
// so that a failed write leaves an earlier file as it was: writeFailed with
// `cause` when it could not be written, and `keptCopy` naming the old
// content's copy when a save in place failed (qv::WriteFileAtomically).
// notWritable, and nothing written, for a drawing that holds a value a
// drawing file does not keep or whose extents are no finite numbers,
// emptyDrawing for one of which the file would hold nothing its reader reads
// (GetWritableExtents): its reader would refuse the file.
JwwWriteResult WriteJwwFile(const std::string& path, JwwReadContext* context, const Entity* first,
                            qv::FileError* cause = nullptr, std::string* keptCopy = nullptr);
