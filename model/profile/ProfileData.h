#pragma once

#include "ProfileLines.h"
#include "ProfileSyntax.h"

#include <QAnyStringView>
#include <QString>

#include <memory>
#include <optional>

class ProfileIndex;
class ProfileStream;
class QIODevice;

// A settings-style file held in memory: it answers reads and takes writes
// exactly as the file-level operations of CProfile do (the rules are those
// of ProfileLines), so a document can be parsed once and served from
// memory, or built in memory and written once.
//
// Documents are large and read or written whole, so the profile takes the
// cheapest form that answers as the general one: a file loaded is read
// straight from its bytes (ProfileIndex) until the first write, and a
// profile written from empty appends to its bytes (ProfileStream) until a
// write the stream cannot take or a read; either then turns into the
// general form, the lines (ProfileLines) parsed from those bytes.
class ProfileData {
public:
    static constexpr int MaxValueLength = ProfileSyntax::MaxValueLength;
    static const QString NotFound; // "*not_found*"

    // expectedBytes: room for a file of about that size written from empty,
    // when known; it changes nothing that is read or written.
    explicit ProfileData(qsizetype expectedBytes = 0);
    ~ProfileData();
    ProfileData(const ProfileData&) = delete;
    ProfileData& operator=(const ProfileData&) = delete;

    // Replaces the content with the file's. A missing file gives an empty
    // profile and True; nothing is created. A file that exists but cannot be
    // read (a folder, a FIFO, a device, no rights, larger than
    // vb::MaxReadBytes) gives an empty profile and False.
    bool load(const QString& path);
    // Replaces the content with the lines of text.
    void setText(const QString& text);

    // The value stored for section/key as the settings reader gives it; False
    // (value untouched) when it is missing.
    bool read(const QString& section, QAnyStringView key, QString& value);
    void write(const QString& section, QAnyStringView key, QAnyStringView value);

    // What a read gives back of value once it is written, by the file's
    // own rules on line breaks, blanks, quotes and length; nullopt when it
    // reads as missing.
    static std::optional<QString> ValueAsRead(const QString& value);
    // True when that read gives value back cut to MaxValueLength characters.
    static bool ValueReadsCut(const QString& value);

    // The file as read, while no write has changed it; null in any other
    // form. Readers of many keys look sections up in it once.
    const ProfileIndex* index() const { return m_index.get(); }

    // The whole file as it would be written.
    QByteArray bytes() const;
    // Its size in bytes; without building the bytes while the profile is
    // written from empty.
    qsizetype size() const;
    // Writes the whole file at once: the old file is replaced only when the
    // new one was written completely, and no temporary file stays behind.
    // False when it cannot be written (a missing folder, a folder, a FIFO, a
    // device or a read-only file in the way, no rights, a failed write) or
    // would be larger than vb::maxReadBytes(), which no reader takes back.
    bool save(const QString& path) const;
    // Writes the whole file to a device open for writing; False when the
    // device takes less than all of it, or it is larger than
    // vb::maxReadBytes() (nothing is written then).
    bool save(QIODevice& device) const;

private:
    // The index or the stream turned into lines.
    void makeLines();

    std::unique_ptr<ProfileIndex> m_index;
    std::unique_ptr<ProfileStream> m_stream;
    ProfileLines m_lines; // the general form, when neither of the others holds the file
};
