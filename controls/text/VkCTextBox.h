#pragma once

#include <QString>
#include <Qt>

class QWidget;

// The inner text box of a text edit, as the edit drives it: a single-line or
// a multi-line Qt editor behind one set of operations. Positions and lengths
// count characters of the plain text; the caret is the start of the
// selection.
class VkCTextBox {
public:
    virtual ~VkCTextBox() = default;

    virtual QWidget* Widget() = 0;
    // The widget that receives the box's mouse input (a scroll area's
    // viewport for the multi-line box).
    virtual QWidget* MouseSurface() = 0;

    virtual QString Text() const = 0;
    // Replaces the whole text; the undo history goes with it.
    virtual void SetText(const QString& text) = 0;
    virtual qint32 SelStart() const = 0;
    virtual qint32 SelLength() const = 0;
    // Selects length characters from start (0: only places the caret), both
    // clamped to the text.
    virtual void SetSelection(qint32 start, qint32 length) = 0;
    virtual QString SelText() const = 0;
    // Replaces the selection, whatever the user limit.
    virtual void ReplaceSelection(const QString& text) = 0;

    virtual bool ReadOnly() const = 0;
    virtual void SetReadOnly(bool readOnly) = 0;
    virtual void SetBorder(bool border, bool threeD) = 0;
    virtual void SetAlignment(Qt::Alignment alignment) = 0;
    // The character shown for every character of the text; empty shows the
    // text itself. Boxes that cannot mask ignore it.
    virtual void SetPasswordChar(const QString& mask) = 0;
    // The number of characters that pasting and dropping may bring the text
    // up to; 0 sets no limit. Typed characters are the edit's to limit.
    virtual void SetUserLimit(qint32 limit) = 0;
    virtual void Undo() = 0;
};
