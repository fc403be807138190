/*
 * Checks the edit list's rows. It covers where AddItem puts a row, sorted or not, and which tag it
 * gives a row added with an empty tag. It also covers how failed or excess adds are reported, how
 * cell reads and writes raise Change, and how removing and clearing behave. Selection by
 * ListIndex, SelectItem, SelectTag, Selected and TopIndex is covered too. Column reads a whole
 * column so a test can compare it in one check. Every test also confirms that the tag column's row
 * count matches the item column's.
 */
#include "EditListFixture.h"

#include "core/CErrorRecorder.h"

#include <stdexcept>

// Rows of the edit list: adding (sorted or not), reading and writing cells,
// removing, and selecting by code.

namespace {

// Reads each row up to ListCount through ItemList or TagList, so an empty list gives an empty
// result.
QStringList Column(const VkEditList* list, bool tags)
{
    QStringList texts;
    for (int row = 0; row < list->ListCount(); ++row)
        texts << (tags ? list->TagList(row) : list->ItemList(row));
    return texts;
}

// One AddItem call. Without an index, the list chooses the position.
struct Add {
    QString item;
    QString tag;
    std::optional<qint32> index = std::nullopt;
};

// present rows are added before the sort order is set, so they stay in the given order. added rows
// then go in under sortOrder.
struct SortCase {
    const char* name;
    qint32 sortOrder;
    bool showTags;
    qint32 tagPosition;
    QList<Add> present; // added unsorted first
    QList<Add> added;   // then with the sort order
    QStringList items;
    QStringList tags;
};

class EditListSorted : public EditListTest, public ::testing::WithParamInterface<SortCase> {};

TEST_P(EditListSorted, AddItemPlacesAndNumbersRows)
{
    const SortCase& c = GetParam();
    list->SetShowTags(c.showTags);
    list->SetTagColumnPosition(c.tagPosition);
    for (const Add& add : c.present)
        list->AddItem(add.item, add.index, add.tag);
    list->SetSortOrder(c.sortOrder);
    // Attached after the setup, the log must stay empty: adding rows raises neither an event nor a
    // notification.
    EditListLog log(list);
    for (const Add& add : c.added)
        list->AddItem(add.item, add.index, add.tag);
    EXPECT_EQ(Column(list, false), c.items);
    EXPECT_EQ(Column(list, true), c.tags);
    EXPECT_TRUE(log.log.isEmpty()); // no event, no notification
}

// Items p and q with tags A and Z, so the key used by the sort shows in where a new row lands.
const QList<Add> kTaggedAZ = {{"p", "A"}, {"q", "Z"}};

// Worked example, AtoZIgnoresCase: b goes to row 0 and gets tag "0". A sorts before b regardless
// of case and gets tag "0" at row 0. c goes to row 2 and gets "2". An empty tag becomes the row
// number at insertion and is not renumbered when later rows move. In
// UnorderedRowsStayWhereTheyAre, b meets m first and goes before it, because the scan stops at the
// first row the key sorts before.
INSTANTIATE_TEST_SUITE_P(
    Cases, EditListSorted,
    ::testing::Values(
        SortCase{"AtoZIgnoresCase", vktSortAtoZ, false, vktTagPosLeft, {}, {{"b", ""}, {"A", ""}, {"c", ""}},
                 {"A", "b", "c"}, {"0", "0", "2"}},
        SortCase{"ZtoA", vktSortZtoA, false, vktTagPosLeft, {}, {{"b", ""}, {"A", ""}, {"c", ""}},
                 {"c", "b", "A"}, {"0", "0", "1"}},
        SortCase{"EqualKeyGoesAfter", vktSortAtoZ, false, vktTagPosLeft, {{"A", "1"}, {"b", "2"}, {"c", "3"}},
                 {{"B", "new"}}, {"A", "b", "B", "c"}, {"1", "2", "new", "3"}},
        SortCase{"TagOnTheLeftIsTheKey", vktSortAtoZ, true, vktTagPosLeft, kTaggedAZ, {{"x", "M"}},
                 {"p", "x", "q"}, {"A", "M", "Z"}},
        SortCase{"EmptyTagUsesTheItem", vktSortAtoZ, true, vktTagPosLeft, kTaggedAZ, {{"x", ""}},
                 {"p", "q", "x"}, {"A", "Z", "2"}},
        SortCase{"TagOnTheRightIsNoKey", vktSortAtoZ, true, vktTagPosRight, kTaggedAZ, {{"a", "M"}},
                 {"a", "p", "q"}, {"M", "A", "Z"}},
        SortCase{"HiddenTagIsNoKey", vktSortAtoZ, false, vktTagPosLeft, kTaggedAZ, {{"x", "M"}},
                 {"p", "q", "x"}, {"A", "Z", "M"}},
        SortCase{"UnsortedNumbersTheNewRowOnly", vktSortNone, false, vktTagPosLeft,
                 {{"a", "x"}, {"b", "y"}, {"c", "z"}}, {{"d", ""}}, {"a", "b", "c", "d"}, {"x", "y", "z", "3"}},
        SortCase{"SortedNumbersItsPosition", vktSortAtoZ, false, vktTagPosLeft, {{"a", "x"}, {"c", ""}},
                 {{"b", ""}}, {"a", "b", "c"}, {"x", "1", "1"}},
        SortCase{"AnIndexOverridesTheOrder", vktSortAtoZ, false, vktTagPosLeft, {{"a", ""}, {"b", ""}},
                 {{"z", "", 0}}, {"z", "a", "b"}, {"0", "0", "1"}},
        SortCase{"UnorderedRowsStayWhereTheyAre", vktSortAtoZ, false, vktTagPosLeft, {{"m", "1"}, {"a", "2"}},
                 {{"b", "3"}}, {"b", "m", "a"}, {"3", "1", "2"}}),
    [](const auto& info) { return std::string(info.param.name); });

// Unlike the bare list box, the edit list reports a bad index instead of throwing. The procedure
// names the text and the index, and neither column grows.
TEST_F(EditListTest, AFailingAddIsReportedAndReturns)
{
    Fill(2);
    CErrorRecorder errors;
    list->AddItem(QStringLiteral("far"), 3);
    list->AddItem(QStringLiteral("negative"), -1);
    EXPECT_EQ(errors.procedures(),
              (QStringList{QStringLiteral("AddItem (el: far, 3)"), QStringLiteral("AddItem (el: negative, -1)")}));
    EXPECT_EQ(list->ListCount(), 2);
    EXPECT_EQ(list->TagsColumn()->ListCount(), 2);
}

// When the index is omitted, the report shows nothing after the comma. The count stays at 32767 in
// both columns.
TEST_F(EditListTest, The32768thRowIsRefusedAndReported)
{
    for (int i = 0; i < VkCListBox::MaxRows; ++i)
        list->AddItem(QString(), std::nullopt, QStringLiteral("t"));
    CErrorRecorder errors;
    list->AddItem(QStringLiteral("one too many"));
    EXPECT_EQ(errors.procedures(), QStringList{QStringLiteral("AddItem (el: one too many, )")});
    EXPECT_EQ(list->ListCount(), 32767);
    EXPECT_EQ(list->TagsColumn()->ListCount(), 32767);
}

// Each write that lands raises "Change row,column", with column 0 for items and 1 for tags, before
// its notification, even when the text is unchanged. Index -1 and SetText address the selected
// row, 1. Row -2 is only notified, and rows 4 and 9 of a 4-row list raise nothing at all.
TEST_F(EditListTest, CellWritesRaiseChangeEvenForTheSameText)
{
    Fill(4);
    list->SetListIndex(1);
    EditListLog log(list);
    list->SetItemList(2, QStringLiteral("item 2"));  // unchanged text
    list->SetTagList(2, QStringLiteral("new tag"));
    list->SetText(QStringLiteral("first"));         // the selected row
    list->SetTagList(-1, QStringLiteral("sel tag"));
    list->SetItemList(-2, QStringLiteral("nowhere")); // no row: notified only
    list->SetItemList(4, QStringLiteral("beyond"));  // beyond the last: nothing at all
    list->SetTagList(9, QStringLiteral("beyond"));
    EXPECT_EQ(log.log, (QStringList{"Change 2,0", "=ItemList", "Change 2,1", "=TagList", "Change 1,0", "=ItemList",
                                    "Change 1,1", "=TagList", "=ItemList"}));
    EXPECT_EQ(list->ItemList(1), QStringLiteral("first"));
    EXPECT_EQ(list->TagList(1), QStringLiteral("sel tag"));
    EXPECT_EQ(list->Text(), QStringLiteral("first"));
}

TEST_F(EditListTest, WithoutASelectionCellsReadEmptyAndWritesRaiseNoChange)
{
    Fill(3);
    // Without a selection, Text and row -1 read empty, and SetText writes nowhere and raises no
    // event.
    EditListLog log(list);
    EXPECT_EQ(list->Text(), QString());
    EXPECT_EQ(list->ItemList(-1), QString());
    EXPECT_EQ(list->TagList(-1), QString());
    EXPECT_EQ(list->ItemList(-5), QString());
    EXPECT_EQ(list->ItemList(3), QString()); // beyond the last row
    list->SetText(QStringLiteral("x"));
    EXPECT_EQ(log.Events(), QStringList());
    EXPECT_EQ(Column(list, false), (QStringList{"item 0", "item 1", "item 2"}));
}

TEST_F(EditListTest, RemoveItemAndClearRaiseNothing)
{
    Fill(4);
    // Removing the selected row clears ListIndex and NewIndex, and the later rows move up in the
    // tag column too.
    list->SetListIndex(2);
    EditListLog log(list);
    list->RemoveItem(2);
    EXPECT_EQ(list->ListIndex(), -1);
    EXPECT_EQ(list->NewIndex(), -1);
    EXPECT_EQ(Column(list, true), (QStringList{"tag 0", "tag 1", "tag 3"}));
    list->Clear();
    EXPECT_EQ(list->ListCount(), 0);
    EXPECT_EQ(list->TagsColumn()->ListCount(), 0);
    EXPECT_TRUE(log.log.isEmpty());
}

TEST_F(EditListTest, RemoveItemOfNoRowThrowsAndChangesNeitherColumn)
{
    Fill(2);
    // Each bad row throws before either column changes. 65536 does not wrap to row 0.
    EXPECT_THROW(list->RemoveItem(2), std::out_of_range);
    EXPECT_THROW(list->RemoveItem(-1), std::out_of_range);
    EXPECT_THROW(list->RemoveItem(65536), std::out_of_range); // never wraps to row 0
    EXPECT_EQ(list->ListCount(), 2);
    EXPECT_EQ(list->TagsColumn()->ListCount(), 2);
}

// ---- Selecting by code ------------------------------------------------------------

TEST_F(EditListTest, ListIndexSelectsBothColumnsAndNeverOpensTheEditor)
{
    Fill(8);
    list->SetLocked(false);
    EditListLog log(list);
    // Five rows are shown, so the smallest scroll that reveals row 6 puts it last: top 6 - 5 + 1 =
    // 2, in both columns.
    list->SetListIndex(6);
    EXPECT_EQ(list->TagsColumn()->ListIndex(), 6);
    EXPECT_EQ(list->TopIndex(), 2); // scrolled in as little as needed
    EXPECT_EQ(list->TagsColumn()->TopIndex(), 2);
    EXPECT_FALSE(list->Locked()); // held true only through the change
    EXPECT_FALSE(EditorOpen());
    list->SetListIndex(6);  // no change: no Click
    // A row that does not exist leaves the selection on 6 but is still notified. Then -1 clears
    // both columns and raises a Click.
    list->SetListIndex(40); // no row: unchanged, still notified
    list->SetListIndex(-1);
    EXPECT_EQ(list->TagsColumn()->ListIndex(), -1);
    // Locked is held through the field: no "Locked" notification.
    EXPECT_EQ(log.log, (QStringList{"Click", "=ListIndex", "=ListIndex", "=ListIndex", "Click", "=ListIndex"}));
}

TEST_F(EditListTest, SelectItemAndSelectTagCompareExactly)
{
    // SelectItem and SelectTag match case exactly: "abc" finds only row 1, "x" only row 0, and
    // "Abc" nothing, which returns -1 and leaves row 0 selected. Even unlocked, neither opens the
    // editor.
    list->AddItem(QStringLiteral("ABC"), std::nullopt, QStringLiteral("x"));
    list->AddItem(QStringLiteral("abc"), std::nullopt, QStringLiteral("X"));
    list->SetLocked(false);
    EditListLog log(list);
    EXPECT_EQ(list->SelectItem(QStringLiteral("abc")), 1);
    EXPECT_EQ(list->SelectTag(QStringLiteral("x")), 0);
    EXPECT_EQ(list->SelectItem(QStringLiteral("Abc")), -1);
    EXPECT_EQ(list->ListIndex(), 0);
    EXPECT_FALSE(EditorOpen());
    EXPECT_EQ(log.Count(QStringLiteral("Click")), 2);
}

TEST_F(EditListTest, SelectedRunsTheClickHandlingThatMayOpenTheEditor)
{
    // SetSelected runs the click handling. While locked it only selects, and once unlocked,
    // selecting row 2 opens the editor on that row's text. The three Clicks and three "=Selected"
    // come from select 1, deselect 1 and select 2. The out-of-range call throws and adds neither.
    Fill(3);
    Show();
    EditListLog log(list);
    list->SetSelected(1, true); // locked: no editor
    EXPECT_FALSE(EditorOpen());
    EXPECT_TRUE(list->Selected(1));
    list->SetSelected(1, false);
    EXPECT_EQ(list->ListIndex(), -1);
    list->SetLocked(false);
    list->SetSelected(2, true);
    EXPECT_TRUE(EditorOpen());
    EXPECT_EQ(Editor()->Text(), QStringLiteral("item 2"));
    EXPECT_THROW(list->SetSelected(3, true), std::out_of_range);
    EXPECT_EQ(log.Count(QStringLiteral("Click")), 3);
    EXPECT_EQ(log.Count(QStringLiteral("=Selected")), 3);
}

TEST_F(EditListTest, TopIndexMovesBothColumnsClampedToWholeRows)
{
    // With 12 rows and 5 shown, the highest top is 12 - 5 = 7, so 11 is clamped to 7. Scrolling by
    // code notifies TopIndex but raises no Scroll.
    Fill(12);
    list->SetShowTags(true);
    EditListLog log(list);
    list->SetTopIndex(4);
    EXPECT_EQ(list->TopIndex(), 4);
    EXPECT_EQ(list->TagsColumn()->TopIndex(), 4);
    list->SetTopIndex(11);
    EXPECT_EQ(list->TopIndex(), 7); // 12 rows, 5 shown
    EXPECT_EQ(log.log, (QStringList{"=TopIndex", "=TopIndex"})); // code scrolls raise no Scroll
}

} // namespace
