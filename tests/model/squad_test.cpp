/*
 * Tests squads (CMultUnit) and the entries (CGenUnit) that hold either a single unit or a squad.
 * The helpers build slave robots whose plain cost is set through MV and whose equipped cost is
 * made up by one weapon, then wrap each robot in a fresh entry. Most tests fill the fixture's
 * squad with two members and check how costs are summed through quantities, nesting, removal,
 * cloning and reinitialising. Lookups are 1-based and take an index or a key, and a missing member
 * makes the call raise an error. Refused members come back as null instead.
 */
#include "CEqItem.h"
#include "CEqList.h"
#include "CGenUnit.h"
#include "CMultUnit.h"
#include "CUnit.h"
#include "CUnitList.h"
#include "CWeapon.h"
#include "platform/VbError.h"
#include "RaisedError.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace {

// A slave robot costs 5 plus one per point of MV above 10, which makes any
// whole cost from 5 up easy to build; a weapon makes up the equipped cost.
std::shared_ptr<CUnit> unitCosting(int cost, double equipped, int16_t quantity = 1)
{
    auto unit = std::make_shared<CUnit>();
    unit->SetUnitType(CUnit::SlaveRobot);
    unit->InitUnit();
    unit->SetName(QStringLiteral("Robot %1").arg(cost));
    // Worked example: a cost of 10 gives MV 15, and 5 plus (15 - 10) is 10; a cost of 5 leaves MV
    // at 10.
    unit->SetStatValue(CUnit::MV, static_cast<int16_t>(10 + cost - 5));
    // With equipped equal to cost no weapon is added, so the unit's equipped cost stays its plain
    // cost, as in member(5, 5).
    if (equipped > cost) {
        auto weapon = std::make_shared<CWeapon>();
        // The weapon's base cost is the gap, so unitCosting(10, 15) gets a weapon of 5 and an
        // equipped cost of 15.
        weapon->SetBaseCost(equipped - cost);
        weapon->SetPenMultiplier(1.0f);
        auto entry = std::make_shared<CEqItem>();
        entry->SetItem(weapon);
        unit->AddItem(entry);
    }
    // The quantity is set last, after InitUnit, and a member's cost includes it, so member(5, 5,
    // 3) costs 15.
    unit->SetQuantity(quantity);
    return unit;
}

// Each call builds a new entry around a new unit, and the entry starts as full info until a
// squad's Add turns it into a reference.
std::shared_ptr<CGenUnit> member(int cost, double equipped, int16_t quantity = 1)
{
    auto entry = std::make_shared<CGenUnit>();
    entry->SetUnit(unitCosting(cost, equipped, quantity));
    return entry;
}

class SquadTest : public ::testing::Test {
protected:
    // Two members costing 10 and 20 (equipped 15 and 25).
    void addTwoMembers()
    {
        // Add returns the member, or null on refusal. An ASSERT here ends only this helper, not
        // the calling test.
        ASSERT_TRUE(squad.Add(member(10, 15)));
        ASSERT_TRUE(squad.Add(member(20, 25)));
    }

    CMultUnit squad;
};

TEST_F(SquadTest, NewSquad)
{
    EXPECT_EQ(squad.UnitType(), 100);
    EXPECT_EQ(squad.SpecialPropertiesStr(), QStringLiteral("Squad"));
    EXPECT_EQ(squad.Version(), 2);
    EXPECT_EQ(squad.Quantity(), 1);
    EXPECT_TRUE(squad.FullInfo());
    EXPECT_FALSE(squad.Units()->Indexed());
    EXPECT_FALSE(squad.Units()->Sorted());
    EXPECT_DOUBLE_EQ(squad.PointCost(), 0);
    EXPECT_DOUBLE_EQ(squad.EquippedPointCost(), 0);
}

TEST_F(SquadTest, CostIsTheMembersSumTimesQuantity)
{
    addTwoMembers();
    EXPECT_DOUBLE_EQ(squad.PointCost(), 30);
    squad.SetQuantity(2);
    EXPECT_DOUBLE_EQ(squad.PointCost(), 60);
    // The equipped cost is (15 + 25) × 2.
    EXPECT_DOUBLE_EQ(squad.EquippedPointCost(), 80);
}

