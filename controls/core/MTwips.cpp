#include "core/MTwips.h"

#include <cmath>

namespace MTwips {

int ToPixels(double twips)
{
    return static_cast<int>(std::lround(twips / TwipsPerPixel));
}

} // namespace MTwips
