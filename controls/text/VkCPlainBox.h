/*
 * Declares the multi-line box: a QPlainTextEdit that is also a VkCTextBox, reporting to a
 * VkCTextBoxOwner that it holds but does not delete. It keeps only the user limit as its own
 * state; everything else lives in the editor.
 */
#pragma once

#include "text/VkCTextBox.h"

#include <QPlainTextEdit>

class VkCTextBoxOwner;

// The multi-line inner box of VkMultiLineTextEdit: no scroll bars; Tab moves
// the focus and Ctrl+Tab types a tab.
class VkCPlainBox : public QPlainTextEdit, public VkCTextBox {
    Q_OBJECT
public:
    VkCPlainBox(VkCTextBoxOwner* owner, QWidget* parent);

    QWidget* Widget() override { return this; }
    // QPlainTextEdit receives its mouse input on the scroll area's viewport rather than on the
    // frame.
    QWidget* MouseSurface() override { return viewport(); }
    QString Text() const override { return toPlainText(); }
    // setPlainText clears the editor's undo history along with the old text.
    void SetText(const QString& text) override { setPlainText(text); }
    qint32 SelStart() const override;
    qint32 SelLength() const override;
    void SetSelection(qint32 start, qint32 length) override;
    QString SelText() const override;
    void ReplaceSelection(const QString& text) override;
    bool ReadOnly() const override { return isReadOnly(); }
    void SetReadOnly(bool readOnly) override { setReadOnly(readOnly); }
    void SetBorder(bool border, bool threeD) override;
    void SetAlignment(Qt::Alignment alignment) override;
    // A multi-line box shows its text unmasked.
    void SetPasswordChar(const QString&) override {}
    // Only stored here; insertFromMimeData is the one place that reads it.
    void SetUserLimit(qint32 limit) override { m_limit = limit; }
    void Undo() override { undo(); }

protected:
    // Runs when the user pastes or drops text; it trims what comes in to fit m_limit.
    void insertFromMimeData(const QMimeData* source) override;
    void keyPressEvent(QKeyEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

private:
    qint32 TextLength() const;

    VkCTextBoxOwner* m_owner;
    // 0 or less means no limit.
    qint32 m_limit = 0;
};
