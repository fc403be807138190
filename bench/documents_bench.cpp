// Load and save times of the army list document. The documents are parsed
// once per read and written once per save; the baseline drives the same
// list readers and writers through a profile that re-reads and rewrites the
// whole file for every key, as the platform's settings-file calls do.
//
// LoadAndSaveVsFloor pairs every load and save with "the floor" (the file
// read, split into lines and its bytes written back once) in the same
// round, so its ratio holds on a busy machine; LoadPeakMemory gives the
// peak memory of a load over the file's size. Take them from a Release
// build:
//
//   build-rel/bin/documents_bench --benchmark_filter='VsFloor|PeakMemory'
//   build/bin/documents_bench --benchmark_filter=Baseline

#include "BenchArmy.h"
#include "BenchFloor.h"
#include "CArmyList.h"
#include "profile/CProfile.h"
#include "CUnitList.h"
#include "MFileFormat.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>

#include "BenchSupport.h"

#include <benchmark/benchmark.h>
#include <malloc.h>

#include <algorithm>
#include <memory>
#include <vector>

namespace {

const QString kUnitSection = QStringLiteral("UNITLIST");

struct Fixture {
    explicit Fixture(int units)
        : path(dir.filePath(QStringLiteral("army.i2l")))
    {
        BenchArmy::FillArmyList(list, units);
        list.WriteInfo(path);
    }

