/*
 * Checks VkCListBox on its own. It covers insertion, reading and removal by index with their range
 * errors, the 32767-row limit, row heights of 1 to 255 pixels, and TopIndex clamped to whole rows.
 * It covers selection by code and by mouse, with the Click, MouseDown, MouseUp, DblClick and
 * Scrolled signals they raise. It also covers navigation keys whose KeyDown and KeyPress handlers
 * can cancel or replace the key, type-ahead, the focus mark, scroll bars, borders and
 * SortedPosition. ListEvents records signals in order. ListBoxTest builds a 20-row list in a flat
 * border before each test.
 */
#include "../core/FixedTextMetrics.h"
#include "../core/FocusKeeper.h"

#include "core/MGuiUtils.h"
#include "core/MSeams.h"
#include "core/MVbKeys.h"
#include "core/VkControl.h"
#include "lists/VkCListBox.h"

#include <QApplication>
#include <QFocusEvent>
#include <QImage>
#include <QScrollBar>
#include <QTest>

#include <gtest/gtest.h>

#include <stdexcept>

namespace {

// Records what a list box raises, in order.
struct ListEvents {
    // Every connection uses context as its receiver, so Qt drops them when the recorder is
    // destroyed. Click also records ListIndex and Scrolled records TopIndex, to show the value
    // already in place when the signal comes.
    explicit ListEvents(VkCListBox* list)
    {
        QObject::connect(list, &VkCListBox::Click, &context, [this, list] {
            log << QStringLiteral("Click");
            selectionAtClick << list->ListIndex();
        });
        QObject::connect(list, &VkCListBox::DblClick, &context, [this] { log << QStringLiteral("DblClick"); });
        QObject::connect(list, &VkCListBox::MouseDown, &context,
                         [this](VkMouseArgs&) { log << QStringLiteral("MouseDown"); });
        QObject::connect(list, &VkCListBox::MouseUp, &context, [this](VkMouseArgs&) { log << QStringLiteral("MouseUp"); });
        QObject::connect(list, &VkCListBox::Scrolled, &context, [this, list] {
            log << QStringLiteral("Scrolled");
            topAtScroll << list->TopIndex();
        });
    }
    int Count(const QString& name) const { return int(log.count(name)); }
    QStringList log;
    QList<int> selectionAtClick;
    QList<int> topAtScroll;
    QObject context;
};

// A list of 20 rows 13 pixels high in a flat border, 100 x 67 pixels: 5 whole
// rows visible, so the first visible row goes up to 15.
class ListBoxTest : public ::testing::Test {
protected:
    // Appearance 0 gives a 1-pixel frame, so 67 - 2 = 65 pixels hold 65 / 13 = 5 whole rows. With
    // 20 rows, the last possible top is 20 - 5 = 15.
    void SetUp() override
    {
        list = new VkCListBox(&window);
        list->SetAppearance(0);
        list->SetItemHeight(13);
        list->setGeometry(0, 0, 100, 67);
        for (int i = 0; i < 20; ++i)
            list->AddItem(QStringLiteral("row %1").arg(i));
        window.resize(200, 120);
    }

    void Show()
    {
        window.show();
        window.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    }

    // Six pixels down a 13-pixel row lands in its middle, and x = 20 is inside the text area.
    QPoint RowPoint(int visibleRow) const { return QPoint(20, visibleRow * 13 + 6); }

