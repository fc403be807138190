/*
 * Implements the shared GUI helpers by turning window handles into widgets through MWindowHandles.
 * When the widget is the library's VkCListBox, its own methods are used; otherwise generic Qt
 * scroll-area and item-view calls are. Cursor reads, cursor moves and system window moves go
 * through MSeams so tests can replace them.
 */
#include "core/MGuiUtils.h"

#include "core/MColorUtils.h"
#include "core/MSeams.h"
#include "core/MTwips.h"
#include "core/MWindowHandles.h"
#include "lists/VkCListBox.h"

#include <QAbstractItemView>
#include <QFontDatabase>
#include <QPainter>
#include <QScrollBar>
#include <QVariant>
#include <QWidget>
#include <QWindow>

#include <cmath>

namespace MGuiUtils {

namespace {

// Dynamic property name written by SetListItemHeight and read by GetListItemHeight for item views
// that are not a VkCListBox.
const char* const ItemHeightProperty = "vkItemHeight";

} // namespace

void SelectAllText(QObject* textBox)
{
    if (!textBox)
        return;
    const QVariant text = textBox->property("Text");
    if (!text.isValid())
        return;
    // QObject::setProperty returns false when the object has no declared property of that name,
    // and it stores a dynamic one instead; stopping here leaves SelLength untouched.
    if (!textBox->setProperty("SelStart", 0))
        return;
    textBox->setProperty("SelLength", text.toString().size());
}

VkFontPtr CloneFont(const VkFontPtr& font)
{
    return font ? font->Clone() : nullptr;
}

bool FontFaceExists(const QString& faceName)
{
    // hasFamily also knows a face installed twice, which the family list
    // shows only with its foundry ("Z003 [urw]").
    return !faceName.isEmpty() && QFontDatabase::hasFamily(faceName);
}

qint32 GetMouseX(qint32 hWnd)
{
    QPoint pos = MSeams::CursorPos();
    // When no widget is found for hWnd, the screen position is returned unchanged.
    if (QWidget* widget = MWindowHandles::WidgetOf(hWnd))
        pos = widget->mapFromGlobal(pos);
    return pos.x();
}

qint32 GetMouseY(qint32 hWnd)
{
    QPoint pos = MSeams::CursorPos();
    if (QWidget* widget = MWindowHandles::WidgetOf(hWnd))
        pos = widget->mapFromGlobal(pos);
    return pos.y();
}

void SetMousePos(qint32 x, qint32 y)
{
    MSeams::SetCursorPos(QPoint(x, y));
}

void SetListHorizontalExtent(QAbstractScrollArea* listBox, qint32 width)
{
    if (!listBox)
        return;
    if (auto* list = qobject_cast<VkCListBox*>(listBox)) {
        list->SetHorizontalExtent(width);
        return;
    }
    QScrollBar* bar = listBox->horizontalScrollBar();
    // The scroll range is how far the content overflows the viewport: width 500 in a 300-pixel
    // viewport gives 0..200, and no overflow turns the bar off.
    const int range = qMax(0, width - listBox->viewport()->width());
    bar->setRange(0, range);
    listBox->setHorizontalScrollBarPolicy(range > 0 ? Qt::ScrollBarAsNeeded : Qt::ScrollBarAlwaysOff);
}

std::array<qint32, 4> GetWindowRectArray(qint32 hWnd)
{
    QWidget* widget = MWindowHandles::WidgetOf(hWnd);
    if (!widget)
        return {0, 0, 0, 0};
    // A top-level window includes its frame; a child widget has none, so its own area is mapped to
    // screen coordinates.
    const QRect rect = widget->isWindow() ? widget->frameGeometry()
                                          : QRect(widget->mapToGlobal(QPoint(0, 0)), widget->size());
    return {rect.left(), rect.top(), rect.left() + rect.width(), rect.top() + rect.height()};
}

qint32 GetListItemHeight(qint32 hWnd, bool inTwips)
{
    QWidget* widget = MWindowHandles::WidgetOf(hWnd);
    qint32 height = 0;
    if (auto* list = qobject_cast<VkCListBox*>(widget)) {
        height = list->ItemHeight();
    } else if (auto* view = qobject_cast<QAbstractItemView*>(widget)) {
        height = view->property(ItemHeightProperty).toInt();
        // Without a stored height, the first row's size hint is used; an empty model falls through
        // to the font's line height.
        if (height <= 0 && view->model() && view->model()->rowCount() > 0)
            height = view->sizeHintForRow(0);
        if (height <= 0)
            height = view->fontMetrics().height();
    } else {
        return 0;
    }
    // Pixels convert to twips by the vertical factor and round to the nearest value, e.g. 16
    // pixels at 15 twips per pixel give 240.
    if (inTwips)
        return static_cast<qint32>(std::lround(height * MTwips::TwipsPerPixelY()));
    return height;
}

bool SetListItemHeight(qint32 hWnd, qint32 height)
{
    if (auto* list = qobject_cast<VkCListBox*>(MWindowHandles::WidgetOf(hWnd)))
        return list->SetItemHeight(height);
    auto* view = qobject_cast<QAbstractItemView*>(MWindowHandles::WidgetOf(hWnd));
    // A list box keeps its row height in one byte.
    if (!view || height < 1 || height > 255)
        return false;
    view->setProperty(ItemHeightProperty, height);
    // Lays the rows out again so the view asks for their sizes anew and the new height shows.
    view->doItemsLayout();
    return true;
}

void PaintBorder(QPainter& painter, const QRect& rect, bool threeD)
{
    // drawRect with a one-pixel pen paints one pixel past the rectangle's width and height, so
    // shrinking by one keeps the border within rect.
    const QRect outer = rect.adjusted(0, 0, -1, -1);
    if (!threeD) {
        painter.setPen(Qt::black);
        painter.drawRect(outer);
        return;
    }
    // Sunken: dark edges top and left, light edges bottom and right.
    const QRect inner = outer.adjusted(1, 1, -1, -1);
    painter.setPen(MColorUtils::ToQColor(MColorUtils::vbButtonShadow));
    painter.drawLine(outer.topLeft(), outer.topRight());
    painter.drawLine(outer.topLeft(), outer.bottomLeft());
    painter.setPen(MColorUtils::ToQColor(MColorUtils::vb3DHighlight));
    painter.drawLine(outer.bottomLeft(), outer.bottomRight());
    painter.drawLine(outer.topRight(), outer.bottomRight());
    painter.setPen(MColorUtils::ToQColor(MColorUtils::vb3DDKShadow));
    painter.drawLine(inner.topLeft(), inner.topRight());
    painter.drawLine(inner.topLeft(), inner.bottomLeft());
    painter.setPen(MColorUtils::ToQColor(MColorUtils::vb3DLight));
    painter.drawLine(inner.bottomLeft(), inner.bottomRight());
    painter.drawLine(inner.topRight(), inner.bottomRight());
}

void DragWindow(qint32 hWnd)
{
    QWidget* widget = MWindowHandles::WidgetOf(hWnd);
    if (!widget)
        return;
    // Any mouse grab is released first so the window system can take the mouse for the move.
    if (QWidget* grabber = QWidget::mouseGrabber())
        grabber->releaseMouse();
    if (QWindow* window = widget->window()->windowHandle())
        MSeams::StartSystemMove(window);
}

bool HasVerticalScrollBar(QObject* control)
{
    if (!control)
        return false;
    QWidget* widget = nullptr;
    // An object with an "hWnd" property is resolved through that handle; otherwise it must itself
    // be a widget.
    const QVariant handle = control->property("hWnd");
    if (handle.isValid())
        widget = MWindowHandles::WidgetOf(handle.toInt());
    else
        widget = qobject_cast<QWidget*>(control);
    if (auto* list = qobject_cast<VkCListBox*>(widget))
        return list->HasVerticalScrollBar();
    auto* area = qobject_cast<QAbstractScrollArea*>(widget);
    if (!area)
        return false;
    const QScrollBar* bar = area->verticalScrollBar();
    // Fixed policies answer directly; with ScrollBarAsNeeded the bar counts as shown only when its
    // range is non-empty, so 0..0 means no bar.
    if (area->verticalScrollBarPolicy() == Qt::ScrollBarAlwaysOn)
        return true;
    if (area->verticalScrollBarPolicy() == Qt::ScrollBarAlwaysOff)
        return false;
    return bar->maximum() > bar->minimum();
}

} // namespace MGuiUtils
