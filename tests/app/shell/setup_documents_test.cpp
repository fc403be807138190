/*
 * Drives the setup window's document commands, open/new, save, save as, import of first-edition
 * files, update costs, save all and load all, and checks what the user would see. The
 * SetupDocumentTest cases run once for each entry of kDocumentCases, with Doc() standing for that
 * case's document. Each test stages the document through Doc() and MGlobal and calls Open(). It
 * queues file-dialog results on `dialogs` and answers on `messages`, and only then clicks a
 * button, because the click takes them in order. It then compares the recorded message texts,
 * dialog requests, window path, entries and modified flag.
 */
#include "SetupFixture.h"

#include "CMultUnit.h"
#include "CUnitList.h"
#include "platform/VbError.h"
#include "shell/CCommonDialog.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace {

using namespace SetupFixture;
using vb::MsgAnswer;

// Turns a Latin-1 C string, such as the fixture's extensions and message texts, into a QString so
// it can be compared with what the window recorded.
QString Text(const char* text)
{
    return QString::fromLatin1(text);
}

// Reads a file's whole contents, or gives an empty array when the file cannot be opened. Comparing
// against an earlier snapshot therefore catches any rewrite, but a file that does not exist and an
// empty file look the same.
QByteArray BytesOf(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// ---- Open / New -------------------------------------------------------------------

enum class Chosen { Current, Other, Missing, Cancel, Unreadable };

// One row of the table-driven Open/New test: the state D starts in, what the file dialog returns,
// the answers queued for the message boxes, and what must hold after the select click.
struct OpenCase {
    const char* name;
    bool modified;       // D holds an unsaved entry "Beta" besides the file's "Alpha"
    bool currentWritable; // false: D's file lies in a missing folder
    // The file the dialog hands back. Cancel queues a cancel instead of a path.
    Chosen chosen;
    // Answers are taken in order. The save question comes first, and only when D is modified; the
    // create question comes second, and only for a name that does not exist.
    QList<MsgAnswer> answers;
    // Expected: the messages (see Expected below), whether a dialog showed,
    // the path, D's entries and flag.
    QStringList messages;
    // False only in the row where the chosen save fails, which ends the command before the file
    // dialog opens.
    bool dialogShown;
    // Where the window's path must end up. Rows that change nothing expect Current.
    Chosen path;
    QStringList names;
    bool modifiedAfter;
};

TEST_P(SetupDocumentTest, OpenNewCases)
{
    // Worked example, row one: D is modified, the save question gets No, and the current file is
    // picked again. D is re-read from disk, so only "Alpha" remains, yet the flag stays true. In
    // the last row, Yes to the save question tries to write into a folder that does not exist.
    // That gives "save failed", no dialog, and D unchanged.
    const OpenCase cases[] = {
        {"the current file again after No to the save question: read afresh, still modified", true, true,
         Chosen::Current, {MsgAnswer::No}, {"save"}, true, Chosen::Current, {"Alpha"}, true},
        {"another file", false, true, Chosen::Other, {}, {}, true, Chosen::Other, {"Gamma"}, false},
        {"a missing name, Yes: an empty file made at once", true, true, Chosen::Missing,
         {MsgAnswer::No, MsgAnswer::Yes}, {"save", "create"}, true, Chosen::Missing, {}, false},
        {"a missing name, No: nothing changes", true, true, Chosen::Missing, {MsgAnswer::No, MsgAnswer::No},
         {"save", "create"}, true, Chosen::Current, {"Alpha", "Beta"}, true},
        {"Cancel", true, true, Chosen::Cancel, {MsgAnswer::No}, {"save"}, true, Chosen::Current,
         {"Alpha", "Beta"}, true},
        {"an unreadable file: warned, the path moves to it", false, true, Chosen::Unreadable, {}, {"read"}, true,
         Chosen::Unreadable, {}, false},
        {"a chosen save that fails: no dialog, D kept", true, false, Chosen::Other, {MsgAnswer::Yes},
         {"save", "save failed"}, false, Chosen::Current, {"Alpha", "Beta"}, true},
    };
    // The numeric prefix gives each row its own files in the shared Data folder. Without it, a
    // file created by one row, such as a new name answered Yes, would already exist in later rows.
    int number = 0;
    for (const OpenCase& c : cases) {
        SCOPED_TRACE(c.name);
        ++number;
        const QByteArray prefix = QByteArray::number(number);
        const QString ext = Text(Doc().extension);
        // When the current file is not meant to be writable, its path lies in a folder that does
        // not exist, so answering Yes to the save question makes the write fail.
        const QString current = c.currentWritable ? WriteDocument(prefix + "current" + Doc().extension, {"Alpha"})
                                                  : Missing(prefix + "current" + Doc().extension);
        const QString other = WriteDocument(prefix + "other" + Doc().extension, {"Gamma"});
        const QString missing = Data(prefix + "new" + Doc().extension);
        const QString unreadable = Data(prefix + "bad" + Doc().extension);
        // The unreadable file is written fresh for every row, even rows that never pick it.
        ASSERT_TRUE(WriteText(unreadable, "not a document\r\n"));
        // Maps each choice to this row's path. Cancel maps to an empty string.
        const auto pathOf = [&](Chosen chosen) {
            switch (chosen) {
            case Chosen::Current: return current;
            case Chosen::Other: return other;
            case Chosen::Missing: return missing;
            case Chosen::Unreadable: return unreadable;
            case Chosen::Cancel: break;
            }
            return QString();
        };

        // D holds "Alpha", plus "Beta" when modified. Because the file on disk holds only "Alpha",
        // a kept D can be told apart from one re-read from its file.
        Doc().clear();
        Doc().add(QStringLiteral("Alpha"));
        if (c.modified)
            Doc().add(QStringLiteral("Beta"));
        Doc().setPath(current);
        // The flag is set directly because entries added through Doc() go around the window.
        MGlobal::SetModified(Doc().kind, c.modified);
        // Clears the fakes left by the previous row, so the recorded texts and dialog shows belong
        // to this click only.
        messages.clear();
        dialogs.clear();
        Open();

        // Queued before the click: the dialog fake returns the queued result when the command
        // shows its dialog.
        if (c.chosen == Chosen::Cancel)
            dialogs.queueCancel();
        else
            dialogs.queueFile(pathOf(c.chosen));
        for (MsgAnswer answer : c.answers)
            messages.queueAnswer(answer);
        Click(Doc().select);

        // Builds the expected texts from the row's short tags. Any tag other than "save", "save
        // failed" and "read" stands for the create question, whose text holds the missing path and
        // ends with the document's createEnd.
        QStringList expected;
        for (const QString& message : c.messages) {
            if (message == QLatin1String("save"))
                expected << Text(Doc().saveQuestion);
            else if (message == QLatin1String("save failed"))
                expected << Text(Doc().askSaveFailure);
            else if (message == QLatin1String("read"))
                expected << Text(Doc().readFailure);
            else
                expected << QStringLiteral("File \"") + missing + QStringLiteral("\" does not exits. Do you wish to create a new ")
                                + Text(Doc().createEnd);
        }
        // The order matters: the save question must come before the create question.
        EXPECT_EQ(messages.texts(), expected);
        // ASSERT rather than EXPECT, so that the element [0] read below is only touched when a
        // dialog was recorded.
        ASSERT_EQ(dialogs.fileShows().size(), c.dialogShown ? 1 : 0);
        if (c.dialogShown) {
            const CFileDialogRequest& shown = dialogs.fileShows()[0].request;
            EXPECT_EQ(shown.mode, CFileDialogRequest::Mode::Open);
            EXPECT_EQ(shown.flags, 2);
            // The open dialog is seeded with D's current file name, whatever is picked afterwards.
            EXPECT_EQ(shown.fileName, current) << "the dialog starts from D's file";
        }
        // Cancel and a declined create both leave the path on D's current file, so nothing moves.
        EXPECT_EQ(PathOf(), pathOf(c.path));
        EXPECT_EQ(Doc().names(), c.names);
        EXPECT_EQ(MGlobal::GetModified(Doc().kind), c.modifiedAfter);
        // Only rows that pick the new name check the disk: the empty file exists only after Yes.
        // The save button is enabled after either answer.
        if (c.chosen == Chosen::Missing) {
            EXPECT_EQ(QFileInfo::exists(missing), c.path == Chosen::Missing);
            EXPECT_EQ(Button(Doc().save)->Enabled(), true);
        }
        // Destroys the window, so the next row's Open() builds a fresh one against that row's D.
        window.reset();
    }
}

// ---- Save, Save As ------------------------------------------------------------------

TEST_P(SetupDocumentTest, SaveWritesAndClearsTheFlagAFailureWarnsAndKeepsIt)
{
    // The path points into Data, where no file exists yet. Save writes there directly, with no
    // dialog and no message.
    Doc().add(QStringLiteral("Alpha"));
    Doc().setPath(Data("saved") + Text(Doc().extension));
    MGlobal::SetModified(Doc().kind, true);
    Open();

    Click(Doc().save);
    EXPECT_TRUE(messages.texts().isEmpty());
    EXPECT_FALSE(MGlobal::GetModified(Doc().kind));
    // D is emptied and its path is set to the one the window now shows. When the next window
    // re-reads that file, the single "Alpha" entry proves the file holds the document.
    Doc().clear();
    Doc().setPath(PathOf());
    window.reset();

    // The file holds the document.
    Open();
    dialogs.queueFile(Data("saved") + Text(Doc().extension));
    Click(Doc().select);
    EXPECT_EQ(Doc().names(), QStringList{QStringLiteral("Alpha")});

    // Save follows the path typed into the field. A path in a folder that does not exist makes the
    // write fail.
    Field(Doc().field)->SetText(Missing("saved"));
    // The flag is raised again so the check below can show that a failed write leaves it set.
    MGlobal::SetModified(Doc().kind, true);
    Click(Doc().save);
    EXPECT_EQ(messages.texts(), QStringList{Text(Doc().writeFailure)});
    // The write failure is shown as a warning with the exclamation icon.
    EXPECT_EQ(messages.messages()[0].icon, vb::MsgIcon::Exclamation);
    EXPECT_TRUE(MGlobal::GetModified(Doc().kind));
}

TEST_P(SetupDocumentTest, SaveAsSetsThePathBeforeWritingAndCancelKeepsIt)
{
    const QString old = Data("old") + Text(Doc().extension);
    Doc().setPath(old);
    Open();

    // Cancel in the Save As dialog: the dialog is shown once in Save mode, and the path stays on
    // the old file with no message.
    dialogs.queueCancel();
    Click(Doc().saveAs);
    EXPECT_EQ(PathOf(), old);
    ASSERT_EQ(dialogs.fileShows().size(), 1);
    EXPECT_EQ(dialogs.fileShows()[0].request.mode, CFileDialogRequest::Mode::Save);
    EXPECT_EQ(dialogs.fileShows()[0].request.flags, 2);
    EXPECT_TRUE(messages.texts().isEmpty());

    // A name without extension gets the document's; the file is written.
    dialogs.queueFile(Data("copy"));
    // The flag is raised so the successful write can be seen clearing it.
    MGlobal::SetModified(Doc().kind, true);
    Click(Doc().saveAs);
    EXPECT_EQ(PathOf(), Data("copy") + Text(Doc().extension));
    EXPECT_TRUE(QFileInfo::exists(PathOf()));
    EXPECT_FALSE(MGlobal::GetModified(Doc().kind));

    // The path moves even when the write then fails.
    dialogs.queueFile(Missing("lost") + Text(Doc().extension));
    Click(Doc().saveAs);
    EXPECT_EQ(PathOf(), Missing("lost") + Text(Doc().extension));
    // Even after the failed write, the document's own path agrees with the window's.
    EXPECT_EQ(Doc().path(), PathOf());
    EXPECT_EQ(messages.texts(), QStringList{Text(Doc().writeFailure)});
}

// ---- Import ---------------------------------------------------------------------------

TEST_P(SetupDocumentTest, ImportConvertsAFirstEditionFileIntoTheTarget)
{
    // An unsaved entry with the flag set. Import replaces D's entries without asking to save, and
    // leaves the flag as it found it (checked below).
    Doc().add(QStringLiteral("Unsaved"));
    MGlobal::SetModified(Doc().kind, true);
    Open();
    // Two results queued in dialog order: first the source to open, then the target to save. The
    // target is given without an extension and gets the document's (see written).
    dialogs.queueFile(ModelFixture(Doc().v1Fixture));
    dialogs.queueFile(Data("imported"));

    Click(Doc().import);

    ASSERT_EQ(dialogs.fileShows().size(), 2);
    const auto& source = dialogs.fileShows()[0];
    const auto& target = dialogs.fileShows()[1];
    EXPECT_EQ(source.request.mode, CFileDialogRequest::Mode::Open);
    EXPECT_EQ(source.request.title, QStringLiteral("Select the file to import"));
    EXPECT_EQ(source.request.flags, 4098);
    EXPECT_EQ(target.request.mode, CFileDialogRequest::Mode::Save);
    EXPECT_EQ(target.request.title, QStringLiteral("Select V2 target file name:"));
    EXPECT_EQ(target.request.flags, 2);
    // The window is disabled while its dialogs show, and enabled after.
    EXPECT_FALSE(source.ownerEnabled);
    EXPECT_FALSE(target.ownerEnabled);
    EXPECT_TRUE(window->isEnabled());
    EXPECT_TRUE(Button(Doc().import)->Enabled());
    // Both dialogs' titles are empty again after the import.
    EXPECT_EQ(Dialog(Doc().importDialog).DialogTitle(), QString());
    EXPECT_EQ(Dialog(Doc().documentDialog).DialogTitle(), QString());

    const QString written = Data("imported") + Text(Doc().extension);
    EXPECT_EQ(PathOf(), written);
    EXPECT_TRUE(QFileInfo::exists(written));
    EXPECT_FALSE(Doc().names().isEmpty());
    EXPECT_FALSE(Doc().names().contains(QStringLiteral("Unsaved"))) << "replaced without a question";
    EXPECT_TRUE(MGlobal::GetModified(Doc().kind)) << "the flag stays as it was";

    // The list and the roster refresh their references from documents that
    // are empty here; each missing master is listed under the heading.
    if (Doc().importHeading) {
        ASSERT_EQ(messages.texts().size(), 2);
        EXPECT_TRUE(messages.texts()[0].startsWith(Text(Doc().importHeading) + QStringLiteral("\r\n")))
            << messages.texts()[0].toStdString();
        EXPECT_EQ(messages.messages()[0].icon, vb::MsgIcon::Exclamation);
    } else {
        ASSERT_EQ(messages.texts().size(), 1);
    }
    // In both branches the completion message comes last, with the information icon.
    EXPECT_EQ(messages.texts().last(), QStringLiteral("Import complete"));
    EXPECT_EQ(messages.messages().last().icon, vb::MsgIcon::Information);
}

TEST_P(SetupDocumentTest, CancelInEitherImportDialogTouchesNothing)
{
    // 0 cancels the source dialog. 1 answers the source and cancels the target. Each pass expects
    // one more dialog show than answers, and nothing else changed.
    for (int dialogsAnswered : {0, 1}) {
        SCOPED_TRACE(dialogsAnswered);
        Doc().clear();
        Doc().add(QStringLiteral("Kept"));
        dialogs.clear();
        Open();
        if (dialogsAnswered == 1)
            dialogs.queueFile(ModelFixture(Doc().v1Fixture));
        dialogs.queueCancel();

        Click(Doc().import);

        EXPECT_EQ(dialogs.fileShows().size(), dialogsAnswered + 1);
        EXPECT_TRUE(window->isEnabled());
        EXPECT_TRUE(Button(Doc().import)->Enabled());
        EXPECT_EQ(Dialog(Doc().importDialog).DialogTitle(), QString());
        EXPECT_EQ(Dialog(Doc().documentDialog).DialogTitle(), QString());
        // D keeps "Kept" and an empty path, and no message appears, even when a source file was
        // picked and could have been read.
        EXPECT_EQ(Doc().names(), QStringList{QStringLiteral("Kept")});
        EXPECT_EQ(PathOf(), QString());
        EXPECT_TRUE(messages.texts().isEmpty());
        window.reset();
    }
}

TEST_P(SetupDocumentTest, AnUnreadableImportStillWritesTheTargetAndMovesThePath)
{
    const QString bad = Data("bad.v1");
    // A version header line followed by nothing the reader accepts. Reading fails, yet the target
    // is still written and the path moves to it: the messages are the read failure, then "Import
    // complete".
    ASSERT_TRUE(WriteText(bad, "\"#IV_VER\",1,5\r\nnothing more\r\n"));
    Open();
    dialogs.queueFile(bad);
    dialogs.queueFile(Data("target") + Text(Doc().extension));

    Click(Doc().import);

    EXPECT_EQ(messages.texts(), (QStringList{Text(Doc().readFailure), QStringLiteral("Import complete")}));
    EXPECT_EQ(PathOf(), Data("target") + Text(Doc().extension));
    EXPECT_TRUE(QFileInfo::exists(PathOf()));
}

TEST_P(SetupDocumentTest, AFailedImportWriteIsWarnedAndTheNewPathStays)
{
    Open();
    dialogs.queueFile(ModelFixture(Doc().v1Fixture));
    // A target in a folder that does not exist. The write failure is the last message, the path
    // still moves to the target, and the window is enabled again.
    dialogs.queueFile(Missing("target") + Text(Doc().extension));

    Click(Doc().import);

    EXPECT_EQ(messages.texts().last(), Text(Doc().importWriteFailure));
    EXPECT_EQ(PathOf(), Missing("target") + Text(Doc().extension));
    EXPECT_TRUE(window->isEnabled());
}

// A first-edition record named as the settings reader names a missing key:
// the import takes it, but its target would not read back, so the save fails
// like any other failed save and the file in the way stays as it was.
TEST_P(SetupDocumentTest, AnImportTheTargetCouldNotReadBackFailsItsSaveAndKeepsTheTarget)
{
    QFile fixture(ModelFixture(Doc().v1Fixture));
    ASSERT_TRUE(fixture.open(QIODevice::ReadOnly));
    QByteArray source = fixture.readAll();
    // The equipment fixture holds "Plasma Gun"; the list and roster fixtures hold "Walker".
    // QByteArray::replace below changes every occurrence.
    const QByteArray name = Doc().kind == MGlobal::EquipmentKind ? "\"Plasma Gun\"" : "\"Walker\"";
    ASSERT_TRUE(source.contains(name));
    source.replace(name, "\"*not_found*\"");
    const QString sourcePath = Data("source.v1");
    ASSERT_TRUE(WriteText(sourcePath, source));
    // A target file already exists with one entry, so the refused save can be shown to leave it
    // byte for byte as it was.
    const QString target = WriteDocument((QByteArray("target") + Doc().extension).constData(), {"Alpha"});
    QFile targetFile(target);
    ASSERT_TRUE(targetFile.open(QIODevice::ReadOnly));
    const QByteArray old = targetFile.readAll();
    targetFile.close();
    Open();
    dialogs.queueFile(sourcePath);
    dialogs.queueFile(target);

    Click(Doc().import);

    // The failure, and why: the record the file could not read back. No
    // window renames a roster entry: the import empties its name and says
    // so, and the save refuses the entry with no name.
    const QStringList said = messages.texts().last().split(QStringLiteral("\n\n"));
    const bool roster = Doc().kind == MGlobal::ArmyRosterKind;
    ASSERT_EQ(said.size(), roster ? 3 : 2);
    EXPECT_EQ(said[0], Text(Doc().importWriteFailure));
    if (roster) {
        EXPECT_TRUE(said[1].startsWith(QStringLiteral("The unit at place 1 of the army roster has no name,")))
            << said[1].toStdString();
        EXPECT_TRUE(said[2].endsWith(QStringLiteral("- the name of the unit \"*not_found*\", \"*not_found*\", which the "
                                                    "file would read as no name: left empty")))
            << said[2].toStdString();
    } else {
        EXPECT_TRUE(
            said[1].contains(QStringLiteral(" named \"*not_found*\" has a name the file would read back as missing")))
            << said[1].toStdString();
    }
    EXPECT_EQ(messages.messages().last().icon, vb::MsgIcon::Exclamation);
    // For the roster the emptied name shows up as an empty string among D's names. The other kinds
    // keep "*not_found*".
    EXPECT_TRUE(Doc().names().contains(roster ? QString() : QStringLiteral("*not_found*")))
        << "the import itself succeeded";
    ASSERT_TRUE(targetFile.open(QIODevice::ReadOnly));
    EXPECT_EQ(targetFile.readAll(), old);
    // Only the source and the untouched target remain in Data: the refused save leaves no other
    // file behind.
    EXPECT_EQ(QDir(Data("")).entryList(QDir::NoDotAndDotDot | QDir::AllEntries | QDir::Hidden),
              QStringList({QStringLiteral("source.v1"), QFileInfo(target).fileName()}));
    // The path still moves to the target, although its save was refused.
    EXPECT_EQ(PathOf(), target);
    EXPECT_TRUE(window->isEnabled());
}

// Two first-edition records whose names a saved file would give back as one
// (a line break is written as a blank): the import takes both, but the
// reader of a keyed document would drop one, so that save fails and the
// file in the way stays as it was. The roster keeps both.
TEST_P(SetupDocumentTest, AnImportWhoseNamesReadBackAsOneFailsTheKeyedSaveAndKeepsTheTarget)
{
    QFile fixture(ModelFixture(Doc().v1Fixture));
    ASSERT_TRUE(fixture.open(QIODevice::ReadOnly));
    QByteArray source = fixture.readAll();
    const bool tables = Doc().kind == MGlobal::EquipmentKind;
    const QByteArray renamed = tables ? "\"Autocannon\"" : "\"Captain\"";
    // Held names carrying a line break. By the comment above, a saved file gives them back as one
    // with an existing record's name.
    const QString heldName = tables ? QStringLiteral("Plasma\nGun") : QStringLiteral("\nWalker");
    ASSERT_TRUE(source.contains(renamed));
    // Every occurrence of the quoted original name is replaced by the quoted held name.
    source.replace(renamed, '"' + heldName.toUtf8() + '"');
    const QString sourcePath = Data("source.v1");
    ASSERT_TRUE(WriteText(sourcePath, source));
    const QString target = WriteDocument((QByteArray("target") + Doc().extension).constData(), {"Alpha"});
    const QByteArray old = BytesOf(target);
    Open();
    dialogs.queueFile(sourcePath);
    dialogs.queueFile(target);

    Click(Doc().import);

    EXPECT_TRUE(Doc().names().contains(heldName)) << "the import itself took both";
    // The roster keys no names, so its save goes through. Reading the target back gives three
    // units named "Walker", the line-broken names having come back as the plain one.
    if (Doc().kind == MGlobal::ArmyRosterKind) {
        EXPECT_EQ(messages.texts().last(), QStringLiteral("Import complete"));
        CArmyRoster read;
        ASSERT_TRUE(read.ReadInfo(target));
        EXPECT_EQ(namesOf(*read.ArmyUnits()).count(QStringLiteral("Walker")), 3);
        return;
    }
    // The failure, and why: the two records, named as they are held.
    const QStringList said = messages.texts().last().split(QStringLiteral("\n\n"));
    ASSERT_EQ(said.size(), 2);
    EXPECT_EQ(said[0], Text(Doc().importWriteFailure));
    const QString heldApart = tables ? QStringLiteral("Plasma Gun") : QStringLiteral("Walker");
    // The failure names both records as they are held, the line-broken one and the plain one.
    EXPECT_TRUE(said[1].contains(u'"' + heldName + u'"') && said[1].contains(u'"' + heldApart + u'"')
                && said[1].contains(QStringLiteral("would read back from the file under one name")))
        << said[1].toStdString();
    EXPECT_EQ(BytesOf(target), old);
    EXPECT_EQ(QDir(Data("")).entryList(QDir::NoDotAndDotDot | QDir::AllEntries | QDir::Hidden),
              QStringList({QStringLiteral("source.v1"), QFileInfo(target).fileName()}));

    // One of them renamed, the target saves.
    if (tables)
        RenameEntry(*MGlobal::GetArmyTables()->ArmyWeapons(), heldName, QStringLiteral("Renamed"));
    else
        RenameEntry(*MGlobal::GetArmyList()->ArmyUnits(), heldName, QStringLiteral("Renamed"));
    messages.clear();
    Click(Doc().save);
    EXPECT_EQ(messages.texts(), QStringList());
    EXPECT_NE(BytesOf(target), old);
}

// The names of the records of a document of kind read from path, as the
// fixture's names lists them; nothing when it does not read.
std::optional<QStringList> NamesIn(int16_t kind, const QString& path)
{
    if (kind == MGlobal::EquipmentKind) {
        CArmyTables tables;
        if (!tables.ReadInfo(path))
            return std::nullopt;
        return namesOf(*tables.ArmyWeapons()) + namesOf(*tables.ArmyAccessories());
    }
    const auto unitsIn = [&path](auto document) -> std::optional<QStringList> {
        if (!document.ReadInfo(path))
            return std::nullopt;
        return namesOf(*document.ArmyUnits());
    };
    return kind == MGlobal::ArmyListKind ? unitsIn(CArmyList()) : unitsIn(CArmyRoster());
}

// The first-edition fixture of the document with the given texts replaced
// (each as a quoted field of the file), written to the Data folder.
QString ImportSource(const QString& path, const DocumentCase& doc,
                     const QList<std::pair<QByteArray, QString>>& replacements)
{
    QByteArray source = BytesOf(ModelFixture(doc.v1Fixture));
    for (const auto& [from, to] : replacements) {
        EXPECT_TRUE(source.contains(from)) << from.toStdString();
        source.replace(from, to.toUtf8());
    }
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::WriteOnly) && file.write(source) == source.size());
    return path;
}

