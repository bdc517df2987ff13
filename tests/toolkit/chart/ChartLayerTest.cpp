// The chart layer on its own: label formats, how series keep their points,
// drawing a step at a time against drawing everything, and values without a place.

#include "Chart.h"
#include "ChartTestApp.h"
#include "ValueFormat.h"

#include <QApplication>
#include <QDate>
#include <QDateTime>
#include <QImage>
#include <QPixmap>
#include <QScreen>

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <limits>

namespace {

// Writes the expected text with the locale's separators: 'G' stands for the
// group separator, 'D' for the decimal point.
QString InLocale(const char* pattern, const QLocale& locale)
{
    QString text = QString::fromLatin1(pattern);
    text.replace(QLatin1Char('G'), locale.groupSeparator());
    text.replace(QLatin1Char('D'), locale.decimalPoint());
    return text;
}

// A label read back as a number, as a user would read it.
double ReadBack(QString text, const QLocale& locale)
{
    text.remove(locale.groupSeparator());
    text.replace(locale.decimalPoint(), QStringLiteral("."));
    return std::strtod(text.toStdString().c_str(), nullptr);
}

const double kInf = std::numeric_limits<double>::infinity();
const double kNaN = std::numeric_limits<double>::quiet_NaN();

} // namespace

TEST(ValueFormat, WritesPicturesWithTheLocaleSeparators)
{
    struct TCase
    {
        double Value;
        const char* Picture;
        const char* Expected;
    };
    const TCase cases[] = {
        {1234.5, "#,##0.###", "1G234D5"},
        {1234567.891, "#,##0.#####", "1G234G567D891"},
        {0.000123456, "#,##0.########", "0D00012346"},
        {2.0, "#,##0.###", "2"},
        {-1234.0004, "#,##0.###", "-1G234"},
        {-0.0001, "#,##0.###", "0"},  // rounds to zero: no sign
        {0.5, "0.00", "0D50"},
        {98765.4321, "0.##", "98765D43"},  // no ',' in the picture: no groups
    };
    const QLocale comma(QLocale::Russian, QLocale::Russia);
    const QLocale point(QLocale::English, QLocale::UnitedStates);
    ASSERT_EQ(comma.decimalPoint(), QStringLiteral(","));
    ASSERT_EQ(point.decimalPoint(), QStringLiteral("."));
    for (const QLocale& locale : {comma, point})
        for (const TCase& c : cases)
            EXPECT_EQ(FormatValue(c.Value, QString::fromLatin1(c.Picture), locale), InLocale(c.Expected, locale))
                << c.Value << " " << c.Picture << " in " << locale.name().toStdString();
}

// Past 18 digits before the point a value is written in the general form with
// 15 significant digits; below that, in the picture's fixed form.
TEST(ValueFormat, HugeTinyAndNegativeValuesReadLikeNumbers)
{
    struct TCase
    {
        double Value;
        const char* Picture;
        const char* Expected;
    };
    const TCase cases[] = {
        {2e35, "#,##0.###", "2E35"},
        {-2e35, "#,##0.###", "-2E35"},
        {1.5e300, "#,##0.###", "1D5E300"},
        {-1e300, "#,##0.########", "-1E300"},
        {1e18, "#,##0.###", "1E18"},
        // Beyond 2^53 a double stands for a stretch of integers: the shortest
        // number that stands for it, not every binary digit.
        {0x1.bc16d674ec7ffp+59, "#,##0.###", "999G999G999G999G999G900"},  // the largest double below 1E18
        {-0x1.bc16d674ec7ffp+59, "#,##0.#####", "-999G999G999G999G999G900"},
        {100000000000000496.0, "#,##0.###", "100G000G000G000G000G500"},
        {9007199254740993.0, "#,##0.###", "9G007G199G254G740G992"},
        {123456789012345678901234.0, "#,##0.###", "1D23456789012346E23"},
        {1.7976931348623157e308, "#,##0.###", "1D79769313486232E308"},
        {1e-10, "#,##0.########", "0"},
        {-1e-10, "#,##0.########", "0"},
        {-1e-300, "#,##0.###", "0"},
        {-0.000123456, "#,##0.########", "-0D00012346"},
        {5e-324, "#,##0.###", "0"},
    };
    for (const QLocale& locale : {QLocale(QLocale::Russian, QLocale::Russia), QLocale(QLocale::English)})
        for (const TCase& c : cases)
            EXPECT_EQ(FormatValue(c.Value, QString::fromLatin1(c.Picture), locale), InLocale(c.Expected, locale))
                << c.Value << " " << c.Picture << " in " << locale.name().toStdString();
}

