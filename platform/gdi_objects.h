// The drawing objects of the device context, as plain descriptions: colours,
// points and rectangles, pens, brushes and fonts, and the mode constants of
// the drawing calls. Each backend of `Dc` turns a description into its own
// objects, so painters create and select these values freely.
//
// The numeric values of the constants are those of the Windows drawing
// interface, so values kept in settings or recorded into metafiles keep
// their meaning.
#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace qv {

// ---------------------------------------------------------------- colours

// 0x00BBGGRR; 0x01000000 | n names entry n of the system palette.
using ColorRef = std::uint32_t;

constexpr ColorRef Rgb(int r, int g, int b)
{
    return static_cast<ColorRef>((r & 0xFF) | ((g & 0xFF) << 8) | ((b & 0xFF) << 16));
}
constexpr int RedOf(ColorRef c) { return static_cast<int>(c & 0xFF); }
constexpr int GreenOf(ColorRef c) { return static_cast<int>((c >> 8) & 0xFF); }
constexpr int BlueOf(ColorRef c) { return static_cast<int>((c >> 16) & 0xFF); }
constexpr ColorRef PaletteIndex(int n) { return 0x01000000u | static_cast<ColorRef>(n & 0xFFFF); }

// What GetPixel answers for a point outside the device or the clip region.
constexpr ColorRef kInvalidColor = 0xFFFFFFFFu;

// The plain RGB value of a colour: palette indexes are looked up in the
// 20-colour system palette (an index past its end gives entry 0), other
// flag bytes are dropped.
ColorRef ResolveColor(ColorRef c);

// ---------------------------------------------------------------- geometry

struct Point {
    int x = 0;
    int y = 0;
    friend bool operator==(const Point&, const Point&) = default;
};

struct Size {
    int cx = 0;
    int cy = 0;
    friend bool operator==(const Size&, const Size&) = default;
};

// Right and bottom are exclusive, as everywhere in the device context.
struct Rect {
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;
    int Width() const { return right - left; }
    int Height() const { return bottom - top; }
    bool IsEmpty() const { return right <= left || bottom <= top; }
    friend bool operator==(const Rect&, const Rect&) = default;
};

// The smallest rectangle holding every rectangle of the list; an empty Rect
// for an empty list.
Rect BoundsOfRects(const std::vector<Rect>& rects);

// ---------------------------------------------------------------- modes

enum Rop2 : int {
    R2_BLACK = 1,
    R2_NOTMERGEPEN = 2,
    R2_MASKNOTPEN = 3,
    R2_NOTCOPYPEN = 4,
    R2_MASKPENNOT = 5,
    R2_NOT = 6,
    R2_XORPEN = 7,
    R2_NOTMASKPEN = 8,
    R2_MASKPEN = 9,
    R2_NOTXORPEN = 10,
    R2_NOP = 11,
    R2_MERGENOTPEN = 12,
    R2_COPYPEN = 13,
    R2_MERGEPENNOT = 14,
    R2_MERGEPEN = 15,
    R2_WHITE = 16,
};

enum BkMode : int { TRANSPARENT = 1, OPAQUE = 2 };

enum PolyFillMode : int { ALTERNATE = 1, WINDING = 2 };

enum ArcDirection : int { AD_COUNTERCLOCKWISE = 1, AD_CLOCKWISE = 2 };

// The values a device context takes for each mode; any other is refused.
constexpr bool IsRop2(int rop2) { return rop2 >= R2_BLACK && rop2 <= R2_WHITE; }
constexpr bool IsBkMode(int mode) { return mode == TRANSPARENT || mode == OPAQUE; }
constexpr bool IsPolyFillMode(int mode) { return mode == ALTERNATE || mode == WINDING; }
constexpr bool IsArcDirection(int direction) { return direction == AD_COUNTERCLOCKWISE || direction == AD_CLOCKWISE; }

// Text alignment flags: one horizontal and one vertical value or-ed together.
enum TextAlign : int {
    TA_LEFT = 0,
    TA_RIGHT = 2,
    TA_CENTER = 6,
    TA_TOP = 0,
    TA_BOTTOM = 8,
    TA_BASELINE = 24,
};
constexpr int kTextAlignHorizontalMask = 6;
constexpr int kTextAlignVerticalMask = 24;

enum RegionCombine : int { RGN_AND = 1, RGN_OR = 2, RGN_XOR = 3, RGN_DIFF = 4, RGN_COPY = 5 };

// Raster operations of BitBlt and StretchBlt (source S, destination D).
enum BlitRop : std::uint32_t {
    SRCCOPY = 0x00CC0020,      // S
    SRCPAINT = 0x00EE0086,     // S | D
    SRCAND = 0x008800C6,       // S & D
    SRCINVERT = 0x00660046,    // S ^ D
    NOTSRCCOPY = 0x00330008,   // ~S
    DSTINVERT = 0x00550009,    // ~D
    BLACKNESS = 0x00000042,    // 0
    WHITENESS = 0x00FF0062,    // 1
};

// ---------------------------------------------------------------- pens

