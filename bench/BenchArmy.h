#pragma once

// Generated documents for the benchmarks: an army list of any size (its
// units carry a weapon and an accessory, one squad of three members for
// every ten units) and a roster of reference copies of its entries.

#include "CAccessory.h"
#include "CArmyList.h"
#include "CArmyRoster.h"
#include "CEqItem.h"
#include "CGenUnit.h"
#include "CMultUnit.h"
#include "CUnit.h"
#include "CUnitList.h"
#include "CWeapon.h"

#include <memory>
#include <vector>

namespace BenchArmy {

inline std::shared_ptr<CEqItem> WeaponCopy(int i)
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

inline std::shared_ptr<CEqItem> AccessoryCopy(int i)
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
inline void FillArmyList(CArmyList& list, int units)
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
        unit->AddItem(WeaponCopy(i));
        unit->AddItem(AccessoryCopy(i));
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

// entries reference copies of the list's entries in turn, with
// quantities 1 to 5.
inline void FillArmyRoster(CArmyRoster& roster, const CArmyList& list, int entries)
{
    roster.SetName(QStringLiteral("Benchmark roster"));
    const auto units = list.ArmyUnits();
    for (int i = 0; i < entries; ++i) {
        auto copy = units->Item(1 + i % units->Count())->Clone();
        copy->SetFullInfo(false);
        copy->SetQuantity(int16_t(1 + i % 5));
        roster.Add(copy);
    }
}

} // namespace BenchArmy
