#include "buttons/VkColorButton.h"

#include "core/MSeams.h"
#include "core/VkCCaption.h"
#include "core/VkHostWindow.h"

#include <QApplication>
#include <QMouseEvent>
#include <QStyleHints>
#include <QTest>

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <ostream>

// Double clicks as the window system delivers them (through the window, with
// Qt's own double-click detection) and as other sources send them (a press
// followed by a DblClick event for it).

namespace {

// Records each event of a button with the Value its handler reads, while
// the log lives. (Clicks through the window move the focus, whose loss
// notifies "BorderStyle"; notifications are left to the button's own tests.)
class EventLog {
public:
    explicit EventLog(VkColorButton* button)
    {
        const auto add = [this, button](const char* what) {
            entries.append(QStringLiteral("%1 %2").arg(QLatin1String(what)).arg(button->Value()));
        };
        QObject::connect(button, &VkControl::MouseDown, &context, [add](VkMouseArgs&) { add("MouseDown"); });
        QObject::connect(button, &VkControl::MouseUp, &context, [add](VkMouseArgs&) { add("MouseUp"); });
        QObject::connect(button, &VkControl::Click, &context, [add] { add("Click"); });
        QObject::connect(button, &VkControl::DblClick, &context, [add] { add("DblClick"); });
    }
    qsizetype Count(const QString& event) const
    {
        return std::count_if(entries.begin(), entries.end(),
                             [&](const QString& entry) { return entry.startsWith(event + u' '); });
    }
    QStringList entries;

private:
    QObject context;
};

// Event sequences compared as one text, so a failure shows them readably.
std::string Text(const QStringList& entries)
{
    return entries.join(QStringLiteral(", ")).toStdString();
}

const QStringList kPushDouble{"MouseDown -1", "MouseUp 0", "Click 0", "DblClick 0", "MouseUp 0"};
const QStringList kToggleDouble{"MouseDown 0", "MouseUp 0", "Click -1", "DblClick -1", "MouseUp -1"};
const QStringList kPushTwoClicks{"MouseDown -1", "MouseUp 0", "Click 0", "MouseDown -1", "MouseUp 0", "Click 0"};
const QStringList kToggleTwoClicks{"MouseDown 0", "MouseUp 0", "Click -1", "MouseDown -1", "MouseUp -1", "Click 0"};

// Where on the button the mouse acts: beside the caption (the surface) or on
// the caption label, whose events the button re-raises.
enum class Spot { Surface, Caption };

// A shown window with a push button and a toggle button of 1200 x 450 twips.
class DoubleClickTest : public ::testing::Test {
public: // the sequence drivers below use it
    void SetUp() override
    {
        MSeams::SetTextMeasurer([](const QString& text, const QFont&, int, bool) {
            return QSize(text.isEmpty() ? 0 : 40, 13);
        });
        window.SetClientSize(6000, 3000);
        push = Add(QStringLiteral("cmdPush"), 120, vktButton);
        toggle = Add(QStringLiteral("cmdToggle"), 720, vktToggle);
        window.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    }
    void TearDown() override { MSeams::SetTextMeasurer({}); }

    VkColorButton* Add(const QString& name, double top, qint32 behavior)
    {
        auto* button = qobject_cast<VkColorButton*>(
            window.AddControl(QStringLiteral("VkColorButton"), name, -1, nullptr, 120, top, 1200, 450));
        button->SetBehavior(behavior);
        return button;
    }

    // The widget that takes the mouse at the spot, and the point on it.
    static QWidget* Target(VkColorButton* button, Spot spot)
    {
        if (spot == Spot::Surface)
            return button;
        return const_cast<VkCCaption*>(button->CaptionLabel());
    }
    static QPoint At(VkColorButton* button, Spot spot)
    {
        return spot == Spot::Surface ? QPoint(3, 3) : Target(button, spot)->rect().center();
    }
    QPoint InWindow(VkColorButton* button, Spot spot) const
    {
        return Target(button, spot)->mapTo(&window, At(button, spot));
    }

