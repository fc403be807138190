#include "lists/VkEditList.h"

#include "core/MColorUtils.h"
#include "core/MDebugUtils.h"
#include "core/MGuiUtils.h"
#include "core/MSubclass.h"
#include "core/MTwips.h"
#include "core/MVbKeys.h"
#include "core/VkCClassFactory.h"
#include "core/VkCSubclass.h"
#include "lists/VkCListBox.h"
#include "text/VkTextEdit.h"

#include <QKeyEvent>
#include <QScopedValueRollback>
#include <QScrollBar>

#include <cmath>
#include <limits>
#include <optional>
#include <stdexcept>
#include <utility>

VENTARO_REGISTER_CONTROL(VkEditList)

namespace {

constexpr quint32 kBackColor = MColorUtils::vbWindowBackground;
constexpr quint32 kForeColor = MColorUtils::vbWindowText;
constexpr quint32 kTagBackColor = 0xE0E0E0;
constexpr quint32 kDisabledColor = MColorUtils::vbInactiveBorder;
// Default tag column width in twips, used by InitProperties and as the default when properties are
// read and written.
constexpr float kTagColumnWidth = 500;
// F2 is taken as the key code after F1; in ConnectColumn it opens the editor on the focused row.
constexpr qint16 kKeyF2 = MVbKeys::vbKeyF1 + 1;
// The editor's own limit; a larger setting stays with the property.
constexpr qint32 kEditorMaxLength = 32767;

// One screen pixel in whole twips.
double PixelTwipsX()
{
    // Rounded so that the one-pixel overhang in LayoutColumns is a whole number of twips, e.g. a
    // ratio of 15.0 stays 15 and 13.3 becomes 13.
    return std::round(MTwips::TwipsPerPixelX());
}

double PixelTwipsY()
{
    return std::round(MTwips::TwipsPerPixelY());
}

// Converts a twips rectangle to pixel geometry; a negative width or height, as when the tag column
// is wider than the control, is clamped to zero before it reaches setGeometry.
void Place(QWidget* widget, const QRectF& twips)
{
    widget->setGeometry(MTwips::ToPixels(twips.left()), MTwips::ToPixels(twips.top()),
                        qMax(0, MTwips::ToPixels(twips.width())), qMax(0, MTwips::ToPixels(twips.height())));
}

// Only the Window role changes; the mask paints with it because the constructor sets
// autoFillBackground on it.
void SetWidgetColor(QWidget* widget, quint32 color)
{
    QPalette palette = widget->palette();
    palette.setColor(QPalette::Window, MColorUtils::ToQColor(color));
    widget->setPalette(palette);
}

// Tab and Shift+Tab (Backtab) count; with Ctrl or Alt held they are not treated as Tab and reach
// the editor unchanged.
bool IsTab(const QKeyEvent& key)
{
    return (key.key() == Qt::Key_Tab || key.key() == Qt::Key_Backtab)
           && !(key.modifiers() & (Qt::ControlModifier | Qt::AltModifier));
}

} // namespace

// Creates all parts as children of the control; the tag list, the mask and the editor start hidden
// and appear only through ShowTags, a borderless layout and ShowEditBox.
VkEditList::VkEditList(QWidget* parent)
    : VkControl(parent), m_lstItems(new VkCListBox(this)), m_lstTags(new VkCListBox(this)),
      m_tedValues(new VkTextEdit(this)), m_picBorderMask(new QWidget(this)), m_subclass1(new VkCSubclass(this)),
      m_subclass2(new VkCSubclass(this))
{
    m_lstItems->setObjectName(QStringLiteral("lstItems"));
    m_lstTags->setObjectName(QStringLiteral("lstTags"));
    m_tedValues->SetName(QStringLiteral("tedValues"));
    m_picBorderMask->setObjectName(QStringLiteral("picBorderMask"));
    m_subclass1->setPropagate(true);
    m_subclass2->setPropagate(true);

    ConnectColumn(m_lstItems);
    ConnectColumn(m_lstTags);
    // The tag list takes the focus by click only, so keyboard focus enters the control through the
    // items list, which is also the focus proxy.
    m_lstTags->setFocusPolicy(Qt::ClickFocus);
    m_lstTags->hide();
    m_picBorderMask->setAutoFillBackground(true);
    m_picBorderMask->hide();

    m_tedValues->InitProperties();
    // The editor is left out of the tab order; it is reached only through ShowEditBox.
    m_tedValues->SetTabStop(false);
    m_tedValues->SetVisible(false);
    // Return, Tab, Up, Down and Esc typed in the editor end the edit through EditorKeyDown.
    connect(m_tedValues, &VkControl::KeyDown, this, [this](VkKeyArgs& args) { EditorKeyDown(args); });
    // Losing the focus is the normal end of an edit: FinishEdit writes the text back if
    // m_editCommit is still set.
    connect(m_tedValues, &VkCTextEditBase::LostFocus, this, [this] { FinishEdit(); });
    // Tab moves the focus before the editor reports the key.
    m_tedValues->focusProxy()->installEventFilter(this);

    // A wheel notice from the hook on each list resyncs the other column, just as a scroll-bar
    // scroll does.
    connect(m_subclass1, &VkCSubclass::AfterEvent, this, [this](qint32 msg, qint32, qint32) {
        if (msg == MSubclass::MsgMouseWheel)
            ItemsScrolled();
    });
    connect(m_subclass2, &VkCSubclass::AfterEvent, this, [this](qint32 msg, qint32, qint32) {
        if (msg == MSubclass::MsgMouseWheel)
            TagsScrolled();
    });

    // Keyboard focus given to the control lands on the items list.
    setFocusProxy(m_lstItems);
    UpdateFocusPolicy();
    ApplyFont();
    ApplyColors();
    ApplyAppearance();
}

VkEditList::~VkEditList()
{
    // The parts outlive this object's members: their last notices (the
    // editor losing the focus as it goes) must not reach it.
    for (QObject* part : {static_cast<QObject*>(m_lstItems), static_cast<QObject*>(m_lstTags),
                          static_cast<QObject*>(m_tedValues)})
        disconnect(part, nullptr, this, nullptr);
    // The editor's focus proxy still exists at this point, so the filter is removed before the
    // parts are destroyed with the control.
    m_tedValues->focusProxy()->removeEventFilter(this);
    // Both hooks are released before their two watchers are deleted just below.
    m_subclass1->Unhook();
    m_subclass2->Unhook();
    delete m_subclass1;
    delete m_subclass2;
}

