#pragma once

#include <QString>

#include <optional>

class QPrinter;
class QUrl;
class QWidget;

// What a file dialog is asked to show (CCommonDialog fills it in).
struct CFileDialogRequest {
    enum class Mode { Open, Save };

    Mode mode = Mode::Open;
    // Empty: the dialog's own title ("Open", "Save As").
    QString title;
    // CCommonDialog's flags: 2 asks before replacing an existing file (save),
    // 4096 takes only an existing file.
    qint32 flags = 0;
    // The proposed name (full path or a bare name).
    QString fileName;
    // The folder the dialog opens in.
    QString folder;
    // Description and pattern pairs joined with "|" ("desc|*.x|").
    QString filter;
    // Added to a typed name without an extension (".i2q").
    QString defaultExt;
};

// What the windows hand to the desktop: the file dialogs, the print dialog
// and the browser launch. The application installs the Qt service at start;
// tests install a scripted one that answers and records each show. Without
// an installed service every dialog counts as cancelled and nothing opens,
// so a test that scripts nothing never waits on a real dialog.
class CDialogService {
public:
    virtual ~CDialogService() = default;

    // The chosen file's full path; nothing when the user cancelled. owner is
    // the window the dialog belongs to (none: the window the user works in).
    virtual std::optional<QString> ShowFileDialog(const CFileDialogRequest& request, QWidget* owner) = 0;
    // True to print on printer as the user set it up.
    virtual bool ShowPrintDialog(QPrinter& printer, QWidget* owner) = 0;
    // Opens a web address or file with the user's chosen program; false
    // when nothing could open it.
    virtual bool OpenUrl(const QUrl& url) = 0;

    // The installed service, or the one that cancels everything. Never null.
    static CDialogService& Current();
    // Not owned; none restores the cancelling service.
    static CDialogService* Instance();
    static void SetInstance(CDialogService* service);
};
