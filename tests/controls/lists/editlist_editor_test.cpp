/*
 * Exercises the edit list's in-place cell editor through an EditListEditor fixture that adds
 * twenty rows before each test. Table-driven suites set out three things: which triggers open the
 * editor under the locked, edit-tags and design-mode settings; where its rectangle lands in twips
 * for each column layout and scroll position; and which keys end an edit with or without writing
 * the cell. Single tests cover writes caused by clicks elsewhere, text that fails its data type
 * (it holds the focus and beeps), scrolling, row removal, and handlers that reopen the editor or
 * empty the list. Most tests create an EditListLog only after their setup steps, so only the
 * events of the step under test are counted.
 */
#include "EditListFixture.h"

#include "buttons/VkColorButton.h"
#include "core/MTwips.h"

#include <QScrollBar>

#include <memory>

// The in-place cell editor: what opens it, where it lies, how an edit ends
// and what it writes.

namespace {

// The placement expectations use this row height. At 15 twips per pixel, 195 twips gives the
// 13-pixel rows that the visibility check multiplies by.
constexpr double kRow = 195; // twips: 13 pixels

// Fixture shared by every editor test. The expectations rely on row n reading "item n" with tag
// "tag n".
class EditListEditor : public EditListTest {
protected:
    void SetUp() override
    {
        EditListTest::SetUp();
        // Twenty rows are more than the five whole rows that show, so the item column has a
        // vertical scroll bar and the placement cases can scroll.
        Fill(20);
    }

