// A small plan in the running program; with QUORVEL_SCREENSHOT set, the main
// window is saved there as a PNG picture.
#include <vector>
#include <cstdlib>

#include "platform/cp932_literal.h"
#include "tests/view/view_fixture.h"

namespace {

TEST_F(ViewTest, SmallPlanShowsInTheMainWindow)
{
    float cx, cy;
    Centre(&cx, &cy);
    // Snap the plan to the module grid.
    cx = static_cast<float>(static_cast<int>(cx / 910.0f)) * 910.0f;
    cy = static_cast<float>(static_cast<int>(cy / 910.0f)) * 910.0f;
    const float m = 910.0f;
    const float x0 = cx - 4 * m, x1 = cx + 4 * m, y0 = cy - 3 * m, y1 = cy + 3 * m;
    // Two rooms, the outer walls and the partition with its door.
    AddPlanEntity(kEntityRoomRect, 2, {x0, y0, cx, y0, cx, y1, x0, y1, x0, y0}, RGB(0xEE, 0xF4, 0xFF), 0);
    AddPlanEntity(kEntityRoomRect, 2, {cx, y0, x1, y0, x1, y1, cx, y1, cx, y0}, RGB(0xFF, 0xF6, 0xE6), 0);
    AddPlanEntity(kEntityWall, 0, {x0, y0, x1, y0, x1, y1, x0, y1, x0, y0}, 0x000000, 150);
    AddPlanEntity(kEntityWall, 0, {cx, y0, cx, y1 - 1.5f * m}, 0x000000, 120);
    AddPlanEntity(kEntityWall, 0, {cx, y1 - 0.5f * m, cx, y1}, 0x000000, 120);
    // The door's swing.
    AddLine(cx, y1 - 1.5f * m, cx - m, y1 - 1.5f * m, 0x808080);
    {
        EntityAttr attr;
        attr.type = kEntityArc;
        attr.subtype = 1;
        attr.valueCount = 5;
        const std::int16_t tags[] = {kTagX, kTagY, kTagRadius, kTagStartAngle, kTagEndAngle};
        const float values[] = {cx, y1 - 1.5f * m, m, 90.0f, 180.0f};
        CreateEntity(attr, nullptr, view->entities, tags, 0x808080, values, nullptr);
    }
    // A round table, a guide line and the room names.
    AddCircle(cx + 2 * m, cy, 0.6f * m, 0x0000C0);
    AddLine(x0 - m, y0 - 0.7f * m, x1 + m, y0 - 0.7f * m, 0xC00000)->word3 = MakePenAttr(3, 0);
    std::string western = "洋室"_cp932;
    std::string living = "ＬＤＫ"_cp932;
    AddText(x0 + 1.2f * m, cy, 400, western.c_str(), 0x000000);
    AddText(cx + 1.1f * m, y1 - 1.0f * m, 400, living.c_str(), 0x000000);
    view->OnUpdate();
    Move({200, 150});
    qv::test::ProcessEvents(50);

    qv::Point a = Device(x0, y0);
    EXPECT_EQ(Image().GetPixel(a.x + 20, a.y), 0x000000u);
    qv::Point inside = Device(x0 + m, y0 + m);
    EXPECT_EQ(Image().GetPixel(inside.x, inside.y), RGB(0xEE, 0xF4, 0xFF));
    if (const char* shot = std::getenv("QUORVEL_SCREENSHOT")) {
        EXPECT_TRUE(Frame().Window().SaveScreenshot(shot));
    }
}

}  // namespace
