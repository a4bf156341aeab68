#include "exchange/jww_reader.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <new>
#include <vector>

#include "exchange/exchange_extents.h"
#include "model/entity_list.h"
#include "model/record_file.h"
#include "platform/byte_source.h"
#include "platform/cp932_literal.h"
#include "platform/file.h"
#include "platform/message_box.h"

namespace {

constexpr double kPi = 3.14159265358979;
constexpr std::size_t kMaxText = 126;
constexpr std::size_t kMaxFontFace = 44;
// A block definition's members are the deepest objects a drawing nests.
constexpr int kMaxNesting = 2;

// Damage numbers of JwwReadErrorMessage.
constexpr int kErrorUnknownClass = 1;
constexpr int kErrorNullTag = 2;
constexpr int kErrorEndOfData = 3;
constexpr int kErrorBadNumber = 4;

enum JwwClass {
    kClassLine,
    kClassArc,
    kClassPoint,
    kClassText,
    kClassDimension,
    kClassSolid,
    kClassBlock,
    kClassList,
    kClassUnknown = -1,
};

int JwwClassOfName(const std::string& name)
{
    static const char* const kNames[] = {"CDataSen",    "CDataEnko",  "CDataTen",   "CDataMoji",
                                         "CDataSunpou", "CDataSolid", "CDataBlock", "CDataList"};
    for (int i = 0; i < 8; ++i)
        if (name == kNames[i])
            return i;
    return kClassUnknown;
}

// Paper sizes in millimetres by the header's paper code; an unknown code
// takes the A4 sheet (it only moves the drawing, which is centred anyway).
void PaperSize(std::uint32_t code, double* width, double* height)
{
    struct Sheet {
        double w, h;
    };
    static const Sheet kA[] = {{1189, 840}, {841, 594}, {594, 420}, {420, 297}, {297, 210}};
    Sheet s = kA[4];
    if (code <= 4)
        s = kA[code];
    else if (code >= 8 && code <= 11) {
        const double factor = static_cast<double>(2u << (code - 8));  // 2, 4, 8, 16
        s = {1189 * factor, 840 * factor};
    } else if (code == 12)
        s = {10000, 10000};
    else if (code == 13)
        s = {50000, 50000};
    else if (code == 14)
        s = {100000, 100000};
    *width = s.w;
    *height = s.h;
}

// Whether a colour is dark: below half of the full brightness, the channels
// weighted as the eye sees them.
bool IsDark(COLORREF c)
{
    return 299 * GetRValue(c) + 587 * GetGValue(c) + 114 * GetBValue(c) < 1000 * 128;
}

// A colour of the file as the drawing takes it: RGB, the view's background
// itself black.
COLORREF ShownColour(COLORREF c)
{
    c &= 0x00FFFFFF;
    return c == kViewBackground ? RGB(0, 0, 0) : c;
}

// The colours JWW colours 0..9 can take in the drawing: the screen colours
// at first. A drawing saved by a program set up with a dark screen (its
// colour 0, the background, dark) has light colours for it, which would not
// show on the view's white; its printer colours, meant for paper, are taken
// instead once the objects are read (ReadJwwEntities), unless an object is
// drawn in colour 0: on a screen of that background it would be invisible,
// so colour 0 is no background there (drawings of our earlier writer put the
// most used colour, black in a plan of black lines, in colour 0).
void SetJwwColours(JwwReadContext* context, const std::array<COLORREF, 10>& screen,
                   const std::array<COLORREF, 10>& printer)
{
    context->darkScreen = IsDark(screen[0] & 0x00FFFFFF);
    for (std::size_t i = 0; i < 10; ++i) {
        context->penColors[i] = ShownColour(screen[i]);
        context->printerColors[i] = ShownColour(printer[i]);
    }
}

int ErrorOfArchive(ArchiveError error)
{
    switch (error) {
    case ArchiveError::nullTag:
        return kErrorNullTag;
    case ArchiveError::unknownClass:
    case ArchiveError::badClassName:
        return kErrorUnknownClass;
    default:
        return kErrorEndOfData;
    }
}

// The common part of every record.
struct JwwBase {
    std::uint8_t style = 0;
    std::uint16_t colour = 0;
    std::uint16_t layer = 0;
};

class JwwObjectReader {
public:
    JwwObjectReader(ArchiveReader& archive, JwwReadContext& context, EntityList* list)
        : ar_(archive), ctx_(context), list_(list)
    {
    }

    // 0, or the damage number.
    int Error() const { return error_ ? error_ : (ar_.Ok() ? 0 : ErrorOfArchive(ar_.Error())); }

