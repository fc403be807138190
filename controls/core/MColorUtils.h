#pragma once

#include <QColor>
#include <QtGlobal>

// Colours are 32-bit values with red in the low byte, green in the second and
// blue in the third byte. A value with the top bit set is a system colour:
// its low byte indexes the fixed table of system colours below.
namespace MColorUtils {

// System colours used by the library's defaults.
constexpr quint32 vbScrollBars = 0x80000000;
constexpr quint32 vbDesktop = 0x80000001;
constexpr quint32 vbActiveTitleBar = 0x80000002;
constexpr quint32 vbInactiveTitleBar = 0x80000003;
constexpr quint32 vbMenuBar = 0x80000004;
constexpr quint32 vbWindowBackground = 0x80000005;
constexpr quint32 vbWindowFrame = 0x80000006;
constexpr quint32 vbMenuText = 0x80000007;
constexpr quint32 vbWindowText = 0x80000008;
constexpr quint32 vbTitleBarText = 0x80000009;
constexpr quint32 vbActiveBorder = 0x8000000A;
constexpr quint32 vbInactiveBorder = 0x8000000B;
constexpr quint32 vbApplicationWorkspace = 0x8000000C;
constexpr quint32 vbHighlight = 0x8000000D;
constexpr quint32 vbHighlightText = 0x8000000E;
constexpr quint32 vbButtonFace = 0x8000000F;
constexpr quint32 vbButtonShadow = 0x80000010;
constexpr quint32 vbGrayText = 0x80000011;
constexpr quint32 vbButtonText = 0x80000012;
constexpr quint32 vbInactiveCaptionText = 0x80000013;
constexpr quint32 vb3DHighlight = 0x80000014;
constexpr quint32 vb3DDKShadow = 0x80000015;
constexpr quint32 vb3DLight = 0x80000016;
constexpr quint32 vbInfoText = 0x80000017;
constexpr quint32 vbInfoBackground = 0x80000018;

constexpr bool IsSystemColor(quint32 color) { return (color & 0x80000000u) != 0; }

// A plain colour value from its three components (0..255 each).
constexpr quint32 Rgb(int red, int green, int blue)
{
    return quint32(red & 0xFF) | (quint32(green & 0xFF) << 8) | (quint32(blue & 0xFF) << 16);
}

// The colour shown for a value: system colours come from the fixed table (an
// index outside it gives black), plain values are decoded byte by byte.
QColor ToQColor(quint32 color);

// The plain value of a colour (never a system colour).
quint32 FromQColor(const QColor& color);

// The plain value a system colour resolves to; plain values come back as they are.
quint32 Resolve(quint32 color);

} // namespace MColorUtils