TEST_F(SquadTest, MemberCostsIncludeTheirOwnQuantity)
{
    squad.Add(member(5, 5, 3));
    EXPECT_DOUBLE_EQ(squad.PointCost(), 15);
}

TEST_F(SquadTest, QuantityBelowOneBecomesOne)
{
    addTwoMembers();
    // Each pass first sets the quantity to 3, so ending at 1 shows that 0 and -5 were clamped, not
    // ignored.
    for (const int16_t q : {int16_t(0), int16_t(-5)}) {
        squad.SetQuantity(3);
        squad.SetQuantity(q);
        EXPECT_EQ(squad.Quantity(), 1);
        EXPECT_DOUBLE_EQ(squad.PointCost(), 30);
    }
}

TEST_F(SquadTest, ReadingTheCostRecomputesFromTheMembers)
{
    addTwoMembers();
    EXPECT_DOUBLE_EQ(squad.PointCost(), 30);
    // Members are reference copies: a new quantity rescales them.
    squad.Item(1)->SetQuantity(2);
    // 10 × 2 + 20 = 40, and the equipped cost is 15 × 2 + 25 = 55.
    EXPECT_DOUBLE_EQ(squad.PointCost(), 40);
    EXPECT_DOUBLE_EQ(squad.EquippedPointCost(), 55);

    // Indices are 1-based: removing index 2 leaves the first member, still at quantity 2, costing
    // 20.
    squad.Remove(2);
    EXPECT_EQ(squad.Count(), 1);
    EXPECT_DOUBLE_EQ(squad.PointCost(), 20);
    squad.Remove(1);
    EXPECT_DOUBLE_EQ(squad.PointCost(), 0);
}

TEST_F(SquadTest, AddMakesTheMemberAReferenceAndReturnsIt)
{
    auto first = member(10, 15);
    ASSERT_TRUE(first->FullInfo());
    EXPECT_EQ(squad.Add(first), first);
    EXPECT_FALSE(first->FullInfo());

    auto second = member(20, 25);
    EXPECT_EQ(squad.Add(second), second);
    EXPECT_EQ(squad.Item(2), second);
    EXPECT_EQ(squad.Count(), 2);
}

TEST_F(SquadTest, RefusedMemberGivesNothingBackAndNeverRaises)
{
    addTwoMembers();
    // Refused: an entry that holds nothing, and a null entry.
    EXPECT_EQ(squad.Add(std::make_shared<CGenUnit>()), nullptr);
    EXPECT_EQ(squad.Add(nullptr), nullptr);

    QString key = QStringLiteral("lead");
    auto keyed = member(5, 5);
    ASSERT_TRUE(squad.Add(keyed, key));
    auto duplicate = member(7, 7);
    // Keys match regardless of case, so "LEAD" collides with "lead". The refused entry stays full
    // info, and "Lead" still finds the first one.
    EXPECT_EQ(squad.Add(duplicate, QStringLiteral("LEAD")), nullptr);
    EXPECT_TRUE(duplicate->FullInfo());
    EXPECT_EQ(squad.Count(), 3);
    EXPECT_EQ(squad.Item(QStringLiteral("Lead")), keyed);
}

TEST_F(SquadTest, MissingMemberIsRaised)
{
    addTwoMembers();
    // The count is 2, so index 3 and index 0 are both out of range. Each miss raises an error, and
    // the squad keeps both members.
    EXPECT_NE(raisedError([&] { squad.Item(3); }), vb::ErrNone);
    EXPECT_NE(raisedError([&] { squad.Item(QStringLiteral("NOBODY")); }), vb::ErrNone);
    EXPECT_NE(raisedError([&] { squad.Remove(0); }), vb::ErrNone);
    EXPECT_NE(raisedError([&] { squad.Remove(QStringLiteral("NOBODY")); }), vb::ErrNone);
    EXPECT_EQ(squad.Count(), 2);
}

TEST_F(SquadTest, IterationVisitsMembersInOrder)
{
    addTwoMembers();
    QStringList names;
    for (const auto& m : squad)
        names << m->Name();
    EXPECT_EQ(names, QStringList({"Robot 10", "Robot 20"}));
}

