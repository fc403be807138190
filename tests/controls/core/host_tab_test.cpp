#include "buttons/VkColorButton.h"
#include "core/VkHostWindow.h"
#include "lists/VkChoiceList.h"
#include "lists/VkEditList.h"
#include "text/VkTextEdit.h"

#include <QApplication>
#include <QLineEdit>
#include <QSignalSpy>
#include <QTest>
#include <QWindow>

#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <string>
#include <tuple>

namespace {

// Tab stops among every kind of control the window holds, added in another
// order than their TabIndex: the stops are tedFirst (0), cmbKind (6),
// sldLevel (7) and lstRows (9). The others are no stops: a label, a button
// and a field with TabStop false, a hidden button, a disabled field, a
// field inside a hidden frame.
const char* const kLayout = R"({
  "Width": 9000, "Height": 4000,
  "Controls": [
    {"Class": "VkTextEdit", "Name": "tedFirst", "Left": 120, "Top": 120, "Width": 2000, "Height": 375, "TabIndex": 0},
    {"Class": "VkLabel", "Name": "lblNote", "Left": 120, "Top": 600, "Width": 2000, "Height": 375, "TabIndex": 1},
    {"Class": "VkColorButton", "Name": "cmdNoStop", "Left": 120, "Top": 1080, "Width": 2000, "Height": 375,
     "TabIndex": 2, "TabStop": false},
    {"Class": "VkFrame", "Name": "frmBox", "Left": 2400, "Top": 120, "Width": 3000, "Height": 2000, "TabIndex": 3},
    {"Class": "VkEditList", "Name": "lstRows", "Container": "frmBox", "Left": 120, "Top": 300, "Width": 2700,
     "Height": 1500, "TabIndex": 9, "Properties": {"ShowTags": true}},
    {"Class": "VkColorButton", "Name": "cmdHidden", "Left": 120, "Top": 1560, "Width": 2000, "Height": 375,
     "TabIndex": 4, "Visible": false},
    {"Class": "VkTextEdit", "Name": "tedDisabled", "Left": 120, "Top": 2040, "Width": 2000, "Height": 375,
     "TabIndex": 5},
    {"Class": "VkChoiceList", "Name": "cmbKind", "Left": 120, "Top": 2520, "Width": 2000, "Height": 375, "TabIndex": 6},
    {"Class": "VkSlider", "Name": "sldLevel", "Left": 2400, "Top": 2520, "Width": 3000, "Height": 375, "TabIndex": 7},
    {"Class": "VkTextEdit", "Name": "tedLast", "Left": 120, "Top": 3000, "Width": 2000, "Height": 375,
     "TabIndex": 8, "TabStop": false},
    {"Class": "VkFrame", "Name": "frmGone", "Left": 5600, "Top": 120, "Width": 3000, "Height": 2000, "Visible": false},
    {"Class": "VkTextEdit", "Name": "tedInside", "Container": "frmGone", "Left": 120, "Top": 300, "Width": 2000,
     "Height": 375, "TabIndex": 10}
  ]
})";

// The widget that takes the focus for a control (a field's inner box).
QWidget* FocusTarget(QWidget* control)
{
    while (control->focusProxy())
        control = control->focusProxy();
    return control;
}

class HostTabTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        QString error;
        ASSERT_TRUE(window.LoadLayoutJson(kLayout, &error)) << error.toStdString();
        window.ControlAs<VkTextEdit>(QStringLiteral("tedDisabled"))->SetEnabled(false);
        window.show();
        window.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    }

    VkControl* Control(const char* name) const { return window.Control(QLatin1String(name)); }
    // Keys reach the focused widget as the window system delivers them.
    void Press(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
    {
        QTest::keyClick(window.windowHandle(), key, modifiers);
    }
    void Tab() { Press(Qt::Key_Tab); }
    void BackTab() { Press(Qt::Key_Backtab, Qt::ShiftModifier); }

    VkHostWindow window;
};

// Where the focus starts: a control's focus target or one of its inner
// widgets.
struct TabCase {
    const char* name;
    std::function<QWidget*(VkHostWindow&)> start;
    const char* afterTab;
    const char* afterBackTab;
};

std::ostream& operator<<(std::ostream& out, const TabCase& c)
{
    return out << c.name;
}

QWidget* TargetOf(VkHostWindow& window, const char* name)
{
    return FocusTarget(window.Control(QLatin1String(name)));
}

