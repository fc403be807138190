// What an editor stores, a save gives back: a name that the document's file
// would give back as another record's name, or a description that it would
// give back as missing, is met in the editor before anything is stored; any
// other text is stored, saved and read back as the file gives it. A record
// that the file gives back without a name (an earlier version wrote such
// records) is picked, renamed or deleted in the editor, and the document
// then saves.

#include "CArmyList.h"
#include "CAccessory.h"
#include "CArmyTables.h"
#include "CEqList.h"
#include "CUnit.h"
#include "CUnitList.h"
#include "CWeapon.h"
#include "EquipmentEntries.h"
#include "MApp.h"
#include "MGlobal.h"
#include "MReadBack.h"
#include "ReadBackNamePairs.h"
#include "RecordingMessageService.h"
#include "ScriptedEditorDialogs.h"
#include "SuppDataFile.h"
#include "TempProgramFolder.h"
#include "TypedText.h"
#include "army/FSquadComposer.h"
#include "buttons/VkColorButton.h"
#include "editors/CItemEditorForm.h"
#include "editors/CItemEditorWorkflow.h"
#include "editors/FAccessoryMaker.h"
#include "editors/FUnitMaker.h"
#include "editors/FWeaponMaker.h"
#include "text/VkTextEdit.h"

#include <QTest>

#include <algorithm>

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <optional>
#include <ostream>
#include <tuple>

