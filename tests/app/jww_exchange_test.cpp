// The File menu's JWW and JWC commands in the running program: a real JWW
// drawing opens centred, saves as JWW in CAD drawing mode and opens again
// the same; a JWC drawing opens; a damaged file and a failed save are
// reported and change nothing.
#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <map>
#include <string>
#include <vector>

#include "exchange/exchange_extents.h"
#include "exchange/jww_writer.h"
#include "model/entity_list.h"
#include "model/quorvel2_doc.h"
#include "model/settings_globals.h"
#include "platform/cp932.h"
#include "platform/cp932_literal.h"
#include "platform/file.h"
#include "platform/file_dialog.h"
#include "res/resource_ids.h"
#include "tests/exchange/jww_fixture.h"
#include "tests/view/view_fixture.h"

namespace {

const std::string kSamples = QUORVEL_TEST_DATA "/../../shared/samples/jww/";

// Runs the program with both kinds of dialog answered from members: dialogPath is the file chosen,
// and boxes collects the text of each message box. Tests act through Run and then look at the
// document's entity list.
class JwwExchangeTest : public ProgramTest {
protected:
    void SetUp() override
    {
        previousFileDialog = qv::SetFileDialogHook([this](const qv::FileDialogRequest&, std::string& path) {
            if (dialogPath.empty())
                return false;
            path = dialogPath;
            return true;
        });
        // A failed assertion inside StartProgram leaves only that function; the wrapper makes
        // SetUp stop too. Each box is answered with OK, which is neither yes nor no, so a test
        // clears the modified flag before it opens a file over a changed drawing.
        ASSERT_NO_FATAL_FAILURE(StartProgram({}, [this](const qv::MessageBoxRequest& request) {
            boxes.push_back(request.text);
            return qv::kIdOk;
        }));
    }

    void TearDown() override
    {
        // The mode is a global that the kCadMode command changes, so it is put back for the next
        // test.
        CadMode = 0;
        StopProgram();
        qv::SetFileDialogHook(previousFileDialog);
    }

    CQuorvel2Doc& Doc() { return *dynamic_cast<CQuorvel2Doc*>(app->Document()); }
    qv::MainWindow& Window() { return Frame().Window(); }

    // The path must be set before the command is sent, because the file dialog hook reads it while
    // the command runs. Events are processed afterwards so that a check sees their effects.
    void Run(int command, const std::string& path)
    {
        dialogPath = path;
        Window().SendCommand(command);
        qv::test::ProcessEvents();
    }

    // States are brought up to date first, so that a mode change made just before is counted.
    bool Enabled(int command)
    {
        Window().UpdateCommandStates();
        return Window().ShownState(command).enabled;
    }

    // A type that does not occur has no key in the map: operator[] then gives 0, while at()
    // throws.
    std::map<int, int> Counts()
    {
        std::map<int, int> n;
        for (const Entity* e = Doc().m_entities.head; e; e = e->next)
            ++n[e->type];
        return n;
    }

    // Texts come in list order, so comparing two results checks their order as well as their
    // wording.
    std::vector<std::string> Texts()
    {
        std::vector<std::string> texts;
        for (const Entity* e = Doc().m_entities.head; e; e = e->next)
            if (e->type == kEntityText)
                texts.push_back(e->text);
        return texts;
    }

    std::vector<std::string> boxes;
    // Empty means that the user cancels the file dialog.
    std::string dialogPath;

private:
    qv::MessageBoxHook previousBox;
    qv::FileDialogHook previousFileDialog;
};

}  // namespace

