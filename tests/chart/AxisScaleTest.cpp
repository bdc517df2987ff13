// The scale of an axis in plain C++: ticks and their labels at every magnitude
// and every zoom depth, the shortest form that tells ticks apart, and where
// labels go along an axis.

#include "AxisRule.h"
#include "AxisScale.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

namespace {

// Russian symbols, with a minus sign that is not the hyphen-minus, so that a
// slip between them shows.
const TScaleSymbols kSymbols{",", "\u00a0", "\u2212"};

// A label read back as a number, as a user would read it.
double ReadBack(std::string text)
{
    auto replace = [&text](const std::string& from, const std::string& to) {
        for (std::size_t at = text.find(from); at != std::string::npos; at = text.find(from, at))
            text.replace(at, from.size(), to);
    };
    replace(kSymbols.GroupSeparator, "");
    replace(kSymbols.MinusSign, "-");
    replace(kSymbols.DecimalPoint, ".");
    char* end = nullptr;
    const double value = std::strtod(text.c_str(), &end);
    EXPECT_EQ(*end, '\0') << "not a whole number: " << text;
    return value;
}

std::vector<std::string> Labels(double min, double max, int maxTicks, const char* picture,
                                std::size_t longest = SIZE_MAX)
{
    return TickLabels(RoundTicks(min, max, maxTicks), TValuePicture::Parse(picture), kSymbols, longest);
}

} // namespace

// Zooming by halves into spots at every magnitude, down to a view a thousand
// doubles wide: every axis keeps two ticks or more, and their labels differ
// and say exactly the ticks' values, in each of the charts' formats.
TEST(AxisScale, EveryZoomDepthAndMagnitudeKeepsTwoDistinctExactLabels)
{
    const char* const pictures[] = {"#,##0.###", "#,##0.#####", "#,##0.########"};
    for (int magnitude = -300; magnitude <= 300; magnitude += 15)
        for (double centre : {1.0, -7.3, 0.0}) {
            const double scale = std::pow(10.0, magnitude);
            double min = centre * scale - 3 * scale;
            double max = centre * scale + 5 * scale;
            for (int depth = 0; depth < 1100; ++depth) {
                const double largest = std::max(std::fabs(min), std::fabs(max));
                if (max - min < 1000 * (std::nextafter(largest, INFINITY) - largest))
                    break;  // the zoom floor
                for (int maxTicks : {2, 3, 5, 12})
                    for (const char* picture : pictures) {
                        const std::vector<TDecimalTick> ticks = RoundTicks(min, max, maxTicks);
                        const std::vector<std::string> labels =
                            TickLabels(ticks, TValuePicture::Parse(picture), kSymbols);
                        SCOPED_TRACE(testing::Message() << std::hexfloat << min << " " << max << std::defaultfloat
                                                        << " max ticks " << maxTicks << " " << picture);
                        ASSERT_GE(ticks.size(), 2u);
                        ASSERT_LE(ticks.size(), static_cast<std::size_t>(maxTicks) + 1);
                        ASSERT_EQ(labels.size(), ticks.size());
                        for (std::size_t i = 0; i < ticks.size(); ++i) {
                            EXPECT_GE(ticks[i].Value, min);
                            EXPECT_LE(ticks[i].Value, max);
                            EXPECT_EQ(ReadBack(labels[i]), ticks[i].Value) << labels[i];
                            if (i > 0) {
                                EXPECT_LT(ticks[i - 1].Value, ticks[i].Value);
                                EXPECT_NE(labels[i - 1], labels[i]);
                                // Two ticks alone still stand a share of the axis apart.
                                EXPECT_GE((ticks.back().Value / 2 - ticks.front().Value / 2) * maxTicks,
                                          max / 2 - min / 2);
                            }
                        }
                        if (::testing::Test::HasFatalFailure())
                            return;
                    }
                // Zoom into the middle, off-centre, as a mouse would.
                const double width = (max - min) * 0.45;
                min = min + (max - min) * 0.3;
                max = min + width;
            }
        }
}

