// The enhanced-metafile recorder. Every record is little-endian: a 32-bit
// type, a 32-bit size (a multiple of four) and the record's fields. Objects
// (pens, brushes, fonts) live in the metafile's object table under small
// indexes; index 0 is the metafile itself, and the stock objects are named
// by indexes with the top bit set.
//
// The painters select pen, brush and font descriptions freely; the recorder
// turns a description into an object only when a drawing call needs it, so
// a select-and-restore without drawing in between records nothing. Each
// object is deleted as soon as another one replaces it in the context, so
// the object table stays small and every created object is deleted again.
#include "platform/emf.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstring>
#include <numbers>
#include <optional>
#include <utility>

#include "platform/cp932.h"

namespace qv {

namespace {

// ---------------------------------------------------------------- bytes

class Record {
public:
    // Starts a record with its type and a zero size. Bytes 4 to 7 always hold the size, which is
    // why Finished() can patch offset 4 without searching for it.
    explicit Record(std::uint32_t type)
    {
        U32(type);
        U32(0);  // size, set by Finished()
    }
    // Writes the low byte first whatever the host's byte order: the signature 0x464D4520 comes out
    // as 20 45 4D 46, which reads " EMF" in the file.
    void U32(std::uint32_t v)
    {
        for (int i = 0; i < 4; ++i)
            bytes_.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
    }
    void I32(std::int32_t v) { U32(static_cast<std::uint32_t>(v)); }
    void U16(std::uint16_t v)
    {
        bytes_.push_back(static_cast<std::uint8_t>(v));
        bytes_.push_back(static_cast<std::uint8_t>(v >> 8));
    }
    void I16(std::int16_t v) { U16(static_cast<std::uint16_t>(v)); }
    void U8(std::uint8_t v) { bytes_.push_back(v); }
    void F32(float f)
    {
        // Copies the bits of the float into an integer so it goes through the same byte order as
        // the other fields; a cast would convert the value instead.
        std::uint32_t v;
        std::memcpy(&v, &f, 4);
        U32(v);
    }
    void Point32(Point p)
    {
        I32(p.x);
        I32(p.y);
    }
    // A rectangle as stored: left, top, right, bottom.
    void Rect32(int l, int t, int r, int b)
    {
        I32(l);
        I32(t);
        I32(r);
        I32(b);
    }
    void Rect32(const Rect& r) { Rect32(r.left, r.top, r.right, r.bottom); }
    void Bytes(const void* data, std::size_t n)
    {
        auto* p = static_cast<const std::uint8_t*>(data);
        bytes_.insert(bytes_.end(), p, p + n);
    }
    // Fills up to the next multiple of four counted from the start of the record. Text needs this
    // inside a record too, before its 32-bit advances.
    void Pad()
    {
        while (bytes_.size() % 4)
            bytes_.push_back(0);
    }
    std::size_t Size() const { return bytes_.size(); }
    // Overwrites four bytes already written; `at` must come from an earlier Size() or be a known
    // offset, as nothing is range-checked here.
    void PatchU32(std::size_t at, std::uint32_t v)
    {
        for (int i = 0; i < 4; ++i)
            bytes_[at + i] = static_cast<std::uint8_t>(v >> (8 * i));
    }
    // Pads first and sets the size afterwards, so the size includes the padding. A second call
    // finds nothing to pad and writes the same size again, which Finish() relies on when it calls
    // this twice for the header.
    const std::vector<std::uint8_t>& Finished()
    {
        Pad();
        PatchU32(4, static_cast<std::uint32_t>(bytes_.size()));
        return bytes_;
    }

private:
    std::vector<std::uint8_t> bytes_;
};

// Tells whether every point, moved by `offset`, can be stored in signed 16-bit fields. The sum is
// taken in 64 bits so that coordinates near the int limits cannot overflow before they are
// compared.
bool Fits16(const Point* pts, int count, Point offset = {})
{
    for (int i = 0; i < count; ++i) {
        long long x = static_cast<long long>(pts[i].x) + offset.x;
        long long y = static_cast<long long>(pts[i].y) + offset.y;
        if (x < SHRT_MIN || x > SHRT_MAX || y < SHRT_MIN || y > SHRT_MAX)
            return false;
    }
    return true;
}

// An inclusive box of device pixels; empty while nothing was added.
struct Box {
    // The inverted start values make the first Add() win each min and max, and they are also what
    // Empty() recognises, so no separate flag is needed.
    int left = INT_MAX;
    int top = INT_MAX;
    int right = INT_MIN;
    int bottom = INT_MIN;
    bool Empty() const { return left > right || top > bottom; }
    void Add(int l, int t, int r, int b)
    {
        // An inverted range is ignored. Callers turn exclusive edges into inclusive ones by
        // subtracting one, so a shape from x = 10 to x = 10 arrives as 10..9 and rightly adds
        // nothing.
        if (l > r || t > b)
            return;
        left = std::min(left, l);
        top = std::min(top, t);
        right = std::max(right, r);
        bottom = std::max(bottom, b);
    }
    void Add(const Box& o)
    {
        if (!o.Empty())
            Add(o.left, o.top, o.right, o.bottom);
    }
    void AddPoint(Point p) { Add(p.x, p.y, p.x, p.y); }
    Box Inflated(int d) const
    {
        Box b = *this;
        // An empty box stays untouched so that it remains recognisably empty.
        if (!Empty()) {
            b.left -= d;
            b.top -= d;
            b.right += d;
            b.bottom += d;
        }
        return b;
    }
    Box Moved(Point o) const
    {
        Box b = *this;
        // Shifting the INT_MAX and INT_MIN start values of an empty box could overflow an int, so
        // only a filled box is moved.
        if (!Empty()) {
            b.left += o.x;
            b.right += o.x;
            b.top += o.y;
            b.bottom += o.y;
        }
        return b;
    }
};

Box BoxOfPoints(const Point* pts, int count)
{
    Box b;
    for (int i = 0; i < count; ++i)
        b.AddPoint(pts[i]);
    return b;
}

// Rectangles that do not meet give the plain empty Rect{} rather than one with crossed edges.
Rect Intersect(const Rect& a, const Rect& b)
{
    Rect r{std::max(a.left, b.left), std::max(a.top, b.top), std::min(a.right, b.right),
           std::min(a.bottom, b.bottom)};
    return r.IsEmpty() ? Rect{} : r;
}

// An empty rectangle contributes nothing; without the two checks its coordinates, often 0,0, would
// stretch the result to the origin.
Rect Unite(const Rect& a, const Rect& b)
{
    if (a.IsEmpty())
        return b;
    if (b.IsEmpty())
        return a;
    return Rect{std::min(a.left, b.left), std::min(a.top, b.top), std::max(a.right, b.right),
                std::max(a.bottom, b.bottom)};
}

// Region data: a 32-byte header (its size, type 1 = rectangles, the count,
// the size of the rectangles, their bounds) and the rectangles, each with an
// exclusive right and bottom edge.
void AppendRegionData(Record& r, const std::vector<Rect>& rects, Point offset)
{
    // The offset is added to the bounds and to each rectangle alike, so the header of the region
    // data keeps matching the rectangles after it.
    Rect b = BoundsOfRects(rects);
    r.U32(32);
    r.U32(1);
    r.U32(static_cast<std::uint32_t>(rects.size()));
    r.U32(static_cast<std::uint32_t>(rects.size() * 16));
    r.Rect32(b.left + offset.x, b.top + offset.y, b.right + offset.x, b.bottom + offset.y);
    for (const Rect& x : rects)
        r.Rect32(x.left + offset.x, x.top + offset.y, x.right + offset.x, x.bottom + offset.y);
}

// Must agree with the number of bytes AppendRegionData() writes, because the size is recorded
// before the data: one rectangle gives 32 + 16 = 48.
std::uint32_t RegionDataSize(const std::vector<Rect>& rects)
{
    return static_cast<std::uint32_t>(32 + 16 * rects.size());
}

// A null pen draws nothing, so its width and colour do not matter and any null pen can use the
// stock one. The brush test below works the same way.
bool IsStockPen(const Pen& p) { return p == Pen{} || p.style == PS_NULL; }
bool IsStockBrush(const Brush& b) { return b == Brush{} || b.style == BS_NULL; }
bool IsStockFont(const Font& f) { return f == Font{}; }

// Valid only for a pen that passed IsStockPen(): whatever is not a null pen is answered with the
// black one. StockBrush() has the same precondition with the white brush.
std::uint32_t StockPen(const Pen& p) { return p.style == PS_NULL ? emr::NULL_PEN : emr::BLACK_PEN; }
std::uint32_t StockBrush(const Brush& b) { return b.style == BS_NULL ? emr::NULL_BRUSH : emr::WHITE_BRUSH; }
std::uint32_t StockFont(const Font&) { return emr::SYSTEM_FONT; }

// The pen's reach beyond its centre line, for the bounds.
int PenReach(const Pen& p)
{
    if (p.style == PS_NULL)
        return 0;
    if (!p.geometric && p.width <= 1)
        return 0;
    // Rounds half the width up, so odd widths are covered on both sides: width 3 reaches 2 pixels,
    // width 4 also 2. A geometric pen of width 0 counts as width 1.
    return (std::max(p.width, 1) + 1) / 2;
}

// One CP932 character at a time: its bytes and the UTF-16 units it becomes.
template <class Each>
void ForEachSjisChar(const std::string& text, Each each)
{
    std::size_t i = 0;
    while (i < text.size()) {
        std::size_t n = 1;
        // A lead byte at the very end of the text has no partner and is passed on alone, so the
        // loop never reads past the end and always moves forward.
        if (IsSjisLeadByte(static_cast<std::uint8_t>(text[i])) && i + 1 < text.size())
            n = 2;
        // The second argument is the offset just past this character, which makes it the length in
        // bytes of the prefix that ends with it. Advances() measures those prefixes.
        each(std::string_view(text).substr(i, n), i + n);
        i += n;
    }
}

// The pixels of an image as bottom-up 24-bit rows for a device-independent
// bitmap, alpha laid over white.
std::vector<std::uint8_t> DibRows(const std::uint32_t* argb, int width, int height, int stride)
{
    // Each row of the bitmap is rounded up to four bytes: a width of 5 needs 15 bytes and gets 16.
    // The `stride` of the source, in contrast, counts pixels.
    int rowBytes = (width * 3 + 3) & ~3;
    std::vector<std::uint8_t> bits(static_cast<std::size_t>(rowBytes) * height, 0);
    for (int y = 0; y < height; ++y) {
        // The top row of the image goes last, as the positive height in the bitmap header means
        // bottom-up rows: with a height of 3, row 0 lands in slot 2.
        std::uint8_t* out = &bits[static_cast<std::size_t>(height - 1 - y) * rowBytes];
        const std::uint32_t* in = argb + static_cast<std::size_t>(y) * stride;
        for (int x = 0; x < width; ++x) {
            std::uint32_t p = in[x];
            int a = static_cast<int>(p >> 24);
            // Blends one channel over white, with 127 added for rounding. Alpha 0 gives 255
            // whatever the colour, alpha 255 gives the colour itself, and black at alpha 128 gives
            // 32512 / 255 = 127.
            auto over = [a](int c) { return static_cast<std::uint8_t>((c * a + 255 * (255 - a) + 127) / 255); };
            // The bytes go out blue, green, red, the order of a 24-bit bitmap.
            out[3 * x + 0] = over(static_cast<int>(p & 0xFF));
            out[3 * x + 1] = over(static_cast<int>((p >> 8) & 0xFF));
            out[3 * x + 2] = over(static_cast<int>((p >> 16) & 0xFF));
        }
    }
    return bits;
}

// ---------------------------------------------------------------- recorder

class EmfRecorder final : public EmfRecorderDc {
public:
    EmfRecorder(const EmfReference& ref, Dc* measure) : ref_(ref), measure_(measure)
    {
        // Both resolutions are divisors for the frame, the header sizes and the text scale, so a
        // zero or negative value is replaced before anything uses it.
        if (ref_.dpiX <= 0)
            ref_.dpiX = 96;
        if (ref_.dpiY <= 0)
            ref_.dpiY = 96;
    }