// Whatever the range, ticks are few (at most one per spacing), ascending,
// inside the range, two at least where the spacing allows two, and each label
// reads back as exactly its tick's value: the ticks are the round numbers their
// labels say, and the labels differ.
TEST(ChartAxis, TicksAreBoundedDistinctRoundAndInsideAtAnySpan)
{
    auto after = [](double value, int doubles) {
        for (int i = 0; i < doubles; ++i)
            value = std::nextafter(value, kInf);
        return value;
    };
    const double dayMin = 38477, dayMax = 38522;
    const TAxisRange ranges[] = {
        {0, 1},
        {-5, 6},
        {0.1, 0.30000000000000004},
        {-2.1e35, 1.9e35},
        {0, 1e300},
        {-1.7976931348623157e308, 1.7976931348623157e308},
        {1e6, after(1e6, 3)},        // a few doubles far from zero
        {1e6, after(1e6, 1000)},
        {-1e-300, 1e-300},
        {0, 5e-323},                  // a few subnormals
        {1e17, 1e17 + 4096},         // fixed form, but integers no longer exact
        {dayMin, dayMax},
        {dayMin, after(dayMin, 2000)},
    };
    const QLocale locale(QLocale::Russian, QLocale::Russia);
    for (bool dates : {false, true}) {
        TChartAxis axis;
        axis.DateTimeLabels = dates;
        for (const TAxisRange& range : ranges)
            for (int length : {1, 2, 37, 800, 100000})
                for (int spacing : {1, 15, 120}) {
                    const std::vector<TChartAxis::TTick> ticks = axis.LabelledTicks(range, length, spacing, locale);
                    SCOPED_TRACE(testing::Message() << std::hexfloat << range.Min << " " << range.Max << std::defaultfloat
                                                    << " length " << length << " spacing " << spacing);
                    EXPECT_EQ(axis.Ticks(range, length, spacing).size(), ticks.size());
                    EXPECT_LE(ticks.size(), static_cast<std::size_t>(std::max(1, length / spacing) + 1));
                    // Two where the spacing leaves room for ten in a range one may zoom to; on a
                    // date axis down to fractions of a second, within the calendar's reach.
                    const bool written = !dates || (std::fabs(range.Min) <= 3e6 && std::fabs(range.Max) <= 3e6);
                    if (length / spacing >= 10 && ViewableRange(range) && written
                        && (!dates || (range.Max - range.Min) * 86400 >= 1e-6)) {
                        EXPECT_GE(ticks.size(), 2u);
                    }
                    for (std::size_t i = 0; i < ticks.size(); ++i) {
                        EXPECT_GE(ticks[i].Value, range.Min);
                        EXPECT_LE(ticks[i].Value, range.Max);
                        if (!dates) {
                            EXPECT_EQ(ReadBack(ticks[i].Text, locale), ticks[i].Value)
                                << "the label does not say the tick's value: " << ticks[i].Text.toStdString();
                        }
                        if (i > 0) {
                            EXPECT_LT(ticks[i - 1].Value, ticks[i].Value);
                            if (written) {
                                EXPECT_NE(ticks[i - 1].Text, ticks[i].Text);
                            }
                        }
                    }
                }
    }
    // An ordinary range still gets its round ticks.
    TChartAxis axis;
    const std::vector<double> ticks = axis.Ticks({-5, 6}, 200, 18);
    EXPECT_EQ(ticks, (std::vector<double>{-5, -4, -3, -2, -1, 0, 1, 2, 3, 4, 5, 6}));
    std::vector<QString> labels;
    for (const TChartAxis::TTick& tick : axis.LabelledTicks({-2.1e35, 1.9e35}, 200, 18, locale))
        labels.push_back(tick.Text);
    EXPECT_EQ(labels, (std::vector<QString>{"-2E35", "-1,5E35", "-1E35", "-5E34", "0", "5E34", "1E35", "1,5E35"}));
}

