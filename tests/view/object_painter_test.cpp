// The plan object painters drawn into a bitmap: room fills, walls, pillar
// knock-outs, fitting openings, stairs and equipment with their children,
// grips and the erase mode.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <memory>
#include <vector>

#include "model/entity.h"
#include "model/object_children.h"
#include "model/settings_globals.h"
#include "model/tool_settings.h"
#include "platform/bitmap.h"
#include "platform/dc.h"
#include "platform/gui_test_support.h"
#include "tests/model/doc_builders.h"
#include "tests/view/painter_fixture.h"
#include "tests/view/recording_dc.h"
#include "view/object_painter.h"
#include "view/quorvel_view.h"

namespace {

constexpr qv::ColorRef kWhite = 0xFFFFFF;
constexpr qv::ColorRef kRed = 0x0000FF;
constexpr qv::ColorRef kBlue = 0xFF0000;
constexpr qv::ColorRef kGrip = 0x00FF00;
constexpr int kHeight = 300;

// A view where model millimetres map to pixels as x / 10 and 300 - y / 10,
// over a 400 x 300 white bitmap.
class ObjectPainterTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        qv::EnsureGuiForTests();
        ResetToolSettings();
        ModuleValue = 910.0f;
        CadMode = 0;
        view.zoom = 10.0f;
        view.scale = 100.0f;
        view.totalWidth = 400;
        view.totalHeight = kHeight;
        view.entities = &list;
        dc = qv::CreateBitmapDc(bitmap);
    }
    void TearDown() override
    {
        dc.reset();
        CadMode = 0;
        ResetToolSettings();
    }

    // An entity appended to the list; vertex pairs tagged 10, 20 for the
    // tagged types.
    Entity* Add(int type, int subtype, int word2, int word3, const std::vector<float>& values,
                COLORREF colour = kBlue, float aux2 = 0.0f)
    {
        EntityAttr attr;
        attr.type = static_cast<std::int16_t>(type);
        attr.subtype = static_cast<std::int16_t>(subtype);
        attr.word2 = static_cast<std::int16_t>(word2);
        attr.word3 = static_cast<std::int16_t>(word3);
        Entity* e = AddPointsEntity(list, attr, values, colour);
        EXPECT_NE(e, nullptr);
        e->aux2 = aux2;
        return e;
    }
    // An object with the children the model builds for it.
    Entity* AddObject(int type, int subtype, int word2, int word3, const std::vector<float>& values,
                      float aux2)
    {
        Entity* e = Add(type, subtype, word2, word3, values, 0, aux2);
        EntityAttr attr;
        attr.type = e->type;
        attr.subtype = e->subtype;
        attr.word2 = e->word2;
        attr.word3 = e->word3;
        attr.valueCount = e->valueCount;
        BuildObjectGeometry(values.data(), &list, e, attr, aux2, 0.0f);
        return e;
    }
    // A closed rectangle outline from (x0, y0) to (x1, y1), counter-clockwise.
    static std::vector<float> Rect(float x0, float y0, float x1, float y1)
    {
        return {x0, y0, x1, y0, x1, y1, x0, y1, x0, y0};
    }

    qv::ColorRef Px(int x, int y) const { return bitmap.GetPixel(x, y); }
    int Ink(int x0, int y0, int x1, int y1) const { return CountInk(bitmap, x0, y0, x1, y1, kWhite); }
    // The rows of column x that are not white, top to bottom.
    std::vector<int> InkRows(int x) const
    {
        std::vector<int> rows;
        for (int y = 0; y < kHeight; ++y)
            if (bitmap.GetPixel(x, y) != kWhite)
                rows.push_back(y);
        return rows;
    }

    qv::Bitmap bitmap{400, kHeight};
    std::unique_ptr<qv::Dc> dc;
    EntityList list;
    CQuorvelView view;
};

// ---------------------------------------------------------------- rooms

TEST_F(ObjectPainterTest, RoomFillsItsOutlineInItsColourAndNothingElse)
{
    Entity* room = Add(kEntityRoomRect, 0, 0, 2, Rect(1000, 1000, 2000, 2000), kRed);
    view.DrawRoomFill(0, *dc, *room, 0);
    EXPECT_EQ(Px(150, 150), kRed);
    EXPECT_EQ(Px(101, 199), kRed);
    EXPECT_EQ(Px(98, 150), kWhite);
    EXPECT_EQ(Px(150, 202), kWhite);
    EXPECT_EQ(Px(50, 50), kWhite);
    // The fill is the room's outline: 100 x 100 pixels, no stroke around it.
    EXPECT_EQ(Ink(0, 0, 400, kHeight), 100 * 100);
}

