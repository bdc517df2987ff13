// The chart layout rule alone (ChartLayout.h), with made-up text measures:
// the places the scenario table does not reach (a legend beside the plot or
// above it, a legend that wraps or has no room, a wide last label).

#include "ChartLayout.h"

#include <gtest/gtest.h>

#include <array>

namespace {

constexpr int kWidth = 400;
constexpr int kTitleHeight = 17;
constexpr int kLabelHeight = 12;
constexpr int kLeftLabels = 30;

// A chart with a title, left and bottom axes and two legend entries 100 and 80 pixels wide.
TChartParts Chart(int width, int height, TLegendAlignment legend, int lastLabel = 10)
{
    TChartParts parts;
    parts.Width = width;
    parts.Height = height;
    parts.TitleHeight = kTitleHeight;
    parts.Legend = true;
    parts.LegendAlignment = legend;
    parts.LegendTexts = TLegendTexts{12, 10, {100, 80}};
    parts.AxisShown[csLeft] = parts.AxisShown[csBottom] = true;
    parts.LabelHeight.fill(kLabelHeight);
    parts.VerticalLabelWidth = [](TChartSide, int) { return kLeftLabels; };
    parts.LastLabelWidth = [lastLabel](TChartSide) { return lastLabel; };
    return parts;
}

int Right(const TLayoutBox& box)
{
    return box.Left + box.Width;
}

int Bottom(const TLayoutBox& box)
{
    return box.Top + box.Height;
}

constexpr int kBelowTitle = 4 + kTitleHeight + 2;
constexpr int kAxisRoom = 4 + 2;
// The legend in one column: the widest entry (symbol, gap, 100) and the padding; two lines of 14.
const TLayoutBox kColumn{0, 0, 16 + 4 + 100 + 8, 2 * 14 + 8};

TEST(ChartLayout, ALegendBesideThePlotTakesItsWidthFromThatSide)
{
    const TChartLayout right = LayOutChart(Chart(kWidth, 200, laRight));
    EXPECT_EQ(right.Legend, (TLayoutBox{kWidth - 4 - kColumn.Width, kBelowTitle, kColumn.Width, kColumn.Height}));
    EXPECT_EQ(Right(right.Plot), right.Legend.Left - 6);
    EXPECT_EQ(right.Plot.Left, 4 + kLeftLabels + kAxisRoom + 1);

    const TChartLayout left = LayOutChart(Chart(kWidth, 200, laLeft));
    EXPECT_EQ(left.Legend, (TLayoutBox{4, kBelowTitle, kColumn.Width, kColumn.Height}));
    EXPECT_EQ(left.Plot.Left, Right(left.Legend) + 6 + kLeftLabels + kAxisRoom + 1);
    // The last bottom label (10 wide) hangs 5 past the plot: one pixel more than the margin.
    EXPECT_EQ(Right(left.Plot), kWidth - 5);
    // The plot's top and bottom are the same whichever side the legend is on.
    EXPECT_EQ(left.Plot.Top, right.Plot.Top);
    EXPECT_EQ(Bottom(left.Plot), Bottom(right.Plot));
    EXPECT_EQ(left.Plot.Top, kBelowTitle + kLabelHeight / 2);
    EXPECT_EQ(Bottom(left.Plot), 200 - 4 - kAxisRoom - kLabelHeight);
}

TEST(ChartLayout, ALegendBelowOrAboveWrapsIntoRowsAndIsCentred)
{
    // 120 + 12 + 100 fit in a row of a wide chart.
    const TChartLayout wide = LayOutChart(Chart(kWidth, 200, laBottom));
    const int rowWidth = 120 + 12 + 100 + 8;
    EXPECT_EQ(wide.Legend, (TLayoutBox{4 + (kWidth - 8 - rowWidth) / 2, 200 - 4 - 22, rowWidth, 22}));
    EXPECT_EQ(Bottom(wide.Plot), wide.Legend.Top - 4 - kAxisRoom - kLabelHeight);
    const auto row = PlaceLegendEntries(wide.Legend, Chart(kWidth, 200, laBottom).LegendTexts, true);
    ASSERT_EQ(row.size(), 2u);
    // Symbols 7 high (ascent less 3) in the middle of a line of 14; the title 4 past the symbol.
    EXPECT_EQ(row[0].Symbol, (TLayoutBox{wide.Legend.Left + 4, wide.Legend.Top + 4 + 3, 16, 7}));
    EXPECT_EQ(row[0].Text.Left, row[0].Symbol.Left + 20);
    EXPECT_EQ(row[0].Text.Top, wide.Legend.Top + 4);
    EXPECT_EQ(row[1].Symbol, (TLayoutBox{row[0].Symbol.Left + 120 + 12, row[0].Symbol.Top, 16, 7}));

    // In a narrow one they take a row each.
    const TChartLayout narrow = LayOutChart(Chart(200, 200, laBottom));
    EXPECT_EQ(narrow.Legend, (TLayoutBox{4 + (192 - kColumn.Width) / 2, 200 - 4 - kColumn.Height, kColumn.Width, kColumn.Height}));
    const auto rows = PlaceLegendEntries(narrow.Legend, Chart(200, 200, laBottom).LegendTexts, true);
    EXPECT_EQ(rows[1].Symbol.Left, rows[0].Symbol.Left);
    EXPECT_EQ(rows[1].Symbol.Top, rows[0].Symbol.Top + 14);

    const TChartLayout top = LayOutChart(Chart(kWidth, 200, laTop));
    EXPECT_EQ(top.Legend.Top, kBelowTitle);
    EXPECT_EQ(top.Plot.Top, kBelowTitle + 22 + 4 + kLabelHeight / 2);
    EXPECT_EQ(Bottom(top.Plot), 200 - 4 - kAxisRoom - kLabelHeight);
}

TEST(ChartLayout, ALegendWithoutRoomIsLeftOutAndThePlotKeepsTheRoom)
{
    // Below: the plot must keep its axis' labels and three label heights besides.
    const int needs = kAxisRoom + kLabelHeight + 3 * kLabelHeight;
    const int fits = kBelowTitle + 22 + 4 + needs + 4;
    EXPECT_FALSE(LayOutChart(Chart(kWidth, fits, laBottom)).Legend.Empty());
    const TChartLayout without = LayOutChart(Chart(kWidth, fits - 1, laBottom));
    EXPECT_TRUE(without.Legend.Empty());
    EXPECT_EQ(Bottom(without.Plot), fits - 1 - 4 - kAxisRoom - kLabelHeight);

    // Beside: the legend's column must fit between the title and the bottom margin.
    const int tall = kBelowTitle + kColumn.Height + 4;
    EXPECT_FALSE(LayOutChart(Chart(kWidth, tall, laRight)).Legend.Empty());
    const TChartLayout beside = LayOutChart(Chart(kWidth, tall - 1, laRight));
    EXPECT_TRUE(beside.Legend.Empty());
    EXPECT_EQ(Right(beside.Plot), kWidth - 5);
}

TEST(ChartLayout, TheLastLabelOfAHorizontalAxisHangsPastThePlotUpToATenthOfTheChart)
{
    TChartParts parts = Chart(kWidth, 200, laBottom, 60);
    parts.Legend = false;
    EXPECT_EQ(Right(LayOutChart(parts).Plot), kWidth - 30);
    parts = Chart(kWidth, 200, laBottom, 200);
    parts.Legend = false;
    EXPECT_EQ(Right(LayOutChart(parts).Plot), kWidth - kWidth / 10);
    // Without labels beside it, the plot keeps as much room on its left.
    parts.VerticalLabelWidth = [](TChartSide, int) { return 0; };
    EXPECT_EQ(LayOutChart(parts).Plot.Left, kWidth / 10);
}

} // namespace

