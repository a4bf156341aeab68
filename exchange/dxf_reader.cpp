#include "exchange/dxf_reader.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <limits>
#include <new>
#include <string_view>
#include <vector>

#include "exchange/dxf_messages.h"
#include "exchange/passed_over.h"
#include "exchange/exchange_extents.h"
#include "model/entity_list.h"
#include "model/record_file.h"
#include "model/text_utils.h"
#include "platform/cp932.h"
#include "platform/cp932_literal.h"
#include "platform/file.h"

namespace {

// The longest text an entity holds, in bytes.
constexpr std::size_t kMaxTextBytes = 126;
// How much of the file is read at a time.
constexpr std::size_t kChunkBytes = 1 << 20;
// The longest line read: a group's value is at most 2049 characters, so a
// longer line is no DXF, however large the file.
constexpr std::size_t kMaxLineBytes = 1 << 16;
// The byte order mark some programs put before the first line.
constexpr std::string_view kUtf8Bom = "\uFEFF";
// The first version whose texts are UTF-8 (AutoCAD 2007's).
constexpr std::string_view kFirstUtf8Version = "AC1021";
// What a binary DXF file begins with.
constexpr std::string_view kBinarySentinel{"AutoCAD Binary DXF\r\n\x1a\0", 22};

// The entity kinds read, by the EntityType they become; 0 for the others.
int EntityKind(std::string_view name)
{
    if (name == "POINT")
        return kEntityPoint;
    if (name == "LINE")
        return kEntityLine;
    if (name == "CIRCLE")
        return kEntityCircle;
    if (name == "ARC")
        return kEntityArc;
    if (name == "TEXT")
        return kEntityText;
    return 0;
}

// The line type of PenAttr for a DXF line type name (compared exactly).
int LineTypeOf(std::string_view name)
{
    if (name == "HIDDEN")
        return 1;
    if (name == "DASHED")
        return 2;
    if (name == "CENTER")
        return 3;
    if (name == "PHANTOM")
        return 4;
    return 0;
}

// Millimetres per drawing unit of $INSUNITS (the table of the DXF
// reference); no units, and a code outside the table, are millimetres.
double MillimetresPerUnit(int code)
{
    switch (code) {
    case 1: return 25.4;                    // inches
    case 2: return 304.8;                   // feet
    case 3: return 1609344.0;               // miles
    case 5: return 10.0;                    // centimetres
    case 6: return 1000.0;                  // metres
    case 7: return 1.0e6;                   // kilometres
    case 8: return 25.4e-6;                 // microinches
    case 9: return 0.0254;                  // mils
    case 10: return 914.4;                  // yards
    case 11: return 1.0e-7;                 // angstroms
    case 12: return 1.0e-6;                 // nanometres
    case 13: return 1.0e-3;                 // microns
    case 14: return 100.0;                  // decimetres
    case 15: return 1.0e4;                  // decametres
    case 16: return 1.0e5;                  // hectometres
    case 17: return 1.0e12;                 // gigametres
    case 18: return 1.495978707e14;         // astronomical units
    case 19: return 9.4607304725808e18;     // light years
    case 20: return 3.0856775814913673e19;  // parsecs
    case 21: return 1200.0 / 3937.0 * 1000.0;  // US survey feet
    case 22: return 1000.0 / 39.37;            // US survey inches
    case 23: return 3600.0 / 3937.0 * 1000.0;  // US survey yards
    case 24: return 6336000.0 / 3937.0 * 1000.0;  // US survey miles
    default: return 1.0;                    // 0 no units, 4 millimetres
    }
}

std::string_view TrimBlanks(std::string_view s)
{
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t'))
        s.remove_prefix(1);
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t'))
        s.remove_suffix(1);
    return s;
}

bool ParseCode(std::string_view line, int* code)
{
    std::string_view s = TrimBlanks(line);
    if (!s.empty() && s.front() == '+')
        s.remove_prefix(1);
    const char* end = s.data() + s.size();
    auto [p, ec] = std::from_chars(s.data(), end, *code);
    return !s.empty() && ec == std::errc() && p == end;
}

// A finite number.
bool ParseNumber(std::string_view line, double* value)
{
    std::string_view s = TrimBlanks(line);
    if (!s.empty() && s.front() == '+')
        s.remove_prefix(1);
    const char* end = s.data() + s.size();
    double d = 0.0;
    auto [p, ec] = std::from_chars(s.data(), end, d, std::chars_format::general);
    if (s.empty() || ec != std::errc() || p != end || !std::isfinite(d))
        return false;
    *value = d;
    return true;
}

// A number that a float holds.
bool FitsFloat(double d) { return std::fabs(d) <= static_cast<double>(std::numeric_limits<float>::max()); }

bool ParseFloat(std::string_view line, float* value)
{
    double d = 0.0;
    if (!ParseNumber(line, &d) || !FitsFloat(d))
        return false;
    *value = static_cast<float>(d);
    return true;
}

// How an entity's plane lies, by its extrusion direction.
enum class Plane { drawing, mirrored, tilted };

// The plane of (0, 0, 1) is the drawing's; (0, 0, -1), the extrusion of every
// mirrored arc, maps its object coordinates by the arbitrary axis rule to
// x -> -x, y -> y. Any other direction is not flat in the plan.
Plane PlaneOf(const double n[3])
{
    const double length = std::sqrt(n[0] * n[0] + n[1] * n[1] + n[2] * n[2]);
    constexpr double kFlat = 1e-9;
    if (!(length > 0.0) || std::fabs(n[0]) > kFlat * length || std::fabs(n[1]) > kFlat * length)
        return Plane::tilted;
    return n[2] > 0.0 ? Plane::drawing : Plane::mirrored;
}

// A kind in the ENTITIES section that is no figure to count when it is
// passed over: what belongs to the entity before it (the vertices of a
// POLYLINE, the attributes of an INSERT, their end), and the viewports of
// paper space, which only show the model.
bool IsNoFigure(std::string_view name)
{
    return name == "VERTEX" || name == "SEQEND" || name == "ATTRIB" || name == "VIEWPORT";
}

enum class Failure { none, damaged, noEntities, outOfMemory, binary };

// The entity being collected: its values by group code.
struct Pending {
    int kind = 0;
    std::string name;  // as the file names it
    int lineType = 0;
    double x1 = 0, y1 = 0, x2 = 0, y2 = 0;
    double radius = 0, startAngle = 0, endAngle = 0;
    double height = 0, widthFactor = 1, angle = 0;
    int horizontal = 0, vertical = 0;  // a text's alignment (groups 72 and 73)
    bool hasPoint2 = false;            // a text's alignment point (group 11) given
    bool paperSpace = false;           // group 67 = 1: drawn on the sheet, not in the model
    double extrusion[3] = {0, 0, 1};
    std::string text;
    int line = 0;  // of the entity's 0 group code; 0 for none

