#include "CUnit.h"

#include "CAccessory.h"
#include "CEqItem.h"
#include "CEqList.h"
#include "profile/CProfile.h"
#include "MFileFormat.h"
#include "MImportV1.h"
#include "MRecordIO.h"
#include "platform/Int16.h"
#include "platform/SeqTextReader.h"
#include "platform/VbConvert.h"
#include "platform/VbError.h"

#include <algorithm>
#include <array>
#include <exception>

using vb::add16;
using vb::mul16;
using vb::sub16;

namespace {

bool inRange(int index, int count)
{
    return index >= 0 && index < count;
}

// The accessory an entry holds when it raises the wearer's PF, else null.
std::shared_ptr<CAccessory> individualArmour(const CEqItem& entry)
{
    auto accessory = entry.HeldAccessory();
    if (accessory && accessory->AccProperty(CAccessory::IndividualArmour))
        return accessory;
    return nullptr;
}

} // namespace

// As SetUnitType(Infantry) and InitUnit() would leave it, without the
// equipment list InitUnit replaces at once: documents make a unit per record.
// At the type's base statistics, with no equipment, crew or special
// property, the rule charges the type's base cost and nothing else, so both
// costs are set to it rather than worked out for every unit a file holds.
CUnit::CUnit()
    : m_eqList(std::make_shared<CEqList>())
{
    SetTypeDefaults();
    m_statValue = m_baseStat;
    m_pointCost = m_typeBaseCost;
    m_equippedPointCost = m_typeBaseCost;
}

void CUnit::SetQuantity(int16_t quantity)
{
    quantity = std::max<int16_t>(quantity, 1);
    if (FullInfo()) {
        m_quantity = quantity;
        CalculatePointCost();
        return;
    }
    // A reference copy may lack the inputs to recompute, so it scales what
    // it holds. Only a document can give it a quantity below 1: count that
    // as 1 so the costs stay finite.
    const int old = std::max<int>(m_quantity, 1);
    m_quantity = quantity;
    m_pointCost = m_pointCost * quantity / old;
    m_equippedPointCost = m_equippedPointCost * quantity / old;
}

void CUnit::SetVersion(int16_t version)
{
    m_version = version;
    CalculatePointCost();
}

void CUnit::Clone(const CUnit& source)
{
    // Cloning onto itself would clear the very list it copies from.
    if (&source == this)
        return;
    SetVersion(source.m_version);
    m_name = source.m_name;
    m_descr = source.m_descr;
    SetUnitType(source.m_unitType);
    m_key = source.m_key;
    m_quantity = source.m_quantity;
    SetFullInfo(source.FullInfo());
    for (int i = 0; i < StatCount; ++i)
        SetStatValue(i, source.m_statValue[i]);
    for (int i = 0; i < SpecialPropCount; ++i)
        SetSpecialProp(i, source.m_specialProp[i]);
    for (int i = 0; i < CrewCount; ++i)
        SetCrew(i, source.m_crew[i]);

    // Added directly, not through AddItem: the PF already carries any
    // armour and each entry keeps the FullInfo it was cloned with.
    m_eqList->Clear();
    for (const auto& entry : *source.m_eqList)
        m_eqList->Add(entry->Clone());

    m_pointCost = source.m_pointCost;
    m_equippedPointCost = source.m_equippedPointCost;
}

std::shared_ptr<CUnit> CUnit::Clone() const
{
    auto copy = std::make_shared<CUnit>();
    copy->Clone(*this);
    return copy;
}

void CUnit::SetUnitType(int unitType)
{
    m_unitType = unitType;
    SetTypeDefaults();
    CalculatePointCost();
}

