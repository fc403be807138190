#include "CMultUnit.h"

#include "CGenUnit.h"
#include "CSaveRefusal.h"
#include "profile/CProfile.h"
#include "MFileFormat.h"
#include "MImportV1.h"
#include "MRecordIO.h"
#include "platform/SeqTextReader.h"

#include <algorithm>
#include <exception>

CMultUnit::CMultUnit()
    : m_units(newMemberList())
{
}

std::shared_ptr<CUnitList> CMultUnit::newMemberList()
{
    auto list = std::make_shared<CUnitList>();
    list->SetIndexed(false);
    list->SetSorted(false);
    return list;
}

bool CMultUnit::awaitingRefresh() const
{
    // A reference squad read in short form holds its costs but no members
    // until it is refreshed from its master; summing nothing would zero it.
    return !FullInfo() && m_units->Count() == 0;
}

void CMultUnit::SetQuantity(int16_t quantity)
{
    quantity = std::max<int16_t>(quantity, 1);
    if (awaitingRefresh()) {
        // Only a document can give a quantity below 1: count it as 1.
        const int old = std::max<int>(m_quantity, 1);
        m_quantity = quantity;
        m_pointCost = m_pointCost * quantity / old;
        m_equippedPointCost = m_equippedPointCost * quantity / old;
        return;
    }
    m_quantity = quantity;
    recalculate();
}

void CMultUnit::SetVersion(int16_t version)
{
    m_version = version;
    recalculate();
}

double CMultUnit::EquippedPointCost() const
{
    recalculate();
    return m_equippedPointCost;
}

double CMultUnit::PointCost() const
{
    recalculate();
    return m_pointCost;
}

void CMultUnit::CalculatePointCost()
{
    recalculate();
}

void CMultUnit::recalculate() const
{
    if (awaitingRefresh())
        return;
    // Members' costs already include their own quantities.
    double cost = 0.0;
    double equipped = 0.0;
    for (const auto& member : *m_units) {
        // A nested squad is summed once for both costs: asking it for each
        // cost separately would recompute its whole tree twice per level.
        if (const auto squad = member->HeldMultUnit()) {
            squad->recalculate();
            cost += squad->m_pointCost;
            equipped += squad->m_equippedPointCost;
        } else {
            cost += member->PointCost();
            equipped += member->EquippedPointCost();
        }
    }
    m_pointCost = cost * m_quantity;
    m_equippedPointCost = equipped * m_quantity;
}

std::shared_ptr<CGenUnit> CMultUnit::Add(const std::shared_ptr<CGenUnit>& member, QString& key)
{
    try {
        const int count = m_units->Add(member, key);
        if (count == 0)
            return nullptr;
        recalculate();
        member->SetFullInfo(false);
        return m_units->Item(count);
    } catch (const std::exception&) {
        return nullptr;
    }
}

std::shared_ptr<CGenUnit> CMultUnit::Add(const std::shared_ptr<CGenUnit>& member, const QString& key)
{
    QString local = key;
    return Add(member, local);
}

std::shared_ptr<CGenUnit> CMultUnit::Item(int position) const
{
    return m_units->Item(position);
}

std::shared_ptr<CGenUnit> CMultUnit::Item(const QString& key) const
{
    return m_units->Item(key);
}

int CMultUnit::Count() const
{
    return m_units->Count();
}

void CMultUnit::Remove(int position)
{
    m_units->Remove(position);
    recalculate();
}

void CMultUnit::Remove(const QString& key)
{
    m_units->Remove(key);
    recalculate();
}

CUnitList::const_iterator CMultUnit::begin() const
{
    return m_units->begin();
}

CUnitList::const_iterator CMultUnit::end() const
{
    return m_units->end();
}

void CMultUnit::Clone(const CMultUnit& source)
{
    // Cloning onto itself would clear the very list it copies from.
    if (&source == this)
        return;
    m_name = source.m_name;
    m_descr = source.m_descr;
    m_key = source.m_key;
    m_quantity = source.m_quantity;
    m_units->Clear();
    // Each member goes in as Add puts it, but the costs are summed once,
    // after the last: summing after each would walk the squad once per
    // member, which a squad of many members cannot afford.
    for (const auto& member : *source.m_units) {
        const auto copy = member->Clone();
        if (m_units->Add(copy) > 0)
            copy->SetFullInfo(false);
    }
    if (m_units->Count() == 0)
        return;
    try {
        recalculate();
    } catch (const std::exception&) {
        // As Add: a member whose cost cannot be read leaves the costs be.
    }
}

