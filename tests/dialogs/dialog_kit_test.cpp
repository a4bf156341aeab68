// The dialog kit: number fields, the OK sequence, font matching, the pen
// and line-type lists and the colour button.
#include "dialogs/dialog_kit.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <memory>
#include <vector>

#include "dialogs/property_dialog.h"
#include "model/settings_globals.h"
#include "platform/bitmap.h"
#include "platform/color_dialog.h"
#include "platform/cp932.h"
#include "platform/cp932_literal.h"
#include "platform/message_box.h"
#include "platform/sys_color.h"
#include "platform/window_test_support.h"

namespace {

// Checks the number and OK-field functions directly with tables of texts, then runs the same rules
// through live modeless dialogs whose buttons are clicked by simulated notifications. The lists
// and the colour button are judged by the pixels they draw, either into a bitmap or grabbed from
// the dialog's control. The message box, beep and colour dialog hooks and the custom colour table
// are shared by the whole process, so whatever a test replaces it puts back. Dialog texts are
// CP932 and are turned into UTF-8 before messages are compared.
TEST(NumberField, ShowsTwoDecimalsTrimmedAndReadsOnlyWholeNumbers)
{
    struct Shown {
        float value;
        const char* text;
    };
    // -0.001 rounds to zero and must not keep its minus sign. Floats near 1e12 are 65536 apart, so
    // 1e12f really holds 999999995904, and all its digits are shown.
    for (const Shown& c : std::vector<Shown>{{1250.0f, "1250"},
                                             {0.5f, "0.5"},
                                             {2.25f, "2.25"},
                                             {12.5f, "12.5"},
                                             {0.0f, "0"},
                                             {-0.25f, "-0.25"},
                                             {-0.001f, "0"},
                                             {1e7f, "10000000"},
                                             {1e12f, "999999995904"}})
        EXPECT_EQ(FormatFieldNumber(c.value), c.text) << c.value;

    struct Read {
        const char* text;
        bool ok;
        float value;
    };
    // A number is an optional minus, digits and at most one point, with at least one digit
    // somewhere. The long last entry has the right form but exceeds the largest float, about
    // 3.4e38.
    for (const Read& c : std::vector<Read>{{"12.5", true, 12.5f},
                                           {"-3", true, -3.0f},
                                           {".5", true, 0.5f},
                                           {"-.5", true, -0.5f},
                                           {"7.", true, 7.0f},
                                           // Read whole: the eleventh digit counts.
                                           {"12345678901", true, 12345678901.0f},
                                           {"12-3", false, 0},
                                           {"1.2.3", false, 0},
                                           {"-", false, 0},
                                           {".", false, 0},
                                           {"", false, 0},
                                           {"+1", false, 0},
                                           {"1e3", false, 0},
                                           {" 1", false, 0},
                                           {"--1", false, 0},
                                           {"10000000000000000000000000000000000000000", false, 0}}) {
        // -99 marks an untouched result: a refused text must leave the caller's value as it was.
        float value = -99.0f;
        EXPECT_EQ(ParseFieldNumber(c.text, &value), c.ok) << c.text;
        EXPECT_EQ(value, c.ok ? c.value : -99.0f) << c.text;
    }
}

TEST(OkSequence, FirstRefusedFieldAndItsMessage)
{
    float width = 1.0f;
    float height = 2.0f;
    // A field without a number pointer is only tested for being filled in. The third field's own
    // message replaces the one for a bad number, not the one for an empty field.
    const std::vector<OkField> fields = {
        {1, "名前"_cp932, nullptr},
        {2, "幅"_cp932, &width},
        {3, "高さ"_cp932, &height, "高さは数字で入力してください！"_cp932},
    };
    struct Case {
        std::vector<std::string> texts;
        // The position in the list of fields, not the control's id: the name has id 1 but is
        // reported as 0. It is -1 when every field passed.
        int field;
        const char* message;
        float width, height;  // the members afterwards
    };
    const std::vector<Case> cases = {
        {{"a", "10", "20.5"}, -1, "", 10.0f, 20.5f},
        {{"", "10", "20"}, 0, "名前が入力されていません！", 1.0f, 2.0f},
        // Every emptiness test comes before the first number is read.
        {{"a", "x", ""}, 2, "高さが入力されていません！", 1.0f, 2.0f},
        {{"a", "12-3", "20"}, 1, "幅の入力に誤りがあります！", 1.0f, 2.0f},
        {{"a", "-", "20"}, 1, "幅の入力に誤りがあります！", 1.0f, 2.0f},
        // The fields before the refused one are already read.
        {{"a", "10", "1.2.3"}, 2, "高さは数字で入力してください！", 10.0f, 2.0f},
    };
    for (const Case& c : cases) {
        // Reset for each case, because a check writes through the pointers and even a refused one
        // may have stored the earlier numbers.
        width = 1.0f;
        height = 2.0f;
        const OkCheck check = CheckOkFields(fields, c.texts);
        EXPECT_EQ(check.field, c.field) << c.message;
        EXPECT_EQ(qv::Cp932ToUtf8(check.message), c.message);
        EXPECT_EQ(width, c.width) << c.message;
        EXPECT_EQ(height, c.height) << c.message;
    }
    OkRules textDialog;
    // Changes the wording for an empty field from "が入力されていません！" to "の入力がありません！".
    textDialog.empty = OkRules::Empty::textDialog;
    const std::vector<std::string> none = {"", "1", "2"};
    EXPECT_EQ(qv::Cp932ToUtf8(CheckOkFields(fields, none, textDialog).message), "名前の入力がありません！");
}

constexpr int kNameEdit = 10;
constexpr int kWidthEdit = 11;
constexpr int kCombo = 12;
constexpr int kButton = 13;

// A small dialog for the fixture: the two edits feed the OK sequence, while the combo box and the
// button stay bare for the lists and the colour button that tests attach. Its width and rules are
// public, so a test can change the rules between two clicks and see what OK stored.
class KitDialog : public qv::Dialog {
public:
    KitDialog() : qv::Dialog(200, 100)
    {
        AddEdit(kNameEdit, {4, 4, 60, 12});
        AddEdit(kWidthEdit, {4, 20, 60, 12});
        AddComboBox(kCombo, {70, 4, 80, 80});
        AddButton(kButton, {70, 40, 40, 20}, std::string());
        AddButton(qv::kIdOk, {120, 70, 40, 14}, "OK", true);
    }
    float width = 5.0f;
    OkRules rules;

protected:
    void OnOK() override
    {
        // The name has no number to store, so it only has to be filled in. The width is written
        // straight into the member, and only if its text can be read.
        const OkField fields[] = {{kNameEdit, "名前"_cp932}, {kWidthEdit, "幅"_cp932, &width}};
        RunOkSequence(*this, fields, rules);
    }
};

// Holds one live dialog and records what it tells the user. The boxes are answered OK at once, so
// no test waits for a person, and beeps are only counted.
class KitDialogTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The dialog object already exists as a member by now; it is its window, created below,
        // that needs the running application.
        qv::test::EnsureApplication();
        previousBox = qv::SetMessageBoxHook([this](const qv::MessageBoxRequest& r) {
            messages.push_back(qv::Cp932ToUtf8(r.text));
            return qv::kIdOk;
        });
        previousBeep = qv::SetBeepHook([this](unsigned) { ++beeps; });
        ASSERT_TRUE(dialog.CreateModeless());
    }
    void TearDown() override
    {
        // The window goes while the hooks are still in place. They capture this fixture, so they
        // must be put back before it is destroyed.
        dialog.DestroyWindow();
        qv::SetMessageBoxHook(previousBox);
        qv::SetBeepHook(previousBeep);
    }

    KitDialog dialog;
    std::vector<std::string> messages;
    int beeps = 0;
    qv::MessageBoxHook previousBox;
    qv::BeepHook previousBeep;
};

