/*
 * Tests the archive encoders and decoders for strings, booleans, numbers, colours and fonts, and
 * the joining and splitting of fields into comma-separated records and string lists. Each group
 * checks that encoding then decoding gives the input back, and what decoding makes of malformed
 * text: numbers that do not parse become 0, integers that do not fit give no value, and short font
 * text falls back to the library's default font.
 */
#include "core/MArchiveUtils.h"

#include <QFont>
#include <QLocale>

#include <gtest/gtest.h>

using namespace MArchiveUtils;

namespace {

TEST(ArchiveString, EscapesAndComesBack)
{
    for (const QString& text : {QString(), QStringLiteral("plain"), QStringLiteral("say \"hi\""),
                               QStringLiteral("\""), QStringLiteral("a,b|c#d")}) {
        // Every inner quote is doubled inside the surrounding quotes, so say "hi" is written as
        // "say ""hi""".
        const QString escaped = ArchiveEscapeString(text);
        EXPECT_TRUE(escaped.startsWith('"') && escaped.endsWith('"')) << escaped.toStdString();
        EXPECT_EQ(ArchiveUnescapeString(escaped), text);
    }
    EXPECT_EQ(ArchiveEscapeString(""), "\"\"");
    EXPECT_EQ(ArchiveEscapeString("say \"hi\""), "\"say \"\"hi\"\"\"");
}

TEST(ArchiveString, UnescapeDoesNotCheckTheQuotes)
{
    // Unescaping drops the first and last character without checking them, so abc gives b, and
    // text under two characters gives an empty string.
    EXPECT_EQ(ArchiveUnescapeString("abc"), "b");
    EXPECT_EQ(ArchiveUnescapeString("ab"), "");
    EXPECT_EQ(ArchiveUnescapeString("a"), "");
    EXPECT_EQ(ArchiveUnescapeString(""), "");
}

TEST(ArchiveBoolean, OnlyAnExactTIsTrue)
{
    EXPECT_EQ(ArchiveEscapeBoolean(true), "T");
    EXPECT_EQ(ArchiveEscapeBoolean(false), "F");
    EXPECT_TRUE(ArchiveUnescapeBoolean("T"));
    for (const char* text : {"t", "True", "-1", "", "F", " T"})
        EXPECT_FALSE(ArchiveUnescapeBoolean(text)) << text;
}

TEST(ArchiveNumber, EncodesWithAPointAndFullPrecision)
{
    EXPECT_EQ(ArchiveEscapeNumber(0.5), "0.5");
    EXPECT_EQ(ArchiveEscapeNumber(-0.25), "-0.25");
    EXPECT_EQ(ArchiveEscapeNumber(120), "120");
    EXPECT_EQ(ArchiveEscapeNumber(8.25), "8.25");
    EXPECT_EQ(ArchiveEscapeNumber(1.999), "1.999");
}

TEST(ArchiveNumber, DecodesOnlyNumericText)
{
    // Only text that parses whole is a number, surrounding spaces allowed; anything else, a
    // decimal comma or a bare exponent included, gives 0.
    const struct {
        const char* text;
        double value;
    } cases[] = {{"120", 120},         {"-2147483643", -2147483643.0}, {"8.25", 8.25}, {"1E+20", 1E+20},
                 {"1.5E-07", 1.5E-07}, {" 7 ", 7},                     {"abc", 0},     {"", 0},
                 {"12abc", 0},         {"8,25", 0},                    {"1E", 0},      {"-", 0}};
    for (const auto& c : cases)
        EXPECT_DOUBLE_EQ(ArchiveUnescapeNumber(c.text), c.value) << '"' << c.text << '"';
}

TEST(ArchiveNumber, DecimalCommaLocaleStillReadsThePoint)
{
    // The checks use EXPECT, not ASSERT, so the saved default locale is restored even when one
    // fails.
    const QLocale saved;
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    EXPECT_DOUBLE_EQ(ArchiveUnescapeNumber("8.25"), 8.25);
    EXPECT_EQ(ArchiveEscapeNumber(8.25), "8.25");
    QLocale::setDefault(saved);
}

TEST(ArchiveNumber, IntegerPropertiesRoundHalvesToEven)
{
    // Halves go to the even neighbour: 2.5 gives 2, 3.5 gives 4. A value outside the 32-bit range
    // for Long, or the 16-bit range for Integer, gives no value; -32768.5 rounds to the even
    // -32768, which fits.
    EXPECT_EQ(ArchiveRoundLong(2.5), 2);
    EXPECT_EQ(ArchiveRoundLong(3.5), 4);
    EXPECT_EQ(ArchiveRoundLong(-2.5), -2);
    EXPECT_EQ(ArchiveRoundLong(-2147483648.0), std::numeric_limits<qint32>::min());
    EXPECT_EQ(ArchiveRoundLong(2147483648.0), std::nullopt);
    EXPECT_EQ(ArchiveRoundInteger(32767.4), 32767);
    EXPECT_EQ(ArchiveRoundInteger(32768), std::nullopt);
    EXPECT_EQ(ArchiveRoundInteger(-32768.5), -32768);
}

TEST(ArchiveNumber, ColoursAreSigned32BitValues)
{
    // Colours are written as signed 32-bit integers: 0x80000005 is 2147483653, and less 2^32 that
    // gives -2147483643. Text that is not a number gives 0, while a number beyond the signed range
    // gives no value.
    EXPECT_EQ(ArchiveEscapeColor(0x80000005u), "-2147483643");
    EXPECT_EQ(ArchiveEscapeColor(0x00FF8000u), "16744448");
    EXPECT_EQ(ArchiveUnescapeColor("-2147483643"), 0x80000005u);
    EXPECT_EQ(ArchiveUnescapeColor("16744448"), 0x00FF8000u);
    EXPECT_EQ(ArchiveUnescapeColor("abc"), 0u);
    EXPECT_EQ(ArchiveUnescapeColor("4294967295"), std::nullopt);
}

TEST(ArchiveFont, WritesSixHashJoinedParts)
{
    // The parts are the quoted name, the size, then the bold, italic, underline and strikeout
    // flags.
    QFont font(QStringLiteral("MS Sans Serif"));
    font.setPointSizeF(8.25);
    font.setBold(true);
    font.setStrikeOut(true);
    EXPECT_EQ(ArchiveEscapeFont(font), "\"MS Sans Serif\"#8.25#T#F#F#T");
}

TEST(ArchiveFont, ReadsBackEveryPart)
{
    // Parts after the sixth are ignored.
    const QFont font = ArchiveUnescapeFont("\"Courier\"#12.5#F#T#T#F#extra");
    EXPECT_EQ(font.family(), "Courier");
    EXPECT_DOUBLE_EQ(font.pointSizeF(), 12.5);
    EXPECT_FALSE(font.bold());
    EXPECT_TRUE(font.italic());
    EXPECT_TRUE(font.underline());
    EXPECT_FALSE(font.strikeOut());
}

TEST(ArchiveFont, ShortOrBadTextGivesTheDefaultAsFarAsItGot)
{
    // The library's default font, whatever Qt's default is.
    QFont libraryDefault(QStringLiteral("MS Sans Serif"));
    libraryDefault.setPointSizeF(8.25);
    // Fewer than six parts leave the font wholly at the default, even the name that was given.
    EXPECT_EQ(ArchiveUnescapeFont("\"Courier\"#12#T#T#T"), libraryDefault);
    EXPECT_EQ(ArchiveUnescapeFont(""), libraryDefault);

    // A size that cannot be set ends the decoding after the name.
    const QFont noSize = ArchiveUnescapeFont("\"Courier\"#0#T#T#T#T");
    EXPECT_EQ(noSize.family(), "Courier");
    EXPECT_DOUBLE_EQ(noSize.pointSizeF(), 8.25);
    EXPECT_FALSE(noSize.bold());

    // A "#" in the face name does not survive.
    QFont hashed(QStringLiteral("A#B"));
    hashed.setPointSize(9);
    EXPECT_NE(ArchiveUnescapeFont(ArchiveEscapeFont(hashed)).family(), "A#B");
}

TEST(ArchiveStringList, RoundTripsItemsWithSeparatorsAndQuotes)
{
    const QStringList items{"one", "", "two|three", "say \"x\"", " padded "};
    const QString text = ArchiveEscapeStringList(items);
    QStringList back{"stale"};
    // Unescaping replaces the list's contents and returns its item count; empty and space-padded
    // items come back unchanged.
    EXPECT_EQ(ArchiveUnescapeStringList(text, back), items.size());
    EXPECT_EQ(back, items);

    EXPECT_EQ(ArchiveEscapeStringList({}), "");
    EXPECT_EQ(ArchiveUnescapeStringList("", back), 0);
    EXPECT_TRUE(back.isEmpty());
}

TEST(ArchiveRecord, AQuotedCommaKeepsTheFieldCount)
{
    const QStringList plain{"x", ArchiveEscapeString("ab"), ArchiveEscapeNumber(1.5), ArchiveEscapeBoolean(true)};
    const QStringList comma{"x", ArchiveEscapeString("a,b"), ArchiveEscapeNumber(1.5), ArchiveEscapeBoolean(true)};
    QStringList fields;
    // A quoted comma stays inside its field, so both records split into four.
    EXPECT_EQ(ArchiveSplitFields(ArchiveJoinFields(plain), fields), 4);
    EXPECT_EQ(ArchiveSplitFields(ArchiveJoinFields(comma), fields), 4);
    EXPECT_EQ(fields, comma);
    EXPECT_EQ(ArchiveUnescapeString(fields[1]), "a,b");

    // Spaces around each field are trimmed, while the quotes stay for the field's own unescaping.
    EXPECT_EQ(ArchiveSplitFields("a , \"b\" ,c", fields), 3);
    EXPECT_EQ(fields, (QStringList{"a", "\"b\"", "c"}));
}

// Escaped texts that open or close with doubled quotes next to a separator:
// the split must skip the pairs without ending or opening the field early.
TEST(ArchiveRecord, StringFieldsWithQuotesAndSeparatorsComeBackWhole)
{
    const QString texts[] = {"\",", ",\"", "\"\",x", "\"b,", "a\"\"|\"", "\"", "\"\"", " \", \" ", "|,\"|"};
    for (const QString& text : texts) {
        // Each text goes in twice, so a field that ends early would also shift the one after it
        // and the closing T.
        const QStringList record{"x", ArchiveEscapeString(text), ArchiveEscapeString(text), "T"};
        QStringList fields;
        ASSERT_EQ(ArchiveSplitFields(ArchiveJoinFields(record), fields), 4) << qPrintable(text);
        EXPECT_EQ(ArchiveUnescapeString(fields[1]), text);
        EXPECT_EQ(ArchiveUnescapeString(fields[2]), text);
        EXPECT_EQ(fields[3], "T") << qPrintable(text);

        QStringList items;
        ASSERT_EQ(ArchiveUnescapeStringList(ArchiveEscapeStringList({text, "y", text}), items), 3)
            << qPrintable(text);
        EXPECT_EQ(items, (QStringList{text, "y", text}));
    }
}

} // namespace
