#pragma once

#include "CUnit.h"
#include "MApp.h"
#include "KeyWatch.h"
#include "MGlobal.h"
#include "RecordingMessageService.h"
#include "ScriptedDialogService.h"
#include "ScriptedEditorDialogs.h"
#include "ShellTestSupport.h"
#include "TempProgramFolder.h"
#include "army/FArmyComposer.h"
#include "army/FArmyList.h"
#include "army/FArmyRoster.h"
#include "army/FSquadComposer.h"
#include "army/FUnitViewer.h"
#include "editors/FAccessoryMaker.h"
#include "editors/FUnitMaker.h"
#include "editors/FUnitSpecialProps.h"
#include "editors/FWeaponMaker.h"
#include "shell/FAbout.h"
#include "shell/FConsole.h"
#include "shell/FSelector.h"
#include "shell/FSetup.h"

#include <QApplication>
#include <QTest>
#include <QWindow>

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <ostream>
#include <string>
#include <tuple>

// Every window of the program, opened over the program's data in either
// skin, for the tests that go over all of them (focus and keys).
namespace ProgramWindows {

// A window of the program and, in its TabIndex order, every text field it
// has and every control that is a tab stop once the skin is applied
// (marked "*"): the skins take text fields, buttons and choice lists out of
// Tab, so the lists and the report view are left.
struct WindowCase {
    const char* window;
    std::function<std::unique_ptr<CForm>()> open;
    const char* order;
};

inline std::ostream& operator<<(std::ostream& out, const WindowCase& c)
{
    return out << c.window;
}

template <class Window>
std::unique_ptr<CForm> Open()
{
    return std::make_unique<Window>();
}

inline std::unique_ptr<CForm> OpenSpecialProps()
{
    auto dialog = std::make_unique<FUnitSpecialProps>();
    CUnit infantry;
    infantry.SetUnitType(CUnit::Infantry);
    infantry.InitUnit();
    dialog->SetUnit(infantry);
    return dialog;
}

inline const WindowCase kWindows[] = {
    {"Console", Open<FConsole>, ""},
    {"WorkingFiles", Open<FSetup>, "tedEqFile tedArmyListFile tedArmyRosterFile"},
    {"PickOne", Open<FSelector>, "*lstItems"},
    {"UnitMaker", Open<FUnitMaker>,
     "tedName tedDescr tedStat(0) tedStat(1) tedStat(2) tedStat(3) tedStat(4) *lstEquipment *lstUnitEquipment "
     "tedPointCost"},
    {"WeaponMaker", Open<FWeaponMaker>,
     "tedName tedDescr cmbWeaponType cmbAreaOfEffect tedTargetingBonus tedPointCost"},
    {"AccessoryMaker", Open<FAccessoryMaker>,
     "tedName tedDescr cmbAccessoryType tedPF tedTargetingBonus cmbAreaOfEffect tedPointCost"},
    {"SpecialProperties", OpenSpecialProps,
     "tedOfficerBonus tedHeroicSave tedCrewNumber(0) tedCrewNumber(1) tedCrewNumber(2) tedCrewNumber(3) tedPointCost"},
    {"ArmyList", Open<FArmyList>, "tedName tedDescr tedPictureFile *lstUnits"},
    {"ArmyComposer", Open<FArmyComposer>,
     "tedName tedDescr tedPictureFile cmbUnitType *lstUnits cmbArmyUnitType *lstRosterUnits tedPointCost"},
    {"SquadComposer", Open<FSquadComposer>, "tedName tedDescr *lstUnits *lstSquadUnits tedPointCost"},
    {"ReportWindow", Open<FArmyRoster>, "*rosArmy"},
    {"UnitViewer", Open<FUnitViewer>, "*rosArmy"},
    {"About", Open<FAbout>, "tedNotice"},
};

// Every window in both skins, named "UnitMakerSciFi" and so on.
inline auto AllWindowsInBothSkins()
{
    return ::testing::Combine(::testing::ValuesIn(kWindows),
                              ::testing::Values(MGlobal::SciFiSkin, MGlobal::FantasySkin));
}

inline std::string WindowAndSkinName(const ::testing::TestParamInfo<std::tuple<WindowCase, int>>& info)
{
    return std::string(std::get<0>(info.param).window)
           + (std::get<1>(info.param) == MGlobal::SciFiSkin ? "SciFi" : "Fantasy");
}

inline QString ControlLabel(const VkControl* control)
{
    return control->Index() < 0 ? control->Name() : QStringLiteral("%1(%2)").arg(control->Name()).arg(control->Index());
}

// The widget that takes the focus for a control (a field's inner box).
inline QWidget* FocusTarget(QWidget* control)
{
    while (control->focusProxy())
        control = control->focusProxy();
    return control;
}

// The window of the case, shown and active in the skin of the case, over
// the program's data; dialogs and message boxes answer from scripts.
class ProgramWindowTest : public ::testing::TestWithParam<std::tuple<WindowCase, int>> {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(ShellTestSupport::LoadProgramData(folder));
        MGlobal::SetSkin(std::get<1>(GetParam()));
        window = std::get<0>(GetParam()).open();
        window->show();
        window->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
    }
    void TearDown() override
    {
        window.reset();
        MGlobal::Reset();
        MApp::ResetProfile();
    }

    VkControl* Named(const QString& label) const
    {
        for (VkControl* control : window->Controls()) {
            if (ControlLabel(control) == label)
                return control;
        }
        return nullptr;
    }
    // The control holding the focus; an inner widget that is not the one
    // the control gives the focus to is named after it in brackets.
    QString FocusHolder() const
    {
        QWidget* focus = QApplication::focusWidget();
        if (!focus)
            return QStringLiteral("(none)");
        for (QWidget* widget = focus; widget; widget = widget->parentWidget()) {
            auto* control = qobject_cast<VkControl*>(widget);
            if (control && window->Controls().contains(control)) {
                const QString label = ControlLabel(control);
                return focus == FocusTarget(control)
                           ? label
                           : QStringLiteral("%1[%2]").arg(label, QLatin1String(focus->metaObject()->className()));
            }
        }
        return QStringLiteral("(%1)").arg(QLatin1String(focus->metaObject()->className()));
    }

    TempProgramFolder folder{TempProgramFolder::RedirectShippedFiles};
    RecordingMessageService messages;
    ScriptedDialogService dialogs;
    ScriptedEditorDialogs editorDialogs;
    std::unique_ptr<CForm> window;
};

} // namespace ProgramWindows
