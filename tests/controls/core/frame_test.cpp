/*
 * Checks how VkFrame lays out its caption label and border shape, range-checks its properties,
 * colours itself from the host window or its own settings, spreads enabling and visibility to the
 * controls it contains, and survives property bags, clones and archive strings. Each test gets a
 * 3000 by 2000 twip frame captioned "Units" on a fresh VkHostWindow. Text is measured through an
 * MSeams hook with fixed metrics, so the expected twip positions below can be worked out by hand.
 * TearDown resets every seam.
 */
#include "core/CErrorRecorder.h"
#include "core/MSeams.h"
#include "core/VkCCaption.h"
#include "core/VkCPropertyBag.h"
#include "core/VkCShape.h"
#include "core/VkFrame.h"
#include "core/VkHostWindow.h"
#include "core/VkLed.h"

#include <QSignalSpy>

#include <gtest/gtest.h>

namespace {

// Collects the first argument of each propertyChanged emission, the property name, in the order
// the names were sent, for order checks and readable failure messages.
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
    // With the 8.25 point default the scale is 1, so "Units" measures 5 * 7 = 35 by 13 pixels. At
    // 16.5 points the scale is 2, giving 14 pixels a character and 26 a line.
    const double scale = font.pointSizeF() / 8.25;
    return QSize(qRound(7 * scale) * int(text.size()), qRound(13 * scale));
}

class FrameTest : public ::testing::Test {
protected:
    static constexpr double FrameWidth = 3000;
    static constexpr double FrameHeight = 2000;
    // The 13 pixel line at 15 twips a pixel.
    static constexpr double LineHeight = 195; // 13 pixels

    void SetUp() override
    {
        // The measurer is installed before the frame is added and captioned, so every caption
        // measurement in a test uses the fixed metrics.
        MSeams::SetTextMeasurer(fixedMetrics);
        window.SetClientSize(6000, 4000);
        frame = AddFrame("frmTest");
        frame->SetCaption("Units");
    }
    // Puts the seams back so later tests do not inherit the fixed metrics.
    void TearDown() override { MSeams::ResetAll(); }

    VkFrame* AddFrame(const char* name, const VkCPropertyBag* bag = nullptr)
    {
        // A given bag supplies stored properties that the new frame reads when it is created, as
        // the property bag tests rely on.
        return qobject_cast<VkFrame*>(window.AddControl("VkFrame", name, -1, nullptr, 0, 0, FrameWidth,
                                                         FrameHeight, bag));
    }
    VkLed* AddLedInFrame(const char* name)
    {
        // The frame is passed as the container, so the LED is placed inside it at 120, 300 with a
        // 300 by 300 size.
        return qobject_cast<VkLed*>(window.AddControl("VkLed", name, -1, frame, 120, 300, 300, 300));
    }
    const VkCShape* border() const { return frame->Border(); }
    const VkCCaption* caption() const { return frame->CaptionLabel(); }

    VkHostWindow window;
    VkFrame* frame = nullptr;
};

// The expected twip tops of caption and border for one vertical alignment value.
struct VerticalCase {
    qint32 alignment;
    double captionTop;
    double borderTop;
};

TEST_F(FrameTest, CaptionAndBorderTopFollowVerticalAlignment)
{
    // Margin 5 pixels = 75 twips, border 1 pixel = 15 twips.
    const VerticalCase cases[] = {
        {0, 0, LineHeight + 75},   // above: border below caption and margin
        {1, 75 + 15, 0},           // inside: caption moved down by margin and border
        {2, 0, 97},                // on the line: through the caption's middle (195 \ 2)
    };
    for (const VerticalCase& c : cases) {
        frame->SetVerticalAlignment(c.alignment);
        EXPECT_EQ(caption()->Top(), c.captionTop) << c.alignment;
        EXPECT_EQ(border()->Top(), c.borderTop) << c.alignment;
        EXPECT_EQ(border()->Height(), FrameHeight - c.borderTop) << c.alignment;
        EXPECT_EQ(border()->Width(), FrameWidth) << c.alignment;
        // The offset is the border top plus the default one pixel border of 15 twips. Under
        // alignment 0 that is 195 + 75 + 15 = 285.
        EXPECT_FLOAT_EQ(frame->TopBorderOffset(), float(c.borderTop + 15)) << c.alignment;
        EXPECT_FALSE(caption()->isHidden());
    }
}

