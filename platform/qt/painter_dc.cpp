// The device context on a QPainter. Every context keeps its own objects and
// attributes as our descriptions and sets them on the painter for each call,
// so several contexts can share the one painter a paint device allows.
//
// Where the toolkit's rasteriser differs from the pixel rules in dc.h, the
// difference is made up here: end pixels of lines are put back, rectangle
// frames are drawn as spans, cosmetic dash patterns are stepped by hand,
// arc end points are converted from radial to parametric angles and the
// brush origin is pinned to the device origin.
#include "platform/qt/painter_dc.h"
#include "platform/qt/qt_text.h"

#include <QBitmap>
#include <QBrush>
#include <QColor>
#include <QFont>
#include <QFontMetrics>
#include <QFontMetricsF>
#include <QGlyphRun>
#include <QGuiApplication>
#include <QImage>
#include <QPaintDevice>
#include <QPainter>
#include <QPainterPath>
#include <QPen>
#include <QPolygon>
#include <QRegion>
#include <QRawFont>
#include <QString>
#include <QStringList>
#include <QTextLayout>
#include <QTextOption>
#include <QTransform>


#include <algorithm>
#include <array>
#include <cerrno>
#include <climits>
#include <cstring>
#include <utility>
#include <cmath>
#include <cstdio>
#include <map>
#include <optional>
#include <unordered_map>
#include <vector>

#include "platform/checked_cast.h"
#include "platform/cp932_literal.h"
#include "platform/font_map.h"
#include "platform/gui_test_support.h"

