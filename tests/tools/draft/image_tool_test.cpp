// The image tool in the running program: two clicks and a scripted file
// choice against the image entity's rectangle and path, the files that add
// nothing, the remembered folder, and the image painted.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "dialogs/image_file_support.h"
#include "platform/bitmap.h"
#include "platform/cp932_literal.h"
#include "platform/file_dialog.h"
#include "platform/image_export.h"
#include "tests/tools/draft/draft_fixture.h"
#include "tools/draft/image_tool.h"

namespace {

constexpr qv::ColorRef kPictureColour = qv::Rgb(0x20, 0xC0, 0x40);

class ImageToolTest : public DraftToolTest {
protected:
    void SetUp() override
    {
        DraftToolTest::SetUp();
        qv::SetFileDialogHook([this](const qv::FileDialogRequest& request, std::string& path) {
            requests.push_back(request);
            if (!answer)
                return false;
            path = *answer;
            return true;
        });
    }
    void TearDown() override
    {
        qv::SetFileDialogHook({});
        DraftToolTest::TearDown();
    }

    // An image file of one colour.
    std::string Picture(const std::string& name, int width, int height)
    {
        const std::string path = files / name;
        qv::Bitmap b(width, height, kPictureColour);
        EXPECT_EQ(qv::SaveBitmapRegion(b, qv::Rect{0, 0, width, height}, path), qv::ImageSaveResult::saved);
        return path;
    }
    // Two clicks on point entities at the model points (snapped exactly),
    // the file dialog answered with `file` (cancelled while empty).
    void Place(float x1, float y1, float x2, float y2, std::optional<std::string> file)
    {
        AddDocPoint(*doc, x1, y1);
        AddDocPoint(*doc, x2, y2);
        view->PaintWindow();
        answer = std::move(file);
        Click(Device(x1, y1));
        ClickFrom(Device(x1, y1), Device(x2, y2));
    }
    int PictureInk(float x1, float y1, float x2, float y2)
    {
        const qv::Point a = Device(x1, y1), b = Device(x2, y2);
        return CountColour(Image(), kPictureColour, std::min(a.x, b.x), std::min(a.y, b.y), std::max(a.x, b.x),
                           std::max(a.y, b.y));
    }

