/*
 * Checks how the three documents (equipment tables, army lists and rosters) are written to and
 * read from their text files. The builders below must run in order: the tables first, then a list
 * whose units hold clones of table entries, then a roster of clones of list units. Tests compare
 * written bytes with a stored worked example or with a second write. They trace costs through a
 * read, edit the worked example's text to see how reads fail, and check that failed saves leave
 * existing files and folders as they were.
 */
#include "CAccessory.h"
#include "CArmyList.h"
#include "CArmyRoster.h"
#include "CArmyTables.h"
#include "CEqItem.h"
#include "CEqList.h"
#include "CGenUnit.h"
#include "CMultUnit.h"
#include "CUnit.h"
#include "CUnitList.h"
#include "CWeapon.h"
#include "records_test_support.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <random>
#include <unistd.h>

namespace {

using records_test::readBytes;
using records_test::writeBytes;

// Costs pass through number text of 15 significant digits.
::testing::AssertionResult sameCost(double actual, double expected)
{
    // The tolerance scales with the expected value and is never below 1e-12, so for an expected 27
    // the gap may be up to 2.7e-11. Plain equality would fail on the last digits lost when a cost
    // is written as text and parsed back.
    if (std::abs(actual - expected) <= 1e-12 * std::max(1.0, std::abs(expected)))
        return ::testing::AssertionSuccess();
    // Both values are printed to 17 significant digits, so a gap smaller than the default output
    // precision still shows in the failure message.
    return ::testing::AssertionFailure() << QString::number(actual, 'g', 17).toStdString() << " vs "
                                         << QString::number(expected, 'g', 17).toStdString();
}

// VELDMARK_TEST_DATA_DIR must expand to a string literal, because it is joined to "/" by literal
// concatenation inside QStringLiteral.
QString fixturePath(const QString& name)
{
    return QStringLiteral(VELDMARK_TEST_DATA_DIR "/") + name;
}

// ---- sample documents holding every record kind ----

std::shared_ptr<CEqItem> wrap(const std::shared_ptr<CWeapon>& weapon)
{
    // The four wrap overloads are chosen by argument type. Weapons and accessories go into a
    // CEqItem; single units and squads go into a CGenUnit, the entry types the lists hold.
    auto entry = std::make_shared<CEqItem>();
    entry->SetItem(weapon);
    return entry;
}

std::shared_ptr<CEqItem> wrap(const std::shared_ptr<CAccessory>& accessory)
{
    auto entry = std::make_shared<CEqItem>();
    entry->SetItem(accessory);
    return entry;
}

std::shared_ptr<CGenUnit> wrap(const std::shared_ptr<CUnit>& unit)
{
    auto entry = std::make_shared<CGenUnit>();
    entry->SetUnit(unit);
    return entry;
}

std::shared_ptr<CGenUnit> wrap(const std::shared_ptr<CMultUnit>& squad)
{
    auto entry = std::make_shared<CGenUnit>();
    entry->SetUnit(squad);
    return entry;
}

// Adds two weapons and two accessories. The list builders later look them up by upper-case keys
// such as "PLASMA GUN", so renaming one here breaks those lookups.
void fillTables(CArmyTables& tables)
{
    tables.SetName("Arsenal");
    tables.SetDescr("Weapons, accessories");

    auto plasma = std::make_shared<CWeapon>();
    plasma->SetName("Plasma Gun");
    plasma->SetDescr("hot, bright");
    plasma->SetWeaponClass("Rifle");
    plasma->SetBaseCost(10);
    plasma->SetPenMultiplier(1.5f);
    plasma->SetPen(3);
    plasma->SetAreaOfEffect(1);
    plasma->SetTargetingBonus(1);
    // Sets four weapon flags. The round-trip test checks that one of them reads back as set and
    // that ReducedRange, never set, reads back as clear.
    for (const int flag : {CWeapon::Flame, CWeapon::OneUse, CWeapon::NeedsReloading, CWeapon::AutomaticFire})
        plasma->SetWeaponProperty(flag, true);
    tables.ArmyWeapons()->Add(wrap(plasma));

    auto knife = std::make_shared<CWeapon>();
    knife->SetName("Knife");
    knife->SetWeaponClass("Close Combat Weapon");
    knife->SetBaseCost(1);
    knife->SetPenMultiplier(1);
    tables.ArmyWeapons()->Add(wrap(knife));

    auto armour = std::make_shared<CAccessory>();
    armour->SetName("Power Armour");
    armour->SetAccClass("Individual Armour");
    // The trooper in fillArmyList carries this armour, and this PF of 2 is what the round-trip
    // test expects as the trooper's own PF after reading.
    armour->SetPF(2);
    armour->SetAccProperty(CAccessory::IndividualArmour, true);
    // A fractional cost, which the round-trip test expects to read back as exactly 7.5.
    armour->SetPointCost(7.5);
    tables.ArmyAccessories()->Add(wrap(armour));

    auto scope = std::make_shared<CAccessory>();
    scope->SetName("Scope");
    scope->SetAccClass("Scope");
    scope->SetTargetingBonus(2);
    scope->SetAreaOfEffect(1);
    scope->SetAccProperty(CAccessory::OneUse, true);
    scope->SetAccProperty(CAccessory::NeedsReloading, true);
    scope->SetPointCost(3);
    tables.ArmyAccessories()->Add(wrap(scope));
}

// Units carry reference copies of table entries, as the editors make them.
void fillArmyList(CArmyList& list, const CArmyTables& tables, int16_t unitVersion)
{
    // unitVersion is set on both single units and changes how their cost is computed; the tests
    // pass 1 or 2. The patrol takes its members from these two units.
    list.SetName("Blue Legion");
    list.SetDescr("Every kind of record");
    list.SetPictureFile("/home/player/legion.png");

    auto trooper = std::make_shared<CUnit>();
    trooper->SetVersion(unitVersion);
    trooper->SetName("Trooper");
    trooper->SetDescr("line infantry");
    trooper->SetStatValue(CUnit::SS, 4);
    trooper->SetSpecialProp(CUnit::OfficerLevel, 1);
    trooper->SetSpecialProp(CUnit::Medic, 1);
    // Flyer and Ferocious are set to -1, and the round-trip test expects -1 for Flyer after
    // reading, so negative property values must survive the file.
    trooper->SetSpecialProp(CUnit::Flyer, -1);
    trooper->SetSpecialProp(CUnit::Ferocious, -1);
    trooper->AddItem(tables.ArmyWeapons()->Item(QStringLiteral("PLASMA GUN"))->Clone());
    trooper->AddItem(tables.ArmyAccessories()->Item(QStringLiteral("POWER ARMOUR"))->Clone());
    trooper->SetQuantity(2);
    list.ArmyUnits()->Add(wrap(trooper));

    auto walker = std::make_shared<CUnit>();
    walker->SetVersion(unitVersion);
    walker->SetUnitType(CUnit::Vehicle);
    walker->InitUnit();
    walker->SetName("Walker");
    walker->SetStatValue(CUnit::PF, 3);
    walker->SetStatValue(CUnit::SS, 5);
    walker->SetCrew(CUnit::PartiallyExposed, 1);
    walker->SetCrew(CUnit::FullyEnclosed, 2);
    walker->SetCrew(CUnit::LifeSupport, 1);
    walker->AddItem(tables.ArmyWeapons()->Item(QStringLiteral("KNIFE"))->Clone());
    walker->AddItem(tables.ArmyAccessories()->Item(QStringLiteral("SCOPE"))->Clone());
    list.ArmyUnits()->Add(wrap(walker));

    auto patrol = std::make_shared<CMultUnit>();
    patrol->SetName("Patrol");
    patrol->SetDescr("two of a kind");
    // Squad members are cloned from units already in the list, so Trooper and Walker must be added
    // before this point. The member's quantity of 3 and the squad's own quantity of 2 are kept
    // apart.
    auto member = list.ArmyUnits()->Item(QStringLiteral("TROOPER"))->Clone();
    member->SetQuantity(3);
    patrol->Add(member);
    patrol->Add(list.ArmyUnits()->Item(QStringLiteral("WALKER"))->Clone());
    patrol->SetQuantity(2);
    list.ArmyUnits()->Add(wrap(patrol));
}

void fillRoster(CArmyRoster& roster, const CArmyList& list)
{
    // Adds clones in the order Patrol, Trooper, Walker. The roster keeps that order and the tests
    // reach entries by position: item 1 is Patrol and item 2 is the Trooper with quantity 4.
    roster.SetName("Friday game");
    roster.SetDescr("1500 points");
    roster.SetPictureFile("/home/player/friday.png");
    roster.Add(list.ArmyUnits()->Item(QStringLiteral("PATROL"))->Clone());
    auto trooper = list.ArmyUnits()->Item(QStringLiteral("TROOPER"))->Clone();
    trooper->SetQuantity(4);
    roster.Add(trooper);
    roster.Add(list.ArmyUnits()->Item(QStringLiteral("WALKER"))->Clone());
}

class DocumentFileTest : public ::testing::Test {
protected:
    QString path(const QString& name) const { return dir.filePath(name); }

