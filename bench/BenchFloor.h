#pragma once

// What the document benchmarks share, with no benchmark library: the floor
// any load and save must pay (the file read, split into lines and its bytes
// written back once, the way a document save replaces its file) and the
// process's memory figures from the kernel.

#include <QByteArray>
#include <QByteArrayView>
#include <QFile>
#include <QSaveFile>
#include <QString>

#include <vector>

namespace BenchFloor {

// Reads the whole file into bytes and splits it into lines (views into the
// bytes); false when it cannot be read.
inline bool Load(const QString& path, QByteArray& bytes, std::vector<QByteArrayView>& lines)
{
    QFile in(path);
    if (!in.open(QIODevice::ReadOnly))
        return false;
    bytes = in.readAll();
    lines.clear();
    qsizetype start = 0;
    while (start < bytes.size()) {
        qsizetype end = bytes.indexOf('\n', start);
        if (end < 0)
            end = bytes.size();
        lines.emplace_back(bytes.constData() + start, end - start);
        start = end + 1;
    }
    return true;
}

// Replaces the file with bytes at once.
inline bool Save(const QString& path, const QByteArray& bytes)
{
    QSaveFile out(path);
    return out.open(QIODevice::WriteOnly) && out.write(bytes) == bytes.size() && out.commit();
}

// A field of /proc/self/status in kB ("VmRSS:", "VmHWM:"), or -1.
inline long StatusKb(const char* field)
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray& line : status.readAll().split('\n')) {
        if (line.startsWith(field))
            return line.mid(qstrlen(field)).trimmed().split(' ').value(0).toLong();
    }
    return -1;
}

// Resets the kernel's high-water mark of the resident set, so "VmHWM:"
// gives the peak from here on; false when the kernel does not allow it.
inline bool ResetPeak()
{
    QFile reset(QStringLiteral("/proc/self/clear_refs"));
    return reset.open(QIODevice::WriteOnly) && reset.write("5") == 1;
}

} // namespace BenchFloor
