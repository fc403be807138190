/*
 * Gives the toggle buttons that share a ControlGroup radio behaviour by releasing every one except
 * the button named by the caller.
 */
#include "shell/MVentaroUtils.h"

#include "buttons/VkColorButton.h"
#include "core/VkHostWindow.h"
#include "shell/MGuiUtils.h"

namespace MVentaroUtils {

void ResetControlGroup(VkHostWindow* window, const QString& group, const QString& name, qint32 index)
{
    if (!window)
        return;
    for (VkControl* control : window->Controls()) {
        // qobject_cast yields null for controls of other classes, which are skipped.
        auto* button = qobject_cast<VkColorButton*>(control); // image buttons too
        if (!button || button->ControlGroup() != group)
            continue;
        // The index counts only for array elements; a plain button matches by name alone, whatever
        // index is passed.
        const bool isCaller = MGuiUtils::IsControlArray(button)
            ? button->Name() == name && button->Index() == index
            : button->Name() == name;
        if (!isCaller)
            button->SetValue(0);
    }
}

} // namespace MVentaroUtils
