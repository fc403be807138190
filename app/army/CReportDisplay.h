#pragma once

#include <QFontMetricsF>
#include <QHash>
#include <QList>
#include <QRawFont>
#include <QString>
#include <QStringView>
#include <QTextBlockFormat>
#include <QTextCharFormat>
#include <QTextCursor>
#include <QTextDocumentFragment>

#include <array>

class QTextDocument;

// Appends report lines to a display document without a text table per
// row. Qt's rich text takes tables slowly (every table is a frame, and
// every frame added makes the document rescan all its fragments), and a
// large report holds two one-row tables per entry.
//
// A row the writer makes as a one-row table of fixed-width cells becomes
// one paragraph: its cells sit at tab stops where the table layout puts
// its columns (each cell as wide as its width=, Qt's default cell spacing
// of 2 between and around them), and a last cell without a width wraps
// indented to its column, as it wraps inside its cell. The cells' text
// keeps the formats the HTML gives it (taken from Qt's own HTML import).
// Any other line, or a row that would not look the same as a paragraph
// (a cell wider than its column, markup other than simple inline
// formatting, characters its font lacks), is appended as HTML.
class CReportDisplay {
public:
    // Appends at the end of document, which holds the report's start.
    explicit CReportDisplay(QTextDocument* document);

    // lines[from] to lines[from + count - 1], as one edit.
    void AppendLines(const QStringList& lines, qsizetype from, qsizetype count);

    // The HTML a report file's text is shown as: the file stays as
    // written, only the display fills empty table cells (else a rule after
    // a row with empty last cells is drawn beside it).
    static QString DisplayHtml(const QString& fileHtml);

private:
    void AppendLine(const QString& line);
    // The format of text inside some HTML tags (the key of m_styleOf).
    struct Style {
        QTextCharFormat format;
        QFontMetricsF metrics;
        // The font itself, without the fonts Qt falls back on.
        QRawFont font;
        QHash<QString, qreal> widths;
        // The advances of the Latin-1 characters, negative until measured.
        std::array<qreal, 256> advances;
    };
    struct Run {
        QString text;
        int style = 0;
    };
    struct Cell {
        // The width= of the cell; negative when it has none.
        qreal width = -1;
        QList<Run> runs;
    };

    // Text of one format, to insert at once.
    struct Segment {
        QString text;
        QTextCharFormat format;
    };

    // A line read: a row to draw as a paragraph, or not; a row's formats
    // and text once it has been drawn.
    struct Line {
        bool row = false;
        QList<Cell> cells;
        bool built = false;
        // The row's paragraph after a row and after anything else.
        QTextBlockFormat rowAfterRow;
        QTextBlockFormat rowAfterOther;
        QList<Segment> text;
        // A last cell that wraps apart from the row, in its own paragraph.
        bool wrapsApart = false;
        QTextBlockFormat lastCell;
        QList<Segment> lastCellText;
    };

    Line& Read(const QString& line);
    bool ParseRow(QStringView line, QList<Cell>& cells);
    bool FitsColumns(const QList<Cell>& cells);
    bool InFont(const Cell& cell);
    void BuildRow(Line& line);
    void AppendRow(Line& line);
    QList<Segment> Segments(const QList<Cell>& cells, qsizetype from, qsizetype to);
    void AppendHtml(const QString& line);
    int StyleOf(const QString& tags);
    bool Fits(const Cell& cell, qreal width);
    qreal TextWidth(const Cell& cell);

    QTextDocument* m_document;
    QTextCursor m_cursor;
    // The last paragraph appended was a row.
    bool m_afterRow = false;
    QList<Style> m_styles;
    QHash<QString, int> m_styleOf;
    QHash<QString, QTextDocumentFragment> m_fragments;
    QHash<QString, Line> m_lines;
    Line m_unkept;
};
