#pragma once

#include "core/VkControl.h"

#include <QFocusEvent>

// A control that keeps the focus while keep is true, as a field with invalid
// text does: it reports the refused move and takes the focus back.
class FocusKeeper : public VkControl {
public:
    using VkControl::VkControl;
    bool keep = true;

protected:
    void focusOutEvent(QFocusEvent* event) override
    {
        VkControl::focusOutEvent(event);
        if (!keep)
            return;
        FocusMoveRefused(event->reason());
        setFocus(Qt::OtherFocusReason);
    }
};