TEST_F(JwwExchangeTest, SampleOpensSavesAndOpensAgain)
{
    EXPECT_TRUE(Enabled(res::kOpenJww));
    EXPECT_TRUE(Enabled(res::kOpenJwc));
    EXPECT_FALSE(Enabled(res::kSaveJww));  // outside CAD drawing mode

    Run(res::kOpenJww, kSamples + "サンプル.jww");
    ASSERT_TRUE(boxes.empty()) << boxes.front();
    EXPECT_TRUE(Doc().PathName().empty());
    EXPECT_FALSE(Doc().IsModified());
    std::map<int, int> opened = Counts();
    EXPECT_EQ(opened[kEntityLine], 592);
    // Only the sum is fixed, so a curve may come in as either type without failing the test.
    EXPECT_EQ(opened[kEntityArc] + opened[kEntityCircle], 64);
    EXPECT_EQ(opened[kEntityPoint], 19);
    EXPECT_EQ(opened[kEntityText], 20);
    const std::vector<std::string> texts = Texts();
    const ExchangeExtents x = GetExchangeExtents(Doc().m_entities.head, ExtentsFormat::jww);
    // The middle of the drawing's extents, not its own origin, must land on the user origin,
    // within half a unit.
    EXPECT_NEAR((x.minX + x.maxX) / 2, kUserOriginX, 0.5);
    EXPECT_NEAR((x.minY + x.maxY) / 2, kUserOriginY, 0.5);
    // A picture is written only when the variable names a file for it; otherwise this step is
    // skipped.
    if (const char* shot = std::getenv("QUORVEL_SCREENSHOT")) {
        EXPECT_TRUE(Window().SaveScreenshot(shot));
    }

    Window().SendCommand(res::kCadMode);
    ASSERT_TRUE(Enabled(res::kSaveJww));
    const std::string saved = home / "office.jww";
    Run(res::kSaveJww, saved);
    ASSERT_TRUE(boxes.empty()) << boxes.front();
    EXPECT_TRUE(qv::GetFileStatus(saved));
    EXPECT_TRUE(Doc().IsModified());  // an export is no save of the drawing

    // Let the drawing go without the question to save it.
    Doc().SetModifiedFlag(false);
    Run(res::kOpenJww, saved);
    ASSERT_TRUE(boxes.empty()) << boxes.front();
    std::map<int, int> again = Counts();
    EXPECT_EQ(again[kEntityLine], 592);
    EXPECT_EQ(again[kEntityArc] + again[kEntityCircle], 64);
    EXPECT_EQ(again[kEntityPoint], 19);
    EXPECT_EQ(again[kEntityText], 20);
    EXPECT_EQ(Texts(), texts);
}

TEST_F(JwwExchangeTest, DamagedFileAndFailedSaveChangeNothing)
{
    Run(res::kOpenJww, kSamples + "敷地図.jww");
    ASSERT_TRUE(boxes.empty());
    const std::map<int, int> before = Counts();
    ASSERT_EQ(before.at(kEntityLine), 9);

    std::vector<std::uint8_t> bytes;
    ASSERT_TRUE(qv::ReadWholeFile(kSamples + "サンプル.jww", bytes, 1 << 30));
    const std::string cut = home / "cut.jww";
    // The first half of a drawing that opens whole in the test above, so only the lost end can
    // cause the error.
    ASSERT_TRUE(qv::WriteFileAtomically(cut, bytes.data(), bytes.size() / 2));
    Run(res::kOpenJww, cut);
    // The list of boxes is not cleared between steps: one entry after the damaged file, two after
    // the failed save.
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0], "JWW Read ERROR! #0003\n" + qv::Utf8ToCp932(cut));
    EXPECT_EQ(Counts(), before);

    Window().SendCommand(res::kCadMode);
    // Cleared after the mode change, so that the last check of the flag concerns the failed save
    // alone.
    Doc().SetModifiedFlag(false);
    // The folder "missing" is never made, so the file cannot be created there.
    const std::string unwritable = home / "missing/plan.jww";
    Run(res::kSaveJww, unwritable);
    ASSERT_EQ(boxes.size(), 2u);
    EXPECT_EQ(boxes[1], std::string(kJwwWriteErrorMessage) + "\n" + qv::Utf8ToCp932(unwritable) + "\n" +
                            std::string("ファイルまたはフォルダーが見つかりません。"_cp932));
    EXPECT_FALSE(Doc().IsModified());
    EXPECT_FALSE(qv::GetFileStatus(unwritable));
}