std::shared_ptr<CMultUnit> CMultUnit::Clone() const
{
    auto copy = std::make_shared<CMultUnit>();
    copy->Clone(*this);
    return copy;
}

void CMultUnit::InitUnit()
{
    m_name.clear();
    m_descr.clear();
    m_key.clear();
    m_units = newMemberList();
}

// ---- Document record "#MU" ----

namespace {

const QString kSquadTag = QStringLiteral("#MU");
const QString kMemberListName = QStringLiteral("UNITLIST");

// Squads nest through their members; reading, writing and importing count
// the squad records open around the current one, so all three refuse the
// same depth.
thread_local int t_squadNesting = 0;

class SquadNesting {
public:
    SquadNesting() { ++t_squadNesting; }
    ~SquadNesting() { --t_squadNesting; }
    SquadNesting(const SquadNesting&) = delete;
    SquadNesting& operator=(const SquadNesting&) = delete;
    bool tooDeep() const { return t_squadNesting > CMultUnit::MaxNesting; }
};

} // namespace

bool CMultUnit::WriteInfo(CProfile* profile, const QString& section) const
{
    if (!profile)
        return false;
    const SquadNesting nesting;
    if (nesting.tooDeep()) {
        CSaveRefusal::NestedTooDeep(CSaveRefusal::RecordOf(*this), MaxNesting);
        return false;
    }
    using namespace MRecordIO;
    try {
        recalculate();
        if (!WriteRecordHeader(*profile, section, kSquadTag, m_version, m_fullInfo, m_name, m_descr, m_key,
                               {{"QUANTITY", NumberText(m_quantity)},
                                {"POINTS", NumberText(m_pointCost, m_equippedPointCost)}}))
            return false;
        if (m_fullInfo == 0)
            return true;
        return m_units->WriteInfo(profile, NestedSection(section, kMemberListName));
    } catch (const std::exception&) {
        return false;
    }
}

bool CMultUnit::ReadInfo(CProfile* profile, const QString& section)
{
    if (!profile)
        return false;
    const SquadNesting nesting;
    if (nesting.tooDeep())
        return false;
    using namespace MRecordIO;
    try {
        CProfile::Section record(*profile, section);
        if (!ReadRecordHeader(record, kSquadTag, m_fullInfo, m_name, m_descr, m_key)
            || !ReadQuantity(record, m_quantity)
            || !ReadCosts(record, m_pointCost, m_equippedPointCost))
            return false;
        if (m_fullInfo == 0)
            return true; // no members until it is refreshed: the costs read stand
        if (!m_units->ReadInfo(profile, NestedSection(section, kMemberListName)))
            return false;
        recalculate();
        return true;
    } catch (const std::exception&) {
        return false;
    }
}

// ---- First-edition record "#MU" ----

bool CMultUnit::ImportInfoV1(vb::SeqTextReader& input, bool readTag)
{
    const SquadNesting nesting;
    if (nesting.tooDeep())
        return false;
    try {
        m_units->Clear();
        int16_t recordVersion = 0;
        if (!MImportV1::ReadRecordHeader(input, readTag, kSquadTag, m_fullInfo, recordVersion))
            return false;
        m_name = input.readText();
        m_descr = input.readText();
        m_pointCost = input.readDouble();
        m_equippedPointCost = input.readDouble();
        const int32_t count = input.readInt32();
        if (m_fullInfo == 0)
            return true; // its members come with the refresh from its master
        for (int32_t i = 0; i < count; ++i) {
            auto member = std::make_shared<CGenUnit>();
            if (!member->ImportInfoV1(input))
                return false;
            // As Add does, but summed once at the end: summing after every
            // member made a large squad quadratic to import.
            if (m_units->Add(member) > 0)
                member->SetFullInfo(false);
        }
        recalculate();
        return true;
    } catch (const std::exception&) {
        return false;
    }
}
