// Lines, circles and points added through the document's add service, as
// the tools add them: with their snap points and the modified flag; lines
// and vertex-pair entities appended to a bare list; and a list's entities
// read back in order.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "model/entity.h"
#include "model/entity_list.h"
#include "model/quorvel2_doc.h"

inline Entity* AddDocLine(CQuorvel2Doc& doc, float x1, float y1, float x2, float y2, COLORREF colour = 0,
                          int layer = 0, std::int16_t pen = 0, int floor = 0)
{
    EntityAttr a;
    a.type = kEntityLine;
    a.floor = static_cast<std::int16_t>(floor);
    a.layer = static_cast<std::int16_t>(layer);
    a.word3 = pen;
    a.valueCount = 4;
    const std::int16_t tags[4] = {kTagX, kTagY, kTagX2, kTagY2};
    const float v[4] = {x1, y1, x2, y2};
    return doc.AddEntity(a, tags, colour, v, nullptr, nullptr);
}

// A line appended to the list as a file reader appends it: no snap points.
inline Entity* AddListLine(EntityList& list, float x1, float y1, float x2, float y2, COLORREF colour = 0,
                           int floor = 0, int layer = 0)
{
    EntityAttr a;
    a.type = kEntityLine;
    a.valueCount = 4;
    a.floor = static_cast<std::int16_t>(floor);
    a.layer = static_cast<std::int16_t>(layer);
    const std::int16_t tags[4] = {kTagX, kTagY, kTagX2, kTagY2};
    const float v[4] = {x1, y1, x2, y2};
    Entity* e = nullptr;
    CreateEntity(a, nullptr, &list, tags, colour, v, nullptr, &e);
    return e;
}

// An entity of vertex pairs appended to the list, its values tagged x, y in
// turn; null when the list refuses it.
inline Entity* AddPointsEntity(EntityList& list, EntityAttr attr, const std::vector<float>& values, COLORREF colour)
{
    attr.valueCount = static_cast<std::int16_t>(values.size());
    std::vector<std::int16_t> tags;
    for (std::size_t i = 0; i < values.size(); ++i)
        tags.push_back(i % 2 == 0 ? kTagX : kTagY);
    Entity* e = nullptr;
    return CreateEntity(attr, nullptr, &list, tags.data(), colour, values.data(), nullptr, &e) == 0 ? e : nullptr;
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

// The entities of the list in order, and those of one type.
inline std::vector<Entity*> Entities(const EntityList& list)
{
    std::vector<Entity*> out;
    for (Entity* e = list.head; e != nullptr; e = e->next)
        out.push_back(e);
    return out;
}
inline std::vector<Entity*> OfType(const EntityList& list, int type)
{
    std::vector<Entity*> out;
    for (Entity* e = list.head; e != nullptr; e = e->next)
        if (e->type == type)
            out.push_back(e);
    return out;
}
