// Showing a roster report in the report view: the report of N entries is
// written and shown in a visible view (offscreen platform), then the event
// loop runs until the whole report is in the browser, then the view is
// taken to the end of the report (which lays the whole document out).
//
// Counters (milliseconds, medians of the rounds):
// - first_ms: the show call itself (report written, first screen shown);
// - max_block_ms: the longest single event-loop step while the rest of
//   the report is appended (the longest the window does not answer);
// - shown_ms: until the whole report is in the browser;
// - layout_ms: taking the view to the end afterwards;
// - per_entry_us: (shown_ms + layout_ms) per entry, to see the growth.
//
//   QT_QPA_PLATFORM=offscreen build-rel/bin/app_report_bench

#include "BenchArmy.h"
#include "army/URoster2.h"
#include "platform/ProgramFolder.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QTextCursor>
#include <QTemporaryDir>
#include <QTextBrowser>

#include "BenchSupport.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <vector>

namespace {

// The view marks a report still being appended with a busy cursor.
bool stillShowing(const URoster2& view)
{
    const QWidget* viewport = view.Browser()->viewport();
    return viewport->testAttribute(Qt::WA_SetCursor) && viewport->cursor().shape() == Qt::BusyCursor;
}

void BM_ShowRoster(benchmark::State& state)
{
    QTemporaryDir folder;
    vb::ProgramFolder::setOverride(folder.path());
    const int entries = int(state.range(0));
    auto list = std::make_shared<CArmyList>();
    BenchArmy::FillArmyList(*list, 1000);
    CArmyRoster roster;
    BenchArmy::FillArmyRoster(roster, *list, entries);

    std::vector<double> first, maxBlock, shown, layout;
    QElapsedTimer timer;
    QElapsedTimer step;
    for (auto _ : state) {
        URoster2 view;
        view.resize(800, 600);
        view.SetArmyList(list);
        view.show();
        QApplication::processEvents();

        timer.start();
        view.ShowArmyRoster(roster);
        first.push_back(double(timer.nsecsElapsed()) / 1e6);
        double longest = 0;
        while (stillShowing(view)) {
            step.start();
            QApplication::processEvents();
            longest = std::max(longest, double(step.nsecsElapsed()) / 1e6);
        }
        QApplication::processEvents();
        shown.push_back(double(timer.nsecsElapsed()) / 1e6);
        maxBlock.push_back(longest);

        // The text cursor to the end and into view: the browser lays the
        // document out up to there, as scrolling to the end does.
        timer.start();
        view.Browser()->moveCursor(QTextCursor::End);
        view.Browser()->ensureCursorVisible();
        QApplication::processEvents();
        layout.push_back(double(timer.nsecsElapsed()) / 1e6);
        state.SetIterationTime((shown.back() + layout.back()) / 1000);
    }
    vb::ProgramFolder::setOverride(QString());
    state.counters["entries"] = entries;
    state.counters["first_ms"] = BenchSupport::Median(first);
    state.counters["max_block_ms"] = BenchSupport::Median(maxBlock);
    state.counters["shown_ms"] = BenchSupport::Median(shown);
    state.counters["layout_ms"] = BenchSupport::Median(layout);
    state.counters["per_entry_us"] = (BenchSupport::Median(shown) + BenchSupport::Median(layout)) * 1000 / entries;
}

BENCHMARK(BM_ShowRoster)->Arg(1000)->Arg(3000)->Arg(10000)->Iterations(3)->UseManualTime()->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    return BenchSupport::Main<QApplication>(argc, argv);
}
