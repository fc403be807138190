#pragma once

#include <QStringList>

// The names of a list's entries (any list of objects with Name()), in the
// list's order.
template <class List>
QStringList namesOf(const List& list)
{
    QStringList names;
    for (const auto& entry : list)
        names << entry->Name();
    return names;
}
