// What the readers of the other formats give a drawing, checked across all
// four: what a save keeps of it is what was read (texts, lines far out), and
// memory running out anywhere in a read fails the read as a whole.

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <initializer_list>
#include <limits>
#include <string>
#include <vector>

#include "exchange/archive.h"
#include "exchange/dxf_messages.h"
#include "exchange/dxf_reader.h"
#include "exchange/exchange_formats.h"
#include "platform/file_name_label.h"
#include "exchange/jwc_reader.h"
#include "exchange/jww_reader.h"
#include "exchange/pko_file.h"
#include "model/entity.h"
#include "model/entity_list.h"
#include "model/qvl_file.h"
#include "platform/cp932_literal.h"
#include "platform/file.h"
#include "platform/cp932.h"
#include "platform/message_box.h"
#include "tests/exchange/dxf_fixture.h"
#include "tests/exchange/jwc_fixture.h"
#include "tests/exchange/jww_fixture.h"
#include "tests/exchange/pko_image.h"
#include "tests/platform/failing_new.h"
#include "tests/platform/temp_folder.h"

namespace {

enum class Format { dxf, jww, jwc, pko };

struct Import {
    bool ok = false;
    std::string message;  // for PKO the result's message
};

// Reads the bytes as the open command of the format does, centred at the
// user origin (a DXF file from "drawing.dxf" in the folder, written first).
// With `failAt` from 0 on, the allocations of the reader's own call are
// counted from there and the `failAt`th fails (none for 0).
Import ReadAs(Format format, const std::vector<std::uint8_t>& bytes, EntityList* list, const TempFolder& folder,
              long failAt = -1)
{
    const std::string path = folder / "drawing.dxf";
    if (format == Format::dxf) {
        EXPECT_TRUE(qv::WriteFileAtomically(path, bytes.data(), bytes.size()));
    }
    Import r;
    r.message.reserve(256);
    DxfFileState dxf;
    JwwReadContext jww;
    PkoContext pko;
    InitPkoContext(&pko);
    ArchiveReader archive(bytes);
    PkoResult pkoResult = PkoResult::ok;
    if (failAt >= 0)
        failing_new::Arm(failAt);
    switch (format) {
    case Format::dxf:
        r.ok = ReadDxfFile(&dxf, path, 1, list, &r.message) == 0;
        break;
    case Format::jww:
        r.ok = ReadJwwFile(list, &jww, archive, &r.message) == 0;
        break;
    case Format::jwc:
        r.ok = DecodeJwcFile(&jww, bytes, list, &r.message) == 0;
        break;
    case Format::pko:
        pkoResult = DecodePkoFile(bytes, &pko, true, list);
        r.ok = pkoResult == PkoResult::ok;
        break;
    }
    failing_new::Disarm();
    if (format == Format::pko)
        r.message = PkoResultMessage(pkoResult);
    return r;
}

std::vector<std::uint8_t> Bytes(const std::string& text) { return {text.begin(), text.end()}; }

std::vector<std::uint8_t> JwwFile(const JwwHeaderSpec& spec, const JwwObjects& objects, std::uint16_t count)
{
    JwwBytes file = JwwHeader(spec);
    file.U16(count);
    file.b.insert(file.b.end(), objects.out.b.begin(), objects.out.b.end());
    file.U16(0);
    return file.b;
}

// A file of a format and the message a read of it must give (none when it
// must be read).
struct FileCase {
    const char* name;
    Format format;
    std::vector<std::uint8_t> bytes;
    std::string message;
};

// A PKO record of its inline values.
PkoTestRecord PkoInline(std::int16_t type, std::initializer_list<double> f)
{
    PkoTestRecord r;
    r.type = type;
    std::size_t i = 0;
    for (double v : f)
        r.f[i++] = v;
    return r;
}

int Count(const EntityList& list)
{
    int n = 0;
    for (const Entity* e = list.head; e != nullptr; e = e->next)
        ++n;
    return n;
}

}  // namespace

