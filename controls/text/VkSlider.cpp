/*
 * A slider assembled from parts: a border shape, a guide line, a jog button at each end and a
 * thumb button between them. CalcRange and CalcTrackLength turn Min..Max and the free travel into
 * the scale that PositionSlider uses to place the thumb, and that DragSlider uses in reverse to
 * turn the cursor into a value. Every value change goes through SetValue, which clamps, snaps to
 * MinInterval, repositions the thumb and raises Change. Jog presses, a repeat timer, arrow keys
 * and the mouse wheel, the last through a hook set at run time, step the value by Step. The
 * buttons' events are raised again as the slider's own, with coordinates shifted into the slider.
 */
#include "text/VkSlider.h"

#include "buttons/VkColorButton.h"
#include "core/MDebugUtils.h"
#include "core/MGuiUtils.h"
#include "core/MLowLevelUtils.h"
#include "core/MSeams.h"
#include "core/MStringUtils.h"
#include "core/MSubclass.h"
#include "core/MTwips.h"
#include "core/MVbKeys.h"
#include "core/VkCClassFactory.h"
#include "core/VkCShape.h"
#include "core/VkCSubclass.h"
#include "core/VkCTimer.h"
#include "text/VkCGuideLine.h"

#include <QHideEvent>

#include <cmath>

VENTARO_REGISTER_CONTROL(VkSlider)

namespace {

// A new slider's track colour, also the bag default for BackColor.
constexpr quint32 kNewBackColor = 0xFFFFFF;
constexpr quint32 kDisabledTrackColor = 0x8000000B;
// Defaults of the property bag that differ from a new slider's values.
constexpr quint32 kBagForeColor = 0x80000008;
constexpr quint32 kBagBackColor = 0;

// The first repeat of a held jog comes after kFirstRepeatMs, and RepeatTick switches to
// kNextRepeatMs for the rest.
constexpr qint32 kFirstRepeatMs = 500;
constexpr qint32 kNextRepeatMs = 30;
// Added to the slider's font size for the jogs' arrowheads and their fallback signs.
constexpr double kJogFontGrowth = 4;
// SetGuideWidth ignores widths outside 1..kMaxGuideWidth.
constexpr qint16 kMaxGuideWidth = 8192;

// The jogs show arrowheads from this face when it is installed; otherwise they show "-" and "+" in
// the fallback face.
const QString kGlyphFace = QStringLiteral("Wingdings 3");
const QString kFallbackFace = QStringLiteral("MS Sans Serif");
// Arrowheads of the glyph face: left, right, up, down.
const QString kGlyphLeft = QStringLiteral("t");
const QString kGlyphRight = QStringLiteral("u");
const QString kGlyphUp = QStringLiteral("p");
const QString kGlyphDown = QStringLiteral("q");

// A step of the layout that fails is skipped and the next one runs.
template <class Step>
void SkipOnFailure(Step&& step)
{
    // An exception from a step is swallowed, so Layout still reaches CalcTrackLength and
    // PositionSlider.
    try {
        step();
    } catch (...) {
    }
}

// Nearest whole number, halves to the even neighbour.
double RoundHalfEven(double x)
{
    // nearbyint follows the current rounding mode, which by default rounds halves to even: 2.5
    // gives 2, 3.5 gives 4.
    return std::nearbyint(x);
}

// Whole numbers that integer division handles exactly.
bool FitsWholeDivision(double whole)
{
    // Below 4e18 a value fits in a qint64, whose range ends near 9.22e18, so the casts in Snap
    // cannot overflow.
    return std::abs(whole) < 4.0e18;
}

// Snapping of a value to the interval. A whole-number interval moves the
// value, rounded to a whole number, towards zero onto a multiple of it. An
// interval that rounds to 0 (at most 0.5) snaps nothing. Other intervals
// that are not whole numbers snap to the nearest multiple. Values too large
// for whole-number arithmetic stay as they are.
double Snap(double v, double interval)
{
    // An interval of 0 turns snapping off.
    if (interval == 0)
        return v;
    const double wholeInterval = RoundHalfEven(interval);
    if (wholeInterval == 0)
        return v;
    // A fractional interval snaps to the nearest multiple: 0.25 and v 1.3 give 1.3 / 0.25 = 5.2,
    // rounded to 5, so 1.25. An interval of 0.5 rounds to 0 and has already returned.
    if (wholeInterval != interval) {
        const double snapped = RoundHalfEven(v / interval) * interval;
        return std::isfinite(snapped) ? snapped : v;
    }
    const double wholeValue = RoundHalfEven(v);
    if (!FitsWholeDivision(wholeValue) || !FitsWholeDivision(wholeInterval))
        return v;
    // Integer division truncates towards zero: v 17 and interval 5 give 3 and so 15, v -17 gives
    // -15, and v 17.6 first rounds to 18 and still gives 15.
    const qint64 count = static_cast<qint64>(wholeValue) / static_cast<qint64>(wholeInterval);
    return static_cast<double>(count) * interval;
}

// Rounding of a dragged value: 0 decimals to a whole number, more to that
// many digits, -1 not at all. A scale too large to compute leaves v as is.
double RoundToDecimals(double v, qint16 decimals)
{
    if (decimals < 0)
        return v;
    if (decimals == 0)
        return RoundHalfEven(v);
    // With 2 decimals, 3.14159 × 100 = 314.159 rounds to 314 and back to 3.14; a decimals count so
    // large that pow overflows leaves v as it is.
    const double scale = std::pow(10.0, decimals);
    const double scaled = v * scale;
    if (!std::isfinite(scale) || !std::isfinite(scaled))
        return v;
    return RoundHalfEven(scaled) / scale;
}

// A button's mouse arguments in the slider's coordinates.
VkMouseArgs Shifted(const VkColorButton* button, const VkMouseArgs& args)
{
    VkMouseArgs shifted = args;
    // Left and Top are the button's place inside the slider, so adding them turns button
    // coordinates into slider coordinates.
    shifted.X = static_cast<float>(args.X + button->Left());
    shifted.Y = static_cast<float>(args.Y + button->Top());
    return shifted;
}

} // namespace