    // ---- device
    bool IsPrinting() const override { return false; }
    int LogPixelsX() const override { return ref_.dpiX; }
    int LogPixelsY() const override { return ref_.dpiY; }
    Size DeviceSize() const override { return ref_.deviceSize; }

    // ---- objects
    Pen SelectPen(const Pen& pen) override { return std::exchange(pen_, pen); }
    Brush SelectBrush(const Brush& brush) override { return std::exchange(brush_, brush); }
    Font SelectFont(const Font& font) override { return std::exchange(font_, font); }
    const Pen& CurrentPen() const override { return pen_; }
    const Brush& CurrentBrush() const override { return brush_; }
    const Font& CurrentFont() const override { return font_; }

    // ---- attributes (recorded when they change)
    int SetROP2(int rop2) override
    {
        // An unknown mode returns 0 and leaves both the state and the recording alone; the other
        // checked setters below do the same.
        if (!IsRop2(rop2))
            return 0;
        return SetMode(emr::SETROP2, rop2_, rop2);
    }
    int GetROP2() const override { return rop2_; }
    int SetBkMode(int mode) override
    {
        if (!IsBkMode(mode))
            return 0;
        return SetMode(emr::SETBKMODE, bkMode_, mode);
    }
    int GetBkMode() const override { return bkMode_; }
    ColorRef SetBkColor(ColorRef c) override { return SetColor(emr::SETBKCOLOR, bkColor_, c); }
    ColorRef GetBkColor() const override { return bkColor_; }
    ColorRef SetTextColor(ColorRef c) override { return SetColor(emr::SETTEXTCOLOR, textColor_, c); }
    ColorRef GetTextColor() const override { return textColor_; }
    int SetTextAlign(int align) override { return SetMode(emr::SETTEXTALIGN, textAlign_, align); }
    int GetTextAlign() const override { return textAlign_; }
    int SetPolyFillMode(int mode) override
    {
        if (!IsPolyFillMode(mode))
            return 0;
        return SetMode(emr::SETPOLYFILLMODE, fillMode_, mode);
    }
    int GetPolyFillMode() const override { return fillMode_; }
    int SetArcDirection(int direction) override
    {
        if (!IsArcDirection(direction))
            return 0;
        return SetMode(emr::SETARCDIRECTION, arcDirection_, direction);
    }
    int GetArcDirection() const override { return arcDirection_; }
    Point SetViewportOrg(Point org) override
    {
        Point old = org_;
        // Recorded only on a real change, but the member is updated even after Finish().
        // Coordinates in later records are not shifted; org_ is used to turn their boxes into
        // device pixels for the bounds.
        if (org != org_ && Open()) {
            Record r(emr::SETVIEWPORTORGEX);
            r.Point32(org);
            Emit(r);
        }
        org_ = org;
        return old;
    }
    Point GetViewportOrg() const override { return org_; }