// A text comes back from a save as it was read: one without a width of its
// own (an empty JWC text, a JWW or JWC text 1.1 or less wide) is as wide as
// high from the start, a JWW text without a font name gets the default face,
// which a drawing file gives it on reading, and a text or font name is taken
// up to a NUL byte without a half character before it.
TEST(ImportReadBack, TextsComeBackFromASaveAsRead)
{
    JwcSpec jwc;
    jwc.texts = {{0, 0, 10, 0, 3, 0, ""}, {0, 0, 0.02f, 0, 0, 0, "ab"}};  // the factor is 100: 1 wide
    jwc.lines = {{0, 0, 10, 10}};
    JwwHeaderSpec scaleOne;
    scaleOne.scale = 1.0;
    JwwObjects jww(600);
    jww.NewClass("CDataMoji").Text(0, 0, 1.0, 3.0, 0, "W", JwwBaseSpec{}, "");
    jww.Tag(0x8001).Text(5, 5, 0.5, 2.0, 0, "N");
    // Half a character before a NUL: the entity's C string would end in it.
    const std::string halfBeforeNul("A\x82\0Z", 4);
    jww.Tag(0x8001).Text(9, 9, 2.0, 2.0, 0, halfBeforeNul, JwwBaseSpec{}, halfBeforeNul);
    FileCase cases[] = {
        {"JWC", Format::jwc, JwcFile(jwc), ""},
        {"JWW", Format::jww, JwwFile(scaleOne, jww, 3), ""},
        {"DXF", Format::dxf,
         Bytes(DxfFile(DxfText(0, 0, 2.5, "T", " 41\n0.5\n") + DxfText(1, 1, 3, "U") + DxfText(2, 2, 3, halfBeforeNul))),
         ""},
    };
    TempFolder folder;
    for (const FileCase& c : cases) {
        SCOPED_TRACE(c.name);
        EntityList read;
        const Import r = ReadAs(c.format, c.bytes, &read, folder);
        ASSERT_TRUE(r.ok) << r.message;
        std::vector<std::uint8_t> saved;
        ASSERT_EQ(QvlResult::ok, EncodeQvlFile(read.head, QvlHeader(), saved));
        EntityList reopened;
        QvlHeader header;
        ASSERT_EQ(QvlResult::ok, DecodeQvlFile(saved, &header, &reopened));
        ASSERT_EQ(Count(read), Count(reopened));
        EXPECT_EQ(FindChildOutOfPlace(read), nullptr);
        EXPECT_EQ(FindChildOutOfPlace(reopened), nullptr);
        for (const Entity *a = read.head, *b = reopened.head; a != nullptr; a = a->next, b = b->next) {
            if (a->type != kEntityText)
                continue;
            SCOPED_TRACE(a->text);
            EXPECT_EQ(a->values, b->values);
            EXPECT_EQ(a->text, b->text);
            EXPECT_EQ(a->font, b->font);
            EXPECT_EQ(a->values[3], a->values[2]);  // every text here is as wide as high
        }
    }
}

