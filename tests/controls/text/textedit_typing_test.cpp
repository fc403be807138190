/*
 * These tests drive VkTextEdit with real key and focus events sent to its inner box. They cover
 * arrow-key stepping, forced case, Change counting, Undo, and the validation that runs when focus
 * tries to leave. TextEditTyping counts Change and records the text at each raise, so tests can
 * see intermediate states; ResetCounts discards the raises caused by setup writes. TextEditFocus
 * builds a shown, active window holding the control and a plain QLineEdit. It sends beeps to a
 * counter through the MSeams hook, and TearDown clears that hook again.
 */
#include "core/MSeams.h"
#include "text/VkTextEdit.h"

#include <QApplication>
#include <QLineEdit>
#include <QTest>

#include <gtest/gtest.h>

#include <functional>
#include <string>

namespace {

class TextEditTyping : public ::testing::Test {
protected:
    void SetUp() override
    {
        edit.InitProperties();
        edit.resize(300, 24);
        box = edit.focusProxy();
        // The text is recorded at each Change so the forced-case tests can see both the typed text
        // and the forced result.
        QObject::connect(&edit, &VkControl::Change, [this] {
            ++changes;
            seenTexts << edit.Text();
        });
    }

    void ResetCounts()
    {
        changes = 0;
        seenTexts.clear();
    }

    VkTextEdit edit;
    QWidget* box = nullptr;
    int changes = 0;
    QStringList seenTexts;
};

// ---- Up/Down stepping ----------------------------------------------------------

struct StepCase {
    qint32 dataType;
    const char* decimalSep;
    double increment;
    const char* text;
    Qt::Key key;
    const char* result;
};

TEST_F(TextEditTyping, UpAndDownStepNumbers)
{
    // A 1 followed by 308 zeros is 1e308. Adding the 1e308 increment would pass the largest
    // double, so the text must stay as it is.
    const std::string huge = "1" + std::string(308, '0');
    // Up adds the increment and Down subtracts it, provided the text parses with the control's
    // decimal separator. The result is written with that separator, for example "2,5" + 0,5 gives
    // "3" and "-0,25" + 0,5 gives "0,25". Text that does not parse, an increment of 0, a non-arrow
    // key, or an overflowing result leaves the text unchanged.
    const StepCase cases[] = {
        {2, ",", 0.5, "2", Qt::Key_Up, "2,5"},
        {2, ",", 0.5, "2,5", Qt::Key_Up, "3"},
        {2, ",", 0.5, "2,5", Qt::Key_Down, "2"},
        {2, ",", 0.5, "-0,25", Qt::Key_Up, "0,25"},
        {2, ",", 0.5, "2.5", Qt::Key_Up, "2.5"}, // not a number with a comma separator
        {2, ".", 0.1, "0.2", Qt::Key_Up, "0.3"},
        {1, ".", 1, "9", Qt::Key_Up, "10"},
        {1, ".", 1, "0", Qt::Key_Down, "-1"},
        {1, ".", 1, "abc", Qt::Key_Up, "abc"},
        {1, ".", 0, "2", Qt::Key_Up, "2"},      // 0 switches stepping off
        {0, ".", 2, "5", Qt::Key_Up, "7"},      // the data type does not matter
        {1, ".", 1, "5", Qt::Key_Left, "5"},
        {2, ".", 1e308, huge.c_str(), Qt::Key_Up, huge.c_str()}, // the result would overflow
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.text) + " step " + std::to_string(c.increment));
        edit.SetDataType(c.dataType);
        edit.SetDecimalSep(QString::fromUtf8(c.decimalSep));
        edit.SetArrowKeyIncrement(c.increment);
        edit.SetText(QString::fromUtf8(c.text));
        // The key goes to the inner box, as a real keystroke would.
        QTest::keyClick(box, c.key);
        EXPECT_EQ(edit.Text().toStdString(), c.result);
    }
}

