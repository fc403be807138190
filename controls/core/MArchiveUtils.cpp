/*
 * Converts property values to and from the text fields of the archive record, and splits or joins
 * the record itself. Strings are quoted with doubled inner quotes, booleans are T/F, numbers use
 * "." whatever the locale, and colours travel as signed 32-bit numbers. Compound values nest: a
 * font joins its parts with "#", a string list and the extender join with "|", and the record
 * joins with ",". Decoders fall back to 0, false, empty, nullopt or the library font; only a wrong
 * extender field count is reported.
 */
#include "core/MArchiveUtils.h"

#include "core/MDebugUtils.h"
#include "core/MStringUtils.h"
#include "core/VkCFont.h"

#include <QRegularExpression>

#include <cmath>
#include <limits>

namespace {

const QString kTrue = QStringLiteral("T");
const QString kFalse = QStringLiteral("F");
const QString kPoint = QStringLiteral(".");
const QString kListSep = QStringLiteral("|");
const QString kFontSep = QStringLiteral("#");
const QString kFieldSep = QStringLiteral(",");

// Twelve filled slots plus an empty last one make the joined text end with the separator.
constexpr int kExtenderSlots = 13;  // the last one stays empty
constexpr int kExtenderFields = 12; // what a well-formed text splits into

// Locale-independent: the encoder writes "." whatever the locale, and a
// decimal-comma locale must not read "8.25" as 0.
bool isNumeric(const QString& text)
{
    // Accepts optional spaces, a sign, digits with an optional point or a leading point, and an
    // exponent: "8.25", " -.5" and "1e3" match; "1,5" and "abc" do not.
    static const QRegularExpression numeric(
        QStringLiteral(R"(^ *[+-]?([0-9]+\.?[0-9]*|\.[0-9]+)([Ee][+-]?[0-9]+)? *$)"));
    return numeric.match(text).hasMatch();
}

template <typename Int>
std::optional<Int> roundToInt(double value)
{
    // NaN and infinity are rejected here, since converting them to an integer is undefined.
    if (!std::isfinite(value))
        return std::nullopt;
    const double rounded = std::nearbyint(value); // default mode: halves to even
    // The check is on the rounded value: for qint16, 32767.4 gives 32767, but 32767.5 rounds to
    // 32768 and is rejected.
    if (rounded < double(std::numeric_limits<Int>::min()) || rounded > double(std::numeric_limits<Int>::max()))
        return std::nullopt;
    return Int(rounded);
}

double fontPointSize(const QFont& font)
{
    if (font.pointSizeF() > 0)
        return font.pointSizeF();
    // A font sized in pixels reports no positive point size; 12 pixels become 12 * 72 / 96 = 9
    // points.
    return font.pixelSize() * 72.0 / 96.0; // fixed 96 dpi
}

} // namespace

