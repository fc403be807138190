#include "MReadBack.h"

#include "CAccessory.h"
#include "CMultUnit.h"
#include "CUnit.h"
#include "CWeapon.h"
#include "profile/ProfileData.h"

#include <exception>

namespace MReadBack {

namespace {

// Recomputes a copy's costs, as the reader does after reading a master; the
// copy shares what the record holds (a unit's equipment), which the
// computation only reads.
template <class Record>
bool recomputes(const Record& record)
{
    if (!record.FullInfo())
        return true;
    Record copy(record);
    try {
        copy.CalculatePointCost();
        return true;
    } catch (const std::exception&) {
        return false;
    }
}

} // namespace

std::optional<QString> AsRead(const QString& value)
{
    return ProfileData::ValueAsRead(value);
}

bool IsReadable(const QString& value)
{
    // A write and a read only drop text around a value or turn line breaks
    // into blanks, so one that reads as the marker holds it. Anything else
    // is readable, which spares every text of a large save the look below.
    return !value.contains(ProfileData::NotFound) || AsRead(value).has_value();
}

bool RequiredTextsReadable(const CUnit& unit)
{
    return IsReadable(unit.Name()) && IsReadable(unit.UnitClass()) && IsReadable(unit.UnitSubclass());
}

bool RequiredTextsReadable(const CMultUnit& squad)
{
    return IsReadable(squad.Name());
}

bool RequiredTextsReadable(const CWeapon& weapon)
{
    return IsReadable(weapon.Name()) && IsReadable(weapon.WeaponClass());
}

bool RequiredTextsReadable(const CAccessory& accessory)
{
    return IsReadable(accessory.Name()) && IsReadable(accessory.AccClass());
}

bool CostsComputable(const CUnit& unit)
{
    return recomputes(unit);
}

bool CostsComputable(const CMultUnit&)
{
    return true;
}

bool CostsComputable(const CWeapon& weapon)
{
    return recomputes(weapon);
}

bool CostsComputable(const CAccessory& accessory)
{
    return recomputes(accessory);
}

} // namespace MReadBack
