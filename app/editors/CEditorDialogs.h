#pragma once

#include <memory>

class CPickOneDialog;
class CReportDialog;

// Where the editors get their pick-one dialog and their report window: a new
// one for each use, released by the caller when done. The application
// installs the one that makes the real windows (CQtEditorDialogs) at start;
// tests install a scripted one. Without an installed service every pick is
// cancelled and a report shows nothing, so a test that scripts nothing never
// waits on a real window.
class CEditorDialogs {
public:
    virtual ~CEditorDialogs() = default;

    virtual std::unique_ptr<CPickOneDialog> CreateSelector() = 0;
    virtual std::unique_ptr<CReportDialog> CreateReportWindow() = 0;

    // The installed service, or the one that cancels everything. Never null.
    static CEditorDialogs& Current();
    // Not owned; none restores the cancelling service.
    static CEditorDialogs* Instance();
    static void SetInstance(CEditorDialogs* dialogs);
};
