// The chart's layout (title, legend, axes and plot) and the drawing of its axes.

#include "Chart.h"

#include "PixelLines.h"
#include "ValueFormat.h"

#include <QFontMetrics>
#include <QPainter>

#include <algorithm>
#include <string>

namespace {

constexpr int kMargin = 4;
constexpr int kTickLength = 4;
constexpr int kLabelGap = 2;
// The room kept for the last label of a horizontal axis past the plot's right
// edge is at most a tenth of the chart's width: the plot keeps the rest,
// whatever the values (and the vertical axis' labels at most a third, AxisRule.h).
constexpr int kLargestOverhangShare = 10;
// A legend above or below the plot is shown only while the plot keeps this
// many label heights with it; one beside the plot, while the plot keeps half
// the width.
constexpr int kPlotHeightBesideLegend = 3;

} // namespace

const std::vector<TChart::TDrawnLabel>& TChart::DrawnLabels(const TChartAxis& axis) const
{
    static const std::vector<TDrawnLabel> none;
    for (int index = 0; index < kAxisCount; ++index)
        if (&axes_[index] == &axis)
            return drawnLabels_[index];
    return none;
}

void TChart::LayOut(const TRanges& ranges)
{
    for (std::vector<TDrawnLabel>& labels : drawnLabels_)
        labels.clear();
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
        // Without room for it the legend is left out rather than laid over the
        // title or the plot's labels; it comes back when the chart grows.
        const int axisHeights = (AxisShown(kTop) ? 1 : 0) + (AxisShown(kBottom) ? 1 : 0);
        const int labelHeight = QFontMetrics(axes_[kLeft].LabelsFont).height();
        const int plotNeeds = axisHeights * (kTickLength + kLabelGap + labelHeight) + kPlotHeightBesideLegend * labelHeight;
        if (legend_.Horizontal()) {
            const QSize size = legend_.SizeFor(entries, right - left);
            const int x = left + (right - left - size.width()) / 2;
            if (bottom - top - size.height() - 4 >= plotNeeds) {
                if (legend_.Alignment == laBottom) {
                    legendRect_ = QRect(x, bottom - size.height(), size.width(), size.height());
                    bottom -= size.height() + 4;
                } else {
                    legendRect_ = QRect(x, top, size.width(), size.height());
                    top += size.height() + 4;
                }
            }
        } else {
            const QSize size = legend_.SizeFor(entries, (right - left) / 2);
            if (size.height() <= bottom - top) {
                if (legend_.Alignment == laRight) {
                    legendRect_ = QRect(right - size.width(), top, size.width(), size.height());
                    right -= size.width() + 6;
                } else {
                    legendRect_ = QRect(left, top, size.width(), size.height());
                    left += size.width() + 6;
                }
            }
        }
    }

    auto labelHeight = [this](TAxisIndex axis) { return QFontMetrics(axes_[axis].LabelsFont).height(); };
    // The labels of a vertical axis take the room they need, but never so much
    // that the plot is squeezed: a label wider still is left out, never cut.
    auto labelWidth = [this, &ranges, &all](TAxisIndex axis, int length) {
        const QFontMetrics metrics(axes_[axis].LabelsFont);
        std::vector<TChartAxis::TTextTick> ticks;
        for (const TTick& tick : LabelledTicks(axis, ranges[axis], length, VerticalTickSpacing(metrics.height())))
            ticks.push_back(TChartAxis::TTextTick{tick.Value, tick.Text.toStdString()});
        return VerticalLabelWidth(ticks, all.width(), [&metrics](const std::string& text) {
            return metrics.horizontalAdvance(QString::fromStdString(text));
        });
    };
    auto edgeLabelWidth = [this, &ranges, &all](TAxisIndex axis) {
        const std::vector<TTick> ticks = HorizontalTicks(axis, ranges[axis], all.width());
        return ticks.empty() ? 0 : QFontMetrics(axes_[axis].LabelsFont).horizontalAdvance(ticks.back().Text);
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
            overhang = std::max(overhang, std::min(edgeLabelWidth(axis) / 2, all.width() / kLargestOverhangShare));
    const int height = std::max(1, bottom - top);
    leftLabelWidth_ = rightLabelWidth_ = 0;
    if (AxisShown(kLeft)) {
        leftLabelWidth_ = labelWidth(kLeft, height);
        left += leftLabelWidth_ + kTickLength + kLabelGap + 1;
    }
    if (AxisShown(kRight)) {
        rightLabelWidth_ = labelWidth(kRight, height);
        right -= rightLabelWidth_ + kTickLength + kLabelGap + 1;
    }
    else
        right -= std::max(0, overhang - (all.right() + 1 - right));
    left = std::max(left, all.left() + overhang);
    plot_ = QRect(left, top, std::max(1, right - left), height);
}

