/*
 * Keeps the points of chart series and draws them into a layer image, either all of them or just
 * those appended since the last draw. InsertPoint fills parallel vectors that must stay the same
 * length; the area and arrow series add their own values beside them and then report the change.
 * Area series reduce their points to one TColumn per pixel column in Accumulate, which
 * PaintColumns turns into spans, while arrow series draw item by item. Once a series has a store,
 * MarkDrawn drops the points already drawn, and base_ keeps the outside indices steady.
 */
#include "ChartSeries.h"

#include "ChartRaster.h"
#include "PixelLines.h"

#include <QPainter>

#include <algorithm>
#include <climits>
#include <cmath>

namespace {

// Infinity minus itself and NaN minus itself are both NaN, which equals nothing, so one test
// rejects both. It relies on strict floating-point rules; maths options that assume there are no
// NaNs would break it.
bool Finite(double value) { return value - value == 0.0; }

} // namespace

// ---- TChartSeries ----

void TChartSeries::SetSeriesColor(const QColor& colour)
{
    // Points already added keep the pixel colour InsertPoint gave them. The new colour serves
    // later points that bring none of their own, and the legend.
    seriesColor_ = colour;
    // Marked before Changed, so that a redraw started from the callback already sees the flag.
    MarkForFullDraw();
    Changed();
}

void TChartSeries::SetActive(bool active)
{
    active_ = active;
    MarkForFullDraw();
    Changed();
}

QString TChartSeries::Label(int index) const
{
    // Indices count from the first point since Clear, so base_ comes off to reach the vectors;
    // index must be that of a point still held. No labels are kept until a point brings one.
    return labels_.empty() ? QString() : labels_[index - base_];
}

QRgb TChartSeries::StoredColour() const
{
    return colours_.empty() ? OpaquePixel(seriesColor_) : colours_.back();
}

void TChartSeries::MarkDrawn()
{
    // Must run after the drawing is done: from here on the held points count as drawn.
    drawnCount_ = Held();
    needsFullDraw_ = false;
    if (!Stored() || Held() <= 1)
        return;
    // The store has them all: keep only the last one drawn, where the next
    // segment starts.
    const int dropped = Held() - 1;
    x_.erase(x_.begin(), x_.begin() + dropped);
    y_.erase(y_.begin(), y_.begin() + dropped);
    colours_.erase(colours_.begin(), colours_.begin() + dropped);
    if (!labels_.empty())
        labels_.erase(labels_.begin(), labels_.begin() + dropped);
    // The derived class has to cut its own parallel values by the same count, or its ends would no
    // longer belong to these starts.
    DropValues(dropped);
    // Keeps indices handed out earlier meaningful: with 100 points held and base_ 0, 99 go, base_
    // becomes 99 and the next point still gets index 100.
    base_ += dropped;
    drawnCount_ = Held();
}

void TChartSeries::Clear()
{
    // Give the memory back: a long run's points should not outlive the run.
    std::vector<double>().swap(x_);
    std::vector<double>().swap(y_);
    std::vector<QRgb>().swap(colours_);
    std::vector<QString>().swap(labels_);
    // Indices start from zero again, so those handed out before the call no longer hold.
    base_ = 0;
    drawnCount_ = 0;
    xExtent_ = TDataExtent{};
    yExtent_ = TDataExtent{};
    ClearValues();
    MarkForFullDraw();
    Changed();
}

// Puts a point in its place in all the parallel vectors and returns its index counted from the
// first point since Clear. It does not call Changed: the caller does so once its own values are in
// place too.
int TChartSeries::InsertPoint(double x, double y, const QString& label, const QColor& colour)
{
    std::size_t position = x_.size();
    // NaN has no place in an order: it goes to the end. A store keeps its
    // points in the order they come.
    if (order_ == loAscending && !x_.empty() && x < x_.back() && !Stored())
        position = static_cast<std::size_t>(std::upper_bound(x_.begin(), x_.end(), x) - x_.begin());
    // The colour is settled now, not at drawing time, and stored as an opaque pixel ready to be
    // written.
    const QRgb pixel = OpaquePixel(colour.isValid() ? colour : seriesColor_);
    if (position == x_.size()) {
        x_.push_back(x);
        y_.push_back(y);
        colours_.push_back(pixel);
    } else {
        x_.insert(x_.begin() + position, x);
        y_.insert(y_.begin() + position, y);
        colours_.insert(colours_.begin() + position, pixel);
        // Points after it moved: what is drawn no longer matches the indices.
        MarkForFullDraw();
    }
    // The first label: earlier points get empty ones. x_ already holds the new point, hence the
    // size less one; the insert below then brings the two level.
    if (!label.isEmpty() && labels_.empty())
        labels_.resize(x_.size() - 1);
    if (!labels_.empty())
        labels_.insert(labels_.begin() + position, label);
    xExtent_.Include(x);
    yExtent_.Include(y);
    return base_ + static_cast<int>(position);
}

