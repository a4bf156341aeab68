// The property dialogs of the plan objects in the running program: the
// objects built through the document's add services the way their tools
// build them, on an empty drawing around the middle of the view, then
// double-clicked with the mouse and their dialogs answered by the test.
//
// A case checks the whole edit: Cancel changes nothing (the saved drawing is
// byte for byte the same); OK replaces the object and all its children by a
// new object at the end of the list with the children the document builds
// for it, the old ones out of the list and out of snapping, the view showing
// what a fresh paint shows; one Undo brings the old object and each of its
// children back field for field, with their snap points and the picture as
// it was; Redo the new one again.
#pragma once

#include <string>
#include <vector>

#include "model/object_children.h"
#include "model/room_info.h"
#include "tests/dialogs/property_edit_fixture.h"

// An object with its children, as the fields that an edit may change.
struct PlanGroup {
    EntityFields owner;
    float aux1 = 0.0f, aux2 = 0.0f, aux3 = 0.0f;
    std::vector<EntityFields> children;
    bool operator==(const PlanGroup&) const = default;
};

class PlanPropertyTest : public PropertyEditTest {
protected:
    void SetUp() override
    {
        ASSERT_NO_FATAL_FAILURE(PropertyEditTest::SetUp());
        savedTypes = TheRoomInfoList.records;
        AreaTableShown = 0;
    }
    void TearDown() override
    {
        TheRoomInfoList.records = savedTypes;
        AreaTableShown = 0;
        PropertyEditTest::TearDown();
    }

    // ---- the objects, as their tools add them

    static EntityAttr PlanAttr(int type, int subtype, int word2, int word3, int valueCount)
    {
        EntityAttr a = Attr(type, subtype, word3);
        a.word2 = static_cast<std::int16_t>(word2);
        a.valueCount = static_cast<std::int16_t>(valueCount);
        return a;
    }
    Entity* Composite(const EntityAttr& attr, const std::vector<float>& values, float aux2, float aux1,
                      COLORREF colour = 0)
    {
        Entity* e = doc->AddCompositeEntity(values.data(), attr, colour, aux2, aux1);
        view->PaintWindow();
        return e;
    }
    // A pillar of `kind` at (x, y) drawn with pen word 3.
    Entity* Pillar(int kind, float x, float y, float size)
    {
        return Composite(PlanAttr(kEntityPillar, kind, 0, 3, 4), {x, y, size, 0.0f}, 910.0f, 2400.0f);
    }
    // Stairs along the corners (x, y pairs).
    Entity* Stairs(int type, int subtype, int side, const std::vector<float>& corners, float width)
    {
        return Composite(PlanAttr(type, subtype, side, 0, static_cast<int>(corners.size())), corners, width,
                         2400.0f);
    }
    // A fitting of type and subtype through the points (x, y pairs).
    Entity* Fitting(int type, int subtype, int side, int wall, const std::vector<float>& points)
    {
        return Composite(PlanAttr(type, subtype, side, wall, static_cast<int>(points.size())), points, 150.0f,
                         2400.0f);
    }
    // An equipment symbol at (x, y) turned by `angle`, drawn with pen 5.
    Entity* Setubi(int category, int item, int anchor, float x, float y, float angle)
    {
        const EntityAttr a = PlanAttr(kEntityEquipment, category * 100 + item, anchor, 5, 5);
        const float values[5] = {x, y, angle, 0.0f, 0.0f};
        Entity* e = doc->AddSetubiEntity(values, a, 0, 910.0f, 500.0f);
        view->PaintWindow();
        return e;
    }

    // ---- what the drawing holds

