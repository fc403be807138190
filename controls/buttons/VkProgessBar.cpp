/*
 * Draws a progress bar as a filled rectangle whose length is (Progress - ScaleMin) / (ScaleMax -
 * ScaleMin) of the control, with a transparent, auto-sized caption label placed relative to the
 * bar's moving edge. Almost every setter stores its value, reports PropertyChanged and calls
 * DrawBar. DrawBar computes the bar rectangle in twips into m_drawn, schedules a repaint and then
 * repositions and retexts the caption through UpdateCaption. paintEvent turns the m_drawn snapshot
 * into pixels. State is loaded and saved either through the property bag, which assigns fields
 * directly and redraws once at the end, or through the ordered archive field list, which goes
 * through the checking setters.
 */
#include "buttons/VkProgessBar.h"

#include "core/MColorUtils.h"
#include "core/MTwips.h"
#include "core/VkCCaption.h"
#include "core/VkCClassFactory.h"

#include <QPainter>

#include <cmath>
#include <cstdlib>

VENTARO_REGISTER_CONTROL(VkProgessBar)

namespace {

// The same defaults serve InitProperties, the bag reads and the bag writes, so a value written
// with its default reads back as the same value.
constexpr quint32 DefaultBackColor = 0x80000005;
constexpr quint32 DefaultForeColor = 0x80000008;
constexpr quint32 DefaultBarColor = 0xFF0000;
constexpr qint32 DefaultScaleMax = 100;

} // namespace

// The caption label is transparent and auto-sized, so its Width and Height follow its text, which
// UpdateLayout and UpdateCaption rely on.
VkProgessBar::VkProgessBar(QWidget* parent) : VkControl(parent), m_lblProgress(new VkCCaption(this))
{
    // Set on the surface directly, which skips the notification and the redraw that SetBackColor
    // would run during construction.
    SetSurfaceBackColor(DefaultBackColor);
    m_lblProgress->SetOpaque(false);
    m_lblProgress->SetAutoSize(true);
    m_lblProgress->SetForeColor(DefaultForeColor);
    m_lblProgress->SetCaptionFont(Font());
    m_lblProgress->SetCaption(QStringLiteral("0"));
    AddConstituent(m_lblProgress);
    // Takes no focus (CanGetFocus), which the base constructor cannot ask.
    UpdateFocusPolicy();
}

VkProgessBar::~VkProgessBar() = default;

// ---- Properties -------------------------------------------------------------

void VkProgessBar::SetBackColor(quint32 color)
{
    // No ambient back colour here: the value is simply the surface's.
    SetSurfaceBackColor(color);
    PropertyChanged(QStringLiteral("BackColor"));
    DrawBar();
}

quint32 VkProgessBar::ForeColor() const
{
    return m_lblProgress->ForeColor();
}

void VkProgessBar::SetForeColor(quint32 color)
{
    m_lblProgress->SetForeColor(color);
    PropertyChanged(QStringLiteral("ForeColor"));
    DrawBar();
}

void VkProgessBar::SetBorderStyle(qint32 style)
{
    // Any other style is ignored without a notification.
    if (style != 0 && style != 1)
        return;
    SetSurfaceBorderStyle(style);
    PropertyChanged(QStringLiteral("BorderStyle"));
}

void VkProgessBar::SetEnabled(bool enabled)
{
    // The bar keeps its colour; only the caption greys.
    setEnabled(enabled);
    // The caption is the only constituent, so greying it is all the visible change.
    m_lblProgress->SetEnabled(enabled);
    PropertyChanged(QStringLiteral("Enabled"));
}

QString VkProgessBar::Caption() const
{
    return m_lblProgress->Caption();
}

void VkProgessBar::SetCaption(const QString& caption)
{
    m_lblProgress->SetCaption(caption);
    PropertyChanged(QStringLiteral("Caption"));
    // The flag stops UpdateCaption from replacing the host's text with the progress number, but
    // only for this one redraw. The next DrawBar from any setter, such as SetProgress, overwrites
    // the text again while ShowProgress is on.
    m_captionSet = true;
    DrawBar();
    m_captionSet = false;
}