TEST(ValueFormat, DayCountsBecomeDatesWhateverTheLocale)
{
    TChartAxis axis;
    axis.DateTimeLabels = true;
    axis.DateTimeFormat = "dd.MM.yyyy";
    for (const QLocale& locale : {QLocale(QLocale::Russian, QLocale::Russia), QLocale(QLocale::English)}) {
        EXPECT_EQ(axis.LabelText(38477, locale), QStringLiteral("05.05.2005"));
        EXPECT_EQ(axis.LabelText(38522, locale), QStringLiteral("19.06.2005"));
        EXPECT_EQ(axis.LabelText(0, locale), QStringLiteral("30.12.1899"));
        EXPECT_EQ(axis.LabelText(38477.75, locale), QStringLiteral("05.05.2005"));
    }
    EXPECT_EQ(FormatDateTime(-1, QStringLiteral("dd.MM.yyyy")), QStringLiteral("29.12.1899"));
}

// The date rule without Qt against Qt's own calendar: every day count of a
// wide spread, before year 1 and after 9999 too, and the times of day.
TEST(ValueFormat, DayCountsAreWrittenAsQtsCalendarWritesThem)
{
    const QDate dayZero(1899, 12, 30);
    const QString formats[] = {QStringLiteral("dd.MM.yyyy"), QStringLiteral("d.M.yy"), QStringLiteral("yyyy-MM-dd'T'hh:mm:ss.zzz")};
    for (qint64 day = -2900000; day <= 2900000; day += 997) {
        for (const double fraction : {0.0, 0.25, 0.999}) {
            const double days = static_cast<double>(day) + fraction;
            const QDateTime expected = QDateTime(dayZero.addDays(day), QTime(0, 0), Qt::UTC)
                                           .addMSecs(std::llround(fraction * 86400000.0));
            for (const QString& format : formats)
                ASSERT_EQ(QString::fromStdString(FormatDayCount(days, format.toStdString())), expected.toString(format))
                    << days << " " << format.toStdString();
        }
    }
    EXPECT_EQ(FormatDayCount(3.1e6, "dd.MM.yyyy"), "");
    EXPECT_EQ(FormatDayCount(std::nan(""), "dd.MM.yyyy"), "");
}

TEST(ChartSeries, AreaPointsGoInXOrderWithTheirColoursArrowsInTheOrderGiven)
{
    TAreaSeries area;
    const double xs[] = {1.0, 3.0, 2.0, 3.0, 0.5};
    const QColor colours[] = {Qt::red, Qt::green, Qt::blue, Qt::yellow, Qt::black};
    for (int i = 0; i < 5; ++i)
        area.AddXY(xs[i], 10.0 * i, QString(), colours[i]);
    // An equal X goes after the points it equals.
    const double expectedX[] = {0.5, 1.0, 2.0, 3.0, 3.0};
    const double expectedY[] = {40.0, 0.0, 20.0, 10.0, 30.0};
    const QColor expectedColour[] = {Qt::black, Qt::red, Qt::blue, Qt::green, Qt::yellow};
    ASSERT_EQ(area.Count(), 5);
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(area.XValue(i), expectedX[i]);
        EXPECT_EQ(area.YValue(i), expectedY[i]);
        EXPECT_EQ(area.ValueColor(i), expectedColour[i]);
        EXPECT_TRUE(area.Label(i).isEmpty());
    }

    TArrowSeries arrows;
    arrows.AddArrow(2, 0, 1, 1, QString(), Qt::blue);
    arrows.AddArrow(1, 1, 0, 2, QStringLiteral("b"), Qt::red);
    ASSERT_EQ(arrows.Count(), 2);
    EXPECT_EQ(arrows.StartXValue(0), 2);
    EXPECT_EQ(arrows.EndYValue(1), 2);
    EXPECT_EQ(arrows.Label(0), QString());
    EXPECT_EQ(arrows.Label(1), QStringLiteral("b"));
    EXPECT_EQ(arrows.HorizontalExtent().Min, 0);
    EXPECT_EQ(arrows.HorizontalExtent().Max, 2);

    arrows.Clear();
    area.Clear();
    EXPECT_EQ(arrows.Count(), 0);
    EXPECT_EQ(area.Count(), 0);
    EXPECT_FALSE(arrows.HorizontalExtent().Any);
    EXPECT_FALSE(area.VerticalExtent().Any);
}

