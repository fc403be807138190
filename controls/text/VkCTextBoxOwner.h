#pragma once

#include <functional>

class QFocusEvent;
class QKeyEvent;

// What an inner text box reports to the edit that owns it. Each handler gets
// the box's own processing as process, so the edit decides whether and when
// the box sees the event (and with which key).
class VkCTextBoxOwner {
public:
    using KeyProcess = std::function<void(QKeyEvent*)>;
    using FocusProcess = std::function<void()>;

    virtual void BoxKeyPress(QKeyEvent* event, const KeyProcess& process) = 0;
    virtual void BoxFocusIn(QFocusEvent* event, const FocusProcess& process) = 0;
    virtual void BoxFocusOut(QFocusEvent* event, const FocusProcess& process) = 0;
    // The text changed, by the user or by code.
    virtual void BoxTextChanged() = 0;

protected:
    ~VkCTextBoxOwner() = default;
};
