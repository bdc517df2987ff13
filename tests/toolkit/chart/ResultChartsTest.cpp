// The result charts: what the five series hold through a run, how the charts
// are set up, and what a drawn run puts on the screen.

#include "ChartTestApp.h"
#include "FloatingPointFault.h"
#include "MainFormCharts.h"
#include "RunParams.h"
#include "ValueFormat.h"

#include <QImage>
#include <QWidget>

#include <gtest/gtest.h>

#include <limits>
#include <memory>

namespace {

// Point colours, compared exactly both as stored values and as grabbed pixels. kLime is
// deliberately distinct from QColor(44, 210, 19), the colour Series5 has as a series, so a test
// can tell a drawn point from a legend entry.
const QColor kBlue(0, 0, 255), kRed(255, 0, 0), kGreen(0, 128, 0), kLime(0, 255, 0), kPurple(128, 0, 128);

// The three charts at their sizes in the main window, shown offscreen.
class ResultChartsTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Qt needs its application object before the first widget is constructed, so this call
        // stays ahead of the window.
        EnsureApplication();
        window = std::make_unique<QWidget>();
        window->resize(850, 430);
        // The window is the Qt parent of the three charts and deletes them with itself; the raw
        // pointers must not be deleted here.
        chartPath = new TChart(window.get());
        chartDiff = new TChart(window.get());
        chartGlobDiff = new TChart(window.get());
        chartPath->setGeometry(0, 0, 850, 264);
        chartDiff->setGeometry(0, 268, 471, 156);
        chartGlobDiff->setGeometry(476, 268, 374, 158);
        // Runs before TResultCharts is built on the same charts. The returned pointers are how the
        // tests read the series that the charts hold.
        series = ConfigureResultCharts(*chartPath, *chartDiff, *chartGlobDiff);
        charts = std::make_unique<TResultCharts>(*chartPath, *chartDiff, *chartGlobDiff);
        window->show();
    }

    // Builds a step whose fields can all be told apart: the exact solution lies 0.5 above the
    // computed one in both coordinates, and the three errors are in the ratio 4:2:1. With globErr
    // = 3e-3, LocErr is 1.5e-3 and LocErrEst 0.75e-3, so a curve fed from the wrong field shows
    // up. Step simply repeats t and is not the distance from the previous report.
    static TStepReport Report(double t, double x0, double y0, double x1, double y1, double globErr)
    {
        TStepReport report{};
        report.T = t;
        report.Step = t;
        report.XPrev = x0;
        report.YPrev = y0;
        report.XNew = x1;
        report.YNew = y1;
        report.XExPrev = x0 + 0.5;
        report.YExPrev = y0 + 0.5;
        report.XEx = x1 + 0.5;
        report.YEx = y1 + 0.5;
        report.GlobErr = globErr;
        report.LocErr = globErr / 2;
        report.LocErrEst = globErr / 4;
        return report;
    }

    std::unique_ptr<QWidget> window;
    TChart* chartPath = nullptr;
    TChart* chartDiff = nullptr;
    TChart* chartGlobDiff = nullptr;
    TResultSeries series{};
    // Declared after window, hence destroyed before it: the object working on the charts goes
    // while the charts still exist.
    std::unique_ptr<TResultCharts> charts;
};

// Checks that a curve holds just the point (0, 0) in its point colour. The ASSERT guards the reads
// at index 0, but on failure it leaves only this helper, and the calling test continues.
void ExpectSeedOnly(const TAreaSeries& area, const QColor& colour)
{
    ASSERT_EQ(area.Count(), 1);
    EXPECT_EQ(area.XValue(0), 0.0);
    EXPECT_EQ(area.YValue(0), 0.0);
    EXPECT_EQ(area.ValueColor(0), colour);
}

} // namespace

