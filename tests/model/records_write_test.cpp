/*
 * Tests that weapon, accessory, unit, squad and list records write their keys in a fixed order,
 * and that list headers and the app version key read back as expected. Each write test builds an
 * object in memory, has it write under a section name into a ProfileSink, and compares the
 * committed lines exactly. The read tests instead open a ProfileFile holding hand-made lines. A
 * master record (FULLINFO=1) carries its property keys and any nested list, while a reference
 * record stops near POINTS, so the same object is often written in both forms.
 */
#include "CAccessory.h"
#include "CEqItem.h"
#include "CEqList.h"
#include "CGenUnit.h"
#include "CMultUnit.h"
#include "profile/CProfile.h"
#include "CUnit.h"
#include "CUnitList.h"
#include "CWeapon.h"
#include "MFileFormat.h"
#include "records_test_support.h"

#include <gtest/gtest.h>

namespace {

using records_test::ProfileFile;
using records_test::ProfileSink;

// A weapon with every field of the full record set to a value other than its default, so that each
// property key has something to show; full info is left at its default, which the first test shows
// writes FULLINFO=1.
std::shared_ptr<CWeapon> masterWeapon()
{
    auto weapon = std::make_shared<CWeapon>();
    weapon->SetName("Plasma Gun");
    weapon->SetDescr("hot, bright");
    weapon->SetKey("PLASMA GUN");
    weapon->SetWeaponClass("Rifle");
    weapon->SetBaseCost(10);
    weapon->SetPenMultiplier(1.5f);
    weapon->SetPen(3);
    weapon->SetAreaOfEffect(3);
    weapon->SetTargetingBonus(1);
    weapon->SetWeaponProperty(CWeapon::Flame, true);
    weapon->SetWeaponProperty(CWeapon::NeedsReloading, true);
    return weapon;
}

// The point cost 2.25 is set directly and comes out as the second POINTS value; the first is the
// suggested cost the accessory works out from its other fields.
std::shared_ptr<CAccessory> masterAccessory()
{
    auto accessory = std::make_shared<CAccessory>();
    accessory->SetName("Scope");
    accessory->SetAccClass("Scope");
    accessory->SetPF(1);
    accessory->SetTargetingBonus(2);
    accessory->SetAreaOfEffect(4);
    accessory->SetAccProperty(CAccessory::Recharge1Turn, true);
    accessory->SetAccProperty(CAccessory::IndividualArmour, true);
    accessory->SetPointCost(2.25);
    return accessory;
}

// Two of the twelve PROP2 flags are set, and they land first and ninth, which is the file's order
// for the flags, not the order of the calls.
TEST(WeaponRecordWrite, MasterInFullWithFlagsInFileOrder)
{
    ProfileSink sink;
    ASSERT_TRUE(masterWeapon()->WriteInfo(sink.profile(), "W"));
    // (10 + 5 + 5) x 1.5 x 2 for the area, x 0.75 for reloading.
    EXPECT_EQ(sink.lines(), QStringList({"[W]", "ENTRY=#W", "VERSION=2", "FULLINFO=1", "NAME=Plasma Gun",
                                         "DESCR=hot, bright", "KEY=PLASMA GUN", "CLASS=Rifle", "POINTS=10,45",
                                         "PROP2=1,0,0,0,0,0,0,0,1,0,0,0", "PROP3=3,1.5,3,1"}));
}

// Up to POINTS the lines match the master form exactly; turning full info off leaves out PROP2 and
// PROP3 and nothing else.
TEST(WeaponRecordWrite, ReferenceInShortForm)
{
    auto weapon = masterWeapon();
    weapon->SetFullInfo(false);
    ProfileSink sink;
    ASSERT_TRUE(weapon->WriteInfo(sink.profile(), "W"));
    EXPECT_EQ(sink.lines(), QStringList({"[W]", "ENTRY=#W", "VERSION=2", "FULLINFO=0", "NAME=Plasma Gun",
                                         "DESCR=hot, bright", "KEY=PLASMA GUN", "CLASS=Rifle", "POINTS=10,45"}));
}

TEST(AccessoryRecordWrite, MasterAndReferenceForms)
{
    auto accessory = masterAccessory();
    ProfileSink master;
    // The numbers work out as 10 x 2.5198 x 0.75 ≈ 18.8988.
    ASSERT_TRUE(accessory->WriteInfo(master.profile(), "I"));
    // Suggested cost: 5 x 2 (armour PF left out) x 2^(4/3) x 0.75.
    EXPECT_EQ(master.lines(), QStringList({"[I]", "ENTRY=#I", "VERSION=2", "FULLINFO=1", "NAME=Scope", "DESCR=",
                                           "KEY=", "CLASS=Scope", "POINTS=18.8988157484231,2.25", "PROP1=1,1",
                                           "PROP2=0,1,0,4,2"}));

    accessory->SetFullInfo(false);
    ProfileSink reference;
    ASSERT_TRUE(accessory->WriteInfo(reference.profile(), "I"));
    // Unlike the weapon, the accessory's short form keeps PROP1 and drops only PROP2.
    EXPECT_EQ(reference.lines(), QStringList({"[I]", "ENTRY=#I", "VERSION=2", "FULLINFO=0", "NAME=Scope", "DESCR=",
                                              "KEY=", "CLASS=Scope", "POINTS=18.8988157484231,2.25",
                                              "PROP1=1,1"}));
}

TEST(UnitRecordWrite, MasterWritesPropertiesInFileOrderThenItsEquipment)
{
    CUnit unit;
    unit.SetUnitType(CUnit::Vehicle);
    // InitUnit runs after the type is chosen and before any stat is set.
    unit.InitUnit();
    unit.SetName("Walker");
    unit.SetStatValue(CUnit::PF, 3);
    unit.SetCrew(CUnit::FullyEnclosed, 2);
    unit.SetSpecialProp(CUnit::OfficerLevel, 2);
    unit.SetSpecialProp(CUnit::Flyer, -1);
    unit.SetSpecialProp(CUnit::Ferocious, -1);
    auto entry = std::make_shared<CEqItem>();
    entry->SetItem(masterAccessory());
    unit.AddItem(entry);

    ProfileSink sink;
    ASSERT_TRUE(unit.WriteInfo(sink.profile(), "U"));
    const QStringList lines = sink.lines();
    const QStringList expectedStart = {"[U]", "ENTRY=#U", "VERSION=2", "FULLINFO=1", "NAME=Walker", "DESCR=",
                                       "KEY=", "TYPE=1", "CLASS=Vehicle", "SUBCLASS=", "QUANTITY=1"};
    ASSERT_GE(lines.size(), 24);
    EXPECT_EQ(lines.mid(0, expectedStart.size()), expectedStart);
    EXPECT_TRUE(lines[11].startsWith("POINTS="));
    // The armour raised PF 3 to 4.
    EXPECT_EQ(lines.mid(12), QStringList({"STATS=10,0,0,4,0", "PROP2=1,0,2,0", "PROP3=2,-1,0,0,0,-1",
                                          "[U_EQLIST]", "ENTRY=#EL", "SORTED=0", "INDEXED=0", "COUNT=1",
                                          "[U_EQLIST_1]", "ENTRY=#I", "VERSION=2", "FULLINFO=0", "NAME=Scope",
                                          "DESCR=", "KEY=", "CLASS=Scope", "POINTS=18.8988157484231,2.25",
                                          "PROP1=1,1"}));
}

// Squad and member both show POINTS=10,10, even though the member's quantity is 2.
TEST(SquadRecordWrite, MasterWritesItsMembersReferenceDoesNot)
{
    CMultUnit squad;
    squad.SetName("Patrol");
    auto member = std::make_shared<CGenUnit>();
    member->NewUnit(CGenUnit::BasicUnit);
    member->SetName("Trooper");
    member->SetQuantity(2);
    squad.Add(member);

    ProfileSink master;
    ASSERT_TRUE(squad.WriteInfo(master.profile(), "S"));
    EXPECT_EQ(master.lines(),
              QStringList({"[S]", "ENTRY=#MU", "VERSION=2", "FULLINFO=1", "NAME=Patrol", "DESCR=", "KEY=",
                           "QUANTITY=1", "POINTS=10,10", "[S_UNITLIST]", "ENTRY=#UL", "SORTED=0", "INDEXED=0",
                           "COUNT=1", "[S_UNITLIST_1]", "ENTRY=#U", "VERSION=2", "FULLINFO=0", "NAME=Trooper",
                           "DESCR=", "KEY=", "TYPE=0", "CLASS=Infantry", "SUBCLASS=", "QUANTITY=2",
                           "POINTS=10,10"}));

    squad.SetFullInfo(false);
    ProfileSink reference;
    ASSERT_TRUE(squad.WriteInfo(reference.profile(), "S"));
    // Without full info the squad drops its whole unit list section.
    EXPECT_EQ(reference.lines(), QStringList({"[S]", "ENTRY=#MU", "VERSION=2", "FULLINFO=0", "NAME=Patrol",
                                              "DESCR=", "KEY=", "QUANTITY=1", "POINTS=10,10"}));
}

TEST(ListRecordWrite, AnEntryHoldingNothingFailsTheList)
{
    CUnitList units;
    auto entry = std::make_shared<CGenUnit>();
    entry->NewUnit(CGenUnit::BasicUnit);
    entry->SetName("Trooper");
    units.Add(entry);
    // The list's write fails because one stored entry holds nothing; an entry that never held
    // anything fails on its own as well.
    entry->NewUnit(0); // emptied after it was stored

    ProfileSink sink;
    EXPECT_FALSE(units.WriteInfo(sink.profile(), "L"));
    EXPECT_FALSE(CEqItem().WriteInfo(sink.profile(), "E"));
    EXPECT_FALSE(CGenUnit().WriteInfo(sink.profile(), "G"));
}

// Five entries are read but only four are kept, because "BETA" has the same key as "beta" and the
// first one read stays. They are ordered without regard to case, and keys come back in upper case.
TEST(ListRecordRead, EntriesOfASortedListFindTheirPlaceWhateverTheFileOrder)
{
    // Names out of order and in mixed case: the sorted list places each by
    // name; an indexed list drops the repeated name.
    QStringList lines = {"[L]", "ENTRY=#EL", "SORTED=1", "INDEXED=1", "COUNT=5"};
    const QStringList names = {"beta", "Delta", "alpha", "Gamma", "BETA"};
    for (int i = 0; i < names.size(); ++i) {
        lines << QStringLiteral("[L_%1]").arg(i + 1) << "ENTRY=#W" << "FULLINFO=0"
              << QStringLiteral("NAME=") + names[i] << "CLASS=Rifle" << "POINTS=1,1";
    }
    ProfileFile file(lines);
    CEqList list;
    ASSERT_TRUE(list.ReadInfo(file.profile(), "L"));
    QStringList order;
    for (const auto& entry : list)
        order << entry->Name();
    // The order is checked by iterating the list; the key check looks up the first position by
    // number.
    EXPECT_EQ(order, QStringList({"alpha", "beta", "Delta", "Gamma"}));
    EXPECT_EQ(list.Item(1)->Key(), "ALPHA");
}

// ---- version key and list header ----

TEST(FileFormatHeaders, ListHeaderIsWrittenInOrderAndReadStoringEachValueAtOnce)
{
    ProfileSink sink;
    // The header is written as three keys in a set order, with no ENTRY key.
    ASSERT_TRUE(MFileFormat::WriteListHeader(sink.profile(), "L", 1, 0, 42));
    EXPECT_EQ(sink.lines(), QStringList({"[L]", "SORTED=1", "INDEXED=0", "COUNT=42"}));

    ProfileFile file({"[L]", "SORTED=3", "INDEXED=x", "COUNT=2", "[M]", "SORTED=0", "INDEXED=1", "COUNT=2.5"});
    int16_t sorted = -1;
    int16_t indexed = -1;
    int32_t count = -1;
    // Reading stops at the first value that cannot be read. SORTED=3 is already stored by then,
    // and INDEXED=x fails, so indexed and count keep their -1.
    EXPECT_FALSE(MFileFormat::ReadListHeader(file.profile(), "L", sorted, indexed, count));
    EXPECT_EQ(sorted, 3);
    EXPECT_EQ(indexed, -1);
    EXPECT_EQ(count, -1);
    ASSERT_TRUE(MFileFormat::ReadListHeader(file.profile(), "M", sorted, indexed, count));
    EXPECT_EQ(sorted, 0);
    EXPECT_EQ(indexed, 1);
    // The count 2.5 is rounded to 2 before it is stored.
    EXPECT_EQ(count, 2); // half to even
}

TEST(FileFormatHeaders, AppVersionIsThisProgramsAndReadsItsFirstTwoParts)
{
    ProfileSink sink;
    ASSERT_TRUE(MFileFormat::WriteAppVersion(sink.profile()));
    // The written version is fixed by this program, as major and minor joined by an underscore.
    EXPECT_EQ(sink.lines(), QStringList({"[TOP]", "APPVERSION=2_2"}));

    struct Case {
        const char* value;
        bool reads;
        int16_t major;
        int16_t minor;
    };
    // Parts after the second are ignored, and spaces around a part are allowed. A missing or
    // non-number part makes the read fail, and the outputs are then not checked.
    for (const Case& c : {Case{"3_4", true, 3, 4}, Case{"9_9_9", true, 9, 9}, Case{" 2 _ 1 ", true, 2, 1},
                          Case{"2", false, 0, 0}, Case{"x_1", false, 0, 0}, Case{"2_", false, 0, 0}}) {
        ProfileFile file({"[TOP]", QStringLiteral("APPVERSION=") + c.value});
        int16_t major = 0;
        int16_t minor = 0;
        EXPECT_EQ(MFileFormat::ReadAppVersion(file.profile(), major, minor), c.reads) << c.value;
        if (c.reads) {
            EXPECT_EQ(major, c.major) << c.value;
            EXPECT_EQ(minor, c.minor) << c.value;
        }
    }
    ProfileFile empty({"[TOP]"});
    int16_t major = 0;
    int16_t minor = 0;
    // A section without the key fails, and so does a null profile.
    EXPECT_FALSE(MFileFormat::ReadAppVersion(empty.profile(), major, minor));
    EXPECT_FALSE(MFileFormat::ReadAppVersion(nullptr, major, minor));
}

} // namespace