    // The JWW colour (0..9) of every entity created, in list order, and
    // whether one was drawn in colour 0.
    const std::vector<std::uint8_t>& ColourNumbers() const { return colourNumbers_; }
    bool DrawnInColourZero() const { return drawnInColourZero_; }

    bool ReadList(int depth)
    {
        std::uint32_t count = 0;
        if (!ar_.Count(count))
            return false;
        // Every object takes at least its two-byte tag.
        if (count > ar_.Remaining() / 2)
            return Fail(kErrorEndOfData);
        for (std::uint32_t i = 0; i < count; ++i)
            if (!ReadObject(depth))
                return false;
        return true;
    }

private:
    bool Fail(int number)
    {
        if (!error_)
            error_ = number;
        return false;
    }

    bool ReadObject(int depth)
    {
        int classId = 0;
        if (!ar_.ObjectTag(classId))
            return false;
        const bool keep = depth == 0;  // members of block definitions are dropped
        switch (JwwClassOfName(ar_.ClassName(classId))) {
        case kClassLine:
            return ReadLineRecord(keep);
        case kClassArc:
            return ReadArc(keep);
        case kClassPoint:
            return ReadPointRecord(keep);
        case kClassText:
            return ReadTextRecord(keep);
        case kClassDimension:
            return ReadDimension(keep);
        case kClassSolid:
            return SkipSolid(keep);
        case kClassBlock:
            return SkipBlock(keep);
        case kClassList:
            return SkipList(depth);
        default:
            return Fail(kErrorUnknownClass);
        }
    }

    bool ReadBase(JwwBase& base)
    {
        std::uint32_t group = 0;
        std::uint16_t penWidth = 0, layerGroup = 0, flags = 0;
        ar_.DoubleWord(group);
        ar_.Byte(base.style);
        ar_.Word(base.colour);
        if (ctx_.version >= 351)
            ar_.Word(penWidth);
        ar_.Word(base.layer);
        ar_.Word(layerGroup);
        return ar_.Word(flags);
    }

    bool Doubles(double* out, int n)
    {
        for (int i = 0; i < n; ++i)
            if (!ar_.Double(out[i]))
                return false;
        return true;
    }

    // A file value as a model number; false for one that is not finite.
    bool Model(double v, float* out)
    {
        const float f = static_cast<float>(v);
        if (!std::isfinite(f))
            return Fail(kErrorBadNumber);
        *out = f;
        return true;
    }
    bool X(double v, float* out) { return Model(v * ctx_.scale + ctx_.offsetX, out); }
    bool Y(double v, float* out) { return Model(v * ctx_.scale + ctx_.offsetY, out); }
    bool Length(double v, float* out) { return Model(v * ctx_.scale, out); }
    bool Degrees(double radians, float* out) { return Model(radians * 180.0 / kPi, out); }

    EntityAttr Attr(std::int16_t type, const JwwBase& base, std::int16_t valueCount) const
    {
        EntityAttr a;
        a.type = type;
        a.word3 = static_cast<std::int16_t>(MapJwwLineStyle(base.style) * 10);
        a.floor = 0;
        a.layer = MapJwwLayer(base.layer);
        a.valueCount = valueCount;
        return a;
    }
    static std::uint8_t ColourNumber(const JwwBase& base)
    {
        return static_cast<std::uint8_t>(base.colour <= 9 ? base.colour : 0);
    }

    bool Create(const EntityAttr& attr, const JwwBase& base, const std::int16_t* tags, const float* values,
                const char* text = nullptr, const char* font = nullptr)
    {
        const std::uint8_t number = ColourNumber(base);
        colourNumbers_.push_back(number);
        drawnInColourZero_ = drawnInColourZero_ || base.colour == 0;
        // The list is never null here: a failure is memory running out.
        if (CreateEntity(attr, text, list_, tags, ctx_.penColors[number], values, font) != 0)
            throw std::bad_alloc();
        return true;
    }

    bool ReadLineRecord(bool keep)
    {
        JwwBase base;
        double v[4];
        if (!ReadBase(base) || !Doubles(v, 4))
            return false;
        if (!keep)
            return true;
        static const std::int16_t kTags[] = {kTagX, kTagY, kTagX2, kTagY2};
        float f[4];
        if (!X(v[0], &f[0]) || !Y(v[1], &f[1]) || !X(v[2], &f[2]) || !Y(v[3], &f[3]))
            return false;
        return Create(Attr(kEntityLine, base, 4), base, kTags, f);
    }

