#pragma once

#include "shell/CDialogService.h"

#include <QList>
#include <QString>
#include <QUrl>

#include <functional>
#include <optional>

class QWidget;

// A dialog service for tests: answers the file dialogs from a script (a
// chosen path or Cancel; Cancel once the script is used up), answers the
// print dialog through a function (cancelled without one), records every
// show and every opened address. Installs itself while it lives.
class ScriptedDialogService : public CDialogService {
public:
    struct FileShow {
        CFileDialogRequest request;
        QWidget* owner;
        // Whether the owner's window took input while its dialog showed.
        bool ownerEnabled;
    };
    using PrintAnswer = std::function<bool(QPrinter& printer, QWidget* owner)>;

    ScriptedDialogService();
    ~ScriptedDialogService() override;
    ScriptedDialogService(const ScriptedDialogService&) = delete;
    ScriptedDialogService& operator=(const ScriptedDialogService&) = delete;

    std::optional<QString> ShowFileDialog(const CFileDialogRequest& request, QWidget* owner) override;
    bool ShowPrintDialog(QPrinter& printer, QWidget* owner) override;
    bool OpenUrl(const QUrl& url) override;

    // The next file dialog chooses path / is cancelled.
    void queueFile(const QString& path) { m_answers.append(path); }
    void queueCancel() { m_answers.append(std::nullopt); }
    const QList<FileShow>& fileShows() const { return m_fileShows; }
    // Open or Save, title, flags, file name, folder and filter of each show.
    QStringList fileShowTexts() const;

    void setPrintAnswer(PrintAnswer answer) { m_printAnswer = std::move(answer); }
    int printShows() const { return m_printShows; }

    // What OpenUrl answers (true unless set).
    void setOpenUrlResult(bool opens) { m_opens = opens; }
    const QList<QUrl>& openedUrls() const { return m_opened; }

    void clear();

private:
    CDialogService* m_previous;
    QList<std::optional<QString>> m_answers;
    QList<FileShow> m_fileShows;
    PrintAnswer m_printAnswer;
    int m_printShows = 0;
    bool m_opens = true;
    QList<QUrl> m_opened;
};
