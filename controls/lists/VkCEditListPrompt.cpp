/*
 * Wraps one FEditListPrompt, created hidden with the wrapper and held by a unique_ptr, and passes
 * almost every property and method straight to it. The window's HideForm and LostFocus are relayed
 * with direct connections, so a handler runs before the window's own emit returns. The wrapper
 * adds only a few steps: OK is cleared before each ShowForm, an exception while showing becomes
 * false, SetVisible raises LostFocus when it hides a shown window, and size changes lay out a
 * hidden window at once.
 */
#include "lists/VkCEditListPrompt.h"

#include "core/MTwips.h"
#include "core/MWindowHandles.h"
#include "lists/FEditListPrompt.h"

VkCEditListPrompt::VkCEditListPrompt(QObject* parent) : QObject(parent), m_form(std::make_unique<FEditListPrompt>())
{
    // Direct connections: the relayed signal reaches this object's receivers inside the window's
    // emit, not later from the event queue.
    connect(m_form.get(), &FEditListPrompt::HideForm, this, &VkCEditListPrompt::HideForm, Qt::DirectConnection);
    connect(m_form.get(), &FEditListPrompt::LostFocus, this, &VkCEditListPrompt::LostFocus, Qt::DirectConnection);
}

VkCEditListPrompt::~VkCEditListPrompt()
{
    // The window goes without an event, also when it is shown.
    disconnect(m_form.get(), nullptr, this, nullptr);
}

bool VkCEditListPrompt::OK() const
{
    return m_form->OK();
}

void VkCEditListPrompt::SetOK(bool ok)
{
    m_form->SetOK(ok);
}

QString VkCEditListPrompt::Text() const
{
    return m_form->Text();
}

void VkCEditListPrompt::SetText(const QString& text)
{
    m_form->SetText(text);
}

float VkCEditListPrompt::Width() const
{
    // The client area in the window's scale, not the outer frame.
    return static_cast<float>(m_form->ScaleWidth());
}

void VkCEditListPrompt::SetWidth(float twips)
{
    // Passes the current height back so that only the width changes; LayOut then places the
    // controls for the new size.
    m_form->SetClientSize(twips, m_form->ScaleHeight());
    LayOut();
}

float VkCEditListPrompt::Height() const
{
    return static_cast<float>(m_form->ScaleHeight());
}

void VkCEditListPrompt::SetHeight(float twips)
{
    // As SetWidth, keeping the current width.
    m_form->SetClientSize(m_form->ScaleWidth(), twips);
    LayOut();
}

bool VkCEditListPrompt::ShowForm(qint32 modal, QWidget* owner)
{
    try {
        // A row chosen by code while the window was hidden does not count.
        m_form->SetOK(false);
        return m_form->ShowForm(modal, owner);
    } catch (...) {
        return false;
    }
}

bool VkCEditListPrompt::Visible() const
{
    return m_form->isVisible();
}

void VkCEditListPrompt::SetVisible(bool visible)
{
    // Read before the change so that LostFocus goes out only on a change from shown to hidden;
    // showing, or hiding a window already hidden, raises nothing.
    const bool old = m_form->isVisible();
    if (old != visible)
        m_form->setVisible(visible);
    if (!visible && old)
        emit LostFocus();
}

void VkCEditListPrompt::MoveForm(float left, float top, float width, float height)
{
    // Zero passes; only a negative size stops the call before anything changes.
    if (width < 0 || height < 0)
        return;
    // Each of the four values is converted from twips to pixels on its own.
    m_form->setGeometry(MTwips::ToPixels(left), MTwips::ToPixels(top), MTwips::ToPixels(width),
                        MTwips::ToPixels(height));
    // setGeometry on a hidden window still needs the layout done here.
    LayOut();
}

void VkCEditListPrompt::LayOut()
{
    // Qt holds a hidden window's resize back until it is shown; the layout
    // follows every change of size at once.
    if (!m_form->isVisible())
        m_form->LayoutControls();
}

qint32 VkCEditListPrompt::hWnd() const
{
    // The window's handle as a 32-bit number, from MWindowHandles.
    return MWindowHandles::HandleOf(m_form.get());
}

quint32 VkCEditListPrompt::BackColor() const
{
    return m_form->BackColor();
}

void VkCEditListPrompt::SetBackColor(quint32 color)
{
    m_form->SetBackColor(color);
}

QString VkCEditListPrompt::Prompt() const
{
    return m_form->Prompt();
}

void VkCEditListPrompt::SetPrompt(const QString& prompt)
{
    m_form->SetPrompt(prompt);
}

VkFontPtr VkCEditListPrompt::ListFont() const
{
    return m_form->ListFont();
}

void VkCEditListPrompt::SetListFont(const VkFontPtr& font)
{
    m_form->SetListFont(font);
}

quint32 VkCEditListPrompt::ItemForeColor() const
{
    return m_form->ItemForeColor();
}

void VkCEditListPrompt::SetItemForeColor(quint32 color)
{
    m_form->SetItemForeColor(color);
}

