/*
 * Checks unit point costs against figures worked out by hand. Each case builds a fresh unit of one
 * type, then changes statistics, special properties, crew, equipment, quantity or rule version
 * through setters, and reads PointCost and EquippedPointCost. On a master unit the setters
 * recompute the costs by themselves. Parameterised suites cover rule V2 examples, single terms and
 * the order of steps. Plain tests cover the protection table, crew rates, the V1 differences,
 * quantity scaling, reference copies that never recompute, and 16-bit overflow that leaves the
 * stored costs in place.
 */
#include "CAccessory.h"
#include "CEqItem.h"
#include "CUnit.h"
#include "CWeapon.h"
#include "platform/VbError.h"
#include "RaisedError.h"
#include "EquipmentEntries.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace {

// A fresh unit of the given type with that type's base statistics.
std::unique_ptr<CUnit> newUnit(int type)
{
    auto unit = std::make_unique<CUnit>();
    unit->SetUnitType(type);
    unit->InitUnit();
    return unit;
}

// cost is the expected PointCost and equipped the expected EquippedPointCost, both read after
// setup has run on a fresh unit of type.
struct CostCase {
    const char* name;
    int type;
    std::function<void(CUnit&)> setup;
    double cost;
    double equipped;
};

// Lets googletest name a failing parameter by its name rather than by the bytes of the struct.
void PrintTo(const CostCase& c, std::ostream* os)
{
    *os << c.name;
}

class UnitCostRuleV2 : public ::testing::TestWithParam<CostCase> {};

TEST_P(UnitCostRuleV2, GivesTheGameCost)
{
    const CostCase& c = GetParam();
    auto unit = newUnit(c.type);
    c.setup(*unit);
    EXPECT_DOUBLE_EQ(unit->PointCost(), c.cost);
    EXPECT_DOUBLE_EQ(unit->EquippedPointCost(), c.equipped);
}

// Setup that changes nothing, for cases that check a fresh unit's base cost.
const auto nothing = [](CUnit&) {};

// Worked figures: infantry costs 5 and a vehicle 7. An officer level adds 2 and an infantry
// officer doubles, giving (5 + 2) x 2 = 14, or (7 + 10) x 2 = 34 with a weapon of 10. Quantity 3
// makes these 42 and 102, and flying multiplies 5 by 1.5 to give 7.5.
INSTANTIATE_TEST_SUITE_P(
    Examples, UnitCostRuleV2,
    ::testing::Values(
        CostCase{"NewInfantry", CUnit::Infantry, nothing, 5, 5},
        CostCase{"InfantrySS4", CUnit::Infantry, [](CUnit& u) { u.SetStatValue(CUnit::SS, 4); }, 15, 15},
        CostCase{"InfantryCannotShoot", CUnit::Infantry, [](CUnit& u) { u.SetStatValue(CUnit::SS, 0); }, 2, 2},
        CostCase{"NewVehicle", CUnit::Vehicle, nothing, 7, 7},
        CostCase{"VehiclePF3", CUnit::Vehicle, [](CUnit& u) { u.SetStatValue(CUnit::PF, 3); }, 14, 14},
        CostCase{"AutonomousRobot", CUnit::AutonomousRobot, nothing, 15, 15},
        CostCase{"SlaveRobot", CUnit::SlaveRobot, nothing, 5, 5},
        CostCase{"InfantryOfficer1", CUnit::Infantry,
                 [](CUnit& u) { u.SetSpecialProp(CUnit::OfficerLevel, 1); }, 14, 14},
        CostCase{"InfantryOfficerWithWeapon", CUnit::Infantry,
                 [](CUnit& u) {
                     u.SetSpecialProp(CUnit::OfficerLevel, 1);
                     // weaponEntry builds an entry whose stored cost is its second argument, here
                     // 10. The result of AddItem is not checked in this case.
                     u.AddItem(weaponEntry({}, 10));
                 },
                 14, 34},
        CostCase{"FlyingInfantry", CUnit::Infantry, [](CUnit& u) { u.SetSpecialProp(CUnit::Flyer, 1); }, 7.5, 7.5},
        CostCase{"MasterQuantity3", CUnit::Infantry,
                 [](CUnit& u) {
                     u.SetSpecialProp(CUnit::OfficerLevel, 1);
                     u.AddItem(weaponEntry({}, 10));
                     u.SetQuantity(3);
                 },
                 42, 102}));

