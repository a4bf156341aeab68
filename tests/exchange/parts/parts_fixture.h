// The parts library in the running program: a parts folder of part files
// written by the program's own writers (a DXF table in a subfolder, a PKO
// part with one entity of every kind the preview draws, a JWW room), with a
// hidden folder, a hidden file and a file of another kind beside them.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <initializer_list>
#include <memory>
#include <string>
#include <vector>

#include "exchange/exchange_formats.h"
#include "exchange/parts/parts_preview_list.h"
#include "tools/parts/pop_inport_dlg.h"
#include "model/entity_list.h"
#include "model/settings_globals.h"
#include "platform/bitmap.h"
#include "platform/cp932.h"
#include "platform/cp932_literal.h"
#include "platform/paths.h"
#include "tests/tools/arch/plan_fixture.h"

// Colours of the part entities, one per kind, so that the preview's pixels
// tell which entity drew them.
inline constexpr COLORREF kLineColour = 0x0000FF;
inline constexpr COLORREF kSplineColour = 0x00A000;
inline constexpr COLORREF kArcColour = 0xFF0000;
inline constexpr COLORREF kClockwiseArcColour = 0x800080;
inline constexpr COLORREF kTextColour = 0xFF00FF;
inline constexpr COLORREF kPaintColour = 0x00C0C0;
inline constexpr COLORREF kHatchColour = 0x0080FF;
inline constexpr COLORREF kPolygonColour = 0x808000;

inline Entity* AddPartEntity(EntityList& list, int type, int subtype, std::vector<std::int16_t> tags,
                             std::vector<float> values, COLORREF colour = 0, const char* text = nullptr)
{
    EntityAttr a;
    a.type = static_cast<std::int16_t>(type);
    a.subtype = static_cast<std::int16_t>(subtype);
    a.valueCount = static_cast<std::int16_t>(values.size());
    tags.resize(values.size(), 0);
    Entity* e = nullptr;
    EXPECT_EQ(0, CreateEntity(a, text, &list, IsTaggedType(type) ? tags.data() : nullptr, colour, values.data(),
                              nullptr, &e));
    return e;
}
inline Entity* AddPartLine(EntityList& list, float x1, float y1, float x2, float y2, COLORREF colour = 0)
{
    return AddPartEntity(list, kEntityLine, 0, {10, 20, 11, 22}, {x1, y1, x2, y2}, colour);
}
inline Entity* AddPartPoint(EntityList& list, float x, float y)
{
    return AddPartEntity(list, kEntityPoint, 0, {10, 20}, {x, y});
}
inline Entity* AddPartCircle(EntityList& list, float x, float y, float r, COLORREF colour = 0)
{
    return AddPartEntity(list, kEntityCircle, 0, {10, 20, 40}, {x, y, r}, colour);
}
// subtype 1 counter-clockwise from the start to the end angle, -1 clockwise.
inline Entity* AddPartArc(EntityList& list, float x, float y, float r, float start, float end, int subtype,
                          COLORREF colour = 0)
{
    return AddPartEntity(list, kEntityArc, subtype, {10, 20, 40, 50, 51}, {x, y, r, start, end}, colour);
}
inline Entity* AddPartText(EntityList& list, float x, float y, float height, float angle, const char* text,
                           COLORREF colour = 0)
{
    return AddPartEntity(list, kEntityText, 0, {10, 20, 30, 40, 50}, {x, y, height, height, angle}, colour, text);
}
// A closed square boundary of vertex records from (x, y), `side` long.
inline std::vector<float> SquareRecords(float x, float y, float side)
{
    return {x, y, x + side, y, x + side, y + side, x, y + side};
}
inline Entity* AddPartPaint(EntityList& list, float x, float y, float side, COLORREF colour)
{
    return AddPartEntity(list, kEntityPaint, 4, {10, 20, 10, 20, 10, 20, 10, 20}, SquareRecords(x, y, side), colour);
}
// Pattern 0 (lines across the angle 0: vertical lines) `pitch` apart.
inline Entity* AddPartHatch(EntityList& list, float x, float y, float side, float pitch, COLORREF colour)
{
    std::vector<float> v = {pitch, pitch, 0.0f, x, y, x + side, y + side};
    for (float f : SquareRecords(x, y, side))
        v.push_back(f);
    return AddPartEntity(list, kEntityHatch, 0, {4, 0, 0, 0, 0, 0, 0, 10, 20, 10, 20, 10, 20, 10, 20}, v, colour);
}

// Writes the list as a part file of the format; true when it was written.
inline bool WritePartFile(ExchangeFormat format, const std::string& path, const EntityList& list)
{
    ExchangeWriteRequest request;
    request.path = path;
    request.list = &list;
    request.scale = 100.0f;
    return GetExchangeFunctions(format).write(request).ok;
}

