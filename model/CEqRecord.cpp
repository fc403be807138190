#include "CEqRecord.h"

#include "MFileFormat.h"

void CEqRecord::SetVersion(int16_t version)
{
    m_version = version;
    CalculatePointCost();
}

void CEqRecord::SetTargetingBonus(int16_t bonus)
{
    m_targetingBonus = bonus;
    CalculatePointCost();
}

void CEqRecord::SetAreaOfEffect(int16_t area)
{
    m_areaOfEffect = area;
    CalculatePointCost();
}

QString CEqRecord::areaAndBonusText() const
{
    QString text;
    if (m_areaOfEffect > 0)
        text += QStringLiteral("Area of Effect ") + MFileFormat::NumToStr(int(m_areaOfEffect))
                + QStringLiteral("cm Radius, ");
    if (m_targetingBonus > 0)
        text += QStringLiteral("Targeting Bonus +") + MFileFormat::NumToStr(int(m_targetingBonus))
                + QStringLiteral(", ");
    return text;
}
