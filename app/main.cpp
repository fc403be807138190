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
    // Wayland lets no program place a window, and the choice lists' pop-up
    // windows open over their controls: with an X server at hand (XWayland
    // included) and no platform chosen, take the X11 platform.
    if (qEnvironmentVariableIsSet("DISPLAY") && !qEnvironmentVariableIsSet("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "xcb");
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
