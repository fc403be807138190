#pragma once

#include <QString>
#include <QStringView>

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
//
// A read drops blanks and one pair of quotes around a value, and the next
// save writes what was read: a value can change again on every save and
// load ("'Laser'" in double quotes comes back as 'Laser', then as Laser).
// What matters is the text it settles to, and whether any round reads it
// as missing.
namespace MReadBack {

// The text the reader gives back of a key holding value after one save:
// blanks and one pair of quotes around it dropped, line breaks turned into
// blanks, cut to the reader's length; nullopt when it reads as missing.
std::optional<QString> AsRead(const QString& value);

// The text value settles to over any number of saves and loads: AsRead
// again until it no longer changes; nullopt when some round reads it as
// missing.
std::optional<QString> Settled(const QString& value);

// True when a key holding value is found again by the reader, after any
// number of saves and loads.
bool IsReadable(const QString& value);

// True when the file gives value back, after any number of saves and
// loads, as no text at all (blanks or quotes around nothing).
bool ReadsBackEmpty(const QString& value);

// The length of text as the user sees it: its characters (code points),
// a surrogate pair counting once. The file's own limit counts UTF-16 units
// (ProfileData::MaxValueLength); messages count what the user sees.
qsizetype Length(QStringView text);
// The characters (as Length counts them) of what the file gives back of
// text once it has settled; 0 when it reads as missing.
qsizetype KeptLength(const QString& text);

// What the file loses of a text for good: nothing (it may drop blanks and
// quotes around it, or turn line breaks into blanks), the whole text (some
// round reads it as missing), or its end: longer than the reader's length,
// so that what it settles to differs from what it would settle to if the
// reader kept any length (a cut on blanks that a later read drops anyway
// loses nothing).
enum class Loss { None, Missing, Cut };
Loss TextLoss(const QString& value);

// A text of a record that the file would not give back whole: field names
// its key in words ("name", "class", "subclass", "description"); required
// when the record's reader requires the key, so that reading it as missing
// would leave the whole document unreadable.
struct LostText {
    const char* field;
    QString text;
    Loss loss;
    bool required;
};
// True when the unit's reader replaces the class and subclass its file
// holds by those of its type: a master of a type the program knows
// (CUnit::ClassTextsOfType).
bool ReaderReplacesClassTexts(const CUnit& unit);

// The first text of the record that the file would give back missing or
// cut: NAME and CLASS of a unit, a weapon or an accessory and SUBCLASS of a
// unit, which their readers require, then DESCR. Of a class and subclass
// the reader replaces (ReaderReplacesClassTexts) only a text that reads as
// missing counts.
std::optional<LostText> FirstLostText(const CUnit& unit);
std::optional<LostText> FirstLostText(const CMultUnit& squad);
std::optional<LostText> FirstLostText(const CWeapon& weapon);
std::optional<LostText> FirstLostText(const CAccessory& accessory);

// True when the reader can recompute the record's costs: always for a
// reference copy, which keeps the costs it was saved with, and for a squad,
// whose costs are sums.
bool CostsComputable(const CUnit& unit);
bool CostsComputable(const CMultUnit& squad);
bool CostsComputable(const CWeapon& weapon);
bool CostsComputable(const CAccessory& accessory);

} // namespace MReadBack
