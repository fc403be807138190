/*
 * Drives the FArmyRoster report window and the FUnitViewer through their show calls and button
 * clicks. The program folder, message boxes and file dialogs are replaced by recording test
 * doubles. Each test starts from a reset global state whose army list is filled from the sample
 * fixture. It then shows a report and reads back the tmproster.html the window wrote. Captions,
 * proposed file names, save-as handling, printing, layout on resize and hover highlighting are
 * checked against that file and the recorded dialogs and messages.
 */
#include "ReportFixtures.h"

#include "MGlobal.h"
#include "RecordingMessageService.h"
#include "ScriptedDialogService.h"
#include "TempProgramFolder.h"
#include "army/FArmyRoster.h"
#include "army/FUnitViewer.h"
#include "army/URoster2.h"
#include "buttons/VkColorButton.h"
#include "core/VkEventArgs.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QPrinter>
#include <QTest>

#include <gtest/gtest.h>

#include <optional>
#include <vector>

using namespace ReportFixtures;

namespace {

class ReportWindowsTest : public ::testing::Test {
protected:
    // Each test first resets MGlobal, so no skin or army list carries over from an earlier test.
    // The destructor resets again so the next test also starts clean.
    ReportWindowsTest()
    {
        MGlobal::Reset();
        // Empty documents; no support data is needed for reports.
        MGlobal::LoadDataFiles();
        // The global army list is filled in place rather than replaced. Windows that read
        // MGlobal::GetArmyList therefore see the sample units, including the masters that roster
        // references are looked up against.
        list = MGlobal::GetArmyList();
        const auto sample = SampleArmyList();
        list->SetName(sample->Name());
        for (const auto& entry : *sample->ArmyUnits())
            list->ArmyUnits()->Add(entry);
        // Anything recorded during setup is dropped, so each test counts only the messages its own
        // actions raise.
        messages.clear();
        // The Data subfolder must exist, because the save dialog proposes it as its starting
        // folder.
        QDir(folder.path()).mkdir(QStringLiteral("Data"));
    }
    ~ReportWindowsTest() override
    {
        MGlobal::Reset();
    }

    static void Click(VkControl* button) { QTest::mouseClick(button, Qt::LeftButton); }

    // Every window under test writes its report to tmproster.html in the temporary program folder.
    // This reads that file back as raw bytes, so comparisons are byte for byte.
    QByteArray Report() const { return ReadBytes(folder.filePath(QStringLiteral("tmproster.html"))); }

