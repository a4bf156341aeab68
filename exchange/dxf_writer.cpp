/*
 * Turns an entity list into DXF text held in memory and then stores it through an atomic file
 * write. WriteDxfDrawing fills a DxfFileState from the request and calls WriteDxfFile, which
 * measures the list, refuses a drawing its reader would not take back, and has FormatDxfFrom build
 * the text. The text is a run of groups, a code line followed by a value line, appended by
 * DxfOutput. The state carries the filter, scale, origin and extents between these steps, so
 * origin and extents must be set before the first group is written.
 */
#include "exchange/dxf_writer.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <new>

#include "exchange/dxf_messages.h"
#include "exchange/dxf_output.h"
#include "exchange/exchange_extents.h"
#include "model/spline.h"
#include "platform/cp932.h"
#include "platform/file.h"

namespace {

// Indexed by an entity's line type number, 0 to 4. The order differs from the rows of
// WriteLtypeTable, but each name here must also have a row there, since entities refer to line
// types by name.
constexpr const char* kLineTypeNames[5] = {"CONTINUOUS", "HIDDEN", "DASHED", "CENTER", "PHANTOM"};

// "-0" of a value that is or rounds to nothing is written as "0".
void AppendWithoutNegativeZero(std::string& s, std::string_view text)
{
    // The sign goes only when nothing but minus, zeros and point is found: "-0.00" becomes "0.00",
    // while "-0.05" keeps its sign because of the 5.
    if (text.size() >= 2 && text[0] == '-' && text.find_first_not_of("-0.") == std::string_view::npos)
        text.remove_prefix(1);
    s.append(text);
}

void AppendFixed(std::string& s, double value, int decimals)
{
    // to_chars would spell these values as "inf" or "nan", which is no number to a DXF reader.
    if (!std::isfinite(value))
        value = 0.0;
    char buffer[64];
    auto r = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed, decimals);
    AppendWithoutNegativeZero(s, std::string_view(buffer, static_cast<std::size_t>(r.ptr - buffer)));
}

// The shortest fixed-point text of the float (to_chars is independent of the
// locale); the largest float takes 39 digits.
void AppendShortest(std::string& s, double value)
{
    // Narrowing first keeps the digits short: a float 0.1 widened to double would come out as
    // 0.10000000149011612, the float itself as 0.1.
    float f = static_cast<float>(value);
    if (!std::isfinite(f))
        f = 0.0f;
    // Small values need the most room: the smallest float, about 1e-45, takes 47 characters in
    // fixed notation.
    char buffer[64];
    auto r = std::to_chars(buffer, buffer + sizeof buffer, f, std::chars_format::fixed);
    AppendWithoutNegativeZero(s, std::string_view(buffer, static_cast<std::size_t>(r.ptr - buffer)));
}

void WriteHeader(DxfOutput& out)
{
    const DxfFileState& s = out.State();
    out.Group(0, "SECTION");
    out.Group(2, "HEADER");
    out.Group(999, "Quorvel2 DXF file (Tembro)");
    // The texts are code page 932: with the version of the format (R12) said
    // so, other programs read them right.
    out.Group(9, "$ACADVER");
    out.Group(1, "AC1009");
    out.Group(9, "$DWGCODEPAGE");
    out.Group(3, "ANSI_932");
    out.Group(9, "$EXTMIN");
    // Zero for both axes, as FormatDxfFrom puts the lower left corner at the origin; $EXTMAX below
    // therefore holds the width and height of the extents.
    out.Value(10, s.extMin[0]);
    out.Value(20, s.extMin[1]);
    out.Group(9, "$EXTMAX");
    out.Value(10, s.extMax[0]);
    out.Value(20, s.extMax[1]);
    out.Group(9, "$LIMMIN");
    out.Group(10, "0");
    out.Group(20, "0");
    out.Group(9, "$LIMMAX");
    out.Group(10, "64000");
    out.Group(20, "64000");
    out.Group(9, "$LTSCALE");
    out.Fixed(40, s.ltScale, 4);
    out.Group(0, "ENDSEC");
}

