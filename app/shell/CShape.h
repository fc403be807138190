#pragma once

#include "core/VkControl.h"

class VkCShape;

// The shape control of the application's windows: an outline (rectangle,
// square, oval, circle, rounded rectangle or rounded square) in a colour and
// width of its own, with a transparent inside. It takes no mouse input.
class CShape : public VkControl {
    Q_OBJECT
public:
    explicit CShape(QWidget* parent = nullptr);
    ~CShape() override;

    qint32 Shape() const;
    void SetShape(qint32 shape);            // 0..5
    quint32 BorderColor() const;
    void SetBorderColor(quint32 color);
    qint16 BorderWidth() const;             // pixels
    void SetBorderWidth(qint16 width);      // 1 and above

    const VkCShape* Outline() const { return m_shape; }

    void InitProperties() override;
    void ReadProperties(const VkCPropertyBag& bag) override;
    void WriteProperties(VkCPropertyBag& bag) const override;

protected:
    void UpdateLayout() override;
    bool CanGetFocus() const override { return false; }
    void paintEvent(QPaintEvent* event) override;

private:
    VkCShape* m_shape;
};
