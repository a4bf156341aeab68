#include "exchange/dxf_reader.h"

#include <charconv>
#include <cmath>
#include <cstdint>
#include <limits>
#include <new>
#include <string_view>
#include <vector>

#include "exchange/dxf_messages.h"
#include "exchange/exchange_extents.h"
#include "model/entity_list.h"
#include "model/record_file.h"
#include "platform/file.h"

namespace {

// The longest text an entity holds, in bytes.
constexpr std::size_t kMaxTextBytes = 126;
// How much of the file is read at a time.
constexpr std::size_t kChunkBytes = 1 << 20;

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

// A finite number that a float holds.
bool ParseNumber(std::string_view line, float* value)
{
    std::string_view s = TrimBlanks(line);
    if (!s.empty() && s.front() == '+')
        s.remove_prefix(1);
    const char* end = s.data() + s.size();
    double d = 0.0;
    auto [p, ec] = std::from_chars(s.data(), end, d, std::chars_format::general);
    if (s.empty() || ec != std::errc() || p != end || !std::isfinite(d) ||
        std::fabs(d) > static_cast<double>(std::numeric_limits<float>::max()))
        return false;
    *value = static_cast<float>(d);
    return true;
}

enum class Failure { none, damaged, noEntities, outOfMemory };

// The entity being collected: its values by group code.
struct Pending {
    int kind = 0;
    int lineType = 0;
    float x1 = 0, y1 = 0, x2 = 0, y2 = 0;
    float radius = 0, startAngle = 0, endAngle = 0;
    float height = 0, widthFactor = 1, angle = 0;
    std::string text;
    int line = 0;  // of the entity's 0 group code

    void Start(int k, int at)
    {
        *this = Pending{};
        kind = k;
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
        if (!haveCode_) {
            if (!ParseCode(line, &code_))
                return Fail(Failure::damaged);
            haveCode_ = true;
            return true;
        }
        haveCode_ = false;
        return Pair(code_, line);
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

private:
    bool Fail(Failure f)
    {
        failure_ = f;
        failureLine_ = lineNumber_;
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
                pending_.Start(EntityKind(value), lineNumber_ - 1);
            }
            return true;
        }
        if (sectionName && code == 2) {
            if (value == "ENTITIES") {
                section_ = Section::entities;
                sawEntities_ = true;
                pending_.Start(0, 0);
            } else if (value == "HEADER") {
                section_ = Section::header;
            }
            return true;
        }
        if (section_ == Section::header)
            return HeaderPair(code, value);
        if (section_ == Section::entities && pending_.kind != 0)
            return EntityPair(code, value);
        return true;
    }

    bool HeaderPair(int code, std::string_view value)
    {
        if (code == 9) {
            variable_ = value == "$EXTMIN"    ? state_->extMin
                        : value == "$EXTMAX"  ? state_->extMax
                        : value == "$LIMMIN"  ? state_->limMin
                        : value == "$LIMMAX"  ? state_->limMax
                                              : nullptr;
            ltScaleFollows_ = value == "$LTSCALE";
            return true;
        }
        if (variable_ != nullptr && (code == 10 || code == 20 || code == 30)) {
            if (!ParseNumber(value, &variable_[code / 10 - 1]))
                return Fail(Failure::damaged);
        } else if (ltScaleFollows_ && code == 40) {
            if (!ParseNumber(value, &state_->ltScale))
                return Fail(Failure::damaged);
        }
        return true;
    }

    // The value of a group code of the entity kind, or null.
    float* Slot(int code)
    {
        Pending& p = pending_;
        switch (code) {
        case 10: return &p.x1;
        case 20: return &p.y1;
        case 11: return p.kind == kEntityLine ? &p.x2 : nullptr;
        case 21: return p.kind == kEntityLine ? &p.y2 : nullptr;
        case 40:
            return p.kind == kEntityCircle || p.kind == kEntityArc ? &p.radius
                   : p.kind == kEntityText                         ? &p.height
                                                                   : nullptr;
        case 41: return p.kind == kEntityText ? &p.widthFactor : nullptr;
        case 50:
            return p.kind == kEntityArc ? &p.startAngle : p.kind == kEntityText ? &p.angle : nullptr;
        case 51: return p.kind == kEntityArc ? &p.endAngle : nullptr;
        default: return nullptr;
        }
    }

