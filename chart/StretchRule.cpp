/*
 * Decides from a stretch's pixel extent whether it is skipped, drawn whole or descended into,
 * flooring positions to whole pixels before measuring how far they lie apart.
 */
#include "StretchRule.h"

#include <cmath>

namespace {

bool WithinNeighbouringPixels(double firstColumn, double lastColumn, double firstRow, double lastRow)
{
    // The sum accepts one pixel or two that share an edge; a diagonal step gives 1 + 1 = 2 and
    // fails. NaN also fails, so such a stretch is descended into.
    return std::fabs(lastColumn - firstColumn) + std::fabs(lastRow - firstRow) <= 1.0;
}

} // namespace

TStretchChoice ArrowStretchChoice(double x0, double x1, double y0, double y1, const TArrowReach& reach)
{
    if (x1 < reach.Left || x0 > reach.Right || y1 < reach.Top || y0 > reach.Bottom)
        return scSkip;
    return WithinNeighbouringPixels(PixelFloor(x0), PixelFloor(x1), PixelFloor(y0), PixelFloor(y1)) ? scTaken
                                                                                                     : scDescend;
}

bool ArrowIsItsEnds(double x0, double y0, double x1, double y1)
{
    return WithinNeighbouringPixels(PixelFloor(x0), PixelFloor(x1), PixelFloor(y0), PixelFloor(y1));
}

TStretchChoice AreaStretchChoice(double x0, double x1, int firstColumn, int lastColumn)
{
    const double first = PixelFloor(x0);
    const double last = PixelFloor(x1);
    if (last < firstColumn || first > lastColumn)
        return scSkip;
    return first == last ? scTaken : scDescend;
}
