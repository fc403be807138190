/*
 * Checks how VkLabel places its caption child and how it stores itself. With FixedTextMetrics in
 * place, text measures a fixed 6 x 13 pixels a character, and geometry is in twips at 15 a pixel,
 * so every expected position can be worked out by hand. LabelLayoutTest runs one table of cases;
 * each case applies its settings, does a single Move and then checks the caption's box. LabelTest
 * starts each test from an initialised label of 1200 x 375 twips and covers auto-size, word wrap,
 * resizing by a parent widget, mnemonics, defaults taken from a host window, the property bag and
 * the comma-separated archive string.
 */
#include "FixedTextMetrics.h"

#include "core/MArchiveUtils.h"
#include "core/VkCCaption.h"
#include "core/VkHostWindow.h"
#include "core/VkLabel.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

// With the fixed metrics the default font draws 6 x 13 pixels a character:
// "Label" is 450 twips wide and 195 twips high.
constexpr double CaptionWidth = 5 * 6 * 15;
constexpr double CaptionHeight = 13 * 15;

// One layout case holds the control's size in twips, optional settings applied before the move,
// and the caption's expected left and top. The name also becomes the test's name, so it must be a
// valid identifier.
struct LayoutCase {
    const char* name;
    double width;
    double height;
    std::function<void(VkLabel&)> setup;
    double left;
    double top;
};

class LabelLayoutTest : public ::testing::TestWithParam<LayoutCase> {
protected:
    // As a fixture member it is in place before the label in the test body is made, and it lasts
    // until after that label is gone.
    FixedTextMetrics metrics;
};

TEST_P(LabelLayoutTest, PlacesTheCaption)
{
    const LayoutCase& layout = GetParam();
    VkLabel label;
    label.InitProperties();
    // setup is null for the default cases, so it is called only when a case gives one.
    if (layout.setup)
        layout.setup(label);
    // Moving after setup means the checked geometry reflects the case's settings at the final
    // size.
    label.Move(0, 0, layout.width, layout.height);
    const VkCCaption* caption = label.CaptionLabel();
    // Every case expects the caption at its text size of 450 x 195, even when the control is
    // narrower than the caption or its margins leave no room.
    EXPECT_DOUBLE_EQ(caption->Width(), CaptionWidth);
    EXPECT_DOUBLE_EQ(caption->Height(), CaptionHeight);
    EXPECT_DOUBLE_EQ(caption->Left(), layout.left);
    EXPECT_DOUBLE_EQ(caption->Top(), layout.top);
    // No case turns on AutoSize, so the label keeps the size it was moved to.
    EXPECT_DOUBLE_EQ(label.Width(), layout.width);
    EXPECT_DOUBLE_EQ(label.Height(), layout.height);
}