// The cached, step-by-step drawing must give exactly the picture that drawing
// everything at once gives, through changes of scale and sub-pixel steps alike.
TEST(Chart, DrawingStepByStepGivesThePictureOfAFullRedraw)
{
    EnsureApplication();
    TChart chart;
    chart.resize(400, 200);
    TAreaSeries& filled = chart.AddSeries<TAreaSeries>();
    filled.AreaLinesPen = TChartPen{true, QColor(Qt::yellow), psDashDotDot, true};
    filled.LinePen = TChartPen{true, QColor(Qt::yellow), psSolid, true};
    TAreaSeries& outline = chart.AddSeries<TAreaSeries>();
    outline.AreaBrush.Style = bsClear;
    TArrowSeries& arrows = chart.AddSeries<TArrowSeries>();
    arrows.HorizAxis = aTopAxis;
    // Fixed axes keep every step after the first on the cached path; some of
    // the picture runs out of the plot.
    for (TChartAxis* axis : {&chart.BottomAxis(), &chart.LeftAxis(), &chart.TopAxis()}) {
        axis->SetAutomatic(false);
        axis->SetMinMax(0, 45);
    }
    chart.show();
    QApplication::processEvents();  // exposes the window

    double x = 10.0;
    double y = 10.0;
    for (int step = 1; step <= 3000; ++step) {
        const double t = step < 2000 ? step * 1e-3 : 2.0 + (step - 2000) * 0.05;  // dense, then sparse
        filled.AddXY(t, std::fabs(std::sin(7.0 * t)) * t, QString(), step % 2 ? Qt::green : Qt::darkGreen);
        outline.AddXY(t, std::fabs(std::cos(5.0 * t)) * t, QString(), Qt::magenta);
        // Arrows from far below a pixel to a few pixels long, and now and then a long one.
        const double radius = step * 0.004 + (step % 50 == 0 ? 5.0 : 0.0);
        const double angle = step < 1000 ? step * 0.002 : step * 0.05;
        const double nx = 12.0 + radius * std::cos(angle);
        const double ny = 12.0 + radius * std::sin(angle);
        arrows.AddArrow(x, y, nx, ny, QString(), step % 3 ? Qt::blue : Qt::red);
        x = nx;
        y = ny;
        chart.Refresh();
    }
    // What the screen shows after the steps, each of which repainted only what it changed.
    const QImage stepByStep = chart.screen()->grabWindow(chart.winId()).toImage().convertToFormat(QImage::Format_RGB32);
    chart.Invalidate();
    chart.Refresh();
    const QImage atOnce = chart.grab().toImage().convertToFormat(QImage::Format_RGB32);
    ASSERT_EQ(stepByStep.size(), atOnce.size());
    EXPECT_EQ(stepByStep, atOnce);
    EXPECT_GT(CountPixels(atOnce, chart.PlotRect(), qRgb(255, 0, 255)), 100);
    EXPECT_GT(CountPixels(atOnce, chart.PlotRect(), qRgb(0, 0, 255)), 100);
}

