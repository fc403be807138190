#include "PromptFixture.h"

#include "core/MGuiUtils.h"
#include "core/VkCCaption.h"
#include "core/MWindowHandles.h"
#include "core/VkLabel.h"
#include "lists/VkCEditListPrompt.h"

#include <QMouseEvent>
#include <QPointer>
#include <QTimer>
#include <QWindow>

#include <functional>
#include <memory>
#include <optional>
#include <tuple>

namespace {

class PromptTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_FALSE(MCTTimeProcs::RegistryExists()) << "a timer leaked from another test"; }
    void TearDown() override { MSeams::ResetAll(); }

    FEditListPrompt* Form() const { return prompt->Form(); }
    VkLabel* PromptLabel() const { return Form()->findChild<VkLabel*>(QStringLiteral("lblPrompt")); }
    void Show()
    {
        ASSERT_TRUE(prompt->ShowForm(0));
        ASSERT_TRUE(Form()->isVisible());
    }

    FixedTextMetrics metrics;
    std::unique_ptr<VkCEditListPrompt> prompt = std::make_unique<VkCEditListPrompt>();
    PromptDriver drive{prompt->Form()};
    PromptLog log{prompt.get()};
};

// ---- Layout ----------------------------------------------------------------------------

struct LayoutCase {
    const char* name;
    const char* prompt;
    bool showOK;
    bool showCancel;
    bool promptBefore; // a prompt was laid out once and then cleared
    double listTop;
};

// The window keeps its designed 2955 x 2505 twips; margins are 75 twips,
// the buttons 315 twips square, the prompt line 195 twips high.
const LayoutCase kLayouts[] = {
    // Without a prompt the list's top is the hidden label's top (60 as
    // designed) plus a button's height plus the margin.
    {"NoPromptBothButtons", "", true, true, false, 60 + 315 + 75},
    {"NoPromptOkOnly", "", true, false, false, 450},
    {"NoPromptCancelOnly", "", false, true, false, 450},
    {"NoPromptNoButtons", "", false, false, false, 75},
    // Once a prompt was shown the hidden label stays at the margin.
    {"PromptClearedBothButtons", "", true, true, true, 75 + 315 + 75},
    {"PromptBothButtons", "Pick one", true, true, false, 75 + 195 + 75},
    {"PromptNoButtons", "Pick one", false, false, false, 345},
};

class PromptLayout : public PromptTest, public ::testing::WithParamInterface<LayoutCase> {};

