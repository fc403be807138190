#include "ProfileData.h"

#include "ProfileIndex.h"
#include "ProfileKey.h"
#include "ProfileStream.h"
#include "ProfileSyntax.h"
#include "platform/CodePage.h"
#include "platform/FileServices.h"
#include "platform/VbError.h"

#include <QFileInfo>
#include <QSaveFile>

#include <algorithm>
#include <optional>

const QString ProfileData::NotFound = QStringLiteral("*not_found*");

using namespace ProfileSyntax;

namespace {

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

// Text as the file gives it back: a lone surrogate has no UTF-8 form, so it
// is kept in memory as the encoder writes it.
QString storable(const QString& text)
{
    bool paired = true;
    for (qsizetype i = 0; i < text.size() && paired; ++i) {
        const QChar c = text[i];
        if (c.isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate())
            ++i;
        else if (c.isSurrogate())
            paired = false;
    }
    return paired ? text : QString::fromUtf8(text.toUtf8());
}

// Below this many keys a section is scanned; documents hold a dozen keys
// a section, settings files may hold any number.
constexpr qsizetype kScannedKeys = 16;
// The text store grows by blocks of this many characters.
constexpr qsizetype kBlockSize = 16 * 1024;

} // namespace

bool ProfileData::load(const QString& path)
{
    clear();
    if (vb::pathKind(path) == vb::PathKind::Missing)
        return true;
    try {
        QByteArray bytes = vb::readFileBytes(path);
        // An empty file is an empty profile, which a writer streams into.
        if (!bytes.isEmpty())
            m_index = std::make_unique<ProfileIndex>(std::move(bytes));
        return true;
    } catch (const vb::VbError&) {
        return false;
    }
}

ProfileData::ProfileData() = default;
ProfileData::~ProfileData() = default;

void ProfileData::reserve(qsizetype bytes)
{
    if (bytes <= 0 || !isEmpty())
        return;
    m_stream = std::make_unique<ProfileStream>();
    m_stream->reserve(bytes);
}

bool ProfileData::isEmpty() const
{
    return !m_index && !m_stream && m_lines.empty() && m_sections.empty();
}

// From the file's bytes as the index or the stream holds them, into lines
// that any write can change.
void ProfileData::makeEditable()
{
    if (!m_index && !m_stream)
        return;
    const QByteArray bytes = m_index ? m_index->bytes() : m_stream->bytes();
    std::vector<qsizetype> windows1252Lines;
    const QString text = vb::decodeTextByLine(bytes, &windows1252Lines);
    parse(text, windows1252Lines);
}

const ProfileData& ProfileData::editable(ProfileData& copy) const
{
    if (!m_index && !m_stream)
        return *this;
    std::vector<qsizetype> windows1252Lines;
    const QString text = vb::decodeTextByLine(m_index ? m_index->bytes() : m_stream->bytes(), &windows1252Lines);
    copy.parse(text, windows1252Lines);
    return copy;
}

void ProfileData::setText(const QString& text)
{
    parse(text, {});
}

void ProfileData::parse(const QString& text, const std::vector<qsizetype>& windows1252Lines)
{
    clear();
    m_source = text;
    m_hasWindows1252 = !windows1252Lines.empty();
    auto nextWindows1252 = windows1252Lines.begin();
    const QStringView source(m_source);
    m_lines.reserve(std::count(source.begin(), source.end(), u'\n') + 1);
    const QChar* data = source.data();
    qsizetype start = 0;
    const qsizetype size = source.size();
    while (start < size) {
        qsizetype end = start;
        while (end < size && data[end] != u'\r' && data[end] != u'\n')
            ++end;
        const bool windows1252 = nextWindows1252 != windows1252Lines.end() && *nextWindows1252 == start;
        if (windows1252)
            ++nextWindows1252;
        appendLine(source.sliced(start, end - start), windows1252);
        if (end < size && data[end] == u'\r' && end + 1 < size && data[end + 1] == u'\n')
            ++end;
        start = end + 1;
    }
}

void ProfileData::clear()
{
    m_index.reset();
    m_stream.reset();
    m_streamIndex.reset();
    m_lines.clear();
    m_sections.clear();
    m_sectionIndex.clear();
    m_keyIndex.clear();
    m_lastSection.clear();
    m_lastSectionIndex = -1;
    m_blocks.clear();
    m_blockFree = nullptr;
    m_blockRoom = 0;
    m_source.clear();
    m_hasWindows1252 = false;
}

