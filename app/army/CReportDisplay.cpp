#include "army/CReportDisplay.h"

#include "army/MReportHtml.h"

#include <QFontMetricsF>
#include <QRawFont>
#include <QRegularExpression>
#include <QTextBlock>
#include <QTextBlockFormat>
#include <QTextDocument>
#include <QTextDocumentFragment>
#include <QTextTable>

#include <algorithm>

namespace {

// Qt's cell spacing of an HTML table without a cellspacing=: around every
// cell, and between the cells of a row and the rows of two tables.
constexpr qreal kSpacing = 2;
// Lines appended as HTML kept parsed, the first ones met.
constexpr qsizetype kFragmentsKept = 64;
// Lines kept read, the first ones met.
constexpr qsizetype kLinesKept = 20000;

const QLatin1StringView RowOpen(R"html(<table border="0"><tr>)html");
const QLatin1StringView RowClose("</tr></table>");
const QChar NoBreakSpace(0x00A0);

bool StartsWithNoCase(QStringView text, qsizetype at, QLatin1StringView prefix)
{
    return text.sliced(at).startsWith(prefix, Qt::CaseInsensitive);
}

// The tag's name, lower case: "b" of "<B>", "font" of "<FONT COLOR=...>".
QString TagName(QStringView tag)
{
    qsizetype end = 1;
    while (end < tag.size() && tag[end].isLetterOrNumber())
        ++end;
    return tag.sliced(1, end - 1).toString().toLower();
}

bool IsHeading(const QString& name)
{
    return name.size() == 2 && name[0] == QLatin1Char('h') && name[1] >= QLatin1Char('1') && name[1] <= QLatin1Char('6');
}

// The character an entity stands for; a null QChar for one not known.
QChar Entity(QStringView entity)
{
    static const QHash<QString, QChar> named = {
        {QStringLiteral("amp"), QLatin1Char('&')}, {QStringLiteral("lt"), QLatin1Char('<')},
        {QStringLiteral("gt"), QLatin1Char('>')},  {QStringLiteral("quot"), QLatin1Char('"')},
        {QStringLiteral("apos"), QLatin1Char('\'')}, {QStringLiteral("nbsp"), NoBreakSpace},
    };
    if (entity.startsWith(QLatin1Char('#'))) {
        bool ok = false;
        const uint code = entity.startsWith(QLatin1String("#x"), Qt::CaseInsensitive)
            ? entity.sliced(2).toUInt(&ok, 16)
            : entity.sliced(1).toUInt(&ok, 10);
        // Whitespace and characters outside the basic plane are left to
        // the HTML import.
        if (!ok || code <= 0x20 || code > 0xFFFF || QChar::isSurrogate(code))
            return {};
        return QChar(char16_t(code));
    }
    return named.value(entity.toString());
}

// One attribute of a cell: name="value" or name=value.
bool ReadAttribute(QStringView text, qsizetype& at, QString& name, QString& value)
{
    const qsizetype nameStart = at;
    while (at < text.size() && text[at].isLetter())
        ++at;
    name = text.sliced(nameStart, at - nameStart).toString().toLower();
    if (name.isEmpty() || at >= text.size() || text[at] != QLatin1Char('='))
        return false;
    ++at;
    if (at < text.size() && text[at] == QLatin1Char('"')) {
        const qsizetype end = text.indexOf(QLatin1Char('"'), at + 1);
        if (end < 0)
            return false;
        value = text.sliced(at + 1, end - at - 1).toString();
        at = end + 1;
    } else {
        const qsizetype valueStart = at;
        while (at < text.size() && text[at] != QLatin1Char(' ') && text[at] != QLatin1Char('>'))
            ++at;
        value = text.sliced(valueStart, at - valueStart).toString();
    }
    return true;
}

} // namespace

CReportDisplay::CReportDisplay(QTextDocument* document)
    : m_document(document),
      m_cursor(document)
{
    // Style 0: the report's text without tags.
    StyleOf(QString());
    m_cursor.movePosition(QTextCursor::End);
}

