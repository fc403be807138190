/*
 * The choice list control: a single-line text box with a drop button at its right, and a separate
 * list window that opens on a button click, on F4, or on entry of the focus when OpenListOnFocus
 * is set. A row confirmed with OK in the window becomes the box's text and raises Click. The box
 * hands its keys, mouse and focus events to the control, which raises KeyDown, KeyPress and KeyUp
 * before the editor gets the key. The flags m_listOpen, m_noReopen, m_hasFocus and m_focusAtOpen
 * are shared by the opening, closing and focus code so that a closed window does not reopen at
 * once. m_updating marks changes made by code, during which a close confirms nothing. Property
 * values live partly in the box, the button and the list window, and are kept through a property
 * bag and an archive field list.
 */
#include "lists/VkChoiceList.h"

#include "buttons/VkColorButton.h"
#include "core/MColorUtils.h"
#include "core/MGuiUtils.h"
#include "core/MSeams.h"
#include "core/MTwips.h"
#include "core/MVbKeys.h"
#include "core/VkCClassFactory.h"
#include "lists/VkCEditListPrompt.h"
#include "lists/VkEditList.h"

#include <QApplication>
#include <QFocusEvent>
#include <QHideEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QPointer>
#include <QScopedValueRollback>
#include <QTimer>

#include <limits>
#include <stdexcept>
#include <utility>

VENTARO_REGISTER_CONTROL(VkChoiceList)

namespace {

constexpr quint32 kNewForeColor = MColorUtils::vbWindowText;
constexpr quint32 kNewBackColor = MColorUtils::vbWindowBackground;
// Shown as the box's background while the control is disabled. The stored BackColor is kept and
// comes back on enabling.
constexpr quint32 kDisabledBackColor = MColorUtils::vbInactiveBorder;
// Defaults of the property bag that differ from a new control's values.
constexpr quint32 kBagForeColor = MColorUtils::vbButtonText;
// Default passed to the bag for ButtonColor, both when reading and when writing.
constexpr quint32 kBagButtonColor = 0;
// Default passed to the bag for Text, both when reading and when writing.
const QString kBagText = QStringLiteral("Label");

// Compared with the translated KeyCode in BoxKeyPress to open the list.
constexpr qint16 kKeyF4 = 115;
// Added to the control's font size for the button's glyph. For example, an 8-point font gives a
// 12-point glyph.
constexpr double kGlyphGrowth = 4;
const QString kGlyphFace = QStringLiteral("Wingdings 3");
const QString kFallbackFace = QStringLiteral("MS Sans Serif");
// A downward arrowhead in the glyph face.
const QString kGlyph = QStringLiteral("q");
// Caption of the button when the glyph face is not installed. It is shown in the fallback face.
const QString kFallbackGlyph = QStringLiteral("...");

// A step that fails is skipped and the next one runs.
template <class Step>
void SkipOnFailure(Step&& step)
{
    // Catches every exception the step throws. Failures that are not exceptions are not caught
    // here.
    try {
        step();
    } catch (...) {
    }
}

// 1 maps to right and 2 to centre. Any other value, 0 included, maps to left. The text is always
// centred vertically.
Qt::Alignment QtAlignment(qint32 alignment)
{
    switch (alignment) {
    case 1: return Qt::AlignRight | Qt::AlignVCenter;
    case 2: return Qt::AlignHCenter | Qt::AlignVCenter;
    default: return Qt::AlignLeft | Qt::AlignVCenter;
    }
}

} // namespace

// The text box: a single-line Qt editor that paints its own border and
// hands its input to the choice list.
class VkChoiceList::ChoiceBox : public QLineEdit {
public:
    // No Qt frame, because paintEvent draws the border itself. Mouse tracking lets moves without a
    // button reach BoxMouse, which refreshes the tooltip.
    explicit ChoiceBox(VkChoiceList* owner) : QLineEdit(owner), m_owner(owner)
    {
        setFrame(false);
        setMouseTracking(true);
        ApplyLook();
    }

    qint32 BorderStyle() const { return m_borderStyle; }
    // Takes any value and only re-derives the margins. Range checks are made in
    // VkChoiceList::SetBorderStyle. Any value other than 1 means no border.
    void SetBorderStyle(qint32 style)
    {
        m_borderStyle = style;
        ApplyLook();
    }
    qint32 Appearance() const { return m_appearance; }
    void SetAppearance(qint32 appearance)
    {
        m_appearance = appearance;
        ApplyLook();
    }
    qint32 Alignment() const { return m_alignment; }
    void SetAlignment(qint32 alignment)
    {
        m_alignment = alignment;
        setAlignment(QtAlignment(alignment));
    }
    quint32 ForeColor() const { return m_foreColor; }
    // Only the Active and Inactive groups are set, so disabled text keeps the palette's disabled
    // colour.
    void SetForeColor(quint32 color)
    {
        m_foreColor = color;
        QPalette colours = palette();
        const QColor text = MColorUtils::ToQColor(color);
        colours.setColor(QPalette::Active, QPalette::Text, text);
        colours.setColor(QPalette::Inactive, QPalette::Text, text);
        setPalette(colours);
    }
    quint32 BackColor() const { return m_backColor; }
    // Sets Base for every colour group at once.
    void SetBackColor(quint32 color)
    {
        m_backColor = color;
        QPalette colours = palette();
        colours.setColor(QPalette::Base, MColorUtils::ToQColor(color));
        setPalette(colours);
    }
    // Twips, as the layout gave it.
    double WidthTwips() const { return m_width; }
    // The width is kept in twips so that UpdateLayout can fall back to it when a computed width is
    // negative.
    void Place(double width, double height)
    {
        m_width = width;
        setGeometry(0, 0, MTwips::ToPixels(width), MTwips::ToPixels(height));
    }