VkSlider::VkSlider(QWidget* parent)
    : VkControl(parent), m_shpBorder(new VkCShape(this)), m_linGuide(new VkCGuideLine(this)),
      m_cmdDecrement(MakeButton(QStringLiteral("cmdDecrement"))),
      m_cmdIncrement(MakeButton(QStringLiteral("cmdIncrement"))),
      m_cmdSlider(MakeButton(QStringLiteral("cmdSlider"))), m_subclass(new VkCSubclass(this)),
      m_timer(new VkCTimer(this))
{
    m_subclass->setPropagate(true);
    m_timer->setInterval(kFirstRepeatMs);

    // Created back to front: border and guide lie under the buttons.
    m_shpBorder->SetShape(VkCShape::Rectangle);
    // The border is not opaque, so the track shows through it; border and guide stay hidden until
    // Layout applies BorderStyle and ShowGuide.
    m_shpBorder->SetOpaque(false);
    m_shpBorder->hide();
    m_linGuide->hide();
    for (VkColorButton* button : {m_cmdDecrement, m_cmdIncrement, m_cmdSlider})
        ConnectButton(button);

    // The thumb is the one button that holds the focus: whatever gives the
    // slider or a jog the focus gives it to the thumb.
    for (VkColorButton* jog : {m_cmdDecrement, m_cmdIncrement}) {
        jog->SetTabStop(false);
        jog->setFocusProxy(m_cmdSlider);
    }
    setFocusProxy(m_cmdSlider);

    // Timer ticks repeat a held jog, and messages passed after each event are checked for the
    // mouse wheel.
    connect(m_timer, &VkCTimer::Timer, this, [this] { RepeatTick(); });
    connect(m_subclass, &VkCSubclass::AfterEvent, this,
            [this](qint32 msg, qint32 wParam, qint32 lParam) { WindowMessage(msg, wParam, lParam); });

    // The track length and the range are set from the start, before any property is loaded.
    CalcTrackLength();
    CalcRange();
}

VkColorButton* VkSlider::MakeButton(const QString& name)
{
    // The buttons are parts of the slider, not controls of its window.
    auto* button = new VkColorButton();
    button->SetName(name);
    AdoptPart(button);
    button->InitProperties();
    button->SetVisible(true);
    return button;
}

VkSlider::~VkSlider()
{
    // The timer is stopped before it is deleted, and the hook is removed before its object goes,
    // so no tick or message reaches a slider being destroyed.
    m_timer->setEnabled(false);
    delete m_timer;
    m_subclass->Unhook();
    delete m_subclass;
}

// ---- Properties -------------------------------------------------------------

void VkSlider::SetEnabled(bool enabled)
{
    // setEnabled changes the widget itself; ApplyEnabled then passes the state to the three
    // buttons and picks the track colour.
    setEnabled(enabled);
    ApplyEnabled();
    PropertyChanged(QStringLiteral("Enabled"));
}

void VkSlider::SetFont(const VkFontPtr& font)
{
    // A null font is logged and the current font stays.
    if (!font) {
        MDebugUtils::LogError(ClassName(), QStringLiteral("Font (SET)"), -1,
                              QStringLiteral("New_Font is nothing"));
        return;
    }
    AdoptFont(MGuiUtils::CloneFont(font));
    ApplyFont();
    PropertyChanged(QStringLiteral("Font"));
}

void VkSlider::SetBorderStyle(qint32 style)
{
    // Any style other than none and solid is ignored.
    if (style != vktBSNone && style != vktBSSolid)
        return;
    m_borderStyle = style;
    Layout();
    PropertyChanged(QStringLiteral("BorderStyle"));
}

void VkSlider::SetDirection(qint32 direction)
{
    // Only the four directions are taken. ApplyFont runs before Layout because the jogs'
    // arrowheads depend on whether the slider is vertical.
    if (direction < vktSBLeftToRight || direction > vktSBBottomtoTop)
        return;
    m_direction = direction;
    ApplyFont();
    Layout();
    PropertyChanged(QStringLiteral("Direction"));
}

quint32 VkSlider::SliderForeColor() const
{
    // The thumb's and the decrement jog's colours are the stored values; the slider keeps no copy
    // of its own.
    return m_cmdSlider->ForeColor();
}

void VkSlider::SetSliderForeColor(quint32 color)
{
    m_cmdSlider->SetForeColor(color);
    PropertyChanged(QStringLiteral("SliderForeColor"));
}

quint32 VkSlider::JogsBackColor() const
{
    return m_cmdDecrement->BackColor();
}

void VkSlider::SetJogsBackColor(quint32 color)
{
    // Both jogs are set together, so the decrement jog's colour stands for the pair.
    m_cmdDecrement->SetBackColor(color);
    m_cmdIncrement->SetBackColor(color);
    PropertyChanged(QStringLiteral("JogsBackColor"));
}

quint32 VkSlider::SliderBackColor() const
{
    return m_cmdSlider->BackColor();
}

void VkSlider::SetSliderBackColor(quint32 color)
{
    m_cmdSlider->SetBackColor(color);
    PropertyChanged(QStringLiteral("SliderBackColor"));
}

