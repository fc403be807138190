#pragma once

#include <QString>

class CArmyList;
class CEqList;

// The report window as the editors use it for "View List": one of the show
// operations writes the report, then ShowModal shows it until the user
// closes it. Reached through CEditorDialogs, so that tests can see what was
// shown without a window.
class CReportDialog {
public:
    virtual ~CReportDialog() = default;

    virtual void ShowArmyList(const CArmyList& armyList) = 0;
    virtual void ShowWeaponList(const CEqList& weapons, const QString& defaultFileName) = 0;
    virtual void ShowAccessoryList(const CEqList& accessories, const QString& defaultFileName) = 0;
    // Shows the window modally, without owner; returns when it is closed.
    virtual void ShowModal() = 0;
};
