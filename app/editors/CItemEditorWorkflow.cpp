#include "editors/CItemEditorWorkflow.h"

#include "CArmyList.h"
#include "CSaveRefusal.h"
#include "MGlobal.h"
#include "MReadBack.h"
#include "editors/CEditedList.h"
#include "editors/CEditorDialogs.h"
#include "editors/CPickOneDialog.h"
#include "editors/CReportDialog.h"
#include "editors/MEditorErrors.h"
#include "platform/MessageService.h"
#include "platform/VbError.h"
#include "shell/MGuiUtils.h"

#include <optional>

namespace {

using MEditorErrors::Attempt;
using MEditorErrors::Failure;

QString Quoted(const QString& text)
{
    return QLatin1Char('"') + text + QLatin1Char('"');
}

bool AskYesNo(const QString& question)
{
    return vb::msgBox(question, vb::MsgIcon::Question, vb::MsgButtons::YesNo) == vb::MsgAnswer::Yes;
}

void Warn(const QString& text)
{
    vb::msgBox(text, vb::MsgIcon::Exclamation, vb::MsgButtons::OK);
}

} // namespace

CItemEditorWorkflow::Column CItemEditorWorkflow::ArmyListColumn()
{
    Column column;
    column.itemWord = QStringLiteral("unit");
    column.selectPrompt = QStringLiteral("Select a unit from the database:");
    column.deletePrompt = QStringLiteral("Select a unit to remove from the database:");
    column.commandWarning =
        QStringLiteral("The current unit data is not complete/valid, it WILL NOT be saved to the database.");
    column.closeWarning =
        QStringLiteral("The current unit data is not complete/valid, it CANNOT be saved to the database.");
    column.documentKind = MGlobal::ArmyListKind;
    column.documentPath = [] { return MGlobal::GetArmyListFile(); };
    column.writeDocument = [](const QString& path, CSaveRefusal* refusal) {
        return MGlobal::WriteDocument(MGlobal::ArmyListKind, path, refusal);
    };
    column.writeError = QStringLiteral("Error while saving army list.");
    column.showReport = [](CReportDialog& report) { report.ShowArmyList(*MGlobal::GetArmyList()); };
    return column;
}

CItemEditorWorkflow::CItemEditorWorkflow(Column column, std::unique_ptr<CEditedList> list, Hooks hooks)
    : m_column(std::move(column)), m_list(std::move(list)), m_hooks(std::move(hooks))
{
}

CItemEditorWorkflow::~CItemEditorWorkflow() = default;

void CItemEditorWorkflow::MarkChanged()
{
    if (!m_bLoading)
        m_iState = 1;
}

bool CItemEditorWorkflow::Validate(bool showMessages)
{
    // A text the document's reader would take as missing: a name would make
    // the saved document unreadable, a description would come back empty.
    // Checked first, where the window checks its name; every check runs.
    const auto readable = [&](const QString& text, const QString& owner, const QString& field) {
        if (MReadBack::IsReadable(text))
            return true;
        if (showMessages)
            Warn(MGuiUtils::ReservedTextWarning(owner, field, text, QStringLiteral("before adding it to the database")));
        return false;
    };
    const QString& descrOwner = m_column.descrItemWord.isEmpty() ? m_column.itemWord : m_column.descrItemWord;
    const bool nameReadable = readable(m_list->RecordName(), m_column.itemWord, QStringLiteral("name"));
    const bool descrReadable = readable(m_list->RecordDescr(), descrOwner, QStringLiteral("description"));
    const bool windowValid = m_hooks.validate(showMessages);
    return nameReadable && descrReadable && windowValid;
}

