#pragma once

#include "core/VkControl.h"

class VkCShape;
class VkCTimer;

// A lamp indicator: one filled shape covering the control, in ColorOn while
// lit and ColorOff otherwise. At run time (ambient UserMode) it can flash:
// a library timer toggles Lit every FlashInterval milliseconds. It has no
// caption and no back colour of its own; the lamp takes no mouse input, so
// clicks reach the surface.
class VkLed : public VkControl {
    Q_OBJECT
public:
    explicit VkLed(QWidget* parent = nullptr);
    ~VkLed() override;

    bool Lit() const { return m_lit; }
    void SetLit(bool lit);
    qint32 LedShape() const;
    void SetLedShape(qint32 shape);        // 0..5, the shape kinds
    quint32 ColorOn() const { return m_colorOn; }
    void SetColorOn(quint32 color);
    quint32 ColorOff() const { return m_colorOff; }
    void SetColorOff(quint32 color);
    qint16 BorderWidth() const { return static_cast<qint16>(m_borderWidth); } // pixels
    void SetBorderWidth(qint16 width);     // 0..8192; 0 removes the outline
    bool FlashEnabled() const { return m_flashEnabled; }
    void SetFlashEnabled(bool enabled);
    qint32 FlashInterval() const { return m_flashInterval; } // milliseconds
    void SetFlashInterval(qint32 interval); // 0 and above

    // The lamp, for look checks.
    const VkCShape* Lamp() const { return m_shpLed; }

    void InitProperties() override;
    void ReadProperties(const VkCPropertyBag& bag) override;
    void WriteProperties(VkCPropertyBag& bag) const override;

protected:
    QList<VkCArchiveField> ArchiveFields() override;
    void UpdateLayout() override;
    bool CanGetFocus() const override { return false; }
    // The lamp raises Click, MouseDown and MouseUp only.
    void HandleMouseMove(VkMouseArgs&) override {}
    void HandleDblClick() override {}

private:
    void UpdateFlash();
    void FillLamp();
    void ApplyOutline();
    void OnFlashTick();

    VkCShape* m_shpLed;
    VkCTimer* m_timer;
    bool m_lit = false;
    quint32 m_colorOn = 0x00FF00;
    quint32 m_colorOff = 0xFFFFFF;
    bool m_flashEnabled = false;
    qint32 m_flashInterval = 500;
    qint32 m_borderWidth = 1;
    bool m_closing = false;
};
