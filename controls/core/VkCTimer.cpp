/*
 * VkCTimer holds a timer id issued by MCTTimeProcs. Starting, stopping and the running check all
 * go through that registry, and ticks come back through TimerCallBack.
 */
#include "core/VkCTimer.h"

#include "core/MCTTimeProcs.h"

VkCTimer::VkCTimer(QObject* parent)
    : QObject(parent)
{
}

VkCTimer::~VkCTimer()
{
    MCTTimeProcs::StopTimer(m_id);
}

bool VkCTimer::Enabled() const
{
    return MCTTimeProcs::TimerRunning(m_id);
}

void VkCTimer::setEnabled(bool enabled)
{
    if (!enabled)
        MCTTimeProcs::StopTimer(m_id);
    else if (!Enabled())
        m_id = MCTTimeProcs::StartTimer(this, m_interval, m_id);
}

void VkCTimer::setInterval(qint32 interval)
{
    if (interval < 1) {
        m_interval = 0;
        MCTTimeProcs::StopTimer(m_id);
        return;
    }
    m_interval = interval;
    // A stopped timer only stores the new interval, which is used by the next setEnabled(true).
    if (Enabled()) {
        MCTTimeProcs::StopTimer(m_id);
        m_id = MCTTimeProcs::StartTimer(this, m_interval, m_id);
    }
}

void VkCTimer::TimerCallBack(qint32 id)
{
    // Ticks for any other id, such as one from a timer replaced by a restart, are ignored.
    if (id != m_id)
        return;
    try {
        emit Timer();
    } catch (...) {
        // A failing handler must not stop the timer nor reach the dispatcher.
    }
}
