#include "editors/CEditorDialogs.h"

#include "editors/CQtEditorDialogs.h"

namespace {

CEditorDialogs*& Installed()
{
    static CEditorDialogs* installed = nullptr;
    return installed;
}

} // namespace

CEditorDialogs& CEditorDialogs::Instance()
{
    static CQtEditorDialogs windows;
    CEditorDialogs* installed = Installed();
    return installed ? *installed : windows;
}

void CEditorDialogs::SetInstance(CEditorDialogs* dialogs)
{
    Installed() = dialogs;
}
