/*
 * Draws data series against four axes into cached images in device pixels: one background with
 * title, axes and legend, and one transparent layer per series. BringUpToDate is the centre: it
 * resolves the axis ranges, chooses between redrawing everything and adding only new points, and
 * reports the area that changed. It is reached from the queued refresh after a series change, from
 * Refresh for an immediate repaint, and from paintEvent, which then only copies images. Zooming
 * and scrolling put view ranges on the axes, starting from drawnRanges_, the ranges of the last
 * drawing, and call Refresh. Whatever alters the picture without altering a range or a series has
 * to clear layoutValid_.
 */
#include "Chart.h"

#include "ChartRaster.h"
#include "DragRule.h"

#include <QMetaObject>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QThread>

#include <algorithm>
#include <cmath>

namespace {

QFont DefaultLabelFont(const QFont& widgetFont)
{
    QFont font = widgetFont;
    font.setPixelSize(11);
    return font;
}

} // namespace

TChart::TChart(QWidget* parent)
    : QWidget(parent)
{
    // Every pixel comes from the chart's images.
    setAttribute(Qt::WA_OpaquePaintEvent);
    // Right presses belong to scrolling; a right click without a drag asks for
    // the menu (RightClicked), never the press itself.
    setContextMenuPolicy(Qt::PreventContextMenu);
    color_ = palette().color(QPalette::Button);
    const QFont labelFont = DefaultLabelFont(font());
    for (TChartAxis& axis : axes_)
        axis.LabelsFont = labelFont;
    legend_.Font = labelFont;
    title_.Font = font();
    drawnRanges_.fill(TAxisRange{});
}

TChart::~TChart() = default;

void TChart::SetColor(const QColor& colour)
{
    // Nothing is repainted from here; the colour shows after the next BringUpToDate.
    color_ = colour;
    layoutValid_ = false;
}

void TChart::SetLabelLocale(const QLocale& locale)
{
    labelLocale_ = locale;
    layoutValid_ = false;
}

TChartSeries& TChart::AddSeries(std::unique_ptr<TChartSeries> series)
{
    // Connected before the move below, after which the pointer is empty. The chart owns the
    // series, so capturing this is enough.
    series->OnChanged([this](TChartSeries& changed) { SeriesChanged(changed); });
    series_.push_back(std::move(series));
    layoutValid_ = false;
    // The reference stays good when more series are added: the vector moves its pointers, not the
    // series they own.
    return *series_.back();
}

void TChart::Invalidate()
{
    layoutValid_ = false;
    DeferRefresh();
}

void TChart::SeriesChanged(TChartSeries& series)
{
    if (series.Count() == 0) {
        // Emptied: its axes fit the next data afresh instead of keeping old bounds.
        axes_[HorizontalAxisOf(series)].ForgetFit();
        axes_[VerticalAxisOf(series)].ForgetFit();
    }
    // The layout is left valid on purpose of speed: if the ranges come out the same, only the
    // undrawn points are added.
    DeferRefresh();
}

void TChart::DeferRefresh()
{
    // The chart is marked for painting with one queued call rather than update():
    // during a run, which gets back to the event loop only now and then, a pending
    // update would make every Refresh in between repaint the whole widget.
    if (refreshQueued_)
        return;
    refreshQueued_ = true;
    // With the chart as context object, Qt drops the queued call if the chart is destroyed first.
    QMetaObject::invokeMethod(
        this,
        [this] {
            // Cleared before the drawing, so that a change arriving from then on queues a new
            // call.
            refreshQueued_ = false;
            const QRegion changed = BringUpToDate();
            if (!changed.isEmpty())
                update(changed);
        },
        Qt::QueuedConnection);
}

TChart::TAxisIndex TChart::HorizontalAxisOf(const TChartSeries& series) const
{
    return series.HorizAxis == aTopAxis ? kTop : kBottom;
}

TChart::TAxisIndex TChart::VerticalAxisOf(const TChartSeries& series) const
{
    return series.VertAxis == aRightAxis ? kRight : kLeft;
}

