// Full drawing of series kept in a store. A stretch is drawn as a whole where
// its extent alone decides its pixels; only the other stretches are walked
// point by point, exactly as the series would draw the same points it held
// itself, so that both give the same picture to the pixel.

#include "ChartRaster.h"
#include "ChartSeries.h"
#include "StretchRule.h"

#include <algorithm>
#include <climits>
#include <cmath>

namespace {

bool Finite(double value) { return value - value == 0.0; }

// The pixel range an extent maps onto; false where a pixel position is not a number.
bool PixelRange(const TAxisMapping& mapping, double low, double high, double& first, double& last)
{
    first = mapping.Pixel(low);
    last = mapping.Pixel(high);
    if (first > last)
        std::swap(first, last);  // a vertical axis grows upwards
    return Finite(first) && Finite(last);
}

float ClampRow(double row, const QRect& plot)
{
    return static_cast<float>(std::clamp(row, plot.top() - 2.0, plot.bottom() + 2.0));
}

// A segment's rows, found by interpolation, may stray from its ends' rows by
// rounding: what the rows of a stretch's extent decide is decided with this
// much room on either side.
constexpr double kRowHair = 1.0 / 256;

} // namespace

// ---- arrows ----

// Every arrow of a chain is drawn in the series colour, and where arrows
// overlap they give that colour again: the picture is the union of the
// arrows' pixels, whatever their order. A stretch whose ends all fall into one
// pixel, or into two neighbouring pixels, is made of arrows shorter than any
// that gets a head, each of which lights exactly the pixels of its two ends
// (a line between neighbouring pixels lights nothing between them): such a
// stretch is the pixels of its points, which are all the pixels of its extent.
class TStoredArrowDrawing : public TArrowChainVisitor
{
public:
    TStoredArrowDrawing(const TArrowSeries& series, TRasterCanvas& canvas, const TSeriesView& view)
        : series_(series), canvas_(canvas), view_(view), colour_(series.StoredColour())
    {
        const QRect& plot = canvas.Clip();
        // Arrows that end farther out than a head reaches draw nothing in the plot.
        const double margin = series.ArrowHeadLength * view.PixelRatio + 2.0;
        reach_ = {plot.left() - margin, plot.right() + 1.0 + margin, plot.top() - margin, plot.bottom() + 1.0 + margin};
    }

    TStretchChoice Stretch(const TStretchBounds& bounds) override
    {
        double x0, x1, y0, y1;
        if (!PixelRange(view_.Horizontal, bounds.MinX, bounds.MaxX, x0, x1)
            || !PixelRange(view_.Vertical, bounds.MinY, bounds.MaxY, y0, y1))
            return scDescend;
        const TStretchChoice choice = ArrowStretchChoice(x0, x1, y0, y1, reach_);
        if (choice != scTaken)
            return choice;
        const double firstColumn = PixelFloor(x0);
        const double lastColumn = PixelFloor(x1);
        const double firstRow = PixelFloor(y0);
        const double lastRow = PixelFloor(y1);
        for (double column = firstColumn; column <= lastColumn; ++column)
            for (double row = firstRow; row <= lastRow; ++row)
                if (column > INT_MIN && column < INT_MAX && row > INT_MIN && row < INT_MAX)
                    canvas_.Plot(static_cast<int>(column), static_cast<int>(row), colour_);
        return scTaken;
    }

    void Arrow(double x0, double y0, double x1, double y1) override
    {
        series_.DrawArrowAt(canvas_, view_, x0, y0, x1, y1, colour_);
    }

private:
    const TArrowSeries& series_;
    TRasterCanvas& canvas_;
    const TSeriesView& view_;
    QRgb colour_;
    TArrowReach reach_;
};

void TArrowSeries::DrawStored(TRasterCanvas& canvas, const TSeriesView& view) const
{
    TStoredArrowDrawing drawing(*this, canvas, view);
    store_->Walk(drawing);
}

// ---- areas ----

