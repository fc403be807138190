/*
 * Builds report HTML from fixed row templates that hold placeholders such as *NAME and *PTS. A
 * document is HtmlHeader, then the filled rows, then HtmlFooter. The header fills its own colour
 * placeholders from the skin number. FillTemplate does every replacement in a single pass.
 * FormatHtml and ReplaceFormatted wrap a value in tags before it goes into a template.
 */
#include "army/MReportHtml.h"

#include <QVarLengthArray>

namespace MReportHtml {

// The row templates, character for character (the doubled blanks, unquoted
// attribute values and the unclosed first row of the picture heads are
// part of the reports people already have).
const QString RosterHead = QStringLiteral(R"html(<H1>*NAME</H1><br><H3>*DESCR</H3><BR><BR><H3>Total Cost: *PTS</H3><BR><HR><BR>)html");
const QString RosterHeadPicture = QStringLiteral(R"html(<table border="0" cellspacing=3><tr><td valign="Top" width=400><H1>*NAME</H1></td><td valign="Middle" rowspan=2><img src="*PICTURE" alt="army logo"></td><tr><td valign="Top"><H3>*DESCR</H3></td></tr></table><BR><BR><H3>Total Cost: *PTS</H3><BR><HR><BR>)html");
const QString ListHead = QStringLiteral(R"html(<H1>*NAME</H1><br><H3>*DESCR</H3><br><HR><BR>)html");
const QString ListHeadPicture = QStringLiteral(R"html(<table border="0" cellspacing=3><tr><td valign="Top" width=400><H1>*NAME</H1></td><td valign="Middle" rowspan=2><img src="*PICTURE" alt="army logo"></td><tr><td valign="Top"><H3>*DESCR</H3></td></tr></table><BR><HR><BR>)html");
// The column widths match UnitRow cell for cell (250, then five of 25, then 40), so the headings
// line up over the rows. SquadRow keeps the same first six widths and puts its total in a 150-wide
// cell.
const QString UnitColumnHeader = QStringLiteral(R"html(<table border="0"><tr><td valign="Top" width="250"></td> <td valign="Top" width="25"><b>MV</b></td> <td valign="Top" width="25"><b>SS</b></td>  <td valign="Top" width="25"><b>FA</b></td> <td valign="Top" width="25"><b>PF</b></td>  <td valign="Top" width="25"><b>DP</b></td><td valign="Top" width="40"><b>PTS</b></td><TD><B>EQUIPMENT</B></TD></tr></table>)html");
const QString UnitRow = QStringLiteral(R"html(<table border="0"><tr><td valign="Top" width="250">*NAME</td> <td valign="Top" width="25">*MV</td> <td valign="Top" width="25">*SS</td>  <td valign="Top" width="25">*FA</td> <td valign="Top" width="25">*PF</td><td valign="Top" width="25">*DP</td><td valign="Top" width="40">*PTS</td><td>*EQ</td></tr></table>)html");
const QString SquadRow = QStringLiteral(R"html(<table border="0"><tr><td valign="Top" width="250">*NAME</td> <td valign="Top" width="25"><b>MV</b></td> <td valign="Top" width="25"><b>SS</b></td>  <td valign="Top" width="25"><b>FA</b></td> <td valign="Top" width="25"><b>PF</b></td>  <td valign="Top" width="25"><b>DP</b></td><td valign="Top" width="150"><b>PTS (TOT: *PTS)</b></td></tr></table>)html");
// WeaponHeader and WeaponRow share the widths 200, 50, 65, 25 and 150. AccessoryHeader and
// AccessoryRow share the same widths without the 25-wide Pen column.
const QString WeaponHeader = QStringLiteral(R"html(<table border="0"><tr><td valign="Top" width="200"><b>WEAPON</b></td> <td valign="Top" width="50"><b>PTS</b></td> <td valign="Top" width="65"><b>Class</b></td> <td valign="Top" width="25"><b>Pen</b></td><td valign="Top" width="150"><b>Properties</b></td><td valign="Top"><b>Description</b></td></tr></table>)html");
const QString WeaponRow = QStringLiteral(R"html(<table border="0"><tr><td valign="Top" width="200">*NAME</td> <td valign="Top" width="50">*PTS</td> <td valign="Top" width="65">*CLASS</td> <td valign="Top" width="25">*PEN</td><td valign="Top" width="150">*PROPS</td><td valign="Top">*DESCR</td></tr></table>)html");
const QString AccessoryHeader = QStringLiteral(R"html(<table border="0"><tr><td valign="Top" width="200"><b>ACCESSORY</b></td> <td valign="Top" width="50"><b>PTS</b></td> <td valign="Top" width="65"><b>Class</b></td> <td valign="Top" width="150"><b>Properties</b></td><td valign="Top"><b>Description</b></td></tr></table>)html");
const QString AccessoryRow = QStringLiteral(R"html(<table border="0"><tr><td valign="Top" width="200">*NAME</td> <td valign="Top" width="50">*PTS</td> <td valign="Top" width="65">*CLASS</td> <td valign="Top" width="150">*PROPS</td><td valign="Top">*DESCR</td></tr></table>)html");
const QString Separator = QStringLiteral(R"html(<HR><BR>)html");
const QString TextFontOpen = QStringLiteral(R"html(<FONT FACE="ARIAL">)html");
const QString TextFontClose = QStringLiteral("</FONT>");

namespace {

const QString LineEnd = QStringLiteral("\r\n");

const QString BackgroundPlaceholder = QStringLiteral("*BGCOLOR");
const QString TextColorPlaceholder = QStringLiteral("*TXTCOLOR");

constexpr int32_t FantasySkin = 2;

} // namespace

QString BackgroundColor(int32_t skin)
{
    // Only skin 2 gets the light colours; every other number, including out-of-range ones, gets
    // the dark ones.
    return skin == FantasySkin ? QStringLiteral("#FFFFD3") : QStringLiteral("black");
}

QString TextColor(int32_t skin)
{
    return skin == FantasySkin ? QStringLiteral("#700000") : QStringLiteral("#B0B0FF");
}

QString HtmlHeader(int32_t skin)
{
    // The BODY line holds the two colour placeholders and ends with the opened text font, which
    // HtmlFooter closes.
    const QString header = QStringLiteral("<HTML>") + LineEnd
        + QStringLiteral(R"html(<BODY BGCOLOR="*BGCOLOR" text="*TXTCOLOR"> )html") + TextFontOpen + LineEnd;
    return FillTemplate(header, {{BackgroundPlaceholder, BackgroundColor(skin)},
                                 {TextColorPlaceholder, TextColor(skin)}});
}

QString HtmlFooter()
{
    return TextFontClose + QStringLiteral("</BODY>") + LineEnd + QStringLiteral("</HTML>") + LineEnd;
}

QString SectionTitle(const QString& title)
{
    return QStringLiteral(R"html(<table border="0"><tr><td valign="Top" width="250"><FONT COLOR="#00FF00"><b>)html")
        + title
        + QStringLiteral(R"html(</b></FONT></td> <td></td> <td></td> <td></td><td></td><td></td></tr></table>)html");
}

QString CrewLabel(int category)
{
    // Any category outside 0 to 3 gives an empty label.
    switch (category) {
    case 0: return QStringLiteral("Fully exposed crew: ");
    case 1: return QStringLiteral("Partially exposed crew: ");
    case 2: return QStringLiteral("Fully enclosed crew: ");
    case 3: return QStringLiteral("Fully enclosed life supported crew: ");
    default: return {};
    }
}

QString HtmlEscape(const QString& value)
{
    return value.toHtmlEscaped();
}

// Example: FormatHtml("x", Bold | Italic, "td") gives "<td><b><i>x</i></b></td>". The text itself
// goes in as given, not escaped.
QString FormatHtml(const QString& text, uint8_t flags, const QString& tag)
{
    QString result;
    if (!tag.isEmpty())
        result += QLatin1Char('<') + tag + QLatin1Char('>');
    if (flags & Bold)
        result += QStringLiteral("<b>");
    if (flags & Italic)
        result += QStringLiteral("<i>");
    if (flags & Underline)
        result += QStringLiteral("<u>");
    result += text;
    if (flags & Underline)
        result += QStringLiteral("</u>");
    if (flags & Italic)
        result += QStringLiteral("</i>");
    if (flags & Bold)
        result += QStringLiteral("</b>");
    if (!tag.isEmpty())
        result += QStringLiteral("</") + tag + QLatin1Char('>');
    return result;
}

QString FillTemplate(const QString& templ, const QList<Fill>& fills)
{
    // Placeholders are only looked for where one could start; the text
    // between goes across in one piece. (Large reports fill tens of
    // thousands of rows.)
    QVarLengthArray<QChar, 4> starts;
    // The set holds each distinct first character of the non-empty placeholders. With no
    // placeholders at all it is empty, and the template is walked character by character and
    // copied whole.
    for (const Fill& fill : fills) {
        // Case-sensitive; an empty placeholder would match everywhere.
        if (!fill.first.isEmpty() && !starts.contains(fill.first.front()))
            starts.append(fill.first.front());
    }
    const QStringView view(templ);
    QString result;
    // Room for twice the template's size, so most fills need no further growth.
    result.reserve(templ.size() * 2);
    qsizetype pos = 0;
    qsizetype copied = 0;
    while (pos < view.size()) {
        // The templates' placeholders all start with one character: the
        // next one is found by a search, not a test of every character.
        if (starts.size() == 1) {
            pos = view.indexOf(starts.front(), pos);
            // No further start character anywhere: the loop ends, and the tail is copied after it.
            if (pos < 0)
                break;
        } else if (!starts.contains(view[pos])) {
            ++pos;
            continue;
        }
        const Fill* match = nullptr;
        // Placeholders are tried in list order and the first that matches wins, so a placeholder
        // that begins another must be listed after it. Example: with *PT listed before *PTS, the
        // text "*PTS" would become the *PT value followed by "S".
        for (const Fill& fill : fills) {
            if (!fill.first.isEmpty() && view.sliced(pos).startsWith(fill.first)) {
                match = &fill;
                break;
            }
        }
        if (match) {
            // The untouched stretch since the last replacement is copied in one piece, then the
            // value is added. pos then jumps past the placeholder, so a value is never searched
            // again.
            result += view.sliced(copied, pos - copied);
            result += match->second;
            pos += match->first.size();
            copied = pos;
        } else {
            // A start character that begins no placeholder is kept as text, and the search goes on
            // one character later.
            ++pos;
        }
    }
    result += view.sliced(copied);
    return result;
}

QString ReplaceFormatted(const QString& templ, const QString& placeholder, const QString& value,
                         uint8_t flags, const QString& tag)
{
    // Example: ReplaceFormatted(UnitRow, "*NAME", "Scout", Bold, "") puts "<b>Scout</b>" in place
    // of every *NAME.
    return FillTemplate(templ, {{placeholder, FormatHtml(value, flags, tag)}});
}

} // namespace MReportHtml
