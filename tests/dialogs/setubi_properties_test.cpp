// The equipment dialog, opened by a double click on an equipment symbol in
// the running program: the symbol replaced by the item, angle and reference
// point chosen, its pen kept; the fill colours belong to the category.
#include <memory>
#include <string>
#include <vector>

#include "dialogs/change_setubi_dlg.h"
#include "dialogs/setubi_preview.h"
#include "model/settings_globals.h"
#include "model/setubi_catalogue.h"
#include "platform/bitmap.h"
#include "tests/dialogs/plan_property_fixture.h"

namespace {

using D = CChangeSetubiDlg;

// Places equipment symbols in a live drawing, double clicks on them and checks the symbol that
// results, the preview and the fill colours. The tables of cases go through RunPlanCase for
// accepted edits and RunRefusalCase for entries the dialog turns down; the other tests set
// `answer` before the double click and compare once the dialog has closed. The fill colours are a
// global table that the dialog changes even on Cancel, so the fixture saves it before each test
// and restores it afterwards.
class SetubiPropertiesTest : public PlanPropertyTest {
protected:
    void SetUp() override
    {
        ASSERT_NO_FATAL_FAILURE(PlanPropertyTest::SetUp());
        savedFills = SetubiFillColors;
    }
    void TearDown() override
    {
        SetubiFillColors = savedFills;
        PlanPropertyTest::TearDown();
    }

    // Aims at a line the symbol draws, since a click has to hit the symbol itself.
    qv::Point OnSymbol(const Entity& e) const { return OnFirstLine(e); }
    // Each child: its type, colour and values.
    struct Child {
        int type;
        COLORREF colour;
        std::vector<float> values;
        // Compares the coordinates exactly, so two symbols match only when they were placed at the
        // same point with the same angle.
        bool operator==(const Child&) const = default;
    };
    std::vector<Child> Children(const Entity& e) const
    {
        std::vector<Child> children;
        for (Entity* c : ChildrenOf(&e))
            children.push_back({c->type, c->colour, c->values});
        return children;
    }
    static std::vector<std::string> ListNames(qv::Dialog& d)
    {
        std::vector<std::string> names;
        // Reads the rows in order, so that comparing with the catalogue also checks the sequence
        // of the items.
        for (int i = 0; i < d.ListGetCount(D::kItemList); ++i)
            names.push_back(d.ListGetText(D::kItemList, i));
        return names;
    }

