#pragma once

#include "core/VkControl.h"

class VkCCaption;

// The plain label of the application's windows: a caption drawn from the top
// of its surface in its own font and colours, left, right or centre aligned,
// optionally wrapped at word boundaries. The surface is filled with the back
// colour (BackStyle 1) or left transparent (BackStyle 0), so that a label
// can sit on whatever window colour the skin gives. It never takes the
// focus. Lengths in twips.
class CLabel : public VkControl {
    Q_OBJECT
public:
    explicit CLabel(QWidget* parent = nullptr);
    ~CLabel() override;

    QString Caption() const;
    void SetCaption(const QString& caption);
    quint32 ForeColor() const;
    void SetForeColor(quint32 color);
    qint32 Alignment() const;
    void SetAlignment(qint32 alignment);   // 0 left, 1 right, 2 centre
    bool WordWrap() const;
    void SetWordWrap(bool wordWrap);
    qint32 BorderStyle() const { return SurfaceBorderStyle(); }
    void SetBorderStyle(qint32 style);     // 0 none, 1 fixed single
    qint32 BackStyle() const { return m_backStyle; }
    void SetBackStyle(qint32 style);       // 0 transparent, 1 opaque

    // The caption as drawn, for checks.
    const VkCCaption* CaptionLabel() const { return m_caption; }

    void InitProperties() override;
    void ReadProperties(const VkCPropertyBag& bag) override;
    void WriteProperties(VkCPropertyBag& bag) const override;

protected:
    void UpdateLayout() override;
    void ApplyFont() override;
    bool CanGetFocus() const override { return false; }
    void paintEvent(QPaintEvent* event) override;

private:
    void ApplyBackStyle();

    VkCCaption* m_caption;
    qint32 m_backStyle = 1;
};
