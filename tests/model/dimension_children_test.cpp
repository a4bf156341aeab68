#include <gtest/gtest.h>

#include <clocale>
#include <cmath>
#include <cstdint>
#include <limits>
#include <numbers>
#include <string>
#include <vector>

#include "model/dimension_children.h"
#include "model/entity.h"
#include "platform/cp932_literal.h"

namespace {

const std::string kPhi = "φ"_cp932;
const std::string kDegree = "°"_cp932;

struct TagValue {
    int tag;
    float value;
};

// What one child should be: its type, its values in order and, for a text,
// its bytes.
struct ChildSpec {
    int type;
    std::vector<double> values;
    std::string text;
};

Entity* AddDimension(EntityList& list, int subtype, const std::vector<TagValue>& data)
{
    std::vector<std::int16_t> tags;
    std::vector<float> values;
    for (const TagValue& tv : data) {
        tags.push_back(static_cast<std::int16_t>(tv.tag));
        values.push_back(tv.value);
    }
    EntityAttr attr;
    attr.type = kEntityDimension;
    attr.subtype = static_cast<std::int16_t>(subtype);
    attr.word2 = 7;
    attr.word3 = MakePenAttr(2, 3);
    attr.floor = 1;
    attr.layer = 5;
    attr.valueCount = static_cast<std::int16_t>(data.size());
    Entity* dim = nullptr;
    EXPECT_EQ(0, CreateEntity(attr, nullptr, &list, tags.data(), RGB(10, 20, 30), values.data(), nullptr, &dim));
    return dim;
}

std::vector<Entity*> ChildrenOf(const Entity* dim)
{
    std::vector<Entity*> out;
    for (Entity* e = dim->next; e != nullptr && e->parent == dim; e = e->next)
        out.push_back(e);
    return out;
}

void ExpectChildren(const Entity* dim, const std::vector<ChildSpec>& expected)
{
    const std::vector<Entity*> children = ChildrenOf(dim);
    ASSERT_EQ(expected.size(), children.size());
    for (std::size_t i = 0; i < expected.size(); ++i) {
        SCOPED_TRACE("child " + std::to_string(i));
        const Entity* c = children[i];
        EXPECT_EQ(expected[i].type, c->type);
        ASSERT_EQ(expected[i].values.size(), c->values.size());
        for (std::size_t k = 0; k < c->values.size(); ++k)
            EXPECT_NEAR(expected[i].values[k], c->values[k], 0.01) << "value " << k;
        EXPECT_EQ(expected[i].text, c->text);
    }
}

ChildSpec Line(double x1, double y1, double x2, double y2) { return {kEntityLine, {x1, y1, x2, y2}, ""}; }
ChildSpec Text(const std::string& text, double x, double y, double size, double angle = 0)
{
    return {kEntityText, {x, y, size, size, angle}, text};
}
ChildSpec Arc(double cx, double cy, double r, double a1, double a2) { return {kEntityArc, {cx, cy, r, a1, a2}, ""}; }

// A distance dimension in the tools' tag order.
std::vector<TagValue> Distance(float x0, float y0, float x1, float y1, float qx, float qy, float style, float size,
                               float ext = 300, float over = 100)
{
    return {{10, 0},   {11, size}, {12, 0},  {13, style}, {14, 33300}, {15, ext}, {16, ext}, {18, over},
            {19, over}, {21, qx},  {22, qy}, {40, x0},    {41, y0},    {50, x1},  {51, y1}};
}

const double kLift200 = 200.0 / 3.0;
const double kLift100 = 100.0 / 3.0;

} // namespace

// Distance dimensions: the dimension line, the extension lines the style
// asks for and the text centred on the segment, lifted to the left of the
// direction it is laid in.
struct LinearCase {
    const char* name;
    int subtype;
    std::vector<TagValue> data;
    std::vector<ChildSpec> children;
};

class DimensionLinear : public ::testing::TestWithParam<LinearCase> {};

