#pragma once

#include <QString>

// Whole-text wildcard matching for the text edits' format patterns:
//   "?"  any one character;
//   "*"  any run of characters, the empty run included;
//   "#"  one decimal digit 0-9;
//   "[list]" one character of the list, "[!list]" one character not in it;
//        inside a list "a-z" stands for every character from a to z by code,
//        a "-" first (after any "!") or last stands for itself, and "[", "?",
//        "#", "*" are plain characters; "[]" matches the empty run;
//   every other character matches itself, case-sensitive.
// A pattern that cannot be read (an unclosed "[", a range whose ends are
// reversed) matches no text.
namespace MWildcard {

bool Matches(const QString& text, const QString& pattern);

} // namespace MWildcard
