#pragma once

#include <QHash>
#include <QHashFunctions>
#include <QList>
#include <QString>

// A settings-style file (sections in square brackets holding key=value
// lines) held in memory. It answers reads and takes writes exactly as the
// file-level operations of CProfile do, so a document can be parsed once
// and served from memory, or built in memory and written once:
//
// - section and key names match without regard to case (Unicode case
//   folding), blanks around the names ignored; the first section of a name
//   and in it the first key of a name win;
// - a value loses the blanks around it and one pair of enclosing quotes
//   ("..." or '...') and is cut to 254 characters; a value that then reads
//   "*not_found*" counts as missing;
// - a write replaces the value of the key in place (keeping the key's
//   spelling), appends a missing key after the last line of its section and
//   a missing section at the end; CR and LF in a value become blanks so a
//   value cannot break the file;
// - lines it does not understand (comments, blank lines, stray text) are
//   kept as they are.
//
// Files are read as UTF-8, or Windows-1252 when not valid UTF-8, with CR LF,
// LF or CR line ends; they are written as UTF-8 with CR LF.
class ProfileData {
public:
    static constexpr int MaxValueLength = 254;
    static const QString NotFound; // "*not_found*"

    ProfileData() = default;

    // Replaces the content with the file's. A missing file gives an empty
    // profile and True; nothing is created. A file that exists but cannot be
    // read (a folder, no rights) gives an empty profile and False.
    bool load(const QString& path);
    void setText(const QString& text);
    void clear();

    // The value stored for section/key as the settings reader sees it; False
    // (value untouched) when it is missing.
    bool read(const QString& section, const QString& key, QString& value) const;
    void write(const QString& section, const QString& key, const QString& value);

    // The whole file text, every line ended by CR LF.
    QString text() const;
    // Writes the whole file at once: the old file is replaced only when the
    // new one was written completely. False when it cannot be written (a
    // missing folder, a folder or read-only file in the way, no rights).
    bool save(const QString& path) const;

private:
    struct Entry {
        QString line; // the line as it stands in the file (may view m_source)
    };
    struct Section {
        QString header;     // the "[name]" line; empty for the lines before the first section
        QList<Entry> entries;
    };
    // A key of one section, by its canonical name.
    struct KeyRef {
        qsizetype section;
        QString key;
        bool operator==(const KeyRef& other) const = default;
        friend size_t qHash(const KeyRef& ref, size_t seed = 0) noexcept
        {
            return qHashMulti(seed, ref.section, ref.key);
        }
    };

    void appendLine(const QString& line);
    void addSection(const QString& header, const QString& name);
    void addKey(qsizetype section, const QString& name, qsizetype entry);
    qsizetype findSection(const QString& section) const;
    static qsizetype insertPosition(const Section& section);

    // The text the profile was parsed from. Lines and names that were not
    // changed are views into it, which saves an allocation per line on
    // large documents; it never changes until the next parse.
    QString m_source;
    QList<Section> m_sections;
    QHash<QString, qsizetype> m_sectionIndex; // canonical name -> first section of that name
    QHash<KeyRef, qsizetype> m_keyIndex;      // first entry of a key in its section
    // Readers and writers work one section at a time: the last section
    // asked for, by the name as given, saves folding and hashing it again.
    mutable QString m_lastSection;
    mutable qsizetype m_lastSectionIndex = -1;
};
