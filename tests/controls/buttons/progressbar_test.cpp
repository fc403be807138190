/*
 * Exercises the progress bar control hosted in a window: how its bar rectangle and caption follow
 * Progress, ScaleMin, ScaleMax, Direction and CaptionAnchor, which setters ignore a value or wait
 * for a redraw, and how its state survives archive strings, cloning and property bags. The fixture
 * installs fixed text metrics before adding a 3000 by 300 twip bar, so caption sizes and positions
 * are exact numbers, and resets the seams afterwards. Sizes are in twips, 15 to a pixel as the
 * fixture constants show. Several tests call SetBarColor only to force a redraw, because some
 * changes take effect only on the next one.
 */
#include "buttons/VkProgessBar.h"
#include "core/CErrorRecorder.h"
#include "core/MSeams.h"
#include "core/VkCCaption.h"
#include "core/VkCPropertyBag.h"
#include "core/VkHostWindow.h"

#include <QImage>
#include <QSignalSpy>

#include <gtest/gtest.h>

#include <limits>

namespace {

constexpr qint32 Int32Min = std::numeric_limits<qint32>::min();
constexpr qint32 Int32Max = std::numeric_limits<qint32>::max();

// Lists the property name carried by each propertyChanged emission, in order, so a test can check
// which notices fired and how many times.
QStringList noticesOf(const QSignalSpy& spy)
{
    QStringList names;
    for (const QList<QVariant>& call : spy)
        names << call.at(0).toString();
    return names;
}

// Fixed metrics: 7 pixels a character and 13 pixels a line at 8.25 points,
// growing with the font size, so positions do not depend on installed fonts.
QSize fixedMetrics(const QString& text, const QFont& font, int, bool)
{
    // The scale makes a 16.5-point font exactly twice the 8.25-point size: 14 pixels a character
    // and 26 a line.
    const double scale = font.pointSizeF() / 8.25;
    return QSize(qRound(7 * scale) * int(text.size()), qRound(13 * scale));
}

class ProgressBarTest : public ::testing::Test {
protected:
    static constexpr double BarWidth = 3000;  // 200 pixels
    static constexpr double BarHeight = 300;  // 20 pixels
    static constexpr double LineHeight = 195; // 13 pixels
    static constexpr double DigitWidth = 105; // 7 pixels

    // The measurer must be in place before the bar is added, since adding it already sizes and
    // places the caption.
    void SetUp() override
    {
        MSeams::SetTextMeasurer(fixedMetrics);
        bar = AddBar("pbTest");
    }
    void TearDown() override { MSeams::ResetAll(); }

    VkProgessBar* AddBar(const char* name, const VkCPropertyBag* bag = nullptr)
    {
        return qobject_cast<VkProgessBar*>(
            window.AddControl("VkProgessBar", name, -1, nullptr, 0, 0, BarWidth, BarHeight, bag));
    }
    const VkCCaption* caption() const { return bar->CaptionLabel(); }
    // Sets ScaleMin, then ScaleMax, then Progress; a Progress outside the scale then in force is
    // dropped, so the scale must already include it.
    void setScale(qint32 scaleMin, qint32 scaleMax, qint32 progress)
    {
        bar->SetScaleMin(scaleMin);
        bar->SetScaleMax(scaleMax);
        bar->SetProgress(progress);
    }

