#pragma once

#include "profile/ProfileData.h"
#include "profile/ProfileIndex.h"

#include <QAnyStringView>
#include <QString>

#include <functional>
#include <memory>

class QIODevice;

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
//
// Key names and values are taken as any text Qt holds: readers and writers
// name their keys with literals and give numbers as Latin-1 text. A name
// the file cannot hold as given (a line break in it, a lone surrogate) is
// looked up as its write puts it in the file, so it reads back and a
// second write replaces the first.
class CProfile {
public:
    enum class BatchStart { FromFile, Empty };

    // The keys of one section read one after another, as a document reader
    // reads a record: in a batch read from a file the section is looked up
    // once. It answers exactly as ReadProfile with the section's name does,
    // also after a write to the profile in between.
    class Section {
    public:
        Section(CProfile& profile, const QString& name);

        const QString& Name() const { return m_name; }
        bool Read(QAnyStringView key, QString& value);

    private:
        CProfile* m_profile;
        QString m_name;
        quint64 m_changes = 0; // of the profile when the section was looked up
        const ProfileIndex* m_index = nullptr;
        ProfileIndex::Keys m_keys; // of the section in m_index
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
    bool ReadProfile(const QString& section, QAnyStringView key, QString& value);
    // True when the value was stored (in batch mode: in memory).
    bool WriteProfile(const QString& section, QAnyStringView key, QAnyStringView value);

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
    // The size in bytes the batch would be written in; 0 outside a batch.
    qsizetype BatchSize() const { return m_batch ? m_batch->size() : 0; }

    // The program folder, "/", the executable's name without its
    // extension, ".ini".
    static QString DefaultProfileName();

private:
    bool commitBatch(const std::function<bool(const ProfileData&)>& save);

    QString m_profileName;
    std::unique_ptr<ProfileData> m_batch;
    // Counts what may change the answers of a batch (a write, a new batch).
    quint64 m_changes = 0;
};
