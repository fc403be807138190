/*
 * Instantiates the shared entry template for weapons and accessories where both types are
 * complete. It maps the record tags "#W" and "#I" to the two kinds for reading and first-edition
 * importing.
 */
#include "CEqItem.h"

#include "CAccessory.h"
#include "CWeapon.h"

template class CEntryOf<CWeapon, CAccessory>;

namespace {
constexpr QLatin1StringView WeaponTag("#W");
constexpr QLatin1StringView AccessoryTag("#I");
} // namespace

std::shared_ptr<CEqItem> CEqItem::Clone() const
{
    // Raises 91 when this entry holds nothing.
    auto copy = std::make_shared<CEqItem>();
    copy->Clone(*this);
    return copy;
}

bool CEqItem::WriteInfo(CProfile* profile, const QString& section) const
{
    return writeHeld(profile, section);
}

bool CEqItem::ReadInfo(CProfile* profile, const QString& section)
{
    return readTagged(profile, section, WeaponTag, AccessoryTag);
}

bool CEqItem::ImportInfoV1(vb::SeqTextReader& input)
{
    return importTagged(input, WeaponTag, AccessoryTag);
}
