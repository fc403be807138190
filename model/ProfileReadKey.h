#pragma once

#include <QLatin1StringView>
#include <QtGlobal>

#include <cstddef>

// A key name in Latin-1 text, as the document readers name their keys,
// made ready for the match a read mostly finds: the key line standing
// next, holding the name just as it is given. Its first sixteen bytes are
// packed into two words, and whether a match of the bytes also matches
// the canonical names (the name is ASCII without "=") is known at once.
// A constant made from a string literal is made while compiling.
class ProfileReadKey {
public:
    template <std::size_t N>
    consteval ProfileReadKey(const char (&name)[N]) // NOLINT: converts from a literal on purpose
        : ProfileReadKey(QLatin1StringView(name, qsizetype(N - 1)))
    {
    }
    constexpr explicit ProfileReadKey(QLatin1StringView name)
        : m_name(name)
    {
        const qsizetype size = name.size();
        bool plain = size > 0;
        for (qsizetype i = 0; i < size; ++i) {
            const unsigned char c = static_cast<unsigned char>(name.data()[i]);
            plain = plain && c < 0x80 && c != '=';
            if (i < 16)
                m_words[i / 8] |= quint64(c) << (8 * (i % 8));
        }
        m_packed = plain && size <= 16;
    }

    QLatin1StringView name() const { return m_name; }
    qsizetype size() const { return m_name.size(); }
    // Sixteen bytes or fewer, ASCII without "=".
    bool packed() const { return m_packed; }
    // The name's bytes i * 8 to i * 8 + 7, the first in the low byte,
    // zero past its end.
    quint64 word(int i) const { return m_words[i]; }

private:
    QLatin1StringView m_name;
    quint64 m_words[2] = {0, 0};
    bool m_packed = false;
};