TEST_F(FrameTest, CaptionLeftFollowsAlignment)
{
    // 5 characters * 7 pixels * 15 twips = 525 twips.
    const double captionWidth = 5 * 7 * 15; // "Units"
    frame->SetBorderWidth(2);
    const std::pair<qint32, double> cases[] = {
        {0, 75 + 30},                                 // margin and border
        {1, FrameWidth - (captionWidth + 75 + 30)},
        {2, 1237},                                    // (3000 - 525) \ 2, no margin
    };
    for (const auto& [alignment, left] : cases) {
        frame->SetAlignment(alignment);
        EXPECT_EQ(caption()->Left(), left) << alignment;
    }
}

// A width beyond any integer type (from an archive string) still centres.
TEST_F(FrameTest, CentresTheCaptionInAHugeFrame)
{
    // At 1e20 the spacing between doubles is far larger than 525, so the centred left (1e20 - 525)
    // / 2 comes out as exactly 5e19.
    frame->SetWidth(1e20);
    frame->SetAlignment(2);
    EXPECT_EQ(caption()->Left(), 5e19);
}

TEST_F(FrameTest, EmptyCaptionLetsTheBorderFillTheFrame)
{
    // With no caption the border starts at the top, and the offset is the 3 pixel width alone: 3 *
    // 15 = 45.
    frame->SetBorderWidth(3);
    frame->SetCaption("");
    EXPECT_TRUE(caption()->isHidden());
    EXPECT_EQ(border()->Top(), 0);
    EXPECT_EQ(border()->Height(), FrameHeight);
    EXPECT_FLOAT_EQ(frame->TopBorderOffset(), 45);
}

TEST_F(FrameTest, CaptionFontChangedInPlaceMovesTheBorder)
{
    frame->Font()->SetSize(16.5); // the caption doubles its height
    EXPECT_EQ(caption()->Height(), 2 * LineHeight);
    EXPECT_EQ(border()->Top(), LineHeight);
}

TEST_F(FrameTest, FrameLowerThanItsCaptionKeepsTheBorderHeight)
{
    frame->SetVerticalAlignment(0);
    const double before = border()->Height();
    // 150 twips is below the 270 twip border top that alignment 0 gives, and the border keeps the
    // 1730 twip height it had before.
    frame->SetHeight(150);
    EXPECT_EQ(border()->Height(), before);
}

TEST_F(FrameTest, BorderStyleZeroHidesTheBorderButKeepsItsPlace)
{
    frame->SetVerticalAlignment(0);
    // Style 0 only hides the border, and layout still places it below the caption when the caption
    // changes.
    frame->SetBorderStyle(0);
    EXPECT_EQ(frame->BorderStyle(), 0);
    EXPECT_TRUE(border()->isHidden());
    frame->SetCaption("Squads");
    EXPECT_EQ(border()->Top(), LineHeight + 75);
    EXPECT_EQ(caption()->Top(), 0);
}

TEST_F(FrameTest, OutOfRangeValuesAreIgnoredWithoutNotice)
{
    // Each value here lies outside the accepted range, from a zero or too-wide border to an
    // alignment, style, shape, margin or appearance one past its last value. None of them changes
    // the frame or emits a notice, so the defaults remain.
    QSignalSpy notices(frame, &VkControl::propertyChanged);
    frame->SetBorderWidth(0);
    frame->SetBorderWidth(8193);
    frame->SetBorderShape(6);
    frame->SetBorderStyle(2);
    frame->SetAlignment(3);
    frame->SetVerticalAlignment(3);
    frame->SetBorderMargin(-1);
    frame->SetAppearance(2);
    EXPECT_TRUE(notices.isEmpty()) << noticesOf(notices).join(",").toStdString();
    EXPECT_EQ(frame->BorderWidth(), 1);
    EXPECT_EQ(frame->BorderShape(), 0);
    EXPECT_EQ(frame->BorderStyle(), 1);
}

