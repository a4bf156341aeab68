// Shared fixture of the child geometry tests: builds one composite object
// through the dispatcher and compares its children with figures worked out
// by hand.
#pragma once

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "model/entity.h"
#include "model/object_children.h"
#include "model/settings_globals.h"
#include "model/tool_settings.h"

// One expected child: its type, values and, where given, subtype and pen.
struct WantChild {
    int type = 0;
    std::vector<double> values;
    // Compared for every child, so an expectation that leaves it at 0 demands subtype 0.
    int subtype = 0;
    int pen = -1;  // -1: not compared
    std::string text;
};

inline WantChild WantLine(double x1, double y1, double x2, double y2, int pen = -1)
{
    return {kEntityLine, {x1, y1, x2, y2}, 0, pen, {}};
}
inline WantChild WantArc(double cx, double cy, double r, double start, double end, int subtype)
{
    return {kEntityArc, {cx, cy, r, start, end}, subtype, -1, {}};
}
inline WantChild WantCircle(double cx, double cy, double r)
{
    return {kEntityCircle, {cx, cy, r}, 0, -1, {}};
}
inline WantChild WantText(double x, double y, double size, const std::string& text)
{
    // The size fills two values and the fifth is 0, so this fits text with equal sizes and no
    // fifth value.
    return {kEntityText, {x, y, size, size, 0}, 0, -1, text};
}

class ObjectChildrenTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The reset comes first, as it would otherwise overwrite the wall thickness set below.
        // Expected figures worked out by hand rest on these fixed settings.
        ResetToolSettings();
        ModuleValue = 910.0f;
        ToolSettings::wallThickness = 150.0f;
    }

    // Appends the object as the add service does and builds its children.
    void Build(int type, int subtype, int word2, int word3, const std::vector<float>& values,
               float aux2, float buildingArea = 0, COLORREF colour = 0)
    {
        EntityAttr attr;
        attr.type = static_cast<std::int16_t>(type);
        attr.subtype = static_cast<std::int16_t>(subtype);
        attr.word2 = static_cast<std::int16_t>(word2);
        attr.word3 = static_cast<std::int16_t>(word3);
        attr.floor = 1;
        attr.layer = 3;
        // Taken from the vector, so the count agrees with the array handed to CreateEntity.
        attr.valueCount = static_cast<std::int16_t>(values.size());
        parent = nullptr;
        // A failed assertion here leaves Build but not the calling test, and `children` then keeps
        // its earlier content.
        ASSERT_EQ(CreateEntity(attr, nullptr, &list, nullptr, colour, values.data(), nullptr, &parent), 0);
        // Set before the geometry is built, because the children are expected to carry the
        // parent's aux1.
        parent->aux1 = 2400.0f;
        parent->aux2 = aux2;
        BuildObjectGeometry(values.data(), &list, parent, attr, aux2, buildingArea);
        children.clear();
        // The parent was appended at the end, so whatever follows it now came from the build. A
        // second Build in one test collects the second object's children alone.
        for (Entity* e = parent->next; e != nullptr; e = e->next)
            children.push_back(e);
    }

    // The children from `first` on against the expected ones, in order.
    void ExpectChildren(const std::vector<WantChild>& want, std::size_t first = 0,
                        double tolerance = 0.01)
    {
        // Further children are allowed: two expected from `first` = 3 need at least five, and a
        // sixth goes unnoticed. A test that cares about the total must check children.size()
        // itself.
        ASSERT_GE(children.size(), first + want.size());
        for (std::size_t i = 0; i < want.size(); ++i) {
            const Entity* e = children[first + i];
            const WantChild& w = want[i];
            SCOPED_TRACE("child " + std::to_string(first + i));
            EXPECT_EQ(e->type, w.type);
            // Stops here on a different count, since the loop below indexes both vectors by the
            // expected size.
            ASSERT_EQ(e->values.size(), w.values.size());
            for (std::size_t k = 0; k < w.values.size(); ++k)
                EXPECT_NEAR(e->values[k], w.values[k], tolerance) << "value " << k;
            EXPECT_EQ(e->subtype, w.subtype);
            if (w.pen >= 0) {
                EXPECT_EQ(e->word3, w.pen);
            }
            if (w.type == kEntityText) {
                EXPECT_EQ(e->text, w.text);
            }
        }
    }

    // Every child is an object child of the parent with finite values.
    void ExpectSoundChildren() const
    {
        for (const Entity* e : children) {
            EXPECT_EQ(e->parent, parent);
            EXPECT_EQ(e->ownerClass, kOwnerObject);
            EXPECT_EQ(e->serial, parent->serial);
            // Floor 1 and layer 3 are what Build gives the parent, so these check that children
            // inherit them.
            EXPECT_EQ(e->floor, 1);
            EXPECT_EQ(e->layer, 3);
            EXPECT_EQ(e->aux1, parent->aux1);
            for (float v : e->values)
                EXPECT_TRUE(std::isfinite(v));
            if (e->type == kEntityLine) {
                // Exact comparison: a line from (5, 5) to (5, 5) fails, while a very short one
                // passes.
                EXPECT_FALSE(e->values[0] == e->values[2] && e->values[1] == e->values[3])
                    << "a line without length";
            }
        }
    }

    EntityList list;
    Entity* parent = nullptr;
    // Bare pointers into `list`, in list order, valid as long as those entities stay there.
    std::vector<Entity*> children;
};
