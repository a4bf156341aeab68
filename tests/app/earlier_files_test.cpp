// Drawings written by earlier versions of the program (tests/fixtures/compat)
// open as the same drawing drawn today does, and keep doing so through an
// unchanged property dialog on every object and a move of everything: a
// value whose meaning changed since is read so that nothing jumps.
#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "dialogs/edit_properties.h"
#include "platform/cp932_literal.h"
#include "platform/dialog.h"
#include "platform/file_dialog.h"
#include "tests/model/cad_fixture.h"
#include "tests/platform/temp_folder.h"
#include "tests/tools/arch/plan_fixture.h"

namespace {

const std::filesystem::path kFixtures = std::filesystem::path(QUORVEL_TEST_DATA) / "fixtures/compat";

void AddDraft(CQuorvel2Doc* doc, int type, std::vector<std::int16_t> tags, std::vector<float> values,
              COLORREF colour, const std::string& text = "", int subtype = 0, int pen = 12, int layer = 0)
{
    EntityAttr a;
    a.type = static_cast<std::int16_t>(type);
    a.subtype = static_cast<std::int16_t>(subtype);
    a.word3 = static_cast<std::int16_t>(pen);
    a.layer = static_cast<std::int16_t>(layer);
    a.valueCount = static_cast<std::int16_t>(values.size());
    doc->AddEntity(a, tags.data(), colour, values.data(), text.empty() ? nullptr : text.c_str(), nullptr);
}

class EarlierFilesTest : public PlanToolTest {
protected:
    void TearDown() override
    {
        qv::SetFileDialogHook({});
        PlanToolTest::TearDown();
    }

    // The drawing of the fixtures, drawn with today's tools.
    void DrawEveryKind()
    {
        DrawTwoRoomPlan();
        // The area table.
        Command(res::kAreaTable);
        ClickNode(12, 4);
        Command(res::kToolSelect);

        // Drafting entities of every kind, right of the plan; black, red and blue.
        const float x0 = NodeX(14), y0 = NodeY(0);
        const COLORREF black = 0x000000, red = 0x0000FF, blue = 0xFF0000;
        AddDraft(doc, kEntityPoint, {10, 20}, {x0, y0}, black);
        AddDraft(doc, kEntityLine, {10, 20, 11, 22}, {x0, y0 - 1000, x0 + 3000, y0 - 1000}, black, "", 0, 12);
        AddDraft(doc, kEntityLine, {10, 20, 11, 22}, {x0, y0 - 1500, x0 + 3000, y0 - 1500}, red, "", 0, 21);
        AddDraft(doc, kEntityLine, {10, 20, 11, 22}, {x0, y0 - 2000, x0 + 3000, y0 - 2000}, blue, "", 0, 31);
        AddDraft(doc, kEntityHGuide, {10, 20, 11, 22}, {-9999999, y0 + 700, 9999999, y0 + 700}, black);
        AddDraft(doc, kEntitySpline, {10, 20, 10, 20, 10, 20}, {x0, y0 - 3000, x0 + 500, y0 - 2200, x0 + 1000, y0 - 3000},
                 black, "", 0, 32);
        std::vector<float> curve;
        for (int i = 0; i < 12; ++i) {
            curve.push_back(x0 + static_cast<float>(i) * 100.0f);
            curve.push_back(y0 - 4000 + static_cast<float>((i % 3) * 150));
        }
        AddDraft(doc, kEntityFreehand, {}, curve, black);
        AddDraft(doc, kEntityCircle, {10, 20, 40}, {x0 + 4000, y0 - 1000, 250}, red);
        AddDraft(doc, kEntityArc, {10, 20, 40, 50, 51}, {x0 + 4000, y0 - 2000, 300, 30, 150}, blue, "", 0, 43);
        AddDraft(doc, kEntityText, {10, 20, 30, 40, 50}, {x0, y0 - 5000, 200, 200, 15}, black, std::string("台所 3640"_cp932), 1);
        AddDraft(doc, kEntityLeaderText, {10, 20, 30, 40, 50, 60, 61, 70, 71, 80, 81},
                 {x0 + 1200, y0 - 5400, 150, 150, 0, x0 + 900, y0 - 5000, x0 + 1100, y0 - 5350, x0 + 1700, y0 - 5350},
                 black, std::string("注記"_cp932), 11);
        AddDraft(doc, kEntityDimension, {10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20, 21, 22, 40, 41, 50, 51, 60, 61},
                 {0, 100, 0, 1100, 0, 300, 300, 300, 100, 100, 100, x0 - 1500, y0 - 6500, x0 - 1500, y0 - 7500,
                  x0 - 500, y0 - 7500, x0 + 500, y0 - 7500},
                 black, "", 1);
        AddDraft(doc, kEntityPaint, {10, 20, 1, 2, 3, 4, 5, 10, 20, 10, 20},
                 {x0 + 5000, y0 - 500, x0 + 5250, y0 - 500, 250, x0 + 5500, y0 - 500, x0 + 5500, y0 - 700,
                  x0 + 5000, y0 - 500},
                 red, "", 3);
        AddDraft(doc, kEntityHatch, {1, 0, 0, 60, 61, 62, 63, 50, 51, 52},
                 {300, 100, 45, x0 + 6700, y0 - 300, x0 + 7300, y0 + 300, x0 + 7000, y0, 300}, blue, "", 2);
        AddDraft(doc, kEntityPolygon, {}, {x0 + 5500, y0 - 2000, x0 + 6500, y0 - 2000, x0 + 6000, y0 - 1200,
                                           x0 + 5500, y0 - 2000}, black);
    }

