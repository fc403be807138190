#pragma once

#include <QBuffer>

// A write target that takes the first failAfter bytes and refuses every byte
// after them, as a full disk or a broken connection does part way through a
// save: a write that crosses the limit stores the bytes below it and
// reports only those, the next one fails. Opened for writing when made;
// data() holds what got through.
class FailingBuffer : public QBuffer {
public:
    explicit FailingBuffer(qint64 failAfter);

protected:
    qint64 writeData(const char* data, qint64 size) override;

private:
    qint64 m_room;
};