// Routes one column's notices to the control; the items flag tells the columns apart, so the same
// wiring serves both. Only the items list passes KeyDown on to HandleKeyDown, while both columns
// pass KeyPress and KeyUp.
void VkEditList::ConnectColumn(VkCListBox* column)
{
    const bool items = column == m_lstItems;
    connect(column, &VkCListBox::Click, this, [this, items] { items ? ItemsClick() : TagsClick(); });
    connect(column, &VkCListBox::DblClick, this, [this] { HandleDblClick(); });
    connect(column, &VkCListBox::MouseDown, this,
            [this, column](VkMouseArgs& args) { ColumnMouse(column, QEvent::MouseButtonPress, args); });
    connect(column, &VkCListBox::MouseMove, this,
            [this, column](VkMouseArgs& args) { ColumnMouse(column, QEvent::MouseMove, args); });
    connect(column, &VkCListBox::MouseUp, this,
            [this, column](VkMouseArgs& args) { ColumnMouse(column, QEvent::MouseButtonRelease, args); });
    connect(column, &VkCListBox::KeyDown, this, [this, column, items](VkKeyArgs& args) {
        // F2 opens the editor on the column's current row unless Locked or in design mode, and on
        // the tag column only if EditTags; column 0 is the items list and 1 the tags.
        if (args.KeyCode == kKeyF2 && !m_locked && !DesignMode() && (items || m_editTags))
            ShowEditBox(column->ListIndex(), items ? 0 : 1);
        if (items)
            HandleKeyDown(args);
    });
    connect(column, &VkCListBox::KeyPress, this, [this](VkKeyPressArgs& args) { HandleKeyPress(args); });
    connect(column, &VkCListBox::KeyUp, this, [this](VkKeyArgs& args) { HandleKeyUp(args); });
    connect(column, &VkCListBox::Scrolled, this, [this, items] { items ? ItemsScrolled() : TagsScrolled(); });
}

// Assigns the field and raises PropertyChanged under the given name; it checks no range, so the
// setters that call it test their values first.
template <class T>
void VkEditList::Store(T& field, const T& value, const char* name)
{
    field = value;
    PropertyChanged(QString::fromLatin1(name));
}

// ---- Public members ---------------------------------------------------------------

qint32 VkEditList::RowHeight() const
{
    // Height of one row of the items list; ApplyTagListLook copies it to the tag list so that the
    // rows of both columns line up.
    return MGuiUtils::GetListItemHeight(m_lstItems->hWnd(), false);
}

void VkEditList::SetRowHeight(qint32 pixels)
{
    // A zero or negative height is ignored, yet PropertyChanged is still raised.
    if (pixels > 0) {
        // A height the list refuses (above 255) changes nothing.
        MGuiUtils::SetListItemHeight(m_lstItems->hWnd(), pixels);
        m_lstItems->viewport()->update();
        // Carries the new height over to the tag list and lays the columns out again.
        ApplyTagListLook();
    }
    PropertyChanged(QStringLiteral("RowHeight"));
}

void VkEditList::SetBackColor(quint32 color)
{
    // No ambient rule: the lists keep the colour they are given.
    m_backColor = color;
    // The list shows m_backColor only while enabled; ApplyColors substitutes kDisabledColor
    // otherwise, which is why the colour is kept in a field of its own.
    ApplyColors();
    PropertyChanged(QStringLiteral("BackColor"));
}

quint32 VkEditList::ForeColor() const
{
    // The items list holds the fore colour itself; there is no field for it.
    return m_lstItems->ForeColor();
}

void VkEditList::SetForeColor(quint32 color)
{
    m_lstItems->SetForeColor(color);
    PropertyChanged(QStringLiteral("ForeColor"));
}

void VkEditList::SetEnabled(bool enabled)
{
    setEnabled(enabled);
    // Switches both lists, the mask and the surface between their own colours and kDisabledColor.
    ApplyColors();
    PropertyChanged(QStringLiteral("Enabled"));
}

void VkEditList::Refresh()
{
    update();
    m_lstItems->viewport()->update();
    m_lstTags->viewport()->update();
}

qint32 VkEditList::hWnd() const
{
    // The control's handle is the items list's handle.
    return m_lstItems->hWnd();
}

void VkEditList::SetDesignMode(bool designMode)
{
    SetDesignModeField(designMode);
    // Entering design mode locks the list; leaving it keeps Locked as it is.
    if (designMode)
        m_locked = true;
    PropertyChanged(QStringLiteral("DesignMode"));
}

void VkEditList::SetTagColumnWidth(float twips)
{
    // Written as a negation so that NaN fails the test along with zero and negative widths.
    if (!(twips > 0))
        return;
    m_tagColumnWidth = twips;
    LayoutColumns();
    PropertyChanged(QStringLiteral("TagColumnWidth"));
}

void VkEditList::SetShowTags(bool show)
{
    m_showTags = show;
    m_lstTags->setVisible(show);
    LayoutColumns();
    PropertyChanged(QStringLiteral("ShowTags"));
}

quint32 VkEditList::TagBackColor() const
{
    // Returns the colour the tag list shows, which while disabled is kDisabledColor rather than
    // the stored m_tagBackColor.
    return m_lstTags->BackColor();
}

void VkEditList::SetTagBackColor(quint32 color)
{
    m_tagBackColor = color;
    ApplyColors();
    PropertyChanged(QStringLiteral("TagBackColor"));
}

quint32 VkEditList::TagForeColor() const
{
    return m_lstTags->ForeColor();
}

void VkEditList::SetTagForeColor(quint32 color)
{
    m_lstTags->SetForeColor(color);
    PropertyChanged(QStringLiteral("TagForeColor"));
}

void VkEditList::SetEditTags(bool editTags)
{
    Store(m_editTags, editTags, "EditTags");
}

void VkEditList::SetLocked(bool locked)
{
    // Locked cannot be cleared while in design mode.
    Store(m_locked, locked || DesignMode(), "Locked");
}

qint32 VkEditList::ListIndex() const
{
    return m_lstItems->ListIndex();
}

void VkEditList::SetListIndex(qint32 index)
{
    SelectRow(index, true);
    PropertyChanged(QStringLiteral("ListIndex"));
}

void VkEditList::SelectRow(qint32 index, bool scrollIntoView)
{
    // The click handling that follows runs with Locked true: no editor.
    const bool locked = std::exchange(m_locked, true);
    // Setting the index raises the items list's Click, which reaches ItemsClick; that handler
    // syncs the tags and raises the control's Click.
    m_lstItems->SetListIndex(index, scrollIntoView);
    m_locked = locked;
}

qint32 VkEditList::ListCount() const
{
    return m_lstItems->ListCount();
}

bool VkEditList::Selected(qint32 index) const
{
    return m_lstItems->Selected(index);
}

void VkEditList::SetSelected(qint32 index, bool selected)
{
    m_lstItems->SetSelected(index, selected);
    PropertyChanged(QStringLiteral("Selected"));
}

void VkEditList::AddItem(const QString& item, std::optional<qint32> index, const QString& tag)
{
    try {
        qint32 position = 0;
        // An explicit index, or no sort order, inserts the row at that index or appends it, as the
        // list decides.
        if (index || m_sortOrder == vktSortNone) {
            m_lstItems->AddItem(item, index);
            position = m_lstItems->NewIndex();
        } else {
            // Sorting follows the tag column only when a tag is given and the tags show on the
            // left; otherwise the item text decides.
            const bool byTag = !tag.isEmpty() && m_showTags && m_tagColumnPosition == vktTagPosLeft;
            // A to Z passes -1 to SortedPosition, and any other active order (Z to A) passes 1.
            const int direction = m_sortOrder == vktSortAtoZ ? -1 : 1;
            position = (byTag ? m_lstTags : m_lstItems)->SortedPosition(byTag ? tag : item, direction);
            m_lstItems->AddItem(item, position);
        }
        // The tag row goes to the same position, so the rows stay paired; an empty tag becomes the
        // new row's index, e.g. the third row added to an unsorted list gets the tag "2".
        m_lstTags->AddItem(tag.isEmpty() ? QString::number(m_lstItems->NewIndex()) : tag, position);
    } catch (...) {
        const QString at = index ? QString::number(*index) : QString();
        MDebugUtils::LogError(ClassName(), QStringLiteral("AddItem (el: %1, %2)").arg(item, at));
    }
}

