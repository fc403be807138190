#pragma once

#include <QFont>
#include <QString>
#include <QStringList>

#include <optional>

// Encoders and decoders of the archive string: one line of ","-joined fields
// in which a control writes all its properties (GetArchiveStr) and from which
// it sets them again (ParseArchiveStr, Clone). The decoders never raise for
// bad field text.
namespace MArchiveUtils {

// "text" with every inner double quote doubled; back: first and last
// character dropped, doubled quotes made single ("" for 2 characters or fewer).
QString ArchiveEscapeString(const QString& text);
QString ArchiveUnescapeString(const QString& field);

// "T" / "F"; back: true only for exactly "T".
QString ArchiveEscapeBoolean(bool value);
bool ArchiveUnescapeBoolean(const QString& field);

// Full-precision number text with "." as decimal point, whatever the locale;
// back: a numeric text gives its value, anything else 0.
QString ArchiveEscapeNumber(double value);
double ArchiveUnescapeNumber(const QString& field);

// 32-bit and 16-bit properties (colours included, written as their signed
// 32-bit value: 0x80000005 is "-2147483643") take the decoded number rounded
// to the nearest integer, halves to even. nullopt when it does not fit, which
// the caller treats as a rejected value.
std::optional<qint32> ArchiveRoundLong(double value);
std::optional<qint16> ArchiveRoundInteger(double value);
QString ArchiveEscapeColor(quint32 color);
std::optional<quint32> ArchiveUnescapeColor(const QString& field);

// Face name (string field), size (number field), Bold, Italic, Underline,
// Strikethrough (boolean fields) joined with "#". The decoder always returns
// a new font: the library's default font ("MS Sans Serif", 8.25 points) when
// the text has fewer than 6 parts, and as far as it got from that default
// when a part cannot be applied.
QString ArchiveEscapeFont(const QFont& font);
QFont ArchiveUnescapeFont(const QString& field);

// Every item as a string field, joined with "|"; back: quote-aware split on
// "|" with trimming, each item unescaped. Returns the item count.
QString ArchiveEscapeStringList(const QStringList& items);
qint32 ArchiveUnescapeStringList(const QString& field, QStringList& items);

// The container's properties of a control (its extender). A property the
// container does not offer for the control (Default and Cancel on a control
// that cannot be a default or cancel button) or cannot read stays empty.
struct Extender {
    std::optional<QString> Name;
    std::optional<double> Top, Left, Width, Height; // container units (twips)
    std::optional<bool> Visible, Default, Cancel, Enabled;
    std::optional<QString> ToolTipText;
    std::optional<qint32> TabIndex;
    std::optional<bool> TabStop;
};

// Field 0 of every archive string: 13 "|"-joined slots (slot 12 always empty,
// so the text ends with "|" and splits back into exactly 12 fields).
QString ArchiveEscapeExtender(const Extender& extender);

// Decodes an extender text into *extender: with exactly 12 fields sets Top,
// Left, Width, Height, Visible, Default, Cancel, Enabled, ToolTipText,
// TabIndex and TabStop (the caller applies them in that order and skips those
// its container refuses); Name is never set. Any other field count is
// reported through the error hook and sets nothing. A TabIndex that does not
// fit 32 bits stays empty.
void ArchiveUnescapeExtender(const QString& field, Extender* extender);

// The record: fields joined with ","; back: quote-aware split on "," with
// trimming. Returns the field count.
QString ArchiveJoinFields(const QStringList& fields);
qint32 ArchiveSplitFields(const QString& text, QStringList& fields);

} // namespace MArchiveUtils
