#pragma once

#include <QtGlobal>

// Arguments of the controls' mouse and key events. The events are Qt signals
// taking these by non-const reference, so a handler (connected directly, as
// every handler on the user-interface thread is) can change them, and the
// control reads them back after the signal returns: a KeyPress handler sets
// KeyAscii to 0 to drop the key or to another code to replace it.
//
// Button: 1 left, 2 right, 4 middle (MVbKeys). Shift: 1 Shift, 2 Ctrl, 4 Alt.
// X and Y: twips relative to the control's own surface.
struct VkMouseArgs {
    qint16 Button = 0;
    qint16 Shift = 0;
    float X = 0;
    float Y = 0;
};

// KeyCode: a virtual-key code (MVbKeys::vbKeyReturn, ...).
struct VkKeyArgs {
    qint16 KeyCode = 0;
    qint16 Shift = 0;
};

// KeyAscii: the character code of the key (13 Enter, 27 Escape, 8 Backspace).
struct VkKeyPressArgs {
    qint16 KeyAscii = 0;
};

// The cell a list's Change event is about: Index its row, Column 0 for the
// item and 1 for the tag.
struct VkListChangeArgs {
    qint32 Index = 0;
    qint32 Column = 0;
};
