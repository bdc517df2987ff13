// A run kept in a run record is drawn to the pixel as a run whose every step
// the series hold themselves: after the run, during it, and in every view that
// zooming, scrolling and resizing reach. The series that hold every step are
// the oracle.

#include "ChartTestApp.h"
#include "FloatingPointFault.h"
#include "MainFormCharts.h"
#include "RunParams.h"
#include "RandomRunParams.h"

#include <QImage>
#include <QWidget>

#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <functional>
#include <memory>
#include <string>

namespace {

// Three charts as the main window has them, with their result charts.
struct TChartSet
{
    std::unique_ptr<QWidget> Window;
    std::array<TChart*, 3> Charts{};
    std::unique_ptr<TResultCharts> Results;

    explicit TChartSet(std::size_t mostStretches)
    {
        Window = std::make_unique<QWidget>();
        Window->resize(850, 430);
        for (TChart*& chart : Charts)
            chart = new TChart(Window.get());
        Charts[0]->setGeometry(0, 0, 850, 264);
        Charts[1]->setGeometry(0, 268, 471, 156);
        Charts[2]->setGeometry(476, 268, 374, 158);
        ConfigureResultCharts(*Charts[0], *Charts[1], *Charts[2]);
        Charts[0]->AnimatedZoom = false;  // the frames between are views like any other
        Results = std::make_unique<TResultCharts>(*Charts[0], *Charts[1], *Charts[2], mostStretches);
        Window->show();
    }
    ~TChartSet() { Results.reset(); }
};

// Feeds one run to both sets, with a repaint after the same steps: automatic
// axes fit the data as they see it grow, so both must see it alike.
class TBothSinks : public TRunSink
{
public:
    TBothSinks(TChartSet& recorded, TChartSet& oracle, int liveEvery)
        : recorded_(recorded), oracle_(oracle), liveEvery_(liveEvery)
    {
    }
    std::function<void(long)> During;  // called after some steps, with their count
    long Steps = 0;