    QTemporaryDir dir;
    QString path;
    CArmyList list;
};

void setCounters(benchmark::State& state, const Fixture& fixture)
{
    state.counters["units"] = double(state.range(0));
    state.counters["bytes"] = double(QFile(fixture.path).size());
}

void BM_WriteInfo(benchmark::State& state)
{
    Fixture fixture(int(state.range(0)));
    for (auto _ : state) {
        if (!fixture.list.WriteInfo(fixture.path))
            state.SkipWithError("WriteInfo failed");
    }
    setCounters(state, fixture);
}

void BM_ReadInfo(benchmark::State& state)
{
    Fixture fixture(int(state.range(0)));
    CArmyList read;
    for (auto _ : state) {
        if (!read.ReadInfo(fixture.path))
            state.SkipWithError("ReadInfo failed");
    }
    setCounters(state, fixture);
}

void BM_LoadAndSave(benchmark::State& state)
{
    Fixture fixture(int(state.range(0)));
    CArmyList read;
    for (auto _ : state) {
        if (!read.ReadInfo(fixture.path) || !read.WriteInfo(fixture.path))
            state.SkipWithError("load or save failed");
    }
    setCounters(state, fixture);
}

// What any load and save must do at least: read the file, split it into
// lines and write its bytes back once.
bool floorRound(const QString& path)
{
    QByteArray bytes;
    std::vector<QByteArrayView> lines;
    if (!BenchFloor::Load(path, bytes, lines))
        return false;
    benchmark::DoNotOptimize(lines.data());
    return BenchFloor::Save(path, bytes);
}

// Each round times the floor and a load and save of the same file, in
// alternating order; the ratio is the median of the rounds' ratios.
void BM_LoadAndSaveVsFloor(benchmark::State& state)
{
    Fixture fixture(int(state.range(0)));
    std::vector<double> floors;
    std::vector<double> documents;
    std::vector<double> ratios;
    QElapsedTimer timer;
    for (auto _ : state) {
        double floorMs = 0;
        double documentMs = 0;
        for (int step = 0; step < 2; ++step) {
            const bool floorStep = (step == 0) == (ratios.size() % 2 == 0);
            timer.start();
            bool ok = false;
            if (floorStep) {
                ok = floorRound(fixture.path);
            } else {
                CArmyList read;
                ok = read.ReadInfo(fixture.path) && read.WriteInfo(fixture.path);
            }
            const double ms = double(timer.nsecsElapsed()) / 1e6;
            if (!ok)
                state.SkipWithError("a round failed");
            (floorStep ? floorMs : documentMs) = ms;
        }
        state.SetIterationTime(documentMs / 1000);
        floors.push_back(floorMs);
        documents.push_back(documentMs);
        ratios.push_back(documentMs / floorMs);
    }
    setCounters(state, fixture);
    state.counters["floor_ms"] = BenchSupport::Median(floors);
    state.counters["load_save_ms"] = BenchSupport::Median(documents);
    state.counters["ratio"] = BenchSupport::Median(ratios);
}

// The memory a load takes at its peak (resident set, from the kernel's
// high-water mark reset before the load), over the file's size.
void BM_LoadPeakMemory(benchmark::State& state)
{
    Fixture fixture(int(state.range(0)));
    std::vector<double> peaks;
    std::vector<double> kept;
    for (auto _ : state) {
        malloc_trim(0);
        if (!BenchFloor::ResetPeak()) {
            state.SkipWithError("cannot reset the peak resident set");
            break;
        }
        const long before = BenchFloor::StatusKb("VmRSS:");
        {
            CArmyList read;
            if (!read.ReadInfo(fixture.path))
                state.SkipWithError("ReadInfo failed");
            peaks.push_back(double(BenchFloor::StatusKb("VmHWM:") - before) * 1024);
            malloc_trim(0);
            kept.push_back(double(BenchFloor::StatusKb("VmRSS:") - before) * 1024);
        }
    }
    setCounters(state, fixture);
    const double bytes = state.counters["bytes"];
    state.counters["peak_mb"] = BenchSupport::Median(peaks) / 1e6;
    state.counters["peak_over_file"] = BenchSupport::Median(peaks) / bytes;
    // What the loaded document itself holds, for comparison.
    state.counters["document_mb"] = BenchSupport::Median(kept) / 1e6;
}

// The same keys in the same order, every one of them a whole-file round.
void BM_BaselineWrite(benchmark::State& state)
{
    Fixture fixture(int(state.range(0)));
    for (auto _ : state) {
        QFile::remove(fixture.path);
        CProfile profile;
        profile.SetProfileName(fixture.path);
        const bool ok = MFileFormat::WriteAppVersion(&profile)
                        && profile.WriteProfile("TOP", "ENTRY", "#ARMYLIST")
                        && profile.WriteProfile("TOP", "VERSION", "0")
                        && profile.WriteProfile("TOP", "NAME", fixture.list.Name())
                        && profile.WriteProfile("TOP", "DESCR", fixture.list.Descr())
                        && profile.WriteProfile("TOP", "PICTURE", fixture.list.PictureFile())
                        && fixture.list.ArmyUnits()->WriteInfo(&profile, kUnitSection);
        if (!ok)
            state.SkipWithError("per-key write failed");
    }
    setCounters(state, fixture);
}

void BM_BaselineRead(benchmark::State& state)
{
    Fixture fixture(int(state.range(0)));
    CUnitList units;
    for (auto _ : state) {
        CProfile profile;
        profile.SetProfileName(fixture.path);
        int16_t major = 0;
        int16_t minor = 0;
        QString value;
        const bool ok = MFileFormat::ReadAppVersion(&profile, major, minor)
                        && profile.ReadProfile("TOP", "ENTRY", value)
                        && profile.ReadProfile("TOP", "VERSION", value)
                        && profile.ReadProfile("TOP", "NAME", value)
                        && profile.ReadProfile("TOP", "DESCR", value)
                        && profile.ReadProfile("TOP", "PICTURE", value)
                        && units.ReadInfo(&profile, kUnitSection);
        if (!ok)
            state.SkipWithError("per-key read failed");
    }
    setCounters(state, fixture);
}

BENCHMARK(BM_WriteInfo)->Arg(100)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ReadInfo)->Arg(100)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LoadAndSave)->Arg(100)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LoadAndSaveVsFloor)->Arg(10000)->Iterations(15)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LoadAndSaveVsFloor)->Arg(100000)->Iterations(5)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LoadPeakMemory)->Arg(10000)->Arg(100000)->Iterations(3)->Unit(benchmark::kMillisecond);
// A single round each: at 1,000 units one round takes minutes.
BENCHMARK(BM_BaselineWrite)->Arg(100)->Arg(1000)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BaselineRead)->Arg(100)->Arg(1000)->Iterations(1)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    return BenchSupport::Main<QCoreApplication>(argc, argv);
}
