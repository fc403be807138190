/*
 * Checks how MGuiUtils::NumberText writes a double under the default locale. Each case sets that
 * locale first and compares the text, and the fixture puts the system locale back so later tests
 * see the usual one.
 */
#include "shell/MGuiUtils.h"

#include <QLocale>

#include <gtest/gtest.h>

namespace {

// Restores the default locale whatever the test changed it to.
class NumberTextTest : public ::testing::Test {
protected:
    ~NumberTextTest() override { QLocale::setDefault(QLocale::system()); }
};

TEST_F(NumberTextTest, FifteenDigitsTheUsersSeparatorAndNoGroups)
{
    const struct {
        QLocale::Language language;
        double value;
        const char* text;
    } cases[] = {
        {QLocale::English, 12.5, "12.5"},
        {QLocale::German, 12.5, "12,5"},
        {QLocale::German, -0.5, "-0,5"},
        {QLocale::German, 1234567, "1234567"},
        {QLocale::English, 0.1 + 0.2, "0.3"},
        {QLocale::English, 2.0 / 3.0, "0.666666666666667"},
        {QLocale::English, 1e15, "1E+15"},
        {QLocale::German, 1.5e-7, "1,5E-07"},
        {QLocale::English, 0, "0"},
    };
    // The cases cover rounding to fifteen digits (0.1 + 0.2 gives 0.3, and 2/3 ends in ...667), no
    // grouping of 1234567, and exponent form with two exponent digits.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        QLocale::setDefault(QLocale(c.language));
        EXPECT_EQ(MGuiUtils::NumberText(c.value), QString::fromLatin1(c.text));
    }
}

} // namespace