TEST_P(DimensionLinear, BuildsChildrenInOrder)
{
    const LinearCase& c = GetParam();
    EntityList list;
    Entity* dim = AddDimension(list, c.subtype, c.data);
    ASSERT_NE(nullptr, dim);
    ExpectChildren(dim, c.children);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, DimensionLinear,
    ::testing::Values(
        // Object above a rightward line: extensions reach up towards it, the
        // text sits at c = 1500 - 4 x 200 / 4 = 1300, lifted by 200 / 3.
        LinearCase{"Horizontal", 0, Distance(0, 0, 3000, 0, 0, 1000, 1100, 200),
                   {Line(0, 0, 3000, 0), Line(0, 300, 0, -100), Line(3000, 300, 3000, -100),
                    Text("3000", 1300, kLift200, 200)}},
        // Two decimals: seven bytes, c = 1500 - 7 x 50.
        LinearCase{"TwoDecimals", 0, Distance(0, 0, 3000, 0, 0, 1000, 1120, 200),
                   {Line(0, 0, 3000, 0), Line(0, 300, 0, -100), Line(3000, 300, 3000, -100),
                    Text("3000.00", 1150, kLift200, 200)}},
        // Five decimals is not a decimals code: none are printed.
        LinearCase{"DecimalsOutOfRange", 0, Distance(0, 0, 3000, 0, 0, 1000, 1150, 200),
                   {Line(0, 0, 3000, 0), Line(0, 300, 0, -100), Line(3000, 300, 3000, -100),
                    Text("3000", 1300, kLift200, 200)}},
        LinearCase{"NoExtensions", 0, Distance(0, 0, 3000, 0, 0, 1000, 0, 200),
                   {Line(0, 0, 3000, 0), Text("3000", 1300, kLift200, 200)}},
        LinearCase{"FirstExtensionOnly", 0, Distance(0, 0, 3000, 0, 0, 1000, 1000, 200),
                   {Line(0, 0, 3000, 0), Line(0, 300, 0, -100), Text("3000", 1300, kLift200, 200)}},
        LinearCase{"LastExtensionOnly", 0, Distance(0, 0, 3000, 0, 0, 1000, 100, 200),
                   {Line(0, 0, 3000, 0), Line(3000, 300, 3000, -100), Text("3000", 1300, kLift200, 200)}},
        // An overshoot of 0.05 or less ends the extension on the line.
        LinearCase{"SmallOvershoot", 0, Distance(0, 0, 3000, 0, 0, 1000, 1100, 200, 300, 0.04f),
                   {Line(0, 0, 3000, 0), Line(0, 300, 0, 0), Line(3000, 300, 3000, 0),
                    Text("3000", 1300, kLift200, 200)}},
        // Upward line, object to its right: extensions reach right, the
        // text (order 2: laid from P0) sits left of the line at c = 900.
        LinearCase{"UpObjectRight", 0, Distance(0, 0, 0, 2000, 1000, 0, 1100, 100),
                   {Line(0, 0, 0, 2000), Line(300, 0, -100, 0), Line(300, 2000, -100, 2000),
                    Text("2000", -kLift100, 900, 100)}},
        // Downward line, object to its left: the text is laid from the last
        // point back to the first (order 1), so it is lifted to the left of
        // the upward direction.
        LinearCase{"DownObjectLeft", 0, Distance(0, 2000, 0, 0, -1000, 2000, 1100, 100),
                   {Line(0, 2000, 0, 0), Line(-300, 2000, 100, 2000), Line(-300, 0, 100, 0),
                    Text("2000", -kLift100, 900, 100)}},
        // Object below a rightward line: the extensions reach down, the text
        // still above.
        LinearCase{"RightObjectBelow", 0, Distance(0, 0, 3000, 0, 0, -1000, 1100, 200),
                   {Line(0, 0, 3000, 0), Line(0, -300, 0, 100), Line(3000, -300, 3000, 100),
                    Text("3000", 1300, kLift200, 200)}},
        // A text wider than its segment starts before the segment's start.
        LinearCase{"TextWiderThanSegment", 0, Distance(0, 0, 100, 0, 0, 1000, 1140, 200),
                   {Line(0, 0, 100, 0), Line(0, 300, 0, -100), Line(100, 300, 100, -100),
                    Text("100.0000", 50 - 8 * 50, kLift200, 200)}},
        // Radius: "R" and tag 10 at the text position; the end extensions
        // hold zero lengths.
        LinearCase{"Radius", 4,
                   {{10, 1500}, {11, 200}, {12, 30}, {13, 1120}, {14, 0}, {15, 0}, {16, 0}, {18, 0}, {19, 0},
                    {42, 500}, {43, 600}, {40, 0}, {41, 0}, {50, 1060}, {51, 1060}},
                   {Line(0, 0, 1060, 1060), Line(0, 0, 0, 0), Line(1060, 1060, 1060, 1060),
                    Text("R1500.00", 500, 600, 200, 30)}},
        // Diameter: "φ" and tag 10 on the segment; eight bytes, c = 1000 - 200.
        LinearCase{"Diameter", 5,
                   {{10, 2000}, {11, 100}, {12, 0}, {13, 1110}, {14, 0}, {15, 0}, {16, 0}, {18, 0}, {19, 0},
                    {21, 1000}, {22, 1000}, {40, 0}, {41, 0}, {50, 2000}, {51, 0}},
                   {Line(0, 0, 2000, 0), Line(0, 0, 0, 0), Line(2000, 0, 2000, 0),
                    Text(kPhi + "2000.0", 800, kLift100, 100)}},
        // Horizontal chain of four points: one line, two end extensions, then
        // an extension and a text per inner point; the inner overshoot 0.04
        // ends on the line.
        LinearCase{"HorizontalChain", 1,
                   {{10, 0},  {11, 100},  {12, 0},  {13, 1100}, {14, 0},   {15, 300}, {16, 300},
                    {17, 250}, {18, 100}, {19, 100}, {20, 0.04f}, {21, 0}, {22, 1000}, {40, 0},
                    {41, 0},  {50, 1000}, {51, 0},  {60, 2500}, {61, 0},   {70, 4000}, {71, 0}},
                   {Line(0, 0, 4000, 0), Line(0, 300, 0, -100), Line(4000, 300, 4000, -100),
                    Text("1000", 400, kLift100, 100), Line(1000, 250, 1000, 0), Text("1500", 1650, kLift100, 100),
                    Line(2500, 250, 2500, 0), Text("1500", 3150, kLift100, 100)}},
        // Vertical chain of three points with the object to the left.
        LinearCase{"VerticalChain", 2,
                   {{10, 0},  {11, 100}, {12, 90}, {13, 1100}, {14, 0},   {15, 200},  {16, 200},
                    {17, 200}, {18, 50},  {19, 50},  {20, 50},   {21, -800}, {22, 0}, {40, 0},
                    {41, 0},  {50, 0},   {51, 1200}, {60, 0},   {61, 3000}},
                   {Line(0, 0, 0, 3000), Line(-200, 0, 50, 0), Line(-200, 3000, 50, 3000),
                    Text("1200", -kLift100, 500, 100, 90), Line(-200, 1200, 50, 1200),
                    Text("1800", -kLift100, 2000, 100, 90)}}),
    [](const ::testing::TestParamInfo<LinearCase>& info) { return std::string(info.param.name); });

