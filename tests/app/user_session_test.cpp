// A user's session with the whole program: a small house plan built through
// the document's add services, saved with File/Save As, closed with
// File/New and opened again from the recent files; then edited with the
// mouse and the keys, shown in CAD drawing mode, zoomed, shown on another
// floor, printed to a PDF file, copied to the clipboard, and the program
// closed without saving. Every step checks that no message box came up that
// should not have and that no feedback is left on the view's picture.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <tuple>
#include <vector>

#include "app/main_frame.h"
#include "app/quorvel2_app.h"
#include "app/single_doc_template.h"
#include "dialogs/plan_info_dlg.h"
#include "model/entity.h"
#include "model/entity_list.h"
#include "model/quorvel2_doc.h"
#include "model/settings_globals.h"
#include "model/tool_settings.h"
#include "platform/bitmap.h"
#include "platform/clipboard.h"
#include "platform/command.h"
#include "platform/cp932.h"
#include "platform/cp932_literal.h"
#include "platform/dialog.h"
#include "platform/file.h"
#include "platform/file_dialog.h"
#include "platform/gdi_objects.h"
#include "platform/image.h"
#include "platform/keys.h"
#include "platform/message_box.h"
#include "platform/print.h"
#include "platform/window_test_support.h"
#include "res/resource_ids.h"
#include "tests/app/ui_fixture.h"
#include "tests/platform/answer_in_turn.h"
#include "tests/platform/temp_folder.h"
#include "tests/view/view_fixture.h"
#include "tools/draw_tool.h"
#include "tools/select_tool.h"
#include "view/quorvel_view.h"

namespace {

// What the user can see of an entity and what the file keeps of it.
struct Shown {
    int type, subtype, word2, word3, floor, layer;
    std::uint32_t colour;
    std::vector<float> values;
    std::string text;
    int owner;  // type of the owner, -1 for none
    std::vector<float> ownerValues;
    bool operator==(const Shown&) const = default;
};

std::ostream& operator<<(std::ostream& os, const Shown& s)
{
    os << "{type " << s.type << " sub " << s.subtype << " w2 " << s.word2 << " w3 " << s.word3 << " floor "
       << s.floor << " layer " << s.layer << " colour " << std::hex << s.colour << std::dec << " owner " << s.owner
       << " text '" << s.text << "' values";
    for (float v : s.values)
        os << ' ' << v;
    return os << '}';
}

constexpr COLORREF kWesternFill = 0x80C0FF;
constexpr COLORREF kJapaneseFill = 0x80FFC0;
constexpr COLORREF kWallColour = 0x404040;
constexpr COLORREF kTextColour = 0x800000;
constexpr auto& kWesternLabel = "洋室"_cp932;
constexpr auto& kJapaneseLabel = "和室"_cp932;
constexpr auto& kTitle = "平面図"_cp932;

class UserSessionTest : public ProgramTest {
protected:
    void SetUp() override
    {
        env.xdgDataHome = home / "data";
        env.xdgConfigHome = home / "config";
        previousFileDialog =
            qv::SetFileDialogHook(ChooseFile(dialogPath, [this](const qv::FileDialogRequest&) { ++fileDialogs; }));
        AnswerModalDialogs();
        answerDialog = [](qv::Dialog& dialog) {
            if (dynamic_cast<CPlanInfoDlg*>(&dialog)) {
                dialog.SetItemText(CPlanInfoDlg::kNameEdit, "二部屋の家"_cp932);
                return qv::kIdOk;
            }
            return qv::kIdCancel;
        };
        CadMode = 0;
        ASSERT_NO_FATAL_FAILURE(StartProgram(
            {}, AnswerInTurn(answers, qv::kIdOk, [this](const qv::MessageBoxRequest& box) { boxes.push_back(box.text); })));
        ASSERT_NE(dynamic_cast<CQuorvel2Doc*>(app->Document()), nullptr);
        View().gridOn = 0;
        Frame().SendCommand(res::kToolSelect);
    }