TEST_F(ObjectPainterTest, RoomFillFollowsTheViewportOrigin)
{
    Entity* room = Add(kEntityRoomRect, 0, 0, 2, Rect(1000, 1000, 2000, 2000), kRed);
    dc->SetViewportOrg(qv::Point{20, 10});
    view.DrawRoomFill(0, *dc, *room, 0);
    EXPECT_EQ(Px(170, 160), kRed);
    EXPECT_EQ(Px(119, 160), kWhite);
    EXPECT_EQ(Px(121, 111), kRed);
}

TEST_F(ObjectPainterTest, RoomFillModes)
{
    Entity* room = Add(kEntityRoomRect, 0, 0, 2, Rect(1000, 1000, 2000, 2000), kRed);
    // Mode 3 keeps the room's own colour; modes 1 and 2 paint no fill.
    view.DrawRoomFill(3, *dc, *room, 0);
    EXPECT_EQ(Px(150, 150), kRed);
    bitmap.Fill(kWhite);
    view.DrawRoomFill(1, *dc, *room, 0);
    view.DrawRoomFill(2, *dc, *room, 0);
    EXPECT_EQ(Ink(0, 0, 400, kHeight), 0);

    // Erasing paints the background colour over it.
    bitmap.Fill(kRed);
    view.backColor = 0x00FFFF;
    view.DrawRoomFill(-1, *dc, *room, 0);
    EXPECT_EQ(Px(150, 150), 0x00FFFFu);
    EXPECT_EQ(Px(50, 50), kRed);
}

TEST_F(ObjectPainterTest, RoomOnAGreyReferenceLayerShowsNoFill)
{
    Entity* room = Add(kEntityRoomRect, 0, 0, 2, Rect(1000, 1000, 2000, 2000), kRed);
    room->layer = 1;
    view.layerModes[1] = kLayerGrey;
    view.DrawRoomFill(0, *dc, *room, 0);
    EXPECT_EQ(Ink(0, 0, 400, kHeight), 0);
    // In its own colours it is filled.
    view.layerModes[1] = kLayerOwnColours;
    view.DrawRoomFill(0, *dc, *room, 0);
    EXPECT_EQ(Px(150, 150), kRed);
}

TEST_F(ObjectPainterTest, CadModeLeavesTheRoomFillOut)
{
    Entity* room = Add(kEntityRoomRect, 0, 0, 2, Rect(1000, 1000, 2000, 2000), kRed);
    CadMode = 1;
    view.DrawRoomFill(0, *dc, *room, 0);
    view.DrawRoomEntity(*dc, 0, room);
    EXPECT_EQ(Ink(0, 0, 400, kHeight), 0);
}

TEST_F(ObjectPainterTest, RoomClassOneIsInsetByHalfItsWallThickness)
{
    // Counter-clockwise: shrunk by 100 mm (10 pixels) on every side.
    Entity* room = Add(kEntityRoomRect, 0, 0, 1, Rect(1000, 1000, 3000, 2000), kRed, 200.0f);
    view.DrawRoomFill(0, *dc, *room, 0);
    EXPECT_EQ(Px(105, 150), kWhite);
    EXPECT_EQ(Px(111, 150), kRed);
    EXPECT_EQ(Px(289, 150), kRed);
    EXPECT_EQ(Px(295, 150), kWhite);
    EXPECT_EQ(Px(200, 195), kWhite);
    EXPECT_EQ(Px(200, 189), kRed);
    EXPECT_EQ(Px(200, 111), kRed);
    EXPECT_EQ(Px(200, 105), kWhite);
    EXPECT_EQ(Ink(0, 0, 400, kHeight), 180 * 80);

    // Clockwise: grown by the same.
    bitmap.Fill(kWhite);
    Entity* cw = Add(kEntityRoomRect, 0, 0, 1, {1000, 1000, 1000, 2000, 3000, 2000, 3000, 1000, 1000, 1000}, kRed,
                     200.0f);
    view.DrawRoomFill(0, *dc, *cw, 0);
    EXPECT_EQ(Px(92, 150), kRed);
    EXPECT_EQ(Px(88, 150), kWhite);
    EXPECT_EQ(Ink(0, 0, 400, kHeight), 220 * 120);
}

TEST_F(ObjectPainterTest, InsetRoomWithAStraightThroughCornerKeepsItsDistance)
{
    // A room by lines with a corner in the middle of its bottom edge.
    Entity* room = Add(kEntityRoomLines, 0, 0, 1,
                       {1000, 1000, 2000, 1000, 3000, 1000, 3000, 2000, 1000, 2000, 1000, 1000}, kRed, 200.0f);
    view.DrawRoomFill(0, *dc, *room, 0);
    // Along the whole bottom edge the fill stops 10 pixels above the outline.
    for (int x : {120, 199, 200, 201, 280}) {
        EXPECT_EQ(Px(x, 195), kWhite) << x;
        EXPECT_EQ(Px(x, 188), kRed) << x;
    }
    EXPECT_EQ(Ink(0, 0, 400, kHeight), 180 * 80);
}

