// Pictures of a chart and the right click that offers them.

#include "Chart.h"
#include "ChartPicture.h"
#include "ChartTestApp.h"

#include <QDir>
#include <QFile>
#include <QPainter>
#include <QSignalSpy>
#include <QSvgRenderer>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

namespace {

// A chart with arrows, some of which run far out of the plot, and a filled area.
struct TSampleChart
{
    bool ApplicationReady = (EnsureApplication(), true);  // before the chart
    TChart Chart;
    TArrowSeries* Arrows;
    TAreaSeries* Area;

    TSampleChart()
    {
        Chart.resize(420, 260);
        Area = &Chart.AddSeries<TAreaSeries>();
        Area->AreaLinesPen.Visible = false;
        Arrows = &Chart.AddSeries<TArrowSeries>();
        for (TChartAxis* axis : {&Chart.BottomAxis(), &Chart.LeftAxis()}) {
            axis->SetAutomatic(false);
            axis->SetMinMax(0, 10);
        }
        for (int i = 0; i <= 20; ++i)
            Area->AddXY(i * 0.5, 2.0 + std::sin(i * 0.4), QString(), QColor(0, 200, 0));
        double x = 1, y = 5;
        for (int i = 0; i < 12; ++i) {
            const double nx = x + 0.7, ny = y + (i % 2 ? 1.5 : -1.0);
            Arrows->AddArrow(x, y, nx, ny, QString(), QColor(0, 0, 255));
            x = nx;
            y = ny;
        }
        Arrows->AddArrow(x, y, 40, -30, QString(), QColor(0, 0, 255));  // leaves the plot
        Chart.show();
        QApplication::processEvents();
        Chart.Refresh();
    }
};

int CountBluish(const QImage& image, const QRect& area)
{
    int count = 0;
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x) {
            const QRgb p = image.pixel(x, y);
            count += qBlue(p) > 150 && qRed(p) < 100 && qGreen(p) < 100;
        }
    return count;
}

QImage Rgb(const QImage& image)
{
    return image.convertToFormat(QImage::Format_RGB32);
}

TEST(ChartMouse, ARightClickAsksForTheMenuARightDragOnlyScrolls)
{
    TSampleChart sample;
    TChart& chart = sample.Chart;
    QSignalSpy clicks(&chart, &TChart::RightClicked);
    const QRect plot = chart.PlotRect();
    for (int i = 0; i < 10; ++i) {
        const QPoint at(plot.left() + 5 + i * plot.width() / 11, plot.top() + 5 + i * plot.height() / 11);
        QTest::mouseClick(&chart, Qt::RightButton, Qt::NoModifier, at);
        ASSERT_EQ(clicks.count(), i + 1);
        EXPECT_EQ(clicks.back().at(0).toPoint(), chart.mapToGlobal(at));
        EXPECT_FALSE(chart.Zoomed()) << "a click does not scroll";
    }
    for (int i = 0; i < 5; ++i) {
        const QPoint from = plot.center();
        QTest::mousePress(&chart, Qt::RightButton, Qt::NoModifier, from);
        QTest::mouseMove(&chart, from + QPoint(1 + i, 0));
        QTest::mouseMove(&chart, from + QPoint(10 * i + 3, 7));
        QTest::mouseRelease(&chart, Qt::RightButton, Qt::NoModifier, from + QPoint(10 * i + 3, 7));
        EXPECT_EQ(clicks.count(), 10) << "a drag is no click";
        EXPECT_TRUE(chart.Zoomed()) << "a right drag scrolls";
    }
    // A left click neither opens the menu nor zooms.
    QTest::mouseClick(&chart, Qt::LeftButton, Qt::NoModifier, plot.center());
    EXPECT_EQ(clicks.count(), 10);
}