TEST_F(FrameTest, BackColorOfA3dFrameIsDroppedButStillNotified)
{
    // Appearance 1 is the 3D look. There the colour itself is not taken, but ambient is switched
    // off, and both notices arrive in this order.
    frame->SetAppearance(1);
    const quint32 before = frame->BackColor();
    QSignalSpy notices(frame, &VkControl::propertyChanged);
    frame->SetBackColor(0x00FFFF);
    EXPECT_EQ(frame->BackColor(), before);
    EXPECT_FALSE(frame->AmbientBackColor());
    EXPECT_EQ(noticesOf(notices), QStringList({"AmbientBackColor", "BackColor"}));
}

TEST_F(FrameTest, FlatFrameColoursItsSurfaceAndCaption)
{
    // A fixture frame is flat (appearance 0), so the colour reaches both the frame and its caption
    // label.
    frame->SetBackColor(0x00FFFF);
    EXPECT_EQ(frame->BackColor(), 0x00FFFFu);
    EXPECT_EQ(caption()->BackColor(), 0x00FFFFu);
}

TEST_F(FrameTest, AmbientBackColorFollowsTheWindowUntilSetFromOutside)
{
    // While ambient, the frame copies each window colour change. An explicit SetBackColor detaches
    // it, so later window changes no longer reach it.
    ASSERT_TRUE(frame->AmbientBackColor());
    window.SetBackColor(0x336699);
    EXPECT_EQ(frame->BackColor(), 0x336699u);

    frame->SetBackColor(0x000080);
    window.SetBackColor(0x112233);
    EXPECT_EQ(frame->BackColor(), 0x000080u);
    EXPECT_FALSE(frame->AmbientBackColor());
}

TEST_F(FrameTest, EnablingStepReachesEveryContainedControl)
{
    VkLed* first = AddLedInFrame("ledFirst");
    VkLed* second = AddLedInFrame("ledSecond");
    // The frame's own enabling overrides a control that was disabled on its own.
    second->SetEnabled(false); // disabled on its own

    frame->SetEnabled(true);
    EXPECT_TRUE(second->Enabled());

    frame->SetEnabled(false);
    EXPECT_FALSE(frame->Enabled());
    EXPECT_FALSE(first->Enabled());
    EXPECT_FALSE(second->Enabled());

    frame->SetEnabled(true);
    second->SetEnabled(false);
    // With the frame enabled, this reruns the step and enables the LED that was just disabled
    // directly.
    frame->SetBorderDisables(false); // runs the step with the frame's state
    EXPECT_TRUE(second->Enabled());
}

TEST_F(FrameTest, DisabledFrameGreysItsBorderOnlyWhenAsked)
{
    // While BorderDisables is off, a disabled frame keeps its own border colour. Once it is on,
    // the border shows GreyedBorderColor until the frame is enabled again.
    frame->SetBorderColor(0x0000FF);
    frame->SetEnabled(false);
    EXPECT_EQ(border()->BorderColor(), 0x0000FFu);

    frame->SetBorderDisables(true);
    EXPECT_EQ(border()->BorderColor(), VkFrame::GreyedBorderColor);

    frame->SetBorderColor(0x00FF00); // shown at once, greyed or not
    EXPECT_EQ(border()->BorderColor(), 0x00FF00u);

    frame->SetEnabled(false);
    EXPECT_EQ(border()->BorderColor(), VkFrame::GreyedBorderColor);
    frame->SetEnabled(true);
    EXPECT_EQ(border()->BorderColor(), 0x00FF00u);
}

TEST_F(FrameTest, HiddenFrameHidesItsControls)
{
    VkLed* led = AddLedInFrame("ledInside");
    // The window must be shown for isVisible to report the effective visibility the checks depend
    // on.
    window.show();
    ASSERT_TRUE(led->isVisible());
    EXPECT_EQ(led->parentWidget(), frame);
    EXPECT_EQ(window.ContainedControls(frame), QList<VkControl*>{led});

    frame->SetVisible(false);
    EXPECT_FALSE(led->isVisible());
    // Visible is the control's own setting, and isVisible is Qt's effective state, which follows
    // the hidden frame.
    EXPECT_TRUE(led->Visible()); // its own setting is untouched
    frame->SetVisible(true);
    EXPECT_TRUE(led->isVisible());
}