quint32 VkSlider::JogsForeColor() const
{
    return m_cmdDecrement->ForeColor();
}

void VkSlider::SetJogsForeColor(quint32 color)
{
    m_cmdDecrement->SetForeColor(color);
    m_cmdIncrement->SetForeColor(color);
    PropertyChanged(QStringLiteral("JogsForeColor"));
}

// Min and Max only move the thumb: a value pulled into the new range is
// neither snapped again nor reported as a Change.
void VkSlider::SetMin(double min)
{
    m_min = min;
    CalcRange();
    PositionSlider();
    PropertyChanged(QStringLiteral("Min"));
}

void VkSlider::SetMax(double max)
{
    m_max = max;
    CalcRange();
    PositionSlider();
    PropertyChanged(QStringLiteral("Max"));
}

void VkSlider::SetStep(double step)
{
    // Step is kept at least MinInterval: with MinInterval 5, SetStep(2) stores 5.
    m_step = step < m_minInterval ? m_minInterval : step;
    PropertyChanged(QStringLiteral("Step"));
}

void VkSlider::SetDesignMode(bool designMode)
{
    SetDesignModeField(designMode);
    for (VkColorButton* button : {m_cmdDecrement, m_cmdIncrement, m_cmdSlider})
        button->SetDesignMode(designMode);
    PropertyChanged(QStringLiteral("DesignMode"));
}

void VkSlider::SetValue(double value)
{
    // With Min 0, Max 100 and MinInterval 5, SetValue(123) clamps to 100 and snaps to 100, and
    // SetValue(17) snaps to 15.
    double v = value;
    if (v < m_min)
        v = m_min;
    if (v > m_max)
        v = m_max;
    // The clamped value is compared before snapping, so pushing past an end of the range returns
    // here without a Change.
    if (v == m_value)
        return;
    // Snapping may land on the stored value again: that still counts as a change.
    m_value = Snap(v, m_minInterval);
    PositionSlider();
    PropertyChanged(QStringLiteral("Value"));
    emit Change();
}

void VkSlider::SetSliderWidth(float width)
{
    // The negated test also refuses NaN.
    if (!(width > 0))
        return;
    m_sliderWidth = width;
    Layout();
    PropertyChanged(QStringLiteral("SliderWidth"));
}

void VkSlider::SetShowValue(bool show)
{
    m_showValue = show;
    PositionSlider();
    PropertyChanged(QStringLiteral("ShowValue"));
}

void VkSlider::SetDecimalSep(const QString& separator)
{
    m_decimalSep = separator;
    PositionSlider();
    PropertyChanged(QStringLiteral("DecimalSep"));
}

void VkSlider::SetDecimals(qint16 decimals)
{
    // Anything below -1 is stored as -1, which DragSlider treats as no rounding.
    m_decimals = decimals < -1 ? qint16(-1) : decimals;
    PositionSlider();
    PropertyChanged(QStringLiteral("Decimals"));
}

void VkSlider::SetPadDecimals(bool pad)
{
    m_padDecimals = pad;
    PositionSlider();
    PropertyChanged(QStringLiteral("PadDecimals"));
}

void VkSlider::SetShowGuide(bool show)
{
    m_showGuide = show;
    Layout();
    PropertyChanged(QStringLiteral("ShowGuide"));
}

qint16 VkSlider::GuideWidth() const
{
    return m_linGuide->LineWidth();
}

void VkSlider::SetGuideWidth(qint16 width)
{
    if (width < 1 || width > kMaxGuideWidth)
        return;
    // Centred anew by the next layout.
    m_linGuide->SetLineWidth(width);
    PropertyChanged(QStringLiteral("GuideWidth"));
}

quint32 VkSlider::GuideColor() const
{
    return m_linGuide->LineColor();
}

void VkSlider::SetGuideColor(quint32 color)
{
    m_linGuide->SetLineColor(color);
    PropertyChanged(QStringLiteral("GuideColor"));
}

void VkSlider::SetBackColor(quint32 color)
{
    // A colour set by code stops the track from following the container's back colour, except
    // while the container's colour itself is being applied.
    if (!ApplyingAmbient())
        SetAmbientBackColor(false);
    m_backColor = color;
    PropertyChanged(QStringLiteral("BackColor"));
    ApplyEnabled();
}

qint32 VkSlider::JogsShape() const
{
    return m_cmdDecrement->Shape();
}

void VkSlider::SetJogsShape(qint32 shape)
{
    // Each jog keeps only the shapes it accepts.
    m_cmdDecrement->SetShape(shape);
    m_cmdIncrement->SetShape(shape);
    PropertyChanged(QStringLiteral("JogsShape"));
}

qint32 VkSlider::SliderShape() const
{
    return m_cmdSlider->Shape();
}

void VkSlider::SetSliderShape(qint32 shape)
{
    m_cmdSlider->SetShape(shape);
    PropertyChanged(QStringLiteral("SliderShape"));
}

void VkSlider::SetCaption(const QString& caption)
{
    m_caption = caption;
    PositionSlider();
    PropertyChanged(QStringLiteral("Caption"));
}

qint32 VkSlider::ShowFocus() const
{
    return m_cmdSlider->ShowFocus();
}

void VkSlider::SetShowFocus(qint32 extra)
{
    m_cmdSlider->SetShowFocus(extra);
    PropertyChanged(QStringLiteral("ShowFocus"));
}

