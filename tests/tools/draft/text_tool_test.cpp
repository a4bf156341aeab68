// The text tool in the running program: texts typed into the view's real
// in-place box (through the input method, as Japanese arrives), committed
// with Enter, hidden by the right button and by every cancel; editing a text
// as one undoable replacement; the leader layouts.
#include <gtest/gtest.h>

#include <string>

#include "platform/cp932_literal.h"
#include "platform/keys.h"
#include "platform/view_edit_box.h"
#include "tests/tools/draft/draft_fixture.h"
#include "tools/draft/text_tool.h"

namespace {

class TextToolTest : public DraftToolTest {
protected:
    void SetUp() override
    {
        DraftToolTest::SetUp();
        ToolSettings::textHeight = 500.0f;
        ToolSettings::textWidth = 400.0f;
        ToolSettings::textAngle = 15.0f;
        ToolSettings::currentPen = 2;
    }

    qv::ViewEditBox& Box() { return Window().EditBox(); }
    void Type(const char* utf8) { qv::test::TypeInViewEditBox(Window(), utf8); }
    void Enter() { qv::test::KeyInViewEditBox(Window(), qv::vk::kReturn); }
    std::string BoxText()
    {
        std::string text;
        Box().GetText(&text);
        return text;
    }
    // A free text added as the tool adds one.
    Entity* AddText(float x, float y, const char* text)
    {
        EntityAttr a;
        a.type = kEntityText;
        a.valueCount = 5;
        const std::int16_t tags[5] = {kTagX, kTagY, kTagHeight, kTagWidth, kTagAngle};
        const float v[5] = {x, y, 500.0f, 500.0f, 0.0f};
        Entity* e = doc->AddEntity(a, tags, 0, v, text, nullptr);
        view->PaintWindow();
        return e;
    }
};

TEST_F(TextToolTest, JapaneseTextTypedInTheBoxIsCommittedByEnter)
{
    ASSERT_NO_FATAL_FAILURE(Choose(kToolKindText, kTextRowText));
    EXPECT_FALSE(Box().IsShown());
    const qv::Point p = Device(cx + 1000, cy + 1000);
    const ModelPoint m = Model(p);
    Click(p);
    ASSERT_TRUE(Box().IsShown());
    EXPECT_TRUE(Box().IsEnabled());
    EXPECT_TRUE(Box().HasFocus());
    EXPECT_EQ(ToolStepState::editPending, 1);
    EXPECT_EQ(ToolStep, 1);
    // 300 pixels wide, its lower edge one pixel below the click.
    const qv::Rect g = Box().Geometry();
    EXPECT_EQ(g.left, p.x);
    EXPECT_EQ(g.bottom, p.y + 1);
    EXPECT_EQ(g.Width(), 300);
    EXPECT_EQ(g.Height(), Box().TextExtent("gM").cy + 7);

    Type("和室ﾜｼﾂ 6帖");
    Enter();
    EXPECT_FALSE(Box().IsShown());
    EXPECT_FALSE(Box().IsEnabled());
    EXPECT_EQ(ToolStepState::editPending, 0);
    const std::vector<Entity*> texts = All(kEntityText);
    ASSERT_EQ(texts.size(), 1u);
    const Entity* t = texts[0];
    EXPECT_EQ(t->text, std::string("和室ﾜｼﾂ 6帖"_cp932));
    EXPECT_EQ(t->text.size(), 11u);  // the half-width kana are single bytes
    EXPECT_EQ(t->font, ToolSettings::textFontName);
    EXPECT_EQ(t->subtype, 0);
    EXPECT_EQ(t->word3, 2);
    EXPECT_EQ(t->tags, (std::vector<std::int16_t>{10, 20, 30, 40, 50}));
    ExpectValues(t, {m.x, m.y, 500.0f, 400.0f, 15.0f});
    EXPECT_EQ(Prompt(), std::string("文字列を作図します。作図位置を指示して下さい。"_cp932));
    // Drawn at once: the picture has the text.
    EXPECT_GT(Ink(Device(m.x + 400, m.y + 300), 12), 0);
    ExpectIdle();

    // A second text: the box opens empty; Enter on the view commits too.
    Click(Device(cx - 2000, cy));
    EXPECT_EQ(BoxText(), "");
    Type("ABC");
    Frame().SendCommand(res::kEnterKey);
    EXPECT_EQ(All(kEntityText).size(), 2u);
    EXPECT_EQ(All(kEntityText)[1]->text, "ABC");
}

TEST_F(TextToolTest, LongTextsAreCutOnACharacterBoundaryAndForeignCharactersAreRefused)
{
    ASSERT_NO_FATAL_FAILURE(Choose(kToolKindText, kTextRowText));
    // 125 bytes and a kanji: 127 bytes, cut to 125, not inside the kanji.
    Click(Device(cx, cy));
    Type((std::string(125, 'x') + "漢").c_str());
    Enter();
    ASSERT_EQ(All(kEntityText).size(), 1u);
    EXPECT_EQ(All(kEntityText)[0]->text, std::string(125, 'x'));
    // 126 bytes exactly are kept whole.
    Click(Device(cx, cy - 2000));
    Type((std::string(124, 'y') + "漢").c_str());
    Enter();
    ASSERT_EQ(All(kEntityText).size(), 2u);
    EXPECT_EQ(All(kEntityText)[1]->text, std::string(124, 'y') + std::string("漢"_cp932));

    // A character CP932 cannot hold: a message, nothing made, the box still
    // open with the text.
    Click(Device(cx + 2000, cy));
    Type("가나");
    Enter();
    EXPECT_EQ(ui.messages.size(), 1u);
    EXPECT_EQ(All(kEntityText).size(), 2u);
    EXPECT_TRUE(Box().IsShown());
    EXPECT_EQ(ToolStepState::editPending, 1);
}

TEST_F(TextToolTest, RightButtonAndEveryCancelHideTheBox)
{
    ASSERT_NO_FATAL_FAILURE(Choose(kToolKindText, kTextRowText));
    Click(Device(cx, cy));
    Type("abc");
    RightClick(Device(cx, cy));
    EXPECT_FALSE(Box().IsShown());
    EXPECT_EQ(ToolStepState::editPending, 0);
    ExpectIdle();
    // Enter after the right button makes nothing.
    Frame().SendCommand(res::kEnterKey);
    EXPECT_EQ(All(kEntityText).size(), 0u);

    // A row change, Undo, the palette's clear-marks for another tool, a
    // tool switch and Escape in the box: each hides the open box and leaves
    // nothing.
    const std::vector<std::function<void()>> cancels = {
        [this] { Row(kTextRowLeader); },
        [this] { Frame().SendCommand(qv::cmd::kEditUndo); },
        [this] {
            ToolSettings::generalToolIndex = GeneralToolIndexOfKind(kToolKindLine);
            Frame().SendCommand(res::kClearMarks);
        },
        [this] { Frame().SendCommand(res::kToolSelect); },
        [this] { qv::test::KeyInViewEditBox(Window(), qv::vk::kEscape); },
    };
    for (std::size_t i = 0; i < cancels.size(); ++i) {
        SCOPED_TRACE(i);
        ASSERT_NO_FATAL_FAILURE(Choose(kToolKindText, kTextRowText));
        Click(Device(cx, cy));
        ASSERT_TRUE(Box().IsShown());
        cancels[i]();
        EXPECT_FALSE(Box().IsShown());
        EXPECT_EQ(ToolStepState::editPending, 0);
        // (The palette switches the tool before it clears the marks.)
        ExpectPictureMatchesDrawing();
        Frame().SendCommand(res::kEnterKey);
        EXPECT_EQ(All(kEntityText).size(), 0u);
    }
    // The clear-marks of the text tool itself leaves it open.
    ASSERT_NO_FATAL_FAILURE(Choose(kToolKindText, kTextRowText));
    Click(Device(cx, cy));
    Frame().SendCommand(res::kClearMarks);
    EXPECT_TRUE(Box().IsShown());
    EXPECT_EQ(All(kEntityText).size(), 0u);
}

TEST_F(TextToolTest, EditingATextIsOneUndoableReplacement)
{
    Entity* old = AddText(cx, cy, "ABCDEFGH");
    ASSERT_NE(old, nullptr);
    DiscardUndo(&doc->m_entities);
    ASSERT_NO_FATAL_FAILURE(Choose(kToolKindText, kTextRowText));
    // On the text, away from its insertion point: the box opens at the
    // insertion point with the text's string.
    Click(Device(cx + 1500, cy + 250));
    ASSERT_TRUE(Box().IsShown());
    EXPECT_EQ(BoxText(), "ABCDEFGH");
    EXPECT_EQ(Box().Geometry().left, Device(cx, cy).x);
    Type("XY");
    Enter();
    std::vector<Entity*> texts = All(kEntityText);
    ASSERT_EQ(texts.size(), 1u);
    EXPECT_NE(texts[0], old);
    EXPECT_EQ(texts[0]->text, "ABCDEFGHXY");
    ExpectValues(texts[0], {cx, cy, 500.0f, 400.0f, 15.0f});
    // The old one left the list: nothing invisible is left to snap to.
    int atOld = 0;
    for (const SnapPoint* s = doc->m_snaps.head; s != nullptr; s = s->next)
        atOld += s->entity == old;
    EXPECT_EQ(atOld, 0);
    ExpectIdle();

    Frame().SendCommand(qv::cmd::kEditUndo);
    texts = All(kEntityText);
    ASSERT_EQ(texts.size(), 1u);
    EXPECT_EQ(texts[0], old);
    EXPECT_EQ(old->text, "ABCDEFGH");
    EXPECT_EQ(old->state, kStateNormal);
}

TEST_F(TextToolTest, AClickOnARoomLabelPlacesANewText)
{
    EntityAttr a;
    a.type = kEntityRoomRect;
    a.valueCount = 10;
    const float v[10] = {cx - 3000, cy - 3000, cx + 3000, cy - 3000, cx + 3000, cy + 3000, cx - 3000, cy + 3000,
                         cx - 3000, cy - 3000};
    const std::int16_t tags[10] = {10, 20, 10, 20, 10, 20, 10, 20, 10, 20};
    Entity* room = doc->AddRoomEntity(a, "居間"_cp932, 0, 0, 150, 2400, 36.0f, cx, cy, 500, tags, v);
    ASSERT_NE(room, nullptr);
    const Entity* label = nullptr;
    for (Entity* e = room->next; e != nullptr && e->parent == room; e = e->next)
        if (e->type == kEntityText)
            label = e;
    ASSERT_NE(label, nullptr);
    const std::string labelText = label->text;
    const float lx = label->values[0], ly = label->values[1];
    view->PaintWindow();

    ASSERT_NO_FATAL_FAILURE(Choose(kToolKindText, kTextRowText));
    Click(Device(lx + 300, ly + 200));
    ASSERT_TRUE(Box().IsShown());
    EXPECT_EQ(BoxText(), "");
    Type("北");
    Enter();
    int free = 0;
    for (Entity* t : All(kEntityText))
        free += t->parent == nullptr && t->text == std::string("北"_cp932);
    EXPECT_EQ(free, 1);
    EXPECT_EQ(label->text, labelText);
    EXPECT_EQ(label->parent, room);
    EXPECT_EQ(label->state, kStateNormal);
}

TEST(LeaderTextLayoutTest, StylesZeroOneAndTwoToEitherSide)
{
    // Three full-width characters: 6 bytes, 3 characters; height 200.
    const std::string text = "階段室"_cp932;
    struct Case {
        int style;
        double x1;  // the leader runs from (1000, 1000) to (x1, 2000)
        double textX, textY, tailX, tailY;
        int count;
    };
    const Case cases[] = {
        {0, 3000, 3100, 1900, 0, 0, 9},        // beside the end
        {0, -1000, -1000 - 600 - 100, 1900, 0, 0, 9},
        {0, 1000, 1100, 1900, 0, 0, 9},        // straight up: to the right
        {1, 3000, 3300, 1900, 3200, 2000, 11}, // after a tail of one height
        {1, -1000, -1200 - 600 - 100, 1900, -1200, 2000, 11},
        {2, 3000, 3100, 2100, 3700, 2000, 11}, // on a tail under the text
        {2, -1000, -1000 - 600 - 100, 2100, -1700, 2000, 11},
        {7, 3000, 3100, 1900, 0, 0, 9},        // a damaged style: as 0
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "style " << c.style << " to " << c.x1);
        const LeaderTextLayout l = LayOutLeaderText(c.style, 200.0, text, 1000, 1000, c.x1, 2000);
        EXPECT_DOUBLE_EQ(l.textX, c.textX);
        EXPECT_DOUBLE_EQ(l.textY, c.textY);
        EXPECT_DOUBLE_EQ(l.tailX, c.tailX);
        EXPECT_DOUBLE_EQ(l.tailY, c.tailY);
        EXPECT_EQ(l.valueCount, c.count);
    }
}

