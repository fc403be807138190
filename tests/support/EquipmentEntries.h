#pragma once

#include <QString>

#include <memory>

class CEqItem;

// An equipment entry holding a new weapon with that name and base cost and
// a penetration multiplier of 1, so that its point cost is its base cost.
std::shared_ptr<CEqItem> weaponEntry(const QString& name, double baseCost = 0);

// An equipment entry holding a new accessory with that name, class and
// entered point cost.
std::shared_ptr<CEqItem> accessoryEntry(const QString& name, const QString& accessoryClass, double pointCost = 0);