TEST_F(SquadTest, SquadsNestAsMembers)
{
    addTwoMembers();
    CMultUnit outer;
    auto inner = std::make_shared<CGenUnit>();
    inner->SetUnit(squad.Clone());
    outer.Add(inner);
    outer.Add(member(5, 8));
    outer.SetQuantity(2);
    // The inner clone costs 30 and the robot 5, so 35 × 2 = 70; equipped is (40 + 8) × 2 = 96.
    EXPECT_DOUBLE_EQ(outer.PointCost(), 70);
    EXPECT_DOUBLE_EQ(outer.EquippedPointCost(), 96);
}

TEST_F(SquadTest, CloneMakesNewReferenceMembers)
{
    addTwoMembers();
    squad.Add(member(5, 5, 3));
    squad.SetName(QStringLiteral("Patrol"));
    squad.SetDescr(QStringLiteral("Three robots"));
    squad.SetKey(QStringLiteral("PATROL"));
    squad.SetQuantity(2);
    squad.SetVersion(5);

    CMultUnit copy;
    copy.SetFullInfo(false);
    // Name, description, key and quantity are copied, but the version comes back as 2 instead of
    // 5. The target's own FullInfo stays false.
    copy.Clone(squad);
    EXPECT_EQ(copy.Name(), QStringLiteral("Patrol"));
    EXPECT_EQ(copy.Descr(), QStringLiteral("Three robots"));
    EXPECT_EQ(copy.Key(), QStringLiteral("PATROL"));
    EXPECT_EQ(copy.Quantity(), 2);
    EXPECT_EQ(copy.Version(), 2);
    EXPECT_FALSE(copy.FullInfo());
    ASSERT_EQ(copy.Count(), 3);
    for (int i = 1; i <= 3; ++i) {
        const auto mine = copy.Item(i);
        const auto theirs = squad.Item(i);
        EXPECT_NE(mine, theirs);
        EXPECT_NE(mine->HeldUnit(), theirs->HeldUnit());
        EXPECT_FALSE(mine->FullInfo());
        EXPECT_EQ(mine->Name(), theirs->Name());
        EXPECT_DOUBLE_EQ(mine->PointCost(), theirs->PointCost());
    }
    // (10 + 20 + 5 × 3) × 2 = 90, and the equipped cost is (15 + 25 + 15) × 2 = 110.
    EXPECT_DOUBLE_EQ(copy.PointCost(), 90);
    EXPECT_DOUBLE_EQ(copy.EquippedPointCost(), 110);
}

TEST_F(SquadTest, CloneReplacesTheTargetsMembers)
{
    addTwoMembers();
    CMultUnit copy;
    copy.Add(member(50, 50));
    copy.Clone(squad);
    EXPECT_EQ(copy.Count(), 2);
    EXPECT_DOUBLE_EQ(copy.PointCost(), 30);

    // Cloning a squad into itself keeps its two members, neither doubling nor dropping them.
    squad.Clone(squad);
    EXPECT_EQ(squad.Count(), 2);
}

TEST_F(SquadTest, InitUnitGivesANewEmptyMemberListAndKeepsTheRest)
{
    addTwoMembers();
    squad.SetName(QStringLiteral("Patrol"));
    squad.SetKey(QStringLiteral("PATROL"));
    squad.SetQuantity(3);
    const auto oldMembers = squad.Units();

    // The old list object is still shared with oldMembers and keeps its two members. Only the
    // squad moves to a new, empty, unsorted and unindexed list.
    squad.InitUnit();
    EXPECT_EQ(squad.Name(), QString());
    EXPECT_EQ(squad.Key(), QString());
    EXPECT_EQ(squad.Quantity(), 3);
    EXPECT_EQ(squad.Count(), 0);
    EXPECT_NE(squad.Units(), oldMembers);
    EXPECT_FALSE(squad.Units()->Sorted());
    EXPECT_FALSE(squad.Units()->Indexed());
    EXPECT_EQ(oldMembers->Count(), 2);
}