void WriteLtypeTable(DxfOutput& out)
{
    struct Row {
        const char* name;
        const char* description;  // UTF-8 here, CP932 in the file
        // Must equal the number of entries in elements, as a reader uses it to know how many 49
        // groups follow.
        const char* count;
        // The sum of the elements without their signs, a negative element being a gap: for CENTER
        // 700 + 100 + 100 + 100 = 1000.
        const char* length;
        // Refers to an array that lives as long as rows does; a Row copied out of this function
        // would be left with a dangling list.
        std::initializer_list<const char*> elements;
    };
    const Row rows[] = {
        {"CONTINUOUS", "実線", "0", "0", {}},
        {"HIDDEN", "点線", "2", "250", {"125", "-125"}},
        {"CENTER", "一点鎖線", "4", "1000", {"700", "-100", "100", "-100"}},
        {"PHANTOM", "二点鎖線", "6", "1000", {"500", "-100", "100", "-100", "100", "-100"}},
        {"DASHED", "破線", "2", "400", {"300", "-100"}},
    };
    out.Group(0, "TABLE");
    out.Group(2, "LTYPE");
    // The number of rows above; change both together.
    out.Group(70, "5");
    for (const Row& row : rows) {
        out.Group(0, "LTYPE");
        out.Group(2, row.name);
        out.Group(70, "64");
        // Converted because the header declares ANSI_932 for the texts of the file.
        out.Group(3, qv::Utf8ToCp932(row.description));
        out.Group(72, "65");
        out.Group(73, row.count);
        out.Group(40, row.length);
        for (const char* element : row.elements)
            out.Group(49, element);
    }
    out.Group(0, "ENDTAB");
}

void WriteLayerTable(DxfOutput& out)
{
    // Colour numbers by zero-based pen, so the last entry belongs to PEN8.
    const char* colours[8] = {"3", "2", "4", "3", "3", "3", "3", "7"};
    out.Group(0, "TABLE");
    out.Group(2, "LAYER");
    out.Group(70, "8");
    for (int pen = 0; pen < 8; ++pen) {
        out.Group(0, "LAYER");
        // The same name DxfOutput::Layer builds for an entity. If the two differed, entities would
        // name layers missing from this table.
        out.Group(2, "PEN" + std::to_string(pen + 1));
        out.Group(70, "0");
        out.Group(62, colours[pen]);
        // An entity without a line type group of its own takes this one, which is how the lines
        // written with line type -1 come out solid.
        out.Group(6, "CONTINUOUS");
    }
    out.Group(0, "ENDTAB");
}

void WriteStyleTable(DxfOutput& out)
{
    out.Group(0, "TABLE");
    out.Group(2, "STYLE");
    out.Group(70, "1");
    out.Group(0, "STYLE");
    // TextBody names this style in its group 7, so the two strings must stay equal.
    out.Group(2, "BIGFONT");
    out.Group(70, "64");
    out.Group(40, "0.0");
    out.Group(41, "1.0");
    out.Group(50, "0.0");
    out.Group(71, "0");
    out.Group(42, "0.2");
    out.Group(3, "");
    out.Group(4, "bigfont");
    out.Group(0, "ENDTAB");
}

void WriteTables(DxfOutput& out)
{
    out.Group(0, "SECTION");
    out.Group(2, "TABLES");
    WriteLtypeTable(out);
    WriteLayerTable(out);
    WriteStyleTable(out);
    out.Group(0, "ENDSEC");
}

void WriteCircleArc(DxfOutput& out, const Entity& e)
{
    out.X(10, ValueAt(e, 0));
    out.Y(20, ValueAt(e, 1));
    out.Value(40, ValueAt(e, 2));
    if (e.type == kEntityArc) {
        // The file's arcs run counter-clockwise: a clockwise one swaps its ends.
        const bool ccw = IsCounterClockwise(e.subtype);
        // A clockwise arc from 90 to 0 is written as 0 to 90, which covers the same quarter when
        // run counter-clockwise.
        out.Value(50, ValueAt(e, ccw ? 3 : 4));
        out.Value(51, ValueAt(e, ccw ? 4 : 3));
    }
}

// The polygon's edges from each vertex to the next (its values close it).
void WritePolygon(DxfOutput& out, const Entity& e)
{
    // Values are x, y pairs, and an odd last value is ignored. A closed triangle has 8 values, so
    // n is 4 and three lines are written.
    const std::size_t n = e.values.size() / 2;
    for (std::size_t i = 0; i + 1 < n; ++i)
        out.LineEntity(EntityPen(e), EntityLineType(e), e.values[2 * i], e.values[2 * i + 1], e.values[2 * i + 2],
                       e.values[2 * i + 3]);
}

// The spline as the chords the screen draws.
void WriteSpline(DxfOutput& out, const Entity& e)
{
    const std::vector<PlanPoint> samples = SampleSpline(e.values);
    // Comparing i + 1 rather than size() - 1 keeps the unsigned arithmetic from wrapping when
    // there are no samples.
    for (std::size_t i = 0; i + 1 < samples.size(); ++i)
        out.LineEntity(EntityPen(e), EntityLineType(e), samples[i].x, samples[i].y, samples[i + 1].x,
                       samples[i + 1].y);
}