TEST_F(ObjectPainterTest, RoomHatchCodes)
{
    // Code 4: the back-diagonal hatch in the room's colour, rising to the right.
    Entity* hatched = Add(kEntityRoomRect, 0, 400, 2, Rect(1000, 1000, 2000, 2000), kRed);
    view.DrawRoomFill(0, *dc, *hatched, 0);
    int red = 0, diagonal = 0;
    for (int y = 110; y < 190; ++y)
        for (int x = 110; x < 190; ++x)
            if (Px(x, y) == kRed) {
                ++red;
                if (Px(x + 1, y - 1) == kRed)
                    ++diagonal;
            }
    EXPECT_GT(red, 0);
    EXPECT_LT(red, 80 * 80 / 2);
    EXPECT_EQ(diagonal, red);
    EXPECT_EQ(Ink(0, 0, 90, kHeight), 0);

    // Code 7 and above fill solid.
    bitmap.Fill(kWhite);
    Entity* solid = Add(kEntityRoomRect, 0, 712, 2, Rect(1000, 1000, 2000, 2000), kRed);
    view.DrawRoomFill(0, *dc, *solid, 0);
    EXPECT_EQ(Ink(100, 100, 200, 200), 100 * 100);
}

TEST_F(ObjectPainterTest, RoomBrushTable)
{
    const struct {
        int code;
        int style;
        int hatch;
    } table[] = {
        {0, qv::BS_SOLID, 0},
        {1, qv::BS_HATCHED, qv::HS_HORIZONTAL},
        {2, qv::BS_HATCHED, qv::HS_VERTICAL},
        {3, qv::BS_HATCHED, qv::HS_CROSS},
        {4, qv::BS_HATCHED, qv::HS_BDIAGONAL},
        {5, qv::BS_HATCHED, qv::HS_FDIAGONAL},
        {6, qv::BS_HATCHED, qv::HS_DIAGCROSS},
        {7, qv::BS_SOLID, 0},
        {-1, qv::BS_SOLID, 0},
    };
    for (const auto& row : table) {
        qv::Brush b = RoomFillBrush(row.code, kRed);
        EXPECT_EQ(b.style, row.style) << row.code;
        EXPECT_EQ(b.color, kRed) << row.code;
        if (row.style == qv::BS_HATCHED) {
            EXPECT_EQ(b.hatch, row.hatch) << row.code;
        }
    }
}

TEST_F(ObjectPainterTest, RoomEntityDrawsTheFillUnderItsChildren)
{
    Entity* room = Add(kEntityRoomRect, 0, 0, 0, Rect(1000, 1000, 2000, 2000), kRed, 100.0f);
    EntityAttr attr;
    attr.type = kEntityRoomOutline;
    attr.valueCount = 10;
    std::vector<float> v = Rect(1000, 1000, 2000, 2000);
    std::vector<std::int16_t> tags(10, kTagOutline);
    ASSERT_EQ(CreateChildEntity(nullptr, attr, &list, kOwnerRoom, tags.data(), 0, v.data(), nullptr, room), 0);
    view.DrawRoomEntity(*dc, 3, room);
    EXPECT_EQ(Px(150, 150), kRed);
    // The outline in the selected colour on top of the fill's edge.
    EXPECT_EQ(Px(150, 100), qv::ResolveColor(kSelectedColour));
    // Hidden rooms draw nothing.
    bitmap.Fill(kWhite);
    room->floor = 1;
    for (Entity* e = room->next; e; e = e->next)
        e->floor = 1;
    view.DrawRoomEntity(*dc, 0, room);
    view.DrawAnyEntity(room, *dc, 0);
    EXPECT_EQ(Ink(0, 0, 400, kHeight), 0);
}

TEST_F(ObjectPainterTest, RoomOfManyCornersIsFilledWhole)
{
    // 39 corners on a circle, plus the closing point.
    std::vector<float> v;
    for (int i = 0; i <= 39; ++i) {
        double a = 2 * 3.141592653589793 * (i % 39) / 39;
        v.push_back(static_cast<float>(2000 + 1000 * std::cos(a)));
        v.push_back(static_cast<float>(1500 + 1000 * std::sin(a)));
    }
    Entity* room = Add(kEntityRoomLines, 0, 0, 2, v, kRed, 100.0f);
    view.DrawRoomFill(0, *dc, *room, 0);
    EXPECT_EQ(Px(200, 150), kRed);
    EXPECT_EQ(Px(299, 150), kRed);  // the corner at angle 0
    EXPECT_EQ(Px(200, 247), kRed);  // the chord across the bottom
    EXPECT_EQ(Px(200, 251), kWhite);
    EXPECT_EQ(Px(301, 150), kWhite);
}

