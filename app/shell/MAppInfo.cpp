/*
 * Gives the program's fixed texts and version figures; the version parts come from values the
 * build supplies, and the version strings and the long notice are built from the shorter pieces,
 * so each figure is written in one place only.
 */
#include "shell/MAppInfo.h"

namespace MAppInfo {

QString Title()
{
    return QStringLiteral("Veldmark2");
}

// The build passes the project's version, so the program, its files and its
// About box never disagree.
int VersionMajor() { return VELDMARK_VERSION_MAJOR; }
int VersionMinor() { return VELDMARK_VERSION_MINOR; }
int VersionRevision() { return VELDMARK_VERSION_REVISION; }

// Joins major and minor with a dot: major 2 and minor 2 give "2.2".
QString ShortVersion()
{
    return QString::number(VersionMajor()) + QLatin1Char('.') + QString::number(VersionMinor());
}

// Appends the revision to ShortVersion: with revision 5 this gives "2.2.5".
QString FullVersion()
{
    return ShortVersion() + QLatin1Char('.') + QString::number(VersionRevision());
}

QString MakerNotice()
{
    return QStringLiteral("\u00A9 2024 Veldmark Works");
}

// The paragraphs are joined by "\n\n", which leaves an empty line between them, and the text ends
// with MakerNotice, so changing that notice changes both texts.
QString MakerFullNotice()
{
    return QStringLiteral("Veldmark2 helps players of Ferrox Muster design units, weapons and "
                          "accessories, compose squads, army lists and army rosters, and work out "
                          "their point costs by the rules of the second edition.")
        + QStringLiteral("\n\n")
        + QStringLiteral("Ferrox Muster and its rules belong to their authors. This program is an "
                         "unofficial aid for players and comes without any warranty.")
        + QStringLiteral("\n\n")
        + QStringLiteral("You may copy and share the program freely, but not sell it.")
        + QStringLiteral("\n\n") + MakerNotice();
}

QString WebAddress()
{
    return QStringLiteral("veldmark.example.org");
}

} // namespace MAppInfo
