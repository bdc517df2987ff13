// A long run in the main window: between steps the window repairs what was
// damaged and handles requests, holds the user's input back until the run is
// over, and a request to close the window ends the run.

#include "ChartTestApp.h"
#include "MainForm.h"
#include "MainFormCharts.h"
#include "MessageBoxes.h"
#include "NumberConversion.h"

#include <QApplication>
#include <QClipboard>
#include <QMenu>
#include <QBackingStore>
#include <QCursor>
#include <QElapsedTimer>
#include <QPainter>
#include <QScreen>
#include <QTest>
#include <QPointer>
#include <QTimer>

#include <gtest/gtest.h>

#include <memory>
#include <functional>
#include <vector>

// Qt's entry for wheel input from the window system (private API, not in the
// installed headers): QTest has no wheel helper, and an event sent by hand
// would not come from the window system, which is the input the run holds.
class QWindowSystemInterface
{
public:
    static bool handleWheelEvent(QWindow* window, const QPointF& local, const QPointF& global, QPoint pixelDelta,
                                 QPoint angleDelta, Qt::KeyboardModifiers modifiers, Qt::ScrollPhase phase,
                                 Qt::MouseEventSource source);
};

namespace {

// The default run with a much smaller tolerance: about 70,000 steps, a second
// or more of drawing, long enough for the checks made during it.
const char* const kLongTolerance = "1E-13";

TRunParams LongRunParams()
{
    TRunParams params = DefaultRunParams();
    params.LocDifParam = 1e-13;
    params.StepsNum = 1000000000;
    return params;
}

class TCounter : public TRunSink
{
public:
    void RunStarted() override {}
    void StepAccepted(const TStepReport&) override { ++Accepted; }
    int Accepted = 0;
};

// Calls a check after every step, once the run has gone on for a while.
class TWatchedRun : public TRunSink
{
public:
    TWatchedRun(TRunSink& inner, std::function<bool(qint64 elapsedMs)> afterStep)
        : inner_(inner), afterStep_(std::move(afterStep))
    {
    }
    void RunStarted() override
    {
        clock_.start();
        inner_.RunStarted();
    }
    void StepAccepted(const TStepReport& report) override
    {
        inner_.StepAccepted(report);
        if (!afterStep_(clock_.elapsed()))
            throw Done{};
    }
    struct Done
    {
    };

private:
    TRunSink& inner_;
    std::function<bool(qint64)> afterStep_;
    QElapsedTimer clock_;
};

// Counts the events of one type that reach an object.
class TEventCounter : public QObject
{
public:
    TEventCounter(QEvent::Type type, int& count) : type_(type), count_(count) {}
    bool eventFilter(QObject*, QEvent* event) override
    {
        count_ += event->type() == type_;
        return false;
    }

private:
    QEvent::Type type_;
    int& count_;
};

class LiveRunTest : public testing::Test
{
protected:
    LiveRunTest()
        : previousPresenter(SetMessageBoxPresenter([this](const TMessageBoxRequest& r) { shown.push_back(r); }))
    {
        EnsureApplication();
        SetUserNumberLocale(QLocale(QLocale::Russian, QLocale::Russia));
        CurrentRunParams() = TRunParams{};
        form = std::make_unique<TMForm>();
        form->edLocDifParam->setText(QString::fromLatin1(kLongTolerance));
        form->cspedStepsNum->SetValue(1000000000);
        form->show();
        QApplication::processEvents();
    }
    ~LiveRunTest() override
    {
        form.reset();
        SetMessageBoxPresenter(previousPresenter);
        SetUserNumberLocale(std::nullopt);
        CurrentRunParams() = TRunParams{};
    }

    static int StepsOfTheLongRun()
    {
        TCounter counter;
        RunIntegration(LongRunParams(), counter);
        return counter.Accepted;
    }

    std::vector<TMessageBoxRequest> shown;
    TMessageBoxPresenter previousPresenter;
    std::unique_ptr<TMForm> form;
};

} // namespace

