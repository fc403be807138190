#include "ProfileStream.h"

#include "ProfileKey.h"

#include <QtEndian>

#include <algorithm>
#include <array>
#include <cstring>
#include <limits>

namespace {

// A name the stream can take: printable ASCII, no lower-case letter (so
// the name is its own canonical form) and no blank (so nothing is
// trimmed); nor any of the characters given.
constexpr bool isPlainUnit(char16_t u, char16_t notA, char16_t notB)
{
    return u > 0x20 && u < 0x7F && !(u >= u'a' && u <= u'z') && u != notA && u != notB;
}

template <typename Name>
bool isPlainName(Name name, char16_t notA, char16_t notB)
{
    if (name.isEmpty())
        return false;
    for (const auto c : name) {
        if (!isPlainUnit(QChar(c).unicode(), notA, notB))
            return false;
    }
    return true;
}

char16_t unitAt(QStringView name, qsizetype i)
{
    return name[i].unicode();
}

char16_t unitAt(QLatin1StringView name, qsizetype i)
{
    return char16_t(static_cast<unsigned char>(name[i].toLatin1()));
}

// A key line of its own name: no "=" in the name, no comment.
template <typename Name>
bool isPlainKey(Name name)
{
    return isPlainName(name, u'=', u'=') && unitAt(name, 0) != u';' && unitAt(name, 0) != u'[';
}

// name is plain: every character is one byte.
char* copyName(char* out, QStringView name)
{
    for (const QChar c : name)
        *out++ = char(c.unicode());
    return out;
}

// Key names are a few bytes: copied in at most two overlapping words
// rather than by a call.
char* copyName(char* out, QLatin1StringView name)
{
    const char* in = name.data();
    const qsizetype size = name.size();
    if (size >= 8 && size <= 16) {
        std::memcpy(out, in, 8);
        std::memcpy(out + size - 8, in + size - 8, 8);
    } else if (size >= 4 && size < 8) {
        std::memcpy(out, in, 4);
        std::memcpy(out + size - 4, in + size - 4, 4);
    } else {
        std::copy_n(in, size, out);
    }
    return out + size;
}

// The characters of a plain section name, as isPlainUnit tells them
// without "[" and "]": a look-up a character in the loop that copies it.
constexpr std::array<bool, 0x80> kSectionChars = [] {
    std::array<bool, 0x80> chars{};
    for (char16_t u = 0; u < 0x80; ++u)
        chars[u] = isPlainUnit(u, u'[', u']');
    return chars;
}();

// A section name's hash, taken a word at a time; the eight bytes after the
// name may be read (and are not hashed).
quint32 hashName(const char* name, qsizetype size)
{
    constexpr quint64 kMultiplier = 0x9E3779B97F4A7C15ull;
    quint64 hash = quint64(size) * kMultiplier;
    for (qsizetype at = 0; at < size; at += 8) {
        quint64 word = qFromLittleEndian<quint64>(name + at);
        if (size - at < 8)
            word &= (quint64(1) << ((size - at) * 8)) - 1; // the name's bytes are the low ones
        hash = (hash ^ word) * kMultiplier;
        hash ^= hash >> 29;
    }
    return quint32(hash ^ (hash >> 32));
}

} // namespace

bool ProfileStream::write(const QString& section, const QString& key, const QString& value)
{
    return writeKey(section, QStringView(key), QStringView(value));
}

bool ProfileStream::write(const QString& section, QLatin1StringView key, const QString& value)
{
    return writeKey(section, key, QStringView(value));
}

bool ProfileStream::write(const QString& section, QLatin1StringView key, QLatin1StringView value)
{
    return writeKey(section, key, value);
}

qsizetype ProfileStream::write(const QString& section, std::span<const ProfileKey> keys)
{
    // A name that is not plain is refused before its section is opened,
    // as a write of that key alone is.
    if (keys.empty() || !keys.front().name().plain() || !enterSection(section))
        return 0;
    for (qsizetype i = 0; i < qsizetype(keys.size()); ++i) {
        const ProfileKey& key = keys[i];
        const ProfileKeyName& name = key.name();
        if (!name.plain() || ((m_keyBits & name.sieveBit()) && holdsKey(name.view())))
            return i;
        if (key.text())
            appendKey(name.view(), name.sieveBit(), QStringView(*key.text()));
        else
            appendKey(name.view(), name.sieveBit(), key.latin1());
    }
    return qsizetype(keys.size());
}

template <typename Key, typename Value>
bool ProfileStream::writeKey(const QString& section, Key key, Value value)
{
    if (!isPlainKey(key))
        return false;
    const quint64 keyBit = ProfileKeyName::sieveBitOf(unitAt(key, 0), unitAt(key, key.size() - 1), key.size());
    if (isCurrent(section)) {
        if ((m_keyBits & keyBit) && holdsKey(key))
            return false;
    } else if (!openSection(section)) {
        return false;
    }
    appendKey(key, keyBit, value);
    return true;
}

template <typename Key, typename Value>
Q_ALWAYS_INLINE void ProfileStream::appendKey(Key key, quint64 keyBit, Value value)
{
    m_keys.push_back(Span{m_size, key.size()});
    m_keyBits |= keyBit;
    // Room for the line as it is when the value is ASCII.
    char* out = extend(key.size() + 1 + value.size() + 2);
    out = copyName(out, key);
    *out++ = '=';
    const qsizetype size = value.size();
    qsizetype i = 0;
    for (; i < size; ++i) {
        const char16_t u = unitAt(value, i);
        if (u >= 0x80)
            break;
        *out++ = (u == u'\r' || u == u'\n') ? ' ' : char(u);
    }
    if (i < size) {
        m_size = out - m_bytes.constData();
        appendValue(value.sliced(i));
        return;
    }
    *out++ = '\r';
    *out = '\n';
}

