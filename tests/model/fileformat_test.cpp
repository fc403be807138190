/*
 * Tests the number text and version header of MFileFormat and the number-joining and section-name
 * helpers of MRecordIO, over the platform's sequential text reader and writer and its vb
 * conversions. Numbers must come out as the C library's general format, "%.15G" for a double and
 * "%.7G" for a float, with a '.' point and an upper-case E exponent, whatever Qt's default locale
 * or the process's numeric locale is. The version header is a quoted tag followed by major and
 * minor numbers; reading it gives false when the tag does not match and lets reader errors reach
 * the caller as vb::VbError.
 */
#include "MFileFormat.h"
#include "MRecordIO.h"
#include "platform/SeqTextReader.h"
#include "platform/SeqTextWriter.h"
#include "platform/VbConvert.h"
#include "platform/VbError.h"

#include <QLocale>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <clocale>
#include <cstdio>
#include <limits>
#include <string>
#include <vector>

namespace {

struct DoubleCase {
    double value;
    const char* text;
};

const DoubleCase kDoubles[] = {
    {0.5, "0.5"},
    {-0.25, "-0.25"},
    {7, "7"},
    {12.25, "12.25"},
    {0, "0"},
    {-0.0, "0"},
    {-42, "-42"},
    {1.0 / 3.0, "0.333333333333333"},
    {2.0 / 3.0, "0.666666666666667"},
    {-1.0 / 3.0, "-0.333333333333333"},
    {0.1 + 0.2, "0.3"},
    {123456789012345.0, "123456789012345"},
    {-999999999999999.0, "-999999999999999"},
    {1e15, "1E+15"},
    {1.5e20, "1.5E+20"},
    {-2.5e100, "-2.5E+100"},
    {0.0001, "0.0001"},
    {0.00001, "1E-05"},
    {1.5e-7, "1.5E-07"},
    {-2.5e-10, "-2.5E-10"},
};

struct FloatCase {
    float value;
    const char* text;
};

// A float gets 7 significant digits, so 1.1f reads "1.1" and 1e7f, with eight digits, takes the
// exponent form.
const FloatCase kFloats[] = {
    {1.5f, "1.5"},
    {1.1f, "1.1"},
    {-0.25f, "-0.25"},
    {1.0f / 3.0f, "0.3333333"},
    {1234567.0f, "1234567"},
    {9999999.0f, "9999999"},
    {-64.0f, "-64"},
    {1e7f, "1E+07"},
    {2.5e-6f, "2.5E-06"},
};

// Both locale fixtures call this, so the same expected texts are checked under every locale
// setting; the int16 overload writes -32768 plainly.
void expectNumberTexts()
{
    for (const DoubleCase& c : kDoubles) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(MFileFormat::NumToStr(c.value), QString::fromLatin1(c.text));
    }
    for (const FloatCase& c : kFloats) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(MFileFormat::NumToStr(c.value), QString::fromLatin1(c.text));
    }
    EXPECT_EQ(MFileFormat::NumToStr(-32768), QStringLiteral("-32768"));
    EXPECT_EQ(MFileFormat::NumToStr(7), QStringLiteral("7"));
}

TEST(NumToStrTest, GeneralFormatWithDecimalPoint)
{
    expectNumberTexts();
}

// Writers stream numbers joined by "," without a string per number: each
// part must read as NumToStr writes it, a float with a float's digits and a
// 16-bit value as a whole number.
TEST(NumToStrTest, NumberTextJoinsThePartsAsNumToStrWritesThem)
{
    // The loop runs to the longer table and wraps the shorter one with modulo, so every row of
    // both tables is used; the int16 part alternates between -32768 and the row number.
    const size_t rows = std::max(std::size(kDoubles), std::size(kFloats));
    for (size_t i = 0; i < rows; ++i) {
        const DoubleCase& d = kDoubles[i % std::size(kDoubles)];
        const FloatCase& f = kFloats[i % std::size(kFloats)];
        const int16_t whole = int16_t(i % 2 == 0 ? -32768 : i);
        SCOPED_TRACE(std::string(d.text) + " " + f.text);
        // Each NumberText here is built from a double, a float and an int16 and must equal the
        // three NumToStr texts joined by commas.
        const MRecordIO::NumberText text(d.value, f.value, whole);
        EXPECT_EQ(QString(text.view()), QString::fromLatin1(d.text) + u',' + QString::fromLatin1(f.text) + u','
                                            + QString::number(whole));
    }
    // An array of int16 values is joined the same way, and a default NumberText is empty.
    EXPECT_EQ(QString(MRecordIO::NumberText(std::array<int16_t, 3>{0, -1, 6}).view()), QStringLiteral("0,-1,6"));
    EXPECT_TRUE(MRecordIO::NumberText().view().isEmpty());
}

