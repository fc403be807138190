#include "ProfileIndex.h"

#include "ProfileData.h"
#include "ProfileSyntax.h"
#include "platform/CodePage.h"

#include <QHashFunctions>

#include <algorithm>
#if defined(__SSE2__)
#include <emmintrin.h>
#endif
#include <bit>
#include <cstring>

using namespace ProfileSyntax;

namespace {

bool isBlankByte(char c)
{
    return c == ' ' || c == '\t' || c == '\v' || c == '\f';
}

bool isLineEnd(char c)
{
    return c == '\r' || c == '\n';
}

char16_t upperAscii(char c)
{
    return (c >= 'a' && c <= 'z') ? char16_t(c - 32) : char16_t(static_cast<unsigned char>(c));
}

bool isAscii(const char* begin, const char* end)
{
    unsigned char any = 0;
    for (const char* p = begin; p < end; ++p)
        any |= static_cast<unsigned char>(*p);
    return any < 0x80;
}

const char* trimFront(const char* begin, const char* end)
{
    while (begin < end && isBlankByte(*begin))
        ++begin;
    return begin;
}

const char* trimBack(const char* begin, const char* end)
{
    while (end > begin && isBlankByte(end[-1]))
        --end;
    return end;
}

constexpr char kNotFound[] = "*not_found*";

// Lines are scanned eight bytes at a time where the bytes of a word stand
// in memory order from its low end.
constexpr bool kWordScan = std::endian::native == std::endian::little;
constexpr quint64 kOnes = 0x0101010101010101ULL;

quint64 loadWord(const char* p)
{
    quint64 word;
    std::memcpy(&word, p, sizeof word);
    return word;
}

// The size (1 to 8) bytes at p in a word, the first in its low byte, zero
// above them: one load where eight bytes lie before bytesEnd.
inline quint64 partWord(const char* p, qsizetype size, const char* bytesEnd)
{
    if (kWordScan && bytesEnd - p >= 8)
        return loadWord(p) & (~quint64(0) >> (64 - 8 * size));
    quint64 word = 0;
    for (qsizetype i = 0; i < size; ++i)
        word |= quint64(static_cast<unsigned char>(p[i])) << (8 * i);
    return word;
}

// Names and values are hashed a word at a time, each word mixed in so.
constexpr quint64 kMix = 0x9E3779B97F4A7C15ULL;

size_t mixWord(size_t hash, quint64 word)
{
    hash = (hash ^ word) * 0xFF51AFD7ED558CCDULL;
    return hash ^ (hash >> 32);
}

// One hash for a canonical name, whether it is given as text or as ASCII
// bytes that are canonical once upper-cased. ASCII names, nearly all of
// them, are hashed eight characters at a time.
constexpr size_t kHashSeed = 14695981039346656037ULL;
constexpr size_t kHashPrime = 1099511628211ULL;

size_t hashName(QStringView name)
{
    const char16_t* chars = name.utf16();
    const qsizetype size = name.size();
    char16_t any = 0;
    for (qsizetype i = 0; i < size; ++i)
        any |= chars[i];
    if (any >= 0x80) {
        size_t hash = kHashSeed;
        for (qsizetype i = 0; i < size; ++i)
            hash = (hash ^ chars[i]) * kHashPrime;
        return hash;
    }
    size_t hash = size_t(size) * kMix;
    for (qsizetype at = 0; at < size; at += 8) {
        quint64 word = 0;
        for (qsizetype i = at; i < size && i < at + 8; ++i)
            word |= quint64(chars[i]) << (8 * (i - at));
        hash = mixWord(hash, word);
    }
    return hash;
}

// ASCII letters of a word of ASCII bytes in upper case.
quint64 upperWord(quint64 word)
{
    const quint64 fromA = word + kOnes * (0x80 - 'a');
    const quint64 pastZ = word + kOnes * (0x80 - 'z' - 1);
    return word - (((fromA & ~pastZ) & (kOnes * 0x80)) >> 2);
}

size_t hashAsciiName(const char* begin, const char* end, const char* bytesEnd)
{
    const qsizetype size = end - begin;
    size_t hash = size_t(size) * kMix;
    for (qsizetype at = 0; at < size; at += 8)
        hash = mixWord(hash, upperWord(partWord(begin + at, std::min<qsizetype>(size - at, 8), bytesEnd)));
    return hash;
}

// One line of the file: its first "=" (null when none), its end (the CR
// or LF after it, or the end of the bytes) and whether the bytes before
// the "=" (all of them when none) are ASCII.
struct LineScan {
    const char* equals;
    const char* end;
    bool asciiName;
};

// Lines are scanned sixteen bytes at a time where the processor can; the
// rest of the file byte by byte.
LineScan scanLine(const char* p, const char* end)
{
    unsigned nameHigh = 0;
    const char* equals = nullptr;
#if defined(__SSE2__)
    const __m128i cr = _mm_set1_epi8('\r');
    const __m128i lf = _mm_set1_epi8('\n');
    const __m128i eq = _mm_set1_epi8('=');
    for (; end - p >= 16; p += 16) {
        const __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
        unsigned ends = unsigned(_mm_movemask_epi8(_mm_or_si128(_mm_cmpeq_epi8(bytes, cr), _mm_cmpeq_epi8(bytes, lf))));
        if (!equals) {
            const unsigned high = unsigned(_mm_movemask_epi8(bytes));
            const unsigned equalSigns = unsigned(_mm_movemask_epi8(_mm_cmpeq_epi8(bytes, eq)));
            const unsigned stops = equalSigns | ends;
            if (!stops) {
                nameHigh |= high;
                continue;
            }
            const int at = std::countr_zero(stops);
            nameHigh |= high & ((1u << at) - 1);
            if (!(equalSigns & (1u << at)))
                return {nullptr, p + at, nameHigh == 0};
            equals = p + at;
            ends &= ~((2u << at) - 1);
        }
        if (ends)
            return {equals, p + std::countr_zero(ends), nameHigh == 0};
    }
#endif
    if (!equals) {
        for (; p < end && !isLineEnd(*p); ++p) {
            if (*p == '=') {
                equals = p;
                break;
            }
            nameHigh |= static_cast<unsigned char>(*p) & 0x80;
        }
    }
    while (p < end && !isLineEnd(*p))
        ++p;
    return {equals, p, nameHigh == 0};
}

// The first CR or LF from p on, or end; ascii turns false when a byte
// before it is beyond ASCII.
const char* findLineEnd(const char* p, const char* end, bool& ascii)
{
    unsigned high = 0;
#if defined(__SSE2__)
    const __m128i cr = _mm_set1_epi8('\r');
    const __m128i lf = _mm_set1_epi8('\n');
    for (; end - p >= 16; p += 16) {
        const __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
        const unsigned ends = unsigned(_mm_movemask_epi8(_mm_or_si128(_mm_cmpeq_epi8(bytes, cr), _mm_cmpeq_epi8(bytes, lf))));
        const unsigned bytesHigh = unsigned(_mm_movemask_epi8(bytes));
        if (ends) {
            const int at = std::countr_zero(ends);
            ascii = ascii && high == 0 && (bytesHigh & ((1u << at) - 1)) == 0;
            return p + at;
        }
        high |= bytesHigh;
    }
#endif
    for (; p < end && !isLineEnd(*p); ++p)
        high |= static_cast<unsigned char>(*p) & 0x80;
    ascii = ascii && high == 0;
    return p;
}

// The start of the line after the one ending at lineEnd.
const char* nextLine(const char* lineEnd, const char* end)
{
    if (lineEnd == end)
        return end;
    return lineEnd + ((*lineEnd == '\r' && lineEnd + 1 < end && lineEnd[1] == '\n') ? 2 : 1);
}

// A hash of a short value, a word at a time.
size_t hashValue(const char* text, qsizetype size, const char* bytesEnd)
{
    size_t hash = size_t(size) * kMix;
    for (qsizetype at = 0; at < size; at += 8)
        hash = mixWord(hash, partWord(text + at, std::min<qsizetype>(size - at, 8), bytesEnd));
    return hash;
}

// A fingerprint of an ASCII name that ignores case (and a little more):
// names of one canonical form always share it. Most names are at most a
// word long.
constexpr quint64 kCaseBits = kOnes * 0x20;

quint64 longFingerprint(const char* begin, const char* end, const char* bytesEnd)
{
    quint64 print = quint64(end - begin);
    for (; begin < end; begin += 8)
        print = mixWord(print, partWord(begin, std::min<qsizetype>(end - begin, 8), bytesEnd) & ~kCaseBits);
    return print * kMix;
}

inline quint64 fingerprint(const char* begin, const char* end, const char* bytesEnd)
{
    const qsizetype size = end - begin;
    if (size > 8)
        return longFingerprint(begin, end, bytesEnd);
    const quint64 word = size == 0 ? 0 : partWord(begin, size, bytesEnd);
    return ((word & ~kCaseBits) ^ quint64(size)) * kMix;
}

} // namespace