void VkSlider::IncrementValue()
{
    // Increment adds Step for left-to-right and top-to-bottom and subtracts it for the reversed
    // directions, so the thumb always moves towards the increment jog. Any other direction changes
    // nothing.
    if (m_direction == vktSBLeftToRight || m_direction == vktSBTopToBottom)
        SetValue(m_value + m_step);
    else if (m_direction == vktSBRightToLeft || m_direction == vktSBBottomtoTop)
        SetValue(m_value - m_step);
}

void VkSlider::DecrementValue()
{
    if (m_direction == vktSBLeftToRight || m_direction == vktSBTopToBottom)
        SetValue(m_value - m_step);
    else if (m_direction == vktSBRightToLeft || m_direction == vktSBBottomtoTop)
        SetValue(m_value + m_step);
}

void VkSlider::SetMinInterval(double interval)
{
    // A negative interval is ignored.
    if (interval >= 0)
        m_minInterval = interval;
    // Also when the value was dropped: Step never stays below the interval.
    if (m_step < m_minInterval)
        m_step = m_minInterval;
    PropertyChanged(QStringLiteral("MinInterval"));
}

// ---- Layout -------------------------------------------------------------------

bool VkSlider::Horizontal() const
{
    return m_direction == vktSBLeftToRight || m_direction == vktSBRightToLeft;
}

bool VkSlider::Vertical() const
{
    return m_direction == vktSBTopToBottom || m_direction == vktSBBottomtoTop;
}

void VkSlider::UpdateLayout()
{
    Layout();
}

void VkSlider::Layout()
{
    const double w = Width();
    const double h = Height();
    SkipOnFailure([&] {
        m_shpBorder->Move(0, 0, w, h);
        m_shpBorder->setVisible(m_borderStyle == vktBSSolid);
    });
    if (Horizontal()) {
        SkipOnFailure([&] {
            if (!m_showGuide)
                return;
            // The pixel width taken as twips, as the guide has always been centred.
            const double y = h / 2 - GuideWidth() / 2.0;
            m_linGuide->Move(0, 0, w, h);
            m_linGuide->SetEnds(0, y, w, y);
        });
        // The jogs are squares of the slider's height at the two ends; the thumb keeps its place,
        // is SliderWidth long along the track and takes the full height.
        SkipOnFailure([&] { m_cmdDecrement->Move(0, 0, h, h); });
        SkipOnFailure([&] { m_cmdIncrement->Move(w - h, 0, h, h); });
        SkipOnFailure([&] { m_cmdSlider->Move(m_cmdSlider->Left(), m_cmdSlider->Top(), m_sliderWidth, h); });
    } else if (Vertical()) {
        SkipOnFailure([&] {
            if (!m_showGuide)
                return;
            const double x = w / 2 - GuideWidth() / 2.0;
            m_linGuide->Move(0, 0, w, h);
            m_linGuide->SetEnds(x, 0, x, h);
        });
        // Vertically the jogs are squares of the slider's width at top and bottom, and SliderWidth
        // becomes the thumb's height.
        SkipOnFailure([&] { m_cmdDecrement->Move(0, 0, w, w); });
        SkipOnFailure([&] { m_cmdIncrement->Move(0, h - w, w, w); });
        SkipOnFailure([&] { m_cmdSlider->Move(m_cmdSlider->Left(), m_cmdSlider->Top(), w, m_sliderWidth); });
    }
    // Showing or hiding comes after the move, so a hidden guide keeps its last ends.
    SkipOnFailure([&] { m_linGuide->setVisible(m_showGuide); });
    // The track length is taken from the new jog sizes before the thumb is placed.
    SkipOnFailure([&] { CalcTrackLength(); });
    SkipOnFailure([&] { PositionSlider(); });
}

void VkSlider::CalcTrackLength()
{
    // A direction that only a stored layout can carry has no track.
    double length = 0;
    // Horizontal, width 3000, height 300 and SliderWidth 350 give 3000 - 2 × 300 - 350 = 2050 of
    // free travel.
    if (Horizontal())
        length = Width() - 2 * m_cmdDecrement->Width();
    else if (Vertical())
        length = Height() - 2 * m_cmdDecrement->Height();
    length -= m_sliderWidth;
    // Less than 1 counts as no travel; d in PositionSlider is then 0 and DragSlider does nothing.
    m_trackLength = length < 1 ? 0 : length;
}

void VkSlider::CalcRange()
{
    // Only an empty range needs a stand-in: any other keeps the whole track
    // for Min to Max, however small it is.
    m_range = std::abs(m_max - m_min);
    if (m_range == 0)
        m_range = 1;
    // m_offset is -Min, so DragSlider's subtraction adds Min back: value = fraction × range + Min.
    m_offset = m_min == 0 ? 0 : -m_min;
}

void VkSlider::PositionSlider()
{
    // Clamped again here because SetMin and SetMax move the range without going through SetValue.
    if (m_value < m_min)
        m_value = m_min;
    if (m_value > m_max)
        m_value = m_max;
    // d is the thumb's distance from its start: Min 0, Max 100, track 2050 and value 40 give 40 ×
    // 20.5 = 820.
    const double d = (m_value - m_min) * (m_trackLength / m_range);
    const double w = Width();
    const double h = Height();
    // Left-to-right and top-to-bottom count d from the decrement jog; the reversed directions
    // count it back from the far end.
    switch (m_direction) {
    case vktSBLeftToRight:
        m_cmdSlider->SetLeft(static_cast<float>(d + m_cmdDecrement->Width()));
        m_cmdSlider->SetTop(0);
        break;
    case vktSBTopToBottom:
        m_cmdSlider->SetLeft(0);
        m_cmdSlider->SetTop(static_cast<float>(d + m_cmdDecrement->Height()));
        break;
    case vktSBRightToLeft:
        m_cmdSlider->SetLeft(static_cast<float>(w - (m_cmdSlider->Width() + m_cmdIncrement->Width()) - d));
        m_cmdSlider->SetTop(0);
        break;
    case vktSBBottomtoTop:
        m_cmdSlider->SetLeft(0);
        m_cmdSlider->SetTop(static_cast<float>(h - (m_cmdSlider->Height() + m_cmdDecrement->Height()) - d));
        break;
    default:
        break;
    }
    // With ShowValue the thumb shows the value, formatted with the slider's separator, decimals
    // and padding; otherwise it shows Caption.
    m_cmdSlider->SetCaption(m_showValue
                                ? MStringUtils::FormatNumber(m_value, m_decimalSep, m_decimals, m_padDecimals)
                                : m_caption);
    Refresh();
}