// Each term of the rule in isolation, against hand-computed values.
INSTANTIATE_TEST_SUITE_P(
    Terms, UnitCostRuleV2,
    ::testing::Values(
        CostCase{"MovementAboveBase", CUnit::Infantry, [](CUnit& u) { u.SetStatValue(CUnit::MV, 12); }, 7, 7},
        CostCase{"DisciplineBelowBase", CUnit::Infantry, [](CUnit& u) { u.SetStatValue(CUnit::DP, 4); }, 9, 9},
        CostCase{"DisciplineAboveBaseIsCheaper", CUnit::SlaveRobot,
                 [](CUnit& u) { u.SetStatValue(CUnit::DP, 3); }, 2, 2},
        CostCase{"VehicleGivenShooting", CUnit::Vehicle, [](CUnit& u) { u.SetStatValue(CUnit::SS, 4); }, 22, 22},
        CostCase{"RobotGivenFighting", CUnit::SlaveRobot, [](CUnit& u) { u.SetStatValue(CUnit::FA, 3); }, 17, 17},
        CostCase{"InfantryBetterFighting", CUnit::Infantry, [](CUnit& u) { u.SetStatValue(CUnit::FA, 4); }, 11, 11},
        CostCase{"InfantryCannotFight", CUnit::Infantry, [](CUnit& u) { u.SetStatValue(CUnit::FA, 0); }, 2, 2},
        // The floor of 2 comes before the special properties are charged.
        CostCase{"FloorBeforeOfficer", CUnit::Infantry,
                 [](CUnit& u) {
                     // SS 0 and FA 0 take 5 down to -1, which is raised to 2. The officer's 2 then
                     // makes 4, doubled to 8.
                     u.SetStatValue(CUnit::SS, 0);
                     u.SetStatValue(CUnit::FA, 0);
                     u.SetSpecialProp(CUnit::OfficerLevel, 1);
                 },
                 8, 8},
        CostCase{"HeroicSave2", CUnit::Infantry, [](CUnit& u) { u.SetSpecialProp(CUnit::HeroicSaveLevel, 2); }, 15, 15},
        CostCase{"Medic", CUnit::Infantry, [](CUnit& u) { u.SetSpecialProp(CUnit::Medic, 1); }, 10, 10},
        CostCase{"AnyNonZeroFlagCounts", CUnit::Infantry, [](CUnit& u) { u.SetSpecialProp(CUnit::Medic, -7); }, 10, 10},
        CostCase{"SharpShooter", CUnit::Infantry, [](CUnit& u) { u.SetSpecialProp(CUnit::SharpShooter, 1); }, 10, 10},
        CostCase{"Ferocious", CUnit::Infantry, [](CUnit& u) { u.SetSpecialProp(CUnit::Ferocious, 1); }, 9, 9},
        CostCase{"NegativeLevelsCostNothing", CUnit::Infantry,
                 [](CUnit& u) {
                     // Negative levels add nothing, unlike a flag such as Medic, which charges 5
                     // for any non-zero value, even -7.
                     u.SetSpecialProp(CUnit::OfficerLevel, -2);
                     u.SetSpecialProp(CUnit::HeroicSaveLevel, -1);
                 },
                 5, 5},
        CostCase{"FlyingOfficer", CUnit::Infantry,
                 [](CUnit& u) {
                     // The doubled officer cost of 14 is multiplied by 1.5 for flying, giving 21.
                     u.SetSpecialProp(CUnit::OfficerLevel, 1);
                     u.SetSpecialProp(CUnit::Flyer, 1);
                 },
                 21, 21},
        // Only infantry officers double; vehicles pay for their crew instead.
        CostCase{"VehicleOfficerNotDoubled", CUnit::Vehicle,
                 [](CUnit& u) { u.SetSpecialProp(CUnit::OfficerLevel, 1); }, 9, 9},
        CostCase{"VehicleCrewOnBothCosts", CUnit::Vehicle, [](CUnit& u) { u.AddItem(weaponEntry({}, 10)); }, 7, 17},
        CostCase{"FlyingVehicleWithWeapon", CUnit::Vehicle,
                 [](CUnit& u) {
                     // Crew and weapon give 7 and 17, and flying multiplies both by 1.5 to give
                     // 10.5 and 25.5.
                     u.AddItem(weaponEntry({}, 10));
                     u.SetSpecialProp(CUnit::Flyer, 1);
                 },
                 10.5, 25.5},
        CostCase{"PartiallyExposedCrew", CUnit::Vehicle, [](CUnit& u) { u.SetCrew(CUnit::PartiallyExposed, 1); }, 11, 11},
        CostCase{"EnclosedCrewAtFloor", CUnit::Vehicle, [](CUnit& u) { u.SetCrew(CUnit::FullyEnclosed, 1); }, 11, 11},
        CostCase{"LifeSupportCrewAtFloor", CUnit::Vehicle, [](CUnit& u) { u.SetCrew(CUnit::LifeSupport, 1); }, 13, 13},
        // PF 6 costs 19, so the enclosed rate is 9.5 and life support 11.5.
        CostCase{"EnclosedCrewAbovePF5", CUnit::Vehicle,
                 [](CUnit& u) {
                     // Two enclosed spaces at 9.5 make 19 and one life-support space costs 11.5.
                     // The empty exposed crew still costs 2.
                     u.SetStatValue(CUnit::PF, 6);
                     u.SetCrew(CUnit::FullyEnclosed, 2);
                     u.SetCrew(CUnit::LifeSupport, 1);
                 },
                 5 + 19 + 2 + 19 + 11.5, 5 + 19 + 2 + 19 + 11.5},
        CostCase{"InfantryIgnoresCrew", CUnit::Infantry, [](CUnit& u) { u.SetCrew(CUnit::FullyExposed, 3); }, 5, 5}));

