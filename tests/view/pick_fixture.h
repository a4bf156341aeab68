// A view without a window over a small drawing, mapped so that one view
// pixel is one model millimetre: model (x, y) is the logical pixel
// (x, 10000 - y). The snap list follows the entity list's hooks, as the
// document's does, so the picks go through its index.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "app/app_globals.h"
#include "model/entity.h"
#include "model/entity_list.h"
#include "model/settings_globals.h"
#include "model/snap_list.h"
#include "view/quorvel_view.h"

class PickFixture : public ::testing::Test {
protected:
    PickFixture()
    {
        view.zoom = 100.0f;
        view.scale = 100.0f;
        view.totalHeight = 10000;
        view.entities = &list;
        view.snaps = &snaps;
        view.gridOn = 0;
        ModuleValue = 910.0f;
        GridDivisions = 1;
        AttachSnapListToEntityList(&snaps, &list);
    }
    ~PickFixture() override
    {
        AttachSnapListToEntityList(&snaps, nullptr);
        ModuleValue = 910.0f;
        GridDivisions = 1;
    }

    int SX(float x) const
    {
        int sx, sy;
        view.WorldToScreen(x, 0.0f, &sx, &sy);
        return sx;
    }
    int SY(float y) const
    {
        int sx, sy;
        view.WorldToScreen(0.0f, y, &sx, &sy);
        return sy;
    }

    Entity* Add(int type, std::vector<std::int16_t> tags, std::vector<float> values, const char* text = nullptr,
                int subtype = 0, int floor = 0, int layer = 0)
    {
        EntityAttr attr;
        attr.type = static_cast<std::int16_t>(type);
        attr.subtype = static_cast<std::int16_t>(subtype);
        attr.floor = static_cast<std::int16_t>(floor);
        attr.layer = static_cast<std::int16_t>(layer);
        attr.valueCount = static_cast<std::int16_t>(values.size());
        if (tags.empty() && IsTaggedType(type))
            tags.assign(values.size(), kTagX);
        Entity* e = nullptr;
        CreateEntity(attr, text, &list, tags.empty() ? nullptr : tags.data(), 0, values.data(), nullptr, &e);
        return e;
    }
    Entity* Line(float x1, float y1, float x2, float y2, int floor = 0, int layer = 0)
    {
        return Add(kEntityLine, {kTagX, kTagY, kTagX2, kTagY2}, {x1, y1, x2, y2}, nullptr, 0, floor, layer);
    }
    Entity* Arc(float cx, float cy, float r, float a0, float a1, int direction = 1)
    {
        return Add(kEntityArc, {kTagX, kTagY, kTagRadius, kTagStartAngle, kTagEndAngle}, {cx, cy, r, a0, a1}, nullptr,
                   direction);
    }
    Entity* Circle(float cx, float cy, float r)
    {
        return Add(kEntityCircle, {kTagX, kTagY, kTagRadius}, {cx, cy, r});
    }
    // A straight-edged closed boundary (fill or room by lines) through the
    // points, the first repeated at the end for a room.
    Entity* Boundary(int type, const std::vector<std::pair<float, float>>& pts)
    {
        std::vector<std::int16_t> tags;
        std::vector<float> values;
        for (auto [x, y] : pts) {
            tags.push_back(kTagX);
            tags.push_back(kTagY);
            values.push_back(x);
            values.push_back(y);
        }
        int subtype = static_cast<int>(pts.size());
        if (type == kEntityRoomLines) {
            tags.push_back(kTagX);
            tags.push_back(kTagY);
            values.push_back(pts[0].first);
            values.push_back(pts[0].second);
            subtype = 0;
        }
        return Add(type, tags, values, nullptr, subtype);
    }

    EntityList list;
    SnapList snaps;
    CQuorvelView view;
};
