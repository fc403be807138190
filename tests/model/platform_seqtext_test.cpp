/*
 * Tests the sequential text reader and writer. SeqTextReader opens a file or a string and hands
 * out items separated by commas or line ends, one at a time. It converts each item to the type
 * asked for and raises ErrInputPastEnd past the last item; #TRUE# and #FALSE# read as -1 and 0,
 * and numbers round half to even. SeqTextWriter writes quoted strings, plain numbers and boolean
 * markers separated by commas, ends each record with CR LF and encodes text as UTF-8; what it
 * writes reads back through the reader.
 */
#include "platform/SeqTextReader.h"
#include "platform/SeqTextWriter.h"
#include "platform/VbError.h"
#include "RaisedError.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <functional>

namespace {

// Test data lives in the folder named by VELDMARK_TEST_DATA_DIR, a string literal joined to the
// slash at compile time.
QString dataFile(const char* name)
{
    return QStringLiteral(VELDMARK_TEST_DATA_DIR "/") + QString::fromLatin1(name);
}

class SeqTextReaderTest : public ::testing::Test {
protected:
    vb::SeqTextReader reader;
};

TEST_F(SeqTextReaderTest, ReadsItemsOfAFileWrittenByTheOldProgram)
{
    reader.open(dataFile("seq_items.txt"));
    EXPECT_EQ(reader.readText(), QStringLiteral("#IV_VER"));
    EXPECT_EQ(reader.readInt16(), 2);
    EXPECT_EQ(reader.readInt32(), 2);
    EXPECT_EQ(reader.readText(), QStringLiteral("Rifle, long")); // quoted comma kept
    EXPECT_EQ(reader.readText(), QStringLiteral("plain text"));  // unquoted, leading blanks dropped
    EXPECT_EQ(reader.readInt16(), -1);                           // #TRUE#
    EXPECT_EQ(reader.readInt16(), 0);                            // #FALSE#
    EXPECT_EQ(reader.readInt16(), 4);                            // 3.5 halves to even
    EXPECT_EQ(reader.readInt16(), 2);                            // 2.5 halves to even
    EXPECT_DOUBLE_EQ(reader.readDouble(), -7.0);
    EXPECT_EQ(reader.readInt16(), 0);                            // not a number
    EXPECT_TRUE(reader.atEnd());
    // Once every item has been read, atEnd is true and one more read raises ErrInputPastEnd.
    EXPECT_EQ(raisedError([&] { reader.readText(); }), vb::ErrInputPastEnd);
}

TEST_F(SeqTextReaderTest, LineEndsOfEveryKindSeparateItems)
{
    // The same items with CR, LF or CR LF line ends; the blank line before "c" is skipped, and in
    // the third text "b" and 2 sit on separate lines, so a line end separates items just as a
    // comma does.
    for (const char* text : {"\"a\",1\r\"b\",2\r\r\"c\"\r", "\"a\",1\n\"b\",2\n\n\"c\"\n",
                             "\"a\",1\r\n\"b\"\r\n2\r\n\r\n\"c\""}) {
        SCOPED_TRACE(text);
        reader.openText(QString::fromLatin1(text));
        EXPECT_EQ(reader.readText(), QStringLiteral("a"));
        EXPECT_EQ(reader.readInt16(), 1);
        EXPECT_EQ(reader.readText(), QStringLiteral("b"));
        EXPECT_EQ(reader.readInt16(), 2);
        EXPECT_FALSE(reader.atEnd());
        EXPECT_EQ(reader.readText(), QStringLiteral("c"));
        EXPECT_TRUE(reader.atEnd());
    }
    // The same CR-only line ends, here read from a file instead of a string.
    reader.open(dataFile("seq_cr_only.txt"));
    EXPECT_EQ(reader.readText(), QStringLiteral("a"));
    EXPECT_EQ(reader.readInt16(), 1);
    EXPECT_EQ(reader.readText(), QStringLiteral("b"));
}

TEST_F(SeqTextReaderTest, ItemForms)
{
    const struct {
        const char* input;
        const char* text; // what readText gives for the first item
    } cases[] = {
        {"\"x, y\",z", "x, y"},
        {"  x y ,z", "x y "},
        {"\"\",z", ""},
        {",z", ""},
        {"\"quoted\" trailing,z", "quoted"},
        {"\"no end", "no end"},
        {"#TRUE#,z", "#TRUE#"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.input);
        reader.openText(QString::fromLatin1(c.input));
        EXPECT_EQ(reader.readText(), QString::fromLatin1(c.text));
        // Some inputs hold only one item, so the second read is made only while items remain.
        if (!reader.atEnd()) {
            EXPECT_EQ(reader.readText(), QStringLiteral("z"));
        }
    }
}

TEST_F(SeqTextReaderTest, NumbersFromItems)
{
    reader.openText(QStringLiteral("40000,40000,1.5E-07,#TRUE#,\"12\",1e400,3.4e39"));
    // The failed 16-bit read still consumes its item; had it not, readInt32 would take the first
    // 40000 and readSingle the second, not 1.5E-07.
    EXPECT_EQ(raisedError([&] { reader.readInt16(); }), vb::ErrOverflow);
    EXPECT_EQ(reader.readInt32(), 40000);
    EXPECT_FLOAT_EQ(reader.readSingle(), 1.5e-7f);
    // #TRUE# becomes -1 in floating point too, and the quoted "12" still converts to 12.
    EXPECT_FLOAT_EQ(reader.readSingle(), -1.0f);
    EXPECT_DOUBLE_EQ(reader.readDouble(), 12.0);
    EXPECT_EQ(raisedError([&] { reader.readDouble(); }), vb::ErrOverflow);
    // 3.4e39 is beyond the single-precision range, so readSingle overflows even though a double
    // could hold the value.
    EXPECT_EQ(raisedError([&] { reader.readSingle(); }), vb::ErrOverflow);
}

TEST_F(SeqTextReaderTest, UntypedItemsKeepTheirKind)
{
    // A quoted item stays a string even when it looks numeric; an unquoted number becomes a double
    // and #FALSE# a bool, while other words, with or without a leading #, come back as their text.
    reader.openText(QStringLiteral("\"12\",12.5,#FALSE#,#P,abc"));
    const QVariant quoted = reader.readAny();
    EXPECT_EQ(quoted.typeId(), QMetaType::QString);
    EXPECT_EQ(quoted.toString(), QStringLiteral("12"));
    const QVariant number = reader.readAny();
    EXPECT_EQ(number.typeId(), QMetaType::Double);
    EXPECT_DOUBLE_EQ(number.toDouble(), 12.5);
    const QVariant boolean = reader.readAny();
    EXPECT_EQ(boolean.typeId(), QMetaType::Bool);
    EXPECT_FALSE(boolean.toBool());
    EXPECT_EQ(reader.readAny().toString(), QStringLiteral("#P"));
    EXPECT_EQ(reader.readAny().toString(), QStringLiteral("abc"));
}

TEST_F(SeqTextReaderTest, DecodesUtf8OrWindows1252)
{
    reader.open(dataFile("seq_utf8.txt"));
    EXPECT_EQ(reader.readText(), QStringLiteral("Caf\u00e9 \u20ac"));
    reader.open(dataFile("seq_cp1252.txt"));
    // The Windows-1252 file keeps byte 0x81, which that code page leaves undefined, as U+0081.
    EXPECT_EQ(reader.readText(), QStringLiteral("Caf\u00e9 \u20ac \u0081"));
}

TEST_F(SeqTextReaderTest, OpenFailures)
{
    QTemporaryDir dir;
    EXPECT_EQ(raisedError([&] { reader.open(dir.filePath(QStringLiteral("missing.txt"))); }),
              vb::ErrFileNotFound);
    EXPECT_EQ(raisedError([&] { reader.open(dir.path()); }), vb::ErrPathFileAccess);
    // After the failed opens the reader stays closed, and reading from a closed reader raises
    // ErrBadFileName.
    EXPECT_FALSE(reader.isOpen());
    EXPECT_EQ(raisedError([&] { reader.readText(); }), vb::ErrBadFileName);
}

class SeqTextWriterTest : public ::testing::Test {
protected:
    QByteArray contents(const QString& path)
    {
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::ReadOnly));
        return file.readAll();
    }
    QTemporaryDir dir;
    QString path = dir.filePath(QStringLiteral("out.txt"));
    vb::SeqTextWriter writer;
};

