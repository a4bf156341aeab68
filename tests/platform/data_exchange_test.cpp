// Dialog data exchange and validation, the edit box's focus-out report, the
// dialog's key filter, radio groups and owner-drawn lists.
#include "platform/data_exchange.h"

#include <gtest/gtest.h>

#include <cmath>
#include <deque>
#include <vector>

#include "platform/bitmap.h"
#include "platform/cp932.h"
#include "platform/cp932_literal.h"
#include "platform/dc.h"
#include "platform/dialog.h"
#include "platform/keys.h"
#include "platform/message_box.h"
#include "platform/window_test_support.h"

namespace qv {
namespace {

// Formatting and parsing are checked as a pair: each number shown must read back as the same
// float. The parser must take the whole text or refuse it, and a refusal must leave the caller's
// value alone.
TEST(ExchangeNumbers, FloatsAreShownShortAndReadWhole)
{
    struct Shown {
        float value;
        const char* text;
    };
    // 0.1f appears as "0.1" although the float is not exactly that, and 1e12f is written out
    // without an exponent as the value the float really holds.
    for (const Shown& c : std::vector<Shown>{{1250.0f, "1250"},
                                             {0.5f, "0.5"},
                                             {-0.25f, "-0.25"},
                                             {0.1f, "0.1"},
                                             {0.0f, "0"},
                                             {-0.0f, "0"},
                                             {1e7f, "10000000"},
                                             {1e12f, "999999995904"}}) {
        EXPECT_EQ(FormatExchangeFloat(c.value), c.text);
        float back = 0.0f;
        ASSERT_TRUE(ParseExchangeFloat(FormatExchangeFloat(c.value), &back)) << c.text;
        // The -0.0f row passes because negative and positive zero compare equal, though the text
        // "0" has lost the sign.
        EXPECT_EQ(back, c.value) << c.text;
    }

    struct Read {
        const char* text;
        bool ok;
        float value;
    };
    // Blanks around the number, a leading plus and an exponent are accepted. "inf", "nan" and
    // "0x10" are refused although strtof would read them, and "1e39" because it is beyond the
    // largest float, about 3.4e38.
    for (const Read& c : std::vector<Read>{{"12.5", true, 12.5f},
                                           {"  -3 ", true, -3.0f},
                                           {"+4", true, 4.0f},
                                           {".5", true, 0.5f},
                                           {"5.", true, 5.0f},
                                           {"-0", true, 0.0f},
                                           {"1e3", true, 1000.0f},
                                           {"2.5E-1", true, 0.25f},
                                           {"", false, 0},
                                           {"  ", false, 0},
                                           {"-", false, 0},
                                           {".", false, 0},
                                           {"12-3", false, 0},
                                           {"1.2.3", false, 0},
                                           {"12abc", false, 0},
                                           {"1e", false, 0},
                                           {"inf", false, 0},
                                           {"nan", false, 0},
                                           {"0x10", false, 0},
                                           {"1e39", false, 0},
                                           {"1,5", false, 0}}) {
        // No row uses -99, so finding it afterwards shows that a refused text wrote nothing.
        float value = -99.0f;
        EXPECT_EQ(ParseExchangeFloat(c.text, &value), c.ok) << c.text;
        EXPECT_EQ(value, c.ok ? c.value : -99.0f) << c.text;
    }

    // Read keeps its value as a float; the whole numbers here are small enough for the cast back
    // to int to be exact. "3.0" is refused as an integer, and 99999999999 does not fit in 32 bits.
    for (const Read& c : std::vector<Read>{{"24", true, 24}, {" -7 ", true, -7}, {"+3", true, 3},
                                           {"3.0", false, 0}, {"", false, 0}, {"-", false, 0},
                                           {"99999999999", false, 0}}) {
        int value = -99;
        EXPECT_EQ(ParseExchangeInt(c.text, &value), c.ok) << c.text;
        EXPECT_EQ(value, c.ok ? static_cast<int>(c.value) : -99) << c.text;
    }
}

constexpr int kTextEdit = 10;
constexpr int kFloatEdit = 11;
constexpr int kRangeEdit = 12;
constexpr int kIntEdit = 13;
constexpr int kCheck = 14;
// The first three buttons are exchanged together as one number; kOtherRadio is outside that list
// and must stay unchecked when one of them is clicked.
constexpr int kRadioA = 15;
constexpr int kRadioB = 16;
constexpr int kRadioC = 17;
constexpr int kOtherRadio = 18;
constexpr int kCombo = 19;

// A dialog with one control of each exchanged kind, logging its reports.
class ExchangeDialog : public Dialog {
public:
    ExchangeDialog() : Dialog(200, 120)
    {
        AddEdit(kTextEdit, {4, 4, 60, 12});
        AddEdit(kFloatEdit, {4, 18, 60, 12});
        AddEdit(kRangeEdit, {4, 32, 60, 12});
        AddEdit(kIntEdit, {4, 46, 60, 12});
        AddCheckBox(kCheck, {70, 4, 60, 12}, "check");
        AddRadioButton(kRadioA, {70, 18, 40, 12}, "a", true);
        AddRadioButton(kRadioB, {70, 32, 40, 12}, "b");
        AddRadioButton(kRadioC, {70, 46, 40, 12}, "c");
        AddRadioButton(kOtherRadio, {70, 60, 40, 12}, "other", true);
        AddComboBox(kCombo, {4, 60, 60, 60});
    }