void VkProgessBar::SetProgress(qint32 progress)
{
    // A value outside [ScaleMin, ScaleMax] is dropped without a notification. If ScaleMin >
    // ScaleMax, for example 10 and 5, every value is dropped: 7 is below 10 and 12 is above 5.
    if (progress < m_scaleMin || progress > m_scaleMax)
        return;
    m_progress = progress;
    PropertyChanged(QStringLiteral("Progress"));
    DrawBar();
}

void VkProgessBar::SetScaleMax(qint32 value)
{
    // Not checked against ScaleMin or Progress, so Progress may now lie outside the scale.
    // Fraction then leaves 0..1, and the bar and caption overshoot.
    m_scaleMax = value;
    UpdateRange();
    PropertyChanged(QStringLiteral("ScaleMax"));
    DrawBar();
}

void VkProgessBar::SetDirection(qint32 direction)
{
    // Directions outside the four enumerated values are ignored.
    if (direction < vktPBLeftToRight || direction > vktPBTopToBottom)
        return;
    m_direction = direction;
    PropertyChanged(QStringLiteral("Direction"));
    DrawBar();
}

void VkProgessBar::SetPercentage(bool percentage)
{
    m_percentage = percentage;
    PropertyChanged(QStringLiteral("Percentage"));
    DrawBar();
}

void VkProgessBar::SetShowProgress(bool show)
{
    m_showProgress = show;
    PropertyChanged(QStringLiteral("ShowProgress"));
    DrawBar();
}

void VkProgessBar::SetBarColor(quint32 color)
{
    m_barColor = color;
    PropertyChanged(QStringLiteral("BarColor"));
    DrawBar();
}

void VkProgessBar::Clone(const VkControl* source)
{
    // The base copy comes first, so the picture and path set below are not overwritten by it.
    VkControl::Clone(source);
    // The picture does not travel in the archive string.
    const QVariant picture = source->property("Picture");
    if (picture.typeId() != QMetaType::QPixmap)
        return;
    SetPicture(picture.value<QPixmap>());
    // SetPicture has just cleared the path, so it is restored afterwards. This way a copy of a
    // file-loaded picture is saved as that path rather than as the pixmap itself.
    if (const auto* other = qobject_cast<const VkProgessBar*>(source))
        m_picturePath = other->m_picturePath;
}

void VkProgessBar::SetScaleMin(qint32 value)
{
    // The new range is computed, but nothing is redrawn. The new minimum shows at the next
    // DrawBar.
    m_scaleMin = value;
    UpdateRange();
    PropertyChanged(QStringLiteral("ScaleMin"));
}

void VkProgessBar::SetPicture(const QPixmap& picture)
{
    m_picture = picture;
    // A picture given from code names no file, so WriteProperties stores the pixmap itself until
    // ReadProperties or Clone sets a path again.
    m_picturePath.clear();
    DrawBar();
    PropertyChanged(QStringLiteral("Picture"));
}

void VkProgessBar::SetCaptionAnchor(qint32 anchor)
{
    // Only the caption moves; the bar does not depend on the anchor.
    if (anchor < vktPAnchorCenter || anchor > vktPAnchorBelowLevel)
        return;
    m_captionAnchor = anchor;
    UpdateCaption();
    PropertyChanged(QStringLiteral("CaptionAnchor"));
}

// ---- Drawing ----------------------------------------------------------------------

void VkProgessBar::UpdateRange()
{
    // 64 bits: the span of two 32-bit values always fits.
    m_range = m_scaleMax == m_scaleMin ? 1 : qint64(m_scaleMax) - qint64(m_scaleMin);
}

// For example, ScaleMin 0, ScaleMax 200 and Progress 29 give 29 / 200 = 0.145. When ScaleMin >
// ScaleMax the range is negative, and so is the fraction for a Progress above ScaleMin.
double VkProgessBar::Fraction() const
{
    return double(qint64(m_progress) - qint64(m_scaleMin)) / double(m_range);
}

