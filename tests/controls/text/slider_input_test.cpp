/*
 * Tests VkSlider's mouse, jog, key, wheel and focus handling inside a VkHostWindow. The fixture
 * installs an MSeams cursor hook that reports the cursor at cursorX and cursorY twips within
 * whichever control `slider` points to, so drags follow those fields and not the mouse event's
 * position. Auto-repeat runs without waiting: Tick calls MCTTimeProcs::TimerProc directly with the
 * repeat timer's id. Wheel messages go straight to MSubclass::WindowProc, and only after
 * ShowWindow does the slider's wheel hook exist. TearDown resets every seam so the cursor hook
 * does not outlive the fixture.
 */
#include "text/VkSlider.h"

#include "buttons/VkColorButton.h"
#include "core/MCTTimeProcs.h"
#include "core/MSeams.h"
#include "core/MSubclass.h"
#include "core/MTwips.h"
#include "core/MVbKeys.h"
#include "core/VkCSubclass.h"
#include "core/VkCTimer.h"
#include "core/VkHostWindow.h"

#include <QApplication>
#include <QMouseEvent>
#include <QSignalSpy>
#include <QTest>
#include <QWheelEvent>

#include <gtest/gtest.h>

namespace {

// Converts a point in twips to pixels with MTwips, for the cursor hook.
QPoint Pixels(double xTwips, double yTwips)
{
    return {MTwips::ToPixels(xTwips), MTwips::ToPixels(yTwips)};
}

void SendMouse(QWidget* widget, QEvent::Type type, Qt::MouseButton button, Qt::MouseButtons held,
               QPoint at = QPoint(4, 4))
{
    // Builds the event with both local and global positions and delivers it synchronously to the
    // widget.
    QMouseEvent event(type, QPointF(at), widget->mapToGlobal(QPointF(at)), button, held, Qt::NoModifier);
    QApplication::sendEvent(widget, &event);
}

void Press(QWidget* widget, Qt::MouseButton button = Qt::LeftButton, QPoint at = QPoint(4, 4))
{
    SendMouse(widget, QEvent::MouseButtonPress, button, button, at);
}

void Release(QWidget* widget, Qt::MouseButton button = Qt::LeftButton)
{
    // A release names the button that went up while holding no buttons at all.
    SendMouse(widget, QEvent::MouseButtonRelease, button, Qt::NoButton);
}

void MoveHolding(QWidget* widget, Qt::MouseButtons held)
{
    SendMouse(widget, QEvent::MouseMove, Qt::NoButton, held);
}

// The wheel message: the signed distance in the high word of wParam.
qint32 WheelParam(qint16 distance)
{
    // Going through quint16 keeps the sign bits out of the shift: -120 becomes 0xFF88, then
    // 0xFF880000, leaving the low word zero.
    return qint32(quint32(quint16(distance)) << 16);
}

class SliderInputTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Stops at once if a timer registry is left over from an earlier test, since the
        // repeat-timer checks depend on a clean one.
        ASSERT_FALSE(MCTTimeProcs::RegistryExists()) << "a timer leaked from another test";
        window.SetClientSize(9000, 6000);
        // The default slider is 3600 by 840 twips; most tests use it.
        slider = Add(3600, 840);
        // The cursor is wherever the test puts it, in the slider's twips.
        MSeams::SetCursorHooks([this] { return slider->mapToGlobal(Pixels(cursorX, cursorY)); }, {});
    }

    void TearDown() override { MSeams::ResetAll(); }

    VkSlider* Add(double width, double height)
    {
        // Each added control gets a unique name, sld1, sld2 and so on; the cast yields null if the
        // created control is not a VkSlider.
        return qobject_cast<VkSlider*>(window.AddControl(QStringLiteral("VkSlider"),
                                                         QStringLiteral("sld%1").arg(++added), -1, nullptr,
                                                         0, 0, width, height));
    }

    VkColorButton* Button(const char* name) const
    {
        return slider->findChild<VkColorButton*>(QString::fromLatin1(name));
    }
    VkColorButton* Decrement() const { return Button("cmdDecrement"); }
    VkColorButton* Increment() const { return Button("cmdIncrement"); }
    VkColorButton* Thumb() const { return Button("cmdSlider"); }
    VkCTimer* RepeatTimer() const { return slider->findChild<VkCTimer*>(); }

    // Feeds one timer message for the repeat timer's current id, standing in for the timer firing.
    void Tick() const { MCTTimeProcs::TimerProc(0, MCTTimeProcs::MsgTimer, RepeatTimer()->id(), 0); }

    void ShowWindow()
    {
        window.show();
        // Tests that rely on the wheel hook, real wheel events or focus show the window first.
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    }

    void Wheel(qint16 distance) const
    {
        MSubclass::WindowProc(slider->hWnd(), MSubclass::MsgMouseWheel, WheelParam(distance), 0);
    }

    VkHostWindow window;
    VkSlider* slider = nullptr;
    int added = 0;
    double cursorX = 0;
    double cursorY = 0;
};

