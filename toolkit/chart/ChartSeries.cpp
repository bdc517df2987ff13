#include "ChartSeries.h"

#include "Chart.h"
#include "ChartRaster.h"

#include <QPainter>

#include <algorithm>
#include <climits>
#include <cmath>

namespace {

bool Finite(double value) { return value - value == 0.0; }

} // namespace

// ---- TChartSeries ----

void TChartSeries::SetSeriesColor(const QColor& colour)
{
    seriesColor_ = colour;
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
    return labels_.empty() ? QString() : labels_[index];
}

void TChartSeries::Clear()
{
    // Give the memory back: a long run's points should not outlive the run.
    std::vector<double>().swap(x_);
    std::vector<double>().swap(y_);
    std::vector<QRgb>().swap(colours_);
    std::vector<QString>().swap(labels_);
    xExtent_ = TDataExtent{};
    yExtent_ = TDataExtent{};
    ClearValues();
    MarkForFullDraw();
    Changed();
}

int TChartSeries::InsertPoint(double x, double y, const QString& label, const QColor& colour)
{
    std::size_t position = x_.size();
    // NaN has no place in an order: it goes to the end.
    if (order_ == loAscending && !x_.empty() && x < x_.back())
        position = static_cast<std::size_t>(std::upper_bound(x_.begin(), x_.end(), x) - x_.begin());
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
    if (!label.isEmpty() && labels_.empty())
        labels_.resize(x_.size() - 1);
    if (!labels_.empty())
        labels_.insert(labels_.begin() + position, label);
    xExtent_.Include(x);
    yExtent_.Include(y);
    return static_cast<int>(position);
}

void TChartSeries::Changed()
{
    if (owner_)
        owner_->SeriesChanged(*this);
}

void TChartSeries::DrawLegendSymbol(QPainter& painter, const QRect& box) const
{
    painter.setPen(Qt::black);
    painter.setBrush(seriesColor_);
    painter.drawRect(box.adjusted(0, 0, -1, -1));
}

// ---- TAreaSeries ----

int TAreaSeries::AddXY(double x, double y, const QString& label, const QColor& colour)
{
    const int position = InsertPoint(x, y, label, colour);
    Changed();
    return position;
}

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

void TAreaSeries::AddSegment(const TSeriesView& view, int index, int& firstColumn, int& lastColumn)
{
    double x0 = view.Horizontal.Pixel(x_[index - 1]);
    double y0 = view.Vertical.Pixel(y_[index - 1]);
    double x1 = view.Horizontal.Pixel(x_[index]);
    double y1 = view.Vertical.Pixel(y_[index]);
    if (!Finite(x0) || !Finite(y0) || !Finite(x1) || !Finite(y1))
        return;  // a value without a place breaks the line
    if (x0 > x1) {
        std::swap(x0, x1);
        std::swap(y0, y1);
    }
    const QRect& plot = view.Plot;
    const double from = std::max(static_cast<double>(plot.left()), std::floor(x0));
    const double to = std::min(static_cast<double>(plot.right()), std::floor(x1));
    if (from > to)
        return;
    const double dx = x1 - x0;
    const QRgb colour = colours_[index];
    for (int column = static_cast<int>(from); column <= static_cast<int>(to); ++column) {
        double ya = y0;
        double yb = y1;
        if (dx > 0.0) {
            const double xa = std::max(x0, static_cast<double>(column));
            const double xb = std::min(x1, column + 1.0);
            ya = y0 + (y1 - y0) * ((xa - x0) / dx);
            yb = y0 + (y1 - y0) * ((xb - x0) / dx);
        }
        const float top = ClampRow(std::min(ya, yb), plot);
        const float bottom = ClampRow(std::max(ya, yb), plot);
        TColumn& cell = columns_[column - plot.left()];
        if (cell.HasLine) {
            cell.LineTop = std::min(cell.LineTop, top);
            cell.LineBottom = std::max(cell.LineBottom, bottom);
        } else {
            cell.LineTop = top;
            cell.LineBottom = bottom;
            cell.HasLine = true;
        }
        cell.Colour = colour;
    }
    firstColumn = std::min(firstColumn, static_cast<int>(from));
    lastColumn = std::max(lastColumn, static_cast<int>(to));
}

