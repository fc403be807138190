#include "editors/CQtEditorDialogs.h"

#include "army/FArmyRoster.h"
#include "editors/CPickOneDialog.h"
#include "editors/CReportDialog.h"

namespace {

class ArmyRosterWindow : public CReportDialog {
public:
    void ShowArmyList(const CArmyList& armyList) override { m_window->ShowArmyList(armyList); }
    void ShowWeaponList(const CEqList& weapons, const QString& defaultFileName) override
    {
        m_window->ShowWeaponList(weapons, defaultFileName);
    }
    void ShowAccessoryList(const CEqList& accessories, const QString& defaultFileName) override
    {
        m_window->ShowAccessoryList(accessories, defaultFileName);
    }
    void ShowModal() override { m_window->ShowModal(nullptr); }

private:
    std::unique_ptr<FArmyRoster> m_window = std::make_unique<FArmyRoster>();
};

} // namespace

std::unique_ptr<CPickOneDialog> CQtEditorDialogs::CreateSelector()
{
    return nullptr;
}

std::unique_ptr<CReportDialog> CQtEditorDialogs::CreateReportWindow()
{
    return std::make_unique<ArmyRosterWindow>();
}
