/*
 * A single-selection list of strings painted by hand on the viewport of a QAbstractScrollArea.
 * Rows live in m_rows, with a parallel m_sortKeys holding a case-folded collator key per row,
 * built on first use and dropped when the row changes. The vertical bar counts rows (its value is
 * the top row) and the horizontal bar counts pixels against m_horizontalExtent; ComputeArea
 * decides which bars show from the widget's own size, so ranges are right before the first show.
 * Code, keys and type-ahead select through SetListIndex, which raises Click on a change, while a
 * mouse drag moves m_selected directly and raises Click at the release. Keys and mouse are
 * reported as VB-style events, positions in twips.
 */
#include "lists/VkCListBox.h"

#include "core/MColorUtils.h"
#include "core/MSeams.h"
#include "core/MTwips.h"
#include "core/MVbKeys.h"
#include "core/MWindowHandles.h"
#include "core/VkControl.h"

#include <QCoreApplication>
#include <QKeyEvent>
#include <QLocale>
#include <QMouseEvent>
#include <QPainter>
#include <QScopedValueRollback>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QStyle>
#include <QStyleOptionFocusRect>

#include <stdexcept>
#include <utility>

namespace {

// The row height a font gives: the height of one line of its text.
int LineHeight(const QFont& font)
{
    const int height = MSeams::MeasureText(QStringLiteral("X"), font, -1, false).height();
    // Bounded so that a zero measure still gives a 1-pixel row; the row height is divided by
    // elsewhere and must never be 0.
    return qBound(1, height, VkCListBox::MaxRowHeight);
}

void CheckRow(int index, int count)
{
    // Only 0..count-1 passes; with count 0 every index throws.
    if (index < 0 || index >= count)
        throw std::out_of_range("Invalid argument");
}

} // namespace

VkCListBox::VkCListBox(QWidget* parent) : QAbstractScrollArea(parent), m_collator(QLocale())
{
    // The collator uses the default locale and compares without case.
    m_collator.setCaseSensitivity(Qt::CaseInsensitive);
    setFocusPolicy(Qt::StrongFocus);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    // Tracking lets moves arrive with no button held, so MouseMove is also raised while hovering.
    viewport()->setMouseTracking(true);
    viewport()->setAutoFillBackground(false);
    // paintEvent fills the whole viewport itself, so Qt need not clear it first.
    viewport()->setAttribute(Qt::WA_OpaquePaintEvent);
    for (QScrollBar* bar : {verticalScrollBar(), horizontalScrollBar()}) {
        connect(bar, &QAbstractSlider::actionTriggered, this,
                [this, bar](int action) {
                    // A wheel turn also moves the bar through an action; m_wheeling makes it raise
                    // no Scrolled at all.
                    if (m_wheeling || action == QAbstractSlider::SliderNoAction)
                        return;
                    // The new position is applied after this signal; when it
                    // equals the old one no change follows to wait for.
                    if (bar->sliderPosition() == bar->value())
                        emit Scrolled();
                    else
                        m_scrollPending = true;
                });
        // Every change repaints, but Scrolled only follows a pending action, so scrolling by code
        // (SetTopIndex, EnsureVisible) raises none.
        connect(bar, &QAbstractSlider::valueChanged, this, [this] { OnScrollValueChanged(); });
        // The wheel over a scroll bar scrolls the list as over its rows.
        bar->installEventFilter(this);
    }
    // The row height starts from the widget's font; ApplyFrame then sets the frame and the bar
    // ranges.
    m_itemHeight = LineHeight(font());
    ApplyFrame();
}

VkCListBox::~VkCListBox() = default;

qint32 VkCListBox::hWnd() const
{
    return MWindowHandles::HandleOf(const_cast<VkCListBox*>(this));
}

// ---- Rows -------------------------------------------------------------------------

QString VkCListBox::List(int index) const
{
    // Out of range gives an empty string instead of throwing, unlike SetList.
    return index >= 0 && index < ListCount() ? m_rows.at(index) : QString();
}

void VkCListBox::SetList(int index, const QString& text)
{
    CheckRow(index, ListCount());
    m_rows[index] = text;
    // The next SortKey rebuilds the key from the new text.
    m_sortKeys[size_t(index)].reset();
    viewport()->update();
}