// Takes points into the pixel columns as TAreaSeries::Accumulate does. A
// stretch whose X values all fall into one column of the plot is taken as a
// whole: the column's rows reach from its largest to its smallest value, and
// the segments inside the column add nothing to that. The stretch's range
// includes the point before it, so the segment that enters the column is
// inside too; the next stretch that is walked point by point starts with the
// stretch's last point, the only one whose exact value a segment leaving the
// column needs.
// A stretch across column boundaries is taken without its points too when
// they cannot change what its columns paint: when its rows all paint as one
// row (across one boundary), or when its columns paint all its rows already
// from other stretches (a first walk settles the stretches taken whole).
// Columns only ever gain rows, so what they paint now they paint at the end.
class TStoredAreaDrawing : public TPointRunVisitor
{
public:
    TStoredAreaDrawing(TAreaSeries& series, const TSeriesView& view)
        : series_(series), view_(view), plot_(view.Plot), colour_(series.StoredColour())
    {
        cells_ = series.columns_.data() - plot_.left();
    }

    TStretchChoice Stretch(const TStretchBounds& bounds) override
    {
        double x0, x1, y0, y1;
        if (!PixelRange(view_.Horizontal, bounds.MinX, bounds.MaxX, x0, x1)
            || !PixelRange(view_.Vertical, bounds.MinY, bounds.MaxY, y0, y1))
            return scDescend;
        const TStretchChoice choice = AreaStretchChoice(x0, x1, plot_.left(), plot_.right());
        if (choice == scSkip) {
            // Nothing of it shows; a stretch walked after it starts with its last point.
            previous_ = false;
            whole_ = false;
            return choice;
        }
        const double firstColumn = PixelFloor(x0);
        const double lastColumn = PixelFloor(x1);
        if (choice == scDescend) {
            const float top = ClampRow(y0 - kRowHair, plot_);
            const float bottom = ClampRow(y1 + kRowHair, plot_);
            if (lastColumn - firstColumn == 1.0 && PixelFloor(top) == PixelFloor(bottom))
                return TakeAcrossBoundary(firstColumn, lastColumn, view_.Horizontal.Pixel(bounds.MaxX), y0, y1);
            if (PaintedAlready(firstColumn, lastColumn, top, bottom)) {
                previous_ = false;
                whole_ = false;
                return scTaken;
            }
            return scDescend;
        }
        const int column = static_cast<int>(firstColumn);
        const float top = ClampRow(y0, plot_);
        const float bottom = ClampRow(y1, plot_);
        IncludeLine(column, top, bottom);
        IncludePoints(column, top, bottom);
        whole_ = true;
        wholeColumn_ = column;
        previous_ = false;
        return scTaken;
    }

    void Point(double valueX, double valueY) override
    {
        const double x = view_.Horizontal.Pixel(valueX);
        const double y = view_.Vertical.Pixel(valueY);
        const bool afterWhole = whole_;
        whole_ = false;
        if (!Finite(x) || !Finite(y)) {
            previous_ = false;  // a value without a place breaks the line
            return;
        }
        const double columnValue = PixelFloor(x);
        const bool inside = columnValue >= plot_.left() && columnValue <= plot_.right();
        const float row = ClampRow(y, plot_);
        if (afterWhole) {
            // The point before was one of a stretch taken whole, in this column:
            // the segment from it stays in the column and within its rows.
            if (columnValue == wholeColumn_)
                IncludeLine(wholeColumn_, row, row);
        } else if (inside && previous_ && PixelFloor(previousX_) == columnValue) {
            const float before = ClampRow(previousY_, plot_);
            IncludeLine(static_cast<int>(columnValue), std::min(before, row), std::max(before, row));
        } else if (previous_) {
            series_.AddSegment(view_, previousX_, previousY_, x, y, colour_);
        }
        previousX_ = x;
        previousY_ = y;
        previous_ = true;
        if (inside) {
            IncludePoints(static_cast<int>(columnValue), row, row);
            IncludeLine(static_cast<int>(columnValue), row, row);
        }
    }

private:
    // A stretch across one column boundary whose rows all paint as one row.
    // Its points and segments reach both columns (the point before it lies in
    // the first, its last point in the second) and stay within its rows, so
    // whatever their exact values, the columns paint as if they held its
    // extent: a column paints the rows of its smallest and largest value only.
    TStretchChoice TakeAcrossBoundary(double firstColumn, double lastColumn, double lastX, double y0, double y1)
    {
        const float top = ClampRow(y0, plot_);
        const float bottom = ClampRow(y1, plot_);
        for (const double column : {firstColumn, lastColumn}) {
            if (column >= plot_.left() && column <= plot_.right()) {
                IncludeLine(static_cast<int>(column), top, bottom);
                IncludePoints(static_cast<int>(column), top, bottom);
            }
        }
        // The next stretch walked point by point starts with this one's last point.
        const double lastPointColumn = PixelFloor(lastX);
        whole_ = lastPointColumn >= plot_.left() && lastPointColumn <= plot_.right();
        wholeColumn_ = whole_ ? static_cast<int>(lastPointColumn) : 0;
        previous_ = false;
        return scTaken;
    }