// What covered a chart during a run is painted over from the chart's images
// within a tenth of a second; the timer that reports the damage stands for the
// window system, which tells about exposed parts the same way: between steps.
TEST_F(LiveRunTest, ADamagedChartIsRepairedWhileTheRunGoesOn)
{
    TChart& chart = *form->chartPath;
    TResultCharts charts(*form->chartPath, *form->chartDiff, *form->chartGlobDiff);
    TKeptAliveRun keptAlive(charts, *form);
    const QRect damage(QPoint(100, 60), QSize(300, 120));  // in the chart
    const QColor paint(250, 0, 250);
    qint64 damagedAt = -1;
    bool repaired = false;
    TWatchedRun watched(keptAlive, [&](qint64 elapsed) {
        if (damagedAt < 0 && elapsed >= 150) {
            QPainter painter(form->backingStore()->paintDevice());
            painter.fillRect(QRect(chart.mapTo(form.get(), damage.topLeft()), damage.size()), paint);
            painter.end();
            QTimer::singleShot(0, &chart, [&] { chart.update(damage); });
            damagedAt = elapsed;
        } else if (damagedAt >= 0 && elapsed - damagedAt >= 100) {
            const QImage screen =
                form->screen()->grabWindow(form->winId()).toImage().convertToFormat(QImage::Format_RGB32);
            const QRect onScreen(chart.mapTo(form.get(), QPoint()), chart.size());
            EXPECT_EQ(CountPixels(screen, onScreen, paint.rgb()), 0);
            EXPECT_EQ(screen.copy(onScreen), chart.grab().toImage().convertToFormat(QImage::Format_RGB32));
            repaired = true;
            return false;
        }
        return true;
    });
    try {
        RunIntegration(LongRunParams(), watched);
    } catch (const TWatchedRun::Done&) {
    }
    EXPECT_TRUE(repaired) << "the run ended before the check";
}

// Mouse and keyboard input during a run reach no widget: a click on Start
// starts no run inside the first, and the typed text is not in the entry. Once
// the run is over they take effect, in their order: the text lands, and the
// click starts the next run.
TEST_F(LiveRunTest, InputDuringARunIsHeldUntilTheRunEnds)
{
    const int steps = StepsOfTheLongRun();
    std::vector<int> seen;  // computed arrows, as the window showed them
    QTimer sampler;
    QObject::connect(&sampler, &QTimer::timeout, [&] { seen.push_back(form->Series1->Count()); });
    sampler.start(10);
    QWindow* window = form->windowHandle();
    const QPoint start = form->bbtnCalcStart->mapTo(form.get(), form->bbtnCalcStart->rect().center());
    const QPoint time = form->edTime->mapTo(form.get(), form->edTime->rect().center());
    // Then the mouse wheel over the spin edit, one notch down. It goes through
    // the window system's queue where QTest's clicks and keys are delivered at
    // once: sent after them, it comes after them.
    const QPoint spin = form->cspedStepsNum->mapTo(form.get(), form->cspedStepsNum->rect().center());
    QTimer::singleShot(200, form.get(), [&] {
        QTest::mouseClick(window, Qt::LeftButton, {}, time);
        QTest::keyClick(window, Qt::Key_End);
        QTest::keyClick(window, Qt::Key_Backspace);
        QTest::keyClick(window, Qt::Key_5);
        QTest::mouseClick(window, Qt::LeftButton, {}, start);
        QWindowSystemInterface::handleWheelEvent(window, spin, window->mapToGlobal(spin), QPoint(), QPoint(0, -120),
                                                 Qt::NoModifier, Qt::NoScrollPhase, Qt::MouseEventNotSynthesized);
    });
    QTimer::singleShot(300, form.get(), [&] {
        EXPECT_EQ(form->edTime->text(), QStringLiteral("8"));
        EXPECT_EQ(form->cspedStepsNum->text(), QStringLiteral("1000000000"));
    });

    form->bbtnCalcStart->click();
    const std::size_t duringFirstRun = seen.size();
    EXPECT_GT(duringFirstRun, 3u) << "the window handled its timers during the run";
    for (std::size_t i = 1; i < duringFirstRun; ++i)
        ASSERT_LE(seen[i - 1], seen[i]) << "the charts were emptied during the run";
    EXPECT_EQ(form->Series1->Count(), steps);
    EXPECT_EQ(form->edTime->text(), QStringLiteral("8"));

    // Now the held input: the entry changes, the spin edit steps down one, and
    // the click runs again with T = 5.
    QTest::qWait(50);
    EXPECT_EQ(form->edTime->text(), QStringLiteral("5"));
    EXPECT_EQ(form->cspedStepsNum->GetValue(), 999999999);
    EXPECT_EQ(CurrentRunParams().Time, 5.0);
    EXPECT_TRUE(shown.empty());
}

