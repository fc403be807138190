/*
 * Holds a caption's text and style and paints it. Each setter stores its value and, when the value
 * can change the text's extent (caption, mnemonic, word wrap, auto size, font), calls Fit to
 * resize before repainting. Fit does nothing unless AutoSize is set. paintEvent fills the
 * background when the caption is opaque, then draws the text with the flags from DrawFlags.
 */
#include "core/VkCCaption.h"

#include "core/MColorUtils.h"
#include "core/MSeams.h"
#include "core/MTwips.h"

#include <QPainter>

VkCCaption::VkCCaption(QWidget* parent) : VkCConstituent(parent)
{
    setMouseTracking(true);
    // Starts with a default font object's settings until SetCaptionFont gives the control's own
    // font.
    m_font = VkCFont().ToQFont();
}

void VkCCaption::SetCaption(const QString& caption)
{
    m_caption = caption;
    Fit();
    update();
}

void VkCCaption::SetAlignment(qint32 alignment)
{
    m_alignment = alignment;
    update();
}

void VkCCaption::SetForeColor(quint32 color)
{
    m_foreColor = color;
    update();
}

void VkCCaption::SetBackColor(quint32 color)
{
    m_backColor = color;
    update();
}

void VkCCaption::SetOpaque(bool opaque)
{
    m_opaque = opaque;
    update();
}

void VkCCaption::SetUseMnemonic(bool useMnemonic)
{
    m_useMnemonic = useMnemonic;
    Fit();
    update();
}

void VkCCaption::SetWordWrap(bool wordWrap)
{
    m_wordWrap = wordWrap;
    Fit();
    update();
}

void VkCCaption::SetAutoSize(bool autoSize)
{
    // No update is needed here: Fit resizes the widget when AutoSize is on.
    m_autoSize = autoSize;
    Fit();
}

void VkCCaption::SetAppearance(qint32 appearance)
{
    m_appearance = appearance;
    update();
}

void VkCCaption::SetEnabled(bool enabled)
{
    setEnabled(enabled);
}

void VkCCaption::SetCaptionFont(const VkFontPtr& font)
{
    // A null font is ignored, and the current font stays.
    if (!font)
        return;
    m_font = font->ToQFont();
    Fit();
    update();
}

void VkCCaption::Fit()
{
    if (!m_autoSize)
        return;
    // A wrap width of -1 leaves lines unbroken; with word wrap, 1500 twips gives a 100-pixel wrap
    // width.
    const int wrapWidth = m_wordWrap ? MTwips::ToPixels(Width()) : -1;
    const QSize size = MSeams::MeasureText(m_caption, m_font, wrapWidth, m_useMnemonic);
    // With word wrap the width stays and only the height follows the text.
    const double width = m_wordWrap ? Width() : MTwips::ToTwips(size.width());
    // Measured pixels go back to twips: a 40 by 13 pixel text gives 600 by 195 twips.
    SetSizeTwips(width, MTwips::ToTwips(size.height()));
}

int VkCCaption::DrawFlags() const
{
    // The text is always top-aligned; any alignment other than 1 or 2 falls back to left.
    int flags = Qt::AlignTop;
    switch (m_alignment) {
    case 1: flags |= Qt::AlignRight; break;
    case 2: flags |= Qt::AlignHCenter; break;
    default: flags |= Qt::AlignLeft; break;
    }
    if (m_wordWrap)
        flags |= Qt::TextWordWrap;
    if (m_useMnemonic)
        flags |= Qt::TextShowMnemonic;
    return flags;
}

void VkCCaption::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    if (m_opaque)
        painter.fillRect(rect(), MColorUtils::ToQColor(m_backColor));
    painter.setFont(m_font);
    const bool enabled = isEnabled();
    if (!enabled) {
        // Disabled text is drawn etched: a light copy under a grey one.
        painter.setPen(MColorUtils::ToQColor(MColorUtils::vb3DHighlight));
        // The light copy is offset one pixel right and down, so it shows as an edge below the grey
        // text.
        painter.drawText(rect().translated(1, 1), DrawFlags(), m_caption);
    }
    painter.setPen(MColorUtils::ToQColor(enabled ? m_foreColor : MColorUtils::vbGrayText));
    painter.drawText(rect(), DrawFlags(), m_caption);
}
