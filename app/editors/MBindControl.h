#pragma once

#include "core/VkHostWindow.h"

#include <QtGlobal>

// The editors' windows bind each control once, by type, right after loading
// their layout: a control missing or of another kind is a defect of the
// program and stops it with the window's and the control's names.
namespace MBindControl {

template <class T>
T* Bind(const VkHostWindow* window, const QString& name, qint32 index = -1)
{
    T* control = window->ControlAs<T>(name, index);
    if (!control)
        qFatal("Window \"%s\" has no control %s(%d) of kind %s", qPrintable(window->Caption()), qPrintable(name),
               index, T::staticMetaObject.className());
    return control;
}

} // namespace MBindControl
