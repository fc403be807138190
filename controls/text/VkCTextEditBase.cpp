/*
 * Implements the common text edit control on top of an inner VkCTextBox. AttachBox wires in the
 * box; after that, properties read and write through m_box and m_boxWidget, so it has to run
 * before them. The box reports keys, focus and text changes through the owner handlers. There the
 * edit turns Qt key events into key-down and key-press arguments, filters typed characters through
 * m_input, and may swallow or replace a key before the box's own handling runs. Code writes go
 * through WriteText under m_writing, and m_forcingCase keeps case forcing from feeding back into
 * itself.
 */
#include "text/VkCTextEditBase.h"

#include "core/MColorUtils.h"
#include "core/MSeams.h"
#include "core/MTwips.h"
#include "core/MVbKeys.h"
#include "core/MWindowHandles.h"
#include "text/VkCTextBox.h"

#include <QApplication>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QScopedValueRollback>

namespace {

// The edit's normal colours; the bag reads them as defaults and writes against them.
constexpr quint32 DefaultBackColor = MColorUtils::vbWindowBackground;
constexpr quint32 DefaultForeColor = MColorUtils::vbWindowText;
// ApplyBackColor paints this in place of m_backColor while the box is disabled.
constexpr quint32 DisabledBackColor = MColorUtils::vbInactiveBorder;
// The text that AttachBox gives a new box; it is also the default that Text is read with and
// written against.
const QString DesignText = QStringLiteral("Text");

// The key that types code, for a character that a KeyPress handler put in
// place of the typed one.
int KeyOfCharCode(qint16 code)
{
    // Control characters map to their keys. For example, 13 gives Qt::Key_Return, so the box
    // handles a substituted carriage return as Enter. A printable character gives its upper-case
    // code: 97 becomes 65, which is Qt::Key_A.
    switch (code) {
    case 8: return Qt::Key_Backspace;
    case 9: return Qt::Key_Tab;
    case 13: return Qt::Key_Return;
    case 27: return Qt::Key_Escape;
    default: break;
    }
    // Qt's keys of the printable ASCII characters are their upper-case codes.
    if (code >= 32 && code < 127)
        return QChar(char16_t(code)).toUpper().unicode();
    // Any other code, such as a non-ASCII character, gets Qt::Key_unknown. The replacement event
    // still carries the character itself as its text.
    return Qt::Key_unknown;
}

// Maps the Alignment property to Qt flags: 1 is right, 2 is centre, and anything else falls to
// left. The text is always centred vertically.
Qt::Alignment QtAlignment(qint32 alignment)
{
    switch (alignment) {
    case 1: return Qt::AlignRight | Qt::AlignVCenter;
    case 2: return Qt::AlignHCenter | Qt::AlignVCenter;
    default: return Qt::AlignLeft | Qt::AlignVCenter;
    }
}

} // namespace

// The box comes later, through AttachBox.
VkCTextEditBase::VkCTextEditBase(QWidget* parent) : VkControl(parent) {}

VkCTextEditBase::~VkCTextEditBase()
{
    // The box calls back into the edit, as when the focus leaves it: it goes
    // first, while the edit is whole, so that an edit deleted while it has
    // the focus is not called back half destroyed.
    QWidget* box = m_boxWidget;
    // With the pointers cleared first, eventFilter passes straight to VkControl for any event that
    // the box's destruction sends.
    m_box = nullptr;
    m_boxWidget = nullptr;
    delete box;
}

// Gives the edit its box. Focus set on the edit passes to the box, and the edit filters the box's
// key releases and its mouse surface's events. The box starts with DesignText and the caret at 0,
// then takes on the font, colours, border and alignment already held in the fields.
void VkCTextEditBase::AttachBox(VkCTextBox* box)
{
    m_box = box;
    m_boxWidget = box->Widget();
    setFocusProxy(m_boxWidget);
    UpdateFocusPolicy();
    m_boxWidget->installEventFilter(this);
    QWidget* mouseSurface = box->MouseSurface();
    mouseSurface->setMouseTracking(true);
    // The single-line box is its own mouse surface and already has the filter. The multi-line
    // box's viewport needs a filter of its own.
    if (mouseSurface != m_boxWidget)
        mouseSurface->installEventFilter(this);
    {
        // With m_writing set, BoxTextChanged returns early, so attaching emits no Change.
        const QScopedValueRollback writing(m_writing, true);
        m_box->SetText(DesignText);
        m_box->SetSelection(0, 0);
    }
    ApplyFont();
    ApplyBackColor();
    ApplyForeColor();
    ApplyBorder();
    ApplyAlignment();
    // Sizes the box to fill the edit's scale area, converted from twips.
    UpdateLayout();
    m_boxWidget->show();
}

