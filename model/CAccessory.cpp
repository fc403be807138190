/*
 * Keeps an accessory's class, protective factor, four property flags, area of effect and targeting
 * bonus, and derives a suggested base cost from them. Every setter that changes the protective
 * factor or a flag recomputes that cost at once, so Clone and the readers rely on the setting
 * order. The record is written and read under the "#I" tag through the profile helpers, and a
 * short record (FullInfo 0) carries only the class, costs, protective factor and the armour flag.
 * The first-edition import reads the same fields from a sequential text file in a fixed order.
 */
#include "CAccessory.h"

#include "profile/CProfile.h"
#include "MFileFormat.h"
#include "MImportV1.h"
#include "MRecordIO.h"
#include "platform/Int16.h"
#include "platform/SeqTextReader.h"
#include "platform/VbConvert.h"
#include "platform/VbError.h"

#include <cmath>
#include <exception>

namespace {

struct Label {
    int index;
    const char* text;
};
// The property labels in the order the summary lists them.
constexpr Label kSummaryOrder[] = {
    {CAccessory::IndividualArmour, "Individual Armour, "},
    {CAccessory::Recharge1Turn, "Recharge 1 Turn, "},
    {CAccessory::OneUse, "One Use, "},
    {CAccessory::NeedsReloading, "Needs Reloading, "},
};

// The order in which Clone sets the flags (each setting recalculates).
constexpr int kCloneOrder[] = {0, 1, 3, 2};

} // namespace

// Turns an out-of-range flag index into the runtime's subscript error; the public accessors call
// it before touching the array.
void CAccessory::checkIndex(int index)
{
    if (index < 0 || index >= PropertyCount)
        throw vb::VbError(vb::ErrSubscript);
}

bool CAccessory::AccProperty(int index) const
{
    checkIndex(index);
    // Only a stored 1 counts as set.
    return m_property[index] == 1;
}

void CAccessory::SetAccProperty(int index, bool value)
{
    checkIndex(index);
    m_property[index] = value ? 1 : 0;
    // The cost is recomputed on every change, so a series of settings recalculates once per
    // setting.
    CalculatePointCost();
}

void CAccessory::SetPF(int16_t pf)
{
    m_pf = pf;
    CalculatePointCost();
}

void CAccessory::CalculatePointCost()
{
    const auto& f = m_property;

    // Individual Armour raises the carrier's PF instead of paying for it.
    const int16_t armour = f[IndividualArmour] == 1 ? int16_t(0) : vb::mul16(5, m_pf);
    // For example, PF 2, targeting bonus 1 and no armour give 10 + 5 = 15.
    const int16_t b = vb::add16(vb::mul16(5, m_targetingBonus), armour);
    // Stored before the scaling so that an overflow thrown below leaves the unscaled value in
    // place.
    m_baseCost = b;

    const double a = m_areaOfEffect / 3.0;
    // Each 3 points of area double the cost: area 3 turns 15 into 30.
    double c = std::pow(2.0, a) * b;
    // The flags are 0 or 1 exponents: continuing the example, One Use halves 30 to 15 and Recharge
    // 1 Turn makes that 11.25.
    c *= std::pow(0.5, f[OneUse]);
    c *= std::pow(0.75, f[Recharge1Turn]);
    c *= std::pow(0.75, f[NeedsReloading]);
    if (!std::isfinite(c))
        throw vb::VbError(vb::ErrOverflow);
    m_baseCost = c;
}

void CAccessory::Clone(const CAccessory& source)
{
    CloneRecord(source, [&] {
        m_accClass = source.m_accClass;
        m_pf = source.m_pf;
        // Goes through SetAccProperty rather than copying the array, so the cost is rebuilt from
        // the copied PF and flags.
        for (int index : kCloneOrder)
            SetAccProperty(index, source.AccProperty(index));
    });
}

std::shared_ptr<CAccessory> CAccessory::Clone() const
{
    auto copy = std::make_shared<CAccessory>();
    copy->Clone(*this);
    return copy;
}

