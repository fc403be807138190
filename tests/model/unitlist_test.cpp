/*
 * Tests CUnitList as a list of shared CGenUnit entries with 1-based positions, placement by name
 * when sorted, and a key index when indexed. unitEntry and squadEntry build entries that hold a
 * basic unit or a squad, and the ArmyListShapeTest fixture turns the index on. The tests check
 * several things: what Add returns (0 on refusal), the reason its out parameter reports, which
 * calls raise (caught by raisedError), and how Update, Remove and the shifts keep entries and keys
 * together. A few tests empty an entry that is already listed, to show how later adds and lookups
 * fail on it.
 */
#include "CGenUnit.h"
#include "CMultUnit.h"
#include "CUnit.h"
#include "CUnitList.h"
#include "platform/VbError.h"
#include "ListNames.h"
#include "RaisedError.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace {

// NewUnit gives the entry something to hold; a bare CGenUnit holds nothing and Add refuses it, as
// EntryHoldingNothingIsRefused shows.
std::shared_ptr<CGenUnit> unitEntry(const QString& name)
{
    auto entry = std::make_shared<CGenUnit>();
    entry->NewUnit(CGenUnit::BasicUnit);
    entry->SetName(name);
    return entry;
}

std::shared_ptr<CGenUnit> squadEntry(const QString& name)
{
    auto entry = std::make_shared<CGenUnit>();
    entry->NewUnit(CGenUnit::Squad);
    entry->SetName(name);
    return entry;
}

// The army list's shape: keyed by upper-cased name, kept in name order.
class ArmyListShapeTest : public ::testing::Test {
protected:
    // Indexing is switched on before any Add, so every entry these tests add is keyed.
    ArmyListShapeTest() { list.SetIndexed(true); }

    CUnitList list;
};

TEST(UnitListTest, NewListIsSortedAndNotIndexed)
{
    CUnitList list;
    EXPECT_TRUE(list.Sorted());
    EXPECT_FALSE(list.Indexed());
    // Add returns the count after the add, not the entry's place: Alpha sorts to position 1, yet
    // this Add gives 2.
    EXPECT_EQ(list.Add(unitEntry(QStringLiteral("Delta"))), 1);
    EXPECT_EQ(list.Add(squadEntry(QStringLiteral("Alpha"))), 2);
    EXPECT_EQ(namesOf(list), QStringList({"Alpha", "Delta"}));
    // Without the index no key is stored, so a lookup by name finds nothing.
    EXPECT_FALSE(list.Exists(QStringLiteral("ALPHA")));
}

TEST(UnitListTest, SortedInsertionGoesAfterEqualNamesWithoutRegardToCase)
{
    CUnitList list;
    for (const char* name : {"Gamma", "beta", "Alpha"})
        list.Add(unitEntry(QLatin1String(name)));
    ASSERT_EQ(namesOf(list), QStringList({"Alpha", "beta", "Gamma"}));

    auto second = unitEntry(QStringLiteral("Beta"));
    EXPECT_EQ(list.Add(second), 4);
    // Names compare without regard to case, and an equal name goes after the one already there:
    // the order is Alpha, beta, then the new Beta at 3.
    EXPECT_EQ(list.Item(3), second);
    list.Add(unitEntry(QStringLiteral("zeta")));
    EXPECT_EQ(namesOf(list), QStringList({"Alpha", "beta", "Beta", "Gamma", "zeta"}));
}

TEST(UnitListTest, UnsortedListAppendsAndSwitchingSortedOnDoesNotReorder)
{
    CUnitList list;
    list.SetSorted(false);
    for (const char* name : {"Gamma", "Alpha", "Beta"})
        list.Add(unitEntry(QLatin1String(name)));
    EXPECT_EQ(namesOf(list), QStringList({"Gamma", "Alpha", "Beta"}));

    list.SetSorted(true);
    // Turning sorting on does not re-sort what is already there.
    EXPECT_EQ(namesOf(list), QStringList({"Gamma", "Alpha", "Beta"}));
    // Placed before the first greater name it meets.
    list.Add(unitEntry(QStringLiteral("Delta")));
    // Insertion scans from the start: Gamma is the first name greater than Delta, so Delta lands
    // at 1, although the list as a whole is unsorted.
    EXPECT_EQ(namesOf(list), QStringList({"Delta", "Gamma", "Alpha", "Beta"}));
}

TEST(UnitListTest, EntriesAreSharedNotCopied)
{
    CUnitList list;
    auto entry = unitEntry(QStringLiteral("Scout"));
    list.Add(entry);
    // Item hands back the same shared pointer, so a rename through the list shows in the caller's
    // entry.
    EXPECT_EQ(list.Item(1), entry);
    list.Item(1)->SetName(QStringLiteral("Ranger"));
    EXPECT_EQ(entry->Name(), QStringLiteral("Ranger"));
}

