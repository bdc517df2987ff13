// The engine-only build of rk2trace: no Qt, so nothing to draw with.

#include "TracePlot.h"

const bool kTraceCanDraw = false;

std::string PlotRun(const TRunParams&, const TPlotRequest&, TCsvRunEnd&)
{
    return "this build cannot draw";
}

std::string PlotWorkPrecision(const std::vector<TWorkPrecisionRow>&, const TPlotRequest&)
{
    return "this build cannot draw";
}
