#include "ProfileIndex.h"

#include "ProfileSyntax.h"
#include "platform/CodePage.h"
#include "platform/FileServices.h"

#include <algorithm>

using namespace ProfileSyntax;

// Offsets into the bytes are 32 bits: no file larger than that is read.
static_assert(vb::MaxReadBytes < (qint64(1) << 32));

namespace {

bool isLineEnd(char c)
{
    return c == '\r' || c == '\n';
}

} // namespace

ProfileIndex::ProfileIndex(QByteArray bytes)
    : m_bytes(std::move(bytes))
{
    const char* p = m_bytes.constData();
    const char* const end = p + m_bytes.size();
    // The reader drops one leading byte-order mark.
    if (m_bytes.startsWith("\xef\xbb\xbf"))
        p += 3;
    // Room for a key on every line, so the offsets are not copied as they
    // grow (lines end in LF as the program writes them).
    m_keys.reserve(std::count(p, end, '\n') + 1);
    while (p < end) {
        const char* lineEnd = std::find_if(p, end, isLineEnd);
        addLine(QByteArrayView(p, lineEnd));
        // CR LF, LF or CR.
        p = lineEnd;
        if (p < end)
            p += (*p == '\r' && p + 1 < end && p[1] == '\n') ? 2 : 1;
    }
}

void ProfileIndex::addLine(QByteArrayView line)
{
    if (const std::optional<QByteArrayView> name = headerNameOf(line)) {
        addSection(line, *name);
        return;
    }
    // Lines before the first section are no keys.
    if (m_sections.empty() || keyEqualsOf(line) < 0)
        return;
    m_keys.push_back(KeyLine(trimBlanks(line).data() - m_bytes.constData()));
    ++m_sections.back().keyCount;
}

void ProfileIndex::addSection(QByteArrayView line, QByteArrayView name)
{
    NameBuffer buffer;
    QByteArrayView canonical = isAscii(name) ? canonicalUtf8(QLatin1StringView(name.data(), name.size()), buffer)
                                             : canonicalUtf8(*headerNameOf(vb::decodeLine(line)), buffer);
    // A name that stands in the file as its canonical form is used there.
    if (canonical == name)
        canonical = name;
    else // the vector moves its arrays, never their bytes
        canonical = m_foldedNames.emplace_back(canonical.toByteArray());
    m_sections.push_back(Section{quint32(m_keys.size()), 0});
    // The first section of a name wins.
    if (!m_sectionIndex.contains(canonical))
        m_sectionIndex.insert(canonical, qsizetype(m_sections.size()) - 1);
}

qsizetype ProfileIndex::section(const QString& name) const
{
    NameBuffer buffer;
    return m_sectionIndex.value(canonicalUtf8(name, buffer), -1);
}

bool ProfileIndex::read(qsizetype section, QAnyStringView key, QString& value) const
{
    if (section < 0)
        return false;
    NameBuffer buffer;
    const QByteArrayView name = canonicalUtf8(key, buffer);
    const Section& found = m_sections[section];
    const auto first = m_keys.begin() + found.firstKey;
    // The first key of a name wins. Sections hold a dozen keys or so, and
    // readers ask for each of them once.
    const auto line = std::find_if(first, first + found.keyCount,
                                   [&](KeyLine key) { return keyIs(key, name); });
    return line != first + found.keyCount && valueAt(*line, value);
}

bool ProfileIndex::keyIs(KeyLine key, QByteArrayView name) const
{
    const QByteArrayView text = nameAt(key);
    NameBuffer buffer;
    if (isAscii(text))
        return text.size() == name.size() && canonicalUtf8(QLatin1StringView(text.data(), text.size()), buffer) == name;
    return canonicalUtf8(keyNameOf(decodedLine(key)), buffer) == name;
}

bool ProfileIndex::valueAt(KeyLine key, QString& value) const
{
    const QByteArrayView afterEquals = restAt(key);
    if (isAscii(afterEquals)) {
        const QByteArrayView text = valueOf(afterEquals);
        if (text == QByteArrayView(NotFound))
            return false;
        value = QLatin1StringView(text);
        return true;
    }
    const QString decoded = decodedLine(key);
    const QStringView text = valueOf(decoded);
    if (text == QLatin1StringView(NotFound))
        return false;
    value = text.toString();
    return true;
}

// Every key line holds "=" before its end.
QByteArrayView ProfileIndex::nameAt(KeyLine key) const
{
    const char* begin = m_bytes.constData() + key;
    return trimBlanks(QByteArrayView(begin, std::find(begin, m_bytes.constData() + m_bytes.size(), '=')));
}

QByteArrayView ProfileIndex::restAt(KeyLine key) const
{
    const QByteArrayView line = lineFrom(key);
    return line.sliced(line.indexOf('='));
}

QString ProfileIndex::decodedLine(KeyLine key) const
{
    return vb::decodeLine(lineFrom(key));
}

QByteArrayView ProfileIndex::lineFrom(quint32 offset) const
{
    const char* begin = m_bytes.constData() + offset;
    const char* end = m_bytes.constData() + m_bytes.size();
    return QByteArrayView(begin, std::find_if(begin, end, isLineEnd));
}
