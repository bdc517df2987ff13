// The chart's layout (title, legend, axes and plot: the rule of ChartLayout.h,
// told the window's fonts) and the drawing of its axes.

#include "Chart.h"

#include "ChartLayout.h"
#include "PixelLines.h"
#include "ValueFormat.h"

#include <QFontMetrics>
#include <QPainter>

#include <algorithm>
#include <string>

namespace {

// The size counts pixels: Left 10 and Width 5 cover pixels 10 to 14, so right() is 14.
QRect RectOf(const TLayoutBox& box)
{
    return QRect(box.Left, box.Top, box.Width, box.Height);
}

} // namespace

// The axis is found by its address, so a copy of one of the chart's axes gets the empty list. The
// reference is to the live list, which the next layout clears.
const std::vector<TChart::TDrawnLabel>& TChart::DrawnLabels(const TChartAxis& axis) const
{
    // Static, so that the reference returned for an unknown axis stays valid.
    static const std::vector<TDrawnLabel> none;
    for (int index = 0; index < kAxisCount; ++index)
        if (&axes_[index] == &axis)
            return drawnLabels_[index];
    return none;
}

// Measures the texts in their fonts, lets LayOutChart divide the widget, and keeps the resulting
// boxes. DrawAxis reads plot_ and the label widths set here, so a layout must come before any
// drawing of the axes.
void TChart::LayOut(const TRanges& ranges)
{
    // The rule numbers the sides as the chart numbers its axes.
    static_assert(int(kLeft) == csLeft && int(kRight) == csRight && int(kTop) == csTop && int(kBottom) == csBottom);
    // DrawAxis empties only the list of the axis it draws, so without this an axis no longer drawn
    // would keep reporting its old labels.
    for (std::vector<TDrawnLabel>& labels : drawnLabels_)
        labels.clear();
    const QRect all = rect();
    TChartParts parts;
    parts.Width = all.width();
    parts.Height = all.height();
    if (title_.Visible && !title_.Text.isEmpty())
        parts.TitleHeight = QFontMetrics(title_.Font).height();
    const auto entries = LegendEntries();
    parts.Legend = legend_.Visible && !entries.empty();
    parts.LegendAlignment = legend_.Alignment;
    parts.LegendTexts = legend_.TextsOf(entries);
    for (int axis = 0; axis < kAxisCount; ++axis) {
        parts.AxisShown[axis] = AxisShown(static_cast<TAxisIndex>(axis));
        parts.LabelHeight[axis] = QFontMetrics(axes_[axis].LabelsFont).height();
    }
    // The labels of a vertical axis take the room they need, but never so much
    // that the plot is squeezed: a label wider still is left out, never cut.
    parts.VerticalLabelWidth = [this, &ranges, &all](TChartSide side, int length) {
        // The length comes from the layout rule, not from plot_, which still holds the previous
        // layout while this runs.
        const TAxisIndex axis = static_cast<TAxisIndex>(side);
        const QFontMetrics metrics(axes_[axis].LabelsFont);
        std::vector<TChartAxis::TTextTick> ticks;
        // The tick spacing must be the one DrawAxis uses, or the room would be measured for other
        // labels than those drawn.
        for (const TTick& tick : LabelledTicks(axis, ranges[axis], length, VerticalTickSpacing(metrics.height())))
            ticks.push_back(TChartAxis::TTextTick{tick.Value, tick.Text.toStdString()});
        // The rule deals in std::string, so each text goes back to a QString to be measured in the
        // axis' font.
        return VerticalLabelWidth(ticks, all.width(), [&metrics](const std::string& text) {
            return metrics.horizontalAdvance(QString::fromStdString(text));
        });
    };
    parts.LastLabelWidth = [this, &ranges, &all](TChartSide side) {
        const TAxisIndex axis = static_cast<TAxisIndex>(side);
        // The plot's width is not settled yet either, so the ticks are worked out over the whole
        // widget's width.
        const std::vector<TTick> ticks = HorizontalTicks(axis, ranges[axis], all.width());
        return ticks.empty() ? 0 : QFontMetrics(axes_[axis].LabelsFont).horizontalAdvance(ticks.back().Text);
    };
    const TChartLayout layout = LayOutChart(parts);
    titleRect_ = RectOf(layout.Title);
    legendRect_ = RectOf(layout.Legend);
    plot_ = RectOf(layout.Plot);
    // Kept for DrawAxis, which passes them to PlaceTicks when it places the labels.
    leftLabelWidth_ = layout.LeftLabelWidth;
    rightLabelWidth_ = layout.RightLabelWidth;
}