    // Press and release pairs sent through the window system, the n-th pair
    // pressed at the n-th offset (ms) from a fresh start of the clock.
    void ClicksThroughTheWindow(VkColorButton* button, Spot spot, std::initializer_list<int> pressedAt,
                                Qt::MouseButton second = Qt::LeftButton)
    {
        QWindow* handle = window.windowHandle();
        const QPointF local = InWindow(button, spot);
        const QPointF global = handle->mapToGlobal(local);
        const int start = QTest::lastMouseTimestamp + 10000;
        int last = start;
        Qt::MouseButton mouseButton = Qt::LeftButton;
        for (int offset : pressedAt) {
            last = start + offset;
            qt_handleMouseEvent(handle, local, global, mouseButton, mouseButton, QEvent::MouseButtonPress, {},
                                last);
            qt_handleMouseEvent(handle, local, global, Qt::NoButton, mouseButton, QEvent::MouseButtonRelease, {},
                                last + 20);
            mouseButton = second;
        }
        QApplication::processEvents();
        // Keep QTest's clock ahead, so later QTest input makes no double click.
        QTest::lastMouseTimestamp = last + 20 + QTest::mouseDoubleClickInterval;
    }

    // A left-button event made by hand, sent straight to the widget.
    static void Send(QWidget* target, QEvent::Type type, QPoint at, quint64 timestamp)
    {
        const Qt::MouseButtons held = type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton;
        QMouseEvent event(type, QPointF(at), target->mapToGlobal(QPointF(at)), Qt::LeftButton, held,
                          Qt::NoModifier);
        event.setTimestamp(timestamp);
        QApplication::sendEvent(target, &event);
    }

    // The full sequence some sources send: Press, Release, Press, DblClick,
    // Release, the second press 120 ms after the first.
    static void HandMadeDoubleClick(VkColorButton* button, Spot spot)
    {
        const quint64 secondAfter = 120;
        QWidget* target = Target(button, spot);
        const QPoint at = At(button, spot);
        const quint64 start = 5000000;
        Send(target, QEvent::MouseButtonPress, at, start);
        Send(target, QEvent::MouseButtonRelease, at, start + 40);
        Send(target, QEvent::MouseButtonPress, at, start + secondAfter);
        Send(target, QEvent::MouseButtonDblClick, at, start + secondAfter);
        Send(target, QEvent::MouseButtonRelease, at, start + secondAfter + 40);
    }

