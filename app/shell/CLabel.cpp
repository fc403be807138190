/*
 * A text label whose caption is drawn by a VkCCaption constituent. Caption, fore colour, alignment
 * and word wrap are forwarded to that constituent. The back colour and border belong to the
 * control's own surface. BackStyle decides whether the surface is painted at all or only its
 * border is drawn. InitProperties gives a new label its defaults and its own name as the caption.
 * ReadProperties and WriteProperties use the same defaults on both sides, so a saved label reads
 * back unchanged.
 */
#include "shell/CLabel.h"

#include "core/MTwips.h"
#include "core/VkCCaption.h"

#include <QPainter>

namespace {

constexpr quint32 DefaultForeColor = 0x80000012;
constexpr quint32 DefaultBackColor = 0x8000000F;

} // namespace

CLabel::CLabel(QWidget* parent) : VkControl(parent), m_caption(new VkCCaption(this))
{
    // The constructor sets up the same look as InitProperties, except for the caption text.
    m_caption->SetForeColor(DefaultForeColor);
    m_caption->SetAppearance(0);
    m_caption->SetCaptionFont(Font());
    AddConstituent(m_caption);
    SetSurfaceBackColor(DefaultBackColor);
    SetSurfaceAppearance(0);
    UpdateFocusPolicy();
}

CLabel::~CLabel() = default;

QString CLabel::Caption() const
{
    return m_caption->Caption();
}

void CLabel::SetCaption(const QString& caption)
{
    m_caption->SetCaption(caption);
    PropertyChanged(QStringLiteral("Caption"));
}

quint32 CLabel::ForeColor() const
{
    return m_caption->ForeColor();
}

void CLabel::SetForeColor(quint32 color)
{
    m_caption->SetForeColor(color);
    PropertyChanged(QStringLiteral("ForeColor"));
}

qint32 CLabel::Alignment() const
{
    return m_caption->Alignment();
}

void CLabel::SetAlignment(qint32 alignment)
{
    // A value outside 0..2 is ignored and reports no change.
    if (alignment < 0 || alignment > 2)
        return;
    m_caption->SetAlignment(alignment);
    PropertyChanged(QStringLiteral("Alignment"));
}

bool CLabel::WordWrap() const
{
    return m_caption->WordWrap();
}

void CLabel::SetWordWrap(bool wordWrap)
{
    m_caption->SetWordWrap(wordWrap);
    PropertyChanged(QStringLiteral("WordWrap"));
}

void CLabel::SetBorderStyle(qint32 style)
{
    if (style != 0 && style != 1)
        return;
    SetSurfaceBorderStyle(style);
    // The border narrows the area inside it, so the caption has to be placed again.
    UpdateLayout();
    PropertyChanged(QStringLiteral("BorderStyle"));
}

void CLabel::SetBackStyle(qint32 style)
{
    if (style != 0 && style != 1)
        return;
    m_backStyle = style;
    ApplyBackStyle();
    PropertyChanged(QStringLiteral("BackStyle"));
}

void CLabel::ApplyBackStyle()
{
    // Only an opaque label promises to paint every pixel. A transparent one lets Qt show the
    // parent behind it.
    setAttribute(Qt::WA_OpaquePaintEvent, m_backStyle == 1);
    update();
}

void CLabel::paintEvent(QPaintEvent* event)
{
    // An opaque label lets the base class paint the surface with its back colour and border.
    if (m_backStyle == 1) {
        VkControl::paintEvent(event);
        return;
    }
    // A transparent label fills nothing and draws only a one-pixel black border. The rect is
    // shrunk by one pixel on the right and bottom so those edges fall inside the control: a 100 by
    // 20 label gets a rectangle from (0,0) to (99,19).
    if (BorderStyle() == 1) {
        QPainter painter(this);
        painter.setPen(Qt::black);
        painter.drawRect(rect().adjusted(0, 0, -1, -1));
    }
}

void CLabel::InitProperties()
{
    SetSurfaceBackColor(DefaultBackColor);
    // The field is set directly rather than through SetBackStyle, so initialising reports no
    // property change.
    m_backStyle = 1;
    ApplyBackStyle();
    m_caption->SetForeColor(DefaultForeColor);
    AdoptFont(Ambient().Font());
    // AdoptFont takes the font and ApplyFont passes it on to the caption. Both steps are needed
    // for the text to change.
    ApplyFont();
    // A new label shows its own name until a caption is given.
    m_caption->SetCaption(Name());
}

void CLabel::ReadProperties(const VkCPropertyBag& bag)
{
    SetSurfaceBackColor(bag.ReadColor(QStringLiteral("BackColor"), DefaultBackColor));
    m_backStyle = bag.ReadLong(QStringLiteral("BackStyle"), 1);
    // Opacity has to follow the value just read, just as SetBackStyle makes it do.
    ApplyBackStyle();
    m_caption->SetForeColor(bag.ReadColor(QStringLiteral("ForeColor"), DefaultForeColor));
    AdoptFont(bag.ReadFont(QStringLiteral("Font"), Ambient().Font()));
    ApplyFont();
    SetSurfaceBorderStyle(bag.ReadLong(QStringLiteral("BorderStyle"), 0));
    m_caption->SetAlignment(bag.ReadLong(QStringLiteral("Alignment"), 0));
    m_caption->SetWordWrap(bag.ReadBool(QStringLiteral("WordWrap"), false));
    m_caption->SetCaption(bag.ReadString(QStringLiteral("Caption"), QString()));
}

void CLabel::WriteProperties(VkCPropertyBag& bag) const
{
    // Each property is written with the same default its read uses in ReadProperties, so that a
    // round trip restores it.
    bag.WriteColor(QStringLiteral("BackColor"), SurfaceBackColor(), DefaultBackColor);
    bag.WriteLong(QStringLiteral("BackStyle"), m_backStyle, 1);
    bag.WriteColor(QStringLiteral("ForeColor"), ForeColor(), DefaultForeColor);
    bag.WriteFont(QStringLiteral("Font"), Font(), Ambient().Font());
    bag.WriteLong(QStringLiteral("BorderStyle"), BorderStyle(), 0);
    bag.WriteLong(QStringLiteral("Alignment"), Alignment(), 0);
    bag.WriteBool(QStringLiteral("WordWrap"), WordWrap(), false);
    bag.WriteString(QStringLiteral("Caption"), Caption(), QString());
}

void CLabel::UpdateLayout()
{
    // The text fills the area inside the border and starts at its top.
    m_caption->Move(0, 0, ScaleWidth(), ScaleHeight());
}

void CLabel::ApplyFont()
{
    // The caption draws in the control's current font.
    m_caption->SetCaptionFont(Font());
}
