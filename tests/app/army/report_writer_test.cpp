/*
 * Tests CReportWriter, which writes HTML reports of army lists, rosters, units, squads and
 * equipment lists into numbered documents and passes the finished file to a show hook. A document
 * goes by default to the writer's temporary tmproster.html. Each test gets a fresh writer on a
 * temporary folder, with hooks that record shown names and blank pages. Reports are compared byte
 * for byte with golden files, or checked by their CR LF lines and the names in their rows. The
 * cases cover document numbering, written-line hand-over, master lookup through the list given to
 * SetArmyList, error messages, squads in squads, and the cap on expanded member rows.
 */
#include "ReportFixtures.h"

#include "LimitOverride.h"
#include "RecordingMessageService.h"
#include "TempProgramFolder.h"
#include "army/CReportWriter.h"
#include "army/MReportHtml.h"
#include "MFileFormat.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QStringList>

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <optional>

using namespace ReportFixtures;

namespace {

// Compares a written report with its golden file byte for byte; on a
// mismatch the written bytes are left beside the temporary folder for a
// look with diff.
void ExpectGolden(const QByteArray& actual, const QString& golden)
{
    // An empty expected value always fails, even when the written report is empty too.
    const QByteArray expected = Golden(golden);
    if (!expected.isEmpty() && actual == expected)
        return;
    // The dump is named after the golden file and goes in the system temporary folder. If it
    // cannot be opened, the dump is skipped but the failure is still recorded with both texts.
    const QString dump = QDir::temp().filePath(QStringLiteral("report-actual-") + golden);
    QFile out(dump);
    if (out.open(QIODevice::WriteOnly))
        out.write(actual);
    ADD_FAILURE() << golden.toStdString() << " differs; written report left in " << dump.toStdString()
                  << "\n--- expected\n" << expected.toStdString() << "\n--- actual\n" << actual.toStdString();
}

class ReportWriterTest : public ::testing::Test {
protected:
    // The writer's temporary path is fixed when it is built. folder is declared before writer, so
    // the folder already exists at that point.
    ReportWriterTest() : writer(folder.filePath(QStringLiteral("tmproster.html")))
    {
        // The tests expect an empty name here whenever the writer's own temporary file is shown.
        writer.SetShowFileHook([this](const QString& name) { shown.append(name); });
        writer.SetShowBlankHook([this] { ++blanks; });
    }

    QByteArray Report() const { return ReadBytes(writer.TemporaryPath()); }

