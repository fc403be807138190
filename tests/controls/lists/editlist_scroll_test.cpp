/*
 * Checks how the edit list's two columns scroll together. Scroll bar actions on the item column
 * raise Scroll once per action that moves it. The tag column and code move the items without
 * Scroll. While the list is shown at run time, both columns are hooked so the wheel moves both and
 * raises Scroll. Wheel sends a synthetic wheel event, and the fixture starts from 30 rows with the
 * tags shown.
 */
#include "EditListFixture.h"

#include "core/MSubclass.h"

#include <QScrollBar>
#include <QWheelEvent>

// Scrolling the columns: the scroll bars, the mouse wheel and code.

namespace {

void Wheel(QWidget* viewport, int notches)
{
    // The angle delta is -120 per notch, so a positive count scrolls down and a negative one up.
    QWheelEvent wheel(QPointF(10, 10), viewport->mapToGlobal(QPointF(10, 10)), QPoint(), QPoint(0, -120 * notches),
                      Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(viewport, &wheel);
}

class EditListScroll : public EditListTest {
protected:
    void SetUp() override
    {
        EditListTest::SetUp();
        // Thirty rows are more than the columns show, so every scroll test has room to move.
        Fill(30);
        list->SetShowTags(true);
    }
};

TEST_F(EditListScroll, ScrollComesOncePerUserScrollOfTheItemColumn)
{
    EditListLog log(list);
    QScrollBar* bar = Items()->verticalScrollBar();
    bar->triggerAction(QAbstractSlider::SliderSingleStepAdd);
    EXPECT_EQ(list->TagsColumn()->TopIndex(), 1);
    bar->triggerAction(QAbstractSlider::SliderPageStepAdd);
    bar->triggerAction(QAbstractSlider::SliderToMinimum);
    // At the top, this action moves nothing, so four actions give three Scrolls.
    bar->triggerAction(QAbstractSlider::SliderSingleStepSub); // at the top: the same first row
    EXPECT_EQ(log.Events(), (QStringList{"Scroll", "Scroll", "Scroll"}));
}

TEST_F(EditListScroll, CodeNeverRaisesScroll)
{
    EditListLog log(list);
    list->SetTopIndex(7);
    list->SetListIndex(25);
    list->Clear();
    EXPECT_EQ(log.Count(QStringLiteral("Scroll")), 0);
}

TEST_F(EditListScroll, TheTagColumnMovesTheItemsWithoutScroll)
{
    list->SetTagColumnPosition(vktTagPosRight);
    EditListLog log(list);
    Tags()->verticalScrollBar()->triggerAction(QAbstractSlider::SliderPageStepAdd);
    EXPECT_EQ(list->TopIndex(), list->TagsColumn()->TopIndex());
    EXPECT_GT(list->TopIndex(), 0);
    EXPECT_EQ(log.Count(QStringLiteral("Scroll")), 0);
    // The next scroll of the item column compares with what it saw last.
    Items()->verticalScrollBar()->triggerAction(QAbstractSlider::SliderSingleStepAdd);
    EXPECT_EQ(log.Count(QStringLiteral("Scroll")), 1);
}

TEST_F(EditListScroll, TheWheelIsWatchedWhileShownAtRunTime)
{
    Show();
    EXPECT_TRUE(MSubclass::IsHooked(list->ItemsColumn()->hWnd()));
    EXPECT_TRUE(MSubclass::IsHooked(list->TagsColumn()->hWnd()));
    EditListLog log(list);
    Wheel(Items()->viewport(), 1);
    EXPECT_GT(list->TopIndex(), 0);
    EXPECT_EQ(list->TagsColumn()->TopIndex(), list->TopIndex());
    EXPECT_EQ(log.Count(QStringLiteral("Scroll")), 1);
    // Scrolling back up over the tag column moves both columns but adds no Scroll, so the count
    // stays at 1.
    Wheel(Tags()->viewport(), -1);
    EXPECT_EQ(list->TopIndex(), 0);
    EXPECT_EQ(log.Count(QStringLiteral("Scroll")), 1);
    // Hiding the list removes the hooks from both columns.
    list->SetVisible(false);
    EXPECT_FALSE(MSubclass::IsHooked(list->ItemsColumn()->hWnd()));
    EXPECT_FALSE(MSubclass::IsHooked(list->TagsColumn()->hWnd()));
}

TEST_F(EditListScroll, NoHookInADesigner)
{
    // Without user mode the columns are not hooked. The wheel still scrolls the list but raises no
    // Scroll.
    window.SetUserMode(false);
    Show();
    EXPECT_FALSE(MSubclass::IsHooked(list->ItemsColumn()->hWnd()));
    EditListLog log(list);
    Wheel(Items()->viewport(), 1);
    EXPECT_GT(list->TopIndex(), 0); // the list scrolls itself
    EXPECT_EQ(log.Count(QStringLiteral("Scroll")), 0);
}

TEST_F(EditListScroll, TheWheelOverTheScrollBarIsTheListsWheel)
{
    Show();
    EditListLog log(list);
    Wheel(Items()->verticalScrollBar(), 1);
    EXPECT_EQ(list->TagsColumn()->TopIndex(), list->TopIndex());
    EXPECT_EQ(log.Count(QStringLiteral("Scroll")), 1);
}

TEST_F(EditListScroll, TheWheelEndsAnEdit)
{
    Show();
    // The wheel closes an open editor, keeps the typed text in the cell and gives the focus back
    // to the item column.
    ASSERT_TRUE(list->OpenEditBox(1, 0));
    QTest::keyClicks(EditorBox(), QStringLiteral("w"));
    Wheel(Items()->viewport(), 1);
    EXPECT_FALSE(EditorOpen());
    EXPECT_EQ(list->ItemList(1), QStringLiteral("w"));
    EXPECT_TRUE(Items()->hasFocus());
}

} // namespace
