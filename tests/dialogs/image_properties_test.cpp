// The image dialog, opened by a double click in the running program, and
// the image file helpers it shares with the image tool.
#include <cmath>
#include <fstream>
#include <memory>
#include <string>

#include "dialogs/change_image_dlg.h"
#include "dialogs/image_file_support.h"
#include "platform/bitmap.h"
#include "platform/cp932_literal.h"
#include "platform/dc.h"
#include "platform/file_dialog.h"
#include "tests/dialogs/property_edit_fixture.h"

namespace {

// The dialog tests open an image entity by a double click and follow its rectangle and file path
// through showing, editing and refusal; the ImageFileSupport tests call the helpers directly. The
// dialog's fields count from the user origin and the entity's values do not, so fields are
// compared with ux and uy, stored values with bx and by. SetUp saves two pictures of different
// shape in a temporary folder. Tests that browse for a file answer through the file dialog hook,
// which must be set before the click and is removed in TearDown.
class ImagePropertiesTest : public PropertyEditTest {
protected:
    void SetUp() override
    {
        // A fatal failure in the base SetUp leaves just that function; the macro ends this one as
        // well.
        ASSERT_NO_FATAL_FAILURE(PropertyEditTest::SetUp());
        ux = bx - kUserOriginX;
        uy = by - kUserOriginY;
        wide = pictures.Path() + "/wide.png";
        tall = pictures.Path() + "/tall.bmp";
        qv::Bitmap(400, 100, 0x3060C0).Save(wide);
        qv::Bitmap(50, 80, 0x204020).Save(tall);
    }
    void TearDown() override
    {
        // The hooks set by the tests hold references to their locals, so none may stay installed
        // after the test.
        qv::SetFileDialogHook({});
        PropertyEditTest::TearDown();
    }
    // An image of `path` from (bx, by) to (bx + 3000, by + 2000).
    Entity* Image(const std::string& path)
    {
        return Add(Attr(kEntityImage, 1, 0), {kTagX, kTagY, kTagX2, kTagY2}, {bx, by, bx + 3000, by + 2000}, 0,
                   path.c_str());
    }
    // The middle of the rectangle that Image makes.
    qv::Point Inside(const Entity&) const { return Device(bx + 1500, by + 1000); }
    // A picture under a path of 160 bytes, longer than the drawing file
    // keeps.
    std::string LongPicture()
    {
        const std::string folder = pictures.Path() + "/";
        // The filler takes what the folder and the four bytes of ".png" leave of 160: a folder of
        // 30 bytes gets 126 letters. The subtraction is unsigned, so the folder may have 156 bytes
        // at most.
        const std::string path = folder + std::string(160 - folder.size() - 4, 'p') + ".png";
        qv::Bitmap(40, 30, 0x3060C0).Save(path);
        // Shows that the file is really there, so a later refusal comes from the length of the
        // path and not from a missing file.
        EXPECT_TRUE(ImageFileExists(path));
        return path;
    }