// A request to close the window during a run ends the run after the step in
// progress, and then the window closes; input held back during the run is dropped.
TEST_F(LiveRunTest, ACloseRequestEndsTheRunAndClosesTheWindow)
{
    const int steps = StepsOfTheLongRun();
    int stepsAtRequest = -1;
    const QPoint start = form->bbtnCalcStart->mapTo(form.get(), form->bbtnCalcStart->rect().center());
    const QPoint time = form->edTime->mapTo(form.get(), form->edTime->rect().center());
    QTimer::singleShot(200, form.get(), [&] {
        // Typing into an entry and a click on Start before the request: held,
        // and then forgotten with the run; the entry keeps its text.
        QWindow* window = form->windowHandle();
        QTest::mouseClick(window, Qt::LeftButton, {}, time);
        QTest::keyClick(window, Qt::Key_End);
        QTest::keyClick(window, Qt::Key_Backspace);
        QTest::keyClick(window, Qt::Key_5);
        QTest::mouseClick(window, Qt::LeftButton, {}, start);
        stepsAtRequest = form->Series1->Count();
        form->close();
    });
    form->bbtnCalcStart->click();
    QTest::qWait(50);
    EXPECT_FALSE(form->isVisible());
    EXPECT_GE(stepsAtRequest, 1);
    EXPECT_GE(form->Series1->Count(), stepsAtRequest);
    EXPECT_LT(form->Series1->Count(), steps);
    EXPECT_FALSE(TKeptAliveRun::Running());
    EXPECT_TRUE(shown.empty());
    EXPECT_EQ(form->edTime->text(), QStringLiteral("8"));
    EXPECT_EQ(CurrentRunParams().Time, 8.0);
}


// Esc during a run ends it after the step in progress: the window, its entries
// and the picture drawn so far stay, no message comes, and the next Start runs.
// During the run, and only then, the cursor is the busy one.
TEST_F(LiveRunTest, EscEndsTheRunAndKeepsThePicture)
{
    const int steps = StepsOfTheLongRun();
    int stepsAtEsc = -1;
    bool busyDuringTheRun = false;
    QTimer::singleShot(200, form.get(), [&] {
        busyDuringTheRun = QApplication::overrideCursor() && QApplication::overrideCursor()->shape() == Qt::BusyCursor;
        stepsAtEsc = form->Series1->Count();
        QTest::keyClick(form->windowHandle(), Qt::Key_Escape);
    });
    form->bbtnCalcStart->click();
    const int stepsAfterEsc = form->Series1->Count();
    EXPECT_TRUE(busyDuringTheRun);
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
    EXPECT_GE(stepsAtEsc, 1);
    EXPECT_GE(stepsAfterEsc, stepsAtEsc);
    EXPECT_LT(stepsAfterEsc, steps);
    EXPECT_FALSE(TKeptAliveRun::Running());

    QTest::qWait(50);
    EXPECT_TRUE(form->isVisible());
    EXPECT_EQ(form->edLocDifParam->text(), QString::fromLatin1(kLongTolerance));
    EXPECT_EQ(form->Series1->Count(), stepsAfterEsc);
    const QImage picture = form->chartPath->grab().toImage().convertToFormat(QImage::Format_RGB32);
    EXPECT_GT(CountPixels(picture, form->chartPath->PlotRect(), QColor(0, 0, 255).rgb())
                  + CountPixels(picture, form->chartPath->PlotRect(), QColor(255, 0, 0).rgb()),
              0);
    EXPECT_TRUE(shown.empty());

    // The next Start runs as usual.
    TRunParams shortRun = LongRunParams();
    shortRun.StepsNum = 30;
    TCounter counter;
    RunIntegration(shortRun, counter);
    form->cspedStepsNum->SetValue(30);
    form->bbtnCalcStart->click();
    EXPECT_EQ(form->Series1->Count(), counter.Accepted);
    EXPECT_TRUE(shown.empty());
}

