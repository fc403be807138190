/*
 * Adapts QPlainTextEdit to the VkCTextBox operations. Positions and lengths come from the text
 * cursor, and every text change, typed or written by code, is reported to the owner. Keys and
 * focus go to the owner first, with the editor's own handling passed as the callback. The user
 * limit is applied only in insertFromMimeData, to pasted and dropped text; SetText and
 * ReplaceSelection write past it.
 */
#include "text/VkCPlainBox.h"

#include "text/VkCTextBoxOwner.h"

#include <QKeyEvent>
#include <QMimeData>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextOption>

VkCPlainBox::VkCPlainBox(VkCTextBoxOwner* owner, QWidget* parent) : QPlainTextEdit(parent), m_owner(owner)
{
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // With Tab moving the focus, typing a tab needs the Ctrl+Tab case in keyPressEvent.
    setTabChangesFocus(true);
    connect(this, &QPlainTextEdit::textChanged, this, [this] { m_owner->BoxTextChanged(); });
}

qint32 VkCPlainBox::TextLength() const
{
    return qint32(toPlainText().size());
}

qint32 VkCPlainBox::SelStart() const
{
    return textCursor().selectionStart();
}

qint32 VkCPlainBox::SelLength() const
{
    const QTextCursor cursor = textCursor();
    // The difference between the selection's end and start, so the length is the same whichever
    // way the user dragged.
    return cursor.selectionEnd() - cursor.selectionStart();
}

void VkCPlainBox::SetSelection(qint32 start, qint32 length)
{
    const qint32 size = TextLength();
    // Example: in a 5-character text, start 7 and length 3 become start 5 and length 0, which only
    // places the caret at the end.
    start = qBound(0, start, size);
    length = qBound(0, length, size - start);
    QTextCursor cursor = textCursor();
    cursor.setPosition(start);
    // The anchor stays at start and the cursor's position moves to the end of the selected range.
    cursor.setPosition(start + length, QTextCursor::KeepAnchor);
    setTextCursor(cursor);
}

QString VkCPlainBox::SelText() const
{
    // Paragraph separators are line breaks in the plain text.
    return textCursor().selectedText().replace(QChar::ParagraphSeparator, u'\n');
}

void VkCPlainBox::ReplaceSelection(const QString& text)
{
    QTextCursor cursor = textCursor();
    // insertText replaces the selection, or inserts at the caret when there is none. textCursor()
    // hands out a copy, so the cursor has to be set back for the caret to follow.
    cursor.insertText(text);
    setTextCursor(cursor);
}

void VkCPlainBox::SetBorder(bool border, bool threeD)
{
    setFrameShape(border ? QFrame::StyledPanel : QFrame::NoFrame);
    setFrameShadow(threeD ? QFrame::Sunken : QFrame::Plain);
}

void VkCPlainBox::SetAlignment(Qt::Alignment alignment)
{
    QTextOption option = document()->defaultTextOption();
    option.setAlignment(alignment);
    document()->setDefaultTextOption(option);
}

void VkCPlainBox::insertFromMimeData(const QMimeData* source)
{
    // With no limit, no source or no text in it, Qt's own insertion runs unchanged.
    if (m_limit <= 0 || !source || !source->hasText()) {
        QPlainTextEdit::insertFromMimeData(source);
        return;
    }
    // The room is the limit less the characters that stay. Example: limit 10, text 8 with 3
    // selected leaves 5; a pasted "abcdefg" becomes "abcde". A text already over the limit gives
    // 0.
    const qint32 room = qMax(0, m_limit - (TextLength() - SelLength()));
    QString text = source->text();
    text.truncate(room);
    if (!text.isEmpty())
        ReplaceSelection(text);
    // Runs even when nothing was inserted.
    ensureCursorVisible();
}

void VkCPlainBox::keyPressEvent(QKeyEvent* event)
{
    m_owner->BoxKeyPress(event, [this](QKeyEvent* e) {
        // Tab moves the focus, so Ctrl+Tab is how a tab gets typed.
        if (e->key() == Qt::Key_Tab && e->modifiers() == Qt::ControlModifier) {
            if (!isReadOnly())
                insertPlainText(QStringLiteral("\t"));
            e->accept();
            return;
        }
        QPlainTextEdit::keyPressEvent(e);
    });
}

void VkCPlainBox::focusInEvent(QFocusEvent* event)
{
    m_owner->BoxFocusIn(event, [this, event] { QPlainTextEdit::focusInEvent(event); });
}

void VkCPlainBox::focusOutEvent(QFocusEvent* event)
{
    m_owner->BoxFocusOut(event, [this, event] { QPlainTextEdit::focusOutEvent(event); });
}