    // The editor's own handling of a key.
    void ProcessKey(QKeyEvent* event) { QLineEdit::keyPressEvent(event); }
    // Called by the owner once the KeyUp handler has run and the control still exists.
    void ProcessKeyRelease(QKeyEvent* event) { QLineEdit::keyReleaseEvent(event); }

protected:
    // Keys go to the owner first. The owner calls ProcessKey back only when the handlers let the
    // key through.
    void keyPressEvent(QKeyEvent* event) override { m_owner->BoxKeyPress(event); }
    void keyReleaseEvent(QKeyEvent* event) override { m_owner->BoxKeyRelease(event); }
    // The base runs first, so the owner's choice of selection or cursor position comes last and
    // wins.
    void focusInEvent(QFocusEvent* event) override
    {
        QLineEdit::focusInEvent(event);
        m_owner->BoxFocusIn(event);
    }
    void focusOutEvent(QFocusEvent* event) override
    {
        QLineEdit::focusOutEvent(event);
        m_owner->BoxFocusOut(event);
    }
    // BoxMouse decides whether the editor sees the event at all. A false result leaves the editor
    // untouched.
    void mousePressEvent(QMouseEvent* event) override
    {
        if (m_owner->BoxMouse(event))
            QLineEdit::mousePressEvent(event);
    }
    void mouseMoveEvent(QMouseEvent* event) override
    {
        if (m_owner->BoxMouse(event))
            QLineEdit::mouseMoveEvent(event);
    }
    void mouseReleaseEvent(QMouseEvent* event) override
    {
        if (m_owner->BoxMouse(event))
            QLineEdit::mouseReleaseEvent(event);
    }
    void mouseDoubleClickEvent(QMouseEvent* event) override
    {
        if (m_owner->BoxMouse(event))
            QLineEdit::mouseDoubleClickEvent(event);
    }
    // The border is painted over the editor's content after the base has painted. It is drawn only
    // for BorderStyle 1, with the 3D look when Appearance is 1.
    void paintEvent(QPaintEvent* event) override
    {
        QLineEdit::paintEvent(event);
        if (m_borderStyle != 1)
            return;
        QPainter painter(this);
        MGuiUtils::PaintBorder(painter, rect(), m_appearance == 1);
    }

private:
    // Matches the width of the painted border: 0 with no border, 1 pixel flat, 2 pixels 3D.
    int BorderPixels() const
    {
        if (m_borderStyle != 1)
            return 0;
        return m_appearance == 1 ? 2 : 1;
    }
    // The text margins equal the border width, so text never runs under the painted edge.
    void ApplyLook()
    {
        const int border = BorderPixels();
        setTextMargins(border, border, border, border);
        update();
    }

    // The owner is the box's parent widget and deletes the box in its destructor.
    VkChoiceList* m_owner;
    qint32 m_borderStyle = 1;
    qint32 m_appearance = 1;
    qint32 m_alignment = 0;
    quint32 m_foreColor = kNewForeColor;
    quint32 m_backColor = kNewBackColor;
    double m_width = 0;
};

VkChoiceList::VkChoiceList(QWidget* parent)
    : VkControl(parent), m_tedTextEdit(new ChoiceBox(this)), m_cmdList(new VkColorButton()),
      m_editlist(new VkCEditListPrompt(this))
{
    // The drop button is a part of the control, not a control of its
    // window. It takes the focus on a click but is no Tab stop.
    m_cmdList->SetName(QStringLiteral("cmdList"));
    AdoptPart(m_cmdList);
    // The button's defaults are set first. The settings that follow change them.
    m_cmdList->InitProperties();
    m_cmdList->SetTabStop(false);
    m_cmdList->SetVisible(true);
    // The control watches the button's focus events so it knows when the focus enters or leaves
    // the control as a whole (see eventFilter).
    m_cmdList->installEventFilter(this);
    // Goes through DropButtonClick, so a click does nothing in design mode or while the reopen
    // block is set.
    connect(m_cmdList, &VkControl::Click, this, [this] { DropButtonClick(); });
    // The tooltip is copied on every move over the button so it follows the control's current
    // ToolTipText. A failure is ignored.
    connect(m_cmdList, &VkControl::MouseMove, this, [this](VkMouseArgs&) {
        SkipOnFailure([this] { m_cmdList->SetToolTipText(ToolTipText()); });
    });

    m_tedTextEdit->setObjectName(QStringLiteral("tedTextEdit"));
    m_tedTextEdit->SetForeColor(kNewForeColor);
    // QLineEdit emits textChanged for setText as well as for typing, so Change is raised by
    // changes made in code too.
    connect(m_tedTextEdit, &QLineEdit::textChanged, this, [this] { emit Change(); });
    // Focusing the control focuses the text box.
    setFocusProxy(m_tedTextEdit);
    UpdateFocusPolicy();

    // HideForm means the window was closed with OK or Cancel (ok tells which). A focus loss is a
    // close that confirms nothing.
    connect(m_editlist, &VkCEditListPrompt::HideForm, this, [this](bool ok) { ListClosed(true, ok); });
    connect(m_editlist, &VkCEditListPrompt::LostFocus, this, [this] { ListClosed(false, false); });

    // Empties the text, sets the chosen index to -1 and empties the window's list.
    Clear();
    m_editlist->SetTagBackColor(m_backColor);
    m_editlist->SetTagForeColor(ForeColor());
    ApplyFont();
    ApplyEnabled();
}

VkChoiceList::~VkChoiceList()
{
    // The parts go first, so that the focus leaving them reaches no half
    // destroyed control; the window goes with its wrapper, without an event.
    m_cmdList->removeEventFilter(this);
    delete m_tedTextEdit;
    delete m_editlist;
}

// ---- Opening and closing the list window ------------------------------------------

