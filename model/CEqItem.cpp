#include "CEqItem.h"

#include "CAccessory.h"
#include "CProfile.h"
#include "CWeapon.h"
#include "platform/SeqTextReader.h"
#include "platform/VbError.h"

#include <exception>

namespace {

// Applies fn to the held weapon or accessory; an empty entry is an error,
// as it would be for any member of a missing object.
template <typename Fn>
decltype(auto) withHeld(const CEqItem::Held& held, Fn&& fn)
{
    if (const auto* w = std::get_if<std::shared_ptr<CWeapon>>(&held))
        return fn(**w);
    if (const auto* a = std::get_if<std::shared_ptr<CAccessory>>(&held))
        return fn(**a);
    throw vb::VbError(vb::ErrObjectNotSet);
}

} // namespace

QString CEqItem::Key() const
{
    return withHeld(m_item, [](const auto& obj) { return obj.Key(); });
}

void CEqItem::SetKey(const QString& key)
{
    withHeld(m_item, [&](auto& obj) { obj.SetKey(key); });
}

bool CEqItem::FullInfo() const
{
    return withHeld(m_item, [](const auto& obj) { return obj.FullInfo(); });
}

void CEqItem::SetFullInfo(bool fullInfo)
{
    withHeld(m_item, [&](auto& obj) { obj.SetFullInfo(fullInfo); });
}

QString CEqItem::Name() const
{
    return withHeld(m_item, [](const auto& obj) { return obj.Name(); });
}

void CEqItem::SetName(const QString& name)
{
    withHeld(m_item, [&](auto& obj) { obj.SetName(name); });
}

QString CEqItem::Descr() const
{
    return withHeld(m_item, [](const auto& obj) { return obj.Descr(); });
}

void CEqItem::SetDescr(const QString& descr)
{
    withHeld(m_item, [&](auto& obj) { obj.SetDescr(descr); });
}

double CEqItem::PointCost() const
{
    return withHeld(m_item, [](const auto& obj) { return obj.PointCost(); });
}

void CEqItem::CalculatePointCost()
{
    withHeld(m_item, [](auto& obj) { obj.CalculatePointCost(); });
}

std::shared_ptr<CWeapon> CEqItem::HeldWeapon() const
{
    const auto* w = std::get_if<std::shared_ptr<CWeapon>>(&m_item);
    return w ? *w : nullptr;
}

std::shared_ptr<CAccessory> CEqItem::HeldAccessory() const
{
    const auto* a = std::get_if<std::shared_ptr<CAccessory>>(&m_item);
    return a ? *a : nullptr;
}

void CEqItem::SetItem(const std::shared_ptr<CWeapon>& weapon)
{
    if (!weapon)
        return;
    m_item = weapon;
    m_eqType = Weapon;
}

void CEqItem::SetItem(const std::shared_ptr<CAccessory>& accessory)
{
    if (!accessory)
        return;
    m_item = accessory;
    m_eqType = Accessory;
}

CEqItem::Held CEqItem::NewItem(int kind)
{
    m_item = std::monostate{};
    if (kind == Weapon)
        SetItem(std::make_shared<CWeapon>());
    else if (kind == Accessory)
        SetItem(std::make_shared<CAccessory>());
    return m_item;
}

void CEqItem::Clone(const CEqItem& source)
{
    // Making the new object first would drop the one we copy from.
    if (&source == this)
        return;
    NewItem(source.m_eqType);
    // The source's kind decides what was made; its held object must match
    // it, or there is nothing to copy from.
    if (auto mine = HeldWeapon()) {
        const auto theirs = source.HeldWeapon();
        if (!theirs)
            throw vb::VbError(vb::ErrObjectNotSet);
        mine->Clone(*theirs);
    } else if (auto mine = HeldAccessory()) {
        const auto theirs = source.HeldAccessory();
        if (!theirs)
            throw vb::VbError(vb::ErrObjectNotSet);
        mine->Clone(*theirs);
    } else {
        throw vb::VbError(vb::ErrObjectNotSet);
    }
}

std::shared_ptr<CEqItem> CEqItem::Clone() const
{
    auto copy = std::make_shared<CEqItem>();
    copy->Clone(*this);
    return copy;
}

// ---- Document record: the held weapon's or accessory's ----

bool CEqItem::WriteInfo(CProfile* profile, const QString& section) const
{
    if (const auto weapon = HeldWeapon())
        return weapon->WriteInfo(profile, section);
    if (const auto accessory = HeldAccessory())
        return accessory->WriteInfo(profile, section);
    return false;
}

bool CEqItem::ReadInfo(CProfile* profile, const QString& section)
{
    if (!profile)
        return false;
    try {
        QString tag;
        if (!profile->ReadProfile(section, QStringLiteral("ENTRY"), tag))
            return false;
        int kind = None;
        if (tag == QLatin1String("#W"))
            kind = Weapon;
        else if (tag == QLatin1String("#I"))
            kind = Accessory;
        else
            return false; // the entry keeps what it held
        NewItem(kind);
        if (const auto weapon = HeldWeapon())
            return weapon->ReadInfo(profile, section);
        return HeldAccessory()->ReadInfo(profile, section);
    } catch (const std::exception&) {
        return false;
    }
}

// ---- First-edition record: a weapon's or an accessory's ----

bool CEqItem::ImportInfoV1(vb::SeqTextReader& input)
{
    try {
        const QString tag = input.readText();
        int kind = None;
        if (tag == QLatin1String("#W"))
            kind = Weapon;
        else if (tag == QLatin1String("#I"))
            kind = Accessory;
        else
            return false; // the entry keeps what it held
        NewItem(kind);
        if (const auto weapon = HeldWeapon())
            return weapon->ImportInfoV1(input, false);
        return HeldAccessory()->ImportInfoV1(input, false);
    } catch (const std::exception&) {
        return false;
    }
}
