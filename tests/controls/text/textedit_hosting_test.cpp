/*
 * Runs the same hosting checks for both text edit classes, which are created by name from the test
 * parameter. Three stacked edits sit on a shown, active host window. The beep hook counts refusals
 * during a test and is cleared in TearDown, so the lambda that captures the fixture never outlives
 * it. Box and MouseSurface pick the inner widget that takes the focus or the mouse input.
 */
#include "core/MSeams.h"
#include "core/VkHostWindow.h"
#include "text/VkCTextEditBase.h"

#include <QAbstractScrollArea>
#include <QApplication>
#include <QMouseEvent>
#include <QTest>

#include <gtest/gtest.h>

// How the window hosts either kind of text edit: Tab, mouse input passed on
// from the inner box, a click while another field keeps the focus, and the
// selection while the focus is away.

namespace {

class TextEditHosting : public ::testing::TestWithParam<const char*> {
protected:
    void SetUp() override
    {
        MSeams::SetBeepHook([this] { ++beeps; });
        window.SetClientSize(4500, 2000);
        first = Add(QStringLiteral("tedFirst"), 120);
        middle = Add(QStringLiteral("tedMiddle"), 600);
        last = Add(QStringLiteral("tedLast"), 1080);
        window.show();
        window.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    }

    void TearDown() override { MSeams::SetBeepHook({}); }

    VkCTextEditBase* Add(const QString& name, double top)
    {
        // Fails with EXPECT_NE rather than ASSERT_NE because gtest's ASSERT macros can only return
        // from void functions, and this one returns the edit.
        auto* edit = qobject_cast<VkCTextEditBase*>(
            window.AddControl(QString::fromLatin1(GetParam()), name, -1, nullptr, 120, top, 3000, 400));
        EXPECT_NE(edit, nullptr);
        return edit;
    }

    static QWidget* Box(VkCTextEditBase* edit) { return edit->focusProxy(); }
    // The widget that takes the box's mouse input.
    static QWidget* MouseSurface(VkCTextEditBase* edit)
    {
        // The multi-line box is a scroll area whose viewport gets the mouse events. The
        // single-line box gets them itself, so the cast fails and the box is returned.
        auto* area = qobject_cast<QAbstractScrollArea*>(Box(edit));
        return area ? area->viewport() : Box(edit);
    }

