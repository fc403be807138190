/*
 * Tests VkLed, a lamp drawn by a VkCShape child that fills with ColorOn or ColorOff as Lit changes
 * and that can flash through a VkCTimer child. Ticks are driven by calling MCTTimeProcs::TimerProc
 * directly with a timer's id, so no test waits on real time. Timers register with MCTTimeProcs,
 * and SetUp refuses to start if a registry is left over from an earlier test. Each test gets a
 * host window holding one LED of 600 x 300 twips (40 x 20 pixels). The tests cover range checks,
 * shape geometry, flashing in run and design mode, the property bag, the archive string, cloning
 * and mouse events.
 */
#include "core/CErrorRecorder.h"
#include "core/MCTTimeProcs.h"
#include "core/VkCPropertyBag.h"
#include "core/VkCShape.h"
#include "core/VkCTimer.h"
#include "core/VkHostWindow.h"
#include "core/VkLed.h"

#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>

namespace {

// Colours keep red in the low byte, so Red is 0x0000FF and is archived as 255.
constexpr quint32 Green = 0x00FF00;
constexpr quint32 White = 0xFFFFFF;
constexpr quint32 Red = 0x0000FF;

// Collects the property name, which is the first argument, of every propertyChanged emission the
// spy has seen, in order.
QStringList noticesOf(const QSignalSpy& spy)
{
    QStringList names;
    for (const QList<QVariant>& call : spy)
        names << call.at(0).toString();
    return names;
}

// Delivers one timer message for id straight to the shared timer procedure, as a system tick
// would.
void fireTick(qint32 id)
{
    MCTTimeProcs::TimerProc(0, MCTTimeProcs::MsgTimer, id, 0);
}

class LedTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // A leftover registry means an earlier test's timer was never stopped, which would throw
        // off the later registry counts and id checks.
        ASSERT_FALSE(MCTTimeProcs::RegistryExists()) << "a timer leaked from another test";
        led = AddLed(window, "ledTest");
    }

    // Adds an LED named name at 0, 0 with a size of 600 x 300 twips. When bag is given, the
    // control's stored properties come from it.
    static VkLed* AddLed(VkHostWindow& host, const char* name, const VkCPropertyBag* bag = nullptr)
    {
        return qobject_cast<VkLed*>(
            host.AddControl(QStringLiteral("VkLed"), QString::fromLatin1(name), -1, nullptr, 0, 0, 600, 300, bag));
    }

    // Returns the first VkCTimer child; every LED here has one even before flashing starts.
    static const VkCTimer* timerOf(const VkLed& control) { return control.findChild<VkCTimer*>(); }

    VkHostWindow window;
    VkLed* led = nullptr;
};

TEST_F(LedTest, NewLampIsAnUnlitWhiteCircleWithAThinBlackOutline)
{
    const VkCShape* lamp = led->Lamp();
    EXPECT_FALSE(led->Lit());
    EXPECT_EQ(led->LedShape(), VkCShape::Circle);
    EXPECT_EQ(lamp->BackColor(), White);
    EXPECT_EQ(lamp->BorderColor(), 0x000000u);
    EXPECT_EQ(lamp->BorderWidth(), 1);
    EXPECT_EQ(led->FlashInterval(), 500);
    EXPECT_FALSE(timerOf(*led)->Enabled());
    // The lamp covers the control.
    EXPECT_EQ(lamp->Width(), 600);
    EXPECT_EQ(lamp->Height(), 300);
}

TEST_F(LedTest, LitRaisesChangeOnlyWhenTheValueDiffersButAlwaysNotifies)
{
    QSignalSpy notices(led, &VkControl::propertyChanged);
    QSignalSpy changes(led, &VkControl::Change);

    led->SetLit(true);
    EXPECT_EQ(changes.count(), 1);
    // Lighting the lamp fills it with the default ColorOn, Green.
    EXPECT_EQ(led->Lamp()->BackColor(), Green);

    led->SetLit(true);
    EXPECT_EQ(changes.count(), 1);
    EXPECT_EQ(noticesOf(notices), QStringList({"Lit", "Lit"}));
}

