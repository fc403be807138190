/*
 * Keeps the prior file-size limit and SIGXFSZ handler in file-level globals, lowers the limit, and
 * restores both on destruction, so instances must not overlap.
 */
#include "FileSizeLimit.h"

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <sys/resource.h>

namespace {

rlimit g_savedLimit{};
void (*g_savedHandler)(int) = SIG_DFL;

} // namespace

FileSizeLimit::FileSizeLimit(qint64 bytes)
{
    if (getrlimit(RLIMIT_FSIZE, &g_savedLimit) != 0) {
        std::perror("getrlimit");
        std::abort();
    }
    g_savedHandler = std::signal(SIGXFSZ, SIG_IGN);
    rlimit limit = g_savedLimit;
    // Only the soft limit drops; the hard limit stays as saved, so the destructor may raise it
    // back.
    limit.rlim_cur = static_cast<rlim_t>(bytes);
    if (setrlimit(RLIMIT_FSIZE, &limit) != 0) {
        std::perror("setrlimit");
        std::abort();
    }
}

FileSizeLimit::~FileSizeLimit()
{
    setrlimit(RLIMIT_FSIZE, &g_savedLimit);
    std::signal(SIGXFSZ, g_savedHandler);
}