void CUnit::SetTypeDefaults()
{
    m_baseStat[MV] = 10;
    m_baseStat[SS] = 6;
    m_baseStat[FA] = 0;
    m_baseStat[PF] = 0;
    m_crew.fill(0);
    m_specialProp.fill(0);

    // An unknown type keeps its texts, base cost and base DP.
    if (std::optional<ClassTexts> texts = ClassTextsOfType(m_unitType)) {
        m_unitClass = std::move(texts->unitClass);
        m_unitSubclass = std::move(texts->subclass);
    }
    switch (m_unitType) {
    case Infantry:
        m_typeBaseCost = 5.0;
        m_baseStat[FA] = 6;
        m_baseStat[DP] = 6;
        break;
    case Vehicle:
        m_typeBaseCost = 5.0;
        m_baseStat[SS] = 0;
        m_baseStat[DP] = 0;
        m_crew[FullyExposed] = 1;
        break;
    case SlaveRobot:
        m_typeBaseCost = 5.0;
        m_baseStat[DP] = 0;
        break;
    case AutonomousRobot:
        m_typeBaseCost = 15.0;
        m_baseStat[DP] = 1;
        break;
    default:
        break;
    }
}

std::optional<CUnit::ClassTexts> CUnit::ClassTextsOfType(int unitType)
{
    switch (unitType) {
    case Infantry: return ClassTexts{QStringLiteral("Infantry"), QString()};
    case Vehicle: return ClassTexts{QStringLiteral("Vehicle"), QString()};
    case SlaveRobot: return ClassTexts{QStringLiteral("Robot"), QStringLiteral("Slave")};
    case AutonomousRobot: return ClassTexts{QStringLiteral("Robot"), QStringLiteral("Autonomous")};
    default: return std::nullopt;
    }
}

int16_t CUnit::StatValue(int index) const
{
    return inRange(index, StatCount) ? m_statValue[index] : 0;
}

void CUnit::SetStatValue(int index, int16_t value)
{
    if (!inRange(index, StatCount))
        return;
    m_statValue[index] = value;
    applyStatLimits(index);
    CalculatePointCost();
}

void CUnit::applyStatLimits(int index)
{
    int16_t& v = m_statValue[index];
    if (v < 0)
        v = 0;
    if (v == 0)
        return;

    const bool infantry = m_unitType == Infantry;
    switch (index) {
    case MV:
        if (infantry && v > 20)
            v = 20;
        break;
    case SS:
    case FA:
        if (v > 6)
            v = 6;
        else if (v == 1)
            v = 2;
        break;
    case PF:
        if (infantry && v > 5)
            v = 5;
        break;
    case DP:
        if (v > 6)
            v = 6;
        else if (infantry && v == 1)
            v = 2;
        break;
    default:
        break;
    }
}

int16_t CUnit::SpecialProp(int index) const
{
    return inRange(index, SpecialPropCount) ? m_specialProp[index] : 0;
}

void CUnit::SetSpecialProp(int index, int16_t value)
{
    if (!inRange(index, SpecialPropCount))
        return;
    m_specialProp[index] = value;
    CalculatePointCost();
}

int16_t CUnit::Crew(int index) const
{
    if (!inRange(index, CrewCount))
        throw vb::VbError(vb::ErrSubscript);
    return m_crew[index];
}

void CUnit::SetCrew(int index, int16_t value)
{
    if (!inRange(index, CrewCount))
        throw vb::VbError(vb::ErrSubscript);
    m_crew[index] = std::max<int16_t>(value, 0);
    CalculatePointCost();
}

double CUnit::StatCost(int16_t value)
{
    switch (value) {
    case 0: return 0.0;
    case 1: return 2.0;
    case 2: return 4.0;
    case 3: return 7.0;
    case 4: return 10.0;
    case 5: return 14.0;
    default: return add16(14, mul16(5, sub16(value, 5)));
    }
}

void CUnit::CalculatePointCost()
{
    if (!FullInfo())
        return;
    if (m_version >= 2)
        CalculatePointCostV2();
    else
        CalculatePointCostV1();
    m_pointCost *= m_quantity;
    m_equippedPointCost *= m_quantity;
}