void VkChoiceList::OpenListWindow()
{
    // m_listOpen is set before the show, so an open requested from inside a modal show returns
    // here.
    if (m_editlist->Visible() || m_listOpen)
        return;
    // Each step may fail without stopping the opening.
    m_focusAtOpen = m_hasFocus;
    SkipOnFailure([this] { m_editlist->SetBackColor(m_listWindowBackColor); });
    SkipOnFailure([this] { m_editlist->SetItemBackColor(m_backColor); });
    SkipOnFailure([this] { m_editlist->SetItemForeColor(ForeColor()); });
    SkipOnFailure([this] { m_editlist->SetPromptFontColor(m_promptFontColor); });
    SkipOnFailure([this] { m_editlist->SetPromptFont(m_promptFont); });
    // Applies the stored prompt again after its font and colour have been set.
    SkipOnFailure([this] { m_editlist->SetPrompt(m_editlist->Prompt()); });
    SkipOnFailure([this] { m_editlist->SetShowCancel(true); });
    SkipOnFailure([this] { m_editlist->SetShowOK(true); });
    // Pick-only: a click on a row confirms it.
    SkipOnFailure([this] { m_editlist->SetLocked(true); });
    SkipOnFailure([this] { m_editlist->SetEnabled(true); });
    // Preselects the last confirmed row, or none with -1.
    SkipOnFailure([this] { m_editlist->SetListIndex(m_chosenIndex); });
    // Uses ListWindowWidth when set, else the control's own width.
    SkipOnFailure([this] { m_editlist->SetWidth(m_listWindowWidth > 0 ? m_listWindowWidth : float(Width())); });
    // With no stored height, the window keeps its own.
    if (m_listWindowHeight > 0)
        SkipOnFailure([this] { m_editlist->SetHeight(m_listWindowHeight); });
    // Set before the window is moved and shown. ListClosed clears it on every close.
    m_listOpen = true;
    // Over the control, its top-left corner on the control's.
    SkipOnFailure([this] {
        // The window rectangle is in pixels and MoveForm takes twips. For example, x = 100 pixels
        // at 15 twips per pixel becomes 1500.
        const auto rect = MGuiUtils::GetWindowRectArray(hWnd());
        m_editlist->MoveForm(static_cast<float>(rect[0] * MTwips::TwipsPerPixelX()),
                             static_cast<float>(rect[1] * MTwips::TwipsPerPixelY()), m_editlist->Width(),
                             m_editlist->Height());
    });

    // The application's windows are modal: there a modeless window is
    // refused and the modal show takes over. A modal show returns once the
    // window has closed and its close has been handled.
    const QPointer<VkChoiceList> self(this);
    // The modeless show is tried first, and a refused one falls back to the modal show.
    // OpenListWindowModal goes straight to the modal show.
    bool shown = false;
    if (!m_openListWindowModal) {
        shown = m_editlist->ShowForm(0);
        if (!shown)
            shown = m_editlist->ShowForm(1);
    } else {
        shown = m_editlist->ShowForm(1);
    }
    // The QPointer turns null if the control was deleted inside a modal show. Touching members
    // after that would use freed memory.
    if (!self)
        return; // released while the window was shown
    // No close will be reported for a window that never showed.
    if (!shown)
        ListClosed(false, false);
}

void VkChoiceList::CloseListWindow()
{
    // Only hides the window.
    m_editlist->SetVisible(false);
}

void VkChoiceList::DropButtonClick()
{
    // Blocked in design mode, and after a confirmed close until the focus leaves the control or F4
    // is pressed.
    if (!DesignMode() && !m_noReopen)
        OpenListWindow();
}

void VkChoiceList::ListClosed(bool confirmed, bool ok)
{
    // A close while the control changes the list by code only ends the
    // open state; the text and the reopen block stay as they are.
    const bool updating = m_updating;
    // Cleared on every close, so the guard in OpenListWindow does not refuse the next open.
    SkipOnFailure([this] {
        m_listOpen = false;
        m_cmdList->SetValue(0);
    });
    // The block is set on OK and on Cancel alike. Without it, the focus returning to the box after
    // the window closes would reopen it through OpenListOnFocus.
    if (confirmed && !updating) {
        m_noReopen = true;
        if (ok) {
            // SetText raises Change, and a handler of Change or Click may delete the control.
            const QPointer<VkChoiceList> self(this);
            SkipOnFailure([this] {
                SetText(m_editlist->Text());
                // The chosen row is read from the window after the text, so a later open
                // preselects it.
                m_chosenIndex = m_editlist->ListIndex();
            });
            if (!self)
                return;
            // Click is raised only for a close with OK, never for Cancel or a focus loss.
            emit Click();
            if (!self)
                return;
        }
    }
    // Cleared so that the next entry of the focus is not taken for a return from the window.
    m_focusAtOpen = false;
}

// Hiding the control closes a window that is still showing.
void VkChoiceList::hideEvent(QHideEvent* event)
{
    VkControl::hideEvent(event);
    if (m_editlist && m_editlist->Visible())
        CloseListWindow();
}

// ---- Focus ----------------------------------------------------------------------------

void VkChoiceList::FocusEntered()
{
    // No entry while the window is open, when the focus bounces between the window and the box,
    // and no re-entry while an entry is being handled.
    if (m_listOpen || m_enteringFocus)
        return;
    // Restored on every return, the early one below included.
    const QScopedValueRollback entering(m_enteringFocus, true);
    // The focus coming back from a window opened while the control had the focus is no new entry,
    // so m_hasFocus stays as it was.
    if (m_focusAtOpen)
        return;
    // Example: with OpenListOnFocus set and no block, tabbing in queues one open, and OpenOnFocus
    // runs it after the focus event has finished.
    m_hasFocus = true;
    // Opened from the event loop, after the focus event: a modal window
    // shown inside it would get the click that brought the focus.
    if (!m_noReopen && m_openListOnFocus)
        QTimer::singleShot(0, this, [this] { OpenOnFocus(); });
}

void VkChoiceList::OpenOnFocus()
{
    // Checked again when the timer fires, because the focus may have left, the window may have
    // opened, or a block may have been set meanwhile. The timer's context is the control, so it
    // never runs after the control is deleted.
    if (m_hasFocus && !m_listOpen && !m_noReopen && m_openListOnFocus)
        DropButtonClick();
}

void VkChoiceList::FocusLeft()
{
    // Guards against a leave raised again while one is being handled.
    if (m_leavingFocus)
        return;
    const QScopedValueRollback leaving(m_leavingFocus, true);
    m_hasFocus = false;
    // A focus loss to the list window keeps the reopen block. The block is cleared only when the
    // window is not showing.
    if (!m_editlist->Visible())
        m_noReopen = false;
}

