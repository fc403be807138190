/*
 * These tests check how VkTextEdit's properties reach the QLineEdit that serves as its focus
 * proxy. The fixture initialises defaults, sizes the control, and records every propertyChanged
 * name in notified. Tests can then assert both the visible effect on the box and which setters
 * report a change. Most checks read the box itself (palette, frame, echo mode, alignment, font,
 * tooltip) rather than only the property getters.
 */
#include "core/MColorUtils.h"
#include "core/MWindowHandles.h"
#include "text/VkTextEdit.h"

#include <QApplication>
#include <QClipboard>
#include <QLineEdit>
#include <QStyle>
#include <QTest>

#include <gtest/gtest.h>

#include <functional>

namespace {

class TextEditProperties : public ::testing::Test {
protected:
    void SetUp() override
    {
        edit.InitProperties();
        edit.resize(300, 24);
        // The focus proxy must be a QLineEdit. The assert stops the test before any use of a null
        // box.
        box = qobject_cast<QLineEdit*>(edit.focusProxy());
        ASSERT_NE(box, nullptr);
        QObject::connect(&edit, &VkControl::propertyChanged, [this](const QString& name) { notified << name; });
    }

    // Reads the colour the line edit actually paints its text area with (the Base role), not the
    // stored BackColor property.
    QColor BoxBackColor() const { return box->palette().color(QPalette::Base); }

    VkTextEdit edit;
    QLineEdit* box = nullptr;
    QStringList notified;
};

TEST_F(TextEditProperties, NewControlShowsItsDesignState)
{
    EXPECT_EQ(edit.Text(), QStringLiteral("Text"));
    EXPECT_EQ(edit.Appearance(), 0);
    EXPECT_EQ(edit.BorderStyle(), 1);
    EXPECT_TRUE(box->hasFrame());
    // Colours are unsigned 32-bit values; the default back and fore colours have the high bit set.
    EXPECT_EQ(edit.BackColor(), 0x80000005u);
    EXPECT_EQ(edit.ForeColor(), 0x80000008u);
    EXPECT_EQ(edit.DataType(), 0);
    EXPECT_EQ(edit.MaxLength(), 0);
}

TEST_F(TextEditProperties, DisabledBoxShowsTheInactiveBorderColour)
{
    const quint32 red = MColorUtils::Rgb(255, 0, 0);
    const quint32 blue = MColorUtils::Rgb(0, 0, 255);
    edit.SetBackColor(red);
    EXPECT_EQ(BoxBackColor(), MColorUtils::ToQColor(red));

    // Enabled is the control's own flag. The widget stays enabled and only the painted background
    // switches to 0x8000000B, while BackColor still reports red.
    edit.SetEnabled(false);
    EXPECT_FALSE(edit.Enabled());
    EXPECT_TRUE(edit.isEnabled()); // the surface keeps its own state
    EXPECT_EQ(BoxBackColor(), MColorUtils::ToQColor(0x8000000B));
    EXPECT_EQ(edit.BackColor(), red);

    // While disabled, a new BackColor is stored but not shown. Re-enabling paints the latest
    // stored colour (blue), not the one held when the control was disabled.
    edit.SetBackColor(blue);
    EXPECT_EQ(BoxBackColor(), MColorUtils::ToQColor(0x8000000B));
    EXPECT_EQ(edit.BackColor(), blue);

    edit.SetEnabled(true);
    EXPECT_EQ(BoxBackColor(), MColorUtils::ToQColor(blue));
}

TEST_F(TextEditProperties, OutOfRangeValuesAreDroppedSilently)
{
    // Each row passes a value outside the setter's accepted range. The getter must still return
    // the earlier value, and no propertyChanged may fire. For example, MaxLength rejects both
    // 40000 and -1, and DataType rejects both 6 and -1.
    const struct {
        const char* what;
        std::function<void(VkTextEdit&)> set;
        std::function<qint32(const VkTextEdit&)> get;
        qint32 before;
    } cases[] = {
        {"MaxLength 40000", [](VkTextEdit& e) { e.SetMaxLength(40000); }, [](const VkTextEdit& e) { return e.MaxLength(); }, 0},
        {"MaxLength -1", [](VkTextEdit& e) { e.SetMaxLength(-1); }, [](const VkTextEdit& e) { return e.MaxLength(); }, 0},
        {"BorderStyle 2", [](VkTextEdit& e) { e.SetBorderStyle(2); }, [](const VkTextEdit& e) { return e.BorderStyle(); }, 1},
        {"Appearance -1", [](VkTextEdit& e) { e.SetAppearance(-1); }, [](const VkTextEdit& e) { return e.Appearance(); }, 0},
        {"Alignment 3", [](VkTextEdit& e) { e.SetAlignment(3); }, [](const VkTextEdit& e) { return e.Alignment(); }, 0},
        {"DataType 6", [](VkTextEdit& e) { e.SetDataType(6); }, [](const VkTextEdit& e) { return e.DataType(); }, 0},
        {"DataType -1", [](VkTextEdit& e) { e.SetDataType(-1); }, [](const VkTextEdit& e) { return e.DataType(); }, 0},
        {"ForceTextCase 3", [](VkTextEdit& e) { e.SetForceTextCase(3); }, [](const VkTextEdit& e) { return e.ForceTextCase(); }, 0},
        {"SelStart -1", [](VkTextEdit& e) { e.SetSelStart(-1); }, [](const VkTextEdit& e) { return e.SelStart(); }, 2},
        {"SelLength -1", [](VkTextEdit& e) { e.SetSelLength(-1); }, [](const VkTextEdit& e) { return e.SelLength(); }, 1},
    };
    // A non-zero selection is set first, so that the negative SelStart and SelLength rows have a
    // real earlier value (2 and 1) to keep. The default "Text" has four characters, so this
    // selection fits.
    edit.SetSelStart(2);
    edit.SetSelLength(1);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        notified.clear();
        c.set(edit);
        EXPECT_EQ(c.get(edit), c.before);
        EXPECT_TRUE(notified.isEmpty());
    }
}