// ---- Fonts and colours -----------------------------------------------------------

void VkSlider::ApplyFont()
{
    try {
        // The thumb takes the slider's font; the jogs keep their own font objects and change only
        // their size and face.
        m_cmdSlider->SetFont(MGuiUtils::CloneFont(Font()));
        for (VkColorButton* jog : {m_cmdDecrement, m_cmdIncrement}) {
            jog->Font()->SetSize(Font()->Size() + kJogFontGrowth);
            jog->Font()->SetName(kGlyphFace);
            // A font object keeps any name: ask whether the face exists.
            if (jog->Font()->Name() != kGlyphFace || !MSeams::FaceInstalled(kGlyphFace)) {
                ApplyFallbackFont();
                // If either jog misses the glyph face, both get the fallback, which lays out
                // itself, so this path skips the Layout below.
                return;
            }
        }
        const bool vertical = Vertical();
        m_cmdDecrement->SetCaption(vertical ? kGlyphUp : kGlyphLeft);
        m_cmdIncrement->SetCaption(vertical ? kGlyphDown : kGlyphRight);
    } catch (...) {
        ApplyFallbackFont();
        return;
    }
    Layout();
}

void VkSlider::ApplyFallbackFont()
{
    // Only size and name: the jogs keep their fonts' other attributes.
    for (VkColorButton* jog : {m_cmdDecrement, m_cmdIncrement}) {
        jog->Font()->SetSize(Font()->Size() + kJogFontGrowth);
        jog->Font()->SetName(kFallbackFace);
    }
    m_cmdDecrement->SetCaption(QStringLiteral("-"));
    m_cmdIncrement->SetCaption(QStringLiteral("+"));
    Layout();
}

void VkSlider::FontUpdated()
{
    ApplyFont();
}

void VkSlider::ApplyEnabled()
{
    const bool enabled = Enabled();
    for (VkColorButton* button : {m_cmdDecrement, m_cmdIncrement, m_cmdSlider})
        button->SetEnabled(enabled);
    // Only the surface colour changes; m_backColor keeps the stored colour, so enabling again
    // restores it.
    if (enabled)
        SetSurfaceBackColor(m_backColor);
    else if (!AmbientBackColor())
        SetSurfaceBackColor(kDisabledTrackColor);
    // A disabled track that follows the container keeps the colour it shows.
}

// ---- Input ------------------------------------------------------------------------

void VkSlider::ConnectButton(VkColorButton* button)
{
    // Clicks and keys of every button reach the slider's own handlers, so the host sees them as
    // the slider's. Mouse events are shifted into slider coordinates, and a jog press also steps
    // the value.
    const bool jog = button != m_cmdSlider;
    connect(button, &VkControl::Click, this, [this] { HandleClick(); });
    connect(button, &VkControl::DblClick, this, [this] { HandleDblClick(); });
    connect(button, &VkControl::KeyDown, this, [this](VkKeyArgs& args) { HandleKeyDown(args); });
    connect(button, &VkControl::KeyPress, this, [this](VkKeyPressArgs& args) { HandleKeyPress(args); });
    connect(button, &VkControl::KeyUp, this, [this](VkKeyArgs& args) { HandleKeyUp(args); });
    connect(button, &VkControl::MouseMove, this, [this, button](VkMouseArgs& args) { ButtonMoved(button, args); });
    if (jog) {
        connect(button, &VkControl::MouseDown, this, [this, button](VkMouseArgs& args) { JogPressed(button, args); });
        connect(button, &VkControl::MouseUp, this, [this, button](VkMouseArgs& args) { JogReleased(button, args); });
    } else {
        connect(button, &VkControl::MouseDown, this, [this, button](VkMouseArgs& args) {
            VkMouseArgs shifted = Shifted(button, args);
            HandleMouseDown(shifted);
        });
        connect(button, &VkControl::MouseUp, this, [this, button](VkMouseArgs& args) {
            VkMouseArgs shifted = Shifted(button, args);
            HandleMouseUp(shifted);
        });
    }
}

void VkSlider::JogPressed(VkColorButton* jog, VkMouseArgs& args)
{
    // A left press outside design mode steps once and arms the repeat. The press is always raised
    // as the slider's MouseDown, with m_jogPressing set so HandleMouseDown does not also drag the
    // thumb.
    if (args.Button == MVbKeys::vbLeftButton && !DesignMode()) {
        const double before = m_value;
        if (jog == m_cmdDecrement)
            DecrementValue();
        else
            IncrementValue();
        // Every repeat adds what the press changed (0 at an end of the range).
        m_repeatDelta = m_value - before;
        m_timer->setInterval(kFirstRepeatMs);
        m_timer->setEnabled(true);
    }
    VkMouseArgs shifted = Shifted(jog, args);
    m_jogPressing = true;
    HandleMouseDown(shifted);
    m_jogPressing = false;
}

