/*
 * Decides, for a field's typed-input settings, which typed character the field takes, whether a
 * whole text is valid and how Up/Down step a number. FilterKey first applies the design-mode,
 * Backspace/Ctrl and length checks, then hands the key to FilterByType for the data type's
 * per-character rule. FilterDateHour covers the combined date-and-time field by comparing the
 * caret with the last separators. IsTextValid matches the format pattern, then maps the field's
 * separators onto "/", ":" and " " so that the helpers in the anonymous namespace can judge the
 * text without the locale. StepText uses IsNumeric as its gate before parsing and formatting.
 */
#include "text/VkCTypedInput.h"

#include "core/MStringUtils.h"
#include "text/MWildcard.h"

#include <QDate>
#include <QList>

#include <charconv>
#include <cmath>
#include <string>

namespace {

// Backspace always passes the filter; Space is the one character that a held Ctrl does not pass
// straight through.
constexpr qint16 KeyBack = 8;
constexpr qint16 KeySpace = 32;
// A caret position beyond any position that a separator test compares with,
// for texts that lack the separator.
constexpr qint32 NoSeparatorPos = 99;

bool IsDigit(QChar c) { return c >= u'0' && c <= u'9'; }

// 1-based position of the first / last occurrence of s; 0 when s does not
// occur (an empty s never occurs).
qint32 First(const QString& text, const QString& s)
{
    // indexOf gives -1 when s is absent, so the +1 turns that into 0; "12/5" with "/" gives 3.
    return s.isEmpty() ? 0 : qint32(text.indexOf(s) + 1);
}

qint32 Last(const QString& text, const QString& s)
{
    return s.isEmpty() ? 0 : qint32(text.lastIndexOf(s) + 1);
}

// The text already holds the separator twice or more.
bool HoldsTwice(const QString& text, const QString& s)
{
    // For "1/2/3" with "/", First is 2 and Last is 4, so a third separator is refused; with a
    // single separator both are 2.
    const qint32 first = First(text, s);
    const qint32 last = Last(text, s);
    return first > 0 && last > 0 && first != last;
}

// An empty from leaves the text unchanged, so the later tests see the text as typed.
QString Replaced(QString text, const QString& from, const QString& to)
{
    if (!from.isEmpty())
        text.replace(from, to, Qt::CaseSensitive);
    return text;
}

// The value of a plain decimal number (see IsNumeric), nullopt otherwise.
std::optional<double> ParsePlainNumber(const QString& text, const QString& decimalSep)
{
    // Blanks are trimmed at both ends only; a blank inside the number fails the loop below.
    qsizetype i = 0;
    qsizetype end = text.size();
    while (i < end && text.at(i) == u' ')
        ++i;
    while (end > i && text.at(end - 1) == u' ')
        --end;

    // number collects an ASCII form for std::from_chars, which reads it without the locale. The
    // field's separator is rewritten as '.', and a '+' is dropped because from_chars accepts no
    // leading plus.
    std::string number;
    if (i < end && (text.at(i) == u'+' || text.at(i) == u'-')) {
        if (text.at(i) == u'-')
            number += '-';
        ++i;
    }
    bool digits = false;
    bool point = false;
    while (i < end) {
        if (IsDigit(text.at(i))) {
            number += char(text.at(i).unicode());
            digits = true;
            ++i;
        } else if (!point && !decimalSep.isEmpty() && QStringView(text).sliced(i, end - i).startsWith(decimalSep)) {
            number += '.';
            point = true;
            i += decimalSep.size();
        } else {
            return std::nullopt;
        }
    }
    // A sign or a separator alone, such as "-" or ".", has no digits and is not a number.
    if (!digits)
        return std::nullopt;
    double value = 0;
    const auto result = std::from_chars(number.data(), number.data() + number.size(), value);
    // A text whose value overflows a double is refused here.
    if (result.ec != std::errc() || !std::isfinite(value))
        return std::nullopt;
    return value;
}

// The parts of text split at sep, each of 1 to maxDigits digits; nullopt
// when the count is outside minParts..maxParts or a part is not such a number.
struct Part {
    int value = 0;
    int digits = 0;
};

std::optional<QList<Part>> NumericParts(const QString& text, QChar sep, int minParts, int maxParts, int maxDigits)
{
    // split keeps empty pieces, so "1//2" or a trailing separator fails the empty-piece check
    // below.
    const QStringList pieces = text.split(sep);
    if (pieces.size() < minParts || pieces.size() > maxParts)
        return std::nullopt;
    QList<Part> parts;
    for (const QString& piece : pieces) {
        if (piece.isEmpty() || piece.size() > maxDigits)
            return std::nullopt;
        // digits keeps the written length, which tells a two-digit year from a longer one; "07"
        // has value 7 and 2 digits.
        Part part{0, int(piece.size())};
        for (QChar c : piece) {
            if (!IsDigit(c))
                return std::nullopt;
            part.value = part.value * 10 + (c.unicode() - u'0');
        }
        parts.append(part);
    }
    return parts;
}

// Two-digit years fall in 1930..2029; longer ones stand as written.
int FullYear(const Part& year)
{
    // "29" gives 2029 and "30" gives 1930, while "0029" has four digits, stays 29 and then fails
    // ValidDate's year test.
    if (year.digits <= 2)
        return year.value < 30 ? 2000 + year.value : 1900 + year.value;
    return year.value;
}

bool ValidDate(int year, const Part& month, const Part& day)
{
    // Month and day may have at most two digits, and QDate::isValid checks the calendar, leap days
    // included.
    return year >= 100 && month.digits <= 2 && day.digits <= 2 && QDate::isValid(year, month.value, day.value);
}

// Day, month and year in any of the usual orders: a text is a date when one
// reading of it is a real calendar date.
bool IsDatePart(const QString& text)
{
    // Two or three parts, each of one to four digits.
    const auto parts = NumericParts(text, u'/', 2, 3, 4);
    if (!parts)
        return false;
    const Part& a = (*parts)[0];
    const Part& b = (*parts)[1];
    if (parts->size() == 3) {
        const Part& c = (*parts)[2];
        // A first part of three or more digits is taken as the year.
        if (a.digits >= 3)
            return ValidDate(a.value, b, c); // y/m/d
        // Otherwise the last part is the year and both orders of day and month are tried:
        // "13/2/24" fails as m/d/y but passes as d/m/y in 2024.
        return ValidDate(FullYear(c), b, a) || ValidDate(FullYear(c), a, b); // d/m/y, m/d/y
    }
    // With two parts, a long part is the year and day 1 stands in: "2024/2" and "2/2024" pass,
    // "2024/13" fails.
    if (a.digits >= 3)
        return ValidDate(a.value, b, Part{1, 1}); // y/m
    if (b.digits >= 3)
        return ValidDate(b.value, a, Part{1, 1}); // m/y
    // d/m or m/d of an unknown year: a leap year lets 29 February pass.
    constexpr int LeapYear = 2000;
    return ValidDate(LeapYear, b, a) || ValidDate(LeapYear, a, b);
}

bool IsTimePart(const QString& text)
{
    // Two or three parts of one or two digits, each below 24, 60 and 60 in turn: "23:59" passes,
    // "24:00" fails.
    const auto parts = NumericParts(text, u':', 2, 3, 2);
    if (!parts)
        return false;
    const int limits[] = {24, 60, 60};
    for (qsizetype i = 0; i < parts->size(); ++i) {
        if ((*parts)[i].value >= limits[i])
            return false;
    }
    return true;
}

} // namespace

