/*
 * Splits strings into fields that may hold quoted parts, and parses and formats numbers without
 * the C locale. Parsing accepts only a sign, digits, one point and an optional exponent.
 * Formatting starts from general text with 15 significant digits, then cuts or pads the decimals
 * and puts the requested separator in place of the point.
 */
#include "core/MStringUtils.h"

#include <charconv>
#include <string>

namespace {

const QChar kQuote = u'"';
const QString kPoint = QStringLiteral(".");

// Only the space character counts as blank, so trimBlanks keeps tabs.
bool isBlank(QChar c) { return c == u' '; }
bool isDigit(QChar c) { return c >= u'0' && c <= u'9'; }

QString trimBlanks(const QString& s)
{
    qsizetype first = 0;
    qsizetype last = s.size();
    while (first < last && isBlank(s[first]))
        ++first;
    while (last > first && isBlank(s[last - 1]))
        --last;
    return s.mid(first, last - first);
}

// 15 significant digits, "." as point, no trailing zeros, exponent form with
// a sign and at least two digits for very large and very small magnitudes:
// what printf("%.15G") gives in the C locale, without depending on it.
QString generalText(double value)
{
    if (value == 0)
        return QStringLiteral("0"); // also for -0
    char buf[64];
    // 64 bytes are ample for 15 digits with sign, point and exponent.
    const auto res = std::to_chars(buf, buf + sizeof buf, value, std::chars_format::general, 15);
    QString s = QString::fromLatin1(buf, res.ptr - buf);
    s.replace(u'e', u'E');
    return s;
}

} // namespace