// Names a keyed list's reader would file under one key in the first load
// (both read as one blank, and as no name after the next), and a name
// longer than the file keeps: the import takes them all; its target's save
// is refused, says why each time, and goes through once they are mended.
// The roster keys no names, and no window renames its entries: the import
// shortens a long one itself and lists it, and the save refuses the entries
// with no name, which the user deletes or replaces.
TEST_P(SetupDocumentTest, AnImportOfNamesItsTargetWouldMergeOrCutIsRefusedUntilTheyAreMended)
{
    // 5 + 258 = 263 characters, more than the 254 the file keeps according to the expected refusal
    // text.
    const QString longName = QStringLiteral("Long ") + QString(258, u'n');
    const bool tables = Doc().kind == MGlobal::EquipmentKind;
    const QByteArray blankInQuotes = tables ? "\"Plasma Gun\"" : "\"Walker\"";
    const QByteArray blankInQuotesAndBlanks = tables ? "\"Autocannon\"" : "\"Captain\"";
    const QByteArray cut = tables ? "\"Aim Scope\"" : "\"Fire Team\"";
    // Three replacements: two names the comment above says read back as one, and one name too long
    // for the file.
    const QString source = ImportSource(Data("source.v1"), Doc(),
                                        {{blankInQuotes, QStringLiteral("\"' '\"")},
                                         {blankInQuotesAndBlanks, QStringLiteral("\" ' ' \"")},
                                         {cut, u'"' + longName + u'"'}});
    const QString target = Data("target") + Text(Doc().extension);
    Open();
    dialogs.queueFile(source);
    dialogs.queueFile(target);

    Click(Doc().import);

    // The target never appears, because its save is refused.
    EXPECT_FALSE(QFileInfo::exists(target));
    // The tail of the refusal for the long name. It is matched with endsWith because its start
    // shows a shortened form of the name.
    const QString cutSaid = QStringLiteral("n\" (263 characters) has a name 263 characters long, and the file keeps "
                                           "only 254 of them, so it would come back cut. Shorten the name, then save "
                                           "again.");
    // Expects exactly one message, starting with the write failure and a blank line, and returns
    // what follows. The + 2 skips the "\n\n".
    const auto saveRefusal = [this] {
        EXPECT_EQ(messages.texts().size(), 1);
        const QString said = messages.texts().last();
        EXPECT_TRUE(said.startsWith(Text(Doc().writeFailure) + QStringLiteral("\n\n"))) << said.toStdString();
        return said.mid(Text(Doc().writeFailure).size() + 2);
    };
    // Roster: the import already cut the long name to its first 254 characters. The save refuses
    // only the entry whose name would come back as nothing, so entries whose names contain an
    // apostrophe are renamed as a delete-and-add would leave them.
    if (Doc().kind == MGlobal::ArmyRosterKind) {
        const QStringList said = messages.texts().last().split(QStringLiteral("\n\n"));
        ASSERT_EQ(said.size(), 3);
        EXPECT_EQ(said[0], Text(Doc().importWriteFailure));
        EXPECT_EQ(said[1], QStringLiteral("The unit at place 1 of the army roster has the name \"' '\", which the file "
                                          "would give back as no name, and a record without a name cannot be told "
                                          "apart in the lists. Delete it in the Army Composer, then save again."));
        EXPECT_TRUE(said[2].endsWith(QStringLiteral("- the name of the squad \"Long nnnnnnnnnnnnnnnnnnnnnnnnn…"
                                                    "nnnnnnnnnnnnnnnnnnnnnnnnnnnnnn\" (263 characters), 263 characters "
                                                    "long: shortened to 254 characters")))
            << said[2].toStdString();
        EXPECT_TRUE(Doc().names().contains(longName.left(254)));
        // Replaced, as by a delete and an add in the Army Composer.
        for (const auto& entry : *MGlobal::GetArmyRoster()->ArmyUnits()) {
            if (entry->Name().contains(u'\''))
                entry->SetName(QStringLiteral("Captain"));
        }
    } else {
        EXPECT_TRUE(Doc().names().contains(QStringLiteral("' '")) && Doc().names().contains(QStringLiteral(" ' ' "))
                    && Doc().names().contains(longName))
            << "the import itself took them all";
        // Lists and tables: the import took all three names unchanged, and its save was refused
        // for the pair that would merge.
        const QStringList said = messages.texts().last().split(QStringLiteral("\n\n"));
        ASSERT_EQ(said.size(), 2);
        EXPECT_EQ(said.first(), Text(Doc().importWriteFailure));
        EXPECT_EQ(messages.messages().last().icon, vb::MsgIcon::Exclamation);
        const QString words = tables ? QStringLiteral("weapons") : QStringLiteral("units");
        EXPECT_EQ(said.last(), QStringLiteral("The %1 \" ' ' \" and \"' '\" would read back from the file under one "
                                              "name, and the file would keep only one of them. Rename or delete one of "
                                              "them, then save again.")
                                   .arg(words));
        const auto units = MGlobal::GetArmyList()->ArmyUnits();
        const auto weapons = MGlobal::GetArmyTables()->ArmyWeapons();
        // Restoring " ' ' " to its original name ends the merge. The next save instead refuses "'
        // '" as a record with no name.
        if (tables)
            RenameEntry(*weapons, QStringLiteral(" ' ' "), QStringLiteral("Autocannon"));
        else
            RenameEntry(*units, QStringLiteral(" ' ' "), QStringLiteral("Captain"));
        // The other of the pair reads as no name after the next load.
        messages.clear();
        Click(Doc().save);
        EXPECT_EQ(saveRefusal(),
                  QStringLiteral("The %1 at place 1 of the %2 has the name \"' '\", which the file would give back "
                                 "as no name, and a record without a name cannot be told apart in the lists. Give it a "
                                 "name or delete it in the %3, then save again.")
                      .arg(tables ? QStringLiteral("weapon") : QStringLiteral("unit"),
                           tables ? QStringLiteral("weapons of the equipment tables") : QStringLiteral("army list"),
                           tables ? QStringLiteral("Weapon Maker") : QStringLiteral("Unit Maker")));
        // Once that name is given too, only the long name is refused. The refusal names an
        // accessory for tables or a squad for the list.
        if (tables)
            RenameEntry(*weapons, QStringLiteral("' '"), QStringLiteral("Named Again"));
        else
            RenameEntry(*units, QStringLiteral("' '"), QStringLiteral("Named Again"));
        messages.clear();
        Click(Doc().save);
        const QString refused = saveRefusal();
        EXPECT_TRUE(refused.startsWith(QStringLiteral("The ")
                                       + (tables ? QStringLiteral("accessory \"") : QStringLiteral("squad \"")))
                    && refused.endsWith(cutSaid))
            << refused.toStdString();
        // Still no target file after two refused saves.
        EXPECT_FALSE(QFileInfo::exists(target));
        if (tables) {
            RenameEntry(*MGlobal::GetArmyTables()->ArmyAccessories(), longName, QStringLiteral("Aim Scope"));
        } else {
            // The long name is restored for the list, but the squad still holds a copied member
            // named " ' ' ", and the next save refuses it.
            RenameEntry(*units, longName, QStringLiteral("Fire Team"));
            // The squad's member copied from " ' ' " keeps that name, which
            // comes to nothing too: it is taken out of the squad.
            messages.clear();
            Click(Doc().save);
            EXPECT_EQ(saveRefusal(),
                      QStringLiteral("The unit at place 2 of the squad \"Fire Team\", which stands at place 2 of the "
                                     "army list, has the name \" ' ' \", which the file would give back as no name, "
                                     "and a record without a name cannot be told apart in the lists. Remove it from "
                                     "the squad in the Squad Composer, then save again."));
            // The squad is looked up by the key "FIRE TEAM". Removing its member at index 2
            // matches the "place 2" in the refusal.
            const auto squad = units->Item(QStringLiteral("FIRE TEAM"))->HeldMultUnit();
            ASSERT_TRUE(squad && squad->Item(2)->Name() == QStringLiteral(" ' ' "));
            squad->Units()->Remove(2);
        }
    }
    messages.clear();
    Click(Doc().save);
    EXPECT_EQ(messages.texts(), QStringList());
    // The last save shows no message, and reading the target back gives as many records as D
    // holds.
    const std::optional<QStringList> read = NamesIn(Doc().kind, target);
    ASSERT_TRUE(read);
    EXPECT_EQ(read->size(), Doc().names().size()) << "every record comes back";
}

