// Shared pieces of the painter tests: a view at 10 mm per pixel over a
// bitmap, entity builders and pixel counters.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <string>
#include <vector>

#include "model/entity.h"
#include "platform/bitmap.h"
#include "platform/gdi_objects.h"
#include "view/quorvel_view.h"

// A view where model millimetres map to pixels as x / 10 and H - y / 10.
inline CQuorvelView TestView(int bitmapHeight)
{
    CQuorvelView v;
    v.zoom = 10.0f;
    v.scale = 100.0f;
    v.totalWidth = 1000;
    v.totalHeight = bitmapHeight;
    return v;
}

inline Entity MakeEntity(int type, int word3, std::initializer_list<int> tags, std::initializer_list<float> values,
                         COLORREF colour = 0x000000)
{
    Entity e;
    e.type = static_cast<std::int16_t>(type);
    e.word3 = static_cast<std::int16_t>(word3);
    for (int t : tags)
        e.tags.push_back(static_cast<std::int16_t>(t));
    e.values = values;
    e.valueCount = static_cast<std::int16_t>(e.values.size());
    e.colour = colour;
    return e;
}

inline Entity MakeLine(float x1, float y1, float x2, float y2, int word3 = 0, COLORREF colour = 0x000000)
{
    return MakeEntity(kEntityLine, word3, {10, 20, 11, 22}, {x1, y1, x2, y2}, colour);
}

// Pixels of a colour inside the rectangle [x0, x1) x [y0, y1).
inline int CountColour(const qv::Bitmap& b, qv::ColorRef c, int x0, int y0, int x1, int y1)
{
    int n = 0;
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x)
            if (b.GetPixel(x, y) == c)
                ++n;
    return n;
}

// Pixels not of the background colour inside the rectangle.
inline int CountInk(const qv::Bitmap& b, int x0, int y0, int x1, int y1, qv::ColorRef background = 0xFFFFFF)
{
    int n = 0;
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x) {
            qv::ColorRef p = b.GetPixel(x, y);
            if (p != background && p != qv::kInvalidColor)
                ++n;
        }
    return n;
}
