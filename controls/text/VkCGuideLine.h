#pragma once

#include "core/VkCConstituent.h"

// A straight line that a control draws on its surface (the slider's guide
// along its track): two end points in twips relative to the line's own
// bounds, a width in pixels and a colour. The owner gives it bounds that
// cover its surface. It takes no mouse input: presses reach what lies below.
class VkCGuideLine : public VkCConstituent {
    Q_OBJECT
public:
    explicit VkCGuideLine(QWidget* parent = nullptr);

    double X1() const { return m_x1; }
    double Y1() const { return m_y1; }
    double X2() const { return m_x2; }
    double Y2() const { return m_y2; }
    void SetEnds(double x1, double y1, double x2, double y2);

    qint16 LineWidth() const { return m_lineWidth; } // pixels
    void SetLineWidth(qint16 width);
    quint32 LineColor() const { return m_lineColor; }
    void SetLineColor(quint32 color);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    double m_x1 = 0;
    double m_y1 = 0;
    double m_x2 = 0;
    double m_y2 = 0;
    qint16 m_lineWidth = 1;
    quint32 m_lineColor = 0;
};
