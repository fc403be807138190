/*
 * Exercises CItemEditorWorkflow against a real CUnitList seen through CEditedListOf, wrapped in
 * FaultyList so a test can make a store throw or be refused. WorkflowTest builds the Column and
 * Hooks over its own fields: the hooks append to events, validate checks complete and a non-empty
 * name, and writeDocument records paths. RecordingMessageService hands out queued answers and
 * records each message box; ScriptedEditorDialogs hands out picks and records showings and
 * reports. Table-driven suites cover the questions of Add, the store offered before each command,
 * Modify Existing, Delete, Next and Previous, nameless entries, Save Changes and close. Last come
 * the loading scope, the dialogs used without an installed service, and CEditedListOf over
 * equipment and squad lists.
 */
#include "CArmyList.h"
#include "CAccessory.h"
#include "CEqItem.h"
#include "CEqList.h"
#include "CGenUnit.h"
#include "CMultUnit.h"
#include "CUnit.h"
#include "CUnitList.h"
#include "CWeapon.h"
#include "ListNames.h"
#include "MGlobal.h"
#include "MReadBack.h"
#include "RaisedError.h"
#include "RecordingMessageService.h"
#include "ScriptedEditorDialogs.h"
#include "editors/CEditedListOf.h"
#include "editors/CEditorDialogs.h"
#include "editors/CPickOneDialog.h"
#include "editors/CItemEditorWorkflow.h"
#include "editors/CReportDialog.h"
#include "platform/VbError.h"

#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <memory>

namespace {

using vb::MsgAnswer;
using Answers = QList<MsgAnswer>;

// Expected when an incomplete record is offered for storing before another command runs.
const QString CommandWarning =
    QStringLiteral("The current unit data is not complete/valid, it WILL NOT be saved to the database.");
// Expected in place of CommandWarning when the offer comes from closing the window.
const QString CloseWarning =
    QStringLiteral("The current unit data is not complete/valid, it CANNOT be saved to the database.");
// Shown by the fixture's validate hook, only when the workflow asks it to show messages.
const QString InvalidWarning = QStringLiteral("invalid record");
// A name that the document's file reads as no name at all.
const QString ReservedName = QStringLiteral("*not_found*");

// %1 is the name exactly as typed, blanks and quotes included, as the refusal test passes "
// *not_found* " unchanged.
QString ReservedNameWarning(const QString& name)
{
    return QStringLiteral("The unit name \"%1\" is reserved: a saved file would read it as no name. Specify another "
                          "name for the unit before adding it to the database.")
        .arg(name);
}

// Callers pass the name as the workflow quotes it, mostly upper-cased: AddQuestion("CHARLIE") for
// a unit named Charlie.
QString AddQuestion(const char* name)
{
    return QStringLiteral("Add \"%1\" to the list?").arg(QLatin1String(name));
}
QString UpdateQuestion(const char* name)
{
    return QStringLiteral("\"%1\" already exists in the list,\ndo you wish to update it?").arg(QLatin1String(name));
}
QString OverwriteQuestion(const char* name)
{
    return QStringLiteral("\"%1\" already exists in the list,\ndo you wish to overwrite it?").arg(QLatin1String(name));
}
QString RenameQuestion(const char* from, const char* to)
{
    return QStringLiteral("Rename \"%1\" as \"%2\"?").arg(QLatin1String(from), QLatin1String(to));
}

// The workflow's list, with faults to order: a store that raises, or one
// the list refuses.
class FaultyList : public CEditedList {
public:
    // Takes ownership of the real edited list; every member except Store forwards to it unchanged.
    explicit FaultyList(std::unique_ptr<CEditedList> inner) : m_inner(std::move(inner)) {}

    bool raiseOnStore = false;
    bool refuseStore = false;

    int Count() const override { return m_inner->Count(); }
    bool Exists(const QString& key) const override { return m_inner->Exists(key); }
    QString KeyReadBackAs(const QString& name) const override { return m_inner->KeyReadBackAs(name); }
    void Remove(const QString& key) override { m_inner->Remove(key); }
    void Remove(int position) override { m_inner->Remove(position); }
    Entry EntryAt(int position) const override { return m_inner->EntryAt(position); }
    int PositionOf(const Entry& entry) const override { return m_inner->PositionOf(entry); }
    int GetIndex(const QString& key) const override { return m_inner->GetIndex(key); }
    bool Visits(int position) const override { return m_inner->Visits(position); }
    bool ShowIn(CPickOneDialog& dialog) const override { return m_inner->ShowIn(dialog); }
    QString RecordName() const override { return m_inner->RecordName(); }
    QString RecordKey() const override { return m_inner->RecordKey(); }
    QString RecordDescr() const override { return m_inner->RecordDescr(); }
    // raiseOnStore throws before the inner list is touched, so nothing is stored. refuseStore
    // returns added false with ErrDuplicateKey, again without storing. Otherwise the real store
    // runs.
    Stored Store() override
    {
        if (raiseOnStore)
            throw vb::VbError(vb::ErrOverflow);
        if (refuseStore)
            return {RecordName(), false, vb::ErrDuplicateKey};
        return m_inner->Store();
    }
    void Load(const QString& key) override { m_inner->Load(key); }
    void Load(int position) override { m_inner->Load(position); }

private:
    std::unique_ptr<CEditedList> m_inner;
};

// A workflow over a unit list shaped like the army list, editing a working
// unit; the hooks record what the workflow asked of the window.
class WorkflowTest : public ::testing::Test {
public:
    WorkflowTest()
    {
        // Clears the global modified flags, which the close and save tests read through
        // GetModified.
        MGlobal::Reset();
        list->SetIndexed(true);
        column.itemWord = QStringLiteral("unit");
        column.selectPrompt = QStringLiteral("Select a unit from the database:");
        column.deletePrompt = QStringLiteral("Select a unit to remove from the database:");
        column.commandWarning = CommandWarning;
        column.closeWarning = CloseWarning;
        column.documentKind = MGlobal::ArmyListKind;
        // Read at call time, so a test can change path after the workflow is built.
        column.documentPath = [this] { return path; };
        // Records each path written and returns writeSucceeds, which
        // FailedWriteWarnsAndKeepsTheState sets false.
        column.writeDocument = [this](const QString& file, CSaveRefusal*) {
            written << file;
            return writeSucceeds;
        };
        column.writeError = QStringLiteral("Error while saving army list.");
        // Builds an army list named Army from the list as it stands when the report is asked for,
        // so a store made just before View List is in it.
        column.showReport = [this](CReportDialog& report) {
            CArmyList shown;
            shown.SetName(QStringLiteral("Army"));
            for (const auto& entry : *list)
                shown.ArmyUnits()->Add(entry);
            report.ShowArmyList(shown);
        };

        // Warns only when asked. The tests only switch complete or clear the name to make a record
        // invalid.
        hooks.validate = [this](bool showMessages) {
            const bool valid = complete && !unit->Name().isEmpty();
            if (!valid && showMessages)
                vb::msgBox(InvalidWarning, vb::MsgIcon::Exclamation);
            return valid;
        };
        hooks.showRecord = [this] { events << QStringLiteral("showRecord"); };
        hooks.showLoaded = [this] { events << QStringLiteral("showLoaded:") + unit->Name(); };
        // Replaces the working unit. The edited list's lambda dereferences unit at each call, so
        // it follows the new object.
        hooks.newRecord = [this] {
            unit = std::make_shared<CUnit>();
            events << QStringLiteral("newRecord");
        };
        MakeWorkflow();
    }
    ~WorkflowTest() override { MGlobal::Reset(); }

    // A workflow with the fixture's column and hooks as they are now.
    void MakeWorkflow()
    {
        // The FaultyList's address is kept in faults before ownership moves into the workflow; it
        // stays valid while workflow lives.
        auto edited = std::make_unique<FaultyList>(std::make_unique<CEditedListOf<CUnitList, CUnit>>(
            [this] { return list; }, CGenUnit::BasicUnit, [this]() -> CUnit& { return *unit; }));
        faults = edited.get();
        workflow = std::make_unique<CItemEditorWorkflow>(column, std::move(edited), hooks);
    }