void TAreaSeries::AddPoint(const TSeriesView& view, int index, int& firstColumn, int& lastColumn)
{
    const double x = view.Horizontal.Pixel(x_[index]);
    const double y = view.Vertical.Pixel(y_[index]);
    if (!Finite(x) || !Finite(y))
        return;
    const QRect& plot = view.Plot;
    const double columnValue = std::floor(x);
    if (columnValue < plot.left() || columnValue > plot.right())
        return;
    const int column = static_cast<int>(columnValue);
    const float row = ClampRow(y, plot);
    TColumn& cell = columns_[column - plot.left()];
    if (cell.HasPoint) {
        cell.PointTop = std::min(cell.PointTop, row);
        cell.PointBottom = std::max(cell.PointBottom, row);
    } else {
        cell.PointTop = cell.PointBottom = row;
        cell.HasPoint = true;
    }
    // The line passes through its points, a lone point included.
    if (cell.HasLine) {
        cell.LineTop = std::min(cell.LineTop, row);
        cell.LineBottom = std::max(cell.LineBottom, row);
    } else {
        cell.LineTop = cell.LineBottom = row;
        cell.HasLine = true;
    }
    cell.Colour = colours_[index];
    firstColumn = std::min(firstColumn, column);
    lastColumn = std::max(lastColumn, column);
}

void TAreaSeries::PaintColumns(TRasterCanvas& canvas, const TSeriesView& view, int firstColumn, int lastColumn) const
{
    const QRect& plot = view.Plot;
    const int base = plot.bottom();  // the area reaches down to the bottom of the plot
    const bool fill = DrawArea && AreaBrush.Style == bsSolid;
    const bool areaLines = DrawArea && AreaLinesPen.Draws();
    const bool line = LinePen.Draws();
    const QRgb brushPixel = AreaBrush.Color.isValid() ? OpaquePixel(AreaBrush.Color) : 0u;
    const QRgb areaLinesPixel = AreaLinesPen.Color.isValid() ? OpaquePixel(AreaLinesPen.Color) : 0u;
    const QRgb linePixel = LinePen.Color.isValid() ? OpaquePixel(LinePen.Color) : 0u;
    for (int column = firstColumn; column <= lastColumn; ++column) {
        canvas.VerticalSpan(column, plot.top(), plot.bottom(), 0u);
        const TColumn& cell = columns_[column - plot.left()];
        if (!cell.HasLine)
            continue;
        const int lineTop = static_cast<int>(std::floor(cell.LineTop));
        const int lineBottom = static_cast<int>(std::floor(cell.LineBottom));
        if (fill && lineTop <= base)
            canvas.VerticalSpan(column, lineTop, base, brushPixel ? brushPixel : cell.Colour);
        if (areaLines && cell.HasPoint) {
            const int pointTop = static_cast<int>(std::floor(cell.PointTop));
            if (pointTop <= base)
                canvas.VerticalSpan(column, pointTop, base, areaLinesPixel ? areaLinesPixel : cell.Colour, &AreaLinesPen);
        }
        if (line)
            canvas.VerticalSpan(column, lineTop, lineBottom, linePixel ? linePixel : cell.Colour, &LinePen);
    }
}

void TAreaSeries::DrawAll(TRasterCanvas& canvas, const TSeriesView& view)
{
    ResetColumns(view);
    int first = 0;
    int last = Count();
    if (XValuesOrder() == loAscending && Count() > 0) {
        // Sorted points: only those in view and one on either side matter.
        const double left = view.Horizontal.Value(view.Plot.left());
        const double right = view.Horizontal.Value(view.Plot.right() + 1.0);
        first = static_cast<int>(std::lower_bound(x_.begin(), x_.end(), std::min(left, right)) - x_.begin());
        last = static_cast<int>(std::upper_bound(x_.begin(), x_.end(), std::max(left, right)) - x_.begin());
        first = std::max(0, first - 1);
        last = std::min(Count(), last + 1);
    }
    int firstColumn = INT_MAX;
    int lastColumn = INT_MIN;
    for (int index = first; index < last; ++index) {
        if (index > 0)
            AddSegment(view, index, firstColumn, lastColumn);
        AddPoint(view, index, firstColumn, lastColumn);
    }
    if (firstColumn <= lastColumn)
        PaintColumns(canvas, view, firstColumn, lastColumn);
}

