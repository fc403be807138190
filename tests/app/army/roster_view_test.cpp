/*
 * Tests of the URoster2 report view, run against a temporary program folder with a recording
 * message service and a scripted dialog service. Each test drives the view with sample army lists,
 * units or rosters, then checks the browser's plain text, palette, layout and address, the report
 * file written to disk, printed PDFs and stored properties. Large rosters are shown in parts, so
 * those tests spin the event loop until IsShowing turns false. They then compare the result with a
 * document built in one go from the written file. Print tests answer the print dialog with a PDF
 * printer so the output can be read back.
 */
#include "ReportFixtures.h"
#include "ReportPages.h"

#include "RecordingMessageService.h"
#include "ScriptedDialogService.h"
#include "TempProgramFolder.h"
#include "UnreadablePath.h"
#include "army/URoster2.h"

#include <QAbstractTextDocumentLayout>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QPainter>
#include <QPalette>
#include <QPrinter>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QTextBrowser>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextFrame>
#include <QTextTable>

#include <gtest/gtest.h>

#include <memory>

using namespace ReportFixtures;
using namespace ReportPages;

namespace {

// The view is declared last, so it is constructed after the folder and both services, and
// destroyed before them.
class RosterViewTest : public ::testing::Test {
protected:
    // Plain text drops all markup, so tests compare only what a reader would see.
    QString Shown() const { return view.Browser()->toPlainText(); }

    TempProgramFolder folder;
    RecordingMessageService messages;
    ScriptedDialogService dialogs;
    URoster2 view;
};

TEST_F(RosterViewTest, NewViewShowsAnEmptyPageAndWritesToTheProgramFolder)
{
    // A fresh view has shown nothing yet, and its report path is fixed at tmproster.html inside
    // the temporary program folder.
    EXPECT_EQ(view.ShownAddress(), QUrl(QStringLiteral("about:blank")));
    EXPECT_TRUE(Shown().isEmpty());
    EXPECT_EQ(view.TemporaryFilePath(), folder.filePath(QStringLiteral("tmproster.html")));
}

TEST_F(RosterViewTest, ReportIsShownFromTheWrittenFileInTheSkinsTextColour)
{
    struct Case {
        int32_t skin;
        const char* text;
        const char* background;
    };
    // Skins 0 and 1 expect the same colour pair and skin 2 a different one. QColor::name yields
    // lowercase #rrggbb, so the expected strings are lowercase.
    const Case cases[] = {{0, "#b0b0ff", "#000000"}, {1, "#b0b0ff", "#000000"}, {2, "#700000", "#ffffd3"}};
    auto list = SampleArmyList();
    // One view is reused across cases; each case sets the skin before showing, so the palette
    // checked is the one applied with that show.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.skin);
        view.SetSkin(c.skin);
        view.ShowUnit(*ListEntry(*list, QStringLiteral("Trooper")));
        // The address must be the file URL of the temporary path, which shows the report was
        // loaded from the written file.
        EXPECT_EQ(view.ShownAddress(), QUrl::fromLocalFile(view.TemporaryFilePath()));
        EXPECT_TRUE(Shown().contains(QStringLiteral("Trooper (Officer +1)")));
        const QPalette palette = view.Browser()->palette();
        EXPECT_EQ(palette.color(QPalette::Text).name(), QLatin1String(c.text));
        EXPECT_EQ(palette.color(QPalette::Base).name(), QLatin1String(c.background));
    }
}