// Perimeter, angle and area dimensions: texts at their stored positions,
// arcs and leaders.
TEST(DimensionOthers, PerimeterTextThenLeadersLastChildAtTail)
{
    EntityList list;
    Entity* dim = AddDimension(list, kDimPerimeter,
                               {{10, 12345.678f}, {11, 200}, {12, 0}, {13, 1130}, {14, 0}, {40, 0}, {41, 0},
                                {50, 100}, {51, 100}, {60, 300}, {61, 100}, {42, 350}, {43, 120}});
    ExpectChildren(dim, {Text("12345.678", 350, 120, 200), Line(0, 0, 100, 100), Line(100, 100, 300, 100)});
    const std::vector<Entity*> children = ChildrenOf(dim);
    ASSERT_EQ(3u, children.size());
    EXPECT_EQ(children.back(), list.tail);
    EXPECT_EQ(dim, list.head);
    EXPECT_EQ(nullptr, list.tail->next);
}

TEST(DimensionOthers, AngleArcAndText)
{
    const std::vector<TagValue> data = {{10, 90},  {11, 150}, {12, 0},   {13, 1100}, {14, 0},  {15, 0},
                                        {16, 0},   {18, 200}, {19, 0},   {23, 100},  {24, 200}, {25, 1000},
                                        {26, 0},   {27, 90},  {42, 800}, {43, 900}};
    EntityList list;
    Entity* plain = AddDimension(list, kDimAngle, data);
    ExpectChildren(plain, {Arc(100, 200, 1000, 0, 90), Text("90" + kDegree, 800, 900, 150)});
    EXPECT_EQ(1, ChildrenOf(plain)[0]->subtype);  // counter-clockwise

    // With radial lines: from the centre through each arc end, 200 beyond.
    Entity* radial = AddDimension(list, kDimAngleRadial, data);
    ExpectChildren(radial, {Arc(100, 200, 1000, 0, 90), Text("90" + kDegree, 800, 900, 150),
                            Line(100, 200, 1300, 200), Line(100, 200, 100, 1400)});
}