bool TChart::AxisInUse(TAxisIndex axis) const
{
    // Inactive series do not count, so switching off the last series on an axis frees it.
    // ZoomToRect relies on this to decide which axes may refuse a zoom.
    for (const auto& series : series_)
        if (series->Active() && (HorizontalAxisOf(*series) == axis || VerticalAxisOf(*series) == axis))
            return true;
    return false;
}

bool TChart::AxisShown(TAxisIndex axis) const
{
    // The left and bottom axes are always there; the others once a series uses them.
    if (!axes_[axis].Visible)
        return false;
    return axis == kLeft || axis == kBottom || AxisInUse(axis);
}

TChart::TRanges TChart::ResolveRanges()
{
    // All active series on an axis share one extent. An inactive one adds nothing, so switching a
    // series on or off can change the ranges and thereby cause a full redraw.
    std::array<TDataExtent, kAxisCount> extents;
    for (const auto& series : series_) {
        if (!series->Active())
            continue;
        extents[HorizontalAxisOf(*series)].Include(series->HorizontalExtent());
        extents[VerticalAxisOf(*series)].Include(series->VerticalExtent());
    }
    TRanges ranges;
    for (int axis = 0; axis < kAxisCount; ++axis)
        ranges[axis] = axes_[axis].Resolve(extents[axis]);
    return ranges;
}

TAxisMapping TChart::MappingOf(TAxisIndex axis, const QRect& plot) const
{
    // Reads drawnRanges_, not the ranges being resolved, so it matches the picture on the screen.
    // The plot may be in logical pixels, as for the mouse, or in device pixels, as for drawing;
    // the mapping then works in the same unit.
    if (axis == kLeft || axis == kRight)
        return TAxisMapping::Vertical(drawnRanges_[axis], plot.top(), plot.height(), axes_[axis].Logarithmic);
    return TAxisMapping::Horizontal(drawnRanges_[axis], plot.left(), plot.width(), axes_[axis].Logarithmic);
}

TSeriesView TChart::ViewOf(const TChartSeries& series) const
{
    // Series are drawn in device pixels.
    return TSeriesView{devicePlot_, MappingOf(HorizontalAxisOf(series), devicePlot_),
                       MappingOf(VerticalAxisOf(series), devicePlot_), pixelRatio_};
}

QRect TChart::DeviceRect(const QRect& logical) const
{
    if (pixelRatio_ == 1.0 || logical.isEmpty())
        return logical;
    // Rounded outwards so that no partly covered pixel is lost. Example at ratio 1.5: columns 1 to
    // 3 give left floor(1.5) = 1 and right ceil(6) = 6, a width of 5. The + 1 below turns QRect's
    // inclusive right and bottom into the edge behind them.
    const int left = static_cast<int>(std::floor(logical.left() * pixelRatio_));
    const int top = static_cast<int>(std::floor(logical.top() * pixelRatio_));
    const int right = static_cast<int>(std::ceil((logical.right() + 1) * pixelRatio_));
    const int bottom = static_cast<int>(std::ceil((logical.bottom() + 1) * pixelRatio_));
    return QRect(left, top, right - left, bottom - top);
}

QRect TChart::LogicalRect(const QRect& device) const
{
    if (pixelRatio_ == 1.0 || device.isEmpty())
        return device;
    // Rounded outwards too, so a round trip may grow but never shrinks. Device columns 1 to 5 at
    // ratio 1.5 become logical columns 0 to 3, which contain the original 1 to 3.
    const int left = static_cast<int>(std::floor(device.left() / pixelRatio_));
    const int top = static_cast<int>(std::floor(device.top() / pixelRatio_));
    const int right = static_cast<int>(std::ceil((device.right() + 1) / pixelRatio_));
    const int bottom = static_cast<int>(std::ceil((device.bottom() + 1) / pixelRatio_));
    return QRect(left, top, right - left, bottom - top);
}

