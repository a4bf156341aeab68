// The dimension dialog, opened by a double click on a dimension line in the
// running program: the dimension is replaced with the children the document
// builds for its new values.
#include <cmath>
#include <string>

#include "dialogs/change_dim_dlg.h"
#include "platform/cp932_literal.h"
#include "tests/dialogs/property_edit_fixture.h"

namespace {

// Draws dimensions, double clicks them and checks what OK, a refused field and Undo leave in the
// drawing. The builders pair a tag list with a value list position by position, so both must keep
// the same length and order. Tests read results back by tag, through the texts of the children and
// by entity pointer. Tag 13 carries the decimals in its tens digit (1120 means 2), and tag 14 the
// terminator in its three upper digits (33300 is the arrow).
class DimensionPropertiesTest : public PropertyEditTest {
protected:
    // A distance of 2000 measured from (bx - 1000, by), its dimension line
    // 500 above: 2 decimals, the arrow terminator.
    Entity* Distance()
    {
        // Tags 15 and 16 are the upper lengths and 18 and 19 the lower ones, one for each end.
        // Tags 17 and 20 appear only in the chain, which has a third point.
        return Add(Attr(kEntityDimension, 0, 2), {10, 11, 12, 13, 14, 15, 16, 18, 19, 21, 22, 40, 41, 50, 51},
                   {2000, 200, 0, 1120, 33300, 300, 300, 100, 100, bx - 1000, by, bx - 1000, by + 500, bx + 1000,
                    by + 500},
                   kGreen);
    }
    // A horizontal chain through three points, terminator word 11112.
    Entity* Chain()
    {
        // The last two digits of 11112 are deliberately not zero: the chain case can then see that
        // a new terminator rewrites 111 and leaves 12 alone.
        return Add(Attr(kEntityDimension, 1, 2),
                   {10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20, 21, 22, 40, 41, 50, 51, 60, 61},
                   {0, 200, 0, 1100, 11112, 300, 300, 300, 100, 100, 100, bx - 1000, by, bx - 1000, by + 500, bx,
                    by + 500, bx + 1000, by + 500},
                   kGreen);
    }
    // An angle of 90 degrees around (bx, by) drawn with radius 1000.
    Entity* Angle()
    {
        return Add(Attr(kEntityDimension, 6, 2), {10, 11, 12, 13, 14, 15, 16, 18, 19, 23, 24, 25, 26, 27, 42, 43},
                   {90, 200, 0, 1100, 0, 0, 0, 100, 100, bx, by, 1000, 0, 90, bx + 800, by + 800}, kGreen);
    }
    // Distance and chain both run from bx - 1000 to bx + 1000 at by + 500, so this one point hits
    // either of them.
    qv::Point OnDimensionLine(const Entity&) const { return Device(bx - 500, by + 500); }
    // The middle of the arc, at 45 degrees: 1000 * cos 45° and 1000 * sin 45° are both about
    // 707.1.
    qv::Point OnArc(const Entity&) const { return Device(bx + 707.1f, by + 707.1f); }

