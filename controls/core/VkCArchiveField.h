#pragma once

#include "core/VkCFont.h"

#include <QString>
#include <QStringList>

#include <functional>

// One field of a control's archive string: how to write it from the
// control's property and how to give it back to the property's setter.
// Controls list their fields (after the extender text, which the frame adds
// as field 0) in VkControl::ArchiveFields with the factories below, which
// apply the library's field encodings:
//   String, Bool  - quoted text, "T"/"F";
//   Number        - full-precision number text;
//   Long, Integer - number text; read back rounded to the nearest integer
//                   (halves to even), rejected when beyond 32 / 16 bits;
//   Color         - the signed 32-bit value as number text;
//   Font          - the six "#"-joined parts; read back as a new font object.
// A getter that cannot produce its field throws; a field that cannot be
// decoded (an integer out of range) makes the setter report false. Both stop
// the archive frame, which reports the field's index.
class VkCArchiveField {
public:
    using Getter = std::function<QString()>;
    using Setter = std::function<bool(const QString& field)>;

    VkCArchiveField(Getter getter, Setter setter);

    static VkCArchiveField String(std::function<QString()> get, std::function<void(const QString&)> set);
    static VkCArchiveField Bool(std::function<bool()> get, std::function<void(bool)> set);
    static VkCArchiveField Number(std::function<double()> get, std::function<void(double)> set);
    static VkCArchiveField Long(std::function<qint32()> get, std::function<void(qint32)> set);
    static VkCArchiveField Integer(std::function<qint16()> get, std::function<void(qint16)> set);
    static VkCArchiveField Color(std::function<quint32()> get, std::function<void(quint32)> set);
    static VkCArchiveField Font(std::function<VkFontPtr()> get, std::function<void(const VkFontPtr&)> set);
    static VkCArchiveField StringList(std::function<QStringList()> get, std::function<void(const QStringList&)> set);
    // The 16-bit surface setting that the label, the frame and the text edits
    // carry after their Appearance field: written as 0, read back checked to
    // be a 16-bit number and otherwise ignored.
    static VkCArchiveField SurfaceSetting();

    QString Write() const { return m_getter(); }
    bool Read(const QString& field) const { return m_setter(field); }

private:
    Getter m_getter;
    Setter m_setter;
};
