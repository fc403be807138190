#include "ProfileIndex.h"

#include "ProfileSyntax.h"
#include "platform/CodePage.h"
#include "platform/FileServices.h"

#include <QVarLengthArray>

#include <algorithm>
#include <optional>

using namespace ProfileSyntax;

// Offsets into the bytes are 32 bits: no file larger than that is read.
static_assert(vb::MaxReadBytes < (qint64(1) << 32));

namespace {

// Calls take(line) for each line from begin to end, line ends (CR LF, LF
// or CR) dropped, until it returns False.
template <typename Take>
void forEachLine(const char* begin, const char* end, Take take)
{
    while (begin < end) {
        const char* lineEnd = std::find_if(begin, end, [](char c) { return c == '\r' || c == '\n'; });
        if (!take(QByteArrayView(begin, lineEnd)))
            return;
        begin = lineEnd;
        if (begin < end)
            begin += (*begin == '\r' && begin + 1 < end && begin[1] == '\n') ? 2 : 1;
    }
}

} // namespace

ProfileIndex::ProfileIndex(QByteArray bytes)
    : m_bytes(std::move(bytes))
{
    const char* begin = m_bytes.constData();
    const char* const end = begin + m_bytes.size();
    // The reader drops one leading byte-order mark.
    if (m_bytes.startsWith("\xef\xbb\xbf"))
        begin += 3;
    const auto offset = [this](const char* at) { return quint32(at - m_bytes.constData()); };
    // The section whose lines are being read; lines before the first
    // section belong to none.
    std::optional<Section> open;
    QByteArrayView openName;
    const auto close = [&](const char* at) {
        open->end = offset(at);
        // The first section of a name wins.
        if (!m_sections.contains(openName))
            m_sections.insert(openName, *open);
    };
    forEachLine(begin, end, [&](QByteArrayView line) {
        if (const std::optional<QByteArrayView> name = headerNameOf(line)) {
            if (open)
                close(line.data());
            // Its lines start after the header's line end.
            open = Section{offset(line.data() + line.size()), 0};
            openName = canonicalName(line, *name);
        }
        return true;
    });
    if (open)
        close(end);
}

QByteArrayView ProfileIndex::canonicalName(QByteArrayView line, QByteArrayView name)
{
    NameBuffer buffer;
    const QByteArrayView canonical = isAscii(name)
                                         ? canonicalUtf8(QLatin1StringView(name.data(), name.size()), buffer)
                                         : canonicalUtf8(*headerNameOf(vb::decodeLine(line)), buffer);
    if (canonical == name)
        return name;
    // The vector moves its arrays, never their bytes.
    return m_foldedNames.emplace_back(canonical.toByteArray());
}

ProfileIndex::Keys ProfileIndex::keys(const QString& section) const
{
    NameBuffer buffer;
    const auto found = m_sections.constFind(canonicalUtf8(section, buffer));
    Keys keys;
    if (found == m_sections.cend())
        return keys;
    forEachLine(m_bytes.constData() + found->begin, m_bytes.constData() + found->end, [&keys](QByteArrayView line) {
        if (const qsizetype equals = keyEqualsOf(line); equals >= 0)
            keys.append(KeyLine{line, trimBlanks(line.first(equals))});
        return true;
    });
    return keys;
}

bool ProfileIndex::read(const Keys& keys, QAnyStringView key, QString& value) const
{
    NameBuffer buffer;
    const QByteArrayView name = canonicalUtf8(key, buffer);
    // The first key of a name wins.
    const auto found = std::find_if(keys.begin(), keys.end(), [name](const KeyLine& line) {
        // The canonical form of an ASCII name is the name in upper case.
        if (isAscii(line.name))
            return line.name.size() == name.size() && line.name.compare(name, Qt::CaseInsensitive) == 0;
        NameBuffer lineBuffer;
        return canonicalUtf8(keyNameOf(vb::decodeLine(line.line)), lineBuffer) == name;
    });
    return found != keys.end() && readValue(found->line, value);
}

bool ProfileIndex::readValue(QByteArrayView line, QString& value) const
{
    if (!isAscii(line.sliced(line.indexOf('=')))) {
        const QString decoded = vb::decodeLine(line);
        const QStringView text = valueOf(decoded);
        if (text == QLatin1StringView(NotFound))
            return false;
        value = text.toString();
        return true;
    }
    const QByteArrayView text = valueOf(line);
    if (text == QByteArrayView(NotFound))
        return false;
    // Equal values share one string: a document repeats its classes,
    // descriptions and numbers thousands of times (a load of 10,000 units,
    // a 6.1 MB file, peaks at 23.1 MB so, at 26.3 MB with a string per
    // value; it takes about 5% longer).
    const QString read = QLatin1StringView(text);
    const auto shared = m_values.constFind(read);
    value = shared == m_values.cend() ? *m_values.insert(read) : *shared;
    return true;
}
