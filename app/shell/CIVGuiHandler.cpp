/*
 * Restyles a window for one of two skins: ApplySkin records the window, sets its background, then
 * sorts each control into a kind by its class and hands it to the matching styling function with
 * the skin's Style table. The recorded window is the one SetTip, HighlightButton and
 * UnhighlightButton act on; the hover border is a VkColorButton's BorderStyle switched between 0
 * and 1. GUIImg maps a picture number to an image of the FGUIItems holder, created on first
 * request, according to the current skin.
 */
#include "shell/CIVGuiHandler.h"

#include "buttons/VkColorButton.h"
#include "core/VkFrame.h"
#include "core/VkHostWindow.h"
#include "core/VkLabel.h"
#include "lists/VkChoiceList.h"
#include "lists/VkEditList.h"
#include "platform/VbError.h"
#include "shell/CLabel.h"
#include "shell/CListBox.h"
#include "shell/CTextBox.h"
#include "shell/FGUIItems.h"
#include "shell/MGuiUtils.h"
#include "text/VkTextEdit.h"

#include <QStringList>

// The values of one skin, as the skin table gives them by kind of control.
struct CIVGuiHandler::Style {
    // Background of the window itself and of frames, and of labels when labelsTakeWindowBack is
    // set.
    quint32 windowBack;
    // Font family given to every styled control, read as Latin-1.
    const char* fontName;
    // When false, labels keep their own background, except lblTip, which always takes tipBack.
    bool labelsTakeWindowBack;
    quint32 labelFore;
    // Colours of lblTip, which replace the plain label colours set first.
    quint32 tipFore;
    quint32 tipBack;
    quint32 specialDescrFore;
    quint32 statFore;
    quint32 fieldBack; // lists, text fields and choice lists
    quint32 fieldFore;
    quint32 frameFore;
    quint32 frameBorder;
    // buttonBack to buttonDisabledBack go to every VkColorButton; closingButtonFore then replaces
    // buttonFore on the buttons IsClosingButton names.
    quint32 buttonBack;
    quint32 buttonBorder;
    quint32 buttonFore;
    quint32 buttonSelectedFore;
    quint32 buttonSelected;
    quint32 buttonDisabledBack;
    quint32 closingButtonFore; // OK, Cancel, Exit, Quit, Close, About
    // Used only by choice lists: the list window's background, the drop button and the prompt
    // text.
    quint32 choiceListWindowBack;
    quint32 choiceButton;
    quint32 choicePromptFore;
};

