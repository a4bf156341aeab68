// The palette frame in the running program: palettes opened by their tool
// commands through the main frame, placed at the remembered place, moved,
// closed by Escape and the close box and opened again, Enter ignored; and
// the platform controls the palettes are made of.
#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "app/app_globals.h"
#include "app/main_frame.h"
#include "model/tool_settings.h"
#include "platform/bitmap.h"
#include "platform/cp932_literal.h"
#include "platform/dc.h"
#include "platform/cp932.h"
#include "platform/keys.h"
#include "platform/window_test_support.h"
#include "res/resource_ids.h"
#include "tests/view/view_fixture.h"
#include "tools/tool_palette.h"

namespace {

constexpr int kList = 100;
constexpr int kRadioA = 101;
constexpr int kRadioB = 102;
constexpr int kRadioC = 103;
constexpr int kPictureA = 110;
constexpr int kPictureB = 111;
constexpr int kPictureCheck = 112;
constexpr int kGroup = 120;

// A palette of the room group with a control of each kind, logging what
// reaches it.
class ProbePalette : public CToolPalette {
public:
    ProbePalette(int& alive, std::vector<std::string>& log)
        : CToolPalette(kPopupRoom, 90, 120, "probe", false), alive_(alive), log_(log)
    {
        ++alive_;
        AddGroupBox(kGroup, qv::DialogRect{2, 2, 86, 40}, "group");
        AddRadioButton(kRadioA, qv::DialogRect{6, 10, 60, 10}, "a", true);
        AddRadioButton(kRadioB, qv::DialogRect{6, 20, 60, 10}, "b");
        AddRadioButton(kRadioC, qv::DialogRect{6, 30, 60, 10}, "c");
        AddPictureRadioButton(kPictureA, qv::DialogRect{6, 46, 20, 16}, true);
        AddPictureRadioButton(kPictureB, qv::DialogRect{30, 46, 20, 16});
        AddPictureCheckBox(kPictureCheck, qv::DialogRect{54, 46, 20, 16});
        AddListBox(kList, qv::DialogRect{6, 66, 78, 50});
    }
    ~ProbePalette() override { --alive_; }

protected:
    void OnInitPalette() override
    {
        log_.push_back(IsPlaced() ? "init placed" : "init unplaced");
        ListAddString(kList, "one");
        ListAddString(kList, "two");
    }
    void OnDestroy() override { log_.push_back("destroy"); }
    void OnNotify(int id, qv::Notify what) override
    {
        log_.push_back(std::to_string(id) + (what == qv::Notify::clicked ? " clicked" : " selected"));
    }

private:
    int& alive_;
    std::vector<std::string>& log_;
};

bool Contains(const qv::DialogRect& outer, const qv::DialogRect& inner)
{
    return inner.x >= outer.x && inner.y >= outer.y && inner.x + inner.width <= outer.x + outer.width &&
           inner.y + inner.height <= outer.y + outer.height;
}

bool Overlap(const qv::DialogRect& a, const qv::DialogRect& b)
{
    return a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height && b.y < a.y + a.height;
}

class ToolPaletteTest : public ProgramTest {
protected:
    void SetUp() override
    {
        previous = CMainFrame::RegisterPalette(kPopupRoom,
                                               [this] { return std::make_unique<ProbePalette>(alive, log); });
        ASSERT_NO_FATAL_FAILURE(StartProgram());
        ToolSettings::paletteLeft = 300;
        ToolSettings::paletteTop = 200;
    }
    void TearDown() override
    {
        StopProgram();
        CMainFrame::RegisterPalette(kPopupRoom, previous);
    }

    ProbePalette* Palette() { return dynamic_cast<ProbePalette*>(Frame().Popup(kPopupRoom)); }
    qv::Point ClientPosition()
    {
        qv::Point p;
        Palette()->ClientScreenPosition(&p.x, &p.y);
        return p;
    }