bool VkChoiceList::eventFilter(QObject* watched, QEvent* event)
{
    // Only the drop button's focus events are handled here. Everything else passes to the base.
    if (watched == m_cmdList && (event->type() == QEvent::FocusIn || event->type() == QEvent::FocusOut)) {
        const auto* focus = static_cast<QFocusEvent*>(event);
        if (event->type() == QEvent::FocusIn) {
            // std::exchange raises FocusEntered only on the move from outside to inside. A move
            // from the box to the button is no new entry.
            if (IsOwnFocusIn(*focus) && !std::exchange(m_focusInside, true))
                FocusEntered();
        } else if (IsOwnFocusOut(*focus) && !isAncestorOf(QApplication::focusWidget())) {
            m_focusInside = false;
            FocusLeft();
        }
    }
    return VkControl::eventFilter(watched, event);
}

void VkChoiceList::BoxFocusIn(QFocusEvent* event)
{
    // A window switch is no move of the focus.
    if (!IsOwnFocusIn(*event))
        return;
    // AutoSelect selects the whole text on entry. Otherwise the cursor goes to the end, for
    // example to 5 for "Hello".
    if (m_autoSelect)
        m_tedTextEdit->selectAll();
    else
        m_tedTextEdit->setCursorPosition(int(m_tedTextEdit->text().size()));
    // Same transition test as for the drop button, so moving between the two enters only once.
    if (!std::exchange(m_focusInside, true))
        FocusEntered();
}

void VkChoiceList::BoxFocusOut(QFocusEvent* event)
{
    // Focus changes that are no moves of the focus are ignored (see BoxFocusIn).
    if (!IsOwnFocusOut(*event))
        return;
    // Also when the focus moves to the drop button.
    if (!m_editlist->Visible())
        m_noReopen = false;
    // A move to the drop button stays inside the control and does not end the focus.
    if (!isAncestorOf(QApplication::focusWidget())) {
        m_focusInside = false;
        FocusLeft();
    }
}

// ---- Keys and mouse -------------------------------------------------------------------

void VkChoiceList::BoxKeyPress(QKeyEvent* event)
{
    // Accepted at once, so the key never reaches the parent, even when a handler drops it.
    event->accept();
    const QPointer<VkChoiceList> self(this);
    VkKeyArgs down;
    // The keypad flag is passed so that keypad keys translate to their own codes.
    down.KeyCode = MVbKeys::KeyCodeFromQt(event->key(), event->modifiers() & Qt::KeypadModifier);
    down.Shift = MVbKeys::ShiftFromQt(event->modifiers());
    // F4 opens before the KeyDown handler runs. The handler still gets KeyDown with 115.
    if (!DesignMode() && down.KeyCode == kKeyF4) {
        // F4 opens even right after a close.
        m_noReopen = false;
        DropButtonClick();
        // The control may have been deleted during a modal show.
        if (!self)
            return;
    }
    // Only a KeyCode set to 0 changes anything. Any other value the handler sets is not used, and
    // the editor gets the original event.
    HandleKeyDown(down);
    if (!self || down.KeyCode == 0)
        return; // dropped by the handler
    // Keys that type no character, such as arrows or Delete, go to the editor without a KeyPress.
    const qint16 typed = MVbKeys::TypedCharCode(*event);
    if (typed == 0) {
        m_tedTextEdit->ProcessKey(event);
        return;
    }
    VkKeyPressArgs press;
    // In design mode KeyAscii starts at 0. Unless a handler puts in a character, 0 fits neither
    // branch below, so nothing is typed.
    press.KeyAscii = DesignMode() ? qint16(0) : typed;
    HandleKeyPress(press);
    if (!self)
        return;
    // If the handler kept the typed character, the original event goes on. If it replaced it with
    // one at 32 or above, a new event carrying that character is sent; for example 97 replaced by
    // 65 types "A". Values 1 to 31, and 0, drop the key.
    if (press.KeyAscii == typed) {
        m_tedTextEdit->ProcessKey(event);
    } else if (press.KeyAscii >= 32) {
        // A character the handler put in place of the typed one.
        QKeyEvent replaced(QEvent::KeyPress, Qt::Key_unknown, event->modifiers(),
                           QString(QChar(char16_t(press.KeyAscii))));
        m_tedTextEdit->ProcessKey(&replaced);
    }
}

void VkChoiceList::BoxKeyRelease(QKeyEvent* event)
{
    VkKeyArgs up;
    up.KeyCode = MVbKeys::KeyCodeFromQt(event->key(), event->modifiers() & Qt::KeypadModifier);
    up.Shift = MVbKeys::ShiftFromQt(event->modifiers());
    const QPointer<VkChoiceList> self(this);
    // KeyUp is raised before the editor gets the release. The editor gets it only if the control
    // survived the handler.
    HandleKeyUp(up);
    if (self)
        m_tedTextEdit->ProcessKeyRelease(event);
}

void VkChoiceList::keyPressEvent(QKeyEvent* event)
{
    // Keys reaching the control's own surface do nothing: the text box has
    // reported them already.
    event->accept();
}

void VkChoiceList::keyReleaseEvent(QKeyEvent* event)
{
    event->accept();
}

// While m_boxMouse is set, any HandleClick call made meanwhile raises no Click. The result tells
// the box whether the editor should handle the event.
bool VkChoiceList::BoxMouse(QMouseEvent* event)
{
    if (event->type() == QEvent::MouseMove)
        m_tedTextEdit->setToolTip(ToolTipText());
    const QScopedValueRollback fromBox(m_boxMouse, true);
    return RaiseWidgetMouse(m_tedTextEdit, event);
}

void VkChoiceList::HandleClick()
{
    // A click in the text box is no click of the control.
    if (!m_boxMouse)
        VkControl::HandleClick();
}

// ---- Layout, glyph, enabling -----------------------------------------------------------

void VkChoiceList::UpdateLayout()
{
    // Example in twips: width 2400 and height 300 give a box 2100 wide and a 300 by 300 button at
    // x = 2100. A flat, bordered box at 15 twips per pixel gets 2115.
    const double w = Width();
    const double h = Height();
    // A flat, single-bordered box reaches one pixel under the button, so
    // that its border meets the button's edge.
    double boxWidth = w - h;
    if (m_tedTextEdit->Appearance() == 0 && m_tedTextEdit->BorderStyle() == 1)
        boxWidth += MTwips::TwipsPerPixelX();
    // A width that comes out negative is refused: the box keeps its own.
    m_tedTextEdit->Place(boxWidth >= 0 ? boxWidth : m_tedTextEdit->WidthTwips(), h);
    // The button is square, as tall as the control, and at its right edge.
    m_cmdList->Move(w - h, 0, h, h);
}