    FixedTextMetrics metrics;
    QWidget window;
    VkCListBox* list = nullptr;
};

TEST_F(ListBoxTest, RowsAreInsertedReadAndRemovedByIndex)
{
    list->Clear();
    list->AddItem(QStringLiteral("b"));
    // An index inserts at that row and no index appends. NewIndex is the last row inserted and
    // becomes -1 after RemoveItem.
    list->AddItem(QStringLiteral("a"), 0);
    list->AddItem(QStringLiteral("c"), 2);
    EXPECT_EQ(list->NewIndex(), 2);
    ASSERT_EQ(list->ListCount(), 3);
    EXPECT_EQ(list->List(0), QStringLiteral("a"));
    EXPECT_EQ(list->List(1), QStringLiteral("b"));
    EXPECT_EQ(list->List(2), QStringLiteral("c"));
    EXPECT_EQ(list->List(3), QString());
    EXPECT_EQ(list->List(-1), QString());
    list->SetList(1, QStringLiteral("B"));
    EXPECT_EQ(list->List(1), QStringLiteral("B"));
    list->RemoveItem(0);
    EXPECT_EQ(list->NewIndex(), -1);
    EXPECT_EQ(list->List(0), QStringLiteral("B"));
}

TEST_F(ListBoxTest, IndicesOutsideTheListFailWithoutAChange)
{
    // Inserting at 21 in a 20-row list throws, but 20 would append. The mutators throw
    // std::out_of_range, while SetListIndex returns false. Nothing changes either way.
    EXPECT_THROW(list->AddItem(QStringLiteral("x"), 21), std::out_of_range);
    EXPECT_THROW(list->AddItem(QStringLiteral("x"), -1), std::out_of_range);
    EXPECT_THROW(list->RemoveItem(20), std::out_of_range);
    EXPECT_THROW(list->RemoveItem(-1), std::out_of_range);
    EXPECT_THROW(list->SetList(20, QStringLiteral("x")), std::out_of_range);
    EXPECT_THROW(list->SetSelected(20, true), std::out_of_range);
    EXPECT_FALSE(list->SetListIndex(20));
    EXPECT_FALSE(list->SetListIndex(-2));
    EXPECT_EQ(list->ListCount(), 20);
    EXPECT_EQ(list->ListIndex(), -1);
}

TEST_F(ListBoxTest, HoldsAtMost32767Rows)
{
    list->Clear();
    for (int i = 0; i < VkCListBox::MaxRows; ++i)
        list->AddItem(QString());
    // The 32768th row throws std::length_error. TopIndex is then clamped to 32767 - 5 = 32762.
    EXPECT_THROW(list->AddItem(QStringLiteral("one too many")), std::length_error);
    EXPECT_EQ(list->ListCount(), 32767);
    list->SetTopIndex(40000);
    EXPECT_EQ(list->TopIndex(), 32767 - 5);
}

TEST_F(ListBoxTest, SelectionStaysOnItsRowWhenRowsMoveWithoutAClick)
{
    ASSERT_TRUE(list->SetListIndex(5));
    ListEvents events(list);
    // An insert above the selection moves it down to 6 and a removal above moves it up to 5.
    // Removing the selected row clears it, and Clear does too, all without Click.
    list->AddItem(QStringLiteral("new"), 2);
    EXPECT_EQ(list->ListIndex(), 6);
    list->RemoveItem(0);
    EXPECT_EQ(list->ListIndex(), 5);
    list->RemoveItem(5);
    EXPECT_EQ(list->ListIndex(), -1);
    list->SetListIndex(3);
    events.log.clear();
    list->Clear();
    EXPECT_EQ(list->ListIndex(), -1);
    EXPECT_TRUE(events.log.isEmpty());
}

struct HeightCase {
    int pixels;
    bool taken;
};

class ListBoxHeight : public ListBoxTest, public ::testing::WithParamInterface<HeightCase> {};

TEST_P(ListBoxHeight, RowHeightIsOneTo255Pixels)
{
    // Heights from 1 to 255 are taken and return true. Others return false and keep 13.
    // GetListItemHeight with true gives the height times 15.
    EXPECT_EQ(list->SetItemHeight(GetParam().pixels), GetParam().taken);
    EXPECT_EQ(list->ItemHeight(), GetParam().taken ? GetParam().pixels : 13);
    EXPECT_EQ(MGuiUtils::GetListItemHeight(list->hWnd(), false), list->ItemHeight());
    EXPECT_EQ(MGuiUtils::GetListItemHeight(list->hWnd(), true), list->ItemHeight() * 15);
}

INSTANTIATE_TEST_SUITE_P(Heights, ListBoxHeight,
                         ::testing::Values(HeightCase{1, true}, HeightCase{20, true}, HeightCase{255, true},
                                           HeightCase{0, false}, HeightCase{-3, false}, HeightCase{256, false}));

TEST_F(ListBoxTest, AFontResetsTheRowHeightToItsLineAndALaterHeightWins)
{
    QFont font(QStringLiteral("MS Sans Serif"));
    font.setPointSizeF(12);
    // The font sets the row height to its line height. A later SetListItemHeight of 15 wins, and
    // 300 is refused.
    list->SetFont(font);
    EXPECT_EQ(list->ItemHeight(), FixedTextMetrics::LineHeight(font)); // 19
    EXPECT_TRUE(MGuiUtils::SetListItemHeight(list->hWnd(), 15));
    EXPECT_EQ(list->ItemHeight(), 15);
    EXPECT_FALSE(MGuiUtils::SetListItemHeight(list->hWnd(), 300));
}

struct TopCase {
    int requested;
    int expected;
};

class ListBoxTop : public ListBoxTest, public ::testing::WithParamInterface<TopCase> {};

TEST_P(ListBoxTop, FirstVisibleRowIsClampedToWholeRows)
{
    ASSERT_EQ(list->VisibleRows(), 5);
    list->SetTopIndex(GetParam().requested);
    EXPECT_EQ(list->TopIndex(), GetParam().expected);
}

// With 5 visible rows out of 20, the top can reach 15. So 16, 19 and 500 give 15, and -4 gives 0.
INSTANTIATE_TEST_SUITE_P(Tops, ListBoxTop,
                         ::testing::Values(TopCase{0, 0}, TopCase{7, 7}, TopCase{15, 15}, TopCase{16, 15},
                                           TopCase{19, 15}, TopCase{500, 15}, TopCase{-4, 0}));

TEST_F(ListBoxTest, FewerRowsThanFitNeverScroll)
{
    list->Clear();
    list->AddItem(QStringLiteral("a"));
    list->AddItem(QStringLiteral("b"));
    list->SetTopIndex(1);
    // Two rows fit, so the top stays at 0 and no vertical bar appears.
    EXPECT_EQ(list->TopIndex(), 0);
    EXPECT_FALSE(list->HasVerticalScrollBar());
    EXPECT_FALSE(MGuiUtils::HasVerticalScrollBar(list));
}

struct SelectCase {
    int top;
    int row;
    bool scroll;
    int expectedTop;
};

class ListBoxSelect : public ListBoxTest, public ::testing::WithParamInterface<SelectCase> {};

// Selecting scrolls the row in as little as needed, or not at all.
TEST_P(ListBoxSelect, SelectionScrollsTheRowIntoViewOnlyWhenAsked)
{
    list->SetTopIndex(GetParam().top);
    ListEvents events(list);
    ASSERT_TRUE(list->SetListIndex(GetParam().row, GetParam().scroll));
    EXPECT_EQ(list->TopIndex(), GetParam().expectedTop);
    EXPECT_EQ(events.log, QStringList{QStringLiteral("Click")});
}

// From top 0, rows 0 to 4 are visible. Row 5 needs top 1, row 12 needs 12 - 5 + 1 = 8, and row 19
// needs 15. Row 2 above top 10 becomes the top. Without scrolling, the top stays where it was.
INSTANTIATE_TEST_SUITE_P(Rows, ListBoxSelect,
                         ::testing::Values(SelectCase{0, 3, true, 0}, SelectCase{0, 5, true, 1},
                                           SelectCase{0, 12, true, 8}, SelectCase{10, 2, true, 2},
                                           SelectCase{0, 19, true, 15}, SelectCase{0, 12, false, 0},
                                           SelectCase{10, 2, false, 10}));

TEST_F(ListBoxTest, CodeRaisesAClickForEveryChangeOfSelectionOnly)
{
    ListEvents events(list);
    list->SetListIndex(4);
    list->SetListIndex(4); // no change
    list->SetSelected(7, true);
    list->SetSelected(3, false); // not the selected row: nothing
    list->SetSelected(7, false);
    list->SetListIndex(-1); // none already
    // Clicks come only for the changes to 4, to 7 and to -1. Repeating 4, deselecting the
    // unselected row 3 and clearing an empty selection raise nothing.
    EXPECT_EQ(events.selectionAtClick, (QList<int>{4, 7, -1}));
    EXPECT_TRUE(list->Selected(-1) == false && list->Selected(7) == false);
}

// ---- Mouse ------------------------------------------------------------------------

TEST_F(ListBoxTest, ClickSelectsAtThePressAndNotifiesAfterTheRelease)
{
    Show();
    ListEvents events(list);
    // The press selects at once and raises MouseDown. Click comes after MouseUp, even on the row
    // already selected.
    QTest::mousePress(list->viewport(), Qt::LeftButton, {}, RowPoint(2));
    EXPECT_EQ(list->ListIndex(), 2);
    EXPECT_EQ(events.log, QStringList{QStringLiteral("MouseDown")});
    QTest::mouseRelease(list->viewport(), Qt::LeftButton, {}, RowPoint(2));
    EXPECT_EQ(events.log, (QStringList{QStringLiteral("MouseDown"), QStringLiteral("MouseUp"), QStringLiteral("Click")}));
    // Again on the row selected already: a click all the same.
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, RowPoint(2));
    EXPECT_EQ(events.Count(QStringLiteral("Click")), 2);
    EXPECT_EQ(events.selectionAtClick, (QList<int>{2, 2}));
}

