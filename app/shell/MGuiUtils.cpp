#include "shell/MGuiUtils.h"

#include "core/VkControl.h"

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

} // namespace MGuiUtils