    // The texts of the children of a dimension.
    std::vector<std::string> ChildTexts(const Entity& dimension) const
    {
        std::vector<std::string> texts;
        for (Entity* e : ChildrenOf(&dimension))
            if (e->type == kEntityText)
                texts.push_back(e->text);
        return texts;
    }
    // The -1 passed along equals none of the values expected of a tag here, so it cannot pass for
    // a right result.
    static float Tagged(const Entity& e, int tag) { return TaggedValue(e, tag, -1.0f); }
};

TEST_F(DimensionPropertiesTest, DimensionsAreReplacedWithNewChildren)
{
    using D = CChangeDimDlg;
    auto onLine = [this](const Entity& e) { return OnDimensionLine(e); };
    const std::vector<EditCase> cases = {
        {"distance: size, no decimals, lengths and colour",
         [this] { return Distance(); }, onLine,
         [&](qv::Dialog& d) {
             EXPECT_EQ(d.GetItemText(D::kTextSizeEdit), "200");
             EXPECT_EQ(d.GetItemText(D::kDecimalsEdit), "2");
             EXPECT_EQ(d.GetItemText(D::kUpperLengthEdit), "300");
             EXPECT_EQ(d.GetItemText(D::kLowerLengthEdit), "100");
             EXPECT_TRUE(d.IsButtonChecked(D::kArrowRadio));
         },
         [&](qv::Dialog& d) {
             d.SetItemText(D::kTextSizeEdit, "250");
             d.SetItemText(D::kDecimalsEdit, "0");
             d.SetItemText(D::kUpperLengthEdit, "400");
             d.SetItemText(D::kLowerLengthEdit, "150");
             // The click turns the upper digits of tag 14 from 333 into 111, so 33300 is stored as
             // 11100.
             d.SimulateNotify(D::kNoTerminatorRadio + 1, qv::Notify::clicked);
             // The answer to the colour dialog has to be in place before the button that opens it
             // is clicked.
             ChooseColourWith(kOrange);
             d.SimulateNotify(D::kColourButton, qv::Notify::clicked);
         },
         [&](const Entity& e) {
             EXPECT_EQ(e.type, kEntityDimension);
             EXPECT_EQ(e.subtype, 0);
             // The whole list is compared, so the edit must also leave the measured value, the
             // points and the tag order alone. With 0 decimals tag 13 goes from 1120 to 1100, and
             // each typed length lands in both of its tags.
             EXPECT_EQ(e.values, (std::vector<float>{2000, 250, 0, 1100, 11100, 400, 400, 150, 150, bx - 1000, by,
                                                     bx - 1000, by + 500, bx + 1000, by + 500}));
             EXPECT_EQ(e.colour, kOrange);
             EXPECT_EQ(ChildTexts(e), std::vector<std::string>{"2000"});
             for (Entity* child : ChildrenOf(&e))
                 EXPECT_EQ(child->colour, kOrange);
         },
         kGreen, kOrange},
        {"chain: the arrow in the three upper digits, tens and units kept; three lengths each",
         [this] { return Chain(); }, onLine, nullptr,
         [&](qv::Dialog& d) {
             d.SimulateNotify(D::kArrowRadio, qv::Notify::clicked);
             d.SetItemText(D::kUpperLengthEdit, "500");
         },
         [&](const Entity& e) {
             // 11112 becomes 33312: 333 for the arrow, then the old 12.
             EXPECT_EQ(Tagged(e, 14), 33312);
             for (int tag : {15, 16, 17})
                 EXPECT_EQ(Tagged(e, tag), 500) << tag;
             for (int tag : {18, 19, 20})
                 EXPECT_EQ(Tagged(e, tag), 100) << tag;
             // Three points make two spans, each with a text of its own.
             EXPECT_EQ(ChildTexts(e).size(), 2u);
         }},
        {"angle: only the lower length is stored",
         [this] { return Angle(); }, [this](const Entity& e) { return OnArc(e); }, nullptr,
         [&](qv::Dialog& d) {
             d.SetItemText(D::kUpperLengthEdit, "700");
             d.SetItemText(D::kLowerLengthEdit, "50");
             d.SetItemText(D::kDecimalsEdit, "1");
         },
         [&](const Entity& e) {
             // The 700 typed as upper length is dropped, and the tag keeps the 0 it was built
             // with.
             EXPECT_EQ(Tagged(e, 15), 0);
             EXPECT_EQ(Tagged(e, 18), 50);
             EXPECT_EQ(Tagged(e, 19), 50);
             // One decimal puts 1 in the tens digit: 1100 becomes 1110, and the text reads 90.0.
             EXPECT_EQ(Tagged(e, 13), 1110);
             EXPECT_EQ(ChildTexts(e), std::vector<std::string>{"90.0°"_cp932});
         }},
    };
    for (const EditCase& c : cases)
        RunEditCase(c);
}

TEST_F(DimensionPropertiesTest, ABadFieldKeepsTheDialogOpenOnIt)
{
    using D = CChangeDimDlg;
    auto dimension = [this] { return Distance(); };
    auto onLine = [this](const Entity& e) { return OnDimensionLine(e); };
    // The first case also empties the text size, which has a message of its own. Getting the
    // decimals message instead shows that the decimals are checked first.
    const std::vector<RefusalCase> cases = {
        {"decimals above 4, before any field message", dimension, onLine,
         [](qv::Dialog& d) { d.SetItemText(D::kTextSizeEdit, ""); }, D::kDecimalsEdit, "5",
         "0 から 4 までの整数を入力してください。"},
        {"empty text size", dimension, onLine, nullptr, D::kTextSizeEdit, "", "文字サイズ値が入力されていません！"},
        {"bad text size", dimension, onLine, nullptr, D::kTextSizeEdit, "2,5", "文字サイズの入力に誤りがあります！"},
        {"empty upper length", dimension, onLine, nullptr, D::kUpperLengthEdit, "",
         "上部引出し線長さが入力されていません！"},
        {"bad lower length", dimension, onLine, nullptr, D::kLowerLengthEdit, "x",
         "下部引出し線長さの入力に誤りがあります！"},
        // Values the dimension stores as they are, beyond what the drawing
        // file keeps of a dimension: it would be gone after a save and reopen.
        {"an upper length the drawing file cannot keep", dimension, onLine, nullptr, D::kUpperLengthEdit,
         "200000000", "上部引出し線長さの値が、図面に保存できる範囲を超えています。"},
        {"a lower length the drawing file cannot keep", dimension, onLine, nullptr, D::kLowerLengthEdit,
         "-10000000", "下部引出し線長さの値が、図面に保存できる範囲を超えています。"},
        {"a text size the drawing file cannot keep", dimension, onLine, nullptr, D::kTextSizeEdit, "200000000",
         "寸法値サイズの値が、図面に保存できる範囲を超えています。"},
    };
    for (const RefusalCase& c : cases)
        RunRefusalCase(c);
}

TEST_F(DimensionPropertiesTest, UndoBringsBackTheOldChildrenAndNoneOfTheNew)
{
    Entity* old = Distance();
    // Taken before the edit, because the old children leave the list together with their
    // dimension.
    const std::vector<Entity*> oldChildren = ChildrenOf(old);
    ASSERT_EQ(ChildTexts(*old), std::vector<std::string>{"2000.00"});
    // Another entity selected beside it stays where it is.
    Entity* other = AddLine(bx - 1000, by - 1500, bx + 1000, by - 1500);
    // Being selected must not make this line part of the edit: only the dimension under the double
    // click may be replaced.
    other->state = kStateSelected;
    answer = [](qv::Dialog& d) {
        d.SetItemText(CChangeDimDlg::kDecimalsEdit, "1");
        return qv::kIdOk;
    };
    DoubleClick(OnDimensionLine(*old));
    // The edit swaps in a new entity instead of changing the old one, which stays valid outside
    // the list for Undo to put back.
    ASSERT_FALSE(InList(old));
    for (Entity* child : oldChildren)
        EXPECT_FALSE(InList(child));
    EXPECT_TRUE(InList(other));
    // The new dimension's children end up last in the list, so the tail's parent is the new
    // dimension.
    Entity* added = doc->m_entities.tail->parent;
    ASSERT_NE(added, nullptr);
    EXPECT_EQ(ChildTexts(*added), std::vector<std::string>{"2000.0"});
    // Collected before Undo, since afterwards the new children are no longer in the list.
    const std::vector<Entity*> newChildren = ChildrenOf(added);

    Undo();
    EXPECT_TRUE(InList(old));
    // Compares pointers, so the very same children must return in the same order; rebuilt ones
    // with equal texts would fail.
    EXPECT_EQ(ChildrenOf(old), oldChildren);
    EXPECT_FALSE(InList(added));
    for (Entity* child : newChildren)
        EXPECT_FALSE(InList(child));
    EXPECT_TRUE(InList(other));
}

}  // namespace