void CUnit::CalculatePointCostV2()
{
    const Costs costs = computeCosts(true);
    m_pointCost = costs.unit;
    m_equippedPointCost = costs.equipped;
}

void CUnit::CalculatePointCostV1()
{
    const Costs costs = computeCosts(false);
    m_pointCost = costs.unit;
    m_equippedPointCost = costs.equipped;
}

// Both rules in one place: V1 differs only in the fighting term, the special
// properties it charges and its crew rule. Integer terms are checked 16-bit
// values; the running cost is a double and is never rounded.
CUnit::Costs CUnit::computeCosts(bool ruleV2) const
{
    const auto& s = m_statValue;
    const auto& b = m_baseStat;

    double c = sub16(s[MV], b[MV]);
    c += m_typeBaseCost;
    c += StatCost(s[PF]);
    c += mul16(2, sub16(b[DP], s[DP]));

    if (s[SS] == 0 && b[SS] > 0)
        c -= mul16(3, sub16(7, b[SS]));
    else if (s[SS] > 0 && b[SS] == 0)
        c += mul16(5, sub16(7, s[SS]));
    else
        c += mul16(5, sub16(b[SS], s[SS]));

    if (s[FA] == 0 && b[FA] > 0)
        c -= mul16(3, sub16(7, b[FA]));
    else if (ruleV2 && s[FA] > 0 && b[FA] == 0)
        c += mul16(3, sub16(7, s[FA]));
    else
        c += mul16(3, sub16(b[FA], s[FA]));

    if (c < 2)
        c = 2;

    const int16_t officer = m_specialProp[OfficerLevel];
    if (officer > 0)
        c += mul16(2, officer);
    if (ruleV2) {
        const int16_t heroic = m_specialProp[HeroicSaveLevel];
        if (heroic > 0)
            c += mul16(5, heroic);
        if (isSet(Medic))
            c += 5;
        if (isSet(SharpShooter))
            c += 5;
        if (isSet(Ferocious))
            c += 4;
    }

    double e = c;
    for (const auto& entry : *m_eqList) {
        if (!entry)
            throw vb::VbError(vb::ErrObjectNotSet);
        e += entry->PointCost();
    }

    if (m_unitType != Infantry) {
        const double k = crewCost(ruleV2);
        c += k;
        e += k;
    } else if (officer > 0) {
        c = 2 * c;
        e = 2 * e;
    }

    if (isSet(Flyer)) {
        c = 1.5 * c;
        e = 1.5 * e;
    }
    return {c, e};
}

double CUnit::crewCost(bool ruleV2) const
{
    double p = StatCost(m_statValue[PF]) / 2;
    if (ruleV2 && p < 4)
        p = 4;
    const int16_t partialRate = ruleV2 ? 4 : 5;
    const int16_t exposed = add16(mul16(2, m_crew[FullyExposed]), mul16(partialRate, m_crew[PartiallyExposed]));
    return exposed + p * m_crew[FullyEnclosed] + (p + 2) * m_crew[LifeSupport];
}

double CUnit::CrewPointCostV1() const
{
    return crewCost(false);
}

double CUnit::CrewPointCostV2() const
{
    return crewCost(true);
}

void CUnit::InitUnit()
{
    m_name.clear();
    m_descr.clear();
    m_key.clear();
    SetTypeDefaults();
    m_statValue = m_baseStat;
    // A new list, so whoever still holds the old one keeps it intact.
    m_eqList = std::make_shared<CEqList>();
    CalculatePointCost();
}

bool CUnit::AddItem(const std::shared_ptr<CEqItem>& entry)
{
    // An empty entry would make every later cost run fail.
    if (!entry || !entry->HoldsItem())
        return false;
    try {
        m_eqList->Add(entry);
        if (const auto armour = individualArmour(*entry))
            SetStatValue(PF, add16(m_statValue[PF], armour->PF()));
        entry->SetFullInfo(false);
        CalculatePointCost();
        return true;
    } catch (const std::exception&) {
        return false;
    }
}

