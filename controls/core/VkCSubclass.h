#pragma once

#include "core/MSubclass.h"

#include <QObject>
#include <QPointer>

class QWidget;

// Watches the messages of one window that its widget never turns into
// events of its own, above all the mouse wheel (message 522, wParam's high
// word the signed wheel distance, 120 per notch away from the user, its low
// word the button and key state; lParam the cursor's screen position, x in
// the low and y in the high word). Built on an event filter: "passing a
// message on" delivers the widget's event to it, then AfterEvent follows.
// With Propagate false the watched messages are swallowed. The object unhooks
// itself when the window is destroyed (message 130) and when it ends.
// Private to the library.
class VkCSubclass : public QObject {
    Q_OBJECT
public:
    explicit VkCSubclass(QObject* parent = nullptr);
    ~VkCSubclass() override; // unhooks

    // The hooked window's handle, 0 while not hooked.
    qint32 hWnd() const { return m_hWnd; }
    // Non-zero token of the hook in place, 0 while not hooked.
    qintptr PrevWndProc() const { return m_prevWndProc; }

    bool Propagate() const { return m_propagate; }
    void setPropagate(bool propagate) { m_propagate = propagate; }

    // Hooks window, whose handle is hWnd (the id its control hands out). A
    // scroll area's viewport counts as part of its window. False, changing
    // nothing, when already hooked, for a null window or handle 0, or when
    // the window is hooked by another object.
    bool Hook(QWidget* window, qint32 hWnd);
    // Restores the window; false when not hooked.
    bool Unhook();

    // Library-internal: raised from MSubclass::WindowProc.
    void RaiseBeforeEvent(qint32 msg, qint32 wParam, qint32 lParam) { emit BeforeEvent(msg, wParam, lParam); }
    void RaiseAfterEvent(qint32 msg, qint32 wParam, qint32 lParam) { emit AfterEvent(msg, wParam, lParam); }

signals:
    void BeforeEvent(qint32 msg, qint32 wParam, qint32 lParam);
    void AfterEvent(qint32 msg, qint32 wParam, qint32 lParam);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    friend qintptr MSubclass::Hook(VkCSubclass*, QWidget*, qint32);
    friend bool MSubclass::Unhook(VkCSubclass*);
    friend qint32 MSubclass::WindowProc(qint32, qint32, qint32, qint32);

    void onWindowDestroyed();
    // The window's own handling of the message being dispatched.
    qint32 passOn();

    qintptr m_prevWndProc = 0;
    qint32 m_hWnd = 0;
    bool m_propagate = false;

    QPointer<QWidget> m_window;
    QPointer<QWidget> m_viewport;
    QMetaObject::Connection m_destroyedConn;
    bool m_windowDying = false;
    // The event being filtered (delivered when the message is passed on) and
    // the guard that lets that delivery through our own filter.
    QObject* m_pendingTarget = nullptr;
    QEvent* m_pendingEvent = nullptr;
    bool m_delivering = false;
};
