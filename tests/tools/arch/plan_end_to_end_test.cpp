// A small house plan drawn with the mouse from the tools' commands, its
// fittings also placed along room edges by typed distances, saved, the
// drawing emptied, the file opened again by dropping it on the window: the
// same entities with the same children, painted the same.
#include <string>
#include <vector>

#include "platform/cp932_literal.h"
#include "tests/model/cad_fixture.h"
#include "tests/model/stored_aux.h"
#include "tests/platform/temp_folder.h"
#include "tests/tools/arch/plan_fixture.h"

namespace {

class PlanEndToEndTest : public PlanToolTest {
protected:
    // Every field of every entity as the drawing keeps it: the copies of
    // their owner's floats that children carry in memory are not part of the
    // drawing (the file does not keep them).
    std::vector<std::string> Drawing()
    {
        for (Entity* e = doc->m_entities.head; e; e = e->next) {
            float* aux[3] = {&e->aux1, &e->aux2, &e->aux3};
            for (int k = StoredAux(e->type); k < 3; ++k)
                *aux[k] = 0.0f;
        }
        return Snapshot(doc->m_entities);
    }
};

TEST_F(PlanEndToEndTest, TwoRoomPlanSurvivesSaveAndReopen)
{
    DrawTwoRoomPlan();
    Command(res::kToolSelect);

    const std::vector<Entity*> rooms = OfType({kEntityRoomRect, kEntityRoomLines});
    ASSERT_EQ(rooms.size(), 2u);
    EXPECT_FLOAT_EQ(rooms[0]->aux3, 9.9372f);
    EXPECT_FLOAT_EQ(rooms[1]->aux3, 9.9372f);
    ASSERT_EQ(OfType({kEntityWall}).size(), 2u);
    const std::vector<Entity*> pillars = OfType({kEntityPillar});
    ASSERT_EQ(pillars.size(), 1u);
    EXPECT_EQ(pillars[0]->values[0], NodeX(0));
    EXPECT_EQ(pillars[0]->values[1], NodeY(0));
    ASSERT_EQ(OfType({kEntityStairs}).size(), 1u);
    // On the wall's centre line, keeping the wall thickness they were built
    // with, as the symbols keep the wall they stand against.
    EXPECT_EQ(OfType({kEntityStairs})[0]->subtype, 10);
    EXPECT_EQ(OfType({kEntityStairs})[0]->aux3, ToolSettings::wallThickness);
    const std::vector<Entity*> fittings = OfType({kEntityFittingFirst, 121, 122, 123, 125});
    ASSERT_EQ(fittings.size(), 5u);
    EXPECT_EQ(fittings[0]->type, kEntityFittingFirst);
    EXPECT_EQ(fittings[1]->type, 122);
    EXPECT_EQ(fittings[2]->type, 125);
    EXPECT_EQ(fittings[3]->type, 121);
    EXPECT_EQ(fittings[3]->subtype, 1);
    EXPECT_EQ(fittings[4]->type, kEntityFittingPolyline);
    EXPECT_EQ(fittings[4]->valueCount, 6);
    const std::vector<Entity*> symbols = OfType({kEntityEquipment});
    ASSERT_EQ(symbols.size(), 3u);
    EXPECT_EQ(symbols[0]->subtype, 201);
    EXPECT_EQ(symbols[1]->subtype, 2);
    EXPECT_EQ(symbols[1]->word2, 3);
    EXPECT_EQ(symbols[1]->values[2], 470.0f);  // 296.6 degrees and 180 more
    EXPECT_EQ(symbols[2]->subtype, 804);
    for (const Entity* e : symbols) {
        EXPECT_FALSE(ChildrenOf(e).empty());
        EXPECT_EQ(e->aux3, ToolSettings::wallThickness);
    }
    const std::vector<Entity*> labels = OfType({kEntityText});
    ASSERT_EQ(labels.size(), 2u);
    EXPECT_EQ(labels[0]->text, std::string("和室6帖"_cp932));
    EXPECT_EQ(labels[1]->text, std::string("洋室6"_cp932));
    EXPECT_TRUE(boxes.empty());
    EXPECT_EQ(beeps, 0);

    const std::vector<std::string> drawn = Drawing();
    view->PaintWindow();
    const std::vector<std::uint32_t> picture = Pixels();

    TempFolder folder;
    const std::string path = folder.Path() + "/plan.qvl";
    doc->m_infoEntered = 1;  // the drawing information was entered
    ASSERT_TRUE(doc->OnSaveDocument(path));
    doc->SetModifiedFlag(false);
    Command(qv::cmd::kFileNew);
    ASSERT_TRUE(OfType({kEntityRoomRect, kEntityRoomLines, kEntityWall, kEntityFittingFirst, kEntityEquipment}).empty());

    qv::test::DropFiles(Frame().Window(), {path});
    qv::test::ProcessEvents();
    EXPECT_EQ(Drawing(), drawn);
    view->PaintWindow();
    EXPECT_TRUE(Pixels() == picture);
    EXPECT_TRUE(boxes.empty());
}

}  // namespace
