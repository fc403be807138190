/*
 * Implements the scripted pick-one dialogs and report windows. Every Selector shares its owner's
 * script and showing log, so whichever instance shows next takes the next scripted answer. A
 * shared counter tracks the live selectors, and each selector holds its own pointer to that
 * counter. Report windows append to the owner's report list, and ShowModal marks only the latest
 * report as shown. Construction installs the object as the editor dialogs instance, and
 * destruction restores the previous one.
 */
#include "ScriptedEditorDialogs.h"

#include "CArmyList.h"
#include "CEqList.h"
#include "CUnitList.h"
#include "ListNames.h"
#include "editors/CPickOneDialog.h"
#include "editors/CReportDialog.h"

class ScriptedEditorDialogs::Selector : public CPickOneDialog {
public:
    // Copying the shared_ptr keeps the counter valid even when the selector is released after its
    // owner.
    explicit Selector(ScriptedEditorDialogs& owner) : m_owner(owner), m_alive(owner.m_alive) { ++*m_alive; }
    ~Selector() override { --*m_alive; }

    QString Prompt() const override { return m_prompt; }
    void SetPrompt(const QString& prompt) override { m_prompt = prompt; }
    QString OKCaption() const override { return m_okCaption; }
    void SetOKCaption(const QString& caption) override { m_okCaption = caption; }
    QString CancelCaption() const override { return m_cancelCaption; }
    void SetCancelCaption(const QString& caption) override { m_cancelCaption = caption; }
    QString Selection() const override { return m_selection; }
    // A 1-based position in the whole list; 0 when the dialog was closed or the pick matched no
    // offered entry.
    int SelectedPosition() const override { return m_position; }
    bool OK() const override { return m_ok; }

    bool ShowEqList(const std::shared_ptr<CEqList>& list) override
    {
        // Every equipment entry is offered, so the positions run from 1 to Count().
        QList<int> positions;
        for (int position = 1; position <= list->Count(); ++position)
            positions << position;
        return Show(namesOf(*list), positions);
    }
    bool ShowUnitList(const std::shared_ptr<CUnitList>& list, qint32 unitClass) override
    {
        QStringList names;
        QList<int> positions;
        // Positions count every unit, whether offered or not: with classes A, B, A and unitClass
        // A, the names offered sit at positions 1 and 3. A unitClass of 0 offers all units.
        int position = 0;
        for (const auto& entry : *list) {
            ++position;
            if (unitClass == 0 || entry->GenUnitClass() == unitClass) {
                names << entry->Name();
                positions << position;
            }
        }
        return Show(names, positions);
    }

private:
    bool Show(const QStringList& names, const QList<int>& positions)
    {
        // The showing is recorded before the answer, so closed or unscripted showings still appear
        // in Showings().
        m_owner.m_showings.append({m_prompt, m_okCaption, m_cancelCaption, names, positions});
        // The state is reset first, so a second showing of the same selector never keeps an
        // earlier pick.
        m_ok = false;
        m_selection.clear();
        m_position = 0;
        if (!m_owner.m_script.isEmpty()) {
            // A nullopt entry (Close) leaves OK false; any Answer is confirmed, even one that
            // matches nothing.
            if (const std::optional<Answer> pick = m_owner.m_script.takeFirst()) {
                qsizetype row = pick->row;
                // A name overrides the row and the first case-insensitive match wins: with names
                // Sword and Axe offered, Pick("AXE") finds row 1, and the selection stays "AXE".
                if (pick->name) {
                    row = -1;
                    for (qsizetype i = 0; i < names.size() && row < 0; ++i) {
                        if (names[i].compare(*pick->name, Qt::CaseInsensitive) == 0)
                            row = i;
                    }
                }
                // A row out of range, or a name not offered (row -1), gives position 0; for a pick
                // by row the selection is then empty.
                const bool offered = row >= 0 && row < names.size();
                m_selection = pick->name ? *pick->name : offered ? names[row] : QString();
                m_position = offered ? positions[row] : 0;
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
    int m_position = 0;
    bool m_ok = false;
};

// Each Show call appends a report not yet marked shown, with the names taken at that moment, so
// later edits to the list do not change it.
class ScriptedEditorDialogs::ReportWindow : public CReportDialog {
public:
    explicit ReportWindow(ScriptedEditorDialogs& owner) : m_owner(owner) {}

    void ShowArmyList(const CArmyList& armyList) override
    {
        Record(QStringLiteral("ArmyList"), armyList.Name(), namesOf(*armyList.ArmyUnits()));
    }
    void ShowWeaponList(const CEqList& weapons, const QString& defaultFileName) override
    {
        Record(QStringLiteral("Weapons"), defaultFileName, namesOf(weapons));
    }
    void ShowAccessoryList(const CEqList& accessories, const QString& defaultFileName) override
    {
        Record(QStringLiteral("Accessories"), defaultFileName, namesOf(accessories));
    }
    void ShowModal() override
    {
        // Marks the latest report, whichever window recorded it; it does nothing when no report
        // has been recorded.
        if (!m_owner.m_reports.isEmpty())
            m_owner.m_reports.last().shown = true;
    }

private:
    void Record(const QString& kind, const QString& title, const QStringList& names)
    {
        m_owner.m_reports.append({kind, title, names, false});
    }

    ScriptedEditorDialogs& m_owner;
};

// The current instance is saved before it is replaced, so nested instances must be destroyed in
// reverse order.
ScriptedEditorDialogs::ScriptedEditorDialogs() : m_previous(CEditorDialogs::Instance())
{
    CEditorDialogs::SetInstance(this);
}

ScriptedEditorDialogs::~ScriptedEditorDialogs()
{
    CEditorDialogs::SetInstance(m_previous);
}

std::unique_ptr<CPickOneDialog> ScriptedEditorDialogs::CreateSelector()
{
    // m_made counts every selector ever created, while SelectorsAlive falls as selectors are
    // released.
    ++m_made;
    return std::make_unique<Selector>(*this);
}

// Report windows are not counted.
std::unique_ptr<CReportDialog> ScriptedEditorDialogs::CreateReportWindow()
{
    return std::make_unique<ReportWindow>(*this);
}
