#pragma once

#include "CEqRecord.h"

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
class CAccessory final : public CEqRecord {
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

    // True only for a flag stored as 1. Raises 9 for an index outside 0..3.
    bool AccProperty(int index) const;
    void SetAccProperty(int index, bool value);

    // PointCost is entered by the player, never computed; BaseCost is the
    // suggested cost.
    void SetPointCost(double pointCost) { m_pointCost = pointCost; }

    int16_t PF() const { return m_pf; }
    void SetPF(int16_t pf);

    QString AccClass() const { return m_accClass; }
    void SetAccClass(const QString& accClass) { m_accClass = accClass; }

    // Recomputes the suggested BaseCost; PointCost is left alone.
    void CalculatePointCost() override;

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

    QString m_accClass;
    std::array<int16_t, PropertyCount> m_property{};
    int16_t m_pf = 0;
};
