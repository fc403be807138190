/*
 * Implements a frame control: a container whose surface carries a caption constituent and a border
 * shape, with the border drawn through the caption's middle, below it or around it. Most
 * properties live in the two constituents, and the getters read them back from there. Setters
 * check their range, push the value to the caption or shape, rerun UpdateLayout when the geometry
 * depends on it, and then send the property-changed notice. UpdateLayout places the caption by
 * Alignment and the border by VerticalAlignment, using the twips-per-pixel scale, the border width
 * and the margin. Enabling goes through ApplyEnabled, and ReadProperties fills fields without
 * notices, then ends with one enabling step and one layout.
 */
#include "core/VkFrame.h"

#include "core/MTwips.h"
#include "core/VkCCaption.h"
#include "core/VkCClassFactory.h"
#include "core/VkCShape.h"
#include "core/VkHostWindow.h"

#include <cmath>

VENTARO_REGISTER_CONTROL(VkFrame)

namespace {

constexpr quint32 DefaultForeColor = 0x80000012;
constexpr quint32 DefaultBackColor = 0x8000000F;
// In pixels; UpdateLayout converts it to twips for each axis.
constexpr qint32 DefaultBorderMargin = 5;
// The value 2 runs the border's top line through the middle of the caption (see UpdateLayout).
constexpr qint32 DefaultVerticalAlignment = 2;
// Upper bound for SetBorderWidth, in the pixels the shape holds.
constexpr qint32 MaxBorderWidth = 8192;

// Nearest whole number, halves to the even neighbour.
double RoundEven(double value)
{
    // Relies on the default rounding mode: 2.5 gives 2 and 3.5 gives 4, so halves do not all round
    // upward.
    return std::nearbyint(value);
}

} // namespace

VkFrame::VkFrame(QWidget* parent)
    : VkControl(parent), m_shpBorder(new VkCShape(this)), m_lblLabel(new VkCCaption(this))
{
    // The back colour follows the host's from the start; only the flag is set, so nothing is
    // applied or notified.
    SetAmbientBackColorField(true);
    // The border draws its outline only; the caption, made after it, lies on
    // top and covers the line where it crosses.
    m_shpBorder->SetOpaque(false);
    m_lblLabel->SetOpaque(true);
    m_lblLabel->SetAutoSize(true);
    m_lblLabel->SetCaptionFont(Font());
    m_lblLabel->SetCaption(QStringLiteral("Caption"));
    // Only the caption is registered, so its mouse events become the frame's; the border shape
    // gets no mouse handling here.
    AddConstituent(m_lblLabel);
    // Takes no focus (CanGetFocus), which the base constructor cannot ask.
    UpdateFocusPolicy();
}

VkFrame::~VkFrame() = default;

// ---- Properties ---------------------------------------------------------------

quint32 VkFrame::ForeColor() const
{
    return m_lblLabel->ForeColor();
}

void VkFrame::SetForeColor(quint32 color)
{
    // There is no range check: any colour goes to the caption, which draws the text.
    m_lblLabel->SetForeColor(color);
    PropertyChanged(QStringLiteral("ForeColor"));
}

bool VkFrame::Enabled() const
{
    // The caption's own state, which the enabling step keeps equal to the
    // frame's, whatever the frame's own container says.
    return !m_lblLabel->testAttribute(Qt::WA_ForceDisabled);
}

void VkFrame::SetEnabled(bool enabled)
{
    ApplyEnabled(enabled);
    PropertyChanged(QStringLiteral("Enabled"));
}

qint32 VkFrame::BorderStyle() const
{
    // isHidden reflects only the shape's own explicit hide, so the value is right even while the
    // frame itself is not shown.
    return m_shpBorder->isHidden() ? 0 : 1;
}

void VkFrame::SetBorderStyle(qint32 style)
{
    // Values other than 0 and 1 are dropped without a notice.
    if (style != 0 && style != 1)
        return;
    // The caption keeps its place: no layout.
    m_shpBorder->setVisible(style == 1);
    PropertyChanged(QStringLiteral("BorderStyle"));
}

qint32 VkFrame::Alignment() const
{
    return m_lblLabel->Alignment();
}

void VkFrame::SetAlignment(qint32 alignment)
{
    // 0 is left, 1 right and 2 centre, as UpdateLayout places the caption.
    if (alignment < 0 || alignment > 2)
        return;
    m_lblLabel->SetAlignment(alignment);
    UpdateLayout();
    PropertyChanged(QStringLiteral("Alignment"));
}