    // ---- lines
    Point MoveTo(int x, int y) override
    {
        // Recorded on every call, even to the same place, and without synchronising the pen, since
        // moving draws nothing. The position is still tracked once the recording has ended.
        if (Open()) {
            Record r(emr::MOVETOEX);
            r.Point32(Point{x, y});
            Emit(r);
        }
        return std::exchange(cur_, Point{x, y});
    }
    Point GetCurrentPosition() const override { return cur_; }
    void LineTo(int x, int y) override
    {
        if (!Open())
            return;
        // Goes before the line's own record: the pen's create and select records must already be
        // in the stream when the line is replayed. The other drawing methods synchronise their
        // objects first for the same reason.
        SyncPen();
        Record r(emr::LINETO);
        r.Point32(Point{x, y});
        Emit(r);
        // The record holds only the end point, so the start of the line comes from cur_, which
        // must not be updated until the box has been taken.
        Point ends[2] = {cur_, Point{x, y}};
        AddStroke(BoxOfPoints(ends, 2));
        cur_ = Point{x, y};
    }
    // Carries its own start point, so unlike the "To" variants it neither uses nor moves the
    // current position.
    void Polyline(const Point* points, int count) override
    {
        if (!Open() || !points || count < 2)
            return;
        SyncPen();
        EmitPoly(emr::POLYLINE16, emr::POLYLINE, points, count);
        AddStroke(BoxOfPoints(points, count));
    }
    void PolylineTo(const Point* points, int count) override
    {
        if (!Open() || !points || count < 1)
            return;
        SyncPen();
        EmitPoly(emr::POLYLINETO16, emr::POLYLINETO, points, count);
        Box b = BoxOfPoints(points, count);
        // The first segment starts at the current position, which is not among the given points
        // and has to be added to the box separately.
        b.AddPoint(cur_);
        AddStroke(b);
        cur_ = points[count - 1];
    }
    void PolyBezierTo(const Point* points, int count) override
    {
        // Each curve takes two control points and an end point, so the count has to be a multiple
        // of three: 6 points make two curves, 4 are refused.
        if (!Open() || !points || count < 3 || count % 3)
            return;
        SyncPen();
        EmitPoly(emr::POLYBEZIERTO16, emr::POLYBEZIERTO, points, count);
        // The control points bound the curve.
        Box b = BoxOfPoints(points, count);
        b.AddPoint(cur_);
        AddStroke(b);
        cur_ = points[count - 1];
    }
    void Arc(int left, int top, int right, int bottom, int x1, int y1, int x2, int y2) override
    {
        if (!Open())
            return;
        SyncPen();
        Record r(emr::ARC);
        r.Rect32(left, top, right, bottom);
        r.Point32(Point{x1, y1});
        r.Point32(Point{x2, y2});
        Emit(r);
        Box b;
        // Takes the box of the whole ellipse, not just the part drawn, so the bounds may be larger
        // than the arc but never miss any of it. The min and max allow for swapped corners.
        b.Add(std::min(left, right), std::min(top, bottom), std::max(left, right) - 1,
              std::max(top, bottom) - 1);
        AddStroke(b);
    }

    // ---- filled shapes
    void Rectangle(int left, int top, int right, int bottom) override
    {
        EmitBox(emr::RECTANGLE, left, top, right, bottom);
    }
    void Ellipse(int left, int top, int right, int bottom) override
    {
        EmitBox(emr::ELLIPSE, left, top, right, bottom);
    }
    void Polygon(const Point* points, int count) override
    {
        if (!Open() || !points || count < 2)
            return;
        SyncPen();
        SyncBrush();
        EmitPoly(emr::POLYGON16, emr::POLYGON, points, count);
        // The box comes from the points alone; AddShape() widens it by the pen, since the outline
        // is drawn along with the fill.
        AddShape(BoxOfPoints(points, count));
    }
    void PolyPolygon(const Point* points, const int* counts, int polygonCount) override
    {
        if (!Open() || !points || !counts || polygonCount < 1)
            return;
        int total = 0;
        for (int i = 0; i < polygonCount; ++i) {
            // One polygon with fewer than two points rejects the whole call. This happens before
            // any object is synchronised, so a refused call leaves no trace in the recording.
            if (counts[i] < 2)
                return;
            total += counts[i];
        }
        SyncPen();
        SyncBrush();
        Box b = BoxOfPoints(points, total);
        // One decision for all the points, since the record type fixes their format. The counts
        // stay 32-bit either way: polygons of 3 and 4 points give a total of 7 and take 28 bytes
        // of points in the small form, 56 in the large.
        bool small = Fits16(points, total);
        Record r(small ? emr::POLYPOLYGON16 : emr::POLYPOLYGON);
        r.Rect32(b.left, b.top, b.right, b.bottom);
        r.U32(static_cast<std::uint32_t>(polygonCount));
        r.U32(static_cast<std::uint32_t>(total));
        for (int i = 0; i < polygonCount; ++i)
            r.U32(static_cast<std::uint32_t>(counts[i]));
        AppendPoints(r, points, total, small);
        Emit(r);
        AddShape(b);
    }
    // Uses the brush passed in and leaves the selected one alone. No pen is involved, so the
    // bounds are not widened.
    void FillRect(const Rect& rect, const Brush& brush) override
    {
        if (!Open() || rect.IsEmpty())
            return;
        // Recorded as the region of one rectangle, in logical pixels.
        EmitFillRgn(std::vector<Rect>{rect}, Point{}, brush);
        Box b;
        b.Add(rect.left, rect.top, rect.right - 1, rect.bottom - 1);
        AddBounds(b.Moved(org_));
    }
    void FillRgn(const Region& region, const Brush& brush) override
    {
        if (!Open() || region.IsEmpty())
            return;
        // The region is in device pixels; the record takes logical ones.
        EmitFillRgn(region.Rects(), Point{-org_.x, -org_.y}, brush);
        Rect rb = BoundsOfRects(region.Rects());
        Box b;
        b.Add(rb.left, rb.top, rb.right - 1, rb.bottom - 1);
        // The region is already in device pixels, so the box is added as it is; moving it by org_,
        // as FillRect() does, would count the origin twice.
        AddBounds(b);
    }

