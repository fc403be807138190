#pragma once

#include <QString>

#include <functional>
#include <optional>

// The library's error hook: every failure that a control or a core module
// catches is reported here. Reporting shows nothing and never raises; it only
// reaches a debug logging category ("ventaro.errors", off by default) and,
// when one is installed, a recorder that tests use to assert the reports.
namespace MDebugUtils {

struct ErrorReport {
    QString module;    // reporting module or control class, e.g. "MArchiveUtils"
    QString procedure; // where it happened, e.g. "ParseArchiveStr (el: 4)"
    qint32 number = 0; // given number, else the number of the error being handled
    QString text;      // given text, else the text of the error being handled
};

using ErrorHook = std::function<void(const ErrorReport&)>;

// Reports a caught failure. A number or text left out is taken from the
// exception being handled (when called inside a catch block): the text from
// std::exception::what(), the number 0 as no error number travels with it.
void LogError(const QString& module, const QString& procedure,
              std::optional<qint32> number = std::nullopt,
              std::optional<QString> text = std::nullopt);

// Installs a hook that receives every report (an empty hook removes it) and
// returns the one it replaces, so a caller can put it back.
ErrorHook setHook(ErrorHook hook);

} // namespace MDebugUtils
