// A test of a dialog of the test's own shown modeless for each test: `host`
// made in SetUp, destroyed in TearDown.
#pragma once

#include <gtest/gtest.h>

#include "platform/window_test_support.h"

template <class Host>
class ModelessHostTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        qv::test::EnsureApplication();
        ASSERT_TRUE(host.CreateModeless());
        qv::test::ProcessEvents();
    }
    void TearDown() override
    {
        host.DestroyWindow();
        qv::test::ProcessEvents();
    }

    Host host;
};
