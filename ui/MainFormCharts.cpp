/*
 * Sets up three charts and their five series from the ResultChartSettings() table, then draws a
 * run's step reports into them. ConfigureResultCharts must come first, since TResultCharts reaches
 * the series by their position in each chart. PrepareRun, when the parameter set is known, comes
 * before RunStarted, which empties the series and decides whether they draw from the run record or
 * keep their own points. Each report then goes through AddStep; repainting is separate, so several
 * steps can share one repaint.
 */
#include "MainFormCharts.h"

#include "ChartSettings.h"
#include "UiTexts.h"

#include <QColor>
#include <QFont>
#include <QString>
#include <QWidget>

#include <array>
#include <span>

namespace {

// kPointColour is a marker, not a colour, and becomes an invalid QColor. Other values hold red in
// the highest of three bytes: 0xFF8000 gives red 255, green 128, blue 0.
QColor ColourOf(TRgb rgb)
{
    return rgb == kPointColour ? QColor() : QColor((rgb >> 16) & 0xff, (rgb >> 8) & 0xff, rgb & 0xff);
}

TChartPen PenOf(const TPenSettings& pen)
{
    // The cast below is right only while both enumerations number their styles alike; the build
    // stops if one of them gains a style between these two values.
    static_assert(lnClear == static_cast<int>(psClear) && lnDashDotDot == static_cast<int>(psDashDotDot));
    return TChartPen{pen.Visible, ColourOf(pen.Colour), static_cast<TChartPenStyle>(pen.Style), pen.SmallDots};
}

// The colour each point of a series is added with.
const QColor& PointColourOf(TSeriesData data)
{
    // Built once, on the first call, from the same settings as the series. An entry that no series
    // names stays an invalid QColor. The table ends at sdLocErrEst, so a TSeriesData value above
    // it would fall outside.
    static const std::array<QColor, sdLocErrEst + 1> colours = [] {
        std::array<QColor, sdLocErrEst + 1> table;
        for (const TChartSettings& chart : ResultChartSettings())
            for (const TSeriesSettings& series : chart.Series)
                table[series.Data] = ColourOf(series.PointColour);
        return table;
    }();
    return colours[data];
}

TChartAxis& AxisOf(TChart& chart, TAxisSide side)
{
    switch (side) {
    case axLeft: return chart.LeftAxis();
    case axRight: return chart.RightAxis();
    case axTop: return chart.TopAxis();
    default: return chart.BottomAxis();
    }
}

void ConfigureChart(TChart& chart, const TChartSettings& settings)
{
    chart.Title().Text = QString::fromUtf8(UiText(settings.Title));
    QFont font(QStringLiteral("Arial"));
    font.setBold(true);
    font.setPixelSize(settings.TitlePixels);
    chart.Title().Font = font;
    chart.Title().Color = ColourOf(settings.TitleColour);
    // The plot shows the chart's own background through a clear back wall.
    chart.BackWall().Color = QColor(255, 255, 255);
    chart.BackWall().Style = bsClear;
    chart.AllowZoom = true;
    chart.AllowPanning = pmBoth;
    chart.Legend().Visible = settings.Legend;
    if (settings.Legend) {
        chart.Legend().Alignment = laBottom;
        chart.Legend().LegendStyle = lsSeries;
    }
    chart.AnimatedZoom = settings.AnimatedZoomSteps > 0;
    if (chart.AnimatedZoom)
        chart.AnimatedZoomSteps = settings.AnimatedZoomSteps;
    for (const TAxisSettings& axis : settings.Axes)
        ApplyAxisSettings(AxisOf(chart, axis.Side), axis);
}

TChartSeries& AddSeries(TChart& chart, const TSeriesSettings& settings)
{
    TChartSeries* added = nullptr;
    if (settings.Kind == skArrow) {
        added = &chart.AddSeries<TArrowSeries>();
    } else {
        TAreaSeries& series = chart.AddSeries<TAreaSeries>();
        series.DrawArea = true;
        series.AreaBrush = TChartBrush{ColourOf(settings.AreaColour), settings.Filled ? bsSolid : bsClear};
        series.LinePen = PenOf(settings.Line);
        series.AreaLinesPen = PenOf(settings.AreaLines);
        added = &series;
    }
    added->Title = QString::fromUtf8(UiText(settings.Title));
    added->SetSeriesColor(ColourOf(settings.Colour));
    // A side other than axTop means the bottom axis here, and on the next line a side other than
    // axRight means the left one.
    added->HorizAxis = settings.Horizontal == axTop ? aTopAxis : aBottomAxis;
    added->VertAxis = settings.Vertical == axRight ? aRightAxis : aLeftAxis;
    added->ShowInLegend = settings.InLegend;
    return *added;
}

} // namespace

