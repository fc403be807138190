/*
 * Paints each kind of VkCShape into a 40 by 20 pixel image over a known surface colour and checks
 * chosen pixels against what that kind should cover. Paint sets up and renders one shape per case.
 * Classify reduces each probed pixel to the nearest of three reference colours, so antialiased
 * edges still give a definite answer. The test walks a table pairing each kind, fill mode and
 * border style with its expected probes.
 */
#include "core/MColorUtils.h"
#include "core/VkCShape.h"

#include <QImage>
#include <QPainter>

#include <gtest/gtest.h>

#include <array>
#include <climits>
#include <string>
#include <vector>

namespace {

// What a probed pixel shows: the surface behind the shape, the shape's
// outline or its fill. Antialiased edges are classed by the nearest colour.
enum class Seen { Behind, Outline, Fill };

const QColor BehindColour(0, 0, 255);
constexpr quint32 OutlineColour = 0x000000;
constexpr quint32 FillColour = 0x0000FF; // red in the low byte

// Picks the reference colour with the smallest sum of absolute red, green and blue differences.
// The strict comparison lets the earlier entry win a tie, so Behind beats Outline and Outline
// beats Fill.
Seen Classify(QColor pixel)
{
    const std::array<std::pair<Seen, QColor>, 3> known = {
        std::pair{Seen::Behind, BehindColour}, std::pair{Seen::Outline, MColorUtils::ToQColor(OutlineColour)},
        std::pair{Seen::Fill, MColorUtils::ToQColor(FillColour)}};
    Seen best = Seen::Behind;
    int bestDistance = INT_MAX;
    for (const auto& [seen, colour] : known) {
        const int d = qAbs(pixel.red() - colour.red()) + qAbs(pixel.green() - colour.green())
                      + qAbs(pixel.blue() - colour.blue());
        if (d < bestDistance) {
            bestDistance = d;
            best = seen;
        }
    }
    return best;
}

struct Probe {
    int x, y;
    Seen seen;
};

struct ShapeCase {
    const char* name;
    // shape and borderStyle take VkCShape constants; opaque decides whether the fill is painted,
    // as the transparent case shows.
    qint32 shape;
    bool opaque;
    qint16 borderStyle;
    std::vector<Probe> probes;
};

// A 40 x 20 pixel shape with a 2-pixel outline, painted over a blue surface.
QImage Paint(const ShapeCase& c)
{
    VkCShape shape;
    // Sizes are in twips at 15 per pixel, so 600 by 300 gives the 40 by 20 pixel bounds the probes
    // assume.
    shape.Move(0, 0, 40 * 15, 20 * 15);
    shape.SetShape(c.shape);
    shape.SetOpaque(c.opaque);
    shape.SetBackColor(FillColour);
    shape.SetBorderColor(OutlineColour);
    shape.SetBorderWidth(2);
    shape.SetBorderStyle(c.borderStyle);
    QImage image(40, 20, QImage::Format_ARGB32);
    // The surface colour goes in first so any pixel the shape leaves unpainted reads as Behind.
    image.fill(BehindColour);
    // Empty render flags keep Qt from painting the widget background, so only the shape's own
    // painting covers the surface; an empty region renders the whole widget.
    shape.render(&image, QPoint(), QRegion(), QWidget::RenderFlags());
    return image;
}

TEST(ShapeTest, EachKindCoversItsOwnPartOfTheBounds)
{
    using enum Seen;
    // The square kinds get a 20-pixel side at x 10 to 29, so x 5 and 34 lie outside while x 10 and
    // 29 fall on the outline.
    const ShapeCase cases[] = {
        {"rectangle", VkCShape::Rectangle, true, VkCShape::BorderInsideSolid,
         {{0, 0, Outline}, {0, 19, Outline}, {39, 0, Outline}, {39, 19, Outline}, {39, 10, Outline}, {2, 2, Fill},
          {20, 10, Fill}}},
        // The square kinds are centred and as large as the shorter side.
        {"square", VkCShape::Square, true, VkCShape::BorderInsideSolid,
         {{5, 10, Behind}, {34, 10, Behind}, {10, 0, Outline}, {10, 19, Outline}, {29, 10, Outline}, {20, 0, Outline},
          {20, 10, Fill}}},
        {"oval", VkCShape::Oval, true, VkCShape::BorderInsideSolid,
         {{0, 0, Behind}, {39, 19, Behind}, {20, 0, Outline}, {0, 10, Outline}, {20, 10, Fill}, {5, 10, Fill}}},
        {"circle", VkCShape::Circle, true, VkCShape::BorderInsideSolid,
         {{10, 0, Behind}, {5, 10, Behind}, {35, 10, Behind}, {20, 0, Outline}, {20, 10, Fill}}},
        {"rounded rectangle", VkCShape::RoundedRectangle, true, VkCShape::BorderInsideSolid,
         {{0, 0, Behind}, {39, 19, Behind}, {20, 0, Outline}, {0, 10, Outline}, {20, 10, Fill}, {3, 10, Fill}}},
        {"rounded square", VkCShape::RoundedSquare, true, VkCShape::BorderInsideSolid,
         {{10, 0, Behind}, {5, 10, Behind}, {10, 10, Outline}, {20, 0, Outline}, {20, 10, Fill}}},
        // Without an outline the fill reaches the bounds.
        {"no outline", VkCShape::Rectangle, true, VkCShape::BorderNone, {{0, 0, Fill}, {39, 19, Fill}}},
        // A transparent shape draws its outline only.
        {"transparent", VkCShape::Oval, false, VkCShape::BorderInsideSolid,
         {{20, 0, Outline}, {20, 10, Behind}, {0, 0, Behind}}},
    };
    for (const ShapeCase& c : cases) {
        const QImage image = Paint(c);
        for (const Probe& p : c.probes) {
            // The trace names the case and pixel, so a failing probe is identifiable among many
            // while the remaining probes still run.
            SCOPED_TRACE(std::string(c.name) + " at " + std::to_string(p.x) + "," + std::to_string(p.y));
            EXPECT_EQ(Classify(image.pixelColor(p.x, p.y)), p.seen);
        }
    }
}

} // namespace
