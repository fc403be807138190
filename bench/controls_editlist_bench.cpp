// Times of the edit list with a full list: 32,767 rows added unsorted,
// painted, written to an archive string and parsed back into another list,
// and 2,000 rows added in sorted order (the one part that scans the rows
// for every row it adds, by design).
//
//   build/bin/controls_editlist_bench

#include "core/VkHostWindow.h"
#include "lists/VkCListBox.h"
#include "lists/VkEditList.h"

#include <QApplication>
#include <QImage>
#include <QPainter>
#include <QRandomGenerator>

#include "BenchSupport.h"

#include <benchmark/benchmark.h>

namespace {

// A window with two edit lists, the tag column shown.
struct Lists {
    Lists()
    {
        window.SetClientSize(9000, 6000);
        for (VkEditList** list : {&source, &target}) {
            *list = qobject_cast<VkEditList*>(window.AddControl(
                QStringLiteral("VkEditList"), list == &source ? QStringLiteral("lstSource") : QStringLiteral("lstTarget"),
                -1, nullptr, 120, 120, 4000, 3000));
            (*list)->SetShowTags(true);
        }
    }
    void Fill(int rows) const
    {
        for (int i = 0; i < rows; ++i)
            source->AddItem(QStringLiteral("Unit %1").arg(i), std::nullopt, QStringLiteral("%1").arg(i % 97));
    }
    VkHostWindow window;
    VkEditList* source = nullptr;
    VkEditList* target = nullptr;
};

constexpr int kFull = VkCListBox::MaxRows;

void BM_AddUnsorted(benchmark::State& state)
{
    for (auto _ : state) {
        state.PauseTiming();
        Lists lists;
        state.ResumeTiming();
        lists.Fill(int(state.range(0)));
        benchmark::DoNotOptimize(lists.source->ListCount());
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

void BM_Paint(benchmark::State& state)
{
    Lists lists;
    lists.Fill(kFull);
    lists.source->SetTopIndex(kFull / 2);
    QImage image(lists.source->size(), QImage::Format_RGB32);
    for (auto _ : state) {
        QPainter painter(&image);
        lists.source->render(&painter);
    }
}

void BM_GetArchiveStr(benchmark::State& state)
{
    Lists lists;
    lists.Fill(int(state.range(0)));
    for (auto _ : state)
        benchmark::DoNotOptimize(lists.source->GetArchiveStr());
}

void BM_ParseArchiveStr(benchmark::State& state)
{
    Lists lists;
    lists.Fill(int(state.range(0)));
    const QString archive = lists.source->GetArchiveStr();
    for (auto _ : state) {
        if (!lists.target->ParseArchiveStr(archive))
            state.SkipWithError("the archive did not parse");
    }
    state.counters["archive_kB"] = double(archive.size()) / 1024;
}

void BM_AddSorted(benchmark::State& state)
{
    QRandomGenerator random(42);
    QStringList names;
    for (int i = 0; i < state.range(0); ++i)
        names << QStringLiteral("Unit %1").arg(random.bounded(1000000));
    for (auto _ : state) {
        state.PauseTiming();
        Lists lists;
        lists.source->SetSortOrder(vktSortAtoZ);
        state.ResumeTiming();
        for (const QString& name : names)
            lists.source->AddItem(name);
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

// Two sizes each, to show that time grows with the rows, not faster.
BENCHMARK(BM_AddUnsorted)->Arg(kFull / 4)->Arg(kFull)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Paint)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_GetArchiveStr)->Arg(kFull / 4)->Arg(kFull)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ParseArchiveStr)->Arg(kFull / 4)->Arg(kFull)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_AddSorted)->Arg(500)->Arg(1000)->Arg(2000)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    return BenchSupport::Main<QApplication>(argc, argv);
}