TEST_F(KitDialogTest, OkStaysOpenWithTheFocusInTheRefusedField)
{
    dialog.SetItemText(kNameEdit, "a");
    dialog.SetItemText(kWidthEdit, "1.2.3");
    dialog.SimulateNotify(qv::kIdOk, qv::Notify::clicked);
    // Lets pending events run before the visibility and focus are examined.
    qv::test::ProcessEvents();
    EXPECT_EQ(messages, std::vector<std::string>{"幅の入力に誤りがあります！"});
    EXPECT_TRUE(dialog.IsVisible());
    EXPECT_TRUE(dialog.HasFocus());
    // The text was refused, so the member keeps its initial value.
    EXPECT_EQ(dialog.width, 5.0f);

    // The hatch dialog only beeps.
    dialog.rules.beepOnly = true;
    dialog.SimulateNotify(qv::kIdOk, qv::Notify::clicked);
    EXPECT_EQ(beeps, 1);
    // Still the one box from the first click: with beepOnly the refusal adds a beep and no
    // message.
    EXPECT_EQ(messages.size(), 1u);

    // A negative width passes here, since this dialog adds no check of its own for the sign.
    dialog.SetItemText(kWidthEdit, "-7.5");
    dialog.SimulateNotify(qv::kIdOk, qv::Notify::clicked);
    EXPECT_FALSE(dialog.IsVisible());
    EXPECT_EQ(dialog.width, -7.5f);
}

