#pragma once

#include "core/VkCFont.h"

#include <QString>

#include <array>

class QAbstractScrollArea;
class QObject;
class QPainter;
class QRect;

// Helpers around fonts, the mouse cursor, list boxes and windows that the
// controls share. Positions are in pixels; windows are given by handle
// (MWindowHandles).
namespace MGuiUtils {

// Selects the whole text of a text-box-like object through its properties
// "SelStart", "SelLength" and "Text"; does nothing when it lacks them.
void SelectAllText(QObject* textBox);

// An independent copy of font; nullptr gives nullptr.
VkFontPtr CloneFont(const VkFontPtr& font);

// Whether a face of that name is installed (a font object keeps any name).
bool FontFaceExists(const QString& faceName);

// The cursor's position on the screen, or in the client coordinates of the
// window hWnd when it is not 0.
qint32 GetMouseX(qint32 hWnd = 0);
qint32 GetMouseY(qint32 hWnd = 0);
// Moves the cursor to a screen position.
void SetMousePos(qint32 x, qint32 y);

// List boxes are the library's VkCListBox or, for the helpers that say so,
// any Qt item view.

// Lets a list box (or any scroll area) scroll horizontally over width pixels.
void SetListHorizontalExtent(QAbstractScrollArea* listBox, qint32 width);

// The window's rectangle on the screen: left, top, right, bottom (right and
// bottom just outside, as widths and heights add up). Zeros for an unknown handle.
std::array<qint32, 4> GetWindowRectArray(qint32 hWnd);

// Row height of a list box in pixels; for an item view the height set by
// SetListItemHeight, else the height of its first row, else of its font's
// line. With inTwips, times the screen's twips per pixel. 0 for a window that
// is no list.
qint32 GetListItemHeight(qint32 hWnd, bool inTwips);
// Sets the row height of a list box in pixels (an item view keeps it in its
// property "vkItemHeight" for its item delegate); false (nothing set) for a
// height outside 1..255 or a window that is no list.
bool SetListItemHeight(qint32 hWnd, qint32 height);

// The single border along the inside of rect: a black line when flat, a
// sunken two-pixel edge in 3D.
void PaintBorder(QPainter& painter, const QRect& rect, bool threeD);

// Lets the window follow the mouse as if its title bar were dragged.
void DragWindow(qint32 hWnd);

// Whether the window behind the object's "hWnd" property (or the widget
// itself) is a scroll area that shows its vertical scroll bar.
bool HasVerticalScrollBar(QObject* control);

} // namespace MGuiUtils
