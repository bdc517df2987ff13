/*
 * Holds the looks of three charts in constant tables and hands them out read-only. A row of
 * kCharts refers to its own arrays of axis and series rows. A caller takes the whole list or looks
 * one chart up by name; the axis rows then suit ApplyAxisSettings, and the Data of a series row
 * suits SeriesColumnNames. The tables do not change, so the calls need no order.
 */
#include "ChartSettings.h"

#include "AxisRule.h"

namespace {

// The window library's colours that the charts use.
constexpr TRgb clBlue = 0x0000FF;
constexpr TRgb clRed = 0xFF0000;
constexpr TRgb clGreen = 0x008000;
constexpr TRgb clLime = 0x00FF00;
constexpr TRgb clPurple = 0x800080;
constexpr TRgb clFuchsia = 0xFF00FF;
constexpr TRgb clYellow = 0xFFFF00;

// A colour written as one number whose bytes, from the lowest, are red, green and blue.
constexpr TRgb WindowColour(unsigned value)
{
    // Swaps the lowest and third bytes and leaves green in place: 1298988 is 0x13D22C, so red
    // 0x2C, green 0xD2 and blue 0x13 give 0x2CD213. Bits above the third byte are dropped.
    return ((value & 0xFF) << 16) | (value & 0xFF00) | ((value >> 16) & 0xFF);
}

constexpr const char* kThreeDecimals = "#,##0.###";
// kPointColour has bits set above 0xRRGGBB, so it cannot be mistaken for a real colour, white
// included.
constexpr TPenSettings kPointPen{true, kPointColour, lnSolid, false};

constexpr TAxisSettings kPathAxes[] = {
    {axLeft, kThreeDecimals, false, 0, 0, nullptr},
    {axTop, kThreeDecimals, false, 0, 0, nullptr},
    {axRight, kThreeDecimals, false, 0, 0, nullptr},
    // The bottom axis stands fixed with date labels; the trajectory's X runs on the top axis.
    {axBottom, kThreeDecimals, true, 38477, 38522, "dd.MM.yyyy"},
};

constexpr TSeriesSettings kPathSeries[] = {
    {skArrow, sdComputedPath, "Траетория метода Рунге-Кутта", clBlue, clBlue, axTop, axLeft, true,
     false, kPointColour, kPointPen, kPointPen},
    {skArrow, sdExactPath, "Точная траектория уравнения", clRed, clRed, axTop, axLeft, true,
     false, kPointColour, kPointPen, kPointPen},
};

constexpr TAxisSettings kDiffAxes[] = {
    {axBottom, "#,##0.#####", false, 0, 0, nullptr},
    {axLeft, "#,##0.########", false, 0, 0, nullptr},
    {axRight, "#,##0.########", false, 0, 0, nullptr},
};

constexpr TSeriesSettings kDiffSeries[] = {
    {skArea, sdLocErr, "Локальная погрешность", WindowColour(1298988), clLime, axBottom, axLeft, true,
     true, kPointColour, {true, clYellow, lnDashDotDot, true}, {true, clYellow, lnDashDotDot, true}},
    {skArea, sdLocErrEst, "Оценка локальной погрешности", clFuchsia, clPurple, axBottom, axLeft, true,
     false, kPointColour, kPointPen, {true, clFuchsia, lnSolid, false}},
};

constexpr TAxisSettings kGlobDiffAxes[] = {
    {axLeft, kThreeDecimals, false, 0, 0, nullptr},
    {axBottom, kThreeDecimals, false, 0, 0, nullptr},
    {axTop, kThreeDecimals, false, 0, 0, nullptr},
    {axRight, kThreeDecimals, false, 0, 0, nullptr},
};

constexpr TSeriesSettings kGlobDiffSeries[] = {
    {skArea, sdGlobErr, "Глобальная погрешность на шаге", clGreen, clGreen, axBottom, axLeft, false,
     true, kPointColour, kPointPen, {true, clYellow, lnSolid, true}},
};

// The rows refer to the arrays above, which live as long as the program, so spans and pointers
// handed out from here stay valid.
constexpr TChartSettings kCharts[] = {
    {"chartPath", "Траектория, построенная  методом Рунге-Кутта и точное решение ( X, Y )", clBlue, 16, true, 8,
     kPathAxes, kPathSeries},
    {"chartDiff", "Норма локальной погрешности и её оценка (от t)", clGreen, 16, true, 0, kDiffAxes, kDiffSeries},
    {"chartGlobDiff", "Норма глобальной погрешности на шаге (от t)", clGreen, 16, false, 0, kGlobDiffAxes,
     kGlobDiffSeries},
};

} // namespace

std::span<const TChartSettings> ResultChartSettings()
{
    return kCharts;
}

const TChartSettings* ChartSettingsOf(std::string_view name)
{
    // Compares characters, not addresses, and case counts: "chartpath" finds nothing.
    for (const TChartSettings& chart : kCharts)
        if (name == chart.Name)
            return &chart;
    return nullptr;
}

void ApplyAxisSettings(TAxisRule& axis, const TAxisSettings& settings)
{
    axis.ValueFormat = settings.ValueFormat;
    axis.SetAutomatic(!settings.Fixed);
    // The zeros in automatic rows are placeholders: only a fixed axis, such as the path chart's
    // bottom one with 38477 to 38522, passes its range on.
    if (settings.Fixed)
        axis.SetMinMax(settings.Minimum, settings.Maximum);
    axis.DateTimeLabels = settings.DateTimeFormat != nullptr;
    axis.DateTimeFormat = settings.DateTimeFormat ? settings.DateTimeFormat : "";
}

std::span<const char* const> SeriesColumnNames(TSeriesData data)
{
    // Static, because the returned span only points at these names; arrays local to the call would
    // be gone when the caller reads them.
    static constexpr const char* computedPath[] = {"XPrev", "YPrev", "XNew", "YNew"};
    static constexpr const char* exactPath[] = {"XExPrev", "YExPrev", "XEx", "YEx"};
    static constexpr const char* globErr[] = {"T", "GlobErr"};
    static constexpr const char* locErr[] = {"T", "LocErr"};
    static constexpr const char* locErrEst[] = {"T", "LocErrEst"};
    switch (data)
    {
    case sdComputedPath: return computedPath;
    case sdExactPath: return exactPath;
    case sdGlobErr: return globErr;
    case sdLocErr: return locErr;
    case sdLocErrEst: return locErrEst;
    }
    // Reached only by a value outside the enumeration; the caller gets an empty span.
    return {};
}
