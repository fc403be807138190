/*
 * Keeps one process-wide message service pointer and one title, which is not owned. msgBox routes
 * every message through the installed service; when none is installed it answers without showing
 * anything.
 */
#include "MessageService.h"

namespace vb {

namespace {
MessageService* g_service = nullptr;
QString g_title = QStringLiteral("Veldmark2");

// The answer given when no service is installed is that of the set's first button, e.g. Yes for
// YesNoCancel and Retry for RetryCancel.
MsgAnswer firstAnswer(MsgButtons buttons)
{
    switch (buttons) {
    case MsgButtons::OK:
    case MsgButtons::OKCancel: return MsgAnswer::OK;
    case MsgButtons::YesNo:
    case MsgButtons::YesNoCancel: return MsgAnswer::Yes;
    case MsgButtons::RetryCancel: return MsgAnswer::Retry;
    case MsgButtons::AbortRetryIgnore: return MsgAnswer::Abort;
    }
    return MsgAnswer::OK;
}
} // namespace

MessageService* MessageService::instance() { return g_service; }
void MessageService::setInstance(MessageService* service) { g_service = service; }
QString MessageService::applicationTitle() { return g_title; }
void MessageService::setApplicationTitle(const QString& title) { g_title = title; }

MsgAnswer msgBox(const QString& text, MsgIcon icon, MsgButtons buttons)
{
    if (!g_service)
        return firstAnswer(buttons);
    return g_service->show(text, icon, buttons, g_title);
}

} // namespace vb
