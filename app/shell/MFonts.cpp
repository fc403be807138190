#include "shell/MFonts.h"

#include <QFont>
#include <QFontDatabase>
#include <QStringList>

namespace MFonts {

namespace {

struct FaceMapping {
    const char* face;
    QStringList lookAlikes;
};

// URW and DejaVu faces come with Debian's fonts-urw-base35 and
// fonts-dejavu-core; the later names are fall-backs.
const FaceMapping kMappings[] = {
    {"MS Sans Serif", {QStringLiteral("Nimbus Sans"), QStringLiteral("DejaVu Sans")}},
    {"Arial", {QStringLiteral("Nimbus Sans"), QStringLiteral("Liberation Sans"), QStringLiteral("DejaVu Sans")}},
    {"Calligraphic", {QStringLiteral("Z003"), QStringLiteral("URW Chancery L"), QStringLiteral("DejaVu Serif")}},
    // The arrows of the symbol faces are drawn as Unicode arrows (SymbolText),
    // which DejaVu Sans carries.
    {"Wingdings", {QStringLiteral("DejaVu Sans")}},
    {"Wingdings 3", {QStringLiteral("DejaVu Sans")}},
};

struct SymbolMapping {
    const char* face;
    int code;
    char16_t arrow;
};

const SymbolMapping kSymbols[] = {
    {"Wingdings", 231, u'\u21E6'}, // left
    {"Wingdings", 232, u'\u21E8'}, // right
    {"Wingdings", 233, u'\u21E7'}, // up
    {"Wingdings", 234, u'\u21E9'}, // down
    {"Wingdings 3", 't', u'\u25C0'},
    {"Wingdings 3", 'u', u'\u25B6'},
    {"Wingdings 3", 'p', u'\u25B2'},
    {"Wingdings 3", 'q', u'\u25BC'},
};

// Asks the font database, which also knows faces installed under several
// foundries ("Z003 [urw]").
bool Installed(const QString& face)
{
    return QFontDatabase::hasFamily(face);
}

} // namespace

void InstallSubstitutions()
{
    for (const FaceMapping& mapping : kMappings) {
        const QString face = QString::fromLatin1(mapping.face);
        if (!Installed(face))
            QFont::insertSubstitutions(face, mapping.lookAlikes);
    }
}

QString SymbolText(const QString& face, int code)
{
    if (!Installed(face)) {
        for (const SymbolMapping& symbol : kSymbols) {
            if (symbol.code == code && face.compare(QLatin1String(symbol.face), Qt::CaseInsensitive) == 0)
                return QString(QChar(symbol.arrow));
        }
    }
    return QString(QChar(code));
}

} // namespace MFonts
