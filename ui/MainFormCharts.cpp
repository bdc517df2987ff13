#include "MainFormCharts.h"

#include <QApplication>
#include <QCloseEvent>
#include <QKeyEvent>
#include <QColor>
#include <QCoreApplication>
#include <QEventLoop>
#include <QFont>
#include <QMouseEvent>
#include <QWheelEvent>
#include <QString>
#include <QWidget>



namespace {

// The window library's colours that the charts use.
const QColor clBlue(0, 0, 255);
const QColor clRed(255, 0, 0);
const QColor clGreen(0, 128, 0);
const QColor clLime(0, 255, 0);
const QColor clPurple(128, 0, 128);
const QColor clFuchsia(255, 0, 255);
const QColor clYellow(255, 255, 0);
const QColor clWhite(255, 255, 255);

// A colour written as one number whose bytes, from the lowest, are red, green and blue.
QColor WindowColor(unsigned value)
{
    return QColor(value & 0xff, (value >> 8) & 0xff, (value >> 16) & 0xff);
}

QFont TitleFont()
{
    QFont font(QStringLiteral("Arial"));
    font.setBold(true);
    font.setPixelSize(16);  // a character height of 16 pixels
    return font;
}

void ConfigureChart(TChart& chart, const QString& title, const QColor& titleColour)
{
    chart.Title().Text = title;
    chart.Title().Font = TitleFont();
    chart.Title().Color = titleColour;
    // The plot shows the chart's own background through a clear back wall.
    chart.BackWall().Color = clWhite;
    chart.BackWall().Style = bsClear;
    chart.View3D = false;
    chart.AllowZoom = true;
    chart.AllowPanning = pmBoth;
}

TArrowSeries& AddArrowSeries(TChart& chart, const QString& title, const QColor& colour)
{
    TArrowSeries& series = chart.AddSeries<TArrowSeries>();
    series.Title = title;
    series.SetSeriesColor(colour);
    series.HorizAxis = aTopAxis;
    series.VertAxis = aLeftAxis;
    series.Pointer = TSeriesPointer{true, psRectangle, false};
    series.Marks = TSeriesMarks{false, 0, true, false};
    return series;
}

TAreaSeries& AddAreaSeries(TChart& chart, const QString& title, const QColor& colour)
{
    TAreaSeries& series = chart.AddSeries<TAreaSeries>();
    series.Title = title;
    series.SetSeriesColor(colour);
    series.HorizAxis = aBottomAxis;
    series.VertAxis = aLeftAxis;
    series.DrawArea = true;
    series.Pointer = TSeriesPointer{false, psRectangle, true};
    series.Marks = TSeriesMarks{false, 8, false, true};
    return series;
}

} // namespace

