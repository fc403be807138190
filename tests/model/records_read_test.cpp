/*
 * These tests check how weapons, accessories, units, squads and their holder entries read their
 * sections from a profile. Each test builds profile lines with ProfileFile, calls ReadInfo with a
 * section name, and checks the stored and derived values. Some tests also clone the record, or
 * write it to a ProfileSink, to see the values survive. A nonzero FULLINFO reads as a master,
 * which needs its property keys and recomputes costs. FULLINFO=0 reads as a reference, which keeps
 * the costs stored under POINTS. A missing required key, a malformed required key or a null
 * profile makes ReadInfo return false.
 */
#include "CAccessory.h"
#include "CEqItem.h"
#include "CEqList.h"
#include "CGenUnit.h"
#include "CMultUnit.h"
#include "CUnit.h"
#include "CUnitList.h"
#include "CWeapon.h"
#include "records_test_support.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

using records_test::ProfileFile;
using records_test::ProfileSink;

// This common weapon header has the #W tag, a version and a name. The tests append FULLINFO,
// POINTS and property lines after it.
const QStringList kWeaponHeader = {"[R]", "ENTRY=#W", "VERSION=2", "NAME=Gun", "DESCR=", "KEY=GUN", "CLASS=Rifle"};

// ---- weapons ----

TEST(WeaponRecordRead, MasterCostIsRecomputedFromTheInputs)
{
    // POINTS holds a base cost and a stored cost. A master ignores the stored 999 and recomputes
    // from its properties. Here the first PROP2 value sets Flame, the first PROP3 value is Pen 2,
    // and the second is the 1.5 multiplier.
    ProfileFile file(kWeaponHeader + QStringList{"FULLINFO=1", "POINTS=10,999",
                                                 "PROP2=1,0,0,0,0,0,0,0,0,0,0,0", "PROP3=2,1.5,0,0"});
    CWeapon weapon;
    ASSERT_TRUE(weapon.ReadInfo(file.profile(), "R"));
    EXPECT_EQ(weapon.BaseCost(), 10.0);
    EXPECT_EQ(weapon.PointCost(), 22.5); // (10 + 5 for Flame) x 1.5
    EXPECT_EQ(weapon.Pen(), 2);
    EXPECT_TRUE(weapon.WeaponProperty(CWeapon::Flame));
}

TEST(WeaponRecordRead, ReferenceKeepsItsStoredCostAndNeedsNoProperties)
{
    // A reference needs no PROP2 or PROP3. Its point cost is the stored second POINTS value, 999.
    ProfileFile file(kWeaponHeader + QStringList{"FULLINFO=0", "POINTS=10,999"});
    CWeapon weapon;
    ASSERT_TRUE(weapon.ReadInfo(file.profile(), "R"));
    EXPECT_FALSE(weapon.FullInfo());
    EXPECT_EQ(weapon.PointCost(), 999.0);
}

TEST(WeaponRecordRead, FlagsComeInTheirFileOrder)
{
    // The ninth value is Needs Reloading (index 11), the last Reduced Range.
    ProfileFile file(kWeaponHeader + QStringList{"FULLINFO=1", "POINTS=8,0",
                                                 "PROP2=0,0,0,0,0,0,0,0,1,0,0,1", "PROP3=0,1,0,0"});
    CWeapon weapon;
    ASSERT_TRUE(weapon.ReadInfo(file.profile(), "R"));
    EXPECT_TRUE(weapon.WeaponProperty(CWeapon::NeedsReloading));
    EXPECT_TRUE(weapon.WeaponProperty(CWeapon::ReducedRange));
    EXPECT_FALSE(weapon.WeaponProperty(CWeapon::AutomaticFire));
    // The two set flags together scale the base of 8 down to 4.5, with the PROP3 multiplier at 1.
    EXPECT_EQ(weapon.PointCost(), 8 * 0.75 * 0.75);
}

struct WeaponPropsCase {
    const char* name;
    const char* prop3;
    bool reads;
    double cost;
};

class WeaponProp3Test : public ::testing::TestWithParam<WeaponPropsCase> {};

