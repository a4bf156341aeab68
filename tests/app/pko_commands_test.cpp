// The File menu's PKO commands in the running program: a drawing saved as
// PKO and opened again comes back centred at the user origin as a new,
// unmodified drawing; a file that cannot be read leaves the drawing shown.
#include <gtest/gtest.h>

#include <deque>
#include <string>
#include <vector>

#include "exchange/exchange_extents.h"
#include "model/quorvel2_doc.h"
#include "model/settings_globals.h"
#include "platform/cp932.h"
#include "platform/file.h"
#include "platform/file_dialog.h"
#include "res/resource_ids.h"
#include "tests/view/view_fixture.h"

namespace {

// Runs the program with scripted dialogs: message boxes take their replies from answers, file
// dialogs take dialogPath, and both requests are recorded. Tests build a drawing with Add, send
// File menu commands and look for the result with OfType.
class PkoCommandsTest : public ProgramTest {
protected:
    void SetUp() override
    {
        ASSERT_NO_FATAL_FAILURE(StartProgram({}, [this](const qv::MessageBoxRequest& request) {
            boxes.push_back(request);
            // Replies are used up from the front; once none is left, a box gets OK.
            if (answers.empty())
                return qv::kIdOk;
            const int answer = answers.front();
            answers.pop_front();
            return answer;
        }));
        previousDialog = qv::SetFileDialogHook([this](const qv::FileDialogRequest& request, std::string& path) {
            dialogs.push_back(request);
            path = dialogPath;
            // An empty dialogPath counts as cancelling the dialog.
            return !dialogPath.empty();
        });
        // Fetched once and used throughout a test, also after kOpenPko, which fills this same
        // document.
        doc = dynamic_cast<CQuorvel2Doc*>(app->Document());
        ASSERT_NE(nullptr, doc);
    }

    void TearDown() override
    {
        qv::SetFileDialogHook(previousDialog);
        StopProgram();
        CadMode = 0;
    }

    void Send(int id) { app->Frame()->SendCommand(id); }
    // Asks the frame for the command's state directly, so no toolbar or menu has to be refreshed
    // first.
    bool Enabled(int id) { return app->Frame()->OnUpdateCommand(id).enabled; }

    // Puts the entity straight into the document's list through CreateEntity. The value count is
    // taken from the vector, so the two cannot disagree; the colour travels apart from the
    // attributes.
    Entity* Add(EntityType type, std::vector<std::int16_t> tags, std::vector<float> values, COLORREF colour,
                int layer = 0)
    {
        EntityAttr a;
        a.type = type;
        a.word3 = 2;
        a.layer = static_cast<std::int16_t>(layer);
        a.valueCount = static_cast<std::int16_t>(values.size());
        Entity* e = nullptr;
        CreateEntity(a, nullptr, &doc->m_entities, tags.data(), colour, values.data(), nullptr, &e);
        return e;
    }

    // The pointers belong to the document's list, so fetch them again after a drawing has been
    // opened.
    std::vector<const Entity*> OfType(int type) const
    {
        std::vector<const Entity*> found;
        for (const Entity* e = doc->m_entities.head; e != nullptr; e = e->next)
            if (e->type == type)
                found.push_back(e);
        return found;
    }