    void Start(int k, std::string_view n, int at)
    {
        *this = Pending{};
        kind = k;
        name = n;
        line = at;
    }
};

class DxfParser {
public:
    DxfParser(DxfFileState* state, EntityList* list) : state_(state), list_(list) {}

    // One line, without its end. False once reading is over (the EOF pair,
    // or a failure).
    bool Line(std::string_view line)
    {
        ++lineNumber_;
        if (lineNumber_ == 1 && line.substr(0, kUtf8Bom.size()) == kUtf8Bom)
            line.remove_prefix(kUtf8Bom.size());
        if (!haveCode_) {
            if (!ParseCode(line, &code_))
                return Fail(Failure::damaged);
            haveCode_ = true;
            return true;
        }
        haveCode_ = false;
        return Pair(code_, line);
    }

    // The file is a binary DXF, which is not read.
    void Binary() { Fail(Failure::binary, 1); }

    // The next line is longer than any DXF line: the file is damaged there.
    void LineTooLong()
    {
        ++lineNumber_;
        Fail(Failure::damaged);
    }

    // After the last line: the file must have ended with its EOF pair.
    void Finish()
    {
        if (failure_ != Failure::none || done_)
            return;
        ++lineNumber_;
        Fail(Failure::damaged);
    }

    Failure Result() const
    {
        if (failure_ == Failure::none && !sawEntities_)
            return Failure::noEntities;
        return failure_;
    }
    int FailureLine() const { return failureLine_; }
    // The line of each entity created, in list order.
    const std::vector<int>& EntityLines() const { return entityLines_; }
    const PassedOver& Passed() const { return passed_; }

private:
    bool Fail(Failure f, int line = 0)
    {
        failure_ = f;
        failureLine_ = line != 0 ? line : lineNumber_;
        return false;
    }