// Worked from the 450 x 195 caption: Right gives 1200 - 480 = 720; Centre gives (1200 - 450) / 2 =
// 375; an odd remainder of 101 gives 50.5, kept as 50; a 300-wide control gives (300 - 450) / 2 =
// -75; vertical centring gives (375 - 195) / 2 = 90; Bottom gives 375 - 225 = 150. At 1e20 the 450
// twips are lost in the double, so the result is exactly half the size.
INSTANTIATE_TEST_SUITE_P(
    Margins, LabelLayoutTest,
    ::testing::Values(
        // Default: margin 2 pixels (30 twips), left, vertically centred.
        LayoutCase{"LeftCentre", 1200, 375, nullptr, 30, 90},
        LayoutCase{"Right", 1200, 375, [](VkLabel& l) { l.SetAlignment(1); }, 1200 - (CaptionWidth + 30), 90},
        // Centring uses no margin and drops the half twip.
        LayoutCase{"Centre", 1200, 375, [](VkLabel& l) { l.SetAlignment(2); }, 375, 90},
        LayoutCase{"CentreOddRemainder", CaptionWidth + 101, 375, [](VkLabel& l) { l.SetAlignment(2); }, 50, 90},
        LayoutCase{"CentreWiderThanControl", 300, 375, [](VkLabel& l) { l.SetAlignment(2); }, -75, 90},
        // Sizes beyond any integer type (from an archive string) still centre.
        LayoutCase{"CentreInAHugeLabel", 1e20, 1e20, [](VkLabel& l) { l.SetAlignment(2); }, 5e19, 5e19},
        LayoutCase{"Top", 1200, 375, [](VkLabel& l) { l.SetVerticalAlignment(0); }, 30, 30},
        LayoutCase{"Bottom", 1200, 375, [](VkLabel& l) { l.SetVerticalAlignment(1); }, 30,
                   375 - (CaptionHeight + 30)},
        LayoutCase{"NoMarginTopLeft", 1200, 375,
                   [](VkLabel& l) {
                       // With no margin and top alignment, the caption sits in the control's
                       // corner.
                       l.SetBorderMargin(0);
                       l.SetVerticalAlignment(0);
                   },
                   0, 0},
        LayoutCase{"WideMargin", 1200, 375,
                   [](VkLabel& l) {
                       // A margin of 10 pixels is 150 twips, so right and bottom alignment give
                       // 1200 - 600 = 600 and 375 - 345 = 30.
                       l.SetBorderMargin(10);
                       l.SetAlignment(1);
                       l.SetVerticalAlignment(1);
                   },
                   1200 - (CaptionWidth + 150), 375 - (CaptionHeight + 150)},
        // Narrower than both margins: the caption gets width 0, then fits its text.
        LayoutCase{"TwoPixelsWide", 30, 375, nullptr, 30, 90}),
    [](const ::testing::TestParamInfo<LayoutCase>& info) { return std::string(info.param.name); });

class LabelTest : public ::testing::Test {
protected:
    // Every LabelTest starts from a label with its initial properties at 1200 x 375 twips, which
    // is 80 x 25 pixels.
    void SetUp() override
    {
        label.InitProperties();
        label.Move(0, 0, 1200, 375);
    }
    FixedTextMetrics metrics;
    VkLabel label;
};

// Auto-size shrinks the label to the caption and drops the margin, so even centre and bottom
// alignment leave the caption at 0, 0. Each new caption resizes the label again: 21 characters
// give 1890 twips.
TEST_F(LabelTest, AutoSizeTakesExactlyTheCaptionsSize)
{
    label.SetAlignment(2);
    label.SetVerticalAlignment(1);
    label.SetAutoSize(true);
    EXPECT_DOUBLE_EQ(label.Width(), CaptionWidth);
    EXPECT_DOUBLE_EQ(label.Height(), CaptionHeight);
    EXPECT_DOUBLE_EQ(label.CaptionLabel()->Left(), 0);
    EXPECT_DOUBLE_EQ(label.CaptionLabel()->Top(), 0);

    label.SetCaption(QStringLiteral("A much longer caption"));
    EXPECT_DOUBLE_EQ(label.Width(), 21 * 6 * 15);
    label.SetCaption(QStringLiteral("Hi"));
    EXPECT_DOUBLE_EQ(label.Width(), 2 * 6 * 15);
    // width() is the widget's own size in pixels: 180 twips / 15 = 12.
    EXPECT_EQ(label.width(), 12);
}

TEST_F(LabelTest, WordWrapKeepsTheWidthAndGrowsTheHeight)
{
    label.Move(0, 0, 600, 375); // caption width 540 twips = 36 pixels
    // Word wrap leaves the label's width as the caller set it; only the caption's height grows to
    // hold the lines.
    label.SetWordWrap(true);
    label.SetCaption(QStringLiteral("one two three four"));
    // "one" "two" "three" "four" each need a line of their own at 36 pixels.
    EXPECT_DOUBLE_EQ(label.CaptionLabel()->Width(), 540);
    // At 6 pixels a character a 36-pixel line holds 6 characters, so "one two" cannot share a line
    // and each word gets its own: 4 x 195 = 780 twips.
    EXPECT_DOUBLE_EQ(label.CaptionLabel()->Height(), 4 * CaptionHeight);
    // Centred vertically: (375 - 780) = -405, halved with the half dropped.
    EXPECT_DOUBLE_EQ(label.CaptionLabel()->Top(), -202);
    EXPECT_DOUBLE_EQ(label.Width(), 600);
}