int CReportDisplay::StyleOf(const QString& tags)
{
    auto found = m_styleOf.constFind(tags);
    if (found != m_styleOf.cend())
        return *found;
    // What Qt's HTML import makes of text inside these tags, within the
    // report's font.
    QTextDocument sample;
    sample.setDefaultFont(m_document->defaultFont());
    sample.setHtml(MReportHtml::TextFontOpen + tags + QStringLiteral("x") + MReportHtml::TextFontClose);
    QTextCursor cursor(&sample);
    cursor.setPosition(int(sample.toPlainText().indexOf(QLatin1Char('x'))) + 1);
    const QTextCharFormat format = cursor.charFormat();
    Style added{format, QFontMetricsF(format.font()), QRawFont::fromFont(format.font()), {}, {}};
    added.advances.fill(-1);
    m_styles.append(added);
    const int style = int(m_styles.size() - 1);
    m_styleOf.insert(tags, style);
    return style;
}

// Whether the cell's text is at most width wide. Most text is far from
// its column's width: the sum of its characters' advances settles it
// without shaping (kerning and ligatures move a character by less than a
// pixel); only text near the width is measured.
bool CReportDisplay::Fits(const Cell& cell, qreal width)
{
    qreal sum = 0;
    qsizetype characters = 0;
    for (const Run& run : cell.runs) {
        Style& style = m_styles[run.style];
        for (const QChar c : run.text) {
            if (c.unicode() >= 256)
                return TextWidth(cell) <= width;
            qreal& advance = style.advances[c.unicode()];
            if (advance < 0)
                advance = style.metrics.horizontalAdvance(c);
            sum += advance;
        }
        characters += run.text.size();
    }
    if (sum + characters < width)
        return true;
    if (sum - characters > width)
        return false;
    return TextWidth(cell) <= width;
}

qreal CReportDisplay::TextWidth(const Cell& cell)
{
    qreal width = 0;
    for (const Run& run : cell.runs) {
        Style& style = m_styles[run.style];
        auto found = style.widths.constFind(run.text);
        if (found == style.widths.cend())
            found = style.widths.insert(run.text, style.metrics.horizontalAdvance(run.text));
        width += *found;
    }
    return width;
}

