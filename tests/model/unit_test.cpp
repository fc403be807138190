/*
 * Exercises CUnit: type defaults from InitUnit, how SetStatValue limits each statistic by type,
 * crew and special-property indexing, the special-properties text, and equipment. AddItem makes an
 * entry a reference and adds its cost. For individual armour it also raises PF under the same
 * limits, and RemoveItem undoes both. A full unit recomputes costs after changes, but a reference
 * unit only scales them by quantity. Clone copies the data and deep-copies the equipment list
 * without applying the armour a second time.
 */
#include "CAccessory.h"
#include "CEqItem.h"
#include "CEqList.h"
#include "CUnit.h"
#include "CWeapon.h"
#include "platform/VbError.h"
#include "EquipmentEntries.h"

#include <gtest/gtest.h>

#include <array>
#include <memory>

namespace {

// Builds an entry holding an accessory named Armour; pf is what individual armour adds to or takes
// from a unit's PF, and cost is its point cost.
std::shared_ptr<CEqItem> accessoryEntry(int16_t pf, bool individualArmour, double cost = 0)
{
    auto accessory = std::make_shared<CAccessory>();
    accessory->SetName(QStringLiteral("Armour"));
    accessory->SetPF(pf);
    accessory->SetAccProperty(CAccessory::IndividualArmour, individualArmour);
    accessory->SetPointCost(cost);
    auto entry = std::make_shared<CEqItem>();
    entry->SetItem(accessory);
    return entry;
}

// The type is set before InitUnit so the reset uses that type's defaults.
std::unique_ptr<CUnit> newUnit(int type)
{
    auto unit = std::make_unique<CUnit>();
    unit->SetUnitType(type);
    unit->InitUnit();
    return unit;
}

std::array<int16_t, CUnit::StatCount> statsOf(const CUnit& unit)
{
    std::array<int16_t, CUnit::StatCount> stats{};
    for (int i = 0; i < CUnit::StatCount; ++i)
        stats[i] = unit.StatValue(i);
    return stats;
}

using Stats = std::array<int16_t, CUnit::StatCount>;

TEST(UnitTest, NewUnitIsAnInfantryMaster)
{
    // Built by the constructor alone, yet expected to match an initialised infantry unit costing 5
    // with no equipment.
    const CUnit unit;
    EXPECT_EQ(unit.UnitType(), CUnit::Infantry);
    EXPECT_EQ(statsOf(unit), (Stats{10, 6, 6, 0, 6}));
    EXPECT_TRUE(unit.FullInfo());
    EXPECT_EQ(unit.Version(), 2);
    EXPECT_EQ(unit.Quantity(), 1);
    EXPECT_EQ(unit.EqList()->Count(), 0);
    EXPECT_DOUBLE_EQ(unit.PointCost(), 5);
    EXPECT_DOUBLE_EQ(unit.EquippedPointCost(), 5);
}

TEST(UnitTest, TypeDefaults)
{
    // Vehicles start with one fully exposed crew member and every other crew slot is 0. The crew
    // tests below show that this crew member is why a fresh vehicle costs 7 while one with no crew
    // costs 5.
    const struct {
        int type;
        const char* unitClass;
        const char* subclass;
        Stats base;
        int16_t exposedCrew;
    } cases[] = {
        {CUnit::Infantry, "Infantry", "", {10, 6, 6, 0, 6}, 0},
        {CUnit::Vehicle, "Vehicle", "", {10, 0, 0, 0, 0}, 1},
        {CUnit::SlaveRobot, "Robot", "Slave", {10, 6, 0, 0, 0}, 0},
        {CUnit::AutonomousRobot, "Robot", "Autonomous", {10, 6, 0, 0, 1}, 0},
    };
    for (const auto& c : cases) {
        const auto unit = newUnit(c.type);
        EXPECT_EQ(unit->UnitClass(), QLatin1String(c.unitClass)) << c.type;
        EXPECT_EQ(unit->UnitSubclass(), QLatin1String(c.subclass)) << c.type;
        EXPECT_EQ(statsOf(*unit), c.base) << c.type;
        EXPECT_EQ(unit->Crew(CUnit::FullyExposed), c.exposedCrew) << c.type;
        for (int i = 1; i < CUnit::CrewCount; ++i)
            EXPECT_EQ(unit->Crew(i), 0) << c.type;
    }
}

TEST(UnitTest, UnknownTypeKeepsTextsBaseCostAndBaseDiscipline)
{
    // Type 7 matches no type case; after switching from AutonomousRobot, InitUnit is expected to
    // leave the robot texts, stats and cost of 15 in place.
    auto unit = newUnit(CUnit::AutonomousRobot);
    unit->SetUnitType(7);
    unit->InitUnit();
    EXPECT_EQ(unit->UnitClass(), QStringLiteral("Robot"));
    EXPECT_EQ(unit->UnitSubclass(), QStringLiteral("Autonomous"));
    EXPECT_EQ(statsOf(*unit), (Stats{10, 6, 0, 0, 1}));
    EXPECT_DOUBLE_EQ(unit->PointCost(), 15);
}

TEST(UnitTest, ChangingTypeKeepsStatisticsButClearsCrewAndSpecialProperties)
{
    auto unit = newUnit(CUnit::Vehicle);
    unit->SetStatValue(CUnit::SS, 4);
    unit->SetCrew(CUnit::FullyEnclosed, 2);
    unit->SetSpecialProp(CUnit::Medic, 1);

    // Changing type alone keeps the statistics (SS stays 4), zeroes every crew slot and special
    // property, and recomputes the cost at once.
    unit->SetUnitType(CUnit::SlaveRobot);
    EXPECT_EQ(statsOf(*unit), (Stats{10, 4, 0, 0, 0}));
    EXPECT_EQ(unit->Crew(CUnit::FullyExposed), 0);
    EXPECT_EQ(unit->Crew(CUnit::FullyEnclosed), 0);
    EXPECT_EQ(unit->SpecialProp(CUnit::Medic), 0);
    // Base SS 6 against SS 4, recomputed at once.
    EXPECT_DOUBLE_EQ(unit->PointCost(), 15);
}

TEST(UnitTest, StatisticLimits)
{
    // Infantry PF is capped at 5 and vehicle PF is not capped. In the cases shown, 1 is raised to
    // 2 for SS, FA and DP, except a slave robot's DP. SS, FA and DP are capped at 6, and infantry
    // MV at 20, while a vehicle keeps MV 25.
    const struct {
        int type;
        int index;
        int16_t value;
        int16_t stored;
    } cases[] = {
        {CUnit::Infantry, CUnit::PF, 8, 5},
        {CUnit::Vehicle, CUnit::PF, 8, 8},
        {CUnit::Infantry, CUnit::SS, 1, 2},
        {CUnit::Vehicle, CUnit::SS, 1, 2},
        {CUnit::Infantry, CUnit::SS, 0, 0},
        {CUnit::Infantry, CUnit::SS, 9, 6},
        {CUnit::SlaveRobot, CUnit::FA, 1, 2},
        {CUnit::Infantry, CUnit::FA, 7, 6},
        {CUnit::Infantry, CUnit::DP, 1, 2},
        {CUnit::SlaveRobot, CUnit::DP, 1, 1},
        {CUnit::Vehicle, CUnit::DP, 9, 6},
        {CUnit::Infantry, CUnit::MV, 25, 20},
        {CUnit::Infantry, CUnit::MV, 20, 20},
        {CUnit::Vehicle, CUnit::MV, 25, 25},
        {CUnit::Infantry, CUnit::MV, -3, 0},
        // A negative value becomes 0, and 0 is exempt from the other rules.
        {CUnit::Infantry, CUnit::DP, -1, 0},
        {CUnit::Infantry, CUnit::DP, 0, 0},
        {CUnit::Vehicle, CUnit::PF, -32768, 0},
    };
    for (const auto& c : cases) {
        auto unit = newUnit(c.type);
        unit->SetStatValue(c.index, c.value);
        EXPECT_EQ(unit->StatValue(c.index), c.stored)
            << "type " << c.type << " stat " << c.index << " value " << c.value;
    }
}

TEST(UnitTest, StatAndSpecialIndexesOutOfRangeAreIgnored)
{
    auto unit = newUnit(CUnit::Infantry);
    const Stats before = statsOf(*unit);
    // Stat indexes outside 0..StatCount-1 and special indexes outside 0..SpecialPropCount-1 are
    // ignored on set and read as 0, with no throw.
    for (const int index : {-1, 5, 100}) {
        EXPECT_NO_THROW(unit->SetStatValue(index, 3));
        EXPECT_EQ(unit->StatValue(index), 0);
    }
    for (const int index : {-1, 6}) {
        EXPECT_NO_THROW(unit->SetSpecialProp(index, 1));
        EXPECT_EQ(unit->SpecialProp(index), 0);
    }
    EXPECT_EQ(statsOf(*unit), before);
    EXPECT_DOUBLE_EQ(unit->PointCost(), 5);
}

TEST(UnitTest, CrewIndexOutOfRangeIsRaised)
{
    auto unit = newUnit(CUnit::Vehicle);
    // Crew indexes are stricter: -1 and 4 throw vb::VbError from both setter and getter,
    // ErrSubscript from the setter, and the cost stays at a fresh vehicle's 7.
    for (const int index : {-1, 4}) {
        try {
            unit->SetCrew(index, 1);
            ADD_FAILURE() << "setter accepted index " << index;
        } catch (const vb::VbError& e) {
            EXPECT_EQ(e.number(), vb::ErrSubscript);
        }
        EXPECT_THROW(unit->Crew(index), vb::VbError);
    }
    EXPECT_DOUBLE_EQ(unit->PointCost(), 7);
}

TEST(UnitTest, NegativeCrewBecomesZeroAndSpecialPropertiesAreStoredAsGiven)
{
    auto unit = newUnit(CUnit::Vehicle);
    // Negative crew is stored as 0, which removes the default exposed crew member and drops the
    // cost from 7 to 5. Special properties keep negative and large values as given.
    unit->SetCrew(CUnit::FullyExposed, -2);
    EXPECT_EQ(unit->Crew(CUnit::FullyExposed), 0);
    EXPECT_DOUBLE_EQ(unit->PointCost(), 5);

    unit->SetSpecialProp(CUnit::OfficerLevel, -3);
    unit->SetSpecialProp(CUnit::Medic, 9);
    EXPECT_EQ(unit->SpecialProp(CUnit::OfficerLevel), -3);
    EXPECT_EQ(unit->SpecialProp(CUnit::Medic), 9);
}

TEST(UnitTest, SpecialPropertiesText)
{
    // The text lists Officer, Heroic Save, Medic, SharpShooter, Flyer, Ferocious and must match
    // exactly, spacing included. Negative levels are left out, but a negative Ferocious flag still
    // shows.
    const struct {
        std::array<int16_t, CUnit::SpecialPropCount> props; // Flyer, SS, Medic, Officer, Heroic, Ferocious
        const char* text;
    } cases[] = {
        {{0, 0, 0, 0, 0, 0}, ""},
        {{1, 0, 1, 2, 0, 0}, "Officer +2, Medic, Flyer"},
        {{1, 1, 1, 1, 3, 1}, "Officer +1, Heroic Save + 3, Medic, SharpShooter, Flyer, Ferocious"},
        {{0, 0, 0, 12, 0, 0}, "Officer +12"},
        {{0, 0, 0, -1, -2, 0}, ""},
        {{0, 0, 0, 0, 0, -1}, "Ferocious"},
    };
    for (const auto& c : cases) {
        CUnit unit;
        for (int i = 0; i < CUnit::SpecialPropCount; ++i)
            unit.SetSpecialProp(i, c.props[i]);
        EXPECT_EQ(unit.SpecialPropertiesStr(), QLatin1String(c.text));
    }
}

class UnitEquipmentTest : public ::testing::Test {
protected:
    std::unique_ptr<CUnit> infantry = newUnit(CUnit::Infantry);
};

TEST_F(UnitEquipmentTest, AddedEntryBecomesAReferenceAndIsPaidFor)
{
    // AddItem turns the entry into a reference (FullInfo false), stores the same pointer at
    // 1-based position 1 and adds its cost: 5 + 10 = 15. Removal brings it back to 5.
    auto entry = weaponEntry(QStringLiteral("Laser"), 10);
    ASSERT_TRUE(infantry->AddItem(entry));
    EXPECT_FALSE(entry->FullInfo());
    ASSERT_EQ(infantry->EqList()->Count(), 1);
    EXPECT_EQ(infantry->EqList()->Item(1), entry);
    EXPECT_DOUBLE_EQ(infantry->EquippedPointCost(), 15);

    ASSERT_TRUE(infantry->RemoveItem(1));
    EXPECT_EQ(infantry->EqList()->Count(), 0);
    EXPECT_DOUBLE_EQ(infantry->EquippedPointCost(), 5);
}

TEST_F(UnitEquipmentTest, IndividualArmourRaisesAndLowersPFThroughTheLimits)
{
    infantry->SetStatValue(CUnit::PF, 4);
    // 4 + 2 would be 6, but infantry's cap stores 5; removal then subtracts the full 2, giving 3.
    ASSERT_TRUE(infantry->AddItem(accessoryEntry(2, true)));
    EXPECT_EQ(infantry->StatValue(CUnit::PF), 5);
    // Capped on the way in, so removing does not restore the PF of 4.
    ASSERT_TRUE(infantry->RemoveItem(1));
    EXPECT_EQ(infantry->StatValue(CUnit::PF), 3);
}

TEST_F(UnitEquipmentTest, ArmourOnVehicleIsNotCappedAndRemovalStopsAtZero)
{
    auto vehicle = newUnit(CUnit::Vehicle);
    // 3 + 5 = 8 is kept because vehicle PF has no cap; with PF then set to 2, removal subtracts 5
    // and stops at 0.
    vehicle->SetStatValue(CUnit::PF, 3);
    ASSERT_TRUE(vehicle->AddItem(accessoryEntry(5, true)));
    EXPECT_EQ(vehicle->StatValue(CUnit::PF), 8);
    vehicle->SetStatValue(CUnit::PF, 2);
    ASSERT_TRUE(vehicle->RemoveItem(1));
    EXPECT_EQ(vehicle->StatValue(CUnit::PF), 0);
}

TEST_F(UnitEquipmentTest, OtherAccessoriesLeavePFAlone)
{
    // Without the individual-armour flag only the cost applies: PF stays 0 and the cost is 5 + 4 =
    // 9.
    ASSERT_TRUE(infantry->AddItem(accessoryEntry(3, false, 4)));
    EXPECT_EQ(infantry->StatValue(CUnit::PF), 0);
    EXPECT_DOUBLE_EQ(infantry->EquippedPointCost(), 9);
}

TEST_F(UnitEquipmentTest, EntryHoldingNothingIsRefusedWithNothingChanged)
{
    auto empty = std::make_shared<CEqItem>();
    // An entry with no item and a null pointer are both refused; the list stays empty and a
    // recomputed cost is still 5.
    EXPECT_FALSE(infantry->AddItem(empty));
    EXPECT_FALSE(infantry->AddItem(nullptr));
    EXPECT_EQ(infantry->EqList()->Count(), 0);
    EXPECT_NO_THROW(infantry->CalculatePointCost());
    EXPECT_DOUBLE_EQ(infantry->EquippedPointCost(), 5);
}

TEST_F(UnitEquipmentTest, RemovingMissingEquipmentFailsQuietly)
{
    ASSERT_TRUE(infantry->AddItem(accessoryEntry(2, true)));
    // Positions count from 1, so 0, 2 and -1 miss the single entry. Lookup by key also fails for
    // this entry added through AddItem, and PF keeps the armour's 2.
    for (const int position : {0, 2, -1})
        EXPECT_FALSE(infantry->RemoveItem(position));
    EXPECT_FALSE(infantry->RemoveItem(QStringLiteral("ARMOUR")));
    EXPECT_EQ(infantry->EqList()->Count(), 1);
    EXPECT_EQ(infantry->StatValue(CUnit::PF), 2);
}

TEST_F(UnitEquipmentTest, RemoveByKeyFindsAKeyedEntryWithoutRegardToCase)
{
    auto entry = accessoryEntry(2, true);
    // The entry goes straight into the list, bypassing AddItem, so PF is not raised; RemoveItem
    // still subtracts the armour's 2, taking the PF of 3 to 1.
    infantry->EqList()->Add(entry, QStringLiteral("armour"));
    infantry->SetStatValue(CUnit::PF, 3);
    ASSERT_TRUE(infantry->RemoveItem(QStringLiteral("ARMOUR")));
    EXPECT_EQ(infantry->EqList()->Count(), 0);
    EXPECT_EQ(infantry->StatValue(CUnit::PF), 1);
}

// A later step failing leaves the earlier steps done and reports False.
TEST_F(UnitEquipmentTest, FailureAfterAppendingKeepsTheEntry)
{
    auto vehicle = newUnit(CUnit::Vehicle);
    vehicle->SetStatValue(CUnit::PF, 6000);
    const double cost = vehicle->PointCost();
    // PF 7000 is stored, then its protection cost overflows.
    auto entry = accessoryEntry(1000, true);
    EXPECT_FALSE(vehicle->AddItem(entry));
    EXPECT_EQ(vehicle->EqList()->Count(), 1);
    EXPECT_EQ(vehicle->StatValue(CUnit::PF), 7000);
    // The entry is never made a reference, and PointCost keeps its value from before the call.
    EXPECT_TRUE(entry->FullInfo());
    EXPECT_DOUBLE_EQ(vehicle->PointCost(), cost);
}

TEST(UnitTest, InitUnitResetsToAnEmptyUnitOfItsType)
{
    auto unit = newUnit(CUnit::Vehicle);
    unit->SetName(QStringLiteral("Tank"));
    unit->SetDescr(QStringLiteral("Heavy"));
    unit->SetKey(QStringLiteral("TANK"));
    unit->SetStatValue(CUnit::PF, 6);
    unit->SetCrew(CUnit::FullyEnclosed, 3);
    unit->SetVersion(1);
    unit->SetQuantity(2);
    auto entry = weaponEntry(QStringLiteral("Gun"), 10);
    unit->AddItem(entry);
    // The old list is kept to show that InitUnit swaps in a new list rather than clearing the
    // shared one.
    const auto oldList = unit->EqList();

    // Resets name, description, key, crew and the stats to the vehicle base, but keeps version and
    // quantity. The cost of 14 is twice a fresh vehicle's 7, with quantity 2.
    unit->InitUnit();
    EXPECT_EQ(unit->Name(), QString());
    EXPECT_EQ(unit->Descr(), QString());
    EXPECT_EQ(unit->Key(), QString());
    EXPECT_EQ(statsOf(*unit), (Stats{10, 0, 0, 0, 0}));
    EXPECT_EQ(unit->Crew(CUnit::FullyEnclosed), 0);
    EXPECT_EQ(unit->Version(), 1);
    EXPECT_EQ(unit->Quantity(), 2);
    EXPECT_EQ(unit->EqList()->Count(), 0);
    EXPECT_NE(unit->EqList(), oldList);
    // Whoever held the old list still has it intact.
    ASSERT_EQ(oldList->Count(), 1);
    EXPECT_EQ(oldList->Item(1), entry);
    EXPECT_DOUBLE_EQ(unit->PointCost(), 14);
}

class UnitCloneTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The source is a vehicle whose PF of 3 becomes 5 with the armour, and it has crew, an
        // officer level, two equipment entries and quantity 2.
        source.SetName(QStringLiteral("Walker"));
        source.SetDescr(QStringLiteral("Two legs"));
        source.SetKey(QStringLiteral("WALKER"));
        source.SetVersion(1);
        source.SetUnitType(CUnit::Vehicle);
        source.SetStatValue(CUnit::PF, 3);
        source.SetStatValue(CUnit::SS, 4);
        source.SetSpecialProp(CUnit::OfficerLevel, 2);
        source.SetCrew(CUnit::FullyEnclosed, 2);
        source.AddItem(weaponEntry(QStringLiteral("Cannon"), 10));
        source.AddItem(accessoryEntry(2, true, 6));
        source.SetQuantity(2);
    }

    CUnit source;
};

