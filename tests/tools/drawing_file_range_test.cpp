// Edits that would carry an entity, or the children of an object, beyond
// what the drawing file keeps, in the running program: each transform of the
// move tool and the select tool's drag is refused before anything changes,
// with the message that names the field; the save of a drawing that holds
// such an entity anyway names the entity, and Edit/Undo of the edit that
// brought it makes the drawing savable again.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "model/drawing_file_loss.h"
#include "model/user_origin.h"
#include "platform/cp932_literal.h"
#include "tests/model/drawing_fields.h"
#include "tests/platform/temp_folder.h"
#include "tests/tools/draft/draft_fixture.h"

namespace {

// The largest value of a line the drawing file keeps.
constexpr float kTop = 100000000.0f;

class DrawingFileRangeTest : public DraftToolTest {
protected:
    void TearDown() override
    {
        ToolSettings::moveScale = 1.0f;
        ToolSettings::moveAngle = 0.0f;
        DraftToolTest::TearDown();
    }

    std::vector<EntityFieldsInList> Drawing() const { return DrawingFields(doc->m_entities, {.state = true}); }
    bool Saves()
    {
        const std::size_t before = ui.messages.size();
        const bool saved = doc->OnSaveDocument(folder.Path() + "/plan.qvl");
        ui.messages.resize(before);
        return saved;
    }
    // The move tool's row on a box around the figure near the view's middle,
    // then the base and the destination clicked.
    void UseMoveTool(int row, float scale, float angle, qv::Point base, qv::Point destination)
    {
        ToolSettings::moveScale = scale;
        ToolSettings::moveAngle = angle;
        ToolKind = kToolKindMove;
        ToolSubMode = row;
        ToolStep = 0;
        Drag(Device(cx - 2500, cy + 1500), Device(cx + 2500, cy - 1500));
        Click(base);
        Click(destination);
        ToolSettings::moveScale = 1.0f;
        ToolSettings::moveAngle = 0.0f;
        Frame().SendCommand(res::kToolSelect);
    }