    CMainFrame::PaletteFactory previous;
    int alive = 0;
    std::vector<std::string> log;
};

TEST_F(ToolPaletteTest, OpensAtTheRememberedPlaceAndRemembersMoves)
{
    Frame().SendCommand(res::kToolRoomRect);
    ASSERT_NE(Palette(), nullptr);
    EXPECT_TRUE(Palette()->IsVisible());
    EXPECT_TRUE(qv::test::IsToolWindow(*Palette()));
    EXPECT_FALSE(qv::test::HasCloseBox(*Palette()));
    // Filled once placed, where the last palette was left.
    EXPECT_EQ(log, std::vector<std::string>{"init placed"});
    EXPECT_EQ(ClientPosition(), (qv::Point{300, 200}));
    EXPECT_EQ(ToolSettings::paletteLeft, 300);
    EXPECT_EQ(ToolSettings::paletteTop, 200);

    // The user moves it; the next palette opens there.
    Palette()->MoveClientTo(340, 260);
    qv::test::ProcessEvents();
    EXPECT_EQ(ToolSettings::paletteLeft, 340);
    EXPECT_EQ(ToolSettings::paletteTop, 260);
    Frame().SendCommand(res::kToolWall);  // a group without a palette
    EXPECT_EQ(alive, 0);
    Frame().SendCommand(res::kToolRoomLines);
    ASSERT_NE(Palette(), nullptr);
    EXPECT_EQ(ClientPosition(), (qv::Point{340, 260}));

    // A remembered place off every screen, or partly off one, comes back
    // wholly onto the nearest screen; the place remembered stays the
    // user's, and a move from there is remembered as if from it.
    const qv::DialogRect screen = qv::test::ScreenWorkAreas().front();
    struct Case {
        const char* where;
        int left, top;
    } cases[] = {
        {"right of every screen", screen.x + screen.width + 500, 260},
        {"below and left of it", screen.x - 3000, screen.y + screen.height + 40},
        {"over its right edge", screen.x + screen.width - 20, screen.y + 30},
    };
    for (const Case& c : cases) {
        Frame().SendCommand(res::kToolSelect);
        ToolSettings::paletteLeft = c.left;
        ToolSettings::paletteTop = c.top;
        Frame().SendCommand(res::kToolRoomRect);
        qv::test::ProcessEvents();
        ASSERT_NE(Palette(), nullptr) << c.where;
        const qv::DialogRect r = qv::test::WindowRect(*Palette());
        EXPECT_TRUE(Contains(screen, r)) << c.where;
        EXPECT_EQ(ToolSettings::paletteLeft, c.left) << c.where;
        EXPECT_EQ(ToolSettings::paletteTop, c.top) << c.where;
        const qv::Point at = ClientPosition();
        Palette()->MoveClientTo(at.x + 10, at.y - 5);
        qv::test::ProcessEvents();
        EXPECT_EQ(ToolSettings::paletteLeft, c.left + 10) << c.where;
        EXPECT_EQ(ToolSettings::paletteTop, c.top - 5) << c.where;
    }
}

TEST_F(ToolPaletteTest, EscapeAndTheCloseBoxCloseForGoodAndTheToolReopensIt)
{
    Frame().SendCommand(res::kToolRoomRect);
    ASSERT_NE(Palette(), nullptr);

    // Enter does nothing.
    qv::test::PressKeyInDialog(*Palette(), qv::vk::kReturn);
    qv::test::ProcessEvents();
    ASSERT_NE(Palette(), nullptr);
    EXPECT_TRUE(Palette()->IsVisible());

    struct Case {
        const char* how;
        void (*close)(qv::Dialog&);
    } cases[] = {
        {"escape", [](qv::Dialog& d) { qv::test::PressKeyInDialog(d, qv::vk::kEscape); }},
        {"close box", [](qv::Dialog& d) { qv::test::PressCloseBox(d); }},
    };
    for (const Case& c : cases) {
        Palette()->MoveClientTo(310, 220);
        qv::test::ProcessEvents();
        c.close(*Palette());
        qv::test::ProcessEvents();
        // Gone for good: window and object, and the frame's pointer cleared.
        EXPECT_EQ(Frame().Popup(kPopupRoom), nullptr) << c.how;
        EXPECT_EQ(alive, 0) << c.how;
        EXPECT_EQ(log.back(), "destroy") << c.how;
        // The room group is still current; its tool opens the palette again
        // at the place it was closed at.
        EXPECT_EQ(CurrentPopupKind, kPopupRoom) << c.how;
        Frame().SendCommand(res::kToolRoomRect);
        ASSERT_NE(Palette(), nullptr) << c.how;
        EXPECT_EQ(alive, 1) << c.how;
        EXPECT_EQ(ClientPosition(), (qv::Point{310, 220})) << c.how;
    }
    // The other room command keeps the open palette.
    ProbePalette* open = Palette();
    Frame().SendCommand(res::kToolRoomLines);
    EXPECT_EQ(Palette(), open);
}

TEST_F(ToolPaletteTest, RadioGroupsListAndPictureButtons)
{
    Frame().SendCommand(res::kToolRoomRect);
    ProbePalette& p = *Palette();
    log.clear();

    // Nothing is checked until the program or the user checks something.
    for (int id : {kRadioA, kRadioB, kRadioC, kPictureA, kPictureB, kPictureCheck})
        EXPECT_FALSE(p.IsButtonChecked(id)) << id;
    p.CheckRadioButton(kRadioA, kRadioC, kRadioB);
    EXPECT_TRUE(p.IsButtonChecked(kRadioB));
    // A click checks its button and clears the others of its group only.
    p.SetButtonCheck(kPictureA, true);
    p.SimulateNotify(kRadioC, qv::Notify::clicked);
    EXPECT_FALSE(p.IsButtonChecked(kRadioB));
    EXPECT_TRUE(p.IsButtonChecked(kRadioC));
    EXPECT_TRUE(p.IsButtonChecked(kPictureA));
    // Clicking the checked radio keeps it checked.
    p.SimulateNotify(kRadioC, qv::Notify::clicked);
    EXPECT_TRUE(p.IsButtonChecked(kRadioC));
    p.SimulateNotify(kPictureB, qv::Notify::clicked);
    EXPECT_FALSE(p.IsButtonChecked(kPictureA));
    EXPECT_TRUE(p.IsButtonChecked(kPictureB));
    EXPECT_TRUE(p.IsButtonChecked(kRadioC));
    // The picture check box toggles and is in no group.
    p.SimulateNotify(kPictureCheck, qv::Notify::clicked);
    EXPECT_TRUE(p.IsButtonChecked(kPictureCheck));
    EXPECT_TRUE(p.IsButtonChecked(kPictureB));
    p.SimulateNotify(kPictureCheck, qv::Notify::clicked);
    EXPECT_FALSE(p.IsButtonChecked(kPictureCheck));
    // The program can clear a whole group.
    p.CheckRadioButton(kRadioA, kRadioC, 0);
    for (int id : {kRadioA, kRadioB, kRadioC})
        EXPECT_FALSE(p.IsButtonChecked(id)) << id;

    // The list: the program's selection is silent, the user's is reported.
    EXPECT_EQ(p.ListGetCount(kList), 2);
    EXPECT_EQ(p.ListGetText(kList, 1), "two");
    EXPECT_EQ(p.ListGetCurSel(kList), -1);
    p.ListSetCurSel(kList, 1);
    EXPECT_EQ(p.ListGetCurSel(kList), 1);
    p.SimulateNotify(kList, qv::Notify::selectionChanged, 0);
    EXPECT_EQ(p.ListGetCurSel(kList), 0);
    p.ListSetCurSel(kList, 5);
    EXPECT_EQ(p.ListGetCurSel(kList), -1);
    p.ListResetContent(kList);
    EXPECT_EQ(p.ListGetCount(kList), 0);
    EXPECT_EQ(log, (std::vector<std::string>{"103 clicked", "103 clicked", "111 clicked", "112 clicked",
                                             "112 clicked", "100 selected"}));

    // A picture drawn in memory shows on its button, the transparent colour
    // letting the face through; pressed in, it moves by a pixel.
    const qv::DialogRect r = p.ItemClientRect(kPictureA);
    ASSERT_GT(r.width, 12);
    ASSERT_GT(r.height, 12);
    qv::Bitmap picture(r.width, r.height, 0x00FF00);
    {
        std::unique_ptr<qv::Dc> dc = qv::CreateBitmapDc(picture);
        dc->FillRect(qv::Rect{4, 4, 8, 8}, qv::Brush::Solid(0x0000FF));
    }
    p.SetButtonImage(kPictureA, picture, 0x00FF00);
    p.SetButtonCheck(kPictureA, false);
    std::unique_ptr<qv::Bitmap> raised = qv::test::GrabControl(p, kPictureA);
    ASSERT_NE(raised, nullptr);
    EXPECT_EQ(raised->GetPixel(5, 5), qv::ColorRef{0x0000FF});
    EXPECT_EQ(raised->GetPixel(r.width / 2, r.height / 2), qv::ButtonFaceColor());
    p.SetButtonCheck(kPictureA, true);
    std::unique_ptr<qv::Bitmap> pressed = qv::test::GrabControl(p, kPictureA);
    EXPECT_EQ(pressed->GetPixel(4, 4), qv::ButtonFaceColor());
    EXPECT_EQ(pressed->GetPixel(8, 8), qv::ColorRef{0x0000FF});
}

TEST_F(ToolPaletteTest, DialogFontSetsTheDialogUnits)
{
    qv::Dialog small(100, 40), large(100, 40);
    small.SetDialogFont("ＭＳ Ｐゴシック"_cp932, 9);
    large.SetDialogFont("ＭＳ Ｐゴシック"_cp932, 18);
    const qv::DialogRect s = small.MapDialogRect(qv::DialogRect{4, 8, 40, 16});
    const qv::DialogRect l = large.MapDialogRect(qv::DialogRect{4, 8, 40, 16});
    EXPECT_GT(s.width, 0);
    EXPECT_GT(l.width, s.width);
    EXPECT_GT(l.height, s.height);
    EXPECT_EQ(s.width, 10 * s.x);  // 40 units are ten times 4
    EXPECT_EQ(s.height, 2 * s.y);
    EXPECT_EQ(small.PixelWidth(), small.MapDialogRect(qv::DialogRect{0, 0, 100, 40}).width);
}

// The seven palettes of the program as the user first meets them.
class PaletteFrameTest : public ProgramTest {
protected:
    void SetUp() override
    {
        ASSERT_NO_FATAL_FAILURE(StartProgram());
        qv::test::ResizeMainWindow(Frame().Window(), 760, 560);
    }
    void TearDown() override { StopProgram(); }