void VkEditList::RemoveItem(qint32 index)
{
    // Unlike AddItem, a bad index throws rather than being logged.
    if (index < 0 || index >= ListCount())
        throw std::out_of_range("Invalid argument");
    // The edited row may go: the edit ends unwritten.
    LeaveEditor(false);
    // Both lists lose the same index, which keeps the rows paired.
    m_lstItems->RemoveItem(index);
    m_lstTags->RemoveItem(index);
}

void VkEditList::Clear()
{
    // Any open edit is dropped before the rows go.
    LeaveEditor(false);
    m_lstItems->Clear();
    m_lstTags->Clear();
}

void VkEditList::SetHorizontalScrollBar(qint32 factor)
{
    // A negative factor is ignored; 0 or 1 gives each list a horizontal extent of 1 in
    // LayoutColumns.
    if (factor < 0)
        return;
    m_horizontalScrollBar = factor;
    LayoutColumns();
    PropertyChanged(QStringLiteral("HorizontalScrollBar"));
}

void VkEditList::SetTagColumnPosition(qint32 position)
{
    if (position != vktTagPosLeft && position != vktTagPosRight)
        return;
    m_tagColumnPosition = position;
    LayoutColumns();
    PropertyChanged(QStringLiteral("TagColumnPosition"));
}

void VkEditList::SetTagDataType(qint32 dataType)
{
    if (dataType >= vktTDText && dataType <= vktTDDateHour)
        Store(m_tagInput.dataType, dataType, "TagDataType");
}

void VkEditList::SetTagDecimalSep(const QString& sep)
{
    Store(m_tagInput.decimalSep, sep, "TagDecimalSep");
}

void VkEditList::SetTagDateSep(const QString& sep)
{
    Store(m_tagInput.dateSep, sep, "TagDateSep");
}

void VkEditList::SetTagHourSep(const QString& sep)
{
    Store(m_tagInput.hourSep, sep, "TagHourSep");
}

void VkEditList::SetTagDateHourSep(const QString& sep)
{
    Store(m_tagInput.dateHourSep, sep, "TagDateHourSep");
}

void VkEditList::SetTagMaxLength(qint32 maxLength)
{
    // Values above the editor's limit are kept here; ShowEditBox clamps them to kEditorMaxLength.
    if (maxLength >= 0)
        Store(m_tagInput.maxLength, maxLength, "TagMaxLength");
}

void VkEditList::SetTagTextFormat(const QString& format)
{
    Store(m_tagInput.textFormat, format, "TagTextFormat");
}

void VkEditList::SetTagForceTextCase(qint32 forceCase)
{
    if (forceCase >= vktTForceNone && forceCase <= vktTForceLowerCase)
        Store(m_tagInput.forceTextCase, forceCase, "TagForceTextCase");
}

void VkEditList::SetItemDataType(qint32 dataType)
{
    if (dataType >= vktTDText && dataType <= vktTDDateHour)
        Store(m_itemInput.dataType, dataType, "ItemDataType");
}

void VkEditList::SetItemDateSep(const QString& sep)
{
    Store(m_itemInput.dateSep, sep, "ItemDateSep");
}

void VkEditList::SetItemHourSep(const QString& sep)
{
    Store(m_itemInput.hourSep, sep, "ItemHourSep");
}

void VkEditList::SetItemDecimalSep(const QString& sep)
{
    Store(m_itemInput.decimalSep, sep, "ItemDecimalSep");
}

void VkEditList::SetItemDateHourSep(const QString& sep)
{
    Store(m_itemInput.dateHourSep, sep, "ItemDateHourSep");
}

void VkEditList::SetItemForceTextCase(qint32 forceCase)
{
    if (forceCase >= vktTForceNone && forceCase <= vktTForceLowerCase)
        Store(m_itemInput.forceTextCase, forceCase, "ItemForceTextCase");
}

void VkEditList::SetItemTextFormat(const QString& format)
{
    Store(m_itemInput.textFormat, format, "ItemTextFormat");
}

void VkEditList::SetItemMaxLength(qint32 maxLength)
{
    if (maxLength >= 0)
        Store(m_itemInput.maxLength, maxLength, "ItemMaxLength");
}

QString VkEditList::TagList(qint32 index) const
{
    // Index -1 means the tag list's current row; with no current row the result is an empty
    // string.
    const qint32 row = index == -1 ? m_lstTags->ListIndex() : index;
    return row >= 0 ? m_lstTags->List(row) : QString();
}

void VkEditList::SetTagList(qint32 index, const QString& text)
{
    const qint32 row = index == -1 ? m_lstTags->ListIndex() : index;
    if (row >= 0) {
        // A row beyond the list returns quietly, without Change or PropertyChanged, while -1 with
        // no current row writes nothing but still raises PropertyChanged.
        if (row >= m_lstTags->ListCount())
            return;
        m_lstTags->SetList(row, text);
        // Change carries the row and the column: 1 for tags here, 0 for items in SetItemList.
        VkListChangeArgs args{row, 1};
        emit Change(args);
    }
    PropertyChanged(QStringLiteral("TagList"));
}

QString VkEditList::ItemList(qint32 index) const
{
    const qint32 row = index == -1 ? m_lstItems->ListIndex() : index;
    return row >= 0 ? m_lstItems->List(row) : QString();
}

void VkEditList::SetItemList(qint32 index, const QString& text)
{
    const qint32 row = index == -1 ? m_lstItems->ListIndex() : index;
    if (row >= 0) {
        if (row >= m_lstItems->ListCount())
            return;
        m_lstItems->SetList(row, text);
        VkListChangeArgs args{row, 0};
        emit Change(args);
    }
    PropertyChanged(QStringLiteral("ItemList"));
}

qint32 VkEditList::NewIndex() const
{
    return m_lstItems->NewIndex();
}

bool VkEditList::OpenEditBox(qint32 index, qint32 column)
{
    // Unlike clicks and F2, this path does not look at Locked, EditTags or DesignMode; it returns
    // false when the row, column or state refuses the editor.
    return ShowEditBox(index, column);
}

qint32 VkEditList::SelectTag(const QString& text)
{
    // Scans the rows in order and selects the first exact match through SetListIndex, which
    // scrolls it into view; -1 when no tag matches.
    for (qint32 row = 0; row < ListCount(); ++row) {
        if (TagList(row) == text) {
            SetListIndex(row);
            return row;
        }
    }
    return -1;
}

qint32 VkEditList::SelectItem(const QString& text)
{
    for (qint32 row = 0; row < ListCount(); ++row) {
        if (ItemList(row) == text) {
            SetListIndex(row);
            return row;
        }
    }
    return -1;
}

qint32 VkEditList::TopIndex() const
{
    return m_lstItems->TopIndex();
}

