/*
 * Translates between Qt keys, modifiers and buttons and the library's key codes and masks.
 * KeyCodeFromQt tries keypad keys first when asked, then the special-key table, then letters,
 * digits and function keys. QtKeyFromKeyCode walks the same ranges back, so letters, digits and F1
 * to F24 survive a round trip. Character codes come from the key for four control keys and from
 * the event text otherwise.
 */
#include "core/MVbKeys.h"

#include <QHash>
#include <QKeyEvent>

namespace MVbKeys {

namespace {

// Keys whose codes are not their characters.
const QHash<int, qint16>& SpecialKeys()
{
    // Built once, on the first call. Tab and Backtab, and Return and Enter, share a code, so the
    // reverse lookup has to choose between them.
    static const QHash<int, qint16> keys = {
        {Qt::Key_Backspace, vbKeyBack}, {Qt::Key_Tab, vbKeyTab}, {Qt::Key_Backtab, vbKeyTab},
        {Qt::Key_Return, vbKeyReturn}, {Qt::Key_Enter, vbKeyReturn}, {Qt::Key_Shift, vbKeyShift},
        {Qt::Key_Control, vbKeyControl}, {Qt::Key_Alt, vbKeyMenu}, {Qt::Key_Pause, vbKeyPause},
        {Qt::Key_CapsLock, vbKeyCapital}, {Qt::Key_Escape, vbKeyEscape}, {Qt::Key_Space, vbKeySpace},
        {Qt::Key_PageUp, vbKeyPageUp}, {Qt::Key_PageDown, vbKeyPageDown}, {Qt::Key_End, vbKeyEnd},
        {Qt::Key_Home, vbKeyHome}, {Qt::Key_Left, vbKeyLeft}, {Qt::Key_Up, vbKeyUp},
        {Qt::Key_Right, vbKeyRight}, {Qt::Key_Down, vbKeyDown}, {Qt::Key_Insert, vbKeyInsert},
        {Qt::Key_Delete, vbKeyDelete},
    };
    return keys;
}

qint16 KeypadCode(int qtKey)
{
    // Keypad digits are offset from 96: Qt::Key_5 gives 96 + 5 = 101.
    if (qtKey >= Qt::Key_0 && qtKey <= Qt::Key_9)
        return static_cast<qint16>(vbKeyNumpad0 + (qtKey - Qt::Key_0));
    switch (qtKey) {
    case Qt::Key_Asterisk: return vbKeyMultiply;
    case Qt::Key_Plus: return vbKeyAdd;
    case Qt::Key_Minus: return vbKeySubtract;
    case Qt::Key_Period:
    // Both period and comma give the keypad decimal code, whichever one the keypad's decimal key
    // reports.
    case Qt::Key_Comma: return vbKeyDecimal;
    case Qt::Key_Slash: return vbKeyDivide;
    // A result of 0 lets KeyCodeFromQt fall through to the main-key mapping.
    default: return 0;
    }
}

} // namespace

qint16 KeyCodeFromQt(int qtKey, bool keypad)
{
    if (keypad) {
        if (const qint16 code = KeypadCode(qtKey))
            return code;
    }
    if (const auto found = SpecialKeys().constFind(qtKey); found != SpecialKeys().constEnd())
        return *found;
    if ((qtKey >= Qt::Key_A && qtKey <= Qt::Key_Z) || (qtKey >= Qt::Key_0 && qtKey <= Qt::Key_9))
        return static_cast<qint16>(qtKey); // Qt uses the same codes for these
    // Function keys are offset from 112: F5 gives 112 + 4 = 116.
    if (qtKey >= Qt::Key_F1 && qtKey <= Qt::Key_F24)
        return static_cast<qint16>(vbKeyF1 + (qtKey - Qt::Key_F1));
    return 0;
}

int QtKeyFromKeyCode(qint16 keyCode)
{
    if ((keyCode >= vbKeyA && keyCode <= vbKeyA + 25) || (keyCode >= vbKey0 && keyCode <= vbKey0 + 9))
        return keyCode;
    // The strict bound stops at 135, so codes 112 to 135 map to F1 to F24.
    if (keyCode >= vbKeyF1 && keyCode < vbKeyF1 + 24)
        return Qt::Key_F1 + (keyCode - vbKeyF1);
    // Numpad codes map back to the main digit keys, because a Qt key value does not say that it
    // came from the keypad.
    if (keyCode >= vbKeyNumpad0 && keyCode <= vbKeyNumpad0 + 9)
        return Qt::Key_0 + (keyCode - vbKeyNumpad0);
    const auto& keys = SpecialKeys();
    for (auto it = keys.constBegin(); it != keys.constEnd(); ++it) {
        // Prefer the main keys over their duplicates (Enter, Backtab).
        if (it.value() == keyCode && it.key() != Qt::Key_Enter && it.key() != Qt::Key_Backtab)
            return it.key();
    }
    return 0;
}

qint16 ShiftFromQt(Qt::KeyboardModifiers modifiers)
{
    qint16 shift = 0;
    if (modifiers & Qt::ShiftModifier)
        shift |= vbShiftMask;
    if (modifiers & Qt::ControlModifier)
        shift |= vbCtrlMask;
    if (modifiers & Qt::AltModifier)
        shift |= vbAltMask;
    return shift;
}

Qt::KeyboardModifiers QtModifiersFromShift(qint16 shift)
{
    Qt::KeyboardModifiers modifiers;
    if (shift & vbShiftMask)
        modifiers |= Qt::ShiftModifier;
    if (shift & vbCtrlMask)
        modifiers |= Qt::ControlModifier;
    if (shift & vbAltMask)
        modifiers |= Qt::AltModifier;
    return modifiers;
}

qint16 ButtonFromQt(Qt::MouseButtons buttons)
{
    qint16 mask = 0;
    if (buttons & Qt::LeftButton)
        mask |= vbLeftButton;
    if (buttons & Qt::RightButton)
        mask |= vbRightButton;
    if (buttons & Qt::MiddleButton)
        mask |= vbMiddleButton;
    return mask;
}

qint16 KeyAsciiFromEvent(const QKeyEvent& event)
{
    switch (event.key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter: return 13;
    case Qt::Key_Escape: return 27;
    case Qt::Key_Backspace: return 8;
    case Qt::Key_Tab: return 9;
    default: break;
    }
    const QString text = event.text();
    if (text.isEmpty())
        return 0;
    const char16_t code = text.at(0).unicode();
    // Characters above 0x7FFF would turn negative in qint16, so they give 0.
    return code <= 0x7FFF ? static_cast<qint16>(code) : 0;
}

qint16 TypedCharCode(const QKeyEvent& event)
{
    if (event.key() == Qt::Key_Delete)
        return 0;
    const qint16 code = KeyAsciiFromEvent(event);
    // Code 127, the DEL character, is also dropped when it comes from a key other than Delete.
    return code == 127 ? qint16(0) : code;
}

} // namespace MVbKeys