void VkCListBox::AddItem(const QString& text, std::optional<int> index)
{
    const int count = ListCount();
    // No index appends; an index equal to the count also appends, one beyond throws.
    const int at = index.value_or(count);
    if (at < 0 || at > count)
        throw std::out_of_range("Invalid argument");
    // The limit is checked before any change, so a full list stays as it was.
    if (count >= MaxRows)
        throw std::length_error("Out of memory");
    m_rows.insert(at, text);
    // Kept parallel to m_rows: same place, key left empty until it is needed.
    m_sortKeys.insert(m_sortKeys.begin() + at, std::nullopt);
    // The selection follows its row without a Click: selected 3, insert at 3, selected becomes 4,
    // the same text stays selected.
    if (m_selected >= at)
        ++m_selected;
    m_newIndex = at;
    UpdateScrollBars();
    viewport()->update();
}

void VkCListBox::RemoveItem(int index)
{
    CheckRow(index, ListCount());
    m_rows.removeAt(index);
    m_sortKeys.erase(m_sortKeys.begin() + index);
    // Removing the selected row clears the selection, and no Click is raised.
    if (m_selected == index)
        m_selected = -1;
    else if (m_selected > index)
        --m_selected;
    m_newIndex = -1;
    UpdateScrollBars();
    viewport()->update();
}

void VkCListBox::Clear()
{
    m_rows.clear();
    m_sortKeys.clear();
    m_selected = -1;
    m_newIndex = -1;
    UpdateScrollBars();
    viewport()->update();
}

const QCollatorSortKey& VkCListBox::SortKey(int row) const
{
    std::optional<QCollatorSortKey>& key = m_sortKeys[size_t(row)];
    // Folded first: some collators (the C locale's) ignore case when they
    // compare but not in their keys.
    if (!key)
        key = m_collator.sortKey(m_rows.at(row).toCaseFolded());
    return *key;
}

int VkCListBox::SortedPosition(const QString& key, int direction) const
{
    // Linear scan for the first row whose comparison with key equals direction, else the count.
    // Rows "apple", "cherry", key "Banana", direction -1: against apple 1, against cherry -1, so
    // 1, the place that keeps an ascending list sorted; direction 1 does the same for a descending
    // list, 0 finds an equal row.
    const QCollatorSortKey wanted = m_collator.sortKey(key.toCaseFolded());
    const int count = ListCount();
    for (int row = 0; row < count; ++row) {
        const int order = wanted.compare(SortKey(row));
        if ((order < 0 ? -1 : order > 0 ? 1 : 0) == direction)
            return row;
    }
    return count;
}

// ---- Selection --------------------------------------------------------------------

bool VkCListBox::SetListIndex(int index, bool scrollIntoView)
{
    // -1 is accepted and clears the selection; anything else outside the rows returns false with
    // nothing changed.
    if (index < -1 || index >= ListCount())
        return false;
    // Scrolls before the equality test, so choosing the row already selected still brings it into
    // view.
    if (scrollIntoView && index >= 0)
        EnsureVisible(index);
    if (index == m_selected)
        return true;
    m_selected = index;
    viewport()->update();
    // Raised for every change by code, clearing to -1 included.
    emit Click();
    return true;
}

void VkCListBox::SetSelected(int index, bool selected)
{
    CheckRow(index, ListCount());
    // True selects and scrolls; false clears only when this row is the selected one, otherwise
    // nothing happens.
    if (selected)
        SetListIndex(index, true);
    else if (m_selected == index)
        SetListIndex(-1, false);
}

// ---- Scrolling --------------------------------------------------------------------

VkCListBox::Area VkCListBox::ComputeArea() const
{
    // As the scroll area lays out its bars (shown when their range is not
    // empty), worked out from the list's own size so that it also holds
    // before the list is first shown.
    const int frame = frameWidth();
    const int width = qMax(0, this->width() - 2 * frame);
    const int height = qMax(0, this->height() - 2 * frame);
    const int barWidth = verticalScrollBar()->sizeHint().width();
    const int barHeight = horizontalScrollBar()->sizeHint().height();
    Area area;
    bool vertical = false;
    bool horizontal = false;
    // Each bar's presence depends on the other: a vertical bar narrows the width and may bring the
    // horizontal bar, which shortens the height and may bring the vertical one. Example: 100
    // pixels high, 16-pixel rows, 6 rows fit; an extent wider than the area adds a 17-pixel bar,
    // leaving 83 pixels and 5 rows, so 6 rows now need a vertical bar.
    for (int pass = 0; pass < 3; ++pass) {
        area.width = qMax(0, width - (vertical ? barWidth : 0));
        horizontal = m_horizontalExtent > area.width;
        area.height = qMax(0, height - (horizontal ? barHeight : 0));
        // Only whole rows count, and at least one, so a page step is never 0.
        area.rows = qMax(1, area.height / m_itemHeight);
        vertical = ListCount() > area.rows;
    }
    // The final width follows the final vertical decision.
    area.width = qMax(0, width - (vertical ? barWidth : 0));
    return area;
}