ProfileIndex::ProfileIndex(QByteArray bytes)
    : m_bytes(std::move(bytes))
{
    parse();
}

// While parsing, the key names of the section being read, to find
// whether two share a name: each ASCII name leaves a fingerprint that
// folds case, and only names whose fingerprints meet are compared.
struct ProfileIndex::KeySieve {
    static constexpr int kKept = 64; // documents hold a dozen keys a section
    struct Key {
        quint64 print;
        quint32 line;
    };
    std::array<quint64, 16> seen{}; // a bit per fingerprint's top bits
    std::array<Key, kKept> keys;
    int count = 0;
    bool folded = false; // a name beyond ASCII, which may fold to any other
    bool many = false; // more names than are kept: all compared at the end

    void clear()
    {
        seen.fill(0);
        count = 0;
        folded = false;
        many = false;
    }
};

// Whether the key line of fingerprint print repeats the name of a key
// kept before it.
bool ProfileIndex::repeatsKey(const KeySieve& sieve, quint64 print, quint32 line) const
{
    for (int i = 0; i < sieve.count; ++i) {
        if (sieve.keys[i].print == print && sameKeys(sieve.keys[i].line, line))
            return true;
    }
    return false;
}

void ProfileIndex::parse()
{
    const char* const bytes = m_bytes.constData();
    const char* p = bytes;
    const char* const end = p + m_bytes.size();
    // The reader drops one leading byte-order mark.
    if (m_bytes.startsWith("\xef\xbb\xbf"))
        p += 3;
    // Room for lines of 12 bytes on average (documents run a little
    // longer) rather than a pass to count them; cut to size below.
    m_keyLines.resize(size_t(end - p) / 12 + 16);
    size_t keyCount = 0;
    KeySieve sieve;
    while (p < end) {
        const LineScan line = scanLine(p, end);
        const char* first = isBlankByte(*p) ? trimFront(p, line.end) : p;
        if (first < line.end && *first == '[') {
            const char* last = trimBack(first, line.end);
            const char* close = last - 1;
            while (close > first && *close != ']')
                --close;
            if (close > first) {
                const char* name = trimFront(first + 1, close);
                closeSection(sieve, keyCount);
                addSection(name, trimBack(name, close), first, last, keyCount);
                p = nextLine(line.end, end);
                continue;
            }
        }
        // Lines before the first section are no keys; nor are comments.
        if (line.equals && !m_sections.empty() && *first != ';') {
            if (Q_UNLIKELY(keyCount == m_keyLines.size()))
                m_keyLines.resize(keyCount * 2);
            const quint32 offset = quint32(first - bytes);
            m_keyLines[keyCount++] = offset;
            Section& section = m_sections.back();
            if (!line.asciiName) {
                sieve.folded = true;
            } else if (sieve.count == KeySieve::kKept) {
                sieve.many = true;
            } else if (!section.duplicates) {
                const char* nameEnd = line.equals;
                if (nameEnd > first && isBlankByte(nameEnd[-1]))
                    nameEnd = trimBack(first, nameEnd);
                const quint64 print = fingerprint(first, nameEnd, end);
                quint64& seen = sieve.seen[print >> 60];
                const quint64 bit = quint64(1) << ((print >> 54) & 63);
                if (Q_UNLIKELY(seen & bit))
                    section.duplicates = repeatsKey(sieve, print, offset);
                seen |= bit;
                sieve.keys[sieve.count++] = {print, offset};
            }
        }
        p = nextLine(line.end, end);
    }
    closeSection(sieve, keyCount);
    m_keyLines.resize(keyCount);
    m_keyLines.shrink_to_fit();
    indexSections();
}