namespace qv {

// ======================================================================
// Tables of the Windows pixel details that could not be measured here.

namespace {

// Cosmetic dash patterns in device pixels, on/off runs starting with on
// (unverified: the values commonly quoted for the screen).
struct DashPattern {
    int runs[6];
    int count;
};
constexpr DashPattern kCosmeticDash[5] = {
    {{1}, 1},                  // PS_SOLID (unused)
    {{18, 6}, 2},              // PS_DASH
    {{3, 3}, 2},               // PS_DOT
    {{9, 6, 3, 6}, 4},         // PS_DASHDOT
    {{9, 3, 3, 3, 3, 3}, 6},   // PS_DASHDOTDOT
};

// Dash runs of geometric pens with a stock style, in pen widths (unverified).
constexpr DashPattern kGeometricDash[5] = {
    {{1}, 1},
    {{3, 1}, 2},
    {{1, 1}, 2},
    {{3, 1, 1, 1}, 4},
    {{3, 1, 1, 1, 1, 1}, 6},
};

// Mitre joins longer than this many pen widths turn into bevels.
constexpr double kMiterLimit = 10.0;

// The shift that puts odd-width strokes on pixel centres: half a pixel less
// 1/32, exact in the rasteriser's 1/64 fixed point.
constexpr double kHalfPixel = 0.5 - 1.0 / 32;

// Pixel size of a font description with height 0 (unverified).
constexpr int kDefaultFontPixels = 16;
// The largest font size in pixels, as far as any painter maps a length (2^24).
constexpr int kMaxFontPixels = 1 << 24;

// The stock objects a new context starts with.
Pen DefaultPen() { return Pen::Create(PS_SOLID, 0, 0x000000); }
Brush DefaultBrush() { return Brush::Solid(0xFFFFFF); }
Font DefaultFont()
{
    Font f;
    f.height = -kDefaultFontPixels;
    f.faceName = "ＭＳ ゴシック"_cp932;
    return f;
}

// ======================================================================
// Helpers

QColor ToQColor(ColorRef c)
{
    c = ResolveColor(c);
    return QColor(RedOf(c), GreenOf(c), BlueOf(c));
}

// A device pixel (0xFFRRGGBB) of a colour.
std::uint32_t DevicePixelOf(ColorRef c)
{
    c = ResolveColor(c);
    return 0xFF000000u | (static_cast<std::uint32_t>(RedOf(c)) << 16) |
           (static_cast<std::uint32_t>(GreenOf(c)) << 8) | static_cast<std::uint32_t>(BlueOf(c));
}

// Each 8-bit channel of x times a / 255, rounded as the toolkit's raster
// engine rounds it.
inline std::uint32_t ChannelsTimes(std::uint32_t x, std::uint32_t a)
{
    std::uint64_t t = ((static_cast<std::uint64_t>(x) | (static_cast<std::uint64_t>(x) << 24)) &
                       0x00ff00ff00ff00ffull) * a;
    t = (t + ((t >> 8) & 0x00ff00ff00ff00ffull) + 0x0080008000800080ull) >> 8;
    t &= 0x00ff00ff00ff00ffull;
    return static_cast<std::uint32_t>(t) | static_cast<std::uint32_t>(t >> 24);
}

// An opaque ink laid over device pixel d where a glyph covers `cover` of
// it, as the raster engine blends glyphs.
inline std::uint32_t BlendCover(std::uint32_t d, std::uint32_t ink, std::uint32_t cover)
{
    if (cover == 255)
        return ink;
    if (cover == 0)
        return d;
    const std::uint32_t s = ChannelsTimes(ink, cover);
    return s + ChannelsTimes(d, 255 - (s >> 24));
}

// The raster operation applied to a pen pixel P and a device pixel D, as
// the painter's raster ops give it on an RGB32 image: bitwise on the colour
// bits, the result opaque. R2_COPYPEN draws the opaque pen as it is.
inline std::uint32_t Rop2Pixel(int rop2, std::uint32_t P, std::uint32_t D)
{
    std::uint32_t r;
    switch (rop2) {
    case R2_BLACK: r = 0; break;
    case R2_NOTMERGEPEN: r = ~(P | D); break;
    case R2_MASKNOTPEN: r = ~P & D; break;
    case R2_NOTCOPYPEN: r = ~P; break;
    case R2_MASKPENNOT: r = P & ~D; break;
    case R2_NOT: r = ~D; break;
    case R2_XORPEN: r = P ^ D; break;
    case R2_NOTMASKPEN: r = ~(P & D); break;
    case R2_MASKPEN: r = P & D; break;
    case R2_NOTXORPEN: r = ~(P ^ D); break;
    case R2_NOP: r = D; break;
    case R2_MERGENOTPEN: r = ~P | D; break;
    case R2_MERGEPENNOT: r = P | ~D; break;
    case R2_MERGEPEN: r = P | D; break;
    case R2_WHITE: r = 0xFFFFFFu; break;
    default: r = P; break;  // R2_COPYPEN
    }
    return r | 0xFF000000u;
}

// One-pixel lines are written into image pixels directly while a clip has
// at most this many rectangles (each pixel is tested against them).
constexpr std::size_t kDirectClipRects = 16;

// Off only in tests, to compare with the lines the painter draws.
bool g_directLinePixels = true;

// Off only in tests, to compare kept glyph runs with text shaped each time.
bool g_keptGlyphRuns = true;

QPainter::CompositionMode CompositionFor(int rop2)
{
    switch (rop2) {
    case R2_BLACK: return QPainter::RasterOp_ClearDestination;
    case R2_NOTMERGEPEN: return QPainter::RasterOp_NotSourceAndNotDestination;
    case R2_MASKNOTPEN: return QPainter::RasterOp_NotSourceAndDestination;
    case R2_NOTCOPYPEN: return QPainter::RasterOp_NotSource;
    case R2_MASKPENNOT: return QPainter::RasterOp_SourceAndNotDestination;
    case R2_NOT: return QPainter::RasterOp_NotDestination;
    case R2_XORPEN: return QPainter::RasterOp_SourceXorDestination;
    case R2_NOTMASKPEN: return QPainter::RasterOp_NotSourceOrNotDestination;
    case R2_MASKPEN: return QPainter::RasterOp_SourceAndDestination;
    case R2_NOTXORPEN: return QPainter::RasterOp_NotSourceXorDestination;
    case R2_MERGENOTPEN: return QPainter::RasterOp_NotSourceOrDestination;
    case R2_MERGEPENNOT: return QPainter::RasterOp_SourceOrNotDestination;
    case R2_MERGEPEN: return QPainter::RasterOp_SourceOrDestination;
    case R2_WHITE: return QPainter::RasterOp_SetDestination;
    default: return QPainter::CompositionMode_SourceOver;  // R2_COPYPEN
    }
}

Qt::BrushStyle HatchPattern(int hatch)
{
    switch (hatch) {
    case HS_VERTICAL: return Qt::VerPattern;
    case HS_FDIAGONAL: return Qt::FDiagPattern;
    case HS_BDIAGONAL: return Qt::BDiagPattern;
    case HS_CROSS: return Qt::CrossPattern;
    case HS_DIAGCROSS: return Qt::DiagCrossPattern;
    default: return Qt::HorPattern;
    }
}

// A hatch pattern enlarged `scale` times as a one-bit image (1 = line), for
// a bitmap brush: the raster engine ignores the transform of pattern
// brushes. Like a pattern brush, a bitmap brush takes the brush colour for
// its lines and the background colour for its gaps in opaque mode.
const QImage& ScaledHatch(int hatch, int scale)
{
    static std::map<std::pair<int, int>, QImage> cache;
    QImage& mono = cache[{hatch, scale}];
    if (mono.isNull()) {
        QImage base(8, 8, QImage::Format_ARGB32);
        base.fill(Qt::transparent);
        {
            QPainter p(&base);
            p.fillRect(base.rect(), QBrush(Qt::black, HatchPattern(hatch)));
        }
        mono = QImage(8 * scale, 8 * scale, QImage::Format_MonoLSB);
        mono.setColor(0, 0xFFFFFFFFu);
        mono.setColor(1, 0xFF000000u);
        for (int y = 0; y < 8 * scale; ++y)
            for (int x = 0; x < 8 * scale; ++x)
                mono.setPixel(x, y, qAlpha(base.pixel(x / scale, y / scale)) ? 1 : 0);
    }
    return mono;
}

QBrush ToQBrush(const Brush& b)
{
    switch (b.style) {
    case BS_NULL: return QBrush(Qt::NoBrush);
    case BS_HATCHED: return QBrush(ToQColor(b.color), HatchPattern(b.hatch));
    default: return QBrush(ToQColor(b.color));
    }
}

QRegion ToQRegion(const Region& region)
{
    QRegion q;
    const auto& rects = region.Rects();
    if (rects.empty())
        return q;
    std::vector<QRect> r;
    r.reserve(rects.size());
    for (const Rect& x : rects)
        r.emplace_back(x.left, x.top, x.Width(), x.Height());
    q.setRects(r.data(), static_cast<int>(r.size()));
    return q;
}

std::string Utf8FromCp932(const std::string& bytes)
{
    return Cp932ToUtf8(bytes);
}

bool Smoothed(const Font& f)
{
    return f.quality == ANTIALIASED_QUALITY;
}

// The toolkit font for a description, made once per description.
const QFont& MappedFont(const Font& f)
{
    static std::map<std::string, QFont> cache;
    char key[96];
    std::snprintf(key, sizeof key, "%d|%d|%d|%d%d%d|%u|%d|", f.height, f.width, f.weight, f.italic,
                  f.underline, f.strikeOut, static_cast<unsigned>(f.pitchAndFamily), Smoothed(f) ? 1 : 0);
    std::string k = key + f.faceName;
    auto it = cache.find(k);
    if (it != cache.end())
        return it->second;

    QStringList families;
    for (const std::string& fam : FontFamiliesForFace(Utf8FromCp932(f.faceName), f.pitchAndFamily))
        families << QString::fromStdString(fam);
    QFont q;
    q.setFamilies(families);
    q.setStyleStrategy(Smoothed(f) ? QFont::PreferAntialias : QFont::NoAntialias);
    q.setKerning(false);
    q.setWeight(static_cast<QFont::Weight>(std::clamp(f.weight > 0 ? f.weight : FW_NORMAL, 1, 1000)));
    q.setItalic(f.italic);
    q.setUnderline(f.underline);
    q.setStrikeOut(f.strikeOut);
    int pixels = kDefaultFontPixels;
    // Sizes are held within the reach of every mapped length, so that no
    // negation or product leaves int.
    const int height = std::clamp(f.height, -kMaxFontPixels, kMaxFontPixels);
    if (height < 0) {
        pixels = -height;
    } else if (height > 0) {
        // A cell height: find the em whose ascent + descent gives it.
        q.setPixelSize(200);
        QFontMetricsF fm(q);
        double cell = fm.ascent() + fm.descent();
        pixels = cell > 0 ? ClampCast(std::min(std::round(height * 200.0 / cell), double(kMaxFontPixels))) : height;
    }
    pixels = std::max(pixels, 1);
    q.setPixelSize(pixels);
    if (f.width > 0) {
        // Half-width glyphs of the Japanese faces are half an em wide.
        int stretch = ClampCast(std::round(100.0 * f.width / (pixels / 2.0)));
        q.setStretch(std::clamp(stretch, 1, 4000));
    }
    return cache.emplace(k, q).first->second;
}

// What is kept of a text in a mapped font. Shaping a text costs as much as
// drawing it, and plans show the same texts on every paint: the advance and
// the glyph runs are kept, up to a bound.
struct KeptText {
    int advance = 0;
    // The glyph runs, baseline at y = 0 and the text starting at x = 0:
    // drawing them gives the pixels drawText gives for the text without
    // shaping it again. Made on first drawing; none for texts with control
    // characters, which drawText and a layout treat differently.
    bool runsMade = false;
    bool hasRuns = false;
    QList<QGlyphRun> runs;
    // What the runs cover drawn at (0, 0), as spans of rows with the cover
    // of each pixel (255 where a glyph covers it whole): a text in one
    // colour is blended from them into a device's pixels as the toolkit
    // blends glyphs, without it. Made on the second such drawing; none for
    // texts too large to keep.
    struct Span {
        int y, x0, x1;   // x1 inclusive
        std::uint32_t at; // the first pixel's cover in `cover`
        bool whole;       // every pixel covered whole
    };
    int directDraws = 0;  // drawings into image pixels before the cover was kept
    bool spansMade = false;
    bool hasSpans = false;
    Rect spanBounds;  // right and bottom exclusive
    std::vector<Span> spans;
    std::vector<std::uint8_t> cover;
    // The outline of a text whose glyphs the toolkit draws as outlines,
    // baseline at y = 0 and the text starting at x = 0. The toolkit makes a
    // glyph's outline again at each drawing, and over a session the same
    // font and text came out a little otherwise (a repainted box differed
    // from a fresh paint along the glyphs' edges): it is made once and
    // filled at every drawing.
    bool outlineMade = false;
    QPainterPath outline;
};

// The em in pixels from which the toolkit draws glyphs as outlines instead
// of from its glyph cache.
constexpr int kMaxKeptGlyphPixels = 64;

// The bytes of spans the kept texts may hold together.
constexpr std::size_t kMaxKeptSpanBytes = std::size_t{48} << 20;
std::size_t g_keptSpanBytes = 0;

// The outline of a text drawn as outlines, kept with it.
const QPainterPath& KeptOutline(KeptText& t, const QFont& qf, const std::string& bytes)
{
    if (!t.outlineMade) {
        t.outlineMade = true;
        t.outline.addText(QPointF(0, 0), qf, FromCp932(bytes));
        t.outline.setFillRule(Qt::WindingFill);
        g_keptSpanBytes += static_cast<std::size_t>(t.outline.elementCount()) * sizeof(QPainterPath::Element);
    }
    return t.outline;
}

KeptText& KeptTextOf(const QFont& qf, const std::string& bytes)
{
    constexpr std::size_t kMaxKept = 20000;
    static std::unordered_map<std::string, KeptText> kept;
    static std::string key;
    const QFont* font = &qf;  // mapped fonts live as long as the process
    key.assign(reinterpret_cast<const char*>(&font), sizeof font);
    key += bytes;
    auto it = kept.find(key);
    if (it != kept.end())
        return it->second;
    if (kept.size() >= kMaxKept || g_keptSpanBytes > kMaxKeptSpanBytes) {
        kept.clear();
        g_keptSpanBytes = 0;
    }
    KeptText& t = kept[key];
    t.advance = QFontMetrics(qf).horizontalAdvance(FromCp932(bytes));
    return t;
}

void MakeGlyphRuns(KeptText& t, const QFont& qf, const QString& text)
{
    t.runsMade = true;
    for (QChar c : text)
        if (c.unicode() < 0x20 || c.unicode() == 0x7F)
            return;
    QTextLayout layout(text, qf);
    QTextOption option;
    option.setWrapMode(QTextOption::NoWrap);
    option.setTextDirection(Qt::LeftToRight);
    layout.setTextOption(option);
    layout.beginLayout();
    QTextLine line = layout.createLine();
    line.setPosition(QPointF(0, 0));
    layout.endLayout();
    t.runs = layout.glyphRuns();
    const qreal baseline = line.ascent();
    for (QGlyphRun& run : t.runs) {
        QList<QPointF> positions = run.positions();
        for (QPointF& pos : positions)
            pos.ry() -= baseline;
        run.setPositions(positions);
    }
    t.hasRuns = true;
}

// Draws the runs in white onto a transparent image, smoothed or not, and
// keeps the cover of every pixel: its alpha there.
void MakeGlyphSpans(KeptText& t, const QFont& qf, bool smooth)
{
    t.spansMade = true;
    // The em box of the text, and the bounds of its glyphs.
    const int em = std::max(qf.pixelSize(), 1);
    QRectF bounds(0, -1.5 * em, std::max(t.advance, 1), 2.0 * em);
    for (QGlyphRun run : t.runs) {
        run.setBoundingRect(QRectF());
        bounds |= run.boundingRect();
    }
    // A margin for glyphs that reach past their bounds.
    const int margin = em / 4 + 4;
    const int left = static_cast<int>(std::floor(bounds.left())) - margin;
    const int top = static_cast<int>(std::floor(bounds.top())) - margin;
    const int width = static_cast<int>(std::ceil(bounds.right())) + margin - left;
    const int height = static_cast<int>(std::ceil(bounds.bottom())) + margin - top;
    constexpr int kMaxSide = 2048;
    if (width > kMaxSide || height > kMaxSide ||
        static_cast<long long>(width) * height > 1 << 20)
        return;
    QImage image(width, height, QImage::Format_ARGB32_Premultiplied);
    image.fill(0u);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing, false);
    p.setRenderHint(QPainter::TextAntialiasing, smooth);
    p.setPen(QPen(QColor(255, 255, 255), 0));
    p.setBrush(Qt::NoBrush);
    p.setFont(qf);
    Rect box{width, height, 0, 0};
    // Glyph by glyph, in the order the toolkit blends them: where glyphs
    // overlap, each is blended over those before it.
    for (const QGlyphRun& run : t.runs) {
        const QList<quint32> glyphs = run.glyphIndexes();
        const QList<QPointF> positions = run.positions();
        QGlyphRun one = run;
        // The bounds the layout gave lie before the runs were moved to the
        // baseline: each glyph's own are worked out from the font.
        one.setBoundingRect(QRectF());
        for (qsizetype g = 0; g < glyphs.size() && g < positions.size(); ++g) {
            one.setGlyphIndexes({glyphs[g]});
            one.setPositions({positions[g]});
            const QRectF gb = one.boundingRect();
            p.drawGlyphRun(QPointF(-left, -top), one);
            const int x0 = std::max(static_cast<int>(std::floor(gb.left())) - left - margin, 0);
            const int x1 = std::min(static_cast<int>(std::ceil(gb.right())) - left + margin, width);
            const int y0 = std::max(static_cast<int>(std::floor(gb.top())) - top - margin, 0);
            const int y1 = std::min(static_cast<int>(std::ceil(gb.bottom())) - top + margin, height);
            for (int y = y0; y < y1; ++y) {
                auto* row = reinterpret_cast<std::uint32_t*>(image.scanLine(y));
                for (int x = x0; x < x1;) {
                    if (qAlpha(row[x]) == 0) {
                        ++x;
                        continue;
                    }
                    const int from = x;
                    const auto at = static_cast<std::uint32_t>(t.cover.size());
                    bool whole = true;
                    for (; x < x1 && qAlpha(row[x]) != 0; ++x) {
                        t.cover.push_back(static_cast<std::uint8_t>(qAlpha(row[x])));
                        whole = whole && qAlpha(row[x]) == 255;
                        row[x] = 0;
                    }
                    t.spans.push_back({y + top, from + left, x - 1 + left, at, whole});
                    box.left = std::min(box.left, from);
                    box.right = std::max(box.right, x);
                    box.top = std::min(box.top, y);
                    box.bottom = std::max(box.bottom, y + 1);
                }
            }
        }
    }
    p.end();
    t.cover.shrink_to_fit();
    t.spans.shrink_to_fit();
    if (t.spans.empty())
        box = Rect{0, 0, 0, 0};
    t.spanBounds = Rect{box.left + left, box.top + top, box.right + left, box.bottom + top};
    g_keptSpanBytes += t.spans.capacity() * sizeof(KeptText::Span) + t.cover.capacity();
    t.hasSpans = true;
}

// What the painter draws of an arc with a one-pixel solid pen, kept by the
// arc's box size and its start and span in sixteenths of a degree: its
// pixels move with the box by whole pixels, so that each arc of a plan's
// many alike (door swings, equipment circles) is written into image pixels
// from the arc drawn once.
struct KeptArc {
    // Device pixels relative to the box's top-left corner.
    std::vector<Point> pixels;
    Rect bounds;  // of the pixels, right and bottom exclusive
    bool drawn = false;  // false: left to the painter (too large, or it reached the margin)
};

struct ArcKey {
    int width, height, start, span;
    friend bool operator==(const ArcKey&, const ArcKey&) = default;
};

struct ArcKeyHash {
    std::size_t operator()(const ArcKey& k) const
    {
        std::size_t h = static_cast<std::size_t>(static_cast<unsigned>(k.width));
        for (int v : {k.height, k.start, k.span})
            h = h * 0x9E3779B97F4A7C15ull + static_cast<unsigned>(v);
        return h;
    }
};

// The arc of a box `width` x `height` (right and bottom exclusive, its top-left
// at the origin) from `start` over `span` (sixteenths of a degree) as the
// painter draws it with `pen`, made on first use.
const KeptArc& KeptArcOf(const ArcKey& key, const QPen& pen)
{
    constexpr std::size_t kMaxKept = 4096;
    // The pixels the kept arcs may hold together.
    constexpr std::size_t kMaxKeptPixels = std::size_t{1} << 20;
    constexpr int kMaxSide = 1024;
    // Around the box, for pixels the painter sets just outside it.
    constexpr int kMargin = 4;
    static std::unordered_map<ArcKey, KeptArc, ArcKeyHash> kept;
    static std::size_t keptPixels = 0;
    auto it = kept.find(key);
    if (it != kept.end())
        return it->second;
    if (kept.size() >= kMaxKept || keptPixels > kMaxKeptPixels) {
        kept.clear();
        keptPixels = 0;
    }
    KeptArc& arc = kept[key];
    if (key.width < 1 || key.height < 1 || key.width > kMaxSide || key.height > kMaxSide)
        return arc;
    const int w = key.width + 2 * kMargin, h = key.height + 2 * kMargin;
    QImage image(w, h, QImage::Format_ARGB32_Premultiplied);
    image.fill(0u);
    {
        QPainter p(&image);
        p.setRenderHint(QPainter::Antialiasing, false);
        QPen white = pen;
        white.setColor(QColor(255, 255, 255));
        p.setPen(white);
        p.setBrush(Qt::NoBrush);
        p.drawArc(QRectF(kMargin, kMargin, key.width - 1, key.height - 1), key.start, key.span);
    }
    Rect box{w, h, 0, 0};
    for (int y = 0; y < h; ++y) {
        const auto* row = reinterpret_cast<const std::uint32_t*>(image.constScanLine(y));
        for (int x = 0; x < w; ++x) {
            if (qAlpha(row[x]) == 0)
                continue;
            if (x == 0 || y == 0 || x == w - 1 || y == h - 1) {
                arc.pixels.clear();
                return arc;
            }
            arc.pixels.push_back(Point{x - kMargin, y - kMargin});
            box = Rect{std::min(box.left, x), std::min(box.top, y), std::max(box.right, x + 1),
                       std::max(box.bottom, y + 1)};
        }
    }
    arc.pixels.shrink_to_fit();
    keptPixels += arc.pixels.size();
    arc.bounds = arc.pixels.empty() ? Rect{}
                                    : Rect{box.left - kMargin, box.top - kMargin, box.right - kMargin, box.bottom - kMargin};
    arc.drawn = true;
    return arc;
}

}  // namespace

