/*
 * Maps paths and Qt file errors onto VbError codes. pathKind is the common test behind deleting,
 * folder making, opening and explaining a failed open. openForReading vets a path before
 * readFileBytes reads it whole. The read limit sits in a file-local override that
 * setMaxReadBytesOverride sets and maxReadBytes consults.
 */
#include "FileServices.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

namespace vb {

namespace {

// Zero or less means MaxReadBytes applies.
qint64 g_maxReadBytesOverride = 0;

} // namespace

qint64 maxReadBytes()
{
    return g_maxReadBytesOverride > 0 ? g_maxReadBytesOverride : MaxReadBytes;
}

void setMaxReadBytesOverride(qint64 bytes)
{
    g_maxReadBytesOverride = bytes;
}

PathKind pathKind(const QString& path)
{
    if (path.isEmpty())
        return PathKind::Missing;
    const QFileInfo info(path);
    if (!info.exists())
        return PathKind::Missing;
    return info.isDir() ? PathKind::Folder : PathKind::File;
}

void deleteFile(const QString& path)
{
    if (pathKind(path) != PathKind::File)
        throw VbError(ErrFileNotFound);
    QFile file(path);
    if (!file.remove())
        throw VbError(ErrPathFileAccess);
}

void createFolder(const QString& path)
{
    // An empty path gives 75, although pathKind would call it Missing.
    if (path.isEmpty() || pathKind(path) != PathKind::Missing)
        throw VbError(ErrPathFileAccess);
    const QFileInfo info(path);
    // A parent that is a file, not a folder, also gives 76.
    if (pathKind(info.absolutePath()) != PathKind::Folder)
        throw VbError(ErrPathNotFound);
    if (!QDir().mkdir(info.absoluteFilePath()))
        throw VbError(ErrPathFileAccess);
}

void openForReading(QFile& file)
{
    const QString path = file.fileName();
    switch (pathKind(path)) {
    case PathKind::Missing: throw VbError(ErrFileNotFound);
    case PathKind::Folder: throw VbError(ErrPathFileAccess);
    case PathKind::File: break;
    }
    const QFileInfo info(path);
    // pathKind calls a FIFO or a device File, since it is neither missing nor a folder; isFile
    // tells them apart.
    if (!info.isFile())
        throw VbError(ErrPathFileAccess);
    // The size is checked before opening, so an oversized file is refused without reading any of
    // it.
    if (info.size() > maxReadBytes())
        throw VbError(ErrOutOfMemory);
    if (!file.open(QIODevice::ReadOnly))
        throw openError(path, QIODevice::ReadOnly);
}

QByteArray readFileBytes(const QString& path)
{
    QFile file(path);
    openForReading(file);
    QByteArray bytes = file.readAll();
    // readAll hands back whatever it got, so only the error state shows that the read failed.
    if (file.error() != QFileDevice::NoError)
        throw fileError(file);
    return bytes;
}

VbError fileError(const QFileDevice& file)
{
    switch (file.error()) {
    case QFileDevice::NoError: return VbError(ErrNone);
    // Qt reports a full device (ENOSPC) as a resource error.
    case QFileDevice::ResourceError: return VbError(ErrDiskFull);
    case QFileDevice::PermissionsError: return VbError(ErrPermissionDenied);
    case QFileDevice::OpenError:
    case QFileDevice::RenameError:
    case QFileDevice::RemoveError:
    case QFileDevice::CopyError:
        return VbError(ErrPathFileAccess);
    default: return VbError(ErrDeviceIO);
    }
}

bool commitSaveFile(QSaveFile& file)
{
    if (!file.flush()) {
        // After cancelWriting, commit discards the temporary file and leaves the target untouched.
        file.cancelWriting();
        file.commit(); // removes the temporary file
        return false;
    }
    return file.commit();
}

VbError openError(const QString& path, QIODevice::OpenMode mode)
{
    const QFileInfo info(path);
    switch (pathKind(path)) {
    case PathKind::Folder: return VbError(ErrPathFileAccess);
    case PathKind::Missing:
        // For writing, the missing file is not the fault: a missing parent gives 76, otherwise
        // rights are assumed lacking and it gives 70.
        if (!(mode & QIODevice::WriteOnly))
            return VbError(ErrFileNotFound);
        if (pathKind(info.absolutePath()) != PathKind::Folder)
            return VbError(ErrPathNotFound);
        return VbError(ErrPermissionDenied);
    case PathKind::File: break;
    }
    // Each right is tested only for the mode asked, so ReadWrite on a read-only file gives 70.
    const bool allowed = (!(mode & QIODevice::ReadOnly) || info.isReadable())
                         && (!(mode & QIODevice::WriteOnly) || info.isWritable());
    // The file exists and the rights allow the mode, yet opening failed: 75.
    return VbError(allowed ? ErrPathFileAccess : ErrPermissionDenied);
}

} // namespace vb
