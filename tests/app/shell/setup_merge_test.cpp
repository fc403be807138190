#include "SetupFixture.h"

#include <QFile>

namespace {

using namespace SetupFixture;
using vb::MsgAnswer;

// Merges into the process-wide equipment tables (accessories A1, A2, weapons
// W1, W2, all "old") from a file holding the same names, "new", plus the
// extra entries given.
class MergeTest : public SetupTest {
protected:
    void SetUp() override
    {
        SetupTest::SetUp();
        auto tables = MGlobal::GetArmyTables();
        for (const char* name : {"A1", "A2"})
            tables->ArmyAccessories()->Add(AccessoryEntry(QString::fromLatin1(name), QStringLiteral("old")));
        for (const char* name : {"W1", "W2"})
            tables->ArmyWeapons()->Add(WeaponEntry(QString::fromLatin1(name), QStringLiteral("old")));
        MGlobal::SetEquipmentFile(Data("current.i2q"));
    }

    // The source file: the four names "new" and the extra ones. The extra
    // weapons are written into the file's lines as they are, as a file of
    // an earlier version holds them: the save refuses names that come to
    // nothing.
    void WriteSource(const QStringList& extraAccessories = {}, const QStringList& extraWeapons = {})
    {
        CArmyTables source;
        for (const QString& name : QStringList{QStringLiteral("A1"), QStringLiteral("A2")} + extraAccessories)
            source.ArmyAccessories()->Add(AccessoryEntry(name, QStringLiteral("new")));
        QStringList weapons{QStringLiteral("W1"), QStringLiteral("W2")};
        for (qsizetype i = 0; i < extraWeapons.size(); ++i)
            weapons << QStringLiteral("Extra%1").arg(i);
        for (const QString& name : weapons)
            source.ArmyWeapons()->Add(WeaponEntry(name, QStringLiteral("new")));
        ASSERT_TRUE(source.WriteInfo(Data("source.i2q")));
        QFile file(Data("source.i2q"));
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        QString text = QString::fromUtf8(file.readAll());
        file.close();
        for (qsizetype i = 0; i < extraWeapons.size(); ++i) {
            const QString placeholder = QStringLiteral("Extra%1").arg(i);
            text.replace(QStringLiteral("NAME=") + placeholder + QStringLiteral("\r\n"),
                         QStringLiteral("NAME=") + extraWeapons[i] + QStringLiteral("\r\n"));
            text.replace(QStringLiteral("KEY=") + placeholder.toUpper() + QStringLiteral("\r\n"),
                         QStringLiteral("KEY=") + extraWeapons[i].toUpper() + QStringLiteral("\r\n"));
        }
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(text.toUtf8());
    }
    void Merge(const QList<MsgAnswer>& answers)
    {
        for (MsgAnswer answer : answers)
            messages.queueAnswer(answer);
        dialogs.queueFile(Data("source.i2q"));
        Click("cmdEqFileMerge");
    }
    static QString Conflict(const char* name)
    {
        return QString::fromLatin1(name)
            + QStringLiteral(" already exists in the equipment file, would you like to replace it?\n\"Cancel\" terminates the merge.");
    }
    QStringList Accessories() const { return EntriesOf(*MGlobal::GetArmyTables()->ArmyAccessories()); }
    QStringList Weapons() const { return EntriesOf(*MGlobal::GetArmyTables()->ArmyWeapons()); }
};

TEST_F(MergeTest, YesAndSubstituteAllReplaceTheListAndTheWeaponsAskAgain)
{
    WriteSource();
    Open();
    Merge({MsgAnswer::Yes, MsgAnswer::Yes, MsgAnswer::Yes, MsgAnswer::Yes});

    EXPECT_EQ(messages.texts(), (QStringList{Conflict("A1"), QStringLiteral("Substitute all existing accessories?"),
                                             Conflict("W1"), QStringLiteral("Substitute all existing weapons?"),
                                             QStringLiteral("Merge terminated")}));
    EXPECT_EQ(messages.messages()[0].buttons, vb::MsgButtons::YesNoCancel);
    EXPECT_EQ(messages.messages()[0].icon, vb::MsgIcon::Question);
    EXPECT_EQ(messages.messages()[1].buttons, vb::MsgButtons::YesNo);
    EXPECT_EQ(messages.messages().last().icon, vb::MsgIcon::Information);
    EXPECT_EQ(Accessories(), (QStringList{QStringLiteral("A1:new"), QStringLiteral("A2:new")}));
    EXPECT_EQ(Weapons(), (QStringList{QStringLiteral("W1:new"), QStringLiteral("W2:new")}));
    EXPECT_TRUE(MGlobal::GetModified(MGlobal::EquipmentKind));
    // The document dialog keeps the merge's flags.
    EXPECT_EQ(Dialog("dlgEqFile").Flags(), 4098);
    ASSERT_EQ(dialogs.fileShows().size(), 1);
    EXPECT_EQ(dialogs.fileShows()[0].request.mode, CFileDialogRequest::Mode::Open);
    EXPECT_EQ(dialogs.fileShows()[0].request.flags, 4098);
}

TEST_F(MergeTest, TheFollowUpsChooseBetweenNeverReplacingAndAskingOnly)
{
    WriteSource({}, {QStringLiteral("W3")});
    Open();
    // Accessories: No, then never substitute; weapons: Yes, then ask only,
    // so W2 is asked without a follow-up.
    Merge({MsgAnswer::No, MsgAnswer::Yes, MsgAnswer::Yes, MsgAnswer::No, MsgAnswer::No});

    EXPECT_EQ(messages.texts(), (QStringList{Conflict("A1"), QStringLiteral("Never substitute existing accessories?"),
                                             Conflict("W1"), QStringLiteral("Substitute all existing weapons?"),
                                             Conflict("W2"), QStringLiteral("Merge terminated")}));
    EXPECT_EQ(Accessories(), (QStringList{QStringLiteral("A1:old"), QStringLiteral("A2:old")}));
    EXPECT_EQ(Weapons(), (QStringList{QStringLiteral("W1:new"), QStringLiteral("W2:old"), QStringLiteral("W3:new")}));
}

// A name held with blanks or quotes around it is the name the file gives
// back: merged beside it, the file's record would read back as the same
// record, so it is a conflict like the name itself.
TEST_F(MergeTest, ANameTheFileGivesBackAsAHeldOneIsAConflict)
{
    auto weapons = MGlobal::GetArmyTables()->ArmyWeapons();
    weapons->Add(WeaponEntry(QStringLiteral("W3 "), QStringLiteral("old")));
    weapons->Add(WeaponEntry(QStringLiteral("'W4'"), QStringLiteral("old")));
    // Given back as 'W5' by one load, and as W5 by the next.
    weapons->Add(WeaponEntry(QStringLiteral("\"'W5'\""), QStringLiteral("old")));
    WriteSource({}, {QStringLiteral("W3"), QStringLiteral("W4"), QStringLiteral("W5")});
    Open();
    // Accessories: never substitute; weapons: ask only, keep W1 and W2,
    // replace W3, keep W4, replace W5.
    Merge({MsgAnswer::No, MsgAnswer::Yes, MsgAnswer::No, MsgAnswer::No, MsgAnswer::No, MsgAnswer::Yes,
           MsgAnswer::No, MsgAnswer::Yes});

    EXPECT_EQ(messages.texts(), (QStringList{Conflict("A1"), QStringLiteral("Never substitute existing accessories?"),
                                             Conflict("W1"), QStringLiteral("Never substitute existing weapons?"),
                                             Conflict("W2"), Conflict("W3"), Conflict("W4"), Conflict("W5"),
                                             QStringLiteral("Merge terminated")}));
    EXPECT_EQ(Weapons(), (QStringList{QStringLiteral("'W4':old"), QStringLiteral("W1:old"), QStringLiteral("W2:old"),
                                      QStringLiteral("W3:new"), QStringLiteral("W5:new")}));
    EXPECT_TRUE(weapons->ReadBackKeysApart());
}

// Names that some load files under one key before both come to nothing (a
// first-edition import brings such names in): merged beside each other,
// the file would keep one. Names that meet only as nothing stay apart.
TEST_F(MergeTest, ANameMetInAnyLoadBeforeItSettlesIsAConflict)
{
    auto weapons = MGlobal::GetArmyTables()->ArmyWeapons();
    weapons->Add(WeaponEntry(QStringLiteral("\"  \""), QStringLiteral("old")));
    weapons->Add(WeaponEntry(QStringLiteral("\"'W6'\""), QStringLiteral("old")));
    // Read from the source as '  ', 'W6' and "'  '".
    WriteSource({}, {QStringLiteral("\"'  '\""), QStringLiteral("\"'W6'\""), QStringLiteral("'\"'  '\"'")});
    Open();
    // Never substitute the accessories; weapons (the source in name order):
    // "'  '" meets neither and is added, '  ' replaces "  ", then ask only:
    // keep "'W6'", W1 and W2.
    Merge({MsgAnswer::No, MsgAnswer::Yes, MsgAnswer::Yes, MsgAnswer::No, MsgAnswer::No, MsgAnswer::No, MsgAnswer::No});

    const auto conflict = [](const QString& name) {
        return name + QStringLiteral(" already exists in the equipment file, would you like to replace it?\n\"Cancel\" "
                                     "terminates the merge.");
    };
    EXPECT_EQ(messages.texts().join(u'|').toStdString(),
              (QStringList{Conflict("A1"), QStringLiteral("Never substitute existing accessories?"),
                           conflict(QStringLiteral("'  '")), QStringLiteral("Substitute all existing weapons?"),
                           conflict(QStringLiteral("'W6'")), Conflict("W1"), Conflict("W2"),
                           QStringLiteral("Merge terminated")})
                  .join(u'|')
                  .toStdString());
    EXPECT_EQ(Weapons().join(u'|').toStdString(),
              (QStringList{QStringLiteral("\"'  '\":new"), QStringLiteral("\"'W6'\":old"), QStringLiteral("'  ':new"),
                           QStringLiteral("W1:old"), QStringLiteral("W2:old")})
                  .join(u'|')
                  .toStdString());
    EXPECT_TRUE(weapons->ReadBackKeysApart());
}

TEST_F(MergeTest, CancelAtTheFirstConflictEndsTheMergeAndStillMarksIt)
{
    WriteSource({QStringLiteral("A0")}, {QStringLiteral("W0")});
    Open();
    Merge({MsgAnswer::Cancel});

    EXPECT_EQ(messages.texts(), (QStringList{Conflict("A0").isEmpty() ? QString() : Conflict("A1"),
                                             QStringLiteral("Merge terminated")}));
    // The accessory before the conflict is merged; no weapon is.
    EXPECT_EQ(Accessories(),
              (QStringList{QStringLiteral("A0:new"), QStringLiteral("A1:old"), QStringLiteral("A2:old")}));
    EXPECT_EQ(Weapons(), (QStringList{QStringLiteral("W1:old"), QStringLiteral("W2:old")}));
    EXPECT_TRUE(MGlobal::GetModified(MGlobal::EquipmentKind));
}

TEST_F(MergeTest, TheCurrentFileIsRefusedAndCancelInTheDialogMarksNothing)
{
    WriteSource();
    Open();
    dialogs.queueFile(Data("current.i2q"));
    Click("cmdEqFileMerge");
    EXPECT_EQ(messages.texts(),
              QStringList{QStringLiteral("You cannot merge data from the current file, choose a different file.")});
    EXPECT_EQ(messages.messages()[0].icon, vb::MsgIcon::Exclamation);

    messages.clear();
    dialogs.queueCancel();
    Click("cmdEqFileMerge");
    EXPECT_TRUE(messages.texts().isEmpty());
    EXPECT_FALSE(MGlobal::GetModified(MGlobal::EquipmentKind));
    EXPECT_EQ(Accessories(), (QStringList{QStringLiteral("A1:old"), QStringLiteral("A2:old")}));
}

TEST_F(MergeTest, AnUnreadableSourceIsWarnedAndTheMergeGoesOn)
{
    ASSERT_TRUE(WriteText(Data("source.i2q"), "garbage"));
    Open();
    Merge({});
    EXPECT_EQ(messages.texts(), (QStringList{QStringLiteral("Error while reading equipment tables."),
                                             QStringLiteral("Merge terminated")}));
    EXPECT_TRUE(MGlobal::GetModified(MGlobal::EquipmentKind));
}

TEST_F(MergeTest, AfterAMergeTheImportsTargetDialogTakesOnlyAnExistingFileUntilOpenOrSaveAs)
{
    WriteSource();
    Open();
    Merge({MsgAnswer::No, MsgAnswer::Yes});
    messages.clear();

    dialogs.queueFile(ModelFixture("v1_tables.ivq"));
    dialogs.queueCancel();
    Click("cmdImportEqFile");
    ASSERT_EQ(dialogs.fileShows().size(), 3);
    EXPECT_EQ(dialogs.fileShows()[2].request.mode, CFileDialogRequest::Mode::Save);
    EXPECT_EQ(dialogs.fileShows()[2].request.flags, 4098);

    dialogs.queueCancel();
    Click("cmdEqFileSaveAs");
    EXPECT_EQ(Dialog("dlgEqFile").Flags(), 2);
}

TEST_F(SetupTest, MergeIntoTheArmyListAsksAboutUnits)
{
    auto list = MGlobal::GetArmyList();
    list->ArmyUnits()->Add(UnitEntry(QStringLiteral("Trooper"), QStringLiteral("old")));
    CArmyList source;
    source.ArmyUnits()->Add(UnitEntry(QStringLiteral("Trooper"), QStringLiteral("new")));
    source.ArmyUnits()->Add(UnitEntry(QStringLiteral("Walker"), QStringLiteral("new")));
    ASSERT_TRUE(source.WriteInfo(Data("other.i2l")));
    Open();

    messages.queueAnswer(MsgAnswer::Yes);
    messages.queueAnswer(MsgAnswer::No);
    dialogs.queueFile(Data("other.i2l"));
    Click("cmdArmyListMerge");

    EXPECT_EQ(messages.texts(),
              (QStringList{QStringLiteral("Trooper already exists in the army list, would you like to replace it?\n"
                                          "\"Cancel\" terminates the merge."),
                           QStringLiteral("Substitute all existing units?"), QStringLiteral("Merge terminated")}));
    EXPECT_EQ(EntriesOf(*list->ArmyUnits()), (QStringList{QStringLiteral("Trooper:new"), QStringLiteral("Walker:new")}));
    EXPECT_TRUE(MGlobal::GetModified(MGlobal::ArmyListKind));
    EXPECT_FALSE(MGlobal::GetModified(MGlobal::EquipmentKind));
    EXPECT_EQ(dialogs.fileShows()[0].request.filter, QStringLiteral("IV Army List (*.i2l)|*.i2l|"));
}

} // namespace
