/*
 * Tests two things: a row of values that can be read from or written to a quoted, comma-separated
 * text stream, and the support tables built from such rows. The tables read weapon, accessory and
 * unit classes from a file, write them back, and answer look-ups by class. Row tests use in-memory
 * and temporary-file streams. Table tests read either the full authored table or a small test
 * table. The small table is often edited in memory and written to a temporary file first. Each
 * test then checks the stored classes and the messages the recording service collected.
 */
#include "CAccessory.h"
#include "CEqItem.h"
#include "CSuppTables.h"
#include "CTuple.h"
#include "CWeapon.h"
#include "RecordingMessageService.h"
#include "platform/SeqTextReader.h"
#include "platform/SeqTextWriter.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// The macro's string literal is joined to the relative part, so the path climbs three levels from
// the test data folder to the authored table.
const QString kAuthoredTable =
    QStringLiteral(VELDMARK_TEST_DATA_DIR "/../../../resources/suppdata/SuppData.txt");
// The look-up tests depend on this table's rows, such as Rifle at 5, Machine Gun at 7.5 and
// Shotgun at " 6.5".
const QString kSmallTable = QStringLiteral(VELDMARK_TEST_DATA_DIR "/supp_small.txt");

// If the file cannot be opened this returns an empty array, so a file that is missing compares
// equal to one that is empty.
QByteArray readAll(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Succeeds only when the file opens and every byte is written; a short write counts as a failure.
bool writeAll(const QString& path, const QByteArray& data)
{
    QFile f(path);
    return f.open(QIODevice::WriteOnly) && f.write(data) == data.size();
}

// Everything after the version header line, whose numbers name the program
// that wrote the file.
QByteArray withoutHeader(const QByteArray& text)
{
    // When there is no newline, indexOf gives -1 and mid(0) keeps the whole text. A file with a
    // single line is therefore compared in full.
    return text.mid(text.indexOf('\n') + 1);
}

} // namespace

// ---------------------------------------------------------------- CTuple

TEST(TupleTest, PositionsOutsideElementsAreEmptyAndIgnored)
{
    // A default row has two positions. Writes to positions outside 0 to Elements() - 1, such as 2
    // or -1, are dropped, and reads there give an invalid QVariant.
    CTuple t;
    EXPECT_EQ(t.Elements(), 2);
    t.SetElement(0, QStringLiteral("Rifle"));
    t.SetElement(1, QStringLiteral("5"));
    t.SetElement(2, QStringLiteral("lost"));
    t.SetElement(-1, QStringLiteral("lost"));
    EXPECT_FALSE(t.Element(2).isValid());
    EXPECT_FALSE(t.Element(-1).isValid());

    t.SetElements(3); // grows, keeping what fits
    EXPECT_EQ(t.Element(1).toString(), QStringLiteral("5"));
    EXPECT_FALSE(t.Element(2).isValid());

    // Shrinking to one position hides position 1 from Element.
    t.SetElements(1);
    EXPECT_FALSE(t.Element(1).isValid());
    // The count only limits access. After shrinking to 0 and growing back to 2, position 0 still
    // reads "Rifle".
    t.SetElements(0); // stored, but every position is now out of range
    EXPECT_EQ(t.Elements(), 0);
    EXPECT_FALSE(t.Element(0).isValid());
    t.SetElements(2);
    EXPECT_EQ(t.Element(0).toString(), QStringLiteral("Rifle")) << "a count of 0 keeps the values";
}

// Each value is written quoted, with commas between values and CRLF at the end, even the number
// 7.5. Passing true puts the count first. A row with zero positions writes only CRLF, and a
// default row writes two empty quoted values.
TEST(TupleTest, WritesOneQuotedLine)
{
    QTemporaryDir dir;
    const QString file = dir.filePath("rows.txt");
    CTuple pair;
    pair.SetElement(0, QStringLiteral("Machine Gun"));
    pair.SetElement(1, 7.5);
    CTuple none;
    none.SetElements(0);
    CTuple blank; // two empty values

    vb::SeqTextWriter out;
    out.open(file);
    EXPECT_TRUE(pair.WriteInfo(out, false));
    EXPECT_TRUE(pair.WriteInfo(out, true));
    EXPECT_TRUE(none.WriteInfo(out, false));
    EXPECT_TRUE(blank.WriteInfo(out, false));
    out.close();
    EXPECT_EQ(readAll(file), QByteArray("\"Machine Gun\",\"7.5\"\r\n"
                                        "2,\"Machine Gun\",\"7.5\"\r\n"
                                        "\r\n"
                                        "\"\",\"\"\r\n"));
}

