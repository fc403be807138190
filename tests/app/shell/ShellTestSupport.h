#pragma once

#include "MApp.h"
#include "MGlobal.h"
#include "SuppDataFile.h"
#include "TempProgramFolder.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QTest>
#include <QTimer>
#include <QWidget>
#include <QWindow>

#include <functional>
#include <memory>

// Helpers the shell's widget tests share: the program's data loaded as at
// start-up, real mouse moves through the window system and answering modal
// windows.
namespace ShellTestSupport {

// Loads what the program loads at start-up, from folder (one that holds
// the shipped files too): the smallest support data, written there first,
// the settings file with its working files, the "Data" folder and the
// three documents. False when the support data cannot be written.
[[nodiscard]] inline bool LoadProgramData(const TempProgramFolder& folder)
{
    MGlobal::Reset();
    if (!writeSuppData(folder.filePath(QStringLiteral("SuppData.ivx"))))
        return false;
    MApp::CreateProfile();
    MGlobal::LoadFileSettings();
    MGlobal::CheckDataDir();
    MGlobal::LoadDataFiles();
    return true;
}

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