    TempFolder pictures;
    std::string wide, tall;
    // The point (bx, by) as the dialog shows it, measured from the user origin.
    float ux = 0, uy = 0;
};

TEST_F(ImagePropertiesTest, ImagesTakeTheRectangleAndTheFile)
{
    using D = CChangeImageDlg;
    auto image = [this] { return Image(wide); };
    auto inside = [this](const Entity& e) { return Inside(e); };
    const std::vector<EditCase> cases = {
        {"corners shown; width and height, typed in the second mode",
         image, inside,
         [&](qv::Dialog& d) {
             // Freshly opened, the fields show the coordinates without decimals; values worked out
             // by a mode switch carry two.
             EXPECT_EQ(d.GetItemText(D::kX1Edit), Int(ux));
             EXPECT_EQ(d.GetItemText(D::kY1Edit), Int(uy));
             EXPECT_EQ(d.GetItemText(D::kX2Edit), Int(ux + 3000));
             EXPECT_EQ(d.GetItemText(D::kY2Edit), Int(uy + 2000));
             EXPECT_EQ(d.GetItemText(D::kPathEdit), wide);
             EXPECT_TRUE(d.IsButtonChecked(D::kCornersRadio));
             EXPECT_EQ(d.GetItemText(D::kX2Label), std::string("終了Ｘ座標"_cp932));
             // The number is right aligned in six characters, and the width has one more space
             // behind it.
             EXPECT_EQ(d.GetItemText(D::kWidthInfo), "   400 ");
             EXPECT_EQ(d.GetItemText(D::kHeightInfo), "   100");
             EXPECT_EQ(d.GetItemText(D::kDepthInfo), "24 bit");
         },
         [&](qv::Dialog& d) {
             // Switching turns the second corner into its distance from the first: (ux + 3000) -
             // ux gives 3000.00.
             d.SimulateNotify(D::kSizeRadio, qv::Notify::clicked);
             EXPECT_EQ(d.GetItemText(D::kX2Edit), "3000.00");
             EXPECT_EQ(d.GetItemText(D::kY2Edit), "2000.00");
             EXPECT_EQ(d.GetItemText(D::kX2Label), std::string(" 画像幅"_cp932));
             EXPECT_EQ(d.GetItemText(D::kY2Label), std::string(" 画像高さ"_cp932));
             // The second click converts nothing more.
             d.SimulateNotify(D::kSizeRadio, qv::Notify::clicked);
             // Taking the first corner off again would leave 3000 - ux here.
             EXPECT_EQ(d.GetItemText(D::kX2Edit), "3000.00");
             // OK adds the width to the first corner again, so the right edge becomes bx + 1500;
             // the untouched height still gives by + 2000.
             d.SetItemText(D::kX2Edit, "1500");
         },
         [&](const Entity& e) {
             EXPECT_EQ(e.type, kEntityImage);
             EXPECT_EQ(e.subtype, 1);
             EXPECT_EQ(e.values, (std::vector<float>{bx, by, bx + 1500, by + 2000}));
             EXPECT_EQ(e.tags, (std::vector<std::int16_t>{kTagX, kTagY, kTagX2, kTagY2}));
             EXPECT_EQ(e.text, wide);
         }},
        {"back to corners: the corner of width and height",
         image, inside, nullptr,
         [&](qv::Dialog& d) {
             d.SimulateNotify(D::kSizeRadio, qv::Notify::clicked);
             d.SetItemText(D::kY2Edit, "500");
             d.SimulateNotify(D::kCornersRadio, qv::Notify::clicked);
             // The way back adds the first corner to the typed height, uy + 500, and writes it
             // with two decimals.
             EXPECT_EQ(d.GetItemText(D::kY2Edit), Int(uy + 500) + ".00");
         },
         [&](const Entity& e) { EXPECT_EQ(e.values, (std::vector<float>{bx, by, bx + 3000, by + 500})); }},
        {"another file chosen: typed coordinates kept, the folder remembered",
         image, inside, nullptr,
         [&](qv::Dialog& d) {
             // Typed before browsing, to show that loading another picture's details does not
             // reset the fields.
             d.SetItemText(D::kX1Edit, Int(ux + 250));
             // Plays the user's part in the file dialog: it fills in the path, and true means that
             // a file was chosen.
             qv::SetFileDialogHook([&](const qv::FileDialogRequest& r, std::string& path) {
                 EXPECT_FALSE(r.save);
                 EXPECT_EQ(r.title, std::string("ＢＭＰ画像ファイル指定"_cp932));
                 path = tall;
                 return true;
             });
             d.SimulateNotify(D::kBrowseButton, qv::Notify::clicked);
             EXPECT_EQ(d.GetItemText(D::kPathEdit), tall);
             EXPECT_EQ(d.GetItemText(D::kX1Edit), Int(ux + 250));
             EXPECT_EQ(d.GetItemText(D::kWidthInfo), "    50 ");
             EXPECT_EQ(d.GetItemText(D::kHeightInfo), "    80");
             // The folder is remembered without a slash at its end.
             EXPECT_EQ(qv::RememberedFolder(kImageFolder), pictures.Path());
         },
         [&](const Entity& e) {
             EXPECT_EQ(e.text, tall);
             // Moving the first corner by 250 leaves the second where it was, so the image becomes
             // 2750 wide.
             EXPECT_EQ(e.values, (std::vector<float>{bx + 250, by, bx + 3000, by + 2000}));
         }},
        // Corners typed the other way round, or a width and a height below
        // 0, are kept lower left to upper right: a click on the picture
        // picks it again.
        {"the second corner left of and below the first",
         image, inside, nullptr,
         [&](qv::Dialog& d) {
             d.SetItemText(D::kX2Edit, Int(ux - 1000));
             // Stored as typed, the rectangle would run from (bx, by) back to (bx - 1000, by -
             // 500). OK puts the smaller x and the smaller y first.
             d.SetItemText(D::kY2Edit, Int(uy - 500));
         },
         [&](const Entity& e) { EXPECT_EQ(e.values, (std::vector<float>{bx - 1000, by - 500, bx, by})); }},
        {"a width and a height below 0",
         image, inside, nullptr,
         [&](qv::Dialog& d) {
             d.SimulateNotify(D::kSizeRadio, qv::Notify::clicked);
             // The second corner comes out at bx - 1500 and by - 400, left of and below the first,
             // and the pairs are put in order just as for typed corners.
             d.SetItemText(D::kX2Edit, "-1500");
             d.SetItemText(D::kY2Edit, "-400");
         },
         [&](const Entity& e) { EXPECT_EQ(e.values, (std::vector<float>{bx - 1500, by - 400, bx, by})); }},
    };
    for (const EditCase& c : cases)
        RunEditCase(c);
}

TEST_F(ImagePropertiesTest, AMissingFileOrABadFieldKeepsTheDialogOpenOnIt)
{
    using D = CChangeImageDlg;
    auto image = [this] { return Image(wide); };
    auto inside = [this](const Entity& e) { return Inside(e); };
    // Puts the dialog into width and height mode first, where the same two fields are named
    // differently in the messages.
    auto sizes = [](qv::Dialog& d) { d.SimulateNotify(D::kSizeRadio, qv::Notify::clicked); };
    const std::string missing = pictures.Path() + "/gone.png";
    const std::string longPath = LongPicture();
    // An empty field and an unreadable one have separate messages, and each names the field as the
    // current mode labels it. "1O0" has a capital letter O in the middle, and "-" is a sign
    // without digits.
    const std::vector<RefusalCase> cases = {
        {"a missing file", image, inside, nullptr, D::kPathEdit, missing.c_str(), "指定された画像ファイルは存在しません。"},
        {"a folder is no file", image, inside, nullptr, D::kPathEdit, pictures.Path().c_str(),
         "指定された画像ファイルは存在しません。"},
        {"empty first x", image, inside, nullptr, D::kX1Edit, "", "始端側Ｘ座標値が入力されていません！"},
        {"bad second y", image, inside, nullptr, D::kY2Edit, "1O0", "終端側Ｙ座標の入力に誤りがあります！"},
        {"width mode: empty width", image, inside, sizes, D::kX2Edit, "", "画像幅の値が入力されていません！"},
        {"width mode: bad height", image, inside, sizes, D::kY2Edit, "-", "画像高さの値の入力に誤りがあります！"},
        // A real picture, under a path longer than the drawing file keeps.
        {"a path the drawing file cannot keep", image, inside, nullptr, D::kPathEdit, longPath.c_str(),
         "画像ファイルのパスが長すぎます。図面に保存できるパスは 99 バイトまでです。"},
    };
    for (const RefusalCase& c : cases)
        RunRefusalCase(c);
}

// A file chosen with 参照画像 that the entity could not lead back to is
// refused with what is wrong, and the dialog keeps the file it had.
TEST_F(ImagePropertiesTest, AChosenFileThatCannotBeKeptIsRefusedWithWhy)
{
    using D = CChangeImageDlg;
    TempFolder unspellable;
    // Code page 932 has both kanji but not the emoji. The picture is saved under this name, so the
    // file exists and its name alone is at fault.
    const std::string unspellablePicture = unspellable.Path() + "/写真😀.png";
    qv::Bitmap(40, 30, 0x3060C0).Save(unspellablePicture);
    const struct {
        const char* name;
        std::string chosen;
        const char* message;
    } cases[] = {
        {"a name code page 932 cannot spell", unspellablePicture,
         "このファイル名には、使用できない文字が含まれています。"},
        {"a path longer than the drawing file keeps", LongPicture(),
         "画像ファイルのパスが長すぎます。図面に保存できるパスは 99 バイトまでです。"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case gets its own drawing, so the double click cannot meet the image of the case
        // before.
        NewDrawing();
        Entity* old = Image(wide);
        // A copy taken before the dialog opens, to compare with after OK.
        const EntityFields before = FieldsOf(*old);
        messages.clear();
        std::string shownPath;
        // Runs while the dialog is open, inside the DoubleClick below; the value returned is the
        // button that ends the dialog.
        answer = [&](qv::Dialog& d) {
            qv::SetFileDialogHook([&](const qv::FileDialogRequest&, std::string& path) {
                path = c.chosen;
                return true;
            });
            d.SimulateNotify(D::kBrowseButton, qv::Notify::clicked);
            // The field has to be read here, since the dialog is gone when DoubleClick returns.
            shownPath = d.GetItemText(D::kPathEdit);
            return qv::kIdOk;
        };
        DoubleClick(Inside(*old));
        // One message and no more: the refusal comes while browsing, and the OK that follows finds
        // nothing to complain about.
        EXPECT_EQ(messages, std::vector<std::string>{c.message});
        EXPECT_EQ(shownPath, wide);
        // OK took the file the dialog had: the image stays as it was.
        EXPECT_TRUE(InList(old));
        // The fields are compared as well as the pointer, since an entity could stay in the list
        // and still be changed in place.
        EXPECT_EQ(FieldsOf(*old), before);
        EXPECT_EQ(old->text, wide);
    }
}

TEST_F(ImagePropertiesTest, AModeSwitchOverABadFieldKeepsTheMode)
{
    using D = CChangeImageDlg;
    // The result is not needed: the entity added last is the tail of the list, which the double
    // click uses.
    Image(wide);
    answer = [this](qv::Dialog& d) {
        d.SetItemText(D::kY1Edit, "");
        d.SimulateNotify(D::kSizeRadio, qv::Notify::clicked);
        // Checked inside the answer because the focus and the radio buttons exist just while the
        // dialog is open.
        EXPECT_EQ(messages, std::vector<std::string>{"始端側Ｙ座標値が入力されていません！"});
        EXPECT_EQ(qv::test::FocusedControl(d), D::kY1Edit);
        EXPECT_TRUE(d.IsButtonChecked(D::kCornersRadio));
        EXPECT_FALSE(d.IsButtonChecked(D::kSizeRadio));
        EXPECT_EQ(d.GetItemText(D::kX2Label), std::string("終了Ｘ座標"_cp932));
        // The switch is all or nothing: the second x is readable, yet it is not turned into a
        // width while the first y is empty.
        EXPECT_EQ(d.GetItemText(D::kX2Edit), Int(ux + 3000));
        // Mended, the field is read as a corner, as it is shown.
        d.SetItemText(D::kY1Edit, Int(uy));
        return qv::kIdOk;
    };
    DoubleClick(Inside(*doc->m_entities.tail));
    // The image is looked up again after OK, and this check guards the index in the next line.
    ASSERT_EQ(OfType(kEntityImage).size(), 1u);
    EXPECT_EQ(OfType(kEntityImage)[0]->values, (std::vector<float>{bx, by, bx + 3000, by + 2000}));
}

TEST(ImageFileSupport, FitsKeepingTheAspectAndCentring)
{
    struct Case {
        int w, h;
        qv::Rect box, fitted;
    };
    // 400 x 100 in a box 90 wide gives 90 * 100 / 400 = 22.5, cut to 22; of the 56 rows left over,
    // 28 go above. The tall picture gets 78 * 100 / 400 = 19.5, cut to 19, and 71 / 2 = 35 puts
    // its left edge at 10 + 35 = 45. A width of 0 yields an empty rectangle at the origin.
    for (const Case& c : std::vector<Case>{
             {400, 100, {0, 0, 90, 78}, {0, 28, 90, 50}},    // wide: full width, 22 high, centred
             {100, 400, {10, 10, 100, 88}, {45, 10, 64, 88}},  // tall: full height, 19 wide
             {90, 77, {0, 0, 90, 78}, {0, 0, 90, 77}},         // one spare pixel: not moved
             {0, 10, {0, 0, 90, 78}, {0, 0, 0, 0}},
         }) {
        const qv::Rect r = FitImageRect(c.w, c.h, c.box);
        EXPECT_EQ(r.left, c.fitted.left) << c.w << "x" << c.h;
        EXPECT_EQ(r.top, c.fitted.top) << c.w << "x" << c.h;
        EXPECT_EQ(r.right, c.fitted.right) << c.w << "x" << c.h;
        EXPECT_EQ(r.bottom, c.fitted.bottom) << c.w << "x" << c.h;
    }
}

TEST(ImageFileSupport, DrawsTheFileFittedAndReportsIt)
{
    qv::test::EnsureApplication();
    TempFolder folder;
    const std::string path = folder.Path() + "/wide.png";
    ASSERT_TRUE(qv::Bitmap(400, 100, 0x0000FF).Save(path));
    // White at first, so that a pixel neither cleared nor drawn is missing from both counts below.
    qv::Bitmap preview(90, 78, 0xFFFFFF);
    // Starting at -1 shows that each of the three is really written.
    int w = -1, h = -1, depth = -1;
    {
        // The block ends the drawing context before the pixels are counted.
        std::unique_ptr<qv::Dc> dc = qv::CreateBitmapDc(preview);
        ClearImageRect(*dc, 0, 0, 90, 78);
        EXPECT_EQ(DrawImageFileFitted(path, *dc, 0, 0, 90, 78, &w, &h, &depth), 1);
    }
    EXPECT_EQ(w, 400);
    EXPECT_EQ(h, 100);
    EXPECT_EQ(depth, 24);
    // 90 wide and 22 high, 28 pixels below the top, on black.
    EXPECT_EQ(CountColour(preview, 0x0000FF, 0, 0, 90, 78), 90 * 22);
    // The same 1980 pixels as in the whole preview, so none of the picture lies outside rows 28 to
    // 49.
    EXPECT_EQ(CountColour(preview, 0x0000FF, 0, 28, 90, 50), 90 * 22);
    EXPECT_EQ(CountColour(preview, 0x000000, 0, 0, 90, 78), 90 * 78 - 90 * 22);

    // Not cleared beforehand, so any pixel that is no longer white was painted by the helper
    // itself.
    qv::Bitmap untouched(10, 10, 0xFFFFFF);
    {
        std::unique_ptr<qv::Dc> dc = qv::CreateBitmapDc(untouched);
        // The result is 1 for a missing file too; it is the zeros in the size and depth that tell
        // a caller.
        EXPECT_EQ(DrawImageFileFitted(folder.Path() + "/none.png", *dc, 0, 0, 10, 10, &w, &h, &depth), 1);
    }
    // The three still held 400, 100 and 24 from the first picture, so a sum of 0 shows that they
    // were reset.
    EXPECT_EQ(w + h + depth, 0);
    EXPECT_EQ(CountColour(untouched, 0xFFFFFF, 0, 0, 10, 10), 100);
}

TEST(ImageFileSupport, ReadsSizeAndDepthAndCutsThePath)
{
    qv::test::EnsureApplication();
    TempFolder folder;
    struct Case {
        const char* name;
        int depth;
    };
    for (const Case& c : std::vector<Case>{{"a.bmp", 24}, {"a.png", 24}, {"a.jpg", 24}}) {
        const std::string path = folder.Path() + "/" + c.name;
        // Width and height differ, so a mix-up of the two would show.
        ASSERT_TRUE(qv::Bitmap(31, 17, 0x102030).Save(path)) << c.name;
        const qv::ImageFileInfo info = ReadImageInfo(path);
        EXPECT_EQ(info.width, 31) << c.name;
        EXPECT_EQ(info.height, 17) << c.name;
        EXPECT_EQ(info.bitDepth, c.depth) << c.name;
    }
    const std::string text = folder.Path() + "/not-an-image.png";
    // The temporary stream is closed at the end of this statement, so the text is on disk before
    // it is read.
    std::ofstream(text) << "just text";
    // A width of 0 stands for anything that cannot be read as a picture, a folder included.
    EXPECT_EQ(ReadImageInfo(text).width, 0);
    EXPECT_EQ(ReadImageInfo(folder.Path()).width, 0);
    // The existence check does not look at the content: a text file passes, a folder does not.
    EXPECT_TRUE(ImageFileExists(text));
    EXPECT_FALSE(ImageFileExists(folder.Path()));

    // 254 bytes and a two-byte character: the character does not fit.
    const std::string longPath = std::string(254, 'p') + std::string("図"_cp932);
    // 254 + 2 = 256 bytes is one more than fits in 255. The cut drops the whole character, as half
    // of it would leave a stray lead byte at the end.
    EXPECT_EQ(ImageEntityPath(longPath), std::string(254, 'p'));
    // 253 + 2 = 255 bytes fits exactly, so nothing is cut.
    EXPECT_EQ(ImageEntityPath(std::string(253, 'p') + std::string("図"_cp932)),
              std::string(253, 'p') + std::string("図"_cp932));
}

}  // namespace
