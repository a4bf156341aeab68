// The part placement tool in the running program: a click places the part
// chosen in the palette, scaled and turned about its reference point, as one
// undoable group on the view's floor and layer.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "model/dimension_children.h"
#include "model/drawing_protection.h"
#include "platform/command.h"
#include "platform/cp932.h"
#include "platform/cp932_literal.h"
#include "tests/exchange/parts/parts_fixture.h"
#include "tests/model/doc_builders.h"

namespace {

class InportToolTest : public PartsTest {
protected:
    // The tool chosen with its palette open, the part list filled by `fill`
    // as a chosen file fills it, placed with scale 2 and rotation 90 about
    // the part's (0, 0).
    template <typename Fill>
    void ChooseTool(Fill fill)
    {
        ASSERT_NE(OpenPalette(), nullptr);
        FreePartsPreview();
        fill(PartsPreviewList);
        ToolSettings::partScale = 2;
        ToolSettings::partRotation = 90;
        ToolSettings::partOriginX = 0;
        ToolSettings::partOriginY = 0;
    }
    // The entities the click at node (0, 0) added, header first.
    std::vector<Entity*> PlaceAtNode()
    {
        Entity* before = doc->m_entities.tail;
        ClickNode(0, 0);
        std::vector<Entity*> added;
        for (Entity* e = before ? before->next : doc->m_entities.head; e; e = e->next)
            added.push_back(e);
        return added;
    }
};

TEST_F(InportToolTest, AClickPlacesThePartScaledAndTurnedAboutItsReferencePoint)
{
    view->currentFloor = 1;
    view->currentLayer = 4;
    ASSERT_NO_FATAL_FAILURE(ChooseTool([](EntityList& l) {
        AddPartPoint(l, 10, 0);
        AddPartLine(l, 0, 0, 10, 0, kLineColour);
        AddPartCircle(l, 10, 0, 5, kArcColour);
        AddPartArc(l, 0, 0, 5, 0, 90, -1);
        AddPartText(l, 10, 0, 100, 350, "AB", kTextColour);
        AddPartEntity(l, kEntitySpline, 0, {10, 20, 10, 20, 10, 20}, {0, 0, 10, 0, 10, 10}, kSplineColour);
        // Dimensions stay out, and so do their children.
        EntityAttr a;
        a.type = kEntityDimension;
        a.subtype = kDimDistance;
        const std::vector<std::int16_t> tags = {10, 11, 12, 13, 14, 15, 16, 18, 19, 21, 22, 40, 41, 50, 51};
        const std::vector<float> v = {0, 100, 0, 0, 33300, 300, 300, 100, 100, 0, 500, 0, 0, 1000, 0};
        a.valueCount = static_cast<std::int16_t>(v.size());
        EXPECT_EQ(0, CreateEntity(a, nullptr, &l, tags.data(), 0, v.data(), nullptr));
    }));
    ASSERT_NE(PartsPreviewList.tail->parent, nullptr);  // the dimension brought children
    const float x0 = NodeX(0), y0 = NodeY(0);
    view->PaintWindow();
    const std::vector<std::uint32_t> empty = Pixels();
    const std::vector<Entity*> added = PlaceAtNode();
    ASSERT_EQ(added.size(), 7u);
    Entity* header = added[0];
    EXPECT_EQ(header->type, kEntityPart);
    EXPECT_EQ(header->values, (std::vector<float>{x0, y0, 2, 90}));
    for (Entity* e : added) {
        EXPECT_EQ(e->floor, 1);
        EXPECT_EQ(e->layer, 4);
    }
    // (10, 0) goes to the click + (0, 20); a radius 5 to 10.
    EXPECT_EQ(added[1]->type, kEntityPoint);
    EXPECT_NEAR(added[1]->values[0], x0, 1e-2);
    EXPECT_NEAR(added[1]->values[1], y0 + 20, 1e-2);
    EXPECT_EQ(added[2]->type, kEntityLine);
    EXPECT_EQ(added[2]->colour, kLineColour);
    EXPECT_NEAR(added[2]->values[3], y0 + 20, 1e-2);
    EXPECT_EQ(added[3]->type, kEntityCircle);
    EXPECT_NEAR(added[3]->values[1], y0 + 20, 1e-2);
    EXPECT_FLOAT_EQ(added[3]->values[2], 10);
    // An arc of 0 to 90 degrees turns to 90 to 180, its direction kept.
    EXPECT_EQ(added[4]->type, kEntityArc);
    EXPECT_EQ(added[4]->subtype, -1);
    EXPECT_FLOAT_EQ(added[4]->values[2], 10);
    EXPECT_NEAR(added[4]->values[3], 90, 1e-3);
    EXPECT_NEAR(added[4]->values[4], 180, 1e-3);
    // A text of angle 350 turned by 90 stands at 80; its size doubles.
    EXPECT_EQ(added[5]->type, kEntityText);
    EXPECT_EQ(added[5]->text, "AB");
    EXPECT_NEAR(added[5]->values[4], 80, 1e-3);
    EXPECT_FLOAT_EQ(added[5]->values[2], 200);
    // Points, lines, circles, arcs and texts belong to the part; splines are
    // free.
    for (int i = 1; i <= 5; ++i) {
        EXPECT_EQ(added[static_cast<std::size_t>(i)]->parent, header) << i;
        EXPECT_EQ(added[static_cast<std::size_t>(i)]->ownerClass, kOwnerPart) << i;
    }
    EXPECT_EQ(added[6]->type, kEntitySpline);
    EXPECT_EQ(added[6]->parent, nullptr);
    EXPECT_NEAR(added[6]->values[4], x0 - 20, 1e-2);
    EXPECT_NEAR(added[6]->values[5], y0 + 20, 1e-2);
    // Drawn at once, as a repaint draws it (the marker aside).
    ExpectNoFeedbackLeft("after the placement");
    EXPECT_NE(Pixels(), empty);

    // One Undo takes the header and every copy away; the part stays chosen.
    Command(qv::cmd::kEditUndo);
    EXPECT_TRUE(OfType({kEntityPart, kEntityPoint, kEntityLine, kEntityCircle, kEntityArc, kEntityText,
                        kEntitySpline})
                    .empty());
    EXPECT_NE(PartsPreviewList.head, nullptr);
    EXPECT_TRUE(boxes.empty());
}

TEST_F(InportToolTest, TextAnglesWrapIntoAWholeTurn)
{
    struct Case {
        float text, rotation, expected;
    };
    for (const Case& c : {Case{350, 20, 10}, Case{10, -20, 350}, Case{0, 360, 360}, Case{90, 0.004f, 90.004f}}) {
        SCOPED_TRACE(c.text);
        ASSERT_NO_FATAL_FAILURE(ChooseTool([&](EntityList& l) { AddPartText(l, 1000, 0, 100, c.text, "A"); }));
        ToolSettings::partRotation = c.rotation;
        const std::vector<Entity*> added = PlaceAtNode();
        ASSERT_EQ(added.size(), 2u);
        EXPECT_NEAR(added[1]->values[4], c.expected, 1e-3);
        // A turn below 0.005 degrees moves no point.
        if (std::fabs(c.rotation) < 0.005f) {
            EXPECT_FLOAT_EQ(added[1]->values[1], NodeY(0));
        }
    }
}

// Entities of any size arrive whole: long polygons, splines of 40 points,
// texts of 126 bytes, hatches of many boundary elements, and the elements of
// a paint, its arcs tagged 0 like those tagged 1.
TEST_F(InportToolTest, LargeEntitiesArriveWhole)
{
    std::string kanji;
    for (int i = 0; i < 63; ++i)
        kanji += "漢"_cp932;  // 126 bytes
    auto pairs = [](int n) {
        std::vector<float> v;
        for (int i = 0; i < n; ++i) {
            v.push_back(static_cast<float>(i * 10));
            v.push_back(static_cast<float>((i % 2) * 10));
        }
        return v;
    };
    std::vector<float> hatch = {100, 100, 0, 0, 0, 500, 10};
    std::vector<std::int16_t> hatchTags = {30, 0, 0, 0, 0, 0, 0};
    for (int i = 0; i < 30; ++i) {
        hatch.push_back(static_cast<float>(i * 10));
        hatch.push_back(i % 2 == 0 ? 0.0f : 10.0f);
        hatchTags.push_back(10);
        hatchTags.push_back(20);
    }
    ASSERT_NO_FATAL_FAILURE(ChooseTool([&](EntityList& l) {
        AddPartEntity(l, kEntityPolygon, 0, {}, pairs(50));
        std::vector<std::int16_t> splineTags;
        for (int i = 0; i < 40; ++i)
            splineTags.insert(splineTags.end(), {10, 20});
        AddPartEntity(l, kEntitySpline, 0, splineTags, pairs(40));
        AddPartText(l, 0, 0, 100, 0, kanji.c_str());
        AddPartEntity(l, kEntityHatch, 0, hatchTags, hatch);
        // A paint of a point, an arc tagged 0 (centre, radius, point) and a
        // point.
        AddPartEntity(l, kEntityPaint, 3, {10, 20, 0, 20, 40, 10, 20, 10, 20},
                      {0, 0, 50, 0, 50, 100, 0, 100, 100});
    }));
    ToolSettings::partRotation = 0;
    const std::vector<Entity*> added = PlaceAtNode();
    ASSERT_EQ(added.size(), 6u);
    const float x0 = NodeX(0), y0 = NodeY(0);
    // The member (the text) follows the header, the free copies after it.
    EXPECT_EQ(FindChildOutOfPlace(doc->m_entities), nullptr);
    EXPECT_EQ(added[1]->text, kanji);
    EXPECT_EQ(added[2]->values.size(), 100u);
    EXPECT_NEAR(added[2]->values[98], x0 + 980, 1e-2);
    EXPECT_EQ(added[3]->values.size(), 80u);
    EXPECT_NEAR(added[3]->values[78], x0 + 780, 1e-2);
    ASSERT_EQ(added[4]->values.size(), hatch.size());
    EXPECT_NEAR(added[4]->values[5], x0 + 1000, 1e-2);  // the box
    EXPECT_NEAR(added[4]->values.back(), y0 + 20, 1e-2);
    EXPECT_FLOAT_EQ(added[4]->values[0], 100);  // the pitches stay
    // The arc tagged 0: its centre placed, its radius doubled, its point placed.
    const Entity* paint = added[5];
    ASSERT_EQ(paint->values.size(), 9u);
    EXPECT_NEAR(paint->values[2], x0 + 100, 1e-2);
    EXPECT_FLOAT_EQ(paint->values[4], 100);
    EXPECT_NEAR(paint->values[5], x0 + 200, 1e-2);
    EXPECT_NEAR(paint->values[8], y0 + 200, 1e-2);
}

TEST_F(InportToolTest, TheClickGoesToTheNearestGridNodeWhileTheGridIsShown)
{
    ASSERT_NO_FATAL_FAILURE(ChooseTool([](EntityList& l) { AddPartPoint(l, 0, 0); }));
    const qv::Point off = Device(NodeX(0) + 100, NodeY(0) - 100);
    float rawX = 0, rawY = 0;
    view->ScreenToWorld(&rawX, &rawY, view->scrollX + off.x, view->scrollY + off.y);
    for (bool grid : {true, false}) {
        SCOPED_TRACE(grid);
        view->gridOn = grid ? 1 : 0;
        view->PaintWindow();
        Entity* before = doc->m_entities.tail;
        Click(off);
        ASSERT_NE(doc->m_entities.tail, before);
        const Entity* point = doc->m_entities.tail;
        EXPECT_NEAR(point->values[0], grid ? NodeX(0) : rawX, grid ? 1e-3 : 30);
        EXPECT_NEAR(point->values[1], grid ? NodeY(0) : rawY, grid ? 1e-3 : 30);
        if (!grid) {
            EXPECT_GT(std::fabs(point->values[0] - NodeX(0)), 50);
        }
    }
}

TEST_F(InportToolTest, AProtectedDrawingOrAMissingPartAddsNothing)
{
    ASSERT_NO_FATAL_FAILURE(ChooseTool([](EntityList& l) { AddPartLine(l, 0, 0, 10, 0); }));
    doc->m_protection = 1;
    EXPECT_TRUE(PlaceAtNode().empty());
    EXPECT_EQ(boxes, std::vector<std::string>{ProtectionMessage(1)});
    EXPECT_FALSE(doc->IsModified());

    // The palette closed: the part is gone, a click places nothing.
    doc->m_protection = 0;
    boxes.clear();
    qv::test::PressCloseBox(*Palette());
    qv::test::ProcessEvents();
    EXPECT_TRUE(PlaceAtNode().empty());
    EXPECT_TRUE(boxes.empty());
}

// A part whose copy would lie beyond what a drawing file keeps (it would show
// now and be gone after a save and reopen) is not placed, and the user is told.
TEST_F(InportToolTest, APartReachingBeyondTheDrawingIsNotPlaced)
{
    ASSERT_NO_FATAL_FAILURE(ChooseTool([](EntityList& l) {
        AddPartLine(l, 0, 0, 10, 0);
        AddPartLine(l, 0, 0, 60000000, 0);  // 120 km once scaled by 2
    }));
    EXPECT_TRUE(PlaceAtNode().empty());
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(qv::Cp932ToUtf8(boxes[0]), "部品の一部が図面に保存できる範囲を超えるため、配置できません。");
    EXPECT_FALSE(doc->IsModified());

    // Smaller, it fits: placed whole.
    ToolSettings::partScale = 1;
    PartsPreviewList.tail->values[2] = 5000000;
    boxes.clear();
    EXPECT_EQ(PlaceAtNode().size(), 3u);
    EXPECT_TRUE(boxes.empty());
}

// A part of nothing the placement places (images, guide lines, dimensions)
// adds nothing: no empty header, the drawing not modified, the undo of the
// edit before kept, and the user told why.
TEST_F(InportToolTest, APartOfNothingPlaceableChangesNothingAndSaysWhy)
{
    ASSERT_NO_FATAL_FAILURE(ChooseTool([](EntityList& l) {
        AddPartEntity(l, kEntityImage, 0, {10, 20, 11, 22}, {0, 0, 400, 300}, 0, "/tmp/plan.png");
        AddPartEntity(l, kEntityHGuide, 0, {10, 20, 11, 22}, {-9999999, 50, 9999999, 50});
        AddPartEntity(l, kEntityDimension, kDimDistance, {10, 11, 12, 13, 14, 15, 16, 18, 19, 21, 22, 40, 41, 50, 51},
                      {0, 100, 0, 0, 33300, 300, 300, 100, 100, 0, 500, 0, 0, 1000, 0});
    }));
    // The edit before: a line drawn.
    ASSERT_NE(AddDocLine(*doc, NodeX(2), NodeY(2), NodeX(3), NodeY(2)), nullptr);
    doc->SetModifiedFlag(false);
    Entity* tail = doc->m_entities.tail;
    const int undoState = doc->m_entities.undoState;
    const Entity* copies = doc->m_entities.copiesHead;
    const Entity* undone = doc->m_entities.undoHead;

    EXPECT_TRUE(PlaceAtNode().empty());
    EXPECT_EQ(boxes.size(), 1u);
    if (!boxes.empty()) {
        EXPECT_EQ(qv::Cp932ToUtf8(boxes[0]),
                  "この部品には配置できる図形がありません（画像・補助線・寸法線などは配置されません）。");
    }
    EXPECT_EQ(doc->m_entities.tail, tail);
    EXPECT_TRUE(OfType({kEntityPart}).empty());
    EXPECT_FALSE(doc->IsModified());
    EXPECT_EQ(doc->m_entities.undoState, undoState);
    EXPECT_EQ(doc->m_entities.copiesHead, copies);
    EXPECT_EQ(doc->m_entities.undoHead, undone);
}

// A leader text placed from a part carries the tags of its places, so that
// it is drawn along its own leader (the view finds the points by tag) and
// the PKO writer shifts its start with the other points.
TEST_F(InportToolTest, APlacedLeaderTextKeepsTheTagsOfItsPoints)
{
    ASSERT_NO_FATAL_FAILURE(ChooseTool([](EntityList& l) {
        AddPartEntity(l, kEntityLeaderText, 13, {10, 20, 30, 40, 50, 60, 61, 70, 71, 80, 81},
                      {600, 450, 100, 100, 0, 0, 0, 500, 500, 700, 500}, kTextColour, "AB");
    }));
    ToolSettings::partScale = 1;
    ToolSettings::partRotation = 0;
    const std::vector<Entity*> added = PlaceAtNode();
    ASSERT_EQ(added.size(), 2u);
    const Entity& leader = *added[1];
    EXPECT_EQ(leader.type, kEntityLeaderText);
    EXPECT_EQ(leader.tags, (std::vector<std::int16_t>{10, 20, 30, 40, 50, 60, 61, 70, 71, 80, 81}));
    const float x0 = NodeX(0), y0 = NodeY(0);
    EXPECT_NEAR(TaggedValue(leader, kTagLeader1X), x0, 1e-2);
    EXPECT_NEAR(TaggedValue(leader, kTagLeader2Y), y0 + 500, 1e-2);
    EXPECT_NEAR(TaggedValue(leader, kTagLeader3X), x0 + 700, 1e-2);
    // The leader drawn from its start: ink in the text's colour half way
    // along it.
    view->PaintWindow();
    const qv::Point mid = Device(x0 + 250, y0 + 250);
    EXPECT_GT(CountColour(Image(), kTextColour, mid.x - 3, mid.y - 3, mid.x + 4, mid.y + 4), 0);
}

}  // namespace