// ---- Properties ---------------------------------------------------------------

bool VkCTextEditBase::IsTextValid() const
{
    // Judged by m_input's data type and format.
    return m_input.IsTextValid(Text());
}

void VkCTextEditBase::SetBackColor(quint32 color)
{
    m_backColor = color;
    ApplyBackColor();
    PropertyChanged(QStringLiteral("BackColor"));
}

void VkCTextEditBase::SetForeColor(quint32 color)
{
    m_foreColor = color;
    ApplyForeColor();
    PropertyChanged(QStringLiteral("ForeColor"));
}

bool VkCTextEditBase::Enabled() const
{
    // Qt sets WA_ForceDisabled only on a widget disabled explicitly. A box disabled only through a
    // disabled parent still reports enabled.
    return !m_boxWidget->testAttribute(Qt::WA_ForceDisabled);
}

void VkCTextEditBase::SetEnabled(bool enabled)
{
    m_boxWidget->setEnabled(enabled);
    // The background switches between m_backColor and DisabledBackColor to match the new state.
    ApplyBackColor();
    PropertyChanged(QStringLiteral("Enabled"));
}

void VkCTextEditBase::SetBorderStyle(qint32 style)
{
    // Only 0 (no border) and 1 are taken; any other value is ignored, with no notification.
    if (style != 0 && style != 1)
        return;
    m_borderStyle = style;
    ApplyBorder();
    PropertyChanged(QStringLiteral("BorderStyle"));
}

bool VkCTextEditBase::Locked() const
{
    return m_box->ReadOnly();
}

void VkCTextEditBase::SetLocked(bool locked)
{
    m_box->SetReadOnly(locked);
    PropertyChanged(QStringLiteral("Locked"));
}

void VkCTextEditBase::SetMaxLength(qint32 maxLength)
{
    // Valid values run from 0 to 32767, and 0 lifts the limit. The box holds paste and drop to it,
    // and typed characters meet it in FilterKey through the key context.
    if (maxLength < 0 || maxLength > 32767)
        return;
    m_maxLength = maxLength;
    m_box->SetUserLimit(maxLength);
    PropertyChanged(QStringLiteral("MaxLength"));
}

void VkCTextEditBase::SetPasswordChar(const QString& mask)
{
    // The whole string is kept for persistence. The single-line box masks with its first character
    // only, and the multi-line box ignores it.
    m_passwordChar = mask;
    m_box->SetPasswordChar(mask);
    PropertyChanged(QStringLiteral("PasswordChar"));
}

qint32 VkCTextEditBase::SelLength() const
{
    return m_box->SelLength();
}

void VkCTextEditBase::SetSelLength(qint32 length)
{
    if (length < 0)
        return;
    // Keeps the caret and selects from it, with the box clamping the length. Example: caret 3 in a
    // 5-character text with length 10 selects 2 characters.
    m_box->SetSelection(m_box->SelStart(), length);
    PropertyChanged(QStringLiteral("SelLength"));
}

qint32 VkCTextEditBase::SelStart() const
{
    return m_box->SelStart();
}

void VkCTextEditBase::SetSelStart(qint32 start)
{
    if (start < 0)
        return;
    // Collapses any selection into a caret at start; a start past the end lands at the end.
    m_box->SetSelection(start, 0);
    PropertyChanged(QStringLiteral("SelStart"));
}

QString VkCTextEditBase::SelText() const
{
    return m_box->SelText();
}

void VkCTextEditBase::SetSelText(const QString& text)
{
    {
        // ReplaceSelection ignores the user limit. m_writing holds back the box's own report while
        // it writes.
        const QScopedValueRollback writing(m_writing, true);
        m_box->ReplaceSelection(text);
    }
    // The change is then reported once, so that Change and case forcing follow the insert.
    BoxTextChanged();
    PropertyChanged(QStringLiteral("SelText"));
}

