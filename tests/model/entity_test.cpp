#include <gtest/gtest.h>

#include "model/entity.h"

TEST(EntityCreation, AppendsAtTail)
{
    EntityList list;
    const float v[] = {1, 2};
    const std::int16_t t[] = {10, 20};
    EXPECT_EQ(0, CreateEntity({10, 0, 0, 3, 0, 0, 2}, nullptr, &list, t, RGB(1, 2, 3), v, nullptr));
    ASSERT_NE(nullptr, list.head);
    EXPECT_EQ(list.head, list.tail);
}