    void AddUnit(const char* name, const char* descr = "")
    {
        auto entry = std::make_shared<CGenUnit>();
        entry->NewUnit(CGenUnit::BasicUnit);
        entry->SetName(QLatin1String(name));
        entry->SetDescr(QLatin1String(descr));
        // A zero from Add fails the test.
        ASSERT_NE(list->Add(entry), 0);
    }
    void AddSquad(const char* name)
    {
        auto entry = std::make_shared<CGenUnit>();
        entry->NewUnit(CGenUnit::Squad);
        entry->SetName(QLatin1String(name));
        ASSERT_NE(list->Add(entry), 0);
    }
    QStringList Names() const { return namesOf(*list); }
    QString DescrOf(const QString& name) const { return list->Item(name)->Descr(); }

    // The record of name, loaded as "Modify Existing" loads it.
    void Load(const char* name)
    {
        dialogs.Pick(QLatin1String(name));
        workflow->SelectFromDatabase();
        messages.clear();
        events.clear();
    }
    // An edit of the working copy, as a window's change handler makes it.
    void Edit(const QString& name)
    {
        unit->SetName(name);
        unit->SetDescr(QStringLiteral("edited"));
        workflow->MarkChanged();
    }
    void Answer(const Answers& answers)
    {
        for (MsgAnswer answer : answers)
            messages.queueAnswer(answer);
    }

    RecordingMessageService messages;
    ScriptedEditorDialogs dialogs;
    CItemEditorWorkflow::Column column;
    CItemEditorWorkflow::Hooks hooks;
    std::shared_ptr<CUnitList> list = std::make_shared<CUnitList>();
    std::shared_ptr<CUnit> unit = std::make_shared<CUnit>();
    bool complete = true;
    QString path = QStringLiteral("/data/army.i2l");
    bool writeSucceeds = true;
    QStringList written;
    QStringList events;
    FaultyList* faults = nullptr;
    std::unique_ptr<CItemEditorWorkflow> workflow;
};

// ---- The question tree of "Add to/Update List" ----------------------------------

struct StoreCase {
    const char* label;
    // The entry loaded by "Modify Existing" first (none: a new record), and
    // whether "Delete from List" then removes it.
    const char* loaded;
    bool deleteLoaded;
    // The name given to the working copy by Edit, which also sets its description to "edited".
    const char* name;
    // Queued in order, one per expected question.
    Answers answers;
    QStringList questions;
    QStringList listAfter;
    // Whether the entry under the record's name holds the edit afterwards.
    bool stored;
    // The workflow's state after Add: the table uses 2 after a store and 1 when nothing was
    // stored.
    int state;
    // OriginalName after Add; empty for a new record left unstored.
    const char* originalAfter;
};

void PrintTo(const StoreCase& c, std::ostream* os)
{
    *os << c.label;
}

class StoreQuestionTest : public WorkflowTest, public ::testing::WithParamInterface<StoreCase> {};

// Trace for RenameToFreeNameYes: Alpha is loaded and renamed Delta, Yes answers the rename
// question, the list becomes Bravo and Delta, the state is 2 and OriginalName is Delta.
TEST_P(StoreQuestionTest, AsksInOrderAndStoresAsAnswered)
{
    const StoreCase& c = GetParam();
    AddUnit("Alpha");
    AddUnit("Bravo");
    // An empty loaded string means the record is new; nothing is loaded.
    if (*c.loaded) {
        Load(c.loaded);
        // The loaded entry is deleted before the edit, so the working copy refers to an entry that
        // is gone.
        if (c.deleteLoaded) {
            dialogs.Pick(QLatin1String(c.loaded));
            workflow->DeleteFromDatabase();
        }
    }
    Edit(QLatin1String(c.name));
    Answer(c.answers);

    workflow->AddToDatabase();

    EXPECT_EQ(messages.texts(), c.questions);
    // Every question in this tree is a Yes/No question with the question icon.
    for (const auto& message : messages.messages()) {
        EXPECT_EQ(message.icon, vb::MsgIcon::Question);
        EXPECT_EQ(message.buttons, vb::MsgButtons::YesNo);
    }
    EXPECT_EQ(Names(), c.listAfter);
    // The description is only checked when an entry with that name still exists.
    if (list->Exists(QLatin1String(c.name))) {
        EXPECT_EQ(DescrOf(QLatin1String(c.name)) == QStringLiteral("edited"), c.stored);
    }
    EXPECT_EQ(workflow->State(), c.state);
    EXPECT_EQ(workflow->OriginalName(), QLatin1String(c.originalAfter));
    if (c.stored) {
        // The key is the name upper-cased: "Charlie" is stored under CHARLIE.
        EXPECT_EQ(unit->Key(), QString::fromLatin1(c.name).toUpper()) << "the working copy takes the stored key";
    }
}

// Each row lists label, loaded entry, delete flag, name, answers, questions, list after, stored,
// state and OriginalName. Example: in RenameDeclinedStillAsksToOverwrite, Alpha renamed Bravo gets
// No to the rename and Yes to the overwrite; Alpha stays, Bravo takes the edit and the state is 2.
// In the read-back rows, "Bravo " and "'bravo'" count as the taken BRAVO, so an update is asked
// instead of an add.
const StoreCase kStoreCases[] = {
    {"NewFreeNameYes", "", false, "Charlie", {MsgAnswer::Yes}, {AddQuestion("CHARLIE")},
     {"Alpha", "Bravo", "Charlie"}, true, 2, "Charlie"},
    {"NewFreeNameNo", "", false, "Charlie", {MsgAnswer::No}, {AddQuestion("CHARLIE")}, {"Alpha", "Bravo"}, false, 1, ""},
    {"NewTakenNameInOtherCaseUpdates", "", false, "bravo", {MsgAnswer::Yes}, {UpdateQuestion("BRAVO")},
     {"Alpha", "bravo"}, true, 2, "bravo"},
    {"NewTakenNameDeclined", "", false, "Bravo", {MsgAnswer::No}, {UpdateQuestion("BRAVO")}, {"Alpha", "Bravo"},
     false, 1, ""},
    {"LoadedKeepsNameUpdates", "Alpha", false, "Alpha", {MsgAnswer::Yes}, {UpdateQuestion("ALPHA")},
     {"Alpha", "Bravo"}, true, 2, "Alpha"},
    {"RenameToFreeNameYes", "Alpha", false, "Delta", {MsgAnswer::Yes}, {RenameQuestion("ALPHA", "DELTA")},
     {"Bravo", "Delta"}, true, 2, "Delta"},
    {"RenameDeclinedThenAdded", "Alpha", false, "Delta", {MsgAnswer::No, MsgAnswer::Yes},
     {RenameQuestion("ALPHA", "DELTA"), AddQuestion("DELTA")}, {"Alpha", "Bravo", "Delta"}, true, 2, "Delta"},
    {"RenameAndAddDeclined", "Alpha", false, "Delta", {MsgAnswer::No, MsgAnswer::No},
     {RenameQuestion("ALPHA", "DELTA"), AddQuestion("DELTA")}, {"Alpha", "Bravo"}, false, 1, "Alpha"},
    {"RenameOntoTakenNameOverwrites", "Alpha", false, "Bravo", {MsgAnswer::Yes, MsgAnswer::Yes},
     {RenameQuestion("ALPHA", "BRAVO"), OverwriteQuestion("BRAVO")}, {"Bravo"}, true, 2, "Bravo"},
    {"RenameDeclinedStillAsksToOverwrite", "Alpha", false, "Bravo", {MsgAnswer::No, MsgAnswer::Yes},
     {RenameQuestion("ALPHA", "BRAVO"), OverwriteQuestion("BRAVO")}, {"Alpha", "Bravo"}, true, 2, "Bravo"},
    {"OverwriteDeclinedRemovesNothing", "Alpha", false, "Bravo", {MsgAnswer::Yes, MsgAnswer::No},
     {RenameQuestion("ALPHA", "BRAVO"), OverwriteQuestion("BRAVO")}, {"Alpha", "Bravo"}, false, 1, "Alpha"},
    {"RenameOfADeletedEntryStillStores", "Alpha", true, "Bravo", {MsgAnswer::Yes, MsgAnswer::Yes},
     {RenameQuestion("ALPHA", "BRAVO"), OverwriteQuestion("BRAVO")}, {"Bravo"}, true, 2, "Bravo"},
    {"DeletedEntryIsOfferedForAdding", "Alpha", true, "Alpha", {MsgAnswer::Yes}, {AddQuestion("ALPHA")},
     {"Alpha", "Bravo"}, true, 2, "Alpha"},
    // A name the saved file would give back as a taken one is that name.
    {"NewNameReadBackAsTakenUpdates", "", false, "Bravo ", {MsgAnswer::Yes}, {UpdateQuestion("BRAVO")},
     {"Alpha", "Bravo "}, true, 2, "Bravo "},
    {"NewNameReadBackAsTakenDeclined", "", false, "'bravo'", {MsgAnswer::No}, {UpdateQuestion("BRAVO")},
     {"Alpha", "Bravo"}, false, 1, ""},
    {"RenameOntoANameReadBackAsTakenOverwrites", "Alpha", false, " Bravo", {MsgAnswer::No, MsgAnswer::Yes},
     {RenameQuestion("ALPHA", " BRAVO"), OverwriteQuestion("BRAVO")}, {" Bravo", "Alpha"}, true, 2, " Bravo"},
    {"RenameOntoANameReadBackAsTakenDeclined", "Alpha", false, " Bravo", {MsgAnswer::Yes, MsgAnswer::No},
     {RenameQuestion("ALPHA", " BRAVO"), OverwriteQuestion("BRAVO")}, {"Alpha", "Bravo"}, false, 1, "Alpha"},
    {"RespellingThatReadsBackAsItselfUpdates", "Alpha", false, "\"Alpha\"", {MsgAnswer::Yes},
     {UpdateQuestion("ALPHA")}, {"\"Alpha\"", "Bravo"}, true, 2, "\"Alpha\""},
};

// Each instance is named by its label.
INSTANTIATE_TEST_SUITE_P(Workflow, StoreQuestionTest, ::testing::ValuesIn(kStoreCases),
                         [](const auto& info) { return std::string(info.param.label); });

// An empty name fails validate, so AddToDatabase returns Invalid with the hook's warning, the list
// stays empty and the state stays 1.
TEST_F(WorkflowTest, InvalidRecordShowsTheChecksAndStoresNothing)
{
    Edit(QString());
    EXPECT_EQ(workflow->AddToDatabase(), CItemEditorWorkflow::StoreResult::Invalid);
    EXPECT_EQ(messages.texts(), QStringList{InvalidWarning});
    EXPECT_EQ(list->Count(), 0);
    EXPECT_EQ(workflow->State(), 1);
}

// A name that the document's file would read as no name is refused with its
// reason, before the window's own checks, whatever blanks or quotes stand
// around it; a name that only holds the marker is a name like any other.
TEST_F(WorkflowTest, ANameTheFileCannotHoldIsRefusedBeforeTheWindowsChecks)
{
    AddUnit("Alpha");
    // complete is false, so the window's own check also fails and its warning follows the
    // reserved-name one.
    complete = false;
    Edit(ReservedName);
    EXPECT_EQ(workflow->AddToDatabase(), CItemEditorWorkflow::StoreResult::Invalid);
    EXPECT_EQ(messages.texts(), QStringList({ReservedNameWarning(ReservedName), InvalidWarning}));
    for (const auto& message : messages.messages())
        EXPECT_EQ(message.icon, vb::MsgIcon::Exclamation);

    complete = true;
    // With complete true, these spellings are refused only by the reserved-name check; the warning
    // quotes each spelling as typed.
    for (const QString& name : {QStringLiteral(" *not_found* "), QStringLiteral("'*not_found*'")}) {
        messages.clear();
        Edit(name);
        EXPECT_EQ(workflow->AddToDatabase(), CItemEditorWorkflow::StoreResult::Invalid);
        EXPECT_EQ(messages.texts(), QStringList{ReservedNameWarning(name)});
    }
    EXPECT_EQ(Names(), QStringList{QStringLiteral("Alpha")});
    EXPECT_EQ(workflow->State(), 1);

    messages.clear();
    // The marker inside a longer name is not reserved, so one Yes stores it under NOT *NOT_FOUND*.
    Edit(QStringLiteral("Not *not_found*"));
    messages.queueAnswer(MsgAnswer::Yes);
    EXPECT_EQ(workflow->AddToDatabase(), CItemEditorWorkflow::StoreResult::Stored);
    EXPECT_EQ(messages.texts(), QStringList{AddQuestion("NOT *NOT_FOUND*")});
}

// A description that the document's file would read as missing would come
// back empty: it is refused with its reason like such a name, whatever
// blanks, quotes or line breaks stand around it. The reader's marker is
// case-sensitive, so its upper-cased form is a description like any other.
TEST_F(WorkflowTest, ADescriptionTheFileReadsAsMissingIsRefused)
{
    const struct {
        const char* descr;
        bool refused;
    } cases[] = {
        {"*not_found*", true},  {" *not_found*\t", true}, {"\"*not_found*\"", true}, {"'*not_found*'", true},
        {"*not_found*\r\n", true}, {"*NOT_FOUND*", false}, {"see *not_found*", false},
        // Read back as " *not_found*", then by the next load as missing.
        {"' *not_found*'", true}, {"\"'*not_found*'\"", true}, {"\"'*not_found*\"", false},
    };
    // The list is cleared for each case, so Alpha is new every time and one Yes answers the add
    // question when the description is accepted.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.descr);
        list->Clear();
        messages.clear();
        Edit(QStringLiteral("Alpha"));
        // Set after Edit, which has just replaced the description with "edited".
        unit->SetDescr(QLatin1String(c.descr));
        messages.queueAnswer(MsgAnswer::Yes);
        const auto result = workflow->AddToDatabase();
        if (c.refused) {
            EXPECT_EQ(result, CItemEditorWorkflow::StoreResult::Invalid);
            EXPECT_EQ(messages.texts(),
                      QStringList{QStringLiteral("The unit description \"%1\" is reserved: a saved file would read it "
                                                 "as no description. Specify another description for the unit "
                                                 "before adding it to the database.")
                                      .arg(QLatin1String(c.descr))});
            EXPECT_EQ(list->Count(), 0);
            EXPECT_EQ(workflow->State(), 1);
        } else {
            EXPECT_EQ(result, CItemEditorWorkflow::StoreResult::Stored);
            EXPECT_EQ(DescrOf(QStringLiteral("Alpha")), QLatin1String(c.descr));
        }
    }
}

