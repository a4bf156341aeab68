// The property dialogs of texts and leader texts, opened by a double click
// in the running program; the leader text is placed anew from its leader.
#include <cmath>
#include <string>

#include "dialogs/change_line_text_dlg.h"
#include "dialogs/change_text_dlg.h"
#include "platform/cp932_literal.h"
#include "tests/dialogs/property_edit_fixture.h"

namespace {

// Joins `times` copies of `text`, so a character of two bytes repeats whole; a count of 0 or less
// gives an empty string. The length case relies on it: "a" and 65 two-byte characters make 131
// bytes, and of these 120 may stay. 59 characters end at byte 119 and a 60th would end at 121, so
// 59 are expected.
std::string Repeat(const char* text, int times)
{
    std::string s;
    for (int i = 0; i < times; ++i)
        s += text;
    return s;
}

// Builds the entities at fixed offsets from (bx, by) and gives for each a point inside it to
// double-click. The expected values in the tests are worked out from the same offsets, so changing
// a number here changes them too.
class TextPropertiesTest : public PropertyEditTest {
protected:
    Entity* Text() { return AddText(bx, by, 300, "平面図"_cp932, kGreen); }
    // The entity is ignored, because Text() puts its text at (bx, by) each time. The point lies
    // half the height of 300 above that position.
    qv::Point InText(const Entity&) const { return Device(bx + 200, by + 150); }

