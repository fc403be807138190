#pragma once

#include <QLatin1StringView>
#include <QtGlobal>

#include <cstddef>

// A key name in Latin-1 text, as the document readers and writers name
// their keys. Readers and writers name them with literals, so what a read
// or a streamed write must know of a name is worked out when the program
// is built (the constructor from a literal runs while compiling), not once
// per key.
class ProfileKeyName {
public:
    // No name: neither plain nor packed.
    constexpr ProfileKeyName() = default;
    template <std::size_t N>
    consteval ProfileKeyName(const char (&name)[N]) // NOLINT: converts from a literal on purpose
        : ProfileKeyName(QLatin1StringView(name, qsizetype(N - 1)))
    {
    }
    // A name known only at run time, worked out the same way.
    constexpr explicit ProfileKeyName(QLatin1StringView name)
        : m_name(name)
    {
        const char* text = name.data();
        const qsizetype size = name.size();
        bool ascii = size > 0;
        bool plain = size > 0 && text[0] != ';' && text[0] != '[';
        for (qsizetype i = 0; i < size; ++i) {
            const auto c = static_cast<unsigned char>(text[i]);
            ascii = ascii && c < 0x80 && c != '=';
            plain = plain && c > 0x20 && c < 0x7F && !(c >= 'a' && c <= 'z') && c != '=';
            if (i < 16)
                m_words[i / 8] |= quint64(c) << (8 * (i % 8));
        }
        m_packed = ascii && size <= 16;
        m_plain = plain;
        if (plain)
            m_sieveBit = sieveBitOf(static_cast<unsigned char>(text[0]),
                                    static_cast<unsigned char>(text[size - 1]), size);
    }

    QLatin1StringView view() const { return m_name; }
    qsizetype size() const { return m_name.size(); }

    // What a read needs: the name is matched with the key line standing
    // next, byte for byte, before any folding.
    // Sixteen bytes or fewer, ASCII without "=": a match of the bytes is
    // then also a match of the canonical names.
    bool packed() const { return m_packed; }
    // The name's bytes i * 8 to i * 8 + 7, the first in the low byte, zero
    // past its end.
    quint64 word(int i) const { return m_words[i]; }

    // What a streamed write needs.
    // Printable ASCII with no lower-case letter, blank or "=", not opening
    // with ";" or "[": the line holds the name as given, and the name is its
    // own canonical form.
    bool plain() const { return m_plain; }
    quint64 sieveBit() const { return m_sieveBit; }
    // The bit of a name of that length and first and last character in a
    // sieve of a section's key names: only a name that passes it is
    // compared with the names the section holds.
    static constexpr quint64 sieveBitOf(char16_t first, char16_t last, qsizetype size)
    {
        return quint64(1) << ((first * 7u + last + quint64(size)) & 63);
    }

private:
    QLatin1StringView m_name;
    quint64 m_words[2] = {0, 0};
    quint64 m_sieveBit = 0;
    bool m_packed = false;
    bool m_plain = false;
};
