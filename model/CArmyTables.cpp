/*
 * Keeps the equipment tables: a name, a description and two equipment lists, one for weapons and
 * one for accessories. Saving and loading the ".i2q" file go through MRecordIO, with the header
 * first and then each list in its own profile section. Importing a first-edition ".ivq" file reads
 * the same parts in order with a SeqTextReader. Every reader first resets both lists in place, so
 * whoever holds ArmyWeapons or ArmyAccessories keeps seeing the same objects. All IsEqAllowed
 * overloads end in a name lookup in the matching list.
 */
#include "CArmyTables.h"

#include "CAccessory.h"
#include "CEqList.h"
#include "profile/CProfile.h"
#include "CWeapon.h"
#include "MImportV1.h"
#include "MRecordIO.h"
#include "platform/SeqTextReader.h"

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
    // A new CEqList is neither indexed nor sorted, so the tables' settings must be applied at
    // once.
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
    // A null pointer gives False before anything is dereferenced.
    return weapon && holdsName(*m_weapons, *weapon);
}

bool CArmyTables::IsEqAllowed(const std::shared_ptr<CAccessory>& accessory) const
{
    return accessory && holdsName(*m_accessories, *accessory);
}

bool CArmyTables::IsEqAllowed(const std::shared_ptr<CEqItem>& entry) const
{
    // The entry's held variant goes to the Held overload, so an empty entry gives False rather
    // than error 91.
    return entry && IsEqAllowed(entry->Item());
}

bool CArmyTables::IsEqAllowed(const CEqItem::Held& item) const
{
    if (const auto* weapon = std::get_if<std::shared_ptr<CWeapon>>(&item))
        return IsEqAllowed(*weapon);
    if (const auto* accessory = std::get_if<std::shared_ptr<CAccessory>>(&item))
        return IsEqAllowed(*accessory);
    // The variant holds monostate, meaning the entry holds nothing.
    return false;
}

// The && chain stops at the first step that fails; for example, a refused name writes nothing at
// all, and a failed weapon list leaves the accessory section unwritten.
bool CArmyTables::WriteContent(CProfile& profile) const
{
    using MRecordIO::KeepsText;
    // No window edits these texts, but a first-edition import brings them
    // in as its file gives them: one the file would lose is refused too.
    return KeepsText(CSaveRefusal::Field::Name, m_name) && KeepsText(CSaveRefusal::Field::Description, m_descr)
           && MRecordIO::WriteDocumentTop(profile, kTag, m_version, m_name, m_descr, nullptr)
           && MRecordIO::WriteDocumentList(*m_weapons, profile, kWeaponSection, CSaveRefusal::List::Weapons)
           && MRecordIO::WriteDocumentList(*m_accessories, profile, kAccessorySection, CSaveRefusal::List::Accessories);
}

bool CArmyTables::WriteInfo(const QString& file, CSaveRefusal* refusal) const
{
    return MRecordIO::WriteDocument(file, [this](CProfile& profile) { return WriteContent(profile); }, refusal);
}

bool CArmyTables::WriteInfo(QIODevice& device, CSaveRefusal* refusal) const
{
    return MRecordIO::WriteDocument(device, [this](CProfile& profile) { return WriteContent(profile); }, refusal);
}

bool CArmyTables::ReadInfo(const QString& file)
{
    // The file's flags replace these settings once a list is read; if the header fails, the lists
    // are left empty with the default settings.
    ResetLists();
    return MRecordIO::ReadDocument(file, [this](CProfile& profile) {
        return MRecordIO::ReadDocumentTop(profile, kTag, m_name, m_descr, nullptr)
               && m_weapons->ReadInfo(&profile, kWeaponSection)
               && m_accessories->ReadInfo(&profile, kAccessorySection);
    });
}

// ---- First-edition document ".ivq" ----

bool CArmyTables::ImportInfoV1(const QString& file)
{
    // CEqList::ImportInfoV1 sets Indexed but leaves Sorted as it was, so Sorted must be restored
    // here.
    ResetLists();
    try {
        vb::SeqTextReader input;
        input.open(file);
        if (!MImportV1::ReadDocumentHeader(input, kTag))
            return false;
        m_name = input.readText();
        m_descr = input.readText();
        // Each list must follow its own tag; the true argument imports both lists indexed.
        return input.readText() == QLatin1String("#ARMYWP") && m_weapons->ImportInfoV1(input, true)
               && input.readText() == QLatin1String("#ARMYAC") && m_accessories->ImportInfoV1(input, true);
    } catch (const std::exception&) {
        // Exceptions from open or any read end here; whatever was imported so far stays.
        return false;
    }
}
