// Drawings holding values far beyond any plan, as damaged or hostile files
// bring them: painted on the screen and printed without undefined behaviour
// (the sanitizers halt the test on any), and far geometry costing only what
// the device shows.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <initializer_list>
#include <limits>
#include <memory>
#include <vector>

#include "model/entity.h"
#include "model/entity_list.h"
#include "model/qvl_file.h"
#include "model/settings_globals.h"
#include "platform/bitmap.h"
#include "platform/dc.h"
#include "platform/gui_test_support.h"
#include "platform/region.h"
#include "tests/view/painter_fixture.h"
#include "tests/view/recording_dc.h"
#include "view/paint_clip.h"
#include "view/quorvel_view.h"

namespace {

constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();
constexpr float kInf = std::numeric_limits<float>::infinity();
constexpr qv::ColorRef kWhite = 0xFFFFFF;
constexpr qv::ColorRef kRoomGreen = 0x00C000;
constexpr int kWidth = 200;
constexpr int kHeight = 150;

struct ExtremePaint : ::testing::Test {
    qv::Bitmap bitmap{kWidth, kHeight};
    EntityList list;
    CQuorvelView view = TestView(kHeight);

    void SetUp() override
    {
        qv::EnsureGuiForTests();
        InitSettingsGlobals("/nonexistent", "/nonexistent");
        view.entities = &list;
        bitmap.Fill(kWhite);
    }
    void TearDown() override { InitSettingsGlobals("/nonexistent", "/nonexistent"); }

    Entity* Add(int type, int subtype, int word3, std::initializer_list<std::int16_t> tags,
                std::initializer_list<float> values, const char* text = nullptr)
    {
        EntityAttr a;
        a.type = static_cast<std::int16_t>(type);
        a.subtype = static_cast<std::int16_t>(subtype);
        a.word3 = static_cast<std::int16_t>(word3);
        a.valueCount = static_cast<std::int16_t>(values.size());
        std::vector<std::int16_t> t(tags);
        std::vector<float> v(values);
        Entity* e = nullptr;
        EXPECT_EQ(CreateEntity(a, text, &list, t.empty() ? nullptr : t.data(), kRoomGreen, v.data(), nullptr, &e), 0);
        return e;
    }