TEST_F(ResultChartsTest, SeriesHoldTheSeedsAfterRunStartedAndEachStepAfterwards)
{
    // The index is the place within the chart, not the number in the name: chartDiff holds Series5
    // ahead of Series4.
    EXPECT_EQ(&chartPath->Series(0), series.Series1);
    EXPECT_EQ(&chartPath->Series(1), series.Series2);
    EXPECT_EQ(&chartDiff->Series(0), series.Series5);
    EXPECT_EQ(&chartDiff->Series(1), series.Series4);
    EXPECT_EQ(&chartGlobDiff->Series(0), series.Series3);

    // Right after RunStarted: no arrows, and each error curve holds its seed alone.
    const auto expectFreshRun = [&] {
        EXPECT_EQ(series.Series1->Count(), 0);
        EXPECT_EQ(series.Series2->Count(), 0);
        ExpectSeedOnly(*series.Series3, kGreen);
        ExpectSeedOnly(*series.Series5, kLime);
        ExpectSeedOnly(*series.Series4, kPurple);
    };
    charts->RunStarted();
    expectFreshRun();

    // The exact comparisons below hold because nothing is rounded on the way: -5.0 + 0.5 is
    // exactly -4.5, and halving or quartering 3e-3 only changes the binary exponent, which gives
    // the same doubles as the literals 1.5e-3 and 0.75e-3.
    charts->StepAccepted(Report(0.25, 0.0, -5.5, -0.1, -5.0, 3e-3));
    ASSERT_EQ(series.Series1->Count(), 1);
    EXPECT_EQ(series.Series1->StartXValue(0), 0.0);
    EXPECT_EQ(series.Series1->StartYValue(0), -5.5);
    EXPECT_EQ(series.Series1->EndXValue(0), -0.1);
    EXPECT_EQ(series.Series1->EndYValue(0), -5.0);
    EXPECT_EQ(series.Series1->ValueColor(0), kBlue);
    ASSERT_EQ(series.Series2->Count(), 1);
    EXPECT_EQ(series.Series2->StartXValue(0), 0.5);
    EXPECT_EQ(series.Series2->EndYValue(0), -4.5);
    EXPECT_EQ(series.Series2->ValueColor(0), kRed);
    struct TExpected
    {
        const TAreaSeries* Area;
        double Value;
        QColor Colour;
    };
    for (const TExpected& e : {TExpected{series.Series3, 3e-3, kGreen}, TExpected{series.Series5, 1.5e-3, kLime},
                               TExpected{series.Series4, 0.75e-3, kPurple}}) {
        // Index 0 is still the seed, so the first step is found at index 1.
        ASSERT_EQ(e.Area->Count(), 2);
        EXPECT_EQ(e.Area->XValue(1), 0.25);
        EXPECT_EQ(e.Area->YValue(1), e.Value);
        EXPECT_EQ(e.Area->ValueColor(1), e.Colour);
        EXPECT_TRUE(e.Area->Label(1).isEmpty());
    }

    // A second run starts from nothing but the seeds.
    charts->StepAccepted(Report(0.5, -0.1, -5.0, -0.3, -4.0, 4e-3));
    // By now each arrow series has received two steps and each error curve a seed and two points,
    // so the check fails if anything of them survives the restart.
    charts->RunStarted();
    expectFreshRun();
}

TEST_F(ResultChartsTest, ChartsAreSetUpAsTheMainWindowShowsThem)
{
    // The text is compared character by character, including the two spaces before the third word.
    EXPECT_EQ(chartPath->Title().Text, QStringLiteral("Траектория, построенная  методом Рунге-Кутта и точное решение ( X, Y )"));
    EXPECT_EQ(chartDiff->Title().Text, QStringLiteral("Норма локальной погрешности и её оценка (от t)"));
    EXPECT_EQ(chartGlobDiff->Title().Text, QStringLiteral("Норма глобальной погрешности на шаге (от t)"));
    EXPECT_EQ(chartPath->Title().Color, kBlue);
    EXPECT_EQ(chartGlobDiff->Title().Color, kGreen);
    EXPECT_EQ(chartPath->Title().Font.pixelSize(), 16);
    EXPECT_TRUE(chartDiff->Title().Font.bold());
    EXPECT_EQ(series.Series5->SeriesColor(), QColor(44, 210, 19));
    EXPECT_EQ(series.Series1->HorizAxis, aTopAxis);
    EXPECT_EQ(series.Series2->HorizAxis, aTopAxis);
    EXPECT_FALSE(series.Series3->ShowInLegend);
    EXPECT_TRUE(chartPath->AnimatedZoom);
    EXPECT_EQ(chartPath->AnimatedZoomSteps, 8);

    charts->RunStarted();
    RunIntegration(DefaultRunParams(), *charts);
    // Legends: two entries below the plot, none at all on chartGlobDiff.
    EXPECT_FALSE(chartPath->LegendRect().isEmpty());
    // Widget y grows downwards, so a top greater than the plot's bottom means the legend lies
    // below the plot.
    EXPECT_GT(chartPath->LegendRect().top(), chartPath->PlotRect().bottom());
    EXPECT_GT(chartDiff->LegendRect().top(), chartDiff->PlotRect().bottom());
    EXPECT_TRUE(chartGlobDiff->LegendRect().isEmpty());
    // Whatever the trajectory, the bottom axis of chartPath keeps its dates.
    EXPECT_EQ(chartPath->DrawnRange(chartPath->BottomAxis()), (TAxisRange{38477, 38522}));
    const TAxisRange x = chartPath->DrawnRange(chartPath->TopAxis());
    // Inequalities, since the axis may reach beyond the data; it must only not cut off the
    // computed arrows.
    EXPECT_LE(x.Min, series.Series1->HorizontalExtent().Min);
    EXPECT_GE(x.Max, series.Series1->HorizontalExtent().Max);
}

