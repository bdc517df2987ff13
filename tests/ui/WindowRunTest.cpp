// A long run in the main window: the engine runs on a thread of its own and
// the window answers meanwhile. The entries, the method and Start are
// unavailable during the run and nothing done to them acts after it; the
// charts answer; Esc or a request to close ends the run where it is. Each
// check is made at a known step: the run waits there while the test acts.

#include "MainForm.h"
#include "MainFormExport.h"
#include "MessageBoxes.h"
#include "NumberConversion.h"
#include "WindowRun.h"

#include <QAccessible>
#include <QApplication>
#include <QBackingStore>
#include <QClipboard>
#include <QCursor>
#include <QMenu>
#include <QPainter>
#include <QPointer>
#include <QScreen>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <QLineEdit>

#include <functional>
#include <optional>
#include <string>
#include <memory>
#include <vector>

namespace {

// The default run with a much smaller tolerance: about 70,000 steps.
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

int CountPixels(const QImage& image, const QRect& area, QRgb colour)
{
    int count = 0;
    const QRect inside = area & image.rect();
    for (int y = inside.top(); y <= inside.bottom(); ++y)
        for (int x = inside.left(); x <= inside.right(); ++x)
            count += (image.pixel(x, y) & 0xffffffu) == (colour & 0xffffffu);
    return count;
}

// The menu a chart opened, once it shows.
QMenu* ShownMenu()
{
    for (QWidget* widget : QApplication::topLevelWidgets())
        if (auto* menu = qobject_cast<QMenu*>(widget); menu && menu->isVisible())
            return menu;
    return nullptr;
}

class WindowRunTest : public testing::Test
{
protected:
    WindowRunTest()
        : previousPresenter(SetMessageBoxPresenter([this](const TMessageBoxRequest& r) { shown.push_back(r); }))
    {
        SetUserNumberLocale(QLocale(QLocale::Russian, QLocale::Russia));
        CurrentRunParams() = TRunParams{};
        ShownRunParams().reset();
        NewForm();
    }
    ~WindowRunTest() override
    {
        TWindowRun::SetPauseAfter(0, nullptr);
        form.reset();
        SetMessageBoxPresenter(previousPresenter);
        SetUserNumberLocale(std::nullopt);
        CurrentRunParams() = TRunParams{};
        ShownRunParams().reset();
    }

    void NewForm()
    {
        form = std::make_unique<TMForm>();
        form->edLocDifParam->setText(QString::fromLatin1(kLongTolerance));
        form->cspedStepsNum->SetValue(1000000000);
        form->show();
        QApplication::processEvents();
    }

    // Presses Start; the run waits after `after` reports for `during`.
    void RunPausedAt(int after, std::function<void()> during)
    {
        TWindowRun::SetPauseAfter(after, std::move(during));
        form->bbtnCalcStart->click();
        TWindowRun::SetPauseAfter(0, nullptr);
    }

    static int StepsOfTheLongRun()
    {
        TCounter counter;
        RunIntegration(LongRunParams(), counter);
        return counter.Accepted;
    }

    std::vector<QWidget*> HeldParts() const
    {
        return {form->edParamA, form->edXmin, form->edXmax, form->edYmin, form->edYmax, form->edTime, form->edX0,
                form->edY0, form->edLocDifParam, form->edStartStep, form->edBordAqq, form->cspedStepsNum,
                form->rgrMetChoose->Item(0), form->rgrMetChoose->Item(1), form->bbtnCalcStart};
    }

    std::vector<TMessageBoxRequest> shown;
    TMessageBoxPresenter previousPresenter;
    std::unique_ptr<TMForm> form;
};

} // namespace

