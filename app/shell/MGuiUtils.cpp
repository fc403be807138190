#include "shell/MGuiUtils.h"

#include "core/VkControl.h"

namespace MGuiUtils {

bool IsControlArray(const VkControl* control)
{
    return control && control->Index() >= 0;
}

} // namespace MGuiUtils
