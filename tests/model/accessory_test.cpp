/*
 * These tests check CAccessory's suggested cost, BaseCost, which is recomputed from the targeting
 * bonus, PF, area of effect and property flags. It never changes the entered PointCost.
 * makeAccessory builds an accessory from an AccessorySetup, and parameterised suites cover cost
 * examples, 16-bit overflow limits and the property text. raisedError runs a lambda and returns
 * the error code raised inside it, or 0 when nothing is raised. Two Clone forms are tested:
 * copying into an existing object recomputes the cost, while a reference copy keeps both stored
 * costs.
 */
#include "CAccessory.h"
#include "platform/VbError.h"
#include "RaisedError.h"

#include <gtest/gtest.h>

#include <functional>
#include <vector>

namespace {

// The fields are in the order the brace rows fill them: bonus, PF, area, then the flags to set.
struct AccessorySetup {
    int16_t targetingBonus = 0;
    int16_t pf = 0;
    int16_t areaOfEffect = 0;
    std::vector<int> flags = {};
};

CAccessory makeAccessory(const AccessorySetup& s)
{
    CAccessory a;
    a.SetTargetingBonus(s.targetingBonus);
    a.SetPF(s.pf);
    a.SetAreaOfEffect(s.areaOfEffect);
    for (int flag : s.flags)
        a.SetAccProperty(flag, true);
    return a;
}

struct CostCase {
    const char* name;
    AccessorySetup setup;
    double expectedBase;
};

class AccessoryCostTest : public ::testing::TestWithParam<CostCase> {};

TEST_P(AccessoryCostTest, SuggestsTheRulesCostAndLeavesTheEnteredCost)
{
    const CAccessory a = makeAccessory(GetParam().setup);
    EXPECT_DOUBLE_EQ(a.BaseCost(), GetParam().expectedBase);
    // Suggesting a cost never fills in the entered cost, which stays 0.
    EXPECT_EQ(a.PointCost(), 0);
}

// The rows show each PF point adding 5 and each bonus point adding 5, so {2, 3} gives 10 + 15 =
// 25. IndividualArmour drops the PF term, leaving 10, and area 3 doubles 25 to 50. NeedsReloading
// scales 20 to 15, and a PF of -1 subtracts: 10 - 5 = 5.
INSTANTIATE_TEST_SUITE_P(
    Examples, AccessoryCostTest,
    ::testing::Values(
        CostCase{"New", {}, 0},
        CostCase{"BonusAndPF", {2, 3}, 25},
        CostCase{"IndividualArmourDropsPFTerm", {2, 3, 0, {CAccessory::IndividualArmour}}, 10},
        CostCase{"PFOnly", {0, 4}, 20},
        CostCase{"AreaThreeDoubles", {2, 3, 3}, 50},
        CostCase{"OneUseAndRecharge", {2, 3, 0, {CAccessory::OneUse, CAccessory::Recharge1Turn}}, 9.375},
        CostCase{"NeedsReloading", {0, 4, 0, {CAccessory::NeedsReloading}}, 15},
        CostCase{"NegativePF", {2, -1}, 5}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(AccessoryCostRule, EnteredAndSuggestedCostsAreIndependent)
{
    CAccessory a = makeAccessory({2, 3});
    a.SetPointCost(40);
    EXPECT_EQ(a.BaseCost(), 25);
    a.SetPF(1);
    a.SetAccProperty(CAccessory::OneUse, true);
    a.SetAreaOfEffect(3);
    // BaseCost follows the changed fields and becomes 15, while the entered 40 survives
    // CalculatePointCost.
    a.CalculatePointCost();
    EXPECT_EQ(a.PointCost(), 40);
    EXPECT_EQ(a.BaseCost(), 15);
}

struct OverflowCase {
    const char* name;
    int16_t targetingBonus;
    int16_t pf;
    bool individualArmour;
    bool overflows;
};

class AccessoryOverflowTest : public ::testing::TestWithParam<OverflowCase> {};

TEST_P(AccessoryOverflowTest, RaisesBeforeTheSuggestedCostChanges)
{
    const OverflowCase& c = GetParam();
    CAccessory a;
    a.SetAccProperty(CAccessory::IndividualArmour, c.individualArmour);

    double last = a.BaseCost();
    // The setters store their values even when they raise. BaseCost stays at the value it had
    // before the failing call.
    const int error = raisedError([&] {
        a.SetTargetingBonus(c.targetingBonus);
        last = a.BaseCost();
        a.SetPF(c.pf);
    });
    EXPECT_EQ(error, c.overflows ? vb::ErrOverflow : 0);
    EXPECT_EQ(a.TargetingBonus(), c.targetingBonus);
    EXPECT_EQ(a.PF(), c.pf);
    if (c.overflows) {
        EXPECT_EQ(a.BaseCost(), last);
    }
}

// The terms are limited to 16 bits. A PF of 6554 gives 5 × 6554 = 32770, which passes 32767. A
// bonus of 3276 and a PF of 3277 give 16380 + 16385 = 32765, which still fits.
INSTANTIATE_TEST_SUITE_P(
    Limits, AccessoryOverflowTest,
    ::testing::Values(OverflowCase{"PFTerm", 0, 6554, false, true},
                      OverflowCase{"BonusTerm", 6554, 0, false, true},
                      OverflowCase{"SumOfTerms", 3277, 3277, false, true},
                      OverflowCase{"LargestSum", 3276, 3277, false, false},
                      // Without the PF term there is nothing to overflow.
                      OverflowCase{"ArmourSkipsPFTerm", 0, 32767, true, false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(AccessoryCostRule, FloatingOverflowRaisesAndLeavesTheIntegerTerms)
{
    CAccessory a = makeAccessory({1});
    // Area 32767 overflows the floating-point step; the area is stored anyway and the cost stays
    // at 5.
    EXPECT_EQ(raisedError([&] { a.SetAreaOfEffect(32767); }), vb::ErrOverflow);
    EXPECT_EQ(a.AreaOfEffect(), 32767);
    EXPECT_EQ(a.BaseCost(), 5);
}

TEST(AccessoryFlags, IndexOutsideRangeRaisesAndStoresNothing)
{
    CAccessory a = makeAccessory({0, 4});
    // Index 4 is already outside the range. Each bad index raises ErrSubscript on both write and
    // read.
    for (int index : {-1, 4, 12}) {
        SCOPED_TRACE(index);
        EXPECT_EQ(raisedError([&] { a.SetAccProperty(index, true); }), vb::ErrSubscript);
        EXPECT_EQ(raisedError([&] { (void)a.AccProperty(index); }), vb::ErrSubscript);
    }
    // The cost is still 20 and every flag is still false, so none of the failed writes stored a
    // flag.
    EXPECT_EQ(a.BaseCost(), 20);
    for (int index = 0; index < CAccessory::PropertyCount; ++index)
        EXPECT_FALSE(a.AccProperty(index));
}

TEST(AccessoryClone, MasterRecomputesSuggestedCostAndKeepsEnteredCost)
{
    CAccessory src = makeAccessory({1, 2, 3, {CAccessory::IndividualArmour, CAccessory::NeedsReloading}});
    src.SetName("Power Armour");
    src.SetDescr("heavy");
    src.SetAccClass("Armour");
    src.SetKey("POWER ARMOUR");
    src.SetPointCost(17.5);
    src.SetVersion(1);

    CAccessory copy;
    copy.SetVersion(3);
    copy.SetAccProperty(CAccessory::OneUse, true);
    // Clone copies the fields, the flags and the entered cost, replacing the copy's OneUse flag,
    // and sets FullInfo. It recomputes BaseCost but keeps the copy's own Version, 3.
    copy.Clone(src);

    EXPECT_EQ(copy.Name(), "Power Armour");
    EXPECT_EQ(copy.Descr(), "heavy");
    EXPECT_EQ(copy.AccClass(), "Armour");
    EXPECT_EQ(copy.Key(), "POWER ARMOUR");
    EXPECT_TRUE(copy.FullInfo());
    EXPECT_EQ(copy.PF(), 2);
    EXPECT_EQ(copy.TargetingBonus(), 1);
    EXPECT_EQ(copy.AreaOfEffect(), 3);
    for (int index = 0; index < CAccessory::PropertyCount; ++index)
        EXPECT_EQ(copy.AccProperty(index), src.AccProperty(index)) << index;
    EXPECT_EQ(copy.PointCost(), 17.5);
    EXPECT_DOUBLE_EQ(copy.BaseCost(), 7.5); // 5 x 2^1 x 0.75
    EXPECT_EQ(copy.Version(), 3);

    // The copy holds its own values, so later changes to src do not reach it.
    src.SetPF(9);
    src.SetPointCost(1);
    EXPECT_EQ(copy.PF(), 2);
    EXPECT_EQ(copy.PointCost(), 17.5);
}

TEST(AccessoryClone, ReferenceCopyKeepsBothStoredCosts)
{
    // A reference copy whose suggested cost no longer matches its fields
    // (the area update failed after the integer terms were stored).
    CAccessory ref = makeAccessory({0, 3, 3});
    ref.SetFullInfo(false);
    ref.SetPointCost(12);
    ASSERT_EQ(raisedError([&] { ref.SetAreaOfEffect(32767); }), vb::ErrOverflow);
    ASSERT_EQ(ref.BaseCost(), 15);

    // The argument-less Clone returns a new object that keeps FullInfo false and both stored costs
    // exactly, including the stale 15.
    const auto copy = ref.Clone();
    EXPECT_FALSE(copy->FullInfo());
    EXPECT_EQ(copy->AreaOfEffect(), 32767);
    EXPECT_EQ(copy->BaseCost(), 15);
    EXPECT_EQ(copy->PointCost(), 12);
    EXPECT_EQ(copy->Version(), 2);
}

struct TextCase {
    const char* name;
    AccessorySetup setup;
    const char* expected;
};

class AccessoryTextTest : public ::testing::TestWithParam<TextCase> {};

TEST_P(AccessoryTextTest, ListsPropertiesInDisplayOrder)
{
    // The text always follows a fixed order whatever order the flags were set in: the four flag
    // names, then area, then the signed bonus, then PF. Values that are not positive are left out.
    EXPECT_EQ(makeAccessory(GetParam().setup).SpecialPropertiesStr(), QString::fromUtf8(GetParam().expected));
}

INSTANTIATE_TEST_SUITE_P(
    Texts, AccessoryTextTest,
    ::testing::Values(
        TextCase{"Nothing", {}, ""},
        TextCase{"ArmourOneUsePF", {0, 2, 0, {CAccessory::OneUse, CAccessory::IndividualArmour}},
                 "Individual Armour, One Use, PF 2"},
        TextCase{"NonPositiveNumbersHidden", {0, -2, -3}, ""},
        TextCase{"Everything", {1, 2, 3, {0, 1, 2, 3}},
                 "Individual Armour, Recharge 1 Turn, One Use, Needs Reloading, "
                 "Area of Effect 3cm Radius, Targeting Bonus +1, PF 2"}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
