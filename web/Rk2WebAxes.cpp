// The page's chart axes through the desktop's axis rule (chart/AxisRule.*):
// the range each axis shows, its ticks, their labels and where the labels go.
// Each axis is made from the result charts' table (rules/ChartSettings.*). The
// page only draws what these give; the widths of texts are asked of its
// canvas (Module.textWidth).

#include "Rk2WebAxes.h"

#include "AxisRule.h"
#include "ChartSettings.h"
#include "ReportRow.h"

#include <emscripten/emscripten.h>

#include <algorithm>
#include <climits>
#include <string>
#include <vector>

EM_JS(int, rk2_canvas_text_width, (const char* text), {
    return Module.textWidth(UTF8ToString(text));
});

namespace
{

std::vector<TAxisRule> Axes;

// What of the run's reports each axis shows: the report columns its series
// read, and whether an area stands on it (areas stand on zero, the seed of
// every error curve). Beside it, each column's extent over the run so far.
struct TAxisData
{
    std::vector<int> Columns;
    bool Area = false;
};
std::vector<TAxisData> AxisData;
TDataExtent ColumnExtents[kReportFields];
TScaleSymbols ScaleSymbols;
std::vector<TPlacedTick> Placed;
int Widest = 0;
double Range[2];

int TextWidth(const std::string& text)
{
    return rk2_canvas_text_width(text.c_str());
}

bool Known(int axis)
{
    return axis >= 0 && axis < static_cast<int>(Axes.size());
}

TDataExtent ExtentOf(const TAxisData& data)
{
    TDataExtent extent;
    for (int column : data.Columns)
        extent.Include(ColumnExtents[column]);
    if (data.Area)
        extent.Include(0.0);
    return extent;
}

// Widens a column's extent by a value; true when it grew.
bool Widen(TDataExtent& extent, double value)
{
    const TDataExtent before = extent;
    extent.Include(value);
    return extent.Any != before.Any || extent.Min != before.Min || extent.Max != before.Max
           || extent.MinPositive != before.MinPositive;
}

} // namespace

int AxisLabelWidth(int axis, const TAxisRange& range, int plotHeight, int chartWidth, int labelHeight)
{
    if (!Known(axis))
        return 0;
    const int longest = LongestLabel(true, chartWidth, plotHeight, kHorizontalLabelGap, TextWidth("0"));
    return VerticalLabelWidth(
        Axes[axis].TextTicks(range, plotHeight, VerticalTickSpacing(labelHeight), ScaleSymbols, longest), chartWidth,
        TextWidth);
}

int AxisLastLabelWidth(int axis, const TAxisRange& range, int length, int chartWidth)
{
    if (!Known(axis))
        return 0;
    const int gap = kHorizontalLabelGap;
    const int longest = LongestLabel(false, chartWidth, length, gap, TextWidth("0"));
    const std::vector<TAxisRule::TTextTick> ticks =
        Axes[axis].HorizontalTextTicks(range, length, gap, ScaleSymbols, longest, TextWidth);
    return ticks.empty() ? 0 : TextWidth(ticks.back().Text);
}

