/*
 * Draws a coloured push or toggle button from three children: a border shape that paints the face,
 * a focus shape laid over it, and an auto-sized caption label placed by the alignment. Property
 * setters store a value, then call UpdateLook (face colour and caption) or RunLayout (sizes of
 * both shapes, then UpdateLook and LayoutExtras), and report the change with PropertyChanged.
 * Mouse, click and access-key handling change m_value directly. ReadProperties and WriteProperties
 * share the defaults below key by key, and ArchiveFields routes each property through its getter
 * and checked setter.
 */
#include "buttons/VkColorButton.h"

#include "core/MDebugUtils.h"
#include "core/MGuiUtils.h"
#include "core/MTwips.h"
#include "core/VkCCaption.h"
#include "core/VkCClassFactory.h"
#include "core/VkCShape.h"

#include <QCursor>
#include <QFocusEvent>
#include <QPainter>
#include <QPixmap>

#include <cmath>
#include <limits>

VENTARO_REGISTER_CONTROL(VkColorButton)

namespace {

// Each default serves as the reader's fallback and as the writer's default for the same key, so a
// change must be made in both places at once.
constexpr quint32 kDefaultForeColor = 0x80000012;
constexpr quint32 kDefaultBackColor = 0x8000000F;
constexpr quint32 kDefaultSelectedColor = 0x808080;
constexpr quint32 kDefaultDisabledBackColor = 0x8000000B;
constexpr quint32 kNewBorderColor = 0x000001;
// Write defaults of the property bag that differ from a new button's values.
constexpr quint32 kBagMaskColor = 0x80000008;
constexpr quint32 kBagBorderColor = 0x80000008;
const QString kBagCaption = QStringLiteral("Text");

// Upper bound for the border width (accepted range 1 to 8192) and for the border width plus
// ShowFocus (accepted range 0 to 8192).
constexpr qint32 kMaxLineWidth = 8192;

// A pointing hand; the tip of the index finger (column 12, row 1) is the hot
// spot. 'X' outline, 'o' fill, anything else transparent.
const char* const kHandRows[] = {
    "",
    "           XXX",
    "          XoooX",
    "          XoooX",
    "          XoooX",
    "          XoooX",
    "          XoooXXX",
    "          XoooXooXXX",
    "          XoooXooXooXXX",
    "          XoooXooXooXooX",
    "    XXX   XoooXooXooXoooX",
    "    XoooX XooooooooooooooX",
    "    XooooXXooooooooooooooX",
    "     XoooooooooooooooooooX",
    "      XooooooooooooooooooX",
    "       XoooooooooooooooooX",
    "        XooooooooooooooooX",
    "        XoooooooooooooooX",
    "         XooooooooooooooX",
    "          XooooooooooooX",
    "           XoooooooooooX",
    "           XoooooooooooX",
    "           XXXXXXXXXXXXX",
};

// Paints kHandRows onto a transparent 32 by 32 pixmap, one point per character: the string's index
// is the row and the character's index is the column. The empty first string therefore leaves row
// 0 blank.
QCursor HandCursor()
{
    QPixmap pixmap(32, 32);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    int row = 0;
    for (const char* line : kHandRows) {
        // Each row ends at its own terminator, so rows may differ in length up to the pixmap's 32
        // columns.
        for (int column = 0; line[column] != '\0'; ++column) {
            if (line[column] == 'X')
                painter.setPen(Qt::black);
            else if (line[column] == 'o')
                painter.setPen(Qt::white);
            else
                continue;
            painter.drawPoint(column, row);
        }
        ++row;
    }
    // Painting is ended before the pixmap goes into the cursor.
    painter.end();
    return QCursor(pixmap, 12, 1);
}

} // namespace