    TempProgramFolder folder;
    RecordingMessageService messages;
    CReportWriter writer;
    QStringList shown;
    int blanks = 0;
};

// ---- Documents ----------------------------------------------------------------

TEST_F(ReportWriterTest, EmptyDocumentIsHeaderAndFooterWithCrLfLines)
{
    // NewRoster with no path opens the temporary file, and CloseRoster writes the footer. The
    // result is the header, an empty line, the footer and a trailing empty line, each ending in CR
    // LF.
    writer.CloseRoster(writer.NewRoster());
    EXPECT_EQ(Report(), QByteArray("<HTML>\r\n<BODY BGCOLOR=\"black\" text=\"#B0B0FF\"> <FONT FACE=\"ARIAL\">\r\n\r\n"
                                   "</FONT></BODY>\r\n</HTML>\r\n\r\n"));
}

TEST_F(ReportWriterTest, OpenDocumentsGetFreeNumbersAndUnknownNumbersRaise)
{
    const QString other = folder.filePath(QStringLiteral("other.html"));
    // Numbers start at 1, and the lowest free one is given out again. Closing a number that is not
    // open throws vb::VbError.
    const int16_t first = writer.NewRoster();
    const int16_t second = writer.NewRoster(other);
    EXPECT_EQ(first, 1);
    EXPECT_EQ(second, 2);
    writer.CloseRoster(first);
    EXPECT_EQ(writer.NewRoster(), 1) << "a closed number is free again";
    EXPECT_THROW(writer.CloseRoster(7), vb::VbError);
    writer.CloseRoster(1);
    writer.CloseRoster(second);
    // Document 2 went into its own file, which was written with the header too.
    EXPECT_TRUE(ReadBytes(other).startsWith("<HTML>\r\n"));
}

TEST_F(ReportWriterTest, RowWritersAppendToAnOpenDocumentWithoutClosingOrShowing)
{
    auto list = SampleArmyList();
    const int16_t file = writer.NewRoster();
    // Given a document number, ShowUnit and ShowWeaponList only append rows. The document stays
    // open, nothing is shown, and no unit column header is written.
    writer.ShowUnit(*ListEntry(*list, QStringLiteral("Drone")), file, false);
    writer.ShowWeaponList(*std::make_shared<CEqList>(), file);
    EXPECT_TRUE(writer.IsOpen(file));
    EXPECT_TRUE(shown.isEmpty());
    writer.CloseRoster(file);
    const QString text = QString::fromUtf8(Report());
    EXPECT_TRUE(text.contains(QStringLiteral("<b>Drone</b>")));
    EXPECT_FALSE(text.contains(QStringLiteral("<b>MV</b>"))) << "no column header in the caller's document";
}

TEST_F(ReportWriterTest, TwoReportsInARowLeaveOnlyTheSecond)
{
    auto list = SampleArmyList();
    writer.ShowUnit(*ListEntry(*list, QStringLiteral("Trooper")));
    writer.ShowUnit(*ListEntry(*list, QStringLiteral("Sentinel")));
    const QString text = QString::fromUtf8(Report());
    EXPECT_FALSE(text.contains(QStringLiteral("Trooper")));
    EXPECT_TRUE(text.contains(QStringLiteral("Sentinel")));
    // Each standalone report rewrites the temporary file from the start and calls the show hook
    // once with an empty name.
    EXPECT_EQ(shown, QStringList({QString(), QString()})) << "each report shows the temporary file";
}

// ---- The written document handed over for showing ------------------------------

// The lines the writer hands over must be the file's lines exactly: the view
// shows them in place of the file. Cases cross what could break that: text
// holding line ends of its own, a report written in many pieces, a document
// on a file of the caller's.
TEST_F(ReportWriterTest, WrittenLinesAreTheFilesLinesOnceAndOnlyForThatFile)
{
    const QString other = folder.filePath(QStringLiteral("other.html"));
    auto list = SampleArmyList();
    writer.SetArmyList(list);
    struct Case {
        const char* what;
        QString path;
        std::function<void()> write;
    };
    // Description text with bare CR or LF must not add or lose lines. 400 roster entries force
    // many write pieces. A caller's own file is handed over only when asked for by its path.
    const Case cases[] = {
        {"army list", writer.TemporaryPath(), [&] { writer.ShowArmyList(*list); }},
        {"description with line ends of its own", writer.TemporaryPath(),
         [&] {
             auto unit = Unit(QStringLiteral("Scout"), CUnit::Infantry, QStringLiteral("first\r\nsecond\rthird\n"));
             writer.ShowSingleUnit(*unit);
         }},
        {"roster far larger than one piece written", writer.TemporaryPath(),
         [&] {
             CArmyRoster roster;
             for (int i = 0; i < 400; ++i)
                 roster.Add(Reference(ListEntry(*list, i % 2 ? QStringLiteral("Trooper") : QStringLiteral("Strike Team"))));
             writer.ShowArmyRoster(roster);
         }},
        {"caller's document on another file", other,
         [&] {
             const int16_t file = writer.NewRoster(other);
             writer.ShowUnit(*ListEntry(*list, QStringLiteral("Drone")), file, false);
             writer.CloseRoster(file);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        c.write();
        // Splitting on CR LF gives exactly the lines the writer must hand over, trailing empty
        // pieces included.
        const QStringList fileLines = QString::fromUtf8(ReadBytes(c.path)).split(QStringLiteral("\r\n"));
        ASSERT_GT(fileLines.size(), 4);
        if (c.path != writer.TemporaryPath()) {
            // Without a path, TakeWrittenLines stands for the temporary file only, so another
            // file's lines are not returned.
            EXPECT_FALSE(writer.TakeWrittenLines()) << "not the lines of another file";
        }
        const std::optional<QStringList> lines = writer.TakeWrittenLines(c.path);
        ASSERT_TRUE(lines);
        EXPECT_EQ(*lines, fileLines);
        // Lines are handed over once; a second take for the same path yields nothing.
        EXPECT_FALSE(writer.TakeWrittenLines(c.path)) << "taken once";
    }
}

TEST_F(ReportWriterTest, LargeReportIsWrittenWithEveryLineWhole)
{
    auto list = SampleArmyList();
    writer.SetArmyList(list);
    CArmyRoster roster;
    const int entries = 500;
    for (int i = 0; i < entries; ++i)
        roster.Add(Reference(ListEntry(*list, QStringLiteral("Hover Tank")), int16_t(1 + i % 9)));
    writer.ShowArmyRoster(roster);

    const QByteArray bytes = Report();
    // More than 4 << 16 (262144) bytes ensures the file is written in several pieces.
    ASSERT_GT(bytes.size(), 4 << 16) << "written in several pieces";
    EXPECT_TRUE(bytes.endsWith("</FONT></BODY>\r\n</HTML>\r\n\r\n"));
    // Header, empty line, roster head, then per entry: column heads, row, rule.
    const QStringList lines = QString::fromUtf8(bytes).split(QStringLiteral("\r\n"));
    // Four lines come before the entries, three per entry, and four after, since the report ends
    // in two CR LFs. For 500 entries that is 4 + 1500 + 4 = 1508 pieces.
    ASSERT_EQ(lines.size(), 4 + 3 * entries + 4);
    for (int i = 0; i < entries; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(lines[4 + 3 * i], MReportHtml::UnitColumnHeader);
        EXPECT_TRUE(lines[5 + 3 * i].contains(QStringLiteral("<b>Hover Tank")));
        ASSERT_EQ(lines[6 + 3 * i], MReportHtml::Separator);
    }
}

TEST_F(ReportWriterTest, NoLinesAreKeptAfterAFailureOrOnceAnotherDocumentIsOpened)
{
    auto list = SampleArmyList();
    writer.ShowUnit(*ListEntry(*list, QStringLiteral("Trooper")));
    const int16_t open = writer.NewRoster();
    // While another document is open, the finished lines of the previous report are withheld. They
    // come back once that document is closed.
    EXPECT_FALSE(writer.TakeWrittenLines()) << "a document is open";
    writer.CloseRoster(open);
    ASSERT_TRUE(writer.TakeWrittenLines());

    // /dev/full exists only on some systems and fails every write with a full-disk error. Where it
    // is missing, the failing half of the test is skipped.
    if (!QFile::exists(QStringLiteral("/dev/full")))
        return;
    CReportWriter failing(QStringLiteral("/dev/full"));
    failing.ShowArmyList(*list);
    // A report whose write failed leaves no lines to take.
    EXPECT_FALSE(failing.TakeWrittenLines());
}

// ---- Byte-exact reports -------------------------------------------------------

TEST_F(ReportWriterTest, RosterWithoutPicture)
{
    auto list = SampleArmyList();
    writer.SetArmyList(list);
    CArmyRoster roster;
    roster.SetName(QStringLiteral("Raid Force"));
    roster.SetDescr(QStringLiteral("Night raid"));
    roster.Add(Reference(ListEntry(*list, QStringLiteral("Trooper")), 2));
    roster.Add(Reference(ListEntry(*list, QStringLiteral("Strike Team"))));
    roster.Add(Reference(ListEntry(*list, QStringLiteral("Hover Tank"))));
    // This reference has no master in the list. The report must leave the roster's own object
    // unchanged, as the checks below confirm.
    auto ghost = Reference(Entry(Unit(QStringLiteral("Ghost"), CUnit::Infantry, QStringLiteral("gone"))));
    roster.Add(ghost);

    writer.ShowArmyRoster(roster);

    ExpectGolden(Report(), QStringLiteral("roster.html"));
    // Exactly one show call, with the empty name of the temporary file, and no message.
    EXPECT_EQ(shown, QStringList({QString()}));
    EXPECT_EQ(ghost->Name(), QStringLiteral("Ghost")) << "the roster itself is not changed";
    EXPECT_EQ(ghost->Descr(), QStringLiteral("gone"));
    EXPECT_TRUE(messages.messages().isEmpty());
}

TEST_F(ReportWriterTest, RosterWithPicture)
{
    auto list = SampleArmyList();
    writer.SetArmyList(list);
    CArmyRoster roster;
    roster.SetName(QStringLiteral("Raid Force"));
    roster.SetDescr(QStringLiteral("Night raid"));
    // The path goes in as it is, whether the file exists or not.
    roster.SetPictureFile(QStringLiteral("/home/player/Army Logos/iron&steel.png"));
    roster.Add(Reference(ListEntry(*list, QStringLiteral("Sentinel"))));

    writer.ShowArmyRoster(roster);

    // The picture path, with its space and ampersand, must appear in the report exactly as the
    // golden file holds it.
    ExpectGolden(Report(), QStringLiteral("roster_picture.html"));
}

TEST_F(ReportWriterTest, ArmyListInSectionOrder)
{
    auto list = SampleArmyList();
    list->SetPictureFile(QStringLiteral("/data/legion.jpg"));
    // The picture path set on the list also goes into the golden report.
    writer.SetArmyList(list);

    writer.ShowArmyList(*list);

    ExpectGolden(Report(), QStringLiteral("army_list.html"));
}

TEST_F(ReportWriterTest, SquadsOnlyList)
{
    auto list = SampleArmyList();
    writer.SetArmyList(list);
    CArmyList squads;
    squads.SetName(QStringLiteral("Squads"));
    // A list holding only one cloned squad leaves out the sections with no entries, such as
    // INFANTRY and EQUIPMENT.
    squads.ArmyUnits()->Add(ListEntry(*list, QStringLiteral("Strike Team"))->Clone());

    writer.ShowArmyList(squads);

    ExpectGolden(Report(), QStringLiteral("squads_only.html"));
    const QString text = QString::fromUtf8(Report());
    EXPECT_FALSE(text.contains(QStringLiteral("INFANTRY")));
    EXPECT_FALSE(text.contains(QStringLiteral("EQUIPMENT")));
}

TEST_F(ReportWriterTest, UnitWithQuantitySpecialPropertiesCrewAndEquipment)
{
    auto list = SampleArmyList();
    writer.SetArmyList(list);
    // Two special properties, two crew settings, one item of each kind and a quantity of 2
    // together exercise every optional part of the unit table.
    auto gunship = Unit(QStringLiteral("Gunship"), CUnit::Vehicle, QStringLiteral("Air support"));
    gunship->SetSpecialProp(CUnit::Flyer, 1);
    gunship->SetSpecialProp(CUnit::HeroicSaveLevel, 2);
    gunship->SetCrew(CUnit::PartiallyExposed, 1);
    gunship->SetCrew(CUnit::LifeSupport, 3);
    gunship->AddItem(WeaponItem(QStringLiteral("Rocket Pod"), QStringLiteral("Missile"), 4));
    gunship->AddItem(AccessoryItem(QStringLiteral("Smoke"), QStringLiteral("Screen"), 2));
    gunship->SetQuantity(2);

    writer.ShowSingleUnit(*gunship);

    ExpectGolden(Report(), QStringLiteral("unit.html"));
}

TEST_F(ReportWriterTest, SlaveRobotShowsSubclassAndAnEmptyEquipmentCellHasNoTrailingComma)
{
    auto list = SampleArmyList();
    // Each report replaces the last, so trooper holds only the Trooper report and drone only the
    // second Drone report.
    writer.ShowUnit(*ListEntry(*list, QStringLiteral("Drone")));
    writer.ShowUnit(*ListEntry(*list, QStringLiteral("Trooper")));
    const QString trooper = QString::fromUtf8(Report());
    writer.ShowUnit(*ListEntry(*list, QStringLiteral("Drone")));
    const QString drone = QString::fromUtf8(Report());

    // A slave robot's equipment cell begins with its subclass, while infantry begins straight with
    // its items, separated by ", ".
    EXPECT_TRUE(drone.contains(QStringLiteral("<td>Slave Robot</td>")));
    EXPECT_TRUE(trooper.contains(QStringLiteral("<td>Laser Rifle, Grenade</td>")))
        << "infantry starts with its items, never a class";

    auto bare = Unit(QStringLiteral("Bare"), CUnit::Infantry);
    writer.ShowSingleUnit(*bare);
    // A unit with no items gets an empty equipment cell, with no stray separator.
    EXPECT_TRUE(QString::fromUtf8(Report()).contains(QStringLiteral("<td></td></tr></table>")));
}

TEST_F(ReportWriterTest, NamesWithMarkupCharactersShowAsTheyAre)
{
    // "*DESCR" in a name stays as it is: placeholders are filled in one pass.
    CArmyList list;
    list.SetName(QStringLiteral("Iron & \"Steel\" <Legion>"));
    list.SetDescr(QStringLiteral("<b>not bold</b> & *NAME"));
    auto unit = Unit(QStringLiteral("Shock <\"Elite\"> & *DESCR"), CUnit::Infantry, QStringLiteral("a < b"));
    unit->AddItem(WeaponItem(QStringLiteral("Fire & \"Forget\""), QStringLiteral("<Missile>"), 1));
    list.ArmyUnits()->Add(Entry(unit));

    writer.ShowArmyList(list);
    ExpectGolden(Report(), QStringLiteral("escaped.html"));

    writer.ShowUnit(*list.ArmyUnits()->Item(1));
    // The description is escaped in ShowUnit's report as well as in the list report.
    EXPECT_TRUE(QString::fromUtf8(Report()).contains(QStringLiteral("<p>a &lt; b</p>")));
}

TEST_F(ReportWriterTest, WeaponAndAccessoryTablesFromAMixedList)
{
    CEqList mixed;
    mixed.Add(WeaponItem(QStringLiteral("Laser Rifle"), QStringLiteral("Rifle"), 2, QStringLiteral("Standard")));
    mixed.Add(AccessoryItem(QStringLiteral("Jump Pack"), QStringLiteral("Mobility"), 7.5, QStringLiteral("Short hops")));
    mixed.Add(WeaponItem(QStringLiteral("Flamer"), QStringLiteral("Flame"), 1));
    mixed.Add(AccessoryItem(QStringLiteral("Medkit"), QStringLiteral("Medical"), 0.5));

    // From one mixed list, the weapon table keeps only the weapons and the accessory table only
    // the accessories. Each is compared with its own golden file.
    writer.ShowWeaponList(mixed);
    ExpectGolden(Report(), QStringLiteral("weapons.html"));
    writer.ShowAccessoryList(mixed);
    ExpectGolden(Report(), QStringLiteral("accessories.html"));
}

TEST_F(ReportWriterTest, WeaponTableOfAccessoriesOnlyIsTheHeaderAlone)
{
    CEqList accessories;
    accessories.Add(AccessoryItem(QStringLiteral("Medkit"), QStringLiteral("Medical"), 1));
    writer.ShowWeaponList(accessories);
    const QStringList lines = QString::fromUtf8(Report()).split(QStringLiteral("\r\n"));
    // The pieces are two header lines, an empty line, the WEAPON table head, then the footer lines
    // and two trailing empty pieces: 8 in all, with no item rows.
    ASSERT_EQ(lines.size(), 8);
    EXPECT_TRUE(lines[3].contains(QStringLiteral("<b>WEAPON</b>")));
    EXPECT_EQ(lines[4], QStringLiteral("</FONT></BODY>"));
}

// ---- References ----------------------------------------------------------------

TEST_F(ReportWriterTest, ReferencesShowTheirMastersData)
{
    auto list = SampleArmyList();
    writer.SetArmyList(list);
    // A stale reference: its own data differs from the master's.
    auto stale = Reference(ListEntry(*list, QStringLiteral("Trooper")), 2);
    // Changes made on the reference's own copy are ignored. The report shows the master's name,
    // stats and description.
    stale->HeldUnit()->SetStatValue(CUnit::MV, 3);
    stale->HeldUnit()->SetName(QStringLiteral("TROOPER"));

    writer.ShowUnit(*stale);
    const QString text = QString::fromUtf8(Report());
    EXPECT_TRUE(text.contains(QStringLiteral("<b>Trooper x 2 (Officer +1)</b>"))) << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("<p>Line infantry</p>")));
    // MV 3 exists only on the stale copy, so no cell may show it.
    EXPECT_FALSE(text.contains(QStringLiteral(">3</td>")));
}

TEST_F(ReportWriterTest, SquadReferenceKeepsItsQuantityAndDescriptionAndShowsTheRestFromItsMaster)
{
    auto list = SampleArmyList();
    writer.SetArmyList(list);
    auto stale = Reference(ListEntry(*list, QStringLiteral("Strike Team")), 2);
    auto squad = stale->HeldMultUnit();
    squad->SetName(QStringLiteral("STRIKE TEAM"));
    squad->SetDescr(QStringLiteral("Roster note"));
    // The member is removed from the reference's copy only.
    squad->Remove(2); // the master still has its drone

    writer.ShowUnit(*stale);

    const QString text = QString::fromUtf8(Report());
    EXPECT_TRUE(text.contains(QStringLiteral("<H3>Strike Team x 2</H3>"))) << text.toStdString();
    // Name, cost and members come from the master. Only the quantity and the description come from
    // the squad given.
    EXPECT_TRUE(text.contains(QStringLiteral("PTS (TOT: 101)"))) << "the master's cost";
    EXPECT_TRUE(text.contains(QStringLiteral("<b>Drone</b>"))) << "the master's members";
    EXPECT_TRUE(text.endsWith(QStringLiteral("<p>Roster note</p>\r\n</FONT></BODY>\r\n</HTML>\r\n\r\n")))
        << "the description of the squad given";
}

TEST_F(ReportWriterTest, WithoutArmyListReferencesShowTheirOwnData)
{
    auto list = SampleArmyList();
    auto reference = Reference(ListEntry(*list, QStringLiteral("Trooper")));
    reference->SetName(QStringLiteral("Lost Trooper"));
    // No army list was set, so there is no master to look up. The reference's own renamed data
    // shows, with nothing marked not found.
    writer.ShowUnit(*reference);
    const QString text = QString::fromUtf8(Report());
    EXPECT_TRUE(text.contains(QStringLiteral("<b>Lost Trooper (Officer +1)</b>")));
    EXPECT_FALSE(text.contains(QStringLiteral("DATA NOT FOUND")));
}

TEST_F(ReportWriterTest, ReferenceToAnEntryOfTheOtherKindIsNotFound)
{
    auto list = SampleArmyList();
    writer.SetArmyList(list);
    // A unit reference named like the squad, and a squad reference named
    // like a unit, inside a squad block too.
    auto unitNamedLikeSquad = Reference(Entry(Unit(QStringLiteral("Strike Team"), CUnit::Infantry)));
    // Lookup matches the kind of entry as well as the name. A unit reference named like the squad
    // finds nothing and is marked in both its row and its description.
    writer.ShowUnit(*unitNamedLikeSquad);
    EXPECT_TRUE(QString::fromUtf8(Report()).contains(QStringLiteral("<b>Strike Team DATA NOT FOUND</b>")));
    EXPECT_TRUE(QString::fromUtf8(Report()).contains(QStringLiteral("<p>DATA NOT FOUND</p>")));

    auto squadNamedLikeUnit = std::make_shared<CMultUnit>();
    squadNamedLikeUnit->SetName(QStringLiteral("Trooper"));
    squadNamedLikeUnit->SetDescr(QStringLiteral("own description"));
    squadNamedLikeUnit->Add(Reference(Entry(Unit(QStringLiteral("Hover Tank"), CUnit::Infantry))));
    squadNamedLikeUnit->SetFullInfo(false);
    writer.ShowMultiUnit(*squadNamedLikeUnit);
    const QString squad = QString::fromUtf8(Report());
    EXPECT_TRUE(squad.contains(QStringLiteral("<H3>Trooper DATA NOT FOUND</H3>")));
    EXPECT_TRUE(squad.contains(QStringLiteral("<p>own description</p>"))) << "a squad keeps its own description";
    // Though the squad itself is not found, its members are still written, each from its own
    // master.
    EXPECT_TRUE(squad.contains(QStringLiteral("<b>Hover Tank</b>"))) << "members still find their masters";
    EXPECT_TRUE(messages.messages().isEmpty());
}

// ---- Failures ------------------------------------------------------------------

TEST_F(ReportWriterTest, SquadErrorIsReportedOnceAndTheDocumentStillShown)
{
    auto squad = std::make_shared<CMultUnit>();
    squad->SetName(QStringLiteral("Broken Squad"));
    auto member = Entry(Unit(QStringLiteral("Member"), CUnit::Infantry));
    squad->Add(member);
    // An entry emptied behind the list's back fails every cost read.
    squad->Item(1)->NewUnit(CGenUnit::None);

    // The error is reported once with the critical icon, and the document is still completed and
    // shown.
    writer.ShowMultiUnit(*squad);

    ASSERT_EQ(messages.messages().size(), 1);
    EXPECT_EQ(messages.messages()[0].text, QStringLiteral("Error while retrieving information for unit: Broken Squad"));
    EXPECT_EQ(messages.messages()[0].icon, vb::MsgIcon::Critical);
    EXPECT_TRUE(Report().endsWith("</FONT></BODY>\r\n</HTML>\r\n\r\n"));
    EXPECT_EQ(shown, QStringList({QString()}));
}

TEST_F(ReportWriterTest, SquadErrorInsideARosterSkipsOnlyThatSquad)
{
    auto list = SampleArmyList();
    writer.SetArmyList(list);
    CArmyRoster roster;
    roster.SetName(QStringLiteral("Raid Force"));
    roster.Add(Reference(ListEntry(*list, QStringLiteral("Strike Team"))));
    roster.Add(Reference(ListEntry(*list, QStringLiteral("Sentinel"))));
    // The roster's own copy stays sound; its master fails every cost read.
    ListEntry(*list, QStringLiteral("Strike Team"))->HeldMultUnit()->Item(1)->NewUnit(CGenUnit::None);

    writer.ShowArmyRoster(roster);

    EXPECT_EQ(messages.texts(),
              QStringList({QStringLiteral("Error while retrieving information for unit: Strike Team")}));
    const QString text = QString::fromUtf8(Report());
    // The failed squad's block is left out, but its separator stays. So two entries still give two
    // separators.
    EXPECT_FALSE(text.contains(QStringLiteral("<H3>Strike Team</H3>")));
    EXPECT_TRUE(text.contains(QStringLiteral("<b>Sentinel</b>"))) << "the roster goes on after the squad";
    EXPECT_EQ(text.split(QStringLiteral("\r\n")).count(QStringLiteral("<HR><BR>")), 2)
        << "each entry still gets its separator";
    EXPECT_TRUE(text.endsWith(QStringLiteral("</FONT></BODY>\r\n</HTML>\r\n\r\n")));
    EXPECT_EQ(shown, QStringList({QString()}));
}

TEST_F(ReportWriterTest, ReportFileThatCannotBeWrittenWarnsAndShowsAnEmptyPage)
{
    struct Case {
        const char* what;
        QString path;
    };
    const Case cases[] = {
        {"missing folder", folder.filePath(QStringLiteral("no/such/folder/tmproster.html"))},
        {"full disk", QStringLiteral("/dev/full")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The full-disk case is skipped where /dev/full is missing.
        if (c.path == QStringLiteral("/dev/full") && !QFile::exists(c.path))
            continue;
        messages.clear();
        CReportWriter failing(c.path);
        int failingBlanks = 0;
        bool failingShown = false;
        failing.SetShowBlankHook([&] { ++failingBlanks; });
        failing.SetShowFileHook([&](const QString&) { failingShown = true; });

        failing.ShowArmyList(*SampleArmyList());

        EXPECT_EQ(messages.texts(), QStringList({QStringLiteral("Error while writing the report.")}));
        EXPECT_EQ(messages.messages().value(0).icon, vb::MsgIcon::Exclamation);
        // A write failure warns once, shows a blank page instead of the file, and leaves no
        // document open.
        EXPECT_EQ(failingBlanks, 1);
        EXPECT_FALSE(failingShown);
        EXPECT_FALSE(failing.IsOpen(1)) << "no document stays open";
    }
}

TEST_F(ReportWriterTest, EmptyEntryWritesNothing)
{
    CGenUnit empty;
    // An entry holding nothing writes no file and calls no hook.
    writer.ShowUnit(empty);
    EXPECT_FALSE(QFile::exists(writer.TemporaryPath()));
    EXPECT_TRUE(shown.isEmpty());
}

// ---- Squads in squads ------------------------------------------------------------

// A squad named name whose members are reference squads named members, not
// yet refreshed.
std::shared_ptr<CGenUnit> SquadOfReferences(const QString& name, const QStringList& members)
{
    // The members are empty squads carrying only a name, so anything shown for them must be looked
    // up by that name in the army list.
    auto squad = std::make_shared<CMultUnit>();
    squad->SetName(name);
    for (const QString& member : members) {
        auto reference = std::make_shared<CMultUnit>();
        reference->SetName(member);
        squad->Add(Entry(reference));
    }
    return Entry(squad);
}

int SquadRows(const QString& text, const QString& name)
{
    // Counts squad header rows whose whole text is this name. "A" does not match "A DATA NOT
    // FOUND", because the closing tag must follow the name directly.
    return int(text.count(QStringLiteral("<H3>") + name + QStringLiteral("</H3>")));
}

// A member standing for a squad whose block is open around it would write
// that block inside itself without end: it shows as not found, and the
// report ends.
TEST_F(ReportWriterTest, MembersStandingForASquadAroundThemAreNotFound)
{
    auto list = std::make_shared<CArmyList>();
    // A holds itself twice, while B and C hold each other.
    list->ArmyUnits()->Add(SquadOfReferences(QStringLiteral("A"), {QStringLiteral("A"), QStringLiteral("A")}));
    list->ArmyUnits()->Add(SquadOfReferences(QStringLiteral("B"), {QStringLiteral("C")}));
    list->ArmyUnits()->Add(SquadOfReferences(QStringLiteral("C"), {QStringLiteral("B")}));
    writer.SetArmyList(list);

    writer.ShowArmyList(*list);

    const QString text = QString::fromUtf8(Report());
    // A's block appears once. Both its members stand for A, which is open around them, so each is
    // marked instead of being expanded.
    EXPECT_EQ(SquadRows(text, QStringLiteral("A")), 1);
    EXPECT_EQ(SquadRows(text, QStringLiteral("A DATA NOT FOUND")), 2);
    // B shows C, whose member B is open around it; then C shows B likewise.
    EXPECT_EQ(SquadRows(text, QStringLiteral("B")), 2);
    EXPECT_EQ(SquadRows(text, QStringLiteral("C")), 2);
    EXPECT_EQ(SquadRows(text, QStringLiteral("B DATA NOT FOUND")), 1);
    EXPECT_EQ(SquadRows(text, QStringLiteral("C DATA NOT FOUND")), 1);
    EXPECT_TRUE(messages.messages().isEmpty());
    EXPECT_EQ(shown, QStringList({QString()}));
}

// Squads nest in the report as deep as a document holds them; a squad
// below that shows its row alone, marked.
TEST_F(ReportWriterTest, SquadsNestedBeyondTheCapShowTheirRowAlone)
{
    // At MaxNesting every level fits. One level more, and the innermost squad, Level 1, shows only
    // its row, marked, and Guard is never written.
    for (const int depth : {CMultUnit::MaxNesting, CMultUnit::MaxNesting + 1}) {
        SCOPED_TRACE(depth);
        auto inner = Entry(Unit(QStringLiteral("Guard"), CUnit::Infantry));
        std::shared_ptr<CMultUnit> squad;
        for (int level = 1; level <= depth; ++level) {
            squad = std::make_shared<CMultUnit>();
            squad->SetName(QStringLiteral("Level %1").arg(level));
            squad->Add(inner);
            inner->SetFullInfo(true); // written in full inside its squad
            inner = Entry(squad);
        }

        writer.ShowMultiUnit(*squad);

        const QString text = QString::fromUtf8(Report());
        const bool tooDeep = depth > CMultUnit::MaxNesting;
        EXPECT_EQ(SquadRows(text, QStringLiteral("Level 1")), tooDeep ? 0 : 1);
        EXPECT_EQ(SquadRows(text, QStringLiteral("Level 1 DATA NOT FOUND")), tooDeep ? 1 : 0);
        // Level 2 and the outermost level show in both cases.
        EXPECT_EQ(SquadRows(text, QStringLiteral("Level 2")), 1);
        EXPECT_EQ(SquadRows(text, QStringLiteral("Level %1").arg(depth)), 1);
        EXPECT_EQ(text.contains(QStringLiteral("<b>Guard</b>")), !tooDeep);
    }
    EXPECT_TRUE(messages.messages().isEmpty());
}

// ---- Squads that share squads ----------------------------------------------------

// The names shown by the rows of a report, squads and units alike, in order.
QStringList RowNames(const QString& text)
{
    // A row's name sits in the 250-wide cell, as H3 for squads and b for units. Whichever capture
    // matched is taken.
    static const QRegularExpression name(QStringLiteral(R"(width="250">(?:<H3>(.*?)</H3>|<b>(.*?)</b>)</td>)"));
    QStringList names;
    for (auto match = name.globalMatch(text); match.hasNext();) {
        const auto found = match.next();
        names.append(found.captured(1).isEmpty() ? found.captured(2) : found.captured(1));
    }
    return names;
}

// Squads that share squads without a ring, as a hand-made file can hold
// them: each of levels squads holds two references to the next, the
// innermost two to the unit "Guard". Named so that the list puts the
// outermost first ("D01" holds "D02") or the innermost first ("D01" holds
// "Guard"). Shown in full, the outermost would write 2^(levels + 1) rows.
std::shared_ptr<CArmyList> DiamondList(int levels, bool outermostFirst)
{
    const auto name = [&](int level) { // 1 the outermost
        // Names are zero-padded to two digits. With 30 levels and outermostFirst false, level 1 is
        // D30 and level 30 is D01.
        return QStringLiteral("D%1").arg(outermostFirst ? level : levels + 1 - level, 2, 10, QLatin1Char('0'));
    };
    auto list = std::make_shared<CArmyList>();
    list->SetName(QStringLiteral("Diamond"));
    list->ArmyUnits()->Add(Entry(Unit(QStringLiteral("Guard"), CUnit::Infantry)));
    for (int level = 1; level <= levels; ++level) {
        auto squad = std::make_shared<CMultUnit>();
        squad->SetName(name(level));
        for (int copy = 0; copy < 2; ++copy) {
            if (level < levels) {
                auto reference = std::make_shared<CMultUnit>();
                reference->SetName(name(level + 1));
                squad->Add(Entry(reference));
            } else {
                // The innermost squad refers to the Guard entry twice.
                squad->Add(Reference(ListEntry(*list, QStringLiteral("Guard"))));
            }
        }
        list->ArmyUnits()->Add(Entry(squad));
    }
    return list;
}

// Every squad block shows its members through their masters, so a report
// of squads sharing squads 30 levels deep wrote 2^31 rows. A document now
// writes no more member rows than its limit, the rows a higher limit writes
// first; every member beyond shows as not found, by its row alone.
TEST_F(ReportWriterTest, SquadsSharingSquadsWriteNoMoreMemberRowsThanTheLimit)
{
    constexpr int kLimit = 1000;
    struct Case {
        const char* what;
        // Entries of the list or roster that are not members of a squad.
        int topRows;
        std::function<void(const CArmyList&, const QString& outermost)> write;
    };
    // The top rows are 31 for the list (Guard plus 30 squads), 30 for the roster of squads, and 1
    // for the outermost squad shown alone.
    const std::vector<Case> cases = {
        {"army list", 31, [&](const CArmyList& list, const QString&) { writer.ShowArmyList(list); }},
        {"roster of every squad", 30,
         [&](const CArmyList& list, const QString&) {
             CArmyRoster roster;
             for (const auto& entry : *list.ArmyUnits()) {
                 if (entry->HeldMultUnit())
                     roster.Add(Reference(entry));
             }
             writer.ShowArmyRoster(roster);
         }},
        {"the outermost squad", 1,
         [&](const CArmyList& list, const QString& outermost) { writer.ShowUnit(*ListEntry(list, outermost)); }},
    };
    for (const bool outermostFirst : {true, false}) {
        SCOPED_TRACE(outermostFirst ? "outermost first" : "innermost first");
        const auto list = DiamondList(30, outermostFirst);
        const QString outermost = outermostFirst ? QStringLiteral("D01") : QStringLiteral("D30");
        writer.SetArmyList(list);
        for (const Case& c : cases) {
            SCOPED_TRACE(c.what);
            QStringList wider;
            {
                // A run with twice the limit records the rows that come first. The lower limit
                // must then write those same leading rows before its cut.
                const LimitOverride limit(CReportWriter::setMaxExpandedRowsOverride, 2 * kLimit);
                c.write(*list, outermost);
                wider = RowNames(QString::fromUtf8(Report()));
            }
            const LimitOverride limit(CReportWriter::setMaxExpandedRowsOverride, kLimit);
            // Running the same report twice shows that each document starts its count afresh.
            for (int time = 1; time <= 2; ++time) {
                SCOPED_TRACE(time); // each document has a limit of its own
                c.write(*list, outermost);
                const QStringList rows = RowNames(QString::fromUtf8(Report()));
                const qsizetype found = std::count_if(rows.begin(), rows.end(), [](const QString& row) {
                    return !row.contains(QStringLiteral("DATA NOT FOUND"));
                });
                // The rows found are the top rows plus exactly kLimit member rows; every other row
                // is marked.
                EXPECT_EQ(found, c.topRows + kLimit);
                // The members left of the squads open at the limit, and
                // those of each later entry: two a squad.
                EXPECT_LE(rows.size() - found, 2 * (30 + CMultUnit::MaxNesting));
                const qsizetype cut = std::find_if(rows.begin(), rows.end(), [](const QString& row) {
                                          return row.contains(QStringLiteral("DATA NOT FOUND"));
                                      }) - rows.begin();
                // The first marked row comes after at least half the limit, and every row before
                // it matches the wider run in order.
                ASSERT_GT(cut, kLimit / 2);
                EXPECT_EQ(rows.mid(0, cut), wider.mid(0, cut));
            }
        }
    }
    EXPECT_TRUE(messages.messages().isEmpty());
}

// Every member row of a document counts, at any depth; a member beyond the
// limit shows its own row, marked, and none of its members.
TEST_F(ReportWriterTest, TheMemberRowLimitCountsEveryMemberRow)
{
    auto list = SampleArmyList();
    writer.SetArmyList(list);
    auto taskForce = std::make_shared<CMultUnit>();
    taskForce->SetName(QStringLiteral("Task Force"));
    // The member rows in order are Trooper, Strike Team, then the team's Trooper and Drone, which
    // makes four in all.
    taskForce->Add(Reference(ListEntry(*list, QStringLiteral("Trooper")), 2));
    taskForce->Add(Reference(ListEntry(*list, QStringLiteral("Strike Team")), 2));
    const QString head = QStringLiteral("Task Force");
    const QString trooper = QStringLiteral("Trooper x 2 (Officer +1)");
    const QString team = QStringLiteral("Strike Team x 2");
    const QString teamTrooper = QStringLiteral("Trooper x 3 (Officer +1)");
    struct Case {
        qint64 limit;
        QStringList rows;
    };
    // With a limit of 4 all members fit. With 3, the fourth member, Drone, is marked. With 1,
    // Trooper takes the only row, and Strike Team is marked with its quantity and none of its
    // members.
    const std::vector<Case> cases = {
        {4, {head, trooper, team, teamTrooper, QStringLiteral("Drone")}},
        {3, {head, trooper, team, teamTrooper, QStringLiteral("Drone DATA NOT FOUND")}},
        {1, {head, trooper, QStringLiteral("Strike Team DATA NOT FOUND x 2")}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.limit);
        const LimitOverride limit(CReportWriter::setMaxExpandedRowsOverride, c.limit);
        writer.ShowMultiUnit(*taskForce);
        EXPECT_EQ(RowNames(QString::fromUtf8(Report())), c.rows);
    }
}

// A squad's cost is worked out once while a report is written, and afresh
// for the next report.
TEST_F(ReportWriterTest, SquadCostsFollowTheSquadFromOneReportToTheNext)
{
    auto list = SampleArmyList();
    writer.SetArmyList(list);
    const auto squad = ListEntry(*list, QStringLiteral("Strike Team"))->HeldMultUnit();
    // The expected text uses EquippedPointCost formatted with NumToStr, the same form the report
    // writes.
    const QString before = QStringLiteral("PTS (TOT: ") + MFileFormat::NumToStr(squad->EquippedPointCost());
    writer.ShowMultiUnit(*squad);
    EXPECT_TRUE(QString::fromUtf8(Report()).contains(before));

    // After a member is removed, the next report must show the new cost rather than one kept from
    // the previous report.
    squad->Remove(2);
    const QString after = QStringLiteral("PTS (TOT: ") + MFileFormat::NumToStr(squad->EquippedPointCost());
    ASSERT_NE(after, before);
    writer.ShowMultiUnit(*squad);
    EXPECT_TRUE(QString::fromUtf8(Report()).contains(after));
}

} // namespace
