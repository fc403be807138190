/*
 * Drives VkSlider through a VkHostWindow and checks where it places its two jog buttons, its
 * thumb, its guide line and its border. It also checks how the setters filter and announce values,
 * how the thumb caption and the jog glyphs are chosen, and how fonts and colours pass down to the
 * buttons. SliderLayoutTest gives each test a 9000 by 6000 window and adds sliders through the
 * window's control factory, so every slider is hosted as a real control. Most expected positions
 * follow one rule: the jogs are squares on the short side, and the thumb travels over the length
 * left after both jogs and its own width.
 */
#include "text/VkSlider.h"

#include "../core/InstalledFaces.h"

#include "buttons/VkColorButton.h"
#include "core/CErrorRecorder.h"
#include "core/MGuiUtils.h"
#include "core/VkCShape.h"
#include "core/VkHostWindow.h"
#include "text/VkCGuideLine.h"

#include <QSignalSpy>

#include <gtest/gtest.h>

namespace {

// Collects the first argument of each recorded propertyChanged emission as a string, giving the
// property names in the order they were announced.
QStringList NoticesOf(const QSignalSpy& spy)
{
    QStringList names;
    for (const QList<QVariant>& call : spy)
        names << call.at(0).toString();
    return names;
}

// Expected left, top, width and height of a control, in the same units the slider's extent is
// given in.
struct Rect {
    double left, top, width, height;
};

// Compares all four edges exactly; SCOPED_TRACE labels any failure with the button being checked,
// since several buttons are checked in one test.
void ExpectPlaced(const VkControl* control, const Rect& r, const char* what)
{
    SCOPED_TRACE(what);
    EXPECT_DOUBLE_EQ(control->Left(), r.left);
    EXPECT_DOUBLE_EQ(control->Top(), r.top);
    EXPECT_DOUBLE_EQ(control->Width(), r.width);
    EXPECT_DOUBLE_EQ(control->Height(), r.height);
}

class SliderLayoutTest : public ::testing::Test {
protected:
    // Sizes the host before any control is added; each test gets a fresh fixture and so an empty
    // window.
    void SetUp() override { window.SetClientSize(9000, 6000); }

    // Adds a slider through the window's factory by class name and names each one sld1, sld2 and
    // so on from the counter; the default 3600 by 840 extent is the one most expected numbers
    // below are computed from. qobject_cast yields null if the factory returned anything other
    // than a VkSlider.
    VkSlider* Add(double width = 3600, double height = 840)
    {
        return qobject_cast<VkSlider*>(window.AddControl(QStringLiteral("VkSlider"),
                                                         QStringLiteral("sld%1").arg(++added), -1, nullptr,
                                                         0, 0, width, height));
    }

