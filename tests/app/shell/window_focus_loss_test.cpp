#include "ProgramWindows.h"

#include <QApplication>
#include <QTest>
#include <QWindow>

#include <gtest/gtest.h>

#include <algorithm>

namespace {

using namespace ProgramWindows;

// Every control of a window that can hold the focus (by Tab or by a
// click), given the focus and then hidden, and given it again and then
// disabled: the focus goes on to a tab stop or, with none, leaves the keys
// to the window; Tab and Escape go on working.
class WindowFocusLossTest : public ProgramWindowTest {
protected:
    bool Shown(const QWidget* widget) const { return widget->isVisibleTo(window.get()) && widget->isEnabled(); }
    bool CanTakeFocus(VkControl* control) const
    {
        return control->focusPolicy() != Qt::NoFocus && Shown(control) && Shown(FocusTarget(control));
    }
    bool IsStop(VkControl* control) const { return control->TabStop() && CanTakeFocus(control); }
    bool HasStop() const
    {
        const QList<VkControl*> controls = window->Controls();
        return std::any_of(controls.begin(), controls.end(), [this](VkControl* c) { return IsStop(c); });
    }
    // The focus is on a stop, or, with none, on no widget (keys reach the
    // window itself); never on a hidden or disabled widget.
    void ExpectFocusOnAStopOrNowhere(const char* when) const
    {
        QWidget* focus = QApplication::focusWidget();
        if (!HasStop()) {
            EXPECT_EQ(focus, nullptr) << when << ": " << FocusHolder().toStdString();
            return;
        }
        const QList<VkControl*> controls = window->Controls();
        const bool onStop = std::any_of(controls.begin(), controls.end(),
                                        [&](VkControl* c) { return IsStop(c) && FocusTarget(c) == focus; });
        EXPECT_TRUE(onStop) << when << ": " << FocusHolder().toStdString();
    }
};

TEST_P(WindowFocusLossTest, TheFocusOfAControlThatGoesMovesOnAndTheKeysStillWork)
{
    // Escape is seen reaching the cancel control by its Click alone, so that
    // the window does not close.
    VkControl* cancel = window->CancelControl();
    int cancelClicks = 0;
    if (cancel) {
        QObject::disconnect(cancel, &VkControl::Click, nullptr, nullptr);
        QObject::connect(cancel, &VkControl::Click, [&cancelClicks] { ++cancelClicks; });
    }

    QList<VkControl*> candidates;
    for (VkControl* control : window->Controls()) {
        if (CanTakeFocus(control))
            candidates << control;
    }
    for (VkControl* control : std::as_const(candidates)) {
        for (const bool hide : {true, false}) {
            SCOPED_TRACE(QStringLiteral("%1 %2").arg(ControlLabel(control), hide ? "hidden" : "disabled").toStdString());
            // The window may have disabled it in answer to an earlier step.
            if (!CanTakeFocus(control))
                continue;
            control->SetFocus();
            ASSERT_EQ(QApplication::focusWidget(), FocusTarget(control));

            hide ? control->SetVisible(false) : control->SetEnabled(false);
            ExpectFocusOnAStopOrNowhere("taken away");

            QTest::keyClick(window->windowHandle(), Qt::Key_Tab);
            ExpectFocusOnAStopOrNowhere("Tab");

            QWidget* focus = QApplication::focusWidget();
            const bool cancels = cancel && cancel->isEnabled() && cancel->isVisibleTo(window.get());
            const int clicksBefore = cancelClicks;
            KeyWatch watch;
            QTest::keyClick(window->windowHandle(), Qt::Key_Escape);
            if (cancels)
                EXPECT_EQ(cancelClicks, clicksBefore + 1) << "Escape";
            else
                EXPECT_EQ(watch.reached, focus ? static_cast<QObject*>(focus) : window.get()) << "Escape";

            hide ? control->SetVisible(true) : control->SetEnabled(true);
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Windows, WindowFocusLossTest, AllWindowsInBothSkins(), WindowAndSkinName);

} // namespace