// The equipment tables' own name, and descriptions, that the target would
// give back cut or empty: the import shortens them, or empties one read as
// missing, and its completion says which; the target gives back what the
// document holds.
TEST_P(SetupDocumentTest, AnImportShortensTheTextsItsTargetWouldCutAndSaysWhich)
{
    // long300 is 5 + 295 = 300 characters; long263 is 263. Both exceed the 254 characters the
    // completion lines say the file keeps.
    const QString long300 = QStringLiteral("Long ") + QString(295, u'd');
    const QString long263 = QString(263, u'w');
    QList<std::pair<QByteArray, QString>> replacements;
    QStringList lines;
    const QString shortened300 = QStringLiteral(", 300 characters long: shortened to 254 characters");
    // Each kind changes its own texts. For army list, the description "*not_found*" appears twice
    // in the expected lines: on the master unit, and on the copy the refresh placed in the squad.
    switch (Doc().kind) {
    case MGlobal::EquipmentKind:
        replacements = {{"\"Red Arsenal\"", u'"' + long300 + u'"'}, {"\"Hot, bright\"", u'"' + long263 + u'"'}};
        lines = {QStringLiteral("- the name of the equipment tables") + shortened300,
                 QStringLiteral("- the description of the weapon \"Plasma Gun\", 263 characters long: shortened to "
                                "254 characters")};
        break;
    case MGlobal::ArmyListKind:
        replacements = {{"\"The first\"", u'"' + long300 + u'"'}, {"\"Line infantry\"", QStringLiteral("\"*not_found*\"")}};
        // The refresh after the import copied the master into the squad.
        lines = {QStringLiteral("- the description of the army list") + shortened300,
                 QStringLiteral("- the description of the unit \"Trooper\" in the squad \"Fire Team\", "
                                "\"*not_found*\", which the file would read as no description: left empty"),
                 QStringLiteral("- the description of the unit \"Trooper\", \"*not_found*\", which the file would "
                                "read as no description: left empty")};
        break;
    default:
        // The match takes in the empty field after each name, so the long text fills that empty
        // description.
        replacements = {{"\"Border Patrol\",\"\"", QStringLiteral("\"Border Patrol\",\"") + long300 + u'"'},
                        {"\"Walker\",\"\"", QStringLiteral("\"Walker\",\"") + long263 + u'"'}};
        lines = {QStringLiteral("- the description of the army roster") + shortened300,
                 QStringLiteral("- the description of the unit \"Walker\", 263 characters long: shortened to 254 "
                                "characters")};
        break;
    }
    const QString source = ImportSource(Data("source.v1"), Doc(), replacements);
    const QString target = Data("target") + Text(Doc().extension);
    Open();
    dialogs.queueFile(source);
    dialogs.queueFile(target);

    Click(Doc().import);

    // Compared as std::string so a mismatch prints readably. The changed-text lines follow the
    // heading in the order listed.
    EXPECT_EQ(messages.texts().last().toStdString(),
              (QStringLiteral("Import complete\n\nThe saved file would not give back some of the imported texts whole, "
                              "so the import changed them:\n")
               + lines.join(u'\n'))
                  .toStdString());
    EXPECT_EQ(messages.messages().last().icon, vb::MsgIcon::Information);
    const QByteArray written = BytesOf(target);
    // Neither long text may appear in the target with 255 or more of its characters, so each was
    // cut to at most 254.
    EXPECT_FALSE(written.contains(long263.left(255).toUtf8()) || written.contains(long300.left(255).toUtf8()));
    EXPECT_TRUE(written.contains(long300.left(254).toUtf8()) || Doc().kind == MGlobal::ArmyListKind);
    // Reading the target back gives exactly the names D holds.
    EXPECT_EQ(NamesIn(Doc().kind, target), Doc().names());
}

