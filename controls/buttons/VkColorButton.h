#pragma once

#include "core/VkCBaseCtrlsTypeLib.h"
#include "core/VkControl.h"

class VkCCaption;
class VkCShape;

// The library's owner-drawn button: a coloured face inside a border of one of
// six outline shapes, a one-line caption in one of five positions, an
// optional focus mark, and push or toggle behaviour. It paints nothing itself:
// it recolours and moves its constituents (caption label, focus shape, border
// shape). Radio groups and hover highlighting are the host's business; the
// button only stores ControlGroup and redraws when Value or BorderStyle is set.
// Lengths in twips unless said otherwise.
class VkColorButton : public VkControl {
    Q_OBJECT
    // By-name access for hosts that treat every button alike.
    Q_PROPERTY(quint32 ForeColor READ ForeColor WRITE SetForeColor)
    Q_PROPERTY(QString Caption READ Caption WRITE SetCaption)
    Q_PROPERTY(quint32 SelectedColor READ SelectedColor WRITE SetSelectedColor)
    Q_PROPERTY(quint32 BackColor READ BackColor WRITE SetBackColor)
    Q_PROPERTY(quint32 BorderColor READ BorderColor WRITE SetBorderColor)
    Q_PROPERTY(qint32 Behavior READ Behavior WRITE SetBehavior)
    Q_PROPERTY(qint32 Value READ Value WRITE SetValue)
    Q_PROPERTY(quint32 MaskColor READ MaskColor WRITE SetMaskColor)
    Q_PROPERTY(qint16 BorderWidth READ BorderWidth WRITE SetBorderWidth)
    Q_PROPERTY(qint32 BorderStyle READ BorderStyle WRITE SetBorderStyle)
    Q_PROPERTY(qint32 Alignment READ Alignment WRITE SetAlignment)
    Q_PROPERTY(QString CaptionSelected READ CaptionSelected WRITE SetCaptionSelected)
    Q_PROPERTY(quint32 SelectedForeColor READ SelectedForeColor WRITE SetSelectedForeColor)
    Q_PROPERTY(quint32 DisabledBackColor READ DisabledBackColor WRITE SetDisabledBackColor)
    Q_PROPERTY(qint32 Shape READ Shape WRITE SetShape)
    Q_PROPERTY(qint32 ShowFocus READ ShowFocus WRITE SetShowFocus)

public:
    explicit VkColorButton(QWidget* parent = nullptr);
    ~VkColorButton() override;

    quint32 ForeColor() const { return m_foreColor; }
    void SetForeColor(quint32 color);
    void SetEnabled(bool enabled) override;
    QString Caption() const { return m_caption; }
    void SetCaption(const QString& caption);
    quint32 SelectedColor() const { return m_selectedColor; }
    void SetSelectedColor(quint32 color);
    quint32 BackColor() const override { return m_backColor; }
    void SetBackColor(quint32 color) override;
    quint32 BorderColor() const;
    void SetBorderColor(quint32 color);
    qint32 Behavior() const { return m_behavior; }
    void SetBehavior(qint32 behavior);              // 0 push, 1 toggle
    qint32 Value() const { return m_value; }
    void SetValue(qint32 value);                    // 0 stays 0, anything else is -1
    // The drawing surface's handle; there is no device context apart from it.
    qint32 hDC() const { return hWnd(); }
    quint32 MaskColor() const { return m_maskColor; }
    void SetMaskColor(quint32 color);
    qint16 BorderWidth() const;                     // pixels
    void SetBorderWidth(qint16 width);              // 1..8192
    qint32 BorderStyle() const { return m_borderStyle; }
    void SetBorderStyle(qint32 style);              // 0 none, 1 solid
    qint32 Alignment() const { return m_alignment; }
    void SetAlignment(qint32 alignment);            // vktButTextAlignment, 0..4
    QString CaptionSelected() const { return m_captionSelected; }
    void SetCaptionSelected(const QString& caption);
    quint32 SelectedForeColor() const { return m_selectedForeColor; }
    void SetSelectedForeColor(quint32 color);
    quint32 DisabledBackColor() const { return m_disabledBackColor; }
    void SetDisabledBackColor(quint32 color);
    qint32 Shape() const;
    void SetShape(qint32 shape);                    // 0..5
    void SetFont(const VkFontPtr& font) override;
    qint32 ShowFocus() const { return m_showFocus; } // extra pixels of the focus mark
    void SetShowFocus(qint32 extra);                // 0 <= BorderWidth + extra <= 8192

