#include "shell/MGuiUtils.h"

#include "core/VkControl.h"
#include "platform/MessageService.h"
#include "platform/VbError.h"

#include <QApplication>

namespace MGuiUtils {

bool IsControlArray(const VkControl* control)
{
    return control && control->Index() >= 0;
}

QWidget* DialogOwner(QWidget* preferred)
{
    if (preferred)
        return preferred->window();
    if (QWidget* modal = QApplication::activeModalWidget())
        return modal;
    return QApplication::activeWindow();
}

void ShowErrorBox(const vb::VbError& error)
{
    vb::msgBox(QString::number(error.number()) + QStringLiteral(" : ") + error.description(), vb::MsgIcon::Critical,
               vb::MsgButtons::OK);
}

} // namespace MGuiUtils
