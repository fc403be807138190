/*
 * Holds a read-size override from construction until destruction resets it to zero.
 */
#include "ReadSizeLimit.h"

#include "platform/FileServices.h"

ReadSizeLimit::ReadSizeLimit(qint64 bytes)
{
    vb::setMaxReadBytesOverride(bytes);
}

ReadSizeLimit::~ReadSizeLimit()
{
    vb::setMaxReadBytesOverride(0);
}
