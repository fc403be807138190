/*
 * Keeps the installed service in one file-level pointer; Current falls back to a service that
 * cancels every dialog, refuses printing and opens nothing.
 */
#include "shell/CDialogService.h"

namespace {

class CNoDialogService : public CDialogService {
public:
    std::optional<QString> ShowFileDialog(const CFileDialogRequest&, QWidget*) override { return std::nullopt; }
    bool ShowPrintDialog(QPrinter&, QWidget*) override { return false; }
    bool OpenUrl(const QUrl&) override { return false; }
};

CDialogService* g_service = nullptr;

} // namespace

CDialogService& CDialogService::Current()
{
    // Created on first use and shared by all callers.
    static CNoDialogService none;
    return g_service ? *g_service : none;
}

CDialogService* CDialogService::Instance()
{
    return g_service;
}

void CDialogService::SetInstance(CDialogService* service)
{
    g_service = service;
}
