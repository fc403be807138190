#pragma once

#include "shell/CDialogService.h"

#include <QStringList>

// The real dialogs: Qt's own (non-native) file dialog, the print dialog and
// the desktop's URL handler. A dialog belongs to its owner's window and is
// made anew for each showing, so it stays usable while that window is
// disabled (the import).
class CQtDialogService : public CDialogService {
public:
    std::optional<QString> ShowFileDialog(const CFileDialogRequest& request, QWidget* owner) override;
    bool ShowPrintDialog(QPrinter& printer, QWidget* owner) override;
    bool OpenUrl(const QUrl& url) override;

    // "Description|pattern|..." pairs as the file dialog's name filters
    // ("IV Army List (*.i2l)").
    static QStringList NameFilters(const QString& filter);
};
