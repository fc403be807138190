/*
 * Tests VkCTimer, which registers with MCTTimeProcs under an id only while enabled and receives
 * the ticks that TimerProc routes by that id. The registry exists only while some timer runs, and
 * each test checks on entry that it is gone. fireTick calls TimerProc directly as the system
 * would, so ticks arrive without waiting.
 */
#include "core/MCTTimeProcs.h"
#include "core/VkCTimer.h"

#include <QSignalSpy>

#include <gtest/gtest.h>

#include <memory>

namespace {

// Messages other than MsgTimer are ignored, which lets tests check the filtering.
void fireTick(qint32 id, quint32 message = MCTTimeProcs::MsgTimer)
{
    MCTTimeProcs::TimerProc(0, message, id, 0);
}

class TimerTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_FALSE(MCTTimeProcs::RegistryExists()) << "a timer leaked from another test"; }
};

TEST_F(TimerTest, StartsStoppedAndRegistersOnlyWhileRunning)
{
    VkCTimer timer;
    // A new timer has interval 1000, is disabled and registers nothing.
    EXPECT_EQ(timer.Interval(), 1000);
    EXPECT_FALSE(timer.Enabled());
    EXPECT_FALSE(MCTTimeProcs::RegistryExists());

    timer.setEnabled(true);
    ASSERT_TRUE(timer.Enabled());
    const qint32 id = timer.id();
    EXPECT_TRUE(MCTTimeProcs::IsRegistered(id));

    // Enabling an already enabled timer keeps the same id and a single registration.
    timer.setEnabled(true); // no second system timer
    EXPECT_EQ(timer.id(), id);
    EXPECT_EQ(MCTTimeProcs::RegisteredCount(), 1);

    timer.setEnabled(false);
    EXPECT_FALSE(timer.Enabled());
    // Stopping resets the id to 0; as the only timer, it also drops the registry.
    EXPECT_EQ(timer.id(), 0);
    EXPECT_FALSE(MCTTimeProcs::RegistryExists());

    timer.setEnabled(true); // the registry comes back
    EXPECT_TRUE(MCTTimeProcs::RegistryExists());
}

TEST_F(TimerTest, IntervalBelowOneStopsAndKeepsItStopped)
{
    // An interval at or below zero is stored as 0 and stops the timer, and enabling is then
    // refused while the interval stays 0.
    for (qint32 interval : {0, -5}) {
        VkCTimer timer;
        timer.setEnabled(true);
        timer.setInterval(interval);
        EXPECT_EQ(timer.Interval(), 0);
        EXPECT_FALSE(timer.Enabled());
        EXPECT_FALSE(MCTTimeProcs::RegistryExists());
        timer.setEnabled(true);
        EXPECT_FALSE(timer.Enabled()) << interval;
    }
}

TEST_F(TimerTest, IntervalWhileStoppedOnlyStores)
{
    VkCTimer timer;
    timer.setInterval(250);
    EXPECT_EQ(timer.Interval(), 250);
    EXPECT_FALSE(timer.Enabled());
    EXPECT_FALSE(MCTTimeProcs::RegistryExists());
}

TEST_F(TimerTest, IntervalWhileRunningRestartsWithTheNewPeriod)
{
    VkCTimer timer;
    timer.setInterval(60000);
    timer.setEnabled(true);
    QSignalSpy ticks(&timer, &VkCTimer::Timer);
    // Changing the interval of a running timer restarts it under one registration. wait runs an
    // event loop for up to 2000 ms, so a real tick at the new period must arrive.
    timer.setInterval(5);
    EXPECT_TRUE(timer.Enabled());
    EXPECT_EQ(MCTTimeProcs::RegisteredCount(), 1);
    EXPECT_TRUE(MCTTimeProcs::IsRegistered(timer.id()));
    EXPECT_TRUE(ticks.wait(2000)); // a 60 s period would never tick here
}

TEST_F(TimerTest, TicksReachOnlyTheirOwnTimer)
{
    VkCTimer a;
    VkCTimer b;
    a.setEnabled(true);
    b.setEnabled(true);
    QSignalSpy ticksA(&a, &VkCTimer::Timer);
    QSignalSpy ticksB(&b, &VkCTimer::Timer);

    fireTick(a.id());
    fireTick(b.id(), 15); // not the timer message
    // TimerCallBack ignores an id that is not its own.
    b.TimerCallBack(a.id()); // someone else's id
    EXPECT_EQ(ticksA.count(), 1);
    EXPECT_EQ(ticksB.count(), 0);

    a.setEnabled(false);
    EXPECT_TRUE(b.Enabled());
    fireTick(b.id());
    EXPECT_EQ(ticksB.count(), 1);
    EXPECT_EQ(ticksA.count(), 1);

    b.setEnabled(false);
    EXPECT_FALSE(MCTTimeProcs::RegistryExists());
}

TEST_F(TimerTest, ReleasingARunningTimerUnregistersIt)
{
    auto timer = std::make_unique<VkCTimer>();
    timer->setEnabled(true);
    const qint32 id = timer->id();
    // Releasing a running timer unregisters it, so the stale tick afterwards reaches nothing.
    timer.reset();
    EXPECT_FALSE(MCTTimeProcs::IsRegistered(id));
    EXPECT_FALSE(MCTTimeProcs::RegistryExists());
    fireTick(id); // a stale tick reaches nobody
}

TEST_F(TimerTest, AStaleTickWhileOthersRunIsDropped)
{
    VkCTimer other;
    other.setEnabled(true);
    QSignalSpy ticks(&other, &VkCTimer::Timer);
    // A tick for an id no timer holds is dropped, and the running timer is left untouched.
    fireTick(other.id() + 1000);
    EXPECT_EQ(ticks.count(), 0);
    EXPECT_TRUE(other.Enabled());
    EXPECT_EQ(MCTTimeProcs::RegisteredCount(), 1);
}

TEST_F(TimerTest, AHandlerMayStopOrReleaseItsTimer)
{
    auto timer = std::make_unique<VkCTimer>();
    timer->setInterval(5);
    // The handler releases the timer during its own tick; fireTick still returns normally and the
    // registry is gone.
    QObject::connect(timer.get(), &VkCTimer::Timer, [&] { timer.reset(); });
    timer->setEnabled(true);
    const qint32 id = timer->id();
    fireTick(id);
    EXPECT_EQ(timer, nullptr);
    EXPECT_FALSE(MCTTimeProcs::RegistryExists());
}

} // namespace
