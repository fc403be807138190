#include "shell/MApp.h"

#include "MGlobal.h"
#include "platform/MessageService.h"
#include "platform/ProgramFolder.h"
#include "shell/FConsole.h"
#include "shell/FSplash.h"
#include "shell/MAppInfo.h"

#include <QDir>
#include <QLockFile>

#include <memory>

namespace MApp {

namespace {

QString g_lockFolder;
std::unique_ptr<QLockFile> g_instanceLock;

QString LockFilePath()
{
    const QString folder = g_lockFolder.isEmpty() ? vb::ProgramFolder::path() : g_lockFolder;
    return QDir(folder).filePath(MAppInfo::Title() + QStringLiteral(".lock"));
}

// False only when another running instance holds the lock. A folder where
// no lock can be made does not keep the user from working.
bool AcquireInstanceLock()
{
    auto lock = std::make_unique<QLockFile>(LockFilePath());
    // A lock left by a crashed instance is recognised by its process id,
    // never by its age.
    lock->setStaleLockTime(0);
    if (lock->tryLock(0)) {
        g_instanceLock = std::move(lock);
        return true;
    }
    return lock->error() != QLockFile::LockFailedError;
}

} // namespace

bool Main()
{
    if (!AcquireInstanceLock()) {
        vb::msgBox(MAppInfo::Title() + QStringLiteral(" is already running."), vb::MsgIcon::Exclamation,
                   vb::MsgButtons::OK);
        return false;
    }

    auto splash = std::make_unique<FSplash>();
    splash->SetPrompt(QStringLiteral("LOADING DATA"));
    splash->ShowModeless();
    // The splash shows its picture before the long load: a window manager
    // maps it a moment after it is shown, and without one it is never
    // exposed, so the wait is short.
    splash->WaitUntilPainted(500);

    CreateProfile();
    MGlobal::LoadFileSettings();
    MGlobal::CheckDataDir();
    MGlobal::LoadDataFiles();

    splash->Unload();
    splash.reset();

    auto* console = new FConsole();
    console->setAttribute(Qt::WA_DeleteOnClose);
    console->ShowModeless();
    return true;
}

void SetInstanceLockFolder(const QString& folder)
{
    g_lockFolder = folder;
}

void ReleaseInstanceLock()
{
    g_instanceLock.reset();
}

} // namespace MApp