    // The starting values satisfy the limits in DoDataExchange, so a fill followed directly by a
    // read is accepted: the text is four CP932 bytes of the six allowed, 90 lies within ±360, and
    // 3 is the lowest count.
    std::string text = "図面"_cp932;
    float number = 1.5f;
    float angle = 90.0f;
    int count = 3;
    int check = 1;
    // Position in the list given to dx.Radio, counted from zero, so 1 is kRadioB; -1 when no
    // button of the group is checked.
    int radio = 1;
    int combo = 2;
    std::vector<std::pair<int, Notify>> reports;
    std::vector<int> keys;
    bool swallowKeys = false;
    int okPresses = 0;

protected:
    bool OnInitDialog() override
    {
        // Three entries make the starting combo value of 2 the last one, "z".
        for (const char* item : {"x", "y", "z"})
            AddString(kCombo, item);
        return true;
    }
    // Runs for both directions, filling the controls or reading them. The order matters to the
    // tests: a refused control ends the reading, so members listed before it are already updated
    // and those after it are untouched. Check has to stay behind the edit boxes for
    // StopsAtTheFirstRefusedControl to notice this.
    void DoDataExchange(DataExchange& dx) override
    {
        dx.Text(kTextEdit, text, 6);
        dx.Float(kFloatEdit, number);
        dx.Float(kRangeEdit, angle, -360.0f, 360.0f);
        dx.Int(kIntEdit, count, 3, 24);
        dx.Check(kCheck, check);
        dx.Radio({kRadioA, kRadioB, kRadioC}, radio);
        dx.ComboIndex(kCombo, combo);
    }
    void OnNotify(int id, Notify what) override { reports.emplace_back(id, what); }
    // Only counts; Dialog::OnOK is not called.
    void OnOK() override { ++okPresses; }
    // Logs the key before deciding, so swallowed keys show up in keys too. Returning true swallows
    // the key, which happens only for Enter and Escape while swallowKeys is set.
    bool PreTranslateKey(int key) override
    {
        keys.push_back(key);
        return swallowKeys && (key == vk::kReturn || key == vk::kEscape);
    }
};

class DataExchangeTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        test::EnsureApplication();
        // Messages are collected and answered with OK, so no box waits for a user. The text
        // arrives in CP932 and is converted so that it can be compared with the UTF-8 literals
        // below.
        previous = SetMessageBoxHook([this](const MessageBoxRequest& r) {
            messages.push_back(Cp932ToUtf8(r.text));
            return kIdOk;
        });
        ASSERT_TRUE(dialog.CreateModeless());
    }
    void TearDown() override
    {
        dialog.DestroyWindow();
        // The hook holds a pointer to this fixture, so it must be taken out before the fixture
        // goes away.
        SetMessageBoxHook(previous);
    }

    ExchangeDialog dialog;
    std::vector<std::string> messages;
    MessageBoxHook previous;
};

