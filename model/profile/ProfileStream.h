#pragma once

#include <QAnyStringView>
#include <QByteArray>
#include <QSet>
#include <QString>

#include <optional>
#include <vector>

// A settings-style file written from empty, one key after another, by
// appending its lines to one buffer (UTF-8, CR LF): the form a profile
// takes while a document is written. It takes only the writes whose result
// appending gives: a plain name (printable ASCII without lower-case
// letters or blanks, so the name is its own canonical form, and without
// "[" or "]" in a section, "=" in a key, or a key opening with ";" or
// "["), into a new section or the one written last, of a key that section
// does not hold yet. For those its bytes are exactly what ProfileLines
// writes; any other write it refuses, untouched, and the caller carries
// on from the bytes in the general form.
class ProfileStream {
public:
    // Room for about that many bytes, when known.
    explicit ProfileStream(qsizetype expectedBytes = 0);

    // True when the write was taken.
    bool write(const QString& section, QAnyStringView key, QAnyStringView value);

    const QByteArray& bytes() const { return m_bytes; }

private:
    bool openSection(const QString& section);
    bool holdsKey(QByteArrayView key) const;
    void appendValue(QAnyStringView value);

    QByteArray m_bytes;
    QSet<QString> m_sections; // every section written
    std::optional<QString> m_section; // the one written last
    // The names of its keys, where they stand in m_bytes.
    struct Span {
        qsizetype offset;
        qsizetype size;
    };
    std::vector<Span> m_keys;
};