QStringView ProfileData::store(std::initializer_list<QStringView> parts)
{
    qsizetype size = 0;
    for (const QStringView part : parts)
        size += part.size();
    char16_t* out = nullptr;
    if (size > kBlockSize / 4) {
        // A long text gets a block of its own; the current one stays in use.
        m_blocks.push_back(std::make_unique_for_overwrite<char16_t[]>(size));
        out = m_blocks.back().get();
    } else {
        if (m_blockRoom < size) {
            m_blocks.push_back(std::make_unique_for_overwrite<char16_t[]>(kBlockSize));
            m_blockFree = m_blocks.back().get();
            m_blockRoom = kBlockSize;
        }
        out = m_blockFree;
        m_blockFree += size;
        m_blockRoom -= size;
    }
    char16_t* end = out;
    for (const QStringView part : parts)
        end = std::copy_n(part.utf16(), part.size(), end);
    return QStringView(out, size);
}

// A name that is canonical already is used where it lies.
QStringView ProfileData::storedCanonical(QStringView trimmed)
{
    if (isCanonicalAscii(trimmed))
        return trimmed;
    return store({makeCanonical(trimmed)});
}

// line lies in m_source.
void ProfileData::appendLine(QStringView line, bool windows1252)
{
    if (const std::optional<QStringView> name = headerNameOf(line)) {
        const qsizetype si = addSection(line, SectionName(storedCanonical(*name)));
        m_sections[si].headerWindows1252 = windows1252;
        return;
    }
    if (m_sections.empty())
        m_sections.push_back(Section{}); // lines before the first section belong to none
    const qsizetype si = qsizetype(m_sections.size()) - 1;
    const bool isKey = !m_sections[si].header.isEmpty() && isKeyLine(line);
    const qsizetype li = qsizetype(m_lines.size());
    m_lines.push_back(Line{line, isKey ? storedCanonical(keyNameOf(line)) : QStringView(), -1, isKey, windows1252});
    linkAtEnd(si, li);
    if (!trimBlanks(line).isEmpty())
        m_sections[si].lastFilled = li;
    if (isKey)
        countKey(si, li);
}

qsizetype ProfileData::addSection(QStringView header, const SectionName& name)
{
    const qsizetype si = qsizetype(m_sections.size());
    // One lookup: a new entry is default-inserted and then set.
    const qsizetype known = m_sectionIndex.size();
    qsizetype& first = m_sectionIndex[name];
    if (m_sectionIndex.size() != known)
        first = si;
    m_sections.push_back(Section{header});
    return si;
}

void ProfileData::linkAtEnd(qsizetype section, qsizetype line)
{
    Section& sec = m_sections[section];
    if (sec.last < 0)
        sec.first = line;
    else
        m_lines[sec.last].next = line;
    sec.last = line;
}

// Only blank lines follow the insertion point, so the section's key order
// (first of a name wins) is kept.
void ProfileData::linkAfterLastFilled(qsizetype section, qsizetype line)
{
    Section& sec = m_sections[section];
    if (sec.lastFilled < 0) {
        m_lines[line].next = sec.first;
        sec.first = line;
        if (sec.last < 0)
            sec.last = line;
    } else {
        m_lines[line].next = m_lines[sec.lastFilled].next;
        m_lines[sec.lastFilled].next = line;
        if (sec.last == sec.lastFilled)
            sec.last = line;
    }
    sec.lastFilled = line;
}

// line is linked into section already.
void ProfileData::countKey(qsizetype section, qsizetype line)
{
    Section& sec = m_sections[section];
    ++sec.keys;
    if (sec.hashed) {
        const KeyRef ref{section, m_lines[line].key};
        if (!m_keyIndex.contains(ref))
            m_keyIndex.insert(ref, line);
        return;
    }
    if (sec.keys <= kScannedKeys)
        return;
    sec.hashed = true;
    for (qsizetype li = sec.first; li >= 0; li = m_lines[li].next) {
        const Line& l = m_lines[li];
        const KeyRef ref{section, l.key};
        if (l.isKey && !m_keyIndex.contains(ref))
            m_keyIndex.insert(ref, li);
    }
}

