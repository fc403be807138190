/*
 * These tests check VkTextEdit::IsTextValid for data types 0 to 5, under default and control-set
 * separators and under a TextFormat pattern. They also test VkCTypedInput::IsNumeric on its own.
 * As the rows show, type 0 takes any text, 1 integers, 2 decimals, 3 dates, 4 times, and 5 a date
 * and time joined by the date-hour separator. ExpectCases sets the type and then the text on a
 * single control, and names the failing type and text.
 */
#include "text/VkCTypedInput.h"
#include "text/VkTextEdit.h"

#include <gtest/gtest.h>

namespace {

struct ValidityCase {
    qint32 dataType;
    const char* text;
    bool valid;
};

class TextEditValidity : public ::testing::Test {
protected:
    void SetUp() override { edit.InitProperties(); }

    void ExpectCases(std::initializer_list<ValidityCase> cases)
    {
        for (const auto& c : cases) {
            edit.SetDataType(c.dataType);
            edit.SetText(QString::fromUtf8(c.text));
            EXPECT_EQ(edit.IsTextValid(), c.valid) << "type " << c.dataType << " text '" << c.text << "'";
        }
    }

    VkTextEdit edit;
};

TEST_F(TextEditValidity, ByDataTypeWithDefaultSeparators)
{
    // With the default separators, type 0 accepts empty text while the numeric types reject it.
    // Type 3 accepts day-first, month-first, year-first and two-part dates, but rejects a day that
    // exists in no order (31/02). Type 5 needs exactly one blank between date and time.
    ExpectCases({
        {0, "", true},
        {0, "anything at all", true},
        {1, "-12", true},
        {1, "+7", true},
        {1, "12.5", false}, // holds the decimal separator
        {1, "", false},
        {1, "1-", false},
        {1, "12a", false},
        {2, "12.5", true},
        {2, "1.2.3", true}, // the separators are removed before the numeric test
        {2, ".5", true},
        {2, "-", false},
        {2, "", false},
        {3, "12/05/2003", true},
        {3, "31/12/99", true},
        {3, "12/31/2003", true},  // month first reads as a date too
        {3, "2003/12/31", true},
        {3, "12/05", true},
        {3, "29/02", true},
        {3, "31/02/2003", false}, // no such day in any order
        {3, "13/13/2003", false},
        {3, "12", false},
        {3, "12/05/2003/1", false},
        {3, "12//2003", false},
        {4, "10:30", true},
        {4, "23:59:59", true},
        {4, "24:00", false},
        {4, "10:60", false},
        {4, "10", false},
        {5, "12/05/2003 10:30", true},
        {5, "12/05/2003  10:30", false}, // exactly one blank
        {5, "12/05/2003 25:00", false},
        {5, "12/05/2003 10", false},
    });
}

TEST_F(TextEditValidity, SeparatorsComeFromTheControl)
{
    edit.SetDecimalSep(QStringLiteral(","));
    edit.SetDateSep(QStringLiteral("-"));
    edit.SetHourSep(QStringLiteral("h"));
    edit.SetDateHourSep(QStringLiteral("T"));
    // Once the control sets its own separators, only those are recognised. The point fails in
    // every type, and "12,5" fails as an integer because it holds the decimal separator.
    ExpectCases({
        {1, "12,5", false},
        {1, "12.5", false}, // a point is no number with a comma separator
        {2, "3,5", true},
        {2, "3.5", false},
        {3, "12-05-2003", true},
        {3, "12.05.2003", false},
        {4, "10h30", true},
        {4, "10.30", false},
        {5, "12-05-2003T10h30", true},
        {5, "12-05-2003_10h30", false},
    });
}

TEST_F(TextEditValidity, FormatPatternIsCheckedFirst)
{
    // The format is tested before the type: "12" is a valid integer but fails "###". Type 0 text
    // must match the format too, so empty text fails.
    edit.SetTextFormat(QStringLiteral("###"));
    ExpectCases({
        {1, "12", false},
        {1, "123", true},
        {1, "1a3", false},
        {0, "abc", false},
        {0, "", false},
    });
    edit.SetTextFormat(QStringLiteral("[A-Z]*"));
    ExpectCases({{0, "Abc", true}, {0, "abc", false}});
}

TEST(NumericTest, PlainNumbersWithTheGivenSeparator)
{
    const struct {
        const char* text;
        const char* sep;
        bool numeric;
    } cases[] = {
        {"0", ".", true},      {"-12", ".", true},   {"+3.25", ".", true}, {" 7 ", ".", true},
        {"5.", ".", true},     {".5", ".", true},    {"3,5", ",", true},   {"3.5", ",", false},
        {"1.2.3", ".", false}, {"", ".", false},     {"-", ".", false},    {".", ".", false},
        {"1e5", ".", false},   {"12-", ".", false},  {"+-1", ".", false},  {"1 2", ".", false},
        {"2dec5", "dec", true}, {"12", "", true},    {"1.5", "", false},
    };
    // IsNumeric allows a leading sign, surrounding blanks, and one separator at either end. It
    // rejects an exponent, a trailing or doubled sign, an inner blank, and a lone sign or
    // separator. A multi-character separator such as "dec" works, and with an empty separator
    // "1.5" fails.
    for (const auto& c : cases) {
        EXPECT_EQ(VkCTypedInput::IsNumeric(QString::fromUtf8(c.text), QString::fromUtf8(c.sep)), c.numeric)
            << "'" << c.text << "' with '" << c.sep << "'";
    }
    // A value beyond the range of a double is not a number.
    EXPECT_FALSE(VkCTypedInput::IsNumeric(QStringLiteral("1") + QString(400, u'0'), QStringLiteral(".")));
}

} // namespace