    VkHostWindow window;
    VkColorButton* push = nullptr;
    VkColorButton* toggle = nullptr;
};

struct Driver {
    const char* name;
    std::function<void(DoubleClickTest&, VkColorButton*, Spot)> drive;
};

void PrintTo(const Driver& driver, std::ostream* out)
{
    *out << driver.name;
}

class DoubleClickSequenceTest : public DoubleClickTest, public ::testing::WithParamInterface<Driver> {};

// Qt's widget windows deliver the second click as a DblClick event alone;
// other sources send its press and then the DblClick event. Either way the
// second click of a double click raises DblClick in place of MouseDown,
// changes no Value, and its release makes no Click.
TEST_P(DoubleClickSequenceTest, SecondClickRaisesDblClickInPlaceOfMouseDown)
{
    for (Spot spot : {Spot::Surface, Spot::Caption}) {
        SCOPED_TRACE(spot == Spot::Surface ? "surface" : "caption");
        push->SetValue(0);
        toggle->SetValue(0);
        EventLog pushLog(push);
        EventLog toggleLog(toggle);
        GetParam().drive(*this, push, spot);
        GetParam().drive(*this, toggle, spot);
        EXPECT_EQ(Text(pushLog.entries), Text(kPushDouble));
        EXPECT_EQ(Text(toggleLog.entries), Text(kToggleDouble));
        EXPECT_EQ(push->Value(), 0);
        EXPECT_EQ(toggle->Value(), -1);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Sources, DoubleClickSequenceTest,
    ::testing::Values(
        Driver{"WindowSystemDoubleClick",
               [](DoubleClickTest& t, VkColorButton* b, Spot s) {
                   QTest::mouseDClick(t.window.windowHandle(), Qt::LeftButton, {}, t.InWindow(b, s));
               }},
        Driver{"TwoQuickClicksThroughTheWindow",
               [](DoubleClickTest& t, VkColorButton* b, Spot s) { t.ClicksThroughTheWindow(b, s, {0, 150}); }},
        Driver{"HandMadePressReleasePressDblClickRelease",
               [](DoubleClickTest&, VkColorButton* b, Spot s) { DoubleClickTest::HandMadeDoubleClick(b, s); }},
        Driver{"WidgetLevelDblClickWithoutSecondPress",
               [](DoubleClickTest&, VkColorButton* b, Spot s) {
                   QWidget* target = DoubleClickTest::Target(b, s);
                   QTest::mouseClick(target, Qt::LeftButton, {}, DoubleClickTest::At(b, s));
                   QTest::mouseDClick(target, Qt::LeftButton, {}, DoubleClickTest::At(b, s));
                   QTest::mouseRelease(target, Qt::LeftButton, {}, DoubleClickTest::At(b, s));
               }}),
    [](const ::testing::TestParamInfo<Driver>& info) { return std::string(info.param.name); });

TEST_F(DoubleClickTest, ClicksFurtherApartThanTheIntervalAreTwoClicks)
{
    const int interval = QGuiApplication::styleHints()->mouseDoubleClickInterval();
    EventLog pushLog(push);
    EventLog toggleLog(toggle);
    ClicksThroughTheWindow(push, Spot::Surface, {0, interval + 100});
    ClicksThroughTheWindow(toggle, Spot::Surface, {0, interval + 100});
    EXPECT_EQ(Text(pushLog.entries), Text(kPushTwoClicks));
    EXPECT_EQ(Text(toggleLog.entries), Text(kToggleTwoClicks));
}

TEST_F(DoubleClickTest, AThirdQuickClickIsAPlainClickAgain)
{
    EventLog log(toggle);
    ClicksThroughTheWindow(toggle, Spot::Surface, {0, 100, 200});
    EXPECT_EQ(Text(log.entries), Text(kToggleDouble + QStringList({"MouseDown -1", "MouseUp -1", "Click 0"})));
    EXPECT_EQ(log.Count("Click"), 2);
    EXPECT_EQ(log.Count("DblClick"), 1);
}

TEST_F(DoubleClickTest, ASecondPressOfAnotherButtonIsNoDoubleClick)
{
    EventLog log(push);
    ClicksThroughTheWindow(push, Spot::Surface, {0, 100}, Qt::RightButton);
    EXPECT_EQ(Text(log.entries), Text(kPushTwoClicks));
}

// A hand-made press that cannot pair with the first one: too late, too far
// away, or without a timestamp (made by code that does not time its input).
// Its DblClick event still raises DblClick, after the MouseDown it made.
TEST_F(DoubleClickTest, HandMadePressThatIsNoDoubleClickStillRaisesTheFollowingDblClick)
{
    const int interval = QGuiApplication::styleHints()->mouseDoubleClickInterval();
    const int distance = QGuiApplication::styleHints()->mouseDoubleClickDistance();
    const struct {
        const char* name;
        quint64 firstAt, secondAt;
        QPoint secondOffset;
    } cases[] = {
        {"late", 1000, 1000 + quint64(interval), {}},
        {"far", 1000, 1100, QPoint(distance + 1, 0)},
        {"untimed", 0, 0, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EventLog log(toggle);
        const QPoint at(3, 3);
        Send(toggle, QEvent::MouseButtonPress, at, c.firstAt);
        Send(toggle, QEvent::MouseButtonRelease, at, c.firstAt);
        Send(toggle, QEvent::MouseButtonPress, at + c.secondOffset, c.secondAt);
        Send(toggle, QEvent::MouseButtonDblClick, at + c.secondOffset, c.secondAt);
        Send(toggle, QEvent::MouseButtonRelease, at + c.secondOffset, c.secondAt);
        const QStringList expected{"MouseDown 0",  "MouseUp 0",   "Click -1",
                                   "MouseDown -1", "DblClick -1", "MouseUp -1"};
        EXPECT_EQ(Text(log.entries), Text(expected));
        toggle->SetValue(0);
    }
}

TEST_F(DoubleClickTest, UntimedPressesWithoutDblClickStayTwoClicks)
{
    EventLog log(push);
    for (int i = 0; i < 2; ++i) {
        Send(push, QEvent::MouseButtonPress, QPoint(3, 3), 0);
        Send(push, QEvent::MouseButtonRelease, QPoint(3, 3), 0);
    }
    EXPECT_EQ(Text(log.entries), Text(kPushTwoClicks));
}

} // namespace
