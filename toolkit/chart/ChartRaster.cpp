/*
 * Writes lines, vertical spans, triangles and blank areas straight into an image's pixels, and
 * decides which pixels a dashed or dotted pen lights. A canvas takes the image's memory and a clip
 * rectangle once, when it is constructed, and the shapes here are cut to that clip before they are
 * written. Line leans on ClipSegment to bring far-off ends near, and VerticalSpan asks
 * TChartPen::Lights about patterned pens. The canvas holds a bare pointer, so the image must
 * outlive it and must not be detached or reallocated meanwhile.
 */
#include "ChartRaster.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace {

// Dash patterns in pixels, on and off alternately, as the usual line styles look.
struct TPattern
{
    int Length;
    int Runs[6];
};

const TPattern& PatternOf(TChartPenStyle style)
{
    static const TPattern dash{12, {9, 3, 0, 0, 0, 0}};
    static const TPattern dot{6, {3, 3, 0, 0, 0, 0}};
    static const TPattern dashDot{18, {9, 3, 3, 3, 0, 0}};
    static const TPattern dashDotDot{24, {9, 3, 3, 3, 3, 3}};
    static const TPattern solid{1, {1, 0, 0, 0, 0, 0}};
    switch (style) {
    case psDash: return dash;
    case psDot: return dot;
    case psDashDot: return dashDot;
    case psDashDotDot: return dashDotDot;
    default: return solid;
    }
}

} // namespace

bool TChartPen::Lights(int x, int y, double pixelRatio) const
{
    // A checkerboard in device pixels: it wins over Style and ignores the pixel ratio.
    if (SmallDots)
        return ((x + y) & 1) == 0;
    if (Style == psSolid)
        return true;
    if (Style == psClear)
        return false;
    const TPattern& pattern = PatternOf(Style);
    // The pattern runs along x + y, so it shifts by one pixel from column to column. At a ratio of
    // 2 a dash of 9 covers 18 device pixels.
    const int along = pixelRatio == 1.0 ? x + y : static_cast<int>(std::floor((x + y) / pixelRatio));
    int position = along % pattern.Length;
    // The remainder of a negative sum is negative: for psDash, -1 becomes 11, the last pixel of
    // the gap.
    if (position < 0)
        position += pattern.Length;
    bool on = true;
    // Walks the runs, switching between on and off. For psDashDot position 13 loses 9, then 3, and
    // the 1 left falls in the third run, which is on.
    for (int run : pattern.Runs) {
        if (position < run)
            return on;
        position -= run;
        on = !on;
    }
    return false;
}

TRasterCanvas::TRasterCanvas(QImage& image, const QRect& clip)
    : bits_(image.bits()), bytesPerLine_(image.bytesPerLine()), clip_(clip & image.rect()),
      pixelRatio_(image.devicePixelRatio())
{
}

void TRasterCanvas::VerticalSpan(int x, int top, int bottom, QRgb colour, const TChartPen* pen)
{
    if (x < clip_.left() || x > clip_.right())
        return;
    if (top > bottom)
        std::swap(top, bottom);
    // Cut after the ends are in order; a span wholly outside ends up with top > bottom and draws
    // nothing. The pattern goes by the pixel's own position, so cutting does not shift it.
    top = std::max(top, clip_.top());
    bottom = std::min(bottom, clip_.bottom());
    const bool patterned = pen && (pen->SmallDots || pen->Style != psSolid);
    for (int y = top; y <= bottom; ++y)
        if (!patterned || pen->Lights(x, y, pixelRatio_))
            line_(y)[x] = colour;
}

bool ClipSegment(QPointF& from, QPointF& to, double left, double top, double right, double bottom)
{
    // Liang-Barsky in doubles, so that ends far outside never reach integer rounding.
    const double dx = to.x() - from.x();
    const double dy = to.y() - from.y();
    double t0 = 0.0;
    double t1 = 1.0;
    const double p[4] = {-dx, dx, -dy, dy};
    const double q[4] = {from.x() - left, right - from.x(), from.y() - top, bottom - from.y()};
    // Narrows the visible part [t0, t1] side by side. From x = -10 to 10 against [0, 5], the left
    // side gives t0 = 0.5 and the right side t1 = 0.75, so the ends become 0 and 5.
    for (int i = 0; i < 4; ++i) {
        // Parallel to this side: there is no crossing to divide for, only inside or outside.
        if (p[i] == 0.0) {
            if (q[i] < 0.0)
                return false;
            continue;
        }
        const double r = q[i] / p[i];
        if (p[i] < 0.0) {
            if (r > t1)
                return false;
            t0 = std::max(t0, r);
        } else {
            if (r < t0)
                return false;
            t1 = std::min(t1, r);
        }
    }
    const QPointF start = from;
    // An end that needs no cutting keeps its exact value.
    if (t1 < 1.0)
        to = QPointF(start.x() + t1 * dx, start.y() + t1 * dy);
    if (t0 > 0.0)
        from = QPointF(start.x() + t0 * dx, start.y() + t0 * dy);
    return true;
}

