#pragma once
// The result charts of the main window: how the three charts and their five
// series are set up, and the run sink that draws every accepted step into them.

#include "Chart.h"           // TChart, TArrowSeries, TAreaSeries
#include "IntegrationRun.h"  // TRunSink, TStepReport

struct TResultSeries
{
    TArrowSeries* Series1;  // chartPath 0: the computed trajectory
    TArrowSeries* Series2;  // chartPath 1: the exact trajectory
    TAreaSeries* Series3;   // chartGlobDiff 0: the global error
    TAreaSeries* Series4;   // chartDiff 1: the estimate of the local error
    TAreaSeries* Series5;   // chartDiff 0: the true local error
};

// Gives the three charts their titles, legends, axes and five series as the
// main window shows them.
TResultSeries ConfigureResultCharts(TChart& chartPath, TChart& chartDiff, TChart& chartGlobDiff);

// Draws a run into the three charts: the trajectories as chains of arrows, the
// local error with its estimate and the global error against t. Everything
// drawn lives in the charts' series; this object only knows the charts.
class TResultCharts : public TRunSink
{
public:
    TResultCharts(TChart& chartPath, TChart& chartDiff, TChart& chartGlobDiff);

    // Empties the five series and starts each error curve at (0, 0).
    void RunStarted() override;
    // Adds the step's two arrows and three error points, then repaints the charts.
    void StepAccepted(const TStepReport& report) override;

    // The adding half of StepAccepted, without the repaint.
    void AddStep(const TStepReport& report);
    // Repaints the three charts completely before returning.
    void RefreshCharts();

private:
    TChart& chartPath_;
    TChart& chartDiff_;
    TChart& chartGlobDiff_;
};
