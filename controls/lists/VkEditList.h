#pragma once

#include "core/VkCBaseCtrlsTypeLib.h"
#include "core/VkControl.h"

#include <QEvent>
#include <QRectF>

#include <optional>

class QHideEvent;
class VkCListBox;
class VkCSubclass;
class VkTextEdit;

// The two-column edit list: rows of an item and a tag, shown in two list
// boxes side by side (the tag column hidden, left or right of the items, with
// its own width and colours). One row is selected in both columns together.
// A cell is edited in place by a text edit laid over it (click, F2 or
// OpenEditBox) with the column's typed-input settings; a committed edit
// writes the cell and raises Change. The state travels through the property
// bag and a 38-field archive string.
//
// Rows are indexed 0..ListCount()-1 (at most 32767); -1 stands for the
// selected row in ItemList and TagList. Positions and widths are in twips,
// row heights in pixels.
class VkEditList : public VkControl {
    Q_OBJECT

public:
    explicit VkEditList(QWidget* parent = nullptr);
    ~VkEditList() override;

    // ---- Public members, in the control's order -----------------------------
    // Read: the item column's row height. Write: a height above 0 (up to 255)
    // becomes both columns' row height; notifies "RowHeight" in every case.
    qint32 RowHeight() const;
    void SetRowHeight(qint32 pixels);
    // The stored back colour of the item column (the column shows
    // &H8000000B while the control is disabled).
    quint32 BackColor() const override { return m_backColor; }
    void SetBackColor(quint32 color) override;
    quint32 ForeColor() const;
    void SetForeColor(quint32 color);
    // Enabled: the control's own state (VkControl); setting it also colours
    // the columns.
    void SetEnabled(bool enabled) override;
    // Font, SetFont: the control's font object (VkControl); both columns
    // and the editor take it.
    void Refresh() override;
    // PopupMenu: as every control (VkControl).
    // The item of the selected row ("" without one); writing it writes
    // ItemList(-1).
    QString Text() const { return ItemList(-1); }
    void SetText(const QString& text) { SetItemList(-1, text); }
    // The item column's window handle.
    qint32 hWnd() const override;
    // True also makes Locked true.
    void SetDesignMode(bool designMode) override;
    // Clone, GetArchiveStr, ParseArchiveStr: the archive frame (VkControl).
    float TagColumnWidth() const { return m_tagColumnWidth; }
    void SetTagColumnWidth(float twips); // above 0
    bool ShowTags() const { return m_showTags; }
    void SetShowTags(bool show);
    // The tag column's current back colour: &H8000000B while disabled.
    quint32 TagBackColor() const;
    void SetTagBackColor(quint32 color);
    quint32 TagForeColor() const;
    void SetTagForeColor(quint32 color);
    bool EditTags() const { return m_editTags; }
    void SetEditTags(bool editTags);
    // While true no click or F2 opens the editor; stays true in design mode.
    bool Locked() const { return m_locked; }
    void SetLocked(bool locked);
    // The selected row, -1 for none. Writing selects (the row scrolled into
    // view), raises Click when the selection changes but never opens the
    // editor; an index that names no row changes nothing; notifies.
    qint32 ListIndex() const;
    void SetListIndex(qint32 index);
    qint32 ListCount() const;
    bool Selected(qint32 index) const;
    // Selects (true) or unselects the row; the click handling that follows
    // may open the editor. Throws std::out_of_range for a row that is not
    // there.
    void SetSelected(qint32 index, bool selected);
    // Adds a row at index, or (omitted) at the end, or where SortOrder puts
    // it; an empty tag becomes the row's position as text. Failures are
    // reported to the error hook, never raised.
    void AddItem(const QString& item, std::optional<qint32> index = std::nullopt, const QString& tag = QString());
    // Throws std::out_of_range for a row that is not there (nothing changes).
    void RemoveItem(qint32 index);
    void Clear();
    qint32 HorizontalScrollBar() const { return m_horizontalScrollBar; }
    void SetHorizontalScrollBar(qint32 factor); // 0 and above
    qint32 TagColumnPosition() const { return m_tagColumnPosition; }
    void SetTagColumnPosition(qint32 position); // vktELTagsPosition
    // ControlGroup: as every control (VkControl).
    // The editor's typed-input settings per column, handed to it when it
    // opens: DataType 0..5 (vktTextDataType), MaxLength 0 and above (0 no
    // limit), ForceTextCase 0..2 (vktTextForceCase), any separator and
    // pattern text.
    qint32 TagDataType() const { return m_tagInput.dataType; }
    void SetTagDataType(qint32 dataType);
    QString TagDecimalSep() const { return m_tagInput.decimalSep; }
    void SetTagDecimalSep(const QString& sep);
    QString TagDateSep() const { return m_tagInput.dateSep; }
    void SetTagDateSep(const QString& sep);
    QString TagHourSep() const { return m_tagInput.hourSep; }
    void SetTagHourSep(const QString& sep);
    QString TagDateHourSep() const { return m_tagInput.dateHourSep; }
    void SetTagDateHourSep(const QString& sep);
    qint32 TagMaxLength() const { return m_tagInput.maxLength; }
    void SetTagMaxLength(qint32 maxLength);
    QString TagTextFormat() const { return m_tagInput.textFormat; }
    void SetTagTextFormat(const QString& format);
    qint32 TagForceTextCase() const { return m_tagInput.forceTextCase; }
    void SetTagForceTextCase(qint32 forceCase);
    qint32 ItemDataType() const { return m_itemInput.dataType; }
    void SetItemDataType(qint32 dataType);
    QString ItemDateSep() const { return m_itemInput.dateSep; }
    void SetItemDateSep(const QString& sep);
    QString ItemHourSep() const { return m_itemInput.hourSep; }
    void SetItemHourSep(const QString& sep);
    QString ItemDecimalSep() const { return m_itemInput.decimalSep; }
    void SetItemDecimalSep(const QString& sep);
    QString ItemDateHourSep() const { return m_itemInput.dateHourSep; }
    void SetItemDateHourSep(const QString& sep);
    qint32 ItemForceTextCase() const { return m_itemInput.forceTextCase; }
    void SetItemForceTextCase(qint32 forceCase);
    QString ItemTextFormat() const { return m_itemInput.textFormat; }
    void SetItemTextFormat(const QString& format);
    qint32 ItemMaxLength() const { return m_itemInput.maxLength; }
    void SetItemMaxLength(qint32 maxLength);
    // Cells: index -1 is the selected row. Reads outside the list give "".
    // A write to a row raises Change(row, column) (also for an unchanged
    // text) and notifies "TagList" / "ItemList", which also comes when no
    // row is meant (-1 without a selection, below -1); a write beyond the
    // last row does nothing at all.
    QString TagList(qint32 index) const;
    void SetTagList(qint32 index, const QString& text);
    QString ItemList(qint32 index) const;
    void SetItemList(qint32 index, const QString& text);
    // The row added last; -1 after RemoveItem and Clear.
    qint32 NewIndex() const;
    // Opens the editor on a cell (column 0 item, 1 tag) whatever Locked,
    // EditTags and DesignMode say; true when it is shown.
    bool OpenEditBox(qint32 index, qint32 column);
    // Select the first row whose tag (item) equals text exactly, as
    // ListIndex does; its index, or -1 with the selection unchanged.
    qint32 SelectTag(const QString& text);
    qint32 SelectItem(const QString& text);
    // The first visible row; writing scrolls both columns (clamped).
    qint32 TopIndex() const;
    void SetTopIndex(qint32 index);
    // How AddItem without an index places rows (vktSortOrder); rows already
    // there are not re-sorted.
    qint32 SortOrder() const { return m_sortOrder; }
    void SetSortOrder(qint32 order);
    // ExtraProp, ExtraAction: reserved (VkControl).
    qint32 Appearance() const { return m_appearance; }
    void SetAppearance(qint32 appearance); // vktAppearance
    qint32 BorderStyle() const { return m_borderStyle; }
    void SetBorderStyle(qint32 style); // vktCmdBorderStyle