void VkChoiceList::ApplyFont()
{
    // The box follows the control's font, and the glyph's size follows that font.
    m_tedTextEdit->setFont(Font()->ToQFont());
    ApplyButtonGlyph();
}

void VkChoiceList::ApplyButtonGlyph()
{
    try {
        // The list window's rows use the control's font too.
        m_editlist->SetListFont(Font());
        const VkFontPtr buttonFont = m_cmdList->Font();
        const double size = Font()->Size() + kGlyphGrowth;
        buttonFont->SetSize(size);
        buttonFont->SetName(kGlyphFace);
        // A font object keeps any name: ask whether the face exists.
        if (buttonFont->Name() == kGlyphFace && MSeams::FaceInstalled(kGlyphFace)) {
            m_cmdList->SetCaption(kGlyph);
        } else {
            buttonFont->SetSize(size);
            buttonFont->SetName(kFallbackFace);
            m_cmdList->SetCaption(kFallbackGlyph);
        }
        UpdateLayout();
    } catch (...) {
        // The button stays as far as it got.
    }
}

// Reports what the box shows, which is the disabled colour while disabled, not the stored
// BackColor.
quint32 VkChoiceList::TextBoxBackColor() const
{
    return m_tedTextEdit->BackColor();
}

// m_backColor itself is never changed here, so enabling again restores the stored colour.
void VkChoiceList::ApplyEnabled()
{
    const bool enabled = Enabled();
    m_tedTextEdit->setEnabled(enabled);
    m_tedTextEdit->SetBackColor(enabled ? m_backColor : kDisabledBackColor);
    m_cmdList->SetEnabled(enabled);
}

// ---- Properties -------------------------------------------------------------------------

quint32 VkChoiceList::ForeColor() const
{
    return m_tedTextEdit->ForeColor();
}

// Only the box is changed. The list window's item colour takes it at the next open, in
// OpenListWindow.
void VkChoiceList::SetForeColor(quint32 color)
{
    m_tedTextEdit->SetForeColor(color);
    PropertyChanged(QStringLiteral("ForeColor"));
}

void VkChoiceList::SetEnabled(bool enabled)
{
    // setEnabled comes first so that ApplyEnabled reads the new state.
    setEnabled(enabled);
    ApplyEnabled();
    PropertyChanged(QStringLiteral("Enabled"));
}

qint32 VkChoiceList::BorderStyle() const
{
    return m_tedTextEdit->BorderStyle();
}

void VkChoiceList::SetBorderStyle(qint32 style)
{
    // A value other than none or solid is ignored, with no notice. The layout is redone because a
    // flat, bordered box is one pixel wider.
    if (style != vktBSNone && style != vktBSSolid)
        return;
    m_tedTextEdit->SetBorderStyle(style);
    UpdateLayout();
    PropertyChanged(QStringLiteral("BorderStyle"));
}

qint32 VkChoiceList::Alignment() const
{
    return m_tedTextEdit->Alignment();
}

void VkChoiceList::SetAlignment(qint32 alignment)
{
    // Values outside left to center are ignored, with no notice.
    if (alignment < vktTextAlignLeft || alignment > vktTextAlignCenter)
        return;
    m_tedTextEdit->SetAlignment(alignment);
    PropertyChanged(QStringLiteral("Alignment"));
    UpdateLayout();
}

qint32 VkChoiceList::Appearance() const
{
    return m_tedTextEdit->Appearance();
}

void VkChoiceList::SetAppearance(qint32 appearance)
{
    // Values other than flat and 3D are ignored. The layout is redone for the same one-pixel
    // widening as BorderStyle.
    if (appearance != vktApFlat && appearance != vktAp3d)
        return;
    m_tedTextEdit->SetAppearance(appearance);
    UpdateLayout();
    PropertyChanged(QStringLiteral("Appearance"));
}

QString VkChoiceList::Text() const
{
    return m_tedTextEdit->text();
}

void VkChoiceList::SetText(const QString& text)
{
    // The box raises Change only when the text differs.
    m_tedTextEdit->setText(text);
    PropertyChanged(QStringLiteral("Text"));
}

void VkChoiceList::SetDesignMode(bool designMode)
{
    SetDesignModeField(designMode);
    // The button follows the control's design mode here. ReadProperties sets only the control's
    // flag.
    m_cmdList->SetDesignMode(designMode);
    PropertyChanged(QStringLiteral("DesignMode"));
}

void VkChoiceList::Clone(const VkControl* source)
{
    if (!source)
        return;
    SkipOnFailure([&] {
        // A source without a ButtonShape property throws inside the step, so only the archive text
        // is copied.
        const QVariant shape = source->property("ButtonShape");
        if (!shape.isValid())
            throw std::invalid_argument("Object doesn't support this property or method");
        SetButtonShape(shape.toInt());
    });
    SkipOnFailure([&] { ParseArchiveStr(source->GetArchiveStr()); });
}

bool VkChoiceList::ParseArchiveStr(const QString& text)
{
    // The list raises its notices as the fields reach it: none of them is
    // the user's.
    const QScopedValueRollback updating(m_updating, true);
    // While the flag is set, a close of the window confirms nothing and leaves the text and the
    // reopen block alone.
    return VkControl::ParseArchiveStr(text);
}

bool VkChoiceList::Locked() const
{
    return m_tedTextEdit->isReadOnly();
}

void VkChoiceList::SetLocked(bool locked)
{
    // Locks only the box. The list window's lock is ListLocked.
    m_tedTextEdit->setReadOnly(locked);
    PropertyChanged(QStringLiteral("Locked"));
}

QString VkChoiceList::Prompt() const
{
    return m_editlist->Prompt();
}

void VkChoiceList::SetPrompt(const QString& prompt)
{
    m_editlist->SetPrompt(prompt);
    PropertyChanged(QStringLiteral("Prompt"));
}

void VkChoiceList::SetAutoSelect(bool autoSelect)
{
    m_autoSelect = autoSelect;
    PropertyChanged(QStringLiteral("AutoSelect"));
}