namespace {

// Every styled control gets kFontSize; lblTip is then set to kTipFontSize and lblSpecialDescr to
// kSpecialDescrFontSize.
constexpr double kFontSize = 12;
constexpr double kTipFontSize = 11;
constexpr double kSpecialDescrFontSize = 10;

// None marks a control that no styling function handles.
enum class Kind { None, Label, List, Text, Frame, Button, Choice };

// The checks run in this order and the first match wins, so a class matching two kinds takes the
// earlier one.
Kind KindOf(VkControl* control)
{
    if (qobject_cast<VkLabel*>(control) || qobject_cast<CLabel*>(control))
        return Kind::Label;
    if (qobject_cast<VkEditList*>(control) || qobject_cast<CListBox*>(control))
        return Kind::List;
    // VkMultiLineTextEdit is not a VkTextEdit: it keeps its own colours.
    if (qobject_cast<VkTextEdit*>(control) || qobject_cast<CTextBox*>(control))
        return Kind::Text;
    if (qobject_cast<VkFrame*>(control))
        return Kind::Frame;
    if (qobject_cast<VkColorButton*>(control))
        return Kind::Button;
    if (qobject_cast<VkChoiceList*>(control))
        return Kind::Choice;
    return Kind::None;
}

// Sets size and weight together, so every call also clears bold.
void SetFontSize(VkControl* control, double size, bool bold)
{
    control->Font()->SetSize(size);
    control->Font()->SetBold(bold);
}

void SetFontName(VkControl* control, const char* name)
{
    control->Font()->SetName(QString::fromLatin1(name));
}

template <class Label>
void StyleLabel(Label* label, const CIVGuiHandler::Style& style)
{
    // When the skin leaves labels their background, only lblTip below gets a new one.
    if (style.labelsTakeWindowBack)
        label->SetBackColor(style.windowBack);
    label->SetForeColor(style.labelFore);
    SetFontSize(label, kFontSize, false);
    SetFontName(label, style.fontName);

    // A label matches at most one of the names below; array elements carry
    // the array's name.
    const QString name = label->Name();
    // Each branch overrides part of the base styling above: lblTip colours and size,
    // lblSpecialDescr colour, size and wrapping, lblStat weight and colour.
    if (name == QLatin1String("lblTip")) {
        label->SetForeColor(style.tipFore);
        label->SetBackColor(style.tipBack);
        SetFontSize(label, kTipFontSize, false);
    } else if (name == QLatin1String("lblSpecialDescr")) {
        label->SetForeColor(style.specialDescrFore);
        label->Font()->SetBold(false);
        label->Font()->SetSize(kSpecialDescrFontSize);
        label->SetWordWrap(true);
    } else if (name == QLatin1String("lblStat")) {
        label->Font()->SetBold(true);
        label->SetForeColor(style.statFore);
    }
}

// What lists and text fields share: font name, colours, font size.
template <class Field>
void StyleField(Field* field, const CIVGuiHandler::Style& style)
{
    SetFontName(field, style.fontName);
    field->SetBackColor(style.fieldBack);
    field->SetForeColor(style.fieldFore);
    SetFontSize(field, kFontSize, false);
}

void StyleEditList(VkEditList* list, const CIVGuiHandler::Style& style)
{
    StyleField(list, style);
    // The tag area takes the same colours as the field.
    list->SetTagBackColor(style.fieldBack);
    list->SetTagForeColor(style.fieldFore);
}

template <class Field>
void StyleTextField(Field* field, const CIVGuiHandler::Style& style)
{
    StyleField(field, style);
    // Text fields, and through StyleChoiceList the choice lists, are taken out of the tab order.
    field->SetTabStop(false);
}

// A choice list is a text field with a list window.
void StyleChoiceList(VkChoiceList* choice, const CIVGuiHandler::Style& style)
{
    StyleTextField(choice, style);
    choice->SetListWindowBackColor(style.choiceListWindowBack);
    choice->SetButtonColor(style.choiceButton);
    choice->SetPromptFontColor(style.choicePromptFore);
    // The prompt's font object takes the control's size (an empty one stays).
    if (choice->PromptFont())
        choice->PromptFont()->SetSize(choice->Font()->Size());
}

void StyleFrame(VkFrame* frame, const CIVGuiHandler::Style& style)
{
    SetFontName(frame, style.fontName);
    frame->SetBackColor(style.windowBack);
    frame->SetForeColor(style.frameFore);
    SetFontSize(frame, kFontSize, false);
    frame->SetBorderColor(style.frameBorder);
    frame->SetBorderWidth(1);
}

bool IsClosingButton(const QString& name)
{
    // Built on the first call and shared by every handler.
    static const QStringList names = {QStringLiteral("cmdOK"),   QStringLiteral("cmdCancel"),
                                      QStringLiteral("cmdExit"), QStringLiteral("cmdQuit"),
                                      QStringLiteral("cmdClose"), QStringLiteral("cmdAbout")};
    return names.contains(name); // exact, with case
}

void StyleButton(VkColorButton* button, const CIVGuiHandler::Style& style)
{
    SetFontName(button, style.fontName);
    button->SetBackColor(style.buttonBack);
    // Style 0 is the unhovered state that HighlightButton switches to 1, so restyling a window
    // also drops any hover border.
    button->SetBorderStyle(0);
    button->SetBorderColor(style.buttonBorder);
    button->SetBorderWidth(1);
    button->SetForeColor(style.buttonFore);
    button->SetSelectedForeColor(style.buttonSelectedFore);
    button->SetSelectedColor(style.buttonSelected);
    SetFontSize(button, kFontSize, false);
    button->SetShape(0);
    button->SetDisabledBackColor(style.buttonDisabledBack);
    button->SetShowFocus(0);
    button->SetTabStop(false);
    // Checked last so that closingButtonFore overrides the buttonFore set above.
    if (IsClosingButton(button->Name()))
        button->SetForeColor(style.closingButtonFore);
}

void StyleControl(VkControl* control, const CIVGuiHandler::Style& style)
{
    switch (KindOf(control)) {
    case Kind::Label:
        // KindOf returned Label only because one of the two casts succeeded, so when this one
        // fails the CLabel cast is not null.
        if (auto* label = qobject_cast<VkLabel*>(control))
            StyleLabel(label, style);
        else
            StyleLabel(qobject_cast<CLabel*>(control), style);
        break;
    case Kind::List:
        if (auto* editList = qobject_cast<VkEditList*>(control)) {
            StyleEditList(editList, style);
        } else {
            auto* box = qobject_cast<CListBox*>(control);
            // Only the plain list box gets SetAppearance(0) before the shared field styling; a
            // VkEditList goes through StyleEditList instead.
            box->SetAppearance(0);
            StyleField(box, style);
        }
        break;
    case Kind::Text:
        if (auto* edit = qobject_cast<VkTextEdit*>(control)) {
            StyleTextField(edit, style);
        } else {
            auto* box = qobject_cast<CTextBox*>(control);
            box->SetAppearance(0);
            StyleTextField(box, style);
        }
        break;
    case Kind::Frame:
        StyleFrame(qobject_cast<VkFrame*>(control), style);
        break;
    case Kind::Button:
        StyleButton(qobject_cast<VkColorButton*>(control), style);
        break;
    case Kind::Choice:
        StyleChoiceList(qobject_cast<VkChoiceList*>(control), style);
        break;
    case Kind::None:
        break;
    }
}

// The same button: same name and, for an array element, same index.
bool IsSameButton(const VkControl* candidate, const QString& name, qint32 index)
{
    // index -1 matches every control of that name; e.g. hovering element 2 of an array passes
    // index 2, so element 1 of the same array is not skipped.
    return candidate->Name() == name && (index == -1 || candidate->Index() == index);
}

// Values follow Style's field order: window back, font, label flag, then label, field, frame,
// button and choice-list colours.
const CIVGuiHandler::Style kSciFi = {
    0x000000, "MS Sans Serif", true,
    0xFFB0B0, 0xFFB0B0, 0x600000, 0xC0FFFF, 0x00FF00,
    0x606060, 0xFFB0B0,
    0x99FF55, 0xFF8080,
    0x600000, 0xFF8080, 0xFFB0B0, 0x00FF00, 0xFF8080, 0x000050, 0x21BDF7,
    0x4989A1, 0xFFB0B0, 0xFFB0B0,
};

const CIVGuiHandler::Style kFantasy = {
    0xB3D1DB, "Calligraphic", false,
    0x000070, 0x000070, 0xFFFFFF, 0x606080, 0x0000D0,
    0xE5FAFA, 0x000070,
    0xD00000, 0x000000,
    0xD3FFFF, 0x000000, 0x000070, 0x0000DD, 0x99FFFF, 0x7575A0, 0x019DD7,
    0xD3FFFF, 0xD3FFFF, 0x000070,
};

} // namespace