    void TearDown() override
    {
        StopProgram();
        qv::SetFileDialogHook(previousFileDialog);
        InitSettingsGlobals(std::string(), std::string());
    }

    CQuorvel2Doc& Doc() { return *dynamic_cast<CQuorvel2Doc*>(app->Document()); }
    CQuorvelView& View() { return *view; }
    // The main window; the view's is ViewWindow().
    qv::MainWindow& Window() { return app->Frame()->Window(); }
    qv::ViewWindow& ViewWindow() { return View().Window(); }

    // ---- the plan

    // Two rooms side by side (a western room of 3640 x 2730 and a Japanese
    // room of 2730 x 2730) with their walls, a door and a window, a pillar,
    // stairs, a kitchen symbol, a line, a circle, a title, a dimension and
    // the area table, around the middle of the view.
    void BuildHouse()
    {
        CQuorvel2Doc& doc = Doc();
        CQuorvelView& view = View();
        view.ScreenToWorld(&x0, &y0, view.scrollX + ViewWindow().ClientWidth() / 2,
                           view.scrollY + ViewWindow().ClientHeight() / 2);
        x0 = std::round(x0 / 10) * 10 - 3185;
        y0 = std::round(y0 / 10) * 10 - 1365;
        const float xm = x0 + 3640, x1 = x0 + 6370, y1 = y0 + 2730;

        const std::int16_t roomTags[10] = {10, 20, 10, 20, 10, 20, 10, 20, 10, 20};
        {
            EntityAttr a;
            a.type = kEntityRoomRect;
            a.word2 = 1;
            a.word3 = 2;
            a.valueCount = 10;
            const float v[10] = {x0, y0, xm, y0, xm, y1, x0, y1, x0, y0};
            western = doc.AddRoomEntity(a, kWesternLabel, 0, kWesternFill, 150, 2400, 3.64f * 2.73f, x0 + 2300,
                                        y0 + 900, 300, roomTags, v);
            ASSERT_NE(western, nullptr);
        }
        {
            EntityAttr a;
            a.type = kEntityRoomRect;
            a.word2 = 3;
            a.word3 = 3;  // Japanese: shows its mats
            a.valueCount = 10;
            const float v[10] = {xm, y0, x1, y0, x1, y1, xm, y1, xm, y0};
            japanese = doc.AddRoomEntity(a, kJapaneseLabel, 0, kJapaneseFill, 150, 2400, 2.73f * 2.73f, xm + 900,
                                         y0 + 1300, 300, roomTags, v);
            ASSERT_NE(japanese, nullptr);
        }
        const float walls[5][4] = {
            {x0, y0, x1, y0}, {x1, y0, x1, y1}, {x1, y1, x0, y1}, {x0, y1, x0, y0}, {xm, y0, xm, y1}};
        for (const auto& w : walls) {
            EntityAttr a;
            a.type = kEntityWall;
            a.valueCount = 4;
            ASSERT_NE(doc.AddCompositeEntity(w, a, kWallColour, 150, 2400), nullptr);
        }
        {
            EntityAttr a;
            a.type = 120;  // a swing door in the bottom wall of the western room
            a.valueCount = 4;
            const float v[4] = {x0 + 900, y0, x0 + 1700, y0};
            ASSERT_NE(doc.AddCompositeEntity(v, a, 0, 150, 2000), nullptr);
        }
        {
            EntityAttr a;
            a.type = 121;  // a sliding window in its top wall
            a.valueCount = 4;
            const float v[4] = {x0 + 1000, y1, x0 + 2600, y1};
            ASSERT_NE(doc.AddCompositeEntity(v, a, 0, 150, 1100), nullptr);
        }
        {
            EntityAttr a;
            a.type = kEntityPillar;
            a.valueCount = 4;
            const float v[4] = {xm, y0, 120, 0};
            ASSERT_NE(doc.AddCompositeEntity(v, a, 0, 0, 2400), nullptr);
        }
        {
            EntityAttr a;
            a.type = kEntityStairs;
            a.valueCount = 4;
            const float v[4] = {x1 + 1000, y0, x1 + 1000, y1};
            ASSERT_NE(doc.AddCompositeEntity(v, a, 0, 900, 2400), nullptr);
        }
        {
            EntityAttr a;
            a.type = kEntityEquipment;
            a.subtype = 0;  // the first symbol of the first category
            a.valueCount = 3;
            const float v[3] = {x0 + 700, y0 + 2100, 0};
            ASSERT_NE(doc.AddSetubiEntity(v, a, 0, 0, 2400), nullptr);
        }
        {
            EntityAttr a;
            a.type = kEntityLine;
            a.valueCount = 4;
            const std::int16_t tags[4] = {kTagX, kTagY, kTagX2, kTagY2};
            const float v[4] = {x0, y0 - 2500, x0 + 4000, y0 - 2500};
            line = doc.AddEntity(a, tags, 0, v, nullptr, nullptr);
            ASSERT_NE(line, nullptr);
        }
        {
            EntityAttr a;
            a.type = kEntityCircle;
            a.valueCount = 3;
            const std::int16_t tags[3] = {kTagX, kTagY, kTagRadius};
            const float v[3] = {x0 + 5500, y0 - 2500, 600};
            ASSERT_NE(doc.AddEntity(a, tags, 0x008000, v, nullptr, nullptr), nullptr);
        }
        {
            EntityAttr a;
            a.type = kEntityText;
            a.valueCount = 5;
            const std::int16_t tags[5] = {kTagX, kTagY, kTagHeight, kTagWidth, kTagAngle};
            const float v[5] = {x0, y1 + 1500, 500, 500, 0};
            title = doc.AddEntity(a, tags, kTextColour, v, kTitle, nullptr);
            ASSERT_NE(title, nullptr);
        }
        {
            // The house's width above it.
            EntityAttr a;
            a.type = kEntityDimension;
            a.word3 = 0;
            a.valueCount = 15;
            const std::int16_t tags[15] = {10, 11, 12, 13, 14, 15, 16, 18, 19, 21, 22, 40, 41, 50, 51};
            const float v[15] = {0, 200, 0, 1100, 33300, 300, 300, 100, 100, x0, y1, x0, y1 + 600, x1, y1 + 600};
            ASSERT_NE(doc.AddEntity(a, tags, 0, v, nullptr, nullptr), nullptr);
        }
        // The area table from its command, placed with a click right of the
        // stairs.
        Frame().SendCommand(res::kAreaTable);
        ASSERT_EQ(View().bandPurpose, 3);
        Click(Device(x1 + 2000, y1));
        ASSERT_EQ(View().bandPurpose, 0);
        table = nullptr;
        for (Entity* e = doc.m_entities.head; e; e = e->next)
            if (e->type == kEntityAreaTable)
                table = e;
        ASSERT_NE(table, nullptr);
        EXPECT_EQ(AreaTableShown, 1);
        // With the select tool the placing click selects the table too; a
        // click on empty paper drops the selection.
        EXPECT_EQ(table->state, kStateSelected);
        Click(Device(x0 - 1500, y0 - 4500));
        EXPECT_EQ(table->state, kStateNormal);
    }

