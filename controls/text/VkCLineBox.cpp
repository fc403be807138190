#include "text/VkCLineBox.h"

#include "text/VkCLengthValidator.h"
#include "text/VkCPasswordStyle.h"
#include "text/VkCTextBoxOwner.h"

#include <limits>

VkCLineBox::VkCLineBox(VkCTextBoxOwner* owner, QWidget* parent)
    : QLineEdit(parent), m_owner(owner), m_validator(new VkCLengthValidator(this))
{
    // The edit's MaxLength limits what the user enters, never what code
    // writes: Qt's own limit would cut texts set by code, so it stays open.
    setMaxLength(std::numeric_limits<int>::max());
    setValidator(m_validator);
    connect(this, &QLineEdit::textChanged, this, [this](const QString& text) {
        m_validator->SetPreviousLength(text.size());
        m_owner->BoxTextChanged();
    });
}

qint32 VkCLineBox::SelStart() const
{
    return hasSelectedText() ? selectionStart() : cursorPosition();
}

qint32 VkCLineBox::SelLength() const
{
    return qint32(selectedText().size());
}

void VkCLineBox::SetSelection(qint32 start, qint32 length)
{
    const qint32 size = qint32(text().size());
    start = qBound(0, start, size);
    length = qBound(0, length, size - start);
    if (length == 0)
        setCursorPosition(start);
    else
        setSelection(start, length);
}

void VkCLineBox::SetText(const QString& text)
{
    WithoutLimit([&] { setText(text); });
}

void VkCLineBox::ReplaceSelection(const QString& text)
{
    WithoutLimit([&] { insert(text); });
}

void VkCLineBox::WithoutLimit(const std::function<void()>& write)
{
    // Qt runs the validator on code's writes too; code is not held to the
    // user limit.
    const qint32 limit = m_validator->Limit();
    m_validator->SetLimit(0);
    write();
    m_validator->SetLimit(limit);
}

void VkCLineBox::SetBorder(bool border, bool)
{
    // The style draws one kind of frame; flat and 3D look alike here.
    setFrame(border);
}

void VkCLineBox::SetPasswordChar(const QString& mask)
{
    if (mask.isEmpty()) {
        setEchoMode(Normal);
        return;
    }
    if (!m_passwordStyle) {
        m_passwordStyle = new VkCPasswordStyle(mask.at(0));
        m_passwordStyle->setParent(this);
        setStyle(m_passwordStyle);
    }
    m_passwordStyle->SetMask(mask.at(0));
    setEchoMode(Password);
    update();
}

void VkCLineBox::SetUserLimit(qint32 limit)
{
    m_validator->SetLimit(limit);
}

void VkCLineBox::keyPressEvent(QKeyEvent* event)
{
    m_owner->BoxKeyPress(event, [this](QKeyEvent* e) { QLineEdit::keyPressEvent(e); });
}

void VkCLineBox::focusInEvent(QFocusEvent* event)
{
    m_owner->BoxFocusIn(event, [this, event] { QLineEdit::focusInEvent(event); });
}

void VkCLineBox::focusOutEvent(QFocusEvent* event)
{
    m_owner->BoxFocusOut(event, [this, event] {
        // Qt drops the selection when the focus leaves; the box keeps it
        // (the edit only hides it), caret end included.
        const int start = selectionStart();
        const int length = selectionLength();
        const bool caretAtStart = cursorPosition() == start;
        QLineEdit::focusOutEvent(event);
        if (length <= 0 || hasSelectedText())
            return;
        if (caretAtStart)
            setSelection(start + length, -length);
        else
            setSelection(start, length);
    });
}
