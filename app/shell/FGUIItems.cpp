/*
 * Loads the skin strips and the unit pictures from the application's resources into two pixmap
 * lists when it is built, and hands them out by index, with a null pixmap for any index out of
 * range. A file-wide counter rises and falls with construction and destruction.
 */
#include "shell/FGUIItems.h"

#include "shell/MResources.h"

namespace {

int g_liveCount = 0;

const char* const kGuiPictures[FGUIItems::GuiImageCount] = {
    ":/images/skin_scifi_strip_v1.png", ":/images/skin_scifi_strip_v2.png",
    ":/images/skin_scifi_strip_h1.png", ":/images/skin_scifi_strip_h2.png",
    ":/images/skin_fantasy_strip_v.png", ":/images/skin_fantasy_strip_h.png",
};

const char* const kUnitPictures[FGUIItems::UnitImageCount] = {
    ":/images/unit_infantry.png", ":/images/unit_vehicle.png",
    ":/images/unit_slave_robot.png", ":/images/unit_autonomous_robot.png",
};

} // namespace

FGUIItems::FGUIItems(QWidget* parent) : QWidget(parent)
{
    ++g_liveCount;
    MResources::Init();
    for (const char* path : kGuiPictures)
        m_gui.append(QPixmap(QString::fromLatin1(path)));
    for (const char* path : kUnitPictures)
        m_units.append(QPixmap(QString::fromLatin1(path)));
}

FGUIItems::~FGUIItems()
{
    --g_liveCount;
}

QPixmap FGUIItems::imgGUI(int index) const
{
    return index >= 0 && index < m_gui.size() ? m_gui.at(index) : QPixmap();
}

QPixmap FGUIItems::ilstUnit(int index) const
{
    // ilstUnit is 1-based: index 1 gives the first picture and 4 the last, while 0 or 5 give a
    // null pixmap.
    return index >= 1 && index <= m_units.size() ? m_units.at(index - 1) : QPixmap();
}

int FGUIItems::LiveCount()
{
    return g_liveCount;
}
