#include "CEqList.h"

CEqList::CEqList()
    : CKeyedList(false)
{
}