TEST(ObjectPainterOrthogonality, CornersTested)
{
    const struct {
        std::vector<double> xs, ys;
        int want;
    } table[] = {
        {{0, 10, 10, 0, 0}, {0, 0, 5, 5, 0}, 0},          // counter-clockwise rectangle
        {{0, 0, 10, 10, 0}, {0, 5, 5, 0, 0}, 0},          // clockwise rectangle
        {{0, 10, 12, 2, 0}, {0, 0, 5, 5, 0}, 1},          // parallelogram
        {{0, 10, 10, 3, 0}, {0, 0, 5, 5, 0}, 1},          // last tested corner oblique
        {{0, 10, 8, 0, 0}, {0, 0, 5, 5, 0}, 1},           // first tested corner oblique
        {{0, 10, 10}, {0, 0, 5}, 0},                      // only point 1 is tested
        {{0, 10}, {0, 0}, 0},                             // nothing to test
    };
    for (const auto& row : table)
        EXPECT_EQ(IsPolygonNotOrthogonal(row.xs.data(), static_cast<int>(row.xs.size()), row.ys.data()), row.want)
            << row.xs[1] << "," << row.ys[1];
    // The first corner is not tested.
    std::vector<double> xs{0, 10, 10, 0, 1}, ys{0, 0, 5, 5, 0};
    EXPECT_EQ(IsPolygonNotOrthogonal(xs.data(), 4, ys.data()), 0);
}

TEST_F(ObjectPainterTest, TatamiLinesAreBlackAndOnePixelWide)
{
    // The 6-jo joint lines of a 3640 x 2730 room at (1000, 1000).
    float box[4] = {1000, 1000, 4640, 3730};
    float xs[] = {0, 3640, 1820, 1820, 2730, 2730, 2730, 910, 910, 910};
    float ys[] = {910, 910, 0, 910, 910, 2730, 1820, 1820, 2730, 910};
    view.DrawRoomFill(0, *dc, *Add(kEntityRoomRect, 0, 0, 3, Rect(1000, 1000, 4640, 3730), kRed), 0);
    DrawTatamiLines(view, *dc, box, xs, ys, 5, 0);
    // The long joint at y = 1910 (row 109) across the room, one pixel high.
    EXPECT_EQ(Px(150, 109), 0x000000u);
    EXPECT_EQ(Px(150, 108), kRed);
    EXPECT_EQ(Px(150, 110), kRed);
    // The short joint at x = 2820 (column 282) from y 1000 to 1910.
    EXPECT_EQ(Px(282, 150), 0x000000u);
    EXPECT_EQ(Px(283, 150), kRed);
    EXPECT_EQ(Px(282, 100), kRed);
}

TEST_F(ObjectPainterTest, PrintedTatamiLinesTakeTheTatamiPensWidth)
{
    RecordingDc printer(bitmap, true, 600);
    qv::Pen before = printer.CurrentPen();
    view.penScale = 10.0f;
    float box[4] = {1000, 1000, 2820, 2820};
    float xs[] = {0, 1820};
    float ys[] = {910, 910};
    const struct {
        int pen;
        float mm;
        int width;
    } table[] = {{2, 0.5f, 5}, {9, 0.26f, 3}, {-1, 0.26f, 3}};
    for (const auto& row : table) {
        ToolSettings::tatamiPen = row.pen;
        PenWidthTable[2] = 0.5f;
        PenWidthTable[0] = 0.26f;
        printer.calls.clear();
        bitmap.Fill(kWhite);
        DrawTatamiLines(view, printer, box, xs, ys, 1, 0);
        std::vector<DcCall> strokes = printer.Calls(DcCall::kStrokePath);
        ASSERT_EQ(strokes.size(), 1u) << row.pen;
        EXPECT_TRUE(strokes[0].geometric);
        EXPECT_EQ(strokes[0].penWidth, row.width) << row.pen;
        EXPECT_EQ(printer.CurrentPen(), before);
        // One solid black line at y = 1910 of the pen's width.
        std::vector<int> rows = InkRows(150);
        EXPECT_EQ(static_cast<int>(rows.size()), row.width) << row.pen;
        EXPECT_EQ(Px(150, rows.front()), 0x000000u);
        EXPECT_EQ(InkRows(150), InkRows(270)) << row.pen;
    }
}

// ---------------------------------------------------------------- walls

