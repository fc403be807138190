#include "ProfileStream.h"

#include "ProfileSyntax.h"

#include <algorithm>

using namespace ProfileSyntax;

namespace {

// Printable ASCII, no lower-case letter and no blank: a name the file
// holds as given, which is its own canonical form.
bool isPlain(char c)
{
    return c > 0x20 && c < 0x7F && !(c >= 'a' && c <= 'z');
}

bool isPlainSection(QByteArrayView name)
{
    return !name.isEmpty()
           && std::all_of(name.begin(), name.end(), [](char c) { return isPlain(c) && c != '[' && c != ']'; });
}

// A key line of its own name: no "=" in the name, no comment, no header.
bool isPlainKey(QByteArrayView name)
{
    return !name.isEmpty() && name.front() != ';' && name.front() != '['
           && std::all_of(name.begin(), name.end(), [](char c) { return isPlain(c) && c != '='; });
}

// The name as its bytes; false for a name beyond ASCII, which is never
// plain.
bool asciiName(QAnyStringView name, NameBuffer& buffer)
{
    buffer.clear();
    return appendAscii(name, buffer);
}

} // namespace

ProfileStream::ProfileStream(qsizetype expectedBytes)
{
    if (expectedBytes > 0)
        m_bytes.reserve(expectedBytes);
}

bool ProfileStream::write(const QString& section, QAnyStringView key, QAnyStringView value)
{
    NameBuffer name;
    if (!asciiName(key, name) || !isPlainKey(QByteArrayView(name.data(), name.size())))
        return false;
    const QByteArrayView keyName(name.data(), name.size());
    if (m_section && section == *m_section) {
        if (holdsKey(keyName))
            return false;
    } else if (!openSection(section)) {
        return false;
    }
    m_keys.push_back(Span{m_bytes.size(), keyName.size()});
    m_bytes.append(keyName).append('=');
    appendValue(value);
    m_bytes.append("\r\n");
    return true;
}

// Appends the header of a section not written before.
bool ProfileStream::openSection(const QString& section)
{
    NameBuffer name;
    if (!asciiName(section, name) || !isPlainSection(QByteArrayView(name.data(), name.size()))
        || m_sections.contains(section))
        return false;
    m_sections.insert(section);
    m_section = section;
    m_keys.clear();
    m_bytes.append('[').append(name.data(), name.size()).append("]\r\n");
    return true;
}

bool ProfileStream::holdsKey(QByteArrayView key) const
{
    return std::any_of(m_keys.begin(), m_keys.end(), [&](const Span& held) {
        return QByteArrayView(m_bytes).sliced(held.offset, held.size) == key;
    });
}

// As ProfileLines stores a value: a line break becomes a blank, a lone
// surrogate what the UTF-8 encoder makes of it.
void ProfileStream::appendValue(QAnyStringView value)
{
    QVarLengthArray<char, 256> ascii;
    if (appendAscii(value, ascii)) {
        std::replace_if(ascii.begin(), ascii.end(), [](char c) { return c == '\r' || c == '\n'; }, ' ');
        m_bytes.append(ascii.data(), ascii.size());
        return;
    }
    QString text = value.toString();
    text.replace(u'\r', u' ').replace(u'\n', u' ');
    m_bytes.append(text.toUtf8());
}