// Offered before another command or on close, a store of such a record is
// refused like that of any incomplete record.
TEST_F(WorkflowTest, ADescriptionTheFileReadsAsMissingIsNotStoredOnClose)
{
    // The reserved description makes the record incomplete on close: OK to CloseWarning closes the
    // window and stores nothing.
    Edit(QStringLiteral("Alpha"));
    unit->SetDescr(QStringLiteral("*not_found*"));
    messages.queueAnswer(MsgAnswer::OK);
    EXPECT_TRUE(workflow->QueryClose());
    EXPECT_EQ(messages.texts(), QStringList{CloseWarning});
    EXPECT_EQ(list->Count(), 0);
}

// No MarkChanged here, so the state is 0, yet Add still asks; after the store the state is 2.
TEST_F(WorkflowTest, AddAskedEvenWhenNothingChanged)
{
    unit->SetName(QStringLiteral("Charlie"));
    messages.queueAnswer(MsgAnswer::Yes);
    workflow->AddToDatabase();
    EXPECT_EQ(messages.texts(), QStringList{AddQuestion("CHARLIE")});
    EXPECT_EQ(workflow->State(), 2);
}

// A refusal by the list still returns Stored and moves the state to 2. Its reason is appended to a
// second, exclamation message after the add question.
TEST_F(WorkflowTest, AddRefusedByTheListWarnsWithItsReasonAndCarriesOn)
{
    Edit(QStringLiteral("Charlie"));
    faults->refuseStore = true;
    messages.queueAnswer(MsgAnswer::Yes);
    EXPECT_EQ(workflow->AddToDatabase(), CItemEditorWorkflow::StoreResult::Stored);
    ASSERT_EQ(messages.messages().size(), 2);
    EXPECT_EQ(messages.messages()[1].text,
              QStringLiteral("Error while trying to add \"Charlie\" to the list: This key is already associated with "
                             "an element of this collection"));
    EXPECT_EQ(messages.messages()[1].icon, vb::MsgIcon::Exclamation);
    EXPECT_EQ(workflow->State(), 2);
    EXPECT_EQ(workflow->OriginalName(), QStringLiteral("Charlie"));
}