// ---- Dragging -------------------------------------------------------------------------

struct DragCase {
    qint32 direction;
    double cursorX, cursorY; // twips in the slider
    double expected;
};

class SliderDragTest : public SliderInputTest, public ::testing::WithParamInterface<DragCase> {};

TEST_P(SliderDragTest, ThumbCentresUnderTheCursor)
{
    const DragCase& c = GetParam();
    // Vertical directions swap the sizes so that the 3600 twips run along the track.
    const bool vertical = c.direction == vktSBTopToBottom || c.direction == vktSBBottomtoTop;
    if (vertical) {
        slider->SetWidth(840);
        slider->SetHeight(3600);
    }
    slider->SetDirection(c.direction);
    slider->SetValue(30);
    cursorX = c.cursorX;
    cursorY = c.cursorY;
    Press(slider, Qt::LeftButton, QPoint(1, 1)); // the event's own position is not used
    EXPECT_EQ(slider->Value(), c.expected);
}

INSTANTIATE_TEST_SUITE_P(
    EveryDirection, SliderDragTest,
    ::testing::Values(DragCase{vktSBLeftToRight, 1800, 400, 50}, DragCase{vktSBLeftToRight, 1200, 400, 12},
                      DragCase{vktSBLeftToRight, 300, 400, 0}, DragCase{vktSBLeftToRight, 3300, 400, 100},
                      DragCase{vktSBRightToLeft, 1800, 400, 50}, DragCase{vktSBRightToLeft, 2415, 400, 11},
                      DragCase{vktSBRightToLeft, 3300, 400, 0}, DragCase{vktSBTopToBottom, 400, 1800, 50},
                      DragCase{vktSBTopToBottom, 400, 1200, 12}, DragCase{vktSBBottomtoTop, 400, 1800, 50},
                      DragCase{vktSBBottomtoTop, 400, 1200, 88}, DragCase{vktSBBottomtoTop, 400, 300, 100}));

struct RoundingCase {
    qint16 decimals;
    double min;
    int steps; // quarters of a unit from Min
    double expected;
};

class SliderDragRoundingTest : public SliderInputTest, public ::testing::WithParamInterface<RoundingCase> {};

// A track of 3840 twips for a range of 64: every pixel is a quarter unit,
// so the dragged values are exact before rounding.
TEST_P(SliderDragRoundingTest, DraggedValuesAreRoundedByDecimals)
{
    const RoundingCase& c = GetParam();
    VkSlider* wide = Add(5880, 840);
    // The cursor hook measures within `slider`, so it has to point at the wide slider before the
    // press.
    slider = wide;
    wide->SetSliderWidth(360);
    wide->SetMax(c.min + 64);
    wide->SetMin(c.min);
    wide->SetDecimals(c.decimals);
    ASSERT_EQ(wide->TrackLength(), 3840);
    // 840 + 180 puts the cursor at the thumb's centre at Min; each step adds 15 twips, and 3840 /
    // 64 = 60 twips per unit makes that a quarter unit.
    cursorX = 840 + 180 + 15 * c.steps;
    cursorY = 400;
    Press(wide);
    EXPECT_DOUBLE_EQ(wide->Value(), c.expected);
}

