#include "CUnit.h"
#include "MApp.h"
#include "MGlobal.h"
#include "RecordingMessageService.h"
#include "ScriptedDialogService.h"
#include "ScriptedEditorDialogs.h"
#include "ShellTestSupport.h"
#include "SuppDataFile.h"
#include "TempProgramFolder.h"
#include "army/FArmyComposer.h"
#include "army/FArmyList.h"
#include "army/FArmyRoster.h"
#include "army/FSquadComposer.h"
#include "army/FUnitViewer.h"
#include "editors/FAccessoryMaker.h"
#include "editors/FUnitMaker.h"
#include "editors/FUnitSpecialProps.h"
#include "editors/FWeaponMaker.h"
#include "lists/VkChoiceList.h"
#include "shell/CTextBox.h"
#include "shell/FAbout.h"
#include "shell/FConsole.h"
#include "shell/FSelector.h"
#include "shell/FSetup.h"
#include "text/VkCTextEditBase.h"

#include <QApplication>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTest>
#include <QWindow>

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <ostream>

namespace {

// A window of the program and, in its TabIndex order, every text field it
// has and every control that is a tab stop once the skin is applied
// (marked "*"): the skins take text fields, buttons and choice lists out of
// Tab, so the lists and the report view are left.
struct WindowCase {
    const char* window;
    std::function<std::unique_ptr<CForm>()> open;
    const char* order;
};

std::ostream& operator<<(std::ostream& out, const WindowCase& c)
{
    return out << c.window;
}

template <class Window>
std::unique_ptr<CForm> Open()
{
    return std::make_unique<Window>();
}

std::unique_ptr<CForm> OpenSpecialProps()
{
    auto dialog = std::make_unique<FUnitSpecialProps>();
    CUnit infantry;
    infantry.SetUnitType(CUnit::Infantry);
    infantry.InitUnit();
    dialog->SetUnit(infantry);
    return dialog;
}

const WindowCase kWindows[] = {
    {"Console", Open<FConsole>, ""},
    {"WorkingFiles", Open<FSetup>, "tedEqFile tedArmyListFile tedArmyRosterFile"},
    {"PickOne", Open<FSelector>, "*lstItems"},
    {"UnitMaker", Open<FUnitMaker>,
     "tedName tedDescr tedStat(0) tedStat(1) tedStat(2) tedStat(3) tedStat(4) *lstEquipment *lstUnitEquipment "
     "tedPointCost"},
    {"WeaponMaker", Open<FWeaponMaker>,
     "tedName tedDescr cmbWeaponType cmbAreaOfEffect tedTargetingBonus tedPointCost"},
    {"AccessoryMaker", Open<FAccessoryMaker>,
     "tedName tedDescr cmbAccessoryType tedPF tedTargetingBonus cmbAreaOfEffect tedPointCost"},
    {"SpecialProperties", OpenSpecialProps,
     "tedOfficerBonus tedHeroicSave tedCrewNumber(0) tedCrewNumber(1) tedCrewNumber(2) tedCrewNumber(3) tedPointCost"},
    {"ArmyList", Open<FArmyList>, "tedName tedDescr tedPictureFile *lstUnits"},
    {"ArmyComposer", Open<FArmyComposer>,
     "tedName tedDescr tedPictureFile cmbUnitType *lstUnits cmbArmyUnitType *lstRosterUnits tedPointCost"},
    {"SquadComposer", Open<FSquadComposer>, "tedName tedDescr *lstUnits *lstSquadUnits tedPointCost"},
    {"ReportWindow", Open<FArmyRoster>, "*rosArmy"},
    {"UnitViewer", Open<FUnitViewer>, "*rosArmy"},
    {"About", Open<FAbout>, "tedNotice"},
};

QString ControlLabel(const VkControl* control)
{
    return control->Index() < 0 ? control->Name() : QStringLiteral("%1(%2)").arg(control->Name()).arg(control->Index());
}

QWidget* FocusTarget(QWidget* control)
{
    while (control->focusProxy())
        control = control->focusProxy();
    return control;
}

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

// Records the widget that a key press reaches first (after the window
// system's window, which hands it on to the focused widget).
class KeyWatch : public QObject {
public:
    KeyWatch() { qApp->installEventFilter(this); }
    ~KeyWatch() override { qApp->removeEventFilter(this); }
    QObject* reached = nullptr;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::KeyPress && !reached && watched->isWidgetType())
            reached = watched;
        return false;
    }
};

class WindowTabTest : public ::testing::TestWithParam<std::tuple<WindowCase, int>> {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(ShellTestSupport::LoadProgramData(folder));
        MGlobal::SetSkin(std::get<1>(GetParam()));
        window = std::get<0>(GetParam()).open();
        window->show();
        window->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
        const QString table = QString::fromLatin1(std::get<0>(GetParam()).order);
        for (const QString& entry : table.split(u' ', Qt::SkipEmptyParts)) {
            stops << entry.startsWith(u'*');
            order << (stops.last() ? entry.mid(1) : entry);
        }
    }
    void TearDown() override
    {
        window.reset();
        MGlobal::Reset();
        MApp::ResetProfile();
    }

    VkControl* Named(const QString& label) const
    {
        for (VkControl* control : window->Controls()) {
            if (ControlLabel(control) == label)
                return control;
        }
        return nullptr;
    }
    // The control holding the focus; an inner widget that is not the one
    // the control gives the focus to is named after it in brackets.
    QString FocusHolder() const
    {
        QWidget* focus = QApplication::focusWidget();
        if (!focus)
            return QStringLiteral("(none)");
        for (QWidget* widget = focus; widget; widget = widget->parentWidget()) {
            auto* control = qobject_cast<VkControl*>(widget);
            if (control && window->Controls().contains(control)) {
                const QString label = ControlLabel(control);
                return focus == FocusTarget(control)
                           ? label
                           : QStringLiteral("%1[%2]").arg(label, QLatin1String(focus->metaObject()->className()));
            }
        }
        return QStringLiteral("(%1)").arg(QLatin1String(focus->metaObject()->className()));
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

    TempProgramFolder folder{TempProgramFolder::RedirectShippedFiles};
    RecordingMessageService messages;
    ScriptedDialogService dialogs;
    ScriptedEditorDialogs editorDialogs;
    std::unique_ptr<CForm> window;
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

INSTANTIATE_TEST_SUITE_P(
    Windows, WindowTabTest,
    ::testing::Combine(::testing::ValuesIn(kWindows), ::testing::Values(MGlobal::SciFiSkin, MGlobal::FantasySkin)),
    [](const auto& info) {
        return std::string(std::get<0>(info.param).window)
               + (std::get<1>(info.param) == MGlobal::SciFiSkin ? "SciFi" : "Fantasy");
    });

} // namespace
