/*
 * Exercises CEqItem, an entry that holds either a CWeapon or a CAccessory through a shared pointer
 * and forwards name, description, key, info flag and point cost to whichever object it holds.
 * Tests attach objects with SetItem, create fresh ones with NewItem and copy entries with Clone,
 * then check EqType, HeldWeapon, HeldAccessory and the forwarded values. Several cases check that
 * an entry holding nothing raises vb::ErrObjectNotSet, read through raisedError, which returns the
 * error number a callable raised.
 */
#include "CAccessory.h"
#include "CEqItem.h"
#include "CWeapon.h"
#include "platform/VbError.h"
#include "RaisedError.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

TEST(EqItemHolding, SetItemPicksTheKindAndIgnoresNothing)
{
    CEqItem entry;
    EXPECT_EQ(entry.EqType(), CEqItem::None);
    EXPECT_FALSE(entry.HoldsItem());

    auto weapon = std::make_shared<CWeapon>();
    entry.SetItem(weapon);
    EXPECT_EQ(entry.EqType(), CEqItem::Weapon);
    EXPECT_EQ(entry.HeldWeapon(), weapon);
    EXPECT_EQ(entry.HeldAccessory(), nullptr);

    // A null accessory pointer is ignored: the kind stays Weapon and the same weapon is still
    // held.
    entry.SetItem(std::shared_ptr<CAccessory>());
    EXPECT_EQ(entry.EqType(), CEqItem::Weapon);
    EXPECT_EQ(entry.HeldWeapon(), weapon);

    auto accessory = std::make_shared<CAccessory>();
    // Attaching an accessory replaces the weapon, so HeldWeapon reads null afterwards.
    entry.SetItem(accessory);
    EXPECT_EQ(entry.EqType(), CEqItem::Accessory);
    EXPECT_EQ(entry.HeldAccessory(), accessory);
    EXPECT_EQ(entry.HeldWeapon(), nullptr);
}

TEST(EqItemHolding, ForwardsToTheSharedObject)
{
    auto weapon = std::make_shared<CWeapon>();
    CEqItem entry;
    entry.SetItem(weapon);

    // The setters write through to the shared weapon, so the test's own pointer sees every value.
    entry.SetName("Laser Rifle");
    entry.SetDescr("long range");
    entry.SetKey("LASER RIFLE");
    entry.SetFullInfo(false);
    EXPECT_EQ(weapon->Name(), "Laser Rifle");
    EXPECT_EQ(weapon->Descr(), "long range");
    EXPECT_EQ(weapon->Key(), "LASER RIFLE");
    EXPECT_FALSE(weapon->FullInfo());

    // Cost inputs set on the weapon after it was attached still reach the entry: base cost 8 with
    // multiplier 1 gives a PointCost of 8.
    weapon->SetBaseCost(8);
    weapon->SetPenMultiplier(1);
    EXPECT_EQ(entry.PointCost(), 8);
}

TEST(EqItemHolding, AccessoryPointCostIsTheEnteredCost)
{
    auto accessory = std::make_shared<CAccessory>();
    accessory->SetPF(4);
    accessory->SetPointCost(3);
    CEqItem entry;
    entry.SetItem(accessory);
    // For an accessory, PointCost is the entered cost of 3 and not something derived from the PF
    // of 4.
    EXPECT_EQ(entry.PointCost(), 3);
}

TEST(EqItemNewItem, MakesAFreshObjectOfTheKind)
{
    CEqItem entry;
    auto first = entry.NewItem(CEqItem::Weapon);
    ASSERT_TRUE(std::holds_alternative<std::shared_ptr<CWeapon>>(first));
    EXPECT_EQ(entry.EqType(), CEqItem::Weapon);
    entry.SetName("old");

    auto second = entry.NewItem(CEqItem::Accessory);
    ASSERT_TRUE(std::holds_alternative<std::shared_ptr<CAccessory>>(second));
    EXPECT_EQ(entry.EqType(), CEqItem::Accessory);
    // NewItem replaces the held object with a new one, so the name set on the old weapon is gone
    // and Name reads empty.
    EXPECT_EQ(entry.Name(), "");
}

