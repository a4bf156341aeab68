// A plan that holds every kind of entity the painters draw, made through the
// document's add services as the tools make them (children and snap points
// included): points, lines of every line type, guide lines, curves, circles
// and arcs, texts turned and plain, leader texts, dimensions of several
// kinds, paints, hatches of every pattern, an image, polygons thin and
// thick, a part with members, rooms of every class with their outlines,
// labels, hatch brushes and mats, walls with sharp corners, fittings,
// stairs, equipment, pillars and an area table. Some entities are selected
// or picked, some lie on layers shown grey or in their own colours, some on
// the floor below and some on a hidden floor.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "model/entity.h"
#include "model/quorvel2_doc.h"
#include "platform/bitmap.h"
#include "platform/cp932_literal.h"
#include "view/quorvel_view.h"

// The floor the plan is drawn on; the view shows it with the floor below.
inline constexpr int kPicturePlanFloor = 1;

struct PicturePlanBuilder {
    CQuorvel2Doc& doc;
    float x0 = 0.0f;  // the plan's lower-left corner
    float y0 = 0.0f;
    std::int16_t floor = kPicturePlanFloor;
    std::int16_t layer = 0;

    EntityAttr Attr(int type, int subtype = 0, int word3 = 0, int count = 0) const
    {
        EntityAttr a;
        a.type = static_cast<std::int16_t>(type);
        a.subtype = static_cast<std::int16_t>(subtype);
        a.word3 = static_cast<std::int16_t>(word3);
        a.floor = floor;
        a.layer = layer;
        a.valueCount = static_cast<std::int16_t>(count);
        return a;
    }

    // A primitive of tagged values, (x, y) pairs relative to the corner.
    Entity* Primitive(int type, int subtype, int word3, std::vector<std::int16_t> tags, std::vector<float> values,
                      COLORREF colour = 0, const char* text = nullptr, int word2 = 0)
    {
        EntityAttr a = Attr(type, subtype, word3, static_cast<int>(values.size()));
        a.word2 = static_cast<std::int16_t>(word2);
        return doc.AddEntity(a, tags.data(), colour, values.data(), text, nullptr);
    }
    Entity* Line(float xa, float ya, float xb, float yb, int word3 = 0, COLORREF colour = 0)
    {
        return Primitive(kEntityLine, 0, word3, {kTagX, kTagY, kTagX2, kTagY2}, {X(xa), Y(ya), X(xb), Y(yb)}, colour);
    }
    Entity* Circle(float cx, float cy, float r, COLORREF colour = 0, int word3 = 0)
    {
        return Primitive(kEntityCircle, 0, word3, {kTagX, kTagY, kTagRadius}, {X(cx), Y(cy), r}, colour);
    }
    Entity* Arc(float cx, float cy, float r, float start, float end, int direction, COLORREF colour = 0)
    {
        return Primitive(kEntityArc, direction, 0, {kTagX, kTagY, kTagRadius, kTagStartAngle, kTagEndAngle},
                         {X(cx), Y(cy), r, start, end}, colour);
    }
    Entity* Text(float x, float y, float height, float width, float angle, const char* text, int code = 0,
                 COLORREF colour = 0)
    {
        return Primitive(kEntityText, code, 0, {kTagX, kTagY, kTagHeight, kTagWidth, kTagAngle},
                         {X(x), Y(y), height, width, angle}, colour, text);
    }
    // Vertex pairs tagged x, y.
    Entity* Points(int type, int subtype, int word3, std::vector<float> xy, COLORREF colour = 0)
    {
        std::vector<std::int16_t> tags;
        for (std::size_t i = 0; i < xy.size(); ++i) {
            xy[i] = i % 2 == 0 ? X(xy[i]) : Y(xy[i]);
            tags.push_back(i % 2 == 0 ? kTagX : kTagY);
        }
        return Primitive(type, subtype, word3, tags, xy, colour);
    }
    // A plan object through the add services: vertex pairs, then any
    // further values as they are.
    Entity* Object(int type, int subtype, int word2, int word3, std::vector<float> xy, std::vector<float> more,
                   float aux2, COLORREF colour = 0)
    {
        for (std::size_t i = 0; i < xy.size(); ++i)
            xy[i] = i % 2 == 0 ? X(xy[i]) : Y(xy[i]);
        xy.insert(xy.end(), more.begin(), more.end());
        EntityAttr a = Attr(type, subtype, word3, static_cast<int>(xy.size()));
        a.word2 = static_cast<std::int16_t>(word2);
        return doc.AddCompositeEntity(xy.data(), a, colour, aux2, 2400);
    }
    // A room of the corners given (closed here), with its label.
    Entity* Room(int type, int roomClass, int hatch, std::vector<float> xy, COLORREF colour, const char* label)
    {
        xy.push_back(xy[0]);
        xy.push_back(xy[1]);
        std::vector<std::int16_t> tags;
        float cx = 0, cy = 0;
        for (std::size_t i = 0; i < xy.size(); ++i) {
            xy[i] = i % 2 == 0 ? X(xy[i]) : Y(xy[i]);
            tags.push_back(i % 2 == 0 ? kTagX : kTagY);
        }
        for (std::size_t i = 0; i + 2 < xy.size(); i += 2) {
            cx += xy[i];
            cy += xy[i + 1];
        }
        const float n = static_cast<float>(xy.size() / 2 - 1);
        EntityAttr a = Attr(type, 0, roomClass, static_cast<int>(xy.size()));
        a.word2 = static_cast<std::int16_t>(hatch * 100 + 12);
        return doc.AddRoomEntity(a, label, 0x202020, colour, 150, 2400, 10.0f, cx / n - 600, cy / n, 300,
                                 tags.data(), xy.data());
    }