TEST_F(ObjectPainterTest, WallIsABandOfItsThicknessReachingHalfAThicknessBeyondItsEnds)
{
    // 160 mm at 10 mm per pixel: 16 pixels, the faces 8 pixels either side.
    Entity* wall = Add(kEntityWall, 0, 0, 0, {1000, 1500, 3000, 1500}, kRed, 160.0f);
    view.DrawWall(*dc, *wall, 0, 0);
    std::vector<int> rows = InkRows(200);
    ASSERT_FALSE(rows.empty());
    EXPECT_EQ(rows.front(), 142);
    EXPECT_EQ(rows.back(), 158);
    EXPECT_EQ(rows.size(), 17u);  // the band and the lower face
    EXPECT_EQ(Px(200, 150), kRed);
    // The ends 80 mm (8 pixels) beyond the end vertices.
    EXPECT_EQ(Ink(0, 0, 92, kHeight), 0);
    EXPECT_EQ(Px(92, 150), kRed);
    EXPECT_EQ(Px(308, 150), kRed);
    EXPECT_EQ(Ink(309, 0, 400, kHeight), 0);
    EXPECT_EQ(dc->GetBkMode(), qv::TRANSPARENT);
}

TEST_F(ObjectPainterTest, WallBandWidthAtTheReferenceZoom)
{
    // 150 x 4.835169792 / 100 = 7.25 -> 7 pixels; the faces round 75 mm to
    // 4 pixels either side of the centre line.
    view.zoom = kReferenceZoom;
    Entity* wall = Add(kEntityWall, 0, 0, 0, {2000, 3000, 5000, 3000}, kRed, 150.0f);
    view.DrawWall(*dc, *wall, 0, 0);
    int centre = kHeight - static_cast<int>(std::trunc(3000 * kReferenceZoom / 100 + 0.5));
    std::vector<int> rows = InkRows(160);
    ASSERT_FALSE(rows.empty());
    EXPECT_EQ(rows.front(), centre - 4);
    EXPECT_EQ(rows.back(), centre + 4);
    // The band itself: seven rows of the centre.
    for (int y = centre - 3; y <= centre + 3; ++y)
        EXPECT_EQ(Px(160, y), kRed) << y;
}

TEST_F(ObjectPainterTest, WallCornerIsMitred)
{
    // An L: along y = 1000 to x = 3000, then up to y = 2500; thickness 160.
    Entity* wall = Add(kEntityWall, 0, 0, 0, {1000, 1000, 3000, 1000, 3000, 2500}, kRed, 160.0f);
    view.DrawWall(*dc, *wall, 0, 0);
    // The outer corner at (3080, 920), 80 * sqrt(2) mm from the vertex.
    EXPECT_EQ(Px(308, 208), kRed);
    EXPECT_EQ(Px(305, 205), kRed);
    EXPECT_EQ(Px(309, 209), kWhite);
    EXPECT_EQ(Ink(309, 0, 400, kHeight), 0);
    EXPECT_EQ(Ink(0, 209, 400, kHeight), 0);
    // Inside the corner the band stops at (2920, 1080).
    EXPECT_EQ(Px(293, 193), kRed);
    EXPECT_EQ(Px(290, 190), kWhite);
}

TEST_F(ObjectPainterTest, WallThroughAStraightVertexKeepsStraightFaces)
{
    Entity* wall = Add(kEntityWall, 0, 0, 0, {1000, 1500, 2000, 1500, 3000, 1500}, kRed, 160.0f);
    view.DrawWall(*dc, *wall, 0, 0);
    for (int x : {150, 199, 200, 201, 250}) {
        std::vector<int> rows = InkRows(x);
        ASSERT_FALSE(rows.empty()) << x;
        EXPECT_EQ(rows.front(), 142) << x;
        EXPECT_EQ(rows.back(), 158) << x;
    }
}

TEST_F(ObjectPainterTest, WallModesAndErase)
{
    Entity* wall = Add(kEntityWall, 0, 0, 0, {1000, 1500, 3000, 1500}, kRed, 160.0f);
    view.DrawWall(*dc, *wall, 1, 0);
    EXPECT_EQ(Px(200, 150), view.selectColor);
    view.DrawWall(*dc, *wall, 3, 0);
    EXPECT_EQ(Px(200, 150), qv::ResolveColor(kSelectedColour));
    view.DrawWall(*dc, *wall, 2, 0);
    EXPECT_EQ(Px(200, 150), qv::ResolveColor(kGreyColour));
    // Erasing covers every pixel the wall painted.
    view.DrawWall(*dc, *wall, 0, 0);
    view.DrawWall(*dc, *wall, -1, 0);
    EXPECT_EQ(Ink(0, 0, 400, kHeight), 0);
    // CAD drawing mode paints no wall.
    CadMode = 1;
    view.DrawWallEntity(wall, *dc, 0);
    EXPECT_EQ(Ink(0, 0, 400, kHeight), 0);
}

