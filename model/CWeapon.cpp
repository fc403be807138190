/*
 * Holds one weapon's class, penetration and twelve property flags, and keeps its point cost
 * current. Each cost setter and each flag write runs CalculatePointCost, which can raise
 * vb::VbError. The same flag array is written to and read from the "#W" profile record and the
 * first-edition record, both in the order kFileFlagOrder, and is summarised as text in the order
 * kSummaryOrder. A reference copy (FullInfo 0) carries only the header, its class and its costs in
 * either format.
 */
#include "CWeapon.h"

#include "profile/CProfile.h"
#include "MFileFormat.h"
#include "MImportV1.h"
#include "MRecordIO.h"
#include "platform/Int16.h"
#include "platform/SeqTextReader.h"
#include "platform/VbConvert.h"
#include "platform/VbError.h"

#include <array>
#include <cmath>
#include <exception>

namespace {

// The property labels in the order the summary lists them.
struct Label {
    int index;
    const char* text;
};
// Not index order: the list starts with Flame, Acid and the two gases, then Recharge1Turn and
// NeedsReloading, and ends with AutomaticFire and Sticky.
constexpr Label kSummaryOrder[] = {
    {CWeapon::Flame, "Flame, "},
    {CWeapon::Acid, "Acid, "},
    {CWeapon::InhaledGas, "Inhaled Gas, "},
    {CWeapon::AbsorbedGas, "Absorbed Gas, "},
    {CWeapon::Recharge1Turn, "Recharge 1 Turn, "},
    {CWeapon::NeedsReloading, "Needs Reloading, "},
    {CWeapon::OneUse, "One Use, "},
    {CWeapon::ParabolicTrajectory, "Parabolic Trajectory, "},
    {CWeapon::OffTableSupport, "Off Table Support, "},
    {CWeapon::ReducedRange, "Reduced Range, "},
    {CWeapon::AutomaticFire, "Automatic Fire, "},
    {CWeapon::Sticky, "Sticky, "},
};

// The order in which Clone sets the flags (each setting recalculates).
constexpr int kCloneOrder[] = {0, 1, 2, 3, 4, 5, 6, 7, 11, 8, 9, 10};

} // namespace

void CWeapon::checkIndex(int index)
{
    if (index < 0 || index >= PropertyCount)
        throw vb::VbError(vb::ErrSubscript);
}

bool CWeapon::WeaponProperty(int index) const
{
    checkIndex(index);
    return m_property[index] == 1;
}

void CWeapon::SetWeaponProperty(int index, bool value)
{
    checkIndex(index);
    m_property[index] = value ? 1 : 0;
    CalculatePointCost();
}

void CWeapon::SetBaseCost(double baseCost)
{
    m_baseCost = baseCost;
    CalculatePointCost();
}

void CWeapon::SetPenMultiplier(float multiplier)
{
    m_penMultiplier = multiplier;
    CalculatePointCost();
}

void CWeapon::SetPen(int16_t pen)
{
    m_pen = pen;
    CalculatePointCost();
}

// Worked case: base cost 10, Flame on, the other additive flags off and a targeting bonus of 0
// give p = 15. An area of effect of 3 gives 2^(3/3) = 2, and a multiplier of 1 then gives 30.
// AutomaticFire doubles that to 60, and OneUse halves it back to 30.
void CWeapon::CalculatePointCost()
{
    const auto& f = m_property;

    // The additive terms are 16-bit products: an overflow must surface
    // before anything is stored.
    double p = static_cast<double>(vb::mul16(5, f[Flame])) + m_baseCost;
    p += vb::mul16(5, f[Acid]);
    p += vb::mul16(2, f[InhaledGas]);
    p += vb::mul16(4, f[AbsorbedGas]);
    p += vb::mul16(5, m_targetingBonus);
    // The additive sum is stored first, so if the check below raises, this sum is the cost left
    // behind.
    m_pointCost = p;

    // The area of effect doubles the cost for every 3 units, in fractional steps.
    const double a = m_areaOfEffect / 3.0;
    double c = std::pow(2.0, a) * (static_cast<double>(m_penMultiplier) * p);
    // A flag of 0 leaves c unchanged; a flag of 1 applies its factor once.
    c *= std::pow(2.0, f[AutomaticFire]);
    c *= std::pow(1.5, f[ParabolicTrajectory]);
    c *= std::pow(2.0, f[Sticky]);
    c *= std::pow(2.0, f[OffTableSupport]);
    c *= std::pow(0.5, f[OneUse]);
    c *= std::pow(0.75, f[Recharge1Turn]);
    c *= std::pow(0.75, f[NeedsReloading]);
    c *= std::pow(0.75, f[ReducedRange]);
    // An infinite or undefined cost is a floating-point overflow, not a cost.
    if (!std::isfinite(c))
        throw vb::VbError(vb::ErrOverflow);
    m_pointCost = c;
}