TEST_F(TextEditProperties, MaxLengthLimitsPastingButNotCode)
{
    // MaxLength limits user input. Pasting "12345" at position 1 of "ab" leaves room for three
    // characters, giving "a" + "123" + "b" = 5.
    edit.SetMaxLength(5);
    edit.SetText(QStringLiteral("ab"));
    edit.SetSelStart(1);
    QApplication::clipboard()->setText(QStringLiteral("12345"));
    box->paste();
    EXPECT_EQ(edit.Text(), QStringLiteral("a123b"));

    // Writes from code ignore the limit. SetText stores 16 characters, and replacing the six
    // characters of "longer" with "much longer" gives 21.
    edit.SetText(QStringLiteral("longer than five"));
    EXPECT_EQ(edit.Text(), QStringLiteral("longer than five"));
    edit.SetSelStart(0);
    edit.SetSelLength(6);
    edit.SetSelText(QStringLiteral("much longer"));
    EXPECT_EQ(edit.Text(), QStringLiteral("much longer than five"));
}

// Changing the alignment must not lose the typing limit set before it.
TEST_F(TextEditProperties, AlignmentKeepsTheMaxLengthSetBefore)
{
    // The ten-character text fills the limit exactly, so any typed key must be refused.
    edit.SetMaxLength(10);
    edit.SetText(QStringLiteral("0123456789"));
    for (qint32 alignment : {1, 2, 0}) {
        SCOPED_TRACE(alignment);
        edit.SetAlignment(alignment);
        EXPECT_EQ(edit.Alignment(), alignment);
        EXPECT_EQ(edit.MaxLength(), 10);
        // The caret goes to the end before 'x' is typed. An unchanged text proves the limit
        // survived the alignment change.
        edit.SetSelStart(10);
        QTest::keyClick(box, 'x');
        EXPECT_EQ(edit.Text(), QStringLiteral("0123456789"));
    }
    // Only the horizontal bits are compared: alignment 0 shows as left and 1 as right.
    EXPECT_EQ(box->alignment() & Qt::AlignHorizontal_Mask, Qt::AlignLeft);
    edit.SetAlignment(1);
    EXPECT_EQ(box->alignment() & Qt::AlignHorizontal_Mask, Qt::AlignRight);
}

