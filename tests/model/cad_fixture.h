// Shared helpers of the tatami and wall-line tests: rooms and walls built the
// way the add services build them, and the generated lines compared with
// figures worked out by hand.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "model/entity.h"
#include "model/entity_list.h"
#include "model/settings_globals.h"
#include "model/tool_settings.h"
#include "model/wall_lines.h"
#include "platform/cp932_literal.h"
#include "tests/model/doc_builders.h"

// The end points of an expected line; which end comes first matters to ExpectLinesInOrder but not
// to ExpectLineSet.
struct Seg {
    double x1, y1, x2, y2;
};

// Adds a room from a flat list of x, y pairs. The room type travels in the subtype and the room
// class in word3; aux1 and aux2 are filled in only once the entity exists, with aux2 holding the
// wall thickness as it does in AddWall.
inline Entity* AddRoomPoints(EntityList* list, int type, int roomType, int roomClass, float thickness,
                             const std::vector<float>& values, int floor = 0)
{
    EntityAttr attr;
    attr.type = static_cast<std::int16_t>(type);
    attr.subtype = static_cast<std::int16_t>(roomType);
    attr.word3 = static_cast<std::int16_t>(roomClass);
    attr.floor = static_cast<std::int16_t>(floor);
    Entity* room = AddPointsEntity(*list, attr, values, 0xC0C0C0);
    EXPECT_NE(room, nullptr);
    room->aux1 = 2400.0f;
    room->aux2 = thickness;
    return room;
}

// A rectangle room (type 110) from its lower left corner, closed.
inline Entity* AddRectRoom(EntityList* list, float x, float y, float w, float h, int roomType,
                           int roomClass, float thickness, int floor = 0)
{
    // Counter-clockwise, with the first corner repeated to close the outline: a 3640 x 2730 room
    // at the origin gives ten values, 0,0, 3640,0, 3640,2730, 0,2730, 0,0.
    return AddRoomPoints(list, kEntityRoomRect, roomType, roomClass, thickness,
                         {x, y, x + w, y, x + w, y + h, x, y + h, x, y}, floor);
}

// As the room add service does outside CAD drawing mode: the room, its
// outline and a name label.
inline Entity* AddRoomWithChildren(EntityList* list, float x, float y, float w, float h, int roomType,
                                   int roomClass, float thickness)
{
    // The room has to exist first, because the outline and the label are both attached to it.
    Entity* room = AddRectRoom(list, x, y, w, h, roomType, roomClass, thickness);
    EXPECT_NE(AppendRoomOutline(list, room, ToolSettings::wallColor), nullptr);
    EntityAttr text;
    text.type = kEntityText;
    text.floor = room->floor;
    text.layer = room->layer;
    text.valueCount = 5;
    const std::int16_t tags[5] = {10, 20, 30, 40, 50};
    // The label is placed at the room's centre, (1820, 1365) for a 3640 x 2730 room at the origin,
    // with 300 for height and width and no rotation.
    const float values[5] = {x + w / 2, y + h / 2, 300, 300, 0};
    EXPECT_EQ(CreateChildEntity(nullptr, text, list, kOwnerRoom, tags, 0, values, "和室"_cp932,
                                room),
              0);
    return room;
}

inline Entity* AddWall(EntityList* list, float thickness, const std::vector<float>& values, int floor = 0)
{
    EntityAttr attr;
    attr.type = kEntityWall;
    attr.floor = static_cast<std::int16_t>(floor);
    // The count must agree with the array, since CreateEntity receives only a bare pointer to the
    // values.
    attr.valueCount = static_cast<std::int16_t>(values.size());
    Entity* wall = nullptr;
    EXPECT_EQ(CreateEntity(attr, nullptr, list, nullptr, 0, values.data(), nullptr, &wall), 0);
    wall->aux1 = 2400.0f;
    wall->aux2 = thickness;
    return wall;
}

// The generated lines of the list, in list order.
inline std::vector<Entity*> GeneratedLines(const EntityList& list)
{
    // The pointers still belong to the list, so the result holds only while those entities stay in
    // it.
    std::vector<Entity*> lines;
    for (Entity* e = list.head; e != nullptr; e = e->next) {
        if (IsGeneratedLine(e))
            lines.push_back(e);
    }
    return lines;
}

// Each coordinate may differ by less than 0.01, which absorbs float rounding. With `eitherWay` the
// line also matches when its ends are swapped, but x and y of one end must still match together.
inline bool SameSeg(const Entity* line, const Seg& s, bool eitherWay)
{
    auto near = [](double a, double b) { return std::fabs(a - b) < 0.01; };
    const auto& v = line->values;
    if (near(v[0], s.x1) && near(v[1], s.y1) && near(v[2], s.x2) && near(v[3], s.y2))
        return true;
    return eitherWay && near(v[0], s.x2) && near(v[1], s.y2) && near(v[2], s.x1) && near(v[3], s.y1);
}

