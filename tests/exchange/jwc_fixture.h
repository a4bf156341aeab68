// Hand-made JWC files for the reader's tests and the fuzz seeds: the header
// blocks, the text heights and the records laid out byte by byte as the
// format describes them, in either layout.
#pragma once

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <initializer_list>
#include <string>
#include <vector>

// The tests fill these structs by position, as in {1, 2, 3, 4, 3, 1, 12}, so the order of the
// members must stay. Style, colour and layer may be left off.
struct JwcLine {
    float x1, y1, x2, y2;
    std::uint8_t style = 1, colour = 0, layer = 0;
};
struct JwcArc {
    float cx, cy, r;
    // Written to the file unconverted, so a test can give an angle as plain degrees or in
    // 65536ths.
    std::uint32_t start, end, offset;
    std::uint8_t style = 1, colour = 0, layer = 0;
};
struct JwcText {
    float x, y, x2, y2;
    std::uint8_t heightIndex = 0, layer = 0;
    std::string text;
};

struct JwcSpec {
    bool newer = true;
    // Kept as text so that a test can also write numbers the reader must refuse, such as
    // 420.000000000.
    std::string scale = "100", paper = "3", divisor = "420";
    std::vector<JwcLine> lines;
    std::vector<JwcArc> arcs;
    std::vector<JwcText> texts;
};

// Floats one after the other from `at`.
inline void PutF32s(std::vector<std::uint8_t>& b, std::size_t at, std::initializer_list<float> values)
{
    for (float v : values) {
        std::memcpy(&b[at], &v, 4);
        at += 4;
    }
}
inline void PutU32(std::vector<std::uint8_t>& b, std::size_t at, std::uint32_t v)
{
    // Low byte first, whatever the host's own byte order.
    for (int i = 0; i < 4; ++i)
        b[at + static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(v >> (8 * i));
}

// Cuts at 200 bytes and writes neither NUL nor padding: the rest of the block keeps what it held,
// so a block that is written twice has to be cleared in between.
inline void PutBlock(std::vector<std::uint8_t>& b, std::size_t at, const std::string& text)
{
    std::memcpy(&b[at], text.data(), std::min<std::size_t>(text.size(), 200));
}

// Header block 1: numbers 0 to 30, each followed by a comma.
inline std::string Block1(std::size_t lines, std::size_t arcs, std::size_t texts, const JwcSpec& s)
{
    std::string block;
    for (int i = 0; i <= 30; ++i) {
        std::string n = "0";
        if (i == 0)
            n = std::to_string(lines);
        else if (i == 1)
            n = std::to_string(arcs);
        else if (i == 2)
            n = std::to_string(texts);
        else if (i == 9)
            n = s.scale;
        else if (i == 11)
            n = s.paper;
        else if (i == 30)
            n = s.divisor;
        block += n + ",";
    }
    return block;
}

inline std::vector<std::uint8_t> JwcFile(const JwcSpec& s)
{
    // The older head is 32 bytes shorter, so its records start at 2389 instead of 2421.
    const std::size_t d = s.newer ? 0 : 32;
    const std::size_t first = 2421 - d;
    std::size_t size = first + 22 * s.lines.size() + 32 * s.arcs.size() + 24 * s.texts.size();
    for (const JwcText& t : s.texts)
        size += t.text.size() + 1;
    // The zero fill supplies the header tables not set below, the unused bytes inside the records
    // and the NUL after each string.
    std::vector<std::uint8_t> b(size, 0);
    // Apart from the length of the head, this text is all that differs between the two layouts.
    PutBlock(b, 0, s.newer ? "JWC a.f.m" : "JWC old");
    PutBlock(b, 200, Block1(s.lines.size(), s.arcs.size(), s.texts.size(), s));
    PutBlock(b, 400, "1,2,3,");
    // Text heights of kinds 0..10 in tenths: 25, 30, 35, ...
    for (std::size_t i = 0; i < 11; ++i) {
        // Only the low byte of each 16-bit height is set, which is enough as the largest is 25 + 5
        // * 10 = 75. The table lies ahead of the part that differs, so its offset holds for both
        // layouts.
        b[1753 + 2 * i] = static_cast<std::uint8_t>(25 + 5 * i);
    }
    std::size_t at = first;
    for (const JwcLine& l : s.lines) {
        PutF32s(b, at, {l.x1, l.y1, l.x2, l.y2});
        b[at + 16] = l.style;
        b[at + 17] = l.colour;
        b[at + 18] = l.layer;
        at += 22;
    }
    for (const JwcArc& a : s.arcs) {
        PutF32s(b, at, {a.cx, a.cy, a.r});
        PutU32(b, at + 14, a.start);
        PutU32(b, at + 18, a.end);
        PutU32(b, at + 22, a.offset);
        b[at + 26] = a.style;
        b[at + 27] = a.colour;
        b[at + 30] = a.layer;
        at += 32;
    }
    for (const JwcText& t : s.texts) {
        PutF32s(b, at, {t.x, t.y, t.x2, t.y2});
        b[at + 20] = t.heightIndex;
        b[at + 21] = t.layer;
        at += 24;
    }
    // The strings follow the last text record in the same order, not each its own record. "abcde"
    // takes 6 bytes with its NUL, and that extra byte also keeps &b[at] inside the vector when the
    // last text is empty.
    for (const JwcText& t : s.texts) {
        std::memcpy(&b[at], t.text.data(), t.text.size());
        at += t.text.size() + 1;
    }
    return b;
}