TEST_F(ListBoxTest, TheSelectionFollowsThePointerWhileTheButtonIsHeld)
{
    Show();
    // With top 3, visible row 3 is row 6. The drag moves the selection without a Click until the
    // release.
    list->SetTopIndex(3);
    ListEvents events(list);
    QTest::mousePress(list->viewport(), Qt::LeftButton, {}, RowPoint(0));
    QMouseEvent move(QEvent::MouseMove, RowPoint(3), list->viewport()->mapToGlobal(RowPoint(3)), Qt::NoButton,
                     Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(list->viewport(), &move);
    EXPECT_EQ(list->ListIndex(), 6);
    EXPECT_EQ(events.Count(QStringLiteral("Click")), 0);
    QTest::mouseRelease(list->viewport(), Qt::LeftButton, {}, RowPoint(3));
    EXPECT_EQ(events.selectionAtClick, QList<int>{6});
}

TEST_F(ListBoxTest, ClicksBelowTheRowsAndOtherButtonsSelectNothing)
{
    list->Clear();
    list->AddItem(QStringLiteral("only"));
    Show();
    ListEvents events(list);
    // A left click below the only row and a right click on it select nothing and raise no Click,
    // though both raise MouseUp.
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, RowPoint(3));
    QTest::mouseClick(list->viewport(), Qt::RightButton, {}, RowPoint(0));
    EXPECT_EQ(list->ListIndex(), -1);
    EXPECT_EQ(events.Count(QStringLiteral("Click")), 0);
    EXPECT_EQ(events.Count(QStringLiteral("MouseUp")), 2);
}

