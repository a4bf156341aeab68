// The exports of the running view: the metafile file and the clipboard
// (the plan in logical pixels at the view's zoom and pan, no grid, no
// background), and the image of a dragged screen region in each type.
#include <cmath>
#include <cstdlib>
#include <string>
#include <vector>

#include "app/app_globals.h"
#include "model/settings_globals.h"
#include "model/tool_settings.h"
#include "platform/clipboard.h"
#include "platform/command.h"
#include "platform/cp932_literal.h"
#include "platform/emf.h"
#include "platform/file.h"
#include "platform/file_dialog.h"
#include "platform/image.h"
#include "platform/keys.h"
#include "res/resource_ids.h"
#include "tests/platform/emf_reader.h"
#include "tests/view/view_fixture.h"
#include "view/guide_message.h"
#include "view/paint_style.h"

namespace {

struct Box {
    int left, top, right, bottom;
};

Box RectAt(const emf_test::Record& r, std::size_t at)
{
    return Box{r.I32(at), r.I32(at + 4), r.I32(at + 8), r.I32(at + 12)};
}

// The colours of the pens and brushes a metafile creates, in order.
std::vector<std::uint32_t> ObjectColours(const emf_test::Metafile& m)
{
    std::vector<std::uint32_t> colours;
    for (const emf_test::Record& r : m.records) {
        if (r.type == qv::emr::CREATEPEN)
            colours.push_back(r.U32(24));
        else if (r.type == qv::emr::CREATEBRUSHINDIRECT)
            colours.push_back(r.U32(16));
        else if (r.type == qv::emr::EXTCREATEPEN)
            colours.push_back(r.U32(40));
    }
    return colours;
}

// Index of the first record creating a pen or brush of the colour, or -1.
int FirstObjectOfColour(const emf_test::Metafile& m, std::uint32_t colour)
{
    for (std::size_t i = 0; i < m.records.size(); ++i) {
        const emf_test::Record& r = m.records[i];
        if ((r.type == qv::emr::CREATEPEN && r.U32(24) == colour) ||
            (r.type == qv::emr::CREATEBRUSHINDIRECT && r.U32(16) == colour) ||
            (r.type == qv::emr::EXTCREATEPEN && r.U32(40) == colour))
            return static_cast<int>(i);
    }
    return -1;
}

// The texts of the metafile's wide-character text records.
std::vector<std::u16string> Texts(const emf_test::Metafile& m)
{
    std::vector<std::u16string> texts;
    for (const emf_test::Record& r : m.records)
        if (r.type == qv::emr::EXTTEXTOUTW)
            texts.push_back(r.Utf16(r.U32(48), r.U32(44)));
    return texts;
}

class ExportTest : public ViewTest {
protected:
    void SetUp() override
    {
        ViewTest::SetUp();
        previousDialog = qv::SetFileDialogHook([this](const qv::FileDialogRequest& request, std::string& path) {
            dialogs.push_back(request);
            if (answers.empty())
                return false;
            path = answers.front();
            answers.erase(answers.begin());
            return true;
        });
        previousBox = qv::SetMessageBoxHook([this](const qv::MessageBoxRequest& request) {
            boxes.push_back(request);
            return qv::kIdOk;
        });
        ToolSettings::snapEnabled = 0;
        Centre(&cx, &cy);
    }
    void TearDown() override
    {
        qv::SetFileDialogHook(previousDialog);
        qv::SetMessageBoxHook(previousBox);
        ViewTest::TearDown();
    }

    // The fixture plan: a room, a wall and free primitives, entered with
    // the free line first so that the passes' order shows.
    void AddPlan()
    {
        AddLine(cx - 4000, cy, cx + 4000, cy, 0x000000);
        AddPlanEntity(kEntityWall, 0, {cx - 4000, cy - 500, cx + 4000, cy - 500}, 0xFF0000, 300);
        AddPlanEntity(kEntityRoomRect, 2,
                      {cx - 3000, cy - 2000, cx + 1000, cy - 2000, cx + 1000, cy + 2000, cx - 3000, cy + 2000,
                       cx - 3000, cy - 2000},
                      0x00C000, 0);
        AddCircle(cx + 2500, cy + 1000, 800, 0x800080);
        AddText(cx - 2000, cy - 3000, 600, "平面図"_cp932, 0x008080);
    }

    std::vector<std::uint8_t> ReadFile(const std::string& path)
    {
        std::vector<std::uint8_t> bytes;
        qv::ReadWholeFile(path, bytes, 1 << 30);
        return bytes;
    }

