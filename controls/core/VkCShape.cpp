/*
 * VkCShape draws one of six shapes inside its bounds. Each setter stores its value and calls
 * update(), so changes take effect on the next paintEvent. paintEvent takes ShapeRect, insets it
 * by half the pen width and draws an ellipse, a rounded rectangle or a plain rectangle, depending
 * on the kind.
 */
#include "core/VkCShape.h"

#include "core/MColorUtils.h"

#include <QPainter>

VkCShape::VkCShape(QWidget* parent) : VkCConstituent(parent)
{
    setAttribute(Qt::WA_TransparentForMouseEvents);
}

void VkCShape::SetShape(qint32 shape)
{
    // Values outside Rectangle..RoundedSquare leave the current shape in place; for example,
    // SetShape(6) is ignored.
    if (shape < Rectangle || shape > RoundedSquare)
        return;
    m_shape = shape;
    update();
}

void VkCShape::SetOpaque(bool opaque)
{
    m_opaque = opaque;
    update();
}

void VkCShape::SetBackColor(quint32 color)
{
    m_backColor = color;
    update();
}

void VkCShape::SetBorderStyle(qint16 style)
{
    m_borderStyle = style;
    update();
}

void VkCShape::SetBorderWidth(qint16 width)
{
    // A negative width is stored as 0, and paintEvent then draws no outline.
    m_borderWidth = qMax<qint16>(0, width);
    update();
}

void VkCShape::SetBorderColor(quint32 color)
{
    m_borderColor = color;
    update();
}

QRectF VkCShape::ShapeRect() const
{
    const QRectF bounds(0, 0, width(), height());
    // The square kinds use the largest square centred in the bounds: bounds of 100x40 give a 40x40
    // square whose left edge is at x 30.
    if (m_shape == Square || m_shape == Circle || m_shape == RoundedSquare) {
        const qreal side = qMin(bounds.width(), bounds.height());
        return QRectF(bounds.center().x() - side / 2, bounds.center().y() - side / 2, side, side);
    }
    return bounds;
}

void VkCShape::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    // Only the curved kinds are antialiased; Rectangle and Square keep their straight edges on
    // whole pixels.
    painter.setRenderHint(QPainter::Antialiasing, m_shape != Rectangle && m_shape != Square);
    const bool outlined = m_borderStyle != BorderNone && m_borderWidth > 0;
    const qreal penWidth = outlined ? m_borderWidth : 0;
    // The outline lies inside the bounds: shrink the path by half the pen.
    const QRectF area = ShapeRect().adjusted(penWidth / 2, penWidth / 2, -penWidth / 2, -penWidth / 2);
    // When the pen is as wide as the shape or wider, the inset area is empty and nothing is drawn,
    // not even the fill.
    if (area.width() <= 0 || area.height() <= 0)
        return;
    // Mitred joins: the default bevel cuts the corner pixels off a rectangle.
    painter.setPen(outlined ? QPen(MColorUtils::ToQColor(m_borderColor), penWidth, Qt::SolidLine, Qt::SquareCap,
                                   Qt::MiterJoin)
                            : QPen(Qt::NoPen));
    painter.setBrush(m_opaque ? QBrush(MColorUtils::ToQColor(m_backColor)) : QBrush(Qt::NoBrush));
    // The corner radius is one sixth of the shorter side: a 60x30 area gives a radius of 5.
    const qreal radius = qMin(area.width(), area.height()) / 6;
    switch (m_shape) {
    case Oval:
    case Circle: painter.drawEllipse(area); break;
    case RoundedRectangle:
    case RoundedSquare: painter.drawRoundedRect(area, radius, radius); break;
    default: painter.drawRect(area); break;
    }
}
