/*
 * Tests MGlobal's start-up steps, which run in this order: LoadFileSettings reads the document
 * paths from the [Files] section of the settings file, CheckDataDir makes or checks the Data
 * folder in the program folder, and LoadDataFiles creates the three documents, reads those that
 * are named and reads the support tables. The support tables are read by unscrambling SuppData.ivx
 * into a plain copy, SuppData.tmp, which never stays behind. Each test plants files in a temporary
 * program folder and runs the steps through startUp. It then checks the recorded messages in order
 * with their icons, the loaded contents and which files remain.
 */
#include "CArmyList.h"
#include "CArmyRoster.h"
#include "CArmyTables.h"
#include "CGenUnit.h"
#include "profile/CProfile.h"
#include "CSuppTables.h"
#include "CUnit.h"
#include "CUnitList.h"
#include "MApp.h"
#include "MGlobal.h"
#include "platform/ProgramFolder.h"
#include "RecordingMessageService.h"
#include "SuppDataFile.h"
#include "TempProgramFolder.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <gtest/gtest.h>

#include <functional>

namespace {

using vb::MsgIcon;

bool writeBytes(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    // True only when the file opens and every byte is written; used to plant settings, broken
    // support files and files that get in the way.
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

// A fresh process: the program folder and the shipped files in a temporary
// folder, the settings object made as the start-up procedure makes it.
class StartupLoadTest : public ::testing::Test {
public:
    void SetUp() override
    {
        MGlobal::Reset();
        // Makes the settings object whose file writeSettings fills; ResetProfile in TearDown
        // removes it so the next test starts without one.
        MApp::CreateProfile();
    }
    void TearDown() override
    {
        MGlobal::Reset();
        MApp::ResetProfile();
    }

    QString path(const QString& name) const { return folder.filePath(name); }
    QString suppDataPath() const { return path(QStringLiteral("SuppData.ivx")); }
    QString plainCopyPath() const { return path(QStringLiteral("SuppData.tmp")); }

    void shipSuppData(const QList<QByteArray>& plainLines = kPlainSuppTable)
    {
        // writeSuppData and the default table kPlainSuppTable come from SuppDataFile.h. A failing
        // ASSERT here returns only from this helper, not from the test.
        ASSERT_TRUE(writeSuppData(suppDataPath(), plainLines));
    }
    void writeSettings(const QByteArray& text)
    {
        // Writes straight to the file the profile was made on, so LoadFileSettings reads exactly
        // these bytes.
        ASSERT_TRUE(writeBytes(MApp::Profile()->ProfileName(), text));
    }
    static void startUp()
    {
        MGlobal::LoadFileSettings();
        MGlobal::CheckDataDir();
        MGlobal::LoadDataFiles();
    }

    TempProgramFolder folder{TempProgramFolder::RedirectShippedFiles};
    RecordingMessageService messages;
};

TEST_F(StartupLoadTest, WithoutSettingsFileMakesEmptyDocumentsAndReadsNothing)
{
    shipSuppData();
    startUp();

    // The message texts are joined with '|' into the failure output, so an unexpected message can
    // be seen.
    EXPECT_TRUE(messages.texts().isEmpty()) << messages.texts().join(QLatin1Char('|')).toStdString();
    EXPECT_TRUE(MGlobal::GetEquipmentFile().isEmpty());
    EXPECT_TRUE(MGlobal::GetArmyListFile().isEmpty());
    EXPECT_TRUE(MGlobal::GetArmyRosterFile().isEmpty());
    // With no settings file, no path is set and no message is shown, yet LoadDataFiles still makes
    // three empty, unmodified documents.
    ASSERT_TRUE(MGlobal::GetArmyTables() && MGlobal::GetArmyList() && MGlobal::GetArmyRoster());
    EXPECT_EQ(MGlobal::GetArmyTables()->ArmyWeapons()->Count(), 0);
    EXPECT_EQ(MGlobal::GetArmyList()->ArmyUnits()->Count(), 0);
    EXPECT_EQ(MGlobal::GetArmyRoster()->ArmyUnits()->Count(), 0);
    for (int16_t kind = 0; kind < 3; ++kind)
        EXPECT_FALSE(MGlobal::GetModified(kind));

    ASSERT_TRUE(MGlobal::GetSuppTables());
    // The default table yields exactly one weapon class, "Rifle".
    EXPECT_EQ(MGlobal::GetSuppTables()->WeaponClasses(), QStringList{QStringLiteral("Rifle")});
    // The Data folder is made inside the program folder.
    EXPECT_EQ(MGlobal::DataDir(), path(QStringLiteral("Data")));
    EXPECT_TRUE(QFileInfo(MGlobal::DataDir()).isDir());
    // The plain copy is gone once the tables are read.
    EXPECT_FALSE(QFileInfo::exists(plainCopyPath()));
}

TEST_F(StartupLoadTest, TheGettersHandOutTheSameObjects)
{
    shipSuppData();
    startUp();
    // Each call hands out the same object, not a new one.
    EXPECT_EQ(MGlobal::GetArmyList(), MGlobal::GetArmyList());
    EXPECT_EQ(MGlobal::GetSuppTables(), MGlobal::GetSuppTables());
}

TEST_F(StartupLoadTest, ReadsThePathsFromTheFilesSection)
{
    // Keys match without regard to case; a missing key keeps the path it had.
    MGlobal::SetArmyListFile(QStringLiteral("kept.i2l"));
    // The EquipmentFile key under [Other] must not be taken; only [Files] counts.
    writeSettings("[Other]\r\nEquipmentFile=wrong.i2q\r\n"
                  "[Files]\r\nequipmentfile=" + path("eq.i2q").toUtf8() + "\r\n"
                  "ArmyRosterFile=" + path("roster.i2r").toUtf8() + "\r\n");
    // LoadFileSettings alone is enough to read the paths; no support data is needed.
    MGlobal::LoadFileSettings();

    EXPECT_EQ(MGlobal::GetEquipmentFile(), path(QStringLiteral("eq.i2q")));
    EXPECT_EQ(MGlobal::GetArmyRosterFile(), path(QStringLiteral("roster.i2r")));
    EXPECT_EQ(MGlobal::GetArmyListFile(), QStringLiteral("kept.i2l"));
}

TEST_F(StartupLoadTest, SettingsWithoutFilesSectionLeaveThePathsEmpty)
{
    shipSuppData();
    // An ArmyListFile key outside [Files] is ignored, and a missing section is not reported.
    writeSettings("[Other]\r\nArmyListFile=x.i2l\r\n");
    startUp();
    EXPECT_TRUE(MGlobal::GetArmyListFile().isEmpty());
    EXPECT_TRUE(messages.texts().isEmpty());
}

TEST_F(StartupLoadTest, LoadsTheDocumentsNamedInTheSettings)
{
    shipSuppData();
    {
        CArmyList written;
        written.SetName(QStringLiteral("Red Company"));
        auto entry = std::make_shared<CGenUnit>();
        entry->NewUnit(CGenUnit::BasicUnit);
        entry->SetName(QStringLiteral("Trooper"));
        // The test requires Add to return more than zero before the list is written.
        ASSERT_GT(written.ArmyUnits()->Add(entry), 0);
        ASSERT_TRUE(written.WriteInfo(path(QStringLiteral("army.i2l"))));
    }
    writeSettings("[Files]\r\nArmyListFile=" + path("army.i2l").toUtf8() + "\r\n");
    startUp();

    EXPECT_TRUE(messages.texts().isEmpty());
    const auto armyList = MGlobal::GetArmyList();
    ASSERT_TRUE(armyList);
    EXPECT_EQ(armyList->Name(), QStringLiteral("Red Company"));
    // The name is looked up in capitals and is still expected to find the unit stored as
    // "Trooper".
    EXPECT_TRUE(armyList->ArmyUnits()->Exists(QStringLiteral("TROOPER")));
    // A document just read from disk does not count as modified.
    EXPECT_FALSE(MGlobal::GetModified(MGlobal::ArmyListKind));
}

TEST_F(StartupLoadTest, DocumentsThatDoNotReadAreWarnedAboutInOrderAndStayInUse)
{
    shipSuppData();
    writeSettings("[Files]\r\nEquipmentFile=" + path("none.i2q").toUtf8() + "\r\n"
                  "ArmyListFile=" + path("none.i2l").toUtf8() + "\r\n"
                  "ArmyRosterFile=" + path("none.i2r").toUtf8() + "\r\n");
    startUp();

    // Each file that does not exist gets one exclamation message with an OK button, in the order
    // equipment, army list, roster.
    EXPECT_EQ(messages.texts(), (QStringList{
                                    QStringLiteral("Error while reading equipment tables."),
                                    QStringLiteral("Error while reading army list."),
                                    QStringLiteral("Error while reading army roster."),
                                }));
    for (const auto& message : messages.messages()) {
        EXPECT_EQ(message.icon, MsgIcon::Exclamation);
        EXPECT_EQ(message.buttons, vb::MsgButtons::OK);
        EXPECT_EQ(message.title, vb::MessageService::applicationTitle());
    }
    // The documents are still made and in use after the failed reads.
    EXPECT_TRUE(MGlobal::GetArmyTables() && MGlobal::GetArmyList() && MGlobal::GetArmyRoster());
}

// Each way the support data can fail: the messages in order, whether tables
// exist afterwards. The documents are made all the same and the plain copy
// never stays behind.
TEST_F(StartupLoadTest, SupportDataFailures)
{
    struct Case {
        const char* what;
        std::function<void(StartupLoadTest&)> arrange;
        QStringList texts; // the last text is matched whole, earlier ones by prefix
        QList<MsgIcon> icons;
        // Whether GetSuppTables returns tables after start-up.
        bool tablesExist;
    };
    const Case cases[] = {
        {"no support-data file", [](StartupLoadTest&) {},
         {QStringLiteral("Cannot find support tables.")}, {MsgIcon::Critical}, false},
        {"the plain copy cannot be made",
         [](StartupLoadTest& t) {
             t.shipSuppData();
             // A folder in place of the plain copy keeps the copy from being written.
             QDir().mkdir(t.plainCopyPath());
         },
         {QStringLiteral("Error while reading support tables (check disk space and file permission "
                         "to the application directory).")},
         {MsgIcon::Critical}, false},
        {"a line that cannot be unscrambled",
         [](StartupLoadTest& t) { ASSERT_TRUE(writeBytes(t.suppDataPath(), "\t\r\n")); },
         {QStringLiteral("Error while reading support tables.")}, {MsgIcon::Critical}, false},
        {"a plain copy that does not read",
         [](StartupLoadTest& t) {
             QList<QByteArray> lines = kPlainSuppTable;
             // Replaces the third line with a record the table reader is expected to reject. This
             // gives an exclamation message, then a critical one, while tables still exist.
             lines[2] = R"("#cu",1)";
             t.shipSuppData(lines);
         },
         {QStringLiteral("Error while reading support tables ("),
          QStringLiteral("Error while reading support tables.")},
         {MsgIcon::Exclamation, MsgIcon::Critical}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // TearDown and SetUp by hand give each case a fresh global state and a new profile; the
        // temporary folder stays for the whole test.
        TearDown();
        SetUp();
        // Removes the support file an earlier case shipped, so the first case really has none.
        QFile::remove(suppDataPath());
        messages.clear();
        c.arrange(*this);
        startUp();

        ASSERT_EQ(messages.messages().size(), c.texts.size()) << messages.texts().join(QLatin1Char('|')).toStdString();
        for (qsizetype i = 0; i < c.texts.size(); ++i) {
            const auto& message = messages.messages()[i];
            if (i + 1 < c.texts.size())
                EXPECT_TRUE(message.text.startsWith(c.texts[i])) << message.text.toStdString();
            else
                EXPECT_EQ(message.text, c.texts[i]);
            EXPECT_EQ(message.icon, c.icons[i]);
        }
        // Comparing with nullptr turns the pointer into a bool so it can be matched against
        // tablesExist.
        EXPECT_EQ(MGlobal::GetSuppTables() != nullptr, c.tablesExist);
        EXPECT_TRUE(MGlobal::GetArmyTables() && MGlobal::GetArmyList() && MGlobal::GetArmyRoster());
        // Checked with isFile because the second case leaves a folder under that name.
        EXPECT_FALSE(QFileInfo(plainCopyPath()).isFile());
        // Removes that folder so the following cases can write the copy.
        QDir(plainCopyPath()).removeRecursively();
    }
}

TEST_F(StartupLoadTest, StalePlainCopyFromAnEarlierRunIsRemoved)
{
    shipSuppData();
    // Longer than the new copy, so any of its bytes left past the new copy's end would be read as
    // table lines.
    ASSERT_TRUE(writeBytes(plainCopyPath(), "left over by a crash, and longer than the new copy "
                                            + QByteArray(4096, 'x')));
    startUp();
    EXPECT_TRUE(messages.texts().isEmpty()) << messages.texts().join(QLatin1Char('|')).toStdString();
    EXPECT_TRUE(MGlobal::GetSuppTables());
    // The copy made from this run is removed after reading as well.
    EXPECT_FALSE(QFileInfo::exists(plainCopyPath()));
}

TEST_F(StartupLoadTest, FileInPlaceOfTheDataFolderIsWarnedAbout)
{
    shipSuppData();
    // A plain file named Data stands where the data folder should be made.
    ASSERT_TRUE(writeBytes(path(QStringLiteral("Data")), "a file"));
    startUp();

    ASSERT_EQ(messages.messages().size(), 1);
    // A single exclamation warning with this exact text naming the file; the file itself is left
    // in place and the documents are still made.
    EXPECT_EQ(messages.messages()[0].text,
              QStringLiteral("Attenzione, esiste un file con nome ") + path(QStringLiteral("Data"))
                  + QStringLiteral(". Questo file deve essere rimosso o rinominato perche' questo "
                                   "programma funzioni correttamente."));
    EXPECT_EQ(messages.messages()[0].icon, MsgIcon::Exclamation);
    EXPECT_TRUE(QFileInfo(path(QStringLiteral("Data"))).isFile());
    EXPECT_TRUE(MGlobal::GetArmyList());
}

TEST_F(StartupLoadTest, AnExistingDataFolderIsKeptSilently)
{
    // A folder already there with a file in it must be neither replaced nor emptied.
    ASSERT_TRUE(QDir().mkdir(path(QStringLiteral("Data"))));
    ASSERT_TRUE(writeBytes(path(QStringLiteral("Data/army.i2l")), "kept"));
    MGlobal::LoadFileSettings();
    MGlobal::CheckDataDir();
    EXPECT_TRUE(messages.texts().isEmpty());
    EXPECT_TRUE(QFileInfo::exists(path(QStringLiteral("Data/army.i2l"))));
}

TEST_F(StartupLoadTest, DataFolderThatCannotBeMadeIsOnlyWarnedAbout)
{
    // A program folder whose own folder is gone: the data folder cannot be
    // made whatever the user's rights.
    vb::ProgramFolder::setOverride(path(QStringLiteral("gone/away")));
    // The data folder is derived from the overridden program folder, so DataDir names a path under
    // the missing "gone" folder.
    MGlobal::LoadFileSettings();
    MGlobal::CheckDataDir();

    ASSERT_EQ(messages.messages().size(), 1);
    const auto& warning = messages.messages()[0];
    // A single exclamation warning that names the folder; start-up goes on and nothing is made.
    EXPECT_TRUE(warning.text.startsWith(QStringLiteral("Error while creating the data folder")));
    EXPECT_TRUE(warning.text.contains(MGlobal::DataDir()));
    EXPECT_EQ(warning.icon, MsgIcon::Exclamation);
    EXPECT_FALSE(QFileInfo::exists(MGlobal::DataDir()));
}

} // namespace
