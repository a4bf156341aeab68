#include "app/app_globals.h"
#include "dialogs/operation_box.h"
#include "platform/data_exchange.h"
#include "model/settings_globals.h"
#include "res/resource_ids.h"
#include "tests/app/ui_fixture.h"

namespace {

// Boxes hold this by reference and still write to it from their destructors, so it must outlive
// them.
struct BoxLog {
    std::vector<std::string> events;
};

class TestBox : public COperationBox {
public:
    TestBox(BoxLog& log, int kind) : COperationBox(60, 20), log_(log), kind_(kind)
    {
        AddEdit(1000, qv::DialogRect{2, 2, 40, 12});
    }
    ~TestBox() override { log_.events.push_back("delete " + std::to_string(kind_)); }

protected:
    void DoDataExchange(qv::DataExchange& dx) override
    {
        log_.events.push_back((dx.Saving() ? "save " : "load ") + std::to_string(kind_));
    }

private:
    BoxLog& log_;
    int kind_;
};

class TestPalette : public qv::Dialog {
public:
    // The count rises here and falls in the destructor, so it equals the palettes that exist at
    // that moment.
    explicit TestPalette(int& alive) : qv::Dialog(80, 60), alive_(alive) { ++alive_; }
    ~TestPalette() override { --alive_; }

private:
    int& alive_;
};

TEST_F(FrameTest, OperationBarShowsOneBoxAtATime)
{
    BoxLog log;
    CMainFrame::OperationBoxFactory previous[2];
    // Kinds start at 1 and the array at 0, hence kind - 1. Registering hands back the factory it
    // replaces.
    for (int kind : {1, 2})
        previous[kind - 1] =
            CMainFrame::RegisterOperationBox(kind, [&log, kind] { return std::make_unique<TestBox>(log, kind); });
    ASSERT_TRUE(Start());
    qv::ToolBar& bar = *Window().FindToolBar(res::kOperationBar);

    Frame().FocusOperationBox();  // no box: nothing
    Frame().SetOperationBox(1);
    EXPECT_TRUE(bar.IsVisible());
    EXPECT_EQ(Frame().operationBoxKind, 1);
    EXPECT_EQ(log.events, std::vector<std::string>{"load 1"});

    Frame().SetOperationBox(1);  // the same kind changes nothing
    EXPECT_EQ(log.events.size(), 1u);

    // The new box is loaded before the old one goes, which is not read again.
    Frame().SetOperationBox(2);
    EXPECT_EQ(log.events, (std::vector<std::string>{"load 1", "load 2", "delete 1"}));
    ASSERT_NE(Frame().OperationBox(), nullptr);
    EXPECT_TRUE(Frame().OperationBox()->IsCreated());

    Frame().SetOperationBox(0);
    EXPECT_FALSE(bar.IsVisible());
    EXPECT_EQ(Frame().OperationBox(), nullptr);
    EXPECT_EQ(log.events.back(), "delete 2");

    // The test's factories capture the local log by reference, so they must be replaced before it
    // goes out of scope.
    CMainFrame::RegisterOperationBox(1, previous[0]);
    CMainFrame::RegisterOperationBox(2, previous[1]);
}

TEST_F(FrameTest, PalettesOpenOnceAndCloseByGroup)
{
    int alive = 0;
    CMainFrame::PaletteFactory previous =
        CMainFrame::RegisterPalette(kPopupRoom, [&alive] { return std::make_unique<TestPalette>(alive); });
    ASSERT_TRUE(Start());
    Frame().OpenRoomPopup();
    Frame().OpenRoomPopup();
    EXPECT_EQ(alive, 1);
    ASSERT_NE(Frame().Popup(kPopupRoom), nullptr);
    EXPECT_TRUE(Frame().Popup(kPopupRoom)->IsVisible());

    Frame().ClosePopup(kPopupWall);  // closes nothing
    EXPECT_EQ(alive, 1);
    Frame().ClosePopup(0);  // 0 closes the room palette
    EXPECT_EQ(alive, 0);
    EXPECT_EQ(Frame().Popup(kPopupRoom), nullptr);

    Frame().OpenRoomPopup();
    app.reset();  // the frame takes its open palettes with it
    EXPECT_EQ(alive, 0);
    CMainFrame::RegisterPalette(kPopupRoom, previous);
}

TEST_F(FrameTest, GridBarSendsCommandOnlyForAnotherDivision)
{
    ModuleValue = 910.9f;
    ASSERT_TRUE(Start());
    CGrigBarDlg& grid = *Frame().gridDialog;
    grid.FillDivisionCombo();
    // The fraction is dropped, not rounded: 910.9 shows as 910, where rounding would give 911.
    EXPECT_EQ(grid.GetLBText(res::kGridDivisionCombo, 0), " 910 / 1");

    // Row 0 stands for one division, which is already in force, so no command follows. Row 3 below
    // gives 3 + 1 = 4 divisions and one command; choosing it again adds none.
    grid.SimulateNotify(res::kGridDivisionCombo, qv::Notify::selectionChanged, 0);
    EXPECT_TRUE(view->commands.empty());

    grid.SimulateNotify(res::kGridDivisionCombo, qv::Notify::selectionChanged, 3);
    EXPECT_EQ(GridDivisions, 4);
    EXPECT_EQ(view->commands, std::vector<int>{res::kGridDivisionChanged});
    grid.SimulateNotify(res::kGridDivisionCombo, qv::Notify::selectionChanged, 3);
    EXPECT_EQ(view->commands.size(), 1u);
    ModuleValue = kDefaultModuleValue;
}

TEST_F(FrameTest, ToolButtonsAndAcceleratorsReachTheView)
{
    ASSERT_TRUE(Start());
    // The view is asked first, then the others; a greyed button cannot be pressed.
    EXPECT_FALSE(qv::test::ClickToolButton(Window(), res::kToolWall));
    // Sent directly, the command does not depend on the button, whose click was just refused.
    Window().SendCommand(res::kToolWall);
    EXPECT_EQ(view->commands, std::vector<int>{res::kToolWall});

    EXPECT_TRUE(qv::test::ClickToolButton(Window(), qv::cmd::kFileNew));
    EXPECT_EQ(view->commands.back(), qv::cmd::kFileNew);
    EXPECT_EQ(doc->newCount, 2);
}

}  // namespace