QString VkCTextEditBase::Text() const
{
    return m_box->Text();
}

void VkCTextEditBase::SetText(const QString& text)
{
    WriteText(text);
    PropertyChanged(QStringLiteral("Text"));
}

void VkCTextEditBase::SetAppearance(qint32 appearance)
{
    if (appearance != 0 && appearance != 1)
        return;
    m_appearance = appearance;
    ApplyBorder();
    PropertyChanged(QStringLiteral("Appearance"));
}

qint32 VkCTextEditBase::hWnd() const
{
    // The handle of the inner box's widget, which is the one that holds the focus and receives the
    // keys.
    return MWindowHandles::HandleOf(m_boxWidget);
}

void VkCTextEditBase::SetDesignMode(bool designMode)
{
    VkControl::SetDesignMode(designMode);
    // The box is read-only for as long as design mode is on.
    m_box->SetReadOnly(designMode);
}

void VkCTextEditBase::SetAlignment(qint32 alignment)
{
    if (alignment < 0 || alignment > 2)
        return;
    m_alignment = alignment;
    ApplyAlignment();
    PropertyChanged(QStringLiteral("Alignment"));
}

void VkCTextEditBase::SetDataType(qint32 dataType)
{
    // Values outside the VkCTypedInput range from Text to DateHour are ignored.
    if (dataType < VkCTypedInput::Text || dataType > VkCTypedInput::DateHour)
        return;
    m_input.SetDataType(dataType);
    PropertyChanged(QStringLiteral("DataType"));
}

void VkCTextEditBase::SetDateSep(const QString& sep)
{
    m_input.SetDateSep(sep);
    PropertyChanged(QStringLiteral("DateSep"));
}

void VkCTextEditBase::SetHourSep(const QString& sep)
{
    m_input.SetHourSep(sep);
    PropertyChanged(QStringLiteral("HourSep"));
}

void VkCTextEditBase::SetDecimalSep(const QString& sep)
{
    m_input.SetDecimalSep(sep);
    PropertyChanged(QStringLiteral("DecimalSep"));
}

void VkCTextEditBase::SetDateHourSep(const QString& sep)
{
    m_input.SetDateHourSep(sep);
    PropertyChanged(QStringLiteral("DateHourSep"));
}

void VkCTextEditBase::SetTextFormat(const QString& format)
{
    m_input.SetTextFormat(format);
    PropertyChanged(QStringLiteral("TextFormat"));
}

void VkCTextEditBase::SetAutoSelect(bool autoSelect)
{
    m_autoSelect = autoSelect;
    PropertyChanged(QStringLiteral("AutoSelect"));
}

void VkCTextEditBase::SetArrowKeyIncrement(double increment)
{
    m_arrowKeyIncrement = increment;
    PropertyChanged(QStringLiteral("ArrowKeyIncrement"));
}

void VkCTextEditBase::Undo()
{
    m_box->Undo();
}

void VkCTextEditBase::SetForceTextCase(qint32 forceCase)
{
    // 0 leaves the case alone, 1 forces upper and 2 forces lower. The setting takes effect at the
    // next text change or when the focus leaves, not on the current text.
    if (forceCase < 0 || forceCase > 2)
        return;
    m_forceTextCase = forceCase;
    PropertyChanged(QStringLiteral("ForceTextCase"));
}

// ---- Persistence ----------------------------------------------------------------

void VkCTextEditBase::InitProperties()
{
    m_backColor = DefaultBackColor;
    // Replacing m_input whole resets the data type, separators and format together.
    m_input = VkCTypedInput();
    SetDesignModeField(false);
    m_arrowKeyIncrement = 0;
    m_autoSelect = false;
    UpdateLayout();
    m_appearance = 0;
    ApplyBorder();
    SetControlGroupField(QString());
    m_forceTextCase = 0;
    SetFont(Ambient().Font());
}