    // Each test gets its own temporary folder, removed with the fixture, so files written by one
    // test never meet another's.
    QTemporaryDir dir;
};

// ---- the worked example ----

// The army list of the format's worked example: Patrol (a squad of three
// Troopers) and Trooper, carrying a reference copy of Rifle.
void fillRedCompany(CArmyList& list)
{
    list.SetName("Red Company");
    list.SetDescr("Sample army");

    auto rifle = std::make_shared<CWeapon>();
    rifle->SetName("Rifle");
    rifle->SetKey("RIFLE"); // as cloned from the keyed equipment tables
    rifle->SetWeaponClass("Rifle");
    rifle->SetBaseCost(4);
    rifle->SetPenMultiplier(1);

    auto trooper = std::make_shared<CUnit>();
    trooper->SetName("Trooper");
    trooper->AddItem(wrap(rifle));
    list.ArmyUnits()->Add(wrap(trooper));

    // The member is cloned only after Trooper is in the list. Three of them at 5 points each give
    // the Patrol cost of 15 that the read test expects, and 3 × 9 = 27 with the rifle.
    auto member = list.ArmyUnits()->Item(QStringLiteral("TROOPER"))->Clone();
    member->SetQuantity(3);
    auto patrol = std::make_shared<CMultUnit>();
    patrol->SetName("Patrol");
    patrol->Add(member);
    list.ArmyUnits()->Add(wrap(patrol));
}

// The fixture holds the bytes the profile writer makes: UTF-8 text with CR LF
// line ends, the settings-file form the documents have always had.
TEST_F(DocumentFileTest, RedCompanyIsWrittenByteForByte)
{
    CArmyList list;
    fillRedCompany(list);
    ASSERT_TRUE(list.WriteInfo(path("red.i2l")));
    // The whole file is compared, so any change in key order, number format or line ends fails
    // here.
    EXPECT_EQ(readBytes(path("red.i2l")), readBytes(fixturePath("doc_red_company.i2l")));
}

TEST_F(DocumentFileTest, RedCompanyReadsBackWithItsObjectsAndCosts)
{
    CArmyList list;
    ASSERT_TRUE(list.ReadInfo(fixturePath("doc_red_company.i2l")));
    EXPECT_EQ(list.Name(), "Red Company");
    EXPECT_EQ(list.Descr(), "Sample army");
    EXPECT_EQ(list.PictureFile(), "");
    ASSERT_EQ(list.ArmyUnits()->Count(), 2);

    // Entries come back in key order, PATROL before TROOPER, although Trooper was added first;
    // positions 1 and 2 follow from the names.
    const auto patrol = list.ArmyUnits()->Item(1)->HeldMultUnit();
    ASSERT_TRUE(patrol);
    EXPECT_EQ(patrol->Key(), "PATROL");
    EXPECT_EQ(patrol->PointCost(), 15.0);
    EXPECT_EQ(patrol->EquippedPointCost(), 27.0);
    ASSERT_EQ(patrol->Count(), 1);
    const auto member = patrol->Item(1)->HeldUnit();
    ASSERT_TRUE(member);
    // The squad member comes back as a reference copy, not as a full unit record.
    EXPECT_FALSE(member->FullInfo());
    EXPECT_EQ(member->Quantity(), 3);

    const auto trooper = list.ArmyUnits()->Item(2)->HeldUnit();
    ASSERT_TRUE(trooper);
    EXPECT_TRUE(trooper->FullInfo());
    // Trooper costs 5 on its own; adding the rifle's 4 gives 9 equipped.
    EXPECT_EQ(trooper->PointCost(), 5.0);
    EXPECT_EQ(trooper->EquippedPointCost(), 9.0);
    ASSERT_EQ(trooper->EqList()->Count(), 1);
    const auto rifle = trooper->EqList()->Item(1)->HeldWeapon();
    ASSERT_TRUE(rifle);
    EXPECT_FALSE(rifle->FullInfo());
    EXPECT_EQ(rifle->WeaponClass(), "Rifle");
    EXPECT_EQ(rifle->PointCost(), 4.0);

    // Writing what was read gives the fixture's bytes again, so a read neither loses nor reorders
    // anything.
    ASSERT_TRUE(list.WriteInfo(path("again.i2l")));
    EXPECT_EQ(readBytes(path("again.i2l")), readBytes(fixturePath("doc_red_company.i2l")));
}

// ---- round trips ----

TEST_F(DocumentFileTest, EquipmentTablesRoundTrip)
{
    CArmyTables tables;
    fillTables(tables);
    ASSERT_TRUE(tables.WriteInfo(path("a.i2q")));

    CArmyTables read;
    ASSERT_TRUE(read.ReadInfo(path("a.i2q")));
    EXPECT_EQ(read.Name(), "Arsenal");
    EXPECT_EQ(read.Descr(), "Weapons, accessories");
    ASSERT_EQ(read.ArmyWeapons()->Count(), 2);
    ASSERT_EQ(read.ArmyAccessories()->Count(), 2);
    const auto plasma = read.ArmyWeapons()->Item(QStringLiteral("PLASMA GUN"))->HeldWeapon();
    const auto original = tables.ArmyWeapons()->Item(QStringLiteral("PLASMA GUN"))->HeldWeapon();
    EXPECT_EQ(plasma->Descr(), "hot, bright");
    EXPECT_EQ(plasma->PenMultiplier(), 1.5f);
    EXPECT_EQ(plasma->PointCost(), original->PointCost()); // recomputed from the same inputs
    EXPECT_TRUE(plasma->WeaponProperty(CWeapon::NeedsReloading));
    EXPECT_FALSE(plasma->WeaponProperty(CWeapon::ReducedRange));
    const auto armour = read.ArmyAccessories()->Item(QStringLiteral("POWER ARMOUR"))->HeldAccessory();
    EXPECT_EQ(armour->PointCost(), 7.5);
    EXPECT_TRUE(armour->AccProperty(CAccessory::IndividualArmour));
    EXPECT_EQ(armour->PF(), 2);

    // A second write from the read tables must match the first byte for byte.
    ASSERT_TRUE(read.WriteInfo(path("b.i2q")));
    EXPECT_EQ(readBytes(path("b.i2q")), readBytes(path("a.i2q")));
}

TEST_F(DocumentFileTest, ArmyListRoundTripWithMastersAndReferences)
{
    CArmyTables tables;
    fillTables(tables);
    CArmyList list;
    fillArmyList(list, tables, 2);
    ASSERT_TRUE(list.WriteInfo(path("a.i2l")));

    CArmyList read;
    ASSERT_TRUE(read.ReadInfo(path("a.i2l")));
    EXPECT_EQ(read.PictureFile(), "/home/player/legion.png");
    ASSERT_EQ(read.ArmyUnits()->Count(), 3);
    // Each entry must keep its class, and its costs must match within sameCost's tolerance rather
    // than exactly.
    for (const QString key : {"PATROL", "TROOPER", "WALKER"}) {
        const auto before = list.ArmyUnits()->Item(key);
        const auto after = read.ArmyUnits()->Item(key);
        EXPECT_EQ(after->GenUnitClass(), before->GenUnitClass()) << key.toStdString();
        EXPECT_TRUE(sameCost(after->PointCost(), before->PointCost())) << key.toStdString();
        EXPECT_TRUE(sameCost(after->EquippedPointCost(), before->EquippedPointCost())) << key.toStdString();
    }
    const auto trooper = read.ArmyUnits()->Item(QStringLiteral("TROOPER"))->HeldUnit();
    EXPECT_EQ(trooper->StatValue(CUnit::PF), 2); // the armour's PF, counted once
    EXPECT_EQ(trooper->SpecialProp(CUnit::Flyer), -1);
    EXPECT_EQ(trooper->Quantity(), 2);
    EXPECT_EQ(trooper->EqList()->Count(), 2);
    const auto walker = read.ArmyUnits()->Item(QStringLiteral("WALKER"))->HeldUnit();
    EXPECT_EQ(walker->UnitClass(), "Vehicle");
    EXPECT_EQ(walker->Crew(CUnit::FullyEnclosed), 2);
    const auto patrol = read.ArmyUnits()->Item(QStringLiteral("PATROL"))->HeldMultUnit();
    ASSERT_EQ(patrol->Count(), 2);
    // Squad members come back as reference copies.
    EXPECT_FALSE(patrol->Item(1)->FullInfo());

    ASSERT_TRUE(read.WriteInfo(path("b.i2l")));
    EXPECT_EQ(readBytes(path("b.i2l")), readBytes(path("a.i2l")));
}

TEST_F(DocumentFileTest, RosterRoundTripKeepsReferenceCosts)
{
    CArmyTables tables;
    fillTables(tables);
    CArmyList list;
    fillArmyList(list, tables, 2);
    CArmyRoster roster;
    fillRoster(roster, list);
    ASSERT_TRUE(roster.WriteInfo(path("a.i2r")));

    CArmyRoster read;
    ASSERT_TRUE(read.ReadInfo(path("a.i2r")));
    EXPECT_EQ(read.Name(), "Friday game");
    EXPECT_EQ(read.PictureFile(), "/home/player/friday.png");
    ASSERT_EQ(read.ArmyUnits()->Count(), 3);
    // A roster's list stays unsorted through a write and a read.
    EXPECT_FALSE(read.ArmyUnits()->Sorted());
    // Reference squads come without members; their stored costs stand.
    const auto patrol = read.ArmyUnits()->Item(1)->HeldMultUnit();
    ASSERT_TRUE(patrol);
    EXPECT_EQ(patrol->Count(), 0);
    EXPECT_TRUE(sameCost(patrol->EquippedPointCost(), roster.ArmyUnits()->Item(1)->EquippedPointCost()));
    EXPECT_EQ(read.ArmyUnits()->Item(2)->Quantity(), 4);
    // The roster total is compared as well as the single entry, so every entry's saved cost must
    // carry over.
    EXPECT_TRUE(sameCost(read.PointCost(), roster.PointCost()));

    ASSERT_TRUE(read.WriteInfo(path("b.i2r")));
    EXPECT_EQ(readBytes(path("b.i2r")), readBytes(path("a.i2r")));
}

// The record version is not kept: masters come back under the current cost
// rule, while reference copies keep the costs they were saved with.
TEST_F(DocumentFileTest, UnitsOfTheOlderCostRuleReadBackUnderTheCurrentOne)
{
    CArmyTables tables;
    fillTables(tables);
    CArmyList list;
    fillArmyList(list, tables, 1);
    CArmyRoster roster;
    fillRoster(roster, list);
    ASSERT_TRUE(list.WriteInfo(path("v1.i2l")));
    ASSERT_TRUE(roster.WriteInfo(path("v1.i2r")));

    CArmyList readList;
    ASSERT_TRUE(readList.ReadInfo(path("v1.i2l")));
    const auto before = list.ArmyUnits()->Item(QStringLiteral("TROOPER"))->HeldUnit();
    const auto after = readList.ArmyUnits()->Item(QStringLiteral("TROOPER"))->HeldUnit();
    EXPECT_EQ(after->Version(), 2);
    // Medic is paid for only under the current rule.
    auto current = before->Clone();
    current->SetVersion(2);
    // Guards that the two rules really differ for this unit; otherwise the checks that follow
    // would pass trivially.
    EXPECT_NE(current->PointCost(), before->PointCost());
    EXPECT_TRUE(sameCost(after->PointCost(), current->PointCost()));
    EXPECT_TRUE(sameCost(after->EquippedPointCost(), current->EquippedPointCost()));

    CArmyRoster readRoster;
    ASSERT_TRUE(readRoster.ReadInfo(path("v1.i2r")));
    // The roster's Trooper at position 2 is a reference copy, so the cost it was saved with is
    // kept rather than recomputed under version 2.
    EXPECT_TRUE(sameCost(readRoster.ArmyUnits()->Item(2)->EquippedPointCost(),
                         roster.ArmyUnits()->Item(2)->EquippedPointCost()));
    EXPECT_TRUE(sameCost(readRoster.PointCost(), roster.PointCost()));
}

TEST_F(DocumentFileTest, EmptyListsWriteTheirSectionOnlyAndReadBackEmpty)
{
    CArmyTables tables;
    ASSERT_TRUE(tables.WriteInfo(path("empty.i2q")));
    const QByteArray text = readBytes(path("empty.i2q"));
    // An empty list still writes its section with all four keys and COUNT=0, each line ended by CR
    // LF, and writes no numbered entry sections such as WEAPONLIST_1.
    EXPECT_TRUE(text.contains("[WEAPONLIST]\r\nENTRY=#EL\r\nSORTED=1\r\nINDEXED=1\r\nCOUNT=0\r\n"));
    EXPECT_TRUE(text.endsWith("[ACCESSORYLIST]\r\nENTRY=#EL\r\nSORTED=1\r\nINDEXED=1\r\nCOUNT=0\r\n"));
    EXPECT_FALSE(text.contains("WEAPONLIST_1"));

    CArmyTables read;
    // A weapon added before reading must be gone afterwards: reading replaces the list's content
    // instead of adding to it.
    read.ArmyWeapons()->Add(wrap(std::make_shared<CWeapon>()));
    ASSERT_TRUE(read.ReadInfo(path("empty.i2q")));
    EXPECT_EQ(read.ArmyWeapons()->Count(), 0);
    EXPECT_EQ(read.ArmyAccessories()->Count(), 0);
}

TEST_F(DocumentFileTest, WritingTwiceGivesTheSameBytesAndNothingOfALargerDocument)
{
    CArmyTables tables;
    fillTables(tables);
    CArmyList large;
    fillArmyList(large, tables, 2);
    CArmyList small;
    fillRedCompany(small);

    // Writing the same file twice must leave one copy of the document, not two.
    ASSERT_TRUE(small.WriteInfo(path("small.i2l")));
    ASSERT_TRUE(small.WriteInfo(path("small.i2l")));
    EXPECT_EQ(readBytes(path("small.i2l")), readBytes(fixturePath("doc_red_company.i2l")));

    // A shorter document written over a longer one must leave none of the longer one's tail.
    ASSERT_TRUE(large.WriteInfo(path("reused.i2l")));
    ASSERT_TRUE(small.WriteInfo(path("reused.i2l")));
    EXPECT_EQ(readBytes(path("reused.i2l")), readBytes(fixturePath("doc_red_company.i2l")));
}

// ---- reading edge cases of the frame and the records ----

struct FrameCase {
    // Used as the generated test name, so each must be unique and a valid identifier.
    const char* name;
    const char* find;    // in the worked example's text
    const char* replace;
    // What ReadInfo is expected to return.
    bool reads;
    int count;           // entries after reading
};

// This fixture is not based on DocumentFileTest, so each case makes its own temporary folder
// below.
class FrameEdgeTest : public ::testing::TestWithParam<FrameCase> {};

TEST_P(FrameEdgeTest, ReadsOrFailsAsTheFormatSays)
{
    const FrameCase& c = GetParam();
    QByteArray text = readBytes(fixturePath("doc_red_company.i2l"));
    // Only the first occurrence of find is replaced. The ASSERT stops the case if the worked
    // example no longer contains that text.
    const qsizetype at = text.indexOf(c.find);
    ASSERT_GE(at, 0) << c.find;
    text.replace(at, qsizetype(qstrlen(c.find)), c.replace);
    QTemporaryDir dir;
    const QString file = dir.filePath("case.i2l");
    ASSERT_TRUE(writeBytes(file, text));

    CArmyList list;
    EXPECT_EQ(list.ReadInfo(file), c.reads);
    // The count is checked even after a failed read, because entries read before the failure stay
    // in the list.
    EXPECT_EQ(list.ArmyUnits()->Count(), c.count);
}

// Most failures in the header or the list frame leave no entries. A failure inside the Trooper
// record, the second one, keeps the Patrol read before it. COUNT=3 fails only after both entries
// are read. Renaming Patrol to trooper gives a second TROOPER key, and only one entry is kept.
INSTANTIATE_TEST_SUITE_P(
    WorkedExample, FrameEdgeTest,
    ::testing::Values(
        FrameCase{"Unchanged", "NAME=Red", "NAME=Red", true, 2},
        FrameCase{"AppVersionWithoutUnderscore", "APPVERSION=2_2", "APPVERSION=2", false, 0},
        FrameCase{"AppVersionNotANumber", "APPVERSION=2_2", "APPVERSION=x_1", false, 0},
        FrameCase{"AppVersionThreeParts", "APPVERSION=2_2", "APPVERSION=9_9_9", true, 2},
        FrameCase{"AppVersionMissing", "APPVERSION=2_2\r\n", "", false, 0},
        FrameCase{"VersionMissing", "VERSION=0\r\n", "", true, 2},
        FrameCase{"VersionNotANumber", "VERSION=0", "VERSION=abc", false, 0},
        FrameCase{"VersionBeyond16Bit", "VERSION=0", "VERSION=40000", false, 0},
        FrameCase{"AnotherDocumentsTag", "ENTRY=#ARMYLIST", "ENTRY=#ARMYROSTER", false, 0},
        FrameCase{"TagInOtherCase", "ENTRY=#ARMYLIST", "ENTRY=#armylist", false, 0},
        FrameCase{"CountLargerThanSections", "COUNT=2", "COUNT=3", false, 2},
        FrameCase{"CountSmallerThanSections", "COUNT=2", "COUNT=1", true, 1},
        FrameCase{"CountNotANumber", "COUNT=2", "COUNT=two", false, 0},
        FrameCase{"CountBeyond32Bit", "COUNT=2", "COUNT=4294967296", false, 0},
        FrameCase{"ListTagOfTheOtherKind", "ENTRY=#UL", "ENTRY=#EL", false, 0},
        FrameCase{"SortedMissing", "SORTED=1\r\n", "", false, 0},
        FrameCase{"FlagsAnyNonzero", "SORTED=1\r\nINDEXED=1", "SORTED=-3\r\nINDEXED=7", true, 2},
        FrameCase{"WeaponTagInAUnitList", "ENTRY=#MU", "ENTRY=#W", false, 0},
        FrameCase{"RecordNameMissing", "NAME=Patrol\r\n", "", false, 0},
        FrameCase{"DuplicateNameDropped", "NAME=Patrol", "NAME=trooper", true, 1},
        FrameCase{"PointsWithOneValue", "POINTS=5,9", "POINTS=7.5", false, 1},
        FrameCase{"StatBeyond16Bit", "STATS=10,6,6,0,6", "STATS=10,6,6,0,40000", false, 1},
        FrameCase{"MasterPropertiesShort", "PROP3=0,0,0,0,0,0", "PROP3=0,0,0,0,0", false, 1},
        FrameCase{"OfficerNotANumber", "PROP3=0,0,0,0,0,0", "PROP3=x,0,0,0,0,0", false, 1},
        FrameCase{"FlyerNotANumberReadsZero", "PROP3=0,0,0,0,0,0", "PROP3=0,x,0,0,0,0", true, 2},
        FrameCase{"FlyerBeyond16Bit", "PROP3=0,0,0,0,0,0", "PROP3=0,99999,0,0,0,0", false, 1},
        FrameCase{"EquipmentListMissing", "[UNITLIST_2_EQLIST]", "[ELSEWHERE]", false, 1},
        FrameCase{"EquipmentOfTheWrongKind", "ENTRY=#W", "ENTRY=#U", false, 1}),
    [](const ::testing::TestParamInfo<FrameCase>& info) { return std::string(info.param.name); });

TEST_F(DocumentFileTest, AFailedReadKeepsWhatWasReadBeforeIt)
{
    QByteArray text = readBytes(fixturePath("doc_red_company.i2l"));
    // COUNT=3 asks for a third entry section that is not in the file.
    text.replace("COUNT=2", "COUNT=3");
    ASSERT_TRUE(writeBytes(path("long.i2l"), text));

    CArmyList list;
    list.SetName("Old name");
    EXPECT_FALSE(list.ReadInfo(path("long.i2l")));
    // The name from the file has replaced the old one although the read failed.
    EXPECT_EQ(list.Name(), "Red Company");
    EXPECT_EQ(list.ArmyUnits()->Count(), 2);
}

TEST_F(DocumentFileTest, AnotherDocumentsFileLeavesTheRosterEmptyWithItsOldName)
{
    CArmyRoster roster;
    roster.SetName("Old name");
    roster.SetDescr("Old description");
    roster.Add(wrap(std::make_shared<CUnit>()));

    // An army list file read into a roster fails on its document tag. The roster's units are
    // cleared, but its name and description keep their old values.
    EXPECT_FALSE(roster.ReadInfo(fixturePath("doc_red_company.i2l")));
    EXPECT_EQ(roster.Name(), "Old name");
    EXPECT_EQ(roster.Descr(), "Old description");
    EXPECT_EQ(roster.ArmyUnits()->Count(), 0);
}

TEST_F(DocumentFileTest, ListFlagsComeFromTheFileNotFromTheReset)
{
    QByteArray text = readBytes(fixturePath("doc_red_company.i2l"));
    // Under the roster tag the same text reads as a roster. Its SORTED and INDEXED lines set both
    // flags, although a cleared roster starts with both off.
    text.replace("ENTRY=#ARMYLIST", "ENTRY=#ARMYROSTER");
    ASSERT_TRUE(writeBytes(path("sorted.i2r"), text));

    CArmyRoster roster;
    ASSERT_TRUE(roster.ReadInfo(path("sorted.i2r")));
    EXPECT_TRUE(roster.ArmyUnits()->Sorted());
    EXPECT_TRUE(roster.ArmyUnits()->Indexed());

    // QByteArray::replace works in place, so this changes text itself. The next line turns the tag
    // back to the army list's, whose reset turns both flags on, so these off values must come from
    // the file.
    text.replace("SORTED=1\r\nINDEXED=1", "SORTED=0\r\nINDEXED=0");
    ASSERT_TRUE(writeBytes(path("plain.i2l"), text.replace("#ARMYROSTER", "#ARMYLIST")));
    CArmyList list;
    ASSERT_TRUE(list.ReadInfo(path("plain.i2l")));
    EXPECT_FALSE(list.ArmyUnits()->Sorted());
    EXPECT_FALSE(list.ArmyUnits()->Indexed());
}

// ---- failed saves ----

bool runningAsRoot()
{
    // Root is not bound by file permissions, so the permission tests skip rather than fail.
    return geteuid() == 0;
}

TEST_F(DocumentFileTest, SavingWhereNoFileCanBeMadeFailsAndCreatesNothing)
{
    CArmyList list;
    fillRedCompany(list);
    ASSERT_TRUE(writeBytes(path("plain"), "not a folder"));

    EXPECT_FALSE(list.WriteInfo(path("plain/army.i2l")));         // parent is a file
    EXPECT_FALSE(list.WriteInfo(path("missing/army.i2l")));       // no such folder
    EXPECT_FALSE(list.WriteInfo(dir.path()));                     // a folder in the way
    EXPECT_FALSE(list.WriteInfo(QString()));
    // After the four failed saves the folder holds only the file made above, with its old content;
    // no partial or temporary file is left behind.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::NoDotAndDotDot | QDir::AllEntries),
              QStringList{QStringLiteral("plain")});
    EXPECT_EQ(readBytes(path("plain")), "not a folder");
}