// The picture while it tells the ticks apart; past it, the shorter of more
// decimals and the general form.
TEST(AxisScale, LabelsTakeTheShortestFormThatTellsTicksApart)
{
    struct TCase
    {
        double Min, Max;
        int MaxTicks;
        const char* Picture;
        std::vector<std::string> Expected;
    };
    const TCase cases[] = {
        // The picture is enough.
        {-5, 6, 3, "#,##0.###", {"\u22125", "0", "5"}},
        {0, 4000, 4, "#,##0.###", {"0", "1\u00a0000", "2\u00a0000", "3\u00a0000", "4\u00a0000"}},
        {0, 0.003, 3, "#,##0.###", {"0", "0,001", "0,002", "0,003"}},
        {0, 0.02, 2, "0.00", {"0,00", "0,01", "0,02"}},
        // One decimal more than the picture has.
        {0, 0.002, 4, "#,##0.###", {"0", "0,0005", "0,001", "0,0015", "0,002"}},
        // Deep zoom near 5: more decimals, shorter than the general form.
        {4.9999999, 5.0000001, 5, "#,##0.###", {"4,9999999", "4,99999995", "5", "5,00000005", "5,0000001"}},
        // The picture's eight decimals tell 1E-5 apart: kept, though the general form is shorter.
        {0, 3e-5, 3, "#,##0.########", {"0", "0,00001", "0,00002", "0,00003"}},
        // The general form is fixed down to 1E-5 and exponential below: no shorter there.
        {0, 3e-5, 3, "#,##0.###", {"0", "0,00001", "0,00002", "0,00003"}},
        {0, 3e-6, 3, "#,##0.###", {"0", "1E-6", "2E-6", "3E-6"}},
        // Values near 1E-10 and a tolerance of 1E-15: the general form.
        {1e-10, 1.2e-10, 2, "#,##0.###", {"1E-10", "1,1E-10", "1,2E-10"}},
        {0, 3e-15, 3, "#,##0.###", {"0", "1E-15", "2E-15", "3E-15"}},
        {-3e-15, 0, 3, "#,##0.########", {"\u22123E-15", "\u22122E-15", "\u22121E-15", "0"}},
        // Huge values are always general.
        {-2e35, 2e35, 2, "#,##0.###", {"\u22122E35", "0", "2E35"}},
        // Deep zoom at 1E300: as many digits as the ticks need.
        {1.0000000000001e300, 1.0000000000004e300, 4, "#,##0.###",
         {"1,0000000000001E300", "1,0000000000002E300", "1,0000000000003E300", "1,0000000000004E300"}},
    };
    for (const TCase& c : cases)
        EXPECT_EQ(Labels(c.Min, c.Max, c.MaxTicks, c.Picture), c.Expected) << c.Min << " " << c.Max;

    // A picture too long for the room gives way to a shorter general form.
    EXPECT_EQ(Labels(-9.7e17, -9.5e17, 2, "#,##0.###", 10),
              (std::vector<std::string>{"\u22129,7E17", "\u22129,6E17", "\u22129,5E17"}));
    EXPECT_EQ(Labels(-9.7e17, -9.5e17, 2, "#,##0.###"),
              (std::vector<std::string>{"\u2212970\u00a0000\u00a0000\u00a0000\u00a0000\u00a0000",
                                        "\u2212960\u00a0000\u00a0000\u00a0000\u00a0000\u00a0000",
                                        "\u2212950\u00a0000\u00a0000\u00a0000\u00a0000\u00a0000"}));
}

// One value alone, in a picture or in the general form.
TEST(AxisScale, SingleValuesFollowThePictureAndTheGeneralForm)
{
    struct TCase
    {
        double Value;
        const char* Picture;  // null: the general form
        const char* Expected;
    };
    const TCase cases[] = {
        {1234.5, "#,##0.###", "1\u00a0234,5"},
        {-0.0001, "#,##0.###", "0"},
        {0.5, "0.00", "0,50"},
        {1e18, "#,##0.###", "1E18"},
        {0x1.bc16d674ec7ffp+59, "#,##0.###", "999\u00a0999\u00a0999\u00a0999\u00a0999\u00a0900"},
        {0.000123456789, nullptr, "0,000123456789"},
        {0.00000123456789, nullptr, "1,23456789E-6"},
        {-123456789012345678.0, nullptr, "\u22121,23456789012346E17"},
        {NAN, "#,##0.###", "NAN"},
    };
    for (const TCase& c : cases)
        EXPECT_EQ(c.Picture ? FormatPicture(c.Value, TValuePicture::Parse(c.Picture), kSymbols)
                            : FormatGeneral(c.Value, kSymbols),
                  c.Expected)
            << c.Value;
}

