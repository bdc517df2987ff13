#pragma once
// The main window's three result charts as plain data: titles, colours,
// legends, the axes' ranges and label formats, and the series with their
// looks. The desktop builds its charts from this table (MainFormCharts.cpp),
// and the browser edition draws its charts from the same one
// (web/ChartExport.cpp writes it for the page at build time).

#include <cstdint>
#include <span>
#include <string_view>

class TAxisRule;

// Colours as 0xRRGGBB.
using TRgb = std::uint32_t;
// A pen or brush colour left to the point being drawn.
constexpr TRgb kPointColour = 0xFFFFFFFF;

enum TAxisSide { axLeft, axRight, axTop, axBottom };
enum TSeriesKind { skArrow, skArea };

// What a series shows of each accepted step.
enum TSeriesData
{
    sdComputedPath,  // the arrow from (XPrev, YPrev) to (XNew, YNew)
    sdExactPath,     // the arrow from (XExPrev, YExPrev) to (XEx, YEx)
    sdGlobErr,       // (T, GlobErr)
    sdLocErr,        // (T, LocErr)
    sdLocErrEst      // (T, LocErrEst)
};

// Line styles in the order of the chart layer's TChartPenStyle.
enum TLineStyle { lnSolid, lnDash, lnDot, lnDashDot, lnDashDotDot, lnClear };

struct TPenSettings
{
    bool Visible;
    TRgb Colour;
    TLineStyle Style;
    bool SmallDots;  // wins over Style: every other pixel
};

struct TAxisSettings
{
    TAxisSide Side;
    const char* ValueFormat;
    bool Fixed;                  // Minimum and Maximum stand; otherwise automatic
    double Minimum, Maximum;
    const char* DateTimeFormat;  // labels are day counts written as dates; null: numbers
};

struct TSeriesSettings
{
    TSeriesKind Kind;
    TSeriesData Data;
    const char* Title;
    TRgb Colour;       // the series' own colour: the legend's
    TRgb PointColour;  // the colour every point is added with
    TAxisSide Horizontal, Vertical;
    bool InLegend;
    // Areas only.
    bool Filled;       // the area under the points, in AreaColour
    TRgb AreaColour;
    TPenSettings Line;       // along the points
    TPenSettings AreaLines;  // from each point down to the axis
};

struct TChartSettings
{
    const char* Name;
    const char* Title;
    TRgb TitleColour;
    int TitlePixels;  // the title's bold Arial, character height in pixels
    bool Legend;      // below the plot, one entry a series
    int AnimatedZoomSteps;  // 0: a zoom is not animated
    std::span<const TAxisSettings> Axes;  // the axes not listed keep the defaults
    std::span<const TSeriesSettings> Series;
};

// chartPath, chartDiff and chartGlobDiff.
std::span<const TChartSettings> ResultChartSettings();
// The chart of that name, or null.
const TChartSettings* ChartSettingsOf(std::string_view name);

// The report columns a series reads, by their names in the CSV header: an
// arrow's start and end point, an area's t and value.
std::span<const char* const> SeriesColumnNames(TSeriesData data);

// Gives an axis the table's range and label format.
void ApplyAxisSettings(TAxisRule& axis, const TAxisSettings& settings);