TEST_F(DocumentFileTest, AWriteThatFailsHalfwayKeepsTheOldFile)
{
    CArmyList list;
    fillRedCompany(list);
    ASSERT_TRUE(list.WriteInfo(path("army.i2l")));
    const QByteArray old = readBytes(path("army.i2l"));

    CArmyList broken;
    fillRedCompany(broken);
    broken.SetName("Broken");
    // An entry holding nothing cannot be written: the document write fails
    // after the first sections were built.
    broken.ArmyUnits()->Item(2)->HeldUnit()->EqList()->Item(1)->NewItem(0);
    EXPECT_FALSE(broken.WriteInfo(path("army.i2l")));
    EXPECT_EQ(readBytes(path("army.i2l")), old);
}

TEST_F(DocumentFileTest, AReadOnlyTargetFileIsKept)
{
    if (runningAsRoot())
        GTEST_SKIP() << "file permissions do not bind root";
    CArmyList list;
    fillRedCompany(list);
    ASSERT_TRUE(writeBytes(path("army.i2l"), "old"));
    // With owner read only, the target cannot be opened for writing.
    QFile::setPermissions(path("army.i2l"), QFile::ReadOwner);
    EXPECT_FALSE(list.WriteInfo(path("army.i2l")));
    EXPECT_EQ(readBytes(path("army.i2l")), "old");
}