// A property dialog's OK: the fields, then the dialog's own check, then the
// check of the change, each only when everything before it passed.
class KitPropertyDialog : public CPropertyDialog {
public:
    KitPropertyDialog() : CPropertyDialog(200, 100, "test")
    {
        AddEdit(kNameEdit, {4, 4, 60, 12});
        AddEdit(kWidthEdit, {4, 20, 60, 12});
        AddDialogButtons(80, 70);
        // An empty Refusal accepts the change. The refusal names the name field although the width
        // causes it, so the test can tell that the focus follows the Refusal and not the last
        // field read.
        checkChange = [this]() -> Refusal {
            ++changeChecks;
            if (width < 1000.0f)
                return {};
            return {kNameEdit, "保存できません"_cp932};
        };
    }
    float width = 5.0f;
    int ownChecks = 0;
    int changeChecks = 0;

protected:
    void OnOK() override
    {
        const OkField fields[] = {{kNameEdit, "名前"_cp932}, {kWidthEdit, "幅"_cp932, &width}};
        // This check runs after the fields are stored, so it sees the new width, and returning
        // true lets the sequence go on. The counter rises before the test of the size, so a
        // refusing check counts as run too.
        RunOkSequence(*this, fields, {}, [this] {
            ++ownChecks;
            return !RefusedSize(kWidthEdit, "幅", width);
        });
    }
};

TEST_F(KitDialogTest, PropertyOkChecksTheChangeLastAndOnlyOnceTheRestPassed)
{
    struct Case {
        const char* name;
        const char* width;
        const char* message;  // "" when the dialog ends with OK
        int focus;            // the refused field
        int ownChecks, changeChecks;
    };
    // The counters show how far OK got. "0" can be read but fails the dialog's own check, giving 1
    // and 0; "2000" passes that one and fails the check of the change, giving 1 and 1.
    const std::vector<Case> cases = {
        {"", "10", "名前が入力されていません！", kNameEdit, 0, 0},
        {"a", "1.2.3", "幅の入力に誤りがあります！", kWidthEdit, 0, 0},
        {"a", "0", "幅は、0 より大きい値を入力してください。", kWidthEdit, 1, 0},
        {"a", "2000", "保存できません", kNameEdit, 1, 1},
        {"a", "12.5", "", 0, 1, 1},
    };
    for (const Case& c : cases) {
        // A new dialog for each case starts the counters at 0 and the width at 5; the messages
        // belong to the fixture and are cleared separately.
        KitPropertyDialog property;
        ASSERT_TRUE(property.CreateModeless());
        messages.clear();
        property.SetItemText(kNameEdit, c.name);
        property.SetItemText(kWidthEdit, c.width);
        property.SimulateNotify(qv::kIdOk, qv::Notify::clicked);
        qv::test::ProcessEvents();
        const bool ended = std::string(c.message).empty();
        EXPECT_EQ(messages, ended ? std::vector<std::string>{} : std::vector<std::string>{c.message}) << c.width;
        EXPECT_EQ(property.IsVisible(), !ended) << c.width;
        // The focus means something only while the dialog is still open.
        if (!ended) {
            EXPECT_EQ(qv::test::FocusedControl(property), c.focus) << c.width;
        }
        EXPECT_EQ(property.ownChecks, c.ownChecks) << c.width;
        EXPECT_EQ(property.changeChecks, c.changeChecks) << c.width;
        property.DestroyWindow();
    }
}

