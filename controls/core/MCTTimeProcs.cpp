#include "core/MCTTimeProcs.h"

#include "core/VkCTimer.h"

#include <QCoreApplication>
#include <QHash>
#include <QPointer>
#include <QSet>
#include <QTimerEvent>

#include <memory>

namespace {

// Owns the system timers: QObject timers report their id to the object that
// started them, which hands every tick to TimerProc.
class TimerDispatcher : public QObject {
public:
    using QObject::QObject;

    qint32 start(qint32 interval)
    {
        const qint32 id = startTimer(interval);
        if (id != 0)
            m_running.insert(id);
        return id;
    }

    // Ids it never started (or stopped already) are left alone.
    void kill(qint32 id)
    {
        if (m_running.remove(id))
            killTimer(id);
    }

protected:
    void timerEvent(QTimerEvent* event) override
    {
        MCTTimeProcs::TimerProc(0, MCTTimeProcs::MsgTimer, event->timerId(), 0);
    }

private:
    QSet<qint32> m_running;
};

// Lives as long as the application object; kept apart from the registry so
// that dropping the registry inside a tick never deletes the object that is
// dispatching it.
TimerDispatcher* dispatcher()
{
    static QPointer<TimerDispatcher> instance;
    if (!instance)
        instance = new TimerDispatcher(QCoreApplication::instance());
    return instance;
}

using Registry = QHash<qint32, VkCTimer*>;
std::unique_ptr<Registry> g_registry;

void killSystemTimer(qint32 id)
{
    dispatcher()->kill(id);
}

} // namespace

namespace MCTTimeProcs {

qint32 StartTimer(VkCTimer* timer, qint32 interval, qint32 id)
{
    if (id != 0 || interval <= 0 || !timer)
        return id;
    if (!g_registry)
        g_registry = std::make_unique<Registry>();
    const qint32 newId = dispatcher()->start(interval);
    if (newId == 0) {
        if (g_registry->isEmpty())
            g_registry.reset();
        return 0;
    }
    g_registry->insert(newId, timer);
    return newId;
}

void StopTimer(qint32& id)
{
    if (!g_registry || id == 0)
        return;
    killSystemTimer(id);
    g_registry->remove(id);
    id = 0;
    if (g_registry->isEmpty())
        g_registry.reset();
}

bool TimerRunning(qint32 id)
{
    return id != 0;
}

void TimerProc(qintptr /*window*/, quint32 message, qint32 id, quint32 /*time*/)
{
    if (message != MsgTimer)
        return;
    VkCTimer* timer = g_registry ? g_registry->value(id, nullptr) : nullptr;
    if (!timer) {
        // Nobody listens to this tick any more: stop its system timer.
        if (g_registry)
            StopTimer(id);
        else
            killSystemTimer(id);
        return;
    }
    timer->TimerCallBack(id);
}

bool RegistryExists()
{
    return g_registry != nullptr;
}

qint32 RegisteredCount()
{
    return g_registry ? qint32(g_registry->size()) : 0;
}

bool IsRegistered(qint32 id)
{
    return g_registry && g_registry->contains(id);
}

} // namespace MCTTimeProcs
