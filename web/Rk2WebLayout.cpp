// The page's chart layout through the desktop's layout rule
// (chart/ChartLayout.*): where the title, the legend and its
// entries, the axes' labels and the plot go. The page measures its texts
// (their widths through Module.textWidth, as for the axes) and draws each
// part where this puts it.

#include "ChartLayout.h"
#include "Rk2WebAxes.h"

#include <emscripten/emscripten.h>

#include <vector>

namespace
{

struct TLaidAxis
{
    int Axis = -1;  // the page's axis number; -1: no axis on that side
    TAxisRange Range;
};
TLaidAxis LaidAxes[csSideCount];
TChartParts Parts;
std::vector<int> Laid;

void Put(const TLayoutBox& box)
{
    Laid.insert(Laid.end(), {box.Left, box.Top, box.Width, box.Height});
}

} // namespace

extern "C" {

// Starts a chart's layout: its size, its title's font height (0: no title),
// its legend's place (0 left, 1 right, 2 top, 3 bottom; -1: none) and font.
EMSCRIPTEN_KEEPALIVE void rk2_layout_begin(int width, int height, int titleHeight, int legend, int legendFontHeight,
                                           int legendFontAscent)
{
    Parts = TChartParts{};
    Parts.Width = width;
    Parts.Height = height;
    Parts.TitleHeight = titleHeight;
    Parts.Legend = legend >= 0;
    Parts.LegendAlignment = legend >= 0 ? static_cast<TLegendAlignment>(legend) : laBottom;
    Parts.LegendTexts = TLegendTexts{legendFontHeight, legendFontAscent, {}};
    for (TLaidAxis& axis : LaidAxes)
        axis = TLaidAxis{};
}

// The next legend entry's title width.
EMSCRIPTEN_KEEPALIVE void rk2_layout_legend_entry(int titleWidth)
{
    Parts.LegendTexts.TitleWidths.push_back(titleWidth);
}

// The axis shown on a side (0 left, 1 right, 2 top, 3 bottom), the range it
// shows and its labels' height.
EMSCRIPTEN_KEEPALIVE void rk2_layout_axis(int side, int axis, double min, double max, int labelHeight)
{
    if (side < 0 || side >= csSideCount)
        return;
    LaidAxes[side] = TLaidAxis{axis, TAxisRange{min, max}};
    Parts.AxisShown[side] = true;
    Parts.LabelHeight[side] = labelHeight;
}

// Lays the chart out; the result is ints: the title's box, the legend's, the
// plot's (left, top, width, height each), the left and right axes' label
// widths, then each legend entry's symbol box and text box.
EMSCRIPTEN_KEEPALIVE const int* rk2_layout_end()
{
    Parts.VerticalLabelWidth = [](TChartSide side, int plotHeight) {
        const TLaidAxis& a = LaidAxes[side];
        return AxisLabelWidth(a.Axis, a.Range, plotHeight, Parts.Width, Parts.LabelHeight[side]);
    };
    Parts.LastLabelWidth = [](TChartSide side) {
        const TLaidAxis& a = LaidAxes[side];
        return AxisLastLabelWidth(a.Axis, a.Range, Parts.Width, Parts.Width);
    };
    const TChartLayout layout = LayOutChart(Parts);
    Laid.clear();
    Put(layout.Title);
    Put(layout.Legend);
    Put(layout.Plot);
    Laid.push_back(layout.LeftLabelWidth);
    Laid.push_back(layout.RightLabelWidth);
    const bool horizontal = Parts.LegendAlignment == laBottom || Parts.LegendAlignment == laTop;
    if (!layout.Legend.Empty())
        for (const TLegendEntryPlace& place : PlaceLegendEntries(layout.Legend, Parts.LegendTexts, horizontal)) {
            Put(place.Symbol);
            Put(place.Text);
        }
    return Laid.data();
}

} // extern "C"