qint16 VkCTypedInput::FilterKey(qint16 keyAscii, const KeyContext& context) const
{
    // In design mode the key becomes 0, and every later branch then returns 0.
    if (context.designMode)
        keyAscii = 0;
    if (keyAscii == KeyBack || (context.ctrlHeld && keyAscii != KeySpace))
        return keyAscii;
    // A full box refuses a new character only when nothing is selected, since typing replaces a
    // selection. With maxLength 5, "abcde" with no selection refuses the key; the same text with
    // one character selected goes on to the type check.
    if (context.selLength == 0 && context.maxLength > 0 && context.text.size() >= context.maxLength)
        return 0;
    return FilterByType(keyAscii, context);
}

qint16 VkCTypedInput::FilterByType(qint16 keyAscii, const KeyContext& context) const
{
    if (keyAscii == 0)
        return 0;
    // The key becomes a one-character string so it can be compared with the separators; a
    // separator of two or more characters never equals a typed key.
    const QString typed{QChar(char16_t(keyAscii))};
    const QString& text = context.text;
    const bool digit = IsDigit(typed.at(0));
    const bool sign = typed == u"+" || typed == u"-";
    bool accepted = true;
    switch (m_dataType) {
    case Integer:
        // Signs are accepted at any position; where they stand is left to IsTextValid.
        accepted = digit || sign;
        break;
    case Decimal:
        // A second decimal separator is refused: with "." and the text "1.5", a typed "." gets 0.
        if (typed == m_decimalSep)
            accepted = Last(text, m_decimalSep) == 0;
        else
            accepted = digit || sign;
        break;
    case Date:
        accepted = typed == m_dateSep ? !HoldsTwice(text, m_dateSep) : digit;
        break;
    case Hour:
        accepted = typed == m_hourSep ? !HoldsTwice(text, m_hourSep) : digit;
        break;
    case DateHour:
        accepted = FilterDateHour(typed, context);
        break;
    // Plain text and unknown data types accept any character.
    default:
        break;
    }
    return accepted ? keyAscii : qint16(0);
}

