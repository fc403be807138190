// Start-up to the console: the settings file names an army list of 10,000
// units and a roster of 10,000 entries in the program folder; each round
// runs the program's start-up (splash, settings, support data, the three
// documents, the console shown) and closes the console again.
//
//   QT_QPA_PLATFORM=offscreen build-rel/bin/app_startup_bench

#include "BenchArmy.h"
#include "profile/CProfile.h"
#include "MGlobal.h"
#include "platform/ProgramFolder.h"
#include "shell/FConsole.h"
#include "shell/MApp.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QPointer>
#include <QTemporaryDir>

#include "BenchSupport.h"

#include <benchmark/benchmark.h>

namespace {

// Writes the documents and the settings once, then times each round from a reset of the globals to
// the console being shown. Closing the console and releasing the instance lock run with the timer
// paused.
void BM_StartUpToTheConsole(benchmark::State& state)
{
    QTemporaryDir folder;
    // Set before anything is written or started, and cleared after the rounds, so the paths below
    // and each start-up use the temporary folder.
    vb::ProgramFolder::setOverride(folder.path());
    QDir(folder.path()).mkdir(QStringLiteral("Data"));
    const QString listFile = folder.filePath(QStringLiteral("Data/army.i2l"));
    const QString rosterFile = folder.filePath(QStringLiteral("Data/army.i2r"));
    {
        // The list and the roster live in this inner scope, so their memory is freed before the
        // timed rounds begin.
        CArmyList list;
        BenchArmy::FillArmyList(list, int(state.range(0)));
        CArmyRoster roster;
        BenchArmy::FillArmyRoster(roster, list, int(state.range(1)));
        if (!list.WriteInfo(listFile) || !roster.WriteInfo(rosterFile)) {
            state.SkipWithError("cannot write the documents");
            return;
        }
        CProfile settings;
        settings.WriteProfile(QStringLiteral("Files"), QStringLiteral("ArmyListFile"), listFile);
        settings.WriteProfile(QStringLiteral("Files"), QStringLiteral("ArmyRosterFile"), rosterFile);
    }
    for (auto _ : state) {
        // Each round starts from cleared global state.
        MGlobal::Reset();
        if (!MApp::Main())
            state.SkipWithError("start-up refused");
        // Lets queued events run inside the timed part, so showing the console counts toward the
        // round.
        QApplication::processEvents();
        state.PauseTiming();
        // Consoles are collected first and closed afterwards. QPointer turns null if a window is
        // deleted while an earlier one closes, and such a pointer is skipped.
        QList<QPointer<FConsole>> consoles;
        for (QWidget* window : QApplication::topLevelWidgets()) {
            if (auto* console = qobject_cast<FConsole*>(window))
                consoles.append(console);
        }
        for (const QPointer<FConsole>& console : consoles) {
            if (console)
                console->close();
        }
        QApplication::processEvents();
        // Released each round so that the next round's MApp::Main is not refused.
        MApp::ReleaseInstanceLock();
        state.ResumeTiming();
    }
    MGlobal::Reset();
    vb::ProgramFolder::setOverride(QString());
    state.counters["units"] = double(state.range(0));
    state.counters["roster_entries"] = double(state.range(1));
    state.counters["list_bytes"] = double(QFile(listFile).size());
    state.counters["roster_bytes"] = double(QFile(rosterFile).size());
}

BENCHMARK(BM_StartUpToTheConsole)->Args({10000, 10000})->Iterations(7)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    return BenchSupport::Main<QApplication>(argc, argv);
}