// During a run the entries, the method and Start are unavailable, as a screen
// reader is told; what is typed or clicked there is dropped: after Esc the
// entries, the method and the parameter set are as they were, and no second
// run starts. Afterwards they are available again, and the focus is back on
// the entry it was in.
TEST_F(WindowRunTest, InputToTheEntriesDuringARunIsDroppedNotReplayed)
{
    form->edParamA->setFocus();
    QApplication::processEvents();
    QWindow* window = form->windowHandle();
    const auto centre = [this](QWidget* part) { return part->mapTo(form.get(), part->rect().center()); };
    std::vector<bool> availableDuring, unavailableToAReader;
    int stepsAtEsc = -1;
    RunPausedAt(2000, [&] {
        for (QWidget* part : HeldParts()) {
            availableDuring.push_back(part->isEnabled());
            QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(part);
            unavailableToAReader.push_back(accessible && accessible->state().disabled);
        }
        // The sequence: 777 into «Параметр a», «Метод № 2», «Старт!», then Esc.
        QTest::mouseClick(window, Qt::LeftButton, {}, centre(form->edParamA));
        QTest::keyClick(window, Qt::Key_End);
        QTest::keyClicks(form->edParamA, QStringLiteral("777"));
        QTest::keyClick(window, Qt::Key_7);
        QTest::mouseClick(window, Qt::LeftButton, {}, centre(form->rgrMetChoose->Item(1)));
        QTest::mouseClick(window, Qt::LeftButton, {}, centre(form->bbtnCalcStart));
        stepsAtEsc = form->Series1->Count();
        QTest::keyClick(window, Qt::Key_Escape);
    });
    EXPECT_EQ(availableDuring, std::vector<bool>(HeldParts().size(), false));
    EXPECT_EQ(unavailableToAReader, std::vector<bool>(HeldParts().size(), true));
    EXPECT_EQ(stepsAtEsc, 2000);
    EXPECT_EQ(form->Series1->Count(), 2000) << "the run went on after Esc";
    QTest::qWait(50);
    EXPECT_FALSE(TWindowRun::Running()) << "a second run started";
    EXPECT_EQ(form->Series1->Count(), 2000);
    EXPECT_EQ(form->edParamA->text(), QStringLiteral("1,0"));
    EXPECT_EQ(form->rgrMetChoose->ItemIndex(), 0);
    EXPECT_EQ(CurrentRunParams().ParamA, 1.0);
    EXPECT_EQ(CurrentRunParams().MetChoose, mkMidpoint);
    for (QWidget* part : HeldParts())
        EXPECT_TRUE(part->isEnabled()) << part->objectName().toStdString();
    EXPECT_EQ(QApplication::focusWidget(), form->edParamA);
    EXPECT_TRUE(shown.empty());
}

// What covered a chart during a run is painted over from the chart's images
// while the run goes on; the window's own damage report stands for the window
// system's.
TEST_F(WindowRunTest, ADamagedChartIsRepairedWhileTheRunGoesOn)
{
    TChart& chart = *form->chartPath;
    const QRect damage(QPoint(100, 60), QSize(300, 120));
    const QColor paint(250, 0, 250);
    int paintedLeft = -1;
    bool sameAsTheChart = false;
    RunPausedAt(3000, [&] {
        QPainter painter(form->backingStore()->paintDevice());
        painter.fillRect(QRect(chart.mapTo(form.get(), damage.topLeft()), damage.size()), paint);
        painter.end();
        chart.update(damage);
        QApplication::processEvents();
        const QImage screen = form->screen()->grabWindow(form->winId()).toImage().convertToFormat(QImage::Format_RGB32);
        const QRect onScreen(chart.mapTo(form.get(), QPoint()), chart.size());
        paintedLeft = CountPixels(screen, onScreen, paint.rgb());
        sameAsTheChart = screen.copy(onScreen) == chart.grab().toImage().convertToFormat(QImage::Format_RGB32);
        QTest::keyClick(form->windowHandle(), Qt::Key_Escape);
    });
    EXPECT_EQ(paintedLeft, 0);
    EXPECT_TRUE(sameAsTheChart);
}

// A request to close the window during a run ends the run where it is, and
// then the window closes; nothing is announced or shown.
TEST_F(WindowRunTest, ACloseRequestEndsTheRunAndClosesTheWindow)
{
    RunPausedAt(1500, [&] { form->close(); });
    QTest::qWait(50);
    EXPECT_FALSE(form->isVisible());
    EXPECT_EQ(form->Series1->Count(), 1500);
    EXPECT_FALSE(TWindowRun::Running());
    EXPECT_TRUE(shown.empty());
    EXPECT_EQ(CurrentRunParams().Time, 8.0);
}

