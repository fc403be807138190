#pragma once

#include <QApplication>
#include <QElapsedTimer>
#include <QTest>
#include <QTimer>
#include <QWidget>
#include <QWindow>

#include <functional>
#include <memory>

// Helpers the shell's widget tests share: real mouse moves through the
// window system and answering modal windows.
namespace ShellTestSupport {

// Shows a top window and waits until the window system has it.
inline bool ShowAndWait(QWidget* window)
{
    window->show();
    return QTest::qWaitForWindowExposed(window);
}

// Moves the mouse onto target (at local, or its centre) through the window
// system, so that the widget under the point gets the move.
inline void HoverOver(QWidget* target, QPoint local = QPoint(-1, -1))
{
    QWidget* top = target->window();
    const QPoint point = local == QPoint(-1, -1) ? target->rect().center() : local;
    // A move to where the mouse already is reaches no widget: step next to
    // the point first.
    const QPoint beside = target->rect().contains(point + QPoint(1, 1)) ? point + QPoint(1, 1) : point - QPoint(1, 1);
    QTest::mouseMove(top->windowHandle(), target->mapTo(top, beside));
    QTest::mouseMove(top->windowHandle(), target->mapTo(top, point));
    QApplication::processEvents();
}

// Runs act on the first modal window that comes up within a second (act
// must close it). The watch ends when the returned timer goes, so that it
// never reaches into a later test.
[[nodiscard]] inline std::unique_ptr<QTimer> WhenModalShows(std::function<void(QWidget*)> act)
{
    auto timer = std::make_unique<QTimer>();
    auto clock = std::make_shared<QElapsedTimer>();
    clock->start();
    timer->setInterval(5);
    QTimer* watch = timer.get();
    QObject::connect(watch, &QTimer::timeout, watch, [watch, clock, act] {
        if (QWidget* modal = QApplication::activeModalWidget()) {
            watch->stop();
            act(modal);
        } else if (clock->elapsed() > 1000) {
            watch->stop();
        }
    });
    timer->start();
    return timer;
}

} // namespace ShellTestSupport