void VkFrame::SetAppearance(qint32 appearance)
{
    if (appearance != 0 && appearance != 1)
        return;
    SetSurfaceAppearance(appearance);
    m_lblLabel->SetAppearance(appearance);
    PropertyChanged(QStringLiteral("Appearance"));
}

QString VkFrame::Caption() const
{
    return m_lblLabel->Caption();
}

void VkFrame::SetCaption(const QString& caption)
{
    m_lblLabel->SetCaption(caption);
    PropertyChanged(QStringLiteral("Caption"));
    UpdateLayout();
}

bool VkFrame::UseMnemonic() const
{
    return m_lblLabel->UseMnemonic();
}

void VkFrame::SetUseMnemonic(bool useMnemonic)
{
    m_lblLabel->SetUseMnemonic(useMnemonic);
    PropertyChanged(QStringLiteral("UseMnemonic"));
}

void VkFrame::SetBackColor(quint32 color)
{
    // An ambient update (ApplyAmbientBackColor) comes through here with ApplyingAmbient true and
    // must not switch off the rule it serves.
    if (!ApplyingAmbient())
        SetAmbientBackColor(false);
    // Only a flat frame shows the colour, on the surface and behind the caption. A 3D frame keeps
    // its colours, yet AmbientBackColor is still turned off and the notice is still sent.
    if (SurfaceAppearance() == 0) {
        m_lblLabel->SetBackColor(color);
        SetSurfaceBackColor(color);
    }
    PropertyChanged(QStringLiteral("BackColor"));
}

bool VkFrame::WordWrap() const
{
    return m_lblLabel->WordWrap();
}

void VkFrame::SetWordWrap(bool wordWrap)
{
    m_lblLabel->SetWordWrap(wordWrap);
    PropertyChanged(QStringLiteral("WordWrap"));
    UpdateLayout();
}

void VkFrame::SetBorderMargin(qint32 margin)
{
    // Zero is allowed and means no gap between border and caption.
    if (margin < 0)
        return;
    m_borderMargin = margin;
    UpdateLayout();
    PropertyChanged(QStringLiteral("BorderMargin"));
}

void VkFrame::SetVerticalAlignment(qint32 alignment)
{
    if (alignment < 0 || alignment > 2)
        return;
    m_verticalAlignment = alignment;
    UpdateLayout();
    PropertyChanged(QStringLiteral("VerticalAlignment"));
}

void VkFrame::SetBorderColor(quint32 color)
{
    m_borderColor = color;
    // Shown at once, even over a greyed border.
    m_shpBorder->SetBorderColor(color);
    PropertyChanged(QStringLiteral("BorderColor"));
}

void VkFrame::SetBorderDisables(bool disables)
{
    m_borderDisables = disables;
    // Enabled() reads the caption's state, so this reapplies the current state to the widget,
    // caption, contained controls and border colour under the new rule.
    ApplyEnabled(Enabled());
    PropertyChanged(QStringLiteral("BorderDisables"));
}

qint16 VkFrame::BorderWidth() const
{
    return m_shpBorder->BorderWidth();
}

void VkFrame::SetBorderWidth(qint16 width)
{
    // Width in pixels; 0, negatives and anything above MaxBorderWidth are ignored.
    if (width < 1 || width > MaxBorderWidth)
        return;
    m_shpBorder->SetBorderWidth(width);
    UpdateLayout();
    PropertyChanged(QStringLiteral("BorderWidth"));
}

qint32 VkFrame::BorderShape() const
{
    return m_shpBorder->Shape();
}

void VkFrame::SetBorderShape(qint32 shape)
{
    // Shapes outside the span from VkCShape::Rectangle to VkCShape::RoundedSquare are ignored.
    if (shape < VkCShape::Rectangle || shape > VkCShape::RoundedSquare)
        return;
    m_shpBorder->SetShape(shape);
    UpdateLayout();
    PropertyChanged(QStringLiteral("BorderShape"));
}

// ---- Enabling ---------------------------------------------------------------------

QList<VkControl*> VkFrame::ContainedControls() const
{
    // On a host, the window knows which controls it placed inside this container.
    if (const VkHostWindow* host = Host())
        return host->ContainedControls(this);
    // Not on a host window: the controls placed on the surface directly.
    return findChildren<VkControl*>(Qt::FindDirectChildrenOnly);
}

