#pragma once

#include <QString>

#include <optional>

class CAccessory;
class CMultUnit;
class CUnit;
class CWeapon;

// What a document may hold so that its reader takes it back. The settings
// reader gives "*not_found*" for a key it cannot find, so a value that reads
// as that text (also with blanks or quotes around it) counts as missing; in
// a key the reader requires, it makes the whole document unreadable. And the
// reader recomputes the costs of a master unit, weapon or accessory, so one
// whose cost rule overflows (as a first-edition import can bring in, with
// its costs as the old file gave them) makes it unreadable too. The list
// entries refuse to write such a record, and the editors refuse to store a
// name that reads as missing.
namespace MReadBack {

// The text the reader gives back of a key holding value: blanks and one
// pair of quotes around it dropped, line breaks turned into blanks, cut to
// the reader's length; nullopt when it reads as missing.
std::optional<QString> AsRead(const QString& value);

// True when a key holding value is found again by the reader.
bool IsReadable(const QString& value);

// True when every text key the record's reader requires is readable: NAME,
// CLASS of a unit, a weapon or an accessory, and SUBCLASS of a unit.
bool RequiredTextsReadable(const CUnit& unit);
bool RequiredTextsReadable(const CMultUnit& squad);
bool RequiredTextsReadable(const CWeapon& weapon);
bool RequiredTextsReadable(const CAccessory& accessory);

// True when the reader can recompute the record's costs: always for a
// reference copy, which keeps the costs it was saved with, and for a squad,
// whose costs are sums.
bool CostsComputable(const CUnit& unit);
bool CostsComputable(const CMultUnit& squad);
bool CostsComputable(const CWeapon& weapon);
bool CostsComputable(const CAccessory& accessory);

} // namespace MReadBack