VkColorButton::VkColorButton(QWidget* parent)
    : VkControl(parent), m_shpBorder(new VkCShape(this)), m_shpFocus(new VkCShape(this)),
      m_lblCaption(new VkCCaption(this))
{
    // Created back to front: face, focus mark, caption on top.
    m_shpBorder->SetOpaque(true);
    // The focus shape takes the same inside line as the face but stays transparent and hidden
    // until focusInEvent shows it.
    m_shpBorder->SetBorderStyle(VkCShape::BorderInsideSolid);
    m_shpBorder->SetBorderColor(kNewBorderColor);
    m_shpFocus->SetOpaque(false);
    m_shpFocus->SetBorderStyle(VkCShape::BorderInsideSolid);
    m_shpFocus->hide();
    m_lblCaption->SetAutoSize(true);
    m_lblCaption->SetOpaque(false);
    m_lblCaption->SetAlignment(0);
    m_lblCaption->SetCaption(m_caption);
    AddConstituent(m_lblCaption);
    setCursor(HandCursor());
    // Does nothing while no font is set yet.
    ApplyFont();
}

VkColorButton::~VkColorButton() = default;

// ---- Properties -------------------------------------------------------------

void VkColorButton::SetForeColor(quint32 color)
{
    m_foreColor = color;
    UpdateLook();
    PropertyChanged(QStringLiteral("ForeColor"));
}

void VkColorButton::SetEnabled(bool enabled)
{
    setEnabled(enabled);
    UpdateLook();
    PropertyChanged(QStringLiteral("Enabled"));
}

void VkColorButton::SetCaption(const QString& caption)
{
    m_caption = caption;
    UpdateLook();
    PropertyChanged(QStringLiteral("Caption"));
}

void VkColorButton::SetSelectedColor(quint32 color)
{
    m_selectedColor = color;
    UpdateLook();
    PropertyChanged(QStringLiteral("SelectedColor"));
}

// Here the host is told before the face is updated, the reverse of the other colour setters.
void VkColorButton::SetBackColor(quint32 color)
{
    m_backColor = color;
    PropertyChanged(QStringLiteral("BackColor"));
    UpdateLook();
}

// The border colour lives on the border shape, not in a field, so this getter and WriteProperties
// report whatever the shape holds.
quint32 VkColorButton::BorderColor() const
{
    return m_shpBorder->BorderColor();
}

void VkColorButton::SetBorderColor(quint32 color)
{
    m_shpBorder->SetBorderColor(color);
    UpdateLook();
    PropertyChanged(QStringLiteral("BorderColor"));
}

// Any other value is ignored with no notification.
void VkColorButton::SetBehavior(qint32 behavior)
{
    if (behavior != vktButton && behavior != vktToggle)
        return;
    m_behavior = behavior;
    UpdateLook();
    PropertyChanged(QStringLiteral("Behavior"));
}

// Zero stores vktToggleUnselected and any other value stores vktToggleSelected, so SetValue(5)
// reads back as vktToggleSelected.
void VkColorButton::SetValue(qint32 value)
{
    m_value = value == 0 ? vktToggleUnselected : vktToggleSelected;
    UpdateLook();
    PropertyChanged(QStringLiteral("Value"));
}

void VkColorButton::SetMaskColor(quint32 color)
{
    m_maskColor = color;
    PropertyChanged(QStringLiteral("MaskColor"));
}

qint16 VkColorButton::BorderWidth() const
{
    return m_shpBorder->BorderWidth();
}

// A full layout is needed because the focus line's width is derived from this width.
void VkColorButton::SetBorderWidth(qint16 width)
{
    if (width < 1 || width > kMaxLineWidth)
        return;
    m_shpBorder->SetBorderWidth(width);
    RunLayout();
    PropertyChanged(QStringLiteral("BorderWidth"));
}

// m_borderStyle keeps the property apart from the shape's line, so focusOutEvent can restore the
// line after the focus mark has replaced it.
void VkColorButton::SetBorderStyle(qint32 style)
{
    if (style != vktBSNone && style != vktBSSolid)
        return;
    m_borderStyle = style;
    m_shpBorder->SetBorderStyle(style == vktBSSolid ? VkCShape::BorderInsideSolid : VkCShape::BorderNone);
    RunLayout();
    PropertyChanged(QStringLiteral("BorderStyle"));
}