// A line that lies beyond what a drawing file keeps once the drawing is
// centred (a drawing more than 100 km across) would be dropped by the next
// save: the file is refused as damaged with the reader's message, and
// nothing of it is kept. A line far away in a small drawing is read: only
// where it lands after centring counts.
TEST(ImportReadBack, LinesTooFarForADrawingFileRefuseTheFile)
{
    const std::string farDxf = DxfFile(DxfPoint(0, 0) + DxfLine(0, 0, 3e8, 0));
    JwwObjects jww(600);
    jww.NewClass("CDataSen").Line(0, 0, 10, 10).Tag(0x8001).Line(0, 0, 3e6, 0);  // paper mm at 1:100
    JwcSpec jwc;
    jwc.lines = {{0, 0, 10, 10}, {0, 0, 3e6f, 0}};
    PkoTestImage pko(1);
    PkoTestRecord line;
    line.type = 20;
    line.f[3] = 3e8;
    pko.Add(line);
    FileCase cases[] = {
        // The LINE's group code 0 is on line 13.
        {"DXF", Format::dxf, Bytes(farDxf), ""},
        {"JWW", Format::jww, JwwFile(JwwHeaderSpec{}, jww, 2), JwwReadErrorMessage(4)},
        // "ERROR:READ 線要素の読み込み"
        {"JWC", Format::jwc, JwcFile(jwc), "ERROR:READ 線要素の読み込み"_cp932},
        // A whole PKO file: what is wrong is said, not that it is damaged.
        {"PKO", Format::pko, pko.Bytes(),
         "図形の一部が図面に保存できる範囲を超えるため、このPKOファイルは開けません。"_cp932},
    };
    TempFolder folder;
    cases[0].message = DxfDamagedMessage(folder / "drawing.dxf", 13);
    for (const FileCase& c : cases) {
        SCOPED_TRACE(c.name);
        EntityList list;
        const Import r = ReadAs(c.format, c.bytes, &list, folder);
        EXPECT_FALSE(r.ok);
        EXPECT_EQ(c.message, r.message);
        EXPECT_EQ(nullptr, list.head);
    }

    EntityList list;
    const Import r = ReadAs(Format::dxf, Bytes(DxfFile(DxfLine(5e7, 5e7, 5e7 + 1000, 5e7))), &list, folder);
    ASSERT_TRUE(r.ok) << r.message;
    ASSERT_NE(nullptr, list.head);
    EXPECT_NEAR(list.head->values[0], kUserOriginX - 500.0f, 1.0f);

    // Read in place, as the parts preview reads a DXF or PKO part, the same
    // lines are kept: placing the part moves them.
    const std::string part = folder / "part.dxf";
    ASSERT_TRUE(qv::WriteFileAtomically(part, farDxf.data(), farDxf.size()));
    EntityList dxfPart, pkoPart;
    DxfFileState state;
    EXPECT_EQ(0, ReadDxfFile(&state, part, 0, &dxfPart));
    EXPECT_EQ(2, Count(dxfPart));
    PkoContext context;
    InitPkoContext(&context);
    EXPECT_EQ(PkoResult::ok, DecodePkoFile(pko.Bytes(), &context, false, &pkoPart));
    EXPECT_EQ(1, Count(pkoPart));
}

// No number that is not finite enters a drawing from any reader: each
// refuses it as it refuses its other values out of range. DXF, JWW and JWC
// refuse the file with their messages; PKO skips the record (the drawing
// reads without it), and refuses a drawing that only its centring would make
// infinite as lying beyond what a drawing keeps.
TEST(ImportReadBack, NoNumberThatIsNotFiniteEntersADrawing)
{
    const double nan = std::numeric_limits<double>::quiet_NaN();
    JwwObjects jww(600);
    jww.NewClass("CDataMoji").Text(0, 0, 1.0, 3.0, nan, "W");
    JwcSpec jwc;
    jwc.lines = {{0, 0, 10, 10}};
    jwc.texts = {{0, 0, std::numeric_limits<float>::quiet_NaN(), 0, 0, 0, "ab"}};
    const PkoTestRecord line = PkoInline(20, {0, 0, 0, 10, 10});
    const PkoTestRecord text = PkoInline(40, {0, 0, 10, 10, nan});
    const PkoTestRecord arc = PkoInline(31, {0, 0, 5, 0, std::numeric_limits<double>::infinity()});
    const PkoTestRecord tall = PkoInline(40, {0, 0, 3.3e38, 10, 0});
    FileCase cases[] = {
        // The angle's value is on line 26.
        {"DXF", Format::dxf, Bytes(DxfFile(DxfLine(0, 0, 1, 1) + DxfText(0, 0, 2.5, "T", " 50\nnan\n"))), ""},
        {"JWW", Format::jww, JwwFile(JwwHeaderSpec{}, jww, 1), JwwReadErrorMessage(4)},
        {"JWC", Format::jwc, JwcFile(jwc), "ERROR:READ 文字要素の読み込み"_cp932},
        {"PKO text", Format::pko, PkoTestImage(1).Add(line).Add(text).Bytes(), ""},
        {"PKO arc", Format::pko, PkoTestImage(1).Add(line).Add(arc).Bytes(), ""},
        {"PKO text too tall to centre", Format::pko, PkoTestImage(1).Add(tall).Bytes(),
         PkoResultMessage(PkoResult::beyondDrawing)},
    };
    TempFolder folder;
    cases[0].message = DxfDamagedMessage(folder / "drawing.dxf", 26);
    for (const FileCase& c : cases) {
        SCOPED_TRACE(c.name);
        EntityList list;
        const Import r = ReadAs(c.format, c.bytes, &list, folder);
        if (c.message.empty()) {
            ASSERT_TRUE(r.ok) << r.message;
            ASSERT_EQ(1, Count(list));
            EXPECT_EQ(kEntityLine, list.head->type);
        } else {
            EXPECT_FALSE(r.ok);
            EXPECT_EQ(c.message, r.message);
            EXPECT_EQ(nullptr, list.head);
        }
        EXPECT_EQ(nullptr, FirstEntityBeyondDrawingFile(list.head));
    }
}

