// The chart's layout (title, legend, axes and plot) and the drawing of its axes.

#include "Chart.h"

#include "ValueFormat.h"

#include <QFontMetrics>
#include <QPainter>

#include <algorithm>
#include <climits>

namespace {

constexpr int kMargin = 4;
constexpr int kTickLength = 4;
constexpr int kLabelGap = 2;
// The labels of a vertical axis take at most a fifth of the chart's width, and
// the room kept for the last label of a horizontal axis past the plot's right
// edge at most a tenth: the plot keeps the rest, whatever the values.
constexpr int kLargestLabelShare = 5;
constexpr int kLargestOverhangShare = 10;

} // namespace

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
    // The labels of a vertical axis take the room they need, but never so much
    // that the plot is squeezed: wider labels are shortened.
    const int labelRoom = std::max(1, all.width() / kLargestLabelShare);
    auto labelWidth = [this, &ranges, labelRoom](TAxisIndex axis, int length) {
        const QFontMetrics metrics(axes_[axis].LabelsFont);
        int width = 0;
        for (const TTick& tick : LabelledTicks(axis, ranges[axis], length, metrics.height() + 4))
            width = std::max(width, metrics.horizontalAdvance(tick.Text));
        return std::min(width, labelRoom);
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
    const TChartAxis& a = axes_[axis];
    std::vector<TTick> ticks;
    for (double value : a.Ticks(range, length, spacing)) {
        QString text = a.LabelText(value, LabelLocale());
        // Two ticks that read the same would only stack one label on another.
        if (!ticks.empty() && ticks.back().Text == text)
            continue;
        ticks.push_back(TTick{value, std::move(text)});
    }
    return ticks;
}

std::vector<TChart::TTick> TChart::HorizontalTicks(TAxisIndex axis, const TAxisRange& range, int length) const
{
    // Labels side by side need their width and a gap; the widest label decides,
    // and it is only known once the ticks are.
    const TChartAxis& a = axes_[axis];
    const QFontMetrics metrics(a.LabelsFont);
    int spacing = std::max(metrics.horizontalAdvance(a.LabelText(range.Min, LabelLocale())),
                           metrics.horizontalAdvance(a.LabelText(range.Max, LabelLocale())));
    std::vector<TTick> ticks;
    for (int attempt = 0; attempt < 4; ++attempt) {
        ticks = LabelledTicks(axis, range, length, spacing + 12);
        int widest = 0;
        for (const TTick& tick : ticks)
            widest = std::max(widest, metrics.horizontalAdvance(tick.Text));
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
    const TAxisMapping mapping = vertical ? TAxisMapping::Vertical(range, plot_.top(), plot_.height())
                                          : TAxisMapping::Horizontal(range, plot_.left(), plot_.width());
    // Ticks stand where their values are; rounding in a view only a few doubles
    // wide must not put one outside the plot.
    struct TPlaced
    {
        int Pixel;
        double Value;
        QString Text;
    };
    std::vector<TPlaced> ticks;
    for (TTick& tick : vertical ? LabelledTicks(axis, range, length, metrics.height() + 4)
                                : HorizontalTicks(axis, range, length)) {
        const double position = std::floor(mapping.Pixel(tick.Value));
        const bool inside = vertical ? position >= plot_.top() && position <= plot_.bottom()
                                     : position >= plot_.left() && position <= plot_.right();
        if (inside)
            ticks.push_back(TPlaced{static_cast<int>(position), tick.Value, std::move(tick.Text)});
    }

    if (a.GridVisible && AxisInUse(axis)) {
        painter.setPen(QPen(QColor(128, 128, 128), 0, Qt::DotLine));
        for (const TPlaced& tick : ticks) {
            const int p = tick.Pixel;
            if (vertical)
                painter.drawLine(plot_.left(), p, plot_.right(), p);
            else
                painter.drawLine(p, plot_.top(), p, plot_.bottom());
        }
    }

    painter.setPen(Qt::black);
    painter.setFont(a.LabelsFont);
    int lastLabelEnd = INT_MIN;
    for (const TPlaced& tick : ticks) {
        const int p = tick.Pixel;
        QString text = tick.Text;
        int width = metrics.horizontalAdvance(text);
        const int room = axis == kLeft ? leftLabelWidth_ : axis == kRight ? rightLabelWidth_ : width;
        if (width > room && !a.DateTimeLabels) {
            // Too long for the room the plot leaves: the general form is
            // shorter for the round values of ticks, and what still does not
            // fit is cut.
            text = FormatGeneral(tick.Value, LabelLocale());
            if (metrics.horizontalAdvance(text) > room)
                text = metrics.elidedText(text, Qt::ElideRight, room);
            width = metrics.horizontalAdvance(text);
        }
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
