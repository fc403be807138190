#include "ProfileData.h"

#include "platform/CodePage.h"
#include "platform/FileServices.h"
#include "platform/VbError.h"

#include <QFileInfo>
#include <QSaveFile>
#include <QStringBuilder>

const QString ProfileData::NotFound = QStringLiteral("*not_found*");

namespace {

bool isBlank(QChar c)
{
    return c == u' ' || c == u'\t' || c == u'\v' || c == u'\f';
}

QStringView trimBlanks(QStringView text)
{
    qsizetype begin = 0;
    qsizetype end = text.size();
    while (begin < end && isBlank(text[begin]))
        ++begin;
    while (end > begin && isBlank(text[end - 1]))
        --end;
    return text.sliced(begin, end - begin);
}

// Names are compared by a canonical form: Unicode case folding, then ASCII
// letters in upper case. Two names match without regard to case exactly
// when their canonical forms are equal, and the usual document names
// ("UNITLIST_2_EQLIST", "ENTRY") are canonical already, so most of them
// need no new string at all.
bool isCanonicalAscii(QStringView name)
{
    for (const QChar c : name) {
        const char16_t u = c.unicode();
        if (u >= 0x80 || (u >= u'a' && u <= u'z'))
            return false;
    }
    return true;
}

QString makeCanonical(QStringView trimmed)
{
    QString name = trimmed.toString().toCaseFolded();
    for (QChar& c : name) {
        if (c >= u'a' && c <= u'z')
            c = QChar(c.unicode() - 32);
    }
    return name;
}

// For a lookup, or an owned name: the string itself when it is canonical.
QString canonical(const QString& name)
{
    const QStringView trimmed = trimBlanks(name);
    if (trimmed.size() == name.size() && isCanonicalAscii(trimmed))
        return name;
    return makeCanonical(trimmed);
}

// For a name inside the parsed text: a view into it when canonical.
QString canonicalInSource(QStringView trimmed)
{
    if (isCanonicalAscii(trimmed))
        return QString::fromRawData(trimmed.data(), trimmed.size());
    return makeCanonical(trimmed);
}

// A line break in a name or value would end the line early and let the
// rest pose as a key of its own.
QString singleLine(const QString& text)
{
    if (!text.contains(u'\r') && !text.contains(u'\n'))
        return text;
    QString line = text;
    line.replace(u'\r', u' ').replace(u'\n', u' ');
    return line;
}

QString trimmedSingleLine(const QString& text)
{
    const QStringView trimmed = trimBlanks(text);
    return singleLine(trimmed.size() == text.size() ? text : trimmed.toString());
}

QStringView keyNameOf(QStringView line)
{
    const QStringView trimmed = trimBlanks(line);
    return trimBlanks(trimmed.first(trimmed.indexOf(u'=')));
}

// The value part of a key line as the settings reader gives it.
QString valueOf(const QString& line)
{
    const QStringView trimmed = trimBlanks(line);
    QStringView value = trimBlanks(trimmed.sliced(trimmed.indexOf(u'=') + 1));
    if (value.size() >= 2 && (value.front() == u'"' || value.front() == u'\'')
        && value.back() == value.front())
        value = value.sliced(1, value.size() - 2);
    if (value.size() > ProfileData::MaxValueLength) {
        qsizetype cut = ProfileData::MaxValueLength;
        // Never leave half of a surrogate pair behind.
        if (value[cut - 1].isHighSurrogate())
            --cut;
        value = value.first(cut);
    }
    return value.toString();
}

} // namespace

bool ProfileData::load(const QString& path)
{
    clear();
    if (vb::pathKind(path) == vb::PathKind::Missing)
        return true;
    try {
        setText(vb::decodeText(vb::readFileBytes(path)));
        return true;
    } catch (const vb::VbError&) {
        return false;
    }
}

void ProfileData::setText(const QString& text)
{
    clear();
    m_source = text;
    const QChar* data = m_source.constData();
    qsizetype start = 0;
    const qsizetype size = m_source.size();
    while (start < size) {
        qsizetype end = start;
        while (end < size && data[end] != u'\r' && data[end] != u'\n')
            ++end;
        appendLine(QString::fromRawData(data + start, end - start));
        if (end < size && data[end] == u'\r' && end + 1 < size && data[end + 1] == u'\n')
            ++end;
        start = end + 1;
    }
}

void ProfileData::clear()
{
    // The views into the source go first.
    m_sections.clear();
    m_sectionIndex.clear();
    m_keyIndex.clear();
    m_lastSection.clear();
    m_lastSectionIndex = -1;
    m_source.clear();
}