void TChartSeries::Changed()
{
    // The callback may be unset.
    if (changed_)
        changed_(*this);
}

void TChartSeries::DrawLegendSymbol(QPainter& painter, const QRect& box) const
{
    TPixelLines lines(painter);
    lines.SetPen(QPen(QColor(Qt::black)));
    painter.setBrush(seriesColor_);
    lines.Frame(box);
}

// ---- TAreaSeries ----

int TAreaSeries::AddXY(double x, double y, const QString& label, const QColor& colour)
{
    const int position = InsertPoint(x, y, label, colour);
    // Follows which way X runs, over appended finite points only. Equal X values leave the
    // direction alone: 1, 2, 2 runs forward, and a following 1 sets turnsBack_, which stays set
    // until the series is cleared.
    if (position == Count() - 1 && Finite(x)) {
        if (hasLastX_ && x != lastX_) {
            const int direction = x > lastX_ ? 1 : -1;
            turnsBack_ = turnsBack_ || (direction_ != 0 && direction != direction_);
            direction_ = direction;
        }
        lastX_ = x;
        hasLastX_ = true;
    }
    Changed();
    return position;
}

void TAreaSeries::ClearValues()
{
    // Called from Clear, so a new run may go either way without counting as a turn.
    hasLastX_ = false;
    direction_ = 0;
    turnsBack_ = false;
}

// Finds the points in [first, last) where X reverses; each ends one stretch. For X values 0, 2, 5,
// 3, 1, 4 it returns indices 2 and 4. Points without a finite X are passed over, so a gap does not
// hide a turn.
std::vector<int> TAreaSeries::TurningPoints(int first, int last) const
{
    std::vector<int> turns;
    int direction = 0;
    int previous = -1;  // the last point with a finite X
    for (int index = first; index < last; ++index) {
        if (!Finite(x_[index]))
            continue;
        if (previous >= 0 && x_[index] != x_[previous]) {
            const int now = x_[index] > x_[previous] ? 1 : -1;
            if (direction != 0 && now != direction)
                turns.push_back(previous);
            direction = now;
        }
        previous = index;
    }
    return turns;
}

// Starts with an empty cell for each pixel column of the plot. The plot is remembered so that
// DrawAppended can tell whether the cells still fit.
void TAreaSeries::ResetColumns(const TSeriesView& view)
{
    const TColumn empty{0.0f, 0.0f, 0.0f, 0.0f, 0u, false, false};
    columns_.assign(static_cast<std::size_t>(std::max(0, view.Plot.width())), empty);
    columnsPlot_ = view.Plot;
}

namespace {

// Rows far outside the plot only need to stay outside it; keeping them near
// makes them safe to store as float and to round.
float ClampRow(double row, const QRect& plot)
{
    return static_cast<float>(std::clamp(row, plot.top() - 2.0, plot.bottom() + 2.0));
}

} // namespace

