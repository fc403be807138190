#pragma once

#include <QString>

#include <algorithm>

// How a list row shows a record's name: one with nothing to see (none, or
// blanks only) shows as "(no name)".
inline QString ShownName(const QString& name)
{
    const bool blank = std::all_of(name.begin(), name.end(), [](QChar c) { return c.isSpace(); });
    return blank ? QStringLiteral("(no name)") : name;
}