TEST_F(TextEditTyping, SteppingHappensBeforeKeyDownAndDespiteTheLock)
{
    edit.SetDataType(1);
    edit.SetArrowKeyIncrement(1);
    edit.SetText(QStringLiteral("4"));
    edit.SetLocked(true);
    QString textAtKeyDown;
    qint16 code = 0;
    QObject::connect(&edit, &VkControl::KeyDown, [&](VkKeyArgs& args) {
        textAtKeyDown = edit.Text();
        code = args.KeyCode;
    });
    ResetCounts();
    // Up takes "4" to "5" before KeyDown handlers run, even though the control is Locked. KeyDown
    // then receives key code 38, and Change fires once.
    QTest::keyClick(box, Qt::Key_Up);
    EXPECT_EQ(textAtKeyDown, QStringLiteral("5"));
    EXPECT_EQ(code, 38);
    EXPECT_EQ(changes, 1);

    // Design mode does not stop stepping either: Down takes "5" back to "4".
    edit.SetDesignMode(true);
    QTest::keyClick(box, Qt::Key_Down);
    EXPECT_EQ(edit.Text(), QStringLiteral("4"));
}

// ---- Case forcing and Change --------------------------------------------------------

TEST_F(TextEditTyping, ForcedCaseKeepsTheCaret)
{
    edit.SetText(QStringLiteral("XY"));
    edit.SetForceTextCase(1);
    edit.SetSelStart(1);
    ResetCounts();
    // Typing 'a' at caret 1 first gives "XaY" and raises Change. Upper-case forcing then gives
    // "XAY" and raises Change again. The caret stays after the typed character, at 2.
    QTest::keyClick(box, 'a');
    EXPECT_EQ(edit.Text(), QStringLiteral("XAY"));
    EXPECT_EQ(edit.SelStart(), 2);
    EXPECT_EQ(edit.SelLength(), 0);
    EXPECT_EQ(seenTexts, QStringList({"XaY", "XAY"}));
}

TEST_F(TextEditTyping, ForcedCaseKeepsASelectionMadeInChange)
{
    // A host that completes the typed text and selects the completion, as
    // auto-completing fields do, keeps its selection through the forcing.
    edit.SetForceTextCase(2);
    edit.SetText(QString());
    // On the first Change the text is still "A", typed with Shift and not yet forced to lower
    // case. The handler inserts "BC" and selects it, and the forcing that follows lowercases the
    // text to "abc" without losing that 1..2 selection.
    QObject::connect(&edit, &VkControl::Change, [this] {
        if (edit.Text() == QStringLiteral("A")) {
            edit.SetSelText(QStringLiteral("BC"));
            edit.SetSelStart(1);
            edit.SetSelLength(2);
        }
    });
    QTest::keyClick(box, 'A', Qt::ShiftModifier);
    EXPECT_EQ(edit.Text(), QStringLiteral("abc"));
    EXPECT_EQ(edit.SelStart(), 1);
    EXPECT_EQ(edit.SelLength(), 2);
}

TEST_F(TextEditTyping, SettingTheCaseLeavesTheTextUntilItsNextChange)
{
    edit.SetText(QStringLiteral("MiXed"));
    // Setting the case does not rewrite the existing text. The next edit forces the whole text, so
    // appending a shifted 'Z' to "MiXed" gives "mixedz".
    edit.SetForceTextCase(2);
    EXPECT_EQ(edit.Text(), QStringLiteral("MiXed"));
    edit.SetSelStart(5);
    QTest::keyClick(box, 'Z', Qt::ShiftModifier);
    EXPECT_EQ(edit.Text(), QStringLiteral("mixedz"));
}

