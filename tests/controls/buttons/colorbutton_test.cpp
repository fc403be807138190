/*
 * Drives VkColorButton inside a shown VkHostWindow and checks its mouse, key and access-key
 * events, its setters and their range checks, its focus mark, font copying, and property-bag and
 * archive-string round trips. CaptionMetrics fixes every caption's measured size, so caption
 * positions can be checked to the twip. EventLog turns each event and property notification into
 * one text entry. The fixture stacks buttons down the window. Loops that reuse a name remove the
 * button before the next pass.
 */
#include "buttons/VkColorButton.h"

#include "core/CErrorRecorder.h"
#include "core/MArchiveUtils.h"
#include "core/MSeams.h"
#include "core/VkCCaption.h"
#include "core/VkCShape.h"
#include "core/VkHostWindow.h"

#include <QApplication>
#include <QFocusEvent>
#include <QTest>

#include <gtest/gtest.h>

#include <functional>

namespace {

// Every caption measures 40 x 13 pixels (600 x 195 twips), or its font's
// size times 4 pixels wide when sizedByFont is set.
class CaptionMetrics {
public:
    // Installs the measurer for this object's lifetime. Every caption measured while it is
    // installed gets the size below, whatever its font or text.
    explicit CaptionMetrics(bool sizedByFont = false)
    {
        MSeams::SetTextMeasurer([sizedByFont](const QString& text, const QFont& font, int, bool) {
            // An empty caption still measures 13 pixels high, so only its width drops to zero.
            if (text.isEmpty())
                return QSize(0, 13);
            // With sizedByFont a 10-point font gives 40 pixels (600 twips) and a 20-point font 80
            // pixels (1200 twips), the full button width.
            return QSize(sizedByFont ? qRound(font.pointSizeF() * 4) : 40, 13);
        });
    }
    // Destruction installs an empty measurer rather than the previous one, so a nested instance
    // leaves no measurer behind when it goes.
    ~CaptionMetrics() { MSeams::SetTextMeasurer({}); }
};

// Records events and notifications of a button, each event with the Value the
// handler reads.
class EventLog {
public:
    // Each connection uses the button as its context, so it lasts only as long as that button. Key
    // entries carry the key code, not the Value.
    void Attach(VkColorButton* button)
    {
        const auto add = [this, button](const QString& what) {
            // Value is read when the handler runs, so "MouseDown -1" shows that a push button is
            // already selected as MouseDown is raised.
            entries.append(QStringLiteral("%1 %2").arg(what).arg(button->Value()));
        };
        QObject::connect(button, &VkControl::MouseDown, button, [add](VkMouseArgs&) { add("MouseDown"); });
        QObject::connect(button, &VkControl::MouseUp, button, [add](VkMouseArgs&) { add("MouseUp"); });
        QObject::connect(button, &VkControl::Click, button, [add] { add("Click"); });
        QObject::connect(button, &VkControl::DblClick, button, [add] { add("DblClick"); });
        QObject::connect(button, &VkControl::KeyDown, button,
                         [this](VkKeyArgs& a) { entries.append(QStringLiteral("KeyDown %1").arg(a.KeyCode)); });
        QObject::connect(button, &VkControl::KeyPress, button, [this](VkKeyPressArgs& a) {
            entries.append(QStringLiteral("KeyPress %1").arg(a.KeyAscii));
        });
        QObject::connect(button, &VkControl::KeyUp, button,
                         [this](VkKeyArgs& a) { entries.append(QStringLiteral("KeyUp %1").arg(a.KeyCode)); });
        QObject::connect(button, &VkControl::propertyChanged, button,
                         [this](const QString& name) { entries.append(QStringLiteral("changed ") + name); });
    }
    QStringList entries;
};

// Tests compare these lists from index 1 with mid(1), so field 0 is left out of every comparison.
QStringList Fields(const QString& archive)
{
    QStringList fields;
    MArchiveUtils::ArchiveSplitFields(archive, fields);
    return fields;
}

// A window with buttons of 1200 x 450 twips (80 x 30 pixels).
class ColorButtonTest : public ::testing::Test {
protected:
    // The window must be shown and exposed before QTest mouse and key input reaches its widgets.
    void SetUp() override
    {
        window.SetClientSize(6000, 3000);
        window.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    }

