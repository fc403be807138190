#include "core/MColorUtils.h"

#include <array>

namespace MColorUtils {

namespace {

// The fixed system colours (index = low byte of a system colour value), so
// that the controls look the same whatever the desktop theme is.
constexpr std::array<quint32, 25> SystemTable = {
    Rgb(0xD4, 0xD0, 0xC8), // 0 scroll bars
    Rgb(0x3A, 0x6E, 0xA5), // 1 desktop
    Rgb(0x0A, 0x24, 0x6A), // 2 active title bar
    Rgb(0x80, 0x80, 0x80), // 3 inactive title bar
    Rgb(0xD4, 0xD0, 0xC8), // 4 menu bar
    Rgb(0xFF, 0xFF, 0xFF), // 5 window background
    Rgb(0x00, 0x00, 0x00), // 6 window frame
    Rgb(0x00, 0x00, 0x00), // 7 menu text
    Rgb(0x00, 0x00, 0x00), // 8 window text
    Rgb(0xFF, 0xFF, 0xFF), // 9 title bar text
    Rgb(0xD4, 0xD0, 0xC8), // 10 active border
    Rgb(0xD4, 0xD0, 0xC8), // 11 inactive border
    Rgb(0x80, 0x80, 0x80), // 12 application workspace
    Rgb(0x0A, 0x24, 0x6A), // 13 highlight
    Rgb(0xFF, 0xFF, 0xFF), // 14 highlight text
    Rgb(0xD4, 0xD0, 0xC8), // 15 button face
    Rgb(0x80, 0x80, 0x80), // 16 button shadow
    Rgb(0x80, 0x80, 0x80), // 17 grey text
    Rgb(0x00, 0x00, 0x00), // 18 button text
    Rgb(0xD4, 0xD0, 0xC8), // 19 inactive caption text
    Rgb(0xFF, 0xFF, 0xFF), // 20 3D highlight
    Rgb(0x40, 0x40, 0x40), // 21 3D dark shadow
    Rgb(0xD4, 0xD0, 0xC8), // 22 3D light
    Rgb(0x00, 0x00, 0x00), // 23 tooltip text
    Rgb(0xFF, 0xFF, 0xE1), // 24 tooltip background
};

} // namespace

quint32 Resolve(quint32 color)
{
    if (!IsSystemColor(color))
        return color & 0x00FFFFFFu;
    const quint32 index = color & 0xFFu;
    // Only the index byte names a system colour; anything else is not one.
    if ((color & 0x7FFFFF00u) != 0 || index >= SystemTable.size())
        return 0;
    return SystemTable[index];
}

QColor ToQColor(quint32 color)
{
    const quint32 value = Resolve(color);
    return QColor(int(value & 0xFF), int((value >> 8) & 0xFF), int((value >> 16) & 0xFF));
}

quint32 FromQColor(const QColor& color)
{
    return Rgb(color.red(), color.green(), color.blue());
}

} // namespace MColorUtils