// Esc during a run ends it after the step in hand: the window, its entries
// and the picture drawn so far stay, no message comes, «Сохранить данные…»
// and «Сохранить попытки…» come back, and the next Start runs as usual. During the run, and only
// then, the cursor is the busy one and the data cannot be saved.
TEST_F(WindowRunTest, EscEndsTheRunAndKeepsThePicture)
{
    const int steps = StepsOfTheLongRun();
    bool busyDuringTheRun = false;
    std::vector<bool> saveDataEnabled;
    const auto saveDataItem = [this, &saveDataEnabled] {
        // The menu a right click opens, looked at and closed again.
        QTimer::singleShot(0, [&saveDataEnabled] {
            QMenu* menu = ShownMenu();
            ASSERT_NE(menu, nullptr);
            for (QAction* action : menu->actions())
                if (action->text() == QStringLiteral("Сохранить данные…")
                    || action->text() == QStringLiteral("Сохранить попытки…"))
                    saveDataEnabled.push_back(action->isEnabled());
            menu->close();
        });
        const QPoint at = form->chartDiff->mapTo(form.get(), form->chartDiff->PlotRect().center());
        QTest::mouseClick(form->windowHandle(), Qt::RightButton, {}, at);
    };
    RunPausedAt(1000, [&] {
        busyDuringTheRun = QApplication::overrideCursor() && QApplication::overrideCursor()->shape() == Qt::BusyCursor;
        saveDataItem();
        QTest::keyClick(form->windowHandle(), Qt::Key_Escape);
    });
    EXPECT_TRUE(busyDuringTheRun);
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
    EXPECT_EQ(form->Series1->Count(), 1000);
    EXPECT_LT(1000, steps);
    EXPECT_FALSE(TWindowRun::Running());
    saveDataItem();
    EXPECT_EQ(saveDataEnabled, (std::vector<bool>{false, false, true, true}));

    QTest::qWait(50);
    EXPECT_TRUE(form->isVisible());
    EXPECT_EQ(form->edLocDifParam->text(), QString::fromLatin1(kLongTolerance));
    EXPECT_EQ(form->Series1->Count(), 1000);
    const QImage picture = form->chartPath->grab().toImage().convertToFormat(QImage::Format_RGB32);
    EXPECT_GT(CountPixels(picture, form->chartPath->PlotRect(), QColor(0, 0, 255).rgb())
                  + CountPixels(picture, form->chartPath->PlotRect(), QColor(255, 0, 0).rgb()),
              0);
    EXPECT_TRUE(shown.empty());

    // The next Start runs as usual, to its end.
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
// reader over the bus and, when the reader's answer comes back, sends it
// again from the program to the same window, no longer spontaneous.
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
        QTimer::singleShot(0, QCoreApplication::instance(), [target, copy] {
            if (target)
                QCoreApplication::sendEvent(target, copy.get());
        });
        return true;
    }
};

} // namespace

// With a screen reader listening, keys reach the window by way of the reader:
// Esc still ends the run where it is.
TEST_F(WindowRunTest, EscEndsTheRunWhenAScreenReaderListens)
{
    TScreenReaderBridge bridge;
    RunPausedAt(800, [&] {
        QTest::keyClick(form->windowHandle(), Qt::Key_Escape);
        // The reader hands the key on later: the run waits for it here, as it would at its step.
        for (int n = 0; n < 20 && bridge.Offered < 2; ++n)
            QApplication::processEvents();
        QApplication::processEvents();
    });
    EXPECT_GE(bridge.Offered, 2) << "the keys went by way of the screen reader";
    EXPECT_EQ(form->Series1->Count(), 800) << "Esc did not end the run";
    EXPECT_FALSE(TWindowRun::Running());
    EXPECT_TRUE(shown.empty());
}

