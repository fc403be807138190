/*
 * Adapts the concrete windows FSelector and FArmyRoster to the CPickOneDialog and CReportDialog
 * interfaces, forwarding every call unchanged. Each adapter builds its window when it is
 * constructed and owns it through a unique_ptr, so the window lives exactly as long as the object
 * that CreateSelector or CreateReportWindow hands out.
 */
#include "editors/CQtEditorDialogs.h"

#include "army/FArmyRoster.h"
#include "editors/CPickOneDialog.h"
#include "editors/CReportDialog.h"
#include "shell/FSelector.h"

namespace {

// Adds no behaviour of its own; prompt, captions, the pick and the showings all belong to the
// wrapped FSelector.
class SelectorWindow : public CPickOneDialog {
public:
    QString Prompt() const override { return m_window->Prompt(); }
    void SetPrompt(const QString& prompt) override { m_window->SetPrompt(prompt); }
    QString OKCaption() const override { return m_window->OKCaption(); }
    void SetOKCaption(const QString& caption) override { m_window->SetOKCaption(caption); }
    QString CancelCaption() const override { return m_window->CancelCaption(); }
    void SetCancelCaption(const QString& caption) override { m_window->SetCancelCaption(caption); }
    QString Selection() const override { return m_window->Selection(); }
    int SelectedPosition() const override { return m_window->SelectedPosition(); }
    bool OK() const override { return m_window->OK(); }
    bool ShowEqList(const std::shared_ptr<CEqList>& list) override { return m_window->ShowEqList(list); }
    bool ShowUnitList(const std::shared_ptr<CUnitList>& list, qint32 unitClass) override
    {
        return m_window->ShowUnitList(list, unitClass);
    }

private:
    // Built with the adapter, so a fresh window starts with FSelector's own prompt and captions,
    // not those of an earlier selector.
    std::unique_ptr<FSelector> m_window = std::make_unique<FSelector>();
};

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
    // The null owner is what makes the report window ownerless, as CReportDialog promises.
    void ShowModal() override { m_window->ShowModal(nullptr); }

private:
    std::unique_ptr<FArmyRoster> m_window = std::make_unique<FArmyRoster>();
};

} // namespace

// Each call yields a new adapter with its own new window; nothing is shared between calls.
std::unique_ptr<CPickOneDialog> CQtEditorDialogs::CreateSelector()
{
    return std::make_unique<SelectorWindow>();
}

std::unique_ptr<CReportDialog> CQtEditorDialogs::CreateReportWindow()
{
    return std::make_unique<ArmyRosterWindow>();
}
