#pragma once

#include "CEqItem.h"
#include "CKeyedList.h"

// An ordered list of equipment entries (weapons and accessories). A new
// equipment list is neither indexed nor sorted.
class CEqList : public CKeyedList<CEqItem, &CEqItem::HoldsItem> {
public:
    CEqList();
};
