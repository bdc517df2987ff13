#pragma once
// The result charts of the main window: how the three charts and their five
// series are set up, and the run sink that draws every accepted step into them.

#include "Chart.h"           // TChart, TArrowSeries, TAreaSeries
#include "IntegrationRun.h"  // TRunSink, TStepReport
#include "RecordedSeries.h"
#include "RunRecord.h"

#include <QEvent>
#include <QObject>
#include <QPointer>

#include <chrono>
#include <functional>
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
    // Repaints the three charts completely before returning.
    void RefreshCharts();

private:
    void AttachStores(bool attach);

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

// Thrown from a run's sink to end the run: the window was asked to close.
struct TRunClosed
{
};

// Thrown from a run's sink to end the run: the user pressed Esc.
struct TRunStopped
{
};

// Passes a run's events on to the charts and keeps the window alive while the
// run holds the interface thread. After a step, once 50 ms have passed since it
// last did so, it lets Qt handle everything that is not user input: painting,
// exposure of parts that another window covered, the window manager's ping,
// moves and resizes. The charts answer the mouse and the keyboard at once
// (zoom, pan, un-zoom, their menu and the windows it opens), and the run goes
// on drawing into the view they show. Input to the entries, Start and the
// method is held back in the order it comes and passed on when the run is over,
// so none of it changes what runs. A request to close the window is held back too and
// ends the run after the current step: StepAccepted then throws TRunClosed, and
// the one who started the run closes the window. The input held back until then
// is dropped: a click on Start must not begin another run in a closing window.
// Esc is not held back: it ends the run after the current step (StepAccepted
// then throws TRunStopped), and the charts keep what they show. While the run
// goes on, the mouse cursor is the busy one.
class TKeptAliveRun : public TRunSink, private QObject
{
public:
    // How much wall time may pass between two chances for the window.
    static constexpr std::chrono::milliseconds kInterval{50};

    TKeptAliveRun(TRunSink& charts, QWidget& window);
    ~TKeptAliveRun() override;

    void RunStarted() override;
    void StepAccepted(const TStepReport& report) override;

    // Whether a run is going on in some TKeptAliveRun: a second one must not
    // start inside it (from something the window handled between two steps).
    static bool Running();
    bool CloseRequested() const { return closeRequested_; }
    bool StopRequested() const { return stopRequested_; }

    // For tests that act at a known step: called after each accepted step has
    // reached the charts, before the run looks for Esc (empty: nothing).
    static void SetStepWatcher(std::function<void()> watcher);

private:
    struct THeldInput
    {
        QPointer<QObject> Widget;
        std::unique_ptr<QEvent> Event;
    };

    bool eventFilter(QObject* watched, QEvent* event) override;
    void LetTheWindowLive();

    TRunSink& charts_;
    QPointer<QWidget> window_;
    std::vector<THeldInput> heldInput_;
    std::chrono::steady_clock::time_point lastChance_;
    bool closeRequested_ = false;
    bool stopRequested_ = false;
};
