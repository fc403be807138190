#pragma once

#include <QString>

class QWidget;

// Hands a file or web address to the desktop, which opens it with the
// user's chosen program (the browser for a web address).
namespace MOsUtils {

// Results above 32 mean success, as the Windows shell reports them.
constexpr qint32 ShellSuccess = 33;
constexpr qint32 ShellNoAssociation = 31;

// Performs operation ("Open", any letter case; the one operation there is)
// on file: a web address or a path, relative paths taken from folder.
// parameters, window and show are accepted for the callers' sake; the
// desktop decides where the program's window goes. The address is opened
// through the dialog service. Reports nothing itself.
qint32 ShellExecuteFile(const QString& file, const QString& parameters, const QString& folder,
                        const QString& operation, QWidget* window, qint32 show);

} // namespace MOsUtils
