/*
 * Tests VkCSubclass, which hooks a widget under a numeric handle recorded in the MSubclass
 * registry and reports vertical wheel turns as message 522 through BeforeEvent and AfterEvent.
 * With propagate set, the window's own handling runs between the two signals; otherwise the
 * message stops after BeforeEvent. The link ends through Unhook, destruction of the hooking object
 * or destruction of the window. The registry exists only while some hook does, and every test
 * checks on entry that it is gone. Misuse of the module functions is checked through the reports
 * CErrorRecorder collects.
 */
#include "core/CErrorRecorder.h"
#include "core/MSubclass.h"
#include "core/VkCSubclass.h"

#include <QCoreApplication>
#include <QKeyEvent>
#include <QListWidget>
#include <QPointer>
#include <QSignalSpy>
#include <QWheelEvent>
#include <QWidget>

#include <gtest/gtest.h>

#include <memory>

namespace {

// Any nonzero number serves as a handle; the tests use kHandle + 1 for a second one.
constexpr qint32 kHandle = 101;

// A window that logs what reaches its own handling.
class WheelWindow : public QWidget {
public:
    QStringList* log = nullptr;
    // Counts wheel events that reached the window's own handler, showing whether a hooked message
    // was passed on.
    int wheels = 0;

protected:
    void wheelEvent(QWheelEvent* e) override
    {
        ++wheels;
        if (log)
            log->append("window");
        // Accepting keeps the event from travelling on to a parent widget.
        e->accept();
    }
};

// delta becomes the vertical angle delta, with no pixel delta. sendEvent delivers synchronously,
// so the hook's signals have fired by the time this returns.
void sendWheel(QWidget* target, int delta, Qt::MouseButtons buttons = Qt::NoButton,
               Qt::KeyboardModifiers modifiers = Qt::NoModifier, QPointF global = {300, 200})
{
    QWheelEvent wheel(QPointF(5, 5), global, QPoint(), QPoint(0, delta), buttons, modifiers, Qt::NoScrollPhase,
                      false);
    QCoreApplication::sendEvent(target, &wheel);
}

// Going through quint32 makes the shift logical, and the cast back to qint16 restores the sign, so
// a high word of 0xFF88 reads as -120.
qint16 hiWord(qint32 v) { return qint16(quint32(v) >> 16); }
qint16 loWord(qint32 v) { return qint16(quint32(v) & 0xFFFF); }

class SubclassTest : public ::testing::Test {
protected:
    // Checked before each test, so a hook leaked by an earlier test fails here instead of skewing
    // later counts.
    void SetUp() override { ASSERT_FALSE(MSubclass::RegistryExists()) << "a hook leaked from another test"; }

