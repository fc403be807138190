#pragma once

#include "core/VkCConstituent.h"

// A shape that controls are built from: a rectangle, square, oval, circle,
// rounded rectangle or rounded square drawn in its bounds, filled with its
// back colour when opaque, with an outline drawn inside the bounds. It takes
// no mouse input: presses on it reach the control's surface.
class VkCShape : public VkCConstituent {
    Q_OBJECT
public:
    enum ShapeKind : qint32 {
        Rectangle = 0,
        Square = 1,
        Oval = 2,
        Circle = 3,
        RoundedRectangle = 4,
        RoundedSquare = 5
    };
    // Outline styles: 0 none, 6 solid inside the bounds (1, solid, is drawn
    // the same way).
    static constexpr qint16 BorderNone = 0;
    static constexpr qint16 BorderInsideSolid = 6;

    explicit VkCShape(QWidget* parent = nullptr);

    qint32 Shape() const { return m_shape; }
    void SetShape(qint32 shape); // 0..5; other values are ignored
    bool Opaque() const { return m_opaque; }
    void SetOpaque(bool opaque);
    quint32 BackColor() const { return m_backColor; }
    void SetBackColor(quint32 color);
    qint16 BorderStyle() const { return m_borderStyle; }
    void SetBorderStyle(qint16 style);
    qint16 BorderWidth() const { return m_borderWidth; } // pixels
    void SetBorderWidth(qint16 width);
    quint32 BorderColor() const { return m_borderColor; }
    void SetBorderColor(quint32 color);

    // The area the shape covers inside its bounds, in pixels.
    QRectF ShapeRect() const;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    qint32 m_shape = Rectangle;
    bool m_opaque = false;
    quint32 m_backColor = 0x80000005;
    qint16 m_borderStyle = BorderInsideSolid;
    qint16 m_borderWidth = 1;
    quint32 m_borderColor = 0x80000008;
};
