/*
 * Checks document behaviour that needs no file. Clear empties a document but keeps its version and
 * the very list objects; it sets the tables and the army list back to sorted and indexed, and the
 * roster back to neither. The roster's Add, Remove and PointCost are checked, as is how the tables
 * decide whether a piece of equipment is allowed.
 */
#include "CAccessory.h"
#include "CArmyList.h"
#include "CArmyRoster.h"
#include "CArmyTables.h"
#include "CEqItem.h"
#include "CEqList.h"
#include "CGenUnit.h"
#include "CUnit.h"
#include "CUnitList.h"
#include "CWeapon.h"
#include "platform/VbError.h"
#include "EquipmentEntries.h"

#include <gtest/gtest.h>

namespace {

// Wraps a named unit in a CGenUnit entry; quantity defaults to 1.
std::shared_ptr<CGenUnit> unitEntry(const QString& name, int16_t quantity = 1)
{
    auto unit = std::make_shared<CUnit>();
    unit->SetName(name);
    unit->SetQuantity(quantity);
    auto entry = std::make_shared<CGenUnit>();
    entry->SetUnit(unit);
    return entry;
}

std::shared_ptr<CEqItem> accessoryEntry(const QString& name)
{
    auto entry = std::make_shared<CEqItem>();
    // NewItem makes the entry hold a new accessory, and the name is then set through the entry.
    entry->NewItem(CEqItem::Accessory);
    entry->SetName(name);
    return entry;
}

TEST(DocumentsClear, TablesKeepVersionAndListObjectsAndRestoreSettings)
{
    CArmyTables tables;
    const auto weapons = tables.ArmyWeapons();
    const auto accessories = tables.ArmyAccessories();
    EXPECT_TRUE(weapons->Indexed() && weapons->Sorted());
    EXPECT_TRUE(accessories->Indexed() && accessories->Sorted());

    tables.SetVersion(7);
    tables.SetName("Arsenal");
    tables.SetDescr("all of it");
    weapons->Add(weaponEntry("Rifle"));
    accessories->Add(accessoryEntry("Scope"));
    weapons->SetSorted(false);
    accessories->SetIndexed(false);

    tables.Clear();
    EXPECT_EQ(tables.Version(), 7);
    EXPECT_EQ(tables.Name(), "");
    EXPECT_EQ(tables.Descr(), "");
    // Clear keeps the same list objects, so pointers taken before it still reach the document's
    // lists.
    EXPECT_EQ(tables.ArmyWeapons(), weapons);
    EXPECT_EQ(tables.ArmyAccessories(), accessories);
    EXPECT_EQ(weapons->Count(), 0);
    EXPECT_EQ(accessories->Count(), 0);
    EXPECT_TRUE(weapons->Indexed() && weapons->Sorted());
    EXPECT_TRUE(accessories->Indexed() && accessories->Sorted());
}

TEST(DocumentsClear, ArmyListIsIndexedAndSortedAgain)
{
    CArmyList list;
    const auto units = list.ArmyUnits();
    list.SetVersion(3);
    list.SetName("Red Company");
    list.SetDescr("Sample army");
    list.SetPictureFile("/pictures/red.png");
    units->Add(unitEntry("Trooper"));
    units->SetIndexed(false);
    units->SetSorted(false);

    list.Clear();
    EXPECT_EQ(list.Version(), 3);
    EXPECT_EQ(list.Name(), "");
    EXPECT_EQ(list.Descr(), "");
    EXPECT_EQ(list.PictureFile(), "");
    EXPECT_EQ(list.ArmyUnits(), units);
    EXPECT_EQ(units->Count(), 0);
    EXPECT_TRUE(units->Indexed());
    EXPECT_TRUE(units->Sorted());
}

TEST(DocumentsClear, RosterIsUnsortedAndUnindexedAgain)
{
    CArmyRoster roster;
    const auto units = roster.ArmyUnits();
    EXPECT_FALSE(units->Indexed());
    EXPECT_FALSE(units->Sorted());
    roster.SetVersion(-2);
    roster.SetName("Friday game");
    roster.SetPictureFile("/pictures/red.png");
    roster.Add(unitEntry("Trooper"));
    // Both flags are turned on first, so that Clear's reset to off can be seen.
    units->SetIndexed(true);
    units->SetSorted(true);

    roster.Clear();
    EXPECT_EQ(roster.Version(), -2);
    EXPECT_EQ(roster.Name(), "");
    EXPECT_EQ(roster.PictureFile(), "");
    EXPECT_EQ(roster.ArmyUnits(), units);
    EXPECT_EQ(units->Count(), 0);
    EXPECT_FALSE(units->Indexed());
    EXPECT_FALSE(units->Sorted());
}

TEST(RosterAdd, MakesReferenceCopiesAppendedInOrderWithoutKeys)
{
    CArmyRoster roster;
    const auto trooper = unitEntry("Trooper");
    const auto alpha = unitEntry("Alpha");
    // Add returns the entry's 1-based position and marks the object passed in as a reference copy.
    EXPECT_EQ(roster.Add(trooper), 1);
    EXPECT_EQ(roster.Add(alpha), 2);

    EXPECT_FALSE(trooper->FullInfo());
    EXPECT_FALSE(alpha->FullInfo());
    // The very objects, in the order added, not by name.
    EXPECT_EQ(roster.ArmyUnits()->Item(1), trooper);
    EXPECT_EQ(roster.ArmyUnits()->Item(2), alpha);
    // No key is given, so roster entries are told apart only by position.
    EXPECT_EQ(trooper->Key(), "");
}

TEST(RosterAdd, RefusesAnEntryHoldingNothingWithoutAnError)
{
    CArmyRoster roster;
    // Both an entry holding nothing and a null pointer return 0 and add nothing.
    EXPECT_EQ(roster.Add(std::make_shared<CGenUnit>()), 0);
    EXPECT_EQ(roster.Add(nullptr), 0);
    EXPECT_EQ(roster.ArmyUnits()->Count(), 0);
}

TEST(RosterPointCost, SumsEquippedCostsOfEveryEntryIncludingRepeats)
{
    CArmyRoster roster;
    EXPECT_EQ(roster.PointCost(), 0.0);

    // A rifle makes equipped and unit costs differ: 5 and 9 per trooper.
    auto rifle = std::make_shared<CWeapon>();
    rifle->SetBaseCost(4);
    rifle->SetPenMultiplier(1);
    auto rifleEntry = std::make_shared<CEqItem>();
    rifleEntry->SetItem(rifle);
    auto trooper = unitEntry("Trooper", 3);
    trooper->HeldUnit()->AddItem(rifleEntry);
    ASSERT_EQ(trooper->EquippedPointCost(), 27.0);

    // The same entry added twice counts twice; Scout, without equipment, adds 5.
    roster.Add(trooper);
    roster.Add(trooper);
    roster.Add(unitEntry("Scout"));
    EXPECT_EQ(roster.ArmyUnits()->Count(), 3);
    EXPECT_EQ(roster.PointCost(), 27.0 + 27.0 + 5.0);
}

TEST(RosterRemove, RemovesByPositionAndRaisesForAMissingOne)
{
    CArmyRoster roster;
    const auto first = unitEntry("First");
    const auto second = unitEntry("Second");
    roster.Add(first);
    roster.Add(second);

    roster.Remove(1);
    ASSERT_EQ(roster.ArmyUnits()->Count(), 1);
    EXPECT_EQ(roster.ArmyUnits()->Item(1), second);
    // A position past the end throws, and so does a key, because roster entries carry none.
    EXPECT_THROW(roster.Remove(5), vb::VbError);
    EXPECT_THROW(roster.Remove(QStringLiteral("SECOND")), vb::VbError);
    EXPECT_EQ(roster.ArmyUnits()->Count(), 1);
}

class IsEqAllowedTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // One name in each list; the tests below probe matching across kinds and letter case.
        tables.ArmyWeapons()->Add(weaponEntry("Laser Rifle"));
        tables.ArmyAccessories()->Add(accessoryEntry("Jump Pack"));
    }

    CArmyTables tables;
};

