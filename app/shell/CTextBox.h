#pragma once

#include "core/VkControl.h"

class QLineEdit;
class QPlainTextEdit;

// The plain text box of the application's windows: one line, or several
// lines with word wrap and a vertical scroll bar (MultiLine, fixed by the
// layout), in its own font and colours, flat or sunken, optionally locked so
// that only the program changes the text. Raises Change when the text
// changes, KeyPress for every character typed (a handler sets KeyAscii to 0
// to drop it, or to another code to type that instead) and LostFocus when
// the focus moves on. Entering the box selects its whole text.
//
// MaxLength and Alignment apply to the one-line box.
class CTextBox : public VkControl {
    Q_OBJECT
public:
    explicit CTextBox(QWidget* parent = nullptr);
    ~CTextBox() override;

    QString Text() const;
    void SetText(const QString& text);
    bool MultiLine() const { return m_multiLine; }
    bool Locked() const { return m_locked; }
    void SetLocked(bool locked);
    quint32 ForeColor() const { return m_foreColor; }
    void SetForeColor(quint32 color);
    void SetBackColor(quint32 color) override;
    qint32 Appearance() const { return SurfaceAppearance(); }
    void SetAppearance(qint32 appearance);  // 0 flat, 1 3D
    qint32 BorderStyle() const { return SurfaceBorderStyle(); }
    void SetBorderStyle(qint32 style);      // 0 none, 1 fixed single
    // The most characters the user can enter (texts set by code are cut
    // too); 0 sets no limit.
    qint32 MaxLength() const { return m_maxLength; }
    void SetMaxLength(qint32 maxLength);
    qint32 Alignment() const { return m_alignment; }
    void SetAlignment(qint32 alignment);    // 0 left, 1 right, 2 centre

    // The editing widget, for checks.
    QWidget* Editor() const;

    void InitProperties() override;
    void ReadProperties(const VkCPropertyBag& bag) override;
    void WriteProperties(VkCPropertyBag& bag) const override;

signals:
    void LostFocus();

protected:
    void UpdateLayout() override;
    void ApplyFont() override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void MakeEditor(bool multiLine);
    void ApplyColors();
    void ApplyLineSettings();
    void SelectAll();
    // A character typed into the editor: true when the editor must not see
    // the key.
    bool FilterTypedKey(QKeyEvent* event);

    QLineEdit* m_line = nullptr;
    QPlainTextEdit* m_lines = nullptr;
    bool m_multiLine = false;
    bool m_locked = false;
    quint32 m_foreColor = 0x80000008;
    qint32 m_maxLength = 0;
    qint32 m_alignment = 0;
};
