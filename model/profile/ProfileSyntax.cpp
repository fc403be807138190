#include "ProfileSyntax.h"

#include <algorithm>
#include <array>

namespace ProfileSyntax {

namespace {

char16_t unitOf(QChar c)
{
    return c.unicode();
}

char16_t unitOf(char c)
{
    return static_cast<unsigned char>(c);
}

// Both kinds of text trim alike: blanks are ASCII.
template <typename View>
View trimmed(View text)
{
    qsizetype begin = 0;
    qsizetype end = text.size();
    while (begin < end && isBlank(unitOf(text[begin])))
        ++begin;
    while (end > begin && isBlank(unitOf(text[end - 1])))
        --end;
    return text.sliced(begin, end - begin);
}

template <typename View>
std::optional<View> headerName(View line)
{
    const View text = trimmed(line);
    if (text.isEmpty() || text.front() != '[')
        return std::nullopt;
    const qsizetype close = text.lastIndexOf(']');
    if (close <= 0)
        return std::nullopt;
    return trimmed(text.sliced(1, close - 1));
}

template <typename View>
qsizetype keyEquals(View line)
{
    const View text = trimmed(line);
    if (!text.isEmpty() && text.front() == ';')
        return -1;
    const qsizetype equals = text.indexOf('=');
    return equals < 0 ? -1 : equals + (text.data() - line.data());
}

// A value part, not yet cut.
template <typename View>
View unquoted(View text)
{
    View value = trimmed(text);
    if (value.size() >= 2 && (value.front() == '"' || value.front() == '\'') && value.back() == value.front())
        value = value.sliced(1, value.size() - 2);
    return value;
}

// The canonical form of each ASCII character: a letter raised, CR and LF
// a blank, any other itself.
constexpr std::array<char, 128> kCanonicalAscii = [] {
    std::array<char, 128> table{};
    for (int c = 0; c < 128; ++c)
        table[c] = char(c);
    for (int c = 'a'; c <= 'z'; ++c)
        table[c] = char(c - 32);
    table['\r'] = table['\n'] = ' ';
    return table;
}();

// Blanks around the name dropped, Unicode case folding, then ASCII letters
// in upper case. asWritten turns false on a line break or a surrogate,
// which a write may change, found in the same pass so that other names pay
// nothing for it. Folding keeps a lone surrogate, or turns it into U+FFFD
// once a character before it changed: that counts as well.
QString foldedName(QStringView name, bool& asWritten)
{
    QString folded = trimBlanks(name).toString().toCaseFolded();
    asWritten = true;
    for (QChar& c : folded) {
        if (c >= u'a' && c <= u'z')
            c = QChar(c.unicode() - 32);
        else if (c == u'\r' || c == u'\n' || c.isSurrogate() || c == QChar::ReplacementCharacter)
            asWritten = false;
    }
    return folded;
}

} // namespace

QStringView trimBlanks(QStringView text)
{
    return trimmed(text);
}

QByteArrayView trimBlanks(QByteArrayView text)
{
    return trimmed(text);
}

bool isAscii(QByteArrayView text)
{
    return std::all_of(text.begin(), text.end(), [](char c) { return unitOf(c) < 0x80; });
}

QString canonical(QStringView name)
{
    bool asWritten = true;
    QString folded = foldedName(name, asWritten);
    // Else the name as a write puts it in its line, where a line break
    // becomes a blank that may stand at an end.
    if (asWritten)
        return folded;
    return foldedName(singleLine(name.toString()), asWritten);
}

QByteArrayView canonicalUtf8(QAnyStringView name, NameBuffer& buffer)
{
    buffer.clear();
    // Case folding leaves an ASCII name ASCII: only its letters are raised,
    // and its line breaks become blanks as in its line.
    if (appendAscii(name, buffer)) {
        std::transform(buffer.begin(), buffer.end(), buffer.begin(),
                       [](char c) { return kCanonicalAscii[static_cast<unsigned char>(c)]; });
        return trimBlanks(QByteArrayView(buffer.data(), buffer.size()));
    }
    const QByteArray utf8 = canonical(name.toString()).toUtf8();
    buffer.clear();
    buffer.append(utf8.constData(), utf8.size());
    return QByteArrayView(buffer.data(), buffer.size());
}

std::optional<QStringView> headerNameOf(QStringView line)
{
    return headerName(line);
}

std::optional<QByteArrayView> headerNameOf(QByteArrayView line)
{
    return headerName(line);
}

qsizetype keyEqualsOf(QStringView line)
{
    return keyEquals(line);
}

qsizetype keyEqualsOf(QByteArrayView line)
{
    return keyEquals(line);
}

QStringView keyNameOf(QStringView line)
{
    return trimBlanks(line.first(line.indexOf(u'=')));
}

QStringView valueOf(QStringView line)
{
    return readValue(line.sliced(line.indexOf(u'=') + 1));
}

QStringView unquotedValue(QStringView afterEquals)
{
    return unquoted(afterEquals);
}

QStringView readValue(QStringView afterEquals)
{
    const QStringView value = unquoted(afterEquals);
    if (value.size() <= MaxValueLength)
        return value;
    // Never leave half of a surrogate pair behind.
    return value.first(value[MaxValueLength - 1].isHighSurrogate() ? MaxValueLength - 1 : MaxValueLength);
}

QByteArrayView valueOf(QByteArrayView line)
{
    const QByteArrayView value = unquoted(line.sliced(line.indexOf('=') + 1));
    return value.first(std::min<qsizetype>(value.size(), MaxValueLength));
}

QString singleLine(QString text)
{
    text.replace(u'\r', u' ').replace(u'\n', u' ');
    return text.isValidUtf16() ? text : QString::fromUtf8(text.toUtf8());
}

} // namespace ProfileSyntax