// Fields may span lines: a four-position row takes "Rifle", "10" and "20" from one line and "30"
// from the next. Values come back as strings. In a counted read, the leading 3 resizes the row.
TEST(TupleTest, ReadsFieldsAcrossLinesAsText)
{
    vb::SeqTextReader in;
    in.openText(QStringLiteral("\"Rifle\",\"10\",\"20\"\r\n\"30\"\r\n3,\"a\",\"b\",\"c\"\r\n"));
    CTuple ranges;
    ranges.SetElements(4);
    ASSERT_TRUE(ranges.ReadInfo(in, false)) << "a line end separates fields like a comma";
    EXPECT_EQ(ranges.Element(3), QVariant(QStringLiteral("30")));

    CTuple counted; // the count replaces the two values it had
    ASSERT_TRUE(counted.ReadInfo(in, true));
    EXPECT_EQ(counted.Elements(), 3);
    EXPECT_EQ(counted.Element(2), QVariant(QStringLiteral("c")));
}

// A read that hits the end of the file fails but keeps the values read before that point. Counted
// reads reject counts of 0, -2 and 40000.
TEST(TupleTest, ReadFailuresKeepWhatWasRead)
{
    vb::SeqTextReader in;
    in.openText(QStringLiteral("\"Rifle\""));
    CTuple pair;
    EXPECT_FALSE(pair.ReadInfo(in, false)) << "end of file";
    EXPECT_EQ(pair.Element(0).toString(), QStringLiteral("Rifle"));

    for (const char* text : {"0,\"a\"", "-2,\"a\"", "40000,\"a\""}) {
        vb::SeqTextReader bad;
        bad.openText(QString::fromLatin1(text));
        CTuple t;
        EXPECT_FALSE(t.ReadInfo(bad, true)) << text;
    }
}

// ----------------------------------------------------------- CSuppTables

class SuppTablesTest : public ::testing::Test {
protected:
    // Each call writes to a new name (plain1.tmp, plain2.tmp and so on), so several edited copies
    // in one test never overwrite each other.
    QString write(const QByteArray& text)
    {
        const QString file = m_dir.filePath(QStringLiteral("plain%1.tmp").arg(++m_files));
        EXPECT_TRUE(writeAll(file, text));
        return file;
    }

    // By declaration order, the message service is constructed before the tables and destroyed
    // after them.
    RecordingMessageService m_messages;
    QTemporaryDir m_dir;
    CSuppTables m_tables;
    int m_files = 0;
};

// The authored table must read without any message. It must have exactly these three unit classes
// and class counts within the given ranges. Every weapon class needs a positive base cost, a
// four-value penetration row and at least one unit allowed to carry it. Every accessory class also
// needs at least one unit allowed to carry it.
TEST_F(SuppTablesTest, AuthoredTableReadsWithoutAMessageAndHangsTogether)
{
    ASSERT_TRUE(m_tables.ReadInfo(kAuthoredTable));
    EXPECT_TRUE(m_messages.texts().isEmpty()) << qPrintable(m_messages.texts().join('\n'));

    EXPECT_EQ(m_tables.UnitClasses(), QStringList({"Infantry", "Vehicle", "Robot"}));
    EXPECT_GE(m_tables.WeaponClasses().size(), 12);
    EXPECT_LE(m_tables.WeaponClasses().size(), 20);
    EXPECT_GE(m_tables.AccessoryClasses().size(), 6);
    EXPECT_LE(m_tables.AccessoryClasses().size(), 10);
    EXPECT_TRUE(m_tables.AccessoryClasses().contains(QStringLiteral("Individual Armour")));

    for (const QString& weaponClass : m_tables.WeaponClasses()) {
        bool ok = false;
        EXPECT_GT(m_tables.GetBasePointCost(weaponClass, &ok), 0) << qPrintable(weaponClass);
        EXPECT_TRUE(ok) << qPrintable(weaponClass);
        const auto pen = m_tables.GetPenCategories(weaponClass);
        ASSERT_TRUE(pen) << qPrintable(weaponClass);
        EXPECT_EQ(pen->Elements(), 4);
        bool anyUnit = false;
        CWeapon weapon;
        weapon.SetWeaponClass(weaponClass);
        for (const QString& unitClass : m_tables.UnitClasses())
            anyUnit = anyUnit || m_tables.IsEqAllowed(weapon, unitClass);
        EXPECT_TRUE(anyUnit) << qPrintable(weaponClass) << " is carried by nobody";
    }
    for (const QString& accClass : m_tables.AccessoryClasses()) {
        bool anyUnit = false;
        CAccessory accessory;
        accessory.SetAccClass(accClass);
        for (const QString& unitClass : m_tables.UnitClasses())
            anyUnit = anyUnit || m_tables.IsEqAllowed(accessory, unitClass);
        EXPECT_TRUE(anyUnit) << qPrintable(accClass) << " is carried by nobody";
    }
    // The Get look-ups show a message when a class is missing, so an empty log confirms that each
    // look-up above succeeded.
    EXPECT_TRUE(m_messages.texts().isEmpty()) << "every look-up found its class";
}

