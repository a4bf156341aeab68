/*
 * Turns an entity list into a JWW archive: the header, the counted drawing objects, then a zero
 * count of block definitions. WriteJwwFile first checks that the drawing can be written;
 * EncodeJwwFile then builds the archive step by step, and Save stores it at the end. The steps
 * share one JwwReadContext: its colour table and scale must be settled before the first object,
 * since the colour number and the paper coordinates of a record are derived from them. The count
 * stands ahead of the objects, so CountJwwEntities and WriteJwwEntities must agree on how many
 * objects an entity becomes.
 */
#include "exchange/jww_writer.h"

#include <cmath>
#include <initializer_list>
#include <new>
#include <string_view>
#include <utility>
#include <vector>

#include "exchange/exchange_extents.h"
#include "exchange/exchange_formats.h"
#include "model/spline.h"
#include "platform/cp932.h"

namespace {

constexpr double kPi = 3.14159265358979;
// The model point that becomes paper 0, 0: PaperX and PaperY subtract it before dividing by the
// scale.
constexpr double kOriginX = 160160.0;
constexpr double kOriginY = 68250.0;
constexpr std::uint16_t kSchema = 230;
// Fills the pen colours left over when the drawing has fewer than nine counted colours. Colour()
// compares against these entries too.
constexpr COLORREF kUnusedColour = 0x00C0C000;

const char kLineClass[] = "CDataSen";
const char kArcClass[] = "CDataEnko";
const char kPointClass[] = "CDataTen";
const char kTextClass[] = "CDataMoji";

// Picks the types whose colours compete for a place in the colour table. Polygons, splines and
// leader texts are written but not counted; they take an equal entry or the nearest one.
bool TakesPartInColours(int type)
{
    return type == kEntityPoint || type == kEntityLine || type == kEntityCircle || type == kEntityArc ||
           type == kEntityText;
}

// The one test of what goes into the file, used by the extents check, the count and the writing
// passes alike. A marked entity is left out even when selectedOnly is off.
bool IsWritten(const Entity& e, const JwwReadContext& context)
{
    if (e.state == kStateMarked || !OnExportedFloor(e, context.floor))
        return false;
    return !context.selectedOnly || e.state == kStateSelected;
}

// The values are x, y pairs; an odd last value is ignored by the division.
std::size_t Points(const Entity& e) { return e.values.size() / 2; }

std::vector<PlanPoint> Vertices(const Entity& e)
{
    std::vector<PlanPoint> points(Points(e));
    for (std::size_t i = 0; i < points.size(); ++i)
        points[i] = {e.values[2 * i], e.values[2 * i + 1]};
    return points;
}

// JWW line style of the entity's line type; thick lines are solid.
std::uint8_t JwwLineStyle(const Entity& e)
{
    switch (PenLineType(e.word3)) {
    case 0:
        return 1;
    case 1:
        return 2;
    case 2:
        return 4;
    case 3:
        return 6;
    case 4:
        return 8;
    default:
        return 0;
    }
}

// Writes one archive object per call: class tag, common part, then the geometry in paper units. It
// keeps references to the archive and the context, so both must outlive it, and it must serve a
// single archive because lineClass_ is a class number of that archive.
class JwwObjectWriter {
public:
    JwwObjectWriter(ArchiveWriter& archive, const JwwReadContext& context) : ar_(archive), ctx_(context) {}

    void Line(const Entity& e, double x1, double y1, double x2, double y2)
    {
        // The pieces after the first of one polygon or spline refer back to
        // the first line class of the archive.
        if (continuation_ && lineClass_ != 0)
            ar_.ClassTag(lineClass_);
        else {
            // Only the first number is kept. A line followed by a polygon of four points gives a
            // new class tag for the line, another for the first edge, and two references to the
            // line's class for the other edges.
            const std::uint32_t number = ar_.NewClassTag(kLineClass, kSchema);
            if (lineClass_ == 0)
                lineClass_ = number;
        }
        Base(e);
        ar_.Double(PaperX(x1));
        ar_.Double(PaperY(y1));
        ar_.Double(PaperX(x2));
        ar_.Double(PaperY(y2));
    }

    // One line object per pair of consecutive points: the edges of a
    // polygon, the chords of a spline.
    void Polyline(const Entity& e, const std::vector<PlanPoint>& points)
    {
        // Written as i + 1 < size so that an empty list gives no pass instead of wrapping below
        // zero. No closing edge is added from the last point to the first.
        for (std::size_t i = 0; i + 1 < points.size(); ++i) {
            continuation_ = i > 0;
            Line(e, points[i].x, points[i].y, points[i + 1].x, points[i + 1].y);
        }
        // Without this the next separate line would be tagged as a piece of this polyline.
        continuation_ = false;
    }