int VkCListBox::VisibleRows() const
{
    return ComputeArea().rows;
}

namespace {

// The scroll area shows or hides a bar on its range's change notice, which
// it takes through the event queue: a list filled row by row would post one
// for every row. The notice goes out only when the bar comes or goes.
void SetBarRange(QScrollBar* bar, int maximum)
{
    const bool shown = bar->maximum() > bar->minimum();
    // Same visibility: the range changes under a signal blocker, so no notice is posted.
    if (shown == (maximum > 0)) {
        const QSignalBlocker quiet(bar);
        bar->setRange(0, maximum);
    } else {
        bar->setRange(0, maximum);
    }
}

} // namespace

void VkCListBox::UpdateScrollBars()
{
    const Area area = ComputeArea();
    QScrollBar* vertical = verticalScrollBar();
    // Rows past the visible ones: 10 rows, 4 visible, maximum 6, so the top row runs 0..6.
    SetBarRange(vertical, qMax(0, ListCount() - area.rows));
    vertical->setPageStep(area.rows);
    vertical->setSingleStep(1);
    QScrollBar* horizontal = horizontalScrollBar();
    // Pixels past the area: an extent of 300 in a 200-pixel area gives a maximum of 100.
    SetBarRange(horizontal, qMax(0, m_horizontalExtent - area.width));
    horizontal->setPageStep(qMax(1, area.width));
    horizontal->setSingleStep(qMax(1, m_itemHeight));
}

int VkCListBox::TopIndex() const
{
    return verticalScrollBar()->value();
}

void VkCListBox::SetTopIndex(int index)
{
    // The bar clamps to 0..ListCount() - VisibleRows().
    verticalScrollBar()->setValue(index);
}

void VkCListBox::EnsureVisible(int index)
{
    const int top = TopIndex();
    const int rows = VisibleRows();
    // Scrolls as little as needed: above the view the row becomes the top, below it the last
    // visible row. Top 0, 5 rows, index 7 gives top 3, showing 3..7.
    if (index < top)
        SetTopIndex(index);
    else if (index >= top + rows)
        SetTopIndex(index - rows + 1);
}

void VkCListBox::SetHorizontalExtent(int pixels)
{
    // 0, and any negative value, means no horizontal scrolling.
    m_horizontalExtent = qMax(0, pixels);
    UpdateScrollBars();
    viewport()->update();
}

bool VkCListBox::HasVerticalScrollBar() const
{
    return verticalScrollBar()->maximum() > verticalScrollBar()->minimum();
}

int VkCListBox::RowAt(const QPoint& viewportPoint) const
{
    // The x coordinate plays no part; outside the viewport's height, or past the last row, gives
    // -1.
    if (viewportPoint.y() < 0 || viewportPoint.y() >= viewport()->height())
        return -1;
    const int row = TopIndex() + viewportPoint.y() / m_itemHeight;
    return row < ListCount() ? row : -1;
}

void VkCListBox::scrollContentsBy(int, int)
{
    // The deltas are ignored: paintEvent reads the bars' values, so a repaint is all that is
    // needed.
    viewport()->update();
}

void VkCListBox::OnScrollValueChanged()
{
    viewport()->update();
    if (std::exchange(m_scrollPending, false))
        emit Scrolled();
}

// ---- Look -------------------------------------------------------------------------

bool VkCListBox::SetItemHeight(int pixels)
{
    // Outside 1..MaxRowHeight returns false and keeps the old height.
    if (pixels < 1 || pixels > MaxRowHeight)
        return false;
    m_itemHeight = pixels;
    UpdateScrollBars();
    viewport()->update();
    return true;
}

void VkCListBox::SetBackColor(quint32 color)
{
    m_backColor = color;
    viewport()->update();
}

void VkCListBox::SetForeColor(quint32 color)
{
    m_foreColor = color;
    viewport()->update();
}

void VkCListBox::SetFont(const QFont& font)
{
    setFont(font);
    // The font's line height replaces any height set by SetItemHeight.
    m_itemHeight = LineHeight(font);
    UpdateScrollBars();
    viewport()->update();
}

