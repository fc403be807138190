#pragma once

#include "LimitOverride.h"
#include "platform/FileServices.h"

// Lowers the largest file the readers take in (vb::maxReadBytes) while it
// lives, so that the limit is tried with small files: the writers then
// refuse what would be larger. One at a time.
class ReadSizeLimit : public LimitOverride {
public:
    explicit ReadSizeLimit(qint64 bytes) : LimitOverride(vb::setMaxReadBytesOverride, bytes) {}
};