// Spreads one segment over the columns it crosses, widening each cell's line span by the rows the
// segment covers there. Both ends must be finite.
void TAreaSeries::AddSegment(const TSeriesView& view, double x0, double y0, double x1, double y1, QRgb colour)
{
    if (x0 > x1) {
        std::swap(x0, x1);
        std::swap(y0, y1);
    }
    const QRect& plot = view.Plot;
    // Cut to the plot while still in doubles, so that an end far outside is not cast to int and
    // the loop is no longer than the plot is wide.
    const double from = std::max(static_cast<double>(plot.left()), PixelFloor(x0));
    const double to = std::min(static_cast<double>(plot.right()), PixelFloor(x1));
    if (from > to)
        return;
    const double dx = x1 - x0;
    for (int column = static_cast<int>(from); column <= static_cast<int>(to); ++column) {
        double ya = y0;
        double yb = y1;
        // Takes the part of the segment inside this column. From (10.5, 100) to (12.5, 120),
        // column 10 gets rows 100 to 105, column 11 gets 105 to 115 and column 12 gets 115 to 120.
        // An upright segment has no slope and gives its whole height to its one column.
        if (dx > 0.0) {
            const double xa = std::max(x0, static_cast<double>(column));
            const double xb = std::min(x1, column + 1.0);
            ya = y0 + (y1 - y0) * ((xa - x0) / dx);
            yb = y0 + (y1 - y0) * ((xb - x0) / dx);
        }
        const float top = ClampRow(std::min(ya, yb), plot);
        const float bottom = ClampRow(std::max(ya, yb), plot);
        TColumn& cell = columns_[column - plot.left()];
        cell.LineTop = cell.HasLine ? std::min(cell.LineTop, top) : top;
        cell.LineBottom = cell.HasLine ? std::max(cell.LineBottom, bottom) : bottom;
        cell.HasLine = true;
        // The latest segment decides the colour of the whole column.
        cell.Colour = colour;
    }
}