// A row as the writer's templates make it: <table border="0"><tr>, cells
// of valign= and width= only, holding text in simple inline tags (or one
// heading), then </tr></table>.
bool CReportDisplay::ParseRow(QStringView line, QList<Cell>& cells)
{
    if (!line.startsWith(RowOpen, Qt::CaseInsensitive) || !line.endsWith(RowClose, Qt::CaseInsensitive))
        return false;
    const QStringView body = line.sliced(RowOpen.size(), line.size() - RowOpen.size() - RowClose.size());
    qsizetype at = 0;
    cells.clear();
    while (true) {
        while (at < body.size() && body[at] == QLatin1Char(' '))
            ++at;
        if (at == body.size())
            break;
        if (!StartsWithNoCase(body, at, QLatin1StringView("<td")))
            return false;
        at += 3;
        Cell cell;
        while (at < body.size() && body[at] != QLatin1Char('>')) {
            if (body[at] != QLatin1Char(' ') || ++at >= body.size() || body[at] == QLatin1Char('>'))
                return false;
            QString name;
            QString value;
            if (!ReadAttribute(body, at, name, value))
                return false;
            if (name == QLatin1String("width")) {
                bool ok = false;
                const int width = value.toInt(&ok);
                if (!ok || width <= 0)
                    return false;
                cell.width = width;
            } else if (name != QLatin1String("valign") || value.compare(QLatin1String("top"), Qt::CaseInsensitive) != 0) {
                return false;
            }
        }
        if (at >= body.size())
            return false;
        ++at;

        // The cell's content: text and tags up to </td>.
        QStringList open;
        QString text;
        const auto endRun = [&] {
            if (!text.isEmpty())
                cell.runs.append({text, StyleOf(open.join(QString()))});
            text.clear();
        };
        QString whole;
        while (true) {
            if (at >= body.size())
                return false;
            const QChar c = body[at];
            if (c == QLatin1Char('<')) {
                const qsizetype end = body.indexOf(QLatin1Char('>'), at);
                if (end < 0)
                    return false;
                const QStringView tag = body.sliced(at, end - at + 1);
                at = end + 1;
                if (tag.startsWith(QLatin1String("</"))) {
                    const QString name = TagName(tag.sliced(1));
                    if (name == QLatin1String("td")) {
                        if (!open.isEmpty())
                            return false;
                        break;
                    }
                    if (open.isEmpty() || TagName(open.last()) != name || tag.size() != name.size() + 3)
                        return false;
                    endRun();
                    open.removeLast();
                    // A heading holds the whole cell.
                    if (IsHeading(name) && !StartsWithNoCase(body, at, QLatin1StringView("</td>")))
                        return false;
                } else {
                    const QString name = TagName(tag);
                    static const QStringList inlineTags = {QStringLiteral("b"), QStringLiteral("i"),
                                                           QStringLiteral("u"), QStringLiteral("font")};
                    if (IsHeading(name)) {
                        if (!whole.isEmpty() || !open.isEmpty() || tag.size() != 4)
                            return false;
                    } else if (!inlineTags.contains(name) || (name != QLatin1String("font") && tag.size() != name.size() + 2)) {
                        return false;
                    }
                    endRun();
                    open.append(tag.toString());
                }
            } else if (c == QLatin1Char('&')) {
                const qsizetype end = body.indexOf(QLatin1Char(';'), at);
                const QChar decoded = end < 0 ? QChar() : Entity(body.sliced(at + 1, end - at - 1));
                if (decoded.isNull())
                    return false;
                text += decoded;
                whole += decoded;
                at = end + 1;
            } else {
                // Plain text up to the next tag or entity, in one piece.
                qsizetype end = at;
                while (end < body.size() && body[end] != QLatin1Char('<') && body[end] != QLatin1Char('&')) {
                    if (body[end] < QLatin1Char(' ') || body[end] == QLatin1Char('>'))
                        return false;
                    ++end;
                }
                text += body.sliced(at, end - at);
                whole += body.sliced(at, end - at);
                at = end;
            }
        }
        endRun();
        // HTML folds blanks; only text it leaves as it is taken here.
        if (whole.startsWith(QLatin1Char(' ')) || whole.endsWith(QLatin1Char(' '))
            || whole.contains(QLatin1String("  ")))
            return false;
        // The display fills an empty cell with a non-breaking space.
        if (whole.isEmpty())
            cell.runs = {{QString(NoBreakSpace), 0}};
        cells.append(cell);
    }
    return !cells.isEmpty();
}

// Every cell but the last is as wide as its width= (the last one wraps).
// A cell without a width before the last is only taken empty: its place
// does not show. (The page's own width is left out: it changes with the
// window, and the report windows are wider than any row's fixed cells.)
bool CReportDisplay::FitsColumns(const QList<Cell>& cells)
{
    for (qsizetype i = 0; i < cells.size(); ++i) {
        const Cell& cell = cells[i];
        if (!InFont(cell))
            return false;
        const bool last = i + 1 == cells.size();
        if (cell.width < 0) {
            if (!last && (cell.runs.size() != 1 || cell.runs[0].text != QString(NoBreakSpace)))
                return false;
            continue;
        }
        // Close calls go to the table: one pixel of doubt.
        if (!Fits(cell, cell.width - 1))
            return false;
    }
    return true;
}

// Whether the cell's font has all its characters. Others are drawn from
// another font, with its own height, that the row's spacing leaves out.
bool CReportDisplay::InFont(const Cell& cell)
{
    for (const Run& run : cell.runs) {
        for (const QChar c : run.text) {
            if (c.unicode() > 0xFF && !m_styles[run.style].font.supportsCharacter(c))
                return false;
        }
    }
    return true;
}

QString CReportDisplay::DisplayHtml(const QString& fileHtml)
{
    static const QRegularExpression emptyCell(QStringLiteral(R"((<td\b[^>]*>)\s*(</td>))"),
                                              QRegularExpression::CaseInsensitiveOption);
    QString html = fileHtml;
    html.replace(emptyCell, QStringLiteral("\\1&nbsp;\\2"));
    return html;
}

void CReportDisplay::AppendLines(const QStringList& lines, qsizetype from, qsizetype count)
{
    m_cursor.beginEditBlock();
    for (qsizetype i = from; i < from + count; ++i)
        AppendLine(lines[i]);
    m_cursor.endEditBlock();
}