    // ---- what is shown

    // The drawing's entities in a fixed order (an undo puts entities back at
    // the list's end), without or with what owners build from themselves.
    std::vector<Shown> Snapshot(bool withGenerated)
    {
        std::vector<Shown> all;
        for (const Entity* e = Doc().m_entities.head; e; e = e->next) {
            if (e->state == kStateMarked)
                continue;
            // Rooms keep their label texts; everything else an owner carries
            // is built again from the owner.
            const bool generated = e->parent != nullptr && !(e->type == kEntityText && e->ownerClass == kOwnerRoom);
            if (generated && !withGenerated)
                continue;
            Shown s{e->type, e->subtype, e->word2, e->word3, e->floor, e->layer, e->colour, e->values, e->text, -1, {}};
            if (e->parent) {
                s.owner = e->parent->type;
                s.ownerValues = e->parent->values;
            }
            all.push_back(std::move(s));
        }
        std::sort(all.begin(), all.end(), [](const Shown& a, const Shown& b) {
            return std::tie(a.type, a.values, a.owner, a.ownerValues, a.text, a.subtype, a.word2, a.word3) <
                   std::tie(b.type, b.values, b.owner, b.ownerValues, b.text, b.subtype, b.word2, b.word3);
        });
        return all;
    }

    bool OnScreen(qv::Point p)
    {
        return p.x >= 0 && p.y >= 0 && p.x < ViewWindow().ClientWidth() && p.y < ViewWindow().ClientHeight();
    }

