#include "platform/numeric_locale.h"

#include <gtest/gtest.h>

#include <clocale>
#include <cstdio>
#include <cstdlib>
#include <string>

namespace {

// Puts the whole C locale back as it was when the test began.
class LocaleGuard {
public:
    LocaleGuard() : saved_(std::setlocale(LC_ALL, nullptr)) {}
    ~LocaleGuard() { std::setlocale(LC_ALL, saved_.c_str()); }

private:
    std::string saved_;
};

std::string Print(const char* format, double value)
{
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, format, value);
    return buffer;
}

// What the GUI application object does on start-up with a German user: the
// whole locale from the environment, so numbers would take a comma.
bool SetGermanLocale()
{
    for (const char* name : {"de_DE.UTF-8", "de_DE.utf8", "de_DE"}) {
        if (std::setlocale(LC_ALL, name))
            return true;
    }
    return false;
}

TEST(NumericLocale, NumbersUseThePointUnderAGermanLocale)
{
    LocaleGuard guard;
    if (!SetGermanLocale())
        GTEST_SKIP() << "de_DE.UTF-8 is not generated (scripts/deps.sh does that)";
    ASSERT_EQ(Print("%0.2f", 1.5), "1,50");
    ASSERT_FALSE(qv::NumericLocaleIsC());

    ASSERT_TRUE(qv::KeepNumericLocaleC());
    EXPECT_TRUE(qv::NumericLocaleIsC());
    EXPECT_EQ(Print("%f", 910.25), "910.250000");
    EXPECT_EQ(Print("%0.2f", -1656200.5), "-1656200.50");

    const char* text = "3.75mm";
    char* end = nullptr;
    EXPECT_DOUBLE_EQ(std::strtod(text, &end), 3.75);
    EXPECT_STREQ(end, "mm");
    double read = 0;
    EXPECT_EQ(std::sscanf("0.125", "%lf", &read), 1);
    EXPECT_DOUBLE_EQ(read, 0.125);

    // Only the numbers change: texts keep the user's character handling.
    EXPECT_NE(std::string(std::setlocale(LC_CTYPE, nullptr)).find("de_DE"), std::string::npos);
}

}  // namespace