TEST_F(ListBoxTest, DoubleClickRaisesDblClickWithoutASecondClick)
{
    Show();
    ListEvents events(list);
    // As the window system delivers it: the second press comes as DblClick.
    QTest::mouseDClick(window.windowHandle(), Qt::LeftButton, {}, list->viewport()->mapTo(&window, RowPoint(1)));
    EXPECT_EQ(list->ListIndex(), 1);
    // The second press raises DblClick in place of a MouseDown and a second Click.
    EXPECT_EQ(events.log, (QStringList{QStringLiteral("MouseDown"), QStringLiteral("MouseUp"), QStringLiteral("Click"),
                                       QStringLiteral("DblClick"), QStringLiteral("MouseUp")}));
}

TEST_F(ListBoxTest, AClickThatAFieldRefusesTheFocusForDoesNothing)
{
    auto* keeper = new FocusKeeper(&window);
    keeper->PlaceExtent(1800, 0, 1200, 300);
    Show();
    // While keep is set, a click on the list changes nothing and raises nothing, not even
    // MouseDown. Once it is cleared, the same click selects row 1.
    keeper->SetFocus();
    ASSERT_EQ(QApplication::focusWidget(), keeper);
    ListEvents events(list);
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, RowPoint(1));
    EXPECT_EQ(list->ListIndex(), -1);
    EXPECT_TRUE(events.log.isEmpty());
    keeper->keep = false;
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, RowPoint(1));
    EXPECT_EQ(list->ListIndex(), 1);
    EXPECT_EQ(events.Count(QStringLiteral("Click")), 1);
}