    // The drawing entity by entity, as a file keeps it: serials and states
    // left out (each open numbers afresh), the floats a child copies of its
    // owner left out (no file keeps them), and the wall inset of stairs and
    // equipment (kept only since it was added).
    std::vector<std::string> Drawing() const
    {
        std::vector<std::string> rows = Snapshot(doc->m_entities);
        std::size_t i = 0;
        for (const Entity* e = doc->m_entities.head; e; e = e->next, ++i) {
            // type subtype word2 word3 state floor layer count class serial aux1 aux2 aux3 ...
            std::vector<std::string> fields;
            std::size_t at = 0;
            for (int f = 0; f < 13; ++f) {
                const std::size_t end = rows[i].find(' ', at);
                fields.push_back(rows[i].substr(at, end - at));
                at = end + 1;
            }
            fields[4] = fields[9] = "-";
            if (e->parent != nullptr)
                fields[10] = fields[11] = "-";
            if (e->parent != nullptr || e->type == kEntityStairs || e->type == kEntityEquipment)
                fields[12] = "-";
            std::string row;
            for (const std::string& f : fields)
                row += f + ' ';
            rows[i] = row + rows[i].substr(at);
        }
        return rows;
    }

    // The own file dropped on the window; the others through their open
    // commands.
    void Open(const std::filesystem::path& path)
    {
        doc->SetModifiedFlag(false);
        if (path.extension() == ".qvl") {
            qv::test::DropFiles(Frame().Window(), {path.string()});
        } else {
            qv::SetFileDialogHook([path](const qv::FileDialogRequest&, std::string& answer) {
                answer = path.string();
                return true;
            });
            Command(path.extension() == ".jww" ? res::kOpenJww : res::kOpenPko);
            qv::SetFileDialogHook({});
        }
        qv::test::ProcessEvents();
    }