    bool CanBeDefault() const override { return true; }

    // The constituents and the last caption drawn, for placement checks.
    const VkCCaption* CaptionLabel() const { return m_lblCaption; }
    const VkCShape* BorderShape() const { return m_shpBorder; }
    const VkCShape* FocusShape() const { return m_shpFocus; }
    QString DrawnCaption() const { return m_drawnText; }
    quint32 DrawnCaptionColor() const { return m_drawnColor; }
    float DrawnCaptionLeft() const { return m_drawnLeft; }
    float DrawnCaptionTop() const { return m_drawnTop; }

    void InitProperties() override;
    void ReadProperties(const VkCPropertyBag& bag) override;
    void WriteProperties(VkCPropertyBag& bag) const override;

protected:
    QList<VkCArchiveField> ArchiveFields() override;
    void UpdateLayout() override;
    void ApplyFont() override;
    void FontUpdated() override;

    void HandleMouseDown(VkMouseArgs& args) override;
    void HandleMouseUp(VkMouseArgs& args) override;
    void HandleClick() override;
    void AccessKeyPress(qint16 keyAscii) override;
    void OnParseArchiveFailed() override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

    // Recolours the face and places the caption for the current state.
    virtual void UpdateLook();
    // What follows a change of Alignment or of the font: a redraw here; the
    // image button lays out again, as its pictures move with the caption.
    virtual void Rearrange() { UpdateLook(); }
    // The size the layout gives the shapes: rounded to whole twips here.
    virtual double LayoutWidth() const;
    virtual double LayoutHeight() const;
    // Runs after the redraw of the layout step, still inside its guard.
    virtual void LayoutExtras() {}
    // Top of a centred caption of height captionHeight.
    virtual double CentredCaptionTop(double captionHeight) const;
    // Stored values beyond the button's own, read and written right after
    // "Value" (the image button's pictures).
    virtual void ReadExtraProperties(const VkCPropertyBag& bag) {}
    virtual void WriteExtraProperties(VkCPropertyBag& bag) const {}

    // The caption margins: the screen's twips per pixel times BorderWidth + 5.
    double MarginX() const;
    double MarginY() const;
    // Puts a constituent right behind the focus mark (and so behind the caption).
    void StackUnderFocusMark(QWidget* widget);

private:
    void DrawCaption(const QString& text, quint32 color);
    void RunLayout();

    VkCShape* m_shpBorder;
    VkCShape* m_shpFocus;
    VkCCaption* m_lblCaption;

    QString m_caption = QStringLiteral("Button");
    QString m_captionSelected;
    quint32 m_foreColor = 0x80000012;
    quint32 m_selectedForeColor = 0x80000012;
    quint32 m_backColor = 0x8000000F;
    quint32 m_selectedColor = 0x808080;
    quint32 m_disabledBackColor = 0x8000000B;
    quint32 m_maskColor = 0x8000000F;
    qint32 m_behavior = 0;
    qint32 m_value = 0;
    qint32 m_alignment = 2;
    qint32 m_borderStyle = 1;
    qint32 m_showFocus = 1;

    QString m_drawnText;
    quint32 m_drawnColor = 0;
    float m_drawnLeft = 0;
    float m_drawnTop = 0;
    bool m_layingOut = false;
};