    TempFolder folder;
};

// Each kind lies in the view, reaching to the file's top where it can; each
// transform would carry it, or its children, beyond: the move tool's move,
// copy and turn with a scale, and the select tool's drag of what reaches the
// top.
TEST_F(DrawingFileRangeTest, EveryTransformBeyondTheDrawingFileIsRefusedBeforeAnythingChanges)
{
    struct Kind {
        const char* name;
        std::function<void(float right)> place;  // from cx - 1000 to `right`
        bool reachesTheTop;
    };
    const auto object = [this](int type, int subtype, float aux2, int count) {
        return [this, type, subtype, aux2, count](float right) {
            EntityAttr a;
            a.type = static_cast<std::int16_t>(type);
            a.subtype = static_cast<std::int16_t>(subtype);
            a.valueCount = static_cast<std::int16_t>(count);
            const float v[] = {cx - 1000, cy, count == 3 ? 300 : right, cy};
            ASSERT_NE(doc->AddCompositeEntity(v, a, 0, aux2, 2400), nullptr);
        };
    };
    const std::vector<Kind> kinds = {
        {"a line", [this](float right) { AddDocLine(*doc, cx - 1000, cy, right, cy); }, true},
        {"a sliding window", object(121, 4, 150, 4), true},
        // Stairs to the top would hold a tread every step of the way.
        {"stairs", object(kEntityStairs, 0, 910, 4), false},
        {"a pillar", object(kEntityPillar, 0, 0, 3), false},
        {"a kitchen",
         [this](float) {
             EntityAttr a;
             a.type = kEntityEquipment;
             a.valueCount = 5;
             const float v[] = {cx - 1000, cy, 0, 0, 0};
             ASSERT_NE(doc->AddSetubiEntity(v, a, 0, 910, 500), nullptr);
         },
         false},
    };
    struct Transform {
        const char* name;
        std::function<void()> apply;
        const char* field;  // the field the message names; null: none
        bool fromTheTop;    // on the kinds that reach the top
    };
    const qv::Point base = Device(cx - 1000, cy - 1000);
    const std::vector<Transform> transforms = {
        {"the move tool's move with a scale of 200000", [&] { UseMoveTool(kMoveRowMove, 200000, 0, base, base); },
         "倍率・縮尺率", false},
        {"the move tool's copy with a scale of 200000", [&] { UseMoveTool(kMoveRowCopy, 200000, 0, base, base); },
         "倍率・縮尺率", false},
        {"the move tool's turn by 90 degrees with a scale of 200000",
         [&] { UseMoveTool(kMoveRowMove, 200000, 90, base, base); }, "倍率・縮尺率", false},
        {"the select tool's drag to the right",
         [this] {
             const qv::Point at = Device(cx - 500, cy);
             Click(at);
             Drag(at, Device(cx + 500, cy));
             Click(Device(cx, cy - 1400));
         },
         nullptr, true},
    };
    for (const Kind& kind : kinds)
        for (const Transform& transform : transforms) {
            if (transform.fromTheTop && !kind.reachesTheTop)
                continue;
            SCOPED_TRACE(std::string(kind.name) + ", " + transform.name);
            doc->SetModifiedFlag(false);
            Frame().SendCommand(qv::cmd::kFileNew);
            qv::test::ProcessEvents();
            ASSERT_NO_FATAL_FAILURE(kind.place(transform.fromTheTop ? kTop - 100 : cx + 1000));
            DiscardUndo(&doc->m_entities);
            Frame().SendCommand(res::kToolSelect);
            view->PaintWindow();
            const std::vector<EntityFieldsInList> before = Drawing();
            ui.messages.clear();

            transform.apply();
            EXPECT_EQ(Drawing(), before);
            const std::string field = transform.field != nullptr ? qv::Utf8ToCp932(transform.field) : "";
            EXPECT_EQ(ui.messages.size(), 1u);
            if (!ui.messages.empty()) {
                EXPECT_EQ(ui.messages[0],
                          DrawingFileLossMessage(DrawingFileLoss{DrawingFileLoss::Kind::value, 0}, field))
                    << qv::Cp932ToUtf8(ui.messages[0]);
            }
            EXPECT_TRUE(Saves());
            ExpectPictureMatchesDrawing();
        }
}

// A drawing that holds a line beyond the file's top, added last by a path
// the add services do not guard: the save names it; Edit/Undo takes the
// edit back and the drawing saves.
TEST_F(DrawingFileRangeTest, TheSaveNamesTheEntityItCannotKeepAndUndoMakesTheDrawingSavable)
{
    AddDocLine(*doc, cx - 1000, cy, cx + 1000, cy);
    DiscardUndo(&doc->m_entities);
    EntityAttr a;
    a.type = kEntityLine;
    a.floor = 1;
    a.layer = 3;
    a.valueCount = 4;
    const std::int16_t tags[] = {kTagX, kTagY, kTagX2, kTagY2};
    const float v[] = {kUserOriginX + 1200, kUserOriginY - 350, kTop * 2, cy};
    Entity* lost = nullptr;
    ASSERT_EQ(CreateEntity(a, nullptr, &doc->m_entities, tags, 0, v, nullptr, &lost), 0);
    ui.messages.clear();
    EXPECT_FALSE(doc->OnSaveDocument(folder.Path() + "/plan.qvl"));
    ASSERT_EQ(ui.messages.size(), 1u);
    EXPECT_NE(ui.messages[0].find("対象：線（2階、レイヤ3、X=1200、Y=-350 付近）"_cp932), std::string::npos)
        << qv::Cp932ToUtf8(ui.messages[0]);

    Frame().SendCommand(qv::cmd::kEditUndo);
    EXPECT_EQ(All(kEntityLine).size(), 1u);
    ui.messages.clear();
    EXPECT_TRUE(doc->OnSaveDocument(folder.Path() + "/plan.qvl"));
    EXPECT_TRUE(ui.messages.empty());
}

}  // namespace
