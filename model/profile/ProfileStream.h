#pragma once

#include <QByteArray>
#include <QLatin1StringView>
#include <QString>
#include <QStringView>

#include <span>
#include <vector>

class ProfileKey;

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
    bool write(const QString& section, QLatin1StringView key, const QString& value);
    bool write(const QString& section, QLatin1StringView key, QLatin1StringView value);
    // The keys in order into one section, each taken as write() takes it
    // alone: the section is found once and each key costs only its line.
    // Returns how many were taken, from the first; the caller writes the
    // rest in the general form.
    qsizetype write(const QString& section, std::span<const ProfileKey> keys);

    const QByteArray& bytes() const;
    // Room for that many bytes in all, so they are written without a copy.
    void reserve(qsizetype bytes);

private:
    struct Span {
        qsizetype offset;
        qsizetype size;
    };
    // A section written, by its name's hash and where its header lies in
    // m_bytes; small, so the table of a large document stays in cache.
    struct Slot {
        quint32 hash = 0;
        quint32 header = 0; // offset of "[" + 1; 0 for an empty slot
    };

    template <typename Key, typename Value>
    bool writeKey(const QString& section, Key key, Value value);
    // Makes section the one written to: the one written last, or a new one.
    bool enterSection(const QString& section);
    bool isCurrent(const QString& section) const;
    bool openSection(const QString& section);
    template <typename Key>
    bool holdsKey(Key key) const;
    // The line of a key the section does not hold yet.
    template <typename Key, typename Value>
    void appendKey(Key key, quint64 keyBit, Value value);
    bool findOrAddSection(qsizetype nameOffset, qsizetype size, quint32 hash);
    // To size slots, a power of two.
    void growSections(size_t size);
    // Room for size more bytes at the end; the caller fills it. Every line
    // asks, so the common case costs no call.
    char* extend(qsizetype size)
    {
        const qsizetype at = m_size;
        if (m_bytes.size() - at < size)
            grow(size);
        m_size = at + size;
        return m_bytes.data() + at;
    }
    void grow(qsizetype size);
    void appendValue(QStringView value);
    void appendValue(QLatin1StringView value);

    // The bytes written are the first m_size; the buffer runs ahead of them
    // so a line costs no resize, and is cut to them when they are asked for.
    mutable QByteArray m_bytes;
    qsizetype m_size = 0;
    // The name of the section written last, where it lies in m_bytes; no
    // string is kept, so a writer may build its section names in one
    // buffer it rewrites.
    qsizetype m_sectionName = 0;
    qsizetype m_sectionSize = -1;
    std::vector<Span> m_keys; // its keys, in m_bytes
    quint64 m_keyBits = 0; // a sieve of their names
    // Every section written, by name in m_bytes (open addressing).
    std::vector<Slot> m_slots;
    qsizetype m_sectionCount = 0;
};
