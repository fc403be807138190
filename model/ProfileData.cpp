#include "ProfileData.h"

#include "platform/CodePage.h"
#include "platform/FileServices.h"
#include "platform/VbError.h"

#include <QFileInfo>
#include <QSaveFile>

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

// The form under which section and key names are compared: Unicode case
// folding, done by hand for the usual all-ASCII names (documents hold
// hundreds of thousands of them).
QString fold(QStringView name)
{
    const QStringView trimmed = trimBlanks(name);
    QString folded(trimmed.size(), Qt::Uninitialized);
    char16_t* out = reinterpret_cast<char16_t*>(folded.data());
    for (const QChar c : trimmed) {
        const char16_t u = c.unicode();
        if (u >= 0x80)
            return trimmed.toString().toCaseFolded();
        *out++ = (u >= u'A' && u <= u'Z') ? char16_t(u + 32) : u;
    }
    return folded;
}

// A line break in a name or value would end the line early and let the
// rest pose as a key of its own.
QString singleLine(QStringView text)
{
    QString line = text.toString();
    line.replace(u'\r', u' ').replace(u'\n', u' ');
    return line;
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
    qsizetype start = 0;
    const qsizetype size = text.size();
    while (start < size) {
        qsizetype end = start;
        while (end < size && text[end] != u'\r' && text[end] != u'\n')
            ++end;
        appendLine(text.sliced(start, end - start));
        if (end < size && text[end] == u'\r' && end + 1 < size && text[end + 1] == u'\n')
            ++end;
        start = end + 1;
    }
}

void ProfileData::clear()
{
    m_sections.clear();
    m_sectionIndex.clear();
    m_keyIndex.clear();
    m_lastSection.clear();
    m_lastSectionIndex = -1;
}

void ProfileData::appendLine(const QString& line)
{
    const QStringView trimmed = trimBlanks(line);
    if (trimmed.startsWith(u'[')) {
        const qsizetype close = trimmed.lastIndexOf(u']');
        if (close > 0) {
            addSection(line, fold(trimmed.sliced(1, close - 1)));
            return;
        }
    }
    if (m_sections.isEmpty())
        m_sections.append(Section{}); // lines before the first section belong to none
    const qsizetype si = m_sections.size() - 1;
    QList<Entry>& entries = m_sections[si].entries;
    const bool isKey = trimmed.contains(u'=') && !trimmed.startsWith(u';');
    entries.append(Entry{line, isKey});
    if (isKey && !m_sections[si].header.isEmpty())
        addKey(si, fold(keyNameOf(line)), entries.size() - 1);
}

void ProfileData::addSection(const QString& header, const QString& folded)
{
    m_sectionIndex.tryEmplace(folded, m_sections.size());
    m_sections.append(Section{header, {}});
}

void ProfileData::addKey(qsizetype section, const QString& foldedKey, qsizetype entry)
{
    m_keyIndex.tryEmplace(KeyRef{section, foldedKey}, entry);
}

qsizetype ProfileData::findSection(const QString& section) const
{
    if (m_lastSectionIndex >= 0 && section == m_lastSection)
        return m_lastSectionIndex;
    const qsizetype si = m_sectionIndex.value(fold(section), -1);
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
    const qsizetype ki = m_keyIndex.value(KeyRef{si, fold(key)}, -1);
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
        const QString name = singleLine(trimBlanks(section));
        si = m_sections.size();
        addSection(QLatin1Char('[') + name + QLatin1Char(']'), fold(name));
    }
    Section& sec = m_sections[si];
    const QString foldedKey = fold(key);
    const qsizetype ki = m_keyIndex.value(KeyRef{si, foldedKey}, -1);
    if (ki >= 0) {
        // The key keeps its spelling in the file.
        Entry& entry = sec.entries[ki];
        entry.line = keyNameOf(entry.line) + QLatin1Char('=') + singleLine(value);
        return;
    }
    // Only blank lines follow the insertion point, so no indexed key moves.
    const qsizetype pos = insertPosition(sec);
    sec.entries.insert(pos, Entry{singleLine(trimBlanks(key)) + QLatin1Char('=') + singleLine(value), true});
    addKey(si, foldedKey, pos);
}

QString ProfileData::text() const
{
    static const QString crlf = QStringLiteral("\r\n");
    QString out;
    for (const Section& section : m_sections) {
        if (!section.header.isEmpty())
            out += section.header + crlf;
        for (const Entry& entry : section.entries)
            out += entry.line + crlf;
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