CItemEditorWorkflow::StoreResult CItemEditorWorkflow::AddToDatabase()
{
    if (!Validate(true))
        return StoreResult::Invalid;

    const QString newName = m_list->RecordName().toUpper();
    const QString oldName = m_sOriginalName.toUpper();
    // The entry the new name stands for once the document is saved and read:
    // the one stored under it, or one whose name the file gives back as the
    // same. Both would read back as one record, so the name is taken.
    const QString taken = m_list->KeyReadBackAs(m_list->RecordName()).toUpper();
    // A record loaded from an entry without a name has no old name, but it
    // is no new record: storing it under a name renames that entry.
    const bool newRecord = oldName.isEmpty() && !m_original;
    std::optional<StoreResult> result;
    const std::optional<Failure> failure = Attempt([&] {
        bool removeTaken = false;
        bool removeOld = false;
        if (newRecord || newName == oldName || (!taken.isEmpty() && taken == oldName)) {
            if (!taken.isEmpty()) {
                if (!AskYesNo(Quoted(taken) + QStringLiteral(" already exists in the list,\ndo you wish to update it?")))
                    return;
                removeTaken = true;
            } else if (!AskYesNo(QStringLiteral("Add ") + Quoted(newName) + QStringLiteral(" to the list?"))) {
                return;
            }
        } else {
            removeOld = AskYesNo(QStringLiteral("Rename ") + Quoted(oldName) + QStringLiteral(" as ") + Quoted(newName)
                                 + QLatin1Char('?'));
            // Asked whatever the answer to the rename: the taken name would
            // be lost otherwise.
            if (!taken.isEmpty()) {
                if (!AskYesNo(Quoted(taken)
                              + QStringLiteral(" already exists in the list,\ndo you wish to overwrite it?")))
                    return;
                removeTaken = true;
            } else if (!removeOld
                       && !AskYesNo(QStringLiteral("Add ") + Quoted(newName) + QStringLiteral(" to the list?"))) {
                return;
            }
        }

        // An entry named for removal that is gone already (deleted while it
        // was edited) is passed over: stopping here would lose the entries
        // removed before it and store nothing.
        if (removeTaken && m_list->Exists(taken))
            m_list->Remove(taken);
        // The entry itself, which its name may not find.
        if (const int original = removeOld ? OriginalPosition() : 0)
            m_list->Remove(original);
        const CEditedList::Stored stored = m_list->Store();
        if (!stored.added)
            Warn(QStringLiteral("Error while trying to add ") + Quoted(stored.name) + QStringLiteral(" to the list: ")
                 + vb::VbError::standardDescription(stored.reason));
        m_sOriginalName = stored.name;
        m_original = stored.entry;
        m_iState = 2;
        result = StoreResult::Stored;
    });
    if (failure) {
        Warn(QStringLiteral("Error while trying to add ") + Quoted(newName) + QStringLiteral(" to the list: ")
             + failure->description);
        return StoreResult::Failed;
    }
    return result.value_or(StoreResult::Declined);
}

void CItemEditorWorkflow::SaveIfChanged()
{
    if (m_iState != 1)
        return;
    if (Validate(false)) {
        AddToDatabase();
        return;
    }
    if (MReadBack::ReadsBackEmpty(m_list->RecordName()))
        return;
    if (vb::msgBox(m_column.commandWarning, vb::MsgIcon::Exclamation, vb::MsgButtons::OKCancel)
        == vb::MsgAnswer::Cancel)
        m_hooks.showRecord();
}

void CItemEditorWorkflow::New()
{
    SaveIfChanged();
    m_sOriginalName.clear();
    m_original.reset();
    m_hooks.newRecord();
}

void CItemEditorWorkflow::SelectFromDatabase()
{
    SaveIfChanged();
    std::unique_ptr<CPickOneDialog> dialog = CEditorDialogs::Current().CreateSelector();
    const std::optional<Failure> failure = Attempt([&] {
        dialog->SetPrompt(m_column.selectPrompt);
        if (m_list->ShowIn(*dialog)) {
            // By position: the name may be empty, or another entry's too.
            const int position = dialog->SelectedPosition();
            m_list->Load(position);
            m_original = m_list->EntryAt(position);
            m_sOriginalName = dialog->Selection();
            if (m_iState == 1)
                m_iState = 0;
        }
        m_hooks.showLoaded();
    });
    if (failure) {
        vb::msgBox(QStringLiteral("Error while trying to select ") + m_column.itemWord + QLatin1Char(' ')
                   + Quoted(dialog->Selection()) + QStringLiteral(" from the database: ") + failure->description);
        dialog.reset();
        m_hooks.showRecord();
    }
}

