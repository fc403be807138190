/*
 * Implements a label control that hands its caption, text colour, horizontal alignment, mnemonic
 * and word wrap to one VkCCaption child, and keeps vertical alignment, border margin and its own
 * AutoSize flag itself. Each setter that changes geometry calls UpdateLayout. UpdateLayout either
 * sizes the control to the caption, or sizes and places the caption inside the control less the
 * margin. A new instance gets its values from InitProperties. A property bag fills and saves them
 * through ReadProperties and WriteProperties, whose defaults must match. ArchiveFields routes each
 * value through the public setters.
 */
#include "core/VkLabel.h"

#include "core/MTwips.h"
#include "core/VkCCaption.h"
#include "core/VkCClassFactory.h"

#include <cmath>

VENTARO_REGISTER_CONTROL(VkLabel)

namespace {

// These defaults are shared by the constructor, ReadProperties and WriteProperties. A value left
// out of a bag reads back as whatever the default is at read time.
constexpr quint32 DefaultForeColor = 0x80000012;
constexpr quint32 DefaultBackColor = 0x80000005;
const QString DefaultCaption = QStringLiteral("Label");

} // namespace

VkLabel::VkLabel(QWidget* parent) : VkControl(parent), m_lblLabel(new VkCCaption(this))
{
    m_lblLabel->SetForeColor(DefaultForeColor);
    m_lblLabel->SetCaptionFont(Font());
    // The caption label fits its text from the start, so AutoSize read from
    // a layout takes the caption's size on the first layout.
    m_lblLabel->SetAutoSize(true);
    m_lblLabel->SetCaption(DefaultCaption);
    AddConstituent(m_lblLabel);
    SetAmbientBackColorField(true);
    // CanGetFocus is overridden to return false, but a virtual call made inside the VkControl
    // constructor reaches the base version, so the focus policy is worked out again here.
    UpdateFocusPolicy();
}

VkLabel::~VkLabel() = default;

quint32 VkLabel::ForeColor() const
{
    return m_lblLabel->ForeColor();
}

void VkLabel::SetForeColor(quint32 color)
{
    m_lblLabel->SetForeColor(color);
    PropertyChanged(QStringLiteral("ForeColor"));
}

void VkLabel::SetEnabled(bool enabled)
{
    setEnabled(enabled);
    m_lblLabel->SetEnabled(enabled);
    PropertyChanged(QStringLiteral("Enabled"));
}

void VkLabel::SetBorderStyle(qint32 style)
{
    // Any value other than 0 or 1 is dropped without a notice, and the current style stays.
    if (style != 0 && style != 1)
        return;
    SetSurfaceBorderStyle(style);
    PropertyChanged(QStringLiteral("BorderStyle"));
}

qint32 VkLabel::Alignment() const
{
    return m_lblLabel->Alignment();
}

void VkLabel::SetAlignment(qint32 alignment)
{
    // Only 0 (left), 1 (right) and 2 (centre) are taken; UpdateLayout then moves the caption to
    // the new side.
    if (alignment < 0 || alignment > 2)
        return;
    m_lblLabel->SetAlignment(alignment);
    UpdateLayout();
    PropertyChanged(QStringLiteral("Alignment"));
}

void VkLabel::SetAppearance(qint32 appearance)
{
    if (appearance != 0 && appearance != 1)
        return;
    SetSurfaceAppearance(appearance);
    // When the back colour follows the ambient one it is applied again, since the surface
    // appearance just changed.
    if (AmbientBackColor())
        ApplyAmbientBackColor();
    PropertyChanged(QStringLiteral("Appearance"));
}

QString VkLabel::Caption() const
{
    return m_lblLabel->Caption();
}

void VkLabel::SetCaption(const QString& caption)
{
    m_lblLabel->SetCaption(caption);
    PropertyChanged(QStringLiteral("Caption"));
    UpdateLayout();
}

bool VkLabel::UseMnemonic() const
{
    return m_lblLabel->UseMnemonic();
}

void VkLabel::SetUseMnemonic(bool useMnemonic)
{
    m_lblLabel->SetUseMnemonic(useMnemonic);
    PropertyChanged(QStringLiteral("UseMnemonic"));
}

void VkLabel::SetAutoSize(bool autoSize)
{
    m_autoSize = autoSize;
    PropertyChanged(QStringLiteral("AutoSize"));
    UpdateLayout();
}

bool VkLabel::WordWrap() const
{
    return m_lblLabel->WordWrap();
}

void VkLabel::SetWordWrap(bool wordWrap)
{
    m_lblLabel->SetWordWrap(wordWrap);
    PropertyChanged(QStringLiteral("WordWrap"));
    UpdateLayout();
}

void VkLabel::SetVerticalAlignment(qint32 alignment)
{
    if (alignment < 0 || alignment > 2)
        return;
    m_verticalAlignment = alignment;
    UpdateLayout();
    PropertyChanged(QStringLiteral("VerticalAlignment"));
}

