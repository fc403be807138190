#pragma once

#include <QAbstractTextDocumentLayout>
#include <QImage>
#include <QPainter>
#include <QPalette>
#include <QStringList>
#include <QTextBrowser>
#include <QTextDocument>

// Pages of a report view drawn off screen, to compare two display
// documents of one report pixel for pixel.
namespace ReportPages {

// The document laid out as the browser lays out its own, in its font, at
// the width of a report window (or the width given).
inline void LayOutAs(QTextDocument& page, const QTextBrowser& browser, qreal width = 760)
{
    page.setDefaultFont(browser.document()->defaultFont());
    page.setDocumentMargin(browser.document()->documentMargin());
    page.setTextWidth(width);
}

// One screen of the page, from top, as drawn in the palette's colours.
inline QImage Screen(QTextDocument& page, const QPalette& palette, qreal top)
{
    const QRectF screen(0, top, page.textWidth(), 600);
    QImage image(screen.size().toSize(), QImage::Format_RGB32);
    image.fill(palette.color(QPalette::Base));
    QPainter painter(&image);
    painter.translate(0, -top);
    QAbstractTextDocumentLayout::PaintContext context;
    context.palette = palette;
    context.clip = screen;
    page.documentLayout()->draw(&painter, context);
    return image;
}

// The page's text cell by cell, in order: a table puts every cell on a
// line of its own, a row drawn as a paragraph separates them by tabs.
// Empty lines (between tables, around rules) are left out.
inline QStringList CellTexts(const QTextDocument& page)
{
    QString text = page.toPlainText();
    text.replace(QLatin1Char('\t'), QLatin1Char('\n'));
    QStringList cells = text.split(QLatin1Char('\n'));
    cells.removeAll(QString());
    return cells;
}

} // namespace ReportPages
