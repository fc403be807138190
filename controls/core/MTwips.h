#pragma once

#include <QtGlobal>

// Positions and sizes of controls are kept in twips, the unit of the host
// windows, so that a value set reads back unchanged. The screen is taken as
// 96 dpi: 15 twips per pixel in both directions.
namespace MTwips {

constexpr int TwipsPerPixel = 15;

// The screen's twips per pixel (both 15; kept apart because callers ask for
// one direction).
constexpr double TwipsPerPixelX() { return TwipsPerPixel; }
constexpr double TwipsPerPixelY() { return TwipsPerPixel; }

// Twips to whole pixels, rounded to the nearest pixel (halves away from 0).
int ToPixels(double twips);
// Half of a length for centring: rounded to the nearest whole twip (halves
// to the even neighbour), then halved with truncation toward zero. In
// floating point, since a size from an archive string may lie far beyond
// any integer type.
double HalfRounded(double twips);

// Pixels to twips.
constexpr double ToTwips(double pixels) { return pixels * TwipsPerPixel; }

} // namespace MTwips