// Settings are matched to charts by position, so the table must list the path, local error and
// global error charts in this order and hold no more than three. The order of series within a
// chart matters too: AttachStores and AddStep expect the computed path before the exact one, and
// the local error before its estimate.
TResultSeries ConfigureResultCharts(TChart& chartPath, TChart& chartDiff, TChart& chartGlobDiff)
{
    TResultSeries result{};
    TChart* const charts[] = {&chartPath, &chartDiff, &chartGlobDiff};
    const std::span<const TChartSettings> settings = ResultChartSettings();
    for (std::size_t index = 0; index < settings.size(); ++index) {
        TChart& chart = *charts[index];
        ConfigureChart(chart, settings[index]);
        for (const TSeriesSettings& series : settings[index].Series) {
            TChartSeries& added = AddSeries(chart, series);
            // The reference casts throw std::bad_cast when a series' Kind does not fit its Data,
            // for example skArrow with sdGlobErr, so a wrong table fails here instead of yielding
            // a bad pointer.
            switch (series.Data) {
            case sdComputedPath: result.Series1 = &dynamic_cast<TArrowSeries&>(added); break;
            case sdExactPath: result.Series2 = &dynamic_cast<TArrowSeries&>(added); break;
            case sdGlobErr: result.Series3 = &dynamic_cast<TAreaSeries&>(added); break;
            case sdLocErrEst: result.Series4 = &dynamic_cast<TAreaSeries&>(added); break;
            case sdLocErr: result.Series5 = &dynamic_cast<TAreaSeries&>(added); break;
            }
        }
    }
    return result;
}

TResultCharts::TResultCharts(TChart& chartPath, TChart& chartDiff, TChart& chartGlobDiff,
                             std::size_t mostStretches)
    : chartPath_(chartPath), chartDiff_(chartDiff), chartGlobDiff_(chartGlobDiff), record_(mostStretches)
{
}

TResultCharts::~TResultCharts()
{
    // The charts may outlive this object: they must not keep its stores.
    AttachStores(false);
}

void TResultCharts::AttachStores(bool attach)
{
    dynamic_cast<TArrowSeries&>(chartPath_.Series(0)).SetStore(attach ? &computed_ : nullptr);
    dynamic_cast<TArrowSeries&>(chartPath_.Series(1)).SetStore(attach ? &exact_ : nullptr);
    dynamic_cast<TAreaSeries&>(chartDiff_.Series(0)).SetStore(attach ? &locErr_ : nullptr);
    dynamic_cast<TAreaSeries&>(chartDiff_.Series(1)).SetStore(attach ? &locErrEst_ : nullptr);
    dynamic_cast<TAreaSeries&>(chartGlobDiff_.Series(0)).SetStore(attach ? &globErr_ : nullptr);
}

void TResultCharts::PrepareRun(const TRunParams& params)
{
    record_.Prepare(params);
}

void TResultCharts::RunStarted()
{
    chartPath_.Series(0).Clear();
    chartPath_.Series(1).Clear();
    chartDiff_.Series(0).Clear();
    chartDiff_.Series(1).Clear();
    chartGlobDiff_.Series(0).Clear();
    if (record_.Prepared())
        record_.RunStarted();
    // An unprepared run passes null to each series, which takes away the stores left from an
    // earlier run. This stands before the first points so that they are added with the right store
    // in place.
    AttachStores(record_.Prepared());
    // Zero error at t = 0: every error curve starts at the origin.
    dynamic_cast<TAreaSeries&>(chartGlobDiff_.Series(0)).AddXY(0, 0, QString(), PointColourOf(sdGlobErr));
    dynamic_cast<TAreaSeries&>(chartDiff_.Series(0)).AddXY(0, 0, QString(), PointColourOf(sdLocErr));
    dynamic_cast<TAreaSeries&>(chartDiff_.Series(1)).AddXY(0, 0, QString(), PointColourOf(sdLocErrEst));
}

void TResultCharts::AddStep(const TStepReport& report)
{
    // The record first: a stored series draws from it.
    if (record_.Prepared())
        record_.StepAccepted(report);
    // Each arrow runs from the previous point to the new one, so a step from (0, 1) to (0.1, 1.2)
    // continues the chain where the last arrow ended.
    dynamic_cast<TArrowSeries&>(chartPath_.Series(0))
        .AddArrow(report.XPrev, report.YPrev, report.XNew, report.YNew, QString(), PointColourOf(sdComputedPath));
    dynamic_cast<TArrowSeries&>(chartPath_.Series(1))
        .AddArrow(report.XExPrev, report.YExPrev, report.XEx, report.YEx, QString(), PointColourOf(sdExactPath));
    dynamic_cast<TAreaSeries&>(chartGlobDiff_.Series(0)).AddXY(report.T, report.GlobErr, QString(), PointColourOf(sdGlobErr));
    dynamic_cast<TAreaSeries&>(chartDiff_.Series(0)).AddXY(report.T, report.LocErr, QString(), PointColourOf(sdLocErr));
    dynamic_cast<TAreaSeries&>(chartDiff_.Series(1)).AddXY(report.T, report.LocErrEst, QString(), PointColourOf(sdLocErrEst));
}

void TResultCharts::RefreshCharts()
{
    chartPath_.Refresh();
    chartDiff_.Refresh();
    chartGlobDiff_.Refresh();
}

void TResultCharts::FollowData()
{
    chartPath_.FollowData();
    chartDiff_.FollowData();
    chartGlobDiff_.FollowData();
}

// Unlike the sink from Adding(), this repaints at each step and does not call FollowData.
void TResultCharts::StepAccepted(const TStepReport& report)
{
    AddStep(report);
    RefreshCharts();
}
