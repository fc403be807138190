#include "shell/MOsUtils.h"

#include <QDesktopServices>

namespace MOsUtils {

namespace {

OpenUrlHook& Hook()
{
    static OpenUrlHook hook;
    return hook;
}

bool OpenUrl(const QUrl& url)
{
    if (Hook())
        return Hook()(url);
    return QDesktopServices::openUrl(url);
}

} // namespace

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
    return OpenUrl(url) ? ShellSuccess : ShellNoAssociation;
}

void SetOpenUrlHook(OpenUrlHook hook)
{
    Hook() = std::move(hook);
}

} // namespace MOsUtils