void WriteEntity(DxfOutput& out, const Entity& e)
{
    const char* name = nullptr;
    // Types that map to one DXF entity only get their name here and are completed below. The
    // others are handed to a function that writes whole entities itself, so they must return
    // before the shared name and layer groups.
    switch (e.type) {
    case kEntityPoint: name = "POINT"; break;
    case kEntityLine: name = "LINE"; break;
    case kEntityCircle: name = "CIRCLE"; break;
    case kEntityArc: name = "ARC"; break;
    case kEntityText: name = "TEXT"; break;
    case kEntitySpline: WriteSpline(out, e); return;
    case kEntityPolygon: WritePolygon(out, e); return;
    case kEntityLeaderText: WriteDxfLeaderText(out, e); return;
    case kEntityDimension: WriteDxfDimension(out, e); return;
    case kEntityHatch: WriteDxfHatch(out, e); return;
    default: return;
    }
    out.Group(0, name);
    out.Layer(EntityPen(e));
    switch (e.type) {
    case kEntityPoint:
        out.X(10, ValueAt(e, 0));
        out.Y(20, ValueAt(e, 1));
        break;
    case kEntityLine:
        out.X(10, ValueAt(e, 0));
        out.Y(20, ValueAt(e, 1));
        out.X(11, ValueAt(e, 2));
        out.Y(21, ValueAt(e, 3));
        break;
    case kEntityCircle:
    case kEntityArc: WriteCircleArc(out, e); break;
    case kEntityText: out.TextBody(e); break;
    default: break;
    }
    // A text is drawn solid whatever its pen's line type: a reader that
    // strokes texts by their line type would break its characters.
    out.LineType(e.type == kEntityText ? 0 : EntityLineType(e));
}

// Whether the entity is one the file is to hold: not marked for removal, of
// the floor written, selected where only the selection is written.
bool IsWrittenToDxf(const Entity& e, const DxfFileState& state)
{
    // WriteDxfFile passes this same test to GetWritableExtents, so the check before writing and
    // WriteEntities judge the same entities.
    return e.state >= 0 && (state.selectedOnly == 0 || e.state == kStateSelected) && OnExportedFloor(e, state.floor);
}

void WriteEntities(DxfOutput& out, const EntityList* list)
{
    out.Group(0, "SECTION");
    out.Group(2, "ENTITIES");
    // A null list still yields a complete file: the section is opened and closed with nothing in
    // it.
    for (const Entity* e = list != nullptr ? list->head : nullptr; e != nullptr; e = e->next) {
        if (IsWrittenToDxf(*e, out.State()))
            WriteEntity(out, *e);
    }
    out.Group(0, "ENDSEC");
    out.Group(0, "EOF");
}

}  // namespace

// ---------------------------------------------------------------------------

void DxfOutput::Line(std::string_view text)
{
    text_.append(text);
    text_.append("\r\n");
}

void DxfOutput::Code(int code)
{
    char buffer[16];
    // Codes are right-aligned to three characters, so 0 is written as two blanks and a zero, and
    // 999 fills the field.
    std::snprintf(buffer, sizeof buffer, "%3d", code);
    Line(buffer);
}

void DxfOutput::Group(int code, std::string_view value)
{
    Code(code);
    Line(value);
}

void DxfOutput::Value(int code, double value)
{
    Code(code);
    AppendShortest(text_, value);
    text_.append("\r\n");
}

void DxfOutput::Fixed(int code, double value, int decimals)
{
    Code(code);
    AppendFixed(text_, value, decimals);
    text_.append("\r\n");
}

void DxfOutput::Layer(int pen)
{
    // Pens count from 0 here and from 1 in the layer names. A pen outside 0 to 7 falls back to
    // PEN1, as the layer table has no other names.
    if (pen < 0 || pen > 7)
        pen = 0;
    Group(8, "PEN" + std::to_string(pen + 1));
}

void DxfOutput::LineType(int lineType)
{
    Group(6, lineType >= 0 && lineType <= 4 ? kLineTypeNames[lineType] : kLineTypeNames[0]);
}

