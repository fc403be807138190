/*
 * Checks the shared conventions of controls, using a VkLabel placed in a VkHostWindow and probe
 * controls registered with the class factory. It covers setters that reject or accept values and
 * when they notify, font copying, the ambient back colour, mouse and key events, default and
 * cancel buttons, tab order, and the archive frame. ConventionsTest registers AccessKeyProbe in
 * SetUp and unregisters it in TearDown, so the process-wide factory does not keep the probe class.
 * Archive tests split an archive with MArchiveUtils, change single fields and join them back
 * before calling ParseArchiveStr. Errors are counted by a CErrorRecorder that lives for the test.
 */
#include "FixedTextMetrics.h"

#include "core/CErrorRecorder.h"
#include "core/MArchiveUtils.h"
#include "core/MVbKeys.h"
#include "core/VkCCaption.h"
#include "core/VkCClassFactory.h"
#include "core/VkHostWindow.h"
#include "core/VkLabel.h"

#include <QApplication>
#include <QMouseEvent>
#include <QTest>

#include <gtest/gtest.h>

#include <functional>

namespace {

// A control that can be a default or cancel button and records the access
// keys it gets.
class AccessKeyProbe : public VkControl {
public:
    using VkControl::VkControl;
    // Lets the probe become the window's default or cancel control, which a label cannot do.
    bool CanBeDefault() const override { return true; }
    QList<qint16> keys;

protected:
    // Records the key the window routes to this control when it is the default or the cancel
    // control.
    void AccessKeyPress(qint16 keyAscii) override { keys.append(keyAscii); }
};

const QString ProbeClass = QStringLiteral("AccessKeyProbe");

// A control whose second archive field cannot be written.
class BrokenArchiveProbe : public VkControl {
public:
    using VkControl::VkControl;

protected:
    QList<VkCArchiveField> ArchiveFields() override
    {
        // The Bool field writes normally; the Font getter returns a null font, which makes field 2
        // fail when the archive is written.
        return {VkCArchiveField::Bool([] { return true; }, [](bool) {}),
                VkCArchiveField::Font([] { return VkFontPtr(); }, [](const VkFontPtr&) {})};
    }
};

// Records the property-changed notifications of a control.
struct Notifications {
    explicit Notifications(VkControl* control)
    {
        // Names are appended in the order the control emits them.
        QObject::connect(control, &VkControl::propertyChanged,
                         [this](const QString& name) { names.append(name); });
    }
    QStringList names;
};

// Every test gets a window with one newly placed label and fixed text metrics.
class ConventionsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Registered again for each test; TearDown removes it.
        VkCClassFactory::Instance().Register(ProbeClass, [](QWidget* parent) { return new AccessKeyProbe(parent); });
        window.SetClientSize(6000, 3000);
        // The window's back colour, which the label follows while its ambient back colour is on.
        window.SetBackColor(0x00AA5500);
        // The label sits at 0,0 with size 1200×375; the mouse tests rely on this size.
        label = qobject_cast<VkLabel*>(
            window.AddControl(QStringLiteral("VkLabel"), QStringLiteral("lblA"), -1, nullptr, 0, 0, 1200, 375));
        ASSERT_NE(label, nullptr);
    }
    void TearDown() override { VkCClassFactory::Instance().Unregister(ProbeClass); }

    void Show()
    {
        window.show();
        // The mouse tests need the window exposed before they send events.
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    }

    FixedTextMetrics metrics;
    VkHostWindow window;
    VkLabel* label = nullptr;
};

// ---- Setters ------------------------------------------------------------------

struct RejectedValue {
    const char* name;
    std::function<void(VkLabel&)> set;
};

class RejectedValueTest : public ConventionsTest, public ::testing::WithParamInterface<RejectedValue> {};

// A rejected value must leave no trace: no notification and an unchanged archive.
TEST_P(RejectedValueTest, IsIgnoredWithoutNotification)
{
    const QString before = label->GetArchiveStr();
    Notifications seen(label);
    GetParam().set(*label);
    // On failure, prints the names that were emitted.
    EXPECT_TRUE(seen.names.isEmpty()) << seen.names.join(QLatin1Char(',')).toStdString();
    // The archive covers every persisted field, so an unchanged archive shows nothing was stored.
    EXPECT_EQ(label->GetArchiveStr(), before);
}

