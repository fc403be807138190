#pragma once

#include <QString>

#include <cstdint>
#include <functional>

// The fields a weapon and an accessory both have: identity, record
// settings and the cost inputs they share. Setting a cost input (Version,
// TargetingBonus, AreaOfEffect) recomputes the cost at once, by the kind's
// own rule.
class CEqRecord {
public:
    // The key under which a keyed list stored this record; kept as given.
    QString Key() const { return m_key; }
    void SetKey(const QString& key) { m_key = key; }

    int16_t Version() const { return m_version; }
    void SetVersion(int16_t version);

    // Master record (true) or reference copy (false); stored as 1/0.
    bool FullInfo() const { return m_fullInfo != 0; }
    void SetFullInfo(bool fullInfo) { m_fullInfo = fullInfo ? 1 : 0; }

    double PointCost() const { return m_pointCost; }
    double BaseCost() const { return m_baseCost; }

    int16_t TargetingBonus() const { return m_targetingBonus; }
    void SetTargetingBonus(int16_t bonus);

    int16_t AreaOfEffect() const { return m_areaOfEffect; }
    void SetAreaOfEffect(int16_t area);

    QString Name() const { return m_name; }
    void SetName(const QString& name) { m_name = name; }

    QString Descr() const { return m_descr; }
    void SetDescr(const QString& descr) { m_descr = descr; }

    virtual void CalculatePointCost() = 0;

protected:
    CEqRecord() = default;
    CEqRecord(const CEqRecord&) = default;
    CEqRecord& operator=(const CEqRecord&) = default;
    ~CEqRecord() = default;

    // The steps of Clone both kinds share, in order: Name, Descr, Key and
    // FullInfo (through its setter); copyOwn, the kind's own fields and
    // flags (flags through their setters, each recalculating); AreaOfEffect,
    // TargetingBonus, BaseCost and PointCost as stored; last, a master
    // recalculates. Version is not copied.
    void CloneRecord(const CEqRecord& source, const std::function<void()>& copyOwn);

    // "Area of Effect 5cm Radius, Targeting Bonus +2, " for the summaries;
    // each part only when above zero.
    QString areaAndBonusText() const;

    QString m_name;
    QString m_descr;
    QString m_key;
    double m_pointCost = 0.0;
    double m_baseCost = 0.0;
    int16_t m_areaOfEffect = 0;
    int16_t m_targetingBonus = 0;
    int16_t m_fullInfo = 1;
    int16_t m_version = 2;
};
