#pragma once

#include "core/VkCBaseCtrlsTypeLib.h"
#include "core/VkControl.h"

#include <functional>

class VkCGuideLine;
class VkColorButton;
class VkCShape;
class VkCSubclass;
class VkCTimer;
class QHideEvent;

// The value slider: a track with a movable thumb standing for a value between
// Min and Max, and a jog button at each end that steps it. It lies in one of
// four directions (vktSBDirection) and is built from three colour buttons
// (the jogs cmdDecrement and cmdIncrement, the thumb cmdSlider), a guide line
// along the track and a border rectangle; it draws nothing itself. Input:
// jog presses with auto-repeat, dragging the thumb, presses on the track,
// arrow keys of its axis and the mouse wheel. Lengths in twips.
class VkSlider : public VkControl {
    Q_OBJECT

public:
    explicit VkSlider(QWidget* parent = nullptr);
    ~VkSlider() override;

    void SetEnabled(bool enabled) override;
    void SetFont(const VkFontPtr& font) override;
    qint32 BorderStyle() const { return m_borderStyle; }
    void SetBorderStyle(qint32 style);              // 0 none, 1 border rectangle
    qint32 Direction() const { return m_direction; }
    void SetDirection(qint32 direction);            // vktSBDirection, 0..3
    quint32 SliderForeColor() const;
    void SetSliderForeColor(quint32 color);
    quint32 JogsBackColor() const;
    void SetJogsBackColor(quint32 color);
    quint32 SliderBackColor() const;
    void SetSliderBackColor(quint32 color);
    quint32 JogsForeColor() const;
    void SetJogsForeColor(quint32 color);
    double Min() const { return m_min; }
    void SetMin(double min);
    double Max() const { return m_max; }
    void SetMax(double max);
    double Step() const { return m_step; }
    void SetStep(double step);                      // never below MinInterval
    void SetDesignMode(bool designMode) override;
    double Value() const { return m_value; }
    // Clamps into [Min, Max], snaps to MinInterval; notifies and raises
    // Change whenever the clamped value differs from the stored one.
    void SetValue(double value);
    float SliderWidth() const { return m_sliderWidth; }
    void SetSliderWidth(float width);               // above 0
    bool ShowValue() const { return m_showValue; }
    void SetShowValue(bool show);
    QString DecimalSep() const { return m_decimalSep; }
    void SetDecimalSep(const QString& separator);
    qint16 Decimals() const { return m_decimals; }
    void SetDecimals(qint16 decimals);              // -1 = every digit; lower is taken as -1
    bool PadDecimals() const { return m_padDecimals; }
    void SetPadDecimals(bool pad);
    bool ShowGuide() const { return m_showGuide; }
    void SetShowGuide(bool show);
    qint16 GuideWidth() const;                      // pixels
    void SetGuideWidth(qint16 width);               // 1..8192
    quint32 GuideColor() const;
    void SetGuideColor(quint32 color);
    // The stored track colour (the surface shows another while disabled).
    quint32 BackColor() const override { return m_backColor; }
    void SetBackColor(quint32 color) override;
    // The drawing surface's handle; there is no device context apart from it.
    qint32 hDC() const { return hWnd(); }
    qint32 JogsShape() const;
    void SetJogsShape(qint32 shape);
    qint32 SliderShape() const;
    void SetSliderShape(qint32 shape);
    QString Caption() const { return m_caption; }
    void SetCaption(const QString& caption);
    qint32 ShowFocus() const;
    void SetShowFocus(qint32 extra);
    // One Step towards the increment jog (right or down) or the decrement
    // jog (left or up), whatever that does to the sign of Value.
    void IncrementValue();
    void DecrementValue();
    double MinInterval() const { return m_minInterval; }
    void SetMinInterval(double interval);           // 0 = no snapping; never negative

    // Free travel of the thumb: the length along the axis minus both jogs
    // and the thumb; 0 when below 1.
    double TrackLength() const { return m_trackLength; }

    // The constituents, for placement checks.
    const VkColorButton* DecrementJog() const { return m_cmdDecrement; }
    const VkColorButton* IncrementJog() const { return m_cmdIncrement; }
    const VkColorButton* Thumb() const { return m_cmdSlider; }
    const VkCGuideLine* Guide() const { return m_linGuide; }
    const VkCShape* BorderShape() const { return m_shpBorder; }

    void InitProperties() override;
    void ReadProperties(const VkCPropertyBag& bag) override;
    void WriteProperties(VkCPropertyBag& bag) const override;

protected:
    QList<VkCArchiveField> ArchiveFields() override;
    void UpdateLayout() override;
    void ApplyFont() override;
    void FontUpdated() override;
    void OnShow() override;
    void hideEvent(QHideEvent* event) override;

    void HandleMouseDown(VkMouseArgs& args) override;
    void HandleKeyDown(VkKeyArgs& args) override;

private:
    // The slider has no pop-up menu of its own.
    using VkControl::PopupMenu;

    VkColorButton* MakeButton(const QString& name);
    bool Horizontal() const;
    bool Vertical() const;
    void Layout();
    void CalcTrackLength();
    void CalcRange();
    void PositionSlider();
    void DragSlider();
    void ApplyFallbackFont();
    void ApplyEnabled();

    void ConnectButton(VkColorButton* button);
    void JogPressed(VkColorButton* jog, VkMouseArgs& args);
    void JogReleased(VkColorButton* jog, VkMouseArgs& args);
    void ButtonMoved(VkColorButton* button, VkMouseArgs& args);
    void RepeatTick();
    void StepByKey(qint16 keyCode);
    void WindowMessage(qint32 msg, qint32 wParam, qint32 lParam);

    VkCShape* m_shpBorder;
    VkCGuideLine* m_linGuide;
    VkColorButton* m_cmdDecrement;
    VkColorButton* m_cmdIncrement;
    VkColorButton* m_cmdSlider;
    VkCSubclass* m_subclass;
    VkCTimer* m_timer;

    double m_value = 0;
    double m_min = 0;
    double m_max = 100;
    double m_step = 1;
    double m_minInterval = 0;
    qint32 m_direction = vktSBLeftToRight;
    float m_sliderWidth = 350;
    bool m_showValue = false;
    QString m_caption;
    QString m_decimalSep = QStringLiteral(".");
    qint16 m_decimals = 0;
    bool m_padDecimals = false;
    bool m_showGuide = false;
    qint32 m_borderStyle = vktBSNone;
    quint32 m_backColor = 0xFFFFFF;

    double m_trackLength = 0;
    double m_range = 1;
    double m_offset = 0;

    double m_repeatDelta = 0;
    bool m_jogPressing = false;
};