TEST(Chart, ValuesWithoutAPlaceAreLeftOutOfScalingAndDrawing)
{
    EnsureApplication();
    TChart chart;
    chart.resize(300, 200);
    TAreaSeries& area = chart.AddSeries<TAreaSeries>();
    TArrowSeries& arrows = chart.AddSeries<TArrowSeries>();
    arrows.HorizAxis = aTopAxis;
    const double ys[] = {0.0, 1.0, kInf, 2.0, kNaN, 3.0, -kInf, 4.0};
    for (int i = 0; i < 8; ++i)
        area.AddXY(i, ys[i], QString(), Qt::green);
    area.AddXY(kNaN, 1.0, QString(), Qt::green);
    arrows.AddArrow(0, 0, 1, 1, QString(), Qt::blue);
    arrows.AddArrow(1, 1, kInf, -kInf, QString(), Qt::blue);
    arrows.AddArrow(1, 1, 2, kNaN, QString(), Qt::blue);
    arrows.AddArrow(-1, -1, 0, 0, QString(), Qt::blue);
    chart.show();
    chart.Refresh();

    const TAxisRange bottom = chart.DrawnRange(chart.BottomAxis());
    const TAxisRange left = chart.DrawnRange(chart.LeftAxis());
    const TAxisRange top = chart.DrawnRange(chart.TopAxis());
    for (const TAxisRange& range : {bottom, left, top}) {
        EXPECT_TRUE(std::isfinite(range.Min) && std::isfinite(range.Max));
        EXPECT_LT(range.Max - range.Min, 100.0);
    }
    EXPECT_LE(bottom.Min, 0.0);
    EXPECT_GE(bottom.Max, 7.0);
    EXPECT_LE(left.Min, -1.0);
    EXPECT_GE(left.Max, 4.0);
    const QImage picture = chart.grab().toImage();
    EXPECT_GT(CountPixels(picture, chart.PlotRect(), qRgb(0, 255, 0)), 100);
    EXPECT_GT(CountPixels(picture, chart.PlotRect(), qRgb(0, 0, 255)), 10);
}

TEST(Chart, AutomaticAxesFitANewRunAfterClearAndFixedAxesStay)
{
    EnsureApplication();
    TChart chart;
    chart.resize(300, 200);
    chart.BottomAxis().SetAutomatic(false);
    chart.BottomAxis().SetMinMax(38477, 38522);
    TAreaSeries& area = chart.AddSeries<TAreaSeries>();
    area.HorizAxis = aTopAxis;
    for (int i = 0; i <= 1000; ++i)
        area.AddXY(i, i * 1000.0, QString(), Qt::green);
    chart.Refresh();
    const TAxisRange wide = chart.DrawnRange(chart.LeftAxis());
    EXPECT_LE(wide.Min, 0.0);
    EXPECT_GE(wide.Max, 1e6);
    EXPECT_LE(wide.Max, 1.2e6);  // rounded with headroom, not far beyond

    area.Clear();
    area.AddXY(0, 0, QString(), Qt::green);
    area.AddXY(1, 0.001, QString(), Qt::green);
    chart.Refresh();
    const TAxisRange narrow = chart.DrawnRange(chart.LeftAxis());
    EXPECT_GE(narrow.Max, 0.001);
    EXPECT_LE(narrow.Max, 0.0012);
    EXPECT_EQ(chart.DrawnRange(chart.BottomAxis()), (TAxisRange{38477, 38522}));
}