namespace MStringUtils {

QString JoinStrings(const QStringList& items, const QString& separator)
{
    return items.join(separator);
}

qint32 SplitQuoted(const QString& text, const QString& separator, QStringList& out, bool trim)
{
    out.clear();
    const auto add = [&](const QString& field) { out.append(trim ? trimBlanks(field) : field); };
    if (separator.isEmpty()) {
        // An empty separator would never advance; the whole text is one field.
        if (!text.isEmpty())
            add(text);
        return qint32(out.size());
    }

    // The next separator and quote from the search position on; each is
    // looked for again only once the search has passed it, so the text is
    // scanned once however many quoted parts it holds.
    qsizetype sepPos = text.indexOf(separator);
    qsizetype quotePos = text.indexOf(kQuote);
    const auto advance = [&text](qsizetype& pos, qsizetype from, const auto& what) {
        if (pos >= 0 && pos < from)
            pos = text.indexOf(what, from);
    };
    qsizetype fieldStart = 0;
    qsizetype search = 0;
    bool inQuotes = false;
    // Inside quotes, the next quote either continues the part (doubled) or closes it. Outside
    // quotes, a quote before the next separator opens a part; otherwise the field ends at the
    // separator or the text end. E.g. a,"b,c",d with "," gives a, "b,c" and d, with the quotes
    // kept.
    while (fieldStart < text.size()) {
        advance(sepPos, search, separator);
        advance(quotePos, search, kQuote);
        // A doubled quote stands for one quote inside the text.
        const bool doubled = quotePos >= 0 && quotePos + 1 < text.size() && text.at(quotePos + 1) == kQuote;
        if (inQuotes) {
            if (quotePos < 0) { // unterminated: the rest is the last field
                add(text.mid(fieldStart));
                break;
            }
            if (doubled) {
                search = quotePos + 2;
            } else {
                inQuotes = false;
                search = quotePos + 1;
            }
        } else if (quotePos >= 0 && sepPos > quotePos) {
            if (doubled) {
                search = quotePos + 2;
            } else {
                inQuotes = true;
                search = quotePos + 1;
            }
        } else if (sepPos >= 0) {
            add(text.mid(fieldStart, sepPos - fieldStart));
            // A separator at the very end leaves fieldStart at the text size, so "a," gives one
            // field and no empty one.
            fieldStart = search = sepPos + separator.size();
        } else {
            add(text.mid(fieldStart));
            break;
        }
    }
    return qint32(out.size());
}

double ParseNumber(const QString& text, const QString& decimalSeparator)
{
    QString t = text;
    // The custom separator becomes "." first, so "1,5" with "," parses as 1.5, and a "." already
    // in the text still counts as the point.
    if (!decimalSeparator.isEmpty() && decimalSeparator != kPoint)
        t.replace(decimalSeparator, kPoint);

    const qsizetype n = t.size();
    qsizetype i = 0;
    // Leading spaces and tabs are skipped, and text after the number is ignored, e.g. "  12abc"
    // gives 12.
    while (i < n && (isBlank(t[i]) || t[i] == u'\t'))
        ++i;

    std::string number;
    if (i < n && (t[i] == u'+' || t[i] == u'-')) {
        if (t[i] == u'-')
            number += '-';
        ++i;
    }
    bool digits = false;
    bool point = false;
    for (; i < n; ++i) {
        if (isDigit(t[i])) {
            digits = true;
        } else if (t[i] == u'.' && !point) {
            point = true;
        } else {
            break;
        }
        number += char(t[i].unicode());
    }
    // With no digit at all, as in "." or "-", the result is 0.
    if (!digits)
        return 0;

    if (i < n && (t[i] == u'E' || t[i] == u'e')) {
        qsizetype j = i + 1;
        std::string exponent = "e";
        if (j < n && (t[j] == u'+' || t[j] == u'-'))
            exponent += char(t[j++].unicode());
        const qsizetype firstDigit = j;
        while (j < n && isDigit(t[j]))
            exponent += char(t[j++].unicode());
        if (j > firstDigit)
            number += exponent;
    }

    double value = 0;
    const auto res = std::from_chars(number.data(), number.data() + number.size(), value);
    if (res.ec != std::errc())
        return 0; // beyond the range of a double
    return value;
}

QString FormatNumber(double value, const QString& decimalSeparator, qint32 decimals, bool pad)
{
    QString t = generalText(value);
    if (t.startsWith(u'.'))
        t.prepend(u'0');
    else if (t.startsWith(QStringLiteral("-.")))
        t.replace(0, 2, QStringLiteral("-0."));

    // Only text with a point is cut; integral general text, such as 42 or 1E+20, has none.
    const qsizetype point = t.indexOf(u'.');
    if (point >= 0) {
        const qsizetype ePos = t.indexOf(u'E');
        const QString exponent = ePos >= 0 ? t.mid(ePos) : QString();
        qsizetype padCount = 0;
        bool cut = false;
        // decimals 0 drops the point and fraction without rounding, so 2.75 gives "2"; a negative
        // decimals value leaves the text unchanged.
        if (decimals == 0) {
            t.truncate(point);
            cut = true;
        } else if (decimals > 0 && ePos >= 0 && ePos <= point + decimals) {
            padCount = decimals - (ePos - point - 1);
            t.truncate(ePos);
            cut = true;
        } else if (decimals > 0) {
            // Otherwise the fraction is cut to decimals digits without rounding, e.g. "3.14159"
            // with 2 gives "3.14"; an exponent past the cut is cut off and then appended again.
            const qsizetype keep = point + 1 + decimals;
            if (keep > t.size())
                padCount = keep - t.size();
            t.truncate(keep);
            cut = true;
        }
        if (pad && padCount > 0)
            t.append(QString(padCount, u'0'));
        if (cut && !exponent.isEmpty() && ParseNumber(t, kPoint) != 0)
            t.append(exponent);
    } else if (pad && decimals > 0) {
        const qsizetype ePos = t.indexOf(u'E');
        QString exponent;
        if (ePos >= 0) {
            exponent = t.mid(ePos);
            t.truncate(ePos);
        }
        t.append(kPoint).append(QString(decimals, u'0'));
        if (!exponent.isEmpty() && ParseNumber(t, kPoint) != 0)
            t.append(exponent);
    }

    // The separator is swapped in last, so all the work above can rely on ".", and "," turns
    // "3.14" into "3,14".
    if (decimalSeparator != kPoint)
        t.replace(kPoint, decimalSeparator);
    return t;
}

} // namespace MStringUtils
