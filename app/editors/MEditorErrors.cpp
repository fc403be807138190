/*
 * Turns an error raised by a step into a Failure value: Attempt catches it, ShowErrorBox shows
 * one, and RunReported chains the two for callers that only need to know whether the step
 * succeeded.
 */
#include "editors/MEditorErrors.h"

#include "platform/VbError.h"
#include "shell/MGuiUtils.h"

#include <exception>

namespace MEditorErrors {

std::optional<Failure> Attempt(const std::function<void()>& step)
{
    try {
        step();
    } catch (const vb::VbError& error) {
        return Failure{error.number(), error.description()};
    } catch (const std::exception& error) {
        // Other standard exceptions carry no number, so they are reported as vb::ErrInvalidCall
        // with their message read in the local 8-bit encoding.
        return Failure{vb::ErrInvalidCall, QString::fromLocal8Bit(error.what())};
    }
    return std::nullopt;
}

void ShowErrorBox(const Failure& failure)
{
    MGuiUtils::ShowErrorBox(vb::VbError(failure.number, failure.description));
}

bool RunReported(const std::function<void()>& step)
{
    const std::optional<Failure> failure = Attempt(step);
    if (failure)
        ShowErrorBox(*failure);
    return !failure;
}

} // namespace MEditorErrors
