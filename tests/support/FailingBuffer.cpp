/*
 * Counts down a byte allowance; writeData hands QBuffer at most what is left.
 */
#include "FailingBuffer.h"

#include <algorithm>

FailingBuffer::FailingBuffer(qint64 failAfter)
    : m_room(failAfter)
{
    open(QIODevice::WriteOnly);
}

qint64 FailingBuffer::writeData(const char* data, qint64 size)
{
    if (m_room <= 0) {
        setErrorString(QStringLiteral("No space left on device"));
        return -1;
    }
    // With 5 bytes left and 8 offered, stores and reports 5; the next write fails.
    const qint64 taken = std::min(size, m_room);
    m_room -= taken;
    return QBuffer::writeData(data, taken);
}