void ProfileIndex::addSection(const char* nameBegin, const char* nameEnd, const char* lineBegin,
                              const char* lineEnd, size_t firstKey)
{
    Section section{};
    section.name = quint32(nameBegin - m_bytes.constData());
    section.nameSize = quint32(nameEnd - nameBegin);
    section.firstKey = quint32(firstKey);
    section.plainName = isAscii(nameBegin, nameEnd);
    if (!section.plainName) {
        // Decoded as the whole line is, then folded as any name.
        const QString line = vb::decodeLine(QByteArrayView(lineBegin, lineEnd - lineBegin));
        m_names.insert(quint32(m_sections.size()), makeCanonical(*headerNameOf(line)));
    }
    m_sections.push_back(section);
}

// Counts the keys of the last section, and compares the names the sieve
// could not tell apart: a name beyond ASCII may fold to any other, so then
// every name is compared; past the names kept, their fingerprints in order.
void ProfileIndex::closeSection(KeySieve& sieve, size_t keyCount)
{
    if (!m_sections.empty()) {
        Section& section = m_sections.back();
        section.keyCount = quint32(keyCount) - section.firstKey;
        const quint32 endKey = section.firstKey + section.keyCount;
        if (sieve.folded) {
            for (quint32 i = section.firstKey + 1; i < endKey && !section.duplicates; ++i) {
                for (quint32 j = section.firstKey; j < i && !section.duplicates; ++j)
                    section.duplicates = sameKeys(m_keyLines[j], m_keyLines[i]);
            }
        } else if (sieve.many && !section.duplicates) {
            std::vector<KeySieve::Key> keys;
            keys.reserve(section.keyCount);
            const char* bytesEnd = m_bytes.constData() + m_bytes.size();
            for (quint32 i = section.firstKey; i < endKey; ++i) {
                const char* name = m_bytes.constData() + m_keyLines[i];
                keys.push_back({fingerprint(name, trimBack(name, keyEquals(m_keyLines[i])), bytesEnd), m_keyLines[i]});
            }
            std::sort(keys.begin(), keys.end(), [](const KeySieve::Key& a, const KeySieve::Key& b) {
                return a.print < b.print || (a.print == b.print && a.line < b.line);
            });
            for (size_t i = 0; i < keys.size() && !section.duplicates; ++i) {
                for (size_t j = i + 1; j < keys.size() && keys[j].print == keys[i].print && !section.duplicates; ++j)
                    section.duplicates = sameKeys(keys[i].line, keys[j].line);
            }
        }
    }
    sieve.clear();
}