TEST(ChartPicture, PngIsTheChartAsShownAndSvgDrawsItsSeriesAsVectorsInsideThePlot)
{
    TSampleChart sample;
    TChart& chart = sample.Chart;
    const QRect plot = chart.PlotRect();
    chart.ZoomToRect(QRect(plot.topLeft() + QPoint(10, plot.height() / 3), plot.bottomRight() - QPoint(60, 5)));
    ASSERT_TRUE(chart.Zoomed());
    QTemporaryDir folder;

    const QString png = folder.filePath(QStringLiteral("chart.png"));
    ASSERT_EQ(SaveChartPicture(png, chart), QString());
    const QImage shown = Rgb(chart.grab().toImage());
    EXPECT_EQ(Rgb(QImage(png)), shown) << "the PNG is the chart as shown, zoom included";

    const QString svg = folder.filePath(QStringLiteral("chart.SVG"));
    ASSERT_EQ(SaveChartPicture(svg, chart), QString());
    QFile file(svg);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray text = file.readAll();
    EXPECT_FALSE(text.contains("<image")) << "vectors, not an embedded picture";
    QSvgRenderer renderer(text);
    ASSERT_TRUE(renderer.isValid());
    QImage rendered(chart.size(), QImage::Format_RGB32);
    rendered.fill(Qt::white);
    {
        QPainter painter(&rendered);
        renderer.render(&painter, QRectF(QPointF(0, 0), QSizeF(chart.size())));
    }
    // The series are there, and nothing of them is outside the plot, even where
    // an arrow runs far beyond it.
    const QRect newPlot = chart.PlotRect();
    const QRect edge = newPlot.adjusted(-1, -1, 1, 1);  // where a smoothed line may spill
    EXPECT_GT(CountBluish(rendered, newPlot), 40);
    EXPECT_EQ(CountBluish(rendered, rendered.rect()), CountBluish(rendered, edge));
    EXPECT_GT(CountPixels(rendered, newPlot, qRgb(0, 200, 0)), newPlot.width() * newPlot.height() / 10);
    // The same places as on the screen: the filled area covers much the same pixels.
    int both = 0, onScreen = 0;
    for (int y = newPlot.top(); y <= newPlot.bottom(); ++y)
        for (int x = newPlot.left(); x <= newPlot.right(); ++x) {
            const bool screenGreen = (shown.pixel(x, y) & 0xffffff) == 0x00c800;
            onScreen += screenGreen;
            both += screenGreen && (rendered.pixel(x, y) & 0xffffff) == 0x00c800;
        }
    EXPECT_GT(both, onScreen * 9 / 10);
}

TEST(ChartPicture, AFileThatCannotBeWrittenGivesTheReasonAndIsNotMade)
{
    TSampleChart sample;
    QTemporaryDir folder;
    ASSERT_TRUE(QDir(folder.path()).mkdir(QStringLiteral("folder.png")));
    for (const QString& name : {QStringLiteral("folder.png"), QStringLiteral("missing/chart.svg"),
                                QStringLiteral("chart.gif"), QStringLiteral("chart")}) {
        const QString path = folder.filePath(name);
        EXPECT_FALSE(SaveChartPicture(path, sample.Chart).isEmpty()) << name.toStdString();
        EXPECT_FALSE(QFileInfo(path).isFile()) << name.toStdString();
    }
}

}  // namespace

// A saved SVG is the chart's size in pixels (not 851 wide for 850), and its
// lines one pixel wide lie on whole pixels: rendered at that size, the grid,
// the ticks and the frame are the pixels the screen shows, with no half-tone
// either side. Compared along a row and a column through the plot where no
// series is drawn.
TEST(ChartPicture, SvgIsTheChartsSizeAndItsGridAndTicksAreTheScreensPixels)
{
    EnsureApplication();
    TChart chart;
    chart.resize(850, 264);
    TAreaSeries& area = chart.AddSeries<TAreaSeries>();
    area.DrawArea = false;
    area.LinePen = TChartPen{true, QColor(255, 0, 0), psSolid, false};
    area.AddXY(0, 0, QString(), QColor(255, 0, 0));
    area.AddXY(10, 1, QString(), QColor(255, 0, 0));
    for (TChartAxis* axis : {&chart.BottomAxis(), &chart.LeftAxis()}) {
        axis->SetAutomatic(false);
        axis->SetMinMax(0, 10);
    }
    chart.show();
    QApplication::processEvents();
    chart.Refresh();
    QTemporaryDir folder;
    const QString svg = folder.filePath(QStringLiteral("chart.svg"));
    ASSERT_EQ(SaveChartPicture(svg, chart), QString());
    QFile file(svg);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray text = file.readAll();
    EXPECT_TRUE(text.contains("<svg width=\"850\" height=\"264\"")) << text.left(400).toStdString();
    QSvgRenderer renderer(text);
    ASSERT_TRUE(renderer.isValid());
    EXPECT_EQ(renderer.defaultSize(), QSize(850, 264));

    QImage rendered(chart.size(), QImage::Format_RGB32);
    rendered.fill(chart.Color());
    {
        QPainter painter(&rendered);
        renderer.render(&painter, QRectF(QPointF(0, 0), QSizeF(chart.size())));
    }
    const QImage shown = Rgb(chart.grab().toImage());
    const QRect plot = chart.PlotRect();
    const int row = plot.top() + plot.height() / 4;  // above the red line
    std::vector<QRgb> svgRow, screenRow;
    for (int x = 0; x < chart.width(); ++x) {
        svgRow.push_back(rendered.pixel(x, row));
        screenRow.push_back(shown.pixel(x, row));
    }
    EXPECT_EQ(svgRow, screenRow) << "a row across the vertical grid lines";
    const int column = plot.left() + plot.width() * 3 / 4;  // right of where the red line is low
    std::vector<QRgb> svgColumn, screenColumn;
    for (int y = plot.top() - 1; y <= plot.top() + plot.height() / 2; ++y) {
        svgColumn.push_back(rendered.pixel(column, y));
        screenColumn.push_back(shown.pixel(column, y));
    }
    EXPECT_EQ(svgColumn, screenColumn) << "a column across the horizontal grid lines and the frame";
}