std::vector<TChart::TTick> TChart::LabelledTicks(TAxisIndex axis, const TAxisRange& range, int length,
                                                 int spacing) const
{
    // Labels longer than the room for them (a share of the chart's width beside
    // the plot, half the axis along it) take the shorter form if there is one.
    const TChartAxis& a = axes_[axis];
    const bool vertical = axis == kLeft || axis == kRight;
    // The width of a 0 in the label font lets LongestLabel express room in pixels as a number of
    // characters.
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
    // The same limit as LabelledTicks sets for a horizontal axis: half its length, counted in
    // digits of the label font.
    const int longest = LongestLabel(false, width(), length, kHorizontalLabelGap, metrics.horizontalAdvance(QLatin1Char('0')));
    std::vector<TTick> ticks;
    // Each candidate is measured as Shown writes it, because the locale's digits can be wider or
    // narrower than those of the rule's own text.
    for (const TChartAxis::TTextTick& tick :
         a.HorizontalTextTicks(range, length, kHorizontalLabelGap, NumberSymbolsOf(locale), longest,
                               [&](const std::string& text) { return metrics.horizontalAdvance(a.Shown(text, locale)); }))
        ticks.push_back(TTick{tick.Value, a.Shown(tick.Text, locale)});
    return ticks;
}

// Works out the ticks again for the final plot, places them, then draws the grid lines, the tick
// marks and the labels, and records each label drawn for DrawnLabels.
void TChart::DrawAxis(QPainter& painter, TAxisIndex axis, const TAxisRange& range)
{
    const TChartAxis& a = axes_[axis];
    const QLocale locale = LabelLocale();
    const QFontMetrics metrics(a.LabelsFont);
    const bool vertical = axis == kLeft || axis == kRight;
    const int length = vertical ? plot_.height() : plot_.width();
    const TAxisMapping mapping = vertical ? TAxisMapping::Vertical(range, plot_.top(), plot_.height(), a.Logarithmic)
                                          : TAxisMapping::Horizontal(range, plot_.left(), plot_.width(), a.Logarithmic);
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
    // An axis that AxisInUse rejects gets no grid lines, but its marks and labels are still drawn
    // below.
    if (a.GridVisible && AxisInUse(axis)) {
        lines.SetPen(QPen(QColor(128, 128, 128), 0, Qt::DotLine));
        // Grid lines follow all placed ticks, including those whose label was left out.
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
    // Starting afresh keeps a second drawing after the same layout from listing the labels twice.
    drawn.clear();
    for (const TPlacedTick& tick : placed) {
        // A tick without a LabelStart still gets its mark. The 0 only fills the argument then, as
        // the label box is not used.
        const TAxisMark mark = AxisMarkOf(static_cast<TChartSide>(axis),
                                          TLayoutBox{plot_.left(), plot_.top(), plot_.width(), plot_.height()},
                                          tick.Pixel, tick.LabelStart.value_or(0), tick.Width, height);
        lines.Line(mark.X0, mark.Y0, mark.X1, mark.Y1);
        const QRect box = tick.LabelStart ? RectOf(mark.Label) : QRect();
        if (box.isEmpty())
            continue;
        const QString text = QString::fromStdString(tick.Text);
        // drawText clips to its rectangle, so two pixels of slack on the right keep the last glyph
        // whole. The recorded box stays without them.
        painter.drawText(box.adjusted(0, 0, 2, 0), Qt::AlignLeft | Qt::AlignVCenter, text);
        drawn.push_back(TDrawnLabel{tick.Value, text, box});
    }
}