void TRasterCanvas::Line(QPointF from, QPointF to, QRgb colour)
{
    if (clip_.isEmpty())
        return;
    const double left = clip_.left();
    const double top = clip_.top();
    // Just short of the next pixel, so that floor still gives the last column of the clip; a full
    // 1.0 could give the column after it.
    const double right = clip_.right() + 0.999;
    const double bottom = clip_.bottom() + 0.999;
    if (!ClipSegment(from, to, left, top, right, bottom))
        return;
    int x0 = static_cast<int>(std::floor(from.x()));
    int y0 = static_cast<int>(std::floor(from.y()));
    const int x1 = static_cast<int>(std::floor(to.x()));
    const int y1 = static_cast<int>(std::floor(to.y()));
    const int dx = std::abs(x1 - x0);
    const int dy = -std::abs(y1 - y0);
    const int sx = x0 < x1 ? 1 : -1;
    const int sy = y0 < y1 ? 1 : -1;
    // Bresenham's error term, with dy kept negative. From (0, 0) to (3, 1) it starts at 2 and
    // plots (0, 0), (1, 0), (2, 1), (3, 1); when both tests below pass, the step is diagonal.
    int error = dx + dy;
    for (;;) {
        Plot(x0, y0, colour);
        if (x0 == x1 && y0 == y1)
            break;
        const int twice = 2 * error;
        if (twice >= dy) {
            error += dy;
            x0 += sx;
        }
        if (twice <= dx) {
            error += dx;
            y0 += sy;
        }
    }
}

void TRasterCanvas::FillTriangle(QPointF a, QPointF b, QPointF c, QRgb colour)
{
    if (b.y() < a.y())
        std::swap(a, b);
    if (c.y() < a.y())
        std::swap(a, c);
    if (c.y() < b.y())
        std::swap(b, c);
    // Pixel rows whose centre y + 0.5 lies in [a.y, c.y).
    const int firstRow = std::max(clip_.top(), static_cast<int>(std::ceil(a.y() - 0.5)));
    const int lastRow = std::min(clip_.bottom(), static_cast<int>(std::ceil(c.y() - 0.5)) - 1);
    // A level edge has no slope to follow and would divide by zero, so its first end stands for
    // it.
    auto edgeX = [](QPointF p, QPointF q, double y) {
        return q.y() == p.y() ? p.x() : p.x() + (q.x() - p.x()) * (y - p.y()) / (q.y() - p.y());
    };
    for (int row = firstRow; row <= lastRow; ++row) {
        const double y = row + 0.5;
        double xa = edgeX(a, c, y);
        double xb = y < b.y() ? edgeX(a, b, y) : edgeX(b, c, y);
        if (xa > xb)
            std::swap(xa, xb);
        // Half-open like the rows: edges at 2.0 and 5.0 fill pixels 2, 3 and 4, so triangles
        // sharing an edge do not both paint its pixels.
        const int first = std::max(clip_.left(), static_cast<int>(std::ceil(xa - 0.5)));
        const int last = std::min(clip_.right(), static_cast<int>(std::ceil(xb - 0.5)) - 1);
        QRgb* pixels = line_(row);
        for (int x = first; x <= last; ++x)
            pixels[x] = colour;
    }
}

void TRasterCanvas::Clear(const QRect& rect)
{
    const QRect area = rect & clip_;
    if (area.isEmpty())
        return;
    // Zero is fully transparent in the premultiplied format.
    for (int y = area.top(); y <= area.bottom(); ++y)
        std::memset(line_(y) + area.left(), 0, sizeof(QRgb) * area.width());
}
