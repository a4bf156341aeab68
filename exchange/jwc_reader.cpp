#include "exchange/jwc_reader.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstring>
#include <limits>
#include <new>
#include <optional>

#include "exchange/exchange_extents.h"
#include "model/entity_list.h"
#include "model/record_file.h"
#include "platform/binary_io.h"
#include "platform/checked_cast.h"
#include "platform/cp932_literal.h"
#include "platform/file.h"
#include "platform/message_box.h"

namespace {

constexpr double kPi = 3.141592653589793;
constexpr std::size_t kBlockSize = 200;
constexpr std::size_t kNumberField = 11;  // characters of one header number
constexpr std::size_t kMaxText = 126;
constexpr std::size_t kLineRecord = 22;
constexpr std::size_t kArcRecord = 32;
constexpr std::size_t kTextRecord = 24;
constexpr std::size_t kTextHeightsAt = 1753;
constexpr std::size_t kLineRecordsAt = 2421;  // newer layout; 32 bytes earlier in the older
// The longest string read for a text record, without its NUL: far more than
// the format's texts hold (and a text keeps kMaxText of it), so that the
// strings, and with them the file, are bounded by the header's count.
constexpr std::size_t kMaxString = 4096;

const char kBlock0Message[] = "ERROR:1002 JWC_HEADER#1 CAN'T RAED";
const char kBlockMessage[] = "*ERROR:Read!";
constexpr auto& kLinesMessage = "ERROR:READ 線要素の読み込み"_cp932;
constexpr auto& kArcsMessage = "ERROR:READ 円弧要素の読み込み"_cp932;
constexpr auto& kTextsMessage = "ERROR:READ 文字要素の読み込み"_cp932;

struct JwcTable {
    std::size_t newerSize, olderSize;
    const char* message;
};

// The tables from offset 800 on, in file order.
const JwcTable kTables[] = {
    {404, 404, "ERROR:READ (01) 仮点のＸ座標"_cp932},
    {404, 404, "ERROR:READ (02) 仮点のＹ座標"_cp932},
    {101, 101, "ERROR:READ (03) 仮点のレイヤ"_cp932},
    {22, 22, "ERROR:READ (04) 文字のペン番号"_cp932},
    {22, 22, "ERROR:READ (05) 文字の幅"_cp932},
    {22, 22, "ERROR:READ (06) 文字の高さ"_cp932},
    {22, 22, "ERROR:READ (07) 文字の間隔"_cp932},
    {64, 32, "ERROR:READ (08) レイヤグループのスケール"_cp932},
    {16, 16, "ERROR:READ (09) サーチレイヤーグループ"_cp932},
    {256, 256, "ERROR:READ (09) サーチレイヤ"_cp932},
    {16, 16, "ERROR:READ  (11) 表示レイヤグループ"_cp932},
    {256, 256, "ERROR:READ  (12) 表示レイヤ"_cp932},
    {16, 16, "ERROR:READ  // (13) 表示レイヤ"_cp932},
};

// A header number that must be a whole number from 0 up.
std::optional<std::int32_t> WholeNumber(float v)
{
    const std::optional<std::int32_t> n = qv::CheckedCast<std::int32_t>(v);
    if (!n || *n < 0 || static_cast<float>(*n) != v)
        return std::nullopt;
    return n;
}

// Paper widths in millimetres of paper codes 0..4; every other code,
// whatever number it is, 10000 (as codes 5..9).
double PaperWidth(float code)
{
    static const double kWidths[] = {1189, 841, 594, 420, 297};
    const std::optional<std::int32_t> n = WholeNumber(code);
    return n && *n <= 4 ? kWidths[*n] : 10000.0;
}

bool CountOf(float v, std::size_t* out)
{
    const std::optional<std::int32_t> n = WholeNumber(v);
    if (!n)
        return false;
    *out = static_cast<std::size_t>(*n);
    return true;
}

// Line style of a line or arc to the model's line type.
int JwcLineType(std::uint8_t style)
{
    static const int kTypes[10] = {0, 0, 1, 2, 2, 3, 3, 4, 4, 1};
    return style <= 9 ? kTypes[style] : 0;
}

// The colour byte to a palette entry, as a COLORREF naming that entry.
COLORREF JwcColour(std::uint8_t colour)
{
    static const int kEntries[13] = {0, 11, 0, 14, 11, 17, 16, 13, 15, 14, 18, 0, 0};
    return 0x01000000u + static_cast<COLORREF>(colour <= 12 ? kEntries[colour] : 0);
}

std::int16_t JwcLayer(std::uint8_t layer) { return static_cast<std::int16_t>(layer <= 9 ? layer : 9); }

// An angle field: whole degrees up to 360, else degrees with 16 fractional bits.
double JwcAngle(std::uint32_t raw) { return raw <= 360 ? static_cast<double>(raw) : raw / 65536.0; }

float FloatAt(const std::uint8_t* p)
{
    float f;
    std::uint8_t b[4] = {p[0], p[1], p[2], p[3]};
    std::memcpy(&f, b, 4);
    return f;
}

// How far the older layout's tables and records lie before the newer one's:
// 0 when block 0 holds "a.f.m", else 32.
std::size_t LayoutShift(const std::uint8_t* block0)
{
    const std::string_view text(reinterpret_cast<const char*>(block0), kBlockSize);
    return text.find("a.f.m") != std::string_view::npos ? 0 : 32;
}

class JwcDecoder {
public:
    JwcDecoder(JwwReadContext& context, const std::vector<std::uint8_t>& bytes, EntityList* list)
        : ctx_(context), bytes_(bytes), list_(list)
    {
    }