TResultSeries ConfigureResultCharts(TChart& chartPath, TChart& chartDiff, TChart& chartGlobDiff)
{
    ConfigureChart(chartPath,
                   QStringLiteral("Траектория, построенная  методом Рунге-Кутта и точное решение ( X, Y )"), clBlue);
    chartPath.Legend().Visible = true;
    chartPath.Legend().Alignment = laBottom;
    chartPath.Legend().LegendStyle = lsSeries;
    chartPath.AnimatedZoom = true;
    chartPath.AnimatedZoomSteps = 8;
    // The bottom axis stands fixed with date labels; the trajectory's X runs on the top axis.
    TChartAxis& pathBottom = chartPath.BottomAxis();
    pathBottom.SetAutomatic(false);
    pathBottom.SetMinMax(38477, 38522);
    pathBottom.DateTimeLabels = true;
    pathBottom.DateTimeFormat = QStringLiteral("dd.MM.yyyy");
    for (TChartAxis* axis : {&chartPath.LeftAxis(), &chartPath.TopAxis(), &chartPath.RightAxis()})
        axis->ValueFormat = QStringLiteral("#,##0.###");

    ConfigureChart(chartDiff, QStringLiteral("Норма локальной погрешности и её оценка (от t)"), clGreen);
    chartDiff.Legend().Visible = true;
    chartDiff.Legend().Alignment = laBottom;
    chartDiff.Legend().LegendStyle = lsSeries;
    chartDiff.BottomAxis().ValueFormat = QStringLiteral("#,##0.#####");
    chartDiff.LeftAxis().ValueFormat = QStringLiteral("#,##0.########");
    chartDiff.RightAxis().ValueFormat = QStringLiteral("#,##0.########");

    ConfigureChart(chartGlobDiff, QStringLiteral("Норма глобальной погрешности на шаге (от t)"), clGreen);
    for (TChartAxis* axis :
         {&chartGlobDiff.LeftAxis(), &chartGlobDiff.BottomAxis(), &chartGlobDiff.TopAxis(), &chartGlobDiff.RightAxis()})
        axis->ValueFormat = QStringLiteral("#,##0.###");

    TResultSeries result{};
    result.Series1 = &AddArrowSeries(chartPath, QStringLiteral("Траетория метода Рунге-Кутта"), clBlue);
    result.Series2 = &AddArrowSeries(chartPath, QStringLiteral("Точная траектория уравнения"), clRed);

    TAreaSeries& series5 = AddAreaSeries(chartDiff, QStringLiteral("Локальная погрешность"), WindowColor(1298988));
    series5.AreaBrush = TChartBrush{QColor(), bsSolid};
    series5.LinePen = TChartPen{true, clYellow, psDashDotDot, true};
    series5.AreaLinesPen = TChartPen{true, clYellow, psDashDotDot, true};
    TAreaSeries& series4 = AddAreaSeries(chartDiff, QStringLiteral("Оценка локальной погрешности"), clFuchsia);
    series4.AreaBrush = TChartBrush{QColor(), bsClear};
    series4.AreaLinesPen = TChartPen{true, clFuchsia, psSolid, false};
    result.Series5 = &series5;
    result.Series4 = &series4;

    TAreaSeries& series3 = AddAreaSeries(chartGlobDiff, QStringLiteral("Глобальная погрешность на шаге"), clGreen);
    series3.ShowInLegend = false;
    series3.AreaBrush = TChartBrush{QColor(), bsSolid};
    series3.AreaLinesPen = TChartPen{true, clYellow, psSolid, true};
    result.Series3 = &series3;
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
    AttachStores(record_.Prepared());
    // Zero error at t = 0: every error curve starts at the origin.
    dynamic_cast<TAreaSeries&>(chartGlobDiff_.Series(0)).AddXY(0, 0, QString(), clGreen);
    dynamic_cast<TAreaSeries&>(chartDiff_.Series(0)).AddXY(0, 0, QString(), clLime);
    dynamic_cast<TAreaSeries&>(chartDiff_.Series(1)).AddXY(0, 0, QString(), clPurple);
}

void TResultCharts::AddStep(const TStepReport& report)
{
    // The record first: a stored series draws from it.
    if (record_.Prepared())
        record_.StepAccepted(report);
    dynamic_cast<TArrowSeries&>(chartPath_.Series(0))
        .AddArrow(report.XPrev, report.YPrev, report.XNew, report.YNew, QString(), clBlue);
    dynamic_cast<TArrowSeries&>(chartPath_.Series(1))
        .AddArrow(report.XExPrev, report.YExPrev, report.XEx, report.YEx, QString(), clRed);
    dynamic_cast<TAreaSeries&>(chartGlobDiff_.Series(0)).AddXY(report.T, report.GlobErr, QString(), clGreen);
    dynamic_cast<TAreaSeries&>(chartDiff_.Series(0)).AddXY(report.T, report.LocErr, QString(), clLime);
    dynamic_cast<TAreaSeries&>(chartDiff_.Series(1)).AddXY(report.T, report.LocErrEst, QString(), clPurple);
}

void TResultCharts::RefreshCharts()
{
    chartPath_.Refresh();
    chartDiff_.Refresh();
    chartGlobDiff_.Refresh();
}

void TResultCharts::StepAccepted(const TStepReport& report)
{
    AddStep(report);
    RefreshCharts();
}

// ---- TKeptAliveRun ----

namespace {

int RunsGoingOn = 0;

// What the user does with mouse, keyboard, pen or touch, as a widget receives it.
bool IsUserInput(QEvent::Type type)
{
    switch (type) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::MouseMove:
    case QEvent::Wheel:
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
    case QEvent::InputMethod:
    case QEvent::ContextMenu:
    case QEvent::Enter:
    case QEvent::Leave:
    case QEvent::TouchBegin:
    case QEvent::TouchUpdate:
    case QEvent::TouchEnd:
    case QEvent::TouchCancel:
    case QEvent::TabletPress:
    case QEvent::TabletMove:
    case QEvent::TabletRelease:
    case QEvent::NativeGesture:
        return true;
    default:
        return false;
    }
}

// A copy of an input event to deliver later. Mouse events are made afresh: a
// clone would share its points with the original, which Qt goes on changing.
std::unique_ptr<QEvent> CopyOf(const QEvent& event)
{
    switch (event.type()) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::MouseMove: {
        const auto& mouse = static_cast<const QMouseEvent&>(event);
        return std::make_unique<QMouseEvent>(mouse.type(), mouse.position(), mouse.scenePosition(),
                                             mouse.globalPosition(), mouse.button(), mouse.buttons(),
                                             mouse.modifiers(), mouse.pointingDevice());
    }
    default:
        return std::unique_ptr<QEvent>(event.clone());
    }
}