    // Each new button goes 600 twips below the last (450 high plus a 150 gap), counted from the
    // controls already in the window. With a bag, Behavior is not set, so the bag's values stand
    // as read. qobject_cast gives null if the created control is not a VkColorButton.
    VkColorButton* Add(const QString& name, qint32 behavior = vktButton, const VkCPropertyBag* bag = nullptr)
    {
        auto* button = qobject_cast<VkColorButton*>(window.AddControl(
            QStringLiteral("VkColorButton"), name, -1, nullptr, 120, 120 + 600 * window.Controls().size(),
            1200, 450, bag));
        if (button && !bag)
            button->SetBehavior(behavior);
        return button;
    }

    // Each call uses the name "cmdLogged", so loops remove the previous button before adding the
    // next.
    VkColorButton* AddLogged(qint32 behavior)
    {
        VkColorButton* button = Add(QStringLiteral("cmdLogged"), behavior);
        log.Attach(button);
        return button;
    }

    // CaptionLabel hands back a const pointer, but QTest needs a non-const widget to send input
    // to.
    static QWidget* Caption(VkColorButton* button) { return const_cast<VkCCaption*>(button->CaptionLabel()); }

    // This member is declared before the window, so the measurer is installed before any caption
    // is measured. The window is destroyed before the measurer is cleared.
    CaptionMetrics metrics;
    VkHostWindow window;
    EventLog log;
};

// ---- Mouse, keys and access keys ------------------------------------------------

// Presses land on the surface (beside the caption) or on the caption label.
enum class Spot { Surface, Caption };

// A surface press lands at pixel (3,3), beside the caption. A caption press lands at the label's
// centre, QTest's default point.
void Press(VkColorButton* button, Spot spot)
{
    if (spot == Spot::Surface)
        QTest::mousePress(button, Qt::LeftButton, {}, QPoint(3, 3));
    else
        QTest::mousePress(const_cast<VkCCaption*>(button->CaptionLabel()), Qt::LeftButton);
}

void Release(VkColorButton* button, Spot spot)
{
    if (spot == Spot::Surface)
        QTest::mouseRelease(button, Qt::LeftButton, {}, QPoint(3, 3));
    else
        QTest::mouseRelease(const_cast<VkCCaption*>(button->CaptionLabel()), Qt::LeftButton);
}

// The colours are read inside the MouseDown handler. So the selected face, selected caption and
// selected caption colour are already in place when MouseDown is raised, and they go back after
// release.
TEST_F(ColorButtonTest, PushButtonIsSelectedOnlyWhileHeld)
{
    for (Spot spot : {Spot::Surface, Spot::Caption}) {
        SCOPED_TRACE(spot == Spot::Surface ? "surface" : "caption");
        VkColorButton* button = AddLogged(vktButton);
        button->SetBackColor(0x0000FF);
        button->SetSelectedColor(0x00FF00);
        button->SetForeColor(0x222222);
        button->SetSelectedForeColor(0x111111);
        button->SetCaption(QStringLiteral("Go"));
        button->SetCaptionSelected(QStringLiteral("Going"));
        // The setters above raise property notifications, which would otherwise open the log.
        log.entries.clear();

        quint32 faceAtPress = 0;
        QString captionAtPress;
        quint32 captionColorAtPress = 0;
        QObject::connect(button, &VkControl::MouseDown, button, [&](VkMouseArgs&) {
            faceAtPress = button->BorderShape()->BackColor();
            captionAtPress = button->CaptionLabel()->Caption();
            captionColorAtPress = button->CaptionLabel()->ForeColor();
        });

        Press(button, spot);
        EXPECT_EQ(log.entries, QStringList({"MouseDown -1"}));
        EXPECT_EQ(faceAtPress, 0x00FF00u);
        EXPECT_EQ(captionAtPress, "Going");
        EXPECT_EQ(captionColorAtPress, 0x111111u);
        EXPECT_EQ(button->SurfaceBackColor(), 0x00FF00u);

        Release(button, spot);
        EXPECT_EQ(log.entries, QStringList({"MouseDown -1", "MouseUp 0", "Click 0"}));
        EXPECT_EQ(button->BorderShape()->BackColor(), 0x0000FFu);
        EXPECT_EQ(button->CaptionLabel()->Caption(), "Go");
        EXPECT_EQ(button->CaptionLabel()->ForeColor(), 0x222222u);
        window.RemoveControl(button);
        log.entries.clear();
    }
}

// The Value flips after MouseUp and before Click: MouseUp still reads the old value and Click
// reads the new one.
TEST_F(ColorButtonTest, ToggleButtonFlipsBeforeEachClick)
{
    for (Spot spot : {Spot::Surface, Spot::Caption}) {
        SCOPED_TRACE(spot == Spot::Surface ? "surface" : "caption");
        VkColorButton* button = AddLogged(vktToggle);
        log.entries.clear();
        Press(button, spot);
        Release(button, spot);
        EXPECT_EQ(log.entries, QStringList({"MouseDown 0", "MouseUp 0", "Click -1"}));
        Press(button, spot);
        Release(button, spot);
        EXPECT_EQ(log.entries.mid(3), QStringList({"MouseDown -1", "MouseUp -1", "Click 0"}));
        window.RemoveControl(button);
        log.entries.clear();
    }
}

// A release at (-20,-20), outside the button, still raises MouseUp. It gives no Click, and a
// toggle's Value only changes on a Click.
TEST_F(ColorButtonTest, PressAndReleaseAwayFromTheButtonMakeNoClick)
{
    VkColorButton* button = AddLogged(vktToggle);
    log.entries.clear();
    QTest::mousePress(button, Qt::LeftButton, {}, QPoint(3, 3));
    QTest::mouseRelease(button, Qt::LeftButton, {}, QPoint(-20, -20));
    EXPECT_EQ(log.entries, QStringList({"MouseDown 0", "MouseUp 0"}));
    EXPECT_EQ(button->Value(), 0);
}

// The second click raises DblClick in place of MouseDown and leaves Value alone. Its release
// raises MouseUp with no Click after it.
TEST_F(ColorButtonTest, DoubleClickIsRaisedWithoutChangingValue)
{
    const struct {
        qint32 behavior;
        QStringList expected;
    } cases[] = {
        {vktButton, {"MouseDown -1", "MouseUp 0", "Click 0", "DblClick 0", "MouseUp 0"}},
        {vktToggle, {"MouseDown 0", "MouseUp 0", "Click -1", "DblClick -1", "MouseUp -1"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.behavior);
        VkColorButton* button = AddLogged(c.behavior);
        log.entries.clear();
        QTest::mouseClick(button, Qt::LeftButton, {}, QPoint(3, 3));
        QTest::mouseDClick(button, Qt::LeftButton, {}, QPoint(3, 3));
        QTest::mouseRelease(button, Qt::LeftButton, {}, QPoint(3, 3));
        EXPECT_EQ(log.entries, c.expected);
        window.RemoveControl(button);
        log.entries.clear();
    }
}

// The keys go to the window, not to a button. The cancel button is a toggle, so two Escapes flip
// it to -1 and back to 0.
TEST_F(ColorButtonTest, EnterAndEscapeClickTheDefaultAndCancelButtons)
{
    VkColorButton* ok = Add(QStringLiteral("cmdOK"), vktButton);
    VkColorButton* cancel = Add(QStringLiteral("cmdCancel"), vktToggle);
    ok->SetDefault(true);
    cancel->SetCancel(true);
    EventLog okLog;
    EventLog cancelLog;
    okLog.Attach(ok);
    cancelLog.Attach(cancel);

    QTest::keyClick(&window, Qt::Key_Return);
    EXPECT_EQ(okLog.entries, QStringList({"Click 0"}));
    QTest::keyClick(&window, Qt::Key_Escape);
    QTest::keyClick(&window, Qt::Key_Escape);
    EXPECT_EQ(cancelLog.entries, QStringList({"Click -1", "Click 0"}));

    // Any other access key does nothing.
    ok->AccessKey('A');
    // Only the Enter and Escape codes act, so 'A' adds no entry to either log.
    cancel->AccessKey('A');
    EXPECT_EQ(okLog.entries.size(), 1);
    EXPECT_EQ(cancelLog.entries.size(), 2);
}

// Space (32) and Enter (13) each raise KeyDown, KeyPress and KeyUp, and nothing more.
TEST_F(ColorButtonTest, KeysAreRaisedAndDoNothingElse)
{
    VkColorButton* button = AddLogged(vktToggle);
    log.entries.clear();
    // Neither the space bar nor Enter on a button that is not the default clicks.
    QTest::keyClick(button, Qt::Key_Space);
    QTest::keyClick(button, Qt::Key_Return);
    EXPECT_EQ(log.entries,
              QStringList({"KeyDown 32", "KeyPress 32", "KeyUp 32", "KeyDown 13", "KeyPress 13", "KeyUp 13"}));
    EXPECT_EQ(button->Value(), 0);
}

// In design mode the mouse still raises MouseDown, MouseUp and Click, and Value stays 0 for both
// kinds. AccessKey with 13 and with 27 each raise a Click even though this button is neither
// default nor cancel. That gives the eight entries: two mouse clicks of three events each, plus
// two access keys.
TEST_F(ColorButtonTest, DesignModeKeepsValueButRaisesEveryEvent)
{
    for (qint32 behavior : {vktButton, vktToggle}) {
        SCOPED_TRACE(behavior);
        VkColorButton* button = AddLogged(behavior);
        button->SetDesignMode(true);
        log.entries.clear();
        QTest::mouseClick(button, Qt::LeftButton, {}, QPoint(3, 3));
        QTest::mouseClick(Caption(button), Qt::LeftButton);
        button->AccessKey(13);
        button->AccessKey(27);
        EXPECT_EQ(log.entries, QStringList({"MouseDown 0", "MouseUp 0", "Click 0", "MouseDown 0", "MouseUp 0",
                                            "Click 0", "Click 0", "Click 0"}));
        window.RemoveControl(button);
        log.entries.clear();
    }
}

// ---- Properties and look ----------------------------------------------------------

TEST_F(ColorButtonTest, ValueSetterStoresMinusOneForAnyNonZeroAndNeverClicks)
{
    // SetValue(5) stores -1 and shows the selected face. Each set raises one "changed Value" and
    // no Click.
    VkColorButton* button = AddLogged(vktToggle);
    button->SetSelectedColor(0x00FF00);
    log.entries.clear();
    button->SetValue(5);
    EXPECT_EQ(button->Value(), -1);
    EXPECT_EQ(button->BorderShape()->BackColor(), 0x00FF00u);
    button->SetValue(0);
    EXPECT_EQ(button->Value(), 0);
    EXPECT_EQ(log.entries, QStringList({"changed Value", "changed Value"}));
}

// A disabled push button shows the disabled colour whatever its Value. A disabled toggle keeps its
// normal or selected face. The caption label is disabled and re-enabled together with the button.
TEST_F(ColorButtonTest, DisabledPushButtonShowsDisabledColourToggleKeepsItsState)
{
    const struct {
        qint32 behavior;
        qint32 value;
        quint32 face;
    } cases[] = {
        {vktButton, 0, 0x0000AA}, {vktButton, -1, 0x0000AA}, {vktToggle, 0, 0xAA0000}, {vktToggle, -1, 0x00AA00}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.behavior << " " << c.value);
        VkColorButton* button = Add(QStringLiteral("cmdDisabled"), c.behavior);
        button->SetBackColor(0xAA0000);
        button->SetSelectedColor(0x00AA00);
        button->SetDisabledBackColor(0x0000AA);
        button->SetValue(c.value);
        button->SetEnabled(false);
        EXPECT_EQ(button->BorderShape()->BackColor(), c.face);
        EXPECT_EQ(button->SurfaceBackColor(), c.face);
        EXPECT_FALSE(button->CaptionLabel()->isEnabled());
        button->SetEnabled(true);
        EXPECT_TRUE(button->CaptionLabel()->isEnabled());
        window.RemoveControl(button);
    }
}

// With no selected caption set, the normal text stays, and only its colour changes to the selected
// fore colour.
TEST_F(ColorButtonTest, SelectedButtonWithoutSelectedCaptionShowsCaptionInSelectedColour)
{
    VkColorButton* button = Add(QStringLiteral("cmdA"), vktToggle);
    button->SetCaption(QStringLiteral("Infantry"));
    button->SetSelectedForeColor(0x123456);
    button->SetValue(-1);
    EXPECT_EQ(button->CaptionLabel()->Caption(), "Infantry");
    EXPECT_EQ(button->CaptionLabel()->ForeColor(), 0x123456u);
}

// The button is 1200 x 450 twips and the caption 600 x 195, with a 90-twip margin. Left 510 = 1200
// - 90 - 600 and centre 300 = (1200 - 600) / 2. Middle top 127.5 = (450 - 195) / 2, and top 165 =
// 450 - 90 - 195.
TEST_F(ColorButtonTest, CaptionIsPlacedByAlignment)
{
    const struct {
        qint32 alignment;
        double left;
        double top;
    } cases[] = {{0, 90, 127.5}, {1, 510, 127.5}, {2, 300, 127.5}, {3, 300, 165}, {4, 300, 90}};
    VkColorButton* button = Add(QStringLiteral("cmdA"));
    ASSERT_EQ(button->CaptionLabel()->Width(), 600);
    ASSERT_EQ(button->CaptionLabel()->Height(), 195);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.alignment);
        button->SetAlignment(c.alignment);
        EXPECT_FLOAT_EQ(button->DrawnCaptionLeft(), c.left);
        EXPECT_FLOAT_EQ(button->DrawnCaptionTop(), c.top);
        EXPECT_DOUBLE_EQ(button->CaptionLabel()->Left(), c.left);
        EXPECT_DOUBLE_EQ(button->CaptionLabel()->Top(), c.top);
    }
}