    // Serves circles and arcs. A circle keeps the full turn and whole = 1; an arc is stored as a
    // start and a counterclockwise sweep in radians, whichever way the entity runs.
    void CircleArc(const Entity& e)
    {
        ar_.NewClassTag(kArcClass, kSchema);
        Base(e);
        ar_.Double(PaperX(e.values[0]));
        ar_.Double(PaperY(e.values[1]));
        ar_.Double(e.values[2] / ctx_.scale);
        double start = -0.70125992286628, sweep = 6.2831853071796;
        std::uint32_t whole = 1;
        if (e.type == kEntityArc) {
            const double a = e.values[3], b = e.values[4];
            // A clockwise arc is turned round by starting at its end angle. Counterclockwise from
            // 350 to 10 degrees gives start 350 and sweep 10 - 350 + 360 = 20; clockwise from 10
            // to 350 gives the same start and sweep. Equal angles give a sweep of 0, not a full
            // turn.
            if (IsCounterClockwise(e.subtype)) {
                start = a;
                sweep = b - a + (b < a ? 360.0 : 0.0);
            } else {
                start = b;
                sweep = a - b + (b > a ? 360.0 : 0.0);
            }
            start = start * kPi / 180.0;
            sweep = sweep * kPi / 180.0;
            whole = 0;
        }
        ar_.Double(start);
        ar_.Double(sweep);
        ar_.Double(0.0);  // tilt
        ar_.Double(1.0);  // flatness
        ar_.DoubleWord(whole);
    }

    void Point(const Entity& e)
    {
        ar_.NewClassTag(kPointClass, kSchema);
        Base(e);
        ar_.Double(PaperX(e.values[0]));
        ar_.Double(PaperY(e.values[1]));
        ar_.DoubleWord(0);
    }

    // The end point lies on the base line, at the text's angle, as far from
    // the start as the text is long (no spacing is written), so that the
    // JWW programs frame, pick and snap the text as one of their own.
    void Text(const Entity& e)
    {
        ar_.NewClassTag(kTextClass, kSchema);
        Base(e);
        const double x = e.values[0], y = e.values[1], height = e.values[2], width = e.values[3];
        // The length is in model units, like x and y, so the end point passes through PaperX and
        // PaperY just as the start does.
        const double length = JwwTextLength(e.text, width, 0.0);
        const double angle = e.values[4] * kPi / 180.0;
        ar_.Double(PaperX(x));
        ar_.Double(PaperY(y));
        ar_.Double(PaperX(x + length * std::cos(angle)));
        ar_.Double(PaperY(y + length * std::sin(angle)));
        ar_.DoubleWord(2);
        // Width goes before height, the reverse of their order in values. Both are divided by the
        // scale, while the angle below stays in degrees; the radians above serve only the end
        // point.
        ar_.Double(width / ctx_.scale);
        ar_.Double(height / ctx_.scale);
        ar_.Double(0.0);  // spacing
        ar_.Double(e.values[4]);
        ar_.String(e.font);
        ar_.String(e.text);
    }

private:
    // Model units to paper units: at scale 100, x = 160260 gives (160260 - 160160) / 100 = 1.
    double PaperX(double x) const { return (x - kOriginX) / ctx_.scale; }
    double PaperY(double y) const { return (y - kOriginY) / ctx_.scale; }

    // The file's colour of the entity: its own among colours 1..9, else the
    // nearest of them (never 0, the background).
    std::uint16_t Colour(const Entity& e) const
    {
        std::uint16_t nearest = 1;
        long best = -1;
        for (std::uint16_t i = 1; i < 10; ++i) {
            const COLORREF c = ctx_.penColors[i];
            if (c == e.colour)
                return i;
            const long dr = GetRValue(c) - GetRValue(e.colour), dg = GetGValue(c) - GetGValue(e.colour),
                       db = GetBValue(c) - GetBValue(e.colour);
            // Squared distance in red, green and blue: 0x000080 against 0x0000FF differs by 127 in
            // red alone, so d = 16129. The strict comparison below lets the lowest colour number
            // win a tie.
            const long d = dr * dr + dg * dg + db * db;
            if (best < 0 || d < best) {
                best = d;
                nearest = i;
            }
        }
        return nearest;
    }

