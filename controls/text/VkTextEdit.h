#pragma once

#include "text/VkCTextEditBase.h"

// The single-line text field with typed input (text, integer, decimal, date,
// hour, date and hour).
class VkTextEdit : public VkCTextEditBase {
    Q_OBJECT
public:
    explicit VkTextEdit(QWidget* parent = nullptr);

protected:
    bool IsMultiLine() const override { return false; }
};