// Failing each allocation of a read in turn, the read either succeeds whole
// or fails with the reader's message for memory and keeps nothing: never a
// part of the drawing reported as read. The PKO file's dimension builds its
// children, whose allocations fail without an exception.
TEST(ImportReadBack, MemoryRunningOutFailsTheWholeRead)
{
    JwwObjects jww(600);
    jww.NewClass("CDataSen").Line(0, 0, 10, 10);
    jww.NewClass("CDataMoji").Text(0, 0, 2, 3, 0, "W");
    JwcSpec jwc;
    jwc.lines = {{0, 0, 10, 10}};
    jwc.texts = {{0, 0, 10, 0, 0, 0, "ab"}};
    PkoTestImage pko(1);
    PkoTestRecord line;
    line.type = 20;
    line.f[3] = 1000;
    pko.Add(line);
    PkoTestRecord dimension;
    dimension.type = 50;
    dimension.subtype = 1;
    dimension.block = pko.TagsAndValues({10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20, 21, 22, 40, 41, 50, 51},
                                        {0, 100, 0, 1100, 0, 300, 300, 300, 100, 100, 100, 0, 1000, 0, 0, 1000, 0});
    dimension.count = 17;
    pko.Add(dimension);
    TempFolder folder;
    FileCase cases[] = {
        {"DXF", Format::dxf, Bytes(DxfFile(DxfLine(0, 0, 10, 10) + DxfText(0, 0, 3, "W"))),
         DxfOutOfMemoryMessage(folder / "drawing.dxf")},
        {"JWW", Format::jww, JwwFile(JwwHeaderSpec{}, jww, 2), qv::kOutOfMemoryMessage},
        {"JWC", Format::jwc, JwcFile(jwc), qv::kOutOfMemoryMessage},
        {"PKO", Format::pko, pko.Bytes(), qv::kOutOfMemoryMessage},
    };
    for (const FileCase& c : cases) {
        SCOPED_TRACE(c.name);
        long total = 0;
        int whole = 0;
        {
            EntityList list;
            ASSERT_TRUE(ReadAs(c.format, c.bytes, &list, folder, 0).ok);
            total = failing_new::Count();
            whole = Count(list);
        }
        ASSERT_GT(total, 0);
        for (long n = 1; n <= total; ++n) {
            SCOPED_TRACE(n);
            EntityList list;
            const Import r = ReadAs(c.format, c.bytes, &list, folder, n);
            if (r.ok) {
                EXPECT_EQ(whole, Count(list));
            } else {
                EXPECT_EQ(nullptr, list.head);
                EXPECT_EQ(c.message, r.message);
            }
        }
    }
}

