/*
 * Implements a lamp control drawn by one VkCShape child that UpdateLayout stretches over the whole
 * control. The shape is filled with ColorOn while Lit and ColorOff otherwise, and has an optional
 * solid inside outline. A VkCTimer, enabled only in ambient user mode by UpdateFlash, calls
 * OnFlashTick, which toggles Lit through SetLit. The public setters check ranges and send notices.
 * ReadProperties instead fills the fields directly and then applies them in one pass through
 * FillLamp, ApplyOutline and UpdateFlash. m_closing, set in the destructor, makes any late tick do
 * nothing.
 */
#include "core/VkLed.h"

#include "core/VkCClassFactory.h"
#include "core/VkCShape.h"
#include "core/VkCTimer.h"

VENTARO_REGISTER_CONTROL(VkLed)

namespace {

constexpr quint32 DefaultColorOn = 0x00FF00;
constexpr quint32 DefaultColorOff = 0xFFFFFF;
constexpr qint32 DefaultShape = VkCShape::Circle;
constexpr qint32 DefaultFlashInterval = 500;
// This is the upper bound for SetBorderWidth and the clamp that ApplyOutline applies to stored
// widths.
constexpr qint32 MaxBorderWidth = 8192;

} // namespace

VkLed::VkLed(QWidget* parent)
    : VkControl(parent), m_shpLed(new VkCShape(this)), m_timer(new VkCTimer(this))
{
    // Before anything is applied the lamp is a white circle with a thin
    // black outline.
    m_shpLed->SetShape(DefaultShape);
    m_shpLed->SetOpaque(true);
    m_shpLed->SetBackColor(DefaultColorOff);
    m_shpLed->SetBorderColor(0x000000);
    m_shpLed->SetBorderStyle(VkCShape::BorderInsideSolid);
    m_shpLed->SetBorderWidth(1);
    // Each tick flips Lit through OnFlashTick.
    connect(m_timer, &VkCTimer::Timer, this, &VkLed::OnFlashTick);
    // Takes no focus (CanGetFocus), which the base constructor cannot ask.
    UpdateFocusPolicy();
}

VkLed::~VkLed()
{
    // A tick dispatched while we go must find nothing to toggle.
    m_closing = true;
    // The timer is deleted here, after m_closing is set, rather than left to QObject's deletion of
    // children, which runs after this body.
    delete m_timer;
    m_timer = nullptr;
}

void VkLed::SetLit(bool lit)
{
    // FillLamp and the Lit notice run on every call, but Change fires only on a real flip:
    // SetLit(true) twice in a row raises Change once.
    const bool changed = lit != m_lit;
    m_lit = lit;
    FillLamp();
    PropertyChanged(QStringLiteral("Lit"));
    if (changed)
        emit Change();
}

qint32 VkLed::LedShape() const
{
    return m_shpLed->Shape();
}

void VkLed::SetLedShape(qint32 shape)
{
    // Kinds outside Rectangle..RoundedSquare are ignored, with no notice.
    if (shape < VkCShape::Rectangle || shape > VkCShape::RoundedSquare)
        return;
    m_shpLed->SetShape(shape);
    UpdateLayout();
    PropertyChanged(QStringLiteral("LedShape"));
}

void VkLed::SetColorOn(quint32 color)
{
    m_colorOn = color;
    // The lamp is refilled only when the changed colour is the one showing; the other colour is
    // used on the next SetLit.
    if (m_lit)
        FillLamp();
    PropertyChanged(QStringLiteral("ColorOn"));
}

void VkLed::SetColorOff(quint32 color)
{
    m_colorOff = color;
    if (!m_lit)
        FillLamp();
    PropertyChanged(QStringLiteral("ColorOff"));
}

void VkLed::SetBorderWidth(qint16 width)
{
    // Negative widths and widths above MaxBorderWidth are ignored.
    if (width < 0 || width > MaxBorderWidth)
        return;
    if (width >= 1) {
        m_shpLed->SetBorderStyle(VkCShape::BorderInsideSolid);
        m_shpLed->SetBorderWidth(width);
    } else {
        // The width stays as it was: a later width brings the outline back.
        m_shpLed->SetBorderStyle(VkCShape::BorderNone);
    }
    // The width is stored even when it is 0, so BorderWidth reports 0 and ApplyOutline keeps the
    // outline off after a property-bag read.
    m_borderWidth = width;
    PropertyChanged(QStringLiteral("BorderWidth"));
}

void VkLed::SetFlashEnabled(bool enabled)
{
    m_flashEnabled = enabled;
    // In design mode only the flag is stored; a later UpdateFlash in user mode applies it.
    if (Ambient().UserMode())
        UpdateFlash();
    PropertyChanged(QStringLiteral("FlashEnabled"));
}

void VkLed::SetFlashInterval(qint32 interval)
{
    if (interval < 0)
        return;
    m_flashInterval = interval;
    // Also in the designer: the timer only runs once UpdateFlash enables it.
    m_timer->setInterval(interval);
    PropertyChanged(QStringLiteral("FlashInterval"));
}

void VkLed::UpdateFlash()
{
    // Outside user mode the timer is left untouched; it is enabled only here, so the lamp does not
    // blink in the designer.
    if (!Ambient().UserMode())
        return;
    m_timer->setInterval(m_flashInterval);
    m_timer->setEnabled(m_flashEnabled);
}

