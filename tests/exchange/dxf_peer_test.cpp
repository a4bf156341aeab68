// What the writer writes is read by a peer (ezdxf's recover and audit, as
// another CAD program reads it) and by our own reader.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <map>
#include <string>
#include <vector>

#include "exchange/dxf_reader.h"
#include "exchange/dxf_writer.h"
#include "model/entity.h"
#include "platform/cp932.h"
#include "platform/cp932_literal.h"
#include "platform/file.h"
#include "tests/exchange/dxf_fixture.h"
#include "tests/platform/temp_folder.h"

namespace {

void Add(EntityList& list, int type, std::vector<float> values, std::vector<std::int16_t> tags = {}, int subtype = 0,
         int word3 = 0, const std::string& text = std::string())
{
    AddListEntity(list, type, std::move(values), std::move(tags), subtype, word3, text.c_str());
}

// A drawing with every type the writer exports, on several pens and line
// types, and some it leaves out.
void AddEveryExportableType(EntityList& list)
{
    Add(list, kEntityPoint, {500, 500}, {10, 20}, 0, 3);
    Add(list, kEntityLine, {0, 0, 4000, 0}, {10, 20, 11, 22}, 0, 12);
    Add(list, kEntityLine, {0, 0, 0, 3000}, {10, 20, 11, 22}, 0, 45);
    Add(list, kEntityCircle, {2000, 1500, 400}, {10, 20, 40}, 0, 21);
    Add(list, kEntityArc, {1000, 1000, 300, 30, 120}, {10, 20, 40, 50, 51}, 1, 30);
    Add(list, kEntityArc, {3000, 1000, 250, 200, 340}, {10, 20, 40, 50, 51}, -1, 0);
    Add(list, kEntityText, {200, 2500, 250, 250, 15}, {10, 20, 30, 40, 50}, 0, 0, "居間 8帖"_cp932);
    Add(list, kEntityPolygon, {2500, 2500, 3500, 2500, 3500, 2900, 2500, 2900, 2500, 2500}, {}, 1, 1);
    Add(list, kEntitySpline, {0, 3500, 1000, 4200, 2000, 3500, 3000, 4000}, {10, 20, 10, 20, 10, 20, 10, 20}, 0, 2);
    Add(list, kEntityLeaderText, {1500, 5000, 200, 200, 0, 1000, 4500, 1400, 4900, 1800, 4900},
        {10, 20, 30, 40, 50, 60, 61, 70, 71, 80, 81}, 13, 4, "収納"_cp932);
    Add(list, kEntityDimension, {4000, 250, 0, 1111, 33011, 300, 300, 100, 100, 0, -500, 0, -500, 4000, -500},
        {10, 11, 12, 13, 14, 15, 16, 18, 19, 21, 22, 40, 41, 50, 51}, 0, 5);
    Add(list, kEntityHatch,
        {100, 100, 45, 500, 500, 1500, 1300, 500, 500, 1500, 500, 1500, 1300, 500, 1300},
        {4, 0, 0, 60, 61, 62, 63, 10, 20, 10, 20, 10, 20, 10, 20}, 2, 6);
    // Left out: guide lines, free-hand curves, images.
    Add(list, kEntityHGuide, {-9999999, 100, 9999999, 100}, {10, 20, 11, 22});
    Add(list, kEntityFreehand, {0, 0, 10, 10, 20, 0});
    Add(list, kEntityImage, {0, 0, 100, 100}, {10, 20, 11, 22}, 0, 0, "plan.png");
}

// The drawing written as the DXF save command writes it at 1:100.
class DxfPeer : public ::testing::Test {
protected:
    void SetUp() override
    {
        AddEveryExportableType(list);
        written.ltScale = 100;
        ASSERT_EQ(WriteDxfFile(&written, path, &list), 0);
    }

