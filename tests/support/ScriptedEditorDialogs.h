#pragma once

// For the tests of the application's editor windows (links the application
// library): header only, since the support library itself links the model
// alone.

#include "CArmyList.h"
#include "CEqList.h"
#include "CUnitList.h"
#include "editors/CEditorDialogs.h"
#include "editors/CPickOneDialog.h"
#include "editors/CReportDialog.h"

#include <QList>
#include <QStringList>

#include <memory>
#include <optional>

// The editors' pick-one dialogs and report windows, scripted: installs
// itself while it lives. Every showing of a pick-one dialog (whichever
// instance) takes the next scripted answer: a name to pick, confirmed, or
// Close; once the script is used up every showing is closed. It records each
// showing (prompt, captions, the names offered) and each report shown.
class ScriptedEditorDialogs : public CEditorDialogs {
public:
    struct Showing {
        QString prompt;
        QString okCaption;
        QString cancelCaption;
        QStringList names;
    };
    struct Report {
        // "ArmyList", "Weapons" or "Accessories".
        QString kind;
        // The list's name (army list) or the proposed file name's part.
        QString title;
        // The names of the entries, in the list's order, when it was shown.
        QStringList names;
        bool shown = false;
    };

    ScriptedEditorDialogs() : m_previous(&CEditorDialogs::Instance()) { CEditorDialogs::SetInstance(this); }
    ~ScriptedEditorDialogs() override { CEditorDialogs::SetInstance(m_previous); }
    ScriptedEditorDialogs(const ScriptedEditorDialogs&) = delete;
    ScriptedEditorDialogs& operator=(const ScriptedEditorDialogs&) = delete;

    void Pick(const QString& name) { m_script.append(name); }
    void Close() { m_script.append(std::nullopt); }

    const QList<Showing>& Showings() const { return m_showings; }
    const QList<Report>& Reports() const { return m_reports; }
    // Pick-one dialogs made, and those not yet released.
    int SelectorsMade() const { return m_made; }
    int SelectorsAlive() const { return *m_alive; }

    std::unique_ptr<CPickOneDialog> CreateSelector() override
    {
        ++m_made;
        return std::make_unique<Selector>(*this);
    }
    std::unique_ptr<CReportDialog> CreateReportWindow() override { return std::make_unique<ReportWindow>(*this); }

private:
    class Selector : public CPickOneDialog {
    public:
        explicit Selector(ScriptedEditorDialogs& owner) : m_owner(owner), m_alive(owner.m_alive) { ++*m_alive; }
        ~Selector() override { --*m_alive; }

        QString Prompt() const override { return m_prompt; }
        void SetPrompt(const QString& prompt) override { m_prompt = prompt; }
        QString OKCaption() const override { return m_okCaption; }
        void SetOKCaption(const QString& caption) override { m_okCaption = caption; }
        QString CancelCaption() const override { return m_cancelCaption; }
        void SetCancelCaption(const QString& caption) override { m_cancelCaption = caption; }
        QString Selection() const override { return m_selection; }
        bool OK() const override { return m_ok; }

        bool ShowEqList(const std::shared_ptr<CEqList>& list) override
        {
            QStringList names;
            for (const auto& entry : *list)
                names << entry->Name();
            return Show(names);
        }
        bool ShowUnitList(const std::shared_ptr<CUnitList>& list, qint32 unitClass) override
        {
            QStringList names;
            for (const auto& entry : *list) {
                if (unitClass == 0 || entry->GenUnitClass() == unitClass)
                    names << entry->Name();
            }
            return Show(names);
        }

    private:
        bool Show(const QStringList& names)
        {
            m_owner.m_showings.append({m_prompt, m_okCaption, m_cancelCaption, names});
            m_ok = false;
            m_selection.clear();
            if (!m_owner.m_script.isEmpty()) {
                if (const std::optional<QString> pick = m_owner.m_script.takeFirst()) {
                    m_selection = *pick;
                    m_ok = true;
                }
            }
            return m_ok;
        }

        ScriptedEditorDialogs& m_owner;
        std::shared_ptr<int> m_alive;
        QString m_prompt = QStringLiteral("Select an item from the list:");
        QString m_okCaption = QStringLiteral("OK");
        QString m_cancelCaption = QStringLiteral("Cancel");
        QString m_selection;
        bool m_ok = false;
    };

    class ReportWindow : public CReportDialog {
    public:
        explicit ReportWindow(ScriptedEditorDialogs& owner) : m_owner(owner) {}

        void ShowArmyList(const CArmyList& armyList) override
        {
            QStringList names;
            for (const auto& entry : *armyList.ArmyUnits())
                names << entry->Name();
            Record(QStringLiteral("ArmyList"), armyList.Name(), names);
        }
        void ShowWeaponList(const CEqList& weapons, const QString& defaultFileName) override
        {
            Record(QStringLiteral("Weapons"), defaultFileName, NamesOf(weapons));
        }
        void ShowAccessoryList(const CEqList& accessories, const QString& defaultFileName) override
        {
            Record(QStringLiteral("Accessories"), defaultFileName, NamesOf(accessories));
        }
        void ShowModal() override
        {
            if (!m_owner.m_reports.isEmpty())
                m_owner.m_reports.last().shown = true;
        }

    private:
        static QStringList NamesOf(const CEqList& list)
        {
            QStringList names;
            for (const auto& entry : list)
                names << entry->Name();
            return names;
        }
        void Record(const QString& kind, const QString& title, const QStringList& names)
        {
            m_owner.m_reports.append({kind, title, names, false});
        }

        ScriptedEditorDialogs& m_owner;
    };

    CEditorDialogs* m_previous;
    QList<std::optional<QString>> m_script;
    QList<Showing> m_showings;
    QList<Report> m_reports;
    int m_made = 0;
    std::shared_ptr<int> m_alive = std::make_shared<int>(0);
};