TEST_F(ObjectPainterTest, SelectedWallShowsGrips)
{
    Entity* wall = Add(kEntityWall, 0, 0, 0, {1000, 1500, 3000, 1500}, kRed, 160.0f);
    wall->state = kStateSelected;
    view.DrawWallEntity(wall, *dc, 3);
    EXPECT_EQ(Px(100, 150), kGrip);
    EXPECT_EQ(Px(300, 150), kGrip);
}

TEST_F(ObjectPainterTest, WallOfThirtyNinePoints)
{
    std::vector<float> v;
    for (int i = 0; i < 39; ++i) {
        v.push_back(static_cast<float>(200 + 90 * i));
        v.push_back(static_cast<float>(i % 2 == 0 ? 1000 : 2000));
    }
    Entity* wall = Add(kEntityWall, 0, 0, 0, v, kRed, 100.0f);
    wall->state = kStateSelected;
    view.DrawWall(*dc, *wall, 0, 0);
    EXPECT_EQ(Px(20, 200), kGrip);
    EXPECT_EQ(Px(362, 200), kGrip);
    EXPECT_EQ(Px(65, 150), kRed);
}

// ---------------------------------------------------------------- pillars

TEST_F(ObjectPainterTest, PillarKnocksOutOfTheWall)
{
    Entity* wall = Add(kEntityWall, 0, 0, 0, {1000, 1500, 3000, 1500}, kRed, 400.0f);
    view.DrawWall(*dc, *wall, 0, 0);
    // A square pillar of 300 mm: 30 pixels, 15 either side of (200, 150).
    Entity* square = Add(kEntityPillar, 0, 0, 0, {2000, 1500, 300, 0}, 0);
    view.DrawAnyEntity(square, *dc, 0);
    EXPECT_EQ(Px(200, 150), kWhite);
    EXPECT_EQ(Px(186, 136), kWhite);
    EXPECT_EQ(Px(214, 164), kWhite);
    EXPECT_EQ(Px(184, 150), kRed);
    EXPECT_EQ(Px(215, 150), kRed);
    // A round pillar knocks out a circle: its box corners stay.
    Entity* round = Add(kEntityPillar, 2, 0, 0, {1300, 1500, 300, 0}, 0);
    view.DrawPillarKnockout(*dc, *round, 0);
    EXPECT_EQ(Px(130, 150), kWhite);
    EXPECT_EQ(Px(116, 136), kRed);
    // Kind 7 knocks out nothing; nor does a pillar of another floor.
    Entity* odd = Add(kEntityPillar, 7, 0, 0, {2700, 1500, 300, 0}, 0);
    view.DrawAnyEntity(odd, *dc, 0);
    EXPECT_EQ(Px(270, 150), kRed);
    view.lowerFloorMode = kLayerOwnColours;
    view.currentFloor = 1;
    wall->floor = 1;
    bitmap.Fill(kWhite);
    view.DrawWall(*dc, *wall, 0, 0);
    view.DrawAnyEntity(square, *dc, 0);  // square lies on floor 0, below
    EXPECT_EQ(Px(200, 150), kRed);
}

TEST_F(ObjectPainterTest, PillarObjectDrawsItsKnockOutThenItsLines)
{
    Entity* wall = Add(kEntityWall, 0, 0, 0, {1000, 1500, 3000, 1500}, kRed, 400.0f);
    view.DrawWall(*dc, *wall, 0, 0);
    Entity* pillar = AddObject(kEntityPillar, 0, 0, 0, {2000, 1500, 300, 0}, 0);
    ASSERT_NE(pillar->next, nullptr);
    view.DrawObjectEntity(pillar, *dc, 0);
    EXPECT_EQ(Px(195, 145), kWhite);
    // The square's outline, a child line, on the knocked-out area's edge.
    EXPECT_EQ(Px(200, 135), 0x000000u);
    CadMode = 1;
    bitmap.Fill(kRed);
    view.DrawObjectEntity(pillar, *dc, 0);
    EXPECT_EQ(Px(195, 145), kWhite);
}

// ---------------------------------------------------------------- fittings

class FittingOpeningTest : public ObjectPainterTest {
protected:
    void SetUp() override
    {
        ObjectPainterTest::SetUp();
        // The fittings here were built with a wall thickness of 200 mm; the
        // setting has changed since.
        ToolSettings::wallThickness = 100.0f;
        Entity* wall = Add(kEntityWall, 0, 0, 0, {500, 1500, 3500, 1500}, kRed, 160.0f);
        view.DrawWall(*dc, *wall, 0, 0);
    }
    // Whether column x is opened across the whole wall.
    bool Opened(int x) const
    {
        for (int y = 140; y < 161; ++y)
            if (Px(x, y) != kWhite)
                return false;
        return true;
    }
};