    // The picture as it stands equals the picture painted afresh.
    // With `highlight`, pixels of those colours may stand where the fresh
    // picture has others.
    void ExpectPictureMatchesDrawing(const char* step, std::vector<qv::ColorRef> highlight = {})
    {
        std::vector<std::uint32_t> shown = Pixels();
        View().PaintWindow();
        const std::vector<std::uint32_t> fresh = Pixels();
        const int stride = Image().Stride();
        int differ = 0, firstX = -1, firstY = -1;
        for (std::size_t i = 0; i < shown.size(); ++i) {
            if (shown[i] == fresh[i])
                continue;
            const int x = static_cast<int>(i) % stride, y = static_cast<int>(i) / stride;
            const std::uint32_t argb = shown[i];
            const qv::ColorRef c = ((argb >> 16) & 0xFF) | (argb & 0xFF00) | ((argb & 0xFF) << 16);
            if (std::find(highlight.begin(), highlight.end(), c) != highlight.end())
                continue;
            if (differ++ == 0)
                firstX = x, firstY = y;
        }
        EXPECT_EQ(differ, 0) << "feedback or stale pixels left on the view after " << step << ", first at "
                             << firstX << ", " << firstY;
    }
    // The selection's colour and its grips (green squares edged black).
    static std::vector<qv::ColorRef> Highlight()
    {
        return {qv::ResolveColor(kSelectedColour), 0x00FF00u, 0x000000u};
    }
    int CountColour(qv::Point p, qv::ColorRef colour, int radius)
    {
        int n = 0;
        for (int y = p.y - radius; y <= p.y + radius; ++y)
            for (int x = p.x - radius; x <= p.x + radius; ++x)
                n += Image().GetPixel(x, y) == colour;
        return n;
    }
    int Ink(int x0, int y0, int x1, int y1)
    {
        int n = 0;
        for (int y = y0; y < y1; ++y)
            for (int x = x0; x < x1; ++x) {
                const qv::ColorRef c = Image().GetPixel(x, y);
                n += c != 0xFFFFFFu && c != qv::kInvalidColor;
            }
        return n;
    }
    // The room fills, a wall and the title where the plan puts them.
    void ExpectPlanShown(const char* step)
    {
        SCOPED_TRACE(step);
        const qv::Point inWestern = Device(x0 + 2800, y0 + 700);
        ASSERT_TRUE(OnScreen(inWestern));
        EXPECT_GT(CountColour(inWestern, kWesternFill, 2), 20);
        // The Japanese room's mats draw lines over its fill; most of a small
        // square inside is fill.
        EXPECT_GT(CountColour(Device(x0 + 3640 + 700, y0 + 700), kJapaneseFill, 2), 10);
        // The bottom wall between the door and the pillar.
        const qv::Point onWall = Device(x0 + 2600, y0);
        EXPECT_GT(CountColour(onWall, kWallColour, 1), 0);
        // The title's text in its box, nothing of it above.
        const qv::Point base = Device(x0, y0 + 2730 + 1500);
        const qv::Point top = Device(x0 + 1500, y0 + 2730 + 2000);
        EXPECT_GT(CountColour(qv::Point{(base.x + top.x) / 2, (base.y + top.y) / 2}, kTextColour,
                              std::max(2, (top.x - base.x) / 2)),
                  10);
    }
    void SaveShot(const char* name)
    {
        if (const char* folder = std::getenv("QUORVEL_SHOTS")) {
            EXPECT_TRUE(Image().Save(std::string(folder) + "/" + name + ".png"));
        }
    }
    void ExpectNoBox(const char* step)
    {
        EXPECT_TRUE(boxes.empty()) << step << ": " << qv::Cp932ToUtf8(boxes.empty() ? std::string() : boxes[0]);
        boxes.clear();
    }

