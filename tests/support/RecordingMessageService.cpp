/*
 * Records every shown message, then answers from the queued script or, once that is empty, by
 * button set. Construction installs it as the message service and destruction restores the one
 * found then, so nested instances must end in reverse order.
 */
#include "RecordingMessageService.h"

RecordingMessageService::RecordingMessageService()
    : m_previous(vb::MessageService::instance())
{
    vb::MessageService::setInstance(this);
}

RecordingMessageService::~RecordingMessageService()
{
    vb::MessageService::setInstance(m_previous);
}

vb::MsgAnswer RecordingMessageService::show(const QString& text, vb::MsgIcon icon,
                                            vb::MsgButtons buttons, const QString& title)
{
    // The message is recorded before answering, so unscripted showings still appear in messages().
    m_messages.append({text, icon, buttons, title});
    if (!m_answers.isEmpty())
        return m_answers.takeFirst();
    // Defaults: Yes for YesNo and YesNoCancel, Retry for RetryCancel, Abort for AbortRetryIgnore,
    // and OK for anything else.
    switch (buttons) {
    case vb::MsgButtons::YesNo:
    case vb::MsgButtons::YesNoCancel: return vb::MsgAnswer::Yes;
    case vb::MsgButtons::RetryCancel: return vb::MsgAnswer::Retry;
    case vb::MsgButtons::AbortRetryIgnore: return vb::MsgAnswer::Abort;
    default: return vb::MsgAnswer::OK;
    }
}

QStringList RecordingMessageService::texts() const
{
    QStringList out;
    for (const auto& m : m_messages)
        out.append(m.text);
    return out;
}