    TempFolder folder;
    EntityList list;
    const std::string path = folder / "plan.dxf";
    DxfFileState written;
};

TEST_F(DxfPeer, EzdxfRecoversAndAuditsOurFileWithoutErrorAndCountsWhatWeWrote)
{
    std::vector<std::uint8_t> bytes;
    ASSERT_TRUE(qv::ReadWholeFile(path, bytes, 1 << 30));

    std::map<std::string, int> ours;
    for (const DxfEntity& e : DxfEntities(std::string(bytes.begin(), bytes.end())))
        ++ours[e.name];
    EXPECT_EQ(ours.size(), 5u);  // POINT, LINE, CIRCLE, ARC, TEXT

    const std::string report = RunPeerScript("dxf_peer_check.py", path);
    std::map<std::string, int> theirs;
    std::vector<std::string> texts;
    std::string errors;
    std::size_t start = 0;
    while (start < report.size()) {
        std::size_t nl = report.find('\n', start);
        if (nl == std::string::npos)
            nl = report.size();
        const std::string line = report.substr(start, nl - start);
        start = nl + 1;
        char name[64];
        int count = 0;
        if (std::sscanf(line.c_str(), "count %63s %d", name, &count) == 2)
            theirs[name] = count;
        else if (line.rfind("text ", 0) == 0)
            texts.push_back(line.substr(5));
        else if (!line.empty())
            errors += line + "\n";
    }
    EXPECT_EQ(errors, "") << "the peer's report:\n" << report;
    EXPECT_EQ(theirs, ours) << "the peer's report:\n" << report;
    EXPECT_GT(theirs["LINE"], 50);
    // The texts decode as the Japanese they are.
    EXPECT_NE(std::find(texts.begin(), texts.end(), "居間 8帖"), texts.end()) << report;
    EXPECT_NE(std::find(texts.begin(), texts.end(), "収納"), texts.end()) << report;
}

// Every point, line, circle, arc and text comes back from our own reader, in
// the file's whole millimetres; arcs run counter-clockwise there.
TEST_F(DxfPeer, OurReaderGetsBackEveryPointLineCircleArcAndText)
{
    EntityList back;
    DxfFileState read;
    std::string message;
    ASSERT_EQ(ReadDxfFile(&read, path, 0, &back, &message), 0) << qv::Cp932ToUtf8(message);
    EXPECT_FLOAT_EQ(read.ltScale, 100);

    std::vector<const Entity*> unmatched;
    for (const Entity* e = back.head; e; e = e->next)
        unmatched.push_back(e);
    auto near = [](float a, float b) { return std::fabs(a - b) <= 0.5f; };
    int expected = 0;
    for (const Entity* e = list.head; e; e = e->next) {
        if (e->type != kEntityPoint && e->type != kEntityLine && e->type != kEntityCircle && e->type != kEntityArc &&
            e->type != kEntityText)
            continue;
        ++expected;
        // The entity as the file holds it.
        std::vector<float> v = e->values;
        for (std::size_t i = 0; i + 1 < v.size() && i < (e->type == kEntityLine ? 4u : 2u); i += 2) {
            v[i] -= written.originX;
            v[i + 1] -= written.originY;
        }
        if (e->type == kEntityArc && e->subtype != 1)
            std::swap(v[3], v[4]);
        if (e->type == kEntityText)
            v[3] = v[2];
        bool found = false;
        for (auto it = unmatched.begin(); it != unmatched.end() && !found; ++it) {
            const Entity* b = *it;
            if (b->type != e->type || b->values.size() != v.size() || b->text != e->text)
                continue;
            bool same = true;
            for (std::size_t i = 0; i < v.size(); ++i)
                same = same && near(b->values[i], v[i]);
            if (same) {
                EXPECT_EQ(b->word3, e->word3 / 10 * 10) << "the line type";
                unmatched.erase(it);
                found = true;
            }
        }
        EXPECT_TRUE(found) << "type " << e->type << " at " << v[0] << ", " << v[1];
    }
    // Seven of the drawing's own and the dimension's line, its two extension
    // lines and its value text.
    EXPECT_EQ(expected, 11);
}

}  // namespace
