#pragma once

#include <QString>

#include <array>
#include <cstdint>
#include <memory>

class CProfile;
namespace vb {
class SeqTextReader;
}


// One accessory of the equipment tables. PointCost is what the player enters
// and what a unit pays; BaseCost is the suggested cost the game's rules give
// for the accessory's attributes, recomputed whenever one of them is set.
//
// A 16-bit overflow in the suggested-cost rule, a non-finite cost or a flag
// index outside 0..3 raises vb::VbError to the caller (6 / 9).
class CAccessory {
public:
    static constexpr int PropertyCount = 4;

    // Flag indexes of AccProperty.
    enum Property : int {
        OneUse = 0,
        Recharge1Turn = 1,
        NeedsReloading = 2,
        IndividualArmour = 3,
    };

    CAccessory() = default;

    QString Key() const { return m_key; }
    void SetKey(const QString& key) { m_key = key; }

    int16_t Version() const { return m_version; }
    void SetVersion(int16_t version);

    bool FullInfo() const { return m_fullInfo != 0; }
    void SetFullInfo(bool fullInfo) { m_fullInfo = fullInfo ? 1 : 0; }

    // True only for a flag stored as 1. Raises 9 for an index outside 0..3.
    bool AccProperty(int index) const;
    void SetAccProperty(int index, bool value);

    // Entered by the player; never computed.
    double PointCost() const { return m_pointCost; }
    void SetPointCost(double pointCost) { m_pointCost = pointCost; }

    // The suggested cost.
    double BaseCost() const { return m_baseCost; }

    int16_t TargetingBonus() const { return m_targetingBonus; }
    void SetTargetingBonus(int16_t bonus);

    int16_t PF() const { return m_pf; }
    void SetPF(int16_t pf);

    int16_t AreaOfEffect() const { return m_areaOfEffect; }
    void SetAreaOfEffect(int16_t area);

    QString AccClass() const { return m_accClass; }
    void SetAccClass(const QString& accClass) { m_accClass = accClass; }

    QString Name() const { return m_name; }
    void SetName(const QString& name) { m_name = name; }

    QString Descr() const { return m_descr; }
    void SetDescr(const QString& descr) { m_descr = descr; }

    // Recomputes the suggested BaseCost; PointCost is left alone.
    void CalculatePointCost();

    // Copies source into this accessory (Version excepted); the entered
    // PointCost always comes over unchanged.
    void Clone(const CAccessory& source);
    std::shared_ptr<CAccessory> Clone() const;

    // Summary of the flags, area of effect, targeting bonus and PF.
    QString SpecialPropertiesStr() const;

    // The accessory record "#I" in section of profile. A master reads back
    // with its suggested BaseCost recomputed; the entered PointCost always
    // stays as read. False (never an error) on any failure.
    bool WriteInfo(CProfile* profile, const QString& section) const;
    bool ReadInfo(CProfile* profile, const QString& section);

    // The first-edition accessory record "#I", as CWeapon::ImportInfoV1:
    // both costs are the ones behind "#P", not recomputed.
    bool ImportInfoV1(vb::SeqTextReader& input, bool readTag);

private:
    static void checkIndex(int index);

    QString m_name;
    QString m_descr;
    QString m_key;
    QString m_accClass;
    std::array<int16_t, PropertyCount> m_property{};
    double m_pointCost = 0.0;
    double m_baseCost = 0.0;
    int16_t m_pf = 0;
    int16_t m_targetingBonus = 0;
    int16_t m_areaOfEffect = 0;
    int16_t m_fullInfo = 1;
    int16_t m_version = 2;
};
