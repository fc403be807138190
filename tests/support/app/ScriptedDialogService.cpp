/*
 * Stands in for the dialog service while it lives: file dialogs take queued answers, the print
 * dialog defers to an optional function, and OpenUrl returns a set result. Every call is recorded
 * for later checks, and destruction restores the service found at construction.
 */
#include "ScriptedDialogService.h"

#include <QWidget>

ScriptedDialogService::ScriptedDialogService() : m_previous(CDialogService::Instance())
{
    CDialogService::SetInstance(this);
}

ScriptedDialogService::~ScriptedDialogService()
{
    CDialogService::SetInstance(m_previous);
}

std::optional<QString> ScriptedDialogService::ShowFileDialog(const CFileDialogRequest& request, QWidget* owner)
{
    // ownerEnabled is read at the moment of the call; a null owner records false.
    m_fileShows.append({request, owner, owner && owner->window()->isEnabled()});
    // With the queue empty every file dialog reports Cancel as nullopt.
    if (m_answers.isEmpty())
        return std::nullopt;
    return m_answers.takeFirst();
}

bool ScriptedDialogService::ShowPrintDialog(QPrinter& printer, QWidget* owner)
{
    ++m_printShows;
    // Without a print function the dialog counts as cancelled and returns false.
    return m_printAnswer && m_printAnswer(printer, owner);
}

bool ScriptedDialogService::OpenUrl(const QUrl& url)
{
    m_opened.append(url);
    return m_opens;
}

QStringList ScriptedDialogService::fileShowTexts() const
{
    QStringList texts;
    for (const FileShow& show : m_fileShows) {
        const CFileDialogRequest& r = show.request;
        // For example, a Save request titled T with flags 3 yields "Save|T|3|" followed by the
        // file name, folder and filter.
        texts << QStringLiteral("%1|%2|%3|%4|%5|%6")
                     .arg(r.mode == CFileDialogRequest::Mode::Save ? QStringLiteral("Save") : QStringLiteral("Open"),
                          r.title, QString::number(r.flags), r.fileName, r.folder, r.filter);
    }
    return texts;
}

// Leaves the print function and the OpenUrl result as they were.
void ScriptedDialogService::clear()
{
    m_answers.clear();
    m_fileShows.clear();
    m_printShows = 0;
    m_opened.clear();
}