// Protection cost by PF, seen through a vehicle (no PF cap, crew 0 = 1 at 2).
TEST(UnitCostTest, ProtectionCostTable)
{
    // From PF 5 on, each point costs 5: 14 at PF 5, 19 at PF 6 and 29 at PF 8. Below that the
    // steps are 2, 2, 3, 3 and 4.
    const struct {
        int16_t pf;
        double statCost;
    } cases[] = {{0, 0}, {1, 2}, {2, 4}, {3, 7}, {4, 10}, {5, 14}, {6, 19}, {8, 29}};
    for (const auto& c : cases) {
        auto vehicle = newUnit(CUnit::Vehicle);
        vehicle->SetStatValue(CUnit::PF, c.pf);
        // 5 is the vehicle's base and 2 the charge for its empty crew, so only the PF term changes
        // from case to case.
        EXPECT_DOUBLE_EQ(vehicle->PointCost(), 5 + c.statCost + 2) << "PF " << c.pf;
    }
}

TEST(UnitCostTest, CrewCostRules)
{
    auto vehicle = newUnit(CUnit::Vehicle);
    vehicle->SetCrew(CUnit::FullyExposed, 1);
    vehicle->SetCrew(CUnit::PartiallyExposed, 2);
    vehicle->SetCrew(CUnit::FullyEnclosed, 3);
    vehicle->SetCrew(CUnit::LifeSupport, 1);
    // V2 raises the enclosed rate to 4; V1 has no floor and charges 5 for
    // a partially exposed space.
    EXPECT_DOUBLE_EQ(vehicle->CrewPointCostV2(), 2 + 8 + 12 + 6);
    // Under V1 the life-support space costs only 2 at PF 0, because its rate is the enclosed rate
    // of 0 plus 2.
    EXPECT_DOUBLE_EQ(vehicle->CrewPointCostV1(), 2 + 10 + 0 + 2);

    // PF 3 costs 7, so half of it is 3.5. V2 still charges its floor of 4 per enclosed space,
    // while V1 charges 3 x 3.5 = 10.5 for enclosed spaces and 3.5 + 2 = 5.5 for life support.
    vehicle->SetStatValue(CUnit::PF, 3);
    EXPECT_DOUBLE_EQ(vehicle->CrewPointCostV2(), 2 + 8 + 12 + 6);
    EXPECT_DOUBLE_EQ(vehicle->CrewPointCostV1(), 2 + 10 + 10.5 + 5.5);
}