// ======================================================================
// The open painter of a device, shared by the contexts on it.

struct DeviceShare {
    QPainter painter;
    // The device's pixels when it is a 32-bit image, else nullptr.
    std::uint32_t* pixels = nullptr;
    int width = 0;
    int height = 0;
    int stride = 0;  // pixels per row
    // True when `pixels` is an RGB32 image of one pixel per unit, whose
    // pixels the contexts may write themselves (one-pixel lines).
    bool direct = false;
    // The context whose base state (transform, clip) the painter holds.
    const void* owner = nullptr;
    // 0.5 while the transform puts integer coordinates on pixel centres.
    double half = 0;
    // The mapped font last set on the painter (they live as long as the
    // process).
    const QFont* font = nullptr;
    // Whether the painter smooths text (TextAntialiasing).
    bool smoothText = false;
    // The background last set on the painter, so that contexts set it only
    // when it changes.
    bool backgroundKnown = false;
    Qt::BGMode backgroundMode = Qt::TransparentMode;
    ColorRef backgroundColor = 0;

    void Begin(QPaintDevice* device)
    {
        if (device && painter.begin(device)) {
            painter.setRenderHint(QPainter::Antialiasing, false);
            painter.setRenderHint(QPainter::TextAntialiasing, false);
            painter.setRenderHint(QPainter::SmoothPixmapTransform, false);
        }
    }
    virtual ~DeviceShare() = default;
};

struct BitmapPainterShare : DeviceShare {
    QImage image;
    explicit BitmapPainterShare(Bitmap& b)
    {
        if (b.Width() > 0 && b.Height() > 0) {
            image = QImage(reinterpret_cast<uchar*>(b.Bits()), b.Width(), b.Height(), b.BytesPerLine(),
                           QImage::Format_RGB32);
            pixels = b.Bits();
            width = b.Width();
            height = b.Height();
            stride = b.Stride();
            Begin(&image);
            direct = painter.isActive();
        }
    }
    ~BitmapPainterShare() override
    {
        if (painter.isActive())
            painter.end();
    }
};

std::shared_ptr<BitmapPainterShare> ShareOfBitmap(Bitmap& bitmap)
{
    if (auto s = bitmap.share_.lock())
        return s;
    auto s = std::make_shared<BitmapPainterShare>(bitmap);
    bitmap.share_ = s;
    return s;
}

namespace {

struct OtherDeviceShare : DeviceShare {
    QPaintDevice* device;
    explicit OtherDeviceShare(QPaintDevice* d) : device(d)
    {
        width = d->width();
        height = d->height();
        if (d->devType() == QInternal::Image) {
            QImage* img = static_cast<QImage*>(d);
            if (img->format() == QImage::Format_RGB32 || img->format() == QImage::Format_ARGB32) {
                pixels = reinterpret_cast<std::uint32_t*>(img->bits());
                stride = static_cast<int>(img->bytesPerLine() / 4);
            }
            Begin(d);
            // The toolkit blends into non-premultiplied images through a
            // conversion; only plain RGB32 pixels are written directly.
            direct = painter.isActive() && pixels && img->format() == QImage::Format_RGB32 &&
                     img->devicePixelRatio() == 1.0;
            return;
        }
        Begin(d);
    }
    ~OtherDeviceShare() override;
};

std::map<QPaintDevice*, std::weak_ptr<OtherDeviceShare>>& OtherDevices()
{
    static std::map<QPaintDevice*, std::weak_ptr<OtherDeviceShare>> devices;
    return devices;
}

OtherDeviceShare::~OtherDeviceShare()
{
    if (painter.isActive())
        painter.end();
    OtherDevices().erase(device);
}

// ======================================================================

class PainterDc final : public Dc {
public:
    PainterDc(std::shared_ptr<DeviceShare> share, const Bitmap* bitmap, const DeviceCaps& caps)
        : share_(std::move(share)), bitmap_(bitmap), caps_(caps)
    {
        // Patterns are made for 96 dpi; on paper they keep their size.
        patternScale_ = std::max(1, static_cast<int>(std::lround(caps_.logPixelsX / 96.0)));
    }
    ~PainterDc() override
    {
        if (share_->owner == this)
            share_->owner = nullptr;
    }

    // ---- device
    bool IsPrinting() const override { return caps_.printing; }
    int LogPixelsX() const override { return caps_.logPixelsX; }
    int LogPixelsY() const override { return caps_.logPixelsY; }
    Size DeviceSize() const override { return Size{share_->width, share_->height}; }

    // ---- objects
    Pen SelectPen(const Pen& pen) override { return std::exchange(pen_, pen); }
    Brush SelectBrush(const Brush& brush) override { return std::exchange(brush_, brush); }
    Font SelectFont(const Font& font) override { return std::exchange(font_, font); }
    const Pen& CurrentPen() const override { return pen_; }
    const Brush& CurrentBrush() const override { return brush_; }
    const Font& CurrentFont() const override { return font_; }

    // ---- attributes
    int SetROP2(int rop2) override
    {
        if (!IsRop2(rop2))
            return 0;
        return std::exchange(rop2_, rop2);
    }
    int GetROP2() const override { return rop2_; }
    int SetBkMode(int mode) override
    {
        if (!IsBkMode(mode))
            return 0;
        return std::exchange(bkMode_, mode);
    }
    int GetBkMode() const override { return bkMode_; }
    ColorRef SetBkColor(ColorRef c) override { return std::exchange(bkColor_, c); }
    ColorRef GetBkColor() const override { return bkColor_; }
    ColorRef SetTextColor(ColorRef c) override { return std::exchange(textColor_, c); }
    ColorRef GetTextColor() const override { return textColor_; }
    int SetTextAlign(int align) override { return std::exchange(textAlign_, align); }
    int GetTextAlign() const override { return textAlign_; }
    int SetPolyFillMode(int mode) override
    {
        if (!IsPolyFillMode(mode))
            return 0;
        return std::exchange(fillMode_, mode);
    }
    int GetPolyFillMode() const override { return fillMode_; }
    int SetArcDirection(int direction) override
    {
        if (!IsArcDirection(direction))
            return 0;
        return std::exchange(arcDirection_, direction);
    }
    int GetArcDirection() const override { return arcDirection_; }
    Point SetViewportOrg(Point org) override
    {
        Touch();
        return std::exchange(org_, org);
    }
    Point GetViewportOrg() const override { return org_; }

    // ---- lines
    Point MoveTo(int x, int y) override
    {
        if (inPath_)
            PathMoveTo(Point{x, y});
        dashPos_ = 0;
        return std::exchange(cur_, Point{x, y});
    }
    Point GetCurrentPosition() const override { return cur_; }

    void LineTo(int x, int y) override
    {
        const KeptCorners corners(*this);
        Point to{x, y};
        if (inPath_) {
            PathLineTo(to);
        } else if (PenIsThin() && !PenIsNull() && WritesLinePixels()) {
            // Written into the pixels: the painter's state is not needed.
            if (rop2_ != R2_NOP && cur_ != to)
                ThinSegment(cur_, to);
        } else if (const Point seg[2] = {cur_, to}; WritesStrokeSpans() && StrokeSpans(seg, 2, true)) {
            // Written into the pixels as the spans the painter would fill.
        } else if (BeginDraw() && !PenIsNull()) {
            if (PenIsThin())
                ThinSegment(cur_, to);
            else
                WideLines(&cur_, &to, 1, false);
        }
        cur_ = to;
    }

    void Polyline(const Point* points, int count) override
    {
        const KeptCorners corners(*this);
        if (count < 2)
            return;
        if (inPath_) {
            PathMoveTo(points[0]);
            for (int i = 1; i < count; ++i)
                PathLineTo(points[i]);
            return;
        }
        if (PenIsNull() || (WritesStrokeSpans() && StrokeSpans(points, count)))
            return;
        const bool direct = PenIsThin() && WritesLinePixels();
        if (direct ? rop2_ == R2_NOP : !BeginDraw())
            return;
        if (PenIsThin()) {
            dashPos_ = 0;
            for (int i = 1; i < count; ++i)
                ThinSegment(points[i - 1], points[i]);
        } else {
            WideLines(points, nullptr, count, false);
        }
    }

    void PolylineTo(const Point* points, int count) override
    {
        for (int i = 0; i < count; ++i)
            LineTo(points[i].x, points[i].y);
    }

    void PolyBezierTo(const Point* points, int count) override
    {
        const KeptCorners corners(*this);
        if (count < 3)
            return;
        QPainterPath piece;
        QPainterPath& path = inPath_ ? Path() : piece;
        if (inPath_)
            StartFigureIfNeeded();
        else
            piece.moveTo(cur_.x, cur_.y);
        int n = count - count % 3;
        for (int i = 0; i + 2 < n; i += 3)
            path.cubicTo(points[i].x, points[i].y, points[i + 1].x, points[i + 1].y, points[i + 2].x,
                         points[i + 2].y);
        cur_ = points[n - 1];
        if (!inPath_ && BeginDraw() && !PenIsNull()) {
            SetHalfPixel(StrokeNeedsHalfPixel());
            share_->painter.strokePath(piece, StrokePen());
        }
    }

    void GridLines(const Rect& box, const GridLine* lines, int count) override
    {
        if (count <= 0 || rop2_ != R2_COPYPEN || !WritesLinePixels()) {
            Dc::GridLines(box, lines, count);
            return;
        }
        // Each row and column of the device takes the last line drawn along
        // it; a pixel that a row's and a column's line both cross, the later
        // of the two. The columns are one strip of pixels, laid on every
        // row of the box in turn.
        const int width = share_->width, height = share_->height;
        const int left = std::max(box.left + org_.x, 0), right = std::min(box.right + org_.x, width);
        const int top = std::max(box.top + org_.y, 0), bottom = std::min(box.bottom + org_.y, height);
        if (box.IsEmpty())
            return;
        static thread_local std::vector<int> rowLine, columnLine;
        struct StripPixel {
            int x;
            int line;
            std::uint32_t ink;
        };
        static thread_local std::vector<StripPixel> strip;
        rowLine.assign(static_cast<std::size_t>(height), -1);
        columnLine.assign(static_cast<std::size_t>(width), -1);
        for (int i = 0; i < count; ++i) {
            const int at = lines[i].at + (lines[i].column ? org_.x : org_.y);
            std::vector<int>& last = lines[i].column ? columnLine : rowLine;
            if (at >= 0 && at < static_cast<int>(last.size()))
                last[static_cast<std::size_t>(at)] = i;
        }
        strip.clear();
        for (int x = 0; x < width; ++x) {
            const int line = columnLine[static_cast<std::size_t>(x)];
            if (line >= 0)
                strip.push_back({x, line, DevicePixelOf(lines[line].colour)});
        }
        for (int y = 0; y < height; ++y) {
            const int row = rowLine[static_cast<std::size_t>(y)];
            if (row >= 0)
                FillDeviceSpan(y, left, right - 1, DevicePixelOf(lines[row].colour));
            if (y < top || y >= bottom)
                continue;
            std::uint32_t* pixels = share_->pixels + static_cast<std::size_t>(y) * share_->stride;
            if (row < 0 && !clip_) {
                // A row of no line, unclipped: the strip as it is.
                for (const StripPixel& p : strip)
                    pixels[p.x] = p.ink;
                continue;
            }
            for (const StripPixel& p : strip) {
                const bool over = row < 0 || p.line > row || p.x < left || p.x >= right;
                if (over && (!clip_ || clip_->Contains(p.x, y)))
                    pixels[p.x] = p.ink;
            }
        }
    }