// Only the caption moves, so Rearrange is enough, not a full layout.
void VkColorButton::SetAlignment(qint32 alignment)
{
    if (alignment < vktButTextAlignLeft || alignment > vktButTextAlignCenterTop)
        return;
    m_alignment = alignment;
    Rearrange();
    PropertyChanged(QStringLiteral("Alignment"));
}

void VkColorButton::SetCaptionSelected(const QString& caption)
{
    m_captionSelected = caption;
    UpdateLook();
    PropertyChanged(QStringLiteral("CaptionSelected"));
}

void VkColorButton::SetSelectedForeColor(quint32 color)
{
    m_selectedForeColor = color;
    UpdateLook();
    PropertyChanged(QStringLiteral("SelectedForeColor"));
}

void VkColorButton::SetDisabledBackColor(quint32 color)
{
    m_disabledBackColor = color;
    UpdateLook();
    PropertyChanged(QStringLiteral("DisabledBackColor"));
}

qint32 VkColorButton::Shape() const
{
    return m_shpBorder->Shape();
}

// RunLayout copies the new shape to the focus mark as well.
void VkColorButton::SetShape(qint32 shape)
{
    if (shape < VkCShape::Rectangle || shape > VkCShape::RoundedSquare)
        return;
    m_shpBorder->SetShape(shape);
    RunLayout();
    PropertyChanged(QStringLiteral("Shape"));
}

// A null font is logged and ignored. Otherwise a copy made by MGuiUtils::CloneFont is adopted,
// then applied to the widget and the caption.
void VkColorButton::SetFont(const VkFontPtr& font)
{
    if (!font) {
        MDebugUtils::LogError(ClassName(), QStringLiteral("Font (SET)"), -1,
                              QStringLiteral("New_Font is nothing"));
        return;
    }
    AdoptFont(MGuiUtils::CloneFont(font));
    ApplyFont();
    // The button shows the new font before it tells the host.
    Rearrange();
    PropertyChanged(QStringLiteral("Font"));
}

// With BorderWidth 1, an extra of -1 gives 0 and is kept, -2 gives -1 and is refused, and 8191
// gives 8192 and is kept.
void VkColorButton::SetShowFocus(qint32 extra)
{
    // 64 bits: a 32-bit extra plus the line width must not wrap around.
    const qint64 focusWidth = qint64(BorderWidth()) + extra;
    if (focusWidth < 0 || focusWidth > kMaxLineWidth)
        return;
    m_showFocus = extra;
    RunLayout();
    PropertyChanged(QStringLiteral("ShowFocus"));
}

// ---- Look and layout --------------------------------------------------------

double VkColorButton::MarginX() const
{
    // The caption's side margin is the border width plus 5 pixels, in twips: with BorderWidth 2 at
    // 15 twips per pixel, that is 105.
    return MTwips::TwipsPerPixelX() * (BorderWidth() + 5);
}

double VkColorButton::MarginY() const
{
    return MTwips::TwipsPerPixelY() * (BorderWidth() + 5);
}

double VkColorButton::LayoutWidth() const
{
    // Rounded to a whole number, so both shapes get integral sizes.
    return std::nearbyint(Width());
}

double VkColorButton::LayoutHeight() const
{
    return std::nearbyint(Height());
}

void VkColorButton::UpdateLayout()
{
    RunLayout();
}

