/*
 * Checks MUnitFilter, which decides which entries of a CUnitList show under each filter kind and
 * maps between a row among the shown entries and an entry's 1-based position in the list.
 * ArmyUnits builds a keyed list with each unit type, the special-property edge cases and a squad.
 * The parameterised suite compares ListedNames for every kind, including the out-of-range kinds -1
 * and 7, with the names in list order. Other tests tie caption order to kind numbers and check the
 * three-way type filter, an empty entry, and ListedPosition/ListedRow on an unsorted roster with
 * repeated names.
 */
#include "CGenUnit.h"
#include "CMultUnit.h"
#include "CUnit.h"
#include "CUnitList.h"
#include "MUnitFilter.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <memory>
#include <ostream>
#include <utility>

namespace {

using Props = std::initializer_list<std::pair<CUnit::SpecialProperty, int16_t>>;

// Wraps one basic unit of the given type in a CGenUnit; each (property, value) pair goes through
// SetSpecialProp, so cases can hold zero or negative levels and flags.
std::shared_ptr<CGenUnit> Unit(const char* name, CUnit::Type type, Props props = {})
{
    auto entry = std::make_shared<CGenUnit>();
    entry->NewUnit(CGenUnit::BasicUnit);
    entry->HeldUnit()->SetUnitType(type);
    entry->SetName(QString::fromLatin1(name));
    for (const auto& [index, value] : props)
        entry->HeldUnit()->SetSpecialProp(index, value);
    return entry;
}

// An army list (keyed, in name order) holding every case the rule tells
// apart.
CUnitList ArmyUnits()
{
    CUnitList units;
    // The list is indexed, and the expected names are alphabetical although the units are added in
    // another order.
    units.SetIndexed(true);
    for (const auto& entry : {
             Unit("Trooper", CUnit::Infantry),
             Unit("Tank", CUnit::Vehicle),
             Unit("Drone", CUnit::SlaveRobot),
             Unit("Sentinel", CUnit::AutonomousRobot),
             Unit("Jumper", CUnit::Infantry, {{CUnit::Flyer, 1}}),
             Unit("Gunship", CUnit::Vehicle, {{CUnit::Flyer, 1}}),
             Unit("Captain", CUnit::Infantry, {{CUnit::OfficerLevel, 1}}),
             Unit("Hero", CUnit::Infantry, {{CUnit::HeroicSaveLevel, 1}}),
             Unit("Ensign", CUnit::Infantry, {{CUnit::OfficerLevel, 0}, {CUnit::HeroicSaveLevel, 0}}),
             Unit("Demoted", CUnit::Infantry, {{CUnit::OfficerLevel, -1}, {CUnit::HeroicSaveLevel, -1}}),
             Unit("Sniper", CUnit::Infantry, {{CUnit::SharpShooter, -1}}),
             Unit("Medic", CUnit::SlaveRobot, {{CUnit::Medic, 1}}),
             Unit("Berserker", CUnit::Infantry, {{CUnit::Ferocious, 1}}),
         })
        units.Add(entry);

    // A squad of flyers, a robot and a special unit: listed as a squad only.
    auto squad = std::make_shared<CGenUnit>();
    squad->NewUnit(CGenUnit::Squad);
    squad->SetName(QStringLiteral("Sky Squad"));
    // Members are clones of list entries, so the squad holds two flyers, a robot and an officer,
    // yet the expected lists show it only under All and Squads.
    for (const char* member : {"Jumper", "Gunship", "Drone", "Captain"})
        squad->HeldMultUnit()->Add(units.Item(QString::fromLatin1(member))->Clone());
    units.Add(squad);
    return units;
}

// One parameter: the kind passed to ListedNames and the names it must return, in order.
struct FilterCase {
    int32_t kind;
    QStringList listed;
};

// Prints only the kind so failing parameters get a short label; gtest finds this overload by
// argument-dependent lookup.
void PrintTo(const FilterCase& c, std::ostream* out)
{
    *out << "kind " << c.kind;
}

class UnitFilterTest : public ::testing::TestWithParam<FilterCase> {};

TEST_P(UnitFilterTest, ListsWhatTheKindLetsThroughInTheListsOrder)
{
    const CUnitList units = ArmyUnits();
    EXPECT_EQ(MUnitFilter::ListedNames(units, GetParam().kind), GetParam().listed);
}

// Kind 6 passes Captain, Hero, Berserker, Sniper and Medic, but not Ensign (levels 0), Demoted
// (levels -1), or Jumper and Gunship, whose only property is Flyer.
INSTANTIATE_TEST_SUITE_P(
    EveryKind, UnitFilterTest,
    ::testing::Values(
        FilterCase{-1, {}},
        FilterCase{0,
                   {"Berserker", "Captain", "Demoted", "Drone", "Ensign", "Gunship", "Hero", "Jumper", "Medic",
                    "Sentinel", "Sky Squad", "Sniper", "Tank", "Trooper"}},
        FilterCase{1, {"Berserker", "Captain", "Demoted", "Ensign", "Hero", "Jumper", "Sniper", "Trooper"}},
        FilterCase{2, {"Gunship", "Tank"}},
        // Both robot types, in the list's order, not grouped by type.
        FilterCase{3, {"Drone", "Medic", "Sentinel"}},
        FilterCase{4, {"Sky Squad"}},
        FilterCase{5, {"Gunship", "Jumper"}},
        // Levels count from 1; any non-zero flag counts, a negative one too.
        FilterCase{6, {"Berserker", "Captain", "Hero", "Medic", "Sniper"}},
        FilterCase{7, {}}));

TEST(UnitFilterCaptionsTest, ACaptionsPositionIsItsKind)
{
    const QStringList captions = MUnitFilter::Captions();
    // Asserted first so the indexing below cannot go out of range.
    ASSERT_EQ(captions.size(), MUnitFilter::KindCount);
    EXPECT_EQ(captions, (QStringList{"All", "Infantry", "Vehicles", "Robots", "Squads", "Flyers", "Specials"}));
    EXPECT_EQ(captions[MUnitFilter::Robots], QStringLiteral("Robots"));
}

TEST(UnitFilterTypeFilterTest, TheThreeWayFilterIsTheTypeKindsShiftedByOne)
{
    const CUnitList units = ArmyUnits();
    // Type filters 0, 1 and 2 map to kinds 1, 2 and 3; any other value, negative or above 2, maps
    // to -1, which lists nothing.
    const struct {
        int32_t typeFilter;
        int32_t kind;
    } cases[] = {{0, MUnitFilter::Infantry}, {1, MUnitFilter::Vehicles}, {2, MUnitFilter::Robots},
                 {-1, -1},                   {3, -1},                    {6, -1}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typeFilter);
        EXPECT_EQ(MUnitFilter::FromTypeFilter(c.typeFilter), c.kind);
        // No squad ever passes it.
        EXPECT_FALSE(MUnitFilter::ListedNames(units, MUnitFilter::FromTypeFilter(c.typeFilter))
                         .contains(QStringLiteral("Sky Squad")));
    }
}

