// The clipboard's metafile and the image beside it.
#include "platform/clipboard.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "emf_reader.h"
#include "platform/file.h"
#include "platform/gui_test_support.h"
#include "platform/image.h"
#include "temp_folder.h"

namespace qv {
namespace {

TEST(Clipboard, MetafileAndImageOfTheSamePicture)
{
    EnsureGuiForTests();
    TempFolder tmp;
    auto draw = [](Dc& dc) {
        dc.SelectPen(Pen::Null());
        dc.SelectBrush(Brush::Solid(Rgb(255, 0, 0)));
        dc.Rectangle(100, 50, 141, 81);  // 40 x 30 pixels with the null pen
        dc.SelectBrush(Brush::Solid(Rgb(0, 0, 255)));
        // Fills x 120 to 129 and y 60 to 69, wholly inside the red rectangle, so it does not widen
        // the bounds.
        dc.Rectangle(120, 60, 131, 71);
    };
    ASSERT_TRUE(CopyPictureToClipboard(draw));

    std::vector<std::string> formats = ClipboardFormats();
    EXPECT_NE(std::find(formats.begin(), formats.end(), kEmfMimeType), formats.end());
    EXPECT_NE(std::find(formats.begin(), formats.end(), kPngMimeType), formats.end());

    emf_test::Metafile m = emf_test::ReadMetafile(ClipboardData(kEmfMimeType));
    ASSERT_TRUE(m.valid) << m.error;
    int rectangles = 0;
    for (const auto& r : m.records)
        rectangles += r.type == emr::RECTANGLE;
    EXPECT_EQ(rectangles, 2);
    const auto& h = m.records.front();
    // The header's bounds are inclusive: 141 and 81 are exclusive edges when drawing, so right and
    // bottom are 140 and 80.
    EXPECT_EQ(h.I32(8), 100);
    EXPECT_EQ(h.I32(12), 50);
    EXPECT_EQ(h.I32(16), 140);
    EXPECT_EQ(h.I32(20), 80);

    std::vector<std::uint8_t> png = ClipboardData(kPngMimeType);
    ASSERT_TRUE(WriteFileAtomically(tmp / "clip.png", png.data(), png.size()));
    Image img;
    ASSERT_TRUE(img.Load(tmp / "clip.png"));
    // The image covers the drawn bounds: the picture's (100, 50) is its (0, 0).
    EXPECT_EQ(img.Width(), 41);
    // Inclusive bounds give 80 - 50 + 1 = 31 rows, and likewise 41 columns.
    EXPECT_EQ(img.Height(), 31);
    EXPECT_EQ(img.Pixel(0, 0) & 0xFFFFFF, 0xFF0000u);
    // Image (25, 15) is picture (125, 65), inside the blue square. The mask leaves the top byte
    // out of the comparison.
    EXPECT_EQ(img.Pixel(25, 15) & 0xFFFFFF, 0x0000FFu);
    EXPECT_EQ(img.Pixel(40, 30) & 0xFFFFFF, 0xFFFFFFu) << "outside the rectangle's last pixel";
}

}  // namespace
}  // namespace qv