// Gives both shapes the control's size, copies the shape and the derived line width to the focus
// mark, then refreshes the look and the extras.
void VkColorButton::RunLayout()
{
    // Setting sizes below can come back here through a resize.
    if (m_layingOut)
        return;
    m_layingOut = true;
    // A step that fails is skipped and the next one runs; the guard is
    // always cleared, or the button would never lay out again.
    const auto step = [](const auto& run) {
        try {
            run();
        } catch (const std::exception&) {
        }
    };
    // Read once, so every step uses the same size even if a step resizes something.
    const double width = LayoutWidth();
    const double height = LayoutHeight();
    step([&] { m_shpBorder->Move(0, 0, width, height); });
    step([&] { m_shpFocus->SetShape(m_shpBorder->Shape()); });
    // The focus line is the border width plus ShowFocus, at least 1: BorderWidth 1 with ShowFocus
    // -3 gives 1, and BorderWidth 2 with ShowFocus 1 gives 3.
    step([&] {
        const qint64 focusWidth = qint64(BorderWidth()) + m_showFocus;
        // A width beyond 16 bits (only a stored layout can ask for one) is skipped.
        if (focusWidth <= 0)
            m_shpFocus->SetBorderWidth(1);
        else if (focusWidth <= std::numeric_limits<qint16>::max())
            m_shpFocus->SetBorderWidth(static_cast<qint16>(focusWidth));
    });
    step([&] { m_shpFocus->Move(0, 0, width, height); });
    step([&] { UpdateLook(); });
    step([&] { LayoutExtras(); });
    m_layingOut = false;
}

// The face is SelectedColor when m_value is nonzero and BackColor otherwise. The focus mark is
// recoloured to the border colour on every call.
void VkColorButton::UpdateLook()
{
    const bool enabled = Enabled();
    const bool selected = m_value != 0;
    m_lblCaption->SetEnabled(enabled);
    // A disabled push button shows its own face; a disabled toggle button
    // still tells whether it is selected.
    quint32 face = selected ? m_selectedColor : m_backColor;
    if (!enabled && m_behavior == vktButton)
        face = m_disabledBackColor;
    m_shpBorder->SetBackColor(face);
    SetSurfaceBackColor(face);
    m_shpFocus->SetBorderColor(m_shpBorder->BorderColor());
    // A selected button shows CaptionSelected in SelectedForeColor, or Caption when
    // CaptionSelected is empty.
    if (selected)
        DrawCaption(m_captionSelected.isEmpty() ? m_caption : m_captionSelected, m_selectedForeColor);
    else
        DrawCaption(m_caption, m_foreColor);
}

// Half the height left over: a height of 600 with a caption 200 high gives 200.
double VkColorButton::CentredCaptionTop(double captionHeight) const
{
    return (Height() - captionHeight) / 2;
}

// Places the caption by the alignment and remembers the text, colour and position. Empty text
// skips the placing, so the label keeps its last position. For right alignment, a width of 1200
// with MarginX 90 and a caption 300 wide gives a left of 810.
void VkColorButton::DrawCaption(const QString& text, quint32 color)
{
    m_drawnText = text;
    m_drawnColor = color;
    if (!text.isEmpty()) {
        m_lblCaption->SetCaption(text);
        const double w = m_lblCaption->Width();
        const double h = m_lblCaption->Height();
        const double width = Width();
        const double height = Height();
        switch (m_alignment) {
        case vktButTextAlignLeft:
            m_drawnLeft = static_cast<float>(MarginX());
            m_drawnTop = static_cast<float>((height - h) / 2);
            break;
        case vktButTextAlignRight:
            m_drawnLeft = static_cast<float>(width - MarginX() - w);
            m_drawnTop = static_cast<float>((height - h) / 2);
            break;
        case vktButTextAlignCenter:
            m_drawnLeft = static_cast<float>((width - w) / 2);
            m_drawnTop = static_cast<float>(CentredCaptionTop(h));
            break;
        case vktButTextAlignCenterBottom:
            m_drawnLeft = static_cast<float>((width - w) / 2);
            m_drawnTop = static_cast<float>(height - h - MarginY());
            break;
        case vktButTextAlignCenterTop:
            m_drawnLeft = static_cast<float>((width - w) / 2);
            m_drawnTop = static_cast<float>(MarginY());
            break;
        default:
            // Only a stored layout carries another value: keep the place.
            break;
        }
    }
    // These run for empty text too, so the label is always cleared or updated and moved to the
    // remembered place.
    m_lblCaption->SetForeColor(m_drawnColor);
    m_lblCaption->SetCaption(m_drawnText);
    m_lblCaption->Move(m_drawnLeft, m_drawnTop, m_lblCaption->Width(), m_lblCaption->Height());
}

