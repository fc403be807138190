#include "shell/MOsUtils.h"

#include "shell/CDialogService.h"

#include <QUrl>

namespace MOsUtils {

qint32 ShellExecuteFile(const QString& file, const QString& /*parameters*/, const QString& folder,
                        const QString& operation, QWidget* /*window*/, qint32 /*show*/)
{
    if (operation.compare(QLatin1String("Open"), Qt::CaseInsensitive) != 0)
        return ShellNoAssociation;
    // A bare "host.domain" becomes an http address; an existing file under
    // folder a file address.
    const QUrl url = QUrl::fromUserInput(file, folder);
    if (!url.isValid())
        return ShellNoAssociation;
    return CDialogService::Current().OpenUrl(url) ? ShellSuccess : ShellNoAssociation;
}

} // namespace MOsUtils
