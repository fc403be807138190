#pragma once

class VkControl;

// The application's own helpers beside the control library's MGuiUtils.
namespace MGuiUtils {

// True when control is an element of a control array (it has an Index).
bool IsControlArray(const VkControl* control);

} // namespace MGuiUtils
