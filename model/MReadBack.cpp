#include "MReadBack.h"

#include "CAccessory.h"
#include "CMultUnit.h"
#include "CUnit.h"
#include "CWeapon.h"
#include "profile/ProfileData.h"

#include <exception>
#include <initializer_list>
#include <utility>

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

struct Field {
    const char* field;
    QString text;
    bool required = true;
    // False for a text its reader replaces: only its being missing counts.
    bool kept = true;
};

std::optional<LostText> firstLost(std::initializer_list<Field> fields)
{
    for (const Field& field : fields) {
        const Loss loss = TextLoss(field.text);
        if (loss == Loss::Missing || (loss == Loss::Cut && field.kept))
            return LostText{field.field, field.text, loss, field.required};
    }
    return std::nullopt;
}

} // namespace

std::optional<QString> AsRead(const QString& value)
{
    return ProfileData::ValueAsRead(value);
}

std::optional<QString> Settled(const QString& value)
{
    std::optional<QString> read = AsRead(value);
    // A text one round leaves as it is stays so: nearly every name.
    if (!read || *read == value)
        return read;
    // Each further round that changes the text makes it shorter.
    for (;;) {
        std::optional<QString> again = AsRead(*read);
        if (!again || *again == *read)
            return again;
        read = std::move(again);
    }
}

bool IsReadable(const QString& value)
{
    // A write and a read only drop text around a value or turn line breaks
    // into blanks, so one that reads as the marker holds it. Anything else
    // is readable, which spares every text of a large save the look below.
    return !value.contains(ProfileData::NotFound) || Settled(value).has_value();
}

bool ReadsBackEmpty(const QString& value)
{
    const std::optional<QString> settled = Settled(value);
    return settled && settled->isEmpty();
}

Loss TextLoss(const QString& value)
{
    if (!IsReadable(value))
        return Loss::Missing;
    // Only the first read can cut: what it gives back is no longer.
    return ProfileData::ValueReadsCut(value) ? Loss::Cut : Loss::None;
}

std::optional<LostText> FirstLostText(const CUnit& unit)
{
    const bool master = unit.FullInfo();
    return firstLost({{"name", unit.Name()},
                      {"class", unit.UnitClass(), true, !master},
                      {"subclass", unit.UnitSubclass(), true, !master},
                      {"description", unit.Descr(), false}});
}

std::optional<LostText> FirstLostText(const CMultUnit& squad)
{
    return firstLost({{"name", squad.Name()}, {"description", squad.Descr(), false}});
}

std::optional<LostText> FirstLostText(const CWeapon& weapon)
{
    return firstLost(
        {{"name", weapon.Name()}, {"class", weapon.WeaponClass()}, {"description", weapon.Descr(), false}});
}

std::optional<LostText> FirstLostText(const CAccessory& accessory)
{
    return firstLost(
        {{"name", accessory.Name()}, {"class", accessory.AccClass()}, {"description", accessory.Descr(), false}});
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
