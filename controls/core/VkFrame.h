#pragma once

#include "core/VkControl.h"

class VkCCaption;
class VkCShape;

// A container drawn as a border of chosen shape, width and colour with an
// optional caption above the border, inside it or on its top line. Controls
// placed in it are its child widgets: hiding the frame hides them, and
// enabling or disabling the frame does the same to every one of them. A
// disabled frame can grey its border. Lengths in twips unless said otherwise.
class VkFrame : public VkControl {
    Q_OBJECT
public:
    static constexpr quint32 GreyedBorderColor = 0x8000000B;

    explicit VkFrame(QWidget* parent = nullptr);
    ~VkFrame() override;

    bool IsContainer() const override { return true; }

    quint32 ForeColor() const;
    void SetForeColor(quint32 color);
    bool Enabled() const override;
    void SetEnabled(bool enabled) override;
    qint32 BorderStyle() const;
    void SetBorderStyle(qint32 style);           // 0 hidden, 1 shown
    qint32 Alignment() const;
    void SetAlignment(qint32 alignment);         // 0 left, 1 right, 2 centre
    qint32 Appearance() const { return SurfaceAppearance(); }
    void SetAppearance(qint32 appearance);       // 0 flat, 1 3D
    QString Caption() const;
    void SetCaption(const QString& caption);
    bool UseMnemonic() const;
    void SetUseMnemonic(bool useMnemonic);
    // Dropped while the frame is 3D, yet AmbientBackColor goes off and
    // "BackColor" is notified all the same.
    void SetBackColor(quint32 color) override;
    bool WordWrap() const;
    void SetWordWrap(bool wordWrap);
    qint32 BorderMargin() const { return m_borderMargin; } // pixels
    void SetBorderMargin(qint32 margin);         // 0 and above
    qint32 VerticalAlignment() const { return m_verticalAlignment; }
    void SetVerticalAlignment(qint32 alignment); // 0 above, 1 inside, 2 on the border
    quint32 BorderColor() const { return m_borderColor; }
    void SetBorderColor(quint32 color);
    bool BorderDisables() const { return m_borderDisables; }
    void SetBorderDisables(bool disables);
    qint16 BorderWidth() const;                  // pixels
    void SetBorderWidth(qint16 width);           // 1..8192
    // Top of the area inside the border, as the last layout computed it.
    float TopBorderOffset() const { return m_topBorderOffset; }
    qint32 BorderShape() const;
    void SetBorderShape(qint32 shape);           // 0..5, the shape kinds

    // The constituents, for placement checks.
    const VkCCaption* CaptionLabel() const { return m_lblLabel; }
    const VkCShape* Border() const { return m_shpBorder; }

    void InitProperties() override;
    void ReadProperties(const VkCPropertyBag& bag) override;
    void WriteProperties(VkCPropertyBag& bag) const override;

protected:
    QList<VkCArchiveField> ArchiveFields() override;
    void UpdateLayout() override;
    void ApplyFont() override;
    bool CanGetFocus() const override { return false; }

private:
    // Gives the frame, its caption and every contained control the state,
    // then colours the border.
    void ApplyEnabled(bool enabled);
    QList<VkControl*> ContainedControls() const;

    VkCShape* m_shpBorder;
    VkCCaption* m_lblLabel;
    bool m_borderDisables = false;
    quint32 m_borderColor = 0;
    qint32 m_borderMargin = 5;
    qint32 m_verticalAlignment = 2;
    bool m_layingOut = false;
    float m_topBorderOffset = 0;
};
