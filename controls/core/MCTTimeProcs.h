#pragma once

#include <QtGlobal>

class VkCTimer;

// The process-wide timer registry: system timers report only their id, so
// every tick is dispatched through a map from id to timer object. The map is
// created by the first start and dropped when its last entry goes. Entries
// never own their timer objects; an object that ends stops its own timer.
// Everything runs on the user-interface thread.
namespace MCTTimeProcs {

// The message a tick arrives with.
constexpr quint32 MsgTimer = 275;

// With id 0 and interval above 0, starts a system timer of that period,
// registers timer under the new id and returns it (0, registering nothing,
// when the system refuses). Otherwise starts nothing and returns id.
qint32 StartTimer(VkCTimer* timer, qint32 interval, qint32 id);

// Kills system timer id and unregisters it; on success sets id to 0 and
// drops the registry when it is empty. Does nothing for id 0 or without a
// registry.
void StopTimer(qint32& id);

bool TimerRunning(qint32 id);

// The tick callback: for message MsgTimer, calls the TimerCallBack of the
// object registered under id; a tick nobody is registered for stops that
// system timer. Other messages are ignored. Tests call it to fire a tick.
void TimerProc(qintptr window, quint32 message, qint32 id, quint32 time);

// Inspection of the registry's state.
bool RegistryExists();
qint32 RegisteredCount();
bool IsRegistered(qint32 id);

} // namespace MCTTimeProcs