TEST_F(LedTest, ColourOfTheOtherStateShowsOnlyWhenTheLampSwitches)
{
    led->SetColorOn(Red);
    // The lamp is unlit, so the new ColorOn waits until the lamp switches.
    EXPECT_EQ(led->Lamp()->BackColor(), White);
    led->SetLit(true);
    EXPECT_EQ(led->Lamp()->BackColor(), Red);

    led->SetColorOff(0x123456);
    // The new ColorOff is not shown while the lamp is lit; it appears once Lit goes false below.
    EXPECT_EQ(led->Lamp()->BackColor(), Red);
    led->SetColorOn(Green); // lit: refilled at once
    EXPECT_EQ(led->Lamp()->BackColor(), Green);
    led->SetLit(false);
    EXPECT_EQ(led->Lamp()->BackColor(), 0x123456u);
}

TEST_F(LedTest, OutOfRangeValuesAreDroppedWithoutNotice)
{
    // A non-default width is set before the spy starts, so the test can show that the rejected
    // values leave 3 rather than a default.
    led->SetBorderWidth(3);
    QSignalSpy notices(led, &VkControl::propertyChanged);
    // Shapes 6 and -1 are both rejected, so the shape stays Circle.
    led->SetLedShape(6);
    led->SetLedShape(-1);
    // 8193 is one past the largest accepted width, 8192, which is checked at the end.
    led->SetBorderWidth(8193);
    led->SetBorderWidth(-1);
    // -1 is rejected; 0 is accepted and stops flashing, as a later test shows.
    led->SetFlashInterval(-1);
    EXPECT_TRUE(notices.isEmpty());
    EXPECT_EQ(led->LedShape(), VkCShape::Circle);
    EXPECT_EQ(led->BorderWidth(), 3);
    EXPECT_EQ(led->FlashInterval(), 500);

    led->SetBorderWidth(8192);
    EXPECT_EQ(led->BorderWidth(), 8192);
}

TEST_F(LedTest, ShapeKindDecidesWhatPartOfTheControlTheLampCovers)
{
    led->SetLedShape(VkCShape::Rectangle);
    // A rectangle fills the whole 40 x 20 pixel control.
    EXPECT_EQ(led->Lamp()->ShapeRect(), QRectF(0, 0, 40, 20));
    // A circle takes the smaller side, 20, and is centred at (40 - 20) / 2 = 10.
    led->SetLedShape(VkCShape::Circle);
    EXPECT_EQ(led->Lamp()->ShapeRect(), QRectF(10, 0, 20, 20)); // centred, as high as the control
}

TEST_F(LedTest, BorderWidthZeroRemovesTheOutlineUntilAWidthIsGivenAgain)
{
    led->SetBorderWidth(0);
    // Width 0 is kept as the property value but shown as no border at all.
    EXPECT_EQ(led->Lamp()->BorderStyle(), VkCShape::BorderNone);
    EXPECT_EQ(led->BorderWidth(), 0);

    // A new width brings back the solid inside border at that width.
    led->SetBorderWidth(2);
    EXPECT_EQ(led->Lamp()->BorderStyle(), VkCShape::BorderInsideSolid);
    EXPECT_EQ(led->Lamp()->BorderWidth(), 2);
}

TEST_F(LedTest, FlashesAtRunTimeTogglingLitOnEveryTick)
{
    QSignalSpy changes(led, &VkControl::Change);
    // At run time, enabling flashing starts the timer at the current interval, 500 by default.
    led->SetFlashEnabled(true);
    const VkCTimer* timer = timerOf(*led);
    ASSERT_TRUE(timer->Enabled());
    EXPECT_EQ(timer->Interval(), 500);

    // Each tick toggles Lit (off to on, on to off, off to on), and each toggle raises Change,
    // three in all.
    fireTick(timer->id());
    EXPECT_TRUE(led->Lit());
    EXPECT_EQ(led->Lamp()->BackColor(), Green);
    fireTick(timer->id());
    EXPECT_FALSE(led->Lit());
    fireTick(timer->id());
    EXPECT_EQ(changes.count(), 3);

    led->SetFlashEnabled(false);
    EXPECT_FALSE(timer->Enabled());
    EXPECT_TRUE(led->Lit()); // left as the last tick left it
}

