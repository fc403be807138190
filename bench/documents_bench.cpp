// Load and save times of the army list document. The documents are parsed
// once per read and written once per save; the baseline drives the same
// list readers and writers through a profile that re-reads and rewrites the
// whole file for every key, as the platform's settings-file calls do.
//
//   build/bin/documents_bench
//   build/bin/documents_bench --benchmark_filter=Baseline

#include "CAccessory.h"
#include "CArmyList.h"
#include "CEqItem.h"
#include "CGenUnit.h"
#include "CMultUnit.h"
#include "CProfile.h"
#include "CUnit.h"
#include "CUnitList.h"
#include "CWeapon.h"
#include "MFileFormat.h"

#include <QCoreApplication>
#include <QFile>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

namespace {

const QString kUnitSection = QStringLiteral("UNITLIST");

std::shared_ptr<CEqItem> weaponCopy(int i)
{
    auto weapon = std::make_shared<CWeapon>();
    weapon->SetName(QStringLiteral("Weapon %1").arg(i % 50));
    weapon->SetKey(weapon->Name().toUpper());
    weapon->SetWeaponClass(QStringLiteral("Rifle"));
    weapon->SetBaseCost(4 + i % 7);
    weapon->SetPenMultiplier(1.25f);
    weapon->SetWeaponProperty(CWeapon::Flame, i % 2 == 0);
    auto entry = std::make_shared<CEqItem>();
    entry->SetItem(weapon);
    return entry;
}

std::shared_ptr<CEqItem> accessoryCopy(int i)
{
    auto accessory = std::make_shared<CAccessory>();
    accessory->SetName(QStringLiteral("Accessory %1").arg(i % 20));
    accessory->SetKey(accessory->Name().toUpper());
    accessory->SetAccClass(QStringLiteral("Scope"));
    accessory->SetTargetingBonus(1);
    accessory->SetPointCost(3.5);
    auto entry = std::make_shared<CEqItem>();
    entry->SetItem(accessory);
    return entry;
}

// units masters, each carrying a weapon and an accessory, plus one squad of
// three members for every ten units. Entries are generated in name order
// (squads before units) and appended, so making a large list is quick.
void fillArmyList(CArmyList& list, int units)
{
    list.SetName(QStringLiteral("Benchmark army"));
    list.SetDescr(QStringLiteral("%1 units").arg(units));
    std::vector<std::shared_ptr<CGenUnit>> unitEntries;
    for (int i = 0; i < units; ++i) {
        auto unit = std::make_shared<CUnit>();
        unit->SetName(QStringLiteral("Unit %1").arg(i, 5, 10, QLatin1Char('0')));
        unit->SetDescr(QStringLiteral("generated"));
        unit->SetStatValue(CUnit::SS, int16_t(2 + i % 5));
        unit->SetSpecialProp(CUnit::Medic, int16_t(i % 3 == 0));
        unit->AddItem(weaponCopy(i));
        unit->AddItem(accessoryCopy(i));
        auto entry = std::make_shared<CGenUnit>();
        entry->SetUnit(unit);
        unitEntries.push_back(entry);
    }
    const auto armyUnits = list.ArmyUnits();
    armyUnits->SetSorted(false);
    for (int s = 0; s < units / 10; ++s) {
        auto squad = std::make_shared<CMultUnit>();
        squad->SetName(QStringLiteral("Squad %1").arg(s, 5, 10, QLatin1Char('0')));
        for (int m = 0; m < 3; ++m)
            squad->Add(unitEntries[(s * 10 + m) % unitEntries.size()]->Clone());
        auto entry = std::make_shared<CGenUnit>();
        entry->SetUnit(squad);
        armyUnits->Add(entry);
    }
    for (const auto& entry : unitEntries)
        armyUnits->Add(entry);
    armyUnits->SetSorted(true);
}

struct Fixture {
    explicit Fixture(int units)
        : path(dir.filePath(QStringLiteral("army.i2l")))
    {
        fillArmyList(list, units);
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
// A single round each: at 1,000 units one round takes minutes.
BENCHMARK(BM_BaselineWrite)->Arg(100)->Arg(1000)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BaselineRead)->Arg(100)->Arg(1000)->Iterations(1)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