void VkEditList::SetTopIndex(qint32 index)
{
    // The tag list follows the new top row, so both columns show the same rows.
    m_lstItems->SetTopIndex(index);
    SyncTagsFromItems();
    PropertyChanged(QStringLiteral("TopIndex"));
}

void VkEditList::SetSortOrder(qint32 order)
{
    // Only later AddItem calls follow the order; rows already in the list stay where they are.
    if (order >= vktSortNone && order <= vktSortZtoA)
        Store(m_sortOrder, order, "SortOrder");
}

void VkEditList::SetAppearance(qint32 appearance)
{
    if (appearance != vktApFlat && appearance != vktAp3d)
        return;
    m_appearance = appearance;
    ApplyAppearance();
    PropertyChanged(QStringLiteral("Appearance"));
}

void VkEditList::SetBorderStyle(qint32 style)
{
    if (style != vktBSNone && style != vktBSSolid)
        return;
    m_borderStyle = style;
    ApplyAppearance();
    PropertyChanged(QStringLiteral("BorderStyle"));
}

bool VkEditList::WantsEnterEscape() const
{
    // While the editor is open, Enter and Esc belong to it; EditorKeyDown handles them.
    return EditorOpen();
}

// ---- Columns ----------------------------------------------------------------------

void VkEditList::SyncTagsFromItems()
{
    // Held for both calls and restored on return, so TagsClick ignores any Click the tag list
    // raises while it follows.
    const QScopedValueRollback syncing(m_syncingTags, true);
    m_lstTags->SetTopIndex(m_lstItems->TopIndex());
    // The selection is set without scrolling, so the top index set just before stays.
    m_lstTags->SetListIndex(m_lstItems->ListIndex(), false);
}

void VkEditList::SyncItemsFromTags()
{
    const QScopedValueRollback syncing(m_syncingItems, true);
    m_lstItems->SetTopIndex(m_lstTags->TopIndex());
    m_lstItems->SetListIndex(m_lstTags->ListIndex(), false);
}

void VkEditList::ItemsClick()
{
    // Ignores the echo of a sync from the tag list, and clicks raised while properties are being
    // read.
    if (m_syncingItems || m_loading)
        return;
    if (DesignMode()) {
        // Quietly: one click raises one Click.
        const QScopedValueRollback quiet(m_syncingItems, true);
        m_lstItems->SetListIndex(-1, false);
    }
    SyncTagsFromItems();
    HandleClick();
    // A click opens the item editor on the clicked row unless Locked or in design mode.
    if (!m_locked && !DesignMode())
        ShowEditBox(m_lstItems->ListIndex(), 0);
}

void VkEditList::TagsClick()
{
    if (m_syncingTags || m_loading)
        return;
    if (DesignMode()) {
        const QScopedValueRollback quiet(m_syncingTags, true);
        m_lstTags->SetListIndex(-1, false);
    }
    SyncItemsFromTags();
    HandleClick();
    // Tag cells open only when EditTags is set and the list is not Locked.
    if (!m_locked && m_editTags)
        ShowEditBox(m_lstTags->ListIndex(), 1);
}

void VkEditList::ColumnMouse(VkCListBox* column, QEvent::Type type, VkMouseArgs& args)
{
    const bool items = column == m_lstItems;
    // Button 0 means no button is down; only a pressed button moves the selection, so only then is
    // the other column brought along.
    if (args.Button != 0) {
        if (items)
            SyncTagsFromItems();
        else
            SyncItemsFromTags();
    }
    VkMouseArgs raised = args;
    // Shifts X by the column's left edge so the host sees control coordinates, e.g. with a
    // borderless 500-twip tag column on the left, X 100 in the items list is raised as 585.
    raised.X = static_cast<float>(args.X + (items ? m_itemsPlacement : m_tagsPlacement).left());
    switch (type) {
    case QEvent::MouseButtonPress:
        HandleMouseDown(raised);
        break;
    case QEvent::MouseButtonRelease:
        HandleMouseUp(raised);
        break;
    default:
        // The host's tip for the control shows over both columns.
        column->setToolTip(ToolTipText());
        HandleMouseMove(raised);
        break;
    }
}

void VkEditList::ItemsScrolled()
{
    // The editor is placed for the old top row, so it closes before the rows move.
    LeaveEditorForScroll();
    SyncTagsFromItems();
    const qint32 top = m_lstItems->TopIndex();
    // Scroll is raised only when the top row actually changed since the last scroll, so a scroll
    // that leaves the top row in place raises no event.
    if (top != m_lastTopIndex)
        emit Scroll();
    m_lastTopIndex = top;
}

void VkEditList::TagsScrolled()
{
    LeaveEditorForScroll();
    SyncItemsFromTags();
}

// ---- Layout and looks ---------------------------------------------------------------

void VkEditList::UpdateLayout()
{
    LayoutColumns();
}

void VkEditList::LayoutColumns()
{
    const double width = ScaleWidth();
    const double height = ScaleHeight();
    const double tags = m_tagColumnWidth;
    // Without a border the lists reach one pixel beyond the edges, so that
    // their own border lines are not seen.
    const bool borderless = m_borderStyle == vktBSNone;
    const double bx = borderless ? PixelTwipsX() : 0;
    const double by = borderless ? PixelTwipsY() : 0;
    VkCListBox* front = m_lstItems;
    if (!m_showTags) {
        // Without tags the items list covers the whole control, plus the overhang on every side
        // when borderless.
        m_itemsPlacement = QRectF(-bx, -by, width + 2 * bx, height + 2 * by);
    } else if (m_tagColumnPosition == vktTagPosLeft) {
        // The tag list spans the full width beneath the items list, which is raised over it from
        // the tag width on; e.g. width 3000, tags 500, bx 15: tags start at -15 with width 3000,
        // and items start at 485 with width 2530, ending at 3015.
        m_tagsPlacement = QRectF(-bx, -by, width, height + 2 * by);
        m_itemsPlacement = QRectF(tags - bx, -by, width + 2 * bx - tags, height + 2 * by);
        // A strip one pixel wide and of the control's full height at the items list's left edge
        // hides that list's border line; with a border, bx is 0 and the mask is hidden anyway.
        m_maskPlacement = QRectF(m_itemsPlacement.left(), 0, bx, height);
    } else {
        m_itemsPlacement = QRectF(-bx, -by, width, height + 2 * by);
        // Here the items list spans the whole width and the tag list lies over its right part;
        // with the numbers above, tags start at 2485 with width 530.
        m_tagsPlacement = QRectF(width - tags - bx, -by, tags + 2 * bx, height + 2 * by);
        m_maskPlacement = QRectF(m_tagsPlacement.left(), 0, bx, height);
        front = m_lstTags;
    }
    Place(m_lstItems, m_itemsPlacement);
    if (m_showTags) {
        Place(m_lstTags, m_tagsPlacement);
        Place(m_picBorderMask, m_maskPlacement);
        // Only the front list's vertical scroll bar shows; the mask covers
        // the inner border line between the columns.
        front->raise();
        m_picBorderMask->raise();
        SetWidgetColor(m_picBorderMask, front->BackColor());
        // The mask is needed only when borderless, where the front list's inner border line would
        // show.
        m_picBorderMask->setVisible(borderless);
    } else {
        m_picBorderMask->hide();
    }
    if (EditorOpen())
        m_tedValues->raise();

    // At least 1, so the division below never divides by zero.
    const qint32 pixelTwips = qMax(1, qRound(PixelTwipsX()));
    // A scrollable width beyond 32 bits fails its step, which is skipped.
    const auto extentOf = [this, pixelTwips](double columnWidth) -> std::optional<qint32> {
        if (m_horizontalScrollBar <= 1)
            return 1;
        const double scaled = std::nearbyint(columnWidth * m_horizontalScrollBar);
        // The negated range test also rejects NaN.
        if (!(scaled >= double(std::numeric_limits<qint32>::min())
              && scaled <= double(std::numeric_limits<qint32>::max())))
            return std::nullopt;
        // Truncating division into pixels, e.g. width 2530 twips, factor 2 and 15 twips per pixel
        // give 5060 / 15 = 337.
        return qint32(scaled) / pixelTwips;
    };
    // Each extent comes from the column's placed width, so with tags on the left the tag list's
    // extent is based on the full control width it spans.
    if (const std::optional<qint32> extent = extentOf(m_itemsPlacement.width()))
        MGuiUtils::SetListHorizontalExtent(m_lstItems, *extent);
    if (const std::optional<qint32> extent = extentOf(m_tagsPlacement.width()))
        MGuiUtils::SetListHorizontalExtent(m_lstTags, *extent);
}

