#pragma once
// The result charts of the main window: how the three charts and their five
// series are set up, and the run sink that draws every accepted step into them.

#include "Chart.h"           // TChart, TArrowSeries, TAreaSeries
#include "IntegrationRun.h"  // TRunSink, TStepReport
#include "RecordedSeries.h"
#include "RunRecord.h"


#include <memory>
#include <vector>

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
// local error with its estimate and the global error against t. A run whose
// parameter set is known beforehand (PrepareRun) is kept in a run record, and
// the series draw from it: memory then stays flat however long the run. Reports
// of an unknown run are kept in the series themselves.
class TResultCharts : public TRunSink
{
public:
    TResultCharts(TChart& chartPath, TChart& chartDiff, TChart& chartGlobDiff,
                  std::size_t mostStretches = TRunRecord::kMostStretches);
    ~TResultCharts() override;

    // The parameter set of the run to come: its reports go to the run record.
    void PrepareRun(const TRunParams& params);
    // The run shown, when it came through PrepareRun.
    const TRunRecord* Record() const { return record_.Prepared() ? &record_ : nullptr; }

    // Empties the five series and starts each error curve at (0, 0).
    void RunStarted() override;
    // Adds the step's two arrows and three error points, then repaints the charts.
    void StepAccepted(const TStepReport& report) override;

    // The adding half of StepAccepted, without the repaint.
    void AddStep(const TStepReport& report);
    // A sink that adds each step without the repaint (RunStarted as above):
    // for a run drawn a frame at a time.
    TRunSink& Adding() { return adding_; }
    // Repaints the three charts completely before returning.
    void RefreshCharts();
    // The charts' automatic axes follow the steps added (TChart::FollowData).
    void FollowData();

private:
    void AttachStores(bool attach);

    class TAdding : public TRunSink
    {
    public:
        explicit TAdding(TResultCharts& charts) : charts_(charts) {}
        void RunStarted() override { charts_.RunStarted(); }
        void StepAccepted(const TStepReport& report) override
        {
            charts_.AddStep(report);
            charts_.FollowData();
        }

    private:
        TResultCharts& charts_;
    };
    TAdding adding_{*this};

    TChart& chartPath_;
    TChart& chartDiff_;
    TChart& chartGlobDiff_;
    TRunRecord record_;
    TSiblingPoints pathSibling_;
    TSiblingPoints errorSibling_;
    TRecordedPath computed_{record_, false, pathSibling_};
    TRecordedPath exact_{record_, true, pathSibling_};
    TRecordedError globErr_{record_, ekGlobErr};
    TRecordedError locErr_{record_, ekLocErr, &errorSibling_, ekLocErrEst};
    TRecordedError locErrEst_{record_, ekLocErrEst, nullptr, ekGlobErr, &errorSibling_};
};
