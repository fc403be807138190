#pragma once

#include "CEntryOf.h"

#include <QString>

#include <cstdint>
#include <memory>

class CUnit;
class CMultUnit;
class CProfile;
namespace vb {
class SeqTextReader;
}


// One entry of a unit list: holds a unit or a squad (shared, never copied)
// and passes the members both have on to it (Key, FullInfo, Name, Descr,
// PointCost, CalculatePointCost and the ones below), so lists, documents and
// windows treat units and squads alike. A squad recomputes its costs from its
// members on reading. The forwarding members raise vb::VbError 91 when the
// entry holds nothing.
class CGenUnit : public CEntryOf<CUnit, CMultUnit> {
public:
    // Values of GenUnitClass and kinds of NewUnit.
    enum Kind : int { None = NoKind, BasicUnit = FirstKind, Squad = SecondKind };

    CGenUnit() = default;

    int16_t Version() const;
    void SetVersion(int16_t version);

    int GenUnitClass() const { return kind(); }

    double EquippedPointCost() const;

    // The held unit or squad itself (monostate when none).
    Held Unit() const { return held(); }
    // The held unit / squad, or null when the entry holds the other kind or
    // nothing.
    std::shared_ptr<CUnit> HeldUnit() const { return heldFirst(); }
    std::shared_ptr<CMultUnit> HeldMultUnit() const { return heldSecond(); }
    bool HoldsUnit() const { return holdsAny(); }

    // Holds the given unit or squad and sets GenUnitClass to match; a null
    // pointer changes nothing.
    void SetUnit(const std::shared_ptr<CUnit>& unit) { hold(unit); }
    void SetUnit(const std::shared_ptr<CMultUnit>& squad) { hold(squad); }

    // Releases the held unit and holds a new one of the given kind (1 unit,
    // 2 squad); any other kind leaves the entry holding nothing with
    // GenUnitClass unchanged. Returns what the entry now holds.
    Held NewUnit(int kind) { return holdNew(kind); }

    // Deep copy: this entry gets its own new unit or squad cloned from
    // source's. Raises 91 when source holds nothing.
    void Clone(const CGenUnit& source) { cloneFrom(source); }
    std::shared_ptr<CGenUnit> Clone() const;

    int16_t Quantity() const;
    void SetQuantity(int16_t quantity);

    // Writes the held unit's or squad's record (False when the entry holds
    // nothing, a text that the reader would give back missing or cut, or
    // costs it could not recompute, MReadBack); reads a record, holding a
    // new unit ("#U") or squad ("#MU") first. Any other tag gives False and
    // the entry keeps what it held.
    bool WriteInfo(CProfile* profile, const QString& section) const;
    bool ReadInfo(CProfile* profile, const QString& section);

    // A first-edition record: "#U" makes the entry hold a new unit, "#MU" a
    // new squad, which then imports itself. Any other tag gives False and
    // the entry keeps what it held.
    bool ImportInfoV1(vb::SeqTextReader& input);
};

// Instantiated in CGenUnit.cpp: a unit and a squad are complete only there.
extern template class CEntryOf<CUnit, CMultUnit>;