void VkEditList::ApplyColors()
{
    const bool enabled = Enabled();
    m_lstItems->SetBackColor(enabled ? m_backColor : kDisabledColor);
    m_lstTags->SetBackColor(enabled ? m_tagBackColor : kDisabledColor);
    // The mask takes the colour of the front list it lies on: the items list when tags are on the
    // left, the tag list otherwise.
    const quint32 front = m_tagColumnPosition == vktTagPosLeft ? m_backColor : m_tagBackColor;
    SetWidgetColor(m_picBorderMask, enabled ? front : kDisabledColor);
    SetSurfaceBackColor(enabled ? m_backColor : kDisabledColor);
}

void VkEditList::ApplyAppearance()
{
    // 3D appearance applies only with a solid border; without a border the items list is always
    // flat.
    m_lstItems->SetAppearance(m_borderStyle == vktBSSolid ? m_appearance : vktApFlat);
    ApplyTagListLook();
}

void VkEditList::ApplyTagListLook()
{
    // The tag list copies the items list's appearance, font and row height, so that rows line up
    // across the columns.
    m_lstTags->SetAppearance(m_lstItems->Appearance());
    m_lstTags->SetFont(Font()->ToQFont());
    m_lstTags->SetItemHeight(m_lstItems->ItemHeight());
    m_lstTags->viewport()->update();
    m_lstTags->setVisible(m_showTags);
    LayoutColumns();
}

void VkEditList::ApplyFont()
{
    m_lstItems->SetFont(Font()->ToQFont());
    ApplyTagListLook();
}

void VkEditList::OnShow()
{
    // The wheel is watched at run time only, by one hook per column however
    // often the list is shown.
    m_subclass1->Unhook();
    m_subclass2->Unhook();
    // At design time no hook is set, so the wheel is watched at run time only.
    if (!Ambient().UserMode())
        return;
    m_subclass1->Hook(m_lstItems, m_lstItems->hWnd());
    m_subclass2->Hook(m_lstTags, m_lstTags->hWnd());
}

void VkEditList::hideEvent(QHideEvent* event)
{
    VkControl::hideEvent(event);
    m_subclass1->Unhook();
    m_subclass2->Unhook();
}

// ---- The cell editor ----------------------------------------------------------------

bool VkEditList::EditorOpen() const
{
    // isHidden reports the editor's own hidden flag, not whether the control around it is shown.
    return !m_tedValues->isHidden();
}

bool VkEditList::EditorHasFocus() const
{
    const QWidget* box = m_tedValues->focusProxy();
    // Asks the window for its focus widget, so the answer also holds in a window that is not
    // active.
    return box && box->window()->focusWidget() == box;
}

VkCListBox* VkEditList::EditedColumn() const
{
    // Column 1 is the tag list; any other value means the items list.
    return m_editColumn == 1 ? m_lstTags : m_lstItems;
}

bool VkEditList::ShowEditBox(qint32 index, qint32 column)
{
    // Refuses rows outside the list and any reentry while an editor is being opened.
    if (index < 0 || index > ListCount() - 1 || m_editBusy)
        return false;
    // Restored on every return; it stops the Click handler or the focus changes below from opening
    // a second editor.
    const QScopedValueRollback busy(m_editBusy, true);
    if (EditorOpen()) {
        // The open edit goes to its own cell first; text that fails its data
        // type keeps the editor where it is.
        LeaveEditor(true);
        // An editor still open means its text failed and kept the focus; the commit may also have
        // shrunk the list through a Change handler.
        if (EditorOpen() || index > ListCount() - 1)
            return false;
    }
    // Selecting raises Click, but with Locked forced on for the duration, so it cannot reopen the
    // editor.
    SelectRow(index, false);
    PropertyChanged(QStringLiteral("ListIndex"));
    // The Click handler may have emptied the list.
    if (index > ListCount() - 1)
        return false;
    m_editColumn = column;
    if (column != 0 && column != 1)
        return false;

    const bool tag = column == 1;
    const TypedInput& input = tag ? m_tagInput : m_itemInput;
    m_tedValues->SetDataType(input.dataType);
    m_tedValues->SetDecimalSep(input.decimalSep);
    m_tedValues->SetDateSep(input.dateSep);
    m_tedValues->SetHourSep(input.hourSep);
    m_tedValues->SetDateHourSep(input.dateHourSep);
    m_tedValues->SetForceTextCase(input.forceTextCase);
    // The editor gets at most kEditorMaxLength, e.g. an ItemMaxLength of 50000 edits with 32767
    // while the property stays 50000.
    m_tedValues->SetMaxLength(qMin(input.maxLength, kEditorMaxLength));
    m_tedValues->SetTextFormat(input.textFormat);
    m_tedValues->SetForeColor(tag ? TagForeColor() : ForeColor());
    m_tedValues->SetBackColor(tag ? TagBackColor() : m_backColor);
    m_tedValues->SetAutoSelect(true);
    m_tedValues->SetText(tag ? TagList(index) : ItemList(index));
    m_tedValues->SetFont(Font());

    // One row's height, for both columns.
    const double rowHeight = MGuiUtils::GetListItemHeight(m_lstItems->hWnd(), true);
    const double rowsShown = ScaleHeight() / rowHeight;
    // Scrolls the row to the top when it is above the view or not fully shown, e.g. ScaleHeight
    // 1500 and rowHeight 240 give 6.25 rows; with top 10, row 16 needs 17 > 16.25 and becomes the
    // top, while row 15 stays.
    if (index < TopIndex() || index + 1 > TopIndex() + rowsShown)
        SetTopIndex(index);
    // The editor's top offset in twips from the first visible row, e.g. row 16 after scrolling to
    // top 16 gives 0.
    const double top = rowHeight * (EditedColumn()->ListIndex() - TopIndex());

    // Width of a vertical scroll bar in twips, taken from its size hint.
    const double barWidth = MTwips::ToTwips(m_lstItems->verticalScrollBar()->sizeHint().width());
    double left = 0;
    double width = 0;
    if (tag) {
        left = m_tagsPlacement.left();
        width = m_tagColumnWidth;
        // On the right, the tag list is the front list and its own scroll bar takes part of the
        // cell.
        if (m_tagColumnPosition == vktTagPosRight && MGuiUtils::HasVerticalScrollBar(m_lstTags))
            width -= barWidth;
    } else {
        left = m_itemsPlacement.left();
        width = m_showTags ? ScaleWidth() - m_tagColumnWidth : ScaleWidth();
        // The items list's scroll bar narrows the cell only where that list is the visible front
        // one: tags on the left or hidden.
        if (MGuiUtils::HasVerticalScrollBar(m_lstItems)
            && (m_tagColumnPosition == vktTagPosLeft || m_lstTags->isHidden()))
            width -= barWidth;
    }
    m_tedValues->Move(left, top, width, rowHeight);

    m_tedValues->SetVisible(true);
    m_tedValues->ZOrder(0);
    m_tedValues->SetFocus();
    // Leaving the editor from now on writes its text back, unless Esc.
    m_editCommit = true;
    // The row is kept so that FinishEdit writes to it even if the selection moves afterwards.
    m_editRow = ListIndex();
    return true;
}