void VkLabel::SetBorderMargin(qint32 margin)
{
    // Negative margins are ignored; a margin of 0 skips the pixel-to-twips conversion in
    // UpdateLayout.
    if (margin < 0)
        return;
    m_borderMargin = margin;
    UpdateLayout();
    PropertyChanged(QStringLiteral("BorderMargin"));
}

void VkLabel::ApplyFont()
{
    m_lblLabel->SetCaptionFont(Font());
}

void VkLabel::UpdateLayout()
{
    // Sizing the control to its caption runs the layout again.
    if (m_layingOut)
        return;
    // The flag is cleared only at the end, so any SetWidth, SetHeight or caption change below that
    // leads back here returns at once.
    m_layingOut = true;
    double marginX = 0;
    double marginY = 0;
    if (m_borderMargin > 0) {
        // BorderMargin is in pixels and the layout is in twips: with 15 twips per pixel and a
        // margin of 2, marginX is 30.
        marginX = std::nearbyint(m_borderMargin * MTwips::TwipsPerPixelX());
        marginY = std::nearbyint(m_borderMargin * MTwips::TwipsPerPixelY());
    }
    if (m_autoSize) {
        m_lblLabel->SetLeft(0);
        m_lblLabel->SetTop(0);
        // In this mode the caption is pinned to the corner and the control takes its size; the
        // margins are not used.
        SetWidth(m_lblLabel->Width());
        SetHeight(m_lblLabel->Height());
    } else {
        const double width = Width();
        const double height = Height();
        // The caption's AutoSize is turned off so that it takes the width and height given below.
        m_lblLabel->SetAutoSize(false);
        // The margin comes off both sides and the result clamps at 0: height 300 with marginY 30
        // gives 240, and height 50 gives 0.
        m_lblLabel->SetHeight(height > 2 * marginY ? height - 2 * marginY : 0);
        m_lblLabel->SetWidth(width > 2 * marginX ? width - 2 * marginX : 0);
        // Fit the text again (with word wrap inside the width just given).
        m_lblLabel->SetAutoSize(true);
        // The caption gets its own text again with AutoSize back on, so captionWidth and
        // captionHeight below are read after it refits inside the width just set.
        m_lblLabel->SetCaption(m_lblLabel->Caption());
        m_lblLabel->update();
        const double captionWidth = m_lblLabel->Width();
        const double captionHeight = m_lblLabel->Height();
        switch (m_lblLabel->Alignment()) {
        // Right alignment ends the caption marginX before the right edge: width 1500, caption 900
        // and margin 30 give left 570. Any value other than 1 or 2 falls to the left placement.
        case 1: m_lblLabel->SetLeft(width - (captionWidth + marginX)); break;
        // Centring uses half the spare width and does not apply the margin.
        case 2: m_lblLabel->SetLeft(MTwips::HalfRounded(width - captionWidth)); break;
        default: m_lblLabel->SetLeft(marginX); break;
        }
        switch (m_verticalAlignment) {
        case 0: m_lblLabel->SetTop(marginY); break;
        // Bottom mirrors right; 2 and any other value centre vertically.
        case 1: m_lblLabel->SetTop(height - (captionHeight + marginY)); break;
        default: m_lblLabel->SetTop(MTwips::HalfRounded(height - captionHeight)); break;
        }
    }
    m_layingOut = false;
}

void VkLabel::InitProperties()
{
    // BackColor and ForeColor go through their setters and raise notices; the rest are written
    // straight to fields with no layout pass.
    SetDesignModeField(false);
    m_autoSize = false;
    SetBackColor(Ambient().BackColor());
    SetForeColor(Ambient().ForeColor());
    SetControlGroupField(QString());
    AdoptFont(VkCFont::Create());
    SetFont(Ambient().Font());
    SetAmbientBackColorField(true);
    m_verticalAlignment = 2;
    m_borderMargin = 2;
}

