// The plan of the paint and edit benchmarks: cells in rows, each a room with
// four walls, a door, eight lines (solid, dotted, dashed), four texts and two
// hatches, drawn through the document's add services as a user draws them.
#pragma once

#include <cstdint>
#include <memory>
#include <random>
#include <string>

#include "model/entity.h"
#include "model/quorvel2_doc.h"
#include "model/room_info.h"
#include "model/settings_globals.h"
#include "platform/cp932_literal.h"
#include "platform/gui_test_support.h"

namespace bench {

// What the services add for one cell.
constexpr int kEntitiesPerCell = 20;

struct Plan {
    std::unique_ptr<CQuorvel2Doc> doc;
    float minX = 0, minY = 0, maxX = 0, maxY = 0;
    int entities = 0;  // added through the services
    int listed = 0;    // in the list, children included
};

// The settings globals and the room types once, kept in `folder`.
inline void InitSettings(const std::string& folder)
{
    static bool done = false;
    if (done)
        return;
    done = true;
    qv::EnsureGuiForTests();
    TheRoomInfoList.Clear();
    InitSettingsGlobals(folder, folder + "/parts");
}

// The plan of `cells` cells in rows of `columns`, drawn through the add
// services, its settings kept in `folder`.
inline Plan DrawPlan(int cells, int columns, const std::string& folder)
{
    InitSettings(folder);
    Plan p;
    p.doc = std::make_unique<CQuorvel2Doc>();
    CQuorvel2Doc& d = *p.doc;
    std::mt19937 rng(7);
    std::uniform_real_distribution<float> off(200.0f, 3400.0f);
    const float cell = 4550.0f;
    const float x0 = 20000.0f, y0 = 20000.0f;
    for (int c = 0; c < cells; ++c) {
        const float x = x0 + (c % columns) * cell, y = y0 + (c / columns) * cell;
        const float s = 3640.0f;
        {
            EntityAttr a;
            a.type = kEntityRoomRect;
            a.word2 = 12;
            a.word3 = static_cast<std::int16_t>(1 + c % 3);
            a.valueCount = 10;
            const float v[] = {x, y, x + s, y, x + s, y + s, x, y + s, x, y};
            const std::int16_t tags[] = {10, 20, 10, 20, 10, 20, 10, 20, 10, 20};
            d.AddRoomEntity(a, "洋室"_cp932, 0, 0x80C0FF, 150, 2400, 13.2f, x + 600, y + 1600, 340, tags, v);
        }
        const float corners[5][2] = {{x, y}, {x + s, y}, {x + s, y + s}, {x, y + s}, {x, y}};
        for (int w = 0; w < 4; ++w) {
            EntityAttr a;
            a.type = kEntityWall;
            a.valueCount = 4;
            const float v[] = {corners[w][0], corners[w][1], corners[w + 1][0], corners[w + 1][1]};
            d.AddCompositeEntity(v, a, 0x404040, 150, 2400);
        }
        {
            EntityAttr a;
            a.type = 120;  // a door in the bottom wall
            a.valueCount = 4;
            const float v[] = {x + 900, y, x + 1700, y};
            d.AddCompositeEntity(v, a, 0, 150, 2000);
        }
        for (int i = 0; i < 8; ++i) {
            EntityAttr a;
            a.type = kEntityLine;
            a.word3 = static_cast<std::int16_t>((i % 3) * 10 + i % 4);  // solid, dotted, dashed
            a.valueCount = 4;
            const std::int16_t tags[] = {kTagX, kTagY, kTagX2, kTagY2};
            const float v[] = {x + off(rng), y + off(rng), x + off(rng), y + off(rng)};
            d.AddEntity(a, tags, 0x000080, v, nullptr, nullptr);
        }
        for (int i = 0; i < 4; ++i) {
            EntityAttr a;
            a.type = kEntityText;
            a.valueCount = 5;
            const std::int16_t tags[] = {kTagX, kTagY, kTagHeight, kTagWidth, kTagAngle};
            const float v[] = {x + 300, y + 400 + 700 * i, 250, 250, 0};
            const char* texts[] = {"寸法"_cp932, "3640", "W910", "平面図"_cp932};
            d.AddEntity(a, tags, 0, v, texts[i], nullptr);
        }
        for (int i = 0; i < 2; ++i) {
            EntityAttr a;
            a.type = kEntityHatch;
            a.subtype = static_cast<std::int16_t>(i == 0 ? 1 : 2);
            a.valueCount = 15;
            const float hx = x + 1900 + 800 * i, hy = y + 2600, hs = 700;
            const std::int16_t tags[] = {4, 0, 0, 60, 61, 62, 63, 10, 20, 10, 20, 10, 20, 10, 20};
            const float v[] = {100, 100, 45, hx, hy, hx + hs, hy + hs, hx, hy, hx + hs, hy, hx + hs, hy + hs, hx,
                               hy + hs};
            d.AddEntity(a, tags, 0x008000, v, nullptr, nullptr);
        }
    }
    p.entities = cells * kEntitiesPerCell;
    for (const Entity* e = d.m_entities.head; e; e = e->next)
        ++p.listed;
    p.minX = x0 - 500;
    p.minY = y0 - 500;
    p.maxX = x0 + columns * cell;
    p.maxY = y0 + ((cells + columns - 1) / columns) * cell;
    return p;
}

}  // namespace bench
