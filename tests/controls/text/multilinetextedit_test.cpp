/*
 * Tests VkMultiLineTextEdit by sending keys, pastes and property changes to its inner
 * QPlainTextEdit, and by comparing its archive string with a VkTextEdit's. The fixture records the
 * last KeyDown code and KeyPress character from the control's signals. Press resets both to -1
 * before each click, so a -1 afterwards means that event was never raised. The archive tests split
 * archive strings into fields and compare them field by field.
 */
#include "core/MArchiveUtils.h"
#include "text/VkMultiLineTextEdit.h"
#include "text/VkTextEdit.h"

#include <QApplication>
#include <QClipboard>
#include <QPlainTextEdit>
#include <QTest>

#include <gtest/gtest.h>

namespace {

// Returns the archive's fields as split by MArchiveUtils::ArchiveSplitFields, so tests can compare
// and index them.
QStringList Fields(const QString& archive)
{
    QStringList fields;
    MArchiveUtils::ArchiveSplitFields(archive, fields);
    return fields;
}

class MultiLineTextEdit : public ::testing::Test {
protected:
    void SetUp() override
    {
        edit.InitProperties();
        edit.resize(300, 100);
        // Keys are sent to the focus proxy, the QPlainTextEdit that receives the typing, and not
        // to the control itself.
        box = qobject_cast<QPlainTextEdit*>(edit.focusProxy());
        ASSERT_NE(box, nullptr);
        QObject::connect(&edit, &VkControl::KeyDown, [this](VkKeyArgs& args) { keyDown = args.KeyCode; });
        QObject::connect(&edit, &VkControl::KeyPress, [this](VkKeyPressArgs& args) { keyPress = args.KeyAscii; });
    }

