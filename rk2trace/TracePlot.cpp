// --plot: the charts are drawn by the window's own chart layer, set up as the
// window sets them up, on Qt's offscreen platform: no display is needed.

#include "TracePlot.h"

#include "UiTexts.h"

#include "ChartPicture.h"
#include "FloatingPointFault.h"
#include "MainFormCharts.h"
#include "WindowParts.h"

#include <QApplication>
#include <QFontMetrics>
#include <QPainter>

#include <cmath>
#include <memory>

const bool kTraceCanDraw = true;

namespace {

// The application object the chart layer needs, made once, on the offscreen
// platform unless another is asked for.
void EnsureApplication()
{
    if (QApplication::instance())
        return;
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    static int argc = 1;
    static char name[] = "rk2trace";
    static char* argv[] = {name, nullptr};
    static QApplication application(argc, argv);
    QApplication::setFont(WindowFont(11));
}

// Takes the run into the charts without repainting after every step.
class TChartsFiller : public TRunSink
{
public:
    explicit TChartsFiller(TResultCharts& charts) : charts_(charts) {}
    void RunStarted() override { charts_.RunStarted(); }
    void StepAccepted(const TStepReport& report) override { charts_.AddStep(report); }

private:
    TResultCharts& charts_;
};

QString FileName(const std::string& file)
{
    return QString::fromLocal8Bit(file.c_str());
}

}  // namespace

std::string PlotRun(const TRunParams& params, const TPlotRequest& request, TCsvRunEnd& end)
{
    EnsureApplication();
    if (!IsPictureFileName(FileName(request.File)))
        return "the name must end in .png or .svg";
    TChart chartPath, chartDiff, chartGlobDiff;
    ConfigureResultCharts(chartPath, chartDiff, chartGlobDiff);

    // The window's chart area at its default size is 850 x 425: the trajectory
    // 264 high over the full width, a splitter of 3, and below it the local
    // error 473 wide (in a panel with a border of 1), a splitter of 3 and the
    // global error. Other sizes keep these shares.
    const int width = request.Width;
    const int height = request.Height;
    const int pathHeight = static_cast<int>(std::lround(height * 264.0 / 425.0));
    const int lowerTop = pathHeight + 3;
    const int panelWidth = static_cast<int>(std::lround(width * 473.0 / 850.0));
    chartPath.setGeometry(0, 0, width, pathHeight);
    chartDiff.setGeometry(1, lowerTop + 1, panelWidth - 2, height - lowerTop - 2);
    chartGlobDiff.setGeometry(panelWidth + 3, lowerTop, width - panelWidth - 3, height - lowerTop);

    TResultCharts charts(chartPath, chartDiff, chartGlobDiff);
    charts.PrepareRun(params);  // kept in a run record, as the window keeps it: flat memory
    TChartsFiller filler(charts);
    end = TCsvRunEnd{};
    try {
        end.Summary = RunIntegration(params, filler);
    } catch (const TFloatingPointFault& fault) {
        // As in the window, the charts keep what the run drew before the fault.
        end.Summary = fault.Summary();
        end.FaultText = fault.what();
    }

    const std::vector<TPlacedChart> placed = {
        {&chartPath, chartPath.pos()}, {&chartDiff, chartDiff.pos()}, {&chartGlobDiff, chartGlobDiff.pos()}};
    return SaveChartPicture(FileName(request.File), QSize(width, height), placed, chartPath.Color()).toStdString();
}

std::string PlotWorkPrecision(const std::vector<TWorkPrecisionRow>& rows, const TPlotRequest& request)
{
    EnsureApplication();
    if (!IsPictureFileName(FileName(request.File)))
        return "the name must end in .png or .svg";
    // Room left of and below the chart for the names of the axes.
    const QFont captionFont = WindowFont(12, true);
    const int captionRoom = QFontMetrics(captionFont).height() + 6;
    TChart chart;
    chart.setGeometry(captionRoom, 0, request.Width - captionRoom, request.Height - captionRoom);
    chart.Title().Text = QString::fromUtf8(UiText("Работа и точность: число попыток от глобальной погрешности в конце"));
    QFont titleFont(QStringLiteral("Arial"));
    titleFont.setBold(true);
    titleFont.setPixelSize(16);
    chart.Title().Font = titleFont;
    chart.Title().Color = QColor(0, 0, 255);
    chart.BackWall().Style = bsClear;
    chart.Legend().Visible = true;
    chart.Legend().Alignment = laRight;
    chart.Legend().LegendStyle = lsSeries;
    // Both axes carry decimal logarithms: 1 decade per unit.
    chart.LeftAxis().ValueFormat = "0.##";
    chart.BottomAxis().ValueFormat = "0.##";

    const struct
    {
        TMethodKind Method;
        const char* Title;
        QColor Colour;
    } schemes[] = {
        {mkMidpoint, "Метод № 1: явный метод средней точки", QColor(0, 0, 255)},
        {mkHeun, "Метод № 2: метод Хойна", QColor(255, 0, 0)},
    };
    for (const auto& scheme : schemes) {
        std::vector<const TWorkPrecisionRow*> own;
        for (const TWorkPrecisionRow& row : rows)
            if (row.Method == scheme.Method)
                own.push_back(&row);
        if (own.empty())
            continue;
        TAreaSeries& series = chart.AddSeries<TAreaSeries>();
        series.Title = QString::fromUtf8(UiText(scheme.Title));
        series.SetSeriesColor(scheme.Colour);
        series.DrawArea = false;
        series.SetXValuesOrder(loNone);  // joined in the order of the tolerances
        series.LinePen = TChartPen{true, scheme.Colour, psSolid, false};
        for (const TWorkPrecisionRow* row : own)
            if (row->FinalGlobErr > 0 && row->Summary.Attempts > 0)
                series.AddXY(std::log10(row->FinalGlobErr), std::log10(static_cast<double>(row->Summary.Attempts)),
                             QString(), scheme.Colour);
    }

    const QSize size(request.Width, request.Height);
    const QRect chartRect = chart.geometry();
    // The errors' measure, named under the axis they are on; the single exact
    // solution is the default, and goes unnamed.
    const QString againstWhich = !rows.empty() && rows.front().Exact == exPrecise
                                   ? QString::fromUtf8(UiText(", по точному решению повышенной точности"))
                                   : QString();
    auto captions = [&](QPainter& painter) {
        painter.setFont(captionFont);
        painter.setPen(Qt::black);
        painter.drawText(QRect(chartRect.left(), chartRect.bottom() + 1, chartRect.width(), captionRoom),
                         Qt::AlignCenter, QString::fromUtf8(UiText("lg глобальной погрешности в конце")) + againstWhich);
        painter.save();
        painter.translate(0, chartRect.top() + chartRect.height());
        painter.rotate(-90);
        painter.drawText(QRect(0, 0, chartRect.height(), captionRoom), Qt::AlignCenter,
                         QString::fromUtf8(UiText("lg числа попыток")));
        painter.restore();
    };
    return SaveChartPicture(FileName(request.File), size, {{&chart, chartRect.topLeft()}}, chart.Color(), captions)
        .toStdString();
}
