/*
 * Decides, for each filter kind, whether a unit-list entry passes, and maps between rows of a
 * filtered list and 1-based positions in the full list. ListedNames, ListedPosition and ListedRow
 * all walk the list in order through IsListed, so the rows one of them finds match the names
 * another produced for the same kind.
 */
#include "MUnitFilter.h"

#include "CGenUnit.h"
#include "CMultUnit.h"
#include "CUnit.h"
#include "CUnitList.h"

namespace MUnitFilter {

namespace {

// The unit type the held object reports: a squad's is none of the four.
int UnitTypeOf(const CGenUnit& entry)
{
    // A held single unit is checked before a squad; an entry holding neither gives -1.
    if (const auto unit = entry.HeldUnit())
        return unit->UnitType();
    if (const auto squad = entry.HeldMultUnit())
        return squad->UnitType();
    return -1;
}

bool HasSpecialProperty(const CUnit& unit)
{
    // Officer and heroic-save levels count only above 0, so a negative level does not count; the
    // other three count when not 0.
    return unit.SpecialProp(CUnit::SharpShooter) != 0 || unit.SpecialProp(CUnit::Medic) != 0
        || unit.SpecialProp(CUnit::Ferocious) != 0 || unit.SpecialProp(CUnit::OfficerLevel) > 0
        || unit.SpecialProp(CUnit::HeroicSaveLevel) > 0;
}

} // namespace

QStringList Captions()
{
    return {QStringLiteral("All"),    QStringLiteral("Infantry"), QStringLiteral("Vehicles"),
            QStringLiteral("Robots"), QStringLiteral("Squads"),   QStringLiteral("Flyers"),
            QStringLiteral("Specials")};
}

bool IsListed(int32_t kind, const CGenUnit& entry)
{
    switch (kind) {
    case All:
        return true;
    case Infantry:
        return UnitTypeOf(entry) == CUnit::Infantry;
    case Vehicles:
        return UnitTypeOf(entry) == CUnit::Vehicle;
    case Robots: {
        const int type = UnitTypeOf(entry);
        return type == CUnit::SlaveRobot || type == CUnit::AutonomousRobot;
    }
    case Squads:
        // Squads goes by the entry's class, not by unit type.
        return entry.GenUnitClass() == CGenUnit::Squad;
    case Flyers:
    case Specials: {
        // Flyers and Specials need both the BasicUnit class and a held CUnit.
        if (entry.GenUnitClass() != CGenUnit::BasicUnit)
            return false;
        const auto unit = entry.HeldUnit();
        if (!unit)
            return false;
        return kind == Flyers ? unit->SpecialProp(CUnit::Flyer) != 0 : HasSpecialProperty(*unit);
    }
    default:
        return false;
    }
}

int32_t FromTypeFilter(int32_t typeFilter)
{
    // For example, 0 gives 1 (Infantry), 2 gives 3 (Robots), and 3 gives -1.
    return typeFilter >= 0 && typeFilter <= 2 ? typeFilter + Infantry : -1;
}

QStringList ListedNames(const CUnitList& units, int32_t kind)
{
    QStringList names;
    for (const auto& entry : units) {
        if (IsListed(kind, *entry))
            names << entry->Name();
    }
    return names;
}

int ListedPosition(const CUnitList& units, int32_t kind, int row)
{
    if (row < 0)
        return 0;
    int position = 0;
    int listed = 0;
    for (const auto& entry : units) {
        ++position;
        // position counts every entry, while listed is compared before it is incremented. For
        // entries infantry, vehicle, infantry with kind Infantry, row 1 gives position 3.
        if (IsListed(kind, *entry) && listed++ == row)
            return position;
    }
    return 0;
}

int ListedRow(const CUnitList& units, int32_t kind, int position)
{
    if (position < 1 || position > units.Count())
        return -1;
    int row = -1;
    int at = 0;
    for (const auto& entry : units) {
        const bool listed = IsListed(kind, *entry);
        if (listed)
            ++row;
        // In the same list, position 3 gives row 1, and position 2 gives -1 because the vehicle is
        // not listed.
        if (++at == position)
            return listed ? row : -1;
    }
    return -1;
}

} // namespace MUnitFilter