// A thrown error returns Failed and leaves the loaded Alpha as OriginalName with the state still
// 1.
TEST_F(WorkflowTest, ErrorWhileStoringWarnsAndChangesNothing)
{
    AddUnit("Alpha");
    Load("Alpha");
    Edit(QStringLiteral("Delta"));
    faults->raiseOnStore = true;
    EXPECT_EQ(workflow->AddToDatabase(), CItemEditorWorkflow::StoreResult::Failed);
    EXPECT_EQ(messages.texts().last(), QStringLiteral("Error while trying to add \"DELTA\" to the list: Overflow"));
    EXPECT_EQ(messages.messages().last().icon, vb::MsgIcon::Exclamation);
    EXPECT_EQ(workflow->State(), 1);
    EXPECT_EQ(workflow->OriginalName(), QStringLiteral("Alpha"));
}

// ---- The store offered before a command -------------------------------------------

struct Command {
    const char* name;
    // Runs the command on the workflow under test.
    std::function<void(CItemEditorWorkflow&)> run;
    // What shows that the command went on.
    std::function<bool(const WorkflowTest&)> wentOn;
};

// Each value names a setup in the switch of OffersTheStoreAndTheCommandGoesOn.
enum class Situation { Unchanged, ListChanged, ValidDeclined, InvalidOK, InvalidCancel, NoName, ReservedName };

struct OfferCase {
    Situation situation;
    const char* label;
    QStringList messages;
    // Whether the showRecord hook is expected, which only Cancel on the invalid warning brings.
    bool redisplayed;
};

const OfferCase kOfferCases[] = {
    {Situation::Unchanged, "Unchanged", {}, false},
    {Situation::ListChanged, "ListChanged", {}, false},
    {Situation::ValidDeclined, "ValidAsks", {AddQuestion("CHARLIE")}, false},
    {Situation::InvalidOK, "InvalidOK", {CommandWarning}, false},
    {Situation::InvalidCancel, "InvalidCancelRedisplays", {CommandWarning}, true},
    {Situation::NoName, "NoNameSilent", {}, false},
    {Situation::ReservedName, "ReservedNameIsInvalid", {CommandWarning}, false},
};

void PrintTo(const OfferCase& c, std::ostream* os)
{
    *os << c.label;
}

// The parameter pairs an index into CommandAt with an offer case.
class SaveIfChangedTest : public WorkflowTest,
                          public ::testing::WithParamInterface<std::tuple<int, OfferCase>> {
protected:
    static const Command& CommandAt(int index);
};

const Command& SaveIfChangedTest::CommandAt(int index)
{
    // The index order must match the names in OfferCaseName. Next and Previous are shown as
    // reaching Alpha because Alpha is the only entry.
    static const Command commands[] = {
        {"New", [](CItemEditorWorkflow& w) { w.New(); },
         [](const WorkflowTest& t) { return t.events.contains(QStringLiteral("newRecord")); }},
        {"ModifyExisting", [](CItemEditorWorkflow& w) { w.SelectFromDatabase(); },
         [](const WorkflowTest& t) { return t.dialogs.Showings().size() == 1; }},
        {"ViewList", [](CItemEditorWorkflow& w) { w.ViewList(); },
         [](const WorkflowTest& t) { return t.dialogs.Reports().size() == 1 && t.dialogs.Reports()[0].shown; }},
        {"SaveChanges", [](CItemEditorWorkflow& w) { w.SaveChanges(); },
         [](const WorkflowTest& t) { return t.written.size() == 1; }},
        {"Next", [](CItemEditorWorkflow& w) { w.Next(); },
         [](const WorkflowTest& t) { return t.events.contains(QStringLiteral("showLoaded:Alpha")); }},
        {"Previous", [](CItemEditorWorkflow& w) { w.Previous(); },
         [](const WorkflowTest& t) { return t.events.contains(QStringLiteral("showLoaded:Alpha")); }},
    };
    return commands[index];
}

// Sets up one situation, runs the command, then checks the messages of the offer, whether the
// record was redisplayed, that the command still ran, and that nothing was stored.
TEST_P(SaveIfChangedTest, OffersTheStoreAndTheCommandGoesOn)
{
    const Command& command = CommandAt(std::get<0>(GetParam()));
    const OfferCase& c = std::get<1>(GetParam());
    AddUnit("Alpha");
    switch (c.situation) {
    case Situation::Unchanged:
        break;
    case Situation::ListChanged:
        // State 2 with no changed record: no question is expected.
        workflow->SetState(2);
        break;
    case Situation::ValidDeclined:
        Edit(QStringLiteral("Charlie"));
        // A valid changed record whose add question is answered No.
        messages.queueAnswer(MsgAnswer::No);
        break;
    case Situation::InvalidOK:
        Edit(QStringLiteral("Charlie"));
        complete = false;
        messages.queueAnswer(MsgAnswer::OK);
        break;
    case Situation::InvalidCancel:
        Edit(QStringLiteral("Charlie"));
        complete = false;
        messages.queueAnswer(MsgAnswer::Cancel);
        break;
    case Situation::NoName:
        Edit(QString());
        break;
    case Situation::ReservedName:
        Edit(ReservedName);
        messages.queueAnswer(MsgAnswer::OK);
        break;
    }
    const int stateBefore = workflow->State();

    command.run(*workflow);

    // Only the leading messages are compared; whatever follows them is not checked.
    ASSERT_GE(messages.texts().size(), c.messages.size());
    EXPECT_EQ(messages.texts().mid(0, c.messages.size()), c.messages);
    if (c.situation == Situation::InvalidOK || c.situation == Situation::InvalidCancel
        || c.situation == Situation::ReservedName) {
        EXPECT_EQ(messages.messages()[0].buttons, vb::MsgButtons::OKCancel);
        EXPECT_EQ(messages.messages()[0].icon, vb::MsgIcon::Exclamation);
    }
    EXPECT_EQ(events.contains(QStringLiteral("showRecord")), c.redisplayed);
    EXPECT_TRUE(command.wentOn(*this)) << command.name;
    // Alpha is still the only entry in every situation: declined, invalid or nameless records are
    // not stored.
    EXPECT_EQ(list->Count(), 1) << "nothing was stored";
    // Only these three commands are expected to keep the state; SaveChanges and the steps are
    // checked elsewhere.
    if (std::string(command.name) == "New" || std::string(command.name) == "ModifyExisting"
        || std::string(command.name) == "ViewList") {
        EXPECT_EQ(workflow->State(), stateBefore);
    }
}

std::string OfferCaseName(const ::testing::TestParamInfo<std::tuple<int, OfferCase>>& info)
{
    // Must stay in the same order as the commands in CommandAt.
    static const char* const names[] = {"New", "ModifyExisting", "ViewList", "SaveChanges", "Next", "Previous"};
    return std::string(names[std::get<0>(info.param)]) + "_" + std::get<1>(info.param).label;
}

// Six commands times seven offer cases make 42 instances.
INSTANTIATE_TEST_SUITE_P(Workflow, SaveIfChangedTest,
                         ::testing::Combine(::testing::Range(0, 6), ::testing::ValuesIn(kOfferCases)),
                         OfferCaseName);

// New clears OriginalName but keeps the list-changed state 2.
TEST_F(WorkflowTest, NewStartsAFreshRecordAndKeepsTheState)
{
    AddUnit("Alpha");
    Load("Alpha");
    workflow->SetState(2);
    workflow->New();
    EXPECT_EQ(events, QStringList{QStringLiteral("newRecord")});
    EXPECT_EQ(workflow->OriginalName(), QString());
    EXPECT_EQ(workflow->State(), 2);
}

