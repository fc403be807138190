#pragma once

#include "core/VkCConstituent.h"
#include "core/VkCFont.h"

#include <QFont>

// The caption label that controls are built from: one text drawn in its own
// font and colour, left, right or centre aligned, optionally wrapped at word
// boundaries and with "&" access-key marks, on a transparent background
// unless it is made opaque. With AutoSize it takes the size of its text
// (with WordWrap it keeps its width and takes the height of the wrapped
// text); the text is measured through MSeams::MeasureText.
class VkCCaption : public VkCConstituent {
    Q_OBJECT
public:
    explicit VkCCaption(QWidget* parent = nullptr);

    QString Caption() const { return m_caption; }
    // Setting the caption (also to the same text) measures it again.
    void SetCaption(const QString& caption);
    qint32 Alignment() const { return m_alignment; }
    void SetAlignment(qint32 alignment); // 0 left, 1 right, 2 centre
    quint32 ForeColor() const { return m_foreColor; }
    void SetForeColor(quint32 color);
    quint32 BackColor() const { return m_backColor; }
    void SetBackColor(quint32 color);
    bool Opaque() const { return m_opaque; }
    void SetOpaque(bool opaque);
    bool UseMnemonic() const { return m_useMnemonic; }
    void SetUseMnemonic(bool useMnemonic);
    bool WordWrap() const { return m_wordWrap; }
    void SetWordWrap(bool wordWrap);
    bool AutoSize() const { return m_autoSize; }
    void SetAutoSize(bool autoSize);
    qint32 Appearance() const { return m_appearance; }
    void SetAppearance(qint32 appearance);
    bool Enabled() const { return isEnabled(); }
    void SetEnabled(bool enabled);
    // Takes the font's current settings (the control gives it again when its
    // font object changes).
    void SetCaptionFont(const VkFontPtr& font);
    QFont CaptionFont() const { return m_font; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void Fit();
    int DrawFlags() const;

    QString m_caption;
    qint32 m_alignment = 0;
    quint32 m_foreColor = 0x80000012;
    quint32 m_backColor = 0x8000000F;
    bool m_opaque = false;
    bool m_useMnemonic = true;
    bool m_wordWrap = false;
    bool m_autoSize = false;
    qint32 m_appearance = 1;
    QFont m_font;
};