// Writes the groups that plain texts and leader texts share; the caller must already have written
// the entity name and the layer. Values 0 and 1 are the position, 2 the height and 4 the angle.
void DxfOutput::TextBody(const Entity& e)
{
    X(10, ValueAt(e, 0));
    Y(20, ValueAt(e, 1));
    Value(40, ValueAt(e, 2));
    Fixed(41, 1.0, 2);  // the text's own width is not written
    // A line of the file holds no line end: such bytes become blanks.
    std::string text = e.text;
    // A line end inside the text would make its rest be read as a group code and shift every later
    // pair. Replacing single bytes cannot split a two-byte character, as second bytes in CP932
    // start at 0x40.
    std::replace(text.begin(), text.end(), '\r', ' ');
    std::replace(text.begin(), text.end(), '\n', ' ');
    Group(1, text);
    Value(50, ValueAt(e, 4));
    Group(7, "BIGFONT");
}

void DxfOutput::LineEntity(int pen, int lineType, double x1, double y1, double x2, double y2)
{
    Group(0, "LINE");
    Layer(pen);
    X(10, x1);
    Y(20, y1);
    X(11, x2);
    Y(21, y2);
    // A negative line type leaves group 6 out, and the line then follows its layer.
    if (lineType >= 0)
        LineType(lineType);
}

namespace {

// The DXF text of the list, its origin from `extents`: those of the whole
// list (whatever will be written); a drawing without anything measured keeps
// its coordinates.
std::string FormatDxfFrom(DxfFileState* state, const EntityList* list, const ExchangeExtents& extents)
{
    // Must come before the subtraction below: empty extents have minima above maxima and would
    // give a huge origin and negative sides.
    if (extents.IsEmpty()) {
        state->originX = state->originY = 0.0f;
        state->extMax[0] = state->extMax[1] = 0.0f;
    } else {
        // With x from 1000 to 5000 the origin becomes 1000 and extMax[0] 4000.
        state->originX = extents.minX;
        state->originY = extents.minY;
        state->extMax[0] = extents.maxX - extents.minX;
        state->extMax[1] = extents.maxY - extents.minY;
    }
    state->extMin[0] = state->extMin[1] = 0.0f;
    state->extMin[2] = state->extMax[2] = 0.0f;

    // The state has to be complete by now, as WriteHeader reads the extents through out.
    DxfOutput out(*state);
    WriteHeader(out);
    WriteTables(out);
    WriteEntities(out, list);
    return std::move(out.Text());
}

}  // namespace

std::string FormatDxf(DxfFileState* state, const EntityList* list)
{
    // Makes no check of its own: unlike WriteDxfFile it formats the list even when
    // GetWritableExtents would refuse it.
    return FormatDxfFrom(state, list,
                         GetExchangeExtents(list != nullptr ? list->head : nullptr, ExtentsFormat::dxf));
}

int WriteDxfFile(DxfFileState* state, const std::string& path, const EntityList* list, std::string* message)
{
    ExchangeExtents extents;
    // The extents measured by this check are reused for the text below, so the list is not
    // measured twice.
    const WritableDrawing writable =
        GetWritableExtents(list != nullptr ? list->head : nullptr, ExtentsFormat::dxf, &extents,
                           [state](const Entity& e) { return IsWrittenToDxf(e, *state); });
    if (writable != WritableDrawing::writable) {
        if (message != nullptr)
            *message = DxfNotWritableMessage(path, WritableDrawingReasonUtf8(writable));
        return 1;
    }
    std::string text;
    qv::FileError cause = qv::FileError::none;
    std::string kept;
    // The text grows with the drawing, so running out of memory here is reported like any other
    // write error instead of ending the program.
    try {
        text = FormatDxfFrom(state, list, extents);
    } catch (const std::bad_alloc&) {
        cause = qv::FileError::outOfMemory;
    }
    // The order matters: after a failed format the write is skipped, so an incomplete text never
    // replaces an earlier file.
    if (cause != qv::FileError::none ||
        !qv::WriteFileAtomically(path, text.data(), text.size(), &cause, &kept)) {
        if (message != nullptr)
            *message = DxfWriteErrorMessage(path, cause, kept);
        return 1;
    }
    return 0;
}

ExchangeResult WriteDxfDrawing(const ExchangeWriteRequest& request)
{
    DxfFileState state;
    state.selectedOnly = request.selectedOnly ? 1 : 0;
    state.floor = request.floor;
    // Zero, negative, infinite and NaN scales all become 100.
    state.ltScale = std::isfinite(request.scale) && request.scale > 0.0f ? request.scale : 100.0f;
    ExchangeResult result;
    result.ok = WriteDxfFile(&state, request.path, request.list, &result.message) == 0;
    return result;
}