// line lies in m_source.
void ProfileData::appendLine(const QString& line)
{
    const QStringView trimmed = trimBlanks(line);
    if (trimmed.startsWith(u'[')) {
        const qsizetype close = trimmed.lastIndexOf(u']');
        if (close > 0) {
            addSection(line, canonicalInSource(trimBlanks(trimmed.sliced(1, close - 1))));
            return;
        }
    }
    if (m_sections.isEmpty())
        m_sections.append(Section{}); // lines before the first section belong to none
    const qsizetype si = m_sections.size() - 1;
    QList<Entry>& entries = m_sections[si].entries;
    const bool isKey = trimmed.contains(u'=') && !trimmed.startsWith(u';');
    entries.append(Entry{line});
    if (isKey && !m_sections[si].header.isEmpty())
        addKey(si, canonicalInSource(keyNameOf(line)), entries.size() - 1);
}

void ProfileData::addSection(const QString& header, const QString& name)
{
    if (!m_sectionIndex.contains(name))
        m_sectionIndex.insert(name, m_sections.size());
    m_sections.append(Section{header, {}});
}

void ProfileData::addKey(qsizetype section, const QString& name, qsizetype entry)
{
    KeyRef ref{section, name};
    if (!m_keyIndex.contains(ref))
        m_keyIndex.insert(std::move(ref), entry);
}

qsizetype ProfileData::findSection(const QString& section) const
{
    if (m_lastSectionIndex >= 0 && section == m_lastSection)
        return m_lastSectionIndex;
    const qsizetype si = m_sectionIndex.value(canonical(section), -1);
    if (si >= 0) {
        m_lastSection = section;
        m_lastSectionIndex = si;
    }
    return si;
}

qsizetype ProfileData::insertPosition(const Section& section)
{
    qsizetype pos = section.entries.size();
    while (pos > 0 && trimBlanks(section.entries[pos - 1].line).isEmpty())
        --pos;
    return pos;
}

bool ProfileData::read(const QString& section, const QString& key, QString& value) const
{
    const qsizetype si = findSection(section);
    if (si < 0)
        return false;
    const qsizetype ki = m_keyIndex.value(KeyRef{si, canonical(key)}, -1);
    if (ki < 0)
        return false;
    QString found = valueOf(m_sections[si].entries[ki].line);
    if (found == NotFound)
        return false;
    value = found;
    return true;
}

void ProfileData::write(const QString& section, const QString& key, const QString& value)
{
    qsizetype si = findSection(section);
    if (si < 0) {
        const QString name = trimmedSingleLine(section);
        si = m_sections.size();
        addSection(QLatin1Char('[') + name + QLatin1Char(']'), canonical(name));
    }
    Section& sec = m_sections[si];
    const QString line = singleLine(value);
    KeyRef ref{si, canonical(key)};
    const auto found = m_keyIndex.constFind(ref);
    if (found != m_keyIndex.cend()) {
        // The key keeps its spelling in the file.
        Entry& entry = sec.entries[found.value()];
        entry.line = keyNameOf(entry.line) % u'=' % line;
        return;
    }
    // Only blank lines follow the insertion point, so no indexed key moves.
    const QString keyName = trimmedSingleLine(key);
    const qsizetype pos = insertPosition(sec);
    sec.entries.insert(pos, Entry{keyName % u'=' % line});
    // The name must own its text; a canonical caller's string is shared.
    ref.key = canonical(keyName);
    m_keyIndex.insert(std::move(ref), pos);
}

QString ProfileData::text() const
{
    qsizetype size = 0;
    for (const Section& section : m_sections) {
        size += section.header.size() + 2;
        for (const Entry& entry : section.entries)
            size += entry.line.size() + 2;
    }
    QString out;
    out.reserve(size);
    const auto appendLine = [&out](const QString& line) {
        out.append(line);
        out.append(u"\r\n");
    };
    for (const Section& section : m_sections) {
        if (!section.header.isEmpty())
            appendLine(section.header);
        for (const Entry& entry : section.entries)
            appendLine(entry.line);
    }
    return out;
}

bool ProfileData::save(const QString& path) const
{
    switch (vb::pathKind(path)) {
    case vb::PathKind::Folder: return false;
    case vb::PathKind::File:
        // A read-only file stays as it is, as it would for an in-place write.
        if (!QFileInfo(path).isWritable())
            return false;
        break;
    case vb::PathKind::Missing: break;
    }
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    const QByteArray bytes = vb::encodeText(text());
    if (file.write(bytes) != bytes.size()) {
        file.cancelWriting();
        return false;
    }
    return file.commit();
}
