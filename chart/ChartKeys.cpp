#include "ChartKeys.h"

#include <algorithm>
#include <cmath>

int KeyPanPixels(int plotExtent)
{
    return std::max(1, static_cast<int>(std::lround(plotExtent * kKeyPanFraction)));
}

TPixelRect KeyZoomRect(const TLayoutBox& plot, bool zoomIn)
{
    const double factor = zoomIn ? kKeyZoomFactor : 1 / kKeyZoomFactor;
    // An axis' range runs from the middle of the plot's first pixel to the
    // middle of its last, as a drag's rectangle does: halving the view halves
    // that span, not the count of pixels.
    const double spanX = plot.Width - 1, spanY = plot.Height - 1;
    const double middleX = plot.Left + spanX / 2, middleY = plot.Top + spanY / 2;
    const double halfWidth = spanX / 2 / factor, halfHeight = spanY / 2 / factor;
    return {static_cast<int>(std::lround(middleX - halfWidth)), static_cast<int>(std::lround(middleY - halfHeight)),
            static_cast<int>(std::lround(middleX + halfWidth)), static_cast<int>(std::lround(middleY + halfHeight))};
}
