// Hand-computed cross-checks of the cost rules where the order of the steps
// shows in the result: a term charged too late, a floor applied at the wrong
// moment or a real-valued term squeezed into 16 bits changes the figures a
// player adds up by hand.

#include "CEqItem.h"
#include "CUnit.h"
#include "CWeapon.h"
#include "platform/VbError.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace {

std::shared_ptr<CEqItem> weaponCosting(double cost)
{
    auto weapon = std::make_shared<CWeapon>();
    weapon->SetBaseCost(cost);
    weapon->SetPenMultiplier(1.0f);
    auto entry = std::make_shared<CEqItem>();
    entry->SetItem(weapon);
    return entry;
}

std::unique_ptr<CUnit> freshUnit(int type)
{
    auto unit = std::make_unique<CUnit>();
    unit->SetUnitType(type);
    unit->InitUnit();
    return unit;
}

struct HandCase {
    const char* name;
    int type;
    std::function<void(CUnit&)> setup;
    double cost;
    double equipped;
};

void PrintTo(const HandCase& c, std::ostream* os)
{
    *os << c.name;
}

class UnitHandCost : public ::testing::TestWithParam<HandCase> {};

TEST_P(UnitHandCost, MatchesTheHandComputedFigures)
{
    const HandCase& c = GetParam();
    auto unit = freshUnit(c.type);
    ASSERT_NO_THROW(c.setup(*unit));
    EXPECT_DOUBLE_EQ(unit->PointCost(), c.cost);
    EXPECT_DOUBLE_EQ(unit->EquippedPointCost(), c.equipped);
}

INSTANTIATE_TEST_SUITE_P(
    StepOrder, UnitHandCost,
    ::testing::Values(
        // 5 - 3 - 3 = -1 is raised to 2 before Medic (+5) and before the
        // equipment is added: 7 and 17, then x1.5 for flying. Flooring after
        // the equipment would give 21; charging Medic after it, 18.
        HandCase{"FloorThenMedicThenEquipmentThenFlyer", CUnit::Infantry,
                 [](CUnit& u) {
                     u.SetStatValue(CUnit::SS, 0);
                     u.SetStatValue(CUnit::FA, 0);
                     u.SetSpecialProp(CUnit::Medic, 1);
                     ASSERT_TRUE(u.AddItem(weaponCosting(10)));
                     u.SetSpecialProp(CUnit::Flyer, 1);
                 },
                 10.5, 25.5},
        // Every special-property term reaches the equipped cost:
        // 5 + 2 + 5 + 5 + 4 = 21, + 10 = 31, an infantry officer doubles both.
        HandCase{"EverySpecialTermIsInTheEquippedCost", CUnit::Infantry,
                 [](CUnit& u) {
                     u.SetSpecialProp(CUnit::OfficerLevel, 1);
                     u.SetSpecialProp(CUnit::HeroicSaveLevel, 1);
                     u.SetSpecialProp(CUnit::SharpShooter, 1);
                     u.SetSpecialProp(CUnit::Ferocious, 1);
                     ASSERT_TRUE(u.AddItem(weaponCosting(10)));
                 },
                 42, 62},
        // Only the exposed-crew bracket is 16-bit; enclosed and life-support
        // spaces are charged at a real rate and may go far past 32767.
        HandCase{"EnclosedCrewIsRealArithmetic", CUnit::Vehicle,
                 [](CUnit& u) { u.SetCrew(CUnit::FullyEnclosed, 20000); }, 5 + 2 + 4 * 20000.0,
                 5 + 2 + 4 * 20000.0},
        HandCase{"LifeSupportCrewIsRealArithmetic", CUnit::Vehicle,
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
    auto vehicle = freshUnit(CUnit::Vehicle);
    vehicle->SetStatValue(CUnit::PF, 3);
    vehicle->SetStatValue(CUnit::SS, 4);
    vehicle->SetStatValue(CUnit::FA, 4);
    vehicle->SetCrew(CUnit::PartiallyExposed, 1);
    vehicle->SetCrew(CUnit::FullyEnclosed, 2);
    ASSERT_TRUE(vehicle->AddItem(weaponCosting(10)));
    vehicle->SetSpecialProp(CUnit::Medic, 1);
    vehicle->SetSpecialProp(CUnit::Flyer, 1);
    vehicle->SetQuantity(2);

    EXPECT_DOUBLE_EQ(vehicle->PointCost(), 165);
    EXPECT_DOUBLE_EQ(vehicle->EquippedPointCost(), 195);

    vehicle->SetVersion(1);
    EXPECT_DOUBLE_EQ(vehicle->PointCost(), 87);
    EXPECT_DOUBLE_EQ(vehicle->EquippedPointCost(), 117);
}

// The additive terms are stored before the multipliers are applied, so a
// multiplier that overflows leaves that sum (15), not the last cost (30).
TEST(WeaponRule, FloatingOverflowLeavesTheAddedTermsNotTheOldCost)
{
    CWeapon weapon;
    weapon.SetBaseCost(10);
    weapon.SetPenMultiplier(2.0f);
    weapon.SetTargetingBonus(1);
    ASSERT_DOUBLE_EQ(weapon.PointCost(), 30);

    try {
        weapon.SetAreaOfEffect(32767);
        ADD_FAILURE() << "2^(32767/3) must not give a cost";
    } catch (const vb::VbError& e) {
        EXPECT_EQ(e.number(), vb::ErrOverflow);
    }
    EXPECT_DOUBLE_EQ(weapon.PointCost(), 15);
}

} // namespace
