// Draws the default run (or one with another StepsNum) into the three result
// charts at their sizes in the main window, and saves them as one picture.

#include "MainFormCharts.h"
#include "RunParams.h"

#include <QApplication>
#include <QImage>
#include <QPainter>
#include <QWidget>

#include <cstdio>
#include <cstdlib>

// The optional first argument names the picture file and the optional second one replaces the 100
// in StepsNum. The exit code is 1 when the picture cannot be written; the run's own outcome shows
// only in the printed counts.
int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    const QString output = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral("charts.png");

    // The window owns the three charts as their parent. Its 426 pixels of height are the upper
    // chart's 264, a gap of 4 and the 158 of the taller lower chart.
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
    // Handles the events that show() left pending before the run starts.
    app.processEvents();

    TRunParams params;
    params.ParamA = 1;
    params.Xmin = -5;
    params.Xmax = 5;
    params.Ymin = -6;
    params.Ymax = 6;
    params.Time = 8;
    params.X0 = 0;
    params.Y0 = -5.5;
    params.LocDifParam = 1e-4;
    // std::atoi gives 0 for text that is not a number.
    params.StepsNum = argc > 2 ? std::atoi(argv[2]) : 100;
    params.StartStep = 0.001;
    params.BordAqq = 1e-4;
    params.MetChoose = mkMidpoint;
    const TRunSummary summary = RunIntegration(params, charts);
    std::printf("attempts=%d accepted=%d rejected=%d\n", summary.Attempts, summary.Accepted, summary.Rejected);

    const QImage picture = window.grab().toImage();
    if (!picture.save(output)) {
        std::fprintf(stderr, "cannot write %s\n", qPrintable(output));
        return 1;
    }
    return 0;
}
