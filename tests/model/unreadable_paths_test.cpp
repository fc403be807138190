#include "CArmyList.h"
#include "CArmyRoster.h"
#include "CArmyTables.h"
#include "profile/CProfile.h"
#include "CUnitList.h"
#include "MApp.h"
#include "MGlobal.h"
#include "RaisedError.h"
#include "RecordingMessageService.h"
#include "SuppDataFile.h"
#include "TempProgramFolder.h"
#include "UnreadablePath.h"
#include "platform/FileServices.h"

#include <QFileInfo>

#include <gtest/gtest.h>

namespace {

// Every reader of a whole file, given a FIFO, an endless device, a folder
// or a huge file, fails at once with its usual failure; the watchdog ends
// the process when one hangs.
class UnreadablePathTest : public ::testing::TestWithParam<UnreadableKind> {
protected:
    void SetUp() override
    {
        MGlobal::Reset();
        MApp::CreateProfile();
    }
    void TearDown() override
    {
        MGlobal::Reset();
        MApp::ResetProfile();
    }

    // The unreadable thing, made at name in the program folder.
    QString Make(const QString& name)
    {
        const QString path = folder.filePath(name);
        EXPECT_TRUE(makeUnreadable(GetParam(), path));
        return path;
    }
    bool IsHuge() const { return GetParam() == UnreadableKind::HugeFile; }

    Watchdog watchdog{5};
    TempProgramFolder folder{TempProgramFolder::RedirectShippedFiles};
    RecordingMessageService messages;
};

TEST_P(UnreadablePathTest, WholeFileReadIsRefused)
{
    const QString path = Make(QStringLiteral("document.i2l"));
    EXPECT_EQ(raisedError([&] { vb::readFileBytes(path); }),
              IsHuge() ? vb::ErrOutOfMemory : vb::ErrPathFileAccess);
}

TEST_P(UnreadablePathTest, DocumentsNamedInTheSettingsFailToLoadWithTheirMessages)
{
    const QString path = Make(QStringLiteral("document"));
    ASSERT_TRUE(writeSuppData(folder.filePath(QStringLiteral("SuppData.ivx"))));
    CProfile* settings = MApp::Profile();
    for (const char* key : {"EquipmentFile", "ArmyListFile", "ArmyRosterFile"})
        ASSERT_TRUE(settings->WriteProfile(QStringLiteral("Files"), QString::fromLatin1(key), path));

    MGlobal::LoadFileSettings();
    MGlobal::LoadDataFiles();

    EXPECT_EQ(messages.texts(), (QStringList{QStringLiteral("Error while reading equipment tables."),
                                             QStringLiteral("Error while reading army list."),
                                             QStringLiteral("Error while reading army roster.")}));
    ASSERT_TRUE(MGlobal::GetArmyList() && MGlobal::GetArmyRoster());
    EXPECT_EQ(MGlobal::GetArmyList()->ArmyUnits()->Count(), 0);
    EXPECT_EQ(MGlobal::GetArmyRoster()->ArmyUnits()->Count(), 0);
}

TEST_P(UnreadablePathTest, FirstEditionImportFails)
{
    const QString path = Make(QStringLiteral("old.ivl"));
    EXPECT_FALSE(CArmyTables().ImportInfoV1(path));
    EXPECT_FALSE(CArmyList().ImportInfoV1(path));
}

TEST_P(UnreadablePathTest, SupportDataFailsWithItsMessage)
{
    Make(QStringLiteral("SuppData.ivx"));

    MGlobal::LoadDataFiles();

    // What cannot be opened as a file is not found; a file too large to
    // take in fails to read.
    EXPECT_EQ(messages.texts(), QStringList{IsHuge() ? QStringLiteral("Error while reading support tables.")
                                                     : QStringLiteral("Cannot find support tables.")});
    EXPECT_EQ(MGlobal::GetSuppTables(), nullptr);
}

TEST_P(UnreadablePathTest, SettingsFileReadsNothingAndIsNeverRewritten)
{
    CProfile* settings = MApp::Profile();
    const QString path = Make(QFileInfo(settings->ProfileName()).fileName());
    ASSERT_EQ(path, settings->ProfileName());
    const QFileInfo before(path);

    MGlobal::LoadFileSettings();
    QString value = QStringLiteral("untouched");
    EXPECT_FALSE(settings->ReadProfile(QStringLiteral("Files"), QStringLiteral("ArmyListFile"), value));
    EXPECT_EQ(value, QStringLiteral("untouched"));
    EXPECT_FALSE(settings->WriteProfile(QStringLiteral("Files"), QStringLiteral("ArmyListFile"), value));

    EXPECT_TRUE(MGlobal::GetArmyListFile().isEmpty());
    const QFileInfo after(path);
    EXPECT_EQ(after.size(), before.size());
    EXPECT_EQ(after.lastModified(), before.lastModified());
}

INSTANTIATE_TEST_SUITE_P(Readers, UnreadablePathTest, ::testing::ValuesIn(kUnreadableKinds),
                         [](const auto& info) { return std::string(unreadableKindName(info.param)); });

// Saving a document where a FIFO stands fails and leaves the FIFO (a
// device would be replaced by a file as well).
TEST(UnreadablePathWrite, ADocumentIsNeverWrittenOverAFifo)
{
    Watchdog watchdog(5);
    TempProgramFolder folder;
    const QString path = folder.filePath(QStringLiteral("army.i2l"));
    ASSERT_TRUE(makeUnreadable(UnreadableKind::Fifo, path));
    EXPECT_FALSE(CArmyList().WriteInfo(path));
    EXPECT_FALSE(QFileInfo(path).isFile());
}

} // namespace
