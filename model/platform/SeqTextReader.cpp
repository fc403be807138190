/*
 * Parses items separated by commas or line ends from text held wholly in memory. open or openText
 * loads the text, nextItem moves a cursor past one item and its separator, and the typed reads
 * convert that item. Every read needs an earlier open; close resets the text, cursor and open
 * flag. Whether an item was quoted travels with it, so a quoted "#TRUE#" stays text.
 */
#include "SeqTextReader.h"

#include "CodePage.h"
#include "FileServices.h"
#include "VbConvert.h"
#include "VbError.h"

#include <cmath>
#include <limits>

namespace vb {

namespace {

const QString kTrue = QStringLiteral("#TRUE#");
const QString kFalse = QStringLiteral("#FALSE#");

bool isBlank(QChar c) { return c == u' ' || c == u'\t'; }
bool isLineEnd(QChar c) { return c == u'\r' || c == u'\n'; }
bool endsUnquoted(QChar c) { return c == u',' || isLineEnd(c); }

} // namespace

void SeqTextReader::open(const QString& path)
{
    close();
    m_text = decodeText(readFileBytes(path));
    m_open = true;
}

void SeqTextReader::openText(const QString& text)
{
    close();
    m_text = text;
    m_open = true;
}

void SeqTextReader::close()
{
    m_text.clear();
    m_pos = 0;
    m_open = false;
}

bool SeqTextReader::atEnd() const
{
    // Scans on a copy of the cursor, so atEnd consumes nothing.
    qsizetype pos = m_pos;
    while (pos < m_text.size() && (isBlank(m_text[pos]) || isLineEnd(m_text[pos])))
        ++pos;
    return pos >= m_text.size();
}

SeqTextReader::RawItem SeqTextReader::nextItem()
{
    if (!m_open)
        throw VbError(ErrBadFileName);
    // Line ends between items are separators like commas; blank lines hold no item.
    const qsizetype size = m_text.size();
    while (m_pos < size && (isBlank(m_text[m_pos]) || isLineEnd(m_text[m_pos])))
        ++m_pos;
    if (m_pos >= size)
        throw VbError(ErrInputPastEnd);

    RawItem item;
    if (m_text[m_pos] == u'"') {
        // A quoted text has no escape for a quote: it ends at the next one.
        const qsizetype start = m_pos + 1;
        // With no closing quote the item runs to the end of the text, and the cursor is clamped to
        // size, so the next read raises past-end.
        qsizetype close = m_text.indexOf(u'"', start);
        if (close < 0)
            close = size;
        item.text = m_text.sliced(start, close - start);
        item.quoted = true;
        // For example `"ab"cd,1` yields ab, skips cd, and the next read starts at 1.
        m_pos = qMin(close + 1, size);
        // Anything between the closing quote and the separator is dropped.
        while (m_pos < size && !endsUnquoted(m_text[m_pos]))
            ++m_pos;
    } else {
        const qsizetype start = m_pos;
        // Leading blanks were skipped above, but trailing blanks before the separator stay, e.g. `
        // 12 ,` gives "12 ".
        while (m_pos < size && !endsUnquoted(m_text[m_pos]))
            ++m_pos;
        item.text = m_text.sliced(start, m_pos - start);
    }

    // Consume the separator: a comma or one line end (CR LF, LF or CR).
    if (m_pos < size) {
        // Only one separator is consumed. The next call skips blanks and line ends first, so empty
        // lines between items do no harm.
        if (m_text[m_pos] == u'\r' && m_pos + 1 < size && m_text[m_pos + 1] == u'\n')
            m_pos += 2;
        else
            ++m_pos;
    }
    return item;
}

QString SeqTextReader::readText()
{
    return nextItem().text;
}

namespace {

double numberOf(const QString& text, bool quoted)
{
    if (!quoted) {
        // Booleans count only when unquoted. Anything else goes to the lenient scan, so "abc"
        // reads as 0 and "12xy" as 12.
        if (text == kTrue)
            return -1.0;
        if (text == kFalse)
            return 0.0;
    }
    return lenientNumber(text);
}

} // namespace

int16_t SeqTextReader::readInt16()
{
    const RawItem item = nextItem();
    return strictInt16(numberOf(item.text, item.quoted));
}

int32_t SeqTextReader::readInt32()
{
    const RawItem item = nextItem();
    return strictInt32(numberOf(item.text, item.quoted));
}

float SeqTextReader::readSingle()
{
    const RawItem item = nextItem();
    const double value = numberOf(item.text, item.quoted);
    const auto single = static_cast<float>(value);
    if (std::isinf(single))
        throw VbError(ErrOverflow);
    return single;
}

double SeqTextReader::readDouble()
{
    const RawItem item = nextItem();
    const double value = numberOf(item.text, item.quoted);
    // The lenient scan gives an infinity for magnitudes beyond the double range, e.g. 1e400; that
    // is raised as Overflow instead.
    if (std::isinf(value))
        throw VbError(ErrOverflow);
    return value;
}

QVariant SeqTextReader::readAny()
{
    const RawItem item = nextItem();
    if (item.quoted)
        return item.text;
    if (item.text == kTrue)
        return true;
    if (item.text == kFalse)
        return false;
    // Unquoted text that is not one whole number, e.g. "12abc", comes back unchanged as a QString.
    // Overflow is swallowed too, so "1e400" stays text.
    try {
        return strictDouble(item.text);
    } catch (const VbError&) {
        return item.text;
    }
}

} // namespace vb
