// The parts palette in the running program: the folder tree of the parts
// folder, the preview and size text of the part chosen, the scale, angle and
// reference point it sets for the placement tool, and the part list emptied
// when it closes.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "exchange/exchange_extents.h"
#include "platform/cp932.h"
#include "platform/cp932_literal.h"
#include "tests/exchange/dxf_fixture.h"
#include "tests/exchange/parts/parts_fixture.h"

namespace {

// The preview's pixels and where a point of the part lies in them.
struct PreviewShot {
    std::unique_ptr<qv::Bitmap> bitmap;
    PartPreviewLayout layout;

    // The picture's pixel (inside the one-pixel frame) of a point of the
    // part relative to the lower left corner of its extents (the writers
    // move a part's coordinates, the corner keeps its place).
    qv::Point At(double x, double y) const
    {
        const double px = x / layout.factor + layout.marginX;
        const double py = layout.height - (y / layout.factor + layout.marginY);
        return {1 + static_cast<int>(std::lround(px)), 1 + static_cast<int>(std::lround(py))};
    }
    // The pixels of the colour in the model box (x0, y0)-(x1, y1).
    int Count(COLORREF colour, double x0, double y0, double x1, double y1) const
    {
        const qv::Point a = At(x0, y1), b = At(x1, y0);
        int n = 0;
        for (int y = std::max(a.y, 0); y <= std::min(b.y, bitmap->Height() - 1); ++y)
            for (int x = std::max(a.x, 0); x <= std::min(b.x, bitmap->Width() - 1); ++x)
                n += bitmap->GetPixel(x, y) == colour ? 1 : 0;
        return n;
    }
    int CountAll(COLORREF colour) const
    {
        int n = 0;
        for (int y = 0; y < bitmap->Height(); ++y)
            for (int x = 0; x < bitmap->Width(); ++x)
                n += bitmap->GetPixel(x, y) == colour ? 1 : 0;
        return n;
    }
};

class PartsPaletteTest : public PartsTest {
protected:
    PreviewShot Shot(CPopInportDlg* p)
    {
        qv::test::ProcessEvents();
        return PreviewShot{qv::test::GrabControl(*p, CPopInportDlg::kPreview), p->Layout()};
    }
    // The user types into a field and leaves it.
    static void Type(CPopInportDlg* p, int id, const char* text)
    {
        p->SetItemText(id, text);
        p->SimulateNotify(id, qv::Notify::changed);
        qv::test::TakeFocusFromControl(*p, id);
    }
};

TEST_F(PartsPaletteTest, TheTreeListsThePartFilesOfThePartsFolderWithoutHiddenOnesOrOtherFiles)
{
    CPopInportDlg* p = OpenPalette();
    ASSERT_NE(p, nullptr);
    const auto top = p->TreeGetChildren(CPopInportDlg::kTree, 0);
    ASSERT_EQ(top.size(), 1u);
    EXPECT_EQ(p->TreeGetItemText(CPopInportDlg::kTree, top[0]), qv::Cp932FromFileSystemPath(parts));
    std::vector<std::string> names;
    for (qv::Dialog::TreeItem item : p->TreeGetChildren(CPopInportDlg::kTree, top[0]))
        names.push_back(p->TreeGetItemText(CPopInportDlg::kTree, item));
    EXPECT_EQ(names, (std::vector<std::string>{"empty", "plan.pko", "room.jww", "家具"_cp932}));
    const qv::Dialog::TreeItem table = Item(*p, CPopInportDlg::kTree, {"家具", "table.dxf"});
    ASSERT_NE(table, 0);
    // Folders are open and show the open folder, part files a sheet.
    EXPECT_TRUE(p->TreeIsExpanded(CPopInportDlg::kTree, top[0]));
    int image = -1, selected = -1;
    p->TreeGetItemImage(CPopInportDlg::kTree, table, &image, &selected);
    EXPECT_EQ(image, 2);
    EXPECT_EQ(selected, 3);
    p->TreeGetItemImage(CPopInportDlg::kTree, p->TreeGetParent(CPopInportDlg::kTree, table), &image, &selected);
    EXPECT_EQ(image, 1);
    // Nothing is chosen yet: no preview, no size.
    EXPECT_EQ(PartsPreviewList.head, nullptr);
    EXPECT_EQ(p->GetItemText(CPopInportDlg::kSizeText), "");

    // A parts folder that is missing shows by its name alone, never the
    // process's current folder.
    PartsFolder = qv::Cp932FromFileSystemPath(parts + "/missing");
    Command(res::kToolSelect);
    p = OpenPalette();
    ASSERT_NE(p, nullptr);
    const auto missing = p->TreeGetChildren(CPopInportDlg::kTree, 0);
    ASSERT_EQ(missing.size(), 1u);
    EXPECT_EQ(p->TreeGetItemText(CPopInportDlg::kTree, missing[0]), PartsFolder);
    EXPECT_TRUE(p->TreeGetChildren(CPopInportDlg::kTree, missing[0]).empty());
}

TEST_F(PartsPaletteTest, AFolderNotListedWholeEndsWithAnEntryThatSaysSoAndLeadsNowhere)
{
    // 101 folders deep: the hundredth is listed without what it holds.
    std::string deep = parts + "/empty";
    std::vector<const char*> way = {"empty"};
    for (int level = 2; level <= 101; ++level) {
        deep += "/d";
        if (level <= 100)
            way.push_back("d");
    }
    std::filesystem::create_directories(deep);
    ASSERT_TRUE(WritePartFile(ExchangeFormat::dxf, deep + "/bottom.dxf", TableEntities()));

    CPopInportDlg* p = OpenPalette();
    ASSERT_NE(p, nullptr);
    qv::Dialog::TreeItem item = p->TreeGetChildren(CPopInportDlg::kTree, 0).front();
    for (const char* name : way) {
        qv::Dialog::TreeItem next = 0;
        for (qv::Dialog::TreeItem child : p->TreeGetChildren(CPopInportDlg::kTree, item))
            if (p->TreeGetItemText(CPopInportDlg::kTree, child) == name)
                next = child;
        ASSERT_NE(next, 0) << name;
        item = next;
    }
    const auto inside = p->TreeGetChildren(CPopInportDlg::kTree, item);
    ASSERT_EQ(inside.size(), 1u);
    EXPECT_EQ(p->TreeGetItemText(CPopInportDlg::kTree, inside[0]),
              std::string("（階層が深すぎるため、このフォルダーの中は表示していません）"_cp932));
    EXPECT_TRUE(p->TreeIsExpanded(CPopInportDlg::kTree, item));
    // Chosen, it is no part.
    qv::test::ClickTreeItem(*p, CPopInportDlg::kTree, inside[0]);
    qv::test::ProcessEvents();
    EXPECT_EQ(PartsPreviewList.head, nullptr);
    EXPECT_EQ(p->GetItemText(CPopInportDlg::kSizeText), "");
}

TEST_F(PartsPaletteTest, AChosenPartIsPreviewedByEveryRendererWithItsSizeAndEmptiedWhenThePaletteCloses)
{
    CPopInportDlg* p = OpenPalette();
    ASSERT_NE(p, nullptr);
    ASSERT_NO_FATAL_FAILURE(Choose(p, {"plan.pko"}));
    EXPECT_EQ(PreviewTypes(), (std::vector<int>{kEntityPoint, kEntityPoint, kEntityLine, kEntitySpline, kEntityArc,
                                                kEntityArc, kEntityText, kEntityPaint, kEntityHatch, kEntityPolygon}));
    EXPECT_EQ(p->GetItemText(CPopInportDlg::kSizeText), std::string("作図サイズ： 横幅 4000 　縦幅 3000"_cp932));
    // The larger side fills 80 % of the picture.
    const PreviewShot shot = Shot(p);
    ASSERT_TRUE(shot.bitmap);
    const PartPreviewLayout& l = shot.layout;
    ASSERT_TRUE(l.shown);
    EXPECT_NEAR(std::max(4000 / l.factor / l.width, 3000 / l.factor / l.height), 0.8, 1e-6);

    // Row 0: the line; the spline through its ends but well below its middle
    // point; the arc over its centre; the clockwise one under its centre.
    EXPECT_GE(shot.Count(kLineColour, 100, 100, 900, 900), 15);
    EXPECT_GE(shot.Count(kSplineColour, 1050, 50, 1950, 750), 15);
    EXPECT_EQ(shot.Count(kSplineColour, 1050, 800, 1950, 1000), 0);
    EXPECT_GE(shot.Count(kArcColour, 2150, 350, 2850, 650), 10);
    EXPECT_EQ(shot.Count(kArcColour, 2100, 0, 2900, 250), 0);
    EXPECT_GE(shot.Count(kClockwiseArcColour, 3150, 350, 3850, 650), 10);
    EXPECT_EQ(shot.Count(kClockwiseArcColour, 3100, 750, 3900, 1050), 0);
    // Row 1: the text; the paint filled; the hatch's lines inside its square
    // only.
    EXPECT_GE(shot.Count(kTextColour, 0, 1200, 1000, 1800), 5);
    const int paintArea = (shot.At(1900, 0).x - shot.At(1100, 0).x) * (shot.At(0, 1100).y - shot.At(0, 1900).y);
    EXPECT_GE(shot.Count(kPaintColour, 1100, 1100, 1900, 1900), paintArea * 8 / 10);
    const int hatch = shot.Count(kHatchColour, 2080, 1080, 2920, 1920);
    EXPECT_GE(hatch, 7 * 20);
    EXPECT_EQ(shot.CountAll(kHatchColour), shot.Count(kHatchColour, 2040, 1040, 2960, 1960));
    // Row 2: the polygon.
    EXPECT_GE(shot.Count(kPolygonColour, 50, 2050, 950, 2950), 20);
    // The two points at the corners.
    EXPECT_GE(shot.Count(0x000000, -60, -60, 60, 60), 4);
    EXPECT_GE(shot.Count(0x000000, 3940, 2940, 4060, 3060), 4);

    // The centre of the part is the reference point, in the coordinates of
    // the file (the writer put the part above the drawing's margin).
    const float left = l.extents.minX, bottom = l.extents.minY;
    EXPECT_FLOAT_EQ(ToolSettings::partOriginX, left + 2000);
    EXPECT_FLOAT_EQ(ToolSettings::partOriginY, bottom + 1500);

    // A folder chosen keeps the part.
    ASSERT_NO_FATAL_FAILURE(Choose(p, {"家具"}));
    EXPECT_EQ(PreviewTypes().size(), 10u);
    EXPECT_FLOAT_EQ(ToolSettings::partOriginX, left + 2000);

    // The DXF part in the subfolder (read without its colours: the format's
    // reader takes none) previews in black.
    ASSERT_NO_FATAL_FAILURE(Choose(p, {"家具", "table.dxf"}));
    EXPECT_EQ(PreviewTypes(), (std::vector<int>{kEntityLine, kEntityLine, kEntityLine, kEntityLine, kEntityCircle,
                                                kEntityArc, kEntityText}));
    EXPECT_EQ(p->GetItemText(CPopInportDlg::kSizeText), std::string("作図サイズ： 横幅 1200 　縦幅 800"_cp932));
    const PreviewShot table = Shot(p);
    EXPECT_GE(table.Count(0x000000, 0, 0, 1200, 800), 300);
    EXPECT_GE(table.Count(0x000000, 100, 100, 600, 250), 5);  // the text
    EXPECT_EQ(table.Count(0x000000, 100, 300, 250, 700), 0);   // inside, left of the plate

    // The JWW part arrives centred at the user origin: the reference point
    // follows it, the size is the room's.
    ASSERT_NO_FATAL_FAILURE(Choose(p, {"room.jww"}));
    EXPECT_EQ(p->GetItemText(CPopInportDlg::kSizeText), std::string("作図サイズ： 横幅 3000 　縦幅 2000"_cp932));
    EXPECT_NEAR(ToolSettings::partOriginX, 160160, 1);
    EXPECT_NEAR(ToolSettings::partOriginY, 68250, 1);

    // Closed with its close box: the part is gone, so the tool places none.
    qv::test::PressCloseBox(*p);
    qv::test::ProcessEvents();
    EXPECT_EQ(Palette(), nullptr);
    EXPECT_EQ(PartsPreviewList.head, nullptr);
    EXPECT_TRUE(boxes.empty());
}

TEST_F(PartsPaletteTest, TheFieldsSetTheScaleAngleAndReferencePointTheToolUses)
{
    // The palette opens with what the tool uses.
    ToolSettings::partScale = 3;
    ToolSettings::partRotation = 45;
    CPopInportDlg* p = OpenPalette();
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(p->GetItemText(CPopInportDlg::kScaleEdit), "3");
    EXPECT_EQ(p->GetItemText(CPopInportDlg::kAngleEdit), "45");

    // A new part starts at scale 1 and angle 0, fields and tool alike.
    ASSERT_NO_FATAL_FAILURE(Choose(p, {"plan.pko"}));
    EXPECT_EQ(p->GetItemText(CPopInportDlg::kScaleEdit), "1");
    EXPECT_EQ(p->GetItemText(CPopInportDlg::kAngleEdit), "0");
    EXPECT_FLOAT_EQ(ToolSettings::partScale, 1);
    EXPECT_FLOAT_EQ(ToolSettings::partRotation, 0);

    // The size text follows what is typed; leaving the field takes it.
    p->SetItemText(CPopInportDlg::kScaleEdit, "2");
    p->SimulateNotify(CPopInportDlg::kScaleEdit, qv::Notify::changed);
    EXPECT_EQ(p->GetItemText(CPopInportDlg::kSizeText), std::string("作図サイズ： 横幅 8000 　縦幅 6000"_cp932));
    EXPECT_FLOAT_EQ(ToolSettings::partScale, 1);
    qv::test::TakeFocusFromControl(*p, CPopInportDlg::kScaleEdit);
    EXPECT_FLOAT_EQ(ToolSettings::partScale, 2);

    struct Case {
        int id;
        const char* typed;
        float expected;  // the tool's value afterwards
        const char* shown;
    };
    const Case cases[] = {
        {CPopInportDlg::kScaleEdit, "0.0005", 2, "2"},    {CPopInportDlg::kScaleEdit, "1000", 1000, "1000"},
        {CPopInportDlg::kScaleEdit, "1000.5", 1000, "1000"}, {CPopInportDlg::kScaleEdit, "0.5", 0.5f, "0.5"},
        {CPopInportDlg::kAngleEdit, "-360", -360, "-360"}, {CPopInportDlg::kAngleEdit, "360.5", -360, "-360"},
        {CPopInportDlg::kAngleEdit, "30", 30, "30"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        Type(p, c.id, c.typed);
        EXPECT_FLOAT_EQ(c.id == CPopInportDlg::kScaleEdit ? ToolSettings::partScale : ToolSettings::partRotation,
                        c.expected);
        EXPECT_EQ(p->GetItemText(c.id), c.shown);
    }
    // Out of range is set back quietly.
    EXPECT_TRUE(boxes.empty());

    // Typing what is no number yet says nothing while it is typed; leaving
    // the field with it is refused with a message, the scale kept.
    p->SetItemText(CPopInportDlg::kScaleEdit, "-");
    p->SimulateNotify(CPopInportDlg::kScaleEdit, qv::Notify::changed);
    EXPECT_TRUE(boxes.empty());
    EXPECT_EQ(p->GetItemText(CPopInportDlg::kSizeText), std::string("作図サイズ： 横幅 2000 　縦幅 1500"_cp932));
    qv::test::TakeFocusFromControl(*p, CPopInportDlg::kScaleEdit);
    EXPECT_EQ(boxes.size(), 1u);
    EXPECT_FLOAT_EQ(ToolSettings::partScale, 0.5f);

    // The reference point: centre, top left, bottom left of the extents.
    const float left = p->Layout().extents.minX, bottom = p->Layout().extents.minY;
    const float expected[][2] = {{0, 3000}, {0, 0}, {2000, 1500}};
    for (int choice : {1, 2, 0}) {
        p->SimulateNotify(CPopInportDlg::kBaseCombo, qv::Notify::selectionChanged, choice);
        EXPECT_EQ(ToolSettings::partBaseChoice, choice);
        EXPECT_FLOAT_EQ(ToolSettings::partOriginX, left + expected[(choice + 2) % 3][0]) << choice;
        EXPECT_FLOAT_EQ(ToolSettings::partOriginY, bottom + expected[(choice + 2) % 3][1]) << choice;
    }
    // A new choice of file keeps the reference point's kind.
    p->SimulateNotify(CPopInportDlg::kBaseCombo, qv::Notify::selectionChanged, 2);
    ASSERT_NO_FATAL_FAILURE(Choose(p, {"room.jww"}));
    EXPECT_NEAR(ToolSettings::partOriginX, 160160 - 1500, 1);
    EXPECT_NEAR(ToolSettings::partOriginY, 68250 - 1000, 1);
}

TEST_F(PartsPaletteTest, ADamagedOrVanishedPartFileLeavesNoPartAndNoCrash)
{
    for (const char* name : {"bad.jww", "bad.pko", "bad.dxf"})
        std::ofstream(parts + "/" + name) << "not a drawing at all";
    CPopInportDlg* p = OpenPalette();
    ASSERT_NE(p, nullptr);
    for (const char* name : {"bad.jww", "bad.pko", "bad.dxf"}) {
        SCOPED_TRACE(name);
        ASSERT_NO_FATAL_FAILURE(Choose(p, {"plan.pko"}));
        ASSERT_NE(PartsPreviewList.head, nullptr);
        boxes.clear();
        ASSERT_NO_FATAL_FAILURE(Choose(p, {name}));
        EXPECT_EQ(PartsPreviewList.head, nullptr);
        EXPECT_EQ(p->GetItemText(CPopInportDlg::kSizeText), "");
        EXPECT_EQ(boxes.size(), 1u);  // the reader tells what is wrong
        const PreviewShot shot = Shot(p);
        EXPECT_EQ(shot.CountAll(kLineColour), 0);
    }
    // A file gone since the palette opened keeps the part chosen before.
    ASSERT_NO_FATAL_FAILURE(Choose(p, {"plan.pko"}));
    std::filesystem::remove(parts + "/room.jww");
    ASSERT_NO_FATAL_FAILURE(Choose(p, {"room.jww"}));
    EXPECT_EQ(PreviewTypes().size(), 10u);
}

// A part drawn by another program is read as its drawing would be: a DXF in
// metres comes in in millimetres, at its size (the placement copies what the
// preview holds); what it has that is not read is told once it is shown; a
// file of nothing the program reads says so and keeps the part chosen before.
TEST_F(PartsPaletteTest, APartInMetresComesInAtItsSizeAndWhatIsPassedOverIsTold)
{
    const std::string metres = "  0\nSECTION\n  2\nHEADER\n  9\n$INSUNITS\n 70\n6\n  0\nENDSEC\n";
    const std::string polyline = "  0\nLWPOLYLINE\n 90\n2\n 10\n0\n 20\n0\n 10\n1\n 20\n1\n";
    std::ofstream(parts + "/metres.dxf") << metres + DxfFile(DxfLine(0, 0, 1.2, 0) + DxfLine(0, 0, 0, 0.8) + polyline);
    std::ofstream(parts + "/blocks.dxf") << DxfFile("  0\nINSERT\n  2\nDOOR\n 10\n0\n 20\n0\n");
    CPopInportDlg* p = OpenPalette();
    ASSERT_NE(p, nullptr);
    boxes.clear();
    ASSERT_NO_FATAL_FAILURE(Choose(p, {"metres.dxf"}));
    EXPECT_EQ(PreviewTypes(), (std::vector<int>{kEntityLine, kEntityLine}));
    EXPECT_EQ(p->GetItemText(CPopInportDlg::kSizeText), std::string("作図サイズ： 横幅 1200 　縦幅 800"_cp932));
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(qv::Cp932ToUtf8(boxes[0]), "「metres.dxf」\n次の図形は読み込めないため、読み飛ばしました：\nLWPOLYLINE 1");

    boxes.clear();
    ASSERT_NO_FATAL_FAILURE(Choose(p, {"blocks.dxf"}));
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(qv::Cp932ToUtf8(boxes[0]),
              "「blocks.dxf」\nこのファイルには読み込める図形がありません。\n読み込めない図形：INSERT 1");
    EXPECT_EQ(PreviewTypes(), (std::vector<int>{kEntityLine, kEntityLine}));
    EXPECT_EQ(p->GetItemText(CPopInportDlg::kSizeText), std::string("作図サイズ： 横幅 1200 　縦幅 800"_cp932));
}

TEST_F(PartsPaletteTest, TheProgramMakesTheDefaultPartsFolderWhenItIsMissing)
{
    EXPECT_TRUE(std::filesystem::is_directory(home.Path() + "/部品データ"));
}

// The layout by the part's sides: a part of no height or no width is laid
// out by its other side, a point at one millimetre a pixel.
TEST(PartPreviewLayout, ThinPartsAreLaidOutByTheirLongerSide)
{
    struct Case {
        const char* name;
        std::vector<float> line;
        double factor;
        const char* size;
    };
    const Case cases[] = {
        {"horizontal", {0, 0, 4000, 0}, 50.0, "作図サイズ： 横幅 4000 　縦幅 0"_cp932},
        {"vertical", {0, 0, 0, 800}, 10.0, "作図サイズ： 横幅 0 　縦幅 800"_cp932},
        {"wide", {0, 0, 4000, 1000}, 50.0, "作図サイズ： 横幅 4000 　縦幅 1000"_cp932},
        {"point-like", {5, 5, 5.01f, 5.01f}, 1.0, "作図サイズ： 横幅 0 　縦幅 0"_cp932},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EntityList list;
        AddPartLine(list, c.line[0], c.line[1], c.line[2], c.line[3]);
        const PartPreviewLayout l = LayOutPartPreview(list.head, 100, 100);
        ASSERT_TRUE(l.shown);
        EXPECT_NEAR(l.factor, c.factor, 1e-3);
        EXPECT_TRUE(std::isfinite(l.marginX) && std::isfinite(l.marginY));
        EXPECT_EQ(PartSizeText(l, 1.0f), c.size);
        float x = 0, y = 0;
        GetPartReferencePoint(l.extents, 0, &x, &y);
        EXPECT_FLOAT_EQ(x, (c.line[0] + c.line[2]) / 2);
        EXPECT_FLOAT_EQ(y, (c.line[1] + c.line[3]) / 2);
        FreeAllEntities(&list);
    }
}

}  // namespace