// ---- Update Costs --------------------------------------------------------------------

TEST_P(SetupDocumentTest, UpdateCostsListsProblemsThenYesSavesAndNoSetsNoFlag)
{
    // addProblem leaves D with an entry whose cost update reports problemLine under updateHeading.
    Doc().addProblem();
    Doc().setPath(Data("costs") + Text(Doc().extension));
    Open();
    ASSERT_TRUE(Button(Doc().recalculate)->Enabled());

    // OK dismisses the problem list, and No declines the save. The flag ends cleared all the same,
    // and no file is written.
    messages.queueAnswer(MsgAnswer::OK);
    messages.queueAnswer(MsgAnswer::No);
    Click(Doc().recalculate);
    EXPECT_EQ(messages.texts(), (QStringList{Text(Doc().updateHeading) + QString::fromUtf8(Doc().problemLine),
                                             QStringLiteral("Recalculation Complete. Save changes to file?")}));
    EXPECT_EQ(messages.messages()[0].icon, vb::MsgIcon::Exclamation);
    EXPECT_EQ(messages.messages()[1].buttons, vb::MsgButtons::YesNo);
    EXPECT_FALSE(MGlobal::GetModified(Doc().kind)) << "No sets no flag";
    EXPECT_FALSE(QFileInfo::exists(PathOf()));

    messages.clear();
    // With the flag raised and Yes given, the file at the path is written and the flag is cleared.
    MGlobal::SetModified(Doc().kind, true);
    messages.queueAnswer(MsgAnswer::OK);
    messages.queueAnswer(MsgAnswer::Yes);
    Click(Doc().recalculate);
    EXPECT_TRUE(QFileInfo::exists(PathOf()));
    EXPECT_FALSE(MGlobal::GetModified(Doc().kind));
}