    PlanGroup GroupOf(const Entity* owner) const
    {
        PlanGroup g{FieldsOf(*owner), owner->aux1, owner->aux2, owner->aux3, {}};
        for (Entity* child : ChildrenOf(owner))
            g.children.push_back(FieldsOf(*child));
        return g;
    }
    int GroupSnaps(const Entity* owner) const
    {
        int n = ActiveSnaps(owner);
        for (Entity* child : ChildrenOf(owner))
            n += ActiveSnaps(child);
        return n;
    }
    // The object that an edit added: the last entity of the list without an
    // owner that is neither an area table nor the module reference point.
    Entity* NewestObject() const
    {
        Entity* found = nullptr;
        for (Entity* e : Entities())
            if (e->parent == nullptr && e->type != kEntityAreaTable && e->type != kEntityModuleRef)
                found = e;
        return found;
    }
    // The values of each child the document builds for an object of this
    // type, values and floats, in order.
    static std::vector<std::vector<float>> BuiltChildValues(const Entity& object)
    {
        EntityList scratch;
        Entity& parent = const_cast<Entity&>(object);
        BuildObjectGeometry(object.values.data(), &scratch, &parent, EntityTemplate(object), object.aux2, 0.0f);
        std::vector<std::vector<float>> values;
        for (Entity* e = scratch.head; e; e = e->next)
            values.push_back(e->values);
        FreeAllEntities(&scratch);
        return values;
    }
    std::vector<std::vector<float>> ChildValues(const Entity& object) const
    {
        std::vector<std::vector<float>> values;
        for (Entity* e : ChildrenOf(&object))
            values.push_back(e->values);
        return values;
    }

    // The middle of the first line among the children of an object: a point
    // that picks it.
    qv::Point OnFirstLine(const Entity& owner) const
    {
        for (Entity* e : ChildrenOf(&owner))
            if (e->type == kEntityLine && e->values.size() >= 4)
                return Device((e->values[0] + e->values[2]) / 2, (e->values[1] + e->values[3]) / 2);
        ADD_FAILURE() << "no line among the children";
        return {};
    }

    // The view's picture equals a fresh paint of the drawing.
    void ExpectPictureAsPainted(const char* when)
    {
        ExpectFreshPaint(std::string("the picture ") + when + " differs from a fresh paint");
    }

    struct PlanCase {
        const char* name;
        std::function<Entity*()> build;
        std::function<qv::Point(const Entity&)> at;
        std::function<void(qv::Dialog&)> shown;  // the dialog as it opened
        std::function<void(qv::Dialog&)> edit;   // the user's changes before OK
        std::function<void(const Entity&)> expect;
        bool pictureChanges = true;
    };
    void RunPlanCase(const PlanCase& c)
    {
        SCOPED_TRACE(c.name);
        NewDrawing();
        Entity* old = c.build();
        ASSERT_NE(old, nullptr);
        view->PaintWindow();
        const PlanGroup before = GroupOf(old);
        const std::vector<Entity*> oldChildren = ChildrenOf(old);
        const int snapsBefore = GroupSnaps(old);
        const std::size_t count = Entities().size();
        const std::vector<std::uint32_t> picture = Pixels();
        const std::vector<char> bytes = SavedBytes();
        messages.clear();

        dialogsShown = 0;
        DoubleClickAnswering(c.at(*old), c.shown, qv::kIdCancel);
        ASSERT_EQ(dialogsShown, 1);
        EXPECT_TRUE(InList(old));
        EXPECT_EQ(GroupOf(old), before);
        EXPECT_EQ(SavedBytes(), bytes);

        DoubleClickAnswering(c.at(*old), c.edit, qv::kIdOk);
        EXPECT_EQ(dialogsShown, 2);
        EXPECT_TRUE(messages.empty()) << (messages.empty() ? "" : messages[0]);
        ASSERT_FALSE(InList(old));
        for (Entity* child : oldChildren)
            EXPECT_FALSE(InList(child));
        Entity* added = NewestObject();
        ASSERT_NE(added, nullptr);
        ASSERT_NE(added, old);
        EXPECT_EQ(added->state, kStateNormal);
        for (Entity* child : ChildrenOf(added))
            EXPECT_EQ(child->state, kStateNormal);
        c.expect(*added);
        EXPECT_TRUE(doc->IsModified());
        ExpectPictureAsPainted("after the edit");
        if (c.pictureChanges) {
            EXPECT_FALSE(Pixels() == picture) << "the view still shows the old object";
        }

        Undo();
        EXPECT_TRUE(InList(old));
        EXPECT_FALSE(InList(added));
        EXPECT_EQ(GroupOf(old), before);
        EXPECT_EQ(Entities().size(), count);
        EXPECT_EQ(GroupSnaps(old), snapsBefore);
        view->PaintWindow();
        ExpectSamePicture(Pixels(), picture, "Undo does not show the old object as it was");

        Undo();
        EXPECT_TRUE(InList(added));
        EXPECT_FALSE(InList(old));
        c.expect(*added);
    }

    std::vector<RoomInfo> savedTypes;
};