// Values of a few decimals are written from their digits rather than by
// the general formatter; the text must stay the C library's "%.15G" for a
// double and "%.7G" for a float, also next to the edges of that shortcut:
// a fifth decimal, the last digit of the precision, the exponent form
// below 1E-04, and values a binary fraction cannot hold exactly.
TEST(NumToStrTest, ValuesOfAFewDecimalsReadAsTheGeneralFormat)
{
    // Multiples of a step from 1 to 400 cover the decimal counts the shortcut handles and some it
    // cannot hold exactly, such as 1/3 and 0.07.
    std::vector<double> doubles;
    for (const double step : {0.5, 0.25, 0.125, 0.1, 0.01, 0.001, 0.0001, 0.00001, 0.3, 1.0 / 3.0, 0.07}) {
        for (int k = 1; k <= 400; ++k)
            doubles.push_back(k * step);
    }
    // Large whole parts with a fraction push the digit count up to the 15-digit limit.
    for (const double scale : {1e6, 1e9, 1e11, 1e12, 1e13, 1e14}) {
        for (const double fraction : {0.5, 0.25, 0.1, 0.0625, 0.001, 0.0001, 0.99999})
            doubles.push_back(scale + fraction);
    }
    for (const double edge : {0.0001, 0.00015, 0.00009999, 99999999999999.9, 999999999999999.5, 0.1 + 0.2,
                              1.0 - 1e-16, 123456789.0123, 4.35, 2.675, 1e-300, 5e-324}) {
        doubles.push_back(edge);
    }
    char expected[64];
    for (const double value : doubles) {
        for (const double signedValue : {value, -value}) {
            // The expected text comes from snprintf in the C locale the test runs in, so it
            // carries a '.' point.
            std::snprintf(expected, sizeof expected, "%.15G", signedValue);
            ASSERT_EQ(MFileFormat::NumToStr(signedValue), QString::fromLatin1(expected)) << expected;
            // The same value narrowed to a float checks the float path against "%.7G".
            const float single = float(signedValue);
            if (single == 0)
                continue; // a float too small is zero, written "0" whatever its sign
            std::snprintf(expected, sizeof expected, "%.7G", double(single));
            ASSERT_EQ(MFileFormat::NumToStr(single), QString::fromLatin1(expected)) << expected;
        }
    }
}

TEST(NumToStrTest, ExponentFormReadsBackThroughTheLenientNumber)
{
    for (const double value : {1.5e20, -2.5e-10, 1e15, 1.0 / 3.0}) {
        SCOPED_TRACE(value);
        // The lenient reader must accept the E form that NumToStr writes; 15 significant digits
        // keep the relative error within 1e-14.
        EXPECT_NEAR(vb::lenientNumber(MFileFormat::NumToStr(value)) / value, 1.0, 1e-14);
    }
}

// Every entry of a list is read and written under "S_i"; the index is
// written as QString::number writes it, whatever its size or sign.
TEST(SectionNamesTest, EntrySectionJoinsTheListSectionAndTheIndex)
{
    struct Case {
        QString section;
        qint64 index;
        QString expected;
    };
    // The index is written in full even at the qint64 limits, and an empty section still gets the
    // "_" separator.
    const Case cases[] = {
        {QStringLiteral("UNITLIST"), 1, QStringLiteral("UNITLIST_1")},
        {QStringLiteral("UNITLIST_12_EQLIST"), 10, QStringLiteral("UNITLIST_12_EQLIST_10")},
        {QStringLiteral("L"), 0, QStringLiteral("L_0")},
        {QStringLiteral("L"), -7, QStringLiteral("L_-7")},
        {QString(), 42, QStringLiteral("_42")},
        {QStringLiteral("Liste \u00e9"), 99999, QStringLiteral("Liste \u00e9_99999")},
        {QStringLiteral("L"), std::numeric_limits<qint64>::max(), QStringLiteral("L_9223372036854775807")},
        {QStringLiteral("L"), std::numeric_limits<qint64>::min(), QStringLiteral("L_-9223372036854775808")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.index);
        EXPECT_EQ(MRecordIO::EntrySection(c.section, c.index), c.expected);
    }
    // NestedSection joins an entry section and a list name with "_".
    EXPECT_EQ(MRecordIO::NestedSection(QStringLiteral("UNITLIST_3"), QStringLiteral("EQLIST")),
              QStringLiteral("UNITLIST_3_EQLIST"));
}

