/*
 * Builds test list entries: each helper makes a new weapon or accessory, sets its name and cost,
 * and wraps it in a new CEqItem, sharing no state between calls.
 */
#include "EquipmentEntries.h"

#include "CAccessory.h"
#include "CEqItem.h"
#include "CWeapon.h"

std::shared_ptr<CEqItem> weaponEntry(const QString& name, double baseCost)
{
    auto weapon = std::make_shared<CWeapon>();
    weapon->SetName(name);
    weapon->SetBaseCost(baseCost);
    weapon->SetPenMultiplier(1.0f);
    auto entry = std::make_shared<CEqItem>();
    entry->SetItem(weapon);
    return entry;
}

std::shared_ptr<CEqItem> accessoryEntry(const QString& name, const QString& accessoryClass, double pointCost)
{
    auto accessory = std::make_shared<CAccessory>();
    accessory->SetName(name);
    // The class string is stored as passed; nothing here checks it.
    accessory->SetAccClass(accessoryClass);
    accessory->SetPointCost(pointCost);
    auto entry = std::make_shared<CEqItem>();
    entry->SetItem(accessory);
    return entry;
}