template <typename Index>
bool CUnit::removeItemAt(const Index& index)
{
    try {
        const auto entry = m_eqList->Item(index);
        if (const auto armour = entry ? individualArmour(*entry) : nullptr)
            SetStatValue(PF, sub16(m_statValue[PF], armour->PF()));
        m_eqList->Remove(index);
        CalculatePointCost();
        return true;
    } catch (const std::exception&) {
        return false;
    }
}

bool CUnit::RemoveItem(int position)
{
    return removeItemAt(position);
}

bool CUnit::RemoveItem(const QString& key)
{
    return removeItemAt(key);
}

QString CUnit::SpecialPropertiesStr() const
{
    QString text;
    const int16_t officer = m_specialProp[OfficerLevel];
    if (officer > 0)
        text += QStringLiteral("Officer +") + MFileFormat::NumToStr(int(officer)) + QStringLiteral(", ");
    const int16_t heroic = m_specialProp[HeroicSaveLevel];
    if (heroic > 0)
        text += QStringLiteral("Heroic Save + ") + MFileFormat::NumToStr(int(heroic)) + QStringLiteral(", ");
    if (isSet(Medic))
        text += QStringLiteral("Medic, ");
    if (isSet(SharpShooter))
        text += QStringLiteral("SharpShooter, ");
    if (isSet(Flyer))
        text += QStringLiteral("Flyer, ");
    if (isSet(Ferocious))
        text += QStringLiteral("Ferocious, ");
    text.chop(2);
    return text;
}

// ---- Document record "#U" ----

namespace {

const QString kUnitTag = QStringLiteral("#U");
const QString kEqListName = QStringLiteral("EQLIST");

// PROP3 lists the special properties in this order of indexes.
constexpr std::array<int, CUnit::SpecialPropCount> kFilePropOrder = {
    CUnit::OfficerLevel, CUnit::Flyer, CUnit::Medic, CUnit::HeroicSaveLevel, CUnit::SharpShooter, CUnit::Ferocious};

// Strict 16-bit conversion of the first N parts into values, in order.
template <std::size_t N>
bool readStrictValues(const MRecordIO::ValueParts& parts, std::array<int16_t, N>& values)
{
    for (std::size_t i = 0; i < N; ++i) {
        if (!vb::tryStrictInt16(parts[qsizetype(i)], values[i]))
            return false;
    }
    return true;
}

} // namespace

bool CUnit::WriteInfo(CProfile* profile, const QString& section) const
{
    if (!profile)
        return false;
    using namespace MRecordIO;
    try {
        if (!WriteRecordHeader(*profile, section, kUnitTag, m_version, m_fullInfo, m_name, m_descr, m_key,
                               {{"TYPE", NumberText(m_unitType)},
                                {"CLASS", m_unitClass},
                                {"SUBCLASS", m_unitSubclass},
                                {"QUANTITY", NumberText(m_quantity)},
                                {"POINTS", NumberText(m_pointCost, m_equippedPointCost)}}))
            return false;
        if (m_fullInfo == 0)
            return true;
        NumberText props;
        for (const int index : kFilePropOrder)
            props.add(m_specialProp[index]);
        return WriteKeys(*profile, section,
                                  {{"STATS", NumberText(m_statValue)},
                                   {"PROP2", NumberText(m_crew)},
                                   {"PROP3", props}})
               && m_eqList->WriteInfo(profile, NestedSection(section, kEqListName));
    } catch (const std::exception&) {
        return false;
    }
}

