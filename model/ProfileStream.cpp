#include "ProfileStream.h"

#include <QHashFunctions>

#include <algorithm>

namespace {

// A name the stream can take: printable ASCII, no lower-case letter (so
// the name is its own canonical form) and no blank (so nothing is
// trimmed).
bool isPlainName(const QString& name)
{
    if (name.isEmpty())
        return false;
    for (const QChar c : name) {
        const char16_t u = c.unicode();
        if (u <= 0x20 || u >= 0x7F || (u >= u'a' && u <= u'z'))
            return false;
    }
    return true;
}

bool isPlainSection(const QString& name)
{
    return isPlainName(name) && !name.contains(u'[') && !name.contains(u']');
}

// A key line of its own name: no "=" in the name, no comment.
bool isPlainKey(const QString& name)
{
    return isPlainName(name) && !name.contains(u'=') && !name.startsWith(u';') && !name.startsWith(u'[');
}

bool sameName(const QByteArray& bytes, qsizetype offset, qsizetype size, const QString& name)
{
    if (size != name.size())
        return false;
    const char* text = bytes.constData() + offset;
    for (qsizetype i = 0; i < size; ++i) {
        if (char16_t(static_cast<unsigned char>(text[i])) != name[i].unicode())
            return false;
    }
    return true;
}

void appendLatin1(QByteArray& bytes, const QString& name)
{
    const qsizetype at = bytes.size();
    bytes.resize(at + name.size());
    char* out = bytes.data() + at;
    for (const QChar c : name)
        *out++ = char(c.unicode());
}

} // namespace

bool ProfileStream::write(const QString& section, const QString& key, const QString& value)
{
    if (!isPlainKey(key))
        return false;
    const bool current = !m_section.isNull() && section == m_section;
    if (current) {
        if (holdsKey(key))
            return false;
    } else if (!openSection(section)) {
        return false;
    }
    m_keys.push_back(Span{m_bytes.size(), key.size()});
    appendLatin1(m_bytes, key);
    m_bytes += '=';
    appendValue(value);
    m_bytes += "\r\n";
    return true;
}

bool ProfileStream::holdsKey(const QString& key) const
{
    for (const Span& held : m_keys) {
        if (sameName(m_bytes, held.offset, held.size, key))
            return true;
    }
    return false;
}

// Appends the header of a section not written before.
bool ProfileStream::openSection(const QString& section)
{
    if (!isPlainSection(section))
        return false;
    // The name is compared where it lies in the bytes: the header goes in
    // first and comes out again when the section exists.
    const size_t hash = qHash(QStringView(section));
    const qsizetype header = m_bytes.size();
    m_bytes += '[';
    appendLatin1(m_bytes, section);
    m_bytes += "]\r\n";
    if (!findOrAddSection(Span{header + 1, section.size()}, hash)) {
        m_bytes.truncate(header);
        return false;
    }
    m_section = section;
    m_keys.clear();
    return true;
}

// False when a section of that name was written before.
bool ProfileStream::findOrAddSection(Span name, size_t hash)
{
    if ((m_sectionCount + 1) * 2 > qsizetype(m_slots.size()))
        growSections();
    const size_t mask = m_slots.size() - 1;
    for (size_t i = hash & mask;; i = (i + 1) & mask) {
        Slot& slot = m_slots[i];
        if (slot.name.offset < 0) {
            slot = Slot{hash, name};
            ++m_sectionCount;
            return true;
        }
        if (slot.hash == hash && slot.name.size == name.size
            && std::equal(m_bytes.constData() + slot.name.offset,
                          m_bytes.constData() + slot.name.offset + name.size,
                          m_bytes.constData() + name.offset))
            return false;
    }
}

void ProfileStream::growSections()
{
    std::vector<Slot> old(std::max<size_t>(64, m_slots.size() * 2));
    old.swap(m_slots);
    const size_t mask = m_slots.size() - 1;
    for (const Slot& slot : old) {
        if (slot.name.offset < 0)
            continue;
        size_t i = slot.hash & mask;
        while (m_slots[i].name.offset >= 0)
            i = (i + 1) & mask;
        m_slots[i] = slot;
    }
}

// The value as ProfileData stores it: a line break becomes a blank, a lone
// surrogate what the UTF-8 encoder makes of it.
void ProfileStream::appendValue(const QString& value)
{
    const qsizetype at = m_bytes.size();
    m_bytes.resize(at + value.size());
    char* out = m_bytes.data() + at;
    qsizetype i = 0;
    for (; i < value.size(); ++i) {
        const char16_t u = value[i].unicode();
        if (u >= 0x80)
            break;
        *out++ = (u == u'\r' || u == u'\n') ? ' ' : char(u);
    }
    m_bytes.truncate(at + i);
    if (i == value.size())
        return;
    QString rest = value.sliced(i);
    rest.replace(u'\r', u' ').replace(u'\n', u' ');
    m_bytes += rest.toUtf8();
}