    // 0, or 1 with the message.
    int Decode(std::string* message)
    {
        if (bytes_.size() < kBlockSize)
            return Fail(message, kBlock0Message);
        const std::size_t d = LayoutShift(bytes_.data());
        if (bytes_.size() < 4 * kBlockSize)
            return Fail(message, kBlockMessage);
        float numbers[32] = {};
        float unused[28] = {};
        if (!ParseCommaNumbers(numbers, Block(1), 32))
            return Fail(message, kJwcHeaderErrorMessage);
        ParseCommaNumbers(unused, Block(2), 28);

        // Every table in turn; the data must hold each whole.
        std::size_t at = 4 * kBlockSize;
        for (const JwcTable& t : kTables) {
            at += d == 0 ? t.newerSize : t.olderSize;
            if (bytes_.size() < at)
                return Fail(message, t.message);
        }
        for (std::size_t i = 0; i < 11; ++i) {
            const std::uint8_t* p = bytes_.data() + kTextHeightsAt + 2 * i;
            ctx_.jwcTextHeights[i] = static_cast<double>(qv::LittleU16(p)) * 0.1;
        }

        const double divisor = numbers[30];
        ctx_.jwcScale = numbers[9] * (PaperWidth(numbers[11]) / divisor);
        std::size_t lines = 0, arcs = 0, texts = 0;
        if (divisor == 0.0 || !std::isfinite(ctx_.jwcScale) || !(ctx_.jwcScale > 0.0) ||
            !CountOf(numbers[0], &lines) || !CountOf(numbers[1], &arcs) || !CountOf(numbers[2], &texts))
            return Fail(message, kJwcHeaderErrorMessage);

        at = kLineRecordsAt - d;
        if (!Lines(at, lines))
            return Fail(message, kLinesMessage);
        at += lines * kLineRecord;
        if (!Arcs(at, arcs))
            return Fail(message, kArcsMessage);
        at += arcs * kArcRecord;
        if (!Texts(at, texts))
            return Fail(message, kTextsMessage);
        return 0;
    }

private:
    int Fail(std::string* message, const char* text)
    {
        *message = text;
        return 1;
    }

    std::string_view Block(std::size_t i) const
    {
        return std::string_view(reinterpret_cast<const char*>(bytes_.data()) + i * kBlockSize, kBlockSize);
    }

    bool Has(std::size_t at, std::size_t count, std::size_t size) const
    {
        return at <= bytes_.size() && count <= (bytes_.size() - at) / size;
    }

    // A file value times the factor; false for a value that is no number.
    bool Scaled(double v, float* out) const
    {
        const float f = static_cast<float>(v * ctx_.jwcScale);
        if (!std::isfinite(f))
            return false;
        *out = f;
        return true;
    }

    bool Create(const EntityAttr& attr, const std::int16_t* tags, COLORREF colour, const float* values,
                const char* text = nullptr)
    {
        // The list is never null here: a failure is memory running out.
        if (CreateEntity(attr, text, list_, tags, colour, values, nullptr) != 0)
            throw std::bad_alloc();
        return true;
    }