void ProfileIndex::indexSections()
{
    size_t size = 64;
    while (size < m_sections.size() * 2)
        size *= 2;
    m_table.assign(size, 0);
    const size_t mask = size - 1;
    m_indexMask = 1;
    while (m_indexMask < m_sections.size() && m_indexMask != ~quint32(0))
        m_indexMask = (m_indexMask << 1) | 1;
    for (qsizetype si = 0; si < qsizetype(m_sections.size()); ++si) {
        const Section& section = m_sections[si];
        const char* name = m_bytes.constData() + section.name;
        const size_t hash = section.plainName ? hashAsciiName(name, name + section.nameSize, m_bytes.constData() + m_bytes.size())
                                              : hashName(m_names.value(quint32(si)));
        for (size_t i = hash & mask;; i = (i + 1) & mask) {
            const quint32 slot = m_table[i];
            if (slot == 0) {
                m_table[i] = slotTag(hash) | quint32(si + 1);
                m_sections[si].firstOfName = 1;
                break;
            }
            // The first section of a name wins.
            if ((slot & ~m_indexMask) == slotTag(hash) && sameSections(qsizetype(slot & m_indexMask) - 1, si))
                break;
        }
    }
}

const char* ProfileIndex::keyEquals(quint32 line) const
{
    const char* key = m_bytes.constData() + line;
    // Every key line holds "=".
    return static_cast<const char*>(std::memchr(key, '=', m_bytes.size() - line));
}

// The canonical name of the key line at offset line, for names that are
// not ASCII.
QString ProfileIndex::foldedKey(quint32 line) const
{
    const char* begin = m_bytes.constData() + line;
    const char* end = begin;
    const char* bytesEnd = m_bytes.constData() + m_bytes.size();
    while (end < bytesEnd && !isLineEnd(*end))
        ++end;
    return makeCanonical(keyNameOf(vb::decodeLine(QByteArrayView(begin, end - begin))));
}

bool ProfileIndex::sameKeys(quint32 first, quint32 second) const
{
    const char* a = m_bytes.constData() + first;
    const char* aEnd = trimBack(a, keyEquals(first));
    const char* b = m_bytes.constData() + second;
    const char* bEnd = trimBack(b, keyEquals(second));
    if (isAscii(a, aEnd) && isAscii(b, bEnd)) {
        return aEnd - a == bEnd - b
               && std::equal(a, aEnd, b, [](char x, char y) { return upperAscii(x) == upperAscii(y); });
    }
    return foldedKey(first) == foldedKey(second);
}

