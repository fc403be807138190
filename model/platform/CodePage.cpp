/*
 * Turns file bytes into text and back. Whole-file decoding tries strict UTF-8 first and falls back
 * to Windows-1252 for the entire input. decodeTextByLine instead splits at CR and LF and lets
 * decodeLine choose the encoding for each line, copying the line ends through unchanged.
 * encodeWindows1252 reverses the same 0x80-0x9F table the decoder uses, and encodeText always
 * writes UTF-8.
 */
#include "CodePage.h"

#include <QStringDecoder>

#include <algorithm>
#include <array>
#include <optional>

namespace vb {

namespace {

// Unicode characters of the bytes 0x80-0x9F.
constexpr std::array<char16_t, 32> kHighControls = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F,
    0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,
};

// The text of bytes when they are valid UTF-8.
std::optional<QString> decodeUtf8(QByteArrayView bytes, QStringDecoder::Flags flags = {})
{
    // Stateless so that a sequence cut off at the end counts as invalid.
    QStringDecoder utf8(QStringDecoder::Utf8, flags | QStringDecoder::Flag::Stateless);
    QString text = utf8.decode(bytes);
    // The error is checked only after the whole input was decoded, so any bad sequence anywhere
    // rejects all of it.
    if (utf8.hasError())
        return std::nullopt;
    return text;
}

bool isLineEnd(char c)
{
    return c == '\r' || c == '\n';
}

} // namespace

QString decodeText(const QByteArray& bytes)
{
    if (std::optional<QString> text = decodeUtf8(bytes))
        return *std::move(text);
    return decodeWindows1252(bytes);
}

QString decodeTextByLine(const QByteArray& bytes, std::vector<qsizetype>* windows1252Lines)
{
    // Valid UTF-8 as a whole returns at once, and then no line is reported as Windows-1252.
    if (std::optional<QString> text = decodeUtf8(bytes))
        return *std::move(text);
    QByteArrayView rest(bytes);
    // A leading mark is stripped here because decodeLine keeps a mark as text.
    if (rest.startsWith("\xef\xbb\xbf"))
        rest = rest.sliced(3);
    QString text;
    text.reserve(rest.size());
    while (!rest.isEmpty()) {
        qsizetype end = 0;
        while (end < rest.size() && !isLineEnd(rest[end]))
            ++end;
        bool windows1252 = false;
        const QString line = decodeLine(rest.first(end), &windows1252);
        // The offset is taken before the line is appended, so it is where the line starts in the
        // result: after a UTF-8 "ab\r\n", a Windows-1252 second line is recorded at 4.
        if (windows1252 && windows1252Lines)
            windows1252Lines->push_back(text.size());
        text += line;
        // One line end: CR LF, CR or LF.
        qsizetype next = end;
        if (next < rest.size()) {
            ++next;
            // "\r\n" is one end, but "\n\r" is two: the CR then ends an empty line.
            if (rest[end] == '\r' && next < rest.size() && rest[next] == '\n')
                ++next;
        }
        // Line ends are ASCII, so the Latin-1 view copies them unchanged.
        text += QLatin1StringView(rest.sliced(end, next - end));
        rest = rest.sliced(next);
    }
    return text;
}

QString decodeLine(QByteArrayView line, bool* windows1252)
{
    // A later line may start with what looks like a byte-order mark: it is
    // text of that line.
    std::optional<QString> decoded = decodeUtf8(line, QStringDecoder::Flag::ConvertInitialBom);
    if (windows1252)
        *windows1252 = !decoded;
    if (decoded)
        return *std::move(decoded);
    return decodeWindows1252(line.toByteArray());
}

QString decodeWindows1252(const QByteArray& bytes)
{
    QString text(bytes.size(), Qt::Uninitialized);
    QChar* out = text.data();
    for (const char c : bytes) {
        const auto byte = static_cast<unsigned char>(c);
        *out++ = (byte >= 0x80 && byte <= 0x9F) ? QChar(kHighControls[byte - 0x80])
                                                : QChar(byte);
    }
    return text;
}

QByteArray encodeText(const QString& text)
{
    return text.toUtf8();
}

QByteArray encodeWindows1252(QStringView text)
{
    // One byte per UTF-16 unit, so each half of a surrogate pair becomes its own "?".
    QByteArray bytes(text.size(), Qt::Uninitialized);
    char* out = bytes.data();
    for (const QChar c : text) {
        const char16_t u = c.unicode();
        if (u < 0x80 || (u >= 0xA0 && u <= 0xFF)) {
            *out++ = static_cast<char>(u);
            continue;
        }
        // A code point in 0x80-0x9F is kept only when the table lists it; any other, like U+0080,
        // becomes "?".
        const auto found = std::find(kHighControls.begin(), kHighControls.end(), u);
        *out++ = found != kHighControls.end() ? static_cast<char>(0x80 + (found - kHighControls.begin())) : '?';
    }
    return bytes;
}

} // namespace vb
