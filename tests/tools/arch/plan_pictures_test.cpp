// What the running program shows of a plan as the user works on it: what a
// tool draws at once is what a fresh paint shows (a symbol in CAD drawing
// mode, a pillar on a wall corner, a fitting over an older one, a room over
// walls), the floor below lies under the current floor, selected and grey
// fills keep showing their figure, a pick given up is painted again under
// what covers it, a double click reaches the dialog of what lies under the
// pointer, and the first wall leaves the circles away from it as a fresh
// paint draws them.
#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "dialogs/change_hashira_dlg.h"
#include "model/entity_list.h"
#include "platform/bitmap.h"
#include "platform/dialog.h"
#include "tests/platform/temp_folder.h"
#include "tests/tools/arch/plan_fixture.h"

namespace {

class PlanPicturesTest : public PlanToolTest {
protected:
    void SetUp() override
    {
        ASSERT_NO_FATAL_FAILURE(PlanToolTest::SetUp());
        AnswerModalDialogs();
        answerDialog = [this](qv::Dialog& d) {
            dialogs.push_back(&d);
            if (dynamic_cast<CChangeHashiraDlg*>(&d))
                ++pillarDialogs;
            return qv::kIdCancel;
        };
        ToolSettings::wallThickness = 150.0f;
        ToolSettings::wallColor = qv::Rgb(0, 0, 160);
    }
    void TearDown() override
    {
        PlanToolTest::TearDown();
        CadMode = 0;
        ResetToolSettings();
    }

    // The walls of an L round node (0, 0): along to node (4, 0), up to node
    // (0, 3).
    void DrawWallCorner()
    {
        Command(res::kToolWall);
        for (auto [i, j] : {std::pair{4, 0}, {0, 0}, {0, 3}, {0, 3}})
            ClickNode(i, j);
    }
    // A room of the second type from node (0, 0) to node (4, 3), over the
    // wall corner.
    void DrawRoomOverTheCorner()
    {
        ToolSettings::roomTypeIndex = 1;
        Command(res::kToolRoomRect);
        ClickNode(0, 0);
        Move(Node(2, 1));
        ClickNode(4, 3);
        ASSERT_EQ(OfType({kEntityRoomRect}).size(), 1u);
    }
    void PlaceSymbol(int category, int item, int i, int j)
    {
        ToolSettings::setubiCategory = static_cast<std::int16_t>(category);
        ToolSettings::setubiItem = static_cast<std::int16_t>(item);
        ToolSettings::setubiAnchor = 0;
        Command(res::kToolEquipment);
        ClickNode(i, j);
        ClickNode(i + 2, j);
    }
    // The view zoomed in on the model point until `half` mm round it fill
    // the window's height, in steps of bands the view takes (grid off: the
    // bands as given, not moved onto grid nodes).
    void ZoomAround(float x, float y, float half)
    {
        const int gridOn = view->gridOn;
        view->gridOn = 0;
        for (int step = 0; step < 8; ++step) {
            const float shown = 20.0f / view->zoom * view->scale;  // 20 pixels in mm
            const float h = std::max(half, shown);
            qv::Point a, b;
            view->WorldToScreen(x - h, y + h, &a.x, &a.y);
            view->WorldToScreen(x + h, y - h, &b.x, &b.y);
            view->ZoomToRect(qv::Rect{a.x, a.y, b.x, b.y});
            if (h == half)
                break;
        }
        view->gridOn = gridOn;
    }
    // The pixels of the colour within the view box of the entity's children,
    // and the pixels of that box.
    int ColourInFigure(const Entity* owner, qv::ColorRef colour, int* area = nullptr)
    {
        float x0 = 1e30f, y0 = 1e30f, x1 = -1e30f, y1 = -1e30f;
        for (const Entity* c : ChildrenOf(owner))
            for (std::size_t k = 0; k + 1 < c->values.size() && c->type == kEntityLine; k += 2) {
                x0 = std::min(x0, c->values[k]);
                x1 = std::max(x1, c->values[k]);
                y0 = std::min(y0, c->values[k + 1]);
                y1 = std::max(y1, c->values[k + 1]);
            }
        const qv::Point a = Device(x0, y1), b = Device(x1, y0);
        if (area != nullptr)
            *area = (b.x + 1 - a.x) * (b.y + 1 - a.y);
        return ::CountColour(Image(), colour, a.x, a.y, b.x + 1, b.y + 1);
    }