    TempFolder files;
    std::optional<std::string> answer;
    std::vector<qv::FileDialogRequest> requests;
};

TEST_F(ImageToolTest, PngOverAHorizontalSide)
{
    const std::string png = Picture("plan.png", 800, 600);
    ASSERT_NO_FATAL_FAILURE(Choose(kToolKindImage, kImageRowImage));
    // Drawn right to left: the corners still run left to right.
    Place(cx + 1000, cy, cx, cy, png);
    ASSERT_EQ(requests.size(), 1u);
    const qv::FileDialogRequest& r = requests[0];
    EXPECT_FALSE(r.save);
    EXPECT_EQ(r.title, std::string("画像ファイル指定"_cp932));
    ASSERT_EQ(r.filters.size(), 5u);
    EXPECT_EQ(r.filters[0].name, std::string("すべてのファイル(*.*)"_cp932));
    EXPECT_EQ(r.filters[0].pattern, "*.*");
    EXPECT_EQ(r.filters[4].pattern, "*.tif");

    const std::vector<Entity*> images = All(kEntityImage);
    ASSERT_EQ(images.size(), 1u);
    const Entity* e = images[0];
    EXPECT_EQ(e->subtype, 1);
    EXPECT_EQ(e->tags, (std::vector<std::int16_t>{10, 20, 11, 22}));
    ExpectValues(e, {cx, cy, cx + 1000, cy + 750});
    EXPECT_EQ(e->text, png);
    // The folder of the choice is remembered in the profile.
    EXPECT_EQ(qv::RememberedFolder(kImageFolder), files.Path());
    // Painted into its rectangle at once.
    EXPECT_GT(PictureInk(cx + 100, cy + 100, cx + 900, cy + 650), 100);
    ExpectIdle();

    // Moved away, it is drawn as a missing image: nothing of the picture.
    std::filesystem::rename(png, files / "gone.png");
    view->PaintWindow();
    EXPECT_EQ(PictureInk(cx, cy, cx + 1000, cy + 750), 0);
    EXPECT_EQ(All(kEntityImage).size(), 1u);
}

TEST_F(ImageToolTest, TiffOverAVerticalSideDrawnDownwards)
{
    const std::string tif = Picture("plan.tif", 600, 800);
    ASSERT_NO_FATAL_FAILURE(Choose(kToolKindImage, kImageRowImage));
    Place(cx, cy + 1000, cx, cy, tif);
    const std::vector<Entity*> images = All(kEntityImage);
    ASSERT_EQ(images.size(), 1u);
    const Entity* e = images[0];
    EXPECT_EQ(e->subtype, 0);
    // From the first point to the right, the width from the side in view
    // pixels: 750 to within a pixel's share.
    ExpectValues(e, {cx, cy, e->values[2], cy + 1000});
    EXPECT_NEAR(e->values[2] - cx, 750.0f, 25.0f);
    ExpectIdle();
}

TEST_F(ImageToolTest, CancelledChoiceOtherFilesAndTheRightButtonAddNothing)
{
    const std::string text = files / "notes.png";
    std::ofstream(text) << "not an image";
    const std::string foreign = Picture("plan.png", 80, 60);
    std::filesystem::rename(foreign, files / "가.png");  // a Hangul name
    ASSERT_NO_FATAL_FAILURE(Choose(kToolKindImage, kImageRowImage));
    Place(cx, cy, cx + 1000, cy, std::nullopt);
    Place(cx, cy, cx + 1000, cy, text);
    Place(cx, cy, cx + 1000, cy, files / "missing.png");
    Place(cx, cy, cx + 1000, cy, files / "가.png");
    EXPECT_EQ(requests.size(), 4u);
    EXPECT_EQ(ui.messages.size(), 3u);
    EXPECT_EQ(All(kEntityImage).size(), 0u);
    ExpectIdle();

    // The second click on the first pixel asks for no file.
    Click(Device(cx, cy));
    Click(Device(cx, cy));
    EXPECT_EQ(requests.size(), 4u);
    // The right button cancels the side.
    Click(Device(cx, cy));
    EXPECT_EQ(Prompt(), std::string("終了位置を指示して下さい。／右ボタンクリックで数値入力"_cp932));
    Move(Device(cx + 500, cy));
    RightClick(Device(cx + 500, cy));
    EXPECT_EQ(Prompt(), std::string("画像を作図します。開始位置を指示して下さい。"_cp932));
    EXPECT_EQ(requests.size(), 4u);
    ExpectIdle();
}

// A path longer than the drawing file keeps of it (the picture would show
// now and be lost at the next save and reopen) is refused before the file
// is read, with what is wrong and how long a path may be; the longest path
// the file keeps is taken whole.
TEST_F(ImageToolTest, APathTheDrawingFileCannotKeepIsRefusedBeforeTheFileIsRead)
{
    // Paths of exactly `bytes` bytes to real pictures, under folders of
    // their own (a name may have at most 255 bytes).
    auto pictureOf = [this](std::size_t bytes) {
        std::string folder = files.Path();
        while (bytes - folder.size() > 200) {
            folder += "/" + std::string(100, 'd');
            std::filesystem::create_directory(folder);
        }
        const std::string path = folder + "/" + std::string(bytes - folder.size() - 5, 'p') + ".png";
        qv::Bitmap b(80, 60, kPictureColour);
        EXPECT_EQ(qv::SaveBitmapRegion(b, qv::Rect{0, 0, 80, 60}, path), qv::ImageSaveResult::saved);
        EXPECT_EQ(path.size(), bytes);
        return path;
    };
    ASSERT_NO_FATAL_FAILURE(Choose(kToolKindImage, kImageRowImage));
    const std::string tooLong = "画像ファイルのパスが長すぎます。図面に保存できるパスは 99 バイトまでです。"_cp932;
    for (std::size_t bytes : {100u, 160u, 300u}) {
        SCOPED_TRACE(bytes);
        ui.messages.clear();
        Place(cx, cy, cx + 1000, cy, pictureOf(bytes));
        EXPECT_EQ(ui.messages, std::vector<std::string>{tooLong});
        EXPECT_TRUE(All(kEntityImage).empty());
        ExpectIdle();
    }
    ui.messages.clear();
    const std::string longest = pictureOf(99);
    Place(cx, cy, cx + 1000, cy, longest);
    EXPECT_TRUE(ui.messages.empty());
    ASSERT_EQ(All(kEntityImage).size(), 1u);
    EXPECT_EQ(All(kEntityImage)[0]->text, longest);
}

}  // namespace