    bool Pair(int code, std::string_view value)
    {
        const bool sectionName = expectSectionName_;
        expectSectionName_ = false;
        if (code == 0) {
            if (section_ == Section::entities && !Flush())
                return false;
            if (value == "EOF") {
                done_ = true;
                return false;
            }
            if (value == "SECTION") {
                expectSectionName_ = true;
                section_ = Section::other;
            } else if (value == "ENDSEC") {
                section_ = Section::none;
            } else if (section_ == Section::entities) {
                pending_.Start(EntityKind(value), value, lineNumber_ - 1);
            }
            return true;
        }
        if (sectionName && code == 2) {
            if (value == "ENTITIES") {
                section_ = Section::entities;
                sawEntities_ = true;
                pending_.Start(0, {}, 0);
            } else if (value == "HEADER") {
                section_ = Section::header;
            }
            return true;
        }
        if (section_ == Section::header)
            return HeaderPair(code, value);
        if (section_ == Section::entities && pending_.line != 0)
            return EntityPair(code, value);
        return true;
    }

    // The header variables read: the version (whether texts are UTF-8), the
    // units (the scale of every coordinate and length), and the extents,
    // limits and line type scale, which nothing read depends on: a value of
    // those that is no number leaves the field 0.
    bool HeaderPair(int code, std::string_view value)
    {
        if (code == 9) {
            point_ = value == "$EXTMIN"    ? state_->extMin
                     : value == "$EXTMAX"  ? state_->extMax
                     : value == "$LIMMIN"  ? state_->limMin
                     : value == "$LIMMAX"  ? state_->limMax
                                           : nullptr;
            variable_ = value == "$LTSCALE"    ? Variable::ltScale
                        : value == "$INSUNITS" ? Variable::units
                        : value == "$ACADVER"  ? Variable::version
                                               : Variable::other;
            return true;
        }
        if (point_ != nullptr && (code == 10 || code == 20 || code == 30)) {
            float v = 0.0f;
            point_[code / 10 - 1] = ParseFloat(value, &v) ? v : 0.0f;
        } else if (variable_ == Variable::ltScale && code == 40) {
            float v = 0.0f;
            state_->ltScale = ParseFloat(value, &v) ? v : 0.0f;
        } else if (variable_ == Variable::units && code == 70) {
            int units = 0;
            if (!ParseCode(value, &units))
                return Fail(Failure::damaged);
            unit_ = MillimetresPerUnit(units);
        } else if (variable_ == Variable::version && code == 1) {
            utf8Texts_ = TrimBlanks(value) >= kFirstUtf8Version;
        }
        return true;
    }

    // The value of a group code of the entity kind, or null.
    double* Slot(int code)
    {
        Pending& p = pending_;
        const bool round = p.kind == kEntityCircle || p.kind == kEntityArc;
        switch (code) {
        case 10: return &p.x1;
        case 20: return &p.y1;
        case 11: return p.kind == kEntityLine || p.kind == kEntityText ? &p.x2 : nullptr;
        case 21: return p.kind == kEntityLine || p.kind == kEntityText ? &p.y2 : nullptr;
        case 40: return round ? &p.radius : p.kind == kEntityText ? &p.height : nullptr;
        case 41: return p.kind == kEntityText ? &p.widthFactor : nullptr;
        case 50:
            return p.kind == kEntityArc ? &p.startAngle : p.kind == kEntityText ? &p.angle : nullptr;
        case 51: return p.kind == kEntityArc ? &p.endAngle : nullptr;
        // A point's and a line's coordinates are the drawing's whatever their
        // extrusion; those of circles, arcs and texts lie in their own plane.
        case 210:
        case 220:
        case 230:
            return round || p.kind == kEntityText ? &p.extrusion[code / 10 - 21] : nullptr;
        default: return nullptr;
        }
    }