    // Drags the image band from one device point to another, as the user
    // does: the start is a click, the end a second click.
    void DragImageBand(qv::Point from, qv::Point to)
    {
        Frame().SendCommand(res::kSaveImage);
        Press(from);
        Release(from);
        Move({(from.x + to.x) / 2, (from.y + to.y) / 2});
        Move(to);
        Press(to);
        Release(to);
    }

    float cx = 0, cy = 0;
    std::vector<qv::FileDialogRequest> dialogs;
    std::vector<std::string> answers;
    std::vector<qv::MessageBoxRequest> boxes;

private:
    qv::FileDialogHook previousDialog;
    qv::MessageBoxHook previousBox;
};

TEST_F(ExportTest, MetafileFileHoldsThePlanAsDrawnWithoutGridOrBackground)
{
    AddPlan();
    // Panned a little: the metafile follows the view's zoom and pan.
    view->panX = 37;
    view->panY = -21;
    view->gridOn = 1;
    view->OnUpdate();
    // The screen shows the grid.
    const int w = view->Window().ClientWidth(), h = view->Window().ClientHeight();
    ASSERT_GT(CountColour(0xC0C0C0, 0, 0, w, h), 100);

    const std::string path = home / "plan.emf";
    answers = {path};
    Frame().SendCommand(res::kSaveEmf);
    ASSERT_EQ(dialogs.size(), 1u);
    EXPECT_TRUE(dialogs[0].save);
    EXPECT_TRUE(dialogs[0].overwritePrompt);
    EXPECT_EQ(dialogs[0].title, std::string("メタファイル形式で図面データの保存"_cp932));
    EXPECT_EQ(dialogs[0].initialName, std::string("未設定ファイル"_cp932));
    EXPECT_EQ(dialogs[0].defaultExtension, "emf");
    ASSERT_EQ(dialogs[0].filters.size(), 1u);
    EXPECT_EQ(dialogs[0].filters[0].name, std::string("メタファイル (*.EMF)"_cp932));
    EXPECT_EQ(dialogs[0].filters[0].pattern, "*.emf");
    EXPECT_TRUE(boxes.empty());
    EXPECT_EQ(view->exportMode, 0);

    emf_test::Metafile m = emf_test::ReadMetafile(ReadFile(path));
    ASSERT_TRUE(m.valid) << m.error;

    // The header: the bounds span the plan in the view's logical pixels
    // (the scroll position plays no part), the frame is the same in
    // hundredths of a millimetre at 96 dpi.
    int lx0, ly0, lx1, ly1, tx, ty;  // NOLINT
    view->WorldToScreen(cx - 4000, cy + 2000, &lx0, &ly0);  // the line's left end, the room's top
    view->WorldToScreen(cx + 4000, cy - 3000, &lx1, &ly1);  // the line's right end, the text's base
    view->WorldToScreen(cx - 2000, cy - 3000, &tx, &ty);
    // The wall's square ends reach half its thickness beyond the line's.
    const int reach = MapLength(*view, 150);
    const Box bounds = RectAt(m.records[0], 8);
    EXPECT_LE(bounds.left, lx0 - reach + 1);
    EXPECT_GE(bounds.left, lx0 - reach - 2);
    EXPECT_LE(bounds.top, ly0);
    EXPECT_GE(bounds.top, ly0 - 3);
    EXPECT_GE(bounds.right, lx1 + reach - 2);
    EXPECT_LE(bounds.right, lx1 + reach + 2);
    EXPECT_GE(bounds.bottom, ty - 1);
    EXPECT_LE(bounds.bottom, ty + 40);
    const Box frame = RectAt(m.records[0], 24);
    EXPECT_EQ(frame.left, std::lround(bounds.left * 2540.0 / 96));
    EXPECT_EQ(frame.top, std::lround(bounds.top * 2540.0 / 96));
    EXPECT_EQ(frame.right, std::lround((bounds.right + 1) * 2540.0 / 96) - 1);
    EXPECT_EQ(frame.bottom, std::lround((bounds.bottom + 1) * 2540.0 / 96) - 1);

    // The passes' order: the room's fill, then the wall, then the free
    // primitives in list order (line, circle, text).
    const int room = FirstObjectOfColour(m, 0x00C000);
    const int wall = FirstObjectOfColour(m, 0xFF0000);
    const int circle = FirstObjectOfColour(m, 0x800080);
    ASSERT_GE(room, 0);
    ASSERT_GE(wall, 0);
    ASSERT_GE(circle, 0);
    EXPECT_LT(room, wall);
    EXPECT_LT(wall, circle);
    int lineTo = -1, text = -1;
    for (std::size_t i = 0; i < m.records.size(); ++i) {
        const emf_test::Record& r = m.records[i];
        if (text < 0 && r.type == qv::emr::EXTTEXTOUTW)
            text = static_cast<int>(i);
    }
    // The free line: a move to its left end and a line to its right end,
    // after the wall and before the circle.
    int lineY = 0, dummy = 0;
    view->WorldToScreen(cx, cy, &dummy, &lineY);
    for (std::size_t i = 0; i < m.records.size() && lineTo < 0; ++i) {
        const emf_test::Record& a = m.records[i];
        if (a.type != qv::emr::MOVETOEX || a.I32(8) != lx0 || a.I32(12) != lineY)
            continue;
        for (std::size_t j = i + 1; j < m.records.size(); ++j)
            if (m.records[j].type == qv::emr::LINETO) {
                if (m.records[j].I32(8) == lx1 && m.records[j].I32(12) == lineY)
                    lineTo = static_cast<int>(j);
                break;
            }
    }
    ASSERT_GE(lineTo, 0) << "the free line in logical pixels";
    EXPECT_GT(lineTo, wall);
    EXPECT_LT(lineTo, circle);
    ASSERT_GE(text, 0);
    EXPECT_GT(text, circle);

    // The text's characters, converted from code page 932.
    EXPECT_EQ(Texts(m), std::vector<std::u16string>{u"\u5e73\u9762\u56f3"});
    // Its reference point is the text's top-left corner in logical pixels.
    int topX, topY;
    view->WorldToScreen(cx - 2000, cy - 3000 + 600, &topX, &topY);
    for (const emf_test::Record& r : m.records)
        if (r.type == qv::emr::EXTTEXTOUTW) {
            EXPECT_EQ(r.I32(36), topX);
            EXPECT_EQ(r.I32(40), topY);
        }

    // No grid pens, and no white brush filling the area behind the plan.
    for (std::uint32_t c : ObjectColours(m)) {
        EXPECT_NE(c, 0xC0C0C0u);
        EXPECT_NE(c, 0x9A9A9Au);
        EXPECT_NE(c, 0xE6E6E6u);
        EXPECT_NE(c, 0xFFFFFFu);
    }
    // The only region filled is the room's.
    int rl, rt, rr, rb;
    view->WorldToScreen(cx - 3000, cy + 2000, &rl, &rt);
    view->WorldToScreen(cx + 1000, cy - 2000, &rr, &rb);
    for (const emf_test::Record& r : m.records) {
        if (r.type == qv::emr::FILLRGN) {
            const Box b = RectAt(r, 8);
            EXPECT_GE(b.left, rl - 1);
            EXPECT_GE(b.top, rt - 1);
            EXPECT_LE(b.right, rr + 1);
            EXPECT_LE(b.bottom, rb + 1);
        }
        EXPECT_NE(r.type, qv::emr::SETVIEWPORTORGEX) << "no scroll preparation";
    }
}

TEST_F(ExportTest, MetafileFileFailuresAndCancel)
{
    AddPlan();
    // Cancelled: nothing written, nothing said.
    Frame().SendCommand(res::kSaveEmf);
    EXPECT_EQ(dialogs.size(), 1u);
    EXPECT_TRUE(boxes.empty());

    // A folder that does not exist: the user is told why, with the warning
    // icon.
    answers = {home / "missing/plan.emf"};
    Frame().SendCommand(res::kSaveEmf);
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].text, std::string("メタファイルの書き込みに失敗しました。\nファイルまたはフォルダーが見つかりません。"_cp932));
    EXPECT_EQ(boxes[0].type & 0xF0, qv::kMbIconExclamation);
    EXPECT_FALSE(qv::GetFileStatus(home / "missing/plan.emf"));
    EXPECT_EQ(view->exportMode, 0);
}