TEST(DimensionOthers, RadialLinesFollowObliqueRadii)
{
    EntityList list;
    Entity* dim = AddDimension(list, kDimAngleRadial,
                               {{10, 90.5f}, {11, 150}, {13, 1110}, {18, 200}, {23, 100}, {24, 200},
                                {25, 1000}, {26, 30}, {27, 120}, {42, 0}, {43, 0}});
    // The ends at 30 and 120 degrees, moved 200 outward along their radii.
    const double c30 = std::cos(std::numbers::pi / 6), s30 = 0.5;
    ExpectChildren(dim, {Arc(100, 200, 1000, 30, 120), Text("90.5" + kDegree, 0, 0, 150),
                         Line(100, 200, 100 + 1200 * c30, 200 + 1200 * s30),
                         Line(100, 200, 100 - 1200 * s30, 200 + 1200 * c30)});
}

TEST(DimensionOthers, AreaTextAtPointZero)
{
    EntityList list;
    Entity* dim = AddDimension(list, kDimArea, {{10, 15.5f}, {11, 300}, {12, 0}, {13, 1120}, {40, 500}, {41, 600}});
    ExpectChildren(dim, {Text("15.50", 500, 600, 300)});
}

// Every child: owner class 0, serial 0, state 0, the dimension as parent,
// the dimension's words, floor, layer, colour and floats; tags as the
// primitive's own; texts in the default font.
TEST(DimensionOthers, ChildrenCopyTheDimensionsAttributes)
{
    EntityList list;
    Entity* dim = AddDimension(list, kDimAngleRadial,
                               {{10, 45}, {11, 100}, {13, 1100}, {18, 10}, {23, 0}, {24, 0}, {25, 100}, {27, 45}});
    const std::vector<Entity*> children = ChildrenOf(dim);
    ASSERT_EQ(4u, children.size());
    for (const Entity* c : children) {
        EXPECT_EQ(dim, c->parent);
        EXPECT_EQ(kOwnerNone, c->ownerClass);
        EXPECT_EQ(0, c->serial);
        EXPECT_EQ(kStateNormal, c->state);
        EXPECT_EQ(dim->word2, c->word2);
        EXPECT_EQ(dim->word3, c->word3);
        EXPECT_EQ(dim->floor, c->floor);
        EXPECT_EQ(dim->layer, c->layer);
        EXPECT_EQ(dim->colour, c->colour);
        EXPECT_EQ(dim->aux1, c->aux1);
    }
    EXPECT_EQ((std::vector<std::int16_t>{10, 20, 40, 50, 51}), children[0]->tags);
    EXPECT_EQ((std::vector<std::int16_t>{10, 20, 30, 40, 50}), children[1]->tags);
    EXPECT_EQ(0, children[1]->subtype);
    EXPECT_EQ(std::string(kDefaultFontFace), children[1]->font);
    EXPECT_EQ((std::vector<std::int16_t>{10, 20, 11, 22}), children[2]->tags);
    EXPECT_EQ(kDimAngleRadial, children[2]->subtype);  // a line takes the dimension's subtype
}

// A dimension read back from a file gets the same children again.
TEST(DimensionOthers, RecordRebuildsTheSameChildren)
{
    const std::vector<TagValue> data = Distance(10, 20, 2010, 520, 10, 1000, 1120, 150);
    EntityList created;
    Entity* dim = AddDimension(created, kDimDistance, data);
    std::vector<std::int16_t> tags;
    std::vector<float> values;
    for (const TagValue& tv : data) {
        tags.push_back(static_cast<std::int16_t>(tv.tag));
        values.push_back(tv.value);
    }
    RecordAttr attr{kEntityDimension, kDimDistance, dim->word2, dim->word3, dim->floor, dim->layer,
                    static_cast<std::int16_t>(data.size()), 0, 0};
    EntityList read;
    Entity* again = nullptr;
    ASSERT_EQ(0, CreateEntityFromRecord(attr, &read, 1.5f, 2.5f, 3.5f, tags.data(), dim->colour, values.data(),
                                        nullptr, nullptr, &again));
    const std::vector<Entity*> a = ChildrenOf(dim), b = ChildrenOf(again);
    ASSERT_EQ(4u, a.size());
    ASSERT_EQ(a.size(), b.size());
    for (std::size_t i = 0; i < a.size(); ++i) {
        EXPECT_EQ(a[i]->type, b[i]->type);
        EXPECT_EQ(a[i]->values, b[i]->values);
        EXPECT_EQ(a[i]->text, b[i]->text);
        EXPECT_EQ(3.5f, b[i]->aux3);
    }
}

