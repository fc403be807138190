/*
 * Clamps twips to the widget range (NaN becomes 0) and converts them to whole pixels or to a
 * rounded half; for example, ToPixels(22.5) gives 1.5, rounded to 2.
 */
#include "core/MTwips.h"

#include <algorithm>
#include <cmath>

namespace MTwips {

double ClampToWidget(double twips)
{
    if (std::isnan(twips))
        return 0;
    return std::clamp(twips, -MaxWidgetTwips, MaxWidgetTwips);
}

int ToPixels(double twips)
{
    return static_cast<int>(std::lround(ClampToWidget(twips) / TwipsPerPixel));
}

double HalfRounded(double twips)
{
    return std::trunc(std::nearbyint(twips) / 2);
}

} // namespace MTwips
