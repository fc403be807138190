/*
 * Builds the description panel text of an army-list entry, either by the entry's name or from an
 * entry found by other means, and opens an entry in a modal unit viewer. The name form looks the
 * entry up first and falls back to the "unable to retrieve" text when the army list lacks the
 * name.
 */
#include "army/MUnitLists.h"

#include "CArmyList.h"
#include "CGenUnit.h"
#include "CMultUnit.h"
#include "CUnit.h"
#include "CUnitList.h"
#include "MGlobal.h"
#include "army/FUnitViewer.h"
#include "shell/MGuiUtils.h"

namespace MUnitLists {

namespace {

QString SpecialPropertiesOf(const CGenUnit& entry)
{
    // A held unit is checked before a held squad; an entry holding neither gives an empty
    // properties line.
    if (const auto unit = entry.HeldUnit())
        return unit->SpecialPropertiesStr();
    if (const auto squad = entry.HeldMultUnit())
        return squad->SpecialPropertiesStr();
    return QString();
}

} // namespace

QString Description(const QString& name)
{
    const auto units = MGlobal::GetArmyList()->ArmyUnits();
    // Exists is checked first, so a missing name takes the null path and not whatever Item does
    // for an unknown name.
    return Description(units->Exists(name) ? units->Item(name) : nullptr, name);
}

QString Description(const std::shared_ptr<CGenUnit>& entry, const QString& name)
{
    if (!entry)
        return MGuiUtils::ShownName(name) + QStringLiteral(":\nUNABLE TO RETRIEVE INFORMATION");
    return MGuiUtils::ShownName(entry->Name()) + QStringLiteral(":\nPoint Cost: ") + MGuiUtils::NumberText(entry->EquippedPointCost())
        + QLatin1Char('\n') + SpecialPropertiesOf(*entry) + QLatin1Char('\n') + entry->Descr();
}

void ShowInUnitViewer(int position)
{
    const auto entry = MGlobal::GetArmyList()->ArmyUnits()->Item(position);
    // The viewer lives on the stack: ShowModal returns when it closes, and it is destroyed on
    // return.
    FUnitViewer viewer;
    viewer.ShowUnit(*entry, 0);
    viewer.ShowModal(nullptr);
}

} // namespace MUnitLists
