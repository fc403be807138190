#pragma once

#include <Qt>
#include <QtGlobal>

class QKeyEvent;
class QString;

// Virtual-key codes, Shift and Button masks of the controls' key and mouse
// events, and their translation from Qt's.
namespace MVbKeys {

// Button masks.
constexpr qint16 vbLeftButton = 1;
constexpr qint16 vbRightButton = 2;
constexpr qint16 vbMiddleButton = 4;

// Shift masks.
constexpr qint16 vbShiftMask = 1;
constexpr qint16 vbCtrlMask = 2;
constexpr qint16 vbAltMask = 4;

// Key codes (letters are 65..90 and digits 48..57 as their characters).
constexpr qint16 vbKeyBack = 8;
constexpr qint16 vbKeyTab = 9;
constexpr qint16 vbKeyReturn = 13;
constexpr qint16 vbKeyShift = 16;
constexpr qint16 vbKeyControl = 17;
constexpr qint16 vbKeyMenu = 18;
constexpr qint16 vbKeyPause = 19;
constexpr qint16 vbKeyCapital = 20;
constexpr qint16 vbKeyEscape = 27;
constexpr qint16 vbKeySpace = 32;
constexpr qint16 vbKeyPageUp = 33;
constexpr qint16 vbKeyPageDown = 34;
constexpr qint16 vbKeyEnd = 35;
constexpr qint16 vbKeyHome = 36;
constexpr qint16 vbKeyLeft = 37;
constexpr qint16 vbKeyUp = 38;
constexpr qint16 vbKeyRight = 39;
constexpr qint16 vbKeyDown = 40;
constexpr qint16 vbKeyInsert = 45;
constexpr qint16 vbKeyDelete = 46;
constexpr qint16 vbKey0 = 48;
constexpr qint16 vbKeyA = 65;
constexpr qint16 vbKeyNumpad0 = 96;
constexpr qint16 vbKeyMultiply = 106;
constexpr qint16 vbKeyAdd = 107;
constexpr qint16 vbKeySubtract = 109;
constexpr qint16 vbKeyDecimal = 110;
constexpr qint16 vbKeyDivide = 111;
constexpr qint16 vbKeyF1 = 112;

// The key code of a Qt key (keypad keys when keypad is set); 0 for keys
// without one.
qint16 KeyCodeFromQt(int qtKey, bool keypad = false);
// The Qt key of a key code; 0 (Qt::Key_unknown is avoided) for none.
int QtKeyFromKeyCode(qint16 keyCode);

qint16 ShiftFromQt(Qt::KeyboardModifiers modifiers);
Qt::KeyboardModifiers QtModifiersFromShift(qint16 shift);

// Button masks of the buttons held (Qt::MouseButtons) or of one button.
qint16 ButtonFromQt(Qt::MouseButtons buttons);

// The character code a key press produces: Enter 13, Escape 27, Backspace 8,
// Tab 9, else the code of the first character of the text (0 when there is
// none or it does not fit 16 bits).
qint16 KeyAsciiFromEvent(const QKeyEvent& event);
// The character code a key types into a text box: as KeyAsciiFromEvent,
// but 0 for Delete, which types none.
qint16 TypedCharCode(const QKeyEvent& event);

} // namespace MVbKeys
