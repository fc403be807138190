#pragma once

#include "VbError.h"

#include <QByteArray>
#include <QFileDevice>
#include <QString>

class QFile;
class QSaveFile;

#include <cstdint>

// The file services the model uses: what a path names, deleting a file,
// making a folder, reading a whole file, and the error a failed file
// operation stands for. Failures raise VbError with the number and
// description the user sees in "Error while ..." messages.
namespace vb {

// The values are those of the document state's path test.
enum class PathKind : int16_t { File = -1, Missing = 0, Folder = 1 };

// Missing also when the path cannot be examined (empty, dangling link).
PathKind pathKind(const QString& path);

// Deletes a file. 53 (File not found) when path names no file (a folder
// included), 75 (Path/File access error) when it cannot be removed.
void deleteFile(const QString& path);

// Makes one folder; its parent must exist. 75 when something already
// stands at path or the folder cannot be made, 76 (Path not found) when the
// parent is missing.
void createFolder(const QString& path);

// The largest file a reader takes in whole: far above any real document,
// far below what would exhaust memory.
inline constexpr qint64 MaxReadBytes = 256LL * 1024 * 1024;

// The limit the readers apply, and the writers of files the readers must
// take back: MaxReadBytes, unless lowered by setMaxReadBytesOverride.
qint64 maxReadBytes();
// Tests try the limit with small files; 0 or less removes the override.
void setMaxReadBytesOverride(qint64 bytes);

// Opens file (its name set) for reading. Anything that is not a regular
// file is refused before it is opened, since a FIFO would wait for a writer
// forever and a device may never end: 53 when missing, 75 for a folder, a
// FIFO, a device or a file that cannot be opened, 7 (Out of memory) for a
// file larger than maxReadBytes().
void openForReading(QFile& file);

// The whole content of a file, opened by openForReading (same errors);
// 57 (Device I/O error) when reading fails.
QByteArray readFileBytes(const QString& path);

// The error of a file's last failed operation (write, flush, close ...):
// 61 (Disk full) when the device ran out of space, 70 (Permission denied),
// 75 for open, rename and remove failures, 57 for the rest.
VbError fileError(const QFileDevice& file);

// Finishes a QSaveFile that was written: the temporary file replaces the
// target only when every byte reached it, and is removed otherwise. Qt's
// commit misses a failure of the last buffered bytes (a full disk, a file
// size limit): it would replace the target with a cut file and report
// success, so the buffer is flushed and checked first. False on failure,
// with the file's error() telling why.
bool commitSaveFile(QSaveFile& file);

// Why opening path in mode failed: 53 missing (reading), 76 missing parent
// folder (writing), 75 a folder, 70 no rights, else 75.
VbError openError(const QString& path, QIODevice::OpenMode mode);

} // namespace vb
