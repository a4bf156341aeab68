/*
 * Runs FindDrawingFileLoss over a table of entities, each given as a type, its values and its
 * text, and compares the kind of loss and the index it reports. One parameterised test body serves
 * every row, and the row's name becomes part of the test's name. Several rows come in pairs on
 * either side of a limit.
 */
#include "model/drawing_file_loss.h"

#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <vector>

#include "model/entity.h"

namespace {

// `value` is the index of the float at fault. It is -1 when nothing is lost, and also for an image
// path, where no float is to blame. `name` must be unique and hold only letters, digits or
// underscores, as GoogleTest requires.
struct LossCase {
    const char* name;
    int type;
    std::vector<float> values;
    std::string text;
    DrawingFileLoss::Kind kind;
    int value;
};

class DrawingFileLossTest : public ::testing::TestWithParam<LossCase> {};

TEST_P(DrawingFileLossTest, FindsWhatTheFileWouldNotGiveBack)
{
    const LossCase& c = GetParam();
    const DrawingFileLoss loss = FindDrawingFileLoss(c.type, c.values, c.text);
    EXPECT_EQ(loss.kind, c.kind);
    EXPECT_EQ(loss.value, c.value);
    // The conversion to bool must follow the kind and not the index, since a cut image path is a
    // loss with index -1.
    EXPECT_EQ(static_cast<bool>(loss), c.kind != DrawingFileLoss::Kind::none);
}

const float kNaN = std::numeric_limits<float>::quiet_NaN();

// In LineNumberBeforeRange index 0 is out of range, yet index 1 is expected, because a value that
// is not a number is reported first. For text, 300 followed by 1 is a loss at index 3, while 1
// with 1 and 300 with 1.2 pass. An image path of 99 characters is kept and one of 100 is cut.
INSTANTIATE_TEST_SUITE_P(
    Rules, DrawingFileLossTest,
    ::testing::Values(
        LossCase{"LineInRange", kEntityLine, {-9999999.0f, 0, 100000000.0f, 0}, "", DrawingFileLoss::Kind::none, -1},
        LossCase{"LineFirstBeyond", kEntityLine, {0, 0, -20000000.0f, 200000000.0f}, "", DrawingFileLoss::Kind::value,
                 2},
        LossCase{"DimensionNotANumber", kEntityDimension, {0, kNaN}, "", DrawingFileLoss::Kind::number, 1},
        // No type keeps a value that is no finite number.
        LossCase{"TextAngleNotANumber", kEntityText, {0, 0, 300, 300, kNaN}, "", DrawingFileLoss::Kind::number, 4},
        LossCase{"CircleRadiusInfinite", kEntityCircle, {0, 0, std::numeric_limits<float>::infinity()}, "",
                 DrawingFileLoss::Kind::number, 2},
        LossCase{"LineNumberBeforeRange", kEntityLine, {200000000.0f, -kNaN, 0, 0}, "", DrawingFileLoss::Kind::number,
                 1},
        LossCase{"GuideLineNotTested", kEntityHGuide, {0, 200000000.0f, 0, 0}, "", DrawingFileLoss::Kind::none, -1},
        LossCase{"CircleNotTested", kEntityCircle, {0, 0, 200000000.0f}, "", DrawingFileLoss::Kind::none, -1},
        LossCase{"TextNarrowAndHigh", kEntityText, {0, 0, 300, 1, 0}, "", DrawingFileLoss::Kind::textWidth, 3},
        LossCase{"TextNarrowAsHigh", kEntityText, {0, 0, 1, 1, 0}, "", DrawingFileLoss::Kind::none, -1},
        LossCase{"TextWide", kEntityText, {0, 0, 300, 1.2f, 0}, "", DrawingFileLoss::Kind::none, -1},
        LossCase{"ImagePathKept", kEntityImage, {0, 0, 1, 1}, std::string(99, 'a'), DrawingFileLoss::Kind::none, -1},
        LossCase{"ImagePathCut", kEntityImage, {0, 0, 1, 1}, std::string(100, 'a'), DrawingFileLoss::Kind::imagePath,
                 -1}),
    [](const ::testing::TestParamInfo<LossCase>& info) { return std::string(info.param.name); });

}  // namespace