    bool PaintedAlready(double firstColumn, double lastColumn, float top, float bottom) const
    {
        constexpr double kMostColumns = 64;  // a stretch as long as that is cheaper drawn than checked
        const double from = std::max(firstColumn, static_cast<double>(plot_.left()));
        const double to = std::min(lastColumn, static_cast<double>(plot_.right()));
        if (to - from > kMostColumns)
            return false;
        for (int column = static_cast<int>(from); column <= static_cast<int>(to); ++column)
            if (!cells_[column].PaintsOver(top, bottom))
                return false;
        return true;
    }

    void IncludeLine(int column, float top, float bottom)
    {
        TAreaSeries::TColumn& cell = cells_[column];
        cell.LineTop = cell.HasLine ? std::min(cell.LineTop, top) : top;
        cell.LineBottom = cell.HasLine ? std::max(cell.LineBottom, bottom) : bottom;
        cell.HasLine = true;
        cell.Colour = colour_;
    }
    void IncludePoints(int column, float top, float bottom)
    {
        TAreaSeries::TColumn& cell = cells_[column];
        cell.PointTop = cell.HasPoint ? std::min(cell.PointTop, top) : top;
        cell.PointBottom = cell.HasPoint ? std::max(cell.PointBottom, bottom) : bottom;
        cell.HasPoint = true;
    }

    TAreaSeries& series_;
    const TSeriesView& view_;
    QRect plot_;
    QRgb colour_;
    TAreaSeries::TColumn* cells_;  // indexed by column
    double previousX_ = 0.0;
    double previousY_ = 0.0;
    bool previous_ = false;
    bool whole_ = false;
    int wholeColumn_ = 0;
};

void TAreaSeries::DrawStored(TRasterCanvas& canvas, const TSeriesView& view)
{
    ResetColumns(view);
    if (view.Plot.width() <= 0)
        return;
    TStoredAreaDrawing drawing(*this, view);
    store_->Walk(drawing);
    // Columns the series left empty are cleared, as the layer already is.
    PaintColumns(canvas, view, view.Plot.left(), view.Plot.right());
}

// ---- every value, for drawings of another kind (vector pictures) ----

bool TAreaSeries::AllPoints(std::size_t most, std::vector<TPointValues>& points) const
{
    points.clear();
    if (static_cast<std::size_t>(Count()) > most)
        return false;
    if (!store_) {
        for (int index = 0; index < Held(); ++index)
            points.push_back(TPointValues{x_[index], y_[index], colours_[index]});
        return true;
    }
    class TAll : public TPointRunVisitor
    {
    public:
        TAll(std::vector<TPointValues>& points, QRgb colour) : points_(points), colour_(colour) {}
        TStretchChoice Stretch(const TStretchBounds&) override { return scDescend; }
        void Point(double x, double y) override
        {
            // A stretch starts again with the point before it: that one is in already.
            if (!points_.empty() && points_.back().X == x && points_.back().Y == y)
                return;
            points_.push_back(TPointValues{x, y, colour_});
        }

    private:
        std::vector<TPointValues>& points_;
        QRgb colour_;
    } all(points, StoredColour());
    store_->Walk(all);
    return true;
}

bool TArrowSeries::AllArrows(std::size_t most, std::vector<TArrowValues>& arrows) const
{
    arrows.clear();
    if (static_cast<std::size_t>(Count()) > most)
        return false;
    if (!store_) {
        for (int index = 0; index < Held(); ++index)
            arrows.push_back(TArrowValues{x_[index], y_[index], endX_[index], endY_[index], colours_[index]});
        return true;
    }
    class TAll : public TArrowChainVisitor
    {
    public:
        TAll(std::vector<TArrowValues>& arrows, QRgb colour) : arrows_(arrows), colour_(colour) {}
        TStretchChoice Stretch(const TStretchBounds&) override { return scDescend; }
        void Arrow(double x0, double y0, double x1, double y1) override
        {
            arrows_.push_back(TArrowValues{x0, y0, x1, y1, colour_});
        }

    private:
        std::vector<TArrowValues>& arrows_;
        QRgb colour_;
    } all(arrows, StoredColour());
    store_->Walk(all);
    return true;
}