// Rule V1 differs in the fighting term, the special properties it charges
// and its crew rule; everything else matches V2.
TEST(UnitCostTest, RuleV1Differences)
{
    // v2 is the cost under the default rule and v1 the cost of the same unit after SetVersion(1).
    // For example, giving a vehicle FA 4 raises it from 7 to 16 under V2 but lowers it to 4 under
    // V1.
    const struct {
        const char* name;
        int type;
        std::function<void(CUnit&)> setup;
        double v2;
        double v1;
    } cases[] = {
        {"fighting given to a vehicle", CUnit::Vehicle, [](CUnit& u) { u.SetStatValue(CUnit::FA, 4); }, 16, 4},
        {"heroic save", CUnit::Infantry, [](CUnit& u) { u.SetSpecialProp(CUnit::HeroicSaveLevel, 2); }, 15, 5},
        {"medic", CUnit::Infantry, [](CUnit& u) { u.SetSpecialProp(CUnit::Medic, 1); }, 10, 5},
        {"sharpshooter", CUnit::Infantry, [](CUnit& u) { u.SetSpecialProp(CUnit::SharpShooter, 1); }, 10, 5},
        {"ferocious", CUnit::Infantry, [](CUnit& u) { u.SetSpecialProp(CUnit::Ferocious, 1); }, 9, 5},
        {"officer", CUnit::Infantry, [](CUnit& u) { u.SetSpecialProp(CUnit::OfficerLevel, 1); }, 14, 14},
        {"partially exposed crew", CUnit::Vehicle, [](CUnit& u) { u.SetCrew(CUnit::PartiallyExposed, 1); }, 11, 12},
        {"enclosed crew", CUnit::Vehicle, [](CUnit& u) { u.SetCrew(CUnit::FullyEnclosed, 1); }, 11, 7},
        {"life support crew", CUnit::Vehicle, [](CUnit& u) { u.SetCrew(CUnit::LifeSupport, 1); }, 13, 9},
        {"infantry cannot fight", CUnit::Infantry, [](CUnit& u) { u.SetStatValue(CUnit::FA, 0); }, 2, 2},
    };
    for (const auto& c : cases) {
        auto unit = newUnit(c.type);
        c.setup(*unit);
        EXPECT_DOUBLE_EQ(unit->PointCost(), c.v2) << c.name;
        // SetVersion alone recomputes the costs. No equipment is added, so the equipped cost must
        // equal the plain cost.
        unit->SetVersion(1);
        EXPECT_DOUBLE_EQ(unit->PointCost(), c.v1) << c.name;
        EXPECT_DOUBLE_EQ(unit->EquippedPointCost(), c.v1) << c.name;
    }
}

// With Quantity 2 the master's cost is 15 x 2 = 30.
TEST(UnitCostTest, SingleRuleIgnoresQuantityAndFullInfo)
{
    auto unit = newUnit(CUnit::Infantry);
    unit->SetStatValue(CUnit::SS, 4);
    unit->SetQuantity(2);
    EXPECT_DOUBLE_EQ(unit->PointCost(), 30);

    // After FullInfo is turned off, the setters no longer recompute, but calling one rule directly
    // still runs it. It gives one unit's 15, leaving out the Quantity of 2.
    unit->SetFullInfo(false);
    unit->CalculatePointCostV1();
    EXPECT_DOUBLE_EQ(unit->PointCost(), 15);
    unit->SetStatValue(CUnit::SS, 6);
    unit->CalculatePointCostV2();
    EXPECT_DOUBLE_EQ(unit->EquippedPointCost(), 5);
}

