/*
 * Types single keys into a standalone VkTextEdit through its inner box with QTest and checks what
 * the key filter let through. Each KeyCase sets the text, caret and selection, then types one
 * character. The test checks the KeyAscii that KeyPress reported and the resulting text.
 * ExpectCases runs a table under one data type, where the tests treat 0 as text, 1 as integer, 2
 * as decimal, 3 as date, 4 as hour and 5 as date and hour.
 */
#include "text/VkTextEdit.h"

#include <QTest>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// One typed key: the field's text, caret and selection before it, the key,
// whether the filter let it through (KeyPress saw it unchanged), and the
// text afterwards.
struct KeyCase {
    std::string text;
    int caret;
    int selLength;
    char key;
    bool accepted;
    std::string result;
};

class TextEditKeyFilter : public ::testing::Test {
protected:
    void SetUp() override
    {
        edit.InitProperties();
        edit.resize(300, 24);
        box = edit.focusProxy();
        // Keeps the last KeyAscii seen by KeyPress. Type resets it to -1, so a key that raised no
        // KeyPress stays distinguishable from one reported as 0.
        QObject::connect(&edit, &VkControl::KeyPress, [this](VkKeyPressArgs& args) { reported = args.KeyAscii; });
    }

    void Type(const KeyCase& c, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
    {
        edit.SetText(QString::fromStdString(c.text));
        // Caret and selection are set after the text so that they index into the new text.
        edit.SetSelStart(c.caret);
        edit.SetSelLength(c.selLength);
        reported = -1;
        QTest::keyClick(box, c.key, modifiers);
    }

    void ExpectCases(qint32 dataType, const std::vector<KeyCase>& cases,
                     Qt::KeyboardModifiers modifiers = Qt::NoModifier)
    {
        edit.SetDataType(dataType);
        for (const auto& c : cases) {
            SCOPED_TRACE("text '" + c.text + "' caret " + std::to_string(c.caret) + " key '" + c.key + "'");
            Type(c, modifiers);
            // A refused character still raises KeyPress, but with KeyAscii 0, so the expected
            // report is 0 rather than -1.
            EXPECT_EQ(reported, c.accepted ? qint16(c.key) : qint16(0));
            EXPECT_EQ(edit.Text().toStdString(), c.result);
        }
    }

    VkTextEdit edit;
    QWidget* box = nullptr;
    qint16 reported = -1;
};

TEST_F(TextEditKeyFilter, TextTakesEveryCharacter)
{
    ExpectCases(0, {
        {"ab", 2, 0, 'c', true, "abc"},
        {"ab", 0, 0, '/', true, "/ab"},
        {"ab", 1, 0, ' ', true, "a b"},
        {"ab", 2, 0, '\b', true, "a"},
    });
}

TEST_F(TextEditKeyFilter, IntegerTakesDigitsAndSignsAnywhere)
{
    // Signs pass at any place ("1" then '-' gives "1-"), backspace passes, and the carriage return
    // is refused.
    ExpectCases(1, {
        {"", 0, 0, '1', true, "1"},
        {"1", 1, 0, 'a', false, "1"},
        {"1", 1, 0, '-', true, "1-"},
        {"1-", 2, 0, '.', false, "1-"},
        {"12", 0, 0, '+', true, "+12"},
        {"12", 1, 0, ' ', false, "12"},
        {"12", 2, 0, '\b', true, "1"},
        {"12", 2, 0, '\r', false, "12"},
    });
}

TEST_F(TextEditKeyFilter, DecimalTakesOneSeparator)
{
    edit.SetDecimalSep(QStringLiteral(","));
    // A second separator is refused even when the selection covers the existing one, which typing
    // would replace.
    ExpectCases(2, {
        {"3", 1, 0, ',', true, "3,"},
        {"3,5", 3, 0, ',', false, "3,5"},
        {"3,5", 1, 1, ',', false, "3,5"}, // even with the separator selected
        {"3,5", 3, 0, '.', false, "3,5"}, // the point is no separator here
        {"3,5", 0, 0, '-', true, "-3,5"},
        {"3,5", 3, 0, 'e', false, "3,5"},
    });
}

TEST_F(TextEditKeyFilter, DecimalSeparatorWinsOverTheSigns)
{
    // The separator is compared first, so a "-" separator counts once only.
    edit.SetDecimalSep(QStringLiteral("-"));
    ExpectCases(2, {
        {"3", 1, 0, '-', true, "3-"},
        {"3-5", 3, 0, '-', false, "3-5"},
        {"3-5", 3, 0, '+', true, "3-5+"},
    });
}

TEST_F(TextEditKeyFilter, DateTakesDigitsAndTwoSeparators)
{
    // Only the '/' separator and digits pass, with at most two separators; neither the digit count
    // nor the place is checked.
    ExpectCases(3, {
        {"12", 2, 0, '/', true, "12/"},
        {"12/05", 5, 0, '/', true, "12/05/"},
        {"12/05/", 6, 0, '/', false, "12/05/"},
        {"12/05/2003", 10, 0, '9', true, "12/05/20039"}, // no limit of count
        {"12/05/2003", 0, 0, '7', true, "712/05/2003"},  // nor of place
        {"1", 1, 0, '-', false, "1"},
        {"1", 1, 0, '+', false, "1"},
        {"1", 1, 0, ':', false, "1"},
    });
}

TEST_F(TextEditKeyFilter, HourTakesDigitsAndTwoSeparators)
{
    ExpectCases(4, {
        {"10", 2, 0, ':', true, "10:"},
        {"10:20", 5, 0, ':', true, "10:20:"},
        {"10:20:30", 8, 0, ':', false, "10:20:30"},
        {"10", 2, 0, '/', false, "10"},
        {"10", 2, 0, '5', true, "105"},
    });
}

TEST_F(TextEditKeyFilter, DateAndHourFollowTheCaretRules)
{
    // Per the rows, ':' needs a blank before the caret and is refused after two. A '/' is taken
    // before the blank or right behind it, but not further in or behind an hour separator.
    ExpectCases(5, {
        {"12/05", 5, 0, ':', false, "12/05"},          // no date-hour separator yet
        {"12/05 10", 8, 0, ':', true, "12/05 10:"},
        {"12/05 10:3", 10, 0, ':', true, "12/05 10:3:"},
        {"12/05 10:3:4", 12, 0, ':', false, "12/05 10:3:4"},
        {"12/05 10", 2, 0, ':', false, "12/05 10"},    // before the last date separator
        {"12/05 10", 5, 0, ':', false, "12/05 10"},    // before the date-hour separator
        {"12/05 10", 6, 0, '/', true, "12/05 /10"},    // right behind the blank
        {"12/05 10", 7, 0, '/', false, "12/05 10"},
        {"12 10:30", 2, 0, '/', true, "12/ 10:30"},
        {"12 10:30", 6, 0, '/', false, "12 10:30"},    // behind the hour separator
        {"1/2/3", 5, 0, '/', false, "1/2/3"},
        {"12/05", 5, 0, ' ', true, "12/05 "},
        {"12/05 1", 7, 0, ' ', false, "12/05 1"},
        {"12/05", 0, 0, ' ', true, " 12/05"},          // at any place
        {"12/05", 5, 0, 'x', false, "12/05"},
    });
}

TEST_F(TextEditKeyFilter, DateSeparatorWithoutHourPartStopsAtCaret100)
{
    const std::string digits99(99, '1');
    const std::string digits100(100, '1');
    // Without a blank or hour part, '/' passes with the caret at 99 and is refused at 100.
    ExpectCases(5, {
        {digits99, 99, 0, '/', true, digits99 + "/"},
        {digits100, 100, 0, '/', false, digits100},
    });
}

TEST_F(TextEditKeyFilter, MaxLengthRefusesUnlessSomethingIsSelected)
{
    edit.SetMaxLength(3);
    // At the limit, with nothing selected, characters are refused but backspace passes. A
    // one-character selection lets 'X' replace it, so the length stays 3.
    ExpectCases(0, {
        {"abc", 3, 0, 'd', false, "abc"},
        {"abc", 0, 0, ' ', false, "abc"},
        {"abc", 3, 0, '\b', true, "ab"},
        {"abc", 1, 1, 'X', true, "aXc"}, // the box replaces the selection
        {"ab", 2, 0, 'c', true, "abc"},
    });
    // The limit holds for every data type, before the type's own rules.
    ExpectCases(1, {{"123", 3, 0, '4', false, "123"}});
}

TEST_F(TextEditKeyFilter, MaxLengthZeroSetsNoLimit)
{
    edit.SetMaxLength(0);
    const std::string longText(500, 'x');
    ExpectCases(0, {{longText, 500, 0, 'y', true, longText + "y"}});
}

TEST_F(TextEditKeyFilter, CtrlAloneLetsCharactersPastTheFilterButNotSpace)
{
    edit.SetMaxLength(2);
    edit.SetDataType(1);
    // Under Ctrl alone, 'x' reaches KeyPress even in an integer field at its MaxLength of 2, while
    // space is reported as 0. The accepted and result fields are unused by Type.
    Type({"12", 2, 0, 'x', true, ""}, Qt::ControlModifier);
    EXPECT_EQ(reported, qint16('x'));
    Type({"12", 2, 0, ' ', false, ""}, Qt::ControlModifier);
    EXPECT_EQ(reported, 0);
    // Ctrl with Shift is no longer Ctrl alone.
    Type({"1", 1, 0, 'x', false, ""}, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_EQ(reported, 0);
}

TEST_F(TextEditKeyFilter, DesignModeSwallowsEveryCharacter)
{
    // Backspace is refused too, so KeyPress sees 0 for every key.
    edit.SetDesignMode(true);
    edit.SetLocked(false); // swallowed by the filter, not by the lock
    ExpectCases(0, {
        {"ab", 2, 0, 'c', false, "ab"},
        {"ab", 2, 0, '\b', false, "ab"},
    });
}

TEST_F(TextEditKeyFilter, KeyPressHandlerCanReplaceOrDropTheCharacter)
{
    qint16 replacement = 'B';
    // Connected after the fixture's handler, so reported still holds 'a'. The changed KeyAscii
    // decides what is inserted: 'B' inserts "B", and 0 inserts nothing.
    QObject::connect(&edit, &VkControl::KeyPress, [&](VkKeyPressArgs& args) {
        if (args.KeyAscii == 'a')
            args.KeyAscii = replacement;
    });
    Type({"x", 1, 0, 'a', true, ""});
    EXPECT_EQ(edit.Text(), QStringLiteral("xB"));
    replacement = 0;
    Type({"x", 1, 0, 'a', true, ""});
    EXPECT_EQ(edit.Text(), QStringLiteral("x"));
}

TEST_F(TextEditKeyFilter, KeyPressRunsAfterKeyDown)
{
    QStringList order;
    QObject::connect(&edit, &VkControl::KeyDown, [&](VkKeyArgs& args) { order << QStringLiteral("down %1").arg(args.KeyCode); });
    QObject::connect(&edit, &VkControl::KeyPress, [&](VkKeyPressArgs& args) { order << QStringLiteral("press %1").arg(args.KeyAscii); });
    QObject::connect(&edit, &VkControl::KeyUp, [&](VkKeyArgs& args) { order << QStringLiteral("up %1").arg(args.KeyCode); });
    edit.SetText(QString());
    QTest::keyClick(box, 'a');
    QTest::keyClick(box, Qt::Key_Delete);
    // 'a' gives KeyDown and KeyUp with code 65 around a KeyPress with 97. Delete gives code 46 in
    // KeyDown and KeyUp and no KeyPress.
    EXPECT_EQ(order, QStringList({"down 65", "press 97", "up 65", "down 46", "up 46"}));
}

} // namespace