// Dimensions that get no children: unknown kinds, linear dimensions carrying
// a tag of 450 or more, or without two dimension-line points.
struct NoChildrenCase {
    const char* name;
    int subtype;
    std::vector<TagValue> data;
};

class DimensionNoChildren : public ::testing::TestWithParam<NoChildrenCase> {};

TEST_P(DimensionNoChildren, AppendsNothing)
{
    const NoChildrenCase& c = GetParam();
    EntityList list;
    Entity* dim = AddDimension(list, c.subtype, c.data);
    ASSERT_NE(nullptr, dim);
    EXPECT_EQ(dim, list.tail);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, DimensionNoChildren,
    ::testing::Values(NoChildrenCase{"Kind9", 9, Distance(0, 0, 3000, 0, 0, 1000, 1100, 200)},
                      NoChildrenCase{"KindMinus1", -1, Distance(0, 0, 3000, 0, 0, 1000, 1100, 200)},
                      NoChildrenCase{"Kind100", 100, {{40, 0}, {41, 0}}},
                      NoChildrenCase{"Tag450", 0,
                                     [] {
                                         auto d = Distance(0, 0, 3000, 0, 0, 1000, 1100, 200);
                                         d.push_back({450, 5});
                                         return d;
                                     }()},
                      NoChildrenCase{"ChainTag451", 1, {{10, 0}, {11, 100}, {13, 1100}, {40, 0}, {41, 0},
                                                        {50, 100}, {51, 0}, {451, 3}}},
                      NoChildrenCase{"OnePoint", 0, {{10, 0}, {11, 100}, {13, 1100}, {40, 0}, {41, 0}}},
                      NoChildrenCase{"NoValues", 0, {}},
                      NoChildrenCase{"ChainNoValues", 2, {}}),
    [](const ::testing::TestParamInfo<NoChildrenCase>& info) { return std::string(info.param.name); });

// A chain whose value count claims more points than it carries takes only the
// points it carries: the dimension line ends at the last one.
TEST(DimensionLinearData, ChainPointCountLimitedToThePointsHeld)
{
    std::vector<TagValue> data = {{10, 0},  {11, 100}, {12, 0},   {13, 1100}, {14, 0},   {15, 300},
                                  {16, 300}, {17, 300}, {18, 100}, {19, 100},  {20, 100}, {21, 0},
                                  {22, 1000}, {40, 0},  {41, 0},   {50, 1000}, {51, 0},   {60, 3000},
                                  {61, 0}};
    for (int i = 0; i < 40; ++i)
        data.push_back({35, 1});  // values under a tag that names no point
    EntityList list;
    Entity* dim = AddDimension(list, kDimHorizontalChain, data);
    ExpectChildren(dim, {Line(0, 0, 3000, 0), Line(0, 300, 0, -100), Line(3000, 300, 3000, -100),
                         Text("1000", 400, kLift100, 100), Line(1000, 300, 1000, -100),
                         Text("2000", 1900, kLift100, 100)});
}

// Coincident points, zero-length baselines and zero radii give finite
// children (a direction that cannot be taken keeps its point).
struct DegenerateCase {
    const char* name;
    int subtype;
    std::vector<TagValue> data;
    std::size_t children;
};

class DimensionDegenerate : public ::testing::TestWithParam<DegenerateCase> {};