TEST_F(UnitCloneTest, CopiesDataAndDeepCopiesEquipment)
{
    CUnit copy;
    copy.Clone(source);
    EXPECT_EQ(copy.Name(), source.Name());
    EXPECT_EQ(copy.Descr(), source.Descr());
    EXPECT_EQ(copy.Key(), source.Key());
    EXPECT_EQ(copy.Version(), 1);
    EXPECT_EQ(copy.UnitType(), CUnit::Vehicle);
    EXPECT_EQ(copy.Quantity(), 2);
    EXPECT_EQ(statsOf(copy), statsOf(source));
    EXPECT_EQ(copy.StatValue(CUnit::PF), 5); // armour counted once, not again
    EXPECT_EQ(copy.SpecialProp(CUnit::OfficerLevel), 2);
    EXPECT_EQ(copy.Crew(CUnit::FullyEnclosed), 2);
    EXPECT_DOUBLE_EQ(copy.PointCost(), source.PointCost());
    EXPECT_DOUBLE_EQ(copy.EquippedPointCost(), source.EquippedPointCost());

    ASSERT_EQ(copy.EqList()->Count(), 2);
    // Each entry is a separate copy, down to the held weapon, and is still a reference, so
    // renaming the copy's entry leaves the source's Cannon as it was.
    for (int i = 1; i <= 2; ++i) {
        const auto mine = copy.EqList()->Item(i);
        const auto theirs = source.EqList()->Item(i);
        EXPECT_NE(mine, theirs);
        EXPECT_EQ(mine->Name(), theirs->Name());
        EXPECT_DOUBLE_EQ(mine->PointCost(), theirs->PointCost());
        EXPECT_FALSE(mine->FullInfo());
    }
    EXPECT_NE(copy.EqList()->Item(1)->HeldWeapon(), source.EqList()->Item(1)->HeldWeapon());
    copy.EqList()->Item(1)->SetName(QStringLiteral("Renamed"));
    EXPECT_EQ(source.EqList()->Item(1)->Name(), QStringLiteral("Cannon"));
}