// After the caption is emptied, a change of alignment leaves it at left 90, not at 1110, where a
// zero-width caption aligned right would go.
TEST_F(ColorButtonTest, EmptyCaptionStaysWhereTheLastCaptionWas)
{
    VkColorButton* button = Add(QStringLiteral("cmdA"));
    button->SetAlignment(vktButTextAlignLeft);
    button->SetCaption(QString());
    button->SetAlignment(vktButTextAlignRight);
    EXPECT_FLOAT_EQ(button->DrawnCaptionLeft(), 90);
    EXPECT_EQ(button->CaptionLabel()->Caption(), "");
    // A caption wider than the button is not clamped.
    button->SetCaption(QStringLiteral("Wide"));
    // With a width of 300 the caption's left is 300 - 90 - 600 = -390, a negative left kept as it
    // is.
    button->SetWidth(300);
    EXPECT_FLOAT_EQ(button->DrawnCaptionLeft(), 300 - 90 - 600);
}

// One property set through the Qt property system, and whether its setter keeps the value.
struct RangeCase {
    const char* property;
    qint32 value;
    bool accepted;
};

// An accepted value raises exactly one notification. A rejected one leaves the old value and
// raises none.
TEST_F(ColorButtonTest, OutOfRangeValuesAreDroppedSilently)
{
    const RangeCase cases[] = {
        {"BorderWidth", 0, false},  {"BorderWidth", 8193, false}, {"BorderWidth", 1, true},
        {"BorderWidth", 8192, true}, {"Shape", 6, false},          {"Shape", -1, false},
        {"Shape", 5, true},          {"Alignment", 5, false},      {"Alignment", -1, false},
        {"Behavior", 2, false},      {"BorderStyle", 2, false},    {"BorderStyle", 0, true},
        // With BorderWidth 3 the extra focus width may go from -3 to 8189.
        {"ShowFocus", -4, false},    {"ShowFocus", 8190, false},   {"ShowFocus", -3, true},
        {"ShowFocus", 8189, true},   {"ShowFocus", 2147483647, false},
    };
    // BorderWidth is set to 3 before the log is attached, so that change is not logged. ShowFocus
    // is accepted while 3 plus the extra stays within 0..8192: -3 and 8189 pass, while -4 and 8190
    // do not. The largest int is rejected as well.
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.property << " " << c.value);
        VkColorButton* button = Add(QStringLiteral("cmdRange"));
        button->SetBorderWidth(3);
        EventLog changes;
        changes.Attach(button);
        const QVariant before = button->property(c.property);
        button->setProperty(c.property, c.value);
        if (c.accepted) {
            EXPECT_EQ(button->property(c.property).toInt(), c.value);
            EXPECT_EQ(changes.entries, QStringList({QStringLiteral("changed ") + c.property}));
        } else {
            EXPECT_EQ(button->property(c.property), before);
            EXPECT_TRUE(changes.entries.isEmpty());
        }
        window.RemoveControl(button);
    }
}