// The lines are exactly `want`, in that order.
inline void ExpectLinesInOrder(const std::vector<Entity*>& lines, const std::vector<Seg>& want)
{
    // A fatal check, because the loop indexes both vectors by the same i; it leaves this helper
    // only, and the calling test goes on.
    ASSERT_EQ(lines.size(), want.size());
    for (std::size_t i = 0; i < want.size(); ++i) {
        EXPECT_TRUE(SameSeg(lines[i], want[i], false))
            << "line " << i << ": (" << lines[i]->values[0] << ", " << lines[i]->values[1] << ")-("
            << lines[i]->values[2] << ", " << lines[i]->values[3] << ")";
    }
}

// The lines are `want` in any order and direction, each exactly once.
inline void ExpectLineSet(const std::vector<Entity*>& lines, const std::vector<Seg>& want)
{
    // Not fatal, unlike in ExpectLinesInOrder: on a wrong count the loops below still name each
    // missing and extra line.
    EXPECT_EQ(lines.size(), want.size());
    std::vector<bool> used(lines.size(), false);
    for (const Seg& s : want) {
        bool found = false;
        for (std::size_t i = 0; i < lines.size() && !found; ++i) {
            // A line already claimed cannot match again, so a segment listed twice in `want` needs
            // two lines in the drawing; with one, the second is reported missing.
            if (!used[i] && SameSeg(lines[i], s, true)) {
                used[i] = true;
                found = true;
            }
        }
        EXPECT_TRUE(found) << "missing (" << s.x1 << ", " << s.y1 << ")-(" << s.x2 << ", " << s.y2 << ")";
    }
    for (std::size_t i = 0; i < lines.size(); ++i) {
        EXPECT_TRUE(used[i]) << "extra (" << lines[i]->values[0] << ", " << lines[i]->values[1] << ")-("
                             << lines[i]->values[2] << ", " << lines[i]->values[3] << ")";
    }
}

// Every field of every entity, with parents as list positions, to compare a
// drawing entity by entity.
inline std::vector<std::string> Snapshot(const EntityList& list)
{
    // Positions have to be known before any row is written, since a parent is recorded as an
    // index. Pointers would differ between two equal drawings, while indexes agree.
    std::vector<const Entity*> order;
    for (const Entity* e = list.head; e != nullptr; e = e->next)
        order.push_back(e);
    std::vector<std::string> rows;
    for (const Entity* e : order) {
        // -1 stands for no parent; a child of the list's first entity gets 0 and ends up with "p0"
        // in its row.
        const long parent = e->parent == nullptr
                                ? -1
                                : std::find(order.begin(), order.end(), e->parent) - order.begin();
        // std::to_string writes floats with six decimals, so smaller differences do not show in a
        // row.
        std::string row = std::to_string(e->type) + " " + std::to_string(e->subtype) + " " +
                          std::to_string(e->word2) + " " + std::to_string(e->word3) + " " +
                          std::to_string(e->state) + " " + std::to_string(e->floor) + " " +
                          std::to_string(e->layer) + " " + std::to_string(e->valueCount) + " " +
                          std::to_string(e->ownerClass) + " " + std::to_string(e->serial) + " " +
                          std::to_string(e->aux1) + " " + std::to_string(e->aux2) + " " +
                          std::to_string(e->aux3) + " " + std::to_string(e->colour) + " p" +
                          std::to_string(parent) + " [" + e->text + "|" + e->font + "]";
        for (auto t : e->tags)
            row += " t" + std::to_string(t);
        for (float v : e->values)
            row += " " + std::to_string(v);
        rows.push_back(row);
    }
    return rows;
}

// Base of the tests that depend on the drawing globals. GoogleTest builds a new fixture object for
// each test, but the globals outlive it, so they are set before each test and the module and CAD
// mode are put back afterwards.
class CadTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Comes first so that the reset cannot undo the thickness of 150 set below.
        ResetToolSettings();
        ModuleValue = 910.0f;
        CadMode = 0;
        ToolSettings::wallThickness = 150.0f;
    }
    void TearDown() override
    {
        ModuleValue = 910.0f;
        CadMode = 0;
    }

    // Must stay declared before `sink`, which takes its address; members are initialised in
    // declaration order.
    EntityList list;
    GeneratedLineSink sink{&list, {}, {}};
};