// Most lines of a report come again and again (the column headings above
// every unit, the rule after every entry, the rows of units picked more
// than once): each is read once.
CReportDisplay::Line& CReportDisplay::Read(const QString& line)
{
    auto found = m_lines.find(line);
    if (found != m_lines.end())
        return *found;
    Line read;
    read.row = ParseRow(line, read.cells) && FitsColumns(read.cells);
    if (m_lines.size() < kLinesKept)
        return *m_lines.insert(line, std::move(read));
    m_unkept = std::move(read);
    return m_unkept;
}

void CReportDisplay::AppendLine(const QString& line)
{
    // Always within AppendLines' edit.
    // The page's first paragraph would not keep the room above a row (a
    // first paragraph's top margin is dropped): a first row is a table.
    const bool pageStart = m_document->characterCount() <= 1;
    Line& read = Read(line);
    if (!pageStart && read.row)
        AppendRow(read);
    else
        AppendHtml(line);
}

QList<CReportDisplay::Segment> CReportDisplay::Segments(const QList<Cell>& cells, qsizetype from, qsizetype to)
{
    // Cells are aligned to the top: text in a smaller font than the
    // largest on the line (a heading) is raised from the common baseline.
    qreal ascent = 0;
    for (qsizetype i = from; i < to; ++i) {
        for (const Run& run : cells[i].runs)
            ascent = std::max(ascent, m_styles[run.style].metrics.ascent());
    }
    // Text of one format goes in at once; a tab between cells takes the
    // format before it (it draws nothing and its place is fixed).
    QList<Segment> segments;
    Segment segment{{}, m_styles[0].format};
    const auto flush = [&] {
        if (!segment.text.isEmpty())
            segments.append(segment);
        segment.text.clear();
    };
    int current = -1;
    for (qsizetype i = from; i < to; ++i) {
        if (i > from)
            segment.text += QLatin1Char('\t');
        for (const Run& run : cells[i].runs) {
            if (run.style != current) {
                flush();
                current = run.style;
                const Style& style = m_styles[run.style];
                segment.format = style.format;
                if (style.metrics.ascent() < ascent)
                    segment.format.setBaselineOffset((ascent - style.metrics.ascent()) * 100 / style.metrics.height());
            }
            segment.text += run.text;
        }
    }
    flush();
    return segments;
}

// What a row is drawn with, worked out once for each distinct row.
void CReportDisplay::BuildRow(Line& line)
{
    const QList<Cell>& cells = line.cells;
    // The columns' places from the row's start; a cell without a width
    // only holds a space that does not show.
    // Each is a delimiter tab on a character that a row's text never holds
    // (rows with control characters are tables): it is placed as a left tab
    // is, but Qt measures the rest of the line after a left tab for nothing,
    // every tab again.
    QList<QTextOption::Tab> tabs;
    qreal x = 0;
    for (qsizetype i = 0; i + 1 < cells.size(); ++i) {
        x += (cells[i].width < 0 ? TextWidth(cells[i]) : cells[i].width) + kSpacing;
        tabs.append(QTextOption::Tab(x, QTextOption::DelimiterTab, QChar(u'\0')));
    }
    // Left to right whatever the text, as the page's own import sets every
    // paragraph (a table cell of a right-to-left name included).
    QTextBlockFormat row;
    row.setLayoutDirection(Qt::LeftToRight);
    row.setBottomMargin(kSpacing);
    row.setLeftMargin(kSpacing);
    row.setRightMargin(kSpacing);
    row.setTabPositions(tabs);

    const qsizetype last = cells.size() - 1;
    line.wrapsApart = last > 0 && cells[last].width < 0;
    if (!line.wrapsApart) {
        // Cells of a fixed width hold their text on one line (a page
        // narrower than the row runs over its edge, as the table does).
        row.setNonBreakableLines(cells[last].width >= 0);
        line.text = Segments(cells, 0, cells.size());
    } else {
        // A last cell without a width wraps in its column, its lines spaced
        // by its own font, not by the largest font of the row: it goes in a
        // paragraph of its own, drawn beside the others (the two overlap by
        // the first's height).
        qreal ascent = 0;
        qreal descent = 0;
        for (qsizetype i = 0; i < last; ++i) {
            for (const Run& run : cells[i].runs) {
                ascent = std::max(ascent, m_styles[run.style].metrics.ascent());
                descent = std::max(descent, m_styles[run.style].metrics.descent());
            }
        }
        const qreal height = ascent + descent;
        row.setBottomMargin(-height);
        row.setNonBreakableLines(true);
        line.text = Segments(cells, 0, last);
        line.lastCell.setLayoutDirection(Qt::LeftToRight);
        line.lastCell.setTopMargin(-height);
        line.lastCell.setBottomMargin(kSpacing);
        line.lastCell.setLeftMargin(kSpacing + x);
        line.lastCell.setRightMargin(kSpacing);
        line.lastCellText = Segments(cells, last, last + 1);
    }
    // Block margins collapse: between two rows the spacing of both tables.
    line.rowAfterOther = row;
    line.rowAfterOther.setTopMargin(kSpacing);
    line.rowAfterRow = row;
    line.rowAfterRow.setTopMargin(2 * kSpacing);
    line.built = true;
}

