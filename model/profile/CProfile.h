#pragma once

#include "ProfileData.h"
#include "ProfileKey.h"
#include "ProfileKeyName.h"

#include <QLatin1StringView>
#include <QString>

#include <functional>
#include <initializer_list>
#include <memory>
#include <span>

class ProfileIndex;

// Reads and writes single values of a settings-style file (sections in
// square brackets, key=value lines): the program's settings file and the
// documents.
//
// By default every ReadProfile and WriteProfile goes to the file at once:
// the file is read (and rewritten) whole on each call, so changes made by
// others are seen. Section and key match without regard to case; a missing
// file, section or key, or a value reading "*not_found*", makes ReadProfile
// return False with value untouched; values come back without surrounding
// blanks or one pair of enclosing quotes, cut to 254 characters; a file
// that cannot be written makes WriteProfile return False. Nothing raises.
//
// Batch mode serves the many reads and writes of a whole document from
// memory: BeginBatch reads the file once (or starts empty), ReadProfile and
// WriteProfile then work on that copy with the same results, and
// CommitBatch writes the whole file once, replacing the old file only when
// the new one was written completely. A batch that is never committed
// writes nothing.
class CProfile {
public:
    enum class BatchStart { FromFile, Empty };

    // The keys of one section read one after another, as a document reader
    // reads a record: the section is looked up once, so a key costs only
    // its own line. It answers exactly as ReadProfile with the section's
    // name does, also after a write to the profile in between.
    class Section {
    public:
        Section(CProfile& profile, const QString& name);

        const QString& Name() const { return m_name; }

        bool Read(const QString& key, QString& value);
        bool Read(const QString& key, QStringView& value);
        // Key names in Latin-1 text, as the readers name them.
        bool Read(QLatin1StringView key, QString& value) { return Read(ProfileKeyName(key), value); }
        bool Read(QLatin1StringView key, QStringView& value) { return Read(ProfileKeyName(key), value); }
        bool Read(const ProfileKeyName& key, QString& value);
        bool Read(const ProfileKeyName& key, QStringView& value);

    private:
        // The file as read, while the batch holds it so; null otherwise.
        const ProfileIndex* index() { return m_changes == m_profile->m_changes ? m_index : find(); }
        const ProfileIndex* find();

        CProfile* m_profile;
        QString m_name;
        quint64 m_changes = 0; // of the profile when the section was found
        const ProfileIndex* m_index = nullptr;
        qsizetype m_section = -1;
    };

    // ProfileName starts as DefaultProfileName().
    CProfile();
    ~CProfile();
    CProfile(const CProfile&) = delete;
    CProfile& operator=(const CProfile&) = delete;

    // The file every read and write goes to; stored unchanged, unchecked.
    QString ProfileName() const { return m_profileName; }
    void SetProfileName(const QString& profileName) { m_profileName = profileName; }

    // True when section/key was found; only then is value written.
    bool ReadProfile(const QString& section, const QString& key, QString& value);
    // The same value as a view, valid until the next read or write: the
    // document readers take numbers and tags this way, with no string made.
    bool ReadProfile(const QString& section, const QString& key, QStringView& value);
    // True when the value was stored (in batch mode: in memory).
    bool WriteProfile(const QString& section, const QString& key, const QString& value);
    // The same for a key name given as Latin-1 text, as the document writers
    // name their keys.
    bool WriteProfile(const QString& section, QLatin1StringView key, const QString& value);
    // The same for a value given as Latin-1 text, as the writers make
    // numbers.
    bool WriteProfile(const QString& section, QLatin1StringView key, QLatin1StringView value);
    // Writes the keys of one section in order, each only when the one before
    // was written; True when all were. The same as a WriteProfile per key,
    // but a batch finds the section once for them all.
    bool WriteKeys(const QString& section, std::initializer_list<ProfileKey> keys);
    // The same for a list made at run time.
    bool WriteKeys(const QString& section, std::span<const ProfileKey> keys);

    // Starts batch mode on the file's current content, or on an empty file
    // (a writer that replaces the whole file). False when the file exists
    // but cannot be read; the batch then starts empty. expectedBytes: about
    // the size the file will have, when known (the file a document
    // replaces), so a large document is written into one buffer.
    bool BeginBatch(BatchStart start = BatchStart::FromFile, qsizetype expectedBytes = 0);
    // Writes the batch to ProfileName and ends batch mode; False when the
    // file cannot be written (the old file is then untouched and no
    // temporary file stays).
    bool CommitBatch();
    // Writes the batch to a device open for writing instead of the file and
    // ends batch mode; False when the device takes less than all of it.
    bool CommitBatch(QIODevice& device);
    // Ends batch mode without writing.
    void EndBatch();
    bool InBatch() const { return m_batch != nullptr; }

    // The program folder, "/", the executable's name without its
    // extension, ".ini".
    static QString DefaultProfileName();

private:
    bool commitBatch(const std::function<bool(const ProfileData&)>& save);

    QString m_profileName;
    std::unique_ptr<ProfileData> m_batch;
    // Counts what may change the answers of a batch (a write, a new batch).
    quint64 m_changes = 0;
    QString m_viewText; // what a view read outside a batch gives a view of
};