TEST_F(RosterViewTest, EmptyCellsGetASpaceOnScreenOnlyAndNonAsciiTextSurvives)
{
    // The name mixes accented Latin letters and a dash beyond Latin-1, to check the text survives
    // UTF-8 writing and reading back.
    auto unit = Unit(QStringLiteral("Grenadier \u00e9lite \u2014 \u00c6"), CUnit::Infantry);
    view.ShowSingleUnit(*unit);

    // The column header's first cell and the empty equipment cell.
    const QString onDisk = QString::fromUtf8(ReadBytes(view.TemporaryFilePath()));
    EXPECT_TRUE(onDisk.contains(QStringLiteral("<td valign=\"Top\" width=\"250\"></td>")));
    EXPECT_TRUE(onDisk.contains(QStringLiteral("<td></td></tr></table>")));
    EXPECT_TRUE(onDisk.contains(QStringLiteral("Grenadier \u00e9lite \u2014 \u00c6")));

    QTextDocument* page = view.Browser()->document();
    // Only top-level tables are collected: one for the column header and one for the unit's row.
    QList<QTextTable*> tables;
    for (QTextFrame* frame : page->rootFrame()->childFrames()) {
        if (auto* table = qobject_cast<QTextTable*>(frame))
            tables.append(table);
    }
    ASSERT_EQ(tables.size(), 2);
    // Selects a whole cell in row 0. Multiple paragraphs would show up as paragraph separators in
    // selectedText, so a one-character result means the cell holds exactly that character.
    const auto cellText = [](QTextTable* table, int column) {
        const QTextTableCell cell = table->cellAt(0, column);
        QTextCursor from = cell.firstCursorPosition();
        from.setPosition(cell.lastCursorPosition().position(), QTextCursor::KeepAnchor);
        return from.selectedText();
    };
    // On screen, the header's first cell and the last column of the unit table each hold a single
    // no-break space, though both are empty in the file.
    EXPECT_EQ(cellText(tables[0], 0), QString(QChar(0x00A0)));
    EXPECT_EQ(cellText(tables[1], tables[1]->columns() - 1), QString(QChar(0x00A0)));
    EXPECT_TRUE(Shown().contains(QStringLiteral("Grenadier \u00e9lite \u2014 \u00c6")));
}

// A roster of a few hundred entries, units and squads, every name its own.
void FillRoster(CArmyRoster& roster, const CArmyList& list, int entries)
{
    roster.SetName(QStringLiteral("Grand Host"));
    const QString names[] = {QStringLiteral("Trooper"), QStringLiteral("Hover Tank"), QStringLiteral("Strike Team"),
                             QStringLiteral("Sentinel")};
    // Entry i uses name i % 4 and quantity 1 + i % 7. For the last of 130 entries, i = 129: 129 %
    // 4 = 1 gives Hover Tank, and 129 % 7 = 3 gives quantity 4.
    for (int i = 0; i < entries; ++i)
        roster.Add(Reference(ListEntry(list, names[i % 4]), int16_t(1 + i % 7)));
}

// A roster large enough to be shown in parts, its list set on the view.
class LargeRosterViewTest : public RosterViewTest {
protected:
    LargeRosterViewTest()
    {
        // The list member is initialised before this body runs, so both the view and FillRoster
        // get a valid list.
        view.SetArmyList(list);
        FillRoster(roster, *list, 130);
    }

    std::shared_ptr<CArmyList> list = SampleArmyList();
    CArmyRoster roster;
};

