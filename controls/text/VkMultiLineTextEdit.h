#pragma once

#include "text/VkCTextEditBase.h"

// The multi-line twin of VkTextEdit: the same members, typed input and
// persistence, on a box of several lines. In a typed field Ctrl+Tab is
// swallowed and Enter is refused like any other character the type does not
// allow.
class VkMultiLineTextEdit : public VkCTextEditBase {
    Q_OBJECT
public:
    explicit VkMultiLineTextEdit(QWidget* parent = nullptr);

protected:
    bool IsMultiLine() const override { return true; }
};