    void Arc(int left, int top, int right, int bottom, int x1, int y1, int x2, int y2) override
    {
        const KeptCorners corners(*this);
        QRectF box;
        double start, span;
        Point chord[2];
        switch (ArcGeometry(left, top, right, bottom, x1, y1, x2, y2, box, start, span, chord)) {
        case ArcShape::arc: break;
        case ArcShape::chord: Polyline(chord, 2); return;
        case ArcShape::none: return;
        }
        if (inPath_) {
            Path().arcMoveTo(box, start);
            Path().arcTo(box, start, span);
            return;
        }
        const int start16 = static_cast<int>(std::lround(start * 16)), span16 = static_cast<int>(std::lround(span * 16));
        if (pen_.style == PS_SOLID && PenIsThin() && rop2_ == R2_COPYPEN && WritesLinePixels()) {
            // The box with its corners in order, as ArcGeometry takes it.
            Normalize(left, top, right, bottom);
            if (DirectArc(left, top, right, bottom, start16, span16))
                return;
        }
        if (!BeginDraw() || PenIsNull())
            return;
        QPainter& p = share_->painter;
        SetHalfPixel(StrokeNeedsHalfPixel());
        p.setPen(StrokePen());
        p.setBrush(Qt::NoBrush);
        p.drawArc(box, start16, span16);
    }

    // ---- filled shapes
    void Rectangle(int left, int top, int right, int bottom) override
    {
        const KeptCorners corners(*this);
        Normalize(left, top, right, bottom);
        if (inPath_) {
            QPainterPath& path = Path();
            path.moveTo(left, top);
            path.lineTo(right - 1, top);
            path.lineTo(right - 1, bottom - 1);
            path.lineTo(left, bottom - 1);
            path.closeSubpath();
            return;
        }
        int w = right - left, h = bottom - top;
        if (w <= 0 || h <= 0 || !BeginDraw())
            return;
        QPainter& p = share_->painter;
        if (PenIsNull()) {
            FillShape([&] { p.drawRect(QRect(left, top, w - 1, h - 1)); });
            return;
        }
        if (!PenIsThin()) {
            FillShape([&] { p.drawRect(QRect(left, top, w, h)); });
            SetHalfPixel(StrokeNeedsHalfPixel());
            p.setPen(StrokePen());
            p.setBrush(Qt::NoBrush);
            p.drawRect(QRectF(left, top, w - 1, h - 1));
            return;
        }
        if (w > 2 && h > 2)
            FillShape([&] { p.drawRect(QRect(left + 1, top + 1, w - 2, h - 2)); });
        if (PenIsDashed()) {
            Point c[5] = {{left, top}, {right - 1, top}, {right - 1, bottom - 1}, {left, bottom - 1}, {left, top}};
            dashPos_ = 0;
            for (int i = 1; i < 5; ++i)
                ThinSegment(c[i - 1], c[i]);
            return;
        }
        // The frame as four spans that never overlap, so an inverting pen
        // turns every frame pixel exactly once.
        SetHalfPixel(false);
        QColor color = ToQColor(pen_.color);
        p.fillRect(QRect(left, top, w, 1), color);
        if (h > 1)
            p.fillRect(QRect(left, bottom - 1, w, 1), color);
        if (h > 2) {
            p.fillRect(QRect(left, top + 1, 1, h - 2), color);
            if (w > 1)
                p.fillRect(QRect(right - 1, top + 1, 1, h - 2), color);
        }
    }

    void Ellipse(int left, int top, int right, int bottom) override
    {
        const KeptCorners corners(*this);
        Normalize(left, top, right, bottom);
        int w = right - left, h = bottom - top;
        if (inPath_) {
            Path().addEllipse(QRectF(left, top, w - 1, h - 1));
            return;
        }
        if (w <= 0 || h <= 0 || !BeginDraw())
            return;
        QPainter& p = share_->painter;
        if (PenIsNull()) {
            FillShape([&] { p.drawEllipse(QRectF(left, top, w - 1, h - 1)); });
            return;
        }
        if (!PenIsThin()) {
            FillShape([&] { p.drawEllipse(QRectF(left, top, w - 1, h - 1)); });
            SetHalfPixel(StrokeNeedsHalfPixel());
            p.setPen(StrokePen());
            p.setBrush(Qt::NoBrush);
            p.drawEllipse(QRectF(left, top, w - 1, h - 1));
            return;
        }
        p.setPen(StrokePen());
        SetFillBrush();
        p.drawEllipse(QRectF(left, top, w - 1, h - 1));
    }

    void Polygon(const Point* points, int count) override { PolyPolygon(points, &count, 1); }

    void PolyPolygon(const Point* points, const int* counts, int polygonCount) override
    {
        const KeptCorners corners(*this);
        QPainterPath path;
        path.setFillRule(fillMode_ == WINDING ? Qt::WindingFill : Qt::OddEvenFill);
        int offset = 0;
        for (int i = 0; i < polygonCount; ++i) {
            int n = counts[i];
            if (n >= 2) {
                path.moveTo(points[offset].x, points[offset].y);
                for (int k = 1; k < n; ++k)
                    path.lineTo(points[offset + k].x, points[offset + k].y);
                path.closeSubpath();
            }
            offset += std::max(n, 0);
        }
        if (inPath_) {
            Path().addPath(path);
            return;
        }
        if (!BeginDraw())
            return;
        QPainter& p = share_->painter;
        if (brush_.style != BS_NULL)
            FillShape([&] { p.drawPath(path); });
        if (PenIsNull())
            return;
        if (PenIsThin()) {
            offset = 0;
            for (int i = 0; i < polygonCount; ++i) {
                int n = counts[i];
                dashPos_ = 0;
                for (int k = 0; k < n && n >= 2; ++k)
                    ThinSegment(points[offset + k], points[offset + (k + 1) % n]);
                offset += std::max(n, 0);
            }
        } else {
            SetHalfPixel(StrokeNeedsHalfPixel());
            p.strokePath(path, StrokePen());
        }
    }

    void FillRect(const Rect& rect, const Brush& brush) override
    {
        const KeptCorners corners(*this);
        if (rect.IsEmpty())
            return;
        if (brush.style == BS_SOLID && WritesLinePixels()) {
            FillDeviceRect(Rect{rect.left + org_.x, rect.top + org_.y, rect.right + org_.x, rect.bottom + org_.y},
                           DevicePixelOf(brush.color));
            return;
        }
        if (!BeginDraw(false))
            return;
        QPainter& p = share_->painter;
        p.setCompositionMode(QPainter::CompositionMode_SourceOver);
        p.setPen(Qt::NoPen);
        SetFillBrush(brush);
        p.drawRect(QRect(rect.left, rect.top, rect.Width(), rect.Height()));
    }

    void FillRgn(const Region& region, const Brush& brush) override
    {
        const KeptCorners corners(*this);
        if (region.IsEmpty())
            return;
        if (brush.style == BS_SOLID && WritesLinePixels()) {
            // The painter covers each of the region's rectangles exactly.
            const std::uint32_t ink = DevicePixelOf(brush.color);
            for (const Rect& r : region.Rects())
                FillDeviceRect(r, ink);
            return;
        }
        if (!BeginDraw(false))
            return;
        QPainter& p = share_->painter;
        p.setCompositionMode(QPainter::CompositionMode_SourceOver);
        p.setPen(Qt::NoPen);
        SetFillBrush(brush);
        for (const Rect& r : region.Rects())
            p.drawRect(QRect(r.left - org_.x, r.top - org_.y, r.Width(), r.Height()));
    }

    // ---- pixels
    ColorRef SetPixel(int x, int y, ColorRef c) override
    {
        const KeptCorners corners(*this);
        if (!BeginDraw(false))
            return kInvalidColor;
        share_->painter.setCompositionMode(QPainter::CompositionMode_SourceOver);
        share_->painter.fillRect(QRect(x, y, 1, 1), ToQColor(c));
        return ResolveColor(c);
    }

    ColorRef GetPixel(int x, int y) const override
    {
        int dx = x + org_.x, dy = y + org_.y;
        if (!share_->pixels || dx < 0 || dy < 0 || dx >= share_->width || dy >= share_->height)
            return kInvalidColor;
        if (clip_ && !clip_->Contains(dx, dy))
            return kInvalidColor;
        std::uint32_t px = share_->pixels[static_cast<std::size_t>(dy) * share_->stride + dx];
        return Rgb((px >> 16) & 0xFF, (px >> 8) & 0xFF, px & 0xFF);
    }

    // ---- text
    void TextOut(int x, int y, const std::string& text) override
    {
        if (text.empty() || !qGuiApp)
            return;
        if (clip_ && clip_->Rects().size() > 1) {
            // Under a clip of several rectangles the toolkit leaves out and
            // blends otherwise pixels of glyphs the rectangles hold: the text
            // is drawn within each rectangle in turn, so that within the clip
            // it is the pixels the same text shows without one.
            const Region whole = *clip_;
            for (const Rect& r : whole.Rects()) {
                clip_ = Region::FromRect(r);
                Touch();
                TextOut(x, y, text);
            }
            clip_ = whole;
            Touch();
            return;
        }
        const KeptCorners corners(*this);
        if (!BeginDraw(false))
            return;
        const QFont& qf = CurrentQFont();
        KeptText& kept = KeptTextOf(qf, text);
        const int w = kept.advance;
        const int ascent = fontAscent_, descent = fontDescent_;
        int dx = 0, dy = ascent;
        switch (textAlign_ & kTextAlignHorizontalMask) {
        case TA_CENTER: dx = -w / 2; break;
        case TA_RIGHT: dx = -w; break;
        default: break;
        }
        switch (textAlign_ & kTextAlignVerticalMask) {
        case TA_BASELINE: dy = 0; break;
        case TA_BOTTOM: dy = -descent; break;
        default: break;
        }
        QPainter& p = share_->painter;
        const QTransform& base = p.transform();
        // Unrotated text under a translation moves by whole pixels: it is
        // drawn at the point instead of under a transform of its own. Not
        // so glyphs drawn as outlines (an em of 64 pixels and more): the
        // toolkit makes their outline at the coordinates it is given, and
        // their slanted edges take a little other cover at other
        // coordinates, so that the same text on the same pixels differed
        // under another origin. They are drawn at the text's own
        // coordinates under a transform to its point, whatever the origin.
        const bool moved = !g_keptGlyphRuns || font_.escapement != 0 || base.type() > QTransform::TxTranslate ||
                           qf.pixelSize() >= kMaxKeptGlyphPixels;
        QTransform saved;
        if (moved) {
            saved = base;
            QTransform t = base;
            t.translate(x, y);
            if (font_.escapement != 0)
                t.rotate(-(font_.escapement / 10.0));
            p.setTransform(t);
        } else {
            dx += x;
            dy += y;
        }
        p.setCompositionMode(QPainter::CompositionMode_SourceOver);
        if (bkMode_ == OPAQUE)
            p.fillRect(QRect(dx, dy - ascent, w, ascent + descent), ToQColor(bkColor_));
        // Smoothing takes only text: it is left as the last text wanted it.
        const bool smooth = Smoothed(font_) && !IsPrinting();
        // Glyph runs draw underlines and strike-outs a little differently
        // from drawText: decorated text is shaped every time.
        // The toolkit draws glyphs of an em of 64 pixels and more as
        // outlines, which fall on other pixels from kept runs than from the
        // text shaped again: such texts keep their outline instead (below).
        const bool plain = !qf.underline() && !qf.strikeOut() && qf.pixelSize() < kMaxKeptGlyphPixels;
        if (g_keptGlyphRuns && plain && !kept.runsMade)
            MakeGlyphRuns(kept, qf, FromCp932(text));
        if (g_keptGlyphRuns && plain && kept.hasRuns && !moved && WritesLinePixels()) {
            // The cover is kept from a text's second drawing on, so that
            // texts seen once cost no more than before.
            if (!kept.spansMade && ++kept.directDraws >= 2)
                MakeGlyphSpans(kept, qf, smooth);
            if (kept.hasSpans) {
                DirectTextSpans(kept, dx + org_.x, dy + org_.y);
                return;
            }
        }
        if (qf.pixelSize() >= kMaxKeptGlyphPixels && !IsPrinting()) {
            // Drawn as outlines (under a transform of their own, above): the
            // outline kept, filled as the toolkit fills glyph outlines. On
            // paper the text stays text.
            const QPainterPath& outline = KeptOutline(kept, qf, text);
            QTransform t = p.transform();
            t.translate(dx, dy);
            p.setTransform(t);
            const bool smoothed = p.testRenderHint(QPainter::Antialiasing);
            p.setRenderHint(QPainter::Antialiasing, smooth);
            p.fillPath(outline, TextPen().color());
            p.setRenderHint(QPainter::Antialiasing, smoothed);
            p.setTransform(saved);
            return;
        }
        SetBackground(Qt::TransparentMode);
        // Setting a font makes the painter look up its font engine again.
        if (share_->font != &qf) {
            p.setFont(qf);
            share_->font = &qf;
        }
        p.setPen(TextPen());
        p.setBrush(Qt::NoBrush);
        if (share_->smoothText != smooth) {
            p.setRenderHint(QPainter::TextAntialiasing, smooth);
            share_->smoothText = smooth;
        }
        if (g_keptGlyphRuns && plain && kept.hasRuns) {
            for (const QGlyphRun& run : kept.runs)
                p.drawGlyphRun(QPointF(dx, dy), run);
        } else {
            p.drawText(QPoint(dx, dy), FromCp932(text));
        }
        if (moved)
            p.setTransform(saved);
    }

