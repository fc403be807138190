#pragma once

#include "core/VkEventArgs.h"

#include <QAbstractScrollArea>
#include <QCollator>
#include <QCollatorSortKey>
#include <QFont>
#include <QString>
#include <QStringList>

#include <optional>
#include <vector>

// The library's single-selection list box: a scroll area that paints its rows
// itself and behaves as the platform list box that the windows were designed
// around (QListWidget selects, scrolls and handles keys differently).
//
// Contract:
// - Rows: at most MaxRows (32767) texts, addressed 0..ListCount()-1. Reading a
//   row outside the list gives ""; writing, inserting at or removing a row
//   outside it throws std::out_of_range and changes nothing; adding to a full
//   list throws std::length_error. NewIndex is the row added last (-1 after
//   RemoveItem and Clear).
// - One row height for all rows, 1..255 pixels. A font given to the list
//   resets it to the font's line height (MSeams::MeasureText); a height set
//   later wins.
// - TopIndex, the first visible row, moves in whole rows and is clamped as a
//   list box clamps it: 0..ListCount() - VisibleRows() (never below 0).
// - Selection: one row or none (-1). SetListIndex selects with or without
//   scrolling the row into view (the least scrolling); the keys scroll it in.
//   Inserting or removing rows keeps the selection on its row (none when that
//   row goes) without a notification.
// - Click is the list box's click notification: raised for every change of
//   the selection, by code or by the user, and for a click on the row that
//   is selected already; never for the moves of RemoveItem and Clear. While
//   the left button is held the selection follows the pointer; the click
//   notification comes once, at the release, after MouseUp. A double click
//   raises DblClick in place of the second press and no Click (unless it
//   moved the selection).
// - Keys: KeyDown comes before the list's own navigation (Up, Down, Left,
//   Right, PageUp, PageDown, Home, End) and also for Tab before the focus
//   moves; a handler that sets KeyCode to 0 cancels the navigation (or the
//   move of the focus), one that replaces it navigates by the new key.
//   KeyPress comes before the type-ahead (the next row, wrapping, whose text
//   starts with the character, any case); KeyAscii 0 stops it. KeyUp on
//   release. Mouse events carry twips relative to the rows' area.
// - Scrolled is raised only for the user's actions on a scroll bar (arrows,
//   page clicks, drags), after the new position is applied; never for
//   scrolling by code or by keys, nor for the mouse wheel (hosts that want
//   the wheel hook the list's window, see VkCSubclass).
// - A click that a field refuses to let the focus go for (a text edit with
//   invalid text) does nothing here: no press, moves, release or Click.
// - Look: BackColor, ForeColor (library colour values), Font, a horizontal
//   extent in pixels (how far the rows scroll sideways; a width not above the
//   rows' area shows no horizontal scroll bar), Appearance 0 flat (a one-pixel
//   line) or 1 3D (a sunken two-pixel edge), BorderStyle 0 (no edge) or 1.
class VkCListBox : public QAbstractScrollArea {
    Q_OBJECT
public:
    static constexpr int MaxRows = 32767;
    static constexpr int MaxRowHeight = 255;

    explicit VkCListBox(QWidget* parent = nullptr);
    ~VkCListBox() override;

    // Opaque window handle of the list (MWindowHandles).
    qint32 hWnd() const;

    // ---- Rows -----------------------------------------------------------
    int ListCount() const { return int(m_rows.size()); }
    QString List(int index) const;
    void SetList(int index, const QString& text);
    // Inserts at index (omitted: at the end).
    void AddItem(const QString& text, std::optional<int> index = std::nullopt);
    void RemoveItem(int index);
    void Clear();
    int NewIndex() const { return m_newIndex; }
    // Where a sorted insert of key goes: the first row whose text compares
    // with key as direction says (-1: key sorts before the row, +1: after
    // it), comparing without regard to case in the default locale; rows
    // with an equal text never stop the scan. ListCount() when no row does.
    int SortedPosition(const QString& key, int direction) const;

