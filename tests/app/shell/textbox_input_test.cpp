/*
 * Tests how CTextBox handles input, using two text boxes loaded from a JSON layout into a
 * VkHostWindow. The cases check that MaxLength and Alignment survive a save and reload and reach
 * the QLineEdit editor, that a KeyPress handler can drop or replace typed characters, that Tab
 * moves focus without raising KeyPress, and how focus changes select text and emit LostFocus.
 * Tests that send keys or clicks first make the window active.
 */
#include "core/VkEventArgs.h"
#include "core/VkHostWindow.h"
#include "shell/CTextBox.h"
#include "shell/MPlainControls.h"

#include <QApplication>
#include <QJsonDocument>
#include <QLineEdit>
#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

namespace {

// tedStat starts with "12", MaxLength 3 and Alignment 2; tedOther starts with "x" and has neither
// property. The TabIndex values make Tab go from tedStat to tedOther.
const char* const kLayout = R"({
  "Width": 3000, "Height": 1200,
  "Controls": [
    {"Class": "CTextBox", "Name": "tedStat", "Left": 0, "Top": 0, "Width": 1500, "Height": 375, "TabIndex": 0,
     "Properties": {"Text": "12", "MaxLength": 3, "Alignment": 2}},
    {"Class": "CTextBox", "Name": "tedOther", "Left": 0, "Top": 600, "Width": 1500, "Height": 375, "TabIndex": 1,
     "Properties": {"Text": "x"}}
  ]
})";

class TextBoxInputTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The control classes must be registered before the layout can create CTextBox controls.
        MPlainControls::Register();
        QString error;
        ASSERT_TRUE(window.LoadLayoutJson(kLayout, &error)) << error.toStdString();
        stat = window.ControlAs<CTextBox>(QStringLiteral("tedStat"));
        other = window.ControlAs<CTextBox>(QStringLiteral("tedOther"));
        ASSERT_TRUE(stat && other);
    }
    // Gives null if the editor is not a QLineEdit.
    QLineEdit* Line(CTextBox* box) const { return qobject_cast<QLineEdit*>(box->Editor()); }
    bool ShowActive()
    {
        window.show();
        window.activateWindow();
        // Keyboard and focus tests need an active window; this returns false when activation does
        // not arrive in time.
        return QTest::qWaitForWindowActive(&window);
    }

    VkHostWindow window;
    CTextBox* stat = nullptr;
    CTextBox* other = nullptr;
};

TEST_F(TextBoxInputTest, MaxLengthAndAlignmentAreStoredAndApplied)
{
    VkHostWindow copy;
    QString error;
    // Round trip: the saved layout is turned into JSON and loaded into a second window.
    ASSERT_TRUE(copy.LoadLayoutJson(QJsonDocument(window.SaveLayout()).toJson(), &error)) << error.toStdString();
    for (VkHostWindow* w : {&window, &copy}) {
        auto* box = w->ControlAs<CTextBox>(QStringLiteral("tedStat"));
        EXPECT_EQ(box->MaxLength(), 3);
        EXPECT_EQ(box->Alignment(), 2);
        EXPECT_EQ(Line(box)->alignment() & Qt::AlignHorizontal_Mask, Qt::AlignHCenter);
    }
    // Properties missing from the layout read as 0.
    EXPECT_EQ(other->MaxLength(), 0);
    EXPECT_EQ(other->Alignment(), 0);

    // Out-of-range values are ignored.
    stat->SetAlignment(3);
    // Alignment 3 and MaxLength -1 are both out of range, so the earlier values stay.
    stat->SetMaxLength(-1);
    EXPECT_EQ(stat->Alignment(), 2);
    EXPECT_EQ(stat->MaxLength(), 3);
    stat->SetAlignment(1);
    EXPECT_EQ(Line(stat)->alignment() & Qt::AlignHorizontal_Mask, Qt::AlignRight);
}

