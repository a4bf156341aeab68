// Printing a drawing to a PDF file through the view's print page, checked
// on the page rasterised by pdftoppm: the plan at its scale, dashed lines
// dashed, texts present.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <string>
#include <vector>

#include "model/entity.h"
#include "model/quorvel2_doc.h"
#include "platform/cp932_literal.h"
#include "platform/image.h"
#include "platform/command.h"
#include "platform/print.h"
#include "tests/platform/temp_folder.h"
#include "tests/platform/test_env.h"
#include "tests/view/view_fixture.h"

namespace {

constexpr int kDpi = 100;                          // the raster's resolution
constexpr double kPixelsPerMm = kDpi / 25.4;

bool HavePdftoppm()
{
    return std::system("command -v pdftoppm >/dev/null 2>&1") == 0;
}

// Dark enough to be ink on white paper (the rasteriser smooths edges).
bool IsInk(std::uint32_t argb)
{
    int r = (argb >> 16) & 0xFF, g = (argb >> 8) & 0xFF, b = argb & 0xFF;
    return std::min({r, g, b}) < 200;
}

class PrintedPdfTest : public ViewTest {
protected:
    // The model point printed at (mmX, mmY) from the page's plan origin (the
    // screen's top-left corner), x to the right and y down on paper.
    float ModelX(double mmX) const { return static_cast<float>(originX + mmX * view->scale); }
    float ModelY(double mmY) const { return static_cast<float>(originY - mmY * view->scale); }

    void SetUp() override
    {
        ViewTest::SetUp();
        if (HasFailure())
            return;
        view->ScreenToWorld(&originX, &originY, view->scrollX, view->scrollY);
        doc = view->GetDrawingDocument();
        ASSERT_NE(doc, nullptr);
    }

    Entity* Line(double x1, double y1, double x2, double y2, int word3 = 0)
    {
        EntityAttr a;
        a.type = kEntityLine;
        a.word3 = static_cast<std::int16_t>(word3);
        a.valueCount = 4;
        const std::int16_t tags[] = {kTagX, kTagY, kTagX2, kTagY2};
        const float v[] = {ModelX(x1), ModelY(y1), ModelX(x2), ModelY(y2)};
        return doc->AddEntity(a, tags, 0, v, nullptr, nullptr);
    }

    // Builds the fixture drawing and prints it; false when the PDF or its
    // raster could not be made.
    void PrintFixture()
    {
        Line(10, 20, 110, 20);               // 100 mm on paper: 10 m at 1:100
        Line(10, 40, 110, 40, /*dashed*/ 20);

        // "平面図" (floor plan), 5 mm high, its base on paper y 70 mm.
        EntityAttr t;
        t.type = kEntityText;
        t.valueCount = 5;
        const std::int16_t textTags[] = {kTagX, kTagY, kTagHeight, kTagWidth, kTagAngle};
        const float textValues[] = {ModelX(10), ModelY(70), 500, 500, 0};
        ASSERT_NE(doc->AddEntity(t, textTags, 0, textValues, "平面図"_cp932, nullptr), nullptr);

        // A room of 40 x 40 mm on paper, a wall under the lines, a hatch.
        EntityAttr r;
        r.type = kEntityRoomRect;
        r.word3 = 2;
        r.valueCount = 10;
        const float rv[] = {ModelX(130), ModelY(50), ModelX(170), ModelY(50), ModelX(170),
                            ModelY(10),  ModelX(130), ModelY(10), ModelX(130), ModelY(50)};
        const std::int16_t rt[] = {10, 20, 10, 20, 10, 20, 10, 20, 10, 20};
        ASSERT_NE(doc->AddRoomEntity(r, "", 0, 0x00C0FF, 150, 2400, 16, 0, 0, 300, rt, rv), nullptr);

        EntityAttr w;
        w.type = kEntityWall;
        w.valueCount = 4;
        const float wv[] = {ModelX(10), ModelY(90), ModelX(110), ModelY(90)};
        ASSERT_NE(doc->AddCompositeEntity(wv, w, 0, 150, 2400), nullptr);

        EntityAttr h;
        h.type = kEntityHatch;
        h.subtype = 1;  // lines along the angle
        h.valueCount = 15;
        const std::int16_t ht[] = {4, 0, 0, 60, 61, 62, 63, 10, 20, 10, 20, 10, 20, 10, 20};
        const float hv[] = {500, 500, 0, ModelX(130), ModelY(100), ModelX(170), ModelY(60), ModelX(130),
                            ModelY(100), ModelX(170), ModelY(100), ModelX(170), ModelY(60), ModelX(130), ModelY(60)};
        ASSERT_NE(doc->AddEntity(h, ht, 0, hv, nullptr, nullptr), nullptr);

        qv::PrintJob job = view->MakePrintJob();
        job.pdfPath = folder / "plan.pdf";
        ASSERT_EQ(qv::PrintDocument(job, [this](qv::Dc& dc, const qv::PrintPageInfo& page) {
                      view->PrintPage(dc, page);
                  }),
                  qv::PrintResult::printed);
        const std::string command = "pdftoppm -r " + std::to_string(kDpi) + " -png -singlefile " +
                                    ShellQuote(job.pdfPath) + " " + ShellQuote(folder / "page");
        ASSERT_EQ(std::system(command.c_str()), 0) << command;
        ASSERT_TRUE(page.Load(folder / "page.png"));
    }

