// Laws of the chart layer that the tests of drawing and zooming leave unsaid:
// gestures through the mouse, axis refits one rule at a time, the order of
// equal X values, changes made between runs, and where device pixels belong on
// high-density screens (the HighDensity tests run again at ratios 2 and 1.5).

#include "Chart.h"
#include "ChartTestApp.h"
#include "MainForm.h"
#include "MessageBoxes.h"
#include "NumberConversion.h"

#include <QApplication>
#include <QDate>
#include <QFontMetrics>
#include <QScreen>
#include <QRegularExpression>
#include <QTest>

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <vector>

namespace {

const QRgb kBlue = qRgb(0, 0, 255);
const QRgb kRed = qRgb(255, 0, 0);

// A shown chart of 400 x 260 with an area series over [low, high] on both axes.
struct TDataChart
{
    explicit TDataChart(double low, double high)
    {
        chart.resize(400, 260);
        TAreaSeries& area = chart.AddSeries<TAreaSeries>();
        for (int i = 0; i <= 100; ++i)
            area.AddXY(low + (high - low) * i / 100, low + (high - low) * std::fabs(std::sin(i * 0.1)), QString(),
                       Qt::green);
        chart.show();
        chart.Refresh();
    }
    TAxisRange Bottom() const { return chart.DrawnRange(chart.BottomAxis()); }
    TAxisRange Left() const { return chart.DrawnRange(chart.LeftAxis()); }

    // The region between the centres of the pixels a drag goes from and to.
    std::pair<TAxisRange, TAxisRange> Region(QPoint from, QPoint to) const
    {
        const QRect plot = chart.PlotRect();
        const TAxisMapping h = TAxisMapping::Horizontal(Bottom(), plot.left(), plot.width());
        const TAxisMapping v = TAxisMapping::Vertical(Left(), plot.top(), plot.height());
        return {TAxisRange{h.Value(from.x() + 0.5), h.Value(to.x() + 0.5)},
                TAxisRange{v.Value(to.y() + 0.5), v.Value(from.y() + 0.5)}};
    }

    void Drag(QPoint from, QPoint to)
    {
        QTest::mousePress(&chart, Qt::LeftButton, {}, from);
        QTest::mouseMove(&chart, (from + to) / 2);
        QTest::mouseMove(&chart, to);
        QTest::mouseRelease(&chart, Qt::LeftButton, {}, to);
    }

    TChart chart;
};

void ExpectRange(const TAxisRange& actual, const TAxisRange& expected)
{
    const double tolerance = (expected.Max - expected.Min) * 1e-9;
    EXPECT_NEAR(actual.Min, expected.Min, tolerance);
    EXPECT_NEAR(actual.Max, expected.Max, tolerance);
}

} // namespace

TEST(ChartLaws, ADragTowardTheLowerRightZoomsToTheDraggedRegionWhateverTheSigns)
{
    EnsureApplication();
    struct TCase
    {
        double Low, High;
        bool AllNegative;  // the dragged region
    };
    for (const TCase c : {TCase{-1000, -10, true}, TCase{10, 1000, false}, TCase{-500, 500, false},
                          TCase{-3e300, -1e300, true}}) {
        SCOPED_TRACE(testing::Message() << c.Low << " " << c.High);
        TDataChart data(c.Low, c.High);
        const QRect plot = data.chart.PlotRect();
        const QPoint from = plot.topLeft() + QPoint(plot.width() / 5, plot.height() / 4);
        const QPoint to = plot.topLeft() + QPoint(plot.width() * 3 / 5, plot.height() * 2 / 3);
        const auto [bottom, left] = data.Region(from, to);
        if (c.AllNegative) {
            ASSERT_TRUE(bottom.Max < 0 && left.Max < 0);
        }
        data.Drag(from, to);
        EXPECT_TRUE(data.chart.Zoomed());
        ExpectRange(data.Bottom(), bottom);
        ExpectRange(data.Left(), left);
    }
}

