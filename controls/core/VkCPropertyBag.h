#pragma once

#include "core/VkCFont.h"

#include <QJsonObject>
#include <QString>
#include <QStringList>
#include <QVariantMap>

// The stored properties of one control, keyed by property name. Reading takes
// a default that is returned when nothing is stored under the key; writing
// takes a default too, and a value equal to it is not stored (an entry stored
// earlier under the key is removed), so a layout holds only what differs.
//
// Values are kept as QVariant: integers (qint32), colours (quint32, shown as
// "0x8000000F" text in JSON), doubles, booleans, texts, fonts (a map of
// Name, Size, Bold, Italic, Underline, Strikethrough, Weight, Charset) and
// pictures (a path text, or a QPixmap held in memory, whose JSON form is
// {"Png": "<base64 PNG data>"}; FromJson gives the QPixmap back).
// Fonts are handed out as a new font object on every read, so two readers
// never share one by accident.
class VkCPropertyBag {
public:
    VkCPropertyBag() = default;
    explicit VkCPropertyBag(const QVariantMap& values) : m_values(values) {}

    bool Contains(const QString& key) const { return m_values.contains(key); }
    bool IsEmpty() const { return m_values.isEmpty(); }
    QStringList Keys() const { return m_values.keys(); }
    const QVariantMap& Values() const { return m_values; }

    QVariant ReadProperty(const QString& key, const QVariant& defaultValue) const;
    void WriteProperty(const QString& key, const QVariant& value, const QVariant& defaultValue);

    // Typed access. A stored value that does not convert (a text for a
    // number, a number beyond the type's range) gives the default.
    qint32 ReadLong(const QString& key, qint32 defaultValue) const;
    qint16 ReadInteger(const QString& key, qint16 defaultValue) const;
    quint32 ReadColor(const QString& key, quint32 defaultValue) const;
    double ReadDouble(const QString& key, double defaultValue) const;
    bool ReadBool(const QString& key, bool defaultValue) const;
    QString ReadString(const QString& key, const QString& defaultValue) const;
    // Always a new font object: from the stored value, else a copy of
    // defaultValue (null when both are missing).
    VkFontPtr ReadFont(const QString& key, const VkFontPtr& defaultValue) const;

    void WriteLong(const QString& key, qint32 value, qint32 defaultValue);
    void WriteInteger(const QString& key, qint16 value, qint16 defaultValue);
    void WriteColor(const QString& key, quint32 value, quint32 defaultValue);
    void WriteDouble(const QString& key, double value, double defaultValue);
    void WriteBool(const QString& key, bool value, bool defaultValue);
    void WriteString(const QString& key, const QString& value, const QString& defaultValue);
    // Fonts compare by their settings; a null font is not stored.
    void WriteFont(const QString& key, const VkFontPtr& value, const VkFontPtr& defaultValue);

    // JSON form used by the window layouts.
    static VkCPropertyBag FromJson(const QJsonObject& object);
    QJsonObject ToJson() const;

    static QVariantMap FontToMap(const VkCFont& font);
    static VkFontPtr FontFromMap(const QVariantMap& map);

private:
    QVariantMap m_values;
};