namespace {

// What Qt's accessibility bridge does with keys while a screen reader listens:
// it takes each key the window system brings to a window, offers it to the
// reader over the bus and, when the reader's answer comes back (between two
// steps of a run, like any other event), sends it again from the program to
// the same window, no longer spontaneous. Installed before the run, as the
// bridge is, so the run's own filter sees each key first at the window.
class TScreenReaderBridge : public QObject
{
public:
    TScreenReaderBridge() { QCoreApplication::instance()->installEventFilter(this); }
    ~TScreenReaderBridge() override { QCoreApplication::instance()->removeEventFilter(this); }
    int Offered = 0;

    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (!event->spontaneous() || (event->type() != QEvent::KeyPress && event->type() != QEvent::KeyRelease))
            return false;
        ++Offered;
        QPointer<QObject> target(watched);
        std::shared_ptr<QEvent> copy(event->clone());
        QTimer::singleShot(20, QCoreApplication::instance(), [target, copy] {
            if (target)
                QCoreApplication::sendEvent(target, copy.get());
        });
        return true;
    }
};

} // namespace

// With a screen reader listening, keys reach the window by way of the reader:
// Esc still ends the run after the step in progress, and a key typed into an
// entry is still held until the run is over, then lands.
TEST_F(LiveRunTest, EscEndsTheRunAndKeysWaitWhenAScreenReaderListens)
{
    const int steps = StepsOfTheLongRun();
    TScreenReaderBridge bridge;
    QApplication::processEvents();  // the focus, on the first entry, settles before the run
    int stepsAtEsc = -1;
    QString timeDuringTheRun;
    form->edTime->setFocus();
    form->edTime->selectAll();
    QTimer::singleShot(200, form.get(), [&] { QTest::keyClick(form->windowHandle(), Qt::Key_5); });
    QTimer::singleShot(400, form.get(), [&] {
        timeDuringTheRun = form->edTime->text();
        stepsAtEsc = form->Series1->Count();
        QTest::keyClick(form->windowHandle(), Qt::Key_Escape);
    });
    form->bbtnCalcStart->click();
    const int stepsAfterEsc = form->Series1->Count();
    EXPECT_GE(bridge.Offered, 4) << "the keys went by way of the screen reader";
    EXPECT_EQ(timeDuringTheRun, QStringLiteral("8"));
    EXPECT_GE(stepsAtEsc, 1);
    EXPECT_GE(stepsAfterEsc, stepsAtEsc);
    EXPECT_LT(stepsAfterEsc, steps) << "Esc did not end the run";
    EXPECT_FALSE(TKeptAliveRun::Running());
    QTest::qWait(100);
    EXPECT_EQ(form->edTime->text(), QStringLiteral("5"));
    EXPECT_TRUE(shown.empty());
}

