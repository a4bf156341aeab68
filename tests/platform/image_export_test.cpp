// Saving bitmap regions as image files, read back through the image reader.
#include "platform/image_export.h"

#include <gtest/gtest.h>

#include <cstdlib>

#include "platform/gui_test_support.h"
#include "platform/image.h"
#include "temp_folder.h"

namespace qv {
namespace {

constexpr ColorRef kRed = Rgb(255, 0, 0);
constexpr ColorRef kBlue = Rgb(0, 0, 255);
constexpr ColorRef kGrey = Rgb(192, 192, 192);
constexpr ColorRef kWhite = Rgb(255, 255, 255);

// Four flat quadrants, as a plan on screen is made of a few flat colours.
void PaintQuadrants(Bitmap& b)
{
    // The edges lie at x = 30 and y = 20 of the bitmap, whatever its size, so it must be larger
    // than that to show all four colours.
    for (int y = 0; y < b.Height(); ++y)
        for (int x = 0; x < b.Width(); ++x)
            b.SetPixel(x, y, y < 20 ? (x < 30 ? kRed : kBlue) : (x < 30 ? kGrey : kWhite));
}

ColorRef ColorOf(const Image& img, int x, int y)
{
    // The pixel holds red in bits 16 to 23, green in 8 to 15 and blue in the lowest eight.
    // Whatever is above them is ignored.
    std::uint32_t p = img.Pixel(x, y);
    return Rgb((p >> 16) & 0xFF, (p >> 8) & 0xFF, p & 0xFF);
}

bool Near(ColorRef a, ColorRef b, int tolerance)
{
    // The tolerance holds for each channel by itself, and 0 asks for the exact colour.
    return std::abs(RedOf(a) - RedOf(b)) <= tolerance && std::abs(GreenOf(a) - GreenOf(b)) <= tolerance &&
           std::abs(BlueOf(a) - BlueOf(b)) <= tolerance;
}

TEST(ImageExport, EveryTypeReadsBackWithItsColours)
{
    EnsureGuiForTests();
    TempFolder tmp;
    Bitmap b(80, 50);
    PaintQuadrants(b);
    // The region leaves out the bitmap's first 10 columns and rows.
    const Rect region{10, 10, 70, 40};
    struct Case {
        const char* name;
        int tolerance;  // JPEG is lossy
    };
    // The names in capitals and mixed case show that the case of the extension does not matter.
    const Case cases[] = {{"plan.bmp", 0}, {"plan.jpg", 40}, {"plan.jpeg", 40}, {"plan.png", 0},
                          {"plan.gif", 0}, {"plan.tiff", 0}, {"plan.tif", 0},   {"plan.PNG", 0},
                          {"PLAN.GIF", 0}, {"plan.Jpg", 40}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::string path = tmp / c.name;
        ASSERT_EQ(SaveBitmapRegion(b, region, path), ImageSaveResult::saved);
        Image img;
        ASSERT_TRUE(img.Load(path));
        // The region's right and bottom edges are exclusive: 70 - 10 = 60 columns and 40 - 10 = 30
        // rows.
        ASSERT_EQ(img.Width(), 60);
        ASSERT_EQ(img.Height(), 30);
        // Away from the quadrant edges, where JPEG blurs.
        EXPECT_TRUE(Near(ColorOf(img, 2, 2), kRed, c.tolerance));
        // Image pixel (57, 2) is bitmap pixel (67, 12), because the region starts at (10, 10). In
        // the image the quadrant edges therefore lie at x = 20 and y = 10.
        EXPECT_TRUE(Near(ColorOf(img, 57, 2), kBlue, c.tolerance));
        EXPECT_TRUE(Near(ColorOf(img, 2, 27), kGrey, c.tolerance));
        EXPECT_TRUE(Near(ColorOf(img, 57, 27), kWhite, c.tolerance));
    }
    // The type comes from the extension, not from what the reader guesses.
    std::vector<std::uint8_t> bytes;
    ASSERT_TRUE(ReadWholeFile(tmp / "plan.PNG", bytes, 1 << 30));
    // A PNG file begins with the byte 0x89, so the first letter of its signature is the second
    // byte.
    EXPECT_EQ(bytes[1], 'P');
    ASSERT_TRUE(ReadWholeFile(tmp / "PLAN.GIF", bytes, 1 << 30));
    EXPECT_EQ(std::string(bytes.begin(), bytes.begin() + 3), "GIF");
    ASSERT_TRUE(ReadWholeFile(tmp / "plan.tif", bytes, 1 << 30));
    // TIFF files begin with "II" or "MM" depending on their byte order, and either will do.
    EXPECT_TRUE(bytes[0] == 'I' || bytes[0] == 'M');
    ASSERT_TRUE(ReadWholeFile(tmp / "plan.bmp", bytes, 1 << 30));
    EXPECT_EQ(std::string(bytes.begin(), bytes.begin() + 2), "BM");
}

TEST(ImageExport, GifOfManyColoursUsesTheCube)
{
    EnsureGuiForTests();
    TempFolder tmp;
    Bitmap b(64, 64);
    // No two pixels share both red and green, which makes 64 * 64 = 4096 colours, far more than
    // the 256 a GIF colour table can hold. The largest channel value is 63 * 4 = 252, so none
    // overflows.
    for (int y = 0; y < 64; ++y)
        for (int x = 0; x < 64; ++x)
            b.SetPixel(x, y, Rgb(x * 4, y * 4, (x + y) * 2));
    std::string path = tmp / "gradient.gif";
    ASSERT_EQ(SaveBitmapRegion(b, Rect{0, 0, 64, 64}, path), ImageSaveResult::saved);
    Image img;
    ASSERT_TRUE(img.Load(path));
    // The wider step gives 51 / 2 = 25.5, hence the tolerance of 26 below.
    ASSERT_EQ(img.Width(), 64);
    // Each channel lies within half a cube step (51 / 2, 42.5 / 2) of the original.
    for (int y = 0; y < 64; y += 7)
        for (int x = 0; x < 64; x += 5)
            EXPECT_TRUE(Near(ColorOf(img, x, y), b.GetPixel(x, y), 26)) << x << "," << y;
}

TEST(ImageExport, FailuresAreDistinct)
{
    EnsureGuiForTests();
    TempFolder tmp;
    Bitmap b(20, 20, kRed);
    EXPECT_EQ(ImageFileTypeOfPath("plan.txt"), ImageFileType::none);
    EXPECT_EQ(ImageFileTypeOfPath("plan"), ImageFileType::none);
    // Only the last part of the path counts: this dot belongs to the folder's name.
    EXPECT_EQ(ImageFileTypeOfPath("dir.png/plan"), ImageFileType::none);
    EXPECT_EQ(ImageFileTypeOfPath("plan."), ImageFileType::none);
    EXPECT_EQ(ImageFileTypeOfPath("a.b.TIF"), ImageFileType::tiff);

    EXPECT_EQ(SaveBitmapRegion(b, Rect{0, 0, 20, 20}, tmp / "plan.txt"), ImageSaveResult::unknownType);
    EXPECT_FALSE(GetFileStatus(tmp / "plan.txt"));
    // This region has a size of its own but shares no pixel with the 20 by 20 bitmap, which counts
    // as empty too.
    EXPECT_EQ(SaveBitmapRegion(b, Rect{30, 30, 40, 40}, tmp / "plan.png"), ImageSaveResult::emptyRegion);
    FileError cause = FileError::none;
    // Saving does not make missing folders, and the reason for the failure comes back through the
    // last argument.
    EXPECT_EQ(SaveBitmapRegion(b, Rect{0, 0, 20, 20}, tmp / "no/such/folder/plan.png", &cause),
              ImageSaveResult::writeFailed);
    EXPECT_NE(cause, FileError::none);

    // A failed write leaves the earlier file whole.
    std::string path = tmp / "keep.png";
    ASSERT_EQ(SaveBitmapRegion(b, Rect{0, 0, 20, 20}, path), ImageSaveResult::saved);
    // Left equals right, so the region has no columns although it is 4 rows high. The call ends
    // without touching the file saved just before.
    EXPECT_EQ(SaveBitmapRegion(b, Rect{5, 5, 5, 9}, path), ImageSaveResult::emptyRegion);
    Image img;
    ASSERT_TRUE(img.Load(path));
    EXPECT_EQ(img.Width(), 20);
}

}  // namespace
}  // namespace qv
