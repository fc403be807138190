/*
 * Stores a child widget's geometry in twips and turns it into pixel geometry after every change,
 * offset by the parent control's surface border. Each setter stores its field and then calls
 * UpdatePixelGeometry, so the pixel rectangle always follows the last twips values. Widths and
 * heights below zero are stored as zero.
 */
#include "core/VkCConstituent.h"

#include "core/MTwips.h"
#include "core/VkControl.h"

VkCConstituent::VkCConstituent(QWidget* parent) : QWidget(parent)
{
    setAttribute(Qt::WA_NoSystemBackground);
    // The widget stays empty until a setter gives it a size.
    resize(0, 0);
}

void VkCConstituent::SetLeft(double twips)
{
    m_left = twips;
    UpdatePixelGeometry();
}

void VkCConstituent::SetTop(double twips)
{
    m_top = twips;
    UpdatePixelGeometry();
}

void VkCConstituent::SetWidth(double twips)
{
    m_width = qMax(0.0, twips);
    UpdatePixelGeometry();
}

void VkCConstituent::SetHeight(double twips)
{
    m_height = qMax(0.0, twips);
    UpdatePixelGeometry();
}

void VkCConstituent::Move(double left, double top, double width, double height)
{
    m_left = left;
    m_top = top;
    m_width = qMax(0.0, width);
    m_height = qMax(0.0, height);
    UpdatePixelGeometry();
}

void VkCConstituent::SetSizeTwips(double width, double height)
{
    m_width = qMax(0.0, width);
    m_height = qMax(0.0, height);
    UpdatePixelGeometry();
}

void VkCConstituent::UpdatePixelGeometry()
{
    // Positions count from inside the surface's own border.
    int border = 0;
    // No parent, or a parent that is not a VkControl, gives no offset. For example, left 150 twips
    // with a 2-pixel border is placed at ToPixels(150) + 2.
    if (auto* control = qobject_cast<VkControl*>(parentWidget()))
        border = control->SurfaceBorderPixels();
    setGeometry(MTwips::ToPixels(m_left) + border, MTwips::ToPixels(m_top) + border,
                MTwips::ToPixels(m_width), MTwips::ToPixels(m_height));
}
