#include "ChartLayout.h"

#include <algorithm>

namespace {

constexpr int kMargin = 4;
// The room kept for the last label of a horizontal axis past the plot's right
// edge is at most a tenth of the chart's width: the plot keeps the rest,
// whatever the values (and the vertical axis' labels at most a third, AxisRule.h).
constexpr int kLargestOverhangShare = 10;
// A legend above or below the plot is shown only while the plot keeps this
// many label heights with it; one beside the plot, while the plot keeps half
// the width.
constexpr int kPlotHeightBesideLegend = 3;

int EntryWidth(const TLegendTexts& texts, int entry)
{
    return kLegendSymbolWidth + kLegendSymbolGap + texts.TitleWidths[entry];
}

} // namespace

std::vector<std::vector<int>> LegendRows(const TLegendTexts& texts, int innerWidth, bool horizontal)
{
    std::vector<std::vector<int>> rows;
    int used = 0;
    for (int entry = 0; entry < static_cast<int>(texts.TitleWidths.size()); ++entry) {
        const int width = EntryWidth(texts, entry);
        if (rows.empty() || !horizontal || used + kLegendEntryGap + width > innerWidth) {
            rows.emplace_back();
            used = width;
        } else {
            used += kLegendEntryGap + width;
        }
        rows.back().push_back(entry);
    }
    return rows;
}

TLayoutBox LegendSize(const TLegendTexts& texts, int maxWidth, bool horizontal)
{
    if (texts.TitleWidths.empty())
        return {};
    const int lineHeight = texts.FontHeight + 2;
    const auto rows = LegendRows(texts, maxWidth - 2 * kLegendPadding, horizontal);
    int width = 0;
    for (const auto& row : rows) {
        int rowWidth = 0;
        for (int entry : row)
            rowWidth += (rowWidth ? kLegendEntryGap : 0) + EntryWidth(texts, entry);
        width = std::max(width, rowWidth);
    }
    return TLayoutBox{0, 0, std::min(width + 2 * kLegendPadding, maxWidth),
                      static_cast<int>(rows.size()) * lineHeight + 2 * kLegendPadding};
}

std::vector<TLegendEntryPlace> PlaceLegendEntries(const TLayoutBox& box, const TLegendTexts& texts, bool horizontal)
{
    std::vector<TLegendEntryPlace> places(texts.TitleWidths.size());
    const int lineHeight = texts.FontHeight + 2;
    const int symbolHeight = std::max(6, texts.FontAscent - 3);
    int y = box.Top + kLegendPadding;
    for (const auto& row : LegendRows(texts, box.Width - 2 * kLegendPadding, horizontal)) {
        int x = box.Left + kLegendPadding;
        for (int entry : row) {
            places[entry].Symbol = TLayoutBox{x, y + (lineHeight - symbolHeight) / 2, kLegendSymbolWidth, symbolHeight};
            const int textLeft = x + kLegendSymbolWidth + kLegendSymbolGap;
            // The text may run to the frame's inner edge, past its measured width.
            places[entry].Text = TLayoutBox{textLeft, y, box.Left + box.Width - 1 - x, lineHeight};
            x += EntryWidth(texts, entry) + kLegendEntryGap;
        }
        y += lineHeight;
    }
    return places;
}