qsizetype ProfileData::findSection(const QString& section) const
{
    if (m_lastSectionIndex >= 0 && section == m_lastSection)
        return m_lastSectionIndex;
    const QString name = canonical(section);
    const qsizetype si = m_sectionIndex.value(SectionName(name), -1);
    if (si >= 0) {
        m_lastSection = section;
        m_lastSectionIndex = si;
    }
    return si;
}

// The first line of the key in the section, or -1.
qsizetype ProfileData::findKey(qsizetype section, QStringView key) const
{
    const Section& sec = m_sections[section];
    if (sec.hashed)
        return m_keyIndex.value(KeyRef{section, key}, -1);
    for (qsizetype li = sec.first; li >= 0; li = m_lines[li].next) {
        const Line& line = m_lines[li];
        if (line.isKey && line.key == key)
            return li;
    }
    return -1;
}

bool ProfileData::read(const QString& section, const QString& key, QString& value) const
{
    if (m_index)
        return m_index->read(section, key, value);
    if (m_stream) {
        // Read as the file it would write; kept until the next write.
        if (!m_streamIndex)
            m_streamIndex = std::make_unique<ProfileIndex>(m_stream->bytes());
        return m_streamIndex->read(section, key, value);
    }
    const qsizetype si = findSection(section);
    if (si < 0)
        return false;
    const qsizetype li = findKey(si, canonical(key));
    if (li < 0)
        return false;
    QString found = valueOf(m_lines[li].text);
    if (found == NotFound)
        return false;
    value = std::move(found);
    return true;
}

bool ProfileData::readView(const QString& section, const QString& key, QStringView& value) const
{
    if (m_index)
        return m_index->readView(section, key, value);
    if (!m_stream) {
        if (!read(section, key, m_viewText))
            return false;
        value = m_viewText;
        return true;
    }
    if (!m_streamIndex)
        m_streamIndex = std::make_unique<ProfileIndex>(m_stream->bytes());
    return m_streamIndex->readView(section, key, value);
}

// Every write leaves the profile as reading its file back would give it,
// so a batch answers and writes exactly as one write at a time through the
// file does, also for names the format cannot hold: a key holding "=" is
// read back under the part before it, a key opening with ";" makes a
// comment, and a line that reads as "[...]" opens a section.
void ProfileData::write(const QString& section, const QString& key, const QString& value)
{
    m_streamIndex.reset();
    if (!m_stream && isEmpty())
        m_stream = std::make_unique<ProfileStream>();
    if (m_stream && m_stream->write(section, key, value))
        return;
    makeEditable();
    qsizetype si = findSection(section);
    if (si < 0)
        si = appendSection(storable(trimmedSingleLine(section)));
    const QString line = storable(singleLine(value));
    const qsizetype found = findKey(si, canonical(key));
    if (found >= 0) {
        // The key keeps its spelling in the file; the key name of the line
        // still views the old text, which the store keeps.
        Line& old = m_lines[found];
        old.text = store({keyNameOf(old.text), u"=", line});
        old.windows1252 = false;
        // A key opening with "[" and a value holding "]" make a header.
        if (headerNameOf(old.text))
            reparse();
        return;
    }
    insertLine(si, store({storable(trimmedSingleLine(key)), u"=", line}));
}

void ProfileData::write(const QString& section, QLatin1StringView key, const QString& value)
{
    m_streamIndex.reset();
    if (!m_stream && isEmpty())
        m_stream = std::make_unique<ProfileStream>();
    // The stream takes the name as it is; any other form needs it as text.
    if (m_stream && m_stream->write(section, key, value))
        return;
    write(section, QString(key), value);
}

void ProfileData::write(const QString& section, QLatin1StringView key, QLatin1StringView value)
{
    m_streamIndex.reset();
    if (!m_stream && isEmpty())
        m_stream = std::make_unique<ProfileStream>();
    if (m_stream && m_stream->write(section, key, value))
        return;
    write(section, QString(key), QString(value));
}