TEST(EqItemNewItem, UnknownKindLeavesNothingAndMembersRaise)
{
    CEqItem entry;
    entry.NewItem(CEqItem::Weapon);
    // For an unknown kind, NewItem returns monostate and drops the held weapon, but EqType keeps
    // the previous value, Weapon.
    const auto held = entry.NewItem(3);
    EXPECT_TRUE(std::holds_alternative<std::monostate>(held));
    EXPECT_FALSE(entry.HoldsItem());
    EXPECT_EQ(entry.EqType(), CEqItem::Weapon);

    // Every forwarding member, reader or setter, raises ErrObjectNotSet while nothing is held; the
    // streamed name shows which member failed.
    const std::pair<const char*, std::function<void()>> members[] = {
        {"Name", [&] { (void)entry.Name(); }},
        {"SetName", [&] { entry.SetName("x"); }},
        {"Descr", [&] { (void)entry.Descr(); }},
        {"Key", [&] { (void)entry.Key(); }},
        {"SetKey", [&] { entry.SetKey("X"); }},
        {"FullInfo", [&] { (void)entry.FullInfo(); }},
        {"PointCost", [&] { (void)entry.PointCost(); }},
        {"CalculatePointCost", [&] { entry.CalculatePointCost(); }},
    };
    for (const auto& [name, call] : members)
        EXPECT_EQ(raisedError(call), vb::ErrObjectNotSet) << name;
}

TEST(EqItemCalculate, AccessoryRecomputesOnlyItsSuggestedCost)
{
    CEqItem entry;
    entry.NewItem(CEqItem::Accessory);
    auto accessory = entry.HeldAccessory();
    accessory->SetPF(2);
    accessory->SetPointCost(4);
    // On an accessory, recalculation writes a suggested BaseCost (PF 2 gives 10 here) and leaves
    // the entered PointCost of 4 as it was.
    entry.CalculatePointCost();
    EXPECT_EQ(accessory->BaseCost(), 10);
    EXPECT_EQ(entry.PointCost(), 4);
}

TEST(EqItemClone, MasterWeaponIsADeepFreshlyCostedCopy)
{
    CEqItem source;
    source.NewItem(CEqItem::Weapon);
    auto weapon = source.HeldWeapon();
    weapon->SetName("Flamer");
    weapon->SetBaseCost(4);
    weapon->SetPenMultiplier(1);
    weapon->SetWeaponProperty(CWeapon::Flame, true);

    CEqItem copy;
    copy.NewItem(CEqItem::Accessory);
    // The copy held an accessory; Clone switches it to the source's kind, Weapon.
    copy.Clone(source);
    ASSERT_EQ(copy.EqType(), CEqItem::Weapon);
    auto copied = copy.HeldWeapon();
    ASSERT_NE(copied, nullptr);
    // The copy holds its own object, so later changes to the source's weapon do not reach it.
    EXPECT_NE(copied, weapon);
    EXPECT_EQ(copied->Name(), "Flamer");
    EXPECT_TRUE(copied->WeaponProperty(CWeapon::Flame));
    // The copy reports 9 from base cost 4, multiplier 1 and Flame set, a computed cost rather than
    // the bare base cost.
    EXPECT_EQ(copy.PointCost(), 9);

    weapon->SetName("Changed");
    EXPECT_EQ(copy.Name(), "Flamer");
}

TEST(EqItemClone, ReferenceAccessoryKeepsItsCosts)
{
    CEqItem source;
    source.NewItem(CEqItem::Accessory);
    auto accessory = source.HeldAccessory();
    accessory->SetFullInfo(false);
    accessory->SetPF(1);
    accessory->SetPointCost(6);

    // The clone keeps FullInfo false, the entered cost of 6 and the BaseCost of 5 that goes with
    // PF 1.
    const auto copy = source.Clone();
    ASSERT_NE(copy->HeldAccessory(), nullptr);
    EXPECT_NE(copy->HeldAccessory(), accessory);
    EXPECT_FALSE(copy->FullInfo());
    EXPECT_EQ(copy->PointCost(), 6);
    EXPECT_EQ(copy->HeldAccessory()->BaseCost(), 5);
}

TEST(EqItemClone, EmptySourceRaises)
{
    CEqItem empty;
    CEqItem copy;
    EXPECT_EQ(raisedError([&] { copy.Clone(empty); }), vb::ErrObjectNotSet);

    CEqItem emptied;
    emptied.NewItem(CEqItem::Weapon);
    // NewItem(0) empties an entry that held a weapon, so cloning from it raises just as cloning
    // from a never-filled entry does.
    emptied.NewItem(0);
    EXPECT_EQ(raisedError([&] { copy.Clone(emptied); }), vb::ErrObjectNotSet);
}

} // namespace

TEST(EqItemCloneSelf, CloningAnEntryOntoItselfKeepsWhatItHolds)
{
    CEqItem entry;
    entry.NewItem(CEqItem::Weapon);
    const auto weapon = entry.HeldWeapon();
    weapon->SetName("Rifle");
    // Cloning an entry onto itself keeps the very same held object and its name rather than
    // swapping in a copy.
    entry.Clone(entry);
    EXPECT_EQ(entry.HeldWeapon(), weapon);
    EXPECT_EQ(entry.Name(), "Rifle");
}
