/*
 * Hosts a VkCListBox so it can be placed and styled like the other controls, and passes the list's
 * mouse, key and click signals on as the control's own. ItemData lives in m_itemData, a list kept
 * parallel to the lines. Every add, remove and clear changes both together, and only after the
 * hosted list has accepted the change. Sorted placement is done here with a binary search before
 * the line is handed to the list. Errors thrown by the list are turned into the application's
 * errors by Checked.
 */
#include "shell/CListBox.h"

#include "CUnitList.h"
#include "core/VkCPropertyBag.h"
#include "lists/VkCListBox.h"
#include "platform/VbError.h"

#include <stdexcept>

namespace {

constexpr quint32 DefaultBackColor = 0x80000005;
constexpr quint32 DefaultForeColor = 0x80000008;

// The list's refusals as the errors a list box raises.
template <class Call>
void Checked(Call call)
{
    try {
        call();
    } catch (const std::length_error&) {
        throw vb::VbError(7, QStringLiteral("Out of memory"));
    } catch (const std::out_of_range&) {
        throw vb::VbError(vb::ErrInvalidCall);
    }
}

} // namespace

CListBox::CListBox(QWidget* parent) : VkControl(parent), m_list(new VkCListBox(this))
{
    // Focus given to the control goes on to the list, which does the typing and selecting.
    setFocusProxy(m_list);
    // The list's events are the control's.
    connect(m_list, &VkCListBox::Click, this, &VkControl::Click);
    connect(m_list, &VkCListBox::DblClick, this, &VkControl::DblClick);
    connect(m_list, &VkCListBox::MouseDown, this, &VkControl::MouseDown);
    connect(m_list, &VkCListBox::MouseMove, this, &VkControl::MouseMove);
    connect(m_list, &VkCListBox::MouseUp, this, &VkControl::MouseUp);
    connect(m_list, &VkCListBox::KeyDown, this, &VkControl::KeyDown);
    connect(m_list, &VkCListBox::KeyPress, this, &VkControl::KeyPress);
    connect(m_list, &VkCListBox::KeyUp, this, &VkControl::KeyUp);
    SetSurfaceBackColor(DefaultBackColor);
    // The surface and the list get the same colour so the two never differ.
    m_list->SetBackColor(DefaultBackColor);
    m_list->SetForeColor(DefaultForeColor);
    ApplyFont();
    UpdateFocusPolicy();
}

CListBox::~CListBox() = default;

int CListBox::ListCount() const
{
    return m_list->ListCount();
}

QString CListBox::List(int index) const
{
    return m_list->List(index);
}

void CListBox::AddItem(const QString& text, std::optional<int> index)
{
    // An explicit index is used as given even in a sorted list. Only an omitted index is placed in
    // order.
    if (!index && m_sorted)
        index = SortedPosition(text);
    // If the list throws, the next line is never reached, so m_itemData stays the same length as
    // the list.
    Checked([&] { m_list->AddItem(text, index); });
    // The data goes in where the list actually put the line and starts at 0, which keeps each
    // number next to its line.
    m_itemData.insert(m_list->NewIndex(), 0);
}

int CListBox::SortedPosition(const QString& text) const
{
    // After the last line that does not sort after text; the lines are in
    // order, so a binary search finds it.
    int low = 0;
    // For example, with the lines "a", "b", "b", "c" and the text "b": middle 2 ("b") is not after
    // "b", so low becomes 3; middle 3 ("c") is after it, so high becomes 3. The result is 3, after
    // both lines "b".
    int high = ListCount();
    while (low < high) {
        // This form cannot overflow the way (low + high) / 2 could.
        const int middle = low + (high - low) / 2;
        if (CUnitList::CompareNames(m_list->List(middle), text) <= 0)
            low = middle + 1;
        else
            high = middle;
    }
    return low;
}

void CListBox::RemoveItem(int index)
{
    Checked([&] { m_list->RemoveItem(index); });
    // The data is removed only when the list has removed the line; a bad index throws before this
    // is reached.
    m_itemData.removeAt(index);
}

void CListBox::Clear()
{
    m_list->Clear();
    // Both are emptied together so they stay the same length.
    m_itemData.clear();
}

int CListBox::NewIndex() const
{
    return m_list->NewIndex();
}

qint32 CListBox::ItemData(int index) const
{
    // The bounds are checked here so that a bad index raises 381 instead of indexing outside the
    // QList.
    if (index < 0 || index >= m_itemData.size())
        throw vb::VbError(381, QStringLiteral("Invalid property array index"));
    return m_itemData[index];
}