QImage TChart::SeriesPicture(int index) const
{
    // Layers exist only once BringUpToDate has run with room to draw, so a valid series index can
    // still give a null image.
    if (index < 0 || static_cast<std::size_t>(index) >= layers_.size() || devicePlot_.isEmpty())
        return QImage();
    // The copy holds the series alone on a transparent ground, as of the last drawing.
    QImage picture = layers_[index].copy(devicePlot_);
    picture.setDevicePixelRatio(pixelRatio_);
    return picture;
}

TAxisRange TChart::DrawnRange(const TChartAxis& axis) const
{
    for (int index = 0; index < kAxisCount; ++index)
        if (&axes_[index] == &axis)
            return drawnRanges_[index];
    return TAxisRange{};
}

std::vector<const TChartSeries*> TChart::LegendEntries() const
{
    std::vector<const TChartSeries*> entries;
    for (const auto& series : series_)
        if (series->Active() && series->ShowInLegend)
            entries.push_back(series.get());
    return entries;
}

void TChart::DrawBackground(const TRanges&)
{
    // The image is kept while the size stays the same and only refilled. Its device pixel ratio
    // lets the painter work in logical coordinates.
    if (background_.size() != DeviceSize()) {
        background_ = QImage(DeviceSize(), QImage::Format_RGB32);
        background_.setDevicePixelRatio(pixelRatio_);
    }
    background_.fill(color_);  // every device pixel, also those a logical rectangle only half covers
    QPainter painter(&background_);
    PaintBackground(painter);
}

void TChart::PaintBackground(QPainter& painter)
{
    // BringUpToDate must have stored the new ranges before this runs, or the axes would be drawn
    // for the old ones.
    const TRanges& ranges = drawnRanges_;
    painter.fillRect(rect(), color_);
    if (!titleRect_.isEmpty()) {
        painter.setFont(title_.Font);
        painter.setPen(title_.Color);
        painter.drawText(titleRect_, Qt::AlignHCenter | Qt::AlignVCenter | Qt::TextSingleLine, title_.Text);
    }
    if (backWall_.Style == bsSolid)
        painter.fillRect(plot_, backWall_.Color);
    for (int axis = 0; axis < kAxisCount; ++axis)
        if (AxisShown(static_cast<TAxisIndex>(axis)))
            DrawAxis(painter, static_cast<TAxisIndex>(axis), ranges[axis]);
    // The frame round the plot, one pixel outside it; series are drawn inside.
    const QRect frame = plot_.adjusted(-1, -1, 1, 1);
    // The top and bottom strips include the corners; the side strips cover only the plot's height.
    painter.fillRect(QRect(frame.left(), frame.top(), frame.width(), 1), Qt::black);
    painter.fillRect(QRect(frame.left(), frame.bottom(), frame.width(), 1), Qt::black);
    painter.fillRect(QRect(frame.left(), plot_.top(), 1, plot_.height()), Qt::black);
    painter.fillRect(QRect(frame.right(), plot_.top(), 1, plot_.height()), Qt::black);
    if (!legendRect_.isEmpty())
        legend_.Draw(painter, legendRect_, LegendEntries());
}

QSize TChart::DeviceSize() const
{
    // Rounded up so that the last, partly covered pixel has image behind it: a width of 101 at
    // ratio 1.5 gives 152.
    return QSize(static_cast<int>(std::ceil(width() * pixelRatio_)), static_cast<int>(std::ceil(height() * pixelRatio_)));
}