void VkCTextEditBase::ReadProperties(const VkCPropertyBag& bag)
{
    // Straight to the box and the fields: no range checks, no notifications.
    m_backColor = bag.ReadColor(QStringLiteral("BackColor"), DefaultBackColor);
    m_foreColor = bag.ReadColor(QStringLiteral("ForeColor"), DefaultForeColor);
    ApplyForeColor();
    m_boxWidget->setEnabled(bag.ReadBool(QStringLiteral("Enabled"), true));
    AdoptFont(bag.ReadFont(QStringLiteral("Font"), Ambient().Font()));
    ApplyFont();
    // Stored only; ApplyBorder runs once Appearance has been read as well.
    m_borderStyle = bag.ReadInteger(QStringLiteral("BorderStyle"), 1);
    m_box->SetReadOnly(bag.ReadBool(QStringLiteral("Locked"), false));
    m_alignment = bag.ReadInteger(QStringLiteral("Alignment"), 0);
    ApplyAlignment();
    m_maxLength = bag.ReadLong(QStringLiteral("MaxLength"), 0);
    m_box->SetUserLimit(m_maxLength);
    m_passwordChar = bag.ReadString(QStringLiteral("PasswordChar"), QString());
    m_box->SetPasswordChar(m_passwordChar);
    // The selection reads bypass the setters' negative-value checks; the box clamps them to the
    // text.
    m_box->SetSelection(m_box->SelStart(), bag.ReadLong(QStringLiteral("SelLength"), 0));
    m_box->SetSelection(bag.ReadLong(QStringLiteral("SelStart"), 0), 0);
    {
        const QScopedValueRollback writing(m_writing, true);
        m_box->ReplaceSelection(bag.ReadString(QStringLiteral("SelText"), QString()));
    }
    // The insert was made quietly, so BoxTextChanged runs once for it here.
    BoxTextChanged();
    // WriteText replaces the whole text and leaves the caret at 0, so the box ends up holding the
    // stored Text.
    WriteText(bag.ReadString(QStringLiteral("Text"), DesignText));
    m_appearance = bag.ReadInteger(QStringLiteral("Appearance"), 0);
    ApplyBorder();
    SetDesignModeField(bag.ReadBool(QStringLiteral("DesignMode"), false));
    m_input.SetDataType(bag.ReadLong(QStringLiteral("DataType"), 0));
    m_input.SetDateSep(bag.ReadString(QStringLiteral("DateSep"), QStringLiteral("/")));
    m_input.SetHourSep(bag.ReadString(QStringLiteral("HourSep"), QStringLiteral(":")));
    m_input.SetDecimalSep(bag.ReadString(QStringLiteral("DecimalSep"), QStringLiteral(".")));
    m_input.SetDateHourSep(bag.ReadString(QStringLiteral("DateHourSep"), QStringLiteral(" ")));
    m_input.SetTextFormat(bag.ReadString(QStringLiteral("TextFormat"), QString()));
    m_autoSelect = bag.ReadBool(QStringLiteral("AutoSelect"), false);
    m_arrowKeyIncrement = bag.ReadDouble(QStringLiteral("ArrowKeyIncrement"), 0);
    SetControlGroupField(bag.ReadString(QStringLiteral("ControlGroup"), QString()));
    m_forceTextCase = bag.ReadLong(QStringLiteral("ForceTextCase"), 0);
    // Applied last, after Enabled is read, so a disabled edit shows DisabledBackColor.
    ApplyBackColor();
}