TEST_F(LabelTest, ResizingByTheContainerLaysOutAgain)
{
    // The label is parented to a shown widget so that a plain Qt resize reaches it the way a
    // layout's would.
    QWidget container;
    label.setParent(&container);
    container.show();
    label.SetAlignment(1);
    label.resize(100, 40); // pixels, as a Qt layout would
    // 100 pixels is 1500 twips, and right alignment then puts the caption at 1500 - 480 = 1020.
    EXPECT_DOUBLE_EQ(label.Width(), 1500);
    EXPECT_DOUBLE_EQ(label.CaptionLabel()->Left(), 1500 - (CaptionWidth + 30));
    // container is destroyed at the end of this body and would delete its children, so the
    // fixture's label is detached first.
    label.setParent(nullptr);
}

TEST_F(LabelTest, MnemonicMarksAreNotMeasured)
{
    label.SetAutoSize(true);
    label.SetCaption(QStringLiteral("&File"));
    // While mnemonics are on, the & is not measured: 4 characters, 360 twips.
    EXPECT_DOUBLE_EQ(label.Width(), 4 * 6 * 15);
    label.SetUseMnemonic(false);
    // The same caption is set again after the switch; measured then, the & counts as a fifth
    // character, 450 twips.
    label.SetCaption(label.Caption());
    EXPECT_DOUBLE_EQ(label.Width(), 5 * 6 * 15);
}

TEST_F(LabelTest, NewLabelTakesItsDefaultsFromTheWindow)
{
    VkHostWindow window;
    window.SetBackColor(0x00010203);
    window.SetForeColor(0x00040506);
    window.Font()->SetName(QStringLiteral("Arial"));
    // AddControl creates the control by class name inside the window; the cast gives null if the
    // result is not a VkLabel.
    auto* placed = qobject_cast<VkLabel*>(window.AddControl(QStringLiteral("VkLabel"), QStringLiteral("lbl")));
    ASSERT_NE(placed, nullptr);
    EXPECT_EQ(placed->BackColor(), 0x00010203u);
    EXPECT_EQ(placed->ForeColor(), 0x00040506u);
    // Taking the window's back colour leaves AmbientBackColor on.
    EXPECT_TRUE(placed->AmbientBackColor());
    EXPECT_EQ(placed->Font()->Name(), QStringLiteral("Arial"));
    EXPECT_EQ(placed->Caption(), QStringLiteral("Label"));
    EXPECT_EQ(placed->Alignment(), 0);
    EXPECT_EQ(placed->VerticalAlignment(), 2);
    EXPECT_EQ(placed->BorderMargin(), 2);
    EXPECT_TRUE(placed->UseMnemonic());
    EXPECT_FALSE(placed->WordWrap());
    EXPECT_FALSE(placed->AutoSize());
}

// ---- Property bag -------------------------------------------------------------

TEST_F(LabelTest, DefaultLabelStoresOnlyTheColoursItTookFromTheWindow)
{
    VkCPropertyBag bag;
    label.WriteProperties(bag);
    // Without a window the ambient back colour is 0x8000000F, which differs
    // from the stored default 0x80000005; the ambient text colour does not.
    EXPECT_EQ(bag.Keys(), QStringList{QStringLiteral("BackColor")});
    EXPECT_EQ(bag.ReadColor(QStringLiteral("BackColor"), 0), 0x8000000Fu);
}

