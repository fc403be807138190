#pragma once

#include <QtGlobal>

// Lowers one of the program's limits while it lives, so that the limit is
// tried with small data: set is the limit's override setter, and 0 puts the
// real limit back. One override of a limit at a time.
class LimitOverride {
public:
    using Setter = void (*)(qint64);

    LimitOverride(Setter set, qint64 value) : m_set(set) { m_set(value); }
    ~LimitOverride() { m_set(0); }
    LimitOverride(const LimitOverride&) = delete;
    LimitOverride& operator=(const LimitOverride&) = delete;

private:
    Setter m_set;
};