// ---- Focus mark -------------------------------------------------------------------

class ColorButtonFocusTest : public ColorButtonTest {
protected:
    // The window must be active for setFocus to move the focus. "other" gives the focus somewhere
    // to go. The border colour set here is the colour the focus mark must take.
    void SetUp() override
    {
        ColorButtonTest::SetUp();
        window.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
        other = Add(QStringLiteral("cmdOther"));
        button = AddLogged(vktButton);
        button->SetBorderColor(0x0000CC);
    }

    // processEvents delivers the focus events before the test reads the shapes.
    void Focus(QWidget* widget)
    {
        widget->setFocus(Qt::TabFocusReason);
        QApplication::processEvents();
    }

    VkColorButton* other = nullptr;
    VkColorButton* button = nullptr;
};

// Gaining the focus hides the border line (style 0), shows the focus mark with the button's shape
// and border colour, and raises no notification. Losing it brings back border style 6 and raises
// "changed BorderStyle".
TEST_F(ColorButtonFocusTest, FocusMarkReplacesTheBorderLineWhileFocused)
{
    button->SetShowFocus(2);
    log.entries.clear();
    Focus(button);
    ASSERT_TRUE(button->hasFocus());
    EXPECT_EQ(button->BorderShape()->BorderStyle(), 0);
    EXPECT_TRUE(button->FocusShape()->isVisible());
    EXPECT_EQ(button->FocusShape()->BorderWidth(), 3);
    EXPECT_EQ(button->FocusShape()->BorderColor(), 0x0000CCu);
    EXPECT_EQ(button->FocusShape()->Shape(), button->Shape());
    EXPECT_TRUE(log.entries.isEmpty());

    Focus(other);
    EXPECT_FALSE(button->FocusShape()->isVisible());
    EXPECT_EQ(button->BorderShape()->BorderStyle(), 6);
    EXPECT_EQ(log.entries, QStringList({"changed BorderStyle"}));
}