TEST_P(DimensionDegenerate, ChildrenAreFinite)
{
    const DegenerateCase& c = GetParam();
    EntityList list;
    Entity* dim = AddDimension(list, c.subtype, c.data);
    const std::vector<Entity*> children = ChildrenOf(dim);
    EXPECT_EQ(c.children, children.size());
    for (const Entity* child : children)
        for (float v : child->values)
            EXPECT_TRUE(std::isfinite(v)) << "child type " << child->type;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, DimensionDegenerate,
    ::testing::Values(
        DegenerateCase{"AllCoincident", 0, Distance(100, 100, 100, 100, 100, 100, 1100, 200), 4},
        DegenerateCase{"ZeroBaseline", 0, Distance(100, 100, 100, 100, 100, 900, 1120, 200), 4},
        DegenerateCase{"NearlyCoincident", 0, Distance(100, 100, 100.2f, 100.3f, 100, 100.1f, 1100, 200), 4},
        DegenerateCase{"ZeroTextSize", 0, Distance(0, 0, 3000, 0, 0, 1000, 1100, 0), 4},
        DegenerateCase{"ChainRepeatedPoints", 1,
                       {{11, 100}, {13, 1100}, {15, 300}, {16, 300}, {17, 300}, {18, 100}, {19, 100}, {20, 100},
                        {21, 0}, {22, 0}, {10, 0}, {12, 0}, {14, 0}, {40, 0}, {41, 0}, {50, 0}, {51, 0},
                        {60, 1000}, {61, 0}, {70, 1000}, {71, 0}},
                       8},
        DegenerateCase{"InfiniteStyleCode", 0, Distance(0, 0, 3000, 0, 0, 1000, std::numeric_limits<float>::infinity(), 200), 4},
        DegenerateCase{"RadiusZeroEverything", 4, {{13, 1100}, {40, 0}, {41, 0}, {50, 0}, {51, 0}, {42, 0}, {43, 0},
                                                   {10, 0}, {11, 0}, {12, 0}, {14, 0}, {15, 0}, {16, 0}, {18, 0},
                                                   {19, 0}},
                       4},
        DegenerateCase{"RadialZeroRadius", 7, {{13, 1100}, {18, 200}, {23, 5}, {24, 5}, {25, 0}, {26, 0}, {27, 90}},
                       4},
        DegenerateCase{"PerimeterNoValues", 3, {}, 3},
        DegenerateCase{"AreaNoValues", 8, {}, 1}),
    [](const ::testing::TestParamInfo<DegenerateCase>& info) { return std::string(info.param.name); });

// Value texts use '.' whatever the user's numeric locale says.
TEST(DimensionText, DecimalPointIgnoresLocale)
{
    if (std::setlocale(LC_NUMERIC, "de_DE.UTF-8") == nullptr && std::setlocale(LC_NUMERIC, "de_DE.utf8") == nullptr)
        GTEST_SKIP() << "no German locale installed";
    EntityList list;
    Entity* dim = AddDimension(list, kDimArea, {{10, 2.25f}, {11, 100}, {13, 1120}});
    std::setlocale(LC_NUMERIC, "C");
    ExpectChildren(dim, {Text("2.25", 0, 0, 100)});
}

// The side and order tables.
TEST(DimensionTables, ObjectSideAndTextOrder)
{
    struct Case {
        double x1, y1, qx, qy;  // P0 is the origin
        int side, order;
    } cases[] = {
        {0, 100, 100, 0, 0, 2},      // up, object right
        {0, 100, -100, 0, 1, 0},     // up, object left
        {0, 100, 0, 100, 1, 0},      // up, object up
        {0, -100, -100, 0, 0, 1},    // down, object left
        {0, -100, 100, 0, 1, 0},     // down, object right
        {100, 0, 0, -100, 0, 0},     // right, object down
        {100, 0, 0, 100, 1, 0},      // right, object up
        {100, -10, 100, 0, 3, 0},    // right and falling, object right
        {100, 10, 100, 0, 0, 0},     // right and rising, object right
        {-100, 0, 0, 100, 0, 1},     // left, object up
        {-100, 0, 0, -100, 1, 1},    // left, object down
        {0, 0, 0, 100, 1, 0},        // degenerate line
        {100, 0, 0, 0, 1, 0},        // object on P0
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.side, GetDimObjectSide(0, 0, c.x1, c.y1, c.qx, c.qy)) << c.x1 << "," << c.y1 << " " << c.qx;
        EXPECT_EQ(c.order, GetDimTextOrder(0, 0, c.x1, c.y1, c.qx, c.qy)) << c.x1 << "," << c.y1 << " " << c.qx;
    }
}
