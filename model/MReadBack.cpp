#include "MReadBack.h"

#include "CAccessory.h"
#include "CMultUnit.h"
#include "CUnit.h"
#include "CWeapon.h"
#include "profile/ProfileData.h"

namespace MReadBack {

bool IsReadable(const QString& value)
{
    // A write and a read only drop text around a value or turn line breaks
    // into blanks, so one that reads as the marker holds it. Anything else
    // is readable, which spares every record of a large save the round trip
    // below.
    if (!value.contains(ProfileData::NotFound))
        return true;
    // The settings engine itself decides, by its own rules on blanks,
    // quotes, line breaks and length: after a write it answers as the file
    // it would write.
    ProfileData probe;
    const QString section = QStringLiteral("S");
    const QString key = QStringLiteral("K");
    probe.write(section, key, value);
    QString back;
    return probe.read(section, key, back);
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

} // namespace MReadBack
