/*
 * Implements a store of QVariant values by key. Typed reads fall back to the caller's default on a
 * missing or unusable value, and typed writes drop a key whose value equals the default. Whole
 * numbers are parsed by ToWhole from numbers or from decimal and hexadecimal texts. Colours are
 * kept as unsigned values that ToJson writes as "0x" texts, and fonts travel as maps. Pictures
 * become base64 PNG objects in ToJson and are turned back into pixmaps by FromJson.
 */
#include "core/VkCPropertyBag.h"

#include <QBuffer>
#include <QGuiApplication>
#include <QImage>
#include <QJsonValue>
#include <QPixmap>

#include <charconv>
#include <cmath>
#include <limits>
#include <optional>

namespace {

bool IsHexText(const QVariant& value)
{
    // Only strings can be hexadecimal; a number in the bag is never treated as a bit pattern.
    if (value.typeId() != QMetaType::QString)
        return false;
    const QString text = value.toString().trimmed();
    return text.startsWith(QLatin1String("0x"), Qt::CaseInsensitive)
        || text.startsWith(QLatin1String("&H"), Qt::CaseInsensitive);
}

// A whole number from a stored value: integral numbers, and texts in
// decimal or with a "0x" (or "&H") prefix in hexadecimal, the latter read as
// 32-bit patterns so "0x80000005" is the colour value.
std::optional<qint64> ToWhole(const QVariant& value)
{
    switch (value.typeId()) {
    case QMetaType::Bool:
        // A JSON true or false is never a number here, so ReadLong and ReadColor return their
        // default for it.
        return std::nullopt;
    case QMetaType::QString: {
        // toLatin1 turns characters outside Latin-1 into '?', so such texts fail to parse.
        const QByteArray text = value.toString().trimmed().toLatin1();
        const bool hex = IsHexText(value);
        // Skips the prefix; both "0x" and "&H" are two characters long.
        const char* first = text.constData() + (hex ? 2 : 0);
        const char* last = text.constData() + text.size();
        if (hex) {
            quint64 parsed = 0;
            auto [ptr, ec] = std::from_chars(first, last, parsed, 16);
            // The whole text must be hex digits. Trailing characters, an empty text, or a value
            // beyond 32 bits fail, for example "0x1FFFFFFFF" is rejected.
            if (ec != std::errc() || ptr != last || first == last || parsed > 0xFFFFFFFFull)
                return std::nullopt;
            return static_cast<qint64>(parsed);
        }
        qint64 parsed = 0;
        auto [ptr, ec] = std::from_chars(first, last, parsed, 10);
        // from_chars accepts a leading minus but not a plus sign, so "-5" gives -5 while "+5"
        // fails.
        if (ec != std::errc() || ptr != last || first == last)
            return std::nullopt;
        return parsed;
    }
    default: {
        bool ok = false;
        const double number = value.toDouble(&ok);
        // Fractions, infinities, NaN and magnitudes above 9e15 fail. The bound keeps values where
        // a double holds integers exactly. For example, 3.0 gives 3 and 3.5 gives nothing.
        if (!ok || !std::isfinite(number) || number != std::trunc(number)
            || std::fabs(number) > 9.0e15)
            return std::nullopt;
        return static_cast<qint64>(number);
    }
    }
}

bool IsFontMap(const QVariant& value)
{
    return value.typeId() == QMetaType::QVariantMap;
}

// A picture held in memory (a bag filled by a control, not from a layout)
// has no path to store: its JSON form is {"Png": "<base64 PNG data>"}.
const QString kPictureKey = QStringLiteral("Png");

bool IsPicture(const QVariant& value)
{
    return value.typeId() == QMetaType::QPixmap || value.typeId() == QMetaType::QImage;
}

QJsonValue PictureToJson(const QVariant& value)
{
    // A pixmap is converted to an image first. A null image or a failed PNG encoding writes JSON
    // null.
    const QImage image = value.typeId() == QMetaType::QImage ? value.value<QImage>()
                                                             : value.value<QPixmap>().toImage();
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    if (image.isNull() || !image.save(&buffer, "PNG"))
        return QJsonValue::Null;
    return QJsonObject{{kPictureKey, QString::fromLatin1(png.toBase64())}};
}

// The picture object the controls read back, from its JSON form. Anything
// else, and data that is not a PNG picture, stays as it was (a control then
// reads no picture).
std::optional<QPixmap> PictureFromJson(const QVariant& value)
{
    // Without a QGuiApplication no pixmap can be made, so the value stays a map.
    if (value.typeId() != QMetaType::QVariantMap || !qGuiApp)
        return std::nullopt;
    const QVariantMap map = value.toMap();
    const QVariant data = map.value(kPictureKey);
    // Only a map whose single key is Png with a string value counts; font maps and other objects
    // are left untouched.
    if (map.size() != 1 || data.typeId() != QMetaType::QString)
        return std::nullopt;
    const auto decoded = QByteArray::fromBase64Encoding(data.toString().toLatin1(),
                                                        QByteArray::AbortOnBase64DecodingErrors);
    QImage image;
    if (!decoded || !image.loadFromData(*decoded, "PNG"))
        return std::nullopt;
    return QPixmap::fromImage(image);
}

} // namespace