// Any drag but toward the lower right undoes the zoom, and zooms nowhere.
TEST(ChartLaws, OnlyADragTowardTheLowerRightZooms)
{
    EnsureApplication();
    struct TCase
    {
        const char* Direction;
        QPoint Move;
    };
    for (const TCase c : {TCase{"down-right", {90, 50}}, TCase{"up-left", {-90, -50}}, TCase{"up-right", {90, -50}},
                          TCase{"down-left", {-90, 50}}}) {
        SCOPED_TRACE(c.Direction);
        TDataChart data(-20, 80);
        const TAxisRange bottom = data.Bottom();
        const TAxisRange left = data.Left();
        const QRect plot = data.chart.PlotRect();
        data.Drag(plot.topLeft() + QPoint(20, 20), plot.center());
        ASSERT_TRUE(data.chart.Zoomed());

        const QPoint from = plot.center() - QPoint(c.Move.x() / 2, c.Move.y() / 2);
        const auto [draggedBottom, draggedLeft] = data.Region(from, from + c.Move);
        data.Drag(from, from + c.Move);
        const bool zooms = c.Move.x() > 0 && c.Move.y() > 0;
        EXPECT_EQ(data.chart.Zoomed(), zooms);
        ExpectRange(data.Bottom(), zooms ? draggedBottom : bottom);
        ExpectRange(data.Left(), zooms ? draggedLeft : left);
    }
}

// After a lone first value the axis holds a small range of the value's own
// size; data that then fills less than a quarter of it gets a closer fit.
TEST(ChartLaws, DataFillingLessThanAQuarterOfTheRangeAfterALoneValueRefits)
{
    EnsureApplication();
    struct TCase
    {
        double Lone, Next;
    };
    for (const TCase c : {TCase{100, 101}, TCase{0, 0.1}, TCase{-5, -4.9}, TCase{1e6, 1e6 - 500}}) {
        SCOPED_TRACE(testing::Message() << c.Lone << " then " << c.Next);
        TChart chart;
        chart.resize(300, 200);
        TAreaSeries& area = chart.AddSeries<TAreaSeries>();
        area.AddXY(0, c.Lone, QString(), Qt::green);
        chart.Refresh();
        const TAxisRange lone = chart.DrawnRange(chart.LeftAxis());
        const double span = std::fabs(c.Next - c.Lone);
        ASSERT_LT(span, 0.25 * (lone.Max - lone.Min));
        area.AddXY(1, c.Next, QString(), Qt::green);
        chart.Refresh();
        const TAxisRange fitted = chart.DrawnRange(chart.LeftAxis());
        EXPECT_LE(fitted.Min, std::min(c.Lone, c.Next));
        EXPECT_GE(fitted.Max, std::max(c.Lone, c.Next));
        EXPECT_GE(span, 0.25 * (fitted.Max - fitted.Min));
    }
}

// Clear forgets the old fit: a new run gets the range a fresh chart would
// give it, even when it fills more than a quarter of the old range.
TEST(ChartLaws, AfterClearNewDataFillingMoreThanAQuarterOfTheOldRangeRefits)
{
    EnsureApplication();
    struct TCase
    {
        double OldLow, OldHigh, NewLow, NewHigh;
    };
    for (const TCase c : {TCase{0, 100, 10, 40}, TCase{-100, 0, -90, -50}, TCase{-1, 1, -0.7, 0.2}}) {
        SCOPED_TRACE(testing::Message() << c.NewLow << ".." << c.NewHigh);
        ASSERT_GT(c.NewHigh - c.NewLow, 0.25 * (c.OldHigh - c.OldLow));
        auto fill = [](TAreaSeries& area, double low, double high) {
            for (int i = 0; i <= 10; ++i)
                area.AddXY(i, low + (high - low) * i / 10, QString(), Qt::green);
        };
        TChart chart;
        chart.resize(300, 200);
        TAreaSeries& area = chart.AddSeries<TAreaSeries>();
        fill(area, c.OldLow, c.OldHigh);
        chart.Refresh();
        area.Clear();
        fill(area, c.NewLow, c.NewHigh);
        chart.Refresh();

        TChart fresh;
        fresh.resize(300, 200);
        fill(fresh.AddSeries<TAreaSeries>(), c.NewLow, c.NewHigh);
        fresh.Refresh();
        EXPECT_EQ(chart.DrawnRange(chart.LeftAxis()), fresh.DrawnRange(fresh.LeftAxis()));
        EXPECT_NE(chart.DrawnRange(chart.LeftAxis()), (TAxisRange{c.OldLow, c.OldHigh}));
    }
}

