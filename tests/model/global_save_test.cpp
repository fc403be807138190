/*
 * Tests MGlobal::AskSaveModified, which asks a yes/no question for each modified document
 * (equipment list, army list, army roster) and writes the ones the user accepts. The fixture
 * resets the global state, points the three documents at not-yet-existing files in a temporary
 * program folder and marks all three modified. Each test queues answers on a
 * RecordingMessageService, calls AskSaveModified and then checks three things: the recorded
 * question texts in order, the modified flags left behind, and which files now exist. With no
 * answer queued, the first test expects every document to be saved.
 */
#include "CArmyList.h"
#include "CArmyRoster.h"
#include "CArmyTables.h"
#include "MApp.h"
#include "MGlobal.h"
#include "RecordingMessageService.h"
#include "TempProgramFolder.h"

#include <QFileInfo>

#include <gtest/gtest.h>

namespace {

using vb::MsgAnswer;

// Exact texts the recorded questions are compared with, one per document.
const QString kEquipmentQuestion = QStringLiteral("Equipment List modified, save changes to file?");
const QString kArmyListQuestion = QStringLiteral("Army List modified, save changes to file?");
const QString kRosterQuestion = QStringLiteral("Army Roster modified, save changes to file?");

// Loaded documents with working files in a temporary folder, all three
// modified.
class AskSaveModifiedTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        MGlobal::Reset();
        MGlobal::LoadDataFiles(); // no support data here: only its message
        // Drops the support-data message so each test records only what AskSaveModified shows.
        messages.clear();
        // None of these files exists yet, so a test finds one only if a save wrote it.
        MGlobal::SetEquipmentFile(equipmentFile);
        MGlobal::SetArmyListFile(armyListFile);
        MGlobal::SetArmyRosterFile(rosterFile);
        // Kinds 0 to 2 are the three documents.
        for (int16_t kind = 0; kind < 3; ++kind)
            MGlobal::SetModified(kind, true);
    }
    void TearDown() override { MGlobal::Reset(); }

    static bool exists(const QString& path) { return QFileInfo::exists(path); }

    // Declared before the path members, which are initialized in declaration order and so can call
    // folder.filePath.
    TempProgramFolder folder{TempProgramFolder::RedirectShippedFiles};
    RecordingMessageService messages;
    QString equipmentFile = folder.filePath(QStringLiteral("eq.i2q"));
    QString armyListFile = folder.filePath(QStringLiteral("army.i2l"));
    QString rosterFile = folder.filePath(QStringLiteral("roster.i2r"));
};

TEST_F(AskSaveModifiedTest, NegativeKindAsksEachModifiedDocumentInOrderAndSavesOnYes)
{
    // A negative kind asks about all three in the order equipment, army list, roster; with nothing
    // queued every file is written, each flag cleared and true returned.
    EXPECT_TRUE(MGlobal::AskSaveModified(-1));

    EXPECT_EQ(messages.texts(), (QStringList{kEquipmentQuestion, kArmyListQuestion, kRosterQuestion}));
    for (const auto& message : messages.messages()) {
        EXPECT_EQ(message.icon, vb::MsgIcon::Question);
        EXPECT_EQ(message.buttons, vb::MsgButtons::YesNo);
        EXPECT_EQ(message.title, vb::MessageService::applicationTitle());
    }
    for (int16_t kind = 0; kind < 3; ++kind)
        EXPECT_FALSE(MGlobal::GetModified(kind)) << kind;
    EXPECT_TRUE(exists(equipmentFile));
    EXPECT_TRUE(exists(armyListFile));
    EXPECT_TRUE(exists(rosterFile));

    // The written files are the documents.
    CArmyRoster roster;
    // Reading the roster back shows the written file is a readable document, not just some bytes.
    EXPECT_TRUE(roster.ReadInfo(rosterFile));
}