    // Held by pointer so a test can destroy the window mid-test. Being declared before subclass,
    // it is destroyed after it, so the fixture's hook is released while the window still exists.
    std::unique_ptr<WheelWindow> window = std::make_unique<WheelWindow>();
    VkCSubclass subclass;
};

// The second Hook fails whether the handle is the same or another, and the first handle stays in
// place.
TEST_F(SubclassTest, HookTwiceOnTheSameObjectFailsTheSecondTime)
{
    EXPECT_TRUE(subclass.Hook(window.get(), kHandle));
    EXPECT_EQ(subclass.hWnd(), kHandle);
    EXPECT_NE(subclass.PrevWndProc(), 0);
    EXPECT_TRUE(MSubclass::IsHooked(kHandle));

    EXPECT_FALSE(subclass.Hook(window.get(), kHandle));
    EXPECT_FALSE(subclass.Hook(window.get(), kHandle + 1));
    EXPECT_EQ(subclass.hWnd(), kHandle);
}

// Handle 0 or a null widget fails before anything is registered, so Unhook then has nothing to
// undo.
TEST_F(SubclassTest, NoWindowOrHandleZeroHooksNothing)
{
    EXPECT_FALSE(subclass.Hook(window.get(), 0));
    EXPECT_FALSE(subclass.Hook(nullptr, kHandle));
    EXPECT_EQ(subclass.hWnd(), 0);
    EXPECT_EQ(subclass.PrevWndProc(), 0);
    EXPECT_FALSE(MSubclass::RegistryExists());
    EXPECT_FALSE(subclass.Unhook());
}

struct WheelCase {
    int delta;
    Qt::MouseButtons buttons;
    Qt::KeyboardModifiers modifiers;
    // The expected low word of wParam for the case's buttons and modifiers.
    qint16 keyState;
};

class WheelMessageTest : public SubclassTest, public ::testing::WithParamInterface<WheelCase> {};

TEST_P(WheelMessageTest, ArrivesAsMessage522WithDistanceKeysAndPosition)
{
    const WheelCase& c = GetParam();
    subclass.setPropagate(true);
    ASSERT_TRUE(subclass.Hook(window.get(), kHandle));
    QSignalSpy before(&subclass, &VkCSubclass::BeforeEvent);
    QSignalSpy after(&subclass, &VkCSubclass::AfterEvent);

    // The negative x in the global position checks that the low word of lParam keeps its sign.
    sendWheel(window.get(), c.delta, c.buttons, c.modifiers, QPointF(-40, 700));

    ASSERT_EQ(before.count(), 1);
    ASSERT_EQ(after.count(), 1);
    // Both signals carry the same arguments: message number, wParam and lParam, in that order.
    EXPECT_EQ(before.front(), after.front());
    // wParam packs the wheel delta in its high word and the key state in its low word; lParam
    // packs the global x low and y high.
    const qint32 wParam = before.front()[1].toInt();
    const qint32 lParam = before.front()[2].toInt();
    EXPECT_EQ(before.front()[0].toInt(), 522);
    EXPECT_EQ(hiWord(wParam), c.delta);
    EXPECT_EQ(loWord(wParam), c.keyState);
    EXPECT_EQ(loWord(lParam), -40);
    EXPECT_EQ(hiWord(lParam), 700);
    EXPECT_EQ(window->wheels, 1);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, WheelMessageTest,
    ::testing::Values(WheelCase{120, Qt::NoButton, Qt::NoModifier, 0},  // one notch away from the user
                      WheelCase{-120, Qt::NoButton, Qt::NoModifier, 0}, // one notch towards the user
                      WheelCase{360, Qt::LeftButton, Qt::ControlModifier, 0x0009},
                      WheelCase{-240, Qt::RightButton | Qt::MiddleButton, Qt::ShiftModifier, 0x0016}));

TEST_F(SubclassTest, WithPropagateTheWindowHandlesTheMessageBetweenTheEvents)
{
    QStringList log;
    window->log = &log;
    subclass.setPropagate(true);
    QObject::connect(&subclass, &VkCSubclass::BeforeEvent, [&] { log.append("before"); });
    QObject::connect(&subclass, &VkCSubclass::AfterEvent, [&] { log.append("after"); });
    ASSERT_TRUE(subclass.Hook(window.get(), kHandle));

    sendWheel(window.get(), 120);
    EXPECT_EQ(log, (QStringList{"before", "window", "after"}));
}

// Without propagate, BeforeEvent is still raised, but the window's handler never runs and
// AfterEvent is not raised.
TEST_F(SubclassTest, WithoutPropagateTheMessageIsSwallowed)
{
    ASSERT_TRUE(subclass.Hook(window.get(), kHandle));
    QSignalSpy before(&subclass, &VkCSubclass::BeforeEvent);
    QSignalSpy after(&subclass, &VkCSubclass::AfterEvent);
    sendWheel(window.get(), 120);
    EXPECT_EQ(before.count(), 1);
    EXPECT_EQ(after.count(), 0);
    EXPECT_EQ(window->wheels, 0);
}

// Key presses and wheel events with no vertical delta pass through without raising BeforeEvent.
TEST_F(SubclassTest, OtherEventsPassUnseen)
{
    subclass.setPropagate(true);
    ASSERT_TRUE(subclass.Hook(window.get(), kHandle));
    QSignalSpy before(&subclass, &VkCSubclass::BeforeEvent);
    QKeyEvent key(QEvent::KeyPress, Qt::Key_A, Qt::NoModifier, "a");
    QCoreApplication::sendEvent(window.get(), &key);
    sendWheel(window.get(), 0); // a purely horizontal turn is no 522
    EXPECT_EQ(before.count(), 0);
}

// After Unhook the registry is dropped and a second Unhook fails. Wheel events then reach the
// window untouched, and the same object may hook again.
TEST_F(SubclassTest, UnhookGivesTheWindowBack)
{
    ASSERT_TRUE(subclass.Hook(window.get(), kHandle));
    QSignalSpy before(&subclass, &VkCSubclass::BeforeEvent);
    EXPECT_TRUE(subclass.Unhook());
    EXPECT_EQ(subclass.hWnd(), 0);
    EXPECT_EQ(subclass.PrevWndProc(), 0);
    EXPECT_FALSE(MSubclass::RegistryExists());
    EXPECT_FALSE(subclass.Unhook());

    sendWheel(window.get(), 120);
    EXPECT_EQ(before.count(), 0);
    EXPECT_EQ(window->wheels, 1);

    EXPECT_TRUE(subclass.Hook(window.get(), kHandle)); // and it can hook again
}

TEST_F(SubclassTest, ReleasingTheObjectGivesTheWindowBack)
{
    auto owned = std::make_unique<VkCSubclass>();
    ASSERT_TRUE(owned->Hook(window.get(), kHandle));
    // Destroying the hooking object unhooks it, so the registry goes and the window handles wheels
    // itself again.
    owned.reset();
    EXPECT_FALSE(MSubclass::RegistryExists());
    sendWheel(window.get(), 120);
    EXPECT_EQ(window->wheels, 1);
}

TEST_F(SubclassTest, DestroyingTheWindowUnhooksAutomatically)
{
    auto second = std::make_unique<QWidget>();
    VkCSubclass secondSubclass;
    subclass.setPropagate(true);
    ASSERT_TRUE(subclass.Hook(window.get(), kHandle));
    ASSERT_TRUE(secondSubclass.Hook(second.get(), kHandle + 1));
    QSignalSpy before(&subclass, &VkCSubclass::BeforeEvent);
    QSignalSpy after(&subclass, &VkCSubclass::AfterEvent);

    // Destroying the window raises message 130 with zero parameters through both signals and
    // clears the hook. The registry stays because the second hook still holds it.
    window.reset();
    ASSERT_EQ(before.count(), 1);
    EXPECT_EQ(before.front(), (QList<QVariant>{130, 0, 0}));
    EXPECT_EQ(after.count(), 1);
    EXPECT_EQ(subclass.hWnd(), 0);
    EXPECT_EQ(subclass.PrevWndProc(), 0);
    EXPECT_FALSE(MSubclass::IsHooked(kHandle));
    EXPECT_TRUE(MSubclass::RegistryExists());

    second.reset(); // the last one drops the registry
    EXPECT_EQ(secondSubclass.hWnd(), 0);
    EXPECT_FALSE(MSubclass::RegistryExists());
}

TEST_F(SubclassTest, AnObjectOwnedByItsWindowEndsWithIt)
{
    // With the window as QObject parent, the subclass is deleted together with the window, which
    // the QPointer shows by turning null.
    QPointer<VkCSubclass> owned = new VkCSubclass(window.get());
    owned->setPropagate(true);
    ASSERT_TRUE(owned->Hook(window.get(), kHandle));
    window.reset();
    EXPECT_TRUE(owned.isNull());
    EXPECT_FALSE(MSubclass::RegistryExists());
}

TEST_F(SubclassTest, ASecondObjectCannotHookAHookedWindow)
{
    subclass.setPropagate(true);
    ASSERT_TRUE(subclass.Hook(window.get(), kHandle));
    // The recorder collects the error reports raised while it lives; both refused hooks report
    // from procedure Hook.
    CErrorRecorder errors;
    VkCSubclass intruder;
    EXPECT_FALSE(intruder.Hook(window.get(), kHandle));
    EXPECT_FALSE(intruder.Hook(window.get(), kHandle + 1)); // same window, other handle
    EXPECT_EQ(intruder.hWnd(), 0);
    EXPECT_EQ(errors.procedures(), (QStringList{"Hook", "Hook"}));
    EXPECT_EQ(errors.reports().front().module, "MSubClass");

    QSignalSpy after(&subclass, &VkCSubclass::AfterEvent);
    sendWheel(window.get(), 120); // the first keeps working
    EXPECT_EQ(after.count(), 1);
    EXPECT_EQ(window->wheels, 1);
}

TEST_F(SubclassTest, AScrollAreaIsWatchedThroughItsViewport)
{
    QListWidget list;
    for (int i = 0; i < 50; ++i)
        list.addItem(QString::number(i));
    subclass.setPropagate(true);
    ASSERT_TRUE(subclass.Hook(&list, kHandle));
    QSignalSpy after(&subclass, &VkCSubclass::AfterEvent);
    // A scroll area receives wheel events on its viewport, yet hooking the list itself still sees
    // them.
    sendWheel(list.viewport(), -120);
    ASSERT_EQ(after.count(), 1);
    EXPECT_EQ(after.front()[0].toInt(), 522);
    EXPECT_TRUE(subclass.Unhook());
}

TEST_F(SubclassTest, AHandlerMayReleaseTheObjectMidMessage)
{
    auto owned = std::make_unique<VkCSubclass>();
    owned->setPropagate(true);
    ASSERT_TRUE(owned->Hook(window.get(), kHandle));
    // Releasing the object inside BeforeEvent drops the message in progress. The window counts a
    // single wheel, which comes from the second send after the registry is gone.
    QObject::connect(owned.get(), &VkCSubclass::BeforeEvent, [&] { owned.reset(); });
    sendWheel(window.get(), 120);
    EXPECT_EQ(owned, nullptr);
    EXPECT_FALSE(MSubclass::RegistryExists());
    sendWheel(window.get(), 120);
    EXPECT_EQ(window->wheels, 1);
}

TEST_F(SubclassTest, ModuleMisuseIsReported)
{
    CErrorRecorder errors;
    // Module calls with a null object or an unknown handle return 0 and report an error; Unhook
    // without a registry returns false and reports nothing.
    EXPECT_EQ(MSubclass::Hook(nullptr, window.get(), kHandle), 0);
    EXPECT_FALSE(MSubclass::Unhook(nullptr)); // no registry: nothing to report
    EXPECT_EQ(MSubclass::WindowProc(kHandle, 522, 0, 0), 0);
    EXPECT_EQ(errors.procedures(), (QStringList{"Hook", "WindowProc"}));

    ASSERT_TRUE(subclass.Hook(window.get(), kHandle));
    errors.clear();
    // With a registry present, Unhook of a null object reports under "Unook" and leaves the
    // existing hook in place.
    EXPECT_FALSE(MSubclass::Unhook(nullptr));
    EXPECT_EQ(errors.procedures(), QStringList{"Unook"});
    EXPECT_TRUE(MSubclass::IsHooked(kHandle));
}

TEST_F(SubclassTest, WindowProcDrivesTheObjectDirectly)
{
    subclass.setPropagate(true);
    ASSERT_TRUE(subclass.Hook(window.get(), kHandle));
    QSignalSpy after(&subclass, &VkCSubclass::AfterEvent);
    // 120 << 16 puts a delta of 120 in the high word of wParam. Calling WindowProc directly raises
    // the signals as a real wheel turn does, and it returns 0.
    EXPECT_EQ(MSubclass::WindowProc(kHandle, 522, 120 << 16, 0), 0);
    ASSERT_EQ(after.count(), 1);
    EXPECT_EQ(hiWord(after.front()[1].toInt()), 120);

    MSubclass::WindowProc(kHandle, 130, 0, 0); // the window's last message unhooks
    EXPECT_EQ(subclass.hWnd(), 0);
    EXPECT_FALSE(MSubclass::RegistryExists());
}

} // namespace