    bool ReadArc(bool keep)
    {
        JwwBase base;
        double v[7];  // centre x, y, radius, start, arc angle, tilt, flatness
        std::uint32_t whole = 0;
        if (!ReadBase(base) || !Doubles(v, 7) || !ar_.DoubleWord(whole))
            return false;
        if (!keep)
            return true;
        float f[5];
        if (!X(v[0], &f[0]) || !Y(v[1], &f[1]) || !Length(v[2], &f[2]))
            return false;
        if (whole == 1) {
            static const std::int16_t kTags[] = {kTagX, kTagY, kTagRadius};
            return Create(Attr(kEntityCircle, base, 3), base, kTags, f);
        }
        // The flatness is not kept: an elliptic arc is read as a circular one.
        if (!Degrees(v[3] + v[5], &f[3]) || !Degrees(v[3] + v[5] + v[4], &f[4]))
            return false;
        static const std::int16_t kTags[] = {kTagX, kTagY, kTagRadius, kTagStartAngle, kTagEndAngle};
        EntityAttr a = Attr(kEntityArc, base, 5);
        a.subtype = f[4] < f[3] ? -1 : 1;
        return Create(a, base, kTags, f);
    }

    bool ReadPointRecord(bool keep)
    {
        JwwBase base;
        double v[2];
        std::uint32_t temporary = 0;
        if (!ReadBase(base) || !Doubles(v, 2) || !ar_.DoubleWord(temporary))
            return false;
        if (base.style == 100) {  // a marker: its code, angle and scale
            std::uint32_t code = 0;
            double more[2];
            if (!ar_.DoubleWord(code) || !Doubles(more, 2))
                return false;
        }
        if (!keep)
            return true;
        static const std::int16_t kTags[] = {kTagX, kTagY};
        float f[2];
        if (!X(v[0], &f[0]) || !Y(v[1], &f[1]))
            return false;
        return Create(Attr(kEntityPoint, base, 2), base, kTags, f);
    }

    bool ReadTextRecord(bool keep)
    {
        JwwBase base;
        double v[4];  // start x, y, end x, y
        std::uint32_t kind = 0;
        double size[4];  // width, height, spacing, angle in degrees
        std::string font, text;
        if (!ReadBase(base) || !Doubles(v, 4) || !ar_.DoubleWord(kind) || !Doubles(size, 4) || !ar_.String(font) ||
            !ar_.String(text))
            return false;
        if (!keep)
            return true;
        if (ctx_.textRecords != nullptr)
            ctx_.textRecords->push_back({v[0], v[1], v[2], v[3], size[0], size[1], size[2], size[3], text});
        static const std::int16_t kTags[] = {kTagX, kTagY, kTagHeight, kTagWidth, kTagAngle};
        float f[5];
        if (!X(v[0], &f[0]) || !Y(v[1], &f[1]) || !Length(size[1], &f[2]) || !Length(size[0], &f[3]) ||
            !Model(size[3], &f[4]))
            return false;
        f[3] = TextWidthOrHeight(f[3], f[2]);
        const std::string cutText = FitCp932BeforeNul(text, kMaxText);
        const std::string cutFont = FitCp932BeforeNul(font, kMaxFontFace);
        // A text without a font name takes the drawing's default face.
        return Create(Attr(kEntityText, base, 5), base, kTags, f, cutText.c_str(),
                      cutFont.empty() ? nullptr : cutFont.c_str());
    }

    // A dimension: its line and its text become entities; from version 420
    // on, a word and the records of its two extension lines and four points
    // follow, which are read and dropped.
    bool ReadDimension(bool keep)
    {
        JwwBase base;
        if (!ReadBase(base) || !ReadLineRecord(keep) || !ReadTextRecord(keep))
            return false;
        if (ctx_.version < 420)
            return true;
        std::uint16_t sxfMode = 0;
        if (!ar_.Word(sxfMode))
            return false;
        for (int i = 0; i < 2; ++i)
            if (!ReadLineRecord(false))
                return false;
        for (int i = 0; i < 4; ++i)
            if (!ReadPointRecord(false))
                return false;
        return true;
    }

    // What the drawing list holds that is not read is counted; the members
    // of block definitions are not shown anyway.
    void PassOver(bool counted, const std::string& kind)
    {
        if (counted)
            ctx_.passedOver.Add(kind);
    }

    bool SkipSolid(bool counted)
    {
        JwwBase base;
        double v[8];
        if (!ReadBase(base) || !Doubles(v, 8))
            return false;
        std::uint32_t rgb = 0;
        if (base.colour == 10 && !ar_.DoubleWord(rgb))
            return false;
        static const std::string kSolid = "ソリッド"_cp932;
        PassOver(counted, kSolid);
        return true;
    }