    // Declared first, so it is constructed before the message and dialog doubles and the list, and
    // destroyed after them.
    TempProgramFolder folder{TempProgramFolder::RedirectShippedFiles};
    RecordingMessageService messages;
    ScriptedDialogService dialogs;
    std::shared_ptr<CArmyList> list;
};

// ---- FArmyRoster ----------------------------------------------------------------

TEST_F(ReportWindowsTest, ShowOperationsSetCaptionAndProposedFileName)
{
    CArmyRoster roster;
    roster.SetName(QStringLiteral("Alpha"));
    CEqList equipment;
    equipment.Add(WeaponItem(QStringLiteral("Flamer"), QStringLiteral("Flame"), 1));

    struct Case {
        std::function<void(FArmyRoster&)> show;
        QString caption;
        QString fileName;
        const char* inReport;
    };
    // Each show call sets its own caption and builds the proposed file name from the shown object.
    // The weapon list yields "Weapons of .html" because no army name is passed. The accessory list
    // takes the name given, "Legion".
    const Case cases[] = {
        {[&](FArmyRoster& w) { w.ShowArmyRoster(roster); }, "Alpha", "Alpha.html", "<H1>Alpha</H1>"},
        {[&](FArmyRoster& w) { w.ShowArmyList(*list); }, "Iron Legion", "Iron Legion.html", "INFANTRY"},
        {[&](FArmyRoster& w) { w.ShowWeaponList(equipment); }, "Army Weapons", "Weapons of .html", "Flamer"},
        {[&](FArmyRoster& w) { w.ShowAccessoryList(equipment, QStringLiteral("Legion")); },
         "Army Accessories", "Accessories of Legion.html", "<b>ACCESSORY</b>"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.caption.toStdString());
        FArmyRoster window;
        // A fresh window proposes myarmy.html before anything is shown.
        EXPECT_EQ(window.SaveDialog().FileName(), QStringLiteral("myarmy.html"));
        c.show(window);
        EXPECT_EQ(window.Caption(), c.caption);
        EXPECT_EQ(window.SaveDialog().FileName(), c.fileName);
        EXPECT_TRUE(QString::fromUtf8(Report()).contains(QLatin1String(c.inReport)));
        // The browser part shows the temporary report by its local file URL.
        EXPECT_EQ(window.Roster()->ShownAddress(), QUrl::fromLocalFile(window.Roster()->TemporaryFilePath()));
    }
}

TEST_F(ReportWindowsTest, SaveDialogIsSetUpForHtmlReportsInTheDataFolder)
{
    FArmyRoster window;
    const CCommonDialog& dialog = window.SaveDialog();
    EXPECT_EQ(dialog.InitDir(), folder.filePath(QStringLiteral("Data")));
    EXPECT_TRUE(dialog.CancelError());
    EXPECT_EQ(dialog.Filter(), QStringLiteral("IV Army Report (*.html)|*.html|"));
    EXPECT_EQ(dialog.DefaultExt(), QStringLiteral(".html"));
    // The window asks its own overwrite question.
    EXPECT_EQ(dialog.Flags(), 0);
}

TEST_F(ReportWindowsTest, RosterReportTakesTheSkinAndTheArmyListsMasters)
{
    // The fantasy skin changes both the report's page colours and the window's own back colour.
    MGlobal::SetSkin(MGlobal::FantasySkin);
    CArmyRoster roster;
    roster.SetName(QStringLiteral("Alpha"));
    roster.Add(Reference(ListEntry(*list, QStringLiteral("Trooper")), 2));
    // The roster's copy is renamed to upper case, yet the report shows "Trooper". The row is
    // therefore built from the army list's master entry, not from the copy.
    roster.ArmyUnits()->Item(1)->HeldUnit()->SetName(QStringLiteral("TROOPER"));

    FArmyRoster window;
    window.ShowArmyRoster(roster);

    const QString report = QString::fromUtf8(Report());
    EXPECT_TRUE(report.contains(QStringLiteral("BGCOLOR=\"#FFFFD3\" text=\"#700000\"")));
    EXPECT_TRUE(report.contains(QStringLiteral("<b>Trooper x 2 (Officer +1)</b>")));
    EXPECT_EQ(window.BackColor(), 0xB3D1DBu) << "the window follows the skin too";
}

TEST_F(ReportWindowsTest, SaveAsCopiesTheReport)
{
    FArmyRoster window;
    window.ShowArmyList(*list);
    const QString target = folder.filePath(QStringLiteral("Data/legion.html"));
    // The scripted dialog returns this path for the next file dialog shown.
    dialogs.queueFile(target);

    Click(window.Control(QStringLiteral("cmdSaveAs")));

    // The proposed name in the data folder, as a save dialog over the window.
    ASSERT_EQ(dialogs.fileShows().size(), 1);
    const CFileDialogRequest& shown = dialogs.fileShows()[0].request;
    EXPECT_EQ(shown.mode, CFileDialogRequest::Mode::Save);
    EXPECT_EQ(shown.fileName, QStringLiteral("Iron Legion.html"));
    EXPECT_EQ(shown.folder, folder.filePath(QStringLiteral("Data")));
    EXPECT_EQ(dialogs.fileShows()[0].owner, &window);
    // The saved copy must match the temporary report byte for byte, and no message is raised.
    EXPECT_EQ(ReadBytes(target), Report());
    EXPECT_TRUE(messages.messages().isEmpty());
}

TEST_F(ReportWindowsTest, SaveAsRefusesTheTemporaryFileAndAsksAgainWithThatName)
{
    FArmyRoster window;
    window.ShowArmyList(*list);
    const QString temporary = window.Roster()->TemporaryFilePath();
    const QString target = folder.filePath(QStringLiteral("copy.html"));
    // The first answer is the temporary report itself, which is refused with a warning. The second
    // answer is then accepted.
    dialogs.queueFile(temporary);
    dialogs.queueFile(target);

    Click(window.Control(QStringLiteral("cmdSaveAs")));

    ASSERT_EQ(dialogs.fileShows().size(), 2);
    // The dialog shown again proposes the refused path, not the name proposed first.
    EXPECT_EQ(dialogs.fileShows()[1].request.fileName, temporary);
    ASSERT_EQ(messages.messages().size(), 1);
    EXPECT_EQ(messages.messages()[0].text,
              QStringLiteral("File name not valid. Please choose a different file name."));
    EXPECT_EQ(messages.messages()[0].icon, vb::MsgIcon::Exclamation);
    EXPECT_EQ(ReadBytes(target), Report());
}

TEST_F(ReportWindowsTest, SaveAsOntoAnExistingFileAsksBeforeReplacingIt)
{
    struct Case {
        vb::MsgAnswer answer;
        bool replaced;
    };
    // Answering No leaves the old content in place. Answering Yes replaces it with the report.
    for (const Case c : {Case{vb::MsgAnswer::No, false}, Case{vb::MsgAnswer::Yes, true}}) {
        SCOPED_TRACE(c.replaced);
        messages.clear();
        const QString target = folder.filePath(QStringLiteral("existing.html"));
        QFile old(target);
        ASSERT_TRUE(old.open(QIODevice::WriteOnly | QIODevice::Truncate));
        old.write("old report");
        old.close();

        FArmyRoster window;
        window.ShowArmyList(*list);
        dialogs.queueFile(target);
        // The window asks this overwrite question itself, since the dialog's flags are 0. This
        // queued answer is what the message box returns.
        messages.queueAnswer(c.answer);

        Click(window.Control(QStringLiteral("cmdSaveAs")));

        ASSERT_EQ(messages.messages().size(), 1);
        EXPECT_EQ(messages.messages()[0].text,
                  QStringLiteral("File \"") + target + QStringLiteral("\" already exists.\n\nOverwrite it?"));
        EXPECT_EQ(messages.messages()[0].buttons, vb::MsgButtons::YesNo);
        EXPECT_EQ(ReadBytes(target), c.replaced ? Report() : QByteArray("old report"));
    }
}

TEST_F(ReportWindowsTest, SaveAsCancelledSaysNothingAndAFailedCopyWarns)
{
    FArmyRoster window;
    window.ShowArmyList(*list);
    // Cancelling raises no message and keeps the proposed name for the next time.
    dialogs.queueCancel();
    Click(window.Control(QStringLiteral("cmdSaveAs")));
    EXPECT_EQ(dialogs.fileShows().size(), 1);
    EXPECT_TRUE(messages.messages().isEmpty());
    EXPECT_EQ(window.SaveDialog().FileName(), QStringLiteral("Iron Legion.html")) << "Cancel keeps the name";

    // A path under a folder that does not exist makes the copy fail. That gives the exclamation
    // warning instead of a silent failure.
    dialogs.queueFile(folder.filePath(QStringLiteral("no/such/folder/copy.html")));
    Click(window.Control(QStringLiteral("cmdSaveAs")));
    ASSERT_EQ(messages.messages().size(), 1);
    EXPECT_EQ(messages.messages()[0].text, QStringLiteral("Error while saving the report."));
    EXPECT_EQ(messages.messages()[0].icon, vb::MsgIcon::Exclamation);
}

TEST_F(ReportWindowsTest, PrintButtonPrintsThroughTheDialog)
{
    FArmyRoster window;
    window.ShowArmyList(*list);
    Click(window.Control(QStringLiteral("cmdPrint")));
    // Only the number of print dialogs shown is checked.
    EXPECT_EQ(dialogs.printShows(), 1);
}

TEST_F(ReportWindowsTest, ResizingKeepsTheButtonsInOneRowUnderTheReport)
{
    FArmyRoster window;
    window.show();
    URoster2* roster = window.Roster();
    VkControl* print = window.Control(QStringLiteral("cmdPrint"));
    VkControl* saveAs = window.Control(QStringLiteral("cmdSaveAs"));
    VkControl* exit = window.Control(QStringLiteral("cmdExit"));
    // The gap above the buttons and the two right margins are measured before the resize, so they
    // can be compared afterwards.
    const double gap = exit->Top() - (roster->Top() + roster->Height());
    const double rightMargin = window.ScaleWidth() - (roster->Left() + roster->Width());
    const double exitRightMargin = window.ScaleWidth() - (exit->Left() + exit->Width());
    const double printLeft = print->Left();
    const double width = roster->Width();

    window.resize(window.width() + 200, window.height() + 100);
    QApplication::processEvents();

    // Growing the window by 200 pixels adds 200 * 15 to the report width, so the test expects 15
    // scale units per pixel. The right margin, the gap above the buttons and the exit button's
    // right margin stay fixed, and print keeps its left edge.
    EXPECT_DOUBLE_EQ(roster->Width(), width + 200 * 15);
    EXPECT_DOUBLE_EQ(window.ScaleWidth() - (roster->Left() + roster->Width()), rightMargin);
    for (VkControl* button : {print, saveAs, exit})
        EXPECT_DOUBLE_EQ(button->Top(), roster->Top() + roster->Height() + gap);
    EXPECT_DOUBLE_EQ(window.ScaleWidth() - (exit->Left() + exit->Width()), exitRightMargin);
    EXPECT_DOUBLE_EQ(print->Left(), printLeft);

    // Smaller than the margins allow: the report shrinks to nothing, no less.
    window.resize(10, 10);
    QApplication::processEvents();
    EXPECT_GE(roster->Width(), 0);
    EXPECT_GE(roster->Height(), 0);
}

TEST_F(ReportWindowsTest, HoverHighlightsTheButtonUnderTheMouseAndCloseUnloads)
{
    FArmyRoster window;
    window.ShowArmyList(*list);
    window.show();
    auto* print = window.ControlAs<VkColorButton>(QStringLiteral("cmdPrint"));
    auto* exit = window.ControlAs<VkColorButton>(QStringLiteral("cmdExit"));
    // Default mouse arguments suffice, because only which control raises MouseMove matters.
    VkMouseArgs args;
    // Moving over a button sets its border style to 1 and clears the other's. Moving over the
    // window itself clears them all.
    emit print->MouseMove(args);
    EXPECT_EQ(print->BorderStyle(), 1);
    emit exit->MouseMove(args);
    EXPECT_EQ(print->BorderStyle(), 0);
    EXPECT_EQ(exit->BorderStyle(), 1);
    emit window.MouseMove(args);
    EXPECT_EQ(exit->BorderStyle(), 0);

    // Exit hides the window but leaves the temporary report on disk.
    Click(exit);
    EXPECT_FALSE(window.isVisible());
    EXPECT_TRUE(QFile::exists(window.Roster()->TemporaryFilePath())) << "the report file stays";
}

// ---- FUnitViewer -------------------------------------------------------------------

TEST_F(ReportWindowsTest, UnitViewerReportStaysDarkUnderTheFantasySkin)
{
    MGlobal::SetSkin(MGlobal::FantasySkin);
    FUnitViewer viewer;
    // The unit viewer writes a dark page even under the fantasy skin, while the window's own back
    // colour still follows the skin.
    viewer.ShowUnit(*Reference(ListEntry(*list, QStringLiteral("Trooper")), 3));

    const QString report = QString::fromUtf8(Report());
    EXPECT_TRUE(report.contains(QStringLiteral("<BODY BGCOLOR=\"black\" text=\"#B0B0FF\">")));
    EXPECT_TRUE(report.contains(QStringLiteral("<b>MV</b>")));
    EXPECT_TRUE(report.contains(QStringLiteral("<b>Trooper x 3 (Officer +1)</b>")));
    EXPECT_TRUE(report.contains(QStringLiteral("<p>Line infantry</p>")));
    EXPECT_EQ(viewer.BackColor(), 0xB3D1DBu);
    EXPECT_EQ(viewer.Caption(), QStringLiteral("Unit Viewer"));
}

TEST_F(ReportWindowsTest, UnitViewerShowsASquadWithItsMembersAndDescription)
{
    FUnitViewer viewer;
    viewer.ShowUnit(*ListEntry(*list, QStringLiteral("Strike Team")));
    const QString report = QString::fromUtf8(Report());
    EXPECT_TRUE(report.contains(QStringLiteral("<H3>Strike Team</H3>")));
    EXPECT_TRUE(report.contains(QStringLiteral("<b>Drone</b>")));
    // The document ends with the description, the footer and one extra CR LF.
    EXPECT_TRUE(report.endsWith(QStringLiteral("<p>Assault group</p>\r\n</FONT></BODY>\r\n</HTML>\r\n\r\n")));

    // ShowMultiUnit with false on the held squad writes the same document as ShowUnit on the
    // squad's entry.
    viewer.ShowMultiUnit(*ListEntry(*list, QStringLiteral("Strike Team"))->HeldMultUnit(), false);
    EXPECT_EQ(QString::fromUtf8(Report()), report) << "either flag writes a document of the viewer's own";
}

} // namespace