void VkSlider::JogReleased(VkColorButton* jog, VkMouseArgs& args)
{
    // The repeat stops before MouseUp is raised.
    m_timer->setEnabled(false);
    VkMouseArgs shifted = Shifted(jog, args);
    HandleMouseUp(shifted);
}

void VkSlider::ButtonMoved(VkColorButton* button, VkMouseArgs& args)
{
    // The host's tooltip for the slider shows over its buttons too.
    button->SetToolTipText(ToolTipText());
    // A left-button move over the thumb drags it, except in design mode.
    if (button == m_cmdSlider && args.Button == MVbKeys::vbLeftButton && !DesignMode())
        DragSlider();
    VkMouseArgs shifted = Shifted(button, args);
    HandleMouseMove(shifted);
}

void VkSlider::RepeatTick()
{
    // After the first tick, repeats come at the shorter interval.
    m_timer->setInterval(kNextRepeatMs);
    SetValue(m_value + m_repeatDelta);
}

void VkSlider::HandleMouseDown(VkMouseArgs& args)
{
    // A left press on the track or the thumb (not on a jog) moves the thumb
    // under the cursor, in DesignMode too.
    if (args.Button == MVbKeys::vbLeftButton && !m_jogPressing)
        DragSlider();
    VkControl::HandleMouseDown(args);
}

void VkSlider::HandleKeyDown(VkKeyArgs& args)
{
    // The step comes first: the host's handler sees the moved value.
    StepByKey(args.KeyCode);
    VkControl::HandleKeyDown(args);
}

void VkSlider::StepByKey(qint16 keyCode)
{
    // Left and Up decrement, Right and Down increment, each only in its orientation; other keys
    // leave the value.
    if (Horizontal()) {
        if (keyCode == MVbKeys::vbKeyLeft)
            DecrementValue();
        else if (keyCode == MVbKeys::vbKeyRight)
            IncrementValue();
    } else if (Vertical()) {
        if (keyCode == MVbKeys::vbKeyUp)
            DecrementValue();
        else if (keyCode == MVbKeys::vbKeyDown)
            IncrementValue();
    }
}

void VkSlider::WindowMessage(qint32 msg, qint32 wParam, qint32)
{
    if (msg != MSubclass::MsgMouseWheel)
        return;
    // One step per message, whatever the distance; turning the wheel away
    // from the user moves the thumb right or up.
    const qint16 distance = MLowLevelUtils::HiWord(wParam);
    if (distance == 0)
        return;
    const bool away = distance > 0;
    if (Horizontal()) {
        if (away)
            IncrementValue();
        else
            DecrementValue();
    } else if (Vertical()) {
        if (away)
            DecrementValue();
        else
            IncrementValue();
    }
}

void VkSlider::DragSlider()
{
    // A direction outside the four has no track to drag along.
    if (!Horizontal() && !Vertical())
        return;
    // Without free travel the cursor cannot choose a value.
    if (m_trackLength == 0)
        return;
    // The cursor itself, not the event's coordinates: moves reported by a
    // button are relative to that button.
    const double x = MGuiUtils::GetMouseX(hWnd()) * MTwips::TwipsPerPixelX();
    // The cursor position is scaled by twips per pixel, into the unit of Width, Height and the
    // button sizes.
    const double y = MGuiUtils::GetMouseY(hWnd()) * MTwips::TwipsPerPixelY();
    const double jogWidth = m_cmdDecrement->Width();
    const double jogHeight = m_cmdDecrement->Height();
    // p is where the thumb's leading edge falls when its centre sits under the cursor.
    const double halfThumb = m_sliderWidth / 2.0;
    double p = 0;
    switch (m_direction) {
    case vktSBLeftToRight:
        p = x - jogWidth - halfThumb;
        break;
    case vktSBTopToBottom:
        p = y - jogHeight - halfThumb;
        break;
    case vktSBRightToLeft:
        // The reversed directions count from the far edge, as PositionSlider does.
        p = (Width() - x) - jogWidth - halfThumb;
        break;
    default:
        p = (Height() - y) - jogHeight - halfThumb;
        break;
    }
    // Left-to-right, with jogs 300 wide, a 350 thumb, track 2050, Min 0, Max 100 and the cursor at
    // x 1295: p = 1295 - 300 - 175 = 820 and v = 820 / 2050 × 100 = 40. SetValue clamps a cursor
    // beyond the ends.
    const double v = p / m_trackLength * m_range - m_offset;
    // The value is rounded to Decimals first, then SetValue snaps it to MinInterval.
    SetValue(RoundToDecimals(v, m_decimals));
}

// ---- Lifecycle ----------------------------------------------------------------------

void VkSlider::OnShow()
{
    // The wheel is watched at run time only, and by one hook however often
    // the slider is shown.
    m_subclass->Unhook();
    if (Ambient().UserMode())
        m_subclass->Hook(this, hWnd());
}

void VkSlider::hideEvent(QHideEvent* event)
{
    // Hiding stops a running repeat and removes the hook; OnShow adds the hook again.
    VkControl::hideEvent(event);
    m_timer->setEnabled(false);
    m_subclass->Unhook();
}

