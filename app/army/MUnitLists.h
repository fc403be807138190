#pragma once

#include <QString>

#include <memory>

class CGenUnit;

// What the windows that list army-list or roster entries share: the
// description panel of a row and the unit viewer of a row.
namespace MUnitLists {

// The description panel of the army-list entry named name (any case): the
// name, ":", then on lines of their own "Point Cost: " and its cost, the
// special-properties text of the held unit or squad, and its description.
// For a name the army list lacks: the name, ":" and "UNABLE TO RETRIEVE
// INFORMATION" on the next line. Rows of the roster thus describe the army
// list's current master, not the roster's copy. A name with nothing to see
// shows as the rows show it (MGuiUtils::ShownName).
QString Description(const QString& name);
// The same panel of entry, an army-list entry found otherwise than by its
// name; for none, that of a name the army list lacks, with name.
QString Description(const std::shared_ptr<CGenUnit>& entry, const QString& name);

// Shows the army-list entry at position (1-based) in a new unit viewer,
// modally without an owner, and releases it when it closes. Raises
// vb::VbError 9 when the army list has no such entry.
void ShowInUnitViewer(int position);

} // namespace MUnitLists
