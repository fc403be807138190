#pragma once

#include "CAccessory.h"
#include "CArmyList.h"
#include "CArmyRoster.h"
#include "CArmyTables.h"
#include "CEqItem.h"
#include "CGenUnit.h"
#include "CUnit.h"
#include "EquipmentEntries.h"
#include "ListNames.h"
#include "MApp.h"
#include "MGlobal.h"
#include "RecordingMessageService.h"
#include "ScriptedDialogService.h"
#include "ShellTestSupport.h"
#include "SuppDataFile.h"
#include "TempProgramFolder.h"
#include "buttons/VkColorButton.h"
#include "profile/CProfile.h"
#include "shell/FSetup.h"
#include "text/VkTextEdit.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <memory>

// Readable failure output for texts.
inline void PrintTo(const QString& text, std::ostream* out)
{
    *out << '"' << text.toStdString() << '"';
}

// The working-files window over the three process-wide documents, loaded
// from a temporary program folder with its Data folder, a settings file and
// the support data; dialogs and boxes scripted.
namespace SetupFixture {

// What the tests need to know of one document (row of the window).
struct DocumentCase {
    int row;
    int16_t kind;
    const char* name; // for test names
    const char* field;
    const char* select;
    const char* save;
    const char* saveAs;
    const char* import;
    const char* recalculate;
    const char* documentDialog;
    const char* importDialog;
    const char* extension;
    const char* createEnd;
    const char* readFailure;
    const char* writeFailure;
    const char* importWriteFailure;
    const char* saveQuestion;
    // The warning of a failed save chosen at the save question.
    const char* askSaveFailure;
    const char* v1Fixture;
    // The problem-list heading after an import (nullptr: no refresh) and
    // of "Update Costs".
    const char* importHeading;
    const char* updateHeading;
    QString (*path)();
    void (*setPath)(const QString&);
    // Adds one entry named name to the process-wide document.
    std::function<void(const QString& name)> add;
    // The names of the process-wide document's entries, in order.
    std::function<QStringList()> names;
    // The process-wide document's WriteInfo and Clear.
    std::function<bool(const QString& path)> write;
    std::function<void()> clear;
    // Makes the document hold something "Update Costs" reports, and the
    // line it reports.
    std::function<void()> addProblem;
    const char* problemLine;
    // The document in the window's messages, and its key in the settings
    // file.
    const char* documentWord;
    const char* settingsKey;
};

inline std::shared_ptr<CEqItem> AccessoryEntry(const QString& name, const QString& descr = QString())
{
    auto accessory = std::make_shared<CAccessory>();
    accessory->SetName(name);
    accessory->SetDescr(descr);
    auto entry = std::make_shared<CEqItem>();
    entry->SetItem(accessory);
    return entry;
}

inline std::shared_ptr<CEqItem> WeaponEntry(const QString& name, const QString& descr = QString())
{
    auto entry = weaponEntry(name, 5);
    entry->SetDescr(descr);
    entry->HeldWeapon()->SetWeaponClass(QStringLiteral("Rifle"));
    return entry;
}

inline std::shared_ptr<CGenUnit> UnitEntry(const QString& name, const QString& descr = QString())
{
    auto entry = std::make_shared<CGenUnit>();
    entry->NewUnit(CGenUnit::BasicUnit);
    entry->SetName(name);
    entry->SetDescr(descr);
    return entry;
}

// Renames the entry of a keyed list whose key is from's, as an editor
// stores a new name for it.
template <class List>
void RenameEntry(List& list, const QString& from, const QString& to)
{
    const auto entry = list.Item(list.GetIndex(from.toUpper()));
    const QString key = entry->Key();
    entry->SetName(to);
    list.Update(entry, key);
}

// Names and descriptions, "name:descr".
template <class List>
QStringList EntriesOf(const List& list)
{
    QStringList entries;
    for (const auto& entry : list)
        entries << entry->Name() + QLatin1Char(':') + entry->Descr();
    return entries;
}

const DocumentCase kDocumentCases[] = {
    {FSetup::EquipmentRow, MGlobal::EquipmentKind, "EquipmentTables", "tedEqFile", "cmdEqFileSelect",
     "cmdEqFileSave", "cmdEqFileSaveAs", "cmdImportEqFile", "cmdRecalculateEquipmentList", "dlgEqFile",
     "dlgImportEqFile", ".i2q", "equipment list?", "Error while reading equipment tables.",
     "Error while writing equipment tables.", "Error while saving equipment list.",
     "Equipment List modified, save changes to file?", "Error while writing equipment list.", "v1_tables.ivq",
     nullptr, "Errors occurred while recalculating costs on the following items:", &MGlobal::GetEquipmentFile, &MGlobal::SetEquipmentFile,
     [](const QString& name) { MGlobal::GetArmyTables()->ArmyWeapons()->Add(WeaponEntry(name)); },
     [] { return namesOf(*MGlobal::GetArmyTables()->ArmyWeapons()) + namesOf(*MGlobal::GetArmyTables()->ArmyAccessories()); },
     [](const QString& path) { return MGlobal::GetArmyTables()->WriteInfo(path); },
     [] { MGlobal::GetArmyTables()->Clear(); },
     [] {
         // A reference copy among the masters cannot be recomputed.
         auto laser = WeaponEntry(QStringLiteral("Laser"));
         laser->SetFullInfo(false);
         MGlobal::GetArmyTables()->ArmyWeapons()->Add(laser);
     },
     "\r\nWEAPON: Laser", "equipment tables", "EquipmentFile"},
    {FSetup::ArmyListRow, MGlobal::ArmyListKind, "ArmyList", "tedArmyListFile", "cmdArmyListFileSelect",
     "cmdArmyListFileSave", "cmdArmyListFileSaveAs", "cmdImportArmyList", "cmdRecalculateArmyList",
     "dlgArmyListFile", "dlgImportArmyListFile", ".i2l", "army list?", "Error while reading army list.",
     "Error while saving army list.", "Error while saving army list.", "Army List modified, save changes to file?",
     "Error while saving army list.", "v1_army.ivl",
     "It was not possible to find the following items in the Army Tables:",
     "It was not possible to find the following items in the Army Tables:", &MGlobal::GetArmyListFile, &MGlobal::SetArmyListFile, [](const QString& name) { MGlobal::GetArmyList()->ArmyUnits()->Add(UnitEntry(name)); },
     [] { return namesOf(*MGlobal::GetArmyList()->ArmyUnits()); },
     [](const QString& path) { return MGlobal::GetArmyList()->WriteInfo(path); },
     [] { MGlobal::GetArmyList()->Clear(); },
     [] {
         // Equipment whose master the equipment tables lack.
         auto trooper = UnitEntry(QStringLiteral("Trooper"));
         trooper->HeldUnit()->AddItem(WeaponEntry(QStringLiteral("Rifle")));
         MGlobal::GetArmyList()->ArmyUnits()->Add(trooper);
     },
     "\r\nUNIT: Trooper, WEAPON: Rifle", "army list", "ArmyListFile"},
    {FSetup::ArmyRosterRow, MGlobal::ArmyRosterKind, "ArmyRoster", "tedArmyRosterFile", "cmdArmyRosterFileSelect",
     "cmdArmyRosterFileSave", "cmdArmyRosterFileSaveAs", "cmdImportArmyRoster", "cmdRecalculateArmyRoster",
     "dlgArmyRosterFile", "dlgImportArmyRosterFile", ".i2r", "army roster?", "Error while reading army roster.",
     "Error while saving army roster.", "Error while saving army roster.",
     "Army Roster modified, save changes to file?", "Error while saving army roster.", "v1_roster.ivr",
     "It was not possible to find the following units in the Army List:",
     "It was not possible to find the following units in the Army List:", &MGlobal::GetArmyRosterFile, &MGlobal::SetArmyRosterFile,
     [](const QString& name) {
         // A squad of the roster's own: no army-list entry is needed.
         auto entry = UnitEntry(name);
         MGlobal::GetArmyRoster()->Add(entry);
         entry->SetFullInfo(true);
     },
     [] { return namesOf(*MGlobal::GetArmyRoster()->ArmyUnits()); },
     [](const QString& path) { return MGlobal::GetArmyRoster()->WriteInfo(path); },
     [] { MGlobal::GetArmyRoster()->Clear(); },
     [] { MGlobal::GetArmyRoster()->Add(UnitEntry(QStringLiteral("Ghost"))); },
     "\r\nGhost", "army roster", "ArmyRosterFile"},
};

inline std::string CaseName(const ::testing::TestParamInfo<DocumentCase>& info)
{
    return info.param.name;
}

// The value of a key of section "Files" as a fresh read of the settings
// file gives it; "<absent>" for a missing key.
inline QString ReadKey(const char* key)
{
    QString value = QStringLiteral("<absent>");
    CProfile profile;
    profile.SetProfileName(MApp::Profile()->ProfileName());
    profile.ReadProfile(QStringLiteral("Files"), QString::fromLatin1(key), value);
    return value;
}

inline QString ModelFixture(const char* name)
{
    return QStringLiteral(VELDMARK_TEST_DATA_DIR "/../../../model/data/") + QString::fromLatin1(name);
}

class SetupTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(ShellTestSupport::LoadProgramData(folder));
        ASSERT_TRUE(messages.texts().isEmpty());
    }
    void TearDown() override
    {
        window.reset();
        MGlobal::Reset();
        MApp::ResetProfile();
    }

    // Opens the window over the documents as they are now.
    void Open()
    {
        window = std::make_unique<FSetup>();
        ASSERT_TRUE(ShellTestSupport::ShowAndWait(window.get()));
    }
    VkColorButton* Button(const QString& name) const { return window->ControlAs<VkColorButton>(name); }
    VkColorButton* Button(const char* name) const { return Button(QString::fromLatin1(name)); }
    VkTextEdit* Field(const char* name) const { return window->ControlAs<VkTextEdit>(QString::fromLatin1(name)); }
    const CCommonDialog& Dialog(const char* name) const { return *window->Dialog(QString::fromLatin1(name)); }
    void Click(const char* name) const { QTest::mouseClick(Button(name), Qt::LeftButton); }
    QString Data(const char* name) const { return folder.filePath(QStringLiteral("Data/")) + QString::fromUtf8(name); }
    QString Missing(const char* name) const { return folder.filePath(QStringLiteral("no-such-folder/")) + QString::fromLatin1(name); }
    static bool WriteText(const QString& path, const QByteArray& text)
    {
        QFile file(path);
        return file.open(QIODevice::WriteOnly | QIODevice::Truncate) && file.write(text) == text.size();
    }

    TempProgramFolder folder{TempProgramFolder::RedirectShippedFiles};
    RecordingMessageService messages;
    ScriptedDialogService dialogs;
    std::unique_ptr<FSetup> window;
};

// The same window, once per document.
class SetupDocumentTest : public SetupTest, public ::testing::WithParamInterface<DocumentCase> {
protected:
    const DocumentCase& Doc() const { return GetParam(); }
    QString PathOf() const { return Field(Doc().field)->Text(); }
    // A file in the Data folder holding entries, written by the model; the
    // process-wide document is left empty.
    QString WriteDocument(const char* name, const QStringList& entries) const
    {
        const QString path = Data(name);
        Doc().clear();
        for (const QString& entry : entries)
            Doc().add(entry);
        EXPECT_TRUE(Doc().write(path));
        Doc().clear();
        return path;
    }
};

} // namespace SetupFixture