// Readers ask with ASCII names, and nearly every key line has one: the
// name is compared byte by byte, up to the first byte beyond ASCII.
bool ProfileIndex::keyIs(quint32 line, const QString& key, bool asciiKey) const
{
    if (!asciiKey)
        return foldedKeyIs(line, key, asciiKey);
    const char* text = m_bytes.constData() + line;
    const QChar* wanted = key.constData();
    const qsizetype size = key.size();
    // Most names stand in the file as they are asked for: the bytes equal
    // the name's characters, none of them the "=" that ends a name.
    qsizetype same = 0;
    while (same < size && text[same] != '=' && char16_t(static_cast<unsigned char>(text[same])) == wanted[same].unicode())
        ++same;
    for (qsizetype i = same; i < size; ++i) {
        const char c = text[i];
        if (static_cast<unsigned char>(c) >= 0x80)
            return foldedKeyIs(line, key, asciiKey);
        // ASCII characters fold one to one, so a difference among them is
        // final; every key line holds "=", which ends the name.
        if (c == '=' || upperAscii(c) != wanted[i].unicode())
            return false;
    }
    // A longer name ends in more than blanks: even a character beyond
    // ASCII folds to at least one character.
    const char* rest = text + size;
    while (isBlankByte(*rest))
        ++rest;
    return *rest == '=';
}

bool ProfileIndex::foldedKeyIs(quint32 line, const QString& key, bool asciiKey) const
{
    const char* begin = m_bytes.constData() + line;
    const char* end = trimBack(begin, keyEquals(line));
    if (!isAscii(begin, end))
        return foldedKey(line) == key;
    if (!asciiKey || end - begin != key.size())
        return false;
    const QChar* wanted = key.constData();
    for (const char* p = begin; p < end; ++p, ++wanted) {
        if (upperAscii(*p) != wanted->unicode())
            return false;
    }
    return true;
}

bool ProfileIndex::sectionIs(qsizetype index, QStringView name) const
{
    const Section& section = m_sections[index];
    if (!section.plainName)
        return m_names.value(quint32(index)) == name;
    if (qsizetype(section.nameSize) != name.size())
        return false;
    const char* text = m_bytes.constData() + section.name;
    for (qsizetype i = 0; i < name.size(); ++i) {
        if (upperAscii(text[i]) != name[i].unicode())
            return false;
    }
    return true;
}

// A section asked for in plain characters, standing in the file just so.
bool ProfileIndex::plainSectionIs(qsizetype index, const QString& name) const
{
    const Section& section = m_sections[index];
    const qsizetype size = name.size();
    if (!section.plainName || qsizetype(section.nameSize) != size)
        return false;
    const char* text = m_bytes.constData() + section.name;
    const auto* wanted = reinterpret_cast<const char16_t*>(name.constData());
    qsizetype i = 0;
#if defined(__SSE2__)
    // Eight characters at a time, packed to bytes (any beyond a byte
    // saturates to one that is refused): they must be the header's bytes,
    // each printable ASCII but blank.
    for (; size - i >= 8; i += 8) {
        const __m128i chars = _mm_loadu_si128(reinterpret_cast<const __m128i*>(wanted + i));
        const __m128i packed = _mm_packus_epi16(chars, chars);
        const __m128i bytes = _mm_loadl_epi64(reinterpret_cast<const __m128i*>(text + i));
        const __m128i printable = _mm_and_si128(_mm_cmpgt_epi8(packed, _mm_set1_epi8(0x20)),
                                                _mm_cmplt_epi8(packed, _mm_set1_epi8(0x7F)));
        if ((_mm_movemask_epi8(_mm_and_si128(_mm_cmpeq_epi8(packed, bytes), printable)) & 0xFF) != 0xFF)
            return false;
    }
#endif
    for (; i < size; ++i) {
        const char16_t u = wanted[i];
        if (u <= 0x20 || u >= 0x7F || text[i] != char(u))
            return false;
    }
    return true;
}

bool ProfileIndex::sameSections(qsizetype first, qsizetype second) const
{
    const Section& a = m_sections[first];
    const Section& b = m_sections[second];
    if (!a.plainName)
        return sectionIs(second, m_names.value(quint32(first)));
    if (!b.plainName)
        return sectionIs(first, m_names.value(quint32(second)));
    const char* textA = m_bytes.constData() + a.name;
    const char* textB = m_bytes.constData() + b.name;
    return a.nameSize == b.nameSize
           && std::equal(textA, textA + a.nameSize, textB,
                         [](char x, char y) { return upperAscii(x) == upperAscii(y); });
}

