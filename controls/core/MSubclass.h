#pragma once

#include <QtGlobal>

class QWidget;
class VkCSubclass;

// The process-wide registry from window handle to the subclass object that
// hooks it. Created by the first hook, dropped when its last entry goes;
// entries never own their objects (an object that ends unhooks first). One
// window can be hooked once. Everything runs on the user-interface thread.
namespace MSubclass {

constexpr qint32 MsgMouseWheel = 522;
constexpr qint32 MsgWindowDestroyed = 130;

// Installs subclass's hook on window and registers it under the object's
// intended handle hWnd; returns the hook's token, 0 (reported through the
// error hook) when no object or window is given, the object is hooked
// already or the window is registered already.
qintptr Hook(VkCSubclass* subclass, QWidget* window, qint32 hWnd);

// Removes the object's hook and its entry; false when it was not hooked.
bool Unhook(VkCSubclass* subclass);

// Dispatches one message of window hWnd to its subclass object: BeforeEvent,
// then (with Propagate) the window's own handling and AfterEvent; on message
// 130 the object unhooks. Returns the window's result, 0 when the message
// was not passed on. Tests call it to drive messages.
qint32 WindowProc(qint32 hWnd, qint32 msg, qint32 wParam, qint32 lParam);

// Inspection of the registry's state.
bool RegistryExists();
bool IsHooked(qint32 hWnd);

} // namespace MSubclass