// Writing reproduces the authored file byte for byte, apart from its first (header) line. Reading
// the copy gives the same weapon classes in the same order.
TEST_F(SuppTablesTest, WriteInfoGivesBackTheAuthoredText)
{
    ASSERT_TRUE(m_tables.ReadInfo(kAuthoredTable));
    const QString copy = m_dir.filePath("copy.tmp");
    ASSERT_TRUE(m_tables.WriteInfo(copy));
    EXPECT_EQ(withoutHeader(readAll(copy)), withoutHeader(readAll(kAuthoredTable)));

    CSuppTables again;
    EXPECT_TRUE(again.ReadInfo(copy));
    EXPECT_EQ(again.WeaponClasses(), m_tables.WeaponClasses());
    EXPECT_TRUE(m_messages.texts().isEmpty());
}

// The second read would fail with the duplicate-key error if it added rows to the tables left by
// the first read.
TEST_F(SuppTablesTest, ReadingAgainStartsFromEmptyTables)
{
    ASSERT_TRUE(m_tables.ReadInfo(kSmallTable));
    ASSERT_TRUE(m_tables.ReadInfo(kSmallTable)) << "no key may clash with the previous read";
    EXPECT_EQ(m_tables.UnitClasses(), QStringList({"Infantry", "Vehicle"}));
    EXPECT_TRUE(m_messages.texts().isEmpty());
}

// An empty section is its tag with count 0, followed directly by the next tag. A negative count
// such as -3 is also read as a section with no rows, so the edit removes the one row that followed
// "#CUA".
TEST_F(SuppTablesTest, EmptyAndNegativeSectionsAreTheirTagLineAlone)
{
    const QByteArray text = readAll(kSmallTable);
    ASSERT_TRUE(text.contains("\"#CWRan\",0\r\n\"#CWPen\""));
    ASSERT_TRUE(m_tables.ReadInfo(write(text)));

    QByteArray negative = text;
    negative.replace("\"#CUA\",1\r\n\"infantry\",\"INDIVIDUAL ARMOUR\"", "\"#CUA\",-3");
    EXPECT_TRUE(m_tables.ReadInfo(write(negative)));
    EXPECT_TRUE(m_messages.texts().isEmpty());
}