void VkCTextEditBase::WriteProperties(VkCPropertyBag& bag) const
{
    // Each value is written together with the default that ReadProperties uses for it.
    bag.WriteColor(QStringLiteral("BackColor"), m_backColor, DefaultBackColor);
    bag.WriteColor(QStringLiteral("ForeColor"), m_foreColor, DefaultForeColor);
    bag.WriteBool(QStringLiteral("Enabled"), Enabled(), true);
    bag.WriteFont(QStringLiteral("Font"), Font(), Ambient().Font());
    bag.WriteInteger(QStringLiteral("BorderStyle"), qint16(m_borderStyle), 1);
    bag.WriteBool(QStringLiteral("Locked"), Locked(), false);
    bag.WriteLong(QStringLiteral("MaxLength"), m_maxLength, 0);
    bag.WriteString(QStringLiteral("PasswordChar"), m_passwordChar, QString());
    bag.WriteLong(QStringLiteral("SelLength"), SelLength(), 0);
    bag.WriteLong(QStringLiteral("SelStart"), SelStart(), 0);
    bag.WriteString(QStringLiteral("SelText"), SelText(), QString());
    bag.WriteString(QStringLiteral("Text"), Text(), DesignText);
    bag.WriteInteger(QStringLiteral("Appearance"), qint16(m_appearance), 0);
    bag.WriteBool(QStringLiteral("DesignMode"), DesignMode(), false);
    bag.WriteInteger(QStringLiteral("Alignment"), qint16(m_alignment), 0);
    bag.WriteLong(QStringLiteral("DataType"), DataType(), 0);
    bag.WriteString(QStringLiteral("DateSep"), DateSep(), QStringLiteral("/"));
    bag.WriteString(QStringLiteral("HourSep"), HourSep(), QStringLiteral(":"));
    bag.WriteString(QStringLiteral("DecimalSep"), DecimalSep(), QStringLiteral("."));
    bag.WriteString(QStringLiteral("DateHourSep"), DateHourSep(), QStringLiteral(" "));
    bag.WriteString(QStringLiteral("TextFormat"), TextFormat(), QString());
    bag.WriteBool(QStringLiteral("AutoSelect"), m_autoSelect, false);
    bag.WriteDouble(QStringLiteral("ArrowKeyIncrement"), m_arrowKeyIncrement, 0);
    bag.WriteString(QStringLiteral("ControlGroup"), ControlGroup(), QString());
    bag.WriteLong(QStringLiteral("ForceTextCase"), m_forceTextCase, 0);
}

QList<VkCArchiveField> VkCTextEditBase::ArchiveFields()
{
    using F = VkCArchiveField;
    // Each field pairs a getter with a setter, and the record keeps this order. The setters are
    // the public ones, so range checks and PropertyChanged apply here, unlike in ReadProperties.
    return {
        // The copied text keeps its case: this edit's own case setting, which
        // the later ForceTextCase field replaces anyway, must not rewrite it.
        F::String([this] { return Text(); },
                  [this](const QString& text) {
                      // With m_forcingCase set, BoxTextChanged emits Change and returns before any
                      // case rewrite.
                      const QScopedValueRollback suspended(m_forcingCase, true);
                      SetText(text);
                  }),
        F::Long([this] { return Alignment(); }, [this](qint32 v) { SetAlignment(v); }),
        F::Long([this] { return Appearance(); }, [this](qint32 v) { SetAppearance(v); }),
        F::SurfaceSetting(),
        F::Color([this] { return BackColor(); }, [this](quint32 v) { SetBackColor(v); }),
        F::Long([this] { return BorderStyle(); }, [this](qint32 v) { SetBorderStyle(v); }),
        F::Color([this] { return ForeColor(); }, [this](quint32 v) { SetForeColor(v); }),
        // Which kind of edit wrote the record; never read back, so either
        // kind reads the other's.
        F::Bool([this] { return IsMultiLine(); }, [](bool) {}),
        F::Long([this] { return DataType(); }, [this](qint32 v) { SetDataType(v); }),
        F::Long([this] { return MaxLength(); }, [this](qint32 v) { SetMaxLength(v); }),
        F::String([this] { return TextFormat(); }, [this](const QString& v) { SetTextFormat(v); }),
        F::String([this] { return PasswordChar(); }, [this](const QString& v) { SetPasswordChar(v); }),
        F::String([this] { return DecimalSep(); }, [this](const QString& v) { SetDecimalSep(v); }),
        F::String([this] { return HourSep(); }, [this](const QString& v) { SetHourSep(v); }),
        F::String([this] { return DateSep(); }, [this](const QString& v) { SetDateSep(v); }),
        F::String([this] { return DateHourSep(); }, [this](const QString& v) { SetDateHourSep(v); }),
        F::Bool([this] { return AutoSelect(); }, [this](bool v) { SetAutoSelect(v); }),
        F::Long([this] { return ForceTextCase(); }, [this](qint32 v) { SetForceTextCase(v); }),
        F::Number([this] { return ArrowKeyIncrement(); }, [this](double v) { SetArrowKeyIncrement(v); }),
        F::Bool([this] { return Locked(); }, [this](bool v) { SetLocked(v); }),
        F::Font([this] { return Font(); }, [this](const VkFontPtr& v) { SetFont(v); }),
        F::Bool([this] { return DesignMode(); }, [this](bool v) { SetDesignMode(v); }),
        F::String([this] { return ControlGroup(); }, [this](const QString& v) { SetControlGroup(v); }),
    };
}

