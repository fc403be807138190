#include "CArmyRoster.h"

#include "CGenUnit.h"
#include "CUnitList.h"

#include <exception>

CArmyRoster::CArmyRoster()
    : CUnitDocument(QStringLiteral("#ARMYROSTER"), false)
{
}

double CArmyRoster::PointCost() const
{
    double total = 0.0;
    for (const auto& entry : *ArmyUnits())
        total += entry->EquippedPointCost();
    return total;
}

int CArmyRoster::Add(const std::shared_ptr<CGenUnit>& unit)
{
    // An entry holding nothing cannot become a reference copy; the list
    // would refuse it anyway, so it is refused here without an error.
    if (!unit || !unit->HoldsUnit())
        return 0;
    try {
        unit->SetFullInfo(false);
        return ArmyUnits()->Add(unit);
    } catch (const std::exception&) {
        return 0;
    }
}

void CArmyRoster::Remove(int position)
{
    ArmyUnits()->Remove(position);
}

void CArmyRoster::Remove(const QString& key)
{
    ArmyUnits()->Remove(key);
}