    // The longest run of ink along a row: its first column and its length.
    std::pair<int, int> LongestRun(int row, int from = 0, int to = -1) const
    {
        if (to < 0)
            to = page.Width();
        int bestStart = 0, best = 0;
        for (int x = from; x < to;) {
            if (!IsInk(page.Pixel(x, row))) {
                ++x;
                continue;
            }
            int start = x;
            while (x < to && IsInk(page.Pixel(x, row)))
                ++x;
            if (x - start > best)
                best = x - start, bestStart = start;
        }
        return {bestStart, best};
    }
    int InkIn(int x0, int y0, int x1, int y1) const
    {
        int n = 0;
        for (int y = std::max(y0, 0); y < std::min(y1, page.Height()); ++y)
            for (int x = std::max(x0, 0); x < std::min(x1, page.Width()); ++x)
                n += IsInk(page.Pixel(x, y));
        return n;
    }
    int Px(double mm) const { return static_cast<int>(std::lround(mm * kPixelsPerMm)); }

    float originX = 0, originY = 0;
    CQuorvel2Doc* doc = nullptr;
    TempFolder folder;
    qv::Image page;
};

TEST_F(PrintedPdfTest, PlanPrintsToScaleWithDashesTextsAndPlanObjects)
{
    if (!HavePdftoppm())
        GTEST_SKIP() << "pdftoppm is not installed";
    PrintFixture();
    if (HasFatalFailure())
        return;

    // The solid line: the row with the longest run of ink in the page's top
    // part (the room beside it is shorter), 100 mm long within 0.5 mm.
    int lineRow = -1, lineStart = 0, lineLength = 0;
    for (int y = 0; y < Px(60); ++y) {
        auto [start, length] = LongestRun(y);
        if (length > lineLength)
            lineRow = y, lineStart = start, lineLength = length;
    }
    ASSERT_GE(lineRow, 0);
    EXPECT_NEAR(lineLength / kPixelsPerMm, 100.0, 0.5) << lineLength << " pixels";
    // The page's plan origin, from the line at (10, 20) mm.
    const int ox = lineStart - Px(10), oy = lineRow - Px(20);
    EXPECT_GE(ox, 0);
    EXPECT_GE(oy, 0);

    // The dashed line: ink along most of it, broken by gaps at 1 mm every
    // 4 mm (3 mm dashes).
    {
        int best = -1, bestInk = 0;
        for (int y = oy + Px(39); y <= oy + Px(41); ++y) {
            int ink = InkIn(ox + Px(10), y, ox + Px(110), y + 1);
            if (ink > bestInk)
                best = y, bestInk = ink;
        }
        ASSERT_GE(best, 0);
        int gaps = 0;
        bool inInk = false;
        for (int x = ox + Px(10); x < ox + Px(110); ++x) {
            bool ink = IsInk(page.Pixel(x, best));
            gaps += inInk && !ink;
            inInk = ink;
        }
        EXPECT_GE(gaps, 20) << "the dashed line shows no dashes";
        EXPECT_GT(bestInk, Px(60));
        EXPECT_LT(bestInk, Px(90));
        EXPECT_LT(LongestRun(best, ox + Px(10), ox + Px(110)).second, Px(4));
    }

    // The text: ink in its box (three full-width characters 5 mm high), none
    // just above it.
    EXPECT_GT(InkIn(ox + Px(10), oy + Px(65), ox + Px(26), oy + Px(71)), 60);
    EXPECT_EQ(InkIn(ox + Px(10), oy + Px(58), ox + Px(26), oy + Px(63)), 0);

    // The room's fill inside its outline, the wall's band, the hatch's lines
    // every 5 mm.
    const std::uint32_t fill = page.Pixel(ox + Px(150), oy + Px(30));
    EXPECT_NE(fill & 0xFFFFFF, 0xFFFFFFu);
    EXPECT_GT(InkIn(ox + Px(20), oy + Px(89), ox + Px(100), oy + Px(91)), Px(80));
    int hatchRows = 0;
    for (int y = oy + Px(61); y < oy + Px(99); ++y)
        hatchRows += LongestRun(y, ox + Px(128), ox + Px(172)).second > Px(35);
    EXPECT_GE(hatchRows, 7);
    EXPECT_LE(hatchRows, 20);
}

}  // namespace