TEST(FontNameList, MatchesFacesWithoutBlanksByPrefixLastMatchWinning)
{
    FontNameList list;
    // Only an empty list gives -1; once there are names, a face that matches none falls back to
    // entry 0.
    EXPECT_EQ(list.MatchFace("x"), -1);
    list.Assign({"ＭＳ ゴシック"_cp932, "ＭＳ Ｐゴシック"_cp932, "IPAGothic", "IPAPGothic", "Arial"});
    struct Case {
        const char* face;
        int index;
    };
    // The face has to be a prefix of the listed name, not the other way round: "IPA" fits entries
    // 2 and 3 and takes 3, but "ArialBlack" does not fit "Arial".
    for (const Case& c : std::vector<Case>{{"ＭＳゴシック"_cp932, 0},   // a blank in the list is ignored
                                           {"ＭＳ　Ｐゴシック"_cp932, 1},  // so is a full-width one in the face
                                           {"IPA"_cp932, 3},          // a prefix of two names: the last
                                           {"IPAGothic"_cp932, 2},
                                           {""_cp932, 4},             // matches all: the last
                                           {"Helvetica"_cp932, 0},    // no match: the first
                                           {"ArialBlack"_cp932, 0}})  // longer than every name
        EXPECT_EQ(list.MatchFace(c.face), c.index) << c.face;

    // A chosen face keeps 47 bytes, never half a character.
    std::string longName = "A" + std::string("ゴシック体の名前がとても長いフォントファミリの名前です"_cp932);
    list.Assign({longName});
    // The characters after the "A" take two bytes each in CP932, so 1 + 23 * 2 = 47 bytes fit
    // exactly.
    EXPECT_EQ(list.FaceAt(0), longName.substr(0, 47));
    EXPECT_EQ(list.FaceAt(1), "");
    longName = "AB" + longName.substr(1);
    list.Assign({longName});
    // With two single bytes in front, 2 + 22 * 2 = 46; a 47th byte would be the first half of a
    // character.
    EXPECT_EQ(list.FaceAt(0), longName.substr(0, 46));

    std::vector<std::string> many(600, "F");
    list.Assign(many);
    // Names beyond the limit are dropped. Equal names are not merged, or the count here would be
    // 1.
    EXPECT_EQ(list.Count(), FontNameList::kMaxNames);
}

TEST_F(KitDialogTest, FontListFillsTheComboAndSelectsTheFace)
{
    FontNameList fonts;
    fonts.Fill();
    // With a single font the selection below would be right whatever the matching did.
    ASSERT_GT(fonts.Count(), 1);
    fonts.FillCombo(dialog, kCombo, "ＭＳゴシック"_cp932);
    EXPECT_EQ(dialog.GetCount(kCombo), fonts.Count());
    // The entry keeps the blank of its real name although the face was asked for without it.
    EXPECT_EQ(dialog.GetLBText(kCombo, dialog.GetCurSel(kCombo)), std::string("ＭＳ ゴシック"_cp932));
}

// The picture of one entry drawn by a list's DrawItem.
struct Entry {
    static constexpr int kWidth = 120;
    static constexpr int kHeight = 18;
    std::vector<qv::ColorRef> pixels;