const TabCase kTabCases[] = {
    {"FirstStop", [](auto& w) { return TargetOf(w, "tedFirst"); }, "cmbKind", "lstRows"},
    {"ChoiceList", [](auto& w) { return TargetOf(w, "cmbKind"); }, "sldLevel", "tedFirst"},
    {"Slider", [](auto& w) { return TargetOf(w, "sldLevel"); }, "lstRows", "cmbKind"},
    {"EditListInAFrame", [](auto& w) { return TargetOf(w, "lstRows"); }, "tedFirst", "sldLevel"},
    // Controls that take the focus on a click but are no stops: Tab goes on
    // from their place in the order.
    {"ButtonThatIsNoStop", [](auto& w) { return TargetOf(w, "cmdNoStop"); }, "cmbKind", "tedFirst"},
    {"FieldThatIsNoStop", [](auto& w) { return TargetOf(w, "tedLast"); }, "lstRows", "sldLevel"},
    // Inner parts count as their control.
    {"ChoiceListDropButton",
     [](auto& w) {
         return w.Control(QStringLiteral("cmbKind"))->template findChild<VkColorButton*>(QStringLiteral("cmdList"));
     },
     "sldLevel", "tedFirst"},
    {"EditListTagColumn",
     [](auto& w) {
         return w.Control(QStringLiteral("lstRows"))->template findChild<QWidget*>(QStringLiteral("lstTags"));
     },
     "tedFirst", "sldLevel"},
    // No widget of the window holds the focus: from either end.
    {"Nothing", [](auto&) { return nullptr; }, "tedFirst", "lstRows"},
};

class HostTabMoves : public HostTabTest, public ::testing::WithParamInterface<TabCase> {};

TEST_P(HostTabMoves, TabAndShiftTabGoToTheNextStopInTabIndexOrder)
{
    for (const bool forward : {true, false}) {
        QWidget* start = GetParam().start(window);
        if (start) {
            start->setFocus(Qt::MouseFocusReason);
            ASSERT_EQ(QApplication::focusWidget(), start);
        } else if (QWidget* focus = QApplication::focusWidget()) {
            focus->clearFocus();
            ASSERT_EQ(QApplication::focusWidget(), nullptr);
        }
        forward ? Tab() : BackTab();
        const char* expected = forward ? GetParam().afterTab : GetParam().afterBackTab;
        EXPECT_EQ(QApplication::focusWidget(), TargetOf(window, expected)) << (forward ? "Tab" : "Shift+Tab");
    }
}