INSTANTIATE_TEST_SUITE_P(Table, SliderDragRoundingTest,
                         ::testing::Values(RoundingCase{1, 20, 53, 33.2}, RoundingCase{1, 20, 55, 33.8},
                                           RoundingCase{0, 0, 50, 12}, RoundingCase{0, 0, 54, 14},
                                           RoundingCase{-1, 20, 53, 33.25}, RoundingCase{2, 20, 53, 33.25}));

TEST_F(SliderInputTest, DragOverARangeBelowOneStaysWithinMax)
{
    // The range is 0 to 0.5, kept unrounded by decimals -1: the centre gives 0.25, and a cursor
    // past the end clamps to Max.
    slider->SetMax(0.5);
    slider->SetDecimals(-1);
    cursorX = 1800;
    Press(slider);
    EXPECT_DOUBLE_EQ(slider->Value(), 0.25);
    cursorX = 2595; // the thumb's centre just past the end of the track
    Press(slider);
    EXPECT_DOUBLE_EQ(slider->Value(), 0.5);
}

TEST_F(SliderInputTest, WithoutFreeTravelDraggingChangesNothing)
{
    // At 2000 twips wide the thumb has no travel left, so a press must neither move the value nor
    // raise Change.
    slider->SetWidth(2000);
    slider->SetValue(30);
    QSignalSpy changes(slider, &VkControl::Change);
    cursorX = 1000;
    Press(slider);
    EXPECT_EQ(slider->Value(), 30);
    EXPECT_EQ(changes.count(), 0);
}

TEST_F(SliderInputTest, ThumbFollowsMovesWithTheLeftButtonAlone)
{
    cursorX = 1800;
    // Only a move holding the left button alone drags; left plus right, no button, and any move in
    // design mode leave the value at 50.
    MoveHolding(Thumb(), Qt::LeftButton);
    EXPECT_EQ(slider->Value(), 50);

    cursorX = 1200;
    MoveHolding(Thumb(), Qt::LeftButton | Qt::RightButton);
    MoveHolding(Thumb(), Qt::NoButton);
    EXPECT_EQ(slider->Value(), 50);

    slider->SetDesignMode(true);
    MoveHolding(Thumb(), Qt::LeftButton);
    EXPECT_EQ(slider->Value(), 50);
}

TEST_F(SliderInputTest, LeftPressOnTrackOrThumbDragsEvenInDesignMode)
{
    slider->SetDesignMode(true);
    cursorX = 1800;
    // Unlike moves, a left press on the track or the thumb drags in design mode too; a right press
    // does not.
    Press(slider);
    EXPECT_EQ(slider->Value(), 50);
    cursorX = 1200;
    Press(Thumb());
    EXPECT_EQ(slider->Value(), 12);
    cursorX = 1800;
    Press(slider, Qt::RightButton);
    EXPECT_EQ(slider->Value(), 12);
}

TEST_F(SliderInputTest, ButtonMouseEventsArriveInTheSlidersCoordinates)
{
    // The slider's tooltip is expected to be passed on to the jog buttons, as the last check
    // shows.
    slider->SetToolTipText(QStringLiteral("Volume"));
    QList<VkMouseArgs> downs, moves, ups;
    QObject::connect(slider, &VkControl::MouseDown, [&](VkMouseArgs& a) { downs << a; });
    QObject::connect(slider, &VkControl::MouseMove, [&](VkMouseArgs& a) { moves << a; });
    QObject::connect(slider, &VkControl::MouseUp, [&](VkMouseArgs& a) { ups << a; });
    cursorX = 3000; // a jog press must not drag the thumb there

    Press(Increment(), Qt::LeftButton, QPoint(10, 5));
    MoveHolding(Increment(), Qt::LeftButton);
    Release(Increment());

    ASSERT_EQ(downs.size(), 1);
    EXPECT_EQ(downs[0].Button, MVbKeys::vbLeftButton);
    // 2760 is the increment jog's left edge in the slider (3600 - 840), and the 10-pixel press
    // adds 150 twips; the release at the default 4 pixels adds 60.
    EXPECT_FLOAT_EQ(downs[0].X, 2760 + 150);
    EXPECT_FLOAT_EQ(downs[0].Y, 75);
    EXPECT_EQ(moves.size(), 1);
    EXPECT_EQ(ups.size(), 1);
    EXPECT_FLOAT_EQ(ups[0].X, 2760 + 60);
    // Value 1 shows that the press made one jog step instead of dragging to the cursor at 3000.
    EXPECT_EQ(slider->Value(), 1);
    EXPECT_EQ(Increment()->ToolTipText(), QStringLiteral("Volume"));
}