    // Every object with a property dialog opened once and answered OK with
    // nothing changed.
    void EditEveryObjectUnchanged()
    {
        const qv::ModalDialogHook previous = qv::SetModalDialogHook([](qv::Dialog&) { return qv::kIdOk; });
        std::set<const Entity*> done;
        for (;;) {
            Entity* next = nullptr;
            for (Entity* e = doc->m_entities.head; e && !next; e = e->next)
                if (e->parent == nullptr && e->state != kStateMarked && !done.count(e) && HasPropertyDialog(*e))
                    next = e;
            if (!next)
                break;
            std::set<const Entity*> before;
            for (const Entity* e = doc->m_entities.head; e; e = e->next)
                before.insert(e);
            done.insert(next);
            EditEntityProperties(view, next);
            for (const Entity* e = doc->m_entities.head; e; e = e->next)
                if (!before.count(e))
                    done.insert(e);
        }
        qv::SetModalDialogHook(previous);
    }

    // Everything boxed with the move tool and moved by one module.
    void MoveEverything()
    {
        ToolKind = kToolKindMove;
        ToolSubMode = kMoveRowMove;
        ToolStep = 0;
        Drag(Device(NodeX(-6), NodeY(8)), Device(NodeX(30), NodeY(-12)));
        ClickNode(2, -6);
        ClickNode(3, -6);
        Command(res::kToolSelect);
    }

    // The drawing after each step: opened, every dialog answered OK, moved.
    std::vector<std::vector<std::string>> OpenAndEdit(const std::filesystem::path& path)
    {
        std::vector<std::vector<std::string>> stages;
        Open(path);
        stages.push_back(Drawing());
        EditEveryObjectUnchanged();
        stages.push_back(Drawing());
        MoveEverything();
        stages.push_back(Drawing());
        return stages;
    }

    void ExpectSameStages(const std::vector<std::vector<std::string>>& earlier,
                          const std::vector<std::vector<std::string>>& today)
    {
        const char* names[] = {"opened", "after an unchanged OK on every object", "after a move"};
        ASSERT_EQ(earlier.size(), today.size());
        for (std::size_t s = 0; s < earlier.size(); ++s) {
            EXPECT_EQ(earlier[s].size(), today[s].size()) << names[s];
            for (std::size_t i = 0; i < std::min(earlier[s].size(), today[s].size()); ++i)
                EXPECT_EQ(earlier[s][i], today[s][i]) << names[s] << ", entity " << i;
        }
    }

    // The drawing saved today in the format of `extension`: the own file,
    // or an export in CAD drawing mode.
    std::filesystem::path SaveToday(const TempFolder& folder, const std::string& extension)
    {
        const std::filesystem::path path = std::filesystem::path(folder.Path()) / ("today." + extension);
        if (extension == "qvl") {
            doc->m_infoEntered = 1;
            EXPECT_TRUE(doc->OnSaveDocument(path.string()));
            return path;
        }
        qv::SetFileDialogHook([path](const qv::FileDialogRequest&, std::string& answer) {
            answer = path.string();
            return true;
        });
        doc->ToggleCadMode();
        Command(extension == "jww" ? res::kSaveJww : res::kSavePko);
        doc->ToggleCadMode();
        qv::SetFileDialogHook({});
        return path;
    }
};

TEST_F(EarlierFilesTest, EachFormatOpensAndEditsAsTheSameDrawingSavedToday)
{
    DrawEveryKind();
    ASSERT_TRUE(boxes.empty());
    TempFolder folder;
    std::vector<std::filesystem::path> today;
    for (const char* extension : {"qvl", "jww", "pko"})
        today.push_back(SaveToday(folder, extension));
    ASSERT_TRUE(boxes.empty());

    int k = 0;
    for (const char* extension : {"qvl", "jww", "pko"}) {
        SCOPED_TRACE(extension);
        const auto earlier = OpenAndEdit(kFixtures / (std::string("plan.") + extension));
        EXPECT_TRUE(boxes.empty()) << qv::Cp932ToUtf8(boxes.front());
        const auto now = OpenAndEdit(today[k++]);
        EXPECT_TRUE(boxes.empty());
        ExpectSameStages(earlier, now);
    }
}

}  // namespace
