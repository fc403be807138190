#pragma once

#include "shell/CCommonDialog.h"
#include "shell/CForm.h"

#include <QString>

#include <memory>

class CArmyList;
class CArmyRoster;
class CEqList;
class CIVGuiHandler;
class QResizeEvent;
class URoster2;
class VkColorButton;

// The report window: shows an army roster, an army list, a weapon table or
// an accessory table in its report view rosArmy, and prints it or saves a
// copy as an HTML file. Sizable: the report grows with the window and the
// three buttons stay in one row under it.
class FArmyRoster : public CForm {
    Q_OBJECT
public:
    explicit FArmyRoster(QWidget* parent = nullptr);
    ~FArmyRoster() override;

    // Each sets the caption and the proposed file name, then writes and
    // shows the report.
    void ShowArmyRoster(const CArmyRoster& p_army_roster);
    void ShowArmyList(const CArmyList& p_army_list);
    void ShowWeaponList(const CEqList& p_weapon_list, const QString& p_def_filename = QString());
    void ShowAccessoryList(const CEqList& p_accessory_list, const QString& p_def_filename = QString());

    URoster2* Roster() const { return m_ui.rosArmy; }
    // The save dialog, dlgSaveAs.
    const CCommonDialog& SaveDialog() const { return m_dlgSaveAs; }

protected:
    void OnUnload() override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void MeasureLayout();
    void LayoutControls();
    void Print();
    void SaveAs();
    bool ConfirmOverwrite(const QString& fileName) const;

    struct Controls {
        URoster2* rosArmy = nullptr;
        VkColorButton* cmdPrint = nullptr;
        VkColorButton* cmdSaveAs = nullptr;
        VkColorButton* cmdExit = nullptr;
    };
    Controls m_ui;
    std::unique_ptr<CIVGuiHandler> m_gui;
    QString m_defaultFileName;
    CCommonDialog m_dlgSaveAs;
    // Twips, measured once the layout is loaded.
    double m_bottomMargin = 0;
    double m_gap = 0;
    double m_rightMargin = 0;
    bool m_measured = false;
};