// A point goes after every point with an X not above its own, wherever in the
// series they are.
TEST(ChartLaws, AnAreaPointGoesAfterAllPointsWithItsX)
{
    const double xs[] = {1, 2, 2, 2, 3, 3, 4};
    struct TCase
    {
        double X;
        int Position;
    };
    for (const TCase c : {TCase{2, 4}, TCase{3, 6}, TCase{1, 1}, TCase{0.5, 0}, TCase{2.5, 4}}) {
        SCOPED_TRACE(c.X);
        TAreaSeries area;
        for (double x : xs)
            area.AddXY(x, 0, QString(), Qt::green);
        EXPECT_EQ(area.AddXY(c.X, 1, QString(), Qt::red), c.Position);
        ASSERT_EQ(area.Count(), 8);
        for (int i = 0; i < area.Count(); ++i) {
            EXPECT_EQ(area.ValueColor(i) == QColor(Qt::red), i == c.Position) << i;
            if (i > 0) {
                EXPECT_LE(area.XValue(i - 1), area.XValue(i));
            }
        }
    }
}

// Arrows too short for a head, ending exactly on the border between two pixels,
// each repainted alone: the screen shows what a full redraw shows.
TEST(ChartLaws, HeadlessArrowsEndingOnAPixelBorderAreRepaintedStepByStep)
{
    EnsureApplication();
    TChart chart;
    chart.resize(300, 200);
    chart.Legend().Visible = false;
    // Without axes the plot keeps its place whatever the ranges.
    chart.LeftAxis().Visible = false;
    chart.BottomAxis().Visible = false;
    TArrowSeries& arrows = chart.AddSeries<TArrowSeries>();
    chart.show();
    QApplication::processEvents();
    chart.Refresh();
    if (chart.devicePixelRatioF() != 1.0)
        GTEST_SKIP() << "counts positions in logical pixels";
    const QRect plot = chart.PlotRect();
    // One unit a pixel, so that whole pixel positions are exact values.
    const TAxisRange across{0, plot.width() - 1.0};
    const TAxisRange down{0, plot.height() - 1.0};
    chart.BottomAxis().SetAutomatic(false);
    chart.BottomAxis().SetMinMax(across.Min, across.Max);
    chart.LeftAxis().SetAutomatic(false);
    chart.LeftAxis().SetMinMax(down.Min, down.Max);
    chart.Refresh();
    const TAxisMapping h = TAxisMapping::Horizontal(across, plot.left(), plot.width());
    const TAxisMapping v = TAxisMapping::Vertical(down, plot.top(), plot.height());

    // Ends on a border across, down or both; from every side; under three pixels long.
    const QPointF moves[] = {{1.7, 0.0}, {1.6, 1.1}, {0.0, 1.8}, {-1.3, 1.2}, {-1.9, 0.0},
                             {-1.2, -1.4}, {0.0, -2.0}, {1.5, -1.5}, {2.0, 0.4}, {0.3, 2.0}};
    int placed = 0;
    for (int row = plot.top() + 6; row + 6 < plot.bottom(); row += 12)
        for (int column = plot.left() + 6; column + 6 < plot.right(); column += 12) {
            const QPointF move = moves[placed++ % std::size(moves)];
            const QPointF end(column, row + (placed % 3 == 0 ? 0.5 : 0.0));  // now and then only across
            const QPointF start = end - move;
            arrows.AddArrow(h.Value(start.x()), v.Value(start.y()), h.Value(end.x()), v.Value(end.y()), QString(),
                            Qt::blue);
            chart.Refresh();
        }
    const QImage stepByStep = chart.screen()->grabWindow(chart.winId()).toImage().convertToFormat(QImage::Format_RGB32);
    chart.Invalidate();
    chart.Refresh();
    const QImage atOnce = chart.grab().toImage().convertToFormat(QImage::Format_RGB32);
    EXPECT_GT(CountPixels(atOnce, plot, kBlue), placed * 2);
    EXPECT_EQ(stepByStep, atOnce);
}