qint64 VkProgessBar::Percent() const
{
    // In whole numbers: f x 100 in floating point misses exact halves
    // (29 of 200 gives 14.499...), which must round away from zero.
    const qint64 numerator = (qint64(m_progress) - qint64(m_scaleMin)) * 100;
    // C++ division truncates toward zero, and the remainder takes the numerator's sign. With 29 of
    // 200, numerator 2900 gives quotient 14 and remainder 100.
    const qint64 quotient = numerator / m_range;
    const qint64 remainder = numerator % m_range;
    // Both sides are at least half of the range: for 29 of 200, 2 * 100 = 200 is not less than
    // 200, so rounding goes away from zero.
    if (2 * std::abs(remainder) < std::abs(m_range))
        return quotient;
    // The signs decide the direction. With 29 of 200 the signs agree, giving 15. With Progress -29
    // on 0..200, the numerator is -2900, the quotient -14 and the remainder -100; the signs
    // differ, giving -15.
    return (numerator < 0) == (m_range < 0) ? quotient + 1 : quotient - 1;
}

void VkProgessBar::DrawBar()
{
    // Recomputed here because ReadProperties and SetScaleMin change the scale without a full
    // update.
    UpdateRange();
    // A snapshot for paintEvent: the paint uses these values, not the live fields.
    m_drawn.backColor = SurfaceBackColor();
    m_drawn.picture = m_picture;
    m_drawn.barColor = m_barColor;

    const double f = Fraction();
    const double width = Width();
    const double height = Height();
    // In twips along each axis. For example, width 3000 at fraction 0.145 gives a fill of 435.
    const float fillWidth = static_cast<float>(f * width);
    const float fillHeight = static_cast<float>(f * height);
    switch (m_direction) {
    case vktPBLeftToRight:
        m_drawn.bar = QRectF(QPointF(0, 0), QPointF(fillWidth, height));
        break;
    case vktPBRightToLeft:
        // The fill runs in from the right edge: with the numbers above it covers 2565 to 3000. A
        // fraction above 1 or below 0 gives a rectangle reaching outside; paintEvent cuts it back.
        m_drawn.bar = QRectF(QPointF(static_cast<float>(width - fillWidth), 0), QPointF(width, height));
        break;
    case vktPBBottomToTop:
        m_drawn.bar = QRectF(QPointF(0, static_cast<float>(height - fillHeight)), QPointF(width, height));
        break;
    case vktPBTopToBottom:
        m_drawn.bar = QRectF(QPointF(0, 0), QPointF(width, fillHeight));
        break;
    default:
        // An out-of-range direction can only come from a bag, and it draws no bar.
        m_drawn.bar = QRectF();
        break;
    }
    // The repaint is only scheduled; the caption is moved right away.
    update();
    UpdateCaption();
}

