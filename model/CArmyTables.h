#pragma once

#include "CEqItem.h"
#include "CEqList.h"

#include <QString>

#include <cstdint>
#include <memory>

class CAccessory;
class CProfile;
class CSaveRefusal;
class QIODevice;
class CWeapon;

// The equipment tables: the player's weapons and accessories as master
// records, each list keyed by upper-cased name and kept in name order. The
// document owns its two list objects for its whole life; Clear and the
// readers empty them in place.
class CArmyTables {
public:
    CArmyTables();
    // A copy would share the list objects or replace them under their holders.
    CArmyTables(const CArmyTables&) = delete;
    CArmyTables& operator=(const CArmyTables&) = delete;

    // Written to the file and read back without being kept.
    int16_t Version() const { return m_version; }
    void SetVersion(int16_t version) { m_version = version; }

    QString Name() const { return m_name; }
    void SetName(const QString& name) { m_name = name; }

    QString Descr() const { return m_descr; }
    void SetDescr(const QString& descr) { m_descr = descr; }

    std::shared_ptr<CEqList> ArmyWeapons() const { return m_weapons; }
    std::shared_ptr<CEqList> ArmyAccessories() const { return m_accessories; }

    // Whether the tables hold a weapon (or accessory) of the item's name,
    // letter case aside. An entry is judged by what it holds. Any other
    // object, or no object, gives False; never raises.
    bool IsEqAllowed(const std::shared_ptr<CWeapon>& weapon) const;
    bool IsEqAllowed(const std::shared_ptr<CAccessory>& accessory) const;
    bool IsEqAllowed(const std::shared_ptr<CEqItem>& entry) const;
    bool IsEqAllowed(const CEqItem::Held& item) const;
    template <typename Other>
    bool IsEqAllowed(const Other&) const
    {
        return false;
    }

    // The ".i2q" file: True when the whole document was written (the old
    // file is replaced only then) or read. Never raise.
    // refusal, when given, learns why a save was refused for what the
    // document holds (CSaveRefusal).
    bool WriteInfo(const QString& file, CSaveRefusal* refusal = nullptr) const;
    bool ReadInfo(const QString& file);
    // The whole document written to a device open for writing.
    bool WriteInfo(QIODevice& device, CSaveRefusal* refusal = nullptr) const;

    // Replaces the contents with a first-edition ".ivq" file. True when the
    // whole file was imported; after False the document keeps what was
    // imported up to the failure. Never raises.
    bool ImportInfoV1(const QString& file);

    // Empties the texts and the lists and restores the lists' settings;
    // Version stays.
    void Clear();

private:
    void ResetLists();
    bool WriteContent(CProfile& profile) const;

    QString m_name;
    QString m_descr;
    std::shared_ptr<CEqList> m_weapons;
    std::shared_ptr<CEqList> m_accessories;
    int16_t m_version = 0;
};
