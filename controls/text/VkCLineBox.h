/*
 * A QLineEdit that also serves as a VkCTextBox, handing its key presses and focus changes to a
 * VkCTextBoxOwner with the editor's own handling as the callback, and reporting every text change
 * to it. A VkCLengthValidator holds pasted and dropped text to the user limit, and code's writes
 * run with that limit lifted.
 */
#pragma once

#include "text/VkCTextBox.h"

#include <QLineEdit>

#include <functional>

class VkCLengthValidator;
class VkCPasswordStyle;
class VkCTextBoxOwner;

// The single-line inner box of VkTextEdit.
class VkCLineBox : public QLineEdit, public VkCTextBox {
    Q_OBJECT
public:
    VkCLineBox(VkCTextBoxOwner* owner, QWidget* parent);

    QWidget* Widget() override { return this; }
    QWidget* MouseSurface() override { return this; }
    QString Text() const override { return text(); }
    void SetText(const QString& text) override;
    qint32 SelStart() const override;
    qint32 SelLength() const override;
    void SetSelection(qint32 start, qint32 length) override;
    QString SelText() const override { return selectedText(); }
    void ReplaceSelection(const QString& text) override;
    bool ReadOnly() const override { return isReadOnly(); }
    void SetReadOnly(bool readOnly) override { setReadOnly(readOnly); }
    void SetBorder(bool border, bool threeD) override;
    void SetAlignment(Qt::Alignment alignment) override { setAlignment(alignment); }
    void SetPasswordChar(const QString& mask) override;
    void SetUserLimit(qint32 limit) override;
    void Undo() override { undo(); }

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

private:
    // Sets the validator's limit to 0 for the duration of write, then puts back the earlier limit,
    // so that SetText and ReplaceSelection are not cut.
    void WithoutLimit(const std::function<void()>& write);

    VkCTextBoxOwner* m_owner;
    VkCLengthValidator* m_validator;
    // Null until the first non-empty mask. It is then made once, parented to the box and set as
    // its style; later masks only change its character.
    VkCPasswordStyle* m_passwordStyle = nullptr;
};
