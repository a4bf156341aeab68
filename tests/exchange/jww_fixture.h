// Hand-made JWW files for the reader tests: the header of any version laid
// out field by field as the format's description gives it, and the objects
// of the drawing list built from their tags and records.
#pragma once

#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "model/entity.h"
#include "tests/model/doc_builders.h"

// Little-endian bytes appended one value at a time.
class JwwBytes {
public:
    std::vector<std::uint8_t> b;

    JwwBytes& U8(std::uint8_t v)
    {
        b.push_back(v);
        return *this;
    }
    JwwBytes& U16(std::uint16_t v) { return U8(static_cast<std::uint8_t>(v)).U8(static_cast<std::uint8_t>(v >> 8)); }
    JwwBytes& U32(std::uint32_t v) { return U16(static_cast<std::uint16_t>(v)).U16(static_cast<std::uint16_t>(v >> 16)); }
    JwwBytes& F64(double v)
    {
        std::uint64_t u;
        std::memcpy(&u, &v, 8);
        return U32(static_cast<std::uint32_t>(u)).U32(static_cast<std::uint32_t>(u >> 32));
    }
    JwwBytes& Raw(const std::string& s)
    {
        b.insert(b.end(), s.begin(), s.end());
        return *this;
    }
    // A string in the one-byte length form (shorter than 255 bytes).
    JwwBytes& Str(const std::string& s) { return U8(static_cast<std::uint8_t>(s.size())).Raw(s); }
    // A UTF-16 string (shorter than 255 code units).
    JwwBytes& Str16(const std::u16string& s)
    {
        U8(0xFF).U16(0xFFFE).U8(static_cast<std::uint8_t>(s.size()));
        for (char16_t c : s)
            U16(static_cast<std::uint16_t>(c));
        return *this;
    }
    JwwBytes& Repeat32(int n, std::uint32_t v)
    {
        for (int i = 0; i < n; ++i)
            U32(v);
        return *this;
    }
    JwwBytes& RepeatF64(int n, double v)
    {
        for (int i = 0; i < n; ++i)
            F64(v);
        return *this;
    }
};

struct JwwHeaderSpec {
    std::uint32_t version = 600;
    std::uint32_t paper = 3;
    double scale = 100.0;
    COLORREF colours[10] = {0xFFFFFF, 0x0000FF, 0x00FF00, 0xFF0000, 0x00FFFF,
                            0xFF00FF, 0xFFFF00, 0x808080, 0x404040, 0xC0C0C0};
    // The printer's, as paper shows them.
    COLORREF printerColours[10] = {0xFFFFFF, 0x000000, 0x123456, 0x000080, 0x008000,
                                   0x800000, 0x008080, 0x800080, 0x808000, 0x202020};
};

// The header from "JwwData." to the last field before the drawing list. The
// skipped fields hold values that are not 0 and the names are not empty, so
// that a reader that takes a wrong field or misses one cannot pass.
inline JwwBytes JwwHeader(const JwwHeaderSpec& spec = {})
{
    JwwBytes h;
    const std::uint32_t v = spec.version;
    h.Raw("JwwData.").U32(v).Str("memo").U32(spec.paper).U32(7);
    for (int g = 0; g < 16; ++g) {
        h.U32(2).U32(1).F64(g == 0 ? spec.scale : 7.0).U32(1);
        h.Repeat32(32, 2);
    }
    h.Repeat32(21, 5);                               // dummies, dimension settings, widest line
    h.RepeatF64(3, 1.5).Repeat32(2, 1).RepeatF64(5, 2.5);  // printer origin, scale, flags, scale marks
    for (int i = 0; i < 272; ++i)
        h.Str(i % 17 == 0 ? "layer" : "");
    h.RepeatF64(2, 3.0).U32(9).F64(4.0);  // shadow conditions
    if (v >= 300)
        h.RepeatF64(2, 5.0);  // sky-view conditions
    h.U32(1);
    h.RepeatF64(6, 6.0);  // view and range magnifications
    if (v >= 300) {
        for (int i = 0; i < 10; ++i)
            h.RepeatF64(3, 7.0).U32(8);  // mark jumps and text drawing
    } else {
        h.RepeatF64(12, 7.0);
    }
    h.RepeatF64(11, 8.0);  // parallel-line distances
    for (COLORREF c : spec.colours)
        h.U32(c).U32(3);  // screen pens
    for (COLORREF c : spec.printerColours)
        h.U32(c).U32(4).F64(0.5);  // printer pens
    h.Repeat32(8 * 4 + 5 * 5 + 4 * 4, 0x99);
    h.Repeat32(16, 1).RepeatF64(9, 9.0).Repeat32(2, 1);
    if (v >= 420) {
        h.Repeat32(257 * 2, 0xAB);
        for (int i = 0; i < 257; ++i)
            h.Str(i == 3 ? "colour" : "").U32(1).U32(2).F64(0.25);
        h.Repeat32(33 * 4, 0xCD);
        for (int i = 0; i < 33; ++i) {
            h.Str(i == 5 ? "linetype" : "").U32(2);
            h.RepeatF64(10, 1.0);
        }
    }
    for (int i = 0; i < 10; ++i)
        h.RepeatF64(3, 2.0).U32(1);  // text kinds
    h.RepeatF64(3, 2.5).U32(1).U32(2).RepeatF64(2, 5.0).U32(0).RepeatF64(6, 1.0);
    return h;
}

// The common part of a record.
struct JwwBaseSpec {
    std::uint8_t style = 1;
    std::uint16_t colour = 1;
    std::uint16_t layer = 0;
};

// Objects of the drawing list, appended after a header.
class JwwObjects {
public:
    explicit JwwObjects(std::uint32_t version) : version_(version) {}
    JwwBytes out;

    JwwObjects& NewClass(const std::string& name, std::uint16_t schema = 600)
    {
        out.U16(0xFFFF).U16(schema).U16(static_cast<std::uint16_t>(name.size())).Raw(name);
        return *this;
    }
    JwwObjects& Tag(std::uint16_t tag)
    {
        out.U16(tag);
        return *this;
    }
    JwwObjects& Base(const JwwBaseSpec& base = {})
    {
        out.U32(0).U8(base.style).U16(base.colour);
        if (version_ >= 351)
            out.U16(1);
        out.U16(base.layer).U16(0).U16(0);
        return *this;
    }
    JwwObjects& Line(double x1, double y1, double x2, double y2, const JwwBaseSpec& base = {})
    {
        Base(base);
        out.F64(x1).F64(y1).F64(x2).F64(y2);
        return *this;
    }
    JwwObjects& Arc(double cx, double cy, double r, double start, double sweep, double tilt, std::uint32_t whole,
                    const JwwBaseSpec& base = {})
    {
        Base(base);
        out.F64(cx).F64(cy).F64(r).F64(start).F64(sweep).F64(tilt).F64(1.0).U32(whole);
        return *this;
    }
    JwwObjects& Point(double x, double y, std::uint32_t temporary = 0, JwwBaseSpec base = {})
    {
        Base(base);
        out.F64(x).F64(y).U32(temporary);
        if (base.style == 100)
            out.U32(3).F64(0.5).F64(2.0);
        return *this;
    }
    JwwObjects& Text(double x, double y, double width, double height, double angle, const std::string& text,
                     const JwwBaseSpec& base = {}, const std::string& font = "font")
    {
        Base(base);
        out.F64(x).F64(y).F64(x + 10).F64(y).U32(2).F64(width).F64(height).F64(0.5).F64(angle);
        out.Str(font).Str(text);
        return *this;
    }

private:
    std::uint32_t version_;
};

