#pragma once

#include <QObject>

// A periodic timer for controls that need ticks without a window of their
// own (LED flashing, slider auto-repeat). Ticks are dispatched by id through
// the process-wide registry of MCTTimeProcs. Private to the library.
class VkCTimer : public QObject {
    Q_OBJECT
public:
    explicit VkCTimer(QObject* parent = nullptr);
    ~VkCTimer() override; // stops and unregisters its timer

    // True while a system timer runs for this object.
    bool Enabled() const;
    // False stops; true starts unless already running (and unless the
    // interval is 0).
    void setEnabled(bool enabled);

    // Period in milliseconds, 1000 at first.
    qint32 Interval() const { return m_interval; }
    // Below 1 stores 0 and stops; otherwise stores it and, when running,
    // restarts at once with the new period.
    void setInterval(qint32 interval);

    // The running system timer's id, 0 while stopped.
    qint32 id() const { return m_id; }

    // Called by the registry on every tick of system timer `id`; raises
    // Timer only when the tick is this object's own.
    void TimerCallBack(qint32 id);

signals:
    void Timer();

private:
    qint32 m_interval = 1000;
    qint32 m_id = 0;
};