    float X(float x) const { return x0 + x; }
    float Y(float y) const { return y0 + y; }
};

// A small picture file for the image entities: a colour gradient.
inline bool WritePictureImage(const std::string& path)
{
    qv::Bitmap b(40, 30);
    for (int y = 0; y < 30; ++y)
        for (int x = 0; x < 40; ++x)
            b.SetPixel(x, y, qv::Rgb(x * 6, y * 8, 255 - x * 3));
    return b.Save(path);
}

// Builds the plan with its lower-left corner at (x0, y0): about 60 m x 30 m.
// Returns the entities that stand for each kind (one per type and owner
// class), which the views cut through with their edges.
inline std::vector<Entity*> BuildPicturePlan(CQuorvel2Doc& doc, float x0, float y0, const std::string& imagePath)
{
    PicturePlanBuilder b{doc, x0, y0};
    std::vector<Entity*> kinds;
    auto keep = [&](Entity* e) {
        if (e)
            kinds.push_back(e);
        return e;
    };
    const char* western = "洋室"_cp932;
    const char* japanese = "和室"_cp932;
    const char* ldk = "ＬＤＫ"_cp932;
    const char* longText = "寸法線のテキスト"_cp932;

    // ---- rooms (0..24 m, 0..10 m): every class, hatch brushes, mats, a
    // room by lines with an acute corner.
    keep(b.Room(kEntityRoomRect, 0, 0, {0, 0, 6000, 0, 6000, 5000, 0, 5000}, 0xC0E0FF, western));
    keep(b.Room(kEntityRoomRect, 1, 4, {4000, 1000, 9000, 1000, 9000, 6000, 4000, 6000}, 0xFFD0A0, ldk));
    b.Room(kEntityRoomRect, 2, 3, {9500, 0, 13000, 0, 13000, 4000, 9500, 4000}, 0x80FF80, western);
    keep(b.Room(kEntityRoomRect, 3, 0, {13500, 0, 17140, 0, 17140, 2730, 13500, 2730}, 0xA0FFFF, japanese));
    keep(b.Room(kEntityRoomLines, 2, 6, {17500, 0, 24000, 0, 24000, 9000, 20000, 1500}, 0xFFA0FF, ldk));
    b.Room(kEntityRoomLines, 1, 5, {9500, 4500, 13000, 4500, 11500, 9500}, 0xE0E0A0, western);

    // ---- walls (0..24 m, 10..16 m): straight, with right angles, with an
    // acute corner and a hairpin.
    keep(b.Object(kEntityWall, 0, 0, 0, {0, 10000, 6000, 10000}, {}, 150, 0x404040));
    b.Object(kEntityWall, 0, 0, 0, {7000, 10000, 12000, 10000, 12000, 15000, 7000, 15000, 7000, 10000}, {}, 240,
             0x303030);
    b.Object(kEntityWall, 0, 0, 0, {13000, 10000, 18000, 16000, 14000, 10000}, {}, 200, 0x600000);
    b.Object(kEntityWall, 0, 0, 0, {19000, 10000, 23000, 10000, 19000, 10300}, {}, 120, 0x006000);

    // ---- fittings, stairs, pillars, equipment, area table (0..30 m,
    // 17..30 m).
    for (int kind = 0; kind < 6; ++kind) {
        const float x = 1000.0f + 1500.0f * kind;
        Entity* f = b.Object(120 + (kind % 3 == 2 ? 5 : kind % 3), kind, 0, kind == 1 ? 1 : 0,
                             {x, 17000, x + 900, 17000}, {}, 150);
        if (kind == 0)
            keep(f);
        if (kind == 5 && f)
            f->state = kStateSelected;
    }
    keep(b.Object(kEntityFittingPolyline, 0, 0, 1, {10000, 17000, 11500, 17000, 11500, 18500}, {}, 150));
    Entity* stairs = keep(b.Object(kEntityStairs, 0, 0, 0, {13000, 17000, 16000, 17000}, {}, 900));
    if (stairs)
        stairs->state = kStateSelected;
    keep(b.Object(kEntityStairs2, 0, 0, 0, {17000, 17000, 19000, 17000, 19000, 19000}, {}, 900));
    for (int kind = 0; kind < 5; ++kind)
        keep(b.Object(kEntityPillar, kind, 0, 0, {1000.0f + 800.0f * kind, 20000}, {150 + 30.0f * kind, 0}, 0));
    {
        EntityAttr a = b.Attr(kEntityEquipment, 0, 0, 3);
        const float v[3] = {b.X(6000), b.Y(21000), 30};
        keep(doc.AddSetubiEntity(v, a, 0, 0, 2400));
        a.subtype = 20;
        const float w[3] = {b.X(9000), b.Y(21000), 0};
        doc.AddSetubiEntity(w, a, 0, 0, 2400);
    }
    {
        EntityAttr a = b.Attr(kEntityAreaTable);
        keep(doc.AddAreaTable(a, b.X(20000), b.Y(20000), 400, 1, 0, 0, 0));
    }

    // ---- primitives (30..60 m, 0..30 m)
    for (int type = 0; type < 8; ++type)
        keep(b.Line(30000, 500.0f + 600.0f * type, 36000, 1500.0f + 600.0f * type, type * 10 + type % 4,
                    0x800000 + 0x10 * type))
            ->state = type == 2 ? kStateSelected : kStateNormal;
    b.Line(29000, 6000, 61000, 5000, 0, 0x0000FF);  // long, across several views
    keep(b.Points(kEntityPoint, 0, 0, {37000, 500}));
    b.Points(kEntityPoint, 1, 70, {37500, 800});
    keep(b.Primitive(kEntityHGuide, 0, 10, {kTagX, kTagY, kTagX2, kTagY2},
                     {-9999999.0f, b.Y(7000), 9999999.0f, b.Y(7000)}, 0x008080));
    keep(b.Primitive(kEntityVGuide, 0, 20, {kTagX, kTagY, kTagX2, kTagY2},
                     {b.X(45500), -9999999.0f, b.X(45500), 9999999.0f}, 0x808000));
    keep(b.Points(kEntitySpline, 0, 20, {38000, 500, 40000, 3000, 42000, 0, 44000, 2500}, 0x004080))
        ->state = kStateSelected;
    keep(b.Points(kEntityFreehand, 0, 0, {38000, 4000, 38500, 4600, 39200, 4100, 40000, 4800, 41000, 4300}));
    keep(b.Circle(47000, 2000, 1500, 0x0000C0, 60))->state = kStateSelected;
    b.Circle(51000, 2000, 800, 0x00C000, 30);
    keep(b.Arc(47000, 6000, 1200, 30, 250, 1, 0x800080));
    b.Arc(51000, 6000, 1000, 200, 20, -1, 0x008000);
    keep(b.Text(30000, 8000, 400, 400, 0, western));
    b.Text(33000, 8000, 300, 300, 30, longText, 0, 0x0000A0);
    b.Text(30000, 9500, 250, 250, 0, longText, 1, 0x00A000);
    b.Text(38000, 9000, 500, 300, 90, ldk);
    b.Text(40000, 9000, 30, 30, 0, longText);  // tiny: the default size at small zooms
    for (int style = 0; style < 2; ++style)
        for (int terminator = 1; terminator <= 4; ++terminator) {
            const float x = 42000.0f + 2500.0f * (terminator - 1), y = 8000.0f + 2500.0f * style;
            Entity* leader = b.Primitive(kEntityLeaderText, terminator + 10 * style, 20 * style,
                                         {kTagX, kTagY, kTagHeight, kTagWidth, kTagAngle, kTagLeader1X, kTagLeader1Y,
                                          kTagLeader2X, kTagLeader2Y, kTagLeader3X, kTagLeader3Y},
                                         {b.X(x + 600), b.Y(y + 600), 250, 250, 0, b.X(x), b.Y(y), b.X(x + 500),
                                          b.Y(y + 500), b.X(x + 1400), b.Y(y + 500)},
                                         0x400040, ldk);
            if (style == 0 && terminator == 1)
                keep(leader);
        }
    // Dimensions: a distance with arrows, a chain with dots, an angle, a
    // radius and an area.
    keep(b.Primitive(kEntityDimension, 0, 0,
                     {10, 11, 12, 13, 14, 15, 16, 18, 19, 21, 22, 40, 41, 50, 51},
                     {3000, 250, 0, 1100, 33311, 500, 500, 200, 200, b.X(30000), b.Y(12000), b.X(30000),
                      b.Y(13000), b.X(33000), b.Y(13000)},
                     0x000080));
    b.Primitive(kEntityDimension, 1, 0, {10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20, 21, 22, 40, 41, 50, 51, 60, 61},
                {0, 250, 0, 1100, 11133, 500, 500, 500, 200, 200, 200, b.X(34000), b.Y(12000), b.X(34000), b.Y(13000),
                 b.X(36000), b.Y(13000), b.X(37500), b.Y(13000)},
                0x008000);
    b.Primitive(kEntityDimension, 6, 0, {10, 11, 12, 13, 14, 23, 24, 25, 26, 27, 42, 43},
                {60, 250, 0, 1000, 44401, b.X(40000), b.Y(12000), 1500, 20, 80, b.X(41000), b.Y(13600)}, 0x800000);
    b.Primitive(kEntityDimension, 4, 0, {10, 11, 12, 13, 14, 15, 16, 18, 19, 40, 41, 50, 51, 42, 43},
                {800, 250, 0, 1000, 22202, 0, 0, 0, 0, b.X(47000), b.Y(2000), b.X(47800), b.Y(2000), b.X(47400),
                 b.Y(2200)},
                0x804000);
    b.Primitive(kEntityDimension, 8, 0, {10, 11, 12, 13, 40, 41}, {15.5f, 300, 0, 1120, b.X(44000), b.Y(13000)});
    // Paints: a polygon, a circle, a boundary with an arc edge.
    keep(b.Primitive(kEntityPaint, 4, 0, {10, 20, 10, 20, 10, 20, 10, 20},
                     {b.X(30000), b.Y(15000), b.X(32000), b.Y(15000), b.X(32000), b.Y(16500), b.X(30500), b.Y(17000)},
                     0xFFC0C0));
    b.Primitive(kEntityPaint, 1, 0, {50, 51, 52}, {b.X(34000), b.Y(16000), 900}, 0xC0FFC0);
    b.Primitive(kEntityPaint, 3, 0, {10, 20, 0, 2, 3, 4, 5, 10, 20},
                {b.X(36000), b.Y(15000), b.X(37000), b.Y(15000), 1000, b.X(38000), b.Y(15000), b.X(38000),
                 b.Y(17000)},
                0xC0C0FF);
    // Hatches: the four patterns on rectangles, a circle, an arc boundary.
    for (int pattern = 0; pattern < 4; ++pattern) {
        const float hx = b.X(30000.0f + 2500.0f * pattern), hy = b.Y(19000), hs = 2000;
        Entity* h = b.Primitive(kEntityHatch, pattern, 0, {4, 0, 0, 60, 61, 62, 63, 10, 20, 10, 20, 10, 20, 10, 20},
                                {150, 300, 15.0f * pattern, hx, hy, hx + hs, hy + hs, hx, hy, hx + hs, hy, hx + hs,
                                 hy + hs, hx, hy + hs},
                                0x008000);
        if (pattern == 0)
            keep(h);
    }
    {
        const float cx = b.X(42000), cy = b.Y(20000), r = 1200;
        b.Primitive(kEntityHatch, 2, 0, {1, 0, 0, 60, 61, 62, 63, 50, 51, 52},
                    {200, 200, 30, cx - r, cy - r, cx + r, cy + r, cx, cy, r}, 0x606000);
        const float ax = b.X(45000), ay = b.Y(19000);
        b.Primitive(kEntityHatch, 1, 0, {2, 0, 0, 60, 61, 62, 63, 10, 20, 0, 2, 3, 4, 5},
                    {120, 120, 60, ax, ay, ax + 2000, ay + 1000, ax, ay, ax + 1000, ay, 1000, ax + 2000, ay},
                    0x600060);
    }
    // An image, one selected.
    for (int i = 0; i < 2; ++i) {
        const float ix = 49000.0f + 3500.0f * i;
        Entity* image = b.Primitive(kEntityImage, 0, 0, {10, 20, 11, 22},
                                    {b.X(ix), b.Y(19000), b.X(ix + 3000), b.Y(21200)}, 0, imagePath.c_str());
        if (i == 0)
            keep(image);
        else if (image)
            image->state = kStateSelected;
    }
    // Polygons: thin, dashed, thick with an acute corner.
    keep(b.Points(kEntityPolygon, 0, 0, {30000, 23000, 33000, 23000, 31500, 26000, 30000, 23000}));
    b.Points(kEntityPolygon, 0, 30, {34000, 23000, 37000, 23000, 37000, 26000, 34000, 23000}, 0x000080);
    b.Points(kEntityPolygon, 0, 70, {38000, 23000, 42000, 23500, 38000, 24000}, 0x800000)->state = kStateSelected;
    // A part with two member lines, one selected.
    {
        Entity* part = b.Primitive(kEntityPart, 0, 0, {kTagX, kTagY}, {b.X(44000), b.Y(23000)});
        if (part) {
            EntityAttr a = b.Attr(kEntityLine, 0, 0, 4);
            const std::int16_t tags[4] = {kTagX, kTagY, kTagX2, kTagY2};
            const float v1[4] = {b.X(44000), b.Y(23000), b.X(47000), b.Y(25000)};
            const float v2[4] = {b.X(44000), b.Y(25000), b.X(47000), b.Y(23000)};
            Entity* m = nullptr;
            CreateChildEntity(nullptr, a, &doc.m_entities, kOwnerPart, tags, 0x804080, v1, nullptr, part, &m);
            keep(m);
            CreateChildEntity(nullptr, a, &doc.m_entities, kOwnerPart, tags, 0x804080, v2, nullptr, part, &m);
            if (m)
                m->state = kStateSelected;
        }
    }
    // Picked, cut-marked, boundary-marked and marked-for-removal states.
    b.Line(48000, 23000, 52000, 26000, 0, 0x000000)->state = kStatePicked;
    b.Line(48000, 26000, 52000, 23000, 0, 0x000000)->state = kStateCutting;
    b.Line(53000, 23000, 57000, 26000, 0, 0x000000)->state = kStateFirstBoundary;
    b.Line(53000, 26000, 57000, 23000, 0, 0x000000)->state = kStateMarked;

    // ---- other layers and floors (0..30 m, 31..36 m): grey, in their own
    // colours, hidden, and the floor below.
    for (int layer = 1; layer <= 3; ++layer) {
        b.layer = static_cast<std::int16_t>(layer);
        const float x = 6000.0f * (layer - 1);
        b.Room(kEntityRoomRect, 2, 0, {x, 31000, x + 4000, 31000, x + 4000, 35000, x, 35000}, 0xFFC080, ldk);
        b.Line(x, 31000, x + 5000, 36000, 10, 0x0000FF);
        b.Circle(x + 2000, 33000, 900, 0x00FF00);
        b.Primitive(kEntityImage, 0, 0, {10, 20, 11, 22}, {b.X(x + 4200), b.Y(31000), b.X(x + 5800), b.Y(32500)}, 0,
                    imagePath.c_str());
    }
    b.layer = 0;
    for (int floorBelow = 0; floorBelow < 2; ++floorBelow) {
        b.floor = static_cast<std::int16_t>(floorBelow == 0 ? kPicturePlanFloor - 1 : kPicturePlanFloor + 1);
        const float x = 20000.0f + 5000.0f * floorBelow;
        b.Object(kEntityWall, 0, 0, 0, {x, 31000, x + 4000, 31000, x + 4000, 35000}, {}, 150);
        b.Text(x, 35500, 300, 300, 0, western);
        b.Object(kEntityPillar, 0, 0, 0, {x + 2000, 33000}, {300, 0}, 0);
    }
    b.floor = kPicturePlanFloor;
    return kinds;
}

// The layer modes the plan is shown with: layer 1 grey, 2 in its own
// colours, 3 hidden; the floor below grey.
inline void ShowPicturePlanLayers(signed char* layerModes, std::int16_t* lowerFloorMode)
{
    for (int i = 0; i < 10; ++i)
        layerModes[i] = 0;
    layerModes[1] = 1;
    layerModes[2] = 2;
    *lowerFloorMode = 1;
}

// The plan built in the view's drawing with its lower-left corner at (x0,
// y0), its picture file written into `folder`, and shown as the tests look
// at it: its floor current, its layers as ShowPicturePlanLayers shows them.
// Returns what BuildPicturePlan returns; nothing when the picture could not
// be written.
inline std::vector<Entity*> ShowPicturePlan(CQuorvelView& view, const std::string& folder, float x0, float y0)
{
    const std::string image = folder + "/gradient.png";
    if (!WritePictureImage(image))
        return {};
    std::vector<Entity*> kinds = BuildPicturePlan(*view.GetDrawingDocument(), x0, y0, image);
    view.currentFloor = kPicturePlanFloor;
    ShowPicturePlanLayers(view.layerModes, &view.lowerFloorMode);
    return kinds;
}