TEST_F(DataExchangeTest, FillsAndReadsEveryKind)
{
    // false copies the members into the controls, true reads the controls back into the members.
    ASSERT_TRUE(dialog.UpdateData(false));
    EXPECT_EQ(dialog.GetItemText(kTextEdit), std::string("図面"_cp932));
    EXPECT_EQ(dialog.GetItemText(kFloatEdit), "1.5");
    EXPECT_EQ(dialog.GetItemText(kIntEdit), "3");
    EXPECT_TRUE(dialog.GetCheck(kCheck));
    EXPECT_FALSE(dialog.IsButtonChecked(kRadioA));
    EXPECT_TRUE(dialog.IsButtonChecked(kRadioB));
    EXPECT_EQ(dialog.GetCurSel(kCombo), 2);

    dialog.SetItemText(kFloatEdit, " -12.25 ");
    // -360 here and 24 below are the limits themselves, which are allowed.
    dialog.SetItemText(kRangeEdit, "-360");
    dialog.SetItemText(kIntEdit, "24");
    dialog.SetCheck(kCheck, false);
    // Stands in for a click on "c": afterwards the group reads as 2 and "b" is no longer checked.
    dialog.SimulateNotify(kRadioC, Notify::clicked);
    dialog.SetCurSel(kCombo, 0);
    ASSERT_TRUE(dialog.UpdateData(true));
    EXPECT_EQ(dialog.number, -12.25f);
    EXPECT_EQ(dialog.angle, -360.0f);
    EXPECT_EQ(dialog.count, 24);
    EXPECT_EQ(dialog.check, 0);
    EXPECT_EQ(dialog.radio, 2);
    EXPECT_FALSE(dialog.IsButtonChecked(kRadioB));  // the group excludes the others
    EXPECT_FALSE(dialog.IsButtonChecked(kOtherRadio));
    EXPECT_EQ(dialog.combo, 0);
    EXPECT_TRUE(messages.empty());

    // A value outside the group unchecks all of it.
    dialog.radio = 7;
    // No button has position 7, so none is checked, and reading back gives -1 instead of the 7
    // that was put in.
    dialog.UpdateData(false);
    ASSERT_TRUE(dialog.UpdateData(true));
    EXPECT_EQ(dialog.radio, -1);
}

TEST_F(DataExchangeTest, StopsAtTheFirstRefusedControl)
{
    struct Case {
        int id;
        const char* text;
        const char* message;  // empty: accepted
    };
    // A text that is no number gets the plain message; the one naming the limits appears only for
    // a number outside them. So "4.5" in the integer box is told to be an integer, while "25" is
    // told the range 3 to 24.
    const std::vector<Case> cases = {
        {kRangeEdit, "360", ""},
        {kRangeEdit, "360.5", "-360 から 360 までの数値を入力してください。"},
        {kRangeEdit, "", "数値を入力してください。"},
        {kFloatEdit, "12-3", "数値を入力してください。"},
        {kIntEdit, "2", "3 から 24 までの整数を入力してください。"},
        {kIntEdit, "25", "3 から 24 までの整数を入力してください。"},
        {kIntEdit, "4.5", "整数を入力してください。"},
        // Limits count CP932 bytes: three kanji are six bytes, a fourth too many.
        {kTextEdit, "図面名", ""},
        {kTextEdit, "図面名称", "6 バイト以内で入力してください（全角文字は２バイトです）。"},
    };
    for (const Case& c : cases) {
        // Every row starts from accepted values, so a text left by the row before cannot cause the
        // refusal. The text member is not reset: after the accepted row it holds three kanji, six
        // bytes, which still fit.
        dialog.number = 1.5f;
        dialog.angle = 90.0f;
        dialog.count = 3;
        dialog.check = 1;
        ASSERT_TRUE(dialog.UpdateData(false));
        // Makes the control differ from the member, so check shows below whether the reading got
        // that far.
        dialog.SetCheck(kCheck, false);
        dialog.SetItemText(c.id, Utf8ToCp932(c.text));
        messages.clear();
        const bool accepted = *c.message == '\0';
        EXPECT_EQ(dialog.UpdateData(true), accepted) << c.text;
        if (accepted) {
            EXPECT_TRUE(messages.empty()) << c.text;
            continue;
        }
        // Exactly one message: the reading ends at the refused control and does not go on to
        // report others.
        EXPECT_EQ(messages, std::vector<std::string>{c.message}) << c.text;
        // The controls after the refused one are not read.
        EXPECT_EQ(dialog.check, 1) << c.text;
    }
    // The members before the refused control keep what was read.
    ASSERT_TRUE(dialog.UpdateData(false));
    // The float box is read before the integer box, so 7 arrives in number although "x" then makes
    // the whole read fail and count keeps its 3.
    dialog.SetItemText(kFloatEdit, "7");
    dialog.SetItemText(kIntEdit, "x");
    EXPECT_FALSE(dialog.UpdateData(true));
    EXPECT_EQ(dialog.number, 7.0f);
    EXPECT_EQ(dialog.count, 3);
}

