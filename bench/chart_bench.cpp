// Cost of drawing a run into the three result charts, offscreen, at the sizes
// the main window gives them. Prints:
//   fill=N us_per_step=X max_step_ms=Y   for N = 1000, 10000, 100000, 1000000:
//       the charts take the first N reports of a long run without repainting,
//       then the next 1000 StepAccepted calls (each with its three Refresh
//       calls) are timed: their mean in microseconds and the largest in ms;
//   rss_mb=Z                              the process after the 1,000,000 fill;
//   run steps=100000 seconds=S            one whole run of 100,000 accepted
//       steps drawn live as the Start command runs it: the engine on its own
//       thread, the charts repainted once a frame.
//   device_pixel_ratio=R                   of the charts (QT_SCALE_FACTOR=2 gives 2).
//
// The reports come from real runs of the engine with the default entries except
// for a far wider region, a start further down and a much smaller tolerance:
//   ParamA 1, region [-1e9, 1e9] x [-1e6, 1e6], Time 1000, X0 0, Y0 -5e5,
//   LocDifParam 2e-11, StartStep 0.001, BordAqq 1e-4, explicit midpoint method,
//   StepsNum 2,000,000,000.
// That run ends by the stop rule at Y = 1e6, T ~ 28.3, after about 1.3 million
// accepted steps. The live run uses the same entries with StepsNum cut to the
// attempt count at which the 100,000th step is accepted.

#include "IntegrationRun.h"
#include "ResidentMemory.h"
#include "MainFormCharts.h"
#include "WindowRun.h"
#include "RunParams.h"

#include <QApplication>
#include <QWidget>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>

namespace {

using TClock = std::chrono::steady_clock;

TRunParams LongRunParams()
{
    TRunParams params = DefaultRunParams();
    params.Xmin = -1e9;
    params.Xmax = 1e9;
    params.Ymin = -1e6;
    params.Ymax = 1e6;
    params.Time = 1000;
    params.Y0 = -5e5;
    params.LocDifParam = 2e-11;
    params.StepsNum = 2000000000;
    return params;
}

// Ends a run from inside the sink once the bench has what it needs.
struct TEnough
{
};

// Feeds the first fill reports to the charts without repainting, then times
// the next measured StepAccepted calls.
class TFillThenMeasure : public TRunSink
{
public:
    TFillThenMeasure(TResultCharts& charts, long fill, long measured)
        : charts_(charts), fill_(fill), measured_(measured)
    {
    }
    void RunStarted() override { charts_.RunStarted(); }
    void StepAccepted(const TStepReport& report) override
    {
        if (seen_ < fill_) {
            charts_.AddStep(report);
        } else {
            const auto start = TClock::now();
            charts_.StepAccepted(report);
            const double seconds = std::chrono::duration<double>(TClock::now() - start).count();
            total_ += seconds;
            longest_ = std::max(longest_, seconds);
        }
        if (++seen_ == fill_ + measured_)
            throw TEnough{};
    }
    long Seen() const { return seen_; }
    double Total() const { return total_; }
    double Longest() const { return longest_; }

private:
    TResultCharts& charts_;
    long fill_;
    long measured_;
    long seen_ = 0;
    double total_ = 0.0;
    double longest_ = 0.0;
};

class TCounter : public TRunSink
{
public:
    void RunStarted() override {}
    void StepAccepted(const TStepReport&) override { ++accepted_; }
    long Accepted() const { return accepted_; }

private:
    long accepted_ = 0;
};

long AcceptedWithBudget(TRunParams params, std::int32_t budget)
{
    params.StepsNum = budget;
    TCounter counter;
    RunIntegration(params, counter);
    return counter.Accepted();
}

// The smallest attempt budget with which a run accepts the given number of steps.
std::int32_t BudgetFor(const TRunParams& params, long accepted)
{
    std::int32_t low = 1;
    std::int32_t high = 2;
    while (AcceptedWithBudget(params, high) < accepted)
        high *= 2;
    while (low < high) {
        const std::int32_t middle = low + (high - low) / 2;
        if (AcceptedWithBudget(params, middle) < accepted)
            low = middle + 1;
        else
            high = middle;
    }
    return low;
}

} // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);

    // The charts at their places and sizes in the main window.
    QWidget window;
    window.resize(850, 264 + 4 + 158);
    TChart* chartPath = new TChart(&window);
    TChart* chartDiff = new TChart(&window);
    TChart* chartGlobDiff = new TChart(&window);
    chartPath->setGeometry(0, 0, 850, 264);
    chartDiff->setGeometry(0, 268, 471, 156);
    chartGlobDiff->setGeometry(476, 268, 374, 158);
    ConfigureResultCharts(*chartPath, *chartDiff, *chartGlobDiff);
    TResultCharts charts(*chartPath, *chartDiff, *chartGlobDiff);
    window.show();
    app.processEvents();

    const TRunParams params = LongRunParams();
    constexpr long kMeasured = 1000;
    for (long fill : {1000L, 10000L, 100000L, 1000000L}) {
        // As the window runs it: the run kept in the charts' run record.
        charts.PrepareRun(params);
        TFillThenMeasure sink(charts, fill, kMeasured);
        try {
            RunIntegration(params, sink);
        } catch (const TEnough&) {
        }
        if (sink.Seen() < fill + kMeasured) {
            std::printf("fill=%ld run too short: %ld reports\n", fill, sink.Seen());
            return 1;
        }
        std::printf("fill=%ld us_per_step=%.1f max_step_ms=%.2f\n", fill, sink.Total() / kMeasured * 1e6,
                    sink.Longest() * 1e3);
        std::fflush(stdout);
        app.processEvents();
    }
    std::printf("device_pixel_ratio=%.2f\n", chartPath->devicePixelRatioF());
    std::printf("rss_mb=%.0f\n", ResidentMegabytes());
    std::fflush(stdout);

    TRunParams live = params;
    live.StepsNum = BudgetFor(params, 100000);
    // As the Start command runs it: the engine on its own thread, the charts drawn a frame at a time.
    charts.PrepareRun(live);
    TWindowRun run(charts.Adding(), [&charts] { charts.RefreshCharts(); }, window, {});
    const auto start = TClock::now();
    run.Run(live);
    const double seconds = std::chrono::duration<double>(TClock::now() - start).count();
    const long steps = chartGlobDiff->Series(0).Count() - 1;  // less the seed point
    std::printf("run steps=%ld seconds=%.2f\n", steps, seconds);
    return 0;
}
