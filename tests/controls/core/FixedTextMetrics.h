#pragma once

#include "core/MSeams.h"

#include <QFont>
#include <QSize>
#include <QString>
#include <QStringList>

#include <cmath>

// Installs text measuring that does not depend on the fonts installed: every
// character is CharWidth(font) pixels wide and every line LineHeight(font)
// pixels high (6 and 13 for the default 8.25-point font); "&" access-key
// marks count as drawn only when doubled. Restores the real measuring when
// it ends.
class FixedTextMetrics {
public:
    FixedTextMetrics() { MSeams::SetTextMeasurer(&Measure); }
    ~FixedTextMetrics() { MSeams::SetTextMeasurer({}); }
    FixedTextMetrics(const FixedTextMetrics&) = delete;
    FixedTextMetrics& operator=(const FixedTextMetrics&) = delete;

    static int CharWidth(const QFont& font)
    {
        return qMax(1, int(std::floor(font.pointSizeF() * 0.75)));
    }
    static int LineHeight(const QFont& font) { return 2 * CharWidth(font) + 1; }

    static QSize Measure(const QString& text, const QFont& font, int wrapWidth, bool mnemonic)
    {
        QString shown = text;
        if (mnemonic)
            shown.replace(QStringLiteral("&&"), QStringLiteral("\x01")).remove(QLatin1Char('&'))
                .replace(QLatin1Char('\x01'), QLatin1Char('&'));
        const int charWidth = CharWidth(font);
        int widest = 0;
        int lines = 0;
        for (const QString& paragraph : shown.split(QLatin1Char('\n'))) {
            if (wrapWidth < 0) {
                widest = qMax(widest, int(paragraph.size()) * charWidth);
                ++lines;
                continue;
            }
            // Greedy word wrap; a word wider than the width gets a line of its own.
            int lineWidth = 0;
            ++lines;
            for (const QString& word : paragraph.split(QLatin1Char(' '))) {
                const int wordWidth = int(word.size()) * charWidth;
                const int withWord = lineWidth == 0 ? wordWidth : lineWidth + charWidth + wordWidth;
                if (lineWidth > 0 && withWord > wrapWidth) {
                    ++lines;
                    lineWidth = wordWidth;
                } else {
                    lineWidth = withWord;
                }
                widest = qMax(widest, lineWidth);
            }
        }
        return QSize(widest, lines * LineHeight(font));
    }
};