TEST_F(LedTest, NeverFlashesInTheDesigner)
{
    VkHostWindow designer;
    // Turning user mode off makes this window a designer.
    designer.SetUserMode(false);
    VkLed* designed = AddLed(designer, "ledDesigned");
    designed->SetFlashEnabled(true);
    EXPECT_TRUE(designed->FlashEnabled());
    // FlashEnabled is kept as set, but no timer runs in design mode.
    EXPECT_FALSE(timerOf(*designed)->Enabled());

    VkCPropertyBag bag;
    designed->WriteProperties(bag);
    // The flag is still written out, so a run-time load of this bag can start flashing.
    EXPECT_TRUE(bag.ReadBool("FlashEnabled", false));
}

TEST_F(LedTest, IntervalZeroStopsFlashingAndOnlyFlashEnabledResumesIt)
{
    led->SetFlashEnabled(true);
    const VkCTimer* timer = timerOf(*led);

    // Interval 0 stops the timer but is still stored as the interval.
    led->SetFlashInterval(0);
    EXPECT_EQ(led->FlashInterval(), 0);
    EXPECT_FALSE(timer->Enabled());

    led->SetFlashInterval(300);
    // A non-zero interval alone does not restart the timer.
    EXPECT_FALSE(timer->Enabled());

    led->SetFlashEnabled(true);
    EXPECT_TRUE(timer->Enabled());
    EXPECT_EQ(timer->Interval(), 300);
}

TEST_F(LedTest, NewIntervalWhileFlashingRestartsWithTheNewPeriod)
{
    led->SetFlashEnabled(true);
    const VkCTimer* timer = timerOf(*led);

    // Changing the interval while the timer runs restarts it. The count of 1 shows the 500 timer
    // was removed rather than left running beside the new one.
    led->SetFlashInterval(200);
    EXPECT_TRUE(timer->Enabled());
    EXPECT_EQ(timer->Interval(), 200);
    EXPECT_EQ(MCTTimeProcs::RegisteredCount(), 1); // the old system timer is gone
}

TEST_F(LedTest, TickForADestroyedLampChangesNothingAndStopsItsTimer)
{
    // Made without a window, so the unique_ptr alone owns it and reset destroys it.
    std::unique_ptr<VkLed> doomed(new VkLed);
    doomed->SetFlashEnabled(true);
    const qint32 id = timerOf(*doomed)->id();
    doomed.reset();

    // Destroying the LED unregisters its timer id.
    EXPECT_FALSE(MCTTimeProcs::IsRegistered(id));
    fireTick(id); // must reach nobody
    // No registry remains, because the fixture's LED has no running timer, so the next SetUp check
    // holds.
    EXPECT_FALSE(MCTTimeProcs::RegistryExists());
}

TEST_F(LedTest, LoadingLitShowsColorOnQuietlyWhereTheArchiveRaisesChange)
{
    VkCPropertyBag bag;
    // Lit and ColorOn differ from their defaults, false and Green, so both are stored.
    bag.WriteBool("Lit", true, false);
    bag.WriteColor("ColorOn", Red, Green);

    VkLed loaded;
    QSignalSpy loadChanges(&loaded, &VkControl::Change);
    QSignalSpy loadNotices(&loaded, &VkControl::propertyChanged);
    // Loading sets the lamp colour directly, raising no Change, no notice and starting no
    // flashing.
    loaded.ReadProperties(bag);
    EXPECT_EQ(loaded.Lamp()->BackColor(), Red);
    EXPECT_EQ(loadChanges.count(), 0);
    EXPECT_EQ(loadNotices.count(), 0);
    EXPECT_FALSE(timerOf(loaded)->Enabled());

    QSignalSpy parseChanges(led, &VkControl::Change);
    // Parsing the same state into the unlit fixture LED switches Lit and so raises Change once.
    ASSERT_TRUE(led->ParseArchiveStr(loaded.GetArchiveStr()));
    EXPECT_EQ(parseChanges.count(), 1);
    EXPECT_EQ(led->Lamp()->BackColor(), Red);
}