// ---- Jogs and auto-repeat --------------------------------------------------------------

TEST_F(SliderInputTest, HoldingAJogRepeatsAfter500msThenEvery30msUntilRelease)
{
    QSignalSpy changes(slider, &VkControl::Change);
    // The press steps once and arms the timer at 500 ms; the first tick steps and drops the
    // interval to 30 ms. Four changes means the press plus three ticks.
    Press(Increment());
    EXPECT_EQ(slider->Value(), 1);
    ASSERT_TRUE(RepeatTimer()->Enabled());
    EXPECT_EQ(RepeatTimer()->Interval(), 500);

    Tick();
    EXPECT_EQ(slider->Value(), 2);
    EXPECT_EQ(RepeatTimer()->Interval(), 30);
    Tick();
    Tick();
    EXPECT_EQ(slider->Value(), 4);
    EXPECT_EQ(changes.count(), 4);

    const qint32 stoppedId = RepeatTimer()->id();
    Release(Increment());
    EXPECT_FALSE(RepeatTimer()->Enabled());
    // A tick that comes late with the stopped timer's id must not step again.
    MCTTimeProcs::TimerProc(0, MCTTimeProcs::MsgTimer, stoppedId, 0);
    EXPECT_EQ(slider->Value(), 4);

    // The next press starts over with the long first delay.
    Press(Decrement());
    EXPECT_EQ(slider->Value(), 3);
    EXPECT_EQ(RepeatTimer()->Interval(), 500);
    Release(Decrement());
}

TEST_F(SliderInputTest, RepeatAddsWhatThePressChanged)
{
    // With Step and MinInterval at 5, the press adds 5 and each repeat adds the same amount.
    slider->SetMinInterval(5);
    slider->SetStep(5);
    slider->SetValue(10);
    Press(Increment());
    EXPECT_EQ(slider->Value(), 15);
    Tick();
    EXPECT_EQ(slider->Value(), 20);
    Release(Increment());

    // Direction 2: the increment jog lowers the value, and so do its repeats.
    slider->SetDirection(vktSBRightToLeft);
    // Starting at 20, the press lowers the value to 15 and the tick to 10.
    Press(Increment());
    Tick();
    EXPECT_EQ(slider->Value(), 10);
    Release(Increment());
}

TEST_F(SliderInputTest, HoldingAJogAtTheEndRaisesNothingButMouseEvents)
{
    // At Max 100, neither the press nor the ticks raise Change or propertyChanged, but MouseDown
    // is still raised once.
    slider->SetValue(100);
    QSignalSpy changes(slider, &VkControl::Change);
    QSignalSpy notices(slider, &VkControl::propertyChanged);
    int downs = 0;
    QObject::connect(slider, &VkControl::MouseDown, [&](VkMouseArgs&) { ++downs; });
    Press(Increment());
    Tick();
    Tick();
    Release(Increment());
    EXPECT_EQ(slider->Value(), 100);
    EXPECT_EQ(changes.count(), 0);
    EXPECT_EQ(notices.count(), 0);
    EXPECT_EQ(downs, 1);
}

TEST_F(SliderInputTest, OtherButtonsNeitherStepNorRepeatButTheirReleaseStopsTheRepeat)
{
    // A right press neither steps nor arms the timer, yet a right release, even on the other jog,
    // stops a repeat begun with the left button.
    Press(Increment(), Qt::RightButton);
    EXPECT_EQ(slider->Value(), 0);
    EXPECT_FALSE(RepeatTimer()->Enabled());
    Release(Increment(), Qt::RightButton);

    Press(Increment());
    ASSERT_TRUE(RepeatTimer()->Enabled());
    Release(Decrement(), Qt::RightButton);
    EXPECT_FALSE(RepeatTimer()->Enabled());
}