TEST_F(LargeRosterViewTest, LargeReportIsShownInPartsAndLooksAsShownInOneGo)
{
    // The watchdog is held for the whole test, which includes the event-loop wait below.
    Watchdog watchdog{20};
    view.ShowArmyRoster(roster);
    // Right after the call the view is still showing, has a busy cursor and already displays the
    // roster's name.
    ASSERT_TRUE(view.IsShowing()) << "a report this large is shown in parts";
    EXPECT_EQ(view.Browser()->viewport()->cursor().shape(), Qt::BusyCursor);
    EXPECT_TRUE(Shown().startsWith(QStringLiteral("Grand Host")));
    // Each pass through the event loop lets the view append further parts until it reports it is
    // done.
    while (view.IsShowing())
        QCoreApplication::processEvents();
    EXPECT_NE(view.Browser()->viewport()->cursor().shape(), Qt::BusyCursor);
    EXPECT_TRUE(view.Browser()->document()->rootFrame()->childFrames().isEmpty())
        << "the rows are shown without a table each";

    QTextDocument oneGo;
    // The reference is built from the file's contents, passed through DisplayHtml and set in a
    // single setHtml call.
    oneGo.setHtml(URoster2::DisplayHtml(QString::fromUtf8(ReadBytes(view.TemporaryFilePath()))));
    EXPECT_EQ(CellTexts(*view.Browser()->document()), CellTexts(oneGo));
    // Laid out afresh, as scrolling through the whole report lays it out.
    std::unique_ptr<QTextDocument> inParts(view.Browser()->document()->clone());
    LayOutAs(oneGo, *view.Browser());
    LayOutAs(*inParts, *view.Browser());
    ASSERT_EQ(inParts->size(), oneGo.size());
    // The first screen, one amid the parts appended and the last.
    for (const qreal top : {0.0, oneGo.size().height() / 2, oneGo.size().height() - 600}) {
        SCOPED_TRACE(top);
        EXPECT_TRUE(Screen(*inParts, view.Browser()->palette(), top) == Screen(oneGo, view.Browser()->palette(), top))
            << "the report shown in parts is drawn as the report shown in one go";
    }
}

// A report just written is shown from the writer's lines, not read back:
// it must be shown exactly as the file it wrote.
TEST_F(LargeRosterViewTest, LargeReportJustWrittenIsShownAsItsFileReadBack)
{
    Watchdog watchdog{20};
    // Waits for any showing in parts to finish, then clones the page and lays it out as the
    // browser would.
    const auto shownPage = [this] {
        while (view.IsShowing())
            QCoreApplication::processEvents();
        std::unique_ptr<QTextDocument> page(view.Browser()->document()->clone());
        LayOutAs(*page, *view.Browser());
        return page;
    };

    view.ShowArmyRoster(roster);
    const auto written = shownPage();
    // Refresh rereads the file from disk, so the second page is the file read back.
    view.Refresh();
    const auto readBack = shownPage();

    EXPECT_EQ(written->toPlainText(), readBack->toPlainText());
    ASSERT_EQ(written->size(), readBack->size());
    for (const qreal top : {0.0, readBack->size().height() - 600}) {
        SCOPED_TRACE(top);
        EXPECT_TRUE(Screen(*written, view.Browser()->palette(), top) == Screen(*readBack, view.Browser()->palette(), top));
    }
}

TEST_F(LargeRosterViewTest, AnotherReportOrPrintingEndsTheShowingInParts)
{

    view.ShowArmyRoster(roster);
    ASSERT_TRUE(view.IsShowing());
    // Showing another report stops the showing in parts at once.
    view.ShowUnit(*ListEntry(*list, QStringLiteral("Trooper")));
    EXPECT_FALSE(view.IsShowing());
    // After events are processed, no pending part of the roster may still be appended.
    QCoreApplication::processEvents();
    EXPECT_FALSE(Shown().contains(QStringLiteral("Grand Host")));

    const QString pdf = folder.filePath(QStringLiteral("host.pdf"));
    dialogs.setPrintAnswer([&](QPrinter& printer, QWidget*) {
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(pdf);
        return true;
    });
    view.ShowArmyRoster(roster);
    ASSERT_TRUE(view.IsShowing());
    // Printing while showing in parts first completes the report, so the last entry is on screen
    // afterwards.
    view.PrintRoster();
    EXPECT_FALSE(view.IsShowing()) << "the whole report is printed";
    // The last entry: Hover Tank, quantity 4.
    EXPECT_TRUE(Shown().contains(QStringLiteral("Hover Tank x 4")));
    // Printing leaves the roster itself unchanged at 130 entries.
    EXPECT_EQ(roster.ArmyUnits()->Count(), 130);
    EXPECT_TRUE(ReadBytes(pdf).startsWith("%PDF"));
}

