// DXF files as other programs write them, made by ezdxf in the test
// (dxf_other_programs.py): plans in centimetres, metres and inches, mirrored
// door swings, texts of a UTF-8 version, a byte order mark, a header value no
// float holds, plans of entity kinds the reader passes over, a plan on a
// sheet of paper space, texts placed by their alignment point, and a binary
// DXF.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "exchange/dxf_reader.h"
#include "exchange/passed_over.h"
#include "model/entity.h"
#include "model/entity_list.h"
#include "platform/cp932.h"
#include "platform/cp932_literal.h"
#include "tests/exchange/dxf_fixture.h"
#include "tests/platform/temp_folder.h"

namespace {

class DxfOtherPrograms : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        folder_ = std::make_unique<TempFolder>();
        report_ = RunPeerScript("dxf_other_programs.py", folder_->Path());
    }
    static void TearDownTestSuite() { folder_.reset(); }

    void SetUp() override { ASSERT_EQ(report_, "") << "ezdxf could not write the files"; }
    void TearDown() override { FreeAllEntities(&list); }

    // Reads the file as the parts preview does (where the file puts it).
    ExchangeResult Read(const char* name)
    {
        FreeAllEntities(&list);
        return ReadDxfDrawing(*folder_ / name, false, &list);
    }
    std::vector<const Entity*> Entities() const
    {
        std::vector<const Entity*> out;
        for (const Entity* e = list.head; e != nullptr; e = e->next)
            out.push_back(e);
        return out;
    }

    static std::unique_ptr<TempFolder> folder_;
    static std::string report_;
    EntityList list;
};

std::unique_ptr<TempFolder> DxfOtherPrograms::folder_;
std::string DxfOtherPrograms::report_;

void ExpectNear(const std::vector<float>& got, const std::vector<float>& expected, float tolerance)
{
    ASSERT_EQ(got.size(), expected.size());
    for (std::size_t i = 0; i < got.size(); ++i)
        EXPECT_NEAR(got[i], expected[i], tolerance) << "value " << i;
}

}  // namespace

// The same room of 7.83 x 5 m drawn in centimetres, metres, inches and in
// millimetres without a unit opens at its size in millimetres: coordinates,
// radii, the text's height and width; angles as they are.
TEST_F(DxfOtherPrograms, EveryCoordinateAndLengthIsScaledFromTheDrawingsUnit)
{
    for (const char* name : {"plan_cm.dxf", "plan_m.dxf", "plan_inch.dxf", "plan_none.dxf"}) {
        SCOPED_TRACE(name);
        const ExchangeResult r = Read(name);
        ASSERT_TRUE(r.ok) << qv::Cp932ToUtf8(r.message);
        EXPECT_TRUE(r.passedOver.Empty());
        const std::vector<const Entity*> e = Entities();
        ASSERT_EQ(e.size(), 8u);
        ExpectNear(e[0]->values, {0, 0, 7830, 0}, 0.01f);
        ExpectNear(e[1]->values, {7830, 0, 7830, 5000}, 0.01f);
        ExpectNear(e[4]->values, {1000, 1000, 250}, 0.01f);
        ExpectNear(e[5]->values, {2000, 0, 800, 0, 90}, 0.01f);
        ExpectNear(e[6]->values, {3000, 3000}, 0.01f);
        ASSERT_EQ(e[7]->type, kEntityText);
        ExpectNear(e[7]->values, {4000, 2000, 300, 300, 0}, 0.01f);
    }
}