quint32 VkCEditListPrompt::ItemBackColor() const
{
    return m_form->ItemBackColor();
}

void VkCEditListPrompt::SetItemBackColor(quint32 color)
{
    m_form->SetItemBackColor(color);
}

VkFontPtr VkCEditListPrompt::PromptFont() const
{
    return m_form->PromptFont();
}

void VkCEditListPrompt::SetPromptFont(const VkFontPtr& font)
{
    m_form->SetPromptFont(font);
}

quint32 VkCEditListPrompt::PromptFontColor() const
{
    return m_form->PromptFontColor();
}

void VkCEditListPrompt::SetPromptFontColor(quint32 color)
{
    m_form->SetPromptFontColor(color);
}

QString VkCEditListPrompt::ItemList(qint32 index) const
{
    return m_form->ItemList(index);
}

void VkCEditListPrompt::SetItemList(qint32 index, const QString& text)
{
    m_form->SetItemList(index, text);
}

QString VkCEditListPrompt::TagList(qint32 index) const
{
    return m_form->TagList(index);
}

void VkCEditListPrompt::SetTagList(qint32 index, const QString& text)
{
    m_form->SetTagList(index, text);
}

bool VkCEditListPrompt::ShowTags() const
{
    return m_form->ShowTags();
}

void VkCEditListPrompt::SetShowTags(bool show)
{
    m_form->SetShowTags(show);
}

quint32 VkCEditListPrompt::TagBackColor() const
{
    return m_form->TagBackColor();
}

void VkCEditListPrompt::SetTagBackColor(quint32 color)
{
    m_form->SetTagBackColor(color);
}

quint32 VkCEditListPrompt::TagForeColor() const
{
    return m_form->TagForeColor();
}

void VkCEditListPrompt::SetTagForeColor(quint32 color)
{
    m_form->SetTagForeColor(color);
}

void VkCEditListPrompt::AddItem(const QString& item, std::optional<qint32> index, const QString& tag)
{
    m_form->AddItem(item, index, tag);
}

void VkCEditListPrompt::RemoveItem(qint16 index)
{
    m_form->RemoveItem(index);
}

qint32 VkCEditListPrompt::TagColumnPosition() const
{
    return m_form->TagColumnPosition();
}

void VkCEditListPrompt::SetTagColumnPosition(qint32 position)
{
    m_form->SetTagColumnPosition(position);
}

float VkCEditListPrompt::TagColumnWidth() const
{
    return m_form->TagColumnWidth();
}

void VkCEditListPrompt::SetTagColumnWidth(float twips)
{
    m_form->SetTagColumnWidth(twips);
}

bool VkCEditListPrompt::ShowCancel() const
{
    return m_form->ShowCancel();
}

void VkCEditListPrompt::SetShowCancel(bool show)
{
    m_form->SetShowCancel(show);
}

bool VkCEditListPrompt::ShowOK() const
{
    return m_form->ShowOK();
}

void VkCEditListPrompt::SetShowOK(bool show)
{
    m_form->SetShowOK(show);
}

qint32 VkCEditListPrompt::ListIndex() const
{
    return m_form->ListIndex();
}

void VkCEditListPrompt::SetListIndex(qint32 index)
{
    m_form->SetListIndex(index);
}

qint32 VkCEditListPrompt::ListCount() const
{
    return m_form->ListCount();
}

qint32 VkCEditListPrompt::SelectTag(const QString& tag)
{
    return m_form->SelectTag(tag);
}

qint32 VkCEditListPrompt::SelectItem(const QString& item)
{
    return m_form->SelectItem(item);
}

QString VkCEditListPrompt::GetEditListArchiveString() const
{
    return m_form->GetEditListArchiveString();
}

bool VkCEditListPrompt::ParseEditListArchiveString(const QString& text)
{
    return m_form->ParseEditListArchiveString(text);
}

bool VkCEditListPrompt::Locked() const
{
    return m_form->Locked();
}

void VkCEditListPrompt::SetLocked(bool locked)
{
    m_form->SetLocked(locked);
}

bool VkCEditListPrompt::Enabled() const
{
    return m_form->isEnabled();
}

void VkCEditListPrompt::SetEnabled(bool enabled)
{
    // Qt disables every child widget with the window, so the list and buttons go dead together.
    m_form->setEnabled(enabled);
}

bool VkCEditListPrompt::EditTags() const
{
    return m_form->EditTags();
}

void VkCEditListPrompt::SetEditTags(bool editTags)
{
    m_form->SetEditTags(editTags);
}

void VkCEditListPrompt::Clear()
{
    m_form->Clear();
}

qint32 VkCEditListPrompt::SortOrder() const
{
    return m_form->SortOrder();
}

void VkCEditListPrompt::SetSortOrder(qint32 order)
{
    m_form->SetSortOrder(order);
}

VkEditList* VkCEditListPrompt::EditList() const
{
    // The list comes from the window; changes made to it directly bypass the wrapper.
    return m_form->GetEditList();
}