// Runs every SetupDocumentTest once for each document case, with CaseName naming each run.
INSTANTIATE_TEST_SUITE_P(Documents, SetupDocumentTest, ::testing::ValuesIn(kDocumentCases), CaseName);

// ---- Commands on all three ------------------------------------------------------------

TEST_F(SetupTest, SaveAllWithTwoEmptyPathsShowsTwoDialogsAndCancellingOneSkipsOnlyIt)
{
    // Only the roster has a path. The equipment tables and the army list get a save dialog each,
    // in that order, so the cancel skips just the tables.
    MGlobal::SetArmyRosterFile(Data("roster.i2r"));
    Open();
    messages.queueAnswer(MsgAnswer::Yes);
    dialogs.queueCancel();                  // the equipment tables
    dialogs.queueFile(Data("army.i2l")); // the army list

    Click("cmdSave");

    EXPECT_EQ(messages.texts(), QStringList{QStringLiteral("Save all files?")});
    EXPECT_EQ(messages.messages()[0].buttons, vb::MsgButtons::YesNo);
    ASSERT_EQ(dialogs.fileShows().size(), 2);
    EXPECT_EQ(dialogs.fileShows()[0].request.filter, QStringLiteral("IV Equipment Files (*.i2q)|*.i2q|"));
    EXPECT_EQ(dialogs.fileShows()[1].request.filter, QStringLiteral("IV Army List (*.i2l)|*.i2l|"));
    // The cancelled document keeps its empty path; the other two files are written.
    EXPECT_EQ(MGlobal::GetEquipmentFile(), QString());
    EXPECT_TRUE(QFileInfo::exists(Data("army.i2l")));
    EXPECT_TRUE(QFileInfo::exists(Data("roster.i2r")));

    // No saves nothing.
    dialogs.clear();
    messages.clear();
    messages.queueAnswer(MsgAnswer::No);
    // The roster file is removed so the No answer can be seen to write nothing and show no dialog.
    QFile::remove(Data("roster.i2r"));
    Click("cmdSave");
    EXPECT_TRUE(dialogs.fileShows().isEmpty());
    EXPECT_FALSE(QFileInfo::exists(Data("roster.i2r")));
}