bool ProfileStream::enterSection(const QString& section)
{
    return isCurrent(section) || openSection(section);
}

// The name held is plain, one byte a character.
bool ProfileStream::isCurrent(const QString& section) const
{
    return section.size() == m_sectionSize
           && QStringView(section) == QLatin1StringView(m_bytes.constData() + m_sectionName, m_sectionSize);
}

template <typename Key>
bool ProfileStream::holdsKey(Key key) const
{
    const char* bytes = m_bytes.constData();
    for (const Span& held : m_keys) {
        if (held.size != key.size())
            continue;
        const char* text = bytes + held.offset;
        qsizetype i = 0;
        while (i < held.size && char16_t(static_cast<unsigned char>(text[i])) == unitAt(key, i))
            ++i;
        if (i == held.size)
            return true;
    }
    return false;
}

// Appends the header of a section not written before.
bool ProfileStream::openSection(const QString& section)
{
    if (section.isEmpty())
        return false;
    // Offsets in the table are 32 bits; beyond that the general form takes over.
    const qsizetype header = m_size;
    if (header + section.size() + 1 >= qsizetype(std::numeric_limits<quint32>::max()))
        return false;
    // The name is compared where it lies in the bytes: the header goes in
    // first and comes out again when the section exists. One pass checks
    // that the name is plain and copies it; eight bytes of room beyond the
    // header let the hash read it in whole words.
    const qsizetype size = section.size();
    char* out = extend(size + 4 + 8);
    m_size -= 8;
    *out++ = '[';
    const QChar* in = section.constData();
    for (qsizetype i = 0; i < size; ++i) {
        const char16_t u = in[i].unicode();
        if (u >= 0x80 || !kSectionChars[u]) {
            m_size = header;
            return false;
        }
        out[i] = char(u);
    }
    std::memcpy(out + size, "]\r\n", 3);
    if (!findOrAddSection(header + 1, size, hashName(out, size))) {
        m_size = header;
        return false;
    }
    m_sectionName = header + 1;
    m_sectionSize = size;
    m_keys.clear();
    m_keyBits = 0;
    return true;
}

// False when a section of that name was written before.
bool ProfileStream::findOrAddSection(qsizetype nameOffset, qsizetype size, quint32 hash)
{
    if ((m_sectionCount + 1) * 2 > qsizetype(m_slots.size()))
        growSections(m_slots.size() * 2);
    const char* bytes = m_bytes.constData();
    const char* name = bytes + nameOffset;
    const size_t mask = m_slots.size() - 1;
    for (size_t i = hash & mask;; i = (i + 1) & mask) {
        Slot& slot = m_slots[i];
        if (slot.header == 0) {
            slot = Slot{hash, quint32(nameOffset)};
            ++m_sectionCount;
            return true;
        }
        // A name holds no "]", so the one written ends where the new one
        // does only when both are the same length; both lie before the new
        // header's "]".
        const char* held = bytes + slot.header;
        if (slot.hash == hash && std::memcmp(held, name, size) == 0 && held[size] == ']')
            return false;
    }
}

void ProfileStream::growSections(size_t size)
{
    std::vector<Slot> old(std::max<size_t>(64, size));
    old.swap(m_slots);
    const size_t mask = m_slots.size() - 1;
    for (const Slot& slot : old) {
        if (slot.header == 0)
            continue;
        size_t i = slot.hash & mask;
        while (m_slots[i].header != 0)
            i = (i + 1) & mask;
        m_slots[i] = slot;
    }
}

const QByteArray& ProfileStream::bytes() const
{
    if (m_bytes.size() != m_size)
        m_bytes.truncate(m_size);
    return m_bytes;
}

void ProfileStream::reserve(qsizetype bytes)
{
    if (m_bytes.size() < bytes)
        m_bytes.resize(bytes);
    // Documents hold a section per 100 to 200 bytes: a table sized for one
    // per 128 is rarely grown again, each growth a pass over the table.
    size_t size = std::max<size_t>(64, m_slots.size());
    while (qsizetype(size) < bytes / 64)
        size *= 2;
    if (size > m_slots.size())
        growSections(size);
}

void ProfileStream::grow(qsizetype size)
{
    // By doubling, so a document costs few copies.
    m_bytes.resize(std::max(m_size + size, std::max<qsizetype>(4096, m_bytes.size() * 2)));
}

// The rest of a value from its first character beyond ASCII, and the line
// end, as ProfileData stores it: a line break becomes a blank, a lone
// surrogate what the UTF-8 encoder makes of it.
void ProfileStream::appendValue(QLatin1StringView value)
{
    appendValue(QString(value));
}

void ProfileStream::appendValue(QStringView value)
{
    QString rest = value.toString();
    rest.replace(u'\r', u' ').replace(u'\n', u' ');
    const QByteArray utf8 = rest.toUtf8();
    char* out = extend(utf8.size() + 2);
    out = std::copy_n(utf8.constData(), utf8.size(), out);
    *out++ = '\r';
    *out = '\n';
}
