#pragma once

#include <QString>

#include <cstdint>

class CListBox;
class CUnitList;

// What the windows that list army-list or roster entries share: the filled
// list, the description panel of a row and the unit viewer of a row.
namespace MUnitLists {

// Empties target and adds one line per entry of units that the filter kind
// lets through (MUnitFilter), the entry's name, in the list's order; a
// sorted target places the lines itself. No line is selected afterwards.
void Fill(CListBox& target, const CUnitList& units, int32_t kind);

// The description panel of the army-list entry named name (any case): the
// name, ":", then on lines of their own "Point Cost: " and its cost, the
// special-properties text of the held unit or squad, and its description.
// For a name the army list lacks: the name, ":" and "UNABLE TO RETRIEVE
// INFORMATION" on the next line. Rows of the roster thus describe the army
// list's current master, not the roster's copy.
QString Description(const QString& name);

// Shows the army-list entry named name in a new unit viewer, modally
// without an owner, and releases it when it closes. Raises vb::VbError 5
// when the army list has no such entry.
void ShowInUnitViewer(const QString& name);

} // namespace MUnitLists