TEST_F(FrameTest, WindowLayoutPlacesControlsInsideAFrame)
{
    VkHostWindow loaded;
    QString error;
    // The Container field makes the LED a child widget of the frame, and the frame starts disabled
    // from its Properties.
    ASSERT_TRUE(loaded.LoadLayoutJson(R"({"Controls": [
        {"Class": "VkFrame", "Name": "frmMain", "Width": 3000, "Height": 2000,
         "Properties": {"Caption": "Orders", "Enabled": false}},
        {"Class": "VkLed", "Name": "ledState", "Container": "frmMain",
         "Left": 120, "Top": 300, "Width": 300, "Height": 300}]})",
                                      &error))
        << error.toStdString();
    auto* frm = loaded.ControlAs<VkFrame>("frmMain");
    VkControl* led = loaded.Control("ledState");
    ASSERT_TRUE(frm && led);
    EXPECT_EQ(led->parentWidget(), frm);
    EXPECT_EQ(frm->Caption(), "Orders");

    frm->SetEnabled(true);
    EXPECT_TRUE(led->Enabled());
    frm->SetEnabled(false);
    EXPECT_FALSE(led->Enabled());
}

TEST_F(FrameTest, NewFrameIsFlatInTheWindowsColours)
{
    VkHostWindow coloured;
    coloured.SetBackColor(0x404040);
    coloured.SetForeColor(0x00FFFF);
    auto* fresh = qobject_cast<VkFrame*>(coloured.AddControl("VkFrame", "frmNew"));
    // The defaults of a frame made without a bag: flat, in the window's back and fore colours,
    // ambient on, caption "Caption", margin 5 and vertical alignment 2.
    EXPECT_EQ(fresh->Appearance(), 0);
    EXPECT_EQ(fresh->BackColor(), 0x404040u);
    EXPECT_EQ(fresh->ForeColor(), 0x00FFFFu);
    EXPECT_TRUE(fresh->AmbientBackColor());
    EXPECT_EQ(fresh->Caption(), "Caption");
    EXPECT_EQ(fresh->BorderMargin(), 5);
    EXPECT_EQ(fresh->VerticalAlignment(), 2);
}

TEST_F(FrameTest, Stored3dFrameKeepsTheCaptionsOwnBackColour)
{
    VkCPropertyBag bag;
    // The bag holds only a back colour. A frame read from a bag without an Appearance entry comes
    // out as 3D (1), unlike a new frame, and its caption keeps 0x8000000F. Once Appearance is
    // written as 0, the caption takes the frame's green.
    bag.WriteColor("BackColor", 0x00FF00, 0x8000000F);
    VkFrame* stored = AddFrame("frmStored", &bag);
    EXPECT_EQ(stored->Appearance(), 1);
    EXPECT_EQ(stored->BackColor(), 0x00FF00u);
    EXPECT_EQ(stored->CaptionLabel()->BackColor(), 0x8000000Fu);

    bag.WriteLong("Appearance", 0, 1);
    VkFrame* flat = AddFrame("frmFlat", &bag);
    EXPECT_EQ(flat->CaptionLabel()->BackColor(), 0x00FF00u);
}