namespace {

using vb::MsgAnswer;

// Each editor: its window, the records of its kind in the process-wide
// document, and the same document read back from its file.
struct EditorCase {
    const char* label;
    // The record in the editor's messages, and in those about its
    // description.
    const char* itemWord;
    const char* descrWord;
    std::function<CItemEditorForm*()> open;
    std::function<void(const QString& path)> setDocumentPath;
    // (name, description) of each record of the editor's kind.
    using Records = QList<std::pair<QString, QString>>;
    std::function<Records()> stored;
    std::function<std::optional<Records>(const QString& path)> readBack;
    // Adds a record of the editor's kind to the process-wide document, as a
    // file would bring it in.
    std::function<void(const QString& name, const QString& descr)> add;
};

void PrintTo(const EditorCase& c, std::ostream* os)
{
    *os << c.label;
}

template <class List>
EditorCase::Records RecordsOf(const List& list, int kind = 0)
{
    EditorCase::Records records;
    for (const auto& entry : list) {
        if constexpr (std::is_same_v<List, CUnitList>) {
            if (entry->GenUnitClass() != kind)
                continue;
        }
        records << std::pair(entry->Name(), entry->Descr());
    }
    return records;
}

template <auto ListOf>
std::optional<EditorCase::Records> TablesRead(const QString& path)
{
    CArmyTables tables;
    if (!tables.ReadInfo(path))
        return std::nullopt;
    return RecordsOf(*(tables.*ListOf)());
}

template <int Kind>
std::optional<EditorCase::Records> ArmyListRead(const QString& path)
{
    CArmyList list;
    if (!list.ReadInfo(path))
        return std::nullopt;
    return RecordsOf(*list.ArmyUnits(), Kind);
}

void AddWeapon(const QString& name, const QString& descr)
{
    const auto entry = weaponEntry(name);
    entry->HeldWeapon()->SetWeaponClass(QStringLiteral("Rifle"));
    entry->HeldWeapon()->SetDescr(descr);
    ASSERT_GT(MGlobal::GetArmyTables()->ArmyWeapons()->Add(entry), 0);
}

void AddAccessory(const QString& name, const QString& descr)
{
    const auto entry = accessoryEntry(name, QStringLiteral("Scope"), 1);
    entry->HeldAccessory()->SetDescr(descr);
    ASSERT_GT(MGlobal::GetArmyTables()->ArmyAccessories()->Add(entry), 0);
}

template <int Kind>
void AddArmyEntry(const QString& name, const QString& descr)
{
    auto entry = std::make_shared<CGenUnit>();
    entry->NewUnit(Kind);
    if (const auto unit = entry->HeldUnit()) {
        unit->SetUnitType(CUnit::Infantry);
        unit->InitUnit();
    }
    entry->SetName(name);
    entry->SetDescr(descr);
    ASSERT_GT(MGlobal::GetArmyList()->ArmyUnits()->Add(entry), 0);
}

const EditorCase kEditors[] = {
    {"Weapons", "weapon", "weapon", [] { return new FWeaponMaker(); }, &MGlobal::SetEquipmentFile,
     [] { return RecordsOf(*MGlobal::GetArmyTables()->ArmyWeapons()); }, TablesRead<&CArmyTables::ArmyWeapons>,
     &AddWeapon},
    {"Accessories", "accessory", "accessory", [] { return new FAccessoryMaker(); }, &MGlobal::SetEquipmentFile,
     [] { return RecordsOf(*MGlobal::GetArmyTables()->ArmyAccessories()); },
     TablesRead<&CArmyTables::ArmyAccessories>, &AddAccessory},
    {"Units", "unit", "unit", [] { return new FUnitMaker(); }, &MGlobal::SetArmyListFile,
     [] { return RecordsOf(*MGlobal::GetArmyList()->ArmyUnits(), CGenUnit::BasicUnit); },
     ArmyListRead<CGenUnit::BasicUnit>, &AddArmyEntry<CGenUnit::BasicUnit>},
    {"Squads", "unit", "squad", [] { return new FSquadComposer(); }, &MGlobal::SetArmyListFile,
     [] { return RecordsOf(*MGlobal::GetArmyList()->ArmyUnits(), CGenUnit::Squad); },
     ArmyListRead<CGenUnit::Squad>, &AddArmyEntry<CGenUnit::Squad>},
};

QString UpdateQuestion(const QString& name)
{
    return QStringLiteral("\"%1\" already exists in the list,\ndo you wish to update it?").arg(name);
}

QString AddQuestion(const QString& name)
{
    return QStringLiteral("Add \"%1\" to the list?").arg(name);
}

// One editor over the program's own data, its document saved to a file of
// the test's folder.
template <class Param>
class EditorTest : public ::testing::TestWithParam<Param> {
protected:
    void SetUp() override
    {
        MGlobal::Reset();
        ASSERT_TRUE(writeSuppData(folder.filePath(QStringLiteral("SuppData.ivx"))));
        MApp::CreateProfile();
        MGlobal::LoadDataFiles();
        Editor().setDocumentPath(path);
        window.reset(Editor().open());
        window->show();
        window->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
        messages.clear();
    }
    void TearDown() override
    {
        window->Workflow().SetState(0);
        window.reset();
        MGlobal::Reset();
        MApp::ResetProfile();
    }

    const EditorCase& Editor() const { return std::get<EditorCase>(this->GetParam()); }
    VkTextEdit* Field(const char* name) const { return window->ControlAs<VkTextEdit>(QLatin1String(name)); }
    void Click(int command) { QTest::mouseClick(window->MenuButton(command), Qt::LeftButton); }
    // Types a record's texts and asks to store it, with answers ready.
    void Store(const QString& name, const QString& descr, QList<MsgAnswer> answers)
    {
        Field("tedName")->SetText(name);
        Field("tedDescr")->SetText(descr);
        messages.clear();
        for (MsgAnswer answer : answers)
            messages.queueAnswer(answer);
        Click(CItemEditorForm::AddCommand);
    }