// A change made to the series between runs reaches the screen: a second
// Start whose run faults on its first step shows the charts it emptied.
TEST(ChartLaws, ASecondStartThatFaultsAtOnceShowsTheEmptiedCharts)
{
    EnsureApplication();
    std::vector<TMessageBoxRequest> shown;
    const TMessageBoxPresenter previous =
        SetMessageBoxPresenter([&shown](const TMessageBoxRequest& r) { shown.push_back(r); });
    SetUserNumberLocale(QLocale(QLocale::Russian, QLocale::Russia));
    CurrentRunParams() = TRunParams{};
    {
        TMForm form;
        form.show();
        QApplication::processEvents();
        auto arrowPixels = [&form] {
            const QImage screen = form.screen()->grabWindow(form.winId()).toImage().convertToFormat(QImage::Format_RGB32);
            const QRect logical = form.chartPath->PlotRect().translated(form.chartPath->mapTo(&form, QPoint()));
            const double ratio = form.devicePixelRatioF();
            const QRect plot(logical.topLeft() * ratio, logical.size() * ratio);
            return CountPixels(screen, plot, kBlue) + CountPixels(screen, plot, kRed);
        };
        for (int attempt = 0; attempt < 2; ++attempt) {
            SCOPED_TRACE(attempt);
            form.edParamA->setText(QStringLiteral("1,0"));
            form.bbtnCalcStart->click();
            QApplication::processEvents();
            ASSERT_GT(arrowPixels(), 100);

            form.edParamA->setText(QStringLiteral("0"));
            shown.clear();
            form.bbtnCalcStart->click();
            QApplication::processEvents();
            ASSERT_EQ(shown.size(), 1u);
            EXPECT_EQ(shown[0].Text, QStringLiteral("Floating point division by zero."));
            EXPECT_EQ(form.Series1->Count(), 0);
            EXPECT_EQ(arrowPixels(), 0);
        }
    }
    SetMessageBoxPresenter(previous);
    SetUserNumberLocale(std::nullopt);
    CurrentRunParams() = TRunParams{};
}

// The last device pixels of the plot, where a series at the end of its axes is
// drawn, belong to the plot at any ratio: with 1.5 logical edges fall inside
// device pixels.
TEST(HighDensity, ThePlotsLastDevicePixelColumnAndRowShowItsSeries)
{
    EnsureApplication();
    for (const QSize size : {QSize(400, 200), QSize(401, 201)}) {
        SCOPED_TRACE(testing::Message() << size.width() << " x " << size.height());
        TChart chart;
        chart.resize(size);
        chart.Legend().Visible = false;
        TArrowSeries& arrows = chart.AddSeries<TArrowSeries>();
        for (TChartAxis* axis : {&chart.BottomAxis(), &chart.LeftAxis()}) {
            axis->SetAutomatic(false);
            axis->SetMinMax(0, 1);
            axis->GridVisible = false;
        }
        arrows.AddArrow(1, 0, 1, 1, QString(), Qt::blue);  // up the right edge
        arrows.AddArrow(0, 0, 1, 0, QString(), Qt::blue);  // along the bottom
        chart.show();
        QApplication::processEvents();
        chart.Refresh();
        const double ratio = chart.devicePixelRatioF();
        const QRect plot = chart.PlotRect();
        const int left = static_cast<int>(std::floor(plot.left() * ratio));
        const int top = static_cast<int>(std::floor(plot.top() * ratio));
        const int lastColumn = static_cast<int>(std::ceil((plot.right() + 1) * ratio)) - 1;
        const int lastRow = static_cast<int>(std::ceil((plot.bottom() + 1) * ratio)) - 1;
        const QImage picture = chart.grab().toImage().convertToFormat(QImage::Format_RGB32);
        const QRect column(lastColumn, top, 1, lastRow - top + 1);
        const QRect row(left, lastRow, lastColumn - left + 1, 1);
        EXPECT_GT(CountPixels(picture, column, kBlue), column.height() * 3 / 4);
        EXPECT_GT(CountPixels(picture, row, kBlue), row.width() * 3 / 4);
    }
}