// A reference squad without members has not been refreshed from its master
// yet: it keeps (and scales) the costs it holds rather than summing nothing.
TEST_F(SquadTest, ReferenceSquadWithoutMembersKeepsItsCostsUntilRefreshed)
{
    addTwoMembers();
    ASSERT_DOUBLE_EQ(squad.PointCost(), 30);
    // Becoming a reference and losing its members makes the squad report its last summed costs, 30
    // and 40, instead of 0.
    squad.SetFullInfo(false);
    squad.Units()->Clear();
    EXPECT_DOUBLE_EQ(squad.PointCost(), 30);
    EXPECT_DOUBLE_EQ(squad.EquippedPointCost(), 40);

    // The held costs scale by the new quantity: 30 × 3 = 90 and 40 × 3 = 120, then back to 30 × 2
    // = 60.
    squad.SetQuantity(3);
    EXPECT_DOUBLE_EQ(squad.PointCost(), 90);
    EXPECT_DOUBLE_EQ(squad.EquippedPointCost(), 120);
    squad.SetQuantity(2);
    EXPECT_DOUBLE_EQ(squad.PointCost(), 60);

    // The refresh: the master is cloned in, then the own quantity comes back.
    CMultUnit master;
    master.Add(member(5, 5));
    squad.Clone(master);
    // Clone brings in the master's quantity of 1, so the squad's own quantity has to be set again:
    // 5 × 2 = 10.
    squad.SetQuantity(2);
    EXPECT_DOUBLE_EQ(squad.PointCost(), 10);
}

TEST_F(SquadTest, MasterSquadWithoutMembersCostsNothing)
{
    addTwoMembers();
    squad.Units()->Clear();
    // A master squad, still full info, sums its empty list to 0 instead of keeping the earlier 30.
    EXPECT_DOUBLE_EQ(squad.PointCost(), 0);
}

TEST(GenUnitTest, ForwardsToTheHeldUnitOrSquad)
{
    for (const int kind : {CGenUnit::BasicUnit, CGenUnit::Squad}) {
        CGenUnit entry;
        entry.NewUnit(kind);
        EXPECT_EQ(entry.GenUnitClass(), kind);
        EXPECT_EQ(entry.Version(), 2);
        entry.SetVersion(7);
        entry.SetName(QStringLiteral("Name"));
        entry.SetDescr(QStringLiteral("Descr"));
        entry.SetKey(QStringLiteral("key"));
        entry.SetFullInfo(false);
        // A quantity of 0 is forwarded and clamped to 1 for both kinds, as the checks below show.
        entry.SetQuantity(0);
        // For the Squad kind HeldUnit is null, so the else branch checks the held squad instead.
        if (const auto unit = entry.HeldUnit()) {
            EXPECT_EQ(unit->Version(), 7);
            EXPECT_EQ(unit->Name(), QStringLiteral("Name"));
            EXPECT_EQ(unit->Descr(), QStringLiteral("Descr"));
            EXPECT_EQ(unit->Key(), QStringLiteral("key"));
            EXPECT_FALSE(unit->FullInfo());
            EXPECT_EQ(unit->Quantity(), 1);
        } else {
            const auto squad = entry.HeldMultUnit();
            ASSERT_TRUE(squad);
            EXPECT_EQ(squad->Version(), 7);
            EXPECT_EQ(squad->Name(), QStringLiteral("Name"));
            EXPECT_EQ(squad->Descr(), QStringLiteral("Descr"));
            EXPECT_EQ(squad->Key(), QStringLiteral("key"));
            EXPECT_FALSE(squad->FullInfo());
            EXPECT_EQ(squad->Quantity(), 1);
        }
    }
}

TEST(GenUnitTest, CostsComeFromTheHeldUnit)
{
    CGenUnit entry;
    entry.SetUnit(unitCosting(10, 15));
    EXPECT_DOUBLE_EQ(entry.PointCost(), 10);
    EXPECT_DOUBLE_EQ(entry.EquippedPointCost(), 15);

    auto squad = std::make_shared<CMultUnit>();
    // The entry shares the squad, so the member added after SetUnit still counts: 20 and 25.
    entry.SetUnit(squad);
    squad->Add(member(20, 25));
    EXPECT_DOUBLE_EQ(entry.PointCost(), 20);
    EXPECT_DOUBLE_EQ(entry.EquippedPointCost(), 25);
}

