#pragma once

#include <QString>

class CAccessory;
class CMultUnit;
class CUnit;
class CWeapon;

// What a document may hold so that its reader takes it back. The settings
// reader gives "*not_found*" for a key it cannot find, so a value that reads
// as that text (also with blanks or quotes around it) counts as missing; in
// a key the reader requires, it makes the whole document unreadable. The
// list entries refuse to write such a record, and the editors refuse to
// store it.
namespace MReadBack {

// True when a key holding value is found again by the reader.
bool IsReadable(const QString& value);

// True when every text key the record's reader requires is readable: NAME,
// CLASS of a unit, a weapon or an accessory, and SUBCLASS of a unit.
bool RequiredTextsReadable(const CUnit& unit);
bool RequiredTextsReadable(const CMultUnit& squad);
bool RequiredTextsReadable(const CWeapon& weapon);
bool RequiredTextsReadable(const CAccessory& accessory);

} // namespace MReadBack
