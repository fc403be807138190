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


// One weapon of the equipment tables. A master weapon (FullInfo) computes its
// point cost from its class's base cost, its property flags, penetration
// multiplier, area of effect and targeting bonus; a reference copy inside a
// unit keeps the cost it was given until one of its cost inputs is set.
//
// Every setter of a cost input recomputes PointCost at once. A 16-bit
// overflow in the cost rule, a non-finite cost or a flag index outside 0..11
// raises vb::VbError to the caller (6 Overflow / 9 Subscript out of range).
class CWeapon final : public CEqRecord {
public:
    static constexpr int PropertyCount = 12;

    // Flag indexes of WeaponProperty.
    enum Property : int {
        Flame = 0,
        Acid = 1,
        InhaledGas = 2,
        AbsorbedGas = 3,
        ParabolicTrajectory = 4,
        Sticky = 5,
        OneUse = 6,
        Recharge1Turn = 7,
        AutomaticFire = 8,
        OffTableSupport = 9,
        ReducedRange = 10,
        NeedsReloading = 11,
    };

    CWeapon() = default;

    // True only for a flag stored as 1. Raises 9 for an index outside 0..11.
    bool WeaponProperty(int index) const;
    void SetWeaponProperty(int index, bool value);

    void SetBaseCost(double baseCost);

    float PenMultiplier() const { return m_penMultiplier; }
    void SetPenMultiplier(float multiplier);

    int16_t Pen() const { return m_pen; }
    void SetPen(int16_t pen);

    QString WeaponClass() const { return m_weaponClass; }
    void SetWeaponClass(const QString& weaponClass) { m_weaponClass = weaponClass; }

    void CalculatePointCost() override;

    // Copies source into this weapon (Version excepted). A master ends with
    // a freshly computed cost, a reference copy with the source's stored one.
    void Clone(const CWeapon& source);
    // A new weapon cloned from this one.
    std::shared_ptr<CWeapon> Clone() const;

    // "Flame, Sticky, Area of Effect 5cm Radius, Targeting Bonus +2" style
    // summary of the flags, area of effect and targeting bonus.
    QString SpecialPropertiesStr() const;

    // The weapon record "#W" in section of profile. A master is written in
    // full and reads back with its cost recomputed; a reference copy is
    // written short and keeps the costs read. False (never an error) on a
    // missing profile, a failed write, a missing key or a bad number.
    bool WriteInfo(CProfile* profile, const QString& section) const;
    bool ReadInfo(CProfile* profile, const QString& section);

    // The first-edition weapon record: readTag false when the caller has
    // read the tag "#W" already. A master is read in full; both costs are
    // the ones behind "#P", not recomputed. False (never an error) on a
    // wrong tag, a missing "#P" or a reading error.
    bool ImportInfoV1(vb::SeqTextReader& input, bool readTag);

private:
    static void checkIndex(int index);

    QString m_weaponClass;
    // Flags as stored numbers (1 on, 0 off), as the cost rule counts them.
    std::array<int16_t, PropertyCount> m_property{};
    float m_penMultiplier = 0.0f;
    int16_t m_pen = 0;
};