TEST_F(ExportTest, CopyPutsTheMetafileAndAnImageOnTheClipboard)
{
    AddPlan();
    view->gridOn = 1;
    view->OnUpdate();
    Frame().SendCommand(qv::cmd::kEditCopy);
    std::vector<std::string> formats = qv::ClipboardFormats();
    EXPECT_NE(std::find(formats.begin(), formats.end(), qv::kEmfMimeType), formats.end());
    EXPECT_NE(std::find(formats.begin(), formats.end(), qv::kPngMimeType), formats.end());
    EXPECT_EQ(view->exportMode, 0);

    // The clipboard's metafile is the file's: the same records.
    emf_test::Metafile clip = emf_test::ReadMetafile(qv::ClipboardData(qv::kEmfMimeType));
    ASSERT_TRUE(clip.valid) << clip.error;
    answers = {home / "plan.emf"};
    Frame().SendCommand(res::kSaveEmf);
    emf_test::Metafile file = emf_test::ReadMetafile(ReadFile(home / "plan.emf"));
    ASSERT_TRUE(file.valid) << file.error;
    ASSERT_EQ(clip.records.size(), file.records.size());
    for (std::size_t i = 0; i < clip.records.size(); ++i)
        EXPECT_EQ(clip.records[i].bytes, file.records[i].bytes) << "record " << i;
    for (std::uint32_t c : ObjectColours(clip))
        EXPECT_NE(c, 0xC0C0C0u) << "no grid";

    // The image beside it: the plan's drawn bounds, white behind the plan,
    // the room's fill inside it, and no grid.
    const std::string png = home / "clip.png";
    std::vector<std::uint8_t> pngBytes = qv::ClipboardData(qv::kPngMimeType);
    ASSERT_TRUE(qv::WriteFileAtomically(png, pngBytes.data(), pngBytes.size()));
    qv::Image image;
    ASSERT_TRUE(image.Load(png));
    const Box bounds = RectAt(clip.records[0], 8);
    EXPECT_EQ(image.Width(), bounds.right - bounds.left + 1);
    EXPECT_EQ(image.Height(), bounds.bottom - bounds.top + 1);
    int grey = 0;
    for (int y = 0; y < image.Height(); ++y)
        for (int x = 0; x < image.Width(); ++x)
            grey += (image.Pixel(x, y) & 0xFFFFFFu) == 0xC0C0C0u;
    EXPECT_EQ(grey, 0);
    int rx, ry;
    view->WorldToScreen(cx - 2500, cy + 1500, &rx, &ry);
    EXPECT_EQ(image.Pixel(rx - bounds.left, ry - bounds.top) & 0xFFFFFFu, 0x00C000u);

    // Ctrl+C and Ctrl+Insert copy the drawing as it is now.
    AddText(cx, cy + 3000, 600, "XY");
    Key('C', qv::kModControl);
    EXPECT_EQ(Texts(emf_test::ReadMetafile(qv::ClipboardData(qv::kEmfMimeType))),
              (std::vector<std::u16string>{u"\u5e73\u9762\u56f3", u"XY"}));
    AddText(cx, cy + 4000, 600, "Z");
    Key(qv::vk::kInsert, qv::kModControl);
    EXPECT_EQ(Texts(emf_test::ReadMetafile(qv::ClipboardData(qv::kEmfMimeType))).size(), 3u);
}