// Labels along an axis: ticks outside the plot go, a label at the chart's edge
// is moved inside rather than cut, a vertical label wider than its room is
// left off, and a horizontal label that would run into the one before it too.
TEST(AxisRule, LabelsStayWholeInsideTheChartAndApart)
{
    const auto width = [](const std::string& text) { return static_cast<int>(text.size()) * 6; };
    struct TCase
    {
        const char* Name;
        bool Vertical;
        std::vector<TAxisRule::TTextTick> Ticks;
        int ChartLength;
        int LabelRoom;
        std::vector<int> Pixels;                  // of the ticks kept
        std::vector<std::optional<int>> Starts;   // of their labels
    };
    // A plot of 101 pixels from pixel 10 over [0, 100]: value v at pixel 10 + v
    // across, 110 - v down.
    const TCase cases[] = {
        {"across, the last label moved in from the right edge", false, {{0, "0"}, {50, "50"}, {100, "100"}}, 115, 0,
         {10, 60, 110}, {7, 54, 97}},
        {"across, a label against the left edge", false, {{0, "-1000"}, {100, "1"}}, 120, 0, {10, 110}, {0, 107}},
        {"across, a label running into the one before it is left off", false,
         {{0, "0,000"}, {3, "0,003"}, {10, "0,010"}}, 120, 0, {10, 13, 20}, {0, std::nullopt, std::nullopt}},
        // The gap between labels side by side: more than four pixels past the end of the one before.
        {"across, a label four pixels past the one before is left off", false, {{0, "0"}, {10, "1"}}, 120, 0,
         {10, 20}, {7, std::nullopt}},
        {"across, a label five pixels past the one before is kept", false, {{0, "0"}, {11, "1"}}, 120, 0, {10, 21},
         {7, 18}},
        {"across, ticks outside the plot go", false, {{-1, "-1"}, {50, "50"}, {101, "101"}}, 120, 0, {60}, {54}},
        {"down, labels moved inside the chart at both ends", true, {{0, "0"}, {100, "100"}}, 112, 100, {110, 10},
         {99, 4}},
        {"down, a label wider than its room is left off", true, {{0, "0"}, {50, "123456"}}, 200, 30, {110, 60},
         {104, std::nullopt}},
    };
    for (const TCase& c : cases) {
        const TAxisMapping mapping = c.Vertical ? TAxisMapping::Vertical({0, 100}, 10, 101)
                                                : TAxisMapping::Horizontal({0, 100}, 10, 101);
        const std::vector<TPlacedTick> placed =
            PlaceTicks(c.Ticks, mapping, c.Vertical, 10, 110, c.ChartLength, c.LabelRoom, 13, width);
        std::vector<int> pixels;
        std::vector<std::optional<int>> starts;
        for (const TPlacedTick& tick : placed) {
            pixels.push_back(tick.Pixel);
            starts.push_back(tick.LabelStart);
            EXPECT_EQ(tick.Width, width(tick.Text)) << c.Name;
        }
        EXPECT_EQ(pixels, c.Pixels) << c.Name;
        EXPECT_EQ(starts, c.Starts) << c.Name;
    }
}

// Automatic bounds are the multiples of one round step next to the data, the
// step the smallest round one of at least a twentieth of the data's span.
TEST(AxisRule, AutomaticBoundsRoundOutToATwentiethOfTheSpan)
{
    const struct
    {
        double Low, High;
        TAxisRange Expected;
    } cases[] = {
        {0.13, 9.17, {0, 9.5}},      // 9.04 / 20 = 0.452: steps of 0.5
        {-3.3, 47.1, {-5, 50}},      // 2.52: steps of 5
        {-7, -2.01, {-7, -2}},       // 0.2495: steps of 0.5, a bound on a multiple stays
        {120, 1234, {100, 1300}},    // 55.7: steps of 100
        {3e-7, 4.1e-6, {2e-7, 4.2e-6}},  // 1.9e-7: steps of 2e-7
    };
    for (const auto& c : cases) {
        TAxisRule rule;
        TDataExtent data;
        data.Include(c.Low);
        data.Include(c.High);
        const TAxisRange range = rule.Resolve(data);
        EXPECT_EQ(range.Min, c.Expected.Min) << c.Low << " " << c.High;
        EXPECT_EQ(range.Max, c.Expected.Max) << c.Low << " " << c.High;
    }
}