// Returns the changed area in logical pixels. The changes count as drawn from then on, so the
// caller has to get that area painted; the next call will not report it again.
QRegion TChart::BringUpToDate()
{
    if (width() <= 0 || height() <= 0) {
        // Nothing to draw into (a splitter collapsed the chart): the new points
        // are drawn with all the others when it has room again, and a stored
        // series need not keep them meanwhile.
        for (auto& series : series_) {
            series->MarkDrawn();
            series->MarkForFullDraw();
        }
        return QRegion();
    }
    const double ratio = devicePixelRatioF();
    // The ratio can change while the chart lives, for instance when its window moves to another
    // screen. Every image then has the wrong resolution.
    if (ratio != pixelRatio_) {
        pixelRatio_ = ratio;
        layoutValid_ = false;
    }
    const TRanges ranges = ResolveRanges();
    // The ranges are compared with those last drawn: a new point inside them costs only its own
    // drawing, while one that widens an axis moves everything.
    const bool full = !layoutValid_ || background_.size() != DeviceSize() || ranges != drawnRanges_;
    layers_.resize(series_.size());
    if (full) {
        // The order matters: PaintBackground and MappingOf read drawnRanges_, and ViewOf needs
        // devicePlot_ before any series is drawn.
        drawnRanges_ = ranges;
        LayOut(ranges);
        devicePlot_ = DeviceRect(plot_);
        DrawBackground(ranges);
    }
    QRect changed;  // in device pixels
    for (std::size_t index = 0; index < series_.size(); ++index) {
        TChartSeries& series = *series_[index];
        QImage& layer = layers_[index];
        // True for a newly added series, whose layer is still a null image, and after a change of
        // size or ratio. The fresh layer is empty, so appending to it would lose the earlier
        // points.
        if (layer.size() != DeviceSize()) {
            layer = QImage(DeviceSize(), QImage::Format_ARGB32_Premultiplied);
            layer.setDevicePixelRatio(pixelRatio_);
            layer.fill(Qt::transparent);
            series.MarkForFullDraw();
        }
        TRasterCanvas canvas(layer, devicePlot_);
        if (full || series.NeedsFullDraw()) {
            // The layer is cleared for an inactive series as well, so no old curve is left in it.
            canvas.Clear(layer.rect());
            if (series.Active())
                series.DrawAll(canvas, ViewOf(series));
            changed = devicePlot_;
        } else if (series.HasUndrawn() && series.Active()) {
            // United with what earlier series changed, so one rectangle covers all of them.
            changed |= series.DrawAppended(canvas, ViewOf(series), series.FirstUndrawn());
        }
        series.MarkDrawn();
    }
    layoutValid_ = true;
    if (full)
        return QRegion(rect());
    // An empty rectangle passes through LogicalRect unchanged and gives an empty region, which
    // tells callers that there is nothing to paint.
    return QRegion(LogicalRect(changed));
}

void TChart::Refresh()
{
    const QRegion changed = BringUpToDate();
    // repaint() paints at once without waiting for the event loop, which the steps of an animated
    // zoom depend on. A hidden chart only has its images updated.
    if (!changed.isEmpty() && isVisible())
        repaint(changed);
}

void TChart::paintEvent(QPaintEvent* event)
{
    const QRegion changed = BringUpToDate();
    // The update may have changed more than Qt asked to have painted. This event cannot paint
    // outside its region, so the rest is requested separately.
    const QRegion missing = changed - event->region();
    if (!missing.isEmpty())
        update(missing);
    QPainter painter(this);
    // The images are copied pixel for pixel in device pixels.
    painter.save();
    // Undoes Qt's scaling so that one unit is one device pixel and the image copies are not
    // resampled.
    painter.scale(1.0 / pixelRatio_, 1.0 / pixelRatio_);
    for (const QRect& logicalArea : event->region()) {
        const QRect area = DeviceRect(logicalArea) & background_.rect();
        painter.drawImage(area, background_, area);
        const QRect plotArea = area & devicePlot_;
        if (plotArea.isEmpty())
            continue;
        // Later series are copied over earlier ones.
        for (std::size_t index = 0; index < layers_.size(); ++index)
            if (series_[index]->Active())
                painter.drawImage(plotArea, layers_[index], plotArea);
    }
    painter.restore();
    // Drawn on the widget and never into the images, so removing the band takes only a repaint of
    // its area. The painter is back in logical coordinates here.
    if (!rubberBand_.isNull()) {
        painter.setPen(QPen(Qt::black, 0, Qt::DashLine));
        painter.setBrush(Qt::NoBrush);
        painter.drawRect(rubberBand_);
    }
    PaintFocusFrame(painter);
}

void TChart::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    // Only marked here; the paint event after the resize does the drawing.
    layoutValid_ = false;
}

// ---- zooming and scrolling ----

bool TChart::Zoomed() const
{
    return std::any_of(axes_.begin(), axes_.end(), [](const TChartAxis& axis) { return axis.ViewRange().has_value(); });
}

