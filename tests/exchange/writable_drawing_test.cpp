// What no writer writes: a drawing that holds a value a drawing file does not
// keep, or whose extents are no finite numbers, which its own reader would
// refuse. Every writer refuses it with its failure message and the reason,
// and writes nothing; what a writer does write reads back with its reader.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <limits>
#include <string>

#include "exchange/exchange_formats.h"
#include "exchange/jww_writer.h"
#include "model/drawing_file_loss.h"
#include "model/entity.h"
#include "model/entity_list.h"
#include "model/qvl_file.h"
#include "platform/cp932.h"
#include "platform/cp932_literal.h"
#include "tests/platform/temp_folder.h"

namespace {

Entity* AddLine(EntityList& list, float x1, float y1, float x2, float y2)
{
    EntityAttr a;
    a.type = kEntityLine;
    a.valueCount = 4;
    const std::int16_t tags[] = {kTagX, kTagY, kTagX2, kTagY2};
    const float values[] = {x1, y1, x2, y2};
    Entity* e = nullptr;
    CreateEntity(a, nullptr, &list, tags, 0, values, nullptr, &e);
    return e;
}

Entity* AddText(EntityList& list, float height, float angle)
{
    EntityAttr a;
    a.type = kEntityText;
    a.valueCount = 5;
    const std::int16_t tags[] = {kTagX, kTagY, kTagHeight, kTagWidth, kTagAngle};
    const float values[] = {150000, 60000, height, height, angle};
    Entity* e = nullptr;
    CreateEntity(a, "AB", &list, tags, 0, values, nullptr, &e);
    return e;
}

struct Writer {
    const char* name;
    ExchangeFormat format;
    const char* file;
    std::string headline;  // CP932
};

TEST(WritableDrawing, EveryWriterRefusesADrawingItsReaderWouldRefuse)
{
    const float nan = std::numeric_limits<float>::quiet_NaN();
    struct Case {
        const char* what;
        std::function<void(EntityList&)> spoil;
        bool ownFileKeepsIt;  // the own file measures no extents
    };
    const Case cases[] = {
        {"a text angle that is no number", [&](EntityList& l) { AddText(l, 300, nan); }, false},
        {"an infinite coordinate", [&](EntityList& l) { AddLine(l, 0, 0, std::numeric_limits<float>::infinity(), 0); },
         false},
        {"a float of an entity that is no number", [&](EntityList& l) { AddLine(l, 0, 0, 10, 10)->aux1 = nan; }, false},
        {"a text too tall for finite extents", [&](EntityList& l) { AddText(l, 3.3e38f, 0); }, true},
    };
    const Writer writers[] = {
        {"DXF", ExchangeFormat::dxf, "plan.dxf", "ＤＸＦファイルの書き込みエラー！"_cp932},
        {"JWW", ExchangeFormat::jww, "plan.jww", kJwwWriteErrorMessage},
        {"PKO", ExchangeFormat::pko, "plan.pko", "PKOファイルの書き込みに失敗しました。"_cp932},
    };
    const std::string reason = qv::Utf8ToCp932(kBeyondDrawingFileReasonUtf8);
    TempFolder folder;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EntityList list;
        AddLine(list, 100000, 50000, 200000, 80000);
        c.spoil(list);
        for (const Writer& w : writers) {
            SCOPED_TRACE(w.name);
            ExchangeWriteRequest request;
            request.path = folder / w.file;
            request.list = &list;
            const ExchangeResult result = GetExchangeFunctions(w.format).write(request);
            EXPECT_FALSE(result.ok);
            EXPECT_NE(result.message.find(w.headline), std::string::npos) << result.message;
            EXPECT_NE(result.message.find(reason), std::string::npos) << result.message;
            EXPECT_FALSE(std::filesystem::exists(request.path));
        }
        const std::string own = folder / "plan.qvl";
        EXPECT_EQ(WriteQvlFile(list.head, own, QvlHeader()), c.ownFileKeepsIt ? QvlResult::ok : QvlResult::notWritable);
        EXPECT_EQ(std::filesystem::exists(own), c.ownFileKeepsIt);
        std::filesystem::remove(own);
    }

    // The same drawing unspoilt is written by each and read back whole.
    EntityList list;
    AddLine(list, 100000, 50000, 200000, 80000);
    AddText(list, 300, 30);
    for (const Writer& w : writers) {
        SCOPED_TRACE(w.name);
        ExchangeWriteRequest request;
        request.path = folder / w.file;
        request.list = &list;
        ASSERT_TRUE(GetExchangeFunctions(w.format).write(request).ok);
        EntityList back;
        const ExchangeResult read = GetExchangeFunctions(w.format).read(request.path, true, &back);
        ASSERT_TRUE(read.ok) << read.message;
        int n = 0;
        for (const Entity* e = back.head; e != nullptr; e = e->next)
            ++n;
        EXPECT_EQ(n, 2);
    }
}

// A hatch or a paint without a boundary (a damaged file's, or one whose
// values were lost) is drawn as nothing and written as nothing: a writer
// that writes nothing else says so rather than saved, and whatever a writer
// says it saved its reader opens.
TEST(WritableDrawing, NoWriterSaysSavedForAFileItsReaderRefuses)
{
    auto fill = [](EntityList& l, std::int16_t type) {
        EntityAttr a;
        a.type = type;
        a.subtype = 1;
        a.valueCount = 0;
        CreateEntity(a, nullptr, &l, nullptr, 0, nullptr, nullptr);
    };
    struct Case {
        const char* what;
        std::function<void(EntityList&)> make;
        int entitiesBack;  // read back where it is written
    };
    const Case cases[] = {
        {"a hatch without values alone", [&](EntityList& l) { fill(l, kEntityHatch); }, 0},
        {"a paint without values alone", [&](EntityList& l) { fill(l, kEntityPaint); }, 0},
        {"a hatch without values beside a line",
         [&](EntityList& l) {
             fill(l, kEntityHatch);
             AddLine(l, 100000, 50000, 200000, 80000);
         },
         1},
    };
    const Writer writers[] = {
        {"DXF", ExchangeFormat::dxf, "plan.dxf", "ＤＸＦファイルの書き込みエラー！"_cp932},
        {"JWW", ExchangeFormat::jww, "plan.jww", kJwwWriteErrorMessage},
        {"PKO", ExchangeFormat::pko, "plan.pko", "PKOファイルの書き込みに失敗しました。"_cp932},
    };
    TempFolder folder;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EntityList list;
        c.make(list);
        for (const Writer& w : writers) {
            SCOPED_TRACE(w.name);
            ExchangeWriteRequest request;
            request.path = folder / w.file;
            request.list = &list;
            std::filesystem::remove(request.path);
            const ExchangeResult written = GetExchangeFunctions(w.format).write(request);
            if (c.entitiesBack == 0) {
                EXPECT_FALSE(written.ok);
                EXPECT_FALSE(std::filesystem::exists(request.path));
                continue;
            }
            ASSERT_TRUE(written.ok) << written.message;
            EntityList back;
            const ExchangeResult read = GetExchangeFunctions(w.format).read(request.path, true, &back);
            ASSERT_TRUE(read.ok) << read.message;
            int n = 0;
            for (const Entity* e = back.head; e != nullptr; e = e->next)
                ++n;
            EXPECT_EQ(n, c.entitiesBack);
        }
    }
}

}  // namespace
