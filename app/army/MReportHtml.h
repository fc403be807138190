#pragma once

#include <QList>
#include <QPair>
#include <QString>

#include <cstdint>

// The HTML pieces every report is made of: the fixed row templates, the
// document header and footer in the skin's colours, and the few text helpers
// that put values into them. Nothing here touches a file or a game object.
namespace MReportHtml {

// Flags of FormatHtml; other bits are ignored.
enum FormatFlag : uint8_t { Bold = 1, Italic = 2, Underline = 4 };

// Templates, written one per line exactly as they stand.
extern const QString RosterHead;
extern const QString RosterHeadPicture;
extern const QString ListHead;
extern const QString ListHeadPicture;
extern const QString UnitColumnHeader;
extern const QString UnitRow;
extern const QString SquadRow;
extern const QString WeaponHeader;
extern const QString WeaponRow;
extern const QString AccessoryHeader;
extern const QString AccessoryRow;
extern const QString Separator;
// The report's text font: the BODY line ends by opening it, the footer
// starts by closing it.
extern const QString TextFontOpen;
extern const QString TextFontClose;

// Colours of the document frame: skin 2 (Fantasy) is light, every other
// skin number dark.
QString BackgroundColor(int32_t skin);
QString TextColor(int32_t skin);

// "<HTML>" and the BODY line, each ended by CR LF.
QString HtmlHeader(int32_t skin);
// "</FONT></BODY>" and "</HTML>", each ended by CR LF.
QString HtmlFooter();

// The army list's section title row (green whatever the skin).
QString SectionTitle(const QString& title);

// "Fully exposed crew: " ... for crew categories 0 to 3; "" otherwise.
QString CrewLabel(int category);

// A data value as text that shows as itself: & < > and " become character
// references.
QString HtmlEscape(const QString& value);

// text wrapped in the optional tag, then bold, italic, underline (closed in
// the reverse order).
QString FormatHtml(const QString& text, uint8_t flags, const QString& tag);

// One placeholder and what takes its place.
using Fill = QPair<QString, QString>;

// Replaces every occurrence of each placeholder in one left-to-right pass
// over the template: text put in is never searched again, so a value that
// happens to contain another placeholder is shown as it is.
QString FillTemplate(const QString& templ, const QList<Fill>& fills);

// Every occurrence of placeholder replaced by FormatHtml of value.
QString ReplaceFormatted(const QString& templ, const QString& placeholder, const QString& value,
                         uint8_t flags, const QString& tag);

} // namespace MReportHtml
