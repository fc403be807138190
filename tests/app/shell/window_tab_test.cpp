#include "ProgramWindows.h"
#include "lists/VkChoiceList.h"
#include "shell/CTextBox.h"
#include "text/VkCTextEditBase.h"

#include <QApplication>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTest>
#include <QWindow>

#include <gtest/gtest.h>

namespace {

using namespace ProgramWindows;

bool IsTextField(const VkControl* control)
{
    return qobject_cast<const VkCTextEditBase*>(control) || qobject_cast<const CTextBox*>(control)
           || qobject_cast<const VkChoiceList*>(control);
}

// Empties a field's box that takes typing; false for any other widget.
bool ClearTypingBox(QWidget* box)
{
    if (auto* line = qobject_cast<QLineEdit*>(box); line && !line->isReadOnly()) {
        line->clear();
        return true;
    }
    if (auto* lines = qobject_cast<QPlainTextEdit*>(box); lines && !lines->isReadOnly()) {
        lines->clear();
        return true;
    }
    return false;
}

QString BoxText(const QWidget* box)
{
    if (const auto* line = qobject_cast<const QLineEdit*>(box))
        return line->text();
    return qobject_cast<const QPlainTextEdit*>(box)->toPlainText();
}

// The table's order column: the controls in order, and which are stops.
class WindowTabTest : public ProgramWindowTest {
protected:
    void SetUp() override
    {
        ProgramWindowTest::SetUp();
        if (HasFatalFailure())
            return;
        const QString table = QString::fromLatin1(std::get<0>(GetParam()).order);
        for (const QString& entry : table.split(u' ', Qt::SkipEmptyParts)) {
            stops << entry.startsWith(u'*');
            order << (stops.last() ? entry.mid(1) : entry);
        }
    }

    // What repeated presses of Tab (Shift+Tab) should reach from position
    // from of the order: the next stop each time, wrapping; with no other
    // stop the focus stays.
    QStringList ExpectedWalk(qsizetype from, bool forward, int presses) const
    {
        QStringList walk;
        const qsizetype count = order.size();
        qsizetype at = from;
        for (int press = 0; press < presses; ++press) {
            qsizetype next = at;
            do
                next = (next + (forward ? 1 : count - 1)) % count;
            while (!stops.at(next) && next != at);
            at = next;
            walk << order.at(at);
        }
        return walk;
    }
    void Press(bool forward)
    {
        if (forward)
            QTest::keyClick(window->windowHandle(), Qt::Key_Tab);
        else
            QTest::keyClick(window->windowHandle(), Qt::Key_Backtab, Qt::ShiftModifier);
    }

    QStringList order;
    QList<bool> stops;
};

TEST_P(WindowTabTest, TheTableNamesEveryTextFieldOfTheWindow)
{
    QStringList fields;
    for (VkControl* control : window->Controls()) {
        if (IsTextField(control))
            fields << ControlLabel(control);
    }
    QStringList listed;
    for (qsizetype at = 0; at < order.size(); ++at) {
        if (!stops.at(at))
            listed << order.at(at);
    }
    fields.sort();
    listed.sort();
    EXPECT_EQ(fields.join(u' ').toStdString(), listed.join(u' ').toStdString());
}

TEST_P(WindowTabTest, TabAndShiftTabWalkTheStopsAndTypingFollowsTheFocus)
{
    const int presses = qMax(2, int(stops.count(true)) + 1);
    int started = 0;
    for (qsizetype from = 0; from < order.size(); ++from) {
        VkControl* start = Named(order.at(from));
        ASSERT_NE(start, nullptr) << order.at(from).toStdString();
        QWidget* box = FocusTarget(start);
        // A field the window shows disabled or hidden takes no focus.
        if (!box->isEnabled() || !box->isVisibleTo(window.get()))
            continue;
        ++started;
        for (const bool forward : {true, false}) {
            SCOPED_TRACE(QStringLiteral("%1 from %2").arg(forward ? "Tab" : "Shift+Tab", order.at(from)).toStdString());
            start->SetFocus();
            ASSERT_EQ(FocusHolder(), order.at(from));
            QStringList walk;
            for (int press = 0; press < presses; ++press) {
                Press(forward);
                walk << FocusHolder();
            }
            EXPECT_EQ(walk.join(u' ').toStdString(), ExpectedWalk(from, forward, presses).join(u' ').toStdString());

            // A character typed after one press reaches the control that
            // then has the focus; a field that kept it takes the character.
            start->SetFocus();
            Press(forward);
            QWidget* focus = QApplication::focusWidget();
            ASSERT_NE(focus, nullptr);
            const bool typing = focus == box && ClearTypingBox(box);
            const QString before = typing ? BoxText(box) : QString();
            KeyWatch watch;
            QTest::keyClick(window->windowHandle(), '1');
            EXPECT_EQ(watch.reached, focus);
            // The window may show the digit its own way (a statistic shows
            // the value the unit keeps), but the field changes.
            if (typing) {
                EXPECT_NE(BoxText(box), before);
            }
        }
    }
    EXPECT_EQ(started > 0, !order.isEmpty());
}

// The window system gives a window that opens its first focus: it lands
// on a tab stop or, with none, nowhere; Tab goes on from there.
TEST_P(WindowTabTest, TheOpeningFocusIsOnAStopAndTabGoesOnFromIt)
{
    QStringList stopNames;
    for (qsizetype at = 0; at < order.size(); ++at) {
        if (stops.at(at))
            stopNames << order.at(at);
    }
    const QString none = QStringLiteral("(none)");
    EXPECT_EQ(stopNames.isEmpty() ? none : stopNames.first(), FocusHolder());
    for (const bool forward : {true, false}) {
        Press(forward);
        EXPECT_TRUE((stopNames.isEmpty() ? QStringList{none} : stopNames).contains(FocusHolder()))
            << FocusHolder().toStdString();
    }
}

INSTANTIATE_TEST_SUITE_P(Windows, WindowTabTest, AllWindowsInBothSkins(), WindowAndSkinName);

} // namespace
