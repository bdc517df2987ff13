// Long runs in the main window's charts: memory and the cost of every gesture
// at 10^6, 10^7 and 10^8 accepted steps. The reports of one real run go
// through the real sink (TResultCharts with its run record), the charts
// repainted after every 1000 steps as a running window would; at each size the
// run pauses and the bench prints one line:
//   steps=N rss_growth_mb=M record_mb=R stretch=K fill_s=S longest_keep_ms=L/l
//   longest_keep_at=P most_keep_work_ms=W redraw_ms=A/a zoom_frame_ms=B/b
//   pan_ms=C/c unzoom_ms=D/d resize_ms=E/e
// Times are wall/processor milliseconds, the processor time the main
// thread's own: where it falls short of the wall time, the main thread waited.
// rss_growth_mb: resident memory now less before the run; record_mb: the run
// record's own count; stretch: steps per stretch of the record; fill_s: the
// run's time to get here; longest_keep_ms: the longest a step took to keep
// (record and series), longest_keep_at: which step that was,
// most_keep_work_ms: the most processor time any one step took to keep (on a
// busy machine the longest step is one that waited for a core). Each gesture's
// figure is the slowest of its kind over the three charts: redraw
// (everything drawn again at the same view), zoom frame (one view of an
// animated zoom: 8 of them toward a rectangle in the plot's middle), pan
// (each of 10 moves of a right drag), un-zoom, and resize (the window 60
// pixels wider and taller, then back).
//
// The run: the default entries with LocDifParam 1e-13, the region and Time
// +-1e300 and StepsNum 2,000,000,000 (midpoint method). Give a smaller
// largest size as the first argument (e.g. 10000000) for a shorter bench.

#include "IntegrationRun.h"
#include "ResidentMemory.h"
#include "MainFormCharts.h"
#include "RunParams.h"

#include <QApplication>
#include <QWidget>

#include <algorithm>
#include <array>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <string>

#include <time.h>

namespace {

using TClock = std::chrono::steady_clock;

// The main thread's processor time, in milliseconds: beside the wall time it
// tells work from waiting (for helpers, or for a core another program holds).
double ThreadProcessorMilliseconds()
{
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return now.tv_sec * 1e3 + now.tv_nsec / 1e6;
}

// The slowest of a kind of gesture: its wall time and the main thread's processor time in it.
struct TCost
{
    double Wall = 0, Processor = 0;
    void Keep(const TCost& other)
    {
        if (other.Wall > Wall)
            *this = other;
    }
};

TCost CostOf(const std::function<void()>& gesture)
{
    const double processor = ThreadProcessorMilliseconds();
    const auto start = TClock::now();
    gesture();
    return TCost{std::chrono::duration<double, std::milli>(TClock::now() - start).count(),
                 ThreadProcessorMilliseconds() - processor};
}

struct TWindow
{
    QWidget Window;
    std::array<TChart*, 3> Charts{};
    std::unique_ptr<TResultCharts> Results;

    TWindow()
    {
        Window.resize(850, 426);
        for (TChart*& chart : Charts)
            chart = new TChart(&Window);
        ConfigureResultCharts(*Charts[0], *Charts[1], *Charts[2]);
        Place(850, 426);
        // RK2_BENCH_MOST_STRETCHES gives the record less room: its stretches of a long run, sooner.
        const long long most = qEnvironmentVariableIntValue("RK2_BENCH_MOST_STRETCHES");
        Results = std::make_unique<TResultCharts>(*Charts[0], *Charts[1], *Charts[2],
                                                  most > 0 ? std::size_t(most) : TRunRecord::kMostStretches);
        Window.show();
    }
    // The charts as the main window lays them out at this size.
    void Place(int width, int height)
    {
        Window.resize(width, height);
        const int bottom = height - 268;
        Charts[0]->setGeometry(0, 0, width, 264);
        Charts[1]->setGeometry(0, 268, 471, bottom);
        Charts[2]->setGeometry(476, 268, width - 476, bottom);
    }
    void RefreshAll()
    {
        for (TChart* chart : Charts)
            chart->Refresh();
    }
};

struct TFigures
{
    TCost Redraw, ZoomFrame, Pan, Unzoom, Resize;
};

TFigures MeasureGestures(TWindow& w)
{
    TFigures f;
    const TRunRecord& record = *w.Results->Record();
    for (TChart* chart : w.Charts) {
        const std::int64_t before = record.RecomputedReports();
        f.Redraw.Keep(CostOf([&] {
            chart->Invalidate();
            chart->Refresh();
        }));
        if (qEnvironmentVariableIsSet("RK2_BENCH_DETAIL"))
            std::printf("  redraw of %s: %lld reports recomputed\n", qPrintable(chart->Title().Text),
                        static_cast<long long>(record.RecomputedReports() - before));
        // An animated zoom's frames: each a view a step closer to the rectangle.
        const QRect plot = chart->PlotRect();
        const QRect target(plot.left() + plot.width() * 2 / 5, plot.top() + plot.height() * 2 / 5, plot.width() / 5,
                           plot.height() / 5);
        const bool animated = chart->AnimatedZoom;
        chart->AnimatedZoom = false;
        for (int frame = 1; frame <= 8; ++frame) {
            const double share = (8 - frame) / 8.0;  // what is left of the margin around the target
            const QRect view(plot.left() + static_cast<int>((target.left() - plot.left()) * (1 - share)),
                             plot.top() + static_cast<int>((target.top() - plot.top()) * (1 - share)),
                             std::max(3, static_cast<int>(plot.width() + (target.width() - plot.width()) * (1 - share))),
                             std::max(3, static_cast<int>(plot.height() + (target.height() - plot.height()) * (1 - share))));
            // The view is taken relative to the plot as it is now, so zoom from the un-zoomed view each time.
            chart->UndoZoom();
            f.ZoomFrame.Keep(CostOf([&] { chart->ZoomToRect(view); }));
        }
        chart->AnimatedZoom = animated;
        for (int move = 0; move < 10; ++move)
            f.Pan.Keep(CostOf([&] { chart->Scroll(7, 4); }));
        f.Unzoom.Keep(CostOf([&] { chart->UndoZoom(); }));
    }
    for (int size = 0; size < 2; ++size) {
        f.Resize.Keep(CostOf([&] {
            if (size == 0)
                w.Place(910, 486);
            else
                w.Place(850, 426);
            w.RefreshAll();
        }));
    }
    return f;
}

struct TPause
{
};

class TLongRun : public TRunSink
{
public:
    TLongRun(TWindow& window, long long largest) : window_(window), largest_(largest) {}
    double BaselineMb = 0;