// The charts answer during a run: a drag zooms the trajectory, `+` on the
// focused global-error chart zooms it, Home un-zooms it again, the menu's copy
// puts the chart as shown on the clipboard; the entries stay held. The run
// goes on drawing into the new views: when it ends every step is there, and
// each chart shows what drawing its view afresh shows.
TEST_F(LiveRunTest, ChartsAnswerGesturesDuringTheRunAndTheRunDrawsOn)
{
    const int steps = StepsOfTheLongRun();
    QWindow* window = form->windowHandle();
    TChart& path = *form->chartPath;
    TChart& glob = *form->chartGlobDiff;
    TChart& diff = *form->chartDiff;
    const QPoint time = form->edTime->mapTo(form.get(), form->edTime->rect().center());
    bool pathZoomedDuringTheRun = false, globZoomedDuringTheRun = false, globWholeAgain = false;
    TAxisRange zoomedRange{}, rangeAfterTheDrag{};
    int stepsAtTheDrag = -1;
    QImage copied, shownWhenCopied;
    QTimer::singleShot(150, form.get(), [&] {
        const QRect plot = path.PlotRect();
        const QPoint from = path.mapTo(form.get(), plot.topLeft() + QPoint(plot.width() / 4, plot.height() / 4));
        const QPoint to = path.mapTo(form.get(), plot.center());
        QTest::mousePress(window, Qt::LeftButton, {}, from);
        QTest::mouseMove(window, to);
        QTest::mouseRelease(window, Qt::LeftButton, {}, to);
        stepsAtTheDrag = form->Series1->Count();
        pathZoomedDuringTheRun = path.Zoomed() && TKeptAliveRun::Running();
        zoomedRange = path.DrawnRange(path.BottomAxis());
        // Typing into an entry still waits for the run's end.
        QTest::mouseClick(window, Qt::LeftButton, {}, time);
        QTest::keyClick(window, Qt::Key_End);
        QTest::keyClick(window, Qt::Key_1);
        glob.setFocus(Qt::TabFocusReason);
        QTest::keyClick(window, Qt::Key_Plus);
        globZoomedDuringTheRun = glob.Zoomed() && TKeptAliveRun::Running();
        QTest::keyClick(window, Qt::Key_Home);
        globWholeAgain = !glob.Zoomed();
    });
    QTimer::singleShot(300, form.get(), [&] {
        rangeAfterTheDrag = path.DrawnRange(path.BottomAxis());
        // The menu opens in the middle of a step; the copy is taken while the run waits.
        auto* lookForTheMenu = new QTimer(form.get());
        QObject::connect(lookForTheMenu, &QTimer::timeout, form.get(), [&, lookForTheMenu] {
            QMenu* menu = nullptr;
            for (QWidget* widget : QApplication::topLevelWidgets())
                if (auto* shown = qobject_cast<QMenu*>(widget); shown && shown->isVisible())
                    menu = shown;
            if (!menu)
                return;
            lookForTheMenu->stop();
            shownWhenCopied = diff.grab().toImage().convertToFormat(QImage::Format_RGB32);
            menu->actions().constFirst()->trigger();
            copied = QGuiApplication::clipboard()->image().convertToFormat(QImage::Format_RGB32);
            menu->close();
        });
        lookForTheMenu->start(10);
        const QPoint at = diff.mapTo(form.get(), diff.PlotRect().center());
        QTest::mousePress(window, Qt::RightButton, {}, at);
        QTest::mouseRelease(window, Qt::RightButton, {}, at);
    });
    form->bbtnCalcStart->click();
    EXPECT_TRUE(pathZoomedDuringTheRun);
    EXPECT_TRUE(globZoomedDuringTheRun);
    EXPECT_TRUE(globWholeAgain);
    EXPECT_EQ(rangeAfterTheDrag, zoomedRange) << "the run's drawing left the view it was given";
    EXPECT_EQ(path.DrawnRange(path.BottomAxis()), zoomedRange);
    EXPECT_GE(stepsAtTheDrag, 1);
    EXPECT_LT(stepsAtTheDrag, steps) << "the run was over before the gestures";
    EXPECT_EQ(form->Series1->Count(), steps);
    EXPECT_FALSE(copied.isNull()) << "the menu did not open during the run";
    EXPECT_EQ(copied, shownWhenCopied);
    EXPECT_EQ(form->edTime->text(), QStringLiteral("8")) << "an entry took input during the run";
    for (TChart* chart : {&path, &diff, &glob}) {
        const QImage drawnDuringTheRun = chart->grab().toImage().convertToFormat(QImage::Format_RGB32);
        chart->Invalidate();
        chart->Refresh();
        EXPECT_EQ(drawnDuringTheRun, chart->grab().toImage().convertToFormat(QImage::Format_RGB32))
            << chart->Title().Text.toStdString();
    }
    QTest::qWait(50);
    EXPECT_EQ(form->edTime->text(), QStringLiteral("81"));
}