// ViewList first offers the store of Charlie, answered Yes, so the report already lists Alpha and
// Charlie.
TEST_F(WorkflowTest, ViewListShowsTheStoreJustMade)
{
    AddUnit("Alpha");
    Edit(QStringLiteral("Charlie"));
    messages.queueAnswer(MsgAnswer::Yes);
    workflow->ViewList();
    ASSERT_EQ(dialogs.Reports().size(), 1);
    EXPECT_EQ(dialogs.Reports()[0].kind, QStringLiteral("ArmyList"));
    EXPECT_EQ(dialogs.Reports()[0].names, QStringList({"Alpha", "Charlie"}));
    EXPECT_TRUE(dialogs.Reports()[0].shown);
}

// ---- "Modify Existing" -------------------------------------------------------------

TEST_F(WorkflowTest, ModifyExistingOffersSingleUnitsAndLoadsThePickAsSpelt)
{
    // Only single units are offered: the squad Bravo is left out of the showing.
    AddUnit("Alpha", "first");
    AddSquad("Bravo");
    AddUnit("Charlie");
    Edit(QString()); // state 1, dropped silently
    // The pick is lower case; the record loads as spelt in the list, while OriginalName keeps the
    // pick's spelling.
    dialogs.Pick(QStringLiteral("alpha"));
    workflow->SelectFromDatabase();

    ASSERT_EQ(dialogs.Showings().size(), 1);
    EXPECT_EQ(dialogs.Showings()[0].prompt, QStringLiteral("Select a unit from the database:"));
    EXPECT_EQ(dialogs.Showings()[0].names, QStringList({"Alpha", "Charlie"}));
    EXPECT_EQ(unit->Name(), QStringLiteral("Alpha"));
    EXPECT_EQ(unit->Descr(), QStringLiteral("first"));
    EXPECT_EQ(workflow->OriginalName(), QStringLiteral("alpha"));
    EXPECT_EQ(workflow->State(), 0);
    EXPECT_EQ(events, QStringList{QStringLiteral("showLoaded:Alpha")});
    EXPECT_EQ(dialogs.SelectorsAlive(), 0);
    EXPECT_TRUE(messages.texts().isEmpty());
}

// Loading keeps state 2 instead of clearing it to 0.
TEST_F(WorkflowTest, ModifyExistingKeepsAListChangedState)
{
    AddUnit("Alpha");
    workflow->SetState(2);
    Load("Alpha");
    EXPECT_EQ(workflow->State(), 2);
}

TEST_F(WorkflowTest, ModifyExistingCancelledChangesNothingButRedisplays)
{
    AddUnit("Alpha");
    Load("Alpha");
    // The rename that follows has no MarkChanged of its own; the record is already at state 1 from
    // this Edit.
    Edit(QString());
    unit->SetName(QStringLiteral("Renamed"));
    complete = false;
    // OK answers the command warning for the incomplete record; Close then cancels the pick, so
    // the renamed copy is redisplayed unchanged.
    messages.queueAnswer(MsgAnswer::OK);
    dialogs.Close();
    workflow->SelectFromDatabase();
    EXPECT_EQ(unit->Name(), QStringLiteral("Renamed"));
    EXPECT_EQ(workflow->OriginalName(), QStringLiteral("Alpha"));
    EXPECT_EQ(workflow->State(), 1);
    EXPECT_EQ(events, QStringList{QStringLiteral("showLoaded:Renamed")});
}

// A pick confirmed at no position of the list (no entry offered of that
// name) finds nothing to load.
TEST_F(WorkflowTest, ModifyExistingErrorIsShownAndTheRecordRedisplayed)
{
    // Zulu is not in the list, so the workflow reports Subscript out of range with a plain OK box
    // and redisplays through showRecord.
    AddUnit("Alpha");
    dialogs.Pick(QStringLiteral("Zulu"));
    workflow->SelectFromDatabase();
    ASSERT_EQ(messages.messages().size(), 1);
    EXPECT_EQ(messages.texts()[0], QStringLiteral("Error while trying to select unit \"Zulu\" from the database: "
                                                  "Subscript out of range"));
    EXPECT_EQ(messages.messages()[0].icon, vb::MsgIcon::None);
    EXPECT_EQ(messages.messages()[0].buttons, vb::MsgButtons::OK);
    EXPECT_EQ(events, QStringList{QStringLiteral("showRecord")});
    EXPECT_EQ(workflow->OriginalName(), QString());
    EXPECT_EQ(workflow->State(), 0);
    EXPECT_EQ(dialogs.SelectorsAlive(), 0);
}

// ---- "Delete from List" ------------------------------------------------------------

TEST_F(WorkflowTest, DeleteLoopRemovesEachPickUntilClose)
{
    AddUnit("Alpha");
    AddSquad("Bravo");
    AddUnit("Charlie");
    AddUnit("Delta");
    // The first of the four showings belongs to this load.
    Load("Charlie");
    dialogs.Pick(QStringLiteral("Alpha"));
    dialogs.Pick(QStringLiteral("charlie"));
    dialogs.Close();
    workflow->DeleteFromDatabase();

    EXPECT_EQ(Names(), QStringList({"Bravo", "Delta"}));
    // The first showing loaded the record.
    const auto showings = dialogs.Showings().mid(1);
    ASSERT_EQ(showings.size(), 3);
    for (const auto& showing : showings) {
        EXPECT_EQ(showing.prompt, QStringLiteral("Select a unit to remove from the database:"));
        EXPECT_EQ(showing.okCaption, QStringLiteral("Delete Item"));
        EXPECT_EQ(showing.cancelCaption, QStringLiteral("Close"));
    }
    EXPECT_EQ(showings[0].names, QStringList({"Alpha", "Charlie", "Delta"}));
    // Alpha, then charlie matched regardless of case, leave one name fewer in each showing.
    EXPECT_EQ(showings[1].names, QStringList({"Charlie", "Delta"}));
    EXPECT_EQ(showings[2].names, QStringList({"Delta"}));
    EXPECT_EQ(dialogs.SelectorsMade(), 2) << "one for loading, one for the whole loop";
    EXPECT_EQ(dialogs.SelectorsAlive(), 0);
    EXPECT_TRUE(messages.texts().isEmpty()) << "no question before a deletion";
    EXPECT_TRUE(events.isEmpty()) << "the record stays as it was shown";
    EXPECT_EQ(workflow->State(), 1) << "the edited record's entry was deleted";

    // The loaded entry is gone, so storing the record asks to add it instead of to update it.
    messages.queueAnswer(MsgAnswer::Yes);
    workflow->AddToDatabase();
    EXPECT_EQ(messages.texts(), QStringList{AddQuestion("CHARLIE")});
    EXPECT_EQ(Names(), QStringList({"Bravo", "Charlie", "Delta"}));
}

struct DeleteStateCase {
    const char* label;
    int stateBefore;
    bool deleteSomething;
    int stateAfter;
};

void PrintTo(const DeleteStateCase& c, std::ostream* os)
{
    *os << c.label;
}

class DeleteStateTest : public WorkflowTest, public ::testing::WithParamInterface<DeleteStateCase> {};

// Alpha is loaded first; the state is forced before the loop, and Bravo is deleted only when the
// case says so.
TEST_P(DeleteStateTest, StateAfterTheLoop)
{
    const DeleteStateCase& c = GetParam();
    AddUnit("Alpha");
    AddUnit("Bravo");
    Load("Alpha");
    workflow->SetState(static_cast<int16_t>(c.stateBefore));
    if (c.deleteSomething)
        dialogs.Pick(QStringLiteral("Bravo"));
    workflow->DeleteFromDatabase();
    EXPECT_EQ(workflow->State(), c.stateAfter);
    EXPECT_TRUE(messages.texts().isEmpty());
}

// Even a loop that deletes nothing moves state 0 to 2, while a changed record keeps state 1.
const DeleteStateCase kDeleteStateCases[] = {
    {"UnchangedNothingDeleted", 0, false, 2},
    {"UnchangedOtherDeleted", 0, true, 2},
    {"ChangedOtherDeleted", 1, true, 1},
    {"ListChangedNothingDeleted", 2, false, 2},
};

INSTANTIATE_TEST_SUITE_P(Workflow, DeleteStateTest, ::testing::ValuesIn(kDeleteStateCases),
                         [](const auto& info) { return std::string(info.param.label); });