    // Saves through File/Save As, empties with File/New and opens the file
    // again from the first recent file.
    void SaveNewAndReopen()
    {
        dialogPath = home / "house.qvl";
        Window().SendCommand(qv::cmd::kFileSaveAs);
        qv::test::ProcessEvents();
        ASSERT_TRUE(qv::GetFileStatus(dialogPath));
        EXPECT_FALSE(Doc().IsModified());
        EXPECT_EQ(Window().Title(), "house.qvl - Quorvel2");
        ExpectNoBox("save as");

        Window().SendCommand(qv::cmd::kFileNew);
        qv::test::ProcessEvents();
        ExpectNoBox("new");
        EXPECT_TRUE(Doc().PathName().empty());
        ASSERT_NE(Doc().m_entities.head, nullptr);
        EXPECT_EQ(Doc().m_entities.head->next, nullptr);

        Window().UpdateCommandStates();
        EXPECT_TRUE(Window().ShownState(qv::cmd::kFileMruFirst).enabled);
        Window().SendCommand(qv::cmd::kFileMruFirst);
        qv::test::ProcessEvents();
        ExpectNoBox("open recent");
        EXPECT_EQ(Doc().PathName(), dialogPath);
        EXPECT_FALSE(Doc().IsModified());
        View().gridOn = 0;
        View().PaintWindow();
    }

    // The plan built, saved and opened again.
    void BuildSaveAndReopen()
    {
        BuildHouse();
        if (!HasFatalFailure())
            SaveNewAndReopen();
    }

    Entity* Find(int type, float x, float y)
    {
        for (Entity* e = Doc().m_entities.head; e; e = e->next)
            if (e->type == type && e->state != kStateMarked && e->values.size() >= 2 &&
                std::fabs(e->values[0] - x) < 0.5f && std::fabs(e->values[1] - y) < 0.5f)
                return e;
        return nullptr;
    }

    ScopedEnv homeVar{"HOME", home.Path()};
    ScopedEnv dataVar{"XDG_DATA_HOME", home / "data"};
    ScopedEnv configVar{"XDG_CONFIG_HOME", home / "config"};
    std::vector<std::string> boxes;
    std::deque<int> answers;
    std::string dialogPath;
    int fileDialogs = 0;
    // The dialogs counted by ProgramTest, by this fixture's name.
    int& dialogs = dialogsShown;

