#pragma once

#include <QLatin1StringView>
#include <QString>

#include <cstddef>
#include <cstdint>

// A key and its value, written with the other keys of its section in one
// call (CProfile::WriteKeys). Neither is copied: a list of them lives only
// as long as the call it is given to.
class ProfileKey {
public:
    // Writers name their keys with literals, so what a streamed write must
    // know of a name (whether it stands in the file as it is, its bit in a
    // section's sieve of names) is worked out when the program is built,
    // not once per key written.
    class Name {
    public:
        // No name: not plain.
        constexpr Name() = default;
        template <std::size_t N>
        consteval Name(const char (&name)[N])
            : Name(QLatin1StringView(name, qsizetype(N - 1)))
        {
        }
        // A name known only at run time, worked out the same way.
        static constexpr Name of(QLatin1StringView name) { return Name(name); }

        QLatin1StringView view() const { return m_name; }
        // Printable ASCII with no lower-case letter, blank or "=", not
        // opening with ";" or "[": the line holds the name as given, and
        // the name is its own canonical form.
        bool plain() const { return m_plain; }
        quint64 sieveBit() const { return m_sieveBit; }

        // The bit of a name of that length and first and last character in
        // a sieve of a section's key names: only a name that passes it is
        // compared with the names the section holds.
        static constexpr quint64 sieveBitOf(char16_t first, char16_t last, qsizetype size)
        {
            return quint64(1) << ((first * 7u + last + quint64(size)) & 63);
        }

    private:
        constexpr explicit Name(QLatin1StringView name)
            : m_name(name)
        {
            const char* text = name.data();
            const qsizetype size = name.size();
            bool plain = size > 0 && text[0] != ';' && text[0] != '[';
            for (qsizetype i = 0; i < size && plain; ++i) {
                const auto c = static_cast<unsigned char>(text[i]);
                plain = c > 0x20 && c < 0x7F && !(c >= 'a' && c <= 'z') && c != '=';
            }
            m_plain = plain;
            if (plain)
                m_sieveBit = sieveBitOf(static_cast<unsigned char>(text[0]),
                                        static_cast<unsigned char>(text[size - 1]), size);
        }

        QLatin1StringView m_name;
        quint64 m_sieveBit = 0;
        bool m_plain = false;
    };

    // An empty key, for arrays filled after.
    ProfileKey() = default;
    // The value is text, or Latin-1 as the writers make numbers.
    ProfileKey(Name name, const QString& value)
        : m_name(name), m_text(&value)
    {
    }
    ProfileKey(Name name, QLatin1StringView value)
        : m_name(name), m_latin1(value)
    {
    }

    const Name& name() const { return m_name; }
    // Null for a Latin-1 value.
    const QString* text() const { return m_text; }
    QLatin1StringView latin1() const { return m_latin1; }

private:
    Name m_name;
    const QString* m_text = nullptr;
    QLatin1StringView m_latin1;
};