// A pick of a missing name shows the error once, deletes nothing and leaves state 0; the selector
// is freed.
TEST_F(WorkflowTest, DeleteErrorIsShownAndLeavesTheState)
{
    AddUnit("Alpha");
    dialogs.Pick(QStringLiteral("Zulu"));
    workflow->DeleteFromDatabase();
    EXPECT_EQ(messages.texts(), QStringList{QStringLiteral("Error while trying to delete unit \"Zulu\" from the "
                                                           "database: Subscript out of range")});
    EXPECT_EQ(messages.messages()[0].icon, vb::MsgIcon::None);
    EXPECT_EQ(workflow->State(), 0);
    EXPECT_EQ(dialogs.SelectorsAlive(), 0);
    EXPECT_EQ(Names(), QStringList{"Alpha"});
}

// ---- Next and Previous -------------------------------------------------------------

struct StepCase {
    const char* label;
    // The entries: a leading "*" makes a squad.
    QStringList entries;
    // The record before: loaded by "Modify Existing" when loaded is set,
    // otherwise a new record with this name.
    const char* current;
    bool loaded;
    bool next;
    // The record loaded; none: nothing happened.
    const char* reached;
};

void PrintTo(const StepCase& c, std::ostream* os)
{
    *os << c.label;
}

class StepTest : public WorkflowTest, public ::testing::WithParamInterface<StepCase> {};

// Entries are added in table order, then the record is either loaded or only named, and one step
// is taken.
TEST_P(StepTest, VisitsSingleUnitsWithWrap)
{
    const StepCase& c = GetParam();
    for (const QString& entry : c.entries) {
        if (entry.startsWith(QLatin1Char('*')))
            AddSquad(entry.mid(1).toLatin1().constData());
        else
            AddUnit(entry.toLatin1().constData());
    }
    if (c.loaded)
        Load(c.current);
    else
        unit->SetName(QLatin1String(c.current));
    const QString originalBefore = workflow->OriginalName();

    c.next ? workflow->Next() : workflow->Previous();

    if (*c.reached) {
        EXPECT_EQ(events, QStringList{QStringLiteral("showLoaded:") + QLatin1String(c.reached)});
        EXPECT_EQ(unit->Name(), QLatin1String(c.reached));
        // After a step OriginalName is the entry's key, upper-cased, unlike the pick's spelling
        // after Modify Existing.
        EXPECT_EQ(workflow->OriginalName(), QString::fromLatin1(c.reached).toUpper()) << "the entry's key";
    } else {
        EXPECT_TRUE(events.isEmpty());
        EXPECT_EQ(unit->Name(), QLatin1String(c.current));
        EXPECT_EQ(workflow->OriginalName(), originalBefore);
    }
    EXPECT_TRUE(messages.texts().isEmpty());
}

const QStringList kUnitSquadUnit = {"Alpha", "*Bravo", "Charlie"};

// Example: UnstoredRecordIsFoundByItsName names the unstored record charlie, which matches
// Charlie, so Next wraps to Alpha. With only squads or an empty list, nothing is loaded.
const StepCase kStepCases[] = {
    {"NextFromUnstoredGoesToFirst", kUnitSquadUnit, "Zulu", false, true, "Alpha"},
    {"PreviousFromUnstoredGoesToLastUnit", kUnitSquadUnit, "Zulu", false, false, "Charlie"},
    {"NextSkipsTheSquad", kUnitSquadUnit, "Alpha", true, true, "Charlie"},
    {"PreviousSkipsTheSquad", kUnitSquadUnit, "Charlie", true, false, "Alpha"},
    {"NextWrapsFromTheLast", kUnitSquadUnit, "Charlie", true, true, "Alpha"},
    {"PreviousWrapsFromTheFirst", kUnitSquadUnit, "Alpha", true, false, "Charlie"},
    {"UnstoredRecordIsFoundByItsName", kUnitSquadUnit, "charlie", false, true, "Alpha"},
    {"SquadLastIsSkippedOnWrap", {"Alpha", "Charlie", "*Zebra"}, "Charlie", true, true, "Alpha"},
    {"OneUnitReloadsItself", {"Alpha"}, "Alpha", true, true, "Alpha"},
    {"OnlySquadsChangeNothing", {"*Bravo", "*Delta"}, "Zulu", false, true, ""},
    {"OnlySquadsBackwardsChangeNothing", {"*Bravo", "*Delta"}, "Zulu", false, false, ""},
    {"EmptyListChangesNothing", {}, "Zulu", false, true, ""},
};

// Each instance is named by its label.
INSTANTIATE_TEST_SUITE_P(Workflow, StepTest, ::testing::ValuesIn(kStepCases),
                         [](const auto& info) { return std::string(info.param.label); });

// When showStepped is set, steps use it instead of showLoaded, while Modify Existing still uses
// showLoaded.
TEST_F(WorkflowTest, StepsTakeTheirOwnRedisplayWhenTheWindowGivesOne)
{
    hooks.showStepped = [this] { events << QStringLiteral("showStepped:") + unit->Name(); };
    // Rebuilt so the new workflow is made with the showStepped hook just added.
    MakeWorkflow();
    AddUnit("Alpha");
    AddUnit("Charlie");
    Load("Alpha");
    workflow->Next();
    workflow->Previous();
    dialogs.Close();
    workflow->SelectFromDatabase();
    EXPECT_EQ(events, QStringList({"showStepped:Charlie", "showStepped:Alpha", "showLoaded:Alpha"}))
        << "\"Modify Existing\" keeps its own redisplay";
}

// The changed Alpha is offered as an update first; after No, Next still loads Charlie and clears
// the state to 0. A second Next from state 2 keeps 2.
TEST_F(WorkflowTest, StepOnAChangedRecordStoresFirstThenLoadsAndClearsTheState)
{
    AddUnit("Alpha");
    AddUnit("Charlie");
    Load("Alpha");
    Edit(QStringLiteral("Alpha"));
    messages.queueAnswer(MsgAnswer::No);
    workflow->Next();
    EXPECT_EQ(messages.texts(), QStringList{UpdateQuestion("ALPHA")});
    EXPECT_EQ(unit->Name(), QStringLiteral("Charlie"));
    EXPECT_EQ(workflow->State(), 0);

    workflow->SetState(2);
    workflow->Next();
    EXPECT_EQ(unit->Name(), QStringLiteral("Alpha"));
    EXPECT_EQ(workflow->State(), 2);
}

// ---- Entries without a name ---------------------------------------------------------

// A name that the file gives back as no name: such an entry is listed, and
// the user must be able to pick it, mend its name or delete it.
class NamelessEntryTest : public WorkflowTest, public ::testing::WithParamInterface<const char*> {
protected:
    // In list order: Alpha, the nameless entry ("first"), the squad Bravo,
    // an entry whose name is empty ("second"), Charlie. The pick-one dialog
    // offers the units: Alpha, first, second, Charlie.
    void Fill()
    {
        // State 0 and New leave nothing to offer before the list is rebuilt; unsorted keeps the
        // order of adding.
        workflow->SetState(0);
        workflow->New();
        list->Clear();
        list->SetSorted(false);
        AddUnit("Alpha");
        AddUnit(GetParam(), "first");
        AddSquad("Bravo");
        AddUnit("", "second");
        AddUnit("Charlie");
        ASSERT_EQ(list->Count(), 5);
    }
    QString Nameless() const { return QString::fromLatin1(GetParam()); }
    // Each entry by its name, or by its description when it has none that
    // reads back.
    QStringList Entries() const
    {
        // Nameless entries show as their description in angle brackets, so "<first>" tells them
        // apart.
        QStringList entries;
        for (const auto& entry : *list)
            entries << (MReadBack::ReadsBackEmpty(entry->Name()) ? QStringLiteral("<") + entry->Descr() + QStringLiteral(">") : entry->Name());
        return entries;
    }
    void LoadFirst()
    {
        // Rows are counted from 0 among the units offered: row 1 is the nameless "first".
        dialogs.PickRow(1);
        workflow->SelectFromDatabase();
        ASSERT_EQ(unit->Descr(), QStringLiteral("first"));
        messages.clear();
        events.clear();
    }
};

