#pragma once

// File helpers shared by the fuzz targets.

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QList>
#include <QString>
#include <QTemporaryDir>

namespace fuzzfiles {

// A folder for the target's files, memory-backed when there is one: the
// targets write and rename files for every input. It is in TMPDIR when that
// is set: a finding aborts the target before the folder is removed, so
// scripts/fuzz gives each run a TMPDIR of its own, which it removes.
inline QString workFolder(const char* target)
{
    static QTemporaryDir dir(
        (qEnvironmentVariableIsEmpty("TMPDIR") && QDir(QStringLiteral("/dev/shm")).exists() ? QStringLiteral("/dev/shm")
                                                                                             : QDir::tempPath())
        + QStringLiteral("/%1-XXXXXX").arg(QLatin1String(target)));
    return dir.path();
}

inline QByteArray readFile(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

inline bool writeFile(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly | QIODevice::Truncate) && file.write(bytes) == bytes.size();
}

// The lines of a file without their ends (CR LF, LF or CR); a line end at
// the very end opens no further line.
inline QList<QByteArray> linesOf(const QByteArray& bytes)
{
    QList<QByteArray> lines;
    qsizetype start = 0;
    while (start < bytes.size()) {
        qsizetype end = start;
        while (end < bytes.size() && bytes[end] != '\r' && bytes[end] != '\n')
            ++end;
        lines.append(bytes.sliced(start, end - start));
        if (end < bytes.size() && bytes[end] == '\r' && end + 1 < bytes.size() && bytes[end + 1] == '\n')
            ++end;
        start = end + 1;
    }
    return lines;
}

} // namespace fuzzfiles