TEST_F(TextEditTyping, ChangeIsRaisedForEveryWrite)
{
    // SetText raises Change once even when the text does not change. Under a forced case, each
    // write raises it twice, once for the write and once for the forcing, even when lowercase
    // forcing leaves "q" as it is. A keystroke refused by the integer type raises nothing, and
    // Undo raises once.
    const struct {
        const char* what;
        qint32 forceCase;
        std::function<void()> act;
        int changes;
    } cases[] = {
        {"Text", 0, [this] { edit.SetText(QStringLiteral("abc")); }, 1},
        {"same Text", 0, [this] { edit.SetText(edit.Text()); }, 1},
        {"forced Text", 1, [this] { edit.SetText(QStringLiteral("abc")); }, 2},
        {"SelText", 0, [this] { edit.SetSelText(QStringLiteral("x")); }, 1},
        {"typed", 0, [this] { QTest::keyClick(box, 'q'); }, 1},
        {"typed forced", 2, [this] { QTest::keyClick(box, 'q'); }, 2},
        {"refused", 0, [this] { edit.SetDataType(1); QTest::keyClick(box, 'q'); }, 0},
        {"undo", 0, [this] { QTest::keyClick(box, 'q'); ResetCounts(); edit.Undo(); }, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Each row starts from type 0, case 0 and "start". The row's case is applied only after
        // the starting text is in place.
        edit.SetDataType(0);
        edit.SetForceTextCase(0);
        edit.SetText(QStringLiteral("start"));
        edit.SetForceTextCase(c.forceCase);
        ResetCounts();
        c.act();
        EXPECT_EQ(changes, c.changes);
    }
}

TEST_F(TextEditTyping, UndoTakesBackTheLastEdit)
{
    edit.SetText(QStringLiteral("ab"));
    edit.SetSelStart(2);
    // The caret is placed at the end first, so the typed 'c' appends and the text becomes "abc".
    QTest::keyClick(box, 'c');
    ASSERT_EQ(edit.Text(), QStringLiteral("abc"));
    edit.Undo();
    EXPECT_EQ(edit.Text(), QStringLiteral("ab"));
}

// ---- Focus: validation and auto-select ----------------------------------------------

class TextEditFocus : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Beeps go to the counter instead of the real beep; TearDown restores an empty hook so
        // later tests are not affected.
        MSeams::SetBeepHook([this] { ++beeps; });
        edit = new VkTextEdit(&window);
        edit->InitProperties();
        edit->setGeometry(0, 0, 200, 24);
        other = new QLineEdit(&window);
        other->setGeometry(0, 40, 200, 24);
        window.resize(220, 80);
        window.show();
        window.activateWindow();
        // Focus changes are only delivered within the active window, so the test waits until the
        // window is active before going on.
        ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
        QObject::connect(edit, &VkCTextEditBase::GotFocus, [this] { ++gotFocus; });
        QObject::connect(edit, &VkCTextEditBase::LostFocus, [this] { ++lostFocus; });
    }

    void TearDown() override { MSeams::SetBeepHook({}); }

    QWidget* Box() const { return edit->focusProxy(); }

    // Focus into the field, then try to move it to the other widget.
    void EnterAndLeave()
    {
        edit->SetFocus();
        ASSERT_EQ(QApplication::focusWidget(), Box());
        other->setFocus(Qt::TabFocusReason);
    }

    QWidget window;
    VkTextEdit* edit = nullptr;
    QLineEdit* other = nullptr;
    int beeps = 0;
    int gotFocus = 0;
    int lostFocus = 0;
};

TEST_F(TextEditFocus, InvalidTextKeepsTheFocusAndBeeps)
{
    // The integer type rejects "12.5". The attempt to leave keeps focus on the box, beeps once,
    // and raises no LostFocus. After the valid "-12" is set, focus leaves with one LostFocus and
    // no further beep.
    edit->SetDataType(1);
    edit->SetText(QStringLiteral("12.5"));
    EnterAndLeave();
    EXPECT_EQ(QApplication::focusWidget(), Box());
    EXPECT_EQ(beeps, 1);
    EXPECT_EQ(lostFocus, 0);

    edit->SetText(QStringLiteral("-12"));
    other->setFocus(Qt::TabFocusReason);
    EXPECT_EQ(QApplication::focusWidget(), other);
    EXPECT_EQ(beeps, 1);
    EXPECT_EQ(lostFocus, 1);
}

