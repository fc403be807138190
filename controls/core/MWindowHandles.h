#pragma once

#include <QtGlobal>

class QWidget;

// Window handles are opaque non-zero numbers that stand for widgets; a widget
// gets its handle when first asked and loses it when destroyed. No native
// window is ever created for it.
namespace MWindowHandles {

// The handle of widget (0 for nullptr).
qint32 HandleOf(QWidget* widget);
// The widget of a handle; nullptr for 0, an unknown or a stale handle.
QWidget* WidgetOf(qint32 handle);

} // namespace MWindowHandles