INSTANTIATE_TEST_SUITE_P(
    Label, RejectedValueTest,
    ::testing::Values(RejectedValue{"BorderStyle2", [](VkLabel& l) { l.SetBorderStyle(2); }},
                      RejectedValue{"BorderStyleMinus1", [](VkLabel& l) { l.SetBorderStyle(-1); }},
                      RejectedValue{"Alignment3", [](VkLabel& l) { l.SetAlignment(3); }},
                      RejectedValue{"Appearance2", [](VkLabel& l) { l.SetAppearance(2); }},
                      RejectedValue{"VerticalAlignment3", [](VkLabel& l) { l.SetVerticalAlignment(3); }},
                      RejectedValue{"VerticalAlignmentMinus1", [](VkLabel& l) { l.SetVerticalAlignment(-1); }},
                      RejectedValue{"BorderMarginMinus1", [](VkLabel& l) { l.SetBorderMargin(-1); }},
                      RejectedValue{"ExtraProp", [](VkLabel& l) { l.SetExtraProp("Any", "thing"); }}),
    [](const ::testing::TestParamInfo<RejectedValue>& info) { return std::string(info.param.name); });

struct AcceptedValue {
    const char* property;
    std::function<void(VkLabel&)> set;
    std::function<bool(const VkLabel&)> applied;
};

class AcceptedValueTest : public ConventionsTest, public ::testing::WithParamInterface<AcceptedValue> {};

// Each accepted value emits exactly one notification under its own name, and only after the value
// is applied.
TEST_P(AcceptedValueTest, NotifiesItsNameAfterApplying)
{
    const AcceptedValue& value = GetParam();
    QStringList seen;
    bool appliedWhenNotified = false;
    QObject::connect(label, &VkControl::propertyChanged, [&](const QString& name) {
        seen.append(name);
        // Checks the state at the moment of notification, so a notification sent before the value
        // is stored would fail.
        if (name == QLatin1String(value.property))
            appliedWhenNotified = value.applied(*label);
    });
    value.set(*label);
    EXPECT_EQ(seen, QStringList{QString::fromLatin1(value.property)});
    EXPECT_TRUE(appliedWhenNotified);
}

INSTANTIATE_TEST_SUITE_P(
    Label, AcceptedValueTest,
    ::testing::Values(
        AcceptedValue{"Caption", [](VkLabel& l) { l.SetCaption("New"); },
                      [](const VkLabel& l) { return l.Caption() == QLatin1String("New"); }},
        AcceptedValue{"ForeColor", [](VkLabel& l) { l.SetForeColor(0xFF); },
                      [](const VkLabel& l) { return l.ForeColor() == 0xFFu; }},
        AcceptedValue{"Enabled", [](VkLabel& l) { l.SetEnabled(false); },
                      [](const VkLabel& l) { return !l.Enabled() && !l.CaptionLabel()->Enabled(); }},
        AcceptedValue{"BorderStyle", [](VkLabel& l) { l.SetBorderStyle(1); },
                      [](const VkLabel& l) { return l.BorderStyle() == 1; }},
        AcceptedValue{"Alignment", [](VkLabel& l) { l.SetAlignment(1); },
                      [](const VkLabel& l) { return l.Alignment() == 1; }},
        AcceptedValue{"UseMnemonic", [](VkLabel& l) { l.SetUseMnemonic(false); },
                      [](const VkLabel& l) { return !l.UseMnemonic(); }},
        AcceptedValue{"DesignMode", [](VkLabel& l) { l.SetDesignMode(true); },
                      [](const VkLabel& l) { return l.DesignMode(); }},
        AcceptedValue{"AutoSize", [](VkLabel& l) { l.SetAutoSize(true); },
                      [](const VkLabel& l) { return l.AutoSize(); }},
        AcceptedValue{"ControlGroup", [](VkLabel& l) { l.SetControlGroup("grp"); },
                      [](const VkLabel& l) { return l.ControlGroup() == QLatin1String("grp"); }},
        AcceptedValue{"WordWrap", [](VkLabel& l) { l.SetWordWrap(true); },
                      [](const VkLabel& l) { return l.WordWrap(); }},
        AcceptedValue{"VerticalAlignment", [](VkLabel& l) { l.SetVerticalAlignment(0); },
                      [](const VkLabel& l) { return l.VerticalAlignment() == 0; }},
        AcceptedValue{"BorderMargin", [](VkLabel& l) { l.SetBorderMargin(0); },
                      [](const VkLabel& l) { return l.BorderMargin() == 0; }},
        AcceptedValue{"Font", [](VkLabel& l) {
                          auto font = VkCFont::Create();
                          font->SetSize(14);
                          l.SetFont(font);
                      },
                      [](const VkLabel& l) { return l.Font()->Size() == 14; }}),
    [](const ::testing::TestParamInfo<AcceptedValue>& info) { return std::string(info.param.property); });