TEST_F(TextEditProperties, DesignModeLocksAndUnlocksTheBox)
{
    edit.SetLocked(true);
    // Leaving design mode clears Locked even though it was set true. Entering design mode sets
    // Locked and makes the box read-only.
    edit.SetDesignMode(false);
    EXPECT_FALSE(edit.Locked());
    edit.SetDesignMode(true);
    EXPECT_TRUE(edit.Locked());
    EXPECT_TRUE(box->isReadOnly());
}

TEST_F(TextEditProperties, SelectionMembersWorkOnTheBox)
{
    edit.SetText(QStringLiteral("abcdef"));
    edit.SetSelStart(1);
    edit.SetSelLength(3);
    EXPECT_EQ(edit.SelText(), QStringLiteral("bcd"));
    // A length past the end is clamped: from start 1 in "abcdef" it selects "bcdef". A start of 99
    // is clamped to 6, the text length, and the selection collapses to 0.
    edit.SetSelLength(99);
    EXPECT_EQ(edit.SelText(), QStringLiteral("bcdef"));
    edit.SetSelStart(99);
    EXPECT_EQ(edit.SelStart(), 6);
    EXPECT_EQ(edit.SelLength(), 0);
    edit.SetSelStart(2);
    edit.SetSelLength(2);
    notified.clear();
    // Replacing "cd" at start 2 gives "abXYef". Only SelText is notified, not Text.
    edit.SetSelText(QStringLiteral("XY"));
    EXPECT_EQ(edit.Text(), QStringLiteral("abXYef"));
    EXPECT_EQ(notified, QStringList({"SelText"}));
}

TEST_F(TextEditProperties, PasswordCharMasksTheText)
{
    edit.SetPasswordChar(QStringLiteral("#"));
    EXPECT_EQ(box->echoMode(), QLineEdit::Password);
    // The mask character is checked through the box style's password-character hint, so the style
    // must report '#'.
    EXPECT_EQ(box->style()->styleHint(QStyle::SH_LineEdit_PasswordCharacter, nullptr, box), int(u'#'));
    // The default "Text" has four characters, so four '#' are shown. Clearing the character brings
    // back the plain text.
    EXPECT_EQ(box->displayText(), QStringLiteral("####"));
    edit.SetPasswordChar(QString());
    EXPECT_EQ(box->displayText(), QStringLiteral("Text"));
}

TEST_F(TextEditProperties, HandleAndFontBelongToTheBox)
{
    // The control's hWnd resolves to the inner box, not to the outer control widget.
    EXPECT_EQ(MWindowHandles::WidgetOf(edit.hWnd()), box);

    auto font = VkCFont::Create();
    font->SetSize(14);
    // SetFont applies the given font's values to the box's own font object, so the box keeps 14
    // points.
    edit.SetFont(font);
    font->SetSize(20); // the caller's object is not the box's
    EXPECT_DOUBLE_EQ(box->font().pointSizeF(), 14);
    notified.clear();
    edit.Font()->SetSize(11); // the box's own object acts at once
    EXPECT_DOUBLE_EQ(box->font().pointSizeF(), 11);
    // Changing the font through Font() does not emit propertyChanged.
    EXPECT_TRUE(notified.isEmpty());
}

TEST_F(TextEditProperties, MouseEventsComeUnshiftedWithTheTooltip)
{
    edit.SetToolTipText(QStringLiteral("tip"));
    VkMouseArgs seen;
    QObject::connect(&edit, &VkControl::MouseMove, [&](VkMouseArgs& args) { seen = args; });
    // A move at box pixel (10, 4) is reported as X 150 and Y 60, which is each coordinate times
    // 15.
    QMouseEvent move(QEvent::MouseMove, QPointF(10, 4), box->mapToGlobal(QPointF(10, 4)), Qt::NoButton,
                     Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(box, &move);
    EXPECT_FLOAT_EQ(seen.X, 150);
    EXPECT_FLOAT_EQ(seen.Y, 60);
    EXPECT_EQ(box->toolTip(), QStringLiteral("tip"));

    int clicks = 0;
    QObject::connect(&edit, &VkControl::Click, [&] { ++clicks; });
    // The control is shown so the click reaches the box; one press and release raises Click once.
    edit.show();
    QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(5, 5));
    EXPECT_EQ(clicks, 1);
}

} // namespace