void VkFrame::ApplyEnabled(bool enabled)
{
    // Qt's setEnabled on the frame's widget reaches its child widgets implicitly; the calls below
    // also set the caption's and each contained control's own state.
    setEnabled(enabled);
    m_lblLabel->SetEnabled(enabled);
    // Also those the host had disabled on their own.
    for (VkControl* control : ContainedControls())
        control->SetEnabled(enabled);
    // For example, disabling with BorderDisables true shows GreyedBorderColor, while with it false
    // the border keeps m_borderColor; enabling always restores m_borderColor.
    m_shpBorder->SetBorderColor(enabled || !m_borderDisables ? m_borderColor : GreyedBorderColor);
}

// ---- Layout -------------------------------------------------------------------------

void VkFrame::ApplyFont()
{
    m_lblLabel->SetCaptionFont(Font());
}

void VkFrame::UpdateLayout()
{
    // Re-entry guard: the constituent setters below may lead back here, and a nested call then
    // returns without laying out.
    if (m_layingOut)
        return;
    m_layingOut = true;

    const double twipsX = MTwips::TwipsPerPixelX();
    const double twipsY = MTwips::TwipsPerPixelY();
    const double borderWidth = m_shpBorder->BorderWidth();
    // Border width and margin in pixels become twips per axis; at 15 twips per pixel, width 1 and
    // margin 5 give bX 15 and mX 75.
    const double bX = RoundEven(borderWidth * twipsX);
    const double bY = RoundEven(borderWidth * twipsY);
    // A negative margin, which only ReadProperties can store, counts as 0.
    const double mX = m_borderMargin > 0 ? RoundEven(m_borderMargin * twipsX) : 0;
    const double mY = m_borderMargin > 0 ? RoundEven(m_borderMargin * twipsY) : 0;

    // Without a caption, the border fills the whole inner area from the top.
    if (m_lblLabel->Caption().isEmpty()) {
        m_lblLabel->hide();
        m_shpBorder->SetTop(0);
        m_shpBorder->SetWidth(ScaleWidth());
        m_shpBorder->SetHeight(ScaleHeight());
    } else {
        // Measure the text again.
        m_lblLabel->SetCaption(m_lblLabel->Caption());
        m_lblLabel->update();

        // The sizes are read after the caption was re-set; it auto-sizes (constructor), so they
        // fit the text under the current font and wrap setting.
        const double width = Width();
        const double labelWidth = m_lblLabel->Width();
        const double labelHeight = m_lblLabel->Height();
        switch (m_lblLabel->Alignment()) {
        // Right alignment example: frame width 3000, caption 600, mX 75 and bX 15 put the caption
        // at 2310. Centre splits the spare width and ignores margin and border; left starts at mX
        // + bX (90).
        case 1: m_lblLabel->SetLeft(width - (labelWidth + mX + bX)); break;
        case 2: m_lblLabel->SetLeft(MTwips::HalfRounded(width - labelWidth)); break;
        default: m_lblLabel->SetLeft(mX + bX); break;
        }

        // Values outside 0..2, which only ReadProperties can store, leave the tops of the caption
        // and the border unchanged.
        switch (m_verticalAlignment) {
        case 1:
            // The caption sits inside the border, below its top line by the border width and
            // margin.
            m_lblLabel->SetTop(mY + bY);
            m_shpBorder->SetTop(0);
            break;
        case 2:
            // The border's top line runs through the middle of the caption.
            m_lblLabel->SetTop(0);
            m_shpBorder->SetTop(m_lblLabel->Top() + MTwips::HalfRounded(labelHeight));
            break;
        case 0:
            m_lblLabel->SetTop(0);
            // The border begins below the caption plus the vertical margin.
            m_shpBorder->SetTop(labelHeight + m_lblLabel->Top() + mY);
            break;
        default: break;
        }

        // The border always spans the whole inner width, whatever the caption's size.
        m_shpBorder->SetWidth(ScaleWidth());
        // A frame lower than its caption keeps the border's last height.
        const double borderHeight = ScaleHeight() - m_shpBorder->Top();
        if (borderHeight >= 0)
            m_shpBorder->SetHeight(borderHeight);
        m_lblLabel->show();
    }

    // Inner edge of the border's top line: its top plus the line width, converted with twipsX and
    // kept as float.
    m_topBorderOffset = static_cast<float>(m_shpBorder->Top() + borderWidth * twipsX);
    m_layingOut = false;
}

// ---- Persistence ----------------------------------------------------------------