// A huge file (3 GiB, sparse) named as a drawing of another format is read
// only as far as its format can need, under a memory limit of 16 MiB: a DXF
// is read as a stream and refused at its first line, which no DXF line is
// that long; a JWC is bounded by its header, so that one whose header counts
// nothing is refused from it and a drawing with 3 GiB after it opens; a JWW
// and a PKO are read as their objects and records need them, so that a JWW
// head followed by holes is no JWW file, a drawing with 3 GiB after it opens,
// and a record count beyond the records the file holds (the holes are no
// records) is damage.
TEST(ImportReadBack, HugeFilesAreReadOnlyAsFarAsTheirFormatCanNeed)
{
    constexpr std::uintmax_t kHuge = std::uintmax_t{3} << 30;
    constexpr std::size_t kMemory = std::size_t{16} << 20;
    TempFolder folder;
    auto huge = [&](const std::string& name, const std::vector<std::uint8_t>& start) {
        const std::string path = folder / name;
        EXPECT_TRUE(qv::WriteFileAtomically(path, start.data(), start.size()));
        std::filesystem::resize_file(path, kHuge);
        return path;
    };
    JwcSpec jwc;
    jwc.lines = {{0, 0, 10, 10}};
    PkoTestImage pko(1);
    PkoTestRecord line;
    line.type = 20;
    line.f[3] = 1000;
    pko.Add(line);
    // The same PKO line whose directory counts 20,000 records.
    std::vector<std::uint8_t> counted = pko.Bytes();
    const std::int32_t promised = 20000;
    std::memcpy(counted.data() + 520, &promised, 4);
    JwwObjects jww(600);
    jww.NewClass("CDataSen").Line(0, 0, 10, 10);
    const std::vector<std::uint8_t> jwwLine = JwwFile(JwwHeaderSpec{}, jww, 1);
    struct Case {
        const char* name;
        ExchangeFormat format;
        std::string path;
        std::string message;  // none: read
        int entities;
    };
    const Case cases[] = {
        {"zeros.dxf", ExchangeFormat::dxf, huge("zeros.dxf", {}), "", 0},
        {"zeros.jwc", ExchangeFormat::jwc, huge("zeros.jwc", {}), "", 0},
        {"line.jwc", ExchangeFormat::jwc, huge("line.jwc", JwcFile(jwc)), "", 1},
        {"line.pko", ExchangeFormat::pko, huge("line.pko", pko.Bytes()), "", 1},
        {"counted.pko", ExchangeFormat::pko, huge("counted.pko", counted), "", 0},
        {"head.jww", ExchangeFormat::jww, huge("head.jww", Bytes("JwwData.")), "", 0},
        {"line.jww", ExchangeFormat::jww, huge("line.jww", jwwLine), "", 1},
    };
    const std::string expected[] = {
        qv::Cp932ToUtf8(DxfDamagedMessage(cases[0].path, 1)),
        qv::Cp932ToUtf8(std::string(kJwcHeaderErrorMessage) + "\n" + cases[1].path),
        "",
        "",
        qv::Cp932ToUtf8(FileNameLabel(cases[4].path) + PkoResultMessage(PkoResult::damaged)),
        qv::Cp932ToUtf8(std::string(kJwwNotJwwMessage) + "\n" + cases[5].path),
        "",
    };
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        const Case& c = cases[i];
        SCOPED_TRACE(c.name);
        EntityList list;
        ExchangeResult r;
        {
            failing_new::Scope limit(0, kMemory);
            r = GetExchangeFunctions(c.format).read(c.path, true, &list);
        }
        EXPECT_EQ(r.ok, expected[i].empty());
        EXPECT_EQ(qv::Cp932ToUtf8(r.message), expected[i]);
        EXPECT_EQ(Count(list), c.entities);
        FreeAllEntities(&list);
    }
}
