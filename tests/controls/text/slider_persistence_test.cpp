/*
 * Checks how VkSlider saves and restores itself through a VkCPropertyBag and through a
 * comma-separated archive string, and which notices, Change events and errors each path raises.
 * Loading from a bag takes stored values without the setters' snapping, comparisons or notices.
 * ParseArchiveStr and Clone apply fields through the setters in field order, so the copy's current
 * settings can affect later fields. Configure moves every property away from its default, so a
 * round trip has something to prove for each one, and MSeams hooks replace font probing and text
 * measuring in single tests.
 */
#include "text/VkSlider.h"

#include "buttons/VkColorButton.h"
#include "core/CErrorRecorder.h"
#include "core/MArchiveUtils.h"
#include "core/MSeams.h"
#include "core/VkCPropertyBag.h"
#include "core/VkHostWindow.h"

#include <QSignalSpy>

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>

namespace {

// Splits an archive string into its fields so tests can check them by index.
QStringList Fields(const QString& archive)
{
    QStringList fields;
    MArchiveUtils::ArchiveSplitFields(archive, fields);
    return fields;
}

// Property names of the recorded propertyChanged emissions, in the order they were announced.
QStringList NoticesOf(const QSignalSpy& spy)
{
    QStringList names;
    for (const QList<QVariant>& call : spy)
        names << call.at(0).toString();
    return names;
}

class SliderPersistenceTest : public ::testing::Test {
protected:
    void SetUp() override { window.SetClientSize(9000, 6000); }

    // The optional bag is handed to the factory so the slider loads from it as it is created; with
    // null the slider keeps its constructor defaults, which differ from the bag keys' defaults.
    VkSlider* Add(const VkCPropertyBag* bag = nullptr)
    {
        return qobject_cast<VkSlider*>(window.AddControl(QStringLiteral("VkSlider"),
                                                         QStringLiteral("sld%1").arg(++added), -1, nullptr,
                                                         0, 0, 3600, 840, bag));
    }

    // A slider placed on the window that has not read anything yet, so that
    // its loading can be watched.
    std::unique_ptr<VkSlider> Unloaded()
    {
        auto slider = std::make_unique<VkSlider>(&window);
        // Uses the same 3600 by 840 extent as Add, so the track lengths match those of the other
        // tests.
        slider->PlaceExtent(0, 0, 3600, 840);
        return slider;
    }

    // Every property away from its defaults.
    static void Configure(VkSlider& slider)
    {
        VkFontPtr font = VkCFont::Create();
        font->SetName(QStringLiteral("Arial"));
        font->SetSize(11);
        font->SetItalic(true);
        // AmbientBackColor is set after BackColor, since an explicit BackColor turns ambient off
        // again.
        slider.SetEnabled(false);
        slider.SetFont(font);
        slider.SetBorderStyle(vktBSSolid);
        slider.SetDirection(vktSBRightToLeft);
        slider.SetSliderForeColor(0x010203);
        slider.SetJogsBackColor(0x040506);
        slider.SetSliderBackColor(0x070809);
        slider.SetJogsForeColor(0x0A0B0C);
        // Min and Max come before Value, so 41 lies inside -20 to 80.5 and is kept.
        slider.SetMin(-20);
        slider.SetMax(80.5);
        slider.SetValue(41);
        slider.SetMinInterval(2);
        slider.SetStep(4);
        slider.SetSliderWidth(420);
        slider.SetShowValue(true);
        slider.SetDecimalSep(QStringLiteral(","));
        slider.SetDecimals(2);
        slider.SetPadDecimals(true);
        slider.SetShowGuide(true);
        slider.SetGuideWidth(3);
        slider.SetGuideColor(0x0000FF);
        slider.SetBackColor(0x00FFFF);
        slider.SetAmbientBackColor(true);
        slider.SetControlGroup(QStringLiteral("grp \"A\""));
        slider.SetJogsShape(2);
        slider.SetSliderShape(4);
        slider.SetCaption(QStringLiteral("Level"));
        slider.SetShowFocus(2);
        slider.SetDesignMode(true);
    }