// Applies the control's font to the widget and to the caption label. A null font leaves both as
// they are.
void VkColorButton::ApplyFont()
{
    const VkFontPtr font = Font();
    if (!font)
        return;
    setFont(font->ToQFont());
    m_lblCaption->SetCaptionFont(font);
}

void VkColorButton::FontUpdated()
{
    ApplyFont();
    Rearrange();
}

// Keeps the focus mark above the given widget.
void VkColorButton::StackUnderFocusMark(QWidget* widget)
{
    widget->stackUnder(m_shpFocus);
}

// ---- Mouse, keys and focus ----------------------------------------------------
// The button's own handling writes Value directly: no property-changed
// notification comes from it.

void VkColorButton::HandleMouseDown(VkMouseArgs& args)
{
    // A push button looks pressed while the mouse is held down, and its look is updated before the
    // base handler runs. In design mode the look does not change.
    if (!DesignMode() && m_behavior == vktButton) {
        m_value = vktToggleSelected;
        UpdateLook();
    }
    VkControl::HandleMouseDown(args);
}

void VkColorButton::HandleMouseUp(VkMouseArgs& args)
{
    if (!DesignMode() && m_behavior == vktButton) {
        m_value = vktToggleUnselected;
        UpdateLook();
    }
    VkControl::HandleMouseUp(args);
}

void VkColorButton::HandleClick()
{
    // A toggle button's Click handler already reads the new Value.
    if (!DesignMode() && m_behavior == vktToggle) {
        // The value is changed before the base handler, so the click handler sees the new state.
        m_value = ~m_value;
        UpdateLook();
    }
    VkControl::HandleClick();
}

// Other keys are ignored.
void VkColorButton::AccessKeyPress(qint16 keyAscii)
{
    // Enter reaches the default button and Escape the cancel button as
    // access keys; they act as a click.
    if (keyAscii == 13 || keyAscii == 27)
        HandleClick();
}

void VkColorButton::focusInEvent(QFocusEvent* event)
{
    VkControl::focusInEvent(event);
    // A window's first focus shows the mark; the return of the focus after
    // another window or a pop-up menu had it leaves the look as it was.
    if (!IsOwnFocusIn(*event) || m_showFocus == 0)
        return;
    // The focus mark is drawn in place of the border line.
    m_shpBorder->SetBorderStyle(VkCShape::BorderNone);
    // The mark shows only when the border width plus ShowFocus is at least 1.
    if (qint64(BorderWidth()) + m_showFocus >= 1)
        m_shpFocus->show();
}

void VkColorButton::focusOutEvent(QFocusEvent* event)
{
    VkControl::focusOutEvent(event);
    if (!IsOwnFocusOut(*event))
        return;
    m_shpFocus->hide();
    // Restores the line through the setter, which also runs RunLayout and reports BorderStyle.
    SetBorderStyle(m_borderStyle);
}

// ---- Persistence ----------------------------------------------------------------

void VkColorButton::InitProperties()
{
    // SetFont below is the only call here that rearranges the caption and notifies the host.
    m_selectedColor = kDefaultSelectedColor;
    m_backColor = kDefaultBackColor;
    m_behavior = vktButton;
    m_value = vktToggleUnselected;
    m_shpBorder->SetBorderColor(kNewBorderColor);
    SetDesignModeField(false);
    // Only the property: the border line keeps the style it has.
    m_borderStyle = vktBSSolid;
    m_alignment = vktButTextAlignCenter;
    SetControlGroupField(QString());
    m_caption = QStringLiteral("Button");
    SetFont(Ambient().Font());
    m_disabledBackColor = kDefaultDisabledBackColor;
    m_showFocus = 1;
    m_foreColor = kDefaultForeColor;
    m_selectedForeColor = kDefaultForeColor;
}

