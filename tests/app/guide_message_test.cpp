/*
 * Checks that a guide message is cut to the byte limit without splitting a two-byte CP932
 * character, first in CutCp932 alone and then through SetGuideMessage into the frame's message
 * bar.
 */
#include "app/msg_operate_dlg.h"
#include "platform/cp932.h"
#include "platform/cp932_literal.h"
#include "res/resource_ids.h"
#include "tests/app/ui_fixture.h"
#include "view/guide_message.h"

namespace {

TEST(CutCp932Test, KeepsWholeCharactersWithinTheLimit)
{
    const std::string kanji = "部"_cp932;  // two bytes
    struct Case {
        std::string text;
        std::size_t expected;
    };
    // The limit is 127 bytes. 64 two-byte characters make 128, and byte 127 would be half of the
    // last one, so 63 characters or 126 bytes remain.
    const Case cases[] = {
        {std::string(127, 'a'), 127},
        {std::string(200, 'a'), 127},
        {std::string(126, 'a') + kanji, 126},      // the character would end at byte 128
        {std::string(125, 'a') + kanji + "b", 127},
        {[&] { std::string s; for (int i = 0; i < 64; ++i) s += kanji; return s; }(), 126},
        {std::string(126, 'a') + "\x5C\x82", 127},  // a lone trail-like byte is one byte
        {"", 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(CutCp932(c.text, kGuideMessageMax).size(), c.expected) << c.text.size();
    // A 0x5C trail byte stays with its lead byte.
    std::string table = std::string(125, 'a') + std::string("表"_cp932);  // 0x95 0x5C
    EXPECT_EQ(CutCp932(table, 126), std::string(125, 'a'));
}

TEST_F(FrameTest, SetGuideMessageFillsMessageBar)
{
    ASSERT_TRUE(Start());
    CMsgOperateDlg& bar = *Frame().msgDialog;

    // Raised beforehand, so that the 0 checked below can only come from SetGuideMessage.
    bar.alertFlag = 1;
    std::string prompt;
    // 70 characters are 140 bytes, over the limit; 63 of them fit.
    for (int i = 0; i < 70; ++i)
        prompt += "壁"_cp932;
    SetGuideMessage(prompt);
    EXPECT_EQ(bar.alertFlag, 0);
    EXPECT_EQ(bar.text, prompt.substr(0, 126));
    EXPECT_EQ(bar.GetItemText(res::kMsgTextControl), prompt.substr(0, 126));

    SetGuideMessage("");
    EXPECT_EQ(bar.GetItemText(res::kMsgTextControl), "");
}

}  // namespace
