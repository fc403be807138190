#pragma once

#include <QList>
#include <QPixmap>
#include <QWidget>

// The hidden picture holder of a skin handler: a window that is never shown
// and only keeps the skins' decorative strips and the unit-type pictures.
//
// imgGUI: 0 and 1 vertical strips 16 x 100 pixels, 2 and 3 horizontal strips
// 100 x 18 and 100 x 16 (Sci-Fi); 4 a vertical strip 16 x 100 and 5 a
// horizontal strip 160 x 16 (Fantasy).
// ilstUnit: 1 to 4, one picture per unit type (infantry, vehicle, slave
// robot, autonomous robot), Sci-Fi only.
class FGUIItems : public QWidget {
    Q_OBJECT
public:
    static constexpr int GuiImageCount = 6;
    static constexpr int UnitImageCount = 4;

    explicit FGUIItems(QWidget* parent = nullptr);
    ~FGUIItems() override;

    // A null pixmap outside the ranges above.
    QPixmap imgGUI(int index) const;
    QPixmap ilstUnit(int index) const;

    // Picture holders alive in the process (none is left behind by a
    // released handler).
    static int LiveCount();

private:
    QList<QPixmap> m_gui;
    QList<QPixmap> m_units;
};