TEST(UnitListTest, EntryHoldingNothingIsRefused)
{
    CUnitList list;
    EXPECT_EQ(list.Add(std::make_shared<CGenUnit>()), 0);
    EXPECT_EQ(list.Add(nullptr), 0);
    QString key;
    int reason = -1;
    EXPECT_EQ(list.Add(std::make_shared<CGenUnit>(), key, reason), 0);
    // The three-argument Add reports why it refused; here the reason is that the entry holds no
    // unit.
    EXPECT_EQ(reason, vb::ErrObjectNotSet);
    EXPECT_EQ(list.Count(), 0);
}

TEST_F(ArmyListShapeTest, KeysByUpperCasedNameAndHandsTheKeyBack)
{
    auto rifle = unitEntry(QStringLiteral("Laser Rifle Team"));
    QString key;
    EXPECT_EQ(list.Add(rifle, key), 1);
    // The key is the upper-cased name; it is handed back through the out parameter and also stored
    // on the entry.
    EXPECT_EQ(key, QStringLiteral("LASER RIFLE TEAM"));
    EXPECT_EQ(rifle->Key(), QStringLiteral("LASER RIFLE TEAM"));
    // A lookup by key ignores case.
    EXPECT_EQ(list.Item(QStringLiteral("laser rifle team")), rifle);
}

TEST_F(ArmyListShapeTest, DuplicateKeyFailsButTheEntryKeyIsAlreadySet)
{
    list.Add(unitEntry(QStringLiteral("Laser Rifle Team")));
    auto again = unitEntry(QStringLiteral("laser rifle team"));
    QString key;
    EXPECT_EQ(list.Add(again, key), 0);
    // The key is written onto the entry before the duplicate is found, and the refusal does not
    // clear it.
    EXPECT_EQ(again->Key(), QStringLiteral("LASER RIFLE TEAM"));
    EXPECT_EQ(list.Count(), 1);
    EXPECT_NE(list.Item(1), again);

    // The refusal tells why; a later successful add reports no reason.
    int reason = -1;
    // Clearing the out key first makes Add derive the key from the name again, so the duplicate is
    // met once more.
    EXPECT_EQ(list.Add(again, key = QString(), reason), 0);
    EXPECT_EQ(reason, vb::ErrDuplicateKey);
    EXPECT_EQ(list.Add(unitEntry(QStringLiteral("Scout")), key = QString(), reason), 2);
    EXPECT_EQ(reason, vb::ErrNone);
}

TEST_F(ArmyListShapeTest, CallerKeyIsKeptAsGivenAndGetIndexIsExact)
{
    auto entry = unitEntry(QStringLiteral("Scout"));
    EXPECT_EQ(list.Add(entry, QStringLiteral("scout")), 1);
    // A key the caller gives is stored exactly as given, without upper-casing.
    EXPECT_EQ(entry->Key(), QStringLiteral("scout"));
    EXPECT_TRUE(list.Exists(QStringLiteral("SCOUT")));
    EXPECT_EQ(list.Item(QStringLiteral("SCOUT")), entry);
    // Exists and Item ignore case, but GetIndex compares exactly: "SCOUT" gives 0 and "scout"
    // gives 1.
    EXPECT_EQ(list.GetIndex(QStringLiteral("SCOUT")), 0);
    EXPECT_EQ(list.GetIndex(QStringLiteral("scout")), 1);
}

TEST_F(ArmyListShapeTest, MissingPositionOrKeyIsRaisedButExistsNeverRaises)
{
    list.Add(unitEntry(QStringLiteral("Scout")));
    // With one entry, the valid positions are 1 only; 0, 2 and -1 all lie outside them.
    for (const int position : {0, 2, -1}) {
        EXPECT_FALSE(list.Exists(position));
        EXPECT_NE(raisedError([&] { list.Item(position); }), vb::ErrNone);
        EXPECT_NE(raisedError([&] { list.Remove(position); }), vb::ErrNone);
    }
    for (const QString& key : {QString(), QStringLiteral("TANK")}) {
        EXPECT_FALSE(list.Exists(key));
        EXPECT_NE(raisedError([&] { list.Item(key); }), vb::ErrNone);
        EXPECT_NE(raisedError([&] { list.Remove(key); }), vb::ErrNone);
    }
    EXPECT_EQ(list.Count(), 1);
}