TEST(UnitCostTest, ReferenceCopyScalesInsteadOfRecomputing)
{
    auto unit = newUnit(CUnit::Infantry);
    unit->SetSpecialProp(CUnit::OfficerLevel, 1);
    unit->AddItem(weaponEntry({}, 10));
    unit->SetFullInfo(false);

    // A reference copy scales its stored per-unit costs by Quantity without running a rule: 14 x 3
    // = 42 and 34 x 3 = 102.
    unit->SetQuantity(3);
    EXPECT_DOUBLE_EQ(unit->PointCost(), 42);
    EXPECT_DOUBLE_EQ(unit->EquippedPointCost(), 102);

    // Quantity 0 is stored as 1 and the costs fall back to 14 and 34. Scaling therefore always
    // starts from the per-unit figure, not from the last scaled one.
    unit->SetQuantity(0);
    EXPECT_EQ(unit->Quantity(), 1);
    EXPECT_DOUBLE_EQ(unit->PointCost(), 14);
    EXPECT_DOUBLE_EQ(unit->EquippedPointCost(), 34);

    unit->SetQuantity(-4);
    EXPECT_EQ(unit->Quantity(), 1);
    EXPECT_DOUBLE_EQ(unit->PointCost(), 14);
}

// A master also stores a Quantity below one as 1, so the cost is the single 5 rather than 0.
TEST(UnitCostTest, MasterQuantityBelowOneBecomesOne)
{
    auto unit = newUnit(CUnit::Infantry);
    unit->SetQuantity(4);
    unit->SetQuantity(0);
    EXPECT_EQ(unit->Quantity(), 1);
    EXPECT_DOUBLE_EQ(unit->PointCost(), 5);
}

TEST(UnitCostTest, ReferenceCopyIgnoresEveryRecalculation)
{
    auto unit = newUnit(CUnit::Infantry);
    unit->SetFullInfo(false);
    unit->SetStatValue(CUnit::SS, 3);
    unit->SetSpecialProp(CUnit::Medic, 1);
    unit->SetCrew(CUnit::FullyExposed, 2);
    unit->SetVersion(1);
    unit->SetUnitType(CUnit::AutonomousRobot);
    unit->AddItem(weaponEntry({}, 10));
    unit->InitUnit();
    // While FullInfo is false, none of the setters, InitUnit or this explicit call changes the
    // costs, which stay at the new infantry's 5.
    unit->CalculatePointCost();
    EXPECT_DOUBLE_EQ(unit->PointCost(), 5);
    EXPECT_DOUBLE_EQ(unit->EquippedPointCost(), 5);

    // Becoming a master again does not recompute by itself either.
    unit->SetFullInfo(true);
    EXPECT_DOUBLE_EQ(unit->PointCost(), 5);
    // Only an explicit calculation after FullInfo is restored changes the cost. The new figure,
    // 15, is the one the examples give a new autonomous robot.
    unit->CalculatePointCost();
    EXPECT_DOUBLE_EQ(unit->PointCost(), 15);
}

// A term outside 16 bits raises Overflow; the setter's value stays and the
// costs keep what was stored before.
TEST(UnitCostTest, OverflowIsRaisedAndKeepsTheOldCosts)
{
    // Each change pushes one 16-bit term out of range. The test checks the raised number, that the
    // getter returns the value just set, and that both costs equal those read before the change.
    const struct {
        const char* name;
        int type;
        std::function<void(CUnit&)> change;
        std::function<int16_t(const CUnit&)> stored;
        int16_t expectedStored;
    } cases[] = {
        {"protection cost", CUnit::Vehicle, [](CUnit& u) { u.SetStatValue(CUnit::PF, 7000); },
         [](const CUnit& u) { return u.StatValue(CUnit::PF); }, 7000},
        {"exposed crew", CUnit::Vehicle, [](CUnit& u) { u.SetCrew(CUnit::FullyExposed, 20000); },
         [](const CUnit& u) { return u.Crew(CUnit::FullyExposed); }, 20000},
        {"partially exposed crew", CUnit::Vehicle, [](CUnit& u) { u.SetCrew(CUnit::PartiallyExposed, 9000); },
         [](const CUnit& u) { return u.Crew(CUnit::PartiallyExposed); }, 9000},
        {"officer level", CUnit::Infantry, [](CUnit& u) { u.SetSpecialProp(CUnit::OfficerLevel, 17000); },
         [](const CUnit& u) { return u.SpecialProp(CUnit::OfficerLevel); }, 17000},
        {"heroic save level", CUnit::Infantry, [](CUnit& u) { u.SetSpecialProp(CUnit::HeroicSaveLevel, 7000); },
         [](const CUnit& u) { return u.SpecialProp(CUnit::HeroicSaveLevel); }, 7000},
    };
    for (const auto& c : cases) {
        auto unit = newUnit(c.type);
        // The weapon makes the equipped cost differ from the plain cost, so the test can tell that
        // both kept their own values.
        unit->AddItem(weaponEntry({}, 10));
        const double cost = unit->PointCost();
        const double equipped = unit->EquippedPointCost();
        // raisedError runs the callable and returns the error number it raised, or ErrNone when
        // nothing was raised, as in the PF 6555 case below.
        EXPECT_EQ(raisedError([&] { c.change(*unit); }), vb::ErrOverflow) << c.name;
        EXPECT_EQ(c.stored(*unit), c.expectedStored) << c.name;
        EXPECT_DOUBLE_EQ(unit->PointCost(), cost) << c.name;
        EXPECT_DOUBLE_EQ(unit->EquippedPointCost(), equipped) << c.name;
    }
}