    CQuorvel2Doc* doc = nullptr;
    std::vector<qv::MessageBoxRequest> boxes;
    std::deque<int> answers;
    std::vector<qv::FileDialogRequest> dialogs;
    std::string dialogPath;

private:
    qv::FileDialogHook previousDialog;
};

TEST_F(PkoCommandsTest, SavedDrawingOpensAgainCentred)
{
    EXPECT_TRUE(Enabled(res::kOpenPko));
    EXPECT_FALSE(Enabled(res::kSavePko));  // only in CAD drawing mode
    Add(kEntityLine, {10, 20, 11, 22}, {1000, 1000, 5000, 3000}, 0x0000FF);
    Add(kEntityCircle, {10, 20, 40}, {6000, 2000, 500}, 0x00FF00, 1);
    // The last point repeats the first to close the triangle. Its third corner (400, 600) sits in
    // values 4 and 5, which are checked after reopening.
    Add(kEntityPolygon, {}, {0, 0, 800, 0, 400, 600, 0, 0}, 0xFF0000);
    doc->ToggleCadMode();
    ASSERT_TRUE(Enabled(res::kSavePko));

    dialogPath = home.Path() + "/plan.pko";
    Send(res::kSavePko);
    ASSERT_EQ(1u, dialogs.size());
    EXPECT_TRUE(dialogs[0].save);
    EXPECT_EQ("pko", dialogs[0].defaultExtension);
    qv::FileStatus status;
    ASSERT_TRUE(qv::GetFileStatus(dialogPath, &status));
    EXPECT_GT(status.size, 524);
    EXPECT_TRUE(doc->IsModified());  // an export is no save of the drawing
    EXPECT_TRUE(boxes.empty());

    answers = {qv::kIdNo};  // New's question: the drawing shown is let go
    Send(res::kOpenPko);
    ASSERT_EQ(1u, boxes.size());
    // The low four bits of the type hold the set of buttons; the mask drops the icon and other
    // flags.
    EXPECT_EQ(qv::kMbYesNoCancel, boxes[0].type & 0xF);
    EXPECT_EQ(0, CadMode);
    EXPECT_FALSE(doc->IsModified());
    EXPECT_TRUE(doc->PathName().empty());
    const std::vector<const Entity*> lines = OfType(kEntityLine);
    const std::vector<const Entity*> circles = OfType(kEntityCircle);
    const std::vector<const Entity*> polygons = OfType(kEntityPolygon);
    ASSERT_EQ(1u, lines.size());
    ASSERT_EQ(1u, circles.size());
    ASSERT_EQ(1u, polygons.size());
    // The extents (0, 0)..(6500, 3000), their margin 650: the centre (3250,
    // 1500) moves to the user origin; everything keeps its place around it.
    const float dx = 160160.0f - 3250.0f, dy = 68250.0f - 1500.0f;
    // With dx = 156910 and dy = 66750, the line's start (1000, 1000) is expected at (157910,
    // 67750).
    const std::vector<float> line = {1000 + dx, 1000 + dy, 5000 + dx, 3000 + dy};
    // Near 160000 neighbouring floats lie 1/64, about 0.016, apart, so moving the drawing can cost
    // a little accuracy and exact equality would be too strict.
    for (std::size_t i = 0; i < 4; ++i)
        EXPECT_NEAR(line[i], lines[0]->values[i], 0.05) << i;
    EXPECT_NEAR(6000 + dx, circles[0]->values[0], 0.05);
    EXPECT_NEAR(2000 + dy, circles[0]->values[1], 0.05);
    // A radius is a length, not a position: centring must leave it exactly as it was.
    EXPECT_EQ(500.0f, circles[0]->values[2]);
    EXPECT_NEAR(400 + dx, polygons[0]->values[4], 0.05);
    EXPECT_NEAR(600 + dy, polygons[0]->values[5], 0.05);
    EXPECT_EQ(0x0000FFu, lines[0]->colour);
    EXPECT_EQ(2, lines[0]->word3);
    EXPECT_EQ(1, circles[0]->layer);
    // The snap points of the opened drawing are collected, and the view
    // shows it.
    EXPECT_NE(nullptr, doc->m_snaps.head);
    qv::test::ProcessEvents();
    // (3000, 2000) is the midpoint of the line from (1000, 1000) to (5000, 3000). A few pixels
    // around it are searched, since rounding may shift the drawn line slightly.
    const qv::Point mid = Device(3000 + dx, 2000 + dy);
    EXPECT_GT(::CountColour(Image(), 0x0000FF, mid.x - 3, mid.y - 3, mid.x + 4, mid.y + 4), 0);
}

TEST_F(PkoCommandsTest, FileThatCannotBeReadLeavesTheDrawingShown)
{
    Entity* line = Add(kEntityLine, {10, 20, 11, 22}, {0, 0, 100, 100}, 0);
    // Set by hand so that the last check can show that the failed opening did not clear it.
    doc->SetModifiedFlag(true);
    dialogPath = home.Path() + "/archive.pko";
    // Begins with the signature of a ZIP archive, so only the extension suggests a PKO drawing.
    const char zip[] = "PK\x03\x04 not a drawing at all";
    ASSERT_TRUE(qv::WriteFileAtomically(dialogPath, zip, sizeof zip));

    Send(res::kOpenPko);
    // The drawing is modified, yet the only box is the error: the file is found unreadable before
    // any question about saving is asked.
    ASSERT_EQ(1u, boxes.size());
    // Box texts are in CP932, so they are converted before being searched for UTF-8 literals.
    EXPECT_NE(std::string::npos, qv::Cp932ToUtf8(boxes[0].text).find("archive.pko"));
    EXPECT_NE(std::string::npos, qv::Cp932ToUtf8(boxes[0].text).find("PKO形式のファイルではありません。"));
    // The same address, not just an equal line, shows that the old entity was never removed and
    // rebuilt.
    EXPECT_EQ(line, OfType(kEntityLine).at(0));
    EXPECT_TRUE(doc->IsModified());
}

}  // namespace
