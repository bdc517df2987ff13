// The logarithmic scale of the error charts, as both editions draw it: values
// to pixels through their logarithms (zero and below at the plot's bottom
// edge), ranges of whole decades, ticks at 1, 2 and 5 times the powers of ten
// where they fit, labels in the axis' format, and each scale's own view.

#include "AxisRule.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

namespace {

std::vector<double> Values(const std::vector<TDecimalTick>& ticks)
{
    std::vector<double> values;
    for (const TDecimalTick& t : ticks)
        values.push_back(t.Value);
    return values;
}

} // namespace

TEST(LogScale, ValuesStandAtTheirLogarithmsAndZeroAtTheBottomEdge)
{
    // 10^-7 .. 10^-3 on a plot 101 pixels high from pixel 20: a decade every 25 pixels.
    const TAxisMapping v = TAxisMapping::Vertical(TAxisRange{-7, -3}, 20, 101, true);
    EXPECT_DOUBLE_EQ(v.Pixel(1e-3), 20.5);
    EXPECT_DOUBLE_EQ(v.Pixel(1e-7), 120.5);
    EXPECT_NEAR(v.Pixel(1e-5), 70.5, 1e-9);
    EXPECT_NEAR(v.Pixel(std::sqrt(10.0) * 1e-5), 58.0, 1e-9);
    for (const double low : {0.0, -0.0, -1e-4, -1e300})
        EXPECT_DOUBLE_EQ(v.Pixel(low), 120.5) << low;
    EXPECT_TRUE(std::isnan(v.Pixel(std::numeric_limits<double>::quiet_NaN())));
    // The coordinate at a pixel is the logarithm: a zoom's rectangle gives a range of logarithms.
    EXPECT_NEAR(v.Value(70.5), -5.0, 1e-12);
    // A linear axis of the same range is untouched by the scale.
    const TAxisMapping linear = TAxisMapping::Vertical(TAxisRange{-7, -3}, 20, 101);
    EXPECT_DOUBLE_EQ(linear.Pixel(-5), 70.5);
    EXPECT_DOUBLE_EQ(linear.Pixel(0), 20.5 - 3 * 25);
}

TEST(LogScale, TheRangeIsWholeDecadesAboutTheValuesAboveZero)
{
    TAxisRule axis;
    axis.SetLogarithmic(true);
    const struct
    {
        const char* What;
        std::vector<double> Data;
        TAxisRange Expected;
    } cases[] = {
        {"errors with the seed's zero", {0.0, 3.6e-4, 2.2e-7, 1e-5}, {-7, -3}},
        {"on powers of ten exactly", {1e-6, 1e-3}, {-6, -3}},
        {"one value", {2.5e-5}, {-5, -4}},
        {"above one", {0.5, 420.0}, {-1, 3}},
        {"negatives and zeros only", {0.0, -1.0}, {-1, 0}},
        {"nothing", {}, {-1, 0}},
    };
    for (const auto& c : cases) {
        TDataExtent extent;
        for (const double value : c.Data)
            extent.Include(value);
        EXPECT_EQ(axis.Resolve(extent), c.Expected) << c.What;
    }
    // An extent made of others keeps their least value above zero.
    TDataExtent a, b, both;
    a.Include(0.0);
    a.Include(1e-2);
    b.Include(0.0);
    b.Include(5e-9);
    b.Include(1e-8);
    both.Include(a);
    both.Include(b);
    EXPECT_EQ(both.MinPositive, 5e-9);
    EXPECT_EQ(axis.Resolve(both), (TAxisRange{-9, -2}));
}

TEST(LogScale, TicksAtOneTwoAndFiveTimesThePowersOfTenWhereTheyFit)
{
    TAxisRule axis;
    axis.SetLogarithmic(true);
    const TAxisRange range{-7, -3};
    // Room for every one of them: 1, 2 and 5 in each decade, up to 10^-3.
    EXPECT_EQ(Values(axis.DecimalTicks(range, 400, 20)),
              (std::vector<double>{1e-7, 2e-7, 5e-7, 1e-6, 2e-6, 5e-6, 1e-5, 2e-5, 5e-5, 1e-4, 2e-4, 5e-4, 1e-3}));
    // Room for five, or for nine (not the thirteen): the powers of ten.
    for (const int length : {100, 220})
        EXPECT_EQ(Values(axis.DecimalTicks(range, length, 25)), (std::vector<double>{1e-7, 1e-6, 1e-5, 1e-4, 1e-3}))
            << length;
    // Room for two: every other power.
    EXPECT_EQ(Values(axis.DecimalTicks(range, 50, 25)), (std::vector<double>{1e-6, 1e-4}));
    // Zoomed inside a decade: round values there, still in order and inside.
    const std::vector<double> inside = Values(axis.DecimalTicks(TAxisRange{std::log10(2.1e-5), std::log10(8.3e-5)}, 100, 20));
    ASSERT_GE(inside.size(), 2u);
    EXPECT_GE(inside.front(), 2.1e-5);
    EXPECT_LE(inside.back(), 8.3e-5);
    EXPECT_TRUE(std::is_sorted(inside.begin(), inside.end()));
    // A range of coordinates beyond the doubles gives no ticks rather than infinities.
    EXPECT_TRUE(axis.DecimalTicks(TAxisRange{300, 400}, 400, 20).empty());
}

TEST(LogScale, LabelsAreInTheAxisFormat)
{
    TAxisRule axis;
    axis.SetLogarithmic(true);
    axis.ValueFormat = "#,##0.########";
    const TScaleSymbols russian{",", "\u00a0", "-"};
    std::vector<std::string> texts;
    for (const TAxisRule::TTextTick& tick : axis.TextTicks(TAxisRange{-6, 0}, 200, 25, russian))
        texts.push_back(tick.Text);
    EXPECT_EQ(texts, (std::vector<std::string>{"0,000001", "0,00001", "0,0001", "0,001", "0,01", "0,1", "1"}));
    // Mapped through the log mapping, the ticks stand a decade apart.
    const TAxisMapping v = TAxisMapping::Vertical(TAxisRange{-6, 0}, 0, 121, true);
    const std::vector<TPlacedTick> placed =
        PlaceTicks(axis.TextTicks(TAxisRange{-6, 0}, 121, 15, russian), v, true, 0, 120, 200, 60, 13,
                   [](const std::string& text) { return static_cast<int>(text.size()) * 6; });
    ASSERT_EQ(placed.size(), 7u);
    for (std::size_t i = 0; i < placed.size(); ++i)
        EXPECT_EQ(placed[i].Pixel, 120 - 20 * static_cast<int>(i)) << placed[i].Text;
}

TEST(LogScale, EachScaleKeepsItsOwnView)
{
    TAxisRule axis;
    TDataExtent data;
    data.Include(1e-6);
    data.Include(1e-3);
    const TAxisRange linearWhole = axis.Resolve(data);
    axis.SetViewRange(TAxisRange{0.0001, 0.0002});
    axis.SetLogarithmic(true);
    EXPECT_EQ(axis.Resolve(data), (TAxisRange{-6, -3}));  // the log scale comes whole
    axis.SetViewRange(TAxisRange{-5, -4});
    axis.SetLogarithmic(false);
    EXPECT_EQ(axis.Resolve(data), (TAxisRange{0.0001, 0.0002}));  // the linear zoom is back
    axis.SetLogarithmic(true);
    EXPECT_EQ(axis.Resolve(data), (TAxisRange{-5, -4}));
    axis.ClearViewRange();
    axis.SetLogarithmic(false);
    axis.ClearViewRange();
    EXPECT_EQ(axis.Resolve(data), linearWhole);
}