TEST(GenUnitTest, SettingTheUnitPicksTheKindAndSharesTheObject)
{
    CGenUnit entry;
    EXPECT_EQ(entry.GenUnitClass(), CGenUnit::None);
    EXPECT_FALSE(entry.HoldsUnit());

    auto squad = std::make_shared<CMultUnit>();
    entry.SetUnit(squad);
    EXPECT_EQ(entry.GenUnitClass(), CGenUnit::Squad);
    EXPECT_EQ(std::get<std::shared_ptr<CMultUnit>>(entry.Unit()), squad);
    EXPECT_EQ(entry.HeldMultUnit(), squad);
    EXPECT_EQ(entry.HeldUnit(), nullptr);

    // Null pointers of either kind are ignored, so the kind stays Squad and the squad stays held.
    entry.SetUnit(std::shared_ptr<CUnit>());
    entry.SetUnit(std::shared_ptr<CMultUnit>());
    EXPECT_EQ(entry.GenUnitClass(), CGenUnit::Squad);
    EXPECT_EQ(entry.HeldMultUnit(), squad);

    auto unit = std::make_shared<CUnit>();
    entry.SetUnit(unit);
    EXPECT_EQ(entry.GenUnitClass(), CGenUnit::BasicUnit);
    EXPECT_EQ(entry.HeldUnit(), unit);
}

TEST(GenUnitTest, UnknownKindLeavesNothingHeldAndForwardingRaises)
{
    CGenUnit entry;
    entry.NewUnit(CGenUnit::Squad);
    // An unknown kind returns monostate and drops the held squad, yet GenUnitClass still reports
    // Squad.
    const auto held = entry.NewUnit(3);
    EXPECT_TRUE(std::holds_alternative<std::monostate>(held));
    EXPECT_FALSE(entry.HoldsUnit());
    EXPECT_EQ(entry.GenUnitClass(), CGenUnit::Squad);

    // Every forwarded call, reading or writing, raises ErrObjectNotSet while nothing is held.
    EXPECT_EQ(raisedError([&] { entry.Name(); }), vb::ErrObjectNotSet);
    EXPECT_EQ(raisedError([&] { entry.SetQuantity(2); }), vb::ErrObjectNotSet);
    EXPECT_EQ(raisedError([&] { entry.PointCost(); }), vb::ErrObjectNotSet);
    EXPECT_EQ(raisedError([&] { entry.CalculatePointCost(); }), vb::ErrObjectNotSet);
}

TEST(GenUnitTest, CloneHoldsANewCopyOfTheSameKind)
{
    CGenUnit source;
    source.SetUnit(unitCosting(12, 20));
    source.SetName(QStringLiteral("Scout"));
    const auto copy = source.Clone();
    EXPECT_EQ(copy->GenUnitClass(), CGenUnit::BasicUnit);
    EXPECT_NE(copy->HeldUnit(), source.HeldUnit());
    EXPECT_EQ(copy->Name(), QStringLiteral("Scout"));
    EXPECT_DOUBLE_EQ(copy->EquippedPointCost(), 20);
    EXPECT_EQ(copy->HeldUnit()->EqList()->Count(), 1);

    auto squad = std::make_shared<CMultUnit>();
    squad->Add(member(10, 15));
    CGenUnit squadEntry;
    squadEntry.SetUnit(squad);
    CGenUnit squadCopy;
    squadCopy.NewUnit(CGenUnit::BasicUnit);
    // Clone switches the target from BasicUnit to Squad and holds a new squad copied from the
    // source, with its one member costing 10.
    squadCopy.Clone(squadEntry);
    EXPECT_EQ(squadCopy.GenUnitClass(), CGenUnit::Squad);
    EXPECT_NE(squadCopy.HeldMultUnit(), squad);
    EXPECT_EQ(squadCopy.HeldMultUnit()->Count(), 1);
    EXPECT_DOUBLE_EQ(squadCopy.PointCost(), 10);
}

TEST(GenUnitTest, CloneOfAnEmptyEntryRaises)
{
    CGenUnit empty;
    CGenUnit target;
    // Cloning from an entry that holds nothing raises ErrObjectNotSet.
    EXPECT_EQ(raisedError([&] { target.Clone(empty); }), vb::ErrObjectNotSet);
}

} // namespace
