#pragma once

#include <QString>

class QWidget;
class VkControl;

// The library's four entry points for its hosts: register and unregister its
// control classes, create a control by class name, and tell whether the
// library may be unloaded (no control alive).
namespace MComponentEntry {

// Puts every control class of the library into service; returns 0.
int RegisterServer();
// Takes them out of service (Create then fails); returns 0.
int UnregisterServer();
// A new control of the class; nullptr for a class not in service.
VkControl* CreateControl(const QString& className, QWidget* parent = nullptr);
// True while no control of the library is alive.
bool CanUnloadNow();

} // namespace MComponentEntry
