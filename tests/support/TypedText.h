#pragma once

#include <ostream>

// A text as a user types it into a field, and what the file gives back of
// it once saved: nothing when a load, the first or a later one, reads it as
// missing. For tables of cases; shared by the window tests.
struct TypedText {
    const char* label;
    const char* typed;
    const char* readBack;
};

inline void PrintTo(const TypedText& text, std::ostream* out)
{
    *out << text.label;
}