    Size GetTextExtent(const std::string& text) override
    {
        if (!qGuiApp)
            return Size{};
        const QFont& qf = CurrentQFont();
        return Size{KeptTextOf(qf, text).advance, fontAscent_ + fontDescent_};
    }

    TextMetrics GetTextMetrics() override
    {
        TextMetrics m;
        if (!qGuiApp)
            return m;
        QFontMetrics fm(CurrentQFont());
        m.ascent = fm.ascent();
        m.descent = fm.descent();
        m.height = m.ascent + m.descent;
        m.aveCharWidth = fm.averageCharWidth();
        return m;
    }

    // ---- clipping
    void SelectClipRgn(const Region* region) override
    {
        Touch();
        if (region)
            clip_ = *region;
        else
            clip_.reset();
    }

    void ExtSelectClipRgn(const Region& region, int mode) override
    {
        Touch();
        if (mode == RGN_COPY) {
            clip_ = region;
            return;
        }
        Region base = clip_ ? *clip_ : Region::FromRect(Rect{0, 0, share_->width, share_->height});
        clip_ = Region::Combine(base, region, mode);
    }

    Rect GetClipBox() const override
    {
        Rect box{0, 0, share_->width, share_->height};
        if (clip_) {
            Rect b = clip_->Bounds();
            box = Rect{std::max(box.left, b.left), std::max(box.top, b.top), std::min(box.right, b.right),
                       std::min(box.bottom, b.bottom)};
            if (box.IsEmpty())
                box = Rect{};
        }
        return Rect{box.left - org_.x, box.top - org_.y, box.right - org_.x, box.bottom - org_.y};
    }

    // ---- paths
    void BeginPath() override
    {
        path_ = QPainterPath();
        run_.clear();
        runOnly_ = true;
        inPath_ = true;
        pathReady_ = false;
    }
    void EndPath() override
    {
        if (inPath_) {
            inPath_ = false;
            pathReady_ = true;
        }
    }
    void AbortPath() override
    {
        path_ = QPainterPath();
        run_.clear();
        runOnly_ = true;
        inPath_ = pathReady_ = false;
    }
    void CloseFigure() override
    {
        if (inPath_)
            Path().closeSubpath();
    }
    void StrokePath() override { FinishPath(false, true); }
    void FillPath() override { FinishPath(true, false); }
    void StrokeAndFillPath() override { FinishPath(true, true); }

    // ---- images
    void DrawImage(const Image& image, double x, double y, double width, double height,
                   const ColorMatrix* matrix) override
    {
        const KeptCorners corners(*this);
        if (image.IsNull() || !BeginDraw(false))
            return;
        Image transformed;
        const Image* src = &image;
        if (matrix) {
            transformed = image.Transformed(*matrix);
            src = &transformed;
        }
        QImage q(reinterpret_cast<const uchar*>(src->Data()), src->Width(), src->Height(), src->Width() * 4,
                 QImage::Format_ARGB32);
        QPainter& p = share_->painter;
        p.setCompositionMode(QPainter::CompositionMode_SourceOver);
        p.setRenderHint(QPainter::SmoothPixmapTransform, true);
        p.drawImage(QRectF(x, y, width, height).normalized(), q, QRectF(0, 0, src->Width(), src->Height()));
        p.setRenderHint(QPainter::SmoothPixmapTransform, false);
    }

    // ---- block transfers
    bool BitBlt(int x, int y, int width, int height, const Dc& source, int sx, int sy,
                std::uint32_t rop) override
    {
        return StretchBlt(x, y, width, height, source, sx, sy, width, height, rop);
    }

    bool StretchBlt(int x, int y, int width, int height, const Dc& source, int sx, int sy, int sw, int sh,
                    std::uint32_t rop) override
    {
        const KeptCorners corners(*this);
        if (!BeginDraw(false) || width <= 0 || height <= 0)
            return false;
        QPainter& p = share_->painter;
        QRect dst(x, y, width, height);
        switch (rop) {
        case DSTINVERT:
            p.setCompositionMode(QPainter::RasterOp_NotDestination);
            p.fillRect(dst, Qt::black);
            p.setCompositionMode(QPainter::CompositionMode_SourceOver);
            return true;
        case BLACKNESS:
        case WHITENESS:
            p.setCompositionMode(QPainter::CompositionMode_SourceOver);
            p.fillRect(dst, rop == BLACKNESS ? Qt::black : Qt::white);
            return true;
        default: break;
        }
        QPainter::CompositionMode mode;
        switch (rop) {
        case SRCCOPY: mode = QPainter::CompositionMode_SourceOver; break;
        case SRCPAINT: mode = QPainter::RasterOp_SourceOrDestination; break;
        case SRCAND: mode = QPainter::RasterOp_SourceAndDestination; break;
        case SRCINVERT: mode = QPainter::RasterOp_SourceXorDestination; break;
        case NOTSRCCOPY: mode = QPainter::RasterOp_NotSource; break;
        default: return false;
        }
        const Bitmap* sb = source.TargetBitmap();
        if (!sb || sb->Width() == 0 || sw <= 0 || sh <= 0)
            return false;
        QImage src(reinterpret_cast<const uchar*>(sb->Bits()), sb->Width(), sb->Height(), sb->BytesPerLine(),
                   QImage::Format_RGB32);
        Point so = source.GetViewportOrg();
        QRect from(sx + so.x, sy + so.y, sw, sh);
        if (sb == bitmap_)
            src = src.copy(from), from.moveTo(0, 0);
        p.setCompositionMode(mode);
        p.drawImage(dst, src, from);
        p.setCompositionMode(QPainter::CompositionMode_SourceOver);
        return true;
    }

    const Bitmap* TargetBitmap() const override { return bitmap_; }

private:
    // The transform or the clip changes: the painter is brought to them
    // again, and the corners outside the clip are worked out again.
    void Touch()
    {
        if (share_->owner == this)
            share_->owner = nullptr;
        cornersKnown_ = false;
    }

    // The toolkit's rasteriser cuts a slanted edge or a wide line to the
    // bounds of the painter's clip before it steps along it, so that under
    // two clips the same shape can take other pixels (a box painted again
    // would differ from the whole picture painted). The painter is given the
    // clip with the device's first and last pixels added, which makes those
    // bounds the device's, as with no clip; those two pixels, where the clip
    // leaves them out, are put back after each drawing (KeptCorners). The
    // device corners the clip leaves out, on an image whose pixels are
    // known; their number. Every drawing call asks: they are kept until
    // the clip changes (Touch).
    int CornersOutsideClip(Point corners[2]) const
    {
        if (!clip_)
            return 0;
        if (!cornersKnown_) {
            cornerCount_ = 0;
            if (share_->pixels && share_->width > 0 && share_->height > 0)
                for (const Point c : {Point{0, 0}, Point{share_->width - 1, share_->height - 1}})
                    if (!clip_->Contains(c.x, c.y) && (cornerCount_ == 0 || !(cornersOutside_[0] == c)))
                        cornersOutside_[cornerCount_++] = c;
            cornersKnown_ = true;
        }
        for (int i = 0; i < cornerCount_; ++i)
            corners[i] = cornersOutside_[i];
        return cornerCount_;
    }

    // The clip as it bears on what is written into device pixels x0..x1,
    // y0..y1 (inclusive): null where there is none or one of its rectangles
    // holds all of them, so that it cuts none of them.
    const Region* ClipOver(long long x0, long long y0, long long x1, long long y1) const
    {
        if (!clip_)
            return nullptr;
        for (const Rect& r : clip_->Rects())
            if (x0 >= r.left && x1 < r.right && y0 >= r.top && y1 < r.bottom)
                return nullptr;
        return &*clip_;
    }

    // Around whatever a call may have the painter draw: the corners the
    // painter's clip adds put back as they were before it.
    class KeptCorners {
    public:
        explicit KeptCorners(const PainterDc& dc) : share_(*dc.share_), count_(dc.CornersOutsideClip(corners_))
        {
            for (int i = 0; i < count_; ++i)
                saved_[i] = Pixel(corners_[i]);
        }
        ~KeptCorners()
        {
            for (int i = 0; i < count_; ++i)
                Pixel(corners_[i]) = saved_[i];
        }
        KeptCorners(const KeptCorners&) = delete;
        KeptCorners& operator=(const KeptCorners&) = delete;

    private:
        std::uint32_t& Pixel(Point p) const
        {
            return share_.pixels[static_cast<std::size_t>(p.y) * static_cast<std::size_t>(share_.stride) +
                                 static_cast<std::size_t>(p.x)];
        }
        DeviceShare& share_;
        Point corners_[2];
        int count_;
        std::uint32_t saved_[2] = {};
    };

    // Brings the shared painter to this context's transform and clip and
    // sets the raster operation of lines and shapes. False when nothing can
    // be drawn (no device, or R2_NOP for a call that honours it).
    bool BeginDraw(bool honourRop = true)
    {
        QPainter& p = share_->painter;
        if (!p.isActive())
            return false;
        if (share_->owner != this) {
            p.setTransform(QTransform::fromTranslate(org_.x, org_.y));
            p.setBrushOrigin(-org_.x, -org_.y);
            share_->half = 0;
            if (clip_) {
                QRegion region = ToQRegion(*clip_);
                Point corners[2];
                const int count = CornersOutsideClip(corners);
                for (int i = 0; i < count; ++i)
                    region += QRect(corners[i].x, corners[i].y, 1, 1);
                p.setClipRegion(region.translated(-org_.x, -org_.y));
            } else
                p.setClipping(false);
            share_->owner = this;
        }
        SetHalfPixel(false);
        // Hatch gaps and dash gaps take the background in OPAQUE mode. The
        // toolkit's opaque mode draws some solid figures (an ellipse's
        // outline) on other pixels than its transparent mode: a figure
        // without gaps is drawn in the transparent mode, so that its pixels
        // do not depend on the background mode it meets.
        const bool gaps = PenIsDashed() || brush_.style == BS_HATCHED;
        SetBackground(bkMode_ == OPAQUE && gaps ? Qt::OpaqueMode : Qt::TransparentMode);
        if (!honourRop)
            return true;
        if (rop2_ == R2_NOP)
            return false;
        p.setCompositionMode(CompositionFor(rop2_));
        return true;
    }