void ProfileData::write(const QString& section, std::span<const ProfileKey> keys)
{
    m_streamIndex.reset();
    if (!m_stream && isEmpty())
        m_stream = std::make_unique<ProfileStream>();
    const qsizetype taken = m_stream ? m_stream->write(section, keys) : 0;
    for (const ProfileKey& key : keys.subspan(taken)) {
        if (key.text())
            write(section, key.name().view(), *key.text());
        else
            write(section, key.name().view(), key.latin1());
    }
}

qsizetype ProfileData::appendSection(const QString& name)
{
    const QStringView header = store({u"[", name, u"]"});
    return addSection(header, SectionName(storedCanonical(*headerNameOf(header))));
}

// text lies in the store.
void ProfileData::insertLine(qsizetype section, QStringView text)
{
    const bool header = headerNameOf(text).has_value();
    const bool isKey = !header && isKeyLine(text);
    const qsizetype li = qsizetype(m_lines.size());
    m_lines.push_back(Line{text, isKey ? storedCanonical(keyNameOf(text)) : QStringView(), -1, isKey});
    linkAfterLastFilled(section, li);
    if (isKey)
        countKey(section, li);
    // A header takes the lines after it into a section of its own.
    if (header)
        reparse();
}

// Only for lines that change the file's structure, which no name the
// program writes does.
void ProfileData::reparse()
{
    std::vector<qsizetype> windows1252Lines;
    const QString text = vb::decodeTextByLine(bytes(), &windows1252Lines);
    parse(text, windows1252Lines);
}

QString ProfileData::text() const
{
    if (m_index || m_stream) {
        ProfileData copy;
        return editable(copy).text();
    }
    qsizetype size = 0;
    for (const Section& section : m_sections) {
        if (!section.header.isEmpty())
            size += section.header.size() + 2;
        for (qsizetype li = section.first; li >= 0; li = m_lines[li].next)
            size += m_lines[li].text.size() + 2;
    }
    QString out(size, Qt::Uninitialized);
    char16_t* end = reinterpret_cast<char16_t*>(out.data());
    const auto appendLine = [&end](QStringView line) {
        end = std::copy_n(line.utf16(), line.size(), end);
        *end++ = u'\r';
        *end++ = u'\n';
    };
    for (const Section& section : m_sections) {
        if (!section.header.isEmpty())
            appendLine(section.header);
        for (qsizetype li = section.first; li >= 0; li = m_lines[li].next)
            appendLine(m_lines[li].text);
    }
    return out;
}

QByteArray ProfileData::bytes() const
{
    // The stream writes exactly these bytes; a file read is written as its
    // lines, every line end made CR LF.
    if (m_stream)
        return m_stream->bytes();
    if (m_index) {
        ProfileData copy;
        return editable(copy).bytes();
    }
    QByteArray out;
    if (!m_hasWindows1252) {
        out = vb::encodeText(text());
    } else {
        out.reserve(m_source.size() + m_source.size() / 2);
        const auto appendLine = [&out](QStringView line, bool windows1252) {
            out += windows1252 ? vb::encodeWindows1252(line) : line.toUtf8();
            out += "\r\n";
        };
        for (const Section& section : m_sections) {
            if (!section.header.isEmpty())
                appendLine(section.header, section.headerWindows1252);
            for (qsizetype li = section.first; li >= 0; li = m_lines[li].next)
                appendLine(m_lines[li].text, m_lines[li].windows1252);
        }
    }
    // The reader drops one leading byte-order mark: text that starts with
    // those bytes keeps them behind one more.
    static constexpr char kBom[] = "\xef\xbb\xbf";
    if (out.startsWith(kBom))
        out.prepend(kBom);
    return out;
}

bool ProfileData::save(QIODevice& device) const
{
    const QByteArray bytes = this->bytes();
    return device.isWritable() && device.write(bytes) == bytes.size();
}

bool ProfileData::save(const QString& path) const
{
    switch (vb::pathKind(path)) {
    case vb::PathKind::Folder: return false;
    case vb::PathKind::File: {
        // A read-only file stays as it is, as it would for an in-place write,
        // and a FIFO or a device is never replaced by a file.
        const QFileInfo info(path);
        if (!info.isFile() || !info.isWritable())
            return false;
        break;
    }
    case vb::PathKind::Missing: break;
    }
    // The temporary file goes when the save fails.
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    if (!save(file)) {
        file.cancelWriting();
        return false;
    }
    return vb::commitSaveFile(file);
}