// An extra width of 0 shows no mark and keeps the border line at style 6. Losing the focus still
// notifies, as the earlier test shows.
TEST_F(ColorButtonFocusTest, NoFocusMarkWithoutExtraWidthButLossStillNotifies)
{
    button->SetShowFocus(0);
    Focus(button);
    EXPECT_EQ(button->BorderShape()->BorderStyle(), 6);
    EXPECT_FALSE(button->FocusShape()->isVisible());
    log.entries.clear();
    Focus(other);
    EXPECT_EQ(log.entries, QStringList({"changed BorderStyle"}));
}

// Border width 3 with extra -3 gives a mark of width 0, so neither the line nor the mark is shown.
TEST_F(ColorButtonFocusTest, NegativeExtraCancellingTheBorderHidesBothLines)
{
    button->SetBorderWidth(3);
    button->SetShowFocus(-3);
    Focus(button);
    EXPECT_EQ(button->BorderShape()->BorderStyle(), 0);
    EXPECT_FALSE(button->FocusShape()->isVisible());
}

// Losing the focus puts back the chosen style, none here, not the solid style 6.
TEST_F(ColorButtonFocusTest, LosingFocusKeepsABorderlessButtonBorderless)
{
    button->SetBorderStyle(vktBSNone);
    Focus(button);
    Focus(other);
    EXPECT_EQ(button->BorderShape()->BorderStyle(), 0);
    EXPECT_EQ(button->BorderStyle(), vktBSNone);
}