// Folds points [first, last) into the cells and widens firstColumn and lastColumn to the columns
// touched. The caller starts these at INT_MAX and INT_MIN, so first > last afterwards means that
// nothing fell in the plot. ResetColumns must have run for this same plot.
void TAreaSeries::Accumulate(const TSeriesView& view, int first, int last, int& firstColumn, int& lastColumn)
{
    const QRect& plot = view.Plot;
    const double left = plot.left();
    const double right = plot.right();
    const TAxisMapping h = view.Horizontal;
    const TAxisMapping v = view.Vertical;
    TColumn* const cells = columns_.data() - plot.left();  // indexed by column
    // Skipping ahead needs columns that rise with the index, so a reversed axis goes point by
    // point.
    const bool sorted = XValuesOrder() == loAscending && h.Scale > 0.0;
    double previousX = 0.0;
    double previousY = 0.0;
    bool previous = false;
    // Picks up the point before the range, so that the segment leading into it is drawn. This
    // joins appended points to the drawn ones, and a stretch to the turning point it starts from.
    if (first > 0) {
        previousX = h.Pixel(x_[first - 1]);
        previousY = v.Pixel(y_[first - 1]);
        previous = Finite(previousX) && Finite(previousY);
    }
    for (int index = first; index < last; ++index) {
        const double x = h.Pixel(x_[index]);
        const double y = v.Pixel(y_[index]);
        if (!Finite(x) || !Finite(y)) {
            previous = false;  // a value without a place breaks the line
            continue;
        }
        const double columnValue = PixelFloor(x);
        // Compared in doubles; the cast to int comes only once the column is known to be in the
        // plot.
        const bool inside = columnValue >= left && columnValue <= right;
        const QRgb colour = colours_[index];
        if (inside && previous && PixelFloor(previousX) == columnValue) {
            // The usual case with many points: the segment stays in one column.
            TColumn& cell = cells[static_cast<int>(columnValue)];
            const float a = ClampRow(previousY, plot);
            const float b = ClampRow(y, plot);
            const float top = std::min(a, b);
            const float bottom = std::max(a, b);
            cell.LineTop = cell.HasLine ? std::min(cell.LineTop, top) : top;
            cell.LineBottom = cell.HasLine ? std::max(cell.LineBottom, bottom) : bottom;
            cell.HasLine = true;
            cell.Colour = colour;
        } else if (previous) {
            AddSegment(view, previousX, previousY, x, y, colour);
            // The same limits as in AddSegment, so the range reported matches the cells it
            // changed.
            const double low = std::max(left, PixelFloor(std::min(previousX, x)));
            const double high = std::min(right, PixelFloor(std::max(previousX, x)));
            if (low <= high) {
                firstColumn = std::min(firstColumn, static_cast<int>(low));
                lastColumn = std::max(lastColumn, static_cast<int>(high));
            }
        }
        previousX = x;
        previousY = y;
        previous = true;
        // The position is already kept as the previous one, so a line coming in from outside still
        // gets its segment.
        if (!inside)
            continue;
        const int column = static_cast<int>(columnValue);
        TColumn& cell = cells[column];
        float pointTop = ClampRow(y, plot);
        float pointBottom = pointTop;
        if (sorted && index + 1 < last && PixelFloor(h.Pixel(x_[index + 1])) == columnValue) {
            // Sorted points that fall in this column too: find where they end by a
            // galloping search, and take only the extremes of their values.
            auto beyond = [&](int k) { return PixelFloor(h.Pixel(x_[k])) > columnValue; };
            int inside = index + 1;  // known to be in the column
            int step = 1;
            int outside = last;      // known beyond it (or the end)
            // Doubles the step until it lands beyond the column. If points up to index 30 share it
            // and inside starts at 11, the probes at 12, 14, 18 and 26 succeed and 42 fails;
            // halving between 26 and 42 then ends at 30. A crowded column thus costs few position
            // lookups.
            while (inside + step < last) {
                if (beyond(inside + step)) {
                    outside = inside + step;
                    break;
                }
                inside += step;
                step *= 2;
            }
            while (outside - inside > 1) {
                const int middle = inside + (outside - inside) / 2;
                (beyond(middle) ? outside : inside) = middle;
            }
            // The extremes are gathered as plain values and mapped once afterwards, which saves a
            // mapping for each point.
            double low = y_[index];
            double high = y_[index];
            bool broken = false;
            for (int k = index + 1; k <= inside; ++k) {
                const double value = y_[k];
                if (Finite(value) && Finite(x_[k])) {
                    low = std::min(low, value);
                    high = std::max(high, value);
                    broken = false;
                } else {
                    broken = true;  // the line stops at the last value without a place
                }
            }
            const float a = ClampRow(v.Pixel(low), plot);
            const float b = ClampRow(v.Pixel(high), plot);
            // Sorted again, because the greater value usually lies on the smaller row.
            pointTop = std::min(a, b);
            pointBottom = std::max(a, b);
            // The loop goes on after the last point of the column, whose position is now the start
            // of the next segment.
            index = inside;
            previousY = v.Pixel(y_[inside]);
            previousX = h.Pixel(x_[inside]);
            previous = !broken;
        }
        cell.PointTop = cell.HasPoint ? std::min(cell.PointTop, pointTop) : pointTop;
        cell.PointBottom = cell.HasPoint ? std::max(cell.PointBottom, pointBottom) : pointBottom;
        cell.HasPoint = true;
        const float row = pointTop;
        // The line passes through its points, a lone point included.
        cell.LineTop = cell.HasLine ? std::min(cell.LineTop, row) : row;
        cell.LineBottom = cell.HasLine ? std::max(cell.LineBottom, pointBottom) : pointBottom;
        cell.HasLine = true;
        // After a skip, index is the last point taken in, so its colour wins here as well.
        cell.Colour = colours_[index];
        firstColumn = std::min(firstColumn, column);
        lastColumn = std::max(lastColumn, column);
    }
}

// Tells whether a span would add no rows to this column. With the line from 10.7 to 20.1 and the
// points' top at 10.4, a span from 10.2 to 20.9 adds nothing, since both round down to rows 10 and
// 20. The colour is not compared.
bool TAreaSeries::TColumn::PaintsOver(float top, float bottom) const
{
    // PaintColumns reads a column's rows through PixelFloor only, and its points' lowest row not at all.
    return HasLine && HasPoint && PixelFloor(LineTop) <= PixelFloor(top) && PixelFloor(LineBottom) >= PixelFloor(bottom)
           && PixelFloor(PointTop) <= PixelFloor(top);
}

