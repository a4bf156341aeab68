// Printing through the page callback into PDF files, and the preview.
#include "platform/print.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/cp932_literal.h"
#include "platform/file.h"
#include "platform/gui_test_support.h"
#include "temp_folder.h"

namespace qv {
namespace {

// Returns an empty string when the read fails; CountPages then gives 0 and the caller's comparison
// fails.
std::string ReadAll(const std::string& path)
{
    std::vector<std::uint8_t> bytes;
    if (!ReadWholeFile(path, bytes, 1 << 30))
        return {};
    return std::string(bytes.begin(), bytes.end());
}

// "/Type /Page" entries, leaving out the "/Type /Pages" tree node.
int CountPages(const std::string& pdf)
{
    int n = 0;
    const std::string key = "/Type /Page";
    // Each match adds 1 unless an s follows it. The length is tested first, so a match at the very
    // end of the text is counted without reading past it.
    for (std::size_t at = pdf.find(key); at != std::string::npos; at = pdf.find(key, at + 1))
        n += at + key.size() >= pdf.size() || pdf[at + key.size()] != 's';
    return n;
}

// A page with a frame, a hatched box and a text, as the plan painters draw.
void DrawPage(Dc& dc, const PrintPageInfo& page)
{
    // Sizes are taken from the page's resolution, so the drawing measures the same on any device:
    // at 300 dpi the pen is 6 pixels wide, about half a millimetre, and the box starts one inch
    // from the left and top edges.
    dc.SelectPen(Pen::Geometric(PS_SOLID, page.dpiX / 50, 0, PS_ENDCAP_ROUND, PS_JOIN_ROUND));
    dc.SelectBrush(Brush::Hatched(HS_CROSS, Rgb(0, 0, 255)));
    dc.Rectangle(page.dpiX, page.dpiY, page.pageSize.cx - page.dpiX, page.dpiY * 3);
    Font f;
    f.height = -page.dpiY / 4;
    f.faceName = "ＭＳ ゴシック"_cp932;
    dc.SelectFont(f);
    dc.TextOut(page.dpiX, page.dpiY * 4, "平面図"_cp932);
}

TEST(Print, PdfHasEveryPageDrawnThroughTheCallback)
{
    EnsureGuiForTests();
    TempFolder tmp;
    // Print settings last for the whole process and are not in the list PlatformState puts back,
    // so the test sets the defaults itself.
    SetPrintSettings(PrintSettings{});
    PrintJob job;
    job.title = "平面図"_cp932;
    job.pageCount = 3;
    job.pdfPath = tmp / "plan.pdf";
    std::vector<PrintPageInfo> seen;
    bool printing = true;
    ASSERT_EQ(PrintDocument(job,
                            [&](Dc& dc, const PrintPageInfo& page) {
                                seen.push_back(page);
                                // Once false the flag stays false, so a single check after
                                // printing covers every page.
                                printing = printing && dc.IsPrinting() && dc.LogPixelsX() == page.dpiX;
                                DrawPage(dc, page);
                            }),
              PrintResult::printed);
    // Has to stop the test on a mismatch, because the loop below indexes three entries.
    ASSERT_EQ(seen.size(), 3u);
    EXPECT_TRUE(printing);
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(seen[i].page, i + 1);
        EXPECT_EQ(seen[i].pageCount, 3);
        EXPECT_FALSE(seen[i].preview);
    }
    // A4 portrait: 210 x 297 mm, less the margins, at the printer's resolution.
    EXPECT_GE(seen[0].dpiX, 300);
    EXPECT_LT(seen[0].pageSize.cx, seen[0].pageSize.cy);
    // At 300 dpi the sheet is 2480 pixels wide. The page may be one pixel more for rounding, and
    // must exceed 2125 pixels (180 mm), which leaves the side margins less than 30 mm together.
    EXPECT_LE(seen[0].pageSize.cx, 210 * seen[0].dpiX / 25.4 + 1);
    EXPECT_GT(seen[0].pageSize.cx, 180 * seen[0].dpiX / 25.4);

    std::string pdf = ReadAll(job.pdfPath);
    ASSERT_EQ(pdf.substr(0, 5), "%PDF-");
    EXPECT_EQ(CountPages(pdf), 3);
    // The temporary name must be gone once the finished file is in place.
    EXPECT_FALSE(GetFileStatus(job.pdfPath + ".part"));
}

TEST(Print, SettingsTurnThePageAndFailuresKeepTheOldFile)
{
    EnsureGuiForTests();
    TempFolder tmp;
    PrintSettings s;
    s.paper = PaperSize::a3;
    s.landscape = true;
    SetPrintSettings(s);
    PrintJob job;
    job.pdfPath = tmp / "wide.pdf";
    Size size;
    int dpi = 0;
    // The page count is left at its default, which prints one page.
    ASSERT_EQ(PrintDocument(job, [&](Dc&, const PrintPageInfo& page) { size = page.pageSize, dpi = page.dpiX; }),
              PrintResult::printed);
    EXPECT_GT(size.cx, size.cy);
    EXPECT_GT(size.cx, 400 * dpi / 25.4) << "A3 is 420 mm wide in landscape";
    EXPECT_EQ(CountPages(ReadAll(job.pdfPath)), 1);
    // Back to the defaults, or later tests in the same process would print A3 landscape.
    SetPrintSettings(PrintSettings{});

    job.pdfPath = tmp / "missing/folder/plan.pdf";
    EXPECT_EQ(PrintDocument(job, DrawPage), PrintResult::failed);
    // A job without pages fails too, and wide.pdf must still hold the one page printed above.
    job.pageCount = 0;
    job.pdfPath = tmp / "wide.pdf";
    EXPECT_EQ(PrintDocument(job, DrawPage), PrintResult::failed);
    EXPECT_EQ(CountPages(ReadAll(job.pdfPath)), 1);
}

TEST(Print, PreviewRendersThePagesOfTheCallback)
{
    EnsureGuiForTests();
    PrintJob job;
    job.pageCount = 2;
    int previewed = -1;
    std::vector<int> pages;
    bool preview = true;
    SetPrintPreviewProbeForTests([&](int count) { previewed = count; });
    PrintResult r = ShowPrintPreview(job, [&](Dc& dc, const PrintPageInfo& page) {
        pages.push_back(page.page);
        preview = preview && page.preview && dc.IsPrinting();
        DrawPage(dc, page);
    });
    // The probe refers to a local variable, so it is taken out as soon as the preview returns.
    SetPrintPreviewProbeForTests(nullptr);
    EXPECT_EQ(r, PrintResult::cancelled);
    EXPECT_EQ(previewed, 2);
    // A lower bound, as the preview may render a page more than once; just the first two calls
    // have a fixed order.
    ASSERT_GE(pages.size(), 2u);
    EXPECT_EQ(pages[0], 1);
    EXPECT_EQ(pages[1], 2);
    EXPECT_TRUE(preview);
}

}  // namespace
}  // namespace qv