TEST_F(ExportTest, ScreenRegionSavedInEveryTypeHoldsTheScreensPixels)
{
    AddPlan();
    view->gridOn = 1;
    GridDivisions = 2;
    view->OnUpdate();
    const qv::Point from{90, 60};
    qv::Point to = Device(cx - 1500, cy + 300);
    ASSERT_GT(to.x - from.x, 60);
    ASSERT_GT(to.y - from.y, 60);
    ASSERT_LT(to.x, view->Window().ClientWidth());
    ASSERT_LT(to.y, view->Window().ClientHeight());
    const int w = to.x - from.x, h = to.y - from.y;
    // The grid and the room both lie in the region.
    ASSERT_GT(CountColour(0xC0C0C0, from.x, from.y, to.x, to.y), 20);
    ASSERT_GT(CountColour(0x00C000, from.x, from.y, to.x, to.y), 20);
    std::vector<std::uint32_t> screen = Pixels();
    const int stride = Image().Stride();

    struct Case {
        const char* name;
        bool lossy;
    };
    for (Case c : {Case{"plan.bmp", false}, Case{"plan.jpg", true}, Case{"plan.jpeg", true}, Case{"plan.png", false},
                   Case{"plan.gif", false}, Case{"plan.tif", false}, Case{"plan.tiff", false},
                   Case{"plan.PNG", false}, Case{"PLAN.Bmp", false}}) {
        SCOPED_TRACE(c.name);
        dialogs.clear();
        boxes.clear();
        const std::string path = home / c.name;
        answers = {path};
        DragImageBand(from, to);
        ASSERT_EQ(dialogs.size(), 1u);
        EXPECT_TRUE(boxes.empty());
        EXPECT_EQ(view->bandState, 0);
        EXPECT_EQ(view->bandPurpose, 0);

        qv::Image image;
        ASSERT_TRUE(image.Load(path));
        ASSERT_EQ(image.Width(), w);
        ASSERT_EQ(image.Height(), h);
        long long difference = 0;
        int greyGrid = 0;
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) {
                std::uint32_t want = screen[static_cast<std::size_t>(from.y + y) * stride + from.x + x] & 0xFFFFFFu;
                std::uint32_t got = image.Pixel(x, y) & 0xFFFFFFu;
                if (!c.lossy) {
                    if (got != want) {
                        ++difference;
                    }
                } else {
                    for (int s = 0; s < 24; s += 8)
                        difference += std::abs(static_cast<int>((got >> s) & 0xFF) - static_cast<int>((want >> s) & 0xFF));
                }
                greyGrid += got == 0xC0C0C0u;
            }
        if (c.lossy) {
            EXPECT_LT(difference / (w * h * 3), 6) << "mean difference per channel";
        } else {
            EXPECT_EQ(difference, 0) << "pixels differing from the screen";
            EXPECT_GT(greyGrid, 20) << "the grid is in the image";
        }
        // The room's fill at its place.
        qv::Point r = Device(cx - 2000, cy + 1000);
        std::uint32_t fill = image.Pixel(r.x - from.x, r.y - from.y) & 0xFFFFFFu;
        if (!c.lossy) {
            EXPECT_EQ(fill, 0x00C000u);
        }
    }
    // The band left nothing on the screen.
    EXPECT_TRUE(Pixels() == screen);
}