QVariant VkCPropertyBag::ReadProperty(const QString& key, const QVariant& defaultValue) const
{
    // Raw access: no type checks, and the stored QVariant is returned as it is.
    return m_values.value(key, defaultValue);
}

void VkCPropertyBag::WriteProperty(const QString& key, const QVariant& value, const QVariant& defaultValue)
{
    if (value == defaultValue)
        m_values.remove(key);
    else
        m_values.insert(key, value);
}

qint32 VkCPropertyBag::ReadLong(const QString& key, qint32 defaultValue) const
{
    const auto found = m_values.constFind(key);
    if (found == m_values.constEnd())
        return defaultValue;
    const auto whole = ToWhole(*found);
    if (!whole)
        return defaultValue;
    // Hexadecimal texts are 32-bit patterns; decimal values must fit.
    if (IsHexText(*found))
        return static_cast<qint32>(static_cast<quint32>(*whole));
    if (*whole < std::numeric_limits<qint32>::min() || *whole > std::numeric_limits<qint32>::max())
        return defaultValue;
    return static_cast<qint32>(*whole);
}

qint16 VkCPropertyBag::ReadInteger(const QString& key, qint16 defaultValue) const
{
    const qint32 value = ReadLong(key, defaultValue);
    // Values outside the 16-bit range give the default rather than a truncated value, for example
    // 40000 gives the default.
    if (value < std::numeric_limits<qint16>::min() || value > std::numeric_limits<qint16>::max())
        return defaultValue;
    return static_cast<qint16>(value);
}

quint32 VkCPropertyBag::ReadColor(const QString& key, quint32 defaultValue) const
{
    const auto found = m_values.constFind(key);
    if (found == m_values.constEnd())
        return defaultValue;
    const auto whole = ToWhole(*found);
    // Both the signed and the unsigned form of a 32-bit value are accepted. Anything outside that
    // span, such as the number 4294967296, gives the default.
    if (!whole || *whole < std::numeric_limits<qint32>::min() || *whole > 0xFFFFFFFFll)
        return defaultValue;
    // Negative numbers are the signed form of the same 32 bits.
    return static_cast<quint32>(static_cast<qint64>(*whole) & 0xFFFFFFFFll);
}

double VkCPropertyBag::ReadDouble(const QString& key, double defaultValue) const
{
    const auto found = m_values.constFind(key);
    // Texts are not parsed as numbers, so "12.5" gives the default; booleans are refused too.
    if (found == m_values.constEnd() || found->typeId() == QMetaType::QString
        || found->typeId() == QMetaType::Bool)
        return defaultValue;
    bool ok = false;
    const double value = found->toDouble(&ok);
    return ok ? value : defaultValue;
}

bool VkCPropertyBag::ReadBool(const QString& key, bool defaultValue) const
{
    const auto found = m_values.constFind(key);
    if (found == m_values.constEnd())
        return defaultValue;
    // Booleans are read directly. Any whole number other than zero is true, for example "0x0" is
    // false and 2 is true.
    if (found->typeId() == QMetaType::Bool)
        return found->toBool();
    const auto whole = ToWhole(*found);
    return whole ? *whole != 0 : defaultValue;
}

QString VkCPropertyBag::ReadString(const QString& key, const QString& defaultValue) const
{
    const auto found = m_values.constFind(key);
    // Only a real string is returned; a number stored under the key gives the default.
    if (found == m_values.constEnd() || found->typeId() != QMetaType::QString)
        return defaultValue;
    return found->toString();
}

VkFontPtr VkCPropertyBag::ReadFont(const QString& key, const VkFontPtr& defaultValue) const
{
    const auto found = m_values.constFind(key);
    // Each call returns a new font object. With no stored font the default is cloned, so the
    // caller never shares the default's object; a null default stays null.
    if (found != m_values.constEnd() && IsFontMap(*found))
        return FontFromMap(found->toMap());
    return defaultValue ? defaultValue->Clone() : nullptr;
}

void VkCPropertyBag::WriteLong(const QString& key, qint32 value, qint32 defaultValue)
{
    if (value == defaultValue)
        m_values.remove(key);
    else
        m_values.insert(key, value);
}

