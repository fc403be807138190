#pragma once

#include <QString>

class VkHostWindow;

// Shared procedures of the application's windows around the library's
// controls.
namespace MVentaroUtils {

// Radio behaviour for toggle buttons: releases (Value 0) every button of
// window whose ControlGroup equals group, except the button named name (for
// an array element, the element name(index)). Never selects a button.
// Texts are compared exactly, with case.
void ResetControlGroup(VkHostWindow* window, const QString& group, const QString& name, qint32 index);

} // namespace MVentaroUtils