    void Press(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
    {
        keyDown = keyPress = -1;
        QTest::keyClick(box, key, modifiers);
    }

    VkMultiLineTextEdit edit;
    QPlainTextEdit* box = nullptr;
    qint16 keyDown = -1;
    qint16 keyPress = -1;
};

TEST_F(MultiLineTextEdit, CtrlTabIsSwallowedOnlyInTypedFields)
{
    // With data type 1, Ctrl+Tab reports KeyDown 0 and Ctrl+Shift+Tab reports 9, yet neither
    // inserts anything; with data type 0, Ctrl+Tab inserts a tab after "12".
    const struct {
        qint32 dataType;
        Qt::KeyboardModifiers modifiers;
        qint16 keyCode;
        const char* text;
    } cases[] = {
        {1, Qt::ControlModifier, 0, "12"},
        {1, Qt::ControlModifier | Qt::ShiftModifier, 9, "12"},
        {0, Qt::ControlModifier, 9, "12\t"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.dataType);
        edit.SetDataType(c.dataType);
        edit.SetText(QStringLiteral("12"));
        // The caret goes to the end of "12", so an inserted tab shows up as "12\t".
        edit.SetSelStart(2);
        Press(Qt::Key_Tab, c.modifiers);
        EXPECT_EQ(keyDown, c.keyCode);
        EXPECT_EQ(edit.Text(), QString::fromUtf8(c.text));
    }
}

TEST_F(MultiLineTextEdit, TabAloneMovesOnUnchanged)
{
    QWidget window;
    // The field gets a parent window of its own rather than using the fixture's edit.
    auto* field = new VkMultiLineTextEdit(&window);
    field->InitProperties();
    field->SetDataType(1);
    field->SetText(QStringLiteral("5"));
    qint16 code = -1;
    QObject::connect(field, &VkControl::KeyDown, [&](VkKeyArgs& args) { code = args.KeyCode; });
    QTest::keyClick(field->focusProxy(), Qt::Key_Tab);
    // Tab never reaches the box's key handling: it moves the focus.
    EXPECT_EQ(code, -1);
    EXPECT_EQ(field->Text(), QStringLiteral("5"));
}

TEST_F(MultiLineTextEdit, EnterIsRefusedInTypedFields)
{
    edit.SetDataType(2);
    edit.SetText(QStringLiteral("1.5"));
    // The caret goes after "1.5", so an accepted Enter appends the line break at the end.
    edit.SetSelStart(3);
    Press(Qt::Key_Return);
    EXPECT_EQ(keyPress, 0);
    EXPECT_EQ(edit.Text(), QStringLiteral("1.5"));

    edit.SetDataType(0);
    Press(Qt::Key_Return);
    EXPECT_EQ(keyPress, 13);
    EXPECT_EQ(edit.Text(), QStringLiteral("1.5\n"));
}

TEST_F(MultiLineTextEdit, SharesTheTypedInputOfTheSingleLineEdit)
{
    edit.SetDataType(1);
    edit.SetText(QStringLiteral("7"));
    edit.SetSelStart(1);
    // In data type 1 at the end of "7", the 'a' is rejected while the '-' is inserted.
    QTest::keyClick(box, 'a');
    QTest::keyClick(box, '-');
    EXPECT_EQ(edit.Text(), QStringLiteral("7-"));

    edit.SetDataType(0);
    edit.SetText(QStringLiteral("line"));
    // Force case 1 uppercases both the existing text and the typed character: 'x' inserted at 2 in
    // "line" gives "LIXNE", and the caret ends at 3, just after it.
    edit.SetForceTextCase(1);
    edit.SetSelStart(2);
    QTest::keyClick(box, 'x');
    EXPECT_EQ(edit.Text(), QStringLiteral("LIXNE"));
    EXPECT_EQ(edit.SelStart(), 3);

    // Up adds the 0.5 increment to "2", and the result 2.5 is shown with the comma separator as
    // "2,5".
    edit.SetDecimalSep(QStringLiteral(","));
    edit.SetArrowKeyIncrement(0.5);
    edit.SetText(QStringLiteral("2"));
    Press(Qt::Key_Up);
    EXPECT_EQ(edit.Text(), QStringLiteral("2,5"));
}

TEST_F(MultiLineTextEdit, SelectionCountsLineBreaksAsOneCharacter)
{
    edit.SetText(QStringLiteral("ab\ncd"));
    // Start 1 and length 3 cover 'b', the line break and 'c', so replacing them with "X" leaves
    // "aXd".
    edit.SetSelStart(1);
    edit.SetSelLength(3);
    EXPECT_EQ(edit.SelText(), QStringLiteral("b\nc"));
    edit.SetSelText(QStringLiteral("X"));
    EXPECT_EQ(edit.Text(), QStringLiteral("aXd"));
}

TEST_F(MultiLineTextEdit, MaxLengthLimitsPasting)
{
    // Max length 5 with "ab" already present leaves room for 3 characters, so only "123" of the
    // pasted "12345" goes in.
    edit.SetMaxLength(5);
    edit.SetText(QStringLiteral("ab"));
    edit.SetSelStart(2);
    QApplication::clipboard()->setText(QStringLiteral("12345"));
    box->paste();
    EXPECT_EQ(edit.Text(), QStringLiteral("ab123"));
}

TEST(MultiLineArchive, DiffersFromTheSingleLineOnlyInField8)
{
    VkTextEdit single;
    VkMultiLineTextEdit multi;
    single.InitProperties();
    multi.InitProperties();
    QStringList singleFields = Fields(single.GetArchiveStr());
    QStringList multiFields = Fields(multi.GetArchiveStr());
    // Field 8 is "T" in the multi-line archive; once the single-line field 8 is overwritten with
    // it, all 24 fields must match.
    ASSERT_EQ(multiFields.size(), 24);
    EXPECT_EQ(multiFields[8], QStringLiteral("T"));
    singleFields[8] = multiFields[8];
    EXPECT_EQ(singleFields, multiFields);
}

TEST(MultiLineArchive, CloneFromASingleLineEditKeepsTheMultiLineFlag)
{
    VkTextEdit single;
    VkMultiLineTextEdit multi;
    single.InitProperties();
    multi.InitProperties();
    single.SetText(QStringLiteral("copied"));
    single.SetDataType(3);
    single.SetMaxLength(12);
    single.SetControlGroup(QStringLiteral("g"));
    // Clone takes every customised property of the single-line edit but still writes "T" in field
    // 8.
    multi.Clone(&single);
    QStringList singleFields = Fields(single.GetArchiveStr());
    const QStringList multiFields = Fields(multi.GetArchiveStr());
    EXPECT_EQ(multiFields[8], QStringLiteral("T"));
    singleFields[8] = QStringLiteral("T");
    EXPECT_EQ(singleFields, multiFields);
}

} // namespace
