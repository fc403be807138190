#pragma once

#include "core/VkCBaseCtrlsTypeLib.h"
#include "core/VkControl.h"

#include <QPixmap>
#include <QRectF>

class VkCCaption;

// Shows Progress on the scale ScaleMin..ScaleMax as one box filled in
// BarColor that grows from one side of the control (Direction), over an
// optional background picture, with a caption showing the value or its
// percentage at one of five places (CaptionAnchor). The bar is painted from
// what the last redraw left, so a change that does not redraw (ScaleMin)
// shows only at the next one. Scale arithmetic is done in 64 bits, so no
// scale, however wide, makes a setter or a paint fail. Lengths in twips.
class VkProgessBar : public VkControl {
    Q_OBJECT
    // By-name access, as Clone reads another control's picture.
    Q_PROPERTY(QPixmap Picture READ Picture WRITE SetPicture)

public:
    explicit VkProgessBar(QWidget* parent = nullptr);
    ~VkProgessBar() override;

    void SetBackColor(quint32 color) override;
    quint32 ForeColor() const;
    void SetForeColor(quint32 color);
    qint32 BorderStyle() const { return SurfaceBorderStyle(); }
    void SetBorderStyle(qint32 style);         // 0 none, 1 single line
    void SetEnabled(bool enabled) override;
    // The text the caption shows now, automatic or set.
    QString Caption() const;
    // Shows until the next redraw unless ShowProgress is false.
    void SetCaption(const QString& caption);
    qint32 Progress() const { return m_progress; }
    void SetProgress(qint32 progress);         // ScaleMin..ScaleMax
    qint32 ScaleMax() const { return m_scaleMax; }
    void SetScaleMax(qint32 value);
    qint32 Direction() const { return m_direction; }
    void SetDirection(qint32 direction);       // vktPBDirection, 0..3
    bool Percentage() const { return m_percentage; }
    void SetPercentage(bool percentage);
    bool ShowProgress() const { return m_showProgress; }
    void SetShowProgress(bool show);
    quint32 BarColor() const { return m_barColor; }
    void SetBarColor(quint32 color);
    // Copies the archive fields, then the source's picture (read by name; a
    // source without one leaves the picture alone).
    void Clone(const VkControl* source) override;
    qint32 ScaleMin() const { return m_scaleMin; }
    // Recomputes the range only: bar and caption follow at the next redraw.
    void SetScaleMin(qint32 value);
    // The background picture at its natural size; a null pixmap is none.
    QPixmap Picture() const { return m_picture; }
    void SetPicture(const QPixmap& picture);
    qint32 CaptionAnchor() const { return m_captionAnchor; }
    void SetCaptionAnchor(qint32 anchor);      // vktProgressBarAnchor, 0..4

    // For checks: the caption label, the span the scale arithmetic uses, and
    // the box the last redraw filled (its two corners, relative to the inside
    // of the surface, before clipping; empty when no box was drawn).
    const VkCCaption* CaptionLabel() const { return m_lblProgress; }
    qint64 Range() const { return m_range; }
    QRectF BarRect() const { return m_drawn.bar; }

    void InitProperties() override;
    void ReadProperties(const VkCPropertyBag& bag) override;
    void WriteProperties(VkCPropertyBag& bag) const override;

protected:
    QList<VkCArchiveField> ArchiveFields() override;
    void UpdateLayout() override;
    void ApplyFont() override;
    bool CanGetFocus() const override { return false; }
    void paintEvent(QPaintEvent* event) override;

private:
    // What the last redraw left on the surface.
    struct Drawn {
        quint32 backColor = 0x80000005;
        QPixmap picture;
        QRectF bar;
        quint32 barColor = 0xFF0000;
    };

    void UpdateRange();
    // Share of the scale that Progress covers (may lie outside 0..1).
    double Fraction() const;
    // The share as a whole percentage, halves away from zero.
    qint64 Percent() const;
    void DrawBar();
    void UpdateCaption();

    VkCCaption* m_lblProgress;
    qint32 m_progress = 0;
    qint32 m_scaleMin = 0;
    qint32 m_scaleMax = 100;
    qint64 m_range = 1;
    qint32 m_direction = 0;
    quint32 m_barColor = 0xFF0000;
    bool m_percentage = false;
    bool m_showProgress = true;
    qint32 m_captionAnchor = 0;
    bool m_captionSet = false;
    bool m_layingOut = false;
    QPixmap m_picture;
    // Where a stored picture came from, written back to the property bag.
    QString m_picturePath;
    Drawn m_drawn;
};