// A missing key takes the bag default: a missing Caption reads as kBagCaption, not the "Button"
// that InitProperties sets.
void VkColorButton::ReadProperties(const VkCPropertyBag& bag)
{
    // Stored values are taken as they are, without the setters' checks.
    m_alignment = bag.ReadLong(QStringLiteral("Alignment"), vktButTextAlignCenter);
    m_foreColor = bag.ReadColor(QStringLiteral("ForeColor"), kDefaultForeColor);
    m_selectedForeColor = bag.ReadColor(QStringLiteral("SelectedForeColor"), kDefaultForeColor);
    setEnabled(bag.ReadBool(QStringLiteral("Enabled"), true));
    AdoptFont(bag.ReadFont(QStringLiteral("Font"), Ambient().Font()));
    ApplyFont();
    m_caption = bag.ReadString(QStringLiteral("Caption"), kBagCaption);
    m_selectedColor = bag.ReadColor(QStringLiteral("SelectedColor"), kDefaultSelectedColor);
    m_backColor = bag.ReadColor(QStringLiteral("BackColor"), kDefaultBackColor);
    m_behavior = bag.ReadLong(QStringLiteral("Behavior"), vktButton);
    m_value = bag.ReadLong(QStringLiteral("Value"), vktToggleUnselected);
    ReadExtraProperties(bag);
    m_maskColor = bag.ReadColor(QStringLiteral("MaskColor"), kBagMaskColor);
    // "BorderStyle" is read twice: the border's line style, then the property.
    m_shpBorder->SetBorderStyle(bag.ReadInteger(QStringLiteral("BorderStyle"), VkCShape::BorderInsideSolid));
    m_shpBorder->SetBorderWidth(bag.ReadInteger(QStringLiteral("BorderWidth"), 1));
    SetDesignModeField(bag.ReadBool(QStringLiteral("DesignMode"), false));
    m_shpBorder->SetBorderColor(bag.ReadColor(QStringLiteral("BorderColor"), kBagBorderColor));
    m_borderStyle = bag.ReadLong(QStringLiteral("BorderStyle"), vktBSSolid);
    SetControlGroupField(bag.ReadString(QStringLiteral("ControlGroup"), QString()));
    m_captionSelected = bag.ReadString(QStringLiteral("CaptionSelected"), QString());
    m_disabledBackColor = bag.ReadColor(QStringLiteral("DisabledBackColor"), kDefaultDisabledBackColor);
    m_shpBorder->SetShape(bag.ReadInteger(QStringLiteral("Shape"), VkCShape::Rectangle));
    m_showFocus = bag.ReadLong(QStringLiteral("ShowFocus"), 1);
    // Runs last, so the shapes, the focus width and the look use every value read above.
    RunLayout();
}