// ---- Font ---------------------------------------------------------------------------

TEST_F(ColorButtonTest, FontIsCopiedAndItsChangesInPlaceReplaceTheCaption)
{
    // The default placement centres the caption: (1200 - 600) / 2 = 300. Resizing the caller's
    // font afterwards moves nothing, which shows the button keeps its own copy. Resizing the
    // button's own font to 20 moves the caption to left 0 with no further notification. Setting a
    // null font reports "Font (SET)" and keeps the size at 20.
    CaptionMetrics byFont(true);
    VkColorButton* button = Add(QStringLiteral("cmdA"));
    auto font = VkCFont::Create();
    font->SetSize(10); // 40 pixels: 600 twips
    log.Attach(button);
    button->SetFont(font);
    EXPECT_FLOAT_EQ(button->DrawnCaptionLeft(), 300);
    EXPECT_EQ(log.entries, QStringList({"changed Font"}));

    font->SetSize(30);
    EXPECT_FLOAT_EQ(button->DrawnCaptionLeft(), 300);

    button->Font()->SetSize(20); // 80 pixels: 1200 twips
    EXPECT_FLOAT_EQ(button->DrawnCaptionLeft(), 0);
    EXPECT_EQ(log.entries.size(), 1);

    CErrorRecorder errors;
    button->SetFont(nullptr);
    EXPECT_EQ(errors.procedures(), QStringList({"Font (SET)"}));
    EXPECT_EQ(errors.reports().at(0).text, "New_Font is nothing");
    EXPECT_DOUBLE_EQ(button->Font()->Size(), 20);
}

// The pointer is a 32 x 32 bitmap cursor with its hot spot at (12,1).
TEST_F(ColorButtonTest, PointerIsAHandWithItsHotSpotOnTheFingerTip)
{
    VkColorButton* button = Add(QStringLiteral("cmdA"));
    const QCursor cursor = button->cursor();
    EXPECT_EQ(cursor.shape(), Qt::BitmapCursor);
    EXPECT_EQ(cursor.hotSpot(), QPoint(12, 1));
    EXPECT_EQ(cursor.pixmap().size(), QSize(32, 32));
}

// ---- Property bag -------------------------------------------------------------------