// A circle, arc or text of extrusion (0, 0, -1) lies mirrored, as every
// other reader places it; one of another extrusion stands upright and is
// passed over, and counted.
TEST_F(DxfOtherPrograms, MirroredArcsCirclesAndTextsArePlacedByTheArbitraryAxisRule)
{
    const ExchangeResult r = Read("mirrored.dxf");
    ASSERT_TRUE(r.ok) << qv::Cp932ToUtf8(r.message);
    const std::vector<const Entity*> e = Entities();
    ASSERT_EQ(e.size(), 4u);
    EXPECT_EQ(e[0]->type, kEntityArc);
    ExpectNear(e[0]->values, {-100, 0, 50, 90, 180}, 1e-4f);
    EXPECT_EQ(e[0]->subtype, 1);
    EXPECT_EQ(e[1]->type, kEntityCircle);
    ExpectNear(e[1]->values, {-100, 20, 30}, 1e-4f);
    EXPECT_EQ(e[2]->type, kEntityText);
    ExpectNear(e[2]->values, {-100, 40, 10, 10, 150}, 1e-4f);
    ExpectNear(e[3]->values, {100, 0, 50, 0, 90}, 1e-4f);  // drawn the usual way
    ASSERT_EQ(r.passedOver.kinds.size(), 1u);
    EXPECT_EQ(qv::Cp932ToUtf8(r.passedOver.kinds[0].name), "ARC（図面の面にないもの）");
    EXPECT_EQ(r.passedOver.kinds[0].count, 1);
}

// Files that other readers open: texts of version AC1024 come in as code
// page 932 ("？" for what it cannot hold), a byte order mark before the first
// line is no part of it, and a header value no float holds, which nothing
// read depends on, refuses nothing.
TEST_F(DxfOtherPrograms, Utf8TextsAByteOrderMarkAndHeaderValuesBeyondFloatsOpen)
{
    ExchangeResult r = Read("utf8_texts.dxf");
    ASSERT_TRUE(r.ok) << qv::Cp932ToUtf8(r.message);
    std::vector<const Entity*> e = Entities();
    ASSERT_EQ(e.size(), 3u);
    EXPECT_EQ(e[0]->text, std::string("和室６帖"_cp932));
    EXPECT_EQ(e[1]->text, std::string("？？"_cp932));

    for (const char* name : {"bom.dxf", "huge_extents.dxf"}) {
        SCOPED_TRACE(name);
        r = Read(name);
        ASSERT_TRUE(r.ok) << qv::Cp932ToUtf8(r.message);
        e = Entities();
        ASSERT_EQ(e.size(), 1u);
        EXPECT_EQ(e[0]->values, (std::vector<float>{0, 0, 1000, 500}));
    }
}

// Every entity of a kind the reader does not know is counted by its name, in
// the order first met; the vertices and ends that belong to another entity
// are not entities of their own. The message names them.
TEST_F(DxfOtherPrograms, WhatIsPassedOverIsCountedByKind)
{
    ExchangeResult r = Read("only_polylines_and_blocks.dxf");
    ASSERT_TRUE(r.ok) << qv::Cp932ToUtf8(r.message);
    EXPECT_EQ(list.head, nullptr);
    ASSERT_EQ(r.passedOver.kinds.size(), 2u);
    EXPECT_EQ(r.passedOver.kinds[0].name, "LWPOLYLINE");
    EXPECT_EQ(r.passedOver.kinds[0].count, 3);
    EXPECT_EQ(r.passedOver.kinds[1].name, "INSERT");
    EXPECT_EQ(r.passedOver.kinds[1].count, 2);
    EXPECT_EQ(qv::Cp932ToUtf8(PassedOverMessage("/x/plan.dxf", r.passedOver, true)),
              "「plan.dxf」\nこのファイルには読み込める図形がありません。\n"
              "読み込めない図形：LWPOLYLINE 3、INSERT 2");

    r = Read("mixed.dxf");
    ASSERT_TRUE(r.ok) << qv::Cp932ToUtf8(r.message);
    ASSERT_EQ(Entities().size(), 1u);
    EXPECT_EQ(r.passedOver.Total(), 6);
    EXPECT_EQ(qv::Cp932ToUtf8(PassedOverMessage("/x/plan.dxf", r.passedOver, false)),
              "「plan.dxf」\n次の図形は読み込めないため、読み飛ばしました：\nLWPOLYLINE 3、INSERT 2、MTEXT 1");
}

