/*
 * Checks MStringUtils text helpers against tables of parameterised cases: FormatNumber with
 * separator, decimal count and padding, and ParseNumber reading a leading number. It also covers a
 * round trip of the two under a foreign default locale, SplitQuoted splitting outside quotes, and
 * JoinStrings. Each table row carries its input and expected result, so a new case needs no new
 * test code.
 */
#include "core/MStringUtils.h"

#include <QLocale>

#include <gtest/gtest.h>

using MStringUtils::FormatNumber;
using MStringUtils::ParseNumber;
using MStringUtils::SplitQuoted;

namespace {

// decimals is the count of digits kept after the separator, with -1 keeping all; pad asks for
// trailing zeros up to that count.
struct FormatCase {
    double value;
    const char* separator;
    int decimals;
    bool pad;
    const char* expected;
};

class FormatNumberTest : public ::testing::TestWithParam<FormatCase> {};

TEST_P(FormatNumberTest, TruncatesAndPads)
{
    const FormatCase& c = GetParam();
    // Both texts go through fromLatin1, so the tables hold plain ASCII.
    EXPECT_EQ(FormatNumber(c.value, QString::fromLatin1(c.separator), c.decimals, c.pad),
              QString::fromLatin1(c.expected))
        << c.value << " decimals " << c.decimals << " pad " << c.pad;
}

// Cutting to a decimal count truncates, as 1.999 giving 1.99 shows. The 15-significant-digit limit
// rounds instead, as 123456789012345678 giving 1.23456789012346E+17 shows. The same limit turns
// 0.1 + 0.2, stored as 0.30000000000000004, into 0.3.
INSTANTIATE_TEST_SUITE_P(
    Vectors, FormatNumberTest,
    ::testing::Values(
        // never rounds, whatever the sign
        FormatCase{1.239, ",", 2, false, "1,23"}, FormatCase{1.999, ".", 2, false, "1.99"},
        FormatCase{-1.999, ".", 2, false, "-1.99"}, FormatCase{-0.4, ".", 0, false, "-0"},
        FormatCase{2.5, ".", 0, true, "2"}, FormatCase{2.5, ".", 3, false, "2.5"},
        // padding only with the flag
        FormatCase{0.5, ".", 2, true, "0.50"}, FormatCase{2, ".", 2, true, "2.00"},
        FormatCase{2, ".", 2, false, "2"}, FormatCase{0, ".", 2, true, "0.00"},
        // -1 keeps every digit; leading zero restored
        FormatCase{0.5, ".", -1, false, "0.5"}, FormatCase{-0.25, ".", -1, false, "-0.25"},
        FormatCase{120, ".", -1, false, "120"}, FormatCase{-0.0, ".", -1, false, "0"},
        FormatCase{-2147483643, ".", -1, false, "-2147483643"},
        FormatCase{0.1 + 0.2, ".", -1, false, "0.3"},
        // exponent forms: cut mantissa, exponent kept
        FormatCase{1.5E-07, ".", 3, true, "1.500E-07"}, FormatCase{1.5E-07, ".", 3, false, "1.5E-07"},
        FormatCase{1.5E-07, ".", 0, false, "1E-07"}, FormatCase{1.23456789E-07, ".", 3, false, "1.234E-07"},
        FormatCase{1E+20, ".", 2, true, "1.00E+20"}, FormatCase{1E+20, ".", -1, false, "1E+20"},
        FormatCase{1.5E+20, ",", 2, true, "1,50E+20"},
        // 15 significant digits and where the exponent form starts
        FormatCase{123456789012345678.0, ".", -1, false, "1.23456789012346E+17"},
        FormatCase{1E14, ".", -1, false, "100000000000000"}, FormatCase{1E15, ".", -1, false, "1E+15"},
        FormatCase{0.0001, ".", -1, false, "0.0001"}, FormatCase{0.00001, ".", -1, false, "1E-05"}));

struct ParseCase {
    const char* text;
    const char* separator;
    double expected;
};

class ParseNumberTest : public ::testing::TestWithParam<ParseCase> {};

TEST_P(ParseNumberTest, ReadsTheLeadingNumber)
{
    const ParseCase& c = GetParam();
    // EXPECT_DOUBLE_EQ allows a few units in the last place, so parsed values need not match the
    // literal bit for bit.
    EXPECT_DOUBLE_EQ(ParseNumber(QString::fromLatin1(c.text), QString::fromLatin1(c.separator)), c.expected)
        << '"' << c.text << '"';
}

// A dot is accepted alongside the given separator, so "8.25" reads as 8.25 under a comma
// separator. A comma is not accepted under a dot, so "1,5" stops at 1. Leading spaces and a plus
// sign are skipped, and a value too large for a double yields 0.
INSTANTIATE_TEST_SUITE_P(
    Vectors, ParseNumberTest,
    ::testing::Values(ParseCase{"8.25", ".", 8.25}, ParseCase{"8,25", ",", 8.25}, ParseCase{"8.25", ",", 8.25},
                      ParseCase{"1,5", ".", 1}, ParseCase{"  -12.5abc", ".", -12.5}, ParseCase{"+3", ".", 3},
                      ParseCase{".5", ".", 0.5}, ParseCase{"-.5", ".", -0.5}, ParseCase{"1.2.3", ".", 1.2},
                      ParseCase{"-2147483643", ".", -2147483643.0}, ParseCase{"1E+20", ".", 1E+20},
                      ParseCase{"1.5E-07", ".", 1.5E-07}, ParseCase{"2e3", ".", 2000},
                      // an exponent without digits is not part of the number
                      ParseCase{"1.5E", ".", 1.5}, ParseCase{"1.5E+x", ".", 1.5},
                      // no leading number, or none a double can hold
                      ParseCase{"abc", ".", 0}, ParseCase{"", ".", 0}, ParseCase{"-", ".", 0},
                      ParseCase{".", ".", 0}, ParseCase{"1e400", ".", 0}));

TEST(NumberText, RoundTripsWhateverTheLocale)
{
    // A default-constructed QLocale copies the current default, which is restored at the end so
    // later tests see it unchanged.
    const QLocale saved;
    // German uses a comma as decimal separator, so a conversion that followed the default locale
    // would break the round trip.
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    for (double v : {8.25, -0.125, 1E+20, 1.5E-07, 123456.789, -2147483643.0})
        EXPECT_DOUBLE_EQ(ParseNumber(FormatNumber(v, ".", -1, false), "."), v);
    QLocale::setDefault(saved);
}

struct SplitCase {
    const char* text;
    const char* separator;
    bool trim;
    QStringList expected;
};

class SplitQuotedTest : public ::testing::TestWithParam<SplitCase> {};

TEST_P(SplitQuotedTest, SplitsOutsideQuotes)
{
    const SplitCase& c = GetParam();
    // The list starts non-empty to show that SplitQuoted replaces its contents rather than
    // appending.
    QStringList out{"stale"};
    const qint32 count = SplitQuoted(QString::fromLatin1(c.text), QString::fromLatin1(c.separator), out, c.trim);
    EXPECT_EQ(out, c.expected) << c.text;
    // The returned count must equal the number of fields produced.
    EXPECT_EQ(count, out.size());
}

// Empty text gives no field at all rather than one empty field. A leading separator yields an
// empty first field, although a trailing one yields no empty last field. Doubled quotes inside a
// quoted field stay as written.
INSTANTIATE_TEST_SUITE_P(
    Cases, SplitQuotedTest,
    ::testing::Values(SplitCase{"", ",", true, {}}, SplitCase{"a", ",", true, {"a"}},
                      SplitCase{"a,b,c", ",", false, {"a", "b", "c"}},
                      SplitCase{"a,,b", ",", false, {"a", "", "b"}},
                      SplitCase{",a", ",", false, {"", "a"}},
                      // a trailing separator gives no empty last field
                      SplitCase{"a|b|", "|", false, {"a", "b"}},
                      SplitCase{" a , b ", ",", true, {"a", "b"}},
                      SplitCase{" a , b ", ",", false, {" a ", " b "}},
                      // quotes protect the separator and are kept
                      SplitCase{"\"x,y\",z", ",", true, {"\"x,y\"", "z"}},
                      SplitCase{"\"say \"\"hi, you\"\"\",1", ",", true, {"\"say \"\"hi, you\"\"\"", "1"}},
                      SplitCase{"\"\",1", ",", true, {"\"\"", "1"}},
                      // unterminated quote: the rest of the text is the last field
                      SplitCase{"a,\"b,c", ",", false, {"a", "\"b,c"}},
                      // quotes after the last separator are not examined
                      SplitCase{"a,\"b", ",", false, {"a", "\"b"}},
                      // multi-character separator
                      SplitCase{"a::b::\"c::d\"", "::", false, {"a", "b", "\"c::d\""}},
                      // a separator that could never advance takes the whole text
                      SplitCase{"a,b", "", false, {"a,b"}}));

TEST(JoinStrings, PutsTheSeparatorBetweenItems)
{
    // An empty list gives an empty string, and an empty item still sits between two separators.
    EXPECT_EQ(MStringUtils::JoinStrings({}, ","), "");
    EXPECT_EQ(MStringUtils::JoinStrings({"a"}, ","), "a");
    EXPECT_EQ(MStringUtils::JoinStrings({"a", "", "c"}, "|"), "a||c");
}

} // namespace
