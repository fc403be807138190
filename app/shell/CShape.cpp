/*
 * An outline control: a VkCShape constituent draws the outline, and the control itself paints
 * nothing. Both the control and the constituent let mouse input through to what lies beneath, and
 * the constituent is made non-opaque so its inside shows the background. The setters check their
 * values and then forward them, while ReadProperties hands values straight to the constituent.
 */
#include "shell/CShape.h"

#include "core/VkCShape.h"

namespace {

constexpr quint32 DefaultBorderColor = 0x80000008;

} // namespace

CShape::CShape(QWidget* parent) : VkControl(parent), m_shape(new VkCShape(this))
{
    // The control does not paint every pixel, so whatever lies behind it stays visible.
    setAttribute(Qt::WA_OpaquePaintEvent, false);
    setAttribute(Qt::WA_TransparentForMouseEvents);
    // The constituent is a widget of its own, so it too has to let the mouse through, or clicks
    // would stop at the outline.
    m_shape->setAttribute(Qt::WA_TransparentForMouseEvents);
    // A non-opaque constituent leaves the inside of the outline unfilled.
    m_shape->SetOpaque(false);
    m_shape->SetBorderColor(DefaultBorderColor);
    UpdateFocusPolicy();
}

CShape::~CShape() = default;

qint32 CShape::Shape() const
{
    return m_shape->Shape();
}

void CShape::SetShape(qint32 shape)
{
    // The range is taken from VkCShape's first and last shapes. Anything outside it is ignored.
    if (shape < VkCShape::Rectangle || shape > VkCShape::RoundedSquare)
        return;
    m_shape->SetShape(shape);
    PropertyChanged(QStringLiteral("Shape"));
}

quint32 CShape::BorderColor() const
{
    return m_shape->BorderColor();
}

void CShape::SetBorderColor(quint32 color)
{
    m_shape->SetBorderColor(color);
    PropertyChanged(QStringLiteral("BorderColor"));
}

qint16 CShape::BorderWidth() const
{
    return m_shape->BorderWidth();
}

void CShape::SetBorderWidth(qint16 width)
{
    // A width of 0 or less is ignored, so the outline stays at least one pixel wide.
    if (width < 1)
        return;
    m_shape->SetBorderWidth(width);
    PropertyChanged(QStringLiteral("BorderWidth"));
}

void CShape::InitProperties()
{
    m_shape->SetShape(VkCShape::Rectangle);
    m_shape->SetBorderColor(DefaultBorderColor);
    m_shape->SetBorderWidth(1);
}

void CShape::ReadProperties(const VkCPropertyBag& bag)
{
    // Values go straight to the constituent, skipping the setters' checks, and report no property
    // change.
    m_shape->SetShape(bag.ReadLong(QStringLiteral("Shape"), VkCShape::Rectangle));
    m_shape->SetBorderColor(bag.ReadColor(QStringLiteral("BorderColor"), DefaultBorderColor));
    m_shape->SetBorderWidth(bag.ReadInteger(QStringLiteral("BorderWidth"), 1));
}

void CShape::WriteProperties(VkCPropertyBag& bag) const
{
    bag.WriteLong(QStringLiteral("Shape"), Shape(), VkCShape::Rectangle);
    bag.WriteColor(QStringLiteral("BorderColor"), BorderColor(), DefaultBorderColor);
    bag.WriteInteger(QStringLiteral("BorderWidth"), BorderWidth(), 1);
}

void CShape::UpdateLayout()
{
    // The constituent covers the whole control.
    m_shape->Move(0, 0, Width(), Height());
}

void CShape::paintEvent(QPaintEvent*)
{
    // Only the outline (the constituent) is drawn: what lies behind shows.
}
