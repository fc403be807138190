/*
 * Tests MHideUtils, which scrambles and unscrambles support-data lines. UnhideString returns the
 * text between the first two markers within the first 150 positions of a line, and raises an
 * invalid-call error on a control character in that part. HideString makes such a line, or refuses
 * text that would not come back. UnhideFile converts a whole file, writing CR LF after every line,
 * and returns a result code. scrambleRaw builds lines byte by byte, so tests can make lines that
 * HideString would refuse.
 */
#include "MHideUtils.h"
#include "SuppDataKey.h"
#include "platform/VbError.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// The authored plain table, found relative to the test data folder, used for the round trip.
const QString kAuthoredTable =
    QStringLiteral(VELDMARK_TEST_DATA_DIR "/../../../resources/suppdata/SuppData.txt");

// Scrambles every byte of text at its own position, markers and all, so a
// test can build any line the unscrambler may meet (positions below 150).
QByteArray scrambleRaw(const QByteArray& text)
{
    QByteArray line;
    // Each byte is XORed with the key byte at the same index and 32 is added; the cast keeps only
    // the low byte of the sum.
    for (qsizetype i = 0; i < text.size(); ++i)
        line.append(static_cast<char>((static_cast<unsigned char>(text[i])
                                       ^ static_cast<unsigned char>(kSuppDataKey[i])) + 32));
    return line;
}

// A one-byte array holding the marker, for splicing into lines.
const QByteArray kMark(1, MHideUtils::kMarker);

QByteArray readAll(const QString& path)
{
    QFile f(path);
    // A missing file reads as empty, the same as an empty file.
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

bool writeAll(const QString& path, const QByteArray& data)
{
    QFile f(path);
    return f.open(QIODevice::WriteOnly) && f.write(data) == data.size();
}

} // namespace

TEST(UnhideStringTest, TakesTheTextBetweenTheFirstTwoMarkers)
{
    struct Case {
        const char* what;
        QByteArray scrambled;
        QByteArray plain;
    };
    // After a marker at position 0, 149 characters fill the 150 positions exactly.
    const QByteArray full149(149, 'a');
    const Case cases[] = {
        {"no marker", scrambleRaw("Infantry"), ""},
        {"empty line", "", ""},
        {"marker first", scrambleRaw(kMark + "Rifle"), "Rifle"},
        {"text before the marker is dropped", scrambleRaw("xyz" + kMark + "Rifle"), "Rifle"},
        {"a second marker stops", scrambleRaw(kMark + "Rifle" + kMark + "junk"), "Rifle"},
        {"two markers at once", scrambleRaw(kMark + kMark + "junk"), ""},
        {"marker as the 150th character", scrambleRaw(QByteArray(149, 'x') + kMark), ""},
        {"149 characters fit", scrambleRaw(kMark + full149), full149},
        {"only the first 150 are looked at", scrambleRaw(kMark + full149) + "QRSTUV", full149},
        {"a control character after the stop is not looked at",
         scrambleRaw(kMark + "ab" + kMark) + '\t', "ab"},
        {"a control character past 150 is not looked at",
         scrambleRaw(kMark + full149) + '\t', full149},
    };
    for (const Case& c : cases)
        EXPECT_EQ(MHideUtils::UnhideString(c.scrambled), c.plain) << c.what;
}

TEST(UnhideStringTest, ControlCharacterIsAnInvalidCall)
{
    try {
        // The raw tab sits after the first marker with no second marker before it, so it lies
        // inside the part that is looked at.
        MHideUtils::UnhideString(scrambleRaw(kMark + "ab") + '\t' + scrambleRaw("cd"));
        FAIL() << "no error";
    } catch (const vb::VbError& e) {
        EXPECT_EQ(e.number(), vb::ErrInvalidCall);
    }
}

TEST(HideStringTest, RefusesWhatCannotComeBack)
{
    struct Case {
        const char* what;
        QByteArray plain;
        bool accepted;
    };
    // Input that would not come back is refused: 150 or more characters, the marker byte, or any
    // non-ASCII byte, including the marker's UTF-8 form. Accepted input must unscramble to itself
    // with no CR or LF in the output, so that it fits on one line.
    const Case cases[] = {
        {"149 characters", QByteArray(149, 'a'), true},
        {"150 characters", QByteArray(150, 'a'), false},
        {"empty", "", true},
        {"every ASCII code", [] {
             QByteArray all;
             // Starts at 1 and skips CR and LF, which would end the line.
             for (int c = 1; c < 128; ++c)
                 if (c != '\r' && c != '\n')
                     all.append(static_cast<char>(c));
             return all;
         }(), true},
        {"the marker byte", "a" + kMark + "b", false},
        {"the marker in UTF-8", "a\xC2\xA7" "b", false},
        {"other non-ASCII", "Caf\xC3\xA9", false},
    };
    for (const Case& c : cases) {
        const std::optional<QByteArray> scrambled = MHideUtils::HideString(c.plain);
        EXPECT_EQ(scrambled.has_value(), c.accepted) << c.what;
        EXPECT_EQ(MHideUtils::HideProblem(c.plain).isEmpty(), c.accepted) << c.what;
        if (scrambled) {
            // Round trip: the scrambled form must unscramble back to the input.
            EXPECT_EQ(MHideUtils::UnhideString(*scrambled), c.plain) << c.what;
            EXPECT_FALSE(scrambled->contains('\r') || scrambled->contains('\n')) << c.what;
        }
    }
}

