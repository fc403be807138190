/*
 * Exercises the small GUI, colour, twip and key helpers behind the controls. Several of them reach
 * widgets through integer handles from MWindowHandles, and the mouse and beep helpers go through
 * MSeams hooks that the tests replace and then reset. Parameterised cases pin the bit layouts of
 * packed values: the upper word, colour bytes, key codes and shift and button masks.
 */
#include "core/CGuiMouse.h"
#include "core/MColorUtils.h"
#include "core/MGuiUtils.h"
#include "core/MLowLevelUtils.h"
#include "core/MSeams.h"
#include "core/MTwips.h"
#include "core/MVbKeys.h"
#include "core/MWindowHandles.h"

#include <QApplication>
#include <QKeyEvent>
#include <QListWidget>

#include <gtest/gtest.h>

namespace {

// A text-box-like object reached by property names only.
class TextBoxLike : public QObject {
    Q_OBJECT
    Q_PROPERTY(QString Text MEMBER text)
    Q_PROPERTY(int SelStart MEMBER selStart)
    Q_PROPERTY(int SelLength MEMBER selLength)
public:
    // Five characters, so selecting all is expected to give SelStart 0 and SelLength 5.
    QString text = QStringLiteral("hello");
    int selStart = 3;
    int selLength = 0;
};

TEST(GuiUtilsTest, CloneFontGivesAnIndependentCopy)
{
    // A null font gives null. Otherwise the result is a separate object with the same settings, so
    // resizing it leaves the original at DefaultSize.
    EXPECT_EQ(MGuiUtils::CloneFont(nullptr), nullptr);
    auto font = VkCFont::Create();
    font->SetName(QStringLiteral("Arial"));
    font->SetBold(true);
    const VkFontPtr copy = MGuiUtils::CloneFont(font);
    ASSERT_NE(copy, font);
    EXPECT_TRUE(copy->SameAs(*font));
    copy->SetSize(20);
    EXPECT_DOUBLE_EQ(font->Size(), VkCFont::DefaultSize);
}

TEST(GuiUtilsTest, FontFaceExistsAsksTheFontDatabase)
{
    // Only the font database decides whether a face exists; a font object still stores any name it
    // is given.
    EXPECT_FALSE(MGuiUtils::FontFaceExists(QStringLiteral("No Such Face 4711")));
    auto font = VkCFont::Create();
    font->SetName(QStringLiteral("No Such Face 4711"));
    EXPECT_EQ(font->Name(), QStringLiteral("No Such Face 4711")); // the object keeps any name
}

TEST(GuiUtilsTest, SelectAllTextSelectsByPropertyNames)
{
    TextBoxLike box;
    MGuiUtils::SelectAllText(&box);
    EXPECT_EQ(box.selStart, 0);
    EXPECT_EQ(box.selLength, 5);
    // Objects without these properties, and null, are accepted without effect.
    QObject plain; // lacks the properties: nothing happens
    MGuiUtils::SelectAllText(&plain);
    MGuiUtils::SelectAllText(nullptr);
}

TEST(GuiUtilsTest, ListItemHeight)
{
    QListWidget list;
    list.addItems({QStringLiteral("a"), QStringLiteral("b")});
    // Heights are in pixels, or in twips when the second argument is true: 13 * 15 = 195. The
    // checks accept 1 to 255, reject 0 and 256 while keeping the old height, and reject a handle
    // that is not a list.
    const qint32 handle = MWindowHandles::HandleOf(&list);
    EXPECT_TRUE(MGuiUtils::SetListItemHeight(handle, 13));
    EXPECT_EQ(MGuiUtils::GetListItemHeight(handle, false), 13);
    EXPECT_EQ(MGuiUtils::GetListItemHeight(handle, true), 195);
    EXPECT_FALSE(MGuiUtils::SetListItemHeight(handle, 0));
    EXPECT_FALSE(MGuiUtils::SetListItemHeight(handle, 256));
    EXPECT_EQ(MGuiUtils::GetListItemHeight(handle, false), 13);
    QWidget notAList;
    EXPECT_FALSE(MGuiUtils::SetListItemHeight(MWindowHandles::HandleOf(&notAList), 13));
}

TEST(GuiUtilsTest, VerticalScrollBarIsSeenThroughTheHandle)
{
    QListWidget list;
    list.resize(100, 60);
    list.show();
    EXPECT_FALSE(MGuiUtils::HasVerticalScrollBar(&list));
    for (int i = 0; i < 50; ++i)
        list.addItem(QString::number(i));
    // Lets the list lay out its 50 items before the scroll bar is checked.
    QApplication::processEvents();
    EXPECT_TRUE(MGuiUtils::HasVerticalScrollBar(&list));
}

TEST(GuiUtilsTest, MousePositionGoesThroughTheCursorSeam)
{
    QPoint cursor(100, 200);
    // The hooks capture the local cursor by reference, so ResetAll at the end must run before that
    // variable goes out of scope.
    MSeams::SetCursorHooks([&] { return cursor; }, [&](const QPoint& p) { cursor = p; });
    QWidget window;
    window.setGeometry(40, 50, 200, 200);
    window.show();
    const qint32 handle = MWindowHandles::HandleOf(&window);
    // Handle 0 gives screen coordinates, and a window handle gives coordinates mapped into that
    // widget.
    EXPECT_EQ(MGuiUtils::GetMouseX(0), 100);
    EXPECT_EQ(MGuiUtils::GetMouseY(0), 200);
    const QPoint client = window.mapFromGlobal(QPoint(100, 200));
    EXPECT_EQ(MGuiUtils::GetMouseX(handle), client.x());
    EXPECT_EQ(MGuiUtils::GetMouseY(handle), client.y());

    CGuiMouse mouse;
    // Each setter moves one coordinate through the set hook and leaves the other as it was.
    mouse.SetX(7);
    EXPECT_EQ(cursor, QPoint(7, 200));
    mouse.SetY(9);
    EXPECT_EQ(cursor, QPoint(7, 9));
    MSeams::ResetAll();
}

TEST(GuiUtilsTest, GuiMouseRestoresThePointerCurrentBeforeItsFirstChange)
{
    // The mouse object restores 3, the pointer in force before its first change, and not the
    // intermediate 11. The value is set back to 0 afterwards.
    MSeams::SetScreenMousePointer(3);
    {
        CGuiMouse mouse;
        mouse.SetMousePointer(11);
        mouse.SetMousePointer(2);
        EXPECT_EQ(MSeams::ScreenMousePointer(), 2);
    }
    EXPECT_EQ(MSeams::ScreenMousePointer(), 3);
    MSeams::SetScreenMousePointer(0);
}

TEST(GuiUtilsTest, WindowHandlesAreOpaqueAndDieWithTheWidget)
{
    // A handle is nonzero, stable for its widget and maps back to it without making the widget
    // native. After the widget is deleted, the handle maps to null.
    auto* widget = new QWidget;
    const qint32 handle = MWindowHandles::HandleOf(widget);
    EXPECT_NE(handle, 0);
    EXPECT_EQ(MWindowHandles::HandleOf(widget), handle);
    EXPECT_EQ(MWindowHandles::WidgetOf(handle), widget);
    EXPECT_FALSE(widget->testAttribute(Qt::WA_NativeWindow));
    delete widget;
    EXPECT_EQ(MWindowHandles::WidgetOf(handle), nullptr);
    EXPECT_EQ(MWindowHandles::HandleOf(nullptr), 0);
    EXPECT_EQ(MWindowHandles::WidgetOf(0), nullptr);
}

TEST(GuiUtilsTest, WindowRectIsLeftTopRightBottom)
{
    QWidget parent;
    parent.setGeometry(100, 100, 300, 300);
    QWidget child(&parent);
    child.setGeometry(10, 20, 30, 40);
    parent.show();
    const QPoint origin = child.mapToGlobal(QPoint(0, 0));
    const auto rect = MGuiUtils::GetWindowRectArray(MWindowHandles::HandleOf(&child));
    // The rectangle is in global coordinates: left, top, left + width, top + height. Handle 0
    // gives all zeros.
    EXPECT_EQ(rect, (std::array<qint32, 4>{origin.x(), origin.y(), origin.x() + 30, origin.y() + 40}));
    EXPECT_EQ(MGuiUtils::GetWindowRectArray(0), (std::array<qint32, 4>{0, 0, 0, 0}));
}

struct HiWordCase {
    qint32 value;
    qint16 expected;
};

class HiWordTest : public ::testing::TestWithParam<HiWordCase> {};

TEST_P(HiWordTest, IsTheSignedUpperHalf)
{
    EXPECT_EQ(MLowLevelUtils::HiWord(GetParam().value), GetParam().expected);
}

// The upper 16 bits are read as signed: 0xFF88 gives -120 and 0xFFFF gives -1, while 0x0000FFFF
// has an upper half of 0.
INSTANTIATE_TEST_SUITE_P(Values, HiWordTest,
                         ::testing::Values(HiWordCase{120 << 16, 120},                      // wheel away
                                           HiWordCase{qint32(0xFF880000u), -120},           // wheel towards
                                           HiWordCase{0x0000FFFF, 0}, HiWordCase{-1, -1},
                                           HiWordCase{qint32(0x7FFF0000), 32767}));

TEST(LowLevelUtilsTest, EmptyStringArrayHasNoElements)
{
    EXPECT_EQ(MLowLevelUtils::EmptyStringArray().size(), 0);
}

struct ColorCase {
    quint32 value;
    QColor shown;
};

class ColorTest : public ::testing::TestWithParam<ColorCase> {};

TEST_P(ColorTest, RedIsInTheLowByteAndSystemColoursComeFromTheTable)
{
    EXPECT_EQ(MColorUtils::ToQColor(GetParam().value), GetParam().shown);
}

// Plain colours are packed red in the low byte. For 0x12345678 that gives red 0x78, green 0x56 and
// blue 0x34, and the top byte is ignored. Values with the high bit set are looked up in a table,
// and an index past its end gives black.
INSTANTIATE_TEST_SUITE_P(Values, ColorTest,
                         ::testing::Values(ColorCase{0x000000FF, QColor(255, 0, 0)},
                                           ColorCase{0x0000FF00, QColor(0, 255, 0)},
                                           ColorCase{0x00FF0000, QColor(0, 0, 255)},
                                           ColorCase{0x80000005, QColor(255, 255, 255)},
                                           ColorCase{0x80000012, QColor(0, 0, 0)},
                                           ColorCase{0x8000000F, QColor(0xD4, 0xD0, 0xC8)},
                                           ColorCase{0x80000040, QColor(0, 0, 0)}, // beyond the table
                                           ColorCase{0x12345678, QColor(0x78, 0x56, 0x34)}));

TEST(ColorTest, PlainValuesRoundTrip)
{
    EXPECT_EQ(MColorUtils::FromQColor(QColor(1, 2, 3)), MColorUtils::Rgb(1, 2, 3));
    // Rgb(1, 2, 3) packs red lowest: 0x00030201.
    EXPECT_EQ(MColorUtils::Rgb(1, 2, 3), 0x00030201u);
    EXPECT_FALSE(MColorUtils::IsSystemColor(0x00FFFFFF));
    EXPECT_TRUE(MColorUtils::IsSystemColor(0x8000000F));
}

TEST(TwipsTest, FifteenTwipsAPixel)
{
    // 1200 / 15 = 80, 22 / 15 = 1.47 gives 1, 7.4 gives 0 and -30 gives -2. Back the other way, 13
    // pixels are 195 twips.
    EXPECT_EQ(MTwips::ToPixels(1200), 80);
    EXPECT_EQ(MTwips::ToPixels(22), 1);
    EXPECT_EQ(MTwips::ToPixels(7.4), 0);
    EXPECT_EQ(MTwips::ToPixels(-30), -2);
    EXPECT_DOUBLE_EQ(MTwips::ToTwips(13), 195);
}

struct KeyCase {
    int qtKey;
    bool keypad;
    qint16 code;
};

class KeyCodeTest : public ::testing::TestWithParam<KeyCase> {};

TEST_P(KeyCodeTest, QtKeysMapToKeyCodes)
{
    EXPECT_EQ(MVbKeys::KeyCodeFromQt(GetParam().qtKey, GetParam().keypad), GetParam().code);
}

// The keypad flag changes some codes: 5 is 53 on the main keys but 101 on the keypad. A key
// without a code, such as Exclam, maps to 0.
INSTANTIATE_TEST_SUITE_P(
    Keys, KeyCodeTest,
    ::testing::Values(KeyCase{Qt::Key_Return, false, 13}, KeyCase{Qt::Key_Enter, true, 13},
                      KeyCase{Qt::Key_Escape, false, 27}, KeyCase{Qt::Key_A, false, 65},
                      KeyCase{Qt::Key_Z, false, 90}, KeyCase{Qt::Key_5, false, 53}, KeyCase{Qt::Key_5, true, 101},
                      KeyCase{Qt::Key_Left, false, 37}, KeyCase{Qt::Key_Down, false, 40},
                      KeyCase{Qt::Key_Delete, false, 46}, KeyCase{Qt::Key_F1, false, 112},
                      KeyCase{Qt::Key_F12, false, 123}, KeyCase{Qt::Key_Minus, true, 109},
                      KeyCase{Qt::Key_Period, true, 110}, KeyCase{Qt::Key_Backspace, false, 8},
                      KeyCase{Qt::Key_Tab, false, 9}, KeyCase{Qt::Key_Exclam, false, 0}));

TEST(KeyMaskTest, ShiftAndButtonMasks)
{
    // The shift mask uses 1 for Shift, 2 for Control and 4 for Alt, so Shift with Alt is 5. The
    // button mask uses 1 for left, 2 for right and 4 for middle, so left with middle is 5.
    EXPECT_EQ(MVbKeys::ShiftFromQt(Qt::ShiftModifier | Qt::AltModifier), 5);
    EXPECT_EQ(MVbKeys::ShiftFromQt(Qt::ControlModifier), 2);
    EXPECT_EQ(MVbKeys::QtModifiersFromShift(3), Qt::ShiftModifier | Qt::ControlModifier);
    EXPECT_EQ(MVbKeys::ButtonFromQt(Qt::LeftButton | Qt::MiddleButton), 5);
    EXPECT_EQ(MVbKeys::ButtonFromQt(Qt::RightButton), 2);
    EXPECT_EQ(MVbKeys::QtKeyFromKeyCode(MVbKeys::vbKeyReturn), int(Qt::Key_Return));
    EXPECT_EQ(MVbKeys::QtKeyFromKeyCode(65), int(Qt::Key_A));
}

TEST(KeyMaskTest, KeyAsciiOfAPress)
{
    const QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier, QStringLiteral("\r"));
    const QKeyEvent letter(QEvent::KeyPress, Qt::Key_A, Qt::ShiftModifier, QStringLiteral("A"));
    const QKeyEvent arrow(QEvent::KeyPress, Qt::Key_Left, Qt::NoModifier);
    // KeyAscii comes from the event's text, so an arrow key with no text gives 0.
    EXPECT_EQ(MVbKeys::KeyAsciiFromEvent(enter), 13);
    EXPECT_EQ(MVbKeys::KeyAsciiFromEvent(letter), 65);
    EXPECT_EQ(MVbKeys::KeyAsciiFromEvent(arrow), 0);
}

TEST(SeamsTest, BeepGoesThroughItsHook)
{
    int beeps = 0;
    MSeams::SetBeepHook([&] { ++beeps; });
    MSeams::Beep();
    MSeams::Beep();
    EXPECT_EQ(beeps, 2);
    // An empty hook is set back so later tests do not count beeps into a dead local.
    MSeams::SetBeepHook({});
}

} // namespace

#include "gui_utils_test.moc"