    // A leader text of `style` from (bx, by) bending at (bx + dx, by + 500),
    // its text "ABC" 200 high placed by the text tool's rule; `movedTags`
    // gives it the tags a leader text carries after a move.
    Entity* Leader(int style, int terminator, float dx, bool movedTags = false)
    {
        const float ex = bx + dx, ey = by + 500;
        const bool left = dx < 0;
        // The order is text x and y, height, width, angle, leader start, elbow. With a height of
        // 200, ey - 100 centres the text on the elbow's height. The dialog tests rely on these
        // places, the elbow being values 7 and 8 counted from 0.
        std::vector<float> v = {left ? ex - 3 * 200 - 100 : ex + 100, ey - 100, 200, 200, 0, bx, by, ex, ey};
        if (style != 0) {
            v.push_back(left ? ex - 200 : ex + 200);
            v.push_back(ey);
        }
        // In the moved set 40 and 50 each occur twice, first for width and angle and again within
        // the points. A lookup by tag would therefore find the wrong value; only the place in the
        // list tells them apart.
        std::vector<std::int16_t> tags = movedTags
                                             ? std::vector<std::int16_t>{10, 20, 30, 40, 50, 40, 41, 50, 51, 60, 61}
                                             : std::vector<std::int16_t>{10, 20, 30, 40, 50, 60, 61, 70, 71, 80, 81};
        // Both lists hold eleven tags. A free leader has nine values, so the last two are cut to
        // keep one tag for each value.
        tags.resize(v.size());
        // The subtype packs both choices: terminator 2 with style 1 gives 12. The cases below
        // check the dialog's result by the same sum.
        return Add(Attr(kEntityLeaderText, terminator + 10 * style, 12), tags, v, kGreen, "ABC");
    }
    // Inside the leader text's text.
    qv::Point InLeaderText(const Entity& e) const { return Device(e.values[0] + 100, e.values[1] + 100); }
};

TEST_F(TextPropertiesTest, TextsAreReplacedWithTheDialogsValues)
{
    using D = CChangeTextDlg;
    // The entity is made only when the case calls this, so building the table adds nothing to the
    // drawing.
    auto text = [this] { return Text(); };
    auto in = [this](const Entity& e) { return InText(e); };
    // Each case gives its name, what makes the entity, where to click, the checks on the freshly
    // opened dialog, the edits, and the checks on the resulting entity. A nullptr leaves that step
    // out.
    const std::vector<EditCase> cases = {
        {"string, size, angle, position and colour; the face kept",
         text, in,
         [&](qv::Dialog& d) {
             EXPECT_EQ(d.GetItemText(D::kStringEdit), std::string("平面図"_cp932));
             EXPECT_EQ(d.GetItemText(D::kHeightEdit), "300");
             EXPECT_EQ(d.GetItemText(D::kWidthEdit), "300");
             EXPECT_EQ(d.GetItemText(D::kAngleEdit), "0");
             // The dialog shows positions relative to the user origin, not the stored drawing
             // coordinates.
             EXPECT_EQ(d.GetItemText(D::kXEdit), Int(bx - kUserOriginX));
             EXPECT_EQ(d.GetItemText(D::kYEdit), Int(by - kUserOriginY));
             EXPECT_GT(d.GetCount(D::kFontList), 0);
         },
         [&](qv::Dialog& d) {
             // The line break typed here must not reach the entity: the stored text is expected as
             // one line, with the "２" directly after the first part.
             d.SetItemText(D::kStringEdit, "配置図\r\n２"_cp932);
             d.SetItemText(D::kHeightEdit, "250");
             d.SetItemText(D::kAngleEdit, "30");
             d.SetItemText(D::kXEdit, Int(bx - kUserOriginX + 100));
             // The colour to pick is set up before the button is clicked, since the click is what
             // asks for it.
             ChooseColourWith(kOrange);
             d.SimulateNotify(D::kColourButton, qv::Notify::clicked);
         },
         [&](const Entity& e) {
             EXPECT_EQ(e.type, kEntityText);
             EXPECT_EQ(e.text, std::string("配置図２"_cp932));
             // x was typed relative to the user origin, and the origin is added back, which leaves
             // bx + 100. The width was not edited and stays 300 although the height became 250.
             EXPECT_EQ(e.values, (std::vector<float>{bx + 100, by, 250, 300, 30}));
             EXPECT_EQ(e.tags, (std::vector<std::int16_t>{10, 20, 30, 40, 50}));
             EXPECT_EQ(e.font, kDefaultFontFace);
             EXPECT_EQ(e.colour, kOrange);
             EXPECT_EQ(e.parent, nullptr);
         },
         kGreen, kOrange},
        {"a long string keeps 120 bytes, cut between characters",
         text, in, nullptr,
         [&](qv::Dialog& d) { d.SetItemText(D::kStringEdit, "a" + Repeat("あ"_cp932, 65)); },
         [&](const Entity& e) { EXPECT_EQ(e.text, "a" + Repeat("あ"_cp932, 59)); }},
        {"a face chosen from the list",
         text, in, nullptr,
         [&](qv::Dialog& d) {
             // Picks the last face by its index, which exists only if the list is not empty.
             d.SimulateNotify(D::kFontList, qv::Notify::selectionChanged, d.GetCount(D::kFontList) - 1);
         },
         [&](const Entity& e) { EXPECT_NE(e.font, kDefaultFontFace); }},
    };
    for (const EditCase& c : cases)
        RunEditCase(c);
}

TEST_F(TextPropertiesTest, LeaderTextsArePlacedAnewFromTheirLeader)
{
    using D = CChangeLineTextDlg;
    auto in = [this](const Entity& e) { return InLeaderText(e); };
    const std::vector<EditCase> cases = {
        {"free leader to the right: a longer text starts half a height after the elbow",
         [this] { return Leader(0, 3, 1000); }, in,
         [&](qv::Dialog& d) {
             EXPECT_TRUE(d.IsButtonChecked(D::kFreeLeaderRadio));
             EXPECT_EQ(d.GetCurSel(D::kTerminatorList), 3);
             EXPECT_EQ(d.GetItemText(D::kStringEdit), "ABC");
             EXPECT_EQ(d.GetItemText(D::kHeightEdit), "200");
         },
         [&](qv::Dialog& d) {
             d.SetItemText(D::kStringEdit, "ABCDE");
             d.SimulateNotify(D::kTerminatorList, qv::Notify::selectionChanged, 1);
             ChooseColourWith(kOrange);
             d.SimulateNotify(D::kColourButton, qv::Notify::clicked);
         },
         [&](const Entity& e) {
             EXPECT_EQ(e.type, kEntityLeaderText);
             // Terminator 1 with style 0: the list selection replaced the 3 the leader was made
             // with.
             EXPECT_EQ(e.subtype, 1);
             EXPECT_EQ(e.word3, 12);
             EXPECT_EQ(e.text, "ABCDE");
             // The text starts at 1000 + 200 / 2 = 1100. To the right it grows away from the
             // elbow, so two more characters do not move its start.
             EXPECT_EQ(e.values, (std::vector<float>{bx + 1100, by + 400, 200, 200, 0, bx, by, bx + 1000, by + 500}));
             EXPECT_EQ(e.tags, (std::vector<std::int16_t>{10, 20, 30, 40, 50, 60, 61, 70, 71}));
             EXPECT_EQ(e.colour, kOrange);
         },
         kGreen, kOrange},
        {"free leader made underlined: eleven values, the line under the whole text",
         [this] { return Leader(0, 0, 1000); }, in, nullptr,
         [&](qv::Dialog& d) {
             d.SimulateNotify(D::kUnderlineRadio, qv::Notify::clicked);
             d.SetItemText(D::kStringEdit, "ABCDE");
         },
         [&](const Entity& e) {
             // Terminator 0 and style 2 give 0 + 10 * 2.
             EXPECT_EQ(e.subtype, 20);
             // The text is raised to a quarter of its height above the line, 500 + 50. Five bytes
             // of half a height each take 500, so the line ends at 1000 + 100 + 500 = 1600.
             EXPECT_EQ(e.values, (std::vector<float>{bx + 1100, by + 550, 200, 200, 0, bx, by, bx + 1000, by + 500,
                                                     bx + 1600, by + 500}));
             EXPECT_EQ(e.tags, (std::vector<std::int16_t>{10, 20, 30, 40, 50, 60, 61, 70, 71, 80, 81}));
         }},
        {"underlined back to a free leader: nine values",
         [this] { return Leader(2, 0, 1000); }, in, nullptr,
         [&](qv::Dialog& d) { d.SimulateNotify(D::kFreeLeaderRadio, qv::Notify::clicked); },
         [&](const Entity& e) {
             EXPECT_EQ(e.subtype, 0);
             // The point that ended the underline is gone, leaving the text's five values, the
             // leader's start and its elbow.
             EXPECT_EQ(e.values.size(), 9u);
         }},
        {"auxiliary line to the left: each added byte moves the text half a height left",
         [this] { return Leader(1, 2, -1000); }, in,
         [&](qv::Dialog& d) { EXPECT_TRUE(d.IsButtonChecked(D::kAuxiliaryLineRadio)); },
         [&](qv::Dialog& d) { d.SetItemText(D::kStringEdit, "ABCDEF"); },
         [&](const Entity& e) {
             EXPECT_EQ(e.subtype, 12);
             // Counted from the elbow at -1000: 200 for the level line, 6 * 100 for the six bytes,
             // and 100 for the gap, so the text starts at -1900. The leader's own points stay
             // where they were.
             EXPECT_EQ(e.values, (std::vector<float>{bx - 1000 - 200 - 600 - 100, by + 400, 200, 200, 0, bx, by,
                                                     bx - 1000, by + 500, bx - 1200, by + 500}));
         }},
        {"a leader text that was moved: its points read by their places",
         [this] { return Leader(1, 0, 1000, true); }, in, nullptr, nullptr,
         [&](const Entity& e) {
             // Without any edit the text is still placed anew: 1000 for the elbow, 200 for the
             // level line and 100 for the gap give 1300, where the entity was made with 1100.
             EXPECT_EQ(e.values, (std::vector<float>{bx + 1300, by + 400, 200, 200, 0, bx, by, bx + 1000, by + 500,
                                                     bx + 1200, by + 500}));
             // The tags come back in the unmoved order, so the doubled 40 and 50 do not survive
             // the edit.
             EXPECT_EQ(e.tags, (std::vector<std::int16_t>{10, 20, 30, 40, 50, 60, 61, 70, 71, 80, 81}));
         }},
        {"a long text keeps 80 bytes",
         [this] { return Leader(0, 0, 1000); }, in, nullptr,
         [&](qv::Dialog& d) { d.SetItemText(D::kStringEdit, std::string(90, 'x')); },
         [&](const Entity& e) { EXPECT_EQ(e.text, std::string(80, 'x')); }},
    };
    for (const EditCase& c : cases)
        RunEditCase(c);
}

TEST_F(TextPropertiesTest, AnEmptyOrBadFieldKeepsTheDialogOpenOnIt)
{
    using T = CChangeTextDlg;
    using L = CChangeLineTextDlg;
    auto text = [this] { return Text(); };
    auto inText = [this](const Entity& e) { return InText(e); };
    auto leader = [this] { return Leader(0, 0, 1000); };
    auto inLeader = [this](const Entity& e) { return InLeaderText(e); };
    // Each case gives its name, the maker, the click point, an optional further edit, the field,
    // the text put into it and the message expected. The two dialogs word their messages
    // differently, so the same mistake needs its own text for each. A width of 1 is refused for
    // being neither above 1.1 nor equal to the height of 300.
    const std::vector<RefusalCase> cases = {
        {"empty string", text, inText, nullptr, T::kStringEdit, "", "文字列の入力がありません！"},
        {"empty angle", text, inText, nullptr, T::kAngleEdit, "", "回転角の入力がありません！"},
        {"bad width", text, inText, nullptr, T::kWidthEdit, "2O0", "文字幅の入力に誤りがあります！"},
        // The position is looked at only once the size has passed.
        {"a bad height comes before an empty x", text, inText,
         [](qv::Dialog& d) { d.SetItemText(T::kXEdit, ""); }, T::kHeightEdit, "-", "文字高さの入力に誤りがあります！"},
        {"empty y", text, inText, nullptr, T::kYEdit, "", "Ｙ座標値の入力がありません！"},
        {"bad x", text, inText, nullptr, T::kXEdit, "1+2", "Ｘ座標値の入力に誤りがあります！"},
        {"leader: empty string", leader, inLeader, nullptr, L::kStringEdit, "", "文字列が入力されていません！"},
        {"leader: empty width", leader, inLeader, nullptr, L::kWidthEdit, "", "Ｘ方向相対尺度が入力されていません！"},
        {"leader: bad angle", leader, inLeader, nullptr, L::kAngleEdit, "45°", "文字の回転角度の入力に誤りがあります！"},
        // Sizes that make no text, or that the drawing file gives back
        // otherwise (a width of 1.1 or less comes back as the height).
        {"a height below 0", text, inText, nullptr, T::kHeightEdit, "-300", "文字高さは、0 より大きい値を入力してください。"},
        {"a width of 0", text, inText, nullptr, T::kWidthEdit, "0", "文字幅は、0 より大きい値を入力してください。"},
        {"a width the drawing file gives back as the height", text, inText, nullptr, T::kWidthEdit, "1",
         "文字幅は、1.1 より大きい値か、文字高さと同じ値を入力してください。"},
        {"leader: a height of 0", leader, inLeader, nullptr, L::kHeightEdit, "0",
         "文字高さは、0 より大きい値を入力してください。"},
        {"leader: a width below 0", leader, inLeader, nullptr, L::kWidthEdit, "-1",
         "Ｘ方向相対尺度は、0 より大きい値を入力してください。"},
    };
    for (const RefusalCase& c : cases)
        RunRefusalCase(c);
}

}  // namespace