    // The common part that opens the record of every object. From version 351 on a pen width word
    // follows the colour; none is written here, so the written version has to stay below that.
    void Base(const Entity& e)
    {
        ar_.DoubleWord(0);
        ar_.Byte(JwwLineStyle(e));
        ar_.Word(Colour(e));
        ar_.Word(static_cast<std::uint16_t>(e.layer));
        ar_.Word(0);
        ar_.Word(0);
    }

    ArchiveWriter& ar_;
    const JwwReadContext& ctx_;
    // Class number of the first line object in the archive; 0 until a line has been written.
    std::uint32_t lineClass_ = 0;
    // True only while Polyline writes the edges after its first one.
    bool continuation_ = false;
};

// What an entity of each type needs in values before it is written: what
// the reader then reads back.
bool HasValues(const Entity& e)
{
    return IsReadBack(e, ExtentsFormat::jww);
}

}  // namespace

// Sums the character widths, a two-byte character counting as the full width and a single byte as
// half, with the spacing scaled likewise by the character before the gap. No gap follows the last
// character. Width 3 and spacing 1 for one wide and one narrow character give 3 + 1 + 1.5 = 5.5. A
// lead byte at the very end counts as narrow, which keeps the index within the string.
double JwwTextLength(std::string_view cp932, double width, double spacing)
{
    double length = 0.0, gap = 0.0;
    for (std::size_t i = 0; i < cp932.size();) {
        const bool wide = qv::IsSjisLeadByte(static_cast<std::uint8_t>(cp932[i])) && i + 1 < cp932.size();
        const double share = wide ? 1.0 : 0.5;
        length += gap + width * share;
        gap = spacing * share;
        i += wide ? 2 : 1;
    }
    return length;
}

// Gives colours 1 to 9 to the most frequent entity colours, the commonest first. Twelve black
// lines and three red ones make colour 1 black and colour 2 red, and leave 3 to 9 at
// kUnusedColour. The whole list is counted, without the IsWritten test.
void BuildJwwColorTable(JwwReadContext* context, const Entity* first)
{
    // Colour 0 is the file's screen background: white, as the view's.
    context->penColors[0] = kViewBackground;
    for (std::size_t i = 1; i < 10; ++i)
        context->penColors[i] = kUnusedColour;
    std::pair<COLORREF, int> slots[32] = {};
    std::size_t found = 0;
    // Counting stops once 32 different colours are found, which keeps the slot index inside the
    // array.
    for (const Entity* e = first; e != nullptr && found < 32; e = e->next) {
        if (!TakesPartInColours(e->type))
            continue;
        std::size_t i = 0;
        while (i < found && slots[i].first != e->colour)
            ++i;
        if (i < found)
            ++slots[i].second;
        else
            slots[found++] = {e->colour, 1};
    }
    // An exchange sort that leaves the counts in descending order.
    for (std::size_t j = 0; j < 32; ++j)
        for (std::size_t k = 0; k < 32; ++k)
            if (k != j && slots[j].second > slots[k].second)
                std::swap(slots[j], slots[k]);
    // Stops at colour 9 however many colours were found; the rest are matched to the nearest entry
    // when objects are written.
    for (std::size_t i = 0; i < found && i + 1 < context->penColors.size(); ++i)
        context->penColors[i + 1] = slots[i].first;
}

