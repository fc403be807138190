/*
 * Registers VkTextEdit as a control and builds each instance around an attached VkCLineBox.
 */
#include "text/VkTextEdit.h"

#include "core/VkCClassFactory.h"
#include "text/VkCLineBox.h"

VENTARO_REGISTER_CONTROL(VkTextEdit)

VkTextEdit::VkTextEdit(QWidget* parent) : VkCTextEditBase(parent)
{
    AttachBox(new VkCLineBox(this, this));
}
