/*
 * Tests CEqList, an ordered, 1-based collection of shared CEqItem entries that can be keyed by
 * text and kept sorted by name. Add returns the new count, or 0 when it refuses an entry, and
 * writes the key it used onto the entry; Item, Exists, Remove, GetIndex, ShiftObjUp/Down and
 * Update work by position or key, and raise vb errors for a missing one where Exists answers
 * false. KeyReadBackAs and ReadBackKeysApart tell how names would be filed once saved and read
 * back. The helpers weaponEntry and namesOf build an entry from a name and list the names in
 * order.
 */
#include "CEqItem.h"
#include "CEqList.h"
#include "CWeapon.h"
#include "platform/VbError.h"
#include "ListNames.h"
#include "RaisedError.h"
#include "EquipmentEntries.h"

#include <QStringList>

#include <gtest/gtest.h>

#include <functional>

namespace {

// Each test gets a fresh empty list; makeTable turns on Indexed and Sorted before adding, so every
// name is keyed and placed in order. An ASSERT inside the helper ends only the helper, not the
// test that called it.
class EqListTest : public ::testing::Test {
protected:
    // An indexed, sorted list as the equipment tables keep them.
    void makeTable(const QStringList& entries)
    {
        list.SetIndexed(true);
        list.SetSorted(true);
        for (const QString& name : entries)
            ASSERT_GT(list.Add(weaponEntry(name)), 0) << name.toStdString();
    }