void VkProgessBar::UpdateCaption()
{
    const double f = Fraction();
    // With ShowProgress off, the label keeps whatever text it last had.
    if (m_showProgress && !m_captionSet) {
        const QString text = m_percentage ? QString::number(Percent()) + QLatin1Char('%')
                                          : QString::number(m_progress);
        m_lblProgress->SetCaption(text);
    }

    const double width = Width();
    const double height = Height();
    const double labelWidth = m_lblProgress->Width();
    const double labelHeight = m_lblProgress->Height();
    // The position, in twips, of the bar's moving edge along its axis.
    float level = 0;
    switch (m_direction) {
    case vktPBLeftToRight: level = static_cast<float>(f * width); break;
    case vktPBRightToLeft: level = static_cast<float>(width - f * width); break;
    case vktPBBottomToTop: level = static_cast<float>(height - f * height); break;
    case vktPBTopToBottom: level = static_cast<float>(f * height); break;
    default: break;
    }

    const bool horizontal = m_direction == vktPBLeftToRight || m_direction == vktPBRightToLeft;
    const bool vertical = m_direction == vktPBBottomToTop || m_direction == vktPBTopToBottom;
    // Past the level on the empty side, pushed back inside at the far end.
    const auto after = [level](double size, double extent) {
        // For example, level 2900, label 300 and width 3000: 3200 does not fit, so the label is
        // placed at 2700.
        return level + size < extent ? double(level) : extent - size;
    };
    // Before the level on the filled side, pushed back inside at 0.
    const auto before = [level](double size) { return level - size > 0 ? level - size : 0.0; };

    // The centred start. It stays on the cross axis, and on the main axis for the centre anchor or
    // an unknown anchor or direction.
    double left = MTwips::HalfRounded(width - labelWidth);
    double top = MTwips::HalfRounded(height - labelHeight);
    if (horizontal) {
        const bool forward = m_direction == vktPBLeftToRight;
        switch (m_captionAnchor) {
        // The end where ScaleMax lies: the right edge for left-to-right, the left edge for
        // right-to-left.
        case vktPAnchorScaleMax: left = forward ? width - labelWidth : 0; break;
        case vktPAnchorScaleMin: left = forward ? 0 : width - labelWidth; break;
        // Above the level means on the empty side of the edge, below it on the filled side. With
        // level 200 and label 300, before gives 0.
        case vktPAnchorAboveLevel: left = forward ? after(labelWidth, width) : before(labelWidth); break;
        case vktPAnchorBelowLevel: left = forward ? before(labelWidth) : after(labelWidth, width); break;
        default: break;
        }
    } else if (vertical) {
        const bool upward = m_direction == vktPBBottomToTop;
        switch (m_captionAnchor) {
        case vktPAnchorScaleMax: top = upward ? 0 : height - labelHeight; break;
        case vktPAnchorScaleMin: top = upward ? height - labelHeight : 0; break;
        // Upward the empty side is above the edge, which has smaller tops, so "above" uses before
        // here.
        case vktPAnchorAboveLevel: top = upward ? before(labelHeight) : after(labelHeight, height); break;
        case vktPAnchorBelowLevel: top = upward ? after(labelHeight, height) : before(labelHeight); break;
        default: break;
        }
    }
    // A caption pushed far outside by a scale that Progress overshoots is
    // invisible anyway; keep its position within what a widget can hold.
    m_lblProgress->SetLeft(MTwips::ClampToWidget(left));
    m_lblProgress->SetTop(MTwips::ClampToWidget(top));
}

void VkProgessBar::UpdateLayout()
{
    // Resizing below can lead back here; the flag keeps a nested call from resizing or redrawing a
    // second time.
    if (m_layingOut)
        return;
    m_layingOut = true;
    // Never smaller than the caption.
    if (Width() < m_lblProgress->Width())
        SetWidth(m_lblProgress->Width());
    if (Height() < m_lblProgress->Height())
        SetHeight(m_lblProgress->Height());
    // Redrawn after the resize so that the bar and caption use the final size.
    DrawBar();
    m_layingOut = false;
}

void VkProgessBar::ApplyFont()
{
    // Only the caption shows text, so the font goes to it alone.
    m_lblProgress->SetCaptionFont(Font());
}

void VkProgessBar::paintEvent(QPaintEvent* event)
{
    // The base paint runs first, and everything below is clipped inside the border pixels.
    VkControl::paintEvent(event);
    QPainter painter(this);
    const int border = SurfaceBorderPixels();
    const QRect inner = rect().adjusted(border, border, -border, -border);
    painter.setClipRect(inner);
    painter.fillRect(inner, MColorUtils::ToQColor(m_drawn.backColor));
    if (!m_drawn.picture.isNull())
        painter.drawPixmap(inner.topLeft(), m_drawn.picture);
    // The bar is cut to the scale area, so a Progress outside the scale never paints outside it.
    const QRectF box = m_drawn.bar.normalized().intersected(QRectF(0, 0, ScaleWidth(), ScaleHeight()));
    if (box.isEmpty())
        return;
    const double pixel = MTwips::TwipsPerPixel;
    // Twips become pixels offset by the border. If TwipsPerPixel were 15, a bar 435 twips wide
    // would be 29 pixels.
    const QRectF pixels(box.left() / pixel + border, box.top() / pixel + border, box.width() / pixel,
                        box.height() / pixel);
    painter.fillRect(pixels, MColorUtils::ToQColor(m_drawn.barColor));
}

