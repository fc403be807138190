/*
 * These tests check MWildcard::Matches, which matches a pattern against the whole text. In the
 * pattern, ? is any one character, # one ASCII digit, * any run, and [...] a list with ranges and
 * ! for negation. Patterns that cannot be read match nothing. ExpectCases turns UTF-16 literals
 * into QStrings and prints the text and pattern of any failing row.
 */
#include "text/MWildcard.h"

#include <gtest/gtest.h>

namespace {

struct PatternCase {
    const char16_t* text;
    const char16_t* pattern;
    bool matches;
};

void ExpectCases(std::initializer_list<PatternCase> cases)
{
    for (const auto& c : cases) {
        const QString text = QString::fromUtf16(c.text);
        const QString pattern = QString::fromUtf16(c.pattern);
        EXPECT_EQ(MWildcard::Matches(text, pattern), c.matches)
            << "text '" << text.toStdString() << "' pattern '" << pattern.toStdString() << "'";
    }
}

TEST(Wildcard, SingleCharacterWildcards)
{
    // The match covers the whole string, so "ab" fails "?" and "a" fails the empty pattern; a
    // single-digit day fails "##".
    ExpectCases({
        {u"01/02/2003", u"##/##/####", true},
        {u"1/2/2003", u"##/##/####", false},
        {u"a", u"?", true},
        {u"", u"?", false},
        {u"ab", u"?", false},
        {u"/", u"?", true}, // "/" is an ordinary character
        {u"7", u"#", true},
        {u"x", u"#", false},
        {u"\u0663", u"#", false}, // only the ASCII digits
        {u"abc", u"abc", true},
        {u"abc", u"ABC", false}, // case-sensitive
        {u"", u"", true},
        {u"a", u"", false},
    });
}

TEST(Wildcard, StarTakesAnyRun)
{
    // Star runs can backtrack. For "abcabd" against "*ab?", the star must give up characters until
    // "ab?" lines up with "abd". In "file.txt.bak", the text after ".txt" makes "*.txt" fail.
    ExpectCases({
        {u"", u"*", true},
        {u"anything", u"*", true},
        {u"Abc", u"[A-Z]*", true},
        {u"abc", u"[A-Z]*", false},
        {u"", u"[A-Z]*", false},
        {u"file.txt", u"*.txt", true},
        {u"file.txt.bak", u"*.txt", false},
        {u"abcabd", u"*ab?", true}, // the star must give back characters
        {u"aXbXc", u"a*b*c", true},
        {u"ac", u"a**c", true},
        {u"mississippi", u"m*iss*ppi", true},
        {u"mississippi", u"m*iss*ppx", false},
    });
}

TEST(Wildcard, BracketedLists)
{
    // Inside brackets, ranges combine (a-c together with x-z), a "-" at either edge stands for
    // itself, and *, ?, # and [ are plain characters. An empty list "[]" matches nothing and
    // consumes no character.
    ExpectCases({
        {u"e", u"[aeiou]", true},
        {u"b", u"[aeiou]", false},
        {u"b", u"[!aeiou]", true},
        {u"e", u"[!aeiou]", false},
        {u"5", u"[!0-9]", false},
        {u"x", u"[!0-9]", true},
        {u"m", u"[a-cx-z]", false},
        {u"y", u"[a-cx-z]", true},
        {u"-", u"[-a]", true},     // a leading "-" stands for itself
        {u"-", u"[a-]", true},     // so does a trailing one
        {u"-", u"[!-]", false},
        {u"*", u"[*]", true},      // special characters inside brackets are plain
        {u"x", u"[*]", false},
        {u"?", u"[?]", true},
        {u"#", u"[#]", true},
        {u"[", u"[[]", true},
        {u"ab", u"a[]b", true},    // an empty list is the empty run
        {u"!", u"!", true},        // "!" outside brackets is plain
        {u"]", u"]", true},
        {u"A1-x", u"[A-Z]#[-]?", true},
    });
}

TEST(Wildcard, UnreadablePatternsMatchNothing)
{
    // An unclosed bracket or a reversed range makes the whole pattern fail, even when a prefix of
    // the text would match, as "abc" against "*[" shows.
    ExpectCases({
        {u"[", u"[", false},
        {u"a", u"[a", false},
        {u"b", u"[z-a]", false},
        {u"abc", u"*[", false},
    });
}

} // namespace