void VkChoiceList::SetOpenListOnFocus(bool open)
{
    m_openListOnFocus = open;
    PropertyChanged(QStringLiteral("OpenListOnFocus"));
}

void VkChoiceList::SetBackColor(quint32 color)
{
    m_backColor = color;
    // Goes through ApplyEnabled, so a disabled box stays grey and shows the new colour once
    // enabled.
    ApplyEnabled();
    PropertyChanged(QStringLiteral("BackColor"));
}

quint32 VkChoiceList::ButtonColor() const
{
    return m_cmdList->BackColor();
}

void VkChoiceList::SetButtonColor(quint32 color)
{
    m_cmdList->SetBackColor(color);
    PropertyChanged(QStringLiteral("ButtonColor"));
}

void VkChoiceList::SetEditListArchiveStr(const QString& text)
{
    m_editListArchiveStr = text;
    // The text is kept and parsed into the list window.
    m_editlist->ParseEditListArchiveString(text);
    PropertyChanged(QStringLiteral("EditListArchiveStr"));
}

void VkChoiceList::MarkListChanged()
{
    // Only the notice: the cached archive text stays as it was.
    PropertyChanged(QStringLiteral("EditListArchiveStr"));
}

void VkChoiceList::AddItem(const QString& item, std::optional<qint32> index, const QString& tag)
{
    m_editlist->AddItem(item, index, tag);
    MarkListChanged();
}

void VkChoiceList::RemoveItem(qint32 index)
{
    // Rows are numbered in 16 bits: a larger index fails, it never wraps.
    if (index < std::numeric_limits<qint16>::min() || index > std::numeric_limits<qint16>::max())
        throw std::out_of_range("Overflow");
    m_editlist->RemoveItem(static_cast<qint16>(index));
    MarkListChanged();
}

qint32 VkChoiceList::SortOrder() const
{
    return m_editlist->SortOrder();
}

void VkChoiceList::SetSortOrder(qint32 order)
{
    // Values outside none to Z-to-A are ignored, with no notice.
    if (order < vktSortNone || order > vktSortZtoA)
        return;
    m_editlist->SetSortOrder(order);
    MarkListChanged();
}

bool VkChoiceList::ShowTags() const
{
    return m_editlist->ShowTags();
}

void VkChoiceList::SetShowTags(bool show)
{
    m_editlist->SetShowTags(show);
    MarkListChanged();
}

qint32 VkChoiceList::TagColumnPosition() const
{
    return m_editlist->TagColumnPosition();
}

void VkChoiceList::SetTagColumnPosition(qint32 position)
{
    m_editlist->SetTagColumnPosition(position);
    MarkListChanged();
}

float VkChoiceList::TagColumnWidth() const
{
    return m_editlist->TagColumnWidth();
}

void VkChoiceList::SetTagColumnWidth(float twips)
{
    m_editlist->SetTagColumnWidth(twips);
    MarkListChanged();
}

quint32 VkChoiceList::TagBackColor() const
{
    return m_editlist->TagBackColor();
}

void VkChoiceList::SetTagBackColor(quint32 color)
{
    m_editlist->SetTagBackColor(color);
    MarkListChanged();
}

void VkChoiceList::SetListWindowWidth(float twips)
{
    // Written as !(x > 0) so that 0, negatives and NaN are all ignored.
    if (!(twips > 0))
        return;
    m_listWindowWidth = twips;
    PropertyChanged(QStringLiteral("ListWindowWidth"));
}

void VkChoiceList::SetListWindowHeight(float twips)
{
    if (!(twips > 0))
        return;
    m_listWindowHeight = twips;
    PropertyChanged(QStringLiteral("ListWindowHeight"));
}

QString VkChoiceList::ItemList(qint32 index) const
{
    return m_editlist->ItemList(index);
}

void VkChoiceList::SetItemList(qint32 index, const QString& text)
{
    m_editlist->SetItemList(index, text);
    // When the changed row is the chosen one, the box's text follows the window's text.
    if (index == m_chosenIndex)
        SetText(m_editlist->Text());
    MarkListChanged();
}

QString VkChoiceList::TagList(qint32 index) const
{
    return m_editlist->TagList(index);
}

void VkChoiceList::SetTagList(qint32 index, const QString& text)
{
    m_editlist->SetTagList(index, text);
    MarkListChanged();
}

qint32 VkChoiceList::ListIndex() const
{
    return m_editlist->ListIndex();
}

void VkChoiceList::SetListIndex(qint32 index)
{
    {
        // Inside the block, closes and the change notice all happen with m_updating set, and it is
        // restored before returning.
        const QScopedValueRollback updating(m_updating, true);
        m_editlist->SetListIndex(index);
        SetText(m_editlist->Text());
        // The chosen index is whatever the list reports after the call, so an index the list
        // refuses leaves its own value.
        m_chosenIndex = m_editlist->ListIndex();
        MarkListChanged();
    }
}

qint32 VkChoiceList::ListCount() const
{
    return m_editlist->ListCount();
}

qint32 VkChoiceList::SelectTag(const QString& tag)
{
    const QScopedValueRollback updating(m_updating, true);
    // The text and the chosen index follow the list's selection whatever row the call returns.
    const qint32 row = m_editlist->SelectTag(tag);
    SetText(m_editlist->Text());
    m_chosenIndex = m_editlist->ListIndex();
    return row;
}

qint32 VkChoiceList::SelectItem(const QString& item)
{
    const QScopedValueRollback updating(m_updating, true);
    const qint32 row = m_editlist->SelectItem(item);
    SetText(m_editlist->Text());
    m_chosenIndex = m_editlist->ListIndex();
    return row;
}

void VkChoiceList::Clear()
{
    // setText raises Change only when the box was not already empty. Clear itself gives no
    // property notice.
    m_tedTextEdit->setText(QString());
    m_chosenIndex = -1;
    m_editlist->Clear();
}

void VkChoiceList::SetPromptFont(const VkFontPtr& font)
{
    // A copy is kept, so later changes to the caller's font object do not change the prompt font.
    m_promptFont = MGuiUtils::CloneFont(font);
    m_editlist->SetPromptFont(m_promptFont);
    PropertyChanged(QStringLiteral("PromptFont"));
}

