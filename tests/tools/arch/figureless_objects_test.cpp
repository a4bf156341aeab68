// Objects whose values give no figure (stairs without width, a pillar
// without size), as a drawing saved before they were refused may hold them:
// the drawing opens, and a box of the select or delete tool reaches them,
// as it reaches every object wherever the box leaves its children.
#include <string>
#include <vector>

#include "tests/platform/temp_folder.h"
#include "tests/tools/arch/plan_fixture.h"

namespace {

class FigurelessObjectsTest : public PlanToolTest {
protected:
    Entity* AddObject(int type, std::vector<float> values, float aux2)
    {
        EntityAttr a;
        a.type = static_cast<std::int16_t>(type);
        a.valueCount = static_cast<std::int16_t>(values.size());
        return doc->AddCompositeEntity(values.data(), a, 0, aux2, 2400.0f);
    }
    // Every owner an entity of the list names is in the list.
    void ExpectNoChildWithoutItsOwner() const
    {
        for (Entity* e = doc->m_entities.head; e; e = e->next) {
            if (e->parent == nullptr)
                continue;
            bool found = false;
            for (Entity* o = doc->m_entities.head; o && !found; o = o->next)
                found = o == e->parent;
            EXPECT_TRUE(found) << "a child of type " << e->type << " lost its owner";
        }
    }
};

TEST_F(FigurelessObjectsTest, ADrawingHoldingThemOpensAndABoxReachesThem)
{
    AddObject(kEntityStairs, {NodeX(0), NodeY(0), NodeX(0), NodeY(3)}, 0.0f);
    AddObject(kEntityPillar, {NodeX(2), NodeY(1), 0.0f, 0.0f}, 910.0f);
    ASSERT_EQ(EntityCount(), 3u);  // the module reference point and the two
    TempFolder folder;
    const std::string path = folder.Path() + "/old.qvl";
    doc->m_infoEntered = 1;
    ASSERT_TRUE(doc->OnSaveDocument(path));
    doc->SetModifiedFlag(false);
    Command(qv::cmd::kFileNew);
    qv::test::DropFiles(Frame().Window(), {path});
    qv::test::ProcessEvents();
    EXPECT_TRUE(boxes.empty());
    const std::vector<Entity*> objects = OfType({kEntityStairs, kEntityPillar});
    ASSERT_EQ(objects.size(), 2u);
    for (const Entity* e : objects)
        EXPECT_TRUE(ChildrenOf(e).empty());

    // The select tool's box takes both.
    Command(res::kToolSelect);
    Drag(Node(-1, 4), Node(3, -1));
    for (const Entity* e : objects)
        EXPECT_EQ(e->state, kStateSelected) << e->type;

    // The delete tool's box removes both.
    Command(res::kToolDelete);
    Drag(Node(-1, 4), Node(3, -1));
    EXPECT_TRUE(OfType({kEntityStairs, kEntityPillar}).empty());
}

TEST_F(FigurelessObjectsTest, ABoxAroundAnObjectTakesItsWholeFigure)
{
    ToolSettings::pillarSize = 600.0f;
    Command(res::kToolPillar);
    ToolSettings::snapEnabled = 0;
    ClickNode(2, 1);
    const std::vector<Entity*> pillars = OfType({kEntityPillar});
    ASSERT_EQ(pillars.size(), 1u);
    ASSERT_FALSE(ChildrenOf(pillars[0]).empty());

    // A box round the pillar's centre only: the pillar goes with its whole
    // square.
    const qv::Point c = Node(2, 1);
    Command(res::kToolDelete);
    Drag(qv::Point{c.x - 12, c.y - 12}, qv::Point{c.x + 12, c.y + 12});
    EXPECT_TRUE(OfType({kEntityPillar}).empty());
    EXPECT_EQ(EntityCount(), 1u) << "only the module reference point is left";
    ExpectNoChildWithoutItsOwner();
}

}  // namespace