// Trace: the showing lists positions 1, 2, 4 and 5, leaving out the squad at 3. Next and Previous
// then step from the nameless entry itself, not from another entry with the same empty read-back
// name.
TEST_P(NamelessEntryTest, IsPickedByPositionAndNextAndPreviousStepFromIt)
{
    ASSERT_TRUE(MReadBack::ReadsBackEmpty(Nameless())) << "the case is what it says";
    Fill();
    dialogs.PickRow(1);
    workflow->SelectFromDatabase();
    ASSERT_EQ(dialogs.Showings().size(), 1);
    EXPECT_EQ(dialogs.Showings()[0].names, QStringList({"Alpha", Nameless(), "", "Charlie"}));
    EXPECT_EQ(dialogs.Showings()[0].positions, QList<int>({1, 2, 4, 5}));
    EXPECT_EQ(unit->Name(), Nameless());
    EXPECT_EQ(unit->Descr(), QStringLiteral("first"));
    EXPECT_EQ(workflow->OriginalName(), Nameless());
    EXPECT_EQ(workflow->State(), 0);
    EXPECT_TRUE(messages.texts().isEmpty());

    // From the entry itself, not from the first entry of its name.
    workflow->Next();
    EXPECT_EQ(unit->Descr(), QStringLiteral("second"));
    workflow->Next();
    EXPECT_EQ(unit->Name(), QStringLiteral("Charlie"));
    workflow->Previous();
    EXPECT_EQ(unit->Descr(), QStringLiteral("second"));
    workflow->Previous();
    EXPECT_EQ(unit->Descr(), QStringLiteral("first"));
    workflow->Previous();
    EXPECT_EQ(unit->Name(), QStringLiteral("Alpha"));
    EXPECT_TRUE(messages.texts().isEmpty());
    EXPECT_EQ(Entries(), QStringList({"Alpha", "<first>", "Bravo", "<second>", "Charlie"})) << "nothing stored";
}

// Stored under a name, the working copy of a nameless entry renames that
// entry, with the question of any rename; declined, the questions go on as
// for any record loaded.
TEST_P(NamelessEntryTest, AStoreUnderANameRenamesTheEntry)
{
    // %1 is filled now with the upper-cased nameless name; %2 is left for each case's new name.
    const QString renamed = QStringLiteral("Rename \"%1\" as \"%2\"?").arg(Nameless().toUpper());
    const struct {
        const char* label;
        const char* name;
        Answers answers;
        QStringList questions;
        QStringList entries;
        bool stored;
    } cases[] = {
        {"renamed", "Delta", {MsgAnswer::Yes}, {renamed.arg(QStringLiteral("DELTA"))},
         {"Alpha", "Bravo", "<second>", "Charlie", "Delta"}, true},
        {"rename declined, added", "Delta", {MsgAnswer::No, MsgAnswer::Yes},
         {renamed.arg(QStringLiteral("DELTA")), AddQuestion("DELTA")},
         {"Alpha", "<first>", "Bravo", "<second>", "Charlie", "Delta"}, true},
        {"rename and add declined", "Delta", {MsgAnswer::No, MsgAnswer::No},
         {renamed.arg(QStringLiteral("DELTA")), AddQuestion("DELTA")},
         {"Alpha", "<first>", "Bravo", "<second>", "Charlie"}, false},
        {"renamed over a taken name", "charlie", {MsgAnswer::Yes, MsgAnswer::Yes},
         {renamed.arg(QStringLiteral("CHARLIE")), OverwriteQuestion("CHARLIE")},
         {"Alpha", "Bravo", "<second>", "charlie"}, true},
        {"overwrite declined", "Charlie", {MsgAnswer::Yes, MsgAnswer::No},
         {renamed.arg(QStringLiteral("CHARLIE")), OverwriteQuestion("CHARLIE")},
         {"Alpha", "<first>", "Bravo", "<second>", "Charlie"}, false},
    };
    // Each case refills the list and reloads "first", so cases do not affect one another.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        Fill();
        LoadFirst();
        Edit(QLatin1String(c.name));
        Answer(c.answers);
        workflow->AddToDatabase();
        EXPECT_EQ(messages.texts(), c.questions);
        EXPECT_EQ(Entries(), c.entries);
        if (c.stored) {
            EXPECT_EQ(DescrOf(QLatin1String(c.name)), QStringLiteral("edited"));
            EXPECT_EQ(workflow->OriginalName(), QLatin1String(c.name));
            EXPECT_EQ(workflow->State(), 2);
        } else {
            EXPECT_EQ(workflow->State(), 1);
        }
        // The list's ReadBackKeysApart is checked after every case.
        EXPECT_TRUE(list->ReadBackKeysApart());
    }

    // Stored again, the renamed entry is itself.
    Fill();
    LoadFirst();
    Edit(QStringLiteral("Delta"));
    Answer({MsgAnswer::Yes});
    workflow->AddToDatabase();
    messages.clear();
    Edit(QStringLiteral("Delta"));
    workflow->AddToDatabase();
    EXPECT_EQ(messages.texts(), QStringList{UpdateQuestion("DELTA")});
    EXPECT_EQ(Entries(), QStringList({"Alpha", "Bravo", "<second>", "Charlie", "Delta"}));
}

// "Delete from List" removes the very entry picked, one after another; the
// loaded one leaves the working copy unstored.
TEST_P(NamelessEntryTest, DeleteRemovesThePickedEntries)
{
    Fill();
    LoadFirst();
    // After "second" is removed, Charlie moves up to row 2.
    dialogs.PickRow(2); // "second"
    dialogs.PickRow(2); // Charlie, one row up now
    dialogs.Close();
    workflow->DeleteFromDatabase();
    EXPECT_EQ(Entries(), QStringList({"Alpha", "<first>", "Bravo"}));
    EXPECT_EQ(workflow->State(), 2) << "the loaded entry is still there";
    EXPECT_TRUE(messages.texts().isEmpty());

    // Row 1 is the loaded "first"; deleting it takes the state to 1.
    dialogs.PickRow(1);
    workflow->DeleteFromDatabase();
    EXPECT_EQ(Entries(), QStringList({"Alpha", "Bravo"}));
    EXPECT_EQ(workflow->State(), 1) << "the loaded entry was deleted";

    // Stored after all, it is added again under its new name.
    Edit(QStringLiteral("Delta"));
    Answer({MsgAnswer::Yes});
    workflow->AddToDatabase();
    EXPECT_EQ(messages.texts(), QStringList({QStringLiteral("Rename \"%1\" as \"DELTA\"?").arg(Nameless().toUpper())}));
    EXPECT_EQ(Entries(), QStringList({"Alpha", "Bravo", "Delta"}));
}

// Eight spellings that read back as no name; instances are called Name0 to Name7 because blanks
// and quotes cannot appear in test names.
INSTANTIATE_TEST_SUITE_P(Workflow, NamelessEntryTest,
                         ::testing::Values("", " ", "\t", "\"\"", "''", "' '", "\" \"", "\"' '\""),
                         [](const auto& info) { return "Name" + std::to_string(info.index); });

// ---- Save Changes and closing ------------------------------------------------------

TEST_F(WorkflowTest, SaveChangesWritesToTheDocumentPath)
{
    workflow->SetState(2);
    workflow->SaveChanges();
    EXPECT_EQ(written, QStringList{path});
    EXPECT_EQ(workflow->State(), 0);
    EXPECT_FALSE(MGlobal::GetModified(MGlobal::ArmyListKind)) << "Save Changes leaves the flag";
}

// The write fails, so the error warning is shown and state 2 is kept.
TEST_F(WorkflowTest, FailedWriteWarnsAndKeepsTheState)
{
    workflow->SetState(2);
    writeSucceeds = false;
    workflow->SaveChanges();
    EXPECT_EQ(messages.texts(), QStringList{QStringLiteral("Error while saving army list.")});
    EXPECT_EQ(messages.messages()[0].icon, vb::MsgIcon::Exclamation);
    EXPECT_EQ(workflow->State(), 2);
}

struct CloseCase {
    const char* label;
    // Before closing: a record named name, complete or not, state.
    const char* name;
    bool complete;
    int state;
    bool saveChangesFirst;
    Answers answers;
    QStringList messages;
    bool closes;
    bool flagged;
};

void PrintTo(const CloseCase& c, std::ostream* os)
{
    *os << c.label;
}

class CloseTest : public WorkflowTest, public ::testing::WithParamInterface<CloseCase> {};