// ---- Keys -------------------------------------------------------------------------

struct KeyCase {
    Qt::Key key;
    int from;
    int to;
};

class ListBoxKeys : public ListBoxTest, public ::testing::WithParamInterface<KeyCase> {};

TEST_P(ListBoxKeys, KeyDownComesBeforeTheNavigation)
{
    Show();
    list->setFocus();
    list->SetListIndex(GetParam().from);
    // The handler records the index it sees, and -2 shows that KeyDown never came. The navigation
    // follows KeyDown, and the new row stays in view.
    int seenAtKeyDown = -2;
    QObject context;
    QObject::connect(list, &VkCListBox::KeyDown, &context, [&](VkKeyArgs&) { seenAtKeyDown = list->ListIndex(); });
    ListEvents events(list);
    QTest::keyClick(list, GetParam().key);
    EXPECT_EQ(seenAtKeyDown, GetParam().from);
    EXPECT_EQ(list->ListIndex(), GetParam().to);
    EXPECT_EQ(events.Count(QStringLiteral("Click")), GetParam().from == GetParam().to ? 0 : 1);
    EXPECT_GE(list->ListIndex(), list->TopIndex());
    EXPECT_LT(list->ListIndex(), list->TopIndex() + list->VisibleRows());
}

// Right and Left act as Down and Up. Down from -1 goes to 0, and at the ends the key leaves the
// row alone. PageDown from 2 gives 6 and PageUp from 9 gives 5, a step of 4 with 5 rows shown. F2
// moves nothing, and no move means no Click.
INSTANTIATE_TEST_SUITE_P(
    Keys, ListBoxKeys,
    ::testing::Values(KeyCase{Qt::Key_Down, 3, 4}, KeyCase{Qt::Key_Down, -1, 0}, KeyCase{Qt::Key_Down, 19, 19},
                      KeyCase{Qt::Key_Up, 3, 2}, KeyCase{Qt::Key_Up, 0, 0}, KeyCase{Qt::Key_Right, 3, 4},
                      KeyCase{Qt::Key_Left, 3, 2}, KeyCase{Qt::Key_Home, 9, 0}, KeyCase{Qt::Key_End, 2, 19},
                      KeyCase{Qt::Key_PageDown, 2, 6}, KeyCase{Qt::Key_PageUp, 9, 5}, KeyCase{Qt::Key_F2, 3, 3}));

TEST_F(ListBoxTest, KeyCodeZeroCancelsTheNavigationAndAnotherCodeReplacesIt)
{
    Show();
    list->setFocus();
    list->SetListIndex(5);
    qint16 replacement = 0;
    QObject context;
    // A KeyCode of 0 cancels Down. Replacing it with vbKeyHome makes the same Down key act as Home
    // and go to row 0.
    QObject::connect(list, &VkCListBox::KeyDown, &context, [&](VkKeyArgs& args) { args.KeyCode = replacement; });
    QTest::keyClick(list, Qt::Key_Down);
    EXPECT_EQ(list->ListIndex(), 5);
    replacement = MVbKeys::vbKeyHome;
    QTest::keyClick(list, Qt::Key_Down);
    EXPECT_EQ(list->ListIndex(), 0);
}

