#pragma once

#include <QString>

namespace vb {

// Where the program keeps its files.
//
// The program folder holds the settings file, the "Data" folder and the
// program's temporary files. It is the executable's folder when that is
// writable (the program then runs from its own folder, e.g. from the build
// tree); otherwise the per-user application data folder, made on first use.
//
// The shipped-files folder holds what comes with the program (the support
// data): always beside the executable.
//
// Tests point either folder elsewhere with the overrides.
class ProgramFolder {
public:
    // No trailing separator.
    static QString path();
    static QString shippedFilesPath();
    // The executable's file name without its extension ("Veldmark2").
    static QString executableBaseName();

    // An empty path removes the override.
    static void setOverride(const QString& path);
    static void setShippedFilesOverride(const QString& path);
};

} // namespace vb
