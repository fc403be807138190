/*
 * Checks the import of first-edition documents and records. Whole fixture files are read into
 * equipment tables, army lists and rosters, and their fields are compared with what the file
 * holds; then come bad files, partial failures, single records read from in-memory text, list tags
 * and squad nesting depth. Helpers build fixture paths, wrap text in a sequential reader, and
 * flatten a unit's stats or a weapon's set flags into containers that compare directly. Each test
 * builds its own document or record, so no state is shared between tests, and the parameterised
 * suites pair each input with its expected outcome.
 */
#include "ListNames.h"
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
#include "platform/SeqTextReader.h"

#include <QString>
#include <QStringList>

#include <gtest/gtest.h>

#include <array>
#include <functional>
#include <vector>

namespace {

QString fixturePath(const char* name)
{
    // The directory macro is a string literal joined to "/" at compile time. An empty name
    // therefore yields the directory itself, which the failure suite uses as a folder path.
    return QStringLiteral(VELDMARK_TEST_DATA_DIR "/") + QLatin1String(name);
}

vb::SeqTextReader readerOf(const QString& text)
{
    vb::SeqTextReader in;
    // The reader is returned already opened, so it can go straight into an ImportInfoV1 call.
    // Afterwards atEnd shows whether the record used up every item of the text.
    in.openText(text);
    return in;
}

std::array<int16_t, CUnit::StatCount> statsOf(const CUnit& unit)
{
    // Stats are gathered in index order, 0 to StatCount-1. The tests compare the result with
    // std::array<int16_t, 5>, which only compiles when StatCount is 5.
    std::array<int16_t, CUnit::StatCount> stats{};
    for (int i = 0; i < CUnit::StatCount; ++i)
        stats[i] = unit.StatValue(i);
    return stats;
}

std::vector<int> weaponFlagsOf(const CWeapon& weapon)
{
    std::vector<int> set;
    // Set properties are collected in ascending index order, so expected vectors list flags in
    // enum order rather than file order. For example, the autocannon's flags arrive as 11, 8, 9,
    // 10 but compare as a sorted list.
    for (int i = 0; i < CWeapon::PropertyCount; ++i) {
        if (weapon.WeaponProperty(i))
            set.push_back(i);
    }
    return set;
}

// ---- the three documents ----

TEST(ImportV1Documents, EquipmentTablesImportMastersWithTheCostsOfTheFile)
{
    CArmyTables tables;
    // ASSERT stops the test on failure, because the Item lookups below would otherwise dereference
    // null entries.
    ASSERT_TRUE(tables.ImportInfoV1(fixturePath("v1_tables.ivq")));

    EXPECT_EQ(tables.Name(), "Red Arsenal");
    EXPECT_EQ(tables.Descr(), "Guns, and more");
    const auto weapons = tables.ArmyWeapons();
    EXPECT_TRUE(weapons->Indexed());
    EXPECT_TRUE(weapons->Sorted());
    // In name order; the second "plasma gun" is dropped, the first stays.
    EXPECT_EQ(namesOf(*weapons), QStringList({"Autocannon", "Plasma Gun"}));

    // Item is looked up by the upper-cased key that Key() returns. HeldWeapon can be null, hence
    // the ASSERT on the next line.
    const auto plasma = weapons->Item(QStringLiteral("PLASMA GUN"))->HeldWeapon();
    ASSERT_TRUE(plasma);
    EXPECT_EQ(plasma->Key(), "PLASMA GUN");
    EXPECT_EQ(plasma->Descr(), "Hot, bright");
    EXPECT_EQ(plasma->WeaponClass(), "Energy");
    EXPECT_TRUE(plasma->FullInfo());
    EXPECT_EQ(plasma->Pen(), 3);
    EXPECT_FLOAT_EQ(plasma->PenMultiplier(), 1.5f);
    EXPECT_EQ(weaponFlagsOf(*plasma), std::vector<int>({CWeapon::Flame, CWeapon::Acid, CWeapon::OneUse}));
    EXPECT_EQ(plasma->AreaOfEffect(), 3);
    EXPECT_EQ(plasma->TargetingBonus(), 1);
    // The costs are the file's, not the current rule's (37.5).
    EXPECT_DOUBLE_EQ(plasma->BaseCost(), 10);
    EXPECT_DOUBLE_EQ(plasma->PointCost(), 36);
    // Recalculating replaces the imported 36 with 37.5, so the 36 checked above came from the file
    // alone.
    plasma->CalculatePointCost();
    EXPECT_DOUBLE_EQ(plasma->PointCost(), 37.5);

    // Flags 8 to 11 come in the order 11, 8, 9, 10; #TRUE# counts as set.
    // Items between the body and "#P" are skipped.
    const auto autocannon = weapons->Item(QStringLiteral("AUTOCANNON"))->HeldWeapon();
    ASSERT_TRUE(autocannon);
    EXPECT_TRUE(autocannon->FullInfo());
    EXPECT_EQ(weaponFlagsOf(*autocannon), std::vector<int>({CWeapon::AutomaticFire, CWeapon::NeedsReloading}));
    EXPECT_DOUBLE_EQ(autocannon->BaseCost(), 8);
    EXPECT_DOUBLE_EQ(autocannon->PointCost(), 12);

    const auto accessories = tables.ArmyAccessories();
    EXPECT_TRUE(accessories->Indexed());
    EXPECT_EQ(namesOf(*accessories), QStringList({"Aim Scope", "Shield"}));
    const auto shield = accessories->Item(QStringLiteral("SHIELD"))->HeldAccessory();
    ASSERT_TRUE(shield);
    EXPECT_EQ(shield->AccClass(), "Armour");
    // The shield's base cost of 0 and point cost of 4 are both kept as read, even though they do
    // not match each other.
    EXPECT_EQ(shield->PF(), 2);
    EXPECT_TRUE(shield->AccProperty(CAccessory::IndividualArmour));
    EXPECT_FALSE(shield->AccProperty(CAccessory::OneUse));
    EXPECT_DOUBLE_EQ(shield->BaseCost(), 0);
    EXPECT_DOUBLE_EQ(shield->PointCost(), 4);
    const auto scope = accessories->Item(QStringLiteral("AIM SCOPE"))->HeldAccessory();
    ASSERT_TRUE(scope);
    EXPECT_TRUE(scope->AccProperty(CAccessory::OneUse));
    EXPECT_FALSE(scope->AccProperty(CAccessory::IndividualArmour));
    EXPECT_EQ(scope->TargetingBonus(), 2);
    EXPECT_DOUBLE_EQ(scope->BaseCost(), 10); // as read, not the suggested 5
    EXPECT_DOUBLE_EQ(scope->PointCost(), 9);
}

TEST(ImportV1Documents, ArmyListImportsMastersInNameOrderWithRecomputedCosts)
{
    CArmyList list;
    ASSERT_TRUE(list.ImportInfoV1(fixturePath("v1_army.ivl")));

    EXPECT_EQ(list.Name(), "Red Company");
    EXPECT_EQ(list.Descr(), "The first");
    EXPECT_EQ(list.PictureFile(), "C:\\Pictures\\red.bmp");
    const auto units = list.ArmyUnits();
    EXPECT_TRUE(units->Indexed());
    EXPECT_TRUE(units->Sorted());
    // The later "TROOPER" is dropped: the first of the name stays.
    EXPECT_EQ(namesOf(*units), QStringList({"Captain", "Fire Team", "Trooper", "Walker"}));

    // Record version 1: FA 2 on the old scale is 5; the file's subclass
    // replaces the type's; costs are recomputed (the file said 99).
    const auto trooperEntry = units->Item(QStringLiteral("TROOPER"));
    EXPECT_EQ(trooperEntry->GenUnitClass(), CGenUnit::BasicUnit);
    const auto trooper = trooperEntry->HeldUnit();
    ASSERT_TRUE(trooper);
    EXPECT_EQ(trooper->Key(), "TROOPER");
    EXPECT_EQ(trooper->Descr(), "Line infantry");
    EXPECT_TRUE(trooper->FullInfo());
    EXPECT_EQ(trooper->UnitClass(), "Infantry");
    EXPECT_EQ(trooper->UnitSubclass(), "Line");
    // The third stat is FA, where the converted value 5 shows.
    EXPECT_EQ(statsOf(*trooper), (std::array<int16_t, 5>{10, 6, 5, 1, 6}));
    ASSERT_EQ(trooper->EqList()->Count(), 1);
    const auto rifle = trooper->EqList()->Item(1);
    EXPECT_EQ(rifle->Name(), "Rifle");
    EXPECT_FALSE(rifle->FullInfo());
    // A unit's own equipment list is left unindexed, unlike the document's top-level unit list.
    EXPECT_FALSE(trooper->EqList()->Indexed());
    EXPECT_DOUBLE_EQ(trooper->PointCost(), 10);
    EXPECT_DOUBLE_EQ(trooper->EquippedPointCost(), 13);

    // Record version 2: FA as read, the three later properties, crew.
    const auto walker = units->Item(QStringLiteral("WALKER"))->HeldUnit();
    ASSERT_TRUE(walker);
    EXPECT_EQ(walker->UnitType(), CUnit::Vehicle);
    EXPECT_EQ(walker->UnitSubclass(), "Heavy");
    EXPECT_EQ(statsOf(*walker), (std::array<int16_t, 5>{8, 4, 0, 3, 0}));
    // Crew counts are only carried by record version 2, so the walker is the unit that has them.
    EXPECT_EQ(walker->Crew(CUnit::FullyExposed), 1);
    EXPECT_EQ(walker->Crew(CUnit::FullyEnclosed), 2);
    EXPECT_DOUBLE_EQ(walker->PointCost(), 35);
    EXPECT_DOUBLE_EQ(walker->EquippedPointCost(), 35);

    const auto captain = units->Item(QStringLiteral("CAPTAIN"))->HeldUnit();
    ASSERT_TRUE(captain);
    // The captain's record is version 2, so its FA of 2 is kept as read instead of converted.
    EXPECT_EQ(captain->StatValue(CUnit::FA), 2);
    EXPECT_EQ(captain->SpecialProp(CUnit::OfficerLevel), 1);
    EXPECT_EQ(captain->SpecialProp(CUnit::Medic), 1);
    EXPECT_EQ(captain->SpecialProp(CUnit::Flyer), 0);
    EXPECT_EQ(captain->SpecialProp(CUnit::Ferocious), 0);
    // Listed armour does not raise the PF again.
    EXPECT_EQ(captain->StatValue(CUnit::PF), 0);
    ASSERT_EQ(captain->EqList()->Count(), 1);
    const auto vest = captain->EqList()->Item(1)->HeldAccessory();
    ASSERT_TRUE(vest);
    EXPECT_FALSE(vest->FullInfo());
    EXPECT_EQ(vest->PF(), 1);
    EXPECT_TRUE(vest->AccProperty(CAccessory::IndividualArmour));
    EXPECT_DOUBLE_EQ(vest->BaseCost(), 5);
    EXPECT_DOUBLE_EQ(vest->PointCost(), 6);
    EXPECT_DOUBLE_EQ(captain->PointCost(), 48);
    EXPECT_DOUBLE_EQ(captain->EquippedPointCost(), 60);

    // A master squad: its members are reference copies, even the one whose
    // own flag said master, and its costs come from them (the file said 0).
    const auto teamEntry = units->Item(QStringLiteral("FIRE TEAM"));
    EXPECT_EQ(teamEntry->GenUnitClass(), CGenUnit::Squad);
    const auto team = teamEntry->HeldMultUnit();
    ASSERT_TRUE(team);
    EXPECT_TRUE(team->FullInfo());
    EXPECT_EQ(team->Descr(), "Two troopers");
    ASSERT_EQ(team->Count(), 2);
    EXPECT_EQ(team->Item(1)->Name(), "Trooper");
    EXPECT_FALSE(team->Item(1)->FullInfo());
    EXPECT_EQ(team->Item(1)->HeldUnit()->StatValue(CUnit::FA), 0); // FA 0 stays 0
    EXPECT_EQ(team->Item(2)->Name(), "Captain");
    EXPECT_FALSE(team->Item(2)->FullInfo());
    // The trooper reference contributes 2, and the captain contributes its 48 base and 60 equipped
    // cost.
    EXPECT_DOUBLE_EQ(team->PointCost(), 2 + 48);
    EXPECT_DOUBLE_EQ(team->EquippedPointCost(), 2 + 60);
}

TEST(ImportV1Documents, RosterKeepsTheFilesOrderAndReferenceCosts)
{
    CArmyRoster roster;
    ASSERT_TRUE(roster.ImportInfoV1(fixturePath("v1_roster.ivr")));

    EXPECT_EQ(roster.Name(), "Border Patrol");
    const auto units = roster.ArmyUnits();
    // The roster list is neither indexed nor sorted. This is why file order and the two entries
    // named "Captain" both survive.
    EXPECT_FALSE(units->Indexed());
    EXPECT_FALSE(units->Sorted());
    // The squad's count of 3 is no member records: the next entry follows.
    EXPECT_EQ(namesOf(*units), QStringList({"Walker", "Fire Team", "Captain", "Captain"}));
    for (const auto& entry : *units) {
        // Every roster entry is a reference: FullInfo is false and the key is empty.
        EXPECT_FALSE(entry->FullInfo()) << entry->Name().toStdString();
        EXPECT_TRUE(entry->Key().isEmpty());
    }

    const auto walker = units->Item(1)->HeldUnit();
    ASSERT_TRUE(walker);
    EXPECT_EQ(walker->UnitClass(), "Vehicle");
    EXPECT_EQ(walker->UnitSubclass(), "Heavy");
    EXPECT_DOUBLE_EQ(walker->EquippedPointCost(), 35);

    const auto team = units->Item(2)->HeldMultUnit();
    ASSERT_TRUE(team);
    // A reference squad holds no members, so its costs of 50 and 62 are the ones stored in its
    // record.
    EXPECT_EQ(team->Count(), 0);
    EXPECT_DOUBLE_EQ(team->PointCost(), 50);
    EXPECT_DOUBLE_EQ(team->EquippedPointCost(), 62);

    // The roster's cost sums each entry's equipped cost: 35 + 62 + 60 + 60 = 217.
    EXPECT_DOUBLE_EQ(roster.PointCost(), 35 + 62 + 60 + 60);
}

// ---- failures ----

enum class Kind { Tables, ArmyList, Roster };

// Each branch imports into a fresh temporary document, so one case cannot affect the next. The
// final true is reached only for a value outside the enum, and would then fail the expectation.
bool importAs(Kind kind, const QString& path)
{
    switch (kind) {
    case Kind::Tables: return CArmyTables().ImportInfoV1(path);
    case Kind::ArmyList: return CArmyList().ImportInfoV1(path);
    case Kind::Roster: return CArmyRoster().ImportInfoV1(path);
    }
    return true;
}

// Pairs a fixture with the document kind it is imported as. Valid files of one kind appear here
// under another kind, and must fail there.
struct BadFile {
    const char* file;
    Kind kind;
};

class ImportV1BadFileTest : public ::testing::TestWithParam<BadFile> {};

TEST_P(ImportV1BadFileTest, FailsWithoutCrashing)
{
    // Only the returned flag is checked. Reaching the check at all shows the import returned
    // instead of crashing.
    EXPECT_FALSE(importAs(GetParam().kind, fixturePath(GetParam().file)));
}

INSTANTIATE_TEST_SUITE_P(
    ImportV1, ImportV1BadFileTest,
    ::testing::Values(BadFile{"v1_empty.ivl", Kind::ArmyList},
                      BadFile{"v1_truncated.ivl", Kind::ArmyList},
                      BadFile{"v1_no_marker.ivq", Kind::Tables},
                      BadFile{"v1_count_too_large.ivr", Kind::Roster},
                      BadFile{"v1_bad_header.ivq", Kind::Tables},
                      // another document kind
                      BadFile{"v1_tables.ivq", Kind::ArmyList},
                      BadFile{"v1_army.ivl", Kind::Roster},
                      BadFile{"v1_roster.ivr", Kind::Tables},
                      // a folder, a missing file
                      BadFile{"", Kind::ArmyList},
                      BadFile{"v1_missing.ivr", Kind::Roster}));

TEST(ImportV1Failures, AWrongHeaderResetsTheDocumentAndKeepsItsName)
{
    CArmyTables tables;
    // The name is set again after the good import, and weapon indexing is switched off. This makes
    // visible what the failing import changes: the name is kept, both lists are emptied, and
    // Indexed is back to true.
    tables.SetName("Old");
    ASSERT_TRUE(tables.ImportInfoV1(fixturePath("v1_tables.ivq")));
    tables.SetName("Old");
    tables.ArmyWeapons()->SetIndexed(false);

    EXPECT_FALSE(tables.ImportInfoV1(fixturePath("v1_bad_header.ivq")));
    EXPECT_EQ(tables.Name(), "Old");
    EXPECT_EQ(tables.ArmyWeapons()->Count(), 0);
    EXPECT_EQ(tables.ArmyAccessories()->Count(), 0);
    EXPECT_TRUE(tables.ArmyWeapons()->Indexed());
}

TEST(ImportV1Failures, WhatWasImportedBeforeTheFailureStays)
{
    CArmyList list;
    // The truncated list keeps its header and the first unit it read; the tables without a marker
    // keep their first weapon; the roster whose count is too large keeps the four entries it read.
    EXPECT_FALSE(list.ImportInfoV1(fixturePath("v1_truncated.ivl")));
    EXPECT_EQ(list.Name(), "Red Company");
    EXPECT_EQ(list.PictureFile(), "C:\\Pictures\\red.bmp");
    EXPECT_EQ(namesOf(*list.ArmyUnits()), QStringList({"Trooper"}));

    CArmyTables tables;
    EXPECT_FALSE(tables.ImportInfoV1(fixturePath("v1_no_marker.ivq")));
    EXPECT_EQ(namesOf(*tables.ArmyWeapons()), QStringList({"Plasma Gun"}));
    EXPECT_EQ(tables.ArmyAccessories()->Count(), 0);

    CArmyRoster roster;
    EXPECT_FALSE(roster.ImportInfoV1(fixturePath("v1_count_too_large.ivr")));
    EXPECT_EQ(roster.ArmyUnits()->Count(), 4);
}

// ---- records and lists ----

struct FaCase {
    // The version number written into the unit record.
    int recordVersion;
    // The FA item the record carries, in the third stat place.
    int faRead;
    // The FA the unit must hold after import.
    int faImported;
};

class ImportV1FightingSkillTest : public ::testing::TestWithParam<FaCase> {};

TEST_P(ImportV1FightingSkillTest, OldRecordsConvertFa)
{
    const FaCase c = GetParam();
    // Builds a master unit record with the version and FA substituted in. Versions 2 and above get
    // three more property items, and all versions end with empty costs after "#P" and an empty
    // "#EL" list.
    const QString text = QStringLiteral("1,%1,\"\",0,\"Guard\",\"\",0,\"Infantry\",\"\",10,6,%2,0,6,0,0,0,0,0,0")
                             .arg(c.recordVersion)
                             .arg(c.faRead)
                         + (c.recordVersion >= 2 ? QStringLiteral(",0,0,0") : QString())
                         + QStringLiteral(",\"#P\",0,0,\"#EL\",0");
    auto in = readerOf(text);
    CUnit unit;
    // Ferocious is set beforehand so the test shows the import clears it.
    unit.SetSpecialProp(CUnit::Ferocious, 1);
    ASSERT_TRUE(unit.ImportInfoV1(in, false));
    EXPECT_EQ(unit.StatValue(CUnit::FA), c.faImported);
    EXPECT_EQ(unit.SpecialProp(CUnit::Ferocious), 0); // never in a first-edition record
    // Reaching the end proves the reader used every item, including the three extra ones of newer
    // versions.
    EXPECT_TRUE(in.atEnd());
}

// Version 1 maps FA 2→5, 0→0, 8→0 and 6→1, and version 0 maps 3→4. Versions 2 and 3 keep FA as
// read.
INSTANTIATE_TEST_SUITE_P(ImportV1, ImportV1FightingSkillTest,
                         ::testing::Values(FaCase{1, 2, 5}, FaCase{1, 0, 0}, FaCase{1, 8, 0},
                                           FaCase{1, 6, 1}, FaCase{0, 3, 4}, FaCase{2, 2, 2},
                                           FaCase{3, 8, 8}));

// A master slave robot whose every body item has its own value, so an item
// read into the wrong field shows.
QString distinctMasterUnit(int recordVersion)
{
    // After the class texts come five stats (12, 5, 3, 2, 1), four crew counts (1 to 4), officer
    // level 5 and flyer 6. Version 2 adds 7, 8 and 9 for Medic, HeroicSaveLevel and SharpShooter;
    // type 2 reads as SlaveRobot.
    return QStringLiteral("1,%1,\"\",0,\"Drone\",\"\",2,\"Machine\",\"Light\",12,5,3,2,1,1,2,3,4,5,6")
               .arg(recordVersion)
           + (recordVersion >= 2 ? QStringLiteral(",7,8,9") : QString())
           + QStringLiteral(",\"#P\",0,0,\"#EL\",0");
}

TEST(ImportV1Records, EveryItemOfAMasterUnitLandsInItsField)
{
    auto in = readerOf(distinctMasterUnit(2));
    CUnit unit;
    ASSERT_TRUE(unit.ImportInfoV1(in, false));
    EXPECT_TRUE(in.atEnd());
    EXPECT_EQ(unit.UnitType(), CUnit::SlaveRobot);
    EXPECT_EQ(unit.UnitClass(), "Machine");
    EXPECT_EQ(unit.UnitSubclass(), "Light");
    EXPECT_EQ(statsOf(unit), (std::array<int16_t, 5>{12, 5, 3, 2, 1}));
    EXPECT_EQ(unit.Crew(CUnit::FullyExposed), 1);
    EXPECT_EQ(unit.Crew(CUnit::PartiallyExposed), 2);
    EXPECT_EQ(unit.Crew(CUnit::FullyEnclosed), 3);
    EXPECT_EQ(unit.Crew(CUnit::LifeSupport), 4);
    EXPECT_EQ(unit.SpecialProp(CUnit::OfficerLevel), 5);
    EXPECT_EQ(unit.SpecialProp(CUnit::Flyer), 6);
    EXPECT_EQ(unit.SpecialProp(CUnit::Medic), 7);
    EXPECT_EQ(unit.SpecialProp(CUnit::HeroicSaveLevel), 8);
    EXPECT_EQ(unit.SpecialProp(CUnit::SharpShooter), 9);

    // The old layout stops after Flyer; what it does not carry is 0 even
    // when the unit held it before.
    auto old = readerOf(distinctMasterUnit(1));
    CUnit oldUnit;
    oldUnit.SetSpecialProp(CUnit::Medic, 1);
    oldUnit.SetSpecialProp(CUnit::SharpShooter, 1);
    ASSERT_TRUE(oldUnit.ImportInfoV1(old, false));
    EXPECT_TRUE(old.atEnd());
    // In the version-1 read, the FA item 3 becomes 4, the same conversion the FA cases check.
    EXPECT_EQ(statsOf(oldUnit), (std::array<int16_t, 5>{12, 5, 4, 2, 1}));
    EXPECT_EQ(oldUnit.SpecialProp(CUnit::Flyer), 6);
    EXPECT_EQ(oldUnit.SpecialProp(CUnit::Medic), 0);
    EXPECT_EQ(oldUnit.SpecialProp(CUnit::HeroicSaveLevel), 0);
    EXPECT_EQ(oldUnit.SpecialProp(CUnit::SharpShooter), 0);
}

TEST(ImportV1Records, ASquadDropsTheMembersItHeldBeforeReading)
{
    // Each call builds a fresh entry named "Old", so each squad starts with one member that the
    // import must drop.
    const auto member = [] {
        auto entry = std::make_shared<CGenUnit>();
        entry->NewUnit(CGenUnit::BasicUnit);
        entry->SetName(QStringLiteral("Old"));
        return entry;
    };

    CMultUnit reference;
    reference.Add(member());
    // A reference squad: master flag 0, costs 50 and 62, then a member count of 3 that is followed
    // by no member records.
    auto refIn = readerOf(QStringLiteral("0,1,\"\",0,\"Team\",\"\",50,62,3"));
    ASSERT_TRUE(reference.ImportInfoV1(refIn, false));
    EXPECT_EQ(reference.Count(), 0);
    EXPECT_DOUBLE_EQ(reference.PointCost(), 50);
    EXPECT_DOUBLE_EQ(reference.EquippedPointCost(), 62);

    CMultUnit master;
    master.Add(member());
    // A master squad counting one member, followed by one reference unit whose costs of 4 and 6
    // replace the file's 50 and 62.
    auto masterIn = readerOf(QStringLiteral(
        "1,1,\"\",0,\"Team\",\"\",50,62,1,\"#U\",0,1,\"\",0,\"Guard\",\"\",0,\"Infantry\",\"\",\"#P\",4,6"));
    ASSERT_TRUE(master.ImportInfoV1(masterIn, false));
    ASSERT_EQ(master.Count(), 1);
    EXPECT_EQ(master.Item(1)->Name(), "Guard");
    EXPECT_DOUBLE_EQ(master.PointCost(), 4);
    EXPECT_DOUBLE_EQ(master.EquippedPointCost(), 6);
}

struct NestedFailure {
    const char* what;
    // Starts at the entry tag, because CGenUnit reads and checks the tag itself.
    const char* text; // an entry record, tag first
};

class ImportV1NestedFailureTest : public ::testing::TestWithParam<NestedFailure> {};

TEST_P(ImportV1NestedFailureTest, AFailureInsideARecordFailsTheEntry)
{
    auto in = readerOf(QString::fromLatin1(GetParam().text));
    // A failure anywhere inside the nested records must make the whole entry import return false.
    EXPECT_FALSE(CGenUnit().ImportInfoV1(in)) << GetParam().what;
}

INSTANTIATE_TEST_SUITE_P(
    ImportV1, ImportV1NestedFailureTest,
    ::testing::Values(
        NestedFailure{"equipment under a unit-list tag",
                      "\"#U\",1,2,\"\",0,\"Guard\",\"\",0,\"Infantry\",\"\",10,6,6,0,6,0,0,0,0,0,0,0,0,0,"
                      "\"#P\",0,0,\"#UL\",0"},
        NestedFailure{"equipment entry that is a unit",
                      "\"#U\",1,2,\"\",0,\"Guard\",\"\",0,\"Infantry\",\"\",10,6,6,0,6,0,0,0,0,0,0,0,0,0,"
                      "\"#P\",0,0,\"#EL\",1,\"#U\",0,1,\"\",0,\"Guard\",\"\",0,\"Infantry\",\"\",\"#P\",4,6"},
        NestedFailure{"squad member that is a weapon",
                      "\"#MU\",1,1,\"\",0,\"Team\",\"\",0,0,1,\"#W\",0,1,\"\",0,\"Knife\",\"\",\"Blade\",\"#P\",1,1"},
        NestedFailure{"squad with fewer members than counted",
                      "\"#MU\",1,1,\"\",0,\"Team\",\"\",0,0,2,"
                      "\"#U\",0,1,\"\",0,\"Guard\",\"\",0,\"Infantry\",\"\",\"#P\",4,6"},
        NestedFailure{"reference unit without its costs",
                      "\"#U\",0,1,\"\",0,\"Guard\",\"\",0,\"Infantry\",\"\",\"#P\",4"}));

TEST(ImportV1Records, TheRecordReadsItsTagOnlyWhenAsked)
{
    // A reference weapon record without its tag, with costs 1 and 2 after "#P".
    const QString body = QStringLiteral("0,1,\"\",0,\"Knife\",\"\",\"Blade\",\"#P\",1,2");
    auto withTag = readerOf(QStringLiteral("\"#W\",") + body);
    CWeapon weapon;
    // Passing true makes the record read its own tag first and compare it with the expected "#W".
    EXPECT_TRUE(weapon.ImportInfoV1(withTag, true));
    EXPECT_EQ(weapon.Name(), "Knife");
    EXPECT_FALSE(weapon.FullInfo());
    EXPECT_DOUBLE_EQ(weapon.PointCost(), 2);

    auto withoutTag = readerOf(body);
    EXPECT_TRUE(CWeapon().ImportInfoV1(withoutTag, false));

    auto otherTag = readerOf(QStringLiteral("\"#I\",") + body);
    EXPECT_FALSE(CWeapon().ImportInfoV1(otherTag, true));
    // Tags compare exactly.
    auto lowerTag = readerOf(QStringLiteral("\"#w\",") + body);
    EXPECT_FALSE(CWeapon().ImportInfoV1(lowerTag, true));
}

TEST(ImportV1Records, AnItemThatIsNoNumberReadsAsZero)
{
    // The items "zero", "abc" and "x" stand where numbers belong; they read as 0 instead of
    // failing the record.
    auto in = readerOf(QStringLiteral(
        "\"#I\",1,1,\"\",zero,\"Goggles\",\"\",\"Optics\",abc,0,0,0,0,\"n/a\",1,\"#P\",x,3"));
    CEqItem entry;
    ASSERT_TRUE(entry.ImportInfoV1(in));
    const auto goggles = entry.HeldAccessory();
    ASSERT_TRUE(goggles);
    EXPECT_EQ(entry.EqType(), CEqItem::Accessory);
    EXPECT_EQ(goggles->PF(), 0);
    EXPECT_EQ(goggles->AreaOfEffect(), 0);
    EXPECT_EQ(goggles->TargetingBonus(), 1);
    EXPECT_DOUBLE_EQ(goggles->BaseCost(), 0);
    EXPECT_DOUBLE_EQ(goggles->PointCost(), 3);
}

TEST(ImportV1Records, AnEntryWithAnUnknownTagKeepsWhatItHeld)
{
    CGenUnit entry;
    entry.NewUnit(CGenUnit::BasicUnit);
    const auto held = entry.HeldUnit();
    auto in = readerOf(QStringLiteral("\"#W\",1,1,\"\",0"));
    EXPECT_FALSE(entry.ImportInfoV1(in));
    // The same held pointer shows that a rejected tag leaves the entry's held unit untouched.
    EXPECT_EQ(entry.HeldUnit(), held);

    CEqItem item;
    auto unitTag = readerOf(QStringLiteral("\"#U\",1,1,\"\",0"));
    EXPECT_FALSE(item.ImportInfoV1(unitTag));
    // An equipment entry given a unit tag fails and holds no item.
    EXPECT_FALSE(item.HoldsItem());
}

TEST(ImportV1Lists, TheListTagMustBeTheListsOwnAndIndexedIsTheCallers)
{
    CEqList equipment;
    equipment.SetSorted(true);
    auto unitListTag = readerOf(QStringLiteral("\"#UL\",0"));
    // The second argument sets Indexed, while the Sorted flag set before the import is kept.
    EXPECT_FALSE(equipment.ImportInfoV1(unitListTag, true));
    auto emptyList = readerOf(QStringLiteral("\"#EL\",0"));
    EXPECT_TRUE(equipment.ImportInfoV1(emptyList, true));
    EXPECT_TRUE(equipment.Indexed());
    EXPECT_TRUE(equipment.Sorted());

    CUnitList units;
    auto eqListTag = readerOf(QStringLiteral("\"#EL\",0"));
    EXPECT_FALSE(units.ImportInfoV1(eqListTag, false));
    // A negative count is no entries.
    auto negative = readerOf(QStringLiteral("\"#UL\",-4"));
    // A count of -4 reads no entries and succeeds.
    EXPECT_TRUE(units.ImportInfoV1(negative, false));
    EXPECT_FALSE(units.Indexed());
    EXPECT_EQ(units.Count(), 0);
}

TEST(ImportV1Lists, AnUnindexedListKeepsEntriesOfTheSameName)
{
    const QString weapon = QStringLiteral("\"#W\",0,1,\"\",0,\"Knife\",\"\",\"Blade\",\"#P\",1,1,");
    // Two identical weapon records under one "#EL" header; with indexing off, both are kept.
    auto in = readerOf(QStringLiteral("\"#EL\",2,") + weapon + weapon);
    CEqList list;
    ASSERT_TRUE(list.ImportInfoV1(in, false));
    EXPECT_EQ(list.Count(), 2);
}

// A master squad nested depth times around one reference unit.
QString nestedSquads(int depth)
{
    // Each level is a master squad whose single member is the next level. The innermost reference
    // unit costs 4 and 6, so every level's equipped cost is 6.
    QString text;
    for (int i = 0; i < depth; ++i)
        text += QStringLiteral("\"#MU\",1,1,\"\",0,\"Squad %1\",\"\",0,0,1,").arg(i);
    return text + QStringLiteral("\"#U\",0,1,\"\",0,\"Guard\",\"\",0,\"Infantry\",\"\",\"#P\",4,6");
}

// The import takes the nesting that the document reader takes, and no more.
TEST(ImportV1Records, SquadsNestWithinReasonOnly)
{
    // Depths of 8 and exactly MaxNesting must both import.
    for (const int depth : {8, CMultUnit::MaxNesting}) {
        SCOPED_TRACE(depth);
        auto shallow = readerOf(nestedSquads(depth));
        CGenUnit entry;
        ASSERT_TRUE(entry.ImportInfoV1(shallow));
        EXPECT_DOUBLE_EQ(entry.EquippedPointCost(), 6);
    }

    // Nesting without end fails before it exhausts the stack or the time
    // the squad costs take.
    for (const int depth : {CMultUnit::MaxNesting + 1, 5000}) {
        SCOPED_TRACE(depth);
        // MaxNesting+1 checks the exact limit, and 5000 checks that very deep text also fails
        // instead of recursing on.
        auto deep = readerOf(nestedSquads(depth));
        EXPECT_FALSE(CGenUnit().ImportInfoV1(deep));
    }
}

} // namespace