void CItemEditorWorkflow::DeleteFromDatabase()
{
    std::unique_ptr<CPickOneDialog> dialog = CEditorDialogs::Current().CreateSelector();
    const std::optional<Failure> failure = Attempt([&] {
        dialog->SetPrompt(m_column.deletePrompt);
        dialog->SetOKCaption(QStringLiteral("Delete Item"));
        dialog->SetCancelCaption(QStringLiteral("Close"));
        while (m_list->ShowIn(*dialog)) {
            const int position = dialog->SelectedPosition();
            const bool original = m_original && position == OriginalPosition();
            m_list->Remove(position);
            // The working copy is all that is left of that entry.
            if (original)
                m_iState = 1;
        }
    });
    if (failure) {
        vb::msgBox(QStringLiteral("Error while trying to delete ") + m_column.itemWord + QLatin1Char(' ')
                   + Quoted(dialog->Selection()) + QStringLiteral(" from the database: ") + failure->description);
        return;
    }
    dialog.reset();
    if (m_iState == 0)
        m_iState = 2;
}

void CItemEditorWorkflow::ViewList()
{
    std::unique_ptr<CReportDialog> report = CEditorDialogs::Current().CreateReportWindow();
    SaveIfChanged();
    MEditorErrors::RunReported([&] {
        m_column.showReport(*report);
        report->ShowModal();
    });
}

void CItemEditorWorkflow::SaveChanges()
{
    SaveIfChanged();
    CSaveRefusal refusal;
    if (!m_column.writeDocument(m_column.documentPath(), &refusal)) {
        // Why, so that the user can mend the records and save again.
        Warn(refusal.Explain(m_column.writeError));
        return;
    }
    m_iState = 0;
}

void CItemEditorWorkflow::Next()
{
    Step(1);
}

void CItemEditorWorkflow::Previous()
{
    Step(-1);
}

void CItemEditorWorkflow::Step(int direction)
{
    SaveIfChanged();
    MEditorErrors::RunReported([&] {
        const int count = m_list->Count();
        // From the entry the record stands for; a record that stands for
        // none is looked for by its name.
        const QString current = m_sOriginalName.isEmpty() ? m_list->RecordName() : m_sOriginalName;
        int position = m_original ? OriginalPosition() : m_list->GetIndex(current.toUpper());
        // At most one round: a list without an entry to visit loads
        // nothing.
        for (int steps = 0; steps < count; ++steps) {
            if (direction > 0)
                position = position >= count ? 1 : position + 1;
            else
                position = position <= 1 ? count : position - 1;
            if (m_list->Visits(position)) {
                LoadAt(position);
                return;
            }
        }
    });
}

void CItemEditorWorkflow::LoadAt(int position)
{
    m_list->Load(position);
    m_original = m_list->EntryAt(position);
    m_sOriginalName = m_list->RecordKey();
    if (m_iState == 1)
        m_iState = 0;
    if (m_hooks.showStepped)
        m_hooks.showStepped();
    else
        m_hooks.showLoaded();
}

int CItemEditorWorkflow::OriginalPosition() const
{
    return m_list->PositionOf(m_original);
}

bool CItemEditorWorkflow::QueryClose()
{
    if (m_iState == 1) {
        if (Validate(false)) {
            // A store that failed with an error keeps the window, and the
            // record, open.
            if (AddToDatabase() == StoreResult::Failed)
                return false;
        } else if (!MReadBack::ReadsBackEmpty(m_list->RecordName())
                   && vb::msgBox(m_column.closeWarning, vb::MsgIcon::Exclamation, vb::MsgButtons::OKCancel)
                       == vb::MsgAnswer::Cancel) {
            return false;
        }
    }
    if (m_iState != 0)
        MGlobal::SetModified(m_column.documentKind, true);
    m_iState = 0;
    return true;
}
