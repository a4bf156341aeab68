// The fourteen operation boxes in the real frame's operation bar: what each
// control shows and writes, the ranges, what commits and what does not, and
// the globals the boxes share.
#include "dialogs/operation_boxes.h"

#include <functional>

#include "model/tool_settings.h"
#include "platform/cp932.h"
#include "platform/cp932_literal.h"
#include "platform/data_exchange.h"
#include "platform/keys.h"
#include "res/resource_ids.h"
#include "tests/dialogs/dialog_fixture.h"

namespace {

using TS = ToolSettings;

// Drives the boxes through the real frame as a user would. Show makes one current in the operation
// bar, building it from the ToolSettings globals, and Type fills a field and then leaves it, since
// leaving is what commits. Globals a test sets directly have to be set before Show for the box to
// reflect them.
class OperationBoxTest : public DialogProgramTest {
protected:
    // Takes kinds 1 to 14; MakeOperationBox gives null for 0 and 15, and the result is
    // dereferenced here. The reference is good until another box is shown, so tests ask for the
    // box again after a switch.
    COperationBox& Show(int kind)
    {
        Frame().SetOperationBox(kind);
        EXPECT_EQ(Frame().operationBoxKind, kind);
        return *Frame().OperationBox();
    }
    // The user types into a field and leaves it.
    void Type(COperationBox& box, int id, const char* text)
    {
        // Setting the text alone writes no global; the loss of focus on the next line does.
        box.SetItemText(id, text);
        qv::test::TakeFocusFromControl(box, id);
    }
};

// How a row works its control: type goes through Type, click sends a clicked notification, and
// choose sends selectionChanged with the row's index.
enum class Act { type, click, choose };

// One action on one control and its effect on one reading of the globals. A row with a message is
// a refusal: the reading is then compared with its value before the action, and expected is not
// looked at.
struct Row {
    int kind;
    int id;
    Act act;
    const char* text;  // typed
    int index;         // chosen
    // A function rather than a value, as it is read twice, before and after the action. It returns
    // double so that integer and float globals share one column.
    std::function<double()> global;
    double expected;          // the global afterwards
    const char* message = nullptr;  // a refusal; the global keeps its value
};

// Widening a float is exact, but the expected number is a double, so a row should use values a
// float holds exactly. 120.5 and 910.5 compare equal; 0.1 would not, since the nearest float
// differs from the nearest double.
double F(float v) { return static_cast<double>(v); }

// The table for the test below, with limits tried from both sides: 1173 takes 50 and refuses 49,
// 1142 takes -360 and 360 and refuses 360.5, 1157 takes 24 and refuses 2 and 25. For 1213 and 1219
// the reading is height plus width, so typing 300 must give 600, which shows that both were set.
const std::vector<Row>& Rows()
{
    // Built on the first call and kept; the functions capture nothing and read static members, so
    // they stay valid.
    static const std::vector<Row> rows = {
        {1, 1126, Act::type, "120.5", 0, [] { return F(TS::coordOffsetX); }, 120.5},
        {1, 1127, Act::type, "-30", 0, [] { return F(TS::coordOffsetY); }, -30},
        {2, 1128, Act::type, "455", 0, [] { return F(TS::offsetDistance); }, 455},
        {3, 1129, Act::type, "45", 0, [] { return F(TS::angleLineAngle); }, 45},
        {3, 1130, Act::type, "1000", 0, [] { return F(TS::angleLineLength); }, 1000},
        {4, 1135, Act::click, "", 0, [] { return TS::widthLineKind; }, 1},
        {4, 1134, Act::click, "", 0, [] { return TS::widthLineKind; }, 0},
        {4, 1136, Act::click, "", 0, [] { return TS::widthLineCentre; }, 1},
        {4, 1131, Act::type, "60", 0, [] { return F(TS::widthLineLeft); }, 60},
        {4, 1132, Act::type, "70", 0, [] { return F(TS::widthLineRight); }, 70},
        {5, 1137, Act::click, "", 0, [] { return TS::circleByMouse; }, 0},
        {5, 1138, Act::type, "750", 0, [] { return F(TS::circleRadius); }, 750},
        {6, 1140, Act::click, "", 0, [] { return TS::circleByMouse; }, 0},
        {6, 1141, Act::type, "250", 0, [] { return F(TS::circleRadius); }, 250},
        {6, 1142, Act::type, "-360", 0, [] { return F(TS::arcStartAngle); }, -360},
        {6, 1142, Act::type, "360", 0, [] { return F(TS::arcStartAngle); }, 360},
        {6, 1142, Act::type, "360.5", 0, [] { return F(TS::arcStartAngle); }, 0,
         "-360 から 360 までの数値を入力してください。"},
        {6, 1143, Act::type, "abc", 0, [] { return F(TS::arcEndAngle); }, 90, "数値を入力してください。"},
        {6, 1143, Act::type, "180", 0, [] { return F(TS::arcEndAngle); }, 180},
        {6, 1148, Act::click, "", 0, [] { return TS::arcCounterClockwise; }, 1},
        {6, 1147, Act::click, "", 0, [] { return TS::arcCounterClockwise; }, 0},
        {7, 1149, Act::click, "", 0, [] { return TS::shapeByMouse; }, 0},
        {7, 1150, Act::type, "1820", 0, [] { return F(TS::rectWidth); }, 1820},
        {7, 1151, Act::type, "910.5", 0, [] { return F(TS::rectHeight); }, 910.5},
        {7, 1152, Act::type, "-45", 0, [] { return F(TS::shapeAngle); }, -45},
        {7, 1455, Act::choose, "", 1, [] { return TS::rectAnchor; }, 1},
        {8, 1156, Act::click, "", 0, [] { return TS::shapeByMouse; }, 0},
        {8, 1157, Act::type, "2", 0, [] { return TS::polygonVertices; }, 3, "3 から 24 までの整数を入力してください。"},
        {8, 1157, Act::type, "25", 0, [] { return TS::polygonVertices; }, 3, "3 から 24 までの整数を入力してください。"},
        {8, 1157, Act::type, "24", 0, [] { return TS::polygonVertices; }, 24},
        {8, 1158, Act::type, "300", 0, [] { return F(TS::polygonRadius); }, 300},
        {8, 1159, Act::type, "30", 0, [] { return F(TS::shapeAngle); }, 30},
        {9, 1167, Act::click, "", 0, [] { return TS::cornerTrim1; }, 0},
        {9, 1168, Act::click, "", 0, [] { return TS::cornerTrim2; }, 0},
        {9, 1165, Act::click, "", 0, [] { return TS::cornerKind; }, 2},
        {9, 1163, Act::click, "", 0, [] { return TS::cornerKind; }, 0},
        {9, 1166, Act::type, "25", 0, [] { return F(TS::cornerDistance); }, 25},
        {10, 1170, Act::type, "2.5", 0, [] { return F(TS::moveScale); }, 2.5},
        {10, 1171, Act::type, "90", 0, [] { return F(TS::moveAngle); }, 90},
        {11, 1179, Act::click, "", 0, [] { return TS::hatchPattern; }, 3},
        {11, 1173, Act::type, "49", 0, [] { return F(TS::hatchPitchH); }, 100,
         "50 から 10000 までの数値を入力してください。"},
        {11, 1173, Act::type, "50", 0, [] { return F(TS::hatchPitchH); }, 50},
        {11, 1174, Act::type, "10000", 0, [] { return F(TS::hatchPitchV); }, 10000},
        {11, 1175, Act::type, "15", 0, [] { return F(TS::hatchAngle); }, 15},
        {12, 1433, Act::choose, "", 3, [] { return TS::terminatorKind; }, 3},
        {12, 1190, Act::type, "250", 0, [] { return F(TS::dimTextSize); }, 250},
        {12, 1191, Act::type, "2", 0, [] { return TS::dimDecimals; }, 2},
        // The decimals are one digit of the dimension's style word, 0..4 as
        // the dimension dialog takes them.
        {12, 1191, Act::type, "4", 0, [] { return TS::dimDecimals; }, 4},
        {12, 1191, Act::type, "-1", 0, [] { return TS::dimDecimals; }, 0, "0 から 4 までの整数を入力してください。"},
        {12, 1191, Act::type, "12", 0, [] { return TS::dimDecimals; }, 0, "0 から 4 までの整数を入力してください。"},
        {12, 1434, Act::type, "350", 0, [] { return F(TS::dimLeaderUpper); }, 350},
        {12, 1435, Act::type, "120", 0, [] { return F(TS::dimLeaderLower); }, 120},
        // What a dimension stores as it is must lie within what the drawing
        // file keeps of a dimension.
        {12, 1434, Act::type, "100000000", 0, [] { return F(TS::dimLeaderUpper); }, 100000000},
        {12, 1434, Act::type, "200000000", 0, [] { return F(TS::dimLeaderUpper); }, 0,
         "引出線 上の値が、図面に保存できる範囲を超えています。"},
        {12, 1435, Act::type, "-10000000", 0, [] { return F(TS::dimLeaderLower); }, 0,
         "引出線 下の値が、図面に保存できる範囲を超えています。"},
        {12, 1190, Act::type, "1e9", 0, [] { return F(TS::dimTextSize); }, 0,
         "寸法値サイズの値が、図面に保存できる範囲を超えています。"},
        {13, 1213, Act::type, "300", 0, [] { return F(TS::textHeight) + F(TS::textWidth); }, 600},
        {13, 1213, Act::type, "0", 0, [] { return F(TS::textHeight) + F(TS::textWidth); }, 0,
         "文字サイズは、0 より大きい値を入力してください。"},
        {13, 1214, Act::type, "12.5", 0, [] { return F(TS::textAngle); }, 12.5},
        {14, 1216, Act::click, "", 0, [] { return TS::terminatorKind; }, 1},
        {14, 1218, Act::click, "", 0, [] { return TS::terminatorKind; }, 3},
        {14, 1219, Act::type, "400", 0, [] { return F(TS::textHeight) + F(TS::textWidth); }, 800},
        {14, 1219, Act::type, "-200", 0, [] { return F(TS::textHeight) + F(TS::textWidth); }, 0,
         "文字サイズは、0 より大きい値を入力してください。"},
    };
    return rows;
}

TEST_F(OperationBoxTest, EachControlShowsAndWritesItsGlobal)
{
    for (const Row& row : Rows()) {
        SCOPED_TRACE(testing::Message() << "box " << row.kind << " control " << row.id << " " << row.text);
        // Makes rows independent of their order, since the globals outlive a box and would carry
        // one row's value into the next.
        ResetToolSettings();
        // The fields the mouse-input checks and the plain corner disable are
        // enabled, unless the row is about those checks.
        const bool mouseCheck = row.id == 1137 || row.id == 1140 || row.id == 1149 || row.id == 1156;
        // After the reset mouse input is on, so a click on such a check gives the expected 0.
        // Clearing the globals for those rows as well would make the click turn it on again.
        // Corner kind 1 opens the distance field 1166, which kind 0 keeps disabled.
        if (!mouseCheck) {
            TS::circleByMouse = 0;
            TS::shapeByMouse = 0;
            TS::cornerKind = 1;
        }
        // Neighbouring rows often use the same box. Passing through 0 makes the next Show a real
        // change of box, so the box is filled from the globals just set.
        Frame().SetOperationBox(0);
        COperationBox& box = Show(row.kind);
        EXPECT_TRUE(box.IsItemEnabled(row.id));
        // Cleared after the box is up, so that what is compared below comes from this row's action
        // alone.
        messages.clear();
        const double before = row.global();
        switch (row.act) {
        case Act::type: {
            // A number field shows its global as the framework writes a float.
            const bool number = row.id != 1157 && row.id != 1191 && row.id != 1213 && row.id != 1219;
            if (number) {
                EXPECT_EQ(box.GetItemText(row.id), qv::FormatExchangeFloat(static_cast<float>(before)));
            }
            Type(box, row.id, row.text);
            break;
        }
        case Act::click: box.SimulateNotify(row.id, qv::Notify::clicked); break;
        case Act::choose: box.SimulateNotify(row.id, qv::Notify::selectionChanged, row.index); break;
        }
        // For a refusal the value must be the one read before the action, whatever the reset made
        // it.
        EXPECT_EQ(row.global(), row.message ? before : row.expected);
        if (row.message)
            EXPECT_EQ(messages, std::vector<std::string>{row.message});
        else
            EXPECT_TRUE(messages.empty());
    }
}

// Enter and Escape would end an ordinary dialog; here they must neither commit the text nor close
// the box. The value is taken when the focus goes.
TEST_F(OperationBoxTest, EnterCommitsNothingAndLeavingTheFieldDoes)
{
    // With mouse input on, the radius field would be disabled and could not take the focus.
    TS::circleByMouse = 0;
    COperationBox& box = Show(5);
    box.SetFocus(1138);
    qv::test::ProcessEvents();
    // The rest depends on the field really having the focus: without it, the later move to the
    // drawing would take nothing away and commit nothing.
    ASSERT_TRUE(box.HasFocus());
    box.SetItemText(1138, "1234");
    qv::test::PressKeyInDialog(box, qv::vk::kReturn);
    qv::test::PressKeyInDialog(box, qv::vk::kEscape);
    EXPECT_EQ(TS::circleRadius, 500.0f);
    EXPECT_EQ(Frame().OperationBox(), &box);
    EXPECT_TRUE(box.IsVisible());

    // Clicking into the drawing takes the focus: the value is committed.
    view->Window().SetFocus();
    // The change of focus reaches the box as an event, so the commit can be seen only after events
    // have run.
    qv::test::ProcessEvents();
    EXPECT_EQ(TS::circleRadius, 1234.0f);

    // A tool's Tab key gives the focus back to the box.
    EXPECT_FALSE(box.HasFocus());
    Frame().FocusOperationBox();
    qv::test::ProcessEvents();
    EXPECT_TRUE(box.HasFocus());
}

// Leaving a field checks the whole box, not just that field, so one bad value holds back the
// others. The direction radios write their global on their own and still work.
TEST_F(OperationBoxTest, ARefusedFieldBlocksTheOthersButNotTheRadios)
{
    COperationBox& box = Show(6);
    box.SimulateNotify(1140, qv::Notify::clicked);  // mouse input off: the fields take values
    ASSERT_EQ(TS::circleByMouse, 0);
    // 400 is above the limit of 360, but the field is not left, so no message appears yet.
    box.SetItemText(1142, "400");
    // 600 is a good radius, yet leaving this field also checks the 400 in 1142. The radius stays
    // 500, with a single message for the one refusal.
    Type(box, 1141, "600");
    EXPECT_EQ(TS::circleRadius, 500.0f);
    EXPECT_EQ(messages.size(), 1u);

    // A check clicked meanwhile is not taken and shows what the tool uses.
    box.SimulateNotify(1140, qv::Notify::clicked);
    // The click would have turned mouse input back on. As it is not taken, the check must be put
    // back to clear, or it would differ from the global.
    EXPECT_EQ(TS::circleByMouse, 0);
    EXPECT_FALSE(box.GetCheck(1140));

    box.SimulateNotify(1148, qv::Notify::clicked);
    EXPECT_EQ(TS::arcCounterClockwise, 1);

    // With 45 the last bad value is gone, and the box commits again.
    Type(box, 1142, "45");
    EXPECT_EQ(TS::arcStartAngle, 45.0f);
    Type(box, 1141, "600");
    EXPECT_EQ(TS::circleRadius, 600.0f);
}

// Taking a box away also takes the focus from its field, which would normally check the text. 49
// is below the minimum of 50, so a check made then would show its message after the user has
// already moved on.
TEST_F(OperationBoxTest, ABadValueInABoxThatGoesShowsNoMessage)
{
    COperationBox& box = Show(11);
    box.SetFocus(1173);
    qv::test::ProcessEvents();
    box.SetItemText(1173, "49");
    // Two ways for a box to go: replaced by another box, and then the bar left with none.
    Frame().SetOperationBox(2);
    Frame().SetOperationBox(0);
    // Lets late focus events arrive, so that a message they caused would be caught here.
    qv::test::ProcessEvents();
    EXPECT_TRUE(messages.empty());
    EXPECT_EQ(TS::hatchPitchH, 100.0f);
    EXPECT_FALSE(Frame().operationBar->IsVisible());
}

// In four boxes a mouse-input check decides which fields can be used; in the corner box the chosen
// shape does. Both states are tried, since a field left disabled could not be typed into.
TEST_F(OperationBoxTest, MouseChecksAndTheCornerShapeEnableTheFields)
{
    struct Rule {
        int kind;
        int check;                 // the control clicked
        std::vector<int> follows;  // enabled exactly when it is clear / the shape is not plain
        std::vector<int> stays;    // enabled either way
    };
    // In the polygon box the vertex count 1157 stays open with mouse input on, while the radius
    // 1158 and the angle 1159 are closed.
    const std::vector<Rule> rules = {
        {5, 1137, {1138, 1139}, {}},
        {6, 1140, {1141, 1142, 1143, 1144, 1145, 1146, 1147, 1148}, {}},
        {7, 1149, {1150, 1151, 1152, 1153, 1154, 1155, 1455, 1459}, {}},
        {8, 1156, {1158, 1159, 1161, 1162}, {1157, 1160}},
    };
    for (const Rule& r : rules) {
        SCOPED_TRACE(r.kind);
        ResetToolSettings();  // mouse input on
        Frame().SetOperationBox(0);
        COperationBox& box = Show(r.kind);
        EXPECT_TRUE(box.GetCheck(r.check));
        for (int id : r.follows)
            EXPECT_FALSE(box.IsItemEnabled(id)) << id;
        // Looked at while the check is still set, the state that disables the fields in follows.
        for (int id : r.stays)
            EXPECT_TRUE(box.IsItemEnabled(id)) << id;
        box.SimulateNotify(r.check, qv::Notify::clicked);
        for (int id : r.follows)
            EXPECT_TRUE(box.IsItemEnabled(id)) << id;
    }

    // Relies on the last reset in the loop, which left the corner shape plain: radio 1163 is
    // checked and the distance field is closed.
    COperationBox& corner = Show(9);
    EXPECT_TRUE(corner.IsButtonChecked(1163));
    EXPECT_FALSE(corner.IsItemEnabled(1166));
    EXPECT_FALSE(corner.IsItemEnabled(1169));
    corner.SimulateNotify(1164, qv::Notify::clicked);
    EXPECT_TRUE(corner.IsItemEnabled(1166));
    EXPECT_TRUE(corner.IsItemEnabled(1169));
    EXPECT_FALSE(corner.IsButtonChecked(1163));
    corner.SimulateNotify(1163, qv::Notify::clicked);
    EXPECT_FALSE(corner.IsItemEnabled(1166));
}

// The boxes keep no values of their own: a change made in one must show in the next box that uses
// the same global. Show builds the second box after the change, so what it displays comes from the
// global.
TEST_F(OperationBoxTest, BoxesShareTheirGlobals)
{
    // Mouse input off in the circle box is off in the arc box.
    Show(5).SimulateNotify(1137, qv::Notify::clicked);
    EXPECT_FALSE(Show(6).GetCheck(1140));
    // Show(6) in the line above made the arc box current, so this types its radius; the circle box
    // then shows the same 321 in 1138.
    Type(*Frame().OperationBox(), 1141, "321");
    EXPECT_EQ(Show(5).GetItemText(1138), "321");

    // The dimension box's terminator is the leader-text box's radio.
    Show(12).SimulateNotify(1433, qv::Notify::selectionChanged, 1);
    COperationBox& leader = Show(14);
    // List position and terminator kind are the same number: position 1 checks radio 1216, and
    // clicking 1217 below gives kind 2, which the list shows as position 2.
    EXPECT_TRUE(leader.IsButtonChecked(1216));
    EXPECT_FALSE(leader.IsButtonChecked(1218));
    leader.SimulateNotify(1217, qv::Notify::clicked);
    EXPECT_EQ(Show(12).GetCurSel(1433), 2);

    // The base point of the box tool stays chosen across other boxes.
    Show(7).SimulateNotify(1455, qv::Notify::selectionChanged, 1);
    // Puts another box in between, so that the selection read next was restored from the global
    // and not left over in the control.
    Show(8);
    EXPECT_EQ(Show(7).GetCurSel(1455), 1);
    EXPECT_EQ(TS::rectAnchor, 1);

    // The shape angle of the box and polygon boxes.
    Type(Show(8), 1159, "15");
    EXPECT_EQ(Show(7).GetItemText(1152), "15");

    // The text size and face of the two text boxes.
    Type(Show(13), 1213, "150");
    COperationBox& text = *Frame().OperationBox();
    const int last = text.GetCount(1212) - 1;
    // With a single entry, choosing the last would change nothing, and the comparison below would
    // prove little.
    ASSERT_GT(last, 0);
    text.SimulateNotify(1212, qv::Notify::selectionChanged, last);
    const std::string face = text.GetLBText(1212, last);
    // The global holds the name as cut by CutCp932 to 47, so the list text is cut the same way
    // before comparing. The other box must still find the full name from it.
    EXPECT_EQ(TS::textFontName, qv::CutCp932(face, 47));
    COperationBox& plus = Show(14);
    EXPECT_EQ(plus.GetItemText(1219), "150");
    EXPECT_EQ(plus.GetLBText(1220, plus.GetCurSel(1220)), face);
}

// An empty name selects the last entry and a name not in the list the first. The count must be
// above 1, or the two results would be the same entry.
TEST_F(OperationBoxTest, FontListSelectsTheFace)
{
    struct Case {
        const char* face;
        bool last;  // the last entry, else the first
    };
    for (const Case& c : std::vector<Case>{{"", true}, {"NoSuchFace", false}}) {
        TS::textFontName = c.face;
        Frame().SetOperationBox(0);
        COperationBox& box = Show(13);
        const int count = box.GetCount(1212);
        ASSERT_GT(count, 1);
        EXPECT_EQ(box.GetCurSel(1212), c.last ? count - 1 : 0) << c.face;
    }
    // The global holds CP932 bytes, hence the literal's suffix. This spelling has no space, yet
    // the list entry with a space must be found.
    TS::textFontName = "ＭＳゴシック"_cp932;
    Frame().SetOperationBox(0);
    COperationBox& box = Show(14);
    // The list text is CP932 too and is converted, because the expected literal is UTF-8.
    EXPECT_EQ(qv::Cp932ToUtf8(box.GetLBText(1220, box.GetCurSel(1220))), "ＭＳ ゴシック");
}

// Goes through kinds 1 to 14, each less than 40 pixels high so that it fits as one row, then tries
// the numbers just outside, 0 and 15, which must give no box.
TEST_F(OperationBoxTest, EveryBoxIsOneRowInTheOperationBar)
{
    for (int kind = 1; kind <= 14; ++kind) {
        COperationBox& box = Show(kind);
        EXPECT_TRUE(Frame().operationBar->IsVisible());
        EXPECT_TRUE(box.IsVisible()) << kind;
        EXPECT_LT(box.PixelHeight(), 40) << kind;
    }
    EXPECT_EQ(MakeOperationBox(0), nullptr);
    EXPECT_EQ(MakeOperationBox(15), nullptr);
}

}  // namespace