void VkSlider::InitProperties()
{
    AdoptFont(VkCFont::Create());
    // The container's font goes through SetFont, the same path that code uses.
    SetFont(Ambient().Font());
    m_min = 0;
    m_max = 100;
    m_step = 1;
    m_value = 0;
    m_sliderWidth = 350;
    m_backColor = kNewBackColor;
    m_decimalSep = QStringLiteral(".");
    m_caption.clear();
    SetControlGroupField(QString());
    m_showValue = false;
    m_padDecimals = false;
    m_showGuide = false;
    SetAmbientBackColorField(false);
    SetDesignModeField(false);
    m_direction = vktSBLeftToRight;
    m_borderStyle = vktBSNone;
    m_decimals = 0;
    m_minInterval = 0;
    // Min 0 and Max 100 give a range of 100 and an offset of 0.
    CalcRange();
    // The track shows its colour from the start.
    ApplyEnabled();
}

void VkSlider::ReadProperties(const VkCPropertyBag& bag)
{
    // Stored values are taken as they are. A failing step is reported and
    // loading goes on, so the slider always ends up laid out.
    const auto load = [this](auto&& step) {
        try {
            step();
        } catch (...) {
            MDebugUtils::LogError(ClassName(), QStringLiteral("ReadProperties"));
        }
    };
    load([&] { setEnabled(bag.ReadBool(QStringLiteral("Enabled"), true)); });
    load([&] { AdoptFont(bag.ReadFont(QStringLiteral("Font"), Ambient().Font())); });
    load([&] { m_borderStyle = bag.ReadLong(QStringLiteral("BorderStyle"), vktBSNone); });
    load([&] { m_direction = bag.ReadLong(QStringLiteral("Direction"), vktSBLeftToRight); });
    load([&] { m_cmdSlider->SetForeColor(bag.ReadColor(QStringLiteral("SliderForeColor"), kBagForeColor)); });
    load([&] { m_cmdDecrement->SetBackColor(bag.ReadColor(QStringLiteral("JogsBackColor"), kBagBackColor)); });
    load([&] { m_cmdSlider->SetBackColor(bag.ReadColor(QStringLiteral("SliderBackColor"), kBagBackColor)); });
    load([&] { m_cmdDecrement->SetForeColor(bag.ReadColor(QStringLiteral("JogsForeColor"), kBagForeColor)); });
    load([&] { m_min = bag.ReadDouble(QStringLiteral("Min"), 0); });
    load([&] { m_max = bag.ReadDouble(QStringLiteral("Max"), 100); });
    load([&] { m_step = bag.ReadDouble(QStringLiteral("Step"), 1); });
    load([&] { SetDesignModeField(bag.ReadBool(QStringLiteral("DesignMode"), false)); });
    load([&] { m_value = bag.ReadDouble(QStringLiteral("Value"), 0); });
    load([&] { m_sliderWidth = static_cast<float>(bag.ReadDouble(QStringLiteral("SliderWidth"), 350)); });
    load([&] { m_showValue = bag.ReadBool(QStringLiteral("ShowValue"), false); });
    load([&] { m_decimalSep = bag.ReadString(QStringLiteral("DecimalSep"), QStringLiteral(".")); });
    load([&] { m_decimals = bag.ReadInteger(QStringLiteral("Decimals"), 0); });
    load([&] { m_padDecimals = bag.ReadBool(QStringLiteral("PadDecimals"), false); });
    load([&] { SetAmbientBackColorField(bag.ReadBool(QStringLiteral("AmbientBackColor"), false)); });
    load([&] { m_showGuide = bag.ReadBool(QStringLiteral("ShowGuide"), false); });

    // The bag holds one colour per jog pair, so the increment jog copies the decrement jog's
    // colours.
    load([&] { m_cmdIncrement->SetForeColor(m_cmdDecrement->ForeColor()); });
    load([&] { m_cmdIncrement->SetBackColor(m_cmdDecrement->BackColor()); });

    load([&] { m_linGuide->SetLineWidth(bag.ReadInteger(QStringLiteral("GuideWidth"), 1)); });
    load([&] { m_linGuide->SetLineColor(bag.ReadColor(QStringLiteral("GuideColor"), 0)); });
    load([&] { m_backColor = bag.ReadColor(QStringLiteral("BackColor"), kNewBackColor); });
    load([&] { SetControlGroupField(bag.ReadString(QStringLiteral("ControlGroup"), QString())); });
    load([&] {
        // The shape is stored once for both jogs as well.
        m_cmdDecrement->SetShape(bag.ReadLong(QStringLiteral("JogsShape"), VkCShape::Rectangle));
        m_cmdIncrement->SetShape(m_cmdDecrement->Shape());
    });
    load([&] { m_cmdSlider->SetShape(bag.ReadLong(QStringLiteral("SliderShape"), VkCShape::Rectangle)); });
    load([&] { m_caption = bag.ReadString(QStringLiteral("Caption"), QString()); });
    load([&] { m_cmdSlider->SetShowFocus(bag.ReadLong(QStringLiteral("ShowFocus"), 0)); });

    // Once every field is read, the range, fonts, colours and layout are derived in this order,
    // and Layout places the thumb from the stored Value.
    load([&] { CalcRange(); });
    load([&] { ApplyFont(); });
    load([&] { ApplyEnabled(); });
    load([&] { Layout(); });
    // Read last: the stored Value is kept as it was, not snapped.
    load([&] { m_minInterval = bag.ReadDouble(QStringLiteral("MinInterval"), 0); });
}

