/*
 * Implements the shared font object: creation with defaults, conversion from and to QFont,
 * field-by-field copy and comparison. Each setter stores a value and then emits FontChanged with
 * the property's name. Boldness lives in the weight, so SetBold and SetWeight write the same
 * field, and Bold reads it back against a threshold.
 */
#include "core/VkCFont.h"

VkCFont::VkCFont() = default;
VkCFont::~VkCFont() = default;

VkFontPtr VkCFont::Create()
{
    return std::make_shared<VkCFont>();
}

VkFontPtr VkCFont::FromQFont(const QFont& font)
{
    auto result = Create();
    result->m_name = font.family();
    const double points = font.pointSizeF();
    // A font sized in pixels reports a point size of -1, and the default size is then kept.
    if (points > 0)
        result->m_size = points;
    result->m_weight = static_cast<qint16>(font.weight());
    result->m_italic = font.italic();
    result->m_underline = font.underline();
    result->m_strikethrough = font.strikeOut();
    return result;
}

void VkCFont::SetName(const QString& name)
{
    m_name = name;
    emit FontChanged(QStringLiteral("Name"));
}

void VkCFont::SetSize(double points)
{
    // Zero or negative sizes are ignored, yet FontChanged is still emitted.
    if (points > 0)
        m_size = points;
    emit FontChanged(QStringLiteral("Size"));
}

void VkCFont::SetBold(bool bold)
{
    // Bold maps to 700 and not bold to 400, one on each side of the 550 threshold that Bold()
    // uses. So SetBold(false) also replaces any other weight, for example 300 becomes 400.
    m_weight = bold ? 700 : 400;
    emit FontChanged(QStringLiteral("Bold"));
}

void VkCFont::SetItalic(bool italic)
{
    m_italic = italic;
    emit FontChanged(QStringLiteral("Italic"));
}

void VkCFont::SetUnderline(bool underline)
{
    m_underline = underline;
    emit FontChanged(QStringLiteral("Underline"));
}

void VkCFont::SetStrikethrough(bool strikethrough)
{
    m_strikethrough = strikethrough;
    emit FontChanged(QStringLiteral("Strikethrough"));
}

void VkCFont::SetWeight(qint16 weight)
{
    // Out-of-range weights are clamped, for example 0 becomes 1 and 2000 becomes 1000.
    m_weight = qBound(qint16(1), weight, qint16(1000));
    emit FontChanged(QStringLiteral("Weight"));
}

void VkCFont::SetCharset(qint16 charset)
{
    m_charset = charset;
    emit FontChanged(QStringLiteral("Charset"));
}

VkFontPtr VkCFont::Clone() const
{
    // The copy is a fresh object, so connections to this font's FontChanged are not carried over.
    auto copy = Create();
    copy->m_name = m_name;
    copy->m_size = m_size;
    copy->m_weight = m_weight;
    copy->m_italic = m_italic;
    copy->m_underline = m_underline;
    copy->m_strikethrough = m_strikethrough;
    copy->m_charset = m_charset;
    return copy;
}

bool VkCFont::SameAs(const VkCFont& other) const
{
    return m_name.compare(other.m_name, Qt::CaseInsensitive) == 0 && m_size == other.m_size
        && m_weight == other.m_weight && m_italic == other.m_italic
        && m_underline == other.m_underline && m_strikethrough == other.m_strikethrough
        && m_charset == other.m_charset;
}

QFont VkCFont::ToQFont() const
{
    // QFont(QString) would read the name as a comma-separated list of
    // families, trimmed and unquoted; the face name is one plain text.
    QFont font;
    font.setFamily(m_name);
    font.setPointSizeF(m_size);
    // The charset is not applied to the QFont.
    font.setWeight(static_cast<QFont::Weight>(m_weight));
    font.setItalic(m_italic);
    font.setUnderline(m_underline);
    font.setStrikeOut(m_strikethrough);
    return font;
}
