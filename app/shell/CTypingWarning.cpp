/*
 * Due records every change, loading ones too, so only a fresh onset outside loading warns.
 */
#include "shell/CTypingWarning.h"

#include <utility>

bool CTypingWarning::Due(bool applies, bool loading)
{
    const bool applied = std::exchange(m_applies, applies);
    return applies && !applied && !loading;
}