    // ---- pixels
    ColorRef SetPixel(int x, int y, ColorRef c) override
    {
        if (!Open())
            return kInvalidColor;
        Record r(emr::SETPIXELV);
        r.Point32(Point{x, y});
        r.U32(ResolveColor(c));
        Emit(r);
        Box b;
        b.AddPoint(Point{x, y});
        AddBounds(b.Moved(org_));
        // Returns the resolved colour, the same value that was recorded, as there is no surface
        // whose nearest colour could be reported.
        return ResolveColor(c);
    }
    // A metafile has no pixels to read.
    ColorRef GetPixel(int, int) const override { return kInvalidColor; }

    // ---- text
    void TextOut(int x, int y, const std::string& text) override
    {
        if (!Open() || text.empty())
            return;
        // Only the font is an object here; text colour, background and alignment are recorded by
        // their setters at the moment they change.
        SyncFont();
        std::u16string chars;
        std::vector<std::int32_t> dx;
        Advances(text, chars, dx);
        if (chars.empty())
            return;
        Size extent = MeasureText(text);
        Box b = TextBox(x, y, extent);

        Record r(emr::EXTTEXTOUTW);
        r.Rect32(b.left, b.top, b.right, b.bottom);
        r.U32(1);  // compatible graphics mode
        // Hundredths of a millimetre per pixel: at 96 dots per inch 2540 / 96 is about 26.46.
        r.F32(static_cast<float>(2540.0 / ref_.dpiX));
        r.F32(static_cast<float>(2540.0 / ref_.dpiY));
        r.Point32(Point{x, y});
        r.U32(static_cast<std::uint32_t>(chars.size()));
        // The text and the advances follow the fixed fields, and their offsets count from the
        // start of the record. Both are written as 0 first and patched once known: three units
        // start at 76 and end at 82, padding moves the advances to 84, and the record ends at 96.
        std::size_t offStringAt = r.Size();
        r.U32(0);
        r.U32(0);  // options: the rectangle is neither a clip nor an opaque box
        r.Rect32(0, 0, -1, -1);
        std::size_t offDxAt = r.Size();
        r.U32(0);
        r.PatchU32(offStringAt, static_cast<std::uint32_t>(r.Size()));
        for (char16_t c : chars)
            r.U16(static_cast<std::uint16_t>(c));
        // The 16-bit units may end halfway through a 32-bit word, and the advances after them have
        // to start on a full one.
        r.Pad();
        r.PatchU32(offDxAt, static_cast<std::uint32_t>(r.Size()));
        for (std::int32_t d : dx)
            r.I32(d);
        Emit(r);
        AddBounds(b.Moved(org_));
    }
    Size GetTextExtent(const std::string& text) override { return MeasureText(text); }
    TextMetrics GetTextMetrics() override
    {
        if (measure_) {
            // The measuring context is borrowed, so its own font is put back after each use.
            Font old = measure_->SelectFont(font_);
            TextMetrics tm = measure_->GetTextMetrics();
            measure_->SelectFont(old);
            return tm;
        }
        TextMetrics tm;
        tm.height = CellHeight();
        // Without a measuring context an eighth of the cell counts as descent: a height of 16
        // gives a descent of 2 and an ascent of 14.
        tm.descent = tm.height / 8;
        tm.ascent = tm.height - tm.descent;
        tm.aveCharWidth = HalfWidth();
        return tm;
    }

    // ---- clipping
    void SelectClipRgn(const Region* region) override
    {
        if (region)
            ExtSelectClipRgn(*region, RGN_COPY);
        else
            ResetClip();
    }
    void ExtSelectClipRgn(const Region& region, int mode) override
    {
        // The mode constants run without gaps from RGN_AND to RGN_COPY, so two comparisons cover
        // them all.
        if (mode < RGN_AND || mode > RGN_COPY || !Open())
            return;
        const auto& rects = region.Rects();
        Record r(emr::EXTSELECTCLIPRGN);
        r.U32(RegionDataSize(rects));
        r.U32(static_cast<std::uint32_t>(mode));
        // Clip regions are recorded in device pixels, so no offset is applied here, unlike in
        // FillRgn().
        AppendRegionData(r, rects, Point{});
        Emit(r);
        Rect rb = BoundsOfRects(rects);
        Rect whole{0, 0, ref_.deviceSize.cx, ref_.deviceSize.cy};
        // With no clip set the whole device stands in for it. Only a bounding box is tracked; the
        // exact region exists just in the record.
        Rect base = clip_ ? *clip_ : whole;
        switch (mode) {
        case RGN_COPY: clip_ = rb; break;
        case RGN_AND: clip_ = Intersect(base, rb); break;
        case RGN_DIFF: clip_ = base; break;  // at most what was there
        // For a union or an exclusive-or the box around both is large enough to hold the result.
        default: clip_ = Unite(base, rb); break;
        }
    }
    Rect GetClipBox() const override
    {
        Rect r = clip_ ? *clip_ : Rect{0, 0, ref_.deviceSize.cx, ref_.deviceSize.cy};
        if (r.IsEmpty())
            return Rect{};
        // clip_ is kept in device pixels while callers work in logical ones, so the origin is
        // taken off: with the origin at 10, a left edge of 15 is reported as 5.
        return Rect{r.left - org_.x, r.top - org_.y, r.right - org_.x, r.bottom - org_.y};
    }

    // ---- paths
    void BeginPath() override
    {
        if (!Open())
            return;
        Emit0(emr::BEGINPATH);
        // From here on AddStroke() and AddShape() collect into pathBox_ instead of the drawn
        // bounds, because building a path paints nothing yet.
        inPath_ = true;
        pathBox_ = Box{};
    }
    void EndPath() override
    {
        if (!Open() || !inPath_)
            return;
        Emit0(emr::ENDPATH);
        // pathBox_ is kept: the stroke or fill that follows needs it for its bounds.
        inPath_ = false;
    }
    void AbortPath() override
    {
        if (!Open())
            return;
        // Also allowed after EndPath(), where it discards a finished path that has not been used.
        Emit0(emr::ABORTPATH);
        inPath_ = false;
        pathBox_ = Box{};
    }
    void CloseFigure() override
    {
        if (Open() && inPath_)
            Emit0(emr::CLOSEFIGURE);
    }
    void StrokePath() override { EmitPathUse(emr::STROKEPATH, true, false); }
    void FillPath() override { EmitPathUse(emr::FILLPATH, false, true); }
    void StrokeAndFillPath() override { EmitPathUse(emr::STROKEANDFILLPATH, true, true); }