void VkLabel::ReadProperties(const VkCPropertyBag& bag)
{
    // Values are stored without range checks, notices or a layout pass; each default here must
    // equal the one WriteProperties passes for the same name.
    m_lblLabel->SetForeColor(bag.ReadColor(QStringLiteral("ForeColor"), DefaultForeColor));
    setEnabled(bag.ReadBool(QStringLiteral("Enabled"), true));
    // The bag hands out a new font object: adopting it shares nothing.
    AdoptFont(bag.ReadFont(QStringLiteral("Font"), Ambient().Font()));
    ApplyFont();
    SetSurfaceBorderStyle(bag.ReadLong(QStringLiteral("BorderStyle"), 0));
    m_lblLabel->SetAlignment(bag.ReadLong(QStringLiteral("Alignment"), 0));
    SetSurfaceAppearance(bag.ReadLong(QStringLiteral("Appearance"), 1));
    m_lblLabel->SetCaption(bag.ReadString(QStringLiteral("Caption"), DefaultCaption));
    m_lblLabel->SetUseMnemonic(bag.ReadBool(QStringLiteral("UseMnemonic"), true));
    SetDesignModeField(bag.ReadBool(QStringLiteral("DesignMode"), false));
    m_autoSize = bag.ReadBool(QStringLiteral("AutoSize"), false);
    SetSurfaceBackColor(bag.ReadColor(QStringLiteral("BackColor"), DefaultBackColor));
    SetControlGroupField(bag.ReadString(QStringLiteral("ControlGroup"), QString()));
    SetAmbientBackColorField(bag.ReadBool(QStringLiteral("AmbientBackColor"), true));
    m_lblLabel->SetWordWrap(bag.ReadBool(QStringLiteral("WordWrap"), false));
    m_verticalAlignment = bag.ReadLong(QStringLiteral("VerticalAlignment"), 2);
    m_borderMargin = bag.ReadLong(QStringLiteral("BorderMargin"), 2);
    // This runs last so the caption follows the Enabled value read at the top.
    m_lblLabel->SetEnabled(Enabled());
}

void VkLabel::WriteProperties(VkCPropertyBag& bag) const
{
    // Each third argument is the default ReadProperties also uses; change both together.
    bag.WriteColor(QStringLiteral("ForeColor"), ForeColor(), DefaultForeColor);
    bag.WriteBool(QStringLiteral("Enabled"), Enabled(), true);
    bag.WriteFont(QStringLiteral("Font"), Font(), Ambient().Font());
    bag.WriteLong(QStringLiteral("BorderStyle"), BorderStyle(), 0);
    bag.WriteLong(QStringLiteral("Alignment"), Alignment(), 0);
    bag.WriteLong(QStringLiteral("Appearance"), Appearance(), 1);
    bag.WriteString(QStringLiteral("Caption"), Caption(), DefaultCaption);
    bag.WriteBool(QStringLiteral("UseMnemonic"), UseMnemonic(), true);
    bag.WriteBool(QStringLiteral("DesignMode"), DesignMode(), false);
    bag.WriteBool(QStringLiteral("AutoSize"), m_autoSize, false);
    bag.WriteColor(QStringLiteral("BackColor"), BackColor(), DefaultBackColor);
    bag.WriteString(QStringLiteral("ControlGroup"), ControlGroup(), QString());
    bag.WriteBool(QStringLiteral("AmbientBackColor"), AmbientBackColor(), true);
    bag.WriteBool(QStringLiteral("WordWrap"), WordWrap(), false);
    bag.WriteLong(QStringLiteral("VerticalAlignment"), m_verticalAlignment, 2);
    bag.WriteLong(QStringLiteral("BorderMargin"), m_borderMargin, 2);
}

QList<VkCArchiveField> VkLabel::ArchiveFields()
{
    // Each entry pairs a getter with the public setter, so archived values get the range checks,
    // layout passes and notices that ReadProperties skips. SurfaceSetting takes no accessors here.
    return {
        VkCArchiveField::String([this] { return Caption(); }, [this](const QString& v) { SetCaption(v); }),
        VkCArchiveField::Long([this] { return Alignment(); }, [this](qint32 v) { SetAlignment(v); }),
        VkCArchiveField::Long([this] { return VerticalAlignment(); }, [this](qint32 v) { SetVerticalAlignment(v); }),
        VkCArchiveField::Bool([this] { return AutoSize(); }, [this](bool v) { SetAutoSize(v); }),
        VkCArchiveField::Long([this] { return Appearance(); }, [this](qint32 v) { SetAppearance(v); }),
        VkCArchiveField::SurfaceSetting(),
        VkCArchiveField::Color([this] { return BackColor(); }, [this](quint32 v) { SetBackColor(v); }),
        VkCArchiveField::Bool([this] { return AmbientBackColor(); }, [this](bool v) { SetAmbientBackColor(v); }),
        VkCArchiveField::Long([this] { return BorderStyle(); }, [this](qint32 v) { SetBorderStyle(v); }),
        VkCArchiveField::Long([this] { return BorderMargin(); }, [this](qint32 v) { SetBorderMargin(v); }),
        VkCArchiveField::Color([this] { return ForeColor(); }, [this](quint32 v) { SetForeColor(v); }),
        VkCArchiveField::Font([this] { return Font(); }, [this](const VkFontPtr& v) { SetFont(v); }),
        VkCArchiveField::Bool([this] { return UseMnemonic(); }, [this](bool v) { SetUseMnemonic(v); }),
        VkCArchiveField::Bool([this] { return WordWrap(); }, [this](bool v) { SetWordWrap(v); }),
        VkCArchiveField::Bool([this] { return DesignMode(); }, [this](bool v) { SetDesignMode(v); }),
        VkCArchiveField::String([this] { return ControlGroup(); }, [this](const QString& v) { SetControlGroup(v); }),
    };
}