TEST_F(SliderInputTest, DesignModeBlocksJogsButNotKeysOrWheel)
{
    ShowWindow();
    slider->SetValue(50);
    slider->SetDesignMode(true);
    // In design mode the jog is ignored, while Right arrow on the thumb and a wheel message each
    // still step once.
    Press(Increment());
    EXPECT_EQ(slider->Value(), 50);
    EXPECT_FALSE(RepeatTimer()->Enabled());
    Release(Increment());

    QTest::keyClick(Thumb(), Qt::Key_Right);
    EXPECT_EQ(slider->Value(), 51);
    Wheel(120);
    EXPECT_EQ(slider->Value(), 52);
}

TEST_F(SliderInputTest, HidingTheSliderStopsTheRepeat)
{
    ShowWindow();
    Press(Increment());
    ASSERT_TRUE(RepeatTimer()->Enabled());
    // Hiding both disables the repeat timer and removes the wheel hook from the slider's window.
    slider->SetVisible(false);
    EXPECT_FALSE(RepeatTimer()->Enabled());
    EXPECT_FALSE(MSubclass::IsHooked(slider->hWnd()));
}

// ---- Keys ------------------------------------------------------------------------------

struct KeyCase {
    qint32 direction;
    Qt::Key key;
    double expected; // from 50
};

class SliderKeyTest : public SliderInputTest, public ::testing::WithParamInterface<KeyCase> {};

TEST_P(SliderKeyTest, ArrowsOfTheAxisStepOnTheThumbAndOnTheSurface)
{
    const KeyCase& c = GetParam();
    slider->SetDirection(c.direction);
    // Each key is tried on the thumb and on the slider itself; the counter is disconnected each
    // time, so exactly one KeyDown is expected per target.
    for (QWidget* target : {static_cast<QWidget*>(Thumb()), static_cast<QWidget*>(slider)}) {
        slider->SetValue(50);
        int keyDowns = 0;
        const auto counter = QObject::connect(slider, &VkControl::KeyDown, [&](VkKeyArgs&) { ++keyDowns; });
        QTest::keyClick(target, c.key);
        QObject::disconnect(counter);
        EXPECT_EQ(slider->Value(), c.expected) << target->objectName().toStdString();
        EXPECT_EQ(keyDowns, 1);
    }
}

INSTANTIATE_TEST_SUITE_P(
    EveryDirection, SliderKeyTest,
    ::testing::Values(KeyCase{vktSBLeftToRight, Qt::Key_Left, 49}, KeyCase{vktSBLeftToRight, Qt::Key_Right, 51},
                      KeyCase{vktSBLeftToRight, Qt::Key_Up, 50}, KeyCase{vktSBLeftToRight, Qt::Key_Down, 50},
                      KeyCase{vktSBRightToLeft, Qt::Key_Left, 51}, KeyCase{vktSBRightToLeft, Qt::Key_Right, 49},
                      KeyCase{vktSBRightToLeft, Qt::Key_Down, 50}, KeyCase{vktSBTopToBottom, Qt::Key_Up, 49},
                      KeyCase{vktSBTopToBottom, Qt::Key_Down, 51}, KeyCase{vktSBTopToBottom, Qt::Key_Left, 50},
                      KeyCase{vktSBBottomtoTop, Qt::Key_Up, 51}, KeyCase{vktSBBottomtoTop, Qt::Key_Down, 49},
                      KeyCase{vktSBBottomtoTop, Qt::Key_Right, 50}, KeyCase{vktSBLeftToRight, Qt::Key_Space, 50}));

TEST_F(SliderInputTest, KeyDownReachesTheHostAfterTheStep)
{
    slider->SetValue(50);
    double seen = -1;
    // The handler sees the value already stepped to 51, and rewriting KeyCode to Left does not
    // undo it; the key goes to the increment jog.
    QObject::connect(slider, &VkControl::KeyDown, [&](VkKeyArgs& args) {
        seen = slider->Value();
        args.KeyCode = MVbKeys::vbKeyLeft;
    });
    QTest::keyClick(Increment(), Qt::Key_Right);
    EXPECT_EQ(seen, 51);
    EXPECT_EQ(slider->Value(), 51);
}

