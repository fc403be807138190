/*
 * Tests the choice list at run time through ChoiceListTest: how the text box and drop button are
 * laid out and styled, how the list window opens over the control, and what each way of closing it
 * does to the text, the events and ListIndex. They also cover when reopening is blocked, and how
 * focus, keys and mouse input reach the control. Most tests show the host window and open the
 * pop-up with OpenListWindow, F4 or a drop click. They then drive it through the PromptDriver from
 * Pop(), while ChoiceLog records the control's events as strings in order. Later groups cover
 * modal showing, a window that fails to show, and rows committed by code.
 */
#include "ChoiceListFixture.h"

#include "../core/InstalledFaces.h"

#include "core/CErrorRecorder.h"
#include "core/MColorUtils.h"

#include <QPointer>
#include <QTimer>

#include <functional>
#include <stdexcept>

// The choice list's parts, opening and closing its list window, focus,
// keys, mouse and committing rows by code.

namespace {

// ---- Layout and glyph ----------------------------------------------------------------

struct PartsCase {
    const char* name;
    qint32 appearance;
    // Border style set before the parts' geometry is checked.
    qint32 borderStyle;
    // Expected width of the text box in pixels.
    int boxWidth; // pixels
};

// The control is 200 x 25 pixels: the button is 25 pixels square.
const PartsCase kParts[] = {
    {"FlatSingleReachesUnderTheButton", 0, 1, 176},
    {"FlatWithoutBorder", 0, 0, 175},
    {"ThreeDSingle", 1, 1, 175},
};

class ChoiceListParts : public ChoiceListTest, public ::testing::WithParamInterface<PartsCase> {};

TEST_P(ChoiceListParts, TheButtonIsASquareAtTheRightEdge)
{
    const PartsCase& c = GetParam();
    choice->SetAppearance(c.appearance);
    choice->SetBorderStyle(c.borderStyle);
    // Only the flat style with a single border gives the box one more pixel, reaching under the
    // button.
    EXPECT_EQ(Box()->geometry(), QRect(0, 0, c.boxWidth, 25));
    // 200 pixels are 3000 twips, so the 25-pixel button is 375 twips and starts at 3000 - 375 =
    // 2625.
    EXPECT_EQ(Drop()->Left(), 3000 - 375);
    EXPECT_EQ(Drop()->Top(), 0);
    EXPECT_EQ(Drop()->Width(), 375);
    EXPECT_EQ(Drop()->Height(), 375);
    // A new size lays the parts out again.
    choice->SetHeight(300);
    EXPECT_EQ(Drop()->Left(), 2700);
    EXPECT_EQ(Drop()->Width(), 300);
    EXPECT_EQ(Box()->height(), 20);
}

INSTANTIATE_TEST_SUITE_P(Looks, ChoiceListParts, ::testing::ValuesIn(kParts),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(ChoiceListTest, TheDropButtonIsAPartNotAControlOfTheWindow)
{
    // The window holds two controls, and the drop button has no host, so it is not one of them.
    EXPECT_EQ(window.Controls().size(), 2);
    EXPECT_EQ(Drop()->Host(), nullptr);
    EXPECT_EQ(Drop()->parentWidget(), choice);
    EXPECT_EQ(Drop()->Behavior(), vktButton);
    EXPECT_FALSE(Drop()->TabStop());
    EXPECT_EQ(Drop()->focusPolicy(), Qt::ClickFocus);
}

struct GlyphCase {
    bool installed;
    const char* caption;
    const char* face;
};

class ChoiceListGlyph : public ChoiceListTest, public ::testing::WithParamInterface<GlyphCase> {};

TEST_P(ChoiceListGlyph, ShowsTheArrowOrDotsFourPointsLarger)
{
    const GlyphCase& c = GetParam();
    // Sets whether the glyph face counts as installed; when it does not, the button falls back to
    // dots in the control's face.
    InstalledFaces faces(c.installed);
    auto font = VkCFont::Create();
    font->SetSize(10);
    choice->SetFont(font);
    EXPECT_EQ(Drop()->Caption(), QString::fromLatin1(c.caption));
    EXPECT_EQ(Drop()->Font()->Name(), QString::fromLatin1(c.face));
    // The glyph is 4 points larger than the control's 10-point font.
    EXPECT_EQ(Drop()->Font()->Size(), 14);
    // A change inside the font object reaches the box, the glyph and the list.
    choice->Font()->SetSize(12);
    EXPECT_EQ(Drop()->Font()->Size(), 16);
    EXPECT_EQ(Box()->font().pointSizeF(), 12);
    EXPECT_EQ(choice->GetWindowList()->Font()->Size(), 12);
}

INSTANTIATE_TEST_SUITE_P(Faces, ChoiceListGlyph,
                         ::testing::Values(GlyphCase{true, "q", "Wingdings 3"},
                                           GlyphCase{false, "...", "MS Sans Serif"}),
                         [](const auto& info) { return info.param.installed ? "Installed" : "Missing"; });

TEST_F(ChoiceListTest, AnEmptyFontIsRefusedWithASilentReport)
{
    CErrorRecorder errors;
    const VkFontPtr before = choice->Font();
    choice->SetFont(nullptr);
    // A null font is refused, so the control keeps its old font object.
    EXPECT_EQ(choice->Font(), before);
    ASSERT_EQ(errors.reports().size(), 1);
    EXPECT_EQ(errors.procedures(), QStringList{QStringLiteral("Font (SET)")});
    EXPECT_EQ(errors.reports().at(0).text, QStringLiteral("New_Font is nothing"));
}

TEST_F(ChoiceListTest, DisablingGreysTheBoxAndDisablesBothParts)
{
    choice->SetBackColor(0x00FFFF);
    choice->SetEnabled(false);
    EXPECT_FALSE(Box()->isEnabled());
    EXPECT_FALSE(Drop()->isEnabled());
    // A disabled box paints 0x8000000B while BackColor still reports 0x00FFFF; enabling it again
    // paints the own colour.
    EXPECT_EQ(Box()->palette().color(QPalette::Disabled, QPalette::Base), MColorUtils::ToQColor(0x8000000B));
    EXPECT_EQ(choice->BackColor(), 0x00FFFFu);
    choice->SetEnabled(true);
    EXPECT_EQ(Box()->palette().color(QPalette::Active, QPalette::Base), MColorUtils::ToQColor(0x00FFFF));
}

// ---- Opening ------------------------------------------------------------------------

TEST_F(ChoiceListTest, OpensOverTheControlWithItsSettings)
{
    Fill();
    choice->SelectItem(QStringLiteral("gamma"));
    ShowWindow();
    // These settings are changed after the window is shown, and the window is left in a state
    // opposite to what an opening sets, so the opening must apply everything again.
    choice->SetListWindowBackColor(0x102030);
    choice->SetBackColor(0x405060);
    choice->SetForeColor(0x708090);
    choice->SetPromptFontColor(0x0000FF);
    choice->SetPrompt(QStringLiteral("Pick"));
    // Whatever the window was left with, an opening sets it up again.
    Wrapper()->SetShowOK(false);
    Wrapper()->SetShowCancel(false);
    Wrapper()->SetEnabled(false);
    choice->SetListLocked(false);
    Wrapper()->SetListIndex(0);

    choice->OpenListWindow();
    ASSERT_TRUE(PopupShown());
    EXPECT_TRUE(choice->IsListWindowOpen());
    const QPoint corner = choice->mapToGlobal(QPoint(0, 0));
    // With ListWindowWidth 0 the width is the control's 200 pixels. The height of 167 is the
    // default 2505 twips divided by 15.
    EXPECT_EQ(Form()->geometry(), QRect(corner, QSize(200, 167))); // the control's width, the window's height
    EXPECT_EQ(Wrapper()->BackColor(), 0x102030u);
    EXPECT_EQ(Wrapper()->ItemBackColor(), 0x405060u);
    EXPECT_EQ(Wrapper()->ItemForeColor(), 0x708090u);
    EXPECT_EQ(Wrapper()->PromptFontColor(), 0x0000FFu);
    EXPECT_EQ(Wrapper()->Prompt(), QStringLiteral("Pick"));
    EXPECT_TRUE(Wrapper()->ShowOK());
    EXPECT_TRUE(Wrapper()->ShowCancel());
    EXPECT_TRUE(Wrapper()->Enabled());
    // The opening turns Locked on, whatever ListLocked was set to before.
    EXPECT_TRUE(Wrapper()->Locked());
    EXPECT_EQ(Wrapper()->ListIndex(), 2) << "the committed row";
    EXPECT_FALSE(Wrapper()->OK());

    // A second opening does nothing, by any way.
    choice->SetLeft(1200);
    choice->OpenListWindow();
    Key(Qt::Key_F4);
    ClickDrop();
    EXPECT_EQ(Form()->geometry().topLeft(), corner);
}

TEST_F(ChoiceListTest, TheWindowsSizeComesFromTheListWindowSettings)
{
    ShowWindow();
    choice->SetListWindowWidth(4500);
    choice->SetListWindowHeight(1500);
    choice->OpenListWindow();
    // 4500 and 1500 twips become 300 x 100 pixels.
    EXPECT_EQ(Form()->size(), QSize(300, 100));
    choice->CloseListWindow();
    // Refused: the sizes stay.
    choice->SetListWindowWidth(0);
    choice->SetListWindowHeight(-15);
    EXPECT_EQ(choice->ListWindowWidth(), 4500);
    EXPECT_EQ(choice->ListWindowHeight(), 1500);
}

// ---- Outcomes ------------------------------------------------------------------------

struct OutcomeCase {
    const char* name;
    // Drives the open pop-up until it closes.
    std::function<void(ChoiceListTest&, PromptDriver&)> act;
    const char* text;
    // The control's events, in order, expected after the close.
    QStringList events;
    // ListIndex expected after the close; after a cancel this is the row the list moved to.
    qint32 listIndex;
    // Whether a drop click after reactivating fails to open the window again.
    bool reopenBlocked;
};

class ChoiceListOutcome : public ChoiceListTest, public ::testing::WithParamInterface<OutcomeCase> {
public:
    void Test()
    {
        const OutcomeCase& c = GetParam();
        Fill();
        choice->SelectItem(QStringLiteral("alpha"));
        ShowWindow();
        // The drop button holds the focus: its clicks move no focus.
        Drop()->setFocus(Qt::MouseFocusReason);
        ChoiceLog log(choice);
        choice->OpenListWindow();
        ASSERT_TRUE(PopupShown());
        PromptDriver pop = Pop();
        c.act(*this, pop);
        EXPECT_FALSE(PopupShown());
        EXPECT_FALSE(choice->IsListWindowOpen());
        // The drop button's pressed value is 0 again after every kind of close.
        EXPECT_EQ(Drop()->Value(), 0);
        EXPECT_EQ(choice->Text(), QString::fromLatin1(c.text));
        EXPECT_EQ(log.log, c.events);
        EXPECT_EQ(choice->ListIndex(), c.listIndex);

        // Reactivates the host first, so the following drop click tests only the block on
        // reopening.
        Reactivate();
        ClickDrop();
        EXPECT_EQ(PopupShown(), !c.reopenBlocked);
    }
};

const OutcomeCase kOutcomes[] = {
    {"RowClick", [](auto&, auto& p) { p.ClickRow(1); }, "beta", {"Change", "Click"}, 1, true},
    {"OkAfterMoving",
     [](auto&, auto& p) {
         p.Key(Qt::Key_Down);
         p.Key(Qt::Key_Down);
         p.ClickButton("cmdOk");
     },
     "gamma", {"Change", "Click"}, 2, true},
    // The row confirmed is the committed one: no Change, still Click.
    {"TabOnTheSameRow", [](auto&, auto& p) { p.Key(Qt::Key_Tab); }, "alpha", {"Click"}, 0, true},
    // Cancel keeps the text; the list stays on the row moved to.
    {"CancelAfterMoving",
     [](auto&, auto& p) {
         p.Key(Qt::Key_Down);
         p.ClickButton("cmdCancel");
     },
     "alpha", {}, 1, true},
    {"AnotherWindow",
     [](auto&, auto& p) {
         // Waits until the window is active, so the watch first sees it active and then, at the
         // tick, sees another window.
         p.WaitActive();
         PromptDriver::ActivateElsewhere();
         p.Tick();
     },
     "alpha", {}, 0, false},
    {"ClosedByCode", [](auto& t, auto&) { t.choice->CloseListWindow(); }, "alpha", {}, 0, false},
};

TEST_P(ChoiceListOutcome, SetsTextRaisesEventsAndBlocksReopening)
{
    Test();
}

INSTANTIATE_TEST_SUITE_P(Closes, ChoiceListOutcome, ::testing::ValuesIn(kOutcomes),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(ChoiceListTest, ACancelledRowIsNotWhereTheNextOpeningStarts)
{
    Fill();
    choice->SelectItem(QStringLiteral("beta"));
    ShowWindow();
    choice->OpenListWindow();
    Pop().Key(Qt::Key_Down);
    Pop().ClickButton("cmdCancel");
    // After the cancel, ListIndex reports the row moved to, 2, but the next opening starts at the
    // committed row 1.
    EXPECT_EQ(choice->ListIndex(), 2);
    Key(Qt::Key_F4);
    EXPECT_EQ(Wrapper()->ListIndex(), 1);
}

TEST_F(ChoiceListTest, OkWithoutARowEmptiesTheTextAndClicks)
{
    Fill();
    choice->SetText(QStringLiteral("typed"));
    ShowWindow();
    ChoiceLog log(choice);
    choice->OpenListWindow();
    // "typed" matches no row, so OK confirms no row: the text is emptied and Change and Click are
    // raised.
    Pop().ClickButton("cmdOk");
    EXPECT_EQ(choice->Text(), QString());
    EXPECT_EQ(log.log, (QStringList{"Change", "Click"}));
}

// ---- Reopening, focus and keys -----------------------------------------------------------

TEST_F(ChoiceListTest, TheReopenSequence)
{
    Fill();
    choice->SetOpenListOnFocus(true);
    ShowWindow();
    other->SetFocus();
    // Tab-like entry opens the window from the event loop.
    Box()->setFocus(Qt::TabFocusReason);
    // The opening is posted from the focus event, so it only happens once the event loop runs.
    EXPECT_FALSE(PopupShown()) << "never inside the focus event";
    QCoreApplication::processEvents();
    ASSERT_TRUE(PopupShown());

    Pop().ClickRow(2);
    EXPECT_EQ(choice->Text(), QStringLiteral("gamma"));
    // A confirmed row blocks reopening while the focus just comes back with the host window.
    Reactivate();
    QCoreApplication::processEvents();
    EXPECT_FALSE(PopupShown()) << "the focus coming back does not reopen";

    // The click moves the focus from the box to the button: the box's
    // leaving clears the block.
    ASSERT_TRUE(Box()->hasFocus());
    ClickDrop();
    ASSERT_TRUE(PopupShown());
    Pop().ClickButton("cmdCancel");
    Reactivate();
    // The button kept the focus: blocked until the focus leaves the control.
    ClickDrop();
    // After the cancel the drop button still has the focus, and a drop click is blocked until the
    // focus leaves the control.
    EXPECT_FALSE(PopupShown());
    // F4 opens at once.
    Key(Qt::Key_F4);
    ASSERT_TRUE(PopupShown());
    Pop().ClickButton("cmdCancel");
    Reactivate();
    // F4 opens past the block, but afterwards a drop click is blocked again.
    ClickDrop();
    EXPECT_FALSE(PopupShown());
    // The control losing the focus clears the block.
    other->SetFocus();
    ClickDrop();
    EXPECT_TRUE(PopupShown());
}

TEST_F(ChoiceListTest, FocusMovesBetweenThePartsAreNoEntry)
{
    Fill();
    choice->SetOpenListOnFocus(true);
    ShowWindow();
    other->SetFocus();
    Box()->setFocus(Qt::TabFocusReason);
    QCoreApplication::processEvents();
    ASSERT_TRUE(PopupShown());
    Pop().ClickButton("cmdOk");
    Reactivate();
    // Moving the focus from the button to the box stays inside the control, so it is not an entry
    // and does not open the window.
    Drop()->setFocus(Qt::MouseFocusReason);
    Box()->setFocus(Qt::MouseFocusReason);
    QCoreApplication::processEvents();
    EXPECT_FALSE(PopupShown());
    // Leaving the control and coming back is an entry.
    other->SetFocus();
    Box()->setFocus(Qt::TabFocusReason);
    QCoreApplication::processEvents();
    EXPECT_TRUE(PopupShown());
}

TEST_F(ChoiceListTest, LosingTheFocusWhileOpenLeavesTheWindowOpen)
{
    ShowWindow();
    Box()->setFocus(Qt::TabFocusReason);
    choice->OpenListWindow();
    // Moving the focus while the window is open does not close it.
    other->SetFocus();
    EXPECT_TRUE(PopupShown());
    EXPECT_TRUE(choice->IsListWindowOpen());
}

// Another program activated while the list is open, then the host window
// again: the list took the focus with its window's activation, and the focus
// comes back with the host's, neither of them a move of the focus, so the
// list does not open again. Leaving the control and coming back still does.
struct SwitchCase {
    const char* name;
    // Opens the list window, starting from the focus on the other control.
    std::function<void(ChoiceListTest&)> open;
};

const SwitchCase kSwitches[] = {
    {"EnteredByTab",
     [](auto& t) {
         t.Box()->setFocus(Qt::TabFocusReason);
         QCoreApplication::processEvents();
     }},
    {"EnteredByAClickInTheBox",
     [](auto& t) {
         QTest::mouseClick(t.Box(), Qt::LeftButton);
         QCoreApplication::processEvents();
     }},
    {"DropButton", [](auto& t) { t.ClickDrop(); }},
};

class ChoiceListSwitch : public ChoiceListTest, public ::testing::WithParamInterface<SwitchCase> {};

TEST_P(ChoiceListSwitch, ReturningFromAnotherProgramDoesNotReopen)
{
    Fill();
    choice->SetOpenListOnFocus(true);
    ShowWindow();
    other->SetFocus();
    GetParam().open(*this);
    ASSERT_TRUE(PopupShown());
    Pop().WaitActive();
    PromptDriver::ActivateElsewhere();
    Pop().Tick();
    // The watch's tick closed the window, because another window was seen as active.
    ASSERT_FALSE(PopupShown());
    EXPECT_FALSE(choice->IsListWindowOpen());

    Reactivate();
    QCoreApplication::processEvents();
    EXPECT_FALSE(PopupShown());
    // Nothing was committed, so the text stays empty.
    EXPECT_EQ(choice->Text(), QString());

    other->SetFocus();
    Box()->setFocus(Qt::TabFocusReason);
    QCoreApplication::processEvents();
    EXPECT_TRUE(PopupShown());
}

INSTANTIATE_TEST_SUITE_P(Openings, ChoiceListSwitch, ::testing::ValuesIn(kSwitches),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(ChoiceListTest, AutoSelectSelectsTheWholeTextElseTheCaretGoesToTheEnd)
{
    choice->SetText(QStringLiteral("alpha"));
    ShowWindow();
    other->SetFocus();
    Box()->setFocus(Qt::OtherFocusReason);
    EXPECT_FALSE(Box()->hasSelectedText());
    // Without AutoSelect the caret goes to the end of "alpha", position 5.
    EXPECT_EQ(Box()->cursorPosition(), 5);
    other->SetFocus();
    choice->SetAutoSelect(true);
    Box()->setFocus(Qt::OtherFocusReason);
    EXPECT_EQ(Box()->selectedText(), QStringLiteral("alpha"));
}

TEST_F(ChoiceListTest, F4OpensThenTheKeyDownFollows)
{
    ShowWindow();
    ChoiceLog log(choice);
    Key(Qt::Key_F4);
    EXPECT_TRUE(PopupShown());
    // The window is already open when KeyDown is logged; 115 is the code logged for F4.
    EXPECT_EQ(log.log, (QStringList{"KeyDown 115", "KeyUp 115"}));
}

TEST_F(ChoiceListTest, KeysReachTheHostWhichMayDropThem)
{
    ShowWindow();
    ChoiceLog log(choice);
    // The host drops 'x' (KeyAscii 0) and turns 'y' into 'Y'. The box takes the changed character,
    // and the dropped key raises no Change.
    QObject::connect(choice, &VkControl::KeyPress, &log.context, [](VkKeyPressArgs& args) {
        if (args.KeyAscii == 'x')
            args.KeyAscii = 0;
        else if (args.KeyAscii == 'y')
            args.KeyAscii = 'Y';
    });
    QTest::keyClicks(Box(), QStringLiteral("axy"));
    EXPECT_EQ(choice->Text(), QStringLiteral("aY"));
    // KeyDown and KeyUp carry the key codes 65, 88 and 89, while KeyPress carries the characters
    // typed, 97, 120 and 121.
    EXPECT_EQ(log.log, (QStringList{"KeyDown 65", "KeyPress 97", "Change", "KeyUp 65", "KeyDown 88", "KeyPress 120",
                                    "KeyUp 88", "KeyDown 89", "KeyPress 121", "Change", "KeyUp 89"}));
}

TEST_F(ChoiceListTest, LockedTakesNoTypingButStillChooses)
{
    Fill();
    choice->SetLocked(true);
    ShowWindow();
    // Locked refuses typing and Backspace, but a row chosen from the list still sets the text.
    QTest::keyClicks(Box(), QStringLiteral("zz"));
    Key(Qt::Key_Backspace);
    EXPECT_EQ(choice->Text(), QString());
    Key(Qt::Key_F4);
    Pop().ClickRow(3);
    EXPECT_EQ(choice->Text(), QStringLiteral("delta"));
}

TEST_F(ChoiceListTest, DesignModeSwallowsTypingAndBlocksF4AndTheButton)
{
    Fill();
    choice->SetDesignMode(true);
    EXPECT_TRUE(Drop()->DesignMode());
    ShowWindow();
    ChoiceLog log(choice);
    QTest::keyClicks(Box(), QStringLiteral("a"));
    EXPECT_EQ(choice->Text(), QString());
    // The swallowed character is still reported, as a KeyPress with 0.
    EXPECT_EQ(log.Count(QStringLiteral("KeyPress 0")), 1);
    Key(Qt::Key_F4);
    ClickDrop();
    EXPECT_FALSE(PopupShown());
    // Design mode blocks only the user's ways of opening; code still opens the window.
    choice->OpenListWindow();
    EXPECT_TRUE(PopupShown());
}

TEST_F(ChoiceListTest, MouseEventsOfTheBoxAreTheControlsButNoClick)
{
    ShowWindow();
    choice->SetToolTipText(QStringLiteral("Type of weapon"));
    ChoiceLog log(choice);
    QTest::mouseClick(Box(), Qt::LeftButton, {}, QPoint(10, 5));
    // Box coordinates are reported in twips: 10,5 pixels become 150,75.
    EXPECT_EQ(log.log, (QStringList{"MouseDown 150,75", "MouseUp 150,75"}));
    QTest::mouseMove(Box(), QPoint(12, 6));
    EXPECT_EQ(Box()->toolTip(), QStringLiteral("Type of weapon"));
    QTest::mouseDClick(Box(), Qt::LeftButton, {}, QPoint(10, 5));
    EXPECT_EQ(log.Count(QStringLiteral("DblClick")), 1);
    // A double click raises DblClick, and the box's clicks never raise Click.
    EXPECT_EQ(log.Count(QStringLiteral("Click")), 0);
    // The drop button raises nothing of the control's and takes its tooltip.
    log.log.clear();
    QTest::mouseMove(Drop(), QPoint(5, 5));
    EXPECT_EQ(Drop()->ToolTipText(), QStringLiteral("Type of weapon"));
    EXPECT_TRUE(log.log.isEmpty());
}

TEST_F(ChoiceListTest, HidingTheControlClosesItsWindow)
{
    ShowWindow();
    choice->OpenListWindow();
    ASSERT_TRUE(PopupShown());
    choice->SetVisible(false);
    // Hiding the control closes its window and ends the open state.
    EXPECT_FALSE(PopupShown());
    EXPECT_FALSE(choice->IsListWindowOpen());
}

// ---- Modal showing ----------------------------------------------------------------------

TEST_F(ChoiceListTest, UnderAModalWindowTheListFallsBackToAModalShow)
{
    Fill();
    window.setWindowModality(Qt::ApplicationModal);
    ShowWindow();
    ChoiceLog log(choice);
    // The pop-up shows modally, so Key(F4) returns only after this queued click has closed it.
    QTimer::singleShot(0, choice, [this] {
        EXPECT_TRUE(PopupShown());
        EXPECT_EQ(Form()->windowModality(), Qt::ApplicationModal);
        Pop().ClickRow(1);
    });
    Key(Qt::Key_F4);
    // The modal showing has ended, the close was handled, then KeyDown came.
    EXPECT_FALSE(PopupShown());
    EXPECT_EQ(choice->Text(), QStringLiteral("beta"));
    // The close was handled before Key(F4) returned, so Change and Click are logged ahead of
    // KeyDown.
    EXPECT_EQ(log.log, (QStringList{"Change", "Click", "KeyDown 115", "KeyUp 115"}));
}

TEST_F(ChoiceListTest, OpenListWindowModalAlwaysShowsModal)
{
    choice->SetOpenListWindowModal(true);
    ShowWindow();
    bool modal = false;
    QTimer::singleShot(0, choice, [&] {
        // Read while the modal showing runs, since the window's modality can only be seen before
        // it closes.
        modal = Form()->windowModality() == Qt::ApplicationModal;
        Pop().ClickButton("cmdCancel");
    });
    choice->OpenListWindow();
    EXPECT_TRUE(modal);
    // The cancel ended the modal showing before OpenListWindow returned.
    EXPECT_FALSE(choice->IsListWindowOpen());
}

TEST_F(ChoiceListTest, ReleasingTheControlDuringAModalShowingRaisesNothing)
{
    Fill();
    choice->SetOpenListWindowModal(true);
    ShowWindow();
    ChoiceLog log(choice);
    const QPointer<FEditListPrompt> form(Form());
    const QPointer<VkChoiceList> alive(choice);
    // Deletes the control from inside the modal showing. The control, its pop-up and its events
    // must all go with it.
    QTimer::singleShot(0, &log.context, [this] { delete choice; });
    choice->OpenListWindow();
    EXPECT_TRUE(alive.isNull());
    EXPECT_TRUE(form.isNull());
    EXPECT_TRUE(log.log.isEmpty());
}

// ---- Failures of showing: the mended open state -------------------------------------------

TEST_F(ChoiceListTest, AWindowThatNeverShowsLeavesTheControlClosed)
{
    Fill();
    choice->SetOpenListOnFocus(true);
    ShowWindow();
    // Every show is refused. The open state must then be mended: not open, drop button released,
    // and F4 and focus entry working again once the rule is cleared.
    MSeams::SetWindowShowRule([](bool) { return false; });
    choice->OpenListWindow();
    EXPECT_FALSE(PopupShown());
    EXPECT_FALSE(choice->IsListWindowOpen());
    EXPECT_EQ(Drop()->Value(), 0);

    MSeams::SetWindowShowRule({});
    Key(Qt::Key_F4);
    EXPECT_TRUE(PopupShown());
    choice->CloseListWindow();
    // Opening on focus works again too.
    other->SetFocus();
    Box()->setFocus(Qt::TabFocusReason);
    QCoreApplication::processEvents();
    EXPECT_TRUE(PopupShown());
}

// ---- Committing by code ----------------------------------------------------------------------

TEST_F(ChoiceListTest, ListIndexCommitsARowWithoutClick)
{
    Fill();
    ChoiceLog log(choice);
    choice->SetListIndex(2);
    EXPECT_EQ(choice->Text(), QStringLiteral("gamma"));
    EXPECT_EQ(choice->ListIndex(), 2);
    choice->SetListIndex(2);
    // Setting the same row twice raises Change once, and a row committed by code never raises
    // Click.
    EXPECT_EQ(log.log, QStringList{"Change"}) << "Change only when the text differs, never Click";
    ShowWindow();
    choice->OpenListWindow();
    EXPECT_EQ(Wrapper()->ListIndex(), 2);
}

TEST_F(ChoiceListTest, SelectItemAndSelectTagCommitTheFirstMatch)
{
    Fill();
    // A duplicate "beta" added as row 4: SelectItem returns the first match, row 1.
    choice->AddItem(QStringLiteral("beta"), std::nullopt, QStringLiteral("b2"));
    EXPECT_EQ(choice->SelectItem(QStringLiteral("beta")), 1);
    EXPECT_EQ(choice->SelectTag(QStringLiteral("d")), 3);
    EXPECT_EQ(choice->Text(), QStringLiteral("delta"));
    // No match: the list keeps its row and the text follows that row.
    choice->SetText(QStringLiteral("typed"));
    EXPECT_EQ(choice->SelectItem(QStringLiteral("omega")), -1);
    // With no match the list keeps its row 3, and the typed text is replaced by that row's item.
    EXPECT_EQ(choice->Text(), QStringLiteral("delta"));
    choice->Clear();
    choice->AddItem(QStringLiteral("only"));
    choice->SetText(QStringLiteral("typed"));
    EXPECT_EQ(choice->SelectTag(QStringLiteral("zz")), -1);
    // After Clear no row is committed, so a failed match leaves the text empty.
    EXPECT_EQ(choice->Text(), QString()) << "no row: empty";
}

TEST_F(ChoiceListTest, WritingTheCommittedRowsItemSetsTheText)
{
    Fill();
    choice->SetListIndex(1);
    choice->SetItemList(1, QStringLiteral("BETA"));
    EXPECT_EQ(choice->Text(), QStringLiteral("BETA"));
    choice->SetItemList(2, QStringLiteral("GAMMA"));
    // Writing a row other than the committed one leaves the text alone.
    EXPECT_EQ(choice->Text(), QStringLiteral("BETA"));
    EXPECT_EQ(choice->ItemList(2), QStringLiteral("GAMMA"));
    EXPECT_EQ(choice->ItemList(), QStringLiteral("BETA")) << "-1: the list's row";
    choice->SetTagList(1, QStringLiteral("bb"));
    EXPECT_EQ(choice->TagList(1), QStringLiteral("bb"));
}

TEST_F(ChoiceListTest, RemoveItemKeepsTheCommittedIndex)
{
    Fill();
    choice->SetListIndex(2);
    // Removing row 0 keeps index 2, so the text stays "gamma" while "delta" moves into place 2.
    choice->RemoveItem(0);
    EXPECT_EQ(choice->Text(), QStringLiteral("gamma"));
    EXPECT_EQ(choice->ListCount(), 3);
    ShowWindow();
    choice->OpenListWindow();
    EXPECT_EQ(Wrapper()->Text(), QStringLiteral("delta")) << "the row that moved into place 2";
    EXPECT_THROW(choice->RemoveItem(3), std::out_of_range);
    EXPECT_THROW(choice->RemoveItem(70000), std::out_of_range) << "beyond 16 bits it fails, never wraps";
    EXPECT_EQ(choice->ListCount(), 3);
}

TEST_F(ChoiceListTest, ClearRaisesChangeAndEmptiesTheList)
{
    Fill();
    choice->SetListIndex(1);
    ChoiceLog log(choice);
    choice->Clear();
    // Clear raises Change because the text went from "beta" to empty.
    EXPECT_EQ(log.log, QStringList{"Change"});
    EXPECT_EQ(choice->ListCount(), 0);
    EXPECT_EQ(choice->ListIndex(), -1);
    choice->Clear();
    EXPECT_EQ(log.log, QStringList{"Change"}) << "an empty text raises nothing";
}

TEST_F(ChoiceListTest, ACodeChangeWhileOpenClosesTheWindowAndEndsTheOpenState)
{
    Fill();
    ShowWindow();
    ChoiceLog log(choice);
    choice->OpenListWindow();
    // Committing a row by code while the window is open closes it and releases the drop button
    // without Click.
    choice->SetListIndex(3);
    EXPECT_FALSE(PopupShown());
    EXPECT_FALSE(choice->IsListWindowOpen());
    EXPECT_EQ(Drop()->Value(), 0);
    EXPECT_EQ(choice->Text(), QStringLiteral("delta"));
    EXPECT_EQ(log.log, QStringList{"Change"}) << "no Click for a row committed by code";
    // Not blocked: the control may open again at once.
    choice->OpenListWindow();
    EXPECT_TRUE(PopupShown());
}

TEST_F(ChoiceListTest, ListMembersMarkTheArchiveTextChanged)
{
    QStringList notices;
    QObject::connect(choice, &VkControl::propertyChanged, [&](const QString& name) { notices << name; });
    choice->AddItem(QStringLiteral("a"));
    choice->SetSortOrder(vktSortAtoZ);
    choice->SetSortOrder(7); // refused: nothing at all
    choice->SetShowTags(true);
    choice->SetTagColumnPosition(vktTagPosRight);
    choice->SetTagColumnWidth(600);
    choice->SetTagBackColor(0x00FF00);
    choice->SetListLocked(false);
    choice->SetListEditTags(true);
    // Each of the eight accepted list changes raises one notice for EditListArchiveStr, while the
    // refused sort order raises none.
    EXPECT_EQ(notices, QStringList(8, QStringLiteral("EditListArchiveStr")));
    EXPECT_EQ(choice->SortOrder(), vktSortAtoZ);
    EXPECT_TRUE(choice->ShowTags());
    EXPECT_EQ(choice->TagColumnPosition(), vktTagPosRight);
    EXPECT_EQ(choice->TagColumnWidth(), 600);
    EXPECT_EQ(choice->TagBackColor(), 0x00FF00u);
    EXPECT_FALSE(choice->ListLocked());
    EXPECT_TRUE(choice->ListEditTags());
    EXPECT_EQ(choice->EditListArchiveStr(), QString()) << "the cached text stays";
}

} // namespace