// ---- Persistence ----------------------------------------------------------------

void VkProgessBar::InitProperties()
{
    // Fields are assigned directly, without notifications. A range of 1 keeps Fraction defined
    // until the font step redraws.
    m_range = 1;
    SetDesignModeField(false);
    m_progress = 0;
    m_scaleMax = DefaultScaleMax;
    m_direction = vktPBLeftToRight;
    m_percentage = false;
    m_showProgress = true;
    m_barColor = DefaultBarColor;
    m_scaleMin = 0;
    SetControlGroupField(QString());
    m_captionAnchor = vktPAnchorCenter;
    // Lays out and redraws, which brings the range to the scale's.
    AdoptFont(VkCFont::Create());
    SetFont(Ambient().Font());
}

// Fields are assigned directly, with no checks or notifications; the single DrawBar at the end
// recomputes the range and draws.
void VkProgessBar::ReadProperties(const VkCPropertyBag& bag)
{
    // Stored values are taken as they are. A direction or anchor outside its
    // range draws no box and centres the caption; a Progress outside the
    // stored scale stays as stored.
    SetSurfaceBackColor(bag.ReadColor(QStringLiteral("BackColor"), DefaultBackColor));
    m_lblProgress->SetForeColor(bag.ReadColor(QStringLiteral("ForeColor"), DefaultForeColor));
    AdoptFont(bag.ReadFont(QStringLiteral("Font"), Ambient().Font()));
    // AdoptFont does not reach the caption label, so the font is pushed to it here.
    ApplyFont();
    SetSurfaceBorderStyle(bag.ReadLong(QStringLiteral("BorderStyle"), 0));
    setEnabled(bag.ReadBool(QStringLiteral("Enabled"), true));
    SetDesignModeField(bag.ReadBool(QStringLiteral("DesignMode"), false));
    // The stored caption survives only when ShowProgress is off; otherwise the DrawBar below
    // replaces it with the progress text.
    m_lblProgress->SetCaption(bag.ReadString(QStringLiteral("Caption"), QStringLiteral("0")));
    m_progress = bag.ReadLong(QStringLiteral("Progress"), 0);
    m_scaleMax = bag.ReadLong(QStringLiteral("ScaleMax"), DefaultScaleMax);
    m_direction = bag.ReadLong(QStringLiteral("Direction"), vktPBLeftToRight);
    m_percentage = bag.ReadBool(QStringLiteral("Percentage"), false);
    m_showProgress = bag.ReadBool(QStringLiteral("ShowProgress"), true);
    m_barColor = bag.ReadColor(QStringLiteral("BarColor"), DefaultBarColor);
    m_scaleMin = bag.ReadLong(QStringLiteral("ScaleMin"), 0);
    SetControlGroupField(bag.ReadString(QStringLiteral("ControlGroup"), QString()));

    // Pictures are stored as a path (a resource path in window layouts) or,
    // in a bag kept in memory, as the picture itself.
    const QVariant stored = bag.ReadProperty(QStringLiteral("Picture"), QVariant());
    QString path;
    QPixmap picture;
    if (stored.typeId() == QMetaType::QPixmap) {
        picture = stored.value<QPixmap>();
    } else if (stored.typeId() == QMetaType::QString && !stored.toString().isEmpty()) {
        path = stored.toString();
        picture.load(path);
    }
    SetPicture(picture);
    // After SetPicture, which clears the path, so the path read here is kept.
    m_picturePath = path;

    m_captionAnchor = bag.ReadLong(QStringLiteral("CaptionAnchor"), vktPAnchorCenter);

    DrawBar();
    // Matches SetEnabled: the caption greys with the control.
    m_lblProgress->SetEnabled(Enabled());
}

