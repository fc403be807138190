#pragma once

#include "core/VkCBaseCtrlsTypeLib.h"
#include "core/VkControl.h"

#include <optional>

class QHideEvent;
class VkCEditListPrompt;
class VkColorButton;
class VkEditList;

// The drop-down choice control: a single-line text box showing the current
// choice, a square drop button at its right edge, and a pop-up list window
// (FEditListPrompt, through its wrapper VkCEditListPrompt) from which the
// user picks one row of a two-column list (item and tag). The text box takes
// free typing unless Locked; typing neither filters nor selects rows. The
// list opens by the drop button, F4, OpenListWindow or (OpenListOnFocus) the
// focus; a row is confirmed by a click on it, OK or Tab, which sets Text to
// its item and raises Click. Cancel and activating another window leave the
// text alone.
//
// How a window uses it: fill it with Clear and AddItem(item, index, tag),
// set Prompt and ListWindowHeight, commit a row by code with SelectItem,
// SelectTag or ListIndex (no Click, Change when the text differs), read
// Text, ListIndex, ListCount and ItemList(i), and handle Click (a row was
// confirmed) and Change (the text changed, typed or not).
//
// Rows are indexed 0..ListCount()-1; -1 stands for the list's current row in
// ItemList and TagList. Lengths are in twips.
class VkChoiceList : public VkControl {
    Q_OBJECT
    // By-name access (Clone reads ButtonShape of its source this way).
    Q_PROPERTY(QString Text READ Text WRITE SetText)
    Q_PROPERTY(qint32 ButtonShape READ ButtonShape WRITE SetButtonShape)
    Q_PROPERTY(quint32 ForeColor READ ForeColor WRITE SetForeColor)
    Q_PROPERTY(quint32 BackColor READ BackColor WRITE SetBackColor)

public:
    explicit VkChoiceList(QWidget* parent = nullptr);
    ~VkChoiceList() override;

    // ---- Public members, in the control's order -----------------------------
    // Opens the list window (nothing while it is open); returns once a
    // modal window has closed.
    void OpenListWindow();
    bool IsListWindowOpen() const { return m_listOpen; }
    // Hides the list window as another window's activation would.
    void CloseListWindow();
    // The text box's text colour; the list's item colour follows at the next
    // opening.
    quint32 ForeColor() const;
    void SetForeColor(quint32 color);
    // Enabled, SetEnabled: the whole control; the text box shows &H8000000B
    // while disabled.
    void SetEnabled(bool enabled) override;
    // Font, SetFont: the control's font object (VkControl); the text box,
    // the list and the drop button's glyph follow it.
    // The text box's border: 0 none, 1 single.
    qint32 BorderStyle() const;
    void SetBorderStyle(qint32 style);
    // Refresh: repaints (VkControl).
    // 0 left, 1 right, 2 centre.
    qint32 Alignment() const;
    void SetAlignment(qint32 alignment);
    // 0 flat, 1 3D.
    qint32 Appearance() const;
    void SetAppearance(qint32 appearance);
    // The text box's text; writing raises Change when it differs.
    QString Text() const;
    void SetText(const QString& text);
    // hWnd, PopupMenu: the control's own (VkControl).
    // Blocks typing, F4 and the drop button (OpenListWindow still opens).
    void SetDesignMode(bool designMode) override;
    // ButtonShape of the source, then its archive string; errors ignored.
    void Clone(const VkControl* source) override;
    // GetArchiveStr: the 23-field archive string (VkControl).
    // The whole parse runs with the window's notices ignored.
    bool ParseArchiveStr(const QString& text) override;
    // ControlGroup: stored, never used (VkControl).
    // The text box read-only: F4, the drop button and a confirmed row still
    // work.
    bool Locked() const;
    void SetLocked(bool locked);
    QString Prompt() const;
    void SetPrompt(const QString& prompt);
    // Select the whole text when the text box gets the focus (else the
    // caret goes to the end).
    bool AutoSelect() const { return m_autoSelect; }
    void SetAutoSelect(bool autoSelect);
    bool OpenListOnFocus() const { return m_openListOnFocus; }
    void SetOpenListOnFocus(bool open);
    // The stored colour: the text box's while enabled, the list's item
    // background at the next opening.
    quint32 BackColor() const override { return m_backColor; }
    void SetBackColor(quint32 color) override;
    // The drop button's colour.
    quint32 ButtonColor() const;
    void SetButtonColor(quint32 color);
    // The last known archive text of the list: refreshed only by its setter
    // and by reading and writing the stored properties.
    QString EditListArchiveStr() const { return m_editListArchiveStr; }
    void SetEditListArchiveStr(const QString& text);
    // Adds a row (sorted as SortOrder says; an empty tag becomes the row's
    // position); failures are reported to the error hook.
    void AddItem(const QString& item, std::optional<qint32> index = std::nullopt, const QString& tag = QString());
    // Text and the committed row stay. Throws std::out_of_range for a row
    // that is not there or an index beyond 16 bits.
    void RemoveItem(qint32 index);
    qint32 SortOrder() const;
    void SetSortOrder(qint32 order); // vktSortOrder
    bool ShowTags() const;
    void SetShowTags(bool show);
    qint32 TagColumnPosition() const;
    void SetTagColumnPosition(qint32 position); // vktELTagsPosition
    float TagColumnWidth() const;
    void SetTagColumnWidth(float twips);
    quint32 TagBackColor() const;
    void SetTagBackColor(quint32 color);
    // The list window's size at opening: width 0 or less is the control's,
    // height 0 or less keeps the window's. Setters take values above 0.
    float ListWindowWidth() const { return m_listWindowWidth; }
    void SetListWindowWidth(float twips);
    float ListWindowHeight() const { return m_listWindowHeight; }
    void SetListWindowHeight(float twips);
    // Cells of the list; -1 is its current row. Writing the committed row's
    // item sets Text too.
    QString ItemList(qint32 index = -1) const;
    void SetItemList(qint32 index, const QString& text);
    QString TagList(qint32 index = -1) const;
    void SetTagList(qint32 index, const QString& text);
    // Read: the list's current row (the row a cancelled window left it on).
    // Write: commits that row by code (Text follows; no Click).
    qint32 ListIndex() const;
    void SetListIndex(qint32 index);
    qint32 ListCount() const;
    // Commit the first row whose tag (item) equals the text exactly; without
    // one the list keeps its row and Text follows that row. The row, or -1.
    qint32 SelectTag(const QString& tag);
    qint32 SelectItem(const QString& item);
    // Text "" (Change when it was not), no committed row, no rows.
    void Clear();
    // The prompt's font at each opening (a copy is kept; an empty one stays
    // empty and leaves the prompt's font alone).
    VkFontPtr PromptFont() const { return m_promptFont; }
    void SetPromptFont(const VkFontPtr& font);
    quint32 PromptFontColor() const { return m_promptFontColor; }
    void SetPromptFontColor(quint32 color);
    // Always show the list window modal.
    bool OpenListWindowModal() const { return m_openListWindowModal; }
    void SetOpenListWindowModal(bool modal);
    quint32 ListWindowBackColor() const { return m_listWindowBackColor; }
    void SetListWindowBackColor(quint32 color);
    // The drop button's shape (the button takes 0..5).
    qint32 ButtonShape() const;
    void SetButtonShape(qint32 shape);
    // ExtraProp, ExtraAction: reserved (VkControl).