// The formats are the same objects for every row drawn alike, so the
// document finds them without comparing them afresh.
void CReportDisplay::AppendRow(Line& line)
{
    if (!line.built)
        BuildRow(line);
    m_cursor.insertBlock(m_afterRow ? line.rowAfterRow : line.rowAfterOther, m_styles[0].format);
    for (const Segment& segment : std::as_const(line.text))
        m_cursor.insertText(segment.text, segment.format);
    if (line.wrapsApart) {
        m_cursor.insertBlock(line.lastCell, m_styles[0].format);
        for (const Segment& segment : std::as_const(line.lastCellText))
            m_cursor.insertText(segment.text, segment.format);
    }
    m_afterRow = true;
}

void CReportDisplay::AppendHtml(const QString& line)
{
    // A row's bottom margin is dropped before a table: a table after a row
    // keeps the spacing a table above would give it. (Its frame is found
    // only outside the edit.)
    const bool tableAfterRow = m_afterRow && line.startsWith(RowOpen.left(6), Qt::CaseInsensitive);
    if (tableAfterRow)
        m_cursor.endEditBlock();
    const int start = m_cursor.position();
    // Lines such as the rule between entries come again and again: each is
    // parsed once.
    auto fragment = m_fragments.constFind(line);
    if (fragment != m_fragments.cend()) {
        m_cursor.insertFragment(*fragment);
    } else {
        const QTextDocumentFragment parsed = QTextDocumentFragment::fromHtml(
            MReportHtml::TextFontOpen + DisplayHtml(line) + MReportHtml::TextFontClose, m_document);
        if (m_fragments.size() < kFragmentsKept)
            m_fragments.insert(line, parsed);
        m_cursor.insertFragment(parsed);
    }
    // A fragment leaves each paragraph's direction to its text, where the
    // page's own import sets left to right: text that could run right to
    // left (beyond Latin-1, or a character reference) is set so too.
    const bool beyondLatin1 = std::any_of(line.cbegin(), line.cend(), [](QChar c) { return c.unicode() > 0xFF; });
    if (beyondLatin1 || line.contains(QLatin1String("&#"))) {
        QTextBlockFormat leftToRight;
        leftToRight.setLayoutDirection(Qt::LeftToRight);
        const int end = m_cursor.position();
        for (QTextBlock block = m_document->findBlock(start); block.isValid() && block.position() <= end;
             block = block.next())
            QTextCursor(block).mergeBlockFormat(leftToRight);
    }
    if (tableAfterRow) {
        // Inside the table's first cell: its start is the table's edge.
        QTextCursor inside(m_document);
        inside.setPosition(start + 1);
        QTextTable* table = inside.currentTable();
        if (table && table->parentFrame() == m_document->rootFrame()) {
            QTextTableFormat format = table->format();
            format.setTopMargin(format.topMargin() + kSpacing);
            table->setFormat(format);
        }
        m_cursor.beginEditBlock();
    }
    m_afterRow = false;
}
