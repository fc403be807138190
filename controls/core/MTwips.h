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

// The farthest a position or length on a widget reaches: about 6.7 million
// pixels. No screen comes near it, and a position plus a length in pixels
// stays far inside int and inside the largest size a widget takes.
constexpr double MaxWidgetTwips = 1.0e8;

// A position or length in twips clamped to what a widget can hold: a value
// from an archive string, or worked out from one, may lie far beyond any
// integer type. NaN (a sum of infinite sizes) counts as 0.
double ClampToWidget(double twips);

// Twips to whole pixels, rounded to the nearest pixel (halves away from 0),
// from the twips clamped to what a widget can hold, so that a geometry put
// together from these pixels never overflows int.
int ToPixels(double twips);
// Half of a length for centring: rounded to the nearest whole twip (halves
// to the even neighbour), then halved with truncation toward zero. In
// floating point, since a size from an archive string may lie far beyond
// any integer type.
double HalfRounded(double twips);

// Pixels to twips.
constexpr double ToTwips(double pixels) { return pixels * TwipsPerPixel; }

} // namespace MTwips
