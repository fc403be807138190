#pragma once

#include "editors/CEditorDialogs.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <memory>
#include <optional>

// The editors' pick-one dialogs and report windows for tests: installs
// itself while it lives. Every showing of a pick-one dialog (whichever
// instance) takes the next scripted answer: an entry picked and confirmed,
// or Close; once the script is used up every showing is closed. It records
// each showing (prompt, captions, the names offered and their positions)
// and each report.
class ScriptedEditorDialogs : public CEditorDialogs {
public:
    struct Showing {
        QString prompt;
        QString okCaption;
        QString cancelCaption;
        QStringList names;
        // The 1-based position in the list of each entry offered.
        QList<int> positions;
    };
    struct Report {
        // "ArmyList", "Weapons" or "Accessories".
        QString kind;
        // The army list's name, or the name given for the proposed file.
        QString title;
        // The entries' names, in the list's order, when it was handed over.
        QStringList names;
        bool shown = false;
    };

    ScriptedEditorDialogs();
    ~ScriptedEditorDialogs() override;
    ScriptedEditorDialogs(const ScriptedEditorDialogs&) = delete;
    ScriptedEditorDialogs& operator=(const ScriptedEditorDialogs&) = delete;

    // Picks the first entry offered whose name is name, without regard to
    // case; the selection is name as given. A name not offered is confirmed
    // all the same, at no position (0).
    void Pick(const QString& name) { m_script.append(Answer{name, -1}); }
    // Picks the entry on row (0-based) of the names offered, as a click on
    // that line does; a row beyond them is confirmed at no position.
    void PickRow(int row) { m_script.append(Answer{std::nullopt, row}); }
    void Close() { m_script.append(std::nullopt); }

    const QList<Showing>& Showings() const { return m_showings; }
    const QList<Report>& Reports() const { return m_reports; }
    // Pick-one dialogs made, and those not yet released.
    int SelectorsMade() const { return m_made; }
    int SelectorsAlive() const { return *m_alive; }

    std::unique_ptr<CPickOneDialog> CreateSelector() override;
    std::unique_ptr<CReportDialog> CreateReportWindow() override;

private:
    class Selector;
    class ReportWindow;

    // A pick by name, or else by row.
    struct Answer {
        std::optional<QString> name;
        int row;
    };

    CEditorDialogs* m_previous;
    QList<std::optional<Answer>> m_script;
    QList<Showing> m_showings;
    QList<Report> m_reports;
    int m_made = 0;
    std::shared_ptr<int> m_alive = std::make_shared<int>(0);
};