enum PenStyle : int {
    PS_SOLID = 0,
    PS_DASH = 1,
    PS_DOT = 2,
    PS_DASHDOT = 3,
    PS_DASHDOTDOT = 4,
    PS_NULL = 5,
    PS_USERSTYLE = 7,  // geometric pens only: `Pen::userDashes`
};

enum PenEndCap : int { PS_ENDCAP_ROUND = 0x000, PS_ENDCAP_SQUARE = 0x100, PS_ENDCAP_FLAT = 0x200 };
enum PenJoin : int { PS_JOIN_ROUND = 0x0000, PS_JOIN_BEVEL = 0x1000, PS_JOIN_MITER = 0x2000 };

// A pen. A cosmetic pen (`geometric` false) of width 0 or 1 draws one device
// pixel wide with the fixed pixel patterns of its style; a cosmetic pen wider
// than one pixel draws solid with round ends and joins. A geometric pen has
// its width in logical units, its own end cap and join, and user dash runs
// in logical units.
struct Pen {
    int style = PS_SOLID;
    int width = 0;
    ColorRef color = 0;
    bool geometric = false;
    int endCap = PS_ENDCAP_ROUND;
    int join = PS_JOIN_ROUND;
    std::vector<int> userDashes;  // on, off, on, ... (PS_USERSTYLE)

    // The pen of the plain creation call: cosmetic, round ends.
    static Pen Create(int style, int width, ColorRef color)
    {
        Pen p;
        p.style = style;
        p.width = width;
        p.color = color;
        return p;
    }
    // A geometric pen with a solid brush of `color`.
    static Pen Geometric(int style, int width, ColorRef color, int endCap, int join,
                         std::vector<int> userDashes = {})
    {
        Pen p;
        p.style = style;
        p.width = width;
        p.color = color;
        p.geometric = true;
        p.endCap = endCap;
        p.join = join;
        p.userDashes = std::move(userDashes);
        return p;
    }
    static Pen Null() { return Create(PS_NULL, 0, 0); }
    friend bool operator==(const Pen&, const Pen&) = default;
};

// ---------------------------------------------------------------- brushes

enum BrushStyle : int { BS_SOLID = 0, BS_NULL = 1, BS_HATCHED = 2 };

enum HatchStyle : int {
    HS_HORIZONTAL = 0,  // -----
    HS_VERTICAL = 1,    // |||||
    HS_FDIAGONAL = 2,   // \\\\\ (down from left to right)
    HS_BDIAGONAL = 3,   // ///// (up from left to right)
    HS_CROSS = 4,       // +++++
    HS_DIAGCROSS = 5,   // xxxxx
};

// A brush. Hatch patterns are 8 x 8 device pixels anchored to the device's
// origin; their gaps take the background colour in OPAQUE mode.
struct Brush {
    int style = BS_SOLID;
    ColorRef color = 0xFFFFFF;
    int hatch = HS_HORIZONTAL;

    static Brush Solid(ColorRef color) { return Brush{BS_SOLID, color, HS_HORIZONTAL}; }
    static Brush Hatched(int hatch, ColorRef color) { return Brush{BS_HATCHED, color, hatch}; }
    static Brush Null() { return Brush{BS_NULL, 0, HS_HORIZONTAL}; }
    friend bool operator==(const Brush&, const Brush&) = default;
};

// ---------------------------------------------------------------- fonts

constexpr int FW_NORMAL = 400;
constexpr int FW_BOLD = 700;
constexpr std::uint8_t SHIFTJIS_CHARSET = 128;
constexpr std::uint8_t FIXED_PITCH = 1;
constexpr std::uint8_t VARIABLE_PITCH = 2;
// Font qualities: on the screen ANTIALIASED_QUALITY smooths the glyphs; the
// default and the others draw them unsmoothed, pixel for pixel.
constexpr std::uint8_t DEFAULT_QUALITY = 0;
constexpr std::uint8_t NONANTIALIASED_QUALITY = 3;
constexpr std::uint8_t ANTIALIASED_QUALITY = 4;

// A logical font. `height` < 0 is the character height (em) in pixels,
// > 0 the cell height (ascent + descent), 0 the default size. `width` is the
// average (half-width) character width, 0 for the font's own. `escapement`
// is the baseline's angle in tenths of a degree, counter-clockwise.
// `faceName` is code page 932 bytes.
struct Font {
    int height = 0;
    int width = 0;
    int escapement = 0;
    int orientation = 0;
    int weight = 0;  // 0 means FW_NORMAL
    bool italic = false;
    bool underline = false;
    bool strikeOut = false;
    std::uint8_t charSet = SHIFTJIS_CHARSET;
    std::uint8_t pitchAndFamily = FIXED_PITCH;
    std::uint8_t quality = DEFAULT_QUALITY;
    std::string faceName;
    friend bool operator==(const Font&, const Font&) = default;
};

struct TextMetrics {
    int height = 0;  // ascent + descent
    int ascent = 0;
    int descent = 0;
    int aveCharWidth = 0;
};

}  // namespace qv