// The charts answer during a run: a drag zooms the trajectory, `+` on the
// focused global-error chart zooms it, Home un-zooms it again, the menu's copy
// puts the chart as shown on the clipboard. The run then goes on drawing into
// the new views: when it ends every step is there, and each chart shows what
// drawing its view afresh shows.
TEST_F(WindowRunTest, ChartsAnswerGesturesDuringTheRunAndTheRunDrawsOn)
{
    const int steps = StepsOfTheLongRun();
    QWindow* window = form->windowHandle();
    TChart& path = *form->chartPath;
    TChart& glob = *form->chartGlobDiff;
    TChart& diff = *form->chartDiff;
    bool pathZoomedDuringTheRun = false, globZoomedDuringTheRun = false, globWholeAgain = false;
    TAxisRange zoomedRange{};
    QImage copied, shownWhenCopied;
    RunPausedAt(3000, [&] {
        const QRect plot = path.PlotRect();
        const QPoint from = path.mapTo(form.get(), plot.topLeft() + QPoint(plot.width() / 4, plot.height() / 4));
        const QPoint to = path.mapTo(form.get(), plot.center());
        QTest::mousePress(window, Qt::LeftButton, {}, from);
        QTest::mouseMove(window, to);
        QTest::mouseRelease(window, Qt::LeftButton, {}, to);
        pathZoomedDuringTheRun = path.Zoomed() && TWindowRun::Running();
        zoomedRange = path.DrawnRange(path.BottomAxis());
        glob.setFocus(Qt::TabFocusReason);
        QTest::keyClick(window, Qt::Key_Plus);
        globZoomedDuringTheRun = glob.Zoomed() && TWindowRun::Running();
        QTest::keyClick(window, Qt::Key_Home);
        globWholeAgain = !glob.Zoomed();
        QTimer::singleShot(0, [&] {
            QMenu* menu = ShownMenu();
            ASSERT_NE(menu, nullptr);
            shownWhenCopied = diff.grab().toImage().convertToFormat(QImage::Format_RGB32);
            menu->actions().constFirst()->trigger();
            copied = QGuiApplication::clipboard()->image().convertToFormat(QImage::Format_RGB32);
            menu->close();
        });
        const QPoint at = diff.mapTo(form.get(), diff.PlotRect().center());
        QTest::mouseClick(window, Qt::RightButton, {}, at);
    });
    EXPECT_TRUE(pathZoomedDuringTheRun);
    EXPECT_TRUE(globZoomedDuringTheRun);
    EXPECT_TRUE(globWholeAgain);
    EXPECT_EQ(path.DrawnRange(path.BottomAxis()), zoomedRange) << "the run's drawing left the view it was given";
    EXPECT_LT(3000, steps);
    EXPECT_EQ(form->Series1->Count(), steps);
    EXPECT_FALSE(copied.isNull()) << "the menu did not open during the run";
    EXPECT_EQ(copied, shownWhenCopied);
    for (TChart* chart : {&path, &diff, &glob}) {
        const QImage drawnDuringTheRun = chart->grab().toImage().convertToFormat(QImage::Format_RGB32);
        chart->Invalidate();
        chart->Refresh();
        EXPECT_EQ(drawnDuringTheRun, chart->grab().toImage().convertToFormat(QImage::Format_RGB32))
            << chart->Title().Text.toStdString();
    }
}

// The busy cursor is there for as long as a run goes on, and gone however the
// run ends: at its end, by Esc, by a request to close, by a floating-point
// fault (which still ends the run at its attempt and reaches the handler
// boundary as the engine threw it).
TEST_F(WindowRunTest, TheCursorIsBusyExactlyWhileARunGoesOn)
{
    struct TEnding
    {
        const char* What;
        std::function<void(TMForm&)> Prepare;  // before Start
        std::function<void(TMForm&)> During;   // at the 500th step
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
        NewForm();
        if (ending.Prepare)
            ending.Prepare(*form);
        bool busy = false;
        TWindowRun::SetPauseAfter(500, [&] {
            busy = QApplication::overrideCursor() && QApplication::overrideCursor()->shape() == Qt::BusyCursor
                && TWindowRun::Running();
            if (ending.During)
                ending.During(*form);
        });
        bool faulted = false;
        try {
            form->bbtnCalcStartClick(form.get());
        } catch (const TFloatingPointFault& fault) {
            faulted = true;
            EXPECT_EQ(fault.Kind(), fkOverflow);
            EXPECT_EQ(fault.Summary().Attempts, 1);
            EXPECT_EQ(fault.Summary().Accepted, 0);
        }
        TWindowRun::SetPauseAfter(0, nullptr);
        EXPECT_EQ(faulted, ending.What == std::string("a fault"));
        EXPECT_EQ(busy, !faulted);
        EXPECT_EQ(QApplication::overrideCursor(), nullptr);
        EXPECT_FALSE(TWindowRun::Running());
        QTest::qWait(30);
        EXPECT_EQ(QApplication::overrideCursor(), nullptr);
    }
}

// What a long run leaves in memory does not grow with the run: a stored
// series keeps no more than the points it has not drawn yet, even in a chart a
// splitter has collapsed.
TEST_F(WindowRunTest, ALongRunLeavesNothingToPileUp)
{
    form->chartDiff->resize(0, form->chartDiff->height());
    int held5 = -1, held1 = -1, count5 = -1;
    RunPausedAt(5000, [&] {
        held5 = form->Series5->Held();
        held1 = form->Series1->Held();
        count5 = form->Series5->Count();
        QTest::keyClick(form->windowHandle(), Qt::Key_Escape);
    });
    EXPECT_EQ(count5, 5001);  // and the point at t = 0
    EXPECT_LE(held5, 2);
    EXPECT_LE(held1, 2);
}