void VkCListBox::SetAppearance(int appearance)
{
    // Values other than 0 and 1 are ignored.
    if (appearance != 0 && appearance != 1)
        return;
    m_appearance = appearance;
    ApplyFrame();
}

void VkCListBox::SetBorderStyle(int style)
{
    if (style != 0 && style != 1)
        return;
    m_borderStyle = style;
    ApplyFrame();
}

void VkCListBox::ApplyFrame()
{
    // With no border the appearance does not matter.
    if (m_borderStyle == 0) {
        setFrameStyle(QFrame::NoFrame);
    } else if (m_appearance == 0) {
        // A flat list box: one line in the window frame colour.
        QPalette colours = palette();
        // A plain box frame draws its line in the WindowText colour.
        colours.setColor(QPalette::WindowText, MColorUtils::ToQColor(MColorUtils::vbWindowFrame));
        setPalette(colours);
        setFrameStyle(QFrame::Box | QFrame::Plain);
        setLineWidth(1);
    } else {
        setFrameStyle(QFrame::WinPanel | QFrame::Sunken);
    }
    // The frame's width changes the area, so the ranges are worked out again.
    UpdateScrollBars();
    update();
}

void VkCListBox::paintEvent(QPaintEvent*)
{
    QPainter painter(viewport());
    const QRect area = viewport()->rect();
    painter.fillRect(area, MColorUtils::ToQColor(m_backColor));
    painter.setFont(font());
    // Rows shift left by the horizontal bar's value in pixels.
    const int left = -horizontalScrollBar()->value();
    // Wide enough to reach the right edge, or the whole extent: area 200, bar 50, left -50, width
    // at least 250, so the highlight spans the view.
    const int rowWidth = qMax(area.width() - left, m_horizontalExtent);
    const QColor text = MColorUtils::ToQColor(isEnabled() ? m_foreColor : MColorUtils::vbGrayText);
    const int count = ListCount();
    // The focus mark sits on the selected row, else on the first; an empty
    // list shows it where its first row would be, so Tab shows where it went.
    const int focusRow = hasFocus() ? qMax(0, m_selected) : -1;
    const auto drawFocusMark = [&](int y, quint32 background) {
        QStyleOptionFocusRect option;
        option.initFrom(viewport());
        option.rect = QRect(0, y, area.width(), m_itemHeight);
        option.backgroundColor = MColorUtils::ToQColor(background);
        style()->drawPrimitive(QStyle::PE_FrameFocusRect, &option, &painter, viewport());
    };
    if (count == 0 && focusRow == 0)
        drawFocusMark(0, m_backColor);
    // Starts at the top row and stops past the last row or the bottom; the last row may be cut.
    for (int row = TopIndex(), y = 0; row < count && y < area.height(); ++row, y += m_itemHeight) {
        const QRect rowRect(left, y, rowWidth, m_itemHeight);
        if (row == m_selected) {
            painter.fillRect(rowRect, MColorUtils::ToQColor(MColorUtils::vbHighlight));
            painter.setPen(MColorUtils::ToQColor(MColorUtils::vbHighlightText));
        } else {
            painter.setPen(text);
        }
        // A 2-pixel indent keeps text off the left edge.
        painter.drawText(rowRect.adjusted(2, 0, 0, 0), Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine,
                         m_rows.at(row));
        if (row == focusRow)
            drawFocusMark(y, row == m_selected ? MColorUtils::vbHighlight : m_backColor);
    }
}

void VkCListBox::resizeEvent(QResizeEvent* event)
{
    QAbstractScrollArea::resizeEvent(event);
    // The base class updates the viewport first; the bar ranges then follow the new size.
    UpdateScrollBars();
}

void VkCListBox::changeEvent(QEvent* event)
{
    QAbstractScrollArea::changeEvent(event);
    // Disabled text is drawn gray, so the rows are repainted.
    if (event->type() == QEvent::EnabledChange)
        viewport()->update();
}

void VkCListBox::focusInEvent(QFocusEvent* event)
{
    QAbstractScrollArea::focusInEvent(event);
    // Repaints to draw the focus mark.
    viewport()->update();
}

void VkCListBox::focusOutEvent(QFocusEvent* event)
{
    QAbstractScrollArea::focusOutEvent(event);
    // Repaints to remove the focus mark.
    viewport()->update();
}

// ---- Keys -------------------------------------------------------------------------