CIVGuiHandler::CIVGuiHandler() = default;

// Releasing the handler unloads its picture holder with it.
CIVGuiHandler::~CIVGuiHandler() = default;

void CIVGuiHandler::SetSkin(VkHostWindow* window, qint32 skin)
{
    // A skin of 0 or below keeps the stored one, so SetSkin(window, 0) reapplies it; an unknown
    // positive number is stored but styles nothing, and GUIImg then returns null pixmaps.
    if (skin > 0)
        m_skin = skin;
    if (m_skin == SciFi)
        SetSkinSciFi(window);
    else if (m_skin == Fantasy)
        SetSkinFantasy(window);
}

void CIVGuiHandler::SetSkinSciFi(VkHostWindow* window)
{
    ApplySkin(window, kSciFi);
}

void CIVGuiHandler::SetSkinFantasy(VkHostWindow* window)
{
    ApplySkin(window, kFantasy);
}

void CIVGuiHandler::ApplySkin(VkHostWindow* window, const Style& style)
{
    // Raised before anything changes, so a null window keeps the earlier window as the target of
    // the hint and hover calls.
    if (!window)
        throw vb::VbError(vb::ErrObjectNotSet);
    window->SetBackColor(style.windowBack);
    // QPointer clears this when the window is destroyed, after which the hint and hover calls
    // raise ErrObjectNotSet.
    m_window = window;
    // Every control once, in the window's order; nothing is cached.
    for (VkControl* control : window->Controls())
        StyleControl(control, style);
}

