#pragma once

#include <QPixmap>
#include <QPointer>
#include <QString>

#include <memory>

class FGUIItems;
class VkControl;
class VkHostWindow;

// One per window: restyles the window and every control on it for one of
// the two skins (1 Sci-Fi, 2 Fantasy), writes hints into the window's hint
// bar "lblTip", puts the hover border on the command button under the mouse
// and hands out the decorative pictures of its skin.
//
// Controls are styled by kind: labels (VkLabel, CLabel), lists (VkEditList,
// CListBox), text fields (VkTextEdit, CTextBox), frames (VkFrame), buttons
// (VkColorButton, VkImgButton) and choice lists (VkChoiceList); every other
// control is left as it is.
class CIVGuiHandler {
public:
    static constexpr qint32 SciFi = 1;
    static constexpr qint32 Fantasy = 2;

    CIVGuiHandler();
    ~CIVGuiHandler();
    CIVGuiHandler(const CIVGuiHandler&) = delete;
    CIVGuiHandler& operator=(const CIVGuiHandler&) = delete;

    // A skin above 0 becomes the handler's; the handler's skin is then
    // applied to window (1 Sci-Fi, 2 Fantasy; any other number leaves the
    // window untouched). 0 keeps the handler's own skin, Sci-Fi at first.
    void SetSkin(VkHostWindow* window, qint32 skin);
    void SetSkinSciFi(VkHostWindow* window);
    void SetSkinFantasy(VkHostWindow* window);
    qint32 Skin() const { return m_skin; }
    // The window last styled; the hint and hover operations work on it.
    VkHostWindow* Window() const { return m_window; }

    // The caption of the window's "lblTip". Without a styled window, or on a
    // window without "lblTip", raises vb::VbError.
    void SetTip(const QString& text);
    void ResetTip();

    // Puts the hover border on control and takes it off every other button
    // of the window.
    void HighlightButton(VkControl* control);
    // With no control, takes the hover border off every button of the
    // window; with a button, off that button (for an element of a control
    // array, off the element of that array with number index).
    void UnhighlightButton(VkControl* control = nullptr, qint16 index = -1);

    // Decorative picture n of the handler's skin: 1, 2 vertical strips, 3, 4
    // horizontal strips; 5 to 8 the unit-type pictures (unit type + 5, Sci-Fi
    // only). A null pixmap for anything else.
    QPixmap GUIImg(int n);

    // The values of one skin by kind of control (defined with the handler).
    struct Style;

private:
    void ApplySkin(VkHostWindow* window, const Style& style);
    FGUIItems& Pictures();

    QPointer<VkHostWindow> m_window;
    qint32 m_skin = SciFi;
    std::unique_ptr<FGUIItems> m_pictures;
};