bool CUnit::ReadInfo(CProfile* profile, const QString& section)
{
    if (!profile)
        return false;
    using namespace MRecordIO;
    try {
        CProfile::Section record(*profile, section);
        QString text;
        if (!ReadRecordHeader(record, kUnitTag, m_fullInfo, m_name, m_descr, m_key)
            || !record.Read("TYPE", text)
            || !vb::tryStrictInt32(text, m_unitType)
            || !record.Read("CLASS", m_unitClass)
            || !record.Read("SUBCLASS", m_unitSubclass)
            || !ReadQuantity(record, m_quantity)
            || !ReadCosts(record, m_pointCost, m_equippedPointCost))
            return false;
        if (m_fullInfo == 0)
            return true; // a reference copy keeps the costs it was saved with

        // The type read decides the class texts and base values; what the
        // file says of them is replaced.
        SetTypeDefaults();
        ValueParts parts;
        if (!ReadParts(record, "STATS", StatCount, parts) || !readStrictValues(parts, m_statValue)
            || !ReadParts(record, "PROP2", CrewCount, parts) || !readStrictValues(parts, m_crew)
            || !ReadParts(record, "PROP3", SpecialPropCount, parts))
            return false;
        // Officer, Medic, Heroic Save and SharpShooter are strict; Flyer and
        // Ferocious, which the windows store as -1, are read leniently.
        for (int i = 0; i < SpecialPropCount; ++i) {
            const int index = kFilePropOrder[i];
            if (index == Flyer || index == Ferocious)
                m_specialProp[index] = vb::lenientInt16(parts[i]);
            else if (!vb::tryStrictInt16(parts[i], m_specialProp[index]))
                return false;
        }
        // The list adds its entries itself: the PF read already includes
        // any individual armour.
        if (!m_eqList->ReadInfo(profile, NestedSection(section, kEqListName)))
            return false;
        CalculatePointCost();
        return true;
    } catch (const std::exception&) {
        return false;
    }
}

// ---- First-edition record "#U" ----

namespace {

// Records before version 2 rate fighting skill on the reverse scale.
int16_t fightingSkillFromV1(int16_t value)
{
    if (value == 0)
        return 0;
    return std::max<int16_t>(sub16(7, value), 0);
}

} // namespace

void CUnit::importMasterBodyV1(vb::SeqTextReader& input, int16_t recordVersion)
{
    m_unitClass = input.readText();
    m_unitSubclass = input.readText();
    // Stored as read, like the document reader: the limits are the editors'.
    for (int16_t& stat : m_statValue)
        stat = input.readInt16();
    for (int16_t& crew : m_crew)
        crew = input.readInt16();
    m_specialProp[OfficerLevel] = input.readInt16();
    m_specialProp[Flyer] = input.readInt16();
    if (recordVersion >= 2) {
        m_specialProp[Medic] = input.readInt16();
        m_specialProp[HeroicSaveLevel] = input.readInt16();
        m_specialProp[SharpShooter] = input.readInt16();
    } else {
        m_statValue[FA] = fightingSkillFromV1(m_statValue[FA]);
    }
}

bool CUnit::ImportInfoV1(vb::SeqTextReader& input, bool readTag)
{
    try {
        int16_t recordVersion = 0;
        if (!MImportV1::ReadRecordHeader(input, readTag, kUnitTag, m_fullInfo, recordVersion))
            return false;
        m_name = input.readText();
        m_descr = input.readText();
        m_unitType = input.readInt32();
        // Before the class texts, so the file's texts win; this also clears
        // crew and special properties the record does not carry (Ferocious).
        SetTypeDefaults();
        if (m_fullInfo != 0) {
            importMasterBodyV1(input, recordVersion);
        } else {
            m_unitClass = input.readText();
            m_unitSubclass = input.readText();
        }
        if (!MImportV1::ReadCosts(input, m_pointCost, m_equippedPointCost))
            return false;
        if (m_fullInfo == 0)
            return true;
        // Added as listed, not through AddItem: the PF read already includes
        // any individual armour.
        if (!m_eqList->ImportInfoV1(input, false))
            return false;
        CalculatePointCost();
        return true;
    } catch (const std::exception&) {
        return false;
    }
}
