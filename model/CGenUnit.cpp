/*
 * Makes one entry type stand for either a unit or a squad. The forwarding members hand a generic
 * lambda to withHeld, which calls it on whichever object is held, and reading or importing picks
 * the kind to hold from the record's tag.
 */
#include "CGenUnit.h"

#include "CMultUnit.h"
#include "CUnit.h"

// The explicit instantiation matching the header's extern declaration sits here, where both held
// types are complete.
template class CEntryOf<CUnit, CMultUnit>;

namespace {
constexpr QLatin1StringView UnitTag("#U");
constexpr QLatin1StringView SquadTag("#MU");
} // namespace

int16_t CGenUnit::Version() const
{
    return withHeld([](const auto& obj) { return obj.Version(); });
}

void CGenUnit::SetVersion(int16_t version)
{
    withHeld([&](auto& obj) { obj.SetVersion(version); });
}

double CGenUnit::EquippedPointCost() const
{
    return withHeld([](const auto& obj) { return obj.EquippedPointCost(); });
}

int16_t CGenUnit::Quantity() const
{
    return withHeld([](const auto& obj) { return obj.Quantity(); });
}

void CGenUnit::SetQuantity(int16_t quantity)
{
    withHeld([&](auto& obj) { obj.SetQuantity(quantity); });
}

std::shared_ptr<CGenUnit> CGenUnit::Clone() const
{
    auto copy = std::make_shared<CGenUnit>();
    copy->Clone(*this);
    return copy;
}

bool CGenUnit::WriteInfo(CProfile* profile, const QString& section) const
{
    return writeHeld(profile, section);
}

bool CGenUnit::ReadInfo(CProfile* profile, const QString& section)
{
    // The unit tag comes first and the squad tag second, the same order as the entry's two kinds.
    return readTagged(profile, section, UnitTag, SquadTag);
}

bool CGenUnit::ImportInfoV1(vb::SeqTextReader& input)
{
    return importTagged(input, UnitTag, SquadTag);
}
