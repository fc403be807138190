#include "core/MTwips.h"

#include <cmath>

namespace MTwips {

int ToPixels(double twips)
{
    return static_cast<int>(std::lround(twips / TwipsPerPixel));
}

double HalfRounded(double twips)
{
    return std::trunc(std::nearbyint(twips) / 2);
}

} // namespace MTwips