    std::vector<qv::Dialog*> dialogs;
    int pillarDialogs = 0;
};

TEST_F(PlanPicturesTest, WhatAToolDrawsAtOnceIsWhatAFreshPaintShows)
{
    // A round pillar on the walls' corner knocks the walls out as a repaint
    // does.
    DrawWallCorner();
    ExpectNoFeedbackLeft("after the walls");
    ToolSettings::pillarSize = 200.0f;
    ToolSettings::pillarKind = 2;
    Command(res::kToolPillar);
    Click(Node(0, 0));
    ASSERT_EQ(OfType({kEntityPillar}).size(), 1u);
    ExpectNoFeedbackLeft("after the pillar");

    // A window drawn over an older door in the same wall leaves the door's
    // leaf and swing as a repaint leaves them.
    ToolSettings::tateguId = 0;
    Command(res::kToolFitting);
    ClickNode(1, 0);
    ClickNode(3, 0);
    ClickNode(3, 2);
    ToolSettings::tateguId = 4;
    ClickNode(2, 0);
    ClickNode(4, 0);
    ASSERT_EQ(OfType({kEntityFittingFirst, 121}).size(), 2u);
    ExpectNoFeedbackLeft("after the window over the door");

    // A room drawn over them lies under them, as in a repaint.
    ASSERT_NO_FATAL_FAILURE(DrawRoomOverTheCorner());
    ExpectNoFeedbackLeft("after the room");

    // In CAD drawing mode a new symbol shows without its fills.
    Command(res::kToolSelect);
    Command(res::kCadMode);
    ASSERT_EQ(CadMode, 1);
    PlaceSymbol(2, 0, 6, 1);
    ASSERT_EQ(OfType({kEntityEquipment}).size(), 1u);
    ExpectNoFeedbackLeft("after the symbol in CAD drawing mode");
}

TEST_F(PlanPicturesTest, CadDrawingModeSelectsWithoutFillsAndSelectsNoRoom)
{
    // A room with a bath standing in it, then CAD drawing mode.
    ToolSettings::roomTypeIndex = 1;
    Command(res::kToolRoomRect);
    ClickNode(0, 0);
    Move(Node(2, 1));
    ClickNode(4, 3);
    PlaceSymbol(2, 0, 1, 1);
    const std::vector<Entity*> rooms = OfType({kEntityRoomRect});
    const std::vector<Entity*> symbols = OfType({kEntityEquipment});
    ASSERT_EQ(rooms.size(), 1u);
    ASSERT_EQ(symbols.size(), 1u);
    Command(res::kToolSelect);
    Command(res::kCadMode);
    ASSERT_EQ(CadMode, 1);
    Command(res::kToolSelect);
    view->PaintWindow();

    // The bath selected by a click on one of its lines shows as a fresh
    // paint shows it: its lines in the selection's colour, no fill.
    const Entity* line = nullptr;
    for (const Entity* c : ChildrenOf(symbols[0]))
        if (c->type == kEntityLine && line == nullptr)
            line = c;
    ASSERT_NE(line, nullptr);
    Click(Device((line->values[0] + line->values[2]) / 2, (line->values[1] + line->values[3]) / 2));
    ASSERT_EQ(symbols[0]->state, kStateSelected);
    const std::vector<std::uint32_t> shown = Pixels();
    ExpectSamePicture(shown, PictureWithoutFeedback(), "the symbol selected in CAD drawing mode");

    // However the click reaches the room, it selects nothing and changes
    // nothing on the view: inside its area, on one of its wall lines.
    const Entity* wallLine = nullptr;
    for (Entity* e = doc->m_entities.head; e != nullptr && wallLine == nullptr; e = e->next)
        if (e->type == kEntityLine && e->parent == rooms[0])
            wallLine = e;
    ASSERT_NE(wallLine, nullptr);
    const struct {
        const char* where;
        qv::Point at;
    } clicks[] = {
        {"inside the room", Device(NodeX(3), NodeY(2) + 200.0f)},
        {"on a wall line", Device((wallLine->values[0] + wallLine->values[2]) / 2,
                                  (wallLine->values[1] + wallLine->values[3]) / 2)},
    };
    for (const auto& c : clicks) {
        Click(Node(8, 5));  // nothing there: the selection goes
        view->PaintWindow();
        const std::vector<std::uint32_t> before = Pixels();
        Click(c.at);
        EXPECT_EQ(rooms[0]->state, kStateNormal) << c.where;
        const std::vector<Entity*> children = ChildrenOf(rooms[0]);
        EXPECT_EQ(std::count_if(children.begin(), children.end(),
                                [](const Entity* e) { return e->state == kStateSelected; }),
                  0)
            << c.where;
        ExpectSamePicture(Pixels(), before, std::string("a click ") + c.where);
        // A double click there opens no room dialog either.
        dialogs.clear();
        DoubleClick(c.at);
        EXPECT_TRUE(dialogs.empty()) << c.where;
    }
}

TEST_F(PlanPicturesTest, TheFloorBelowLiesUnderEverythingOfTheCurrentFloor)
{
    // On the first floor: a wall with a window, a pillar on its end.
    Command(res::kToolWall);
    for (auto [i, j] : {std::pair{0, 0}, {6, 0}, {6, 0}})
        ClickNode(i, j);
    ToolSettings::tateguId = 4;
    Command(res::kToolFitting);
    ClickNode(1, 0);
    ClickNode(3, 0);
    ToolSettings::pillarSize = 300.0f;
    Command(res::kToolPillar);
    Click(Node(6, 0));

    // On the second, shown over the first in grey: a thicker wall where the
    // first floor's one runs.
    Command(res::kFloor1 + 1);
    ASSERT_EQ(view->currentFloor, 1);
    view->lowerFloorMode = kLayerGrey;
    ToolSettings::wallThickness = 400.0f;
    ToolSettings::wallColor = qv::Rgb(0, 160, 0);
    Command(res::kToolWall);
    for (auto [i, j] : {std::pair{0, 0}, {4, 0}, {4, 0}})
        ClickNode(i, j);
    view->PaintWindow();

    // Across the second floor's wall band no grey of the first floor's
    // window or wall shows.
    const qv::Point from = Node(0, 0), to = Node(4, 0);
    const int half = (Device(0, 0).y - Device(0, 150.0f).y);
    const qv::ColorRef grey = qv::ResolveColor(kGreyColour);
    EXPECT_EQ(::CountColour(Image(), grey, from.x + 2, from.y - half, to.x - 2, from.y + half), 0);
    EXPECT_GT(::CountColour(Image(), qv::Rgb(0, 160, 0), from.x + 2, from.y - half, to.x - 2, from.y + half), 0);
    // Beyond it the first floor shows, its pillar and the rest of its wall.
    EXPECT_GT(::CountColour(Image(), grey, to.x + 10, from.y - 3 * half, Node(7, 0).x, from.y + 3 * half), 0);
}

TEST_F(PlanPicturesTest, SelectedFillsKeepShowingTheirFigure)
{
    // A bath: selected, its fills show tinted and its lines over them in
    // the selection's colour, not one block of that colour.
    PlaceSymbol(2, 0, 0, 0);
    const std::vector<Entity*> symbols = OfType({kEntityEquipment});
    ASSERT_EQ(symbols.size(), 1u);
    const qv::ColorRef selected = qv::ResolveColor(kSelectedColour);
    view->PaintWindow();
    Command(res::kToolSelect);
    const Entity* line = nullptr;
    for (const Entity* c : ChildrenOf(symbols[0]))
        if (c->type == kEntityLine && line == nullptr)
            line = c;
    ASSERT_NE(line, nullptr);
    Click(Device((line->values[0] + line->values[2]) / 2, (line->values[1] + line->values[3]) / 2));
    ASSERT_EQ(symbols[0]->state, kStateSelected);
    int area = 0;
    const int marked = ColourInFigure(symbols[0], selected, &area);
    EXPECT_GT(marked, 0);
    EXPECT_LT(marked, area / 4) << "a block of the selection's colour";
    ExpectNoFeedbackLeft("with the symbol selected");

    // A fill of the drawing, selected in CAD drawing mode: tinted inside,
    // outlined in the selection's colour.
    Command(res::kCadMode);
    Command(res::kToolSelect);
    EntityAttr a;
    a.type = kEntityPaint;
    a.subtype = 4;
    a.valueCount = 8;
    const std::int16_t tags[8] = {kTagX, kTagY, kTagX, kTagY, kTagX, kTagY, kTagX, kTagY};
    const float v[8] = {NodeX(4), NodeY(2), NodeX(6), NodeY(2), NodeX(6), NodeY(4), NodeX(4), NodeY(4)};
    Entity* fill = doc->AddEntity(a, tags, qv::Rgb(255, 255, 0), v, nullptr, nullptr);
    ASSERT_NE(fill, nullptr);
    view->PaintWindow();
    Click(Node(5, 3));
    ASSERT_EQ(fill->state, kStateSelected);
    const qv::ColorRef inside = Image().GetPixel(Node(5, 3).x, Node(5, 3).y);
    EXPECT_NE(inside, selected);
    EXPECT_NE(inside, qv::Rgb(255, 255, 0));
    EXPECT_GT(::CountColour(Image(), selected, Node(4, 3).x - 1, Node(4, 3).y - 5, Node(4, 3).x + 2, Node(4, 3).y + 5), 5);
    ExpectNoFeedbackLeft("with the fill selected");
}

TEST_F(PlanPicturesTest, GreySymbolsKeepShowingTheirFigure)
{
    // A bath and a toilet, with fills under their lines, shown grey on a
    // reference layer and on the floor below: their lines grey over a
    // lighter grey, not one grey block.
    struct Case {
        const char* where;
        bool floorBelow;
    };
    const Case cases[] = {{"on a layer shown grey", false}, {"on the floor below", true}};
    const qv::ColorRef grey = qv::ResolveColor(kGreyColour);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.where);
        const std::size_t before = OfType({kEntityEquipment}).size();
        const int i = c.floorBelow ? 4 : 0;
        PlaceSymbol(2, 0, i, 0);
        PlaceSymbol(3, 0, i, 3);
        std::vector<Entity*> symbols = OfType({kEntityEquipment});
        ASSERT_EQ(symbols.size(), before + 2);
        symbols.erase(symbols.begin(), symbols.begin() + static_cast<std::ptrdiff_t>(before));
        int fills = 0;
        for (const Entity* s : symbols)
            for (const Entity* child : ChildrenOf(s))
                fills += child->type == kEntityPaint;
        ASSERT_GT(fills, 0) << "symbols with fills";
        if (c.floorBelow) {
            Command(res::kFloor1 + 1);
            ASSERT_EQ(view->currentFloor, 1);
            view->lowerFloorMode = kLayerGrey;
        } else {
            Command(res::kLayer0 + 1);
            ASSERT_EQ(view->currentLayer, 1);
            view->layerModes[0] = kLayerGrey;
        }
        view->PaintWindow();
        ExpectNoFeedbackLeft(c.where);
        for (const Entity* s : symbols) {
            ASSERT_EQ(view->GetDisplayState(s->floor, s->layer), kDisplayGrey);
            int area = 0;
            const int lines = ColourInFigure(s, grey, &area);
            EXPECT_GT(lines, 0) << "the symbol's lines";
            EXPECT_LT(lines, area / 4) << "a grey block";
            // Lines run over the fill: a line's middle is grey beside the
            // fill's lighter grey.
            const auto lighter = [grey](qv::ColorRef p) {
                p &= 0xFFFFFF;
                return p != 0xFFFFFF && GetRValue(p) > GetRValue(grey) && GetRValue(p) == GetGValue(p) &&
                       GetGValue(p) == GetBValue(p);
            };
            int overFill = 0;
            for (const Entity* child : ChildrenOf(s)) {
                if (child->type != kEntityLine || child->values.size() < 4)
                    continue;
                const qv::Point m = Device((child->values[0] + child->values[2]) / 2,
                                           (child->values[1] + child->values[3]) / 2);
                if ((Image().GetPixel(m.x, m.y) & 0xFFFFFF) != grey)
                    continue;
                bool beside = false;
                for (int dy = -3; dy <= 3; ++dy)
                    for (int dx = -3; dx <= 3; ++dx)
                        beside = beside || lighter(Image().GetPixel(m.x + dx, m.y + dy));
                overFill += beside;
            }
            EXPECT_GT(overFill, 0) << "grey lines over a light grey fill";
        }
        // Back on the first floor's first layer, in its own colours.
        view->lowerFloorMode = kLayerOwnColours;
        view->layerModes[0] = kLayerOwnColours;
        Command(res::kFloor1);
        Command(res::kLayer0);
        ASSERT_EQ(view->currentFloor, 0);
        ASSERT_EQ(view->currentLayer, 0);
    }
}

