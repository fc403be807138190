#include "buttons/VkColorButton.h"
#include "core/VkCShape.h"
#include "core/VkHostWindow.h"

#include <QApplication>
#include <QTest>

#include <gtest/gtest.h>

namespace {

// A window opening hands its first control the focus as it becomes active.
// That is the button's focus like any other: the focus mark replaces the
// border line at once, as it does when the focus arrives by Tab or a click,
// so the user sees which command holds the focus when the window opens.
TEST(ColorButtonFocus, FirstFocusOfAnOpeningWindowShowsTheFocusMark)
{
    VkHostWindow window;
    window.SetClientSize(3000, 1500);
    auto* first = qobject_cast<VkColorButton*>(window.AddControl(
        QStringLiteral("VkColorButton"), QStringLiteral("cmdFirst"), -1, nullptr, 120, 120, 1200, 450));
    auto* second = qobject_cast<VkColorButton*>(window.AddControl(
        QStringLiteral("VkColorButton"), QStringLiteral("cmdSecond"), -1, nullptr, 120, 720, 1200, 450));
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    first->SetShowFocus(2);

    window.show();
    window.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    ASSERT_EQ(QApplication::focusWidget(), first);

    EXPECT_TRUE(first->FocusShape()->isVisible());
    EXPECT_EQ(first->BorderShape()->BorderStyle(), VkCShape::BorderNone);
}

} // namespace