    struct Palette {
        const char* name;
        int command;
        int popupKind;
    };
    static constexpr Palette kPalettes[] = {
        {"room", res::kToolRoomRect, kPopupRoom},       {"pillar", res::kToolPillar, kPopupPillar},
        {"fitting", res::kToolFitting, kPopupFitting},  {"stairs", res::kToolStairs, kPopupStairs},
        {"equipment", res::kToolEquipment, kPopupEquipment}, {"parts", res::kToolParts, kPopupParts},
        {"general", res::kToolGeneral, kPopupGeneral},
    };

    qv::Dialog* Open(const Palette& p)
    {
        Frame().SendCommand(p.command);
        qv::test::ProcessEvents();
        return Frame().Popup(p.popupKind);
    }

    // The view's client area on the screen.
    qv::DialogRect ViewRect()
    {
        qv::DialogRect r;
        view->Window().ClientScreenPosition(&r.x, &r.y);
        r.width = view->Window().ClientWidth();
        r.height = view->Window().ClientHeight();
        return r;
    }

    // The palette lies in the view, at its top left, and over no bar; one
    // taller than the view, as high as the screen lets it.
    void ExpectAtTheViewsCorner(const qv::Dialog& palette, const char* name)
    {
        const qv::DialogRect r = qv::test::WindowRect(palette);
        const qv::DialogRect v = ViewRect();
        EXPECT_GE(r.x, v.x) << name;
        EXPECT_LE(r.x, v.x + 10) << name;
        if (r.height <= v.height) {
            EXPECT_GE(r.y, v.y) << name;
            EXPECT_LE(r.y, v.y + 10) << name;
            for (const qv::test::ShownToolBar& bar : qv::test::ShownToolBars(Frame().Window()))
                EXPECT_FALSE(Overlap(r, bar.rect)) << name << " over bar " << bar.bar;
        }
        bool onAScreen = false;
        for (const qv::DialogRect& screen : qv::test::ScreenWorkAreas())
            onAScreen = onAScreen || Contains(screen, r);
        EXPECT_TRUE(onAScreen) << name;
    }
};

TEST_F(PaletteFrameTest, WithNoRememberedPlaceEachOpensAtTheViewsTopLeftWithItsCaptionWhole)
{
    for (const Palette& p : kPalettes) {
        qv::Dialog* palette = Open(p);
        ASSERT_NE(palette, nullptr) << p.name;
        ExpectAtTheViewsCorner(*palette, p.name);
        // Opening is no move of the user's: nothing is remembered.
        EXPECT_EQ(ToolSettings::paletteLeft, kDefaultPaletteLeft) << p.name;
        EXPECT_EQ(ToolSettings::paletteTop, kDefaultPaletteTop) << p.name;
        // Wide enough for its caption beside the title bar's buttons, or the
        // caption as its tip.
        EXPECT_TRUE(palette->PixelWidth() >= qv::test::WidthForCaption(*palette) ||
                    !qv::test::WindowTip(*palette).empty())
            << p.name;
        Frame().SendCommand(res::kToolSelect);
    }
}

// The general palette brings the operation bar up and down with its rows:
// until the user moves it, it keeps to the view's corner below it.
TEST_F(PaletteFrameTest, TheGeneralPaletteKeepsBelowTheOperationBarUntilMoved)
{
    qv::Dialog* palette = Open(kPalettes[6]);
    ASSERT_NE(palette, nullptr);
    const qv::DialogRect before = qv::test::WindowRect(*palette);
    auto barShown = [this] {
        for (const qv::test::ShownToolBar& bar : qv::test::ShownToolBars(Frame().Window()))
            if (bar.bar == res::kOperationBar)
                return true;
        return false;
    };
    ASSERT_FALSE(barShown());
    // The row "平行線" of the line tool has the distance box.
    ToolSettings::generalToolIndex = GeneralToolIndexOfKind(kToolKindLine);
    ToolSettings::generalToolSubMode = kLineRowParallel;
    Frame().SendCommand(res::kToolSelect);
    palette = Open(kPalettes[6]);
    ASSERT_NE(palette, nullptr);
    ASSERT_TRUE(barShown());
    ExpectAtTheViewsCorner(*palette, "with the bar");
    EXPECT_GT(qv::test::WindowRect(*palette).y, before.y);
    // Down and up again with the rows.
    palette->SimulateNotify(1125, qv::Notify::selectionChanged, 0);
    qv::test::ProcessEvents();
    ASSERT_FALSE(barShown());
    ExpectAtTheViewsCorner(*palette, "without the bar");
    EXPECT_EQ(qv::test::WindowRect(*palette).y, before.y);
    EXPECT_EQ(ToolSettings::paletteLeft, kDefaultPaletteLeft);

    // Moved by the user, it stays where it is put, which is remembered.
    qv::test::DragWindowTo(*palette, before.x + 200, before.y + 100);
    EXPECT_EQ(ToolSettings::paletteLeft, before.x + 200);
    EXPECT_EQ(ToolSettings::paletteTop, before.y + 100);
    palette->SimulateNotify(1125, qv::Notify::selectionChanged, 3);
    qv::test::ProcessEvents();
    ASSERT_TRUE(barShown());
    qv::Point at;
    palette->ClientScreenPosition(&at.x, &at.y);
    EXPECT_EQ(at, (qv::Point{before.x + 200, before.y + 100}));
}

// The icon-only buttons of the palettes show their kinds' names.
TEST_F(PaletteFrameTest, IconButtonsHaveTheirKindsNamesAsTips)
{
    struct Buttons {
        const Palette& palette;
        std::vector<int> ids;
        std::vector<std::pair<int, const char*>> named;
    };
    std::vector<int> fitting;
    for (int id = 0; id < 24; ++id)
        fitting.push_back(id < 2 ? 1054 + id : 1055 + id);
    const Buttons cases[] = {
        {kPalettes[2], fitting, {{1054, "片開き戸"}, {1059, "引き違い戸（２枚）"}, {1078, "アコーディオンドア"}}},
        {kPalettes[6], {1112, 1114, 1115, 1116, 1117, 1118, 1119, 1120, 1121, 1122, 1123, 1124, 1181},
         {{1112, "点"}, {1119, "寸法"}, {1181, "スナップ"}}},
        {kPalettes[3], {1091, 1092, 1447, 1448}, {{1091, "階段"}}},
        {kPalettes[4], {1079, 1080, 1081, 1083, 1084, 1085, 1086, 1087, 1010, 1012, 1013, 1014},
         {{1079, "キッチン"}, {1014, "電気設備"}}},
    };
    for (const Buttons& c : cases) {
        qv::Dialog* palette = Open(c.palette);
        ASSERT_NE(palette, nullptr) << c.palette.name;
        std::vector<std::string> tips;
        for (int id : c.ids) {
            tips.push_back(palette->GetItemTip(id));
            EXPECT_FALSE(tips.back().empty()) << c.palette.name << " " << id;
        }
        std::sort(tips.begin(), tips.end());
        EXPECT_EQ(std::unique(tips.begin(), tips.end()), tips.end()) << c.palette.name;
        for (const auto& [id, name] : c.named)
            EXPECT_EQ(palette->GetItemTip(id), qv::Utf8ToCp932(name)) << c.palette.name << " " << id;
        Frame().SendCommand(res::kToolSelect);
    }
}

}  // namespace
