#pragma once

#include "core/VkControl.h"

#include <QList>
#include <QString>

#include <optional>

class VkCListBox;

// The plain list box of the application's windows: one text per line, one
// selected line or none, in its own font and colours, flat or sunken. It is
// the library's list box (VkCListBox) hosted as a control, so that layouts
// place it and the skins style it like the other plain controls.
//
// - Lines are addressed 0..ListCount()-1. A Sorted list box (fixed by the
//   layout) keeps its lines in ascending order without regard to case, the
//   order of the army list's names (CUnitList::CompareNames), so the names
//   of a list come out in the list's own order; a line goes after lines of
//   equal text. NewIndex tells where it went. Otherwise AddItem appends.
// - Click comes for every change of the selected line, by code or by the
//   user, and for a click on the selected line; never for RemoveItem and
//   Clear. DblClick comes for a double click anywhere on the list, also
//   below its lines.
// - Text is the selected line's text, "" without a selection.
// - ItemData is a number each line carries besides its text (0 for a new
//   line), so that a window knows which record a line stands for whatever
//   its text: it goes with its line when lines are added or removed before
//   it, and goes with it.
class CListBox : public VkControl {
    Q_OBJECT
    Q_PROPERTY(QString Text READ Text)
public:
    explicit CListBox(QWidget* parent = nullptr);
    ~CListBox() override;

    // ---- Lines ----------------------------------------------------------
    int ListCount() const;
    // "" for an index that names no line.
    QString List(int index) const;
    // At index (omitted: at the end, or in order when Sorted). An index
    // outside 0..ListCount() raises vb::VbError 5, a full list (32767
    // lines) 7; the line is not added.
    void AddItem(const QString& text, std::optional<int> index = std::nullopt);
    // vb::VbError 5 for an index that names no line.
    void RemoveItem(int index);
    void Clear();
    // The line added last; -1 after RemoveItem and Clear.
    int NewIndex() const;
    // The number the line at index carries. An index that names no line
    // raises vb::VbError 381 and changes nothing.
    qint32 ItemData(int index) const;
    void SetItemData(int index, qint32 data);
    bool Sorted() const { return m_sorted; }

    // ---- Selection ------------------------------------------------------
    // -1: none.
    int ListIndex() const;
    // -1 removes the selection; an index that names no line raises
    // vb::VbError 380 and changes nothing.
    void SetListIndex(int index);
    QString Text() const;
    // The first visible line.
    int TopIndex() const;
    void SetTopIndex(int index);

    // ---- Look -----------------------------------------------------------
    quint32 BackColor() const override;
    void SetBackColor(quint32 color) override;
    quint32 ForeColor() const;
    void SetForeColor(quint32 color);
    qint32 Appearance() const;
    void SetAppearance(qint32 appearance); // 0 flat, 1 3D
    qint32 BorderStyle() const;
    void SetBorderStyle(qint32 style);     // 0 none, 1 fixed single

    // The hosted list, for checks.
    VkCListBox* ListBox() const { return m_list; }

    void InitProperties() override;
    void ReadProperties(const VkCPropertyBag& bag) override;
    void WriteProperties(VkCPropertyBag& bag) const override;

protected:
    void UpdateLayout() override;
    void ApplyFont() override;

private:
    // Where a sorted list box places text.
    int SortedPosition(const QString& text) const;

    VkCListBox* m_list;
    // ItemData, line by line.
    QList<qint32> m_itemData;
    bool m_sorted = false;
};
