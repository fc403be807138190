#include "profile/ProfileData.h"

#include "ProfileIndex.h"
#include "ProfileStream.h"
#include "platform/FileServices.h"
#include "platform/VbError.h"

#include <QFileInfo>
#include <QSaveFile>

const QString ProfileData::NotFound = QString::fromLatin1(ProfileSyntax::NotFound);

ProfileData::ProfileData(qsizetype expectedBytes)
    : m_stream(std::make_unique<ProfileStream>(expectedBytes))
{
}

ProfileData::~ProfileData() = default;

bool ProfileData::load(const QString& path)
{
    m_index.reset();
    m_stream = std::make_unique<ProfileStream>();
    m_lines = ProfileLines();
    if (vb::pathKind(path) == vb::PathKind::Missing)
        return true;
    try {
        QByteArray bytes = vb::readFileBytes(path);
        // An empty file is an empty profile, which a writer streams into.
        if (!bytes.isEmpty()) {
            m_index = std::make_unique<ProfileIndex>(std::move(bytes));
            m_stream.reset();
        }
        return true;
    } catch (const vb::VbError&) {
        return false;
    }
}

void ProfileData::setText(const QString& text)
{
    m_index.reset();
    m_stream.reset();
    m_lines.setText(text);
}

void ProfileData::makeLines()
{
    if (m_index)
        m_lines.parse(m_index->bytes());
    else if (m_stream)
        m_lines.parse(m_stream->bytes());
    m_index.reset();
    m_stream.reset();
}

bool ProfileData::read(const QString& section, QAnyStringView key, QString& value)
{
    if (m_index)
        return m_index->read(m_index->keys(section), key, value);
    makeLines();
    return m_lines.read(section, key, value);
}

std::optional<QString> ProfileData::ValueAsRead(const QString& value)
{
    const QString stored = ProfileSyntax::singleLine(value);
    const QStringView read = ProfileSyntax::readValue(stored);
    if (read == QLatin1StringView(ProfileSyntax::NotFound))
        return std::nullopt;
    return read.size() == stored.size() ? stored : read.toString();
}

bool ProfileData::ValueReadsCut(const QString& value)
{
    // Writing a value on one line keeps its length.
    if (value.size() <= MaxValueLength)
        return false;
    return ProfileSyntax::unquotedValue(ProfileSyntax::singleLine(value)).size() > MaxValueLength;
}

void ProfileData::write(const QString& section, QAnyStringView key, QAnyStringView value)
{
    if (m_stream && m_stream->write(section, key, value))
        return;
    makeLines();
    m_lines.write(section, key, value);
}

QByteArray ProfileData::bytes() const
{
    if (m_stream)
        return m_stream->bytes();
    if (m_index) {
        // Written as its lines: every line end becomes CR LF.
        ProfileLines lines;
        lines.parse(m_index->bytes());
        return lines.bytes();
    }
    return m_lines.bytes();
}

qsizetype ProfileData::size() const
{
    return m_stream ? m_stream->bytes().size() : bytes().size();
}

bool ProfileData::save(QIODevice& device) const
{
    const QByteArray bytes = this->bytes();
    // A file the readers would refuse is no save at all.
    if (bytes.size() > vb::maxReadBytes())
        return false;
    return device.isWritable() && device.write(bytes) == bytes.size();
}

bool ProfileData::save(const QString& path) const
{
    switch (vb::pathKind(path)) {
    case vb::PathKind::Folder: return false;
    case vb::PathKind::File: {
        // A read-only file stays as it is, as it would for an in-place write,
        // and a FIFO or a device is never replaced by a file.
        const QFileInfo info(path);
        if (!info.isFile() || !info.isWritable())
            return false;
        break;
    }
    case vb::PathKind::Missing: break;
    }
    // The temporary file goes when the save fails.
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    if (!save(file)) {
        file.cancelWriting();
        return false;
    }
    return vb::commitSaveFile(file);
}
