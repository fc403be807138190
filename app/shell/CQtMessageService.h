#pragma once

#include "platform/MessageService.h"

// Shows the model's and the windows' messages as Qt message boxes over the
// window the user works in, with the icon and buttons asked for.
class CQtMessageService : public vb::MessageService {
public:
    vb::MsgAnswer show(const QString& text, vb::MsgIcon icon, vb::MsgButtons buttons,
                       const QString& title) override;
};