    bool Lines(std::size_t at, std::size_t count)
    {
        if (!Has(at, count, kLineRecord))
            return false;
        static const std::int16_t kTags[] = {kTagX, kTagY, kTagX2, kTagY2};
        for (std::size_t i = 0; i < count; ++i) {
            const std::uint8_t* r = bytes_.data() + at + i * kLineRecord;
            float v[4];
            for (int k = 0; k < 4; ++k)
                if (!Scaled(FloatAt(r + 4 * k), &v[k]))
                    return false;
            EntityAttr a;
            a.type = kEntityLine;
            a.word3 = static_cast<std::int16_t>(JwcLineType(r[16]) * 10);
            a.layer = JwcLayer(r[18]);
            a.valueCount = 4;
            if (!Create(a, kTags, JwcColour(r[17]), v))
                return false;
        }
        return true;
    }

    bool Arcs(std::size_t at, std::size_t count)
    {
        if (!Has(at, count, kArcRecord))
            return false;
        for (std::size_t i = 0; i < count; ++i) {
            const std::uint8_t* r = bytes_.data() + at + i * kArcRecord;
            float v[5];
            for (int k = 0; k < 3; ++k)
                if (!Scaled(FloatAt(r + 4 * k), &v[k]))
                    return false;
            const std::uint32_t start = qv::LittleU32(r + 14), end = qv::LittleU32(r + 18);
            EntityAttr a;
            a.word2 = 1;
            a.word3 = static_cast<std::int16_t>(JwcLineType(r[26]) * 10);
            a.layer = JwcLayer(r[30]);
            if (start == 0 && end == 0) {
                static const std::int16_t kTags[] = {kTagX, kTagY, kTagRadius};
                a.type = kEntityCircle;
                a.valueCount = 3;
                if (!Create(a, kTags, JwcColour(r[27]), v))
                    return false;
                continue;
            }
            const double offset = qv::LittleU32(r + 22) / 65536.0;
            v[3] = static_cast<float>(JwcAngle(start) + offset);
            v[4] = static_cast<float>(JwcAngle(end) + offset);
            static const std::int16_t kTags[] = {kTagX, kTagY, kTagRadius, kTagStartAngle, kTagEndAngle};
            a.type = kEntityArc;
            a.subtype = 1;
            a.valueCount = 5;
            if (!Create(a, kTags, JwcColour(r[27]), v))
                return false;
        }
        return true;
    }

    // The strings follow the records, one after the other, each up to its
    // NUL byte; a string area that ends before one, or a string longer than
    // kMaxString, is a cut file.
    bool Texts(std::size_t at, std::size_t count)
    {
        if (!Has(at, count, kTextRecord))
            return false;
        std::size_t strings = at + count * kTextRecord;
        for (std::size_t i = 0; i < count; ++i) {
            const std::uint8_t* r = bytes_.data() + at + i * kTextRecord;
            const std::uint8_t* first = bytes_.data() + strings;
            const void* nul = std::memchr(first, 0, std::min(bytes_.size() - strings, kMaxString + 1));
            if (nul == nullptr)
                return false;
            const std::string text(reinterpret_cast<const char*>(first),
                                   static_cast<const std::uint8_t*>(nul) - first);
            strings += text.size() + 1;

            float x, y, x2, y2;
            if (!Scaled(FloatAt(r), &x) || !Scaled(FloatAt(r + 4), &y) || !Scaled(FloatAt(r + 8), &x2) ||
                !Scaled(FloatAt(r + 12), &y2))
                return false;
            const double dx = static_cast<double>(x2) - x, dy = static_cast<double>(y2) - y;
            float width = 1.0f, height = 0.0f;
            if (!text.empty()) {
                width = static_cast<float>(std::sqrt(dx * dx + dy * dy) / static_cast<double>(text.size()));
                height = 2.0f * width;
            } else {
                const std::uint8_t index = r[20] <= 10 ? r[20] : 0;
                height = static_cast<float>(ctx_.jwcTextHeights[index] * ctx_.jwcScale);
            }
            // An empty text's width of 1 is none: it is as wide as it is high.
            const float values[5] = {x, y, height, TextWidthOrHeight(width, height),
                                     static_cast<float>(std::atan2(dy, dx) * 180.0 / kPi)};
            if (!std::isfinite(values[2]) || !std::isfinite(values[3]))
                return false;
            static const std::int16_t kTags[] = {kTagX, kTagY, kTagHeight, kTagWidth, kTagAngle};
            EntityAttr a;
            a.type = kEntityText;
            a.subtype = 1;
            a.layer = JwcLayer(r[21]);
            a.valueCount = 5;
            if (!Create(a, kTags, 0, values, FitCp932(text, kMaxText).c_str()))
                return false;
        }
        return true;
    }