void CIVGuiHandler::SetTip(const QString& text)
{
    if (!m_window)
        throw vb::VbError(vb::ErrObjectNotSet);
    // Looked up by name on each call; a lblTip of neither label class is reported like a missing
    // one.
    VkControl* tip = m_window->Control(QStringLiteral("lblTip"));
    if (auto* label = qobject_cast<VkLabel*>(tip))
        label->SetCaption(text);
    else if (auto* plain = qobject_cast<CLabel*>(tip))
        plain->SetCaption(text);
    else
        throw vb::VbError(730, QStringLiteral("Control 'lblTip' not found"));
}

void CIVGuiHandler::ResetTip()
{
    // The hint bar is cleared to an empty caption.
    SetTip(QString());
}

void CIVGuiHandler::HighlightButton(VkControl* control)
{
    if (!m_window)
        throw vb::VbError(vb::ErrObjectNotSet);
    // With a null control every hover border is cleared and no button gets one.
    const QString name = control ? control->Name() : QString();
    // For a control outside an array, index -1 makes IsSameButton match by name alone.
    const qint32 index = control && MGuiUtils::IsControlArray(control) ? control->Index() : -1;
    for (VkControl* candidate : m_window->Controls()) {
        auto* button = qobject_cast<VkColorButton*>(candidate);
        if (!button || (control && IsSameButton(button, name, index)))
            continue;
        // Only the hover state 1 is reset; buttons with any other border style keep it.
        if (button->BorderStyle() == 1)
            button->SetBorderStyle(0);
    }
    // Only a button in style 0 gets the border, so a button with another style keeps it.
    if (auto* button = qobject_cast<VkColorButton*>(control); button && button->BorderStyle() == 0)
        button->SetBorderStyle(1);
}

void CIVGuiHandler::UnhighlightButton(VkControl* control, qint16 index)
{
    if (!m_window)
        throw vb::VbError(vb::ErrObjectNotSet);
    if (!control) {
        for (VkControl* candidate : m_window->Controls()) {
            if (auto* button = qobject_cast<VkColorButton*>(candidate); button && button->BorderStyle() == 1)
                button->SetBorderStyle(0);
        }
        return;
    }
    // For an array element, the element numbered index is looked up instead of control itself;
    // otherwise index is ignored. A failed lookup or a non-button is skipped without error.
    VkControl* target = MGuiUtils::IsControlArray(control) ? m_window->Control(control->Name(), index) : control;
    // Unlike the clear-all branch, this sets 0 whatever border style the button had.
    if (auto* button = qobject_cast<VkColorButton*>(target))
        button->SetBorderStyle(0);
}

QPixmap CIVGuiHandler::GUIImg(int n)
{
    // Sci-Fi: 1 to 4 pick imgGUI 0 to 3 and 5 to 8 pick ilstUnit 1 to 4, e.g. GUIImg(6) is
    // ilstUnit(2); Fantasy: 1 and 2 share imgGUI(4), 3 and 4 share imgGUI(5).
    if (m_skin == SciFi) {
        if (n >= 1 && n <= 4)
            return Pictures().imgGUI(n - 1);
        if (n >= 5 && n <= 8)
            return Pictures().ilstUnit(n - 4);
    } else if (m_skin == Fantasy) {
        if (n == 1 || n == 2)
            return Pictures().imgGUI(4);
        if (n == 3 || n == 4)
            return Pictures().imgGUI(5);
    }
    // Any other number or skin returns a null pixmap without creating the picture holder.
    return {};
}

FGUIItems& CIVGuiHandler::Pictures()
{
    // Created on the first picture request and owned by the handler, so it is released with it.
    if (!m_pictures)
        m_pictures = std::make_unique<FGUIItems>();
    return *m_pictures;
}