    // A group of the entity: whether it is in paper space for every kind, the
    // values of the kinds read.
    bool EntityPair(int code, std::string_view value)
    {
        if (code == 67) {
            int space = 0;
            if (!ParseCode(value, &space))
                return Fail(Failure::damaged);
            pending_.paperSpace = space == 1;
            return true;
        }
        if (pending_.kind == 0)
            return true;
        if (code == 6) {
            pending_.lineType = LineTypeOf(value);
        } else if (code == 1) {
            // A character of a UTF-8 text that code page 932 cannot hold
            // becomes a full-width question mark.
            static const std::string kUnheld = "？"_cp932;
            if (pending_.kind == kEntityText)
                pending_.text = FitCp932BeforeNul(
                    utf8Texts_ ? qv::Utf8ToCp932(value, nullptr, kUnheld) : std::string(value), kMaxTextBytes);
        } else if ((code == 72 || code == 73) && pending_.kind == kEntityText) {
            if (!ParseCode(value, code == 72 ? &pending_.horizontal : &pending_.vertical))
                return Fail(Failure::damaged);
        } else if (double* slot = Slot(code)) {
            if (!ParseNumber(value, slot))
                return Fail(Failure::damaged);
            if (code == 11 || code == 21)
                pending_.hasPoint2 = true;
        }
        return true;
    }

    // A text placed by its alignment point whose writer left the start to
    // the reader: its group 10 is that point (no group 11, or the same one).
    // Aligned (3) and fitted (5) texts start at group 10 whatever else.
    static bool StartsAtAlignmentPoint(const Pending& p)
    {
        if (p.horizontal == 3 || p.horizontal == 5)
            return false;
        const bool aligned = p.horizontal == 1 || p.horizontal == 2 || p.horizontal == 4 || p.vertical == 1 ||
                             p.vertical == 2 || p.vertical == 3;
        return aligned && (!p.hasPoint2 || (p.x2 == p.x1 && p.y2 == p.y1));
    }

    // Moves a text's start (values 0, 1) from its alignment point to where
    // the program's text box (as long as its bytes at half its width each,
    // as high as its height, turned by its angle) puts that point: the
    // middle or the right end along the text, the middle or the top across.
    static void PlaceByAlignmentPoint(const Pending& p, double values[5])
    {
        const double length = 0.5 * values[3] * GetSjisByteLength(p.text);
        const double along = p.horizontal == 2 ? length : p.horizontal == 1 || p.horizontal == 4 ? length / 2 : 0.0;
        const double across =
            p.horizontal == 4 || p.vertical == 2 ? values[2] / 2 : p.vertical == 3 ? values[2] : 0.0;
        const double a = values[4] * 3.141592653589793 / 180.0;
        values[0] -= along * std::cos(a) - across * std::sin(a);
        values[1] -= along * std::sin(a) + across * std::cos(a);
    }

    // Counts an entity passed over: one of paper space under that name,
    // whatever its kind; any other under its own.
    void PassOver(const Pending& p)
    {
        static const std::string kPaperSpace = "ペーパー空間の図形"_cp932;
        if (!IsNoFigure(p.name))
            passed_.Add(p.paperSpace ? kPaperSpace : ShownName(p.name));
    }

