#include "ProfileLines.h"

#include "ProfileSyntax.h"
#include "platform/CodePage.h"

#include <algorithm>

using namespace ProfileSyntax;

void ProfileLines::parse(const QByteArray& bytes)
{
    std::vector<qsizetype> windows1252Lines;
    const QString text = vb::decodeTextByLine(bytes, &windows1252Lines);
    parse(text, windows1252Lines);
}

void ProfileLines::setText(const QString& text)
{
    parse(text, {});
}

void ProfileLines::parse(const QString& text, const std::vector<qsizetype>& windows1252Lines)
{
    m_sections.clear();
    m_sectionIndex.clear();
    auto nextWindows1252 = windows1252Lines.begin();
    qsizetype start = 0;
    while (start < text.size()) {
        qsizetype end = start;
        while (end < text.size() && text[end] != u'\r' && text[end] != u'\n')
            ++end;
        const bool windows1252 = nextWindows1252 != windows1252Lines.end() && *nextWindows1252 == start;
        if (windows1252)
            ++nextWindows1252;
        appendLine(text.sliced(start, end - start), windows1252);
        // CR LF, LF or CR.
        if (end + 1 < text.size() && text[end] == u'\r' && text[end + 1] == u'\n')
            ++end;
        start = end + 1;
    }
}

void ProfileLines::appendLine(const QString& text, bool windows1252)
{
    if (const std::optional<QStringView> name = headerNameOf(text)) {
        addSection(text, *name, windows1252);
        return;
    }
    if (m_sections.empty())
        m_sections.emplace_back(); // the lines before the first section belong to none
    m_sections.back().lines.push_back(makeLine(text, windows1252));
}

void ProfileLines::addSection(const QString& header, QStringView name, bool windows1252)
{
    // The first section of a name wins.
    const QString key = canonical(name);
    if (!m_sectionIndex.contains(key))
        m_sectionIndex.insert(key, qsizetype(m_sections.size()));
    m_sections.push_back(Section{header, windows1252, {}});
}

ProfileLines::Line ProfileLines::makeLine(const QString& text, bool windows1252) const
{
    // Only the lines of a named section are keys.
    const bool isKey = !m_sections.back().header.isEmpty() && !headerNameOf(text) && keyEqualsOf(text) >= 0;
    return Line{text, isKey ? canonical(keyNameOf(text)) : QString(), isKey, windows1252};
}

qsizetype ProfileLines::findSection(const QString& name) const
{
    return m_sectionIndex.value(canonical(name), -1);
}

// The first line of the key in the section, or -1.
qsizetype ProfileLines::findKey(const Section& section, const QString& key) const
{
    const auto found = std::find_if(section.lines.begin(), section.lines.end(),
                                    [&key](const Line& line) { return line.isKey && line.key == key; });
    return found == section.lines.end() ? -1 : found - section.lines.begin();
}

bool ProfileLines::read(const QString& section, QAnyStringView key, QString& value) const
{
    const qsizetype si = findSection(section);
    if (si < 0)
        return false;
    const Section& found = m_sections[si];
    const qsizetype li = findKey(found, canonical(key.toString()));
    if (li < 0)
        return false;
    const QStringView text = valueOf(found.lines[li].text);
    if (text == QLatin1StringView(NotFound))
        return false;
    value = text.toString();
    return true;
}

// Every write leaves the lines as reading the file back would give them,
// so a batch answers and writes exactly as one write at a time through the
// file does, also for names the format cannot hold: a key holding "=" is
// read back under the part before it, a key opening with ";" makes a
// comment, and a line that reads as "[...]" opens a section.
void ProfileLines::write(const QString& section, QAnyStringView key, QAnyStringView value)
{
    qsizetype si = findSection(section);
    if (si < 0) {
        const QString header = u'[' + singleLine(trimBlanks(section).toString()) + u']';
        si = qsizetype(m_sections.size());
        addSection(header, *headerNameOf(header), false);
    }
    Section& target = m_sections[si];
    const QString text = singleLine(value.toString());
    const QString keyText = key.toString();
    const qsizetype found = findKey(target, canonical(keyText));
    if (found < 0) {
        insertLine(target, singleLine(trimBlanks(keyText).toString()) + u'=' + text);
        return;
    }
    // The key keeps its spelling in the file.
    Line& line = target.lines[found];
    line.text = keyNameOf(line.text).toString() + u'=' + text;
    line.windows1252 = false;
    // A key opening with "[" and a value holding "]" make a header.
    if (headerNameOf(line.text))
        parse(bytes());
}

// Only blank lines follow the new line, so the section's key order (first
// of a name wins) is kept.
void ProfileLines::insertLine(Section& section, const QString& text)
{
    const auto lastFilled = std::find_if(section.lines.rbegin(), section.lines.rend(), [](const Line& line) {
        return !trimBlanks(line.text).isEmpty();
    });
    const Line line{text, keyEqualsOf(text) >= 0 ? canonical(keyNameOf(text)) : QString(), keyEqualsOf(text) >= 0};
    section.lines.insert(lastFilled.base(), line);
    // A header takes the lines after it into a section of its own.
    if (headerNameOf(text))
        parse(bytes());
}

QByteArray ProfileLines::bytes() const
{
    QByteArray out;
    const auto append = [&out](const QString& text, bool windows1252) {
        out += windows1252 ? vb::encodeWindows1252(text) : text.toUtf8();
        out += "\r\n";
    };
    for (const Section& section : m_sections) {
        if (!section.header.isEmpty())
            append(section.header, section.headerWindows1252);
        for (const Line& line : section.lines)
            append(line.text, line.windows1252);
    }
    // The reader drops one leading byte-order mark: text that starts with
    // those bytes keeps them behind one more.
    static constexpr char kBom[] = "\xef\xbb\xbf";
    if (out.startsWith(kBom))
        out.prepend(kBom);
    return out;
}