qsizetype ProfileIndex::findSection(const QString& section) const
{
    // Readers pass the same string for every key of a section.
    if (m_lastSectionIndex >= 0 && section.size() == m_lastSection.size()
        && section.constData() == m_lastSection.constData())
        return m_lastSectionIndex;
    // Readers mostly go through the sections in the order they stand, and
    // ask for each as its header spells it: the next section is tried
    // before the name is made canonical. It answers only as the first of
    // its name, so it cannot hide the section read last.
    const qsizetype next = m_lastSectionIndex + 1;
    const bool nextIsFirst = next > 0 && next < qsizetype(m_sections.size()) && m_sections[next].firstOfName;
    if (nextIsFirst && plainSectionIs(next, section)) {
        m_lastSection = section;
        m_lastSectionIndex = next;
        return next;
    }
    if (m_lastSectionIndex >= 0 && section.size() == m_lastSection.size() && section == m_lastSection)
        return m_lastSectionIndex;
    QString folded;
    const QString& name = canonical(section, folded);
    if (nextIsFirst && sectionIs(next, name)) {
        m_lastSection = section;
        m_lastSectionIndex = next;
        return next;
    }
    const size_t mask = m_table.size() - 1;
    const size_t hash = hashName(name);
    for (size_t i = hash & mask; m_table[i] != 0; i = (i + 1) & mask) {
        const quint32 slot = m_table[i];
        const qsizetype si = qsizetype(slot & m_indexMask) - 1;
        if ((slot & ~m_indexMask) == slotTag(hash) && sectionIs(si, name)) {
            m_lastSection = section;
            m_lastSectionIndex = si;
            return si;
        }
    }
    return -1;
}

// The offset of the first key line of that name in the section, or -1.
qsizetype ProfileIndex::findKey(const Section& section, const QString& key, bool asciiKey) const
{
    const quint32 count = section.keyCount;
    const quint32 start = section.duplicates ? 0 : section.cursor;
    // An entry's tag is read twice, by the list and by the record: the key
    // found last is tried right after the next one.
    if (!section.duplicates && count > 1) {
        const quint32 next = m_keyLines[section.firstKey + start];
        if (keyIs(next, key, asciiKey)) {
            section.cursor = start + 1 < count ? start + 1 : 0;
            return next;
        }
        const quint32 last = start > 0 ? start - 1 : count - 1;
        const quint32 line = m_keyLines[section.firstKey + last];
        if (keyIs(line, key, asciiKey))
            return line;
    }
    for (quint32 n = 0; n < count; ++n) {
        quint32 i = start + n;
        if (i >= count)
            i -= count;
        const quint32 line = m_keyLines[section.firstKey + i];
        if (keyIs(line, key, asciiKey)) {
            section.cursor = i + 1 < count ? i + 1 : 0;
            return line;
        }
    }
    return -1;
}

// A key asked for in plain characters, standing in the file just so: its
// canonical form is the name's, with no folding to do.
const char* ProfileIndex::plainKeyIs(quint32 line, const QString& key) const
{
    const qsizetype size = key.size();
    if (size == 0)
        return nullptr;
    const char* text = m_bytes.constData() + line;
    const QChar* wanted = key.constData();
    for (qsizetype i = 0; i < size; ++i) {
        const char16_t u = wanted[i].unicode();
        // Every key line holds "=", which no character here matches.
        if (u <= 0x20 || u >= 0x7F || u == u'=' || text[i] != char(u))
            return nullptr;
    }
    const char* rest = text + size;
    while (isBlankByte(*rest))
        ++rest;
    return *rest == '=' ? rest : nullptr;
}

qsizetype ProfileIndex::findLine(const QString& section, const QString& key, const char*& equals) const
{
    return findLine(findSection(section), key, equals);
}