void CListBox::SetItemData(int index, qint32 data)
{
    if (index < 0 || index >= m_itemData.size())
        throw vb::VbError(381, QStringLiteral("Invalid property array index"));
    m_itemData[index] = data;
}

int CListBox::ListIndex() const
{
    return m_list->ListIndex();
}

void CListBox::SetListIndex(int index)
{
    // The list returns false for an index that names no line and keeps its selection.
    if (!m_list->SetListIndex(index))
        throw vb::VbError(380, QStringLiteral("Invalid property value"));
}

QString CListBox::Text() const
{
    // With no selection, ListIndex is -1, and List returns "" for it.
    return m_list->List(m_list->ListIndex());
}

int CListBox::TopIndex() const
{
    return m_list->TopIndex();
}

void CListBox::SetTopIndex(int index)
{
    m_list->SetTopIndex(index);
}

quint32 CListBox::BackColor() const
{
    return m_list->BackColor();
}

void CListBox::SetBackColor(quint32 color)
{
    // The base class keeps the control's colour, and the list is then given the same colour so it
    // shows it.
    VkControl::SetBackColor(color);
    m_list->SetBackColor(color);
}

quint32 CListBox::ForeColor() const
{
    return m_list->ForeColor();
}

void CListBox::SetForeColor(quint32 color)
{
    m_list->SetForeColor(color);
    PropertyChanged(QStringLiteral("ForeColor"));
}

qint32 CListBox::Appearance() const
{
    return m_list->Appearance();
}

void CListBox::SetAppearance(qint32 appearance)
{
    // A value other than 0 or 1 is ignored and reports no change.
    if (appearance != 0 && appearance != 1)
        return;
    m_list->SetAppearance(appearance);
    PropertyChanged(QStringLiteral("Appearance"));
}

qint32 CListBox::BorderStyle() const
{
    return m_list->BorderStyle();
}

void CListBox::SetBorderStyle(qint32 style)
{
    if (style != 0 && style != 1)
        return;
    m_list->SetBorderStyle(style);
    PropertyChanged(QStringLiteral("BorderStyle"));
}

void CListBox::InitProperties()
{
    // These defaults must match the ones used in ReadProperties and WriteProperties.
    SetSurfaceBackColor(DefaultBackColor);
    m_list->SetBackColor(DefaultBackColor);
    m_list->SetForeColor(DefaultForeColor);
    m_list->SetAppearance(1);
    m_list->SetBorderStyle(1);
    m_sorted = false;
    AdoptFont(Ambient().Font());
    ApplyFont();
}

void CListBox::ReadProperties(const VkCPropertyBag& bag)
{
    const quint32 back = bag.ReadColor(QStringLiteral("BackColor"), DefaultBackColor);
    SetSurfaceBackColor(back);
    m_list->SetBackColor(back);
    m_list->SetForeColor(bag.ReadColor(QStringLiteral("ForeColor"), DefaultForeColor));
    m_list->SetAppearance(bag.ReadLong(QStringLiteral("Appearance"), 1));
    m_list->SetBorderStyle(bag.ReadLong(QStringLiteral("BorderStyle"), 1));
    // Sorted comes only from the layout: no setter exists, so it cannot change at run time.
    m_sorted = bag.ReadBool(QStringLiteral("Sorted"), false);
    AdoptFont(bag.ReadFont(QStringLiteral("Font"), Ambient().Font()));
    ApplyFont();
}

void CListBox::WriteProperties(VkCPropertyBag& bag) const
{
    // The colours are written as the list holds them, since the list is what shows them.
    bag.WriteColor(QStringLiteral("BackColor"), m_list->BackColor(), DefaultBackColor);
    bag.WriteColor(QStringLiteral("ForeColor"), m_list->ForeColor(), DefaultForeColor);
    bag.WriteLong(QStringLiteral("Appearance"), m_list->Appearance(), 1);
    bag.WriteLong(QStringLiteral("BorderStyle"), m_list->BorderStyle(), 1);
    bag.WriteBool(QStringLiteral("Sorted"), m_sorted, false);
    bag.WriteFont(QStringLiteral("Font"), Font(), Ambient().Font());
}

void CListBox::UpdateLayout()
{
    // The list covers the whole control.
    m_list->setGeometry(rect());
}

void CListBox::ApplyFont()
{
    // The control's font object is converted to a QFont for the list.
    m_list->SetFont(Font()->ToQFont());
}