// Zooming into the same small spot again and again: every view stays finite and
// at least a thousand doubles wide, a zoom past that is refused, no grid line
// strays outside the plot, and one undo brings back the first picture exactly.
TEST(Chart, RepeatedZoomStopsAtTheFloorAndUndoRestoresThePicture)
{
    EnsureApplication();
    struct TData
    {
        double Offset;  // added to every value
        double Scale;   // multiplies the shape
    };
    for (const TData data : {TData{0.0, 1.0}, TData{1e6, 1e-3}, TData{-3e300, 1e299}, TData{0.0, 1e-305}}) {
        SCOPED_TRACE(testing::Message() << data.Offset << " " << data.Scale);
        TChart chart;
        chart.resize(400, 260);
        chart.Legend().Visible = false;
        TAreaSeries& area = chart.AddSeries<TAreaSeries>();
        TArrowSeries& arrows = chart.AddSeries<TArrowSeries>();
        arrows.HorizAxis = aTopAxis;
        for (int i = 0; i <= 200; ++i) {
            const double t = data.Offset + data.Scale * i;
            area.AddXY(t, data.Offset + data.Scale * std::fabs(std::sin(i * 0.1)) * 100, QString(), Qt::green);
            arrows.AddArrow(t, t, t + data.Scale, t + data.Scale * 2, QString(), Qt::blue);
        }
        chart.show();
        chart.Refresh();
        const QImage first = chart.grab().toImage();
        const TAxisRange bottom = chart.DrawnRange(chart.BottomAxis());
        const TAxisRange left = chart.DrawnRange(chart.LeftAxis());
        const TAxisRange top = chart.DrawnRange(chart.TopAxis());

        int refused = 0;
        for (int zoom = 0; zoom < 60; ++zoom) {
            const QRect plot = chart.PlotRect();
            const TAxisRange before = chart.DrawnRange(chart.LeftAxis());
            chart.ZoomToRect(QRect(plot.center() - QPoint(30, 20), QSize(40, 30)));
            const TAxisRange after = chart.DrawnRange(chart.LeftAxis());
            refused += after == before;
            for (const TChartAxis* axis : {&chart.BottomAxis(), &chart.LeftAxis(), &chart.TopAxis()})
                EXPECT_TRUE(ViewableRange(chart.DrawnRange(*axis))) << "zoom " << zoom;
            // Nothing but the background right of the frame, where a stray grid line would show.
            // (The plot as drawn now: its labels, and so its width, change with the view.)
            const QImage picture = chart.grab().toImage().convertToFormat(QImage::Format_RGB32);
            const QRect drawn = chart.PlotRect();
            const QRect right(drawn.right() + 2, drawn.top(), chart.width() - drawn.right() - 2, drawn.height());
            EXPECT_EQ(CountPixels(picture, right, chart.Color().rgb()), right.width() * right.height()) << "zoom " << zoom;
        }
        EXPECT_GT(refused, 10);  // the floor was reached and held
        EXPECT_TRUE(chart.Zoomed());
        chart.Scroll(15, -7);
        for (const TChartAxis* axis : {&chart.BottomAxis(), &chart.LeftAxis(), &chart.TopAxis()})
            EXPECT_TRUE(ViewableRange(chart.DrawnRange(*axis)));

        chart.UndoZoom();
        EXPECT_FALSE(chart.Zoomed());
        EXPECT_EQ(chart.DrawnRange(chart.BottomAxis()), bottom);
        EXPECT_EQ(chart.DrawnRange(chart.LeftAxis()), left);
        EXPECT_EQ(chart.DrawnRange(chart.TopAxis()), top);
        EXPECT_EQ(chart.grab().toImage(), first);
    }
}

