#pragma once

#include "core/VkCFont.h"

#include <QObject>
#include <QString>

#include <memory>
#include <optional>

class FEditListPrompt;
class QWidget;
class VkEditList;

// The only way into a pop-up list window (FEditListPrompt), private to the
// library: it creates the window loaded and hidden, releases it with itself
// (a shown window goes without an event), forwards the window's members and
// relays its two events synchronously. Of its own it adds: OK cleared
// before every showing, LostFocus when Visible hides a shown window, and
// the error handling of ShowForm and MoveForm. Sizes are in twips.
class VkCEditListPrompt : public QObject {
    Q_OBJECT
public:
    explicit VkCEditListPrompt(QObject* parent = nullptr);
    ~VkCEditListPrompt() override;

    bool OK() const;
    void SetOK(bool ok);
    QString Text() const;
    void SetText(const QString& text);
    // The window's own size.
    float Width() const;
    void SetWidth(float twips);
    float Height() const;
    void SetHeight(float twips);
    // OK false, then the window's ShowForm (modal 1, modeless 0); false when
    // the window was not shown.
    bool ShowForm(qint32 modal, QWidget* owner = nullptr);
    // Showing this way starts no watch; hiding a shown window raises
    // LostFocus (no HideForm; OK stays).
    bool Visible() const;
    void SetVisible(bool visible);
    // Moves and sizes the window in one step (twips of the screen); a
    // negative size changes neither place nor size.
    void MoveForm(float left, float top, float width, float height);
    qint32 hWnd() const;
    quint32 BackColor() const;
    void SetBackColor(quint32 color);
    QString Prompt() const;
    void SetPrompt(const QString& prompt);
    VkFontPtr ListFont() const;
    void SetListFont(const VkFontPtr& font);
    quint32 ItemForeColor() const;
    void SetItemForeColor(quint32 color);
    quint32 ItemBackColor() const;
    void SetItemBackColor(quint32 color);
    VkFontPtr PromptFont() const;
    void SetPromptFont(const VkFontPtr& font);
    quint32 PromptFontColor() const;
    void SetPromptFontColor(quint32 color);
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
    void AddItem(const QString& item, std::optional<qint32> index = std::nullopt, const QString& tag = QString());
    void RemoveItem(qint16 index);
    qint32 TagColumnPosition() const;
    void SetTagColumnPosition(qint32 position);
    float TagColumnWidth() const;
    void SetTagColumnWidth(float twips);
    bool ShowCancel() const;
    void SetShowCancel(bool show);
    bool ShowOK() const;
    void SetShowOK(bool show);
    qint32 ListIndex() const;
    void SetListIndex(qint32 index);
    qint32 ListCount() const;
    qint32 SelectTag(const QString& tag);
    qint32 SelectItem(const QString& item);
    QString GetEditListArchiveString() const;
    bool ParseEditListArchiveString(const QString& text);
    bool Locked() const;
    void SetLocked(bool locked);
    // False makes the whole window ignore the mouse and the keyboard.
    bool Enabled() const;
    void SetEnabled(bool enabled);
    bool EditTags() const;
    void SetEditTags(bool editTags);
    void Clear();
    qint32 SortOrder() const;
    void SetSortOrder(qint32 order);

    // ---- For the library --------------------------------------------------
    // The window's list itself.
    VkEditList* EditList() const;
    // The window, for placement checks.
    FEditListPrompt* Form() const { return m_form.get(); }

signals:
    void HideForm(bool ok);
    void LostFocus();

private:
    void LayOut();

    std::unique_ptr<FEditListPrompt> m_form;
};