    // ---- images
    void DrawImage(const Image& image, double x, double y, double width, double height,
                   const ColorMatrix* matrix) override
    {
        if (!Open() || image.IsNull())
            return;
        int dx = static_cast<int>(std::lround(x));
        int dy = static_cast<int>(std::lround(y));
        // Rounds the right edge, not the width, so images that share an edge still meet: x = 0.4
        // with width 10.3 covers 0 to 11, and a neighbour starting at 10.7 also begins at 11.
        int dw = static_cast<int>(std::lround(x + width)) - dx;
        int dh = static_cast<int>(std::lround(y + height)) - dy;
        if (dw == 0 || dh == 0)
            return;
        std::vector<std::uint8_t> bits;
        if (matrix) {
            // The matrix works on a copy of the pixels, and before DibRows(), because the bitmap
            // has no alpha left that the matrix could change.
            std::vector<std::uint32_t> px(image.Data(),
                                          image.Data() + static_cast<std::size_t>(image.Width()) * image.Height());
            for (auto& p : px)
                p = matrix->Apply(p);
            bits = DibRows(px.data(), image.Width(), image.Height(), image.Width());
        } else {
            bits = DibRows(image.Data(), image.Width(), image.Height(), image.Width());
        }
        EmitStretchDib(dx, dy, dw, dh, 0, 0, image.Width(), image.Height(), image.Width(), image.Height(),
                       bits, SRCCOPY);
    }
    bool BitBlt(int x, int y, int width, int height, const Dc& source, int sx, int sy,
                std::uint32_t rop) override
    {
        return StretchBlt(x, y, width, height, source, sx, sy, width, height, rop);
    }
    bool StretchBlt(int x, int y, int width, int height, const Dc& source, int sx, int sy, int sw, int sh,
                    std::uint32_t rop) override
    {
        const Bitmap* bitmap = source.TargetBitmap();
        // The destination size may be negative, which mirrors the picture, but the source size
        // must be positive. The source also needs a bitmap behind it, which rules out another
        // recorder, whose TargetBitmap() is null.
        if (!Open() || !bitmap || width == 0 || height == 0 || sw <= 0 || sh <= 0)
            return false;
        // The source rectangle in the bitmap's device pixels, cut to it.
        Point so = source.GetViewportOrg();
        int bx = sx + so.x;
        int by = sy + so.y;
        // A source rectangle that reaches outside the bitmap is refused as a whole, so DibRows()
        // only reads pixels that exist.
        if (bx < 0 || by < 0 || bx + sw > bitmap->Width() || by + sh > bitmap->Height())
            return false;
        std::vector<std::uint8_t> bits =
            DibRows(bitmap->Bits() + static_cast<std::size_t>(by) * bitmap->Stride() + bx, sw, sh, bitmap->Stride());
        // Just the source part was copied into `bits`, so it starts at 0,0 in the recorded bitmap.
        EmitStretchDib(x, y, width, height, 0, 0, sw, sh, sw, sh, bits, rop);
        return true;
    }
    const Bitmap* TargetBitmap() const override { return nullptr; }

    // ---- the metafile
    std::vector<std::uint8_t> Finish() override
    {
        // The first call hands out the recording and empties it; a later one returns an empty
        // vector.
        if (finished_)
            return {};
        // A path still open can no longer be painted, so it is dropped before the objects are
        // released and the end record is written.
        if (inPath_)
            AbortPath();
        // Give the context its stock objects back and free the rest.
        ReleaseObject(penHandle_, emr::BLACK_PEN);
        ReleaseObject(brushHandle_, emr::WHITE_BRUSH);
        ReleaseObject(fontHandle_, emr::SYSTEM_FONT);
        Record eof(emr::EOF_);
        eof.U32(0);   // no palette entries
        eof.U32(16);  // where they would start
        eof.U32(20);  // this record's size, repeated at its end
        Emit(eof);
        // Set only after the last records are out. The header is built apart from body_, since its
        // totals are not known until now, and is put in front at the end.
        finished_ = true;

        Record h(emr::HEADER);
        Box b = bounds_;
        if (b.Empty()) {
            h.Rect32(0, 0, -1, -1);
            h.Rect32(0, 0, -1, -1);
        } else {
            // The bounds are inclusive on all four sides, whereas DrawnBounds() returns exclusive
            // right and bottom edges.
            h.Rect32(b.left, b.top, b.right, b.bottom);
            // The frame in hundredths of a millimetre covers the pixels of
            // the bounds (both edges inclusive).
            auto mmX = [this](int px) { return static_cast<int>(std::lround(px * 2540.0 / ref_.dpiX)); };
            auto mmY = [this](int px) { return static_cast<int>(std::lround(px * 2540.0 / ref_.dpiY)); };
            // Converts the edge after the last pixel and steps back by one unit, so the full width
            // of that pixel is covered: pixels 0 to 95 at 96 dots per inch give 0 to 2539.
            h.Rect32(mmX(b.left), mmY(b.top), mmX(b.right + 1) - 1, mmY(b.bottom + 1) - 1);
        }
        h.U32(emr::kSignature);
        h.U32(0x00010000u);
        std::size_t bytesAt = h.Size();
        h.U32(0);  // total bytes, patched below
        // records_ already counts the end record; the one added is the header itself, which never
        // goes through Emit().
        h.U32(static_cast<std::uint32_t>(records_ + 1));
        // The highest number of table entries in use at one time, including index 0, not the
        // number of objects ever created.
        h.U16(static_cast<std::uint16_t>(handleCount_));
        h.U16(0);
        h.U32(0);  // no description
        h.U32(0);
        h.U32(0);  // no palette
        h.I32(ref_.deviceSize.cx);
        h.I32(ref_.deviceSize.cy);
        // The physical size follows from pixels and resolution: 1920 pixels at 96 dots per inch
        // are 508 mm. The same size is repeated further down in micrometres, 508000, which rounds
        // less.
        h.I32(static_cast<std::int32_t>(std::lround(ref_.deviceSize.cx * 25.4 / ref_.dpiX)));
        h.I32(static_cast<std::int32_t>(std::lround(ref_.deviceSize.cy * 25.4 / ref_.dpiY)));
        h.U32(0);  // no pixel format
        h.U32(0);
        h.U32(0);  // not OpenGL
        h.I32(static_cast<std::int32_t>(std::lround(ref_.deviceSize.cx * 25400.0 / ref_.dpiX)));
        h.I32(static_cast<std::int32_t>(std::lround(ref_.deviceSize.cy * 25400.0 / ref_.dpiY)));
        std::size_t headerSize = h.Finished().size();
        // The size is taken after padding, then the total for the whole metafile is patched in;
        // the second Finished() below leaves it untouched.
        h.PatchU32(bytesAt, static_cast<std::uint32_t>(headerSize + body_.size()));

        std::vector<std::uint8_t> out = h.Finished();
        out.insert(out.end(), body_.begin(), body_.end());
        body_.clear();
        body_.shrink_to_fit();
        return out;
    }
    // Can be asked at any time, also after Finish(). The clip is not taken into account, so
    // drawing outside it still enlarges the result.
    Rect DrawnBounds() const override
    {
        if (bounds_.Empty())
            return Rect{};
        return Rect{bounds_.left, bounds_.top, bounds_.right + 1, bounds_.bottom + 1};
    }

private:
    bool Open() const { return !finished_; }

    // Completes the record and appends it. It does not look at finished_ itself; the public
    // methods check Open() before they get here.
    void Emit(Record& r)
    {
        const auto& bytes = r.Finished();
        body_.insert(body_.end(), bytes.begin(), bytes.end());
        // Counts object and state records as well as drawing, since the header needs the total of
        // all of them.
        ++records_;
    }
    void Emit0(std::uint32_t type)
    {
        Record r(type);
        Emit(r);
    }

