#pragma once

#include "CUnitDocument.h"

#include <QString>

#include <memory>

class CGenUnit;

// The army roster: the army actually fielded, made of reference copies of
// army-list entries, each with its own Quantity, unkeyed and in the order
// added (the same entry may stand in it any number of times). Its file is
// ".i2r"; a first-edition ".ivr" file imports with the entries in the file's
// order.
class CArmyRoster : public CUnitDocument {
public:
    CArmyRoster();

    // The sum of every entry's EquippedPointCost (which already includes
    // the entry's Quantity), computed at each call; 0 when empty.
    double PointCost() const;

    // Makes unit a reference copy and appends that very object. Returns the
    // new number of entries, or 0 when the list refused it (an entry that
    // holds nothing included); never raises.
    int Add(const std::shared_ptr<CGenUnit>& unit);

    // Removes by 1-based position (or key, which roster entries lack);
    // raises as the list does for a missing one.
    void Remove(int position);
    void Remove(const QString& key);
};
