#pragma once

#include <QAnyStringView>
#include <QByteArray>
#include <QByteArrayView>
#include <QHash>
#include <QSet>
#include <QString>
#include <QVarLengthArray>

#include <vector>

// A settings-style file as read, answering reads straight from its bytes:
// the form a profile takes while a document is read. One pass over the
// bytes finds the sections (where each one's lines are in the bytes), which
// are looked up by their canonical names; a section's key lines are listed
// when it is looked up, and a value becomes a QString only when it is read.
// It answers exactly as the lines of ProfileLines do for the same file: the
// first section and the first key of a name win, values come trimmed,
// unquoted and cut, and a line that is not valid UTF-8 reads as
// Windows-1252.
class ProfileIndex {
public:
    // A key line of a section: the whole line and its name, blanks dropped;
    // views into the index's bytes.
    struct KeyLine {
        QByteArrayView line;
        QByteArrayView name;
    };
    // The key lines of a section, in the order of the file.
    using Keys = QVarLengthArray<KeyLine, 16>;

    explicit ProfileIndex(QByteArray bytes);
    ProfileIndex(const ProfileIndex&) = delete;
    ProfileIndex& operator=(const ProfileIndex&) = delete;

    const QByteArray& bytes() const { return m_bytes; }

    // The key lines of the section of that name; none when there is no
    // such section. Readers list a section once and read its keys through
    // the list.
    Keys keys(const QString& section) const;
    // The value of the key among the section's key lines; False (value
    // untouched) when the key is missing or the value reads as missing.
    bool read(const Keys& keys, QAnyStringView key, QString& value) const;

private:
    // The lines of a section after its header, as offsets into the bytes.
    struct Section {
        quint32 begin = 0;
        quint32 end = 0;
    };

    // The canonical form of a header's name, in m_bytes when the name
    // stands so in the file, else in m_foldedNames.
    QByteArrayView canonicalName(QByteArrayView line, QByteArrayView name);
    bool readValue(QByteArrayView line, QString& value) const;

    QByteArray m_bytes;
    // Canonical section names that do not stand so in the file.
    std::vector<QByteArray> m_foldedNames;
    // Canonical name (in m_bytes or m_foldedNames) -> first section of it.
    QHash<QByteArrayView, Section> m_sections;
    // The values read so far, each one string that every read of it gives.
    mutable QSet<QString> m_values;
};