    // Creates the entity collected so far, its coordinates and lengths in
    // millimetres.
    bool Flush()
    {
        Pending& p = pending_;
        if (p.line == 0)
            return true;
        if (p.kind == 0 || p.paperSpace) {
            PassOver(p);
            p.line = 0;
            return true;
        }
        const Plane plane = PlaneOf(p.extrusion);
        if (plane == Plane::tilted) {
            static const std::string kTilted = "（図面の面にないもの）"_cp932;
            passed_.Add(ShownName(p.name) + kTilted);
            p.line = 0;
            return true;
        }
        const bool atAlignmentPoint = p.kind == kEntityText && StartsAtAlignmentPoint(p);
        if (plane == Plane::mirrored) {
            p.x1 = -p.x1;
            const double start = p.startAngle;
            p.startAngle = 180.0 - p.endAngle;
            p.endAngle = 180.0 - start;
            p.angle = 180.0 - p.angle;
        }
        EntityAttr attr;
        attr.type = static_cast<std::int16_t>(p.kind);
        attr.word3 = MakePenAttr(p.lineType, 0);
        std::int16_t tags[5] = {kTagX, kTagY, 0, 0, 0};
        double values[5] = {p.x1 * unit_, p.y1 * unit_, 0, 0, 0};
        switch (p.kind) {
        case kEntityPoint:
            attr.valueCount = 2;
            break;
        case kEntityLine:
            attr.valueCount = 4;
            tags[2] = kTagX2, tags[3] = kTagY2;
            values[2] = p.x2 * unit_, values[3] = p.y2 * unit_;
            break;
        case kEntityCircle:
            attr.valueCount = 3;
            tags[2] = kTagRadius;
            values[2] = p.radius * unit_;
            break;
        case kEntityArc:
            attr.subtype = 1;  // counter-clockwise from the start angle to the end angle
            attr.valueCount = 5;
            tags[2] = kTagRadius, tags[3] = kTagStartAngle, tags[4] = kTagEndAngle;
            values[2] = p.radius * unit_, values[3] = p.startAngle, values[4] = p.endAngle;
            break;
        case kEntityText:
            attr.valueCount = 5;
            tags[2] = kTagHeight, tags[3] = kTagWidth, tags[4] = kTagAngle;
            // A width factor about 1 makes the text as wide as it is high; a
            // larger value is taken as the width itself.
            if (!FitsFloat(p.height) || !FitsFloat(p.widthFactor))
                return Fail(Failure::damaged, p.line);
            values[2] = p.height * unit_;
            values[3] = TextWidthOrHeight(static_cast<float>(p.widthFactor), static_cast<float>(p.height)) * unit_;
            values[4] = p.angle;
            if (atAlignmentPoint)
                PlaceByAlignmentPoint(p, values);
            break;
        default:
            return true;
        }
        float kept[5];
        for (int i = 0; i < attr.valueCount; ++i) {
            if (!FitsFloat(values[i]))
                return Fail(Failure::damaged, p.line);
            kept[i] = static_cast<float>(values[i]);
        }
        entityLines_.push_back(p.line);
        p.line = 0;
        if (CreateEntity(attr, p.text.c_str(), list_, tags, 0, kept, nullptr) != 0)
            return Fail(Failure::outOfMemory);
        ++state_->entityCount;
        return true;
    }

    enum class Section { none, header, entities, other };