void VkLed::OnFlashTick()
{
    if (m_closing)
        return;
    // The toggle goes through SetLit, so each tick refills the lamp and raises the Lit notice and
    // Change.
    SetLit(!m_lit);
}

void VkLed::FillLamp()
{
    m_shpLed->SetBackColor(m_lit ? m_colorOn : m_colorOff);
}

void VkLed::ApplyOutline()
{
    if (m_borderWidth >= 1) {
        m_shpLed->SetBorderStyle(VkCShape::BorderInsideSolid);
        // m_borderWidth can hold any stored long, so it is clamped here: a stored 10000 draws as
        // 8192.
        m_shpLed->SetBorderWidth(static_cast<qint16>(qMin(m_borderWidth, MaxBorderWidth)));
    } else {
        m_shpLed->SetBorderStyle(VkCShape::BorderNone);
    }
}

void VkLed::UpdateLayout()
{
    m_shpLed->Move(0, 0, Width(), Height());
}

// ---- Persistence ------------------------------------------------------------

void VkLed::InitProperties()
{
    // The lamp keeps its first look and the timer is left alone.
    m_lit = false;
    m_colorOff = DefaultColorOff;
    m_colorOn = DefaultColorOn;
    m_borderWidth = 1;
    SetDesignModeField(false);
    SetControlGroupField(QString());
    m_flashEnabled = false;
    m_flashInterval = DefaultFlashInterval;
}

void VkLed::ReadProperties(const VkCPropertyBag& bag)
{
    // Stored values are taken as they are: no range checks, no notices, no
    // Change. A stored shape kind outside 0..5 leaves the lamp's kind alone;
    // a negative interval leaves the timer stopped.
    setEnabled(bag.ReadBool(QStringLiteral("Enabled"), true));
    m_lit = bag.ReadBool(QStringLiteral("Lit"), false);
    m_colorOn = bag.ReadColor(QStringLiteral("ColorOn"), DefaultColorOn);
    m_colorOff = bag.ReadColor(QStringLiteral("ColorOff"), DefaultColorOff);
    m_shpLed->SetShape(bag.ReadLong(QStringLiteral("LedShape"), DefaultShape));
    SetDesignModeField(bag.ReadBool(QStringLiteral("DesignMode"), false));
    m_borderWidth = bag.ReadLong(QStringLiteral("BorderWidth"), 1);
    SetControlGroupField(bag.ReadString(QStringLiteral("ControlGroup"), QString()));
    m_flashEnabled = bag.ReadBool(QStringLiteral("FlashEnabled"), false);
    m_flashInterval = bag.ReadLong(QStringLiteral("FlashInterval"), DefaultFlashInterval);

    // These are applied only after every field is read, since FillLamp needs Lit and both colours,
    // and UpdateFlash needs both flash fields.
    FillLamp();
    ApplyOutline();
    UpdateFlash();
}

void VkLed::WriteProperties(VkCPropertyBag& bag) const
{
    // The third arguments are the same defaults ReadProperties uses; keep both in step.
    bag.WriteBool(QStringLiteral("Enabled"), Enabled(), true);
    bag.WriteBool(QStringLiteral("Lit"), m_lit, false);
    bag.WriteColor(QStringLiteral("ColorOn"), m_colorOn, DefaultColorOn);
    bag.WriteColor(QStringLiteral("ColorOff"), m_colorOff, DefaultColorOff);
    bag.WriteLong(QStringLiteral("LedShape"), LedShape(), DefaultShape);
    bag.WriteBool(QStringLiteral("DesignMode"), DesignMode(), false);
    bag.WriteLong(QStringLiteral("BorderWidth"), m_borderWidth, 1);
    bag.WriteString(QStringLiteral("ControlGroup"), ControlGroup(), QString());
    bag.WriteBool(QStringLiteral("FlashEnabled"), m_flashEnabled, false);
    bag.WriteLong(QStringLiteral("FlashInterval"), m_flashInterval, DefaultFlashInterval);
}

QList<VkCArchiveField> VkLed::ArchiveFields()
{
    // These entries go through the public setters, so archived values get range checks and
    // notices, and an archived Lit that differs from the current one raises Change.
    return {
        VkCArchiveField::Long([this] { return LedShape(); }, [this](qint32 v) { SetLedShape(v); }),
        VkCArchiveField::Color([this] { return ColorOn(); }, [this](quint32 v) { SetColorOn(v); }),
        VkCArchiveField::Color([this] { return ColorOff(); }, [this](quint32 v) { SetColorOff(v); }),
        VkCArchiveField::Bool([this] { return Lit(); }, [this](bool v) { SetLit(v); }),
        VkCArchiveField::Integer([this] { return BorderWidth(); }, [this](qint16 v) { SetBorderWidth(v); }),
        VkCArchiveField::Bool([this] { return FlashEnabled(); }, [this](bool v) { SetFlashEnabled(v); }),
        VkCArchiveField::Long([this] { return FlashInterval(); }, [this](qint32 v) { SetFlashInterval(v); }),
        VkCArchiveField::Bool([this] { return DesignMode(); }, [this](bool v) { SetDesignMode(v); }),
        VkCArchiveField::String([this] { return ControlGroup(); },
                                [this](const QString& v) { SetControlGroup(v); }),
    };
}
