#include "text/MWildcard.h"

#include <QList>

#include <optional>
#include <utility>

namespace {

// One step of a compiled pattern; all kinds but Star consume one character.
struct Token {
    enum Kind { Literal, AnyChar, Digit, Set, Star } kind = Literal;
    char16_t literal = 0;
    bool negated = false;
    QList<std::pair<char16_t, char16_t>> ranges; // inclusive, for Set
};

bool InSet(const Token& token, char16_t c)
{
    bool found = false;
    for (const auto& [low, high] : token.ranges) {
        if (c >= low && c <= high) {
            found = true;
            break;
        }
    }
    return found != token.negated;
}

bool TokenMatches(const Token& token, char16_t c)
{
    switch (token.kind) {
    case Token::Literal: return c == token.literal;
    case Token::AnyChar: return true;
    case Token::Digit: return c >= u'0' && c <= u'9';
    case Token::Set: return InSet(token, c);
    case Token::Star: break;
    }
    return false;
}

// Reads the list that starts behind the "[" at pattern[pos]. Adds a Set token
// (nothing for "[]") and returns the index behind the "]"; nullopt when the
// list is unclosed or holds a reversed range.
std::optional<qsizetype> ReadList(const QString& pattern, qsizetype pos, QList<Token>& tokens)
{
    const qsizetype close = pattern.indexOf(u']', pos);
    if (close < 0)
        return std::nullopt;
    QString list = pattern.mid(pos, close - pos);
    if (list.isEmpty())
        return close + 1; // "[]" is the empty run

    Token token;
    token.kind = Token::Set;
    qsizetype i = 0;
    if (list.at(0) == u'!') {
        token.negated = true;
        i = 1;
    }
    while (i < list.size()) {
        const char16_t low = list.at(i).unicode();
        const bool isRange = low != u'-' && i + 2 < list.size() && list.at(i + 1) == u'-';
        if (isRange) {
            const char16_t high = list.at(i + 2).unicode();
            if (high < low)
                return std::nullopt;
            token.ranges.append({low, high});
            i += 3;
        } else {
            token.ranges.append({low, low});
            ++i;
        }
    }
    tokens.append(token);
    return close + 1;
}

std::optional<QList<Token>> Compile(const QString& pattern)
{
    QList<Token> tokens;
    qsizetype i = 0;
    while (i < pattern.size()) {
        const char16_t c = pattern.at(i).unicode();
        Token token;
        switch (c) {
        case u'?': token.kind = Token::AnyChar; break;
        case u'#': token.kind = Token::Digit; break;
        case u'*': token.kind = Token::Star; break;
        case u'[': {
            const auto next = ReadList(pattern, i + 1, tokens);
            if (!next)
                return std::nullopt;
            i = *next;
            continue;
        }
        default: token.literal = c; break;
        }
        // Runs of "*" act as one.
        if (token.kind != Token::Star || tokens.isEmpty() || tokens.last().kind != Token::Star)
            tokens.append(token);
        ++i;
    }
    return tokens;
}

} // namespace

namespace MWildcard {

bool Matches(const QString& text, const QString& pattern)
{
    const auto compiled = Compile(pattern);
    if (!compiled)
        return false;
    const QList<Token>& tokens = *compiled;

    // Greedy scan that backtracks only to the last "*": enough because every
    // other token takes exactly one character.
    qsizetype t = 0;
    qsizetype p = 0;
    qsizetype starToken = -1;
    qsizetype starText = 0;
    while (t < text.size()) {
        if (p < tokens.size() && tokens[p].kind == Token::Star) {
            starToken = p++;
            starText = t;
        } else if (p < tokens.size() && TokenMatches(tokens[p], text.at(t).unicode())) {
            ++p;
            ++t;
        } else if (starToken >= 0) {
            p = starToken + 1;
            t = ++starText;
        } else {
            return false;
        }
    }
    while (p < tokens.size() && tokens[p].kind == Token::Star)
        ++p;
    return p == tokens.size();
}

} // namespace MWildcard