TEST_F(LedTest, LoadingAStoredFlashingLampStartsFlashingAtRunTime)
{
    VkCPropertyBag bag;
    bag.WriteBool("FlashEnabled", true, false);
    bag.WriteLong("FlashInterval", 250, 500);
    // Created in the run-time window with this bag, the LED starts flashing at the stored 250 at
    // once.
    VkLed* loaded = AddLed(window, "ledLoaded", &bag);
    ASSERT_TRUE(timerOf(*loaded)->Enabled());
    EXPECT_EQ(timerOf(*loaded)->Interval(), 250);
}

TEST_F(LedTest, PropertyBagRoundTripKeepsEveryProperty)
{
    led->SetLit(true);
    led->SetColorOn(Red);
    led->SetColorOff(0x808080);
    led->SetLedShape(VkCShape::RoundedRectangle);
    led->SetBorderWidth(4);
    led->SetControlGroup("lamps");
    led->SetDesignMode(true);
    led->SetFlashInterval(750);
    led->SetEnabled(false);
    VkCPropertyBag bag;
    led->WriteProperties(bag);

    // The copy takes its properties from the bag as it is added.
    VkLed* copy = AddLed(window, "ledCopy", &bag);
    EXPECT_FALSE(copy->Enabled());
    EXPECT_EQ(copy->LedShape(), VkCShape::RoundedRectangle);
    EXPECT_EQ(copy->Lamp()->BorderWidth(), 4);
    EXPECT_EQ(copy->Lamp()->BackColor(), Red);
    // The copy takes the original's name before the archive strings are compared, since the two
    // names differ.
    copy->SetName(led->Name());
    EXPECT_EQ(copy->GetArchiveStr(), led->GetArchiveStr());

    VkCPropertyBag defaults;
    AddLed(window, "ledDefault")->WriteProperties(defaults);
    // A fresh LED matches every default, so it writes nothing; on failure the stored keys are
    // printed.
    EXPECT_TRUE(defaults.IsEmpty()) << defaults.Keys().join(",").toStdString();
}

