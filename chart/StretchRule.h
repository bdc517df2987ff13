#pragma once
// When a stretch of a stored series may be drawn from its extent alone: the
// one rule for every front end that draws from a run record (the desktop's
// raster layer and the page's worker). Positions are in pixels, continuous:
// pixel i covers [i, i + 1).

#include "SeriesStore.h"

// floor() for pixel positions without a library call: exact below 2^53, and
// values beyond any plot (infinities and NaN included) come back unchanged.
inline double PixelFloor(double value)
{
    if (!(value > -1e15 && value < 1e15))
        return value;
    const double truncated = static_cast<double>(static_cast<long long>(value));
    return truncated > value ? truncated - 1.0 : truncated;
}

// Where arrows can still show: the plot widened by what a head reaches.
struct TArrowReach
{
    double Left, Right, Top, Bottom;
};

// An arrow chain's stretch over pixels [x0, x1] x [y0, y1] (x0 <= x1, y0 <= y1).
// Arrows whose ends lie in one pixel or in two neighbouring pixels are shorter
// than any that gets a head, and each lights exactly the pixels of its ends:
// such a stretch is the pixels of its extent.
TStretchChoice ArrowStretchChoice(double x0, double x1, double y0, double y1, const TArrowReach& reach);

// Whether an arrow from (x0, y0) to (x1, y1) lights only the pixels of its ends.
bool ArrowIsItsEnds(double x0, double y0, double x1, double y1);

// An area series' stretch over columns from x0 to x1 (x0 <= x1), for a plot of
// columns firstColumn..lastColumn: taken whole where it lies in one column.
TStretchChoice AreaStretchChoice(double x0, double x1, int firstColumn, int lastColumn);