INSTANTIATE_TEST_SUITE_P(Starts, HostTabMoves, ::testing::ValuesIn(kTabCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(HostTabTest, RepeatedTabWalksTheStopsRoundInBothDirections)
{
    const auto walk = [this](bool forward) {
        std::string names;
        for (int press = 0; press < 5; ++press) {
            forward ? Tab() : BackTab();
            for (VkControl* control : window.Controls()) {
                if (FocusTarget(control) == QApplication::focusWidget())
                    names += control->Name().toStdString() + ' ';
            }
        }
        return names;
    };
    Control("tedFirst")->SetFocus();
    EXPECT_EQ(walk(true), "cmbKind sldLevel lstRows tedFirst cmbKind ");
    EXPECT_EQ(walk(false), "tedFirst lstRows sldLevel cmbKind tedFirst ");
}

TEST_F(HostTabTest, StopsFollowChangesOfTabStopVisibleEnabledAndTabIndex)
{
    Control("cmbKind")->SetTabStop(false);
    Control("sldLevel")->SetVisible(false);
    Control("tedLast")->SetTabStop(true);
    Control("tedFirst")->SetFocus();
    Tab();
    EXPECT_EQ(QApplication::focusWidget(), TargetOf(window, "tedLast"));

    Control("tedLast")->SetEnabled(false);
    Control("tedDisabled")->SetEnabled(true);
    Control("tedFirst")->SetFocus();
    Tab();
    EXPECT_EQ(QApplication::focusWidget(), TargetOf(window, "tedDisabled"));

    Control("lstRows")->SetTabIndex(1);
    Control("tedFirst")->SetFocus();
    Tab();
    EXPECT_EQ(QApplication::focusWidget(), TargetOf(window, "lstRows"));
}

// A field where Tab has nowhere to go keeps the focus, and what is typed
// next goes on into it.
struct StayCase {
    const char* name;
    bool fieldTabStop;
    bool otherTabStop;
    bool otherEnabled;
};

std::ostream& operator<<(std::ostream& out, const StayCase& c)
{
    return out << c.name;
}

class HostTabStays : public ::testing::TestWithParam<StayCase> {
protected:
    void Type(const char* text)
    {
        for (const char* key = text; *key; ++key)
            QTest::keyClick(window.windowHandle(), *key);
    }

    VkHostWindow window;
};

TEST_P(HostTabStays, FocusStaysInTheFieldAndTypingGoesOn)
{
    auto* field = qobject_cast<VkTextEdit*>(window.AddControl(QStringLiteral("VkTextEdit"), QStringLiteral("tedName"),
                                                              -1, nullptr, 120, 120, 2000, 375));
    auto* other = window.AddControl(QStringLiteral("VkColorButton"), QStringLiteral("cmdGo"), -1, nullptr, 120, 600);
    ASSERT_TRUE(field && other);
    field->SetTabStop(GetParam().fieldTabStop);
    other->SetTabStop(GetParam().otherTabStop);
    other->SetEnabled(GetParam().otherEnabled);
    window.show();
    window.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    field->SetText(QString());
    field->SetFocus();

    Type("Abc");
    QTest::keyClick(window.windowHandle(), Qt::Key_Tab);
    Type("xyz");
    QTest::keyClick(window.windowHandle(), Qt::Key_Backtab, Qt::ShiftModifier);
    Type("Q");

    EXPECT_EQ(QApplication::focusWidget(), FocusTarget(field));
    EXPECT_EQ(field->Text(), QStringLiteral("AbcxyzQ"));
}

INSTANTIATE_TEST_SUITE_P(Fields, HostTabStays,
                         ::testing::Values(StayCase{"NoStopAtAll", false, false, true},
                                           StayCase{"OnlyTheFieldIsAStop", true, false, true},
                                           StayCase{"TheOtherStopIsDisabled", false, true, false}),
                         [](const auto& info) { return std::string(info.param.name); });

// ---- The control holding the focus hidden or disabled ----------------------------------

enum class Way { Hide, Disable };

void TakeAway(VkControl* control, Way way)
{
    way == Way::Hide ? control->SetVisible(false) : control->SetEnabled(false);
}

void GiveBack(VkControl* control, Way way)
{
    way == Way::Hide ? control->SetVisible(true) : control->SetEnabled(true);
}

const char* WayName(Way way)
{
    return way == Way::Hide ? "Hidden" : "Disabled";
}

std::ostream& operator<<(std::ostream& out, Way way)
{
    return out << WayName(way);
}

// Every widget the focus goes to while it lives.
class FocusTrail {
public:
    FocusTrail()
    {
        m_connection = QObject::connect(qApp, &QApplication::focusChanged, [this](QWidget*, QWidget* now) {
            if (now)
                widgets << now;
        });
    }
    ~FocusTrail() { QObject::disconnect(m_connection); }
    QList<QWidget*> widgets;

private:
    QMetaObject::Connection m_connection;
};

// The focus starts on a control (or an inner part of it), a control is
// taken away: the focus goes straight on to the next stop after the
// control that held it, as Tab would. The tab-stop layout with one more
// stop, tedBoxed (11), in frmBox after lstRows (9), so that the frame
// around the focus holds a stop that must be passed over.
struct LossCase {
    const char* name;
    std::function<QWidget*(VkHostWindow&)> start;
    const char* taken;
    const char* expected;
};

std::ostream& operator<<(std::ostream& out, const LossCase& c)
{
    return out << c.name;
}

const LossCase kLossCases[] = {
    {"Field", [](auto& w) { return TargetOf(w, "tedFirst"); }, "tedFirst", "cmbKind"},
    {"ButtonThatIsNoStop", [](auto& w) { return TargetOf(w, "cmdNoStop"); }, "cmdNoStop", "cmbKind"},
    {"FieldThatIsNoStop", [](auto& w) { return TargetOf(w, "tedLast"); }, "tedLast", "lstRows"},
    {"ChoiceListFromItsDropButton",
     [](auto& w) {
         return w.Control(QStringLiteral("cmbKind"))->template findChild<VkColorButton*>(QStringLiteral("cmdList"));
     },
     "cmbKind", "sldLevel"},
    {"Slider", [](auto& w) { return TargetOf(w, "sldLevel"); }, "sldLevel", "lstRows"},
    {"FrameAroundTheFocus", [](auto& w) { return TargetOf(w, "lstRows"); }, "frmBox", "tedFirst"},
    {"LastStopWrapsRound", [](auto& w) { return TargetOf(w, "tedBoxed"); }, "tedBoxed", "tedFirst"},
};

class HostFocusLoss : public HostTabTest, public ::testing::WithParamInterface<std::tuple<LossCase, Way>> {
protected:
    void SetUp() override
    {
        HostTabTest::SetUp();
        if (HasFatalFailure())
            return;
        ASSERT_NE(window.AddControl(QStringLiteral("VkTextEdit"), QStringLiteral("tedBoxed"), -1,
                                    window.Control(QStringLiteral("frmBox")), 120, 1820, 2000, 150),
                  nullptr);
        Control("tedBoxed")->SetTabIndex(11);
    }

    // The control whose focus target the widget is (else its class), so
    // that a failure names it.
    std::string NameOf(const QWidget* widget) const
    {
        for (VkControl* control : window.Controls()) {
            if (FocusTarget(control) == widget)
                return control->Name().toStdString();
        }
        return widget ? widget->metaObject()->className() : "(none)";
    }
};

TEST_P(HostFocusLoss, FocusGoesStraightToTheNextStop)
{
    const auto& [loss, way] = GetParam();
    QWidget* start = loss.start(window);
    start->setFocus(Qt::MouseFocusReason);
    ASSERT_EQ(QApplication::focusWidget(), start);

    FocusTrail trail;
    TakeAway(Control(loss.taken), way);
    // At once, with no event loop in between.
    EXPECT_EQ(NameOf(QApplication::focusWidget()), loss.expected);
    ASSERT_EQ(trail.widgets.size(), 1) << "the focus went elsewhere on the way";
    EXPECT_EQ(trail.widgets.first(), TargetOf(window, loss.expected));
}

// A window in the background keeps the widget it gives the focus back to
// when it is activated again: taken away there, also with a container
// around it, it hands that on to the same stop.
TEST_P(HostFocusLoss, InABackgroundWindowTheFocusItGivesBackMovesOn)
{
    const auto& [loss, way] = GetParam();
    QWidget* start = loss.start(window);
    start->setFocus(Qt::MouseFocusReason);
    QWidget other;
    other.show();
    other.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&other));
    ASSERT_EQ(window.focusWidget(), start);

    TakeAway(Control(loss.taken), way);
    EXPECT_EQ(NameOf(window.focusWidget()), loss.expected);

    window.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    EXPECT_EQ(NameOf(QApplication::focusWidget()), loss.expected);
}

