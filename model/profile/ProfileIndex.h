#pragma once

#include "ProfileKeyName.h"
#include "ProfileSyntax.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QHash>
#include <QString>

#include <array>
#include <vector>

// A settings-style file as read, answering reads straight from its bytes:
// the form a profile takes while a document is read. It is built in one
// pass over the bytes and holds, besides them, one offset per key line and
// a small record per section; a value becomes a QString only when it is
// read. It answers exactly as ProfileData does for the same file (section
// and key names matched by their canonical forms, the first section and
// the first key of a name winning, values trimmed, unquoted and cut, a
// line that is not valid UTF-8 read as Windows-1252).
class ProfileIndex {
public:
    explicit ProfileIndex(QByteArray bytes);
    ProfileIndex(const ProfileIndex&) = delete;
    ProfileIndex& operator=(const ProfileIndex&) = delete;

    const QByteArray& bytes() const { return m_bytes; }

    // As ProfileData::read.
    bool read(const QString& section, const QString& key, QString& value) const;
    // The same value as a view, valid until the next read: no string is made.
    bool readView(const QString& section, const QString& key, QStringView& value) const;

    // Readers ask for the keys of one section after another: the section
    // is found once (-1: there is none), and its keys are asked for
    // through what it gave, with the same answers as above.
    qsizetype section(const QString& name) const { return findSection(name); }
    bool read(qsizetype section, const QString& key, QString& value) const;
    bool readView(qsizetype section, const QString& key, QStringView& value) const;
    // The same for a key named in Latin-1 text, as readers name them.
    bool read(qsizetype section, const ProfileKeyName& key, QString& value) const;
    bool readView(qsizetype section, const ProfileKeyName& key, QStringView& value) const;

private:
    struct Section {
        quint32 name; // offset of the name (blanks dropped) in m_bytes
        quint32 firstKey; // in m_keyLines
        quint32 keyCount;
        // Readers ask for the keys of a section in the order they stand:
        // the search starts after the key found last. Only when no two of
        // its keys share a name, so the first of a name still wins.
        mutable quint32 cursor = 0;
        quint32 nameSize : 29;
        quint32 duplicates : 1;
        quint32 plainName : 1; // ASCII: its canonical form is its upper case
        quint32 firstOfName : 1; // the section a name finds
    };

    struct KeySieve;
    void parse();
    void addSection(const char* nameBegin, const char* nameEnd, const char* lineBegin, const char* lineEnd,
                    size_t firstKey);
    void closeSection(KeySieve& sieve, size_t keyCount);
    bool repeatsKey(const KeySieve& sieve, quint64 print, quint32 line) const;
    void indexSections();
    qsizetype findSection(const QString& section) const;
    qsizetype findKey(const Section& section, const QString& key, bool asciiKey) const;
    bool keyIs(quint32 line, const QString& key, bool asciiKey) const;
    // The "=" of the line when its key is key in plain characters; null
    // otherwise.
    const char* plainKeyIs(quint32 line, const QString& key) const;
    const char* plainKeyIs(quint32 line, const ProfileKeyName& key) const;
    bool foldedKeyIs(quint32 line, const QString& key, bool asciiKey) const;
    const char* keyEquals(quint32 line) const;
    QString foldedKey(quint32 line) const;
    bool sameKeys(quint32 first, quint32 second) const;
    bool sectionIs(qsizetype index, QStringView name) const;
    bool plainSectionIs(qsizetype index, const QString& name) const;
    bool sameSections(qsizetype first, qsizetype second) const;
    // The key line at offset, found in section/key; -1 when it is missing.
    // equals: the line's "=" when the look-up found it and the name before
    // it is ASCII; null otherwise.
    qsizetype findLine(const QString& section, const QString& key, const char*& equals) const;
    qsizetype findLine(qsizetype section, const QString& key, const char*& equals) const;
    qsizetype findLine(qsizetype section, const ProfileKeyName& key, const char*& equals) const;
    qsizetype findOtherLine(qsizetype section, const ProfileKeyName& key, const char*& equals) const;
    qsizetype findCanonicalLine(const Section& section, const QString& key) const;
    bool viewAt(qsizetype line, const char* equals, QStringView& value) const;
    template <typename Key>
    qsizetype nextKey(const Section& section, const Key& key, const char*& equals) const;
    template <typename Where, typename Key>
    bool readLine(const Where& section, const Key& key, QString& value) const;
    template <typename Where, typename Key>
    bool viewLine(const Where& section, const Key& key, QStringView& value) const;
    // The value of the key line at offset; false when it reads as missing.
    bool valueAt(quint32 line, QString& value, const char* equals = nullptr) const;
    // The value part of an ASCII key line, trimmed, unquoted and cut; null
    // when the line is not ASCII.
    QByteArrayView asciiValueAt(quint32 line, const char* equals = nullptr) const;
    // valueAt for a line that is not ASCII.
    bool decodedValueAt(quint32 line, QString& value) const;
    QString shared(const char* text, qsizetype size) const;

    QByteArray m_bytes;
    std::vector<quint32> m_keyLines; // offset of each key line (blanks dropped), section by section
    std::vector<Section> m_sections;
    QHash<quint32, QString> m_names; // canonical names of the sections not plainName
    // Sections by name hash (open addressing): a slot holds the section's
    // index + 1 (0: empty) in its low bits and, in the bits above, a part
    // of the name's hash, so most names of another hash are passed over
    // without a look at their bytes, which lie anywhere in the file.
    std::vector<quint32> m_table;
    quint32 m_indexMask = 0;
    quint32 slotTag(size_t hash) const { return quint32(hash >> 32) & ~m_indexMask; }
    // Equal short values (classes, names of copied items) share one string.
    struct Shared {
        quint32 offset = 0;
        quint32 size = 0;
        size_t hash = 0;
        int misses = 0; // other values in a row since it was last found
        QString text; // null until the value is found a second time
    };
    static constexpr int kSharedMisses = 4;
    mutable std::array<Shared, 4096> m_shared;
    mutable QString m_lastSection;
    mutable qsizetype m_lastSectionIndex = -1;
    // What readView gives a view of.
    mutable std::array<char16_t, ProfileSyntax::MaxValueLength> m_view;
    mutable QString m_viewText;
};