void VkFrame::InitProperties()
{
    SetDesignModeField(false);
    // The frame goes flat first so that the following SetBackColor, which only a flat frame
    // applies, takes effect.
    SetAppearance(0);
    SetBackColor(Ambient().BackColor());
    SetForeColor(Ambient().ForeColor());
    SetControlGroupField(QString());
    // Gives the frame a fresh private font object before SetFont copies the ambient font.
    AdoptFont(VkCFont::Create());
    SetFont(Ambient().Font());
    // The SetBackColor call above came from outside and turned the rule off; this turns it back on
    // without applying anything.
    SetAmbientBackColorField(true);
    // These fields are set directly, with no layout and no notice.
    m_borderMargin = DefaultBorderMargin;
    m_shpBorder->SetLeft(0);
    m_shpBorder->SetTop(0);
    m_verticalAlignment = DefaultVerticalAlignment;
    // The shape keeps its own colour until the next enabling step.
    m_borderColor = 0;
    m_borderDisables = false;
}

void VkFrame::ReadProperties(const VkCPropertyBag& bag)
{
    // Values go straight to where they live: no range checks, no notices.
    const qint32 appearance = bag.ReadLong(QStringLiteral("Appearance"), 1);
    // The bag's default Appearance is 1 (3D), while InitProperties starts a new frame flat.
    SetSurfaceAppearance(appearance);
    m_lblLabel->SetAppearance(appearance);
    m_lblLabel->SetForeColor(bag.ReadColor(QStringLiteral("ForeColor"), DefaultForeColor));
    m_lblLabel->SetEnabled(bag.ReadBool(QStringLiteral("Enabled"), true));
    // The bag's font object becomes the private one without a copy; ApplyFont then hands it to the
    // caption.
    AdoptFont(bag.ReadFont(QStringLiteral("Font"), Ambient().Font()));
    ApplyFont();
    m_shpBorder->setVisible(bag.ReadLong(QStringLiteral("BorderStyle"), 1) == 1);
    m_lblLabel->SetAlignment(bag.ReadLong(QStringLiteral("Alignment"), 0));
    m_lblLabel->SetCaption(bag.ReadString(QStringLiteral("Caption"), QStringLiteral("Label")));
    m_lblLabel->SetUseMnemonic(bag.ReadBool(QStringLiteral("UseMnemonic"), true));
    SetSurfaceBackColor(bag.ReadColor(QStringLiteral("BackColor"), DefaultBackColor));
    SetDesignModeField(bag.ReadBool(QStringLiteral("DesignMode"), false));
    SetAmbientBackColorField(bag.ReadBool(QStringLiteral("AmbientBackColor"), true));
    SetControlGroupField(bag.ReadString(QStringLiteral("ControlGroup"), QString()));
    m_lblLabel->SetWordWrap(bag.ReadBool(QStringLiteral("WordWrap"), false));
    m_borderMargin = bag.ReadLong(QStringLiteral("BorderMargin"), DefaultBorderMargin);
    m_verticalAlignment = bag.ReadLong(QStringLiteral("VerticalAlignment"), DefaultVerticalAlignment);
    m_borderColor = bag.ReadColor(QStringLiteral("BorderColor"), 0);
    // The colour is pushed to the shape at once; the enabling step below may replace it with the
    // greyed colour.
    m_shpBorder->SetBorderColor(m_borderColor);
    m_shpBorder->SetBorderWidth(bag.ReadInteger(QStringLiteral("BorderWidth"), 1));
    m_borderDisables = bag.ReadBool(QStringLiteral("BorderDisables"), false);
    m_shpBorder->SetShape(bag.ReadLong(QStringLiteral("BorderShape"), VkCShape::Rectangle));

    // A 3D frame leaves the caption its own back colour.
    if (SurfaceAppearance() == 0)
        m_lblLabel->SetBackColor(SurfaceBackColor());
    // Enabled() reads the caption's state that was set from the bag above, so this spreads the
    // stored state to the widget, the contained controls and the border.
    ApplyEnabled(Enabled());
    // One layout runs once every value is in place, since none of the direct assignments ran it.
    UpdateLayout();
}

