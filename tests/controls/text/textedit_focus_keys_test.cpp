#include "buttons/VkColorButton.h"
#include "core/CErrorRecorder.h"
#include "core/MArchiveUtils.h"
#include "core/MSeams.h"
#include "core/VkHostWindow.h"
#include "text/VkMultiLineTextEdit.h"
#include "text/VkTextEdit.h"

#include <QApplication>
#include <QLineEdit>
#include <QTest>

#include <gtest/gtest.h>

namespace {

// A shown, active window with a single-line and a multi-line edit, each
// counting the key events that it raises.
class TextKeyEvents : public ::testing::Test {
protected:
    struct Counts {
        int keyDown = 0;
        int keyPress = 0;
        int keyUp = 0;
    };

    void SetUp() override
    {
        single = new VkTextEdit(&window);
        multi = new VkMultiLineTextEdit(&window);
        single->InitProperties();
        multi->InitProperties();
        single->setGeometry(0, 0, 200, 24);
        multi->setGeometry(0, 30, 200, 60);
        window.resize(220, 100);
        window.show();
        window.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    }

    // Counts the events that one key gives while the edit has the focus.
    Counts Press(VkCTextEditBase* edit, Qt::Key key)
    {
        edit->SetFocus();
        Counts counts;
        QObject context;
        QObject::connect(edit, &VkControl::KeyDown, &context, [&](VkKeyArgs&) { ++counts.keyDown; });
        QObject::connect(edit, &VkControl::KeyPress, &context, [&](VkKeyPressArgs&) { ++counts.keyPress; });
        QObject::connect(edit, &VkControl::KeyUp, &context, [&](VkKeyArgs&) { ++counts.keyUp; });
        QTest::keyClick(edit->focusProxy(), key);
        return counts;
    }

    QWidget window;
    VkTextEdit* single = nullptr;
    VkMultiLineTextEdit* multi = nullptr;
};

// Every key-down in the inner box raises KeyDown once, every typed character
// KeyPress once (after the filter) and every key-up KeyUp once, whether or
// not the box itself has a use for the key. Hosts (the edit list's cell
// editor above all) act on Up, Down, Enter and Escape in KeyDown and
// KeyPress: a second report of the same key would act twice.
TEST_F(TextKeyEvents, EachKeyIsReportedOnce)
{
    const struct {
        Qt::Key key;
        int keyPresses; // characters the key types
    } keys[] = {
        {Qt::Key_A, 1},      {Qt::Key_Up, 0},    {Qt::Key_Down, 0},     {Qt::Key_Escape, 1},
        {Qt::Key_Return, 1}, {Qt::Key_F2, 0},    {Qt::Key_PageDown, 0}, {Qt::Key_Shift, 0},
        {Qt::Key_Control, 0},
    };
    for (VkCTextEditBase* edit : {static_cast<VkCTextEditBase*>(single), static_cast<VkCTextEditBase*>(multi)}) {
        for (const auto& k : keys) {
            SCOPED_TRACE(testing::Message() << edit->ClassName().toStdString() << " key 0x" << std::hex << k.key);
            const Counts counts = Press(edit, k.key);
            EXPECT_EQ(counts.keyDown, 1);
            EXPECT_EQ(counts.keyPress, k.keyPresses);
            EXPECT_EQ(counts.keyUp, 1);
        }
    }
}

// ---- Validation when the focus is about to leave ---------------------------------

class TextValidation : public ::testing::Test {
protected:
    void SetUp() override
    {
        MSeams::SetBeepHook([this] { ++beeps; });
        window.SetClientSize(3000, 1500);
        edit = qobject_cast<VkTextEdit*>(
            window.AddControl(QStringLiteral("VkTextEdit"), QStringLiteral("tedValue"), -1, nullptr, 120, 120, 1500, 300));
        button = qobject_cast<VkColorButton*>(window.AddControl(
            QStringLiteral("VkColorButton"), QStringLiteral("cmdStore"), -1, nullptr, 120, 600, 1200, 450));
        other = new QLineEdit(&window);
        other->setGeometry(0, 80, 100, 20);
        window.show();
        window.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
        ASSERT_NE(edit, nullptr);
        ASSERT_NE(button, nullptr);
    }

    void TearDown() override { MSeams::SetBeepHook({}); }

    VkHostWindow window;
    VkTextEdit* edit = nullptr;
    VkColorButton* button = nullptr;
    QLineEdit* other = nullptr;
    int beeps = 0;
};

// The validation cancels the move of the focus: the button that the user
// clicked never gets it, so its command does not run on the invalid text
// (an editor's "Store" must not act while a number field holds "abc").
TEST_F(TextValidation, ClickOnAButtonDoesNotActWhileTheFieldKeepsTheFocus)
{
    edit->SetDataType(1);
    edit->SetText(QStringLiteral("abc"));
    edit->SetFocus();
    ASSERT_EQ(QApplication::focusWidget(), edit->focusProxy());
    int clicks = 0;
    QObject::connect(button, &VkControl::Click, button, [&] { ++clicks; });

    QTest::mouseClick(button, Qt::LeftButton, {}, QPoint(3, 3));

    EXPECT_EQ(QApplication::focusWidget(), edit->focusProxy());
    EXPECT_EQ(beeps, 1);
    EXPECT_EQ(clicks, 0);
}

// HideSelection only hides the selection while the field has no focus; the
// selection itself stays, so SelStart, SelLength and SelText read the same
// after the focus has left (a host may act on them from a button's Click).
TEST_F(TextValidation, SelectionStaysWhenTheFocusLeaves)
{
    edit->SetText(QStringLiteral("hello"));
    edit->SetFocus();
    edit->SetSelStart(1);
    edit->SetSelLength(3);
    other->setFocus(Qt::TabFocusReason);
    ASSERT_EQ(QApplication::focusWidget(), other);

    EXPECT_TRUE(edit->HideSelection());
    EXPECT_EQ(edit->SelStart(), 1);
    EXPECT_EQ(edit->SelLength(), 3);
    EXPECT_EQ(edit->SelText().toStdString(), "ell");
}

// ---- Archive string ------------------------------------------------------------------

// Field 8 (the multi-line flag) is skipped, never read: a record that ends
// right before it fails at the next field that is applied, field 9.
TEST(TextArchive, RecordEndingBeforeTheSkippedFieldFailsAtField9)
{
    VkTextEdit source;
    source.SetText(QStringLiteral("copied"));
    source.SetForeColor(0x123456);
    QStringList fields;
    MArchiveUtils::ArchiveSplitFields(source.GetArchiveStr(), fields);
    ASSERT_EQ(fields.size(), 24);

    VkTextEdit target;
    CErrorRecorder errors;
    EXPECT_FALSE(target.ParseArchiveStr(MArchiveUtils::ArchiveJoinFields(fields.mid(0, 8))));
    EXPECT_EQ(errors.procedures().join(u';').toStdString(), "ParseArchiveStr (el: 9)");
    EXPECT_EQ(target.Text().toStdString(), "copied");
    EXPECT_EQ(target.ForeColor(), 0x123456u);
}

} // namespace