// The plan is model space: what is drawn on the sheet (frame, title block,
// stamp, a polyline with its vertices) is passed over and counted together
// under one name, and scales nothing: the room opens at its 5 x 4 m alone.
// The viewport that shows the model on the sheet is no figure and is not
// counted, also where it is all the sheet holds.
TEST_F(DxfOtherPrograms, PaperSpaceIsPassedOverAndItsViewportsAreNotCounted)
{
    ExchangeResult r = Read("paper_space.dxf");
    ASSERT_TRUE(r.ok) << qv::Cp932ToUtf8(r.message);
    const std::vector<const Entity*> e = Entities();
    ASSERT_EQ(e.size(), 5u);
    ExpectNear(e[0]->values, {0, 0, 5000, 0}, 0.01f);
    ExpectNear(e[2]->values, {5000, 4000, 0, 4000}, 0.01f);
    ASSERT_EQ(e[4]->type, kEntityText);
    EXPECT_EQ(e[4]->text, "LDK");
    ExpectNear(e[4]->values, {2000, 2000, 300, 300, 0}, 0.01f);
    EXPECT_EQ(qv::Cp932ToUtf8(PassedOverMessage("/x/plan.dxf", r.passedOver, false)),
              "「plan.dxf」\n次の図形は読み込めないため、読み飛ばしました：\nペーパー空間の図形 5");

    r = Read("viewport_only.dxf");
    ASSERT_TRUE(r.ok) << qv::Cp932ToUtf8(r.message);
    EXPECT_EQ(Entities().size(), 1u);
    EXPECT_TRUE(r.passedOver.Empty()) << qv::Cp932ToUtf8(PassedOverMessage("/x/plan.dxf", r.passedOver, false));
}

// A text whose group 10 is its alignment point opens with the program's text
// box (half its width per byte along the text, its height across) placed so
// that the point is where the alignment puts it: "ABCD" of height 100 is 200
// long. Aligned and fitted texts, and a text whose writer worked its start
// out (group 10 apart from group 11), start at group 10.
TEST_F(DxfOtherPrograms, TextsArePlacedByTheirAlignmentPoint)
{
    const ExchangeResult r = Read("aligned_texts.dxf");
    ASSERT_TRUE(r.ok) << qv::Cp932ToUtf8(r.message);
    struct Case {
        const char* name;
        std::vector<float> values;  // start x, y, height, width, angle
    };
    const Case cases[] = {
        {"left", {1000, 1000, 100, 100, 0}},
        {"centre", {900, 1000, 100, 100, 0}},
        {"right", {800, 1000, 100, 100, 0}},
        {"middle", {900, 950, 100, 100, 0}},
        {"bottom left", {1000, 1000, 100, 100, 0}},
        {"middle left", {1000, 950, 100, 100, 0}},
        {"top left", {1000, 900, 100, 100, 0}},
        {"bottom centre", {900, 1000, 100, 100, 0}},
        {"middle centre", {900, 950, 100, 100, 0}},
        {"top right", {800, 900, 100, 100, 0}},
        {"top right, turned by 90 degrees", {1100, -200, 100, 100, 90}},
        {"right, 300 wide", {400, 1000, 100, 300, 0}},
        {"aligned", {1000, 1000, 100, 100, 0}},
        {"fitted", {1000, 1000, 100, 100, 0}},
        {"start worked out", {900, 950, 100, 100, 0}},
    };
    const std::vector<const Entity*> e = Entities();
    ASSERT_EQ(e.size(), std::size(cases));
    for (std::size_t i = 0; i < e.size(); ++i) {
        SCOPED_TRACE(cases[i].name);
        ExpectNear(e[i]->values, cases[i].values, 1e-3f);
    }
}

// A binary DXF is no damaged file: the user is told that it cannot be read,
// and how to make one that can.
TEST_F(DxfOtherPrograms, ABinaryDxfIsRefusedWithAMessageOfItsOwn)
{
    const ExchangeResult r = Read("binary.dxf");
    EXPECT_FALSE(r.ok);
    EXPECT_EQ(list.head, nullptr);
    EXPECT_EQ(qv::Cp932ToUtf8(r.message),
              "「binary.dxf」\nバイナリ形式のＤＸＦファイルは読み込めません。"
              "作成したプログラムで、ＡＳＣＩＩ形式のＤＸＦファイルとして保存し直してください。");
}