TEST(UnitCostTest, LargeValuesBelowOverflowStillCost)
{
    auto vehicle = newUnit(CUnit::Vehicle);
    // 14 + 5 * 6551 = 32769 leaves 16 bits; 14 + 5 * 6550 = 32764 does not.
    EXPECT_EQ(raisedError([&] { vehicle->SetStatValue(CUnit::PF, 6556); }), vb::ErrOverflow);
    EXPECT_EQ(raisedError([&] { vehicle->SetStatValue(CUnit::PF, 6555); }), vb::ErrNone);
    // The PF term 32764 fits in 16 bits, but the total 5 + 32764 + 2 = 32771 is past 32767 and
    // raises nothing, so the sum is not held to 16 bits.
    EXPECT_DOUBLE_EQ(vehicle->PointCost(), 5 + 32764 + 2);
}

TEST(UnitCostTest, EntryHoldingNothingMakesTheRuleRaise)
{
    auto unit = newUnit(CUnit::Infantry);
    auto entry = weaponEntry({}, 10);
    ASSERT_TRUE(unit->AddItem(entry));
    // NewItem(None) empties the entry the unit already holds, so the next calculation meets an
    // entry with no item.
    entry->NewItem(CEqItem::None);
    EXPECT_EQ(raisedError([&] { unit->CalculatePointCost(); }), vb::ErrObjectNotSet);
}

TEST(UnitCostTest, EquipmentCostsAreTheEntriesStoredCosts)
{
    auto unit = newUnit(CUnit::Infantry);
    auto accessory = std::make_shared<CAccessory>();
    accessory->SetPointCost(3.25);
    accessory->SetPF(4); // suggests a cost of its own, which is not paid
    auto entry = std::make_shared<CEqItem>();
    entry->SetItem(accessory);
    ASSERT_TRUE(unit->AddItem(entry));
    ASSERT_TRUE(unit->AddItem(weaponEntry({}, 2.5)));
    // The plain cost stays at 5. The equipped cost adds the stored 3.25 and 2.5 to give 10.75, and
    // the accessory's PF 4 plays no part.
    EXPECT_DOUBLE_EQ(unit->PointCost(), 5);
    EXPECT_DOUBLE_EQ(unit->EquippedPointCost(), 10.75);
}

