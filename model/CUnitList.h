#pragma once

#include "CGenUnit.h"
#include "CKeyedList.h"

// An ordered list of unit entries (single units and squads), with the same
// rules as the equipment list; unlike it, a new unit list is sorted.
class CUnitList : public CKeyedList<CGenUnit, &CGenUnit::HoldsUnit> {
public:
    CUnitList();
};