TEST_P(PromptLayout, PlacesButtonsPromptAndList)
{
    const LayoutCase& c = GetParam();
    if (c.promptBefore)
        prompt->SetPrompt(QStringLiteral("Once"));
    prompt->SetPrompt(QString::fromLatin1(c.prompt));
    prompt->SetShowOK(c.showOK);
    prompt->SetShowCancel(c.showCancel);

    EXPECT_EQ(prompt->Width(), 2955);
    EXPECT_EQ(prompt->Height(), 2505);
    VkEditList* list = drive.List();
    EXPECT_EQ(list->Left(), 75);
    EXPECT_EQ(list->Width(), 2955 - 150);
    EXPECT_EQ(list->Top(), c.listTop);
    EXPECT_EQ(list->Height(), 2505 - (c.listTop + 75)); // ends 5 pixels above the bottom

    VkImgButton* ok = drive.Button("cmdOk");
    VkImgButton* cancel = drive.Button("cmdCancel");
    EXPECT_EQ(ok->Visible(), c.showOK);
    EXPECT_EQ(cancel->Visible(), c.showCancel);
    EXPECT_EQ(ok->Top(), 75);
    EXPECT_EQ(cancel->Top(), 75);
    // OK touches Cancel's left side, or takes its place.
    EXPECT_EQ(ok->Left(), c.showCancel ? 2955 - (315 + 315 + 75) : 2955 - (315 + 75));
    EXPECT_EQ(cancel->Left(), 2955 - (315 + 75));
    EXPECT_EQ(prompt->ShowOK(), c.showOK);
    EXPECT_EQ(prompt->ShowCancel(), c.showCancel);

    const bool shown = *c.prompt != '\0';
    EXPECT_EQ(PromptLabel()->Visible(), shown);
    if (shown) {
        EXPECT_EQ(PromptLabel()->Left(), 75);
        EXPECT_EQ(PromptLabel()->Top(), 75);
        EXPECT_EQ(PromptLabel()->Height(), 195);
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, PromptLayout, ::testing::ValuesIn(kLayouts),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(PromptTest, APromptLineCoversTheButtonsLowestPixelsOnceShown)
{
    prompt->SetPrompt(QStringLiteral("Pick one"));
    Show();
    VkImgButton* ok = drive.Button("cmdOk");
    EXPECT_EQ(ok->Top() + ok->Height() - drive.List()->Top(), 3 * 15);
    // Brought to the front: the list is painted over the buttons.
    const QWidgetList children = [this] {
        QWidgetList widgets;
        for (QObject* child : Form()->children())
            if (auto* widget = qobject_cast<QWidget*>(child))
                widgets << widget;
        return widgets;
    }();
    EXPECT_EQ(children.last(), drive.List());
}

TEST_F(PromptTest, APromptFontSizesThePromptLine)
{
    auto font = VkCFont::Create();
    font->SetSize(12); // 9 x 19 pixels a character
    prompt->SetPrompt(QStringLiteral("Pick"));
    prompt->SetPromptFont(font);
    EXPECT_EQ(PromptLabel()->Height(), 19 * 15);
    EXPECT_EQ(drive.List()->Top(), 75 + 19 * 15 + 75);
    // The prompt keeps its own copy.
    EXPECT_NE(prompt->PromptFont(), font);
    font->SetSize(20);
    EXPECT_EQ(prompt->PromptFont()->Size(), 12);
    // An empty font leaves the prompt's font as it is.
    prompt->SetPromptFont(nullptr);
    EXPECT_EQ(prompt->PromptFont()->Size(), 12);
}

TEST_F(PromptTest, ButtonsTakeTheWindowsColourAtTheNextRepaint)
{
    Show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(Form()));
    prompt->SetBackColor(0x00FF00);
    EXPECT_EQ(prompt->BackColor(), 0x00FF00u);
    Form()->repaint();
    EXPECT_EQ(drive.Button("cmdOk")->BackColor(), 0x00FF00u);
    EXPECT_EQ(drive.Button("cmdCancel")->BackColor(), 0x00FF00u);
    // The prompt shows the window's colour.
    EXPECT_EQ(PromptLabel()->BackColor(), 0x00FF00u);
}

TEST_F(PromptTest, MoveFormPlacesAndSizesInOneStepAndRefusesNegativeSizes)
{
    prompt->MoveForm(1500, 3000, 3000, 1500);
    EXPECT_EQ(Form()->geometry(), QRect(100, 200, 200, 100));
    EXPECT_EQ(drive.List()->Width(), 3000 - 150); // laid out for the new size
    prompt->MoveForm(15, 15, -300, 600);
    prompt->MoveForm(15, 15, 300, -1);
    EXPECT_EQ(Form()->geometry(), QRect(100, 200, 200, 100));
}

TEST_F(PromptTest, TheWindowIsAFramelessToolWindowNeverOnTop)
{
    const Qt::WindowFlags flags = Form()->windowFlags();
    EXPECT_EQ(flags & Qt::WindowType_Mask, Qt::Tool);
    EXPECT_TRUE(flags & Qt::FramelessWindowHint);
    EXPECT_FALSE(flags & Qt::WindowStaysOnTopHint);
    EXPECT_EQ(prompt->hWnd(), MWindowHandles::HandleOf(Form()));
    EXPECT_EQ(prompt->EditList(), drive.List());
}

// ---- Closing paths ----------------------------------------------------------------------

struct ClosingCase {
    const char* name;
    std::function<void(VkCEditListPrompt&, PromptDriver&)> act;
    bool visibleAfter;
    bool ok;
    QList<bool> hides;
    int lostFocus;
};

const ClosingCase kClosings[] = {
    {"OkButton", [](auto&, auto& d) { d.ClickButton("cmdOk"); }, false, true, {true}, 0},
    {"CancelButton", [](auto&, auto& d) { d.ClickButton("cmdCancel"); }, false, false, {false}, 0},
    {"RowClick", [](auto&, auto& d) { d.ClickRow(2); }, false, true, {true}, 0},
    {"Tab", [](auto&, auto& d) { d.Key(Qt::Key_Tab); }, false, true, {true}, 0},
    {"ArrowsMoveWithoutClosing",
     [](auto&, auto& d) {
         d.Key(Qt::Key_Down);
         d.Key(Qt::Key_Down);
         d.Key(Qt::Key_Up);
     },
     true, false, {}, 0},
    {"AnotherWindowActive",
     [](auto&, auto& d) {
         d.WaitActive();
         PromptDriver::ActivateElsewhere();
         d.Tick();
     },
     false, false, {}, 1},
    {"HiddenByItsOwner", [](auto& p, auto&) { p.SetVisible(false); }, false, false, {}, 1},
};

class PromptClosing : public PromptTest, public ::testing::WithParamInterface<ClosingCase> {};

TEST_P(PromptClosing, ReportsHowTheWindowClosed)
{
    const ClosingCase& c = GetParam();
    drive.Fill(5);
    Show();
    c.act(*prompt, drive);
    EXPECT_EQ(Form()->isVisible(), c.visibleAfter);
    EXPECT_EQ(prompt->OK(), c.ok);
    EXPECT_EQ(log.hides, c.hides);
    EXPECT_EQ(log.lostFocus, c.lostFocus);
    // A hidden window's watch stops by its next tick at the latest.
    drive.Tick();
    EXPECT_EQ(drive.Watch()->Enabled(), c.visibleAfter);
    EXPECT_EQ(log.lostFocus, c.lostFocus);
}

INSTANTIATE_TEST_SUITE_P(Paths, PromptClosing, ::testing::ValuesIn(kClosings),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(PromptTest, ARowClickChoosesThatRowAndCancelKeepsTheRowMovedTo)
{
    drive.Fill(5);
    Show();
    drive.ClickRow(3);
    EXPECT_EQ(prompt->ListIndex(), 3);
    EXPECT_EQ(prompt->Text(), QStringLiteral("item 3"));

    ASSERT_TRUE(prompt->ShowForm(0));
    drive.Key(Qt::Key_Down);
    drive.ClickButton("cmdCancel");
    EXPECT_EQ(prompt->ListIndex(), 4);
    EXPECT_EQ(log.hides, (QList<bool>{true, false}));
}

TEST_F(PromptTest, AClickInAnEditableListEditsInsteadOfClosing)
{
    drive.Fill(3);
    prompt->SetLocked(false);
    Show();
    drive.ClickRow(1);
    EXPECT_TRUE(Form()->isVisible());
    EXPECT_TRUE(log.hides.isEmpty());
}

TEST_F(PromptTest, AKeyThatMovesNoRowLeavesTheNextClickOnlyClearingIt)
{
    drive.Fill(5);
    Show();
    drive.Key(Qt::Key_Up); // row -1 to 0 moves: the key's click clears the mark
    drive.Key(Qt::Key_Up); // on row 0: no move, no click
    drive.ClickRow(2);
    EXPECT_TRUE(Form()->isVisible()) << "the first click only clears the key mark";
    drive.ClickRow(3);
    EXPECT_FALSE(Form()->isVisible());
    EXPECT_EQ(log.hides, QList<bool>{true});
}

TEST_F(PromptTest, TheKeyMarkSurvivesHidingAndShowingAgain)
{
    drive.Fill(5);
    Show();
    drive.Key(Qt::Key_Return); // Enter means nothing to the window
    EXPECT_TRUE(Form()->isVisible());
    drive.ClickButton("cmdCancel");
    Show();
    drive.ClickRow(1);
    EXPECT_TRUE(Form()->isVisible());
    drive.ClickRow(2);
    EXPECT_FALSE(Form()->isVisible());
    EXPECT_EQ(log.hides, (QList<bool>{false, true}));
}

TEST_F(PromptTest, TheClosingTabLeavesItsKeyMarkForTheNextShowing)
{
    drive.Fill(5);
    Show();
    drive.Key(Qt::Key_Tab);
    Show();
    drive.ClickRow(1);
    EXPECT_TRUE(Form()->isVisible());
    drive.ClickRow(1); // the selected row again still raises a click
    EXPECT_FALSE(Form()->isVisible());
}

TEST_F(PromptTest, ACodeChangeOfTheRowClosesAShownWindowAsOk)
{
    drive.Fill(5);
    Show();
    prompt->SetListIndex(2);
    EXPECT_FALSE(Form()->isVisible());
    EXPECT_EQ(log.hides, QList<bool>{true});

    Show();
    EXPECT_EQ(prompt->SelectItem(QStringLiteral("item 4")), 4);
    EXPECT_EQ(log.hides, (QList<bool>{true, true}));
    Show();
    EXPECT_EQ(prompt->SelectTag(QStringLiteral("tag 0")), 0);
    EXPECT_EQ(log.hides, (QList<bool>{true, true, true}));
    // The same row again is no change: nothing closes.
    Show();
    prompt->SetListIndex(0);
    EXPECT_TRUE(Form()->isVisible());
}

TEST_F(PromptTest, ACodeChangeOfTheRowWhileHiddenOnlySetsOkUntilTheNextShowing)
{
    drive.Fill(5);
    prompt->SetListIndex(1);
    EXPECT_TRUE(prompt->OK());
    EXPECT_TRUE(log.hides.isEmpty());
    EXPECT_FALSE(Form()->isVisible());
    Show();
    EXPECT_FALSE(prompt->OK()) << "the wrapper clears OK before every showing";
}

// ---- The deactivation watch ---------------------------------------------------------------

TEST_F(PromptTest, TheWatchWaitsForTheFirstActivationAtMostTenTicks)
{
    Show();
    PromptDriver::ActivateElsewhere();
    for (int tick = 0; tick < 10; ++tick)
        drive.Tick();
    EXPECT_TRUE(Form()->isVisible());
    drive.Tick();
    EXPECT_FALSE(Form()->isVisible());
    EXPECT_EQ(log.lostFocus, 1);
    EXPECT_FALSE(prompt->OK());
}

TEST_F(PromptTest, TheWatchKeepsTheWindowWhileItIsActive)
{
    Show();
    drive.WaitActive();
    PromptDriver::ActivateElsewhere(Form());
    for (int tick = 0; tick < 20; ++tick)
        drive.Tick();
    EXPECT_TRUE(Form()->isVisible());
    // The owner, or any other window, closes it.
    QWidget owner;
    PromptDriver::ActivateElsewhere(&owner);
    drive.Tick();
    EXPECT_FALSE(Form()->isVisible());
    EXPECT_EQ(log.lostFocus, 1);
    EXPECT_TRUE(log.hides.isEmpty());
}

// Dragging by the background or the prompt: the window system holds the
// keyboard while it moves the window, and no window of the program is active.
struct DragCase {
    const char* name;
    std::function<QWidget*(FEditListPrompt*)> target;
    bool drags;
};

QWidget* Background(FEditListPrompt* form)
{
    return form;
}

QWidget* PromptLine(FEditListPrompt* form)
{
    return const_cast<QWidget*>(
        static_cast<const QWidget*>(form->findChild<VkLabel*>(QStringLiteral("lblPrompt"))->CaptionLabel()));
}

const DragCase kDrags[] = {
    {"Background", Background, true},
    {"Prompt", PromptLine, true},
    {"List", [](FEditListPrompt* f) { return static_cast<QWidget*>(f->GetEditList()->ItemsColumn()->viewport()); },
     false},
};

class PromptDrag : public PromptTest, public ::testing::WithParamInterface<DragCase> {};

TEST_P(PromptDrag, ADraggedWindowStaysWhileNoWindowIsActive)
{
    const DragCase& c = GetParam();
    prompt->SetPrompt(QStringLiteral("Pick one"));
    Show();
    drive.WaitActive();
    QWidget* target = c.target(Form());
    QMouseEvent move(QEvent::MouseMove, QPointF(2, 2), target->mapToGlobal(QPointF(2, 2)), Qt::NoButton,
                     Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(target, &move);
    PromptDriver::ActivateElsewhere();
    drive.Tick();
    EXPECT_EQ(Form()->isVisible(), c.drags);
    if (!c.drags)
        return;
    // Another window of the program becoming active still closes it.
    QWidget other;
    PromptDriver::ActivateElsewhere(&other);
    drive.Tick();
    EXPECT_FALSE(Form()->isVisible());
    EXPECT_EQ(log.lostFocus, 1);
}

INSTANTIATE_TEST_SUITE_P(Places, PromptDrag, ::testing::ValuesIn(kDrags),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(PromptTest, TheMoveEndsWhenTheWindowIsActivatedAgain)
{
    Show();
    drive.WaitActive();
    QMouseEvent move(QEvent::MouseMove, QPointF(2, 2), Form()->mapToGlobal(QPointF(2, 2)), Qt::NoButton,
                     Qt::LeftButton | Qt::RightButton, Qt::NoModifier);
    QApplication::sendEvent(Form(), &move); // not the left button alone: no drag
    PromptDriver::ActivateElsewhere();
    drive.Tick();
    EXPECT_FALSE(Form()->isVisible());

    Show();
    drive.WaitActive();
    QMouseEvent drag(QEvent::MouseMove, QPointF(2, 2), Form()->mapToGlobal(QPointF(2, 2)), Qt::NoButton,
                     Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(Form(), &drag);
    QEvent activated(QEvent::WindowActivate);
    QApplication::sendEvent(Form(), &activated);
    drive.Tick();
    EXPECT_FALSE(Form()->isVisible());
}

// The window system as the watch meets it around a drag. A move it is asked
// for holds the keyboard until the button goes up (no window of the program
// is active meanwhile), then it activates the window again; a move asked for
// after the button went up holds the keyboard with nothing to end it. One
// that keeps the window active while it moves it holds nothing.
class MovingWindowSystem {
public:
    MovingWindowSystem(FEditListPrompt* form, bool holdsKeyboard)
        : m_form(form), m_active(form), m_holdsKeyboard(holdsKeyboard)
    {
        MSeams::SetSystemMoveHook([this](QWindow* window) {
            EXPECT_EQ(window, m_form->windowHandle());
            ++m_asked;
        });
        MSeams::SetActiveWindowGetter(
            [this]() -> QWidget* { return m_holdsKeyboard && m_asked > m_ended ? nullptr : m_active; });
    }
    int MovesAsked() const { return m_asked; }
    // The user presses the left button on target, moves the mouse and
    // releases it: Qt reports one more move with the button down at the
    // release, then the release; the window system ends the move and gives
    // the keyboard back, activating the window.
    void Drag(QWidget* target)
    {
        Send(target, QEvent::MouseButtonPress, QPointF(2, 2), Qt::LeftButton, Qt::LeftButton);
        Send(target, QEvent::MouseMove, QPointF(6, 6), Qt::NoButton, Qt::LeftButton);
        Send(target, QEvent::MouseMove, QPointF(40, 30), Qt::NoButton, Qt::LeftButton);
        Send(target, QEvent::MouseButtonRelease, QPointF(40, 30), Qt::LeftButton, Qt::NoButton);
        ++m_ended;
        if (!m_holdsKeyboard)
            return;
        QEvent activated(QEvent::WindowActivate);
        QApplication::sendEvent(m_form, &activated);
    }
    // Another window (nullptr: another program's) becomes the active one.
    void Activate(QWidget* window) { m_active = window; }

private:
    static void Send(QWidget* target, QEvent::Type type, QPointF at, Qt::MouseButton button,
                     Qt::MouseButtons buttons)
    {
        QMouseEvent event(type, at, target->mapToGlobal(at), button, buttons, Qt::NoModifier);
        QApplication::sendEvent(target, &event);
    }

    FEditListPrompt* m_form;
    QWidget* m_active;
    bool m_holdsKeyboard;
    int m_asked = 0;
    int m_ended = 0;
};

enum class Next { Itself, OtherWindow, OtherProgram };

struct AfterDragCase {
    const char* name;
    QWidget* (*target)(FEditListPrompt*);
    bool holdsKeyboard;
    Next next;
    bool staysOpen;
};

const AfterDragCase kAfterDrags[] = {
    {"ByBackgroundStaysActive", Background, true, Next::Itself, true},
    {"ByPromptStaysActive", PromptLine, true, Next::Itself, true},
    {"ThenAnotherWindowOfTheProgram", Background, true, Next::OtherWindow, false},
    {"ThenAnotherProgram", PromptLine, true, Next::OtherProgram, false},
    // A window system that keeps the window active while it moves it.
    {"KeptActiveStaysActive", Background, false, Next::Itself, true},
    {"KeptActiveThenAnotherProgram", PromptLine, false, Next::OtherProgram, false},
};

class PromptAfterDrag : public PromptTest, public ::testing::WithParamInterface<AfterDragCase> {};

TEST_P(PromptAfterDrag, StaysOpenUntilAnotherWindowBecomesActive)
{
    const AfterDragCase& c = GetParam();
    prompt->SetPrompt(QStringLiteral("Pick one"));
    Show();
    drive.WaitActive();
    MovingWindowSystem windows(Form(), c.holdsKeyboard);
    windows.Drag(c.target(Form()));
    EXPECT_EQ(windows.MovesAsked(), 1) << "one move for one press";
    for (int tick = 0; tick < 5; ++tick)
        drive.Tick();
    ASSERT_TRUE(Form()->isVisible()) << "open after the drag";

    QWidget other;
    if (c.next == Next::OtherWindow)
        windows.Activate(&other);
    else if (c.next == Next::OtherProgram)
        windows.Activate(nullptr);
    drive.Tick();
    EXPECT_EQ(Form()->isVisible(), c.staysOpen);
    EXPECT_EQ(log.lostFocus, c.staysOpen ? 0 : 1);
    EXPECT_TRUE(log.hides.isEmpty());
}

INSTANTIATE_TEST_SUITE_P(Sequences, PromptAfterDrag, ::testing::ValuesIn(kAfterDrags),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(PromptTest, EveryPressMovesTheWindowAgain)
{
    prompt->SetPrompt(QStringLiteral("Pick one"));
    Show();
    drive.WaitActive();
    MovingWindowSystem windows(Form(), true);
    windows.Drag(Form());
    windows.Drag(PromptLine(Form()));
    windows.Drag(Form());
    EXPECT_EQ(windows.MovesAsked(), 3);
    drive.Tick();
    EXPECT_TRUE(Form()->isVisible());
}

// Qt can hold a stale place for a shown window (the window system placed it
// as it mapped it), and the window system starts a move from the pointer as
// Qt places it. The window's mouse events say where it is: the move starts
// from there, so the window does not jump away from the pointer.
TEST_F(PromptTest, AMoveStartsFromWhereTheMouseFindsTheWindow)
{
    Show();
    drive.WaitActive();
    prompt->MoveForm(1500, 3000, 2955, 2505);
    ASSERT_EQ(Form()->pos(), QPoint(100, 200));
    std::optional<QPoint> placeAtMove;
    MSeams::SetSystemMoveHook([&](QWindow* window) { placeAtMove = window->position(); });

    const QPoint onScreen(300, 250);
    const QPointF inWindow(20, 8); // the background, left of the buttons
    QWindow* window = Form()->windowHandle();
    for (const auto& [type, button, buttons] :
         {std::tuple{QEvent::MouseButtonPress, Qt::LeftButton, Qt::MouseButtons(Qt::LeftButton)},
          std::tuple{QEvent::MouseMove, Qt::NoButton, Qt::MouseButtons(Qt::LeftButton)}}) {
        QMouseEvent event(type, inWindow, onScreen + inWindow, button, buttons, Qt::NoModifier);
        QApplication::sendEvent(window, &event);
    }
    EXPECT_EQ(placeAtMove, onScreen);
    EXPECT_EQ(Form()->pos(), onScreen);
}

TEST_F(PromptTest, VisibleShowsWithoutTheWatchAndHidesWithLostFocus)
{
    prompt->SetOK(true);
    prompt->SetVisible(true);
    EXPECT_TRUE(Form()->isVisible());
    EXPECT_FALSE(drive.Watch()->Enabled());
    prompt->SetVisible(false);
    EXPECT_EQ(log.lostFocus, 1);
    EXPECT_TRUE(prompt->OK()) << "hiding keeps OK";
    prompt->SetVisible(false);
    EXPECT_EQ(log.lostFocus, 1) << "a hidden window raises nothing";
    EXPECT_TRUE(log.hides.isEmpty());
}

TEST_F(PromptTest, AWatchLeftRunningByARefusedShowStopsAtItsNextTick)
{
    MSeams::SetWindowShowRule([](bool) { return false; });
    EXPECT_FALSE(prompt->ShowForm(0));
    EXPECT_FALSE(prompt->ShowForm(1));
    EXPECT_FALSE(Form()->isVisible());
    EXPECT_TRUE(drive.Watch()->Enabled());
    drive.Tick();
    EXPECT_FALSE(drive.Watch()->Enabled());
    EXPECT_EQ(log.lostFocus, 0);
}

// ---- Modal and modeless showing --------------------------------------------------------------

TEST_F(PromptTest, AModelessShowIsRefusedUnderAnApplicationModalWindow)
{
    QWidget modal;
    modal.setWindowModality(Qt::ApplicationModal);
    modal.show();
    ASSERT_EQ(QApplication::activeModalWidget(), &modal);
    EXPECT_FALSE(prompt->ShowForm(0));
    EXPECT_FALSE(Form()->isVisible());

    // The modal show takes over; it returns once the window is closed.
    drive.Fill(3);
    QTimer::singleShot(0, Form(), [this] { drive.ClickRow(1); });
    EXPECT_TRUE(prompt->ShowForm(1));
    EXPECT_FALSE(Form()->isVisible());
    EXPECT_EQ(log.hides, QList<bool>{true});
    EXPECT_EQ(prompt->ListIndex(), 1);
    // Shown modeless afterwards, the window is no longer modal.
    modal.hide();
    Show();
    EXPECT_EQ(Form()->windowModality(), Qt::NonModal);
}

TEST_F(PromptTest, AModalShowOfAShownWindowIsRefused)
{
    Show();
    EXPECT_FALSE(prompt->ShowForm(1));
    EXPECT_TRUE(Form()->isVisible());
}

TEST_F(PromptTest, AnOwnerKeepsTheWindowAboveItWithoutOwningIt)
{
    auto owner = std::make_unique<QWidget>();
    owner->show();
    Show();
    prompt->SetVisible(false);
    ASSERT_TRUE(prompt->ShowForm(0, owner.get()));
    EXPECT_EQ(Form()->windowHandle()->transientParent(), owner->windowHandle());
    owner.reset();
    EXPECT_TRUE(Form()->isVisible()) << "the window outlives its owner";
}

TEST_F(PromptTest, ReleasingTheWrapperDuringAModalShowEndsTheWaitWithoutEvents)
{
    const QPointer<FEditListPrompt> form(Form());
    int hides = 0;
    int lost = 0;
    QObject context;
    QObject::connect(prompt.get(), &VkCEditListPrompt::HideForm, &context, [&] { ++hides; });
    QObject::connect(prompt.get(), &VkCEditListPrompt::LostFocus, &context, [&] { ++lost; });
    QTimer::singleShot(0, &context, [this] { prompt.reset(); });
    VkCEditListPrompt* wrapper = prompt.get();
    wrapper->ShowForm(1);
    EXPECT_EQ(prompt, nullptr);
    EXPECT_TRUE(form.isNull());
    EXPECT_EQ(hides, 0);
    EXPECT_EQ(lost, 0);
}

TEST_F(PromptTest, ReleasingTheWrapperClosesAShownWindowWithoutEvents)
{
    Show();
    const QPointer<FEditListPrompt> form(Form());
    prompt.reset();
    EXPECT_TRUE(form.isNull());
    EXPECT_TRUE(log.hides.isEmpty());
    EXPECT_EQ(log.lostFocus, 0);
}

TEST_F(PromptTest, TheWindowsMembersReachItsList)
{
    prompt->AddItem(QStringLiteral("b"));
    prompt->AddItem(QStringLiteral("a"), 0, QStringLiteral("first"));
    EXPECT_EQ(prompt->ListCount(), 2);
    EXPECT_EQ(prompt->ItemList(0), QStringLiteral("a"));
    EXPECT_EQ(prompt->TagList(0), QStringLiteral("first"));
    prompt->SetItemList(1, QStringLiteral("B"));
    EXPECT_EQ(drive.List()->ItemList(1), QStringLiteral("B"));
    prompt->RemoveItem(0);
    EXPECT_EQ(prompt->ListCount(), 1);
    EXPECT_THROW(prompt->RemoveItem(5), std::out_of_range);
    prompt->SetItemForeColor(0x0000FF);
    prompt->SetItemBackColor(0x00FFFF);
    EXPECT_EQ(drive.List()->ForeColor(), 0x0000FFu);
    EXPECT_EQ(drive.List()->BackColor(), 0x00FFFFu);
    prompt->SetPromptFontColor(0x123456);
    EXPECT_EQ(PromptLabel()->ForeColor(), 0x123456u);
    prompt->SetSortOrder(vktSortAtoZ);
    EXPECT_EQ(drive.List()->SortOrder(), vktSortAtoZ);
    prompt->SetEnabled(false);
    EXPECT_FALSE(Form()->isEnabled());
    prompt->Clear();
    EXPECT_EQ(prompt->ListCount(), 0);
}

} // namespace
