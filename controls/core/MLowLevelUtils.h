#pragma once

#include <QStringList>
#include <QtGlobal>

// Bit and array helpers.
namespace MLowLevelUtils {

// The upper 16 bits of value as a signed 16-bit number.
constexpr qint16 HiWord(qint32 value)
{
    return static_cast<qint16>(static_cast<quint16>(static_cast<quint32>(value) >> 16));
}

// An array with no elements.
inline QStringList EmptyStringArray() { return {}; }

} // namespace MLowLevelUtils
