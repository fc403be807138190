/*
 * Creates paths that no reader can take in whole (a FIFO, a link to /dev/zero, a folder, a sparse
 * 300 MB file) and arms a SIGALRM watchdog that ends the process when a test outlives its limit.
 */
#include "UnreadablePath.h"

#include <QDir>
#include <QFile>

#include <csignal>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// 300 MB: above the readers' limit for whole files.
constexpr qint64 kHugeFileBytes = 300LL * 1024 * 1024;

// Runs as a signal handler, so it calls only write and _exit, which POSIX allows there; sizeof
// minus one leaves out the terminating NUL.
extern "C" void watchdogExpired(int)
{
    static const char message[] = "\nWatchdog: the test did not finish in time (a read hangs?)\n";
    [[maybe_unused]] const ssize_t written = ::write(STDERR_FILENO, message, sizeof message - 1);
    ::_exit(EXIT_FAILURE);
}

} // namespace

const char* unreadableKindName(UnreadableKind kind)
{
    switch (kind) {
    case UnreadableKind::Fifo: return "Fifo";
    case UnreadableKind::EndlessDevice: return "EndlessDevice";
    case UnreadableKind::Folder: return "Folder";
    case UnreadableKind::HugeFile: return "HugeFile";
    }
    // Reached only for a value outside the enumerators.
    return "";
}

bool makeUnreadable(UnreadableKind kind, const QString& path)
{
    switch (kind) {
    // Mode 0600 gives the owner read and write only; mkfifo fails when anything already exists at
    // path.
    case UnreadableKind::Fifo: return ::mkfifo(QFile::encodeName(path).constData(), 0600) == 0;
    case UnreadableKind::EndlessDevice: return QFile::link(QStringLiteral("/dev/zero"), path);
    case UnreadableKind::Folder: return QDir().mkdir(path);
    case UnreadableKind::HugeFile: {
        QFile file(path);
        // resize sets the length without writing data.
        return file.open(QIODevice::WriteOnly) && file.resize(kHugeFileBytes);
    }
    }
    return false;
}

Watchdog::Watchdog(unsigned seconds)
{
    // Zero-initialised, so no flags and an empty signal mask; this replaces any earlier SIGALRM
    // handler, and a second Watchdog would rearm the single process alarm.
    struct sigaction action {};
    action.sa_handler = watchdogExpired;
    ::sigaction(SIGALRM, &action, nullptr);
    ::alarm(seconds);
}

// alarm(0) cancels a pending alarm; the handler stays installed.
Watchdog::~Watchdog()
{
    ::alarm(0);
}
