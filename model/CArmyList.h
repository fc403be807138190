#pragma once

#include "CUnitDocument.h"

// The army list: the player's database of units and squads as master
// records, keyed by upper-cased name and kept in name order. Its file is
// ".i2l", its first-edition file ".ivl".
class CArmyList : public CUnitDocument {
public:
    CArmyList();
};
