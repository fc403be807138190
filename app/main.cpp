#include "editors/CQtEditorDialogs.h"
#include "platform/MessageService.h"
#include "shell/CQtDialogService.h"
#include "shell/CQtMessageService.h"
#include "shell/MApp.h"
#include "shell/MAppInfo.h"
#include "shell/MFonts.h"

#include <QApplication>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(MAppInfo::Title());
    QApplication::setApplicationVersion(MAppInfo::FullVersion());
    MFonts::InstallSubstitutions();

    CQtMessageService messages;
    vb::MessageService::setApplicationTitle(MAppInfo::Title());
    vb::MessageService::setInstance(&messages);
    CQtDialogService dialogs;
    CDialogService::SetInstance(&dialogs);
    CQtEditorDialogs editorDialogs;
    CEditorDialogs::SetInstance(&editorDialogs);

    const int result = MApp::Main() ? QApplication::exec() : 0;
    CEditorDialogs::SetInstance(nullptr);
    CDialogService::SetInstance(nullptr);
    vb::MessageService::setInstance(nullptr);
    return result;
}