void VkEditList::LeaveEditor(bool commit)
{
    if (!EditorOpen())
        return;
    if (commit) {
        m_editCommit = true;
    } else {
        // Esc and drops end unwritten: FinishEdit then sees the flag cleared.
        m_editCommit = false;
        // Nothing is written; an empty text lets the focus go unvalidated.
        m_tedValues->SetText(QString());
    }
    // Moving the focus to the column normally makes the editor report LostFocus, which reaches
    // FinishEdit.
    EditedColumn()->setFocus(Qt::OtherFocusReason);
    // A window without the activation moves no focus and sends no focus
    // events: end the edit here. With the focus, the editor either lost it
    // (the edit ended) or kept it for its invalid text.
    if (EditorOpen() && !EditorHasFocus())
        FinishEdit();
}

void VkEditList::LeaveEditorForScroll()
{
    if (!EditorOpen())
        return;
    // Text that fails its data type cannot be written: scrolling cancels it.
    LeaveEditor(m_tedValues->Text().isEmpty() || m_tedValues->IsTextValid());
}

void VkEditList::FinishEdit()
{
    if (!EditorOpen())
        return;
    // The flag is cleared on every finish, so the next edit starts uncommitted until ShowEditBox
    // sets it.
    const bool commit = std::exchange(m_editCommit, false);
    const QString text = m_tedValues->Text();
    // Empty text is always accepted, whatever the data type.
    const bool valid = text.isEmpty() || m_tedValues->IsTextValid();
    // Hidden first: a Change handler may open the editor again.
    m_tedValues->SetVisible(false);
    // A cancelled edit or text that fails its data type is dropped with the editor already hidden.
    if (!commit || !valid)
        return;
    if (m_editColumn == 0) {
        // Goes through SetItemList, so Change and PropertyChanged are raised; a row that no longer
        // exists is skipped there.
        SetItemList(m_editRow, text);
        m_lstItems->viewport()->update();
    } else if (m_editColumn == 1) {
        SetTagList(m_editRow, text);
        m_lstTags->viewport()->update();
    }
}

void VkEditList::EditorKeyDown(VkKeyArgs& args)
{
    switch (args.KeyCode) {
    case MVbKeys::vbKeyReturn:
    case MVbKeys::vbKeyTab:
    case MVbKeys::vbKeyUp:
    case MVbKeys::vbKeyDown:
        // Zeroing the key code keeps the editor from handling the key itself.
        args.KeyCode = 0;
        // Return, Tab, Up and Down all write the edit back; Up and Down do not move the selection
        // here.
        LeaveEditor(true);
        break;
    case MVbKeys::vbKeyEscape:
        args.KeyCode = 0;
        LeaveEditor(false);
        break;
    default:
        break;
    }
}

bool VkEditList::eventFilter(QObject* watched, QEvent* event)
{
    // Only Tab keys in the editor's own box are taken over here; every other event goes on to the
    // base filter.
    if (watched == m_tedValues->focusProxy() && event->type() == QEvent::KeyPress
        && IsTab(*static_cast<QKeyEvent*>(event))) {
        VkKeyArgs args;
        args.KeyCode = MVbKeys::vbKeyTab;
        args.Shift = MVbKeys::ShiftFromQt(static_cast<QKeyEvent*>(event)->modifiers());
        EditorKeyDown(args);
        // Returning true eats the Tab, so the focus does not move on; LeaveEditor then puts the
        // focus on the edited column.
        return true;
    }
    return VkControl::eventFilter(watched, event);
}

// ---- Persistence ----------------------------------------------------------------------

void VkEditList::InitProperties()
{
    m_backColor = kBackColor;
    m_lstItems->SetForeColor(kForeColor);
    m_tagBackColor = kTagBackColor;
    m_lstTags->SetForeColor(kForeColor);
    m_tagColumnWidth = kTagColumnWidth;
    m_showTags = false;
    m_tagColumnPosition = vktTagPosLeft;
    m_horizontalScrollBar = 0;
    m_sortOrder = vktSortNone;
    // A new list starts Locked, so clicks open no editor until Locked is cleared.
    m_locked = true;
    m_editTags = false;
    SetDesignModeField(false);
    m_appearance = vktApFlat;
    m_borderStyle = vktBSSolid;
    SetControlGroupField(QString());
    m_itemInput = TypedInput();
    m_tagInput = TypedInput();
    ApplyColors();
    SetFont(Ambient().Font());
    ApplyAppearance();
}

