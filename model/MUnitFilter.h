#pragma once

#include <QString>
#include <QStringList>

#include <cstdint>

class CGenUnit;
class CUnitList;

// The unit filter of the windows that list the entries of a unit list (the
// army list's or the army roster's): which entries a filter kind lets
// through, and which entry a row of a list filled that way stands for.
//
// Kinds 0 to 6: All, Infantry, Vehicles, Robots (slave and autonomous),
// Squads, Flyers, Specials (sharpshooter, medic or ferocious set, or an
// officer or heroic-save level above 0). A squad reports no unit type of
// the four, so only All and Squads let it through; Flyers and Specials look
// at single units only. Any other kind lets nothing through.
namespace MUnitFilter {

enum Kind : int32_t {
    All = 0,
    Infantry = 1,
    Vehicles = 2,
    Robots = 3,
    Squads = 4,
    Flyers = 5,
    Specials = 6,
};
constexpr int32_t KindCount = 7;

// The captions the windows offer the kinds under, in kind order, so that a
// caption's position is its kind.
QStringList Captions();

// Whether the filter of kind lets entry through. An entry holding nothing
// passes only All.
bool IsListed(int32_t kind, const CGenUnit& entry);

// The three-way filter over unit types (0 Infantry, 1 Vehicles, 2 Robots)
// as the kind above that applies the same rule; -1 (lets nothing through)
// for any other value.
int32_t FromTypeFilter(int32_t typeFilter);

// The names of the entries of units that kind lets through, in the list's
// order: the rows of a list filled with that kind.
QStringList ListedNames(const CUnitList& units, int32_t kind);

// The 1-based position in units of the entry that row (0-based) of a list
// filled with kind stands for; 0 when the row stands for none.
int ListedPosition(const CUnitList& units, int32_t kind, int row);

// The row that the entry at position (1-based) takes in a list filled with
// kind; -1 when kind does not let it through or there is no such entry.
int ListedRow(const CUnitList& units, int32_t kind, int position);

} // namespace MUnitFilter