    // The pixels lie row by row, so (x, y) is at y * 120 + x. The mask drops the top byte, leaving
    // a value that compares with a plain colour.
    qv::ColorRef Pixel(int x, int y) const { return pixels[static_cast<std::size_t>(y * kWidth + x)] & 0xFFFFFF; }
    int Count(qv::ColorRef colour) const
    {
        int n = 0;
        for (int y = 0; y < kHeight; ++y)
            for (int x = 0; x < kWidth; ++x)
                n += Pixel(x, y) == colour;
        return n;
    }
    // The ink of one row as a string of '#' and '.'.
    std::string Row(int y, qv::ColorRef ink) const
    {
        std::string row;
        // Only columns 10 to 49 are read, 40 in all, which keeps clear of the entry's left and
        // right edges.
        for (int x = 10; x < 50; ++x)
            row += Pixel(x, y) == ink ? '#' : '.';
        return row;
    }
};

Entry DrawEntry(void (*draw)(qv::Dc&, const qv::DrawItemInfo&), int index, std::uint64_t data, bool selected)
{
    // The grey ground differs from the white an unselected entry is filled with, so an area the
    // drawing leaves out would show.
    qv::Bitmap picture(Entry::kWidth, Entry::kHeight, 0x808080);
    {
        // The drawing context is closed at the end of this block, before the pixels are read back.
        auto dc = qv::CreateBitmapDc(picture);
        qv::DrawItemInfo item;
        item.index = index;
        item.data = data;
        item.rect = qv::Rect{0, 0, Entry::kWidth, Entry::kHeight};
        item.selected = selected;
        draw(*dc, item);
    }
    Entry e;
    // Rows outside and columns inside, the order in which Entry::Pixel looks them up.
    for (int y = 0; y < Entry::kHeight; ++y)
        for (int x = 0; x < Entry::kWidth; ++x)
            e.pixels.push_back(picture.GetPixel(x, y));
    return e;
}

TEST(PenAndLineLists, EntriesShowTheirLineOrPen)
{
    qv::test::EnsureApplication();
    const qv::ColorRef ink = qv::GetSysColor(qv::COLOR_MENUTEXT);
    std::vector<Entry> lines;
    // The pictures keep the order of the codes, so the indices below are positions in
    // kLineTypeCodes.
    for (int code : CLineComboBox::kLineTypeCodes)
        lines.push_back(DrawEntry(&CLineComboBox::DrawItem, 0, static_cast<std::uint64_t>(code), false));
    const int middle = 9;  // (0 + 18) / 2
    // Solid, dotted and dashed differ along the line.
    EXPECT_EQ(lines[0].Row(middle, ink), std::string(40, '#'));
    EXPECT_NE(lines[1].Row(middle, ink), lines[2].Row(middle, ink));
    // The gaps of the dotted and dashed lines leave less ink than the solid line has.
    EXPECT_LT(lines[1].Count(ink), lines[0].Count(ink));
    EXPECT_LT(lines[2].Count(ink), lines[0].Count(ink));
    // A thick line covers more than the thin one, and eight pixels most.
    EXPECT_GT(lines[5].Count(ink), lines[0].Count(ink));
    EXPECT_GT(lines[7].Count(ink), lines[6].Count(ink));
    EXPECT_GT(lines[6].Count(ink), lines[5].Count(ink));
    // Unselected entries are white behind the line; a selected one takes the
    // highlight colour.
    EXPECT_EQ(lines[0].Pixel(0, 0), 0xFFFFFFu);
    const Entry chosen = DrawEntry(&CLineComboBox::DrawItem, 0, 0, true);
    // More than half of the 120 * 18 = 2160 pixels, so over 1080 must be in the highlight colour.
    EXPECT_GT(chosen.Count(qv::GetSysColor(qv::COLOR_HIGHLIGHT)), Entry::kWidth * Entry::kHeight / 2);

    // A marker is a small square at the centre only.
    const Entry marker = DrawEntry(&CLineComboBox::DrawItem, 0, 40001, false);
    // (60, 9) is the centre of the entry; (20, 9) lies at the same height, where a line would
    // leave ink and a marker must not.
    EXPECT_EQ(marker.Pixel(60, 9), ink);
    EXPECT_EQ(marker.Pixel(20, 9), 0xFFFFFFu);

    // A pen: its colour with the label in the ink that reads on it, the
    // selected one framed in it.
    const Entry pen = DrawEntry(&CPenComboBox::DrawItem, 2, 0x0000FF, false);
    // The low byte of a colour is red, so 0x0000FF is a red pen. It must fill over half of the
    // entry, with the label in black.
    EXPECT_GT(pen.Count(0x0000FF), Entry::kWidth * Entry::kHeight / 2);
    EXPECT_GT(pen.Count(0x000000), 10);
    EXPECT_EQ(pen.Pixel(0, 0), 0x0000FFu);
    const Entry selectedPen = DrawEntry(&CPenComboBox::DrawItem, 2, 0x0000FF, true);
    // This corner was red in the unselected entry; the frame turns it black.
    EXPECT_EQ(selectedPen.Pixel(0, 0), 0x000000u);
}