void CWeapon::Clone(const CWeapon& source)
{
    // Class, pen and multiplier are assigned without recomputing; each SetWeaponProperty call
    // below recomputes the cost and can raise.
    CloneRecord(source, [&] {
        m_weaponClass = source.m_weaponClass;
        m_pen = source.m_pen;
        m_penMultiplier = source.m_penMultiplier;
        // kCloneOrder sets NeedsReloading (11) before AutomaticFire, OffTableSupport and
        // ReducedRange (8 to 10).
        for (int index : kCloneOrder)
            SetWeaponProperty(index, source.WeaponProperty(index));
    });
}

std::shared_ptr<CWeapon> CWeapon::Clone() const
{
    // The new weapon starts default-built, so any field Clone leaves alone keeps its default.
    auto copy = std::make_shared<CWeapon>();
    copy->Clone(*this);
    return copy;
}

QString CWeapon::SpecialPropertiesStr() const
{
    QString text;
    // Only flags stored as exactly 1 add their label, and each label ends in ", ".
    for (const Label& label : kSummaryOrder) {
        if (m_property[label.index] == 1)
            text += QLatin1String(label.text);
    }
    text += areaAndBonusText();
    // Two characters are dropped from any non-empty result, which removes the ", " that a label
    // leaves when it comes last.
    if (!text.isEmpty())
        text.chop(2);
    return text;
}

// ---- Document record "#W" ----

namespace {

const QString kWeaponTag = QStringLiteral("#W");

// PROP2 lists the flags in this order of indexes.
constexpr std::array<int, CWeapon::PropertyCount> kFileFlagOrder = {0, 1, 2, 3, 4, 5, 6, 7, 11, 8, 9, 10};

} // namespace

bool CWeapon::WriteInfo(CProfile* profile, const QString& section) const
{
    if (!profile)
        return false;
    using namespace MRecordIO;
    try {
        if (!WriteRecordHeader(*profile, section, kWeaponTag, m_version, m_fullInfo, m_name, m_descr, m_key,
                               {{"CLASS", m_weaponClass},
                                {"POINTS", NumberText(m_baseCost, m_pointCost)}}))
            return false;
        // A reference copy stops after the header, CLASS and POINTS.
        if (m_fullInfo == 0)
            return true;
        NumberText flags;
        // PROP2 item i holds flag kFileFlagOrder[i], so the ninth item is NeedsReloading.
        for (const int index : kFileFlagOrder)
            flags.add(m_property[index]);
        return WriteKeys(*profile, section,
                                  {{"PROP2", flags},
                                   {"PROP3", NumberText(m_pen, m_penMultiplier, m_areaOfEffect, m_targetingBonus)}});
    } catch (const std::exception&) {
        return false;
    }
}

bool CWeapon::ReadInfo(CProfile* profile, const QString& section)
{
    if (!profile)
        return false;
    using namespace MRecordIO;
    try {
        CProfile::Section record(*profile, section);
        if (!ReadRecordHeader(record, kWeaponTag, m_fullInfo, m_name, m_descr, m_key)
            || !record.Read("CLASS", m_weaponClass)
            || !ReadCosts(record, m_baseCost, m_pointCost))
            return false;
        if (m_fullInfo == 0)
            return true; // a reference copy keeps the cost it was saved with
        ValueParts parts;
        if (!ReadParts(record, "PROP2", PropertyCount, parts))
            return false;
        for (int i = 0; i < PropertyCount; ++i) {
            // File position i lands at flag kFileFlagOrder[i], undoing the write order. A failure
            // here leaves the flags before it already replaced.
            if (!ParseFlag(parts[i], m_property[kFileFlagOrder[i]]))
                return false;
        }
        if (!ReadParts(record, "PROP3", 4, parts) || !vb::tryStrictInt16(parts[0], m_pen))
            return false;
        // Only the multiplier is converted leniently; the three integers must convert strictly.
        m_penMultiplier = ToSingle(vb::lenientNumber(parts[1]));
        if (!vb::tryStrictInt16(parts[2], m_areaOfEffect) || !vb::tryStrictInt16(parts[3], m_targetingBonus))
            return false;
        // For a master, the cost just read by ReadCosts is replaced by one computed from the
        // fields read.
        CalculatePointCost();
        return true;
    } catch (const std::exception&) {
        return false;
    }
}

// ---- First-edition record "#W" ----

bool CWeapon::ImportInfoV1(vb::SeqTextReader& input, bool readTag)
{
    try {
        int16_t recordVersion = 0;
        // The record version is read only to get past the header and is then discarded.
        if (!MImportV1::ReadRecordHeader(input, readTag, kWeaponTag, m_fullInfo, recordVersion))
            return false;
        m_name = input.readText();
        m_descr = input.readText();
        m_weaponClass = input.readText();
        // The items run pen, multiplier, the twelve flags in file order, area of effect and
        // targeting bonus; a reference copy has none of them.
        if (m_fullInfo != 0) {
            m_pen = input.readInt16();
            m_penMultiplier = input.readSingle();
            for (const int index : kFileFlagOrder)
                m_property[index] = MImportV1::ReadFlag(input);
            m_areaOfEffect = input.readInt16();
            m_targetingBonus = input.readInt16();
        }
        // The costs are taken as stored, with no call to CalculatePointCost, for masters too.
        return MImportV1::ReadCosts(input, m_baseCost, m_pointCost);
    } catch (const std::exception&) {
        return false;
    }
}
