// chart_export: writes the result charts' table (rules/ChartSettings.*) and
// their context menu (rules/ChartMenu.*) as a script that defines RK2_CHARTS,
// RK2_CHART_MENU and RK2_REPORT_WIDTH, for the page to set its charts up
// from. Run at build time; the page never retypes a title, a colour, a
// format, a menu text or a report column's place.

#include "ChartMenu.h"
#include "ChartSettings.h"
#include "ExportText.h"
#include "RunFields.h"
#include "RunRecord.h"
#include "UiTexts.h"

#include <cstdio>
#include <span>
#include <string>

namespace
{

// "#rrggbb", or null for the colour of the point being drawn.
std::string Colour(TRgb rgb)
{
    if (rgb == kPointColour)
        return "null";
    char text[16];
    std::snprintf(text, sizeof text, "\"#%06x\"", rgb & 0xFFFFFF);
    return text;
}

std::string Bool(bool value)
{
    return value ? "true" : "false";
}

std::string Number(double value)
{
    char text[32];
    std::snprintf(text, sizeof text, "%.17g", value);
    return text;
}

const char* SideName(TAxisSide side)
{
    switch (side)
    {
    case axLeft: return "left";
    case axRight: return "right";
    case axTop: return "top";
    default: return "bottom";
    }
}

const char* DataName(TSeriesData data)
{
    switch (data)
    {
    case sdComputedPath: return "computedPath";
    case sdExactPath: return "exactPath";
    case sdGlobErr: return "globErr";
    case sdLocErr: return "locErr";
    default: return "locErrEst";
    }
}

const char* StyleName(TLineStyle style)
{
    switch (style)
    {
    case lnDash: return "dash";
    case lnDot: return "dot";
    case lnDashDot: return "dashDot";
    case lnDashDotDot: return "dashDotDot";
    case lnClear: return "clear";
    default: return "solid";
    }
}

std::string Pen(const TPenSettings& pen)
{
    return "{\"visible\": " + Bool(pen.Visible) + ", \"colour\": " + Colour(pen.Colour) + ", \"style\": \""
           + StyleName(pen.Style) + "\", \"smallDots\": " + Bool(pen.SmallDots) + "}";
}

std::string Axis(const TAxisSettings& axis)
{
    return "{\"side\": \"" + std::string(SideName(axis.Side)) + "\", \"valueFormat\": " + Quoted(axis.ValueFormat)
           + ", \"fixed\": " + Bool(axis.Fixed) + ", \"minimum\": " + Number(axis.Minimum) + ", \"maximum\": "
           + Number(axis.Maximum) + ", \"dateTimeFormat\": " + Quoted(axis.DateTimeFormat) + "}";
}

// Where the series finds its values in a report row, and which of the run
// record's error curves it is (-1 for an arrow series).
std::string Columns(TSeriesData data)
{
    std::string out;
    for (const char* name : SeriesColumnNames(data))
        out += (out.empty() ? "" : ", ") + std::to_string(ReportColumnIndex(name));
    return "[" + out + "]";
}

int RecordError(TSeriesData data)
{
    switch (data)
    {
    case sdGlobErr: return ekGlobErr;
    case sdLocErr: return ekLocErr;
    case sdLocErrEst: return ekLocErrEst;
    default: return -1;
    }
}

std::string Series(const TSeriesSettings& s)
{
    return "{\"kind\": \"" + std::string(s.Kind == skArrow ? "arrow" : "area") + "\", \"data\": \"" + DataName(s.Data)
           + "\", \"columns\": " + Columns(s.Data) + ", \"recordError\": " + std::to_string(RecordError(s.Data))
           + ", \"title\": " + Quoted(UiText(s.Title)) + ", \"colour\": " + Colour(s.Colour) + ", \"pointColour\": "
           + Colour(s.PointColour) + ", \"horizontal\": \"" + SideName(s.Horizontal) + "\", \"vertical\": \""
           + SideName(s.Vertical) + "\", \"inLegend\": " + Bool(s.InLegend) + ", \"filled\": " + Bool(s.Filled)
           + ", \"areaColour\": " + Colour(s.AreaColour) + ",\n      \"line\": " + Pen(s.Line)
           + ", \"areaLines\": " + Pen(s.AreaLines) + "}";
}

const char* ActionName(TChartMenuAction action)
{
    switch (action)
    {
    case cmCopyPicture: return "copyPicture";
    case cmSavePicture: return "savePicture";
    case cmSaveData: return "saveData";
    case cmSaveAttempts: return "saveAttempts";
    case cmCopyLink: return "copyLink";
    case cmPreciseExact: return "preciseExact";
    case cmUndoZoom: return "undoZoom";
    case cmLogScale: return "logScale";
    }
    return "";
}

std::string MenuItem(const TChartMenuItem& item)
{
    return "{\"action\": \"" + std::string(ActionName(item.Action)) + "\", \"text\": " + Quoted(UiText(item.Text))
           + ", \"separatorBefore\": " + Bool(item.SeparatorBefore) + ", \"checkable\": " + Bool(item.Checkable) + "}";
}

std::string PictureFormat(const TPictureFormat& format)
{
    return "{\"extension\": " + Quoted(format.Extension) + ", \"filter\": " + Quoted(UiText(format.Filter)) + "}";
}

// The chart menu's texts in the program's language.
std::string ChartMenu()
{
    std::string stems, logScale;
    for (const TChartSettings& chart : ResultChartSettings()) {
        stems += std::string(stems.empty() ? "" : ", ") + Quoted(chart.Name) + ": " + Quoted(ChartFileStem(chart.Name));
        if (ChartHasLogScale(chart.Name))
            logScale += std::string(logScale.empty() ? "" : ", ") + Quoted(chart.Name);
    }
    return "{\"items\": " + List(ChartMenuItems(), MenuItem)
           + ",\n  \"pictureFormats\": " + List(PictureFormats(), PictureFormat)
           + ",\n  \"savePictureCaption\": " + Quoted(UiText(kSavePictureCaption))
           + ", \"dataFileName\": " + Quoted(kDataFileName) + ", \"attemptsFileName\": " + Quoted(kAttemptsFileName) + ",\n  \"noClipboard\": " + Quoted(UiText(kNoClipboardMessage))
           + ",\n  \"fileStems\": {" + stems + "}, \"logScaleCharts\": [" + logScale + "]}";
}

// The charts' settings with their texts in the program's language.
std::string Charts()
{
    std::string out = "{";
    bool first = true;
    for (const TChartSettings& chart : ResultChartSettings())
    {
        out += std::string(first ? "\n" : ",\n") + Quoted(chart.Name) + ": {\"title\": " + Quoted(UiText(chart.Title))
               + ", \"titleColour\": " + Colour(chart.TitleColour) + ", \"titlePixels\": "
               + std::to_string(chart.TitlePixels) + ", \"legend\": " + Bool(chart.Legend)
               + ", \"animatedZoomSteps\": " + std::to_string(chart.AnimatedZoomSteps)
               + ",\n  \"axes\": " + List(chart.Axes, Axis) + ",\n  \"series\": " + List(chart.Series, Series) + "}";
        first = false;
    }
    return out + "}";
}

} // namespace