    void RunStarted() override
    {
        recorded_.Results->RunStarted();
        oracle_.Results->RunStarted();
    }
    void StepAccepted(const TStepReport& report) override
    {
        ++Steps;
        if (Steps < 400 || Steps % liveEvery_ == 0) {
            recorded_.Results->StepAccepted(report);
            oracle_.Results->StepAccepted(report);
        } else {
            recorded_.Results->AddStep(report);
            oracle_.Results->AddStep(report);
        }
        if (During && Steps % 50'021 == 0)
            During(Steps);
    }

private:
    TChartSet& recorded_;
    TChartSet& oracle_;
    int liveEvery_;
};

struct TComparison
{
    long Views = 0;
    long long Pixels = 0;
};

// The number of pixels in which two grabs differ (-1: not even the same size).
long long Differing(const QImage& a, const QImage& b)
{
    if (a.size() != b.size())
        return -1;
    long long count = 0;
    for (int y = 0; y < a.height(); ++y) {
        const QRgb* p = reinterpret_cast<const QRgb*>(a.constScanLine(y));
        const QRgb* q = reinterpret_cast<const QRgb*>(b.constScanLine(y));
        for (int x = 0; x < a.width(); ++x)
            count += p[x] != q[x];
    }
    return count;
}

void ExpectSamePictures(TChartSet& recorded, TChartSet& oracle, const std::string& when, TComparison& totals)
{
    const char* names[] = {"chartPath", "chartDiff", "chartGlobDiff"};
    for (int index = 0; index < 3; ++index) {
        const QImage a = recorded.Charts[index]->grab().toImage().convertToFormat(QImage::Format_RGB32);
        const QImage b = oracle.Charts[index]->grab().toImage().convertToFormat(QImage::Format_RGB32);
        const long long differing = Differing(a, b);
        EXPECT_EQ(differing, 0) << names[index] << " " << when;
        static bool dumped = false;
        if (differing != 0 && !dumped && qEnvironmentVariableIsSet("RK2_ORACLE_DUMP")) {
            dumped = index == 2;
            a.save(QString::fromLatin1(qgetenv("RK2_ORACLE_DUMP")) + "/" + names[index] + "-recorded.png");
            b.save(QString::fromLatin1(qgetenv("RK2_ORACLE_DUMP")) + "/" + names[index] + "-oracle.png");
        }
        ++totals.Views;
        totals.Pixels += static_cast<long long>(a.width()) * a.height();
    }
}

// The same gesture on the same chart of both sets.
void Gesture(TRandom& random, TChartSet& recorded, TChartSet& oracle, std::string& what)
{
    const int index = random.Below(3);
    TChart& a = *recorded.Charts[index];
    TChart& b = *oracle.Charts[index];
    const QRect plot = b.PlotRect();
    switch (random.Below(6)) {
    case 0:
    case 1: {
        // A zoom into a random part, often a small one.
        const int w = 3 + random.Below(std::max(1, plot.width() / (1 + random.Below(8))));
        const int h = 3 + random.Below(std::max(1, plot.height() / (1 + random.Below(8))));
        const int x = plot.left() + random.Below(std::max(1, plot.width() - w));
        const int y = plot.top() + random.Below(std::max(1, plot.height() - h));
        what = "zoom " + std::to_string(index) + " to " + std::to_string(x) + "," + std::to_string(y) + " "
               + std::to_string(w) + "x" + std::to_string(h);
        a.ZoomToRect(QRect(x, y, w, h));
        b.ZoomToRect(QRect(x, y, w, h));
        break;
    }
    case 2:
    case 3: {
        const int dx = random.Below(81) - 40;
        const int dy = random.Below(81) - 40;
        what = "scroll " + std::to_string(index) + " by " + std::to_string(dx) + "," + std::to_string(dy);
        a.Scroll(dx, dy);
        b.Scroll(dx, dy);
        break;
    }
    case 4:
        what = "undo zoom " + std::to_string(index);
        a.UndoZoom();
        b.UndoZoom();
        break;
    default: {
        const int w = 200 + random.Below(900);
        const int h = 60 + random.Below(400);
        what = "resize " + std::to_string(index) + " to " + std::to_string(w) + "x" + std::to_string(h);
        a.resize(w, h);
        b.resize(w, h);
        break;
    }
    }
}

struct TOracleCase
{
    std::string What;
    TRunParams Params;
    std::size_t MostStretches;
    int LiveEvery;
};

std::vector<TOracleCase> OracleCases()
{
    std::vector<TOracleCase> cases;
    const TRunParams defaults = DefaultRunParams();
    cases.push_back({"defaults", defaults, 8, 1});
    TRunParams heun = defaults;
    heun.MetChoose = mkHeun;
    heun.LocDifParam = 1e-9;
    heun.StepsNum = 20000;
    cases.push_back({"Heun, tolerance 1e-9", heun, 16, 7});
    // The long run of the wide region: nearly every step falls into a pixel.
    TRunParams wide = defaults;
    wide.LocDifParam = 1e-13;
    wide.Xmin = wide.Ymin = -1e300;
    wide.Xmax = wide.Ymax = wide.Time = 1e300;
    wide.StepsNum = 1'500'000;
    cases.push_back({"a million steps in a wide region", wide, 4096, 100'003});
    TRandom random(1415);
    for (int n = 0; n < 4; ++n) {
        const TRunParams p = RandomRunParams(random, 30, 120'000);
        cases.push_back({"random set " + std::to_string(n), p, static_cast<std::size_t>(4 + random.Below(500)),
                         1 + random.Below(5000)});
    }
    return cases;
}

TEST(RecordOracle, RecordedRunsDrawAsRunsHeldStepByStepInEveryView)
{
    EnsureApplication();
    TComparison totals;
    long runs = 0;
    long long steps = 0;
    for (const TOracleCase& c : OracleCases()) {
        SCOPED_TRACE(c.What);
        ASSERT_TRUE(ValidateRunParams(c.Params));
        TChartSet recorded(c.MostStretches);
        TChartSet oracle(c.MostStretches);
        TBothSinks both(recorded, oracle, c.LiveEvery);
        both.During = [&](long done) {
            oracle.Results->RefreshCharts();
            ExpectSamePictures(recorded, oracle, "during the run, after " + std::to_string(done) + " steps", totals);
        };
        recorded.Results->PrepareRun(c.Params);
        try {
            RunIntegration(c.Params, both);
        } catch (const TFloatingPointFault&) {
            // The reports before the fault are drawn.
        }
        ++runs;
        steps += both.Steps;
        recorded.Results->RefreshCharts();
        oracle.Results->RefreshCharts();
        ExpectSamePictures(recorded, oracle, "after the run", totals);

        TRandom random(both.Steps);
        for (int n = 0; n < 14; ++n) {
            std::string what;
            Gesture(random, recorded, oracle, what);
            ExpectSamePictures(recorded, oracle, "after " + what, totals);
        }
    }
    std::printf("[ oracle   ] %ld runs, %lld steps, %ld views, %lld pixels compared\n", runs, steps, totals.Views,
                totals.Pixels);
}

} // namespace
