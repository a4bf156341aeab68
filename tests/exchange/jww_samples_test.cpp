// Real JWW drawings of versions 600 and 700, from beside the checkout.

#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <string>
#include <vector>

#include "exchange/exchange_extents.h"
#include "exchange/jww_reader.h"
#include "exchange/jww_writer.h"
#include "jww_fixture.h"
#include "model/entity_list.h"
#include "platform/cp932.h"
#include "platform/cp932_literal.h"

namespace {

const std::string kSamples = QUORVEL_TEST_DATA "/../../shared/samples/jww/";

struct Sample {
    const char* file;
    std::uint32_t version;
    int lines, arcs, points, texts;
    const char* someText;  // CP932; null for none
};

}  // namespace

TEST(JwwSamples, EveryDrawingOpensWithItsTexts)
{
    const std::vector<Sample> samples = {
        {"Test2.jww", 600, 38, 4, 6, 23, "真北"_cp932},
        {"敷地図.jww", 600, 9, 0, 0, 0, nullptr},
        {"サンプル.jww", 600, 592, 64, 19, 20, "事　務　室"_cp932},
        {"block_regressions_non_block.jww", 700, 4, 2, 0, 6, "View_Direct2d = 1"_cp932},
        // The blocks' lines and circles are not read.
        {"block_regressions_2blocks.jww", 700, 0, 0, 0, 6, "Draw_BmpTOUKA = 1"_cp932},
    };
    for (const Sample& s : samples) {
        EntityList list;
        JwwReadContext context;
        std::string message;
        ASSERT_EQ(ReadJwwFile(&list, &context, kSamples + s.file, &message), 0) << s.file << " " << message;
        EXPECT_EQ(context.version, s.version) << s.file;
        EXPECT_EQ(context.replacedCharacters, 0) << s.file;
        EXPECT_EQ(FindChildOutOfPlace(list), nullptr) << s.file;
        std::map<int, int> counts;
        bool found = s.someText == nullptr;
        for (Entity* e : Entities(list)) {
            // Circles count with the arcs, as the file holds them.
            ++counts[e->type == kEntityCircle ? int{kEntityArc} : int{e->type}];
            EXPECT_GE(e->layer, 0);
            EXPECT_LE(e->layer, 9);
            if (e->type == kEntityText) {
                int errors = 0;
                qv::Cp932ToUtf16(e->text, &errors);
                EXPECT_EQ(errors, 0) << s.file << " " << e->text;
                qv::Cp932ToUtf16(e->font, &errors);
                EXPECT_EQ(errors, 0) << s.file << " " << e->font;
                EXPECT_GT(e->values[2], 0.0f) << s.file;
                found = found || e->text == s.someText;
            }
        }
        EXPECT_EQ(counts[kEntityLine], s.lines) << s.file;
        EXPECT_EQ(counts[kEntityArc], s.arcs) << s.file;
        EXPECT_EQ(counts[kEntityPoint], s.points) << s.file;
        EXPECT_EQ(counts[kEntityText], s.texts) << s.file;
        EXPECT_TRUE(found) << s.file;

        const ExchangeExtents x = GetExchangeExtents(list.head, ExtentsFormat::jww);
        EXPECT_NEAR((x.minX + x.maxX) / 2, kUserOriginX, 0.5) << s.file;
        EXPECT_NEAR((x.minY + x.maxY) / 2, kUserOriginY, 0.5) << s.file;
    }
}

// The drawing saved with a dark screen (its lines and circles of colour 2,
// white on its screen) comes in with its printer colours: black, as on
// paper. No entity of any sample takes the view's white background, and the
// block insertions that do not appear are counted.
TEST(JwwSamples, ColoursShowOnTheWhiteViewAndBlocksAreCounted)
{
    struct Case {
        const char* file;
        long blocks;
    };
    for (const Case& c : {Case{"block_regressions_non_block.jww", 0}, Case{"block_regressions_2blocks.jww", 2},
                          Case{"Test2.jww", 0}, Case{"サンプル.jww", 0}, Case{"敷地図.jww", 0}}) {
        SCOPED_TRACE(c.file);
        EntityList list;
        JwwReadContext context;
        std::string message;
        ASSERT_EQ(ReadJwwFile(&list, &context, kSamples + c.file, &message), 0) << message;
        int drawn = 0;
        for (Entity* e : Entities(list)) {
            EXPECT_NE(e->colour, kViewBackground) << e->type;
            if (std::string(c.file) == "block_regressions_non_block.jww" && e->type != kEntityText) {
                EXPECT_EQ(e->colour, 0x000000u) << e->type;
                ++drawn;
            }
        }
        if (std::string(c.file) == "block_regressions_non_block.jww") {
            EXPECT_EQ(drawn, 6);  // 4 lines, 2 circles
        }
        EXPECT_EQ(context.passedOver.Total(), c.blocks);
    }
}

// The length of a text's base line as the JWW programs lay it out, found from
// the texts of the real drawings: double-byte characters of the width,
// single-byte ones of half of it, the spacing between characters (half after
// a single-byte one). Every text of the samples whose end the file gives
// (the settings texts of the version 700 drawings carry their start as
// their end: they are never laid out) ends on its base line at that length,
// within 1 %.
TEST(JwwSamples, TheTextLengthRuleMatchesEverySampleText)
{
    const char* files[] = {"Test2.jww", "サンプル.jww", "敷地図.jww", "block_regressions_non_block.jww",
                           "block_regressions_2blocks.jww"};
    int matched = 0, unplaced = 0, withSpacing = 0;
    for (const char* file : files) {
        std::vector<JwwTextRecord> records;
        JwwReadContext context;
        context.textRecords = &records;
        EntityList list;
        std::string message;
        ASSERT_EQ(ReadJwwFile(&list, &context, kSamples + file, &message), 0) << file << " " << message;
        for (const JwwTextRecord& r : records) {
            SCOPED_TRACE(std::string(file) + " " + qv::Cp932ToUtf8(r.text));
            const double dx = r.endX - r.startX, dy = r.endY - r.startY;
            const double length = std::hypot(dx, dy);
            if (length == 0.0) {
                ++unplaced;
                continue;
            }
            const double rule = JwwTextLength(r.text, r.width, r.spacing);
            EXPECT_NEAR(rule, length, 0.01 * length);
            // On the base line, at the text's angle.
            const double a = r.angle * 3.14159265358979 / 180;
            EXPECT_NEAR(dx, length * std::cos(a), 0.01 * length);
            EXPECT_NEAR(dy, length * std::sin(a), 0.01 * length);
            withSpacing += r.spacing > 0.0;
            ++matched;
        }
    }
    EXPECT_EQ(matched, 43);
    EXPECT_EQ(unplaced, 12);
    EXPECT_GT(withSpacing, 10);
}