    bool EntityPair(int code, std::string_view value)
    {
        if (code == 6) {
            pending_.lineType = LineTypeOf(value);
        } else if (code == 1) {
            if (pending_.kind == kEntityText)
                pending_.text = FitCp932BeforeNul(std::string(value), kMaxTextBytes);
        } else if (float* slot = Slot(code)) {
            if (!ParseNumber(value, slot))
                return Fail(Failure::damaged);
        }
        return true;
    }

    // Creates the entity collected so far.
    bool Flush()
    {
        const Pending& p = pending_;
        if (p.kind == 0)
            return true;
        EntityAttr attr;
        attr.type = static_cast<std::int16_t>(p.kind);
        attr.word3 = MakePenAttr(p.lineType, 0);
        std::int16_t tags[5] = {kTagX, kTagY, 0, 0, 0};
        float values[5] = {p.x1, p.y1, 0, 0, 0};
        switch (p.kind) {
        case kEntityPoint:
            attr.valueCount = 2;
            break;
        case kEntityLine:
            attr.valueCount = 4;
            tags[2] = kTagX2, tags[3] = kTagY2;
            values[2] = p.x2, values[3] = p.y2;
            break;
        case kEntityCircle:
            attr.valueCount = 3;
            tags[2] = kTagRadius;
            values[2] = p.radius;
            break;
        case kEntityArc:
            attr.subtype = 1;  // counter-clockwise from the start angle to the end angle
            attr.valueCount = 5;
            tags[2] = kTagRadius, tags[3] = kTagStartAngle, tags[4] = kTagEndAngle;
            values[2] = p.radius, values[3] = p.startAngle, values[4] = p.endAngle;
            break;
        case kEntityText:
            attr.valueCount = 5;
            tags[2] = kTagHeight, tags[3] = kTagWidth, tags[4] = kTagAngle;
            // A width factor about 1 makes the text as wide as it is high; a
            // larger value is taken as the width itself.
            values[2] = p.height;
            values[3] = TextWidthOrHeight(p.widthFactor, p.height);
            values[4] = p.angle;
            break;
        default:
            return true;
        }
        pending_.kind = 0;
        entityLines_.push_back(p.line);
        if (CreateEntity(attr, p.text.c_str(), list_, tags, 0, values, nullptr) != 0)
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
    float* variable_ = nullptr;
    bool ltScaleFollows_ = false;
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

// Feeds the file's lines to the parser. False when the file cannot be read.
bool ParseFile(const std::string& path, DxfParser& parser)
{
    qv::FileStatus status;
    qv::File file;
    if (!qv::GetFileStatus(path, &status) || !status.isRegular || !file.Open(path, qv::FileMode::read))
        return false;
    std::vector<char> buffer(kChunkBytes);
    std::string carry;  // the start of a line that goes on in the next chunk
    for (;;) {
        qv::FileError cause = qv::FileError::none;
        const std::size_t got = file.ReadSome(buffer.data(), buffer.size(), &cause);
        if (got == 0) {
            if (cause != qv::FileError::none && cause != qv::FileError::endOfFile)
                return false;
            break;
        }
        std::string_view chunk(buffer.data(), got);
        while (!chunk.empty()) {
            const std::size_t nl = chunk.find('\n');
            if (nl == std::string_view::npos) {
                carry.append(chunk);
                break;
            }
            std::string_view line = chunk.substr(0, nl);
            chunk.remove_prefix(nl + 1);
            if (!carry.empty()) {
                carry.append(line);
                line = carry;
            }
            if (!line.empty() && line.back() == '\r')
                line.remove_suffix(1);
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
                std::string* message)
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
    result.ok = ReadDxfFile(&state, path, centre ? 1 : 0, list, &result.message) == 0;
    return result;
}