class UnhideFileTest : public ::testing::Test {
protected:
    QString path(const QString& name) const { return m_dir.filePath(name); }

    QTemporaryDir m_dir;
};

TEST_F(UnhideFileTest, RoundTripsTheAuthoredTable)
{
    const QByteArray plain = readAll(kAuthoredTable);
    ASSERT_FALSE(plain.isEmpty()) << qPrintable(kAuthoredTable);
    // Splitting on LF leaves an empty last piece after the final line end, which is then removed.
    QList<QByteArray> lines = plain.split('\n');
    ASSERT_TRUE(lines.last().isEmpty()) << "the table ends with a line end";
    lines.removeLast();

    QByteArray scrambled;
    for (QByteArray line : lines) {
        ASSERT_TRUE(line.endsWith('\r')) << "CR LF line ends: " << line.constData();
        // Drops the CR so only the line's text is scrambled; UnhideFile must put CR LF back to
        // match the file byte for byte.
        line.chop(1);
        const std::optional<QByteArray> hidden = MHideUtils::HideString(line);
        ASSERT_TRUE(hidden.has_value()) << line.constData();
        scrambled += *hidden + "\r\n";
    }
    ASSERT_TRUE(writeAll(path("SuppData.ivx"), scrambled));

    EXPECT_EQ(MHideUtils::UnhideFile(path("SuppData.ivx"), path("SuppData.tmp")), MHideUtils::UnhideDone);
    EXPECT_EQ(readAll(path("SuppData.tmp")), plain);
}

TEST_F(UnhideFileTest, EveryLineEndsWithCrLfAndUnmarkedLinesComeOutEmpty)
{
    // LF and CR alone end a line too; the last line needs no line end.
    const QByteArray source = scrambleRaw(kMark + "one") + "\n" + scrambleRaw("unmarked") + "\r"
                              + scrambleRaw(kMark + "three") + "\r\n" + scrambleRaw(kMark + "four");
    ASSERT_TRUE(writeAll(path("in"), source));
    // Content that is already there checks that the target is replaced, not added to.
    ASSERT_TRUE(writeAll(path("out"), "stale content that must go"));

    EXPECT_EQ(MHideUtils::UnhideFile(path("in"), path("out")), 0);
    // The unmarked line comes out empty, and the last line gains CR LF.
    EXPECT_EQ(readAll(path("out")), QByteArray("one\r\n\r\nthree\r\nfour\r\n"));
}

TEST_F(UnhideFileTest, ResultCodes)
{
    ASSERT_TRUE(writeAll(path("good"), scrambleRaw(kMark + "ok") + "\r\n"));
    // The second line has a raw tab right after its marker and text, inside the part that is
    // looked at, so that line fails.
    ASSERT_TRUE(writeAll(path("bad"), scrambleRaw(kMark + "ok") + "\r\n" + scrambleRaw(kMark + "a") + "\t\r\n"));
    ASSERT_TRUE(writeAll(path("empty"), ""));

    EXPECT_EQ(MHideUtils::UnhideFile(path("good"), path("out")), 0);
    // An empty source succeeds and leaves an empty target.
    EXPECT_EQ(MHideUtils::UnhideFile(path("empty"), path("out")), 0);
    EXPECT_EQ(readAll(path("out")), QByteArray());
    // 1 means the source cannot be read, and no target is made.
    EXPECT_EQ(MHideUtils::UnhideFile(path("missing"), path("untouched")), 1);
    EXPECT_FALSE(QFile::exists(path("untouched"))) << "no target without a source";
    EXPECT_EQ(MHideUtils::UnhideFile(m_dir.path(), path("out")), 1) << "a folder is no source";
    // 2 means the target cannot be opened for writing.
    EXPECT_EQ(MHideUtils::UnhideFile(path("good"), path("no such folder/out")), 2);
    EXPECT_EQ(MHideUtils::UnhideFile(path("good"), m_dir.path()), 2) << "a folder is no target";
    // -1 means a line failed to unscramble.
    EXPECT_EQ(MHideUtils::UnhideFile(path("bad"), path("out")), -1);
    EXPECT_TRUE(QFile::remove(path("out"))) << "the target is left closed and can go";
}