    // ---- For the library ----------------------------------------------------
    // The list inside the window.
    VkEditList* GetWindowList() const;
    bool ListLocked() const;
    void SetListLocked(bool locked);
    bool ListEditTags() const;
    void SetListEditTags(bool editTags);

    // ---- Parts, for placement checks ----------------------------------------
    const QWidget* TextBox() const;
    const VkColorButton* DropButton() const { return m_cmdList; }
    const VkCEditListPrompt* ListWindow() const { return m_editlist; }

    void InitProperties() override;
    void ReadProperties(const VkCPropertyBag& bag) override;
    void WriteProperties(VkCPropertyBag& bag) const override;

protected:
    QList<VkCArchiveField> ArchiveFields() override;
    int FinishParseArchive() override;
    void UpdateLayout() override;
    void ApplyFont() override;
    void hideEvent(QHideEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void keyReleaseEvent(QKeyEvent* event) override;
    void HandleClick() override;

private:
    class ChoiceBox;
    friend class ChoiceBox;

    void ApplyEnabled();
    void ApplyButtonGlyph();
    quint32 TextBoxBackColor() const;
    void DropButtonClick();
    void ListClosed(bool confirmed, bool ok);
    void FocusEntered();
    void FocusLeft();
    void OpenOnFocus();
    void MarkListChanged();
    // The text box's input, as the control handles it.
    void BoxKeyPress(QKeyEvent* event);
    void BoxKeyRelease(QKeyEvent* event);
    bool BoxMouse(QMouseEvent* event);
    void BoxFocusIn(QFocusEvent* event);
    void BoxFocusOut(QFocusEvent* event);

    ChoiceBox* m_tedTextEdit;
    VkColorButton* m_cmdList;
    VkCEditListPrompt* m_editlist;

    quint32 m_listWindowBackColor = 0x8000000F;
    bool m_openListWindowModal = false;
    VkFontPtr m_promptFont;
    quint32 m_promptFontColor = 0;
    float m_listWindowWidth = 0;
    float m_listWindowHeight = 0;
    mutable QString m_editListArchiveStr;
    quint32 m_backColor = 0x80000005;
    bool m_openListOnFocus = false;
    bool m_autoSelect = false;
    qint32 m_chosenIndex = -1;
    bool m_listOpen = false;
    bool m_noReopen = false;
    bool m_updating = false;
    bool m_hasFocus = false;
    bool m_focusAtOpen = false;
    bool m_enteringFocus = false;
    bool m_leavingFocus = false;
    // Focus is in one of the parts (moves between them are no entry or exit).
    bool m_focusInside = false;
    // Mouse input of the text box being raised as the control's own.
    bool m_boxMouse = false;
};
