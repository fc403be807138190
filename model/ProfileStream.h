#pragma once

#include <QByteArray>
#include <QString>

#include <vector>

// A settings-style file written from empty, one key after another, straight
// into its bytes (UTF-8, CR LF): the form a profile takes while a document
// is written. It takes only the writes whose result it can tell by
// appending: a plain name (printable ASCII without lower-case letters,
// blanks, "[" or "]" in a section, "=" in a key, or a key opening with
// ";"), into a new section or the one written last, of a key that section
// does not hold yet. For those its bytes are exactly what ProfileData
// writes; any other write it refuses, untouched, and the caller carries on
// from the bytes in the general form.
class ProfileStream {
public:
    // True when the write was taken.
    bool write(const QString& section, const QString& key, const QString& value);

    const QByteArray& bytes() const { return m_bytes; }

private:
    struct Span {
        qsizetype offset;
        qsizetype size;
    };
    struct Slot {
        size_t hash = 0;
        Span name{-1, 0};
    };

    bool openSection(const QString& section);
    bool holdsKey(const QString& key) const;
    bool findOrAddSection(Span name, size_t hash);
    void growSections();
    void appendValue(const QString& value);

    QByteArray m_bytes;
    QString m_section; // the section written last, as given
    std::vector<Span> m_keys; // its keys, in m_bytes
    // Every section written, by name in m_bytes (open addressing).
    std::vector<Slot> m_slots;
    qsizetype m_sectionCount = 0;
};
