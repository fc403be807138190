/*
 * Builds a file dialog request from the stored settings, hands it to the current dialog service
 * and writes the chosen name back into FileName; ShowOpen and ShowSave differ only in the mode
 * they pass to Show.
 */
#include "shell/CCommonDialog.h"

#include "platform/VbError.h"
#include "shell/CDialogService.h"

#include <QFileInfo>

QString CCommonDialog::DefaultSuffix(const QString& defaultExt)
{
    QString suffix = defaultExt;
    // The star is dropped before the dot, so "*.jpg" loses both and ".jpg" loses only its dot.
    if (suffix.startsWith(QLatin1Char('*')))
        suffix.remove(0, 1);
    if (suffix.startsWith(QLatin1Char('.')))
        suffix.remove(0, 1);
    return suffix;
}

bool CCommonDialog::ShowOpen()
{
    return Show(false);
}

bool CCommonDialog::ShowSave()
{
    return Show(true);
}

QString CCommonDialog::StartFolder() const
{
    // A bare name has no folder of its own: it is proposed in InitDir.
    const QFileInfo file(m_fileName);
    // An empty or relative name, or a folder that does not exist, never supplies the start folder.
    if (!m_fileName.isEmpty() && file.isAbsolute() && QFileInfo(file.path()).isDir())
        return file.path();
    return m_initDir;
}

bool CCommonDialog::Show(bool save)
{
    CFileDialogRequest request;
    request.mode = save ? CFileDialogRequest::Mode::Save : CFileDialogRequest::Mode::Open;
    request.title = m_dialogTitle;
    request.flags = m_flags;
    request.fileName = m_fileName;
    request.folder = StartFolder();
    request.filter = m_filter;
    request.defaultExt = m_defaultExt;

    std::optional<QString> chosen = CDialogService::Current().ShowFileDialog(request, m_owner);
    // An empty answer counts as Cancel, and FileName keeps its old value.
    if (!chosen || chosen->isEmpty()) {
        if (m_cancelError)
            throw vb::VbError(CancelErrorNumber, QStringLiteral("Cancel was selected."));
        return false;
    }
    QString name = *chosen;
    const QString suffix = DefaultSuffix(m_defaultExt);
    // Only the last path part is checked for a dot: with DefaultExt ".i2q", "/a.b/save" becomes
    // "/a.b/save.i2q".
    if (!suffix.isEmpty() && !QFileInfo(name).fileName().contains(QLatin1Char('.')))
        name += QLatin1Char('.') + suffix;
    m_fileName = name;
    return true;
}