// The relative luminance of a colour, and the contrast of two.
double Luminance(qv::ColorRef c)
{
    // Undoes the sRGB encoding of one channel, given as 0 to 255. Dark values follow a straight
    // line and the others a power curve: 10 / 255 = 0.039 is still on the line, 11 / 255 = 0.043
    // is not.
    auto linear = [](unsigned v) {
        const double s = v / 255.0;
        return s <= 0.04045 ? s / 12.92 : std::pow((s + 0.055) / 1.055, 2.4);
    };
    // Red sits in the low byte and blue in the third, so the weights go from red to blue as the
    // shifts grow.
    return 0.2126 * linear(c & 0xFF) + 0.7152 * linear((c >> 8) & 0xFF) + 0.0722 * linear((c >> 16) & 0xFF);
}

double Contrast(qv::ColorRef a, qv::ColorRef b)
{
    // Sorting the two makes the order of the arguments irrelevant. The result runs from 1 for
    // equal colours to 1.05 / 0.05 = 21 for black on white.
    const double la = Luminance(a), lb = Luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

// Each pen's label, as the closed list shows it, stands out from the pen's
// colour as text must to be read (a contrast of 4.5 at least): on the
// default pens and on colours between light and dark.
TEST_F(KitDialogTest, PenLabelsReadOnEverySwatch)
{
    CPenComboBox pens;
    pens.Attach(dialog, kCombo);
    // The eight pens a new user has (black, blue, green, cyan, red, magenta,
    // yellow, brown), then greys and an orange.
    const std::vector<COLORREF> colours = {0x000000, 0xFF0000, 0x00FF00, 0xFFFF00, 0x0000FF, 0xFF00FF, 0x00FFFF,
                                           0x4080C0, 0x606060, 0x767676, 0x808080, 0xA0A0A0, 0x00C0FF};
    for (COLORREF colour : colours)
        pens.AddColorItem(colour);
    for (std::size_t i = 0; i < colours.size(); ++i) {
        const qv::ColorRef swatch = colours[i] & 0xFFFFFF;
        // The entries were added in the order of the colours, so position i shows colours[i].
        dialog.SetCurSel(kCombo, static_cast<int>(i));
        std::unique_ptr<qv::Bitmap> face = qv::test::GrabControl(dialog, kCombo);
        ASSERT_TRUE(face);
        // The entry is where the swatch shows; the label is the commonest
        // other colour inside it.
        int left = face->Width(), right = -1, top = face->Height(), bottom = -1;
        for (int y = 0; y < face->Height(); ++y)
            for (int x = 0; x < face->Width(); ++x)
                if (face->GetPixel(x, y) == swatch) {
                    left = std::min(left, x);
                    right = std::max(right, x);
                    top = std::min(top, y);
                    bottom = std::max(bottom, y);
                }
        ASSERT_LT(left, right) << std::hex << swatch;
        // Counts the colours other than the pen's within the swatch. Smoothed text can have
        // blended edges, so the commonest colour is taken as the label's.
        std::map<qv::ColorRef, int> others;
        for (int y = top; y <= bottom; ++y)
            for (int x = left; x <= right; ++x)
                if (face->GetPixel(x, y) != swatch)
                    ++others[face->GetPixel(x, y)];
        ASSERT_FALSE(others.empty()) << std::hex << swatch;
        const auto label = std::max_element(others.begin(), others.end(),
                                            [](const auto& a, const auto& b) { return a.second < b.second; });
        // More than ten pixels, so that a few stray ones cannot pass for a label.
        EXPECT_GT(label->second, 10) << std::hex << swatch;
        // No single ink would do: on 0x606060 white gives about 6.3 and black only 3.3, while on
        // 0x808080 white gives about 3.9 and black 5.3.
        EXPECT_GE(Contrast(label->first, swatch), 4.5) << std::hex << swatch << " label " << label->first;
    }
}

TEST_F(KitDialogTest, LineListIsDrawnInTheDialog)
{
    CLineComboBox lines;
    lines.Attach(dialog, kCombo);
    lines.AddLineTypes();
    ASSERT_EQ(dialog.GetCount(kCombo), 8);
    EXPECT_EQ(dialog.GetItemData(kCombo, 1), 2u);  // the second entry is dotted
    // Solid, dotted and dashed are each selected in turn and the closed list is grabbed, so this
    // also covers the drawing that the dialog itself asks for.
    std::vector<std::uint32_t> faces[3];
    for (int i = 0; i < 3; ++i) {
        dialog.SetCurSel(kCombo, i);
        std::unique_ptr<qv::Bitmap> face = qv::test::GrabControl(dialog, kCombo);
        ASSERT_TRUE(face);
        faces[i].assign(face->Bits(), face->Bits() + face->Stride() * face->Height());
    }
    EXPECT_NE(faces[0], faces[1]);
    EXPECT_NE(faces[1], faces[2]);
}

TEST_F(KitDialogTest, ColourButtonShowsItsColourAndCancelKeepsIt)
{
    CColourButton button;
    button.Attach(dialog, kButton, 0x0000FF);
    auto countRed = [this] {
        std::unique_ptr<qv::Bitmap> picture = qv::test::GrabControl(dialog, kButton);
        EXPECT_TRUE(picture);
        int n = 0;
        // A failed EXPECT does not end the lambda, so the loop checks the picture again and a
        // failed grab counts as 0.
        for (int y = 0; picture && y < picture->Height(); ++y)
            for (int x = 0; x < picture->Width(); ++x)
                n += picture->GetPixel(x, y) == 0x0000FF;
        return n;
    };
    // The count is kept as the reference for the cancelled choice, since the number of red pixels
    // depends on how the button is drawn.
    const int red = countRed();
    EXPECT_GT(red, 50);

    const std::array<COLORREF, 16> saved = CustomColorTable;
    // One known value in every place shows that the dialog really received the shared table.
    CustomColorTable.fill(0x101010);
    std::vector<qv::ColorRef> opened;
    qv::ColorDialogHook previous = qv::SetColorDialogHook([&opened](qv::ColorDialogControl& d) {
        // Both values are read before they are changed, so they show what the dialog was opened
        // with.
        opened.push_back(d.Current());
        opened.push_back(d.Custom(15));
        d.SetCustom(15, 0x00FF00);
        d.SetCurrent(0x00FF00);
        return qv::kIdCancel;
    });
    EXPECT_FALSE(button.Choose());
    EXPECT_EQ(button.Colour(), 0x0000FFu);
    EXPECT_EQ(countRed(), red);
    // Opened on no colour, with the shared custom colours, which keep what
    // the user defined.
    EXPECT_EQ(opened, (std::vector<qv::ColorRef>{0, 0x101010}));
    // Cancel drops the chosen colour but not the custom colour defined meanwhile.
    EXPECT_EQ(CustomColorTable[15], 0x00FF00u);

    // The returned hook is the test's own first one and is ignored; the one to put back is already
    // in previous.
    qv::SetColorDialogHook([](qv::ColorDialogControl& d) {
        d.SetCurrent(0x00FF00);
        return qv::kIdOk;
    });
    EXPECT_TRUE(button.Choose());
    EXPECT_EQ(button.Colour(), 0x00FF00u);
    EXPECT_EQ(countRed(), 0);
    // The original hook returns before the test ends, because the first hook refers to the local
    // list of opened colours.
    qv::SetColorDialogHook(previous);
    CustomColorTable = saved;
}

}  // namespace