    // The toolkit's aliased rasteriser samples areas at pixel centres
    // (x + 0.5, y + 0.5) and puts one-pixel lines on integer coordinates.
    // Filled shapes with integer edges then cover left..right-1 as they
    // should, but the edges of a stroke of odd width would fall exactly on
    // pixel centres: those strokes are drawn moved by just under half a
    // pixel, which centres the band on the pixels of its points and still
    // leaves the pixel where a flat or square end lies on a pixel edge to
    // the next segment, as the end pixel of a thin line is.
    bool StrokeNeedsHalfPixel() const { return !PenIsThin() && std::max(pen_.width, 1) % 2 == 1; }
    void SetHalfPixel(bool on)
    {
        double h = on ? kHalfPixel : 0.0;
        if (share_->half == h)
            return;
        QPainter& p = share_->painter;
        p.setTransform(QTransform::fromTranslate(org_.x + h, org_.y + h));
        p.setBrushOrigin(QPointF(-org_.x - h, -org_.y - h));
        share_->half = h;
    }

    // The toolkit font of the selected font description.
    const QFont& CurrentQFont()
    {
        if (!mappedFont_ || !(mappedFor_ == font_)) {
            mappedFont_ = &MappedFont(font_);
            mappedFor_ = font_;
            QFontMetrics fm(*mappedFont_);
            fontAscent_ = fm.ascent();
            fontDescent_ = fm.descent();
        }
        return *mappedFont_;
    }

    bool PenIsNull() const { return pen_.style == PS_NULL; }
    bool PenIsThin() const { return !pen_.geometric && pen_.width <= 1; }
    bool PenIsDashed() const { return pen_.style >= PS_DASH && pen_.style <= PS_DASHDOTDOT; }

    // The background mode and colour on the shared painter, set only when
    // they change.
    void SetBackground(Qt::BGMode mode)
    {
        QPainter& p = share_->painter;
        if (share_->backgroundKnown && share_->backgroundMode == mode && share_->backgroundColor == bkColor_)
            return;
        p.setBackgroundMode(mode);
        p.setBackground(QBrush(ToQColor(bkColor_)));
        share_->backgroundKnown = true;
        share_->backgroundMode = mode;
        share_->backgroundColor = bkColor_;
    }

    // The toolkit objects are kept per style, a few of each, so that
    // painters changing between them for every primitive make none again:
    // making one costs an allocation, and the painter takes the one it has
    // without looking at it again.
    template <class Ours, class Theirs>
    struct KeptObjects {
        static constexpr std::size_t kKept = 8;
        std::array<Ours, kKept> ours{};
        std::array<Theirs, kKept> theirs{};
        std::size_t count = 0, next = 0;

        template <class Make>
        const Theirs& Get(const Ours& style, Make make)
        {
            for (std::size_t i = 0; i < count; ++i) {
                if (ours[i] == style)
                    return theirs[i];
            }
            const std::size_t at = count < kKept ? count++ : next;
            next = (at + 1) % kKept;
            theirs[at] = make();
            ours[at] = style;
            return theirs[at];
        }
    };

    const QPen& StrokePen()
    {
        return strokePens_.Get(pen_, [this] { return MakeStrokePen(); });
    }
    const QPen& TextPen()
    {
        return textPens_.Get(textColor_, [this] { return QPen(ToQColor(textColor_), 0); });
    }

    // The toolkit pen for strokes the toolkit draws itself: wide lines,
    // curves and paths.
    QPen MakeStrokePen() const
    {
        QColor color = ToQColor(pen_.color);
        if (PenIsThin()) {
            QPen q(color, 0);
            q.setCapStyle(Qt::FlatCap);
            if (PenIsDashed()) {
                const DashPattern& d = kCosmeticDash[pen_.style];
                QList<qreal> dashes;
                for (int i = 0; i < d.count; ++i)
                    dashes << d.runs[i] * patternScale_;
                q.setDashPattern(dashes);
            }
            return q;
        }
        int width = std::max(pen_.width, 1);
        QPen q(color, width);
        if (!pen_.geometric) {
            // A wide plain pen: solid, round ends and joins.
            q.setCapStyle(Qt::RoundCap);
            q.setJoinStyle(Qt::RoundJoin);
            return q;
        }
        switch (pen_.endCap) {
        case PS_ENDCAP_SQUARE: q.setCapStyle(Qt::SquareCap); break;
        case PS_ENDCAP_FLAT: q.setCapStyle(Qt::FlatCap); break;
        default: q.setCapStyle(Qt::RoundCap); break;
        }
        switch (pen_.join) {
        case PS_JOIN_BEVEL: q.setJoinStyle(Qt::BevelJoin); break;
        case PS_JOIN_MITER: q.setJoinStyle(Qt::SvgMiterJoin); break;
        default: q.setJoinStyle(Qt::RoundJoin); break;
        }
        q.setMiterLimit(kMiterLimit);
        QList<qreal> dashes;
        if (pen_.style == PS_USERSTYLE) {
            for (int run : pen_.userDashes)
                dashes << std::max(run, 0) / static_cast<qreal>(width);
        } else if (PenIsDashed()) {
            const DashPattern& d = kGeometricDash[pen_.style];
            for (int i = 0; i < d.count; ++i)
                dashes << d.runs[i];
        }
        if (dashes.size() >= 2) {
            if (dashes.size() % 2)
                dashes << 0;
            q.setDashPattern(dashes);
        }
        return q;
    }

    void SetFillBrush() { SetFillBrush(brush_); }
    void SetFillBrush(const Brush& brush)
    {
        share_->painter.setBrush(fillBrushes_.Get(brush, [&] {
            // Hatches are 8 x 8 pixels at 96 dpi; on paper they keep that size.
            if (brush.style == BS_HATCHED && patternScale_ > 1)
                return QBrush(ToQColor(brush.color), QBitmap::fromImage(ScaledHatch(brush.hatch, patternScale_)));
            return ToQBrush(brush);
        }));
    }

    template <class Draw>
    void FillShape(Draw draw)
    {
        if (brush_.style == BS_NULL)
            return;
        SetHalfPixel(false);
        share_->painter.setPen(Qt::NoPen);
        SetFillBrush();
        draw();
    }

    // One segment of a one-pixel pen, every pixel but the last. Solid and
    // dashed pens are stepped alike, so that a line drawn dashed and then in
    // the background colour solid (erasing) covers the same pixels.
    void ThinSegment(Point a, Point b)
    {
        if (a == b)
            return;
        if (WritesLinePixels()) {
            DirectSegment(a, b, PenIsDashed());
            return;
        }
        SetHalfPixel(false);
        SteppedSegment(a, b, PenIsDashed());
    }

    std::uint32_t* DevicePixel(int x, int y) const
    {
        int dx = x + org_.x, dy = y + org_.y;
        if (!share_->pixels || dx < 0 || dy < 0 || dx >= share_->width || dy >= share_->height)
            return nullptr;
        return share_->pixels + static_cast<std::size_t>(dy) * share_->stride + dx;
    }

    // Whether a logical point lies on the device.
    bool OnDevice(Point p) const
    {
        const long long x = static_cast<long long>(p.x) + org_.x, y = static_cast<long long>(p.y) + org_.y;
        return x >= 0 && y >= 0 && x < share_->width && y < share_->height;
    }

    // Whether one-pixel lines are written into the device's pixels here
    // instead of through the painter: an RGB32 image, and no clip or one of
    // a few rectangles. The toolkit's raster engine draws each call at once,
    // so these writes keep their order with everything the painter draws.
    bool WritesLinePixels() const
    {
        // `direct` is only set on a painter that began, and the painter
        // ends only with the share.
        return share_->direct && g_directLinePixels && (!clip_ || clip_->Rects().size() <= kDirectClipRects);
    }

    // The on/off pixels of one period of the pen's pattern (one on pixel for
    // a solid pen), made once per style.
    const std::vector<char>& PixelPattern(bool dashed)
    {
        const int key = dashed ? pen_.style : PS_SOLID;
        if (patternKey_ != key) {
            pattern_.clear();
            if (dashed) {
                const DashPattern& d = kCosmeticDash[pen_.style];
                for (int r = 0; r < d.count; ++r)
                    pattern_.insert(pattern_.end(), static_cast<std::size_t>(d.runs[r]) * patternScale_,
                                    (r % 2) == 0);
            }
            if (pattern_.empty())
                pattern_.push_back(1);
            patternKey_ = key;
        }
        return pattern_;
    }

    // The steps of a one-pixel segment from a to b: step i (iStart <= i <
    // iEnd) lies at major0 + sMajor * i on the major axis and at minor0 +
    // sMinor * floor((2 i g + n) / 2n) on the other. Only the steps whose
    // major coordinate lies on the device (give or take one) are kept.
    struct Steps {
        bool xMajor;
        long long n, g;
        int sMajor, sMinor;
        long long major0, minor0;
        long long iStart, iEnd;
    };
    Steps StepsOf(Point a, Point b) const
    {
        Steps s;
        long long dx = static_cast<long long>(b.x) - a.x, dy = static_cast<long long>(b.y) - a.y;
        s.xMajor = std::llabs(dx) >= std::llabs(dy);
        s.n = s.xMajor ? std::llabs(dx) : std::llabs(dy);
        s.g = s.xMajor ? std::llabs(dy) : std::llabs(dx);
        s.sMajor = (s.xMajor ? dx : dy) < 0 ? -1 : 1;
        s.sMinor = (s.xMajor ? dy : dx) < 0 ? -1 : 1;
        s.major0 = s.xMajor ? a.x : a.y;
        s.minor0 = s.xMajor ? a.y : a.x;
        long long lo = -static_cast<long long>(s.xMajor ? org_.x : org_.y) - 1;
        long long hi = static_cast<long long>(s.xMajor ? share_->width - org_.x : share_->height - org_.y) + 1;
        if (s.sMajor > 0) {
            s.iStart = std::max(0LL, lo - s.major0);
            s.iEnd = std::min(s.n, hi - s.major0 + 1);
        } else {
            s.iStart = std::max(0LL, s.major0 - hi);
            s.iEnd = std::min(s.n, s.major0 - lo + 1);
        }
        return s;
    }

    // floor((2 i g + n) / 2n) of step i, without overflow for any int ends.
    static long long MinorStep(const Steps& s, long long i)
    {
        return static_cast<long long>((2 * static_cast<__int128>(i) * s.g + s.n) / (2 * static_cast<__int128>(s.n)));
    }

