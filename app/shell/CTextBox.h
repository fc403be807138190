#pragma once

#include "core/VkControl.h"

class QLineEdit;
class QPlainTextEdit;

// The plain text box of the application's windows: one line, or several
// lines with word wrap and a vertical scroll bar (MultiLine, fixed by the
// layout), in its own font and colours, flat or sunken, optionally locked so
// that only the program changes the text. Raises Change when the text
// changes.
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

    // The editing widget, for checks.
    QWidget* Editor() const;

    void InitProperties() override;
    void ReadProperties(const VkCPropertyBag& bag) override;
    void WriteProperties(VkCPropertyBag& bag) const override;

protected:
    void UpdateLayout() override;
    void ApplyFont() override;

private:
    void MakeEditor(bool multiLine);
    void ApplyColors();

    QLineEdit* m_line = nullptr;
    QPlainTextEdit* m_lines = nullptr;
    bool m_multiLine = false;
    bool m_locked = false;
    quint32 m_foreColor = 0x80000008;
};