// A drawing of our earlier JWW writer, which put the most used colour in
// colour 0 (black in a plan of black lines), opens in its colours: black,
// red and blue, not the printer table's black and cyan.
TEST_F(JwwExchangeTest, ADrawingOfTheEarlierWriterOpensInItsColours)
{
    // A COLORREF holds red in its lowest byte, so 0x0000FF is red and 0xFF0000 is blue.
    const COLORREF black = 0x000000, red = 0x0000FF, blue = 0xFF0000, unused = 0xC0C000;
    JwwHeaderSpec spec;
    spec.version = 230;
    // The two tables disagree at the indices used: colour 1 is red here but cyan (0xFFFF00) for
    // the printer, and colour 2 is blue here but black there. The colours that arrive thus tell
    // which table was read.
    const COLORREF screen[10] = {black, red, blue, unused, unused, unused, unused, unused, unused, unused};
    const COLORREF printer[10] = {0xFFFFFF, 0xFFFF00, 0x000000, 0x00FF00, 0x00FFFF,
                                  0xFF00FF, 0xFF0000, 0x808000, 0x0000E1, 0xC0C0C0};
    std::copy(std::begin(screen), std::end(screen), spec.colours);
    std::copy(std::begin(printer), std::end(printer), spec.printerColours);
    JwwObjects objects(230);
    const std::uint16_t colours[] = {0, 0, 1, 2};
    for (std::size_t i = 0; i < std::size(colours); ++i) {
        // As in an MFC archive, the first object introduces its class by name and later ones refer
        // back to it: 0x8001 is the class flag 0x8000 with class index 1.
        if (i == 0)
            objects.NewClass("CDataSen", 230);
        else
            objects.Tag(0x8001);
        // Horizontal lines at heights 0, 10, 20 and 30, so none covers another.
        objects.Line(0, 10.0 * static_cast<double>(i), 50, 10.0 * static_cast<double>(i), {1, colours[i], 0});
    }
    JwwBytes file = JwwHeader(spec);
    // The number of objects, 4 here, goes ahead of the objects themselves.
    file.U16(static_cast<std::uint16_t>(std::size(colours)));
    file.b.insert(file.b.end(), objects.out.b.begin(), objects.out.b.end());
    file.U16(0);
    const std::string path = home / "earlier.jww";
    ASSERT_TRUE(qv::WriteFileAtomically(path, file.b.data(), file.b.size()));

    Run(res::kOpenJww, path);
    ASSERT_TRUE(boxes.empty()) << boxes.front();
    std::vector<COLORREF> got;
    for (const Entity* e = Doc().m_entities.head; e; e = e->next)
        if (e->type == kEntityLine)
            got.push_back(e->colour);
    // Lines keep the file's order, so the indices 0, 0, 1, 2 read as black, black, red, blue.
    EXPECT_EQ(got, (std::vector<COLORREF>{black, black, red, blue}));
    // The picture left by opening is compared with a fresh paint, so a view that still showed
    // something older would fail.
    const std::vector<std::uint32_t> shown = Pixels();
    view->PaintWindow();
    ExpectSamePicture(shown, Pixels(), "the opened drawing");
}

TEST_F(JwwExchangeTest, JwcDrawingOpens)
{
    // The newer layout with one line from (0, 0) to (10, 5) at scale 100.
    std::vector<std::uint8_t> b(2421 + 22, 0);
    std::memcpy(&b[0], "a.f.m", 5);
    // Twelve fields, 0 to 11, with the scale 100 in field 9. The loop adds fields 12 to 29 as
    // zeros, which makes 420 field 30.
    std::string header = "1,0,0,0,0,0,0,0,0,100,0,3,";
    for (int i = 12; i < 30; ++i)
        header += "0,";
    header += "420,";
    std::memcpy(&b[200], header.data(), header.size());
    const float line[4] = {0, 0, 10, 5};
    // The four floats fill 16 of the record's 22 bytes; the other six stay zero.
    std::memcpy(&b[2421], line, sizeof line);
    const std::string path = home / "site.jwc";
    ASSERT_TRUE(qv::WriteFileAtomically(path, b.data(), b.size()));

    Run(res::kOpenJwc, path);
    ASSERT_TRUE(boxes.empty()) << boxes.front();
    const Entity* e = Doc().m_entities.tail;
    ASSERT_NE(e, nullptr);
    ASSERT_EQ(e->type, kEntityLine);
    // At scale 100 the line is 10 * 100 = 1000 wide and 5 * 100 = 500 high. Centred on (160160,
    // 68250), it reaches 500 to either side and 250 up and down.
    EXPECT_EQ(e->values, (std::vector<float>{160160 - 500, 68250 - 250, 160160 + 500, 68250 + 250}));
    EXPECT_FALSE(Doc().IsModified());
}
