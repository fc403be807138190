#pragma once

#include <QString>

#include <optional>

// Why a file that keeps a path (the settings file, a saved document) would
// not give it back as it is (MReadBack::AsRead), so that a later start or
// load would look for another file or for none, and what to choose
// instead: in the words of the window that refuses the path, which adds
// what would follow.
namespace MPathRefusal {

// Whose path it is and who keeps it, as the sentences name them.
struct Words {
    // "chosen file", "army list file", "chosen picture".
    QString owner;
    // "the settings file", "a saved army list".
    QString keeper;
    // What the user chooses instead: "file", "picture".
    QString thing;
};

struct Reason {
    // "The chosen file's name ends with a blank, which the settings file
    // drops".
    QString why;
    // "a file whose name does not end with a blank".
    QString choose;
    // What a read gives back instead, when that names another file: not
    // when it reads as missing, cut or empty.
    std::optional<QString> readAs;
};

// None for a path that is given back as it is, the empty path among them.
// Lengths count characters as the user sees them.
std::optional<Reason> Find(const QString& path, const Words& words);

} // namespace MPathRefusal
