/*
 * Fill keeps each listed entry in m_entries and stores that entry's slot as its line's ItemData.
 * The Selected methods read the selected line's slot back, then look for that very entry in the
 * current m_units. This lookup compares pointers, so renames, sorting and duplicate names do not
 * matter. Fill must run before the Selected methods can find anything.
 */
#include "army/CListedUnits.h"

#include "CGenUnit.h"
#include "CUnitList.h"
#include "MUnitFilter.h"
#include "shell/CListBox.h"
#include "shell/MGuiUtils.h"

void CListedUnits::Fill(CListBox& target, const std::shared_ptr<CUnitList>& units, int32_t kind)
{
    target.Clear();
    m_entries.clear();
    m_units = units;
    for (const auto& entry : *units) {
        if (!MUnitFilter::IsListed(kind, *entry))
            continue;
        target.AddItem(MGuiUtils::ShownName(entry->Name()));
        // NewIndex is the line just added, and the data is the slot the entry takes on the next
        // line, so ItemData and m_entries stay in step even when the box sorts.
        target.SetItemData(target.NewIndex(), qint32(m_entries.size()));
        m_entries.append(entry);
    }
}

std::shared_ptr<CGenUnit> CListedUnits::SelectedEntry(const CListBox& target) const
{
    const int position = SelectedPosition(target);
    return position > 0 ? m_units->Item(position) : nullptr;
}

QString CListedUnits::SelectedName(const CListBox& target) const
{
    const std::shared_ptr<CGenUnit> entry = SelectedEntry(target);
    return entry ? entry->Name() : target.Text();
}

int CListedUnits::SelectedPosition(const CListBox& target) const
{
    const int line = target.ListIndex();
    if (line < 0 || !m_units)
        return 0;
    const qint32 index = target.ItemData(line);
    if (index < 0 || index >= m_entries.size())
        return 0;
    int position = 0;
    for (const auto& entry : *m_units) {
        ++position;
        // Matched by pointer: an entry removed from m_units gives 0, and a duplicate name never
        // matches.
        if (entry == m_entries[index])
            return position;
    }
    return 0;
}
