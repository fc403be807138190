#pragma once

#include <QString>
#include <QStringList>

// Join, quote-aware split and the locale-independent number text of the
// control library.
namespace MStringUtils {

// The items in order with the separator between them; no items give "".
QString JoinStrings(const QStringList& items, const QString& separator);

// Splits text on separator, except inside double-quoted parts; fields keep
// their quotes. With trim every field loses its leading and trailing blanks.
// Fills out (cleared first) and returns the field count. An empty text gives
// 0 fields; a trailing separator gives no empty last field.
qint32 SplitQuoted(const QString& text, const QString& separator, QStringList& out, bool trim);

// The leading number of text, with decimalSeparator as the decimal point
// ("." always works too); 0 when the text does not start with a number.
double ParseNumber(const QString& text, const QString& decimalSeparator);

// value as text with decimalSeparator as decimal point, truncated (never
// rounded) to decimals digits (-1 keeps every digit, at most 15 significant);
// with pad, short decimals are filled with "0". Very large and very small
// magnitudes keep an exponent ("1.5E-07", "1E+20").
QString FormatNumber(double value, const QString& decimalSeparator, qint32 decimals, bool pad);

} // namespace MStringUtils