// ---- Wheel ------------------------------------------------------------------------------

struct WheelCase {
    qint32 direction;
    qint16 distance; // above 0: turned away from the user
    double expected; // from 50
};

class SliderWheelTest : public SliderInputTest, public ::testing::WithParamInterface<WheelCase> {};

TEST_P(SliderWheelTest, OneStepPerMessageTowardsTheWheelsTurn)
{
    const WheelCase& c = GetParam();
    ShowWindow();
    slider->SetDirection(c.direction);
    slider->SetValue(50);
    Wheel(c.distance);
    EXPECT_EQ(slider->Value(), c.expected);
}

INSTANTIATE_TEST_SUITE_P(
    EveryDirection, SliderWheelTest,
    ::testing::Values(WheelCase{vktSBLeftToRight, 120, 51}, WheelCase{vktSBLeftToRight, -120, 49},
                      WheelCase{vktSBLeftToRight, 360, 51}, WheelCase{vktSBRightToLeft, 120, 49},
                      WheelCase{vktSBRightToLeft, -240, 51}, WheelCase{vktSBTopToBottom, 120, 49},
                      WheelCase{vktSBTopToBottom, -120, 51}, WheelCase{vktSBBottomtoTop, 120, 51},
                      WheelCase{vktSBBottomtoTop, -120, 49}));

TEST_F(SliderInputTest, RealWheelEventStepsOnce)
{
    ShowWindow();
    slider->SetValue(50);
    const QPointF at(10, 10);
    // A real event with an angle delta of 360 still steps only once.
    QWheelEvent wheel(at, slider->mapToGlobal(at), QPoint(), QPoint(0, 360), Qt::NoButton, Qt::NoModifier,
                      Qt::NoScrollPhase, false);
    QApplication::sendEvent(slider, &wheel);
    EXPECT_EQ(slider->Value(), 51);
}

TEST_F(SliderInputTest, OtherMessagesAreIgnored)
{
    ShowWindow();
    slider->SetValue(50);
    // A different message number with the same wParam must leave the value alone.
    MSubclass::WindowProc(slider->hWnd(), 0x0200, WheelParam(120), 0);
    EXPECT_EQ(slider->Value(), 50);
}

TEST_F(SliderInputTest, WheelIsWatchedOnlyAtRunTimeAndByOneHook)
{
    ShowWindow();
    // The hook is there once shown, stays after hiding and showing again, and the VkCSubclass
    // child has a window handle; a slider added in design mode gets no hook.
    EXPECT_TRUE(MSubclass::IsHooked(slider->hWnd()));
    slider->SetVisible(false);
    slider->SetVisible(true);
    EXPECT_TRUE(MSubclass::IsHooked(slider->hWnd()));
    EXPECT_NE(slider->findChild<VkCSubclass*>()->hWnd(), 0);

    window.SetUserMode(false);
    VkSlider* designed = Add(3600, 840);
    EXPECT_FALSE(MSubclass::IsHooked(designed->hWnd()));
}

// ---- Focus ------------------------------------------------------------------------------

TEST_F(SliderInputTest, FocusAlwaysEndsOnTheThumb)
{
    ShowWindow();
    window.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));

    // The focused widget itself: hasFocus() of a jog would follow its proxy.
    slider->SetFocus();
    // Focus given to the slider, given to the decrement jog, or set by a click on the increment
    // jog always lands on the thumb; clearFocus in between makes each check start with the thumb
    // unfocused.
    EXPECT_EQ(QApplication::focusWidget(), Thumb());
    Thumb()->clearFocus();
    Decrement()->SetFocus();
    EXPECT_EQ(QApplication::focusWidget(), Thumb());
    Thumb()->clearFocus();
    QTest::mouseClick(Increment(), Qt::LeftButton);
    EXPECT_EQ(QApplication::focusWidget(), Thumb());
}

} // namespace
