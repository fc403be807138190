#pragma once

#include "platform/MessageService.h"

#include <QList>
#include <QString>

// A message service for tests: records every message and answers from a
// script (the first button's answer once the script is used up). Installs
// itself while it lives.
class RecordingMessageService : public vb::MessageService {
public:
    struct Message {
        QString text;
        vb::MsgIcon icon;
        vb::MsgButtons buttons;
        QString title;
    };

    RecordingMessageService();
    ~RecordingMessageService() override;

    vb::MsgAnswer show(const QString& text, vb::MsgIcon icon, vb::MsgButtons buttons,
                       const QString& title) override;

    void queueAnswer(vb::MsgAnswer answer) { m_answers.append(answer); }
    const QList<Message>& messages() const { return m_messages; }
    QStringList texts() const;
    void clear() { m_messages.clear(); m_answers.clear(); }

private:
    vb::MessageService* m_previous;
    QList<Message> m_messages;
    QList<vb::MsgAnswer> m_answers;
};
