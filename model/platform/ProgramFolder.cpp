/*
 * Resolves the writable program folder and the shipped-files folder from the executable's
 * location, with test overrides that take precedence. path() caches the computed folder in a
 * function-local static on its first call without an override, so a later override still wins, and
 * clearing it returns the cached value.
 */
#include "ProgramFolder.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

namespace vb {

namespace {

// These hold cleaned paths; empty means no override, so setting an empty path clears one.
QString g_override;
QString g_shippedOverride;

QString executablePath()
{
    if (QCoreApplication::instance())
        return QCoreApplication::applicationFilePath();
    // Before the application object exists: ask the kernel.
    return QFileInfo(QStringLiteral("/proc/self/exe")).canonicalFilePath();
}

QString executableFolder()
{
    return QFileInfo(executablePath()).absolutePath();
}

QString computeProgramFolder()
{
    const QString exeFolder = executableFolder();
    if (QFileInfo(exeFolder).isWritable())
        return exeFolder;
    // This is the fallback when the executable's folder is not writable; mkpath creates it and any
    // missing parents.
    QString appData = QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
    QDir().mkpath(appData);
    return QDir::cleanPath(appData);
}

} // namespace

QString ProgramFolder::path()
{
    if (!g_override.isEmpty())
        return g_override;
    // Decided once per run: the folder must not move while the program runs.
    static const QString folder = computeProgramFolder();
    return folder;
}

QString ProgramFolder::shippedFilesPath()
{
    if (!g_shippedOverride.isEmpty())
        return g_shippedOverride;
    return executableFolder();
}

QString ProgramFolder::executableBaseName()
{
    return QFileInfo(executablePath()).completeBaseName();
}

void ProgramFolder::setOverride(const QString& path)
{
    g_override = path.isEmpty() ? QString() : QDir::cleanPath(path);
}

void ProgramFolder::setShippedFilesOverride(const QString& path)
{
    g_shippedOverride = path.isEmpty() ? QString() : QDir::cleanPath(path);
}

} // namespace vb