TEST_F(PlanPicturesTest, APickGivenUpIsPaintedAgainUnderWhatCoversIt)
{
    TempFolder folder;
    const std::string path = folder.Path() + "/cover.png";
    ASSERT_TRUE(qv::Bitmap(8, 8, qv::Rgb(0, 200, 0)).Save(path));
    EntityAttr l;
    l.type = kEntityLine;
    l.valueCount = 4;
    const std::int16_t lineTags[4] = {kTagX, kTagY, kTagX2, kTagY2};
    const float lineValues[4] = {NodeX(0), NodeY(1), NodeX(4), NodeY(1)};
    Entity* line = doc->AddEntity(l, lineTags, 0, lineValues, nullptr, nullptr);
    EntityAttr i;
    i.type = kEntityImage;
    i.valueCount = 4;
    const std::int16_t imageTags[4] = {kTagX, kTagY, kTagX2, kTagY2};
    const float imageValues[4] = {NodeX(1), NodeY(0), NodeX(3), NodeY(2)};
    ASSERT_NE(doc->AddEntity(i, imageTags, 0, imageValues, path.c_str(), nullptr), nullptr);
    view->PaintWindow();
    const std::vector<std::uint32_t> painted = Pixels();

    // The corner tool picks the line, then another tool is chosen.
    ToolKind = kToolKindCorner;
    ToolSubMode = kCornerRowCorner;
    ToolStep = 0;
    Click(qv::Point{Node(0, 1).x + 10, Node(0, 1).y});
    ASSERT_EQ(line->state, kStatePicked);
    Command(res::kToolSelect);
    EXPECT_EQ(line->state, kStateNormal);
    EXPECT_TRUE(Pixels() == painted) << "the line drawn over the image that covers it";
}

