#pragma once

#include <QPointer>
#include <QString>
#include <QWidget>

// The file dialog object of a window: it keeps its settings and the name
// chosen last from one showing to the next, and shows an open or a save
// dialog through the dialog service (CDialogService).
//
// - FileName: the full path chosen last (or a proposed name); Cancel
//   leaves it as it was.
// - The dialog opens in FileName's folder when FileName names one that
//   exists, else in InitDir.
// - Filter: description and pattern pairs joined with "|" ("desc|*.x|").
// - DefaultExt (".i2q"): added to a chosen name that has no extension;
//   written as a pattern ("*.jpg") it means that pattern's extension.
// - Flags: OverwritePrompt (2) asks before replacing an existing file in a
//   save dialog; FileMustExist (4096) takes only an existing file (a save
//   dialog then still asks before replacing it). Without FileMustExist an
//   open dialog takes a name that does not exist.
// - CancelError: Cancel raises vb::VbError CancelErrorNumber ("Cancel was
//   selected.") instead of returning false.
class CCommonDialog {
public:
    static constexpr qint32 OverwritePrompt = 2;
    static constexpr qint32 FileMustExist = 4096;
    static constexpr int CancelErrorNumber = 32755;

    // owner: the window the dialog comes up over.
    explicit CCommonDialog(QWidget* owner = nullptr) : m_owner(owner) {}

    QString FileName() const { return m_fileName; }
    void SetFileName(const QString& fileName) { m_fileName = fileName; }
    QString InitDir() const { return m_initDir; }
    void SetInitDir(const QString& initDir) { m_initDir = initDir; }
    QString Filter() const { return m_filter; }
    void SetFilter(const QString& filter) { m_filter = filter; }
    QString DefaultExt() const { return m_defaultExt; }
    void SetDefaultExt(const QString& defaultExt) { m_defaultExt = defaultExt; }
    qint32 Flags() const { return m_flags; }
    void SetFlags(qint32 flags) { m_flags = flags; }
    // Empty: the dialog's own title.
    QString DialogTitle() const { return m_dialogTitle; }
    void SetDialogTitle(const QString& title) { m_dialogTitle = title; }
    bool CancelError() const { return m_cancelError; }
    void SetCancelError(bool cancelError) { m_cancelError = cancelError; }
    QWidget* Owner() const { return m_owner; }
    void SetOwner(QWidget* owner) { m_owner = owner; }

    // The extension a DefaultExt stands for, without its dot: "jpg" for
    // ".jpg", "jpg" and "*.jpg".
    static QString DefaultSuffix(const QString& defaultExt);

    // Show the dialog and wait. True when a name was chosen (FileName holds
    // it); false on Cancel, or vb::VbError 32755 with CancelError.
    bool ShowOpen();
    bool ShowSave();

private:
    bool Show(bool save);
    QString StartFolder() const;

    QPointer<QWidget> m_owner;
    QString m_fileName;
    QString m_initDir;
    QString m_filter;
    QString m_defaultExt;
    QString m_dialogTitle;
    qint32 m_flags = 0;
    bool m_cancelError = false;
};