TEST_F(LabelTest, PropertyBagRoundTrip)
{
    label.SetCaption(QStringLiteral("Stored"));
    label.SetForeColor(0x000000FF);
    label.SetEnabled(false);
    label.SetBorderStyle(1);
    label.SetAlignment(2);
    label.SetAppearance(0);
    label.SetUseMnemonic(false);
    label.SetDesignMode(true);
    label.SetAutoSize(true);
    label.SetBackColor(0x00FFFF00);
    label.SetControlGroup(QStringLiteral("g"));
    label.SetWordWrap(true);
    label.SetVerticalAlignment(1);
    label.SetBorderMargin(5);
    label.Font()->SetBold(true);
    VkCPropertyBag bag;
    label.WriteProperties(bag);
    EXPECT_EQ(bag.Keys().size(), 16);

    VkLabel read;
    QStringList notified;
    QObject::connect(&read, &VkControl::propertyChanged, [&](const QString& n) { notified.append(n); });
    // The reader gets the same extent as the fixture's label, so the two archive strings can be
    // compared.
    read.PlaceExtent(0, 0, 1200, 375);
    read.ReadProperties(bag);
    read.NotifyResize();
    // Loading and the resize that follows raise no propertyChanged notice for any loaded property.
    EXPECT_TRUE(notified.isEmpty());
    EXPECT_EQ(read.GetArchiveStr(), label.GetArchiveStr());
    // Enabled false reaches the caption child as well.
    EXPECT_FALSE(read.CaptionLabel()->Enabled());
}

TEST_F(LabelTest, StoredBackColorLeavesAmbientBackColorAsStored)
{
    VkCPropertyBag bag;
    // Written against the 0x80000005 default, 0x00ABCDEF differs and is therefore stored.
    bag.WriteColor(QStringLiteral("BackColor"), 0x00ABCDEF, 0x80000005);
    VkLabel read;
    read.ReadProperties(bag);
    EXPECT_EQ(read.BackColor(), 0x00ABCDEFu);
    // Reading a BackColor does not turn AmbientBackColor off; it keeps its default.
    EXPECT_TRUE(read.AmbientBackColor());
}

// ---- Archive string ---------------------------------------------------------

TEST_F(LabelTest, ArchiveFieldsInOrder)
{
    label.SetCaption(QStringLiteral("Cap"));
    label.SetAlignment(1);
    label.SetVerticalAlignment(0);
    label.SetAppearance(0);
    label.SetBackColor(0x80000005);
    label.SetBorderStyle(1);
    label.SetBorderMargin(3);
    label.SetForeColor(0x00FF0000);
    label.SetControlGroup(QStringLiteral("grp"));
    QStringList fields;
    // The first of the 17 fields is left out of the comparison below, which starts at the caption.
    ASSERT_EQ(MArchiveUtils::ArchiveSplitFields(label.GetArchiveStr(), fields), 17);
    // Strings are quoted and booleans are T or F. Colours are signed decimals, so 0x80000005 is
    // -2147483643 and 0x00FF0000 is 16711680. The font is one field joined by #.
    EXPECT_EQ(fields.mid(1),
              (QStringList{QStringLiteral("\"Cap\""), QStringLiteral("1"), QStringLiteral("0"), QStringLiteral("F"),
                           QStringLiteral("0"), QStringLiteral("0"), QStringLiteral("-2147483643"), QStringLiteral("F"),
                           QStringLiteral("1"), QStringLiteral("3"), QStringLiteral("16711680"),
                           QStringLiteral("\"MS Sans Serif\"#8.25#F#F#F#F"), QStringLiteral("T"), QStringLiteral("F"),
                           QStringLiteral("F"), QStringLiteral("\"grp\"")}));
}

TEST_F(LabelTest, ArchiveWithAmbientBackColorTakesTheWindowsColour)
{
    VkHostWindow window;
    window.SetBackColor(0x00112233);
    auto* target = qobject_cast<VkLabel*>(window.AddControl(QStringLiteral("VkLabel"), QStringLiteral("lbl")));
    // Set so the parse has a different colour to replace.
    target->SetBackColor(0x00FFFFFF);
    // Field 7 turns AmbientBackColor off, field 8 on again.
    ASSERT_TRUE(target->ParseArchiveStr(label.GetArchiveStr()));
    EXPECT_TRUE(target->AmbientBackColor());
    // With AmbientBackColor on, the back colour comes from the window rather than from the
    // archived colour or the one set above.
    EXPECT_EQ(target->BackColor(), 0x00112233u);
}

} // namespace