TEST_F(ColorButtonTest, NewButtonStoresItsBorderAndMaskColours)
{
    // A new button writes only these three keys to the bag.
    VkColorButton* button = Add(QStringLiteral("cmdA"));
    VkCPropertyBag bag;
    button->WriteProperties(bag);
    EXPECT_EQ(bag.ReadColor("BorderColor", 0), 1u);
    EXPECT_EQ(bag.ReadColor("MaskColor", 0), 0x8000000Fu);
    EXPECT_EQ(bag.ReadString("Caption", ""), "Button");
    EXPECT_EQ(bag.Keys(), QStringList({"BorderColor", "Caption", "MaskColor"}));
}

// Every property is set away from its default, so the copy made from the bag must match the source
// in every archive field after the first.
TEST_F(ColorButtonTest, BagRoundTripKeepsEveryProperty)
{
    VkColorButton* source = Add(QStringLiteral("cmdSource"), vktToggle);
    source->SetCaption(QStringLiteral("Save"));
    source->SetCaptionSelected(QStringLiteral("Saved"));
    source->SetForeColor(0x010203);
    source->SetSelectedForeColor(0x040506);
    source->SetBackColor(0x070809);
    source->SetSelectedColor(0x0A0B0C);
    source->SetDisabledBackColor(0x0D0E0F);
    source->SetMaskColor(0x101112);
    source->SetBorderColor(0x131415);
    source->SetBorderWidth(4);
    source->SetBorderStyle(vktBSNone);
    source->SetAlignment(vktButTextAlignCenterTop);
    source->SetShape(4);
    source->SetShowFocus(0);
    source->SetValue(-1);
    source->SetControlGroup(QStringLiteral("grpA"));
    source->SetDesignMode(true);
    source->SetEnabled(false);
    source->Font()->SetBold(true);

    VkCPropertyBag bag;
    source->WriteProperties(bag);
    // Both "BorderStyle" entries hold 0 for a borderless button.
    EXPECT_EQ(bag.ReadLong("BorderStyle", 99), 0);

    // Passing the bag makes Add skip SetBehavior, so the copy's behaviour comes from the bag, not
    // from vktButton.
    VkColorButton* copy = Add(QStringLiteral("cmdCopy"), vktButton, &bag);
    EXPECT_EQ(copy->BorderShape()->BorderStyle(), 0);
    EXPECT_EQ(copy->BorderStyle(), 0);
    EXPECT_FALSE(copy->Enabled());
    EXPECT_EQ(Fields(copy->GetArchiveStr()).mid(1), Fields(source->GetArchiveStr()).mid(1));
}

// A bag holding only a Caption gives BorderStyle 1, shown as border-shape style 6. Both mask and
// border colour become 0x80000008, unlike the border colour 1 a new button writes.
TEST_F(ColorButtonTest, BagWithoutBorderStyleGivesASolidBorder)
{
    VkCPropertyBag bag;
    bag.WriteString("Caption", "OK", "Text");
    VkColorButton* button = Add(QStringLiteral("cmdA"), vktButton, &bag);
    EXPECT_EQ(button->BorderShape()->BorderStyle(), 6);
    EXPECT_EQ(button->BorderStyle(), 1);
    EXPECT_EQ(button->MaskColor(), 0x80000008u);
    EXPECT_EQ(button->BorderColor(), 0x80000008u);
}

// The bag's Alignment 7 would fail the setter's range check, and its Value 1 would be stored as -1
// by the setter. Both are kept as read.
TEST_F(ColorButtonTest, BagValuesAreTakenWithoutTheSettersChecks)
{
    VkCPropertyBag bag;
    bag.WriteLong("Alignment", 7, 2);
    bag.WriteLong("Value", 1, 0);
    bag.WriteColor("SelectedColor", 0x00FF00, 0x808080);
    VkColorButton* button = Add(QStringLiteral("cmdA"), vktButton, &bag);
    EXPECT_EQ(button->Alignment(), 7);
    EXPECT_EQ(button->Value(), 1);
    // Any non-zero Value counts as selected; an unknown alignment leaves the
    // caption at the top-left corner.
    EXPECT_EQ(button->BorderShape()->BackColor(), 0x00FF00u);
    EXPECT_FLOAT_EQ(button->DrawnCaptionLeft(), 0);
    EXPECT_FLOAT_EQ(button->DrawnCaptionTop(), 0);
}

// ---- Archive string -----------------------------------------------------------------

