#pragma once

#include <QString>
#include <QStringView>

#include <optional>

// The line rules of the settings-style file, shared by the forms a profile
// takes in memory (see ProfileData): what a header, a key line, a name and
// a value are, and how names match.
namespace ProfileSyntax {

inline constexpr int MaxValueLength = 254;

// Space, tab, vertical tab and form feed: dropped around names and values.
inline bool isBlank(char16_t c)
{
    return c == u' ' || c == u'\t' || c == u'\v' || c == u'\f';
}

QStringView trimBlanks(QStringView text);

// Names are compared by a canonical form: Unicode case folding, then ASCII
// letters in upper case. Two names match without regard to case exactly
// when their canonical forms are equal, and the usual document names
// ("UNITLIST_2_EQLIST", "ENTRY") are canonical already, so most of them
// need no new string at all.
bool isCanonicalAscii(QStringView name);
QString makeCanonical(QStringView trimmed);
// For a lookup, or an owned name: the string itself when it is canonical.
QString canonical(const QString& name);
// The same without a copy: name itself when it is canonical, else folded
// set to its canonical form (folded stays null otherwise).
const QString& canonical(const QString& name, QString& folded);

// The name of a section header: a line that, blanks dropped, opens with
// "[" and holds a "]" after it; the name runs to the last "]".
std::optional<QStringView> headerNameOf(QStringView line);
// A line of a named section that is not a header is a key line when it
// holds "=" and is no comment.
bool isKeyLine(QStringView line);
// The key name of a key line, blanks dropped.
QStringView keyNameOf(QStringView line);
// The value part of a key line as the settings reader gives it: blanks
// and one pair of enclosing quotes dropped, cut to MaxValueLength.
QString valueOf(QStringView line);

} // namespace ProfileSyntax
