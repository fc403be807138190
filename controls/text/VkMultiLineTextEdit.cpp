/*
 * Registers the multi-line edit and attaches a plain box built with the edit as its owner.
 */
#include "text/VkMultiLineTextEdit.h"

#include "core/VkCClassFactory.h"
#include "text/VkCPlainBox.h"

VENTARO_REGISTER_CONTROL(VkMultiLineTextEdit)

VkMultiLineTextEdit::VkMultiLineTextEdit(QWidget* parent) : VkCTextEditBase(parent)
{
    AttachBox(new VkCPlainBox(this, this));
}