// Hand-computed cross-checks where the order of the steps shows in the
// result: a term charged too late, a floor applied at the wrong moment or a
// real-valued term squeezed into 16 bits changes the figures a player adds
// up by hand.
INSTANTIATE_TEST_SUITE_P(
    StepOrder, UnitCostRuleV2,
    ::testing::Values(
        // 5 - 3 - 3 = -1 is raised to 2 before Medic (+5) and before the
        // equipment is added: 7 and 17, then x1.5 for flying. Flooring after
        // the equipment would give 21; charging Medic after it, 18.
        CostCase{"FloorThenMedicThenEquipmentThenFlyer", CUnit::Infantry,
                 [](CUnit& u) {
                     u.SetStatValue(CUnit::SS, 0);
                     u.SetStatValue(CUnit::FA, 0);
                     u.SetSpecialProp(CUnit::Medic, 1);
                     // If this ASSERT_TRUE fails, it returns only from the lambda, and the test
                     // still goes on to compare the costs.
                     ASSERT_TRUE(u.AddItem(weaponEntry({}, 10)));
                     u.SetSpecialProp(CUnit::Flyer, 1);
                 },
                 10.5, 25.5},
        // Every special-property term reaches the equipped cost:
        // 5 + 2 + 5 + 5 + 4 = 21, + 10 = 31, an infantry officer doubles both.
        CostCase{"EverySpecialTermIsInTheEquippedCost", CUnit::Infantry,
                 [](CUnit& u) {
                     u.SetSpecialProp(CUnit::OfficerLevel, 1);
                     u.SetSpecialProp(CUnit::HeroicSaveLevel, 1);
                     u.SetSpecialProp(CUnit::SharpShooter, 1);
                     u.SetSpecialProp(CUnit::Ferocious, 1);
                     ASSERT_TRUE(u.AddItem(weaponEntry({}, 10)));
                 },
                 42, 62},
        // Only the exposed-crew bracket is 16-bit; enclosed and life-support
        // spaces are charged at a real rate and may go far past 32767.
        CostCase{"EnclosedCrewIsRealArithmetic", CUnit::Vehicle,
                 [](CUnit& u) { u.SetCrew(CUnit::FullyEnclosed, 20000); }, 5 + 2 + 4 * 20000.0,
                 5 + 2 + 4 * 20000.0},
        CostCase{"LifeSupportCrewIsRealArithmetic", CUnit::Vehicle,
                 [](CUnit& u) { u.SetCrew(CUnit::LifeSupport, 20000); }, 5 + 2 + 6 * 20000.0,
                 5 + 2 + 6 * 20000.0}),
    [](const auto& info) { return std::string(info.param.name); });

// One vehicle through every step of both rules, with Quantity 2:
// PF 3, SS 4, FA 4, crew 1/1/2/0, a weapon of 10, Medic, Flyer.
//   V2: 0 + 5 + 7 + 0 = 12; SS +15 = 27; FA +9 = 36; Medic +5 = 41;
//       e = 51; crew (2 + 4) + 4 x 2 = 14 -> 55 / 65; x1.5 -> 82.5 / 97.5.
//   V1: FA 3 x (0 - 4) = -12 -> 15; no Medic term; e = 25;
//       crew (2 + 5) + 3.5 x 2 = 14 -> 29 / 39; x1.5 -> 43.5 / 58.5.
TEST(UnitRules, OneVehicleThroughBothRules)
{
    auto vehicle = newUnit(CUnit::Vehicle);
    vehicle->SetStatValue(CUnit::PF, 3);
    vehicle->SetStatValue(CUnit::SS, 4);
    vehicle->SetStatValue(CUnit::FA, 4);
    vehicle->SetCrew(CUnit::PartiallyExposed, 1);
    vehicle->SetCrew(CUnit::FullyEnclosed, 2);
    ASSERT_TRUE(vehicle->AddItem(weaponEntry({}, 10)));
    vehicle->SetSpecialProp(CUnit::Medic, 1);
    vehicle->SetSpecialProp(CUnit::Flyer, 1);
    vehicle->SetQuantity(2);

    // Quantity 2 doubles the V2 per-unit figures traced above, 82.5 and 97.5.
    EXPECT_DOUBLE_EQ(vehicle->PointCost(), 165);
    EXPECT_DOUBLE_EQ(vehicle->EquippedPointCost(), 195);

    // SetVersion(1) recomputes under rule V1, and Quantity 2 doubles 43.5 and 58.5 to give 87 and
    // 117.
    vehicle->SetVersion(1);
    EXPECT_DOUBLE_EQ(vehicle->PointCost(), 87);
    EXPECT_DOUBLE_EQ(vehicle->EquippedPointCost(), 117);
}

} // namespace
