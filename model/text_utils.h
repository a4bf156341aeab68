// Small helpers shared by the tools, dialogs, painters and the document:
// crossing points of a scan line, rectangle corners, today's date, file types
// by extension, code page 932 text typed by the user, the centroid of a
// polygon and the parts folder.
//
// Texts are code page 932 byte strings. A lead byte is 0x81..0x9F or
// 0xE0..0xFC; whether the byte after it completes a character depends on the
// lead byte (see CountSjisChars).
#pragma once

#include <span>
#include <string>
#include <string_view>

// Sorts both arrays in step by the keys, ascending and stable (insertion sort:
// equal keys keep their order, the partner values break no ties). Only the
// common length of the two spans is sorted.
void SortPointsByX(std::span<double> keys, std::span<double> partners);

// Merges the first *count points: walking in order, every point not yet
// dropped is kept and moved to the front, and every later point whose x and y
// both differ from it by less than kDuplicatePointTolerance is dropped. *count
// becomes the number kept. A count beyond the spans is taken as their length.
void RemoveDuplicatePoints(std::span<double> xs, std::span<double> ys, int* count);

// Swaps so that *a <= *b and *c <= *d.
void NormalizeRect(int* a, int* b, int* c, int* d);
void NormalizeRectF(float* a, float* b, float* c, float* d);

// A date in the short form of the drawing information: YY * 10000 + MM * 100 +
// DD with YY = year - 1900 before 2000 and year - 2000 from 2000 on.
int EncodeYYMMDD(int year, int month, int day);

// Today's local date in that form.
int GetTodayYYMMDD();

// Classifies a file name by the text after its first '.', compared upper-cased:
// 0 "QVM", 1 "DXF", 2 "PKO", 3 "JWW", 4 "JWC"; -1 for no '.', an empty
// extension, one of four or more bytes, or any other one.
int GetFileTypeByExt(std::string_view fileName);

// The source without its ASCII blanks (0x20) and full-width blanks (0x81 0x40).
// Double-byte characters are kept whole: a trail byte 0x81 followed by 0x40 is
// not a full-width blank.
void StripBlanks(std::string* destination, std::string_view source);

// The number of characters: a lead byte with a valid trail byte counts once for
// the pair, every other byte (a lone lead byte at the end or before an invalid
// trail byte included) counts once by itself. Valid trail bytes: after 0x82
// 0x4F..0xF1; after 0x83 0x40..0x96 and 0x9F..0xD6; after 0x84 0x40..0xBE;
// after any other lead byte 0x40..0xFC.
int CountSjisChars(std::string_view text);

// Scanned the same way, a valid pair counts 2 and every other byte 1, so the
// result is the text's length in bytes.
int GetSjisByteLength(std::string_view text);

// The area and centroid of the straight-edged outline through the first
// `count` points, edge i from point i to point i + 1 (the caller repeats the
// first point at the end). The area is made non-negative. A degenerate outline
// gives centroid (0, 0), that small area and -2; otherwise 0.
int CalcPolygonCentroid(int count, std::span<const float> xs, std::span<const float> ys, float* cx,
                        float* cy, double* area);

// Removes the trailing '0' characters of a number printed with a decimal
// point, then a trailing '.', never the first character: 12.50 -> 12.5,
// 3.00 -> 3, 0.0 -> 0. A text without '.' is left as it is.
void TrimTrailingZeros(std::string* text);

// 0 when the text is not empty and holds only '-', '.' and '0'..'9' (in any
// order and number), otherwise 1.
int CheckNumericText(std::string_view text);

// Creates the parts folder (its missing parents as well) when it does not
// exist; a failure is not reported. The path is in the file system's bytes.
void CreatePartsFolder(const std::string& folder);