TEST_F(TextEditFocus, EmptyTextAlwaysLeaves)
{
    edit->SetDataType(1);
    // Empty text fails IsTextValid under the "###" format, yet the field may still be left without
    // a beep.
    edit->SetTextFormat(QStringLiteral("###"));
    edit->SetText(QString());
    ASSERT_FALSE(edit->IsTextValid());
    EnterAndLeave();
    EXPECT_EQ(QApplication::focusWidget(), other);
    EXPECT_EQ(beeps, 0);
}

TEST_F(TextEditFocus, DesignModeSkipsValidation)
{
    edit->SetDataType(1);
    edit->SetText(QStringLiteral("abc"));
    // In design mode, the invalid "abc" can be left without a beep.
    edit->SetDesignMode(true);
    EnterAndLeave();
    EXPECT_EQ(QApplication::focusWidget(), other);
    EXPECT_EQ(beeps, 0);
}

TEST_F(TextEditFocus, ValidationForcesTheCaseBeforeTesting)
{
    // Upper-case forcing is applied on leave before the format test, so "abc" becomes "ABC" and
    // matches [A-Z]*.
    edit->SetTextFormat(QStringLiteral("[A-Z]*"));
    edit->SetText(QStringLiteral("abc"));
    edit->SetForceTextCase(1);
    EnterAndLeave();
    EXPECT_EQ(edit->Text(), QStringLiteral("ABC"));
    EXPECT_EQ(QApplication::focusWidget(), other);
    EXPECT_EQ(beeps, 0);
}

TEST_F(TextEditFocus, TwoInvalidFieldsDoNotFightOverTheFocus)
{
    auto* second = new VkTextEdit(&window);
    second->InitProperties();
    second->setGeometry(0, 60, 200, 24);
    second->show();
    // Both fields hold text that is invalid for their type. The first refuses to give up focus and
    // beeps once, and the second never takes focus, so there is no second beep and focus stays in
    // the first box.
    for (VkTextEdit* field : {edit, second}) {
        field->SetDataType(1);
        field->SetText(QStringLiteral("x"));
    }
    edit->SetFocus();
    second->SetFocus();
    EXPECT_EQ(QApplication::focusWidget(), Box());
    EXPECT_EQ(beeps, 1);
}

TEST_F(TextEditFocus, SwitchingWindowsNeitherValidatesNorReports)
{
    edit->SetDataType(1);
    edit->SetText(QStringLiteral("bad"));
    edit->SetAutoSelect(true);
    edit->SetFocus();
    edit->SetSelStart(1);
    const int gotBefore = gotFocus;

    // Activating another window takes focus away without validation, a beep or LostFocus. Coming
    // back restores focus to the box without GotFocus and without AutoSelect, so SelLength stays
    // 0.
    QWidget otherWindow;
    otherWindow.resize(100, 50);
    otherWindow.show();
    otherWindow.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&otherWindow));
    EXPECT_EQ(beeps, 0);
    EXPECT_EQ(lostFocus, 0);

    window.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    EXPECT_EQ(QApplication::focusWidget(), Box());
    EXPECT_EQ(gotFocus, gotBefore);
    EXPECT_EQ(edit->SelLength(), 0); // no auto-select on coming back
}

TEST_F(TextEditFocus, AutoSelectSelectsTheWholeText)
{
    // Focus starts on the other widget, so SetFocus is a real entry into the field and gotFocus
    // counts from zero.
    other->setFocus(Qt::OtherFocusReason);
    gotFocus = 0;
    edit->SetText(QStringLiteral("hello"));
    edit->SetSelStart(2);
    edit->SetAutoSelect(true);
    // With AutoSelect on, entering the field replaces the caret at 2 with a selection of all five
    // characters of "hello".
    edit->SetFocus();
    EXPECT_EQ(edit->SelStart(), 0);
    EXPECT_EQ(edit->SelLength(), 5);
    EXPECT_EQ(gotFocus, 1);

    other->setFocus(Qt::OtherFocusReason);
    // With AutoSelect off, re-entering keeps a caret at position 2 with no selection.
    edit->SetAutoSelect(false);
    edit->SetSelStart(2);
    edit->SetFocus();
    EXPECT_EQ(edit->SelLength(), 0);
}

} // namespace