TEST_F(SetupTest, UpdateCostsEndsOnAnErrorOfTheServiceWithoutItsQuestion)
{
    // An accessory whose PF overflows the cost rule.
    auto armour = AccessoryEntry(QStringLiteral("Heavy Plate"));
    // A VbError from the setter is caught so the test goes on; the entry is added either way.
    try {
        armour->HeldAccessory()->SetPF(30000);
    } catch (const vb::VbError&) {
    }
    MGlobal::GetArmyTables()->ArmyAccessories()->Add(armour);
    MGlobal::SetEquipmentFile(Data("tables.i2q"));
    Open();

    Click("cmdRecalculateEquipmentList");

    // The service's error is shown as its number and text with the critical icon, and the "Save
    // changes to file?" question never follows.
    EXPECT_EQ(messages.texts(), QStringList{QStringLiteral("6 : Overflow")});
    EXPECT_EQ(messages.messages()[0].icon, vb::MsgIcon::Critical);
}

TEST_F(SetupTest, LoadAllAsksToSaveThenReadsEveryDocumentWithAPath)
{
    // Files for the equipment tables and the roster; the army list's is unreadable.
    MGlobal::GetArmyTables()->ArmyWeapons()->Add(WeaponEntry(QStringLiteral("Rifle")));
    // The tables are written with "Rifle" and then cleared, so a reload shows up in the weapon
    // names.
    ASSERT_TRUE(MGlobal::GetArmyTables()->WriteInfo(Data("tables.i2q")));
    MGlobal::GetArmyTables()->Clear();
    // The army list's file holds garbage, which gives the "Error while reading army list."
    // message.
    ASSERT_TRUE(WriteText(Data("army.i2l"), "garbage"));
    MGlobal::SetEquipmentFile(Data("tables.i2q"));
    MGlobal::SetArmyListFile(Data("army.i2l"));
    // The roster is modified but has no path. Load asks to save it first, and after No it is
    // skipped as having nothing to read.
    MGlobal::GetArmyRoster()->Add(UnitEntry(QStringLiteral("Unsaved")));
    MGlobal::SetModified(MGlobal::ArmyRosterKind, true);
    Open();

    messages.queueAnswer(MsgAnswer::No);
    Click("cmdLoad");

    EXPECT_EQ(messages.texts(), (QStringList{QStringLiteral("Army Roster modified, save changes to file?"),
                                             QStringLiteral("Error while reading army list.")}));
    EXPECT_EQ(namesOf(*MGlobal::GetArmyTables()->ArmyWeapons()), QStringList{QStringLiteral("Rifle")});
    EXPECT_EQ(MGlobal::GetArmyRoster()->ArmyUnits()->Count(), 1) << "a document without a path stays";
    EXPECT_TRUE(MGlobal::GetModified(MGlobal::ArmyRosterKind)) << "flags untouched";

    // A chosen save that fails ends it before anything is read.
    Field("tedArmyRosterFile")->SetText(Missing("roster.i2r"));
    MGlobal::GetArmyTables()->Clear();
    messages.clear();
    messages.queueAnswer(MsgAnswer::Yes);
    Click("cmdLoad");
    EXPECT_EQ(messages.texts(), (QStringList{QStringLiteral("Army Roster modified, save changes to file?"),
                                             QStringLiteral("Error while saving army roster.")}));
    EXPECT_EQ(MGlobal::GetArmyTables()->ArmyWeapons()->Count(), 0);
}

} // namespace
