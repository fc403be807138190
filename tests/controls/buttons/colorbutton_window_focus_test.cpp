/*
 * Checks that moving activation to another top-level window and back leaves a focused colour
 * button's focus mark shown, keeps its border at BorderNone, and emits no propertyChanged. The
 * button is the window's only control, so it takes the focus once the window is active.
 */
#include "buttons/VkColorButton.h"
#include "core/VkCShape.h"
#include "core/VkHostWindow.h"

#include <QApplication>
#include <QTest>

#include <gtest/gtest.h>

namespace {

// The focus leaving with the window's activation is no focus change of the
// button: its mark stays, and neither the leave nor the return notifies.
TEST(ColorButtonWindowFocus, SwitchingWindowsKeepsTheFocusMark)
{
    VkHostWindow window;
    window.SetClientSize(3000, 1500);
    // The button is placed at 120, 120 twips and is 1200 x 450 twips. The cast yields null if the
    // window creates a control of another class.
    auto* button = qobject_cast<VkColorButton*>(window.AddControl(
        QStringLiteral("VkColorButton"), QStringLiteral("cmdOnly"), -1, nullptr, 120, 120, 1200, 450));
    ASSERT_NE(button, nullptr);
    window.show();
    window.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    ASSERT_EQ(QApplication::focusWidget(), button);
    ASSERT_TRUE(button->FocusShape()->isVisible());
    QStringList changes;
    // From here on, any property notification is recorded, so the final check covers both the
    // window switch and the return.
    QObject::connect(button, &VkControl::propertyChanged, button, [&](const QString& name) { changes << name; });

    QWidget otherWindow;
    otherWindow.resize(100, 50);
    otherWindow.show();
    // Activating a second window takes the application focus away from the button without any
    // focus request aimed at it.
    otherWindow.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&otherWindow));
    EXPECT_TRUE(button->FocusShape()->isVisible());

    window.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    EXPECT_TRUE(button->FocusShape()->isVisible());
    EXPECT_EQ(button->BorderShape()->BorderStyle(), VkCShape::BorderNone);
    EXPECT_TRUE(changes.isEmpty());
}

} // namespace