void VkChoiceList::SetPromptFontColor(quint32 color)
{
    m_editlist->SetPromptFontColor(color);
    m_promptFontColor = color;
    PropertyChanged(QStringLiteral("PromptFontColor"));
}

void VkChoiceList::SetOpenListWindowModal(bool modal)
{
    m_openListWindowModal = modal;
    PropertyChanged(QStringLiteral("OpenListWindowModal"));
}

void VkChoiceList::SetListWindowBackColor(quint32 color)
{
    m_listWindowBackColor = color;
    PropertyChanged(QStringLiteral("ListWindowBackColor"));
}

qint32 VkChoiceList::ButtonShape() const
{
    return m_cmdList->Shape();
}

void VkChoiceList::SetButtonShape(qint32 shape)
{
    m_cmdList->SetShape(shape);
    PropertyChanged(QStringLiteral("ButtonShape"));
}

// ---- For the library ---------------------------------------------------------------------

VkEditList* VkChoiceList::GetWindowList() const
{
    return m_editlist->EditList();
}

bool VkChoiceList::ListLocked() const
{
    return m_editlist->Locked();
}

void VkChoiceList::SetListLocked(bool locked)
{
    m_editlist->SetLocked(locked);
    MarkListChanged();
}

bool VkChoiceList::ListEditTags() const
{
    return m_editlist->EditTags();
}

void VkChoiceList::SetListEditTags(bool editTags)
{
    m_editlist->SetEditTags(editTags);
    MarkListChanged();
}

const QWidget* VkChoiceList::TextBox() const
{
    return m_tedTextEdit;
}

// ---- Persistence ----------------------------------------------------------------------

void VkChoiceList::InitProperties()
{
    SetDesignModeField(false);
    SetControlGroupField(QString());
    m_editlist->SetPrompt(QString());
    m_autoSelect = false;
    m_openListOnFocus = false;
    m_backColor = kNewBackColor;
    // A new font object is adopted before the ambient font is applied through SetFont.
    AdoptFont(VkCFont::Create());
    SetFont(Ambient().Font());
    // The prompt font is a separate copy, so changing one font does not change the other.
    m_promptFont = MGuiUtils::CloneFont(Font());
    m_promptFontColor = 0;
    SetPromptFont(Font());
    m_editlist->SetListFont(Font());
    m_editlist->SetItemForeColor(ForeColor());
    m_editlist->SetTagBackColor(m_backColor);
    m_editlist->SetTagForeColor(ForeColor());
    m_editListArchiveStr.clear();
    m_listWindowWidth = 0;
    m_listWindowHeight = 0;
    // A new control stores the list window's current height, not 0.
    m_listWindowHeight = m_editlist->Height();
    m_openListWindowModal = false;
    m_listWindowBackColor = Ambient().BackColor();
    // A new control is flat, matching the bag's default for Appearance.
    m_tedTextEdit->SetAppearance(vktApFlat);
    ApplyEnabled();
    UpdateLayout();
}

void VkChoiceList::ReadProperties(const VkCPropertyBag& bag)
{
    // Straight to their places: no range checks, no notifications.
    m_tedTextEdit->SetForeColor(bag.ReadColor(QStringLiteral("ForeColor"), kBagForeColor));
    setEnabled(bag.ReadBool(QStringLiteral("Enabled"), true));
    // The bag hands out a new font object: adopting it shares nothing.
    AdoptFont(bag.ReadFont(QStringLiteral("Font"), Ambient().Font()));
    m_tedTextEdit->setFont(Font()->ToQFont());
    m_tedTextEdit->SetBorderStyle(bag.ReadLong(QStringLiteral("BorderStyle"), vktBSSolid));
    m_tedTextEdit->SetAlignment(bag.ReadLong(QStringLiteral("Alignment"), vktTextAlignLeft));
    m_tedTextEdit->SetAppearance(bag.ReadLong(QStringLiteral("Appearance"), vktApFlat));
    m_tedTextEdit->setText(bag.ReadString(QStringLiteral("Text"), kBagText));
    // The box gets a colour at once. ApplyEnabled at the end replaces it with m_backColor or the
    // disabled colour.
    m_tedTextEdit->SetBackColor(bag.ReadColor(QStringLiteral("BackColor"), kNewBackColor));
    // The drop button keeps its own flag.
    SetDesignModeField(bag.ReadBool(QStringLiteral("DesignMode"), false));
    m_backColor = bag.ReadColor(QStringLiteral("BackColor"), kNewBackColor);
    SetControlGroupField(bag.ReadString(QStringLiteral("ControlGroup"), QString()));
    m_tedTextEdit->setReadOnly(bag.ReadBool(QStringLiteral("Locked"), false));
    m_editlist->SetPrompt(bag.ReadString(QStringLiteral("Prompt"), QString()));
    m_autoSelect = bag.ReadBool(QStringLiteral("AutoSelect"), false);
    m_openListOnFocus = bag.ReadBool(QStringLiteral("OpenListOnFocus"), false);
    m_cmdList->SetBackColor(bag.ReadColor(QStringLiteral("ButtonColor"), kBagButtonColor));
    m_editListArchiveStr = bag.ReadString(QStringLiteral("EditListArchiveStr"), QString());
    // The list window is rebuilt from the stored record.
    m_editlist->ParseEditListArchiveString(m_editListArchiveStr);
    // Whatever the record said, the window's list has a border.
    GetWindowList()->SetBorderStyle(vktBSSolid);
    m_listWindowWidth = static_cast<float>(bag.ReadDouble(QStringLiteral("ListWindowWidth"), 0));
    m_listWindowHeight = static_cast<float>(bag.ReadDouble(QStringLiteral("ListWindowHeight"), 0));
    m_promptFont = bag.ReadFont(QStringLiteral("PromptFont"), Font());
    m_promptFontColor = bag.ReadColor(QStringLiteral("PromptFontColor"), 0);
    m_openListWindowModal = bag.ReadBool(QStringLiteral("OpenListWindowModal"), false);
    m_listWindowBackColor = bag.ReadColor(QStringLiteral("ListWindowBackColor"), Ambient().BackColor());
    m_cmdList->SetShape(bag.ReadInteger(QStringLiteral("ButtonShape"), 0));
    // Run last, so the box colour and the button glyph follow every value read above.
    ApplyEnabled();
    ApplyButtonGlyph();
}

