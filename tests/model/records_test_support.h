#pragma once

#include "profile/CProfile.h"

#include <QByteArray>
#include <QFile>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

#include <memory>

// Helpers shared by the document and record file tests.
namespace records_test {

// Lines joined into a file text with CR LF ends, as the writer makes them.
inline QByteArray fileText(const QStringList& lines)
{
    return (lines.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n")).toUtf8();
}

inline QByteArray readBytes(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return file.readAll();
}

inline bool writeBytes(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

// A file text in a temporary folder, opened as a profile that serves its
// keys from memory, as the document readers do.
class ProfileFile {
public:
    explicit ProfileFile(const QStringList& lines)
        : m_path(m_dir.filePath(QStringLiteral("records.ini")))
    {
        writeBytes(m_path, fileText(lines));
        m_profile.SetProfileName(m_path);
        m_profile.BeginBatch();
    }

    CProfile* profile() { return &m_profile; }

private:
    QTemporaryDir m_dir;
    QString m_path;
    CProfile m_profile;
};

// Collects what writers put into a profile, to look at as file text.
class ProfileSink {
public:
    ProfileSink()
        : m_path(m_dir.filePath(QStringLiteral("written.ini")))
    {
        m_profile.SetProfileName(m_path);
        m_profile.BeginBatch(CProfile::BatchStart::Empty);
    }

    CProfile* profile() { return &m_profile; }

    // Ends the batch: the lines written, without their CR LF ends.
    QStringList lines()
    {
        m_profile.CommitBatch();
        QString text = QString::fromUtf8(readBytes(m_path));
        QStringList lines = text.split(QStringLiteral("\r\n"));
        if (!lines.isEmpty() && lines.last().isEmpty())
            lines.removeLast();
        return lines;
    }

private:
    QTemporaryDir m_dir;
    QString m_path;
    CProfile m_profile;
};

} // namespace records_test