TEST_F(ArmyListShapeTest, RemoveByKeyFreesTheKeyAndClearKeepsTheFlags)
{
    list.Add(unitEntry(QStringLiteral("Scout")));
    list.Add(unitEntry(QStringLiteral("Tank")));
    list.Remove(QStringLiteral("scout"));
    EXPECT_EQ(namesOf(list), QStringList({"Tank"}));
    // Removing by key in any case frees the key, so the same name in capitals goes in; the 2 is
    // the count.
    EXPECT_EQ(list.Add(unitEntry(QStringLiteral("SCOUT"))), 2);

    list.Clear();
    EXPECT_EQ(list.Count(), 0);
    // Clear empties the list but keeps both the Indexed and the Sorted flags.
    EXPECT_TRUE(list.Indexed());
    EXPECT_TRUE(list.Sorted());
    EXPECT_EQ(list.Add(unitEntry(QStringLiteral("Tank"))), 1);
}

TEST_F(ArmyListShapeTest, UpdateRefilesARenamedEntry)
{
    for (const char* name : {"Alpha", "Delta", "Gamma"})
        list.Add(unitEntry(QLatin1String(name)));
    auto delta = list.Item(QStringLiteral("DELTA"));
    delta->SetName(QStringLiteral("Zulu"));
    // Update finds the entry under the old key, files it again under its new upper-cased name and
    // moves it to its sorted place: Zulu moves to the end.
    list.Update(delta, QStringLiteral("delta"));
    EXPECT_EQ(namesOf(list), QStringList({"Alpha", "Gamma", "Zulu"}));
    EXPECT_EQ(delta->Key(), QStringLiteral("ZULU"));
    EXPECT_FALSE(list.Exists(QStringLiteral("DELTA")));
    EXPECT_EQ(list.Item(QStringLiteral("zulu")), delta);

    // Without an old key, the entry's own Key names the place it is filed.
    delta->SetName(QStringLiteral("Beta"));
    // Here the entry's stored Key (ZULU) locates it, and it is refiled as BETA between Alpha and
    // Gamma.
    list.Update(delta, QString());
    EXPECT_EQ(namesOf(list), QStringList({"Alpha", "Beta", "Gamma"}));
    EXPECT_EQ(delta->Key(), QStringLiteral("BETA"));
}

TEST_F(ArmyListShapeTest, UpdateWithAMissingOldKeyRaisesAndChangesNothing)
{
    list.Add(unitEntry(QStringLiteral("Alpha")));
    auto other = unitEntry(QStringLiteral("Other"));
    // An old key that is not filed raises, and nothing is added or moved.
    EXPECT_NE(raisedError([&] { list.Update(other, QStringLiteral("NOPE")); }), vb::ErrNone);
    EXPECT_EQ(namesOf(list), QStringList({"Alpha"}));
}

// A rename onto a name that is taken must not lose the record.
TEST_F(ArmyListShapeTest, UpdateOntoATakenNamePutsTheEntryBack)
{
    for (const char* name : {"Alpha", "Delta", "Gamma"})
        list.Add(unitEntry(QLatin1String(name)));
    auto delta = list.Item(2);
    delta->SetName(QStringLiteral("gamma"));
    // GAMMA is taken, so Update raises ErrDuplicateKey. It puts the entry back at its old place
    // under DELTA, although the entry's name stays "gamma".
    EXPECT_EQ(raisedError([&] { list.Update(delta, QStringLiteral("DELTA")); }), vb::ErrDuplicateKey);
    ASSERT_EQ(list.Count(), 3);
    EXPECT_EQ(list.Item(2), delta);
    EXPECT_EQ(list.Item(QStringLiteral("DELTA")), delta);
    EXPECT_EQ(delta->Key(), QStringLiteral("DELTA"));
    EXPECT_EQ(list.Item(QStringLiteral("GAMMA"))->Name(), QStringLiteral("Gamma"));
}