void VkFrame::WriteProperties(VkCPropertyBag& bag) const
{
    // Each value is written with the same default that ReadProperties uses for it; keys go by
    // name, so the order need not match.
    bag.WriteColor(QStringLiteral("ForeColor"), ForeColor(), DefaultForeColor);
    bag.WriteBool(QStringLiteral("Enabled"), Enabled(), true);
    bag.WriteFont(QStringLiteral("Font"), Font(), Ambient().Font());
    bag.WriteLong(QStringLiteral("BorderStyle"), BorderStyle(), 1);
    bag.WriteLong(QStringLiteral("Alignment"), Alignment(), 0);
    bag.WriteLong(QStringLiteral("Appearance"), Appearance(), 1);
    bag.WriteString(QStringLiteral("Caption"), Caption(), QStringLiteral("Label"));
    bag.WriteBool(QStringLiteral("UseMnemonic"), UseMnemonic(), true);
    bag.WriteBool(QStringLiteral("DesignMode"), DesignMode(), false);
    // BackColor() is the base class's, which reads the surface colour.
    bag.WriteColor(QStringLiteral("BackColor"), BackColor(), DefaultBackColor);
    bag.WriteString(QStringLiteral("ControlGroup"), ControlGroup(), QString());
    bag.WriteBool(QStringLiteral("AmbientBackColor"), AmbientBackColor(), true);
    bag.WriteBool(QStringLiteral("WordWrap"), WordWrap(), false);
    bag.WriteLong(QStringLiteral("BorderMargin"), m_borderMargin, DefaultBorderMargin);
    bag.WriteLong(QStringLiteral("VerticalAlignment"), m_verticalAlignment, DefaultVerticalAlignment);
    bag.WriteColor(QStringLiteral("BorderColor"), m_borderColor, 0);
    bag.WriteBool(QStringLiteral("BorderDisables"), m_borderDisables, false);
    bag.WriteInteger(QStringLiteral("BorderWidth"), BorderWidth(), 1);
    bag.WriteLong(QStringLiteral("BorderShape"), BorderShape(), VkCShape::Rectangle);
}

// An entry's position is its field index in the archive string, so adding or moving one changes
// how stored strings are read. Each setter runs with its range check and notice, unlike in
// ReadProperties.
QList<VkCArchiveField> VkFrame::ArchiveFields()
{
    // Appearance comes before BackColor so that a flat frame's colour is
    // applied; BackColor turns AmbientBackColor off and the next field may
    // turn it on again.
    return {
        VkCArchiveField::String([this] { return Caption(); }, [this](const QString& v) { SetCaption(v); }),
        VkCArchiveField::Long([this] { return Alignment(); }, [this](qint32 v) { SetAlignment(v); }),
        VkCArchiveField::Long([this] { return VerticalAlignment(); },
                              [this](qint32 v) { SetVerticalAlignment(v); }),
        VkCArchiveField::Long([this] { return Appearance(); }, [this](qint32 v) { SetAppearance(v); }),
        VkCArchiveField::SurfaceSetting(),
        VkCArchiveField::Color([this] { return BackColor(); }, [this](quint32 v) { SetBackColor(v); }),
        VkCArchiveField::Bool([this] { return AmbientBackColor(); },
                              [this](bool v) { SetAmbientBackColor(v); }),
        VkCArchiveField::Long([this] { return BorderStyle(); }, [this](qint32 v) { SetBorderStyle(v); }),
        VkCArchiveField::Integer([this] { return BorderWidth(); }, [this](qint16 v) { SetBorderWidth(v); }),
        VkCArchiveField::Long([this] { return BorderMargin(); }, [this](qint32 v) { SetBorderMargin(v); }),
        VkCArchiveField::Color([this] { return BorderColor(); }, [this](quint32 v) { SetBorderColor(v); }),
        VkCArchiveField::Bool([this] { return BorderDisables(); },
                              [this](bool v) { SetBorderDisables(v); }),
        VkCArchiveField::Color([this] { return ForeColor(); }, [this](quint32 v) { SetForeColor(v); }),
        VkCArchiveField::Font([this] { return Font(); }, [this](const VkFontPtr& v) { SetFont(v); }),
        VkCArchiveField::Bool([this] { return UseMnemonic(); }, [this](bool v) { SetUseMnemonic(v); }),
        VkCArchiveField::Bool([this] { return WordWrap(); }, [this](bool v) { SetWordWrap(v); }),
        VkCArchiveField::Bool([this] { return DesignMode(); }, [this](bool v) { SetDesignMode(v); }),
        VkCArchiveField::String([this] { return ControlGroup(); },
                                [this](const QString& v) { SetControlGroup(v); }),
        VkCArchiveField::Long([this] { return BorderShape(); }, [this](qint32 v) { SetBorderShape(v); }),
    };
}