// What the select tool selects shows as a fresh paint draws the selection,
// however it is selected: a room drawn over the walls round it is selected
// with them by Select All, and then by a click on its own, and still lies
// under the walls, as the passes of a paint put it; and so do what the move
// tool's Select All picks.
TEST_F(PlanPicturesTest, SelectedEntitiesShowAsAFreshPaintDrawsThem)
{
    DrawWallCorner();
    ASSERT_NO_FATAL_FAILURE(DrawRoomOverTheCorner());
    Command(res::kToolSelect);
    Command(res::kSelectAllMenu);
    ASSERT_EQ(OfType({kEntityRoomRect})[0]->state, kStateSelected);
    ExpectFreshPaint("after Select All");
    Key(qv::vk::kEscape);
    Command(res::kToolSelect);
    ExpectFreshPaint("after the selection is given up");
    Click(Node(2, 2));
    ASSERT_EQ(OfType({kEntityRoomRect})[0]->state, kStateSelected);
    ExpectFreshPaint("after the room is selected by a click");
    // The move tool's Select All picks them as a fresh paint draws them.
    ToolKind = kToolKindMove;
    ToolSubMode = kMoveRowMove;
    ToolStep = 0;
    Command(res::kSelectAllMenu);
    ASSERT_EQ(OfType({kEntityRoomRect})[0]->state, kStatePicked);
    ExpectFreshPaint("after the move tool's Select All");
}