    // Width of the item column's vertical scroll bar, converted from pixels to twips. It is taken
    // off the expected editor width when the bar shows.
    double BarTwips() const { return MTwips::ToTwips(Items()->verticalScrollBar()->sizeHint().width()); }
    // Gathers the editor's position and size in twips into one rectangle, so a placement case is
    // compared in a single check.
    QRectF EditorRect() const
    {
        return QRectF(Editor()->Left(), Editor()->Top(), Editor()->Width(), Editor()->Height());
    }
    // Opens the editor on a cell and replaces its text by typing.
    void EditAndType(int row, int column, const QString& typed)
    {
        // ASSERT in a void helper returns only from the helper, not from the calling test, whose
        // later checks still run.
        ASSERT_TRUE(list->OpenEditBox(row, column));
        ASSERT_TRUE(EditorBox()->hasFocus());
        // The editor opens with its whole text selected, so typing replaces the text and the cell
        // ends up holding exactly the typed string.
        QTest::keyClicks(EditorBox(), typed);
    }
};

// ---- What opens it ------------------------------------------------------------------

enum class Trigger { ClickItem, ClickTag, F2Item, F2Tag, OpenItem, OpenTag };

// One row of the opening table: the three settings in force, the trigger applied to row 2, and the
// column whose text the editor must then show.
struct OpenCase {
    const char* name;
    bool locked;
    bool editTags;
    bool designMode;
    Trigger trigger;
    int openColumn; // -1: stays closed
};

class EditListOpening : public EditListEditor, public ::testing::WithParamInterface<OpenCase> {};

TEST_P(EditListOpening, ByClickF2OrCode)
{
    const OpenCase& c = GetParam();
    list->SetShowTags(true);
    list->SetDesignMode(c.designMode);
    list->SetLocked(c.locked);
    list->SetEditTags(c.editTags);
    Show();
    // Row 2 is selected first, so clicks and F2 act on the selected row; the direct OpenEditBox
    // triggers also name row 2.
    list->SetListIndex(2);
    switch (c.trigger) {
    case Trigger::ClickItem: ClickRow(Items(), 2); break;
    case Trigger::ClickTag: ClickRow(Tags(), 2); break;
    case Trigger::F2Item:
        Items()->setFocus();
        QTest::keyClick(Items(), Qt::Key_F2);
        break;
    case Trigger::F2Tag:
        Tags()->setFocus();
        QTest::keyClick(Tags(), Qt::Key_F2);
        break;
    case Trigger::OpenItem: EXPECT_EQ(list->OpenEditBox(2, 0), true); break;
    case Trigger::OpenTag: EXPECT_EQ(list->OpenEditBox(2, 1), true); break;
    }
    // The editor is open exactly when the case names a column. Column 1 must show row 2's tag
    // rather than its item.
    EXPECT_EQ(EditorOpen(), c.openColumn >= 0);
    if (c.openColumn >= 0) {
        EXPECT_EQ(Editor()->Text(), c.openColumn == 0 ? QStringLiteral("item 2") : QStringLiteral("tag 2"));
        EXPECT_TRUE(EditorBox()->hasFocus());
    }
}

// Reading the table: locked or design mode stops clicks and F2 from opening the editor, while
// OpenEditBox opens it in every case, even on a tag with EditTags off. When unlocked, the user
// opens a tag only if EditTags is on.
INSTANTIATE_TEST_SUITE_P(
    Cases, EditListOpening,
    ::testing::Values(OpenCase{"LockedClickItem", true, true, false, Trigger::ClickItem, -1},
                      OpenCase{"LockedF2Item", true, true, false, Trigger::F2Item, -1},
                      OpenCase{"LockedOpenItem", true, false, false, Trigger::OpenItem, 0},
                      OpenCase{"LockedOpenTag", true, false, false, Trigger::OpenTag, 1},
                      OpenCase{"ClickItem", false, false, false, Trigger::ClickItem, 0},
                      OpenCase{"F2Item", false, false, false, Trigger::F2Item, 0},
                      OpenCase{"ClickTagWithoutEditTags", false, false, false, Trigger::ClickTag, -1},
                      OpenCase{"F2TagWithoutEditTags", false, false, false, Trigger::F2Tag, -1},
                      OpenCase{"OpenTagWithoutEditTags", false, false, false, Trigger::OpenTag, 1},
                      OpenCase{"ClickTag", false, true, false, Trigger::ClickTag, 1},
                      OpenCase{"F2Tag", false, true, false, Trigger::F2Tag, 1},
                      OpenCase{"DesignClickItem", false, true, true, Trigger::ClickItem, -1},
                      OpenCase{"DesignF2Tag", false, true, true, Trigger::F2Tag, -1},
                      OpenCase{"DesignOpenItem", false, true, true, Trigger::OpenItem, 0}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(EditListEditor, F2OnTheItemColumnOpensTheEditorThenReportsTheKey)
{
    list->SetShowTags(true);
    list->SetLocked(false);
    list->SetEditTags(true);
    Show();
    list->SetListIndex(1);
    EditListLog log(list);
    bool openAtKeyDown = false;
    QObject context;
    // The handler records whether the editor was already open when KeyDown fired. The context
    // object disconnects it when the test ends.
    QObject::connect(list, &VkControl::KeyDown, &context, [&](VkKeyArgs&) { openAtKeyDown = EditorOpen(); });
    Items()->setFocus();
    QTest::keyClick(Items(), Qt::Key_F2);
    EXPECT_TRUE(openAtKeyDown);
    // F2 on the item column is logged as one KeyDown with code 113.
    EXPECT_EQ(log.Count(QStringLiteral("KeyDown 113")), 1);
    // Esc closes the first editor, so the tag column's F2 starts from a closed state.
    QTest::keyClick(EditorBox(), Qt::Key_Escape);
    Tags()->setFocus();
    QTest::keyClick(Tags(), Qt::Key_F2);
    EXPECT_TRUE(EditorOpen());
    EXPECT_EQ(log.Count(QStringLiteral("KeyDown 113")), 1); // none from the tag column
}

TEST_F(EditListEditor, OpenEditBoxOutsideTheRowsOrColumns)
{
    Show();
    // Row 20 is one past the last of the twenty rows and -1 is before the first. Both fail without
    // selecting anything.
    EXPECT_FALSE(list->OpenEditBox(20, 0));
    EXPECT_FALSE(list->OpenEditBox(-1, 0));
    EXPECT_EQ(list->ListIndex(), -1);
    EditListLog log(list);
    // A valid row with a column other than 0 or 1 fails to open but still selects row 0, raising
    // Click and the ListIndex notice.
    EXPECT_FALSE(list->OpenEditBox(0, 5));
    EXPECT_EQ(list->ListIndex(), 0); // the row is selected all the same
    EXPECT_FALSE(EditorOpen());
    EXPECT_EQ(log.log, (QStringList{"Click", "=ListIndex"}));
}

// ---- Where it lies ------------------------------------------------------------------

struct PlaceCase {
    const char* name;
    bool showTags;
    qint32 tagPosition;
    int rows;     // rows in the list
    int top;      // first visible row before
    int row;      // the edited row
    int column;
    int topAfter; // first visible row after
    double left;
    double width; // before the scroll bar's width is taken off
    // True where the edited column carries the vertical scroll bar, so the bar's width comes off
    // the expected width.
    bool minusBar;
};

class EditListPlacement : public EditListEditor, public ::testing::WithParamInterface<PlaceCase> {};

// 5.15 rows fit the control's height; 5 whole rows show.
TEST_P(EditListPlacement, TheEditorLiesOverTheCell)
{
    const PlaceCase& c = GetParam();
    // Clear and Fill let each case choose its own row count. Five or fewer rows leave no scroll
    // bar.
    list->Clear();
    Fill(c.rows);
    list->SetShowTags(c.showTags);
    list->SetTagColumnPosition(c.tagPosition);
    Show();
    // Sets the first visible row before opening. The opening scrolls only when the edited row is
    // not wholly visible.
    list->SetTopIndex(c.top);
    ASSERT_TRUE(list->OpenEditBox(c.row, c.column));
    EXPECT_EQ(list->TopIndex(), c.topAfter);
    EXPECT_EQ(list->TagsColumn()->TopIndex(), c.topAfter);
    const double width = c.width - (c.minusBar ? BarTwips() : 0);
    // The expected top is the row's offset from the first visible row times kRow. In RowJustBelow,
    // row 5 scrolls to the top, so its top is 0.
    EXPECT_EQ(EditorRect(), QRectF(c.left, kRow * (c.row - c.topAfter), width, kRow));
    // Whatever the first visible row, the cell is wholly visible.
    EXPECT_LE((c.row - list->TopIndex() + 1) * 13, 65);
}

// The widths split 3000 twips into a 500-twip tag column and a 2500-twip item column. In
// EndClamped, 20 rows with 5 showing stop the first visible row at 15, so row 18 lies 3 rows down,
// at 585 twips.
INSTANTIATE_TEST_SUITE_P(
    Cases, EditListPlacement,
    ::testing::Values(
        PlaceCase{"VisibleRow", false, vktTagPosLeft, 20, 0, 2, 0, 0, 0, 3000, true},
        PlaceCase{"LastWholeRow", false, vktTagPosLeft, 20, 0, 4, 0, 0, 0, 3000, true},
        // The row below the whole rows becomes the first visible one.
        PlaceCase{"RowJustBelow", false, vktTagPosLeft, 20, 0, 5, 0, 5, 0, 3000, true},
        PlaceCase{"RowFarBelow", false, vktTagPosLeft, 20, 0, 12, 0, 12, 0, 3000, true},
        PlaceCase{"RowAbove", false, vktTagPosLeft, 20, 10, 3, 0, 3, 0, 3000, true},
        // Near the end the list cannot scroll the row to the top.
        PlaceCase{"EndClamped", false, vktTagPosLeft, 20, 0, 18, 0, 15, 0, 3000, true},
        PlaceCase{"NoScrollBar", false, vktTagPosLeft, 4, 0, 3, 0, 0, 0, 3000, false},
        PlaceCase{"TagsLeftItem", true, vktTagPosLeft, 20, 0, 1, 0, 0, 500, 2500, true},
        PlaceCase{"TagsLeftTag", true, vktTagPosLeft, 20, 0, 1, 1, 0, 0, 500, false},
        PlaceCase{"TagsRightItem", true, vktTagPosRight, 20, 0, 1, 0, 0, 0, 2500, false},
        PlaceCase{"TagsRightTag", true, vktTagPosRight, 20, 0, 1, 1, 0, 2500, 500, true},
        PlaceCase{"TagsRightTagNoScrollBar", true, vktTagPosRight, 3, 0, 1, 1, 0, 2500, 500, false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(EditListEditor, TheEditorTakesTheColumnsLook)
{
    list->SetShowTags(true);
    list->SetBackColor(0x101010);
    list->SetForeColor(0x202020);
    list->SetTagBackColor(0x303030);
    list->SetTagForeColor(0x404040);
    list->SetTagDateSep(QStringLiteral("-")); // handed over at the next opening
    list->SetTagDataType(vktTDDate);
    list->SetTagForceTextCase(vktTForceUpperCase);
    Show();
    // Opens the tag cell of row 1, so the editor must take the tag column's colours and text
    // settings.
    ASSERT_TRUE(list->OpenEditBox(1, 1));
    EXPECT_EQ(Editor()->BackColor(), 0x303030u);
    EXPECT_EQ(Editor()->ForeColor(), 0x404040u);
    EXPECT_EQ(Editor()->DateSep(), QStringLiteral("-"));
    EXPECT_EQ(Editor()->DataType(), vktTDDate);
    EXPECT_EQ(Editor()->ForceTextCase(), vktTForceUpperCase);
    // With AutoSelect on, the opening selects all of "tag 1", which is five characters.
    EXPECT_TRUE(Editor()->AutoSelect());
    EXPECT_EQ(Editor()->SelLength(), 5); // the whole text, ready to be typed over
    // The fonts are compared by their settings, not by identity.
    EXPECT_TRUE(Editor()->Font()->SameAs(*list->Font()));
    QTest::keyClick(EditorBox(), Qt::Key_Escape);
    // Reopening on the item column switches back to the item column's colours and its plain text
    // data type.
    ASSERT_TRUE(list->OpenEditBox(1, 0));
    EXPECT_EQ(Editor()->BackColor(), 0x101010u);
    EXPECT_EQ(Editor()->ForeColor(), 0x202020u);
    EXPECT_EQ(Editor()->DataType(), vktTDText);
}

// One column's limit must not govern the other: the editor refuses lengths
// above 32767, so the larger setting is handed over as 32767.
TEST_F(EditListEditor, EachColumnHandsItsOwnMaximumLength)
{
    list->SetShowTags(true);
    list->SetTagMaxLength(3);
    list->SetItemMaxLength(40000);
    Show();
    ASSERT_TRUE(list->OpenEditBox(0, 1));
    // The tag column's limit of 3 reaches the editor unchanged.
    EXPECT_EQ(Editor()->MaxLength(), 3);
    QTest::keyClick(EditorBox(), Qt::Key_Escape);
    EditAndType(0, 0, QStringLiteral("abcdef"));
    // The list keeps its 40000 while the editor gets 32767. The six typed characters fit in either
    // limit.
    EXPECT_EQ(Editor()->MaxLength(), 32767);
    EXPECT_EQ(Editor()->Text(), QStringLiteral("abcdef"));
    EXPECT_EQ(list->ItemMaxLength(), 40000);
}

// ---- How an edit ends -----------------------------------------------------------------

struct EndCase {
    const char* name;
    Qt::Key key;
    // Whether the key writes the typed text into the cell.
    bool written;
};

class EditListEnding : public EditListEditor, public ::testing::WithParamInterface<EndCase> {};

TEST_P(EditListEnding, KeysEndTheEditWithTheFocusOnTheColumn)
{
    // The window's default and cancel buttons must not see Enter or Esc.
    auto* ok = qobject_cast<VkColorButton*>(window.AddControl(QStringLiteral("VkColorButton"), QStringLiteral("cmdOK"),
                                                              -1, nullptr, 120, 1500, 1200, 375));
    auto* cancel = qobject_cast<VkColorButton*>(window.AddControl(
        QStringLiteral("VkColorButton"), QStringLiteral("cmdCancel"), -1, nullptr, 1500, 1500, 1200, 375));
    // One button is the default and the other the cancel button, so an Enter or Esc that escaped
    // the editor would click one of them.
    ok->SetDefault(true);
    cancel->SetCancel(true);
    int buttonClicks = 0;
    QObject context;
    // A Click on either button is counted; the count must stay 0 while the editor holds the key.
    QObject::connect(ok, &VkControl::Click, &context, [&] { ++buttonClicks; });
    QObject::connect(cancel, &VkControl::Click, &context, [&] { ++buttonClicks; });
    Show();
    list->SetListIndex(3);
    EditAndType(3, 0, QStringLiteral("new"));
    // The log starts after typing, so it records only the events of the ending key.
    EditListLog log(list);
    QTest::keyClick(EditorBox(), GetParam().key);
    EXPECT_FALSE(EditorOpen());
    EXPECT_TRUE(Items()->hasFocus());
    EXPECT_EQ(list->ListIndex(), 3); // the selection stays on the edited row
    EXPECT_EQ(list->ItemList(3), GetParam().written ? QStringLiteral("new") : QStringLiteral("item 3"));
    // A writing key raises a single Change for row 3, column 0; Esc raises nothing.
    EXPECT_EQ(log.Events(), GetParam().written ? QStringList{QStringLiteral("Change 3,0")} : QStringList());
    EXPECT_EQ(buttonClicks, 0);
    // The edit over, the keys reach the buttons again.
    QTest::keyClick(Items(), Qt::Key_Return);
    // Enter on the item column now clicks the default button once.
    EXPECT_EQ(buttonClicks, 1);
}

// Enter, Tab, Up and Down all write the cell; only Esc drops the typed text.
INSTANTIATE_TEST_SUITE_P(Keys, EditListEnding,
                         ::testing::Values(EndCase{"Enter", Qt::Key_Return, true}, EndCase{"Tab", Qt::Key_Tab, true},
                                           EndCase{"Up", Qt::Key_Up, true}, EndCase{"Down", Qt::Key_Down, true},
                                           EndCase{"Esc", Qt::Key_Escape, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(EditListEditor, LeavingWithoutTypingStillRaisesChange)
{
    list->SetShowTags(true);
    Show();
    ASSERT_TRUE(list->OpenEditBox(2, 1));
    EditListLog log(list);
    QTest::keyClick(EditorBox(), Qt::Key_Tab);
    // Change fires for row 2, column 1 even though the text is unchanged, followed by the TagList
    // notice from the write.
    EXPECT_EQ(log.log, (QStringList{"Change 2,1", "=TagList"}));
    // Tab from a tag edit returns the focus to the tag column, not the item column.
    EXPECT_TRUE(Tags()->hasFocus());
}

TEST_F(EditListEditor, TheHostSeesNoKeysTypedIntoTheEditor)
{
    Show();
    EditAndType(1, 0, QStringLiteral("ab"));
    EditListLog log(list);
    QTest::keyClick(EditorBox(), 'c');
    QTest::keyClick(EditorBox(), Qt::Key_Left);
    // Neither typed characters nor cursor keys produce any logged event on the list.
    EXPECT_TRUE(log.log.isEmpty());
}

TEST_F(EditListEditor, AClickOnAnotherRowWritesThenSelectsAndReopens)
{
    list->SetLocked(false);
    Show();
    // In an unlocked list, a click on a row opens its editor directly.
    ClickRow(Items(), 1);
    ASSERT_TRUE(EditorOpen());
    QTest::keyClicks(EditorBox(), QStringLiteral("first"));
    EditListLog log(list);
    ClickRow(Items(), 3);
    EXPECT_EQ(list->ItemList(1), QStringLiteral("first"));
    EXPECT_EQ(list->ListIndex(), 3);
    EXPECT_TRUE(EditorOpen());
    EXPECT_EQ(Editor()->Text(), QStringLiteral("item 3"));
    // The write of row 1 comes before the mouse events of the new click. The editor on row 3 then
    // opens with no further logged event.
    EXPECT_EQ(log.Events(), (QStringList{"Change 1,0", "MouseDown", "MouseUp", "Click"}));
}

TEST_F(EditListEditor, AClickElsewhereWritesTheCell)
{
    auto* other = window.AddControl(QStringLiteral("VkTextEdit"), QStringLiteral("tedOther"), -1, nullptr, 120, 1500,
                                    1500, 300);
    Show();
    EditAndType(4, 0, QStringLiteral("7"));
    EditListLog log(list);
    // Clicking the other control's focus proxy takes the focus away, which writes the cell and
    // closes the editor.
    QTest::mouseClick(other->focusProxy(), Qt::LeftButton);
    EXPECT_FALSE(EditorOpen());
    EXPECT_EQ(list->ItemList(4), QStringLiteral("7"));
    EXPECT_EQ(log.Events(), QStringList{QStringLiteral("Change 4,0")});
}

// ---- Text that fails its data type ---------------------------------------------------

class EditListInvalid : public EditListEditor {
protected:
    void SetUp() override
    {
        EditListEditor::SetUp();
        // The items become dates and the list is unlocked before it is shown. The typed "1" is
        // text that IsTextValid rejects.
        list->SetItemDataType(vktTDDate);
        list->SetLocked(false);
        Show();
        EditAndType(1, 0, QStringLiteral("1")); // no date yet
        ASSERT_FALSE(Editor()->IsTextValid());
        // The beep counter is reset so that only beeps from the test body are counted.
        beeps = 0;
    }
};

TEST_F(EditListInvalid, EndingKeysAndClicksKeepTheFocusInTheEditor)
{
    EditListLog log(list);
    // Each of the four ending keys is refused with a beep, and the click on row 3 with a fifth,
    // making 5.
    for (const Qt::Key key : {Qt::Key_Return, Qt::Key_Tab, Qt::Key_Up, Qt::Key_Down})
        QTest::keyClick(EditorBox(), key);
    ClickRow(Items(), 3);
    EXPECT_TRUE(EditorOpen());
    EXPECT_TRUE(EditorBox()->hasFocus());
    EXPECT_EQ(beeps, 5);
    EXPECT_EQ(list->ListIndex(), 1);
    EXPECT_TRUE(log.log.isEmpty());
}

TEST_F(EditListInvalid, EscAlwaysEndsTheEditUnwritten)
{
    EditListLog log(list);
    // Esc ends the edit without validating it: no beep, no write and no Change.
    QTest::keyClick(EditorBox(), Qt::Key_Escape);
    EXPECT_FALSE(EditorOpen());
    EXPECT_TRUE(Items()->hasFocus());
    EXPECT_EQ(list->ItemList(1), QStringLiteral("item 1"));
    EXPECT_TRUE(log.Events().isEmpty());
    EXPECT_EQ(beeps, 0);
}

TEST_F(EditListInvalid, OpeningAnotherCellIsRefused)
{
    // Opening another cell fails with one beep, and the invalid text stays in the open editor.
    EXPECT_FALSE(list->OpenEditBox(5, 0));
    EXPECT_EQ(beeps, 1);
    EXPECT_TRUE(EditorOpen());
    EXPECT_EQ(list->ListIndex(), 1);
    EXPECT_EQ(Editor()->Text(), QStringLiteral("1"));
}

TEST_F(EditListInvalid, ScrollingCancelsTheEdit)
{
    EditListLog log(list);
    // A page step on the item scroll bar discards the invalid text instead of refusing it; only
    // Scroll is logged.
    Items()->verticalScrollBar()->triggerAction(QAbstractSlider::SliderPageStepAdd);
    EXPECT_FALSE(EditorOpen());
    EXPECT_TRUE(Items()->hasFocus());
    EXPECT_EQ(list->ItemList(1), QStringLiteral("item 1"));
    EXPECT_EQ(log.Events(), QStringList{QStringLiteral("Scroll")});
}

TEST_F(EditListEditor, OpeningAnotherCellWritesTheOpenEditFirst)
{
    list->SetShowTags(true);
    Show();
    EditAndType(2, 0, QStringLiteral("two"));
    EditListLog log(list);
    // Opening row 6's tag first writes row 2 (Change 2,0) and then selects row 6 (Click).
    ASSERT_TRUE(list->OpenEditBox(6, 1));
    EXPECT_EQ(list->ItemList(2), QStringLiteral("two"));
    EXPECT_EQ(Editor()->Text(), QStringLiteral("tag 6"));
    EXPECT_EQ(log.Events(), (QStringList{"Change 2,0", "Click"}));
    QTest::keyClicks(EditorBox(), QStringLiteral("six"));
    // Enter writes only row 6's tag; the item beside it keeps its text.
    QTest::keyClick(EditorBox(), Qt::Key_Return);
    EXPECT_EQ(list->TagList(6), QStringLiteral("six"));
    EXPECT_EQ(list->ItemList(6), QStringLiteral("item 6"));
}

TEST_F(EditListEditor, ScrollingWritesAValidEditAndLeavesTheFocusOnTheColumn)
{
    list->SetShowTags(true);
    list->SetTagColumnPosition(vktTagPosRight);
    Show();
    EditAndType(0, 0, QStringLiteral("zero"));
    EditListLog log(list);
    // The tag column's scroll bar is the one in front: the items follow.
    Tags()->verticalScrollBar()->triggerAction(QAbstractSlider::SliderSingleStepAdd);
    EXPECT_FALSE(EditorOpen());
    EXPECT_TRUE(Items()->hasFocus());
    EXPECT_EQ(list->ItemList(0), QStringLiteral("zero"));
    // One single step moves the list's first visible row from 0 to 1.
    EXPECT_EQ(list->TopIndex(), 1);
    EXPECT_EQ(log.Events(), QStringList{QStringLiteral("Change 0,0")}); // the tag column raises no Scroll
}

TEST_F(EditListEditor, ClearAndRemoveItemEndTheEditUnwritten)
{
    Show();
    EditAndType(2, 0, QStringLiteral("gone"));
    EditListLog log(list);
    // Removing the edited row closes the editor without writing "gone".
    list->RemoveItem(2);
    EXPECT_FALSE(EditorOpen());
    EditAndType(0, 0, QStringLiteral("gone too"));
    // Clear closes the second editor without writing it either.
    list->Clear();
    EXPECT_FALSE(EditorOpen());
    EXPECT_EQ(log.Events(), QStringList{QStringLiteral("Click")}); // the second opening's selection
}

TEST_F(EditListEditor, AChangeHandlerMayOpenTheEditorAgain)
{
    Show();
    QObject context;
    QObject::connect(list, &VkEditList::Change, &context, [this](VkListChangeArgs& args) {
        // The handler reopens the editor on row 2 from inside row 1's Change, while the first edit
        // is still ending.
        if (args.Index == 1)
            list->OpenEditBox(2, 0);
    });
    EditAndType(1, 0, QStringLiteral("one"));
    QTest::keyClick(EditorBox(), Qt::Key_Return);
    // The reopening survives the close of the first edit, and the editor stays open on row 2.
    EXPECT_TRUE(EditorOpen());
    EXPECT_EQ(list->ListIndex(), 2);
    EXPECT_EQ(Editor()->Text(), QStringLiteral("item 2"));
}

TEST_F(EditListEditor, AClickHandlerThatEmptiesTheListStopsTheOpening)
{
    Show();
    QObject context;
    // Click fires while OpenEditBox selects row 3. Emptying the list at that point makes the
    // opening return false and leaves the editor closed.
    QObject::connect(list, &VkControl::Click, &context, [this] { list->Clear(); });
    EXPECT_FALSE(list->OpenEditBox(3, 0));
    EXPECT_FALSE(EditorOpen());
}

TEST_F(EditListEditor, ReClickingTheSelectedRowRaisesClickAndReopens)
{
    list->SetLocked(false);
    Show();
    ClickRow(Items(), 2);
    // Esc closes the editor opened by the first click, while row 2 stays selected.
    QTest::keyClick(EditorBox(), Qt::Key_Escape);
    EditListLog log(list);
    ClickRow(Items(), 2);
    // Clicking the row that is already selected still raises Click and opens the editor again.
    EXPECT_EQ(log.Events(), (QStringList{"MouseDown", "MouseUp", "Click"}));
    EXPECT_TRUE(EditorOpen());
}

TEST_F(EditListEditor, AWindowClosingOverAnOpenEditorGoesQuietly)
{
    // A local window hides the fixture's window so that the test can destroy it while the editor
    // is open.
    auto window = std::make_unique<VkHostWindow>();
    auto* other = qobject_cast<VkEditList*>(
        window->AddControl(QStringLiteral("VkEditList"), QStringLiteral("lstOther"), -1, nullptr, 0, 0, 3000, 1005));
    other->AddItem(QStringLiteral("a"));
    int changes = 0;
    QObject context;
    QObject::connect(other, &VkEditList::Change, &context, [&](VkListChangeArgs&) { ++changes; });
    window->show();
    window->activateWindow();
    // The window must be active before the editor is opened in it.
    ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
    ASSERT_TRUE(other->OpenEditBox(0, 0));
    // Destroying the window with an edit still open must not raise Change for that edit.
    window.reset();
    EXPECT_EQ(changes, 0);
}

} // namespace