TEST_F(FittingOpeningTest, DoorOpensTheWallOverItsLength)
{
    Entity* door = AddObject(120, 0, 0, 0, {1500, 1500, 2500, 1500}, 200.0f);
    view.DrawAnyEntity(door, *dc, 0);
    EXPECT_FALSE(Opened(148));
    EXPECT_TRUE(Opened(151));
    EXPECT_TRUE(Opened(200));
    EXPECT_TRUE(Opened(249));
    EXPECT_FALSE(Opened(251));
    // The opening is the width of the fitting's own wall thickness: 20
    // pixels.
    EXPECT_EQ(Px(200, 139), kWhite);
    EXPECT_EQ(InkRows(200).size(), 0u);
}

TEST_F(FittingOpeningTest, WallThicknessFlagShortensTheOpeningAtBothEnds)
{
    // Half the fitting's wall thickness, 100 mm (10 pixels), at each end.
    Entity* door = AddObject(120, 0, 0, 1, {1500, 1500, 2500, 1500}, 200.0f);
    view.DrawAnyEntity(door, *dc, 0);
    EXPECT_FALSE(Opened(158));
    EXPECT_TRUE(Opened(161));
    EXPECT_TRUE(Opened(239));
    EXPECT_FALSE(Opened(241));
}

TEST_F(FittingOpeningTest, FittingNoLongerThanItsPullInsOpensNothing)
{
    // 150 mm long with 100 mm pulled in from each end.
    Entity* door = Add(120, 0, 0, 1, {2000, 1500, 2150, 1500}, 0, 200.0f);
    view.DrawAnyEntity(door, *dc, 0);
    for (int x = 180; x < 240; ++x)
        EXPECT_FALSE(Opened(x)) << x;
}

TEST_F(FittingOpeningTest, PolylineFittingOpensAlongItsRun)
{
    Entity* f = Add(kEntityFittingPolyline, 0, 0, 1, {1000, 1500, 2000, 1500, 3000, 1500}, 0, 200.0f);
    view.DrawAnyEntity(f, *dc, 0);
    EXPECT_FALSE(Opened(108));
    EXPECT_TRUE(Opened(111));
    EXPECT_TRUE(Opened(200));
    EXPECT_TRUE(Opened(289));
    EXPECT_FALSE(Opened(292));
}

TEST_F(FittingOpeningTest, DoorObjectDrawsItsChildrenOverTheOpening)
{
    Entity* door = AddObject(120, 0, 0, 0, {1500, 1500, 2500, 1500}, 200.0f);
    ASSERT_NE(door->next, nullptr);
    int before = Ink(0, 0, 400, 130);
    view.DrawObjectEntity(door, *dc, 0);
    // The door's leaf and swing leave the wall's band.
    EXPECT_GT(Ink(0, 0, 400, 130) + Ink(0, 170, 400, kHeight), before);
}

TEST_F(FittingOpeningTest, OpeningsOnlyOnTheCurrentFloor)
{
    view.lowerFloorMode = kLayerOwnColours;
    view.currentFloor = 1;
    Entity* door = Add(120, 0, 0, 0, {1500, 1500, 2500, 1500}, 0, 200.0f);  // floor 0
    view.DrawAnyEntity(door, *dc, 0);
    EXPECT_FALSE(Opened(200));
}

TEST_F(FittingOpeningTest, CadModeShowsGripsOfSelectedFittingsWithoutOpenings)
{
    CadMode = 1;
    Entity* grips = Add(125, 5, 0, 0, {1500, 1500, 2500, 1500}, 0, 200.0f);
    grips->state = kStateSelected;
    view.DrawAnyEntity(grips, *dc, 3);
    EXPECT_EQ(Px(150, 150), kGrip);
    EXPECT_EQ(Px(250, 150), kGrip);
    EXPECT_FALSE(Opened(200));

    Entity* door = Add(120, 0, 0, 0, {1200, 1500, 2800, 1500}, 0, 200.0f);
    door->state = kStateSelected;
    view.DrawObjectEntity(door, *dc, 3);
    EXPECT_EQ(Px(120, 150), kGrip);
    EXPECT_EQ(Px(280, 150), kGrip);
    EXPECT_FALSE(Opened(200));
}

TEST_F(FittingOpeningTest, GripOnlyFittingsOpenNothing)
{
    int wallInk = Ink(0, 0, 400, kHeight);
    Entity* f = Add(125, 6, 0, 0, {1500, 1500, 2500, 1500}, 0, 200.0f);
    view.DrawAnyEntity(f, *dc, 0);
    EXPECT_FALSE(Opened(200));
    EXPECT_EQ(Ink(0, 0, 400, kHeight), wallInk);
}

