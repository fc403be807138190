#include "FixedTextMetrics.h"

#include "core/MTwips.h"
#include "core/VkCCaption.h"
#include "core/VkCConstituent.h"
#include "core/VkFrame.h"
#include "core/VkLabel.h"

#include <QWidget>

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <ostream>

// Positions and sizes from an archive string, or worked out from one, may
// lie far beyond int: the twips keep them, the widgets are placed no farther
// than 1e8 twips, so that no pixel geometry overflows.

namespace {

constexpr int Far = 6666667; // 1e8 twips in pixels
constexpr qint32 HugeMargin = std::numeric_limits<qint32>::max();
constexpr double Infinite = std::numeric_limits<double>::infinity();

struct PixelCase {
    const char* name;
    double twips;
    int pixels;
};

TEST(TwipsToPixelsTest, RoundsWithinWhatAWidgetHolds)
{
    const PixelCase cases[] = {
        {"whole pixels", 30, 2},
        {"half a pixel away from 0", 22.5, 2},
        {"negative half a pixel away from 0", -22.5, -2},
        {"the last twip placed as it is", 1e8, Far},
        {"beyond int in pixels", 3.3e10, Far},
        {"below int in pixels", -3.3e10, -Far},
        {"beyond any integer type", 1e300, Far},
        {"infinite", Infinite, Far},
        {"minus infinite", -Infinite, -Far},
        {"not a number", std::nan(""), 0},
    };
    for (const PixelCase& c : cases)
        EXPECT_EQ(MTwips::ToPixels(c.twips), c.pixels) << c.name;
}

// Every part of the control lies within reach and keeps its own size.
void ExpectPartsWithinReach(const QWidget& control)
{
    for (const VkCConstituent* part : control.findChildren<VkCConstituent*>()) {
        const char* kind = part->metaObject()->className();
        EXPECT_LE(std::abs(part->x()), Far) << kind;
        EXPECT_LE(std::abs(part->y()), Far) << kind;
        EXPECT_EQ(part->width(), MTwips::ToPixels(part->Width())) << kind;
        EXPECT_EQ(part->height(), MTwips::ToPixels(part->Height())) << kind;
    }
}

struct MarginCase {
    const char* name;
    // Makes the control on the host with the huge margin; returns its caption.
    std::function<const VkCCaption*(QWidget& host)> make;
    int captionX; // pixels
    int captionY;
};

void PrintTo(const MarginCase& c, std::ostream* os)
{
    *os << c.name;
}

// A label or frame of the given size (twips) on host, with the huge margin.
template <class Control>
const VkCCaption* HugeMarginCaption(QWidget& host, qint32 width, qint32 height, qint32 alignment,
                                    qint32 verticalAlignment)
{
    auto* control = new Control(&host);
    control->InitProperties();
    control->Move(0, 0, width, height);
    control->SetAlignment(alignment);
    control->SetVerticalAlignment(verticalAlignment);
    control->SetBorderMargin(HugeMargin);
    return control->CaptionLabel();
}

const VkCCaption* HugeMarginLabel(QWidget& host, qint32 alignment, qint32 verticalAlignment)
{
    return HugeMarginCaption<VkLabel>(host, 1200, 375, alignment, verticalAlignment);
}

const VkCCaption* HugeMarginFrame(QWidget& host, qint32 alignment, qint32 verticalAlignment)
{
    return HugeMarginCaption<VkFrame>(host, 3000, 2000, alignment, verticalAlignment);
}

class HugeBorderMarginTest : public ::testing::TestWithParam<MarginCase> {
protected:
    FixedTextMetrics metrics;
    QWidget host;
};

TEST_P(HugeBorderMarginTest, PlacesTheCaptionWithinReach)
{
    const VkCCaption* caption = GetParam().make(host);
    EXPECT_EQ(caption->x(), GetParam().captionX);
    EXPECT_EQ(caption->y(), GetParam().captionY);
    // The caption still fits its text.
    const QSize text = FixedTextMetrics::Measure(caption->Caption(), caption->CaptionFont(), -1, true);
    EXPECT_EQ(caption->width(), text.width());
    EXPECT_EQ(caption->height(), text.height());
    ExpectPartsWithinReach(*caption->parentWidget());
}

INSTANTIATE_TEST_SUITE_P(
    LabelAndFrame, HugeBorderMarginTest,
    ::testing::Values(
        MarginCase{"LabelLeftTop", [](QWidget& h) { return HugeMarginLabel(h, 0, 0); }, Far, Far},
        MarginCase{"LabelRightBottom", [](QWidget& h) { return HugeMarginLabel(h, 1, 1); }, -Far, -Far},
        // Inside the border: the margin pushes the caption right and down.
        MarginCase{"FrameLeftInside", [](QWidget& h) { return HugeMarginFrame(h, 0, 1); }, Far, Far},
        // Above the border: the margin pushes the border down instead.
        MarginCase{"FrameRightAbove", [](QWidget& h) { return HugeMarginFrame(h, 1, 0); }, -Far, 0}),
    [](const ::testing::TestParamInfo<MarginCase>& info) { return std::string(info.param.name); });

TEST(HugeExtentTest, AControlBeyondIntKeepsItsTwipsAndLiesWithinReach)
{
    FixedTextMetrics metrics;
    QWidget host;
    auto* label = new VkLabel(&host);
    label->InitProperties();
    label->Move(3e10, -3e10, 3e10, 1e300);
    EXPECT_EQ(label->Left(), 3e10);
    EXPECT_EQ(label->Top(), -3e10);
    EXPECT_EQ(label->Width(), 3e10);
    EXPECT_EQ(label->Height(), 1e300);
    EXPECT_EQ(label->x(), Far);
    EXPECT_EQ(label->y(), -Far);
    EXPECT_EQ(label->width(), Far);
    EXPECT_EQ(label->height(), Far);
    ExpectPartsWithinReach(*label);
}

} // namespace