TEST_F(AskSaveModifiedTest, OnlyModifiedDocumentsOfTheKindAreAsked)
{
    // A kind from 0 to 2 asks only about that one document, and only if it is modified: 2 is
    // equipment, 0 the army list, 1 the roster. Any negative kind, such as -5, asks about every
    // modified document, and 3 asks about none.
    struct Case {
        int kind;
        QList<int16_t> modified;
        QStringList questions;
    };
    const Case cases[] = {
        {2, {0, 1, 2}, {kEquipmentQuestion}},
        {0, {0, 1, 2}, {kArmyListQuestion}},
        {1, {0, 1, 2}, {kRosterQuestion}},
        {-5, {1, 2}, {kEquipmentQuestion, kRosterQuestion}},
        {-1, {}, {}},
        {1, {0, 2}, {}},
        {3, {0, 1, 2}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kind);
        messages.clear();
        for (int16_t kind = 0; kind < 3; ++kind)
            MGlobal::SetModified(kind, c.modified.contains(kind));
        // One No per expected question, so no case writes a file.
        for (qsizetype i = 0; i < c.questions.size(); ++i)
            messages.queueAnswer(MsgAnswer::No);
        // Declining is not a failure: the result stays true even when every answer is No.
        EXPECT_TRUE(MGlobal::AskSaveModified(c.kind));
        EXPECT_EQ(messages.texts(), c.questions);
    }
}

TEST_F(AskSaveModifiedTest, NoWritesNothingAndKeepsTheFlag)
{
    // Answers are taken in question order: No to equipment, Yes to the army list, No to the
    // roster.
    messages.queueAnswer(MsgAnswer::No);
    messages.queueAnswer(MsgAnswer::Yes);
    messages.queueAnswer(MsgAnswer::No);
    EXPECT_TRUE(MGlobal::AskSaveModified(-1));

    EXPECT_EQ(messages.texts().size(), 3);
    EXPECT_FALSE(exists(equipmentFile));
    EXPECT_TRUE(exists(armyListFile));
    EXPECT_FALSE(exists(rosterFile));
    EXPECT_TRUE(MGlobal::GetModified(MGlobal::EquipmentKind));
    EXPECT_FALSE(MGlobal::GetModified(MGlobal::ArmyListKind));
    EXPECT_TRUE(MGlobal::GetModified(MGlobal::ArmyRosterKind));
}

// A document that cannot be written: its message, the flag kept, the failure
// returned; the other documents are still asked about and saved.
TEST_F(AskSaveModifiedTest, FailedSaveIsShownKeepsTheFlagAndIsReturned)
{
    // Each case pairs a document with the setter for its path, its question and the failure text
    // expected after it.
    struct Case {
        MGlobal::DocumentKind kind;
        void (*setPath)(const QString&);
        QString question;
        QString failure;
    };
    const Case cases[] = {
        {MGlobal::EquipmentKind, MGlobal::SetEquipmentFile, kEquipmentQuestion,
         QStringLiteral("Error while writing equipment list.")},
        {MGlobal::ArmyListKind, MGlobal::SetArmyListFile, kArmyListQuestion,
         QStringLiteral("Error while saving army list.")},
        {MGlobal::ArmyRosterKind, MGlobal::SetArmyRosterFile, kRosterQuestion,
         QStringLiteral("Error while saving army roster.")},
    };
    // The folder part does not exist, so the file cannot be opened for writing.
    const QString unwritable = folder.filePath(QStringLiteral("no such folder/file"));
    for (const Case& c : cases) {
        // An empty path and a path in a missing folder must fail the same way.
        for (const QString& badPath : {QString(), unwritable}) {
            SCOPED_TRACE(c.failure.toStdString() + " path '" + badPath.toStdString() + "'");
            // SetUp is called by hand so each pass starts fresh with all three documents flagged
            // modified; TearDown at the end of the pass mirrors it.
            SetUp();
            c.setPath(badPath);

            // One failed save makes the result false, though the other two documents are still
            // saved.
            EXPECT_FALSE(MGlobal::AskSaveModified(-1));

            // The failure follows its own question; the next question comes after it.
            QStringList expected{kEquipmentQuestion, kArmyListQuestion, kRosterQuestion};
            // For the army list, its question is at index 1, so the failure goes in at 2, giving
            // equipment question, army list question, failure, roster question.
            expected.insert(expected.indexOf(c.question) + 1, c.failure);
            EXPECT_EQ(messages.texts(), expected);
            EXPECT_EQ(messages.messages()[expected.indexOf(c.failure)].icon, vb::MsgIcon::Exclamation);
            for (int16_t kind = 0; kind < 3; ++kind)
                EXPECT_EQ(MGlobal::GetModified(kind), kind == c.kind) << kind;
            EXPECT_FALSE(exists(unwritable));
            TearDown();
        }
    }
}

} // namespace