QString CAccessory::SpecialPropertiesStr() const
{
    QString text;
    for (const Label& label : kSummaryOrder) {
        if (m_property[label.index] == 1)
            text += QLatin1String(label.text);
    }
    // With Individual Armour set, PF 3 and no area or bonus text, the result is "Individual
    // Armour, PF 3".
    text += areaAndBonusText();
    if (m_pf > 0)
        text += QStringLiteral("PF ") + MFileFormat::NumToStr(int(m_pf)) + QStringLiteral(", ");
    // Drops the ", " left by the last item; an accessory with nothing set gives an empty string.
    if (!text.isEmpty())
        text.chop(2);
    return text;
}

// ---- Document record "#I" ----

namespace {

const QString kAccessoryTag = QStringLiteral("#I");

} // namespace

bool CAccessory::WriteInfo(CProfile* profile, const QString& section) const
{
    if (!profile)
        return false;
    using namespace MRecordIO;
    try {
        if (!WriteRecordHeader(*profile, section, kAccessoryTag, m_version, m_fullInfo, m_name, m_descr, m_key,
                               {{"CLASS", m_accClass},
                                {"POINTS", NumberText(m_baseCost, m_pointCost)},
                                {"PROP1", NumberText(m_pf, m_property[IndividualArmour])}}))
            return false;
        // A short record stops after PROP1; its other flags, area and bonus are not written.
        if (m_fullInfo == 0)
            return true;
        return WriteKeys(*profile, section, {{"PROP2", NumberText(m_property[OneUse], m_property[Recharge1Turn],
                                                                 m_property[NeedsReloading], m_areaOfEffect,
                                                                 m_targetingBonus)}});
    } catch (const std::exception&) {
        return false;
    }
}

bool CAccessory::ReadInfo(CProfile* profile, const QString& section)
{
    if (!profile)
        return false;
    using namespace MRecordIO;
    try {
        CProfile::Section record(*profile, section);
        ValueParts parts;
        // PROP1 must hold exactly the protective factor and the armour flag; any part that fails
        // to parse refuses the whole record.
        if (!ReadRecordHeader(record, kAccessoryTag, m_fullInfo, m_name, m_descr, m_key)
            || !record.Read("CLASS", m_accClass)
            || !ReadCosts(record, m_baseCost, m_pointCost)
            || !ReadParts(record, "PROP1", 2, parts)
            || !vb::tryStrictInt16(parts[0], m_pf)
            || !ParseFlag(parts[1], m_property[IndividualArmour]))
            return false;
        // A short record keeps the base cost as read, with no recomputation.
        if (m_fullInfo == 0)
            return true;
        if (!ReadParts(record, "PROP2", 5, parts)
            || !ParseFlag(parts[0], m_property[OneUse])
            || !ParseFlag(parts[1], m_property[Recharge1Turn])
            || !ParseFlag(parts[2], m_property[NeedsReloading])
            || !vb::tryStrictInt16(parts[3], m_areaOfEffect)
            || !vb::tryStrictInt16(parts[4], m_targetingBonus))
            return false;
        // The suggested cost is recomputed; the entered PointCost stays as read.
        CalculatePointCost();
        return true;
    } catch (const std::exception&) {
        return false;
    }
}

// ---- First-edition record "#I" ----

bool CAccessory::ImportInfoV1(vb::SeqTextReader& input, bool readTag)
{
    try {
        int16_t recordVersion = 0;
        if (!MImportV1::ReadRecordHeader(input, readTag, kAccessoryTag, m_fullInfo, recordVersion))
            return false;
        m_name = input.readText();
        m_descr = input.readText();
        m_accClass = input.readText();
        m_pf = input.readInt16();
        if (m_fullInfo != 0) {
            // A full record lists all four flags in array order, unlike the document record, which
            // splits them over PROP1 and PROP2.
            for (int16_t& flag : m_property)
                flag = MImportV1::ReadFlag(input);
            m_areaOfEffect = input.readInt16();
            m_targetingBonus = input.readInt16();
        } else {
            m_property[IndividualArmour] = MImportV1::ReadFlag(input);
        }
        // The costs come last in a first-edition record, after every property.
        return MImportV1::ReadCosts(input, m_baseCost, m_pointCost);
    } catch (const std::exception&) {
        return false;
    }
}