// The focus mark shows in an empty list too, where its first row would be,
// so that a list reached by Tab shows that it holds the focus.
TEST_F(ListBoxTest, AnEmptyListWithTheFocusShowsTheFocusMarkOnItsFirstRow)
{
    list->Clear();
    list->SetBackColor(0xFFFFFF);
    Show();
    // Looks for any pixel other than white in the first 13-pixel row. The list is empty on a white
    // background, so only the focus mark can produce one.
    const auto marked = [this] {
        const QImage image = list->viewport()->grab().toImage();
        for (int y = 0; y < 13; ++y) {
            for (int x = 0; x < image.width(); ++x) {
                if (image.pixelColor(x, y) != QColor(Qt::white))
                    return true;
            }
        }
        return false;
    };
    EXPECT_FALSE(marked());
    // The style draws focus marks once the keyboard has moved the focus in
    // the window, as Tab does.
    window.setAttribute(Qt::WA_KeyboardFocusChange);
    list->setFocus(Qt::TabFocusReason);
    EXPECT_TRUE(marked());
    list->clearFocus();
    EXPECT_FALSE(marked());
}

TEST_F(ListBoxTest, TabIsReportedBeforeTheFocusMovesAndCanBeKept)
{
    auto* next = new QWidget(&window);
    next->setFocusPolicy(Qt::StrongFocus);
    next->setGeometry(120, 0, 20, 20);
    Show();
    list->setFocus();
    QList<qint16> codes;
    bool keep = true;
    QObject context;
    // Each Tab raises KeyDown with vbKeyTab before the focus moves. A code of 0 keeps the focus,
    // and otherwise it passes to the next widget.
    QObject::connect(list, &VkCListBox::KeyDown, &context, [&](VkKeyArgs& args) {
        codes << args.KeyCode;
        if (keep)
            args.KeyCode = 0;
    });
    QTest::keyClick(list, Qt::Key_Tab);
    EXPECT_TRUE(list->hasFocus());
    keep = false;
    QTest::keyClick(list, Qt::Key_Tab);
    EXPECT_TRUE(next->hasFocus());
    EXPECT_EQ(codes, (QList<qint16>{MVbKeys::vbKeyTab, MVbKeys::vbKeyTab}));
}

struct TypeCase {
    QStringList rows;
    int from;
    char typed;
    int to;
};

class ListBoxTypeAhead : public ListBoxTest, public ::testing::WithParamInterface<TypeCase> {};

TEST_P(ListBoxTypeAhead, SelectsTheNextRowStartingWithTheCharacter)
{
    list->Clear();
    for (const QString& row : GetParam().rows)
        list->AddItem(row);
    list->SetListIndex(GetParam().from);
    Show();
    list->setFocus();
    QTest::keyClick(list, GetParam().typed);
    EXPECT_EQ(list->ListIndex(), GetParam().to);
}

const QStringList kFruit = {QStringLiteral("apple"), QStringLiteral("Banana"), QStringLiteral("avocado"),
                            QStringLiteral("cherry"), QStringLiteral("blueberry")};

// From -1, 'b' finds Banana at row 1, case ignored. From 1, the next b-row is blueberry at 4. From
// 4, the search wraps to 1, and from 2 'a' wraps to apple at 0. From cherry, 'c' finds only
// itself.
INSTANTIATE_TEST_SUITE_P(Typed, ListBoxTypeAhead,
                         ::testing::Values(TypeCase{kFruit, -1, 'b', 1}, TypeCase{kFruit, 1, 'b', 4},
                                           TypeCase{kFruit, 4, 'B', 1},  // wraps, any case
                                           TypeCase{kFruit, 2, 'a', 0},  // wraps past the end
                                           TypeCase{kFruit, 3, 'z', 3},  // no row: unchanged
                                           TypeCase{kFruit, 3, 'c', 3})); // only itself