// A tick and its label beside each side of a plot at 40..339 by 20..119,
// whose frame is the pixel line around it: ticks of kAxisTickLength pixels
// and labels kAxisLabelGap beyond, as both editions draw them.
TEST(AxisMarks, TicksAndLabelsStandBesideTheFrame)
{
    const TLayoutBox plot{40, 20, 300, 100};
    const struct
    {
        TChartSide Side;
        int Pixel, LabelStart;
        TAxisMark Expected;
    } cases[] = {
        {csLeft, 50, 44, {35, 50, 38, 50, {13, 44, 20, 12}}},
        {csRight, 50, 44, {341, 50, 344, 50, {347, 44, 20, 12}}},
        {csTop, 100, 90, {100, 19, 100, 15, {90, 1, 20, 12}}},
        {csBottom, 100, 90, {100, 120, 100, 124, {90, 126, 20, 12}}},
    };
    for (const auto& c : cases) {
        const TAxisMark mark = AxisMarkOf(c.Side, plot, c.Pixel, c.LabelStart, 20, 12);
        EXPECT_EQ((std::array{mark.X0, mark.Y0, mark.X1, mark.Y1}),
                  (std::array{c.Expected.X0, c.Expected.Y0, c.Expected.X1, c.Expected.Y1}))
            << c.Side;
        EXPECT_EQ(mark.Label, c.Expected.Label) << c.Side;
    }
}
