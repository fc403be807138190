#include "core/MVbKeys.h"
#include "core/VkControl.h"

#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

// The events' by-reference arguments can be recorded with QSignalSpy, which
// keeps a copy of each argument as it was when the spy was called.

namespace {

TEST(EventArgsSpyTest, MouseEventsAreRecordedWithTheirArguments)
{
    VkControl control;
    control.resize(100, 40);
    QSignalSpy downs(&control, &VkControl::MouseDown);
    QSignalSpy ups(&control, &VkControl::MouseUp);
    ASSERT_TRUE(downs.isValid());

    QTest::mousePress(&control, Qt::RightButton, Qt::ShiftModifier, QPoint(10, 4));
    QTest::mouseRelease(&control, Qt::RightButton, Qt::ShiftModifier, QPoint(12, 6));

    ASSERT_EQ(downs.count(), 1);
    ASSERT_EQ(ups.count(), 1);
    const auto down = downs.at(0).at(0).value<VkMouseArgs>();
    EXPECT_EQ(down.Button, MVbKeys::vbRightButton);
    EXPECT_EQ(down.Shift, MVbKeys::vbShiftMask);
    EXPECT_FLOAT_EQ(down.X, 150);
    EXPECT_FLOAT_EQ(down.Y, 60);
    const auto up = ups.at(0).at(0).value<VkMouseArgs>();
    EXPECT_FLOAT_EQ(up.X, 180);
    EXPECT_FLOAT_EQ(up.Y, 90);
}

TEST(EventArgsSpyTest, KeyEventsAreRecordedAndHandlersStillChangeThem)
{
    VkControl control;
    // A handler connected before the spy drops the key; the spy sees that.
    QObject::connect(&control, &VkControl::KeyPress, &control, [](VkKeyPressArgs& args) { args.KeyAscii = 0; });
    QSignalSpy downs(&control, &VkControl::KeyDown);
    QSignalSpy presses(&control, &VkControl::KeyPress);
    QSignalSpy ups(&control, &VkControl::KeyUp);

    // QTest presses and releases Shift around the key.
    QTest::keyClick(&control, Qt::Key_A, Qt::ShiftModifier);

    ASSERT_EQ(downs.count(), 2);
    ASSERT_EQ(presses.count(), 1);
    ASSERT_EQ(ups.count(), 2);
    const auto down = downs.at(1).at(0).value<VkKeyArgs>();
    EXPECT_EQ(down.KeyCode, 65);
    EXPECT_EQ(down.Shift, MVbKeys::vbShiftMask);
    EXPECT_EQ(presses.at(0).at(0).value<VkKeyPressArgs>().KeyAscii, 0);
    EXPECT_EQ(ups.at(0).at(0).value<VkKeyArgs>().KeyCode, 65);
}

} // namespace