extern "C" {

// The symbols labels are written with (the browser's language).
EMSCRIPTEN_KEEPALIVE void rk2_scale_symbols(const char* decimalPoint, const char* groupSeparator, const char* minusSign)
{
    ScaleSymbols = {decimalPoint, groupSeparator, minusSign};
}

// A new axis of the named chart on a side (0 left, 1 right, 2 top, 3 bottom),
// set up as the table says; returns its number.
EMSCRIPTEN_KEEPALIVE int rk2_axis_new(const char* chart, int side)
{
    TAxisRule axis;
    if (const TChartSettings* settings = ChartSettingsOf(chart))
        for (const TAxisSettings& a : settings->Axes)
            if (a.Side == side)
                ApplyAxisSettings(axis, a);
    Axes.push_back(axis);
    AxisData.emplace_back();
    return static_cast<int>(Axes.size()) - 1;
}

// The report columns the axis shows (a bit each) and whether an area stands on it.
EMSCRIPTEN_KEEPALIVE void rk2_axis_columns(int axis, int columns, int area)
{
    if (!Known(axis))
        return;
    TAxisData& data = AxisData[axis];
    data.Columns.clear();
    for (int column = 0; column < kReportFields; ++column)
        if (columns & (1 << column))
            data.Columns.push_back(column);
    data.Area = area != 0;
}

// A new run: no column has an extent yet.
EMSCRIPTEN_KEEPALIVE void rk2_reports_clear()
{
    for (TDataExtent& extent : ColumnExtents)
        extent = TDataExtent{};
}

// A batch of the run's reports as the page takes it in. The automatic axes
// follow the data step by step, as the desktop's do: after every report that
// widens a column's extent each axis is resolved again, so the rule decides
// when a range moves exactly as it would one step at a time.
EMSCRIPTEN_KEEPALIVE void rk2_reports_take(const double* rows, int count)
{
    for (int i = 0; i < count; ++i)
    {
        const double* row = rows + i * kReportFields;
        bool grew = false;
        for (int column = 0; column < kReportFields; ++column)
            grew |= Widen(ColumnExtents[column], row[column]);
        if (!grew)
            continue;
        for (std::size_t axis = 0; axis < Axes.size(); ++axis)
            if (!AxisData[axis].Columns.empty())
                Axes[axis].Resolve(ExtentOf(AxisData[axis]));
    }
}

// The range the axis draws for the reports taken in so far: two doubles.
EMSCRIPTEN_KEEPALIVE const double* rk2_axis_range(int axis)
{
    const TAxisRange range = Known(axis) ? Axes[axis].Resolve(ExtentOf(AxisData[axis])) : TAxisRange{};
    Range[0] = range.Min;
    Range[1] = range.Max;
    return Range;
}

// Whether both bounds of the axis stand fixed.
EMSCRIPTEN_KEEPALIVE int rk2_axis_fixed(int axis)
{
    return Known(axis) && !Axes[axis].AutomaticMinimum && !Axes[axis].AutomaticMaximum;
}

EMSCRIPTEN_KEEPALIVE void rk2_axis_forget(int axis)
{
    if (Known(axis))
        Axes[axis].ForgetFit();
}

// Sets the view a zoom or a pan chose (set = 1), or undoes it.
EMSCRIPTEN_KEEPALIVE void rk2_axis_view(int axis, int set, double min, double max)
{
    if (!Known(axis))
        return;
    if (set)
        Axes[axis].SetViewRange(TAxisRange{min, max});
    else
        Axes[axis].ClearViewRange();
}

// Puts the axis on its logarithmic scale (on = 1) or back on the linear one;
// each scale keeps its own view (rk2_axis_view_now gives the one now shown).
EMSCRIPTEN_KEEPALIVE void rk2_axis_log(int axis, int on)
{
    if (Known(axis))
        Axes[axis].SetLogarithmic(on != 0);
}

// The axis' view now: three doubles, 1 when there is one, its min and max.
EMSCRIPTEN_KEEPALIVE const double* rk2_axis_view_now(int axis)
{
    static double view[3];
    const std::optional<TAxisRange> range = Known(axis) ? Axes[axis].ViewRange() : std::nullopt;
    view[0] = range ? 1 : 0;
    view[1] = range ? range->Min : 0;
    view[2] = range ? range->Max : 0;
    return view;
}

EMSCRIPTEN_KEEPALIVE int rk2_range_viewable(double min, double max)
{
    return ViewableRange(TAxisRange{min, max});
}

// The view an axis without data follows a zoom to: two doubles.
EMSCRIPTEN_KEEPALIVE const double* rk2_range_viewable_around(double min, double max)
{
    const TAxisRange range = ViewableAround(TAxisRange{min, max});
    Range[0] = range.Min;
    Range[1] = range.Max;
    return Range;
}

// The ticks of the axis over [min, max] on a plot plotLength pixels long from
// plotStart, in a chart chartWidth by chartHeight, labels labelHeight high;
// labelWidth is the room the layout left beside the plot for a vertical
// axis' labels (-1 while the layout is being found). Returns how many ticks
// there are; rk2_tick_* read them.
EMSCRIPTEN_KEEPALIVE int rk2_axis_place(int axis, double min, double max, int vertical, int plotStart,
                                        int plotLength, int chartWidth, int chartHeight, int labelWidth,
                                        int labelHeight)
{
    Placed.clear();
    Widest = 0;
    if (!Known(axis))
        return 0;
    const TAxisRule& rule = Axes[axis];
    const TAxisRange range{min, max};
    const int gap = kHorizontalLabelGap;
    const int longest = LongestLabel(vertical, chartWidth, plotLength, gap, TextWidth("0"));
    const std::vector<TAxisRule::TTextTick> ticks =
        vertical ? rule.TextTicks(range, plotLength, VerticalTickSpacing(labelHeight), ScaleSymbols, longest)
                 : rule.HorizontalTextTicks(range, plotLength, gap, ScaleSymbols, longest, TextWidth);
    const TAxisMapping mapping = vertical ? TAxisMapping::Vertical(range, plotStart, plotLength, rule.Logarithmic)
                                          : TAxisMapping::Horizontal(range, plotStart, plotLength, rule.Logarithmic);
    const int room = labelWidth < 0 ? VerticalLabelRoom(chartWidth) : labelWidth;
    Placed = PlaceTicks(ticks, mapping, vertical, plotStart, plotStart + plotLength - 1,
                        vertical ? chartHeight : chartWidth, room, labelHeight, TextWidth);
    Widest = VerticalLabelWidth(ticks, chartWidth, TextWidth);
    return static_cast<int>(Placed.size());
}

// The widest label of the last placing, no wider than a vertical axis' labels may be.
EMSCRIPTEN_KEEPALIVE int rk2_ticks_widest()
{
    return Widest;
}

EMSCRIPTEN_KEEPALIVE double rk2_tick_value(int index)
{
    return Placed.at(index).Value;
}

EMSCRIPTEN_KEEPALIVE const char* rk2_tick_text(int index)
{
    return Placed.at(index).Text.c_str();
}

EMSCRIPTEN_KEEPALIVE int rk2_tick_pixel(int index)
{
    return Placed.at(index).Pixel;
}

EMSCRIPTEN_KEEPALIVE int rk2_tick_width(int index)
{
    return Placed.at(index).Width;
}

// Where the tick's label starts along the axis, or INT_MIN when it is left off.
EMSCRIPTEN_KEEPALIVE int rk2_tick_label(int index)
{
    return Placed.at(index).LabelStart.value_or(INT_MIN);
}

} // extern "C"
