#pragma once

#include "core/VkCFont.h"

#include <QPointer>

class VkHostWindow;

// The ambient properties a control reads from the window that hosts it. A
// control that has no host window (made on its own, as in a test, or before
// it is placed) reads the defaults: back colour 0x8000000F, text colour
// 0x80000012, the default font, run time.
class VkCAmbient {
public:
    static constexpr quint32 DefaultBackColor = 0x8000000F;
    static constexpr quint32 DefaultForeColor = 0x80000012;

    explicit VkCAmbient(const VkHostWindow* host = nullptr);

    quint32 BackColor() const;
    quint32 ForeColor() const;
    // A new font object on every read: a control that keeps it can change it
    // in place without changing the window's font.
    VkFontPtr Font() const;
    // True at run time, false in a designer.
    bool UserMode() const;

private:
    QPointer<const VkHostWindow> m_host;
};