std::vector<TChart::TTick> TChart::LabelledTicks(TAxisIndex axis, const TAxisRange& range, int length,
                                                 int spacing) const
{
    // Labels longer than the room for them (a share of the chart's width beside
    // the plot, half the axis along it) take the shorter form if there is one.
    const TChartAxis& a = axes_[axis];
    const bool vertical = axis == kLeft || axis == kRight;
    const int digitWidth = QFontMetrics(a.LabelsFont).horizontalAdvance(QLatin1Char('0'));
    return a.LabelledTicks(range, length, spacing, LabelLocale(),
                           LongestLabel(vertical, width(), length, kHorizontalLabelGap, digitWidth));
}

std::vector<TChart::TTick> TChart::HorizontalTicks(TAxisIndex axis, const TAxisRange& range, int length) const
{
    // Labels side by side need their width and a gap (AxisRule.h).
    const TChartAxis& a = axes_[axis];
    const QLocale locale = LabelLocale();
    const QFontMetrics metrics(a.LabelsFont);
    const int longest = LongestLabel(false, width(), length, kHorizontalLabelGap, metrics.horizontalAdvance(QLatin1Char('0')));
    std::vector<TTick> ticks;
    for (const TChartAxis::TTextTick& tick :
         a.HorizontalTextTicks(range, length, kHorizontalLabelGap, NumberSymbolsOf(locale), longest,
                               [&](const std::string& text) { return metrics.horizontalAdvance(a.Shown(text, locale)); }))
        ticks.push_back(TTick{tick.Value, a.Shown(tick.Text, locale)});
    return ticks;
}

void TChart::DrawAxis(QPainter& painter, TAxisIndex axis, const TAxisRange& range)
{
    const TChartAxis& a = axes_[axis];
    const QLocale locale = LabelLocale();
    const QFontMetrics metrics(a.LabelsFont);
    const bool vertical = axis == kLeft || axis == kRight;
    const int length = vertical ? plot_.height() : plot_.width();
    const TAxisMapping mapping = vertical ? TAxisMapping::Vertical(range, plot_.top(), plot_.height())
                                          : TAxisMapping::Horizontal(range, plot_.left(), plot_.width());
    std::vector<TChartAxis::TTextTick> ticks;
    for (const TTick& tick : vertical ? LabelledTicks(axis, range, length, VerticalTickSpacing(metrics.height()))
                                      : HorizontalTicks(axis, range, length))
        ticks.push_back(TChartAxis::TTextTick{tick.Value, tick.Text.toStdString()});
    const int height = metrics.height();
    const std::vector<TPlacedTick> placed =
        PlaceTicks(ticks, mapping, vertical, vertical ? plot_.top() : plot_.left(),
                   vertical ? plot_.bottom() : plot_.right(), vertical ? this->height() : this->width(),
                   axis == kLeft ? leftLabelWidth_ : rightLabelWidth_, height,
                   [&metrics](const std::string& text) { return metrics.horizontalAdvance(QString::fromStdString(text)); });

    TPixelLines lines(painter);
    if (a.GridVisible && AxisInUse(axis)) {
        lines.SetPen(QPen(QColor(128, 128, 128), 0, Qt::DotLine));
        for (const TPlacedTick& tick : placed) {
            const int p = tick.Pixel;
            if (vertical)
                lines.Line(plot_.left(), p, plot_.right(), p);
            else
                lines.Line(p, plot_.top(), p, plot_.bottom());
        }
    }

    lines.SetPen(QPen(QColor(Qt::black)));
    painter.setFont(a.LabelsFont);
    std::vector<TDrawnLabel>& drawn = drawnLabels_[axis];
    drawn.clear();
    for (const TPlacedTick& tick : placed) {
        const int p = tick.Pixel;
        QRect box;
        switch (axis) {
        case kLeft:
            lines.Line(plot_.left() - 1 - kTickLength, p, plot_.left() - 2, p);
            if (tick.LabelStart)
                box = QRect(plot_.left() - 1 - kTickLength - kLabelGap - tick.Width, *tick.LabelStart, tick.Width, height);
            break;
        case kRight:
            lines.Line(plot_.right() + 2, p, plot_.right() + 1 + kTickLength, p);
            if (tick.LabelStart)
                box = QRect(plot_.right() + 2 + kTickLength + kLabelGap, *tick.LabelStart, tick.Width, height);
            break;
        case kTop:
        case kBottom: {
            const bool top = axis == kTop;
            const int edge = top ? plot_.top() - 1 : plot_.bottom() + 1;
            const int tickEnd = top ? edge - kTickLength : edge + kTickLength;
            lines.Line(p, edge, p, tickEnd);
            if (tick.LabelStart)
                box = QRect(*tick.LabelStart, top ? tickEnd - kLabelGap - height : tickEnd + kLabelGap, tick.Width, height);
            break;
        }
        default:
            break;
        }
        if (box.isEmpty())
            continue;
        const QString text = QString::fromStdString(tick.Text);
        painter.drawText(box.adjusted(0, 0, 2, 0), Qt::AlignLeft | Qt::AlignVCenter, text);
        drawn.push_back(TDrawnLabel{tick.Value, text, box});
    }
}