// Writes the settings in the fixed order of the format. Nothing in the header names a field, so a
// value left out, added or written in another width shifts all that follows.
void WriteJwwHeader(ArchiveWriter& ar, JwwReadContext* context)
{
    // The negated test also catches a scale that is not a number. The correction is kept in the
    // context because the objects are divided by the same scale later.
    if (!(context->scale >= 1.0))
        context->scale = 100.0;
    // Integer literals in these lists are still written as doubles; moving one into words() would
    // change its size in the file.
    auto doubles = [&](std::initializer_list<double> values) {
        for (double v : values)
            ar.Double(v);
    };
    auto words = [&](std::initializer_list<std::uint32_t> values) {
        for (std::uint32_t v : values)
            ar.DoubleWord(v);
    };

    for (char c : std::string_view("JwwData."))
        ar.Byte(static_cast<std::uint8_t>(c));
    ar.DoubleWord(kJwwWrittenVersion);
    ar.String("");  // memo
    ar.DoubleWord(4);  // A4
    ar.DoubleWord(0);  // write layer group
    // All sixteen groups get the same scale; the reader keeps that of the first.
    for (int group = 0; group < 16; ++group) {
        ar.DoubleWord(group == 0 ? 3 : 2);
        ar.DoubleWord(0);
        ar.Double(context->scale);
        ar.DoubleWord(0);
        for (int layer = 0; layer < 16; ++layer) {
            ar.DoubleWord(layer == 0 ? 3 : 2);
            ar.DoubleWord(0);
        }
    }
    ar.DoubleWord(24800);
    for (int i = 0; i < 18; ++i)
        ar.DoubleWord(0);
    words({9494, 0});
    doubles({0, 0, 1});
    words({0, 1});
    doubles({15, 9, 9, -148.5, -105});
    // 16 groups of 16 layers make 256 names, and the 16 group names bring them to 272.
    for (int i = 0; i < 272; ++i)
        ar.String("");  // layer and layer group names
    doubles({0, 36});
    ar.DoubleWord(0);
    ar.Double(0);
    ar.DoubleWord(0);
    doubles({1, 0, 0, 1, 0, 0});
    for (int i = 0; i < 4; ++i)
        doubles({1, 0, 0});
    doubles({4900, 600, 2000, 200, 10308, 31085, 300, 1100, 75, 2850, 0});
    // The table made by BuildJwwColorTable, background first. The reader takes its screen colours
    // from here, so the position in this list is the colour number used in the records.
    for (std::size_t i = 0; i < 10; ++i)
        words({context->penColors[i], 1});
    struct PrinterPen {
        std::uint32_t colour, width;
        double radius;
    };
    // Fixed printer pens, independent of the drawing's colours. The reader turns to them only for
    // a dark screen background, and colour 0 is written as white.
    static const PrinterPen kPrinterPens[10] = {
        {0xFFFFFF, 1, 1.0}, {0xFFFF00, 1, 0.2}, {0x000000, 2, 0.3}, {0x00FF00, 3, 0.4}, {0x00FFFF, 4, 0.5},
        {0xFF00FF, 5, 0.5}, {0xFF0000, 6, 0.5}, {0x808000, 7, 0.5}, {0x0000E1, 8, 0.5}, {0xC0C0C0, 1, 1.0},
    };
    for (const PrinterPen& p : kPrinterPens) {
        words({p.colour, p.width});
        ar.Double(p.radius);
    }
    static const std::uint32_t kPatterns[8] = {0x99999999, 0xC3C3C3C3, 0xE7E7E7E7, 0xF99FF99F,
                                               0xFFF99FFF, 0xF24FF24F, 0xFFF24FFF, 0x22222222};
    static const std::uint32_t kUnits[8] = {4, 8, 8, 16, 32, 16, 32, 4};
    for (int i = 0; i < 8; ++i)
        words({kPatterns[i], kUnits[i], 1, 10});
    static const std::uint32_t kRandom[5][3] = {{1, 3, 5}, {1, 4, 10}, {2, 5, 15}, {2, 6, 20}, {2, 7, 25}};
    for (const auto& r : kRandom)
        words({0xCCB2B32A, r[0], r[1], r[0], r[2]});
    words({0xFFF99FFF, 32, 2, 20, 0xFFF24FFF, 32, 2, 20, 0xFFFE7FFF, 32, 2, 20, 0xFFFE7FFF, 32, 4, 40});
    // Stored in two's complement, as 4294962796. The cast is needed because a braced list of
    // unsigned values does not accept a negative constant.
    const std::uint32_t minus4500 = static_cast<std::uint32_t>(-4500);
    words({0, 0, 0, 0, 0, 0, 1, 1, 0, 0, 0, 22, 0, minus4500, minus4500, minus4500});
    doubles({2000, 1000000, 1000000, 1000000, 35.264389682755, 0, 0, 0, 0});
    words({10, 0xFF8000});
    static const double kTextKinds[10][3] = {{2, 2, 0},     {2.5, 2.5, 0}, {3, 3, 0.5}, {4, 4, 0.5}, {5, 5, 0.5},
                                             {6, 6, 1},     {7, 7, 1},     {8, 8, 1},   {9, 9, 1},   {10, 10, 1}};
    static const std::uint32_t kTextColours[10] = {1, 1, 2, 2, 3, 3, 4, 4, 5, 5};
    for (int i = 0; i < 10; ++i) {
        doubles({kTextKinds[i][0], kTextKinds[i][1], kTextKinds[i][2]});
        ar.DoubleWord(kTextColours[i]);
    }
    doubles({2.5, 2.5, 0});
    words({1, 2});
    doubles({5, 0});
    ar.DoubleWord(0);
    doubles({-1, 0, 1, -1, 0, 1});
}