INSTANTIATE_TEST_SUITE_P(Cases, HostFocusLoss,
                         ::testing::Combine(::testing::ValuesIn(kLossCases), ::testing::Values(Way::Hide, Way::Disable)),
                         [](const auto& info) {
                             return std::string(std::get<0>(info.param).name) + WayName(std::get<1>(info.param));
                         });

TEST_F(HostTabTest, APartOfTheFocusedControlThatGoesLeavesTheFocusWithTheControl)
{
    auto* list = window.ControlAs<VkEditList>(QStringLiteral("lstRows"));
    auto* tags = list->findChild<QWidget*>(QStringLiteral("lstTags"));
    tags->setFocus(Qt::MouseFocusReason);
    ASSERT_EQ(QApplication::focusWidget(), tags);
    list->SetShowTags(false);
    EXPECT_EQ(QApplication::focusWidget(), FocusTarget(list));
}

// A window where nothing else can take the focus: the focused control
// hidden or disabled leaves no focus widget, keys reach the window itself,
// and Tab reaches the control again once it is back as a stop. The field
// and the buttons are no stops, as the program's skins make them.
struct NowhereCase {
    const char* name;
    const char* focused;
    const char* taken;
};

std::ostream& operator<<(std::ostream& out, const NowhereCase& c)
{
    return out << c.name;
}