    VkHostWindow window;
    VkProgessBar* bar = nullptr;
};

TEST_F(ProgressBarTest, NewBarIsEmptyWithZeroCentred)
{
    EXPECT_EQ(bar->Range(), 100);
    EXPECT_EQ(bar->BarRect().width(), 0);
    // Progress 0 gives the caption "0", a single character 105 twips wide.
    EXPECT_EQ(bar->Caption(), "0");
    EXPECT_EQ(caption()->Left(), 1447); // (3000 - 105) \ 2
    EXPECT_EQ(caption()->Top(), 52);    // (300 - 195) \ 2
}

TEST_F(ProgressBarTest, ProgressFillsItsShareOfTheControlInBarColor)
{
    bar->SetProgress(50);
    // 50 on the default 0 to 100 scale fills half of the 3000-twip width.
    EXPECT_EQ(bar->BarRect(), QRectF(QPointF(0, 0), QPointF(1500, 300)));
    EXPECT_EQ(bar->Caption(), "50");

    // Pixel (40, 10) lies inside the filled first 100 pixels, (160, 10) beyond them.
    const QImage image = bar->grab().toImage();
    EXPECT_EQ(image.pixelColor(40, 10), QColor(0, 0, 255)); // 0xFF0000 is blue
    EXPECT_NE(image.pixelColor(160, 10), QColor(0, 0, 255));
}

TEST_F(ProgressBarTest, BarGrowsFromTheSideItsDirectionNames)
{
    bar->SetProgress(25);
    // At 25 the bar takes 750 of the 3000-twip width, or 75 of the 300-twip height, counted from
    // the side it starts from.
    const std::pair<qint32, QRectF> cases[] = {
        {vktPBLeftToRight, QRectF(QPointF(0, 0), QPointF(750, 300))},
        {vktPBRightToLeft, QRectF(QPointF(2250, 0), QPointF(3000, 300))},
        {vktPBBottomToTop, QRectF(QPointF(0, 225), QPointF(3000, 300))},
        {vktPBTopToBottom, QRectF(QPointF(0, 0), QPointF(3000, 75))},
    };
    for (const auto& [direction, box] : cases) {
        bar->SetDirection(direction);
        EXPECT_EQ(bar->BarRect(), box) << direction;
    }
}

struct CaptionTextCase {
    qint32 scaleMin, scaleMax, progress;
    bool percentage;
    const char* text;
};

TEST_F(ProgressBarTest, CaptionShowsTheValueOrItsRoundedPercentage)
{
    // A percentage is (Progress - ScaleMin) / range x 100, rounded half away from zero: 50 on 0 to
    // 200 gives 25%, and 1 on 0 to 8 gives 12.5, shown as 13%.
    const CaptionTextCase cases[] = {
        {0, 200, 50, true, "25%"},
        {50, 150, 100, true, "50%"},
        {50, 150, 100, false, "100"}, // the value itself, not its distance from ScaleMin
        {10, 10, 10, true, "0%"},     // an empty scale counts as one
        {0, 200, 1, true, "1%"},      // 0.5% rounds away from zero
        {0, 8, 1, true, "13%"},
        {0, 200, 29, true, "15%"},    // exactly 14.5%, though 0.145 x 100 comes out just below
        {0, 200, 7, true, "4%"},      // exactly 3.5%
        {-20, -10, -15, false, "-15"},
    };
    for (const CaptionTextCase& c : cases) {
        bar->SetPercentage(c.percentage);
        setScale(Int32Min, Int32Max, 0); // any value is in range while we move the scale
        setScale(c.scaleMin, c.scaleMax, c.progress);
        EXPECT_EQ(bar->Caption(), c.text) << c.text;
    }
}

TEST_F(ProgressBarTest, PercentageBelowTheScaleIsNegative)
{
    bar->SetPercentage(true);
    bar->SetScaleMax(105);
    bar->SetScaleMin(5); // Progress 0 now lies below the scale
    // ScaleMax 105 and ScaleMin 5 make the range 100 and leave Progress 0 in place, so (0 - 5) /
    // 100 gives -5%; SetBarColor forces the redraw that ScaleMin alone does not.
    bar->SetBarColor(0x00FF00);
    EXPECT_EQ(bar->Caption(), "-5%");
}

TEST_F(ProgressBarTest, NegativeHalfPercentRoundsAwayFromZero)
{
    bar->SetPercentage(true);
    bar->SetScaleMax(229);
    bar->SetScaleMin(29); // Progress 0 lies 14.5% below the scale
    bar->SetBarColor(0x00FF00);
    // (0 - 29) / 200 is -14.5%, which rounds to -15%, not -14%.
    EXPECT_EQ(bar->Caption(), "-15%");
}

TEST_F(ProgressBarTest, ProgressOutsideTheScaleIsDroppedWithoutNotice)
{
    bar->SetProgress(40);
    QSignalSpy notices(bar, &VkControl::propertyChanged);
    // 101 and -1 both lie outside the 0 to 100 scale, so each is ignored and sends no notice.
    bar->SetProgress(101);
    bar->SetProgress(-1);
    EXPECT_TRUE(notices.isEmpty());
    EXPECT_EQ(bar->Progress(), 40);

    bar->SetProgress(100);
    bar->SetProgress(100); // the same value is notified and drawn again
    EXPECT_EQ(bar->Progress(), 100);
    EXPECT_EQ(noticesOf(notices), QStringList({"Progress", "Progress"}));
}

TEST_F(ProgressBarTest, LoweringScaleMaxBelowProgressKeepsProgress)
{
    bar->SetPercentage(true);
    bar->SetProgress(80);
    // ScaleMax may drop below Progress without clamping it; the range becomes 40, so 80 is 200%
    // and the bar reaches 6000 twips, twice the control's width. Unlike ScaleMin, this setter
    // refreshes the bar and caption at once.
    bar->SetScaleMax(40);
    EXPECT_EQ(bar->Progress(), 80);
    EXPECT_EQ(bar->BarRect().right(), 2 * BarWidth); // clipped when painted
    EXPECT_EQ(bar->Caption(), "200%");
}

TEST_F(ProgressBarTest, ScaleMinAloneWaitsForTheNextRedraw)
{
    bar->SetPercentage(true);
    bar->SetProgress(50);
    QSignalSpy notices(bar, &VkControl::propertyChanged);
    // ScaleMin changes Range at once, 100 - 40 = 60, but the bar and caption keep their old values
    // until something redraws.
    bar->SetScaleMin(40);
    EXPECT_EQ(noticesOf(notices), QStringList{"ScaleMin"});
    EXPECT_EQ(bar->Range(), 60);
    EXPECT_EQ(bar->BarRect().right(), 1500);
    EXPECT_EQ(bar->Caption(), "50%");

    bar->SetBarColor(0x00FF00);
    EXPECT_EQ(bar->BarRect().right(), 500); // (50 - 40) / 60 of 3000
    EXPECT_EQ(bar->Caption(), "17%");
}

TEST_F(ProgressBarTest, WideScalesNeverOverflow)
{
    bar->SetPercentage(true);
    EXPECT_NO_THROW(setScale(Int32Min, Int32Max, Int32Max));
    // Int32Max - Int32Min is 4294967295, a range that does not fit in 32 bits.
    EXPECT_EQ(bar->Range(), 4294967295LL);
    EXPECT_EQ(bar->Caption(), "100%");
    EXPECT_EQ(bar->BarRect().right(), BarWidth);

    // Progress now lies 2^32 - 1 ranges above a one-wide scale.
    EXPECT_NO_THROW(bar->SetScaleMax(Int32Min + 1));
    // With a range of 1, (Int32Max - Int32Min) / 1 x 100 gives 429496729500, again beyond 32 bits.
    EXPECT_EQ(bar->Caption(), "429496729500%");
    // Placing and painting with a level far outside the control must not throw either.
    EXPECT_NO_THROW(bar->SetCaptionAnchor(vktPAnchorBelowLevel));
    EXPECT_NO_THROW(bar->grab());
    bar->SetPercentage(false);
    EXPECT_EQ(bar->Caption(), "2147483647");
}

// An archive string may size the control far beyond any integer: the
// caption is still centred, and kept within reach.
TEST_F(ProgressBarTest, HugeSizesCentreTheCaptionWithoutOverflow)
{
    bar->Move(0, 0, 1e20, 1e20);
    // The centred position, about 5e19 twips, is capped at 1e8 on each axis.
    EXPECT_EQ(caption()->Left(), 1e8);
    EXPECT_EQ(caption()->Top(), 1e8);
}

struct AnchorCase {
    qint32 direction, anchor, progress;
    double left, top;
};

TEST_F(ProgressBarTest, CaptionAnchorPlacesTheCaptionAlongTheBar)
{
    // Progress 25 shows "25": 210 twips wide, 195 high; its level is a
    // quarter of the way along the bar.
    const double centredLeft = 1395; // (3000 - 210) \ 2
    const double centredTop = 52;    // (300 - 195) \ 2
    // The level lies 750 twips across or 75 down. ScaleMax and ScaleMin anchors put the caption
    // flush at that end of the scale; AboveLevel puts it just past the level on the unfilled side
    // (750 across, or 225 - 195 = 30 up), BelowLevel just inside the filled part (750 - 210 =
    // 540). A position past either edge is clamped into the control: 95 gives 2850 + 210 > 3000,
    // so 2790; 3 gives 90 - 105 < 0, so 0.
    const AnchorCase cases[] = {
        {vktPBLeftToRight, vktPAnchorCenter, 25, centredLeft, centredTop},
        {vktPBLeftToRight, vktPAnchorScaleMax, 25, 2790, centredTop},
        {vktPBLeftToRight, vktPAnchorScaleMin, 25, 0, centredTop},
        {vktPBLeftToRight, vktPAnchorAboveLevel, 25, 750, centredTop},
        {vktPBLeftToRight, vktPAnchorBelowLevel, 25, 540, centredTop},
        {vktPBLeftToRight, vktPAnchorAboveLevel, 95, 2790, centredTop}, // nearly full: flush right
        {vktPBLeftToRight, vktPAnchorBelowLevel, 3, 0, centredTop},   // nearly empty: flush left
        {vktPBRightToLeft, vktPAnchorScaleMax, 25, 0, centredTop},
        {vktPBRightToLeft, vktPAnchorScaleMin, 25, 2790, centredTop},
        {vktPBRightToLeft, vktPAnchorAboveLevel, 25, 2040, centredTop},
        {vktPBRightToLeft, vktPAnchorBelowLevel, 25, 2250, centredTop},
        {vktPBBottomToTop, vktPAnchorScaleMax, 25, centredLeft, 0},
        {vktPBBottomToTop, vktPAnchorScaleMin, 25, centredLeft, 105},
        {vktPBBottomToTop, vktPAnchorAboveLevel, 25, centredLeft, 30},
        {vktPBBottomToTop, vktPAnchorBelowLevel, 25, centredLeft, 105},
        {vktPBTopToBottom, vktPAnchorScaleMax, 25, centredLeft, 105},
        {vktPBTopToBottom, vktPAnchorScaleMin, 25, centredLeft, 0},
        {vktPBTopToBottom, vktPAnchorAboveLevel, 25, centredLeft, 75},
        {vktPBTopToBottom, vktPAnchorBelowLevel, 25, centredLeft, 0},
    };
    for (const AnchorCase& c : cases) {
        bar->SetDirection(c.direction);
        bar->SetProgress(c.progress);
        bar->SetCaptionAnchor(c.anchor);
        EXPECT_EQ(caption()->Left(), c.left) << c.direction << "/" << c.anchor << "/" << c.progress;
        EXPECT_EQ(caption()->Top(), c.top) << c.direction << "/" << c.anchor << "/" << c.progress;
    }
}

TEST_F(ProgressBarTest, EmptyBarWithBelowLevelAnchorPutsTheCaptionAtZero)
{
    // An empty bar's level is 0, so the caption would start 105 twips before the edge and is
    // clamped to 0.
    bar->SetCaptionAnchor(vktPAnchorBelowLevel);
    EXPECT_EQ(caption()->Left(), 0);
}

TEST_F(ProgressBarTest, SetCaptionLastsUntilTheNextRedrawUnlessShowProgressIsOff)
{
    bar->SetProgress(30);
    // A set caption shows only until the next redraw, which with ShowProgress on rewrites it from
    // Progress.
    bar->SetCaption("Loading");
    EXPECT_EQ(bar->Caption(), "Loading");
    bar->SetCaptionAnchor(vktPAnchorCenter);
    EXPECT_EQ(bar->Caption(), "30");

    bar->SetCaption("Loading");
    bar->SetBarColor(0x00FF00);
    EXPECT_EQ(bar->Caption(), "30");

    // With ShowProgress off, redraws keep whatever caption was set, even an empty one.
    bar->SetShowProgress(false);
    bar->SetCaption("Fixed");
    bar->SetProgress(60);
    bar->SetCaptionAnchor(vktPAnchorScaleMin);
    EXPECT_EQ(bar->Caption(), "Fixed");
    bar->SetCaption("");
    EXPECT_EQ(bar->Caption(), "");
}

TEST_F(ProgressBarTest, OutOfRangeEnumerationsAreDroppedWithoutNotice)
{
    QSignalSpy notices(bar, &VkControl::propertyChanged);
    // Each value lies outside its accepted range, so the setters ignore it silently and the
    // defaults of 0 stay.
    bar->SetDirection(4);
    bar->SetCaptionAnchor(5);
    bar->SetBorderStyle(2);
    EXPECT_TRUE(notices.isEmpty());
    EXPECT_EQ(bar->Direction(), 0);
    EXPECT_EQ(bar->CaptionAnchor(), 0);
    EXPECT_EQ(bar->BorderStyle(), 0);
}

TEST_F(ProgressBarTest, ControlGrowsToItsCaptionOnResizeAndFontChange)
{
    // The control cannot be smaller than its caption: "0" needs 7 by 13 pixels, 105 by 195 twips,
    // so smaller sizes are raised to that.
    bar->SetWidth(60);
    bar->SetHeight(100);
    EXPECT_EQ(bar->Width(), DigitWidth);
    EXPECT_EQ(bar->Height(), LineHeight);

    bar->Font()->SetSize(16.5); // doubles the caption
    // The font change alone makes the control grow to the doubled caption, 14 by 26 pixels, with
    // no resize call.
    EXPECT_EQ(bar->Width(), 2 * DigitWidth);
    EXPECT_EQ(bar->Height(), 2 * LineHeight);
}

TEST_F(ProgressBarTest, DisablingGreysOnlyTheCaption)
{
    bar->SetProgress(50);
    QSignalSpy notices(bar, &VkControl::propertyChanged);
    // Disabling changes no colour property, so the only notice is Enabled.
    bar->SetEnabled(false);
    EXPECT_FALSE(bar->Enabled());
    EXPECT_FALSE(caption()->Enabled());
    EXPECT_EQ(bar->BarColor(), 0xFF0000u);
    EXPECT_EQ(noticesOf(notices), QStringList{"Enabled"});
}

TEST_F(ProgressBarTest, FontSetToNothingIsReportedAndChangesNothing)
{
    const VkFontPtr before = bar->Font();
    // The recorder collects the error reports raised while it exists, so the one from SetFont can
    // be checked.
    CErrorRecorder errors;
    bar->SetFont(nullptr);
    EXPECT_EQ(bar->Font(), before);
    ASSERT_EQ(errors.reports().size(), 1);
    EXPECT_EQ(errors.reports().at(0).procedure, "Font (SET)");
    EXPECT_EQ(errors.reports().at(0).number, -1);
    EXPECT_EQ(errors.reports().at(0).text, "New_Font is nothing");
}

TEST_F(ProgressBarTest, ArchivedProgressIsCheckedAgainstTheOldScale)
{
    VkProgessBar* source = AddBar("pbSource");
    source->SetScaleMax(200);
    source->SetProgress(150);

    // Progress is applied while the old 0 to 100 scale is still in force, so 150 is dropped and
    // Progress stays 0 even though ScaleMax becomes 200.
    EXPECT_TRUE(bar->ParseArchiveStr(source->GetArchiveStr()));
    EXPECT_EQ(bar->Progress(), 0);
    EXPECT_EQ(bar->ScaleMin(), 0);
    EXPECT_EQ(bar->ScaleMax(), 200);
}

TEST_F(ProgressBarTest, CloneCopiesThePictureTooButTheArchiveDoesNot)
{
    VkProgessBar* source = AddBar("pbSource");
    QPixmap picture(4, 4);
    picture.fill(Qt::red);
    source->SetPicture(picture);
    source->SetProgress(70);
    source->SetDirection(vktPBBottomToTop);
    source->SetBarColor(0x00AA00);
    source->SetCaptionAnchor(vktPAnchorScaleMax);
    source->SetControlGroup("bars");

    VkProgessBar* parsed = AddBar("pbParsed");
    // The archive string carries no picture, so a bar parsed from it has none.
    ASSERT_TRUE(parsed->ParseArchiveStr(source->GetArchiveStr()));
    EXPECT_TRUE(parsed->Picture().isNull());

    // Clone copies the picture and the properties but keeps the target's own name, so the names
    // must match before the archives are compared.
    bar->Clone(source);
    EXPECT_EQ(bar->Picture().size(), QSize(4, 4));
    EXPECT_EQ(bar->Progress(), 70);
    EXPECT_EQ(bar->Name(), "pbTest");
    bar->SetName(source->Name());
    EXPECT_EQ(bar->GetArchiveStr(), source->GetArchiveStr());
}

TEST_F(ProgressBarTest, ArchiveStringHoldsTheFieldsInOrder)
{
    bar->SetProgress(20);
    bar->SetPercentage(true);
    bar->SetDirection(vktPBTopToBottom);
    bar->SetBorderStyle(1);
    bar->SetCaptionAnchor(vktPAnchorAboveLevel);
    const QString archive = bar->GetArchiveStr();
    // 16711680 is the default BarColor, 0xFF0000, in decimal, and "20%" is the caption the
    // percentage setting produced.
    EXPECT_TRUE(archive.endsWith(R"(,20,T,3,T,0,100,-2147483643,1,-2147483640,16711680,)"
                                 R"("MS Sans Serif"#8.25#F#F#F#F,"20%",F,"",3)"))
        << archive.toStdString();
}

TEST_F(ProgressBarTest, PropertyBagRoundTripKeepsEveryProperty)
{
    QPixmap picture(3, 2);
    picture.fill(Qt::green);
    bar->SetPicture(picture);
    bar->SetBackColor(0x202020);
    bar->SetForeColor(0xFFFFFF);
    bar->SetBorderStyle(1);
    bar->SetScaleMin(-50);
    bar->SetScaleMax(50);
    bar->SetProgress(-10);
    bar->SetDirection(vktPBRightToLeft);
    bar->SetPercentage(true);
    bar->SetBarColor(0x0000C0);
    bar->SetCaptionAnchor(vktPAnchorBelowLevel);
    bar->SetControlGroup("load");
    bar->SetDesignMode(true);
    bar->Font()->SetItalic(true);
    bar->SetEnabled(false);
    // Every property is moved off its default, so each one must be written to the bag and read
    // back.
    VkCPropertyBag bag;
    bar->WriteProperties(bag);

    // Passing the bag to AddControl loads the new bar from it.
    VkProgessBar* copy = AddBar("pbCopy", &bag);
    EXPECT_EQ(copy->Picture().size(), QSize(3, 2));
    EXPECT_EQ(copy->BarRect(), bar->BarRect());
    EXPECT_FALSE(copy->CaptionLabel()->Enabled());
    copy->SetName(bar->Name());
    EXPECT_EQ(copy->GetArchiveStr(), bar->GetArchiveStr());

    VkCPropertyBag defaults;
    // A bar left at its defaults writes nothing, so only changed properties are stored.
    AddBar("pbDefault")->WriteProperties(defaults);
    EXPECT_TRUE(defaults.IsEmpty()) << defaults.Keys().join(",").toStdString();
}

TEST_F(ProgressBarTest, LoadingTakesStoredValuesAsTheyAre)
{
    VkCPropertyBag bag;
    // Loading sets Progress without checking it against the scale, so 150 on 0 to 100 gives a bar
    // of 4500 twips.
    bag.WriteLong("Progress", 150, 0); // beyond the stored scale
    bag.WriteString("Caption", "Stored", "0");
    VkProgessBar* loaded = AddBar("pbLoaded", &bag);
    EXPECT_EQ(loaded->Progress(), 150);
    EXPECT_EQ(loaded->BarRect().right(), 1.5 * BarWidth);
    EXPECT_EQ(loaded->Caption(), "150"); // the redraw replaces the stored caption

    // The bag still holds Progress and Caption; with ShowProgress stored off, the stored caption
    // survives the redraw.
    bag.WriteBool("ShowProgress", false, true);
    EXPECT_EQ(AddBar("pbFixed", &bag)->Caption(), "Stored");
}

} // namespace