    DxfFileState* state_;
    EntityList* list_;
    int lineNumber_ = 0;
    int code_ = 0;
    bool haveCode_ = false;
    bool expectSectionName_ = false;
    Section section_ = Section::none;
    bool sawEntities_ = false;
    bool done_ = false;
    enum class Variable { other, ltScale, units, version };
    float* point_ = nullptr;
    Variable variable_ = Variable::other;
    double unit_ = 1.0;       // millimetres per drawing unit
    bool utf8Texts_ = false;  // texts in UTF-8 (AC1021 and later)
    PassedOver passed_;
    Pending pending_;
    Failure failure_ = Failure::none;
    int failureLine_ = 0;
    std::vector<int> entityLines_;
};

// The line of the first entity read that a drawing file would not keep, or 0.
int LineBeyondDrawingFile(const EntityList& read, const std::vector<int>& lines)
{
    const Entity* beyond = FirstEntityBeyondDrawingFile(read.head);
    std::size_t i = 0;
    for (const Entity* e = read.head; e != nullptr && i < lines.size(); e = e->next, ++i) {
        if (e == beyond)
            return lines[i];
    }
    return 0;
}

// Feeds the file's lines to the parser as they come, a chunk at a time: what
// is held at once is a chunk and at most kMaxLineBytes of the line it cuts,
// never the file. False when the file cannot be read.
bool ParseFile(const std::string& path, DxfParser& parser)
{
    qv::FileStatus status;
    qv::File file;
    if (!qv::GetFileStatus(path, &status) || !status.isRegular || !file.Open(path, qv::FileMode::read))
        return false;
    std::vector<char> buffer(kChunkBytes);
    std::string carry;  // the start of a line that goes on in the next chunk
    for (bool first = true;; first = false) {
        qv::FileError cause = qv::FileError::none;
        const std::size_t got = file.ReadSome(buffer.data(), buffer.size(), &cause);
        if (got == 0) {
            if (cause != qv::FileError::none && cause != qv::FileError::endOfFile)
                return false;
            break;
        }
        std::string_view chunk(buffer.data(), got);
        if (first && chunk.starts_with(kBinarySentinel)) {
            parser.Binary();
            return true;
        }
        while (!chunk.empty()) {
            const std::size_t nl = chunk.find('\n');
            std::string_view line = chunk.substr(0, nl);
            // A line ends in its CR LF or LF, so one CR more may stand in it.
            if (carry.size() + line.size() > kMaxLineBytes + 1) {
                parser.LineTooLong();
                return true;
            }
            if (nl == std::string_view::npos) {
                carry.append(chunk);
                break;
            }
            chunk.remove_prefix(nl + 1);
            if (!carry.empty()) {
                carry.append(line);
                line = carry;
            }
            if (!line.empty() && line.back() == '\r')
                line.remove_suffix(1);
            if (line.size() > kMaxLineBytes) {
                parser.LineTooLong();
                return true;
            }
            const bool more = parser.Line(line);
            carry.clear();
            if (!more)
                return true;
        }
    }
    // A last line without its line end.
    if (!carry.empty()) {
        std::string_view line = carry;
        if (line.back() == '\r')
            line.remove_suffix(1);
        if (!parser.Line(line))
            return true;
    }
    parser.Finish();
    return true;
}

}  // namespace

int ReadDxfFile(DxfFileState* state, const std::string& path, int openAsDrawing, EntityList* list,
                std::string* message, PassedOver* passedOver)
{
    // Read apart, so that a refused file adds nothing.
    EntityList read;
    DxfFileState readState;
    Failure failure = Failure::none;
    int failureLine = 0;
    bool opened = false;
    try {
        DxfParser parser(&readState, &read);
        opened = ParseFile(path, parser);
        failure = parser.Result();
        failureLine = parser.FailureLine();
        if (passedOver != nullptr)
            *passedOver = parser.Passed();
        if (opened && failure == Failure::none && openAsDrawing == 1) {
            CentreAtUserOrigin(&read, ExtentsFormat::dxf);
            // A line of the opened drawing so far out that a save would drop
            // it is a damaged value.
            failureLine = LineBeyondDrawingFile(read, parser.EntityLines());
            if (failureLine != 0)
                failure = Failure::damaged;
        }
    } catch (const std::bad_alloc&) {
        failure = Failure::outOfMemory;
    }
    if (!opened || failure != Failure::none) {
        if (message != nullptr)
            *message = failure == Failure::outOfMemory ? DxfOutOfMemoryMessage(path)
                       : !opened                         ? DxfOpenErrorMessage(path)
                       : failure == Failure::noEntities  ? DxfNoEntitiesMessage(path)
                       : failure == Failure::binary      ? DxfBinaryMessage(path)
                                                         : DxfDamagedMessage(path, failureLine);
        if (state != nullptr)
            state->ltScale = 0.0f;
        return 1;
    }
    if (readState.ltScale < 0.001f)
        readState.ltScale = 100.0f;
    AppendEntities(list, &read);
    if (state != nullptr) {
        readState.selectedOnly = state->selectedOnly;
        readState.entityCount += state->entityCount;
        *state = readState;
    }
    return 0;
}

ExchangeResult ReadDxfDrawing(const std::string& path, bool centre, EntityList* list)
{
    DxfFileState state;
    ExchangeResult result;
    result.ok = ReadDxfFile(&state, path, centre ? 1 : 0, list, &result.message, &result.passedOver) == 0;
    if (!result.ok)
        result.passedOver = PassedOver{};
    return result;
}