    // The drawing on the screen, then on a 600 dpi page of the same pixels.
    void ScreenAndPrint()
    {
        RecordingDc screen(bitmap), page(bitmap, true, 600);
        view.OnDraw(screen);
        view.OnDraw(page);
    }
};

// What a region handed to the device may cover: the device and the margin.
void ExpectRegionsWithinTheDevice(const RecordingDc& dc)
{
    for (const DcCall& c : dc.Calls(DcCall::kFillRgn)) {
        EXPECT_GE(c.points[0].x, -kPaintClipMargin);
        EXPECT_GE(c.points[0].y, -kPaintClipMargin);
        EXPECT_LE(c.points[1].x, kWidth + kPaintClipMargin);
        EXPECT_LE(c.points[1].y, kHeight + kPaintClipMargin);
    }
}

// The 440-byte drawing: one room whose third corner lies far outside the
// drawing. Its fill makes a region of what shows only, so a far vertex
// costs what a near one does (measured as the region's size, which is what
// making it costs); the part that shows is filled as before.
TEST_F(ExtremePaint, RoomWithAFarVertexFillsOnlyWhatShows)
{
    EntityList source;
    {
        EntityAttr a;
        a.type = kEntityRoomRect;
        a.word3 = 2;
        a.valueCount = 10;
        const std::int16_t tags[10] = {10, 20, 10, 20, 10, 20, 10, 20, 10, 20};
        const float v[10] = {200, 200, 1800, 200, 1e12f, -1e12f, 200, 1400, 200, 200};
        ASSERT_EQ(CreateEntity(a, nullptr, &source, tags, kRoomGreen, v, nullptr), 0);
    }
    std::vector<std::uint8_t> file;
    ASSERT_EQ(EncodeQvlFile(source.head, QvlHeader(), file), QvlResult::ok);
    ASSERT_EQ(file.size(), 440u);
    ASSERT_EQ(DecodeQvlFile(file, nullptr, &list), QvlResult::ok);

    RecordingDc screen(bitmap), page(bitmap, true, 600);
    view.OnDraw(screen);
    ASSERT_EQ(screen.Calls(DcCall::kFillRgn).size(), 1u);
    ExpectRegionsWithinTheDevice(screen);
    // Corners (20, 130), (180, 130), 2^24 pixels down and right, (20, 10):
    // inside lie the points right of x = 20, below y = x - 10 and above
    // y = 130 or y = x - 50.
    EXPECT_EQ(bitmap.GetPixel(50, 100), kRoomGreen);
    EXPECT_EQ(bitmap.GetPixel(190, 145), kRoomGreen);
    EXPECT_EQ(bitmap.GetPixel(10, 70), kWhite);
    EXPECT_EQ(bitmap.GetPixel(190, 100), kWhite);
    EXPECT_EQ(bitmap.GetPixel(100, 145), kWhite);

    view.OnDraw(page);
    ExpectRegionsWithinTheDevice(page);
}

// Numbers beyond the range of int once scaled, and numbers that are none:
// every painter converts them through the checked conversion.
TEST_F(ExtremePaint, ValuesBeyondIntPaintAndPrint)
{
    const std::initializer_list<std::int16_t> textTags = {10, 20, 30, 40, 50};
    const std::initializer_list<std::int16_t> arcTags = {10, 20, 40, 50, 51};
    struct Case {
        const char* what;
        std::function<void()> add;
    };
    const std::vector<Case> cases = {
        {"text height, width and angle 1e30",
         [&] { Add(kEntityText, 0, 0, textTags, {500, 500, 1e30f, 1e30f, 1e30f}, "A"); }},
        {"text of negative height and an angle that is no number",
         [&] { Add(kEntityText, 1, 0, textTags, {500, 500, -1e30f, -3e9f, kNaN}, "A"); }},
        {"leader text far too tall", [&] {
             Add(kEntityLeaderText, 21, 23, {10, 20, 30, 40, 50, 60, 61, 70, 71, 80, 81},
                 {500, 500, -1e30f, 1e30f, -kInf, 100, 100, 800, 800, 900, 900}, "A");
         }},
        {"arc angles beyond int", [&] { Add(kEntityArc, 1, 23, arcTags, {1000, 700, 300, 1e30f, -1e30f}); }},
        {"arc angles that are no number", [&] { Add(kEntityArc, 1, 13, arcTags, {1000, 700, 300, kNaN, kInf}); }},
        {"dashed circle of radius 1e30", [&] { Add(kEntityCircle, 0, 23, {10, 20, 40}, {1000, 700, 1e30f}); }},
        {"tatami room with a corner that is no number", [&] {
             Add(kEntityRoomRect, 0, 3, {10, 20, 10, 20, 10, 20, 10, 20, 10, 20},
                 {100, 100, 1900, 100, kNaN, 1300, 100, 1300, 100, 100});
         }},
        {"hatch whose boundary is no number", [&] {
             Add(kEntityHatch, 2, 0, {4, 0, 0, 60, 61, 62, 63, 10, 20, 10, 20, 10, 20, 10, 20},
                 {100, 100, 45, 200, 200, 1200, 800, 200, 200, kNaN, 200, 1200, kNaN, 200, 800});
         }},
        {"paint with an arc edge of no number", [&] {
             Add(kEntityPaint, 2, 0, {10, 20, 0, 2, 2, 2, 2},
                 {200, 200, kNaN, 500, 0, 1200, 800});
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        FreeAllEntities(&list);
        view = TestView(kHeight);
        view.entities = &list;
        c.add();
        ScreenAndPrint();
    }
}

// Printed pen widths that are no width (a settings file validates them on
// load, but the table is the painters' to trust only so far): the stroke's
// pen stays within what a pen can be.
TEST_F(ExtremePaint, PrintedPenWidthsThatAreNoWidth)
{
    Add(kEntityLine, 0, 0, {10, 20, 11, 22}, {100, 100, 1500, 1000});
    for (float width : {kNaN, kInf, -5.0f, 9e7f, 1e30f}) {
        SCOPED_TRACE(width);
        PenWidthTable[0] = width;
        RecordingDc page(bitmap, true, 600);
        view.OnDraw(page);
        const std::vector<DcCall> strokes = page.Calls(DcCall::kStrokePath);
        ASSERT_EQ(strokes.size(), 1u);
        EXPECT_GE(strokes[0].penWidth, 0);
        EXPECT_LE(strokes[0].penWidth, 1 << 24);
    }
}

// Cutting a polygon to the bounds keeps the pixels inside them under both
// fill rules: a concave outline, a self-crossing one and one that winds
// twice round its middle (edges cross the bounds at whole pixels, so no
// rounding enters).
TEST(PaintClip, PolygonsKeepTheirPixelsInsideTheBounds)
{
    const qv::Rect bounds{0, 0, 100, 80};
    const std::vector<std::vector<qv::Point>> polygons = {
        {{-30, 10}, {130, 10}, {130, 70}, {90, 70}, {90, 30}, {10, 30}, {10, 70}, {-30, 70}},
        {{-50, -50}, {150, 150}, {150, -50}, {-50, 150}},
        {{-20, -20}, {120, -20}, {120, 100}, {-20, 100}, {-20, -20}, {20, 20}, {80, 20}, {80, 60}, {20, 60}, {20, 20}},
        {{10, 10}, {50, 10}, {30, 40}},       // inside: kept as it is
        {{200, 10}, {300, 10}, {250, 60}},    // outside: nothing
    };
    for (std::size_t i = 0; i < polygons.size(); ++i) {
        const std::vector<qv::Point> cut = ClipPolygon(polygons[i], bounds);
        for (int mode : {qv::WINDING, qv::ALTERNATE}) {
            SCOPED_TRACE(testing::Message() << "polygon " << i << " mode " << mode);
            const qv::Region whole = qv::Region::FromPolygon(polygons[i].data(), int(polygons[i].size()), mode);
            const qv::Region part = qv::Region::FromPolygon(cut.data(), int(cut.size()), mode);
            int differ = 0, inside = 0;
            for (int y = bounds.top + 1; y < bounds.bottom - 1; ++y)
                for (int x = bounds.left + 1; x < bounds.right - 1; ++x) {
                    differ += whole.Contains(x, y) != part.Contains(x, y);
                    inside += whole.Contains(x, y);
                }
            EXPECT_EQ(differ, 0);
            if (i < 4) {
                EXPECT_GT(inside, 100);
            }
        }
    }
    EXPECT_EQ(ClipPolygon(polygons[3], bounds), polygons[3]);
    EXPECT_TRUE(ClipPolygon(polygons[4], bounds).empty());
}

}  // namespace