// ---- Layout and looks -----------------------------------------------------------

void VkCTextEditBase::UpdateLayout()
{
    // Before AttachBox there is no box to size. Afterwards the box covers the edit from its
    // origin.
    if (m_boxWidget)
        m_boxWidget->setGeometry(0, 0, MTwips::ToPixels(ScaleWidth()), MTwips::ToPixels(ScaleHeight()));
}

void VkCTextEditBase::ApplyFont()
{
    // A null font leaves the box's font as it is.
    if (m_boxWidget && Font())
        m_boxWidget->setFont(Font()->ToQFont());
}

void VkCTextEditBase::ApplyBackColor()
{
    QPalette palette = m_boxWidget->palette();
    // Only Base changes here. An unfocused box's highlight copies Base, hence the
    // ApplySelectionLook that follows.
    palette.setColor(QPalette::Base, MColorUtils::ToQColor(Enabled() ? m_backColor : DisabledBackColor));
    m_boxWidget->setPalette(palette);
    ApplySelectionLook();
}

void VkCTextEditBase::ApplyForeColor()
{
    // A disabled box keeps the style's greyed text.
    QPalette palette = m_boxWidget->palette();
    const QColor color = MColorUtils::ToQColor(m_foreColor);
    palette.setColor(QPalette::Active, QPalette::Text, color);
    palette.setColor(QPalette::Inactive, QPalette::Text, color);
    m_boxWidget->setPalette(palette);
    // Unfocused, HighlightedText copies Text, so the selection look has to follow the new colour.
    ApplySelectionLook();
}

void VkCTextEditBase::ApplySelectionLook()
{
    // HideSelection: without the focus the box keeps its selection but
    // paints it like the rest of the text.
    QPalette palette = m_boxWidget->palette();
    const QPalette standard = QApplication::palette(m_boxWidget);
    // Must be read after the box has processed the focus event, which is why BoxFocusIn and
    // BoxFocusOut call this after process().
    const bool focused = m_boxWidget->hasFocus();
    for (const QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive}) {
        const QPalette& source = focused ? standard : palette;
        // Focused, the box takes the application's highlight colours. Unfocused, the highlight
        // becomes the box's own Base and Text, so the selection looks like plain text. Reading the
        // standard palette when focused undoes that copy.
        const QBrush highlight = source.brush(group, focused ? QPalette::Highlight : QPalette::Base);
        const QBrush highlightedText = source.brush(group, focused ? QPalette::HighlightedText : QPalette::Text);
        palette.setBrush(group, QPalette::Highlight, highlight);
        palette.setBrush(group, QPalette::HighlightedText, highlightedText);
    }
    m_boxWidget->setPalette(palette);
}

void VkCTextEditBase::ApplyBorder()
{
    // Border style 0 means no frame, and Appearance 0 means flat rather than 3D.
    m_box->SetBorder(m_borderStyle != 0, m_appearance != 0);
}

void VkCTextEditBase::ApplyAlignment()
{
    m_box->SetAlignment(QtAlignment(m_alignment));
}

// ---- Typed input ------------------------------------------------------------------

QString VkCTextEditBase::CaseForced(const QString& text) const
{
    switch (m_forceTextCase) {
    case 1: return text.toUpper();
    case 2: return text.toLower();
    default: return text;
    }
}

void VkCTextEditBase::WriteText(const QString& text)
{
    {
        const QScopedValueRollback writing(m_writing, true);
        // m_writing holds back the box's own textChanged report during the write.
        m_box->SetText(text);
        // A text written by code starts with the caret in front of it.
        m_box->SetSelection(0, 0);
    }
    // Reports the write once the box holds the new text and caret.
    BoxTextChanged();
}

