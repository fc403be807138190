// Draws the logo, the skins' decorative strips and the unit-type pictures
// with QPainter and writes them as PNG files into the folder given as the
// only argument; the control library's own pictures (the pop-up list's OK
// and Cancel buttons) go into its subfolder "ventaro".

#include <QDir>
#include <QFont>
#include <QGuiApplication>
#include <QImage>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>

#include <cmath>
#include <cstdio>
#include <functional>

namespace {

using Drawing = std::function<void(QPainter&, const QSize&)>;

// The Sci-Fi strips and every unit badge lighten or darken kSciFiDeep rather than using it as is,
// so changing it recolours all of them at once.
const QColor kSciFiDeep(0x00, 0x00, 0x60);   // the buttons' dark blue
const QColor kSciFiLine(0x80, 0x80, 0xFF);   // the hover border
const QColor kSciFiGlow(0xB0, 0xB0, 0xFF);   // the labels' text
const QColor kSciFiGreen(0x55, 0xFF, 0x99);  // the frame captions
const QColor kParchment(0xDB, 0xD1, 0xB3);   // the Fantasy window
const QColor kInk(0x70, 0x00, 0x00);         // the Fantasy text
const QColor kGold(0xC8, 0x96, 0x32);

// Returns false after printing the failed path instead of stopping, so main can still try the
// remaining pictures and then exit with 1.
bool Save(const QDir& folder, const char* name, const QSize& size, const Drawing& draw)
{
    QImage image(size, QImage::Format_ARGB32_Premultiplied);
    // The image starts with undefined pixels; clearing it keeps everything outside the drawn
    // shapes (the badge's corners, the buttons' edges) transparent in the PNG.
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    draw(painter, size);
    // Ends painting before the image is read for saving.
    painter.end();
    const QString path = folder.filePath(QString::fromLatin1(name));
    if (!image.save(path, "PNG")) {
        std::fprintf(stderr, "cannot write %s\n", qPrintable(path));
        return false;
    }
    return true;
}

void DrawLogo(QPainter& p, const QSize& size)
{
    const QRectF area(QPointF(0, 0), size);
    QLinearGradient sky(area.topLeft(), area.bottomLeft());
    sky.setColorAt(0, QColor(0x05, 0x08, 0x20));
    sky.setColorAt(1, Qt::black);
    p.fillRect(area, sky);

    // A faint grid that fades towards the right.
    for (int x = 0; x < size.width(); x += 20) {
        // The arithmetic is integer and multiplies before dividing, so the fade does not collapse
        // to zero steps; for the 600 pixel logo, x = 0 gives 70, x = 300 gives 40 and x = 580
        // gives 12.
        const int alpha = 70 - 60 * x / size.width();
        p.setPen(QPen(QColor(0x40, 0x60, 0xC0, alpha), 1));
        // The half-pixel offset puts a 1 pixel line on one pixel column; on a whole coordinate,
        // antialiasing would spread it over two.
        p.drawLine(QPointF(x + 0.5, 0), QPointF(x + 0.5, size.height()));
    }
    for (int y = 10; y < size.height(); y += 20) {
        p.setPen(QPen(QColor(0x40, 0x60, 0xC0, 40), 1));
        p.drawLine(QPointF(0, y + 0.5), QPointF(size.width(), y + 0.5));
    }

    // A glowing horizon line under the title.
    QLinearGradient horizon(0, 0, size.width(), 0);
    horizon.setColorAt(0, QColor(0xFF, 0xB0, 0x40, 0));
    horizon.setColorAt(0.3, QColor(0xFF, 0xB0, 0x40, 230));
    horizon.setColorAt(1, QColor(0xFF, 0xB0, 0x40, 0));
    // Sits at y 74, just under the title's baseline at 64 and above the tagline, which starts at
    // 80.
    p.fillRect(QRectF(0, 74, size.width(), 2), horizon);

    QFont title(QStringLiteral("Nimbus Sans"));
    title.setPixelSize(54);
    title.setBold(true);
    title.setLetterSpacing(QFont::AbsoluteSpacing, 6);
    QPainterPath text;
    // The position is the left end of the text's baseline; drawing the text as a path lets it take
    // both the dark outline pen and the gradient fill.
    text.addText(28, 64, title, QStringLiteral("VELDMARK"));
    // The gradient spans y 18 to 66, about the glyph height above the baseline; the stops at 0.5
    // and 0.52 make a sharp light-to-dark step that reads as a metal edge.
    QLinearGradient metal(0, 18, 0, 66);
    metal.setColorAt(0, QColor(0xF0, 0xF4, 0xFF));
    metal.setColorAt(0.5, QColor(0x90, 0xA8, 0xE0));
    metal.setColorAt(0.52, QColor(0x50, 0x68, 0xA8));
    metal.setColorAt(1, QColor(0xC0, 0xD0, 0xFF));
    p.setPen(QPen(QColor(0x20, 0x30, 0x80), 2));
    p.setBrush(metal);
    p.drawPath(text);

    // The edition mark: a "2" in an amber hexagon.
    const QPointF centre(size.width() - 150, 44);
    QPainterPath hexagon;
    for (int corner = 0; corner < 6; ++corner) {
        // The corners sit at 60 degree steps starting from -90, so corner 0 is straight above the
        // centre and the hexagon stands on a point, radius 30.
        const double angle = (60.0 * corner - 90) * 3.14159265358979 / 180;
        const QPointF point(centre.x() + 30 * std::cos(angle), centre.y() + 30 * std::sin(angle));
        // Only the first corner opens the subpath; every later corner continues it.
        corner == 0 ? hexagon.moveTo(point) : hexagon.lineTo(point);
    }
    hexagon.closeSubpath();
    // A radius of 32 reaches a little past the corners at 30, so the darker outer colour still
    // shows at the rim.
    QRadialGradient amber(centre, 32);
    amber.setColorAt(0, QColor(0xFF, 0xD0, 0x60));
    amber.setColorAt(1, QColor(0xC0, 0x60, 0x10));
    p.setPen(QPen(QColor(0xFF, 0xE8, 0xA0), 2));
    p.setBrush(amber);
    p.drawPath(hexagon);
    QFont mark(QStringLiteral("Nimbus Sans"));
    mark.setPixelSize(40);
    mark.setBold(true);
    p.setPen(QColor(0x20, 0x10, 0x00));
    p.setFont(mark);
    // The text box is the hexagon's 60 by 60 bounding square, so AlignCenter puts the digit on its
    // centre.
    p.drawText(QRectF(centre.x() - 30, centre.y() - 30, 60, 60), Qt::AlignCenter, QStringLiteral("2"));

    QFont tagline(QStringLiteral("Nimbus Sans"));
    tagline.setPixelSize(13);
    tagline.setLetterSpacing(QFont::AbsoluteSpacing, 4);
    p.setFont(tagline);
    p.setPen(kSciFiGlow);
    p.drawText(QRectF(30, 80, size.width() - 60, 18), Qt::AlignLeft | Qt::AlignVCenter,
               QStringLiteral("FERROX MUSTER  \u2022  SECOND EDITION ARMY TOOLS"));
}

// Sci-Fi strips: a dark panel with a bright edge and lit segments.
void DrawSciFiVertical(QPainter& p, const QSize& size, bool litFromTop)
{
    const QRectF area(QPointF(0, 0), size);
    QLinearGradient panel(area.topLeft(), area.topRight());
    panel.setColorAt(0, kSciFiDeep.darker(150));
    panel.setColorAt(0.5, kSciFiDeep.lighter(160));
    panel.setColorAt(1, kSciFiDeep.darker(150));
    p.fillRect(area, panel);
    p.setPen(QPen(kSciFiLine, 1));
    p.drawLine(QPointF(0.5, 0), QPointF(0.5, size.height()));
    p.drawLine(QPointF(size.width() - 0.5, 0), QPointF(size.width() - 0.5, size.height()));
    // Twelve bars 4 pixels high at 8 pixel steps from y 6; the last one covers y 94 to 98, which
    // fits the 100 pixel height main uses.
    for (int step = 0; step < 12; ++step) {
        const int y = 6 + step * 8;
        // With litFromTop the bars dim from 255 at the top to 57 at the bottom; otherwise they
        // rise from 40 to 238. For example, 255 gives the colour (85, 187, 255).
        const int brightness = litFromTop ? 255 - step * 18 : 40 + step * 18;
        p.fillRect(QRectF(4, y, size.width() - 8, 4), QColor(brightness / 3, brightness / 2 + 60, brightness));
    }
}

void DrawSciFiHorizontal(QPainter& p, const QSize& size, bool withNotch)
{
    const QRectF area(QPointF(0, 0), size);
    QLinearGradient panel(area.topLeft(), area.bottomLeft());
    panel.setColorAt(0, kSciFiDeep.darker(150));
    panel.setColorAt(0.5, kSciFiDeep.lighter(160));
    panel.setColorAt(1, kSciFiDeep.darker(150));
    p.fillRect(area, panel);
    p.setPen(QPen(kSciFiLine, 1));
    p.drawLine(QPointF(0, 0.5), QPointF(size.width(), 0.5));
    p.drawLine(QPointF(0, size.height() - 0.5), QPointF(size.width(), size.height() - 0.5));
    const double middle = size.height() / 2.0;
    p.setPen(QPen(kSciFiGreen, 2));
    p.drawLine(QPointF(6, middle), QPointF(size.width() - 6, middle));
    if (withNotch) {
        p.setBrush(kSciFiGlow);
        p.setPen(Qt::NoPen);
        // For the 100 pixel strip the dots fall at x 14, 38, 62 and 86, keeping clear of the 6
        // pixel margin at the right end.
        for (int x = 14; x < size.width() - 6; x += 24)
            p.drawEllipse(QPointF(x, middle), 3, 3);
    }
}

// Fantasy strips: parchment with a gold rim and a twining vine.
void DrawFantasyVertical(QPainter& p, const QSize& size)
{
    const QRectF area(QPointF(0, 0), size);
    p.fillRect(area, kParchment.darker(112));
    p.setPen(QPen(kGold, 2));
    p.drawRect(area.adjusted(1, 1, -1, -1));
    QPainterPath vine;
    vine.moveTo(size.width() / 2.0, 0);
    for (int y = 0; y < size.height(); y += 20)
        vine.cubicTo(size.width() - 2, y + 5, 2, y + 15, size.width() / 2.0, y + 20);
    p.setPen(QPen(kInk, 1.5));
    p.setBrush(Qt::NoBrush);
    p.drawPath(vine);
    p.setBrush(QColor(0x40, 0x70, 0x20));
    p.setPen(Qt::NoPen);
    for (int y = 10; y < size.height(); y += 20)
        p.drawEllipse(QPointF((y / 20) % 2 ? 4.5 : size.width() - 4.5, y), 2.5, 2.5);
}

void DrawFantasyHorizontal(QPainter& p, const QSize& size)
{
    const QRectF area(QPointF(0, 0), size);
    p.fillRect(area, kParchment.darker(112));
    p.setPen(QPen(kGold, 2));
    p.drawRect(area.adjusted(1, 1, -1, -1));
    const double middle = size.height() / 2.0;
    p.setPen(QPen(kInk, 1));
    p.drawLine(QPointF(4, middle), QPointF(size.width() - 4, middle));
    // Diamonds have a half-width of 5 at 20 pixel steps; for the 160 pixel strip they are centred
    // at x 10 to 150, inside the gold rim.
    for (int x = 10; x < size.width(); x += 20) {
        QPainterPath diamond;
        diamond.moveTo(x, middle - 5);
        diamond.lineTo(x + 5, middle);
        diamond.lineTo(x, middle + 5);
        diamond.lineTo(x - 5, middle);
        diamond.closeSubpath();
        p.setBrush(kGold);
        p.drawPath(diamond);
    }
}

// Unit types: a light outline on a round dark badge.
void DrawBadge(QPainter& p, const QSize& size)
{
    // The area is inset by 1 pixel and the ellipse by 1 more, so the 2 pixel border stays inside
    // the picture.
    const QRectF area(QPointF(1, 1), QSizeF(size.width() - 2, size.height() - 2));
    QRadialGradient glow(area.center(), area.width() / 2);
    glow.setColorAt(0, kSciFiDeep.lighter(180));
    glow.setColorAt(1, kSciFiDeep.darker(160));
    p.setBrush(glow);
    p.setPen(QPen(kSciFiLine, 2));
    p.drawEllipse(area.adjusted(1, 1, -1, -1));
    // The pen and brush are deliberately left set: each unit drawing calls DrawBadge first and
    // then draws its outlines with this glowing pen and pale fill.
    p.setPen(QPen(kSciFiGlow, 2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.setBrush(kSciFiDeep.lighter(240));
}

void DrawInfantry(QPainter& p, const QSize& size)
{
    // The figure's coordinates are fixed for the 64 by 64 picture main requests; only the badge
    // follows size.
    DrawBadge(p, size);
    p.drawEllipse(QPointF(30, 17), 6, 6);                       // helmet
    p.drawRoundedRect(QRectF(23, 25, 14, 18), 3, 3);            // body
    p.drawLine(QPointF(26, 43), QPointF(24, 55));               // legs
    p.drawLine(QPointF(34, 43), QPointF(37, 55));
    // The pen changes only after the outlines, so the rifle is drawn in green on top of the
    // figure.
    p.setPen(QPen(kSciFiGreen, 3, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(QPointF(18, 38), QPointF(48, 24));               // rifle
}

void DrawVehicle(QPainter& p, const QSize& size)
{
    DrawBadge(p, size);
    p.drawRoundedRect(QRectF(10, 36, 44, 12), 6, 6);            // tracks
    p.drawRect(QRectF(14, 28, 36, 8));                          // hull
    p.drawRoundedRect(QRectF(22, 19, 18, 10), 3, 3);            // turret
    p.setPen(QPen(kSciFiGreen, 3, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(QPointF(40, 23), QPointF(55, 19));               // gun
    p.setPen(QPen(kSciFiGlow, 1.5));
    // Five wheels at x 16 to 48 sit on the centre line of the tracks, which run from y 36 to 48.
    for (int x = 16; x <= 48; x += 8)
        p.drawEllipse(QPointF(x, 42), 2.5, 2.5);                // wheels
}

void DrawSlaveRobot(QPainter& p, const QSize& size)
{
    DrawBadge(p, size);
    p.drawRect(QRectF(20, 18, 24, 22));                         // box body
    p.drawLine(QPointF(32, 18), QPointF(32, 10));               // antenna
    p.drawEllipse(QPointF(32, 9), 2, 2);
    p.drawLine(QPointF(24, 40), QPointF(22, 52));               // legs
    p.drawLine(QPointF(40, 40), QPointF(42, 52));
    p.setPen(QPen(kSciFiGreen, 2, Qt::DashLine, Qt::RoundCap));
    p.drawLine(QPointF(44, 29), QPointF(56, 40));               // control cable
    // The visor comes last with no pen, so it is a solid glowing bar over the box body.
    p.setBrush(kSciFiGlow);
    p.setPen(Qt::NoPen);
    p.drawRect(QRectF(25, 24, 14, 4));                          // visor
}

void DrawAutonomousRobot(QPainter& p, const QSize& size)
{
    DrawBadge(p, size);
    p.drawRoundedRect(QRectF(24, 10, 16, 12), 4, 4);            // head
    p.drawRoundedRect(QRectF(21, 24, 22, 18), 4, 4);            // torso
    p.drawLine(QPointF(21, 27), QPointF(13, 38));               // arms
    p.drawLine(QPointF(43, 27), QPointF(51, 38));
    p.drawLine(QPointF(27, 42), QPointF(26, 54));               // legs
    p.drawLine(QPointF(37, 42), QPointF(38, 54));
    // The gradient is centred on the eye, with a radius of 4 just beyond the 3.5 pixel eye, so the
    // whole eye shades from white to red.
    QRadialGradient eye(QPointF(32, 16), 4);
    eye.setColorAt(0, Qt::white);
    eye.setColorAt(1, QColor(0xFF, 0x40, 0x20));
    p.setBrush(eye);
    p.setPen(Qt::NoPen);
    p.drawEllipse(QPointF(32, 16), 3.5, 3.5);                   // its own mind
}

// The pop-up list's OK button: a white tick on a green disc.
void DrawPromptOk(QPainter& p, const QSize& size)
{
    const QRectF area(QPointF(0, 0), size);
    // The gradient centre is shifted 3 pixels up and to the left for a highlight; its radius is
    // 0.7 of the width, which is 14 for the 20 pixel button.
    QRadialGradient disc(area.center() - QPointF(3, 3), size.width() * 0.7);
    disc.setColorAt(0, QColor(0x5C, 0xD6, 0x5C));
    disc.setColorAt(1, QColor(0x1A, 0x80, 0x1A));
    p.setBrush(disc);
    p.setPen(QPen(QColor(0x0E, 0x50, 0x0E), 1));
    p.drawEllipse(area.adjusted(1, 1, -1, -1));
    QPainterPath tick;
    // The tick's points are fixed for the 20 by 20 button main requests.
    tick.moveTo(5.5, 10.5);
    tick.lineTo(8.5, 13.5);
    tick.lineTo(14.5, 6.5);
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(Qt::white, 2.4, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.drawPath(tick);
}

// The pop-up list's Cancel button: a white cross on a red square.
void DrawPromptCancel(QPainter& p, const QSize& size)
{
    // An inset of 1.5 centres the 1 pixel border on whole pixels, so it covers exactly one pixel
    // column on each side.
    const QRectF square = QRectF(QPointF(0, 0), size).adjusted(1.5, 1.5, -1.5, -1.5);
    QLinearGradient red(square.topLeft(), square.bottomRight());
    red.setColorAt(0, QColor(0xF0, 0x50, 0x40));
    red.setColorAt(1, QColor(0xB0, 0x18, 0x10));
    p.setBrush(red);
    p.setPen(QPen(QColor(0x70, 0x0C, 0x08), 1));
    p.drawRoundedRect(square, 2, 2);
    p.setPen(QPen(Qt::white, 2.4, Qt::SolidLine, Qt::RoundCap));
    // Both strokes run from 6.5 to 13.5, symmetric about 10, the centre of the 20 pixel button.
    p.drawLine(QPointF(6.5, 6.5), QPointF(13.5, 13.5));
    p.drawLine(QPointF(13.5, 6.5), QPointF(6.5, 13.5));
}

} // namespace

int main(int argc, char** argv)
{
    // Created before the argument check because fonts and text drawing need a running GUI
    // application.
    QGuiApplication app(argc, argv);
    if (argc != 2) {
        std::fprintf(stderr, "usage: draw_pictures <output folder>\n");
        // Exit code 2 marks wrong usage; 1 is kept for pictures that could not be written.
        return 2;
    }
    const QDir folder(QString::fromLocal8Bit(argv[1]));
    using namespace std::placeholders;
    // The non-short-circuit &= still calls Save for every picture after a failure, so one failed
    // write does not stop the others.
    bool ok = true;
    ok &= Save(folder, "logo.png", {600, 100}, DrawLogo);
    // std::bind fixes the third argument so the function fits Drawing's two-parameter form; _1 and
    // _2 pass on the painter and the size.
    ok &= Save(folder, "skin_scifi_strip_v1.png", {16, 100}, std::bind(DrawSciFiVertical, _1, _2, true));
    ok &= Save(folder, "skin_scifi_strip_v2.png", {16, 100}, std::bind(DrawSciFiVertical, _1, _2, false));
    // The strip with dots is 18 pixels high; the plain one is 16.
    ok &= Save(folder, "skin_scifi_strip_h1.png", {100, 18}, std::bind(DrawSciFiHorizontal, _1, _2, true));
    ok &= Save(folder, "skin_scifi_strip_h2.png", {100, 16}, std::bind(DrawSciFiHorizontal, _1, _2, false));
    ok &= Save(folder, "skin_fantasy_strip_v.png", {16, 100}, DrawFantasyVertical);
    ok &= Save(folder, "skin_fantasy_strip_h.png", {160, 16}, DrawFantasyHorizontal);
    ok &= Save(folder, "unit_infantry.png", {64, 64}, DrawInfantry);
    ok &= Save(folder, "unit_vehicle.png", {64, 64}, DrawVehicle);
    ok &= Save(folder, "unit_slave_robot.png", {64, 64}, DrawSlaveRobot);
    ok &= Save(folder, "unit_autonomous_robot.png", {64, 64}, DrawAutonomousRobot);
    const QDir library(folder.filePath(QStringLiteral("ventaro")));
    // The subfolder is created only when it is missing. If it cannot be created, main exits at
    // once with 1, after the main pictures are already written.
    if (!library.exists() && !folder.mkpath(QStringLiteral("ventaro"))) {
        std::fprintf(stderr, "cannot make %s\n", qPrintable(library.path()));
        return 1;
    }
    ok &= Save(library, "prompt_ok.png", {20, 20}, DrawPromptOk);
    ok &= Save(library, "prompt_cancel.png", {20, 20}, DrawPromptCancel);
    return ok ? 0 : 1;
}
