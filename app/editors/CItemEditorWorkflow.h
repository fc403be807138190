#pragma once

#include <QScopedValueRollback>
#include <QString>

#include <cstdint>
#include <functional>
#include <memory>

class CEditedList;
class CSaveRefusal;
class CReportDialog;

// The one design of every window that edits a working copy of one record
// and stores it in its list: the Unit, Weapon and Accessory Makers and the
// Squad Composer. Every edit goes into the working copy; nothing reaches the
// list until the user stores it ("Add to/Update List", or the store offered
// before another command and on close), and nothing reaches the disk until
// "Save Changes". The messages call the list "the database".
//
// A window plugs in with its column (its texts and document), its list
// (CEditedListOf over its list and working copy) and its hooks; it runs the
// commands from its menu and closing through QueryClose. Its change
// handlers call MarkChanged, and its redisplay holds LoadingScope so that
// those handlers ignore what the redisplay writes.
class CItemEditorWorkflow {
public:
    // What tells the windows apart.
    struct Column {
        // "unit", "weapon", "accessory": the record in the error messages.
        QString itemWord;
        // The record the warnings about its description name; itemWord
        // when empty.
        QString descrItemWord;
        // Prompts of the pick-one dialog for "Modify Existing" and "Delete
        // from List".
        QString selectPrompt;
        QString deletePrompt;
        // The warnings about an incomplete record when a store is offered
        // before a command and on close.
        QString commandWarning;
        QString closeWarning;
        // The document whose list is edited: its kind for the modified flag,
        // its path, how it is written (false when it was not, refusal then
        // telling why the document was refused) and the message when that
        // fails, to which the refusal is added.
        int16_t documentKind = 0;
        std::function<QString()> documentPath;
        std::function<bool(const QString& path, CSaveRefusal* refusal)> writeDocument;
        QString writeError;
        // "View List": hands the list to the report window.
        std::function<void(CReportDialog& report)> showReport;
    };

    // What the window does for the workflow.
    struct Hooks {
        // Runs every check of the working copy; with showMessages each failed
        // check shows its warning. True when all pass. A name the file would
        // give back empty counts as no name (MReadBack::ReadsBackEmpty). The
        // workflow adds checks of its own: a name and a description that the
        // document's file can hold.
        std::function<bool(bool showMessages)> validate;
        // Writes the working copy into the controls.
        std::function<void()> showRecord;
        // The redisplay after "Modify Existing", Next and Previous.
        std::function<void()> showLoaded;
        // The redisplay after Next and Previous, when it differs from the
        // one after "Modify Existing"; showLoaded when not given.
        std::function<void()> showStepped;
        // "New" after the offered store: a fresh working copy, shown.
        std::function<void()> newRecord;
    };

    // How "Add to/Update List" ended.
    enum class StoreResult { Stored, Invalid, Declined, Failed };

    // The column of the windows that edit the army list's entries (units and
    // squads): "unit" in the messages and prompts and in the incomplete-record
    // warnings, the army list as the document.
    static Column ArmyListColumn();

    CItemEditorWorkflow(Column column, std::unique_ptr<CEditedList> list, Hooks hooks);
    ~CItemEditorWorkflow();
    CItemEditorWorkflow(const CItemEditorWorkflow&) = delete;
    CItemEditorWorkflow& operator=(const CItemEditorWorkflow&) = delete;

    const Column& EditorColumn() const { return m_column; }

    // 0 nothing changed; 1 the working copy changed and is not stored; 2 the
    // window changed the list and the working copy is unchanged since.
    int16_t State() const { return m_iState; }
    void SetState(int16_t state) { m_iState = state; }
    // An edit of the working copy: state 1, unless the window is loading.
    void MarkChanged();
    // The name of the stored entry the working copy stands for, as it was
    // picked or stored; empty for a new record, and for an entry without a
    // name, which the workflow still tells from a new record.
    QString OriginalName() const { return m_sOriginalName; }
    bool Loading() const { return m_bLoading; }
    // Sets the loading flag until the returned guard goes, then puts back
    // what it was.
    [[nodiscard]] QScopedValueRollback<bool> LoadingScope() { return QScopedValueRollback<bool>(m_bLoading, true); }

    // The commands.
    StoreResult AddToDatabase();
    // The store offered before another command; the command goes on whatever
    // happens here.
    void SaveIfChanged();
    void New();
    void SelectFromDatabase();
    void DeleteFromDatabase();
    void ViewList();
    void SaveChanges();
    void Next();
    void Previous();
    // Before the window closes: offers the store and sets the document's
    // modified flag; false keeps the window open.
    bool QueryClose();

private:
    // The window's checks of the working copy, and the one all windows
    // share: that the document's file can hold the record's name.
    bool Validate(bool showMessages);
    void Step(int direction);
    void LoadAt(int position);
    // The position of the entry the working copy stands for; 0 for none.
    int OriginalPosition() const;

    Column m_column;
    std::unique_ptr<CEditedList> m_list;
    Hooks m_hooks;
    int16_t m_iState = 0;
    QString m_sOriginalName;
    // The stored entry the working copy stands for; null for a new record.
    // Kept also once deleted, so that a store still counts as a rename.
    std::shared_ptr<const void> m_original;
    bool m_bLoading = false;
};