// A GUI may switch the process to the user's locale; number text and the
// conversions must not follow it.
class DecimalCommaLocale : public ::testing::Test {
protected:
    // setlocale with a null name only reports the current one; it is copied into a string because
    // later setlocale calls may overwrite the returned text. Qt's default is then switched to
    // German, which uses a decimal comma.
    void SetUp() override
    {
        m_previous = std::setlocale(LC_NUMERIC, nullptr);
        m_qtPrevious = QLocale();
        QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    }
    // Both locales are restored so later tests in the process see the original settings.
    void TearDown() override
    {
        std::setlocale(LC_NUMERIC, m_previous.c_str());
        QLocale::setDefault(m_qtPrevious);
    }
    bool switchCLocale()
    {
        // Locale names differ between systems, so several spellings are tried; false means none is
        // installed and the test is skipped.
        for (const char* name : {"de_DE.UTF-8", "de_DE.utf8", "de_DE"}) {
            if (std::setlocale(LC_NUMERIC, name))
                return true;
        }
        return false;
    }

private:
    std::string m_previous;
    QLocale m_qtPrevious;
};

TEST_F(DecimalCommaLocale, QtDefaultLocaleIsIgnored)
{
    expectNumberTexts();
    EXPECT_DOUBLE_EQ(vb::strictDouble(QStringLiteral("2.5")), 2.5);
    // lenientNumber reads "1,5" as 1, so a comma is not taken as a decimal separator even under a
    // German locale.
    EXPECT_DOUBLE_EQ(vb::lenientNumber(u"1,5"), 1.0);
}

TEST_F(DecimalCommaLocale, ProcessLocaleIsIgnored)
{
    if (!switchCLocale())
        GTEST_SKIP() << "no German locale installed";
    expectNumberTexts();
    EXPECT_DOUBLE_EQ(vb::strictDouble(QStringLiteral("2.5")), 2.5);
    // strictInt16 turns "3.5" into 4 under the German process locale as well.
    EXPECT_EQ(vb::strictInt16(QStringLiteral("3.5")), 4);
    EXPECT_DOUBLE_EQ(vb::lenientNumber(u"1,5"), 1.0);
}

class VersionHeaderTest : public ::testing::Test {
protected:
    // major and minor start at -1 so a test can tell whether a read wrote to them.
    vb::SeqTextReader reader;
    int16_t major = -1;
    int16_t minor = -1;
};

TEST_F(VersionHeaderTest, WrittenHeaderReadsBack)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("header.txt"));
    vb::SeqTextWriter writer;
    writer.open(path);
    ASSERT_TRUE(MFileFormat::WriteVersionHeader(writer));
    // Closing the writer before reading makes sure the header has reached the file.
    writer.close();

    reader.open(path);
    ASSERT_TRUE(MFileFormat::ReadVersionHeader(reader, major, minor));
    EXPECT_EQ(major, 2);
    EXPECT_EQ(minor, 2);
    // The header is the whole file, so the reader ends exactly after it.
    EXPECT_TRUE(reader.atEnd());
}

TEST_F(VersionHeaderTest, TagInOtherCaseFailsWithoutReadingTheNumbers)
{
    reader.openText(QStringLiteral("\"#iv_ver\",2,2\r\n"));
    // The tag is compared with case, so the lower-case one fails before the numbers are read and
    // major keeps -1.
    EXPECT_FALSE(MFileFormat::ReadVersionHeader(reader, major, minor));
    EXPECT_EQ(major, -1);
    EXPECT_EQ(reader.readInt16(), 2); // the numbers are still there
}

TEST_F(VersionHeaderTest, ReaderErrorsGoToTheCaller)
{
    // Empty text raises ErrInputPastEnd rather than returning false, and the error reaches the
    // caller.
    reader.openText(QString());
    try {
        MFileFormat::ReadVersionHeader(reader, major, minor);
        FAIL() << "no error raised";
    } catch (const vb::VbError& e) {
        EXPECT_EQ(e.number(), vb::ErrInputPastEnd);
    }
    // 99999 does not fit an int16, so reading the major number throws.
    reader.openText(QStringLiteral("\"#IV_VER\",99999,1"));
    EXPECT_THROW(MFileFormat::ReadVersionHeader(reader, major, minor), vb::VbError);
}

TEST_F(VersionHeaderTest, WriteFailureGivesFalse)
{
    vb::SeqTextWriter closed;
    // A writer that was never opened makes WriteVersionHeader return false instead of raising.
    EXPECT_FALSE(MFileFormat::WriteVersionHeader(closed));
}

} // namespace
