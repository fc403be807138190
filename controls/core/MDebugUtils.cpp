/*
 * Builds an error report and takes any missing text from the exception currently being handled.
 * The report goes to a logging category and then to the installed hook, which lives in a
 * function-local static shared by LogError and setHook.
 */
#include "core/MDebugUtils.h"

#include <QLoggingCategory>

#include <exception>

namespace {

// Off unless enabled by a logging rule: reports must have no visible effect.
Q_LOGGING_CATEGORY(lcErrors, "ventaro.errors", QtWarningMsg)

MDebugUtils::ErrorHook& installedHook()
{
    static MDebugUtils::ErrorHook hook;
    return hook;
}

QString currentErrorText()
{
    // Outside a catch block there is no current exception, so the text stays empty.
    const std::exception_ptr current = std::current_exception();
    if (!current)
        return {};
    try {
        std::rethrow_exception(current);
    } catch (const std::exception& e) {
        return QString::fromUtf8(e.what());
    } catch (...) {
        return QStringLiteral("Unknown error");
    }
}

} // namespace

namespace MDebugUtils {

void LogError(const QString& module, const QString& procedure,
              std::optional<qint32> number, std::optional<QString> text)
{
    try {
        ErrorReport report{module, procedure, number.value_or(0),
                           text ? *text : currentErrorText()};
        qCDebug(lcErrors).noquote() << report.module << report.procedure
                                    << report.number << report.text;
        if (const ErrorHook& hook = installedHook())
            hook(report);
    } catch (...) {
        // The hook must never fail its caller.
    }
}

ErrorHook setHook(ErrorHook hook)
{
    // The old hook is moved out and returned, and the static is overwritten on the next line, so
    // its moved-from state never matters.
    ErrorHook previous = std::move(installedHook());
    installedHook() = std::move(hook);
    return previous;
}

} // namespace MDebugUtils