    VkHostWindow window;
    // Counts the sliders added so far, so that names stay unique within one test.
    int added = 0;
};

// ---- Geometry --------------------------------------------------------------------

struct GeometryCase {
    qint32 direction;
    double width, height;
    // Each jog is a square whose side is the slider's short side, 840 in every case.
    Rect decrement, increment;
    double thumbWidth, thumbHeight;
    // Thumb's left (horizontal) or top (vertical) for Value 0, 50 and 100.
    double at0, at50, at100;
};

class SliderGeometryTest : public SliderLayoutTest, public ::testing::WithParamInterface<GeometryCase> {};

// For a 3600 by 840 slider the track is 3600 - 2 x 840 - 350 = 1570, so the thumb's leading edge
// runs from 840, just past the decrement jog, to 840 + 1570 = 2410, with Value 50 at 840 + 785 =
// 1625.
TEST_P(SliderGeometryTest, JogsAtTheEndsAndThumbAlongTheTrack)
{
    const GeometryCase& c = GetParam();
    VkSlider* slider = Add(c.width, c.height);
    slider->SetDirection(c.direction);

    ExpectPlaced(slider->DecrementJog(), c.decrement, "cmdDecrement");
    ExpectPlaced(slider->IncrementJog(), c.increment, "cmdIncrement");
    EXPECT_DOUBLE_EQ(slider->Thumb()->Width(), c.thumbWidth);
    EXPECT_DOUBLE_EQ(slider->Thumb()->Height(), c.thumbHeight);
    // The length is the same in every direction because each case swaps width and height without
    // changing the sizes.
    EXPECT_DOUBLE_EQ(slider->TrackLength(), 1570);

    // The along axis is the one the thumb travels on; across it the thumb sits at 0, filling the
    // short side.
    const bool horizontal = c.direction == vktSBLeftToRight || c.direction == vktSBRightToLeft;
    const auto along = [&] { return horizontal ? slider->Thumb()->Left() : slider->Thumb()->Top(); };
    const auto across = [&] { return horizontal ? slider->Thumb()->Top() : slider->Thumb()->Left(); };
    // The values are set in the order 0, 50, 100 on one slider, so each position is checked after
    // a move rather than on a fresh layout.
    for (const auto& [value, expected] : {std::pair{0.0, c.at0}, {50.0, c.at50}, {100.0, c.at100}}) {
        slider->SetValue(value);
        EXPECT_DOUBLE_EQ(along(), expected) << "Value " << value;
        EXPECT_DOUBLE_EQ(across(), 0) << "Value " << value;
    }
}

// Right-to-left and bottom-to-top keep the jogs where they are but mirror the thumb: Value 0 lands
// at 2410 and Value 100 at 840.
INSTANTIATE_TEST_SUITE_P(
    EveryDirection, SliderGeometryTest,
    ::testing::Values(
        GeometryCase{vktSBLeftToRight, 3600, 840, {0, 0, 840, 840}, {2760, 0, 840, 840}, 350, 840, 840, 1625, 2410},
        GeometryCase{vktSBTopToBottom, 840, 3600, {0, 0, 840, 840}, {0, 2760, 840, 840}, 840, 350, 840, 1625, 2410},
        GeometryCase{vktSBRightToLeft, 3600, 840, {0, 0, 840, 840}, {2760, 0, 840, 840}, 350, 840, 2410, 1625, 840},
        GeometryCase{vktSBBottomtoTop, 840, 3600, {0, 0, 840, 840}, {0, 2760, 840, 840}, 840, 350, 2410, 1625, 840}));

// Defaults of a slider added with no stored properties; the thumb at 840 is the start of the
// track, where Value 0 sits.
TEST_F(SliderLayoutTest, NewSliderIsHorizontalFrom0To100)
{
    VkSlider* slider = Add();
    EXPECT_EQ(slider->Direction(), vktSBLeftToRight);
    EXPECT_EQ(slider->Min(), 0);
    EXPECT_EQ(slider->Max(), 100);
    EXPECT_EQ(slider->Step(), 1);
    EXPECT_EQ(slider->SliderWidth(), 350);
    EXPECT_EQ(slider->BackColor(), 0xFFFFFFu);
    EXPECT_EQ(slider->SurfaceBackColor(), 0xFFFFFFu);
    EXPECT_EQ(slider->DecimalSep(), QStringLiteral("."));
    EXPECT_FALSE(slider->AmbientBackColor());
    EXPECT_DOUBLE_EQ(slider->Thumb()->Left(), 840);
}

// The buttons are the slider's parts: the window neither lists nor hosts
// them, so it can end with the slider still on it.
TEST_F(SliderLayoutTest, ButtonsAreNotControlsOfTheWindow)
{
    VkSlider* slider = Add();
    EXPECT_EQ(window.Controls(), QList<VkControl*>{slider});
    // Each button is parented to the slider widget but has no host, which is what keeps it out of
    // window.Controls().
    for (const VkColorButton* button : {slider->DecrementJog(), slider->IncrementJog(), slider->Thumb()}) {
        EXPECT_EQ(button->Host(), nullptr);
        EXPECT_EQ(button->parentWidget(), slider);
        EXPECT_TRUE(button->isVisibleTo(slider));
    }
}

TEST_F(SliderLayoutTest, ResizingLaysOutAgain)
{
    VkSlider* slider = Add();
    // After resizing to 4600 the track grows to 4600 - 1680 - 350 = 2570, the increment jog moves
    // to 4600 - 840 = 3760, and Value 50 keeps its proportion at 840 + 2570 / 2.
    slider->SetValue(50);
    slider->SetWidth(4600);
    EXPECT_DOUBLE_EQ(slider->TrackLength(), 2570);
    EXPECT_DOUBLE_EQ(slider->IncrementJog()->Left(), 3760);
    EXPECT_DOUBLE_EQ(slider->Thumb()->Left(), 840 + 1285);
}

TEST_F(SliderLayoutTest, ChangingDirectionRelaysTheSliderVertically)
{
    VkSlider* slider = Add(840, 3600);
    slider->SetValue(50);
    EXPECT_DOUBLE_EQ(slider->TrackLength(), 0); // 840 wide: no room for 3600-wide jogs
    // After the switch the jogs are sized by the 840 width and the track runs along the 3600
    // height: 3600 - 1680 - 350 = 1570, Value 50 sits at 840 + 785 = 1625, and the 350 slider
    // width becomes the thumb's height.
    slider->SetDirection(vktSBTopToBottom);
    EXPECT_DOUBLE_EQ(slider->TrackLength(), 1570);
    EXPECT_DOUBLE_EQ(slider->Thumb()->Top(), 1625);
    EXPECT_DOUBLE_EQ(slider->Thumb()->Height(), 350);
}

TEST_F(SliderLayoutTest, WithoutFreeTravelTheThumbStaysAtTheStart)
{
    VkSlider* slider = Add(2000, 840); // 2000 - 2 x 840 - 350 is below 1
    slider->SetValue(80);
    // The negative travel collapses to 0, which parks the thumb at the start, yet the stored Value
    // stays 80; the layout does not clamp it in this case.
    EXPECT_DOUBLE_EQ(slider->TrackLength(), 0);
    EXPECT_DOUBLE_EQ(slider->Thumb()->Left(), 840);
    EXPECT_EQ(slider->Value(), 80);
}

TEST_F(SliderLayoutTest, AnEmptyRangeKeepsTheThumbAtTheStart)
{
    VkSlider* slider = Add();
    // With Min and Max both 5, Value 70 is clamped to 5, and with no span to divide the track by,
    // the thumb stays at 840.
    slider->SetMax(5);
    slider->SetMin(5);
    slider->SetValue(70);
    EXPECT_EQ(slider->Value(), 5);
    EXPECT_DOUBLE_EQ(slider->Thumb()->Left(), 840);
}

// A range below 1 still spans the whole track (it is not widened to 1).
TEST_F(SliderLayoutTest, ARangeBelowOneSpansTheWholeTrack)
{
    VkSlider* slider = Add();
    // Value 0.5 of a 0 to 0.5 range takes the full 1570 of travel (840 + 1570 = 2410), and 0.25
    // takes half of it (840 + 785 = 1625).
    slider->SetMax(0.5);
    slider->SetValue(0.5);
    EXPECT_DOUBLE_EQ(slider->Thumb()->Left(), 2410);
    slider->SetValue(0.25);
    EXPECT_DOUBLE_EQ(slider->Thumb()->Left(), 1625);
}

TEST_F(SliderLayoutTest, GuideRunsCentredAlongTheTrackOnlyWhileShown)
{
    VkSlider* horizontal = Add(3600, 840);
    // The width is set while the guide is hidden, and it still applies once ShowGuide turns the
    // guide on.
    EXPECT_TRUE(horizontal->Guide()->isHidden());
    horizontal->SetGuideWidth(3);
    horizontal->SetShowGuide(true);
    const VkCGuideLine* line = horizontal->Guide();
    EXPECT_FALSE(line->isHidden());
    // The horizontal line spans the full 3600 width at (840 - 3) / 2 = 418.5, which centres a
    // 3-wide line in the 840 height.
    EXPECT_DOUBLE_EQ(line->X1(), 0);
    EXPECT_DOUBLE_EQ(line->Y1(), 418.5);
    EXPECT_DOUBLE_EQ(line->X2(), 3600);
    EXPECT_DOUBLE_EQ(line->Y2(), 418.5);
    EXPECT_EQ(line->LineWidth(), 3);

    VkSlider* vertical = Add(840, 3600);
    vertical->SetDirection(vktSBBottomtoTop);
    vertical->SetShowGuide(true);
    // With the default width of 1, the vertical line sits at (840 - 1) / 2 = 419.5 across and
    // spans the full 3600 height.
    EXPECT_DOUBLE_EQ(vertical->Guide()->X1(), 419.5);
    EXPECT_DOUBLE_EQ(vertical->Guide()->Y1(), 0);
    EXPECT_DOUBLE_EQ(vertical->Guide()->X2(), 419.5);
    EXPECT_DOUBLE_EQ(vertical->Guide()->Y2(), 3600);

    horizontal->SetShowGuide(false);
    EXPECT_TRUE(horizontal->Guide()->isHidden());
}

TEST_F(SliderLayoutTest, BorderFramesTheWholeControlWithStyle1)
{
    VkSlider* slider = Add();
    EXPECT_TRUE(slider->BorderShape()->isHidden());
    // vktBSSolid shows a rectangle covering the whole 3600 by 840 extent, and vktBSNone hides it
    // again.
    slider->SetBorderStyle(vktBSSolid);
    EXPECT_FALSE(slider->BorderShape()->isHidden());
    EXPECT_EQ(slider->BorderShape()->Shape(), VkCShape::Rectangle);
    EXPECT_DOUBLE_EQ(slider->BorderShape()->Width(), 3600);
    EXPECT_DOUBLE_EQ(slider->BorderShape()->Height(), 840);
    slider->SetBorderStyle(vktBSNone);
    EXPECT_TRUE(slider->BorderShape()->isHidden());
}

// ---- Setters ------------------------------------------------------------------------

TEST_F(SliderLayoutTest, OutOfRangeValuesAreDroppedWithoutNotification)
{
    VkSlider* slider = Add();
    QSignalSpy notices(slider, &VkControl::propertyChanged);
    // None of these is accepted: slider widths of 0 or below, directions 4 and -1, border style 2,
    // and guide widths 0 and 8193. Each leaves its property unchanged and emits no
    // propertyChanged.
    slider->SetSliderWidth(0);
    slider->SetSliderWidth(-20);
    slider->SetDirection(4);
    slider->SetDirection(-1);
    slider->SetBorderStyle(2);
    slider->SetGuideWidth(0);
    slider->SetGuideWidth(8193);
    EXPECT_TRUE(notices.isEmpty());
    EXPECT_EQ(slider->SliderWidth(), 350);
    EXPECT_EQ(slider->Direction(), vktSBLeftToRight);
    EXPECT_EQ(slider->BorderStyle(), vktBSNone);
    EXPECT_EQ(slider->GuideWidth(), 1);

    // 8192 is still an accepted guide width, and Decimals below -1 is clamped to -1 rather than
    // dropped, so both announce a change.
    slider->SetGuideWidth(8192);
    slider->SetDecimals(-5);
    EXPECT_EQ(slider->GuideWidth(), 8192);
    EXPECT_EQ(slider->Decimals(), -1);
    EXPECT_EQ(NoticesOf(notices), (QStringList{"GuideWidth", "Decimals"}));
}

TEST_F(SliderLayoutTest, ShapesGoToTheButtonsWhichKeepOnlyTheirKinds)
{
    VkSlider* slider = Add();
    QSignalSpy notices(slider, &VkControl::propertyChanged);
    slider->SetJogsShape(VkCShape::Oval);
    slider->SetSliderShape(VkCShape::RoundedSquare);
    EXPECT_EQ(slider->DecrementJog()->Shape(), VkCShape::Oval);
    EXPECT_EQ(slider->IncrementJog()->Shape(), VkCShape::Oval);
    EXPECT_EQ(slider->Thumb()->Shape(), VkCShape::RoundedSquare);
    // Shape 6 is not taken, so JogsShape stays Oval, yet the call still emits a JogsShape notice,
    // as the third entry below shows.
    slider->SetJogsShape(6);
    EXPECT_EQ(slider->JogsShape(), VkCShape::Oval);
    EXPECT_EQ(NoticesOf(notices), (QStringList{"JogsShape", "SliderShape", "JogsShape"}));
}

TEST_F(SliderLayoutTest, JogColoursGoToBothJogs)
{
    VkSlider* slider = Add();
    slider->SetJogsBackColor(0x112233);
    slider->SetJogsForeColor(0x445566);
    for (const VkColorButton* jog : {slider->DecrementJog(), slider->IncrementJog()}) {
        EXPECT_EQ(jog->BackColor(), 0x112233u);
        EXPECT_EQ(jog->ForeColor(), 0x445566u);
    }
    // The thumb's colours are separate; only the two jogs take the jog colours.
    EXPECT_NE(slider->Thumb()->BackColor(), 0x112233u);
}

// ---- Thumb text ----------------------------------------------------------------------

struct ThumbTextCase {
    bool showValue;
    // -1 shows the value without a fixed digit count, as in 12.125; 0 and above cut the fraction
    // to that many digits.
    qint16 decimals;
    // When true, trailing zeros fill the fraction up to Decimals, as in 3,50.
    bool pad;
    const char* separator;
    double value;
    const char* shown;
};

class SliderThumbTextTest : public SliderLayoutTest, public ::testing::WithParamInterface<ThumbTextCase> {};

TEST_P(SliderThumbTextTest, ThumbShowsTheValueTruncatedOrTheCaption)
{
    const ThumbTextCase& c = GetParam();
    VkSlider* slider = Add();
    // Every formatting setter runs before ShowValue, so the caption is built from the stored
    // settings when ShowValue turns on; with ShowValue off, the thumb shows the slider's own
    // Caption.
    slider->SetCaption(QStringLiteral("Level"));
    slider->SetDecimalSep(QString::fromLatin1(c.separator));
    slider->SetDecimals(c.decimals);
    slider->SetPadDecimals(c.pad);
    slider->SetValue(c.value);
    slider->SetShowValue(c.showValue);
    EXPECT_EQ(slider->Thumb()->Caption(), QString::fromLatin1(c.shown));
}

// 12.9 with 0 decimals shows 12, so digits past the limit are cut, not rounded; the chosen
// separator replaces the point in the shown text.
INSTANTIATE_TEST_SUITE_P(Cases, SliderThumbTextTest,
                         ::testing::Values(ThumbTextCase{true, 2, true, ",", 3.5, "3,50"},
                                           ThumbTextCase{true, 2, false, ",", 100.0 / 3, "33,33"},
                                           ThumbTextCase{true, 2, false, ",", 1.0 / 3, "0,33"},
                                           ThumbTextCase{true, 0, false, ".", 12.9, "12"},
                                           ThumbTextCase{true, -1, false, ".", 12.125, "12.125"},
                                           ThumbTextCase{false, 2, true, ",", 3.5, "Level"}));

TEST_F(SliderLayoutTest, ThumbTextFollowsEveryChangeOfTheValue)
{
    VkSlider* slider = Add();
    // ShowValue goes on first, so every later value change, including a clamp, has to refresh the
    // caption.
    slider->SetShowValue(true);
    slider->SetValue(42);
    EXPECT_EQ(slider->Thumb()->Caption(), QStringLiteral("42"));
    slider->SetMax(30); // pulls the value in without a Change
    EXPECT_EQ(slider->Thumb()->Caption(), QStringLiteral("30"));
}

// ---- Fonts and glyphs -----------------------------------------------------------------

TEST_F(SliderLayoutTest, JogsShowArrowheadsOfTheGlyphFaceByDirection)
{
    // The glyph captions below depend on InstalledFaces(true) reporting the glyph face as present,
    // whatever fonts the machine has.
    InstalledFaces faces(true);
    VkSlider* slider = Add();
    // Jog fonts are 4 larger than the slider's font, whatever its size.
    const double size = slider->Font()->Size();
    EXPECT_EQ(slider->DecrementJog()->Caption(), QStringLiteral("t"));
    EXPECT_EQ(slider->IncrementJog()->Caption(), QStringLiteral("u"));
    for (const VkColorButton* jog : {slider->DecrementJog(), slider->IncrementJog()}) {
        EXPECT_EQ(jog->Font()->Name(), QStringLiteral("Wingdings 3"));
        EXPECT_DOUBLE_EQ(jog->Font()->Size(), size + 4);
    }
    const struct {
        qint32 direction;
        const char* decrement;
        const char* increment;
    } cases[] = {{vktSBTopToBottom, "p", "q"}, {vktSBRightToLeft, "t", "u"}, {vktSBBottomtoTop, "p", "q"}};
    for (const auto& c : cases) {
        slider->SetDirection(c.direction);
        EXPECT_EQ(slider->DecrementJog()->Caption(), QString::fromLatin1(c.decrement)) << c.direction;
        EXPECT_EQ(slider->IncrementJog()->Caption(), QString::fromLatin1(c.increment)) << c.direction;
    }
}

TEST_F(SliderLayoutTest, WithoutTheGlyphFaceJogsShowMinusAndPlusInEveryDirection)
{
    InstalledFaces faces(false);
    VkSlider* slider = Add();
    // Bold is set before the loop, so the final check shows that four relayouts leave it
    // untouched.
    slider->DecrementJog()->Font()->SetBold(true);
    // Every direction, ending back at 0, gives the same - and + captions.
    for (qint32 direction : {1, 2, 3, 0}) {
        slider->SetDirection(direction);
        EXPECT_EQ(slider->DecrementJog()->Caption(), QStringLiteral("-")) << direction;
        EXPECT_EQ(slider->IncrementJog()->Caption(), QStringLiteral("+")) << direction;
    }
    for (const VkColorButton* jog : {slider->DecrementJog(), slider->IncrementJog()}) {
        EXPECT_EQ(jog->Font()->Name(), QStringLiteral("MS Sans Serif"));
        EXPECT_DOUBLE_EQ(jog->Font()->Size(), slider->Font()->Size() + 4);
    }
    // Only size and name are the slider's business.
    EXPECT_TRUE(slider->DecrementJog()->Font()->Bold());
}

TEST_F(SliderLayoutTest, GlyphFaceIsLookedUpInTheFontDatabase)
{
    // Without InstalledFaces the real font database decides, and when the face is present the
    // fallback cannot be seen, so the test is skipped.
    if (MGuiUtils::FontFaceExists(QStringLiteral("Wingdings 3")))
        GTEST_SKIP() << "the glyph face is installed here";
    VkSlider* slider = Add();
    EXPECT_EQ(slider->DecrementJog()->Caption(), QStringLiteral("-"));
    EXPECT_EQ(slider->IncrementJog()->Caption(), QStringLiteral("+"));
}

TEST_F(SliderLayoutTest, FontIsCopiedAndReachesTheButtons)
{
    InstalledFaces faces(true);
    VkSlider* slider = Add();
    QSignalSpy notices(slider, &VkControl::propertyChanged);
    VkFontPtr font = VkCFont::Create();
    font->SetName(QStringLiteral("Arial"));
    font->SetSize(10);
    // SetFont stores a copy and announces Font once; the thumb gets its own copy with the same
    // name, and the jogs take size 10 + 4 = 14.
    slider->SetFont(font);
    EXPECT_EQ(NoticesOf(notices), QStringList{"Font"});
    EXPECT_NE(slider->Font(), font);
    EXPECT_EQ(slider->Thumb()->Font()->Name(), QStringLiteral("Arial"));
    EXPECT_NE(slider->Thumb()->Font(), slider->Font());
    EXPECT_DOUBLE_EQ(slider->DecrementJog()->Font()->Size(), 14);

    font->SetSize(20); // the caller's object no longer reaches the slider
    EXPECT_DOUBLE_EQ(slider->Thumb()->Font()->Size(), 10);
    slider->Font()->SetSize(12); // the slider's own object does, silently
    EXPECT_DOUBLE_EQ(slider->Thumb()->Font()->Size(), 12);
    // The jog follows too, at 12 + 4 = 16, and the count still holds only the one Font notice from
    // SetFont.
    EXPECT_DOUBLE_EQ(slider->IncrementJog()->Font()->Size(), 16);
    EXPECT_EQ(notices.count(), 1);
}

TEST_F(SliderLayoutTest, NoFontIsReportedAndIgnored)
{
    VkSlider* slider = Add();
    const VkFontPtr before = slider->Font();
    // CErrorRecorder captures the error reports raised while it exists; the null font is reported
    // with number -1 instead of being stored, so the old font object stays in place.
    CErrorRecorder errors;
    slider->SetFont(nullptr);
    EXPECT_EQ(slider->Font(), before);
    ASSERT_EQ(errors.reports().size(), 1);
    EXPECT_EQ(errors.reports().at(0).module, QStringLiteral("VkSlider"));
    EXPECT_EQ(errors.reports().at(0).procedure, QStringLiteral("Font (SET)"));
    EXPECT_EQ(errors.reports().at(0).number, -1);
    EXPECT_EQ(errors.reports().at(0).text, QStringLiteral("New_Font is nothing"));
}

// ---- Enabled and colours ---------------------------------------------------------------

TEST_F(SliderLayoutTest, DisablingGreysButtonsAndTrack)
{
    VkSlider* slider = Add();
    // BackColor is set before the spy is made, so only the Enabled notice is recorded.
    slider->SetBackColor(0x00FF00);
    QSignalSpy notices(slider, &VkControl::propertyChanged);
    slider->SetEnabled(false);
    EXPECT_EQ(NoticesOf(notices), QStringList{"Enabled"});
    for (const VkColorButton* button : {slider->DecrementJog(), slider->IncrementJog(), slider->Thumb()})
        EXPECT_FALSE(button->Enabled());
    // Disabling changes only the painted surface colour, to 0x8000000B; BackColor keeps 0x00FF00,
    // so enabling again restores the surface from it.
    EXPECT_EQ(slider->SurfaceBackColor(), 0x8000000Bu);
    EXPECT_EQ(slider->BackColor(), 0x00FF00u);

    slider->SetEnabled(true);
    EXPECT_TRUE(slider->Thumb()->Enabled());
    EXPECT_EQ(slider->SurfaceBackColor(), 0x00FF00u);
}

TEST_F(SliderLayoutTest, DisabledTrackFollowingTheContainerKeepsItsColour)
{
    window.SetBackColor(0x123456);
    VkSlider* slider = Add();
    // With AmbientBackColor on, the surface keeps the container's colour even while disabled,
    // instead of the disabled colour seen above.
    slider->SetAmbientBackColor(true);
    slider->SetEnabled(false);
    EXPECT_EQ(slider->SurfaceBackColor(), 0x123456u);
}

TEST_F(SliderLayoutTest, BackColorClearsAmbientBackColorButTheContainersColourDoesNot)
{
    window.SetBackColor(0x123456);
    VkSlider* slider = Add();
    QSignalSpy notices(slider, &VkControl::propertyChanged);
    // Turning AmbientBackColor on copies the container's colour into BackColor first, so BackColor
    // is announced before AmbientBackColor.
    slider->SetAmbientBackColor(true);
    EXPECT_EQ(slider->BackColor(), 0x123456u);
    EXPECT_EQ(NoticesOf(notices), (QStringList{"BackColor", "AmbientBackColor"}));

    // While AmbientBackColor stays on, later container colour changes reach both BackColor and the
    // surface.
    window.SetBackColor(0x654321);
    EXPECT_EQ(slider->BackColor(), 0x654321u);
    EXPECT_EQ(slider->SurfaceBackColor(), 0x654321u);
    EXPECT_TRUE(slider->AmbientBackColor());

    notices.clear();
    // An explicit BackColor turns ambient off first, which reverses the notice order, and from
    // then on container colour changes no longer reach the slider.
    slider->SetBackColor(0x00FF00);
    EXPECT_FALSE(slider->AmbientBackColor());
    EXPECT_EQ(NoticesOf(notices), (QStringList{"AmbientBackColor", "BackColor"}));
    window.SetBackColor(0x111111);
    EXPECT_EQ(slider->BackColor(), 0x00FF00u);
}

} // namespace
