#include "Chart.h"

#include "ChartRaster.h"

#include <QFontMetrics>
#include <QMetaObject>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QThread>

#include <algorithm>
#include <cmath>

namespace {

constexpr int kMargin = 4;
constexpr int kTickLength = 4;
constexpr int kLabelGap = 2;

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
    series->owner_ = this;
    series_.push_back(std::move(series));
    layoutValid_ = false;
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
    DeferRefresh();
}

void TChart::DeferRefresh()
{
    // The chart is marked for painting with one queued call rather than update():
    // during a run, which never returns to the event loop, a pending update would
    // make every Refresh repaint the whole widget.
    if (refreshQueued_)
        return;
    refreshQueued_ = true;
    QMetaObject::invokeMethod(
        this,
        [this] {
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

TAxisMapping TChart::MappingOf(TAxisIndex axis) const
{
    if (axis == kLeft || axis == kRight)
        return TAxisMapping::Vertical(drawnRanges_[axis], plot_.top(), plot_.height());
    return TAxisMapping::Horizontal(drawnRanges_[axis], plot_.left(), plot_.width());
}

TSeriesView TChart::ViewOf(const TChartSeries& series) const
{
    return TSeriesView{plot_, MappingOf(HorizontalAxisOf(series)), MappingOf(VerticalAxisOf(series))};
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

void TChart::LayOut(const TRanges& ranges)
{
    const QRect all = rect();
    int top = all.top() + kMargin;
    int bottom = all.bottom() + 1 - kMargin;
    int left = all.left() + kMargin;
    int right = all.right() + 1 - kMargin;

    titleRect_ = QRect();
    if (title_.Visible && !title_.Text.isEmpty()) {
        const int height = QFontMetrics(title_.Font).height();
        titleRect_ = QRect(left, top, right - left, height);
        top += height + 2;
    }

    legendRect_ = QRect();
    const auto entries = LegendEntries();
    if (legend_.Visible && !entries.empty()) {
        if (legend_.Horizontal()) {
            const QSize size = legend_.SizeFor(entries, right - left);
            const int x = left + (right - left - size.width()) / 2;
            if (legend_.Alignment == laBottom) {
                legendRect_ = QRect(x, bottom - size.height(), size.width(), size.height());
                bottom -= size.height() + 4;
            } else {
                legendRect_ = QRect(x, top, size.width(), size.height());
                top += size.height() + 4;
            }
        } else {
            const QSize size = legend_.SizeFor(entries, (right - left) / 2);
            if (legend_.Alignment == laRight) {
                legendRect_ = QRect(right - size.width(), top, size.width(), size.height());
                right -= size.width() + 6;
            } else {
                legendRect_ = QRect(left, top, size.width(), size.height());
                left += size.width() + 6;
            }
        }
    }

    auto labelHeight = [this](TAxisIndex axis) { return QFontMetrics(axes_[axis].LabelsFont).height(); };
    auto labelWidth = [this, &ranges](TAxisIndex axis, int length) {
        const TChartAxis& a = axes_[axis];
        const QFontMetrics metrics(a.LabelsFont);
        int width = 0;
        for (double tick : a.Ticks(ranges[axis], length, metrics.height() + 4))
            width = std::max(width, metrics.horizontalAdvance(a.LabelText(tick, LabelLocale())));
        return width;
    };
    auto edgeLabelWidth = [this, &ranges](TAxisIndex axis) {
        const TChartAxis& a = axes_[axis];
        const QFontMetrics metrics(a.LabelsFont);
        return std::max(metrics.horizontalAdvance(a.LabelText(ranges[axis].Min, LabelLocale())),
                        metrics.horizontalAdvance(a.LabelText(ranges[axis].Max, LabelLocale())));
    };

    if (AxisShown(kTop))
        top += kTickLength + kLabelGap + labelHeight(kTop);
    else
        top += labelHeight(kLeft) / 2;  // room for the top label of the vertical axes
    if (AxisShown(kBottom))
        bottom -= kTickLength + kLabelGap + labelHeight(kBottom);
    // Leave the horizontal axes room for half a label past the plot's right edge.
    int overhang = 0;
    for (TAxisIndex axis : {kTop, kBottom})
        if (AxisShown(axis))
            overhang = std::max(overhang, edgeLabelWidth(axis) / 2);
    const int height = std::max(1, bottom - top);
    if (AxisShown(kLeft))
        left += labelWidth(kLeft, height) + kTickLength + kLabelGap + 1;
    if (AxisShown(kRight))
        right -= labelWidth(kRight, height) + kTickLength + kLabelGap + 1;
    else
        right -= std::max(0, overhang - (all.right() + 1 - right));
    left = std::max(left, all.left() + overhang);
    plot_ = QRect(left, top, std::max(1, right - left), height);
}

std::vector<double> TChart::HorizontalTicks(const TChartAxis& axis, const TAxisRange& range, int length) const
{
    // Labels side by side need their width and a gap; the widest label decides,
    // and it is only known once the ticks are.
    const QFontMetrics metrics(axis.LabelsFont);
    int spacing = std::max(metrics.horizontalAdvance(axis.LabelText(range.Min, LabelLocale())),
                           metrics.horizontalAdvance(axis.LabelText(range.Max, LabelLocale())));
    std::vector<double> ticks;
    for (int attempt = 0; attempt < 4; ++attempt) {
        ticks = axis.Ticks(range, length, spacing + 12);
        int widest = 0;
        for (double tick : ticks)
            widest = std::max(widest, metrics.horizontalAdvance(axis.LabelText(tick, LabelLocale())));
        if (widest <= spacing)
            break;
        spacing = widest;
    }
    return ticks;
}

void TChart::DrawAxis(QPainter& painter, TAxisIndex axis, const TAxisRange& range)
{
    const TChartAxis& a = axes_[axis];
    const QFontMetrics metrics(a.LabelsFont);
    const bool vertical = axis == kLeft || axis == kRight;
    const int length = vertical ? plot_.height() : plot_.width();
    const std::vector<double> ticks = vertical ? a.Ticks(range, length, metrics.height() + 4)
                                               : HorizontalTicks(a, range, length);
    const TAxisMapping mapping = vertical ? TAxisMapping::Vertical(range, plot_.top(), plot_.height())
                                          : TAxisMapping::Horizontal(range, plot_.left(), plot_.width());

    if (a.GridVisible && AxisInUse(axis)) {
        painter.setPen(QPen(QColor(128, 128, 128), 0, Qt::DotLine));
        for (double tick : ticks) {
            const int p = static_cast<int>(std::floor(mapping.Pixel(tick)));
            if (vertical)
                painter.drawLine(plot_.left(), p, plot_.right(), p);
            else
                painter.drawLine(p, plot_.top(), p, plot_.bottom());
        }
    }

    painter.setPen(Qt::black);
    painter.setFont(a.LabelsFont);
    int lastLabelEnd = INT_MIN;
    for (double tick : ticks) {
        const int p = static_cast<int>(std::floor(mapping.Pixel(tick)));
        const QString text = a.LabelText(tick, LabelLocale());
        const int width = metrics.horizontalAdvance(text);
        switch (axis) {
        case kLeft:
            painter.drawLine(plot_.left() - 1 - kTickLength, p, plot_.left() - 2, p);
            painter.drawText(QRect(0, p - metrics.height() / 2, plot_.left() - 1 - kTickLength - kLabelGap,
                                   metrics.height()),
                             Qt::AlignRight | Qt::AlignVCenter, text);
            break;
        case kRight:
            painter.drawLine(plot_.right() + 2, p, plot_.right() + 1 + kTickLength, p);
            painter.drawText(QRect(plot_.right() + 2 + kTickLength + kLabelGap, p - metrics.height() / 2, width + 2,
                                   metrics.height()),
                             Qt::AlignLeft | Qt::AlignVCenter, text);
            break;
        case kTop:
        case kBottom: {
            const bool top = axis == kTop;
            const int edge = top ? plot_.top() - 1 : plot_.bottom() + 1;
            const int tickEnd = top ? edge - kTickLength : edge + kTickLength;
            painter.drawLine(p, edge, p, tickEnd);
            const int x = p - width / 2;
            if (x <= lastLabelEnd + 4)
                break;  // would run into the previous label
            lastLabelEnd = x + width;
            const int y = top ? tickEnd - kLabelGap - metrics.height() : tickEnd + kLabelGap;
            painter.drawText(QRect(x, y, width + 2, metrics.height()), Qt::AlignLeft | Qt::AlignVCenter, text);
            break;
        }
        default:
            break;
        }
    }
}

void TChart::DrawBackground(const TRanges& ranges)
{
    if (background_.size() != size())
        background_ = QImage(size(), QImage::Format_RGB32);
    background_.fill(color_);
    QPainter painter(&background_);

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
    // The frame round the plot; series are drawn inside it.
    painter.setPen(Qt::black);
    painter.setBrush(Qt::NoBrush);
    painter.drawRect(plot_.adjusted(-1, -1, 0, 0));
    if (!legendRect_.isEmpty())
        legend_.Draw(painter, legendRect_, LegendEntries());
}

QRegion TChart::BringUpToDate()
{
    if (width() <= 0 || height() <= 0)
        return QRegion();
    const TRanges ranges = ResolveRanges();
    const bool full = !layoutValid_ || background_.size() != size() || ranges != drawnRanges_;
    layers_.resize(series_.size());
    if (full) {
        drawnRanges_ = ranges;
        LayOut(ranges);
        DrawBackground(ranges);
    }
    QRect changed;
    for (std::size_t index = 0; index < series_.size(); ++index) {
        TChartSeries& series = *series_[index];
        QImage& layer = layers_[index];
        if (layer.size() != size()) {
            layer = QImage(size(), QImage::Format_ARGB32_Premultiplied);
            layer.fill(Qt::transparent);
            series.MarkForFullDraw();
        }
        TRasterCanvas canvas(layer, plot_);
        if (full || series.NeedsFullDraw()) {
            canvas.Clear(layer.rect());
            if (series.Active())
                series.DrawAll(canvas, ViewOf(series));
            changed = plot_;
        } else if (series.DrawnCount() < series.Count() && series.Active()) {
            changed |= series.DrawAppended(canvas, ViewOf(series), series.DrawnCount());
        }
        series.MarkDrawn();
    }
    layoutValid_ = true;
    if (full)
        return QRegion(rect());
    return QRegion(changed);
}

void TChart::Refresh()
{
    const QRegion changed = BringUpToDate();
    if (!changed.isEmpty() && isVisible())
        repaint(changed);
}

void TChart::paintEvent(QPaintEvent* event)
{
    const QRegion changed = BringUpToDate();
    const QRegion missing = changed - event->region();
    if (!missing.isEmpty())
        update(missing);
    QPainter painter(this);
    for (const QRect& area : event->region()) {
        painter.drawImage(area, background_, area);
        const QRect plotArea = area & plot_;
        if (plotArea.isEmpty())
            continue;
        for (std::size_t index = 0; index < layers_.size(); ++index)
            if (series_[index]->Active())
                painter.drawImage(plotArea, layers_[index], plotArea);
    }
    if (!rubberBand_.isNull()) {
        painter.setPen(QPen(Qt::black, 0, Qt::DashLine));
        painter.setBrush(Qt::NoBrush);
        painter.drawRect(rubberBand_);
    }
}

void TChart::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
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

void TChart::ZoomToRect(const QRect& pixels)
{
    if (plot_.isEmpty() || pixels.width() < 2 || pixels.height() < 2)
        return;
    TRanges target;
    for (int index = 0; index < kAxisCount; ++index) {
        const TAxisIndex axis = static_cast<TAxisIndex>(index);
        const TAxisMapping mapping = MappingOf(axis);
        if (axis == kLeft || axis == kRight)
            target[axis] = TAxisRange{mapping.Value(pixels.bottom() + 0.5), mapping.Value(pixels.top() + 0.5)};
        else
            target[axis] = TAxisRange{mapping.Value(pixels.left() + 0.5), mapping.Value(pixels.right() + 0.5)};
        if (!(target[axis].Max > target[axis].Min))
            target[axis] = drawnRanges_[axis];
    }
    const TRanges from = drawnRanges_;
    const int steps = AnimatedZoom ? std::max(1, AnimatedZoomSteps) : 1;
    for (int step = 1; step <= steps; ++step) {
        const double share = static_cast<double>(step) / steps;
        TRanges now;
        for (int axis = 0; axis < kAxisCount; ++axis)
            now[axis] = TAxisRange{from[axis].Min + (target[axis].Min - from[axis].Min) * share,
                                   from[axis].Max + (target[axis].Max - from[axis].Max) * share};
        SetViewRanges(now);
        Refresh();
        if (step < steps)
            QThread::msleep(15);
    }
}

void TChart::UndoZoom()
{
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
        const TAxisMapping mapping = MappingOf(axis);
        if (mapping.Scale == 0.0)
            continue;
        // Dragging the picture right shows what lies to the left.
        const double shift = -moved / mapping.Scale;
        ranges[axis] = TAxisRange{ranges[axis].Min + shift, ranges[axis].Max + shift};
        axes_[axis].SetViewRange(ranges[axis]);
    }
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
        rubberBand_ = QRect(dragStart_, at).normalized();
        update(QRegion(old.adjusted(-1, -1, 1, 1)) | QRegion(rubberBand_.adjusted(-1, -1, 1, 1)));
    } else if (drag_ == TDrag::Pan) {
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
    if (drag == TDrag::Zoom) {
        const QRect old = rubberBand_;
        rubberBand_ = QRect();
        update(old.adjusted(-1, -1, 1, 1));
        // Towards the lower right zooms in; towards the upper left undoes the zoom.
        if (at.x() > dragStart_.x() && at.y() > dragStart_.y())
            ZoomToRect(QRect(dragStart_, at));
        else if (at.x() < dragStart_.x() || at.y() < dragStart_.y())
            UndoZoom();
    }
}
