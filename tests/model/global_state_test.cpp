/*
 * Tests MGlobal's shared state and helpers. The shared state covered is the per-document modified
 * flags and Reset, which brings back the state of a fresh process; the settings profile MApp makes
 * is tested alongside. The helpers covered are AddExtension, PathKind and FileKind, and ErrorText.
 * GlobalStateTest resets the global state before and after each test so no state leaks between
 * them.
 */
#include "profile/CProfile.h"
#include "MApp.h"
#include "MGlobal.h"
#include "platform/VbError.h"
#include "RecordingMessageService.h"
#include "TempProgramFolder.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <stdexcept>

namespace {

class GlobalStateTest : public ::testing::Test {
protected:
    void SetUp() override { MGlobal::Reset(); }
    void TearDown() override { MGlobal::Reset(); }
};

TEST_F(GlobalStateTest, ModifiedFlagsOutsideTheThreeKindsAreIgnored)
{
    // Recording messages shows that kinds outside 0 to 2 are dropped without any message.
    RecordingMessageService messages;
    MGlobal::SetModified(3, true);
    MGlobal::SetModified(-1, true);
    for (int16_t kind : {-1, 0, 1, 2, 3})
        EXPECT_FALSE(MGlobal::GetModified(kind)) << kind;
    EXPECT_TRUE(messages.texts().isEmpty());

    // ArmyRosterKind is 1; setting it leaves kinds 0 and 2 untouched.
    MGlobal::SetModified(MGlobal::ArmyRosterKind, true);
    EXPECT_TRUE(MGlobal::GetModified(1));
    EXPECT_FALSE(MGlobal::GetModified(0));
    EXPECT_FALSE(MGlobal::GetModified(2));
}

TEST_F(GlobalStateTest, ResetGivesTheStateOfAFreshProcess)
{
    TempProgramFolder folder;
    MApp::CreateProfile();
    MGlobal::LoadFileSettings();
    MGlobal::SetModified(MGlobal::EquipmentKind, true);
    MGlobal::SetEquipmentFile(QStringLiteral("eq.i2q"));
    MGlobal::SetSkin(MGlobal::FantasySkin);

    // After Reset and ResetProfile there are no flags, paths, data folder or documents, the skin
    // is NoSkin and no profile exists.
    MGlobal::Reset();
    MApp::ResetProfile();

    EXPECT_FALSE(MGlobal::GetModified(MGlobal::EquipmentKind));
    EXPECT_TRUE(MGlobal::GetEquipmentFile().isEmpty());
    EXPECT_TRUE(MGlobal::DataDir().isEmpty());
    EXPECT_EQ(MGlobal::GetSkin(), MGlobal::NoSkin);
    EXPECT_FALSE(MGlobal::GetArmyList());
    EXPECT_FALSE(MGlobal::GetSuppTables());
    EXPECT_EQ(MApp::Profile(), nullptr);
}

TEST(AppProfileTest, IsMadeOnTheDefaultSettingsFileAndKept)
{
    TempProgramFolder folder;
    // Clears any profile an earlier test left, so CreateProfile here makes a new one.
    MApp::ResetProfile();
    EXPECT_EQ(MApp::Profile(), nullptr);

    CProfile& made = MApp::CreateProfile();
    EXPECT_EQ(MApp::Profile(), &made);
    EXPECT_EQ(MApp::Profile(), MApp::Profile());
    // The profile is made on the default settings file, which lies inside the temporary program
    // folder.
    EXPECT_EQ(made.ProfileName(), CProfile::DefaultProfileName());
    EXPECT_TRUE(made.ProfileName().startsWith(folder.path()));
    MApp::ResetProfile();
}

TEST(GlobalHelpersTest, AddExtension)
{
    struct Case {
        const char* name;
        const char* extension;
        const char* expected;
    };
    // The extension is added only when the name does not already end with it, compared with letter
    // case. For example, "ARMY.I2L" with ".i2l" gives "ARMY.I2L.i2l", and an empty extension
    // leaves the name as it is.
    const Case cases[] = {
        {"army", ".i2l", "army.i2l"},
        {"army.i2l", ".i2l", "army.i2l"},
        {"ARMY.I2L", ".i2l", "ARMY.I2L.i2l"}, // letter case counts
        {"army.i2q", ".i2l", "army.i2q.i2l"},
        {"army", "", "army"},
        {"", "", ""},
        {"l", ".i2l", "l.i2l"},
        {"", ".i2r", ".i2r"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(MGlobal::AddExtension(QString::fromLatin1(c.name), QString::fromLatin1(c.extension)),
                  QString::fromLatin1(c.expected))
            << c.name << " + " << c.extension;
    }
}

TEST(GlobalHelpersTest, PathKindAndFileKind)
{
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("file.i2l"));
    {
        // Opening for writing makes an empty file, closed when the scope ends.
        QFile f(file);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    }
    struct Case {
        QString path;
        int16_t pathKind;
    };
    // PathKind is 1 for a folder, -1 for a file and 0 for a missing or empty path; FileKind is its
    // negation, so a file gives 1.
    const Case cases[] = {
        {dir.path(), 1},
        {file, -1},
        {dir.filePath(QStringLiteral("missing")), 0},
        {dir.filePath(QStringLiteral("missing/deeper")), 0},
        {QString(), 0},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(MGlobal::PathKind(c.path), c.pathKind) << c.path.toStdString();
        EXPECT_EQ(MGlobal::FileKind(c.path), -c.pathKind) << c.path.toStdString();
    }
}

TEST(GlobalHelpersTest, ErrorTextDescribesTheErrorBeingHandled)
{
    // Outside a handler no error is current, so the text is "0: ".
    EXPECT_EQ(MGlobal::ErrorText(), QStringLiteral("0: "));
    try {
        throw vb::VbError(vb::ErrOverflow);
    } catch (const vb::VbError&) {
        // The text is the number of the error being handled, a colon and its description.
        EXPECT_EQ(MGlobal::ErrorText(), QStringLiteral("6: Overflow"));
    }
    try {
        throw vb::VbError(vb::ErrFileNotFound, QStringLiteral("Not here"));
    } catch (...) {
        EXPECT_EQ(MGlobal::ErrorText(), QStringLiteral("53: Not here"));
    }
    // Once handled, the error is no longer current.
    EXPECT_EQ(MGlobal::ErrorText(), QStringLiteral("0: "));
    // An error passed in is described the same way, without being thrown.
    EXPECT_EQ(MGlobal::ErrorText(vb::VbError(vb::ErrPathNotFound)), QStringLiteral("76: Path not found"));
}

} // namespace