bool VkCListBox::event(QEvent* event)
{
    if (event->type() == QEvent::KeyPress) {
        auto* key = static_cast<QKeyEvent*>(event);
        // Qt moves the focus on Tab before keyPressEvent would see it, so Tab is caught here;
        // Backtab is reported as Tab with Shift.
        const bool tab = key->key() == Qt::Key_Tab || key->key() == Qt::Key_Backtab;
        if (tab && !(key->modifiers() & (Qt::ControlModifier | Qt::AltModifier))) {
            // Reported before the focus moves; a handler may keep it here.
            VkKeyArgs args;
            args.KeyCode = MVbKeys::vbKeyTab;
            args.Shift = MVbKeys::ShiftFromQt(key->modifiers());
            emit KeyDown(args);
            // A handler that changes the code keeps the focus: the key is consumed and the new
            // code navigates (a changed code of Down moves the selection). An unchanged Tab goes
            // to the base class and the focus moves.
            if (args.KeyCode != MVbKeys::vbKeyTab) {
                Navigate(args.KeyCode);
                event->accept();
                return true;
            }
        }
    }
    return QAbstractScrollArea::event(event);
}

void VkCListBox::keyPressEvent(QKeyEvent* event)
{
    event->accept();
    // Tab was reported by event(); it lands here only when no other widget
    // takes the focus.
    if (event->key() == Qt::Key_Tab || event->key() == Qt::Key_Backtab)
        return;
    VkKeyArgs args;
    // The keypad flag picks the keypad's key codes.
    args.KeyCode = MVbKeys::KeyCodeFromQt(event->key(), event->modifiers() & Qt::KeypadModifier);
    args.Shift = MVbKeys::ShiftFromQt(event->modifiers());
    emit KeyDown(args);
    // A code changed by a KeyDown handler is the one that navigates; a code that is no navigation
    // key does nothing.
    Navigate(args.KeyCode);
    VkKeyPressArgs press;
    press.KeyAscii = MVbKeys::KeyAsciiFromEvent(*event);
    // No character: neither KeyPress nor type-ahead.
    if (press.KeyAscii == 0)
        return;
    emit KeyPress(press);
    // The KeyAscii a KeyPress handler left is the one searched for.
    TypeAhead(press.KeyAscii);
}

void VkCListBox::keyReleaseEvent(QKeyEvent* event)
{
    event->accept();
    VkKeyArgs args;
    args.KeyCode = MVbKeys::KeyCodeFromQt(event->key(), event->modifiers() & Qt::KeypadModifier);
    args.Shift = MVbKeys::ShiftFromQt(event->modifiers());
    emit KeyUp(args);
}

void VkCListBox::Navigate(qint16 keyCode)
{
    const int count = ListCount();
    if (count == 0)
        return;
    const int selected = m_selected;
    // A page moves one row less than the visible rows: 10 visible, selected 3, PageDown goes to
    // 12, clamped to the last row.
    const int page = qMax(1, VisibleRows() - 1);
    int target = selected;
    switch (keyCode) {
    case MVbKeys::vbKeyUp:
    case MVbKeys::vbKeyLeft:
        // With no selection every relative key goes to the first row.
        target = selected < 0 ? 0 : qMax(0, selected - 1);
        break;
    case MVbKeys::vbKeyDown:
    case MVbKeys::vbKeyRight:
        target = selected < 0 ? 0 : qMin(count - 1, selected + 1);
        break;
    case MVbKeys::vbKeyPageUp:
        target = selected < 0 ? 0 : qMax(0, selected - page);
        break;
    case MVbKeys::vbKeyPageDown:
        target = selected < 0 ? 0 : qMin(count - 1, selected + page);
        break;
    case MVbKeys::vbKeyHome:
        target = 0;
        break;
    case MVbKeys::vbKeyEnd:
        target = count - 1;
        break;
    default:
        return;
    }
    SetListIndex(target, true);
}

void VkCListBox::TypeAhead(qint16 keyAscii)
{
    // Control characters are not searched for.
    if (keyAscii < 32)
        return;
    const QChar typed{char16_t(keyAscii)};
    const int count = ListCount();
    for (int step = 1; step <= count; ++step) {
        // Searches from the row after the selection and wraps, the selected row last. With no
        // selection (-1) step 1 gives row 0. Rows "Ant", "Bee", "Bat", selected 1, typing b
        // selects "Bat"; typing it again wraps to "Bee". An empty list runs no step.
        const int row = (m_selected + step + count) % count;
        if (m_rows.at(row).startsWith(typed, Qt::CaseInsensitive)) {
            SetListIndex(row, true);
            return;
        }
    }
}

// ---- Mouse ------------------------------------------------------------------------