// Paints cells from back to front: the area, then the lines under the points, then the line
// itself. A cell holds all that is known of its column, so it can be blanked and painted anew;
// overPainted leaves out the blanking where an earlier stretch must stay visible underneath.
void TAreaSeries::PaintColumns(TRasterCanvas& canvas, const TSeriesView& view, int firstColumn, int lastColumn,
                               bool overPainted) const
{
    const QRect& plot = view.Plot;
    const int base = plot.bottom();  // the area reaches down to the bottom of the plot
    const bool fill = DrawArea && AreaBrush.Style == bsSolid;
    const bool areaLines = DrawArea && AreaLinesPen.Draws();
    const bool line = LinePen.Draws();
    // Zero means that no colour is set and the cell's own is used. It cannot clash with a real
    // colour, because OpaquePixel sets the alpha bits.
    const QRgb brushPixel = AreaBrush.Color.isValid() ? OpaquePixel(AreaBrush.Color) : 0u;
    const QRgb areaLinesPixel = AreaLinesPen.Color.isValid() ? OpaquePixel(AreaLinesPen.Color) : 0u;
    const QRgb linePixel = LinePen.Color.isValid() ? OpaquePixel(LinePen.Color) : 0u;
    for (int column = firstColumn; column <= lastColumn; ++column) {
        if (!overPainted)
            canvas.VerticalSpan(column, plot.top(), plot.bottom(), 0u);
        const TColumn& cell = columns_[column - plot.left()];
        if (!cell.HasLine)
            continue;
        const int lineTop = static_cast<int>(PixelFloor(cell.LineTop));
        const int lineBottom = static_cast<int>(PixelFloor(cell.LineBottom));
        // VerticalSpan accepts its ends in either order, so a line below the plot has to be
        // stopped here. With lineTop at base + 2 the span would be turned round and paint the
        // bottom row.
        if (fill && lineTop <= base)
            canvas.VerticalSpan(column, lineTop, base, brushPixel ? brushPixel : cell.Colour);
        if (areaLines && cell.HasPoint) {
            const int pointTop = static_cast<int>(PixelFloor(cell.PointTop));
            if (pointTop <= base)
                canvas.VerticalSpan(column, pointTop, base, areaLinesPixel ? areaLinesPixel : cell.Colour, &AreaLinesPen);
        }
        if (line)
            canvas.VerticalSpan(column, lineTop, lineBottom, linePixel ? linePixel : cell.Colour, &LinePen);
    }
}

// The pointer is kept as it is, so the store must stay alive while it is set. With null, DrawAll
// goes back to the points held here.
void TAreaSeries::SetStore(const TPointStore* store)
{
    store_ = store;
    MarkForFullDraw();
    Changed();
}

void TAreaSeries::DrawAll(TRasterCanvas& canvas, const TSeriesView& view)
{
    if (store_) {
        DrawStored(canvas, view);
        return;
    }
    ResetColumns(view);
    int first = 0;
    int last = Held();
    if (XValuesOrder() == loAscending && Held() > 0) {
        // Sorted points: only those in view and one on either side matter.
        const double left = view.Horizontal.Value(view.Plot.left());
        const double right = view.Horizontal.Value(view.Plot.right() + 1.0);
        first = static_cast<int>(std::lower_bound(x_.begin(), x_.end(), std::min(left, right)) - x_.begin());
        last = static_cast<int>(std::upper_bound(x_.begin(), x_.end(), std::max(left, right)) - x_.begin());
        first = std::max(0, first - 1);
        last = std::min(Held(), last + 1);
    }
    // A column reduces to one span of the line only while X runs one way:
    // where it turns back, the stretches on either side are drawn one over
    // the other, each as its segments would be drawn one by one.
    std::vector<int> ends = XValuesOrder() == loAscending ? std::vector<int>() : TurningPoints(first, last);
    // The last stretch ends with the last point. With no points this is -1, Accumulate gets an
    // empty range and nothing is painted.
    ends.push_back(last - 1);
    int from = first;
    for (const int end : ends) {
        // Each stretch starts with empty cells, and the last one's cells are left in place for
        // DrawAppended to carry on from.
        if (from != first)
            ResetColumns(view);
        int firstColumn = INT_MAX;
        int lastColumn = INT_MIN;
        Accumulate(view, from, end + 1, firstColumn, lastColumn);
        if (firstColumn <= lastColumn)
            PaintColumns(canvas, view, firstColumn, lastColumn, from != first);
        from = end + 1;
    }
}

