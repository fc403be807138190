#pragma once

#include <QString>

namespace vb {

enum class MsgIcon { None, Critical, Question, Exclamation, Information };
enum class MsgButtons { OK, OKCancel, YesNo, YesNoCancel, RetryCancel, AbortRetryIgnore };
enum class MsgAnswer { OK, Cancel, Yes, No, Retry, Abort, Ignore };

// Every message the model shows to the user goes through this service. The
// application installs one that shows message boxes; tests install one that
// records the texts and answers from a script.
class MessageService {
public:
    virtual ~MessageService() = default;
    virtual MsgAnswer show(const QString& text, MsgIcon icon, MsgButtons buttons,
                           const QString& title) = 0;

    // The installed service (none: messages are dropped and answered with the
    // first button's answer). Not owned.
    static MessageService* instance();
    static void setInstance(MessageService* service);

    // The title every message carries ("Veldmark2" unless changed).
    static QString applicationTitle();
    static void setApplicationTitle(const QString& title);
};

// Shows text through the installed service with the application title.
MsgAnswer msgBox(const QString& text, MsgIcon icon = MsgIcon::None,
                 MsgButtons buttons = MsgButtons::OK);

} // namespace vb
