/*
 * Checks the MReportHtml helpers against exact expected strings. It covers FormatHtml wrapping,
 * FillTemplate and ReplaceFormatted substitution, HtmlEscape, the skin-dependent page header and
 * the fixed footer.
 */
#include "army/MReportHtml.h"

#include <gtest/gtest.h>

namespace {

using namespace MReportHtml;

struct FormatCase {
    const char* tag;
    uint8_t flags;
    const char* expected;
};

TEST(ReportHtmlTest, FormatHtmlWrapsInTagThenBoldItalicUnderline)
{
    // The cases show the nesting order: the tag is outermost, then b, then i, with u innermost. An
    // empty tag adds no element, so flags 0 with an empty tag returns the text unchanged.
    const FormatCase cases[] = {
        {"", 0, "text"},
        {"H3", 0, "<H3>text</H3>"},
        {"", Bold, "<b>text</b>"},
        {"", Bold | Italic | Underline, "<b><i><u>text</u></i></b>"},
        {"p", Italic, "<p><i>text</i></p>"},
        {"", 0xF8, "text"}, // bits above 4 mean nothing
    };
    for (const FormatCase& c : cases) {
        SCOPED_TRACE(c.expected);
        EXPECT_EQ(FormatHtml(QStringLiteral("text"), c.flags, QString::fromLatin1(c.tag)),
                  QString::fromLatin1(c.expected));
    }
}

TEST(ReportHtmlTest, FillTemplateReplacesEveryOccurrenceWithCaseButNeverItsOwnOutput)
{
    // Both keys are filled in one pass. The value for *NAME contains *DESCR and the value for
    // *DESCR contains *NAME, yet neither inserted value is expanded again. Matching is case
    // sensitive, so the lowercase *name stays as written.
    const QString filled = FillTemplate(QStringLiteral("*NAME|*name|*NAME|*DESCR"),
                                        {{QStringLiteral("*NAME"), QStringLiteral("A *DESCR")},
                                         {QStringLiteral("*DESCR"), QStringLiteral("*NAME")}});
    EXPECT_EQ(filled, QStringLiteral("A *DESCR|*name|A *DESCR|*NAME"));
}

TEST(ReportHtmlTest, ReplaceFormattedFormatsTheValue)
{
    EXPECT_EQ(ReplaceFormatted(QStringLiteral("<td>*NAME</td>*NAME"), QStringLiteral("*NAME"),
                               QStringLiteral("Trooper"), Bold, QString()),
              QStringLiteral("<td><b>Trooper</b></td><b>Trooper</b>"));
}

TEST(ReportHtmlTest, EscapeTurnsMarkupIntoCharacterReferences)
{
    // Only <, >, & and the double quote become references. The trailing single quote passes
    // through unchanged.
    EXPECT_EQ(HtmlEscape(QStringLiteral("a<b>&\"c\"'")),
              QStringLiteral("a&lt;b&gt;&amp;&quot;c&quot;'"));
}

TEST(ReportHtmlTest, HeaderTakesTheSkinsColoursAndOnlyFantasyIsLight)
{
    struct Case {
        int32_t skin;
        const char* body;
    };
    // Skin 2 is the only one with the light page colours. Skins 0, 1 and 3 all give the dark page.
    const Case cases[] = {
        {0, R"(<BODY BGCOLOR="black" text="#B0B0FF"> <FONT FACE="ARIAL">)"},
        {1, R"(<BODY BGCOLOR="black" text="#B0B0FF"> <FONT FACE="ARIAL">)"},
        {2, R"(<BODY BGCOLOR="#FFFFD3" text="#700000"> <FONT FACE="ARIAL">)"},
        {3, R"(<BODY BGCOLOR="black" text="#B0B0FF"> <FONT FACE="ARIAL">)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.skin);
        // The header is the HTML line followed by the BODY and FONT line, each ending in CR LF.
        EXPECT_EQ(HtmlHeader(c.skin), QStringLiteral("<HTML>\r\n") + QString::fromLatin1(c.body) + QStringLiteral("\r\n"));
    }
    EXPECT_EQ(HtmlFooter(), QStringLiteral("</FONT></BODY>\r\n</HTML>\r\n"));
}

} // namespace
