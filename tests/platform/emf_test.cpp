// The enhanced-metafile recorder, read back record by record.
#include "platform/emf.h"

#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <set>

#include "emf_reader.h"
#include "platform/cp932_literal.h"
#include "platform/gui_test_support.h"
#include "temp_folder.h"

namespace qv {
namespace {

using emf_test::Metafile;
using emf_test::ReadMetafile;
using emf_test::Record;

// Each test draws on a recorder DC, takes the bytes from Finish and parses them with ReadMetafile.
// It asserts that the result is valid before touching any record, then compares the whole sequence
// of record types and after that single fields by their byte offset. The sequence matters as much
// as the fields, because it shows when the recorder creates, selects and deletes pens, brushes and
// fonts around the drawing calls.
std::vector<std::uint32_t> Types(const Metafile& m)
{
    std::vector<std::uint32_t> t;
    for (const Record& r : m.records)
        t.push_back(r.type);
    return t;
}

// The pointer leads into m.records, so it lasts only as long as m. Later records of the same type
// have to be reached by index.
const Record* FindFirst(const Metafile& m, std::uint32_t type)
{
    for (const Record& r : m.records)
        if (r.type == type)
            return &r;
    return nullptr;
}

// A plan-like drawing: a thin line, a wide polyline, a hatched rectangle
// and the restoring of the previous objects that painters do.
void DrawSmallPlan(Dc& dc)
{
    Pen old = dc.SelectPen(Pen::Create(PS_SOLID, 1, Rgb(255, 0, 0)));
    dc.MoveTo(10, 10);
    dc.LineTo(100, 20);
    // The returned red pen is dropped, as nothing needs it again; its record is deleted once the
    // wide pen has been selected.
    dc.SelectPen(Pen::Geometric(PS_SOLID, 5, PaletteIndex(7), PS_ENDCAP_FLAT, PS_JOIN_MITER));
    Point run[3] = {{5, 80}, {30, 80}, {50, 80}};
    dc.Polyline(run, 3);
    Brush oldBrush = dc.SelectBrush(Brush::Hatched(HS_CROSS, Rgb(0, 0, 255)));
    // The original pen is back before the rectangle is drawn, so the wide pen is used by the
    // polyline alone.
    dc.SelectPen(old);
    dc.Rectangle(20, 30, 60, 70);
    dc.SelectBrush(oldBrush);
}

TEST(EmfRecorder, HeaderBoundsFrameAndRecordOrder)
{
    auto dc = CreateEmfRecorderDc();
    DrawSmallPlan(*dc);
    // Right and bottom are exclusive here. The wide polyline gives the left, 5 - 3 = 2, and the
    // bottom, 80 + 3 + 1 = 84; the thin line gives the top, 10, and the right, 100 + 1 = 101.
    EXPECT_EQ(dc->DrawnBounds(), (Rect{2, 10, 101, 84}));
    Metafile m = ReadMetafile(dc->Finish());
    ASSERT_TRUE(m.valid) << m.error;

    const Record& h = m.records.front();
    // Bounds in device pixels, both edges inclusive: the wide polyline
    // reaches 3 pixels beyond its points.
    EXPECT_EQ(h.I32(8), 2);
    EXPECT_EQ(h.I32(12), 10);
    EXPECT_EQ(h.I32(16), 100);
    EXPECT_EQ(h.I32(20), 83);
    // The frame in hundredths of a millimetre at 96 pixels per inch.
    const double k = 2540.0 / 96;
    EXPECT_NEAR(h.I32(24), 2 * k, 1);
    EXPECT_NEAR(h.I32(28), 10 * k, 1);
    // The right and bottom start from the exclusive edges 101 and 84 and then lose one unit: 101 *
    // 26.458 - 1 is about 2671. The tolerance of 1 leaves the rounding open.
    EXPECT_NEAR(h.I32(32), 101 * k - 1, 1);
    EXPECT_NEAR(h.I32(36), 84 * k - 1, 1);
    // Reference device 1920 x 1080 pixels = 508 x 286 mm.
    EXPECT_EQ(h.I32(72), 1920);
    EXPECT_EQ(h.I32(76), 1080);
    EXPECT_EQ(h.I32(80), 508);
    EXPECT_EQ(h.I32(84), 286);

    // The move needs no pen, so it comes before the pen is made; the first
    // pen replaces a stock pen, which is not deleted.
    using namespace emr;
    // Selections are recorded when a drawing call needs them, not when they are made: the brush is
    // selected before the old pen in DrawSmallPlan, yet the pen's records come first, both just
    // ahead of the rectangle.
    std::vector<std::uint32_t> expected = {HEADER,       MOVETOEX,     CREATEPEN,  SELECTOBJECT, LINETO,       EXTCREATEPEN,
                SELECTOBJECT, DELETEOBJECT, POLYLINE16, SELECTOBJECT, DELETEOBJECT, CREATEBRUSHINDIRECT,
                SELECTOBJECT, RECTANGLE,    SELECTOBJECT, DELETEOBJECT, EOF_};
    EXPECT_EQ(Types(m), expected);

    const Record* pen = FindFirst(m, CREATEPEN);
    ASSERT_TRUE(pen);
    EXPECT_EQ(pen->U32(12), static_cast<std::uint32_t>(PS_SOLID));
    EXPECT_EQ(pen->I32(16), 1);
    // Red sits in the low byte of a colour, so Rgb(255, 0, 0) reads as 0x0000FF and the blue of
    // the brush below as 0xFF0000.
    EXPECT_EQ(pen->U32(24), 0x0000FFu);
    const Record* wide = FindFirst(m, EXTCREATEPEN);
    ASSERT_TRUE(wide);
    EXPECT_EQ(wide->U32(28), 0x00010000u | PS_ENDCAP_FLAT | PS_JOIN_MITER);
    EXPECT_EQ(wide->U32(32), 5u);
    EXPECT_EQ(wide->U32(40), 0xC0C0C0u) << "palette index 7 recorded as its colour";
    const Record* brush = FindFirst(m, CREATEBRUSHINDIRECT);
    ASSERT_TRUE(brush);
    EXPECT_EQ(brush->U32(12), static_cast<std::uint32_t>(BS_HATCHED));
    EXPECT_EQ(brush->U32(16), 0xFF0000u);
    EXPECT_EQ(brush->U32(20), static_cast<std::uint32_t>(HS_CROSS));
    const Record* poly = FindFirst(m, POLYLINE16);
    ASSERT_TRUE(poly);
    EXPECT_EQ(poly->U32(24), 3u);
    // Points start at offset 28 and take four bytes each, so the third has its x at 36 and its y
    // at 38.
    EXPECT_EQ(poly->I16(28 + 4 * 2), 50);
    EXPECT_EQ(poly->I16(28 + 4 * 2 + 2), 80);
    const Record* rect = FindFirst(m, RECTANGLE);
    ASSERT_TRUE(rect);
    EXPECT_EQ(rect->I32(8), 20);
    // The box is recorded as it was passed, with the bottom still 70.
    EXPECT_EQ(rect->I32(20), 70);
}

// Every created object is selected or used after its creation, deleted
// exactly once, never used after deletion, and the table is big enough.
void ExpectBalancedObjects(const Metafile& m)
{
    std::set<std::uint32_t> alive;
    std::map<std::uint32_t, int> deleted;
    // Index 0 is not available to objects, so valid indices run from 1 to one below this count.
    std::uint32_t handles = m.records.front().U16(56);
    for (const Record& r : m.records) {
        switch (r.type) {
        case emr::CREATEPEN:
        case emr::EXTCREATEPEN:
        case emr::CREATEBRUSHINDIRECT:
        case emr::EXTCREATEFONTINDIRECTW: {
            std::uint32_t ih = r.U32(8);
            EXPECT_GT(ih, 0u);
            EXPECT_LT(ih, handles);
            // The insertion fails only while the index is alive, so an index may be used again
            // after its deletion.
            EXPECT_TRUE(alive.insert(ih).second) << "index " << ih << " created twice";
            break;
        }
        case emr::SELECTOBJECT:
            // Stock objects have no creation record, so they are left out of the check.
            if (!(r.U32(8) & emr::kStockObject)) {
                EXPECT_TRUE(alive.count(r.U32(8))) << "selects a dead object " << r.U32(8);
            }
            break;
        case emr::DELETEOBJECT:
            EXPECT_EQ(alive.erase(r.U32(8)), 1u) << "deletes a dead object " << r.U32(8);
            ++deleted[r.U32(8)];
            break;
        case emr::FILLRGN:
            // This record names its brush at offset 28, not at 8 as the selecting and deleting
            // records do.
            if (!(r.U32(28) & emr::kStockObject)) {
                EXPECT_TRUE(alive.count(r.U32(28)));
            }
            break;
        default: break;
        }
    }
    EXPECT_TRUE(alive.empty()) << alive.size() << " objects never deleted";
}

TEST(EmfRecorder, TextPathsClipAndLargeCoordinates)
{
    EnsureGuiForTests();
    // The bitmap exists only to give a DC that can measure text. The recorder receives a plain
    // pointer to that DC, so it is declared first and thus destroyed after the recorder.
    Bitmap measureBitmap(1, 1);
    auto measure = CreateBitmapDc(measureBitmap);
    auto dc = CreateEmfRecorderDc(EmfReference{}, measure.get());

    dc->SetViewportOrg(Point{-5, 7});
    Font f;
    f.height = -20;
    f.faceName = "ＭＳ ゴシック"_cp932;
    Font oldFont = dc->SelectFont(f);
    dc->SetTextColor(Rgb(0, 128, 0));
    dc->SetBkMode(TRANSPARENT);
    dc->SetTextAlign(TA_CENTER | TA_BASELINE);
    // Three kanji of two bytes each and one letter make seven bytes in code page 932, but four
    // characters in the record.
    const std::string text = "平面図A"_cp932;
    dc->TextOut(200, 100, text);
    // Measuring leaves no record; the extent is kept to check the recorded advances against.
    Size extent = dc->GetTextExtent(text);
    dc->SelectFont(oldFont);

    dc->SetROP2(R2_NOTXORPEN);
    dc->ExtSelectClipRgn(Region::FromRect(Rect{0, 0, 300, 200}), RGN_COPY);
    dc->BeginPath();
    dc->MoveTo(10, 10);
    Point bez[3] = {{20, 0}, {40, 0}, {50, 10}};
    dc->PolyBezierTo(bez, 3);
    dc->CloseFigure();
    dc->EndPath();
    // The path is built before the pen is selected, so the pen's creation appears only just ahead
    // of the stroke.
    dc->SelectPen(Pen::Geometric(PS_USERSTYLE, 3, 0, PS_ENDCAP_ROUND, PS_JOIN_ROUND, {12, 4}));
    dc->StrokePath();
    dc->SelectClipRgn(nullptr);
    dc->SetArcDirection(AD_CLOCKWISE);
    dc->Arc(0, 0, 40, 40, 40, 20, 0, 20);
    // 40000 does not fit a signed 16-bit coordinate, whose limit is 32767, so the record must be
    // the 32-bit form.
    Point far[2] = {{0, 0}, {40000, 5}};
    dc->Polyline(far, 2);
    dc->FillRect(Rect{1, 2, 3, 4}, Brush::Solid(Rgb(9, 9, 9)));

    Metafile m = ReadMetafile(dc->Finish());
    ASSERT_TRUE(m.valid) << m.error;
    ExpectBalancedObjects(m);

    using namespace emr;
    // The brush of FillRect is created and deleted around its one use without being selected. The
    // two pairs of selection and deletion before the end release the last pen and the font.
    std::vector<std::uint32_t> expected = {
        HEADER,       SETVIEWPORTORGEX,  SETTEXTCOLOR, SETBKMODE, SETTEXTALIGN, EXTCREATEFONTINDIRECTW,
        SELECTOBJECT, EXTTEXTOUTW,       SETROP2,      EXTSELECTCLIPRGN, BEGINPATH, MOVETOEX,
        POLYBEZIERTO16, CLOSEFIGURE,     ENDPATH,      EXTCREATEPEN, SELECTOBJECT, STROKEPATH,
        EXTSELECTCLIPRGN, SETARCDIRECTION, ARC,        POLYLINE /* 32-bit: 40000 */, CREATEBRUSHINDIRECT,
        FILLRGN,      DELETEOBJECT,      SELECTOBJECT, DELETEOBJECT, SELECTOBJECT, DELETEOBJECT, EOF_};
    EXPECT_EQ(Types(m), expected);

    const Record* font = FindFirst(m, EXTCREATEFONTINDIRECTW);
    ASSERT_TRUE(font);
    EXPECT_EQ(font->I32(12), -20);
    EXPECT_EQ(font->bytes[12 + 23], SHIFTJIS_CHARSET);
    EXPECT_EQ(font->Utf16(12 + 28, 7), u"ＭＳ ゴシック");
    // The seven UTF-16 units of the name take 14 bytes, so the terminator follows directly at that
    // offset.
    EXPECT_EQ(font->U16(12 + 28 + 14), 0) << "face name ends with a NUL";

    const Record* t = FindFirst(m, EXTTEXTOUTW);
    ASSERT_TRUE(t);
    // The reference point stays in logical coordinates; the viewport origin of -5, 7 is not added
    // to it.
    EXPECT_EQ(t->I32(36), 200);
    EXPECT_EQ(t->I32(40), 100);
    std::uint32_t chars = t->U32(44);
    ASSERT_EQ(chars, 4u);
    EXPECT_EQ(t->Utf16(t->U32(48), chars), u"平面図A");
    // The advances are 32-bit values, one for each character, and have to add up to the extent
    // measured earlier. Offset 12 into them is the fourth, that of the letter.
    std::uint32_t offDx = t->U32(72);
    int sum = 0;
    for (std::uint32_t i = 0; i < chars; ++i)
        sum += t->I32(offDx + 4 * i);
    EXPECT_EQ(sum, extent.cx);
    EXPECT_GT(t->I32(offDx), t->I32(offDx + 12)) << "a kanji advances further than a letter";

    const Record* clip = FindFirst(m, EXTSELECTCLIPRGN);
    ASSERT_TRUE(clip);
    EXPECT_EQ(clip->U32(12), static_cast<std::uint32_t>(RGN_COPY));
    EXPECT_EQ(clip->U32(16 + 8), 1u);  // one rectangle
    // The region data starts at 16 with a 32-byte header, so the first rectangle lies at 48 and
    // its right edge at 56.
    EXPECT_EQ(clip->I32(16 + 32 + 8), 300);

    const Record* user = FindFirst(m, EXTCREATEPEN);
    ASSERT_TRUE(user);
    // The number of dash lengths is at 48 and the lengths follow from 52.
    EXPECT_EQ(user->U32(48), 2u);
    EXPECT_EQ(user->U32(52), 12u);
    EXPECT_EQ(user->U32(56), 4u);
    const Record* stroke = FindFirst(m, STROKEPATH);
    ASSERT_TRUE(stroke);
    // The path's leftmost point is x 10 and the pen of width 3 reaches 2 beyond it, which gives 8.
    EXPECT_EQ(stroke->I32(8), 8) << "path bounds widened by the pen";
    // FindFirst would return the clip that was set, so the second clip record is taken by its
    // place in the expected list.
    const Record* reset = &m.records[18];
    EXPECT_EQ(reset->U32(8), 0u) << "clip removed with empty region data";
    EXPECT_EQ(reset->U32(12), static_cast<std::uint32_t>(RGN_COPY));
}

TEST(EmfRecorder, EmptyDrawingAndFile)
{
    TempFolder tmp;
    auto dc = CreateEmfRecorderDc();
    dc->SelectPen(Pen::Create(PS_DASH, 1, 0));  // selected but never used
    std::vector<std::uint8_t> bytes = dc->Finish();
    Metafile m = ReadMetafile(bytes);
    ASSERT_TRUE(m.valid) << m.error;
    // A pen that no drawing call uses must leave no creation record.
    EXPECT_EQ(Types(m), (std::vector<std::uint32_t>{emr::HEADER, emr::EOF_}));
    EXPECT_EQ(m.records[0].I32(16), -1) << "empty bounds";
    // The first call hands over the bytes, which is why the test keeps them for the file checks
    // below.
    EXPECT_TRUE(dc->Finish().empty()) << "a metafile is finished once";

    ASSERT_TRUE(WriteEmfFile(tmp / "plan.emf", bytes));
    std::vector<std::uint8_t> back;
    ASSERT_TRUE(ReadWholeFile(tmp / "plan.emf", back, 1 << 30));
    EXPECT_EQ(back, bytes);
    // Starting from none proves that the failing call itself sets the cause; it fails because the
    // folder was never made.
    FileError cause = FileError::none;
    EXPECT_FALSE(WriteEmfFile(tmp / "missing/plan.emf", bytes, &cause));
    EXPECT_NE(cause, FileError::none);
}

}  // namespace
}  // namespace qv
