#pragma once
// Where a chart's parts go, in plain C++ so that every front end lays its
// charts out alike: the title above, the legend and its entries, the room
// the axes' ticks and labels take round the plot, and the plot itself.
// Sizes of texts are asked of the front end, which measures its own fonts.

#include <array>
#include <functional>
#include <vector>

// Pixels from Left, Top; Width by Height of them.
struct TLayoutBox
{
    int Left = 0;
    int Top = 0;
    int Width = 0;
    int Height = 0;

    bool Empty() const { return Width <= 0 || Height <= 0; }
    bool operator==(const TLayoutBox&) const = default;
};

// The sides of a chart, in the order its axes are numbered.
enum TChartSide { csLeft, csRight, csTop, csBottom, csSideCount };
enum TLegendAlignment { laLeft, laRight, laTop, laBottom };

// A tick runs this far out of the plot's frame; its label begins a gap beyond it.
constexpr int kAxisTickLength = 4;
constexpr int kAxisLabelGap = 2;

// Where a tick at pixel (along its axis) and its label go beside the plot:
// the tick from (X0, Y0) to (X1, Y1), both pixels included, and the label's
// box, labelStart along the axis (its top or left edge), labelWidth by
// labelHeight. The plot's frame is the pixel line just around plot.
struct TAxisMark
{
    int X0, Y0, X1, Y1;
    TLayoutBox Label;
};
TAxisMark AxisMarkOf(TChartSide side, const TLayoutBox& plot, int pixel, int labelStart, int labelWidth,
                     int labelHeight);

// ---- The legend: one entry a series, a symbol and the series' title.
constexpr int kLegendPadding = 4;  // inside the frame
constexpr int kLegendSymbolWidth = 16;
constexpr int kLegendSymbolGap = 4;  // between symbol and text
constexpr int kLegendEntryGap = 12;  // between entries of one row

// The legend's measures: its font's height and ascent, and the width of each title.
struct TLegendTexts
{
    int FontHeight = 0;
    int FontAscent = 0;
    std::vector<int> TitleWidths;
};

// The entries (their numbers) row by row: side by side while they fit in
// innerWidth when horizontal (the legend above or below the plot), else one a row.
std::vector<std::vector<int>> LegendRows(const TLegendTexts& texts, int innerWidth, bool horizontal);
// The legend's box for its entries, no wider than maxWidth (zero with none).
TLayoutBox LegendSize(const TLegendTexts& texts, int maxWidth, bool horizontal);

struct TLegendEntryPlace
{
    TLayoutBox Symbol;  // framed, filled with the series' colour
    TLayoutBox Text;    // the title, at its left and in the middle of its height
};
// Where each entry goes in the legend's box.
std::vector<TLegendEntryPlace> PlaceLegendEntries(const TLayoutBox& box, const TLegendTexts& texts, bool horizontal);

// ---- The chart.
struct TChartParts
{
    int Width = 0;
    int Height = 0;
    int TitleHeight = 0;  // the title's font height; 0: no title
    bool Legend = false;  // shown, with entries
    TLegendAlignment LegendAlignment = laBottom;
    TLegendTexts LegendTexts;
    std::array<bool, csSideCount> AxisShown{};
    std::array<int, csSideCount> LabelHeight{};  // of each axis' labels
    // The width the labels of the vertical axis on side take beside a plot
    // plotHeight tall (VerticalLabelWidth, AxisRule.h).
    std::function<int(TChartSide side, int plotHeight)> VerticalLabelWidth;
    // The width of the last label of the horizontal axis on side.
    std::function<int(TChartSide side)> LastLabelWidth;
};

struct TChartLayout
{
    TLayoutBox Title;   // empty: none
    TLayoutBox Legend;  // empty: none (or no room for it)
    TLayoutBox Plot;    // inside the frame round it
    int LeftLabelWidth = 0;
    int RightLabelWidth = 0;
};

TChartLayout LayOutChart(const TChartParts& chart);