// A run the window makes in many slices ends where the engine's one run ends:
// at its budget, however the budget falls on the slices, with the same reports.
TEST_F(WindowRunTest, ARunOfManySlicesEndsAtItsBudgetAsTheEngineDoes)
{
    for (const int budget : {9000, 20011}) {
        SCOPED_TRACE(budget);
        TRunParams params = LongRunParams();
        params.StepsNum = budget;
        TCounter counter;
        const TRunSummary engine = RunIntegration(params, counter);
        ASSERT_EQ(engine.End, reBudget);
        ASSERT_GT(counter.Accepted, 4096 * (budget / 9000));
        form->cspedStepsNum->SetValue(budget);
        form->bbtnCalcStart->click();
        EXPECT_EQ(form->Series1->Count(), counter.Accepted);
        // And its words count the same steps.
        EXPECT_NE(form->chartPath->accessibleDescription().toStdString().find("шагов " + std::to_string(counter.Accepted) + ","),
                  std::string::npos)
            << form->chartPath->accessibleDescription().toStdString();
    }
}

// A floating-point fault on the run's own thread ends the run at the
// faulting attempt, as the engine run here ends it: the same kind, the same
// counts, the reports before it on the charts; the window hands it on.
TEST_F(WindowRunTest, AFaultOnTheRunsThreadEndsTheRunWhereTheEngineEndsIt)
{
    const std::pair<const char*, const char*> entries[] = {
        {"edY0", "1E30"}, {"edYmax", "1E300"}, {"edLocDifParam", "1E300"}, {"edStartStep", "1"},
        {"edTime", "1E9"}, {"edXmax", "1E300"}};
    for (const auto& [name, text] : entries)
        form->findChild<QLineEdit*>(QString::fromLatin1(name))->setText(QString::fromLatin1(text));
    form->rgrMetChoose->SetItemIndex(1);
    TRunParams params = LongRunParams();
    params.MetChoose = mkHeun;
    params.Y0 = 1e30;
    params.Ymax = 1e300;
    params.LocDifParam = 1e300;
    params.StartStep = 1;
    params.Time = 1e9;
    params.Xmax = 1e300;
    TCounter counter;
    std::optional<TFloatingPointFault> here;
    try {
        RunIntegration(params, counter);
    } catch (const TFloatingPointFault& fault) {
        here.emplace(fault);
    }
    ASSERT_TRUE(here.has_value());
    std::optional<TFloatingPointFault> inTheWindow;
    try {
        form->bbtnCalcStartClick(form.get());
    } catch (const TFloatingPointFault& fault) {
        inTheWindow.emplace(fault);
    }
    ASSERT_TRUE(inTheWindow.has_value());
    EXPECT_EQ(inTheWindow->Kind(), here->Kind());
    EXPECT_STREQ(inTheWindow->what(), here->what());
    EXPECT_EQ(inTheWindow->Summary().Attempts, here->Summary().Attempts);
    EXPECT_EQ(inTheWindow->Summary().Accepted, here->Summary().Accepted);
    EXPECT_EQ(inTheWindow->Summary().Rejected, here->Summary().Rejected);
    EXPECT_EQ(inTheWindow->Summary().End, reFault);
    EXPECT_EQ(form->Series1->Count(), counter.Accepted);
    EXPECT_FALSE(TWindowRun::Running());
}

// F1 during a run opens the About window, and the run waits while it is open;
// once it is closed the run goes on to its end.
TEST_F(WindowRunTest, TheRunWaitsWhileTheAboutWindowIsOpen)
{
    const int steps = StepsOfTheLongRun();
    int atOpen = -1, held = -1, beforeClose = -1;
    bool aboutShown = false;
    RunPausedAt(1000, [&] {
        // After the run goes on again: F1, then a look at the run from inside the About window.
        QTimer::singleShot(0, form.get(), [&] {
            QTimer::singleShot(0, [&] {
                QWidget* about = QApplication::activeModalWidget();
                aboutShown = about != nullptr;
                atOpen = form->Series1->Count();
                // What the engine made before it was held is drawn (a frame takes all
                // that waits), and then nothing more.
                QTest::qWait(30 * static_cast<int>(TWindowRun::kFrame.count()));
                held = form->Series1->Count();
                QTest::qWait(30 * static_cast<int>(TWindowRun::kFrame.count()));
                beforeClose = form->Series1->Count();
                if (about)
                    about->close();
            });
            QTest::keyClick(form->windowHandle(), Qt::Key_F1);
        });
    });
    EXPECT_TRUE(aboutShown);
    EXPECT_GE(atOpen, 1000);
    EXPECT_EQ(beforeClose, held) << "the run went on under the About window";
    EXPECT_EQ(form->Series1->Count(), steps);
    EXPECT_TRUE(shown.empty());
}