void TChart::SetViewRanges(const TRanges& ranges)
{
    for (int axis = 0; axis < kAxisCount; ++axis)
        axes_[axis].SetViewRange(ranges[axis]);
}

bool TChart::ZoomToRect(const QRect& pixels)
{
    // A band under two pixels either way is refused. That includes an unnormalized rectangle
    // dragged left or up, whose width or height is not positive.
    if (plot_.isEmpty() || pixels.width() < 2 || pixels.height() < 2)
        return false;
    TRanges target;
    for (int index = 0; index < kAxisCount; ++index) {
        const TAxisIndex axis = static_cast<TAxisIndex>(index);
        const TAxisMapping mapping = MappingOf(axis, plot_);
        // Rows grow downwards while values grow upwards, so the bottom row gives the minimum. The
        // + 0.5 takes the middle of the pixel.
        if (axis == kLeft || axis == kRight)
            target[axis] = TAxisRange{mapping.Value(pixels.bottom() + 0.5), mapping.Value(pixels.top() + 0.5)};
        else
            target[axis] = TAxisRange{mapping.Value(pixels.left() + 0.5), mapping.Value(pixels.right() + 0.5)};
        // The floor comes from the axes the data is on: a view too few doubles
        // wide there is refused, and the chart stays as it is. An axis without
        // data (the trajectory's date axis) follows as far as it can.
        if (!AxisInUse(axis))
            target[axis] = ViewableAround(target[axis]);
        else if (!ViewableRange(target[axis]))
            return false;
    }
    const TRanges from = drawnRanges_;
    // At least one step, so that a step count of zero or less still zooms.
    const int steps = AnimatedZoom ? std::max(1, AnimatedZoomSteps) : 1;
    for (int step = 1; step <= steps; ++step) {
        // Runs up to 1 in equal parts: with 4 steps, a minimum going from 0 to 10 passes 2.5, 5
        // and 7.5.
        const double share = static_cast<double>(step) / steps;
        TRanges now;
        for (int axis = 0; axis < kAxisCount; ++axis)
            now[axis] = TAxisRange{from[axis].Min + (target[axis].Min - from[axis].Min) * share,
                                   from[axis].Max + (target[axis].Max - from[axis].Max) * share};
        SetViewRanges(now);
        Refresh();
        // The wait blocks the thread, so the zoom takes about 15 ms for each step but the last.
        if (step < steps)
            QThread::msleep(15);
    }
    return true;
}

void TChart::SpringBack(const QRect& band)
{
    // The band shrinks back into the corner the drag began at, so that a
    // refused zoom is seen to be refused.
    for (int step = kSpringBackSteps - 1; step > 0; --step) {
        const double share = static_cast<double>(step) / kSpringBackSteps;
        const QRect old = rubberBand_;
        rubberBand_ = QRect(band.topLeft(), QSize(std::max(1, static_cast<int>(band.width() * share)),
                                                  std::max(1, static_cast<int>(band.height() * share))));
        // Old and new outline are repainted together, which erases one and draws the other. The
        // extra pixel on each side covers the pen, which reaches past the rectangle.
        repaint(QRegion(old.adjusted(-1, -1, 1, 1)) | QRegion(rubberBand_.adjusted(-1, -1, 1, 1)));
        QThread::msleep(15);
    }
    const QRect old = rubberBand_;
    rubberBand_ = QRect();
    repaint(old.adjusted(-1, -1, 1, 1));
}

void TChart::SetLogarithmic(bool logarithmic)
{
    if (logarithmic == Logarithmic())
        return;
    for (const TAxisIndex axis : {kLeft, kRight})
        axes_[axis].SetLogarithmic(logarithmic);
    // The ranges may come out the same on the new scale, and then BringUpToDate would not notice
    // that the mapping has changed.
    layoutValid_ = false;
    Refresh();
}

void TChart::UndoZoom()
{
    // Without view ranges, Refresh resolves the axes from their own settings and the data again.
    for (TChartAxis& axis : axes_)
        axis.ClearViewRange();
    Refresh();
}