    VkHostWindow window;
    int added = 0;
};

// ---- Property bag -------------------------------------------------------------------

TEST_F(SliderPersistenceTest, NewSliderStoresOnlyWhatDiffersFromTheKeysDefaults)
{
    VkSlider* slider = Add();
    VkCPropertyBag bag;
    // Only 5 keys are written: the four button colours, whose colour-button defaults differ from
    // the keys' defaults, and ShowFocus 1.
    slider->WriteProperties(bag);
    // The buttons start with the colour button's own colours, not the keys' defaults.
    EXPECT_EQ(bag.ReadColor(QStringLiteral("JogsBackColor"), 0), 0x8000000Fu);
    EXPECT_EQ(bag.ReadColor(QStringLiteral("SliderBackColor"), 0), 0x8000000Fu);
    EXPECT_EQ(bag.ReadColor(QStringLiteral("SliderForeColor"), 0), 0x80000012u);
    EXPECT_EQ(bag.ReadColor(QStringLiteral("JogsForeColor"), 0), 0x80000012u);
    EXPECT_EQ(bag.ReadLong(QStringLiteral("ShowFocus"), 0), 1);
    EXPECT_EQ(bag.Keys().size(), 5) << bag.Keys().join(',').toStdString();
}

TEST_F(SliderPersistenceTest, BagRoundTripRestoresEveryProperty)
{
    VkSlider* source = Add();
    Configure(*source);
    VkCPropertyBag bag;
    source->WriteProperties(bag);
    // One key for each of the 29 setters called in Configure.
    EXPECT_EQ(bag.Keys().size(), 29);

    VkSlider* copy = Add(&bag);
    VkCPropertyBag again;
    copy->WriteProperties(again);
    // Writing the loaded copy again reproduces every value; the checks below show that loading
    // also reaches the buttons, the disabled state and the thumb caption.
    EXPECT_EQ(again.Values(), bag.Values());
    EXPECT_EQ(copy->Value(), 41);
    EXPECT_EQ(copy->Direction(), vktSBRightToLeft);
    EXPECT_FALSE(copy->Enabled());
    EXPECT_FALSE(copy->Thumb()->Enabled());
    EXPECT_TRUE(copy->AmbientBackColor());
    EXPECT_EQ(copy->IncrementJog()->BackColor(), 0x040506u);
    EXPECT_EQ(copy->IncrementJog()->ForeColor(), 0x0A0B0Cu);
    EXPECT_EQ(copy->IncrementJog()->Shape(), 2);
    // ShowValue with separator "," and 2 padded decimals turns 41 into 41,00.
    EXPECT_EQ(copy->Thumb()->Caption(), QStringLiteral("41,00"));
    EXPECT_EQ(copy->Thumb()->Font()->Name(), QStringLiteral("Arial"));
    EXPECT_DOUBLE_EQ(copy->TrackLength(), 3600 - 2 * 840 - 420);
}

TEST_F(SliderPersistenceTest, EmptyBagGivesTheKeysDefaults)
{
    const VkCPropertyBag empty;
    VkSlider* slider = Add(&empty);
    // An empty bag yields each key's own default, which differs from a new slider's: fore colours
    // 0x80000008, back colours 0 and ShowFocus 0, and these reach the jog buttons too.
    EXPECT_TRUE(slider->Enabled());
    EXPECT_EQ(slider->SliderForeColor(), 0x80000008u);
    EXPECT_EQ(slider->JogsForeColor(), 0x80000008u);
    EXPECT_EQ(slider->IncrementJog()->ForeColor(), 0x80000008u);
    EXPECT_EQ(slider->JogsBackColor(), 0u);
    EXPECT_EQ(slider->IncrementJog()->BackColor(), 0u);
    EXPECT_EQ(slider->SliderBackColor(), 0u);
    EXPECT_EQ(slider->ShowFocus(), 0);
    EXPECT_EQ(slider->GuideWidth(), 1);
    EXPECT_EQ(slider->BackColor(), 0xFFFFFFu);
    EXPECT_EQ(slider->Max(), 100);
    EXPECT_EQ(slider->SliderWidth(), 350);
    EXPECT_DOUBLE_EQ(slider->Thumb()->Left(), 840);
}

TEST_F(SliderPersistenceTest, LoadingTakesStoredValuesAsTheyAreAndRaisesNothing)
{
    auto slider = Unloaded();
    QSignalSpy notices(slider.get(), &VkControl::propertyChanged);
    QSignalSpy changes(slider.get(), &VkControl::Change);
    const VkCPropertyBag bag(QVariantMap{{"Value", 150.0}, {"MinInterval", 5.0}, {"Step", 1.0},
                                         {"DesignMode", true}, {"ShowValue", true}});
    slider->ReadProperties(bag);
    // Loading raises neither notices nor Change events.
    EXPECT_TRUE(notices.isEmpty());
    EXPECT_TRUE(changes.isEmpty());
    EXPECT_EQ(slider->Value(), 100); // pulled in by the layout
    EXPECT_EQ(slider->Thumb()->Caption(), QStringLiteral("100"));
    EXPECT_EQ(slider->Step(), 1); // not compared with MinInterval
    EXPECT_EQ(slider->MinInterval(), 5);
    EXPECT_TRUE(slider->DesignMode());
    // DesignMode is kept on the slider, but loading from a bag does not pass it to the thumb,
    // unlike parsing an archive.
    EXPECT_FALSE(slider->Thumb()->DesignMode());
}

TEST_F(SliderPersistenceTest, StoredValueIsNotSnappedUntilTheNextSet)
{
    auto slider = Unloaded();
    slider->ReadProperties(VkCPropertyBag(QVariantMap{{"Value", 12.0}, {"MinInterval", 5.0}}));
    // Loading keeps 12 even though the MinInterval is 5; the next SetValue(13) snaps to 10.
    EXPECT_EQ(slider->Value(), 12);
    slider->SetValue(13);
    EXPECT_EQ(slider->Value(), 10);
}

TEST_F(SliderPersistenceTest, StoredDirectionOutsideTheRangeLoadsInert)
{
    // The face probe is forced to report every face as present, and it is reset once the slider is
    // created, so only this load sees it.
    MSeams::SetFaceProbe([](const QString&) { return true; });
    const VkCPropertyBag bag(QVariantMap{{"Direction", 7}, {"Value", 30.0}});
    VkSlider* slider = Add(&bag);
    MSeams::SetFaceProbe({});
    // Direction 7 loads as stored, though SetDirection rejects it; with no layout for it the track
    // is 0, the jogs show the horizontal captions, and stepping either way leaves Value at 30.
    EXPECT_EQ(slider->Direction(), 7);
    EXPECT_DOUBLE_EQ(slider->TrackLength(), 0);
    EXPECT_EQ(slider->DecrementJog()->Caption(), QStringLiteral("t"));
    EXPECT_EQ(slider->IncrementJog()->Caption(), QStringLiteral("u"));
    slider->IncrementValue();
    slider->DecrementValue();
    EXPECT_EQ(slider->Value(), 30);
}

// A failure while loading must not reach the host: it is reported and the
// rest of the stored properties still load.
TEST_F(SliderPersistenceTest, FailureWhileLoadingIsReportedAndLoadingFinishes)
{
    auto slider = Unloaded();
    CErrorRecorder errors;
    // Every text measurement throws while the bag is read; ReadProperties catches and reports each
    // failure and still loads the later keys.
    MSeams::SetTextMeasurer([](const QString&, const QFont&, int, bool) -> QSize {
        throw std::runtime_error("text cannot be measured");
    });
    const VkCPropertyBag bag(QVariantMap{{"SliderForeColor", 0x0000FF}, {"MinInterval", 5.0}, {"Value", 20.0}});
    EXPECT_NO_THROW(slider->ReadProperties(bag));
    MSeams::SetTextMeasurer({});

    EXPECT_EQ(slider->MinInterval(), 5);
    EXPECT_EQ(slider->Value(), 20);
    // The layout still completes with the 1570 track.
    EXPECT_DOUBLE_EQ(slider->TrackLength(), 1570);
    ASSERT_FALSE(errors.reports().isEmpty());
    for (const MDebugUtils::ErrorReport& report : errors.reports()) {
        EXPECT_EQ(report.module, QStringLiteral("VkSlider"));
        EXPECT_EQ(report.procedure, QStringLiteral("ReadProperties"));
        EXPECT_EQ(report.text, QStringLiteral("text cannot be measured"));
    }
}

// ---- Archive string -------------------------------------------------------------------

TEST_F(SliderPersistenceTest, ArchiveRoundTripCopiesEveryField)
{
    VkSlider* source = Add();
    Configure(*source);
    const QString archive = source->GetArchiveStr();
    const QStringList fields = Fields(archive);
    // The archive has 29 fields, as the bag has keys; the indices below pin some fixed positions,
    // and the Caption is stored in quotes.
    ASSERT_EQ(fields.size(), 29);
    EXPECT_EQ(fields.at(1), QStringLiteral("2"));     // Direction
    EXPECT_EQ(fields.at(9), QStringLiteral("4"));     // Step
    EXPECT_EQ(fields.at(16), QStringLiteral("41"));   // Value
    EXPECT_EQ(fields.at(26), QStringLiteral("\"Level\""));
    EXPECT_EQ(fields.at(28), QStringLiteral("2"));    // MinInterval

    VkSlider* copy = Add();
    EXPECT_TRUE(copy->ParseArchiveStr(archive));
    // Field 0 is left out of the comparison; every other field matches after parsing.
    EXPECT_EQ(Fields(copy->GetArchiveStr()).mid(1), fields.mid(1));
    EXPECT_FALSE(copy->Enabled()); // travels in the extender
    // Unlike loading from a bag, parsing an archive passes DesignMode on to the thumb.
    EXPECT_TRUE(copy->Thumb()->DesignMode());
}

TEST_F(SliderPersistenceTest, ArchiveGoesThroughTheSettersInFieldOrder)
{
    VkSlider* source = Add();
    source->SetValue(12);
    source->SetStep(2);
    VkSlider* copy = Add();
    // The copy has a MinInterval of 5 before cloning, while the source has none.
    copy->SetMinInterval(5);
    QSignalSpy notices(copy, &VkControl::propertyChanged);
    QSignalSpy changes(copy, &VkControl::Change);

    // Clone applies the archive fields in order: Step is field 9, Value field 16 and MinInterval
    // field 28, which is the order the checks below rely on.
    copy->Clone(source);

    // Value is snapped with the interval the copy had, and Step compared
    // with it, before the interval itself is copied.
    EXPECT_EQ(copy->Value(), 10);
    EXPECT_EQ(copy->Step(), 5);
    EXPECT_EQ(copy->MinInterval(), 0);
    // The value's move from 0 to 10 raises exactly one Change.
    EXPECT_EQ(changes.count(), 1);
    const QStringList names = NoticesOf(notices);
    EXPECT_LT(names.indexOf("Value"), names.indexOf("MinInterval"));
}

TEST_F(SliderPersistenceTest, CloneRaisesChangeOnlyWhenTheClampedValueDiffers)
{
    VkSlider* source = Add();
    source->SetValue(12);
    VkSlider* copy = Add();
    copy->SetValue(12);
    copy->SetMinInterval(5);
    QSignalSpy changes(copy, &VkControl::Change);
    // The copy already holds 12, so the incoming 12 changes nothing: it is kept without snapping
    // to the interval of 5, and no Change fires.
    copy->Clone(source);
    EXPECT_EQ(copy->Value(), 12);
    EXPECT_EQ(changes.count(), 0);
}

TEST_F(SliderPersistenceTest, ArchivedAmbientBackColorIsTakenFromTheContainerAgain)
{
    window.SetBackColor(0x123456);
    VkSlider* source = Add();
    source->SetAmbientBackColor(true);
    const QString archive = source->GetArchiveStr();
    window.SetBackColor(0x654321);
    VkSlider* copy = Add();
    // Parsing takes the container's current colour 0x654321, not the 0x123456 the source had when
    // it was archived.
    ASSERT_TRUE(copy->ParseArchiveStr(archive));
    EXPECT_TRUE(copy->AmbientBackColor());
    EXPECT_EQ(copy->BackColor(), 0x654321u);
}

TEST_F(SliderPersistenceTest, ShortArchiveAppliesWhatItHasAndFails)
{
    VkSlider* source = Add();
    Configure(*source);
    const QStringList fields = Fields(source->GetArchiveStr());
    VkSlider* copy = Add();
    CErrorRecorder errors;
    // Only fields 0 to 16 are given: everything through Value is applied, later fields keep their
    // defaults, and the parse returns false with one error naming index 17.
    EXPECT_FALSE(copy->ParseArchiveStr(fields.mid(0, 17).join(',')));
    EXPECT_EQ(copy->Value(), 41);
    EXPECT_FALSE(copy->ShowGuide()); // field 17 was missing
    EXPECT_EQ(errors.procedures(), QStringList{"ParseArchiveStr (el: 17)"});
}

} // namespace