void VkChoiceList::WriteProperties(VkCPropertyBag& bag) const
{
    bag.WriteColor(QStringLiteral("ForeColor"), ForeColor(), kBagForeColor);
    bag.WriteBool(QStringLiteral("Enabled"), Enabled(), true);
    bag.WriteFont(QStringLiteral("Font"), Font(), Ambient().Font());
    bag.WriteLong(QStringLiteral("BorderStyle"), BorderStyle(), vktBSSolid);
    bag.WriteLong(QStringLiteral("Alignment"), Alignment(), vktTextAlignLeft);
    bag.WriteLong(QStringLiteral("Appearance"), Appearance(), vktApFlat);
    bag.WriteString(QStringLiteral("Text"), Text(), kBagText);
    // "BackColor" twice: what the box shows (grey while disabled), then the
    // stored colour, which is the one this bag keeps.
    bag.WriteColor(QStringLiteral("BackColor"), TextBoxBackColor(), kNewBackColor);
    bag.WriteBool(QStringLiteral("DesignMode"), DesignMode(), false);
    bag.WriteString(QStringLiteral("ControlGroup"), ControlGroup(), QString());
    bag.WriteBool(QStringLiteral("Locked"), Locked(), false);
    bag.WriteString(QStringLiteral("Prompt"), Prompt(), QString());
    bag.WriteBool(QStringLiteral("AutoSelect"), m_autoSelect, false);
    bag.WriteBool(QStringLiteral("OpenListOnFocus"), m_openListOnFocus, false);
    bag.WriteColor(QStringLiteral("BackColor"), m_backColor, kNewBackColor);
    bag.WriteColor(QStringLiteral("ButtonColor"), ButtonColor(), kBagButtonColor);
    // The cached text is refreshed from the list window, so the cache matches what is written.
    m_editListArchiveStr = m_editlist->GetEditListArchiveString();
    bag.WriteString(QStringLiteral("EditListArchiveStr"), m_editListArchiveStr, QString());
    bag.WriteDouble(QStringLiteral("ListWindowWidth"), m_listWindowWidth, 0);
    bag.WriteDouble(QStringLiteral("ListWindowHeight"), m_listWindowHeight, 0);
    bag.WriteFont(QStringLiteral("PromptFont"), m_promptFont, Font());
    bag.WriteColor(QStringLiteral("PromptFontColor"), m_promptFontColor, 0);
    bag.WriteBool(QStringLiteral("OpenListWindowModal"), m_openListWindowModal, false);
    bag.WriteColor(QStringLiteral("ListWindowBackColor"), m_listWindowBackColor, Ambient().BackColor());
    // The shape is narrowed to 16 bits for WriteInteger.
    bag.WriteInteger(QStringLiteral("ButtonShape"), static_cast<qint16>(ButtonShape()), 0);
}

QList<VkCArchiveField> VkChoiceList::ArchiveFields()
{
    using F = VkCArchiveField;
    // Each field pairs a getter with a setter. Values read back pass through the setters' range
    // checks and notices, unlike in ReadProperties.
    return {
        F::String([this] { return Text(); }, [this](const QString& v) { SetText(v); }),
        F::String([this] { return Prompt(); }, [this](const QString& v) { SetPrompt(v); }),
        F::Long([this] { return Alignment(); }, [this](qint32 v) { SetAlignment(v); }),
        F::Long([this] { return Appearance(); }, [this](qint32 v) { SetAppearance(v); }),
        F::Color([this] { return BackColor(); }, [this](quint32 v) { SetBackColor(v); }),
        F::Long([this] { return BorderStyle(); }, [this](qint32 v) { SetBorderStyle(v); }),
        F::Color([this] { return ForeColor(); }, [this](quint32 v) { SetForeColor(v); }),
        F::Color([this] { return ButtonColor(); }, [this](quint32 v) { SetButtonColor(v); }),
        F::Font([this] { return Font(); }, [this](const VkFontPtr& v) { SetFont(v); }),
        F::Bool([this] { return AutoSelect(); }, [this](bool v) { SetAutoSelect(v); }),
        F::Bool([this] { return OpenListOnFocus(); }, [this](bool v) { SetOpenListOnFocus(v); }),
        F::Bool([this] { return OpenListWindowModal(); }, [this](bool v) { SetOpenListWindowModal(v); }),
        F::Bool([this] { return Locked(); }, [this](bool v) { SetLocked(v); }),
        F::Bool([this] { return DesignMode(); }, [this](bool v) { SetDesignMode(v); }),
        F::String([this] { return ControlGroup(); }, [this](const QString& v) { SetControlGroup(v); }),
        F::Number([this] { return ListWindowWidth(); }, [this](double v) { SetListWindowWidth(float(v)); }),
        F::Number([this] { return ListWindowHeight(); }, [this](double v) { SetListWindowHeight(float(v)); }),
        F::Color([this] { return ListWindowBackColor(); }, [this](quint32 v) { SetListWindowBackColor(v); }),
        F::Color([this] { return PromptFontColor(); }, [this](quint32 v) { SetPromptFontColor(v); }),
        // An empty prompt font is written as the control's font.
        F::Font([this] { return m_promptFont ? m_promptFont : Font(); },
                [this](const VkFontPtr& v) { SetPromptFont(v); }),
        // The list's own record, fresh, as one quoted field.
        F::String([this] { return m_editlist->GetEditListArchiveString(); },
                  [this](const QString& v) { m_editlist->ParseEditListArchiveString(v); }),
        F::Long([this] { return ButtonShape(); }, [this](qint32 v) { SetButtonShape(v); }),
    };
}

int VkChoiceList::FinishParseArchive()
{
    try {
        m_chosenIndex = m_editlist->ListIndex();
        ApplyEnabled();
    } catch (...) {
        // On any exception the result is the number of fields plus one, here 22 + 1 = 23. On
        // success it is 0.
        return int(ArchiveFields().size()) + 1;
    }
    return 0;
}