QRect TAreaSeries::DrawAppended(TRasterCanvas& canvas, const TSeriesView& view, int first)
{
    if (columnsPlot_ != view.Plot || columns_.size() != static_cast<std::size_t>(view.Plot.width())) {
        canvas.Clear(view.Plot);
        DrawAll(canvas, view);
        return view.Plot;
    }
    int firstColumn = INT_MAX;
    int lastColumn = INT_MIN;
    for (int index = first; index < Count(); ++index) {
        if (index > 0)
            AddSegment(view, index, firstColumn, lastColumn);
        AddPoint(view, index, firstColumn, lastColumn);
    }
    if (firstColumn > lastColumn)
        return QRect();
    PaintColumns(canvas, view, firstColumn, lastColumn);
    return QRect(firstColumn, view.Plot.top(), lastColumn - firstColumn + 1, view.Plot.height());
}

// ---- TArrowSeries ----

TArrowSeries::TArrowSeries()
{
    // Each arrow is drawn from its own start to its own end, so their order
    // shows nowhere; keeping them in the order they come makes every add cheap.
    SetXValuesOrder(loNone);
    Pointer.Visible = true;
}

int TArrowSeries::AddArrow(double x0, double y0, double x1, double y1, const QString& label, const QColor& colour)
{
    const int position = InsertPoint(x0, y0, label, colour);
    endX_.insert(endX_.begin() + position, x1);
    endY_.insert(endY_.begin() + position, y1);
    endXExtent_.Include(x1);
    endYExtent_.Include(y1);
    Changed();
    return position;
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
    const QPointF start(view.Horizontal.Pixel(x_[index]), view.Vertical.Pixel(y_[index]));
    const QPointF end(view.Horizontal.Pixel(endX_[index]), view.Vertical.Pixel(endY_[index]));
    if (!Finite(start.x()) || !Finite(start.y()) || !Finite(end.x()) || !Finite(end.y()))
        return QRect();
    const QRgb colour = colours_[index];
    const QRect& plot = canvas.Clip();
    const double dx = end.x() - start.x();
    const double dy = end.y() - start.y();
    if (std::fabs(dx) < 1.0 && std::fabs(dy) < 1.0 && std::floor(start.x()) == std::floor(end.x())
        && std::floor(start.y()) == std::floor(end.y())) {
        // Arrows inside one pixel, the usual case in a long run, are that pixel.
        if (start.x() < plot.left() || start.x() >= plot.right() + 1.0 || start.y() < plot.top()
            || start.y() >= plot.bottom() + 1.0)
            return QRect();
        const int x = static_cast<int>(start.x());
        const int y = static_cast<int>(start.y());
        canvas.Plot(x, y, colour);
        return QRect(x, y, 1, 1);
    }
    canvas.Line(start, end, colour);
    const double length = std::hypot(dx, dy);
    double head = 0.0;
    if (length >= 3.0 && end.x() > plot.left() - ArrowHeadLength && end.x() < plot.right() + ArrowHeadLength
        && end.y() > plot.top() - ArrowHeadLength && end.y() < plot.bottom() + ArrowHeadLength) {
        head = std::min(static_cast<double>(ArrowHeadLength), length * 0.5);
        const QPointF along(dx / length, dy / length);
        const QPointF across(-along.y(), along.x());
        const QPointF back = end - along * head;
        const double halfWidth = head * 0.5;
        canvas.FillTriangle(end, back + across * halfWidth, back - across * halfWidth, colour);
    }
    // What may have changed: the arrow's box with room for its head, within the plot.
    const double margin = head + 2.0;
    const QRectF box = QRectF(start, end).normalized().adjusted(-margin, -margin, margin, margin);
    const QRectF visible = box & QRectF(plot.left(), plot.top(), plot.width(), plot.height());
    if (visible.isEmpty())
        return QRect();
    return visible.toAlignedRect() & plot;
}

void TArrowSeries::DrawAll(TRasterCanvas& canvas, const TSeriesView& view)
{
    for (int index = 0; index < Count(); ++index)
        DrawArrow(canvas, view, index);
}

QRect TArrowSeries::DrawAppended(TRasterCanvas& canvas, const TSeriesView& view, int first)
{
    QRect changed;
    for (int index = first; index < Count(); ++index)
        changed |= DrawArrow(canvas, view, index);
    return changed;
}