TEST_F(DocumentFileTest, AReadOnlyFolderKeepsTheOldFile)
{
    if (runningAsRoot())
        GTEST_SKIP() << "folder permissions do not bind root";
    CArmyList list;
    fillRedCompany(list);
    ASSERT_TRUE(QDir(dir.path()).mkdir("locked"));
    const QString file = path("locked/army.i2l");
    ASSERT_TRUE(writeBytes(file, "old"));
    // Without write permission on the folder, no file can be created or renamed inside it, though
    // the old file can still be read.
    QFile::setPermissions(path("locked"), QFile::ReadOwner | QFile::ExeOwner);
    EXPECT_FALSE(list.WriteInfo(file));
    // Write permission is given back before reading, and before QTemporaryDir removes the folder,
    // which needs it to delete the file inside.
    QFile::setPermissions(path("locked"), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    EXPECT_EQ(readBytes(file), "old");
}

// ---- bad input ----

TEST_F(DocumentFileTest, TruncatedFilesFail)
{
    const QByteArray full = readBytes(fixturePath("doc_red_company.i2l"));
    // Cut inside TOP, before the last entry's section, and inside its last
    // line's key name.
    for (const char* cutBefore : {"ENTRY=#ARMY", "[UNITLIST_2_EQLIST_1]", "INTS=4,4"}) {
        const qsizetype at = full.indexOf(cutBefore);
        ASSERT_GE(at, 0);
        // first(at) keeps only the bytes before the cut point.
        ASSERT_TRUE(writeBytes(path("cut.i2l"), full.first(at)));
        CArmyList list;
        EXPECT_FALSE(list.ReadInfo(path("cut.i2l"))) << cutBefore;
    }
}

TEST_F(DocumentFileTest, GarbageFoldersAndMissingPathsFailOnEveryDocument)
{
    // A fixed seed gives the same bytes on every run, so a failure can be reproduced.
    std::mt19937 random(4711);
    QByteArray garbage;
    for (int i = 0; i < 4096; ++i)
        garbage.append(char(random() & 0xff));
    ASSERT_TRUE(writeBytes(path("garbage.bin"), garbage));
    ASSERT_TRUE(writeBytes(path("empty.i2l"), QByteArray()));

    // A garbage file, an empty file, a folder, a missing path and an empty path; each of the three
    // document kinds must refuse every one of them.
    for (const QString& file : {path("garbage.bin"), path("empty.i2l"), dir.path(),
                                path("missing.i2l"), QString()}) {
        CArmyTables tables;
        CArmyList list;
        CArmyRoster roster;
        EXPECT_FALSE(tables.ReadInfo(file)) << file.toStdString();
        EXPECT_FALSE(list.ReadInfo(file)) << file.toStdString();
        EXPECT_FALSE(roster.ReadInfo(file)) << file.toStdString();
    }
    // Reading a missing path must not create it.
    EXPECT_FALSE(QFile::exists(path("missing.i2l")));
}

} // namespace