    float x0 = 0, y0 = 0;
    Entity* western = nullptr;
    Entity* japanese = nullptr;
    Entity* line = nullptr;
    Entity* title = nullptr;
    Entity* table = nullptr;

private:
    qv::FileDialogHook previousFileDialog;
};

TEST_F(UserSessionTest, HousePlanSavedClosedAndReopenedFromTheRecentFilesShowsAsItWas)
{
    BuildHouse();
    if (HasFatalFailure())
        return;
    ExpectNoBox("building the plan");
    View().PaintWindow();
    ExpectPlanShown("built");
    SaveShot("built");
    const std::vector<Shown> saved = Snapshot(false);
    const std::vector<Shown> savedAll = Snapshot(true);

    SaveNewAndReopen();
    if (HasFatalFailure())
        return;
    EXPECT_EQ(dialogs, 1);  // the drawing information, at the first save
    EXPECT_EQ(Doc().m_planInfo.name, std::string("二部屋の家"_cp932));
    const std::vector<Shown> reopened = Snapshot(false);
    ASSERT_EQ(reopened.size(), saved.size());
    for (std::size_t i = 0; i < saved.size(); ++i)
        EXPECT_EQ(reopened[i], saved[i]) << "entity " << i;
    // The generated children come back the same too.
    EXPECT_EQ(Snapshot(true), savedAll);
    ExpectPlanShown("reopened");
    ExpectPictureMatchesDrawing("reopening");
    SaveShot("reopened");
}

// The area table stays in step with the rooms of a drawing opened again:
// its button shows it on, and stretching a room with the mouse puts the
// new sum into it.
TEST_F(UserSessionTest, AReopenedPlanKeepsItsAreaTableInStepWithTheRooms)
{
    BuildSaveAndReopen();
    if (HasFatalFailure())
        return;
    const auto areaTable = [this]() -> Entity* {
        for (Entity* e = Doc().m_entities.head; e; e = e->next)
            if (e->type == kEntityAreaTable && e->state != kStateMarked)
                return e;
        return nullptr;
    };
    const auto firstFloorRooms = [this] {
        double sum = 0;
        for (const Entity* e = Doc().m_entities.head; e; e = e->next)
            if ((e->type == kEntityRoomRect || e->type == kEntityRoomLines) && e->state != kStateMarked &&
                e->floor == 0)
                sum += e->aux3;
        return sum;
    };
    ASSERT_NE(areaTable(), nullptr);
    Window().UpdateCommandStates();
    EXPECT_TRUE(Window().ShownState(res::kAreaTable).checked);
    const double before = firstFloorRooms();
    EXPECT_NEAR(areaTable()->values[6], before, 0.01);

    // The western room selected by a click inside it, its left edge dragged
    // outwards by the grip at the edge's middle.
    western = Find(kEntityRoomRect, x0, y0);
    ASSERT_NE(western, nullptr);
    Click(Device(x0 + 2800, y0 + 400));
    ASSERT_EQ(western->state, kStateSelected);
    const qv::Point grip = Device(x0, y0 + 1365);
    Drag(grip, qv::Point{grip.x - 40, grip.y});
    ExpectNoBox("the edge drag");
    const double after = firstFloorRooms();
    ASSERT_GT(after, before + 1.0) << "the edge drag did not stretch the room";
    ASSERT_NE(areaTable(), nullptr);
    EXPECT_NEAR(areaTable()->values[6], after, 0.01);
    EXPECT_TRUE(Doc().IsModified());
}


bool HavePdftoppm()
{
    return std::system("command -v pdftoppm >/dev/null 2>&1") == 0;
}

TEST_F(UserSessionTest, MouseEditsViewCommandsPrintCopyAndCloseWithoutSaving)
{
    BuildSaveAndReopen();
    if (HasFatalFailure())
        return;
    std::vector<std::uint8_t> savedBytes;
    ASSERT_TRUE(qv::ReadWholeFile(dialogPath, savedBytes, 1 << 30));
    const std::vector<Shown> plan = Snapshot(false);
    const std::vector<Shown> planAll = Snapshot(true);
    const std::vector<std::uint32_t> planPixels = Pixels();
    line = Find(kEntityLine, x0, y0 - 2500);
    ASSERT_NE(line, nullptr);

    // A click on the line selects it.
    Click(Device(x0 + 1000, y0 - 2500));
    EXPECT_EQ(line->state, kStateSelected);
    ExpectNoBox("click on the line");
    ExpectPictureMatchesDrawing("the click on the line");

    // A drag moves it by the distance dragged.
    const qv::Point from = Device(x0 + 1000, y0 - 2500);
    const qv::Point to{from.x + 30, from.y - 20};
    Drag(from, to);
    Entity* moved = nullptr;
    for (Entity* e = Doc().m_entities.head; e; e = e->next)
        if (e->type == kEntityLine && e->parent == nullptr && e->state != kStateMarked)
            moved = e;
    ASSERT_NE(moved, nullptr);
    EXPECT_GT(moved->values[0], x0 + 400);
    EXPECT_GT(moved->values[1], y0 - 2500 + 300);
    EXPECT_TRUE(Doc().IsModified());
    ExpectNoBox("drag");
    ExpectPictureMatchesDrawing("the drag");
    SaveShot("dragged");

    // Ctrl+Z puts it back.
    Key('Z', qv::kModControl);
    qv::test::ProcessEvents();
    EXPECT_EQ(Snapshot(false), plan);
    ExpectNoBox("undo of the drag");
    ExpectPictureMatchesDrawing("the undo of the drag");

    // A click on empty paper clears the selection; a box around the western
    // room selects it with what lies inside, Delete takes them away.
    Click(Device(x0 - 1500, y0 - 4500));
    for (const Entity* e = Doc().m_entities.head; e; e = e->next)
        EXPECT_NE(e->state, kStateSelected);
    western = Find(kEntityRoomRect, x0, y0);
    ASSERT_NE(western, nullptr);
    Drag(Device(x0 - 400, y0 + 2730 + 400), Device(x0 + 3640 + 200, y0 - 400));
    EXPECT_EQ(western->state, kStateSelected);
    EXPECT_EQ(TheSelectTool.picked, nullptr);
    SaveShot("box");
    // The selection shows as a fresh paint shows it, and no rubber
    // rectangle is left.
    ExpectPictureMatchesDrawing("the box");
    // Delete acts only on a click selection: after a box it does nothing.
    Key(qv::vk::kDelete);
    qv::test::ProcessEvents();
    EXPECT_NE(Find(kEntityRoomRect, x0, y0), nullptr);
    EXPECT_EQ(western->state, kStateSelected);
    // A click in the room (away from everything else) selects it alone.
    Click(Device(x0 - 1500, y0 - 4500));
    EXPECT_EQ(western->state, kStateNormal);
    Click(Device(x0 + 2800, y0 + 400));
    EXPECT_EQ(western->state, kStateSelected);
    EXPECT_EQ(TheSelectTool.picked, western);
    SaveShot("room-clicked");
    // The walls, door, window and kitchen in it still show.
    ExpectPictureMatchesDrawing("the click in the room");
    Key(qv::vk::kDelete);
    qv::test::ProcessEvents();
    EXPECT_EQ(Find(kEntityRoomRect, x0, y0), nullptr);
    EXPECT_NE(Find(kEntityRoomRect, x0 + 3640, y0), nullptr);
    EXPECT_EQ(CountColour(Device(x0 + 2800, y0 + 700), kWesternFill, 2), 0);
    ExpectNoBox("delete");
    ExpectPictureMatchesDrawing("the delete");
    SaveShot("deleted");

    Key('Z', qv::kModControl);
    qv::test::ProcessEvents();
    EXPECT_EQ(Snapshot(false), plan);
    EXPECT_EQ(Snapshot(true), planAll);
    ExpectPlanShown("undo of the delete");
    ExpectNoBox("undo of the delete");
    ExpectPictureMatchesDrawing("the undo of the delete");
    // Nothing stays selected: the picture is the plan's as it was opened.
    View().PaintWindow();
    EXPECT_TRUE(Pixels() == planPixels);

    // CAD drawing mode on and off: the same plan, the same picture.
    Frame().SendCommand(res::kCadMode);
    EXPECT_EQ(CadMode, 1);
    ExpectNoBox("CAD drawing mode on");
    ExpectPictureMatchesDrawing("CAD drawing mode on");
    SaveShot("cad");
    Frame().SendCommand(res::kCadMode);
    EXPECT_EQ(CadMode, 0);
    ExpectNoBox("CAD drawing mode off");
    EXPECT_EQ(Snapshot(false), plan);
    EXPECT_EQ(Snapshot(true), planAll);
    View().PaintWindow();
    EXPECT_TRUE(Pixels() == planPixels) << "CAD drawing mode left the picture changed";

    // Zoom in and out, then Fit All shows the whole plan.
    const float zoom = View().zoom;
    Frame().SendCommand(res::kZoomIn);
    EXPECT_GT(View().zoom, zoom);
    ExpectPictureMatchesDrawing("zoom in");
    const float zoomedIn = View().zoom;
    Frame().SendCommand(res::kZoomOut);
    EXPECT_LT(View().zoom, zoomedIn);
    ExpectPictureMatchesDrawing("zoom out");
    Frame().SendCommand(res::kFitAll);
    ExpectNoBox("zoom");
    ExpectPictureMatchesDrawing("fit all");
    for (auto [x, y] : {std::pair{x0 - 10, y0 - 3100}, std::pair{x0 + 5500 + 600, y0 - 2500},
                        std::pair{x0 + 6370 + 1900, y0}, std::pair{x0, y0 + 2730 + 2000}}) {
        EXPECT_TRUE(OnScreen(Device(x, y))) << x << ", " << y;
    }
    ExpectPlanShown("fit all");
    SaveShot("fitall");
    const std::vector<std::uint32_t> fitPixels = Pixels();

    // Floor 2 shows none of the first floor's colours; back on floor 1 the
    // picture is as before.
    Frame().SendCommand(res::kFloor1 + 1);
    EXPECT_EQ(View().currentFloor, 1);
    EXPECT_EQ(CountColour(Device(x0 + 2800, y0 + 700), kWesternFill, 2), 0);
    ExpectPictureMatchesDrawing("floor 2");
    Frame().SendCommand(res::kFloor1);
    EXPECT_EQ(View().currentFloor, 0);
    ExpectNoBox("floors");
    EXPECT_TRUE(Pixels() == fitPixels) << "floor 1 shows otherwise after floor 2";

    // Printed to a PDF file through the view's print page.
    qv::PrintJob job = View().MakePrintJob();
    job.pdfPath = home / "house.pdf";
    ASSERT_EQ(qv::PrintDocument(job, [this](qv::Dc& dc, const qv::PrintPageInfo& page) {
                  View().PrintPage(dc, page);
              }),
              qv::PrintResult::printed);
    std::vector<std::uint8_t> pdf;
    ASSERT_TRUE(qv::ReadWholeFile(job.pdfPath, pdf, 1 << 30));
    ASSERT_GT(pdf.size(), 4u);
    EXPECT_EQ(std::string(pdf.begin(), pdf.begin() + 4), "%PDF");
    ExpectNoBox("print");
    ExpectPictureMatchesDrawing("printing");
    if (HavePdftoppm()) {
        const std::string command = "pdftoppm -r 50 -png -singlefile '" + job.pdfPath + "' '" + (home / "page") + "'";
        ASSERT_EQ(std::system(command.c_str()), 0);
        qv::Image page;
        ASSERT_TRUE(page.Load(home / "page.png"));
        int ink = 0;
        for (int y = 0; y < page.Height(); ++y)
            for (int x = 0; x < page.Width(); ++x)
                ink += (page.Pixel(x, y) & 0xFFFFFFu) != 0xFFFFFFu;
        EXPECT_GT(ink, 1000) << "the printed page is empty";
    }

    // Copied to the clipboard as a metafile and an image.
    Frame().SendCommand(qv::cmd::kEditCopy);
    const std::vector<std::string> formats = qv::ClipboardFormats();
    EXPECT_NE(std::find(formats.begin(), formats.end(), qv::kEmfMimeType), formats.end());
    EXPECT_NE(std::find(formats.begin(), formats.end(), qv::kPngMimeType), formats.end());
    ExpectNoBox("copy");
    ExpectPictureMatchesDrawing("the copy");

    // Closed with the edits given up: one question, answered No; the file
    // stays as saved.
    EXPECT_TRUE(Doc().IsModified());
    const int fileDialogsBefore = fileDialogs;
    answers = {qv::kIdNo};
    Window().SendCommand(qv::cmd::kAppExit);
    qv::test::ProcessEvents();
    EXPECT_FALSE(Window().IsVisible());
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(fileDialogs, fileDialogsBefore);
    boxes.clear();
    app.reset();
    EXPECT_TRUE(boxes.empty());
    std::vector<std::uint8_t> bytes;
    ASSERT_TRUE(qv::ReadWholeFile(dialogPath, bytes, 1 << 30));
    EXPECT_TRUE(bytes == savedBytes);
}

}  // namespace