    JwwReadContext& ctx_;
    const std::vector<std::uint8_t>& bytes_;
    EntityList* list_;
};

}  // namespace

bool ParseCommaNumbers(float* out, std::string_view block, int count)
{
    for (int i = 0; i < count; ++i)
        out[i] = 0.0f;
    std::string number;
    int n = 0;
    for (std::size_t i = 0; i < block.size() && i < kBlockSize && block[i] != '\0' && n < count; ++i) {
        const char c = block[i];
        if (c != ',') {
            if (number.size() == kNumberField)
                return false;
            number += c;
            continue;
        }
        // As "%f" reads: blanks, an optional sign, the longest number.
        std::size_t p = 0;
        while (p < number.size() && (number[p] == ' ' || number[p] == '\t' || number[p] == '\r' || number[p] == '\n'))
            ++p;
        if (p < number.size() && number[p] == '+')
            ++p;
        float value = 0.0f;
        std::from_chars(number.data() + p, number.data() + number.size(), value);
        out[n++] = value;
        number.clear();
    }
    return true;
}

std::uint64_t JwcBytesNeeded(const std::vector<std::uint8_t>& head)
{
    const std::uint64_t tables = kLineRecordsAt;  // the header and the tables, in either layout
    if (head.size() < 2 * kBlockSize)
        return tables;
    float numbers[32] = {};
    std::size_t lines = 0, arcs = 0, texts = 0;
    if (!ParseCommaNumbers(numbers, std::string_view(reinterpret_cast<const char*>(head.data()) + kBlockSize,
                                                     kBlockSize),
                           32) ||
        !CountOf(numbers[0], &lines) || !CountOf(numbers[1], &arcs) || !CountOf(numbers[2], &texts))
        return tables;
    return tables - LayoutShift(head.data()) + std::uint64_t{lines} * kLineRecord + std::uint64_t{arcs} * kArcRecord +
           std::uint64_t{texts} * (kTextRecord + kMaxString + 1);
}

int DecodeJwcFile(JwwReadContext* context, const std::vector<std::uint8_t>& bytes, EntityList* list,
                  std::string* message, bool centre)
{
    message->clear();
    int result = 1;
    try {
        JwcDecoder decoder(*context, bytes, list);
        result = decoder.Decode(message);
    } catch (const std::bad_alloc&) {
        *message = qv::kOutOfMemoryMessage;
    }
    if (result != 0) {
        FreeAllEntities(list);
        return result;
    }
    if (!centre)
        return 0;
    // Texts take no part in the extents of a JWC drawing, but one of texts
    // alone is centred with them (the JWW table is the JWC one with texts).
    const bool textsOnly = GetExchangeExtents(list->head, ExtentsFormat::jwc).IsEmpty();
    CentreAtUserOrigin(list, textsOnly ? ExtentsFormat::jww : ExtentsFormat::jwc);
    // A line of the opened drawing so far out that a save would drop it
    // cannot be read as it is.
    if (FirstEntityBeyondDrawingFile(list->head) != nullptr) {
        FreeAllEntities(list);
        *message = kLinesMessage;
        return 1;
    }
    return 0;
}

int ReadJwcFile(JwwReadContext* context, const std::string& path, EntityList* list, std::string* message,
                bool centre)
{
    // The head, then after it as much more as the header says the drawing
    // can need: no more of the file is read, however large it is.
    std::vector<std::uint8_t> bytes;
    try {
        qv::File file;
        bool read = file.Open(path, qv::FileMode::read) && ReadFileOn(file, 2 * kBlockSize, bytes);
        if (read) {
            const std::uint64_t rest = std::max<std::uint64_t>(JwcBytesNeeded(bytes), bytes.size()) - bytes.size();
            read = ReadFileOn(
                file, static_cast<std::size_t>(std::min<std::uint64_t>(rest, std::numeric_limits<std::size_t>::max())),
                bytes);
        }
        if (!read) {
            *message = kJwcOpenErrorMessage;
            return 1;
        }
    } catch (const std::bad_alloc&) {  // no room for the file's bytes
        *message = qv::kOutOfMemoryMessage;
        return 1;
    }
    return DecodeJwcFile(context, bytes, list, message, centre);
}