// Runs on every text change the box reports, and once after each code write. It emits Change and
// then applies ForceTextCase.
void VkCTextEditBase::BoxTextChanged()
{
    if (m_writing)
        return; // the writer reports it once the box holds the text
    emit Change();
    // WriteText below calls back in here. That nested call emits Change and stops at this guard,
    // so the rewrite does not loop.
    if (m_forcingCase)
        return;
    const QScopedValueRollback forcing(m_forcingCase, true);
    // Saved because WriteText puts the caret at 0. Example: caret 3 after typing into "abc" with
    // case 1 gives "ABC" with the caret back at 3.
    const qint32 caret = m_box->SelStart();
    const qint32 length = m_box->SelLength();
    if (m_forceTextCase == 1 || m_forceTextCase == 2)
        WriteText(CaseForced(m_box->Text()));
    // The box clamps the saved values to the text, so the call holds even if the text got shorter.
    m_box->SetSelection(caret, length);
}

void VkCTextEditBase::PrepareKeyDown(VkKeyArgs& args)
{
    // True only when Ctrl is the sole modifier; Ctrl+Shift gives false.
    m_ctrlHeld = args.Shift == MVbKeys::vbCtrlMask;
    // Ctrl+Tab would put a tab into a typed multi-line field.
    if (IsMultiLine() && args.KeyCode == MVbKeys::vbKeyTab && m_ctrlHeld && DataType() != VkCTypedInput::Text)
        args.KeyCode = 0;
    // An increment of 0 turns arrow stepping off.
    if (m_arrowKeyIncrement == 0)
        return;
    if (args.KeyCode == MVbKeys::vbKeyUp || args.KeyCode == MVbKeys::vbKeyDown) {
        // Up adds the increment and Down subtracts it. When StepText gives no value, the text
        // stays as it is. Either way the key still goes on to the box.
        const double delta = args.KeyCode == MVbKeys::vbKeyUp ? m_arrowKeyIncrement : -m_arrowKeyIncrement;
        if (const auto stepped = m_input.StepText(Text(), delta))
            WriteText(*stepped);
    }
}

void VkCTextEditBase::BoxKeyPress(QKeyEvent* event, const KeyProcess& process)
{
    VkKeyArgs down;
    // Turns the Qt key into the control's key code, telling keypad keys apart, plus the Shift,
    // Ctrl and Alt state.
    down.KeyCode = MVbKeys::KeyCodeFromQt(event->key(), event->modifiers() & Qt::KeypadModifier);
    down.Shift = MVbKeys::ShiftFromQt(event->modifiers());
    const qint16 keyCode = down.KeyCode;
    // PrepareKeyDown runs before the host's KeyDown handler, so either may change or clear the key
    // code.
    PrepareKeyDown(down);
    HandleKeyDown(down);
    if (down.KeyCode != keyCode) {
        // Swallowed (0) or replaced by the host: the box sees what is left.
        event->accept();
        if (down.KeyCode != 0) {
            // Keeps the original modifiers and copies the replacement's accepted state back onto
            // the original event.
            QKeyEvent replaced(QEvent::KeyPress, MVbKeys::QtKeyFromKeyCode(down.KeyCode), event->modifiers());
            process(&replaced);
            event->setAccepted(replaced.isAccepted());
        }
        return;
    }

    // 0 means the key types no character, as with arrows or function keys, so the box handles it
    // unchanged.
    const qint16 typed = MVbKeys::TypedCharCode(*event);
    if (typed == 0) {
        process(event);
        return;
    }
    VkCTypedInput::KeyContext context;
    context.text = Text();
    context.caret = m_box->SelStart();
    context.selLength = m_box->SelLength();
    // FilterKey sees the text and selection as they stand before the character lands, so it can
    // judge the result against MaxLength and the data type.
    context.maxLength = m_maxLength;
    context.ctrlHeld = m_ctrlHeld;
    context.designMode = DesignMode();
    VkKeyPressArgs press;
    // m_input filters the character first; the host's KeyPress handler can then change it again or
    // clear it.
    press.KeyAscii = m_input.FilterKey(typed, context);
    HandleKeyPress(press);
    if (press.KeyAscii == typed) {
        // An unchanged character goes to the box as the original event, with its own text and key.
        process(event);
        return;
    }
    event->accept(); // a refused character goes nowhere
    if (press.KeyAscii != 0) {
        // The replacement types the substituted character through the key that KeyOfCharCode gives
        // it.
        QKeyEvent replaced(QEvent::KeyPress, KeyOfCharCode(press.KeyAscii), event->modifiers(),
                           QString(QChar(char16_t(press.KeyAscii))));
        process(&replaced);
        event->setAccepted(replaced.isAccepted());
    }
}

