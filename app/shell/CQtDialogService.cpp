#include "shell/CQtDialogService.h"

#include "shell/CCommonDialog.h"
#include "shell/MGuiUtils.h"

#include <QDesktopServices>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QMessageBox>
#include <QPrintDialog>
#include <QUrl>

namespace {

// Qt's file dialog with the common dialog's two checks on the chosen name:
// it must exist (4096), and an existing one is replaced only after a
// question (2, save dialogs). Qt's own checks cover only one of them per
// mode, so both are made here.
class CFileDialog : public QFileDialog {
public:
    CFileDialog(QWidget* parent, qint32 flags) : QFileDialog(parent), m_flags(flags) {}

    void accept() override
    {
        const QStringList files = selectedFiles();
        if (files.isEmpty())
            return;
        const QFileInfo chosen(files.constFirst());
        if (!chosen.isDir()) {
            if ((m_flags & CCommonDialog::FileMustExist) && !chosen.exists()) {
                QMessageBox::warning(this, windowTitle(),
                                     chosen.fileName() + QStringLiteral("\nFile not found.\nCheck the file name and try again."));
                return;
            }
            if (acceptMode() == AcceptSave && (m_flags & CCommonDialog::OverwritePrompt) && chosen.exists()
                && QMessageBox::question(this, windowTitle(),
                                         chosen.fileName()
                                             + QStringLiteral(" already exists.\nDo you want to replace it?"),
                                         QMessageBox::Yes | QMessageBox::No, QMessageBox::No)
                       != QMessageBox::Yes)
                return;
        }
        QFileDialog::accept();
    }

private:
    qint32 m_flags;
};

} // namespace

QStringList CQtDialogService::NameFilters(const QString& filter)
{
    const QStringList parts = filter.split(QLatin1Char('|'));
    QStringList filters;
    for (qsizetype i = 0; i + 1 < parts.size(); i += 2) {
        const QString description = parts[i];
        const QString patterns = QString(parts[i + 1]).replace(QLatin1Char(';'), QLatin1Char(' '));
        if (description.isEmpty() && patterns.isEmpty())
            continue;
        const QString wrapped = QLatin1Char('(') + patterns + QLatin1Char(')');
        filters << (description.endsWith(wrapped) ? description : description + QLatin1Char(' ') + wrapped);
    }
    return filters;
}

std::optional<QString> CQtDialogService::ShowFileDialog(const CFileDialogRequest& request, QWidget* owner)
{
    const bool save = request.mode == CFileDialogRequest::Mode::Save;
    CFileDialog dialog(MGuiUtils::DialogOwner(owner), request.flags);
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    // The overwrite question is the dialog's own, asked only with flag 2.
    dialog.setOption(QFileDialog::DontConfirmOverwrite);
    dialog.setAcceptMode(save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
    dialog.setFileMode(QFileDialog::AnyFile);
    if (!request.title.isEmpty())
        dialog.setWindowTitle(request.title);
    dialog.setDirectory(request.folder);
    dialog.setNameFilters(NameFilters(request.filter));
    // Patterns match names without regard to case, as the platform's own
    // dialogs do: a "PHOTO.JPG" is offered under "*.jpg".
    dialog.setFilter(dialog.filter() & ~QDir::CaseSensitive);
    dialog.setDefaultSuffix(CCommonDialog::DefaultSuffix(request.defaultExt));
    if (!request.fileName.isEmpty())
        dialog.selectFile(QFileInfo(request.fileName).fileName());
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return std::nullopt;
    return dialog.selectedFiles().constFirst();
}

bool CQtDialogService::ShowPrintDialog(QPrinter& printer, QWidget* owner)
{
    QPrintDialog dialog(&printer, MGuiUtils::DialogOwner(owner));
    return dialog.exec() == QDialog::Accepted;
}

bool CQtDialogService::OpenUrl(const QUrl& url)
{
    return QDesktopServices::openUrl(url);
}
