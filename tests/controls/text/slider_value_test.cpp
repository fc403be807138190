/*
 * Checks the value rules of a VkSlider placed on a host window in SetUp. Each test sets some of
 * Min, Max, MinInterval, Step and Direction, then reads Value back. QSignalSpy objects record the
 * propertyChanged notices and Change signals, and NoticesOf turns the notices into an ordered list
 * of names. Two parameter tables drive the SetValue rules and the stepping in each direction.
 */
#include "text/VkSlider.h"

#include "core/VkHostWindow.h"

#include <QSignalSpy>

#include <gtest/gtest.h>

namespace {

// Takes the first argument of each recorded call as the property name, so a whole sequence such as
// {"Min", "Min", "Max"} can be compared at once; an empty spy gives an empty list.
QStringList NoticesOf(const QSignalSpy& spy)
{
    QStringList names;
    for (const QList<QVariant>& call : spy)
        names << call.at(0).toString();
    return names;
}

class SliderValueTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        window.SetClientSize(9000, 6000);
        // qobject_cast yields null if the added control is not a VkSlider, and ASSERT_NE then ends
        // SetUp so no test touches a null slider.
        slider = qobject_cast<VkSlider*>(window.AddControl(QStringLiteral("VkSlider"), QStringLiteral("sldValue"),
                                                           -1, nullptr, 0, 0, 3600, 840));
        ASSERT_NE(slider, nullptr);
    }

    VkHostWindow window;
    VkSlider* slider = nullptr;
};

// ---- The Value setter --------------------------------------------------------------

struct ValueCase {
    const char* what;
    double min, max, interval;
    double start; // stored before the interval is set
    double set;
    double expected;
    bool changes; // notifies "Value" and raises Change
};

class SliderValueRuleTest : public SliderValueTest, public ::testing::WithParamInterface<ValueCase> {};

TEST_P(SliderValueRuleTest, ClampsSnapsAndReportsDifferencesFromTheStoredValue)
{
    const ValueCase& c = GetParam();
    // Max is set before Min, so in the "Min above Max" rows (Min 10, Max 0) the range ends up
    // inverted, and those rows expect the value to end at Max.
    slider->SetMax(c.max);
    slider->SetMin(c.min);
    slider->SetValue(c.start);
    slider->SetMinInterval(c.interval);
    // The spies start only after the setup calls, so they see nothing but the final SetValue.
    QSignalSpy notices(slider, &VkControl::propertyChanged);
    QSignalSpy changes(slider, &VkControl::Change);

    slider->SetValue(c.set);

    EXPECT_DOUBLE_EQ(slider->Value(), c.expected);
    EXPECT_EQ(changes.count(), c.changes ? 1 : 0);
    EXPECT_EQ(NoticesOf(notices), c.changes ? QStringList{"Value"} : QStringList{});
}

// In the rows, clamping comes before the comparison with the stored value, but snapping does not.
// At Max 100, setting 150 reports nothing, while stored 10 set to 12 with interval 5 snaps back to
// 10 and still reports. With interval 5, 12.4 gives 10 and 14.6 gives 15, while -12 gives -10 and
// 3000000003 gives 3000000000, toward zero. With interval 0.75, 100 gives 99.75 (133 steps).
INSTANTIATE_TEST_SUITE_P(
    Table, SliderValueRuleTest,
    ::testing::Values(
        ValueCase{"inside the range", 0, 100, 0, 0, 37.5, 37.5, true},
        ValueCase{"same value", 0, 100, 0, 40, 40, 40, false},
        ValueCase{"above Max", 0, 100, 0, 40, 150, 100, true},
        ValueCase{"below Min", 0, 100, 0, 40, -5, 0, true},
        ValueCase{"above Max while at Max", 0, 100, 0, 100, 150, 100, false},
        ValueCase{"snaps down", 0, 100, 5, 0, 12.4, 10, true},
        ValueCase{"snaps up after rounding", 0, 100, 5, 0, 14.6, 15, true},
        ValueCase{"snaps towards zero", -100, 100, 5, 0, -12, -10, true},
        ValueCase{"snaps back to the stored value", 0, 100, 5, 10, 12, 10, true},
        ValueCase{"stored value again", 0, 100, 5, 10, 10, 10, false},
        ValueCase{"Min above Max ends at Max", 10, 0, 0, 0, 5, 0, false},
        ValueCase{"Min above Max, far above", 10, 0, 0, 0, 20, 0, false},
        ValueCase{"interval of at most 0.5 snaps nothing", 0, 100, 0.5, 0, 12.3, 12.3, true},
        ValueCase{"non-whole interval: nearest multiple", 0, 100, 0.75, 0, 100, 99.75, true},
        ValueCase{"non-whole interval above 2", 0, 100, 2.5, 0, 10, 10, true},
        ValueCase{"beyond 32 bits", 0, 1e10, 5, 0, 3000000003.0, 3000000000.0, true},
        ValueCase{"beyond whole-number arithmetic", 0, 1e30, 5, 0, 1e20, 1e20, true}));