TEST(UnitFilterTest, AnEntryHoldingNothingPassesOnlyAll)
{
    // A default CGenUnit, with no NewUnit call, must pass All and be rejected by every kind from
    // Infantry to KindCount-1.
    const CGenUnit empty;
    EXPECT_TRUE(MUnitFilter::IsListed(MUnitFilter::All, empty));
    for (int32_t kind = MUnitFilter::Infantry; kind < MUnitFilter::KindCount; ++kind)
        EXPECT_FALSE(MUnitFilter::IsListed(kind, empty)) << kind;
}

// A roster: unkeyed, in the order added, the same unit more than once.
class ListedEntryTest : public ::testing::Test {
protected:
    ListedEntryTest()
    {
        // Unsorted, so positions follow insertion: 1 Trooper, 2 Tank, 3 Trooper, 4 Walker, 5 Tank.
        roster.SetSorted(false);
        for (const auto& entry : {Unit("Trooper", CUnit::Infantry), Unit("Tank", CUnit::Vehicle),
                                  Unit("Trooper", CUnit::Infantry), Unit("Walker", CUnit::Vehicle),
                                  Unit("Tank", CUnit::Vehicle)})
            roster.Add(entry);
    }
    CUnitList roster;
};

TEST_F(ListedEntryTest, ARowStandsForTheEntryTheFilterLetsThroughAtThatPlace)
{
    // Rows count from 0 among the entries the kind lets through; positions count from 1 in the
    // whole roster, and 0 means no entry. Vehicles pass positions 2, 4 and 5, so rows 0, 1 and 2
    // map there, and rows 3 and -1 give 0.
    const struct {
        int32_t kind;
        int row;
        int position;
    } cases[] = {
        {MUnitFilter::Vehicles, 0, 2}, {MUnitFilter::Vehicles, 1, 4}, {MUnitFilter::Vehicles, 2, 5},
        {MUnitFilter::Vehicles, 3, 0}, {MUnitFilter::Vehicles, -1, 0}, {MUnitFilter::Infantry, 1, 3},
        {MUnitFilter::All, 4, 5},      {MUnitFilter::Squads, 0, 0},    {7, 0, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "kind " << c.kind << " row " << c.row);
        EXPECT_EQ(MUnitFilter::ListedPosition(roster, c.kind, c.row), c.position);
        // ListedRow is checked as the inverse only where the row exists.
        if (c.position > 0) {
            EXPECT_EQ(MUnitFilter::ListedRow(roster, c.kind, c.position), c.row);
        }
    }
}

TEST_F(ListedEntryTest, AnEntryTheFilterHidesHasNoRow)
{
    // Positions 1 and 3 hold Troopers, which Vehicles hides; 0 and 6 lie outside the five entries,
    // so All gives -1 for them as well.
    EXPECT_EQ(MUnitFilter::ListedRow(roster, MUnitFilter::Vehicles, 1), -1);
    EXPECT_EQ(MUnitFilter::ListedRow(roster, MUnitFilter::Vehicles, 3), -1);
    EXPECT_EQ(MUnitFilter::ListedRow(roster, MUnitFilter::All, 0), -1);
    EXPECT_EQ(MUnitFilter::ListedRow(roster, MUnitFilter::All, 6), -1);
    EXPECT_EQ(MUnitFilter::ListedRow(roster, -1, 2), -1);
}

} // namespace