TEST_F(ListBoxTest, KeyPressComesBeforeTheTypeAheadAndZeroStopsIt)
{
    Show();
    list->setFocus();
    list->SetListIndex(0);
    int seenAtKeyPress = -2;
    QObject context;
    QObject::connect(list, &VkCListBox::KeyPress, &context, [&](VkKeyPressArgs& args) {
        seenAtKeyPress = list->ListIndex();
        // Every row starts with "row", so 'r' would move from row 0 to row 1. Zeroing KeyAscii
        // stops the type-ahead, which would have run after KeyPress.
        args.KeyAscii = 0;
    });
    QTest::keyClick(list, 'r');
    EXPECT_EQ(seenAtKeyPress, 0);
    EXPECT_EQ(list->ListIndex(), 0);
}

// ---- Scrolling --------------------------------------------------------------------

TEST_F(ListBoxTest, UserScrollBarActionsNotifyOnceAfterTheMove)
{
    ListEvents events(list);
    QScrollBar* bar = list->verticalScrollBar();
    bar->triggerAction(QAbstractSlider::SliderSingleStepAdd);
    bar->triggerAction(QAbstractSlider::SliderPageStepAdd);
    // A single step gives top 1, and a page of 5 rows gives 1 + 5 = 6. The maximum is 15, and a
    // step at the end still raises Scrolled with 15.
    EXPECT_EQ(events.topAtScroll, (QList<int>{1, 6}));
    bar->triggerAction(QAbstractSlider::SliderToMaximum);
    bar->triggerAction(QAbstractSlider::SliderSingleStepAdd); // at the end: no move, still an action
    EXPECT_EQ(events.topAtScroll, (QList<int>{1, 6, 15, 15}));
}

