/*
 * Keeps a record's shared cost inputs and its point cost in step. Each input setter stores the
 * value, then lets the record's own CalculatePointCost recompute. CloneRecord copies the shared
 * fields around the kind's own copy step, and areaAndBonusText builds the summary fragment.
 */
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

void CEqRecord::CloneRecord(const CEqRecord& source, const std::function<void()>& copyOwn)
{
    m_name = source.m_name;
    m_descr = source.m_descr;
    m_key = source.m_key;
    SetFullInfo(source.FullInfo());
    copyOwn();
    // These are copied after copyOwn, so the stored costs replace whatever copyOwn's setters
    // recomputed; a reference copy keeps the source's cost as is.
    m_areaOfEffect = source.m_areaOfEffect;
    m_targetingBonus = source.m_targetingBonus;
    m_baseCost = source.m_baseCost;
    m_pointCost = source.m_pointCost;
    if (FullInfo())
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