// Qt offers a wheel event from the window system to the widget under the
// mouse and then up its parents until one takes it (a spin edit's inner line
// edit passes it on to the spin edit); one the program posts goes to its
// receiver only. A held wheel event is therefore offered up the parents here.
void ReplayWheel(QWidget& receiver, const QWheelEvent& wheel)
{
    QPointF position = wheel.position();
    for (QWidget* widget = &receiver; widget; widget = widget->parentWidget()) {
        QWheelEvent offered(position, wheel.globalPosition(), wheel.pixelDelta(), wheel.angleDelta(),
                            wheel.buttons(), wheel.modifiers(), wheel.phase(), wheel.inverted(), wheel.source(),
                            wheel.pointingDevice());
        QCoreApplication::sendEvent(widget, &offered);
        if (offered.isAccepted() || widget->isWindow())
            return;
        position += widget->pos();
    }
}

} // namespace

TKeptAliveRun::TKeptAliveRun(TRunSink& charts, QWidget& window)
    : charts_(charts), window_(&window), lastChance_(std::chrono::steady_clock::now())
{
    QCoreApplication::instance()->installEventFilter(this);
    ++RunsGoingOn;
    QApplication::setOverrideCursor(Qt::BusyCursor);
}

TKeptAliveRun::~TKeptAliveRun()
{
    --RunsGoingOn;
    QCoreApplication::instance()->removeEventFilter(this);
    QApplication::restoreOverrideCursor();
    // The input held back during the run goes to its widgets now, in the order
    // it came; unless the window is to close, when it would only start more work.
    if (closeRequested_)
        return;
    for (THeldInput& input : heldInput_) {
        if (!input.Widget)
            continue;
        if (input.Event->type() == QEvent::Wheel && input.Widget->isWidgetType()) {
            // Queued behind the input posted before it, so the order holds.
            auto* receiver = static_cast<QWidget*>(input.Widget.data());
            std::shared_ptr<QEvent> wheel(input.Event.release());
            QMetaObject::invokeMethod(
                receiver, [receiver, wheel] { ReplayWheel(*receiver, static_cast<const QWheelEvent&>(*wheel)); },
                Qt::QueuedConnection);
        } else {
            QCoreApplication::postEvent(input.Widget, input.Event.release());
        }
    }
}

bool TKeptAliveRun::Running()
{
    return RunsGoingOn > 0;
}

void TKeptAliveRun::RunStarted()
{
    charts_.RunStarted();
    lastChance_ = std::chrono::steady_clock::now();
}

void TKeptAliveRun::StepAccepted(const TStepReport& report)
{
    charts_.StepAccepted(report);
    if (std::chrono::steady_clock::now() - lastChance_ >= kInterval)
        LetTheWindowLive();
    if (closeRequested_)
        throw TRunClosed{};
    if (stopRequested_)
        throw TRunStopped{};
}

void TKeptAliveRun::LetTheWindowLive()
{
    // Qt's own ExcludeUserInputEvents would hold back the window system's close
    // request together with the input (X11 files it so), so everything is let
    // through here and the input is held back by eventFilter instead.
    QCoreApplication::processEvents(QEventLoop::AllEvents);
    lastChance_ = std::chrono::steady_clock::now();
}

bool TKeptAliveRun::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == window_ && event->type() == QEvent::Close) {
        // Not now: the run ends first.
        closeRequested_ = true;
        event->ignore();
        return true;
    }
    // Input from the window system is held back where it reaches a widget, in
    // the widget's own terms (positions included), and reaches it after the run.
    if (event->spontaneous() && watched->isWidgetType()
        && (event->type() == QEvent::KeyPress || event->type() == QEvent::KeyRelease)
        && static_cast<QKeyEvent*>(event)->key() == Qt::Key_Escape) {
        // Esc is the user's way to end the run: taken here, not held for later.
        if (event->type() == QEvent::KeyPress)
            stopRequested_ = true;
        return true;
    }
    if (event->spontaneous() && watched->isWidgetType() && IsUserInput(event->type())) {
        // A mouse moved about for the whole of a long run would pile up moves
        // without end: of moves in a row, only the last one matters.
        if (event->type() == QEvent::MouseMove && !heldInput_.empty()) {
            THeldInput& last = heldInput_.back();
            if (last.Widget == watched && last.Event->type() == QEvent::MouseMove
                && static_cast<QMouseEvent*>(last.Event.get())->buttons()
                       == static_cast<QMouseEvent*>(event)->buttons()) {
                last.Event = CopyOf(*event);
                return true;
            }
        }
        heldInput_.push_back(THeldInput{watched, CopyOf(*event)});
        return true;
    }
    return false;
}
