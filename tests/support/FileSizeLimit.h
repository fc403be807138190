#pragma once

#include <QtGlobal>

// Lowers the largest file size this process may write (RLIMIT_FSIZE) while
// it lives, so that a save through the real file system fails at that size
// also for root, whom file permissions do not bind. Writes beyond it fail
// with EFBIG instead of raising SIGXFSZ. One at a time.
class FileSizeLimit {
public:
    explicit FileSizeLimit(qint64 bytes);
    ~FileSizeLimit();
    FileSizeLimit(const FileSizeLimit&) = delete;
    FileSizeLimit& operator=(const FileSizeLimit&) = delete;
};