TEST_F(PlanPicturesTest, ADoubleClickReachesTheDialogOfWhatLiesUnderThePointer)
{
    DrawWallCorner();
    ToolSettings::pillarSize = 300.0f;
    Command(res::kToolPillar);
    Click(Node(0, 0));
    Command(res::kToolSelect);
    // Inside the pillar's square on the wall's centre line, where the wall
    // is nearer than the square's sides.
    DoubleClick(Device(NodeX(0) + 100.0f, NodeY(0)));
    EXPECT_EQ(pillarDialogs, 1) << "the pillar's dialog, the wall having none";
    // On the wall alone: nothing opens.
    dialogs.clear();
    DoubleClick(Node(3, 0));
    EXPECT_TRUE(dialogs.empty());
    ExpectNoFeedbackLeft();
}

TEST_F(PlanPicturesTest, ADoubleClickAnywhereOnAPillarOpensItsDialog)
{
    // A 105 mm pillar on the node where walls meet: an L turning from the
    // left downwards, or a T of a wall along and one going down from it.
    // The outer corner of the L lies up and to the right, its inner corner
    // down and to the left.
    struct Layout {
        const char* name;
        std::vector<std::vector<std::pair<int, int>>> walls;
    };
    const Layout layouts[] = {
        {"L corner", {{{-4, 0}, {0, 0}, {0, -3}}}},
        {"T junction", {{{-4, 0}, {4, 0}}, {{0, 0}, {0, -3}}}},
    };
    // Where the double click lands: 52 mm from the centre along the
    // direction (the sides lie 52.5 mm from it), in views showing 80 and
    // 150 mm round the pillar (less than a millimetre to the pixel).
    struct Click {
        const char* where;
        float ux, uy;
        bool opens;
    };
    const float d = 0.70710678f;
    const Click clicks[] = {
        {"the centre", 0, 0, true},
        {"towards the top edge", 0, 1, true},
        {"towards the outer corner", d, d, true},
        {"towards the inner corner", -d, -d, true},
        {"at the outer corner", 1, 1, true},
        {"at the inner corner", -1, -1, true},
        {"at the lower right corner", 1, -1, true},
        {"at the upper left corner", -1, 1, true},
        {"between the centre and the outer corner", 0.4f, 0.4f, true},
        {"just off the outer corner", 1.12f, 1.12f, false},
    };
    const float reach = 52.0f;
    ToolSettings::pillarSize = 105.0f;
    ToolSettings::pillarKind = 0;
    for (const Layout& layout : layouts) {
        doc->SetModifiedFlag(false);
        Command(qv::cmd::kFileNew);
        view->gridOn = 1;
        SetPitch(1);
        Command(res::kToolWall);
        for (const auto& wall : layout.walls) {
            for (auto [i, j] : wall)
                ClickNode(i, j);
            ClickNode(wall.back().first, wall.back().second);
        }
        Command(res::kToolPillar);
        ClickNode(0, 0);
        ASSERT_EQ(OfType({kEntityPillar}).size(), 1u) << layout.name;
        const Entity* pillar = OfType({kEntityPillar})[0];
        const float cx = pillar->values[0], cy = pillar->values[1];
        for (const float half : {80.0f, 150.0f}) {
            view->ReferenceView();
            ZoomAround(cx, cy, half);
            Command(res::kToolSelect);
            for (const Click& c : clicks) {
                const qv::Point p = Device(cx + c.ux * reach, cy + c.uy * reach);
                const ModelPoint m = Model(p);
                ASSERT_EQ(std::fabs(m.x - cx) <= 52.5f && std::fabs(m.y - cy) <= 52.5f, c.opens)
                    << "the click lands " << c.where;
                dialogs.clear();
                pillarDialogs = 0;
                DoubleClick(p);
                EXPECT_EQ(pillarDialogs, c.opens ? 1 : 0) << layout.name << ", " << c.where << ", " << half << " mm";
                EXPECT_EQ(dialogs.size(), c.opens ? 1u : 0u) << layout.name << ", " << c.where << ", " << half << " mm";
            }
        }
    }
}

