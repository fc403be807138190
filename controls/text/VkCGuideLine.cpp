/*
 * Paints the guide line. Each setter stores its value and calls update(). paintEvent turns the
 * twip end points into pixels and draws one flat-capped line with the current pen.
 */
#include "text/VkCGuideLine.h"

#include "core/MColorUtils.h"
#include "core/MTwips.h"

#include <QPainter>
#include <QPen>

VkCGuideLine::VkCGuideLine(QWidget* parent) : VkCConstituent(parent)
{
    setAttribute(Qt::WA_TransparentForMouseEvents);
}

void VkCGuideLine::SetEnds(double x1, double y1, double x2, double y2)
{
    m_x1 = x1;
    m_y1 = y1;
    m_x2 = x2;
    m_y2 = y2;
    update();
}

void VkCGuideLine::SetLineWidth(qint16 width)
{
    // Widths below 1 become 1, so the pen never gets width 0.
    m_lineWidth = qMax<qint16>(1, width);
    update();
}

void VkCGuideLine::SetLineColor(quint32 color)
{
    m_lineColor = color;
    update();
}

void VkCGuideLine::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    QPen pen(MColorUtils::ToQColor(m_lineColor));
    pen.setWidth(m_lineWidth);
    pen.setCapStyle(Qt::FlatCap);
    painter.setPen(pen);
    const auto px = [](double twips) { return twips / MTwips::TwipsPerPixel; };
    painter.drawLine(QPointF(px(m_x1), px(m_y1)), QPointF(px(m_x2), px(m_y2)));
}