void VkSlider::WriteProperties(VkCPropertyBag& bag) const
{
    // The last argument is the default passed to the bag, the same one that ReadProperties uses
    // for that name.
    bag.WriteBool(QStringLiteral("Enabled"), Enabled(), true);
    bag.WriteFont(QStringLiteral("Font"), Font(), Ambient().Font());
    bag.WriteLong(QStringLiteral("BorderStyle"), m_borderStyle, vktBSNone);
    bag.WriteLong(QStringLiteral("Direction"), m_direction, vktSBLeftToRight);
    bag.WriteColor(QStringLiteral("SliderForeColor"), SliderForeColor(), kBagForeColor);
    bag.WriteColor(QStringLiteral("JogsBackColor"), JogsBackColor(), kBagBackColor);
    bag.WriteColor(QStringLiteral("SliderBackColor"), SliderBackColor(), kBagBackColor);
    bag.WriteColor(QStringLiteral("JogsForeColor"), JogsForeColor(), kBagForeColor);
    bag.WriteDouble(QStringLiteral("Min"), m_min, 0);
    bag.WriteDouble(QStringLiteral("Max"), m_max, 100);
    bag.WriteDouble(QStringLiteral("Step"), m_step, 1);
    bag.WriteBool(QStringLiteral("DesignMode"), DesignMode(), false);
    bag.WriteDouble(QStringLiteral("Value"), m_value, 0);
    bag.WriteDouble(QStringLiteral("SliderWidth"), m_sliderWidth, 350);
    bag.WriteBool(QStringLiteral("ShowValue"), m_showValue, false);
    bag.WriteString(QStringLiteral("DecimalSep"), m_decimalSep, QStringLiteral("."));
    bag.WriteInteger(QStringLiteral("Decimals"), m_decimals, 0);
    bag.WriteBool(QStringLiteral("PadDecimals"), m_padDecimals, false);
    bag.WriteBool(QStringLiteral("AmbientBackColor"), AmbientBackColor(), false);
    bag.WriteBool(QStringLiteral("ShowGuide"), m_showGuide, false);
    bag.WriteInteger(QStringLiteral("GuideWidth"), GuideWidth(), 1);
    bag.WriteColor(QStringLiteral("GuideColor"), GuideColor(), 0);
    bag.WriteColor(QStringLiteral("BackColor"), m_backColor, kNewBackColor);
    bag.WriteString(QStringLiteral("ControlGroup"), ControlGroup(), QString());
    bag.WriteLong(QStringLiteral("JogsShape"), JogsShape(), VkCShape::Rectangle);
    bag.WriteLong(QStringLiteral("SliderShape"), SliderShape(), VkCShape::Rectangle);
    bag.WriteString(QStringLiteral("Caption"), m_caption, QString());
    bag.WriteLong(QStringLiteral("ShowFocus"), ShowFocus(), 0);
    bag.WriteDouble(QStringLiteral("MinInterval"), m_minInterval, 0);
}

QList<VkCArchiveField> VkSlider::ArchiveFields()
{
    using F = VkCArchiveField;
    // Each entry pairs a getter with the public setter, so restoring an archive goes through the
    // same checks, layout and events as code. Value follows Min and Max in the list, and
    // MinInterval comes after Value.
    return {
        F::Long([this] { return Direction(); }, [this](qint32 v) { SetDirection(v); }),
        F::Color([this] { return SliderForeColor(); }, [this](quint32 v) { SetSliderForeColor(v); }),
        F::Color([this] { return SliderBackColor(); }, [this](quint32 v) { SetSliderBackColor(v); }),
        F::Color([this] { return JogsForeColor(); }, [this](quint32 v) { SetJogsForeColor(v); }),
        F::Color([this] { return JogsBackColor(); }, [this](quint32 v) { SetJogsBackColor(v); }),
        F::Color([this] { return GuideColor(); }, [this](quint32 v) { SetGuideColor(v); }),
        F::Number([this] { return Min(); }, [this](double v) { SetMin(v); }),
        F::Number([this] { return Max(); }, [this](double v) { SetMax(v); }),
        F::Number([this] { return Step(); }, [this](double v) { SetStep(v); }),
        F::Number([this] { return double(SliderWidth()); }, [this](double v) { SetSliderWidth(float(v)); }),
        F::Integer([this] { return GuideWidth(); }, [this](qint16 v) { SetGuideWidth(v); }),
        F::Bool([this] { return ShowValue(); }, [this](bool v) { SetShowValue(v); }),
        F::Bool([this] { return PadDecimals(); }, [this](bool v) { SetPadDecimals(v); }),
        F::String([this] { return DecimalSep(); }, [this](const QString& v) { SetDecimalSep(v); }),
        F::Integer([this] { return Decimals(); }, [this](qint16 v) { SetDecimals(v); }),
        F::Number([this] { return Value(); }, [this](double v) { SetValue(v); }),
        F::Bool([this] { return ShowGuide(); }, [this](bool v) { SetShowGuide(v); }),
        F::Color([this] { return BackColor(); }, [this](quint32 v) { SetBackColor(v); }),
        F::Bool([this] { return AmbientBackColor(); }, [this](bool v) { SetAmbientBackColor(v); }),
        F::Long([this] { return BorderStyle(); }, [this](qint32 v) { SetBorderStyle(v); }),
        F::Font([this] { return Font(); }, [this](const VkFontPtr& v) { SetFont(v); }),
        F::Bool([this] { return DesignMode(); }, [this](bool v) { SetDesignMode(v); }),
        F::String([this] { return ControlGroup(); }, [this](const QString& v) { SetControlGroup(v); }),
        F::Long([this] { return JogsShape(); }, [this](qint32 v) { SetJogsShape(v); }),
        F::Long([this] { return SliderShape(); }, [this](qint32 v) { SetSliderShape(v); }),
        F::String([this] { return Caption(); }, [this](const QString& v) { SetCaption(v); }),
        F::Long([this] { return ShowFocus(); }, [this](qint32 v) { SetShowFocus(v); }),
        F::Number([this] { return MinInterval(); }, [this](double v) { SetMinInterval(v); }),
    };
}