TEST_F(FrameTest, PropertyBagRoundTripKeepsEveryProperty)
{
    frame->SetVerticalAlignment(0);
    frame->SetAlignment(1);
    frame->SetBorderWidth(3);
    frame->SetBorderMargin(2);
    frame->SetBorderColor(0x0000FF);
    frame->SetBorderDisables(true);
    frame->SetBorderShape(4);
    frame->SetBorderStyle(0);
    frame->SetForeColor(0x00FF00);
    frame->SetUseMnemonic(false);
    frame->SetWordWrap(true);
    frame->SetControlGroup("grp");
    frame->SetDesignMode(true);
    frame->Font()->SetBold(true);
    frame->SetEnabled(false);
    VkCPropertyBag bag;
    // The copy is disabled with BorderDisables on, so its border is greyed. Names differ, so the
    // copy is renamed before the archive strings are compared.
    frame->WriteProperties(bag);

    VkFrame* copy = AddFrame("frmCopy", &bag);
    EXPECT_EQ(copy->Border()->BorderColor(), VkFrame::GreyedBorderColor);
    EXPECT_FLOAT_EQ(copy->TopBorderOffset(), frame->TopBorderOffset());
    copy->SetName(frame->Name());
    EXPECT_EQ(copy->GetArchiveStr(), frame->GetArchiveStr());
}

TEST_F(FrameTest, CloneCopiesEverythingButTheName)
{
    frame->SetCaption("Weapons, \"heavy\"");
    frame->SetVerticalAlignment(1);
    frame->SetBackColor(0x102030);
    frame->SetBorderWidth(2);
    frame->SetBorderShape(5);
    frame->SetBorderDisables(true);
    frame->Font()->SetSize(12);
    VkFrame* copy = AddFrame("frmClone");
    // Clone gives the copy a separate font object with equal settings, and keeps the copy's own
    // name.
    copy->Clone(frame);
    EXPECT_EQ(copy->Caption(), frame->Caption());
    EXPECT_EQ(copy->Font()->Size(), 12);
    EXPECT_NE(copy->Font(), frame->Font());
    EXPECT_EQ(copy->Name(), "frmClone");
    copy->SetName(frame->Name());
    EXPECT_EQ(copy->GetArchiveStr(), frame->GetArchiveStr());
}

TEST_F(FrameTest, ArchiveAppliesAppearanceBeforeBackColorAndRestoresAmbient)
{
    VkFrame* source = AddFrame("frmSource");
    source->SetBackColor(0x0A0B0C);
    frame->SetAppearance(1);
    // The source is flat and the target 3D. Appearance is applied from the archive before
    // BackColor, so the colour is kept instead of being dropped as on a 3D frame.
    ASSERT_TRUE(frame->ParseArchiveStr(source->GetArchiveStr()));
    EXPECT_EQ(frame->Appearance(), 0);
    EXPECT_EQ(frame->BackColor(), 0x0A0B0Cu); // flat before the colour arrives
    EXPECT_FALSE(frame->AmbientBackColor());

    // With ambient archived, parsing takes the window's current colour rather than the colour
    // stored in the archive.
    source->SetAmbientBackColor(true);
    const QString archive = source->GetArchiveStr();
    window.SetBackColor(0x405060); // the archived colour is no longer the window's
    ASSERT_TRUE(frame->ParseArchiveStr(archive));
    EXPECT_TRUE(frame->AmbientBackColor());
    EXPECT_EQ(frame->BackColor(), 0x405060u);
}

TEST_F(FrameTest, ArchiveWithoutTheLastFieldIsReportedAndKeepsTheRest)
{
    VkFrame* source = AddFrame("frmShort");
    source->SetCaption("Short");
    source->SetControlGroup("grp");
    source->SetBorderShape(2);
    QStringList fields;
    const QString archive = source->GetArchiveStr();
    // With a caption that has no commas, the archive splits into exactly 20 fields. Dropping the
    // last one makes parsing fail: earlier fields are still applied, the border shape keeps its
    // default 0, and a single report names element 19 of module VkFrame.
    fields = archive.split(',');
    ASSERT_EQ(fields.size(), 20);
    fields.removeLast();

    CErrorRecorder errors;
    EXPECT_FALSE(frame->ParseArchiveStr(fields.join(',')));
    EXPECT_EQ(frame->Caption(), "Short");
    EXPECT_EQ(frame->ControlGroup(), "grp");
    EXPECT_EQ(frame->BorderShape(), 0);
    EXPECT_EQ(errors.procedures(), QStringList{"ParseArchiveStr (el: 19)"});
    EXPECT_EQ(errors.reports().at(0).module, "VkFrame");
}

} // namespace