// The frame, the title and the axes' labels stand where they stand at ratio 1,
// in device pixels that many times further.
TEST(HighDensity, FrameTitleAndAxesAreAtTheirLogicalPlaces)
{
    EnsureApplication();
    TChart chart;
    chart.resize(400, 240);
    chart.Legend().Visible = false;
    chart.Title().Text = QStringLiteral("Траектория");
    chart.Title().Color = Qt::red;
    TAreaSeries& area = chart.AddSeries<TAreaSeries>();
    area.AddXY(0, 0, QString(), Qt::green);
    area.AddXY(10, 5, QString(), Qt::green);
    chart.show();
    QApplication::processEvents();
    chart.Refresh();
    const double ratio = chart.devicePixelRatioF();
    const QRect plot = chart.PlotRect();
    const QImage picture = chart.grab().toImage().convertToFormat(QImage::Format_RGB32);
    // The device pixels wholly inside a logical rectangle.
    auto inside = [ratio](const QRect& logical) {
        const int left = static_cast<int>(std::ceil(logical.left() * ratio));
        const int top = static_cast<int>(std::ceil(logical.top() * ratio));
        const int right = static_cast<int>(std::floor((logical.right() + 1) * ratio));
        const int bottom = static_cast<int>(std::floor((logical.bottom() + 1) * ratio));
        return QRect(left, top, right - left, bottom - top);
    };
    // The bounds of the pixels of a colour in a logical rectangle, in device pixels.
    auto ink = [&picture, ratio](const QRect& logical, QRgb colour) {
        QRect found;
        const QRect area = QRect(logical.topLeft() * ratio, logical.size() * ratio) & picture.rect();
        for (int y = area.top(); y <= area.bottom(); ++y)
            for (int x = area.left(); x <= area.right(); ++x)
                if ((picture.pixel(x, y) & 0xffffffu) == (colour & 0xffffffu))
                    found |= QRect(x, y, 1, 1);
        return found;
    };

    const QRect frame = plot.adjusted(-1, -1, 1, 1);
    const QRect sides[] = {QRect(frame.left(), frame.top(), frame.width(), 1),
                           QRect(frame.left(), frame.bottom(), frame.width(), 1),
                           QRect(frame.left(), frame.top(), 1, frame.height()),
                           QRect(frame.right(), frame.top(), 1, frame.height())};
    for (const QRect& side : sides) {
        const QRect device = inside(side);
        EXPECT_EQ(CountPixels(picture, device, qRgb(0, 0, 0)), device.width() * device.height())
            << "frame side at " << side.x() << ", " << side.y();
    }

    // The title: centred in its line above the plot.
    const int titleHeight = QFontMetrics(chart.Title().Font).height();
    const QRect titleLine(4, 4, chart.width() - 8, titleHeight);
    const QRect title = ink(chart.rect(), kRed);
    ASSERT_FALSE(title.isEmpty());
    EXPECT_TRUE(inside(titleLine.adjusted(0, -1, 0, 1)).contains(title));
    EXPECT_NEAR(title.center().x(), chart.width() * ratio / 2, chart.width() * ratio / 20);

    // The labels: the left axis' left of the frame, next to its ticks and level
    // with the plot; the bottom axis' below the frame.
    const QFontMetrics labels(chart.LeftAxis().LabelsFont);
    const QRect leftZone(0, plot.top() - labels.height(), frame.left(), frame.bottom() + 1 - (plot.top() - labels.height()));
    const QRect leftInk = ink(QRect(0, 0, frame.left(), frame.bottom() + 1), qRgb(0, 0, 0));
    ASSERT_FALSE(leftInk.isEmpty());
    EXPECT_TRUE(inside(leftZone).contains(leftInk));
    EXPECT_GE(leftInk.right(), (frame.left() - 4) * ratio);
    const QRect bottomZone(0, frame.bottom() + 1, chart.width(), 4 + 2 + labels.height() + 1);
    const QRect bottomInk = ink(QRect(frame.left(), frame.bottom() + 1, chart.width(), chart.height()), qRgb(0, 0, 0));
    ASSERT_FALSE(bottomInk.isEmpty());
    EXPECT_TRUE(inside(bottomZone).contains(bottomInk));
    EXPECT_LE(bottomInk.top(), (frame.bottom() + 2) * ratio);
}

