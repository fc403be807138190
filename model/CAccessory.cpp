#include "CAccessory.h"

#include "MFileFormat.h"
#include "platform/Int16.h"
#include "platform/VbError.h"

#include <cmath>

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

void CAccessory::checkIndex(int index)
{
    if (index < 0 || index >= PropertyCount)
        throw vb::VbError(vb::ErrSubscript);
}

void CAccessory::SetVersion(int16_t version)
{
    m_version = version;
    CalculatePointCost();
}

bool CAccessory::AccProperty(int index) const
{
    checkIndex(index);
    return m_property[index] == 1;
}

void CAccessory::SetAccProperty(int index, bool value)
{
    checkIndex(index);
    m_property[index] = value ? 1 : 0;
    CalculatePointCost();
}

void CAccessory::SetTargetingBonus(int16_t bonus)
{
    m_targetingBonus = bonus;
    CalculatePointCost();
}

void CAccessory::SetPF(int16_t pf)
{
    m_pf = pf;
    CalculatePointCost();
}

void CAccessory::SetAreaOfEffect(int16_t area)
{
    m_areaOfEffect = area;
    CalculatePointCost();
}

void CAccessory::CalculatePointCost()
{
    const auto& f = m_property;

    // Individual Armour raises the carrier's PF instead of paying for it.
    const int16_t armour = f[IndividualArmour] == 1 ? int16_t(0) : vb::mul16(5, m_pf);
    const int16_t b = vb::add16(vb::mul16(5, m_targetingBonus), armour);
    m_baseCost = b;

    const double a = m_areaOfEffect / 3.0;
    double c = std::pow(2.0, a) * b;
    c *= std::pow(0.5, f[OneUse]);
    c *= std::pow(0.75, f[Recharge1Turn]);
    c *= std::pow(0.75, f[NeedsReloading]);
    if (!std::isfinite(c))
        throw vb::VbError(vb::ErrOverflow);
    m_baseCost = c;
}

void CAccessory::Clone(const CAccessory& source)
{
    m_name = source.m_name;
    m_descr = source.m_descr;
    m_accClass = source.m_accClass;
    m_key = source.m_key;
    SetFullInfo(source.FullInfo());
    m_pf = source.m_pf;
    for (int index : kCloneOrder)
        SetAccProperty(index, source.AccProperty(index));
    m_areaOfEffect = source.m_areaOfEffect;
    m_targetingBonus = source.m_targetingBonus;
    m_baseCost = source.m_baseCost;
    m_pointCost = source.m_pointCost;
    if (FullInfo())
        CalculatePointCost();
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
    if (m_areaOfEffect > 0)
        text += QStringLiteral("Area of Effect ") + MFileFormat::NumToStr(int(m_areaOfEffect))
                + QStringLiteral("cm Radius, ");
    if (m_targetingBonus > 0)
        text += QStringLiteral("Targeting Bonus +") + MFileFormat::NumToStr(int(m_targetingBonus))
                + QStringLiteral(", ");
    if (m_pf > 0)
        text += QStringLiteral("PF ") + MFileFormat::NumToStr(int(m_pf)) + QStringLiteral(", ");
    if (!text.isEmpty())
        text.chop(2);
    return text;
}
