#include "CArmyTables.h"

#include "CAccessory.h"
#include "CEqList.h"
#include "CProfile.h"
#include "CWeapon.h"
#include "MRecordIO.h"

#include <exception>

namespace {

const QString kTag = QStringLiteral("#ARMYTBLS");
const QString kWeaponSection = QStringLiteral("WEAPONLIST");
const QString kAccessorySection = QStringLiteral("ACCESSORYLIST");

// Exists never raises, but a name getter might on a broken object.
template <typename Item>
bool holdsName(const CEqList& list, const Item& item)
{
    try {
        return list.Exists(item.Name());
    } catch (const std::exception&) {
        return false;
    }
}

} // namespace

CArmyTables::CArmyTables()
    : m_weapons(std::make_shared<CEqList>())
    , m_accessories(std::make_shared<CEqList>())
{
    ResetLists();
}

void CArmyTables::ResetLists()
{
    m_weapons->Clear();
    m_accessories->Clear();
    m_weapons->SetIndexed(true);
    m_accessories->SetIndexed(true);
    m_weapons->SetSorted(true);
    m_accessories->SetSorted(true);
}

void CArmyTables::Clear()
{
    m_descr.clear();
    m_name.clear();
    ResetLists();
}

bool CArmyTables::IsEqAllowed(const std::shared_ptr<CWeapon>& weapon) const
{
    return weapon && holdsName(*m_weapons, *weapon);
}

bool CArmyTables::IsEqAllowed(const std::shared_ptr<CAccessory>& accessory) const
{
    return accessory && holdsName(*m_accessories, *accessory);
}

bool CArmyTables::IsEqAllowed(const std::shared_ptr<CEqItem>& entry) const
{
    return entry && IsEqAllowed(entry->Item());
}

bool CArmyTables::IsEqAllowed(const CEqItem::Held& item) const
{
    if (const auto* weapon = std::get_if<std::shared_ptr<CWeapon>>(&item))
        return IsEqAllowed(*weapon);
    if (const auto* accessory = std::get_if<std::shared_ptr<CAccessory>>(&item))
        return IsEqAllowed(*accessory);
    return false;
}

bool CArmyTables::WriteInfo(const QString& file) const
{
    return MRecordIO::WriteDocument(file, [this](CProfile& profile) {
        return MRecordIO::WriteDocumentTop(profile, kTag, m_version, m_name, m_descr, nullptr)
               && m_weapons->WriteInfo(&profile, kWeaponSection)
               && m_accessories->WriteInfo(&profile, kAccessorySection);
    });
}

bool CArmyTables::ReadInfo(const QString& file)
{
    ResetLists();
    return MRecordIO::ReadDocument(file, [this](CProfile& profile) {
        return MRecordIO::ReadDocumentTop(profile, kTag, m_name, m_descr, nullptr)
               && m_weapons->ReadInfo(&profile, kWeaponSection)
               && m_accessories->ReadInfo(&profile, kAccessorySection);
    });
}