// ---------------------------------------------------------------- stairs and equipment

TEST_F(ObjectPainterTest, StairsDrawTheirTreads)
{
    Entity* stairs = AddObject(kEntityStairs, 0, 0, 0, {1000, 2000, 3730, 2000}, 910.0f);
    int treads = 0;
    for (Entity* e = stairs->next; e; e = e->next)
        if (e->type == kEntityLine && e->values[0] == e->values[2] && e->values[0] > 1000.5f &&
            e->values[0] < 3729.5f)
            ++treads;
    ASSERT_GT(treads, 1);
    view.DrawObjectEntity(stairs, *dc, 0);
    // One run of ink per tread line across a row inside the stairs' band.
    int row = kHeight - 155;  // y = 1550, inside the band below the path
    int runs = 0;
    for (int x = 102; x < 372; ++x)
        if (Px(x, row) != kWhite && Px(x - 1, row) == kWhite)
            ++runs;
    EXPECT_EQ(runs, treads);
    EXPECT_EQ(Ink(0, 0, 400, 99), 0);  // nothing above the path
}

TEST_F(ObjectPainterTest, SelectedStairsShowGripsInTheSelectedColour)
{
    Entity* stairs = AddObject(kEntityStairs, 0, 0, 0, {1000, 2000, 3730, 2000}, 910.0f);
    stairs->state = kStateSelected;
    view.DrawObjectEntity(stairs, *dc, 3);
    // The grips lie under the children, which are drawn after them.
    EXPECT_EQ(Px(101, 98), kGrip);
    EXPECT_EQ(Px(371, 98), kGrip);
    int selected = 0;
    for (int y = 0; y < kHeight; ++y)
        for (int x = 0; x < 400; ++x)
            if (Px(x, y) == qv::ResolveColor(kSelectedColour))
                ++selected;
    EXPECT_GT(selected, 100);
    // Drawn without grips when not selected; DrawAnyEntity draws no children.
    bitmap.Fill(kWhite);
    stairs->state = kStateNormal;
    view.DrawAnyEntity(stairs, *dc, 0);
    EXPECT_EQ(Ink(0, 0, 400, kHeight), 0);
}

TEST_F(ObjectPainterTest, EquipmentPaintsItsFills)
{
    Entity* equipment = Add(kEntityEquipment, 0, 0, 0, {2000, 1500, 0, 0, 0}, 0);
    // A filled square child, as an equipment symbol's paint code makes.
    EntityAttr attr;
    attr.type = kEntityPaint;
    attr.subtype = 8;
    attr.valueCount = 8;
    std::vector<float> v{1500, 1000, 2500, 1000, 2500, 2000, 1500, 2000};
    std::vector<std::int16_t> tags{kTagX, kTagY, kTagX, kTagY, kTagX, kTagY, kTagX, kTagY};
    ASSERT_EQ(CreateChildEntity(nullptr, attr, &list, kOwnerObject, tags.data(), 0x00C000, v.data(), nullptr,
                                equipment),
              0);
    view.DrawObjectEntity(equipment, *dc, 0);
    EXPECT_EQ(Px(200, 150), 0x00C000u);
    EXPECT_EQ(Px(140, 150), kWhite);
    // DrawAnyEntity draws nothing of an equipment.
    bitmap.Fill(kWhite);
    view.DrawAnyEntity(equipment, *dc, 0);
    EXPECT_EQ(Ink(0, 0, 400, kHeight), 0);
    // Erasing the object erases its paint.
    bitmap.Fill(kWhite);
    view.DrawObjectEntity(equipment, *dc, 0);
    view.DrawObjectEntity(equipment, *dc, -1);
    EXPECT_EQ(Ink(0, 0, 400, kHeight), 0);
}

TEST_F(ObjectPainterTest, AnyEntityHandsPrimitivesToTheirPainter)
{
    Entity* line = Add(kEntityLine, 0, 0, 0, {1000, 1500, 3000, 1500}, kRed);
    line->tags = {kTagX, kTagY, kTagX2, kTagY2};
    view.DrawAnyEntity(line, *dc, 0);
    EXPECT_EQ(Px(200, 150), kRed);
    view.DrawAnyEntity(line, *dc, -1);
    EXPECT_EQ(Ink(0, 0, 400, kHeight), 0);
    view.DrawAnyEntity(nullptr, *dc, 0);
    view.DrawObjectEntity(nullptr, *dc, 0);
    view.DrawWallEntity(nullptr, *dc, 0);
    view.DrawRoomEntity(*dc, 0, nullptr);
}

}  // namespace