    CEqList list;
};

TEST_F(EqListTest, AddReturnsTheNewCountAndSharesTheEntry)
{
    auto first = weaponEntry("A");
    // Add returns the count after the entry goes in, and Item(1) gives back the same shared
    // pointer that was added first.
    EXPECT_EQ(list.Add(first), 1);
    EXPECT_EQ(list.Add(weaponEntry("B")), 2);
    EXPECT_EQ(list.Add(weaponEntry("C")), 3);
    EXPECT_EQ(list.Item(1), first);
    EXPECT_EQ(namesOf(list), QStringList({"A", "B", "C"}));
    // An unkeyed list leaves the entries' Key fields alone.
    EXPECT_EQ(first->Key(), "");
}

TEST_F(EqListTest, IndexedListKeysByUpperCasedNameAndRefusesDuplicates)
{
    list.SetIndexed(true);
    auto rifle = weaponEntry("Laser Rifle");
    QString key;
    // The generated key comes back through the out parameter and is written into the entry as
    // well; lookup by key ignores case.
    EXPECT_EQ(list.Add(rifle, key), 1);
    EXPECT_EQ(key, "LASER RIFLE");
    EXPECT_EQ(rifle->Key(), "LASER RIFLE");
    EXPECT_EQ(list.Item("laser rifle"), rifle);

    auto twin = weaponEntry("laser rifle");
    QString twinKey;
    // A name equal to an existing one apart from case is refused: Add returns 0 and the count
    // stays at 1.
    EXPECT_EQ(list.Add(twin, twinKey), 0);
    EXPECT_EQ(list.Count(), 1);
    // The failed add has already stamped the key on the entry.
    EXPECT_EQ(twin->Key(), "LASER RIFLE");
    // The refused add leaves the original entry at position 1.
    EXPECT_EQ(list.Item(1), rifle);
}

TEST_F(EqListTest, CallerKeyIsStoredAsGivenAndLookedUpWithoutCase)
{
    list.SetIndexed(true);
    auto entry = weaponEntry("Rifle");
    // A caller's key is kept as given on the entry; Exists and Item match it regardless of case,
    // while GetIndex compares the Key field exactly, so "MY RIFLE" gives 0 and "my rifle" gives 1.
    EXPECT_EQ(list.Add(entry, QStringLiteral("my rifle")), 1);
    EXPECT_EQ(entry->Key(), "my rifle");
    EXPECT_TRUE(list.Exists("MY RIFLE"));
    EXPECT_EQ(list.Item("MY RIFLE"), entry);
    EXPECT_EQ(list.GetIndex("MY RIFLE"), 0);
    EXPECT_EQ(list.GetIndex("my rifle"), 1);

    auto other = weaponEntry("Other");
    // "My Rifle" collides with "my rifle" once case is ignored, so Add refuses it, yet the entry's
    // Key field already holds "My Rifle".
    EXPECT_EQ(list.Add(other, QStringLiteral("My Rifle")), 0);
    EXPECT_EQ(other->Key(), "My Rifle");
}

// Keys are compared upper-cased, as names become keys, then as Qt folds
// them; ASCII punctuation next to the letters ("@" and "`", "[" and "{")
// is not a case pair.
TEST_F(EqListTest, KeysCollideExactlyWhenTheirFoldedFormsMatch)
{
    struct Case {
        QString first;
        QString second;
        bool collide;
    };
    const Case cases[] = {
        {"LASER_1", "laser_1", true},
        {"Laser Rifle", "LASER RIFLE", true},
        {"a@", "A`", false},
        {"x[", "X{", false},
        {QStringLiteral("\u00c9T\u00c9"), QStringLiteral("\u00e9t\u00e9"), true},
        // The Kelvin sign folds to an ASCII k.
        {QStringLiteral("\u212a9"), "k9", true},
        // Upper-cased, "ß" is "SS": a name finds the key it is filed under.
        {QStringLiteral("stra\u00dfe"), "STRASSE", true},
        {QStringLiteral("\u00df"), "ss", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.first.toStdString() + " / " + c.second.toStdString());
        CEqList keyed;
        // For a colliding pair the second add returns 0 and a lookup by the second key finds entry
        // A; otherwise the second goes in at position 2 and is found under its own key.
        ASSERT_EQ(keyed.Add(weaponEntry("A"), c.first), 1);
        EXPECT_EQ(keyed.Add(weaponEntry("B"), c.second), c.collide ? 0 : 2);
        EXPECT_EQ(keyed.Item(c.second)->Name(), c.collide ? "A" : "B");
        EXPECT_EQ(keyed.Item(c.first)->Name(), "A");
    }
}

// An indexed list keys an entry added without a key by its upper-cased
// name, whatever Key field the entry brought along (a file gives one).
TEST_F(EqListTest, KeyFromTheNameReplacesAnyOtherKeyTheEntryHeld)
{
    struct Case {
        QString name;
        QString heldKey;
        QString expected;
    };
    const Case cases[] = {
        {"Laser Rifle", "LASER RIFLE", "LASER RIFLE"},
        {"Laser Rifle", "OLD", "LASER RIFLE"},
        {"Laser Rifle", "LASER RIFLE ", "LASER RIFLE"},
        {"Laser Rifle", "laser rifle", "LASER RIFLE"},
        {"a@", "A`", "A@"},
        {"x{", "X[", "X{"},
        {QStringLiteral("\u00e9t\u00e9"), QStringLiteral("\u00c9T\u00c9"), QStringLiteral("\u00c9T\u00c9")},
        {QStringLiteral("stra\u00dfe"), QStringLiteral("STRA\u00dfE"), "STRASSE"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name.toStdString() + " / " + c.heldKey.toStdString());
        CEqList keyed;
        keyed.SetIndexed(true);
        auto entry = weaponEntry(c.name);
        // The key the entry brought along is set first, so each case shows the name-derived key
        // written over it.
        entry->SetKey(c.heldKey);
        QString key;
        ASSERT_EQ(keyed.Add(entry, key), 1);
        EXPECT_EQ(key, c.expected);
        EXPECT_EQ(entry->Key(), c.expected);
        // GetIndex compares exactly, so finding position 1 under the expected text proves the
        // stored key is exactly that text.
        EXPECT_EQ(keyed.GetIndex(c.expected), 1);
    }
}

TEST_F(EqListTest, EntryHoldingNothingIsRefused)
{
    // An entry that holds no item and a null pointer are both refused with 0, and nothing is
    // added.
    EXPECT_EQ(list.Add(std::make_shared<CEqItem>()), 0);
    EXPECT_EQ(list.Add(nullptr), 0);
    EXPECT_EQ(list.Count(), 0);
}

// The existing names are added before Sorted is set, so they stay in their insertion order; only
// the added name is placed by the sorted rule.
struct SortCase {
    const char* name;
    bool sorted;
    QStringList existing;
    QString added;
    QStringList expected;
};

class EqListSortTest : public ::testing::TestWithParam<SortCase> {};

TEST_P(EqListSortTest, PlacesNewEntryByName)
{
    const SortCase& c = GetParam();
    CEqList list;
    for (const QString& name : c.existing)
        list.Add(weaponEntry(name));
    list.SetSorted(c.sorted);
    // Sorted or not, Add returns the count after adding, one more than the existing names.
    EXPECT_EQ(list.Add(weaponEntry(c.added)), c.existing.size() + 1);
    EXPECT_EQ(namesOf(list), c.expected);
}

// "Beta" lands after "beta": a name equal to an existing one apart from case goes after it, as
// "AB" goes after "Ab" and before the longer "Abc".
INSTANTIATE_TEST_SUITE_P(
    Orders, EqListSortTest,
    ::testing::Values(
        SortCase{"AfterEqualNameOfOtherCase", true, {"Alpha", "beta", "Gamma"}, "Beta",
                 {"Alpha", "beta", "Beta", "Gamma"}},
        SortCase{"GreatestGoesLast", true, {"Alpha", "beta", "Gamma"}, "zeta",
                 {"Alpha", "beta", "Gamma", "zeta"}},
        SortCase{"SmallestGoesFirst", true, {"Alpha", "beta", "Gamma"}, "aardvark",
                 {"aardvark", "Alpha", "beta", "Gamma"}},
        SortCase{"UnsortedAppends", false, {"Alpha", "beta", "Gamma"}, "Beta",
                 {"Alpha", "beta", "Gamma", "Beta"}},
        // Turning Sorted on later keeps the old order; the new entry goes
        // before the first greater name it meets.
        SortCase{"ExistingOrderKept", true, {"Gamma", "Alpha"}, "Beta", {"Beta", "Gamma", "Alpha"}},
        // Letters compare as lower case: "_" (between the upper and the
        // lower letters) sorts before every letter.
        SortCase{"UnderscoreBeforeLetters", true, {"Alpha", "Beta"}, "_x", {"_x", "Alpha", "Beta"}},
        SortCase{"PrefixBeforeLongerName", true, {"Ab", "Abc"}, "AB", {"Ab", "AB", "Abc"}},
        // Past an ASCII start, a non-ASCII letter compares as Qt folds it.
        SortCase{"NonAsciiAfterAsciiStart", true, {"Ente", "Eule"}, QStringLiteral("E\u00f1e"),
                 {"Ente", "Eule", QStringLiteral("E\u00f1e")}},
        SortCase{"NonAsciiOfOtherCase", true, {QStringLiteral("\u00e9t\u00e9"), QStringLiteral("\u00e9z"), "zoo"},
                 QStringLiteral("\u00c9T\u00c9"),
                 {QStringLiteral("\u00e9t\u00e9"), QStringLiteral("\u00c9T\u00c9"), QStringLiteral("\u00e9z"), "zoo"}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(EqListTest, MissingPositionOrKeyRaisesAndExistsSaysSo)
{
    makeTable({"Alpha", "Beta"});
    struct Case {
        const char* name;
        std::function<void()> call;
        int error;
    };
    const Case cases[] = {
        {"Item(0)", [&] { list.Item(0); }, vb::ErrSubscript},
        {"Item(3)", [&] { list.Item(3); }, vb::ErrSubscript},
        {"Item(key)", [&] { list.Item("GAMMA"); }, vb::ErrInvalidCall},
        {"Item(\"\")", [&] { list.Item(QString()); }, vb::ErrInvalidCall},
        {"Remove(-1)", [&] { list.Remove(-1); }, vb::ErrSubscript},
        {"Remove(3)", [&] { list.Remove(3); }, vb::ErrSubscript},
        {"Remove(key)", [&] { list.Remove("GAMMA"); }, vb::ErrInvalidCall},
    };
    for (const auto& c : cases)
        EXPECT_EQ(raisedError(c.call), c.error) << c.name;
    // None of the failing calls removed anything.
    EXPECT_EQ(list.Count(), 2);

    // Exists answers the same questions as a bool, without raising.
    EXPECT_TRUE(list.Exists(2));
    EXPECT_TRUE(list.Exists("beta"));
    EXPECT_FALSE(list.Exists(0));
    EXPECT_FALSE(list.Exists(3));
    EXPECT_FALSE(list.Exists("GAMMA"));
    EXPECT_FALSE(list.Exists(QString()));
}

TEST_F(EqListTest, RemoveByPositionOrKeyFreesTheKey)
{
    makeTable({"Alpha", "Beta", "Gamma"});
    // Remove by key ignores case; removing by position then takes what has moved to position 1.
    list.Remove("beta");
    EXPECT_EQ(namesOf(list), QStringList({"Alpha", "Gamma"}));
    list.Remove(1);
    EXPECT_EQ(namesOf(list), QStringList({"Gamma"}));
    EXPECT_FALSE(list.Exists("ALPHA"));
    // The freed key "ALPHA" can be used again: "alpha" is accepted as the third entry and sorts to
    // the front.
    EXPECT_EQ(list.Add(weaponEntry("Beta")), 2);
    EXPECT_EQ(list.Add(weaponEntry("alpha")), 3);
    EXPECT_EQ(namesOf(list), QStringList({"alpha", "Beta", "Gamma"}));
}

TEST_F(EqListTest, ClearKeepsTheFlags)
{
    makeTable({"Alpha", "Beta"});
    // Clear empties the entries and the keys but keeps the Indexed and Sorted flags, so "Alpha"
    // can be added again as the first entry.
    list.Clear();
    EXPECT_EQ(list.Count(), 0);
    EXPECT_TRUE(list.Indexed());
    EXPECT_TRUE(list.Sorted());
    EXPECT_FALSE(list.Exists("ALPHA"));
    EXPECT_EQ(list.Add(weaponEntry("Alpha")), 1);
}

// The entry a record of a name would be once saved and read: the one under
// the name's own key, else one whose name the file gives back as the same.
TEST_F(EqListTest, KeyReadBackAsFindsTheEntryASaveWouldMakeOfAName)
{
    // An empty result means no entry would be found: in these cases spaces around a name and a
    // layer of quotes do not keep it from its entry, while a space inside it ("Al pha") does.
    makeTable({"Alpha", "Laser ", "'Gun'", "  "});
    const struct {
        const char* name;
        const char* key;
    } cases[] = {
        {"alpha", "ALPHA"},    {" Alpha", "ALPHA"}, {"\"ALPHA\"", "ALPHA"}, {"Laser", "LASER "},
        {" laser ", "LASER "}, {"Gun", "'GUN'"},    {"'gun'", "'GUN'"},     {"Rifle", ""},
        {"Al pha", ""},        {"", ""},             {"  ", "  "},           {" ", ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(list.KeyReadBackAs(c.name), c.key) << '"' << c.name << '"';
}

// A name that some load files under the key another's takes that load
// meets it, even when both come to nothing in the end.
TEST_F(EqListTest, KeyReadBackAsMeetsANameInAnyLoadBeforeItSettles)
{
    makeTable({"\"  \"", "\"'Gun'\""});
    const struct {
        const char* name;
        const char* key;
    } cases[] = {
        {"'  '", "\"  \""},
        {"  '  '  ", "\"  \""},
        {"\"'  '\"", ""},
        {"Gun", "\"'GUN'\""},
        {"'gun'", "\"'GUN'\""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(list.KeyReadBackAs(c.name), c.key) << '"' << c.name << '"';
    // "'  '" reads back under the key of the existing entry "\"  \"", so adding it puts two
    // entries in the list that a reader would merge, and ReadBackKeysApart turns false.
    ASSERT_GT(list.Add(weaponEntry("'  '")), 0);
    EXPECT_FALSE(list.ReadBackKeysApart());
}

TEST_F(EqListTest, ReadBackKeysApartTellsWhetherAReaderKeepsEveryEntry)
{
    makeTable({"Alpha", "Beta", "  ", "\"\"", "Al pha"});
    // Names that read back as nothing do not count as colliding with each other.
    EXPECT_TRUE(list.ReadBackKeysApart()) << "names read back as none are keyed by no name";
    // "'Beta'" reads back like the existing "Beta", so adding it breaks the answer.
    ASSERT_GT(list.Add(weaponEntry("'Beta'")), 0);
    EXPECT_FALSE(list.ReadBackKeysApart());
}

// Entries filed under keys a caller gave, or under a name changed since,
// read back under their names all the same.
TEST_F(EqListTest, ReadBackKeysApartLooksAtTheNamesNotTheKeysTheyAreFiledUnder)
{
    const struct {
        const char* label;
        std::function<void(CEqList&)> fill;
        bool apart;
    } cases[] = {
        {"TwoGivenKeys",
         [](CEqList& l) {
             // Two different caller keys do not help: "Laser" and "laser" still read back under
             // one name.
             l.Add(weaponEntry("Laser"), QStringLiteral("A"));
             l.Add(weaponEntry("laser"), QStringLiteral("B"));
         },
         false},
        {"GivenKeyBesideTheName",
         [](CEqList& l) {
             l.Add(weaponEntry("Laser"));
             l.Add(weaponEntry("LASER "), QStringLiteral("B"));
         },
         false},
        {"RenamedOntoAnother",
         [](CEqList& l) {
             l.Add(weaponEntry("Laser"));
             auto renamed = weaponEntry("Sword");
             l.Add(renamed);
             // The rename happens after the add, so the entry is still filed under "SWORD", yet
             // its new name collides with "Laser".
             renamed->SetName(QStringLiteral("laser"));
         },
         false},
        {"RenamedAway",
         [](CEqList& l) {
             auto renamed = weaponEntry("Laser");
             l.Add(renamed);
             l.Add(weaponEntry("Sword"), QStringLiteral("LASER2"));
             // The renamed entry now reads back as "Gun", so no two names meet, whatever keys they
             // are filed under.
             renamed->SetName(QStringLiteral("Gun"));
         },
         true},
        {"GivenKeysApart",
         [](CEqList& l) {
             l.Add(weaponEntry("Laser"), QStringLiteral("SWORD"));
             // Keys that cross the names do not matter; the names "Laser" and "Sword" are
             // distinct.
             l.Add(weaponEntry("Sword"), QStringLiteral("LASER"));
         },
         true},
    };
    for (const auto& c : cases) {
        CEqList keyed;
        keyed.SetIndexed(true);
        c.fill(keyed);
        EXPECT_EQ(keyed.ReadBackKeysApart(), c.apart) << c.label;
    }
}

// Positions are 1-based; the expected result is the entry's new position, or 0 when it cannot move
// that way.
struct ShiftCase {
    const char* name;
    bool up;
    int position;
    int expectedResult;
    QStringList expectedOrder;
};

class EqListShiftTest : public ::testing::TestWithParam<ShiftCase> {};

TEST_P(EqListShiftTest, MovesOnePlace)
{
    const ShiftCase& c = GetParam();
    CEqList list;
    for (const char* name : {"A", "B", "C"})
        list.Add(weaponEntry(name));
    // Nothing moves for the first entry going up, the last going down, or a position outside the
    // list.
    const int result = c.up ? list.ShiftObjUp(c.position) : list.ShiftObjDown(c.position);
    EXPECT_EQ(result, c.expectedResult);
    EXPECT_EQ(namesOf(list), c.expectedOrder);
}

INSTANTIATE_TEST_SUITE_P(
    Moves, EqListShiftTest,
    ::testing::Values(ShiftCase{"UpFromFirst", true, 1, 0, {"A", "B", "C"}},
                      ShiftCase{"UpFromLast", true, 3, 2, {"A", "C", "B"}},
                      ShiftCase{"UpBeyondEnd", true, 4, 0, {"A", "B", "C"}},
                      ShiftCase{"DownFromFirst", false, 1, 2, {"B", "A", "C"}},
                      ShiftCase{"DownFromLast", false, 3, 0, {"A", "B", "C"}},
                      ShiftCase{"DownFromZero", false, 0, 0, {"A", "B", "C"}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(EqListTest, ShiftsKeepEachEntrysCollectionKey)
{
    // "Keyed" is added while Indexed is on and gets a key; "Loose" is added after it is turned off
    // and gets none.
    list.SetIndexed(true);
    auto keyed = weaponEntry("Keyed");
    list.Add(keyed);
    list.SetIndexed(false);
    auto loose = weaponEntry("Loose");
    list.Add(loose);

    // Moving "Loose" up to position 1 carries each entry's key with it: "KEYED" still finds its
    // entry and "LOOSE" finds none.
    EXPECT_EQ(list.ShiftObjUp(2), 1);
    EXPECT_EQ(list.Item("KEYED"), keyed);
    EXPECT_EQ(list.Item(1), loose);
    EXPECT_FALSE(list.Exists("LOOSE"));
    // Removal by key still works after the shift and leaves only the unkeyed entry.
    list.Remove("keyed");
    EXPECT_EQ(namesOf(list), QStringList({"Loose"}));
}

TEST_F(EqListTest, ShiftByTextComparesKeyFieldsExactly)
{
    makeTable({"Alpha", "Beta", "Gamma"});
    // "beta" does not match the stored "BETA" exactly, so nothing moves and 0 comes back; "BETA"
    // moves from 2 to 1.
    EXPECT_EQ(list.ShiftObjUp("beta"), 0);
    EXPECT_EQ(list.ShiftObjUp("BETA"), 1);
    // After that move "ALPHA" sits at 2 and goes down to 3, giving Beta, Gamma, Alpha.
    EXPECT_EQ(list.ShiftObjDown("ALPHA"), 3);
    EXPECT_EQ(namesOf(list), QStringList({"Beta", "Gamma", "Alpha"}));
    EXPECT_EQ(list.ShiftObjDown("NOPE"), 0);
}

TEST_F(EqListTest, GetIndexStopsAtFirstExactMatchAndRaisesOnEmptyEntry)
{
    makeTable({"Alpha", "Beta", "Gamma"});
    // GetIndex needs the exact Key text: "GAMMA" gives 3 and "Gamma" gives 0.
    EXPECT_EQ(list.GetIndex("GAMMA"), 3);
    EXPECT_EQ(list.GetIndex("Gamma"), 0);

    // An entry emptied after it was added breaks the walk past it.
    list.Item(2)->NewItem(0);
    // NewItem(0) empties entry 2 in place; the walk finds "ALPHA" at 1 before reaching it, but
    // looking for "GAMMA" has to read entry 2 and raises.
    EXPECT_EQ(list.GetIndex("ALPHA"), 1);
    EXPECT_EQ(raisedError([&] { list.GetIndex("GAMMA"); }), vb::ErrObjectNotSet);
    // Shifting by text past the emptied entry returns 0 instead of raising.
    EXPECT_EQ(list.ShiftObjUp("GAMMA"), 0);
    // A sorted add that has to read the broken entry's name fails quietly.
    EXPECT_EQ(list.Add(weaponEntry("Delta")), 0);
    EXPECT_EQ(list.Count(), 3);
}

TEST_F(EqListTest, UpdateRefilesARenamedEntry)
{
    makeTable({"Alpha", "Beta", "Gamma"});
    auto beta = list.Item("BETA");
    beta->SetName("Zulu");
    // Update drops the old key "Beta" regardless of case, files the entry under "ZULU" and moves
    // it to its sorted place at the end.
    list.Update(beta, "Beta");

    EXPECT_EQ(namesOf(list), QStringList({"Alpha", "Gamma", "Zulu"}));
    EXPECT_EQ(beta->Key(), "ZULU");
    EXPECT_EQ(list.Item("zulu"), beta);
    EXPECT_FALSE(list.Exists("BETA"));
}

TEST_F(EqListTest, UpdateWithoutOldKeyUsesTheEntrysKey)
{
    makeTable({"Alpha", "Beta"});
    auto alpha = list.Item(1);
    alpha->SetName("Omega");
    // With an empty old key, Update uses the Key field the entry still holds, "ALPHA", since
    // renaming does not touch it; "Omega" then sorts after "Beta".
    list.Update(alpha, QString());
    EXPECT_EQ(namesOf(list), QStringList({"Beta", "Omega"}));
    EXPECT_EQ(list.GetIndex("OMEGA"), 2);
}

TEST_F(EqListTest, UpdateWithUnknownOldKeyRaisesAndChangesNothing)
{
    makeTable({"Alpha", "Beta"});
    auto beta = list.Item(2);
    beta->SetName("Aaa");
    // An unknown old key raises before anything moves: "Aaa" stays at position 2 out of sorted
    // order and keeps the key "BETA".
    EXPECT_EQ(raisedError([&] { list.Update(beta, "Nope"); }), vb::ErrInvalidCall);
    EXPECT_EQ(namesOf(list), QStringList({"Alpha", "Aaa"}));
    EXPECT_EQ(beta->Key(), "BETA");
}

TEST_F(EqListTest, UpdateThatCollidesRestoresTheEntryAndRaises)
{
    makeTable({"Alpha", "Beta", "Gamma"});
    auto beta = list.Item("BETA");
    auto gamma = list.Item("GAMMA");
    beta->SetName("gamma");

    // The new name "gamma" collides with the existing "GAMMA", so Update raises ErrDuplicateKey.
    EXPECT_EQ(raisedError([&] { list.Update(beta, "BETA"); }), vb::ErrDuplicateKey);

    // After the failed update, beta is back at position 2 under "BETA" with its Key field
    // restored, and gamma is untouched.
    EXPECT_EQ(list.Count(), 3);
    EXPECT_EQ(list.Item(2), beta);
    EXPECT_EQ(list.Item("beta"), beta);
    EXPECT_EQ(beta->Key(), "BETA");
    EXPECT_EQ(list.GetIndex("BETA"), 2);
    EXPECT_EQ(list.Item("GAMMA"), gamma);
    EXPECT_EQ(gamma->Key(), "GAMMA");
}

} // namespace