TEST_F(TextToolTest, LeaderTextsOpenTheBoxWithTheLastText)
{
    ToolSettings::leaderStyle = 1;
    ToolSettings::terminatorKind = 3;
    ToolSettings::textHeight = 200.0f;
    ASSERT_NO_FATAL_FAILURE(Choose(kToolKindText, kTextRowLeader));
    const qv::Point a = Device(cx, cy), b = Device(cx + 2000, cy + 1000);
    const ModelPoint ma = Model(a), mb = Model(b);
    Click(a);
    EXPECT_EQ(Prompt(), std::string("指示線の終端を指示して下さい。"_cp932));
    EXPECT_FALSE(Box().IsShown());
    ClickFrom(a, b);
    ASSERT_TRUE(Box().IsShown());
    EXPECT_EQ(ToolStep, 0);
    EXPECT_EQ(Box().Geometry().left, b.x);
    Type("階段室");
    Enter();
    ASSERT_EQ(All(kEntityLeaderText).size(), 1u);
    const Entity* t = All(kEntityLeaderText)[0];
    EXPECT_EQ(t->subtype, 13);
    EXPECT_EQ(t->text, std::string("階段室"_cp932));
    EXPECT_EQ(t->tags, (std::vector<std::int16_t>{10, 20, 30, 40, 50, 60, 61, 70, 71, 80, 81}));
    ExpectValues(t, {mb.x + 300, mb.y - 100, 200.0f, 400.0f, 15.0f, ma.x, ma.y, mb.x, mb.y, mb.x + 200, mb.y});
    EXPECT_EQ(Prompt(), std::string("指示線付き文字列を作図します。作図位置を指示して下さい。"_cp932));
    ExpectIdle();

    // The next leader opens the box with the text just committed; its
    // second click on the first pixel opens none.
    Click(a);
    ClickFrom(a, b);
    EXPECT_EQ(BoxText(), std::string("階段室"_cp932));
    RightClick(b);  // row 1 at its first step: the box stays
    EXPECT_TRUE(Box().IsShown());
    Click(a);
    EXPECT_FALSE(Box().IsShown());
    Click(a);
    EXPECT_FALSE(Box().IsShown());
    EXPECT_EQ(ToolStep, 0);
    // The right button after the first point takes it back.
    Click(a);
    Move(b);
    RightClick(b);
    ExpectIdle();
    EXPECT_EQ(All(kEntityLeaderText).size(), 1u);
}

}  // namespace