TChartLayout LayOutChart(const TChartParts& chart)
{
    TChartLayout layout;
    int top = kMargin;
    int bottom = chart.Height - kMargin;
    int left = kMargin;
    int right = chart.Width - kMargin;
    const auto& shown = chart.AxisShown;

    if (chart.TitleHeight > 0) {
        layout.Title = TLayoutBox{left, top, right - left, chart.TitleHeight};
        top += chart.TitleHeight + 2;
    }

    if (chart.Legend && !chart.LegendTexts.TitleWidths.empty()) {
        // Without room for it the legend is left out rather than laid over the
        // title or the plot's labels; it comes back when the chart grows.
        const int axisHeights = (shown[csTop] ? 1 : 0) + (shown[csBottom] ? 1 : 0);
        const int labelHeight = chart.LabelHeight[csLeft];
        const int plotNeeds =
            axisHeights * (kAxisTickLength + kAxisLabelGap + labelHeight) + kPlotHeightBesideLegend * labelHeight;
        const bool horizontal = chart.LegendAlignment == laBottom || chart.LegendAlignment == laTop;
        if (horizontal) {
            const TLayoutBox size = LegendSize(chart.LegendTexts, right - left, true);
            const int x = left + (right - left - size.Width) / 2;
            if (bottom - top - size.Height - 4 >= plotNeeds) {
                if (chart.LegendAlignment == laBottom) {
                    layout.Legend = TLayoutBox{x, bottom - size.Height, size.Width, size.Height};
                    bottom -= size.Height + 4;
                } else {
                    layout.Legend = TLayoutBox{x, top, size.Width, size.Height};
                    top += size.Height + 4;
                }
            }
        } else {
            const TLayoutBox size = LegendSize(chart.LegendTexts, (right - left) / 2, false);
            if (size.Height <= bottom - top) {
                if (chart.LegendAlignment == laRight) {
                    layout.Legend = TLayoutBox{right - size.Width, top, size.Width, size.Height};
                    right -= size.Width + 6;
                } else {
                    layout.Legend = TLayoutBox{left, top, size.Width, size.Height};
                    left += size.Width + 6;
                }
            }
        }
    }

    const int axisRoom = kAxisTickLength + kAxisLabelGap;
    if (shown[csTop])
        top += axisRoom + chart.LabelHeight[csTop];
    else
        top += chart.LabelHeight[csLeft] / 2;  // room for the top label of the vertical axes
    if (shown[csBottom])
        bottom -= axisRoom + chart.LabelHeight[csBottom];
    // Leave the horizontal axes room for half a label past the plot's right edge.
    int overhang = 0;
    for (TChartSide side : {csTop, csBottom})
        if (shown[side])
            overhang = std::max(overhang, std::min(chart.LastLabelWidth(side) / 2, chart.Width / kLargestOverhangShare));
    const int height = std::max(1, bottom - top);
    if (shown[csLeft]) {
        layout.LeftLabelWidth = chart.VerticalLabelWidth(csLeft, height);
        left += layout.LeftLabelWidth + axisRoom + 1;
    }
    if (shown[csRight]) {
        layout.RightLabelWidth = chart.VerticalLabelWidth(csRight, height);
        right -= layout.RightLabelWidth + axisRoom + 1;
    } else {
        right -= std::max(0, overhang - (chart.Width - right));
    }
    left = std::max(left, overhang);
    layout.Plot = TLayoutBox{left, top, std::max(1, right - left), height};
    return layout;
}

TAxisMark AxisMarkOf(TChartSide side, const TLayoutBox& plot, int pixel, int labelStart, int labelWidth,
                     int labelHeight)
{
    const int left = plot.Left, right = plot.Left + plot.Width - 1;
    const int top = plot.Top, bottom = plot.Top + plot.Height - 1;
    switch (side) {
    case csLeft:
        return {left - 1 - kAxisTickLength, pixel, left - 2, pixel,
                {left - 1 - kAxisTickLength - kAxisLabelGap - labelWidth, labelStart, labelWidth, labelHeight}};
    case csRight:
        return {right + 2, pixel, right + 1 + kAxisTickLength, pixel,
                {right + 2 + kAxisTickLength + kAxisLabelGap, labelStart, labelWidth, labelHeight}};
    case csTop: {
        const int end = top - 1 - kAxisTickLength;
        return {pixel, top - 1, pixel, end, {labelStart, end - kAxisLabelGap - labelHeight, labelWidth, labelHeight}};
    }
    case csBottom:
    case csSideCount:
        break;
    }
    const int end = bottom + 1 + kAxisTickLength;
    return {pixel, bottom + 1, pixel, end, {labelStart, end + kAxisLabelGap, labelWidth, labelHeight}};
}