// Each point is drawn in its own colour, the legend shows the series colour.
TEST_F(ResultChartsTest, ADrawnRunPutsTheSeriesColoursIntoThePlots)
{
    RunIntegration(DefaultRunParams(), *charts);
    const QImage path = chartPath->grab().toImage();
    const QImage diff = chartDiff->grab().toImage();
    const QImage glob = chartGlobDiff->grab().toImage();
    // Counts are limited to the plot because the titles use blue and green too. The numbers are
    // floors that a drawn run has to exceed, not expected totals.
    EXPECT_GT(CountPixels(path, chartPath->PlotRect(), kRed.rgb()), 500);
    EXPECT_GT(CountPixels(path, chartPath->PlotRect(), kBlue.rgb()), 20);
    EXPECT_GT(CountPixels(diff, chartDiff->PlotRect(), kLime.rgb()), 2000);
    EXPECT_GT(CountPixels(diff, chartDiff->PlotRect(), kPurple.rgb()), 100);
    EXPECT_GT(CountPixels(glob, chartGlobDiff->PlotRect(), kGreen.rgb()), 1000);
    // Together with the next two checks this keeps the two greens of Series5 apart: the series
    // colour is absent from the plot and present in the legend, and the point colour is absent
    // from the legend.
    EXPECT_EQ(CountPixels(diff, chartDiff->PlotRect(), QColor(44, 210, 19).rgb()), 0);
    EXPECT_GT(CountPixels(diff, chartDiff->LegendRect(), QColor(44, 210, 19).rgb()), 20);
    EXPECT_EQ(CountPixels(diff, chartDiff->LegendRect(), kLime.rgb()), 0);
}

// The finite x values run from -1.0, the end of the second computed arrow, to 0.5, the start of
// the first exact one. That is a width of 1.5, so the limit of 10 leaves room for margins but
// fails if the infinite end stretches the axis.
TEST_F(ResultChartsTest, AnInfiniteExactSolutionLeavesTheComputedPicture)
{
    const double inf = std::numeric_limits<double>::infinity();
    charts->RunStarted();
    TStepReport first = Report(0.1, 0.0, -5.5, -0.5, -5.0, 1e-3);
    charts->StepAccepted(first);
    // Passing inf as globErr also makes LocErrEst infinite; LocErr is then replaced by NaN below,
    // so both kinds of non-finite value reach the charts. The start of the exact arrow stays
    // finite at (0.0, -4.5).
    TStepReport second = Report(0.2, -0.5, -5.0, -1.0, -4.0, inf);
    second.XEx = inf;
    second.YEx = -inf;
    second.LocErr = std::numeric_limits<double>::quiet_NaN();
    charts->StepAccepted(second);
    const TAxisRange x = chartPath->DrawnRange(chartPath->TopAxis());
    EXPECT_TRUE(std::isfinite(x.Min) && std::isfinite(x.Max));
    EXPECT_LE(x.Min, -1.0);
    EXPECT_LT(x.Max - x.Min, 10.0);
    const QImage path = chartPath->grab().toImage();
    // The two colours are summed, so it does not matter how the pixels divide between them.
    EXPECT_GT(CountPixels(path, chartPath->PlotRect(), kBlue.rgb()) + CountPixels(path, chartPath->PlotRect(), kRed.rgb()), 50);
    const QImage glob = chartGlobDiff->grab().toImage();
    // The only finite data of this curve are the seed and the first step's point at (0.1, 1e-3),
    // so the green must come from these.
    EXPECT_GT(CountPixels(glob, chartGlobDiff->PlotRect(), kGreen.rgb()), 50);
}