// The same for a name in Latin-1 text: the bytes compare as they are. A
// name that stands so, ASCII and without "=", is canonical as the line's
// name is, blanks around it aside. A short name compares a word at a time.
inline const char* ProfileIndex::plainKeyIs(quint32 line, const ProfileKeyName& key) const
{
    const char* text = m_bytes.constData() + line;
    const qsizetype size = key.size();
    if (kWordScan && key.packed() && m_bytes.size() - qsizetype(line) >= 16) {
        const quint64 low = loadWord(text);
        if (size <= 8) {
            if ((low & (~quint64(0) >> (64 - 8 * size))) != key.word(0))
                return nullptr;
        } else if (low != key.word(0) || (loadWord(text + 8) & (~quint64(0) >> (128 - 8 * size))) != key.word(1)) {
            return nullptr;
        }
    } else {
        if (size == 0)
            return nullptr;
        const char* wanted = key.view().data();
        for (qsizetype i = 0; i < size; ++i) {
            if (static_cast<unsigned char>(wanted[i]) >= 0x80 || wanted[i] == '=' || text[i] != wanted[i])
                return nullptr;
        }
    }
    const char* rest = text + size;
    while (isBlankByte(*rest))
        ++rest;
    return *rest == '=' ? rest : nullptr;
}

// Readers ask for the keys of a section in the order they stand: the key
// after the one found last is tried as it stands, before the name is made
// canonical. -1 when it is not that key.
template <typename Key>
qsizetype ProfileIndex::nextKey(const Section& section, const Key& key, const char*& equals) const
{
    if (section.duplicates || section.keyCount == 0)
        return -1;
    const quint32 next = m_keyLines[section.firstKey + section.cursor];
    equals = plainKeyIs(next, key);
    if (!equals)
        return -1;
    section.cursor = section.cursor + 1 < section.keyCount ? section.cursor + 1 : 0;
    return next;
}

qsizetype ProfileIndex::findLine(qsizetype section, const QString& key, const char*& equals) const
{
    equals = nullptr;
    if (section < 0)
        return -1;
    const Section& found = m_sections[section];
    const qsizetype next = nextKey(found, key, equals);
    if (next >= 0)
        return next;
    return findCanonicalLine(found, key);
}

// The look-up of a key that is not the next one as it stands.
qsizetype ProfileIndex::findCanonicalLine(const Section& found, const QString& key) const
{
    QString folded;
    const QString& name = canonical(key, folded);
    // A name that needed no folding is ASCII.
    const bool asciiKey = &name == &key || isCanonicalAscii(name);
    return findKey(found, name, asciiKey);
}

inline qsizetype ProfileIndex::findLine(qsizetype section, const ProfileKeyName& key, const char*& equals) const
{
    if (section >= 0) {
        const qsizetype next = nextKey(m_sections[section], key, equals);
        if (next >= 0)
            return next;
    }
    return findOtherLine(section, key, equals);
}

qsizetype ProfileIndex::findOtherLine(qsizetype section, const ProfileKeyName& key, const char*& equals) const
{
    equals = nullptr;
    if (section < 0)
        return -1;
    const Section& found = m_sections[section];
    if (!found.duplicates && found.keyCount > 0) {
        // An entry's tag is read twice, by the list and by the record: the
        // key found last is the only one of its name too.
        const quint32 last = m_keyLines[found.firstKey + (found.cursor > 0 ? found.cursor : found.keyCount) - 1];
        equals = plainKeyIs(last, key);
        if (equals)
            return last;
    }
    // The next key was tried already, as the name stands.
    return findCanonicalLine(found, QString(key.view()));
}

inline QByteArrayView ProfileIndex::asciiValueAt(quint32 line, const char* equals) const
{
    const char* bytesEnd = m_bytes.constData() + m_bytes.size();
    bool ascii = true;
    if (!equals) {
        // Every key line holds "=" before its end.
        equals = m_bytes.constData() + line;
        for (; *equals != '='; ++equals)
            ascii = ascii && static_cast<unsigned char>(*equals) < 0x80;
    }
    const char* end = findLineEnd(equals + 1, bytesEnd, ascii);
    if (!ascii)
        return {};
    const char* first = equals + 1;
    const char* last = end;
    // Most values have no blanks or quotes around them.
    if (first < last && (isBlankByte(*first) || isBlankByte(last[-1]) || *first == '"' || *first == '\'')) {
        first = trimFront(first, last);
        last = trimBack(first, last);
        if (last - first >= 2 && (*first == '"' || *first == '\'') && last[-1] == *first) {
            ++first;
            --last;
        }
    }
    // Not null, even when empty.
    return QByteArrayView(first, std::min<qsizetype>(last - first, MaxValueLength));
}

