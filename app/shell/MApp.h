#pragma once

// The model keeps the other half of this module: the process-wide settings
// object (Profile). Angle brackets, so that this header does not find itself.
#include <MApp.h>

#include <QString>

// The start-up procedure of the program.
namespace MApp {

// Starts the program: makes sure only one instance runs (otherwise warns
// "<title> is already running." and returns false: the caller ends the
// process at once), shows the splash while the settings, the support tables
// and the three working documents load, then shows the console modeless.
// Returns true once the console is up; the event loop runs the rest.
bool Main();

// Where the one-instance lock file lives: the program folder unless a test
// chose another folder (an empty folder restores the default).
void SetInstanceLockFolder(const QString& folder);
// Gives up this process's lock, as the end of the process does. For tests.
void ReleaseInstanceLock();

} // namespace MApp