void VkCPropertyBag::WriteInteger(const QString& key, qint16 value, qint16 defaultValue)
{
    // Stored as qint32 through WriteLong, so ReadInteger reads the same value back.
    WriteLong(key, value, defaultValue);
}

void VkCPropertyBag::WriteColor(const QString& key, quint32 value, quint32 defaultValue)
{
    if (value == defaultValue)
        m_values.remove(key);
    else
        m_values.insert(key, QVariant::fromValue<quint32>(value));
}

void VkCPropertyBag::WriteDouble(const QString& key, double value, double defaultValue)
{
    if (value == defaultValue)
        m_values.remove(key);
    else
        m_values.insert(key, value);
}

void VkCPropertyBag::WriteBool(const QString& key, bool value, bool defaultValue)
{
    if (value == defaultValue)
        m_values.remove(key);
    else
        m_values.insert(key, value);
}

void VkCPropertyBag::WriteString(const QString& key, const QString& value, const QString& defaultValue)
{
    if (value == defaultValue)
        m_values.remove(key);
    else
        m_values.insert(key, value);
}

void VkCPropertyBag::WriteFont(const QString& key, const VkFontPtr& value, const VkFontPtr& defaultValue)
{
    // A null font is never written, and with a null default every non-null font is written.
    if (!value || (defaultValue && value->SameAs(*defaultValue)))
        m_values.remove(key);
    else
        m_values.insert(key, FontToMap(*value));
}

QVariantMap VkCPropertyBag::FontToMap(const VkCFont& font)
{
    return {
        {QStringLiteral("Name"), font.Name()},
        {QStringLiteral("Size"), font.Size()},
        {QStringLiteral("Bold"), font.Bold()},
        {QStringLiteral("Italic"), font.Italic()},
        {QStringLiteral("Underline"), font.Underline()},
        {QStringLiteral("Strikethrough"), font.Strikethrough()},
        {QStringLiteral("Weight"), int(font.Weight())},
        {QStringLiteral("Charset"), int(font.Charset())},
    };
}

VkFontPtr VkCPropertyBag::FontFromMap(const QVariantMap& map)
{
    // The map is read through a bag, so the same lenient typed reads apply to each part.
    const VkCPropertyBag parts(map);
    auto font = VkCFont::Create();
    // Settings are given quietly: nobody listens to a new object yet.
    const QSignalBlocker quiet(font.get());
    font->SetName(parts.ReadString(QStringLiteral("Name"), font->Name()));
    // A size of zero or less is ignored by SetSize, keeping the default.
    font->SetSize(parts.ReadDouble(QStringLiteral("Size"), font->Size()));
    // Bold is applied after Weight and overrides it when both are present. For example, Weight 600
    // with Bold true ends at 700, and with Bold false ends at 400.
    if (parts.Contains(QStringLiteral("Weight")))
        font->SetWeight(parts.ReadInteger(QStringLiteral("Weight"), font->Weight()));
    if (parts.Contains(QStringLiteral("Bold")))
        font->SetBold(parts.ReadBool(QStringLiteral("Bold"), font->Bold()));
    // Missing style keys mean off.
    font->SetItalic(parts.ReadBool(QStringLiteral("Italic"), false));
    font->SetUnderline(parts.ReadBool(QStringLiteral("Underline"), false));
    font->SetStrikethrough(parts.ReadBool(QStringLiteral("Strikethrough"), false));
    font->SetCharset(parts.ReadInteger(QStringLiteral("Charset"), 0));
    return font;
}

VkCPropertyBag VkCPropertyBag::FromJson(const QJsonObject& object)
{
    // Pictures in JSON form are converted back to pixmaps; font maps and every other value stay as
    // toVariantMap gives them.
    QVariantMap values = object.toVariantMap();
    for (auto it = values.begin(); it != values.end(); ++it) {
        if (const auto picture = PictureFromJson(*it))
            *it = QVariant::fromValue(*picture);
    }
    return VkCPropertyBag(values);
}

QJsonObject VkCPropertyBag::ToJson() const
{
    QJsonObject object;
    for (auto it = m_values.constBegin(); it != m_values.constEnd(); ++it) {
        if (it->typeId() == QMetaType::UInt)
            object.insert(it.key(), QStringLiteral("0x")
                                        + QString::number(it->toUInt(), 16).toUpper().rightJustified(8, QLatin1Char('0')));
        else if (IsPicture(*it))
            object.insert(it.key(), PictureToJson(*it));
        else
            object.insert(it.key(), QJsonValue::fromVariant(*it));
    }
    return object;
}