TEST_F(ExportTest, ImageDialogAndItsFailures)
{
    AddPlan();
    view->OnUpdate();
    const qv::Point from{100, 100}, to{150, 140};

    // The command arms the band and says where to start.
    Frame().SendCommand(res::kSaveImage);
    EXPECT_EQ(view->bandState, 1);
    EXPECT_EQ(view->bandPurpose, 2);
    ASSERT_NE(Frame().msgDialog, nullptr);
    EXPECT_EQ(Frame().msgDialog->text, std::string("画像保存する開始位置をクリックしてください。"_cp932));
    view->bandState = 0;
    view->bandPurpose = 0;

    // Cancelled: nothing written, nothing said.
    DragImageBand(from, to);
    ASSERT_EQ(dialogs.size(), 1u);
    const qv::FileDialogRequest& d = dialogs[0];
    EXPECT_TRUE(d.save);
    EXPECT_TRUE(d.overwritePrompt);
    EXPECT_EQ(d.title, std::string("画像データの保存"_cp932));
    EXPECT_EQ(d.initialName, std::string("未設定ファイル"_cp932));
    EXPECT_EQ(d.defaultExtension, "bmp");
    std::vector<std::string> patterns;
    for (const qv::FileFilter& f : d.filters)
        patterns.push_back(f.pattern);
    EXPECT_EQ(patterns, (std::vector<std::string>{"*.bmp", "*.jpg", "*.png", "*.gif", "*.tiff", "*.*"}));
    EXPECT_EQ(d.filters[5].name, std::string("その他のデータ(*.*)"_cp932));
    EXPECT_TRUE(boxes.empty());

    // An extension that names no image type, or none at all: said, not
    // silently dropped.
    for (const char* name : {"plan.txt", "plan", "plan."}) {
        SCOPED_TRACE(name);
        boxes.clear();
        answers = {home / name};
        DragImageBand(from, to);
        ASSERT_EQ(boxes.size(), 1u);
        EXPECT_EQ(boxes[0].text, std::string("拡張子から画像の形式が分かりません。bmp、jpg、jpeg、png、gif、tif、tiff "
                                      "のいずれかを付けてください。"_cp932));
        EXPECT_FALSE(qv::GetFileStatus(home / name));
    }

    // A file that cannot be written.
    boxes.clear();
    answers = {home / "missing/plan.png"};
    DragImageBand(from, to);
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].text, std::string("画像ファイルの書き込みに失敗しました。\nファイルまたはフォルダーが見つかりません。"_cp932));
    EXPECT_EQ(boxes[0].type & 0xF0, qv::kMbIconExclamation);
}

