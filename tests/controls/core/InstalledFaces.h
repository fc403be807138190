#pragma once

#include "core/MSeams.h"

#include <QString>

// Answers the controls' question "is this face installed?" while alive:
// every face is, "Wingdings 3" (the glyph face of the slider's jogs and the
// choice list's drop button) only when glyphFace is true.
class InstalledFaces {
public:
    explicit InstalledFaces(bool glyphFace)
    {
        MSeams::SetFaceProbe([glyphFace](const QString& face) {
            return glyphFace || face != QLatin1String("Wingdings 3");
        });
    }
    ~InstalledFaces() { MSeams::SetFaceProbe({}); }
    InstalledFaces(const InstalledFaces&) = delete;
    InstalledFaces& operator=(const InstalledFaces&) = delete;
};
