#pragma once

#include <QWidget>

// A lightweight part that a control is built from (its caption label, its
// border shape ...): a non-native child widget whose position and size are
// kept in twips relative to the control's surface, like the control's own.
// A control registers the constituents whose mouse events it re-raises with
// VkControl::AddConstituent.
class VkCConstituent : public QWidget {
    Q_OBJECT
public:
    explicit VkCConstituent(QWidget* parent = nullptr);

    double Left() const { return m_left; }
    double Top() const { return m_top; }
    double Width() const { return m_width; }
    double Height() const { return m_height; }
    void SetLeft(double twips);
    void SetTop(double twips);
    void SetWidth(double twips);
    void SetHeight(double twips);
    void Move(double left, double top, double width, double height);

    // Places the widget again (after the surface's border changed).
    void UpdatePixelGeometry();

protected:
    // For subclasses that size themselves (auto-size); no relayout.
    void SetSizeTwips(double width, double height);

private:
    double m_left = 0;
    double m_top = 0;
    double m_width = 0;
    double m_height = 0;
};