void TChart::Scroll(int dxPixels, int dyPixels)
{
    if (plot_.isEmpty())
        return;
    TRanges ranges = drawnRanges_;
    const bool horizontal = AllowPanning == pmHorizontal || AllowPanning == pmBoth;
    const bool vertical = AllowPanning == pmVertical || AllowPanning == pmBoth;
    for (int index = 0; index < kAxisCount; ++index) {
        const TAxisIndex axis = static_cast<TAxisIndex>(index);
        const bool isVertical = axis == kLeft || axis == kRight;
        const int moved = isVertical ? dyPixels : dxPixels;
        if ((isVertical ? !vertical : !horizontal) || moved == 0)
            continue;
        const TAxisMapping mapping = MappingOf(axis, plot_);
        if (mapping.Scale == 0.0)
            continue;
        // Dragging the picture right shows what lies to the left.
        const double shift = -moved / mapping.Scale;
        ranges[axis] = TAxisRange{ranges[axis].Min + shift, ranges[axis].Max + shift};
        // Also catches a shift so large that both ends round to the same number. No axis has been
        // touched yet, so the scroll applies to all axes or to none.
        if (!(std::isfinite(ranges[axis].Min) && std::isfinite(ranges[axis].Max) && ranges[axis].Max > ranges[axis].Min))
            return;  // scrolled to the end of the doubles
    }
    for (int index = 0; index < kAxisCount; ++index)
        if (ranges[index] != drawnRanges_[index])
            axes_[index].SetViewRange(ranges[index]);
    Refresh();
}

void TChart::mousePressEvent(QMouseEvent* event)
{
    dragStart_ = dragLast_ = event->position().toPoint();
    if (event->button() == Qt::LeftButton && AllowZoom)
        drag_ = TDrag::Zoom;
    else if (event->button() == Qt::RightButton && AllowPanning != pmNone)
        drag_ = TDrag::Pan;
    else
        QWidget::mousePressEvent(event);
}

void TChart::mouseMoveEvent(QMouseEvent* event)
{
    const QPoint at = event->position().toPoint();
    if (drag_ == TDrag::Zoom) {
        const QRect old = rubberBand_;
        // Normalized because the mouse may be left of or above the starting point.
        rubberBand_ = QRect(dragStart_, at).normalized();
        update(QRegion(old.adjusted(-1, -1, 1, 1)) | QRegion(rubberBand_.adjusted(-1, -1, 1, 1)));
    } else if (drag_ == TDrag::Pan) {
        // Only the way since the last move counts, as Scroll starts from ranges that already
        // contain the earlier moves.
        const QPoint moved = at - dragLast_;
        dragLast_ = at;
        Scroll(moved.x(), moved.y());
    }
}

void TChart::mouseReleaseEvent(QMouseEvent* event)
{
    const QPoint at = event->position().toPoint();
    const TDrag drag = drag_;
    drag_ = TDrag::None;
    // The second test rules out a drag that wandered off and came back to its start: dragLast_
    // follows the mouse while panning.
    if (event->button() == Qt::RightButton && at == dragStart_ && dragLast_ == dragStart_)
        emit RightClicked(event->globalPosition().toPoint());
    if (drag == TDrag::Zoom) {
        const QRect band = rubberBand_;
        // Taken away before zooming, so that the repaints of the zoom steps do not show the band.
        rubberBand_ = QRect();
        update(band.adjusted(-1, -1, 1, 1));
        // The chart core's rule (chart/DragRule.h), the page's too.
        const TDragOutcome outcome = DragOutcome(dragStart_.x(), dragStart_.y(), at.x(), at.y());
        if (outcome == doZoom) {
            // Without a mouse move there was no band, and so nothing to spring back.
            if (!ZoomToRect(QRect(dragStart_, at)) && !band.isEmpty()) {
                // Put back because SpringBack erases the outline held in rubberBand_ as it goes.
                rubberBand_ = band;
                SpringBack(band);
            }
        } else if (outcome == doUndoZoom) {
            UndoZoom();
        }
    }
}