bool VkCTypedInput::FilterDateHour(const QString& typed, const KeyContext& context) const
{
    const QString& text = context.text;
    const qint32 caret = context.caret;
    // caret counts the characters before the caret and Last is 1-based, so caret >= Last means the
    // caret sits after that separator. With "1/2 3", the last " " is at 4, so a caret of 5 is past
    // it.
    const qint32 lastDateHourSep = Last(text, m_dateHourSep);
    if (typed == m_hourSep) {
        return !HoldsTwice(text, m_hourSep) && lastDateHourSep != 0 && caret >= Last(text, m_dateSep)
            && caret >= lastDateHourSep;
    }
    if (typed == m_dateSep) {
        const qint32 lastHourSep = Last(text, m_hourSep);
        // A date separator must not go past the last hour and date-hour separators; when either is
        // absent, NoSeparatorPos lets any caret pass that part.
        return !HoldsTwice(text, m_dateSep) && caret <= (lastHourSep != 0 ? lastHourSep : NoSeparatorPos)
            && caret <= (lastDateHourSep != 0 ? lastDateHourSep : NoSeparatorPos);
    }
    if (typed == m_dateHourSep)
        return lastDateHourSep == 0;
    return IsDigit(typed.at(0));
}

bool VkCTypedInput::IsTextValid(const QString& text) const
{
    // An empty pattern skips the pattern test.
    if (!m_textFormat.isEmpty() && !MWildcard::Matches(text, m_textFormat))
        return false;
    switch (m_dataType) {
    case Integer:
        // Integer refuses any decimal separator first: "12" passes, "1.2" fails.
        return First(text, m_decimalSep) == 0 && IsNumeric(text, m_decimalSep);
    case Decimal:
        // Every separator is removed before the number test, so "1.2" is tested as "12".
        return IsNumeric(Replaced(text, m_decimalSep, QString()), m_decimalSep);
    case Date:
        return IsDateText(Replaced(text, m_dateSep, QStringLiteral("/")));
    case Hour:
        return IsDateText(Replaced(text, m_hourSep, QStringLiteral(":")));
    case DateHour: {
        QString mapped = Replaced(text, m_dateSep, QStringLiteral("/"));
        mapped = Replaced(mapped, m_hourSep, QStringLiteral(":"));
        // The date-hour separator is mapped last, so it becomes the single blank at which
        // IsDateText splits the text.
        mapped = Replaced(mapped, m_dateHourSep, QStringLiteral(" "));
        return IsDateText(mapped);
    }
    default:
        return true;
    }
}

std::optional<QString> VkCTypedInput::StepText(const QString& text, double delta) const
{
    // Only texts that IsNumeric accepts are stepped; an empty text or "abc" gives nullopt.
    if (!IsNumeric(text, m_decimalSep))
        return std::nullopt;
    const double stepped = MStringUtils::ParseNumber(text, m_decimalSep) + delta;
    // A sum that overflows to infinity gives nullopt instead of a text.
    if (!std::isfinite(stepped))
        return std::nullopt;
    return MStringUtils::FormatNumber(stepped, m_decimalSep, -1, false);
}

bool VkCTypedInput::IsNumeric(const QString& text, const QString& decimalSep)
{
    return ParsePlainNumber(text, decimalSep).has_value();
}

bool VkCTypedInput::IsDateText(const QString& text)
{
    // Only the first blank splits the text: "1/2 3:4" passes, while "1/2 3:4 5" fails because "3:4
    // 5" is no time.
    const qsizetype blank = text.indexOf(u' ');
    if (blank < 0)
        return IsDatePart(text) || IsTimePart(text);
    return IsDatePart(text.left(blank)) && IsTimePart(text.mid(blank + 1));
}