TEST_F(SuppTablesTest, ReadFailuresShowOneMessageEach)
{
    const QByteArray good = readAll(kSmallTable);
    // Checking that the text to replace exists keeps a changed data file from turning a case into
    // an unedited, passing read.
    const auto replaced = [&good](const char* from, const char* to) {
        QByteArray t = good;
        EXPECT_TRUE(t.contains(from)) << from;
        return t.replace(from, to);
    };
    // Keeps the text up to and including the marker. For example, cutting after "\"Machine
    // Gun\",\"2\"" ends the file in the middle of a row, before its CRLF.
    const auto cutAfter = [&good](const char* last) {
        EXPECT_TRUE(good.contains(last)) << last;
        return good.left(good.indexOf(last) + qstrlen(last));
    };
    struct Case {
        const char* what;
        QByteArray text;
        QString message;
    };
    // Tags are compared with case, so lower-case tags give this message with number 0 and no text.
    // Class keys are compared without case, so "INFANTRY" clashes with "Infantry" and "rifle"
    // clashes with "Rifle". A file ending inside a class section gives the past-end message, while
    // one ending inside a row section gives this one.
    const QString mismatch = QStringLiteral("Error while reading support tables (0: ).");
    const QString duplicate = QStringLiteral(
        "Error while reading support tables (457: This key is already associated with an element of this collection).");
    const QString pastEnd = QStringLiteral("Error while reading support tables (62: Input past end of file).");
    const Case cases[] = {
        {"header tag in lower case", replaced("\"#IV_VER\"", "\"#iv_ver\""), mismatch},
        {"section tag in lower case", replaced("\"#CW\",4", "\"#cw\",4"), mismatch},
        {"sections out of order", replaced("\"#CWRan\",0\r\n\"#CWPen\"", "\"#CWPen\",0\r\n\"#CWRan\""), mismatch},
        {"two unit classes differing in case", replaced("\"Vehicle\"\r\n", "\"INFANTRY\"\r\n"), duplicate},
        {"two base-point rows of one class", replaced("\"Shotgun\",\" 6.5\"", "\"rifle\",\" 6.5\""), duplicate},
        {"file ends inside a class section", cutAfter("\"Machine Gun\"\r\n"), pastEnd},
        {"file ends inside a row section", cutAfter("\"Rifle\",\"5\"\r\n"), mismatch},
        {"file ends inside a row", cutAfter("\"Machine Gun\",\"2\""), mismatch},
        {"empty file", "", pastEnd},
        {"a count that is not a number", replaced("\"#CW\",4", "\"#CW\",\"four\""),
         QStringLiteral("Error while reading support tables (13: Type mismatch).")},
    };
    // Clearing before each case, and writing each case to a fresh file, means the single message
    // counted belongs to this case alone.
    for (const Case& c : cases) {
        m_messages.clear();
        EXPECT_FALSE(m_tables.ReadInfo(write(c.text))) << c.what;
        ASSERT_EQ(m_messages.messages().size(), 1) << c.what;
        EXPECT_EQ(m_messages.messages()[0].text, c.message) << c.what;
        EXPECT_EQ(m_messages.messages()[0].icon, vb::MsgIcon::Exclamation) << c.what;
    }

    m_messages.clear();
    EXPECT_FALSE(m_tables.ReadInfo(m_dir.filePath("missing.tmp")));
    EXPECT_EQ(m_messages.texts(), QStringList({"Error while reading support tables (53: File not found)."}));
}

// The read fails at the lower-cased accessory tag. The two unit classes and four weapon classes
// read before that point stay stored, so sections are kept as they are read.
TEST_F(SuppTablesTest, FailedReadKeepsWhatCameBefore)
{
    QByteArray text = readAll(kSmallTable);
    text.replace("\"#CA\",2", "\"#ca\",2");
    EXPECT_FALSE(m_tables.ReadInfo(write(text)));
    EXPECT_EQ(m_tables.UnitClasses(), QStringList({"Infantry", "Vehicle"}));
    EXPECT_EQ(m_tables.WeaponClasses().size(), 4);
    EXPECT_TRUE(m_tables.AccessoryClasses().isEmpty());
}

// The folder does not exist, so the file cannot be created. Only the start and end of the message
// text are checked.
TEST_F(SuppTablesTest, WriteFailureShowsTheMessage)
{
    EXPECT_FALSE(m_tables.WriteInfo(m_dir.filePath("no such folder/SuppData.tmp")));
    ASSERT_EQ(m_messages.messages().size(), 1);
    EXPECT_TRUE(m_messages.messages()[0].text.startsWith("Error while writing support tables ("));
    EXPECT_TRUE(m_messages.messages()[0].text.endsWith(")."));
    EXPECT_EQ(m_messages.messages()[0].icon, vb::MsgIcon::Exclamation);
}

TEST_F(SuppTablesTest, BasePointCostRoundsHalvesToEven)
{
    ASSERT_TRUE(m_tables.ReadInfo(kSmallTable));
    struct Case {
        const char* weaponClass;
        int points;
        bool ok;
    };
    const Case cases[] = {
        {"Rifle", 5, true},
        {"Machine Gun", 8, true}, // 7.5
        {"Shotgun", 6, true},     // " 6.5": blanks skipped
        {"SHOTGUN", 6, true},
        {"Banner Pole", 0, true}, // "none" is no number
        {"Siege Gun", -1, false}, // 40000 is beyond 16 bits
        {"Laser", -1, false},
    };
    for (const Case& c : cases) {
        const std::optional<int16_t> found = m_tables.FindBasePointCost(QString::fromLatin1(c.weaponClass));
        EXPECT_EQ(found.has_value(), c.ok) << c.weaponClass;
        EXPECT_EQ(found.value_or(-1), c.points) << c.weaponClass;
        EXPECT_TRUE(m_messages.messages().isEmpty()) << "the quiet look-up, " << c.weaponClass;

        // ok starts as the opposite of the expected result, which proves that Get writes it
        // whether the look-up succeeds or fails.
        bool ok = !c.ok;
        EXPECT_EQ(m_tables.GetBasePointCost(QString::fromLatin1(c.weaponClass), &ok), c.points) << c.weaponClass;
        EXPECT_EQ(ok, c.ok) << c.weaponClass;
        if (c.ok) {
            EXPECT_TRUE(m_messages.messages().isEmpty()) << c.weaponClass;
        } else {
            ASSERT_EQ(m_messages.messages().size(), 1) << c.weaponClass;
            EXPECT_EQ(m_messages.messages()[0].text,
                      QStringLiteral("Invalid Weapon Class: \"%1\".").arg(QString::fromLatin1(c.weaponClass)));
            EXPECT_EQ(m_messages.messages()[0].icon, vb::MsgIcon::Critical);
        }
        m_messages.clear();
    }
}