TEST_F(LedTest, ArchiveStringHoldsTheFieldsInOrder)
{
    led->SetLedShape(VkCShape::Oval);
    led->SetColorOn(Red);
    led->SetLit(true);
    led->SetBorderWidth(2);
    led->SetFlashInterval(300);
    // The comma and quotes exercise the archive's quoting.
    led->SetControlGroup("a,\"b\"");
    const QString archive = led->GetArchiveStr();
    // Red is 255, the default ColorOff White is 16777215, Lit is T and the interval is 300. The
    // control group is quoted with its inner quotes doubled, so its comma stays inside one field.
    EXPECT_TRUE(archive.endsWith(R"(,2,255,16777215,T,2,F,300,F,"a,""b""")")) << archive.toStdString();
}

TEST_F(LedTest, CloneCopiesEverythingButTheName)
{
    led->SetLit(true);
    led->SetColorOff(0x0000AA);
    led->SetLedShape(VkCShape::Square);
    led->SetBorderWidth(0);
    led->SetControlGroup("g");
    VkLed* copy = AddLed(window, "ledClone");
    // Clone takes its state from led, while the copy keeps its own name.
    copy->Clone(led);
    EXPECT_TRUE(copy->Lit());
    // A border width of 0 carries over as no outline.
    EXPECT_EQ(copy->Lamp()->BorderStyle(), VkCShape::BorderNone);
    EXPECT_EQ(copy->Name(), "ledClone");
    copy->SetName(led->Name());
    EXPECT_EQ(copy->GetArchiveStr(), led->GetArchiveStr());
}

TEST_F(LedTest, ShortArchiveAppliesWhatItHasAndReportsTheMissingField)
{
    VkLed source;
    source.SetLedShape(VkCShape::Rectangle);
    source.SetDesignMode(true);
    source.SetControlGroup("from source");
    QStringList fields = source.GetArchiveStr().split(',');
    // Dropping the last field leaves the archive one field short.
    fields.removeLast(); // ControlGroup

    led->SetControlGroup("kept");
    // The recorder is made before the parse, so it collects what the parse reports.
    CErrorRecorder errors;
    // The fields present are applied and the parse reports failure; the missing ControlGroup keeps
    // its earlier value.
    EXPECT_FALSE(led->ParseArchiveStr(fields.join(',')));
    EXPECT_EQ(led->LedShape(), VkCShape::Rectangle);
    EXPECT_TRUE(led->DesignMode());
    EXPECT_EQ(led->ControlGroup(), "kept");
    // Exactly one report is recorded, naming ParseArchiveStr and the VkLed module.
    EXPECT_EQ(errors.procedures(), QStringList{"ParseArchiveStr (el: 9)"});
    EXPECT_EQ(errors.reports().at(0).module, "VkLed");
}

TEST_F(LedTest, ArchiveStartsAndStopsFlashingOnlyAtRunTime)
{
    VkLed source;
    source.SetFlashEnabled(true);
    source.SetFlashInterval(250);
    const QString flashing = source.GetArchiveStr();

    // At run time a parsed FlashEnabled starts the timer with the parsed interval.
    ASSERT_TRUE(led->ParseArchiveStr(flashing));
    const VkCTimer* timer = timerOf(*led);
    EXPECT_TRUE(timer->Enabled());
    EXPECT_EQ(timer->Interval(), 250);

    source.SetFlashEnabled(false);
    // A parsed FlashEnabled of false stops the same timer.
    ASSERT_TRUE(led->ParseArchiveStr(source.GetArchiveStr()));
    EXPECT_FALSE(timer->Enabled());

    VkHostWindow designer;
    designer.SetUserMode(false);
    VkLed* designed = AddLed(designer, "ledDesigned");
    // In the designer the flag is taken, but no timer starts.
    ASSERT_TRUE(designed->ParseArchiveStr(flashing));
    EXPECT_TRUE(designed->FlashEnabled());
    EXPECT_FALSE(timerOf(*designed)->Enabled());
}

TEST_F(LedTest, LoadedBorderWidthZeroLeavesTheLampWithoutOutline)
{
    VkCPropertyBag bag;
    // 0 differs from the default 1, so it is stored.
    bag.WriteLong("BorderWidth", 0, 1);
    VkLed* loaded = AddLed(window, "ledNoOutline", &bag);
    EXPECT_EQ(loaded->BorderWidth(), 0);
    EXPECT_EQ(loaded->Lamp()->BorderStyle(), VkCShape::BorderNone);

    // Writing the key again replaces the stored 0 with 3.
    bag.WriteLong("BorderWidth", 3, 1);
    loaded = AddLed(window, "ledThick", &bag);
    EXPECT_EQ(loaded->Lamp()->BorderStyle(), VkCShape::BorderInsideSolid);
    EXPECT_EQ(loaded->Lamp()->BorderWidth(), 3);
}

TEST_F(LedTest, RaisesClickButNoMoveOrDoubleClick)
{
    // Shown so that QTest's mouse events reach a visible widget.
    window.show();
    int clicks = 0, downs = 0, ups = 0, moves = 0, doubles = 0;
    QObject guard; // ends the connections with the test
    // The lambdas capture locals by reference while led lives on in the fixture. They are tied to
    // guard, so they are disconnected when guard goes.
    QObject::connect(led, &VkControl::Click, &guard, [&] { ++clicks; });
    QObject::connect(led, &VkControl::MouseDown, &guard, [&](VkMouseArgs&) { ++downs; });
    QObject::connect(led, &VkControl::MouseUp, &guard, [&](VkMouseArgs&) { ++ups; });
    QObject::connect(led, &VkControl::MouseMove, &guard, [&](VkMouseArgs&) { ++moves; });
    QObject::connect(led, &VkControl::DblClick, &guard, [&] { ++doubles; });

    QTest::mouseClick(led, Qt::LeftButton, {}, QPoint(20, 10));
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(downs, 1);
    EXPECT_EQ(ups, 1);
    QTest::mouseMove(led, QPoint(25, 12));
    QTest::mouseDClick(led, Qt::LeftButton, {}, QPoint(20, 10));
    // Neither the move nor the double click raised an event.
    EXPECT_EQ(moves, 0);
    EXPECT_EQ(doubles, 0);
}

} // namespace