// Adds the points from first on to the cells left by the previous draw and repaints only the
// columns they touch. Only the plot rectangle is compared, so a change of axis mapping within the
// same plot has to come through a full draw. Returns the area that may have changed, empty if
// nothing fell in the plot.
QRect TAreaSeries::DrawAppended(TRasterCanvas& canvas, const TSeriesView& view, int first)
{
    // The columns hold the last stretch that runs one way only: a line that turned back is drawn again whole.
    if (columnsPlot_ != view.Plot || columns_.size() != static_cast<std::size_t>(view.Plot.width()) || turnsBack_) {
        // DrawAll blanks no more than the columns it paints, so remains elsewhere are removed
        // first.
        canvas.Clear(view.Plot);
        DrawAll(canvas, view);
        return view.Plot;
    }
    int firstColumn = INT_MAX;
    int lastColumn = INT_MIN;
    Accumulate(view, first, Held(), firstColumn, lastColumn);
    if (firstColumn > lastColumn)
        return QRect();
    PaintColumns(canvas, view, firstColumn, lastColumn);
    // Full height, because the columns were blanked and repainted from top to bottom.
    return QRect(firstColumn, view.Plot.top(), lastColumn - firstColumn + 1, view.Plot.height());
}

// ---- TArrowSeries ----

TArrowSeries::TArrowSeries()
{
    // Each arrow is drawn from its own start to its own end, so their order
    // shows nowhere; keeping them in the order they come makes every add cheap.
    SetXValuesOrder(loNone);
}

int TArrowSeries::AddArrow(double x0, double y0, double x1, double y1, const QString& label, const QColor& colour)
{
    const int position = InsertPoint(x0, y0, label, colour);
    // InsertPoint returns an outside index, so base_ comes off: with 99 dropped and one held it
    // returns 100, and the end goes to position 1. Inserting at the start's own position keeps
    // starts and ends paired under any order.
    endX_.insert(endX_.begin() + (position - base_), x1);
    endY_.insert(endY_.begin() + (position - base_), y1);
    endXExtent_.Include(x1);
    endYExtent_.Include(y1);
    Changed();
    return position;
}

void TArrowSeries::SetStore(const TArrowStore* store)
{
    store_ = store;
    MarkForFullDraw();
    Changed();
}

// Called by MarkDrawn with the count it has just cut from the starts.
void TArrowSeries::DropValues(int count)
{
    endX_.erase(endX_.begin(), endX_.begin() + count);
    endY_.erase(endY_.begin(), endY_.begin() + count);
}

void TArrowSeries::ClearValues()
{
    std::vector<double>().swap(endX_);
    std::vector<double>().swap(endY_);
    endXExtent_ = TDataExtent{};
    endYExtent_ = TDataExtent{};
}

TDataExtent TArrowSeries::HorizontalExtent() const
{
    // A copy is widened, so the extents of starts and ends stay separate. Both are needed, as an
    // arrow's end may lie beyond every start.
    TDataExtent extent = xExtent_;
    extent.Include(endXExtent_);
    return extent;
}

TDataExtent TArrowSeries::VerticalExtent() const
{
    TDataExtent extent = yExtent_;
    extent.Include(endYExtent_);
    return extent;
}

QRect TArrowSeries::DrawArrow(TRasterCanvas& canvas, const TSeriesView& view, int index) const
{
    return DrawArrowAt(canvas, view, x_[index], y_[index], endX_[index], endY_[index], colours_[index]);
}