TEST_F(PlanPicturesTest, FeedbackOverWhatIsPaintedAgainStaysWhole)
{
    // A line of the drawing, and the line tool's rubber line across it with
    // the snap marker shown.
    EntityAttr l;
    l.type = kEntityLine;
    l.valueCount = 4;
    const std::int16_t tags[4] = {kTagX, kTagY, kTagX2, kTagY2};
    const float values[4] = {NodeX(0), NodeY(-2), NodeX(0), NodeY(2)};
    Entity* line = doc->AddEntity(l, tags, 0, values, nullptr, nullptr);
    view->PaintWindow();
    ToolKind = kToolKindLine;
    ToolSubMode = kLineRowLine;
    ToolStep = 0;
    Click(Node(-2, 0));
    Move(Node(2, 1));
    Move(Node(2, 0));
    ExpectNoFeedbackLeft("with the rubber line");

    // The line painted again where the rubber line crosses it: the rubber
    // line stays whole, and goes whole at the next move.
    view->QueueRepaint(line);
    view->RepaintQueuedBoxes();
    ExpectNoFeedbackLeft("after the line was painted again");
    Move(Node(2, 2));
    ExpectNoFeedbackLeft("after the next move");
    RightClick(Node(2, 2));
    Move(Node(3, 3));
    ExpectNoFeedbackLeft("after the right button");
}