    bool SkipBlock(bool counted)
    {
        JwwBase base;
        double v[5];
        std::uint32_t number = 0;
        if (!ReadBase(base) || !Doubles(v, 5) || !ar_.DoubleWord(number))
            return false;
        static const std::string kBlock = "ブロック図形"_cp932;
        PassOver(counted, kBlock);
        return true;
    }

    // A block definition: number, referred flag, creation time (a 32-bit
    // time value), name, then its own list of members.
    bool SkipList(int depth)
    {
        if (depth + 1 >= kMaxNesting)
            return Fail(kErrorBadNumber);
        JwwBase base;
        std::uint32_t number = 0, referred = 0, time = 0;
        if (!ReadBase(base) || !ar_.DoubleWord(number) || !ar_.DoubleWord(referred) || !ar_.DoubleWord(time) ||
            !ar_.SkipString())
            return false;
        return ReadList(depth + 1);
    }

    ArchiveReader& ar_;
    JwwReadContext& ctx_;
    EntityList* list_;
    int error_ = 0;
    std::vector<std::uint8_t> colourNumbers_;
    bool drawnInColourZero_ = false;
};

// A dark screen whose colour 0 no object is drawn in was a background: the
// printer colours are taken, for the table and for every entity read.
void TakeColoursForTheView(JwwReadContext* context, const JwwObjectReader& reader, Entity* first)
{
    if (!context->darkScreen || reader.DrawnInColourZero())
        return;
    std::copy(context->printerColors.begin(), context->printerColors.end(), context->penColors.begin());
    const std::vector<std::uint8_t>& numbers = reader.ColourNumbers();
    std::size_t i = 0;
    for (Entity* e = first; e != nullptr && i < numbers.size(); e = e->next, ++i)
        e->colour = context->penColors[numbers[i]];
}

}  // namespace

std::string JwwReadErrorMessage(int number)
{
    char text[32];
    std::snprintf(text, sizeof text, "JWW Read ERROR! #%04d", number);
    return text;
}

int MapJwwLineStyle(int style)
{
    switch (style) {
    case 2: case 9:
        return 1;
    case 3: case 4:
        return 2;
    case 5: case 6:
        return 3;
    case 7: case 8:
        return 4;
    default:
        return 0;
    }
}

std::int16_t MapJwwLayer(std::uint16_t layer)
{
    return static_cast<std::int16_t>(layer <= 9 ? layer : 9);
}

int ReadJwwHeader(JwwReadContext* context, ArchiveReader& ar, std::string* message)
{
    auto refuse = [&](std::string text) {
        *message = std::move(text);
        return 1;
    };
    char magic[8];
    if (!ar.Bytes(magic, 8) || std::memcmp(magic, "JwwData.", 8) != 0)
        return refuse(kJwwNotJwwMessage);
    std::uint32_t version = 0;
    if (!ar.DoubleWord(version))
        return refuse(JwwReadErrorMessage(kErrorEndOfData));
    if (version == 0)
        return refuse(kJwwNotJwwMessage);
    if (version < kJwwOldestVersion)
        return refuse(kJwwOldVersionMessage);
    if (version > kJwwNewestVersion)
        return refuse(kJwwNewVersionMessage);
    context->version = version;

    std::uint32_t paper = 0;
    double scale = 0.0;
    ar.SkipString();          // memo
    ar.DoubleWord(paper);     // paper size
    ar.SkipDoubleWords(1);    // write layer group
    for (int group = 0; group < 16; ++group) {
        double groupScale = 0.0;
        ar.SkipDoubleWords(2);  // state, write layer
        ar.Double(groupScale);
        ar.SkipDoubleWords(1 + 16 * 2);  // protection, the layers' state and protection
        if (group == 0)
            scale = groupScale;
    }
    ar.SkipDoubleWords(21);
    ar.SkipDoubles(3);
    ar.SkipDoubleWords(2);
    ar.SkipDoubles(5);
    for (int i = 0; i < 16 * 16 + 16; ++i)  // layer names, layer group names
        ar.SkipString();
    ar.SkipDoubles(2);
    ar.SkipDoubleWords(1);
    ar.SkipDoubles(1);
    if (version >= 300)
        ar.SkipDoubles(2);
    ar.SkipDoubleWords(1);
    ar.SkipDoubles(6);
    if (version >= 300) {
        for (int i = 0; i < 8 + 2; ++i) {
            ar.SkipDoubles(3);
            ar.SkipDoubleWords(1);
        }
    } else {
        ar.SkipDoubles(4 * 3);
    }
    ar.SkipDoubles(10 + 1);
    std::array<COLORREF, 10> screen{}, printer{};
    for (std::size_t i = 0; i < 10; ++i) {
        ar.DoubleWord(screen[i]);
        ar.DoubleWord(context->penWidths[i]);
    }
    for (std::size_t i = 0; i < 10; ++i) {
        ar.DoubleWord(printer[i]);
        ar.SkipDoubleWords(1);
        ar.SkipDoubles(1);
    }
    SetJwwColours(context, screen, printer);
    ar.SkipDoubleWords(8 * 4 + 5 * 5 + 4 * 4);
    ar.SkipDoubleWords(16);
    ar.SkipDoubles(9);
    ar.SkipDoubleWords(2);
    if (version >= 420) {
        ar.SkipDoubleWords(257 * 2);
        for (int i = 0; i < 257; ++i) {
            ar.SkipString();
            ar.SkipDoubleWords(2);
            ar.SkipDoubles(1);
        }
        ar.SkipDoubleWords(33 * 4);
        for (int i = 0; i < 33; ++i) {
            ar.SkipString();
            ar.SkipDoubleWords(1);
            ar.SkipDoubles(10);
        }
    }
    for (int i = 0; i < 10; ++i) {
        ar.SkipDoubles(3);
        ar.SkipDoubleWords(1);
    }
    ar.SkipDoubles(3);
    ar.SkipDoubleWords(2);
    ar.SkipDoubles(2);
    ar.SkipDoubleWords(1);
    ar.SkipDoubles(6);
    if (!ar.Ok())
        return refuse(JwwReadErrorMessage(kErrorEndOfData));

    // A scale that is no scale draws the sheet at 1:1.
    context->scale = std::isfinite(scale) && scale > 0.0 ? scale : 1.0;
    double width = 0.0, height = 0.0;
    PaperSize(paper, &width, &height);
    context->sheetWidth = context->scale * width;
    context->sheetHeight = context->scale * height;
    context->offsetX = context->sheetWidth * 0.5;
    context->offsetY = context->sheetHeight * 0.5;
    return 0;
}

