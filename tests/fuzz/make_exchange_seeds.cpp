// Writes the seed inputs of the exchange fuzz targets into a folder given on
// the command line (tests/fuzz/corpus holds what it wrote): drawings of every
// entity type the formats carry as the program's own DXF, JWW and PKO writers
// write them, JWW files of the other versions and a JWC file in both layouts
// built field by field, a PKO part file, and a few small files made by hand
// around the readers' edges; the parts preview's seeds are some of them with
// the byte of their format before them.
//
//   cmake --build build-fuzz --target make_exchange_seeds
//   build-fuzz/tests/fuzz/make_exchange_seeds tests/fuzz/corpus
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "exchange/archive.h"
#include "exchange/dxf_writer.h"
#include "exchange/exchange_extents.h"
#include "exchange/jww_writer.h"
#include "exchange/pko_file.h"
#include "model/entity.h"
#include "model/entity_list.h"
#include "platform/cp932_literal.h"
#include "tests/exchange/jwc_fixture.h"
#include "tests/exchange/jww_fixture.h"
#include "tests/exchange/pko_image.h"

namespace {

std::filesystem::path g_root;

void Write(const std::string& name, const void* data, std::size_t size)
{
    const std::filesystem::path path = g_root / name;
    std::filesystem::create_directories(path.parent_path());
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(static_cast<const char*>(data), static_cast<std::streamsize>(size));
    if (!out) {
        std::fprintf(stderr, "cannot write %s\n", path.c_str());
        std::exit(1);
    }
}
void Write(const std::string& name, const std::vector<std::uint8_t>& bytes) { Write(name, bytes.data(), bytes.size()); }
void Write(const std::string& name, const std::string& text) { Write(name, text.data(), text.size()); }

// A seed of the parts preview target: the format's byte (0 DXF, 1 PKO, 2 JWW)
// and the part file.
void WritePart(const std::string& name, std::uint8_t format, const std::vector<std::uint8_t>& bytes)
{
    std::vector<std::uint8_t> seed{format};
    seed.insert(seed.end(), bytes.begin(), bytes.end());
    Write("parts/" + name, seed);
}

void Add(EntityList& list, int type, std::vector<std::int16_t> tags, std::vector<float> values,
         const std::string& text = "", int subtype = 0, int pen = 12)
{
    EntityAttr a;
    a.type = static_cast<std::int16_t>(type);
    a.subtype = static_cast<std::int16_t>(subtype);
    a.word3 = static_cast<std::int16_t>(pen);
    a.layer = 3;
    a.valueCount = static_cast<std::int16_t>(values.size());
    tags.resize(values.size(), 0);
    if (CreateEntity(a, text.c_str(), &list, tags.data(), 0x00C08040, values.data(), nullptr) != 0) {
        std::fprintf(stderr, "cannot create an entity of type %d\n", type);
        std::exit(1);
    }
}

// One entity of every type the exchange formats carry, centred at the user
// origin as an opened drawing is; small, so that the fuzzer's inputs stay
// short.
void EveryType(EntityList& list)
{
    Add(list, kEntityModuleRef, {10, 20, 30}, {0, 0, 910});
    Add(list, kEntityPoint, {10, 20}, {-2000, -1500});
    Add(list, kEntityLine, {10, 20, 11, 22}, {-1000, -1000, 3000, 2000}, "", 0, 21);
    Add(list, kEntityHGuide, {10, 20, 11, 22}, {-9999999, 700, 9999999, 700});
    Add(list, kEntitySpline, {10, 20, 10, 20, 10, 20}, {0, 0, 500, 800, 1000, 0}, "", 0, 32);
    std::vector<float> curve;
    for (int i = 0; i < 12; ++i) {
        curve.push_back(static_cast<float>(i) * 100.0f - 600.0f);
        curve.push_back(std::sin(static_cast<float>(i)) * 400.0f);
    }
    Add(list, kEntityFreehand, {}, curve);
    Add(list, kEntityCircle, {10, 20, 40}, {500, 500, 250});
    Add(list, kEntityArc, {10, 20, 40, 50, 51}, {-500, 500, 300, 30, 150}, "", 1, 43);
    Add(list, kEntityText, {10, 20, 30, 40, 50}, {-1800, 1200, 200, 200, 15}, "台所 3640"_cp932, 1);
    Add(list, kEntityLeaderText, {10, 20, 30, 40, 50, 60, 61, 70, 71, 80, 81},
        {1200, 1400, 150, 150, 0, 900, 1000, 1100, 1350, 1700, 1350}, "注記"_cp932, 11);
    Add(list, kEntityDimension, {10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20, 21, 22, 40, 41, 50, 51, 60, 61},
        {0, 100, 0, 1100, 0, 300, 300, 300, 100, 100, 100, -1500, -1500, -1500, -2500, -500, -2500, 500, -2500},
        "", 1);
    Add(list, kEntityPaint, {10, 20, 1, 2, 3, 4, 5, 10, 20, 10, 20},
        {0, -500, 250, -500, 250, 500, -500, 500, -700, 0, -500}, "", 3);
    Add(list, kEntityHatch, {1, 0, 0, 60, 61, 62, 63, 50, 51, 52},
        {300, 100, 45, 1700, -300, 2300, 300, 2000, 0, 300}, "", 2);
    Add(list, kEntityImage, {10, 20, 11, 22}, {-2500, 1600, -1900, 2050}, "/tmp/image.png");
    Add(list, kEntityPolygon, {}, {2500, -2000, 3500, -2000, 3000, -1200, 2500, -2000});
    CentreAtUserOrigin(&list, ExtentsFormat::pko);
}

void DxfSeeds(const EntityList& list)
{
    DxfFileState state;
    state.ltScale = 100.0f;
    const std::string every = FormatDxf(&state, &list);
    Write("dxf/every-type.dxf", every);
    WritePart("every-type.dxf", 0, std::vector<std::uint8_t>(every.begin(), every.end()));

    // Hand-made: LF line ends and the smallest file there is, the header's
    // variables, entities in the blocks section (passed over), blanks and
    // signs around the numbers, a text in CP932, a file without its EOF.
    Write("dxf/smallest.dxf", std::string("0\nSECTION\n2\nENTITIES\n0\nLINE\n10\n0\n20\n0\n11\n100\n21\n50\n0\nENDSEC\n0\nEOF\n"));
    Write("dxf/header.dxf",
          std::string("  0\r\nSECTION\r\n  2\r\nHEADER\r\n  9\r\n$EXTMIN\r\n 10\r\n-5.0\r\n 20\r\n-5.0\r\n  9\r\n"
                      "$EXTMAX\r\n 10\r\n1e3\r\n 20\r\n+2.5E2\r\n  9\r\n$LTSCALE\r\n 40\r\n50\r\n  0\r\nENDSEC\r\n"
                      "  0\r\nSECTION\r\n  2\r\nBLOCKS\r\n  0\r\nLINE\r\n 10\r\n1\r\n  0\r\nENDSEC\r\n"
                      "  0\r\nSECTION\r\n  2\r\nENTITIES\r\n  0\r\nCIRCLE\r\n 10\r\n 12.5 \r\n 20\r\n-3\r\n 40\r\n7\r\n"
                      "  6\r\nDASHED\r\n  0\r\nARC\r\n 10\r\n0\r\n 20\r\n0\r\n 40\r\n5\r\n 50\r\n350\r\n 51\r\n10\r\n"
                      "  0\r\nPOINT\r\n 10\r\n3\r\n 20\r\n4\r\n  0\r\nTEXT\r\n 10\r\n1\r\n 20\r\n2\r\n 40\r\n2.5\r\n"
                      " 41\r\n0.8\r\n 50\r\n90\r\n  1\r\n") +
              std::string("洋室６畳"_cp932) + "\r\n  0\r\nENDSEC\r\n  0\r\nEOF");
    Write("dxf/no-eof.dxf", std::string("0\nSECTION\n2\nENTITIES\n0\nPOINT\n10\n1\n20\n2\n0\nENDSEC\n"));
    // As other programs write them: a byte order mark, the version of UTF-8
    // texts (this source's own) and a unit (centimetres), a header value no
    // float holds, a mirrored arc and a circle standing upright, a polyline
    // and a block insertion passed over.
    Write("dxf/other-programs.dxf",
          std::string("\uFEFF  0\nSECTION\n  2\nHEADER\n  9\n$ACADVER\n  1\nAC1024\n  9\n$INSUNITS\n 70\n5\n"
                      "  9\n$EXTMIN\n 10\n1.0E+308\n 20\n-1.0E+308\n  0\nENDSEC\n  0\nSECTION\n  2\nENTITIES\n"
                      "  0\nARC\n 10\n100\n 20\n0\n 40\n50\n 50\n0\n 51\n90\n210\n0\n220\n0\n230\n-1\n"
                      "  0\nCIRCLE\n 10\n0\n 20\n0\n 40\n5\n210\n0\n220\n1\n230\n0\n"
                      "  0\nLWPOLYLINE\n 90\n2\n 10\n0\n 20\n0\n 10\n5\n 20\n5\n"
                      "  0\nINSERT\n  2\nDOOR\n 10\n0\n 20\n0\n  0\nTEXT\n 10\n1\n 20\n2\n 40\n25\n  1\n"
                      "和室６帖 한\n  0\nENDSEC\n  0\nEOF\n"));
}

void JwwSeeds(const EntityList& list)
{
    ArchiveWriter writer;
    JwwReadContext context;
    context.scale = 100.0;
    EncodeJwwFile(writer, &context, list.head);
    Write("jww/every-type-230.jww", writer.Bytes());
    WritePart("every-type-230.jww", 2, writer.Bytes());

    // The versions whose header and records differ, each with one object of
    // every class the reader knows: lines, arcs and circles, points and a
    // marker, a text in bytes and one in UTF-16, a dimension, a solid, a
    // block insertion, and a block definition holding a line.
    for (std::uint32_t version : {300u, 351u, 420u, 700u}) {
        JwwHeaderSpec spec;
        spec.version = version;
        JwwBytes file = JwwHeader(spec);
        JwwObjects o(version);
        o.out.U16(11);  // objects
        o.NewClass("CDataSen").Line(-10, -10, 10, 10);                          // class 1, object 2
        o.NewClass("CDataEnko").Arc(0, 0, 5, 0.5, 1.5, 0, 0);                   // 3, 4
        o.Tag(0x8003).Arc(1, 1, 2, 0, 0, 0, 1);                                 // 5
        o.NewClass("CDataTen").Point(3, 4);                                     // 6, 7
        o.Tag(0x8006).Point(5, 6, 0, JwwBaseSpec{100, 2, 3});                   // 8
        o.NewClass("CDataMoji").Text(-5, 5, 2, 3, 30, "居間"_cp932);           // 9, 10
        o.Tag(0x8009);                                                          // 11
        o.Base();
        o.out.F64(1).F64(1).F64(11).F64(1).U32(2).F64(2).F64(3).F64(0.5).F64(0);
        o.out.Str("font").Str16(u"\u548c\u5ba4");
        o.NewClass("CDataSunpou");                                              // 12, 13
        o.Base().Line(0, -20, 30, -20).Text(10, -19, 2, 2, 0, "3000");
        if (version >= 420) {
            o.out.U16(0);
            o.Line(0, -18, 0, -22).Line(30, -18, 30, -22);
            for (int i = 0; i < 4; ++i)
                o.Point(i, -20);
        }
        o.NewClass("CDataSolid").Base(JwwBaseSpec{1, 10, 0});                   // 14, 15
        o.out.RepeatF64(8, 1.0).U32(0x00FF00);
        o.NewClass("CDataBlock").Base();                                        // 16, 17
        o.out.RepeatF64(5, 1.0).U32(1);
        o.NewClass("CDataList").Base();                                         // 18, 19
        o.out.U32(1).U32(1).U32(0).Str("block").U16(1);
        o.Tag(0x8001).Line(0, 0, 1, 1);                                         // 20
        file.b.insert(file.b.end(), o.out.b.begin(), o.out.b.end());
        Write("jww/classes-" + std::to_string(version) + ".jww", file.b);
    }
}

void JwcSeeds()
{
    for (bool newer : {true, false}) {
        JwcSpec s;
        s.newer = newer;
        s.lines = {{1, 2, 3, 4, 3, 1, 12}, {0, 0, 10, 0, 2, 5, 1}};
        s.arcs = {{5, 6, 2, 0, 0, 0, 7, 3, 2}, {5, 6, 2, 90, 180, 0}, {0, 0, 4, 400 << 16, 10 << 16, 1 << 15}};
        s.texts = {{1, 1, 11, 1, 0, 4, "abcde"}, {2, 2, 2, 2, 3, 1, ""}, {0, 5, 10, 8, 0, 0, "寝室"_cp932}};
        Write(newer ? "jwc/newer.jwc" : "jwc/older.jwc", JwcFile(s));
    }
}

void PkoSeeds(const EntityList& list)
{
    std::vector<std::uint8_t> bytes;
    PkoContext context;
    InitPkoContext(&context);
    SetPkoDrawingInfo(&context, "平面図"_cp932, "設計"_cp932);
    if (EncodePkoFile(context, list.head, false, bytes) != PkoResult::ok) {
        std::fprintf(stderr, "cannot encode the PKO drawing\n");
        std::exit(1);
    }
    Write("pko/every-type.pko", bytes);
    WritePart("every-type.pko", 1, bytes);

    // A part file (doubles, name items) with a line, a text and its font, a
    // leader text, a polygon and a dimension.
    PkoTestImage part(3);
    part.NameItem("名称"_cp932, 1).NameItem("W", 0);
    PkoTestRecord line;
    line.type = 20;
    line.f[0] = 0, line.f[1] = 0, line.f[3] = 900, line.f[4] = 900;
    part.Add(line);
    PkoTestRecord text;
    text.type = 40;
    text.subtype = 104;  // text subtype 1, a font name of 4 bytes
    text.f[0] = 100, text.f[1] = 100, text.f[2] = 150, text.f[3] = 150;
    text.block = PkoTestImage::String("TV");
    text.block.resize(4);
    text.block.insert(text.block.end(), {'f', 'o', 'n', 't'});
    text.count = 4;
    part.Add(text);
    PkoTestRecord leader;
    leader.type = 41;
    leader.leader = true;
    leader.block = part.TagsAndValues({10, 20, 30, 40, 50, 60, 61}, {0, 0, 100, 100, 0, 50, 50});
    const std::size_t textAt = leader.block.size();
    leader.block.insert(leader.block.end(), {'A', 'B', 0, 0});
    leader.f[0] = 7, leader.f[3] = 4, leader.f[4] = static_cast<double>(textAt);
    part.Add(leader);
    PkoTestRecord polygon;
    polygon.type = 90;
    polygon.block = part.Values({0, 0, 500, 0, 500, 500, 0, 0});
    polygon.count = 8;
    part.Add(polygon);
    PkoTestRecord dimension;
    dimension.type = 50;
    dimension.subtype = 1;
    dimension.block = part.TagsAndValues({1, 2, 3, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20, 21, 22, 40, 41, 50, 51},
                                         {9, 9, 9, 0, 100, 0, 1100, 0, 300, 300, 300, 100, 100, 100, 0, 1000, 0, 0,
                                          1000, 0});
    dimension.count = 20;
    part.Add(dimension);
    Write("pko/part.pko", part.Bytes());
    WritePart("part.pko", 1, part.Bytes());
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s <corpus folder>\n", argv[0]);
        return 2;
    }
    g_root = argv[1];
    EntityList list;
    EveryType(list);
    DxfSeeds(list);
    JwwSeeds(list);
    JwcSeeds();
    PkoSeeds(list);
    FreeAllEntities(&list);
    return 0;
}