// Each key is written with the same default its reader falls back to.
void VkColorButton::WriteProperties(VkCPropertyBag& bag) const
{
    bag.WriteColor(QStringLiteral("ForeColor"), m_foreColor, kDefaultForeColor);
    bag.WriteColor(QStringLiteral("SelectedForeColor"), m_selectedForeColor, kDefaultForeColor);
    bag.WriteBool(QStringLiteral("Enabled"), Enabled(), true);
    bag.WriteFont(QStringLiteral("Font"), Font(), Ambient().Font());
    bag.WriteString(QStringLiteral("Caption"), m_caption, kBagCaption);
    bag.WriteColor(QStringLiteral("SelectedColor"), m_selectedColor, kDefaultSelectedColor);
    bag.WriteColor(QStringLiteral("BackColor"), m_backColor, kDefaultBackColor);
    bag.WriteLong(QStringLiteral("Behavior"), m_behavior, vktButton);
    bag.WriteLong(QStringLiteral("Value"), m_value, vktToggleUnselected);
    WriteExtraProperties(bag);
    bag.WriteColor(QStringLiteral("MaskColor"), m_maskColor, kBagMaskColor);
    // Two entries under one key, as the reader expects: the line style (0 or
    // 6), then the property (0 or 1). They agree, so a layout holds neither
    // or the value 0.
    bag.WriteInteger(QStringLiteral("BorderStyle"), m_shpBorder->BorderStyle(), VkCShape::BorderInsideSolid);
    bag.WriteInteger(QStringLiteral("BorderWidth"), BorderWidth(), 1);
    bag.WriteBool(QStringLiteral("DesignMode"), DesignMode(), false);
    bag.WriteColor(QStringLiteral("BorderColor"), BorderColor(), kBagBorderColor);
    bag.WriteLong(QStringLiteral("BorderStyle"), m_borderStyle, vktBSSolid);
    bag.WriteLong(QStringLiteral("Alignment"), m_alignment, vktButTextAlignCenter);
    bag.WriteString(QStringLiteral("ControlGroup"), ControlGroup(), QString());
    bag.WriteString(QStringLiteral("CaptionSelected"), m_captionSelected, QString());
    bag.WriteColor(QStringLiteral("DisabledBackColor"), m_disabledBackColor, kDefaultDisabledBackColor);
    // The shape is narrowed to 16 bits here, while it is read back as an integer.
    bag.WriteInteger(QStringLiteral("Shape"), static_cast<qint16>(Shape()), VkCShape::Rectangle);
    bag.WriteLong(QStringLiteral("ShowFocus"), m_showFocus, 1);
}

// Archive values pass through the public setters, so out-of-range values are refused and each
// accepted value reports its change, unlike ReadProperties.
QList<VkCArchiveField> VkColorButton::ArchiveFields()
{
    using F = VkCArchiveField;
    return {
        F::String([this] { return Caption(); }, [this](const QString& v) { SetCaption(v); }),
        F::Long([this] { return Alignment(); }, [this](qint32 v) { SetAlignment(v); }),
        F::Long([this] { return Behavior(); }, [this](qint32 v) { SetBehavior(v); }),
        F::Color([this] { return BackColor(); }, [this](quint32 v) { SetBackColor(v); }),
        F::Color([this] { return SelectedColor(); }, [this](quint32 v) { SetSelectedColor(v); }),
        F::Long([this] { return BorderStyle(); }, [this](qint32 v) { SetBorderStyle(v); }),
        F::Integer([this] { return BorderWidth(); }, [this](qint16 v) { SetBorderWidth(v); }),
        F::Color([this] { return BorderColor(); }, [this](quint32 v) { SetBorderColor(v); }),
        F::Color([this] { return ForeColor(); }, [this](quint32 v) { SetForeColor(v); }),
        F::Color([this] { return SelectedForeColor(); }, [this](quint32 v) { SetSelectedForeColor(v); }),
        F::Color([this] { return MaskColor(); }, [this](quint32 v) { SetMaskColor(v); }),
        F::Font([this] { return Font(); }, [this](const VkFontPtr& v) { SetFont(v); }),
        F::Long([this] { return Value(); }, [this](qint32 v) { SetValue(v); }),
        F::String([this] { return CaptionSelected(); }, [this](const QString& v) { SetCaptionSelected(v); }),
        F::Bool([this] { return DesignMode(); }, [this](bool v) { SetDesignMode(v); }),
        F::String([this] { return ControlGroup(); }, [this](const QString& v) { SetControlGroup(v); }),
        F::Color([this] { return DisabledBackColor(); }, [this](quint32 v) { SetDisabledBackColor(v); }),
        F::Long([this] { return Shape(); }, [this](qint32 v) { SetShape(v); }),
        F::Long([this] { return ShowFocus(); }, [this](qint32 v) { SetShowFocus(v); }),
    };
}

// Fields applied before the failing one stay in effect.
void VkColorButton::OnParseArchiveFailed()
{
    // Show the fields applied before the one that failed.
    UpdateLook();
}