    // Records the mode only when it differs from `field`, so each member has to mirror what a
    // replay would have in force at this point. The member is set even after the end, so the
    // getters stay consistent.
    int SetMode(std::uint32_t type, int& field, int value)
    {
        int old = field;
        if (value != field && Open()) {
            Record r(type);
            r.U32(static_cast<std::uint32_t>(value));
            Emit(r);
        }
        field = value;
        return old;
    }
    ColorRef SetColor(std::uint32_t type, ColorRef& field, ColorRef value)
    {
        ColorRef old = field;
        // Compares the resolved colours, so two values that stand for the same colour record
        // nothing. The member keeps the value as given, and that is what the next call returns.
        if (ResolveColor(value) != ResolveColor(field) && Open()) {
            Record r(type);
            r.U32(ResolveColor(value));
            Emit(r);
        }
        field = value;
        return old;
    }

    void ResetClip()
    {
        if (!Open())
            return;
        Record r(emr::EXTSELECTCLIPRGN);
        // A region size of zero together with RGN_COPY stands for no region at all and returns the
        // replay to its default clip; a region without rectangles would clip everything away.
        r.U32(0);
        r.U32(RGN_COPY);
        Emit(r);
        clip_.reset();
    }

    // ---- object table
    std::uint32_t NewHandle()
    {
        // Reuses the lowest free index. The first pen gets 1; its successor gets 2, because the
        // old pen is still selected while the new one is created; once 1 is deleted, the object
        // after that gets 1 again.
        for (std::size_t i = 1; i < slots_.size(); ++i) {
            if (!slots_[i]) {
                slots_[i] = true;
                return static_cast<std::uint32_t>(i);
            }
        }
        if (slots_.empty())
            slots_.push_back(true);  // index 0 is the metafile itself
        slots_.push_back(true);
        // Keeps the largest size the table has reached, as the header has to announce room for
        // every index used.
        handleCount_ = std::max(handleCount_, slots_.size());
        return static_cast<std::uint32_t>(slots_.size() - 1);
    }
    void DeleteHandle(std::uint32_t h)
    {
        // Stock objects belong to the system and own no slot, so callers may pass any handle
        // without checking it first.
        if (h & emr::kStockObject)
            return;
        Record r(emr::DELETEOBJECT);
        r.U32(h);
        Emit(r);
        slots_[h] = false;
    }
    void SelectHandle(std::uint32_t h)
    {
        Record r(emr::SELECTOBJECT);
        r.U32(h);
        Emit(r);
    }
    // Selects `now` in place of `held` and deletes `held` when it was ours.
    void Replace(std::uint32_t& held, std::uint32_t now)
    {
        // The new object is selected before the old one is deleted, because an object must not be
        // deleted while it is still selected.
        SelectHandle(now);
        std::uint32_t old = std::exchange(held, now);
        DeleteHandle(old);
    }
    void ReleaseObject(std::uint32_t& held, std::uint32_t stock)
    {
        // Suits the end of the recording only: recordedPen_ and its siblings are not reset, so a
        // later drawing call would take the deleted object for the current one.
        if (!(held & emr::kStockObject))
            Replace(held, stock);
    }

    // Records the current object `now` unless it is the one recorded last: a
    // stock object by its stock handle, any other as a new object written by
    // `emit`; then selects it in place of `handle`.
    template <typename T>
    void SyncObject(const T& now, std::optional<T>& recorded, std::uint32_t& handle, bool (*isStock)(const T&),
                    std::uint32_t (*stock)(const T&), void (EmfRecorder::*emit)(std::uint32_t, const T&))
    {
        // Compares descriptions, not handles, so selecting an equal pen again costs no record. A
        // change back to an earlier pen does create a new object, as the earlier one was deleted
        // when it was replaced.
        if (recorded && *recorded == now)
            return;
        std::uint32_t h;
        if (isStock(now)) {
            h = stock(now);
        } else {
            // The create record is written before Replace() selects the handle, since a replay can
            // only select what already exists.
            h = NewHandle();
            (this->*emit)(h, now);
        }
        Replace(handle, h);
        recorded = now;
    }
    void SyncPen() { SyncObject(pen_, recordedPen_, penHandle_, IsStockPen, StockPen, &EmfRecorder::EmitPen); }
    void SyncBrush()
    {
        SyncObject(brush_, recordedBrush_, brushHandle_, IsStockBrush, StockBrush, &EmfRecorder::EmitBrush);
    }
    void SyncFont() { SyncObject(font_, recordedFont_, fontHandle_, IsStockFont, StockFont, &EmfRecorder::EmitFont); }

    void EmitPen(std::uint32_t h, const Pen& p)
    {
        // A plain pen needs just style, width and colour. Caps, joins and custom dashes exist only
        // in the extended record written below.
        if (!p.geometric) {
            Record r(emr::CREATEPEN);
            r.U32(h);
            r.U32(static_cast<std::uint32_t>(p.style));
            r.I32(p.width);
            r.I32(0);
            r.U32(ResolveColor(p.color));
            Emit(r);
            return;
        }
        constexpr std::uint32_t kGeometric = 0x00010000u;
        Record r(emr::EXTCREATEPEN);
        r.U32(h);
        r.U32(0);  // no brush bitmap
        r.U32(0);
        r.U32(0);
        r.U32(0);
        // The pen type, dash style, end cap and join occupy separate bits of one field and are
        // simply combined.
        r.U32(kGeometric | static_cast<std::uint32_t>(p.style) | static_cast<std::uint32_t>(p.endCap) |
              static_cast<std::uint32_t>(p.join));
        // The field is unsigned, so a negative width would turn into a huge one; the dash lengths
        // below are limited for the same reason.
        r.U32(static_cast<std::uint32_t>(std::max(p.width, 0)));
        r.U32(BS_SOLID);
        r.U32(ResolveColor(p.color));
        r.U32(0);  // hatch
        bool user = p.style == PS_USERSTYLE;
        // The count must match the number of dash lengths written after it, so both depend on the
        // same condition.
        r.U32(user ? static_cast<std::uint32_t>(p.userDashes.size()) : 0);
        if (user)
            for (int d : p.userDashes)
                r.U32(static_cast<std::uint32_t>(std::max(d, 0)));
        Emit(r);
    }
    void EmitBrush(std::uint32_t h, const Brush& b)
    {
        Record r(emr::CREATEBRUSHINDIRECT);
        r.U32(h);
        r.U32(static_cast<std::uint32_t>(b.style));
        r.U32(ResolveColor(b.color));
        // The hatch field means something for hatched brushes only and is written as 0 for the
        // rest.
        r.U32(b.style == BS_HATCHED ? static_cast<std::uint32_t>(b.hatch) : 0);
        Emit(r);
    }
    void EmitFont(std::uint32_t h, const Font& f)
    {
        Record r(emr::EXTCREATEFONTINDIRECTW);
        r.U32(h);
        r.I32(f.height);
        r.I32(f.width);
        r.I32(f.escapement);
        r.I32(f.orientation);
        r.I32(f.weight);
        r.U8(f.italic ? 1 : 0);
        r.U8(f.underline ? 1 : 0);
        r.U8(f.strikeOut ? 1 : 0);
        r.U8(f.charSet);
        r.U8(0);  // output precision: default
        r.U8(0);  // clip precision: default
        r.U8(0);  // quality: default
        r.U8(f.pitchAndFamily);
        std::u16string face = Cp932ToUtf16(f.faceName);
        // Cuts the name to 31 units and then fills the field to exactly 32, so it always has its
        // full length and ends with a zero.
        face.resize(std::min<std::size_t>(face.size(), 31));
        face.resize(32, u'\0');
        for (char16_t c : face)
            r.U16(static_cast<std::uint16_t>(c));
        Emit(r);
    }

