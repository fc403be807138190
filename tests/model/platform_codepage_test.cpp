/*
 * Tests the text codec helpers. decodeText reads a whole byte array as UTF-8 when every sequence
 * in it is valid, and otherwise reads all of it as Windows-1252; either way a leading byte-order
 * mark is dropped. decodeTextByLine makes that choice for each line and reports where the fallback
 * lines start. encodeText writes UTF-8 with no mark, and the Windows-1252 pair round-trips all 256
 * byte values.
 */
#include "platform/CodePage.h"

#include <gtest/gtest.h>

namespace {

TEST(CodePageTest, DecodesUtf8WhenValidElseWindows1252)
{
    // Each case pairs raw bytes with the text decoding must give; the hex dump in the trace
    // identifies a failing case.
    const struct {
        QByteArray bytes;
        QString text;
    } cases[] = {
        {"plain ASCII", QStringLiteral("plain ASCII")},
        {"Caf\xc3\xa9 \xe2\x82\xac", QStringLiteral("Caf\u00e9 \u20ac")},
        {"\xef\xbb\xbf[TOP]", QStringLiteral("[TOP]")},               // byte-order mark dropped
        {"Caf\xe9", QStringLiteral("Caf\u00e9")},                       // lone Latin-1 byte
        {"\x80\x8a\x9f\xa0\xff", QStringLiteral("\u20ac\u0160\u0178\u00a0\u00ff")},
        {"\x81\x8d\x8f\x90\x9d", QStringLiteral("\u0081\u008d\u008f\u0090\u009d")}, // undefined bytes
        {"ends in half \xc3", QStringLiteral("ends in half \u00c3")}, // cut-off sequence
        {"\xc3\xa9 then \xe9", QStringLiteral("\u00c3\u00a9 then \u00e9")}, // one bad byte: all 1252
        {QByteArray(), QString()},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.bytes.toHex().toStdString());
        EXPECT_EQ(vb::decodeText(c.bytes), c.text);
    }
}

TEST(CodePageTest, EncodesUtf8WithoutByteOrderMark)
{
    EXPECT_EQ(vb::encodeText(QStringLiteral("\u00e9\u20ac")), QByteArray("\xc3\xa9\xe2\x82\xac"));
    const QString every1252 = vb::decodeWindows1252(QByteArray("\x80\xe9"));
    EXPECT_EQ(vb::decodeText(vb::encodeText(every1252)), every1252);
}

TEST(CodePageTest, DecodesEachLineOnItsOwn)
{
    const struct {
        const char* label;
        QByteArray bytes;
        QString text;
        // Offsets in the decoded text, counted after any byte-order mark is dropped, where lines
        // read as Windows-1252 begin; in the second case "café" starts at 4, after d, é, CR and
        // LF.
        std::vector<qsizetype> windows1252Lines;
    } cases[] = {
        {"all UTF-8", "d\xc3\xa9\r\nx", QStringLiteral("d\u00e9\r\nx"), {}},
        {"one Windows-1252 line", "d\xc3\xa9\r\ncaf\xe9\r\n\xce\xa3",
         QStringLiteral("d\u00e9\r\ncaf\u00e9\r\n\u03a3"), {4}},
        {"every line end kept", "\xe9\r\xc3\xa9\n\n\xe9\r\n",
         QStringLiteral("\u00e9\r\u00e9\n\n\u00e9\r\n"), {0, 5}},
        {"byte-order mark dropped", "\xef\xbb\xbf[S]\r\n\xe9", QStringLiteral("[S]\r\n\u00e9"), {5}},
        {"a cut-off sequence spoils only its line", "\xc3\r\n\xc3\xa9",
         QStringLiteral("\u00c3\r\n\u00e9"), {0}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        std::vector<qsizetype> windows1252Lines;
        EXPECT_EQ(vb::decodeTextByLine(c.bytes, &windows1252Lines).toStdString(), c.text.toStdString());
        EXPECT_EQ(windows1252Lines, c.windows1252Lines);
    }
}

TEST(CodePageTest, Windows1252EncodesBackEveryByte)
{
    // All byte values 0 to 255, including the five that Windows-1252 leaves undefined; these
    // decode to the matching control characters and so must encode back unchanged.
    QByteArray every(256, Qt::Uninitialized);
    for (int i = 0; i < 256; ++i)
        every[i] = char(i);
    EXPECT_EQ(vb::encodeWindows1252(vb::decodeWindows1252(every)), every);
    // A character with no Windows-1252 byte, here capital sigma, is written as a question mark.
    EXPECT_EQ(vb::encodeWindows1252(QStringLiteral("\u03a3\u20ac")), QByteArray("?\x80"));
}

} // namespace