// A line whose X goes back on itself (a work-precision curve) is its
// segments: the same pixels as each segment drawn alone, whether drawn at
// once or a point at a time. Where X only grows, the column drawing is the
// same as drawing the segments, filled or not. (An area whose X turns back
// has no one filling to compare with: it is drawn stretch over stretch.)
TEST(ChartLaws, ALineThatTurnsBackIsDrawnAsItsSegments)
{
    EnsureApplication();
    struct TPoint
    {
        double X, Y;
    };
    const std::vector<TPoint> curves[] = {
        {{-5.31, 1.4}, {-4.64, 2.1}, {-5.35, 2.6}, {-6.2, 2.9}, {-5.9, 3.3}, {-7.5, 3.6}},  // turns back three times
        {{0, 0}, {3, 5}, {1, 1}, {4, 9}, {2, 6}},
        {{1, 1}, {2, 4}, {3, 2}, {4, 8}},  // X only grows
    };
    const QColor colour(255, 0, 0);
    const auto setUp = [&](TChart& chart) {
        chart.resize(400, 260);
        chart.Legend().Visible = false;
        for (TChartAxis* axis : {&chart.BottomAxis(), &chart.LeftAxis()}) {
            axis->SetAutomatic(false);
            axis->SetMinMax(-8, 10);
        }
    };
    const auto style = [&](TAreaSeries& series, bool filled) {
        series.SetXValuesOrder(loNone);
        series.SetSeriesColor(colour);
        series.DrawArea = filled;
        series.LinePen = TChartPen{true, colour, psSolid, false};
    };
    for (const std::vector<TPoint>& curve : curves)
        for (const bool filled : {false, true})
            for (const bool live : {false, true}) {
                if (filled && &curve != &curves[2])
                    continue;
                SCOPED_TRACE(testing::Message() << "from x " << curve[0].X << (filled ? ", filled" : ", a line")
                                                << (live ? ", a point at a time" : ", at once"));
                TChart whole;
                setUp(whole);
                TAreaSeries& line = whole.AddSeries<TAreaSeries>();
                style(line, filled);
                whole.show();
                whole.Refresh();
                for (const TPoint& p : curve) {
                    line.AddXY(p.X, p.Y, QString(), colour);
                    if (live)
                        whole.Refresh();
                }
                whole.Refresh();

                TChart segments;
                setUp(segments);
                for (std::size_t i = 1; i < curve.size(); ++i) {
                    TAreaSeries& segment = segments.AddSeries<TAreaSeries>();
                    style(segment, filled);
                    segment.AddXY(curve[i - 1].X, curve[i - 1].Y, QString(), colour);
                    segment.AddXY(curve[i].X, curve[i].Y, QString(), colour);
                }
                segments.show();
                segments.Refresh();
                EXPECT_TRUE(whole.grab().toImage() == segments.grab().toImage());
            }
}

