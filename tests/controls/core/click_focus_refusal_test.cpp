#include "FixedTextMetrics.h"
#include "FocusKeeper.h"

#include "buttons/VkColorButton.h"
#include "core/VkCCaption.h"
#include "core/VkHostWindow.h"

#include <QApplication>
#include <QFocusEvent>
#include <QTest>

#include <gtest/gtest.h>

// A click on a control that takes the focus acts only when the focus could
// move to it: while another control keeps the focus (a field refusing its
// invalid text), the click raises nothing.

namespace {

// Counts the events of one control while it lives.
struct EventCounts {
    explicit EventCounts(VkControl* control)
    {
        QObject::connect(control, &VkControl::MouseDown, &context, [this](VkMouseArgs&) { ++mouseDown; });
        QObject::connect(control, &VkControl::MouseUp, &context, [this](VkMouseArgs&) { ++mouseUp; });
        QObject::connect(control, &VkControl::Click, &context, [this] { ++click; });
        QObject::connect(control, &VkControl::DblClick, &context, [this] { ++dblClick; });
    }
    int mouseDown = 0;
    int mouseUp = 0;
    int click = 0;
    int dblClick = 0;
    QObject context;
};

class ClickFocusRefusal : public ::testing::Test {
protected:
    void SetUp() override
    {
        window.SetClientSize(4500, 3000);
        keeper = new FocusKeeper(&window);
        keeper->PlaceExtent(120, 120, 1500, 300);
        button = qobject_cast<VkColorButton*>(window.AddControl(
            QStringLiteral("VkColorButton"), QStringLiteral("cmdStore"), -1, nullptr, 120, 600, 1200, 450));
        label = window.AddControl(QStringLiteral("VkLabel"), QStringLiteral("lblNote"), -1, nullptr, 120, 1200,
                                  1200, 300);
        ASSERT_NE(button, nullptr);
        ASSERT_NE(label, nullptr);
        window.show();
        window.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
        keeper->SetFocus();
        ASSERT_EQ(QApplication::focusWidget(), keeper);
    }

    QWidget* Caption() const { return const_cast<VkCCaption*>(button->CaptionLabel()); }

    FixedTextMetrics metrics;
    VkHostWindow window;
    FocusKeeper* keeper = nullptr;
    VkColorButton* button = nullptr;
    VkControl* label = nullptr;
};

TEST_F(ClickFocusRefusal, ClickOnAControlTakingTheFocusRaisesNothing)
{
    QStringList changes;
    QObject::connect(button, &VkControl::propertyChanged, button, [&](const QString& name) { changes << name; });
    // On the surface and on a constituent, whose events the control re-raises.
    for (bool onCaption : {false, true}) {
        SCOPED_TRACE(onCaption ? "caption" : "surface");
        EventCounts counts(button);
        QWidget* target = onCaption ? Caption() : button;
        const QPoint at = onCaption ? Caption()->rect().center() : QPoint(3, 3);
        QTest::mousePress(target, Qt::LeftButton, {}, at);
        EXPECT_EQ(button->Value(), 0); // no pressed look either
        QTest::mouseRelease(target, Qt::LeftButton, {}, at);
        EXPECT_EQ(QApplication::focusWidget(), keeper);
        EXPECT_EQ(counts.mouseDown, 0);
        EXPECT_EQ(counts.mouseUp, 0);
        EXPECT_EQ(counts.click, 0);
    }
    // Qt's focus-out for the focus the button never got is no loss of its own.
    EXPECT_TRUE(changes.isEmpty());
}

TEST_F(ClickFocusRefusal, DoubleClickThroughTheWindowRaisesNothing)
{
    EventCounts counts(button);
    QTest::mouseDClick(window.windowHandle(), Qt::LeftButton, {}, button->mapTo(&window, QPoint(3, 3)));
    EXPECT_EQ(QApplication::focusWidget(), keeper);
    EXPECT_EQ(counts.mouseDown + counts.mouseUp + counts.click + counts.dblClick, 0);
}

TEST_F(ClickFocusRefusal, ControlThatTakesNoFocusStillActs)
{
    // Nothing tries to move the focus to a label, so nothing is refused.
    EventCounts counts(label);
    QTest::mouseClick(label, Qt::LeftButton, {}, QPoint(3, 3));
    EXPECT_EQ(counts.mouseDown, 1);
    EXPECT_EQ(counts.click, 1);
}

TEST_F(ClickFocusRefusal, ClickActsOnceTheFocusIsLetGo)
{
    QTest::mouseClick(button, Qt::LeftButton, {}, QPoint(3, 3));
    keeper->keep = false;
    EventCounts counts(button);
    QTest::mouseClick(button, Qt::LeftButton, {}, QPoint(3, 3));
    EXPECT_EQ(QApplication::focusWidget(), button);
    EXPECT_EQ(counts.mouseDown, 1);
    EXPECT_EQ(counts.mouseUp, 1);
    EXPECT_EQ(counts.click, 1);
}

TEST_F(ClickFocusRefusal, ReleaseBelongsToTheRefusedPress)
{
    EventCounts counts(button);
    QTest::mousePress(button, Qt::LeftButton, {}, QPoint(3, 3));
    keeper->keep = false; // the field is mended while the button is held
    QTest::mouseMove(button, QPoint(5, 5));
    QTest::mouseRelease(button, Qt::LeftButton, {}, QPoint(5, 5));
    EXPECT_EQ(counts.mouseUp, 0);
    EXPECT_EQ(counts.click, 0);

    QTest::mouseClick(button, Qt::LeftButton, {}, QPoint(3, 3));
    EXPECT_EQ(counts.mouseDown, 1);
    EXPECT_EQ(counts.click, 1);
}

} // namespace
