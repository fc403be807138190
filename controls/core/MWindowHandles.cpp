#include "core/MWindowHandles.h"

#include <QHash>
#include <QObject>
#include <QWidget>

namespace MWindowHandles {

namespace {

struct Registry {
    QHash<qint32, QWidget*> widgets;
    QHash<const QWidget*, qint32> handles;
    // Handles are never reused, so a stale one cannot reach a new widget.
    qint32 next = 0x100;
};

Registry& TheRegistry()
{
    static Registry registry;
    return registry;
}

} // namespace

qint32 HandleOf(QWidget* widget)
{
    if (!widget)
        return 0;
    Registry& registry = TheRegistry();
    if (const auto found = registry.handles.constFind(widget); found != registry.handles.constEnd())
        return *found;
    const qint32 handle = registry.next;
    registry.next += 4;
    registry.widgets.insert(handle, widget);
    registry.handles.insert(widget, handle);
    // The pointer is only used as a key here, never dereferenced.
    QObject::connect(widget, &QObject::destroyed, [handle, widget] {
        Registry& r = TheRegistry();
        r.widgets.remove(handle);
        r.handles.remove(widget);
    });
    return handle;
}

QWidget* WidgetOf(qint32 handle)
{
    return TheRegistry().widgets.value(handle, nullptr);
}

} // namespace MWindowHandles