namespace {

// The trajectory chart's axes: X along the top, Y along the left, and below
// a date axis that plots nothing, fixed on 05.05.2005 to 19.06.2005.
struct TTrajectoryChart
{
    TTrajectoryChart()
    {
        chart.resize(850, 264);
        TChartAxis& dates = chart.BottomAxis();
        dates.DateTimeLabels = true;
        dates.DateTimeFormat = "dd.MM.yyyy";
        dates.SetAutomatic(false);
        dates.SetMinMax(38477, 38522);
        TArrowSeries& arrows = chart.AddSeries<TArrowSeries>();
        arrows.HorizAxis = aTopAxis;
        double x = -4.59, y = -5.5;
        for (int i = 0; i < 60; ++i) {
            const double nx = x + 0.0875, ny = y + 0.195;
            arrows.AddArrow(x, y, nx, ny, QString(), Qt::blue);
            x = nx;
            y = ny;
        }
        chart.show();
        chart.Refresh();
    }
    // The middle quarter of the plot, where the next zoom goes.
    QRect Middle() const
    {
        const QRect plot = chart.PlotRect();
        return QRect(plot.center() - QPoint(plot.width() / 8, plot.height() / 8), QSize(plot.width() / 4, plot.height() / 4));
    }
    // Whether zooming to pixels would leave the top or the left axis too few doubles.
    bool DataAxesAtTheFloor(const QRect& pixels) const
    {
        const QRect plot = chart.PlotRect();
        const TAxisMapping h = TAxisMapping::Horizontal(chart.DrawnRange(chart.TopAxis()), plot.left(), plot.width());
        const TAxisMapping v = TAxisMapping::Vertical(chart.DrawnRange(chart.LeftAxis()), plot.top(), plot.height());
        return !ViewableRange({h.Value(pixels.left() + 0.5), h.Value(pixels.right() + 0.5)})
               || !ViewableRange({v.Value(pixels.bottom() + 0.5), v.Value(pixels.top() + 0.5)});
    }
    std::array<TAxisRange, 3> Ranges() const
    {
        return {chart.DrawnRange(chart.TopAxis()), chart.DrawnRange(chart.LeftAxis()), chart.DrawnRange(chart.BottomAxis())};
    }
    TChart chart;
};

// The day count a date axis' label says: "dd.MM.yyyy", "HH:mm[:ss[.fff]]" on
// the day of its tick, or both; and half the unit of its last digit.
std::pair<double, double> DayCountOfLabel(const QString& text, double tickValue)
{
    double day = std::floor(tickValue);
    QString time = text;
    const QRegularExpressionMatch date = QRegularExpression(QStringLiteral("^(\\d\\d)\\.(\\d\\d)\\.(\\d{4}) ?")).match(text);
    if (date.hasMatch()) {
        day = QDate(1899, 12, 30).daysTo(QDate(date.captured(3).toInt(), date.captured(2).toInt(), date.captured(1).toInt()));
        time = text.mid(date.capturedLength());
    }
    if (time.isEmpty())
        return {day, 0.5};
    const QRegularExpressionMatch clock =
        QRegularExpression(QStringLiteral("^(\\d\\d):(\\d\\d)(?::(\\d\\d)(?:\\.(\\d+))?)?$")).match(time);
    if (!clock.hasMatch())
        return {std::nan(""), 0};
    const QString fraction = clock.captured(4);
    const double seconds = clock.captured(1).toInt() * 3600 + clock.captured(2).toInt() * 60 + clock.captured(3).toInt()
                           + (fraction.isEmpty() ? 0.0 : QString(QStringLiteral("0.") + fraction).toDouble());
    const double unit = fraction.isEmpty() ? (clock.captured(3).isEmpty() ? 60.0 : 1.0) : std::pow(10.0, -fraction.size());
    return {day + seconds / 86400, unit / 2 / 86400};
}

} // namespace