    // ---- Selection ------------------------------------------------------
    int ListIndex() const { return m_selected; }
    // -1 removes the selection. False (nothing changes) for an index that
    // names no row.
    bool SetListIndex(int index, bool scrollIntoView = true);
    bool Selected(int index) const { return index >= 0 && index == m_selected; }
    // True selects the row (scrolled into view); false removes the
    // selection when it is on that row. Throws std::out_of_range for an
    // index that names no row.
    void SetSelected(int index, bool selected);

    // ---- Scrolling ------------------------------------------------------
    int TopIndex() const;
    void SetTopIndex(int index);
    // Rows wholly visible in the rows' area (at least 1).
    int VisibleRows() const;
    // Scrolls as little as needed to show row index wholly.
    void EnsureVisible(int index);
    int HorizontalExtent() const { return m_horizontalExtent; }
    void SetHorizontalExtent(int pixels);
    bool HasVerticalScrollBar() const;
    // The row under a point of the rows' area, -1 for none.
    int RowAt(const QPoint& viewportPoint) const;

    // ---- Look -----------------------------------------------------------
    int ItemHeight() const { return m_itemHeight; }
    // False (nothing changes) outside 1..MaxRowHeight.
    bool SetItemHeight(int pixels);
    quint32 BackColor() const { return m_backColor; }
    void SetBackColor(quint32 color);
    quint32 ForeColor() const { return m_foreColor; }
    void SetForeColor(quint32 color);
    QFont Font() const { return font(); }
    void SetFont(const QFont& font);
    int Appearance() const { return m_appearance; }
    void SetAppearance(int appearance); // 0 flat, 1 3D; others ignored
    int BorderStyle() const { return m_borderStyle; }
    void SetBorderStyle(int style); // 0 none, 1 solid; others ignored

signals:
    void Click();
    void DblClick();
    void MouseDown(VkMouseArgs& args);
    void MouseMove(VkMouseArgs& args);
    void MouseUp(VkMouseArgs& args);
    void KeyDown(VkKeyArgs& args);
    void KeyPress(VkKeyPressArgs& args);
    void KeyUp(VkKeyArgs& args);
    void Scrolled();

protected:
    bool event(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void scrollContentsBy(int dx, int dy) override;
    void keyPressEvent(QKeyEvent* event) override;
    void keyReleaseEvent(QKeyEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    // The rows' area as the bars will leave it, and the whole rows in it.
    struct Area {
        int width = 0;
        int height = 0;
        int rows = 1;
    };
    Area ComputeArea() const;
    void UpdateScrollBars();
    void ApplyFrame();
    void Navigate(qint16 keyCode);
    void TypeAhead(qint16 keyAscii);
    // Selects the row without notification (the mouse while held).
    void Track(const QPoint& viewportPoint);
    VkMouseArgs MouseArgs(const QMouseEvent& event) const;
    const QCollatorSortKey& SortKey(int row) const;
    // Raised after the user's scroll-bar action has been applied.
    void OnScrollValueChanged();

    QStringList m_rows;
    // Sort keys of the rows, made when a sorted insert first needs them.
    mutable std::vector<std::optional<QCollatorSortKey>> m_sortKeys;
    QCollator m_collator;
    int m_selected = -1;
    int m_newIndex = -1;
    int m_itemHeight = 13;
    int m_horizontalExtent = 0;
    quint32 m_backColor = 0x80000005;
    quint32 m_foreColor = 0x80000008;
    int m_appearance = 1;
    int m_borderStyle = 1;

    // Mouse state of the left button's press.
    bool m_tracking = false;
    bool m_pressHitRow = false;
    int m_selectedAtPress = -1;
    bool m_doubleClick = false;
    // A click refused by the focus rule: its moves and release are dropped.
    bool m_mouseRefused = false;
    // A user's scroll-bar action waiting for its value; the wheel is not one.
    bool m_scrollPending = false;
    bool m_wheeling = false;
};