int main()
{
    // Both languages; RK2_CHARTS is the page's (language.js).
    std::string out = "// Written by chart_export from rules/ChartSettings.cpp, rules/ChartMenu.cpp and rules/UiTexts.cpp: do not edit.\n"
                      "const RK2_CHARTS_BY_LANGUAGE = {";
    for (const TLanguage language : {lgRussian, lgEnglish})
    {
        SetUiLanguage(language);
        out += (language == lgRussian ? "" : ",\n") + Quoted(LanguageName(language)) + ": " + Charts();
    }
    out += "};\nconst RK2_CHARTS = RK2_CHARTS_BY_LANGUAGE[RK2_LANGUAGE];\nconst RK2_CHART_MENU_BY_LANGUAGE = {";
    for (const TLanguage language : {lgRussian, lgEnglish})
    {
        SetUiLanguage(language);
        out += (language == lgRussian ? "" : ",\n") + Quoted(LanguageName(language)) + ": " + ChartMenu();
    }
    out += "};\nconst RK2_CHART_MENU = RK2_CHART_MENU_BY_LANGUAGE[RK2_LANGUAGE];\n";
    // A report row's width: the page keeps its rows so (web/ReportRow.h).
    out += "const RK2_REPORT_WIDTH = " + std::to_string(kReportColumnCount) + ";\n";
    std::fputs(out.c_str(), stdout);
    return 0;
}
