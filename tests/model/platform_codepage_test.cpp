#include "platform/CodePage.h"

#include <gtest/gtest.h>

namespace {

TEST(CodePageTest, DecodesUtf8WhenValidElseWindows1252)
{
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

} // namespace