// The window reports ambient changes by name, including a change made to its font in place.
TEST_F(ConventionsTest, WindowReportsItsAmbientChanges)
{
    QStringList changed;
    QObject::connect(&window, &VkHostWindow::AmbientChanged, [&](const QString& name) { changed.append(name); });
    window.SetForeColor(0x00FF00);
    // Changes the window's font object directly, with no setter, and this still reports "Font".
    window.Font()->SetSize(12); // in place
    window.SetUserMode(false);
    EXPECT_EQ(changed, (QStringList{QStringLiteral("ForeColor"), QStringLiteral("Font"), QStringLiteral("UserMode")}));
    // The ambient font is a different object from the window's own font.
    EXPECT_NE(window.AmbientFont(), window.Font());
    EXPECT_FALSE(label->Ambient().UserMode());
}

// Setting an extra property is ignored, and both ExtraProp and ExtraAction return an empty string.
TEST_F(ConventionsTest, ExtraPropAndExtraActionAreAlwaysEmpty)
{
    label->SetExtraProp(QStringLiteral("Anything"), QStringLiteral("value"));
    EXPECT_EQ(label->ExtraProp(QStringLiteral("Anything")), QString());
    EXPECT_EQ(label->ExtraAction(QStringLiteral("Do"), QStringLiteral("1,2")), QString());
}

// ---- Fonts ----------------------------------------------------------------------

TEST_F(ConventionsTest, SettingAFontCopiesIt)
{
    // SetFont stores a copy, so the later changes to this object reach neither the label's font
    // nor its caption.
    auto font = VkCFont::Create();
    font->SetSize(12);
    label->SetFont(font);
    font->SetSize(30);
    font->SetBold(true);
    EXPECT_NE(label->Font(), font);
    EXPECT_DOUBLE_EQ(label->Font()->Size(), 12);
    EXPECT_FALSE(label->CaptionLabel()->CaptionFont().bold());
}

// A change to the label's own font object reaches the caption and, with AutoSize on, the size, but
// emits no notification.
TEST_F(ConventionsTest, ChangingTheControlsOwnFontInPlaceReachesItWithoutNotification)
{
    label->SetAutoSize(true);
    const double smallWidth = label->Width();
    Notifications seen(label);
    label->Font()->SetSize(16.5);
    EXPECT_DOUBLE_EQ(label->CaptionLabel()->CaptionFont().pointSizeF(), 16.5);
    // AutoSize lays the label out again with the larger font, so it gets wider.
    EXPECT_GT(label->Width(), smallWidth); // laid out again with the bigger font
    EXPECT_TRUE(seen.names.isEmpty());
}

// A null font is refused. The old font stays and one report is made with the module, procedure,
// number and text asserted below.
TEST_F(ConventionsTest, SettingNoFontIsReportedAndChangesNothing)
{
    const VkFontPtr before = label->Font();
    CErrorRecorder errors;
    Notifications seen(label);
    label->SetFont(nullptr);
    EXPECT_EQ(label->Font(), before);
    EXPECT_TRUE(seen.names.isEmpty());
    ASSERT_EQ(errors.reports().size(), 1);
    EXPECT_EQ(errors.reports().at(0).module, QStringLiteral("VkLabel"));
    EXPECT_EQ(errors.reports().at(0).procedure, QStringLiteral("Font (SET)"));
    EXPECT_EQ(errors.reports().at(0).number, -1);
    EXPECT_EQ(errors.reports().at(0).text, QStringLiteral("New_Font is nothing"));
}

// ---- Ambient back colour ----------------------------------------------------------