    // An open cell editor keeps Enter and Escape from the window's default
    // and cancel buttons.
    bool WantsEnterEscape() const override;

    // ---- Parts, for placement checks ---------------------------------------
    const VkCListBox* ItemsColumn() const { return m_lstItems; }
    const VkCListBox* TagsColumn() const { return m_lstTags; }
    const VkTextEdit* EditBox() const { return m_tedValues; }
    const QWidget* BorderMask() const { return m_picBorderMask; }
    // Where LayoutColumns put the columns and the mask (twips, relative to
    // the control).
    QRectF ItemsPlacement() const { return m_itemsPlacement; }
    QRectF TagsPlacement() const { return m_tagsPlacement; }
    QRectF MaskPlacement() const { return m_maskPlacement; }

    void InitProperties() override;
    void ReadProperties(const VkCPropertyBag& bag) override;
    void WriteProperties(VkCPropertyBag& bag) const override;

signals:
    // MouseDown, MouseMove, MouseUp, Click, DblClick, KeyDown, KeyPress and
    // KeyUp are the control's events (VkControl), raised for both columns
    // (KeyDown for the item column only), X shifted by the column's Left.
    void Change(VkListChangeArgs& args);
    // The user scrolled the item column to another first visible row.
    void Scroll();

protected:
    QList<VkCArchiveField> ArchiveFields() override;
    int ArchiveOptionalFrom() const override { return 37; }
    int FinishParseArchive() override;
    QString ParseArchiveReport(int index) const override;
    void UpdateLayout() override;
    void ApplyFont() override;
    void OnShow() override;
    void hideEvent(QHideEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // One column's typed-input settings for the editor.
    struct TypedInput {
        qint32 dataType = vktTDText;
        QString decimalSep = QStringLiteral(".");
        QString dateSep = QStringLiteral("/");
        QString hourSep = QStringLiteral(":");
        QString dateHourSep = QStringLiteral(" ");
        qint32 maxLength = 0;
        QString textFormat;
        qint32 forceTextCase = vktTForceNone;
    };

    void ConnectColumn(VkCListBox* column);
    // Stores an accepted setting and notifies its name.
    template <class T>
    void Store(T& field, const T& value, const char* name);
    void LayoutColumns();
    void ApplyColors();
    void ApplyAppearance();
    void ApplyTagListLook();
    void SyncTagsFromItems();
    void SyncItemsFromTags();
    void ItemsClick();
    void TagsClick();
    void ItemsScrolled();
    void TagsScrolled();
    void ColumnMouse(VkCListBox* column, QEvent::Type type, VkMouseArgs& args);
    // ListIndex with Locked held true; scrolls the row into view or not.
    void SelectRow(qint32 index, bool scrollIntoView);

    // The cell editor.
    bool ShowEditBox(qint32 index, qint32 column);
    bool EditorOpen() const;
    bool EditorHasFocus() const;
    VkCListBox* EditedColumn() const;
    // Ends the edit: the focus goes to the edited column, and leaving the
    // editor writes the cell when commit is true (and the text passes).
    void LeaveEditor(bool commit);
    // Scrolling ends the edit: written when the text passes, else cancelled.
    void LeaveEditorForScroll();
    // The editor lost the focus: hide it and write the cell when committing.
    void FinishEdit();
    void EditorKeyDown(VkKeyArgs& args);

    VkCListBox* m_lstItems;
    VkCListBox* m_lstTags;
    VkTextEdit* m_tedValues;
    QWidget* m_picBorderMask;
    VkCSubclass* m_subclass1;
    VkCSubclass* m_subclass2;

    quint32 m_backColor = 0x80000005;
    quint32 m_tagBackColor = 0xE0E0E0;
    float m_tagColumnWidth = 500;
    bool m_showTags = false;
    qint32 m_tagColumnPosition = vktTagPosLeft;
    qint32 m_horizontalScrollBar = 0;
    qint32 m_sortOrder = vktSortNone;
    bool m_locked = true;
    bool m_editTags = false;
    qint32 m_appearance = vktApFlat;
    qint32 m_borderStyle = vktBSSolid;
    TypedInput m_itemInput;
    TypedInput m_tagInput;

    bool m_syncingTags = false;
    bool m_syncingItems = false;
    bool m_loading = false;
    qint32 m_lastTopIndex = 0;
    QRectF m_itemsPlacement;
    QRectF m_tagsPlacement;
    QRectF m_maskPlacement;

    bool m_editBusy = false;
    qint32 m_editColumn = 0;
    qint32 m_editRow = 0;
    bool m_editCommit = false;

    // Rows and positions of a parsed archive, applied once every field is in.
    QStringList m_parsedItems;
    QStringList m_parsedTags;
    qint32 m_parsedListIndex = -1;
    qint32 m_parsedTopIndex = 0;
};
