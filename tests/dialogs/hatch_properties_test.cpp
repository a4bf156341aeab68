// The hatch and paint dialogs, opened by a double click in the running
// program: the boundary passes through, the hatch's pattern, spacings and
// angle and the colours change.
#include <cmath>
#include <memory>
#include <string>

#include "dialogs/change_hat_dlg.h"
#include "dialogs/change_paint_dlg.h"
#include "platform/bitmap.h"
#include "tests/dialogs/property_edit_fixture.h"

namespace {

// Each case adds one hatch or paint around (bx, by), opens its dialog by a double click at Inside,
// and works through the controls. An EditCase looks at what the dialog shows, changes it, and then
// checks the stored entity, including the parts that must come back unchanged. A RefusalCase puts
// one bad text in a field and names the message expected, or none where a beep is the whole
// answer. Both entities use the outline from Square, so the click point has to stay within it.
class HatchPropertiesTest : public PropertyEditTest {
protected:
    // Four corners as x, y pairs, 2000 units on a side. The first corner is not repeated at the
    // end.
    std::vector<float> Square() const
    {
        return {bx - 1000, by - 1000, bx + 1000, by - 1000, bx + 1000, by + 1000, bx - 1000, by + 1000};
    }
    Entity* Hatch()
    {
        // The order is vertical spacing, horizontal spacing, angle, then two opposite corners of
        // the enclosing rectangle; the outline's eight numbers follow, 15 values in all.
        std::vector<float> v = {100, 150.5f, 0, bx - 1000, by - 1000, bx + 1000, by + 1000};
        for (float f : Square())
            v.push_back(f);
        // Subtype 3 is what the dialog shows as brick. There is one tag for each of the 15 values,
        // and the edit must hand them all back in the same order.
        return Add(Attr(kEntityHatch, 3, 1), {4, 0, 0, 60, 61, 62, 63, 10, 20, 10, 20, 10, 20, 10, 20}, v, kGreen);
    }
    Entity* Paint() { return Add(Attr(kEntityPaint, 4, 1), {10, 20, 10, 20, 10, 20, 10, 20}, Square(), kGreen); }
    qv::Point Inside(const Entity&) const { return Device(bx + 130, by + 170); }
};

// Whether the pixel of the preview picture (its client coordinates, inside
// the one-pixel frame) is black.
bool Inked(qv::Dialog& d, int x, int y)
{
    // The picture's pixel (0, 0) lies at (1, 1) in the shot because of the frame. A failed grab
    // counts as not black, so it is the EXPECT_TRUE checks that prove a picture was there.
    std::unique_ptr<qv::Bitmap> shot = qv::test::GrabControl(d, CChangeHatDlg::kPreview);
    return shot && shot->GetPixel(x + 1, y + 1) == 0x000000;
}

TEST_F(HatchPropertiesTest, HatchesAndPaintsKeepTheirBoundary)
{
    using D = CChangeHatDlg;
    auto inside = [this](const Entity& e) { return Inside(e); };
    const std::vector<EditCase> cases = {
        {"hatch: brick made a grid, spacings, angle and colour",
         [this] { return Hatch(); }, inside,
         [&](qv::Dialog& d) {
             EXPECT_TRUE(d.IsButtonChecked(D::kBrickRadio));
             EXPECT_EQ(d.GetItemText(D::kVerticalSpacingEdit), "100");
             EXPECT_EQ(d.GetItemText(D::kHorizontalSpacingEdit), "150.5");
             EXPECT_EQ(d.GetItemText(D::kAngleEdit), "0");
             // The brick's joints alternate between courses.
             EXPECT_TRUE(Inked(d, 51, 20));
             EXPECT_FALSE(Inked(d, 51, 40));
             EXPECT_TRUE(Inked(d, 33, 40));
             d.SimulateNotify(D::kVerticalLinesRadio, qv::Notify::clicked);
             // Vertical lines run through the courses without a break: x = 51 was blank at y = 40
             // in the brick and is black now. The preview follows the radio button at once, before
             // OK.
             EXPECT_TRUE(Inked(d, 51, 40));
             EXPECT_FALSE(Inked(d, 40, 30));
         },
         [&](qv::Dialog& d) {
             // The grid's button lies two ids after that of the vertical lines, and the entity
             // stores it as subtype 2.
             d.SimulateNotify(D::kVerticalLinesRadio + 2, qv::Notify::clicked);
             d.SetItemText(D::kVerticalSpacingEdit, "200");
             d.SetItemText(D::kHorizontalSpacingEdit, "300");
             d.SetItemText(D::kAngleEdit, "45");
             // The answer to the colour dialog has to be in place before the button is clicked.
             ChooseColourWith(kOrange);
             d.SimulateNotify(D::kColourButton, qv::Notify::clicked);
         },
         [&](const Entity& e) {
             EXPECT_EQ(e.type, kEntityHatch);
             EXPECT_EQ(e.subtype, 2);
             EXPECT_EQ(e.word3, 1);
             // Just the three leading values change. An angle of 45 turns the pattern, not the
             // rectangle or the outline.
             std::vector<float> v = {200, 300, 45, bx - 1000, by - 1000, bx + 1000, by + 1000};
             for (float f : Square())
                 v.push_back(f);
             EXPECT_EQ(e.values, v);
             EXPECT_EQ(e.tags, (std::vector<std::int16_t>{4, 0, 0, 60, 61, 62, 63, 10, 20, 10, 20, 10, 20, 10, 20}));
             EXPECT_EQ(e.colour, kOrange);
         },
         kGreen, kOrange},
        {"paint: only the colour",
         [this] { return Paint(); }, inside, nullptr,
         [&](qv::Dialog& d) {
             ChooseColourWith(kOrange);
             d.SimulateNotify(CChangePaintDlg::kColourButton, qv::Notify::clicked);
         },
         [&](const Entity& e) {
             EXPECT_EQ(e.type, kEntityPaint);
             EXPECT_EQ(e.subtype, 4);
             EXPECT_EQ(e.values, Square());
             EXPECT_EQ(e.colour, kOrange);
         },
         kGreen, kOrange},
    };
    for (const EditCase& c : cases)
        RunEditCase(c);
}

// A field that holds no number only beeps; a spacing the hatch cannot be
// drawn with is explained.
TEST_F(HatchPropertiesTest, ABadFieldBeepsAndASpacingOutOfRangeIsExplained)
{
    using D = CChangeHatDlg;
    auto hatch = [this] { return Hatch(); };
    auto inside = [this](const Entity& e) { return Inside(e); };
    // Leaves a second bad field behind, so that the case using it shows which of the two is
    // reported.
    auto badVertical = [](qv::Dialog& d) { d.SetItemText(D::kVerticalSpacingEdit, ""); };
    // 49.9 and 10000.5 lie just outside the limits of 50 and 10000. -100 is a number, so it gets
    // the range message and not the bare beep, while "4 5" is refused as a whole rather than read
    // as 4.
    const std::vector<RefusalCase> cases = {
        {"a comma", hatch, inside, nullptr, D::kHorizontalSpacingEdit, "10,5"},
        {"the horizontal spacing is looked at first", hatch, inside, badVertical, D::kHorizontalSpacingEdit, ""},
        {"an empty vertical spacing", hatch, inside, nullptr, D::kVerticalSpacingEdit, ""},
        {"a spacing below the range", hatch, inside, nullptr, D::kVerticalSpacingEdit, "49.9",
         "縦間隔は、50 から 10000 までの値を入力してください。"},
        {"a spacing above the range", hatch, inside, nullptr, D::kHorizontalSpacingEdit, "10000.5",
         "横間隔は、50 から 10000 までの値を入力してください。"},
        {"a negative spacing", hatch, inside, nullptr, D::kHorizontalSpacingEdit, "-100",
         "横間隔は、50 から 10000 までの値を入力してください。"},
        {"a bad angle", hatch, inside, nullptr, D::kAngleEdit, "4 5"},
    };
    for (const RefusalCase& c : cases)
        RunRefusalCase(c);
}

}  // namespace