TEST_F(PlanPicturesTest, TheFirstWallLeavesTheCirclesAwayFromItAsAFreshPaintDrawsThem)
{
    // Round pillars of several sizes and a symbol with circles, away from
    // where the wall goes. A paint that draws a wall draws everything after
    // the walls in the transparent background mode, the paint before it in
    // the opaque one: the circles outside the wall's box, painted before the
    // wall, must be the pixels a fresh paint with the wall gives them.
    ToolSettings::pillarKind = 2;
    for (int k = 0; k < 4; ++k) {
        ToolSettings::pillarSize = 120.0f + 60.0f * static_cast<float>(k);
        Command(res::kToolPillar);
        ClickNode(k, 3);
    }
    ASSERT_EQ(OfType({kEntityPillar}).size(), 4u);
    PlaceSymbol(11, 13, 1, 2);
    ASSERT_EQ(OfType({kEntityEquipment}).size(), 1u);
    for (const char* zoom : {"as it is", "fitted"}) {
        SCOPED_TRACE(zoom);
        if (zoom[0] == 'f')
            Command(res::kFitAll);
        view->PaintWindow();
        ExpectNoFeedbackLeft("before the wall");
        Command(res::kToolWall);
        for (auto [i, j] : {std::pair{0, 0}, {1, 0}, {1, 0}})
            ClickNode(i, j);
        ExpectNoFeedbackLeft("after the first wall");
        Command(qv::cmd::kEditUndo);
        ExpectNoFeedbackLeft("after the first wall is undone");
    }
}

}  // namespace

