// Lines, circles and points added through the document's add service, as
// the tools add them: with their snap points and the modified flag.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "model/entity.h"
#include "model/quorvel2_doc.h"

inline Entity* AddDocLine(CQuorvel2Doc& doc, float x1, float y1, float x2, float y2, COLORREF colour = 0,
                          int layer = 0, std::int16_t pen = 0)
{
    EntityAttr a;
    a.type = kEntityLine;
    a.layer = static_cast<std::int16_t>(layer);
    a.word3 = pen;
    a.valueCount = 4;
    const std::int16_t tags[4] = {kTagX, kTagY, kTagX2, kTagY2};
    const float v[4] = {x1, y1, x2, y2};
    return doc.AddEntity(a, tags, colour, v, nullptr, nullptr);
}

inline Entity* AddDocCircle(CQuorvel2Doc& doc, float cx, float cy, float r, COLORREF colour = 0)
{
    EntityAttr a;
    a.type = kEntityCircle;
    a.valueCount = 3;
    const std::int16_t tags[3] = {kTagX, kTagY, kTagRadius};
    const float v[3] = {cx, cy, r};
    return doc.AddEntity(a, tags, colour, v, nullptr, nullptr);
}

// An arc of `subtype` (1 counter-clockwise, -1 clockwise) from `start` to
// `end` degrees.
inline Entity* AddDocArc(CQuorvel2Doc& doc, float cx, float cy, float r, float start, float end, int subtype)
{
    EntityAttr a;
    a.type = kEntityArc;
    a.subtype = static_cast<std::int16_t>(subtype);
    a.valueCount = 5;
    const std::int16_t tags[5] = {kTagX, kTagY, kTagRadius, kTagStartAngle, kTagEndAngle};
    const float v[5] = {cx, cy, r, start, end};
    return doc.AddEntity(a, tags, 0, v, nullptr, nullptr);
}

inline Entity* AddDocPoint(CQuorvel2Doc& doc, float x, float y)
{
    EntityAttr a;
    a.type = kEntityPoint;
    a.valueCount = 2;
    const std::int16_t tags[2] = {kTagX, kTagY};
    const float v[2] = {x, y};
    return doc.AddEntity(a, tags, 0, v, nullptr, nullptr);
}

// The figures an area table shows: its number texts, from the bottom row up.
inline std::vector<std::string> AreaTableFigures(const EntityList& list, const Entity* table)
{
    std::vector<std::string> figures;
    for (const Entity* e = list.head; e != nullptr; e = e->next)
        if (e->parent == table && e->type == kEntityText && !e->text.empty() &&
            e->text.find_first_not_of("0123456789.") == std::string::npos)
            figures.push_back(e->text);
    return figures;
}
