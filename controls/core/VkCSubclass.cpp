/*
 * VkCSubclass hooks one window through MSubclass and keeps the returned token and the window
 * handle. eventFilter turns each vertical wheel event into a wheel message and sends it through
 * MSubclass::WindowProc. While that call runs, it keeps the event pending so that passOn can
 * deliver it back to the widget. onWindowDestroyed sends the destroyed message through the same
 * path.
 */
#include "core/VkCSubclass.h"

#include <QAbstractScrollArea>
#include <QCoreApplication>
#include <QWheelEvent>
#include <QWidget>

#include <algorithm>

namespace {

qint32 packWords(qint32 high, qint32 low)
{
    // Each half is clamped to the signed 16-bit range and then taken as an unsigned word: -120
    // becomes 0xFF88, and 40000 is clamped to 32767.
    const auto word = [](qint32 v) { return quint32(quint16(qint16(std::clamp(v, -32768, 32767)))); };
    // The high argument goes in the upper 16 bits, so packWords(-120, 8) gives 0xFF880008.
    return qint32((word(high) << 16) | word(low));
}

// The button and key state of a wheel message's low word.
qint32 keyState(const QWheelEvent& wheel)
{
    qint32 keys = 0;
    const Qt::MouseButtons buttons = wheel.buttons();
    if (buttons & Qt::LeftButton)
        keys |= 0x0001;
    if (buttons & Qt::RightButton)
        keys |= 0x0002;
    if (wheel.modifiers() & Qt::ShiftModifier)
        keys |= 0x0004;
    if (wheel.modifiers() & Qt::ControlModifier)
        keys |= 0x0008;
    if (buttons & Qt::MiddleButton)
        keys |= 0x0010;
    if (buttons & Qt::XButton1)
        keys |= 0x0020;
    if (buttons & Qt::XButton2)
        keys |= 0x0040;
    return keys;
}

} // namespace

VkCSubclass::VkCSubclass(QObject* parent)
    : QObject(parent)
{
}

VkCSubclass::~VkCSubclass()
{
    Unhook();
}

bool VkCSubclass::Hook(QWidget* window, qint32 hWnd)
{
    // A second Hook fails while one is in place; Unhook must be called first.
    if (m_prevWndProc != 0 || hWnd == 0 || !window)
        return false;
    const qintptr prev = MSubclass::Hook(this, window, hWnd);
    if (prev == 0)
        return false;
    m_prevWndProc = prev;
    m_hWnd = hWnd;
    return true;
}

bool VkCSubclass::Unhook()
{
    if (m_prevWndProc == 0)
        return false;
    // The token and handle are cleared even if MSubclass::Unhook reports failure, so the object
    // always counts as unhooked afterwards.
    const bool ok = MSubclass::Unhook(this);
    m_prevWndProc = 0;
    m_hWnd = 0;
    return ok;
}

bool VkCSubclass::eventFilter(QObject* watched, QEvent* event)
{
    // Our own delivery of a passed-on message must reach the window.
    if (m_delivering || m_prevWndProc == 0 || event->type() != QEvent::Wheel)
        return false;
    const auto* wheel = static_cast<QWheelEvent*>(event);
    const qint32 delta = wheel->angleDelta().y();
    // A wheel event with no vertical distance (horizontal only) reaches the widget untouched.
    if (delta == 0)
        return false;

    const QPoint screen = wheel->globalPosition().toPoint();
    const qint32 wParam = packWords(delta, keyState(*wheel));
    const qint32 lParam = packWords(screen.y(), screen.x());

    // The dispatch can destroy this object, so its members are cleared only while the pointer is
    // still alive.
    QPointer<VkCSubclass> self(this);
    m_pendingTarget = watched;
    m_pendingEvent = event;
    MSubclass::WindowProc(m_hWnd, MSubclass::MsgMouseWheel, wParam, lParam);
    if (self) {
        m_pendingTarget = nullptr;
        m_pendingEvent = nullptr;
    }
    // Passed on already, or swallowed.
    return true;
}

void VkCSubclass::onWindowDestroyed()
{
    m_windowDying = true;
    MSubclass::WindowProc(m_hWnd, MSubclass::MsgWindowDestroyed, 0, 0);
}

qint32 VkCSubclass::passOn()
{
    if (!m_pendingTarget || !m_pendingEvent)
        return 0;
    QPointer<VkCSubclass> self(this);
    // While this flag is set, eventFilter lets the resent event through, so it reaches the widget
    // instead of being turned into a message again.
    m_delivering = true;
    const bool handled = QCoreApplication::sendEvent(m_pendingTarget, m_pendingEvent);
    if (self)
        m_delivering = false;
    return handled ? 1 : 0;
}
