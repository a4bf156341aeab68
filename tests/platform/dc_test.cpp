#include "platform/dc.h"

#include <gtest/gtest.h>

namespace qv {
namespace {

constexpr ColorRef kWhite = 0xFFFFFF;
constexpr ColorRef kBlack = 0x000000;

int CountColor(const Bitmap& b, ColorRef c)
{
    int n = 0;
    for (int y = 0; y < b.Height(); ++y)
        for (int x = 0; x < b.Width(); ++x)
            n += b.GetPixel(x, y) == c;
    return n;
}

TEST(BitmapDc, LineToLeavesTheLastPixel)
{
    Bitmap b(20, 20);
    auto dc = CreateBitmapDc(b);
    dc->MoveTo(2, 5);
    dc->LineTo(10, 5);
    EXPECT_EQ(b.GetPixel(2, 5), kBlack);
    EXPECT_EQ(b.GetPixel(9, 5), kBlack);
    EXPECT_EQ(b.GetPixel(10, 5), kWhite);
    EXPECT_EQ(CountColor(b, kBlack), 8);
}

}  // namespace
}  // namespace qv