class PartsTest : public PlanToolTest {
protected:
    void SetUp() override
    {
        ASSERT_NO_FATAL_FAILURE(PlanToolTest::SetUp());
        savedPartsFolder = PartsFolder;
        parts = home.Path() + "/parts";
        namespace fs = std::filesystem;
        fs::create_directories(parts + "/家具");
        fs::create_directories(parts + "/empty");
        fs::create_directories(parts + "/.hidden");
        ASSERT_TRUE(WritePartFile(ExchangeFormat::dxf, parts + "/家具/table.dxf", TableEntities()));
        ASSERT_TRUE(WritePartFile(ExchangeFormat::dxf, parts + "/.hidden/skip.dxf", TableEntities()));
        ASSERT_TRUE(WritePartFile(ExchangeFormat::dxf, parts + "/.secret.dxf", TableEntities()));
        ASSERT_TRUE(WritePartFile(ExchangeFormat::pko, parts + "/plan.pko", PlanEntities()));
        ASSERT_TRUE(WritePartFile(ExchangeFormat::jww, parts + "/room.jww", RoomEntities()));
        std::ofstream(parts + "/notes.txt") << "not a part";
        PartsFolder = qv::Cp932FromFileSystemPath(parts);
    }

    void TearDown() override
    {
        PlanToolTest::TearDown();
        PartsFolder = savedPartsFolder;
        FreePartsPreview();
    }

    // A table of 1200 x 800 with a round plate and the arc of a chair, and
    // its name.
    static const EntityList& TableEntities()
    {
        static EntityList list;
        if (list.head == nullptr) {
            AddPartLine(list, 0, 0, 1200, 0, kLineColour);
            AddPartLine(list, 1200, 0, 1200, 800, kLineColour);
            AddPartLine(list, 1200, 800, 0, 800, kLineColour);
            AddPartLine(list, 0, 800, 0, 0, kLineColour);
            AddPartCircle(list, 600, 400, 200, kArcColour);
            AddPartArc(list, 300, 400, 100, 0, 90, 1, kArcColour);
            AddPartText(list, 100, 100, 100, 0, "TABLE", kTextColour);
        }
        return list;
    }

    // One entity of every kind the preview draws, each in a cell of 1000 x
    // 1000 of a part from (0, 0) to (4000, 3000) (points at both corners):
    // row 0 a line, a spline, an arc counter-clockwise over the top and one
    // clockwise under the bottom; row 1 a text, a paint and a hatch; row 2
    // a polygon.
    static const EntityList& PlanEntities()
    {
        static EntityList list;
        if (list.head == nullptr) {
            AddPartPoint(list, 0, 0);
            AddPartPoint(list, 4000, 3000);
            AddPartLine(list, 100, 100, 900, 900, kLineColour);
            AddPartEntity(list, kEntitySpline, 0, {10, 20, 10, 20, 10, 20}, {1100, 100, 1500, 900, 1900, 100},
                          kSplineColour);
            AddPartArc(list, 2500, 300, 300, 0, 180, 1, kArcColour);
            AddPartArc(list, 3500, 700, 300, 0, 180, -1, kClockwiseArcColour);
            AddPartText(list, 100, 1300, 400, 0, "ABC", kTextColour);
            AddPartPaint(list, 1100, 1100, 800, kPaintColour);
            AddPartHatch(list, 2100, 1100, 800, 100, kHatchColour);
            AddPartEntity(list, kEntityPolygon, 0, {}, {100, 2100, 900, 2100, 900, 2900, 100, 2100},
                          kPolygonColour);
        }
        return list;
    }

    // A room of 3000 x 2000 drawn as lines, with its name.
    static const EntityList& RoomEntities()
    {
        static EntityList list;
        if (list.head == nullptr) {
            AddPartLine(list, 1000, 1000, 4000, 1000);
            AddPartLine(list, 4000, 1000, 4000, 3000);
            AddPartLine(list, 4000, 3000, 1000, 3000);
            AddPartLine(list, 1000, 3000, 1000, 1000);
            AddPartText(list, 1500, 1500, 300, 0, "洋室"_cp932);
        }
        return list;
    }

    CPopInportDlg* Palette() { return dynamic_cast<CPopInportDlg*>(Frame().Popup(kPopupParts)); }
    // The part tool chosen, its palette open.
    CPopInportDlg* OpenPalette()
    {
        Command(res::kToolParts);
        qv::test::ProcessEvents();
        return Palette();
    }

    // The entry of the palette's tree reached from the parts folder by the
    // names (UTF-8); 0 when there is none.
    static qv::Dialog::TreeItem Item(const qv::Dialog& d, int treeId, std::initializer_list<const char*> names)
    {
        const std::vector<qv::Dialog::TreeItem> top = d.TreeGetChildren(treeId, 0);
        if (top.size() != 1)
            return 0;
        qv::Dialog::TreeItem item = top.front();
        for (const char* name : names) {
            qv::Dialog::TreeItem found = 0;
            for (qv::Dialog::TreeItem child : d.TreeGetChildren(treeId, item))
                if (d.TreeGetItemText(treeId, child) == qv::Utf8ToCp932(name))
                    found = child;
            if (found == 0)
                return 0;
            item = found;
        }
        return item;
    }
    // A part chosen in the palette's tree with the mouse.
    void Choose(CPopInportDlg* p, std::initializer_list<const char*> names)
    {
        const qv::Dialog::TreeItem item = Item(*p, CPopInportDlg::kTree, names);
        ASSERT_NE(item, 0);
        qv::test::ProcessEvents();
        qv::test::ClickTreeItem(*p, CPopInportDlg::kTree, item);
        qv::test::ProcessEvents();
    }

    static std::vector<int> PreviewTypes()
    {
        std::vector<int> types;
        for (const Entity* e = PartsPreviewList.head; e; e = e->next)
            types.push_back(e->type);
        return types;
    }

    std::string parts;
    std::string savedPartsFolder;
};