    // A one-pixel segment stepped pixel by pixel along its major axis and
    // drawn as points by the painter; for a dashed pen the pattern position
    // carries over to the next segment.
    void SteppedSegment(Point a, Point b, bool dashed)
    {
        const std::vector<char>& on = PixelPattern(dashed);
        const int period = static_cast<int>(on.size());
        const Steps s = StepsOf(a, b);
        QPolygon inked, gaps;
        bool opaque = bkMode_ == OPAQUE;
        if (s.iStart < s.iEnd) {
            int pos = dashed ? static_cast<int>((dashPos_ + s.iStart) % period) : 0;
            for (long long i = s.iStart; i < s.iEnd; ++i) {
                long long major = s.major0 + s.sMajor * i;
                long long minor = s.minor0 + s.sMinor * MinorStep(s, i);
                QPoint pt = s.xMajor ? QPoint(static_cast<int>(major), static_cast<int>(minor))
                                     : QPoint(static_cast<int>(minor), static_cast<int>(major));
                if (on[pos])
                    inked << pt;
                else if (opaque)
                    gaps << pt;
                if (++pos == period)
                    pos = 0;
            }
        }
        if (dashed)
            dashPos_ = static_cast<int>((dashPos_ + s.n) % period);
        QPainter& p = share_->painter;
        p.setBrush(Qt::NoBrush);
        if (!gaps.isEmpty()) {
            p.setPen(QPen(ToQColor(bkColor_), 0));
            p.drawPoints(gaps);
        }
        if (!inked.isEmpty()) {
            p.setPen(QPen(ToQColor(pen_.color), 0));
            p.drawPoints(inked);
        }
    }

    // The same steps as SteppedSegment written straight into the device's
    // pixels with the raster operation applied here. The minor coordinate
    // is carried as quotient and remainder of (2 i g + n) / 2n.
    void DirectSegment(Point a, Point b, bool dashed)
    {
        const std::vector<char>& on = PixelPattern(dashed);
        const int period = static_cast<int>(on.size());
        const Steps s = StepsOf(a, b);
        if (s.iStart < s.iEnd) {
            const bool opaque = bkMode_ == OPAQUE;
            const std::uint32_t ink = DevicePixelOf(pen_.color), gap = DevicePixelOf(bkColor_);
            const int rop = rop2_;
            const Region* clip = ClipOver(static_cast<long long>(std::min(a.x, b.x)) + org_.x,
                                          static_cast<long long>(std::min(a.y, b.y)) + org_.y,
                                          static_cast<long long>(std::max(a.x, b.x)) + org_.x,
                                          static_cast<long long>(std::max(a.y, b.y)) + org_.y);
            std::uint32_t* const pixels = share_->pixels;
            const long long stride = share_->stride;
            const long long majorSize = s.xMajor ? share_->width : share_->height;
            const long long minorSize = s.xMajor ? share_->height : share_->width;
            const long long twoN = 2 * s.n, twoG = 2 * s.g;
            // Step 0 lies at (2 * 0 * g + n) / 2n: no remainder to work out.
            long long r = s.iStart == 0 ? s.n
                                        : static_cast<long long>((2 * static_cast<__int128>(s.iStart) * s.g + s.n) % twoN);
            long long major = s.major0 + s.sMajor * s.iStart + (s.xMajor ? org_.x : org_.y);
            long long minor =
                s.minor0 + s.sMinor * (s.iStart == 0 ? 0 : MinorStep(s, s.iStart)) + (s.xMajor ? org_.y : org_.x);
            int pos = dashed ? static_cast<int>((dashPos_ + s.iStart) % period) : 0;
            if (rop == R2_COPYPEN && !clip) {
                // Copied without a clip: plain stores.
                const long long majorStep = s.xMajor ? s.sMajor : s.sMajor * stride;
                const long long minorStep = s.xMajor ? s.sMinor * stride : s.sMinor;
                long long at = s.xMajor ? minor * stride + major : major * stride + minor;
                if (!dashed && s.iStart == 0 && s.iEnd == s.n && OnDevice(a) && OnDevice(b)) {
                    // Both ends on the device, and so every step between.
                    for (long long i = 0; i < s.n; ++i) {
                        pixels[at] = ink;
                        at += majorStep;
                        r += twoG;
                        if (r >= twoN) {
                            r -= twoN;
                            at += minorStep;
                        }
                    }
                    return;
                }
                for (long long i = s.iStart; i < s.iEnd; ++i) {
                    if (major >= 0 && major < majorSize && minor >= 0 && minor < minorSize) {
                        if (on[pos])
                            pixels[at] = ink;
                        else if (opaque)
                            pixels[at] = gap;
                    }
                    if (++pos == period)
                        pos = 0;
                    major += s.sMajor;
                    at += majorStep;
                    r += twoG;
                    if (r >= twoN) {
                        r -= twoN;
                        minor += s.sMinor;
                        at += minorStep;
                    }
                }
                if (dashed)
                    dashPos_ = static_cast<int>((dashPos_ + s.n) % period);
                return;
            }
            for (long long i = s.iStart; i < s.iEnd; ++i) {
                const bool inked = on[pos];
                if ((inked || opaque) && major >= 0 && major < majorSize && minor >= 0 && minor < minorSize) {
                    const int x = static_cast<int>(s.xMajor ? major : minor);
                    const int y = static_cast<int>(s.xMajor ? minor : major);
                    if (!clip || clip->Contains(x, y)) {
                        std::uint32_t& d = pixels[y * stride + x];
                        d = Rop2Pixel(rop, inked ? ink : gap, d);
                    }
                }
                if (++pos == period)
                    pos = 0;
                major += s.sMajor;
                r += twoG;
                if (r >= twoN) {
                    r -= twoN;
                    minor += s.sMinor;
                }
            }
        }
        if (dashed)
            dashPos_ = static_cast<int>((dashPos_ + s.n) % period);
    }

    // Whether strokes of the selected pen may be written into the device's
    // pixels as the spans of the rectangles the painter would fill: a solid
    // geometric pen with square or flat ends and mitred joins in the copy
    // mode, on an image whose pixels are written here (WritesLinePixels).
    bool WritesStrokeSpans() const
    {
        return pen_.geometric && pen_.style == PS_SOLID &&
               (pen_.endCap == PS_ENDCAP_SQUARE || pen_.endCap == PS_ENDCAP_FLAT) && pen_.join == PS_JOIN_MITER &&
               rop2_ == R2_COPYPEN && WritesLinePixels();
    }

    // The stroke of a polyline with the selected pen (WritesStrokeSpans)
    // written as spans, where its pixels are known to be those of the
    // painter: every piece horizontal or vertical and of some length, each
    // turning a right angle from the one before (and the first from the
    // last where the run ends where it began); for the one-pixel pen a
    // single piece, or such a closed run on the device. The painter samples
    // pixel centres:
    // a piece covers the rectangle of the pen's width about it, grown by
    // half the width at both ends (square ends, or the mitre of a right
    // angle; a flat end is not grown), with an odd width moved by just
    // under half a pixel (StrokeNeedsHalfPixel). With square ends, a
    // line-to (`lineTo`) without length covers the square of the pen's
    // width about its point (the one-pixel pen's only in the transparent
    // mode), a run without length nothing. Flat ends are taken only on runs
    // that do not end where they begin. False, with nothing written, for
    // any other shape.
    bool StrokeSpans(const Point* points, int count, bool lineTo = false)
    {
        constexpr int kReach = 1 << 22;  // the farthest coordinate taken
        if (count < 2)
            return false;
        const auto vertical = [](Point a, Point b) { return a.x == b.x; };
        for (int i = 0; i < count; ++i) {
            if (std::abs(points[i].x) > kReach || std::abs(points[i].y) > kReach)
                return false;
            if (i == 0)
                continue;
            const Point a = points[i - 1], b = points[i];
            if (a == b && count == 2) {
                if (pen_.endCap == PS_ENDCAP_FLAT)
                    return false;
                // The painter draws the one-pixel point only in the
                // transparent background mode.
                const bool dot = lineTo && (pen_.width > 1 || bkMode_ == TRANSPARENT);
                return dot ? FillStrokeRects(points, count) : true;
            }
            if ((a.x == b.x) == (a.y == b.y))
                return false;  // slanted, or no length
            if (i > 1 && vertical(points[i - 2], a) == vertical(a, b))
                return false;  // no right angle
        }
        const bool closed = count > 3 && points[0] == points[count - 1];
        if (pen_.endCap == PS_ENDCAP_FLAT) {
            // A flat end leaves out the corner of the join beside it where
            // its piece is shorter than the band is wide.
            const auto shorter = [&](Point a, Point b) {
                return std::abs(a.x - b.x) + std::abs(a.y - b.y) < std::max(pen_.width, 1);
            };
            if (points[0] == points[count - 1] ||
                (count > 2 && (shorter(points[0], points[1]) || shorter(points[count - 2], points[count - 1]))))
                return false;
        }
        if (closed && vertical(points[0], points[1]) == vertical(points[count - 2], points[count - 1]))
            return false;
        if (pen_.width <= 1 && count > 2) {
            // The one-pixel stroke of a closed run covers its rectangles
            // while no piece is cut at the device's edge.
            if (!closed)
                return false;
            for (int i = 0; i < count; ++i) {
                const int x = points[i].x + org_.x, y = points[i].y + org_.y;
                if (x < 0 || y < 0 || x >= share_->width || y >= share_->height)
                    return false;
            }
        }
        return FillStrokeRects(points, count);
    }

    // The rectangles of StrokeSpans, one per piece. A flat end of the run
    // stops at its point: from it on the lower side of the piece, up to it
    // on the upper side.
    bool FillStrokeRects(const Point* points, int count)
    {
        const int width = std::max(pen_.width, 1);
        const int before = width / 2, after = (width - 1) / 2;  // about the piece's own pixel row or column
        const bool flat = pen_.endCap == PS_ENDCAP_FLAT;
        const std::uint32_t ink = DevicePixelOf(pen_.color);
        for (int i = 1; i < count; ++i) {
            const Point a{points[i - 1].x + org_.x, points[i - 1].y + org_.y};
            const Point b{points[i].x + org_.x, points[i].y + org_.y};
            Rect r{std::min(a.x, b.x) - before, std::min(a.y, b.y) - before, std::max(a.x, b.x) + after + 1,
                   std::max(a.y, b.y) + after + 1};
            const auto stopAt = [&](Point end, Point other) {
                if (a.y == b.y)
                    (end.x < other.x ? r.left : r.right) = end.x;
                else
                    (end.y < other.y ? r.top : r.bottom) = end.y;
            };
            if (flat && i == 1)
                stopAt(a, b);
            if (flat && i == count - 1)
                stopAt(b, a);
            FillDeviceRect(r, ink);
        }
        return true;
    }

    // The device pixels of a rectangle (right and bottom exclusive) set to
    // `ink`, within the device and the clip.
    void FillDeviceRect(const Rect& r, std::uint32_t ink)
    {
        const int top = std::max(r.top, 0), bottom = std::min(r.bottom, share_->height);
        if (ClipOver(r.left, top, static_cast<long long>(r.right) - 1, static_cast<long long>(bottom) - 1)) {
            for (int y = top; y < bottom; ++y)
                FillDeviceSpan(y, r.left, r.right - 1, ink);
            return;
        }
        const int left = std::max(r.left, 0), right = std::min(r.right, share_->width);
        if (left >= right)
            return;
        std::uint32_t* row = share_->pixels + static_cast<std::size_t>(top) * share_->stride + left;
        const int width = right - left;
        if (width <= 4) {
            // The bands of upright one-pixel and thin strokes, row by row:
            // too short for a fill to pay for itself.
            for (int y = top; y < bottom; ++y, row += share_->stride)
                for (int x = 0; x < width; ++x)
                    row[x] = ink;
            return;
        }
        for (int y = top; y < bottom; ++y, row += share_->stride)
            std::fill(row, row + width, ink);
    }