namespace MArchiveUtils {

QString ArchiveEscapeString(const QString& text)
{
    QString inner = text;
    inner.replace(QStringLiteral("\""), QStringLiteral("\"\""));
    return u'"' + inner + u'"';
}

QString ArchiveUnescapeString(const QString& field)
{
    // The ends are dropped without checking that they are quotes; a field of two characters or
    // fewer, such as two bare quotes, decodes to empty.
    if (field.size() <= 2)
        return {};
    return field.mid(1, field.size() - 2).replace(QStringLiteral("\"\""), QStringLiteral("\""));
}

QString ArchiveEscapeBoolean(bool value)
{
    return value ? kTrue : kFalse;
}

bool ArchiveUnescapeBoolean(const QString& field)
{
    // Any other text, "t" or "True" included, reads as false.
    return field == kTrue;
}

QString ArchiveEscapeNumber(double value)
{
    return MStringUtils::FormatNumber(value, kPoint, -1, false);
}

double ArchiveUnescapeNumber(const QString& field)
{
    // A non-numeric field gives 0 rather than an error.
    return isNumeric(field) ? MStringUtils::ParseNumber(field, kPoint) : 0.0;
}

std::optional<qint32> ArchiveRoundLong(double value)
{
    return roundToInt<qint32>(value);
}

std::optional<qint16> ArchiveRoundInteger(double value)
{
    return roundToInt<qint16>(value);
}

QString ArchiveEscapeColor(quint32 color)
{
    // The cast keeps the bits: 0x80000005 becomes -2147483643, which the decoder maps back through
    // qint32.
    return ArchiveEscapeNumber(static_cast<qint32>(color));
}

std::optional<quint32> ArchiveUnescapeColor(const QString& field)
{
    // Rounded to qint32 first, so "-1" gives 0xFFFFFFFF, while "4294967295" does not fit and is
    // rejected.
    const std::optional<qint32> value = ArchiveRoundLong(ArchiveUnescapeNumber(field));
    if (!value)
        return std::nullopt;
    return static_cast<quint32>(*value);
}

QString ArchiveEscapeFont(const QFont& font)
{
    return QStringList{ArchiveEscapeString(font.family()),
                       ArchiveEscapeNumber(fontPointSize(font)),
                       ArchiveEscapeBoolean(font.bold()),
                       ArchiveEscapeBoolean(font.italic()),
                       ArchiveEscapeBoolean(font.underline()),
                       ArchiveEscapeBoolean(font.strikeOut())}
        .join(kFontSep);
}

QFont ArchiveUnescapeFont(const QString& field)
{
    // A new font starts as the library's default font, not Qt's.
    QFont font = VkCFont().ToQFont();
    const QStringList parts = field.split(kFontSep);
    // Fewer than six parts yields the default font unchanged; parts after the sixth are ignored.
    if (parts.size() < 6)
        return font;

    // A part that cannot be applied ends the decoding, as far as it got.
    const QString name = ArchiveUnescapeString(parts[0]);
    if (name.isEmpty())
        return font;
    font.setFamily(name);
    const double size = ArchiveUnescapeNumber(parts[1]);
    // Written negated so NaN, zero and negatives all stop here, keeping the family already set.
    if (!(size > 0) || !std::isfinite(size))
        return font;
    font.setPointSizeF(size);
    font.setBold(ArchiveUnescapeBoolean(parts[2]));
    font.setItalic(ArchiveUnescapeBoolean(parts[3]));
    font.setUnderline(ArchiveUnescapeBoolean(parts[4]));
    font.setStrikeOut(ArchiveUnescapeBoolean(parts[5]));
    return font;
}

QString ArchiveEscapeStringList(const QStringList& items)
{
    QStringList escaped;
    escaped.reserve(items.size());
    for (const QString& item : items)
        escaped.append(ArchiveEscapeString(item));
    return escaped.join(kListSep);
}

qint32 ArchiveUnescapeStringList(const QString& field, QStringList& items)
{
    // Items are unescaped in place; the count comes from the split, not from the loop.
    const qint32 count = MStringUtils::SplitQuoted(field, kListSep, items, true);
    for (QString& item : items)
        item = ArchiveUnescapeString(item);
    return count;
}

QString ArchiveEscapeExtender(const Extender& e)
{
    const auto number = [](const std::optional<double>& v) { return v ? ArchiveEscapeNumber(*v) : QString(); };
    const auto boolean = [](const std::optional<bool>& v) { return v ? ArchiveEscapeBoolean(*v) : QString(); };

    // Absent values leave their slot empty, so the field count stays 12 whichever properties
    // exist.
    QStringList slot(kExtenderSlots);
    slot[0] = e.Name ? ArchiveEscapeString(*e.Name) : QString();
    slot[1] = number(e.Top);
    slot[2] = number(e.Left);
    slot[3] = number(e.Width);
    slot[4] = number(e.Height);
    slot[5] = boolean(e.Visible);
    slot[6] = boolean(e.Default);
    slot[7] = boolean(e.Cancel);
    slot[8] = boolean(e.Enabled);
    // Unlike the other slots, ToolTipText is always quoted, as two bare quotes when absent.
    slot[9] = ArchiveEscapeString(e.ToolTipText.value_or(QString()));
    slot[10] = e.TabIndex ? ArchiveEscapeNumber(*e.TabIndex) : QString();
    slot[11] = boolean(e.TabStop);
    return MStringUtils::JoinStrings(slot, kListSep);
}

void ArchiveUnescapeExtender(const QString& field, Extender* extender)
{
    QStringList f;
    const qint32 count = MStringUtils::SplitQuoted(field, kListSep, f, true);
    // The count is checked before the null check, so a malformed text is logged even without a
    // target.
    if (count != kExtenderFields) {
        MDebugUtils::LogError(QStringLiteral("MArchiveUtils"), QStringLiteral("ArchiveUnescapeExtender"), 1,
                              QStringLiteral("Wrong number of elements. Received %1, Expected %2")
                                  .arg(count)
                                  .arg(kExtenderFields));
        return;
    }
    if (!extender)
        return;
    // Field 0, the name, is skipped.
    extender->Top = ArchiveUnescapeNumber(f[1]);
    extender->Left = ArchiveUnescapeNumber(f[2]);
    extender->Width = ArchiveUnescapeNumber(f[3]);
    extender->Height = ArchiveUnescapeNumber(f[4]);
    extender->Visible = ArchiveUnescapeBoolean(f[5]);
    extender->Default = ArchiveUnescapeBoolean(f[6]);
    extender->Cancel = ArchiveUnescapeBoolean(f[7]);
    extender->Enabled = ArchiveUnescapeBoolean(f[8]);
    extender->ToolTipText = ArchiveUnescapeString(f[9]);
    // A TabIndex that does not fit qint32 is stored as nullopt rather than clamped.
    extender->TabIndex = ArchiveRoundLong(ArchiveUnescapeNumber(f[10]));
    extender->TabStop = ArchiveUnescapeBoolean(f[11]);
}

QString ArchiveJoinFields(const QStringList& fields)
{
    return MStringUtils::JoinStrings(fields, kFieldSep);
}

qint32 ArchiveSplitFields(const QString& text, QStringList& fields)
{
    return MStringUtils::SplitQuoted(text, kFieldSep, fields, true);
}

} // namespace MArchiveUtils
