// The colour dialog's custom colours and the font families offered to the
// font lists.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "platform/color_dialog.h"
#include "platform/cp932.h"
#include "platform/cp932_literal.h"
#include "platform/font_families.h"
#include "platform/message_box.h"
#include "platform/window_test_support.h"

namespace qv {
namespace {

struct ColourHook {
    explicit ColourHook(ColorDialogHook hook) : previous(SetColorDialogHook(std::move(hook))) {}
    ~ColourHook() { SetColorDialogHook(previous); }
    ColorDialogHook previous;
};

TEST(ColorDialog, CustomColoursGoInAndComeBackPerCaller)
{
    test::EnsureApplication();
    CustomColors mine;
    mine.fill(0x111111);
    mine[3] = 0x0000FF;
    CustomColors theirs;
    theirs.fill(0x222222);

    // The user sees the caller's colours, defines one more and cancels:
    // the colour is not taken, the custom colours come back as left.
    std::vector<ColorRef> seen;
    {
        ColourHook hook([&seen](ColorDialogControl& dialog) {
            seen.push_back(dialog.Current());
            seen.push_back(dialog.Custom(3));
            dialog.SetCustom(5, 0x00FF00);
            dialog.SetCurrent(0x00FF00);
            return kIdCancel;
        });
        ColorRef chosen = 0xABCDEF;
        EXPECT_FALSE(ChooseColor(0, chosen, &mine));
        EXPECT_EQ(chosen, 0xABCDEFu);
    }
    EXPECT_EQ(seen, (std::vector<ColorRef>{0, 0x0000FF}));
    EXPECT_EQ(mine[5], 0x00FF00u);
    EXPECT_EQ(mine[3], 0x0000FFu);

    // Another caller's set is not mixed with it; OK gives the colour.
    {
        ColourHook hook([&seen](ColorDialogControl& dialog) {
            seen.push_back(dialog.Custom(5));
            dialog.SetCurrent(0x123456);
            return kIdOk;
        });
        ColorRef chosen = 0;
        EXPECT_TRUE(ChooseColor(0, chosen, &theirs));
        EXPECT_EQ(chosen, 0x123456u);
    }
    EXPECT_EQ(seen.back(), 0x222222u);
    EXPECT_EQ(theirs[5], 0x222222u);

    // A caller without a set of its own keeps the dialog's set for the run.
    {
        ColourHook hook([](ColorDialogControl& dialog) {
            if (dialog.Custom(0) == 0xFFFFFF)
                dialog.SetCustom(0, 0x00A0A0);
            return kIdCancel;
        });
        ColorRef chosen = 0;
        ChooseColor(0, chosen, nullptr);
        ChooseColor(0, chosen, &theirs);
    }
    {
        ColorRef left = 0;
        ColourHook hook([&left](ColorDialogControl& dialog) {
            left = dialog.Custom(0);
            return kIdCancel;
        });
        ColorRef chosen = 0;
        ChooseColor(0, chosen, nullptr);
        EXPECT_EQ(left, 0x00A0A0u);
    }
    EXPECT_EQ(theirs[0], 0x222222u);
}

TEST(FontFamilies, OfferTheSubstitutedFacesAndOnlyNamesCp932CanHold)
{
    test::EnsureApplication();
    const std::vector<std::string> names = EnumFontFamilies();
    ASSERT_FALSE(names.empty());
    // The faces the drawings name stand first, as the font map replaces them.
    EXPECT_EQ(names.front(), std::string("ＭＳ ゴシック"_cp932));
    EXPECT_NE(std::find(names.begin(), names.end(), "ＭＳ 明朝"_cp932), names.end());
    EXPECT_EQ(std::set<std::string>(names.begin(), names.end()).size(), names.size());
    for (const std::string& name : names) {
        int errors = 0;
        const std::string utf8 = Cp932ToUtf8(name, &errors);
        EXPECT_EQ(errors, 0) << name;
        EXPECT_EQ(Utf8ToCp932(utf8), name);
    }
}

}  // namespace
}  // namespace qv