// Every axis of the three charts writes its labels in its own format; the bottom
// axis of chartPath writes dates.
TEST_F(ResultChartsTest, EveryAxisHasItsLabelFormat)
{
    struct TAxisFormat
    {
        const char* Name;
        const TChartAxis* Axis;
        const char* Format;
    };
    const TAxisFormat expected[] = {
        {"chartPath left", &chartPath->LeftAxis(), "#,##0.###"},
        {"chartPath top", &chartPath->TopAxis(), "#,##0.###"},
        {"chartPath right", &chartPath->RightAxis(), "#,##0.###"},
        {"chartDiff bottom", &chartDiff->BottomAxis(), "#,##0.#####"},
        {"chartDiff left", &chartDiff->LeftAxis(), "#,##0.########"},
        {"chartDiff right", &chartDiff->RightAxis(), "#,##0.########"},
        {"chartDiff top", &chartDiff->TopAxis(), "#,##0.###"},  // the chart's default
        {"chartGlobDiff left", &chartGlobDiff->LeftAxis(), "#,##0.###"},
        {"chartGlobDiff bottom", &chartGlobDiff->BottomAxis(), "#,##0.###"},
        {"chartGlobDiff top", &chartGlobDiff->TopAxis(), "#,##0.###"},
        {"chartGlobDiff right", &chartGlobDiff->RightAxis(), "#,##0.###"},
    };
    // A fixed locale makes the decimal comma and the date order independent of the machine's
    // settings.
    const QLocale locale(QLocale::Russian, QLocale::Russia);
    for (const TAxisFormat& e : expected) {
        EXPECT_EQ(e.Axis->ValueFormat, e.Format) << e.Name;
        EXPECT_FALSE(e.Axis->DateTimeLabels) << e.Name;
        // What a user reads: a small value with the format's decimals, no more.
        EXPECT_EQ(e.Axis->LabelText(0.000123456789, locale), FormatValue(0.000123456789, QString::fromLatin1(e.Format), locale))
            << e.Name;
    }
    // One value through three formats: eight decimals round 0.000123456789 to 0,00012346, five to
    // 0,00012, and three leave nothing but 0, without a trailing comma.
    EXPECT_EQ(chartDiff->LeftAxis().LabelText(0.000123456789, locale), QStringLiteral("0,00012346"));
    EXPECT_EQ(chartDiff->BottomAxis().LabelText(0.000123456789, locale), QStringLiteral("0,00012"));
    EXPECT_EQ(chartGlobDiff->LeftAxis().LabelText(0.000123456789, locale), QStringLiteral("0"));
    const TChartAxis& dates = chartPath->BottomAxis();
    EXPECT_TRUE(dates.DateTimeLabels);
    // Both ends must be fixed; one automatic end would let the run's data move the range 38477 to
    // 38522.
    EXPECT_FALSE(dates.AutomaticMinimum || dates.AutomaticMaximum);
    EXPECT_EQ(dates.LabelText(38477, locale), QStringLiteral("05.05.2005"));
}

// Whatever the values, the plots keep most of their charts: huge values are
// written short, and labels too long for their room take the general form.
TEST_F(ResultChartsTest, PlotsKeepTheirRoomWhateverTheValues)
{
    // The run that overflows: a = 1000, region, T and tolerance 1E300, start step 1, budget 20.
    TRunParams huge = DefaultRunParams();
    huge.ParamA = 1000;
    huge.Xmin = huge.Ymin = -1e300;
    huge.Xmax = huge.Ymax = huge.Time = huge.LocDifParam = 1e300;
    huge.StartStep = 1;
    huge.StepsNum = 20;
    // The fault leaves RunIntegration as an exception, after the sink has already taken some
    // steps; the charts are refreshed and measured with those.
    EXPECT_THROW(RunIntegration(huge, *charts), TFloatingPointFault);
    charts->RefreshCharts();
    ASSERT_GT(series.Series1->Count(), 0);
    // The narrowest chart is 374 wide, so at most 74 pixels may go to its labels and margins.
    for (const TChart* chart : {chartPath, chartDiff, chartGlobDiff})
        EXPECT_GE(chart->PlotRect().width(), 300) << chart->Title().Text.toStdString();

    // Values whose labels are long in the fixed form: 18 digits before the point.
    charts->RunStarted();
    // Each arrow starts where the one before ended: x goes from -9.69e17 to -9.68e17 for i = 1 and
    // ends at -9.39e17 for i = 30. The error is negative, which no norm can be, but it adds a
    // minus sign to labels of 18 digits and five group separators.
    for (int i = 1; i <= 30; ++i)
        charts->StepAccepted(Report(i * 1e16, -9.7e17 + i * 1e15, -9.1e17, -9.7e17 + (i + 1) * 1e15, -9e17, -9.3e17 + i * 1e15));
    // The bound scales with the chart: 510 of 850, 282 of 471 and 224 of 374 pixels. The
    // multiplication has to come first, as 3 / 5 in integers is 0.
    for (const TChart* chart : {chartPath, chartDiff, chartGlobDiff})
        EXPECT_GE(chart->PlotRect().width(), chart->width() * 3 / 5) << chart->Title().Text.toStdString();
}
