#pragma once

#include <QString>

#include <functional>
#include <optional>

// How the editors keep an error from escaping a command or a change
// handler: the step runs, and an error it raises comes back as its number
// and description, to be named in the editor's own message or shown in the
// plain error box.
namespace MEditorErrors {

struct Failure {
    int number;
    QString description;
};

// Runs step; what it raised, or nothing.
std::optional<Failure> Attempt(const std::function<void()>& step);

// The error box: stop sign, "<number> : <description>".
void ShowErrorBox(const Failure& failure);

// Runs step and shows what it raised in the error box; false after an
// error.
bool RunReported(const std::function<void()>& step);

} // namespace MEditorErrors