// The look-up matches without case and hands out the stored row itself, so each call returns the
// same pointer. Shotgun has no penetration row, so both calls return null, and only Get shows a
// critical message.
TEST_F(SuppTablesTest, PenCategoriesHandOutTheStoredRow)
{
    ASSERT_TRUE(m_tables.ReadInfo(kSmallTable));
    const auto pen = m_tables.GetPenCategories(QStringLiteral("machine GUN"));
    ASSERT_TRUE(pen);
    EXPECT_EQ(pen->Element(3), QVariant(QStringLiteral("5")));
    EXPECT_EQ(m_tables.GetPenCategories(QStringLiteral("Machine Gun")), pen);
    EXPECT_EQ(m_tables.FindPenCategories(QStringLiteral("MACHINE gun")), pen);
    EXPECT_EQ(m_tables.FindPenCategories(QStringLiteral("Shotgun")), nullptr);
    EXPECT_TRUE(m_messages.texts().isEmpty()) << "the quiet look-ups show nothing";

    EXPECT_EQ(m_tables.GetPenCategories(QStringLiteral("Shotgun")), nullptr);
    ASSERT_EQ(m_messages.messages().size(), 1);
    EXPECT_EQ(m_messages.messages()[0].text, QStringLiteral("Invalid Weapon Class: \"Shotgun\"."));
    EXPECT_EQ(m_messages.messages()[0].icon, vb::MsgIcon::Critical);
}

// Permission compares the item's class and the unit class without case. An accessory carrying the
// weapon class "Rifle" is refused. An empty CEqItem is refused, and a filled one is judged by the
// item it holds. None of these checks shows a message.
TEST_F(SuppTablesTest, EquipmentIsAllowedWithoutRegardToCase)
{
    ASSERT_TRUE(m_tables.ReadInfo(kSmallTable));
    const auto rifle = std::make_shared<CWeapon>();
    rifle->SetWeaponClass(QStringLiteral("rifle"));
    const auto mg = std::make_shared<CWeapon>();
    mg->SetWeaponClass(QStringLiteral("Machine Gun"));
    const auto armour = std::make_shared<CAccessory>();
    armour->SetAccClass(QStringLiteral("Individual Armour"));
    const auto scope = std::make_shared<CAccessory>();
    scope->SetAccClass(QStringLiteral("Scope"));

    EXPECT_TRUE(m_tables.IsEqAllowed(*rifle, QStringLiteral("INFANTRY")));
    EXPECT_FALSE(m_tables.IsEqAllowed(*rifle, QStringLiteral("Vehicle")));
    EXPECT_TRUE(m_tables.IsEqAllowed(*mg, QStringLiteral("vehicle")));
    EXPECT_FALSE(m_tables.IsEqAllowed(*mg, QStringLiteral("Infantry")));
    EXPECT_TRUE(m_tables.IsEqAllowed(*armour, QStringLiteral("Infantry")));
    EXPECT_FALSE(m_tables.IsEqAllowed(*scope, QStringLiteral("Infantry")));
    EXPECT_FALSE(m_tables.IsEqAllowed(*armour, QStringLiteral("Vehicle")));
    // A weapon class never counts as an accessory class and the other way round.
    armour->SetAccClass(QStringLiteral("Rifle"));
    EXPECT_FALSE(m_tables.IsEqAllowed(*armour, QStringLiteral("Infantry")));

    CEqItem entry;
    EXPECT_FALSE(m_tables.IsEqAllowed(entry, QStringLiteral("Infantry"))) << "an empty entry";
    entry.SetItem(rifle);
    EXPECT_TRUE(m_tables.IsEqAllowed(entry, QStringLiteral("Infantry")));
    entry.SetItem(scope);
    EXPECT_FALSE(m_tables.IsEqAllowed(entry, QStringLiteral("Infantry")));
    EXPECT_TRUE(m_messages.texts().isEmpty());
}