// Draws a line and, if it is long enough, a filled head at its end, and returns the area touched
// so that callers can refresh just that. The canvas clip serves as the plot.
QRect TArrowSeries::DrawArrowAt(TRasterCanvas& canvas, const TSeriesView& view, double x0, double y0, double x1,
                                double y1, QRgb colour) const
{
    const QPointF start(view.Horizontal.Pixel(x0), view.Vertical.Pixel(y0));
    const QPointF end(view.Horizontal.Pixel(x1), view.Vertical.Pixel(y1));
    const QRect& plot = canvas.Clip();
    const double column = PixelFloor(start.x());
    const double row = PixelFloor(start.y());
    if (column == PixelFloor(end.x()) && row == PixelFloor(end.y())) {
        // Arrows inside one pixel, the usual case in a long run, are that pixel.
        if (column < plot.left() || column > plot.right() || row < plot.top() || row > plot.bottom())
            return QRect();
        canvas.Plot(static_cast<int>(column), static_cast<int>(row), colour);
        return QRect(static_cast<int>(column), static_cast<int>(row), 1, 1);
    }
    // Keeps infinite and NaN ends away from the integer casts in Line.
    if (!Finite(start.x()) || !Finite(start.y()) || !Finite(end.x()) || !Finite(end.y()))
        return QRect();
    canvas.Line(start, end, colour);
    const double dx = end.x() - start.x();
    const double dy = end.y() - start.y();
    const double length = std::hypot(dx, dy);
    double head = 0.0;
    const double headLength = ArrowHeadLength * view.PixelRatio;
    // Very short arrows get no head, and neither do those whose tip is too far outside for a head
    // to show. The latter also keeps the corners handed to FillTriangle small enough for its
    // integer casts.
    if (length >= 3.0 * view.PixelRatio && end.x() > plot.left() - headLength && end.x() < plot.right() + headLength
        && end.y() > plot.top() - headLength && end.y() < plot.bottom() + headLength) {
        // At most half the arrow, so that some shaft remains. With a headLength of 6, an arrow
        // from (0, 0) to (8, 0) gets a head 4 long and 4 wide, with its back corners at (4, 2) and
        // (4, -2).
        head = std::min(headLength, length * 0.5);
        const QPointF along(dx / length, dy / length);
        const QPointF across(-along.y(), along.x());
        const QPointF back = end - along * head;
        const double halfWidth = head * 0.5;
        canvas.FillTriangle(end, back + across * halfWidth, back - across * halfWidth, colour);
    }
    // What may have changed: the arrow's box with room for its head, within the plot.
    const double margin = head + 2.0;
    const QRectF box = QRectF(start, end).normalized().adjusted(-margin, -margin, margin, margin);
    // Cut in doubles first: an arrow reaching far outside could overflow the integer rectangle.
    const QRectF visible = box & QRectF(plot.left(), plot.top(), plot.width(), plot.height());
    if (visible.isEmpty())
        return QRect();
    return visible.toAlignedRect() & plot;
}

// Draws held arrows in index order, so later ones lie on top. The short way must give the same
// pixel as DrawArrow, or a full redraw would differ from an appended one.
void TArrowSeries::DrawAll(TRasterCanvas& canvas, const TSeriesView& view)
{
    if (store_) {
        DrawStored(canvas, view);
        return;
    }
    // The pixel case of DrawArrow inline: a full redraw of a long run is mostly that.
    const QRect& plot = canvas.Clip();
    const double left = plot.left();
    const double right = plot.right() + 1.0;
    const double top = plot.top();
    const double bottom = plot.bottom() + 1.0;
    const TAxisMapping h = view.Horizontal;
    const TAxisMapping v = view.Vertical;
    const int count = Held();
    for (int index = 0; index < count; ++index) {
        const double startX = h.Pixel(x_[index]);
        const double startY = v.Pixel(y_[index]);
        const double endX = h.Pixel(endX_[index]);
        const double endY = v.Pixel(endY_[index]);
        // A NaN position fails these comparisons and is left to DrawArrow. Passing them all is
        // also what allows PlotInside below to skip the clip test.
        if (startX >= left && startX < right && startY >= top && startY < bottom && endX >= left && endX < right
            && endY >= top && endY < bottom) {
            // Inside the plot every position is positive, so truncation is floor.
            const int column = static_cast<int>(startX);
            const int row = static_cast<int>(startY);
            if (column == static_cast<int>(endX) && row == static_cast<int>(endY)) {
                canvas.PlotInside(column, row, colours_[index]);
                continue;
            }
        }
        DrawArrow(canvas, view, index);
    }
}

// Arrows do not depend on one another, so the new ones are simply drawn over the old. first counts
// within the held arrows, and the result is the box around all areas touched.
QRect TArrowSeries::DrawAppended(TRasterCanvas& canvas, const TSeriesView& view, int first)
{
    QRect changed;
    for (int index = first; index < Held(); ++index)
        changed |= DrawArrow(canvas, view, index);
    return changed;
}
