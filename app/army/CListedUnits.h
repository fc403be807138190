#pragma once

#include <QList>
#include <QString>

#include <cstdint>
#include <memory>

class CGenUnit;
class CListBox;
class CUnitList;

// The entries of a unit list (the army list's or the roster's) that a list
// box shows through the unit filter, a line each. A line carries which
// entry it stands for as its ItemData, never by its text nor by its number:
// names may be empty or alike, a sorted list box orders its lines its own
// way, and the list may change while the lines stay (a squad stored beside
// them). An entry the list has lost since stands for none.
class CListedUnits {
public:
    // Empties target and adds one line per entry of units that the filter
    // kind lets through (MUnitFilter), the entry's name, in the list's
    // order; a sorted target places the lines itself. No line is selected
    // afterwards.
    void Fill(CListBox& target, const std::shared_ptr<CUnitList>& units, int32_t kind);

    // The entry the selected line of target stands for, and its 1-based
    // position in the list; null and 0 without a selected line, or when the
    // list no longer holds that entry.
    std::shared_ptr<CGenUnit> SelectedEntry(const CListBox& target) const;
    // The name of that entry, which its line may show otherwise (a name with
    // nothing to see shows as a stand-in); the line's text without one.
    QString SelectedName(const CListBox& target) const;
    int SelectedPosition(const CListBox& target) const;

private:
    std::shared_ptr<CUnitList> m_units;
    // By the lines' ItemData.
    QList<std::shared_ptr<CGenUnit>> m_entries;
};