    std::array<std::array<COLORREF, 12>, 2> savedFills{};
};

TEST_F(SetubiPropertiesTest, SymbolsTakeTheItemAngleAndReferencePointChosen)
{
    // Filled by the first case's check and kept outside the table of cases, because it is compared
    // with a freshly placed symbol after the cases have run.
    std::vector<Child> replaced;
    const std::vector<PlanCase> cases = {
        {"a bed at 530 degrees becomes a small tree at 45 about its centre",
         [this] { return Setubi(4, 1, 0, bx, by, 530); }, [this](const Entity& e) { return OnSymbol(e); },
         [&](qv::Dialog& d) {
             // The angle is brought within one turn on opening: 530 - 360 = 170.
             EXPECT_EQ(d.GetItemText(D::kAngleEdit), "170");
             EXPECT_TRUE(d.IsButtonChecked(D::kCategoryButtons[4]));
             EXPECT_EQ(d.ListGetCurSel(D::kItemList), 1);
             EXPECT_EQ(d.ListGetCount(D::kItemList), 3);
             EXPECT_EQ(d.GetCurSel(D::kAnchorCombo), 0);
         },
         [&](qv::Dialog& d) {
             d.SimulateNotify(D::kCategoryButtons[8], qv::Notify::clicked);
             EXPECT_EQ(d.ListGetCurSel(D::kItemList), 0) << "the category's first item";
             std::vector<std::string> names;
             for (int i = 0; i < SetubiItemCount(8); ++i)
                 names.push_back(SetubiItemName(8, i));
             EXPECT_EQ(ListNames(d), names);
             qv::test::ClickListEntry(d, D::kItemList, 2);
             d.SetItemText(D::kAngleEdit, "45");
             d.SimulateNotify(D::kAnchorCombo, qv::Notify::selectionChanged, 4);
         },
         [&](const Entity& e) {
             EXPECT_EQ(e.type, kEntityEquipment);
             // The subtype is category * 100 + item: category 8, item 2 gives 802. In the next
             // case category 0, item 4 gives plain 4.
             EXPECT_EQ(e.subtype, 802);
             EXPECT_EQ(e.word2, 4);
             EXPECT_EQ(e.word3, 5) << "the pen the symbol was drawn with";
             // The position stays at (bx, by) although the reference point changes from 0 to 4;
             // the new symbol is laid out about the same point.
             EXPECT_EQ(e.values, (std::vector<float>{bx, by, 45, 0, 0}));
             EXPECT_EQ(e.aux1, 500.0f);
             EXPECT_EQ(e.aux2, 910.0f);
             replaced = Children(e);
         }},
        {"unchanged: the angle within one turn, the rest as it was",
         [this] { return Setubi(0, 4, 3, bx, by, 360); }, [this](const Entity& e) { return OnSymbol(e); },
         [&](qv::Dialog& d) {
             // A full turn shows as 0, and the accepted symbol then stores 0 instead of 360, while
             // item, reference point and pen stay as they were.
             EXPECT_EQ(d.GetItemText(D::kAngleEdit), "0");
             EXPECT_EQ(d.GetCurSel(D::kAnchorCombo), 3);
         },
         nullptr,
         [&](const Entity& e) {
             EXPECT_EQ(e.subtype, 4);
             EXPECT_EQ(e.word2, 3);
             EXPECT_EQ(e.word3, 5);
             EXPECT_EQ(e.values[2], 0.0f);
         },
         false},
    };
    for (const PlanCase& c : cases)
        RunPlanCase(c);

    // The replacement's children are those of a symbol placed so.
    NewDrawing();
    // Uses the same point, angle and reference point as the edited symbol, because the children
    // hold absolute coordinates. The check that `replaced` is not empty keeps two empty lists from
    // passing as equal.
    Entity* placed = Setubi(8, 2, 4, bx, by, 45);
    EXPECT_FALSE(replaced.empty());
    EXPECT_EQ(Children(*placed), replaced);
}

TEST_F(SetubiPropertiesTest, ThePreviewShowsTheItemChosen)
{
    Entity* symbol = Setubi(4, 1, 0, bx, by, 0);
    // The preview drawn on its own, the size of the inside of the
    // picture's one-pixel sunken frame.
    auto drawn = [](const qv::Bitmap& like, int category, int item, const SetubiPreviewPlacement& at) {
        // Two pixels less each way leaves out the frame, and the button face colour is the ground
        // on which the dialog's picture is drawn.
        auto b = std::make_unique<qv::Bitmap>(like.Width() - 2, like.Height() - 2, qv::ButtonFaceColor());
        std::unique_ptr<qv::Dc> dc = qv::CreateBitmapDc(*b);
        DrawSetubiPreview(*dc, qv::Rect{0, 0, b->Width(), b->Height()}, category, item, at);
        return b;
    };
    // The starting values are the failing ones: if the dialog never opens, the three matches stay
    // false and the palette match stays true, and the expectations below fail.
    bool sameAsDrawn[3] = {}, sameAsPalette = true;
    answer = [&](qv::Dialog& d) {
        auto shot = [&] { return qv::test::GrabControl(d, D::kPreview); };
        auto same = [](const qv::Bitmap& grabbed, const qv::Bitmap& b) {
            // The loops run over the smaller bitmap and shift by one pixel in the grabbed picture,
            // which skips its frame.
            for (int y = 0; y < b.Height(); ++y)
                for (int x = 0; x < b.Width(); ++x)
                    if (grabbed.GetPixel(x + 1, y + 1) != b.GetPixel(x, y))
                        return false;
            return true;
        };
        // The bed as opened, the first tree once its button is clicked, the
        // first direction mark chosen from its list.
        const auto bed = shot();
        sameAsDrawn[0] = same(*bed, *drawn(*bed, 4, 1, SetubiDialogPlacement(4, 1)));
        d.SimulateNotify(D::kCategoryButtons[8], qv::Notify::clicked);
        const auto tree = shot();
        sameAsDrawn[1] = same(*tree, *drawn(*tree, 8, 0, SetubiDialogPlacement(8, 0)));
        // Compares the same tree with the palette's placement, to show that the dialog's own
        // placement makes a visible difference and the match above is no accident.
        sameAsPalette = same(*tree, *drawn(*tree, 8, 0, SetubiPalettePlacement(8, 0)));
        d.SimulateNotify(D::kCategoryButtons[10], qv::Notify::clicked);
        qv::test::ClickListEntry(d, D::kItemList, 1);
        const auto mark = shot();
        sameAsDrawn[2] = same(*mark, *drawn(*mark, 10, 1, SetubiDialogPlacement(10, 1)));
        return qv::kIdCancel;
    };
    DoubleClick(OnSymbol(*symbol));
    EXPECT_EQ(dialogsShown, 1);
    EXPECT_TRUE(sameAsDrawn[0]);
    EXPECT_TRUE(sameAsDrawn[1]);
    EXPECT_TRUE(sameAsDrawn[2]);
    EXPECT_FALSE(sameAsPalette) << "the first tree lies one pixel further left than in the palette";
}

TEST_F(SetubiPropertiesTest, AFillColourBelongsToTheCategoryAlsoWhenTheDialogIsCancelled)
{
    Entity* bed = Setubi(4, 0, 0, bx, by, 0);
    const PlanGroup before = GroupOf(bed);
    // Copied before the dialog opens, because the table entry itself is overwritten by the choice
    // made there. The first index is the fill, the second the category.
    const COLORREF treeFill = SetubiFillColors[0][8];
    // If the trees were orange already, choosing orange would prove nothing.
    ASSERT_NE(treeFill, kOrange);
    auto buttonColour = [](qv::Dialog& d, int id) {
        // The middle of the button lies inside its colour area, clear of the border.
        const auto picture = qv::test::GrabControl(d, id);
        return picture->GetPixel(picture->Width() / 2, picture->Height() / 2);
    };
    std::vector<qv::ColorRef> shown;
    answer = [&](qv::Dialog& d) {
        shown.push_back(buttonColour(d, D::kFill1Button));
        // The buttons show the colours of the category on show.
        d.SimulateNotify(D::kCategoryButtons[8], qv::Notify::clicked);
        shown.push_back(buttonColour(d, D::kFill1Button));
        ChooseColourWith(kOrange);
        d.SimulateNotify(D::kFill1Button, qv::Notify::clicked);
        shown.push_back(buttonColour(d, D::kFill1Button));
        return qv::kIdCancel;
    };
    DoubleClick(OnSymbol(*bed));
    // Three readings in order: the bed's fill on opening, the trees' fill after changing category,
    // and orange once chosen. The bed's entry can be read after the dialog because only category 8
    // was changed.
    EXPECT_EQ(shown, (std::vector<qv::ColorRef>{qv::ResolveColor(SetubiFillColors[0][4]), qv::ResolveColor(treeFill),
                                                kOrange}));
    EXPECT_EQ(SetubiFillColors[0][8], kOrange);
    EXPECT_TRUE(InList(bed));
    // Cancel leaves the symbol alone, so the colour change reaches the table but not the bed
    // already drawn.
    EXPECT_EQ(GroupOf(bed), before);

    // A tree placed now takes the new colour.
    Entity* tree = Setubi(8, 0, 0, bx + 3000, by, 0);
    // One painted child in the new colour is enough, as a symbol may have several children of
    // other kinds.
    bool orange = false;
    for (Entity* c : ChildrenOf(tree))
        orange = orange || (c->type == kEntityPaint && c->colour == kOrange);
    EXPECT_TRUE(orange);
}

TEST_F(SetubiPropertiesTest, AnAngleBeyondOneTurnKeepsTheDialogOpen)
{
    auto symbol = [this] { return Setubi(4, 0, 0, bx, by, 0); };
    auto on = [this](const Entity& e) { return OnSymbol(e); };
    // 361 is the first whole number past the limit and -10 lies below it; both get the message
    // about the range. An empty field has no number to compare, so it gets the message asking for
    // one.
    const std::vector<RefusalCase> cases = {
        {"361", symbol, on, nullptr, D::kAngleEdit, "361", "0 から 360 までの数値を入力してください。"},
        {"negative", symbol, on, nullptr, D::kAngleEdit, "-10", "0 から 360 までの数値を入力してください。"},
        {"empty", symbol, on, nullptr, D::kAngleEdit, "", "数値を入力してください。"},
    };
    for (const RefusalCase& c : cases)
        RunRefusalCase(c);
}

}  // namespace
