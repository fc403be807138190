#pragma once

#include <QAnyStringView>
#include <QByteArray>
#include <QByteArrayView>
#include <QHash>
#include <QString>

#include <vector>

// A settings-style file as read, answering reads straight from its bytes:
// the form a profile takes while a document is read. One pass over the
// bytes finds the sections and, in each, its key lines (offsets into the
// bytes); sections are looked up by their canonical names, and a value
// becomes a QString only when it is read. It answers exactly as the lines
// of ProfileLines do for the same file: the first section and the first
// key of a name win, values come trimmed, unquoted and cut, and a line
// that is not valid UTF-8 reads as Windows-1252.
class ProfileIndex {
public:
    explicit ProfileIndex(QByteArray bytes);
    ProfileIndex(const ProfileIndex&) = delete;
    ProfileIndex& operator=(const ProfileIndex&) = delete;

    const QByteArray& bytes() const { return m_bytes; }

    // The section of that name, -1 when there is none. Readers find a
    // section once and read its keys through it.
    qsizetype section(const QString& name) const;
    // The value of the key in the section; False (value untouched) when
    // the section or the key is missing or the value reads as missing.
    bool read(qsizetype section, QAnyStringView key, QString& value) const;

private:
    // A key line is where it starts in m_bytes, blanks dropped.
    using KeyLine = quint32;
    // A section's key lines, in m_keys.
    struct Section {
        quint32 firstKey;
        quint32 keyCount;
    };

    void addLine(QByteArrayView line);
    void addSection(QByteArrayView line, QByteArrayView name);
    bool keyIs(KeyLine key, QByteArrayView name) const;
    bool valueAt(KeyLine key, QString& value) const;
    // The key line's name, blanks dropped, and the rest from its "=".
    QByteArrayView nameAt(KeyLine key) const;
    QByteArrayView restAt(KeyLine key) const;
    // The whole line of a key, decoded as the lines form decodes it.
    QString decodedLine(KeyLine key) const;
    QByteArrayView lineFrom(quint32 offset) const;

    QByteArray m_bytes;
    std::vector<KeyLine> m_keys;
    std::vector<Section> m_sections;
    // Canonical section names that do not stand so in the file.
    std::vector<QByteArray> m_foldedNames;
    // Canonical name (in m_bytes or m_foldedNames) -> first section of it.
    QHash<QByteArrayView, qsizetype> m_sectionIndex;
};
