/*
 * Builds the army list as a CUnitDocument tagged "#ARMYLIST", passing true.
 */
#include "CArmyList.h"

CArmyList::CArmyList()
    : CUnitDocument(QStringLiteral("#ARMYLIST"), true)
{
}
