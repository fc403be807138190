#pragma once

#include "ProfileSyntax.h"

#include <QHash>
#include <QHashFunctions>
#include <QLatin1StringView>
#include <QString>
#include <QStringView>

#include <initializer_list>
#include <memory>
#include <span>
#include <vector>

class ProfileIndex;
class ProfileKey;
class ProfileStream;
class QIODevice;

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
//   a missing section at the end; CR and LF in a name or value become blanks
//   so a value cannot break the file; after a write the profile answers as
//   the file it would write, read back (a key holding "=", opening with ";"
//   or reading as "[...]" is not found again, as in the file);
// - lines it does not understand (comments, blank lines, stray text) are
//   kept as they are.
//
// Files are read line by line as UTF-8, or Windows-1252 for a line that is
// not valid UTF-8, with CR LF, LF or CR line ends; they are written with CR
// LF, new and changed lines in UTF-8 and every other line in the bytes it
// was read from, so a write changes no line but its own.
//
// Documents are large and read or written whole, so the profile takes the
// cheapest form that answers as the general one: a file loaded is read
// straight from its bytes (ProfileIndex) until the first write, and a
// profile written from empty is streamed into its bytes (ProfileStream)
// until a write the stream cannot take or a read; either then turns into
// the general form, the lines parsed from those bytes.
class ProfileData {
public:
    static constexpr int MaxValueLength = ProfileSyntax::MaxValueLength;
    static const QString NotFound; // "*not_found*"

    ProfileData();
    ~ProfileData();
    // Lines and names are views into storage the profile owns.
    ProfileData(const ProfileData&) = delete;
    ProfileData& operator=(const ProfileData&) = delete;

    // Replaces the content with the file's. A missing file gives an empty
    // profile and True; nothing is created. A file that exists but cannot be
    // read (a folder, a FIFO, a device, no rights, larger than
    // vb::MaxReadBytes) gives an empty profile and False.
    bool load(const QString& path);
    void setText(const QString& text);
    void clear();

    // The value stored for section/key as the settings reader gives it; False
    // (value untouched) when it is missing.
    bool read(const QString& section, const QString& key, QString& value) const;
    // The same value as a view, valid until the next read or write of the
    // profile: readers take numbers and tags this way, with no string made.
    bool readView(const QString& section, const QString& key, QStringView& value) const;
    void write(const QString& section, const QString& key, const QString& value);
    // The same for a key name given as Latin-1 text, as writers name them.
    void write(const QString& section, QLatin1StringView key, const QString& value);
    // The same for a value given as Latin-1 text, as writers make numbers.
    void write(const QString& section, QLatin1StringView key, QLatin1StringView value);
    // The keys of one section in order, as many writes of one key each: a
    // writer's record costs one section look-up.
    void write(const QString& section, std::span<const ProfileKey> keys);

    // The file as read, while no write has changed it; null in any other
    // form. Readers of many keys look sections up in it once.
    const ProfileIndex* index() const { return m_index.get(); }

    // Room for a file of about that many bytes written into an empty
    // profile; it changes nothing that is read or written.
    void reserve(qsizetype bytes);

    // The whole file text, every line ended by CR LF.
    QString text() const;
    // Writes the whole file at once: the old file is replaced only when the
    // new one was written completely, and no temporary file stays behind.
    // False when it cannot be written (a missing folder, a folder, a FIFO, a
    // device or a read-only file in the way, no rights, a failed write).
    bool save(const QString& path) const;
    // Writes the whole file to a device open for writing; False when the
    // device takes less than all of it.
    bool save(QIODevice& device) const;

private:
    // Large documents hold hundreds of thousands of lines, so a line costs
    // no allocation of its own: its text is a view into the parsed source or
    // into the text store, and the lines of a section are chained through
    // one array, which lets a key be inserted inside the file cheaply.
    struct Line {
        QStringView text;
        QStringView key; // canonical key name, for key lines of a named section
        qsizetype next = -1;
        bool isKey = false;
        bool windows1252 = false; // read as Windows-1252, and written back so
    };
    struct Section {
        QStringView header; // the "[name]" line; empty for the lines before the first section
        qsizetype first = -1;
        qsizetype last = -1;
        qsizetype lastFilled = -1; // the last line that is not blank: new keys go after it
        qsizetype keys = 0;
        bool hashed = false; // its keys are in m_keyIndex rather than scanned
        bool headerWindows1252 = false;
    };
    // A canonical section name with its hash, computed once: growing the
    // index then moves entries without hashing every name again.
    struct SectionName {
        QStringView name;
        size_t hash;
        explicit SectionName(QStringView text)
            : name(text), hash(qHash(text))
        {
        }
        bool operator==(const SectionName& other) const
        {
            return hash == other.hash && name == other.name;
        }
        friend size_t qHash(const SectionName& key, size_t seed = 0) noexcept
        {
            return key.hash ^ seed;
        }
    };
    struct KeyRef {
        qsizetype section;
        QStringView key;
        bool operator==(const KeyRef& other) const = default;
        friend size_t qHash(const KeyRef& ref, size_t seed = 0) noexcept
        {
            return qHashMulti(seed, ref.section, ref.key);
        }
    };

    bool isEmpty() const;
    // Turns the index or the stream into lines.
    void makeEditable();
    // This profile in the general form: itself, or parsed into copy.
    const ProfileData& editable(ProfileData& copy) const;

    // Copies the parts, joined, into the text store; the view stays valid
    // until clear().
    QStringView store(std::initializer_list<QStringView> parts);
    QStringView storedCanonical(QStringView trimmed);
    // windows1252Lines: the starts of the lines read as Windows-1252.
    void parse(const QString& text, const std::vector<qsizetype>& windows1252Lines);
    void appendLine(QStringView line, bool windows1252);
    qsizetype addSection(QStringView header, const SectionName& name);
    void linkAtEnd(qsizetype section, qsizetype line);
    void linkAfterLastFilled(qsizetype section, qsizetype line);
    void countKey(qsizetype section, qsizetype line);
    qsizetype appendSection(const QString& name);
    // Puts a written line after the last line of the section that is not
    // blank, read as the file reader reads it.
    void insertLine(qsizetype section, QStringView text);
    // Parses the profile again from the bytes it would write.
    void reparse();
    qsizetype findSection(const QString& section) const;
    qsizetype findKey(qsizetype section, QStringView key) const;

    // The file's bytes: UTF-8, but the lines read as Windows-1252 in
    // Windows-1252 again.
    QByteArray bytes() const;

    std::unique_ptr<ProfileIndex> m_index;
    std::unique_ptr<ProfileStream> m_stream;
    mutable std::unique_ptr<ProfileIndex> m_streamIndex; // reads of the stream

    // The text the profile was parsed from; it never changes until the
    // next parse.
    QString m_source;
    bool m_hasWindows1252 = false;
    // Text written since: fixed blocks that never move, so views stay valid.
    std::vector<std::unique_ptr<char16_t[]>> m_blocks;
    char16_t* m_blockFree = nullptr;
    qsizetype m_blockRoom = 0;

    std::vector<Line> m_lines;
    std::vector<Section> m_sections;
    QHash<SectionName, qsizetype> m_sectionIndex; // canonical name -> first section of that name
    // The keys of sections too long to scan: first line of a key in its section.
    QHash<KeyRef, qsizetype> m_keyIndex;
    // Readers and writers work one section at a time: the last section
    // asked for, by the name as given, saves folding and hashing it again.
    mutable QString m_lastSection;
    mutable qsizetype m_lastSectionIndex = -1;
    mutable QString m_viewText; // what readView gives a view of, in the general form
};