TEST_F(ColorButtonTest, ArchiveStringHasTwentyFieldsAndComesBack)
{
    // The caption is quoted, with its inner quotes doubled. The colour 0x80000005 is written as
    // the signed number -2147483643. A true flag is written as "T".
    VkColorButton* source = Add(QStringLiteral("cmdSource"), vktToggle);
    source->SetCaption(QStringLiteral("say \"yes\", or no"));
    source->SetBorderWidth(2);
    source->SetBackColor(0x80000005);
    source->SetShape(3);
    source->SetShowFocus(-1);
    source->SetValue(-1);
    source->SetDesignMode(true);
    const QString archive = source->GetArchiveStr();
    const QStringList fields = Fields(archive);
    ASSERT_EQ(fields.size(), 20);
    EXPECT_EQ(fields.at(1), "\"say \"\"yes\"\", or no\"");
    EXPECT_EQ(fields.at(4), "-2147483643");
    EXPECT_EQ(fields.at(13), "-1");
    EXPECT_EQ(fields.at(15), "T");

    // Parsing sends each field through its setter, so notifications are logged. The copy's archive
    // then matches from field 1 on.
    VkColorButton* copy = Add(QStringLiteral("cmdCopy"));
    EventLog changes;
    changes.Attach(copy);
    EXPECT_TRUE(copy->ParseArchiveStr(archive));
    EXPECT_EQ(Fields(copy->GetArchiveStr()).mid(1), fields.mid(1));
    // Every field goes through its setter.
    EXPECT_TRUE(changes.entries.contains("changed Caption"));
    EXPECT_TRUE(changes.entries.contains("changed ShowFocus"));
}

// Clone keeps the copy's own name. So the archives match once that name is replaced with the
// source's name.
TEST_F(ColorButtonTest, CloneCopiesEverythingButTheName)
{
    VkColorButton* source = Add(QStringLiteral("cmdSource"), vktToggle);
    source->SetCaption(QStringLiteral("Alpha"));
    source->SetToolTipText(QStringLiteral("tip"));
    source->SetAlignment(vktButTextAlignLeft);
    VkColorButton* copy = Add(QStringLiteral("cmdCopy"));
    copy->Clone(source);
    EXPECT_EQ(copy->Name(), "cmdCopy");
    QString sourceArchive = source->GetArchiveStr();
    QString copyArchive = copy->GetArchiveStr();
    EXPECT_EQ(copyArchive.replace("cmdCopy", "cmdSource"), sourceArchive);
}

// The archive is cut to 19 fields. Parsing fails with a single report naming element 19 and the
// module "VkColorButton". Shape and Caption are applied from the earlier fields, while ShowFocus
// stays at the copy's 1 rather than the source's 5.
TEST_F(ColorButtonTest, ShortArchiveAppliesTheFieldsBeforeTheMissingOne)
{
    VkColorButton* source = Add(QStringLiteral("cmdSource"));
    source->SetShape(2);
    source->SetCaption(QStringLiteral("Cut"));
    source->SetShowFocus(5);
    QStringList fields = Fields(source->GetArchiveStr());
    fields.removeLast();

    VkColorButton* copy = Add(QStringLiteral("cmdCopy"));
    CErrorRecorder errors;
    EXPECT_FALSE(copy->ParseArchiveStr(MArchiveUtils::ArchiveJoinFields(fields)));
    EXPECT_EQ(errors.procedures(), QStringList({"ParseArchiveStr (el: 19)"}));
    EXPECT_EQ(errors.reports().at(0).module, "VkColorButton");
    EXPECT_EQ(copy->Shape(), 2);
    EXPECT_EQ(copy->Caption(), "Cut");
    EXPECT_EQ(copy->ShowFocus(), 1);
}

// The setter rejects Alignment 9, so the copy keeps right alignment, and BorderWidth 3.5 is stored
// as 4. Parsing still succeeds: a rejected value is skipped, not reported.
TEST_F(ColorButtonTest, RejectedArchiveValueIsSkipped)
{
    VkColorButton* source = Add(QStringLiteral("cmdSource"));
    QStringList fields = Fields(source->GetArchiveStr());
    fields[2] = QStringLiteral("9");   // Alignment out of range
    fields[7] = QStringLiteral("3.5"); // BorderWidth rounds to 4
    VkColorButton* copy = Add(QStringLiteral("cmdCopy"));
    copy->SetAlignment(vktButTextAlignRight);
    EXPECT_TRUE(copy->ParseArchiveStr(MArchiveUtils::ArchiveJoinFields(fields)));
    EXPECT_EQ(copy->Alignment(), vktButTextAlignRight);
    EXPECT_EQ(copy->BorderWidth(), 4);
}

} // namespace
