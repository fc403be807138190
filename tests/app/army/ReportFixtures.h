/*
 * Builds the game data the report tests share out of plain objects. WeaponItem and AccessoryItem
 * each wrap a configured weapon or accessory in a new equipment item, and Unit makes an
 * initialised unit. Entry wraps a unit or a squad in a new army-list entry, and Reference turns an
 * entry into a copy with its own quantity. SampleArmyList chains these into a five-entry list, in
 * which the squad holds references to two of the list's own entries. ListEntry looks an entry up
 * by name, and Golden reads an expected report file from the test data directory.
 */
#pragma once

#include "CAccessory.h"
#include "CArmyList.h"
#include "CArmyRoster.h"
#include "CEqItem.h"
#include "CEqList.h"
#include "CGenUnit.h"
#include "CMultUnit.h"
#include "CUnit.h"
#include "CUnitList.h"
#include "CWeapon.h"

#include <QByteArray>
#include <QFile>
#include <QString>

#include <memory>

// Game data the report tests share: a small army list with one entry of
// every kind, references to it, and the golden report files.
namespace ReportFixtures {

// Every weapon made here has a base cost of 4 and a pen multiplier of 1.5, so weapons differ only
// in name, class, pen and description.
inline std::shared_ptr<CEqItem> WeaponItem(const QString& name, const QString& weaponClass, int16_t pen,
                                           const QString& descr = QString())
{
    auto weapon = std::make_shared<CWeapon>();
    weapon->SetName(name);
    weapon->SetWeaponClass(weaponClass);
    weapon->SetDescr(descr);
    weapon->SetBaseCost(4);
    weapon->SetPenMultiplier(1.5f);
    weapon->SetPen(pen);
    auto item = std::make_shared<CEqItem>();
    item->SetItem(weapon);
    return item;
}

// The cost is the caller's, but every accessory made here is marked OneUse.
inline std::shared_ptr<CEqItem> AccessoryItem(const QString& name, const QString& accClass, double cost,
                                              const QString& descr = QString())
{
    auto accessory = std::make_shared<CAccessory>();
    accessory->SetName(name);
    accessory->SetAccClass(accClass);
    accessory->SetDescr(descr);
    accessory->SetPointCost(cost);
    accessory->SetAccProperty(CAccessory::OneUse, true);
    auto item = std::make_shared<CEqItem>();
    item->SetItem(accessory);
    return item;
}

inline std::shared_ptr<CUnit> Unit(const QString& name, int unitType, const QString& descr = QString())
{
    auto unit = std::make_shared<CUnit>();
    // The type is set before InitUnit, so InitUnit runs on a unit that already has its type; name
    // and description are set after it.
    unit->SetUnitType(unitType);
    unit->InitUnit();
    unit->SetName(name);
    unit->SetDescr(descr);
    return unit;
}

inline std::shared_ptr<CGenUnit> Entry(const std::shared_ptr<CUnit>& unit)
{
    auto entry = std::make_shared<CGenUnit>();
    entry->SetUnit(unit);
    return entry;
}

// Squad overload: it builds the same kind of entry as the unit overload, but around a CMultUnit.
inline std::shared_ptr<CGenUnit> Entry(const std::shared_ptr<CMultUnit>& squad)
{
    auto entry = std::make_shared<CGenUnit>();
    entry->SetUnit(squad);
    return entry;
}

// A reference copy of entry (as the composers make them) with its own
// quantity.
inline std::shared_ptr<CGenUnit> Reference(const std::shared_ptr<CGenUnit>& entry, int16_t quantity = 1)
{
    // Only the clone is changed: full info is turned off and the quantity is set on the copy, not
    // on entry.
    auto copy = entry->Clone();
    copy->SetFullInfo(false);
    copy->SetQuantity(quantity);
    return copy;
}

// In list (name) order: Drone (slave robot), Hover Tank (vehicle),
// Sentinel (autonomous robot), Strike Team (squad), Trooper (infantry).
inline std::shared_ptr<CArmyList> SampleArmyList()
{
    auto list = std::make_shared<CArmyList>();
    list->SetName(QStringLiteral("Iron Legion"));
    list->SetDescr(QStringLiteral("Second company"));

    // Officer level 1, a Laser Rifle with pen 2 and a Grenade costing 3.
    auto trooper = Unit(QStringLiteral("Trooper"), CUnit::Infantry, QStringLiteral("Line infantry"));
    trooper->SetSpecialProp(CUnit::OfficerLevel, 1);
    trooper->AddItem(WeaponItem(QStringLiteral("Laser Rifle"), QStringLiteral("Rifle"), 2));
    trooper->AddItem(AccessoryItem(QStringLiteral("Grenade"), QStringLiteral("Explosive"), 3));

    // PF of 8, two crew fully enclosed, and a Plasma Cannon with pen 5.
    auto tank = Unit(QStringLiteral("Hover Tank"), CUnit::Vehicle, QStringLiteral("Fast support"));
    tank->SetStatValue(CUnit::PF, 8);
    tank->SetCrew(CUnit::FullyEnclosed, 2);
    tank->AddItem(WeaponItem(QStringLiteral("Plasma Cannon"), QStringLiteral("Cannon"), 5));

    // Drone and Sentinel carry no equipment, and Drone's description is the default empty QString.
    auto drone = Unit(QStringLiteral("Drone"), CUnit::SlaveRobot);
    auto sentinel = Unit(QStringLiteral("Sentinel"), CUnit::AutonomousRobot, QStringLiteral("Guards"));

    // These two entries are kept in variables because the squad references them and the list then
    // adds the same entries.
    auto trooperEntry = Entry(trooper);
    auto droneEntry = Entry(drone);
    auto squad = std::make_shared<CMultUnit>();
    squad->SetName(QStringLiteral("Strike Team"));
    squad->SetDescr(QStringLiteral("Assault group"));
    // The squad's members are references: three Troopers in one entry, then one Drone with the
    // default quantity of 1.
    squad->Add(Reference(trooperEntry, 3));
    squad->Add(Reference(droneEntry));

    // Vehicles and slave robots come first in name order on purpose.
    for (const auto& entry : {Entry(tank), trooperEntry, droneEntry, Entry(sentinel), Entry(squad)})
        list->ArmyUnits()->Add(entry);
    return list;
}

inline std::shared_ptr<CGenUnit> ListEntry(const CArmyList& list, const QString& name)
{
    return list.ArmyUnits()->Item(name);
}

inline QByteArray ReadBytes(const QString& path)
{
    QFile file(path);
    // A file that can't be opened gives an empty QByteArray, so a missing golden compares as empty
    // data rather than failing here.
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return file.readAll();
}

inline QString GoldenPath(const QString& name)
{
    // VELDMARK_TEST_DATA_DIR must be a string-literal macro, because it is joined with "/" at
    // compile time.
    return QStringLiteral(VELDMARK_TEST_DATA_DIR "/") + name;
}

inline QByteArray Golden(const QString& name)
{
    return ReadBytes(GoldenPath(name));
}

} // namespace ReportFixtures
