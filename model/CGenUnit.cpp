#include "CGenUnit.h"

#include "CMultUnit.h"
#include "CProfile.h"
#include "CUnit.h"
#include "platform/SeqTextReader.h"
#include "platform/VbError.h"

#include <exception>

namespace {

// Applies fn to the held unit or squad; an empty entry is an error, as it
// would be for any member of a missing object.
template <typename Fn>
decltype(auto) withHeld(const CGenUnit::Held& held, Fn&& fn)
{
    if (const auto* u = std::get_if<std::shared_ptr<CUnit>>(&held))
        return fn(**u);
    if (const auto* m = std::get_if<std::shared_ptr<CMultUnit>>(&held))
        return fn(**m);
    throw vb::VbError(vb::ErrObjectNotSet);
}

} // namespace

QString CGenUnit::Key() const
{
    return withHeld(m_unit, [](const auto& obj) { return obj.Key(); });
}

void CGenUnit::SetKey(const QString& key)
{
    withHeld(m_unit, [&](auto& obj) { obj.SetKey(key); });
}

int16_t CGenUnit::Version() const
{
    return withHeld(m_unit, [](const auto& obj) { return obj.Version(); });
}

void CGenUnit::SetVersion(int16_t version)
{
    withHeld(m_unit, [&](auto& obj) { obj.SetVersion(version); });
}

bool CGenUnit::FullInfo() const
{
    return withHeld(m_unit, [](const auto& obj) { return obj.FullInfo(); });
}

void CGenUnit::SetFullInfo(bool fullInfo)
{
    withHeld(m_unit, [&](auto& obj) { obj.SetFullInfo(fullInfo); });
}

QString CGenUnit::Name() const
{
    return withHeld(m_unit, [](const auto& obj) { return obj.Name(); });
}

void CGenUnit::SetName(const QString& name)
{
    withHeld(m_unit, [&](auto& obj) { obj.SetName(name); });
}

QString CGenUnit::Descr() const
{
    return withHeld(m_unit, [](const auto& obj) { return obj.Descr(); });
}

void CGenUnit::SetDescr(const QString& descr)
{
    withHeld(m_unit, [&](auto& obj) { obj.SetDescr(descr); });
}

double CGenUnit::PointCost() const
{
    return withHeld(m_unit, [](const auto& obj) { return obj.PointCost(); });
}

double CGenUnit::EquippedPointCost() const
{
    return withHeld(m_unit, [](const auto& obj) { return obj.EquippedPointCost(); });
}

void CGenUnit::CalculatePointCost()
{
    withHeld(m_unit, [](auto& obj) { obj.CalculatePointCost(); });
}

int16_t CGenUnit::Quantity() const
{
    return withHeld(m_unit, [](const auto& obj) { return obj.Quantity(); });
}

void CGenUnit::SetQuantity(int16_t quantity)
{
    withHeld(m_unit, [&](auto& obj) { obj.SetQuantity(quantity); });
}

std::shared_ptr<CUnit> CGenUnit::HeldUnit() const
{
    const auto* u = std::get_if<std::shared_ptr<CUnit>>(&m_unit);
    return u ? *u : nullptr;
}

std::shared_ptr<CMultUnit> CGenUnit::HeldMultUnit() const
{
    const auto* m = std::get_if<std::shared_ptr<CMultUnit>>(&m_unit);
    return m ? *m : nullptr;
}

void CGenUnit::SetUnit(const std::shared_ptr<CUnit>& unit)
{
    if (!unit)
        return;
    m_unit = unit;
    m_genUnitClass = BasicUnit;
}

void CGenUnit::SetUnit(const std::shared_ptr<CMultUnit>& squad)
{
    if (!squad)
        return;
    m_unit = squad;
    m_genUnitClass = Squad;
}

CGenUnit::Held CGenUnit::NewUnit(int kind)
{
    m_unit = std::monostate{};
    if (kind == BasicUnit)
        SetUnit(std::make_shared<CUnit>());
    else if (kind == Squad)
        SetUnit(std::make_shared<CMultUnit>());
    return m_unit;
}

void CGenUnit::Clone(const CGenUnit& source)
{
    // Cloning onto itself would release the very unit it copies from.
    if (&source == this)
        return;
    NewUnit(source.m_genUnitClass);
    // The source's kind decides what was made; its held unit must match it,
    // or there is nothing to copy from.
    if (auto mine = HeldUnit()) {
        const auto theirs = source.HeldUnit();
        if (!theirs)
            throw vb::VbError(vb::ErrObjectNotSet);
        mine->Clone(*theirs);
    } else if (auto mine = HeldMultUnit()) {
        const auto theirs = source.HeldMultUnit();
        if (!theirs)
            throw vb::VbError(vb::ErrObjectNotSet);
        mine->Clone(*theirs);
    } else {
        throw vb::VbError(vb::ErrObjectNotSet);
    }
}

std::shared_ptr<CGenUnit> CGenUnit::Clone() const
{
    auto copy = std::make_shared<CGenUnit>();
    copy->Clone(*this);
    return copy;
}

// ---- Document record: the held unit's or squad's ----

bool CGenUnit::WriteInfo(CProfile* profile, const QString& section) const
{
    if (const auto unit = HeldUnit())
        return unit->WriteInfo(profile, section);
    if (const auto squad = HeldMultUnit())
        return squad->WriteInfo(profile, section);
    return false;
}

bool CGenUnit::ReadInfo(CProfile* profile, const QString& section)
{
    if (!profile)
        return false;
    try {
        QString tag;
        if (!profile->ReadProfile(section, QStringLiteral("ENTRY"), tag))
            return false;
        int kind = None;
        if (tag == QLatin1String("#U"))
            kind = BasicUnit;
        else if (tag == QLatin1String("#MU"))
            kind = Squad;
        else
            return false; // the entry keeps what it held
        NewUnit(kind);
        if (const auto unit = HeldUnit())
            return unit->ReadInfo(profile, section);
        return HeldMultUnit()->ReadInfo(profile, section);
    } catch (const std::exception&) {
        return false;
    }
}

// ---- First-edition record: a unit's or a squad's ----

bool CGenUnit::ImportInfoV1(vb::SeqTextReader& input)
{
    try {
        const QString tag = input.readText();
        int kind = None;
        if (tag == QLatin1String("#U"))
            kind = BasicUnit;
        else if (tag == QLatin1String("#MU"))
            kind = Squad;
        else
            return false; // the entry keeps what it held
        NewUnit(kind);
        if (const auto unit = HeldUnit())
            return unit->ImportInfoV1(input, false);
        return HeldMultUnit()->ImportInfoV1(input, false);
    } catch (const std::exception&) {
        return false;
    }
}