TEST_F(DataExchangeTest, EditReportsFocusLossButNotEnterAndKeysPassTheFilterFirst)
{
    // Swallowed, Enter and Escape neither end the dialog nor report anything.
    dialog.swallowKeys = true;
    // Focus arrives through the event queue, so the events are run before the focus is checked or
    // a key is pressed.
    dialog.SetFocus(kFloatEdit);
    test::ProcessEvents();
    ASSERT_TRUE(dialog.HasFocus());
    test::PressKeyInDialog(dialog, vk::kReturn);
    test::PressKeyInDialog(dialog, vk::kEscape);
    EXPECT_TRUE(dialog.IsVisible());
    EXPECT_TRUE(dialog.reports.empty());
    EXPECT_EQ(dialog.keys, (std::vector<int>{vk::kReturn, vk::kEscape}));  // each seen once

    // A real loss of focus gives exactly one report, which also shows that the empty list above
    // was not due to reports never arriving.
    test::TakeFocusFromControl(dialog, kFloatEdit);
    EXPECT_EQ(dialog.reports, (std::vector<std::pair<int, Notify>>{{kFloatEdit, Notify::killFocus}}));

    // Passed on, Enter goes through the edit box to the dialog's OK, and
    // still no focus loss is reported for it.
    dialog.swallowKeys = false;
    dialog.reports.clear();
    dialog.SetFocus(kFloatEdit);
    test::ProcessEvents();
    test::PressKeyInDialog(dialog, vk::kReturn);
    EXPECT_EQ(dialog.okPresses, 1);
    EXPECT_TRUE(dialog.reports.empty());
}

TEST_F(DataExchangeTest, DestroyingTheWindowReportsNothing)
{
    dialog.reports.clear();
    // The edit box must hold the focus when its window goes, as that is when a focus loss could be
    // reported to a dialog being taken down.
    dialog.SetFocus(kFloatEdit);
    test::ProcessEvents();
    EXPECT_TRUE(dialog.HasFocus());
    dialog.DestroyWindow();
    EXPECT_TRUE(dialog.reports.empty());
    // With the window gone there are no controls to read, and the call has to say so by returning
    // false.
    EXPECT_FALSE(dialog.UpdateData(true));
}

TEST_F(DataExchangeTest, OwnerDrawnListPaintsItsEntriesThroughTheHandler)
{
    std::vector<DrawItemInfo> drawn;
    // Removes "x", "y" and "z" from OnInitDialog, so the first entry added below gets index 0.
    dialog.ResetContent(kCombo);
    // The handler paints each entry in the colour stored as its data and keeps a copy of every
    // request, so the test can check both the pixels and what was asked for.
    dialog.SetComboOwnerDraw(kCombo, 18, [&drawn](Dc& dc, const DrawItemInfo& item) {
        drawn.push_back(item);
        dc.FillRect(item.rect, Brush::Solid(static_cast<ColorRef>(item.data)));
    });
    EXPECT_EQ(dialog.AddItemData(kCombo, 0x0000FF), 0);
    EXPECT_EQ(dialog.AddItemData(kCombo, 0x00FF00), 1);
    EXPECT_EQ(dialog.GetItemData(kCombo, 1), 0x00FF00u);
    // There are only two entries; an index past the end gives 0.
    EXPECT_EQ(dialog.GetItemData(kCombo, 5), 0u);
    dialog.SetCurSel(kCombo, 1);

    std::unique_ptr<Bitmap> grabbed = test::GrabControl(dialog, kCombo);
    ASSERT_TRUE(grabbed);
    const Bitmap& picture = *grabbed;
    ASSERT_FALSE(drawn.empty());
    // The last request must be for the selected entry in the closed box itself, which inFace tells
    // apart from a row of the list.
    EXPECT_EQ(drawn.back().index, 1);
    EXPECT_TRUE(drawn.back().inFace);
    int green = 0;
    for (int y = 0; y < picture.Height(); ++y)
        for (int x = 0; x < picture.Width(); ++x)
            green += picture.GetPixel(x, y) == 0x00FF00;
    // A quarter is enough, since the entry need not cover the whole control; entry 0 has another
    // colour, so painting the wrong one would leave no green.
    EXPECT_GT(green, picture.Width() * picture.Height() / 4);
}

}  // namespace
}  // namespace qv
