#pragma once

#include <memory>

class CPickOneDialog;
class CReportDialog;

// Where the editors get their pick-one dialog and their report window: a new
// one for each use, released by the caller when done. Without an installed
// service the real windows are made (FSelector, FArmyRoster); tests install
// a scripted one, as they do the message service.
class CEditorDialogs {
public:
    virtual ~CEditorDialogs() = default;

    virtual std::unique_ptr<CPickOneDialog> CreateSelector() = 0;
    virtual std::unique_ptr<CReportDialog> CreateReportWindow() = 0;

    // The installed service, or the one that makes the real windows.
    static CEditorDialogs& Instance();
    // Not owned; null puts the real windows back.
    static void SetInstance(CEditorDialogs* dialogs);
};