namespace {

TEST_F(ViewTest, PrintSetupCommandSetsThePaperOfTheNextPrint)
{
    const qv::PrintSettings before = qv::GetPrintSettings();
    qv::SetPrintSettings(qv::PrintSettings{});
    EXPECT_TRUE(Frame().OnUpdateCommand(qv::cmd::kFilePrintSetup).enabled);
    int asked = 0;
    qv::PrintSetupHook previous = qv::SetPrintSetupHook([&](qv::PrintSettings& s) {
        ++asked;
        s.paper = qv::PaperSize::a3;
        s.landscape = true;
        return true;
    });
    Frame().SendCommand(qv::cmd::kFilePrintSetup);
    EXPECT_EQ(asked, 1);
    EXPECT_EQ(qv::GetPrintSettings().paper, qv::PaperSize::a3);
    EXPECT_TRUE(qv::GetPrintSettings().landscape);

    // The next print is on landscape A3.
    qv::PrintJob job = view->MakePrintJob();
    job.pdfPath = home.Path() + "/setup.pdf";
    qv::Size pageSize;
    int dpi = 0;
    ASSERT_EQ(qv::PrintDocument(job,
                                [&](qv::Dc&, const qv::PrintPageInfo& page) {
                                    pageSize = page.pageSize;
                                    dpi = page.dpiX;
                                }),
              qv::PrintResult::printed);
    ASSERT_GT(dpi, 0);
    EXPECT_GT(pageSize.cx, pageSize.cy);
    EXPECT_GT(pageSize.cx * 25.4 / dpi, 400.0);  // A3 is 420 mm long, less the margins

    // Cancelled, nothing changes.
    qv::SetPrintSetupHook([](qv::PrintSettings& s) {
        s.landscape = false;
        return false;
    });
    Frame().SendCommand(qv::cmd::kFilePrintSetup);
    EXPECT_TRUE(qv::GetPrintSettings().landscape);
    qv::SetPrintSetupHook(std::move(previous));
    qv::SetPrintSettings(before);
}

}  // namespace