VkMouseArgs VkCListBox::MouseArgs(const QMouseEvent& event) const
{
    VkMouseArgs args;
    // A move reports every button held; a press or release only its own button.
    args.Button = MVbKeys::ButtonFromQt(event.type() == QEvent::MouseMove ? event.buttons()
                                                                          : Qt::MouseButtons(event.button()));
    args.Shift = MVbKeys::ShiftFromQt(event.modifiers());
    // Positions are in the viewport, converted to twips.
    args.X = static_cast<float>(MTwips::ToTwips(event.position().x()));
    args.Y = static_cast<float>(MTwips::ToTwips(event.position().y()));
    return args;
}

void VkCListBox::Track(const QPoint& viewportPoint)
{
    // Above or below the rows' area the nearest visible row is meant.
    const int y = qBound(0, viewportPoint.y(), qMax(0, viewport()->height() - 1));
    const int row = RowAt(QPoint(viewportPoint.x(), y));
    if (row < 0 || row == m_selected)
        return;
    m_selected = row;
    viewport()->update();
}

void VkCListBox::mousePressEvent(QMouseEvent* event)
{
    event->accept();
    // A field kept the focus that this click was moving here.
    m_mouseRefused = VkControl::ConsumeClickFocusRefusal() && !hasFocus();
    // A refused press also makes its moves with a button held and its release ignored.
    if (m_mouseRefused)
        return;
    if (event->button() == Qt::LeftButton) {
        m_tracking = true;
        m_doubleClick = false;
        // The selection at the press, compared with the one at the release.
        m_selectedAtPress = m_selected;
        // A press below the last row that changes nothing raises no Click.
        m_pressHitRow = RowAt(event->position().toPoint()) >= 0;
        Track(event->position().toPoint());
    }
    VkMouseArgs args = MouseArgs(*event);
    emit MouseDown(args);
}

void VkCListBox::mouseDoubleClickEvent(QMouseEvent* event)
{
    event->accept();
    if (VkControl::ConsumeClickFocusRefusal() && !hasFocus())
        m_mouseRefused = true;
    if (m_mouseRefused)
        return;
    if (event->button() == Qt::LeftButton) {
        // The press of this click may have come already (some sources send
        // both); the selection it started stays the one to compare with.
        if (!m_tracking)
            m_selectedAtPress = m_selected;
        m_tracking = true;
        m_doubleClick = true;
        Track(event->position().toPoint());
    }
    // DblClick is raised for any button.
    emit DblClick();
}

void VkCListBox::mouseMoveEvent(QMouseEvent* event)
{
    event->accept();
    // Moves with no button held are still reported while a press is refused.
    if (m_mouseRefused && event->buttons() != Qt::NoButton)
        return;
    if (m_tracking && (event->buttons() & Qt::LeftButton))
        Track(event->position().toPoint());
    VkMouseArgs args = MouseArgs(*event);
    emit MouseMove(args);
}

void VkCListBox::mouseReleaseEvent(QMouseEvent* event)
{
    event->accept();
    // Cleared at the release, so the next press starts fresh; a refused release raises no MouseUp.
    if (std::exchange(m_mouseRefused, false))
        return;
    VkMouseArgs args = MouseArgs(*event);
    emit MouseUp(args);
    // Only the release of the left press that started tracking can raise Click.
    if (event->button() != Qt::LeftButton || !std::exchange(m_tracking, false))
        return;
    const bool moved = m_selected != m_selectedAtPress;
    // Press and release on the selected row 2: not moved, on a row, not a double click, so Click.
    // The second click of a double click raises Click only when the selection moved.
    if (moved || (m_pressHitRow && !m_doubleClick))
        emit Click();
}

void VkCListBox::wheelEvent(QWheelEvent* event)
{
    // The list scrolls itself; the wheel is no action on its scroll bar.
    const QScopedValueRollback wheeling(m_wheeling, true);
    QAbstractScrollArea::wheelEvent(event);
}

bool VkCListBox::eventFilter(QObject* watched, QEvent* event)
{
    const bool bar = watched == verticalScrollBar() || watched == horizontalScrollBar();
    if (bar && event->type() == QEvent::Wheel && !m_wheeling) {
        // Sent on to the viewport and so to wheelEvent; the base class then passes it to the bar,
        // which meets this filter again with m_wheeling set and lets it through.
        QCoreApplication::sendEvent(viewport(), event);
        return true;
    }
    return QAbstractScrollArea::eventFilter(watched, event);
}
