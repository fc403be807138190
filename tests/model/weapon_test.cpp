/*
 * Tests CWeapon's point-cost rule, which the cost-input setters run again each time they are
 * called. The rule first adds the base cost, 5 per point of targeting bonus and some flag terms.
 * It then multiplies that sum by the pen multiplier, by 2^(area/3) and by flag factors. makeWeapon
 * builds a weapon from a WeaponSetup by calling the setters one after another, so the final cost
 * reflects every input. Cases pin worked numbers, overflow behaviour, flag index limits, Clone for
 * master and reference copies, and the order of the special-properties text.
 */
#include "CWeapon.h"
#include "platform/VbError.h"
#include "RaisedError.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <vector>

namespace {

// The error number a call raises, 0 when it returns normally.
struct WeaponSetup {
    // All fields default to zero or empty, so a brace case such as {10, 1} sets only the base cost
    // and the multiplier and leaves the rest unset.
    double baseCost = 0;
    float penMultiplier = 0;
    int16_t areaOfEffect = 0;
    int16_t targetingBonus = 0;
    std::vector<int> flags = {};
};

// Each setter reruns the cost rule, so the cost read afterwards reflects every field set here.
CWeapon makeWeapon(const WeaponSetup& s)
{
    CWeapon w;
    w.SetBaseCost(s.baseCost);
    w.SetPenMultiplier(s.penMultiplier);
    w.SetAreaOfEffect(s.areaOfEffect);
    w.SetTargetingBonus(s.targetingBonus);
    for (int flag : s.flags)
        w.SetWeaponProperty(flag, true);
    return w;
}

// name becomes the gtest case name through the naming lambda.
struct CostCase {
    const char* name;
    WeaponSetup setup;
    double expected;
};

class WeaponCostTest : public ::testing::TestWithParam<CostCase> {};

TEST_P(WeaponCostTest, FollowsTheCostRule)
{
    const CostCase& c = GetParam();
    // The rule works in double, so this compares within a few ulps.
    EXPECT_DOUBLE_EQ(makeWeapon(c.setup).PointCost(), c.expected);
}

INSTANTIATE_TEST_SUITE_P(
    Examples, WeaponCostTest,
    ::testing::Values(
        CostCase{"NoMultiplierCostsNothing", {10, 0}, 0},
        CostCase{"BaseTimesMultiplier", {10, 1}, 10},
        CostCase{"AddedTermsAreaAndOneUse",
                 {10, 1.5f, 3, 1, {CWeapon::Flame, CWeapon::Acid, CWeapon::OneUse}}, 37.5},
        CostCase{"GasTerms", {0, 1, 0, 0, {CWeapon::InhaledGas, CWeapon::AbsorbedGas}}, 6},
        CostCase{"AreaSixQuadruples", {10, 1, 6}, 40},
        CostCase{"AreaOneIsCubeRootOfTwo", {10, 1, 1}, 10 * std::cbrt(2.0)},
        CostCase{"NegativeAreaHalves", {10, 1, -3}, 5},
        CostCase{"ThreeSlowingFactors",
                 {10, 1, 0, 0, {CWeapon::Recharge1Turn, CWeapon::NeedsReloading, CWeapon::ReducedRange}},
                 4.21875},
        CostCase{"FourRaisingFactors",
                 {2, 1, 0, 0,
                  {CWeapon::AutomaticFire, CWeapon::ParabolicTrajectory, CWeapon::Sticky,
                   CWeapon::OffTableSupport}},
                 24},
        CostCase{"NegativeBonusSubtracts", {10, 1, 0, -1}, 5},
        // The multiplier is a float widened to double: 1.1f is not 1.1.
        CostCase{"SinglePrecisionMultiplier", {10, 1.1f}, 10 * static_cast<double>(1.1f)}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(WeaponCostRule, IntegerOverflowRaisesAndKeepsPreviousCost)
{
    CWeapon w = makeWeapon({10, 1});
    ASSERT_EQ(w.PointCost(), 10);

    // The bonus term is 5 per point: 5 × 6553 = 32765 stays within 32767, the int16 maximum, but 5
    // × 6554 = 32770 does not.
    EXPECT_EQ(raisedError([&] { w.SetTargetingBonus(6554); }), vb::ErrOverflow);
    // The setter stores the new bonus before the rule raises, so the field and the cost now
    // disagree.
    EXPECT_EQ(w.TargetingBonus(), 6554);
    EXPECT_EQ(w.PointCost(), 10);

    // Every later recalculation fails the same way until the bonus is fixed.
    EXPECT_EQ(raisedError([&] { w.SetBaseCost(20); }), vb::ErrOverflow);
    EXPECT_EQ(w.PointCost(), 10);
    w.SetTargetingBonus(6553);
    // 20 base plus 5 × 6553 from the bonus, times a multiplier of 1.
    EXPECT_DOUBLE_EQ(w.PointCost(), 20 + 5 * 6553.0);
}

TEST(WeaponCostRule, FloatingOverflowRaisesAndLeavesTheAddedTerms)
{
    CWeapon w = makeWeapon({10, 1, 0, 1});
    ASSERT_EQ(w.PointCost(), 15);

    // 2^(32767/3) is beyond a double: the cost holds the sum of step one.
    EXPECT_EQ(raisedError([&] { w.SetAreaOfEffect(32767); }), vb::ErrOverflow);
    // The area field keeps 32767 even though the rule failed.
    EXPECT_EQ(w.AreaOfEffect(), 32767);
    EXPECT_EQ(w.PointCost(), 15);
}

TEST(WeaponCostRule, PenAndVersionRecomputeWithoutChangingTheCost)
{
    CWeapon w = makeWeapon({10, 1});
    w.SetPen(4);
    w.SetVersion(1);
    // SetPen and SetVersion run the rule too, but with unchanged inputs the cost stays 10.
    EXPECT_EQ(w.PointCost(), 10);
}

TEST(WeaponCostRule, OnlyCostInputSettersRunTheRule)
{
    // With a bonus the rule cannot take, running the rule shows as an error.
    CWeapon w = makeWeapon({10, 1});
    // With a bonus of 7000 every run of the rule raises ErrOverflow, so an error from a setter
    // shows that the setter ran the rule.
    ASSERT_EQ(raisedError([&] { w.SetTargetingBonus(7000); }), vb::ErrOverflow);

    struct SetterCase {
        const char* name;
        std::function<void(CWeapon&)> set;
        bool runsRule;
    };
    const SetterCase cases[] = {
        {"Pen", [](CWeapon& x) { x.SetPen(3); }, true},
        {"Version", [](CWeapon& x) { x.SetVersion(2); }, true},
        {"BaseCost", [](CWeapon& x) { x.SetBaseCost(1); }, true},
        {"PenMultiplier", [](CWeapon& x) { x.SetPenMultiplier(2); }, true},
        {"AreaOfEffect", [](CWeapon& x) { x.SetAreaOfEffect(1); }, true},
        {"Flag", [](CWeapon& x) { x.SetWeaponProperty(CWeapon::Acid, true); }, true},
        {"FullInfo", [](CWeapon& x) { x.SetFullInfo(false); }, false},
        {"Name", [](CWeapon& x) { x.SetName("Rifle"); }, false},
        {"Descr", [](CWeapon& x) { x.SetDescr("d"); }, false},
        {"Key", [](CWeapon& x) { x.SetKey("RIFLE"); }, false},
        {"WeaponClass", [](CWeapon& x) { x.SetWeaponClass("Rifles"); }, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(raisedError([&] { c.set(w); }), c.runsRule ? vb::ErrOverflow : 0);
        // The cost stays 10 either way: a rule that runs fails, and the other setters never touch
        // the cost.
        EXPECT_EQ(w.PointCost(), 10);
    }
}

TEST(WeaponFlags, IndexOutsideRangeRaisesAndStoresNothing)
{
    CWeapon w = makeWeapon({10, 1});
    // Flags 0 to 11 are valid, as EveryFlag uses them; -1 and 12 lie just outside that range on
    // either side.
    for (int index : {-1, 12, 100}) {
        SCOPED_TRACE(index);
        EXPECT_EQ(raisedError([&] { w.SetWeaponProperty(index, true); }), vb::ErrSubscript);
        EXPECT_EQ(raisedError([&] { (void)w.WeaponProperty(index); }), vb::ErrSubscript);
    }
    EXPECT_EQ(w.PointCost(), 10);
    for (int index = 0; index < CWeapon::PropertyCount; ++index)
        EXPECT_FALSE(w.WeaponProperty(index));
}

TEST(WeaponFlags, SettingAndClearingIsSymmetric)
{
    CWeapon w = makeWeapon({10, 1});
    w.SetWeaponProperty(CWeapon::Sticky, true);
    EXPECT_TRUE(w.WeaponProperty(CWeapon::Sticky));
    // Sticky alone doubles the cost: 10 becomes 20, and clearing it brings back 10.
    EXPECT_EQ(w.PointCost(), 20);
    w.SetWeaponProperty(CWeapon::Sticky, false);
    EXPECT_FALSE(w.WeaponProperty(CWeapon::Sticky));
    EXPECT_EQ(w.PointCost(), 10);
}

TEST(WeaponClone, MasterCopiesEveryFieldButVersionAndRecomputes)
{
    CWeapon src = makeWeapon({10, 1.5f, 3, 1, {CWeapon::Flame, CWeapon::NeedsReloading}});
    src.SetName("Plasma Gun");
    src.SetDescr("hot");
    src.SetWeaponClass("Energy");
    src.SetKey("PLASMA GUN");
    src.SetPen(4);
    src.SetVersion(1);

    CWeapon copy;
    copy.SetVersion(3);
    copy.SetWeaponProperty(CWeapon::Sticky, true); // must be cleared by the copy
    // The master's flags are copied as a whole set, which clears the Sticky flag already on the
    // copy.
    copy.Clone(src);

    EXPECT_EQ(copy.Name(), "Plasma Gun");
    EXPECT_EQ(copy.Descr(), "hot");
    EXPECT_EQ(copy.WeaponClass(), "Energy");
    EXPECT_EQ(copy.Key(), "PLASMA GUN");
    EXPECT_TRUE(copy.FullInfo());
    EXPECT_EQ(copy.Pen(), 4);
    EXPECT_EQ(copy.PenMultiplier(), 1.5f);
    EXPECT_EQ(copy.AreaOfEffect(), 3);
    EXPECT_EQ(copy.TargetingBonus(), 1);
    EXPECT_EQ(copy.BaseCost(), 10);
    for (int index = 0; index < CWeapon::PropertyCount; ++index)
        EXPECT_EQ(copy.WeaponProperty(index), src.WeaponProperty(index)) << index;
    // The copy's cost is computed from the copied fields and matches the source's.
    EXPECT_DOUBLE_EQ(copy.PointCost(), src.PointCost());
    // Version is the one field Clone leaves as the copy had it.
    EXPECT_EQ(copy.Version(), 3);

    // A deep copy: the two go their own ways afterwards.
    src.SetBaseCost(100);
    src.SetName("Other");
    EXPECT_EQ(copy.Name(), "Plasma Gun");
    EXPECT_EQ(copy.BaseCost(), 10);
}

TEST(WeaponClone, ReferenceCopyKeepsTheStoredCost)
{
    // A reference copy whose stored cost no longer matches its fields (the
    // bonus update failed and left the old cost).
    CWeapon ref = makeWeapon({12, 1});
    ref.SetFullInfo(false);
    ASSERT_EQ(raisedError([&] { ref.SetTargetingBonus(7000); }), vb::ErrOverflow);
    ASSERT_EQ(ref.PointCost(), 12);

    CWeapon copy;
    copy.Clone(ref);
    EXPECT_FALSE(copy.FullInfo());
    EXPECT_EQ(copy.TargetingBonus(), 7000);
    // A reference copy keeps its stored cost without running the rule, so the bonus of 7000 raises
    // nothing here.
    EXPECT_EQ(copy.PointCost(), 12);

    // The no-argument Clone returns a new object rather than this one, and it too keeps the stored
    // cost of 12.
    const auto made = ref.Clone();
    ASSERT_NE(made.get(), &ref);
    EXPECT_EQ(made->PointCost(), 12);
    EXPECT_EQ(made->Version(), 2);
}

TEST(WeaponClone, MasterWithOverflowingFieldsRaises)
{
    CWeapon src = makeWeapon({12, 1});
    ASSERT_EQ(raisedError([&] { src.SetTargetingBonus(7000); }), vb::ErrOverflow);
    CWeapon copy;
    // Cloning a master runs the rule on the copied fields, so the bonus of 7000 raises here.
    EXPECT_EQ(raisedError([&] { copy.Clone(src); }), vb::ErrOverflow);
}

struct TextCase {
    const char* name;
    WeaponSetup setup;
    const char* expected;
};

class WeaponTextTest : public ::testing::TestWithParam<TextCase> {};

TEST_P(WeaponTextTest, ListsPropertiesInDisplayOrder)
{
    // Flags are listed in index order whatever order they were set in, then the area, then the
    // bonus.
    EXPECT_EQ(makeWeapon(GetParam().setup).SpecialPropertiesStr(), QString::fromUtf8(GetParam().expected));
}

INSTANTIATE_TEST_SUITE_P(
    Texts, WeaponTextTest,
    ::testing::Values(
        TextCase{"Nothing", {}, ""},
        TextCase{"FlameThenSticky", {0, 0, 0, 0, {CWeapon::Sticky, CWeapon::Flame}}, "Flame, Sticky"},
        TextCase{"AreaAndBonus", {0, 0, 5, 2}, "Area of Effect 5cm Radius, Targeting Bonus +2"},
        TextCase{"NegativeNumbersHidden", {0, 0, -5, -2}, ""},
        TextCase{"EveryFlag",
                 {0, 0, 12, 3, {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11}},
                 "Flame, Acid, Inhaled Gas, Absorbed Gas, Recharge 1 Turn, Needs Reloading, One Use, "
                 "Parabolic Trajectory, Off Table Support, Reduced Range, Automatic Fire, Sticky, "
                 "Area of Effect 12cm Radius, Targeting Bonus +3"}),
    [](const auto& info) { return std::string(info.param.name); });

// The additive terms are stored before the multipliers are applied, so a
// multiplier that overflows leaves that sum (15), not the last cost (30).
TEST(WeaponRule, FloatingOverflowLeavesTheAddedTermsNotTheOldCost)
{
    CWeapon weapon;
    weapon.SetBaseCost(10);
    weapon.SetPenMultiplier(2.0f);
    weapon.SetTargetingBonus(1);
    // (10 base + 5 for the bonus) × 2 multiplier = 30.
    ASSERT_DOUBLE_EQ(weapon.PointCost(), 30);

    try {
        // The exception is caught directly so that its number can be read, and ADD_FAILURE marks a
        // call that returns without raising.
        weapon.SetAreaOfEffect(32767);
        ADD_FAILURE() << "2^(32767/3) must not give a cost";
    } catch (const vb::VbError& e) {
        EXPECT_EQ(e.number(), vb::ErrOverflow);
    }
    // 10 + 5 = 15 is the sum from before the multipliers; the old cost of 30 is lost.
    EXPECT_DOUBLE_EQ(weapon.PointCost(), 15);
}

} // namespace
