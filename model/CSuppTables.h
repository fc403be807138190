#pragma once

#include "CTuple.h"

#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>

#include <cstdint>
#include <memory>
#include <optional>

class CAccessory;
class CEqItem;
class CWeapon;

// The game's fixed tables: the unit, weapon and accessory classes, which
// weapon and accessory classes each unit class may carry, and each weapon
// class's base points, seven range values and three penetration categories.
// Read once at start-up from the plain support-data file; never edited.
//
// Class names are matched without regard to letter case; section tags of the
// file are matched exactly.
class CSuppTables {
public:
    CSuppTables();

    // Written by WriteInfo; ReadInfo does not set it.
    int16_t Version() const { return m_version; }
    void SetVersion(int16_t version) { m_version = version; }

    // Class names in file order.
    const QStringList& UnitClasses() const { return m_unitClasses.names; }
    const QStringList& AccessoryClasses() const { return m_accessoryClasses.names; }
    const QStringList& WeaponClasses() const { return m_weaponClasses.names; }

    // Whether a unit of unitClass may carry the item's weapon or accessory
    // class. An entry that holds nothing is not allowed.
    bool IsEqAllowed(const CWeapon& weapon, const QString& unitClass) const;
    bool IsEqAllowed(const CAccessory& accessory, const QString& unitClass) const;
    bool IsEqAllowed(const CEqItem& item, const QString& unitClass) const;

    // Writes / reads the plain support-data format. Each failure is shown as
    // one "Error while writing/reading support tables (...)." message and
    // gives false; a failed read keeps what was read before the failure.
    bool WriteInfo(const QString& fileName) const;
    bool ReadInfo(const QString& fileName);

    // The base points of the class rounded to a whole number (halves to the
    // even neighbour); text that is not a number gives 0. An unknown class or
    // a value outside 16 bits shows "Invalid Weapon Class" and gives -1;
    // ok (when given) tells that failure apart from a value.
    int16_t GetBasePointCost(const QString& weaponClass, bool* ok = nullptr) const;

    // The class's stored row (class, then three penetration categories), or
    // null after showing "Invalid Weapon Class".
    std::shared_ptr<CTuple> GetPenCategories(const QString& weaponClass) const;

    // The same two look-ups without a message, for callers that treat an
    // unknown class as a value of their own: the base points, or nothing
    // for an unknown class or a value outside 16 bits; the row, or null.
    std::optional<int16_t> FindBasePointCost(const QString& weaponClass) const;
    std::shared_ptr<CTuple> FindPenCategories(const QString& weaponClass) const;

private:
    using Row = std::shared_ptr<CTuple>;

    // Class names keyed by themselves, unique without regard to case.
    struct NameTable {
        QStringList names;
        QHash<QString, qsizetype> index;
        void add(const QString& name);
    };
    // Rows keyed by their value 0, unique without regard to case.
    struct RowTable {
        QList<Row> rows;
        QHash<QString, qsizetype> index;
        void add(const Row& row);
        Row find(const QString& key) const;
    };

    void ResetTables();
    bool isPairAllowed(const QList<Row>& pairs, const QString& unitClass,
                       const QString& itemClass) const;
    static void showInvalidClass(const QString& weaponClass);

    int16_t m_version = 0;
    NameTable m_unitClasses;
    NameTable m_weaponClasses;
    NameTable m_accessoryClasses;
    QList<Row> m_unitWeaponPairs;
    QList<Row> m_unitAccessoryPairs;
    RowTable m_basePoints;
    RowTable m_weaponRanges;
    RowTable m_penCategories;
};