TEST_F(SeqTextWriterTest, ItemsAndLinesWithCrLf)
{
    writer.open(path);
    // 1.1f is written as 1.1, not as the digits of its widened double. An empty QVariant writes an
    // empty field between commas, and writeItems with no items writes only the line end.
    writer.writeItems({QStringLiteral("a,b"), 12.25, 7, true, false, 1.1f, QVariant(), -0.5});
    // writeLine writes its text unquoted and UTF-8 encoded.
    writer.writeLine(QStringLiteral("\u00e9 whole line"));
    writer.writeItems({});
    writer.close();
    EXPECT_EQ(contents(path),
              QByteArray("\"a,b\",12.25,7,#TRUE#,#FALSE#,1.1,,-0.5\r\n"
                         "\xc3\xa9 whole line\r\n"
                         "\r\n"));
}

TEST_F(SeqTextWriterTest, WhatIsWrittenReadsBack)
{
    writer.open(path);
    writer.writeItems({QStringLiteral("Name, with comma"), 2.5, int16_t(-3), true});
    writer.close();
    vb::SeqTextReader reader;
    reader.open(path);
    EXPECT_EQ(reader.readText(), QStringLiteral("Name, with comma"));
    EXPECT_DOUBLE_EQ(reader.readDouble(), 2.5);
    EXPECT_EQ(reader.readInt16(), -3);
    EXPECT_EQ(reader.readInt16(), -1);
    EXPECT_TRUE(reader.atEnd());
}

TEST_F(SeqTextWriterTest, OpenEmptiesAnExistingFile)
{
    writer.open(path);
    writer.writeLine(QStringLiteral("first version, longer"));
    writer.close();
    // Reopening empties the file, so the shorter second content leaves no tail of the first.
    writer.open(path);
    writer.writeLine(QStringLiteral("x"));
    writer.close();
    EXPECT_EQ(contents(path), QByteArray("x\r\n"));
}

TEST_F(SeqTextWriterTest, Failures)
{
    EXPECT_EQ(raisedError([&] { writer.open(dir.filePath(QStringLiteral("no/such/file.txt"))); }),
              vb::ErrPathNotFound);
    EXPECT_EQ(raisedError([&] { writer.open(dir.path()); }), vb::ErrPathFileAccess);
    EXPECT_EQ(raisedError([&] { writer.writeLine(QStringLiteral("x")); }), vb::ErrBadFileName);
    if (!QFile::exists(QStringLiteral("/dev/full")))
        GTEST_SKIP() << "no /dev/full";
    // writeLine does not raise here; the disk-full error surfaces at close, and the writer counts
    // as closed even though close raised.
    writer.open(QStringLiteral("/dev/full"));
    writer.writeLine(QStringLiteral("data that cannot land"));
    EXPECT_EQ(raisedError([&] { writer.close(); }), vb::ErrDiskFull);
    EXPECT_FALSE(writer.isOpen());
}

} // namespace
