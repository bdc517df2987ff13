// chart_export: writes the result charts' table (rules/ChartSettings.*), their
// context menu (rules/ChartMenu.*) and their keys (rules/ChartKeys.h) as a
// script that defines RK2_CHARTS, RK2_CHART_MENU and RK2_CHART_KEYS, for the
// page to set its charts up from. Run at build time; the page never retypes a
// title, a colour, a format, a menu text or a key's step.

#include "ChartKeys.h"
#include "ChartMenu.h"
#include "ChartSettings.h"
#include "ExportText.h"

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

std::string Series(const TSeriesSettings& s)
{
    return "{\"kind\": \"" + std::string(s.Kind == skArrow ? "arrow" : "area") + "\", \"data\": \"" + DataName(s.Data)
           + "\", \"title\": " + Quoted(s.Title) + ", \"colour\": " + Colour(s.Colour) + ", \"pointColour\": "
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
    default: return "undoZoom";
    }
}

std::string MenuItem(const TChartMenuItem& item)
{
    return "{\"action\": \"" + std::string(ActionName(item.Action)) + "\", \"text\": " + Quoted(item.Text)
           + ", \"separatorBefore\": " + Bool(item.SeparatorBefore) + "}";
}

std::string PictureFormat(const TPictureFormat& format)
{
    return "{\"extension\": " + Quoted(format.Extension) + ", \"filter\": " + Quoted(format.Filter) + "}";
}

std::string ChartMenu()
{
    std::string stems;
    for (const TChartSettings& chart : ResultChartSettings())
        stems += std::string(stems.empty() ? "" : ", ") + Quoted(chart.Name) + ": " + Quoted(ChartFileStem(chart.Name));
    return "const RK2_CHART_MENU = {\"items\": " + List(ChartMenuItems(), MenuItem)
           + ",\n  \"pictureFormats\": " + List(PictureFormats(), PictureFormat)
           + ",\n  \"savePictureCaption\": " + Quoted(kSavePictureCaption)
           + ", \"dataFileName\": " + Quoted(kDataFileName) + ",\n  \"noClipboard\": " + Quoted(kNoClipboardMessage)
           + ",\n  \"fileStems\": {" + stems + "}};\n"
           + "const RK2_CHART_KEYS = {\"zoomFactor\": " + Number(kKeyZoomFactor) + ", \"panFraction\": "
           + Number(kKeyPanFraction) + "};\n";
}

} // namespace

int main()
{
    std::string out = "// Written by chart_export from rules/ChartSettings.cpp: do not edit.\nconst RK2_CHARTS = {";
    bool first = true;
    for (const TChartSettings& chart : ResultChartSettings())
    {
        out += std::string(first ? "\n" : ",\n") + Quoted(chart.Name) + ": {\"title\": " + Quoted(chart.Title)
               + ", \"titleColour\": " + Colour(chart.TitleColour) + ", \"titlePixels\": "
               + std::to_string(chart.TitlePixels) + ", \"legend\": " + Bool(chart.Legend)
               + ", \"animatedZoomSteps\": " + std::to_string(chart.AnimatedZoomSteps)
               + ",\n  \"axes\": " + List(chart.Axes, Axis) + ",\n  \"series\": " + List(chart.Series, Series) + "}";
        first = false;
    }
    out += "};\n" + ChartMenu();
    std::fputs(out.c_str(), stdout);
    return 0;
}