void VkEditList::ReadProperties(const VkCPropertyBag& bag)
{
    // Taken as stored: no range checks, no notifications, no Click.
    const QScopedValueRollback loading(m_loading, true);
    m_backColor = bag.ReadColor(QStringLiteral("BackColor"), kBackColor);
    m_lstItems->SetForeColor(bag.ReadColor(QStringLiteral("ForeColor"), kForeColor));
    setEnabled(bag.ReadBool(QStringLiteral("Enabled"), true));
    AdoptFont(bag.ReadFont(QStringLiteral("Font"), Ambient().Font()));
    m_lstItems->SetFont(Font()->ToQFont());
    SetDesignModeField(bag.ReadBool(QStringLiteral("DesignMode"), false));
    m_tagColumnWidth = static_cast<float>(bag.ReadDouble(QStringLiteral("TagColumnWidth"), kTagColumnWidth));
    m_showTags = bag.ReadBool(QStringLiteral("ShowTags"), false);
    m_tagBackColor = bag.ReadColor(QStringLiteral("TagBackColor"), kTagBackColor);
    m_lstTags->SetForeColor(bag.ReadColor(QStringLiteral("TagForeColor"), kForeColor));
    m_editTags = bag.ReadBool(QStringLiteral("EditTags"), false);
    // DesignMode does not force Locked here, unlike SetDesignMode and SetLocked.
    m_locked = bag.ReadBool(QStringLiteral("Locked"), true);
    // Before the rows: a stored selection finds no row to select.
    m_lstItems->SetListIndex(bag.ReadLong(QStringLiteral("ListIndex"), -1), false);
    m_tagColumnPosition = bag.ReadLong(QStringLiteral("TagColumnPosition"), vktTagPosLeft);
    m_horizontalScrollBar = bag.ReadLong(QStringLiteral("HorizontalScrollBar"), 0);
    SetControlGroupField(bag.ReadString(QStringLiteral("ControlGroup"), QString()));
    // The tag and item settings use the same seven keys after DataType, read in two different
    // orders.
    const auto readInput = [&bag](const QString& prefix, TypedInput& input, bool itemOrder) {
        const auto key = [&prefix](const char* name) { return prefix + QLatin1String(name); };
        const TypedInput defaults;
        input.dataType = bag.ReadLong(key("DataType"), defaults.dataType);
        if (itemOrder) {
            input.dateSep = bag.ReadString(key("DateSep"), defaults.dateSep);
            input.hourSep = bag.ReadString(key("HourSep"), defaults.hourSep);
            input.decimalSep = bag.ReadString(key("DecimalSep"), defaults.decimalSep);
            input.dateHourSep = bag.ReadString(key("DateHourSep"), defaults.dateHourSep);
            input.forceTextCase = bag.ReadLong(key("ForceTextCase"), defaults.forceTextCase);
            input.textFormat = bag.ReadString(key("TextFormat"), defaults.textFormat);
            input.maxLength = bag.ReadLong(key("MaxLength"), defaults.maxLength);
        } else {
            input.decimalSep = bag.ReadString(key("DecimalSep"), defaults.decimalSep);
            input.dateSep = bag.ReadString(key("DateSep"), defaults.dateSep);
            input.hourSep = bag.ReadString(key("HourSep"), defaults.hourSep);
            input.dateHourSep = bag.ReadString(key("DateHourSep"), defaults.dateHourSep);
            input.maxLength = bag.ReadLong(key("MaxLength"), defaults.maxLength);
            input.textFormat = bag.ReadString(key("TextFormat"), defaults.textFormat);
            input.forceTextCase = bag.ReadLong(key("ForceTextCase"), defaults.forceTextCase);
        }
    };
    // Keys become TagDataType, TagDecimalSep and so on, the same names WriteProperties uses.
    readInput(QStringLiteral("Tag"), m_tagInput, false);
    readInput(QStringLiteral("Item"), m_itemInput, true);
    if (const qint32 rowHeight = bag.ReadLong(QStringLiteral("RowHeight"), 0); rowHeight > 0)
        m_lstItems->SetItemHeight(rowHeight); // a refused height is ignored
    m_sortOrder = bag.ReadLong(QStringLiteral("SortOrder"), vktSortNone);
    // As stored: no sorting, no numbering of empty tags; a count beyond what
    // a list holds reads as many rows as fit.
    const qint32 count = qBound(0, bag.ReadLong(QStringLiteral("ItemCount"), 0), VkCListBox::MaxRows);
    m_lstItems->Clear();
    m_lstTags->Clear();
    // Rows are read as ItemList0 and TagList0, ItemList1 and TagList1, and so on, in pairs, so the
    // columns keep equal counts.
    for (qint32 row = 0; row < count; ++row) {
        const QString number = QString::number(row);
        m_lstItems->AddItem(bag.ReadString(QStringLiteral("ItemList") + number, QString()));
        m_lstTags->AddItem(bag.ReadString(QStringLiteral("TagList") + number, QString()));
    }
    // Read now but applied only after the layout below.
    const qint32 topIndex = bag.ReadLong(QStringLiteral("TopIndex"), 0);
    m_appearance = bag.ReadLong(QStringLiteral("Appearance"), vktApFlat);
    m_borderStyle = bag.ReadLong(QStringLiteral("BorderStyle"), vktBSSolid);
    ApplyColors();
    ApplyAppearance();
    // Once the columns have their size, so that it is clamped to it.
    m_lstItems->SetTopIndex(topIndex);
    SyncTagsFromItems();
}

void VkEditList::WriteProperties(VkCPropertyBag& bag) const
{
    // Each value is written with its default, the same default that ReadProperties reads it with.
    bag.WriteColor(QStringLiteral("BackColor"), m_backColor, kBackColor);
    bag.WriteColor(QStringLiteral("ForeColor"), ForeColor(), kForeColor);
    bag.WriteBool(QStringLiteral("Enabled"), Enabled(), true);
    bag.WriteFont(QStringLiteral("Font"), Font(), Ambient().Font());
    bag.WriteBool(QStringLiteral("DesignMode"), DesignMode(), false);
    bag.WriteDouble(QStringLiteral("TagColumnWidth"), m_tagColumnWidth, kTagColumnWidth);
    bag.WriteBool(QStringLiteral("ShowTags"), m_showTags, false);
    bag.WriteColor(QStringLiteral("TagBackColor"), m_tagBackColor, kTagBackColor);
    bag.WriteColor(QStringLiteral("TagForeColor"), TagForeColor(), kForeColor);
    bag.WriteBool(QStringLiteral("EditTags"), m_editTags, false);
    bag.WriteBool(QStringLiteral("Locked"), m_locked, true);
    bag.WriteLong(QStringLiteral("ListIndex"), ListIndex(), 0);
    bag.WriteLong(QStringLiteral("HorizontalScrollBar"), m_horizontalScrollBar, 0);
    bag.WriteLong(QStringLiteral("TagColumnPosition"), m_tagColumnPosition, vktTagPosLeft);
    bag.WriteString(QStringLiteral("ControlGroup"), ControlGroup(), QString());
    const TypedInput defaults;
    bag.WriteLong(QStringLiteral("TagDataType"), m_tagInput.dataType, defaults.dataType);
    bag.WriteString(QStringLiteral("TagDecimalSep"), m_tagInput.decimalSep, defaults.decimalSep);
    bag.WriteString(QStringLiteral("TagDateSep"), m_tagInput.dateSep, defaults.dateSep);
    bag.WriteString(QStringLiteral("TagHourSep"), m_tagInput.hourSep, defaults.hourSep);
    bag.WriteString(QStringLiteral("TagDateHourSep"), m_tagInput.dateHourSep, defaults.dateHourSep);
    bag.WriteLong(QStringLiteral("TagMaxLength"), m_tagInput.maxLength, defaults.maxLength);
    bag.WriteString(QStringLiteral("TagTextFormat"), m_tagInput.textFormat, defaults.textFormat);
    bag.WriteLong(QStringLiteral("TagForceTextCase"), m_tagInput.forceTextCase, defaults.forceTextCase);
    bag.WriteLong(QStringLiteral("ItemDataType"), m_itemInput.dataType, defaults.dataType);
    bag.WriteString(QStringLiteral("ItemDateSep"), m_itemInput.dateSep, defaults.dateSep);
    bag.WriteString(QStringLiteral("ItemHourSep"), m_itemInput.hourSep, defaults.hourSep);
    bag.WriteString(QStringLiteral("ItemDecimalSep"), m_itemInput.decimalSep, defaults.decimalSep);
    bag.WriteString(QStringLiteral("ItemDateHourSep"), m_itemInput.dateHourSep, defaults.dateHourSep);
    bag.WriteLong(QStringLiteral("ItemForceTextCase"), m_itemInput.forceTextCase, defaults.forceTextCase);
    bag.WriteString(QStringLiteral("ItemTextFormat"), m_itemInput.textFormat, defaults.textFormat);
    bag.WriteLong(QStringLiteral("ItemMaxLength"), m_itemInput.maxLength, defaults.maxLength);
    // The row count is written ahead of the rows, so that ReadProperties knows how many TagList
    // and ItemList keys to read.
    bag.WriteLong(QStringLiteral("ItemCount"), ListCount(), 0);
    for (qint32 row = 0; row < ListCount(); ++row) {
        const QString number = QString::number(row);
        bag.WriteString(QStringLiteral("TagList") + number, m_lstTags->List(row), QString());
        bag.WriteString(QStringLiteral("ItemList") + number, m_lstItems->List(row), QString());
    }
    bag.WriteLong(QStringLiteral("TopIndex"), TopIndex(), 0);
    bag.WriteLong(QStringLiteral("SortOrder"), m_sortOrder, vktSortNone);
    // The items list's row height; ReadProperties applies only a positive stored value.
    bag.WriteLong(QStringLiteral("RowHeight"), RowHeight(), 0);
    bag.WriteLong(QStringLiteral("Appearance"), m_appearance, vktApFlat);
    bag.WriteLong(QStringLiteral("BorderStyle"), m_borderStyle, vktBSSolid);
}