// Edit sets the name and state 1, then complete and the state are overridden from the case before
// closing.
TEST_P(CloseTest, OffersTheStoreThenFlagsTheDocument)
{
    const CloseCase& c = GetParam();
    Edit(QLatin1String(c.name));
    complete = c.complete;
    workflow->SetState(static_cast<int16_t>(c.state));
    if (c.saveChangesFirst)
        workflow->SaveChanges();
    Answer(c.answers);

    EXPECT_EQ(workflow->QueryClose(), c.closes);
    EXPECT_EQ(messages.texts(), c.messages);
    EXPECT_EQ(MGlobal::GetModified(MGlobal::ArmyListKind), c.flagged);
    // A close that goes ahead leaves state 0; a cancelled one keeps the case's state.
    EXPECT_EQ(workflow->State(), c.closes ? 0 : c.state);
}

// In this table, a close that goes ahead flags the document when the state is still 1 or 2;
// SaveChanges first resets it to 0, so nothing is flagged. An unnamed record closes without a
// question.
const CloseCase kCloseCases[] = {
    {"Unchanged", "Alpha", true, 0, false, {}, {}, true, false},
    {"AfterAStore", "Alpha", true, 2, false, {}, {}, true, true},
    {"AfterAStoreAndSaveChanges", "Alpha", true, 2, true, {}, {}, true, false},
    {"ChangedStored", "Alpha", true, 1, false, {MsgAnswer::Yes}, {AddQuestion("ALPHA")}, true, true},
    {"ChangedStoreDeclined", "Alpha", true, 1, false, {MsgAnswer::No}, {AddQuestion("ALPHA")}, true, true},
    {"IncompleteOK", "Alpha", false, 1, false, {MsgAnswer::OK}, {CloseWarning}, true, true},
    {"IncompleteCancelKeepsTheWindow", "Alpha", false, 1, false, {MsgAnswer::Cancel}, {CloseWarning}, false, false},
    {"NoNameClosesSilently", "", true, 1, false, {}, {}, true, true},
    {"ReservedNameOK", "*not_found*", true, 1, false, {MsgAnswer::OK}, {CloseWarning}, true, true},
    {"ReservedNameCancelKeepsTheWindow", "*not_found*", true, 1, false, {MsgAnswer::Cancel}, {CloseWarning}, false,
     false},
};

INSTANTIATE_TEST_SUITE_P(Workflow, CloseTest, ::testing::ValuesIn(kCloseCases),
                         [](const auto& info) { return std::string(info.param.label); });

// The store throws, so close is refused, the state stays 1 and nothing is flagged.
TEST_F(WorkflowTest, StoreFailingWithAnErrorOnCloseKeepsTheWindow)
{
    Edit(QStringLiteral("Alpha"));
    faults->raiseOnStore = true;
    EXPECT_FALSE(workflow->QueryClose());
    EXPECT_EQ(messages.texts().last(), QStringLiteral("Error while trying to add \"ALPHA\" to the list: Overflow"));
    EXPECT_EQ(workflow->State(), 1);
    EXPECT_FALSE(MGlobal::GetModified(MGlobal::ArmyListKind));
}

// Scopes nest: Loading stays true until the outermost scope ends, and MarkChanged is ignored while
// loading.
TEST_F(WorkflowTest, EditsWhileLoadingDoNotMarkTheRecord)
{
    {
        auto loading = workflow->LoadingScope();
        EXPECT_TRUE(workflow->Loading());
        {
            auto nested = workflow->LoadingScope();
        }
        EXPECT_TRUE(workflow->Loading()) << "a nested redisplay leaves the outer one loading";
        workflow->MarkChanged();
        EXPECT_EQ(workflow->State(), 0);
    }
    EXPECT_FALSE(workflow->Loading());
    workflow->MarkChanged();
    EXPECT_EQ(workflow->State(), 1);
}

// With no service installed, Current hands back a default whose selector cancels every pick. A
// ScriptedEditorDialogs becomes Current while it lives and restores the previous service when
// destroyed.
TEST(EditorDialogsTest, WithoutAnInstalledServiceEveryPickIsCancelled)
{
    ASSERT_EQ(CEditorDialogs::Instance(), nullptr);
    auto list = std::make_shared<CUnitList>();
    auto entry = std::make_shared<CGenUnit>();
    entry->NewUnit(CGenUnit::BasicUnit);
    entry->SetName(QStringLiteral("Alpha"));
    list->Add(entry);
    const auto dialog = CEditorDialogs::Current().CreateSelector();
    EXPECT_FALSE(dialog->ShowUnitList(list, 0));
    EXPECT_FALSE(dialog->OK());
    EXPECT_EQ(dialog->Selection(), QString());
    {
        ScriptedEditorDialogs scripted;
        EXPECT_EQ(&CEditorDialogs::Current(), &scripted);
    }
    EXPECT_EQ(CEditorDialogs::Instance(), nullptr) << "the scripted service puts back what it found";
}

// The same list view serves the other editors: weapons, accessories and
// squads.
TEST(EditedListTest, EquipmentListsStoreAndLoadTheirKindAndOfferEveryEntry)
{
    ScriptedEditorDialogs dialogs;
    auto weapons = std::make_shared<CEqList>();
    weapons->SetIndexed(true);
    weapons->SetSorted(true);
    CWeapon weapon;
    weapon.SetName(QStringLiteral("Laser Rifle"));
    CEditedListOf<CEqList, CWeapon> edited([&] { return weapons; }, CEqItem::Weapon,
                                          [&]() -> CWeapon& { return weapon; });
    const CEditedList::Stored stored = edited.Store();
    EXPECT_TRUE(stored.added);
    EXPECT_EQ(stored.name, QStringLiteral("Laser Rifle"));
    EXPECT_EQ(weapon.Key(), QStringLiteral("LASER RIFLE"));
    ASSERT_NE(weapons->Item(1)->HeldWeapon(), nullptr);
    EXPECT_TRUE(edited.Visits(1));

    weapon.SetName(QStringLiteral("Changed"));
    // Loaded by key regardless of case, which restores the stored name over the change.
    edited.Load(QStringLiteral("laser rifle"));
    EXPECT_EQ(weapon.Name(), QStringLiteral("Laser Rifle"));
    const auto dialog = CEditorDialogs::Current().CreateSelector();
    edited.ShowIn(*dialog);
    EXPECT_EQ(dialogs.Showings()[0].names, QStringList{"Laser Rifle"});

    // An accessory editor cannot load a weapon.
    CAccessory accessory;
    CEditedListOf<CEqList, CAccessory> accessories([&] { return weapons; }, CEqItem::Accessory,
                                                   [&]() -> CAccessory& { return accessory; });
    // Position 1 holds a weapon, so the accessory view raises ErrObjectNotSet.
    EXPECT_EQ(raisedError([&] { accessories.Load(1); }), vb::ErrObjectNotSet);
}

// A squad view stores its squad in a unit list, visits and offers only squads, and raises
// ErrObjectNotSet on a single unit.
TEST(EditedListTest, SquadListsVisitAndOfferSquadsOnly)
{
    ScriptedEditorDialogs dialogs;
    auto units = std::make_shared<CUnitList>();
    units->SetIndexed(true);
    CUnit unit;
    unit.SetName(QStringLiteral("Trooper"));
    CEditedListOf<CUnitList, CUnit>([&] { return units; }, CGenUnit::BasicUnit, [&]() -> CUnit& { return unit; })
        .Store();
    CMultUnit squad;
    squad.SetName(QStringLiteral("Fire Team"));
    CEditedListOf<CUnitList, CMultUnit> squads([&] { return units; }, CGenUnit::Squad,
                                               [&]() -> CMultUnit& { return squad; });
    EXPECT_TRUE(squads.Store().added);
    EXPECT_EQ(namesOf(*units), QStringList({"Fire Team", "Trooper"}));
    EXPECT_TRUE(squads.Visits(1));
    EXPECT_FALSE(squads.Visits(2));
    const auto dialog = CEditorDialogs::Current().CreateSelector();
    squads.ShowIn(*dialog);
    EXPECT_EQ(dialogs.Showings()[0].names, QStringList{"Fire Team"});
    EXPECT_EQ(raisedError([&] { squads.Load(QStringLiteral("TROOPER")); }), vb::ErrObjectNotSet);
}

} // namespace
