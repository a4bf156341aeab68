// Entities for the PKO writer's tests, built through CreateEntity as the
// tools build them.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "model/entity.h"

inline Entity* AddPkoEntity(EntityList& list, int type, std::vector<std::int16_t> tags, std::vector<float> values,
                            const std::string& text = "", int subtype = 0)
{
    EntityAttr a;
    a.type = static_cast<std::int16_t>(type);
    a.subtype = static_cast<std::int16_t>(subtype);
    a.word3 = 12;
    a.layer = 3;
    a.valueCount = static_cast<std::int16_t>(values.size());
    tags.resize(values.size(), 0);
    Entity* e = nullptr;
    EXPECT_EQ(0, CreateEntity(a, text.c_str(), &list, tags.data(), 0x00C08040, values.data(), nullptr, &e));
    return e;
}

inline Entity* AddPkoLine(EntityList& list, float x1, float y1, float x2, float y2)
{
    return AddPkoEntity(list, kEntityLine, {10, 20, 11, 22}, {x1, y1, x2, y2});
}

// A horizontal chain of four points along y = 0 from x = 0 to 4000, its text
// 100 high: the value 10 to the reference point 21/22, then the points.
inline Entity* AddPkoChainDimension(EntityList& list, float x0, float y0)
{
    return AddPkoEntity(list, kEntityDimension,
                        {10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20, 21, 22, 40, 41, 50, 51, 60, 61, 70, 71},
                        {0, 100, 0, 1100, 0, 300, 300, 300, 100, 100, 100, x0, y0 + 1000, x0, y0, x0 + 1000, y0,
                         x0 + 3000, y0, x0 + 4000, y0},
                        "", 1);
}
