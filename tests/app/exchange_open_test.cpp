// The exchange open on a document and its template alone, without the
// program's window: no toolkit code runs in it, so every allocation of the
// command may fail in turn.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <new>
#include <string>
#include <vector>

#include "app/exchange_commands.h"
#include "app/single_doc_template.h"
#include "platform/cp932.h"
#include "platform/file.h"
#include "platform/file_dialog.h"
#include "platform/message_box.h"
#include "tests/exchange/dxf_fixture.h"
#include "tests/exchange/pko_image.h"
#include "tests/model/document_fixture.h"
#define FAILING_NEW_HOOK_ONLY
#include "tests/platform/failing_new.h"

namespace {

class ExchangeOpenTest : public DocumentTest {
protected:
    void SetUp() override
    {
        DocumentTest::SetUp();
        keptDialog = qv::SetFileDialogHook([this](const qv::FileDialogRequest&, std::string& path) {
            path = dialogPath;
            return true;
        });
        keptBox = qv::SetMessageBoxHook([this](const qv::MessageBoxRequest&) {
            ++questions;
            return qv::kIdNo;  // New's question: the drawing shown is let go
        });
        docTemplate = std::make_unique<CSingleDocTemplate>(Doc(), nullptr);
    }
    void TearDown() override
    {
        docTemplate.reset();
        qv::SetMessageBoxHook(keptBox);
        qv::SetFileDialogHook(keptDialog);
        DocumentTest::TearDown();
    }

    std::string dialogPath;
    int questions = 0;
    std::unique_ptr<CSingleDocTemplate> docTemplate;

private:
    qv::FileDialogHook keptDialog;
    qv::MessageBoxHook keptBox;
};

// Memory running out anywhere in an open, the snap points included, never
// leaves a drawing with part of its snap points (they were built after the
// drawing shown was let go, and one that could not be allocated was lost
// without a word): the new drawing comes whole with all of them, or the
// memory message says why the drawing shown stays as it was, its snap points
// too.
TEST_F(ExchangeOpenTest, MemoryRunningOutLeavesTheDrawingShownWhole)
{
    std::string lines;
    for (int i = 0; i < 6; ++i)
        lines += DxfLine(i * 100, 0, i * 100 + 50, 1000) + DxfLine(0, i * 150, 800, i * 150 + 20);
    dialogPath = folder.File("grid.dxf");
    const std::string text = DxfFile(lines);
    ASSERT_TRUE(qv::WriteFileAtomically(dialogPath, text.data(), text.size()));
    auto drawingShown = [&] {
        FreeAllEntities(&Doc().m_entities);
        ClearSnapList(&Doc().m_snaps);
        AddLine(150000, 70000, 151000, 70000);
        AddLine(150500, 69000, 150500, 71000);
        ui.boxes.clear();
        questions = 0;
    };
    drawingShown();
    const int snapsShown = SnapPointCount();
    long total = 0;
    {
        failing_new::Scope count(0);
        RunExchangeOpen(Doc(), *docTemplate, ExchangeFormat::dxf);
        total = failing_new::Count();
    }
    ASSERT_EQ(questions, 1);
    ASSERT_TRUE(ui.boxes.empty());
    const std::vector<Entity*> drawing = Entities();
    const std::size_t opened = drawing.size();
    const int openedSnaps = SnapPointCount();
    ASSERT_EQ(std::count_if(drawing.begin(), drawing.end(), [](const Entity* e) { return e->type == kEntityLine; }), 12);
    ASSERT_GT(openedSnaps, 12 * 3 + 30);  // their ends and midpoints, and the crossings

    int told = 0, whole = 0;
    for (long n = 1; n <= total; ++n) {
        SCOPED_TRACE(n);
        drawingShown();
        const std::vector<Entity*> shown = Entities();
        bool escaped = false;  // the program's event guard would say so
        {
            failing_new::Scope fail(n);
            try {
                RunExchangeOpen(Doc(), *docTemplate, ExchangeFormat::dxf);
            } catch (const std::bad_alloc&) {
                escaped = true;
            }
        }
        if (Entities() == shown) {
            ++told;
            EXPECT_EQ(SnapPointCount(), snapsShown);
            EXPECT_TRUE(Doc().IsModified());
            if (!escaped) {
                ASSERT_EQ(ui.boxes.size(), 1u);
                EXPECT_NE(qv::Cp932ToUtf8(ui.boxes[0].text).find("メモリ"), std::string::npos);
            }
        } else {
            ++whole;
            EXPECT_FALSE(escaped);
            EXPECT_EQ(Entities().size(), opened);
            EXPECT_EQ(SnapPointCount(), openedSnaps);
        }
    }
    EXPECT_GT(told, 0);
}

// A PKO file of nothing but a hatch without values has nothing to draw: the
// drawing shown stays, and the message says what the file holds that was
// passed over (the hatch was read in before, and its exports said saved for
// files the program refuses).
TEST_F(ExchangeOpenTest, APkoOfAHatchWithoutABoundaryOpensNothingAndSaysWhy)
{
    PkoTestImage pko(1);
    PkoTestRecord hatch;
    hatch.type = 71;
    hatch.subtype = 1;
    pko.Add(hatch);
    dialogPath = folder.File("hatch.pko");
    const std::vector<std::uint8_t> bytes = pko.Bytes();
    ASSERT_TRUE(qv::WriteFileAtomically(dialogPath, bytes.data(), bytes.size()));
    AddLine(150000, 70000, 151000, 70000);
    const std::vector<Entity*> shown = Entities();
    RunExchangeOpen(Doc(), *docTemplate, ExchangeFormat::pko);
    ASSERT_EQ(ui.boxes.size(), 1u);
    EXPECT_EQ(qv::Cp932ToUtf8(ui.boxes[0].text),
              "「hatch.pko」\nこのファイルには読み込める図形がありません。\n読み込めない図形：境界のないハッチング 1");
    EXPECT_EQ(Entities(), shown);
}

// A PKO file whose records need more memory than there is says so ("PKOファ
// イルを開けませんでした。" said before), and the drawing shown stays. The
// file itself is never taken into memory whole: 64 MiB of holes after it
// cost nothing.
TEST_F(ExchangeOpenTest, APkoTooLargeForMemorySaysSo)
{
    PkoTestImage pko(1);
    PkoTestRecord polygon;
    polygon.type = 90;
    const std::vector<double> values(30000, 500.0);
    polygon.block = pko.Values(values);
    polygon.count = static_cast<std::int32_t>(values.size());
    pko.Add(polygon);
    dialogPath = folder.File("plan.pko");
    const std::vector<std::uint8_t> bytes = pko.Bytes();
    ASSERT_TRUE(qv::WriteFileAtomically(dialogPath, bytes.data(), bytes.size()));
    std::filesystem::resize_file(dialogPath, std::uintmax_t{64} << 20);
    AddLine(150000, 70000, 151000, 70000);
    const std::vector<Entity*> shown = Entities();
    {
        // Room for the file's blocks, not for the polygon's values.
        failing_new::Scope limit(0, std::size_t{100} << 10);
        RunExchangeOpen(Doc(), *docTemplate, ExchangeFormat::pko);
    }
    ASSERT_EQ(ui.boxes.size(), 1u);
    EXPECT_EQ(qv::Cp932ToUtf8(ui.boxes[0].text), "「plan.pko」\nメモリが不足しています。");
    EXPECT_EQ(Entities(), shown);
    EXPECT_EQ(questions, 0);
}

}  // namespace
