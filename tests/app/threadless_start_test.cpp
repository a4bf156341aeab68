// The program started where no thread can be made (an exhausted system, an
// address-space limit): it paints its window and its drawing, and ends. The
// start runs in a child process of this test binary whose thread creation
// fails as the kernel's limits make it fail; a child that waited for a thread
// would never end, and the test with it.
#include <gtest/gtest.h>

#include <system_error>
#include <thread>

#include "tests/app/threadless_child.h"
#include "tests/view/view_fixture.h"

namespace {

using threadless::IsChild;
using threadless::RefuseNewThreads;

// In the parent, nothing is started: the child does the start.
class ThreadlessStartTest : public ViewTest {
protected:
    void SetUp() override
    {
        if (IsChild()) {
            ASSERT_TRUE(RefuseNewThreads());
            ViewTest::SetUp();
        }
    }
    void TearDown() override
    {
        if (IsChild())
            ViewTest::TearDown();
    }
};

TEST_F(ThreadlessStartTest, TheProgramPaintsItsWindowAndItsDrawingAndEnds)
{
    if (!IsChild()) {
        threadless::RunCurrentTestInChild();
        return;
    }

    // The limit holds here.
    bool made = true;
    try {
        std::thread([] {}).join();
    } catch (const std::system_error&) {
        made = false;
    }
    ASSERT_FALSE(made);

    // The window has been shown and painted; a drawing across the view is
    // painted too, large fills and all.
    float cx = 0, cy = 0;
    Centre(&cx, &cy);
    AddPlanEntity(kEntityRoomRect, 2,
                  {cx - 3000, cy - 2000, cx + 3000, cy - 2000, cx + 3000, cy + 2000, cx - 3000, cy + 2000, cx - 3000,
                   cy - 2000},
                  0x00C000, 0);
    AddLine(cx - 4000, cy, cx + 4000, cy, 0x0000FF);
    view->RedrawNow();
    qv::test::ProcessEvents();
    const qv::Point left = Device(cx - 3000, cy), right = Device(cx + 3000, cy);
    EXPECT_GT(CountColour(0x0000FF, left.x, left.y - 1, right.x, left.y + 2), (right.x - left.x) / 2);
    EXPECT_GT(Ink(left.x, left.y - 50, right.x, left.y - 10), 0);
}

}  // namespace
