#pragma once

#include "core/VkControl.h"

class VkCCaption;

// Shows one caption on a surface of its own colour, with a border margin,
// horizontal and vertical alignment, optional word wrap, and an automatic
// size in which the control takes the size of its caption. Lengths in twips
// unless said otherwise.
class VkLabel : public VkControl {
    Q_OBJECT
    // By-name access, as hosts set captions through their control collection.
    Q_PROPERTY(QString Caption READ Caption WRITE SetCaption)
    Q_PROPERTY(quint32 ForeColor READ ForeColor WRITE SetForeColor)
public:
    explicit VkLabel(QWidget* parent = nullptr);
    ~VkLabel() override;

    quint32 ForeColor() const;
    void SetForeColor(quint32 color);
    void SetEnabled(bool enabled) override;
    qint32 BorderStyle() const { return SurfaceBorderStyle(); }
    void SetBorderStyle(qint32 style);           // 0, 1
    qint32 Alignment() const;
    void SetAlignment(qint32 alignment);         // 0 left, 1 right, 2 centre
    qint32 Appearance() const { return SurfaceAppearance(); }
    void SetAppearance(qint32 appearance);       // 0 flat, 1 3D
    QString Caption() const;
    void SetCaption(const QString& caption);
    bool UseMnemonic() const;
    void SetUseMnemonic(bool useMnemonic);
    bool AutoSize() const { return m_autoSize; }
    void SetAutoSize(bool autoSize);
    bool WordWrap() const;
    void SetWordWrap(bool wordWrap);
    qint32 VerticalAlignment() const { return m_verticalAlignment; }
    void SetVerticalAlignment(qint32 alignment); // 0 top, 1 bottom, 2 centre
    qint32 BorderMargin() const { return m_borderMargin; } // pixels
    void SetBorderMargin(qint32 margin);         // 0 and above

    // The caption label, for placement checks.
    const VkCCaption* CaptionLabel() const { return m_lblLabel; }

    void InitProperties() override;
    void ReadProperties(const VkCPropertyBag& bag) override;
    void WriteProperties(VkCPropertyBag& bag) const override;

protected:
    QList<VkCArchiveField> ArchiveFields() override;
    void UpdateLayout() override;
    void ApplyFont() override;
    bool CanGetFocus() const override { return false; }

private:
    VkCCaption* m_lblLabel;
    qint32 m_borderMargin = 2;
    qint32 m_verticalAlignment = 2;
    bool m_autoSize = false;
    bool m_layingOut = false;
};