TEST_F(RosterViewTest, ShowingTheSameFileAgainAndRefreshReallyReload)
{
    auto list = SampleArmyList();
    view.ShowUnit(*ListEntry(*list, QStringLiteral("Trooper")));
    // Truncates and rewrites the report file behind the view's back.
    const auto rewrite = [this](const char* name) {
        QFile file(view.TemporaryFilePath());
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(QByteArray("<HTML><BODY>") + name + "</BODY></HTML>");
    };

    rewrite("Changed on disk");
    // With no path, the view reshows its temporary file. The address is unchanged, so the new text
    // proves a real reload.
    view.ShowRosterFile();
    EXPECT_EQ(Shown(), QStringLiteral("Changed on disk"));

    rewrite("Changed again");
    view.Refresh();
    EXPECT_EQ(Shown(), QStringLiteral("Changed again"));
}

TEST_F(RosterViewTest, ReportFileThatCannotBeWrittenWarnsAndShowsAnEmptyPage)
{
    auto list = SampleArmyList();
    view.ShowUnit(*ListEntry(*list, QStringLiteral("Trooper")));
    // A folder where the report file should be: it cannot be opened.
    QFile::remove(view.TemporaryFilePath());
    ASSERT_TRUE(QDir(folder.path()).mkdir(QStringLiteral("tmproster.html")));

    view.ShowArmyList(*list);

    // Exactly one warning is expected, and the page falls back to blank.
    EXPECT_EQ(messages.texts(), QStringList({QStringLiteral("Error while writing the report.")}));
    EXPECT_EQ(view.ShownAddress(), QUrl(QStringLiteral("about:blank")));
    EXPECT_TRUE(Shown().isEmpty());
}

class RosterViewUnreadableTest : public RosterViewTest, public ::testing::WithParamInterface<UnreadableKind> {
protected:
    Watchdog watchdog{5};
};

// A report path naming a FIFO, a device, a folder or a huge file shows an
// empty page at once.
TEST_P(RosterViewUnreadableTest, ShowsAnEmptyPage)
{
    auto list = SampleArmyList();
    view.ShowUnit(*ListEntry(*list, QStringLiteral("Trooper")));
    const QString path = folder.filePath(QStringLiteral("report.html"));
    ASSERT_TRUE(makeUnreadable(GetParam(), path));

    // Unlike a failed write, an unreadable path must give no message, only an empty page.
    view.ShowRosterFile(path);

    EXPECT_TRUE(Shown().isEmpty());
    EXPECT_TRUE(messages.texts().isEmpty());
}

INSTANTIATE_TEST_SUITE_P(Paths, RosterViewUnreadableTest, ::testing::ValuesIn(kUnreadableKinds),
                         [](const auto& info) { return std::string(unreadableKindName(info.param)); });

TEST_F(RosterViewTest, PrintGoesThroughTheDialogAndPrintsNothingWhenCancelled)
{
    dialogs.setPrintAnswer([&](QPrinter& printer, QWidget* owner) {
        // The dialog must be owned by the view itself.
        EXPECT_EQ(owner, &view);
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(folder.filePath(QStringLiteral("cancelled.pdf")));
        // Returning false acts as a cancel, so no PDF may be written.
        return false;
    });
    view.ShowArmyList(*SampleArmyList());
    view.PrintRoster();
    EXPECT_EQ(dialogs.printShows(), 1);
    EXPECT_FALSE(QFile::exists(folder.filePath(QStringLiteral("cancelled.pdf"))));
}

TEST_F(RosterViewTest, PrintingARosterToPdfMakesAFile)
{
    const QString pdf = folder.filePath(QStringLiteral("roster.pdf"));
    dialogs.setPrintAnswer([&](QPrinter& printer, QWidget*) {
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(pdf);
        return true;
    });
    auto list = SampleArmyList();
    view.SetArmyList(list);
    CArmyRoster roster;
    roster.SetName(QStringLiteral("Raid Force"));
    roster.Add(Reference(ListEntry(*list, QStringLiteral("Trooper")), 2));
    roster.Add(Reference(ListEntry(*list, QStringLiteral("Strike Team"))));
    view.ShowArmyRoster(roster);

    view.PrintRoster();

    const QByteArray bytes = ReadBytes(pdf);
    EXPECT_TRUE(bytes.startsWith("%PDF")) << bytes.size();
    // The dark page stays on screen.
    EXPECT_TRUE(view.Browser()->document()->rootFrame()->frameFormat().hasProperty(QTextFormat::BackgroundBrush));
}