// ---- Archive string ---------------------------------------------------------------------

QList<VkCArchiveField> VkEditList::ArchiveFields()
{
    using F = VkCArchiveField;
    // Collects a column's texts in row order, for writing a row list.
    const auto rows = [this](const VkCListBox* column) {
        QStringList texts;
        for (qint32 row = 0; row < column->ListCount(); ++row)
            texts << column->List(row);
        return texts;
    };
    // Each field pairs a getter for writing with a setter for parsing; unlike ReadProperties,
    // these setters keep their range checks and PropertyChanged.
    return {
        F::Long([this] { return Appearance(); }, [this](qint32 v) { SetAppearance(v); }),
        F::Long([this] { return BorderStyle(); }, [this](qint32 v) { SetBorderStyle(v); }),
        F::Color([this] { return BackColor(); }, [this](quint32 v) { SetBackColor(v); }),
        F::Color([this] { return ForeColor(); }, [this](quint32 v) { SetForeColor(v); }),
        F::Color([this] { return TagBackColor(); }, [this](quint32 v) { SetTagBackColor(v); }),
        F::Color([this] { return TagForeColor(); }, [this](quint32 v) { SetTagForeColor(v); }),
        F::Number([this] { return double(TagColumnWidth()); }, [this](double v) { SetTagColumnWidth(float(v)); }),
        F::Long([this] { return TagColumnPosition(); }, [this](qint32 v) { SetTagColumnPosition(v); }),
        F::Bool([this] { return ShowTags(); }, [this](bool v) { SetShowTags(v); }),
        F::Long([this] { return HorizontalScrollBar(); }, [this](qint32 v) { SetHorizontalScrollBar(v); }),
        F::Long([this] { return ItemDataType(); }, [this](qint32 v) { SetItemDataType(v); }),
        F::Long([this] { return ItemMaxLength(); }, [this](qint32 v) { SetItemMaxLength(v); }),
        F::String([this] { return ItemTextFormat(); }, [this](const QString& v) { SetItemTextFormat(v); }),
        F::String([this] { return ItemDecimalSep(); }, [this](const QString& v) { SetItemDecimalSep(v); }),
        F::String([this] { return ItemHourSep(); }, [this](const QString& v) { SetItemHourSep(v); }),
        F::String([this] { return ItemDateSep(); }, [this](const QString& v) { SetItemDateSep(v); }),
        F::String([this] { return ItemDateHourSep(); }, [this](const QString& v) { SetItemDateHourSep(v); }),
        F::Long([this] { return ItemForceTextCase(); }, [this](qint32 v) { SetItemForceTextCase(v); }),
        F::Long([this] { return TagDataType(); }, [this](qint32 v) { SetTagDataType(v); }),
        F::Long([this] { return TagMaxLength(); }, [this](qint32 v) { SetTagMaxLength(v); }),
        F::String([this] { return TagTextFormat(); }, [this](const QString& v) { SetTagTextFormat(v); }),
        F::String([this] { return TagDecimalSep(); }, [this](const QString& v) { SetTagDecimalSep(v); }),
        F::String([this] { return TagHourSep(); }, [this](const QString& v) { SetTagHourSep(v); }),
        F::String([this] { return TagDateSep(); }, [this](const QString& v) { SetTagDateSep(v); }),
        F::String([this] { return TagDateHourSep(); }, [this](const QString& v) { SetTagDateHourSep(v); }),
        F::Long([this] { return TagForceTextCase(); }, [this](qint32 v) { SetTagForceTextCase(v); }),
        // Rows, selection and scroll position wait for the other fields
        // (FinishParseArchive): an active SortOrder sorts the rows.
        F::StringList([this, rows] { return rows(m_lstItems); }, [this](const QStringList& v) { m_parsedItems = v; }),
        F::StringList([this, rows] { return rows(m_lstTags); }, [this](const QStringList& v) { m_parsedTags = v; }),
        F::Long([this] { return ListIndex(); }, [this](qint32 v) { m_parsedListIndex = v; }),
        F::Long([this] { return TopIndex(); }, [this](qint32 v) { m_parsedTopIndex = v; }),
        F::Bool([this] { return Locked(); }, [this](bool v) { SetLocked(v); }),
        F::Bool([this] { return EditTags(); }, [this](bool v) { SetEditTags(v); }),
        F::Font([this] { return Font(); }, [this](const VkFontPtr& v) { SetFont(v); }),
        F::Bool([this] { return DesignMode(); }, [this](bool v) { SetDesignMode(v); }),
        F::String([this] { return ControlGroup(); }, [this](const QString& v) { SetControlGroup(v); }),
        F::Long([this] { return SortOrder(); }, [this](qint32 v) { SetSortOrder(v); }),
        F::Long([this] { return RowHeight(); }, [this](qint32 v) { SetRowHeight(v); }),
    };
}

int VkEditList::FinishParseArchive()
{
    // The parsed lists are taken and emptied, so a later parse starts with none.
    const QStringList items = std::exchange(m_parsedItems, {});
    const QStringList tags = std::exchange(m_parsedTags, {});
    // Clear also drops any open edit before the rows are rebuilt.
    Clear();
    for (qsizetype row = 0; row < items.size(); ++row) {
        if (row >= tags.size())
            return 28; // the tags ran out
        // Added without an index, so an active SortOrder places each row, and an empty tag gets
        // its row number; tags beyond the item count are ignored.
        AddItem(items.at(row), std::nullopt, tags.at(row));
    }
    // The top row comes first; SetListIndex then scrolls the selection into view if it lies
    // outside.
    SetTopIndex(m_parsedTopIndex);
    SetListIndex(m_parsedListIndex);
    // 0 reports that the rows parsed without error.
    return 0;
}

QString VkEditList::ParseArchiveReport(int index) const
{
    return QStringLiteral("ParseArchiveStr  (el: %1)").arg(index);
}