// Zoom after zoom into the trajectory: the date axis keeps two labels and
// more at every depth (days, then times of day, seconds and their
// fractions), each saying the time of its tick, all different. Zooms go on
// until X or Y would hold too few doubles, far deeper than the date axis
// could (it stops at its own floor and follows no further), and only then
// is a zoom refused.
TEST(ChartLaws, EveryZoomDepthKeepsDateLabelsAndOnlyTheDataAxesSetTheFloor)
{
    EnsureApplication();
    TTrajectoryChart trajectory;
    TChart& chart = trajectory.chart;
    int zooms = 0;
    for (int attempt = 0; attempt < 40; ++attempt) {
        SCOPED_TRACE(testing::Message() << "after " << zooms << " zooms");
        const std::vector<TChart::TDrawnLabel>& labels = chart.DrawnLabels(chart.BottomAxis());
        ASSERT_GE(labels.size(), 2u);
        for (std::size_t i = 0; i < labels.size(); ++i) {
            const auto [said, within] = DayCountOfLabel(labels[i].Text, labels[i].Value);
            EXPECT_NEAR(said, labels[i].Value, within + 1e-11) << labels[i].Text.toStdString();
            if (i > 0) {
                EXPECT_NE(labels[i - 1].Text, labels[i].Text);
            }
        }
        const QRect middle = trajectory.Middle();
        const bool floor = trajectory.DataAxesAtTheFloor(middle);
        const auto before = trajectory.Ranges();
        const bool zoomed = chart.ZoomToRect(middle);
        EXPECT_EQ(zoomed, !floor) << "a zoom is refused at the data axes' floor, and only there";
        if (!zoomed) {
            EXPECT_EQ(trajectory.Ranges(), before) << "a refused zoom leaves the view";
            break;
        }
        ++zooms;
    }
    EXPECT_GE(zooms, 20) << "the date axis' floor came at about 16";
}

// A refused zoom is seen: the rubber band, let go at the floor, shrinks back
// to where the drag began over a few frames instead of vanishing with nothing done.
TEST(ChartLaws, ARefusedZoomsRubberBandSpringsBack)
{
    EnsureApplication();
    TTrajectoryChart trajectory;
    TChart& chart = trajectory.chart;
    while (chart.ZoomToRect(trajectory.Middle())) {
    }
    const auto before = trajectory.Ranges();
    class TBandFrames : public QObject
    {
    public:
        std::vector<QRect> Frames;
        const TChart* Chart = nullptr;
        bool eventFilter(QObject*, QEvent* event) override
        {
            if (event->type() == QEvent::Paint)
                Frames.push_back(Chart->RubberBand());
            return false;
        }
    } frames;
    frames.Chart = &chart;
    const QRect middle = trajectory.Middle();
    QTest::mousePress(&chart, Qt::LeftButton, {}, middle.topLeft());
    QTest::mouseMove(&chart, middle.center());
    QTest::mouseMove(&chart, middle.bottomRight());
    QApplication::processEvents();
    chart.installEventFilter(&frames);
    QTest::mouseRelease(&chart, Qt::LeftButton, {}, middle.bottomRight());
    QApplication::processEvents();
    chart.removeEventFilter(&frames);
    EXPECT_EQ(trajectory.Ranges(), before);
    std::vector<QRect> bands;
    for (const QRect& band : frames.Frames)
        if (!band.isEmpty())
            bands.push_back(band);
    ASSERT_GE(bands.size(), 3u) << "the band is shown going back";
    for (std::size_t i = 0; i < bands.size(); ++i) {
        EXPECT_EQ(bands[i].topLeft(), middle.topLeft()) << "it shrinks into the corner the drag began at";
        if (i > 0) {
            EXPECT_LT(bands[i].width(), bands[i - 1].width());
        }
    }
    EXPECT_TRUE(chart.RubberBand().isEmpty()) << "and is gone at the end";
}