TEST_F(RosterViewTest, PropertiesPersistOnlyWhenNotDefaultAndReportTheirChange)
{
    VkCPropertyBag defaults;
    view.WriteProperties(defaults);
    // With every property at its default, nothing is stored.
    EXPECT_TRUE(defaults.IsEmpty());

    QSignalSpy changes(&view, &VkControl::propertyChanged);
    view.SetBorderStyle(1);
    view.SetEnabled(false);
    view.SetArmyList(SampleArmyList());
    view.SetSkin(2);
    // No signal is expected here, so four signals are counted, not five.
    view.SetBorderStyle(5); // not a border style: ignored
    ASSERT_EQ(changes.size(), 4);
    EXPECT_EQ(changes[0][0].toString(), QStringLiteral("BorderStyle"));
    EXPECT_EQ(changes[1][0].toString(), QStringLiteral("Enabled"));
    EXPECT_EQ(changes[2][0].toString(), QStringLiteral("ArmyList"));
    EXPECT_EQ(changes[3][0].toString(), QStringLiteral("Skin"));

    VkCPropertyBag stored;
    view.WriteProperties(stored);
    // ArmyList signals a change but is not stored, so only three keys are written.
    EXPECT_EQ(stored.Keys(), QStringList({QStringLiteral("BorderStyle"), QStringLiteral("Enabled"),
                                          QStringLiteral("Skin")}));

    URoster2 copy;
    copy.ReadProperties(stored);
    EXPECT_EQ(copy.BorderStyle(), 1);
    EXPECT_FALSE(copy.Enabled());
    EXPECT_EQ(copy.Skin(), 2);
    // The list is not stored, so the copy reads no list back.
    EXPECT_EQ(copy.ArmyList(), nullptr);
}

// The page-description text of a PDF: every compressed stream inflated.
QByteArray PdfPageText(const QByteArray& pdf)
{
    QByteArray text;
    qsizetype at = 0;
    while ((at = pdf.indexOf("stream\n", at)) >= 0) {
        // Seven skips the length of "stream\n", so begin is the first data byte.
        const qsizetype begin = at + 7;
        const qsizetype end = pdf.indexOf("endstream", begin);
        if (end < 0)
            break;
        // qUncompress wants the inflated size first; a guess is enough, it grows.
        QByteArray zipped("\x00\x01\x00\x00", 4);
        zipped += pdf.mid(begin, end - begin);
        text += qUncompress(zipped);
        at = end;
    }
    return text;
}

TEST_F(RosterViewTest, PrintedDarkReportIsPaintedWithoutItsBackground)
{
    const QString pdf = folder.filePath(QStringLiteral("dark.pdf"));
    dialogs.setPrintAnswer([&](QPrinter& printer, QWidget*) {
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(pdf);
        return true;
    });
    view.SetSkin(1);
    view.ShowArmyList(*SampleArmyList());

    view.PrintRoster();

    const QString page = QString::fromLatin1(PdfPageText(ReadBytes(pdf)));
    // Tj is the PDF operator that shows text, so finding it proves a page stream was inflated.
    ASSERT_TRUE(page.contains(QStringLiteral(" Tj"))) << "the report's text is on the page";
    // A black rectangle under the text would make the paper black.
    static const QRegularExpression blackFill(QStringLiteral(R"(0 0 0 scn\s+/GSa gs\s+[-0-9. ]+ re\s+f\b)"));
    EXPECT_FALSE(page.contains(blackFill)) << page.left(600).toStdString();
    // The screen keeps the dark page.
    EXPECT_EQ(view.Browser()->palette().color(QPalette::Base).name(), QStringLiteral("#000000"));
}

} // namespace
