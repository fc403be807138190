#pragma once

#include "CAccessory.h"
#include "CEntryOf.h"
#include "CWeapon.h"

#include <QString>

#include <memory>

class CProfile;
namespace vb {
class SeqTextReader;
}


// One entry of an equipment list: holds a weapon or an accessory (shared,
// never copied) and passes the members both have on to it (Key, FullInfo,
// Name, Descr, PointCost - a weapon's computed cost, an accessory's entered
// cost - and CalculatePointCost), so lists, files and windows can treat both
// kinds alike. The forwarding members raise vb::VbError 91 when the entry
// holds nothing.
class CEqItem : public CEntryOf<CWeapon, CAccessory> {
public:
    // Values of EqType and kinds of NewItem.
    enum Kind : int { None = NoKind, Weapon = FirstKind, Accessory = SecondKind };

    CEqItem() = default;

    int EqType() const { return kind(); }

    // The held object itself (monostate when none).
    Held Item() const { return held(); }
    // The held weapon / accessory, or null when the entry holds the other
    // kind or nothing.
    std::shared_ptr<CWeapon> HeldWeapon() const { return heldFirst(); }
    std::shared_ptr<CAccessory> HeldAccessory() const { return heldSecond(); }
    bool HoldsItem() const { return holdsAny(); }

    // Holds the given object and sets EqType to match; a null pointer
    // changes nothing.
    void SetItem(const std::shared_ptr<CWeapon>& weapon) { hold(weapon); }
    void SetItem(const std::shared_ptr<CAccessory>& accessory) { hold(accessory); }

    // Releases the held object and holds a new one of the given kind (1
    // weapon, 2 accessory); any other kind leaves the entry holding nothing
    // with EqType unchanged. Returns what the entry now holds.
    Held NewItem(int kind) { return holdNew(kind); }

    // Deep copy: this entry gets its own new object cloned from source's.
    // Raises 91 when source holds nothing.
    void Clone(const CEqItem& source) { cloneFrom(source); }
    std::shared_ptr<CEqItem> Clone() const;

    // Writes the held object's record (False when the entry holds nothing,
    // a text that the reader would give back missing or cut, or costs it
    // could not recompute, MReadBack); reads a record, holding a new weapon
    // ("#W") or accessory ("#I") first.
    // Any other tag gives False and the entry keeps what it held.
    bool WriteInfo(CProfile* profile, const QString& section) const;
    bool ReadInfo(CProfile* profile, const QString& section);

    // A first-edition record: "#W" makes the entry hold a new weapon, "#I" a
    // new accessory, which then imports itself. Any other tag gives False
    // and the entry keeps what it held.
    bool ImportInfoV1(vb::SeqTextReader& input);
};

// Instantiated once, in CEqItem.cpp.
extern template class CEntryOf<CWeapon, CAccessory>;