// With a base of 4, the PROP3 multiplier is read leniently. "abc" gives 0 and cost 0, while "2x"
// keeps its leading 2 for cost 8. A value past float range fails the read. Pen and area are
// strict, and PROP3 needs all four values. An area of 40000 fails the read.
TEST_P(WeaponProp3Test, PenMultiplierIsLenientTheRestStrict)
{
    const auto& c = GetParam();
    ProfileFile file(kWeaponHeader + QStringList{"FULLINFO=1", "POINTS=4,4", "PROP2=0,0,0,0,0,0,0,0,0,0,0,0",
                                                 QStringLiteral("PROP3=") + c.prop3});
    CWeapon weapon;
    EXPECT_EQ(weapon.ReadInfo(file.profile(), "R"), c.reads);
    // The cost is only checked when the read is expected to succeed.
    if (c.reads) {
        EXPECT_EQ(weapon.PointCost(), c.cost);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Records, WeaponProp3Test,
    ::testing::Values(WeaponPropsCase{"Plain", "1,2,0,0", true, 8},
                      WeaponPropsCase{"MultiplierNotANumber", "1,abc,0,0", true, 0},
                      WeaponPropsCase{"MultiplierWithTail", "1,2x,0,0", true, 8},
                      WeaponPropsCase{"MultiplierBeyondFloat", "1,1e300,0,0", false, 0},
                      WeaponPropsCase{"PenNotANumber", "x,2,0,0", false, 0},
                      WeaponPropsCase{"TooFewValues", "1,2,0", false, 0},
                      WeaponPropsCase{"AreaBeyond16Bit", "1,2,40000,0", false, 0}),
    [](const auto& info) { return std::string(info.param.name); });

// ---- accessories ----

const QStringList kAccessoryHeader = {"[R]", "ENTRY=#I", "NAME=Armour", "CLASS=Individual Armour"};

// A master accessory keeps the entered second POINTS value, 7.5, as its point cost. It recomputes
// the suggested base cost from PROP1, which holds PF then the Individual Armour flag, and from the
// last PROP2 value, the targeting bonus.
TEST(AccessoryRecordRead, MasterKeepsItsEnteredCostAndRecomputesTheSuggestedOne)
{
    ProfileFile file(kAccessoryHeader + QStringList{"FULLINFO=1", "POINTS=99,7.5", "PROP1=3,0", "PROP2=0,0,0,0,2"});
    CAccessory accessory;
    ASSERT_TRUE(accessory.ReadInfo(file.profile(), "R"));
    EXPECT_EQ(accessory.PointCost(), 7.5);
    EXPECT_EQ(accessory.BaseCost(), 25.0); // 5 x bonus 2 + 5 x PF 3
    EXPECT_EQ(accessory.PF(), 3);
    EXPECT_EQ(accessory.TargetingBonus(), 2);
}

TEST(AccessoryRecordRead, ReferenceNeedsItsPfLineButNoProperties)
{
    // A reference ignores property lines but still needs PROP1. Its base cost stays at the first
    // POINTS value, 99, and the second PROP1 value sets Individual Armour.
    ProfileFile withPf(kAccessoryHeader + QStringList{"FULLINFO=0", "POINTS=99,7.5", "PROP1=2,1"});
    CAccessory accessory;
    ASSERT_TRUE(accessory.ReadInfo(withPf.profile(), "R"));
    EXPECT_EQ(accessory.BaseCost(), 99.0);
    EXPECT_EQ(accessory.PF(), 2);
    EXPECT_TRUE(accessory.AccProperty(CAccessory::IndividualArmour));

    ProfileFile withoutPf(kAccessoryHeader + QStringList{"FULLINFO=0", "POINTS=99,7.5"});
    // The same lines without PROP1 fail to read.
    EXPECT_FALSE(CAccessory().ReadInfo(withoutPf.profile(), "R"));
}

// ---- flags stored as other numbers than 1 ----

// Another program may store a set flag as -1 or 2; every reader of the flag
// (costs, getters, summaries, clones, the file written again) must see it
// as set, exactly as a stored 1.
class FlagValueRead : public ::testing::TestWithParam<const char*> {
protected:
    // This helper replaces every 'v' in the pattern with the test's flag value. The "PROP" key
    // names hold no 'v', so only flag positions change.
    static QString flags(const QString& pattern) { return QString(pattern).replace(u'v', GetParam()); }
};

TEST_P(FlagValueRead, WeaponFlagsCountAsSet)
{
    // Flame, Acid and One Use set: (10 + 5 + 5) x 0.5.
    ProfileFile file(kWeaponHeader + QStringList{"FULLINFO=1", "POINTS=10,0",
                                                 flags("PROP2=v,v,0,0,0,0,v,0,0,0,0,0"), "PROP3=0,1,0,0"});
    CWeapon weapon;
    ASSERT_TRUE(weapon.ReadInfo(file.profile(), "R"));
    const auto check = [](const CWeapon& w) {
        EXPECT_EQ(w.PointCost(), 10.0);
        EXPECT_TRUE(w.WeaponProperty(CWeapon::Flame));
        EXPECT_TRUE(w.WeaponProperty(CWeapon::Acid));
        EXPECT_TRUE(w.WeaponProperty(CWeapon::OneUse));
        EXPECT_FALSE(w.WeaponProperty(CWeapon::Sticky));
        EXPECT_EQ(w.SpecialPropertiesStr(), QStringLiteral("Flame, Acid, One Use"));
    };
    check(weapon);
    // The clone must see the same flags and the same cost as the weapon it was taken from.
    check(*weapon.Clone());

    ProfileSink sink;
    ASSERT_TRUE(weapon.WriteInfo(sink.profile(), "R"));
    // Whatever value was read, each set flag is written back as 1.
    EXPECT_TRUE(sink.lines().contains(QStringLiteral("PROP2=1,1,0,0,0,0,1,0,0,0,0,0")));
}

TEST_P(FlagValueRead, AccessoryFlagsCountAsSet)
{
    // Individual Armour leaves PF 2 out; One Use halves 5 x bonus 2.
    ProfileFile file(kAccessoryHeader + QStringList{"FULLINFO=1", "POINTS=0,3", flags("PROP1=2,v"),
                                                    flags("PROP2=v,0,0,0,2")});
    CAccessory accessory;
    ASSERT_TRUE(accessory.ReadInfo(file.profile(), "R"));
    const auto check = [](const CAccessory& a) {
        EXPECT_EQ(a.BaseCost(), 5.0);
        EXPECT_EQ(a.PointCost(), 3.0);
        EXPECT_TRUE(a.AccProperty(CAccessory::IndividualArmour));
        EXPECT_TRUE(a.AccProperty(CAccessory::OneUse));
        EXPECT_FALSE(a.AccProperty(CAccessory::NeedsReloading));
        EXPECT_EQ(a.SpecialPropertiesStr(), QStringLiteral("Individual Armour, One Use, Targeting Bonus +2, PF 2"));
    };
    check(accessory);
    check(*accessory.Clone());

    // A reference copy reads Individual Armour too; it raises a carrier's PF.
    ProfileFile reference(kAccessoryHeader + QStringList{"FULLINFO=0", "POINTS=0,3", flags("PROP1=2,v")});
    CAccessory copy;
    ASSERT_TRUE(copy.ReadInfo(reference.profile(), "R"));
    EXPECT_TRUE(copy.AccProperty(CAccessory::IndividualArmour));
    // The clone of the reference lists both Individual Armour and its PF.
    EXPECT_EQ(copy.Clone()->SpecialPropertiesStr(), QStringLiteral("Individual Armour, PF 2"));
}

// Test names may only hold letters, digits and underscores, so "-1" is named "Minus1". The bool
// from the '-' check adds 1 to the pointer, which skips the sign.
INSTANTIATE_TEST_SUITE_P(Records, FlagValueRead, ::testing::Values("1", "-1", "2"),
                         [](const auto& info) {
                             return std::string(info.param[0] == '-' ? "Minus" : "") + (info.param + (info.param[0] == '-'));
                         });

// ---- units ----

const QStringList kUnitHeader = {"[R]", "ENTRY=#U", "NAME=Trooper", "SUBCLASS=", "POINTS=40,50"};
// These are the master keys a unit needs, plus an empty equipment list in the R_EQLIST section.
// The tests copy them and swap single lines to vary one key at a time.
const QStringList kPlainMaster = {"FULLINFO=1", "STATS=10,6,6,0,6", "PROP2=0,0,0,0", "PROP3=0,0,0,0,0,0",
                                  "[R_EQLIST]", "ENTRY=#EL", "SORTED=0", "INDEXED=0", "COUNT=0"};

TEST(UnitRecordRead, MasterTakesItsClassFromTheTypeAndRecomputes)
{
    // TYPE=0 wins over the written CLASS, and the cost is recomputed from the stats, so the stored
    // POINTS of 40 and 50 are ignored.
    ProfileFile file(kUnitHeader + QStringList{"TYPE=0", "CLASS=Vehicle"} + kPlainMaster);
    CUnit unit;
    ASSERT_TRUE(unit.ReadInfo(file.profile(), "R"));
    EXPECT_EQ(unit.UnitClass(), "Infantry");
    EXPECT_EQ(unit.PointCost(), 5.0);
    EXPECT_EQ(unit.EquippedPointCost(), 5.0);
}

TEST(UnitRecordRead, ReferenceKeepsItsClassAndCosts)
{
    // A reference keeps its written class and both stored costs. It reads no equipment list, so
    // the list stays empty.
    ProfileFile file(kUnitHeader + QStringList{"TYPE=0", "CLASS=Vehicle", "FULLINFO=0"});
    CUnit unit;
    ASSERT_TRUE(unit.ReadInfo(file.profile(), "R"));
    EXPECT_EQ(unit.UnitClass(), "Vehicle");
    EXPECT_EQ(unit.PointCost(), 40.0);
    EXPECT_EQ(unit.EquippedPointCost(), 50.0);
    EXPECT_EQ(unit.EqList()->Count(), 0);
}

TEST(UnitRecordRead, StatisticsAreStoredBeyondTheSettersLimits)
{
    QStringList lines = kUnitHeader + QStringList{"TYPE=0", "CLASS=Infantry"} + kPlainMaster;
    // Only the second stat value changes, from 6 to 9.
    lines.replaceInStrings("STATS=10,6,6,0,6", "STATS=10,9,6,0,6");
    ProfileFile file(lines);
    CUnit unit;
    ASSERT_TRUE(unit.ReadInfo(file.profile(), "R"));
    // ReadInfo keeps 9 exactly as written, and the cost then follows from it.
    EXPECT_EQ(unit.StatValue(CUnit::SS), 9);
    // 5 + 5 x (6 - 9) falls below the floor of 2; SS 6 would cost 5.
    EXPECT_EQ(unit.PointCost(), 2.0);
}

TEST(UnitRecordRead, SpecialPropertiesComeInTheirFileOrder)
{
    QStringList lines = kUnitHeader + QStringList{"TYPE=0", "CLASS=Infantry"} + kPlainMaster;
    // The PROP3 values map in file order to officer level, Flyer, Medic, heroic save level,
    // SharpShooter and Ferocious. Negative values are kept as read.
    lines.replaceInStrings("PROP3=0,0,0,0,0,0", "PROP3=2,-1,1,3,1,-1");
    ProfileFile file(lines);
    CUnit unit;
    ASSERT_TRUE(unit.ReadInfo(file.profile(), "R"));
    EXPECT_EQ(unit.SpecialProp(CUnit::OfficerLevel), 2);
    EXPECT_EQ(unit.SpecialProp(CUnit::Flyer), -1);
    EXPECT_EQ(unit.SpecialProp(CUnit::Medic), 1);
    EXPECT_EQ(unit.SpecialProp(CUnit::HeroicSaveLevel), 3);
    EXPECT_EQ(unit.SpecialProp(CUnit::SharpShooter), 1);
    EXPECT_EQ(unit.SpecialProp(CUnit::Ferocious), -1);
}

// The unit's stats already give PF 2, and its one equipment entry is an Individual Armour
// reference with PF 2. The unit's PF stays 2 rather than adding the armour's.
TEST(UnitRecordRead, ArmourInTheEquipmentDoesNotRaiseThePfAgain)
{
    QStringList lines = kUnitHeader + QStringList{"TYPE=0", "CLASS=Infantry"} + kPlainMaster;
    lines.replaceInStrings("STATS=10,6,6,0,6", "STATS=10,6,6,2,6");
    lines.replaceInStrings("COUNT=0", "COUNT=1");
    lines << "[R_EQLIST_1]" << "ENTRY=#I" << "FULLINFO=0" << "NAME=Armour" << "CLASS=Individual Armour"
          << "POINTS=0,6" << "PROP1=2,1";
    ProfileFile file(lines);
    CUnit unit;
    ASSERT_TRUE(unit.ReadInfo(file.profile(), "R"));
    EXPECT_EQ(unit.StatValue(CUnit::PF), 2);
    EXPECT_EQ(unit.PointCost(), 9.0);          // 5 + StatCost(2)
    EXPECT_EQ(unit.EquippedPointCost(), 15.0); // + the armour's entered 6
}

// QuantityCase holds the extra lines put before the master keys, whether the read succeeds, and
// the expected quantity.
struct QuantityCase {
    const char* name;
    QStringList lines;
    bool reads;
    int16_t quantity;
};

class UnitQuantityTest : public ::testing::TestWithParam<QuantityCase> {};

TEST_P(UnitQuantityTest, QuantityIsOptionalAndStoredAsWritten)
{
    const auto& c = GetParam();
    ProfileFile file(kUnitHeader + QStringList{"TYPE=0", "CLASS=Infantry"} + c.lines + kPlainMaster);
    CUnit unit;
    // The quantity is set to 5 first, so the "Missing" case shows that a missing QUANTITY resets
    // it to 1 rather than keeping 5.
    unit.SetQuantity(5);
    ASSERT_EQ(unit.ReadInfo(file.profile(), "R"), c.reads);
    if (c.reads) {
        EXPECT_EQ(unit.Quantity(), c.quantity);
        // The point cost is 5 per trooper times the quantity, so a quantity of 0 costs 0.
        EXPECT_EQ(unit.PointCost(), 5.0 * c.quantity);
    }
}

INSTANTIATE_TEST_SUITE_P(Records, UnitQuantityTest,
                         ::testing::Values(QuantityCase{"Missing", {}, true, 1},
                                           QuantityCase{"Zero", {"QUANTITY=0"}, true, 0},
                                           QuantityCase{"Three", {"QUANTITY=3"}, true, 3},
                                           QuantityCase{"NotANumber", {"QUANTITY=many"}, false, 0}),
                         [](const auto& info) { return std::string(info.param.name); });

struct PointsCase {
    const char* name;
    const char* points;
    bool reads;
    double cost;
    double equipped;
};

class RecordPointsTest : public ::testing::TestWithParam<PointsCase> {};

// This reference has no other cost keys, so both costs come straight from POINTS.
TEST_P(RecordPointsTest, PointsNeedTwoLenientNumbers)
{
    const auto& c = GetParam();
    ProfileFile file({"[R]", "ENTRY=#U", "FULLINFO=0", "NAME=Trooper", "TYPE=0", "CLASS=Infantry", "SUBCLASS=",
                      QStringLiteral("POINTS=") + c.points});
    CUnit unit;
    ASSERT_EQ(unit.ReadInfo(file.profile(), "R"), c.reads);
    if (c.reads) {
        EXPECT_EQ(unit.PointCost(), c.cost);
        EXPECT_EQ(unit.EquippedPointCost(), c.equipped);
    }
}

// POINTS needs at least two values and ignores any after the second. Each value is read leniently:
// "abc" gives 0 and " 4x" gives 4.
INSTANTIATE_TEST_SUITE_P(Records, RecordPointsTest,
                         ::testing::Values(PointsCase{"OneValue", "7.5", false, 0, 0},
                                           PointsCase{"ThreeValues", "7.5,12,3", true, 7.5, 12},
                                           PointsCase{"Exponent", "1.5E+02,-0.25", true, 150, -0.25},
                                           PointsCase{"Garbage", "abc, 4x", true, 0, 4}),
                         [](const auto& info) { return std::string(info.param.name); });

struct UnitKeyCase {
    const char* name;
    const char* from;
    const char* to;
    bool reads;
};

class UnitMasterKeysTest : public ::testing::TestWithParam<UnitKeyCase> {};

// Each case swaps one line of a valid master unit. A "from" equal to "to" leaves the unit
// unchanged, and a renamed key or section counts as missing.
TEST_P(UnitMasterKeysTest, MasterKeysAreRequiredAndConvertedAsTheFormatSays)
{
    const auto& c = GetParam();
    QStringList lines = kUnitHeader + QStringList{"TYPE=0", "CLASS=Infantry"} + kPlainMaster;
    lines.replaceInStrings(c.from, c.to);
    ProfileFile file(lines);
    EXPECT_EQ(CUnit().ReadInfo(file.profile(), "R"), c.reads);
}

// TYPE=0.5 rounds to 0 and still reads. A last stat of -32768 pushes the recomputed cost out of
// range, and the read fails.
INSTANTIATE_TEST_SUITE_P(
    Records, UnitMasterKeysTest,
    ::testing::Values(UnitKeyCase{"Plain", "TYPE=0", "TYPE=0", true},
                      UnitKeyCase{"PropertiesShort", "PROP3=0,0,0,0,0,0", "PROP3=0,0,0,0,0", false},
                      UnitKeyCase{"FlyerLenient", "PROP3=0,0,0,0,0,0", "PROP3=0,x,0,0,0,0", true},
                      UnitKeyCase{"FerociousLenient", "PROP3=0,0,0,0,0,0", "PROP3=0,0,0,0,0,1.5", true},
                      UnitKeyCase{"OfficerStrict", "PROP3=0,0,0,0,0,0", "PROP3=x,0,0,0,0,0", false},
                      UnitKeyCase{"SharpShooterStrict", "PROP3=0,0,0,0,0,0", "PROP3=0,0,0,0,y,0", false},
                      UnitKeyCase{"CrewShort", "PROP2=0,0,0,0", "PROP2=0,0,0", false},
                      UnitKeyCase{"StatsMissing", "STATS=10,6,6,0,6", "SPEED=10", false},
                      UnitKeyCase{"TypeNotANumber", "TYPE=0", "TYPE=zero", false},
                      UnitKeyCase{"TypeRoundsHalfToEven", "TYPE=0", "TYPE=0.5", true},
                      UnitKeyCase{"ClassMissing", "CLASS=Infantry", "KIND=Infantry", false},
                      UnitKeyCase{"EquipmentListMissing", "[R_EQLIST]", "[R_OTHER]", false},
                      UnitKeyCase{"CostOverflows", "STATS=10,6,6,0,6", "STATS=10,6,6,0,-32768", false}),
    [](const auto& info) { return std::string(info.param.name); });

// ---- squads ----

QStringList squadMembers()
{
    // The squad's member list holds two reference units: A with POINTS 10,15 and B with POINTS
    // 20,25.
    return {"[S_UNITLIST]", "ENTRY=#UL", "SORTED=0", "INDEXED=0", "COUNT=2",
            "[S_UNITLIST_1]", "ENTRY=#U", "FULLINFO=0", "NAME=A", "TYPE=0", "CLASS=Infantry", "SUBCLASS=",
            "POINTS=10,15",
            "[S_UNITLIST_2]", "ENTRY=#U", "FULLINFO=0", "NAME=B", "TYPE=0", "CLASS=Infantry", "SUBCLASS=",
            "POINTS=20,25"};
}

TEST(SquadRecordRead, MasterRecomputesFromItsMembers)
{
    // The master squad recomputes from its members times its quantity: (10 + 20) x 2 = 60 and (15
    // + 25) x 2 = 80. The written POINTS of 1,1 are ignored.
    ProfileFile file(QStringList{"[S]", "ENTRY=#MU", "FULLINFO=1", "NAME=Patrol", "QUANTITY=2", "POINTS=1,1"}
                     + squadMembers());
    CMultUnit squad;
    ASSERT_TRUE(squad.ReadInfo(file.profile(), "S"));
    ASSERT_EQ(squad.Count(), 2);
    EXPECT_EQ(squad.PointCost(), 60.0);
    EXPECT_EQ(squad.EquippedPointCost(), 80.0);
}

TEST(SquadRecordRead, ReferenceKeepsItsCostsWithoutMembers)
{
    // A reference squad keeps POINTS 33,44 and reads none of the member sections that follow.
    ProfileFile file(QStringList{"[S]", "ENTRY=#MU", "FULLINFO=0", "NAME=Patrol", "POINTS=33,44"}
                     + squadMembers());
    CMultUnit squad;
    ASSERT_TRUE(squad.ReadInfo(file.profile(), "S"));
    EXPECT_EQ(squad.Count(), 0);
    EXPECT_EQ(squad.PointCost(), 33.0);
    EXPECT_EQ(squad.EquippedPointCost(), 44.0);
}

// Only a document can give a reference a quantity below 1; a later change of
// quantity must scale from 1 rather than divide by it.
TEST(RecordQuantityRead, ReferenceWithZeroQuantityScalesFromOne)
{
    // The reference unit is read with stored costs of 40 and 50 and a quantity of 0. Setting the
    // quantity to 3 gives 120 and 150, the stored costs times 3.
    ProfileFile unitFile(kUnitHeader + QStringList{"TYPE=0", "CLASS=Infantry", "FULLINFO=0", "QUANTITY=0"});
    CUnit unit;
    ASSERT_TRUE(unit.ReadInfo(unitFile.profile(), "R"));
    ASSERT_EQ(unit.Quantity(), 0);
    unit.SetQuantity(3);
    EXPECT_EQ(unit.Quantity(), 3);
    EXPECT_EQ(unit.PointCost(), 120.0);
    EXPECT_EQ(unit.EquippedPointCost(), 150.0);

    // The squad holds 33 and 44 at a quantity of 0. Setting it to 2 gives 66 and 88.
    ProfileFile squadFile({"[S]", "ENTRY=#MU", "FULLINFO=0", "NAME=Patrol", "QUANTITY=0", "POINTS=33,44"});
    CMultUnit squad;
    ASSERT_TRUE(squad.ReadInfo(squadFile.profile(), "S"));
    squad.SetQuantity(2);
    EXPECT_EQ(squad.Quantity(), 2);
    EXPECT_EQ(squad.PointCost(), 66.0);
    EXPECT_EQ(squad.EquippedPointCost(), 88.0);
}

// ---- the common keys ----

TEST(RecordHeaderRead, VersionIsCheckedButNotKept)
{
    // VERSION is optional and may carry blanks. A value that is not a number, or that is out of
    // range like 40000, fails the read. Version() stays 2 in every case.
    for (const auto& [version, reads] : std::initializer_list<std::pair<const char*, bool>>{
             {"VERSION=7", true}, {"VERSION= 1 ", true}, {"OTHER=1", true}, {"VERSION=abc", false},
             {"VERSION=40000", false}}) {
        ProfileFile file({"[R]", "ENTRY=#W", version, "FULLINFO=0", "NAME=Gun", "CLASS=Rifle", "POINTS=1,1"});
        CWeapon weapon;
        EXPECT_EQ(weapon.ReadInfo(file.profile(), "R"), reads) << version;
        EXPECT_EQ(weapon.Version(), 2) << version;
    }
}

TEST(RecordHeaderRead, MissingDescriptionAndKeyReadEmptyAndNameIsRequired)
{
    // Section N has no NAME key. Section R has a NAME but no DESCR and no KEY.
    ProfileFile file({"[R]", "ENTRY=#W", "FULLINFO=0", "NAME=Gun", "CLASS=Rifle", "POINTS=1,1",
                      "[N]", "ENTRY=#W", "FULLINFO=0", "CLASS=Rifle", "POINTS=1,1"});
    CWeapon weapon;
    // The description and key are preset so the checks show that missing keys clear them to empty
    // rather than keep the old values.
    weapon.SetDescr("old description");
    weapon.SetKey("OLD");
    ASSERT_TRUE(weapon.ReadInfo(file.profile(), "R"));
    EXPECT_EQ(weapon.Descr(), "");
    EXPECT_EQ(weapon.Key(), "");

    CWeapon unnamed;
    unnamed.SetName("Kept");
    EXPECT_FALSE(unnamed.ReadInfo(file.profile(), "N"));
    // A read that fails for want of a name leaves the name that was there before.
    EXPECT_EQ(unnamed.Name(), "Kept");
}

TEST(RecordHeaderRead, FullInfoIsStoredAsReadAndWrittenBack)
{
    // FULLINFO=5 reads as a master, so the weapon needs its property lines and recomputes its
    // cost.
    ProfileFile file({"[R]", "ENTRY=#W", "FULLINFO=5", "NAME=Gun", "CLASS=Rifle", "POINTS=1,1",
                      "PROP2=0,0,0,0,0,0,0,0,0,0,0,0", "PROP3=0,1,0,0"});
    CWeapon weapon;
    ASSERT_TRUE(weapon.ReadInfo(file.profile(), "R"));
    EXPECT_TRUE(weapon.FullInfo());
    EXPECT_EQ(weapon.PointCost(), 1.0); // read as a master

    ProfileSink sink;
    ASSERT_TRUE(weapon.WriteInfo(sink.profile(), "R"));
    // The value 5 is written back as stored, not as 1.
    EXPECT_TRUE(sink.lines().contains("FULLINFO=5"));
}

TEST(RecordHeaderRead, ATagOfAnotherKindFails)
{
    ProfileFile file({"[R]", "ENTRY=#I", "FULLINFO=0", "NAME=Gun", "CLASS=Rifle", "POINTS=1,1", "PROP1=0,0"});
    EXPECT_FALSE(CWeapon().ReadInfo(file.profile(), "R"));
    EXPECT_FALSE(CUnit().ReadInfo(file.profile(), "R"));
    EXPECT_FALSE(CMultUnit().ReadInfo(file.profile(), "R"));
    EXPECT_TRUE(CAccessory().ReadInfo(file.profile(), "R"));
}

// ---- entries ----

TEST(EntryRecordRead, TheTagPicksTheHeldKind)
{
    ProfileFile file({"[W]", "ENTRY=#W", "FULLINFO=0", "NAME=Gun", "CLASS=Rifle", "POINTS=1,1",
                      "[I]", "ENTRY=#I", "FULLINFO=0", "NAME=Pack", "CLASS=Jump Pack", "POINTS=1,1", "PROP1=0,0",
                      "[U]", "ENTRY=#U", "FULLINFO=0", "NAME=A", "TYPE=1", "CLASS=Vehicle", "SUBCLASS=",
                      "POINTS=1,1",
                      "[M]", "ENTRY=#MU", "FULLINFO=0", "NAME=S", "POINTS=1,1"});
    CEqItem item;
    ASSERT_TRUE(item.ReadInfo(file.profile(), "W"));
    EXPECT_EQ(item.EqType(), CEqItem::Weapon);
    ASSERT_TRUE(item.ReadInfo(file.profile(), "I"));
    EXPECT_EQ(item.EqType(), CEqItem::Accessory);
    CGenUnit unit;
    ASSERT_TRUE(unit.ReadInfo(file.profile(), "U"));
    EXPECT_EQ(unit.GenUnitClass(), CGenUnit::BasicUnit);
    ASSERT_TRUE(unit.ReadInfo(file.profile(), "M"));
    EXPECT_EQ(unit.GenUnitClass(), CGenUnit::Squad);
}

TEST(EntryRecordRead, AnUnknownOrMissingTagKeepsWhatTheEntryHeld)
{
    // Section X has an unknown tag, N has none, and U holds a unit, which is not an equipment
    // kind.
    ProfileFile file({"[X]", "ENTRY=#X", "NAME=Odd", "[N]", "NAME=NoTag", "[U]", "ENTRY=#U", "NAME=Unit"});
    CEqItem item;
    // NewItem and NewUnit return the new holder in a variant. The checks compare the held pointer
    // itself, so the same object must still be held after a failed read.
    const auto weapon = std::get<std::shared_ptr<CWeapon>>(item.NewItem(CEqItem::Weapon));
    CGenUnit unit;
    const auto squad = std::get<std::shared_ptr<CMultUnit>>(unit.NewUnit(CGenUnit::Squad));
    for (const char* section : {"X", "N", "U"}) {
        EXPECT_FALSE(item.ReadInfo(file.profile(), section)) << section;
        EXPECT_EQ(item.HeldWeapon(), weapon) << section;
    }
    // Section U is left out of this loop because #U is a kind CGenUnit can hold.
    for (const char* section : {"X", "N"}) {
        EXPECT_FALSE(unit.ReadInfo(file.profile(), section)) << section;
        EXPECT_EQ(unit.HeldMultUnit(), squad) << section;
    }
}

// Every writer and reader returns false when given no profile. The item and the entry are given a
// held kind first.
TEST(RecordIO, NoProfileIsFalseForEveryWriterAndReader)
{
    CWeapon weapon;
    CAccessory accessory;
    CUnit unit;
    CMultUnit squad;
    CEqItem item;
    item.NewItem(CEqItem::Weapon);
    CGenUnit entry;
    entry.NewUnit(CGenUnit::BasicUnit);
    CEqList eqList;
    CUnitList unitList;
    const QString section = QStringLiteral("R");
    EXPECT_FALSE(weapon.WriteInfo(nullptr, section) || weapon.ReadInfo(nullptr, section));
    EXPECT_FALSE(accessory.WriteInfo(nullptr, section) || accessory.ReadInfo(nullptr, section));
    EXPECT_FALSE(unit.WriteInfo(nullptr, section) || unit.ReadInfo(nullptr, section));
    EXPECT_FALSE(squad.WriteInfo(nullptr, section) || squad.ReadInfo(nullptr, section));
    EXPECT_FALSE(item.WriteInfo(nullptr, section) || item.ReadInfo(nullptr, section));
    EXPECT_FALSE(entry.WriteInfo(nullptr, section) || entry.ReadInfo(nullptr, section));
    EXPECT_FALSE(eqList.WriteInfo(nullptr, section) || eqList.ReadInfo(nullptr, section));
    EXPECT_FALSE(unitList.WriteInfo(nullptr, section) || unitList.ReadInfo(nullptr, section));
}

} // namespace