    VkHostWindow window;
    VkCTextEditBase* first = nullptr;
    VkCTextEditBase* middle = nullptr;
    VkCTextEditBase* last = nullptr;
    int beeps = 0;
};

// A tab stop turned off after creation makes Tab skip middle and land on last, while a click still
// focuses it. Turning the tab stop back on makes middle reachable by Tab again.
TEST_P(TextEditHosting, TabStopSetLaterKeepsTabOffTheField)
{
    middle->SetTabStop(false);
    first->SetFocus();
    QTest::keyClick(Box(first), Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget(), Box(last));

    // A click still gives it the focus.
    QTest::mouseClick(MouseSurface(middle), Qt::LeftButton, {}, QPoint(3, 3));
    EXPECT_EQ(QApplication::focusWidget(), Box(middle));

    middle->SetTabStop(true);
    first->SetFocus();
    QTest::keyClick(Box(first), Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget(), Box(middle));
}

TEST_P(TextEditHosting, DoubleClickMadeByCodePairsByItsTimestamps)
{
    QStringList events;
    QObject::connect(middle, &VkControl::MouseDown, middle, [&](VkMouseArgs&) { events << "MouseDown"; });
    QObject::connect(middle, &VkControl::MouseUp, middle, [&](VkMouseArgs&) { events << "MouseUp"; });
    QObject::connect(middle, &VkControl::Click, middle, [&] { events << "Click"; });
    QObject::connect(middle, &VkControl::DblClick, middle, [&] { events << "DblClick"; });
    QWidget* surface = MouseSurface(middle);
    const QPointF at(5, 5);
    const QPointF global = surface->mapToGlobal(at);
    // A source that sends the second press and then a DblClick event for it.
    const struct {
        QEvent::Type type;
        ulong timestamp;
    } sequence[] = {
        {QEvent::MouseButtonPress, 5000},       {QEvent::MouseButtonRelease, 5010},
        {QEvent::MouseButtonPress, 5100},       {QEvent::MouseButtonDblClick, 5100},
        {QEvent::MouseButtonRelease, 5110},
    };
    for (const auto& step : sequence) {
        const bool release = step.type == QEvent::MouseButtonRelease;
        // A release carries NoButton as the held-buttons state because the left button is no
        // longer down after it.
        QMouseEvent event(step.type, at, global, Qt::LeftButton, release ? Qt::NoButton : Qt::LeftButton, {});
        event.setTimestamp(step.timestamp);
        QCoreApplication::sendEvent(surface, &event);
    }
    // The second press at 5100 and the DblClick event with the same timestamp yield a single
    // DblClick, with no second MouseDown or Click. The final release still yields MouseUp.
    EXPECT_EQ(events.join(u',').toStdString(), "MouseDown,MouseUp,Click,DblClick,MouseUp");
}

// Data type 1 with "abc" in first makes the focus stay there with one beep. The click then reaches
// middle as neither mouse events nor a caret move.
TEST_P(TextEditHosting, ClickOnAnotherFieldWhileTheFocusIsKeptLeavesItAlone)
{
    first->SetDataType(1);
    first->SetText(QStringLiteral("abc"));
    middle->SetText(QStringLiteral("hello"));
    middle->SetSelStart(2);
    first->SetFocus();
    int mouseEvents = 0;
    QObject::connect(middle, &VkControl::MouseDown, middle, [&](VkMouseArgs&) { ++mouseEvents; });
    QObject::connect(middle, &VkControl::MouseUp, middle, [&](VkMouseArgs&) { ++mouseEvents; });
    QObject::connect(middle, &VkControl::Click, middle, [&] { ++mouseEvents; });

    QTest::mouseClick(MouseSurface(middle), Qt::LeftButton, {}, QPoint(3, 3));

    EXPECT_EQ(QApplication::focusWidget(), Box(first));
    EXPECT_EQ(beeps, 1);
    EXPECT_EQ(mouseEvents, 0);
    EXPECT_EQ(middle->SelStart(), 2); // the click placed no caret
}

// While the focus is away, Highlight matches Base and HighlightedText matches Text in both the
// Active and Inactive groups, so the kept selection is invisible. The standard highlight returns
// together with the focus.
TEST_P(TextEditHosting, SelectionIsKeptButNotShownWhileTheFocusIsAway)
{
    middle->SetText(QStringLiteral("hello"));
    middle->SetFocus();
    middle->SetSelStart(1);
    middle->SetSelLength(3);
    const QPalette standard = QApplication::palette(Box(middle));
    EXPECT_EQ(Box(middle)->palette().color(QPalette::Highlight), standard.color(QPalette::Highlight));

    last->SetFocus();
    EXPECT_EQ(middle->SelText().toStdString(), "ell");
    const QPalette away = Box(middle)->palette();
    for (const QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive}) {
        EXPECT_EQ(away.color(group, QPalette::Highlight), away.color(group, QPalette::Base));
        EXPECT_EQ(away.color(group, QPalette::HighlightedText), away.color(group, QPalette::Text));
    }

    middle->SetFocus();
    EXPECT_EQ(middle->SelStart(), 1);
    EXPECT_EQ(middle->SelLength(), 3);
    EXPECT_EQ(Box(middle)->palette().color(QPalette::Highlight), standard.color(QPalette::Highlight));
}

INSTANTIATE_TEST_SUITE_P(BothKinds, TextEditHosting, ::testing::Values("VkTextEdit", "VkMultiLineTextEdit"));

} // namespace
