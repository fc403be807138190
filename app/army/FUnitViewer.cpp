/*
 * Shows one army-list entry in a URoster2 report inside a window that follows the current skin.
 * The constructor registers the report class, loads the layout, binds the report and the exit
 * button, and hands the report the army list. The Show methods pass straight to the report, and
 * ShowMultiUnit turns its flag into -1 or 0. Exit unloads the form, and OnUnload then releases the
 * skin handler.
 */
#include "army/FUnitViewer.h"

#include "army/URoster2.h"

#include "MGlobal.h"
#include "buttons/VkColorButton.h"
#include "shell/CIVGuiHandler.h"
#include "shell/MGuiUtils.h"

FUnitViewer::FUnitViewer(QWidget* parent) : CForm(parent)
{
    // Done before LoadForm, whose layout holds the rosArmy report control.
    URoster2::RegisterClass();
    LoadForm(QStringLiteral(":/layouts/FUnitViewer.json"));
    m_ui.rosArmy = Bind<URoster2>(QStringLiteral("rosArmy"));
    m_ui.cmdExit = Bind<VkColorButton>(QStringLiteral("cmdExit"));
    // The report's skin is deliberately left at 0: unit reports stay dark.
    Roster()->SetArmyList(MGlobal::GetArmyList());
    m_gui = std::make_unique<CIVGuiHandler>();
    // The skin is applied to the window only, not to the report.
    m_gui->SetSkin(this, MGlobal::GetSkin());

    VkColorButton* exit = m_ui.cmdExit;
    connect(exit, &VkControl::Click, this, [this] { Unload(); });
    MGuiUtils::HighlightOnHover(this, m_gui, {exit});
}

FUnitViewer::~FUnitViewer() = default;

void FUnitViewer::OnUnload()
{
    // The skin handler is released when the form unloads, not only when it is destroyed.
    m_gui.reset();
}

void FUnitViewer::ShowUnit(const CGenUnit& p_unit, int16_t p_file)
{
    Roster()->ShowUnit(p_unit, p_file);
}

void FUnitViewer::ShowSingleUnit(const CUnit& p_unit, int16_t p_file)
{
    Roster()->ShowSingleUnit(p_unit, p_file);
}

void FUnitViewer::ShowMultiUnit(const CMultUnit& p_unit, bool p_new_report)
{
    Roster()->ShowMultiUnit(p_unit, p_new_report ? -1 : 0);
}
