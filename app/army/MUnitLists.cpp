#include "army/MUnitLists.h"

#include "CArmyList.h"
#include "CGenUnit.h"
#include "CMultUnit.h"
#include "CUnit.h"
#include "CUnitList.h"
#include "MGlobal.h"
#include "MUnitFilter.h"
#include "army/FUnitViewer.h"
#include "shell/CListBox.h"
#include "shell/MGuiUtils.h"

namespace MUnitLists {

namespace {

QString SpecialPropertiesOf(const CGenUnit& entry)
{
    if (const auto unit = entry.HeldUnit())
        return unit->SpecialPropertiesStr();
    if (const auto squad = entry.HeldMultUnit())
        return squad->SpecialPropertiesStr();
    return QString();
}

} // namespace

void Fill(CListBox& target, const CUnitList& units, int32_t kind)
{
    target.Clear();
    for (const QString& name : MUnitFilter::ListedNames(units, kind))
        target.AddItem(name);
}

QString Description(const QString& name)
{
    const auto units = MGlobal::GetArmyList()->ArmyUnits();
    if (!units->Exists(name))
        return name + QStringLiteral(":\nUNABLE TO RETRIEVE INFORMATION");
    const auto entry = units->Item(name);
    return entry->Name() + QStringLiteral(":\nPoint Cost: ") + MGuiUtils::NumberText(entry->EquippedPointCost())
        + QLatin1Char('\n') + SpecialPropertiesOf(*entry) + QLatin1Char('\n') + entry->Descr();
}

void ShowInUnitViewer(const QString& name)
{
    const auto entry = MGlobal::GetArmyList()->ArmyUnits()->Item(name);
    FUnitViewer viewer;
    viewer.ShowUnit(*entry, 0);
    viewer.ShowModal(nullptr);
}

} // namespace MUnitLists