void VkCTextEditBase::BoxFocusIn(QFocusEvent* event, const FocusProcess& process)
{
    // The box takes the focus first, so that ApplySelectionLook sees hasFocus set.
    process();
    ApplySelectionLook();
    // The first focus of a newly shown window counts; coming back to the
    // field that held it when its window lost the activation does not.
    const bool own = IsOwnFocusIn(*event);
    // The refocus made by BoxFocusOut sets m_keepingFocus, so a refused move neither auto-selects
    // nor fires GotFocus again.
    if (m_keepingFocus || !own)
        return;
    if (m_autoSelect)
        m_box->SetSelection(0, qint32(Text().size()));
    emit GotFocus();
}

void VkCTextEditBase::BoxFocusOut(QFocusEvent* event, const FocusProcess& process)
{
    // Validation runs before the box processes the focus change, and only when the focus truly
    // moves and the box is visible and enabled.
    const bool moving = IsOwnFocusOut(*event);
    const bool validate = moving && m_boxWidget->isVisible() && m_boxWidget->isEnabled();
    const bool keep = validate && !ValidateOnLeave();
    process();
    ApplySelectionLook();
    if (keep) {
        // A refused move notifies and beeps, then puts the focus back without raising LostFocus.
        FocusMoveRefused(event->reason());
        MSeams::Beep();
        const QScopedValueRollback keeping(m_keepingFocus, true);
        m_boxWidget->setFocus(Qt::OtherFocusReason);
        return;
    }
    // A focus loss that does not count, such as the window losing the activation, raises no
    // LostFocus.
    if (moving)
        emit LostFocus();
}

bool VkCTextEditBase::ValidateOnLeave()
{
    // In design mode the focus may always leave.
    if (DesignMode())
        return true;
    // The forced case is written back before the check, so validity is judged on the text as it
    // will stay.
    if (m_forceTextCase == 1 || m_forceTextCase == 2)
        WriteText(CaseForced(Text()));
    // An empty text always passes.
    return Text().isEmpty() || IsTextValid();
}

// ---- Events of the box -----------------------------------------------------------

void VkCTextEditBase::keyPressEvent(QKeyEvent* event)
{
    // Only keys the box had no use for reach the surface, and the box has
    // reported them already.
    event->accept();
}

void VkCTextEditBase::keyReleaseEvent(QKeyEvent* event)
{
    // The box's key releases reach HandleKeyUp through eventFilter instead.
    event->accept();
}

bool VkCTextEditBase::eventFilter(QObject* watched, QEvent* event)
{
    if (!m_box)
        return VkControl::eventFilter(watched, event);
    // Reports the box's key release as KeyUp. Returning false still lets the box handle it.
    if (watched == m_boxWidget && event->type() == QEvent::KeyRelease) {
        const auto* key = static_cast<QKeyEvent*>(event);
        VkKeyArgs up;
        up.KeyCode = MVbKeys::KeyCodeFromQt(key->key(), key->modifiers() & Qt::KeypadModifier);
        up.Shift = MVbKeys::ShiftFromQt(key->modifiers());
        HandleKeyUp(up);
        return false;
    }
    QWidget* surface = m_box->MouseSurface();
    // Events of any other watched object go to VkControl.
    if (watched != surface)
        return VkControl::eventFilter(watched, event);
    const QEvent::Type type = event->type();
    // The surface's other events, such as paint or wheel, pass untouched.
    if (type != QEvent::MouseButtonPress && type != QEvent::MouseButtonRelease
        && type != QEvent::MouseButtonDblClick && type != QEvent::MouseMove)
        return false;
    if (type == QEvent::MouseMove)
        m_boxWidget->setToolTip(ToolTipText());
    // The box covers the surface from its origin: its coordinates are the
    // edit's, raised through the surface's own mouse handling. A click the
    // edit does not act on must not move the box's caret either.
    return !RaiseWidgetMouse(surface, static_cast<QMouseEvent*>(event));
}