TEST_F(ConventionsTest, BackColorFollowsTheWindowWhileAmbientBackColorIsOn)
{
    // Ambient back colour is on after AddControl, so the label shows the window colour and follows
    // later changes.
    ASSERT_TRUE(label->AmbientBackColor());
    EXPECT_EQ(label->BackColor(), 0x00AA5500u);
    window.SetBackColor(0x00123456);
    EXPECT_EQ(label->BackColor(), 0x00123456u);
    EXPECT_TRUE(label->AmbientBackColor());
}

// Setting a back colour turns ambient off first, as the notification order shows. The label then
// ignores the window until ambient is turned on again, which takes the window colour back up.
TEST_F(ConventionsTest, BackColorSetFromOutsideTurnsAmbientBackColorOff)
{
    Notifications seen(label);
    label->SetBackColor(0x0000FF00);
    EXPECT_FALSE(label->AmbientBackColor());
    EXPECT_EQ(seen.names, (QStringList{QStringLiteral("AmbientBackColor"), QStringLiteral("BackColor")}));

    window.SetBackColor(0x00123456);
    EXPECT_EQ(label->BackColor(), 0x0000FF00u);

    label->SetAmbientBackColor(true);
    EXPECT_EQ(label->BackColor(), 0x00123456u);
    EXPECT_TRUE(label->AmbientBackColor());
}

TEST_F(ConventionsTest, AppearanceKeepsTheAmbientBackColor)
{
    // Changing the appearance leaves the ambient back colour on.
    label->SetAppearance(0);
    EXPECT_TRUE(label->AmbientBackColor());
    EXPECT_EQ(label->BackColor(), 0x00AA5500u);
}

// ---- Mouse events ----------------------------------------------------------------

struct MouseLog {
    // Logs each event name in order and keeps the arguments of the last press, release or move.
    explicit MouseLog(VkControl* control)
    {
        QObject::connect(control, &VkControl::MouseDown, [this](VkMouseArgs& a) { Add("Down", a); });
        QObject::connect(control, &VkControl::MouseUp, [this](VkMouseArgs& a) { Add("Up", a); });
        QObject::connect(control, &VkControl::MouseMove, [this](VkMouseArgs& a) { Add("Move", a); });
        QObject::connect(control, &VkControl::Click, [this] { events.append(QStringLiteral("Click")); });
        QObject::connect(control, &VkControl::DblClick, [this] { events.append(QStringLiteral("DblClick")); });
    }
    void Add(const char* name, const VkMouseArgs& a)
    {
        events.append(QString::fromLatin1(name));
        last = a;
    }
    QStringList events;
    VkMouseArgs last;
};

// The caption sits at 30,90 inside the label. A press at pixel (4,3) on it is raised by the label
// at 4×15+30 = 90 and 3×15+90 = 135, which shows 15 units per pixel plus the caption's offset.
TEST_F(ConventionsTest, ConstituentMouseEventsAreShiftedByItsPosition)
{
    Show();
    const VkCCaption* caption = label->CaptionLabel();
    ASSERT_DOUBLE_EQ(caption->Left(), 30);
    ASSERT_DOUBLE_EQ(caption->Top(), 90);
    MouseLog log(label);
    QTest::mousePress(const_cast<VkCCaption*>(caption), Qt::LeftButton, Qt::ShiftModifier, QPoint(4, 3));
    EXPECT_EQ(log.events, QStringList{QStringLiteral("Down")});
    EXPECT_EQ(log.last.Button, MVbKeys::vbLeftButton);
    EXPECT_EQ(log.last.Shift, MVbKeys::vbShiftMask);
    EXPECT_FLOAT_EQ(log.last.X, 4 * 15 + 30);
    EXPECT_FLOAT_EQ(log.last.Y, 3 * 15 + 90);
}

TEST_F(ConventionsTest, SurfaceMouseEventsAreRaisedUnchanged)
{
    Show();
    MouseLog log(label);
    // On the label's own surface, pixel (50,20) becomes 50×15 = 750 and 20×15 = 300 with no
    // offset; buttons and modifiers are mapped to MVbKeys values.
    QTest::mousePress(label, Qt::RightButton, Qt::ControlModifier, QPoint(50, 20));
    EXPECT_EQ(log.last.Button, MVbKeys::vbRightButton);
    EXPECT_EQ(log.last.Shift, MVbKeys::vbCtrlMask);
    EXPECT_FLOAT_EQ(log.last.X, 750);
    EXPECT_FLOAT_EQ(log.last.Y, 300);
}