inline bool ProfileIndex::viewAt(qsizetype line, const char* equals, QStringView& value) const
{
    if (line < 0)
        return false;
    const QByteArrayView ascii = asciiValueAt(quint32(line), equals);
    if (ascii.isNull()) {
        if (!decodedValueAt(quint32(line), m_viewText))
            return false;
        value = m_viewText;
        return true;
    }
    if (ascii.size() == qsizetype(sizeof kNotFound - 1) && ascii == QByteArrayView(kNotFound))
        return false;
    char16_t* out = m_view.data();
    for (const char c : ascii)
        *out++ = static_cast<unsigned char>(c);
    value = QStringView(m_view.data(), ascii.size());
    return true;
}

template <typename Where, typename Key>
bool ProfileIndex::readLine(const Where& section, const Key& key, QString& value) const
{
    const char* equals = nullptr;
    const qsizetype line = findLine(section, key, equals);
    return line >= 0 && valueAt(quint32(line), value, equals);
}

template <typename Where, typename Key>
bool ProfileIndex::viewLine(const Where& section, const Key& key, QStringView& value) const
{
    const char* equals = nullptr;
    const qsizetype line = findLine(section, key, equals);
    return viewAt(line, equals, value);
}

bool ProfileIndex::read(const QString& section, const QString& key, QString& value) const
{
    return readLine(section, key, value);
}

bool ProfileIndex::readView(const QString& section, const QString& key, QStringView& value) const
{
    return viewLine(section, key, value);
}

bool ProfileIndex::read(qsizetype section, const QString& key, QString& value) const
{
    return readLine(section, key, value);
}

bool ProfileIndex::readView(qsizetype section, const QString& key, QStringView& value) const
{
    return viewLine(section, key, value);
}

bool ProfileIndex::read(qsizetype section, const ProfileKeyName& key, QString& value) const
{
    return readLine(section, key, value);
}

bool ProfileIndex::readView(qsizetype section, const ProfileKeyName& key, QStringView& value) const
{
    return viewLine(section, key, value);
}

// A line beyond ASCII is decoded as the whole line is.
bool ProfileIndex::decodedValueAt(quint32 line, QString& value) const
{
    const char* begin = m_bytes.constData() + line;
    const char* end = begin;
    const char* bytesEnd = m_bytes.constData() + m_bytes.size();
    while (end < bytesEnd && !isLineEnd(*end))
        ++end;
    QString found = valueOf(vb::decodeLine(QByteArrayView(begin, end - begin)));
    if (found == ProfileData::NotFound)
        return false;
    value = std::move(found);
    return true;
}

bool ProfileIndex::valueAt(quint32 line, QString& value, const char* equals) const
{
    const QByteArrayView ascii = asciiValueAt(line, equals);
    if (ascii.isNull())
        return decodedValueAt(line, value);
    const char* first = ascii.data();
    const qsizetype size = ascii.size();
    if (ascii == QByteArrayView(kNotFound))
        return false;
    // Numbers are converted at once, into the caller's string when it has
    // room; long texts rarely repeat. Other short values share one string.
    if (size > 48 || (size > 0 && ((*first >= '0' && *first <= '9') || *first == '-'))) {
        if (!value.isDetached() || value.capacity() < size)
            value = QString(size, Qt::Uninitialized);
        else
            value.resize(size);
        char16_t* out = reinterpret_cast<char16_t*>(value.data());
        for (qsizetype i = 0; i < size; ++i)
            out[i] = static_cast<unsigned char>(first[i]);
        return true;
    }
    value = shared(first, size);
    return true;
}

QString ProfileIndex::shared(const char* text, qsizetype size) const
{
    if (size == 0)
        return QString(QLatin1StringView(""));
    const size_t hash = hashValue(text, size, m_bytes.constData() + m_bytes.size());
    Shared& entry = m_shared[hash & (m_shared.size() - 1)];
    // The hash turns a different value away without a look at the bytes
    // held, which lie anywhere in the file.
    if (entry.hash == hash && entry.size == size && std::memcmp(m_bytes.constData() + entry.offset, text, size) == 0) {
        // A value seen twice is kept to be shared.
        if (entry.text.isNull())
            entry.text = QString::fromLatin1(text, size);
        entry.misses = 0;
        return entry.text;
    }
    // Many values are unique (names, keys): one seen once only takes the
    // slot's place, and a value kept gives way only after a run of others,
    // since dropping it touches its string, which lies anywhere in memory.
    if (!entry.text.isNull() && ++entry.misses < kSharedMisses)
        return QString::fromLatin1(text, size);
    entry.offset = quint32(text - m_bytes.constData());
    entry.size = quint32(size);
    entry.hash = hash;
    entry.misses = 0;
    entry.text = QString();
    return QString::fromLatin1(text, size);
}