class HostWindowWithoutStops : public ::testing::Test {
protected:
    void SetUp() override
    {
        VkControl* frame = Add("VkFrame", "frmBox", nullptr, 120, 120, 3000, 1000);
        Add("VkTextEdit", "tedName", frame, 120, 300, 2000, 375);
        Add("VkColorButton", "cmdGo", nullptr, 120, 1200, 1200, 375);
        Add("VkColorButton", "cmdOK", nullptr, 1440, 1200, 1200, 375)->SetDefault(true);
        Add("VkColorButton", "cmdCancel", nullptr, 2760, 1200, 1200, 375)->SetCancel(true);
        for (VkControl* control : window.Controls())
            control->SetTabStop(false);
        window.show();
        window.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    }

    VkControl* Add(const char* className, const char* name, VkControl* container, double left, double top,
                   double width, double height)
    {
        VkControl* control = window.AddControl(QLatin1String(className), QLatin1String(name), -1, container, left,
                                               top, width, height);
        EXPECT_NE(control, nullptr) << name;
        return control;
    }
    VkControl* Control(const char* name) const { return window.Control(QLatin1String(name)); }
    void Press(Qt::Key key) { QTest::keyClick(window.windowHandle(), key); }

    VkHostWindow window;
};

class HostFocusNowhere : public HostWindowWithoutStops,
                         public ::testing::WithParamInterface<std::tuple<NowhereCase, Way>> {};

TEST_P(HostFocusNowhere, TheWindowKeepsTheKeys)
{
    const auto& [nowhere, way] = GetParam();
    VkControl* focused = Control(nowhere.focused);
    focused->SetFocus();
    ASSERT_EQ(QApplication::focusWidget(), FocusTarget(focused));

    TakeAway(Control(nowhere.taken), way);
    EXPECT_EQ(QApplication::focusWidget(), nullptr);
    EXPECT_EQ(QApplication::activeWindow(), &window);

    QSignalSpy ok(Control("cmdOK"), &VkControl::Click);
    QSignalSpy cancel(Control("cmdCancel"), &VkControl::Click);
    Press(Qt::Key_Return);
    Press(Qt::Key_Escape);
    EXPECT_EQ(ok.count(), 1);
    EXPECT_EQ(cancel.count(), 1);

    GiveBack(Control(nowhere.taken), way);
    focused->SetTabStop(true);
    Press(Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget(), FocusTarget(focused));
}

INSTANTIATE_TEST_SUITE_P(Cases, HostFocusNowhere,
                         ::testing::Combine(::testing::Values(NowhereCase{"Field", "tedName", "tedName"},
                                                              NowhereCase{"FrameOfTheField", "tedName", "frmBox"},
                                                              NowhereCase{"ClickedButton", "cmdGo", "cmdGo"}),
                                            ::testing::Values(Way::Hide, Way::Disable)),
                         [](const auto& info) {
                             return std::string(std::get<0>(info.param).name) + WayName(std::get<1>(info.param));
                         });

// A focused control deleted with its frame clears the focus as it goes;
// the window, still there, keeps the keys.
TEST_F(HostWindowWithoutStops, RemovingTheFocusedControlLeavesTheKeysToTheWindow)
{
    Control("tedName")->SetFocus();
    window.RemoveControl(Control("frmBox"));
    EXPECT_EQ(QApplication::focusWidget(), nullptr);
    QSignalSpy cancel(Control("cmdCancel"), &VkControl::Click);
    Press(Qt::Key_Escape);
    EXPECT_EQ(cancel.count(), 1);
}

// Controls that never take the focus: neither Tab nor the first focus of
// a window that opens goes to them.
class NoFocusControl : public ::testing::TestWithParam<const char*> {};

TEST_P(NoFocusControl, NeitherTabNorTheOpeningFocusLandsOnIt)
{
    VkHostWindow window;
    VkControl* control = window.AddControl(QLatin1String(GetParam()), QStringLiteral("ctlStatic"));
    VkControl* field =
        window.AddControl(QStringLiteral("VkTextEdit"), QStringLiteral("tedName"), -1, nullptr, 120, 600, 2000, 375);
    ASSERT_TRUE(control && field);
    EXPECT_EQ(control->focusPolicy(), Qt::NoFocus);
    window.show();
    window.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    EXPECT_EQ(QApplication::focusWidget(), FocusTarget(field));
    QTest::keyClick(window.windowHandle(), Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget(), FocusTarget(field));
}

INSTANTIATE_TEST_SUITE_P(Classes, NoFocusControl, ::testing::Values("VkLabel", "VkFrame", "VkLed", "VkProgessBar"),
                         [](const auto& info) { return std::string(info.param); });

} // namespace