TEST_F(ExportTest, BandOfNinePixelsSavesNothingTenOpensTheDialog)
{
    view->OnUpdate();
    DragImageBand({100, 100}, {109, 200});
    DragImageBand({100, 100}, {200, 109});
    EXPECT_TRUE(dialogs.empty());
    EXPECT_EQ(view->bandState, 0);

    answers = {home / "small.png"};
    DragImageBand({100, 100}, {110, 110});
    ASSERT_EQ(dialogs.size(), 1u);
    qv::Image image;
    ASSERT_TRUE(image.Load(home / "small.png"));
    EXPECT_EQ(image.Width(), 10);
    EXPECT_EQ(image.Height(), 10);

    // Dragged up and to the left: the same rectangle.
    answers = {home / "back.png"};
    DragImageBand({130, 125}, {100, 100});
    ASSERT_TRUE(image.Load(home / "back.png"));
    EXPECT_EQ(image.Width(), 30);
    EXPECT_EQ(image.Height(), 25);

    // A band that ends beyond the window keeps only the view's pixels.
    const int cw = view->Window().ClientWidth(), ch = view->Window().ClientHeight();
    answers = {home / "edge.png"};
    DragImageBand({cw - 20, ch - 15}, {cw + 40, ch + 40});
    ASSERT_TRUE(image.Load(home / "edge.png"));
    EXPECT_EQ(image.Width(), 20);
    EXPECT_EQ(image.Height(), 15);
}

TEST_F(ExportTest, TheToolsPromptComesBackOnceTheImageBandIsDone)
{
    view->OnUpdate();
    Frame().SendCommand(res::kToolDelete);
    const std::string toolPrompt = GuideMessage();
    ASSERT_FALSE(toolPrompt.empty());

    answers = {home / "plan.png"};
    DragImageBand({100, 100}, {150, 150});  // saved
    ASSERT_EQ(dialogs.size(), 1u);
    EXPECT_EQ(GuideMessage(), toolPrompt);

    DragImageBand({100, 100}, {150, 150});  // the file dialog cancelled
    EXPECT_EQ(GuideMessage(), toolPrompt);

    // Cancelled with the right button while the band is dragged.
    Frame().SendCommand(res::kSaveImage);
    EXPECT_NE(GuideMessage(), toolPrompt);
    Press({100, 100});
    Release({100, 100});
    ASSERT_EQ(view->bandState, 2);
    Press({120, 120}, qv::MouseButton::right);
    EXPECT_EQ(view->bandState, 0);
    EXPECT_EQ(GuideMessage(), toolPrompt);
}

TEST_F(ExportTest, WithSnappingBothCornersOfTheBandMoveToTheEntityUnderThem)
{
    view->gridOn = 0;
    view->OnUpdate();
    // Release points half a module away from every grid node, so that only
    // the vertical line beside the end point can catch the corners.
    const float module = ModuleValue;
    float sx0, sy0;
    view->ScreenToWorld(&sx0, &sy0, view->scrollX + 120, view->scrollY + 100);
    const float startX = (std::floor(sx0 / module) + 0.5f) * module;
    const float startY = (std::floor(sy0 / module) + 0.5f) * module;
    const float endX = startX + 2 * module, endY = startY - 2 * module;
    qv::Point from = Device(startX, startY), to = Device(endX, endY);
    // A vertical line 4 pixels right of the end point, a horizontal one 3
    // pixels above the start point.
    const float pixel = view->scale / view->zoom;
    const float lineX = endX + 4 * pixel;
    AddLine(lineX, endY - 1000, lineX, endY + 1000);
    const float lineY = startY + 3 * pixel;
    AddLine(startX - 1000, lineY, startX + 1000, lineY);
    view->OnUpdate();
    const qv::Point line = Device(lineX, endY);
    const qv::Point top = Device(startX, lineY);
    ASSERT_LT(top.y, from.y);

    ToolSettings::snapEnabled = 1;
    answers = {home / "snapped.png"};
    DragImageBand(from, to);
    qv::Image image;
    ASSERT_TRUE(image.Load(home / "snapped.png"));
    EXPECT_EQ(image.Width(), line.x - from.x);
    EXPECT_EQ(image.Height(), to.y - top.y);

    ToolSettings::snapEnabled = 0;
    answers = {home / "free.png"};
    DragImageBand(from, to);
    ASSERT_TRUE(image.Load(home / "free.png"));
    EXPECT_EQ(image.Width(), to.x - from.x);
    EXPECT_EQ(image.Height(), to.y - from.y);
}

}  // namespace
