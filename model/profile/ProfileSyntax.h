#pragma once

#include <QAnyStringView>
#include <QByteArrayView>
#include <QString>
#include <QStringView>
#include <QVarLengthArray>

#include <optional>

// The line rules of the settings-style file, shared by the forms a profile
// takes in memory (see ProfileData): what a header, a key line, a name and
// a value are, and how names match.
//
// The rules look only at ASCII characters ("[", "]", "=", ";" and blanks),
// which stand for themselves in UTF-8 and in Windows-1252 alike: a line's
// bytes split exactly as its decoded text does.
namespace ProfileSyntax {

inline constexpr int MaxValueLength = 254;
// A value that reads so counts as missing.
inline constexpr char NotFound[] = "*not_found*";

// Space, tab, vertical tab and form feed: dropped around names and values.
inline bool isBlank(char16_t c)
{
    return c == u' ' || c == u'\t' || c == u'\v' || c == u'\f';
}

// Appends the characters of text to out as bytes; false, with out holding
// some of them, when one is beyond ASCII.
template <typename Bytes>
bool appendAscii(QAnyStringView text, Bytes& out)
{
    return text.visit([&out](auto view) {
        for (const auto c : view) {
            const char16_t u = QChar(c).unicode();
            if (u >= 0x80)
                return false;
            out.append(char(u));
        }
        return true;
    });
}

QStringView trimBlanks(QStringView text);
QByteArrayView trimBlanks(QByteArrayView text);
bool isAscii(QByteArrayView text);

// Names match by their canonical form: the name as a write puts it in its
// line (singleLine), blanks around it dropped, Unicode case folding, then
// ASCII letters in upper case. So a name matches the line its write made,
// also one with a line break or a lone surrogate, which the file cannot
// hold as given. The names the program writes ("UNITLIST_2_EQLIST",
// "ENTRY") are canonical already.
QString canonical(QStringView name);
// The canonical form as UTF-8 bytes, made in buffer; ASCII names, nearly
// all of them, need no string of their own.
using NameBuffer = QVarLengthArray<char, 64>;
QByteArrayView canonicalUtf8(QAnyStringView name, NameBuffer& buffer);

// The name of a section header: a line that, blanks dropped, opens with
// "[" and holds a "]" after it; the name runs to the last "]".
std::optional<QStringView> headerNameOf(QStringView line);
std::optional<QByteArrayView> headerNameOf(QByteArrayView line);
// A line of a named section that is not a header is a key line when it
// holds "=" and is no comment: the position of its "=" (in the line), or
// -1.
qsizetype keyEqualsOf(QStringView line);
qsizetype keyEqualsOf(QByteArrayView line);
// The key name of a key line, blanks dropped.
QStringView keyNameOf(QStringView line);
// The value of a key line as the settings reader gives it: the part after
// the "=", blanks and one pair of enclosing quotes dropped, cut to
// MaxValueLength characters.
QStringView valueOf(QStringView line);
// The same for the part after the "=" alone.
QStringView readValue(QStringView afterEquals);
// The part after the "=" with blanks and one pair of enclosing quotes
// dropped, not yet cut: what readValue cuts when it is longer than
// MaxValueLength.
QStringView unquotedValue(QStringView afterEquals);
// Text as a write puts it in its line: a line break would end the line
// early and let the rest pose as a key of its own, so it becomes a blank;
// a lone surrogate has no UTF-8 form, so it becomes what the encoder makes
// of it.
QString singleLine(QString text);
// The same for a line of ASCII bytes.
QByteArrayView valueOf(QByteArrayView line);

} // namespace ProfileSyntax
