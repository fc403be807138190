#pragma once

#include "CUnitList.h"

#include <QString>

#include <cstdint>
#include <memory>

class CGenUnit;

// The army roster: the army actually fielded, made of reference copies of
// army-list entries, each with its own Quantity, unkeyed and in the order
// added (the same entry may stand in it any number of times). The document
// owns its list object for its whole life; Clear and the readers empty it
// in place.
class CArmyRoster {
public:
    CArmyRoster();

    // Written to the file and read back without being kept.
    int16_t Version() const { return m_version; }
    void SetVersion(int16_t version) { m_version = version; }

    QString Name() const { return m_name; }
    void SetName(const QString& name) { m_name = name; }

    QString Descr() const { return m_descr; }
    void SetDescr(const QString& descr) { m_descr = descr; }

    // The sum of every entry's EquippedPointCost (which already includes
    // the entry's Quantity), computed at each call; 0 when empty.
    double PointCost() const;

    std::shared_ptr<CUnitList> ArmyUnits() const { return m_units; }

    // The ".i2r" file: True when the whole document was written (the old
    // file is replaced only then) or read. Never raise.
    bool WriteInfo(const QString& file) const;
    bool ReadInfo(const QString& file);

    // Replaces the contents with a first-edition ".ivr" file, as
    // CArmyTables::ImportInfoV1; the entries keep the file's order.
    bool ImportInfoV1(const QString& file);

    // Empties the texts and the list and makes the list unsorted and
    // unindexed again; Version stays.
    void Clear();

    // Makes unit a reference copy and appends that very object. Returns the
    // new number of entries, or 0 when the list refused it (an entry that
    // holds nothing included); never raises.
    int Add(const std::shared_ptr<CGenUnit>& unit);

    // Removes by 1-based position (or key, which roster entries lack);
    // raises as the list does for a missing one.
    void Remove(int position);
    void Remove(const QString& key);

    // Full path of a picture of the army; only stored here.
    QString PictureFile() const { return m_pictureFile; }
    void SetPictureFile(const QString& pictureFile) { m_pictureFile = pictureFile; }

private:
    void ResetUnits();

    QString m_name;
    QString m_descr;
    QString m_pictureFile;
    std::shared_ptr<CUnitList> m_units;
    int16_t m_version = 0;
};