// Min and Max move Value without a Value notice or Change. Min 60 pulls 50 up to 60, and lowering
// Min to 0 leaves 60.
TEST_F(SliderValueTest, ChangingMinOrMaxMovesTheValueWithoutChange)
{
    slider->SetValue(50);
    QSignalSpy notices(slider, &VkControl::propertyChanged);
    QSignalSpy changes(slider, &VkControl::Change);
    slider->SetMin(60);
    EXPECT_EQ(slider->Value(), 60);
    slider->SetMin(0);
    EXPECT_EQ(slider->Value(), 60);
    slider->SetMax(20);
    EXPECT_EQ(slider->Value(), 20);
    EXPECT_EQ(changes.count(), 0);
    EXPECT_EQ(NoticesOf(notices), (QStringList{"Min", "Min", "Max"}));
}

// With interval 5, 43 pulled in to Max 42 stays 42 rather than becoming 40.
TEST_F(SliderValueTest, ValuePulledInByMaxIsNotSnappedAgain)
{
    slider->SetValue(43);
    slider->SetMinInterval(5);
    slider->SetMax(42);
    EXPECT_EQ(slider->Value(), 42);
}

// ---- Step and MinInterval -------------------------------------------------------------

TEST_F(SliderValueTest, StepNeverFallsBelowMinInterval)
{
    QSignalSpy notices(slider, &VkControl::propertyChanged);
    slider->SetMinInterval(5);
    slider->SetStep(2);
    EXPECT_EQ(slider->Step(), 5);
    slider->SetMinInterval(10); // raises Step silently
    EXPECT_EQ(slider->Step(), 10);
    slider->SetMinInterval(-1); // dropped, but still notified
    EXPECT_EQ(slider->MinInterval(), 10);
    slider->SetMinInterval(0);
    slider->SetStep(0.25);
    EXPECT_EQ(slider->Step(), 0.25);
    // Each of the four SetMinInterval calls notifies, including the dropped -1, and each SetStep
    // notifies once. Step being raised to 10 by MinInterval adds no entry.
    EXPECT_EQ(NoticesOf(notices),
              (QStringList{"MinInterval", "Step", "MinInterval", "MinInterval", "MinInterval", "Step"}));
}

// ---- Stepping -----------------------------------------------------------------------

struct StepCase {
    qint32 direction;
    bool increment;
    double expected; // from 50 with Step 2
};

class SliderStepTest : public SliderValueTest, public ::testing::WithParamInterface<StepCase> {};

TEST_P(SliderStepTest, StepsFollowTheThumbsMovementNotTheSign)
{
    const StepCase& c = GetParam();
    slider->SetDirection(c.direction);
    slider->SetValue(50);
    slider->SetStep(2);
    QSignalSpy changes(slider, &VkControl::Change);
    if (c.increment)
        slider->IncrementValue();
    else
        slider->DecrementValue();
    EXPECT_EQ(slider->Value(), c.expected);
    EXPECT_EQ(changes.count(), 1);
}

// Increment raises the value for left-to-right and top-to-bottom, and lowers it for right-to-left
// and bottom-to-top.
INSTANTIATE_TEST_SUITE_P(EveryDirection, SliderStepTest,
                         ::testing::Values(StepCase{vktSBLeftToRight, true, 52}, StepCase{vktSBLeftToRight, false, 48},
                                           StepCase{vktSBTopToBottom, true, 52}, StepCase{vktSBTopToBottom, false, 48},
                                           StepCase{vktSBRightToLeft, true, 48}, StepCase{vktSBRightToLeft, false, 52},
                                           StepCase{vktSBBottomtoTop, true, 48},
                                           StepCase{vktSBBottomtoTop, false, 52}));

// The step from 99.5 is clamped at the default Max of 100. A further step at Max leaves the value
// as it is and raises no Change.
TEST_F(SliderValueTest, SteppingStopsAtTheEndsWithoutChange)
{
    slider->SetValue(99.5);
    slider->IncrementValue();
    EXPECT_EQ(slider->Value(), 100);
    QSignalSpy changes(slider, &VkControl::Change);
    slider->IncrementValue();
    EXPECT_EQ(slider->Value(), 100);
    EXPECT_EQ(changes.count(), 0);
}

} // namespace