TEST_F(UnitCloneTest, ReplacesTheTargetsOwnEquipment)
{
    auto copy = newUnit(CUnit::Infantry);
    copy->AddItem(weaponEntry(QStringLiteral("Knife"), 1));
    // Clone replaces the target's Knife instead of appending, so only the source's two entries
    // remain, Cannon first.
    copy->Clone(source);
    ASSERT_EQ(copy->EqList()->Count(), 2);
    EXPECT_EQ(copy->EqList()->Item(1)->Name(), QStringLiteral("Cannon"));
}

TEST_F(UnitCloneTest, ReferenceSourceGivesItsStoredCostsNotComputedOnes)
{
    // On a reference unit the costs are stored: setting SS to 2 leaves them unchanged, and
    // quantity 3 only scales them.
    source.SetFullInfo(false);
    source.SetQuantity(3); // scaled, not recomputed
    source.SetStatValue(CUnit::SS, 2);
    const double cost = source.PointCost();
    const double equipped = source.EquippedPointCost();

    // The copy takes the source's stored costs as they are, not newly computed ones.
    const auto copy = source.Clone();
    EXPECT_FALSE(copy->FullInfo());
    EXPECT_EQ(copy->StatValue(CUnit::SS), 2);
    EXPECT_DOUBLE_EQ(copy->PointCost(), cost);
    EXPECT_DOUBLE_EQ(copy->EquippedPointCost(), equipped);
    // The copy is a reference too: it keeps scaling, not recomputing.
    copy->SetQuantity(1);
    EXPECT_DOUBLE_EQ(copy->PointCost(), cost / 3);
}

TEST_F(UnitCloneTest, CloneOntoItselfChangesNothing)
{
    const double equipped = source.EquippedPointCost();
    // Cloning onto itself must not drop or duplicate equipment: the count stays 2 and the equipped
    // cost is unchanged.
    source.Clone(source);
    EXPECT_EQ(source.EqList()->Count(), 2);
    EXPECT_DOUBLE_EQ(source.EquippedPointCost(), equipped);
}

} // namespace