    void RunStarted() override
    {
        window_.Results->RunStarted();
        start_ = TClock::now();
    }
    void StepAccepted(const TStepReport& report) override
    {
        const TCost keep = CostOf([&] { window_.Results->AddStep(report); });
        ++steps_;
        if (keep.Wall > longestKeep_.Wall)
            longestKeepAt_ = steps_;
        longestKeep_.Keep(keep);
        mostKeepWork_ = std::max(mostKeepWork_, keep.Processor);
        if (steps_ % 1000 == 0)
            window_.Results->RefreshCharts();
        if (steps_ == next_) {
            window_.Results->RefreshCharts();
            const double fill = std::chrono::duration<double>(TClock::now() - start_).count();
            const TFigures f = MeasureGestures(window_);
            const TRunRecord* record = window_.Results->Record();
            // Each figure as wall/processor milliseconds.
            std::printf("steps=%lld rss_growth_mb=%.1f record_mb=%.1f stretch=%lld fill_s=%.1f longest_keep_ms=%.1f/%.1f "
                        "longest_keep_at=%lld most_keep_work_ms=%.1f redraw_ms=%.1f/%.1f zoom_frame_ms=%.1f/%.1f "
                        "pan_ms=%.1f/%.1f unzoom_ms=%.1f/%.1f resize_ms=%.1f/%.1f\n",
                        steps_, ResidentMegabytes() - BaselineMb, record->Bytes() / 1048576.0,
                        static_cast<long long>(record->StretchLength()), fill, longestKeep_.Wall,
                        longestKeep_.Processor, longestKeepAt_, mostKeepWork_, f.Redraw.Wall, f.Redraw.Processor,
                        f.ZoomFrame.Wall, f.ZoomFrame.Processor, f.Pan.Wall, f.Pan.Processor, f.Unzoom.Wall,
                        f.Unzoom.Processor, f.Resize.Wall, f.Resize.Processor);
            std::fflush(stdout);
            if (next_ >= largest_)
                throw TPause{};
            next_ *= 10;
            start_ = TClock::now() - std::chrono::duration_cast<TClock::duration>(std::chrono::duration<double>(fill));
        }
    }

private:
    TWindow& window_;
    long long largest_;
    long long steps_ = 0;
    long long next_ = 1'000'000;
    TCost longestKeep_;
    long long longestKeepAt_ = 0;
    double mostKeepWork_ = 0;
    TClock::time_point start_;
};

} // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const long long largest = argc > 1 ? std::atoll(argv[1]) : 100'000'000LL;

    TWindow window;
    app.processEvents();
    window.RefreshAll();

    TRunParams params = DefaultRunParams();
    params.LocDifParam = 1e-13;
    params.Xmin = params.Ymin = -1e300;
    params.Xmax = params.Ymax = params.Time = 1e300;
    params.StepsNum = 2'000'000'000;
    window.Results->PrepareRun(params);
    TLongRun run(window, largest);
    run.BaselineMb = ResidentMegabytes();
    std::printf("device_pixel_ratio=%.2f baseline_rss_mb=%.1f\n", window.Charts[0]->devicePixelRatioF(),
                run.BaselineMb);
    try {
        RunIntegration(params, run);
    } catch (const TPause&) {
    }
    return 0;
}