TEST_F(IsEqAllowedTest, FindsWeaponsAndAccessoriesByNameWhateverTheCase)
{
    auto weapon = std::make_shared<CWeapon>();
    weapon->SetName("laser RIFLE");
    EXPECT_TRUE(tables.IsEqAllowed(weapon));

    auto accessory = std::make_shared<CAccessory>();
    accessory->SetName("Jump Pack");
    EXPECT_TRUE(tables.IsEqAllowed(accessory));

    // Entries are judged by what they hold, in either form.
    EXPECT_TRUE(tables.IsEqAllowed(weaponEntry("Laser Rifle")));
    EXPECT_TRUE(tables.IsEqAllowed(accessoryEntry("jump pack")->Item()));
}

TEST_F(IsEqAllowedTest, LooksOnlyInTheListOfTheItemsKind)
{
    auto weapon = std::make_shared<CWeapon>();
    weapon->SetName("Jump Pack");
    // A name found only in the other kind's list does not count.
    EXPECT_FALSE(tables.IsEqAllowed(weapon));
    EXPECT_FALSE(tables.IsEqAllowed(accessoryEntry("Laser Rifle")));
    EXPECT_FALSE(tables.IsEqAllowed(weaponEntry("Plasma Gun")));
}

TEST_F(IsEqAllowedTest, AnythingElseIsFalseWithoutAnError)
{
    // A unit, a plain string, an empty entry, a null weapon and an unnamed weapon all give false
    // without throwing.
    EXPECT_FALSE(tables.IsEqAllowed(std::make_shared<CUnit>()));
    EXPECT_FALSE(tables.IsEqAllowed(QStringLiteral("Laser Rifle")));
    EXPECT_FALSE(tables.IsEqAllowed(std::make_shared<CEqItem>()));
    EXPECT_FALSE(tables.IsEqAllowed(std::shared_ptr<CWeapon>()));
    EXPECT_FALSE(tables.IsEqAllowed(std::make_shared<CWeapon>())); // no name
}

} // namespace
