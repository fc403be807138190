#pragma once

#include "core/VkHostWindow.h"

#include <QPoint>
#include <QPointer>

#include <optional>

class QEventLoop;
class VkCTimer;
class VkEditList;
class VkImgButton;
class VkLabel;

// The pop-up list window of the choice list, private to the library: an edit
// list to pick one row from, an optional prompt line above it, OK and Cancel
// picture buttons at the top right and a one-pixel frame, built from the
// library's own layout ":/ventaro/layouts/FEditListPrompt.json". Only its
// wrapper VkCEditListPrompt creates, shows and releases it.
//
// It closes itself by OK, Cancel, a row click in a locked list (a change of
// the selected row by code counts as one), Tab in the list (HideForm, with
// OK), and when another window becomes active (LostFocus, OK false): a
// 100 ms timer watches the active window (MSeams::ActiveWindow). A window
// that was just shown counts as active until the window system has
// activated it once, for at most ten ticks, as the activation arrives later;
// a window being dragged counts as active while no window is (the window
// system holds the keyboard while it moves it), until it is activated again
// or the button goes up while it is active. Each press of the left button
// hands the window to the window system once.
//
// A frameless tool window: not in the task bar, never on top of all windows,
// never a Qt::Popup (a popup is never the active window, so the watch would
// close it at once). Sizes are in twips.
class FEditListPrompt : public VkHostWindow {
    Q_OBJECT
public:
    FEditListPrompt();
    ~FEditListPrompt() override;

    // True when the window was last closed by OK, a row click or Tab.
    bool OK() const { return m_ok; }
    void SetOK(bool ok) { m_ok = ok; }
    // The list's text (its selected row's item).
    QString Text() const;
    void SetText(const QString& text);
    // The prompt line; writing lays the window out (empty hides the line).
    QString Prompt() const;
    void SetPrompt(const QString& prompt);
    bool ShowOK() const { return m_showOK; }
    void SetShowOK(bool show);
    bool ShowCancel() const { return m_showCancel; }
    void SetShowCancel(bool show);
    // The prompt's font object itself; writing gives the prompt a copy (an
    // empty font leaves the prompt's font as it is) and lays out.
    VkFontPtr PromptFont() const;
    void SetPromptFont(const VkFontPtr& font);
    quint32 PromptFontColor() const;
    void SetPromptFontColor(quint32 color);
    // The list's font; writing hands it to the list and lays out.
    VkFontPtr ListFont() const;
    void SetListFont(const VkFontPtr& font);
    quint32 ItemForeColor() const;
    void SetItemForeColor(quint32 color);
    quint32 ItemBackColor() const;
    void SetItemBackColor(quint32 color);

    // The list's members, passed through unchanged (VkEditList).
    QString ItemList(qint32 index) const;
    void SetItemList(qint32 index, const QString& text);
    QString TagList(qint32 index) const;
    void SetTagList(qint32 index, const QString& text);
    bool ShowTags() const;
    void SetShowTags(bool show);
    quint32 TagBackColor() const;
    void SetTagBackColor(quint32 color);
    quint32 TagForeColor() const;
    void SetTagForeColor(quint32 color);
    qint32 TagColumnPosition() const;
    void SetTagColumnPosition(qint32 position);
    float TagColumnWidth() const;
    void SetTagColumnWidth(float twips);
    void AddItem(const QString& item, std::optional<qint32> index = std::nullopt, const QString& tag = QString());
    void RemoveItem(qint16 index);
    qint32 ListIndex() const;
    void SetListIndex(qint32 index);
    qint32 ListCount() const;
    qint32 SelectTag(const QString& tag);
    qint32 SelectItem(const QString& item);
    QString GetEditListArchiveString() const;
    bool ParseEditListArchiveString(const QString& text);
    // A locked (read-only) list makes a row click choose the row.
    bool Locked() const;
    void SetLocked(bool locked);
    bool EditTags() const;
    void SetEditTags(bool editTags);
    void Clear();
    qint32 SortOrder() const;
    void SetSortOrder(qint32 order);

    // Shows the window: modal is 1 (application-modal; returns once the
    // window is hidden again) or 0 (modeless), over owner when given; asks
    // for the activation every time. False, nothing shown, when the
    // platform refuses (a modeless show while an application-modal window
    // is open) or the show fails; the watch then stops at its next tick.
    bool ShowForm(qint32 modal, QWidget* owner = nullptr);

    // ---- For the library --------------------------------------------------
    // Places the buttons, the prompt and the list for the window's size.
    void LayoutControls();
    VkEditList* GetEditList() const { return m_edlList; }

signals:
    // Closed by OK, Cancel, a row click or Tab while shown: the value of OK.
    void HideForm(bool ok);
    // Closed by the watch: another window became active.
    void LostFocus();

protected:
    bool event(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    template <class T>
    T* Bind(const char* name) const;
    void Activated();
    void CloseAs(bool ok);
    void ListClick();
    void Watch();
    void Drag(qint16 button);
    void DragReleased();
    void EndModalWait();

    VkEditList* m_edlList = nullptr;
    VkLabel* m_lblPrompt = nullptr;
    VkImgButton* m_cmdOk = nullptr;
    VkImgButton* m_cmdCancel = nullptr;
    VkCTimer* m_tmrZorder = nullptr;

    bool m_ok = false;
    bool m_showOK = true;
    bool m_showCancel = true;
    // A key went down in the list since the list last reported a click.
    bool m_keyDown = false;
    // Whether the window system activated the window since it was shown,
    // and the ticks the watch waited for it.
    bool m_activatedSinceShow = false;
    int m_ticksUnactivated = 0;
    // Dragged: the window system moves the window until it activates it
    // again (or the button is released while the window is active).
    bool m_moving = false;
    // The press being held already handed the window over. Qt reports the
    // button still down in a move just before the release; a second move
    // started there would leave the window system holding the keyboard and
    // the mouse until the next click, with no window of the program active.
    bool m_moveStarted = false;
    // Where the window is on the screen by the last mouse event of its own:
    // the pointer's place less its place in the window. Qt can hold a stale
    // place for a window the window system placed as it showed it.
    std::optional<QPoint> m_placeByMouse;
    QEventLoop* m_modalLoop = nullptr;
};