    // The kept pixels of a text written in the text colour with the text
    // starting at device point (x, y).
    void DirectTextSpans(const KeptText& kept, int x, int y)
    {
        const Rect& b = kept.spanBounds;
        Rect reach{0, 0, share_->width, share_->height};
        if (clip_) {
            const Rect c = clip_->Bounds();
            reach = Rect{std::max(reach.left, c.left), std::max(reach.top, c.top), std::min(reach.right, c.right),
                         std::min(reach.bottom, c.bottom)};
        }
        const long long left = static_cast<long long>(b.left) + x, right = static_cast<long long>(b.right) + x;
        const long long top = static_cast<long long>(b.top) + y, bottom = static_cast<long long>(b.bottom) + y;
        if (right <= reach.left || left >= reach.right || bottom <= reach.top || top >= reach.bottom)
            return;
        const std::uint32_t ink = DevicePixelOf(textColor_);
        for (const KeptText::Span& s : kept.spans) {
            const long long row = static_cast<long long>(s.y) + y;
            if (row < reach.top || row >= reach.bottom)
                continue;
            const long long x0 = std::max(static_cast<long long>(s.x0) + x, static_cast<long long>(reach.left));
            const long long x1 = std::min(static_cast<long long>(s.x1) + x, static_cast<long long>(reach.right) - 1);
            if (x0 > x1)
                continue;
            std::uint32_t* const line = share_->pixels + static_cast<std::size_t>(row) * share_->stride;
            if (s.whole) {
                std::fill(line + x0, line + x1 + 1, ink);
                continue;
            }
            const std::uint8_t* cover = kept.cover.data() + s.at + (x0 - s.x0 - x);
            for (long long i = x0; i <= x1; ++i, ++cover)
                line[i] = BlendCover(line[i], ink, *cover);
        }
    }

    // The arc of the box (logical, right and bottom exclusive) written into
    // the device's pixels from the arc the painter drew once in a box of its
    // size (KeptArcOf), where all of it lies on the device, so that the
    // painter would not have cut it either. False, with nothing written,
    // where the arc is left to the painter.
    bool DirectArc(int left, int top, int right, int bottom, int start16, int span16)
    {
        const long long width = static_cast<long long>(right) - left, height = static_cast<long long>(bottom) - top;
        if (width > INT_MAX || height > INT_MAX)
            return false;
        const KeptArc& arc =
            KeptArcOf(ArcKey{static_cast<int>(width), static_cast<int>(height), start16, span16}, StrokePen());
        if (!arc.drawn)
            return false;
        const long long x = static_cast<long long>(left) + org_.x, y = static_cast<long long>(top) + org_.y;
        if (x + arc.bounds.left < 0 || y + arc.bounds.top < 0 || x + arc.bounds.right > share_->width ||
            y + arc.bounds.bottom > share_->height)
            return false;
        const std::uint32_t ink = DevicePixelOf(pen_.color);
        std::uint32_t* const pixels = share_->pixels;
        const long long stride = share_->stride;
        const Region* clip =
            ClipOver(x + arc.bounds.left, y + arc.bounds.top, x + arc.bounds.right - 1, y + arc.bounds.bottom - 1);
        for (const Point& p : arc.pixels) {
            const int px = static_cast<int>(x + p.x), py = static_cast<int>(y + p.y);
            if (!clip || clip->Contains(px, py))
                pixels[py * stride + px] = ink;
        }
        return true;
    }

    // Device pixels x0..x1 of row y (on the device) set to `ink`, within
    // the clip.
    void FillDeviceSpan(int y, int x0, int x1, std::uint32_t ink)
    {
        std::uint32_t* row = share_->pixels + static_cast<std::size_t>(y) * share_->stride;
        const auto fill = [&](int from, int to) {
            from = std::max(from, 0);
            to = std::min(to, share_->width - 1);
            if (from <= to)
                std::fill(row + from, row + to + 1, ink);
        };
        if (!clip_) {
            fill(x0, x1);
            return;
        }
        for (const Rect& r : clip_->Rects()) {
            if (y >= r.top && y < r.bottom)
                fill(std::max(x0, r.left), std::min(x1, r.right - 1));
        }
    }

    // Lines of a wide pen: `count` points as a polyline, or from *from to *to.
    void WideLines(const Point* points, const Point* to, int count, bool closed)
    {
        QPainter& p = share_->painter;
        SetHalfPixel(StrokeNeedsHalfPixel());
        p.setPen(StrokePen());
        p.setBrush(Qt::NoBrush);
        if (to) {
            p.drawLine(QPoint(points->x, points->y), QPoint(to->x, to->y));
            return;
        }
        // Kept from one call to the next.
        static thread_local std::vector<QPoint> poly;
        poly.clear();
        for (int i = 0; i < count; ++i)
            poly.emplace_back(points[i].x, points[i].y);
        if (closed)
            p.drawPolygon(poly.data(), count);
        else
            p.drawPolyline(poly.data(), count);
    }

    void StartFigureIfNeeded()
    {
        if (Path().elementCount() == 0)
            path_.moveTo(cur_.x, cur_.y);
    }

    // A path is first kept as one run of points (a move and line-tos, the
    // shape of most strokes), made into the toolkit's path only when
    // anything else is added or the painter draws it.
    QPainterPath& Path()
    {
        if (runOnly_) {
            runOnly_ = false;
            path_ = QPainterPath();
            if (!run_.empty()) {
                path_.moveTo(run_[0].x, run_[0].y);
                for (std::size_t i = 1; i < run_.size(); ++i)
                    path_.lineTo(run_[i].x, run_[i].y);
            }
            run_.clear();
        }
        return path_;
    }
    void PathMoveTo(Point p)
    {
        // A move after a move takes its place, as in the toolkit's path.
        if (runOnly_ && run_.size() <= 1)
            run_.assign(1, p);
        else
            Path().moveTo(p.x, p.y);
    }
    void PathLineTo(Point p)
    {
        if (runOnly_) {
            if (run_.empty())
                run_.push_back(cur_);
            run_.push_back(p);
        } else {
            StartFigureIfNeeded();
            path_.lineTo(p.x, p.y);
        }
    }

    void FinishPath(bool fill, bool stroke)
    {
        const KeptCorners corners(*this);
        if (!pathReady_)
            return;
        pathReady_ = false;
        // A stroke of one run of straight pieces may be written as spans.
        if (runOnly_ && stroke && !fill && WritesStrokeSpans() &&
            StrokeSpans(run_.data(), static_cast<int>(run_.size()))) {
            run_.clear();
            return;
        }
        QPainterPath path = Path();
        path_ = QPainterPath();
        runOnly_ = true;
        if (!BeginDraw())
            return;
        QPainter& p = share_->painter;
        path.setFillRule(fillMode_ == WINDING ? Qt::WindingFill : Qt::OddEvenFill);
        if (fill && brush_.style != BS_NULL) {
            SetHalfPixel(false);
            p.setPen(Qt::NoPen);
            SetFillBrush();
            p.drawPath(path);
        }
        if (stroke && !PenIsNull()) {
            SetHalfPixel(StrokeNeedsHalfPixel());
            p.strokePath(path, StrokePen());
        }
    }

    // How an arc is drawn: as an arc, as the chord it nearly is, or not at
    // all.
    enum class ArcShape { arc, chord, none };

    // The box of an arc in toolkit terms and its parametric start and span
    // in degrees (counter-clockwise positive on the screen). A box wider or
    // higher than kMaxArcBox is more than the toolkit draws faithfully (the
    // arc through three nearly collinear points is one): such an arc that
    // strays less than a pixel from its chord is that chord, its ends in
    // `chord`; any other is not drawn.
    ArcShape ArcGeometry(int left, int top, int right, int bottom, int x1, int y1, int x2, int y2, QRectF& box,
                         double& start, double& span, Point* chord) const
    {
        constexpr double kMaxArcBox = 16777216.0;
        constexpr double kMaxChordEnd = 1073741824.0;
        constexpr double kPi = 3.141592653589793;
        Normalize(left, top, right, bottom);
        // The sizes in double: the corners may lie the whole integer range
        // apart.
        box = QRectF(left, top, static_cast<double>(right) - left - 1, static_cast<double>(bottom) - top - 1);
        double cx = box.center().x(), cy = box.center().y();
        double a = std::max(box.width() / 2, 0.5), b = std::max(box.height() / 2, 0.5);
        auto angle = [&](int x, int y) {
            return std::atan2((cy - y) / b, (x - cx) / a) * 180.0 / 3.141592653589793;
        };
        start = angle(x1, y1);
        double end = angle(x2, y2);
        span = end - start;
        if (arcDirection_ == AD_COUNTERCLOCKWISE) {
            if (span <= 0)
                span += 360;
        } else if (span >= 0) {
            span -= 360;
        }
        if (box.width() <= kMaxArcBox && box.height() <= kMaxArcBox)
            return ArcShape::arc;
        // How far the arc strays from its chord: r (1 - cos(span / 2)).
        const double half = std::fabs(span) * kPi / 360.0;
        const double r = std::max(a, b);
        const double straying = half >= kPi / 2 ? r : 2.0 * r * std::pow(std::sin(half / 2), 2);
        if (!(straying < 1.0))
            return ArcShape::none;
        const double ends[2] = {start, start + span};
        for (int k = 0; k < 2; ++k) {
            const double t = ends[k] * kPi / 180.0;
            const double x = cx + a * std::cos(t), y = cy - b * std::sin(t);
            if (!(std::fabs(x) < kMaxChordEnd && std::fabs(y) < kMaxChordEnd))
                return ArcShape::none;
            chord[k] = Point{static_cast<int>(std::lround(x)), static_cast<int>(std::lround(y))};
        }
        return ArcShape::chord;
    }

    static void Normalize(int& left, int& top, int& right, int& bottom)
    {
        if (left > right)
            std::swap(left, right);
        if (top > bottom)
            std::swap(top, bottom);
    }

    std::shared_ptr<DeviceShare> share_;
    const Bitmap* bitmap_;
    DeviceCaps caps_;
    int patternScale_ = 1;

    Pen pen_ = DefaultPen();
    Brush brush_ = DefaultBrush();
    Font font_ = DefaultFont();
    int rop2_ = R2_COPYPEN;
    int bkMode_ = OPAQUE;
    ColorRef bkColor_ = 0xFFFFFF;
    ColorRef textColor_ = 0x000000;
    int textAlign_ = TA_LEFT | TA_TOP;
    int fillMode_ = ALTERNATE;
    int arcDirection_ = AD_COUNTERCLOCKWISE;
    Point org_{};
    Point cur_{};
    int dashPos_ = 0;
    std::optional<Region> clip_;
    // CornersOutsideClip of the clip, while cornersKnown_.
    mutable bool cornersKnown_ = false;
    mutable int cornerCount_ = 0;
    mutable Point cornersOutside_[2];
    Font mappedFor_;  // see CurrentQFont
    const QFont* mappedFont_ = nullptr;
    int fontAscent_ = 0;  // of the mapped font
    int fontDescent_ = 0;
    std::vector<char> pattern_;  // see PixelPattern
    int patternKey_ = -1;

    QPainterPath path_;
    std::vector<Point> run_;  // the path while it is one run (see Path)
    bool runOnly_ = true;
    bool inPath_ = false;
    bool pathReady_ = false;

    // The toolkit's objects of the pens, text colours and fill brushes last
    // used (see KeptObjects).
    KeptObjects<Pen, QPen> strokePens_;
    KeptObjects<ColorRef, QPen> textPens_;
    KeptObjects<Brush, QBrush> fillBrushes_;
};

}  // namespace

void SetDirectLinePixelsForTests(bool on)
{
    g_directLinePixels = on;
}

void SetKeptGlyphRunsForTests(bool on)
{
    g_keptGlyphRuns = on;
}

std::unique_ptr<Dc> CreateBitmapDc(Bitmap& bitmap)
{
    return std::make_unique<PainterDc>(ShareOfBitmap(bitmap), &bitmap, DeviceCaps{});
}

std::unique_ptr<Dc> CreatePainterDcOnDevice(void* qPaintDevice, const DeviceCaps& caps)
{
    auto* device = static_cast<QPaintDevice*>(qPaintDevice);
    auto& devices = OtherDevices();
    std::shared_ptr<OtherDeviceShare> share;
    auto it = devices.find(device);
    if (it != devices.end())
        share = it->second.lock();
    if (!share) {
        share = std::make_shared<OtherDeviceShare>(device);
        devices[device] = share;
    }
    return std::make_unique<PainterDc>(share, nullptr, caps);
}

}  // namespace qv
