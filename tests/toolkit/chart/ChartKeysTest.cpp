// The chart from the keyboard: `+`/`-` zoom around the plot's centre, the
// arrows pan by a tenth of the plot, Home and `0` un-zoom, the menu key and
// Shift+F10 ask for the menu; what the mouse does, without a mouse.

#include "Chart.h"
#include "ChartTestApp.h"

#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

#include <cmath>
#include <functional>

namespace {

// The application must exist before the chart member is made: ctest runs each
// test alone, with no earlier test to have made it.
struct TApplicationFirst
{
    TApplicationFirst() { EnsureApplication(); }
};

class ChartKeysTest : public testing::Test
{
protected:
    ChartKeysTest()
    {
        chart.resize(400, 300);
        TAreaSeries& area = chart.AddSeries<TAreaSeries>();
        for (int i = 0; i <= 100; ++i)
            area.AddXY(i, std::sin(i / 10.0), QString(), Qt::green);
        chart.setFocusPolicy(Qt::StrongFocus);
        chart.show();
        chart.Refresh();
        chart.setFocus();
    }

    TAxisRange Bottom() const { return chart.DrawnRange(chart.BottomAxis()); }
    TAxisRange Left() const { return chart.DrawnRange(chart.LeftAxis()); }

    // One pixel of the plot in values of the axis, the rounding a gesture in pixels may make.
    static double Pixel(const TAxisRange& range, int pixels) { return (range.Max - range.Min) / pixels; }

    TApplicationFirst application;
    TChart chart;
};

struct TKeyCase
{
    const char* What;
    int Key;
    Qt::KeyboardModifiers Modifiers;
    double WidthFactor;   // the new view's width against the old
    double ShiftX, ShiftY;  // the view's move, in plot widths and heights (right and up positive)
};

} // namespace

TEST_F(ChartKeysTest, EachKeyMovesTheViewAsItsGesture)
{
    const TKeyCase cases[] = {
        {"+", Qt::Key_Plus, Qt::NoModifier, 0.5, 0, 0},
        {"+ on the keypad", Qt::Key_Plus, Qt::KeypadModifier, 0.5, 0, 0},
        {"= (+ without Shift)", Qt::Key_Equal, Qt::NoModifier, 0.5, 0, 0},
        {"-", Qt::Key_Minus, Qt::NoModifier, 2.0, 0, 0},
        {"Left", Qt::Key_Left, Qt::NoModifier, 1.0, -0.1, 0},
        {"Right", Qt::Key_Right, Qt::NoModifier, 1.0, 0.1, 0},
        {"Up", Qt::Key_Up, Qt::NoModifier, 1.0, 0, 0.1},
        {"Down", Qt::Key_Down, Qt::NoModifier, 1.0, 0, -0.1},
    };
    for (const TKeyCase& test : cases) {
        SCOPED_TRACE(test.What);
        chart.UndoZoom();
        // From a zoomed view too: the keys act on the view shown, not the whole.
        for (const bool zoomedFirst : {false, true}) {
            if (zoomedFirst)
                chart.ZoomToRect(QRect(chart.PlotRect().topLeft() + QPoint(20, 20), QSize(150, 100)));
            const TAxisRange x = Bottom(), y = Left();
            const QRect plot = chart.PlotRect();
            QTest::keyClick(&chart, static_cast<Qt::Key>(test.Key), test.Modifiers);
            const TAxisRange nx = Bottom(), ny = Left();
            const double pixelX = Pixel(x, plot.width()) * 1.5, pixelY = Pixel(y, plot.height()) * 1.5;
            const double widthX = x.Max - x.Min, heightY = y.Max - y.Min;
            EXPECT_NEAR(nx.Max - nx.Min, widthX * test.WidthFactor, pixelX * 2);
            EXPECT_NEAR(ny.Max - ny.Min, heightY * test.WidthFactor, pixelY * 2);
            EXPECT_NEAR((nx.Min + nx.Max) / 2, (x.Min + x.Max) / 2 + test.ShiftX * widthX, pixelX);
            EXPECT_NEAR((ny.Min + ny.Max) / 2, (y.Min + y.Max) / 2 + test.ShiftY * heightY, pixelY);
            EXPECT_TRUE(chart.Zoomed());
        }
    }
}

TEST_F(ChartKeysTest, HomeAndZeroShowTheWholeAgain)
{
    const TAxisRange whole = Bottom();
    for (const Qt::Key key : {Qt::Key_Home, Qt::Key_0}) {
        QTest::keyClick(&chart, Qt::Key_Plus);
        QTest::keyClick(&chart, Qt::Key_Right);
        ASSERT_TRUE(chart.Zoomed());
        QTest::keyClick(&chart, key);
        EXPECT_FALSE(chart.Zoomed());
        EXPECT_EQ(Bottom(), whole);
    }
}

// Pressed again and again, to the depth the axes allow and far out: the view
// stays finite and ordered, and Home brings the whole back.
TEST_F(ChartKeysTest, KeysHeldDownStayInsideTheDoubles)
{
    const TAxisRange whole = Bottom();
    for (const Qt::Key key : {Qt::Key_Plus, Qt::Key_Minus}) {
        for (int press = 0; press < 80; ++press) {
            QTest::keyClick(&chart, key);
            QTest::keyClick(&chart, press % 2 ? Qt::Key_Left : Qt::Key_Up);
            for (const TAxisRange& range : {Bottom(), Left()})
                ASSERT_TRUE(std::isfinite(range.Min) && std::isfinite(range.Max) && range.Min < range.Max)
                    << "after " << press + 1 << " presses";
        }
        QTest::keyClick(&chart, Qt::Key_Home);
        EXPECT_EQ(Bottom(), whole);
    }
}

TEST_F(ChartKeysTest, TheMenuKeyAndShiftF10AskForTheMenuOverThePlot)
{
    QSignalSpy asked(&chart, &TChart::MenuRequested);
    QTest::keyClick(&chart, Qt::Key_Menu);
    QTest::keyClick(&chart, Qt::Key_F10, Qt::ShiftModifier);
    QTest::keyClick(&chart, Qt::Key_F10);  // F10 alone is not the menu
    ASSERT_EQ(asked.size(), 2);
    for (const QList<QVariant>& call : asked)
        EXPECT_EQ(call.at(0).toPoint(), chart.mapToGlobal(chart.PlotRect().center()));
}

// A keyboard user sees which chart has the focus: a frame is drawn, and only
// then; the plot itself is the same.
TEST(ChartFocus, TheFocusedChartIsFramed)
{
    EnsureApplication();
    QWidget window;
    window.resize(420, 360);
    auto* chart = new TChart(&window);
    chart->resize(400, 300);
    chart->AddSeries<TAreaSeries>().AddXY(1, 1, QString(), Qt::green);
    chart->setFocusPolicy(Qt::TabFocus);
    auto* other = new QWidget(&window);
    other->setGeometry(0, 310, 50, 20);
    other->setFocusPolicy(Qt::StrongFocus);
    window.show();
    QApplication::setActiveWindow(&window);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    chart->setFocus();
    ASSERT_TRUE(chart->hasFocus());
    const QImage focused = chart->grab().toImage();
    other->setFocus();
    ASSERT_FALSE(chart->hasFocus());
    const QImage unfocused = chart->grab().toImage();
    EXPECT_NE(focused, unfocused);
    EXPECT_EQ(focused.copy(chart->PlotRect()), unfocused.copy(chart->PlotRect()));
}
