#pragma once

#include "VbError.h"

#include <cstdint>

namespace vb {

// The cost rules' small integer terms are 16-bit signed arithmetic: a result
// outside -32768..32767 is an Overflow error, never a wrapped value.
inline int16_t checkedInt16(long long v)
{
    if (v < INT16_MIN || v > INT16_MAX)
        throw VbError(ErrOverflow);
    return static_cast<int16_t>(v);
}

inline int16_t add16(int a, int b) { return checkedInt16(static_cast<long long>(a) + b); }
inline int16_t sub16(int a, int b) { return checkedInt16(static_cast<long long>(a) - b); }
inline int16_t mul16(int a, int b) { return checkedInt16(static_cast<long long>(a) * b); }

} // namespace vb