void VkProgessBar::WriteProperties(VkCPropertyBag& bag) const
{
    bag.WriteColor(QStringLiteral("BackColor"), BackColor(), DefaultBackColor);
    bag.WriteColor(QStringLiteral("ForeColor"), ForeColor(), DefaultForeColor);
    bag.WriteFont(QStringLiteral("Font"), Font(), Ambient().Font());
    bag.WriteLong(QStringLiteral("BorderStyle"), BorderStyle(), 0);
    bag.WriteBool(QStringLiteral("Enabled"), Enabled(), true);
    bag.WriteBool(QStringLiteral("DesignMode"), DesignMode(), false);
    bag.WriteString(QStringLiteral("Caption"), Caption(), QStringLiteral("0"));
    bag.WriteLong(QStringLiteral("Progress"), m_progress, 0);
    bag.WriteLong(QStringLiteral("ScaleMax"), m_scaleMax, DefaultScaleMax);
    bag.WriteLong(QStringLiteral("Direction"), m_direction, vktPBLeftToRight);
    bag.WriteBool(QStringLiteral("Percentage"), m_percentage, false);
    bag.WriteBool(QStringLiteral("ShowProgress"), m_showProgress, true);
    bag.WriteColor(QStringLiteral("BarColor"), m_barColor, DefaultBarColor);
    bag.WriteLong(QStringLiteral("ScaleMin"), m_scaleMin, 0);
    bag.WriteString(QStringLiteral("ControlGroup"), ControlGroup(), QString());
    // The three cases mirror the forms ReadProperties accepts: nothing, a path, or the pixmap
    // itself.
    if (m_picture.isNull())
        bag.WriteProperty(QStringLiteral("Picture"), QVariant(), QVariant());
    else if (!m_picturePath.isEmpty())
        bag.WriteProperty(QStringLiteral("Picture"), m_picturePath, QVariant());
    else
        bag.WriteProperty(QStringLiteral("Picture"), QVariant::fromValue(m_picture), QVariant());
    bag.WriteLong(QStringLiteral("CaptionAnchor"), m_captionAnchor, vktPAnchorCenter);
}

// Each entry pairs a getter for writing with a setter for reading, so archived values pass the
// same checks as host calls. An out-of-range Direction, BorderStyle or CaptionAnchor therefore
// leaves the current value in place.
QList<VkCArchiveField> VkProgessBar::ArchiveFields()
{
    // Progress comes first, so it is checked against the scale the control
    // has before the archived ScaleMin and ScaleMax arrive.
    return {
        VkCArchiveField::Long([this] { return Progress(); }, [this](qint32 v) { SetProgress(v); }),
        VkCArchiveField::Bool([this] { return Percentage(); }, [this](bool v) { SetPercentage(v); }),
        VkCArchiveField::Long([this] { return Direction(); }, [this](qint32 v) { SetDirection(v); }),
        VkCArchiveField::Bool([this] { return ShowProgress(); }, [this](bool v) { SetShowProgress(v); }),
        VkCArchiveField::Long([this] { return ScaleMin(); }, [this](qint32 v) { SetScaleMin(v); }),
        VkCArchiveField::Long([this] { return ScaleMax(); }, [this](qint32 v) { SetScaleMax(v); }),
        VkCArchiveField::Color([this] { return BackColor(); }, [this](quint32 v) { SetBackColor(v); }),
        VkCArchiveField::Long([this] { return BorderStyle(); }, [this](qint32 v) { SetBorderStyle(v); }),
        VkCArchiveField::Color([this] { return ForeColor(); }, [this](quint32 v) { SetForeColor(v); }),
        VkCArchiveField::Color([this] { return BarColor(); }, [this](quint32 v) { SetBarColor(v); }),
        VkCArchiveField::Font([this] { return Font(); }, [this](const VkFontPtr& v) { SetFont(v); }),
        VkCArchiveField::String([this] { return Caption(); }, [this](const QString& v) { SetCaption(v); }),
        VkCArchiveField::Bool([this] { return DesignMode(); }, [this](bool v) { SetDesignMode(v); }),
        VkCArchiveField::String([this] { return ControlGroup(); },
                                [this](const QString& v) { SetControlGroup(v); }),
        VkCArchiveField::Long([this] { return CaptionAnchor(); }, [this](qint32 v) { SetCaptionAnchor(v); }),
    };
}