TEST_F(ListBoxTest, ScrollingByCodeKeysOrWheelIsNoScrollBarAction)
{
    Show();
    list->setFocus();
    ListEvents events(list);
    // SetTopIndex, the selection, Home and the wheel all move the list, yet none of them counts as
    // a scroll bar action.
    list->SetTopIndex(4);
    list->SetListIndex(17);
    QTest::keyClick(list, Qt::Key_Home);
    QWheelEvent wheel(QPointF(20, 20), list->viewport()->mapToGlobal(QPointF(20, 20)), QPoint(), QPoint(0, -120),
                      Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(list->viewport(), &wheel);
    EXPECT_GT(list->TopIndex(), 0); // the wheel scrolled
    EXPECT_EQ(events.Count(QStringLiteral("Scrolled")), 0);
}

TEST_F(ListBoxTest, TheScrollBarComesAndGoesWithTheRows)
{
    list->Clear();
    Show();
    for (int i = 0; i < 5; ++i)
        list->AddItem(QString::number(i));
    QApplication::processEvents();
    EXPECT_FALSE(list->verticalScrollBar()->isVisible());
    for (int i = 0; i < 30; ++i)
        list->AddItem(QString::number(i));
    QApplication::processEvents();
    EXPECT_TRUE(list->verticalScrollBar()->isVisible());
    // Of 35 rows with 5 shown, the bar's maximum is 35 - 5 = 30.
    EXPECT_EQ(list->verticalScrollBar()->maximum(), 30);
    list->Clear();
    QApplication::processEvents();
    EXPECT_FALSE(list->verticalScrollBar()->isVisible());
}

TEST_F(ListBoxTest, HorizontalExtentBeyondTheRowsAreaScrollsSideways)
{
    // An extent of 1 leaves no horizontal range. With 400, the range is 400 minus the text area:
    // 100 pixels less 2 for the border and the vertical bar's width.
    MGuiUtils::SetListHorizontalExtent(list, 1);
    EXPECT_EQ(list->horizontalScrollBar()->maximum(), 0);
    MGuiUtils::SetListHorizontalExtent(list, 400);
    EXPECT_EQ(list->HorizontalExtent(), 400);
    // 100 wide, 1-pixel border, vertical bar: the rest scrolls.
    const int area = 98 - list->verticalScrollBar()->sizeHint().width();
    EXPECT_EQ(list->horizontalScrollBar()->maximum(), 400 - area);
    // The horizontal bar takes a row's room: 4 whole rows are left.
    EXPECT_EQ(list->VisibleRows(), (65 - list->horizontalScrollBar()->sizeHint().height()) / 13);
}

struct BorderCase {
    int appearance;
    int borderStyle;
    int frameWidth;
};

class ListBoxBorder : public ListBoxTest, public ::testing::WithParamInterface<BorderCase> {};

TEST_P(ListBoxBorder, FlatOrSunkenEdgeOrNone)
{
    // Flat gives a 1-pixel frame, 3D gives 2, and no border gives 0. The invalid 5 and -1 are
    // ignored and keep the values set.
    list->SetAppearance(GetParam().appearance);
    list->SetBorderStyle(GetParam().borderStyle);
    EXPECT_EQ(list->frameWidth(), GetParam().frameWidth);
    list->SetAppearance(5);
    list->SetBorderStyle(-1);
    EXPECT_EQ(list->Appearance(), GetParam().appearance);
    EXPECT_EQ(list->BorderStyle(), GetParam().borderStyle);
}

INSTANTIATE_TEST_SUITE_P(Borders, ListBoxBorder,
                         ::testing::Values(BorderCase{0, 1, 1}, BorderCase{1, 1, 2}, BorderCase{0, 0, 0},
                                           BorderCase{1, 0, 0}));

// ---- Sorted insertion -------------------------------------------------------------

struct SortCase {
    QStringList rows;
    QString key;
    int direction;
    int position;
};

class ListBoxSorted : public ListBoxTest, public ::testing::WithParamInterface<SortCase> {};

TEST_P(ListBoxSorted, ScansForTheFirstRowTheKeySortsBefore)
{
    list->Clear();
    for (const QString& row : GetParam().rows)
        list->AddItem(row);
    EXPECT_EQ(list->SortedPosition(GetParam().key, GetParam().direction), GetParam().position);
}

const QStringList kAbc = {QStringLiteral("A"), QStringLiteral("b"), QStringLiteral("c")};
const QStringList kCba = {QStringLiteral("c"), QStringLiteral("b"), QStringLiteral("A")};

// Direction -1 sorts up, ignoring case. In A, b, c, "B" goes after the equal b at 2, "a" after A
// at 1, "0" at 0 and "d" at 3. Direction 1 sorts down: in c, b, A, "B" goes at 2, "d" at 0 and "a"
// after A at 3. An empty list gives 0.
INSTANTIATE_TEST_SUITE_P(
    Keys, ListBoxSorted,
    ::testing::Values(SortCase{{}, QStringLiteral("x"), -1, 0}, SortCase{kAbc, QStringLiteral("B"), -1, 2},
                      SortCase{kAbc, QStringLiteral("a"), -1, 1}, SortCase{kAbc, QStringLiteral("0"), -1, 0},
                      SortCase{kAbc, QStringLiteral("d"), -1, 3}, SortCase{kCba, QStringLiteral("B"), 1, 2},
                      SortCase{kCba, QStringLiteral("d"), 1, 0}, SortCase{kCba, QStringLiteral("a"), 1, 3},
                      // Unordered rows: the scan stops at the first one, wherever the rest lie.
                      SortCase{{QStringLiteral("m"), QStringLiteral("a"), QStringLiteral("z")}, QStringLiteral("b"),
                               -1, 0}));

TEST_F(ListBoxTest, SortKeysFollowChangedRows)
{
    list->Clear();
    list->AddItem(QStringLiteral("a"));
    list->AddItem(QStringLiteral("c"));
    EXPECT_EQ(list->SortedPosition(QStringLiteral("b"), -1), 1);
    // The sort keys follow SetList: once row 0 reads "d", "b" sorts before it and goes at 0.
    list->SetList(0, QStringLiteral("d"));
    EXPECT_EQ(list->SortedPosition(QStringLiteral("b"), -1), 0);
}

} // namespace