int ReadJwwEntities(ArchiveReader& archive, JwwReadContext* context, EntityList* list, std::string* message)
{
    int error = 0;
    bool outOfMemory = false;
    try {
        Entity* const oldTail = list->tail;
        JwwObjectReader reader(archive, *context, list);
        reader.ReadList(0);
        error = reader.Error();
        TakeColoursForTheView(context, reader, oldTail != nullptr ? oldTail->next : list->head);
    } catch (const std::bad_alloc&) {
        outOfMemory = true;
    }
    context->replacedCharacters = archive.Replacements();
    // The block definitions after the list are not read.
    if (error != 0 || outOfMemory) {
        FreeAllEntities(list);
        *message = outOfMemory ? std::string(qv::kOutOfMemoryMessage) : JwwReadErrorMessage(error);
        return 1;
    }
    return 0;
}

int ReadJwwFile(EntityList* list, JwwReadContext* context, ArchiveReader& archive, std::string* message,
                bool centre)
{
    message->clear();
    if (ReadJwwHeader(context, archive, message) != 0 || ReadJwwEntities(archive, context, list, message) != 0)
        return 1;
    if (!centre)
        return 0;
    CentreAtUserOrigin(list, ExtentsFormat::jww);
    // A line of the opened drawing so far out that a save would drop it is a
    // number no drawing holds.
    if (FirstEntityBeyondDrawingFile(list->head) != nullptr) {
        FreeAllEntities(list);
        *message = JwwReadErrorMessage(kErrorBadNumber);
        return 1;
    }
    return 0;
}

int ReadJwwFile(EntityList* list, JwwReadContext* context, const std::string& path, std::string* message,
                bool centre)
{
    // Read as the objects need it, never whole: a file of holes or one whose
    // counts promise more than it holds is refused from what it holds.
    qv::ByteSource file;
    if (!file.Open(path)) {
        *message = kJwwOpenErrorMessage;
        return 1;
    }
    char magic[8] = {};
    if (!file.Read(0, magic, sizeof magic) || std::memcmp(magic, "JwwData.", 8) != 0) {
        *message = file.Error() != qv::FileError::none ? kJwwOpenErrorMessage : kJwwNotJwwMessage;
        return 1;
    }
    ArchiveReader archive(file);
    const int r = ReadJwwFile(list, context, archive, message, centre);
    if (r != 0 && file.Error() != qv::FileError::none) {
        FreeAllEntities(list);
        *message = kJwwOpenErrorMessage;  // the file could not be read, whatever it holds
    }
    return r;
}