TEST(Chart, ZoomShowsTheDraggedRectangleAndUndoRestoresTheAxes)
{
    EnsureApplication();
    TChart chart;
    chart.resize(300, 200);
    TAreaSeries& area = chart.AddSeries<TAreaSeries>();
    for (int i = 0; i <= 100; ++i)
        area.AddXY(i, i, QString(), Qt::green);
    chart.show();
    chart.Refresh();
    const TAxisRange before = chart.DrawnRange(chart.BottomAxis());
    const QRect plot = chart.PlotRect();
    chart.AnimatedZoom = true;
    chart.ZoomToRect(QRect(plot.left(), plot.top(), plot.width() / 2, plot.height() / 2));
    EXPECT_TRUE(chart.Zoomed());
    const TAxisRange zoomed = chart.DrawnRange(chart.BottomAxis());
    EXPECT_NEAR(zoomed.Min, before.Min, (before.Max - before.Min) * 0.01);
    EXPECT_NEAR(zoomed.Max - zoomed.Min, (before.Max - before.Min) / 2, (before.Max - before.Min) * 0.02);
    chart.Scroll(-10, 0);  // dragging left shows what lies to the right
    EXPECT_GT(chart.DrawnRange(chart.BottomAxis()).Min, zoomed.Min);
    chart.UndoZoom();
    EXPECT_FALSE(chart.Zoomed());
    EXPECT_EQ(chart.DrawnRange(chart.BottomAxis()), before);
}

// On a high-density screen (the test runs again with QT_SCALE_FACTOR=2 and 1.5)
// the series are drawn in device pixels: lines one device pixel wide, and the
// step-by-step drawing still gives exactly the picture of a full redraw.
TEST(HighDensity, SeriesAreDrawnInDevicePixels)
{
    EnsureApplication();
    TChart chart;
    chart.resize(400, 200);
    chart.show();
    QApplication::processEvents();
    const double ratio = chart.devicePixelRatioF();
    if (ratio < 1.25)
        GTEST_SKIP() << "needs a device pixel ratio above 1 (QT_SCALE_FACTOR=2)";
    TAreaSeries& filled = chart.AddSeries<TAreaSeries>();
    filled.AreaLinesPen = TChartPen{true, QColor(Qt::yellow), psDashDotDot, true};
    TArrowSeries& arrows = chart.AddSeries<TArrowSeries>();
    arrows.HorizAxis = aTopAxis;
    for (TChartAxis* axis : {&chart.BottomAxis(), &chart.LeftAxis(), &chart.TopAxis()}) {
        axis->SetAutomatic(false);
        axis->SetMinMax(0, 45);
        axis->GridVisible = false;  // only the series inside the plot
    }
    double x = 10.0;
    double y = 10.0;
    for (int step = 1; step <= 1500; ++step) {
        const double t = step * 0.02;
        filled.AddXY(t, std::fabs(std::sin(3.0 * t)) * t, QString(), Qt::green);
        const double angle = step * 0.01;
        const double nx = 20.0 + (5.0 + step * 0.01) * std::cos(angle);
        const double ny = 20.0 + (5.0 + step * 0.01) * std::sin(angle);
        arrows.AddArrow(x, y, nx, ny, QString(), Qt::blue);
        x = nx;
        y = ny;
        chart.Refresh();
    }
    const QImage stepByStep = chart.grab().toImage().convertToFormat(QImage::Format_RGB32);
    chart.Invalidate();
    chart.Refresh();
    const QImage atOnce = chart.grab().toImage().convertToFormat(QImage::Format_RGB32);
    ASSERT_EQ(atOnce.size(), QSize(qRound(400 * ratio), qRound(200 * ratio)));
    EXPECT_EQ(stepByStep, atOnce);

    // Drawn at half the resolution and scaled up, every 2 x 2 block of device
    // pixels would be of one colour; lines one device pixel wide are not.
    const QRect plot = QRectF(QPointF(chart.PlotRect().topLeft()) * ratio, QSizeF(chart.PlotRect().size()) * ratio).toRect();
    int mixed = 0;
    for (int py = plot.top() + 2; py + 1 < plot.bottom(); py += 2)
        for (int px = plot.left() + 2; px + 1 < plot.right(); px += 2) {
            const QRgb a = atOnce.pixel(px, py);
            mixed += a != atOnce.pixel(px + 1, py) || a != atOnce.pixel(px, py + 1) || a != atOnce.pixel(px + 1, py + 1);
        }
    EXPECT_GT(mixed, 300);
    EXPECT_GT(CountPixels(atOnce, plot, qRgb(0, 0, 255)), 300);
}