TEST_F(ArmyListShapeTest, ShiftsMoveOnePlaceAndKeepKeys)
{
    for (const char* name : {"Alpha", "Beta", "Gamma"})
        list.Add(unitEntry(QLatin1String(name)));
    // The first entry cannot go up and the last cannot go down; positions 0 and 4 are outside the
    // list. Each of these gives 0 without raising.
    EXPECT_EQ(list.ShiftObjUp(1), 0);
    EXPECT_EQ(list.ShiftObjDown(3), 0);
    EXPECT_EQ(list.ShiftObjUp(0), 0);
    EXPECT_EQ(list.ShiftObjDown(4), 0);
    EXPECT_EQ(namesOf(list), QStringList({"Alpha", "Beta", "Gamma"}));

    // A shift returns the entry's new position: Gamma goes from 3 to 2.
    EXPECT_EQ(list.ShiftObjUp(3), 2);
    EXPECT_EQ(namesOf(list), QStringList({"Alpha", "Gamma", "Beta"}));
    EXPECT_EQ(list.ShiftObjDown(QStringLiteral("ALPHA")), 2);
    EXPECT_EQ(namesOf(list), QStringList({"Gamma", "Alpha", "Beta"}));
    // Lookup by key here is exact, as in GetIndex: "alpha" is not the key ALPHA, so the shift
    // gives 0.
    EXPECT_EQ(list.ShiftObjUp(QStringLiteral("alpha")), 0);
    EXPECT_EQ(list.ShiftObjDown(QStringLiteral("NOBODY")), 0);

    EXPECT_EQ(list.Item(QStringLiteral("GAMMA"))->Name(), QStringLiteral("Gamma"));
    // Keys travel with their entries: after the shifts, ALPHA still names Alpha, now at 2.
    EXPECT_EQ(list.Item(QStringLiteral("ALPHA")), list.Item(2));
    list.Remove(QStringLiteral("beta"));
    EXPECT_EQ(namesOf(list), QStringList({"Gamma", "Alpha"}));
}

TEST(UnitListTest, ShiftMovesKeysWithTheirEntries)
{
    CUnitList list;
    list.SetSorted(false);
    list.Add(unitEntry(QStringLiteral("Plain")));
    // The list is not indexed, yet a key the caller gives is still stored and checked.
    list.Add(unitEntry(QStringLiteral("Keyed")), QStringLiteral("K"));
    // Plain moves from 1 to 2, so Keyed comes first.
    EXPECT_EQ(list.ShiftObjDown(1), 2);
    EXPECT_EQ(list.Item(QStringLiteral("k"))->Name(), QStringLiteral("Keyed"));
    EXPECT_EQ(list.Item(1)->Name(), QStringLiteral("Keyed"));
    // A second entry under K is refused as a duplicate.
    EXPECT_EQ(list.Add(unitEntry(QStringLiteral("Other")), QStringLiteral("K")), 0);
    list.Remove(QStringLiteral("K"));
    EXPECT_EQ(namesOf(list), QStringList({"Plain"}));
}

// An add that fails while placing the entry by name (an emptied entry on
// the way) leaves its key free; a duplicate key is still told first.
TEST_F(ArmyListShapeTest, AFailedAddLeavesItsKeyFree)
{
    auto alpha = unitEntry(QStringLiteral("Alpha"));
    list.Add(alpha);
    list.Add(unitEntry(QStringLiteral("Delta")));
    // Alpha is emptied while it is still in the list, so later adds that compare names against it
    // meet an entry with nothing in it.
    alpha->NewUnit(CGenUnit::None);

    int reason = 0;
    QString key;
    EXPECT_EQ(list.Add(unitEntry(QStringLiteral("delta")), key, reason), 0);
    // The duplicate key is caught before placement begins, so the reason is ErrDuplicateKey, not
    // the emptied entry.
    EXPECT_EQ(reason, vb::ErrDuplicateKey);

    key.clear();
    EXPECT_EQ(list.Add(unitEntry(QStringLiteral("Beta")), key, reason), 0);
    // Beta has to be compared with the emptied Alpha to find its place, so the add fails and its
    // key is not kept.
    EXPECT_EQ(reason, vb::ErrObjectNotSet);
    EXPECT_EQ(list.Count(), 2);
    EXPECT_FALSE(list.Exists(QStringLiteral("BETA")));
    EXPECT_EQ(raisedError([&] { list.Item(QStringLiteral("BETA")); }), vb::ErrInvalidCall);

    // Once the way is clear the same key goes in.
    list.Remove(1);
    key.clear();
    // Once the emptied entry is removed, Beta goes in; the count, 2, is returned.
    EXPECT_EQ(list.Add(unitEntry(QStringLiteral("Beta")), key, reason), 2);
    EXPECT_EQ(namesOf(list), QStringList({"Beta", "Delta"}));
}

TEST(UnitListTest, GetIndexRaisesOnAnEmptiedEntryOnTheWay)
{
    CUnitList list;
    list.SetSorted(false);
    auto first = unitEntry(QStringLiteral("First"));
    list.Add(first);
    list.Add(unitEntry(QStringLiteral("Second")), QStringLiteral("SECOND"));
    first->NewUnit(CGenUnit::None);
    // GetIndex walks the entries from the first, and the emptied one raises before SECOND is
    // reached.
    EXPECT_EQ(raisedError([&] { list.GetIndex(QStringLiteral("SECOND")); }), vb::ErrObjectNotSet);
    // A shift by the same key gives 0 instead of raising.
    EXPECT_EQ(list.ShiftObjUp(QStringLiteral("SECOND")), 0);
}

} // namespace