    TempProgramFolder folder;
    QString path = folder.filePath(QStringLiteral("document"));
    RecordingMessageService messages;
    ScriptedEditorDialogs dialogs;
    std::unique_ptr<CItemEditorForm> window;
};

// The pairs a save would give back as one or keep apart, and two names
// that are one key already as held.
QList<NamePair> NamePairs()
{
    return ReadBackNamePairs() << NamePair{"OnlyCase", QStringLiteral("Laser"), QStringLiteral("LASER"), true};
}

class StoredNamesTest : public EditorTest<std::tuple<NamePair, EditorCase>> {};

// The second name is met with the window's own question about the first,
// as the file would give it back; declined, the list keeps the first alone.
// Names the file keeps apart are both stored, saved and read back.
TEST_P(StoredNamesTest, ASecondNameIsMetOrSavedAndReadBackWithTheFirst)
{
    const NamePair& pair = std::get<NamePair>(GetParam());
    Store(pair.first, QStringLiteral("first"), {MsgAnswer::Yes});
    const QString firstName = Field("tedName")->Text();
    ASSERT_EQ(Editor().stored().size(), 1) << messages.texts().join(u'|').toStdString();

    Click(CItemEditorForm::NewCommand);
    Store(pair.second, QStringLiteral("second"), {MsgAnswer::No});
    const QString secondName = Field("tedName")->Text();
    // A field may take less than was typed (the makers' names are short).
    if (pair.readBackAsOne || secondName.compare(firstName, Qt::CaseInsensitive) == 0) {
        EXPECT_EQ(messages.texts(), QStringList{UpdateQuestion(firstName.toUpper())});
        EXPECT_EQ(Editor().stored(), EditorCase::Records({{firstName, QStringLiteral("first")}}));
        return;
    }
    EXPECT_EQ(messages.texts(), QStringList{AddQuestion(secondName.toUpper())});
    Store(pair.second, QStringLiteral("second"), {MsgAnswer::Yes});
    ASSERT_EQ(Editor().stored().size(), 2);
    messages.clear();
    Click(CItemEditorForm::SaveCommand);
    EXPECT_EQ(messages.texts(), QStringList());
    const auto read = Editor().readBack(path);
    ASSERT_TRUE(read);
    EXPECT_EQ(read->size(), 2);
    // As the file gives them back.
    EXPECT_TRUE(read->contains({*MReadBack::AsRead(firstName), QStringLiteral("first")}));
    EXPECT_TRUE(read->contains({*MReadBack::AsRead(secondName), QStringLiteral("second")}));
}

INSTANTIATE_TEST_SUITE_P(Editors, StoredNamesTest,
                         ::testing::Combine(::testing::ValuesIn(NamePairs()), ::testing::ValuesIn(kEditors)),
                         [](const auto& info) {
                             return std::string(std::get<0>(info.param).label) + "_" + std::get<1>(info.param).label;
                         });

// Descriptions as typed, and what the file gives back of each.
const TypedText kDescriptions[] = {
    {"Marker", "*not_found*", nullptr},
    {"BlanksAround", "  *not_found*\t", nullptr},
    {"DoubleQuotes", "\"*not_found*\"", nullptr},
    {"SingleQuotesAndBlanks", " '*not_found*' ", nullptr},
    {"UpperCase", "*NOT_FOUND*", "*NOT_FOUND*"},
    // A later load reads these as missing: " *not_found*", then the marker.
    {"BlankInsideQuotes", "' *not_found*'", nullptr},
    {"SingleInDoubleQuotes", "\"'*not_found*'\"", nullptr},
    {"UnmatchedInDoubleQuotes", "\"'*not_found*\"", "'*not_found*"},
    {"WithinText", "not *not_found* here", "not *not_found* here"},
};

class StoredDescriptionTest : public EditorTest<std::tuple<TypedText, EditorCase>> {};

TEST_P(StoredDescriptionTest, ADescriptionReadAsMissingIsRefusedAndAnyOtherComesBack)
{
    const TypedText& c = std::get<TypedText>(GetParam());
    const QString descr = QLatin1String(c.typed);
    Store(QStringLiteral("Fine"), descr, {MsgAnswer::Yes});
    if (!c.readBack) {
        EXPECT_EQ(messages.texts(),
                  QStringList{QStringLiteral("The %1 description \"%2\" is reserved: a saved file would read it as no "
                                             "description. Specify another description for the %1 before adding "
                                             "it to the database.")
                                  .arg(QLatin1String(Editor().descrWord), descr)});
        EXPECT_EQ(messages.messages().first().icon, vb::MsgIcon::Exclamation);
        EXPECT_TRUE(Editor().stored().isEmpty());
        EXPECT_EQ(window->Workflow().State(), 1) << "the record is kept for a change";

        // Changed, it is stored.
        Store(QStringLiteral("Fine"), QStringLiteral("Fine indeed"), {MsgAnswer::Yes});
        EXPECT_EQ(Editor().stored(), EditorCase::Records({{QStringLiteral("Fine"), QStringLiteral("Fine indeed")}}));
        return;
    }
    EXPECT_EQ(messages.texts(), QStringList{AddQuestion(QStringLiteral("FINE"))});
    Click(CItemEditorForm::SaveCommand);
    EXPECT_EQ(Editor().readBack(path),
              EditorCase::Records({{QStringLiteral("Fine"), QString::fromLatin1(c.readBack)}}));
}

INSTANTIATE_TEST_SUITE_P(Editors, StoredDescriptionTest,
                         ::testing::Combine(::testing::ValuesIn(kDescriptions), ::testing::ValuesIn(kEditors)),
                         [](const auto& info) {
                             return std::string(std::get<0>(info.param).label) + "_" + std::get<1>(info.param).label;
                         });

// A name the file gives back empty, at once or after more loads, is no name:
// the editor's own warning, and nothing is stored.
struct EmptyNameCase {
    const char* label;
    const char* name;
};

void PrintTo(const EmptyNameCase& c, std::ostream* os)
{
    *os << c.label;
}

const EmptyNameCase kEmptyNames[] = {
    {"Blanks", "   "}, {"Tab", "\t"}, {"SingleQuotes", "''"}, {"DoubleQuotes", "\"\""}, {"BlankInQuotes", "\" \""},
    {"QuotesInQuotes", "\"''\""},
};

class EmptyNameTest : public EditorTest<std::tuple<EmptyNameCase, EditorCase>> {};

TEST_P(EmptyNameTest, ANameTheFileGivesBackEmptyIsNoName)
{
    const EmptyNameCase& c = std::get<EmptyNameCase>(GetParam());
    Store(QLatin1String(c.name), QStringLiteral("described"), {MsgAnswer::Yes});
    EXPECT_EQ(messages.texts(),
              QStringList{QStringLiteral("No %1 name specified. Specify a name for the %1 before adding it to the "
                                         "database.")
                              .arg(QLatin1String(Editor().itemWord))});
    EXPECT_TRUE(Editor().stored().isEmpty());

    // Closed as it is, such a record is dropped without a word, as one
    // with no name at all.
    messages.clear();
    EXPECT_TRUE(window->close());
    EXPECT_EQ(messages.texts(), QStringList());
    EXPECT_TRUE(Editor().stored().isEmpty());
}

INSTANTIATE_TEST_SUITE_P(Editors, EmptyNameTest,
                         ::testing::Combine(::testing::ValuesIn(kEmptyNames), ::testing::ValuesIn(kEditors)),
                         [](const auto& info) {
                             return std::string(std::get<0>(info.param).label) + "_" + std::get<1>(info.param).label;
                         });

// ---- Records without a name -------------------------------------------------------------

// Names the file gives back as no name: no key finds such a record, and the
// pick-one dialog offers it as an empty row, or blanks and quotes alone.
const EmptyNameCase kNamelessNames[] = {
    {"Empty", ""},   {"Blank", " "},           {"Tab", "\t"},
    {"DoubleQuotes", "\"\""}, {"BlankInQuotes", "' '"}, {"QuotesInQuotes", "\"' '\""},
};

class NamelessRecordTest : public EditorTest<std::tuple<EmptyNameCase, EditorCase>> {
protected:
    // The row on which the pick-one dialog offers the record described as
    // descr: the records of the editor's kind, in the list's order.
    int OfferedRowOf(const QString& descr) const
    {
        const EditorCase::Records records = Editor().stored();
        for (qsizetype row = 0; row < records.size(); ++row) {
            if (records[row].second == descr)
                return int(row);
        }
        return -1;
    }
    static EditorCase::Records Sorted(EditorCase::Records records)
    {
        std::sort(records.begin(), records.end());
        return records;
    }
};

// Beside a named record, and records of the other kinds that the dialog
// does not offer: the record is loaded by its row, stored under a name as a
// rename of itself, a second one is deleted by its row, and the document
// saves with the records as they are then.
TEST_P(NamelessRecordTest, IsPickedRenamedOrDeletedAndTheDocumentThenSaves)
{
    const QString name = QString::fromLatin1(std::get<EmptyNameCase>(GetParam()).name);
    ASSERT_TRUE(MReadBack::ReadsBackEmpty(name)) << "the case is what it says";
    for (const EditorCase& other : kEditors)
        other.add(QStringLiteral("Other ") + QLatin1String(other.label), QStringLiteral("other"));
    Editor().add(QStringLiteral("Named"), QStringLiteral("named"));
    Editor().add(name, QStringLiteral("first"));
    Editor().add(QString(), QStringLiteral("second"));
    const EditorCase::Records before = Editor().stored();
    ASSERT_EQ(before.size(), 4);

    dialogs.PickRow(OfferedRowOf(QStringLiteral("first")));
    Click(CItemEditorForm::SelectCommand);
    ASSERT_EQ(dialogs.Showings().size(), 1);
    QStringList offered;
    for (const auto& [recordName, descr] : before)
        offered << recordName;
    EXPECT_EQ(dialogs.Showings()[0].names, offered);
    EXPECT_EQ(Field("tedDescr")->Text(), QStringLiteral("first"));
    EXPECT_EQ(window->Workflow().State(), 0);
    EXPECT_TRUE(messages.texts().isEmpty()) << messages.texts().join(u'|').toStdString();

    Store(QStringLiteral("Delta"), QStringLiteral("first"), {MsgAnswer::Yes});
    EXPECT_EQ(messages.texts(),
              QStringList{QStringLiteral("Rename \"%1\" as \"DELTA\"?").arg(name.toUpper())});
    EXPECT_EQ(Sorted(Editor().stored()),
              Sorted({{QString(), QStringLiteral("second")}, {QStringLiteral("Delta"), QStringLiteral("first")},
                      {QStringLiteral("Named"), QStringLiteral("named")},
                      {QStringLiteral("Other ") + QLatin1String(Editor().label), QStringLiteral("other")}}));

    messages.clear();
    dialogs.PickRow(OfferedRowOf(QStringLiteral("second")));
    dialogs.Close();
    Click(CItemEditorForm::DeleteCommand);
    const EditorCase::Records mended = Editor().stored();
    EXPECT_EQ(Sorted(mended),
              Sorted({{QStringLiteral("Delta"), QStringLiteral("first")},
                      {QStringLiteral("Named"), QStringLiteral("named")},
                      {QStringLiteral("Other ") + QLatin1String(Editor().label), QStringLiteral("other")}}));
    EXPECT_EQ(window->Workflow().State(), 2);

    Click(CItemEditorForm::SaveCommand);
    EXPECT_EQ(messages.texts(), QStringList());
    EXPECT_EQ(Editor().readBack(path), mended);
}

INSTANTIATE_TEST_SUITE_P(Editors, NamelessRecordTest,
                         ::testing::Combine(::testing::ValuesIn(kNamelessNames), ::testing::ValuesIn(kEditors)),
                         [](const auto& info) {
                             return std::string(std::get<0>(info.param).label) + "_" + std::get<1>(info.param).label;
                         });

} // namespace