// The busy cursor is there for as long as a run goes on, and gone however the
// run ends: at its end, by Esc, by a request to close, by a floating-point fault.
TEST_F(LiveRunTest, TheCursorIsBusyExactlyWhileARunGoesOn)
{
    struct TEnding
    {
        const char* What;
        std::function<void(TMForm&)> Prepare;  // before Start
        std::function<void(TMForm&)> During;   // 150 ms into the run, if it still goes on
    };
    const TEnding endings[] = {
        {"its end", [](TMForm& f) { f.edLocDifParam->setText(QStringLiteral("1E-9")); }, nullptr},
        {"Esc", nullptr, [](TMForm& f) { QTest::keyClick(f.windowHandle(), Qt::Key_Escape); }},
        {"a request to close", nullptr, [](TMForm& f) { f.close(); }},
        // a = 1E300 overflows on the first step.
        {"a fault", [](TMForm& f) { f.edParamA->setText(QStringLiteral("1E300")); }, nullptr},
    };
    for (const TEnding& ending : endings) {
        SCOPED_TRACE(ending.What);
        form = std::make_unique<TMForm>();
        form->edLocDifParam->setText(QString::fromLatin1(kLongTolerance));
        form->cspedStepsNum->SetValue(1000000000);
        form->show();
        QApplication::processEvents();
        if (ending.Prepare)
            ending.Prepare(*form);
        std::vector<bool> busyAtSteps;
        QTimer sampler;
        QObject::connect(&sampler, &QTimer::timeout, [&] {
            busyAtSteps.push_back(QApplication::overrideCursor()
                                  && QApplication::overrideCursor()->shape() == Qt::BusyCursor
                                  && TKeptAliveRun::Running());
        });
        sampler.start(20);
        if (ending.During)
            QTimer::singleShot(150, form.get(), [&] { ending.During(*form); });
        try {
            form->bbtnCalcStartClick(form.get());
        } catch (...) {
            // the fault goes on to the handler boundary
        }
        sampler.stop();
        EXPECT_EQ(QApplication::overrideCursor(), nullptr);
        EXPECT_FALSE(TKeptAliveRun::Running());
        for (std::size_t i = 0; i < busyAtSteps.size(); ++i)
            EXPECT_TRUE(busyAtSteps[i]) << "not busy at the window's chance " << i;
        QTest::qWait(30);
        EXPECT_EQ(QApplication::overrideCursor(), nullptr);
    }
}

// What a long run leaves in memory does not grow with the run: a stored
// series keeps no more than the points it has not drawn yet, even in a chart a
// splitter has collapsed, and a mouse moved about through the whole run leaves
// one move to deliver afterwards, not one per move.
TEST_F(LiveRunTest, ALongRunLeavesNothingToPileUp)
{
    form->chartDiff->resize(0, form->chartDiff->height());
    const int steps = StepsOfTheLongRun();
    int moves = 0;
    bool escPressed = false;
    QTimer mover;
    const QPoint inside = form->edTime->rect().center();
    // Esc once the run has drawn a hundred points with the mouse moving all along.
    QObject::connect(&mover, &QTimer::timeout, [&] {
        for (int n = 0; n < 20; ++n, ++moves)
            QTest::mouseMove(form->windowHandle(), form->edTime->mapTo(form.get(), inside + QPoint(n % 3, 0)));
        if (!escPressed && moves > 100 && form->Series5->Count() > 100) {
            escPressed = true;
            QTest::keyClick(form->windowHandle(), Qt::Key_Escape);
        }
    });
    mover.start(5);
    form->bbtnCalcStart->click();
    mover.stop();
    ASSERT_TRUE(escPressed) << "the run ended before it had drawn a hundred points";
    EXPECT_GT(form->Series5->Count(), 100);
    EXPECT_LT(form->Series5->Count(), steps) << "Esc did not end the run";
    EXPECT_LE(form->Series5->Held(), 2);
    EXPECT_LE(form->Series1->Held(), 2);

    // The moves held back reach the entry after the run: one.
    int delivered = 0;
    TEventCounter counter(QEvent::MouseMove, delivered);
    form->edTime->installEventFilter(&counter);
    QTest::qWait(50);
    EXPECT_GT(moves, 100);
    EXPECT_LE(delivered, 2);
}