    // Writes the region with `offset` added: zero for a logical rectangle, the negated origin for
    // a device region. With the origin at 10, a device edge at 15 is recorded as 5.
    void EmitFillRgn(const std::vector<Rect>& rects, Point offset, const Brush& brush)
    {
        // A brush of its own, not selected; a stock one when it matches.
        std::uint32_t h;
        if (IsStockBrush(brush)) {
            h = StockBrush(brush);
        } else {
            h = NewHandle();
            EmitBrush(h, brush);
        }
        Rect rb = BoundsOfRects(rects);
        Record r(emr::FILLRGN);
        // The record's bounds are inclusive while the region data is exclusive, so a rectangle
        // from 0 to 10 has 9 here and 10 there.
        r.Rect32(rb.left + offset.x, rb.top + offset.y, rb.right + offset.x - 1, rb.bottom + offset.y - 1);
        r.U32(RegionDataSize(rects));
        r.U32(h);
        AppendRegionData(r, rects, offset);
        Emit(r);
        // The brush served this one record and was never selected, so it can go at once.
        // brushHandle_ and recordedBrush_ stay valid because they were not involved.
        DeleteHandle(h);
    }

    // `small` must be the answer of Fits16() for these same points; otherwise the casts to 16 bits
    // would cut coordinates off.
    static void AppendPoints(Record& r, const Point* pts, int count, bool small)
    {
        for (int i = 0; i < count; ++i) {
            if (small) {
                r.I16(static_cast<std::int16_t>(pts[i].x));
                r.I16(static_cast<std::int16_t>(pts[i].y));
            } else {
                r.Point32(pts[i]);
            }
        }
    }
    // The 16-bit form when every point fits, else the 32-bit one.
    void EmitPoly(std::uint32_t type16, std::uint32_t type32, const Point* pts, int count)
    {
        // A single point beyond the range, say x = 40000, moves the whole record to the 32-bit
        // form, as the formats cannot be mixed.
        bool small = Fits16(pts, count);
        Box b = BoxOfPoints(pts, count);
        Record r(small ? type16 : type32);
        r.Rect32(b.left, b.top, b.right, b.bottom);
        r.U32(static_cast<std::uint32_t>(count));
        AppendPoints(r, pts, count, small);
        Emit(r);
    }
    void EmitBox(std::uint32_t type, int left, int top, int right, int bottom)
    {
        if (!Open())
            return;
        SyncPen();
        SyncBrush();
        Record r(type);
        r.Rect32(left, top, right, bottom);
        Emit(r);
        Box b;
        // The drawn box ends one pixel before the right and bottom edges: 10 to 20 covers pixels
        // 10 to 19. Swapped corners are put in order first.
        b.Add(std::min(left, right), std::min(top, bottom), std::max(left, right) - 1, std::max(top, bottom) - 1);
        AddShape(b);
    }
    void EmitPathUse(std::uint32_t type, bool stroke, bool fill)
    {
        // Works on a finished path only, so a call between BeginPath() and EndPath() is ignored.
        if (!Open() || inPath_)
            return;
        if (stroke)
            SyncPen();
        if (fill)
            SyncBrush();
        // The pen that counts is the one selected now, not the one in use while the path was
        // built, which is why pathBox_ holds the bare outline. A fill alone has no pen to allow
        // for.
        Box b = stroke ? pathBox_.Inflated(PenReach(pen_)) : pathBox_;
        Record r(type);
        if (b.Empty())
            r.Rect32(0, 0, -1, -1);
        else
            r.Rect32(b.left, b.top, b.right, b.bottom);
        Emit(r);
        AddBounds(b.Moved(org_));
        // Painting uses the path up, so its box must not leak into the next one.
        pathBox_ = Box{};
    }
    void EmitStretchDib(int x, int y, int w, int h, int sx, int sy, int sw, int sh, int dibW, int dibH,
                        const std::vector<std::uint8_t>& bits, std::uint32_t rop)
    {
        Box b;
        // Handles mirrored targets: x = 50 with a width of -10 covers pixels 40 to 49.
        b.Add(std::min(x, x + w), std::min(y, y + h), std::max(x, x + w) - 1, std::max(y, y + h) - 1);
        Record r(emr::STRETCHDIBITS);
        r.Rect32(b.left, b.top, b.right, b.bottom);
        r.I32(x);
        r.I32(y);
        r.I32(sx);
        r.I32(sy);
        r.I32(sw);
        r.I32(sh);
        // The bytes before the bitmap header, counting the record's own type and size. The header
        // takes 40 more, so the pixels start at 120; adding or removing a field above the header
        // means changing this number.
        constexpr std::uint32_t kFixed = 80;
        constexpr std::uint32_t kInfo = 40;
        r.U32(kFixed);  // bitmap header right after the fixed part
        r.U32(kInfo);
        r.U32(kFixed + kInfo);
        r.U32(static_cast<std::uint32_t>(bits.size()));
        r.U32(0);  // colours are RGB values
        r.U32(rop);
        r.I32(w);
        r.I32(h);
        // The bitmap header: 24 bits per pixel, uncompressed, bottom-up.
        r.U32(kInfo);
        r.I32(dibW);
        r.I32(dibH);
        r.U16(1);
        r.U16(24);
        r.U32(0);
        r.U32(static_cast<std::uint32_t>(bits.size()));
        // Bitmaps state their resolution in pixels per metre: 96 dots per inch become 3780.
        std::int32_t ppm = static_cast<std::int32_t>(std::lround(ref_.dpiX / 0.0254));
        r.I32(ppm);
        r.I32(ppm);
        r.U32(0);
        r.U32(0);
        r.Bytes(bits.data(), bits.size());
        Emit(r);
        AddBounds(b.Moved(org_));
    }

    // ---- bounds
    void AddBounds(const Box& deviceBox) { bounds_.Add(deviceBox); }
    // A stroke's or a shape's logical box: inside a path it only extends
    // the path; else it is drawn at once.
    void AddStroke(const Box& logical)
    {
        // A path is collected in logical pixels and without the pen, as both the origin and the
        // pen's reach are applied when it is painted.
        if (inPath_)
            pathBox_.Add(logical);
        else
            AddBounds(logical.Inflated(PenReach(pen_)).Moved(org_));
    }
    void AddShape(const Box& logical) { AddStroke(logical); }

