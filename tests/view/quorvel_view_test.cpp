#include "view/quorvel_view.h"

#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <vector>

namespace {

CQuorvelView ReferenceView(int panX = 0, int panY = 0)
{
    CQuorvelView v;
    v.totalWidth = kScrollWidth;
    v.totalHeight = kScrollHeight;
    v.panX = panX;
    v.panY = panY;
    return v;
}

TEST(ViewMappingTest, ExtentMapsOntoTheScrollArea)
{
    for (int pan : {0, 37, -250}) {
        CQuorvelView v = ReferenceView(pan, -pan / 2);
        int sx, sy;
        v.WorldToScreen(0.0f, 0.0f, &sx, &sy);
        EXPECT_EQ(sx, -v.panX);
        EXPECT_EQ(sy, 7253 + v.panY);
        v.WorldToScreen(300000.0f, 150000.0f, &sx, &sy);
        EXPECT_EQ(sx, 14506 - v.panX);
        EXPECT_EQ(sy, v.panY);
    }
    // The origin stays put at any zoom.
    CQuorvelView v = ReferenceView(10, 20);
    v.zoom = 37.5f;
    int sx, sy;
    v.WorldToScreen(0.0f, 0.0f, &sx, &sy);
    EXPECT_EQ(sx, -10);
    EXPECT_EQ(sy, 7253 + 20);
}

TEST(ViewMappingTest, RoundsHalfPixelsAwayFromTheOriginBeforeTruncating)
{
    CQuorvelView v = ReferenceView();
    v.zoom = 1.0f;  // 100 mm per pixel
    int sx, sy;
    v.WorldToScreen(149.0f, 151.0f, &sx, &sy);
    EXPECT_EQ(sx, 1);               // trunc(1.49 + 0.5)
    EXPECT_EQ(sy, 7253 - 2);        // trunc(1.51 + 0.5)
    v.WorldToScreen(-149.0f, -60.0f, &sx, &sy);
    EXPECT_EQ(sx, 0);               // trunc(-1.49 + 0.5) truncates toward zero
    EXPECT_EQ(sy, 7253);            // trunc(-0.6 + 0.5)
}

// The mapping in doubles gives the pixels of the quotient in extended
// precision for every length: random ones over the range the clamp keeps,
// and those nearest to half pixels, where the two could part, at the zooms
// of the screen's steps and of printers and the scales a drawing uses.
TEST(ViewMappingTest, DoublesGiveThePixelsOfExtendedPrecision)
{
    auto extended = [](float v, float zoom, float scale) {
        long double p = static_cast<long double>(v) * zoom / scale + 0.5L;
        if (!(std::fabs(p) < kMaxMappedPixel))
            p = std::isnan(p) ? 0.0L : std::copysign(kMaxMappedPixel, p);
        return static_cast<int>(std::trunc(p));
    };
    std::vector<float> zooms = {kReferenceZoom, 1.0f, 0.05f, 37.5f, 96 / 25.4f, 300 / 25.4f + 0.5f,
                                600 / 25.4f + 0.5f, 1200 / 25.4f + 0.5f};
    for (float z = kReferenceZoom; z < 1000.0f; z *= 1.1f)
        zooms.push_back(z);
    for (float z = kReferenceZoom; z > 0.001f; z *= 0.9f)
        zooms.push_back(z);
    const float scales[] = {100.0f, 50.0f, 200.0f, 1.0f, 30.0f, 500.0f, 1000.0f, 3.0f};
    std::mt19937 rng(28);
    std::uniform_real_distribution<double> pixel(-16777216.0, 16777216.0);
    std::uniform_int_distribution<int> small(-5000, 5000);
    long long cases = 0, differing = 0;
    for (float zoom : zooms)
        for (float scale : scales)
            for (int i = 0; i < 300; ++i) {
                // A length that lands near a half pixel, and its float
                // neighbours on both sides.
                const double half = (i % 2 ? pixel(rng) : small(rng)) + 0.5;
                float v = static_cast<float>(std::trunc(half) / zoom * scale + 0.5 / zoom * scale);
                for (int step = 0; step < 4; ++step)
                    v = std::nextafter(v, -HUGE_VALF);
                for (int step = 0; step < 9; ++step, v = std::nextafter(v, HUGE_VALF)) {
                    ++cases;
                    differing += MapToPixels(v, zoom, scale) != extended(v, zoom, scale);
                }
                const float r = static_cast<float>(pixel(rng) / zoom * scale);
                ++cases;
                differing += MapToPixels(r, zoom, scale) != extended(r, zoom, scale);
            }
    for (float v : {0.0f, -0.0f, NAN, INFINITY, -INFINITY, 1.0e30f, -1.0e30f, 1.0e-30f})
        EXPECT_EQ(MapToPixels(v, kReferenceZoom, 100.0f), extended(v, kReferenceZoom, 100.0f)) << v;
    EXPECT_GT(cases, 1000000);
    EXPECT_EQ(differing, 0);
}

TEST(ViewMappingTest, ScreenToWorldInvertsWithinHalfAPixel)
{
    const float halfPixel = 0.5f / kReferenceZoom * kDefaultScale;  // 10.34 mm
    for (int pan : {0, 321}) {
        CQuorvelView v = ReferenceView(pan, -pan);
        for (float x : {0.0f, 160160.0f, 299999.0f})
            for (float y : {0.0f, 68250.0f, 149999.0f}) {
                int sx, sy;
                v.WorldToScreen(x, y, &sx, &sy);
                float wx, wy;
                v.ScreenToWorld(&wx, &wy, sx, sy);
                EXPECT_NEAR(wx, x, halfPixel + 0.01f) << x;
                EXPECT_NEAR(wy, y, halfPixel + 0.01f) << y;
            }
    }
    // Left of the origin the truncation toward zero costs up to a whole pixel.
    CQuorvelView w = ReferenceView();
    int px, py;
    w.WorldToScreen(-5000.0f, 0.0f, &px, &py);
    float back, unused;
    w.ScreenToWorld(&back, &unused, px, py);
    EXPECT_NEAR(back, -5000.0f, 2 * halfPixel);
    // Pixels go exactly back and forth at a zoom of whole millimetres.
    CQuorvelView v = ReferenceView(5, 5);
    v.zoom = 10.0f;
    float wx, wy;
    v.ScreenToWorld(&wx, &wy, 95, 7148);
    EXPECT_FLOAT_EQ(wx, 1000.0f);
    EXPECT_FLOAT_EQ(wy, 1100.0f);
    int sx, sy;
    v.WorldToScreen(wx, wy, &sx, &sy);
    EXPECT_EQ(sx, 95);
    EXPECT_EQ(sy, 7148);
}

TEST(ViewMappingTest, DeviceConversionTakesOffTheScrollPosition)
{
    CQuorvelView v = ReferenceView();
    v.scrollX = 7253;
    v.scrollY = 3626;
    int x = 7300, y = 3600;
    v.ToDeviceXY(&x, &y);
    EXPECT_EQ(x, 47);
    EXPECT_EQ(y, -26);
    qv::Point p{7253, 3626};
    v.ToDevicePoint(&p);
    EXPECT_EQ(p, (qv::Point{0, 0}));
    v.ToLogicalXY(&x, &y);
    EXPECT_EQ(x, 7300);
    EXPECT_EQ(y, 3600);
}

TEST(DisplayStateTest, FloorsAndLayers)
{
    CQuorvelView v;
    v.currentLayer = 4;
    v.layerModes[1] = kLayerGrey;
    v.layerModes[2] = kLayerOwnColours;
    v.layerModes[3] = kLayerHiddenChecked;
    v.layerModes[4] = kLayerHidden;  // the current layer shows whatever its mode

    struct Case {
        int currentFloor, lowerMode, floor, layer, expected;
    } cases[] = {
        {0, 0, 0, 4, kDisplayActive},
        {0, 0, 0, 1, kDisplayGrey},
        {0, 0, 0, 2, kDisplayColoured},
        {0, 0, 0, 3, kDisplayHidden},
        {0, 0, 0, 5, kDisplayHidden},
        {0, 2, 1, 4, kDisplayHidden},  // nothing of the floors above
        {0, 2, 2, 4, kDisplayHidden},
        {1, 1, 0, 7, kDisplayGrey},    // the floor below as a whole
        {1, 2, 0, 3, kDisplayColoured},
        {1, 0, 0, 4, kDisplayHidden},
        {1, -1, 0, 4, kDisplayHidden},
        {1, 1, 2, 4, kDisplayHidden},
        {1, 1, 1, 4, kDisplayActive},
        {2, 2, 1, 9, kDisplayColoured},
        {2, 2, 0, 4, kDisplayHidden},
        {2, 2, 2, 1, kDisplayGrey},
        {0, 0, 0, 10, kDisplayHidden},  // layers outside 0..9
        {0, 0, 0, -1, kDisplayHidden},
    };
    for (const Case& c : cases) {
        v.currentFloor = c.currentFloor;
        v.lowerFloorMode = static_cast<std::int16_t>(c.lowerMode);
        EXPECT_EQ(v.GetDisplayState(static_cast<std::int16_t>(c.floor), static_cast<std::int16_t>(c.layer)),
                  c.expected)
            << "current floor " << c.currentFloor << ", entity floor " << c.floor << " layer " << c.layer;
    }
}

}  // namespace
