#pragma once

#include <QString>

// The font faces the windows ask for by name come from Windows ("MS Sans
// Serif", "Arial", the Fantasy skin's "Calligraphic", the arrow faces
// "Wingdings" and "Wingdings 3"); here they are mapped to faces that are
// installed.
namespace MFonts {

// Maps every such face that is not installed to installed look-alikes
// (QFont substitutions). Run once at start-up, before any window.
void InstallSubstitutions();

// The caption that shows character code of the symbol face: the character
// itself when the face is installed, otherwise the matching Unicode arrow
// (the character itself when there is none).
QString SymbolText(const QString& face, int code);

} // namespace MFonts