// The handler reads the caption's tooltip while the move is being raised, which proves the label's
// tooltip was copied to the caption before the event.
TEST_F(ConventionsTest, MouseMoveOverAConstituentCopiesTheTooltipFirst)
{
    Show();
    label->SetToolTipText(QStringLiteral("Shown everywhere"));
    auto* caption = const_cast<VkCCaption*>(label->CaptionLabel());
    QString tipWhenRaised;
    QObject::connect(label, &VkControl::MouseMove, [&](VkMouseArgs&) { tipWhenRaised = caption->toolTip(); });
    // Sent directly, so only this move reaches the caption.
    QMouseEvent move(QEvent::MouseMove, QPointF(2, 2), caption->mapToGlobal(QPointF(2, 2)), Qt::NoButton,
                     Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(caption, &move);
    EXPECT_EQ(tipWhenRaised, QStringLiteral("Shown everywhere"));
}

// A click gives Down, Up, Click. The double click and the later release add only DblClick and one
// Up.
TEST_F(ConventionsTest, ClickAndDoubleClickFollowPressAndRelease)
{
    Show();
    MouseLog log(label);
    auto* caption = const_cast<VkCCaption*>(label->CaptionLabel());
    QTest::mouseClick(caption, Qt::LeftButton, Qt::NoModifier, QPoint(1, 1));
    QTest::mouseDClick(caption, Qt::LeftButton, Qt::NoModifier, QPoint(1, 1));
    QTest::mouseRelease(caption, Qt::LeftButton, Qt::NoModifier, QPoint(1, 1));
    EXPECT_EQ(log.events, (QStringList{QStringLiteral("Down"), QStringLiteral("Up"), QStringLiteral("Click"),
                                       QStringLiteral("DblClick"), QStringLiteral("Up")}));
}

// The label is 1200 units, 80 pixels, wide, so a release at x=500 is outside it and gives Up with
// no Click.
TEST_F(ConventionsTest, ReleaseOutsideTheControlMakesNoClick)
{
    Show();
    MouseLog log(label);
    QTest::mousePress(label, Qt::LeftButton, Qt::NoModifier, QPoint(5, 5));
    QTest::mouseRelease(label, Qt::LeftButton, Qt::NoModifier, QPoint(500, 5));
    EXPECT_EQ(log.events, (QStringList{QStringLiteral("Down"), QStringLiteral("Up")}));
}

// ---- Keys, Enter and Escape -----------------------------------------------------

TEST_F(ConventionsTest, EnterAndEscapeGoToTheDefaultAndCancelControls)
{
    auto* ok = static_cast<AccessKeyProbe*>(window.AddControl(ProbeClass, QStringLiteral("cmdOK")));
    auto* cancel = static_cast<AccessKeyProbe*>(window.AddControl(ProbeClass, QStringLiteral("cmdCancel")));
    ok->SetDefault(true);
    cancel->SetCancel(true);
    Show();
    // Return on the cancel control and Enter on the label both go to the default control as 13,
    // and Escape on the default control goes to the cancel control as 27.
    QTest::keyClick(cancel, Qt::Key_Return);
    QTest::keyClick(label, Qt::Key_Enter);
    QTest::keyClick(ok, Qt::Key_Escape);
    EXPECT_EQ(ok->keys, (QList<qint16>{13, 13}));
    EXPECT_EQ(cancel->keys, QList<qint16>{27});
}

// A disabled or hidden default control gets no Enter, so both presses reach the focused label as
// KeyPress 13.
TEST_F(ConventionsTest, HiddenOrDisabledDefaultControlTakesNoEnter)
{
    auto* ok = static_cast<AccessKeyProbe*>(window.AddControl(ProbeClass, QStringLiteral("cmdOK")));
    ok->SetDefault(true);
    QList<qint16> reachedLabel;
    QObject::connect(label, &VkControl::KeyPress, [&](VkKeyPressArgs& a) { reachedLabel.append(a.KeyAscii); });
    ok->SetEnabled(false);
    QTest::keyClick(label, Qt::Key_Return);
    ok->SetEnabled(true);
    ok->SetVisible(false);
    QTest::keyClick(label, Qt::Key_Return);
    EXPECT_TRUE(ok->keys.isEmpty());
    EXPECT_EQ(reachedLabel, (QList<qint16>{13, 13}));
}

TEST_F(ConventionsTest, OneDefaultControlPerWindow)
{
    auto* first = static_cast<AccessKeyProbe*>(window.AddControl(ProbeClass, QStringLiteral("cmdA")));
    auto* second = static_cast<AccessKeyProbe*>(window.AddControl(ProbeClass, QStringLiteral("cmdB")));
    // Making a second control the default clears the first, so Enter on the first goes to the
    // second.
    first->SetDefault(true);
    second->SetDefault(true);
    EXPECT_FALSE(first->Default());
    EXPECT_EQ(window.DefaultControl(), second);
    QTest::keyClick(first, Qt::Key_Return);
    EXPECT_TRUE(first->keys.isEmpty());
    EXPECT_EQ(second->keys, QList<qint16>{13});
}

TEST_F(ConventionsTest, LabelsCannotBeDefault)
{
    // CanBeDefault is false for a label, so the request is ignored and the window has no default
    // control.
    label->SetDefault(true);
    EXPECT_FALSE(label->Default());
    EXPECT_EQ(window.DefaultControl(), nullptr);
}

// With no default control, Return is not an access key. The probe gets KeyDown for all three keys,
// and KeyPress only for those that produce a character.
TEST_F(ConventionsTest, WithoutADefaultControlEnterReachesTheFocusedControl)
{
    auto* probe = static_cast<AccessKeyProbe*>(window.AddControl(ProbeClass, QStringLiteral("cmdA")));
    QList<qint16> codes;
    QList<qint16> asciis;
    QObject::connect(probe, &VkControl::KeyDown, [&](VkKeyArgs& a) { codes.append(a.KeyCode); });
    QObject::connect(probe, &VkControl::KeyPress, [&](VkKeyPressArgs& a) { asciis.append(a.KeyAscii); });
    QTest::keyClick(probe, Qt::Key_Return);
    QTest::keyClick(probe, 'a');
    QTest::keyClick(probe, Qt::Key_Left);
    EXPECT_TRUE(probe->keys.isEmpty());
    EXPECT_EQ(codes, (QList<qint16>{MVbKeys::vbKeyReturn, MVbKeys::vbKeyA, MVbKeys::vbKeyLeft}));
    EXPECT_EQ(asciis, (QList<qint16>{13, 'a'})); // the arrow produces no character
}

// The next widget that Tab reaches.
QWidget* NextTabStop(QWidget* from)
{
    // Follows the focus chain from the widget and skips widgets without TabFocus; if it comes back
    // to the start, the start itself is returned.
    for (QWidget* next = from->nextInFocusChain(); next != from; next = next->nextInFocusChain()) {
        if (next->focusPolicy() & Qt::TabFocus)
            return next;
    }
    return from;
}

TEST_F(ConventionsTest, TabOrderFollowsTabIndex)
{
    // The tab order follows TabIndex (a 0, c 1, b 2), not the order the controls were added, and
    // it wraps from b back to a.
    auto* a = window.AddControl(ProbeClass, QStringLiteral("cmdA"));
    auto* b = window.AddControl(ProbeClass, QStringLiteral("cmdB"));
    auto* c = window.AddControl(ProbeClass, QStringLiteral("cmdC"));
    a->SetTabIndex(0);
    b->SetTabIndex(2);
    c->SetTabIndex(1);
    EXPECT_EQ(NextTabStop(a), c);
    EXPECT_EQ(NextTabStop(c), b);
    EXPECT_EQ(NextTabStop(b), a);
    // A label never takes focus, and turning TabStop off on a control leaves it reachable only by
    // click.
    EXPECT_EQ(label->focusPolicy(), Qt::NoFocus);
    c->SetTabStop(false);
    EXPECT_EQ(c->focusPolicy(), Qt::ClickFocus);
}

// ---- Archive frame ----------------------------------------------------------------

// The archive without the extender Name (slot 0 of field 0).
QStringList WithoutName(const QString& archive)
{
    // Field 0 holds the extender slots separated by '|', with the Name first; removing it lets two
    // controls' archives be compared.
    QStringList fields;
    MArchiveUtils::ArchiveSplitFields(archive, fields);
    if (!fields.isEmpty()) {
        QStringList extender = fields.at(0).split(QLatin1Char('|'));
        extender.removeFirst();
        fields[0] = extender.join(QLatin1Char('|'));
    }
    return fields;
}

TEST_F(ConventionsTest, ArchiveOfTheSameControlChangesNothing)
{
    // The quotes, comma and '|' in these values must survive the split into exactly 17 fields and
    // a round trip with no change and no report.
    label->SetCaption(QStringLiteral("Say \"hi\", then go"));
    label->SetToolTipText(QStringLiteral("a|b"));
    const QString archive = label->GetArchiveStr();
    QStringList fields;
    EXPECT_EQ(MArchiveUtils::ArchiveSplitFields(archive, fields), 17);
    CErrorRecorder errors;
    EXPECT_TRUE(label->ParseArchiveStr(archive));
    EXPECT_EQ(label->GetArchiveStr(), archive);
    EXPECT_TRUE(errors.reports().isEmpty());
}

TEST_F(ConventionsTest, CutArchiveAppliesTheFieldsBeforeTheCut)
{
    std::unique_ptr<VkLabel> source(new VkLabel);
    source->SetCaption(QStringLiteral("From source"));
    source->SetAlignment(2);
    source->SetVerticalAlignment(0);
    source->SetAutoSize(true);
    QStringList fields;
    MArchiveUtils::ArchiveSplitFields(source->GetArchiveStr(), fields);
    // Keeps fields 0 to 3. Caption, Alignment and VerticalAlignment are applied, then the parse
    // stops at the missing field 4, so AutoSize is never applied.
    const QString cut = MArchiveUtils::ArchiveJoinFields(fields.mid(0, 4));

    CErrorRecorder errors;
    EXPECT_FALSE(label->ParseArchiveStr(cut));
    EXPECT_EQ(errors.procedures(), QStringList{QStringLiteral("ParseArchiveStr (el: 4)")});
    EXPECT_EQ(errors.reports().at(0).module, QStringLiteral("VkLabel"));
    EXPECT_EQ(label->Caption(), QStringLiteral("From source"));
    EXPECT_EQ(label->Alignment(), 2);
    EXPECT_EQ(label->VerticalAlignment(), 0);
    EXPECT_FALSE(label->AutoSize());
}

TEST_F(ConventionsTest, EmptyArchiveAppliesNothing)
{
    // An empty archive is reported at field 0 and changes nothing.
    const QString before = label->GetArchiveStr();
    CErrorRecorder errors;
    EXPECT_FALSE(label->ParseArchiveStr(QString()));
    EXPECT_EQ(errors.procedures(), QStringList{QStringLiteral("ParseArchiveStr (el: 0)")});
    EXPECT_EQ(label->GetArchiveStr(), before);
}

// A field that cannot be written makes GetArchiveStr return an empty string and report that
// field's index, here 2.
TEST_F(ConventionsTest, FieldThatCannotBeWrittenGivesNoArchive)
{
    BrokenArchiveProbe probe;
    CErrorRecorder errors;
    EXPECT_EQ(probe.GetArchiveStr(), QString());
    EXPECT_EQ(errors.procedures(), QStringList{QStringLiteral("GetArchiveStr (el: 2)")});
}

TEST_F(ConventionsTest, FieldsBeyondTheLastAreIgnored)
{
    // Fields after the last one the control defines are ignored and raise no report.
    const QString archive = label->GetArchiveStr() + QStringLiteral(",\"extra\",42");
    CErrorRecorder errors;
    EXPECT_TRUE(label->ParseArchiveStr(archive));
    EXPECT_TRUE(errors.reports().isEmpty());
}

TEST_F(ConventionsTest, RejectedFieldStopsTheParseAtItsIndex)
{
    QStringList fields;
    MArchiveUtils::ArchiveSplitFields(label->GetArchiveStr(), fields);
    fields[1] = QStringLiteral("\"Applied\"");
    // 40000 is over 32767, the largest signed 16-bit value, so field 6 is rejected. Field 1 was
    // already applied, and field 16 is never reached, which the test checks through ControlGroup
    // staying empty.
    fields[6] = QStringLiteral("40000"); // no 16-bit value
    fields[16] = QStringLiteral("\"not reached\"");
    CErrorRecorder errors;
    EXPECT_FALSE(label->ParseArchiveStr(MArchiveUtils::ArchiveJoinFields(fields)));
    EXPECT_EQ(errors.procedures(), QStringList{QStringLiteral("ParseArchiveStr (el: 6)")});
    EXPECT_EQ(label->Caption(), QStringLiteral("Applied"));
    EXPECT_EQ(label->ControlGroup(), QString());
}

// Position, size, tooltip and TabIndex come from the source's extender, but the Name slot is
// skipped, so the label keeps "lblA".
TEST_F(ConventionsTest, ExtenderTextIsAppliedButNeverItsName)
{
    std::unique_ptr<VkLabel> source(new VkLabel);
    source->SetName(QStringLiteral("lblOther"));
    source->Move(300, 450, 2400, 600);
    source->SetToolTipText(QStringLiteral("tip"));
    source->SetTabIndex(7);
    ASSERT_TRUE(label->ParseArchiveStr(source->GetArchiveStr()));
    EXPECT_EQ(label->Name(), QStringLiteral("lblA"));
    EXPECT_DOUBLE_EQ(label->Left(), 300);
    EXPECT_DOUBLE_EQ(label->Top(), 450);
    EXPECT_DOUBLE_EQ(label->Width(), 2400);
    EXPECT_DOUBLE_EQ(label->Height(), 600);
    EXPECT_EQ(label->ToolTipText(), QStringLiteral("tip"));
    EXPECT_EQ(label->TabIndex(), 7);
}

TEST_F(ConventionsTest, WrongExtenderCountIsReportedAndTheParseGoesOn)
{
    QStringList fields;
    MArchiveUtils::ArchiveSplitFields(label->GetArchiveStr(), fields);
    // An extender with the wrong number of slots is reported under ArchiveUnescapeExtender and
    // skipped as a whole, so Left stays 0. The parse still goes on and succeeds.
    fields[0] = QStringLiteral("\"x\"|1|2|3|4|");
    fields[1] = QStringLiteral("\"Still applied\"");
    CErrorRecorder errors;
    EXPECT_TRUE(label->ParseArchiveStr(MArchiveUtils::ArchiveJoinFields(fields)));
    EXPECT_EQ(errors.procedures(), QStringList{QStringLiteral("ArchiveUnescapeExtender")});
    EXPECT_DOUBLE_EQ(label->Left(), 0);
    EXPECT_EQ(label->Caption(), QStringLiteral("Still applied"));
}

TEST_F(ConventionsTest, CloneCopiesEverythingButTheName)
{
    // Sets many fields, including a caption with a comma and a copied font, so the clone is tested
    // on values that need escaping.
    label->SetCaption(QStringLiteral("Copied, with a comma"));
    label->SetBackColor(0x80000018);
    label->SetForeColor(0x00336699);
    label->SetBorderStyle(1);
    label->SetWordWrap(true);
    label->SetControlGroup(QStringLiteral("group"));
    auto font = VkCFont::Create();
    font->SetName(QStringLiteral("Arial"));
    font->SetSize(11.25);
    font->SetItalic(true);
    label->SetFont(font);
    label->Move(150, 300, 2100, 480);

    auto* copy = qobject_cast<VkLabel*>(window.AddControl(QStringLiteral("VkLabel"), QStringLiteral("lblB")));
    ASSERT_NE(copy, nullptr);
    copy->Clone(label);
    // Once the Name slot is removed the archives match; the full archives differ only because the
    // names differ.
    EXPECT_EQ(WithoutName(copy->GetArchiveStr()), WithoutName(label->GetArchiveStr()));
    EXPECT_NE(copy->GetArchiveStr(), label->GetArchiveStr());
    EXPECT_EQ(copy->Name(), QStringLiteral("lblB"));
    // The clone gets its own font object, not the source's.
    EXPECT_NE(copy->Font(), label->Font());
    // Cloning from null throws std::invalid_argument.
    EXPECT_THROW(copy->Clone(nullptr), std::invalid_argument);
}

} // namespace
