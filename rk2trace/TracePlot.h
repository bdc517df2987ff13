#pragma once
// --plot: rk2trace draws with the window's chart layer. A build without Qt
// (the engine-only build) cannot draw.

#include "CsvReport.h"
#include "WorkPrecision.h"

#include <string>
#include <vector>

extern const bool kTraceCanDraw;

struct TPlotRequest
{
    std::string File;  // .png or .svg
    int Width;
    int Height;
};

// Runs the parameter set and draws the three charts of the run as the window
// shows them after it. Returns an empty text when the file was written, else why not.
std::string PlotRun(const TRunParams& params, const TPlotRequest& request, TCsvRunEnd& end);

// Draws the work-precision diagram of the sweep: attempts against the final
// global error, both logarithmic, one curve per scheme.
std::string PlotWorkPrecision(const std::vector<TWorkPrecisionRow>& rows, const TPlotRequest& request);
