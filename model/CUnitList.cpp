#include "CUnitList.h"

CUnitList::CUnitList()
    : CKeyedList(true)
{
}