// Tells how many objects WriteJwwEntities will write. The filter and the number per type must
// follow its passes; a changed pass needs the same change here.
std::uint32_t CountJwwEntities(const Entity* first, const JwwReadContext& context)
{
    std::uint32_t count = 0;
    for (const Entity* e = first; e != nullptr; e = e->next) {
        if (!IsWritten(*e, context) || !HasValues(*e))
            continue;
        switch (e->type) {
        case kEntityPoint:
        case kEntityLine:
        case kEntityCircle:
        case kEntityArc:
        case kEntityText:
            count += 1;
            break;
        case kEntityLeaderText:
            // The leader line and the text are separate objects.
            count += 2;
            break;
        case kEntityPolygon:
            // n points give n - 1 edges. The subtraction is unsigned, so it relies on HasValues
            // having turned away a polygon without points.
            count += static_cast<std::uint32_t>(Points(*e) - 1);
            break;
        case kEntitySpline: {
            // The chords of the drawn curve: (n - 1) spans of n + 2 samples.
            const std::uint32_t n = static_cast<std::uint32_t>(Points(*e));
            // Must equal the number of points SampleSpline returns, less one: four control points
            // give 3 * 6 = 18 chords.
            count += (n - 1) * (n + 2);
            break;
        }
        default:
            break;
        }
    }
    return count;
}

// Walks the list once per kind of object, so the file groups objects by kind and keeps list order
// only within a pass. `count` must come from CountJwwEntities with the same list and context.
void WriteJwwEntities(ArchiveWriter& ar, const JwwReadContext& context, std::uint32_t count, const Entity* first)
{
    ar.Count(count);
    JwwObjectWriter out(ar, context);
    auto pass = [&](auto&& write) {
        for (const Entity* e = first; e != nullptr; e = e->next)
            if (IsWritten(*e, context) && HasValues(*e))
                write(*e);
    };
    pass([&](const Entity& e) {
        if (e.type == kEntityLine)
            out.Line(e, e.values[0], e.values[1], e.values[2], e.values[3]);
        else if (e.type == kEntityPolygon)
            out.Polyline(e, Vertices(e));
        else if (e.type == kEntitySpline)
            out.Polyline(e, SampleSpline(e.values));
    });
    // A leader text is written in two places: its line here, from values 5 to 8, and its text in
    // the last pass, from values 0 to 4.
    pass([&](const Entity& e) {
        if (e.type == kEntityLeaderText)
            out.Line(e, e.values[5], e.values[6], e.values[7], e.values[8]);
    });
    pass([&](const Entity& e) {
        if (e.type == kEntityCircle)
            out.CircleArc(e);
    });
    pass([&](const Entity& e) {
        if (e.type == kEntityArc)
            out.CircleArc(e);
    });
    pass([&](const Entity& e) {
        if (e.type == kEntityPoint)
            out.Point(e);
    });
    pass([&](const Entity& e) {
        if (e.type == kEntityText || e.type == kEntityLeaderText)
            out.Text(e);
    });
    ar.Count(0);  // no block definitions
}

// The order matters: the header stores the colours built first and may correct the scale, and the
// objects use both.
void EncodeJwwFile(ArchiveWriter& archive, JwwReadContext* context, const Entity* first)
{
    BuildJwwColorTable(context, first);
    WriteJwwHeader(archive, context);
    WriteJwwEntities(archive, *context, CountJwwEntities(first, *context), first);
}

// Refuses a drawing that cannot be written before any archive is made, then encodes and saves it.
// `cause` may be null. The context's colours, and its scale if corrected, stay changed afterwards,
// even when saving fails.
JwwWriteResult WriteJwwFile(const std::string& path, JwwReadContext* context, const Entity* first,
                            qv::FileError* cause, std::string* keptCopy)
{
    if (cause)
        *cause = qv::FileError::none;
    ExchangeExtents extents;
    switch (GetWritableExtents(first, ExtentsFormat::jww, &extents,
                               [context](const Entity& e) { return IsWritten(e, *context); })) {
    case WritableDrawing::writable: break;
    case WritableDrawing::notKept: return JwwWriteResult::notWritable;
    case WritableDrawing::nothingReadBack: return JwwWriteResult::emptyDrawing;
    }
    try {
        // The archive learns the path only in Save, so running out of memory while encoding leaves
        // an existing file at `path` untouched.
        ArchiveWriter archive;
        EncodeJwwFile(archive, context, first);
        return archive.Save(path, cause, keptCopy) ? JwwWriteResult::ok : JwwWriteResult::writeFailed;
    } catch (const std::bad_alloc&) {
        if (cause)
            *cause = qv::FileError::outOfMemory;
        return JwwWriteResult::writeFailed;
    }
}