    // ---- text measuring
    int EmHeight() const
    {
        // A negative font height gives the character height directly; a positive one gives the
        // cell height, taken here as 11/10 of it. So -20 means 20, and 22 also leads to 20; zero
        // falls back to 16.
        if (font_.height < 0)
            return -font_.height;
        if (font_.height > 0)
            return std::max(1, font_.height * 10 / 11);
        return 16;
    }
    // The reverse of the above: a height of -20 yields a cell of 22.
    int CellHeight() const { return font_.height > 0 ? font_.height : EmHeight() * 11 / 10; }
    // The estimated width per CP932 byte, half the character height unless the font names a width.
    // A two-byte character therefore comes out twice as wide as a one-byte one.
    int HalfWidth() const { return font_.width > 0 ? font_.width : std::max(1, EmHeight() / 2); }

    Size MeasureText(const std::string& text)
    {
        if (measure_) {
            Font old = measure_->SelectFont(font_);
            Size s = measure_->GetTextExtent(text);
            measure_->SelectFont(old);
            return s;
        }
        int cx = 0;
        ForEachSjisChar(text, [&](std::string_view ch, std::size_t) { cx += HalfWidth() * static_cast<int>(ch.size()); });
        return Size{cx, CellHeight()};
    }
    // The UTF-16 text and the advance of each unit: the difference of the
    // extents of successive prefixes, so rounding does not add up.
    void Advances(const std::string& text, std::u16string& chars, std::vector<std::int32_t>& dx)
    {
        Font old;
        if (measure_)
            old = measure_->SelectFont(font_);
        int before = 0;
        ForEachSjisChar(text, [&](std::string_view ch, std::size_t end) {
            std::u16string units = Cp932ToUtf16(ch);
            // With prefix widths of 5, 11 and 16 the advances are 5, 6 and 5 and add up to the
            // measured total. The prefix ends on a character boundary, so a two-byte character is
            // never measured in halves.
            int after = measure_ ? measure_->GetTextExtent(text.substr(0, end)).cx
                                 : before + HalfWidth() * static_cast<int>(ch.size());
            for (std::size_t k = 0; k < units.size(); ++k) {
                chars.push_back(units[k]);
                // When one character becomes several units, the first carries the whole advance
                // and the rest add nothing, which keeps one entry per unit.
                dx.push_back(k == 0 ? after - before : 0);
            }
            before = after;
        });
        if (measure_)
            measure_->SelectFont(old);
    }
    // Where the text's cell lies for the alignment (logical pixels; the
    // box of the rotated cell when the font has an escapement).
    Box TextBox(int x, int y, Size extent)
    {
        // The alignment is a set of bit fields in which centre contains the bit of right, and
        // baseline that of bottom. Masking and comparing whole values keeps them apart.
        int h = textAlign_ & kTextAlignHorizontalMask;
        int v = textAlign_ & kTextAlignVerticalMask;
        // The corners are first placed relative to the reference point, so the rotation below
        // turns the cell around that point.
        double left = h == TA_RIGHT ? -extent.cx : h == TA_CENTER ? -extent.cx / 2.0 : 0.0;
        double top = 0;
        if (v == TA_BOTTOM)
            top = -extent.cy;
        else if (v == TA_BASELINE)
            top = -GetTextMetrics().ascent;
        double corners[4][2] = {{left, top}, {left + extent.cx, top}, {left, top + extent.cy},
                                {left + extent.cx, top + extent.cy}};
        // Escapement counts tenths of a degree. At 900 a cell 40 wide and 10 high has its far end
        // at about 0,-40, so the text runs upwards.
        double a = font_.escapement / 10.0 * std::numbers::pi / 180.0;
        double c = std::cos(a), s = std::sin(a);
        Box b;
        for (auto& p : corners) {
            // Counter-clockwise on the screen, whose y axis points down.
            double rx = p[0] * c + p[1] * s;
            double ry = -p[0] * s + p[1] * c;
            b.AddPoint(Point{x + static_cast<int>(std::floor(rx)), y + static_cast<int>(std::floor(ry))});
        }
        // The corners are edges, not pixels, so one is taken off for the inclusive box: a cell 40
        // wide at x = 100 covers 100 to 139.
        return Box{b.left, b.top, b.right - 1, b.bottom - 1};
    }

    EmfReference ref_;
    // Borrowed and possibly null; each use tests it and otherwise falls back to the estimates.
    Dc* measure_;
    // The records after the header, in replay order.
    std::vector<std::uint8_t> body_;
    std::size_t records_ = 0;
    bool finished_ = false;
    // Device pixels, already moved by the origin in force when each call was made.
    Box bounds_;

    // Indexed by handle, true while the object is alive. It stays empty until the first object is
    // created.
    std::vector<bool> slots_;
    // Starts at 1 because index 0 counts even when no object is ever created.
    std::size_t handleCount_ = 1;
    // The handles a replay would have selected at this point. They start as the stock objects of a
    // fresh context, so the first Replace() deletes nothing.
    std::uint32_t penHandle_ = emr::BLACK_PEN;
    std::uint32_t brushHandle_ = emr::WHITE_BRUSH;
    std::uint32_t fontHandle_ = emr::SYSTEM_FONT;
    // What the handles above stand for. The default descriptions match the initial stock objects,
    // so drawing with an untouched pen, brush or font records no selection.
    std::optional<Pen> recordedPen_ = Pen{};
    std::optional<Brush> recordedBrush_ = Brush{};
    std::optional<Font> recordedFont_ = Font{};

    Pen pen_;
    Brush brush_;
    Font font_;
    // These start values have to equal the defaults of a fresh context: a setter that finds no
    // change records nothing, so a different value here would be lost in the replay.
    int rop2_ = R2_COPYPEN;
    int bkMode_ = OPAQUE;
    ColorRef bkColor_ = 0xFFFFFF;
    ColorRef textColor_ = 0;
    int textAlign_ = TA_LEFT | TA_TOP;
    int fillMode_ = ALTERNATE;
    int arcDirection_ = AD_COUNTERCLOCKWISE;
    Point org_{};
    Point cur_{};
    // Device pixels; no value means no clip is set, which is not the same as an empty rectangle,
    // where everything is clipped away.
    std::optional<Rect> clip_;
    bool inPath_ = false;
    Box pathBox_;
};

}  // namespace

std::unique_ptr<EmfRecorderDc> CreateEmfRecorderDc(const EmfReference& reference, Dc* measure)
{
    return std::make_unique<EmfRecorder>(reference, measure);
}

bool WriteEmfFile(const std::string& path, const std::vector<std::uint8_t>& emf, FileError* cause,
                  std::string* keptCopy)
{
    // Fewer than eight bytes cannot even hold a record's type and size. This also catches the
    // empty result of a second Finish(), which would otherwise replace an existing file with an
    // empty one.
    if (emf.size() < 8) {
        if (cause)
            *cause = FileError::generic;
        return false;
    }
    return WriteFileAtomically(path, emf.data(), emf.size(), cause, keptCopy);
}

}  // namespace qv