TEST_F(TextBoxInputTest, TypingStopsAtMaxLength)
{
    ASSERT_TRUE(ShowActive());
    stat->SetText(QString());
    stat->SetFocus();
    // Typing "12345" into the empty box with MaxLength 3 keeps "123"; after MaxLength 0 removes
    // the limit, "45" is appended, giving "12345".
    QTest::keyClicks(Line(stat), QStringLiteral("12345"));
    EXPECT_EQ(stat->Text(), QStringLiteral("123"));
    stat->SetMaxLength(0);
    QTest::keyClicks(Line(stat), QStringLiteral("45"));
    EXPECT_EQ(stat->Text(), QStringLiteral("12345"));
}

TEST_F(TextBoxInputTest, KeyPressHandlerDropsOrReplacesCharacters)
{
    ASSERT_TRUE(ShowActive());
    QList<qint16> seen;
    // The handler gets the arguments by reference, so setting KeyAscii to 0 drops the key and
    // changing it replaces the character.
    QObject::connect(stat, &VkControl::KeyPress, stat, [&seen](VkKeyPressArgs& args) {
        seen << args.KeyAscii;
        if (args.KeyAscii == 'x')
            args.KeyAscii = 0;
        else if (args.KeyAscii == ',')
            args.KeyAscii = '.';
    });
    stat->SetText(QString());
    stat->SetFocus();
    QTest::keyClicks(Line(stat), QStringLiteral("1x,"));
    // In "1x,", '1' is kept, 'x' is dropped and ',' becomes '.', leaving "1.".
    EXPECT_EQ(stat->Text(), QStringLiteral("1."));
    QTest::keyClick(Line(stat), Qt::Key_Backspace);
    EXPECT_EQ(stat->Text(), QStringLiteral("1"));
    // Backspace reaches the handler too, as 8.
    EXPECT_EQ(seen, (QList<qint16>{'1', 'x', ',', 8}));
}

// Tab is no typing: a handler that drops every character it is shown
// (a number field) does not keep the focus in the box.
TEST_F(TextBoxInputTest, TabMovesTheFocusWithoutAKeyPress)
{
    ASSERT_TRUE(ShowActive());
    QList<qint16> seen;
    QObject::connect(stat, &VkControl::KeyPress, stat, [&seen](VkKeyPressArgs& args) {
        seen << args.KeyAscii;
        args.KeyAscii = 0;
    });
    stat->SetFocus();
    // Keys go to the window handle so that normal focus navigation handles Tab.
    QTest::keyClick(window.windowHandle(), Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget(), other->Editor());
    QTest::keyClick(window.windowHandle(), Qt::Key_Backtab, Qt::ShiftModifier);
    EXPECT_EQ(QApplication::focusWidget(), stat->Editor());
    // The handler was never called for Tab or Backtab.
    EXPECT_TRUE(seen.isEmpty());
}

TEST_F(TextBoxInputTest, EnteringSelectsAllAndLeavingIsReported)
{
    ASSERT_TRUE(ShowActive());
    other->SetFocus();
    // The spy starts after tedOther has the focus, so it counts only tedStat losing it.
    QSignalSpy lost(stat, &CTextBox::LostFocus);
    stat->SetFocus();
    EXPECT_EQ(Line(stat)->selectedText(), QStringLiteral("12"));
    EXPECT_EQ(lost.count(), 0);

    // A click that enters the box selects all of it, too.
    other->SetFocus();
    EXPECT_EQ(lost.count(), 1);
    QTest::mouseClick(Line(stat), Qt::LeftButton, {}, QPoint(2, 5));
    // Lets queued events run before the selection is checked.
    QApplication::processEvents();
    EXPECT_EQ(Line(stat)->selectedText(), QStringLiteral("12"));

    // Typing replaces the selection.
    QTest::keyClicks(Line(stat), QStringLiteral("7"));
    EXPECT_EQ(stat->Text(), QStringLiteral("7"));
}

TEST_F(TextBoxInputTest, DisabledBoxGreysItsText)
{
    // 0x0000FF shows as QColor(255, 0, 0), so the value's low byte is red.
    stat->SetForeColor(0x0000FF);
    const QPalette palette = Line(stat)->palette();
    EXPECT_EQ(palette.color(QPalette::Active, QPalette::Text), QColor(255, 0, 0));
    // The disabled text colour differs from the set foreground, so a disabled box shows greyed
    // text.
    EXPECT_NE(palette.color(QPalette::Disabled, QPalette::Text), QColor(255, 0, 0));
}

} // namespace
