#pragma once

#include "CEqItem.h"
#include "CGenUnit.h"

#include <memory>

// A list entry holding the given record: an equipment entry for a weapon or
// an accessory, a unit-list entry for a unit or a squad.
template <typename Item>
std::shared_ptr<CEqItem> itemOf(const std::shared_ptr<Item>& item)
{
    auto entry = std::make_shared<CEqItem>();
    entry->SetItem(item);
    return entry;
}

template <typename Unit>
std::shared_ptr<CGenUnit> entryOf(const std::shared_ptr<Unit>& unit)
{
    auto entry = std::make_shared<CGenUnit>();
    entry->SetUnit(unit);
    return entry;
}
